#include "app/mainframe.h"

#include "model/wire/artaddress.h"
#include "monitor/core/devicepage.h"
#include "monitor/core/devicerow.h"
#include "monitor/devicetree.h"
#include "transfer/core/comparecontroller.h"
#include "transfer/core/readback.h"
#include "ui_mainframe.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <utility>

// Configuration transfer: the session's TransferController sends every
// pending entry what its marks ask for and keeps what could not be sent
// pending; the window starts it, shows that it runs, follows an address
// move in the tree and refills the page at its end.

namespace {

// Set on a tree item while its text is a name only the page's rule gave
// it (pending or sent): the item gets its device's own key back when the
// rule no longer names it so.
constexpr int PageNamedRole = Qt::UserRole + 60;

// A widget that takes typed text: Return there confirms what was typed.
bool takesText(const QWidget *widget)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
        return !edit->isReadOnly();
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(widget))
        return !spin->isReadOnly();
    if (const auto *combo = qobject_cast<const QComboBox *>(widget))
        return combo->isEditable();
    if (const auto *text = qobject_cast<const QTextEdit *>(widget))
        return !text->isReadOnly();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(widget))
        return !plain->isReadOnly();
    return false;
}

// The text a line edit or spin box holds was typed and its edit not
// finished yet (Return, or leaving the field).
bool typedUnfinished(const QWidget *widget)
{
    const auto *edit = qobject_cast<const QLineEdit *>(widget);
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(widget))
        edit = spin->findChild<const QLineEdit *>();
    return edit && edit->isModified();
}

} // namespace

bool MainFrame::event(QEvent *event)
{
    // Return in a field ends that edit only: the key goes to the field, not
    // to the Update button's shortcut, which takes it everywhere else.
    if (event->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const QWidget *focus = QApplication::focusWidget();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && focus && isAncestorOf(focus) && takesText(focus)) {
            event->accept();
            return true;
        }
    }
    return QMainWindow::event(event);
}

void MainFrame::watchFieldEdits()
{
    // A field's edit ends with its editingFinished (Return, or the focus
    // leaving it after a change): from then on it holds no typing of the
    // user's, whatever the focus does.
    for (QLineEdit *edit : ui->DynamicScreen->findChildren<QLineEdit *>())
        connect(edit, &QLineEdit::editingFinished, edit, [edit] { edit->setModified(false); });
    for (QAbstractSpinBox *spin : ui->DynamicScreen->findChildren<QAbstractSpinBox *>()) {
        connect(spin, &QAbstractSpinBox::editingFinished, spin, [spin] {
            if (auto *edit = spin->findChild<QLineEdit *>())
                edit->setModified(false);
        });
    }
}

void MainFrame::setUpTransfer()
{
    TransferController &controller = appSession->makeTransfer(compare());
    // One line per thing said: what no packet carries was named when the
    // copy was edited; the transfer does not name it again.
    connect(&controller, &TransferController::logLine, this, [this](const QString &line) {
        if (!saidUncarried.remove(line))
            appendLogLine(line);
    });
    connect(&controller, &TransferController::running, this, &MainFrame::showTransferRunning);
    connect(&controller, &TransferController::addressMoved, this, &MainFrame::followAddressMove);
    connect(&controller, &TransferController::finished, this, &MainFrame::transferFinished);
}

void MainFrame::on_Update_btn_clicked()
{
    if (refuseDuringTransfer())
        return;
    startTransfer(editSession.handles(), [this] {
        if (editSession.isEmpty())
            resetPendingChanges();
        else
            refreshPendingLabel();
    });
}

void MainFrame::sendDeviceConfig(QList<EditSession::CopyHandle> copies)
{
    startTransfer(copies, {});
}

void MainFrame::startTransfer(const QList<EditSession::CopyHandle> &copies, std::function<void()> then)
{
    if (refuseDuringTransfer())
        return;
    // Set first: a transfer without a wait ends within start().
    afterTransfer = std::move(then);
    transfer().start(copies);
}

void MainFrame::transferFinished(const QList<DeviceId> &dropped)
{
    // What a later transfer of the copies left (compare mode keeps them)
    // says is said again then.
    saidUncarried.clear();
    const bool closing = closeAfterTransfer;
    if (closeAfterTransfer) {
        closeAfterTransfer = false;
        QTimer::singleShot(0, this, &QWidget::close);
    } else {
        refillPageAfterTransfer(dropped);
    }
    if (std::function<void()> then = std::exchange(afterTransfer, nullptr))
        then();
    // Said where the user clicked, not only in the log: a device that did
    // not answer before its packets got nothing.
    const QStringList silent = transfer().notAnswered();
    if (!silent.isEmpty() && !closing && isVisible()) {
        QMessageBox box(QMessageBox::Warning, tr("Nicht gesendet"),
                        tr("Keine Antwort auf die Abfrage vor dem Senden: an diese Geräte wurde nichts gesendet, "
                           "ihre Änderungen bleiben vorgemerkt.")
                            + QLatin1Char('\n') + silent.join(QLatin1Char('\n')),
                        QMessageBox::Ok, this);
        // Device names come from the network: never markup.
        box.setTextFormat(Qt::PlainText);
        runMessageBox(box);
    }
}

DeviceId MainFrame::currentDeviceId() const
{
    const QTreeWidgetItem *item = ui->Device_tree->currentItem();
    if (item && item->parent())
        item = item->parent();
    return idOfItem(item);
}

bool MainFrame::editingBaseInfo() const
{
    const QTableWidget *table = ui->BaseInfo_table;
    for (int row = 0; row < 3; ++row) {
        if (table->indexWidget(table->model()->index(row, 1)))
            return true;
    }
    // A value being typed on a page counts as well; a field that only has
    // the focus (its edit ended with Return) does not.
    const QWidget *focus = QApplication::focusWidget();
    return focus && ui->DynamicScreen->isAncestorOf(focus) && typedUnfinished(focus);
}

void MainFrame::refillPageAfterTransfer(const QList<DeviceId> &dropped)
{
    // What went is what the page shows of those devices until they answer
    // freshly: a reply from before a device took the packets never puts
    // the old values back on screen.
    const DeviceId id = currentDeviceId();
    bool sentToShown = false;
    {
        auto locked = deviceList.lock();
        const quint64 mark = locked.cycleSerial();
        for (const Transfer::SentRecord &record : transfer().sentRecords()) {
            pageSource.noteSent(record.id, record.snapshot, record.parts(), mark, record.changes);
            sentToShown = sentToShown || record.id == id;
        }
    }
    // The tree names the devices as their pages do from now on.
    nameTreeItems();
    if (id.isNull() || !(sentToShown || dropped.contains(id)) || editingBaseInfo())
        return;
    refillCurrentPage();
}

void MainFrame::nameTreeItems()
{
    QList<DeviceRow> rows;
    QStringList listed;
    {
        auto locked = deviceList.lock();
        rows = DeviceRow::of(locked, locked.devices());
        for (const DeviceRow &row : std::as_const(rows))
            listed.append(row.treeKey);
        pageSource.nameRows(locked, rows);
    }
    // Only the text: another unit at an address is the refresh's to tie.
    // Items the rule does not name keep what they show (the refresh ties
    // them to their devices).
    DeviceTree *tree = DeviceTree::of(ui->Device_tree);
    for (int i = 0; i < rows.size(); ++i) {
        QTreeWidgetItem *item = tree->find(rows.at(i));
        if (!item)
            continue;
        const bool named = rows.at(i).treeKey != listed.at(i);
        if (named || item->data(0, PageNamedRole).toBool()) {
            if (item->text(0) != rows.at(i).treeKey)
                item->setText(0, rows.at(i).treeKey);
            item->setData(0, PageNamedRole, named ? QVariant(true) : QVariant());
        }
    }
}

void MainFrame::refillCurrentPage()
{
    // The port pages keep the group or row they show (Discard and the
    // end of a transfer).
    pageRefill = true;
    on_Device_tree_currentItemChanged(ui->Device_tree->currentItem(), nullptr);
    pageRefill = false;
}

void MainFrame::refillShownPage()
{
    if (ui->Device_tree->currentItem())
        refillCurrentPage();
}

void MainFrame::runPageRefill()
{
    // Once per refresh, and where an event changes what the page may show
    // while no refresh follows: refilled when the rule now gives another
    // value or origin for anything on it (what was sent answered freshly,
    // another unit or firmware answering, a copy made, changed or
    // dropped). Not during a transfer (the page is disabled and its copies
    // change), while a value is typed or under a modal dialog, whose
    // opener may rely on the page; a later refresh refills it.
    if (transfer().isRunning())
        return;
    bool stale = false;
    QList<std::pair<QString, QString>> silent; // name, address
    {
        auto locked = deviceList.lock();
        QList<DeviceId> givenUp;
        pageSource.settle(locked, &givenUp);
        // A device silent after an Update is said in the log as well as on
        // the page, once: where the read-back waits for it too, its own
        // line says it.
        const QList<ReadBack::Entry> &checked = compare().readBack().entries();
        for (const DeviceId id : std::as_const(givenUp)) {
            const Device *live = locked.find(id);
            const bool readBackSays =
                std::any_of(checked.cbegin(), checked.cend(), [id](const ReadBack::Entry &e) { return e.id == id; });
            if (live && !readBackSays)
                silent.append({live->getShortname(), live->getIP()});
        }
        stale = pageSource.isStale(locked);
    }
    for (const auto &[name, ip] : std::as_const(silent))
        writeNoReplyLine(name, ip);
    if (editingBaseInfo() || QThread::currentThread()->loopLevel() > 1)
        return;
    {
        // No edit is under way here: a held copy's unmarked parts follow
        // the page, so the next edit in it starts from what is shown.
        auto locked = deviceList.lock();
        editSession.followShown(locked);
    }
    // The pending bar names its devices as they report themselves now.
    if (!compare().isOn() && !ui->Changes_lbl->isHidden())
        refreshPendingLabel();
    if (!stale)
        return;
    refillShownPage();
    // The tree says what the page now says (a sent name answered since the
    // refresh named its rows).
    nameTreeItems();
}

void MainFrame::runDepartedRefill()
{
    // The shown device left the list while its item stayed current (no
    // removal through the tree cleared it first): the page shows none.
    // Not under a modal dialog, whose opener may rely on the page.
    const QTreeWidgetItem *item = ui->Device_tree->currentItem();
    if (item && item->parent())
        item = item->parent();
    // The id the item was made for, listed or not.
    const DeviceId shown = DeviceTree::idOf(item);
    if (shown.isNull() || editingBaseInfo() || QThread::currentThread()->loopLevel() > 1)
        return;
    const bool showsDevice =
        ui->DynamicScreen->currentIndex() != DevicePage::StandardPage || ui->BaseInfo_table->item(0, 1);
    if (!showsDevice)
        return;
    {
        auto locked = deviceList.lock();
        if (locked.find(shown))
            return;
    }
    refillCurrentPage();
}

void MainFrame::followAddressMove(const QString &fromAddress, const DeviceRow &row, const QString &shortname)
{
    treeSync.moveAnnouncement(DeviceKey{fromAddress, row.mac}, DeviceKey{row.ip, row.mac});
    DeviceTree *tree = DeviceTree::of(ui->Device_tree);
    if (QTreeWidgetItem *item = tree->find(row)) {
        tree->tie(item, row);
        if (!shortname.isEmpty())
            item->setText(0, Device::treeKeyOf(shortname, row.ip));
    }
}

bool MainFrame::refuseDuringTransfer()
{
    if (!transfer().isRunning())
        return false;
    appendLogLine(TransferController::refusedLine());
    return true;
}

void MainFrame::showTransferRunning(bool running)
{
    ui->DynamicScreen->setEnabled(!running);
    ui->Update_btn->setEnabled(!running);
    ui->Discard_btn->setEnabled(!running);
}
