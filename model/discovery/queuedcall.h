#pragma once

#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <utility>

// Hands a functor to another thread's event loop. Qt's event queue orders
// the call after the post (and, when blocking, the return after the call),
// but it does so with locks ThreadSanitizer cannot see in the uninstrumented
// Qt libraries: without the annotations below every captured value would be
// reported as a race between its construction and the call. In other builds
// this is QMetaObject::invokeMethod.

#if defined(__SANITIZE_THREAD__)
#define LV_QUEUEDCALL_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define LV_QUEUEDCALL_TSAN 1
#endif
#endif

#ifdef LV_QUEUEDCALL_TSAN
extern "C" {
void __tsan_acquire(void *addr);
void __tsan_release(void *addr);
void __tsan_ignore_thread_begin();
void __tsan_ignore_thread_end();
}
#endif

namespace QueuedCall {

#ifdef LV_QUEUEDCALL_TSAN
// The sync point is the receiving thread, as Qt's lock is that thread's
// event queue.
inline void release(void *queue) { __tsan_release(queue); }
inline void acquire(void *queue) { __tsan_acquire(queue); }
inline void ignoreBegin() { __tsan_ignore_thread_begin(); }
inline void ignoreEnd() { __tsan_ignore_thread_end(); }
#else
inline void release(void *) {}
inline void acquire(void *) {}
inline void ignoreBegin() {}
inline void ignoreEnd() {}
#endif

// Runs f in receiver's thread: queued, or blocking until it ran with
// Qt::BlockingQueuedConnection. AutoConnection runs f at once when the
// receiver lives in this thread. False when Qt refused the call.
template <typename F>
bool invoke(QObject *receiver, F f, Qt::ConnectionType type = Qt::AutoConnection)
{
    if (type == Qt::DirectConnection
        || (type == Qt::AutoConnection && receiver && receiver->thread() == QThread::currentThread())) {
        f();
        return true;
    }
    if (type == Qt::AutoConnection)
        type = Qt::QueuedConnection;
    void *queue = receiver ? receiver->thread() : nullptr;
    auto call = [f = std::move(f), queue]() mutable {
        acquire(queue);
        f();
        release(queue);
    };
    release(queue);
    // The copy of the functor into Qt's call object happens after the
    // release; its reads in the other thread follow the acquire anyway.
    ignoreBegin();
    const bool ok = QMetaObject::invokeMethod(receiver, std::move(call), type);
    ignoreEnd();
    if (type == Qt::BlockingQueuedConnection)
        acquire(queue);
    return ok;
}

} // namespace QueuedCall
