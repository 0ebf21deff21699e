#include "app/mainframe.h"

#include "app/aboutbox.h"
#include "app/contexthelp.h"
#include "ui_mainframe.h"

#include <QMouseEvent>

// Context help and the About box.

void MainFrame::switchHelpMode()
{
    helpMode = !helpMode;
    // The help menu stays enabled, so the mode can be left through it or F1.
    const QList<QMenu *> menus = {ui->menuDev, ui->menuExtras, ui->menuFile};
    if (helpMode) {
        ContextHelp::enterLook(*this, menus);
        helpPopup = new HelpPopup;
    } else {
        ContextHelp::leaveLook(*this, menus);
        delete helpPopup;
        helpPopup = nullptr;
    }
}

void MainFrame::mouseMoveEvent(QMouseEvent *event)
{
    if (!helpMode)
        return;
    auto *popup = qobject_cast<HelpPopup *>(helpPopup.data());
    if (!popup)
        return;
    const QPoint position = event->position().toPoint();
    popup->showHelp(event->globalPosition().toPoint(), ContextHelp::topicAt(*ui, *this, position),
                    programSettings.language);
}

void MainFrame::showAbout()
{
    AboutBox box(this);
    box.exec();
}
