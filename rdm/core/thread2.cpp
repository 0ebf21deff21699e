/*
 * Runs the built-in broker on its own thread and writes its log on a second one. The broker's log
 * callback only calls post, which queues the line; the logger's thread empties the queue. The
 * owner sets adapter and the options before starting thread2, since run reads them without the
 * mutex, and may then call waitForStartup. What run learns at start-up is published under the
 * mutex, and stop followed by wait ends it.
 */
#include "rdm/core/thread2.h"

#include <QDebug>

#include <utility>

void MyLogHandler::HandleLogMessage(const QString &humanReadable)
{
    if (passes(humanReadable))
        qDebug().noquote() << humanReadable;
}

bool MyLogHandler::passes(const QString &humanReadable)
{
    return !humanReadable.contains(QLatin1String("Routing RPT PDU"), Qt::CaseSensitive);
}

BrokerLogger::BrokerLogger()
{
    // Created in the constructor's body, when the mutex, the queue and the other members that run
    // uses have been built.
    thread.reset(QThread::create([this] { run(); }));
    thread->setObjectName(QStringLiteral("Broker log thread"));
    thread->start();
}

BrokerLogger::~BrokerLogger()
{
    {
        const std::lock_guard<std::mutex> guard(mutex);
        stopping = true;
    }
    wake.notify_all();
    thread->wait();
}

void BrokerLogger::post(const QString &line)
{
    if (!MyLogHandler::passes(line))
        return;
    {
        const std::lock_guard<std::mutex> guard(mutex);
        if (queue.size() >= MaxQueued) {
            ++dropped;
            return;
        }
        queue.push_back(line);
    }
    wake.notify_one();
}

void BrokerLogger::run()
{
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return stopping || !queue.empty(); });
        if (queue.empty())
            return; // stopping, and everything written
        std::deque<QString> lines;
        // Swapping takes the whole backlog in one step, so the slow writing happens without the
        // mutex and post stays quick. A batch holds at most MaxQueued lines, and the queue can
        // fill again meanwhile.
        lines.swap(queue);
        const quint64 lost = std::exchange(dropped, 0);
        lock.unlock();
        for (const QString &line : lines)
            handler.HandleLogMessage(line);
        if (lost != 0)
            qDebug("RDMnet Broker: %llu log lines dropped, the log was too slow.", static_cast<unsigned long long>(lost));
        lock.lock();
    }
}

thread2::thread2(QObject *parent) : QThread(parent)
{
}

thread2::~thread2()
{
    // Never destroy a running thread.
    stop();
    wait();
}

QString thread2::listenInterface(const QString &adapter)
{
    const qsizetype semicolon = adapter.indexOf(QLatin1Char(';'));
    return semicolon < 0 ? adapter : adapter.mid(semicolon + 1);
}

RdmUid thread2::uidForCid(const QUuid &cid)
{
    // toRfc4122 gives the bytes in text order, so a CID starting with 12345678 yields device ID
    // 0x12345678. MakerEstaId has bit 15 clear, so isDynamic is false for the result.
    const QByteArray b = cid.toRfc4122();
    const quint32 id = (quint32(quint8(b[0])) << 24) | (quint32(quint8(b[1])) << 16) | (quint32(quint8(b[2])) << 8)
                       | quint8(b[3]);
    return RdmUid{MakerEstaId, id};
}

void thread2::stop()
{
    // The interruption flag covers a stop that comes while the broker is still starting: run
    // checks it before exec. quit ends an event loop that already runs.
    requestInterruption();
    quit();
}

bool thread2::waitForStartup(int ms)
{
    std::unique_lock<std::mutex> lock(mutex);
    // The predicate is tested first, so a caller that arrives after the start-up has ended returns
    // at once instead of waiting for a notification already sent.
    return startupDone.wait_for(lock, std::chrono::milliseconds(ms), [this] { return startupEnded; });
}

bool thread2::brokerRunning() const
{
    const std::lock_guard<std::mutex> guard(mutex);
    return running;
}

QList<QPair<QHostAddress, quint16>> thread2::listenAddresses() const
{
    const std::lock_guard<std::mutex> guard(mutex);
    return addresses;
}

RdmnetBroker::Settings thread2::brokerSettings() const
{
    const std::lock_guard<std::mutex> guard(mutex);
    return usedSettings;
}

void thread2::run()
{
    // Outlives the broker, so that its last lines are written too.
    BrokerLogger logger;

    RdmnetBroker::Settings settings;
    settings.cid = QUuid::createUuid();
    settings.uid = uidForCid(settings.cid);
    settings.serviceInstanceName = QStringLiteral("QUV Lumivark Broker");
    settings.dnsManufacturer = QStringLiteral("QUV GmbH");
    settings.dnsModel = QStringLiteral("Lumivark");
    settings.scope = QString::fromLatin1(E133::DefaultScope);
    settings.listenInterfaces = {listenInterface(adapter)};
    settings.listenPort = options.port;
    settings.heartbeatMs = options.heartbeatMs;
    settings.timeoutMs = options.timeoutMs;

    RdmnetBroker broker(settings, [&logger](const QString &line) { logger.post(line); });
    if (options.interfaces)
        broker.setInterfaceLookup(options.interfaces);
    if (options.registrar)
        broker.setRegistrarFactory(options.registrar);
    const Rdmnet::Error error = broker.startup();
    if (error != Rdmnet::Error::Ok)
        qDebug() << "Error starting broker:" << Rdmnet::errorText(error);
    {
        const std::lock_guard<std::mutex> guard(mutex);
        // Set after a failed start too, so a waiter wakes either way and then learns the result
        // from brokerRunning.
        startupEnded = true;
        running = error == Rdmnet::Error::Ok;
        addresses = broker.listenAddresses();
        usedSettings = settings;
    }
    startupDone.notify_all();

    // After a failed start the loop only waits for the stop.
    if (!isInterruptionRequested())
        exec();
    broker.shutdown();
    const std::lock_guard<std::mutex> guard(mutex);
    running = false;
}
