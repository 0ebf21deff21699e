#pragma once

#include "rdm/core/rdmnetbroker.h"

#include <QThread>

#include <condition_variable>
#include <deque>
#include <mutex>

// Receives the built-in broker's log lines on the broker's log thread and
// passes them to the diagnostic log, minus the line written for every
// routed message.
class MyLogHandler
{
public:
    void HandleLogMessage(const QString &humanReadable);
    static bool passes(const QString &humanReadable);
};

// The broker's log thread: the broker only queues its lines, and this
// thread hands them to MyLogHandler, so a slow log file never holds up the
// routing. Lines the handler would drop are not queued; beyond MaxQueued
// waiting lines new ones are counted and dropped, and the count is logged
// once the log has caught up. The destructor writes what is queued, then
// ends the thread.
class BrokerLogger
{
public:
    static constexpr int MaxQueued = 4096;

    BrokerLogger();
    ~BrokerLogger();
    BrokerLogger(const BrokerLogger &) = delete;
    BrokerLogger &operator=(const BrokerLogger &) = delete;

    // Any thread; never waits for the log.
    void post(const QString &line);

private:
    void run();

    MyLogHandler handler;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<QString> queue;
    quint64 dropped = 0;
    bool stopping = false;
    std::unique_ptr<QThread> thread;
};

// The built-in broker's thread: runs the broker in its event loop until
// stop().
class thread2 : public QThread
{
    Q_OBJECT
public:
    explicit thread2(QObject *parent = nullptr);
    ~thread2() override;

    // The adapter's hardware-address text, ";" and its display name.
    QString adapter;

    // What tests change; the program leaves the defaults.
    struct Options
    {
        quint16 port = 0;
        int heartbeatMs = E133::HeartbeatMs;
        int timeoutMs = E133::HeartbeatTimeoutMs;
        RdmnetBroker::InterfaceLookup interfaces;   // empty: the system's
        DnsSd::RegistrarFactory registrar;          // empty: the system's
    };
    void setOptions(const Options &o) { options = o; }

    // Any thread: the broker disconnects its clients and closes, the event
    // loop ends. Join with wait().
    void stop();

    // Blocks until the start-up has ended, successfully or not (false on
    // time-out).
    bool waitForStartup(int ms);
    bool brokerRunning() const;
    QList<QPair<QHostAddress, quint16>> listenAddresses() const;
    RdmnetBroker::Settings brokerSettings() const;

    // The text after the first ";", or all of it.
    static QString listenInterface(const QString &adapter);
    static RdmUid uidForCid(const QUuid &cid);

    static constexpr quint16 MakerEstaId = 0x5153;

protected:
    void run() override;

private:
    Options options;
    mutable std::mutex mutex;
    std::condition_variable startupDone;
    bool startupEnded = false;
    bool running = false;
    QList<QPair<QHostAddress, quint16>> addresses;
    RdmnetBroker::Settings usedSettings;
};
