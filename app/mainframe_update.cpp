#include "app/mainframe.h"

// Update check. Not built yet: the constructor sends no request, and the menu
// entry that leads here is disabled (MainFrame::disableUnbuiltEntries).

void MainFrame::checkVersion()
{
}

void MainFrame::fileDownloaded(QNetworkReply *pReply)
{
    Q_UNUSED(pReply);
}
