// Every packet is built against the device it goes to, through the real
// poll thread and transfer on loopback and judged on the simulated device's
// own full reply: a copy that holds no reply bytes (a compare-mode
// reference, a device read from a file) sent with one other setting edited
// leaves every byte the device reported as it was; a copy is never sent to
// another device answering at its address.

#include "simrig.h"

#include "model/devices/clone.h"
#include "model/devices/products.h"
#include "model/net/udpartnetlink.h"
#include "model/wire/codetables.h"
#include "monitor/core/editablecopies.h"
#include "sim/quvreply_encoder.h"
#include "sim/quvvariants.h"
#include "sim/simnetwork.h"
#include "sim/simquvdevice.h"
#include "transfer/core/transfercontroller.h"

#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>

using Shape = std::function<void(SimQuvState &)>;
Q_DECLARE_METATYPE(Shape)

namespace {

// Compare mode: the entry stays as the device's reference.
struct Host : TransferController::Host
{
    bool keepsEntries() const override { return true; }
    bool recordReadBack(DeviceId, std::shared_ptr<const Device>, unsigned) override { return false; }
};

QStringList linesOf(const QSignalSpy &log)
{
    QStringList lines;
    for (const QList<QVariant> &args : log)
        lines << args.at(0).toString();
    return lines;
}

// A device of the product whose reply bytes the program sends back only by
// its keep-rules. Set as the packet sets them whatever was reported, so
// that the judged reply shows the keep-rules alone: flags B bit 3 (the
// settings command), an automatic speed without the manual bits.
SimDeviceState deviceOf(int index, SimProduct product, const Shape &shape)
{
    SimDeviceState device = makeQuvDevice(index, product, 0, false);
    device.quv.artnetRemote = true;
    device.quv.ethManual = false;
    device.quv.ethFullDuplex = false;
    device.quv.eth100 = false;
    shape(device.quv);
    device.versionHi = device.quv.versionHi;
    device.versionLo = device.quv.versionLo;
    device.quvReplyLength = SimVariants::replyLength(device.quv);
    return device;
}

// Port tables whose blocks all hold something: a zone of zero bytes, or
// one written from defaults, shows at once.
void fillPortTables(SimQuvState &s)
{
    for (int b = 0; b < 8; ++b) {
        for (int i = 1; i < 10; ++i) {
            s.portsIn[10 * b + i] = char(0x11 * (b + 1) + i);
            s.portsOut[10 * b + i] = char(0x0F * (b + 2) + 3 * i);
        }
        s.portsIn[10 * b] = char(b < 2 ? 0x01 + b : 0);
        s.portsOut[10 * b] = char(b == 3 || b == 6 ? 0 : 0x81);
    }
}

void gatewayText(SimQuvState &s, int hi, int lo, const QByteArray &software, const QByteArray &system)
{
    s.versionHi = quint8(hi);
    s.versionLo = quint8(lo);
    s.softwareVer = software;
    s.systemVersion = system;
    s.ftpFlagLayout = SimVariants::ftpLayoutByFirmware(s.product, s.versionHi, s.versionLo);
}

} // namespace

class TestListedTargetLo : public QObject
{
    Q_OBJECT
private slots:
    void copyWithoutReplyKeepsTheDevice_data();
    void copyWithoutReplyKeepsTheDevice();
    void anotherDeviceAtTheAddress();
};

void TestListedTargetLo::copyWithoutReplyKeepsTheDevice_data()
{
    QTest::addColumn<int>("product");
    QTest::addColumn<Shape>("shape");
    QTest::addColumn<int>("index"); // apart from the addresses other loopback tests use

    // A first gateway's software text with firmware 2.x: the reader takes no
    // record from its zone, but the device takes the zone from the packet.
    QTest::newRow("first gateway 2.10: its port zone")
        << int(SimProduct::Brontel) << Shape([](SimQuvState &s) {
               gatewayText(s, 2, 10, "2.10 Brontel", "QUV-OS 7.2");
               fillPortTables(s);
           }) << 2111;
    // The zone gateway: its records are read from the zone the packet sends.
    QTest::newRow("first gateway 1.05: its port zone")
        << int(SimProduct::Brontel) << Shape([](SimQuvState &s) {
               gatewayText(s, 1, 5, "1.05 Brontel", "QUV-OS 7.2");
               fillPortTables(s);
           }) << 2112;
    // Codes several of which read as one text.
    QTest::newRow("rail-mount node fan code 1") << int(SimProduct::QuennicRM) << Shape([](SimQuvState &s) {
        s.fanCode = 1;
    }) << 2113;
    QTest::newRow("gateway fan code 7") << int(SimProduct::Brontel) << Shape([](SimQuvState &s) {
        gatewayText(s, 1, 5, "1.05 Brontel3", "rtems 4.10");
        s.fanCode = 7;
    }) << 2114;
    QTest::newRow("first gateway filter code 3") << int(SimProduct::Brontel) << Shape([](SimQuvState &s) {
        gatewayText(s, 1, 90, "1.90 Brontel", "rtems 4.10");
        s.filterCode = 3;
    }) << 2115;
    // The PIN text and number as the device keeps them.
    QTest::newRow("rail-mount node PIN \" 0\" and number") << int(SimProduct::QuennicRM) << Shape([](SimQuvState &s) {
        s.pinText = " 0";
        s.pinNumber = 0x03EE;
    }) << 2116;
}

// The listed device has just reported itself; the copy sent to it holds no
// reply bytes, as a compare-mode reference or a device read from a file.
// Sent with the screen time-out edited, the device's own full reply then
// differs from the one before in that byte alone.
void TestListedTargetLo::copyWithoutReplyKeepsTheDevice()
{
    QFETCH(int, product);
    QFETCH(Shape, shape);
    QFETCH(int, index);

    SimRig rig;
    QVERIFY(rig.start(deviceOf(index, SimProduct(product), shape)));
    QVERIFY(rig.waitDecoded());
    const QByteArray before = rig.deviceReply();

    EditableCopies copies;
    Host host;
    TransferController transfer(rig.link, *rig.poller->list, copies, host);
    transfer.waits() = Transfer::Waits{200, 200, 200, 200, 200, 200};
    QSignalSpy log(&transfer, &TransferController::logLine);
    const CopyHandle handle = rig.settingsCopy(copies, true);
    QVERIFY(handle);
    auto *copy = qobject_cast<NetworkNode *>(handle.get());
    QVERIFY(copy);
    copy->setReportedBytes(QByteArray());
    const QStringList texts = CodeTables::DisplayTimeoutCode.texts();
    copy->setScreentimeout(texts.at((texts.indexOf(copy->getScreentimeout()) + 1) % texts.size()));
    const int screenCode = CodeTables::encodeField(CodeTables::CodedField::Screentimeout, copy->getScreentimeout());

    QVERIFY(transfer.start({handle}));
    QTRY_VERIFY_WITH_TIMEOUT(!transfer.isRunning(), 60000);
    rig.net.takePending();
    QCOMPARE(rig.sim->state().settingsPackets, 1);
    const QString text = linesOf(log).join(QLatin1Char('\n'));
    QVERIFY2(!text.contains(QStringLiteral("nicht gesendet")), qPrintable(text));

    const QByteArray after = rig.deviceReply();
    QCOMPARE(differingOffsets(before, after),
             QStringLiteral("199: %1 -> %2").arg(quint8(before.at(199))).arg(screenCode));
}

// The listed device was replaced by another at the same address (another
// MAC) after the copy was taken: the poll thread notes the MAC that answers
// there, and Update sends nothing to it, names both MACs in one line and
// keeps the edit pending.
void TestListedTargetLo::anotherDeviceAtTheAddress()
{
    SimRig rig;
    QVERIFY(rig.start(deviceOf(2117, SimProduct::QuennicRM, [](SimQuvState &) {})));
    QVERIFY(rig.waitDecoded());
    EditableCopies copies;
    Host host;
    TransferController transfer(rig.link, *rig.poller->list, copies, host);
    QSignalSpy log(&transfer, &TransferController::logLine);
    const CopyHandle handle = rig.settingsCopy(copies, true);
    QVERIFY(handle);
    const QString copied = handle->getMAC();
    qobject_cast<NetworkNode *>(handle.get())->setScope(QStringLiteral("restored"));

    // Another unit of the product takes the address.
    rig.sim->state().mac = QByteArray::fromHex("02000000aa17");
    const auto answeringMac = [&] {
        auto locked = rig.poller->list->lock();
        const Device *d = locked.findByIP(rig.ip);
        return d ? locked.freshReplies(d).answeringMac : QString();
    };
    rig.cyclesUntil([&] { return answeringMac() == QStringLiteral("2:0:0:0:AA:17"); });
    QCOMPARE(answeringMac(), QStringLiteral("2:0:0:0:AA:17"));

    QVERIFY(transfer.start({handle}));
    QTRY_VERIFY_WITH_TIMEOUT(!transfer.isRunning(), 60000);
    rig.net.takePending();
    QCOMPARE(rig.sim->state().settingsPackets, 0);
    QStringList refused;
    for (const QString &line : linesOf(log)) {
        if (line.contains(QStringLiteral("antwortet ein anderes Gerät")))
            refused << line;
    }
    QCOMPARE(refused.size(), 1);
    QVERIFY2(refused.first().contains(QStringLiteral("MAC 2:0:0:0:AA:17")) && refused.first().contains(copied),
             qPrintable(refused.first()));
    const EditableCopies::Entry *entry = copies.find(handle);
    QVERIFY(entry);
    QVERIFY(entry->settingsEdited);
}

QTEST_GUILESS_MAIN(TestListedTargetLo)
#include "test_listedtarget_lo.moc"
