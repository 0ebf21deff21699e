// Update of one setting on loopback, through the real poll thread, the
// transfer and the simulated device's own reader of the settings packet:
// the device keeps the start screen it reported (byte 198, upper bits
// included) and an input time-out beyond 10 s when another setting is sent,
// and for every product family and layout variant it reports every other
// field as before.

#include "onpurpose.h"
#include "poller.h"

#include "model/devices/products.h"
#include "model/net/udpartnetlink.h"
#include "monitor/core/editablecopies.h"
#include "sim/simnetwork.h"
#include "sim/quvvariants.h"
#include "sim/simquvdevice.h"
#include "transfer/core/transfercontroller.h"
#include "model/devices/clone.h"
#include "model/wire/codetables.h"
#include "tests/core/devicediff.h"

#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(SimProduct)
Q_DECLARE_METATYPE(SimQuvState)

namespace {

struct Host : TransferController::Host
{
    bool keepsEntries() const override { return false; }
    bool recordReadBack(DeviceId, std::shared_ptr<const Device>, unsigned) override { return false; }
};

// The edited setting as the device reports it.
QString editedOf(const Device *d)
{
    if (const auto *q = qobject_cast<const Quennic *>(d))
        return QString::number(q->getDMX_frames());
    if (const auto *s = qobject_cast<const Solvane *>(d))
        return QString::number(s->getDMX_frames());
    if (const auto *n = qobject_cast<const NetworkNode *>(d))
        return n->getScreentimeout();
    return QString();
}

// Only the frame rate (the rail-mount node has none: its display time-out).
QString edit(Device *copy)
{
    if (auto *q = qobject_cast<Quennic *>(copy)) {
        q->setDMX_frames(q->getDMX_frames() == 25 ? 26 : 25);
        return QString::number(q->getDMX_frames());
    }
    if (auto *s = qobject_cast<Solvane *>(copy)) {
        s->setDMX_frames(s->getDMX_frames() == 25 ? 26 : 25);
        return QString::number(s->getDMX_frames());
    }
    auto *n = qobject_cast<NetworkNode *>(copy);
    n->setScreentimeout(n->getScreentimeout() == QLatin1String("5min") ? QStringLiteral("8h") : QStringLiteral("5min"));
    return n->getScreentimeout();
}

// The copy of the listed device at `ip`, marked for its settings.
CopyHandle settingsCopy(DeviceList &list, EditableCopies &copies, const QString &ip)
{
    auto locked = list.lock();
    Device *live = locked.findByIP(ip);
    if (!live || !copies.copyFor(locked, live, false))
        return {};
    const CopyHandle handle = copies.find(locked.idOf(live))->handle();
    copies.mark(handle, false, true);
    return handle;
}

// The listed device's own bookkeeping, which every poll cycle moves on (and
// a copy starts without the kind of the last reply); not settings, so taken
// as they are now.
void takeBookkeeping(Device &expected, const Device &now)
{
    expected.setReply_type(now.getReply_type());
    expected.setAlive_cnt(now.getAlive_cnt());
    expected.setQuvReply_decoded(now.getQuvReply_decoded());
    expected.setQnrm_decoded(now.getQnrm_decoded());
    expected.setDim_decoded(now.getDim_decoded());
    expected.setCx_decoded(now.getCx_decoded());
}

} // namespace

class TestScreenUpdateLo : public QObject
{
    Q_OBJECT
private slots:
    void otherSettingKeepsScreen_data();
    void otherSettingKeepsScreen();
    void otherSettingKeepsTheRest_data();
    void otherSettingKeepsTheRest();
    void otherSettingKeepsInputTimeout_data();
    void otherSettingKeepsInputTimeout();
};

void TestScreenUpdateLo::otherSettingKeepsScreen_data()
{
    QTest::addColumn<SimProduct>("product");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("screenByte");
    QTest::addColumn<QString>("screen");
    // Addresses apart from those other loopback tests use.
    QTest::newRow("Quennic 0x21") << SimProduct::Quennic << 1851 << 0x21 << "Big Addr32";
    QTest::newRow("Quennic3 0xF3") << SimProduct::Quennic3 << 1852 << 0xF3 << "FixScreen240";
    QTest::newRow("Solvane 0x62") << SimProduct::Solvane << 1853 << 0x62 << "User Text96";
    QTest::newRow("QuennicRM 0x21") << SimProduct::QuennicRM << 1854 << 0x21 << "Big Addr32";
    QTest::newRow("Quennic 0x00") << SimProduct::Quennic << 1855 << 0x00 << "Scroll Infos0";
}

void TestScreenUpdateLo::otherSettingKeepsScreen()
{
    QFETCH(SimProduct, product);
    QFETCH(int, index);
    QFETCH(int, screenByte);
    QFETCH(QString, screen);

    SimNetwork net;
    QVERIFY(net.start());
    SimDeviceState state = makeQuvDevice(index, product, 0, false);
    state.quv.screenByte = quint8(screenByte);
    SimDevice *sim = net.addDevice(state);
    QVERIFY(sim);
    const QString ip = sim->ip();

    UdpArtNetLink link;
    Poller poller({20, 150, 300}, &link);
    const auto listed = [&]() -> Device * {
        auto locked = poller.list->lock();
        Device *d = locked.findByIP(ip);
        return d && d->getQuvReply_decoded() > 0 ? d : nullptr;
    };
    const auto reported = [&](auto field) {
        auto locked = poller.list->lock();
        return field(locked.findByIP(ip));
    };
    poller.cyclesUntil([&] { return listed() != nullptr; });
    QVERIFY(listed());
    QCOMPARE(reported(DeviceHelpers::startScreen), screen);

    EditableCopies copies;
    Host host;
    TransferController transfer(link, *poller.list, copies, host);
    const CopyHandle handle = settingsCopy(*poller.list, copies, ip);
    Device *copy = handle.get();
    QVERIFY(copy);
    const QString edited = edit(copy);
    QCOMPARE(DeviceHelpers::startScreen(copy), screen);

    QVERIFY(transfer.start({handle}));
    QTRY_VERIFY_WITH_TIMEOUT(!transfer.isRunning(), 60000);
    QCOMPARE(transfer.sentRecords().size(), 1);
    QVERIFY(transfer.sentRecords().first().settings);
    net.takePending();
    QCOMPARE(sim->state().settingsPackets, 1);

    // The device took the edit and kept its start screen.
    qInfo("byte 198 before the Update 0x%02X, after 0x%02X", screenByte, sim->state().quv.screenByte);
    QCOMPARE(int(sim->state().quv.screenByte), screenByte);

    // Its next reports: the edit, and the start screen as before.
    poller.cyclesUntil([&] { return reported(editedOf) == edited; });
    QCOMPARE(reported(editedOf), edited);
    QCOMPARE(reported(DeviceHelpers::startScreen), screen);
}

void TestScreenUpdateLo::otherSettingKeepsTheRest_data()
{
    QTest::addColumn<SimQuvState>("state");
    QTest::addColumn<int>("index");
    // Addresses apart from those other loopback tests use.
    int index = 1860;
    for (const SimVariants::Variant &v : SimVariants::all())
        QTest::newRow(v.name.constData()) << v.state << index++;
}

// The display time-out alone is edited and sent; once the device reports it,
// the listed device equals the copy in every field but those set on purpose.
void TestScreenUpdateLo::otherSettingKeepsTheRest()
{
    QFETCH(SimQuvState, state);
    QFETCH(int, index);

    SimNetwork net;
    QVERIFY(net.start());
    SimDeviceState device = makeQuvDevice(index, state.product, 0, false);
    device.quv = state;
    device.versionHi = state.versionHi;
    device.versionLo = state.versionLo;
    device.quvReplyLength = SimVariants::replyLength(state);
    SimDevice *sim = net.addDevice(device);
    QVERIFY(sim);
    const QString ip = sim->ip();

    UdpArtNetLink link;
    Poller poller({20, 150, 300}, &link);
    const auto cycleUntil = [&](auto done) {
        poller.cyclesUntil(done);
    };
    const auto snapshot = [&]() -> std::unique_ptr<Device> {
        auto locked = poller.list->lock();
        Device *d = locked.findByIP(ip);
        return std::unique_ptr<Device>(d && d->getQuvReply_decoded() > 0 ? cloneDevice(d) : nullptr);
    };
    cycleUntil([&] { return snapshot() != nullptr; });
    QVERIFY(snapshot());

    EditableCopies copies;
    Host host;
    TransferController transfer(link, *poller.list, copies, host);
    const CopyHandle handle = settingsCopy(*poller.list, copies, ip);
    Device *copy = handle.get();
    QVERIFY(copy);
    auto *node = qobject_cast<NetworkNode *>(copy);
    QVERIFY(node);
    const QStringList texts = CodeTables::DisplayTimeoutCode.texts();
    const QString edited = texts.at((texts.indexOf(node->getScreentimeout()) + 1) % texts.size());
    node->setScreentimeout(edited);
    std::unique_ptr<Device> expected(cloneDevice(copy));
    setOnPurpose(*expected);

    QVERIFY(transfer.start({handle}));
    QTRY_VERIFY_WITH_TIMEOUT(!transfer.isRunning(), 60000);
    QCOMPARE(transfer.sentRecords().size(), 1);
    QVERIFY(transfer.sentRecords().first().settings);
    net.takePending();
    QCOMPARE(sim->state().settingsPackets, 1);

    const auto reportsEdit = [&] {
        const std::unique_ptr<Device> now = snapshot();
        return now && qobject_cast<NetworkNode *>(now.get())->getScreentimeout() == edited;
    };
    cycleUntil(reportsEdit);
    QVERIFY(reportsEdit());
    const std::unique_ptr<Device> after = snapshot();
    takeBookkeeping(*expected, *after);
    QVERIFY2(DeviceHelpers::sameFields(expected.get(), after.get()),
             qPrintable(DeviceHelpers::differences(expected.get(), after.get()).join(QStringLiteral("\n  "))));
}

void TestScreenUpdateLo::otherSettingKeepsInputTimeout_data()
{
    QTest::addColumn<SimProduct>("product");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("seconds");
    // Addresses apart from those other loopback tests use. Every family
    // whose port tables travel in the settings packet; block 2 of the input
    // table is an input in use in each sample state.
    QTest::newRow("four-port node, 30 s") << SimProduct::Quennic << 1960 << 30;
    QTest::newRow("supply node, 11 s") << SimProduct::QuennicPSU << 1961 << 11;
    QTest::newRow("dimmer, 127 s") << SimProduct::Dravin << 1962 << 127;
    QTest::newRow("switch device, 30 s") << SimProduct::Solvane << 1963 << 30;
    QTest::newRow("DMX monitor, 30 s") << SimProduct::Ostavi << 1964 << 30;
    QTest::newRow("rail controller, 30 s") << SimProduct::Caldrix << 1965 << 30;
}

// The device reports an input time-out no dialog control offers; the
// display time-out alone is edited and sent: the device keeps its time-out,
// and the listed device shows it before and after.
void TestScreenUpdateLo::otherSettingKeepsInputTimeout()
{
    QFETCH(SimProduct, product);
    QFETCH(int, index);
    QFETCH(int, seconds);
    constexpr int At = 17; // byte 7 of block 2: the time-out's low byte

    SimNetwork net;
    QVERIFY(net.start());
    SimDeviceState device = makeQuvDevice(index, product, 0, false);
    QVERIFY(device.quv.portsIn.at(At - 7) != 0);
    device.quv.portsIn[At - 1] = 0;
    device.quv.portsIn[At] = char(seconds);
    SimDevice *sim = net.addDevice(device);
    QVERIFY(sim);
    const QString ip = sim->ip();

    UdpArtNetLink link;
    Poller poller({20, 150, 300}, &link);
    // The time-out the listed device holds; -1 before its full reply.
    const auto listedTimeout = [&]() -> int {
        auto locked = poller.list->lock();
        const Device *d = locked.findByIP(ip);
        if (!d || d->getQuvReply_decoded() == 0)
            return -1;
        if (const auto *c = qobject_cast<const Caldrix *>(d))
            return c->getBuffer().at(1)->getIn_Timeout();
        if (const auto *q = qobject_cast<const Quennic *>(d))
            return quint8(q->getPorts_In().at(At));
        if (const auto *s = qobject_cast<const Solvane *>(d))
            return quint8(s->getPorts_In().at(At));
        if (const auto *o = qobject_cast<const Ostavi *>(d))
            return quint8(o->getPorts_In().at(At));
        return -2;
    };
    poller.cyclesUntil([&] { return listedTimeout() >= 0; });
    QCOMPARE(listedTimeout(), seconds);

    EditableCopies copies;
    Host host;
    TransferController transfer(link, *poller.list, copies, host);
    const CopyHandle handle = settingsCopy(*poller.list, copies, ip);
    auto *node = qobject_cast<NetworkNode *>(handle.get());
    QVERIFY(node);
    const QStringList texts = CodeTables::DisplayTimeoutCode.texts();
    const QString edited = texts.at((texts.indexOf(node->getScreentimeout()) + 1) % texts.size());
    node->setScreentimeout(edited);

    QVERIFY(transfer.start({handle}));
    QTRY_VERIFY_WITH_TIMEOUT(!transfer.isRunning(), 60000);
    QVERIFY(transfer.sentRecords().first().settings);
    net.takePending();
    QCOMPARE(sim->state().settingsPackets, 1);

    // On the device: the time-out as it was, the edit taken.
    QCOMPARE(int(quint8(sim->state().quv.portsIn.at(At))), seconds);
    QCOMPARE(int(quint8(sim->state().quv.portsIn.at(At - 1))), 0);
    QCOMPARE(*CodeTables::DisplayTimeoutCode.text(sim->state().quv.screenTimeoutCode), edited);
    poller.cycle();
    QTRY_COMPARE_WITH_TIMEOUT(poller.done.load(), poller.queued, 60000);
    QCOMPARE(listedTimeout(), seconds);
}

QTEST_GUILESS_MAIN(TestScreenUpdateLo)
#include "test_screen_update_lo.moc"
