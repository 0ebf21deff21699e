// Update's transfer on a fake link: what goes out, where, in which order
// and when on the link's clock; what stays pending when a send fails or the
// transfer is stopped in its wait; the address move, the read-back records
// and the guard against a second start; a device whose picture is too old
// asked for a fresh answer before anything goes to it.

#include "replybytes.h"

#include "model/devices/clone.h"
#include "model/devices/products.h"
#include "model/discovery/devicelist.h"
#include "model/wire/artpoll.h"
#include "monitor/core/editablecopies.h"
#include "sim/fakeartnetlink.h"
#include "transfer/core/readback.h"
#include "transfer/core/transfercontroller.h"

#include <QtTest>

#include <memory>

namespace {

const QString Start = QStringLiteral("Gerätedaten werden übertragen...");
const QString Done = QStringLiteral("Übertragen der Gerätedaten beendet.");

struct Host : TransferController::Host
{
    bool keep = false;   // compare mode
    bool check = false;  // the read-back check is on
    qint64 limit = ReadBack::DefaultLimitMs; // the read-back's limit
    struct Record
    {
        DeviceId id;
        QString shortname;
        unsigned parts = 0;
    };
    QList<Record> records;

    bool keepsEntries() const override { return keep; }
    bool recordReadBack(DeviceId id, std::shared_ptr<const Device> sent, unsigned parts) override
    {
        records.append({id, sent->getShortname(), parts});
        return check;
    }
    qint64 answerLimitMs() const override { return limit; }
};

struct Fixture
{
    FakeArtNetLink link;
    DeviceList list{link};
    EditableCopies copies;
    Host host;
    TransferController transfer{link, list, copies, host};
    QStringList lines;
    QList<bool> running;
    QList<QList<DeviceId>> finished;
    QList<std::pair<DeviceKey, DeviceKey>> moves;

    Fixture()
    {
        QObject::connect(&transfer, &TransferController::logLine, [this](const QString &l) { lines.append(l); });
        QObject::connect(&transfer, &TransferController::running, [this](bool r) { running.append(r); });
        QObject::connect(&transfer, &TransferController::finished,
                         [this](const QList<DeviceId> &dropped) { finished.append(dropped); });
        QObject::connect(&transfer, &TransferController::addressMoved,
                         [this](const QString &fromAddress, const DeviceRow &row) {
                             moves.append({DeviceKey{fromAddress, row.mac}, DeviceKey{row.ip, row.mac}});
                         });
    }

    // Lists the device and returns its copy's handle with the marks.
    CopyHandle enter(Device *live, bool names, bool settings)
    {
        auto locked = list.lock();
        locked.append(live);
        copies.copyFor(locked, live, false);
        const CopyHandle copy = copies.find(locked.idOf(live))->handle();
        copies.mark(copy, names, settings);
        return copy;
    }
    // A four-port node; `decoded`: its maker reply was read.
    Device *fourPort(const QString &ip, bool decoded)
    {
        auto *q = new Quennic;
        q->setProduct_type(QStringLiteral("OemQuennic"));
        q->setShortname(QStringLiteral("Node"));
        q->setIP(ip);
        q->setMAC(QStringLiteral("02:00:00:00:05:") + ip.section(QLatin1Char('.'), 3));
        q->setQuvReply_decoded(decoded ? 1 : 0);
        return q;
    }
    // A rail-mount node whose port records were read.
    Device *railMount(const QString &ip)
    {
        auto *r = new QuennicRM;
        r->setProduct_type(QStringLiteral("OemZunTrelvonet"));
        r->setShortname(QStringLiteral("Rail"));
        r->setIP(ip);
        r->setMAC(QStringLiteral("02:00:00:00:06:") + ip.section(QLatin1Char('.'), 3));
        r->setFirmware_vers(2.05f);
        r->setQuvReply_decoded(1);
        r->setQnrm_decoded(1);
        return r;
    }
    // Its settings and a port record changed: settings now, ports after the wait.
    CopyHandle railMountEdited(const QString &ip)
    {
        const CopyHandle copy = enter(railMount(ip), false, true);
        auto *rail = qobject_cast<QuennicRM *>(copy.get());
        rail->setScope(QStringLiteral("changed"));
        rail->getPortConfig().at(0)->setTX_Uni(77);
        return copy;
    }
    Transfer::EntryPlan planOf(const CopyHandle &copy)
    {
        const EditableCopies::Entry *entry = copies.find(copy);
        std::unique_ptr<Device> live;
        {
            auto locked = list.lock();
            live.reset(cloneDevice(EditableCopies::liveDevice(locked, *entry)));
        }
        return Transfer::planEntry(*copy, live.get(), entry->namesEdited, entry->settingsEdited, transfer.waits());
    }
};

} // namespace

class TestTransferController : public QObject
{
    Q_OBJECT
private slots:
    void namesAndSettingsAtOnce();
    void secondPacketAfterTheWait();
    void refusedSendKeepsTheEntry_data();
    void refusedSendKeepsTheEntry();
    void framedOnlyWhereSomethingGoes_data();
    void framedOnlyWhereSomethingGoes();
    void addressMove();
    void readBackRecords_data();
    void readBackRecords();
    void compareModeKeepsTheEntries();
    void profileAppliedOnce();
    void stopDuringTheWait();
    void entryMadeAgainIsNotSent();
    void secondStartIsRefused();
    void copyGoesOnlyToItsDevice_data();
    void copyGoesOnlyToItsDevice();
    void asksForAFreshAnswer_data();
    void asksForAFreshAnswer();
    void stopWhileAsking();
};

void TestTransferController::namesAndSettingsAtOnce()
{
    Fixture f;
    const CopyHandle names = f.enter(f.fourPort(QStringLiteral("127.0.5.1"), true), true, false);
    names->setShortname(QStringLiteral("Neu"));
    const CopyHandle both = f.enter(f.fourPort(QStringLiteral("127.0.5.2"), true), true, true);
    both->setShortname(QStringLiteral("Beide"));
    qobject_cast<Quennic *>(both.get())->setContrast(9);
    const Transfer::EntryPlan first = f.planOf(names);
    const Transfer::EntryPlan second = f.planOf(both);
    QCOMPARE(first.datagrams.size(), 1);
    QCOMPARE(second.datagrams.size(), 2);
    const DeviceId bothKey = f.copies.find(both)->id;
    QSignalSpy progress(&f.transfer, &TransferController::progress);

    QVERIFY(f.transfer.start({names, both}));

    // Nothing waits: done within start, at the clock's start.
    QVERIFY(!f.transfer.isRunning());
    QCOMPARE(f.running, (QList<bool>{true, false}));
    QCOMPARE(f.link.pending(), 0);
    // The plans' bytes, to the plans' destinations, in order.
    QList<Transfer::Datagram> expected = first.datagrams + second.datagrams;
    QCOMPARE(f.link.sent.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(f.link.sent.at(i).datagram, expected.at(i).bytes);
        QCOMPARE(f.link.sent.at(i).to, QHostAddress(expected.at(i).destination));
        QCOMPARE(f.link.sent.at(i).port, quint16(6454));
        QCOMPARE(f.link.sent.at(i).at, 0);
    }
    QCOMPARE(f.lines, (QStringList{Start, Done}));
    QCOMPARE(progress.size(), 2);
    QCOMPARE(progress.last(), (QVariantList{2, 2}));
    // Both entries are done and leave.
    QVERIFY(f.copies.isEmpty());
    QCOMPARE(f.finished.size(), 1);
    QCOMPARE(f.finished.first().size(), 2);
    QCOMPARE(f.finished.first().last(), bothKey);
    QCOMPARE(f.transfer.sentRecords().size(), 2);
    QVERIFY(f.transfer.sentRecords().at(0).names && !f.transfer.sentRecords().at(0).settings);
    QVERIFY(f.transfer.sentRecords().at(1).names && f.transfer.sentRecords().at(1).settings);
    QCOMPARE(f.transfer.sentRecords().at(1).snapshot->getShortname(), QStringLiteral("Beide"));
    // The listed devices keep what they reported.
    auto locked = f.list.lock();
    QCOMPARE(locked.find(bothKey)->getShortname(), QStringLiteral("Node"));
}

void TestTransferController::secondPacketAfterTheWait()
{
    Fixture f;
    f.transfer.waits().ports = 3000;
    const CopyHandle rail = f.railMountEdited(QStringLiteral("127.0.6.1"));
    const CopyHandle after = f.enter(f.fourPort(QStringLiteral("127.0.5.3"), false), true, false);
    after->setShortname(QStringLiteral("Danach"));
    const Transfer::EntryPlan plan = f.planOf(rail);
    QCOMPARE(plan.waitMs, 3000);
    QCOMPARE(plan.datagrams.size(), 1);
    const QByteArray names = f.planOf(after).datagrams.first().bytes;

    QVERIFY(f.transfer.start({rail, after}));

    // The settings packet at once; then the transfer waits, running.
    QVERIFY(f.transfer.isRunning());
    QCOMPARE(f.transfer.state(), TransferController::State::Waiting);
    QCOMPARE(f.running, QList<bool>{true});
    QCOMPARE(f.link.sent.size(), 1);
    QCOMPARE(f.link.sent.at(0).datagram, plan.datagrams.first().bytes);
    QCOMPARE(f.transfer.queued().size(), 1);
    f.link.advance(2999);
    QCOMPARE(f.link.sent.size(), 1);
    QVERIFY(f.finished.isEmpty());

    f.link.advance(1);
    // The port packet after exactly the family's wait, then the next device.
    QCOMPARE(f.link.sent.size(), 3);
    QCOMPARE(f.link.sent.at(1).datagram, plan.second.bytes);
    QCOMPARE(f.link.sent.at(1).to, QHostAddress(QStringLiteral("127.0.6.1")));
    QCOMPARE(f.link.sent.at(1).at - f.link.sent.at(0).at, 3000);
    QCOMPARE(f.link.sent.at(2).datagram, names);
    QCOMPARE(f.link.sent.at(2).at, 3000);
    QVERIFY(!f.transfer.isRunning());
    QCOMPARE(f.running, (QList<bool>{true, false}));
    QCOMPARE(f.finished.size(), 1);
    QVERIFY(f.copies.isEmpty());
    QVERIFY(f.transfer.sentRecords().first().ports && f.transfer.sentRecords().first().settings);
    QCOMPARE(f.lines.first(), Start);
    QCOMPARE(f.lines.last(), Done);
}

void TestTransferController::framedOnlyWhereSomethingGoes_data()
{
    // The entries in queue order: true the one whose settings are withheld
    // (its device's reply not read), false one whose names go.
    QTest::addColumn<QList<bool>>("withheld");
    QTest::addColumn<QStringList>("lines");
    const QString reason =
        QStringLiteral("Node 127.0.5.20: Einstellungen nicht gesendet, die Antwort des Geräts wurde noch nicht gelesen.");
    QTest::newRow("nothing goes") << QList<bool>{true} << QStringList{reason};
    QTest::newRow("withheld, then one that goes") << QList<bool>{true, false} << QStringList{reason, Start, Done};
    QTest::newRow("one that goes, then withheld") << QList<bool>{false, true} << QStringList{Start, reason, Done};
}

// The start and end of a transfer frame what went: an Update of which
// nothing went says only why.
void TestTransferController::framedOnlyWhereSomethingGoes()
{
    QFETCH(QList<bool>, withheld);
    QFETCH(QStringList, lines);
    Fixture f;
    QList<CopyHandle> queue;
    for (const bool w : withheld) {
        if (w) {
            const CopyHandle copy = f.enter(f.fourPort(QStringLiteral("127.0.5.20"), false), false, true);
            qobject_cast<Quennic *>(copy.get())->setContrast(9);
            queue.append(copy);
        } else {
            const CopyHandle copy = f.enter(f.fourPort(QStringLiteral("127.0.5.21"), true), true, false);
            copy->setShortname(QStringLiteral("Neu"));
            queue.append(copy);
        }
    }

    QVERIFY(f.transfer.start(queue));

    QVERIFY(!f.transfer.isRunning());
    QCOMPARE(f.lines, lines);
    QCOMPARE(f.link.sent.size(), withheld.count(false));
    QCOMPARE(f.finished.size(), 1);
}

void TestTransferController::refusedSendKeepsTheEntry_data()
{
    QTest::addColumn<bool>("second");
    // The settings packet fails: nothing counts as sent.
    QTest::newRow("first packet") << false;
    // The port packet after the wait fails: the settings went, the mark stays.
    QTest::newRow("second packet") << true;
}

void TestTransferController::refusedSendKeepsTheEntry()
{
    QFETCH(bool, second);
    Fixture f;
    const CopyHandle rail = f.railMountEdited(QStringLiteral("127.0.6.2"));
    const Transfer::EntryPlan plan = f.planOf(rail);
    const QByteArray refused = second ? plan.second.bytes : plan.datagrams.first().bytes;
    f.link.refuse = [refused](const FakeArtNetLink::Sent &s) { return s.datagram == refused; };

    f.transfer.start({rail});
    f.link.advance(plan.waitMs);

    QVERIFY(!f.transfer.isRunning());
    const QString failed = rail->treeKey() + QStringLiteral(": nicht gesendet, das Senden ist fehlgeschlagen.");
    QCOMPARE(f.lines.count(failed), 1);
    QCOMPARE(f.lines.last(), Done);
    QCOMPARE(f.lines.indexOf(failed), f.lines.size() - 2);
    // The entry stays with its settings mark.
    QCOMPARE(f.copies.size(), 1);
    QVERIFY(f.copies.entries().first().settingsEdited);
    QVERIFY(f.finished.first().isEmpty());
    if (second) {
        QCOMPARE(f.link.sent.size(), 1);
        QCOMPARE(f.transfer.sentRecords().size(), 1);
        QVERIFY(f.transfer.sentRecords().first().settings && !f.transfer.sentRecords().first().ports);
    } else {
        // Nothing went out and nothing waited.
        QVERIFY(f.link.sent.isEmpty());
        QVERIFY(f.transfer.sentRecords().isEmpty());
    }
}

void TestTransferController::addressMove()
{
    Fixture f;
    const CopyHandle copy = f.enter(f.fourPort(QStringLiteral("127.0.5.4"), true), false, true);
    const DeviceId id = f.copies.find(copy)->id;
    const DeviceKey from{QStringLiteral("127.0.5.4"), copy->getMAC()};
    copy->setNew_IP(QStringLiteral("127.0.5.44"));
    qobject_cast<Quennic *>(copy.get())->setContrast(5);
    const DeviceKey to{QStringLiteral("127.0.5.44"), from.mac};
    f.host.check = true;

    f.transfer.start({copy});

    // The settings went to the old address and carried the new one.
    QCOMPARE(f.link.sent.size(), 1);
    QCOMPARE(f.link.sent.first().to, QHostAddress(QStringLiteral("127.0.5.4")));
    QCOMPARE(f.moves.size(), 1);
    QCOMPARE(f.moves.first().first, from);
    QCOMPARE(f.moves.first().second, to);
    {
        auto locked = f.list.lock();
        QVERIFY(!locked.find(from));
        Device *live = locked.find(to);
        QVERIFY(live);
        QCOMPARE(locked.idOf(live), id);
        QCOMPARE(live->getIP(), QStringLiteral("127.0.5.44"));
        QVERIFY(live->getNew_IP().isEmpty());
    }
    QCOMPARE(f.transfer.sentRecords().first().id, id);
    QCOMPARE(f.host.records.size(), 1);
    QCOMPARE(f.host.records.first().id, id);
    QCOMPARE(f.finished.first(), QList<DeviceId>{id});
}

void TestTransferController::readBackRecords_data()
{
    QTest::addColumn<bool>("check");
    QTest::addColumn<QString>("closing");
    QTest::newRow("check off") << false << Done;
    QTest::newRow("check on") << true << Done + QStringLiteral(" Warte auf Rückmeldung...");
}

void TestTransferController::readBackRecords()
{
    QFETCH(bool, check);
    QFETCH(QString, closing);
    Fixture f;
    f.host.check = check;
    const CopyHandle rail = f.railMountEdited(QStringLiteral("127.0.6.3"));
    const CopyHandle names = f.enter(f.fourPort(QStringLiteral("127.0.5.5"), false), true, true);
    names->setShortname(QStringLiteral("Name"));
    // Never decoded: only its names go.
    qobject_cast<Quennic *>(names.get())->setContrast(4);
    const CopyHandle failing = f.enter(f.fourPort(QStringLiteral("127.0.5.6"), true), true, false);
    f.link.refuse = [](const FakeArtNetLink::Sent &s) { return s.to == QHostAddress(QStringLiteral("127.0.5.6")); };

    f.transfer.start({rail, names, failing});
    QVERIFY(f.host.records.isEmpty());
    f.link.advance(f.transfer.waits().ports);

    // One per device that sent something, at the end, with the parts sent.
    QCOMPARE(f.host.records.size(), 2);
    QCOMPARE(f.host.records.at(0).shortname, QStringLiteral("Rail"));
    QCOMPARE(f.host.records.at(0).parts, unsigned(ReadBack::Settings | ReadBack::Ports));
    QCOMPARE(f.host.records.at(1).shortname, QStringLiteral("Name"));
    QCOMPARE(f.host.records.at(1).parts, unsigned(ReadBack::Names));
    QCOMPARE(f.lines.last(), closing);
    QCOMPARE(f.lines.filter(QStringLiteral("Warte auf Rückmeldung")).size(), check ? 1 : 0);
}

void TestTransferController::compareModeKeepsTheEntries()
{
    Fixture f;
    f.host.keep = true;
    const CopyHandle copy = f.enter(f.fourPort(QStringLiteral("127.0.5.7"), true), true, true);
    copy->setShortname(QStringLiteral("Ref"));

    f.transfer.start({copy});

    QCOMPARE(f.link.sent.size(), 2);
    // The reference stays, its marks done.
    QCOMPARE(f.copies.size(), 1);
    QVERIFY(!f.copies.entries().first().namesEdited && !f.copies.entries().first().settingsEdited);
    QVERIFY(f.finished.first().isEmpty());
}

// A profile is chosen once: a rail-mount node's reference kept in compare
// mode does not apply it again with its next Update, as a profile applied
// again sets up the node's ports anew.
void TestTransferController::profileAppliedOnce()
{
    constexpr int FlagsB = 231;
    const auto profileBits = [](const FakeArtNetLink::Sent &s) { return quint8(s.datagram.at(FlagsB)) & 0x03; };
    Fixture f;
    f.host.keep = true;
    auto *live = qobject_cast<QuennicRM *>(f.railMount(QStringLiteral("127.0.6.9")));
    live->setQnrm_decoded(0); // settings only, no port packet
    const CopyHandle copy = f.enter(live, false, true);
    qobject_cast<QuennicRM *>(copy.get())->setDev_Profile(QStringLiteral("NetworkNode 12 out"));

    f.transfer.start({copy});
    QCOMPARE(f.link.sent.size(), 1);
    QCOMPARE(profileBits(f.link.sent.first()), 2);
    QCOMPARE(f.copies.size(), 1);

    // The next Update of another setting of the kept reference.
    qobject_cast<QuennicRM *>(copy.get())->setScope(QStringLiteral("again"));
    f.copies.mark(copy, false, true);
    f.transfer.start({copy});
    QCOMPARE(f.link.sent.size(), 2);
    QCOMPARE(profileBits(f.link.sent.last()), 0);
    QCOMPARE(qobject_cast<QuennicRM *>(copy.get())->getDev_Profile(), QString());
}

void TestTransferController::stopDuringTheWait()
{
    Fixture f;
    const CopyHandle rail = f.railMountEdited(QStringLiteral("127.0.6.4"));
    const CopyHandle next = f.enter(f.fourPort(QStringLiteral("127.0.5.8"), true), true, false);
    f.transfer.start({rail, next});
    f.link.advance(1000);
    QCOMPARE(f.transfer.state(), TransferController::State::Waiting);
    QCOMPARE(f.link.sent.size(), 1);

    f.transfer.stop();

    // Ended at once: no port packet, the next device not reached.
    QVERIFY(!f.transfer.isRunning());
    QCOMPARE(f.running, (QList<bool>{true, false}));
    QCOMPARE(f.finished.size(), 1);
    QCOMPARE(f.link.sent.size(), 1);
    QCOMPARE(f.lines.last(), Done);
    // Unsent stays pending: the rail's settings mark (its ports), the
    // next device's names.
    QCOMPARE(f.copies.size(), 2);
    QVERIFY(f.copies.find(rail)->settingsEdited);
    QVERIFY(f.copies.find(next)->namesEdited);
    QCOMPARE(f.transfer.sentRecords().size(), 1);
    QVERIFY(!f.transfer.sentRecords().first().ports);
    // The wait's timer, when it falls due, sends nothing.
    f.link.advance(60000);
    QCOMPARE(f.link.sent.size(), 1);
    QCOMPARE(f.finished.size(), 1);
}

void TestTransferController::entryMadeAgainIsNotSent()
{
    Fixture f;
    const CopyHandle rail = f.railMountEdited(QStringLiteral("127.0.6.6"));
    const CopyHandle next = f.enter(f.fourPort(QStringLiteral("127.0.5.10"), true), true, false);
    next->setShortname(QStringLiteral("Alt"));
    QVERIFY(f.transfer.start({rail, next}));
    QCOMPARE(f.transfer.state(), TransferController::State::Waiting);
    QCOMPARE(f.transfer.queued(), QList<DeviceId>{next.id});

    // While the rail-mount node waits, the next device's entry goes and is
    // made again: same id, another copy. The queued one is not it.
    QVERIFY(f.copies.drop(next));
    QVERIFY(f.transfer.queued().isEmpty());
    {
        auto locked = f.list.lock();
        Device *copy = f.copies.copyFor(locked, locked.find(next.id), false);
        copy->setShortname(QStringLiteral("Neu"));
        QVERIFY(f.copies.mark(f.copies.find(next.id)->handle(), true, false));
    }
    f.link.advance(f.transfer.waits().ports);

    // The rail's two packets only; the new entry waits for its own Update.
    QVERIFY(!f.transfer.isRunning());
    QCOMPARE(f.link.sent.size(), 2);
    for (const FakeArtNetLink::Sent &sent : std::as_const(f.link.sent))
        QCOMPARE(sent.to, QHostAddress(QStringLiteral("127.0.6.6")));
    QCOMPARE(f.copies.size(), 1);
    const EditableCopies::Entry *remade = f.copies.find(next.id);
    QVERIFY(remade && remade->namesEdited);
    QCOMPARE(remade->copy->getShortname(), QStringLiteral("Neu"));
    QCOMPARE(f.transfer.sentRecords().size(), 1);
    QCOMPARE(f.finished.first().size(), 1);
}

void TestTransferController::secondStartIsRefused()
{
    Fixture f;
    const CopyHandle rail = f.railMountEdited(QStringLiteral("127.0.6.5"));
    const CopyHandle other = f.enter(f.fourPort(QStringLiteral("127.0.5.9"), true), true, false);
    QVERIFY(f.transfer.start({rail}));
    QVERIFY(f.transfer.isRunning());
    const QStringList before = f.lines;

    QVERIFY(!f.transfer.start({other}));

    QCOMPARE(f.lines, before + QStringList{TransferController::refusedLine()});
    QCOMPARE(TransferController::refusedLine(), QStringLiteral("Während der Übertragung der Gerätedaten nicht möglich."));
    QCOMPARE(f.link.sent.size(), 1);
    QVERIFY(f.copies.find(other)->namesEdited);
    // The running transfer goes on as it was.
    f.link.advance(f.transfer.waits().ports);
    QCOMPARE(f.link.sent.size(), 2);
    QCOMPARE(f.finished.size(), 1);
    QVERIFY(f.copies.find(other));
    // Afterwards a start is taken.
    QVERIFY(f.transfer.start({other}));
    QCOMPARE(f.link.sent.size(), 3);
}

void TestTransferController::copyGoesOnlyToItsDevice_data()
{
    QTest::addColumn<QString>("scenario");
    // The MAC of the poll reply from the copy's address, if any.
    QTest::addColumn<QByteArray>("answering");
    // The MAC named as the one answering; empty: the copy goes.
    QTest::addColumn<QString>("other");
    QTest::newRow("device replaced at its address")
        << "replaced" << QByteArray::fromHex("020000000999") << "2:0:0:0:9:99";
    QTest::newRow("another device took the address")
        << "taken" << QByteArray::fromHex("020000000998") << "2:0:0:0:9:98";
    QTest::newRow("the device itself answers") << "replaced" << QByteArray::fromHex("020000000507") << "";
    QTest::newRow("a reply without MAC") << "replaced" << QByteArray(6, '\0') << "";
    QTest::newRow("same MAC written otherwise") << "spelling" << QByteArray() << "";
    QTest::newRow("copy without MAC (an offline model)") << "no MAC" << QByteArray() << "";
    QTest::newRow("listed device reports no MAC") << "zero MAC" << QByteArray() << "";
}

// A copy is sent only to the device it was taken from. When the device
// answering at the copy's address reports another MAC (a replaced device,
// an address handed to another one), nothing goes, one line names both and
// the entry keeps its marks. A copy without a MAC goes to its address.
void TestTransferController::copyGoesOnlyToItsDevice()
{
    QFETCH(QString, scenario);
    QFETCH(QByteArray, answering);
    QFETCH(QString, other);
    Fixture f;
    Device *listed = f.fourPort(QStringLiteral("127.0.5.7"), true);
    const CopyHandle copy = f.enter(listed, true, true);
    copy->setShortname(QStringLiteral("Neu"));
    qobject_cast<Quennic *>(copy.get())->setContrast(9);
    const QString own = copy->getMAC();
    if (scenario == QLatin1String("replaced")) {
        // Another unit answers at the address: the poll thread decodes its
        // poll reply into the listed device.
        f.list.decodeDatagrams({{ReplyBytes::artPollReply(QStringLiteral("127.0.5.7"), answering, "node"),
                                 QHostAddress(QStringLiteral("127.0.5.7"))}});
    } else if (scenario == QLatin1String("taken")) {
        // The device moved (found again by its MAC); another answers at its
        // former address and is listed there.
        listed->setIP(QStringLiteral("127.0.5.8"));
        f.list.decodeDatagrams({{ReplyBytes::artPollReply(QStringLiteral("127.0.5.7"), answering, "node"),
                                 QHostAddress(QStringLiteral("127.0.5.7"))}});
    }
    {
        auto locked = f.list.lock();
        if (scenario == QLatin1String("spelling")) {
            listed->setMAC(QStringLiteral("2:0:0:0:5:7"));
            copy->setMAC(QStringLiteral("02:00:00:00:05:07"));
        } else if (scenario == QLatin1String("no MAC")) {
            copy->setMAC(QStringLiteral("mac unknown"));
        } else if (scenario == QLatin1String("zero MAC")) {
            listed->setMAC(QStringLiteral("0:0:0:0:0:0"));
        }
    }

    QVERIFY(f.transfer.start({copy}));
    QVERIFY(!f.transfer.isRunning());
    if (other.isEmpty()) {
        QCOMPARE(f.link.sent.size(), 2);
        for (const FakeArtNetLink::Sent &sent : std::as_const(f.link.sent))
            QCOMPARE(sent.to, QHostAddress(QStringLiteral("127.0.5.7")));
        QCOMPARE(f.lines, (QStringList{Start, Done}));
        QVERIFY(!f.copies.find(copy));
        return;
    }
    QCOMPARE(f.link.sent.size(), 0);
    // Nothing went: no start and no end of a transfer are said.
    QCOMPARE(f.lines, (QStringList{QStringLiteral("Neu 127.0.5.7: nicht gesendet, an der Adresse 127.0.5.7 antwortet ein "
                                                  "anderes Gerät (MAC %1) als das, von dem die Einstellungen stammen "
                                                  "(MAC %2).")
                                       .arg(other, own)}));
    const EditableCopies::Entry *entry = f.copies.find(copy);
    QVERIFY(entry);
    QVERIFY(entry->namesEdited && entry->settingsEdited);
    QCOMPARE(f.transfer.sentRecords().size(), 0);
    QCOMPARE(f.finished, (QList<QList<DeviceId>>{{}}));
}

void TestTransferController::asksForAFreshAnswer_data()
{
    // When the device's answer is decoded (0: it was fresh already; -1:
    // never), and how many cycles the poll thread runs before.
    QTest::addColumn<int>("answerAtMs");
    QTest::addColumn<int>("cycles");
    QTest::addRow("fresh already") << 0 << 0;
    QTest::addRow("answered at the first look") << 100 << 1;
    QTest::addRow("answered after three cycles") << 2000 << 3;
    QTest::addRow("answered at the limit's end") << 4900 << 2;
    QTest::addRow("never answered") << -1 << 2;
}

// Where what the list holds of a device is older than the freshness test
// allows, the device is polled first (once per cycle, as the answer counts
// only from a later cycle) and nothing else goes to it until the answer is
// in; then its packets go as planned on that answer, and the next device
// follows. No answer within the read-back's limit: nothing goes, the entry
// keeps its marks, the log and `notAnswered` name it.
void TestTransferController::asksForAFreshAnswer()
{
    QFETCH(int, answerAtMs);
    QFETCH(int, cycles);
    constexpr qint64 Limit = 5000;
    Fixture f;
    f.host.limit = Limit;
    const CopyHandle first = f.enter(f.fourPort(QStringLiteral("127.0.5.21"), true), true, true);
    first->setShortname(QStringLiteral("Neu"));
    qobject_cast<Quennic *>(first.get())->setContrast(9);
    const CopyHandle next = f.enter(f.fourPort(QStringLiteral("127.0.5.22"), true), true, false);
    next->setShortname(QStringLiteral("Danach"));
    const DeviceId firstId = f.copies.find(first)->id;
    const DeviceId nextId = f.copies.find(next)->id;
    bool answered = answerAtMs == 0;
    QList<std::pair<DeviceId, unsigned>> judged;
    f.transfer.setFreshness([&](const DeviceList::Locked &, DeviceId id, unsigned parts) {
        judged.append({id, parts});
        return id == nextId || answered;
    });
    const Transfer::EntryPlan plan = f.planOf(first);
    const Transfer::EntryPlan nextPlan = f.planOf(next);
    const QByteArray poll = ArtNet::buildArtPoll(ArtNet::PollFlagsFollowing);
    const auto sentTo = [&](const QString &ip) {
        QList<QByteArray> out;
        for (const FakeArtNetLink::Sent &s : std::as_const(f.link.sent)) {
            if (s.to == QHostAddress(ip))
                out.append(s.datagram);
        }
        return out;
    };
    QList<QByteArray> planned;
    for (const Transfer::Datagram &d : plan.datagrams)
        planned.append(d.bytes);

    QVERIFY(f.transfer.start({first, next}));
    // Judged on what its packets carry: the names and the settings.
    QVERIFY2(!judged.isEmpty(), "the device's picture was not judged");
    QCOMPARE(judged.first(), (std::pair<DeviceId, unsigned>{firstId, unsigned(ReadBack::Names | ReadBack::Settings)}));
    if (answerAtMs == 0) {
        // Nothing asked: both go at once.
        QVERIFY(!f.transfer.isRunning());
        QCOMPARE(sentTo(QStringLiteral("127.0.5.21")), planned);
        QCOMPARE(sentTo(QStringLiteral("127.0.5.22")).size(), nextPlan.datagrams.size());
        QVERIFY(f.copies.isEmpty());
        return;
    }
    QCOMPARE(f.transfer.state(), TransferController::State::Asking);
    QCOMPARE(f.running, QList<bool>{true});
    QCOMPARE(sentTo(QStringLiteral("127.0.5.21")), QList<QByteArray>{poll});
    QCOMPARE(f.link.sent.size(), 1);
    QCOMPARE(f.link.sent.first().port, quint16(6454));
    // The cycles run; each brings one more poll.
    const qint64 until = answerAtMs < 0 ? Limit - 1 : answerAtMs;
    const qint64 span = until / (cycles + 1);
    for (int c = 0; c < cycles; ++c) {
        f.link.advance(span);
        f.list.lock().advanceCycleSerial();
    }
    f.link.advance(until - span * cycles);
    QCOMPARE(f.transfer.state(), TransferController::State::Asking);
    QCOMPARE(sentTo(QStringLiteral("127.0.5.21")), QList<QByteArray>(cycles + 1, poll));
    QVERIFY(sentTo(QStringLiteral("127.0.5.22")).isEmpty());
    QVERIFY(f.finished.isEmpty());

    if (answerAtMs > 0) {
        answered = true;
        f.link.advance(TransferController::AskStepMs);
        // Its packets after the polls, then the next device's.
        QCOMPARE(sentTo(QStringLiteral("127.0.5.21")), QList<QByteArray>(cycles + 1, poll) + planned);
        QCOMPARE(sentTo(QStringLiteral("127.0.5.22")).size(), nextPlan.datagrams.size());
        QVERIFY(!f.transfer.isRunning());
        QVERIFY(f.copies.isEmpty());
        QVERIFY(f.transfer.notAnswered().isEmpty());
        QCOMPARE(f.lines, (QStringList{Start, Done}));
        return;
    }
    // The limit reached: given up, the next device goes.
    f.link.advance(1);
    QVERIFY(!f.transfer.isRunning());
    QCOMPARE(f.running, (QList<bool>{true, false}));
    QCOMPARE(sentTo(QStringLiteral("127.0.5.21")), QList<QByteArray>(cycles + 1, poll));
    QCOMPARE(sentTo(QStringLiteral("127.0.5.22")).size(), nextPlan.datagrams.size());
    QCOMPARE(f.transfer.notAnswered(), QStringList{QStringLiteral("Neu 127.0.5.21")});
    QVERIFY(f.lines.contains(QStringLiteral("Neu 127.0.5.21: nicht gesendet, das Gerät hat auf die Abfrage vor dem "
                                            "Senden nicht geantwortet; die Änderungen bleiben vorgemerkt.")));
    const EditableCopies::Entry *kept = f.copies.find(first);
    QVERIFY(kept && kept->namesEdited && kept->settingsEdited);
    QVERIFY(!f.copies.find(next));
    QCOMPARE(f.finished, (QList<QList<DeviceId>>{{nextId}}));
    // Nothing of it is recorded as sent.
    QCOMPARE(f.transfer.sentRecords().size(), 1);
    QCOMPARE(f.transfer.sentRecords().first().id, nextId);
    // No step left behind sends later.
    f.link.advance(60000);
    QCOMPARE(f.link.sent.size(), cycles + 1 + int(nextPlan.datagrams.size()));
}

// Stopped while a device is asked: nothing goes to it or the devices after
// it, and their marks stay.
void TestTransferController::stopWhileAsking()
{
    Fixture f;
    const CopyHandle first = f.enter(f.fourPort(QStringLiteral("127.0.5.23"), true), true, false);
    first->setShortname(QStringLiteral("Neu"));
    const CopyHandle next = f.enter(f.fourPort(QStringLiteral("127.0.5.24"), true), true, false);
    next->setShortname(QStringLiteral("Danach"));
    f.transfer.setFreshness([](const DeviceList::Locked &, DeviceId, unsigned) { return false; });
    QVERIFY(f.transfer.start({first, next}));
    f.link.advance(300);
    QCOMPARE(f.transfer.state(), TransferController::State::Asking);

    f.transfer.stop();

    QVERIFY(!f.transfer.isRunning());
    QCOMPARE(f.running, (QList<bool>{true, false}));
    QCOMPARE(f.finished.size(), 1);
    QCOMPARE(f.link.sent.size(), 1);
    QCOMPARE(f.link.sent.first().datagram, ArtNet::buildArtPoll(ArtNet::PollFlagsFollowing));
    QVERIFY(f.copies.find(first)->namesEdited);
    QVERIFY(f.copies.find(next)->namesEdited);
    QVERIFY(f.transfer.notAnswered().isEmpty());
    f.link.advance(60000);
    QCOMPARE(f.link.sent.size(), 1);
    QCOMPARE(f.finished.size(), 1);
}

QTEST_GUILESS_MAIN(TestTransferController)
#include "test_transfercontroller.moc"
