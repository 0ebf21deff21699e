#include "app/mainframe.h"

#include "ui_mainframe.h"

#include "model/device.h"
#include "monitor/core/devicerow.h"
#include "monitor/core/devicestatus.h"
#include "monitor/core/monitortexts.h"
#include "monitor/core/treefilter.h"
#include "monitor/core/treesort.h"
#include "monitor/devicetree.h"

#include <QCoreApplication>
#include <QThread>
#include <QTreeWidget>

#include <vector>

namespace {

// Longest time the start of polling lets pending events run (the RDM table
// settles its columns).
constexpr int StartEventsMs = 1000;

} // namespace

// Polling: one discovery cycle per run of the poll thread "mythread", into
// which the device list has moved. Each start of the thread runs the cycle
// in the thread and queues the window's refresh; the refresh asks the
// thread to quit, and its end starts it again while polling is wanted.
//
// One path starts and stops it: `pollingActive` says whether the next cycle
// may follow, and only `resumePolling` and the thread's end start the
// thread. A restart already on its way when polling stops finds the flag
// cleared, or (if it started the thread first) a refresh that ends the
// thread at once, so a later resume always finds a thread it can start.

void MainFrame::startRefresh()
{
    ui->MultiTabWidget->setCurrentIndex(0);
    ui->RDMNet_table->resizeColumnsToContents();
    startRdmnet();
    // Anything may run here: phantom mode switched on (polling must then not
    // start), switched off again (which starts polling itself), the window
    // closed.
    QCoreApplication::processEvents(QEventLoop::AllEvents, StartEventsMs);
    if (pollingPaused)
        return;
    if (!pollThread)
        createPollThread();
    pollCount = 0;
    readBack.pauseClock();
    resumePolling();
}

void MainFrame::createPollThread()
{
    pollThread = new QThread(this);
    pollThread->setObjectName(QStringLiteral("mythread"));
    const QString adapter = adapterName;
    DeviceList *list = &deviceList;
    // Queued to the window first, so the window shows what earlier cycles
    // left while this one pauses.
    connect(pollThread, &QThread::started, this, &MainFrame::performRefresh);
    // The cycle runs in the poll thread as soon as it starts, before its
    // event loop: a quit asked for meanwhile ends the thread after this
    // cycle, never instead of it.
    connect(pollThread, &QThread::started, list, [list, adapter] { list->refresh(adapter); },
            Qt::DirectConnection);
    connect(pollThread, &QThread::finished, this, [this] {
        if (pollingActive && !pollingPaused && pollThread && !pollThread->isRunning()
            && !pollThread->isInterruptionRequested())
            pollThread->start();
    });
    deviceList.moveToThread(pollThread);
}

void MainFrame::resumePolling()
{
    if (!pollThread || pollingPaused)
        return;
    pollingActive = true;
    // A thread still running (its cycle, or a restart that was under way)
    // ends at its refresh and is started again from its end.
    if (!pollThread->isRunning())
        pollThread->start();
}

void MainFrame::suspendPolling()
{
    pollingActive = false;
    // Time without polling does not count towards the read-back time-out.
    readBack.pauseClock();
    if (pollThread && pollThread->isRunning())
        pollThread->quit();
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
        deviceList.releasePort();
        int devices = 0;
        {
            auto locked = deviceList.lock();
            for (Device *d : locked.devices())
                d->setAlive_cnt(0);
            devices = int(locked.devices().size());
        }
        // Every device is silent now: every item shows it, whatever its row.
        QTreeWidget *tree = ui->Device_tree;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            DeviceTree::setStatus(tree->topLevelItem(i), 0);
        stopRefresh();
        pollingPaused = true;
        if (showDeviceCount)
            ui->devcnt_lbl->setText(MonitorTexts::deviceCount(devices, 0));
        return;
    }
    pollingPaused = false;
    setWindowTitle(QStringLiteral("Lumivark"));
    appendLogLine(MonitorTexts::pollingRestarted());
    deviceList.requestBind();
    startRefresh();
}

void MainFrame::performRefresh()
{
    if (pollingPaused || (pollThread && pollThread->isInterruptionRequested())) {
        // A restart that was already on its way when polling stopped ends
        // here instead of leaving the thread idle.
        if (pollThread)
            pollThread->quit();
        return;
    }
    ++pollCount;
    ui->artpoll_lbl->setText(MonitorTexts::artPollActive(pollCount));

    // Read under the lock, shown without it: filling the tree can run
    // other slots of the window, which take the lock themselves.
    QList<DeviceRow> rows;
    std::vector<bool> addressed;
    {
        auto locked = deviceList.lock();
        rows = DeviceRow::of(locked.devices());
        addressed = DeviceStatus::addressedMask(locked.polledIndices(), int(rows.size()));
    }

    QTreeWidget *tree = ui->Device_tree;
    DeviceTree &items = *DeviceTree::of(tree);
    const TreeFilter filter = treeFilter();
    QList<int> shown;
    shown.reserve(rows.size());
    bool added = false;
    for (int i = 0; i < rows.size(); ++i) {
        const DeviceRow &row = rows.at(i);
        QTreeWidgetItem *item = items.find(row);
        if (!item) {
            if (!filter.accepts(row))
                continue;
            // A device already shown under another key gets no second item;
            // configuration programs on one computer share its MAC.
            if (knownMacs.contains(row.mac) && !row.isDiagnosticTool())
                continue;
            if (tree->topLevelItemCount() >= rows.size())
                continue;
            item = items.addItem(row, darkMode);
            knownMacs.insert(row.mac);
            added = true;
        }
        // The icon shows the counter before this refresh's aging.
        DeviceTree::setStatus(item, row.aliveCount);
        DeviceTree::ensureChild(item, row.productType);
        if (!announcedDevices.contains(row.key)) {
            announcedDevices.insert(row.key);
            appendLogLine(MonitorTexts::deviceFound(row.shortname, row.ip));
        }
        shown.append(i);
    }
    if (added && compareMode)
        tree->resizeColumnToContents(1);
    runCompareStep(shown, rows);

    int devices = 0;
    int active = 0;
    {
        auto locked = deviceList.lock();
        const QList<Device *> &list = locked.devices();
        // Only shown devices age, and only when the last ArtPoll addressed
        // them. The poll thread only appends and replaces entries in place,
        // so a position still holds the row's device unless its address
        // changed meanwhile.
        for (int i : std::as_const(shown)) {
            if (!addressed[size_t(i)] || i >= list.size())
                continue;
            Device *d = list.at(i);
            if (DeviceKey::of(*d) == rows.at(i).key)
                d->setAlive_cnt(DeviceStatus::aged(d->getAlive_cnt(), true));
        }
        devices = int(list.size());
        for (const Device *d : list)
            if (DeviceStatus::isActive(d->getAlive_cnt()))
                ++active;
    }

    runReadBackStep();

    setWindowTitle(MonitorTexts::windowTitle(devices, active));
    if (devices > 0 && showDeviceCount)
        ui->devcnt_lbl->setText(MonitorTexts::deviceCount(devices, active));

    const int order = ui->sort_cb->currentIndex();
    if (TreeSort::resortsAfterCycle(order))
        on_sort_cb_currentIndexChanged(order);

    if (pollThread)
        pollThread->quit();
}
