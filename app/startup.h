#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class MainFrame;
class QSettings;
class StartWindow;

// What the start dialog's outcome reaches in the main window. The main
// window itself fills it: its widget, its startRefresh and its
// adapterChosen.
struct MainWindowHooks
{
    QWidget *window = nullptr;                            // shown on acceptance
    std::function<void()> startRefresh;                   // then polling starts
    std::function<void(const QString &)> adapterChosen;  // display name of the adapter
};

// The hooks of the program's main window.
MainWindowHooks mainFrameHooks(MainFrame &frame);

// Wires the start dialog to the main window. On "Fortfahren" the receivers
// run in this order: the dialog closes (its form's own connection), the
// window is shown, startRefresh runs; adapterChosen arrives before all of
// them. Any other way out of the dialog leaves the window hidden, so the
// application quits on its last window closed.
void connectStartDialog(StartWindow &dialog, const MainWindowHooks &mainWindow);

// Applies ":/qdarkstyle/dark/darkstyle.qss" to the widget when the setting
// "enableDarkmode" is on; otherwise the widget keeps no style sheet of its own.
void applyDarkStyle(QWidget &widget, QSettings &settings);
