// Read-back check after a transfer: fresh replies counted by the device
// list's cycle serial, completion per sent device, the time-out of polling
// time, and the store's bookkeeping.

#include "model/devices/clone.h"
#include "model/discovery/devicelist.h"
#include "model/devices/products.h"
#include "model/devices/records.h"
#include "transfer/core/packetchange.h"
#include "transfer/core/readback.h"
#include "sim/fakeartnetlink.h"

#include "replybytes.h"

#include <QHostAddress>
#include <QtTest>

#include <functional>
#include <memory>

using PortEdit = std::function<void(PortConfig &)>;
// QtTest carries each data column as a QVariant, so this type must be known to the metatype system
// before addColumn and QFETCH can use it. The macro specialises a Qt template and has to stand at
// global scope, hence its place before the unnamed namespace.
Q_DECLARE_METATYPE(PortEdit)

namespace {

using ReplyBytes::artPollReply;
using ReplyBytes::ipBytes;

// The maker's replies: head and opcode, the sender's address in bytes 16-19.
QByteArray makerReply(quint16 opcode, const QString &ip)
{
    QByteArray d(24, '\0');
    // The explicit length of 8 keeps the zero byte that ends the header. Built from the plain
    // literal, the array would stop after seven characters.
    d.replace(0, 8, QByteArray("Art-Net\0", 8));
    // The opcode goes low byte first: 0x5152 puts 0x52 in byte 8 and 0x51 in byte 9.
    d[8] = char(opcode & 0xFF);
    d[9] = char(opcode >> 8);
    d.replace(16, 4, ipBytes(ip));
    return d;
}

constexpr quint16 OpQuvReply = 0x5152;
constexpr quint16 OpQuvCxReply = 0x5155;
constexpr quint16 OpQuvDimReply = 0x5157;
constexpr quint16 OpQuvQnrmReply = 0x5159;

// Drives a real DeviceList by hand. Replies go straight to its decoder and cycles advance only
// through cycle(), so whether a reply is fresh depends on the order of calls in a test and not on
// time. Each helper holds the list's lock only for its own work, so a test must not hold the lock
// itself when it calls one.
struct Fixture
{
    // Must stay before the list, which is built from it. Members are built in this order and
    // destroyed in reverse, so the link outlives the list.
    FakeArtNetLink link;
    DeviceList list{link};

    void cycle() { list.lock().advanceCycleSerial(); }
    quint64 serial() { return list.lock().cycleSerial(); }
    void feed(const QByteArray &datagram, const QString &from)
    {
        list.decodeDatagrams({{datagram, QHostAddress(from)}});
    }
    void poll(const QString &ip, int n)
    {
        // n becomes the last MAC byte, so each device in a test needs its own number. A known MAC
        // answering from another address is taken as the same device having moved, as
        // recordFollowsPromotion checks.
        feed(artPollReply(ip, QByteArray::fromHex("0050c20a1b") + QByteArray(1, char(n)), "dev"), ip);
    }
    Device *add(const QString &ip, int n)
    {
        poll(ip, n);
        auto locked = list.lock();
        return locked.findByIP(ip);
    }
    std::shared_ptr<const Device> snapshot(Device *d)
    {
        // The clone is made under the lock so that the device cannot change halfway through. Later
        // replies alter the list's device but not this copy.
        auto locked = list.lock();
        return std::shared_ptr<const Device>(cloneDevice(d));
    }
    DeviceId key(Device *d)
    {
        auto locked = list.lock();
        return locked.idOf(d);
    }
    QList<ReadBack::Outcome> evaluate(ReadBack &r)
    {
        // Evaluating changes the store: an entry that gets an outcome is removed, so a second call
        // does not report it again.
        auto locked = list.lock();
        return r.evaluate(locked);
    }
};

} // namespace

// The tests come in two kinds. Some call the comparison functions directly with serials or devices
// built by hand; the others use a Fixture to feed replies through the device list. QtTest runs
// every private slot as a test, except that a slot ending in _data fills the table for the slot of
// the same name.
class TestReadBack : public QObject
{
    Q_OBJECT
private slots:
    void completion_data();
    void completion();
    void replyBeforeMarkOrNextCycleDoesNotCount();
    void anyAnswerOrder();
    void severalCompleteInOneRefresh();
    void namesOnlyAndDifferences();
    void packetNoRowNames_data();
    void packetNoRowNames();
    void rowOfPacketNotSentNotNamed();
    void timeOutCountsPollingOnly();
    void storeBookkeeping();
    void recordFollowsPromotion();
};

// The rows pin one rule: a reply counts from two cycles after the mark, here from serial 12. The
// poll reply is needed whatever the parts, and each part adds the one reply it depends on.
void TestReadBack::completion_data()
{
    QTest::addColumn<unsigned>("parts");
    QTest::addColumn<FreshReplies>("replies");
    QTest::addColumn<bool>("complete");
    // Must equal the literal 10 that completion() passes to isComplete.
    const quint64 m = 10; // mark
    const auto fresh = [](quint64 a, quint64 q, quint64 n, quint64 d, quint64 c) {
        FreshReplies r;
        r.artPollReply = a;
        r.quvReply = q;
        r.qnrmReply = n;
        r.dimReply = d;
        r.cxReply = c;
        return r;
    };
    // The exact limit: 12 is enough with a mark of 10, and the next row shows that 11 is not.
    QTest::newRow("names: poll reply two cycles later") << unsigned(ReadBack::Names) << fresh(m + 2, 0, 0, 0, 0) << true;
    QTest::newRow("names: next cycle only") << unsigned(ReadBack::Names) << fresh(m + 1, 0, 0, 0, 0) << false;
    QTest::newRow("settings without fresh maker reply")
        << unsigned(ReadBack::Settings) << fresh(m + 3, m + 1, 0, 0, 0) << false;
    QTest::newRow("settings complete") << unsigned(ReadBack::Settings) << fresh(m + 3, m + 2, 0, 0, 0) << true;
    // A maker reply at 15 does not make up for a poll reply still at the mark.
    QTest::newRow("settings but no poll reply") << unsigned(ReadBack::Settings) << fresh(m, m + 5, 0, 0, 0) << false;
    // The port reply is still at 10. The dimmer and bus replies at 19 belong to parts that were
    // not asked for and cannot stand in for it.
    QTest::newRow("ports need the port reply")
        << unsigned(ReadBack::Settings | ReadBack::Ports) << fresh(m + 2, m + 2, m, m + 9, m + 9) << false;
    QTest::newRow("ports complete")
        << unsigned(ReadBack::Settings | ReadBack::Ports) << fresh(m + 2, m + 2, m + 2, 0, 0) << true;
    QTest::newRow("dimmer") << unsigned(ReadBack::Settings | ReadBack::Dimmer) << fresh(m + 2, m + 2, 0, m + 2, 0) << true;
    QTest::newRow("dimmer stale") << unsigned(ReadBack::Dimmer) << fresh(m + 2, 0, 0, m - 1, 0) << false;
    // The maker reply may be missing altogether here, since the settings are not among the parts.
    QTest::newRow("bus") << unsigned(ReadBack::Bus) << fresh(m + 4, 0, 0, 0, m + 2) << true;
    QTest::newRow("never") << unsigned(ReadBack::Names) << fresh(0, 0, 0, 0, 0) << false;
}

void TestReadBack::completion()
{
    QFETCH(unsigned, parts);
    QFETCH(FreshReplies, replies);
    QFETCH(bool, complete);
    QCOMPARE(ReadBack::isComplete(replies, parts, 10), complete);
}

// Walks one entry through the cycles at mark, mark + 1 and mark + 2. Both replies arrive in each
// of the first two and must not complete it.
void TestReadBack::replyBeforeMarkOrNextCycleDoesNotCount()
{
    Fixture f;
    const QString ip = QStringLiteral("127.0.0.5");
    f.cycle();
    Device *d = f.add(ip, 1);
    ReadBack r;
    r.record(f.key(d), f.snapshot(d), ReadBack::Settings, f.serial());
    // Replies still in the cycle of the transfer's end.
    f.feed(makerReply(OpQuvReply, ip), ip);
    f.poll(ip, 1);
    QVERIFY(f.evaluate(r).isEmpty());
    f.cycle();
    f.feed(makerReply(OpQuvReply, ip), ip);
    f.poll(ip, 1);
    QVERIFY(f.evaluate(r).isEmpty());
    QCOMPARE(r.entries().size(), 1);
    f.cycle();
    f.poll(ip, 1);
    // The maker reply of the next cycle is stale.
    QVERIFY(f.evaluate(r).isEmpty());
    // The poll reply of this cycle is already in, so this reply is the last one needed.
    f.feed(makerReply(OpQuvReply, ip), ip);
    const QList<ReadBack::Outcome> done = f.evaluate(r);
    QCOMPARE(done.size(), 1);
    // The snapshot was cloned from this device and never edited, so nothing can differ.
    QCOMPARE(done.at(0).kind, ReadBack::Outcome::Agrees);
    QCOMPARE(done.at(0).ip, ip);
    QVERIFY(r.isEmpty());
}

void TestReadBack::anyAnswerOrder()
{
    for (const bool pollFirst : {true, false}) {
        Fixture f;
        const QString ip = QStringLiteral("127.0.0.6");
        Device *d = f.add(ip, 2);
        ReadBack r;
        r.record(f.key(d), f.snapshot(d), ReadBack::Settings | ReadBack::Ports | ReadBack::Bus, f.serial());
        // Two cycles bring the serial to mark + 2, so every reply fed below counts.
        f.cycle();
        f.cycle();
        QList<QByteArray> replies = {artPollReply(ip, QByteArray::fromHex("0050c20a1b02"), "dev"),
                                     makerReply(OpQuvCxReply, ip), makerReply(OpQuvQnrmReply, ip),
                                     makerReply(OpQuvReply, ip)};
        if (!pollFirst)
            std::reverse(replies.begin(), replies.end());
        for (int i = 0; i < replies.size(); ++i) {
            // Checked before each feed, so the entry is seen with none, one, two and three of its
            // four replies and must stay open each time.
            QVERIFY2(f.evaluate(r).isEmpty(), "completed before every kind was fresh");
            f.feed(replies.at(i), ip);
        }
        QCOMPARE(f.evaluate(r).size(), 1);
    }
}

// One evaluation must report every finished entry, in the order of recording, and leave the others
// in the store in that same order.
void TestReadBack::severalCompleteInOneRefresh()
{
    Fixture f;
    QList<Device *> devices;
    for (int i = 1; i <= 4; ++i)
        devices.append(f.add(QStringLiteral("127.0.0.%1").arg(10 + i), i));
    ReadBack r;
    for (Device *d : devices)
        r.record(f.key(d), f.snapshot(d), ReadBack::Dimmer, f.serial());
    f.cycle();
    f.cycle();
    // Devices 1 and 3 answer fully, 2 only partly, 4 not at all.
    for (int i : {0, 1, 2}) {
        const QString ip = QStringLiteral("127.0.0.%1").arg(11 + i);
        f.poll(ip, i + 1);
        if (i != 1)
            f.feed(makerReply(OpQuvDimReply, ip), ip);
    }
    const QList<ReadBack::Outcome> done = f.evaluate(r);
    QCOMPARE(done.size(), 2);
    QCOMPARE(done.at(0).ip, QStringLiteral("127.0.0.11"));
    QCOMPARE(done.at(1).ip, QStringLiteral("127.0.0.13"));
    QCOMPARE(r.entries().size(), 2);
    QCOMPARE(r.entries().at(0).id, f.key(devices.at(1)));
    QCOMPARE(r.entries().at(1).id, f.key(devices.at(3)));
}

void TestReadBack::namesOnlyAndDifferences()
{
    Fixture f;
    const QString ip = QStringLiteral("127.0.0.20");
    Device *d = f.add(ip, 7);
    // The snapshot is const, so it is cloned once more to get a copy that can be edited.
    std::shared_ptr<Device> sent(cloneDevice(f.snapshot(d).get()));
    sent->setShortname(QStringLiteral("renamed"));
    sent->setNew_IP(QStringLiteral("127.0.0.21"));
    ReadBack r;
    r.record(f.key(d), sent, ReadBack::Names, f.serial());
    f.cycle();
    f.cycle();
    // The device still calls itself "dev" while the sent copy says "renamed", which gives the one
    // difference expected.
    f.poll(ip, 7);
    const QList<ReadBack::Outcome> done = f.evaluate(r);
    QCOMPARE(done.size(), 1);
    QCOMPARE(done.at(0).kind, ReadBack::Outcome::Differs);
    // The new address goes in the settings packet, which did not go.
    QCOMPARE(done.at(0).differences, QStringList({"Shortname"}));
}

void TestReadBack::packetNoRowNames_data()
{
    // "": the rail-mount node; else a gateway's software text.
    QTest::addColumn<QString>("gateway");
    QTest::addColumn<PortEdit>("edit");
    QTest::addColumn<unsigned>("parts");
    QTest::addColumn<QStringList>("expected");

    // Flipping a bit gives a value that differs from the old one whatever that was, so the edit is
    // always a real change. Adding 7 does the same for the universes.
    const PortEdit patch = [](PortConfig &p) { p.setPatchflags(p.getPatchflags() ^ 0x10); };
    const PortEdit transmit = [](PortConfig &p) { p.setTX_Uni(p.getTX_Uni() + 7); };
    const PortEdit receive = [](PortConfig &p) { p.setRX_Uni(p.getRX_Uni() + 7); };
    const unsigned ports = ReadBack::Names | ReadBack::Ports;
    const QString later = QStringLiteral("2.50 Brontel2");
    // The patch flags travel in the long records: their row names them, no
    // packet's word.
    QTest::newRow("later gateway: patch flags") << later << patch << ports
                                                << QStringList{"Shortname", "Port3 Patching"};
    QTest::newRow("rail-mount node: patch flags") << QString() << patch << ports
                                                  << QStringList{"Shortname", "Port3 Patching"};
    // A port change a row names needs no packet's name.
    QTest::newRow("later gateway: transmit universe")
        << later << transmit << ports << QStringList{"Shortname", "Port3 Universe Transmit"};
    QTest::newRow("rail-mount node: transmit universe")
        << QString() << transmit << ports << QStringList{"Shortname", "Port3 Universe Transmit"};
    // The first gateway's records travel in the settings packet: their row
    // is that packet's.
    QTest::newRow("first gateway: receive universe")
        << QStringLiteral("1.90 Brontel") << receive << unsigned(ReadBack::Names | ReadBack::Settings)
        << QStringList{"Shortname", "Port1 Universe Receive"};
}

// A name change and a port change: both are named by their rows.
void TestReadBack::packetNoRowNames()
{
    QFETCH(QString, gateway);
    QFETCH(PortEdit, edit);
    QFETCH(unsigned, parts);
    QFETCH(QStringList, expected);

    std::unique_ptr<Device> device;
    if (!gateway.isEmpty()) {
        auto g = std::make_unique<Brontel>();
        DeviceInfo info = g->getDeviceInfo();
        info.setSoftware_ver(gateway);
        g->setDeviceInfo(info);
        g->setProduct_type(QStringLiteral("OemQuvBrontel"));
        // The first four characters hold the number: "2.50 Brontel2" gives 2.5 and "1.90 Brontel"
        // gives 1.9. A text that does not start with a four-character number would need another
        // cut, as toFloat returns 0 when it fails.
        g->setFirmware_vers(gateway.left(4).toFloat());
        device = std::move(g);
    } else {
        device = std::make_unique<QuennicRM>();
        device->setProduct_type(QStringLiteral("OemZunTrelvonet"));
        device->setFirmware_vers(2.5f);
    }
    device->setIP(QStringLiteral("127.0.0.30"));
    device->setShortname(QStringLiteral("dev"));
    const QList<PortConfig *> records = portTablesOf(device.get())->getPortConfig();
    for (PortConfig *p : records) {
        // Set before the clone is made, so both devices hold the same timings and only the edits
        // below can show up as changes.
        for (PortTiming t : {PortTiming::Break, PortTiming::MAB, PortTiming::MBB, PortTiming::Prot_stretch})
            p->setTiming(t, QStringLiteral("100 \u00b5s"));
    }
    std::unique_ptr<Device> copy(cloneDevice(device.get()));
    copy->setShortname(QStringLiteral("renamed"));
    // The records are reached through pointers, so the edit lands in the copy itself. It is always
    // the record at index 2, although the rows expect the name Port3 in some cases and Port1 in
    // another.
    edit(*portTablesOf(copy.get())->getPortConfig().at(2));

    // The edited copy goes first and the unchanged device second, as in the calls to changeNames
    // below.
    const unsigned changed = PacketChange::changedParts(*copy, *device);
    QCOMPARE(changed, parts);
    QCOMPARE(ReadBack::changeNames(*copy, *device, changed, false), expected);
    // The last argument must make no difference to these changes.
    QCOMPARE(ReadBack::changeNames(*copy, *device, changed, true), expected);
}

// What went were the names alone: a setting the snapshot holds otherwise
// went in no packet, and the block names the names only.
void TestReadBack::rowOfPacketNotSentNotNamed()
{
    auto device = std::make_unique<Quennic>();
    device->setProduct_type(QStringLiteral("OemQuennic"));
    device->setIP(QStringLiteral("127.0.0.31"));
    device->setShortname(QStringLiteral("dev"));
    device->setContrast(40);
    std::unique_ptr<Device> sent(cloneDevice(device.get()));
    sent->setShortname(QStringLiteral("renamed"));
    // The clone comes back as a plain Device, so it is cast to reach setContrast. This relies on
    // cloneDevice keeping the concrete type.
    qobject_cast<Quennic *>(sent.get())->setContrast(41);
    // Tests the one bit and not the whole value, because the contrast was changed as well and may
    // set another part.
    QVERIFY(PacketChange::changedParts(*sent, *device) & ReadBack::Names);
    QCOMPARE(ReadBack::differences(*sent, *device, ReadBack::Names), QStringList{"Shortname"});
    QCOMPARE(ReadBack::changeNames(*sent, *device, ReadBack::Names, true), QStringList{"Shortname"});
}

// Waiting time is the sum of the gaps between ticks while the clock runs. With a limit of 1000 ms:
// 5000 to 5600 adds 600, the pause adds nothing, 65000 to 65300 adds 300, and 65300 to 65400 adds
// the last 100.
void TestReadBack::timeOutCountsPollingOnly()
{
    Fixture f;
    Device *d = f.add(QStringLiteral("127.0.0.30"), 3);
    ReadBack r;
    r.setTimeLimit(1000);
    r.record(f.key(d), f.snapshot(d), ReadBack::Settings, f.serial());
    r.tick(5000); // starts the entry's clock
    r.tick(5600);
    QVERIFY(f.evaluate(r).isEmpty());
    // Phantom mode for a minute: not counted.
    r.pauseClock();
    // The first tick after a pause only restarts the clock. Without the pause this tick would add
    // 59400 ms and end the wait at once.
    r.tick(65000);
    r.tick(65300);
    QVERIFY(f.evaluate(r).isEmpty());
    QCOMPARE(r.entries().at(0).wait.waitedMs, 900);
    // Brings the wait to exactly 1000, so reaching the limit is enough to end it.
    r.tick(65400);
    const QList<ReadBack::Outcome> done = f.evaluate(r);
    QCOMPARE(done.size(), 1);
    QCOMPARE(done.at(0).kind, ReadBack::Outcome::NoReply);
    QCOMPARE(done.at(0).ip, QStringLiteral("127.0.0.30"));
    QVERIFY(r.isEmpty());
}

void TestReadBack::storeBookkeeping()
{
    Fixture f;
    Device *a = f.add(QStringLiteral("127.0.0.40"), 4);
    Device *b = f.add(QStringLiteral("127.0.0.41"), 5);
    ReadBack r;
    // The marks are made-up numbers that only need to be told apart, as no entry here is meant to
    // complete.
    r.record(f.key(a), f.snapshot(a), ReadBack::Settings, 3);
    r.record(f.key(b), f.snapshot(b), ReadBack::Names, 3);
    // A new transfer replaces the device's entry.
    r.record(f.key(a), f.snapshot(a), ReadBack::Names, 9);
    QCOMPARE(r.entries().size(), 2);
    // The new entry goes to the end: a was recorded first but now stands behind b.
    QCOMPARE(r.entries().at(1).mark, quint64(9));
    // The parts are replaced too, not merged with the Settings of the earlier record.
    QCOMPARE(r.entries().at(1).parts, unsigned(ReadBack::Names));
    // Without an id nothing is recorded.
    r.record(DeviceId(), f.snapshot(b), ReadBack::Settings, 3);
    QCOMPARE(r.entries().size(), 2);
    QVERIFY(r.drop(f.key(b)));
    QCOMPARE(r.entries().size(), 1);
    QCOMPARE(r.entries().at(0).mark, quint64(9));
    // A second drop finds nothing and says so by returning false.
    QVERIFY(!r.drop(f.key(b)));
    // The entry stays the device's across an address change.
    {
        auto locked = f.list.lock();
        a->setIP(QStringLiteral("127.0.0.42"));
    }
    QCOMPARE(r.entries().at(0).id, f.key(a));
    // A device that left the list is dropped without a line.
    {
        auto locked = f.list.lock();
        locked.setList({b});
    }
    // No outcome at all is expected, not even NoReply, yet the entry must be gone.
    QVERIFY(f.evaluate(r).isEmpty());
    QVERIFY(r.isEmpty());
}

// The reply serials belong to the device's place in the list. They must pass to an object that
// replaces it, stay with a device whose address changes, and not come along with a clone.
void TestReadBack::recordFollowsPromotion()
{
    Fixture f;
    const QString ip = QStringLiteral("127.0.0.50");
    // Lifts the serial above 0, the value that stands for no reply, so that the check on
    // artPollReply below means something.
    f.cycle();
    Device *d = f.add(ip, 6);
    f.feed(makerReply(OpQuvDimReply, ip), ip);
    auto *promoted = new Dravin;
    {
        auto locked = f.list.lock();
        promoted->setIP(ip);
        promoted->setMAC(d->getMAC());
        // Read before the swap, while d is still the list's device, to have something to compare
        // with afterwards.
        const FreshReplies before = locked.freshReplies(d);
        QVERIFY(before.artPollReply > 0);
        // Both replies came in the same cycle, so they carry the same serial.
        QCOMPARE(before.dimReply, before.artPollReply);
        QVERIFY(locked.replaceDevice(d, promoted));
        QCOMPARE(locked.freshReplies(promoted), before);
    }
    // Nothing of it enters a copy.
    std::unique_ptr<Device> copy(cloneDevice(promoted));
    {
        auto locked = f.list.lock();
        // The list does not know the copy, so it answers with an empty record.
        QCOMPARE(locked.freshReplies(copy.get()), FreshReplies{});
    }

    // The MAC merge: the same device answering from a new address.
    Device *moved = f.add(QStringLiteral("127.0.0.51"), 8);
    f.cycle();
    f.cycle();
    const quint64 now = f.serial();
    // The same MAC as the device added with number 8, now from 127.0.0.52.
    f.feed(artPollReply(QStringLiteral("127.0.0.52"), QByteArray::fromHex("0050c20a1b08"), "dev"),
           QStringLiteral("127.0.0.52"));
    // Taken only after the feed and held to the end of the test. Being declared after f, it is
    // released before the list is destroyed.
    auto locked = f.list.lock();
    QCOMPARE(moved->getIP(), QStringLiteral("127.0.0.52"));
    // The serial must be that of the reply from the new address, not the one from two cycles
    // earlier when the device was added.
    QCOMPARE(locked.freshReplies(moved).artPollReply, now);
}

// These tests need no windows, so a main without the GUI application is enough. The moc file is
// included below because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestReadBack)
#include "test_readback.moc"
