// The product table against the products' known behaviour, and the units
// that read it: OEM codes, "QUV-State" storage, the tree's child entry.

#include "model/oemproducttable.h"
#include "model/producttable.h"
#include "model/replydispatch.h"
#include "monitor/core/devicekey.h"

#include <QtTest>

using ProductTable::TreeEntry;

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
};

void TestProductTable::rows_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("oemHi");
    QTest::addColumn<int>("oem");
    QTest::addColumn<bool>("keepsState");
    QTest::addColumn<int>("entry");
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
    QCOMPARE(OemProductTable::productType(quint8(oemHi), quint8(oem)), type);
    QVERIFY(OemProductTable::isMakerProduct(type));
    QCOMPARE(ReplyDispatch::keepsQuvState(type), keepsState);
    QCOMPARE(int(ProductTable::treeEntry(type)), entry);
}

void TestProductTable::otherTexts_data()
{
    QTest::addColumn<QString>("type");
    QTest::newRow("empty") << "";
    QTest::newRow("other maker") << "Art-Net node";
    QTest::newRow("part of a name") << "OemQuennicP";
    QTest::newRow("other case") << "oemquennic";
}

void TestProductTable::otherTexts()
{
    QFETCH(QString, type);
    QCOMPARE(ProductTable::find(type), nullptr);
    QVERIFY(!ReplyDispatch::keepsQuvState(type));
    QCOMPARE(ProductTable::treeEntry(type), TreeEntry::None);
    QVERIFY(!OemProductTable::isMakerProduct(type));
}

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

QTEST_GUILESS_MAIN(TestProductTable)
#include "test_producttable.moc"
