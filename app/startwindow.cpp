/*
 * Lets the user pick a network adapter and the address ranges it should have an address in, then
 * applies the difference. Choosing an adapter resets the state kept for each range and refills the
 * table; ticking or unticking a range box edits only the table and the flags. Addresses change on
 * the system only after the continue button: planInput() gathers table and flags, planAddressOps()
 * turns them into passes, and the command object runs these before the dialog announces its
 * result.
 */
#include "startwindow.h"

#include "ui_startwindow.h"

#include <QDebug>
#include <QMessageBox>
#include <QSettings>

#include <exception>

using AddressRanges::Range;

namespace {
// appendRow() writes and planInput() reads by these positions, so they must match the columns of
// the form's table.
constexpr int UidColumn = 0;
constexpr int IpColumn = 1;
constexpr int NetmaskColumn = 2;
constexpr char LastInterfaceKey[] = "lastInterface";
} // namespace

// The null runner makes the other constructor create a ProcessRunner of its own.
StartWindow::StartWindow(QWidget *parent)
    : StartWindow(Environment{systemAdapters(), nullptr, AddressCommands::hostPlatform(), QString()},
                  parent)
{
}

StartWindow::StartWindow(const Environment &environment, QWidget *parent)
    : QDialog(parent),
      ui(new Ui_StartWindow),
      commands(environment.platform, environment.program),
      runner(environment.runner)
{
    // A runner passed in stays the caller's and must outlive the dialog; ownRunner is filled only
    // when none was given.
    if (!runner) {
        ownRunner = std::make_unique<ProcessRunner>();
        runner = ownRunner.get();
    }
    ui->setupUi(this);

    // Position i in the combo box and index i in this list mean the same adapter, which the
    // selection slot relies on.
    interfaces = environment.adapters;
    for (int i = 0; i < interfaces.size(); ++i) {
        const AdapterInfo &a = interfaces.at(i);
        ui->Adapter_cb->insertItem(i, a.displayName + QStringLiteral(" (") + a.name
                                          + QLatin1Char(')'));
    }

    if (interfaces.isEmpty()) {
        // Nothing to choose: no way on to the main window.
        const QString text = tr("Kein Netzwerkadapter gefunden");
        ui->Adapter_cb->setPlaceholderText(text);
        ui->Continue_btn->setEnabled(false);
        ui->Continue_btn->setToolTip(text);
        qWarning("No network adapter found");
        ui->Abort_btn->setFocus();
        return;
    }

    // A saved adapter that is no longer listed counts as none saved.
    const int preselected =
        preselectedAdapter(interfaces, QSettings().value(QLatin1String(LastInterfaceKey)).toString());
    chosenInterface = interfaces.at(preselected);
    // The slot runs once for the preselected adapter in every case, also
    // when the list already stands on it.
    if (ui->Adapter_cb->currentIndex() == preselected)
        on_Adapter_cb_currentIndexChanged(preselected);
    else
        ui->Adapter_cb->setCurrentIndex(preselected);

    // Selecting the preselected adapter has set the flag; clearing it makes continuing without any
    // action count as unchanged.
    changed = false;
    ui->Continue_btn->setFocus();
}

StartWindow::~StartWindow()
{
    delete ui;
}

// Net192 is the fallback in this and the next three accessors, so a new range needs its own branch
// in each of them.
bool &StartWindow::presentFlag(Range range)
{
    return range == Range::Net2 ? present2 : range == Range::Net10 ? present10 : present192;
}

bool &StartWindow::addFlag(Range range)
{
    return range == Range::Net2 ? add2 : range == Range::Net10 ? add10 : add192;
}

bool &StartWindow::removeFlag(Range range)
{
    return range == Range::Net2 ? remove2 : range == Range::Net10 ? remove10 : remove192;
}

QHostAddress &StartWindow::existingAddress(Range range)
{
    return range == Range::Net2 ? existing2 : range == Range::Net10 ? existing10 : existing192;
}

void StartWindow::appendRow(const QString &ip, const QString &netmask)
{
    QTableWidget *table = ui->Address_table;
    // Rows must not move while they are filled.
    const bool sorting = table->isSortingEnabled();
    table->setSortingEnabled(false);
    const int row = table->rowCount();
    table->insertRow(row);
    // The table owns the items. The hardware address comes from chosenInterface, which must
    // therefore be set before rows are added.
    table->setItem(row, UidColumn, new QTableWidgetItem(chosenInterface.hardwareAddress));
    table->setItem(row, IpColumn, new QTableWidgetItem(ip));
    table->setItem(row, NetmaskColumn, new QTableWidgetItem(netmask));
    table->setSortingEnabled(sorting);
}

void StartWindow::on_Adapter_cb_currentIndexChanged(int index)
{
    // Filling the combo box already fires this slot. With three adapters the first insertion
    // selects index 0 while the count is 1, and the comparison with 3 turns that call away.
    if (ui->Adapter_cb->count() != interfaces.size() || index < 0 || index >= interfaces.size())
        return;

    for (Range r : AddressRanges::All) {
        presentFlag(r) = false;
        addFlag(r) = false;
        removeFlag(r) = false;
        existingAddress(r).clear();
    }
    changed = true;
    ui->Address_table->setRowCount(0);
    chosenInterface = interfaces.at(index);

    for (const AdapterAddress &entry : chosenInterface.addresses) {
        appendRow(entry.ip.toString(), entry.netmask.toString());
        for (Range r : AddressRanges::All) {
            if (AddressRanges::contains(r, entry.ip)) {
                // If two addresses lie in the same range, both get a table row but only the later
                // one is remembered here.
                existingAddress(r) = entry.ip;
                presentFlag(r) = true;
            }
        }
    }

    // Must follow the filling of the table, because a box that changes calls rangeBoxChanged(). A
    // tick then finds its row and an untick finds none, so neither sets an add or remove flag.
    // With the table still empty, a tick would append a row and mark it for adding.
    ui->ip192_cb->setChecked(present192);
    ui->ip10_cb->setChecked(present10);
    ui->ip2_cb->setChecked(present2);
}

void StartWindow::on_ip2_cb_stateChanged(int state)
{
    rangeBoxChanged(Range::Net2, state);
}

void StartWindow::on_ip10_cb_stateChanged(int state)
{
    rangeBoxChanged(Range::Net10, state);
}

void StartWindow::on_ip192_cb_stateChanged(int state)
{
    rangeBoxChanged(Range::Net192, state);
}

// Keeps the table and the range's flags in step with its box. The add and remove flags are never
// both set here: each branch that sets one clears the other.
void StartWindow::rangeBoxChanged(Range range, int state)
{
    changed = true;
    QTableWidget *table = ui->Address_table;
    auto rowInRange = [&](int row) {
        const QTableWidgetItem *item = table->item(row, IpColumn);
        return item && AddressRanges::containsText(range, item->text());
    };

    if (state == Qt::Unchecked) {
        bool removed = false;
        // Runs backwards because removing a row moves the later ones up. Going forwards with
        // matches in rows 1 and 2, removing row 1 would move the second match to row 1 while the
        // loop goes on to row 2.
        for (int row = table->rowCount() - 1; row >= 0; --row) {
            if (rowInRange(row)) {
                table->removeRow(row);
                removed = true;
            }
        }
        if (removed) {
            addFlag(range) = false;
            removeFlag(range) = true;
        }
    } else if (state == Qt::Checked) {
        // An address of this range is already listed, so the flags stay as they are.
        for (int row = 0; row < table->rowCount(); ++row)
            if (rowInRange(row))
                return;
        // Unticking and ticking again brings back the adapter's own address; a proposal is made
        // only if it had none in this range.
        const QHostAddress &existing = existingAddress(range);
        const QString address = existing.isNull()
                                    ? AddressRanges::proposal(range, chosenInterface.hardwareAddress)
                                    : existing.toString();
        appendRow(address, AddressRanges::netmask(range));
        addFlag(range) = true;
        removeFlag(range) = false;
    }
}

// Not const because the flag accessors return writable references. The result is a copy, so later
// flag changes do not reach a plan made from it.
AddressPlanInput StartWindow::planInput()
{
    AddressPlanInput in;
    in.changed = changed;
    const QTableWidget *table = ui->Address_table;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem *ip = table->item(row, IpColumn);
        const QTableWidgetItem *mask = table->item(row, NetmaskColumn);
        in.rows.append({ip ? ip->text() : QString(), mask ? mask->text() : QString()});
    }
    for (Range r : AddressRanges::All) {
        const int k = AddressRanges::index(r);
        in.add[k] = addFlag(r);
        in.remove[k] = removeFlag(r);
        in.existing[k] = existingAddress(r);
    }
    return in;
}

void StartWindow::on_Continue_btn_clicked()
{
    // Without adapters chosenInterface was never assigned, so there is nothing to apply.
    if (interfaces.isEmpty())
        return;
    applyAddresses(chosenInterface);
}

void StartWindow::applyAddresses(const AdapterInfo &adapter)
{
    try {
        const QList<QList<AddressOp>> passes = planAddressOps(planInput());
        if (!passes.isEmpty()) {
            // The passes are already built, so clearing the flags does not affect this run; it
            // keeps the removals from still being pending at a further click.
            for (Range r : AddressRanges::All)
                removeFlag(r) = false;
        }
        // Failures are reported but do not stop the flow: the adapter is still saved and the
        // dialog still finishes.
        const QStringList failures = commands.run(passes, adapter.name, adapter.displayName, *runner);
        if (!failures.isEmpty()) {
            QMessageBox::warning(
                this, windowTitle(),
                tr("Die Adressen des Netzwerkadapters konnten nicht geändert werden "
                   "(fehlende Berechtigung?).")
                    + QStringLiteral("\n\n") + failures.join(QLatin1Char('\n')));
        }

        // Saves the name, not the display name, because preselectedAdapter() gets this value at
        // the next start.
        QSettings().setValue(QLatin1String(LastInterfaceKey), adapter.name);
        emit adapterChosen(adapter.displayName);
        // The signal is emitted directly instead of through accept(), after adapterChosen, so that
        // the receiver knows the adapter before the refresh starts.
        emit accepted();
    } catch (const std::exception &e) {
        // An exception while planning or running the commands skips the signals above, so the
        // dialog stays open.
        qDebug("%s", e.what());
    }
}
