/*
 * Shows the session's RDM device list in a table and offers commands for a clicked row. The list
 * is rebuilt whenever the controller reports a change. A click makes the row the controller's
 * target, runs a modal menu whose entries call the controller, and clears the target afterwards.
 * When the controller needs an address or a name, it reaches the window's input dialogs through
 * the RdmInput object, which has to be installed first.
 */
#include "app/mainframe.h"
#include "ui_mainframe.h"

#include <QCursor>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>

// The RDM table's widgets; the list, its start and the commands belong to
// the session's RdmController.

class MainFrame::RdmDialogs : public RdmInput
{
public:
    explicit RdmDialogs(MainFrame &window) : window(window) {}
    bool startAddress(int *address) override { return window.askRdmStartAddress(address); }
    bool name(QString *name, bool preset) override { return window.askRdmName(name, preset); }

private:
    // A reference, so the window must outlive this object; the window owns it through rdmDialogs.
    MainFrame &window;
};

// The controller receives a plain pointer while ownership stays with the window, so rdmDialogs has
// to live as long as the controller may ask for input.
void MainFrame::installRdmDialogs()
{
    rdmDialogs = std::make_unique<RdmDialogs>(*this);
    session().rdm().setInput(rdmDialogs.get());
}

void MainFrame::startRdmnet()
{
    RdmController &rdm = session().rdm();
    // Also keeps the connection below single: a second connect would run the refresh twice for
    // each change.
    if (rdm.isStarted())
        return;
    rdm.start(programSettings.adapterName);
    connect(&rdm, &RdmController::listChanged, this, &MainFrame::RefreshRDMList);
}

void MainFrame::RefreshRDMList()
{
    QTableWidget *table = ui->RDMNet_table;
    table->clearContents();
    table->setRowCount(0);
    // Labels come from the network: items show them as plain text.
    const auto text = [](const QString &s) { return new QTableWidgetItem(s); };
    // Stores an int instead of text so that the column sorts by value: 9 comes before 10, while as
    // text "10" would come before "9".
    const auto number = [](int v) {
        auto *item = new QTableWidgetItem;
        item->setData(Qt::DisplayRole, v);
        return item;
    };
    const QList<RdmController::Row> rows = session().rdm().rows();
    for (int i = 0; i < rows.size(); ++i) {
        const RdmController::Row &row = rows.at(i);
        // The table has exactly i rows here, so the new one is the last. Rows already filled may
        // have been sorted, but none of them is at index i.
        table->insertRow(i);
        // Sorting off while the row is filled, so that it stays one row; on
        // again, the table keeps the user's sort order.
        table->setSortingEnabled(false);
        table->setItem(i, 0, text(row.uid));
        table->setItem(i, 1, text(row.manufacturer));
        table->setItem(i, 2, text(row.model));
        table->setItem(i, 3, number(row.universe));
        table->setItem(i, 4, number(row.port));
        // A start address given as text takes precedence over the number.
        table->setItem(i, 5, row.startAddressText.isEmpty() ? number(row.startAddress) : text(row.startAddressText));
        table->setItem(i, 6, text(row.name));
        table->setItem(i, 7, text(row.softwareVersion));
        table->setSortingEnabled(true);
    }
    table->resizeColumnsToContents();
}

// Builds the menu for a row and, as a side effect, sets the controller's target. The caller
// deletes the menu and clears the target.
QMenu *MainFrame::buildRdmMenu(int row)
{
    const QTableWidget *table = ui->RDMNet_table;
    const QTableWidgetItem *uidItem = table->item(row, 0);
    const QTableWidgetItem *nameItem = table->item(row, 6);
    RdmController &rdm = session().rdm();
    const QString uid = uidItem ? uidItem->text() : QString();
    // The last argument tells a missing name cell from an empty name.
    rdm.setTarget(uid, nameItem ? nameItem->text() : QString(), nameItem != nullptr);

    auto *menu = new QMenu(this);
    QAction *identify = menu->addAction(tr("Identifizieren"));
    identify->setObjectName(QStringLiteral("identify"));
    // Identify carries its own uid, while the entries below work on the controller's target.
    // Capturing rdm by reference refers to the controller itself and not to the local name.
    connect(identify, &QAction::triggered, this, [&rdm, uid] { rdm.identify(uid); });

    QMenu *mode = menu->addMenu(QStringLiteral("Identify-Mode"));
    mode->setObjectName(QStringLiteral("identifyMode"));
    QAction *quiet = mode->addAction(QStringLiteral("Quiet"));
    quiet->setObjectName(QStringLiteral("quiet"));
    // Quiet and Loud share one slot that tells them apart by object name, so these names are part
    // of the logic.
    connect(quiet, &QAction::triggered, this, &MainFrame::setIdentModeRDM);
    QAction *loud = mode->addAction(QStringLiteral("Loud"));
    loud->setObjectName(QStringLiteral("loud"));
    connect(loud, &QAction::triggered, this, &MainFrame::setIdentModeRDM);

    const QStringList personalities = rdm.personalitiesOf(uid);
    // With fewer than two personalities there is nothing to choose and the submenu is left out.
    if (personalities.size() >= 2) {
        QMenu *sub = menu->addMenu(QStringLiteral("DMX-Personality"));
        sub->setObjectName(QStringLiteral("personality"));
        // Personalities count from 1: entry k shows the text at k - 1 and sends k.
        for (int k = 1; k <= personalities.size(); ++k) {
            // A description is plain text, not a mnemonic.
            QString label = personalities.at(k - 1);
            label.replace(QLatin1Char('&'), QStringLiteral("&&"));
            QAction *entry = sub->addAction(label);
            entry->setObjectName(QStringLiteral("personality%1").arg(k));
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

// exec returns only when the menu has closed, and the chosen entry's handler runs before the menu
// is deleted.
void MainFrame::on_RDMNet_table_cellClicked(int row, int column)
{
    Q_UNUSED(column);
    QMenu *menu = buildRdmMenu(row);
    menu->exec(QCursor::pos());
    delete menu;
    // The chosen entry has run; nothing later may use this row's UID.
    session().rdm().clearTarget();
}

// Limits the input to 1 to 512, the slots of a DMX universe. On cancel it returns false and leaves
// the address untouched.
bool MainFrame::askRdmStartAddress(int *address)
{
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

// On input, name is the suggestion and is used only with preset; on cancel it keeps its value.
bool MainFrame::askRdmName(QString *name, bool preset)
{
    QInputDialog dialog(this);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(tr("Name"));
    dialog.setCancelButtonText(tr("Abbrechen"));
    dialog.setLabelText(tr("Geben Sie die den Namen des Gerätes an"));
    if (preset)
        dialog.setTextValue(*name);
    // Set after the preset, so a longer suggestion is cut to 32 characters too.
    if (QLineEdit *edit = dialog.findChild<QLineEdit *>())
        edit->setMaxLength(32);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    *name = dialog.textValue();
    return true;
}

void MainFrame::SetStartAddressRDM()
{
    session().rdm().setStartAddress();
}

void MainFrame::SetNameRDM()
{
    session().rdm().setName();
}

// Takes the number counted from 1 that the menu entry carries.
void MainFrame::SetPersonalityRDM(int pers)
{
    session().rdm().setPersonality(pers);
}

// Maps the menu entry to its mode value, 0 for quiet and 255 for loud. A direct call has no sender
// and does nothing, as does any other object name.
void MainFrame::setIdentModeRDM()
{
    if (!sender())
        return;
    const QString name = sender()->objectName();
    if (name == QLatin1String("quiet"))
        session().rdm().setIdentifyMode(0);
    else if (name == QLatin1String("loud"))
        session().rdm().setIdentifyMode(255);
}
