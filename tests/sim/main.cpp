// Plays simulated devices on loopback until stopped (or for --seconds):
//     lumivark_simdev --count 20 --oem 0x7B52
// Devices listen at 127.0.1.1, 127.0.1.2, ...; broadcasts to
// 127.255.255.255 reach all of them.
#include "simnetwork.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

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
    parser.addOptions({count, oem, seconds});
    parser.process(app);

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
