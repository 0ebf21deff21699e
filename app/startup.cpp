/*
 * Links the start dialog to the main window through a set of callbacks, so the wiring works with
 * any widget. mainFrameHooks() fills the set and connectStartDialog() attaches it to the dialog's
 * signals, skipping empty entries. applyDarkStyle() stands apart and styles one widget from the
 * settings.
 */
#include "startup.h"

#include "mainframe.h"
#include "startwindow.h"

#include <QFile>
#include <QSettings>

MainWindowHooks mainFrameHooks(MainFrame &frame)
{
    // The lambdas keep a bare pointer, so they must not be called after the frame is gone; using
    // the window as connection context below ensures that for the signals.
    MainFrame *window = &frame;
    return {window, [window] { window->startRefresh(); },
            [window](const QString &name) {
                // A private slot: the dialog's signal is its only caller.
                QMetaObject::invokeMethod(window, "adapterChosen", Qt::DirectConnection, Q_ARG(QString, name));
            }};
}

void connectStartDialog(StartWindow &dialog, const MainWindowHooks &mainWindow)
{
    QWidget *window = mainWindow.window;
    // Slots run in the order they were connected, so this has to precede the startRefresh
    // connection.
    if (window)
        QObject::connect(&dialog, &QDialog::accepted, window, &QWidget::show);
    if (mainWindow.startRefresh) {
        QObject *context = window ? static_cast<QObject *>(window) : &dialog;
        QObject::connect(&dialog, &QDialog::accepted, context, mainWindow.startRefresh);
    }
    if (mainWindow.adapterChosen) {
        QObject *context = window ? static_cast<QObject *>(window) : &dialog;
        QObject::connect(&dialog, &StartWindow::adapterChosen, context, mainWindow.adapterChosen);
    }
}

void applyDarkStyle(QWidget &widget, QSettings &settings)
{
    if (!settings.value(QStringLiteral("enableDarkmode"), false).toBool())
        return;
    QFile file(QStringLiteral(":/qdarkstyle/dark/darkstyle.qss"));
    // A missing resource leaves the style sheet empty.
    if (file.open(QIODevice::ReadOnly | QIODevice::Text))
        widget.setStyleSheet(QString::fromUtf8(file.readAll()));
}
