#include "app/mainframe.h"

#include "ui_mainframe.h"
#include "ui_conflictdialog.h"

#include "model/devices/device.h"
#include "model/devices/oemproducttable.h"
#include "monitor/core/devicerow.h"
#include "monitor/devicetree.h"
#include "transfer/conflictdialog.h"
#include "transfer/core/configcompare.h"

#include <QHash>
#include <QStyle>
#include <QTime>
#include <QTreeWidget>

// Compare mode keeps a reference per maker device and marks a device that
// reports otherwise; the read-back check compares what Update sent with
// the device's next fresh answers. Both run once per refresh.

namespace {

QString timeText()
{
    return QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
}

bool isPlaceholder(const Device &device)
{
    return device.getIP().contains(QLatin1String("Added"));
}

} // namespace

bool MainFrame::compareDeviceConfig(Device *copy, Device *device)
{
    if (!copy || !device)
        return true;
    QStringList names;
    {
        auto locked = deviceList.lock();
        names = ConfigCompare::differences(*copy, *device, compareMode);
        if (!names.isEmpty() && compareMode)
            copy->setDisparities(names);
    }
    if (!names.isEmpty() && !compareMode)
        writeDifferenceBlock(names);
    return names.isEmpty();
}

void MainFrame::writeDifferenceBlock(const QStringList &names)
{
    ui->Log_textfield->appendHtml(
        QStringLiteral("<font color=orangered> ")
        + tr("Warnung! Antwort des Gerätes unterscheidet sich von gesendeten Daten. "
             "Unterschiede bei folgenden Eigenschaften:").toHtmlEscaped());
    const QString colour = darkMode ? QStringLiteral("<font color=white>") : QStringLiteral("<font color=black>");
    for (const QString &name : names)
        ui->Log_textfield->appendHtml(colour + name.toHtmlEscaped());
}

bool MainFrame::recordReadBack(const DeviceKey &key, std::shared_ptr<const Device> sent, unsigned parts)
{
    // Read-back and compare mode never meet: in compare mode the reference
    // is what the device is measured against.
    if (!replyCheckEnabled || compareMode || !sent)
        return false;
    quint64 serial = 0;
    {
        auto locked = deviceList.lock();
        serial = locked.cycleSerial();
    }
    readBack.record(key, std::move(sent), parts, serial);
    if (!readBackClock.isValid())
        readBackClock.start();
    awaitingReplyCheck = true;
    return true;
}

void MainFrame::runReadBackStep()
{
    if (!replyCheckEnabled || !awaitingReplyCheck)
        return;
    if (!readBackClock.isValid())
        readBackClock.start();
    readBack.tick(readBackClock.elapsed());
    QList<ReadBack::Outcome> outcomes;
    {
        auto locked = deviceList.lock();
        outcomes = readBack.evaluate(locked);
    }
    for (const ReadBack::Outcome &outcome : std::as_const(outcomes)) {
        const QString ip = outcome.ip.toHtmlEscaped();
        switch (outcome.kind) {
        case ReadBack::Outcome::Agrees:
            ui->Log_textfield->appendHtml(
                (darkMode ? QStringLiteral("<font color=lawngreen>(") : QStringLiteral("<font color=green>("))
                + timeText() + QStringLiteral(") ") + tr("Prüfung der Datenübertragung erfolgreich für ").toHtmlEscaped()
                + ip);
            break;
        case ReadBack::Outcome::Differs:
            writeDifferenceBlock(outcome.differences);
            ui->Log_textfield->appendHtml(
                QStringLiteral("<font color=orangered>(") + timeText() + QStringLiteral(") ")
                + tr("Datenübertragung mit Abweichungen abgeschlossen für ").toHtmlEscaped() + ip);
            break;
        case ReadBack::Outcome::NoReply:
            ui->Log_textfield->appendHtml(
                QStringLiteral("<font color=orangered>(") + timeText() + QStringLiteral(") ")
                + tr("Keine Rückmeldung nach der Datenübertragung für ").toHtmlEscaped() + ip);
            break;
        }
    }
    if (readBack.isEmpty())
        awaitingReplyCheck = false;
}

bool MainFrame::setConflictMark(QTreeWidgetItem *item, bool differs)
{
    if (differs) {
        const QString tip = tr("Die momentane Gerätekonfiguration unterscheidet sich von der hier angegebenen ")
            + QLatin1Char('\n') + tr("(Klicken für Aktionsauswahl)");
        if (!item->icon(1).isNull() && item->toolTip(1) == tip)
            return false;
        item->setIcon(1, ui->Device_tree->style()->standardIcon(QStyle::SP_MessageBoxWarning));
        item->setToolTip(1, tip);
        return true;
    }
    if (!item->icon(1).isNull()) {
        item->setIcon(1, QIcon());
        item->setToolTip(1, QString());
    }
    return false;
}

void MainFrame::runCompareStep(const QList<int> &shown, const QList<DeviceRow> &rows)
{
    if (!compareMode)
        return;
    struct Mark
    {
        DeviceKey key;
        DeviceKey referenceKey;
        bool differs;
    };
    QList<Mark> marks;
    {
        // Entries by key, so a refresh stays linear in the number of devices.
        QHash<DeviceKey, qsizetype> byKey;
        const QList<EditableCopies::Entry> &entries = editableCopies.entries();
        for (qsizetype e = 0; e < entries.size(); ++e)
            byKey.insert(entries.at(e).key, e);
        const auto findEntry = [&](const Device &d) -> const EditableCopies::Entry * {
            for (const DeviceKey &k : DeviceKeys::lookupKeys(d)) {
                const auto it = byKey.constFind(k);
                if (it != byKey.cend())
                    return &editableCopies.entries().at(it.value());
            }
            return nullptr;
        };

        auto locked = deviceList.lock();
        const QList<Device *> &list = locked.devices();
        for (int i : shown) {
            if (i >= list.size())
                continue;
            Device *d = list.at(i);
            if (DeviceKey::of(*d) != rows.at(i).key || isPlaceholder(*d))
                continue;
            const EditableCopies::Entry *entry = findEntry(*d);
            if (!entry) {
                // A maker's device gets its reference once its object carries
                // every compared row; another maker's device is its own.
                if (OemProductTable::isMakerProduct(d->getProduct_type()) && !ConfigCompare::isProductClass(*d))
                    continue;
                entry = editableCopies.findCopy(editableCopies.copyFor(locked, d, true));
                if (!entry)
                    continue;
                byKey.insert(entry->key, editableCopies.size() - 1);
            }
            if (entry->reference || isPlaceholder(*entry->copy)) {
                marks.append({rows.at(i).key, entry->key, false});
                continue;
            }
            const QStringList names = ConfigCompare::differences(*entry->copy, *d, true);
            if (!names.isEmpty())
                entry->copy->setDisparities(names);
            marks.append({rows.at(i).key, entry->key, !names.isEmpty()});
        }
    }
    DeviceTree &items = *DeviceTree::of(ui->Device_tree);
    bool newMarks = false;
    for (const Mark &mark : std::as_const(marks)) {
        QTreeWidgetItem *item = items.find(mark.key);
        if (!item)
            item = items.find(mark.referenceKey);
        if (item)
            newMarks = setConflictMark(item, mark.differs) || newMarks;
    }
    if (newMarks) {
        ui->Device_tree->resizeColumnToContents(0);
        ui->Device_tree->resizeColumnToContents(1);
    }
}

const EditableCopies::Entry *MainFrame::conflictEntry(DeviceList::Locked &locked, const DeviceKey &key)
{
    if (const EditableCopies::Entry *entry = editableCopies.find(key))
        return entry;
    Device *live = EditableCopies::liveDevice(locked, key);
    return live ? editableCopies.findFor(*live) : nullptr;
}

void MainFrame::resolveDisparity(QTreeWidgetItem *item, int col)
{
    if (col != 1)
        return;
    if (refuseDuringTransfer())
        return;
    if (!item || item->icon(1).isNull())
        return;

    const DeviceKey clicked = DeviceTree::keyOf(item);
    QStringList names;
    {
        auto locked = deviceList.lock();
        if (const EditableCopies::Entry *entry = conflictEntry(locked, clicked))
            names = entry->copy->getDisparities();
    }
    QList<DeviceKey> others;
    QTreeWidget *tree = ui->Device_tree;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *other = tree->topLevelItem(i);
        if (other != item && !other->icon(1).isNull())
            others.append(DeviceTree::keyOf(other));
    }

    ConflictDialog dialog(names, !others.isEmpty(), darkMode, this);
    const bool accepted = conflictHooks.runDialog ? conflictHooks.runDialog(dialog)
                                                  : dialog.exec() == QDialog::Accepted;
    if (!accepted)
        return;
    QList<DeviceKey> targets{clicked};
    if (dialog.applyToAll())
        targets += others;

    DeviceTree &items = *DeviceTree::of(tree);
    // The last handled device's item loses its mark (after the transfer,
    // at the key the device answers under then).
    const auto clearMark = [this](const DeviceKey &key) {
        if (key.isNull())
            return;
        if (QTreeWidgetItem *last = DeviceTree::of(ui->Device_tree)->find(key)) {
            last->setIcon(1, QIcon());
            last->setToolTip(1, QString());
        }
    };
    if (dialog.choice() == ConflictDialog::Choice::Send) {
        QList<Device *> copies;
        std::shared_ptr<Device> lastCopy;
        {
            auto locked = deviceList.lock();
            for (const DeviceKey &key : std::as_const(targets)) {
                const EditableCopies::Entry *entry = conflictEntry(locked, key);
                if (!entry)
                    continue;
                Device *copy = entry->copy.get();
                const QStringList differs = copy->getDisparities();
                if (differs.contains(QStringLiteral("IP")) && copy->getNew_IP().isEmpty()) {
                    // The device takes the local address; the packet goes
                    // where it answers now.
                    if (const Device *live = EditableCopies::liveDevice(locked, entry->key)) {
                        copy->setNew_IP(copy->getIP());
                        copy->setIP(live->getIP());
                    }
                }
                // Names and location travel together in the ArtAddress.
                const bool namesDiffer = differs.contains(QStringLiteral("Longname"))
                    || differs.contains(QStringLiteral("Shortname")) || differs.contains(QStringLiteral("Location"));
                copy->setDisparities({});
                editableCopies.mark(copy, namesDiffer, true);
                copies.append(copy);
                lastCopy = entry->copy;
            }
        }
        // Update's transfer sends what the marks ask for, gives a device
        // whose address went out its new address (entry, list and item) and
        // clears the marks of what went out; what it withheld stays marked.
        // Held here, the last copy is found by the entry that keeps it.
        const auto afterSend = [this, lastCopy, clearMark] {
            if (const EditableCopies::Entry *entry = editableCopies.findCopy(lastCopy.get()))
                clearMark(entry->key);
        };
        if (copies.isEmpty())
            afterSend();
        else
            startTransfer(copies, afterSend);
        return;
    }
    DeviceKey lastHandled;
    for (const DeviceKey &key : std::as_const(targets)) {
        DeviceRow row;
        {
            auto locked = deviceList.lock();
            const EditableCopies::Entry *entry = conflictEntry(locked, key);
            Device *live = EditableCopies::liveDevice(locked, key);
            if (!entry || !live)
                continue;
            // The local values are dropped; the device's become the
            // reference. The device keeps its place in the list.
            editableCopies.drop(entry->key);
            editableCopies.copyFor(locked, live, compareMode);
            row = DeviceRow::of(*live);
        }
        QTreeWidgetItem *target = items.find(key);
        if (target && !target->text(0).contains(row.shortname))
            items.tie(target, row);
        lastHandled = row.key;
    }
    clearMark(lastHandled);
}
