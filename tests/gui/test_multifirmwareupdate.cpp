// The multi-device firmware dialog without the network: groups, the update
// list, the file choice and the compatibility marks.

#include "firmwaretesthooks.h"
#include "sim/fakeartnetlink.h"

#include "firmware/multifirmwareupdate.h"
#include "model/devices/products.h"
#include "model/discovery/devicelist.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Every call stands for another listed device.
FirmwareDeviceFacts dev(const char *name, const char *ip, const char *product, const char *revision = "13")
{
    // The counter lives for the whole run, so ids differ across tests too, not just within one
    // dialog. Inside a braced list the calls run left to right, so later entries get higher ids.
    static quint64 serial = 0;
    FirmwareDeviceFacts d;
    d.id = DeviceId(++serial);
    d.shortname = QString::fromLatin1(name);
    d.ip = QString::fromLatin1(ip);
    d.product = QString::fromLatin1(product);
    d.revision = QString::fromLatin1(revision);
    // The trees print this with two decimals, hence the "(2.10)" in the expected labels.
    d.firmware = 2.1f;
    d.aliveCount = 12;
    d.isNode = true;
    // Revision "13" gives board version "13xx". A test that needs the two to disagree overwrites
    // this field afterwards, as marksFollowTheDevice() does.
    d.boardVers = QString::fromLatin1(revision) + QStringLiteral("xx");
    d.flashsize = 128;
    return d;
}

QStringList texts(QTreeWidgetItem *parent)
{
    QStringList t;
    for (int i = 0; i < parent->childCount(); ++i)
        t.append(parent->child(i)->text(0));
    return t;
}

QStringList topTexts(QTreeWidget *tree)
{
    QStringList t;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        t.append(tree->topLevelItem(i)->text(0));
    return t;
}

// QIcon has no equality operator, so both icons are rendered at 16 pixels and the images compared.
// Pass the dialog's own style, since a standard icon can look different in another one.
bool sameIcon(const QIcon &icon, QStyle::StandardPixmap sp, QStyle *style)
{
    return icon.pixmap(16).toImage() == style->standardIcon(sp).pixmap(16).toImage();
}

} // namespace

// QtTest runs the slots in the order declared here, initTestCase() once at the start and init()
// before each test and each data row. Every test builds its own dialog; only the link, the
// temporary folder and the settings stored in it are shared.
class TestMultiFirmwareUpdate : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void form();
    void groups();
    void addAndRemove();
    void listSnapshot();
    void fileChoice_data();
    void fileChoice();
    void fileDialogStart_data();
    void fileDialogStart();
    void marksFollowTheDevice();
    void tooltipsAndSwitchedOffCheck();

private:
    // The link the dialogs are given: a fake, nothing leaves the process.
    FakeArtNetLink link;
    // Plain pointers to widgets the dialog owns, valid only while that dialog lives. A widget that
    // is not found is null; form() checks all five, the other tests use them directly.
    struct Ui
    {
        QTreeWidget *network;
        QTreeWidget *update;
        QLineEdit *file;
        QLabel *result;
        QPushButton *updateBtn;
    };
    // Looks the widgets up by object name, so renaming one in the dialog's form must be followed
    // here.
    Ui widgets(MultiFirmwareUpdate &d)
    {
        return {d.findChild<QTreeWidget *>(QStringLiteral("network_tree")),
                d.findChild<QTreeWidget *>(QStringLiteral("update_tree")),
                d.findChild<QLineEdit *>(QStringLiteral("file_edit")),
                d.findChild<QLabel *>(QStringLiteral("result_lbl")),
                d.findChild<QPushButton *>(QStringLiteral("update_btn"))};
    }
    // Opening for writing truncates, so a data row may reuse a name of an earlier row. The file is
    // closed when `f` goes out of scope, which puts the bytes on disk before the dialog reads
    // them. An unopenable file yields an empty path.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return {};
        f.write(bytes);
        return path;
    }
    // Fills the text up with dots: "Quennic #13" has 11 characters and gets 53 dots to make 64.
    // The default size lies above the 40 bytes a firmware file needs at least (see
    // fileChoice_data()). The text must not be longer than `size`.
    static QByteArray padded(const char *text, int size = 64)
    {
        QByteArray b(text);
        b.append(QByteArray(size - b.size(), '.'));
        return b;
    }
    // Clears first, so that exactly `items` are selected. The selection stays after a click, which
    // lets a test click twice on the same device.
    void select(QTreeWidget *tree, const QList<QTreeWidgetItem *> &items)
    {
        tree->clearSelection();
        for (QTreeWidgetItem *i : items)
            i->setSelected(true);
    }
    // Calls the slot by name and at once, on the same thread. It bypasses the button, so it also
    // works while that button is disabled; an unknown slot name only logs a warning, so the names
    // must match the dialog's slots exactly.
    void click(MultiFirmwareUpdate &d, const char *slot) { QMetaObject::invokeMethod(&d, slot); }

    QTemporaryDir dir;
};

void TestMultiFirmwareUpdate::initTestCase()
{
    // A failure here makes QtTest skip the tests, which could not write their files.
    QVERIFY(dir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    // A default-constructed QSettings takes its place from these two names, so they must be set
    // before the first one is made.
    QCoreApplication::setOrganizationName(QStringLiteral("LumivarkTest"));
    QCoreApplication::setApplicationName(QStringLiteral("test_multifirmwareupdate"));
    // Sends both formats to the temporary folder before any settings object exists. Qt ignores the
    // path for the native format on Windows and macOS; there the test names above keep the entries
    // apart.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
}

void TestMultiFirmwareUpdate::init()
{
    // Drops what an earlier test or row stored, such as `default_dir` or the switched-off revision
    // check, which would change the next dialog's behaviour.
    QSettings().clear();
}

void TestMultiFirmwareUpdate::form()
{
    MultiFirmwareUpdate d({}, link);
    QCOMPARE(d.windowTitle(), QStringLiteral("Multi-Firmware-Update"));
    QCOMPARE(d.minimumSize(), QSize(650, 310));
    QCOMPARE(d.font().family(), QStringLiteral("Arial"));
    const Ui ui = widgets(d);
    // Comes before the other checks because they dereference these pointers; QVERIFY leaves the
    // function when one is null.
    QVERIFY(ui.network && ui.update && ui.file && ui.result && ui.updateBtn);
    QVERIFY(!ui.updateBtn->isEnabled());
    QVERIFY(ui.file->isReadOnly());
    QCOMPARE(ui.file->placeholderText(), QStringLiteral("Datei"));
    QCOMPARE(ui.update->columnCount(), 2);
    QCOMPARE(ui.update->headerItem()->text(0), QStringLiteral("Gerät"));
    QCOMPARE(ui.update->columnWidth(0), 355);
    QCOMPARE(ui.network->selectionMode(), QAbstractItemView::ExtendedSelection);
    QVERIFY(ui.network->isHeaderHidden());
    auto *add = d.findChild<QPushButton *>(QStringLiteral("add_btn"));
    QCOMPARE(add->text(), QStringLiteral("Hinzufügen "));
    QVERIFY(!add->icon().isNull());
    // This layout direction puts the button's icon to the right of its text.
    QCOMPARE(add->layoutDirection(), Qt::RightToLeft);
}

// Groups in the order of their first device, with their count; no Solvane
// group; placeholders counted out.
void TestMultiFirmwareUpdate::groups()
{
    // The blanks around the revision are deliberate: the label must read "[Rev 3]", without them.
    FirmwareDeviceFacts node1 = dev("Node-1", "10.0.0.5", "OemQuvDravin", " 3 ");
    node1.firmware = 2.1f;
    // The placeholder P comes first, so it opens the Quennic group without being counted:
    // "Quennic(0)". The two Dravin devices share one group although the Solvane device stands
    // between them.
    MultiFirmwareUpdate d({dev("P", "Added Device1", "OemQuennic"), node1, dev("S", "10.0.0.7", "OemSolvane"),
                           dev("D2", "10.0.0.6", "OemQuvDravin")}, link);
    const Ui ui = widgets(d);
    QCOMPARE(topTexts(ui.network), (QStringList{"Quennic(0)", "Dravin(2)"}));
    QCOMPARE(texts(ui.network->topLevelItem(1)),
             (QStringList{"Node-1 10.0.0.5 [Rev 3](2.10)", "D2 10.0.0.6 [Rev 13](2.10)"}));
    QVERIFY(!ui.network->topLevelItem(1)->child(0)->icon(0).isNull());
    QVERIFY(!ui.updateBtn->isEnabled());
}

// The snapshot names each device by the list's id: two devices at one
// address stay two entries.
void TestMultiFirmwareUpdate::listSnapshot()
{
    DeviceList list(link);
    auto node = [](const char *name, const char *mac) {
        auto *n = new Quennic;
        n->setIP(QStringLiteral("127.0.1.9"));
        n->setMAC(QString::fromLatin1(mac));
        n->setShortname(QString::fromLatin1(name));
        n->setProduct_type(QStringLiteral("OemQuennic"));
        n->setRevision(QStringLiteral("13"));
        return n;
    };
    Quennic *first = node("N1", "02:00:00:00:00:91");
    Quennic *second = node("N2", "02:00:00:00:00:92");
    list.setList({first, second});
    const QList<FirmwareDeviceFacts> facts = MultiFirmwareUpdate::snapshot(list);
    QCOMPARE(facts.size(), 2);
    {
        // The ids are read through the locked list; the inner scope ends the lock before the
        // dialog is built.
        auto locked = list.lock();
        // Without this, two null ids would compare equal and the next check would prove nothing.
        QVERIFY(!locked.idOf(first).isNull());
        QVERIFY(facts[0].id == locked.idOf(first));
        QVERIFY(facts[1].id == locked.idOf(second));
    }
    QVERIFY(facts[0].id != facts[1].id);

    MultiFirmwareUpdate d(facts, link);
    const Ui ui = widgets(d);
    QTreeWidgetItem *quennic = ui.network->topLevelItem(0);
    QCOMPARE(texts(quennic), (QStringList{"N1 127.0.1.9 [Rev 13](0.00)", "N2 127.0.1.9 [Rev 13](0.00)"}));
    // Added one by one on purpose: a list that told devices apart by address would take the second
    // for the first and stay at "Quennic(1)".
    select(ui.network, {quennic->child(0)});
    click(d, "on_add_btn_clicked");
    select(ui.network, {quennic->child(1)});
    click(d, "on_add_btn_clicked");
    QCOMPARE(topTexts(ui.update), QStringList{"Quennic(2)"});
}

// One dialog goes through a chain of steps, each starting from the list the previous one left, so
// their order matters.
void TestMultiFirmwareUpdate::addAndRemove()
{
    MultiFirmwareUpdate d({dev("A", "10.0.0.1", "OemQuvDravin"), dev("B", "10.0.0.2", "OemQuvDravin"),
                           dev("Q", "10.0.0.3", "OemQuennic"), dev("P", "Added Device1", "OemQuennicPsu")}, link);
    FirmwareTestHooks t;
    d.setHooks(t.hooks());
    const Ui ui = widgets(d);
    QTreeWidgetItem *dravin = ui.network->topLevelItem(0);
    QTreeWidgetItem *quennic = ui.network->topLevelItem(1);
    QTreeWidgetItem *psu = ui.network->topLevelItem(2);
    QCOMPARE(psu->text(0), QStringLiteral("QuennicPSU(0)"));

    select(ui.network, {dravin->child(0)});
    click(d, "on_add_btn_clicked");
    QCOMPARE(topTexts(ui.update), QStringList{"Dravin(1)"});
    QTreeWidgetItem *entry = ui.update->topLevelItem(0)->child(0);
    // No file has been chosen yet, so the verdict column holds a dash and the entry has no icon.
    QCOMPARE(entry->text(1), QStringLiteral("-"));
    QVERIFY(entry->icon(0).isNull());

    // The same device again stays one entry; the group's other one joins.
    click(d, "on_add_btn_clicked");
    select(ui.network, {dravin->child(1)});
    click(d, "on_add_btn_clicked");
    QCOMPARE(topTexts(ui.update), QStringList{"Dravin(2)"});

    // A device of another group replaces the list; so does a whole group.
    select(ui.network, {quennic->child(0)});
    click(d, "on_add_btn_clicked");
    QCOMPARE(topTexts(ui.update), QStringList{"Quennic(1)"});
    select(ui.network, {dravin});
    click(d, "on_add_btn_clicked");
    QCOMPARE(topTexts(ui.update), QStringList{"Dravin(2)"});
    QCOMPARE(texts(ui.update->topLevelItem(0)),
             (QStringList{"A 10.0.0.1 [Rev 13](2.10)", "B 10.0.0.2 [Rev 13](2.10)"}));

    // An empty group adds nothing and keeps the list.
    select(ui.network, {psu});
    click(d, "on_add_btn_clicked");
    QCOMPARE(topTexts(ui.update), QStringList{"Dravin(2)"});

    // A group selected with one of its entries goes as a whole.
    select(ui.update, {ui.update->topLevelItem(0), ui.update->topLevelItem(0)->child(1)});
    click(d, "on_del_btn_clicked");
    QCOMPARE(ui.update->topLevelItemCount(), 0);
    select(ui.network, {dravin});
    click(d, "on_add_btn_clicked");

    // Removing entries retitles; removing the last one drops the group and
    // the verdict.
    ui.result->setText(QStringLiteral("old verdict"));
    ui.updateBtn->setEnabled(true);
    select(ui.update, {ui.update->topLevelItem(0)->child(0)});
    click(d, "on_del_btn_clicked");
    QCOMPARE(topTexts(ui.update), QStringList{"Dravin(1)"});
    // The items are fetched from the tree again after each removal: B has moved up to position 0.
    select(ui.update, {ui.update->topLevelItem(0)->child(0)});
    click(d, "on_del_btn_clicked");
    QCOMPARE(ui.update->topLevelItemCount(), 0);
    QVERIFY(ui.result->text().isEmpty());
    QVERIFY(!ui.updateBtn->isEnabled());
    QVERIFY(t.boxes.isEmpty());
}

void TestMultiFirmwareUpdate::fileChoice_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("valid");

    // 39 and 40 bytes lie on either side of the size limit. The rows of 100 bytes are long enough,
    // so only the suffix decides, and its case counts.
    QTest::newRow("39 bytes") << "QN.alf" << 39 << false;
    QTest::newRow(".bin") << "QN.bin" << 100 << false;
    QTest::newRow(".ALF") << "QN.ALF" << 100 << false;
    QTest::newRow("40 bytes") << "QN.alf" << 40 << true;
    QTest::newRow("ubea") << "QN.alu" << 100 << true;
}

// An invalid file clears the name, keeps the earlier data and leaves
// nothing to start; a valid one is judged at once.
void TestMultiFirmwareUpdate::fileChoice()
{
    QFETCH(QString, name);
    QFETCH(int, size);
    QFETCH(bool, valid);

    MultiFirmwareUpdate d({dev("A", "10.0.0.1", "OemQuennic")}, link);
    FirmwareTestHooks t;
    d.setHooks(t.hooks());
    const Ui ui = widgets(d);
    select(ui.network, {ui.network->topLevelItem(0)});
    click(d, "on_add_btn_clicked");

    const QByteArray earlier = padded("Quennic #13");
    t.nextFile = writeFile(QStringLiteral("first.alf"), earlier);
    click(d, "on_search_btn_clicked");
    QCOMPARE(d.firmware(), earlier);
    QCOMPARE(ui.result->text(), QStringLiteral("Alle Geräte kompatibel"));
    QVERIFY(ui.updateBtn->isEnabled());
    QCOMPARE(QSettings().value(QStringLiteral("default_dir")).toString(), t.nextFile);

    // Builds exactly `size` bytes with a readable header: 39 gives the first 39 of the 64 bytes
    // and no tail, 100 gives all 64 plus 36 dots.
    const QByteArray bytes = padded("Quennic #13", 64).left(qMin(size, 64)) + QByteArray(qMax(0, size - 64), '.');
    t.nextFile = writeFile(name, bytes);
    click(d, "on_search_btn_clicked");
    // The path is remembered even when the file is then refused.
    QCOMPARE(QSettings().value(QStringLiteral("default_dir")).toString(), t.nextFile);
    if (valid) {
        QCOMPARE(d.firmware(), bytes);
        QCOMPARE(ui.file->text(), name);
        QVERIFY(t.boxes.isEmpty());
        return;
    }
    QCOMPARE(d.firmware(), earlier);
    QVERIFY(ui.file->text().isEmpty());
    // The field is empty, but its tooltip still names the refused file.
    QCOMPARE(ui.file->toolTip(), name);
    QCOMPARE(t.titles(), QStringList{"Fehler"});
    QCOMPARE(t.boxes.first().text, QStringLiteral("Die gewählte Datei ist keine gültige Firmwaredatei."));
    QVERIFY(!ui.updateBtn->isEnabled());
    // A click that reaches the run anyway does nothing: no run, no box.
    click(d, "on_update_btn_clicked");
    // The one box is still the refusal from above.
    QCOMPARE(t.boxes.size(), 1);

    // Cancelling the file dialog changes nothing.
    t.nextFile.clear();
    click(d, "on_search_btn_clicked");
    QCOMPARE(d.firmware(), earlier);
    QCOMPARE(t.boxes.size(), 1);
}

void TestMultiFirmwareUpdate::fileDialogStart_data()
{
    QTest::addColumn<QString>("last"); // the last file chosen anywhere
    QTest::addColumn<bool>("proposed"); // whether the dialog starts on it
    QTest::newRow("a device list") << "a.txt" << false;
    QTest::newRow("a patch table") << "Patchliste_Port1.bin" << false;
    QTest::newRow("a firmware file") << "QN.alu" << true;
}

// The dialog starts in the folder of the last file, on that file only when
// it is a firmware file.
void TestMultiFirmwareUpdate::fileDialogStart()
{
    QFETCH(QString, last);
    QFETCH(bool, proposed);
    MultiFirmwareUpdate d({dev("A", "10.0.0.1", "OemQuennic")}, link);
    FirmwareTestHooks t;
    d.setHooks(t.hooks());
    // The contents are the same valid header in each row, so only the file name can decide whether
    // it is proposed.
    const QString path = writeFile(last, padded("Quennic #13"));
    QSettings().setValue(QStringLiteral("default_dir"), path);
    click(d, "on_search_btn_clicked");
    // The hook notes where the dialog would open: for "a.txt" the folder alone, for "QN.alu" the
    // full path.
    QCOMPARE(t.fileDialogStart, proposed ? path : QFileInfo(path).absolutePath());
    QVERIFY(t.boxes.isEmpty());
}

// Two devices named alike at 127.0.1.5 and 127.0.1.50, one with " [Rev" in
// its short name: each entry is judged against its own device.
void TestMultiFirmwareUpdate::marksFollowTheDevice()
{
    FirmwareDeviceFacts five = dev("Node [Rev 13", "127.0.1.5", "OemQuennic", "13");
    five.boardVers = QStringLiteral("14xx"); // unsuitable for a #13 file
    FirmwareDeviceFacts fifty = dev("Node [Rev 13", "127.0.1.50", "OemQuennic", "13");
    MultiFirmwareUpdate d({five, fifty}, link);
    FirmwareTestHooks t;
    d.setHooks(t.hooks());
    const Ui ui = widgets(d);
    QTreeWidgetItem *group = ui.network->topLevelItem(0);
    QCOMPARE(group->child(1)->data(0, MultiFirmwareUpdate::IpRole).toString(), QStringLiteral("127.0.1.50"));

    select(ui.network, {group->child(1)});
    click(d, "on_add_btn_clicked");
    t.nextFile = writeFile(QStringLiteral("QN13.alf"), padded("Quennic #13"));
    click(d, "on_search_btn_clicked");
    QTreeWidgetItem *entry = ui.update->topLevelItem(0)->child(0);
    QVERIFY(sameIcon(entry->icon(1), QStyle::SP_DialogApplyButton, d.style()));
    QVERIFY(entry->text(1).isEmpty());
    QVERIFY(ui.updateBtn->isEnabled());

    // Adding the whole group judges it at once against the file already chosen. One unsuitable
    // device is enough to turn the verdict red and block the update.
    select(ui.network, {group});
    click(d, "on_add_btn_clicked");
    QTreeWidgetItem *g = ui.update->topLevelItem(0);
    QVERIFY(sameIcon(g->child(0)->icon(1), QStyle::SP_DialogCancelButton, d.style()));
    QVERIFY(sameIcon(g->child(1)->icon(1), QStyle::SP_DialogApplyButton, d.style()));
    QCOMPARE(ui.result->text(), QStringLiteral("Nicht alle Geräte kompatibel"));
    QCOMPARE(ui.result->styleSheet(), QStringLiteral("color:red;"));
    QVERIFY(!ui.updateBtn->isEnabled());
}

// A hint's tooltip goes with a later check that raises none, a refusal's
// reason takes its place; with the check switched off the marks stay and
// the run is open.
void TestMultiFirmwareUpdate::tooltipsAndSwitchedOffCheck()
{
    MultiFirmwareUpdate d({dev("D", "10.0.0.1", "OemQuvDravin", "21x")}, link);
    FirmwareTestHooks t;
    d.setHooks(t.hooks());
    const Ui ui = widgets(d);
    select(ui.network, {ui.network->topLevelItem(0)});
    click(d, "on_add_btn_clicked");

    // This combination raises a hint, not a refusal: a warning icon and a tooltip, with the update
    // still allowed.
    t.nextFile = writeFile(QStringLiteral("MainR3_v1.24.alf"), padded("Dravin Dim #21"));
    click(d, "on_search_btn_clicked");
    // The pointer is used across the next two file choices, so a new file must update the existing
    // entry and not rebuild the list.
    QTreeWidgetItem *entry = ui.update->topLevelItem(0)->child(0);
    QVERIFY(sameIcon(entry->icon(1), QStyle::SP_MessageBoxWarning, d.style()));
    QVERIFY(entry->toolTip(0).startsWith(QStringLiteral("Firmwaredatei kompatibel. (Achtung!")));
    QVERIFY(ui.updateBtn->isEnabled());

    t.nextFile = writeFile(QStringLiteral("MainR3_v1.20.alf"), padded("Quennic #21"));
    click(d, "on_search_btn_clicked");
    // The hint is gone; the refusal says why, with the device's product,
    // revision and firmware.
    QCOMPARE(entry->toolTip(0), QStringLiteral("Revisionsfehler in Datei: Rev(21) inkompatibel mit Rev(21x)\n"
                                               "Gerät: Dravin, Revision 21x, Firmware 2.10"));
    QVERIFY(sameIcon(entry->icon(1), QStyle::SP_DialogCancelButton, d.style()));
    QVERIFY(!ui.updateBtn->isEnabled());

    // Changed while the dialog is open, so the setting has to be read at each check, not just once
    // when the dialog is built.
    QSettings().setValue(QStringLiteral("disableRevisionCheck"), true);
    t.nextFile = writeFile(QStringLiteral("other.alf"), padded("Quennic #21"));
    click(d, "on_search_btn_clicked");
    QVERIFY(ui.result->text().isEmpty());
    QVERIFY(ui.updateBtn->isEnabled());
    QVERIFY(sameIcon(entry->icon(1), QStyle::SP_DialogCancelButton, d.style()));
}

// Supplies main() with the application object the widgets need. The .moc include below is required
// because a Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestMultiFirmwareUpdate)
#include "test_multifirmwareupdate.moc"
