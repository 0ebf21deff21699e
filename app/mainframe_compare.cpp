/*
 * Turns the decisions of the session's CompareController into what the user sees: warning icons in
 * column 1 of the device tree, coloured log lines and a modal conflict dialog. The controller gets
 * its way of asking through installConflictDialogs and returns marks, outcomes or a resolution,
 * which the window then applies. A mark set by runCompareStep is also the state resolveDisparity
 * reads back: an item counts as marked when its column 1 icon is not null. From there a click
 * leads either to a transfer or to taking over the device's values.
 */
#include "app/mainframe.h"

#include "ui_mainframe.h"

#include "monitor/core/devicerow.h"
#include "monitor/devicetree.h"
#include "transfer/conflictdialog.h"
#include "transfer/core/settinglabels.h"

#include <QStyle>
#include <QTime>
#include <QTreeWidget>

// Compare mode keeps a reference per maker device and marks a device that
// reports otherwise; the read-back check compares what Update sent with
// the device's next fresh answers. Both run once per refresh; the session's
// CompareController decides, the window marks the tree and writes the log.

namespace {

QString timeText()
{
    return QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
}

} // namespace

// Adapter that lets the controller ask the user without knowing about widgets. It keeps a
// reference to the window, for the dark mode setting and as dialog parent, so it must not outlive
// it.
class MainFrame::ConflictDialogs : public ConflictAsk
{
public:
    explicit ConflictDialogs(MainFrame &window) : window(window) {}
    // The plain question is the replaced-unit question with an empty unitChange, so both share one
    // dialog path.
    Answer ask(const QStringList &differences, bool offerAll) override { return askReplaced({}, differences, offerAll); }
    Answer askReplaced(const QString &unitChange, const QStringList &differences, bool offerAll) override
    {
        ConflictDialog dialog(SettingLabels::ofRows(differences), offerAll, window.programSettings.darkMode, &window,
                              unitChange);
        // All three fields are filled even when the dialog was cancelled, and any choice other
        // than Receive becomes Send. A reader must therefore check accepted before acting on
        // choice.
        Answer answer;
        answer.accepted = dialog.exec() == QDialog::Accepted;
        answer.applyToAll = dialog.applyToAll();
        answer.choice = dialog.choice() == ConflictDialog::Choice::Receive ? Choice::Receive : Choice::Send;
        return answer;
    }

private:
    MainFrame &window;
};

void MainFrame::installConflictDialogs()
{
    // The window owns the object and hands the controller only a raw pointer, so conflictDialogs
    // has to stay alive as long as the controller may ask.
    conflictDialogs = std::make_unique<ConflictDialogs>(*this);
    compare().setConflictAsk(conflictDialogs.get());
}

bool MainFrame::settingsDiffer(const EditSession::CopyHandle &copy)
{
    return compare().settingsDiffer(copy);
}

bool MainFrame::portsDiffer(const EditSession::CopyHandle &copy)
{
    return compare().portsDiffer(copy);
}

bool MainFrame::gatewayPortsDiffer(const EditSession::CopyHandle &copy)
{
    return compare().gatewayPortsDiffer(copy);
}

bool MainFrame::busSettingsDiffer(const EditSession::CopyHandle &copy)
{
    return compare().busSettingsDiffer(copy);
}

bool MainFrame::dimmerSettingsDiffer(const EditSession::CopyHandle &copy)
{
    return compare().dimmerSettingsDiffer(copy);
}

// Writes one headline and then one log line per name, so two differences give three lines. Row
// names are translated to labels and escaped, because the log takes HTML.
void MainFrame::writeDifferenceBlock(const QStringList &names)
{
    writeLogHtml(
        QStringLiteral("<font color=orangered> ")
        + tr("Warnung! Antwort des Gerätes unterscheidet sich von gesendeten Daten. "
             "Unterschiede bei folgenden Eigenschaften:").toHtmlEscaped());
    const QString colour =
        programSettings.darkMode ? QStringLiteral("<font color=white>") : QStringLiteral("<font color=black>");
    // Named as the controls that show them, like the Update's own lines.
    for (const QString &name : names)
        writeLogHtml(colour + SettingLabels::ofRow(name).toHtmlEscaped());
}

bool MainFrame::recordReadBack(DeviceId id, std::shared_ptr<const Device> sent, unsigned parts)
{
    return compare().recordReadBack(id, std::move(sent), parts);
}

void MainFrame::runReadBackStep()
{
    const QList<ReadBack::Outcome> outcomes = compare().runReadBackStep();
    for (const ReadBack::Outcome &outcome : outcomes) {
        // Escaped for the two branches that join it into HTML themselves. The NoReply branch
        // passes the raw outcome.ip instead, since writeNoReplyLine does its own escaping and
        // would otherwise escape twice.
        const QString ip = outcome.ip.toHtmlEscaped();
        switch (outcome.kind) {
        case ReadBack::Outcome::Agrees:
            writeLogHtml(
                (programSettings.darkMode ? QStringLiteral("<font color=lawngreen>(")
                                          : QStringLiteral("<font color=green>("))
                + timeText() + QStringLiteral(") ") + tr("Prüfung der Datenübertragung erfolgreich für ").toHtmlEscaped()
                + ip);
            break;
        case ReadBack::Outcome::Differs:
            writeDifferenceBlock(outcome.differences);
            writeLogHtml(
                QStringLiteral("<font color=orangered>(") + timeText() + QStringLiteral(") ")
                + tr("Datenübertragung mit Abweichungen abgeschlossen für ").toHtmlEscaped() + ip);
            break;
        case ReadBack::Outcome::NoReply:
            // The page says it too: it shows the device's values again.
            pageSource.giveUp(outcome.id);
            {
                QString name;
                {
                    // The device pointer is used only while the list is locked. The name is copied
                    // out in this inner block so that the log is written after the lock has gone;
                    // a device no longer listed leaves it empty.
                    auto locked = deviceList.lock();
                    if (const Device *live = locked.find(outcome.id))
                        name = live->getShortname();
                }
                writeNoReplyLine(name, outcome.ip);
            }
            break;
        }
    }
}

// Expects unescaped text. A name "Hall" is shown as "Hall (ip)", an empty name as the ip alone.
void MainFrame::writeNoReplyLine(const QString &name, const QString &ip)
{
    writeLogHtml(QStringLiteral("<font color=orangered>(") + timeText() + QStringLiteral(") ")
                 + tr("Keine Rückmeldung nach der Datenübertragung für ").toHtmlEscaped()
                 + (name.isEmpty() ? ip : name + QStringLiteral(" (") + ip + QLatin1Char(')')).toHtmlEscaped());
}

// Returns true only if a mark was newly set or its tip changed. Two calls in a row with differs
// true give true, then false; clearing always gives false, so the caller does not resize columns
// for it.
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

void MainFrame::clearConflictMark(DeviceId id)
{
    if (QTreeWidgetItem *item = DeviceTree::of(ui->Device_tree)->find(id)) {
        item->setIcon(1, QIcon());
        item->setToolTip(1, QString());
    }
}

void MainFrame::runCompareStep(const QList<int> &shown, const QList<DeviceRow> &rows)
{
    const QList<CompareController::Mark> marks = compare().runCompareStep(shown, rows);
    bool newMarks = false;
    for (const CompareController::Mark &mark : marks) {
        if (QTreeWidgetItem *item = DeviceTree::of(ui->Device_tree)->find(mark.id))
            newMarks = setConflictMark(item, mark.differs) || newMarks;
    }
    if (newMarks) {
        ui->Device_tree->resizeColumnToContents(0);
        ui->Device_tree->resizeColumnToContents(1);
    }
}

void MainFrame::resolveDisparity(QTreeWidgetItem *item, int col)
{
    // Only column 1 carries the mark, so clicks elsewhere do nothing.
    if (col != 1)
        return;
    if (refuseDuringTransfer())
        return;
    if (!item || item->icon(1).isNull())
        return;

    // The other marked items, in tree order.
    QList<DeviceId> others;
    QTreeWidget *tree = ui->Device_tree;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *other = tree->topLevelItem(i);
        // The clicked item is left out because it is passed separately as the first argument of
        // resolveConflict.
        if (other != item && !other->icon(1).isNull())
            others.append(idOfItem(other));
    }
    const CompareController::Resolution resolution = compare().resolveConflict(idOfItem(item), others);

    switch (resolution.kind) {
    case CompareController::Resolution::Kind::None:
        return;
    case CompareController::Resolution::Kind::Send: {
        // Update's transfer sends what the marks ask for, gives a device
        // whose address went out its new address (entry, list and item) and
        // clears the marks of what went out; what it withheld stays marked.
        // Held here, the last copy is found by the entry that keeps it.
        const EditSession::CopyHandle lastCopy = resolution.lastCopy;
        // The id is looked up when the lambda runs, not when it is created, so it is the one valid
        // after the transfer. With no copies to send it runs at once.
        const auto afterSend = [this, lastCopy] { clearConflictMark(editSession.idOf(lastCopy)); };
        if (resolution.copies.isEmpty())
            afterSend();
        else
            startTransfer(resolution.copies, afterSend);
        return;
    }
    case CompareController::Resolution::Kind::Receive: {
        DeviceTree &items = *DeviceTree::of(tree);
        DeviceId lastHandled;
        for (const DeviceRow &row : resolution.taken) {
            QTreeWidgetItem *target = items.find(row);
            // A containment test, since the item text may hold more than the name: "Hall 2" with
            // shortname "Hall" is left alone, while a new name "Lobby" ties the item to the row
            // again. An empty shortname counts as contained.
            if (target && !target->text(0).contains(row.shortname))
                items.tie(target, row);
            lastHandled = row.id;
            appendLogLine(tr("%1: Konfiguration empfangen, die Werte des Geräts gelten jetzt als Vorgabe.")
                              .arg(row.treeKey));
        }
        // The last handled device's item loses its mark.
        clearConflictMark(lastHandled);
        // The page of a device taken shows its own values now.
        const DeviceId shown = currentDeviceId();
        for (const DeviceRow &row : resolution.taken) {
            // One refill is enough, however many devices were taken.
            if (row.id == shown) {
                refillShownPage();
                break;
            }
        }
        return;
    }
    }
}
