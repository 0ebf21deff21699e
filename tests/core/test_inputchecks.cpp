// The property dialog's input checks and the addresses of the IP modes.

#include "property/core/inputchecks.h"

#include <QtTest>

using namespace InputChecks;

// Qt Test runs a slot named like a test plus _data first, then the test once for each row. QFETCH
// finds its column by name and type, so a column renamed or retyped in a _data slot must change in
// its test too; the compiler does not notice a mismatch, the run does.
class TestInputChecks : public QObject
{
    Q_OBJECT

private slots:
    void pin_data();
    void pin();
    void domain_data();
    void domain();
    void railTimes_data();
    void railTimes();
    void timing_data();
    void timing();
    void timingText_data();
    void timingText();
    void dottedQuad_data();
    void dottedQuad();
    void ipModes_data();
    void ipModes();
};

// Accepted are whole numbers from 0 to 30000 and the exact word "off". The length counts beside
// the value: "000001" would be 1 but has six characters and is refused, and "Off" fails on its
// capital.
void TestInputChecks::pin_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("30000") << "30000" << true;
    QTest::newRow("0") << "0" << true;
    QTest::newRow("30001") << "30001" << false;
    QTest::newRow("off") << "off" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("12ab") << "12ab" << false;
    QTest::newRow("-1") << "-1" << false;
    QTest::newRow("six digits") << "000001" << false;
    QTest::newRow("Off") << "Off" << false;
}

void TestInputChecks::pin()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QCOMPARE(pinAccepted(text), accepted);
}

// An empty domain passes, so the field may be left blank. "a.b" is refused although each of its
// characters is allowed, so the characters are not the whole rule; "stage.lan " shows that a blank
// at the end is not trimmed away first.
void TestInputChecks::domain_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("empty") << "" << true;
    QTest::newRow("local") << "local" << true;
    QTest::newRow("stage.lan") << "stage.lan" << true;
    QTest::newRow("my-host.lan") << "my-host.lan" << true;
    QTest::newRow("Local") << "Local" << false;
    QTest::newRow("Stage.lan") << "Stage.lan" << false;
    QTest::newRow("a.b") << "a.b" << false;
    QTest::newRow("trailing blank") << "stage.lan " << false;
    // The pattern's dots stand for any character; only letters a-z,
    // digits, "-", "_" and "." may reach the device.
    QTest::newRow("stagelan (one label)") << "stagelan" << true;
    QTest::newRow("stage_1.lan") << "stage_1.lan" << true;
    QTest::newRow("stage lan") << "stage lan" << false;
    // The bytes c3 a9 are one é in UTF-8, a letter outside a-z. The hex escape ends before the "l"
    // because that is no hex digit; a letter from a to f in its place would be read into the
    // escape.
    QTest::newRow("stage\u00e9lan") << QString::fromUtf8("stage\xc3\xa9lan") << false;
    QTest::newRow("stageXlan") << "stageXlan" << false;
    QTest::newRow("stage/lan") << "stage/lan" << false;
}

void TestInputChecks::domain()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QCOMPARE(domainAccepted(text), accepted);
}

// One table serves two checks and the ttr column picks the one to call. The rows sit on both sides
// of the limits: 1000 to 300000 for the one, 0 to 10000 for the other, ends included. A watchdog
// of 0 is valid while an empty text is not, so empty must not be read as 0.
void TestInputChecks::railTimes_data()
{
    QTest::addColumn<bool>("ttr");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("ttr 999") << true << "999" << false;
    QTest::newRow("ttr 1000") << true << "1000" << true;
    QTest::newRow("ttr 300000") << true << "300000" << true;
    QTest::newRow("ttr 300001") << true << "300001" << false;
    QTest::newRow("ttr -1000") << true << "-1000" << false;
    QTest::newRow("watchdog 0") << false << "0" << true;
    QTest::newRow("watchdog 10000") << false << "10000" << true;
    QTest::newRow("watchdog 10001") << false << "10001" << false;
    QTest::newRow("watchdog 123456") << false << "123456" << false;
    QTest::newRow("watchdog empty") << false << "" << false;
}

void TestInputChecks::railTimes()
{
    QFETCH(bool, ttr);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QCOMPARE(ttr ? ttrAccepted(text) : watchdogAccepted(text), accepted);
}

// Off the Brontel a time goes down to the full ten: 95 gives 90 and 999 gives 990, while 1000 is
// out of range. With brontel set the time stays exact, so 133 gives 133, and the range is 132 to
// 992. The letter in "9A5" refuses the whole text.
void TestInputChecks::timing_data()
{
    QTest::addColumn<bool>("brontel");
    QTest::addColumn<QString>("board");
    QTest::addColumn<float>("firmware");
    QTest::addColumn<bool>("mab");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result"); // empty: reset
    QTest::newRow("break 89") << false << "12" << 1.2f << false << "89" << "";
    QTest::newRow("break 95") << false << "12" << 1.2f << false << "95" << "90";
    QTest::newRow("break 999") << false << "12" << 1.2f << false << "999" << "990";
    QTest::newRow("break 1000") << false << "12" << 1.2f << false << "1000" << "";
    QTest::newRow("break capital") << false << "12" << 1.2f << false << "9A5" << "";
    QTest::newRow("Brontel 131") << true << "12" << 1.2f << false << "131" << "";
    QTest::newRow("Brontel 133") << true << "12" << 1.2f << false << "133" << "133";
    QTest::newRow("Brontel 993") << true << "12" << 1.2f << false << "993" << "";
    QTest::newRow("MAB 19") << false << "12" << 1.2f << true << "19" << "";
    QTest::newRow("MAB 25") << false << "12" << 1.2f << true << "25" << "20";
    // The firmware moves the MAB's lower end: 10 is taken from 1.27 on and refused at 1.26, where
    // the table above still starts at 20. The upper end differs too: 52420 with firmware 1.28, but
    // 42280 with board "14", even at firmware 1.0.
    QTest::newRow("1.27 MAB 10") << false << "12" << 1.27f << true << "10" << "10";
    QTest::newRow("1.26 MAB 10") << false << "12" << 1.26f << true << "10" << "";
    QTest::newRow("1.28 MAB 52420") << false << "12" << 1.28f << true << "52420" << "52420";
    QTest::newRow("1.28 MAB 52421") << false << "12" << 1.28f << true << "52421" << "";
    QTest::newRow("board 14 MAB 42280") << false << "14" << 1.0f << true << "42280" << "42280";
    QTest::newRow("board 14 MAB 42281") << false << "14" << 1.0f << true << "42281" << "";
    QTest::newRow("short board") << false << "1" << 1.0f << true << "1234" << "";
}

// The limits hold a pair for the break and a pair for the MAB, and the mab column picks one. A
// refused time comes back without a value, which value_or turns into the empty text the table uses
// for "reset".
void TestInputChecks::timing()
{
    QFETCH(bool, brontel);
    QFETCH(QString, board);
    QFETCH(float, firmware);
    QFETCH(bool, mab);
    QFETCH(QString, text);
    QFETCH(QString, result);
    const TimingLimits limits = timingLimits(brontel, board, firmware);
    const auto checked = mab ? checkTiming(text, limits.mabLow, limits.mabHigh, brontel)
                             : checkTiming(text, limits.breakLow, limits.breakHigh, brontel);
    QCOMPARE(checked.value_or(QString()), result);
}

// Three outcomes are told apart: taken as typed (said is empty), taken at a lower step (said names
// both times), and refused (taken is empty and said names the range). The shown column is what the
// field held before the edit, and it can change the outcome.
void TestInputChecks::timingText_data()
{
    QTest::addColumn<int>("device"); // 0 DMX monitor, 1 four-port node 1.20, 2 gateway
    QTest::addColumn<bool>("mab");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("taken"); // empty: refused, the field goes back
    QTest::addColumn<QString>("said");
    const QString monitorRange = QStringLiteral("„%1“ nicht übernommen: das Feld nimmt 0 bis 65535 µs.");
    const QString nodeBreakRange =
        QStringLiteral("„%1“ nicht übernommen: das Feld nimmt 90 bis 999 µs in Schritten von 10 µs.");
    // Here %1 is the typed time and %2 the time taken, so arg("95", "90") reports 95 as taken at
    // 90. The two range texts above have one place, for the refused input.
    const QString step = QStringLiteral("„%1“ als %2 übernommen: das Gerät nimmt die Zeit in Schritten von 10 µs.");
    // The DMX monitor reports 19 and 4 and takes every 16-bit time exactly.
    QTest::newRow("monitor MAB 12") << 0 << true << "12" << "4" << "12" << "";
    QTest::newRow("monitor MAB 14") << 0 << true << "14" << "4" << "14" << "";
    QTest::newRow("monitor break 25") << 0 << false << "25" << "19" << "25" << "";
    QTest::newRow("monitor break 19 as shown") << 0 << false << "19" << "19" << "19" << "";
    QTest::newRow("monitor MAB 0") << 0 << true << "0" << "4" << "0" << "";
    QTest::newRow("monitor MAB 65535") << 0 << true << "65535" << "4" << "65535" << "";
    QTest::newRow("monitor MAB 65536") << 0 << true << "65536" << "4" << "" << monitorRange.arg("65536");
    QTest::newRow("monitor break empty") << 0 << false << "" << "19" << "" << monitorRange.arg("");
    QTest::newRow("monitor break letters") << 0 << false << "abc" << "19" << "" << monitorRange.arg("abc");
    QTest::newRow("monitor break minus") << 0 << false << "-5" << "19" << "" << monitorRange.arg("-5");
    // The four-port node before 1.27 takes tens of µs: a time between them
    // goes at the step below, said at the field.
    QTest::newRow("node break 95") << 1 << false << "95" << "200" << "90" << step.arg("95", "90");
    QTest::newRow("node break 90") << 1 << false << "90" << "200" << "90" << "";
    QTest::newRow("node break 89") << 1 << false << "89" << "200" << "" << nodeBreakRange.arg("89");
    // A text equal to the one shown is taken as it stands, without rounding or range check: 95
    // stays 95 here, and the next row keeps 2000 although the range ends at 999. Once the text
    // differs, as 2010 against 2000, the normal rules hold again.
    QTest::newRow("node break 95 as shown") << 1 << false << "95" << "95" << "95" << "";
    QTest::newRow("node break 2000 as shown") << 1 << false << "2000" << "2000" << "2000" << "";
    QTest::newRow("node break 2010 typed") << 1 << false << "2010" << "2000" << "" << nodeBreakRange.arg("2010");
    // The first gateway takes every µs within its range.
    QTest::newRow("gateway break 133") << 2 << false << "133" << "200" << "133" << "";
    QTest::newRow("gateway break 131") << 2 << false << "131" << "200" << ""
                                       << QStringLiteral("„131“ nicht übernommen: das Feld nimmt 132 bis 992 µs.");
}

// Device 0 uses the limits for reported times; 1 and 2 share board "12" and firmware 1.2 and
// differ in the gateway flag alone. The call below needs its InputChecks:: prefix, because this
// slot has the same name and would hide the function.
void TestInputChecks::timingText()
{
    QFETCH(int, device);
    QFETCH(bool, mab);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(QString, taken);
    QFETCH(QString, said);
    const TimingLimits limits = device == 0 ? reportedTimingLimits() : timingLimits(device == 2, "12", 1.2f);
    const TimingText checked = InputChecks::timingText(text, mab ? limits.mabLow : limits.breakLow,
                                                       mab ? limits.mabHigh : limits.breakHigh, limits.step, shown);
    QCOMPARE(checked.taken.value_or(QString()), taken);
    // Checked apart from the value, since value_or gives an empty text both for a refusal and for
    // a text that was taken empty.
    QCOMPARE(checked.taken.has_value(), !taken.isEmpty());
    QCOMPARE(checked.said, said);
}

void TestInputChecks::dottedQuad_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("valid") << "192.168.1.10" << true;
    QTest::newRow("256") << "192.168.1.256" << false;
    QTest::newRow("three octets") << "192.168.1" << false;
    QTest::newRow("leading zeros") << "192.168.001.010" << true;
    QTest::newRow("trailing blank") << "192.168.1.10 " << false;
    QTest::newRow("empty") << "" << false;
}

void TestInputChecks::dottedQuad()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QCOMPARE(dottedQuadAccepted(text), accepted);
}

// The last octets come from the MAC's hex bytes: 0x34 is 52 and 0x56 is 86. In the Art-Net modes
// the second octet is shifted by 205 for the product used here: 0x12 is 18, and 18 + 205 = 223. It
// wraps at 256: 0x40 is 64, and 64 + 205 - 256 = 13.
void TestInputChecks::ipModes_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("mac");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("subnet");
    const QString mac = QStringLiteral("02:00:00:12:34:56");
    QTest::newRow("Art-Net 2") << "Art-Net 2" << mac << "2.223.52.86" << "255.0.0.0";
    QTest::newRow("wrap at 40") << "Art-Net 2" << "02:00:00:40:34:56" << "2.13.52.86" << "255.0.0.0";
    QTest::newRow("Art-Net 10") << "Art-Net 10" << mac << "10.223.52.86" << "255.0.0.0";
    // An octet that is no hex byte counts as 55 instead of refusing the address: 55 + 205 - 256 =
    // 4 here, and "1ff" in the next row gives a plain 55. A MAC without enough parts gives no
    // address at all, as the rows "unknown" and "short MAC" show.
    QTest::newRow("zz") << "Art-Net 2" << "02:00:00:zz:34:56" << "2.4.52.86" << "255.0.0.0";
    QTest::newRow("above ff") << "192.168.0.0/16" << "02:00:00:12:1ff:56" << "192.168.55.86" << "255.255.0.0";
    QTest::newRow("192.168") << "192.168.0.0/16" << mac << "192.168.52.86" << "255.255.0.0";
    QTest::newRow("198.51.100") << "198.51.100.0/24" << mac << "198.51.100.86" << "255.255.255.0";
    QTest::newRow("unknown") << "Art-Net 2" << "mac unknown" << "" << "";
    QTest::newRow("short MAC") << "Art-Net 2" << "02:00:00" << "" << "";
    QTest::newRow("manual") << "manuell" << mac << "" << "";
}

// An empty ip in the table means that no address is derived, as for the mode "manuell" even with a
// good MAC. The fields may be read only after the has_value check, hence the condition below.
void TestInputChecks::ipModes()
{
    QFETCH(QString, mode);
    QFETCH(QString, mac);
    QFETCH(QString, ip);
    QFETCH(QString, subnet);
    const auto derived = derivedAddress(mode, mac, QStringLiteral("OemQuennic"));
    QCOMPARE(derived.has_value(), !ip.isEmpty());
    if (derived) {
        QCOMPARE(derived->ip, ip);
        QCOMPARE(derived->subnet, subnet);
    }
}

QTEST_GUILESS_MAIN(TestInputChecks)
#include "test_inputchecks.moc"
