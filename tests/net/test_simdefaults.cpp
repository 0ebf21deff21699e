// The devices lumivark_simdev plays by default report what a device that
// follows the byte tables reports, as the round trips' variants do: an
// input's signed priority in its widened 16-bit form, the rail-mount node's
// PIN number the value of its PIN text. An Update of one unrelated setting
// then changes on such a device that setting's byte and nothing else. No
// sockets.
#include "net/decodedstate.h"
#include "files/core/devicefilewriter.h"
#include "model/devices/clone.h"
#include "model/devices/products.h"
#include "model/wire/codetables.h"
#include "model/wire/quvreply.h"
#include "sim/quvreply_encoder.h"
#include "sim/quvvariants.h"
#include "sim/settings_decoder.h"
#include "sim/simdevice.h"
#include "transfer/core/settingspacket.h"

#include <QtTest>

#include <memory>

namespace {

const QString Address = QStringLiteral("127.0.0.5");

constexpr quint16 GatewayOem = 0x7A41;
constexpr quint16 RailMountOem = 0x7D71;

// The device's full reply, as it sends it.
QByteArray replyOf(const SimQuvState &s)
{
    return SimQuvReply::encodeReply(s, QHostAddress(Address), SimVariants::replyLength(s));
}

quint16 word(const QByteArray &d, int at)
{
    return quint16((quint8(d.at(at)) << 8) | quint8(d.at(at + 1)));
}

// A signed byte in its 16-bit field: 0xFF above when negative.
quint16 widened(quint8 byte)
{
    return quint16(qint16(qint8(byte)));
}

// The input priorities of the first port table's two input blocks.
QList<quint16> inputPriorities(const QByteArray &reply)
{
    return {word(reply, 38 + 8), word(reply, 38 + 10 + 8)};
}

std::unique_ptr<Device> decoded(const SimQuvState &s)
{
    return decodedState(s, Address);
}

} // namespace

class TestSimDefaults : public QObject
{
    Q_OBJECT
private slots:
    void firstGatewayInputs_data();
    void firstGatewayInputs();
    void railMountPin_data();
    void railMountPin();
    void updateChangesOnlyItsByte_data();
    void updateChangesOnlyItsByte();
};

void TestSimDefaults::firstGatewayInputs_data()
{
    QTest::addColumn<int>("index");
    // Every third gateway is one of the first generation.
    for (int index : {0, 3, 9, 30})
        QTest::addRow("device %d", index) << index;
}

void TestSimDefaults::firstGatewayInputs()
{
    QFETCH(int, index);
    const SimDeviceState device = SimDeviceState::make(index, GatewayOem);
    QVERIFY(device.quv.softwareVer.contains("1.90 Brontel"));
    const QByteArray reply = replyOf(device.quv);
    QCOMPARE(inputPriorities(reply), (QList<quint16>{0xFFF0, 0xFFF1}));
    // As the round trips' first gateway reports them.
    for (const SimVariants::Variant &v : SimVariants::all())
        if (v.name == "gateway 1.90")
            QCOMPARE(inputPriorities(reply), inputPriorities(replyOf(v.state)));
    for (int b = 0; b < 2; ++b)
        QCOMPARE(word(reply, 38 + 10 * b + 8), widened(quint8(reply.at(38 + 10 * b + 9))));
}

void TestSimDefaults::railMountPin_data()
{
    QTest::addColumn<int>("index");
    for (int index : {0, 5, 6, 41})
        QTest::addRow("device %d", index) << index;
}

void TestSimDefaults::railMountPin()
{
    QFETCH(int, index);
    const SimDeviceState device = SimDeviceState::make(index, RailMountOem);
    QCOMPARE(device.quv.product, SimProduct::QuennicRM);
    const QByteArray reply = replyOf(device.quv);
    // The PIN text field holds the digits and zero bytes, the number field
    // the same PIN as a number.
    const QByteArray text = reply.mid(209, 7);
    QCOMPARE(text, QByteArray("4711\0\0\0", 7));
    QCOMPARE(word(reply, 234), quint16(4711));
}

void TestSimDefaults::updateChangesOnlyItsByte_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("oem");
    QTest::newRow("first gateway") << 0 << int(GatewayOem);
    QTest::newRow("first gateway, another") << 3 << int(GatewayOem);
    QTest::newRow("rail-mount node") << 5 << int(RailMountOem);
    QTest::newRow("rail-mount node, another") << 6 << int(RailMountOem);
}

// The user's first try: the display time-out changed and sent. The device's
// next reply differs from its last in that byte and what the packet sets on
// purpose only.
void TestSimDefaults::updateChangesOnlyItsByte()
{
    QFETCH(int, index);
    QFETCH(int, oem);
    SimQuvState state = SimDeviceState::make(index, quint16(oem)).quv;
    const QByteArray before = replyOf(state);
    const std::unique_ptr<Device> live = decoded(state);
    auto *node = qobject_cast<NetworkNode *>(live.get());
    QVERIFY(node);
    std::unique_ptr<Device> copy(cloneDevice(live.get()));
    auto *edited = qobject_cast<NetworkNode *>(copy.get());
    const QStringList texts = CodeTables::DisplayTimeoutCode.texts();
    edited->setScreentimeout(texts.at((texts.indexOf(edited->getScreentimeout()) + 1) % texts.size()));
    const SettingsPacket::Result built = SettingsPacket::build(*copy, *live);
    QVERIFY2(built.withheld.isEmpty(), qPrintable(built.withheld));
    QVERIFY(SimSettings::apply(built.packet, state));
    const QByteArray after = replyOf(state);
    QCOMPARE(after.size(), before.size());
    // The display time-out's code at 199 moved on; the packet sets flags B
    // bit 3 always (read back as Art-Net remote); nothing else changes.
    QVERIFY(before.at(199) != after.at(199));
    QByteArray expected = before;
    expected[199] = after.at(199);
    expected[231] = char(quint8(expected.at(231)) | 0x08);
    QStringList changed;
    for (int i = 0; i < expected.size(); ++i)
        if (expected.at(i) != after.at(i))
            changed << QStringLiteral("%1: %2 -> %3")
                           .arg(i)
                           .arg(quint8(expected.at(i)), 2, 16, QLatin1Char('0'))
                           .arg(quint8(after.at(i)), 2, 16, QLatin1Char('0'));
    QVERIFY2(changed.isEmpty(), qPrintable(changed.join(QStringLiteral(", "))));
}

QTEST_GUILESS_MAIN(TestSimDefaults)
#include "test_simdefaults.moc"
