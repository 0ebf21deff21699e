#pragma once

class QAction;
class QMenu;
class QMenuBar;

// The main window's help menu "Hilfe": "Über", "Kontexthilfe" (F1) and
// "Auf Update überprüfen". Its texts belong to the context "MainFrame".
namespace HelpMenu {

inline constexpr char ObjectName[] = "menuHelp";

struct Actions
{
    QMenu *menu = nullptr;
    QAction *about = nullptr;
    QAction *contextHelp = nullptr;
    QAction *checkUpdate = nullptr;
};

// Creates the menu as a child of the menu bar and appends it after the
// menus already there; the caller connects the actions. "Auf Update
// überprüfen" is enabled only when the update tool is installed.
Actions create(QMenuBar *menuBar, bool updateToolAvailable);

// The help menu of the menu bar (found by its object name), or null.
QMenu *find(const QMenuBar *menuBar);

// Sets the title and the three action texts again in the current language,
// and the update action's state with its tool tip.
void retranslate(QMenu *menu, bool updateToolAvailable);

// Disabled, with a tool tip saying why, when the update tool is missing.
void applyUpdateToolState(QAction *checkUpdate, bool available);

} // namespace HelpMenu
