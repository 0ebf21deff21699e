#pragma once

#include "rdm/core/rdmnetbroker.h"

#include <QThread>

#include <condition_variable>
#include <mutex>

// Receives the built-in broker's log lines on the broker thread and passes
// them to the diagnostic log, minus the line written for every routed
// message.
class MyLogHandler
{
public:
    void HandleLogMessage(const QString &humanReadable);
    static bool passes(const QString &humanReadable);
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
