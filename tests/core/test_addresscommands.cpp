/*
 * Checks how changes to an adapter's IPv4 addresses are worked out and carried out, from plain
 * text to finished command lines. The AddressRanges functions are tested first with tables of
 * input and expected output. After them comes planAddressOps, which turns table rows and per-range
 * flags into passes of AddressOp, and then AddressCommands, which turns each operation into netsh
 * or ip arguments and runs the passes through a CommandRunner. No process is started:
 * RecordingRunner notes the calls and hands back a prepared result. The small builders del and add
 * supply operations both as expected results of planning and as input for the command tests.
 */
#include "app/core/addresscommands.h"
#include "app/core/addressranges.h"

#include <QtTest>

using AddressRanges::Range;
using Kind = AddressOp::Kind;
Q_DECLARE_METATYPE(Range)

namespace {

// One recorded invocation. It is filled by position from a braced list, so the fields must stay in
// the order of the parameters of run().
struct Call
{
    QString program;
    QStringList arguments;
    int timeoutMs;
};

// Takes the place of a real process runner. Calls pile up in the order they were made, and the
// same prepared result answers each one until the test replaces it, so two commands in one run
// both succeed or both fail.
class RecordingRunner : public CommandRunner
{
public:
    CommandResult run(const QString &program, const QStringList &arguments, int timeoutMs) override
    {
        calls.append({program, arguments, timeoutMs});
        return next;
    }
    QList<Call> calls;
    // Success by default: both flags set, exit code 0 and some output. Tests that need a failure
    // overwrite the whole value before calling run().
    CommandResult next{true, true, 0, QByteArray("Ok."), QByteArray()};
};

// Text that QHostAddress can't parse becomes a null address here without any message, so a typing
// error in a test shows up only as a failed comparison. The gateway keeps its default.
AddressOp del(const char *address, const char *mask)
{
    AddressOp op;
    op.kind = Kind::Delete;
    op.address = QHostAddress(QString::fromLatin1(address));
    op.netmask = QHostAddress(QString::fromLatin1(mask));
    return op;
}

// Builds on del and then overwrites the kind, so both share the parsing. The gateway is stored as
// text, unlike address and netmask, and is therefore not checked or normalised on the way.
AddressOp add(const char *address, const char *mask, const char *gateway)
{
    AddressOp op = del(address, mask);
    op.kind = Kind::Add;
    op.gateway = QString::fromLatin1(gateway);
    return op;
}

} // namespace

class TestAddressCommands : public QObject
{
    Q_OBJECT
private slots:
    void rangeMembership_data();
    void rangeMembership();
    void proposals_data();
    void proposals();
    void gateway();
    void prefixLength_data();
    void prefixLength();
    void plan();
    void planNothingChanged();
    void planNoIPv4Row();
    void planNoDeleteOfAnAddressNeverHeld();
    void planSkipsUnparsableRows();
    void windowsCommands();
    void linuxCommands();
    void invalidOperationsGiveNoCommand();
    void runLinuxReportsFailures();
    void runWindowsIgnoresExitCodes();
};

// At most one flag is true in a row, because the three ranges don't overlap. The rows with three
// false flags are the interesting ones: they look similar to a range as text but lie outside it.
void TestAddressCommands::rangeMembership_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("in2");
    QTest::addColumn<bool>("in10");
    QTest::addColumn<bool>("in192");
    QTest::newRow("2.x") << "2.60.77.94" << true << false << false;
    QTest::newRow("10.x") << "10.0.0.1" << false << true << false;
    QTest::newRow("192.168.172.x") << "192.168.172.5" << false << false << true;
    // The 192.168.172 test is on the leading bytes, not anywhere in the text.
    QTest::newRow("10.192.168.172") << "10.192.168.172" << false << true << false;
    // The first byte decides. The 192.168.172 that follows must not draw the address into the
    // third range.
    QTest::newRow("2.192.168.172") << "2.192.168.172" << true << false << false;
    // Without their dots, this address and the next one both read 192168172, the same digits as
    // the range itself. They catch a comparison that loses the byte borders.
    QTest::newRow("192.168.17.2") << "192.168.17.2" << false << false << false;
    QTest::newRow("192.168.1.72") << "192.168.1.72" << false << false << false;
    // 20 begins with the digit 2 and 100 in the next row with the digits 10, so a prefix test that
    // forgets the dot would accept both.
    QTest::newRow("20.x") << "20.1.1.1" << false << false << false;
    QTest::newRow("100.x") << "100.1.1.1" << false << false << false;
    QTest::newRow("12.x") << "12.1.1.1" << false << false << false;
    QTest::newRow("IPv6") << "2001:db8::1" << false << false << false;
    QTest::newRow("IPv4-mapped IPv6") << "::ffff:10.0.0.1" << false << false << false;
    // Starts with "10." and would pass a pure prefix test, so the text has to be a complete
    // address before its range is looked at.
    QTest::newRow("not an address") << "10.x.x.x" << false << false << false;
    QTest::newRow("empty") << "" << false << false << false;
}

// Each row is held against all three ranges, so a hit in one range is also a check that the other
// two stay silent.
void TestAddressCommands::rangeMembership()
{
    QFETCH(QString, address);
    QFETCH(bool, in2);
    QFETCH(bool, in10);
    QFETCH(bool, in192);
    QCOMPARE(AddressRanges::containsText(Range::Net2, address), in2);
    QCOMPARE(AddressRanges::containsText(Range::Net10, address), in10);
    QCOMPARE(AddressRanges::containsText(Range::Net192, address), in192);
}

// Parts four to six of the hardware address, read as hex, become the last three bytes: 3C, 4D and
// 5E give 60, 77 and 94, hence 2.60.77.94. The 192.168.172 range has room for one byte and takes
// the last part. A part that is absent or unusable is replaced by 55.
void TestAddressCommands::proposals_data()
{
    QTest::addColumn<QString>("hardware");
    QTest::addColumn<QString>("p2");
    QTest::addColumn<QString>("p10");
    QTest::addColumn<QString>("p192");
    QTest::newRow("example") << "00:1A:2B:3C:4D:5E" << "2.60.77.94" << "10.60.77.94" << "192.168.172.94";
    // Part FF gives 255 as the last byte; it is passed on and not replaced by 55.
    QTest::newRow("last byte FF") << "00:1A:2B:00:10:FF" << "2.0.16.255" << "10.0.16.255" << "192.168.172.255";
    QTest::newRow("lower case") << "00:1a:2b:3c:4d:5e" << "2.60.77.94" << "10.60.77.94" << "192.168.172.94";
    QTest::newRow("no hardware address") << "" << "2.55.55.55" << "10.55.55.55" << "192.168.172.55";
    // Part four is present and gives 60, parts five and six fall back to 55. The third range uses
    // the last part that exists, which is 3C here, so it ends in 60 and not in 55.
    QTest::newRow("too few parts") << "00:1A:2B:3C" << "2.60.55.55" << "10.60.55.55" << "192.168.172.60";
    // Bad parts are replaced one by one and keep their position: ZZ and QQ become 55 while 4D
    // between them still gives 77.
    QTest::newRow("unreadable parts") << "00:1A:2B:ZZ:4D:QQ" << "2.55.77.55" << "10.55.77.55" << "192.168.172.55";
    // 4D5 is valid hex but means 1237, too large for a byte, so it counts as unusable and becomes
    // 55.
    QTest::newRow("part above 255") << "00:1A:2B:3C:4D5:5E" << "2.60.55.94" << "10.60.55.94" << "192.168.172.94";
    // With eight parts the two rules drift apart: 2.x and 10.x still read parts four to six, while
    // the third range reads the last one, 70 hex, which is 112.
    QTest::newRow("longer address") << "00:1A:2B:3C:4D:5E:6F:70" << "2.60.77.94" << "10.60.77.94" << "192.168.172.112";
}

void TestAddressCommands::proposals()
{
    QFETCH(QString, hardware);
    QFETCH(QString, p2);
    QFETCH(QString, p10);
    QFETCH(QString, p192);
    QCOMPARE(AddressRanges::proposal(Range::Net2, hardware), p2);
    QCOMPARE(AddressRanges::proposal(Range::Net10, hardware), p10);
    QCOMPARE(AddressRanges::proposal(Range::Net192, hardware), p192);
    // Ties the two functions together: whatever the hardware text holds, a proposal must be
    // recognised as a member of the range it was made for.
    for (Range r : AddressRanges::All)
        QVERIFY(AddressRanges::containsText(r, AddressRanges::proposal(r, hardware)));
}

void TestAddressCommands::gateway()
{
    QCOMPARE(AddressRanges::gatewayFor(QStringLiteral("10.60.77.94")), QStringLiteral("10.60.77.254"));
    QCOMPARE(AddressRanges::gatewayFor(QStringLiteral("192.168.172.5")), QStringLiteral("192.168.172.254"));
}

void TestAddressCommands::prefixLength_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<int>("length");
    QTest::newRow("/8") << "255.0.0.0" << 8;
    QTest::newRow("/24") << "255.255.255.0" << 24;
    QTest::newRow("/32") << "255.255.255.255" << 32;
    QTest::newRow("/0") << "0.0.0.0" << 0;
    // Not a multiple of eight: 255 and 255 give 16 bits and 240, binary 11110000, four more.
    QTest::newRow("/20") << "255.255.240.0" << 20;
    // Sixteen bits are set, but they don't form one run from the left, so no prefix length can
    // express this mask.
    QTest::newRow("holes") << "255.0.255.0" << -1;
    QTest::newRow("IPv6") << "ffff:ffff::" << -1;
    // QHostAddress turns this into a null address, which must give -1 and must not be taken for
    // the valid mask 0.0.0.0.
    QTest::newRow("text") << "x" << -1;
}

void TestAddressCommands::prefixLength()
{
    QFETCH(QString, mask);
    QFETCH(int, length);
    QCOMPARE(AddressRanges::prefixLength(QHostAddress(mask)), length);
}

void TestAddressCommands::plan()
{
    // An adapter with 172.16.0.5 and 10.1.2.3; the 10.x address is to go
    // and a 2.x proposal to come.
    AddressPlanInput in;
    in.changed = true;
    in.rows = {{QStringLiteral("fe80::1"), QStringLiteral("ffff:ffff:ffff:ffff::")},
               {QStringLiteral("172.16.0.5"), QStringLiteral("255.255.0.0")},
               {QStringLiteral("2.60.77.94"), QStringLiteral("255.0.0.0")}};
    // Flags and addresses are arrays indexed by range. A delete needs both the remove flag and a
    // known existing address under the same index.
    in.remove[AddressRanges::index(Range::Net10)] = true;
    in.existing[AddressRanges::index(Range::Net10)] = QHostAddress(QStringLiteral("10.1.2.3"));
    in.add[AddressRanges::index(Range::Net2)] = true;

    const QList<QList<AddressOp>> passes = planAddressOps(in);
    const QList<QList<AddressOp>> expected = {
        {AddressOp{}, del("10.1.2.3", "255.0.0.0")},
        {add("2.60.77.94", "255.0.0.0", "2.60.77.254")},
    };
    QCOMPARE(passes, expected);
}

void TestAddressCommands::planNothingChanged()
{
    AddressPlanInput in;
    in.rows = {{QStringLiteral("10.1.2.3"), QStringLiteral("255.0.0.0")}};
    // An add flag with a matching row would normally give an operation; with changed still false
    // it must give nothing, not even the coexistence step.
    in.add[AddressRanges::index(Range::Net10)] = true;
    QVERIFY(planAddressOps(in).isEmpty());

    // A changed adapter choice whose boxes match its addresses: coexistence only.
    in.changed = true;
    in.add[AddressRanges::index(Range::Net10)] = false;
    QCOMPARE(planAddressOps(in), QList<QList<AddressOp>>{{AddressOp{}}});
}

// Passes hang on IPv4 rows. With an IPv6 row alone even a fully described delete is dropped, and
// the result is an empty list rather than a list holding an empty pass.
void TestAddressCommands::planNoIPv4Row()
{
    AddressPlanInput in;
    in.changed = true;
    in.rows = {{QStringLiteral("fe80::1"), QStringLiteral("ffff:ffff:ffff:ffff::")}};
    in.remove[AddressRanges::index(Range::Net10)] = true;
    in.existing[AddressRanges::index(Range::Net10)] = QHostAddress(QStringLiteral("10.1.2.3"));
    QVERIFY(planAddressOps(in).isEmpty());
}

void TestAddressCommands::planNoDeleteOfAnAddressNeverHeld()
{
    // A 192.168.172 proposal that was taken back: remove is set, but the
    // adapter never had such an address.
    AddressPlanInput in;
    in.changed = true;
    in.rows = {{QStringLiteral("10.1.2.3"), QStringLiteral("255.0.0.0")}};
    // The existing entry for this range is left null, and that is what holds the delete back. The
    // coexistence step still appears because the adapter has an IPv4 row.
    in.remove[AddressRanges::index(Range::Net192)] = true;
    QCOMPARE(planAddressOps(in), QList<QList<AddressOp>>{{AddressOp{}}});
}

void TestAddressCommands::planSkipsUnparsableRows()
{
    AddressPlanInput in;
    in.changed = true;
    in.rows = {{QStringLiteral("10.1.2.3"), QStringLiteral("255.0.0.0")},
               {QStringLiteral("10.9.9.9"), QStringLiteral("not a mask")},
               {QStringLiteral("10.8.8.8; rm -rf /"), QStringLiteral("255.0.0.0")}};
    in.add[AddressRanges::index(Range::Net10)] = true;
    const QList<QList<AddressOp>> passes = planAddressOps(in);
    QCOMPARE(passes.size(), 2);
    QCOMPARE(passes.at(0), (QList<AddressOp>{AddressOp{}, add("10.1.2.3", "255.0.0.0", "10.1.2.254")}));
    QCOMPARE(passes.at(1), QList<AddressOp>{});
}

// On Windows the adapter is addressed by its display name; the braced system name doesn't turn up
// in the arguments. "Ethernet 2" stays one list element in spite of its blank, so no quotes are
// added. The last value of a PlatformCommand is false for the coexistence step and true for delete
// and add.
void TestAddressCommands::windowsCommands()
{
    const AddressCommands c(AddressCommands::Platform::Windows);
    const QString sys = QStringLiteral("{4D36E972-E325}");
    const QString name = QStringLiteral("Ethernet 2");

    QList<PlatformCommand> got = c.commandsFor(AddressOp{}, sys, name);
    QCOMPARE(got, (QList<PlatformCommand>{{QStringLiteral("netsh"),
                                           {"interface", "ipv4", "set", "interface",
                                            "interface=Ethernet 2", "dhcpstaticipcoexistence=enabled"},
                                           false}}));
    got = c.commandsFor(del("10.1.2.3", "255.0.0.0"), sys, name);
    QCOMPARE(got, (QList<PlatformCommand>{{QStringLiteral("netsh"),
                                           {"interface", "ipv4", "delete", "address", "Ethernet 2",
                                            "10.1.2.3", "255.0.0.0"},
                                           true}}));
    got = c.commandsFor(add("10.60.77.94", "255.0.0.0", "10.60.77.254"), sys, name);
    QCOMPARE(got, (QList<PlatformCommand>{{QStringLiteral("netsh"),
                                           {"interface", "ipv4", "add", "address", "Ethernet 2",
                                            "10.60.77.94", "255.0.0.0", "10.60.77.254"},
                                           true}}));
}

void TestAddressCommands::linuxCommands()
{
    const AddressCommands c(AddressCommands::Platform::Linux, QStringLiteral("/usr/sbin/ip"));
    const QString sys = QStringLiteral("enp3s0");
    const QString name = QStringLiteral("enp3s0");

    QVERIFY(c.commandsFor(AddressOp{}, sys, name).isEmpty());
    QCOMPARE(c.commandsFor(del("192.168.172.9", "255.255.255.0"), sys, name),
             (QList<PlatformCommand>{{QStringLiteral("/usr/sbin/ip"),
                                      {"address", "del", "192.168.172.9/24", "dev", "enp3s0"},
                                      true}}));
    // The gateway of the operation is left out on Linux, whereas netsh gets it as its last
    // argument.
    QCOMPARE(c.commandsFor(add("2.60.77.94", "255.0.0.0", "2.60.77.254"), sys, name),
             (QList<PlatformCommand>{{QStringLiteral("/usr/sbin/ip"),
                                      {"address", "add", "2.60.77.94/8", "dev", "enp3s0"},
                                      true}}));
    // Without a program given, ip(8) is taken.
    QCOMPARE(QFileInfo(AddressCommands(AddressCommands::Platform::Linux)
                           .commandsFor(del("10.1.2.3", "255.0.0.0"), sys, name)
                           .value(0)
                           .program)
                 .fileName(),
             QStringLiteral("ip"));
}

// Both platforms must refuse the same operations, with an empty list as the answer. The mask with
// a hole matters on Windows too, although netsh takes the dotted form and no prefix length would
// be needed for it.
void TestAddressCommands::invalidOperationsGiveNoCommand()
{
    for (auto platform : {AddressCommands::Platform::Windows, AddressCommands::Platform::Linux}) {
        const AddressCommands c(platform, QStringLiteral("tool"));
        const QString sys = QStringLiteral("eth0");
        const QString name = QStringLiteral("Ethernet");
        AddressOp noAddress = del("10.1.2.3", "255.0.0.0");
        noAddress.address.clear();
        QVERIFY(c.commandsFor(noAddress, sys, name).isEmpty());
        QVERIFY(c.commandsFor(del("10.1.2.3", "255.0.255.0"), sys, name).isEmpty());
        QVERIFY(c.commandsFor(del("fe80::1", "255.0.0.0"), sys, name).isEmpty());
        QVERIFY(c.commandsFor(del("10.1.2.3", "255.0.0.0"), QString(), QString()).isEmpty());
    }
}

void TestAddressCommands::runLinuxReportsFailures()
{
    const AddressCommands c(AddressCommands::Platform::Linux, QStringLiteral("ip"));
    RecordingRunner runner;
    runner.next = CommandResult{true, true, 2, QByteArray(),
                                QByteArray("RTNETLINK answers: Operation not permitted\n")};
    // Three operations but two commands, because the coexistence step yields none on Linux. The
    // add sits in a later pass than the delete, so the test also shows that a failed command
    // doesn't stop the passes after it.
    const QList<QList<AddressOp>> passes = {
        {AddressOp{}, del("10.1.2.3", "255.0.0.0")},
        {add("2.60.77.94", "255.0.0.0", "2.60.77.254")},
    };
    const QStringList failures = c.run(passes, QStringLiteral("eth0"), QStringLiteral("eth0"), runner);
    QCOMPARE(runner.calls.size(), 2);
    QCOMPARE(runner.calls.at(0).arguments, (QStringList{"address", "del", "10.1.2.3/8", "dev", "eth0"}));
    QCOMPARE(runner.calls.at(1).arguments, (QStringList{"address", "add", "2.60.77.94/8", "dev", "eth0"}));
    QCOMPARE(runner.calls.at(0).timeoutMs, 30000);
    QCOMPARE(failures.size(), 2);
    // A failure text must carry the tool's error output as well as the address concerned, so that
    // several failures can be told apart.
    QVERIFY(failures.at(0).contains(QStringLiteral("Operation not permitted")));
    QVERIFY(failures.at(0).contains(QStringLiteral("10.1.2.3/8")));

    runner.calls.clear();
    runner.next = CommandResult{};  // could not be started
    QCOMPARE(c.run(passes, QStringLiteral("eth0"), QStringLiteral("eth0"), runner).size(), 2);

    runner.next = CommandResult{true, true, 0, QByteArray(), QByteArray()};
    QVERIFY(c.run(passes, QStringLiteral("eth0"), QStringLiteral("eth0"), runner).isEmpty());
}

// With netsh a non-zero exit code isn't treated as a failure, so run() returns no messages here
// although each call ends with 1. The calls must still all be made, in the order of the
// operations.
void TestAddressCommands::runWindowsIgnoresExitCodes()
{
    const AddressCommands c(AddressCommands::Platform::Windows);
    RecordingRunner runner;
    runner.next = CommandResult{true, true, 1, QByteArray("Das Objekt ist bereits vorhanden."), QByteArray()};
    const QList<QList<AddressOp>> passes = {
        {AddressOp{}, del("10.1.2.3", "255.0.0.0"), add("10.60.77.94", "255.0.0.0", "10.60.77.254")},
    };
    QVERIFY(c.run(passes, QStringLiteral("{GUID}"), QStringLiteral("Ethernet"), runner).isEmpty());
    QCOMPARE(runner.calls.size(), 3);
    // Position 4 is the adapter argument of the "set interface" command; position 2 in the checks
    // below is the verb.
    QCOMPARE(runner.calls.at(0).arguments.at(4), QStringLiteral("interface=Ethernet"));
    QCOMPARE(runner.calls.at(1).arguments.at(2), QStringLiteral("delete"));
    QCOMPARE(runner.calls.at(2).arguments.at(2), QStringLiteral("add"));
}

// Creates a QCoreApplication without a GUI, so the test runs without a display. The moc file is
// included after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestAddressCommands)
#include "test_addresscommands.moc"
