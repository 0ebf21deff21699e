/*
 * Connects the main window to the RDMnet device list: it fills the table, builds a menu for a
 * clicked row and sends the chosen command. A refreshFinished signal rebuilds the whole table. A
 * click makes buildRdmMenu copy the row's UID and name into the rdmMenu members, which the slots
 * behind the menu entries read; they are cleared once the menu closes. Commands therefore address
 * a device by UID and not by row number, which may change with a refresh or a sort.
 */
#include "app/mainframe.h"
#include "ui_mainframe.h"

#include <QCursor>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>

// Runs once per program run; later calls (phantom mode switched off) leave
// the controller, its handler and their connections as they are.
void MainFrame::startRdmnet()
{
    // Without this guard a second connect would add to the first, and RefreshRDMList would run
    // twice per signal.
    if (rdmNetList.isStarted())
        return;
    rdmNetList.setAdapter(adapterName);
    rdmNetList.start();
    connect(&rdmNetList, &RDMNetList::refreshFinished, this, &MainFrame::RefreshRDMList);
}

void MainFrame::RefreshRDMList()
{
    QTableWidget *table = ui->RDMNet_table;
    table->clearContents();
    table->setRowCount(0);
    // Labels come from the network: items show them as plain text.
    const auto text = [](const QString &s) { return new QTableWidgetItem(s); };
    // An int stored under DisplayRole sorts by value, so 9 comes before 10; as text, 10 would come
    // first.
    const auto number = [](int v) {
        auto *item = new QTableWidgetItem;
        item->setData(Qt::DisplayRole, v);
        return item;
    };
    const QList<RDMNetDevice *> devices = rdmNetList.getDevices();
    for (int i = 0; i < devices.size(); ++i) {
        const RDMNetDevice *d = devices.at(i);
        const RdmTableRow row = rdmTableRow(devices, i);
        // The table has i rows at this point, so the new one goes to the end, whatever order
        // sorting gave the earlier rows.
        table->insertRow(i);
        // Sorting off while the row is filled, so that it stays one row; on
        // again, the table keeps the user's sort order.
        table->setSortingEnabled(false);
        table->setItem(i, 0, text(d->getUID()));
        table->setItem(i, 1, text(d->getManufacturer()));
        table->setItem(i, 2, text(d->getModel()));
        table->setItem(i, 3, number(row.universe));
        table->setItem(i, 4, number(d->getPort()));
        // A text from rdmTableRow takes the place of the number in this column.
        table->setItem(i, 5, row.startAddressText.isEmpty() ? number(d->getStartAddress()) : text(row.startAddressText));
        table->setItem(i, 6, text(d->getName()));
        table->setItem(i, 7, text(d->getSoftwareVersion()));
        table->setSortingEnabled(true);
    }
    table->resizeColumnsToContents();
}

QMenu *MainFrame::buildRdmMenu(int row)
{
    const QTableWidget *table = ui->RDMNet_table;
    // item() gives null for a cell without an item, so the UID may end up empty; the handlers then
    // send nothing.
    const QTableWidgetItem *uidItem = table->item(row, 0);
    const QTableWidgetItem *nameItem = table->item(row, 6);
    rdmMenuUid = uidItem ? uidItem->text() : QString();
    rdmMenuName = nameItem ? nameItem->text() : QString();
    rdmMenuHasName = nameItem != nullptr;
    const QString uid = rdmMenuUid;

    auto *menu = new QMenu(this);
    QAction *identify = menu->addAction(tr("Identifizieren"));
    identify->setObjectName(QStringLiteral("identify"));
    connect(identify, &QAction::triggered, this, [this, uid] {
        if (!uid.isEmpty())
            rdmNetList.identifyUID(uid);
    });

    QMenu *mode = menu->addMenu(QStringLiteral("Identify-Mode"));
    mode->setObjectName(QStringLiteral("identifyMode"));
    QAction *quiet = mode->addAction(QStringLiteral("Quiet"));
    quiet->setObjectName(QStringLiteral("quiet"));
    connect(quiet, &QAction::triggered, this, &MainFrame::setIdentModeRDM);
    QAction *loud = mode->addAction(QStringLiteral("Loud"));
    loud->setObjectName(QStringLiteral("loud"));
    connect(loud, &QAction::triggered, this, &MainFrame::setIdentModeRDM);

    QStringList personalities;
    // The devices are searched by UID because the row of a sorted table says nothing about the
    // position in the list. If the device has gone, or offers fewer than two personalities, the
    // submenu is left out.
    for (const RDMNetDevice *d : rdmNetList.getDevices()) {
        if (d->getUID() == uid) {
            personalities = d->getPersonalities();
            break;
        }
    }
    if (personalities.size() >= 2) {
        QMenu *sub = menu->addMenu(QStringLiteral("DMX-Personality"));
        sub->setObjectName(QStringLiteral("personality"));
        for (int k = 1; k <= personalities.size(); ++k) {
            // A description is plain text, not a mnemonic.
            QString label = personalities.at(k - 1);
            label.replace(QLatin1Char('&'), QStringLiteral("&&"));
            QAction *entry = sub->addAction(label);
            entry->setObjectName(QStringLiteral("personality%1").arg(k));
            // k is captured by value and counts from 1, so the first entry, personalities.at(0),
            // sends 1.
            connect(entry, &QAction::triggered, this, [this, k] { SetPersonalityRDM(k); });
        }
    }

    QAction *start = menu->addAction(tr("Startadresse setzen"));
    start->setObjectName(QStringLiteral("startAddress"));
    connect(start, &QAction::triggered, this, &MainFrame::SetStartAddressRDM);
    QAction *name = menu->addAction(tr("Name ändern"));
    name->setObjectName(QStringLiteral("name"));
    connect(name, &QAction::triggered, this, &MainFrame::SetNameRDM);
    return menu;
}

void MainFrame::on_RDMNet_table_cellClicked(int row, int column)
{
    Q_UNUSED(column);
    QMenu *menu = buildRdmMenu(row);
    // exec blocks until the menu is closed, so the menu can be deleted right after it.
    menu->exec(QCursor::pos());
    delete menu;
    // The chosen entry has run; nothing later may use this row's UID.
    rdmMenuUid.clear();
    rdmMenuName.clear();
    rdmMenuHasName = false;
}

bool MainFrame::askRdmStartAddress(int *address)
{
    // A function set in rdmInput answers in place of the dialog, and its result is passed on. On
    // false the caller sends nothing; a cancelled dialog leaves the address untouched.
    if (rdmInput.startAddress)
        return rdmInput.startAddress(address);
    QInputDialog dialog(this);
    dialog.setInputMode(QInputDialog::IntInput);
    dialog.setIntRange(1, 512);
    dialog.setIntValue(1);
    dialog.setWindowTitle(tr("Startadresse"));
    dialog.setCancelButtonText(tr("Abbrechen"));
    dialog.setLabelText(tr("Geben Sie die gewünschte DMX-Startadresse an"));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    *address = dialog.intValue();
    return true;
}

bool MainFrame::askRdmName(QString *name, bool preset)
{
    if (rdmInput.name)
        return rdmInput.name(name);
    QInputDialog dialog(this);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(tr("Name"));
    dialog.setCancelButtonText(tr("Abbrechen"));
    dialog.setLabelText(tr("Geben Sie die den Namen des Gerätes an"));
    if (preset)
        dialog.setTextValue(*name);
    if (QLineEdit *edit = dialog.findChild<QLineEdit *>())
        edit->setMaxLength(32);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    *name = dialog.textValue();
    return true;
}

// The commands go to the UID the menu took from its row; the table may be
// rebuilt while a dialog is open.
void MainFrame::SetStartAddressRDM()
{
    // Copied before the dialog opens, so the command keeps its target even if rdmMenuUid changes
    // while the dialog runs.
    const QString uid = rdmMenuUid;
    if (uid.isEmpty())
        return;
    int address = 1;
    if (askRdmStartAddress(&address))
        rdmNetList.SetStartAddress(uid, address);
}

void MainFrame::SetNameRDM()
{
    const QString uid = rdmMenuUid;
    if (uid.isEmpty())
        return;
    QString name = rdmMenuHasName ? rdmMenuName : QString();
    if (askRdmName(&name, rdmMenuHasName))
        rdmNetList.SetName(uid, name);
}

void MainFrame::SetPersonalityRDM(int pers)
{
    if (!rdmMenuUid.isEmpty())
        rdmNetList.SetPersonality(rdmMenuUid, pers);
}

void MainFrame::setIdentModeRDM()
{
    // sender() is null when this is called directly and not through a signal. The two menu entries
    // share this slot and are told apart by the object names buildRdmMenu gave them; another name
    // sends nothing.
    if (rdmMenuUid.isEmpty() || !sender())
        return;
    const QString name = sender()->objectName();
    if (name == QLatin1String("quiet"))
        rdmNetList.SetIdentMode(rdmMenuUid, 0);
    else if (name == QLatin1String("loud"))
        rdmNetList.SetIdentMode(rdmMenuUid, 255);
}
