#include "app/application.h"
#include "app/core/crashguard.h"
#include "app/core/language.h"
#include "app/core/logging.h"
#include "app/mainframe.h"
#include "app/startup.h"
#include "app/startwindow.h"
#include "model/net/udpartnetlink.h"

#include <QLocale>
#include <QMessageBox>
#include <QSettings>
#include <QTranslator>

#include <memory>

int main(int argc, char *argv[])
{
    // Avahi's DNS-SD compatibility layer warns on every use otherwise.
    qputenv("AVAHI_COMPAT_NOWARN", "1");
    Application app(argc, argv);
    qInstallMessageHandler(logMessageHandler);

    // The names come before the crash guard: its marker lies in the
    // per-user data folder they select.
    QCoreApplication::setApplicationName(QStringLiteral("Lumivark"));
    QCoreApplication::setOrganizationName(QStringLiteral("QUV GmbH"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("quv.de"));
    const QString crashMarker = CrashGuard::defaultMarkerPath();
    const bool crashedBefore = CrashGuard::takeCrashMarker(crashMarker);
    CrashGuard::install(QString::fromLatin1(DiagnosticLog::FileName), crashMarker);

    QTranslator translator;
    const bool translationLoaded = translator.load(QString::fromLatin1(Language::TranslationFile));
    QSettings settings;
    const QString localeName = QLocale::system().name();
    Language::apply(translator, translationLoaded, settings, localeName);

    // The program's one end of port 6454, handed to the window's session;
    // it outlives the window and everything that sends through it.
    UdpArtNetLink artNetLink;
    // Hidden until the start dialog is accepted. It is destroyed before the
    // translator and the link it refers to; its destructor ends a running
    // poll cycle, so no poll thread outlives the application object.
    auto mainFrame = std::make_unique<MainFrame>(artNetLink, &translator);
    const MainWindowHooks mainWindow = mainFrameHooks(*mainFrame);

    StartWindow startWindow;
    applyDarkStyle(startWindow, settings);
    startWindow.setModal(true);
    startWindow.show();
    connectStartDialog(startWindow, mainWindow);

    // The previous run ended in the crash guard, which could not show this
    // itself. The start dialog is already visible, so closing the box does
    // not end the program.
    if (crashedBefore) {
        QMessageBox::critical(nullptr, QString::fromLatin1(CrashGuard::BoxTitle),
                              QString::fromLatin1(CrashGuard::BoxText));
    }

    return app.exec();
}
