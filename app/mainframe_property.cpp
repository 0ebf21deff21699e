#include "app/mainframe.h"

#include "model/devices/clone.h"
#include "model/devices/products.h"
#include "monitor/core/devicerow.h"
#include "monitor/devicetree.h"
#include "app/windowdialogs.h"
#include "property/propertyconfiguration.h"
#include "ui_mainframe.h"

#include <QSignalMapper>
#include <QTableWidget>
#include <QTreeWidget>

#include <QSet>

#include <algorithm>
#include <memory>

// The property dialog's launch: it gets the editable copy of the selected
// device, steps through copies of the neighbours, and leaves behind only
// the entry of the device it showed when it was accepted.

namespace {

bool loadable(const Device &device)
{
    return device.getDevicetype() != QLatin1String("Configuration or diagnostic tool")
           && !device.getProduct_type().isEmpty();
}

} // namespace

void MainFrame::on_Properties_btn_clicked()
{
    if (ui->Device_tree->currentItem())
        showPropertyConf();
}

EditSession::CopyHandle MainFrame::propertyDeviceFor(const QTreeWidgetItem *item)
{
    if (!item || item->parent())
        return {};
    DeviceId id;
    {
        // The entry's copy when there is one, else the listed device, is
        // what the dialog would load.
        auto locked = deviceList.lock();
        id = DeviceTree::listedId(locked, item);
        // A neighbour whose copy is another unit's is stepped over.
        if (!pageSource.refusedEdit(locked, id).isEmpty())
            return {};
        const EditSession::CopyHandle entry = editSession.find(id);
        const Device *shown = entry ? entry.get() : locked.find(id);
        if (!shown || !loadable(*shown))
            return {};
    }
    const EditSession::CopyHandle handle = editSession.copyForId(id, compare().isOn());
    if (handle && (propertyDialogOpen || !propertyShares.isEmpty()))
        propertyShares.append(handle);
    return handle;
}

void MainFrame::showPropertyConf()
{
    if (transfer().isRunning()) {
        appendLogLine(tr("Eigenschaften können während einer Übertragung nicht geöffnet werden."));
        return;
    }
    QTreeWidget *tree = ui->Device_tree;
    QTreeWidgetItem *item = tree->currentItem();
    if (!item || item->parent())
        return;
    // The dialog opens on the unit that answers, never on a former unit's copy.
    if (refuseOtherUnitEdit(idOfItem(item)))
        return;

    QSet<const Device *> before;
    for (const EditSession::CopyHandle &entry : editSession.handles())
        before.insert(entry.get());
    // Entries this run made go again, except that of the device accepted.
    const auto dropNewEntries = [this, &before](const EditSession::CopyHandle &keep) {
        for (const EditSession::CopyHandle &entry : editSession.handles())
            if (!before.contains(entry.get()) && entry.copy != keep.copy)
                editSession.drop(entry);
    };

    propertyShares.clear();
    const EditSession::CopyHandle copy = propertyDeviceFor(item);
    if (!copy) {
        dropNewEntries({});
        return;
    }
    propertyShares.append(copy);
    // The neighbours the dialog steps to: the ones the tree steps to too.
    QTreeWidgetItem *previousItem = propertyNeighbour(item, -1);
    QTreeWidgetItem *nextItem = propertyNeighbour(item, 1);
    Device *previous = previousItem ? propertyDeviceFor(previousItem).get() : nullptr;
    Device *next = nextItem ? propertyDeviceFor(nextItem).get() : nullptr;

    // Port 6454 is the dialog's while it runs: no cycle, the discovery
    // socket closed. Phantom mode has stopped polling already.
    const bool paused = poll().isPaused();
    std::unique_ptr<PortLease> lease;
    if (!paused)
        lease = leasePort();

    auto dialog = std::make_unique<PropertyConfiguration>(copy.get(), session().link(), this);
    dialog->setModal(true);
    // A greyed control's reason is said against what the device reports.
    dialog->setReportedOf([this](const Device *shownCopy) -> std::unique_ptr<Device> {
        const DeviceId id = editSession.idOf(shownCopy);
        auto locked = deviceList.lock();
        const Device *live = id.isNull() ? nullptr : locked.find(id);
        return live ? std::unique_ptr<Device>(cloneDevice(live)) : nullptr;
    });
    if (!compare().isOn()) {
        connect(dialog.get(), &QDialog::accepted, ui->Changes_lbl, &QWidget::show);
        connect(dialog.get(), &QDialog::accepted, ui->Update_btn, &QWidget::show);
        connect(dialog.get(), &QDialog::accepted, ui->Discard_btn, &QWidget::show);
    }
    auto *mapperNext = new QSignalMapper(dialog.get());
    mapperNext->setObjectName(QStringLiteral("mappernext"));
    auto *mapperPrev = new QSignalMapper(dialog.get());
    mapperPrev->setObjectName(QStringLiteral("mapperprev"));
    connect(dialog.get(), &PropertyConfiguration::nextDevRequested, mapperNext, qOverload<>(&QSignalMapper::map));
    connect(mapperNext, &QSignalMapper::mappedObject, dialog.get(), &PropertyConfiguration::reloadDevice);
    connect(dialog.get(), &PropertyConfiguration::previousDevRequested, mapperPrev,
            qOverload<>(&QSignalMapper::map));
    connect(mapperPrev, &QSignalMapper::mappedObject, dialog.get(), &PropertyConfiguration::reloadDevice);
    connect(dialog.get(), &PropertyConfiguration::nextDevRequested, this, &MainFrame::moveToNextEntry);
    connect(dialog.get(), &PropertyConfiguration::previousDevRequested, this, &MainFrame::moveToPreviousEntry);
    connect(dialog.get(), &PropertyConfiguration::logLine, this, &MainFrame::appendLogLine);
    mapperNext->setMapping(dialog.get(), next ? next : copy.get());
    mapperPrev->setMapping(dialog.get(), previous ? previous : copy.get());

    setPropertySteps(mapperNext, mapperPrev);
    if (!propertyDialogs)
        propertyDialogs = std::make_shared<PropertyDialogRunner>();
    const int result = propertyDialogs->run(*dialog);
    if (!paused)
        emit bindRequested();
    clearPropertySteps();

    // The dialog shows one of the copies it was handed.
    EditSession::CopyHandle shown;
    for (const EditSession::CopyHandle &handed : std::as_const(propertyShares)) {
        if (handed.get() == dialog->currentDevice())
            shown = handed;
    }
    if (result == QDialog::Accepted && shown) {
        dropNewEntries(shown);
        // The item of the device the shown copy stands for.
        const DeviceId id = editSession.idOf(shown);
        // Copies belong to this thread.
        const DeviceRow row = DeviceRow::of(*shown, id);
        DeviceTree *deviceTree = DeviceTree::of(tree);
        QTreeWidgetItem *shownItem = deviceTree->find(row);
        if (!shownItem && tree->currentItem() && !tree->currentItem()->parent())
            shownItem = tree->currentItem();
        // The log names the device the dialog edited.
        const QString treeText = shownItem ? shownItem->text(0) : shown->treeKey();

        appendLogLine(treeText + tr(" wurde angepasst."));
        bool names = false;
        {
            const QString values[3] = {shown->getLongname(), shown->getShortname(), shown->getLocation()};
            // The names go when they differ from what the device reports
            // now; the page may still show names it reported earlier (a
            // file brought back after the device was renamed elsewhere).
            auto locked = deviceList.lock();
            if (const Device *live = locked.find(id)) {
                names = live->getLongname() != values[0] || live->getShortname() != values[1]
                     || live->getLocation() != values[2];
            } else {
                const QTableWidget *table = ui->BaseInfo_table;
                for (int r = 0; r < 3; ++r) {
                    const QTableWidgetItem *cell = table->item(r, 1);
                    names = names || (cell && cell->text() != values[r]);
                }
            }
        }
        // Names first: a mark stays only where the copy differs from what
        // the page shows without it. One presentation for both marks: what
        // no packet carries is named once for the edit.
        if (names)
            editSession.mark(shown, PendingEdit::Names);
        presentPendingChanges(shown, PendingEdit::Settings);
        // The page marks what a device file gave as the file's.
        if (dialog->fileLoadedInto(shown.get()))
            editSession.markFromFile(shown);
        if (shownItem)
            deviceTree->tie(shownItem, row);
        nameTreeItems();
        // The page shows the copy the dialog left (a loaded file's values
        // among them), by the page's rule.
        refillShownPage();
    } else {
        dropNewEntries({});
    }
    dialog.reset();
    propertyShares.clear();
    // Dropping the lease lets polling bind and run again.
    lease.reset();
}
