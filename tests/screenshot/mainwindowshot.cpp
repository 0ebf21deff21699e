// Takes a picture of the main window as the program shows it after the
// start dialog, in German or English, for the README:
//     lumivark_mainwindowshot de|en OUTPUT.png
// Settings live in a temporary folder, so the user's own stay untouched.

#include "app/core/language.h"
#include "app/mainframe.h"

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
    if (args.size() != 3 || (args[1] != QLatin1String("de") && args[1] != QLatin1String("en"))) {
        QTextStream(stderr) << "usage: lumivark_mainwindowshot de|en OUTPUT.png\n";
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

    MainFrame frame(&translator);
    frame.show();

    int result = 1;
    // Give the window system time to map and paint the window.
    QTimer::singleShot(1500, &frame, [&] {
        const QPixmap picture = frame.grab();
        result = picture.save(output, "PNG") ? 0 : 1;
        app.quit();
    });
    app.exec();
    return result;
}
