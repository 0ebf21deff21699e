#include "app/mainframe.h"

#include "app/aboutbox.h"
#include "app/core/maintenancetool.h"
#include "app/updateprompt.h"

#include <QNetworkReply>

// Update check: the feed request is sent by the constructor.

void MainFrame::checkVersion()
{
    // Detached: the window keeps working while the tool runs. A missing
    // tool is not an error here; its menu entry is disabled then.
    MaintenanceTool::start();
}

void MainFrame::fileDownloaded(QNetworkReply *pReply)
{
    // Whatever the reply's error state: a failed request has no version in
    // its body and so ends the check silently.
    const QByteArray body = pReply->readAll();
    pReply->deleteLater();
    const UpdatePrompt::Outcome outcome =
        UpdatePrompt::processFeed(body, AboutBox::aboutText(), MaintenanceTool::isAvailable());
    if (outcome.startTool)
        checkVersion();
}
