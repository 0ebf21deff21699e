// The device page on screen: what selecting a tree item shows, the
// port pages it opens, the pending-changes presentation and Discard.

#include "mainframeaccess.h"
#include "sim/fakeartnetlink.h"
#include "ui_mainframe.h"  // named here so that the form header is generated for this test
#include "../core/portpagefixtures.h"
#include "../core/replybytes.h"

#include "files/fileui.h"
#include "model/devices/clone.h"
#include "model/devices/products.h"
#include "property/propertyconfiguration.h"
#include "monitor/core/devicerow.h"
#include "monitor/devicetree.h"
#include "pages/portbuttonstyle.h"

#include <QtTest>

#include <QCheckBox>
#include <QFile>
#include <QTemporaryDir>
#include <QGraphicsScene>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QAbstractItemDelegate>
#include <QTableWidget>
#include <QTextDocumentFragment>
#include <QTreeWidget>

using A = MainFrameAccess;
using PortPageFixtures::setBlock;

class TestDevicePage : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void baseRows_data();
    void baseRows();
    void renameFromTreeLabel();
    void matchUnderNewAddress();
    void replacedDeviceShowsOneIdentity();
    void markedValueShownAsText();
    void unpromotedQuennicIsPromotedInPlace();
    void unpromotedProductsShowBaseOnly_data();
    void unpromotedProductsShowBaseOnly();
    void unmatchedItem();
    void deviceGoneLeavesNoDevice_data();
    void deviceGoneLeavesNoDevice();
    void startStateIsClearedState();
    void deviceLeftWhileItsItemIsCurrent_data();
    void deviceLeftWhileItsItemIsCurrent();
    void darkModeMarker();
    void buttonsByProduct_data();
    void buttonsByProduct();
    void fourPortPage();
    void portLabelsOneMeaning_data();
    void portLabelsOneMeaning();
    void portLabelsApart();
    void tabBetweenNameCells_data();
    void tabBetweenNameCells();
    void fileValueMarkedAsFile();
    void staleTooltipCleared();
    void portPictureFollowsPortState();
    void railMountOpens();
    void gatewayOpens_data();
    void gatewayOpens();
    void gatewayRefusedReason_data();
    void gatewayRefusedReason();
    void bufferPage_data();
    void bufferPage();
    void bufferEditsConnectedOnce();
    void pendingLabel();
    void nameSetBack_data();
    void nameSetBack();
    void pendingLabelAfterReplacement();
    void pendingInCompareMode();
    void discard();
    void discardShowsSameUniverse();
    void compareModeShowsLiveStates();
};

namespace {

// Listed devices and their tree items, as polling makes them.
struct Fixture
{
    FakeArtNetLink link;
    MainFrame frame{link, nullptr};
    Ui_MainFrame &ui = A::ui(frame);

    QTreeWidgetItem *add(Device *device)
    {
        {
            auto locked = A::deviceList(frame).lock();
            locked.append(device);
        }
        DeviceRow row;
        {
            auto locked = A::deviceList(frame).lock();
            row = DeviceRow::of(locked, *device);
        }
        return DeviceTree::of(ui.Device_tree)->addItem(row, false);
    }
    void select(QTreeWidgetItem *item) { ui.Device_tree->setCurrentItem(item); }
    QString cell(int row) const
    {
        const QTableWidgetItem *item = ui.BaseInfo_table->item(row, 1);
        return item ? item->text() : QString();
    }
    Device *listedAt(int i)
    {
        auto locked = A::deviceList(frame).lock();
        return locked.devices().value(i);
    }
    int logLines(const QString &text) const { return int(ui.Log_textfield->toPlainText().count(text)); }
    // A device's reply at the address, the last byte of its MAC given.
    void answer(const QString &address, const char *macByte, const QByteArray &name)
    {
        A::deviceList(frame).decodeDatagrams({{ReplyBytes::artPollReply(
                                                   address, QByteArray::fromHex(QByteArray("0050c20a1b") + macByte), name),
                                               QHostAddress(address)}});
    }
    // An item for the device listed at the address.
    QTreeWidgetItem *addListed(const QString &address)
    {
        DeviceRow row;
        {
            auto locked = A::deviceList(frame).lock();
            const Device *listed = locked.findByIP(address);
            if (!listed)
                return nullptr;
            row = DeviceRow::of(locked, *listed);
        }
        return DeviceTree::of(ui.Device_tree)->addItem(row, false);
    }
    Device *listedAt(const QString &address)
    {
        auto locked = A::deviceList(frame).lock();
        return locked.findByIP(address);
    }
};

template <typename T>
T *makeDevice(const QString &shortname, const QString &ip, const QString &product)
{
    auto *d = new T;
    d->setShortname(shortname);
    d->setLongname(shortname + QStringLiteral(" long"));
    d->setIP(ip);
    d->setMAC(QStringLiteral("aa:") + ip.section(QLatin1Char('.'), 3));
    d->setProduct_type(product);
    d->setDevicetype(QStringLiteral("Art-Net <-> DMX device"));
    return d;
}

// A gateway of this software, system text and firmware.
Brontel *makeGateway(const QString &software, const QString &dos, float firmware, int multimerge)
{
    auto *gateway = makeDevice<Brontel>("BL", "127.0.0.5", "OemQuvBrontel");
    DeviceInfo info = gateway->getDeviceInfo();
    info.setSoftware_ver(software);
    info.setDOS_ver(dos);
    gateway->setDeviceInfo(info);
    gateway->setFirmware_vers(firmware);
    gateway->setMultimerge(quint8(multimerge));
    return gateway;
}

// Signals have no public receiver count; a pointer to the protected member
// taken through a derived class reads it legally.
struct ReceiverCount : QObject
{
    static int of(QObject *sender, const char *signal)
    {
        return (sender->*(&ReceiverCount::receivers))(signal);
    }
};

bool accepts(QLineEdit *edit, QString text)
{
    const QValidator *v = edit->validator();
    int pos = 0;
    return v && v->validate(text, pos) == QValidator::Acceptable;
}

} // namespace

void TestDevicePage::init()
{
    QSettings().clear();
}

void TestDevicePage::baseRows_data()
{
    QTest::addColumn<bool>("node");
    QTest::addColumn<QString>("subnet");
    QTest::addColumn<float>("firmware");
    QTest::addColumn<QByteArray>("build");
    QTest::addColumn<QString>("revision");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("version");
    QTest::newRow("/16 and build") << true << "255.255.0.0" << 2.1f << QByteArray::fromHex("0102") << " 7 "
                                   << "127.0.0.5 /16" << "2.10_258 (Rev. 7)";
    QTest::newRow("no mask, NUL revision") << true << "255.0.255.0" << 2.1f << QByteArray::fromHex("0102")
                                           << QString(3, QChar(0)) << "127.0.0.5 /-1" << "2.10_258";
    QTest::newRow("plain device") << false << "" << 1.5f << QByteArray() << "3" << "127.0.0.5" << "1.50 (Rev. 3)";
}

void TestDevicePage::baseRows()
{
    QFETCH(bool, node);
    QFETCH(QString, subnet);
    QFETCH(float, firmware);
    QFETCH(QByteArray, build);
    QFETCH(QString, revision);
    QFETCH(QString, address);
    QFETCH(QString, version);
    Fixture f;
    Device *d = node ? makeDevice<NetworkNode>("Node", "127.0.0.5", "OemSolvane")
                     : makeDevice<Device>("Node", "127.0.0.5", "OemSolvane");
    d->setLocation(QStringLiteral("Bühne"));
    d->setFirmware_vers(firmware);
    d->setRevision(revision);
    if (auto *n = qobject_cast<NetworkNode *>(d)) {
        n->setSubnet(subnet);
        DeviceInfo info = n->getDeviceInfo();
        info.setFirmware(build);
        n->setDeviceInfo(info);
    }
    f.select(f.add(d));
    QCOMPARE(f.ui.BaseInfo_table->item(0, 0)->text(), QStringLiteral("Langname"));
    QCOMPARE(f.ui.BaseInfo_table->item(5, 0)->text(), QStringLiteral("Firmware Version"));
    QCOMPARE(f.cell(0), QStringLiteral("Node long"));
    QCOMPARE(f.cell(1), QStringLiteral("Node"));
    QCOMPARE(f.cell(2), QStringLiteral("Bühne"));
    QCOMPARE(f.cell(3), address);
    QCOMPARE(f.cell(4), QStringLiteral("aa:5"));
    QCOMPARE(f.cell(5), version);
    QCOMPARE(f.ui.BaseInfo_table->item(0, 0)->font().bold(), true);
    QVERIFY(!A::fillingUi(f.frame));
    // The product's photo.
    QCOMPARE(f.ui.Dev_graphic->scene()->items().size(), 1);
    QCOMPARE(f.ui.DynamicScreen->currentIndex(), 0);
}

void TestDevicePage::renameFromTreeLabel()
{
    Fixture f;
    auto *d = makeDevice<NetworkNode>("New", "127.0.0.5", "OemSolvane");
    QTreeWidgetItem *item = f.add(d);
    // Discovery saw a new short name; the item still reads the old key.
    {
        auto locked = A::deviceList(f.frame).lock();
        d->setTree_label(QStringLiteral("Old 127.0.0.5"));
    }
    item->setText(0, QStringLiteral("Old 127.0.0.5"));
    f.select(item);
    QCOMPARE(item->text(0), QStringLiteral("New 127.0.0.5"));
    QCOMPARE(DeviceTree::listedKey(A::deviceList(f.frame).lock(), item), (DeviceKey{"127.0.0.5", "aa:5"}));
    QCOMPARE(f.cell(1), QStringLiteral("New"));
    auto locked = A::deviceList(f.frame).lock();
    QVERIFY(d->getTree_label().isEmpty());
}

void TestDevicePage::matchUnderNewAddress()
{
    Fixture f;
    auto *d = makeDevice<NetworkNode>("Q", "127.0.0.5", "OemSolvane");
    d->setNew_IP(QStringLiteral("127.0.0.9"));
    // An item without identity, and the device's item showing the pending
    // address: its id finds the device, whatever it shows.
    auto *other = new QTreeWidgetItem(f.ui.Device_tree, {QStringLiteral("Q 127.0.0.1")});
    QTreeWidgetItem *item = f.add(d);
    item->setText(0, QStringLiteral("Q 127.0.0.9"));
    f.select(other);
    QVERIFY(!f.ui.BaseInfo_table->item(0, 1));
    f.select(item);
    QCOMPARE(f.cell(3), QStringLiteral("127.0.0.5 /8"));
}

// Another device answers at a listed address (the device was replaced):
// the base information shows that device's names with its MAC, never the
// names of one with the MAC of the other.
void TestDevicePage::replacedDeviceShowsOneIdentity()
{
    Fixture f;
    const QString address = QStringLiteral("127.0.0.5");
    f.answer(address, "05", "Former");
    QTreeWidgetItem *item = f.addListed(address);
    QVERIFY(item);
    f.select(item);
    QCOMPARE(f.cell(1), QStringLiteral("Former"));
    QCOMPARE(f.cell(4), QStringLiteral("0:50:C2:A:1B:5"));

    f.answer(address, "99", "Successor");
    f.select(nullptr);
    f.select(item);
    QCOMPARE(f.cell(1), QStringLiteral("Successor"));
    QCOMPARE(f.cell(4), QStringLiteral("0:50:C2:A:1B:99"));
}

// A name edited on the page differs from what the device reports: the cell
// is in italics and its tooltip says so, the device's name (which came from
// the network) shown as the text it is, never as markup.
void TestDevicePage::markedValueShownAsText()
{
    Fixture f;
    const QString address = QStringLiteral("127.0.0.5");
    f.answer(address, "05", "<b>A</b>");
    QTreeWidgetItem *item = f.addListed(address);
    QVERIFY(item);
    f.select(item);
    QVERIFY(f.ui.BaseInfo_table->item(1, 1)->toolTip().isEmpty());
    QVERIFY(!f.ui.BaseInfo_table->item(1, 1)->font().italic());
    QTableWidget *table = f.ui.BaseInfo_table;
    emit table->cellDoubleClicked(1, 1);
    auto *editor = qobject_cast<QLineEdit *>(table->indexWidget(table->model()->index(1, 1)));
    QVERIFY(editor);
    editor->setText(QStringLiteral("B"));
    emit table->itemDelegate()->commitData(editor);
    emit table->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
    QTRY_VERIFY(!table->indexWidget(table->model()->index(1, 1)));
    const QTableWidgetItem *cell = table->item(1, 1);
    QCOMPARE(cell->text(), QStringLiteral("B"));
    QVERIFY(cell->font().italic());
    QCOMPARE(QTextDocumentFragment::fromHtml(cell->toolTip()).toPlainText(),
             QStringLiteral("Vorgemerkte Änderung; das Gerät meldet: <b>A</b>"));
    // The long name, not edited, is not marked.
    QVERIFY(table->item(0, 1)->toolTip().isEmpty());
    QVERIFY(!table->item(0, 1)->font().italic());
    // Filled again from the copy: the same.
    f.select(nullptr);
    f.select(item);
    QCOMPARE(table->item(1, 1)->text(), QStringLiteral("B"));
    QVERIFY(table->item(1, 1)->font().italic());
    QCOMPARE(QTextDocumentFragment::fromHtml(table->item(1, 1)->toolTip()).toPlainText(),
             QStringLiteral("Vorgemerkte Änderung; das Gerät meldet: <b>A</b>"));
}

void TestDevicePage::unpromotedQuennicIsPromotedInPlace()
{
    Fixture f;
    f.add(makeDevice<Device>("First", "127.0.0.4", "OemSolvane"));
    auto *plain = makeDevice<Device>("Q", "127.0.0.5", "OemQuennic");
    QTreeWidgetItem *item = f.add(plain);
    f.add(makeDevice<Device>("Last", "127.0.0.6", "OemSolvane"));
    f.select(item->child(0));
    QCOMPARE(f.ui.DynamicScreen->currentIndex(), 1);
    Device *listed = f.listedAt(1);
    QVERIFY(listed != plain);
    QVERIFY(qobject_cast<Quennic *>(listed));
    {
        auto locked = A::deviceList(f.frame).lock();
        QCOMPARE(locked.devices().size(), 3);
        QCOMPARE(listed->getShortname(), QStringLiteral("Q"));
        QCOMPARE(listed->getIP(), QStringLiteral("127.0.0.5"));
        QCOMPARE(listed->getMAC(), QStringLiteral("aa:5"));
    }
    QCOMPARE(f.cell(1), QStringLiteral("Q"));
    // Selected again: the promoted object stays.
    f.select(item);
    QCOMPARE(f.listedAt(1), listed);

    // A copy is never promoted: its device keeps its class.
    auto *plainPsu = makeDevice<Device>("P", "127.0.0.7", "OemQuennicPsu");
    QTreeWidgetItem *psuItem = f.add(plainPsu);
    Device *copy = f.frame.getEditableCopy(plainPsu);
    QVERIFY(copy);
    f.select(psuItem);
    QCOMPARE(f.listedAt(3), plainPsu);
    QCOMPARE(f.cell(1), QStringLiteral("P"));
}

void TestDevicePage::unpromotedProductsShowBaseOnly_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("entry");
    QTest::newRow("Dravin") << "OemQuvDravin" << "Portkonfiguration";
    QTest::newRow("Brontel") << "OemQuvBrontel" << "Portkonfiguration";
    QTest::newRow("Caldrix") << "OemQuvCaldrix" << "Pufferkonfiguration";
    QTest::newRow("RM") << "OemZunTrelvonet" << "Portkonfiguration";
}

void TestDevicePage::unpromotedProductsShowBaseOnly()
{
    QFETCH(QString, product);
    QFETCH(QString, entry);
    Fixture f;
    auto *plain = makeDevice<Device>("X", "127.0.0.5", product);
    QTreeWidgetItem *item = f.add(plain);
    QCOMPARE(item->child(0)->text(0), entry);
    f.select(item->child(0));
    QCOMPARE(f.cell(1), QStringLiteral("X"));
    QCOMPARE(f.ui.Dev_graphic->scene()->items().size(), 1);
    QCOMPARE(f.listedAt(0), plain);
    QVERIFY(!A::fillingUi(f.frame));
    // The rail-mount and gateway pages need their class to open.
    QVERIFY(f.ui.DynamicScreen->currentIndex() != 2 && f.ui.DynamicScreen->currentIndex() != 3);
}

void TestDevicePage::unmatchedItem()
{
    Fixture f;
    f.ui.DynamicScreen->setCurrentIndex(3);
    auto *item = new QTreeWidgetItem(f.ui.Device_tree, {QStringLiteral("Nobody 127.0.0.50")});
    f.select(item);
    QCOMPARE(f.ui.DynamicScreen->currentIndex(), 0);
    // The page of no device: the rows named, no value.
    QVERIFY(f.ui.BaseInfo_table->item(0, 0));
    QVERIFY(!f.ui.BaseInfo_table->item(0, 1));
    QVERIFY(!A::fillingUi(f.frame));
}

void TestDevicePage::deviceGoneLeavesNoDevice_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<bool>("portEntry");
    QTest::addColumn<bool>("deleteList");
    QTest::newRow("four-port node, list deleted") << "OemQuennic" << false << true;
    QTest::newRow("gateway's port page, list deleted") << "OemQuvBrontel" << true << true;
    QTest::newRow("four-port node, its entry removed") << "OemQuennic" << false << false;
    QTest::newRow("gateway, its entry removed") << "OemQuvBrontel" << false << false;
}

void TestDevicePage::deviceGoneLeavesNoDevice()
{
    QFETCH(QString, product);
    QFETCH(bool, portEntry);
    QFETCH(bool, deleteList);
    Fixture f;
    Device *d = product == QLatin1String("OemQuennic")
                    ? static_cast<Device *>(makeDevice<Quennic>("Gone", "127.0.0.5", product))
                    : makeDevice<Brontel>("Gone", "127.0.0.5", product);
    QTreeWidgetItem *item = f.add(d);
    f.select(portEntry ? item->child(0) : item);
    QCOMPARE(f.cell(1), QStringLiteral("Gone"));
    QVERIFY(f.ui.Ident_btn->isEnabled());
    QVERIFY(f.ui.Properties_btn->isEnabled());

    if (deleteList) {
        f.ui.actionDeleteList->trigger();
    } else {
        item->setSelected(true);
        f.frame.removeEntry();
    }
    QCOMPARE(f.ui.Device_tree->topLevelItemCount(), 0);
    QCOMPARE(A::deviceList(f.frame).lock().devices().size(), 0);

    // Nothing of the device stays: no names, address, picture or port
    // numbers, and no command offered for it.
    QCOMPARE(f.ui.DynamicScreen->currentIndex(), 0);
    for (int r = 0; r < f.ui.BaseInfo_table->rowCount(); ++r)
        QVERIFY2(f.cell(r).isEmpty(), qPrintable(f.cell(r)));
    QVERIFY(f.ui.Dev_graphic->scene()->items().isEmpty());
    for (QLabel *label : {f.ui.Port1_lbl, f.ui.Port2_lbl, f.ui.Port3_lbl, f.ui.Port4_lbl})
        QVERIFY(!label->isVisibleTo(&f.frame));
    for (QPushButton *button : {f.ui.Ident_btn, f.ui.Default_btn, f.ui.Reset_btn, f.ui.Properties_btn}) {
        QVERIFY2(!button->isEnabled(), qPrintable(button->objectName()));
        QCOMPARE(button->toolTip(), QStringLiteral("Kein Gerät ausgewählt"));
    }
    QVERIFY(!f.ui.Cues_btn->isVisibleTo(&f.frame));
    QVERIFY(!A::fillingUi(f.frame));

    // Another device at that address: its page shows once it is selected.
    QTreeWidgetItem *next = f.add(makeDevice<Quennic>("Next", "127.0.0.5", QStringLiteral("OemQuennic")));
    f.select(next);
    QCOMPARE(f.cell(1), QStringLiteral("Next"));
    QVERIFY(f.ui.Port1_lbl->isVisibleTo(&f.frame));
    for (QPushButton *button : {f.ui.Ident_btn, f.ui.Default_btn, f.ui.Reset_btn, f.ui.Properties_btn})
        QVERIFY2(button->isEnabled(), qPrintable(button->objectName()));
}

namespace {

// What the base page offers without a device.
struct PageState
{
    int screen = -1;
    QStringList labels;
    QStringList values;
    QStringList enabled;
    bool cues = false;
    bool portNumbers = false;
    int pictureItems = -1;
    bool operator==(const PageState &) const = default;
};

PageState pageState(MainFrame &frame)
{
    Ui_MainFrame &ui = A::ui(frame);
    PageState s;
    s.screen = ui.DynamicScreen->currentIndex();
    for (int r = 0; r < ui.BaseInfo_table->rowCount(); ++r) {
        const QTableWidgetItem *label = ui.BaseInfo_table->item(r, 0);
        const QTableWidgetItem *value = ui.BaseInfo_table->item(r, 1);
        s.labels << (label ? label->text() : QStringLiteral("<none>"));
        s.values << (value ? value->text() : QString());
    }
    for (QPushButton *button : {ui.Ident_btn, ui.Default_btn, ui.Reset_btn, ui.Properties_btn})
        if (button->isEnabled())
            s.enabled << button->objectName();
    s.cues = ui.Cues_btn->isVisibleTo(&frame);
    s.portNumbers = ui.Port1_lbl->isVisibleTo(&frame);
    s.pictureItems = ui.Dev_graphic->scene() ? int(ui.Dev_graphic->scene()->items().size()) : 0;
    return s;
}

QByteArray describe(const PageState &s)
{
    return QStringLiteral("screen %1, labels [%2], values [%3], enabled [%4], cues %5, port numbers %6, picture %7")
        .arg(s.screen)
        .arg(s.labels.join(u'|'), s.values.join(u'|'), s.enabled.join(u' '))
        .arg(s.cues)
        .arg(s.portNumbers)
        .arg(s.pictureItems)
        .toUtf8();
}

} // namespace

// The window as it starts is the window after "Geräteliste löschen": no
// command offered for a device there is not, the rows named.
void TestDevicePage::startStateIsClearedState()
{
    Fixture f;
    const PageState start = pageState(f.frame);
    QVERIFY2(start.enabled.isEmpty(), describe(start).constData());
    QCOMPARE(start.labels, (QStringList{"Langname", "Kurzname", "Standort", "IP-Adresse", "MAC-Adresse",
                                        "Firmware Version"}));
    QCOMPARE(start.values, QStringList(6, QString()));

    // A click on a button offered at start would do nothing: none is.
    QTreeWidgetItem *item = f.add(makeDevice<Quennic>("Shown", "127.0.0.5", QStringLiteral("OemQuennic")));
    f.select(item);
    QVERIFY(pageState(f.frame).enabled.contains(QStringLiteral("Ident_btn")));
    f.ui.actionDeleteList->trigger();
    const PageState cleared = pageState(f.frame);
    QVERIFY2(start == cleared, (describe(start) + "\n != " + describe(cleared)).constData());
}

void TestDevicePage::deviceLeftWhileItsItemIsCurrent_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<bool>("portEntry");
    QTest::newRow("four-port node") << "OemQuennic" << false;
    QTest::newRow("gateway") << "OemQuvBrontel" << false;
    QTest::newRow("gateway's port page") << "OemQuvBrontel" << true;
    QTest::newRow("four-port node's port page") << "OemQuennic" << true;
}

// The device leaves the list while its item is still the current one (no
// removal through the tree cleared it first): the next refresh shows no
// device instead of the departed one's page.
void TestDevicePage::deviceLeftWhileItsItemIsCurrent()
{
    QFETCH(QString, product);
    QFETCH(bool, portEntry);
    Fixture f;
    const PageState none = pageState(f.frame);
    Device *d = product == QLatin1String("OemQuennic")
                    ? static_cast<Device *>(makeDevice<Quennic>("Left", "127.0.0.6", product))
                    : makeDevice<Brontel>("Left", "127.0.0.6", product);
    QTreeWidgetItem *item = f.add(d);
    f.select(portEntry ? item->child(0) : item);
    QVERIFY(f.ui.Device_tree->currentItem());
    if (!portEntry)
        QCOMPARE(f.cell(1), QStringLiteral("Left"));
    {
        auto locked = A::deviceList(f.frame).lock();
        QCOMPARE(locked.removeIf([d](const Device &listed) { return &listed == d; }).size(), 1);
    }
    f.frame.performRefresh();
    QCOMPARE(A::deviceList(f.frame).lock().devices().size(), 0);
    const PageState after = pageState(f.frame);
    QVERIFY2(after == none, (describe(after) + "\n != " + describe(none)).constData());
    QVERIFY(!A::fillingUi(f.frame));
}

void TestDevicePage::darkModeMarker()
{
    for (bool dark : {false, true}) {
        Fixture f;
        A::darkMode(f.frame) = dark;
        f.select(f.add(makeDevice<NetworkNode>("Q", "127.0.0.5", "OemSolvane")));
        for (int row = 0; row < 3; ++row) {
            const QIcon icon = f.ui.BaseInfo_table->item(row, 1)->icon();
            QVERIFY(!icon.isNull());
            const QImage image = icon.pixmap(QSize(32, 32)).toImage();
            int opaque = 0;
            int white = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    if (c.alpha() < 200)
                        continue;
                    ++opaque;
                    white += c.red() == 255 && c.green() == 255 && c.blue() == 255;
                }
            }
            QVERIFY(opaque > 0);
            QCOMPARE(white == opaque, dark);
        }
        QVERIFY(f.ui.BaseInfo_table->item(3, 1)->icon().isNull());
    }
}

void TestDevicePage::buttonsByProduct_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("devicetype");
    QTest::addColumn<bool>("labels");
    QTest::addColumn<bool>("cues");
    QTest::newRow("Quennic") << "OemQuennic" << "Art-Net <-> DMX device" << true << false;
    QTest::newRow("gateway") << "OemQuvBrontel" << "Art-Net <-> DMX device" << false << true;
    QTest::newRow("other maker") << "Elsewhere" << "Art-Net <-> DMX device" << false << false;
    QTest::newRow("tool") << "" << "Configuration or diagnostic tool" << false << false;
}

void TestDevicePage::buttonsByProduct()
{
    QFETCH(QString, product);
    QFETCH(QString, devicetype);
    QFETCH(bool, labels);
    QFETCH(bool, cues);
    Fixture f;
    f.ui.Cues_btn->setToolTip(QStringLiteral("previous"));
    Device *d = product == QLatin1String("OemQuennic") ? makeDevice<Quennic>("D", "127.0.0.5", product)
                : product == QLatin1String("OemQuvBrontel") ? makeDevice<Brontel>("D", "127.0.0.5", product)
                                                            : makeDevice<NetworkNode>("D", "127.0.0.5", product);
    d->setDevicetype(devicetype);
    f.select(f.add(d));
    QCOMPARE(f.ui.Port1_lbl->isVisibleTo(&f.frame), labels);
    QCOMPARE(f.ui.Port4_lbl->isVisibleTo(&f.frame), labels);
    QCOMPARE(f.ui.Cues_btn->isVisibleTo(&f.frame), cues);
    QCOMPARE(f.ui.verticalSpacer->sizeHint().height(), cues ? 42 : 82);
    if (cues)
        QVERIFY(f.ui.Cues_btn->toolTip().isEmpty());
    // The property dialog opens for the configurable products only.
    const bool configurable = devicetype == QLatin1String("Art-Net <-> DMX device")
                              && (product == QLatin1String("OemQuennic") || product == QLatin1String("OemQuvBrontel"));
    QCOMPARE(f.ui.Properties_btn->isEnabled(), configurable);
    // A greyed command says why, a usable one carries no such word.
    for (QPushButton *b : {f.ui.Ident_btn, f.ui.Default_btn, f.ui.Reset_btn, f.ui.Properties_btn})
        QVERIFY2(b->isEnabled() == b->toolTip().isEmpty(), qPrintable(b->objectName() + b->toolTip()));
    if (!configurable)
        QCOMPARE(f.ui.Properties_btn->toolTip(),
                 QStringLiteral("Dieses Gerät hat keine Eigenschaften, die sich hier einstellen lassen"));
    // The cue memories are built: a gateway's button follows its rule (FTP
    // off, no "rtems": the TFTP path, usable).
    if (cues)
        QVERIFY(f.ui.Cues_btn->isEnabled());
    // Update is built: no page rule disables it.
    QVERIFY(f.ui.Update_btn->isEnabled());
    // The port buttons' dialogs are built: only their pages' rules decide.
    QVERIFY(!A::unbuiltButtons(f.frame).contains(f.ui.Properties_btn));
    for (QPushButton *b : {f.ui.Port1_btn, f.ui.Port4_btn, f.ui.rmport1_btn, f.ui.blout7_btn})
        QVERIFY(!A::unbuiltButtons(f.frame).contains(b));
}

void TestDevicePage::fourPortPage()
{
    Fixture f;
    auto *q = makeDevice<Quennic>("Q", "127.0.0.5", "OemQuennic");
    q->setProtocol(QStringLiteral("Art-Net"));
    q->setFirmware_vers(2.0f);
    q->setRevision(QStringLiteral("13"));
    QByteArray out(80, '\0');
    QByteArray in(80, '\0');
    setBlock(out, 1, 0x81, 5);
    setBlock(in, 2, 0x01, 3);
    q->setPorts_Out(out);
    q->setPorts_In(in);
    QByteArray status(84, '\0');
    status[20] = char(3);
    q->setPortstatus1(status);
    QTreeWidgetItem *item = f.add(q);
    f.select(item->child(0));
    QCOMPARE(f.ui.DynamicScreen->currentIndex(), 1);
    QCOMPARE(f.ui.Uni1_edit->text(), QStringLiteral("4"));
    QCOMPARE(f.ui.Port1_lbl->text(), QStringLiteral("4"));
    QCOMPARE(f.ui.Uni2_edit->text(), QStringLiteral("2"));
    QVERIFY(f.ui.Port1_check->isChecked());
    QVERIFY(f.ui.RDM1_check->isChecked());
    QVERIFY(f.ui.RDM1_check->isEnabled());
    QCOMPARE(PortButtonStyle::borderColor(f.ui.Port1_btn), QStringLiteral("881"));
    QCOMPARE(f.ui.Port1_btn->toolTip(), QStringLiteral("DMX-Ausgang: Hold"));
    QCOMPARE(PortButtonStyle::borderColor(f.ui.Port2_btn), QStringLiteral("444"));
    QCOMPARE(f.ui.Port2_btn->toolTip(), QStringLiteral("DMX-Eingang: inaktiv"));
    // Port 3 is active in neither direction: no universe under the picture.
    QCOMPARE(f.ui.Port3_lbl->text(), QString(QChar(0x2013)));
    QCOMPARE(f.ui.Imagewidget->styleSheet(),
             QStringLiteral("border-image: url(:/image/QN_Flat.JPG) 0 0 0 0 stretch stretch;"));
    QCOMPARE(f.ui.horizontalLayout_3->contentsMargins(), QMargins(50, 24, 49, 34));
    // The base page shows the same number under the photo.
    f.select(item);
    QCOMPARE(f.ui.DynamicScreen->currentIndex(), 0);
    QCOMPARE(f.ui.Port1_lbl->text(), QStringLiteral("4"));
}

void TestDevicePage::portLabelsOneMeaning_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<QByteArray>("portsOut");
    QTest::addColumn<QByteArray>("portsIn");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("tooltips");
    const auto blocks = [](std::initializer_list<std::tuple<int, quint8, quint16>> set) {
        QByteArray table(80, '\0');
        for (const auto &[port, flags, universe] : set)
            setBlock(table, port, flags, universe);
        return table;
    };
    const QString dash(QChar(0x2013));
    // Art-Net up to firmware 2.09 keeps universe + 1: the block's 298 is
    // universe 297 on the device.
    // A port runs while its block holds a universe (an output also with a
    // merge mode of 16 or more), whatever its direction bit says.
    QTest::newRow("four universes, one without its direction bit")
        << "OemQuennic" << blocks({{1, 0x01, 298}, {2, 0x81, 299}, {4, 0x00, 7}}) << blocks({{3, 0x01, 556}})
        << QStringList{"297", "298", "555", "6"}
        << QStringList{"Universe von Port 1", "Universe von Port 2", "Universe von Port 3", "Universe von Port 4"};
    QTest::newRow("a port taken without a universe is not active")
        << "OemQuennic" << blocks({{1, 0x01, 0}, {2, 0x01, 31}}) << blocks({{3, 0x01, 0}, {4, 0x01, 557}})
        << QStringList{dash, "30", dash, "556"}
        << QStringList{"Port 1 nicht aktiv", "Universe von Port 2", "Port 3 nicht aktiv", "Universe von Port 4"};
    QTest::newRow("dimmer: the dimmer output and the input")
        << "OemQuvDravin" << blocks({{1, 0x00, 9}, {3, 0x02, 12}}) << blocks({{4, 0x01, 40}})
        << QStringList{"8", dash, "11", "39"}
        << QStringList{"Universe von Port 1", "Port 2 nicht aktiv", "Universe von Port 3", "Universe von Port 4"};
    QTest::newRow("tables that do not reach the ports") << "OemQuennic" << QByteArray(15, '\0') << QByteArray()
                                                        << QStringList{dash, dash, dash, dash}
                                                        << QStringList{"Port 1 nicht aktiv", "Port 2 nicht gemeldet",
                                                                       "Port 3 nicht gemeldet", "Port 4 nicht gemeldet"};
}

// Under the picture every label shows the same thing: the universe the
// port page shows for the port, or a dash where the port carries none.
void TestDevicePage::portLabelsOneMeaning()
{
    QFETCH(QString, product);
    QFETCH(QByteArray, portsOut);
    QFETCH(QByteArray, portsIn);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, tooltips);
    Fixture f;
    Quennic *q = product == QLatin1String("OemQuvDravin") ? makeDevice<Dravin>("D", "127.0.0.5", product)
                                                          : makeDevice<Quennic>("Q", "127.0.0.5", product);
    q->setProtocol(QStringLiteral("Art-Net"));
    q->setFirmware_vers(2.0f);
    q->setPorts_Out(portsOut);
    q->setPorts_In(portsIn);
    QTreeWidgetItem *item = f.add(q);
    // A previous device's numbers do not stay either.
    f.ui.Port4_lbl->setText(QStringLiteral("4"));
    f.select(item);
    const QList<QLabel *> shown{f.ui.Port1_lbl, f.ui.Port2_lbl, f.ui.Port3_lbl, f.ui.Port4_lbl};
    QStringList texts;
    QStringList tips;
    for (QLabel *label : shown) {
        QVERIFY(label->isVisibleTo(&f.frame));
        texts << label->text();
        tips << label->toolTip();
    }
    QCOMPARE(texts, labels);
    QCOMPARE(tips, tooltips);
    // The port page shows the same universe in each active port's edit,
    // and its Enable box is ticked exactly where the label names a universe.
    f.select(item->child(0));
    const QList<QLineEdit *> edits{f.ui.Uni1_edit, f.ui.Uni2_edit, f.ui.Uni3_edit, f.ui.Uni4_edit};
    const QList<QCheckBox *> enables{f.ui.Port1_check, f.ui.Port2_check, f.ui.Port3_check, f.ui.Port4_check};
    for (int k = 0; k < 4; ++k) {
        const bool active = labels[k] != QString(QChar(0x2013));
        if (active)
            QCOMPARE(edits[k]->text(), labels[k]);
        if (tooltips[k].endsWith(QLatin1String("nicht gemeldet")))
            continue;
        QVERIFY2(enables[k]->isChecked() == active, qPrintable(QStringLiteral("port %1").arg(k + 1)));
    }
}

void TestDevicePage::staleTooltipCleared()
{
    Fixture f;
    auto *dravin = makeDevice<Dravin>("D", "127.0.0.5", "OemQuvDravin");
    QByteArray in(80, '\0');
    setBlock(in, 4, 0x01, 2);
    dravin->setPorts_In(in);
    QByteArray status(84, '\0');
    status[0] = char(2);
    dravin->setPortstatus4(status);
    QTreeWidgetItem *first = f.add(dravin);
    auto *q = makeDevice<Quennic>("Q", "127.0.0.6", "OemQuennic");
    QTreeWidgetItem *second = f.add(q);
    f.select(first->child(0));
    QCOMPARE(f.ui.Port4_btn->toolTip(), QStringLiteral("Fehler an DMX-Eingang"));
    QCOMPARE(f.ui.Uni4_edit->toolTip(), QStringLiteral("Sende an Universe"));
    QCOMPARE(f.ui.Port4_check->toolTip(), QStringLiteral("Sende Daten über Netzwerk"));
    f.select(second->child(0));
    // Port 4 of the Quennic is taken in neither direction: it shows its
    // output block, nothing of the dimmer's port stays.
    QCOMPARE(f.ui.Port4_btn->toolTip(), QStringLiteral("DMX-Ausgang: inaktiv"));
    QCOMPARE(PortButtonStyle::borderColor(f.ui.Port4_btn), QStringLiteral("444"));
    QVERIFY(f.ui.Uni4_edit->toolTip().isEmpty());
    QVERIFY(f.ui.Uni4_edit->styleSheet().isEmpty());
}

// A port switched off by its box is not lit although the device, which has
// not taken the switch yet, still reports a held output there: its ring and
// tooltip are those of port 3, a port the device reports off and inactive.
// The ring follows at once and again when the page is filled from the copy;
// with the copy discarded the device's own state is shown again. Port 2,
// which the device reports off with a held state, keeps the ring its status
// gives (the device's word, not a switch on the page).
void TestDevicePage::portPictureFollowsPortState()
{
    Fixture f;
    auto *q = makeDevice<Quennic>("Q", "127.0.0.5", "OemQuennic");
    q->setProtocol(QStringLiteral("Art-Net"));
    q->setFirmware_vers(2.2f);
    q->setRevision(QStringLiteral("13"));
    QByteArray out(80, '\0');
    setBlock(out, 1, 0x81, 5);
    setBlock(out, 2, 0x81, 0);
    setBlock(out, 4, 0x81, 9);
    q->setPorts_Out(out);
    q->setPorts_In(QByteArray(80, '\0'));
    // Ports 1, 2 and 4 report a held output, port 3 an inactive one.
    QByteArray held(84, '\0');
    held[20] = char(3);
    q->setPortstatus1(held);
    q->setPortstatus2(held);
    q->setPortstatus4(held);
    QTreeWidgetItem *item = f.add(q);
    f.select(item->child(0));
    QCOMPARE(f.ui.DynamicScreen->currentIndex(), 1);
    const QString offRing = PortButtonStyle::borderColor(f.ui.Port3_btn);
    const QString offTip = f.ui.Port3_btn->toolTip();
    QVERIFY(!f.ui.Port3_check->isChecked());
    QCOMPARE(offTip, QStringLiteral("DMX-Ausgang: inaktiv"));
    // Port 1 is on and lit as its state says; so is port 2, reported off.
    QVERIFY(f.ui.Port1_check->isChecked());
    const QString heldRing = PortButtonStyle::borderColor(f.ui.Port1_btn);
    QCOMPARE(heldRing, QStringLiteral("881"));
    QVERIFY(!f.ui.Port2_check->isChecked());
    QCOMPARE(PortButtonStyle::borderColor(f.ui.Port2_btn), heldRing);
    QVERIFY(f.ui.Port4_check->isChecked());
    QCOMPARE(PortButtonStyle::borderColor(f.ui.Port4_btn), heldRing);
    QCOMPARE(f.ui.Port4_btn->toolTip(), QStringLiteral("DMX-Ausgang: Hold"));

    f.ui.Port4_check->click();
    QVERIFY(!f.ui.Port4_check->isChecked());
    QVERIFY(!f.ui.Changes_lbl->isHidden());
    QCOMPARE(PortButtonStyle::borderColor(f.ui.Port4_btn), offRing);
    QCOMPARE(f.ui.Port4_btn->toolTip(), offTip);
    // Filled again from the copy: the same.
    f.select(item);
    f.select(item->child(0));
    QVERIFY(!f.ui.Port4_check->isChecked());
    QCOMPARE(PortButtonStyle::borderColor(f.ui.Port4_btn), offRing);
    QCOMPARE(f.ui.Port4_btn->toolTip(), offTip);
    QCOMPARE(PortButtonStyle::borderColor(f.ui.Port1_btn), heldRing);
    QCOMPARE(PortButtonStyle::borderColor(f.ui.Port2_btn), heldRing);
    // Discarded: the device's port 4, on and held.
    f.ui.Discard_btn->click();
    QVERIFY(f.ui.Port4_check->isChecked());
    QCOMPARE(PortButtonStyle::borderColor(f.ui.Port4_btn), heldRing);
    QCOMPARE(f.ui.Port4_btn->toolTip(), QStringLiteral("DMX-Ausgang: Hold"));
}

void TestDevicePage::railMountOpens()
{
    Fixture f;
    auto *rm = makeDevice<QuennicRM>("RM", "127.0.0.5", "OemZunTrelvonet");
    rm->setMultimerge(1);
    // A firmware that takes port records.
    rm->setFirmware_vers(2.1f);
    QTreeWidgetItem *item = f.add(rm);
    // As the 13-port group leaves it.
    for (QPushButton *b : {f.ui.rmport2_btn, f.ui.rmport3_btn, f.ui.rmport4_btn, f.ui.rmport5_btn, f.ui.rmport6_btn}) {
        PortButtonStyle::setFramed(b, false);
        b->setEnabled(false);
    }
    PortButtonStyle::setGroupShown(f.ui.rm1to6_btn, false);
    PortButtonStyle::setGroupShown(f.ui.rm13_btn, true);
    f.ui.rmport3_check->setEnabled(false);
    f.select(item->child(0));
    QCOMPARE(f.ui.DynamicScreen->currentIndex(), 2);
    for (QPushButton *b : {f.ui.rmport2_btn, f.ui.rmport3_btn, f.ui.rmport4_btn, f.ui.rmport5_btn, f.ui.rmport6_btn}) {
        QVERIFY(PortButtonStyle::isFramed(b));
        QVERIFY(b->isEnabled());
    }
    QVERIFY(PortButtonStyle::isGroupShown(f.ui.rm1to6_btn));
    QVERIFY(!PortButtonStyle::isGroupShown(f.ui.rm7to12_btn));
    QVERIFY(!PortButtonStyle::isGroupShown(f.ui.rm13_btn));
    QVERIFY(f.ui.rmport3_check->isEnabled());
    QVERIFY(f.ui.rminout6_cb->isEnabled());
    QVERIFY(!f.ui.rmport1_edit->isEnabled());
    QVERIFY(!f.ui.rmport6_edit->isEnabled());
    QCOMPARE(f.ui.widget->styleSheet(), QStringLiteral("border-image: url(:/image/QNRM_1to6.JPG) 0 0 0 0;"));
    QCOMPARE(f.ui.borderwidget->styleSheet(),
             QStringLiteral("border-image: url(:/image/Rm_background_1.jpg) 0 0 0 0;"));
    // The device item shows the base page, without port labels.
    f.select(item);
    QCOMPARE(f.ui.DynamicScreen->currentIndex(), 0);
    QVERIFY(!f.ui.Port1_lbl->isVisibleTo(&f.frame));
}

void TestDevicePage::gatewayOpens_data()
{
    QTest::addColumn<QString>("software");
    QTest::addColumn<int>("multimerge");
    QTest::addColumn<bool>("inputs");
    QTest::addColumn<bool>("topRow");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QMargins>("margins");
    QTest::addColumn<QString>("dos");
    QTest::addColumn<float>("firmware");
    // The row shown first and the other row, as their pictures name them.
    QTest::addColumn<QString>("rowPicture");
    QTest::addColumn<QString>("otherRowPicture");
    QTest::newRow("first model") << "Brontel1" << 0 << false << true << "BL_Flat.JPG" << QMargins(53, 10, 260, 9)
                                 << "" << 1.9f << "BL1_Outs1.JPG" << "BL1_Outs2.JPG";
    QTest::newRow("first model, firmware 3.38") << "Brontel v3.38" << 0 << false << true << "BL_Flat.JPG"
                                                << QMargins(53, 10, 260, 9) << "DOS 6" << 3.38f << "BL1_Outs1.JPG"
                                                << "BL1_Outs2.JPG";
    // The marker: its ports travel in the port packet, numbered by the
    // device; the front is still its own.
    QTest::newRow("first model with the marker") << "Brontel v1.90" << 0 << true << false << "BL_Flat.JPG"
                                                 << QMargins(53, 10, 260, 9) << "rtems 4.10" << 1.9f
                                                 << "BL1_Ports1.JPG" << "BL1_Ports2.JPG";
    // Running rtems: its ports travel in the port packet (without it, a
    // third model reports none and its page takes no port edit).
    QTest::newRow("third model") << QStringLiteral("Brontel3") + QChar(0) << 0 << true << false << "BL3_Flat.JPG"
                                 << QMargins(31, 10, 294, 9) << "rtems 4.10" << 1.4f << "BL2_Outs1.JPG"
                                 << "BL2_Outs2.JPG";
    QTest::newRow("second model, multimerge") << "Brontel2" << 1 << true << false << "BL2_Flat.JPG"
                                              << QMargins(31, 10, 294, 9) << "" << 2.5f << "BL2_Outs1.JPG"
                                              << "BL2_Outs2.JPG";
}

void TestDevicePage::gatewayOpens()
{
    QFETCH(QString, software);
    QFETCH(int, multimerge);
    QFETCH(bool, inputs);
    QFETCH(bool, topRow);
    QFETCH(QString, frame);
    QFETCH(QMargins, margins);
    QFETCH(QString, dos);
    QFETCH(float, firmware);
    QFETCH(QString, rowPicture);
    QFETCH(QString, otherRowPicture);
    Fixture f;
    QTreeWidgetItem *item = f.add(makeGateway(software, dos, firmware, multimerge));
    PortButtonStyle::setFramed(f.ui.blout3_btn, false);
    f.ui.blout3_btn->setEnabled(false);
    f.select(item->child(0));
    QCOMPARE(f.ui.DynamicScreen->currentIndex(), 3);
    QCOMPARE(f.ui.blin1_check->isEnabled(), inputs);
    QCOMPARE(f.ui.blinuni2_edit->isEnabled(), inputs && multimerge == 0);
    QCOMPARE(f.ui.blrdm7_check->isEnabled(), inputs);
    // What is greyed says why; what is usable carries no such word.
    const QString zoneInput =
        QStringLiteral("Die Eingänge dieses Gateways senden auf Universe und Subnet aus dem Port-Dialog von OUT 1 (TX Universe, TX Subnet)");
    const QString zoneRdm = QStringLiteral(
        "Nur Anzeige: RDM dieses Gateways lässt sich hier nicht einstellen und bleibt, wie das Gerät es meldet");
    const QString merged = QStringLiteral("Multimerge ist an: die Universes des Ports werden im Port-Dialog eingestellt");
    QCOMPARE(f.ui.blin1_check->toolTip(), inputs ? QString() : zoneInput);
    QCOMPARE(f.ui.blinuni2_edit->toolTip(), !inputs ? zoneInput : multimerge ? merged : QString());
    for (QCheckBox *rdm : {f.ui.blrdmin1_check, f.ui.blrdmin2_check, f.ui.blrdm1_check, f.ui.blrdm3_check,
                           f.ui.blrdm5_check, f.ui.blrdm7_check})
        QCOMPARE(rdm->toolTip(), inputs ? QString() : zoneRdm);
    QCOMPARE(f.ui.bluni1_edit->toolTip(), multimerge ? merged : QString());
    QVERIFY(f.ui.blport5_check->isEnabled());
    QCOMPARE(f.ui.bluni1_edit->isEnabled(), multimerge == 0);
    QVERIFY(PortButtonStyle::isFramed(f.ui.blout3_btn));
    QVERIFY(f.ui.blout3_btn->isEnabled());
    QCOMPARE(PortButtonStyle::isGroupShown(f.ui.bltoprow_btn), topRow);
    QCOMPARE(PortButtonStyle::isGroupShown(f.ui.blbottomrow_btn), !topRow);
    QCOMPARE(f.ui.BL_frame->styleSheet(), QStringLiteral("border-image: url(:/image/%1) 0 0 0 0;").arg(frame));
    QCOMPARE(f.ui.BL_frame->layout()->contentsMargins(), margins);
    QCOMPARE(f.ui.bltoprow_btn->maximumWidth(), margins.left() == 53 ? 10000 : 121);
    QVERIFY(!f.ui.Cues_btn->isHidden());
    const auto sheet = [](const QString &picture) {
        return QStringLiteral("border-image: url(:/image/%1) 0 0 0 0;").arg(picture);
    };
    QCOMPARE(f.ui.ports_frame->styleSheet(), sheet(rowPicture));
    // The other row and back: each row's own picture, the front unchanged.
    (topRow ? f.ui.blbottomrow_btn : f.ui.bltoprow_btn)->click();
    QCOMPARE(f.ui.ports_frame->styleSheet(), sheet(otherRowPicture));
    (topRow ? f.ui.bltoprow_btn : f.ui.blbottomrow_btn)->click();
    QCOMPARE(f.ui.ports_frame->styleSheet(), sheet(rowPicture));
    QCOMPARE(f.ui.BL_frame->styleSheet(), sheet(frame));
}

void TestDevicePage::gatewayRefusedReason_data()
{
    QTest::addColumn<QString>("software");
    QTest::addColumn<QString>("dos");
    QTest::addColumn<float>("firmware");
    QTest::addColumn<QString>("reason");
    // From 3.0 the third model takes no port settings; without rtems it
    // reports no ports.
    QTest::newRow("third model on 3.10") << QStringLiteral("Brontel3") + QChar(0) << "rtems 4.10" << 3.1f
                                         << "Die Firmware des Geräts nimmt keine Porteinstellungen an.";
    QTest::newRow("third model without rtems") << QStringLiteral("Brontel3") + QChar(0) << "" << 1.4f
                                               << "Das Gerät meldet seine Ports nicht; sie lassen sich hier nicht "
                                                  "einstellen.";
}

// Multimerge on a gateway whose ports the page takes no edit of: its
// universe boxes give the page's reason, the one its label shows, never a
// port dialog the port button does not open.
void TestDevicePage::gatewayRefusedReason()
{
    QFETCH(QString, software);
    QFETCH(QString, dos);
    QFETCH(float, firmware);
    QFETCH(QString, reason);
    Fixture f;
    QTreeWidgetItem *item = f.add(makeGateway(software, dos, firmware, 1));
    f.select(item->child(0));
    QCOMPARE(f.ui.DynamicScreen->currentIndex(), 3);
    auto *label = f.frame.findChild<QLabel *>(QStringLiteral("blunread_lbl"));
    QVERIFY(label);
    QCOMPARE(label->text(), reason);
    // A position the top row leaves empty says so; every port's box gives
    // the page's reason.
    const QString empty = QStringLiteral("In dieser Reihe liegen nur Port 7 und 8");
    const auto universesSay = [&](const char *row, int ports) {
        int named = 0;
        for (QLineEdit *edit : {f.ui.blinuni1_edit, f.ui.blinuni2_edit, f.ui.bluni1_edit, f.ui.bluni3_edit,
                                f.ui.bluni5_edit, f.ui.bluni7_edit}) {
            QVERIFY(!edit->isEnabled());
            named += edit->toolTip() == reason ? 1 : 0;
            QVERIFY2(edit->toolTip() == reason || edit->toolTip() == empty,
                     qPrintable(QStringLiteral("%1, %2: %3").arg(QLatin1String(row), edit->objectName(),
                                                                 edit->toolTip())));
        }
        QCOMPARE(named, ports);
    };
    universesSay("first row shown", 6);
    f.ui.bltoprow_btn->click();
    universesSay("top row", 2);
    f.ui.blbottomrow_btn->click();
    universesSay("bottom row", 6);
}

void TestDevicePage::bufferPage_data()
{
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QString>("universeOk");
    QTest::addColumn<QString>("universeBad");
    QTest::addColumn<QString>("subnetOk");
    QTest::addColumn<bool>("subnets");
    QTest::newRow("Art-Net") << "Art-Net" << "15" << "16" << "15" << true;
    QTest::newRow("GMA2") << "GMA2" << "256" << "257" << "31" << true;
    QTest::newRow("ACN") << "sACN" << "65279" << "65280" << "15" << false;
}

void TestDevicePage::bufferPage()
{
    QFETCH(QString, protocol);
    QFETCH(QString, universeOk);
    QFETCH(QString, universeBad);
    QFETCH(QString, subnetOk);
    QFETCH(bool, subnets);
    Fixture f;
    auto *cx = makeDevice<Caldrix>("CX", "127.0.0.5", "OemQuvCaldrix");
    cx->setProtocol(protocol);
    QList<PortConfig *> buffers = cx->getBuffer();
    buffers[0]->setRX_Uni(0);
    buffers[0]->setRX_Sub(3);
    // An input in use (its flags as reported).
    buffers[0]->setPort_Conf(0x01);
    buffers[0]->setTX_Uni(12);
    buffers[0]->setTX_Sub(4);
    buffers[7]->setRX_Uni(9);
    buffers[7]->setRX_Sub(1);
    QTreeWidgetItem *item = f.add(cx);
    f.ui.rxbuf1uni_edit->setText(QStringLiteral("stale"));
    f.select(item->child(0));
    QCOMPARE(f.ui.DynamicScreen->currentIndex(), 4);
    QVERIFY(f.ui.rxbuf1uni_edit->text().isEmpty());
    QVERIFY(f.ui.rxbuf1sub_edit->text().isEmpty());
    QCOMPARE(f.ui.txbuf1uni_edit->text(), QStringLiteral("12"));
    QCOMPARE(f.ui.txbuf1sub_edit->text(), QStringLiteral("4"));
    QCOMPARE(f.ui.rxbuf8uni_edit->text(), QStringLiteral("9"));
    QCOMPARE(f.ui.rxbuf8sub_edit->text(), QStringLiteral("1"));
    QVERIFY(accepts(f.ui.rxbuf3uni_edit, universeOk));
    QVERIFY(!accepts(f.ui.txbuf3uni_edit, universeBad));
    QVERIFY(accepts(f.ui.txbuf3uni_edit, QString()));
    QVERIFY(accepts(f.ui.rxbuf5sub_edit, subnetOk));
    QCOMPARE(f.ui.txbuf2sub_edit->isVisibleTo(&f.frame), subnets);
    // Each field keeps its one rule: a fill again sets its range anew.
    const QValidator *rule = f.ui.rxbuf1uni_edit->validator();
    f.select(item);
    f.select(item->child(0));
    QCOMPARE(f.ui.rxbuf1uni_edit->validator(), rule);
    QCOMPARE(f.ui.rxbuf1uni_edit->findChildren<QValidator *>(Qt::FindDirectChildrenOnly).size(), 1);
}

void TestDevicePage::bufferEditsConnectedOnce()
{
    Fixture f;
    // The window's own watch of every page field's end of edit is there
    // before any page is filled.
    QList<int> before;
    for (QLineEdit *e : {f.ui.rxbuf1uni_edit, f.ui.txbuf4sub_edit, f.ui.rxbuf8sub_edit})
        before.append(ReceiverCount::of(e, SIGNAL(editingFinished())));
    auto *cx = makeDevice<Caldrix>("CX", "127.0.0.5", "OemQuvCaldrix");
    QTreeWidgetItem *item = f.add(cx);
    for (int i = 0; i < 3; ++i) {
        f.select(item->child(0));
        f.select(item);
    }
    int k = 0;
    for (QLineEdit *e : {f.ui.rxbuf1uni_edit, f.ui.txbuf4sub_edit, f.ui.rxbuf8sub_edit})
        QCOMPARE(ReceiverCount::of(e, SIGNAL(editingFinished())), before.at(k++) + 1);
}

void TestDevicePage::pendingLabel()
{
    Fixture f;
    auto *a = makeDevice<Quennic>("<b>x", "127.0.0.5", "OemQuennic");
    auto *b = makeDevice<Dravin>("B", "127.0.0.6", "OemQuvDravin");
    f.add(a);
    f.add(b);
    QVERIFY(f.ui.Changes_lbl->isHidden());
    Device *copyA = f.frame.getEditableCopy(a);
    QVERIFY(copyA != a);
    QCOMPARE(f.frame.getEditableCopy(copyA), copyA);
    // The label counts a copy that holds a change.
    copyA->setLongname(QStringLiteral("anders"));
    A::presentPending(f.frame, copyA, true, true);
    QCOMPARE(f.ui.Changes_lbl->text(), QStringLiteral("Änderungen vorgemerkt für <b>x 127.0.0.5"));
    QCOMPARE(f.ui.Changes_lbl->textFormat(), Qt::PlainText);
    QVERIFY(!f.ui.Changes_lbl->isHidden());
    QVERIFY(!f.ui.Update_btn->isHidden());
    QVERIFY(f.ui.Update_btn->isEnabled());
    QVERIFY(!f.ui.Discard_btn->isHidden());
    QCOMPARE(f.ui.Changes_lbl->styleSheet(), QStringLiteral("QLabel {color : red;}"));
    QVERIFY(A::namesChanged(f.frame));
    QVERIFY(!A::changesPending(f.frame));
    QCOMPARE(f.logLines(QStringLiteral("<b>x 127.0.0.5 wurde angepasst.")), 1);

    Device *copyB = f.frame.getEditableCopy(b);
    // A settings edit: the mask.
    copyB->setLongname(QStringLiteral("anders"));
    auto *nodeB = qobject_cast<NetworkNode *>(copyB);
    QVERIFY(nodeB);
    nodeB->setSubnet(QStringLiteral("255.255.0.0"));
    A::presentPending(f.frame, copyB, false);
    QVERIFY(A::changesPending(f.frame));
    QCOMPARE(f.ui.Changes_lbl->text(), QStringLiteral("Änderungen vorgemerkt für mehrere Geräte"));
    const QString tip = f.ui.Changes_lbl->toolTip();
    QVERIFY(tip.contains(QStringLiteral("&lt;b&gt;x (127.0.0.5)\nB (127.0.0.6)\n")));
    QVERIFY(!tip.contains(QStringLiteral("<b>x")));
    QCOMPARE(f.logLines(QStringLiteral("wurde angepasst.")), 1);
}

// Another device answers at the address of a device with a change: the
// pending bar keeps naming the device the change was made for, as the edit's
// log line did, alone and among several, with its MAC once two units share
// the address.
void TestDevicePage::pendingLabelAfterReplacement()
{
    Fixture f;
    const QString address = QStringLiteral("127.0.0.5");
    f.answer(address, "05", "Sim7");
    QVERIFY(f.addListed(address));
    Device *former = f.listedAt(address);
    auto *other = makeDevice<Quennic>("B", "127.0.0.6", "OemQuennic");
    QTreeWidgetItem *otherItem = f.add(other);

    Device *copy = f.frame.getEditableCopy(former);
    copy->setLongname(QStringLiteral("anders"));
    A::presentPending(f.frame, copy, true, true);
    const QString named = QStringLiteral("Sim7 127.0.0.5");
    QCOMPARE(f.logLines(named + QStringLiteral(" wurde angepasst.")), 1);
    QCOMPARE(f.ui.Changes_lbl->text(), QStringLiteral("Änderungen vorgemerkt für ") + named);
    const QString formerMac = former->getMAC();

    // Replaced at its address.
    f.answer(address, "99", "Neu7");
    QCOMPARE(f.listedAt(address)->getShortname(), QStringLiteral("Neu7"));

    // Among several: the tooltip lists the edited device.
    Device *otherCopy = f.frame.getEditableCopy(other);
    otherCopy->setLongname(QStringLiteral("anders"));
    A::presentPending(f.frame, otherCopy, true);
    QCOMPARE(f.ui.Changes_lbl->text(), QStringLiteral("Änderungen vorgemerkt für mehrere Geräte"));
    QVERIFY2(f.ui.Changes_lbl->toolTip().contains(QStringLiteral("Sim7 (127.0.0.5, MAC %1)\n").arg(formerMac)),
             qPrintable(f.ui.Changes_lbl->toolTip()));
    QVERIFY(!f.ui.Changes_lbl->toolTip().contains(QStringLiteral("Neu7")));

    // Alone again after the other entry is removed.
    f.select(otherItem);
    f.frame.removeEntry();
    QCOMPARE(f.ui.Changes_lbl->text(),
             QStringLiteral("Änderungen vorgemerkt für ") + named + QStringLiteral(" (MAC %1)").arg(formerMac));
}

void TestDevicePage::pendingInCompareMode()
{
    Fixture f;
    f.frame.session().compare().setOn(true);
    auto *a = makeDevice<Quennic>("A", "127.0.0.5", "OemQuennic");
    f.add(a);
    Device *copy = f.frame.getEditableCopy(a);
    copy->setLongname(QStringLiteral("anders"));
    A::presentPending(f.frame, copy, false);
    QCOMPARE(f.ui.Changes_lbl->text(), QStringLiteral("Änderungen vorgemerkt für A 127.0.0.5"));
    QVERIFY(f.ui.Changes_lbl->isHidden());
    QVERIFY(f.ui.Update_btn->isHidden());
    QVERIFY(f.ui.Discard_btn->isHidden());
    QVERIFY(f.ui.Changes_lbl->styleSheet().isEmpty());
}

void TestDevicePage::discard()
{
    Fixture f;
    auto *q = makeDevice<Quennic>("Q", "127.0.0.5", "OemQuennic");
    auto *other = makeDevice<Dravin>("D", "127.0.0.6", "OemQuvDravin");
    QTreeWidgetItem *item = f.add(q);
    f.add(other);
    f.select(item);
    const QList<Device *> before = {f.listedAt(0), f.listedAt(1)};
    const QString location = f.cell(2);

    Device *copy = f.frame.getEditableCopy(q);
    copy->setShortname(QStringLiteral("Renamed"));
    copy->setLocation(QStringLiteral("Saal"));
    // An editor renames the item to the copy's key.
    item->setText(0, QStringLiteral("Renamed 127.0.0.5"));
    A::presentPending(f.frame, copy, true);
    Device *otherCopy = f.frame.getEditableCopy(other);
    A::presentPending(f.frame, otherCopy, false);
    f.select(item->child(0));
    f.select(item);
    QCOMPARE(f.cell(1), QStringLiteral("Renamed"));

    f.ui.Discard_btn->click();
    QCOMPARE(item->text(0), QStringLiteral("Q 127.0.0.5"));
    QCOMPARE(f.cell(1), QStringLiteral("Q"));
    QCOMPARE(f.cell(2), location);
    QCOMPARE((QList<Device *>{f.listedAt(0), f.listedAt(1)}), before);
    {
        auto locked = A::deviceList(f.frame).lock();
        QCOMPARE(locked.devices().size(), 2);
        QCOMPARE(q->getShortname(), QStringLiteral("Q"));
    }
    QVERIFY(A::editableCopies(f.frame).isEmpty());
    QVERIFY(!A::changesPending(f.frame));
    QVERIFY(!A::namesChanged(f.frame));
    QVERIFY(f.ui.Changes_lbl->isHidden());
    QVERIFY(f.ui.Changes_lbl->text().isEmpty());
    QVERIFY(f.ui.Changes_lbl->toolTip().isEmpty());
    QVERIFY(f.ui.Update_btn->isHidden());
    QVERIFY(f.ui.Discard_btn->isHidden());
    QCOMPARE(f.logLines(QStringLiteral("Änderungen wurden rückgängig gemacht.")), 1);

    // With nothing pending it still hides, clears and logs.
    f.ui.Discard_btn->click();
    QCOMPARE(f.logLines(QStringLiteral("Änderungen wurden rückgängig gemacht.")), 2);
}

void TestDevicePage::discardShowsSameUniverse()
{
    Fixture f;
    auto *dravin = makeDevice<Dravin>("D", "127.0.0.5", "OemQuvDravin");
    dravin->setProtocol(QStringLiteral("Art-Net"));
    dravin->setFirmware_vers(2.10f);
    QByteArray out(80, '\0');
    setBlock(out, 1, 0x01, 5);
    dravin->setPorts_Out(out);
    QTreeWidgetItem *item = f.add(dravin);
    f.select(item->child(0));
    QCOMPARE(f.ui.Uni1_edit->text(), QStringLiteral("5"));
    auto *copy = qobject_cast<Dravin *>(f.frame.getEditableCopy(dravin));
    QByteArray edited = copy->getPorts_Out();
    setBlock(edited, 1, 0x01, 9);
    copy->setPorts_Out(edited);
    A::presentPending(f.frame, copy, false);
    f.select(item);
    f.select(item->child(0));
    QCOMPARE(f.ui.Uni1_edit->text(), QStringLiteral("9"));
    f.ui.Discard_btn->click();
    QCOMPARE(f.ui.DynamicScreen->currentIndex(), 1);
    QCOMPARE(f.ui.Uni1_edit->text(), QStringLiteral("5"));
    QCOMPARE(f.ui.Port1_lbl->text(), QStringLiteral("5"));
}

void TestDevicePage::compareModeShowsLiveStates()
{
    Fixture f;
    f.frame.session().compare().setOn(true);
    auto *q = makeDevice<Quennic>("Q", "127.0.0.5", "OemQuennic");
    QByteArray out(80, '\0');
    setBlock(out, 1, 0x01, 5);
    q->setPorts_Out(out);
    QTreeWidgetItem *item = f.add(q);
    // The reference copy was taken before the device reported its states.
    Device *copy = f.frame.getEditableCopy(q);
    {
        auto locked = A::deviceList(f.frame).lock();
        QByteArray status(84, '\0');
        status[20] = char(1);
        q->setPortstatus1(status);
    }
    f.select(item->child(0));
    QCOMPARE(PortButtonStyle::borderColor(f.ui.Port1_btn), QStringLiteral("055"));
    // The reference takes them too (the port dialogs open on it).
    QCOMPARE(qobject_cast<Quennic *>(copy)->getPortstatus1().at(20), char(1));
    // Outside compare mode a copy's states are the device's too: status
    // describes the unit, never a copy.
    f.frame.session().compare().setOn(false);
    {
        auto locked = A::deviceList(f.frame).lock();
        QByteArray status(84, '\0');
        status[20] = char(3);
        q->setPortstatus1(status);
    }
    f.select(item);
    f.select(item->child(0));
    QCOMPARE(PortButtonStyle::borderColor(f.ui.Port1_btn), QStringLiteral("881"));
}

// The universes under the four-port node's picture, the widest numbers
// among them: each stands whole in its label, apart from its neighbours by
// at least a space, so "515 32764 4113 –" never reads as one number.
void TestDevicePage::portLabelsApart()
{
    Fixture f;
    Quennic *q = makeDevice<Quennic>("Q", "127.0.0.5", "OemQuennic");
    q->setProtocol(QStringLiteral("Art-Net"));
    q->setFirmware_vers(2.0f);
    // Art-Net up to firmware 2.09 keeps universe + 1.
    QByteArray out(80, '\0');
    setBlock(out, 1, 0x01, 516);
    setBlock(out, 2, 0x01, 32765);
    setBlock(out, 3, 0x01, 4114);
    q->setPorts_Out(out);
    QTreeWidgetItem *item = f.add(q);
    f.frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.frame));
    f.select(item);
    const QList<QLabel *> labels{f.ui.Port1_lbl, f.ui.Port2_lbl, f.ui.Port3_lbl, f.ui.Port4_lbl};
    QStringList texts;
    for (QLabel *label : labels)
        texts << label->text();
    QCOMPARE(texts, (QStringList{"515", "32764", "4113", QString(QChar(0x2013))}));
    for (int widest : {32764, 88888}) {
        labels[1]->setText(QString::number(widest));
        labels[2]->setText(QString::number(widest));
        QCoreApplication::processEvents();
        // Where each text stands in the window (centred in its label).
        QList<std::pair<int, int>> spans;
        for (QLabel *label : labels) {
            const int width = label->fontMetrics().horizontalAdvance(label->text());
            QVERIFY2(width <= label->contentsRect().width(),
                     qPrintable(QStringLiteral("\"%1\" cut in a label %2 wide").arg(label->text()).arg(label->width())));
            const int left = label->mapTo(&f.frame, label->contentsRect().topLeft()).x()
                + (label->contentsRect().width() - width) / 2;
            spans.append({left, left + width});
        }
        const int space = labels[0]->fontMetrics().horizontalAdvance(QLatin1Char(' '));
        for (int k = 0; k + 1 < spans.size(); ++k)
            QVERIFY2(spans[k + 1].first - spans[k].second >= space,
                     qPrintable(QStringLiteral("\"%1\" and \"%2\" %3 px apart")
                                    .arg(labels[k]->text(), labels[k + 1]->text())
                                    .arg(spans[k + 1].first - spans[k].second)));
    }
}

void TestDevicePage::tabBetweenNameCells_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");
    QTest::newRow("Tab from the short name") << 1 << int(Qt::Key_Tab) << 2;
    QTest::newRow("Tab from the long name") << 0 << int(Qt::Key_Tab) << 1;
    QTest::newRow("Backtab from the location") << 2 << int(Qt::Key_Backtab) << 1;
    QTest::newRow("Tab from the location, round") << 2 << int(Qt::Key_Tab) << 0;
}

// Tab in a name cell's editor: what was typed is taken, and the next name
// cell's editor opens, never one on a label ("Standort") or a value the page
// only shows.
void TestDevicePage::tabBetweenNameCells()
{
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);
    Fixture f;
    Quennic *q = makeDevice<Quennic>("Short", "127.0.0.5", "OemQuennic");
    q->setLongname(QStringLiteral("Long"));
    q->setLocation(QStringLiteral("Here"));
    QTreeWidgetItem *item = f.add(q);
    f.frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.frame));
    f.select(item);
    QTableWidget *table = f.ui.BaseInfo_table;
    const QString before[3] = {QStringLiteral("Long"), QStringLiteral("Short"), QStringLiteral("Here")};
    QCOMPARE(f.cell(from), before[from]);
    // As a double click does: the cell becomes current, then its editor opens.
    table->setCurrentCell(from, 1);
    emit table->cellDoubleClicked(from, 1);
    auto *editor = qobject_cast<QLineEdit *>(table->indexWidget(table->model()->index(from, 1)));
    QVERIFY(editor);
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, QStringLiteral("x"));
    QTest::keyClick(editor, Qt::Key(key), key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    QTRY_VERIFY(table->indexWidget(table->model()->index(to, 1)));
    for (int row = 0; row < table->rowCount(); ++row) {
        QVERIFY2(!table->indexWidget(table->model()->index(row, 0)), qPrintable(table->item(row, 0)->text()));
        if (row != to)
            QVERIFY2(!table->indexWidget(table->model()->index(row, 1)), qPrintable(QString::number(row)));
    }
    QCOMPARE(f.cell(from), before[from] + QLatin1Char('x'));
}

namespace {

// The property dialog's file dialogs: every one answers `path`.
class PathFileUi : public FileUi
{
public:
    QString path;
    QStringList boxes;
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &) override { return path; }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override { return path; }
    QString existingDirectory(QWidget *, const QString &, const QString &) override { return path; }
    void critical(QWidget *, const QString &title, const QString &) override { boxes << title; }
    void information(QWidget *, const QString &title, const QString &) override { boxes << title; }
};

} // namespace

// A device's own file with another short name, loaded in the property
// dialog and taken with "Übernehmen": the page shows the file's name,
// marked as the file's (not as a pending edit), naming the device's.
void TestDevicePage::fileValueMarkedAsFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Fixture f;
    const QString address = QStringLiteral("127.0.0.5");
    Quennic *q = makeDevice<Quennic>("Alpha", address, "OemQuennic");
    q->setMAC(QStringLiteral("00:50:C2:0A:1B:05"));
    QTreeWidgetItem *item = f.add(q);
    // The device answers: the page has a device a value can differ from.
    f.answer(address, "05", "Alpha");
    f.select(item);
    QCOMPARE(f.cell(1), QStringLiteral("Alpha"));

    // The file: the device as it is, but for its short name.
    const QString path = dir.filePath(QStringLiteral("alpha.xml"));
    auto files = std::make_shared<PathFileUi>();
    files->path = path;
    {
        std::unique_ptr<Device> saved(cloneDevice(f.listedAt(address)));
        saved->setShortname(QStringLiteral("Filed"));
        PropertyConfiguration exporter(saved.get(), f.link, nullptr);
        exporter.setFileUi(files);
        exporter.findChild<QPushButton *>(QStringLiteral("Savexml_btn"))->click();
    }
    QVERIFY(QFile::exists(path));

    bool ran = false;
    A::propertyDialogRunner(f.frame) = [&](PropertyConfiguration &dialog) {
        ran = true;
        dialog.setFileUi(files);
        dialog.findChild<QPushButton *>(QStringLiteral("Filesearch_btn"))->click();
        dialog.findChild<QPushButton *>(QStringLiteral("Confirm_btn"))->click();
        return dialog.result();
    };
    f.ui.Properties_btn->click();
    QVERIFY(ran);
    QVERIFY2(files->boxes.isEmpty(), qPrintable(files->boxes.join(QLatin1Char('|'))));
    QTableWidget *table = f.ui.BaseInfo_table;
    QCOMPARE(f.cell(1), QStringLiteral("Filed"));
    QCOMPARE(QTextDocumentFragment::fromHtml(table->item(1, 1)->toolTip()).toPlainText(),
             QStringLiteral("Aus der geladenen Datei; das Gerät meldet: Alpha"));
    // Filled again: the same.
    f.select(nullptr);
    f.select(item);
    QCOMPARE(QTextDocumentFragment::fromHtml(table->item(1, 1)->toolTip()).toPlainText(),
             QStringLiteral("Aus der geladenen Datei; das Gerät meldet: Alpha"));
}

void TestDevicePage::nameSetBack_data()
{
    QTest::addColumn<int>("row"); // the name cell edited
    QTest::newRow("long name") << 0;
    QTest::newRow("short name") << 1;
    QTest::newRow("location") << 2;
}

// A name edited and set back to the device's own, through the cell's
// editor: the first edit is pending and logged once; setting it back
// leaves nothing pending, and the log says that, not a second
// "… wurde angepasst.".
void TestDevicePage::nameSetBack()
{
    QFETCH(int, row);
    Fixture f;
    const QString address = QStringLiteral("127.0.0.5");
    Quennic *q = makeDevice<Quennic>("Short", "127.0.0.5", "OemQuennic");
    q->setMAC(QStringLiteral("00:50:C2:0A:1B:05"));
    QTreeWidgetItem *item = f.add(q);
    // The device answers with its own names.
    f.answer(address, "05", "Short");
    f.frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.frame));
    f.select(item);
    QTableWidget *table = f.ui.BaseInfo_table;
    const Device *listed = f.listedAt(address);
    const QString own[3] = {listed->getLongname(), listed->getShortname(), listed->getLocation()};
    QCOMPARE(f.cell(row), own[row]);
    const QString treeText = item->text(0);

    const auto edit = [&](const std::function<void(QLineEdit *)> &keys) {
        table->setCurrentCell(row, 1);
        emit table->cellDoubleClicked(row, 1);
        auto *editor = qobject_cast<QLineEdit *>(table->indexWidget(table->model()->index(row, 1)));
        QVERIFY(editor);
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_End);
        keys(editor);
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!table->indexWidget(table->model()->index(row, 1)));
    };
    edit([](QLineEdit *e) { QTest::keyClicks(e, QStringLiteral("x")); });
    QCOMPARE(f.cell(row), own[row] + QLatin1Char('x'));
    QVERIFY(!f.ui.Changes_lbl->isHidden());
    QCOMPARE(f.logLines(QStringLiteral(" wurde angepasst.")), 1);

    edit([](QLineEdit *e) { QTest::keyClick(e, Qt::Key_Backspace); });
    QCOMPARE(f.cell(row), own[row]);
    // Nothing pending: no bar, and an Update would send nothing.
    QVERIFY(f.ui.Changes_lbl->isHidden());
    QVERIFY(f.ui.Update_btn->isHidden());
    QCOMPARE(f.logLines(QStringLiteral(" wurde angepasst.")), 1);
    const QString said = f.ui.Log_textfield->toPlainText().split(QLatin1Char('\n')).last();
    // Named as the device is named again.
    QCOMPARE(item->text(0), treeText);
    QCOMPARE(said.mid(said.indexOf(QStringLiteral(") ")) + 2),
             treeText + QStringLiteral(": Änderung zurückgenommen, nichts vorgemerkt."));
}

QTEST_MAIN(TestDevicePage)
#include "test_devicepage.moc"
