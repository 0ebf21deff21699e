/*
 * Builds the help menu and keeps its texts and the update entry's state current. create makes the
 * actions without texts and leaves those to retranslate, which can run again after a language
 * switch. retranslate finds the actions by position, not by object name.
 */
#include "helpmenu.h"

#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>

namespace HelpMenu {

namespace {

// Must follow the order of create's addAction calls; an entry inserted in between would give later
// actions the wrong texts.
enum ActionIndex { About, ContextHelp, CheckUpdate };

} // namespace

Actions create(QMenuBar *menuBar, bool updateToolAvailable)
{
    Actions a;
    // The bar is passed as parent because addMenu takes no ownership; find relies on it too, as it
    // searches direct children only.
    a.menu = new QMenu(menuBar);
    a.menu->setObjectName(QString::fromLatin1(ObjectName));
    // Menus show no tool tips by default; the update action explains there
    // why it is disabled.
    a.menu->setToolTipsVisible(true);
    menuBar->addMenu(a.menu);

    a.about = new QAction(a.menu);
    a.about->setObjectName(QStringLiteral("actionAbout"));
    a.contextHelp = new QAction(a.menu);
    a.contextHelp->setObjectName(QStringLiteral("actionContextHelp"));
    a.contextHelp->setShortcut(QKeySequence(Qt::Key_F1));
    a.contextHelp->setShortcutVisibleInContextMenu(true);
    a.checkUpdate = new QAction(a.menu);
    a.checkUpdate->setObjectName(QStringLiteral("actionCheckUpdate"));
    a.menu->addAction(a.about);
    a.menu->addAction(a.contextHelp);
    a.menu->addAction(a.checkUpdate);
    retranslate(a.menu, updateToolAvailable);
    return a;
}

QMenu *find(const QMenuBar *menuBar)
{
    return menuBar->findChild<QMenu *>(QString::fromLatin1(ObjectName),
                                       Qt::FindDirectChildrenOnly);
}

void retranslate(QMenu *menu, bool updateToolAvailable)
{
    // find's result can be passed straight in, also when the bar has no help menu.
    if (!menu)
        return;
    menu->setTitle(QCoreApplication::translate("MainFrame", "Hilfe"));
    const QList<QAction *> actions = menu->actions();
    if (actions.size() > About)
        actions[About]->setText(QCoreApplication::translate("MainFrame", "Über"));
    if (actions.size() > ContextHelp)
        actions[ContextHelp]->setText(QCoreApplication::translate("MainFrame", "Kontexthilfe"));
    if (actions.size() > CheckUpdate) {
        actions[CheckUpdate]->setText(
            QCoreApplication::translate("MainFrame", "Auf Update überprüfen"));
        // The tool tip is translated as well, so it is set anew with the texts.
        applyUpdateToolState(actions[CheckUpdate], updateToolAvailable);
    }
}

void applyUpdateToolState(QAction *checkUpdate, bool available)
{
    checkUpdate->setEnabled(available);
    // An empty tool tip makes the action show its text, as any other entry.
    checkUpdate->setToolTip(available
        ? QString()
        : QCoreApplication::translate("MainFrame", "Das Aktualisierungsprogramm ist nicht installiert."));
}

} // namespace HelpMenu
