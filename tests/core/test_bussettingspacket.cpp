// The rail controller's bus packet: fixed fields, parameter-set names cut
// at a character boundary, diagnoses in any language, its predicate and the
// bus step of the plan.
#include "model/devices/clone.h"
#include "model/devices/products.h"
#include "transfer/core/bussettingspacket.h"
#include "transfer/core/transferplan.h"

#include <QtTest>

#include <memory>

namespace {

// Builds the rail controller the tests start from. Each patch device gets a diagnosis text the
// encoder knows, with code 0, so another code in a packet comes from the test that set it. The
// caller owns the result.
std::unique_ptr<Caldrix> controller()
{
    auto c = std::make_unique<Caldrix>();
    c->setProduct_type(QStringLiteral("OemQuvCaldrix"));
    c->setIP(QStringLiteral("127.0.4.9"));
    c->setMAC(QStringLiteral("02:00:00:00:04:09"));
    for (PatchDevice *p : c->getPatchDevice())
        p->setTelescopeDiag(QStringLiteral("Datenaustausch"));
    return c;
}

} // namespace

class TestBusSettingsPacket : public QObject
{
    Q_OBJECT
private slots:
    void fixedFields();
    void names_data();
    void names();
    void diagnosisInEnglish();
    void withheld();
    void differ();
    void planWait();
};

void TestBusSettingsPacket::fixedFields()
{
    auto c = controller();
    c->setBaud(QStringLiteral("1.5 Mbps"));
    c->setTargetRotationTime(70000);
    c->setDMX_Start(100);
    c->getParameterSet().at(2)->setParameterBytes(QByteArray("0123456789"));
    c->getPatchDevice().at(29)->setIO_Type(5);
    const QByteArray d = BusSettingsPacket::build(*c).packet;
    // The length follows from the offsets used below: parameter sets of 100 bytes begin at 48 and
    // patch devices of 12 bytes at 1060, so thirty devices end at 1060 + 360 = 1420.
    QCOMPARE(d.size(), 1420);
    // The length 16 is given because the literal holds zero bytes; without it the QByteArray would
    // end at the first of them.
    QCOMPARE(d.left(16), QByteArray("Art-Net\0\x56\x51\x00\x0e\x00\x00\x7a\x42", 16));
    QCOMPARE(int(d.at(17)), 6);
    // Four bytes, high byte first: 70000 is 0x00011170.
    QCOMPARE(d.mid(26, 4).toHex(' '), QByteArray("00 01 11 70"));
    // Set 2 begins at 48 + 2 * 100 = 248. Its name and count take 32 bytes, then come 68 parameter
    // bytes, filled with zeros behind the ten given.
    QCOMPARE(d.mid(248 + 32, 68), QByteArray("0123456789") + QByteArray(58, '\0'));
    QCOMPARE(int(quint8(d.at(1051))), 100);
    // Device 29 begins at 1060 + 29 * 12 = 1408; its IO type is the last of its 12 bytes and so
    // the packet's last.
    QCOMPARE(int(d.at(1419)), 5);
}

void TestBusSettingsPacket::names_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("field");
    QTest::newRow("four letters") << QStringLiteral("Spot") << QByteArray("Spot") + QByteArray(27, '\0');
    QTest::newRow("31 letters") << QString(31, QLatin1Char('a')) << QByteArray(31, 'a');
    QTest::newRow("35 letters cut, nothing moves") << QString(35, QLatin1Char('b')) << QByteArray(31, 'b');
    QTest::newRow("umlaut two bytes") << QStringLiteral("Bühne") << QByteArray("B\xc3\xbchne") + QByteArray(25, '\0');
    // Thirty letters and the two UTF-8 bytes of the umlaut make 32, one more than the field holds.
    // Half a character must not go out, so both bytes are dropped and a zero fills the gap.
    QTest::newRow("cut before a 2-byte char") << (QString(30, QLatin1Char('c')) + QStringLiteral("ü"))
                                              << QByteArray(30, 'c') + QByteArray(1, '\0');
    QTest::newRow("decoded with trailing NULs") << (QStringLiteral("Set") + QString(28, QChar(0)))
                                                << QByteArray("Set") + QByteArray(28, '\0');
}

void TestBusSettingsPacket::names()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, field);
    auto c = controller();
    c->getParameterSet().at(1)->setName(name);
    c->getParameterSet().at(1)->setDMXCount(9);
    const QByteArray d = BusSettingsPacket::build(*c).packet;
    QCOMPARE(d.size(), 1420);
    QCOMPARE(d.mid(148, 31), field);
    // The DMX count follows the name field directly, so a name that ran over or fell short would
    // show here.
    QCOMPARE(int(d.at(148 + 31)), 9);
}

void TestBusSettingsPacket::diagnosisInEnglish()
{
    auto c = controller();
    c->getPatchDevice().at(3)->setTelescopeDiag(QStringLiteral("Error"));
    c->getPatchDevice().at(4)->setTelescopeDiag(QStringLiteral("Parameterfehler"));
    c->getPatchDevice().at(5)->setTelescopeDiag(QStringLiteral("none"));
    const QByteArray d = BusSettingsPacket::build(*c).packet;
    // The diagnosis is byte 10 of a device's 12, here 1060 + 36 + 10 = 1106. German and English
    // texts both give their code, an unknown text gives 0.
    QCOMPARE(int(quint8(d.at(1060 + 3 * 12 + 10))), 0x20);
    QCOMPARE(int(quint8(d.at(1060 + 4 * 12 + 10))), 0x42);
    QCOMPARE(int(quint8(d.at(1060 + 5 * 12 + 10))), 0x00);
    QCOMPARE(int(quint8(d.at(1060 + 5 * 12 + 11))), 0); // nothing moved
}

// A wrong number of parameter sets or patch devices, or a device of another class under the same
// product type, yields no packet. The result then carries a reason in its withheld member instead
// of a shortened packet.
void TestBusSettingsPacket::withheld()
{
    auto c = controller();
    c->resizeParameterSet(9);
    QVERIFY(BusSettingsPacket::build(*c).packet.isEmpty());
    c = controller();
    c->resizePatchDevice(31);
    QVERIFY(!BusSettingsPacket::build(*c).withheld.isEmpty());
    Quennic q;
    q.setProduct_type(QStringLiteral("OemQuvCaldrix"));
    QVERIFY(BusSettingsPacket::build(q).packet.isEmpty());
}

// Each change is undone before the next one, so that every check rests on a single difference from
// the source.
void TestBusSettingsPacket::differ()
{
    auto source = controller();
    std::unique_ptr<Device> copy(cloneDevice(source.get()));
    auto *c = qobject_cast<Caldrix *>(copy.get());
    // A diagnosis is the device's: it never asks for the packet.
    c->getPatchDevice().at(0)->setTelescopeDiag(QStringLiteral("Fehler"));
    QVERIFY(!BusSettingsPacket::busSettingsDiffer(*copy, source.get()));
    // Bus timing and set names travel in no other packet.
    c->setTSL(99);
    QVERIFY(BusSettingsPacket::busSettingsDiffer(*copy, source.get()));
    c->setTSL(source->getTSL());
    c->getParameterSet().at(0)->setName(QStringLiteral("x"));
    QVERIFY(BusSettingsPacket::busSettingsDiffer(*copy, source.get()));
    c->getParameterSet().at(0)->setName(source->getParameterSet().at(0)->getName());
    c->getParameterSet().at(9)->setParameterBytes(QByteArray(3, '\1'));
    QVERIFY(BusSettingsPacket::busSettingsDiffer(*copy, source.get()));
    // A differing number of patch devices counts as a difference whichever side has fewer, and so
    // does having no live device to compare with.
    std::unique_ptr<Device> fewer(cloneDevice(source.get()));
    qobject_cast<Caldrix *>(fewer.get())->resizePatchDevice(2);
    QVERIFY(BusSettingsPacket::busSettingsDiffer(*fewer, source.get()));
    QVERIFY(BusSettingsPacket::busSettingsDiffer(*source, fewer.get()));
    QVERIFY(BusSettingsPacket::busSettingsDiffer(*source, nullptr));
}

void TestBusSettingsPacket::planWait()
{
    auto live = controller();
    live->setQuvReply_decoded(1);
    std::unique_ptr<Device> copy(cloneDevice(live.get()));
    auto *c = qobject_cast<Caldrix *>(copy.get());
    c->setDMX_Start(50);
    // Never a CX reply: withheld, the mark stays.
    Transfer::EntryPlan p = Transfer::planEntry(*copy, live.get(), false, true);
    QVERIFY(p.second.bytes.isEmpty());
    QVERIFY(!p.settingsDone);
    live->setCx_decoded(1);
    // Bus fields alone: no settings packet, the bus packet at once.
    p = Transfer::planEntry(*copy, live.get(), false, true);
    QVERIFY(p.datagrams.isEmpty());
    QCOMPARE(p.second.part, Transfer::Datagram::Part::Bus);
    QCOMPARE(p.second.bytes.size(), 1420);
    QCOMPARE(p.waitMs, 0);
    QVERIFY(p.settingsDone);
    // With a settings change: the settings packet, then 2000 ms.
    c->setRanging(1);
    p = Transfer::planEntry(*copy, live.get(), false, true);
    QCOMPARE(p.datagrams.size(), 1);
    QCOMPARE(p.waitMs, 2000);
    c->setNew_IP(QStringLiteral("127.0.4.77"));
    p = Transfer::planEntry(*copy, live.get(), false, true);
    QCOMPARE(p.waitMs, 2000);
    // The bus packet goes out second, so it is addressed to the new IP, not the one the device had
    // before.
    QCOMPARE(p.second.destination, QStringLiteral("127.0.4.77"));
}

QTEST_GUILESS_MAIN(TestBusSettingsPacket)
#include "test_bussettingspacket.moc"
