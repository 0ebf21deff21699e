/*
 * Checks how a firmware version is built from a stored float or from two reply bytes, and how it
 * is printed, compared and turned back into a float. A version is a pair of whole numbers, and the
 * minor part counts hundredths, so 2.5 means 2.50 and lies above 2.05. The data tables feed rows
 * to the test of the same name, and the last test joins the two ways of building a version by
 * sending one through its float form and back.
 */
#include "model/wire/version.h"

#include <QtTest>

#include <cmath>
#include <limits>

class TestVersion : public QObject
{
    Q_OBJECT
private slots:
    void fromFloat_data();
    void fromFloat();
    void fromReplyBytes_data();
    void fromReplyBytes();
    void compare_data();
    void compare();
    void floatRoundTrip();
};

// The values are widened from float to double, so most are slightly off: 1.27f is about
// 1.26999998. Times 100 that is 126.999998, which would give 26 if cut off; the expected 27 needs
// rounding.
void TestVersion::fromFloat_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<QString>("text");

    // Stored as single precision, as `Firmware_vers` holds them.
    QTest::newRow("1.27") << double(1.27f) << 1 << 27 << "1.27";
    // The first decimal counts tens of the minor part: 2.5 gives 250 hundredths, hence 2 and 50.
    // The text always has at least two minor digits.
    QTest::newRow("2.5 is 2.50") << double(2.5f) << 2 << 50 << "2.50";
    QTest::newRow("2.05") << double(2.05f) << 2 << 5 << "2.05";
    QTest::newRow("1.05") << double(1.05f) << 1 << 5 << "1.05";
    QTest::newRow("2.09") << double(2.09f) << 2 << 9 << "2.09";
    // The counterpart of 2.09: one hundredth more is 2.10, so the minor part is 10 and not 1.
    QTest::newRow("2.1") << double(2.1f) << 2 << 10 << "2.10";
    QTest::newRow("3.38") << double(3.38f) << 3 << 38 << "3.38";
    QTest::newRow("12.0") << double(12.0f) << 12 << 0 << "12.00";
    QTest::newRow("zero") << 0.0 << 0 << 0 << "0.00";
    // Values that cannot be a version become 0.00 as a whole; -1.5 keeps neither its sign nor its
    // digits.
    QTest::newRow("negative") << -1.5 << 0 << 0 << "0.00";
    // Converting NaN or infinity to an integer is undefined in C++, so such values have to be
    // caught before the conversion.
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << 0 << 0 << "0.00";
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 0 << 0 << "0.00";
}

void TestVersion::fromFloat()
{
    QFETCH(double, value);
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(QString, text);
    const FirmwareVersion v = FirmwareVersion::fromFloat(value);
    QCOMPARE(v.majorPart(), major);
    QCOMPARE(v.minorPart(), minor);
    // The parts and the text are checked separately, because a minor part of 5 must be stored as 5
    // but printed as "05".
    QCOMPARE(v.toString(), text);
}

// Each byte is one part as it stands, with no scaling: 1 and 23 give 1.23. The last column is the
// value expected from toFloat().
void TestVersion::fromReplyBytes_data()
{
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("low");
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("firmwareVers");

    QTest::newRow("1.05") << 1 << 5 << "1.05" << 1.05f;
    QTest::newRow("1.23") << 1 << 23 << "1.23" << 1.23f;
    QTest::newRow("2.50") << 2 << 50 << "2.50" << 2.5f;
    // The stored float keeps four characters of the text.
    QTest::newRow("12.03") << 12 << 3 << "12.03" << 12.0f;
    // Bytes above 127 are unsigned, never a minus sign.
    QTest::newRow("200.05") << 200 << 5 << "200.05" << 200.0f;
    // The minor byte may exceed 99, and the text then has three digits. Four characters of "1.200"
    // are "1.20", so the float is 1.2 and the exact minor part is lost.
    QTest::newRow("1.200") << 1 << 200 << "1.200" << 1.2f;
}

void TestVersion::fromReplyBytes()
{
    QFETCH(int, high);
    QFETCH(int, low);
    QFETCH(QString, text);
    QFETCH(float, firmwareVers);
    // The columns are int because the table holds plain numbers; the casts give the bytes as they
    // would come in a reply.
    const FirmwareVersion v = FirmwareVersion::fromReplyBytes(quint8(high), quint8(low));
    QCOMPARE(v.majorPart(), high);
    QCOMPARE(v.minorPart(), low);
    QCOMPARE(v.toString(), text);
    QCOMPARE(v.toFloat(), firmwareVers);
}

// The operation is named by a string, which compare() maps to a method. The rows sit on and right
// beside each limit, where a rounding error or a wrong treatment of equality would show.
void TestVersion::compare_data()
{
    QTest::addColumn<double>("firmware");
    QTest::addColumn<QString>("op");
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<bool>("expected");

    // The scaling rule "at least 1.27" holds for 1.27 itself.
    QTest::newRow("1.27 atLeast 1.27") << double(1.27f) << "atLeast" << 1 << 27 << true;
    // One hundredth below the limit. If 1.27f were cut off to 1.26 instead of rounded, the row
    // above would give the same result as this one.
    QTest::newRow("1.26 atLeast 1.27") << double(1.26f) << "atLeast" << 1 << 27 << false;
    QTest::newRow("1.28 atLeast 1.27") << double(1.28f) << "atLeast" << 1 << 27 << true;
    QTest::newRow("1.10 atLeast 1.27") << double(1.10f) << "atLeast" << 1 << 27 << false;
    // 2.5 means 2.50, which is far above 2.05.
    QTest::newRow("2.5 above 2.05") << double(2.5f) << "above" << 2 << 5 << true;
    // above() excludes the limit itself, unlike atLeast().
    QTest::newRow("2.05 above 2.05") << double(2.05f) << "above" << 2 << 5 << false;
    QTest::newRow("2.06 above 2.05") << double(2.06f) << "above" << 2 << 5 << true;
    QTest::newRow("1.05 above 1.27") << double(1.05f) << "above" << 1 << 27 << false;
    // Port blocks: 2.09 is "2.09 or lower", 2.10 is above.
    QTest::newRow("2.09 above 2.09") << double(2.09f) << "above" << 2 << 9 << false;
    // 2.1 is 2.10, and 10 is greater than 9; comparing the digits 1 and 9 would give the opposite
    // answer.
    QTest::newRow("2.1 above 2.09") << double(2.1f) << "above" << 2 << 9 << true;
    QTest::newRow("2.09 atMost 2.09") << double(2.09f) << "atMost" << 2 << 9 << true;
    // 2.9 is 2.90, so it lies far above 2.09 although both end in the digit 9.
    QTest::newRow("2.9 atMost 2.09") << double(2.9f) << "atMost" << 2 << 9 << false;
    QTest::newRow("2.99 below 3.0") << double(2.99f) << "below" << 3 << 0 << true;
    QTest::newRow("3.0 below 3.0") << double(3.0f) << "below" << 3 << 0 << false;
    // "Strictly between 2 and 3".
    QTest::newRow("2.00 between") << double(2.0f) << "between" << 0 << 0 << false;
    // The first version above the lower end. The "between" rows leave both limit columns at 0,
    // because compare() uses fixed limits for them.
    QTest::newRow("2.01 between") << double(2.01f) << "between" << 0 << 0 << true;
    QTest::newRow("2.5 between") << double(2.5f) << "between" << 0 << 0 << true;
    QTest::newRow("2.99 between") << double(2.99f) << "between" << 0 << 0 << true;
    // The upper end is excluded like the lower one, so 2.01 to 2.99 are the versions that count.
    QTest::newRow("3.00 between") << double(3.0f) << "between" << 0 << 0 << false;
    QTest::newRow("1.9 between") << double(1.9f) << "between" << 0 << 0 << false;
}

void TestVersion::compare()
{
    QFETCH(double, firmware);
    QFETCH(QString, op);
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(bool, expected);
    const FirmwareVersion v = FirmwareVersion::fromFloat(firmware);
    // Stays false only until a branch sets it; an unknown name ends the test through QFAIL instead
    // of passing a row that expects false.
    bool result = false;
    if (op == QLatin1String("atLeast"))
        result = v.atLeast(major, minor);
    else if (op == QLatin1String("atMost"))
        result = v.atMost(major, minor);
    else if (op == QLatin1String("above"))
        result = v.above(major, minor);
    else if (op == QLatin1String("below"))
        result = v.below(major, minor);
    else if (op == QLatin1String("between"))
        result = v.between(2, 0, 3, 0);
    else
        QFAIL("unknown operation");
    QCOMPARE(result, expected);
}

// Goes through all 1000 versions from 0.00 to 9.99, for example 1 and 5 to 1.05f and back to 1 and
// 5.
void TestVersion::floatRoundTrip()
{
    // Every version a device can report survives the trip through the
    // stored single-precision field.
    for (int major = 0; major < 10; ++major) {
        // The ranges are those in which nothing is lost: "9.99" just fits the four characters that
        // toFloat() keeps, while 12.03 or 1.200 would come back changed.
        for (int minor = 0; minor < 100; ++minor) {
            const FirmwareVersion v = FirmwareVersion::fromReplyBytes(quint8(major), quint8(minor));
            const FirmwareVersion back = FirmwareVersion::fromFloat(v.toFloat());
            if (back != v)
                QFAIL(qPrintable(QStringLiteral("%1 came back as %2").arg(v.toString(), back.toString())));
            // At least the version and not above it means equal, so the ordering methods are
            // checked against the same parts as the operator before.
            QVERIFY(back.atLeast(major, minor));
            QVERIFY(!back.above(major, minor));
        }
    }
}

// The version class is tested without a window system, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestVersion)
#include "test_version.moc"
