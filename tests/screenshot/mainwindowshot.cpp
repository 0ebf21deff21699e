// Takes a picture of the main window as the program shows it after the
// start dialog, in German or English, for the README:
//     lumivark_mainwindowshot de|en OUTPUT.png [--devices]
// Settings live in a temporary folder, so the user's own stay untouched.
// With --devices the window polls adapter "lo", where simulated devices of
// several products answer at 127.0.x.y, and shows them in its tree.

#include "app/core/language.h"
#include "app/mainframe.h"
#include "ui_mainframe.h"
#include "gui/mainframeaccess.h"
#include "model/discovery/devicelist.h"
#include "model/net/udpartnetlink.h"
#include "sim/simnetwork.h"
#include "sim/simquvdevice.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QTranslator>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const bool withDevices = args.size() == 4 && args[3] == QLatin1String("--devices");
    if ((args.size() != 3 && !withDevices)
        || (args[1] != QLatin1String("de") && args[1] != QLatin1String("en"))) {
        QTextStream(stderr) << "usage: lumivark_mainwindowshot de|en OUTPUT.png [--devices]\n";
        return 2;
    }
    const bool english = args[1] == QLatin1String("en");
    const QString output = QDir::current().absoluteFilePath(args[2]);

    QTemporaryDir settingsDir;
    if (!settingsDir.isValid())
        return 1;
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setApplicationName(QStringLiteral("Lumivark"));
    QCoreApplication::setOrganizationName(QStringLiteral("QUV GmbH"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    // The log file of the window's messages goes to the temporary folder too.
    QDir::setCurrent(settingsDir.path());

    QTranslator translator;
    QSettings settings;
    settings.setValue(QStringLiteral("language"), english ? QStringLiteral("eng") : QStringLiteral("ger"));
    if (!translator.load(QString::fromLatin1(Language::TranslationFile)))
        return 1;
    Language::apply(translator, true, settings, QStringLiteral("de_DE"));

    // The real link: with --devices the window polls the simulated devices.
    UdpArtNetLink link;
    MainFrame frame(link, &translator);
    frame.show();

    SimNetwork net;
    if (withDevices) {
        if (!net.start())
            return 1;
        const SimProduct products[] = {SimProduct::Quennic, SimProduct::Quennic3, SimProduct::QuennicPSU,
                                       SimProduct::Dravin, SimProduct::QuennicRM, SimProduct::Brontel,
                                       SimProduct::Caldrix, SimProduct::Solvane};
        int index = 0;
        for (SimProduct p : products) {
            if (!net.addDevice(makeQuvDevice(index, p, index, true)))
                return 1;
            ++index;
        }
        QMetaObject::invokeMethod(&frame, "adapterChosen", Q_ARG(QString, QStringLiteral("lo")));
        MainFrameAccess::deviceList(frame).setTimings({100, 150, 300});
        frame.startRefresh();
    }

    int result = 1;
    // Give the window system time to map and paint the window (and, with
    // devices, a few poll cycles to find them and see them answer again).
    QTimer::singleShot(withDevices ? 6000 : 1500, &frame, [&] {
        const QPixmap picture = frame.grab();
        result = picture.save(output, "PNG") ? 0 : 1;
        app.quit();
    });
    app.exec();
    return result;
}
