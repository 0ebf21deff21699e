// Plays simulated devices on loopback until stopped (or for --seconds):
//     lumivark_simdev --count 20 --oem 0x7B52
// Devices listen at 127.0.1.1, 127.0.1.2, ...; broadcasts to
// 127.255.255.255 reach all of them.
// RDMnet devices instead (loopback only):
//     lumivark_simdev --count 3 --rdmnet 127.0.0.1:PORT
//     lumivark_simdev --count 3 --rdmnet-broker        (our broker, too)
//     lumivark_simdev --count 1 --gateways 2 --rdmnet-broker
// Gateways (7ff0:00002000, ...) have endpoints 1 and 5 with two RDM
// responders (7ff1:...) behind each.
#include "rdmnettestclient.h"
#include "simnetwork.h"
#include "simrptdevice.h"

#include "rdm/core/rdmnetbroker.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

namespace {

int runRdmnet(QCoreApplication &app, int n, int gateways, const QString &target, bool withBroker, int seconds)
{
    SimRdmnet::keepAwayFromDnsSd();
    QHostAddress host(QHostAddress::LocalHost);
    quint16 port = 0;
    if (!target.isEmpty()) {
        const qsizetype colon = target.lastIndexOf(QLatin1Char(':'));
        bool ok = false;
        host = QHostAddress(target.left(colon));
        port = quint16(target.mid(colon + 1).toUInt(&ok));
        if (colon < 0 || !ok || !host.isLoopback()) {
            std::fprintf(stderr, "--rdmnet needs a loopback address and a port\n");
            return 2;
        }
    }
    if (n < 0 || n > 1000 || gateways < 0 || gateways > 100 || n + gateways < 1) {
        std::fprintf(stderr, "bad --count or --gateways\n");
        return 2;
    }
    std::unique_ptr<RdmnetBroker> broker;
    if (withBroker) {
        Rdmnet::init();
        RdmnetBroker::Settings s;
        s.cid = QUuid::createUuid();
        s.uid = {0x5153, 0x00000001};
        s.listenInterfaces = {QStringLiteral("loopback")};
        s.listenPort = port;
        broker = std::make_unique<RdmnetBroker>(s, [](const QString &line) {
            std::printf("%s\n", qPrintable(line));
            std::fflush(stdout);
        });
        broker->setInterfaceLookup([](const QString &) { return QList<QHostAddress>{QHostAddress(QHostAddress::LocalHost)}; });
        if (broker->startup() != Rdmnet::Error::Ok) {
            std::fprintf(stderr, "cannot start the broker\n");
            return 1;
        }
        port = broker->listenAddresses().first().second;
        host = QHostAddress(QHostAddress::LocalHost);
        std::printf("broker at 127.0.0.1:%u\n", unsigned(port));
    }
    QList<SimRptDevice *> devices;
    for (int i = 0; i < n; ++i) {
        auto *d = new SimRptDevice(SimRptState::make(i), &app);
        d->connectTo(host, port);
        devices.append(d);
    }
    for (int i = 0; i < gateways; ++i) {
        auto *d = new SimRptDevice(SimRptState::makeGateway(i), &app);
        d->connectTo(host, port);
        devices.append(d);
    }
    std::printf("%d RPT devices from 7ff0:%08x, %d gateways from 7ff0:%08x\n", n, 0x1000u, gateways, 0x2000u);
    std::fflush(stdout);
    if (seconds > 0)
        QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
    const int rc = app.exec();
    broker.reset();
    if (withBroker)
        Rdmnet::deinit();
    return rc;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Simulated Art-Net devices on loopback"));
    parser.addHelpOption();
    QCommandLineOption count(QStringLiteral("count"), QStringLiteral("Number of devices."),
                             QStringLiteral("n"), QStringLiteral("1"));
    QCommandLineOption oem(QStringLiteral("oem"), QStringLiteral("OEM code of every device."),
                           QStringLiteral("code"), QStringLiteral("0x7B52"));
    QCommandLineOption seconds(QStringLiteral("seconds"), QStringLiteral("Stop after this time."),
                               QStringLiteral("s"), QStringLiteral("0"));
    QCommandLineOption rdmnet(QStringLiteral("rdmnet"), QStringLiteral("RPT devices connecting to this broker."),
                              QStringLiteral("host:port"));
    QCommandLineOption rdmnetBroker(QStringLiteral("rdmnet-broker"),
                                    QStringLiteral("Also run the program's broker on 127.0.0.1."));
    QCommandLineOption gateways(QStringLiteral("gateways"), QStringLiteral("RDMnet gateways next to the devices."),
                                QStringLiteral("n"), QStringLiteral("0"));
    parser.addOptions({count, oem, seconds, rdmnet, rdmnetBroker, gateways});
    parser.process(app);
    if (parser.isSet(rdmnet) || parser.isSet(rdmnetBroker))
        return runRdmnet(app, parser.value(count).toInt(), parser.value(gateways).toInt(), parser.value(rdmnet), parser.isSet(rdmnetBroker),
                         parser.value(seconds).toInt());

    bool ok = false;
    const quint16 oemCode = quint16(parser.value(oem).toUInt(&ok, 0));
    const int n = parser.value(count).toInt();
    if (!ok || n < 1 || n > 60000) {
        std::fprintf(stderr, "bad --count or --oem\n");
        return 2;
    }

    SimNetwork net;
    if (!net.start()) {
        std::fprintf(stderr, "cannot bind %s:6454\n", SimNetwork::BroadcastAddress);
        return 1;
    }
    for (int i = 0; i < n; ++i) {
        if (!net.addDevice(SimDeviceState::make(i, oemCode))) {
            std::fprintf(stderr, "cannot bind device %d\n", i);
            return 1;
        }
    }
    std::printf("%d devices from %s\n", n, qPrintable(net.devices().first()->ip()));
    std::fflush(stdout);
    if (const int s = parser.value(seconds).toInt(); s > 0)
        QTimer::singleShot(s * 1000, &app, &QCoreApplication::quit);
    const int rc = app.exec();
    std::printf("%d replies sent\n", net.repliesSent());
    return rc;
}
