#include "app/application.h"
#include "app/core/crashguard.h"
#include "app/core/language.h"
#include "app/core/logging.h"
#include "app/startup.h"
#include "app/startwindow.h"

#include <QLocale>
#include <QMainWindow>
#include <QMessageBox>
#include <QSettings>
#include <QTranslator>

#include <memory>

namespace {

// The main window the start dialog leads to.
// Once MainFrame exists this becomes:
//     auto *w = new MainFrame(translator);   // hidden, never deleted
//     return {w, [w] { w->startRefresh(); },
//             [w](const QString &n) { QMetaObject::invokeMethod(w, "adapterChosen", Q_ARG(QString, n)); }};
// Until then a plain, empty window stands in for it.
MainWindowHooks createMainWindow(QTranslator *translator, std::unique_ptr<QWidget> &owner)
{
    Q_UNUSED(translator);
    auto window = std::make_unique<QMainWindow>();
    window->setWindowTitle(QStringLiteral("Lumivark"));
    window->resize(1024, 700);
    MainWindowHooks hooks;
    hooks.window = window.get();
    owner = std::move(window);
    return hooks;
}

} // namespace

int main(int argc, char *argv[])
{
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

    std::unique_ptr<QWidget> mainWindowOwner;
    const MainWindowHooks mainWindow = createMainWindow(&translator, mainWindowOwner);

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
