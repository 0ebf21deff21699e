// What the device page shows of a listed device, without a window: the
// unit's identity from the device that answers, its settings from the copy
// held for that unit, from what was sent until the device answered freshly,
// else from the device; the marks of values that are not the device's; and
// when what the page shows is out of date.

#include "model/devices/clone.h"
#include "model/devices/products.h"
#include "model/wire/portblock.h"
#include "monitor/core/devicerow.h"
#include "model/discovery/devicelist.h"
#include "monitor/core/devicepage.h"
#include "monitor/core/editablecopies.h"
#include "monitor/core/editsession.h"
#include "app/core/pagesource.h"
#include "transfer/core/configcompare.h"
#include "transfer/core/readback.h"
#include "sim/fakeartnetlink.h"

#include "replybytes.h"
#include "tstranslator.h"

#include <QHostAddress>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace {

const QString Address = QStringLiteral("127.0.0.5");

QByteArray macBytes(int last)
{
    return QByteArray::fromHex("0050c20a1b") + QByteArray(1, char(last));
}

// The MAC as discovery spells the reply's bytes.
QString macText(int last)
{
    return QStringLiteral("0:50:C2:A:1B:%1").arg(last, 0, 16).toUpper().replace(QLatin1String("0X"), QString());
}

// The device as it reported itself: a four-port node with its board,
// serial, revision, firmware, an output on port 1 (universe 5) running
// (state 3) and the names of its last poll reply.
struct Fixture
{
    FakeArtNetLink link;
    DeviceList list{link};
    EditableCopies copies;
    bool comparing = false;
    PageSource pages{copies, [this] { return comparing; }};
    Quennic *device = nullptr;
    DeviceId id;

    Fixture()
    {
        auto *q = new Quennic;
        q->setIP(Address);
        q->setMAC(macText(5));
        q->setProduct_type(QStringLiteral("OemQuennic"));
        q->setRevision(QStringLiteral("13"));
        q->setSubnet(QStringLiteral("255.0.0.0"));
        DeviceInfo info = q->getDeviceInfo();
        info.setBoard_vers(QStringLiteral("B7"));
        info.setSerial(QStringLiteral("S-1001"));
        info.setFirmware(QByteArray::fromHex("0102"));
        q->setDeviceInfo(info);
        QByteArray out(80, '\0');
        out[0] = char(0x01);
        out[3] = char(5);
        q->setPorts_Out(out);
        QByteArray status(84, '\0');
        status[20] = char(3);
        q->setPortstatus1(status);
        {
            auto locked = list.lock();
            locked.append(q);
            id = locked.idOf(q);
        }
        device = q;
        answer(5, "Node");
    }

    // A poll reply at the address: the MAC's last byte and the short name
    // (also the long name), firmware 2.10.
    void answer(int mac, const QByteArray &name)
    {
        QByteArray reply = ReplyBytes::artPollReply(Address, macBytes(mac), name);
        reply[16] = char(2);
        reply[17] = char(10);
        list.decodeDatagrams({{reply, QHostAddress(Address)}});
    }
    // The maker's full reply (its opcode and the sender's address): what a
    // settings packet's read-back waits for.
    void makerReply()
    {
        QByteArray d = ReplyBytes::datagram(0x5152, 24);
        d.replace(16, 4, ReplyBytes::ipBytes(Address));
        list.decodeDatagrams({{d, QHostAddress(Address)}});
    }
    void cycle() { list.lock().advanceCycleSerial(); }
    quint64 serial() { return list.lock().cycleSerial(); }
    void withDevice(const std::function<void(Quennic &)> &change)
    {
        auto locked = list.lock();
        change(*device);
    }
    Quennic *copy(bool compareMode = false)
    {
        auto locked = list.lock();
        return qobject_cast<Quennic *>(copies.copyFor(locked, device, compareMode));
    }
    PageSource::Shown compose(bool compareMode = false)
    {
        comparing = compareMode;
        auto locked = list.lock();
        return pages.compose(locked, id);
    }
    bool stale(bool compareMode = false)
    {
        comparing = compareMode;
        auto locked = list.lock();
        return pages.isStale(locked);
    }
    void show(bool compareMode = false) { pages.noteShown(compose(compareMode)); }
};

// What the page's identity cells and port picture read.
struct Identity
{
    QString mac;
    QString version;
    QString revision;
    QString board;
    QString serial;
    char portState = 0;
};

Identity identityOf(const Device &d)
{
    const auto &q = *qobject_cast<const Quennic *>(&d);
    return {d.getMAC(), DevicePage::versionText(d), d.getRevision(), q.getDeviceInfo().getBoard_vers(),
            q.getDeviceInfo().getSerial(), q.getPortstatus1().at(20)};
}

void compareIdentity(const Device &shown, const Identity &want)
{
    const Identity got = identityOf(shown);
    QCOMPARE(got.mac, want.mac);
    QCOMPARE(got.version, want.version);
    QCOMPARE(got.revision, want.revision);
    QCOMPARE(got.board, want.board);
    QCOMPARE(got.serial, want.serial);
    QCOMPARE(got.portState, want.portState);
}

} // namespace

using Origin = PageSource::Origin;
Q_DECLARE_METATYPE(PageSource::Origin)

class TestPageSource : public QObject
{
    Q_OBJECT
private slots:
    void settingsFromTheCopyIdentityFromTheDevice_data();
    void settingsFromTheCopyIdentityFromTheDevice();
    void anotherUnitsCopyIsNotShown();
    void copyOfAnotherClassShowsTheDevicesPorts();
    void sentValuesUntilAFreshReply_data();
    void sentValuesUntilAFreshReply();
    void freshForAnUpdate_data();
    void freshForAnUpdate();
    void sentAddressIsWhereTheDeviceAnswers();
    void noMarkBeforeTheDeviceAnswered();
    void markTexts_data();
    void markTexts();
    void staleness_data();
    void staleness();
    void newCopyStartsFromWhatThePageShows_data();
    void newCopyStartsFromWhatThePageShows();
    void copyGivesOnlyWhatWasEdited();
    void editThatChangesNothingLeavesNoCopy_data();
    void editThatChangesNothingLeavesNoCopy();
    void portValuesMarked_data();
    void portValuesMarked();
    void sentValuesEndUnconfirmed_data();
    void sentValuesEndUnconfirmed();
    void pendingEditIsWhatWasChanged_data();
    void pendingEditIsWhatWasChanged();
    void pendingEditStaysWithItsUnit();
    void changeWithoutRowIsRefused_data();
    void changeWithoutRowIsRefused();
    void editWithoutRowIsNotHeld();
    void entryWithoutChangeFollowsTheUnit_data();
    void entryWithoutChangeFollowsTheUnit();
    void sentChangesLaidOverTheDevice();
    void laterUpdateKeepsWhatAnEarlierSent_data();
    void laterUpdateKeepsWhatAnEarlierSent();
};

void TestPageSource::settingsFromTheCopyIdentityFromTheDevice_data()
{
    QTest::addColumn<bool>("compareMode");
    QTest::addColumn<bool>("edited");
    QTest::addColumn<Origin>("origin");
    // What a marked row's tooltip says before the device's value.
    QTest::addColumn<QString>("says");
    const QString edit = QStringLiteral("Vorgemerkte Änderung; das Gerät meldet: ");
    const QString reference = QStringLiteral("Aus der Referenz; das Gerät meldet: ");
    QTest::newRow("edit") << false << true << Origin::Edit << edit;
    // Nothing edited in it: the copy gives nothing, the page shows the device.
    QTest::newRow("copy an editor left") << false << false << Origin::Device << QString();
    QTest::newRow("compare reference") << true << false << Origin::Reference << reference;
    QTest::newRow("compare reference edited") << true << true << Origin::Edit << edit;
}

// The copy holds other names, mask, ports, firmware, MAC spelling, board,
// serial and port state (a file of the unit's earlier firmware): the page
// takes its settings and the device's identity.
void TestPageSource::settingsFromTheCopyIdentityFromTheDevice()
{
    QFETCH(bool, compareMode);
    QFETCH(bool, edited);
    QFETCH(Origin, origin);
    QFETCH(QString, says);
    Fixture f;
    Quennic *copy = f.copy(compareMode);
    QVERIFY(copy);
    copy->setShortname(QStringLiteral("Alt10"));
    copy->setLongname(QStringLiteral("Old long"));
    copy->setLocation(QStringLiteral("Rack 10"));
    copy->setSubnet(QStringLiteral("255.255.0.0"));
    QByteArray out = copy->getPorts_Out();
    out[3] = char(9);
    copy->setPorts_Out(out);
    // What a file of the same unit (the MAC in another spelling) holds of
    // the unit itself is not shown.
    copy->setMAC(QStringLiteral("00-50-c2-0a-1b-05"));
    copy->setFirmware_vers(2.41f);
    copy->setRevision(QStringLiteral("6"));
    DeviceInfo info = copy->getDeviceInfo();
    info.setBoard_vers(QStringLiteral("B1"));
    info.setSerial(QStringLiteral("S-0007"));
    info.setFirmware(QByteArray::fromHex("2fbc"));
    copy->setDeviceInfo(info);
    copy->setPortstatus1(QByteArray(84, '\0'));
    if (edited) {
        auto locked = f.list.lock();
        QVERIFY(f.copies.mark(f.copies.find(f.id)->handle(), true, true));
    }

    const PageSource::Shown shown = f.compose(compareMode);
    QVERIFY(shown.device);
    QCOMPARE(shown.origin, origin);
    QVERIFY(shown.answered);
    const auto &q = *qobject_cast<const Quennic *>(shown.device.get());
    if (origin == Origin::Device) {
        QCOMPARE(q.getShortname(), QStringLiteral("Node"));
        QCOMPARE(DevicePage::addressText(q), QStringLiteral("127.0.0.5 /8"));
        QCOMPARE(q.getPorts_Out().at(3), char(5));
        for (const QString &mark : PageSource::baseMarks(shown))
            QCOMPARE(mark, QString());
        return;
    }
    QCOMPARE(q.getShortname(), QStringLiteral("Alt10"));
    QCOMPARE(q.getLongname(), QStringLiteral("Old long"));
    QCOMPARE(q.getLocation(), QStringLiteral("Rack 10"));
    QCOMPARE(DevicePage::addressText(q), QStringLiteral("127.0.0.5 /16"));
    QCOMPARE(q.getPorts_Out().at(3), char(9));
    // The unit: the poll reply's MAC and firmware, the rest as it reported.
    compareIdentity(q, {macText(5), QStringLiteral("2.10_258 (Rev. 13)"), QStringLiteral("13"), QStringLiteral("B7"),
                        QStringLiteral("S-1001"), char(3)});
    // The copy itself is left as it was.
    QCOMPARE(copy->getPortstatus1().at(20), char(0));

    // Marked where they differ from what the device reports: long name,
    // short name (the poll reply's "Node" both), location (the reply named
    // none) and address with the device's mask.
    QString reportedLocation;
    f.withDevice([&](Quennic &q) { reportedLocation = q.getLocation(); });
    QCOMPARE(reportedLocation, QStringLiteral("unbestimmt"));
    const std::array<QString, PageSource::MarkedRows> marks = PageSource::baseMarks(shown);
    QCOMPARE(marks[0], says + QStringLiteral("Node"));
    QCOMPARE(marks[1], says + QStringLiteral("Node"));
    QCOMPARE(marks[2], says + QStringLiteral("unbestimmt"));
    QCOMPARE(marks[3], says + QStringLiteral("127.0.0.5 /8"));
}

// Another unit answers at the address (the MAC of its poll reply): neither
// the copy of the former unit nor its names are shown as it; the page
// shows what answers and says whose copy is held.
void TestPageSource::anotherUnitsCopyIsNotShown()
{
    Fixture f;
    Quennic *copy = f.copy();
    copy->setShortname(QStringLiteral("Former edit"));
    QVERIFY(f.copies.mark(f.copies.find(f.id)->handle(), true, false));
    f.answer(0x99, "Successor");
    const PageSource::Shown shown = f.compose();
    QVERIFY(shown.device);
    QCOMPARE(shown.origin, Origin::Device);
    QCOMPARE(shown.device->getShortname(), QStringLiteral("Successor"));
    QCOMPARE(shown.device->getMAC(), macText(0x99));
    QCOMPARE(shown.heldMac, macText(5));
    QCOMPARE(shown.answeringMac, macText(0x99));
    for (const QString &mark : PageSource::baseMarks(shown))
        QVERIFY(mark.isEmpty());

    // Nor is what was sent to the former unit.
    f.copies.clear();
    auto sent = std::make_shared<Quennic>();
    sent->setMAC(macText(5));
    sent->setShortname(QStringLiteral("Sent to former"));
    f.pages.noteSent(f.id, sent, ReadBack::Names, f.serial());
    QCOMPARE(f.compose().device->getShortname(), QStringLiteral("Successor"));
    QCOMPARE(f.compose().origin, Origin::Device);
}

// A copy taken before the device's object had its product's class holds
// no port settings: the page shows the device's, with the copy's names.
void TestPageSource::copyOfAnotherClassShowsTheDevicesPorts()
{
    Fixture f;
    auto *plain = new Device;
    plain->setIP(QStringLiteral("127.0.0.6"));
    plain->setMAC(macText(6));
    plain->setProduct_type(QStringLiteral("OemQuennic"));
    DeviceId plainId;
    {
        auto locked = f.list.lock();
        locked.append(plain);
        plainId = locked.idOf(plain);
        Device *copy = f.copies.copyFor(locked, plain, false);
        copy->setShortname(QStringLiteral("Edited"));
        QVERIFY(f.copies.mark(f.copies.find(plainId)->handle(), true, true));
        auto *promoted = new Quennic;
        promoted->setIP(plain->getIP());
        promoted->setMAC(plain->getMAC());
        promoted->setShortname(QStringLiteral("Listed"));
        QByteArray out(80, '\0');
        out[0] = char(0x01);
        out[3] = char(7);
        promoted->setPorts_Out(out);
        QVERIFY(locked.replaceDevice(plain, promoted));
    }
    PageSource::Shown shown;
    {
        auto locked = f.list.lock();
        shown = f.pages.compose(locked, plainId);
    }
    const auto *q = qobject_cast<const Quennic *>(shown.device.get());
    QVERIFY(q);
    QCOMPARE(q->getShortname(), QStringLiteral("Edited"));
    QCOMPARE(q->getPorts_Out().at(3), char(7));
}

void TestPageSource::sentValuesUntilAFreshReply_data()
{
    QTest::addColumn<unsigned>("parts");
    QTest::addColumn<bool>("namesShown");
    QTest::addColumn<bool>("portsShown");
    QTest::addColumn<bool>("taken");
    for (const bool taken : {true, false}) {
        const char *how = taken ? "taken" : "kept";
        QTest::addRow("names, %s", how) << unsigned(ReadBack::Names) << true << false << taken;
        QTest::addRow("settings, %s", how) << unsigned(ReadBack::Settings) << false << true << taken;
        QTest::addRow("names and settings, %s", how)
            << unsigned(ReadBack::Names | ReadBack::Settings) << true << true << taken;
    }
}

// After a send the page shows what went, never a reply decoded before the
// device took it: until the replies those packets ask for were decoded two
// cycles after the send's end and hold what went (`taken`), then the
// device's; replies that hold something else count as the device's own
// word only two cycles later still.
void TestPageSource::sentValuesUntilAFreshReply()
{
    QFETCH(unsigned, parts);
    QFETCH(bool, namesShown);
    QFETCH(bool, portsShown);
    QFETCH(bool, taken);
    Fixture f;
    std::shared_ptr<Device> sent;
    {
        auto locked = f.list.lock();
        sent.reset(cloneDevice(f.device));
    }
    // The poll reply below carries its short name as the long name too.
    if (namesShown) {
        sent->setShortname(QStringLiteral("Sent"));
        sent->setLongname(QStringLiteral("Sent"));
    }
    auto *q = qobject_cast<Quennic *>(sent.get());
    QByteArray out = q->getPorts_Out();
    if (portsShown)
        out[3] = char(12);
    q->setPorts_Out(out);
    const quint64 mark = f.serial();
    f.pages.noteSent(f.id, sent, parts, mark);
    QVERIFY(f.pages.awaitsReply(f.id));

    // What the page shows: what went, or the device's name and port 1.
    const auto check = [&](bool fromSent, const QString &deviceName, char devicePort) {
        const PageSource::Shown shown = f.compose();
        const auto &s = *qobject_cast<const Quennic *>(shown.device.get());
        QCOMPARE(shown.origin, fromSent ? Origin::Sent : Origin::Device);
        QCOMPARE(s.getShortname(), fromSent && namesShown ? QStringLiteral("Sent") : deviceName);
        QCOMPARE(s.getPorts_Out().at(3), fromSent && portsShown ? char(12) : devicePort);
        QCOMPARE(s.getMAC(), macText(5));
    };
    // The device's replies of a cycle: the poll reply and, after settings,
    // the maker's; holding what went once it `took` it.
    const auto replies = [&](bool took) {
        f.answer(5, took && namesShown ? QByteArray("Sent") : QByteArray("Node"));
        if (took && portsShown)
            f.withDevice([](Quennic &d) {
                QByteArray ports = d.getPorts_Out();
                ports[3] = char(12);
                d.setPorts_Out(ports);
            });
        if (parts & ReadBack::Settings)
            f.makerReply();
    };
    // A reply in flight from before the device took the packets, and one
    // of the next cycle, even one that holds what went: not fresh.
    replies(false);
    check(true, QStringLiteral("Node"), char(5));
    f.cycle();
    replies(taken);
    check(true, QStringLiteral("Node"), char(5));
    {
        auto locked = f.list.lock();
        QVERIFY(!f.pages.settle(locked));
    }
    // Two cycles on.
    f.cycle();
    replies(taken);
    if (taken) {
        check(false, namesShown ? QStringLiteral("Sent") : QStringLiteral("Node"), portsShown ? char(12) : char(5));
    } else {
        // Something else: maybe made before the device took the packets.
        check(true, QStringLiteral("Node"), char(5));
        f.cycle();
        replies(false);
        check(true, QStringLiteral("Node"), char(5));
        f.cycle();
        replies(false);
        // Still: that is what the device holds.
        check(false, QStringLiteral("Node"), char(5));
    }
    {
        auto locked = f.list.lock();
        QVERIFY(f.pages.settle(locked));
    }
    QVERIFY(!f.pages.awaitsReply(f.id));
}

void TestPageSource::freshForAnUpdate_data()
{
    // The cycles (-1: none) at which the last lease of the port ended and
    // an Update of names and settings to the device ended, and those whose
    // poll and maker replies were decoded last (0: before any cycle).
    QTest::addColumn<int>("leaseEnd");
    QTest::addColumn<int>("sentAt");
    QTest::addColumn<int>("pollAt");
    QTest::addColumn<int>("makerAt");
    QTest::addColumn<unsigned>("parts");
    QTest::addColumn<bool>("fresh");
    const unsigned both = ReadBack::Names | ReadBack::Settings;
    const unsigned names = ReadBack::Names;
    QTest::addRow("no lease, nothing sent") << -1 << -1 << 0 << 0 << both << true;
    QTest::addRow("replies before the lease") << 4 << -1 << 3 << 3 << both << false;
    QTest::addRow("replies of the cycle after the lease") << 4 << -1 << 5 << 5 << both << false;
    QTest::addRow("replies two cycles after the lease") << 4 << -1 << 6 << 6 << both << true;
    QTest::addRow("only the poll reply after the lease, names") << 4 << -1 << 6 << 3 << names << true;
    QTest::addRow("only the poll reply after the lease, settings") << 4 << -1 << 6 << 3 << both << false;
    QTest::addRow("Update not answered yet") << -1 << 7 << 8 << 8 << both << false;
    QTest::addRow("Update answered") << -1 << 7 << 9 << 9 << both << true;
    QTest::addRow("Update answered, a lease after it") << 10 << 7 << 9 << 9 << both << false;
    QTest::addRow("lease, an Update after it answered") << 4 << 7 << 9 << 9 << both << true;
}

// An Update takes the values the user did not change from the device's
// replies only where those its packets ask for were decoded two cycles
// after the last lease of the port ended and after the device answered
// the last Update to it; else it must ask first.
void TestPageSource::freshForAnUpdate()
{
    QFETCH(int, leaseEnd);
    QFETCH(int, sentAt);
    QFETCH(int, pollAt);
    QFETCH(int, makerAt);
    QFETCH(unsigned, parts);
    QFETCH(bool, fresh);
    Fixture f;
    const int last = std::max({leaseEnd, sentAt, pollAt, makerAt});
    for (int c = 0; c <= last; ++c) {
        if (c > 0)
            f.cycle();
        if (c == sentAt) {
            std::shared_ptr<Device> snapshot;
            {
                auto locked = f.list.lock();
                snapshot.reset(cloneDevice(f.device));
            }
            f.pages.noteSent(f.id, snapshot, ReadBack::Names | ReadBack::Settings, f.serial());
        }
        if (c == pollAt)
            f.answer(5, "Node");
        if (c == makerAt)
            f.makerReply();
    }
    const std::optional<quint64> lease = leaseEnd < 0 ? std::nullopt : std::optional<quint64>(quint64(leaseEnd));
    auto locked = f.list.lock();
    QCOMPARE(f.pages.freshFor(locked, f.id, parts, lease), fresh);
    // A device no longer listed has nothing to ask.
    QVERIFY(f.pages.freshFor(locked, DeviceId(), parts, lease));
}

// An address that went with the settings is where the device answers now.
void TestPageSource::sentAddressIsWhereTheDeviceAnswers()
{
    Fixture f;
    std::shared_ptr<Device> sent;
    {
        auto locked = f.list.lock();
        sent.reset(cloneDevice(f.device));
    }
    sent->setNew_IP(QStringLiteral("127.0.0.9"));
    f.pages.noteSent(f.id, sent, ReadBack::Settings, f.serial());
    const PageSource::Shown shown = f.compose();
    QCOMPARE(shown.origin, Origin::Sent);
    QCOMPARE(DevicePage::addressText(*shown.device), QStringLiteral("127.0.0.9 /8"));
    QCOMPARE(PageSource::baseMarks(shown)[3],
             QStringLiteral("Gesendet, vom Gerät noch nicht gemeldet; das Gerät meldete zuletzt: 127.0.0.5 /8"));
}

// A loaded or hand-added object nothing has answered for: there is no
// device a value could differ from, nothing is marked.
void TestPageSource::noMarkBeforeTheDeviceAnswered()
{
    Fixture f;
    auto *loaded = new Quennic;
    loaded->setIP(QStringLiteral("127.0.0.7"));
    loaded->setShortname(QStringLiteral("From file"));
    DeviceId loadedId;
    {
        auto locked = f.list.lock();
        locked.append(loaded);
        loadedId = locked.idOf(loaded);
        Device *copy = f.copies.copyFor(locked, loaded, true);
        copy->setShortname(QStringLiteral("Reference"));
    }
    PageSource::Shown shown;
    {
        auto locked = f.list.lock();
        f.comparing = true;
        shown = f.pages.compose(locked, loadedId);
    }
    QVERIFY(!shown.answered);
    QCOMPARE(shown.device->getShortname(), QStringLiteral("Reference"));
    for (const QString &mark : PageSource::baseMarks(shown))
        QVERIFY(mark.isEmpty());
}

void TestPageSource::markTexts_data()
{
    QTest::addColumn<Origin>("origin");
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("text"); // where the device reports "Wert 1"
    const struct
    {
        const char *name;
        Origin origin;
        const char *german;
        const char *english;
    } rows[] = {
        {"device", Origin::Device, "", ""},
        {"edit", Origin::Edit, "Vorgemerkte Änderung; das Gerät meldet: Wert 1",
         "Pending change; the device reports: Wert 1"},
        {"file", Origin::File, "Aus der geladenen Datei; das Gerät meldet: Wert 1",
         "From the loaded file; the device reports: Wert 1"},
        {"reference", Origin::Reference, "Aus der Referenz; das Gerät meldet: Wert 1",
         "From the reference; the device reports: Wert 1"},
        {"sent", Origin::Sent, "Gesendet, vom Gerät noch nicht gemeldet; das Gerät meldete zuletzt: Wert 1",
         "Sent, not yet reported by the device; the device last reported: Wert 1"},
    };
    for (const auto &r : rows) {
        QTest::addRow("%s, German", r.name) << r.origin << false << QString::fromUtf8(r.german);
        QTest::addRow("%s, English", r.name) << r.origin << true << QString::fromUtf8(r.english);
    }
    // Not confirmed: the value shown is the device's, "Wert 1" is what went
    // (the origin is the device's then).
    QTest::addRow("not confirmed, German")
        << Origin(-1) << false
        << QStringLiteral("Keine Rückmeldung nach der Datenübertragung: gesendet wurde Wert 1, das Gerät meldete "
                          "zuletzt den gezeigten Wert");
    QTest::addRow("not confirmed, English")
        << Origin(-1) << true
        << QStringLiteral("No reply after the data transfer: Wert 1 was sent, the device last reported the value shown");
}

// Each origin's words, as the tooltip of a marked row shows them; a value
// from the device is not marked.
void TestPageSource::markTexts()
{
    QFETCH(Origin, origin);
    QFETCH(bool, english);
    QFETCH(QString, text);
    TsTranslator translator;
    if (english) {
        QVERIFY(!translator.isEmpty());
        QVERIFY(QCoreApplication::installTranslator(&translator));
    }
    const QString said = origin == Origin(-1) ? PageSource::notConfirmedText(QStringLiteral("Wert 1"))
                                              : PageSource::markText(origin, QStringLiteral("Wert 1"));
    if (english)
        QCoreApplication::removeTranslator(&translator);
    QCOMPARE(said, text);
}

using Change = std::function<void(Fixture &)>;
Q_DECLARE_METATYPE(Change)

void TestPageSource::staleness_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("stale");
    QTest::newRow("nothing") << Change([](Fixture &) {}) << false;
    QTest::newRow("another cycle's same reply") << Change([](Fixture &f) {
        f.cycle();
        f.answer(5, "Node");
    }) << false;
    QTest::newRow("port state only") << Change([](Fixture &f) {
        f.withDevice([](Quennic &q) {
            QByteArray status(84, '\0');
            status[20] = char(1);
            q.setPortstatus1(status);
        });
    }) << false;
    QTest::newRow("renamed at the device") << Change([](Fixture &f) { f.answer(5, "Renamed"); }) << true;
    QTest::newRow("another unit answers") << Change([](Fixture &f) { f.answer(0x99, "Node"); }) << true;
    QTest::newRow("other firmware") << Change([](Fixture &f) {
        f.withDevice([](Quennic &q) {
            DeviceInfo info = q.getDeviceInfo();
            info.setFirmware(QByteArray::fromHex("0103"));
            q.setDeviceInfo(info);
        });
    }) << true;
    QTest::newRow("port setting at the device") << Change([](Fixture &f) {
        f.withDevice([](Quennic &q) {
            QByteArray out = q.getPorts_Out();
            out[3] = char(6);
            q.setPorts_Out(out);
        });
    }) << true;
    // An editor's copy nothing was edited in gives nothing.
    QTest::newRow("copy made, same values") << Change([](Fixture &f) { f.copy(); }) << false;
    QTest::newRow("copy edited, same values") << Change([](Fixture &f) {
        f.copy();
        f.copies.mark(f.copies.find(f.id)->handle(), true, false);
    }) << true;
    QTest::newRow("sent, not answered") << Change([](Fixture &f) {
        std::shared_ptr<Device> sent;
        {
            auto locked = f.list.lock();
            sent.reset(cloneDevice(f.device));
        }
        f.pages.noteSent(f.id, sent, ReadBack::Names, f.serial());
    }) << true;
    QTest::newRow("device left the list") << Change([](Fixture &f) {
        auto locked = f.list.lock();
        locked.setList({});
    }) << true;
}

void TestPageSource::staleness()
{
    QFETCH(Change, change);
    QFETCH(bool, stale);
    Fixture f;
    f.show();
    QVERIFY(!f.stale());
    change(f);
    QCOMPARE(f.stale(), stale);
    // Shown again, it is what the page shows.
    f.show();
    QVERIFY(!f.stale());
}

namespace {

// What went to the fixture's device: short and long name "Sent", port 1 on
// universe 12.
std::shared_ptr<Device> sentSnapshot(Fixture &f)
{
    std::shared_ptr<Device> sent;
    {
        auto locked = f.list.lock();
        sent.reset(cloneDevice(f.device));
    }
    sent->setShortname(QStringLiteral("Sent"));
    sent->setLongname(QStringLiteral("Sent"));
    auto *q = qobject_cast<Quennic *>(sent.get());
    QByteArray out = q->getPorts_Out();
    out[3] = char(12);
    q->setPorts_Out(out);
    return sent;
}

// The device took what went: its replies of two cycles hold it.
void deviceTookIt(Fixture &f)
{
    f.withDevice([](Quennic &d) {
        QByteArray ports = d.getPorts_Out();
        ports[3] = char(12);
        d.setPorts_Out(ports);
    });
    for (int c = 0; c < 2; ++c) {
        f.cycle();
        f.answer(5, "Sent");
        f.makerReply();
    }
}

} // namespace

void TestPageSource::newCopyStartsFromWhatThePageShows_data()
{
    QTest::addColumn<bool>("send");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("shortName");
    QTest::addColumn<int>("universe");
    QTest::newRow("nothing sent") << false << false << QStringLiteral("Node") << 5;
    QTest::newRow("sent, not yet answered") << true << false << QStringLiteral("Sent") << 12;
    QTest::newRow("sent and answered") << true << true << QStringLiteral("Sent") << 12;
}

// An editor's new copy is what the page shows of the device: after an
// Update the values that went (never the device as it was before it took
// them), the unit's identity always the device's.
void TestPageSource::newCopyStartsFromWhatThePageShows()
{
    QFETCH(bool, send);
    QFETCH(bool, answer);
    QFETCH(QString, shortName);
    QFETCH(int, universe);
    Fixture f;
    f.copies.setNow(&f.pages);
    if (send)
        f.pages.noteSent(f.id, sentSnapshot(f), ReadBack::Names | ReadBack::Settings, f.serial());
    if (answer)
        deviceTookIt(f);
    Quennic *copy = nullptr;
    {
        auto locked = f.list.lock();
        copy = qobject_cast<Quennic *>(f.copies.copyForId(locked, f.id, false));
    }
    QVERIFY(copy);
    QCOMPARE(copy->getShortname(), shortName);
    QCOMPARE(int(copy->getPorts_Out().at(3)), universe);
    QCOMPARE(copy->getMAC(), macText(5));
    QCOMPARE(copy->getDeviceInfo().getSerial(), QStringLiteral("S-1001"));
    // What the page shows is what the copy holds.
    const PageSource::Shown shown = f.compose();
    QCOMPARE(shown.device->getShortname(), shortName);
    QCOMPARE(int(qobject_cast<const Quennic *>(shown.device.get())->getPorts_Out().at(3)), universe);
}

// A copy whose names were edited gives the names only: the device's port
// setting changed at the device is shown, and once the copies follow the
// page the copy holds it (an edit of the ports starts from it); the other way round
// for a copy whose settings were edited.
void TestPageSource::copyGivesOnlyWhatWasEdited()
{
    for (const bool namesEdited : {true, false}) {
        Fixture f;
        f.copies.setNow(&f.pages);
        Quennic *copy = f.copy();
        QVERIFY(copy);
        if (namesEdited) {
            copy->setShortname(QStringLiteral("Edited"));
        } else {
            QByteArray out = copy->getPorts_Out();
            out[3] = char(9);
            copy->setPorts_Out(out);
        }
        {
            // The mark takes what the editor changed, measured against the
            // device: it reads the list.
            auto locked = f.list.lock();
            QVERIFY(f.copies.mark(f.copies.find(f.id)->handle(), namesEdited, !namesEdited, &locked));
        }
        // At the device: another name and port 1 on universe 7.
        f.answer(5, "Panel");
        f.withDevice([](Quennic &d) {
            QByteArray out = d.getPorts_Out();
            out[3] = char(7);
            d.setPorts_Out(out);
        });
        const PageSource::Shown shown = f.compose();
        const auto &q = *qobject_cast<const Quennic *>(shown.device.get());
        QCOMPARE(q.getShortname(), namesEdited ? QStringLiteral("Edited") : QStringLiteral("Panel"));
        QCOMPARE(int(q.getPorts_Out().at(3)), namesEdited ? 7 : 9);
        QCOMPARE(shown.namesOrigin, namesEdited ? Origin::Edit : Origin::Device);
        QCOMPARE(shown.settingsOrigin, namesEdited ? Origin::Device : Origin::Edit);
        // Unmarked: the device's values are the device's.
        const std::array<QString, PageSource::MarkedRows> marks = PageSource::baseMarks(shown);
        QCOMPARE(marks[1].isEmpty(), !namesEdited);
        // The copies follow the page where no edit is under way (its
        // refill): the copy an editor asks for next holds what is shown.
        {
            auto locked = f.list.lock();
            f.copies.followShown(locked);
        }
        const Quennic *again = f.copy();
        QCOMPARE(again, copy);
        QCOMPARE(again->getShortname(), namesEdited ? QStringLiteral("Edited") : QStringLiteral("Panel"));
        QCOMPARE(int(again->getPorts_Out().at(3)), namesEdited ? 7 : 9);
    }
}

using Edit = std::function<void(Quennic &)>;
Q_DECLARE_METATYPE(Edit)

void TestPageSource::editThatChangesNothingLeavesNoCopy_data()
{
    QTest::addColumn<bool>("send");
    QTest::addColumn<bool>("names");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<bool>("kept");
    const Edit nothing = [](Quennic &) {};
    const Edit nameBack = [](Quennic &q) { q.setShortname(QStringLiteral("Node")); };
    const Edit renamed = [](Quennic &q) { q.setShortname(QStringLiteral("Other")); };
    const Edit portBack = [](Quennic &q) {
        QByteArray out = q.getPorts_Out();
        out[3] = char(9);
        out[3] = char(5);
        q.setPorts_Out(out);
    };
    const Edit portChanged = [](Quennic &q) {
        QByteArray out = q.getPorts_Out();
        out[3] = char(9);
        q.setPorts_Out(out);
    };
    QTest::newRow("Return on an unchanged name") << false << true << nothing << false;
    QTest::newRow("name typed back to the device's") << false << true << nameBack << false;
    QTest::newRow("name changed") << false << true << renamed << true;
    QTest::newRow("Return on an unchanged port") << false << false << nothing << false;
    QTest::newRow("port typed back to the device's") << false << false << portBack << false;
    QTest::newRow("port changed") << false << false << portChanged << true;
    // After an Update the page shows what went: the device's earlier value
    // typed in is a change.
    QTest::newRow("sent: the device's earlier name") << true << true << nameBack << true;
    QTest::newRow("sent: the device's earlier port") << true << false << portBack << true;
    QTest::newRow("sent: the sent port again") << true << false << Edit([](Quennic &q) {
        QByteArray out = q.getPorts_Out();
        out[3] = char(12);
        q.setPorts_Out(out);
    }) << false;
}

// An edit that changed nothing from what the page shows leaves no mark (the
// copy gives the page nothing); one that did leaves the copy marked for
// what it changed only.
void TestPageSource::editThatChangesNothingLeavesNoCopy()
{
    QFETCH(bool, send);
    QFETCH(bool, names);
    QFETCH(Edit, edit);
    QFETCH(bool, kept);
    Fixture f;
    EditSession session(f.list);
    session.setChangeTest(ConfigCompare::holdsChange);
    PageSource owner(session.copies(), [] { return false; });
    session.setNow(&owner);
    if (send)
        owner.noteSent(f.id, sentSnapshot(f), ReadBack::Names | ReadBack::Settings, f.serial());
    const EditSession::CopyHandle copy = session.copyForId(f.id, false);
    QVERIFY(copy);
    edit(*qobject_cast<Quennic *>(copy.get()));
    const EditSession::Label label = session.mark(copy, names ? EditSession::Edit::Names : EditSession::Edit::Settings);
    QCOMPARE(label.pending, kept);
    const EditableCopies::Entry *entry = session.copies().find(f.id);
    QVERIFY(entry);
    QCOMPARE(entry->namesEdited, kept && names);
    QCOMPARE(entry->settingsEdited, kept && !names);
    // What the page shows of it: marked only where kept.
    PageSource::Shown shown;
    {
        auto locked = f.list.lock();
        shown = owner.compose(locked, f.id);
    }
    QCOMPARE(shown.origin, kept ? Origin::Edit : send ? Origin::Sent : Origin::Device);
}


namespace {

// Where a port value the page shows comes from.
enum class Source { EditCopy, FileCopy, Reference, Sent, NotConfirmed };

// Port 1 of the fixture's node as a change leaves it.
void portUniverse12(Quennic &q)
{
    QByteArray out = q.getPorts_Out();
    out[3] = char(12);
    q.setPorts_Out(out);
}
void portOff(Quennic &q)
{
    QByteArray in = q.getPorts_In();
    QByteArray out = q.getPorts_Out();
    QVERIFY(PortBlocks::switchOff(in, out, 0, PortBlocks::Direction::Output));
    q.setPorts_Out(out);
}
void portRdm(Quennic &q)
{
    QByteArray out = q.getPorts_Out();
    out[0] = char(out[0] | PortBlock::FlagRdm);
    q.setPorts_Out(out);
}

// The object a value of `source` comes from, changed by `change`; in place
// for the page as the window holds it.
void holdPort(Fixture &f, Source source, const Edit &change)
{
    if (source == Source::Sent || source == Source::NotConfirmed) {
        std::shared_ptr<Device> sent;
        {
            auto locked = f.list.lock();
            sent.reset(cloneDevice(f.device));
        }
        change(*qobject_cast<Quennic *>(sent.get()));
        f.pages.noteSent(f.id, sent, ReadBack::Settings, f.serial());
        if (source == Source::NotConfirmed) {
            // The device stays silent for the time limit.
            f.pages.setTimeLimit(1000);
            f.pages.tick(100);
            f.pages.tick(1100);
            auto locked = f.list.lock();
            QVERIFY(f.pages.settle(locked));
            QVERIFY(f.pages.unconfirmed(f.id));
        }
        return;
    }
    Quennic *copy = f.copy(source == Source::Reference);
    QVERIFY(copy);
    change(*copy);
    if (source == Source::Reference)
        return;
    auto locked = f.list.lock();
    const auto handle = f.copies.find(f.id)->handle();
    QVERIFY(f.copies.mark(handle, false, true));
    if (source == Source::FileCopy)
        QVERIFY(f.copies.markFromFile(handle));
}

} // namespace

Q_DECLARE_METATYPE(Source)

void TestPageSource::portValuesMarked_data()
{
    QTest::addColumn<Source>("source");
    QTest::addColumn<Edit>("change");
    // The device's values (or, not confirmed, what went) each control's
    // mark names; empty: not marked. The enable box, the universe edit,
    // the RDM box and the label under the picture.
    QTest::addColumn<QStringList>("named");
    const QString edit = QStringLiteral("Vorgemerkte Änderung; das Gerät meldet: %1");
    const QString file = QStringLiteral("Aus der geladenen Datei; das Gerät meldet: %1");
    const QString reference = QStringLiteral("Aus der Referenz; das Gerät meldet: %1");
    const QString sent = QStringLiteral("Gesendet, vom Gerät noch nicht gemeldet; das Gerät meldete zuletzt: %1");
    const QString unconfirmed = QStringLiteral(
        "Keine Rückmeldung nach der Datenübertragung: gesendet wurde %1, das Gerät meldete zuletzt den gezeigten Wert");
    const QString dash(QChar(0x2013));
    const struct
    {
        const char *name;
        Source source;
        QString words;
    } sources[] = {
        {"edit", Source::EditCopy, edit},      {"file", Source::FileCopy, file},
        {"reference", Source::Reference, reference}, {"sent", Source::Sent, sent},
        {"not confirmed", Source::NotConfirmed, unconfirmed},
    };
    for (const auto &from : sources) {
        // Not confirmed, the page shows the device's values and names what
        // went; else it shows the copy's or what went and names the device's.
        const bool shownIsDevice = from.source == Source::NotConfirmed;
        const auto named = [&](const QString &device, const QString &other) {
            return from.words.arg(shownIsDevice ? other : device);
        };
        QTest::addRow("%s: universe", from.name)
            << from.source << Edit(portUniverse12)
            << QStringList{QString(), named("5", "12"), QString(), named("5", "12")};
        QTest::addRow("%s: port off", from.name)
            << from.source << Edit(portOff)
            << QStringList{named("an", "aus"), named("5", "0"), QString(), named("5", dash)};
        QTest::addRow("%s: RDM", from.name) << from.source << Edit(portRdm)
                                           << QStringList{QString(), QString(), named("aus", "an"), QString()};
        // A value equal to the device's is not marked.
        QTest::addRow("%s: same values", from.name) << from.source << Edit([](Quennic &) {})
                                                   << QStringList{QString(), QString(), QString(), QString()};
    }
}

// Each port value the four-port page shows from a copy, a file, a
// reference or what was sent is marked where it differs from the device's,
// by the base rows' words; one the device did not confirm names what went.
void TestPageSource::portValuesMarked()
{
    QFETCH(Source, source);
    QFETCH(Edit, change);
    QFETCH(QStringList, named);
    Fixture f;
    holdPort(f, source, change);
    const PageSource::Shown shown = f.compose(source == Source::Reference);
    const PageSource::PortMarks marks = PageSource::portMarks(shown, ProductTable::Page::FourPort, 0);
    const PageSource::RowMarks &port1 = marks.rows[0];
    QCOMPARE((QStringList{port1.enabled, port1.universe, port1.rdm, marks.labels[0]}), named);
    // The four-port rows have no direction; the other ports are the device's.
    QCOMPARE(port1.direction, QString());
    for (int k = 1; k < 4; ++k) {
        QCOMPARE(marks.rows[size_t(k)], PageSource::RowMarks());
        QCOMPARE(marks.labels[size_t(k)], QString());
    }
}

void TestPageSource::sentValuesEndUnconfirmed_data()
{
    QTest::addColumn<Change>("ending");
    QTest::addColumn<bool>("marked");
    QTest::newRow("silent") << Change([](Fixture &) {}) << true;
    QTest::newRow("then answers") << Change([](Fixture &f) {
        for (int c = 0; c < 2; ++c) {
            f.cycle();
            f.answer(5, "Node");
            f.makerReply();
        }
    }) << false;
    QTest::newRow("then edited") << Change([](Fixture &f) {
        Quennic *copy = f.copy();
        copy->setLocation(QStringLiteral("Rack 3"));
        f.copies.mark(f.copies.find(f.id)->handle(), true, false);
    }) << false;
    QTest::newRow("then another Update") << Change([](Fixture &f) {
        f.pages.noteSent(f.id, sentSnapshot(f), ReadBack::Names, f.serial());
    }) << false;
}

// What went to a device that stays silent is shown for the read-back's
// time limit of polling (a pause does not count); then the page shows what
// the device last reported and says it did not confirm what went, until
// the device answers, an edit or another Update.
void TestPageSource::sentValuesEndUnconfirmed()
{
    QFETCH(Change, ending);
    QFETCH(bool, marked);
    Fixture f;
    QCOMPARE(f.pages.timeLimit(), ReadBack::DefaultLimitMs);
    f.pages.setTimeLimit(1000);
    f.pages.noteSent(f.id, sentSnapshot(f), ReadBack::Names | ReadBack::Settings, f.serial());
    const auto settle = [&f] {
        auto locked = f.list.lock();
        return f.pages.settle(locked);
    };
    // Polling runs 900 ms, stops for a minute (phantom mode, a lent port),
    // runs again.
    f.pages.tick(5000);
    f.pages.tick(5900);
    QVERIFY(!settle());
    f.pages.pauseClock();
    f.pages.tick(65000);
    QVERIFY(!settle());
    QCOMPARE(f.compose().origin, Origin::Sent);
    QVERIFY(f.pages.awaitsReply(f.id));
    f.pages.tick(65099);
    QVERIFY(!settle());
    f.show();
    f.pages.tick(65100);
    QVERIFY(settle());
    QVERIFY(f.pages.unconfirmed(f.id));
    QVERIFY(!f.pages.awaitsReply(f.id));
    QVERIFY(f.stale());

    // The device's last report, the page saying what went unconfirmed.
    const QString says = QStringLiteral(
        "Keine Rückmeldung nach der Datenübertragung: gesendet wurde %1, das Gerät meldete zuletzt den gezeigten Wert");
    PageSource::Shown shown = f.compose();
    QCOMPARE(shown.origin, Origin::Device);
    QCOMPARE(shown.device->getShortname(), QStringLiteral("Node"));
    QCOMPARE(int(qobject_cast<const Quennic *>(shown.device.get())->getPorts_Out().at(3)), 5);
    std::array<QString, PageSource::MarkedRows> marks = PageSource::baseMarks(shown);
    QCOMPARE(marks[0], says.arg(QStringLiteral("Sent")));
    QCOMPARE(marks[1], says.arg(QStringLiteral("Sent")));
    QCOMPARE(marks[2], QString());
    QCOMPARE(marks[3], QString());
    QCOMPARE(PageSource::portMarks(shown, ProductTable::Page::FourPort, 0).rows[0].universe,
             says.arg(QStringLiteral("12")));
    // The tree names the device by its own name again.
    QList<DeviceRow> rows;
    {
        auto locked = f.list.lock();
        rows = DeviceRow::of(locked, locked.devices());
        f.pages.nameRows(locked, rows);
    }
    QVERIFY(rows.at(0).treeKey.startsWith(QStringLiteral("Node")));

    ending(f);
    settle();
    shown = f.compose();
    marks = PageSource::baseMarks(shown);
    if (marked) {
        QVERIFY(f.pages.unconfirmed(f.id));
        QCOMPARE(marks[1], says.arg(QStringLiteral("Sent")));
    } else {
        QVERIFY(!f.pages.unconfirmed(f.id));
        QVERIFY(!marks[1].startsWith(says.left(20)));
        QVERIFY(!PageSource::portMarks(shown, ProductTable::Page::FourPort, 0).rows[0].universe.startsWith(says.left(20)));
    }
}


namespace {

// The same kind of change as `Edit`: of the node, or of its copy.
using NodeChange = Edit;

void setPortByte(Quennic &q, bool output, int at, char value)
{
    QByteArray table = output ? q.getPorts_Out() : q.getPorts_In();
    table[at] = value;
    if (output)
        q.setPorts_Out(table);
    else
        q.setPorts_In(table);
}

// The session, owner and device page of the fixture's node, wired as the
// window wires them.
struct Session
{
    Fixture f;
    EditSession session{f.list};
    PageSource owner{session.copies(), [] { return false; }};
    Session()
    {
        session.setChangeTest(ConfigCompare::holdsChange);
        session.setNow(&owner);
    }
    // An editor opens on the device's copy, changes it and gives it back.
    EditSession::Label edit(const NodeChange &change, bool names = false)
    {
        const EditSession::CopyHandle copy = session.copyForId(f.id, false);
        if (!copy)
            return {};
        change(*qobject_cast<Quennic *>(copy.get()));
        return session.mark(copy, names ? EditSession::Edit::Names : EditSession::Edit::Settings);
    }
    // The page's refill: held copies become what the page shows.
    void refill()
    {
        auto locked = f.list.lock();
        session.followShown(locked);
    }
    // What an Update would send now, and what the page shows.
    std::unique_ptr<Quennic> sendable()
    {
        auto locked = f.list.lock();
        const EditableCopies::Entry *entry = session.copies().find(f.id);
        if (!entry)
            return std::unique_ptr<Quennic>(qobject_cast<Quennic *>(cloneDevice(f.device)));
        std::unique_ptr<Device> d = session.copies().sendable(locked, *entry);
        return std::unique_ptr<Quennic>(qobject_cast<Quennic *>(d.release()));
    }
    std::unique_ptr<Quennic> shown()
    {
        auto locked = f.list.lock();
        std::unique_ptr<Device> d = owner.compose(locked, f.id).device;
        return std::unique_ptr<Quennic>(qobject_cast<Quennic *>(d.release()));
    }
};

// The values the rows judge, read from a node as "field=value".
QStringList valuesOf(const Quennic &q)
{
    return {QStringLiteral("long=") + q.getLongname(), QStringLiteral("short=") + q.getShortname(),
            QStringLiteral("location=") + q.getLocation(), QStringLiteral("debug=%1").arg(q.getDebug()),
            QStringLiteral("out=") + QString::fromLatin1(q.getPorts_Out().left(20).toHex()),
            QStringLiteral("in=") + QString::fromLatin1(q.getPorts_In().left(10).toHex()),
            QStringLiteral("ip mode=") + q.getIPmode(),
            QStringLiteral("syslog=%1:%2").arg(q.getSyslog_IP()).arg(q.getSyslog_port()),
            QStringLiteral("ethernet=%1 %2 %3").arg(q.getEthspeed_auto()).arg(q.getEthspeed()).arg(q.getEthduplex()),
            QStringLiteral("rdmnet=%1 %2 %3:%4")
                .arg(q.getRDMoE())
                .arg(q.getBrokermode())
                .arg(q.getBroker_IP())
                .arg(q.getBroker_port())};
}

} // namespace


void TestPageSource::pendingEditIsWhatWasChanged_data()
{
    QTest::addColumn<NodeChange>("edit");
    QTest::addColumn<bool>("names");
    QTest::addColumn<NodeChange>("atDevice");
    // A second edit after the device changed (none: nothing).
    QTest::addColumn<NodeChange>("again");
    // What an Update sends then and the page shows: the device as it is
    // with the user's changes alone.
    QTest::addColumn<NodeChange>("expected");
    QTest::addColumn<bool>("pending");
    const NodeChange none = [](Quennic &) {};
    const NodeChange location = [](Quennic &q) { q.setLocation(QStringLiteral("Hall")); };
    const NodeChange panel = [](Quennic &q) { q.setShortname(QStringLiteral("Panel")); };
    const NodeChange universe9 = [](Quennic &q) { setPortByte(q, true, 3, char(9)); };
    QTest::newRow("location edited, the device renames itself")
        << location << true << panel << none
        << NodeChange([=](Quennic &q) { location(q), panel(q); }) << true;
    QTest::newRow("port 1 edited, the device switches its debug output on")
        << universe9 << false << NodeChange([](Quennic &q) { q.setDebug(1); }) << none
        << NodeChange([=](Quennic &q) { universe9(q), q.setDebug(1); }) << true;
    QTest::newRow("port 1 edited, the device moves port 2")
        << universe9 << false << NodeChange([](Quennic &q) { setPortByte(q, true, 13, char(7)); }) << none
        << NodeChange([=](Quennic &q) { universe9(q), setPortByte(q, true, 13, char(7)); }) << true;
    // One port block, two fields: the input time-out the user's, the
    // universe the device's.
    QTest::newRow("port 1's time-out edited, the device changes its universe")
        << NodeChange([](Quennic &q) { setPortByte(q, false, 7, char(30)); }) << false
        << NodeChange([](Quennic &q) { setPortByte(q, false, 3, char(4)); }) << none
        << NodeChange([](Quennic &q) { setPortByte(q, false, 7, char(30)), setPortByte(q, false, 3, char(4)); })
        << true;
    QTest::newRow("short name typed back to the device's")
        << NodeChange([](Quennic &q) { q.setShortname(QStringLiteral("Typed")); }) << true << none
        << NodeChange([](Quennic &q) { q.setShortname(QStringLiteral("Node")); }) << none << false;
    // What the page showed before the edit, though the device renamed
    // itself meanwhile: the edit is taken back, the device's name shows.
    QTest::newRow("short name set back after the device renamed itself")
        << NodeChange([](Quennic &q) { q.setShortname(QStringLiteral("Typed")); }) << true << panel
        << NodeChange([](Quennic &q) { q.setShortname(QStringLiteral("Node")); }) << panel << false;
    // A setting of the settings packet with a row of its own, the device
    // changing another one of the same packet meanwhile: it keeps its own.
    const NodeChange debugOn = [](Quennic &q) { q.setDebug(1); };
    const NodeChange port600 = [](Quennic &q) { q.setSyslog_port(600); };
    const NodeChange dhcp = [](Quennic &q) { q.setIPmode(QStringLiteral("DHCP")); };
    QTest::newRow("IP mode set to DHCP, the device switches its debug output on")
        << dhcp << false << debugOn << none << NodeChange([=](Quennic &q) { dhcp(q), debugOn(q); }) << true;
    const NodeChange syslogAddress = [](Quennic &q) { q.setSyslog_IP(QStringLiteral("127.0.0.77")); };
    QTest::newRow("syslog address edited, the device's syslog port becomes 600")
        << syslogAddress << false << port600 << none << NodeChange([=](Quennic &q) { syslogAddress(q), port600(q); })
        << true;
    const NodeChange syslogPort = [](Quennic &q) { q.setSyslog_port(5140); };
    const NodeChange syslogAt = [](Quennic &q) { q.setSyslog_IP(QStringLiteral("127.0.0.78")); };
    QTest::newRow("syslog port edited, the device's syslog address changes")
        << syslogPort << false << syslogAt << none << NodeChange([=](Quennic &q) { syslogPort(q), syslogAt(q); })
        << true;
    const NodeChange automatic = [](Quennic &q) { q.setEthspeed_auto(q.getEthspeed_auto() ? 0 : 1); };
    QTest::newRow("Ethernet speed switched, the device switches its debug output on")
        << automatic << false << debugOn << none << NodeChange([=](Quennic &q) { automatic(q), debugOn(q); }) << true;
    const NodeChange broker = [](Quennic &q) {
        q.setRDMoE(2);
        q.setBrokermode(1);
        q.setBroker_IP(QStringLiteral("127.0.0.88"));
        q.setBroker_port(8888);
    };
    QTest::newRow("static broker switched on, the device's syslog port becomes 600")
        << broker << false << port600 << none << NodeChange([=](Quennic &q) { broker(q), port600(q); }) << true;
    QTest::newRow("two edits, one set back")
        << NodeChange([=](Quennic &q) { location(q), universe9(q); }) << false << none
        << NodeChange([](Quennic &q) { setPortByte(q, true, 3, char(5)); }) << location << true;
}

// A pending edit holds the settings the user changed, each measured against
// what the page showed: an Update sends the device as it is now with those
// laid over, never a value the device changed itself from an older
// snapshot, nor a setting the user set back.
void TestPageSource::pendingEditIsWhatWasChanged()
{
    QFETCH(NodeChange, edit);
    QFETCH(bool, names);
    QFETCH(NodeChange, atDevice);
    QFETCH(NodeChange, again);
    QFETCH(NodeChange, expected);
    QFETCH(bool, pending);
    Session s;
    s.f.answer(5, "Node");
    s.edit(edit, names);
    if (QTest::currentTestFailed())
        return;
    // The device changes at its panel or from another program: a poll
    // reply renames it, the rest it reports in its full reply.
    s.f.withDevice(atDevice);
    {
        std::unique_ptr<Quennic> probe(qobject_cast<Quennic *>(cloneDevice(s.f.device)));
        atDevice(*probe);
        if (probe->getShortname() != QStringLiteral("Node"))
            s.f.answer(5, probe->getShortname().toLatin1());
    }
    s.refill();
    const EditSession::Label label = s.edit(again, names);
    std::unique_ptr<Quennic> want;
    {
        auto locked = s.f.list.lock();
        want.reset(qobject_cast<Quennic *>(cloneDevice(s.f.device)));
    }
    expected(*want);
    QCOMPARE(valuesOf(*s.sendable()), valuesOf(*want));
    QCOMPARE(valuesOf(*s.shown()), valuesOf(*want));
    QCOMPARE(label.pending, pending);
    QCOMPARE(s.session.changedCount(), pending ? 1 : 0);
}

void TestPageSource::changeWithoutRowIsRefused_data()
{
    QTest::addColumn<NodeChange>("edit");
    // The packets the refusal names when no row is given.
    QTest::addColumn<QString>("packets");
    QTest::newRow("debug output") << NodeChange([](Quennic &q) { q.setDebug(q.getDebug() ? 0 : 1); })
                                  << QStringLiteral("Einstellungen");
    QTest::newRow("short name") << NodeChange([](Quennic &q) { q.setShortname(QStringLiteral("Other")); })
                                << QStringLiteral("Namen");
    QTest::newRow("short name and port 1")
        << NodeChange([](Quennic &q) { q.setShortname(QStringLiteral("Other")), setPortByte(q, true, 3, char(9)); })
        << QStringLiteral("Namen, Einstellungen");
}

// A change the setting rows do not hold is refused with the packets it
// would change, never held whole; the rows of the edit hold it.
void TestPageSource::changeWithoutRowIsRefused()
{
    QFETCH(NodeChange, edit);
    QFETCH(QString, packets);
    Session s;
    std::unique_ptr<Quennic> device;
    {
        auto locked = s.f.list.lock();
        device.reset(qobject_cast<Quennic *>(cloneDevice(s.f.device)));
    }
    QVERIFY(device);
    std::unique_ptr<Quennic> edited(qobject_cast<Quennic *>(cloneDevice(device.get())));
    edit(*edited);
    const QList<SettingRow> rows = s.owner.settingRows(*edited, *device, *device);
    QVERIFY(!rows.isEmpty());
    QCOMPARE(s.owner.refusedChange(rows, *edited, *device, *device), QString());
    QCOMPARE(s.owner.refusedChange({}, *edited, *device, *device),
             QStringLiteral("Änderung nicht übernommen (%1): sie gehört zu keiner Einstellung, die sich einzeln senden "
                            "lässt; das Gerät behält seine Werte.")
                 .arg(packets));
}

// An editor's change no row holds (a byte of the four-port node's first
// output block the device keeps as its own) is refused where it was made:
// the label says why, nothing is held, and an Update sends the device's
// values, never the edited object whole.
void TestPageSource::editWithoutRowIsNotHeld()
{
    Session s;
    s.f.answer(5, "Node");
    char own = 0;
    {
        auto locked = s.f.list.lock();
        own = qobject_cast<const Quennic *>(s.f.device)->getPorts_Out().at(8);
    }
    const char edited = char(own ^ 0x40);
    const EditSession::Label label = s.edit([&](Quennic &q) { setPortByte(q, true, 8, edited); });
    if (QTest::currentTestFailed())
        return;
    const QString refusal = QStringLiteral("Änderung nicht übernommen (Einstellungen): sie gehört zu keiner Einstellung, "
                                           "die sich einzeln senden lässt; das Gerät behält seine Werte.");
    QCOMPARE(label.refused, refusal);
    QCOMPARE(s.session.changedCount(), 0);
    // The device changes another setting of the packet: an Update sends it
    // as the device has it.
    s.f.withDevice([](Quennic &q) { q.setDebug(q.getDebug() ? 0 : 1); });
    s.refill();
    std::unique_ptr<Quennic> want;
    {
        auto locked = s.f.list.lock();
        want.reset(qobject_cast<Quennic *>(cloneDevice(s.f.device)));
    }
    QCOMPARE(valuesOf(*s.sendable()), valuesOf(*want));
    QCOMPARE(s.sendable()->getPorts_Out().at(8), own);
}

// An edit made on one unit stays that unit's: another unit answering at
// the address neither takes it nor shows it, the held copy is not renewed
// from the other unit, and the edit is the first unit's again when it
// answers once more.
void TestPageSource::pendingEditStaysWithItsUnit()
{
    Session s;
    s.edit([](Quennic &q) { q.setLocation(QStringLiteral("Hall")); }, true);
    // Another unit (MAC ...:06) answers at the address.
    s.f.answer(6, "Spare");
    s.refill();
    {
        auto locked = s.f.list.lock();
        const PageSource::Shown page = s.owner.compose(locked, s.f.id);
        QCOMPARE(page.heldMac, macText(5));
        QCOMPARE(page.device->getShortname(), QStringLiteral("Spare"));
        QVERIFY(page.device->getLocation() != QStringLiteral("Hall"));
        QVERIFY(!s.owner.refusedEdit(locked, s.f.id).isEmpty());
        const EditableCopies::Entry *entry = s.session.copies().find(s.f.id);
        QVERIFY(entry);
        // The held copy is still the first unit's: an Update is refused
        // for it (the other MAC), never sent to the unit that answers.
        QCOMPARE(entry->copy->getMAC(), macText(5));
        QCOMPARE(s.session.copies().sendable(locked, *entry)->getMAC(), macText(5));
    }
    // The first unit answers again: its edit is laid over it.
    s.f.answer(5, "Node");
    s.refill();
    const std::unique_ptr<Quennic> back = s.shown();
    QCOMPARE(back->getMAC(), macText(5));
    QCOMPARE(back->getShortname(), QStringLiteral("Node"));
    QCOMPARE(back->getLocation(), QStringLiteral("Hall"));
    QCOMPARE(s.sendable()->getLocation(), QStringLiteral("Hall"));
}

void TestPageSource::entryWithoutChangeFollowsTheUnit_data()
{
    QTest::addColumn<bool>("refilled");
    QTest::newRow("edited before the page's refill") << false;
    QTest::newRow("edited after the page's refill") << true;
}

// An entry that holds no change of the user's (an editor closed with
// nothing changed) is no other unit's edit: another unit answering at the
// address is shown whole with nothing held, and an edit on its page is its
// own, not refused, before the page's refill and after it.
void TestPageSource::entryWithoutChangeFollowsTheUnit()
{
    QFETCH(bool, refilled);
    Session s;
    s.edit([](Quennic &) {});
    QVERIFY(s.session.copies().find(s.f.id));
    QCOMPARE(s.session.changedCount(), 0);
    // Another unit (MAC ...:06) answers at the address.
    s.f.answer(6, "Spare");
    if (refilled)
        s.refill();
    {
        auto locked = s.f.list.lock();
        QCOMPARE(s.owner.refusedEdit(locked, s.f.id), QString());
        const PageSource::Shown page = s.owner.compose(locked, s.f.id);
        QCOMPARE(page.heldMac, QString());
        QCOMPARE(page.device->getMAC(), macText(6));
    }
    const EditSession::Label label = s.edit([](Quennic &q) { q.setLocation(QStringLiteral("Hall")); }, true);
    QVERIFY(label.pending);
    QCOMPARE(s.session.changedCount(), 1);
    {
        auto locked = s.f.list.lock();
        const EditableCopies::Entry *entry = s.session.copies().find(s.f.id);
        QVERIFY(entry);
        QCOMPARE(entry->copy->getMAC(), macText(6));
        QCOMPARE(entry->pending.keys().size(), 1);
    }
    const std::unique_ptr<Quennic> next = s.sendable();
    QCOMPARE(next->getMAC(), macText(6));
    QCOMPARE(next->getShortname(), QStringLiteral("Spare"));
    QCOMPARE(next->getLocation(), QStringLiteral("Hall"));
    // The edit is now the answering unit's: the first unit answering again
    // finds it held for the other MAC.
    s.f.answer(5, "Node");
    auto locked = s.f.list.lock();
    QVERIFY(!s.owner.refusedEdit(locked, s.f.id).isEmpty());
}

// What an Update sent is laid over the device until it answers: the
// settings that went, not a snapshot of the device with them.
void TestPageSource::sentChangesLaidOverTheDevice()
{
    Session s;
    s.edit([](Quennic &q) { setPortByte(q, true, 3, char(12)); });
    std::shared_ptr<Device> snapshot = s.sendable();
    std::shared_ptr<const PendingSettings> changes;
    {
        auto locked = s.f.list.lock();
        changes = std::make_shared<const PendingSettings>(s.session.copies().find(s.f.id)->pending);
    }
    s.session.clear();
    s.owner.noteSent(s.f.id, snapshot, ReadBack::Settings, s.f.serial(), changes);
    // Before it answers what went, the device switches its debug output on.
    s.f.withDevice([](Quennic &q) { q.setDebug(1); });
    const std::unique_ptr<Quennic> page = s.shown();
    QCOMPARE(int(page->getPorts_Out().at(3)), 12);
    QCOMPARE(int(page->getDebug()), 1);
    // An edit now starts from it: the next Update keeps both.
    s.edit([](Quennic &q) { q.setLocation(QStringLiteral("Hall")); }, true);
    const std::unique_ptr<Quennic> next = s.sendable();
    QCOMPARE(int(next->getPorts_Out().at(3)), 12);
    QCOMPARE(int(next->getDebug()), 1);
    QCOMPARE(next->getLocation(), QStringLiteral("Hall"));
}

void TestPageSource::laterUpdateKeepsWhatAnEarlierSent_data()
{
    QTest::addColumn<bool>("layered");
    QTest::newRow("the settings that went") << true;
    QTest::newRow("the copies as they went") << false;
}

// A second Update before the device answered the first: what the first
// sent stays laid over the device beside what the second sent, so the
// page and the next Update do not put the device's earlier values back.
void TestPageSource::laterUpdateKeepsWhatAnEarlierSent()
{
    QFETCH(bool, layered);
    Session s;
    const auto update = [&](unsigned parts) {
        std::shared_ptr<Device> snapshot = s.sendable();
        std::shared_ptr<const PendingSettings> changes;
        if (layered) {
            auto locked = s.f.list.lock();
            changes = std::make_shared<const PendingSettings>(s.session.copies().find(s.f.id)->pending);
        }
        s.session.clear();
        s.owner.noteSent(s.f.id, snapshot, parts, s.f.serial(), changes);
    };
    const char before = s.shown()->getPorts_Out().at(3);
    QVERIFY(before != char(12));
    s.edit([](Quennic &q) { setPortByte(q, true, 3, char(12)); });
    update(ReadBack::Settings);
    s.edit([](Quennic &q) { q.setLocation(QStringLiteral("Hall")); }, true);
    update(ReadBack::Names);
    const std::unique_ptr<Quennic> page = s.shown();
    QCOMPARE(int(page->getPorts_Out().at(3)), 12);
    QCOMPARE(page->getLocation(), QStringLiteral("Hall"));
    // The next edit starts from the page, and its Update keeps both.
    s.edit([](Quennic &q) { q.setDebug(1); });
    const std::unique_ptr<Quennic> next = s.sendable();
    QCOMPARE(int(next->getPorts_Out().at(3)), 12);
    QCOMPARE(next->getLocation(), QStringLiteral("Hall"));
    QCOMPARE(int(next->getDebug()), 1);
}

QTEST_GUILESS_MAIN(TestPageSource)
#include "test_pagesource.moc"
