#include "app/mainframe.h"

#include <QMouseEvent>

// Context help and the About box. Not built yet. Until then nothing reaches
// these slots: the entries that lead here are disabled
// (MainFrame::disableUnbuiltEntries); the window passes mouse moves on as any
// window does.

void MainFrame::switchHelpMode()
{
}

void MainFrame::showAbout()
{
}

void MainFrame::mouseMoveEvent(QMouseEvent *event)
{
    QMainWindow::mouseMoveEvent(event);
}
