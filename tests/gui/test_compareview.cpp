// The comparison dialog: form, rows, corner button, column chooser and CSV
// export, on a device list that tests fill directly.

#include "mainframeaccess.h"
#include "sim/fakeartnetlink.h"
#include "ui_mainframe.h"

#include "files/compareview.h"
#include "files/fileui.h"
#include "model/discovery/devicelist.h"
#include "model/devices/products.h"
#include "../core/devicefilehelpers.h"
#include "../core/testhome.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

#include <functional>

using namespace DeviceFileHelpers;

namespace {

// Drives a comparison dialog without a user: a test fills the shared device list, builds a View on
// it, answers the column chooser with a lambda and reads the resulting table back by header text
// and MAC. File dialogs and error boxes go to a scripted FileUi that returns a preset path and
// records what it was asked. The init slot empties settings, script and list before a test
// function or data row starts, so state set in one does not reach the next. Tests change devices
// under the list's lock after building a view to tell values kept in the table from values read
// again.
class ScriptedFiles : public FileUi
{
public:
    QString answer;
    // One entry per save request, start path and filter joined by " | ", so a single comparison
    // such as "<folder>/table.csv | CSV File (*.csv)" checks both.
    QStringList starts;
    // Holds the titles of the error boxes only; the message text is dropped, so a test cannot
    // check it here.
    QStringList boxes;
    QString saveFileName(QWidget *, const QString &, const QString &start, const QString &filter) override
    {
        starts << start + QStringLiteral(" | ") + filter;
        return answer;
    }
    void critical(QWidget *, const QString &title, const QString &) override { boxes << title; }
};

// The chooser answered by a function instead of the user.
class View : public CompareView
{
public:
    using CompareView::CompareView;
    // Runs while the popup exists, so a test may read and tick boxes in it. The default does
    // nothing, which equals closing the chooser unchanged. Assign a new function before the next
    // ConfigureView, or the previous one runs again.
    std::function<void(QDialog &)> answer = [](QDialog &) {};
    int opened = 0;

protected:
    // Replaces the step that would wait for the user: it counts the opening, hands the popup to
    // the answer and returns at once. What the answer ticked is what the view finds afterwards.
    void runChooser(QDialog &popup) override
    {
        ++opened;
        answer(popup);
    }
};

// Finds a general property by its label. Boxes whose parent is a QGroupBox are skipped, because a
// product group may carry a box with the same text. Returns null if there is no match, and most
// callers use the result directly.
QCheckBox *propertyBox(QDialog &popup, const QString &text)
{
    for (QCheckBox *b : popup.findChildren<QCheckBox *>())
        if (b->text() == text && !qobject_cast<QGroupBox *>(b->parentWidget()))
            return b;
    return nullptr;
}

// Looks a product's box up by object name, group and key joined by an underscore, for example
// "Brontel_Filter". The label alone would not do: "Ports" and "Lüfter" each occur in two groups.
QCheckBox *groupBox(QDialog &popup, const QString &group, const QString &key)
{
    return popup.findChild<QCheckBox *>(group + QLatin1Char('_') + key);
}

QGroupBox *group(QDialog &popup, const QString &title)
{
    for (QGroupBox *g : popup.findChildren<QGroupBox *>())
        if (g->title() == title)
            return g;
    return nullptr;
}

// Lists the headers in logical order, so dragging a section does not change the result. An index
// into this list is therefore usable as the column for item() and sortItems().
QStringList headers(const QTableWidget *t)
{
    QStringList out;
    for (int c = 0; c < t->columnCount(); ++c)
        out << t->horizontalHeaderItem(c)->text();
    return out;
}

QStringList column(const QTableWidget *t, const QString &header)
{
    QStringList out;
    const int c = headers(t).indexOf(header);
    for (int r = 0; r < t->rowCount(); ++r)
        out << (t->item(r, c) ? t->item(r, c)->text() : QStringLiteral("<none>"));
    return out;
}

QString cellOf(const QTableWidget *t, const QString &mac, const QString &header)
{
    const int macCol = headers(t).indexOf(QStringLiteral("MAC"));
    const int c = headers(t).indexOf(header);
    for (int r = 0; r < t->rowCount(); ++r)
        if (t->item(r, macCol) && t->item(r, macCol)->text() == mac)
            return t->item(r, c) ? t->item(r, c)->text() : QStringLiteral("<none>");
    return QStringLiteral("<no row>");
}

// Makes a device with the fields by which tests recognise its row. The plain "Device" class takes
// a different helper from the product classes; the remaining setters are the same for both.
Device *device(const QString &cls, const QString &ip, const QString &mac, const QString &name)
{
    Device *d = cls == QLatin1String("Device") ? DeviceHelpers::make(cls) : fresh(cls);
    d->setIP(ip);
    d->setMAC(mac);
    d->setShortname(name);
    return d;
}

} // namespace

class TestCompareView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void form();
    void openedFromMenu();
    void rowsPerProduct();
    void placeholderMac_data();
    void placeholderMac();
    void cornerButton_data();
    void cornerButton();
    void initialTicks();
    void chooserColumns();
    void slotsPerUniverseNamedAsItsControl();
    void portColumns_data();
    void portColumns();
    void sharedAndMovedColumns();
    void uncheckedGroupRowsGo();
    void duplicateAddresses();
    void changedAddressKeepsRow();
    void exportCsv();
    void revisionAsReported();
    void exportProposal_data();
    void exportProposal();
    void exportFailures();

private:
    // The temporary folders live as long as the test object: one for settings, one for exported
    // files and one as the home from which the documents folder is derived.
    QTemporaryDir settingsDir;
    QTemporaryDir work;
    QTemporaryDir home;
    ScriptedFiles files;

    QString documents() const { return TestHome::documents(home); }
    // Must stay declared before the list, which is constructed with a reference to it: members are
    // built in declaration order and destroyed in reverse.
    FakeArtNetLink link;
    DeviceList list{link};

    void fill(const QList<Device *> &devices) { list.setList(devices); }
    // Fills five devices in a fixed order that tests rely on by index: 0 is the Brontel, 3 the
    // Quennic. Four of them get a row, as the Solvane is left out. The last is a base-class Device
    // that has only a product string, for the case of a row without node fields.
    void standardList()
    {
        Device *bl = device("Brontel", "127.0.0.20", "00:00:00:00:00:20", "gw");
        bl->setFirmware_vers(2.0f);
        Device *cx = device("Caldrix", "127.0.0.21", "00:00:00:00:00:21", "rail");
        Device *solvane = device("Solvane", "127.0.0.22", "00:00:00:00:00:22", "switch");
        Device *qn = device("Quennic", "127.0.0.23", "00:00:00:00:00:23", "node");
        Device *plain = device("Device", "127.0.0.24", "00:00:00:00:00:24", "plain");
        plain->setProduct_type(QStringLiteral("OemQuennic"));
        fill({bl, cx, solvane, qn, plain});
    }
};

// The redirected home comes first and is checked, since later tests compare against the documents
// folder. The organization name and the paths must be set before the first QSettings object: a
// default-constructed one takes its place from them, and setPath does not affect objects that
// already exist.
void TestCompareView::initTestCase()
{
    QVERIFY(TestHome::use(home));
    QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), documents());
    QCoreApplication::setOrganizationName(QStringLiteral("LumivarkTestCompare"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
}

// Qt Test calls this before every test function and again before every data row. An export test
// that expects "default_dir" to be unset depends on the clearing here.
void TestCompareView::init()
{
    QSettings().clear();
    files = ScriptedFiles();
    list.setList({});
}

void TestCompareView::form()
{
    View view(nullptr, list, files);
    QCOMPARE(view.objectName(), QStringLiteral("CompareView"));
    QCOMPARE(view.size(), QSize(1080, 521));
    // The bare dialog keeps this title; the one the user reads is expected only when it is opened
    // from the menu, in openedFromMenu.
    QCOMPARE(view.windowTitle(), QStringLiteral("Dialog"));
    QCOMPARE(view.font().family(), QStringLiteral("Arial"));
    QTableWidget *t = view.findChild<QTableWidget *>(QStringLiteral("Properties_table"));
    QVERIFY(t);
    QCOMPARE(t, view.table());
    QCOMPARE(t->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(t->dragEnabled());
    QCOMPARE(t->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(t->horizontalScrollMode(), QAbstractItemView::ScrollPerPixel);
    QVERIFY(t->isSortingEnabled());
    QCOMPARE(t->sizeAdjustPolicy(), QAbstractScrollArea::AdjustToContents);
    QVERIFY(t->horizontalHeader()->sectionsMovable());
    QCOMPARE(t->verticalHeader()->width(), 25);
    QCOMPARE(view.findChild<QPushButton *>(QStringLiteral("export_btn"))->text(), QStringLiteral("Exportieren"));
    QCOMPARE(view.findChild<QPushButton *>(QStringLiteral("close_btn"))->text(), QStringLiteral("Schließen"));
    // Empty list: no rows, no columns.
    QCOMPARE(t->rowCount(), 0);
    QCOMPARE(t->columnCount(), 0);
}

// Goes through the main frame's own action, so it uses a local link and the frame's own empty list
// instead of the shared members.
void TestCompareView::openedFromMenu()
{
    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    QVERIFY(MainFrameAccess::ui(frame).actioncompareview->isEnabled());
    QStringList titles;
    // Starts at -1 so that the final comparison with 0 also proves that the timer function ran.
    int rows = -1;
    // Queued before trigger(), because that call does not return while the modal dialog is open.
    // The function then runs inside the dialog's event loop, notes title and row count and clicks
    // the close button, which lets trigger() return.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<CompareView *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        titles << dialog->windowTitle();
        rows = dialog->table()->rowCount();
        dialog->findChild<QPushButton *>(QStringLiteral("close_btn"))->click();
    });
    MainFrameAccess::ui(frame).actioncompareview->trigger();
    QCOMPARE(titles, QStringList{"Vergleich von Geräteeigenschaften"});
    QCOMPARE(rows, 0);
    // No dialog may remain as a child of the frame after closing, or they would pile up with each
    // opening.
    QVERIFY(frame.findChildren<CompareView *>().isEmpty());
}

void TestCompareView::rowsPerProduct()
{
    standardList();
    View view(nullptr, list, files);
    QTableWidget *t = view.table();
    QCOMPARE(headers(t), (QStringList{"Gerätetyp", "IPv4", "Firmware", "Standort", "Kurzname", "MAC", "Revision", "Protokoll",
                                      "IPmode", "Subnetz", "Gateway", "DNS"}));
    // Default order of a sortable table: first column, descending.
    QCOMPARE(column(t, "Gerätetyp"), (QStringList{"QN", "QN", "CX", "BL"}));
    // The float 2.0 is shown with a prefix and two decimals.
    QCOMPARE(cellOf(t, "00:00:00:00:00:20", "Firmware"), QStringLiteral("v2.00"));
    QCOMPARE(cellOf(t, "00:00:00:00:00:20", "IPv4"), QStringLiteral("127.0.0.20"));
    QCOMPARE(cellOf(t, "00:00:00:00:00:21", "Kurzname"), QStringLiteral("rail"));
    QCOMPARE(cellOf(t, "00:00:00:00:00:22", "Kurzname"), QStringLiteral("<no row>"));
    // A plain Device with a product string: its own fields, no node cells.
    QCOMPARE(cellOf(t, "00:00:00:00:00:24", "Kurzname"), QStringLiteral("plain"));
    QCOMPARE(cellOf(t, "00:00:00:00:00:24", "Protokoll"), QStringLiteral("<none>"));
    QCOMPARE(cellOf(t, "00:00:00:00:00:23", "Protokoll"), QStringLiteral("sACN"));
    // Cells cannot be edited.
    QVERIFY(!(t->item(0, 4)->flags() & Qt::ItemIsEditable));
}

void TestCompareView::placeholderMac_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("shown");
    QTest::newRow("German") << false << QStringLiteral("unbekannt");
    QTest::newRow("English") << true << QStringLiteral("unknown");
}

// A placeholder has no MAC: its cell says so in the program's language, and
// a real MAC stays as the device reports it.
void TestCompareView::placeholderMac()
{
    QFETCH(bool, english);
    QFETCH(QString, shown);
    // Declared before the scope guard, so that it is still alive when the guard removes it.
    QTranslator translator;
    if (english) {
        QVERIFY(translator.load(QStringLiteral(":/PlexivanceNova_eng_US.qm")));
        QCoreApplication::installTranslator(&translator);
    }
    // A failing QVERIFY or QCOMPARE returns from the function early; the guard still removes the
    // translator then, so later tests see German texts. In the German row nothing was installed
    // and the removal has no effect.
    const auto back = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
    Device *placeholder = fresh(QStringLiteral("Quennic"));
    placeholder->setIP(QStringLiteral("Added Device1"));
    placeholder->setShortname(QStringLiteral("held"));
    QCOMPARE(placeholder->getMAC(), QStringLiteral("mac unknown"));
    fill({placeholder, device("Quennic", "127.0.0.23", "00:00:00:00:00:23", "node")});
    View view(nullptr, list, files);
    QTableWidget *t = view.table();
    const QStringList h = headers(t);
    // The name column's header is itself translated, so its index depends on the language, while
    // "MAC" reads the same in both.
    const int name = h.indexOf(english ? QStringLiteral("Shortname") : QStringLiteral("Kurzname"));
    const int mac = h.indexOf(QStringLiteral("MAC"));
    QVERIFY(name >= 0 && mac >= 0);
    // Keyed by short name, because the order of the two rows is not what is tested.
    QMap<QString, QString> macs;
    for (int r = 0; r < t->rowCount(); ++r)
        macs.insert(t->item(r, name)->text(), t->item(r, mac)->text());
    QCOMPARE(macs.value(QStringLiteral("held")), shown);
    QCOMPARE(macs.value(QStringLiteral("node")), QStringLiteral("00:00:00:00:00:23"));
}

void TestCompareView::cornerButton_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

void TestCompareView::cornerButton()
{
    QFETCH(bool, dark);
    // Written before the view is built, so that the constructor already finds the colour scheme.
    QSettings().setValue("enableDarkmode", dark);
    standardList();
    View view(nullptr, list, files);
    QTableWidget *t = view.table();
    QCOMPARE(t->styleSheet().contains(QStringLiteral("#93a2b4")), dark);
    QVERIFY(t->styleSheet().contains(QStringLiteral("QTableCornerButton::section")));
    // The corner button of a QTableView has no public accessor, so it is found as a button that is
    // a direct child of the table; nested widgets are left out of the search.
    auto *corner = t->findChild<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(corner);
    corner->click();
    QCOMPARE(view.opened, 1);
    // By default Qt selects the whole table on this click. Here it must open the chooser once and
    // leave the selection empty.
    QVERIFY(t->selectedItems().isEmpty());
}

void TestCompareView::initialTicks()
{
    standardList();
    View view(nullptr, list, files);
    QStringList ticked;
    QMap<QString, bool> groups;
    // The checks run inside the callback while the popup is alive. A failing one leaves only the
    // lambda, but Qt Test still records the failure for the running test. The ticks are copied out
    // for the comparisons after ConfigureView.
    view.answer = [&](QDialog &popup) {
        QCOMPARE(popup.windowTitle(), QStringLiteral("Elemente anzeigen"));
        for (QCheckBox *b : popup.findChildren<QCheckBox *>())
            if (b->isChecked())
                ticked << b->text();
        for (QGroupBox *g : popup.findChildren<QGroupBox *>())
            groups.insert(g->title(), g->isChecked());
        // Adds up to 94 check boxes. The checkable group boxes are not QCheckBox objects and are
        // not part of this count.
        QCOMPARE(popup.findChildren<QCheckBox *>().size(), 38 + 9 + 9 + 9 + 5 + 14 + 10);
    };
    view.ConfigureView();
    // Ten ticks for twelve columns: "Gerätetyp" and "IPv4" are shown without being among them.
    QCOMPARE(ticked, (QStringList{"Firmware", "Standort", "Kurzname", "MAC", "Revision", "Protokoll", "IPmode", "Subnetz",
                                  "Gateway", "DNS"}));
    // The three ticked groups are those with a device in the standard list. The Solvane has no
    // group.
    QCOMPARE(groups, (QMap<QString, bool>{{"Quennic", true}, {"QuennicPSU", false}, {"Dravin", false},
                                          {"QuennicRM", false}, {"Brontel", true}, {"Caldrix", true}}));
    // Closing without changes leaves the table as it was.
    QCOMPARE(view.table()->columnCount(), 12);
    QCOMPARE(view.table()->rowCount(), 4);
}

void TestCompareView::chooserColumns()
{
    standardList();
    View view(nullptr, list, files);
    QTableWidget *t = view.table();
    // Ticks "Gerätezahl" before "Kontrast" and "Filter" on purpose: the expected headers below
    // have it last, so new columns do not follow the order of ticking. Unticking "Firmware" leaves
    // 11 of the 12 columns, and four new ones make 15.
    view.answer = [](QDialog &p) {
        propertyBox(p, "Firmware")->setChecked(false);
        propertyBox(p, "Timeout")->setChecked(true);
        groupBox(p, "Caldrix", "Gerätezahl")->setChecked(true);
        groupBox(p, "Quennic", "Kontrast")->setChecked(true);
        groupBox(p, "Brontel", "Filter")->setChecked(true);
    };
    view.ConfigureView();
    QCOMPARE(headers(t).mid(1), (QStringList{"IPv4", "Standort", "Kurzname", "MAC", "Revision", "Protokoll", "IPmode",
                                             "Subnetz", "Gateway", "DNS", "Timeout", "Kontrast", "Filter", "Gerätezahl"}));
    QCOMPARE(cellOf(t, "00:00:00:00:00:21", "Gerätezahl"), QStringLiteral("30"));
    QCOMPARE(cellOf(t, "00:00:00:00:00:20", "Gerätezahl"), QStringLiteral("<none>"));
    QCOMPARE(cellOf(t, "00:00:00:00:00:23", "Kontrast"), QStringLiteral("50"));
    // The device's "off" in the table's language.
    QCOMPARE(cellOf(t, "00:00:00:00:00:20", "Filter"), QStringLiteral("aus"));
    // The plain Device has no timeout to show, so its cell stays without an item, while the
    // Quennic beside it has a value.
    QCOMPARE(cellOf(t, "00:00:00:00:00:24", "Timeout"), QStringLiteral("<none>"));
    QCOMPARE(cellOf(t, "00:00:00:00:00:23", "Timeout"), QStringLiteral("8s"));

    // Re-ticking appends at the right end, with the values of now.
    {
        // The inner scope ends the lock object before ConfigureView reads the devices. Index 0 is
        // the Brontel, whose firmware goes from 2.00 to 3.25 while its column is hidden.
        auto locked = list.lock();
        locked.devices()[0]->setFirmware_vers(3.25f);
    }
    view.answer = [](QDialog &p) { propertyBox(p, "Firmware")->setChecked(true); };
    view.ConfigureView();
    QCOMPARE(headers(t).last(), QStringLiteral("Firmware"));
    QCOMPARE(cellOf(t, "00:00:00:00:00:20", "Firmware"), QStringLiteral("v3.25"));
}

// The DMX slots per universe are named as the control that sets them, as
// the Update's log and the conflict box name them.
void TestCompareView::slotsPerUniverseNamedAsItsControl()
{
    standardList();
    {
        auto locked = list.lock();
        // Index 3 is the Quennic of the standard list; changing that order would make this cast
        // hit another device.
        qobject_cast<NetworkNode *>(locked.devices()[3])->setNet_len(300);
    }
    View view(nullptr, list, files);
    QTableWidget *t = view.table();
    QStringList texts;
    view.answer = [&texts](QDialog &p) {
        for (QCheckBox *b : p.findChildren<QCheckBox *>())
            texts << b->text();
        // Tested for null so that a renamed box shows up as a failed check on the collected texts
        // below, not as a crash in the callback.
        if (QCheckBox *box = propertyBox(p, QStringLiteral("Bytelänge")))
            box->setChecked(true);
    };
    view.ConfigureView();
    QVERIFY(texts.contains(QStringLiteral("Bytelänge")));
    QVERIFY(!texts.contains(QStringLiteral("Netzpaketlänge")));
    QCOMPARE(headers(t).last(), QStringLiteral("Bytelänge"));
    QCOMPARE(cellOf(t, "00:00:00:00:00:23", "Bytelänge"), QStringLiteral("300"));
}

void TestCompareView::portColumns_data()
{
    QTest::addColumn<bool>("rmPorts");
    QTest::addColumn<bool>("blPorts");
    QTest::addColumn<int>("columns");
    QTest::newRow("rail node ports") << true << false << 13;
    QTest::newRow("gateway ports, rail group ticked") << false << true << 10;
}

void TestCompareView::portColumns()
{
    QFETCH(bool, rmPorts);
    QFETCH(bool, blPorts);
    QFETCH(int, columns);
    Device *rm = device("QuennicRM", "127.0.0.30", "00:00:00:00:00:30", "rm");
    Device *bl = device("Brontel", "127.0.0.31", "00:00:00:00:00:31", "bl");
    bl->setRevision(QStringLiteral("54"));
    bl->setFirmware_vers(3.0f);
    // A later generation, as its software text names it: its records start
    // at port 1.
    DeviceInfo info = qobject_cast<Brontel *>(bl)->getDeviceInfo();
    // getDeviceInfo is read into a local object, so the changed text must be handed back with
    // setDeviceInfo to reach the device.
    info.setSoftware_ver(QStringLiteral("Brontel2 V3.00"));
    qobject_cast<Brontel *>(bl)->setDeviceInfo(info);
    qobject_cast<Brontel *>(bl)->getPortConfig()[0]->setPort_Conf(2);
    // Record 0 is expected under "Port1": configuration 2 and universe 77 read as "UniTx: 77 | IN"
    // there.
    qobject_cast<Brontel *>(bl)->getPortConfig()[0]->setTX_Uni(77);
    fill({rm, bl});
    View view(nullptr, list, files);
    QTableWidget *t = view.table();
    view.answer = [&](QDialog &p) {
        propertyBox(p, "SyslogPort")->setChecked(true);
        groupBox(p, "QuennicRM", "Ports")->setChecked(rmPorts);
        groupBox(p, "Brontel", "Ports")->setChecked(blPorts);
    };
    view.ConfigureView();
    QStringList ports;
    // Matches the start of the header only. "SyslogPort" ends in the same word but is an ordinary
    // property, and must be neither counted here nor removed with the port columns.
    for (const QString &h : headers(t))
        if (h.startsWith(QStringLiteral("Port")))
            ports << h;
    QCOMPARE(ports.size(), columns);
    QCOMPARE(ports.first(), QStringLiteral("Port1"));
    // Both devices are checked in both data rows, although only one group's "Ports" box is ticked
    // each time. The box decides how many columns there are, 13 or 10; the cells are filled for
    // the other product too.
    QCOMPARE(cellOf(t, "00:00:00:00:00:31", "Port1"), QStringLiteral("UniTx: 77 | IN"));
    QCOMPARE(cellOf(t, "00:00:00:00:00:30", "Port1"), QStringLiteral(" | aus"));

    // Both off: every numbered port column goes; SyslogPort moves to the end.
    view.answer = [](QDialog &p) {
        groupBox(p, "QuennicRM", "Ports")->setChecked(false);
        groupBox(p, "Brontel", "Ports")->setChecked(false);
    };
    view.ConfigureView();
    for (const QString &h : headers(t))
        QVERIFY2(!h.startsWith(QStringLiteral("Port")), qPrintable(h));
    QCOMPARE(headers(t).last(), QStringLiteral("SyslogPort"));
    QCOMPARE(cellOf(t, "00:00:00:00:00:30", "SyslogPort"), QStringLiteral("514"));
}

// Both groups offer "Lüfter", and the two boxes stand for one column. It has to stay while at
// least one of them is ticked.
void TestCompareView::sharedAndMovedColumns()
{
    Device *dim = device("Dravin", "127.0.0.40", "00:00:00:00:00:40", "dim");
    qobject_cast<Dravin *>(dim)->setFan_Control(QStringLiteral("Auto"));
    Device *rm = device("QuennicRM", "127.0.0.41", "00:00:00:00:00:41", "rm");
    qobject_cast<QuennicRM *>(rm)->setFanspeed(QStringLiteral("Low"));
    fill({dim, rm});
    View view(nullptr, list, files);
    QTableWidget *t = view.table();
    view.answer = [](QDialog &p) {
        groupBox(p, "Dravin", "Lüfter")->setChecked(true);
        groupBox(p, "QuennicRM", "Lüfter")->setChecked(true);
        propertyBox(p, "FTP")->setChecked(true);
    };
    view.ConfigureView();
    QCOMPARE(headers(t).count(QStringLiteral("Lüfter")), 1);
    // The first 12 columns are the default ones, so mid(12) leaves just those added by the
    // chooser.
    QCOMPARE(headers(t).mid(12), (QStringList{"FTP", "Lüfter"}));
    QCOMPARE(cellOf(t, "00:00:00:00:00:40", "Lüfter"), QStringLiteral("Auto"));
    QCOMPARE(cellOf(t, "00:00:00:00:00:41", "Lüfter"), QStringLiteral("Low"));
    // Unticking one of the two boxes moves the shared column to the end, refilled.
    {
        auto locked = list.lock();
        // Changed behind the table's back: "High" can appear only if the column is filled again,
        // not merely moved.
        qobject_cast<QuennicRM *>(locked.devices()[1])->setFanspeed(QStringLiteral("High"));
    }
    QStringList tickedOnOpen;
    view.answer = [&](QDialog &p) {
        // Noted before anything is changed, to show that a reopened chooser starts with the ticks
        // of the last run.
        tickedOnOpen << (groupBox(p, "Dravin", "Lüfter")->isChecked() ? "dim" : "") << (groupBox(p, "QuennicRM", "Lüfter")->isChecked() ? "rm" : "");
        groupBox(p, "Dravin", "Lüfter")->setChecked(false);
        propertyBox(p, "Telnet")->setChecked(true);
    };
    view.ConfigureView();
    QCOMPARE(tickedOnOpen, (QStringList{"dim", "rm"}));
    // "Telnet" is new in this run and still lands before the moved "Lüfter".
    QCOMPARE(headers(t).mid(12), (QStringList{"FTP", "Telnet", "Lüfter"}));
    QCOMPARE(cellOf(t, "00:00:00:00:00:41", "Lüfter"), QStringLiteral("High"));
    // The Dravin keeps its value although its own box is now off, since the column remains because
    // of the other group.
    QCOMPARE(cellOf(t, "00:00:00:00:00:40", "Lüfter"), QStringLiteral("Auto"));
}

void TestCompareView::uncheckedGroupRowsGo()
{
    standardList();
    View view(nullptr, list, files);
    QTableWidget *t = view.table();
    view.answer = [](QDialog &p) { group(p, "Brontel")->setChecked(false); };
    view.ConfigureView();
    QCOMPARE(column(t, "Gerätetyp"), (QStringList{"QN", "QN", "CX"}));
    // Starts as true so that the check below also fails if the callback did not run.
    bool reopenedTicked = true;
    view.answer = [&](QDialog &p) {
        reopenedTicked = group(p, "Brontel")->isChecked();
        group(p, "Brontel")->setChecked(true);
    };
    view.ConfigureView();
    QVERIFY(!reopenedTicked);
    // Ticking the group again does not bring the removed row back into this view: the Brontel
    // stays away and three rows remain.
    QCOMPARE(column(t, "Gerätetyp"), (QStringList{"QN", "QN", "CX"}));
}

void TestCompareView::duplicateAddresses()
{
    // Two devices at one address keep their own rows and values.
    Device *a = device("Quennic", "127.0.0.50", "00:00:00:00:00:51", "first");
    qobject_cast<NetworkNode *>(a)->setTimeout(QStringLiteral("1s"));
    Device *b = device("Quennic", "127.0.0.50", "00:00:00:00:00:52", "second");
    qobject_cast<NetworkNode *>(b)->setTimeout(QStringLiteral("2s"));
    fill({a, b});
    View view(nullptr, list, files);
    QTableWidget *t = view.table();
    // Sorted by name the other way round first.
    t->sortItems(headers(t).indexOf(QStringLiteral("Kurzname")), Qt::DescendingOrder);
    // After the descending sort "second" stands in row 0 while the list has "first" at index 0.
    // Filling by row number or by the shared IP would swap or repeat the timeouts 1s and 2s.
    view.answer = [](QDialog &p) { propertyBox(p, "Timeout")->setChecked(true); };
    view.ConfigureView();
    QCOMPARE(t->rowCount(), 2);
    QCOMPARE(cellOf(t, "00:00:00:00:00:51", "Timeout"), QStringLiteral("1s"));
    QCOMPARE(cellOf(t, "00:00:00:00:00:52", "Timeout"), QStringLiteral("2s"));
    QCOMPARE(cellOf(t, "00:00:00:00:00:52", "Kurzname"), QStringLiteral("second"));
}

void TestCompareView::changedAddressKeepsRow()
{
    // A device that took another address since the view was made still
    // fills its row; one that left the list fills nothing.
    Device *a = device("Quennic", "127.0.0.55", "00:00:00:00:00:55", "moved");
    qobject_cast<NetworkNode *>(a)->setTimeout(QStringLiteral("1s"));
    Device *b = device("Quennic", "127.0.0.56", "00:00:00:00:00:56", "gone");
    qobject_cast<NetworkNode *>(b)->setTimeout(QStringLiteral("2s"));
    fill({a, b});
    View view(nullptr, list, files);
    QTableWidget *t = view.table();
    {
        auto locked = list.lock();
        locked.devices()[0]->setIP(QStringLiteral("127.0.0.57"));
        // The removed devices are counted to make sure that the predicate met exactly the one
        // intended, otherwise the empty cell expected below would prove nothing.
        QCOMPARE(locked.removeIf([](const Device &d) { return d.getShortname() == QLatin1String("gone"); }).size(), 1);
    }
    view.answer = [](QDialog &p) { propertyBox(p, "Timeout")->setChecked(true); };
    view.ConfigureView();
    // The row of the removed device stays in the table; only the new column has no item there.
    QCOMPARE(t->rowCount(), 2);
    QCOMPARE(cellOf(t, "00:00:00:00:00:55", "Timeout"), QStringLiteral("1s"));
    QCOMPARE(cellOf(t, "00:00:00:00:00:56", "Timeout"), QStringLiteral("<none>"));
}

void TestCompareView::exportCsv()
{
    Device *a = device("Quennic", "127.0.0.60", "00:00:00:00:00:60", "b\"x");
    Device *b = device("Brontel", "127.0.0.61", "00:00:00:00:00:61", "=cmd");
    fill({a, b});
    View view(nullptr, list, files);
    QTableWidget *t = view.table();
    // Clears every box but the short name and then ticks "Filter", which leaves four columns:
    // type, IPv4, name at index 2 and filter at index 3. The order matters, as the loop would
    // clear "Filter" too.
    view.answer = [](QDialog &p) {
        for (QCheckBox *c : p.findChildren<QCheckBox *>())
            if (c->text() != QLatin1String("Kurzname"))
                c->setChecked(false);
        groupBox(p, "Brontel", "Filter")->setChecked(true);
    };
    view.ConfigureView();
    // Drag "Filter" to the front and sort by name: the file keeps the
    // logical column order and takes the row order.
    t->horizontalHeader()->moveSection(t->horizontalHeader()->visualIndex(3), 0);
    // Column 2 is the short name. "=cmd" sorts before b"x, so the Brontel is written first.
    t->sortItems(2, Qt::AscendingOrder);
    QSettings().setValue("default_dir", work.path());
    files.answer = work.filePath(QStringLiteral("table.csv"));
    view.findChild<QPushButton *>(QStringLiteral("export_btn"))->click();
    QCOMPARE(files.starts, QStringList{work.path() + QStringLiteral("/table.csv | CSV File (*.csv)")});
    QVERIFY(files.boxes.isEmpty());
    QFile f(files.answer);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Headers are written bare and cells in quotes, with a semicolon after the last field as well.
    // A quote inside a cell is doubled, so b"x becomes "b""x". A text beginning with "=" gets an
    // apostrophe in front, which keeps a spreadsheet from taking it as a formula. The Quennic has
    // no filter cell and yields an empty pair of quotes. The file is opened without text mode, so
    // the bytes are compared as they are.
    QCOMPARE(f.readAll(), QByteArray("Ger\xc3\xa4tetyp;IPv4;Kurzname;Filter;\n"
                                     "\"BL\";\"127.0.0.61\";\"'=cmd\";\"aus\";\n"
                                     "\"QN\";\"127.0.0.60\";\"b\"\"x\";\"\";\n"));
    // The setting is only read.
    QCOMPARE(QSettings().value("default_dir").toString(), work.path());
}

// A device reports its revision in three bytes, a two-character one padded
// with a zero byte: the table and the exported file show the revision
// without the padding, and the file holds no NUL byte.
void TestCompareView::revisionAsReported()
{
    Device *a = device("Quennic", "127.0.0.62", "00:00:00:00:00:62", "node");
    // The explicit length 3 keeps the zero byte; constructed from the literal alone, the array
    // would end after "13".
    a->setRevision(QString::fromUtf8(QByteArray("13\0", 3)));
    fill({a});
    View view(nullptr, list, files);
    QTableWidget *t = view.table();
    QCOMPARE(cellOf(t, "00:00:00:00:00:62", "Revision"), QStringLiteral("13"));
    QSettings().setValue("default_dir", work.path());
    files.answer = work.filePath(QStringLiteral("revision.csv"));
    view.findChild<QPushButton *>(QStringLiteral("export_btn"))->click();
    QVERIFY(files.boxes.isEmpty());
    QFile f(files.answer);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray csv = f.readAll();
    QVERIFY(!csv.contains('\0'));
    const QList<QByteArray> lines = csv.split('\n');
    QVERIFY(lines.size() >= 2);
    // The column is looked up in the file's own header line, where names are unquoted, so the test
    // does not depend on the default column order. The data cell is quoted, hence the quotes in
    // the expected value.
    const int revisionColumn = int(lines[0].split(';').indexOf("Revision"));
    QVERIFY(revisionColumn >= 0);
    QCOMPARE(lines[1].split(';').value(revisionColumn), QByteArray("\"13\""));
}

void TestCompareView::exportProposal_data()
{
    QTest::addColumn<QString>("setting"); // under the work folder; "-": unset
    QTest::addColumn<bool>("inWork");     // else the documents folder
    // An empty setting stands for the work folder itself. "list.xml" is a path in it whose folder
    // exists, so the proposal is table.csv beside it. For "gone/list.xml" that folder is missing,
    // and the documents folder takes over.
    QTest::newRow("a folder") << "" << true;
    QTest::newRow("a file's path") << "list.xml" << true;
    QTest::newRow("unset") << "-" << false;
    QTest::newRow("a folder gone") << "gone/list.xml" << false;
}

// The proposal starts in the folder of the last file, never inside a
// file, and in the documents folder before there is one.
void TestCompareView::exportProposal()
{
    QFETCH(QString, setting);
    QFETCH(bool, inWork);
    standardList();
    View view(nullptr, list, files);
    if (setting != QLatin1String("-"))
        QSettings().setValue("default_dir", setting.isEmpty() ? work.path() : work.filePath(setting));
    // An empty answer acts as cancelling: the proposed path is recorded, but no file is written.
    files.answer.clear();
    view.findChild<QPushButton *>(QStringLiteral("export_btn"))->click();
    const QString folder = inWork ? work.path() : documents();
    QCOMPARE(files.starts, QStringList{folder + QStringLiteral("/table.csv | CSV File (*.csv)")});
    QVERIFY(files.boxes.isEmpty());
}

void TestCompareView::exportFailures()
{
    standardList();
    View view(nullptr, list, files);
    // Cancelled: nothing, silently.
    files.answer.clear();
    view.findChild<QPushButton *>(QStringLiteral("export_btn"))->click();
    QVERIFY(files.boxes.isEmpty());
    // The request is recorded even though it was cancelled. The settings are empty here, so the
    // proposal starts in the documents folder.
    QCOMPARE(files.starts, QStringList{documents() + QStringLiteral("/table.csv | CSV File (*.csv)")});
    // A path that does not open: the box, no file.
    files.answer = work.filePath(QStringLiteral("missing/dir/t.csv"));
    view.findChild<QPushButton *>(QStringLiteral("export_btn"))->click();
    // Exactly one entry, from the second click; the cancelled export before it added none.
    QCOMPARE(files.boxes, QStringList{"Datei konnte nicht gespeichert werden."});
    QVERIFY(!QFile::exists(files.answer));
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included after it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestCompareView)
#include "test_compareview.moc"
