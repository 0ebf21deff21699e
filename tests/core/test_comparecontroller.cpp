// Compare mode, the read-back check and the conflict flow without a window:
// the controller over a device list filled by hand or by decoded replies,
// its time-out measured on the fake link's clock, the conflict question
// answered by the test.

#include "model/devices/clone.h"
#include "model/devices/products.h"
#include "model/discovery/devicelist.h"
#include "monitor/core/devicerow.h"
#include "monitor/core/editablecopies.h"
#include "sim/fakeartnetlink.h"
#include "transfer/core/comparecontroller.h"

#include <QHostAddress>
#include <QSignalSpy>
#include "replybytes.h"

#include <QtTest>

#include <memory>

namespace {

// Builds reply bytes whose MAC has the same first five bytes as the devices from node(); `mac` is
// the last byte.
QByteArray artPollReply(const QString &ip, const QByteArray &name, quint8 mac)
{
    return ReplyBytes::artPollReply(ip, QByteArray::fromHex("0050c20a1b") + QByteArray(1, char(mac)), name);
}

// A full node as if already discovered. The long name is derived from the short one ("A" gives "A
// long"), which compareStepMarks() relies on when it restores the value. The last MAC byte is
// padded to two hex digits, so 1 becomes 01.
Quennic *node(const QString &name, const QString &ip, int mac)
{
    auto *d = new Quennic;
    d->setShortname(name);
    d->setLongname(name + QStringLiteral(" long"));
    d->setIP(ip);
    d->setMAC(QStringLiteral("00:50:c2:0a:1b:%1").arg(mac, 2, 16, QLatin1Char('0')));
    d->setProduct_type(QStringLiteral("OemQuennic"));
    d->setAlive_cnt(12);
    return d;
}

// A base class Device, so casts to Quennic give null. The product string decides whether it counts
// as another maker's device or as a maker's node whose full reply is still to come.
Device *plain(const QString &name, const QString &ip, int mac, const QString &product)
{
    auto *d = new Device;
    d->setShortname(name);
    d->setIP(ip);
    d->setMAC(QStringLiteral("02:00:00:00:00:%1").arg(mac, 2, 16, QLatin1Char('0')));
    d->setProduct_type(product);
    return d;
}

// The conflict question answered by the test.
struct Answers : ConflictAsk
{
    // Left at its default, this answer counts as closing the question.
    Answer next;
    int asked = 0;
    QStringList differences;
    bool offerAll = false;
    // Returns the prepared answer at once and keeps what it was asked, so a test can check the
    // listed differences and whether "apply to all" was on offer.
    Answer ask(const QStringList &d, bool all) override
    {
        ++asked;
        differences = d;
        offerAll = all;
        return next;
    }
};

// The members are built in the order they are declared, and that order matters: the list refers to
// the link, and the controller to the link, the list and the copies. Moving `compare` further up
// would hand it references to objects not yet constructed.
struct Fixture
{
    FakeArtNetLink link;
    DeviceList list{link};
    EditableCopies copies;
    CompareController compare{link, list, copies};
    Answers answers;

    Fixture() { compare.setConflictAsk(&answers); }

    // The refresh's compare step over every listed device.
    QList<CompareController::Mark> step()
    {
        QList<DeviceRow> rows;
        {
            // The inner block ends the lock before the compare step runs; the rows are what was
            // read while it was held.
            auto locked = list.lock();
            rows = DeviceRow::of(locked, locked.devices());
        }
        QList<int> shown;
        for (int i = 0; i < rows.size(); ++i)
            shown.append(i);
        return compare.runCompareStep(shown, rows);
    }
    // Gives null for a device that is no Quennic, such as those from plain().
    Quennic *listed(int i) { return qobject_cast<Quennic *>(list.getList().at(i)); }
    // The same under the held lock.
    static Quennic *listed(const DeviceList::Locked &locked, int i)
    {
        return qobject_cast<Quennic *>(locked.devices().at(i));
    }
    // Looks the id up by list position at the time of the call. The id stays with the device when
    // its address changes, so tests hold on to it rather than to the IP.
    DeviceId idOf(int i)
    {
        auto locked = list.lock();
        return locked.idOf(locked.devices().at(i));
    }
    // Needs an existing entry, so call it only after a step or copyFor() has made one. The raw
    // pointer lasts only as long as something holds that copy; conflictReceive() keeps its own
    // share for this reason.
    Device *reference(int i) { return copies.find(idOf(i))->copy.get(); }
    // Two maker nodes in compare mode with their references taken.
    void twoReferences()
    {
        // Compare mode must be on before the step, since a step with the mode off does nothing.
        compare.setOn(true);
        list.setList({node("A", "127.0.0.11", 1), node("B", "127.0.0.12", 2)});
        step();
        // A failure here returns from this helper only; the calling test goes on and reports its
        // own failures as well.
        QCOMPARE(copies.size(), 2);
    }
    // Sends the bytes through the list's own decoding, so the device is created or updated as by a
    // received datagram, with the same address in packet and sender.
    void reply(const QString &ip, const QByteArray &name, quint8 mac)
    {
        list.decodeDatagrams({{artPollReply(ip, name, mac), QHostAddress(ip)}});
    }
    // The temporary lock lasts until the end of the statement, so the serial is advanced while it
    // is held.
    void cycle() { list.lock().advanceCycleSerial(); }
    // Clones the listed device under the lock, standing for what a transfer has sent. With a long
    // name given, the snapshot differs from the device in just that field, which makes a later
    // read-back report a difference.
    std::shared_ptr<const Device> snapshot(int i, const QString &longname = QString())
    {
        auto locked = list.lock();
        std::shared_ptr<Device> copy(cloneDevice(locked.devices().at(i)));
        if (!longname.isEmpty())
            copy->setLongname(longname);
        return copy;
    }
};

} // namespace

// Each test builds its own Fixture, so no state passes between them. The first group records what
// was sent and lets runReadBackStep() judge it by later replies or by the time limit. The second
// runs the compare step, which takes references and returns marks. The third changes a reference
// or a device, runs a step so that the differences are known, and then calls resolveConflict()
// with a prepared answer.
class TestCompareController : public QObject
{
    Q_OBJECT
private slots:
    void recordNeedsCheckOnAndCompareOff_data();
    void recordNeedsCheckOnAndCompareOff();
    void switchingEndsPendingChecks();
    void freshRepliesComplete();
    void timeOutOnTheLinkClock();

    void compareStepMarks();
    void compareStepSkips();
    void packetDiffers();

    void conflictClosedChangesNothing();
    void conflictEntryFollowsTheDevice();
    void conflictSend_data();
    void conflictSend();
    void conflictReceive();
};

// The middle row has both switches on: compare mode wins and nothing is recorded.
void TestCompareController::recordNeedsCheckOnAndCompareOff_data()
{
    QTest::addColumn<bool>("check");
    QTest::addColumn<bool>("compareMode");
    QTest::addColumn<bool>("recorded");
    QTest::newRow("check off") << false << false << false;
    QTest::newRow("compare mode") << true << true << false;
    QTest::newRow("check on") << true << false << true;
}

void TestCompareController::recordNeedsCheckOnAndCompareOff()
{
    QFETCH(bool, check);
    QFETCH(bool, compareMode);
    QFETCH(bool, recorded);
    Fixture f;
    f.list.setList({node("A", "127.0.0.11", 1)});
    f.compare.setReplyCheck(check);
    f.compare.setOn(compareMode);
    // Whether entries are kept depends on compare mode alone, not on the reply check.
    QCOMPARE(f.compare.keepsEntries(), compareMode);
    QCOMPARE(f.compare.recordReadBack(f.idOf(0), f.snapshot(0), ReadBack::Settings), recorded);
    QCOMPARE(f.compare.awaitingReplyCheck(), recorded);
    QCOMPARE(f.compare.readBack().entries().size(), recorded ? 1 : 0);
    // Nothing sent: never an entry.
    QVERIFY(!f.compare.recordReadBack(f.idOf(0), nullptr, ReadBack::Settings));
    // The entry carries the cycle serial of its recording.
    if (recorded) {
        // No cycle has passed since the recording, so the list's present serial must equal the
        // mark.
        QCOMPARE(f.compare.readBack().entries().first().mark, f.list.lock().cycleSerial());
        QCOMPARE(f.compare.readBack().entries().first().parts, unsigned(ReadBack::Settings));
    }
}

// Two switches drop what is pending: turning the check off, and turning compare mode on while the
// check stays on. A new entry is recorded in between so that the second switch has something to
// drop.
void TestCompareController::switchingEndsPendingChecks()
{
    Fixture f;
    f.list.setList({node("A", "127.0.0.11", 1)});
    f.compare.setReplyCheck(true);
    QVERIFY(f.compare.recordReadBack(f.idOf(0), f.snapshot(0), ReadBack::Names));
    f.compare.setReplyCheck(false);
    QVERIFY(!f.compare.awaitingReplyCheck());
    QVERIFY(f.compare.readBack().isEmpty());
    // Off: the step writes nothing.
    QVERIFY(f.compare.runReadBackStep().isEmpty());

    f.compare.setReplyCheck(true);
    QVERIFY(f.compare.recordReadBack(f.idOf(0), f.snapshot(0), ReadBack::Names));
    f.compare.setOn(true);
    QVERIFY(!f.compare.awaitingReplyCheck());
    QVERIFY(f.compare.readBack().isEmpty());
}

void TestCompareController::freshRepliesComplete()
{
    Fixture f;
    f.compare.setReplyCheck(true);
    const QString ipA = QStringLiteral("127.0.0.41");
    const QString ipB = QStringLiteral("127.0.0.42");
    // The devices come from decoded replies here and not from setList(), so they start from the
    // same data as the later replies.
    f.reply(ipA, "alpha", 1);
    f.reply(ipB, "beta", 2);
    QCOMPARE(f.list.getList().size(), 2);
    QVERIFY(f.compare.recordReadBack(f.idOf(0), f.snapshot(0), ReadBack::Names));
    // The snapshot claims "gamma" while the device goes on reporting its old long name, so B has
    // to end as Differs.
    QVERIFY(f.compare.recordReadBack(f.idOf(1), f.snapshot(1, QStringLiteral("gamma")), ReadBack::Names));
    // Replies of the transfer's cycle and of the next are not fresh.
    for (int cycle = 0; cycle < 2; ++cycle) {
        // The first pass stays in the cycle of the recording and the second is one further;
        // neither may complete an entry, even though both devices have replied.
        if (cycle > 0)
            f.cycle();
        f.reply(ipA, "alpha", 1);
        f.reply(ipB, "beta", 2);
        QVERIFY(f.compare.runReadBackStep().isEmpty());
        QVERIFY(f.compare.awaitingReplyCheck());
    }
    // Now the serial is two past the recorded one, and replies count. B answers before A, so the
    // outcome order checked below can only come from the order of recording.
    f.cycle();
    f.reply(ipB, "beta", 2);
    f.reply(ipA, "alpha", 1);
    const QList<ReadBack::Outcome> outcomes = f.compare.runReadBackStep();
    QCOMPARE(outcomes.size(), 2);
    // In the order they were recorded.
    QCOMPARE(outcomes.at(0).kind, ReadBack::Outcome::Agrees);
    QCOMPARE(outcomes.at(0).ip, ipA);
    QCOMPARE(outcomes.at(1).kind, ReadBack::Outcome::Differs);
    QCOMPARE(outcomes.at(1).ip, ipB);
    QCOMPARE(outcomes.at(1).differences, QStringList{"Longname"});
    QVERIFY(!f.compare.awaitingReplyCheck());
    QVERIFY(f.compare.readBack().isEmpty());
    // Finished entries are gone, so an outcome is reported once.
    QVERIFY(f.compare.runReadBackStep().isEmpty());
}

void TestCompareController::timeOutOnTheLinkClock()
{
    Fixture f;
    f.compare.setReplyCheck(true);
    // The limit is set before the recording, and the time is the fake link's, so the test never
    // waits.
    f.compare.readBack().setTimeLimit(1000);
    f.list.setList({node("A", "127.0.0.51", 5)});
    // The maker's reply after settings never comes.
    QVERIFY(f.compare.recordReadBack(f.idOf(0), f.snapshot(0), ReadBack::Settings));
    QVERIFY(f.compare.runReadBackStep().isEmpty());
    // One unit short of the limit: still pending.
    f.link.advance(999);
    QVERIFY(f.compare.runReadBackStep().isEmpty());
    // Polling stopped: the pause does not count.
    f.compare.pauseReadBackClock();
    f.link.advance(60 * 1000);
    QVERIFY(f.compare.runReadBackStep().isEmpty());
    QVERIFY(f.compare.awaitingReplyCheck());
    // 999 before the pause and 1 after it make 1000, which reaches the limit.
    f.link.advance(1);
    const QList<ReadBack::Outcome> outcomes = f.compare.runReadBackStep();
    QCOMPARE(outcomes.size(), 1);
    QCOMPARE(outcomes.first().kind, ReadBack::Outcome::NoReply);
    QCOMPARE(outcomes.first().ip, QStringLiteral("127.0.0.51"));
    QVERIFY(!f.compare.awaitingReplyCheck());
}

void TestCompareController::compareStepMarks()
{
    Fixture f;
    QVERIFY(f.step().isEmpty()); // compare mode off
    f.twoReferences();
    const DeviceId idA = f.idOf(0);
    const Device *referenceA = f.reference(0);
    // Agreeing references: a mark each, none differs.
    QList<CompareController::Mark> marks = f.step();
    QCOMPARE(marks.size(), 2);
    // Marks follow the order of the rows and carry the device's id, through which the reference is
    // found.
    QCOMPARE(marks.at(0).id, idA);
    QCOMPARE(f.copies.find(marks.at(0).id)->copy.get(), referenceA);
    QVERIFY(!marks.at(0).differs);
    QVERIFY(!marks.at(1).differs);

    {
        auto locked = f.list.lock();
        // The device is changed and the reference stays as taken, which is how a change made on
        // the device itself shows up.
        f.listed(locked, 0)->setContrast(7);
        f.listed(locked, 0)->setLongname(QStringLiteral("changed"));
    }
    marks = f.step();
    QVERIFY(marks.at(0).differs);
    QVERIFY(!marks.at(1).differs);
    // The names come in a fixed order, not in the order of the changes: the contrast was set first
    // but is listed last.
    QCOMPARE(f.reference(0)->getDisparities(), QStringList({"Longname", "Contrast"}));
    {
        auto locked = f.list.lock();
        // With the values from before put back, the next step clears the mark; a difference is not
        // remembered.
        f.listed(locked, 0)->setContrast(50);
        f.listed(locked, 0)->setLongname(QStringLiteral("A long"));
    }
    QVERIFY(!f.step().at(0).differs);

    // Discovery saw the address change: the mark is the device's, and its
    // reference, taken at the old address, is still the one compared.
    {
        auto locked = f.list.lock();
        f.listed(locked, 0)->setTree_label(QStringLiteral("A 127.0.0.11"));
        f.listed(locked, 0)->setIP(QStringLiteral("127.0.0.19"));
    }
    marks = f.step();
    QCOMPARE(marks.at(0).id, idA);
    QCOMPARE(f.copies.find(marks.at(0).id)->copy.get(), referenceA);
    QCOMPARE(referenceA->getIP(), QStringLiteral("127.0.0.11"));
    QVERIFY(marks.at(0).differs);
    // Still two: the new address has not led to a second reference for the same device.
    QCOMPARE(f.copies.size(), 2);
    QCOMPARE(f.reference(1)->getDisparities(), QStringList());
    QCOMPARE(f.copies.find(idA)->copy->getDisparities(), QStringList{"IP"});
}

void TestCompareController::compareStepSkips()
{
    Fixture f;
    f.compare.setOn(true);
    // Another maker's device is its own reference; the maker's node before
    // its full reply gets none yet; a placeholder none at all.
    f.list.setList({plain("tool", "127.0.0.30", 0x30, "notype"), plain("early", "127.0.0.31", 0x31, "OemQuennic"),
                    plain("QN", "Added Device1", 0x32, "notype")});
    QList<CompareController::Mark> marks = f.step();
    // Three devices but one entry, and so one mark: a device without a reference is left out of
    // the result and not marked as equal.
    QCOMPARE(f.copies.size(), 1);
    QVERIFY(f.copies.entries().at(0).reference);
    QCOMPARE(marks.size(), 1);
    QCOMPARE(marks.first().id, f.idOf(0));
    QVERIFY(!marks.first().differs);
    {
        auto locked = f.list.lock();
        // The entry of another maker's device refers to the device itself, so renaming it changes
        // both sides and no difference can appear.
        locked.devices().at(0)->setLongname(QStringLiteral("renamed"));
    }
    marks = f.step();
    QCOMPARE(marks.size(), 1);
    QVERIFY(!marks.first().differs);

    // A row read for another device at that position is left alone.
    QList<DeviceRow> rows;
    {
        auto locked = f.list.lock();
        rows = DeviceRow::of(locked, locked.devices());
    }
    // After the swap, rows 0 and 1 carry the ids of each other's devices, and 7 lies beyond the
    // three rows. All three positions must be skipped without a mark.
    std::swap(rows[0], rows[1]);
    QVERIFY(f.compare.runCompareStep({0, 1, 7}, rows).isEmpty());
}

// Compare mode stays off here: the question whether a packet would change anything is also asked
// of ordinary editable copies.
void TestCompareController::packetDiffers()
{
    Fixture f;
    f.list.setList({node("A", "127.0.0.11", 1)});
    CopyHandle copy;
    {
        auto locked = f.list.lock();
        // The copy is made and its handle fetched under one lock, so both belong to the same
        // listed device.
        f.copies.copyFor(locked, f.listed(locked, 0), false);
        copy = f.copies.find(locked.idOf(f.listed(locked, 0)))->handle();
    }
    QVERIFY(!f.compare.settingsDiffer(copy));
    qobject_cast<Quennic *>(copy.get())->setScope(QStringLiteral("changed"));
    QVERIFY(f.compare.settingsDiffer(copy));
    // An object that is no entry's copy: nothing to send.
    // The listed object under its own id (not owned here).
    const CopyHandle listed{copy.id, std::shared_ptr<Device>(f.listed(0), [](Device *) {})};
    QVERIFY(!f.compare.settingsDiffer(listed));
    // An empty handle counts as no difference for these packets too.
    QVERIFY(!f.compare.portsDiffer({}));
    QVERIFY(!f.compare.gatewayPortsDiffer({}));
    QVERIFY(!f.compare.busSettingsDiffer({}));
    QVERIFY(!f.compare.dimmerSettingsDiffer({}));
}

void TestCompareController::conflictClosedChangesNothing()
{
    Fixture f;
    f.twoReferences();
    // Only B's reference is changed. The step after it brings the differences up to date before
    // the question lists them.
    qobject_cast<Quennic *>(f.reference(1))->setContrast(9);
    f.step();
    // The list of other conflicts is empty, so "apply to all" is not offered.
    const CompareController::Resolution closed = f.compare.resolveConflict(f.idOf(1), {});
    QCOMPARE(f.answers.asked, 1);
    QCOMPARE(f.answers.differences, QStringList{"Contrast"});
    QVERIFY(!f.answers.offerAll);
    QCOMPARE(closed.kind, CompareController::Resolution::Kind::None);
    QCOMPARE(f.reference(1)->getDisparities(), QStringList{"Contrast"});
    // Closing must not mark the copy as edited, or its settings would count as waiting to be sent.
    QVERIFY(!f.copies.anySettingsEdited());

    // No one to ask: as if closed.
    f.compare.setConflictAsk(nullptr);
    // Another conflict is passed this time, yet without anyone to ask the result is None and the
    // counter stays at 1.
    QCOMPARE(f.compare.resolveConflict(f.idOf(1), {f.idOf(0)}).kind, CompareController::Resolution::Kind::None);
    QCOMPARE(f.answers.asked, 1);
    QCOMPARE(f.reference(1)->getDisparities(), QStringList{"Contrast"});
}

void TestCompareController::conflictEntryFollowsTheDevice()
{
    Fixture f;
    f.twoReferences();
    // The id and the reference are taken before the address changes, so the checks below compare
    // against the earlier state.
    const DeviceId id = f.idOf(0);
    const Device *shownUnder = f.reference(0);
    {
        auto locked = f.list.lock();
        f.listed(locked, 0)->setTree_label(QStringLiteral("A 127.0.0.11"));
        f.listed(locked, 0)->setIP(QStringLiteral("127.0.0.19"));
    }
    // The device at its new address still leads to the entry taken at the
    // old one.
    QCOMPARE(f.idOf(0), id);
    const EditableCopies::Entry *entry = f.compare.conflictEntry(id);
    QVERIFY(entry);
    QCOMPARE(entry->copy.get(), shownUnder);
    QCOMPARE(entry->copy->getIP(), QStringLiteral("127.0.0.11"));
    // An empty id and one that no device has both give null, which callers must expect.
    QVERIFY(!f.compare.conflictEntry(DeviceId()));
    QVERIFY(!f.compare.conflictEntry(DeviceId(999999)));
}

// Both rows answer Send; they differ only in whether A, the conflict not clicked, is resolved
// along with B.
void TestCompareController::conflictSend_data()
{
    QTest::addColumn<bool>("applyToAll");
    QTest::newRow("clicked only") << false;
    QTest::newRow("every conflict") << true;
}

void TestCompareController::conflictSend()
{
    QFETCH(bool, applyToAll);
    Fixture f;
    f.twoReferences();
    // A's reference holds another address and another short name; B's
    // another contrast.
    Device *refA = f.reference(0);
    // A's differences fall into two kinds, address and name, while B's is a setting. This lets the
    // edited flags be checked separately.
    refA->setIP(QStringLiteral("127.0.0.21"));
    refA->setShortname(QStringLiteral("A2"));
    Device *refB = f.reference(1);
    qobject_cast<Quennic *>(refB)->setContrast(9);
    f.step();
    QCOMPARE(refA->getDisparities(), QStringList({"IP", "Shortname"}));

    f.answers.next = {true, applyToAll, ConflictAsk::Choice::Send};
    // A is passed as a further conflict in both rows, so "apply to all" is offered even where the
    // answer declines it.
    const CompareController::Resolution sent = f.compare.resolveConflict(f.idOf(1), {f.idOf(0)});
    QVERIFY(f.answers.offerAll);
    QCOMPARE(sent.kind, CompareController::Resolution::Kind::Send);
    // The clicked device first.
    QList<Device *> sentCopies;
    for (const CopyHandle &copy : sent.copies)
        sentCopies.append(copy.get());
    // The order matters: the clicked B comes first although A stands before it in the list, and
    // lastCopy is then the final one, A when both are sent.
    QCOMPARE(sentCopies, applyToAll ? QList<Device *>({refB, refA}) : QList<Device *>{refB});
    QCOMPARE(sent.copies.first().id, f.idOf(1));
    QCOMPARE(sent.lastCopy.get(), applyToAll ? refA : refB);
    const EditableCopies::Entry *entryB = f.copies.findCopy(refB);
    // A changed contrast marks the settings only; with the names marked as well, an unneeded name
    // packet would be due.
    QVERIFY(!entryB->namesEdited);
    QVERIFY(entryB->settingsEdited);
    // The copy is about to be sent, so its differences are cleared at once and not at the next
    // step.
    QVERIFY(refB->getDisparities().isEmpty());
    const EditableCopies::Entry *entryA = f.copies.findCopy(refA);
    if (applyToAll) {
        // The packet goes where the device answers now, carrying the local
        // address; the short name travels in the ArtAddress.
        QCOMPARE(refA->getIP(), QStringLiteral("127.0.0.11"));
        QCOMPARE(refA->getNew_IP(), QStringLiteral("127.0.0.21"));
        QVERIFY(entryA->namesEdited);
        QVERIFY(entryA->settingsEdited);
        QVERIFY(refA->getDisparities().isEmpty());
    } else {
        // A was not chosen, so its reference keeps its own address, its differences and its unset
        // flags.
        QCOMPARE(refA->getIP(), QStringLiteral("127.0.0.21"));
        QVERIFY(refA->getNew_IP().isEmpty());
        QVERIFY(!entryA->namesEdited);
        QVERIFY(!entryA->settingsEdited);
        QCOMPARE(refA->getDisparities(), QStringList({"IP", "Shortname"}));
    }
    // Nothing is sent from here: the window hands the copies to Update.
    QVERIFY(f.link.sent.isEmpty());
    QCOMPARE(f.copies.size(), 2);
}

void TestCompareController::conflictReceive()
{
    Fixture f;
    f.twoReferences();
    {
        auto locked = f.list.lock();
        // This time both devices change and the references stay as they were, the reverse of
        // conflictSend().
        for (Device *d : locked.devices()) {
            qobject_cast<Quennic *>(d)->setContrast(3);
            d->setShortname(d->getShortname() + QStringLiteral("x"));
        }
    }
    f.step();
    // Held, so the new reference cannot take the old one's address.
    const std::shared_ptr<Device> oldA = f.copies.find(f.idOf(0))->copy;
    // The list of pointers is kept to show that receiving replaces references and never a listed
    // device.
    const QList<Device *> before = f.list.getList();
    f.answers.next = {true, true, ConflictAsk::Choice::Receive};
    // A is clicked and B comes along through "apply to all", so the result names A first.
    const CompareController::Resolution taken = f.compare.resolveConflict(f.idOf(0), {f.idOf(1)});
    QCOMPARE(taken.kind, CompareController::Resolution::Kind::Receive);
    // Receiving leaves nothing to send, so only `taken` is filled, with the ids and the names the
    // devices have now.
    QVERIFY(taken.copies.isEmpty());
    QCOMPARE(taken.taken.size(), 2);
    QCOMPARE(taken.taken.at(0).id, f.idOf(0));
    QCOMPARE(taken.taken.at(0).shortname, QStringLiteral("Ax"));
    QCOMPARE(taken.taken.at(1).id, f.idOf(1));
    // The device's values are the new references; the list is untouched.
    QCOMPARE(f.list.getList(), before);
    QCOMPARE(f.copies.size(), 2);
    // A new object takes the old reference's place, so pointers to the earlier one must not be
    // used afterwards.
    QVERIFY(f.reference(0) != oldA.get());
    for (int i = 0; i < 2; ++i) {
        auto *ref = qobject_cast<Quennic *>(f.reference(i));
        QCOMPARE(ref->getContrast(), 3);
        QVERIFY(ref->getDisparities().isEmpty());
    }
    // The next step finds device and new reference equal, so the conflict does not come back.
    const QList<CompareController::Mark> marks = f.step();
    QVERIFY(!marks.at(0).differs);
    QVERIFY(!marks.at(1).differs);
    QVERIFY(f.link.sent.isEmpty());
}

QTEST_MAIN(TestCompareController)
#include "test_comparecontroller.moc"
