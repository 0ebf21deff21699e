#include "app/mainframe.h"

#include <QDebug>

// Polling. Not built yet: the device list is not polled and phantom mode is
// disabled (MainFrame::disableUnbuiltEntries).

void MainFrame::performRefresh()
{
}

void MainFrame::stopRefresh()
{
}

void MainFrame::on_actionphantommode_toggled(bool checked)
{
    Q_UNUSED(checked);
}

// Polling is not part of this build: the start dialog's acceptance shows the
// window, and this records in the diagnostic log that polling was asked for.
void MainFrame::startRefresh()
{
    qInfo().noquote() << "Polling requested on adapter" << adapterName
                      << "- device discovery is not part of this build";
}
