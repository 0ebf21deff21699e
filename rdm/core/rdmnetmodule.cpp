/*
 * Keeps one worker thread alive for as long as at least one init is not yet matched by a deinit. A
 * single Module, built on first use, holds the count and the thread pointer, and its mutex guards
 * both. The first init starts the thread and the last deinit ends it.
 */
#include "rdm/core/rdmnetmodule.h"

#include <mutex>

namespace Rdmnet {

namespace {

struct Module
{
    std::mutex mutex;
    int users = 0;
    QThread *worker = nullptr;
};

Module &module()
{
    static Module m;
    return m;
}

} // namespace

const char *errorText(Error error)
{
    switch (error) {
    case Error::Ok: return "OK";
    case Error::NotInitialized: return "Module not initialized";
    case Error::InvalidArgument: return "Invalid argument";
    case Error::SystemError: return "System or library call failed";
    case Error::NotConnected: return "Not connected";
    }
    return "Unknown error";
}

Error init()
{
    Module &m = module();
    const std::lock_guard<std::mutex> guard(m.mutex);
    if (m.users++ == 0) {
        m.worker = new QThread;
        m.worker->setObjectName(QString::fromLatin1(WorkerThreadName));
        m.worker->start();
    }
    return Error::Ok;
}

void deinit()
{
    Module &m = module();
    QThread *stopping = nullptr;
    {
        const std::lock_guard<std::mutex> guard(m.mutex);
        if (m.users == 0 || --m.users > 0)
            return;
        stopping = m.worker;
        m.worker = nullptr;
    }
    // The mutex is free again here, so code still running on the worker can call isInitialized or
    // workerThread while wait blocks; with the mutex held that would deadlock.
    stopping->quit();
    stopping->wait();
    delete stopping;
}

bool isInitialized()
{
    Module &m = module();
    const std::lock_guard<std::mutex> guard(m.mutex);
    return m.users > 0;
}

QThread *workerThread()
{
    Module &m = module();
    const std::lock_guard<std::mutex> guard(m.mutex);
    return m.worker;
}

} // namespace Rdmnet
