/*
 * Shows the listed devices that have a product code in a table, a row per device and a column per
 * property, and exports that table as CSV. The constructor copies the devices under the list's
 * lock and fills the base columns; ConfigureView then adds or drops columns and rows as the check
 * boxes of a popup ask. Cell texts come from CompareCells and enter the table through setCell.
 * Sorting moves rows, so a row is tied to its device by the id in its first cell, while a column
 * is known by its header text alone. Columns added later show the devices as they are at that
 * moment; cells already there keep what they were filled with.
 */
#include "compareview.h"
#include "ui_compareview.h"

#include "files/core/comparecells.h"
#include "files/core/configreport.h"
#include "files/core/filelog.h"
#include "files/core/wholefile.h"
#include "files/fileui.h"
#include "model/devices/clone.h"
#include "model/devices/device.h"
#include "model/discovery/devicelist.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QSettings>
#include <QTableWidget>

namespace {

// Set on the item in column 0 of each row; the id moves with the item when the table is sorted,
// which is what rowOf relies on.
constexpr int IdRole = Qt::UserRole;

// Property boxes, grid column by grid column.
const char *const propertyBoxes[] = {
    QT_TRANSLATE_NOOP("CompareView", "Firmware"),
    QT_TRANSLATE_NOOP("CompareView", "Standort"),
    QT_TRANSLATE_NOOP("CompareView", "Kurzname"),
    QT_TRANSLATE_NOOP("CompareView", "MAC"),
    QT_TRANSLATE_NOOP("CompareView", "Revision"),
    QT_TRANSLATE_NOOP("CompareView", "Protokoll"),
    QT_TRANSLATE_NOOP("CompareView", "IPmode"),
    QT_TRANSLATE_NOOP("CompareView", "Timeout"),
    QT_TRANSLATE_NOOP("CompareView", "Senderate"),
    // As the control that sets it names it.
    QT_TRANSLATE_NOOP("CompareView", "Bytelänge"),
    QT_TRANSLATE_NOOP("CompareView", "Artnet3"),
    QT_TRANSLATE_NOOP("CompareView", "Subnetz"),
    QT_TRANSLATE_NOOP("CompareView", "Gateway"),
    QT_TRANSLATE_NOOP("CompareView", "DNS"),
    QT_TRANSLATE_NOOP("CompareView", "Domain"),
    QT_TRANSLATE_NOOP("CompareView", "mDNS"),
    QT_TRANSLATE_NOOP("CompareView", "Telnet"),
    QT_TRANSLATE_NOOP("CompareView", "ArtnetBroadcast"),
    QT_TRANSLATE_NOOP("CompareView", "ACNDraft"),
    QT_TRANSLATE_NOOP("CompareView", "Artnet4"),
    QT_TRANSLATE_NOOP("CompareView", "ArtnetRemote"),
    QT_TRANSLATE_NOOP("CompareView", "ChecksumTx/Rx"),
    QT_TRANSLATE_NOOP("CompareView", "Ethspeed"),
    QT_TRANSLATE_NOOP("CompareView", "MenüTimeout"),
    QT_TRANSLATE_NOOP("CompareView", "ScreenTimeout"),
    QT_TRANSLATE_NOOP("CompareView", "Screenevents"),
    QT_TRANSLATE_NOOP("CompareView", "PIN"),
    QT_TRANSLATE_NOOP("CompareView", "Debug"),
    QT_TRANSLATE_NOOP("CompareView", "LogPriorität"),
    QT_TRANSLATE_NOOP("CompareView", "LogZiel"),
    QT_TRANSLATE_NOOP("CompareView", "LogQuellen"),
    QT_TRANSLATE_NOOP("CompareView", "SyslogIP"),
    QT_TRANSLATE_NOOP("CompareView", "SyslogPort"),
    QT_TRANSLATE_NOOP("CompareView", "Brokermode"),
    QT_TRANSLATE_NOOP("CompareView", "BrokerIP"),
    QT_TRANSLATE_NOOP("CompareView", "BrokerPort"),
    QT_TRANSLATE_NOOP("CompareView", "Scope"),
    QT_TRANSLATE_NOOP("CompareView", "FTP"),
};

// A device family's boxes in the popup. The position in groups() counts too: ConfigureView
// addresses QuennicRM as 3 and Brontel as 4, so a group inserted before them or a new order needs
// those numbers changed as well.
struct Group
{
    // Shown untranslated, and also the key by which CompareCells finds the family's codes and
    // members; a changed title must be known there too.
    const char *title;
    // Rows of boxes inside the group.
    QList<QList<const char *>> rows;
};

const QList<Group> &groups()
{
    static const QList<Group> g = {
        {"Quennic",
         {{QT_TRANSLATE_NOOP("CompareView", "INPorts"), QT_TRANSLATE_NOOP("CompareView", "OUTPorts"),
           QT_TRANSLATE_NOOP("CompareView", "Break"), QT_TRANSLATE_NOOP("CompareView", "MAB"),
           QT_TRANSLATE_NOOP("CompareView", "DMX-Länge"), QT_TRANSLATE_NOOP("CompareView", "DMX-Frames"),
           QT_TRANSLATE_NOOP("CompareView", "FrontLED"), QT_TRANSLATE_NOOP("CompareView", "StandardScreen"),
           QT_TRANSLATE_NOOP("CompareView", "Kontrast")}}},
        {"QuennicPSU",
         {{QT_TRANSLATE_NOOP("CompareView", "Warntemp."), QT_TRANSLATE_NOOP("CompareView", "Abschalttemp."),
           QT_TRANSLATE_NOOP("CompareView", "ÜberlastAbschaltzeit"), QT_TRANSLATE_NOOP("CompareView", "InputSpannung 1"),
           QT_TRANSLATE_NOOP("CompareView", "InputSpannung 2"), QT_TRANSLATE_NOOP("CompareView", "PSU1"),
           QT_TRANSLATE_NOOP("CompareView", "PSU2"), QT_TRANSLATE_NOOP("CompareView", "PSU3"),
           QT_TRANSLATE_NOOP("CompareView", "PSU4")}}},
        {"Dravin",
         {{QT_TRANSLATE_NOOP("CompareView", "Dimmer (Channel 1)"), QT_TRANSLATE_NOOP("CompareView", "JoinSettings"),
           QT_TRANSLATE_NOOP("CompareView", "JoinDMX"), QT_TRANSLATE_NOOP("CompareView", "Dimmertyp"),
           QT_TRANSLATE_NOOP("CompareView", "Fehlermaske")},
          {QT_TRANSLATE_NOOP("CompareView", "Fehlerinvertierung"), QT_TRANSLATE_NOOP("CompareView", "SyncTime"),
           QT_TRANSLATE_NOOP("CompareView", "JitterTime"), QT_TRANSLATE_NOOP("CompareView", "Lüfter")}}},
        {"QuennicRM",
         {{"Ports", QT_TRANSLATE_NOOP("CompareView", "Rangierung"), QT_TRANSLATE_NOOP("CompareView", "Lüfter"),
           QT_TRANSLATE_NOOP("CompareView", "Piepton"), QT_TRANSLATE_NOOP("CompareView", "Multimerge")}}},
        {"Brontel",
         {{QT_TRANSLATE_NOOP("CompareView", "Ports"), QT_TRANSLATE_NOOP("CompareView", "Rangierung"),
           QT_TRANSLATE_NOOP("CompareView", "Piepton"), QT_TRANSLATE_NOOP("CompareView", "Multimerge"),
           QT_TRANSLATE_NOOP("CompareView", "RemoteProtokoll"), QT_TRANSLATE_NOOP("CompareView", "RemoteIP"),
           QT_TRANSLATE_NOOP("CompareView", "Profibus-Adresse")},
          {QT_TRANSLATE_NOOP("CompareView", "Puffermodus"), QT_TRANSLATE_NOOP("CompareView", "SLMode"),
           QT_TRANSLATE_NOOP("CompareView", "Speicherpuffer"), QT_TRANSLATE_NOOP("CompareView", "Ausgabepuffer"),
           QT_TRANSLATE_NOOP("CompareView", "DimTimeout"), QT_TRANSLATE_NOOP("CompareView", "DimMode"),
           QT_TRANSLATE_NOOP("CompareView", "Filter")}}},
        {"Caldrix",
         {{QT_TRANSLATE_NOOP("CompareView", "Gerätezahl"), QT_TRANSLATE_NOOP("CompareView", "Bügelstartadresse"),
           QT_TRANSLATE_NOOP("CompareView", "Bewegliche Achsen"), QT_TRANSLATE_NOOP("CompareView", "DMX-Startadresse"),
           QT_TRANSLATE_NOOP("CompareView", "Anzahl DMX-Adressen")},
          {QT_TRANSLATE_NOOP("CompareView", "Berechtigungen"), QT_TRANSLATE_NOOP("CompareView", "Puffer-MATrigger"),
           QT_TRANSLATE_NOOP("CompareView", "Triggerchannel-TX/RX"), QT_TRANSLATE_NOOP("CompareView", "ProfibusMaster"),
           QT_TRANSLATE_NOOP("CompareView", "Baudrate")}}},
    };
    return g;
}

// Looks the key up at run time, because the tables above hold only the marked source texts. The
// result serves as box label and as column header, so both must come from the same lookup for
// column() to match them.
QString translated(const char *key)
{
    return CompareView::tr(key);
}

// Header text of a base column: "IPv4" and "Firmware" stay as they are.
QString baseHeader(const QString &key)
{
    if (key == QLatin1String("IPv4") || key == QLatin1String("Firmware"))
        return key;
    // The temporary byte array lives until the end of the full expression, so the pointer is valid
    // for the whole tr call.
    return CompareView::tr(key.toUtf8().constData());
}

// Read by no code: the entries mark the texts for translation, since baseHeader passes tr a
// variable the extraction cannot see. A new base column with a translated header needs an entry
// here.
const char *const baseHeaderTexts[] = {
    QT_TRANSLATE_NOOP("CompareView", "Gerätetyp"), QT_TRANSLATE_NOOP("CompareView", "Standort"),
    QT_TRANSLATE_NOOP("CompareView", "Kurzname"),  QT_TRANSLATE_NOOP("CompareView", "MAC"),
    QT_TRANSLATE_NOOP("CompareView", "Revision"),  QT_TRANSLATE_NOOP("CompareView", "Protokoll"),
    QT_TRANSLATE_NOOP("CompareView", "IPmode"),    QT_TRANSLATE_NOOP("CompareView", "Subnetz"),
    QT_TRANSLATE_NOOP("CompareView", "Gateway"),   QT_TRANSLATE_NOOP("CompareView", "DNS"),
};

// One check box of the popup with what the later steps need. The popup owns the box, so these
// entries are good only while the popup lives.
struct Box
{
    QCheckBox *box;
    QString key;        // untranslated, for the cell rules
    // Otherwise the index into groups() and into ConfigureView's groupBoxes, which are filled in
    // the same order.
    int group;          // -1: property box
};

} // namespace

CompareView::CompareView(QWidget *parent, DeviceList &list, FileUi &fileUi)
    : QDialog(parent), ui(new Ui_CompareView), devices(list), files(fileUi)
{
    Q_UNUSED(baseHeaderTexts);
    ui->setupUi(this);
    const bool dark = QSettings().value(QStringLiteral("enableDarkmode"), false).toBool();

    // The lock is held only for copying; filling the table works on the copies, so the list is
    // free meanwhile.
    std::vector<std::unique_ptr<Device>> copies;
    {
        auto locked = devices.lock();
        for (const Device *d : locked.devices()) {
            if (CompareCells::productCode(d->getProduct_type()).isEmpty())
                continue;
            copies.emplace_back(cloneDevice(d));
            // Appended in step with the copies: ids[i] belongs to copies[i]. The device skipped
            // above gets neither, or the ids set on the rows below would shift.
            ids.append(locked.idOf(d));
        }
    }

    QTableWidget *t = ui->Properties_table;
    // With sorting on, setting a cell of the sort column may move the row at once, and the cells
    // that follow would land in another device's row.
    t->setSortingEnabled(false);
    const QStringList &base = CompareCells::baseKeys();
    for (size_t i = 0; i < copies.size(); ++i) {
        const Device *d = copies[i].get();
        const int row = t->rowCount();
        t->insertRow(row);
        // Takes effect for the first row at most; after that the column count is reached.
        if (t->columnCount() < base.size()) {
            t->setColumnCount(base.size());
            for (int c = 0; c < base.size(); ++c)
                t->setHorizontalHeaderItem(c, new QTableWidgetItem(baseHeader(base[c])));
        }
        for (int c = 0; c < base.size(); ++c)
            setCell(row, c, CompareCells::cell(*d, base[c]));
        // A device without a text for the first column has no item here, so its row carries no id
        // and rowOf does not find it.
        if (QTableWidgetItem *item = t->item(row, 0))
            item->setData(IdRole, QVariant::fromValue(ids[qsizetype(i)]));
    }
    t->setSortingEnabled(true);
    // A sortable table's first order: the first column, descending.
    t->sortItems(0, Qt::DescendingOrder);
    t->resizeRowsToContents();
    t->resizeColumnsToContents();
    t->horizontalHeader()->setSectionsMovable(true);
    t->verticalHeader()->setFixedWidth(25);

    // The table's corner button selects all cells by default. Its connections to the table are cut
    // first, so that a click opens the column chooser and does not select everything as well.
    if (auto *corner = t->findChild<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly)) {
        QObject::disconnect(corner, nullptr, t, nullptr);
        connect(corner, &QAbstractButton::clicked, this, &CompareView::ConfigureView);
    }
    t->setStyleSheet(dark ? QStringLiteral("QTableView QTableCornerButton::section{ border: 1px solid black; image: "
                                           "url(:/image/editable.png); background-color: #93a2b4}")
                          : QStringLiteral("QTableView QTableCornerButton::section{ border: 1px solid black; image: "
                                           "url(:/image/editable.png); }"));
}

CompareView::~CompareView()
{
    // Frees only the struct of pointers; the widgets are children of the dialog and go with it.
    delete ui;
}

QTableWidget *CompareView::table() const
{
    return ui->Properties_table;
}

QString CompareView::shownText(const QString &text)
{
    // The devices' own "off" words (a whole cell, or a port summary's
    // state) in the table's language; every other value as it is.
    static const QString portOff = QStringLiteral(" | OFF");
    // "1 | OFF" has 7 characters and the ending 6, so "1" stays and " | " with the translated word
    // follows. A bare "OFF" lacks the separator and takes the return below as a whole.
    if (text.endsWith(portOff))
        return text.left(text.size() - portOff.size()) + QStringLiteral(" | ")
             + ConfigReport::offWord(QStringLiteral("OFF"));
    return ConfigReport::offWord(text);
}

// No value leaves the cell without an item, which differs from an empty text: the export passes
// that difference on. The table owns the new item and deletes one it replaces. The row number must
// still be right, so callers switch sorting off before they fill cells.
void CompareView::setCell(int row, int column, const std::optional<QString> &text)
{
    if (!text)
        return;
    auto *item = new QTableWidgetItem(shownText(*text));
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    ui->Properties_table->setItem(row, column, item);
}

// Finds a column by its shown, translated header; the first match wins. The search starts at 1, so
// column 0, which holds the product codes and the ids, is not found and an unticked box cannot
// remove it. -1 when no header matches.
int CompareView::column(const QString &header) const
{
    const QTableWidget *t = ui->Properties_table;
    for (int c = 1; c < t->columnCount(); ++c)
        if (const QTableWidgetItem *h = t->horizontalHeaderItem(c); h && h->text() == header)
            return c;
    return -1;
}

// Searches anew on each call, because sorting and removed rows change the row numbers. An item
// without an id yields a default-constructed DeviceId, so a null id is turned away before the
// comparison. -1 also stands for a device whose row is gone.
int CompareView::rowOf(DeviceId id) const
{
    if (id.isNull())
        return -1;
    const QTableWidget *t = ui->Properties_table;
    for (int r = 0; r < t->rowCount(); ++r) {
        const QTableWidgetItem *item = t->item(r, 0);
        if (item && item->data(IdRole).value<DeviceId>() == id)
            return r;
    }
    return -1;
}

// The order is that of ids, not of the rows, and a device whose row was removed is still included;
// the caller has to look up the row and expect -1.
std::vector<CompareView::Listed> CompareView::snapshot() const
{
    // Each row's device as listed now, copied under one lock; one that left
    // the list has nothing to show.
    std::vector<Listed> copies;
    auto locked = devices.lock();
    for (const DeviceId id : ids) {
        if (const Device *d = locked.find(id))
            copies.push_back({id, std::unique_ptr<Device>(cloneDevice(d))});
    }
    return copies;
}

// Blocks until the popup is closed. The dialog's result is dropped: however it is closed,
// ConfigureView applies the boxes as they then stand.
void CompareView::runChooser(QDialog &popup)
{
    popup.exec();
}

// Builds the popup from the table's present headers, waits for it and brings the table in line
// with the boxes. Columns go before new ones are appended, so the indices taken while appending
// stay right. The popup lives on the stack until the end, since the steps after it closes still
// read its boxes.
void CompareView::ConfigureView()
{
    QTableWidget *t = ui->Properties_table;
    QDialog popup(this);
    popup.setWindowTitle(tr("Elemente anzeigen"));
    popup.setFont(QFont(QStringLiteral("Arial"), 11));
    auto *grid = new QGridLayout(&popup);

    QList<Box> boxes;
    auto hasHeader = [this](const QString &text) { return column(text) >= 0; };
    const int propertyCount = int(std::size(propertyBoxes));
    for (int i = 0; i < propertyCount; ++i) {
        auto *box = new QCheckBox(translated(propertyBoxes[i]), &popup);
        box->setChecked(hasHeader(box->text()));
        // Seven boxes to a grid column: index 9 gets row 2, column 1. The 38 boxes fill grid
        // columns 0 to 5, hence the groups below start at row 7 and span 6 columns.
        grid->addWidget(box, i % 7, i / 7);
        boxes.append({box, QString::fromUtf8(propertyBoxes[i]), -1});
    }
    QList<QGroupBox *> groupBoxes;
    const QList<Group> &gs = groups();
    for (int g = 0; g < gs.size(); ++g) {
        auto *group = new QGroupBox(QString::fromLatin1(gs[g].title), &popup);
        group->setCheckable(true);
        group->setChecked(true);
        auto *inner = new QGridLayout(group);
        for (int r = 0; r < gs[g].rows.size(); ++r) {
            for (int c = 0; c < gs[g].rows[r].size(); ++c) {
                const char *key = gs[g].rows[r][c];
                const QString k = QString::fromUtf8(key);
                // The QuennicRM "Ports" box keeps its text untranslated.
                const QString text = (g == 3 && k == QLatin1String("Ports")) ? k : translated(key);
                auto *box = new QCheckBox(text, group);
                // Built from the untranslated title and key, for example "QuennicRM_Ports", so the
                // name is the same in every language, and boxes with the same text in two groups
                // stay distinct.
                box->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(gs[g].title), k));
                const bool ports = k == QLatin1String("Ports");
                // A "Ports" box stands for a run of columns named Port1, Port2 and so on, which
                // are added together, so the first one tells for all of them.
                box->setChecked(ports ? hasHeader(QStringLiteral("Port1")) : hasHeader(text));
                inner->addWidget(box, r, c);
                boxes.append({box, k, g});
            }
        }
        // A group starts ticked when some row shows one of its codes. In a table without rows the
        // groups all stay ticked. An unticked group greys its boxes but leaves their ticks as they
        // are.
        if (t->rowCount() > 0) {
            const QStringList codes = CompareCells::groupOpeningCodes(QString::fromLatin1(gs[g].title));
            bool present = false;
            for (int r = 0; r < t->rowCount() && !present; ++r)
                present = t->item(r, 0) && codes.contains(t->item(r, 0)->text());
            group->setChecked(present);
        }
        grid->addWidget(group, 7 + g, 0, 1, 6);
        groupBoxes.append(group);
    }

    runChooser(popup);

    // Rows must keep their numbers between rowOf and setCell, so sorting rests until all steps are
    // done.
    const bool sorting = t->isSortingEnabled();
    t->setSortingEnabled(false);

    // 1. Columns of unticked boxes go.
    for (const Box &b : boxes) {
        if (b.box->isChecked())
            continue;
        // Two groups may share a text, such as "Piepton", and so one column. It stays away only
        // when both boxes are unticked; for one still ticked, step 3 appends it again. A "Ports"
        // box finds nothing here, as its columns carry numbered names.
        const int c = column(b.box->text());
        if (c >= 0)
            t->removeColumn(c);
    }
    // 2. Port columns, when both families' ports are off.
    auto portsOff = [&](int g) {
        // An unticked group does not count as ports off; its rows are dealt with in step 5.
        if (!groupBoxes[g]->isChecked())
            return false;
        for (const Box &b : boxes)
            if (b.group == g && b.key == QLatin1String("Ports"))
                return !b.box->isChecked();
        return false;
    };
    const bool rmPortsOff = portsOff(3);
    const bool blPortsOff = portsOff(4);
    if (rmPortsOff && blPortsOff) {
        // After a removal the next column moves up to index c, so c advances only when the column
        // stays.
        for (int c = 1; c < t->columnCount();) {
            const QString h = t->horizontalHeaderItem(c) ? t->horizontalHeaderItem(c)->text() : QString();
            if (h.contains(QLatin1String("Port")) && h != QLatin1String("INPorts") && h != QLatin1String("OUTPorts"))
                t->removeColumn(c);
            else
                ++c;
        }
    }

    // 3./4. Missing columns of ticked boxes, appended and filled at once from
    // one snapshot.
    const std::vector<Listed> copies = snapshot();
    const QString uni = tr(" Uni:");
    for (const Box &b : boxes) {
        if (!b.box->isChecked())
            continue;
        const bool ports = b.key == QLatin1String("Ports");
        // Checked against the table as it now stands: once one "Ports" box has added its columns,
        // or one of two boxes with the same text its column, the second box finds them and adds
        // none.
        if (ports ? column(QStringLiteral("Port1")) >= 0 : column(b.box->text()) >= 0)
            continue;
        const int first = t->columnCount();
        // 13 port columns, or 10 when the QuennicRM group is ticked with its ports off. With 12
        // columns present and a count of 13, Port1 to Port13 get the indices 12 to 24.
        const int count = ports ? (rmPortsOff ? 10 : 13) : 1;
        t->setColumnCount(first + count);
        for (int i = 0; i < count; ++i)
            t->setHorizontalHeaderItem(first + i, new QTableWidgetItem(ports ? QStringLiteral("Port") + QString::number(i + 1)
                                                                             : b.box->text()));
        for (const Listed &listed : copies) {
            const Device *d = listed.copy.get();
            const QString product = d->getProduct_type();
            // Property boxes apply to each device. A group's box applies to a product in any
            // family that offers the same key: "Lüfter" is filled for Dravin and QuennicRM,
            // whichever of the two boxes added the column.
            bool applies = b.group < 0;
            // A text two groups offer is one column, filled for both families.
            for (const Box &other : boxes)
                if (other.group >= 0 && other.key == b.key && CompareCells::inFamily(QString::fromLatin1(gs[other.group].title), product))
                    applies = true;
            if (!applies)
                continue;
            // ids keeps devices whose rows an earlier run removed with their group; they have no
            // row to fill.
            const int row = rowOf(listed.id);
            if (row < 0)
                continue;
            if (ports) {
                const QMap<int, QString> cells = CompareCells::portCells(*d);
                for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
                    // The map's keys are port numbers. One beyond the columns present, say 11 when
                    // only ten were added, finds no column and is left out.
                    const int c = column(QStringLiteral("Port") + QString::number(it.key()));
                    if (c >= 0)
                        setCell(row, c, it.value());
                }
            } else {
                setCell(row, first, CompareCells::cell(*d, b.key, uni));
            }
        }
    }

    // 5. Rows of unticked groups go, for good.
    for (int g = 0; g < gs.size(); ++g) {
        if (groupBoxes[g]->isChecked())
            continue;
        // Compared with the shown text of column 0. Only the constructor inserts rows, so ticking
        // the group again later does not bring them back.
        const QString code = CompareCells::groupCode(QString::fromLatin1(gs[g].title));
        for (int r = 0; r < t->rowCount();) {
            if (t->item(r, 0) && t->item(r, 0)->text() == code)
                t->removeRow(r);
            else
                ++r;
        }
    }

    // Switching sorting back on sorts the table again, so the new cells take part in the order.
    t->setSortingEnabled(sorting);
    t->resizeColumnsToContents();
    t->resizeRowsToContents();
}

void CompareView::on_close_btn_clicked()
{
    close();
}

// Writes the table as it stands: the rows in their sorted order, the texts as shown, with the
// "off" words translated. Columns go out by their index, so headers the user has dragged elsewhere
// do not change the order in the file.
void CompareView::on_export_btn_clicked()
{
    const QString filter = QStringLiteral("CSV File (*.csv)");
    const QString path = files.saveFileName(this, tr("Datei speichern"), DefaultDir::proposal(QStringLiteral("table"), filter),
                                            filter);
    // A cancelled file dialog ends here, without a log line.
    if (path.isEmpty())
        return;
    const QTableWidget *t = ui->Properties_table;
    QStringList headers;
    for (int c = 0; c < t->columnCount(); ++c)
        headers << (t->horizontalHeaderItem(c) ? t->horizontalHeaderItem(c)->text() : QString());
    QList<QList<std::optional<QString>>> rows;
    for (int r = 0; r < t->rowCount(); ++r) {
        QList<std::optional<QString>> row;
        for (int c = 0; c < t->columnCount(); ++c) {
            const QTableWidgetItem *item = t->item(r, c);
            // A cell without an item is passed on as no value, distinct from an empty text.
            row.append(item ? std::optional<QString>(item->text()) : std::nullopt);
        }
        rows.append(row);
    }
    const WholeFiles::Outcome written = WholeFiles::write(path, CsvTable::write(headers, rows));
    if (written.ok) {
        emit logLine(FileLog::saved(FileLog::Kind::CompareCsv, path));
    } else {
        // One text for both the log and the message box, so the two cannot differ.
        const QString failed = FileLog::notSaved(FileLog::Kind::CompareCsv, path, written.errorText);
        emit logLine(failed);
        files.critical(this, tr("Datei konnte nicht gespeichert werden."), failed);
    }
}
