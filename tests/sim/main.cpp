// Plays simulated devices on loopback until stopped (or for --seconds):
//     lumivark_simdev --count 20 --oem 0x7B52
// Devices listen at 127.0.1.1, 127.0.1.2, ...; broadcasts to
// 127.255.255.255 reach all of them.
// RDMnet devices beside them (loopback only), in the same process:
//     lumivark_simdev --count 3 --rdmnet 127.0.0.1:PORT
//     lumivark_simdev --count 3 --rdmnet-broker        (our broker, too)
//     lumivark_simdev --count 1 --gateways 2 --rdmnet-broker
// With RDMnet, --count is also the number of RPT devices (0: gateways and
// no Art-Net devices). Gateways (7ff0:00002000, ...) have endpoints 1 and
// 5 with two RDM responders (7ff1:...) behind each.
#include "rdmnettestclient.h"
#include "simnetwork.h"
#include "simrptdevice.h"

#include "rdm/core/rdmnetbroker.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

// The command line once checked. startBroker later overwrites host and port with the place our
// broker really listens at, so devices must be started after it.
struct Options
{
    int count = 1;
    quint16 oem = 0x7B52;
    int seconds = 0;
    int gateways = 0;
    bool rdmnet = false; // RPT devices and gateways wanted
    bool broker = false;
    QHostAddress brokerHost{QHostAddress::LocalHost};
    quint16 brokerPort = 0; // 0 with our broker: any free port
};

// Everything is checked before anything starts, so that a bad option
// leaves no device half started.
bool readOptions(const QCommandLineParser &parser, Options &o)
{
    bool ok[4] = {};
    // Base 0 goes by the prefix, so 0x7B52 and 31570 give the same code. The range is tested on
    // the full number below: 0x17B52 is refused instead of being cut to 0x7B52.
    const uint oem = parser.value(QStringLiteral("oem")).toUInt(&ok[0], 0);
    o.oem = quint16(oem);
    o.count = parser.value(QStringLiteral("count")).toInt(&ok[1]);
    o.gateways = parser.value(QStringLiteral("gateways")).toInt(&ok[2]);
    o.seconds = parser.value(QStringLiteral("seconds")).toInt(&ok[3]);
    if (!ok[0] || !ok[1] || !ok[2] || !ok[3] || oem > 0xFFFF || o.seconds < 0) {
        std::fprintf(stderr, "bad --count, --oem, --gateways or --seconds\n");
        return false;
    }
    o.broker = parser.isSet(QStringLiteral("rdmnet-broker"));
    o.rdmnet = o.broker || parser.isSet(QStringLiteral("rdmnet"));
    if (parser.isSet(QStringLiteral("rdmnet"))) {
        const QString target = parser.value(QStringLiteral("rdmnet"));
        const qsizetype colon = target.lastIndexOf(QLatin1Char(':'));
        bool portOk = false;
        o.brokerHost = QHostAddress(target.left(colon));
        const uint port = target.mid(colon + 1).toUInt(&portOk);
        // Port 0 passes only together with our own broker; an outside broker needs its real port.
        // A host that can't be parsed becomes a null address, which is not loopback, so it is
        // refused here too.
        if (colon < 0 || !portOk || port > 0xFFFF || (port == 0 && !o.broker) || !o.brokerHost.isLoopback()) {
            std::fprintf(stderr, "--rdmnet needs a loopback address and a port\n");
            return false;
        }
        o.brokerPort = quint16(port);
    }
    if (o.rdmnet) {
        // Either number may be 0 here, but not both. Without RDMnet at least one device is
        // required and gateways are refused, since only startRptDevices makes them.
        if (o.count < 0 || o.count > 1000 || o.gateways < 0 || o.gateways > 100 || o.count + o.gateways < 1) {
            std::fprintf(stderr, "bad --count or --gateways\n");
            return false;
        }
    } else if (o.count < 1 || o.count > 60000 || o.gateways != 0) {
        std::fprintf(stderr, "bad --count, or --gateways without --rdmnet or --rdmnet-broker\n");
        return false;
    }
    return true;
}

// Starts our broker on loopback and writes its real address back into `o`. Rdmnet::init has to
// come first; on null the caller undoes it.
std::unique_ptr<RdmnetBroker> startBroker(Options &o)
{
    RdmnetBroker::Settings s;
    s.cid = QUuid::createUuid();
    s.uid = {0x5153, 0x00000001};
    s.listenInterfaces = {QStringLiteral("loopback")};
    s.listenPort = o.brokerPort;
    auto broker = std::make_unique<RdmnetBroker>(s, [](const QString &line) {
        std::printf("%s\n", qPrintable(line));
        std::fflush(stdout);
    });
    broker->setInterfaceLookup([](const QString &) { return QList<QHostAddress>{QHostAddress(QHostAddress::LocalHost)}; });
    if (broker->startup() != Rdmnet::Error::Ok)
        return nullptr;
    // If port 0 was asked for, the real port is known only after startup. The host is replaced as
    // well, so another loopback address given with --rdmnet gives way to 127.0.0.1.
    o.brokerPort = broker->listenAddresses().first().second;
    o.brokerHost = QHostAddress(QHostAddress::LocalHost);
    // Flushed at once: with stdout on a pipe the line would otherwise sit in the buffer, and a
    // script waiting for the port would not see it.
    std::printf("broker at 127.0.0.1:%u\n", unsigned(o.brokerPort));
    std::fflush(stdout);
    return broker;
}

// Numbers devices and gateways separately from 0 and connects them all to the address in `o`,
// which must be final by now.
void startRptDevices(QObject *owner, const Options &o)
{
    for (int i = 0; i < o.count; ++i)
        (new SimRptDevice(SimRptState::make(i), owner))->connectTo(o.brokerHost, o.brokerPort);
    for (int i = 0; i < o.gateways; ++i)
        (new SimRptDevice(SimRptState::makeGateway(i), owner))->connectTo(o.brokerHost, o.brokerPort);
    std::printf("%d RPT devices from 7ff0:%08x, %d gateways from 7ff0:%08x\n", o.count, 0x1000u, o.gateways,
                0x2000u);
    std::fflush(stdout);
}

} // namespace

// Binds the Art-Net devices, starts the broker, then the RPT devices that connect to it, and runs
// them all from one event loop. Returns 2 for bad options, 1 when something can't be started,
// otherwise the event loop's own code.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Simulated Art-Net and RDMnet devices on loopback"));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("count"), QStringLiteral("Number of devices (Art-Net, and RPT devices with RDMnet)."),
         QStringLiteral("n"), QStringLiteral("1")},
        {QStringLiteral("oem"), QStringLiteral("OEM code of every Art-Net device."), QStringLiteral("code"),
         QStringLiteral("0x7B52")},
        {QStringLiteral("seconds"), QStringLiteral("Stop after this time."), QStringLiteral("s"),
         QStringLiteral("0")},
        {QStringLiteral("rdmnet"), QStringLiteral("Also RPT devices connecting to this broker."),
         QStringLiteral("host:port")},
        {QStringLiteral("rdmnet-broker"), QStringLiteral("Also run the program's broker on 127.0.0.1 for them.")},
        {QStringLiteral("gateways"), QStringLiteral("RDMnet gateways next to the RPT devices."), QStringLiteral("n"),
         QStringLiteral("0")},
    });
    parser.process(app);
    Options o;
    if (!readOptions(parser, o))
        return 2;

    // The Art-Net devices and the RDMnet ones share this event loop.
    std::unique_ptr<SimNetwork> net;
    // A count of 0 gets this far only with RDMnet. `net` then stays null, which the printout after
    // the event loop tests for.
    if (o.count > 0) {
        net = std::make_unique<SimNetwork>();
        if (!net->start()) {
            std::fprintf(stderr, "cannot bind %s:6454\n", SimNetwork::BroadcastAddress);
            return 1;
        }
        for (int i = 0; i < o.count; ++i) {
            if (!net->addDevice(SimDeviceState::make(i, o.oem))) {
                std::fprintf(stderr, "cannot bind device %d\n", i);
                return 1;
            }
        }
        std::printf("%d devices from %s\n", o.count, qPrintable(net->devices().first()->ip()));
        std::fflush(stdout);
    }

    std::unique_ptr<RdmnetBroker> broker;
    if (o.rdmnet) {
        // Comes before the library is initialised and before any device connects, and also runs
        // when the broker is an outside one.
        SimRdmnet::keepAwayFromDnsSd();
        if (o.broker) {
            Rdmnet::init();
            broker = startBroker(o);
            if (!broker) {
                std::fprintf(stderr, "cannot start the broker\n");
                Rdmnet::deinit();
                return 1;
            }
        }
        // Has to follow startBroker, which fills in the port the devices connect to.
        startRptDevices(&app, o);
    }

    if (o.seconds > 0)
        QTimer::singleShot(o.seconds * 1000, &app, &QCoreApplication::quit);
    const int rc = app.exec();
    if (net)
        std::printf("%d replies sent\n", net->repliesSent());
    // The broker must go while the library is still initialised. Left to the end of main, its
    // destructor would run after Rdmnet::deinit.
    broker.reset();
    if (o.broker)
        Rdmnet::deinit();
    return rc;
}
