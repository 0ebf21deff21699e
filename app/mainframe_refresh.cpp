#include "app/mainframe.h"

#include "ui_mainframe.h"

#include "model/devices/device.h"
#include "monitor/core/devicerow.h"
#include "model/devices/devicestatus.h"
#include "monitor/core/monitortexts.h"
#include "monitor/core/treefilter.h"
#include "monitor/core/treesort.h"
#include "monitor/devicetree.h"

#include <QCoreApplication>

#include <algorithm>
#include <QDeadlineTimer>
#include <QThread>
#include <QTreeWidget>

#include <vector>

namespace {

// Longest time the start of polling lets pending events run (the RDM table
// settles its columns).
constexpr int StartEventsMs = 1000;

} // namespace

// Polling runs in the session's PollController; the window starts and
// stops it, and shows each cycle's result (performRefresh).

void MainFrame::startRefresh()
{
    ui->MultiTabWidget->setCurrentIndex(0);
    ui->RDMNet_table->resizeColumnsToContents();
    startRdmnet();
    // Anything may run here: phantom mode switched on (polling must then not
    // start), switched off again (which starts polling itself), the window
    // closed.
    QCoreApplication::processEvents(QEventLoop::AllEvents, StartEventsMs);
    if (poll().isPaused())
        return;
    compare().pauseReadBackClock();
    poll().start(programSettings.adapterName);
}

void MainFrame::resumePolling()
{
    poll().resume();
}

void MainFrame::suspendPolling()
{
    // Time without polling does not count towards the read-back time-out.
    compare().pauseReadBackClock();
    poll().suspend();
}

bool MainFrame::makerReplyDecoded(DeviceId id)
{
    return poll().makerReplyDecoded(id);
}

std::unique_ptr<PortLease> MainFrame::leasePort()
{
    return poll().lease();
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
    QList<DeviceRow> rows;
    std::vector<bool> addressed;
    {
        auto locked = deviceList.lock();
        rows = DeviceRow::of(locked, locked.devices());
        addressed = DeviceStatus::addressedMask(locked.polledIndices(), int(rows.size()));
        // A release point: the window resolves devices by key under each
        // lock and keeps no bare pointer across events. Not while a nested
        // event loop (a modal dialog) runs: the code that opened it may
        // still hold one further down the stack.
        if (QThread::currentThread()->loopLevel() <= 1)
            editSession.releaseRetired(locked);
    }

    QTreeWidget *tree = ui->Device_tree;
    DeviceTree &items = *DeviceTree::of(tree);
    const TreeFilter filter = treeFilter();
    QList<int> shown;
    shown.reserve(rows.size());
    bool added = false;
    bool renamed = false;
    // First sightings of this refresh, written to the pane in one change.
    QStringList found;
    for (int i = 0; i < rows.size(); ++i) {
        const DeviceRow &row = rows.at(i);
        QTreeWidgetItem *item = items.find(row);
        if (!item) {
            if (!filter.accepts(row))
                continue;
            // A device already shown under another key gets no second item;
            // configuration programs on one computer share its MAC. A MAC
            // that tells nothing apart (all zero, unknown) takes no part.
            const bool usableMac = DeviceKey::isUsableMac(row.mac);
            if (usableMac && treeBook.knownMacs.contains(row.mac) && !row.isDiagnosticTool()) {
                // The same device under a new address (a reply from another
                // address merged by its MAC): its item follows it.
                QTreeWidgetItem *moved = items.findByMac(row.mac);
                if (!moved || rows.end() != std::find_if(rows.begin(), rows.end(), [&](const DeviceRow &other) {
                        return other.id == DeviceTree::idOf(moved);
                    }))
                    continue;
                items.tie(moved, row);
                renamed = true;
                item = moved;
            }
            if (!item) {
                if (tree->topLevelItemCount() >= rows.size())
                    continue;
                item = items.addItem(row, programSettings.darkMode);
                if (usableMac)
                    treeBook.knownMacs.insert(row.mac);
                added = true;
            }
        } else if (item->text(0) != row.treeKey) {
            // A reply changed the short name or the address: the item follows,
            // so that it is found (and removed) by what it shows.
            items.tie(item, row);
            renamed = true;
        }
        // The icon shows the counter before this refresh's aging.
        DeviceTree::setStatus(item, row.aliveCount);
        DeviceTree::ensureChild(item, row.productType);
        if (!treeBook.announcedDevices.contains(row.key)) {
            treeBook.announcedDevices.insert(row.key);
            found.append(MonitorTexts::deviceFound(row.shortname, row.ip));
        }
        shown.append(i);
    }
    appendLogLines(found);
    if ((added || renamed) && compare().isOn())
        tree->resizeColumnToContents(1);
    runCompareStep(shown, rows);

    int devices = 0;
    int active = 0;
    {
        // Only shown devices age, and only when the last ArtPoll addressed
        // them; a position whose device changed meanwhile is left alone.
        QList<std::pair<int, DeviceKey>> aging;
        aging.reserve(shown.size());
        for (int i : std::as_const(shown))
            if (addressed[size_t(i)])
                aging.append({i, rows.at(i).key});
        auto locked = deviceList.lock();
        locked.ageAt(aging, [](int counter) { return DeviceStatus::aged(counter, true); });
        const QList<Device *> &list = locked.devices();
        devices = int(list.size());
        for (const Device *d : list)
            if (DeviceStatus::isActive(d->getAlive_cnt()))
                ++active;
    }

    runReadBackStep();
    runPageRefill();

    setWindowTitle(MonitorTexts::windowTitle(devices, active));
    if (devices > 0 && programSettings.showDeviceCount)
        ui->devcnt_lbl->setText(MonitorTexts::deviceCount(devices, active));

    const int order = ui->sort_cb->currentIndex();
    if (TreeSort::resortsAfterCycle(order))
        on_sort_cb_currentIndexChanged(order);

    poll().endRefresh();
}
