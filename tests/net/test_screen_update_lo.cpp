// Update of one other setting on loopback: a simulated device keeps the
// start screen it reported (byte 198, upper bits included) through the real
// poll thread, the transfer and its own reader of the settings packet, and
// reports it again afterwards.

#include "poller.h"

#include "model/devices/products.h"
#include "model/net/udpartnetlink.h"
#include "monitor/core/editablecopies.h"
#include "sim/simnetwork.h"
#include "sim/simquvdevice.h"
#include "transfer/core/transfercontroller.h"
#include "tests/core/devicehelpers.h"

#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(SimProduct)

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

} // namespace

class TestScreenUpdateLo : public QObject
{
    Q_OBJECT
private slots:
    void otherSettingKeepsScreen_data();
    void otherSettingKeepsScreen();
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
    for (int cycle = 0; cycle < 20 && !listed(); ++cycle) {
        poller.cycle();
        QTRY_COMPARE_WITH_TIMEOUT(poller.done.load(), poller.queued, 5000);
    }
    QVERIFY(listed());
    QCOMPARE(reported(DeviceHelpers::startScreen), screen);

    EditableCopies copies;
    Host host;
    TransferController transfer(link, *poller.list, copies, host);
    Device *copy = nullptr;
    CopyHandle handle;
    {
        auto locked = poller.list->lock();
        Device *live = locked.findByIP(ip);
        copy = copies.copyFor(locked, live, false);
        handle = copies.find(locked.idOf(live))->handle();
        copies.mark(handle, false, true);
    }
    QVERIFY(copy);
    const QString edited = edit(copy);
    QCOMPARE(DeviceHelpers::startScreen(copy), screen);

    QVERIFY(transfer.start({handle}));
    QTRY_VERIFY_WITH_TIMEOUT(!transfer.isRunning(), 10000);
    QCOMPARE(transfer.sentRecords().size(), 1);
    QVERIFY(transfer.sentRecords().first().settings);
    QTRY_COMPARE_WITH_TIMEOUT(sim->state().settingsPackets, 1, 5000);

    // The device took the edit and kept its start screen.
    qInfo("byte 198 before the Update 0x%02X, after 0x%02X", screenByte, sim->state().quv.screenByte);
    QCOMPARE(int(sim->state().quv.screenByte), screenByte);

    // Its next reports: the edit, and the start screen as before.
    for (int cycle = 0; cycle < 20 && reported(editedOf) != edited; ++cycle) {
        poller.cycle();
        QTRY_COMPARE_WITH_TIMEOUT(poller.done.load(), poller.queued, 5000);
    }
    QCOMPARE(reported(editedOf), edited);
    QCOMPARE(reported(DeviceHelpers::startScreen), screen);
}

QTEST_GUILESS_MAIN(TestScreenUpdateLo)
#include "test_screen_update_lo.moc"
