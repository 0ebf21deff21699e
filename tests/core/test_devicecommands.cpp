// The pure pieces of the single-device commands: the clock packet, the
// composed long name, the names datagram of the refresh, and which name
// texts the editor lets through.

#include "model/wire/artaddress.h"
#include "monitor/core/devicecommands.h"

#include <QtTest>

using DeviceCommands::LongnameSource;

// The first three tests call functions of DeviceCommands, the last two call functions of ArtNet.
// Each body passes the columns of its row on and compares the result with the expected column.
class TestDeviceCommands : public QObject
{
    Q_OBJECT
private slots:
    void timeSyncBytes_data();
    void timeSyncBytes();
    void composeLongname_data();
    void composeLongname();
    void fitLongname_data();
    void fitLongname();
    void namesAddressLayout_data();
    void namesAddressLayout();
    void nameTextAccepted_data();
    void nameTextAccepted();
};

void TestDeviceCommands::timeSyncBytes_data()
{
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<QByteArray>("tail"); // bytes 14..23

    // After the leading aa come second, minute, hour, day and month, each in one byte: 3a 3b 17 1f
    // 0b is 58, 59, 23, 31, 11. The year counts from 1900 in two bytes, 007c = 124, followed by
    // weekday 2 and a zero.
    QTest::newRow("new year's eve 2024, a Tuesday")
        << QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58))
        << QByteArray::fromHex("aa3a3b171f0b007c0200");
    QTest::newRow("January is month 0, Sunday is 7")
        << QDateTime(QDate(2023, 1, 1), QTime(0, 0, 0)) << QByteArray::fromHex("aa000000010000 7b0700");
    // 2156 - 1900 = 256: the high byte first.
    QTest::newRow("year needing the high byte, a Thursday")
        << QDateTime(QDate(2156, 1, 1), QTime(7, 8, 9)) << QByteArray::fromHex("aa0908070100 01000400");
    // Plain arithmetic on an invalid date would give month -1 and year -1900, so the function has
    // to treat this case separately and send zeros.
    QTest::newRow("invalid date-time") << QDateTime() << QByteArray::fromHex("aa000000000000000000");
}

void TestDeviceCommands::timeSyncBytes()
{
    QFETCH(QDateTime, when);
    QFETCH(QByteArray, tail);
    const QByteArray d = DeviceCommands::artTimeSync(when);
    QCOMPARE(d.size(), 24);
    // The explicit length is required, since the literal contains zero bytes and would otherwise
    // end at the first one.
    QCOMPARE(d.left(14), QByteArray("Art-Net\0\x00\x98\x00\x0e\x00\x00", 14));
    QCOMPARE(d.mid(14).toHex(), tail.toHex());
}

void TestDeviceCommands::composeLongname_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("component");
    QTest::addColumn<QString>("software");
    QTest::addColumn<QString>("board");
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<QString>("expected");

    const QDateTime july(QDate(2024, 7, 11), QTime(9, 5, 7));
    // Only "Ver. " with its blank is shortened to "v". The row for "Ver.1.2" below shows the form
    // that stays as it is.
    QTest::newRow("node: component, Ver. becomes v, board revision")
        << "OemQuennic" << "QN-CPU" << "Ver. 1.2" << "13" << july << "QN-CPU v1.2 Rev.13 Jul 11 2024 09:05:07";
    QTest::newRow("supply node also names its component")
        << "OemQuennicPsu" << "PSU" << "2.0" << "4" << july << "PSU 2.0 Rev.4 Jul 11 2024 09:05:07";
    QTest::newRow("Ver. without blank unchanged")
        << "OemQuvBrontel" << "ignored" << "Ver.1.2" << "2" << july << "Ver.1.2 Rev.2 Jul 11 2024 09:05:07";
    QTest::newRow("dimmer prefix; Rev in the software suppresses the board")
        << "OemQuvDravin" << "ignored" << "3.1 Rev. 3" << "9" << july << "QUV Dravin 3.1 Rev.3 Jul 11 2024 09:05:07";
    // The two characters after the 5 end up as a single blank: 5, NUL, NUL, b gives "5 b".
    QTest::newRow("cut at the first NUL; NULs of the board become blanks")
        << "OemQuvCaldrix" << "" << QStringLiteral("2.04") + QChar(0) + QStringLiteral("junk")
        << QStringLiteral("5") + QChar(0) + QChar(0) + QStringLiteral("b") << july
        << "2.04 Rev.5 b Jul 11 2024 09:05:07";
    QTest::newRow("software without NUL kept whole")
        << "OemZunTrelvonet" << "" << "RM build 2024-07-11 final" << "1" << july
        << "RM build 2024-07-11 final Rev.1 Jul 11 2024 09:05:07";
    // Date and time are both empty, but the blank before each of them remains, hence two at the
    // end.
    QTest::newRow("invalid date leaves the blank between") << "OemZunTrelvonet" << "" << "1.0" << "7" << QDateTime()
                                                          << "1.0 Rev.7  ";
    QTest::newRow("other maker: stored name") << "" << "x" << "1.0" << "7" << july << "stored";
    QTest::newRow("unknown product: stored name") << "OemSomeoneElse" << "x" << "1.0" << "7" << july << "stored";
}

void TestDeviceCommands::composeLongname()
{
    QFETCH(QString, product);
    QFETCH(QString, component);
    QFETCH(QString, software);
    QFETCH(QString, board);
    QFETCH(QDateTime, date);
    QFETCH(QString, expected);
    const LongnameSource source{product, component, software, board, date};
    // The second argument is the name already stored, which only the last two rows expect back.
    QCOMPARE(DeviceCommands::composeLongname(source, QStringLiteral("stored")), expected);
}

void TestDeviceCommands::fitLongname_data()
{
    QTest::addColumn<int>("longLength");
    QTest::addColumn<int>("locationLength");
    QTest::addColumn<int>("kept");

    // Long name and location share 61 characters. 40 + 21 just fits, 41 + 21 loses one character
    // of the name, and a location of 61 or more leaves it none.
    QTest::newRow("fits") << 40 << 21 << 40;
    QTest::newRow("one over") << 41 << 21 << 40;
    QTest::newRow("no location") << 70 << 0 << 61;
    QTest::newRow("location takes all") << 10 << 61 << 0;
    QTest::newRow("location longer than the share") << 10 << 70 << 0;
}

void TestDeviceCommands::fitLongname()
{
    QFETCH(int, longLength);
    QFETCH(int, locationLength);
    QFETCH(int, kept);
    QString longname;
    // Cycling through the alphabet makes the start of the name differ from its end, so a cut on
    // the wrong side is noticed.
    for (int i = 0; i < longLength; ++i)
        longname += QChar(u'a' + i % 26);
    const QString fitted = DeviceCommands::fitLongname(longname, QString(locationLength, u'L'));
    // Long name first: the start of the name is kept.
    QCOMPARE(fitted, longname.left(kept));
}

void TestDeviceCommands::namesAddressLayout_data()
{
    QTest::addColumn<QString>("shortname");
    QTest::addColumn<QString>("longname");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QByteArray>("shortField");
    QTest::addColumn<QByteArray>("longField");

    // 4 + 52 + 5 = 61 characters; the separator "#$" is not counted in this sum.
    QTest::newRow("blanks up to 61 with the location")
        << "Node" << "Hall" << "Stage" << QByteArray("Node") << QByteArray("Hall") + QByteArray(52, ' ') + "#$Stage";
    // The short name is cut from 21 to 17 characters. The long name keeps 61 - 6 = 55, while the
    // location stays whole.
    QTest::newRow("too long: long name cut first")
        << "ABCDEFGHIJKLMNOPQRSTU" << QString(60, u'x') << "Room 5" << QByteArray("ABCDEFGHIJKLMNOPQ")
        << QByteArray(55, 'x') + "#$Room 5";
    // An empty location still leaves the separator in place. The expected literal is split after
    // \xfc because the letters b and e would be read as further hex digits.
    QTest::newRow("what Latin-1 cannot carry goes out as ?")
        << QStringLiteral("B\u0141x") << QStringLiteral("\u00fcber") << QString() << QByteArray("B?x")
        << QByteArray("\xfc" "ber", 4) + QByteArray(57, ' ') + "#$";
}

void TestDeviceCommands::namesAddressLayout()
{
    QFETCH(QString, shortname);
    QFETCH(QString, longname);
    QFETCH(QString, location);
    QFETCH(QByteArray, shortField);
    QFETCH(QByteArray, longField);
    const QByteArray d = ArtNet::buildArtAddressNames(shortname, longname, location);
    QCOMPARE(d.size(), ArtNet::ArtAddressLength);
    QCOMPARE(d.left(10), QByteArray("Art-Net\0\x00\x60", 10));
    QCOMPARE(quint8(d.at(106)), quint8(0x00));
    const auto field = [&d](int offset, int width) {
        const QByteArray f = d.mid(offset, width);
        // Every field ends with its zero.
        return f.left(f.indexOf('\0'));
    };
    // The short name starts at byte 14 and the long name at byte 32, which leaves room for 17
    // characters and the closing zero.
    QCOMPARE(field(14, ArtNet::ShortNameLength), shortField);
    QCOMPARE(field(32, ArtNet::LongNameLength), longField);
}

void TestDeviceCommands::nameTextAccepted_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("withSeparator");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("plain") << "Stage left 2" << true << true;
    QTest::newRow("empty") << "" << true << true;
    // U+007F is the last character accepted. The u with diaeresis is refused, although the
    // datagram could carry it as one Latin-1 byte.
    QTest::newRow("highest plain character") << QStringLiteral("a\u007f") << true << true;
    QTest::newRow("u with diaeresis") << QStringLiteral("B\u00fchne") << true << false;
    QTest::newRow("degree sign") << QStringLiteral("20\u00b0") << false << false;
    QTest::newRow("euro sign") << QStringLiteral("5\u20ac") << false << false;
    QTest::newRow("L with stroke") << QStringLiteral("\u0141odz") << true << false;
    QTest::newRow("separator in long name or location") << "a#$b" << true << false;
    // The separator divides long name and location inside one field, so it is refused only there.
    // The short name has a field of its own.
    QTest::newRow("separator in the short name") << "a#$b" << false << true;
    QTest::newRow("hash alone") << "a#b$" << true << true;
}

void TestDeviceCommands::nameTextAccepted()
{
    QFETCH(QString, text);
    QFETCH(bool, withSeparator);
    QFETCH(bool, accepted);
    QCOMPARE(ArtNet::nameTextAccepted(text, withSeparator), accepted);
}

// The tested functions need neither an event loop nor an application object, so none is created.
QTEST_APPLESS_MAIN(TestDeviceCommands)
#include "test_devicecommands.moc"
