#include "app/mainframe.h"

#include "ui_mainframe.h"

#include "model/net/artnetlink.h"
#include "monitor/core/monitortexts.h"
#include "monitor/core/treefilter.h"
#include "monitor/core/treesort.h"
#include "monitor/core/treesync.h"
#include "monitor/devicetree.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QTreeWidget>

namespace {

// Longest time the start of polling lets pending events run (the RDM table
// settles its columns).
constexpr int StartEventsMs = 1000;

} // namespace

// Polling runs in the session's PollController; the window starts and
// stops it, and shows each cycle's result (performRefresh).

void MainFrame::startRefresh()
{
    // The first start shows the RDMnet tab; polling started again (phantom
    // mode off) leaves the tab the user chose.
    if (!session().rdm().isStarted())
        ui->MultiTabWidget->setCurrentIndex(0);
    ui->RDMNet_table->resizeColumnsToContents();
    startRdmnet();
    // Anything may run here: phantom mode switched on (polling must then not
    // start), switched off again (which starts polling itself), the window
    // closed.
    QCoreApplication::processEvents(QEventLoop::AllEvents, StartEventsMs);
    if (poll().isPaused())
        return;
    pauseReplyClocks();
    poll().start(programSettings.adapterName);
}

void MainFrame::resumePolling()
{
    poll().resume();
}

void MainFrame::suspendPolling()
{
    // Time without polling does not count towards the read-back time-out.
    pauseReplyClocks();
    poll().suspend();
}

bool MainFrame::makerReplyDecoded(DeviceId id)
{
    return poll().makerReplyDecoded(id);
}

std::unique_ptr<PortLease> MainFrame::leasePort()
{
    // A lent port means no polling: its time does not count towards the
    // read-back time-out either.
    pauseReplyClocks();
    return poll().lease();
}

void MainFrame::pauseReplyClocks()
{
    compare().pauseReadBackClock();
    pageSource.pauseClock();
}

void MainFrame::stopRefresh()
{
    suspendPolling();
    appendLogLine(MonitorTexts::pollingStopped());
    ui->artpoll_lbl->setText(MonitorTexts::artPollInactive());
}

void MainFrame::on_actionphantommode_toggled(bool checked)
{
    if (checked) {
        setWindowTitle(MonitorTexts::phantomTitle());
        // The running cycle ends at once and decodes nothing more, so the
        // silence set here is what the window keeps showing.
        poll().pauseForPhantom();
        const int devices = deviceList.lock().silenceAll();
        // Every device is silent now: every item shows it, whatever its row.
        QTreeWidget *tree = ui->Device_tree;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            DeviceTree::setStatus(tree->topLevelItem(i), 0);
        stopRefresh();
        poll().setPaused(true);
        if (programSettings.showDeviceCount)
            ui->devcnt_lbl->setText(MonitorTexts::deviceCount(devices, 0));
        // No refresh follows: the page shows what the last cycle decoded.
        runPageRefill();
        return;
    }
    poll().endPhantom();
    setWindowTitle(QStringLiteral("Lumivark"));
    appendLogLine(MonitorTexts::pollingRestarted());
    startRefresh();
}

void MainFrame::performRefresh()
{
    if (!poll().beginRefresh())
        return;
    // A port another program holds is said, not hidden behind the counter.
    ui->artpoll_lbl->setText(deviceList.isPortBusy() ? MonitorTexts::artPollPortBusy()
                                                     : MonitorTexts::artPollActive(poll().cycleCount()));

    // Read under the lock, shown without it: filling the tree can run
    // other slots of the window, which take the lock themselves.
    TreeSync::Cycle cycle;
    {
        auto locked = deviceList.lock();
        cycle = TreeSync::read(locked);
        // Each row named as its page names the device.
        pageSource.nameRows(locked, cycle.rows);
        // A release point: the window resolves devices by id under each
        // lock and keeps no bare pointer across events. Not while a nested
        // event loop (a modal dialog) runs: the code that opened it may
        // still hold one further down the stack.
        if (QThread::currentThread()->loopLevel() <= 1)
            editSession.releaseRetired(locked);
    }

    DeviceTree &items = *DeviceTree::of(ui->Device_tree);
    const TreeSync::Result result = treeSync.sync(cycle, items.describe(), treeFilter());
    items.apply(result, cycle.rows, programSettings.darkMode);
    // First sightings of this refresh, written to the pane in one change.
    appendLogLines(result.found);
    if ((result.added || result.renamed) && compare().isOn())
        ui->Device_tree->resizeColumnToContents(1);
    runCompareStep(result.shown, cycle.rows);

    TreeSync::Counts counts;
    {
        auto locked = deviceList.lock();
        counts = TreeSync::age(locked, result.aging);
    }

    // The page's sent records wait by polling time, as the read-back does.
    pageSource.tick(appSession->link().now());
    runReadBackStep();
    runPageRefill();
    runPortsReadRefill();
    runDepartedRefill();

    setWindowTitle(MonitorTexts::windowTitle(counts.devices, counts.active));
    if (counts.devices > 0 && programSettings.showDeviceCount)
        ui->devcnt_lbl->setText(MonitorTexts::deviceCount(counts.devices, counts.active));

    const int order = ui->sort_cb->currentIndex();
    if (TreeSort::resortsAfterCycle(order))
        on_sort_cb_currentIndexChanged(order);

    poll().endRefresh();
}
