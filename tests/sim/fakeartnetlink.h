#pragma once

#include "model/net/artnetlink.h"

#include <QList>
#include <QNetworkDatagram>
#include <QPointer>

#include <algorithm>
#include <functional>
#include <memory>

// A link without a socket: it keeps what is sent, hands in what a device
// would answer and runs what waits on its clock only when the test moves
// the clock. Single thread (the test's).
class FakeArtNetLink : public ArtNetLink
{
public:
    struct Sent
    {
        QByteArray datagram;
        QHostAddress to;
        quint16 port = 0;
        qint64 at = 0; // the link's clock when it was sent
    };
    QList<Sent> sent;
    // Every call of send, also those refused: a caller that should not have
    // tried shows here even when the link turned it away.
    QList<Sent> attempts;
    // Decides per datagram whether the send fails (nothing is recorded in
    // `sent` then).
    std::function<bool(const Sent &)> refuse;

    bool send(const QByteArray &datagram, const QHostAddress &to, quint16 port = ArtNet::Port) override
    {
        const Sent s{datagram, to, port, clock};
        attempts.append(s);
        if (to.isNull() || (refuse && refuse(s)))
            return false;
        sent.append(s);
        return true;
    }

    qint64 now() const override { return clock; }

    void after(int ms, QObject *context, std::function<void()> action) override
    {
        timers.append({clock + std::max(ms, 0), serial++, QPointer<QObject>(context), std::move(action)});
    }

    // Moves the clock by `ms`, running every action that falls due on the
    // way in the order of its time (and of its scheduling for equal times),
    // including actions those schedule within the span.
    void advance(qint64 ms)
    {
        const qint64 until = clock + ms;
        for (;;) {
            auto next = std::min_element(timers.begin(), timers.end(), [](const Timer &a, const Timer &b) {
                return a.due != b.due ? a.due < b.due : a.serial < b.serial;
            });
            if (next == timers.end() || next->due > until)
                break;
            Timer t = std::move(*next);
            timers.erase(next);
            clock = std::max(clock, t.due);
            if (t.context)
                t.action();
        }
        clock = until;
    }
    // Runs what is due now without moving the clock.
    void runDue() { advance(0); }
    // Actions still waiting.
    int pending() const { return int(timers.size()); }

    // A datagram as if a device at `sender` had sent it to port 6454: it
    // reaches `received` and every open reader.
    void inject(const QByteArray &datagram, const QHostAddress &sender) { emit received(datagram, sender); }

    // A reader queues what is injected while it lives; it never blocks
    // (waiting finds what was injected before).
    std::unique_ptr<ArtNetReader> openReader() override
    {
        ++readersOpened;
        return std::make_unique<Reader>(*this);
    }
    int readersOpened = 0;

private:
    class Reader : public ArtNetReader
    {
    public:
        explicit Reader(FakeArtNetLink &link)
        {
            connect(&link, &ArtNetLink::received, this, [this](const QByteArray &data, const QHostAddress &sender) {
                QNetworkDatagram d(data);
                d.setSender(sender, ArtNet::Port);
                queue.append(d);
                emit readyRead();
            });
        }
        bool isOpen() const override { return true; }
        QString errorString() const override { return {}; }
        bool hasPendingDatagrams() const override { return !queue.isEmpty(); }
        bool waitForReadyRead(int) override { return !queue.isEmpty(); }
        QNetworkDatagram receiveDatagram() override { return queue.isEmpty() ? QNetworkDatagram() : queue.takeFirst(); }

    private:
        QList<QNetworkDatagram> queue;
    };

    struct Timer
    {
        qint64 due = 0;
        quint64 serial = 0;
        QPointer<QObject> context;
        std::function<void()> action;
    };
    QList<Timer> timers;
    qint64 clock = 0;
    quint64 serial = 0;
};
