// The product table against the products' known behaviour, and the units
// that read it: OEM codes, "QUV-State" storage, the tree's child entry, the
// class a full reply gives, the page promotion, the type filter, the device
// page and the offline models.

#include "quvreplybytes.h"

#include "model/devices/oemproducttable.h"
#include "model/devices/offline.h"
#include "model/devices/producttable.h"
#include "model/devices/promotion.h"
#include "model/discovery/replydispatch.h"
#include "model/devices/devicekey.h"
#include "monitor/core/devicepage.h"
#include "monitor/core/treefilter.h"
#include "files/core/comparecells.h"
#include "files/core/devicefilewriter.h"
#include "property/core/inputchecks.h"
#include "transfer/core/configcompare.h"
#include "transfer/core/settingspacket.h"

#include <QtTest>

using ProductTable::DeviceClass;
using ProductTable::Page;
using ProductTable::Promotion;
using ProductTable::TreeEntry;

namespace {

// What each product is and does, written down from the program's behaviour.
struct Expected
{
    // Exact product text and the key for expectedOf(). It must match the table's own spelling,
    // including case.
    const char *type;
    // Compared with metaObject()->className(), so it is the name of the object's most derived
    // Q_OBJECT class. For products without a class of their own that is plain "NetworkNode".
    const char *className;   // of the object after its first full reply
    bool promotedByPage;     // the device page promotes a plain object
    // Null when no entry of the filter shows the product; consumers() then expects every entry it
    // tries to refuse it.
    const char *typeEntry;   // entry of the type filter that shows it
    Page page;
    QList<OfflineModel> offline;
};

// The rows are built on the first call and live until the program ends, so expectedOf() can hand
// out pointers into them. Keep the order of the product table: everyRowIsExpected() compares the
// two lists position by position.
const QList<Expected> &expected()
{
    using M = OfflineModel;
    static const QList<Expected> rows = {
        {"OemQuvBrontel", "Brontel", false, "Brontel", Page::Gateway, {M::Brontel1, M::Brontel2}},
        {"OemQuvCaldrix", "Caldrix", false, "Caldrix", Page::Buffers, {M::Caldrix}},
        {"OemQuvPikkel", "NetworkNode", false, nullptr, Page::None, {}},
        {"OemQuvDravin", "Dravin", false, "Dravin", Page::FourPort, {M::Dravin2, M::Dravin3, M::DravinWM}},
        {"OemSolvane", "Solvane", false, nullptr, Page::PortlessNode, {}},
        {"OemQuennic", "Quennic", true, "Quennic", Page::FourPort, {M::Quennic1, M::Quennic2}},
        {"OemQuennicPsu", "QuennicPSU", true, "QuennicPSU", Page::FourPort, {M::QuennicPSU1, M::QuennicPSU2}},
        {"OemOstavix", "Ostavi", false, nullptr, Page::PortlessNode, {}},
        {"OemQuvTambrel", "NetworkNode", false, nullptr, Page::None, {}},
        {"OemZunTrelvonet", "QuennicRM", false, "QuennicRM", Page::RailMount, {M::QuennicRM}},
    };
    return rows;
}

// Linear search by exact, case-sensitive text. Returns null for an unlisted type, so callers check
// the pointer before using it.
const Expected *expectedOf(const QString &type)
{
    for (const Expected &e : expected())
        if (type == QLatin1String(e.type))
            return &e;
    return nullptr;
}

// The entries of the type list above the tree, by index.
const QStringList TypeEntries = {
    QStringLiteral("keine"),     QStringLiteral("Quennic"),   QStringLiteral("QuennicPSU"),
    QStringLiteral("Dravin"),    QStringLiteral("QuennicRM"), QStringLiteral("Brontel"),
    QStringLiteral("Caldrix"),
};

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot with a matching "_data"
// slot runs once for each row that one adds, and QFETCH reads the row's columns by name and type,
// so both must agree with addColumn.
class TestProductTable : public QObject
{
    Q_OBJECT
private slots:
    void rows_data();
    void rows();
    void otherTexts_data();
    void otherTexts();
    void usableMac_data();
    void usableMac();
    void everyRowIsExpected();
    void consumers_data();
    void consumers();
    void offlineModels();
    void settingsAndFiles_data();
    void settingsAndFiles();
};

// The two code bytes stand in separate columns here, while settingsAndFiles_data() has them
// joined: 0x7A and 0x41 for the gateway are 0x7A41 there. A changed code has to be changed in both
// places.
void TestProductTable::rows_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("oemHi");
    QTest::addColumn<int>("oem");
    QTest::addColumn<bool>("keepsState");
    QTest::addColumn<int>("entry");
    // The enum travels through an int column, so rows() casts the result of treeEntry() to int
    // before it compares.
    const int none = int(TreeEntry::None), ports = int(TreeEntry::Ports), buffers = int(TreeEntry::Buffers);
    QTest::newRow("gateway") << "OemQuvBrontel" << 0x7A << 0x41 << true << ports;
    QTest::newRow("rail controller") << "OemQuvCaldrix" << 0x7A << 0x42 << false << buffers;
    QTest::newRow("Pikkel") << "OemQuvPikkel" << 0x7A << 0x43 << false << none;
    QTest::newRow("dimmer") << "OemQuvDravin" << 0x7A << 0x44 << true << ports;
    QTest::newRow("switch device") << "OemSolvane" << 0x7B << 0x51 << false << none;
    QTest::newRow("four-port node") << "OemQuennic" << 0x7B << 0x52 << true << ports;
    QTest::newRow("power node") << "OemQuennicPsu" << 0x7B << 0x53 << true << ports;
    QTest::newRow("DMX monitor") << "OemOstavix" << 0x7B << 0x54 << false << none;
    QTest::newRow("Tambrel") << "OemQuvTambrel" << 0x7C << 0x61 << false << none;
    QTest::newRow("rail-mount node") << "OemZunTrelvonet" << 0x7D << 0x71 << true << ports;
}

void TestProductTable::rows()
{
    QFETCH(QString, type);
    QFETCH(int, oemHi);
    QFETCH(int, oem);
    QFETCH(bool, keepsState);
    QFETCH(int, entry);
    // The columns are int, hence the casts. The codes in the rows all fit into 0 to 255, so
    // nothing is cut off.
    QCOMPARE(OemProductTable::productType(quint8(oemHi), quint8(oem)), type);
    QVERIFY(OemProductTable::isMakerProduct(type));
    QCOMPARE(ReplyDispatch::keepsQuvState(type), keepsState);
    QCOMPARE(int(ProductTable::treeEntry(type)), entry);
}

// Near misses that an exact lookup must refuse. "OemQuennicP" begins with the listed "OemQuennic"
// and is itself the beginning of "OemQuennicPsu", so a prefix match in either direction would
// wrongly find a product.
void TestProductTable::otherTexts_data()
{
    QTest::addColumn<QString>("type");
    QTest::newRow("empty") << "";
    QTest::newRow("other maker") << "Art-Net node";
    QTest::newRow("part of a name") << "OemQuennicP";
    QTest::newRow("other case") << "oemquennic";
}

// An unknown type is a normal input: find() gives null, and the other functions answer with their
// negative value.
void TestProductTable::otherTexts()
{
    QFETCH(QString, type);
    QCOMPARE(ProductTable::find(type), nullptr);
    QVERIFY(!ReplyDispatch::keepsQuvState(type));
    QCOMPARE(ProductTable::treeEntry(type), TreeEntry::None);
    QVERIFY(!OemProductTable::isMakerProduct(type));
}

// An address counts as usable as soon as one bit is set. The zero address is refused in each
// spelling: with single digits, with leading zeros and with dashes. Text that is no address is
// refused as well.
void TestProductTable::usableMac_data()
{
    QTest::addColumn<QString>("mac");
    QTest::addColumn<bool>("usable");
    QTest::newRow("discovered") << "0:50:C2:A:1B:FF" << true;
    QTest::newRow("one bit") << "0:0:0:0:0:1" << true;
    QTest::newRow("all zero") << "0:0:0:0:0:0" << false;
    QTest::newRow("all zero, leading zeros") << "00:00:00:00:00:00" << false;
    QTest::newRow("all zero, dashes") << "00-00-00-00-00-00" << false;
    QTest::newRow("unknown") << "mac unknown" << false;
    QTest::newRow("empty") << "" << false;
}

void TestProductTable::usableMac()
{
    QFETCH(QString, mac);
    QFETCH(bool, usable);
    QCOMPARE(DeviceKey::isUsableMac(mac), usable);
}

// Comparing whole lists also catches a reordered or doubled row, which a lookup by name would
// miss.
void TestProductTable::everyRowIsExpected()
{
    // A product added to the table, or dropped from it, shows here.
    QStringList rows;
    for (const ProductTable::Product *p = ProductTable::begin(); p != ProductTable::end(); ++p)
        rows << QString::fromLatin1(p->type);
    QStringList known;
    for (const Expected &e : expected())
        known << QString::fromLatin1(e.type);
    QCOMPARE(rows, known);
}

// The rows come from the product table itself, not from expected(), so a newly added product gets
// its own run and fails in consumers() until it is described above.
void TestProductTable::consumers_data()
{
    QTest::addColumn<QString>("type");
    for (const ProductTable::Product *p = ProductTable::begin(); p != ProductTable::end(); ++p)
        QTest::newRow(p->type) << QString::fromLatin1(p->type);
}

void TestProductTable::consumers()
{
    QFETCH(QString, type);
    const Expected *e = expectedOf(type);
    // QVERIFY leaves the slot when it fails, so the lines below can use the pointer without a
    // further check.
    QVERIFY(e);
    const ProductTable::Product *row = ProductTable::find(type);
    QVERIFY(row);

    // The decoder: a plain listed device takes the product's class on its
    // first full reply.
    auto listed = QuvBytes::listed(type);
    // The plain device stays owned by "listed" and is used again for the promotion below, so
    // decoding must leave it alive.
    QuvBytes::Outcome o = QuvBytes::decode(QuvBytes::Reply(830), listed.get());
    QVERIFY(o.current);
    QCOMPARE(QString::fromLatin1(o.current->metaObject()->className()), QString::fromLatin1(e->className));
    QVERIFY(isOfClass(o.current, row->deviceClass));

    // Promotion to the row's class gives that class from a plain device.
    std::unique_ptr<Device> promoted(promoteTo(row->deviceClass, listed.get()));
    QCOMPARE(QString::fromLatin1(promoted->metaObject()->className()), QString::fromLatin1(e->className));
    // Promotion builds a new object and leaves its source as it was. The two also have separate
    // owners here, so handing back the same pointer would delete it twice.
    QVERIFY(!isOfClass(listed.get(), row->deviceClass));
    QCOMPARE(row->promotion == Promotion::OnReplyOrPage, e->promotedByPage);

    // The type filter: the product's entry shows it, no other entry does.
    for (int index = 1; index < TypeEntries.size(); ++index) {
        TreeFilter f;
        f.typeIndex = index;
        f.typeText = TypeEntries.at(index);
        // A null typeEntry ends the expression before the text comparison, so "OemQuvPikkel"
        // expects false at all six indexes.
        QCOMPARE(f.acceptsType(type), e->typeEntry && TypeEntries.at(index) == QLatin1String(e->typeEntry));
    }
    // Ties the table's word to the list above: a word that is no entry of the list could not be
    // chosen there.
    if (row->filterWord)
        QVERIFY(TypeEntries.contains(QLatin1String(row->filterWord)));

    // The device page: its kind, and whether it is a configurable product.
    QCOMPARE(row->page, e->page);
    QCOMPARE(ProductTable::page(type), e->page);
    // The device type text is the same for every product, so only the product type can change the
    // answer. Page::PortlessNode counts as configurable too; only Page::None does not.
    Device d;
    d.setProduct_type(type);
    d.setDevicetype(QStringLiteral("Art-Net <-> DMX device"));
    QCOMPARE(DevicePage::isConfigurableProduct(d), e->page != Page::None);

    // Offline models: the models that name the product, and whether a
    // template of it can become a device.
    QList<OfflineModel> models(row->offline.begin(), row->offline.end());
    QCOMPARE(models, e->offline);
    NetworkNode tmpl;
    tmpl.setProduct_type(type);
    // Null is the right answer for a product without offline models, such as "OemSolvane", so the
    // class name is read only when there is a device.
    std::unique_ptr<Device> offline(createOfflineDevice(&tmpl));
    QCOMPARE(bool(offline), !e->offline.isEmpty());
    if (offline)
        QCOMPARE(QString::fromLatin1(offline->metaObject()->className()), QString::fromLatin1(e->className));
}

// Checks both directions: first from the menu to the products, then from the products back to the
// menu.
void TestProductTable::offlineModels()
{
    // Every model of the insert menu belongs to the product that lists it,
    // and every listed model is in the menu.
    QList<OfflineModel> inMenu;
    // The leading "::" is needed because this slot has the same name and would hide the free
    // function.
    for (const OfflineModelEntry &entry : ::offlineModels()) {
        inMenu << entry.model;
        const std::unique_ptr<NetworkNode> t = makeOfflineTemplate(entry.model, 1);
        // The template's product type is the only link from a menu model to its expected row. The
        // menu text goes into the failure message, since this slot has no data rows to name the
        // model.
        const Expected *e = expectedOf(t->getProduct_type());
        QVERIFY2(e, entry.menuText);
        QVERIFY2(e->offline.contains(entry.model), entry.menuText);
        std::unique_ptr<Device> device(createOfflineDevice(t.get()));
        QVERIFY2(device, entry.menuText);
        QCOMPARE(QString::fromLatin1(device->metaObject()->className()), QString::fromLatin1(e->className));
    }
    // The way back: "OemQuvDravin" lists three models, and each must have turned up in the menu
    // loop above.
    for (const Expected &e : expected())
        for (OfflineModel m : e.offline)
            QVERIFY(inMenu.contains(m));
}

// What the settings packet, the compare, the files and the address check
// answer for each product, written down from their behaviour before they
// read the table.
void TestProductTable::settingsAndFiles_data()
{
    using F = SettingsPacket::Family;
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("oemCode");
    QTest::addColumn<bool>("compared");
    QTest::addColumn<bool>("written");
    QTest::addColumn<QString>("shortCode");
    QTest::addColumn<int>("addressByte");
    QTest::newRow("gateway") << "OemQuvBrontel" << int(F::Gateway) << 0x7A41 << true << true << "BL" << 187;
    QTest::newRow("rail controller") << "OemQuvCaldrix" << int(F::Caldrix) << 0x7A42 << true << true << "CX" << 0;
    // A listed product need not have settings. This one has the code bytes 0x7A and 0x43 in
    // rows_data(), yet its family is None and the packet code 0, the same as for another maker's
    // node.
    QTest::newRow("Pikkel") << "OemQuvPikkel" << int(F::None) << 0 << false << false << "" << 0;
    QTest::newRow("dimmer") << "OemQuvDravin" << int(F::Dravin) << 0x7A44 << true << true << "Dim" << 190;
    QTest::newRow("switch device") << "OemSolvane" << int(F::Solvane) << 0x7B51 << true << true << "" << 204;
    QTest::newRow("four-port node") << "OemQuennic" << int(F::Quennic) << 0x7B52 << true << true << "QN" << 205;
    QTest::newRow("power node") << "OemQuennicPsu" << int(F::QuennicPsu) << 0x7B53 << true << true << "QNPSU" << 206;
    QTest::newRow("DMX monitor") << "OemOstavix" << int(F::Ostavi) << 0x7B54 << true << true << "" << 207;
    QTest::newRow("Tambrel") << "OemQuvTambrel" << int(F::None) << 0 << false << false << "" << 0;
    QTest::newRow("rail-mount node") << "OemZunTrelvonet" << int(F::RailMount) << 0x7D71 << true << true << "RM" << 238;
    QTest::newRow("other maker") << "Art-Net node" << int(F::None) << 0 << false << false << "" << 0;
}

void TestProductTable::settingsAndFiles()
{
    QFETCH(QString, type);
    QFETCH(int, family);
    QFETCH(int, oemCode);
    QFETCH(bool, compared);
    QFETCH(bool, written);
    QFETCH(QString, shortCode);
    QFETCH(int, addressByte);
    QCOMPARE(int(SettingsPacket::familyOf(type)), family);
    // The code is asked for by family, not by type, so this also checks that Family::None gives 0.
    QCOMPARE(int(SettingsPacket::oemCode(SettingsPacket::familyOf(type))), oemCode);
    QCOMPARE(ConfigCompare::comparesSettings(type), compared);
    QCOMPARE(DeviceFileWriter::productStrings().contains(type), written);
    QCOMPARE(CompareCells::productCode(type), shortCode);
    QCOMPARE(InputChecks::productByte(type), addressByte);
}

// Supplies a main() with a QCoreApplication, so the test runs without a display. The moc include
// has to follow because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestProductTable)
#include "test_producttable.moc"
