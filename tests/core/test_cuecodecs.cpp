/*
 * Checks parsers, builders and name rules for cue files, FTP text and TFTP packets against fixed
 * bytes, then how a device's properties decide the way to its cues. Qt Test pairs a test slot with
 * the slot of the same name plus _data, which fills a table; the test body then runs once per row
 * and reads the columns with QFETCH. Rejected input is expected as an empty optional, an empty
 * packet, false or 0, depending on the function. The codec tests work on bytes in memory, while
 * the password test goes through QSettings, whose store is chosen and emptied before the first
 * test.
 */
#include "firmware/core/cueaccess.h"
#include "firmware/core/cuefile.h"
#include "firmware/core/ftpclient.h"
#include "firmware/core/ftplisting.h"
#include "firmware/core/tftppacket.h"
#include "model/devices/products.h"

#include <QtTest>

#include <memory>

// Cue files, FTP listings and replies, TFTP packets, and how a device's cue
// memories are reached.
class TestCueCodecs : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test finds these slots through the meta-object and calls this one once before the tests.
    // A _data slot is matched by name alone, so renaming a test without its partner leaves the
    // test without rows.
    void initTestCase();

    void cueFile_data();
    void cueFile();
    void cueLevelText_data();
    void cueLevelText();

    void listing_data();
    void listing();
    void plainFileName_data();
    void plainFileName();
    void passivePort_data();
    void passivePort();
    void replyCode_data();
    void replyCode();

    void tftpGoldenBytes_data();
    void tftpGoldenBytes();
    void tftpParse_data();
    void tftpParse();
    void tftpRequestName_data();
    void tftpRequestName();

    void cueAccess_data();
    void cueAccess();
    void passwordSetting();
};

void TestCueCodecs::initTestCase()
{
    // The organization and application names must be set before the first default-constructed
    // QSettings, which derives its store from them. In another order, clear() would act on a
    // different store than the one the password test uses.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("LumivarkTest"));
    QCoreApplication::setApplicationName(QStringLiteral("test_cuecodecs"));
    QSettings().clear();
}

// A cue of `size` bytes: channel n at byte n holds n mod 256 (byte 0 0xEE),
// fade bytes as given.
static QByteArray cueBytes(int size, char fadeIn, char fadeOut)
{
    // The size must be at least 1, because byte 0 is written without a check.
    QByteArray b(size, '\0');
    b[0] = char(0xEE);
    // The pattern wraps at 256: byte 255 holds 255, byte 256 holds 0, byte 509 holds 253.
    for (int i = 1; i < size; ++i)
        b[i] = char(i % 256);
    // The fade bytes sit at a fixed distance from the end, so their index moves with the size: 509
    // and 510 for 513 bytes, 516 and 517 for 520. They are written after the pattern and overwrite
    // it.
    if (size >= 4) {
        b[size - 4] = fadeIn;
        b[size - 3] = fadeOut;
    }
    return b;
}

void TestCueCodecs::cueFile_data()
{
    // Column names and types must match the QFETCH calls in the test body exactly; a mismatch
    // shows up only at run time.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("fadeIn");
    QTest::addColumn<int>("fadeOut");
    QTest::addColumn<int>("channel509");

    QTest::newRow("empty") << QByteArray() << false << 0 << 0 << 0;
    // One byte short of the smallest accepted size: byte 0 plus 512 channels make 513. The zeros
    // in rejected rows are placeholders, since the test returns before reading them.
    QTest::newRow("512 bytes") << cueBytes(512, 5, char(0xFB)) << false << 0 << 0 << 0;
    // The fade bytes of a 513-byte file are channels 509 and 510 too.
    QTest::newRow("513 bytes") << cueBytes(513, 5, char(0xFB)) << true << 5 << -5 << 5;
    // Here the fade bytes lie beyond the channels, so channel 509 keeps its pattern value, 509 -
    // 256 = 253.
    QTest::newRow("520 bytes") << cueBytes(520, 5, char(0xFB)) << true << 5 << -5 << 509 % 256;
    // Fades are signed bytes: 0x80 reads as -128 and 0x7F as 127, the two ends of the range.
    QTest::newRow("fades -128/127") << cueBytes(600, char(0x80), char(0x7F)) << true << -128 << 127 << 509 % 256;
}

void TestCueCodecs::cueFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valid);
    const std::optional<CueFile> cue = CueFile::parse(bytes);
    QCOMPARE(cue.has_value(), valid);
    // Rejected input leaves the optional empty, so it must not be dereferenced below.
    if (!valid)
        return;
    QFETCH(int, fadeIn);
    QFETCH(int, fadeOut);
    QFETCH(int, channel509);
    QCOMPARE(int(cue->fadeIn), fadeIn);
    QCOMPARE(int(cue->fadeOut), fadeOut);
    // Byte 0 is no channel.
    QCOMPARE(int(cue->levels[0]), 1);
    // levels[i] belongs to channel i + 1. Index 255 is therefore channel 256, whose pattern byte
    // has wrapped to 0, and index 508 is channel 509.
    QCOMPARE(int(cue->levels[255]), 0);
    QCOMPARE(int(cue->levels[508]), channel509);
}

void TestCueCodecs::cueLevelText_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("text");
    // Levels are written as upper-case hexadecimal without prefix or padding, so 10 becomes "A"
    // and not "0A".
    QTest::newRow("0") << 0 << "0";
    QTest::newRow("0x0A") << 0x0A << "A";
    QTest::newRow("0x10") << 0x10 << "10";
    QTest::newRow("0xFF") << 0xFF << "FF";
}

void TestCueCodecs::cueLevelText()
{
    QFETCH(int, level);
    QFETCH(QString, text);
    QCOMPARE(CueFile::levelText(quint8(level)), text);
}

using Rows = QList<FtpListing::Row>;
// Builds an expected row from its leading fields and fills it with empty ones up to FieldCount,
// the length the test demands of each parsed row. This lets short lines such as "total 12" be
// written with two fields.
static FtpListing::Row row(std::initializer_list<const char *> fields)
{
    FtpListing::Row r;
    for (const char *f : fields)
        r.append(QByteArray(f));
    while (r.size() < FtpListing::FieldCount)
        r.append(QByteArray());
    return r;
}

void TestCueCodecs::listing_data()
{
    QTest::addColumn<QByteArray>("listing");
    QTest::addColumn<Rows>("rows");

    QTest::newRow("file with runs of blanks")
        << QByteArray("-rw-r--r--    1 root     root          520 Jan  1 00:00 cue0.bin\r\n")
        << Rows{row({"-rw-r--r--", "1", "root", "root", "520", "Jan", "1", "00:00", "cue0.bin"})};
    // The last field takes the rest of the line, blanks included, but a run of blanks shrinks to
    // one: "cue  1.bin" in the listing comes out as "cue 1.bin".
    QTest::newRow("name with two blanks stays whole")
        << QByteArray("-rw-r--r-- 1 root root 520 Jan 1 00:00 cue  1.bin\r\n")
        << Rows{row({"-rw-r--r--", "1", "root", "root", "520", "Jan", "1", "00:00", "cue 1.bin"})};
    // The final piece counts as a line even without CR LF, so a listing that stops there still
    // yields its last entry.
    QTest::newRow("total line, last fragment without CR LF")
        << QByteArray("total 12\r\ndrwxr-xr-x 2 root root 4096 Jan 1 2024 cues\r\n-rw-r--r-- 1 root root 5 Jan 1 00:00 cue9")
        << Rows{row({"total", "12"}), row({"drwxr-xr-x", "2", "root", "root", "4096", "Jan", "1", "2024", "cues"})};
    QTest::newRow("tabs are not blanks")
        << QByteArray("a\tb  c\r\n") << Rows{row({"a\tb", "c"})};
    // An empty line gives one row of empty fields, whereas empty input gives no row.
    QTest::newRow("empty line") << QByteArray("\r\n") << Rows{row({})};
    QTest::newRow("nothing") << QByteArray() << Rows{};
}

void TestCueCodecs::listing()
{
    QFETCH(QByteArray, listing);
    QFETCH(Rows, rows);
    const Rows parsed = FtpListing::parse(listing);
    QCOMPARE(parsed, rows);
    for (const FtpListing::Row &r : parsed)
        QCOMPARE(r.size(), FtpListing::FieldCount);
}

// Two rules of different strictness: a sendable name may contain path separators, a plain one may
// not. No row expects a name to be plain but not sendable.
void TestCueCodecs::plainFileName_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("sendable");
    QTest::addColumn<bool>("plain");
    QTest::newRow("cue0.bin") << QByteArray("cue0.bin") << true << true;
    QTest::newRow("blank inside") << QByteArray("cue 1.bin") << true << true;
    QTest::newRow("empty") << QByteArray() << false << false;
    // CR LF ends a command on an FTP control connection, so a name holding it would turn the
    // remainder into a second command.
    QTest::newRow("CR LF") << QByteArray("cue.bin\r\nDELE x") << false << false;
    QTest::newRow("LF") << QByteArray("a\nb") << false << false;
    // The explicit length is needed because the constructor would otherwise stop at the NUL and
    // test just "a".
    QTest::newRow("NUL") << QByteArray("a\0b", 3) << false << false;
    QTest::newRow("slash") << QByteArray("../cue.bin") << true << false;
    QTest::newRow("absolute") << QByteArray("/etc/cue") << true << false;
    QTest::newRow("backslash") << QByteArray("..\\cue.bin") << true << false;
    QTest::newRow("dot") << QByteArray(".") << true << false;
    QTest::newRow("dot dot") << QByteArray("..") << true << false;
    // Two dots are refused as the whole name, not as part of a longer one.
    QTest::newRow("dots in name") << QByteArray("cue..bin") << true << true;
}

void TestCueCodecs::plainFileName()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, sendable);
    QFETCH(bool, plain);
    QCOMPARE(FtpListing::isSendableName(name), sendable);
    QCOMPARE(FtpListing::isPlainFileName(name), plain);
}

void TestCueCodecs::passivePort_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("port");
    // The port is the fifth number times 256 plus the sixth: 19 * 256 + 137 = 5001.
    QTest::newRow("5001") << QByteArray("227 Entering Passive Mode (192,168,0,10,19,137).\r\n") << 5001;
    // The opening parenthesis may be absent, but the next row shows that the closing one is
    // required.
    QTest::newRow("no parentheses text") << QByteArray("227 =127,0,0,1,4,1)") << 1025;
    QTest::newRow("no closing parenthesis") << QByteArray("227 (127,0,0,1,4,1\r\n") << -1;
    QTest::newRow("four commas") << QByteArray("227 (127,0,0,1,4)") << -1;
    // 256 * 256 + 1 = 65537 does not fit a 16-bit port and would wrap to 1, hence the bound on
    // each number.
    QTest::newRow("p1 above 255") << QByteArray("227 (127,0,0,1,256,1)") << -1;
    QTest::newRow("empty numbers") << QByteArray("227 (127,0,0,1,,)") << -1;
    QTest::newRow("port 0") << QByteArray("227 (127,0,0,1,0,0)") << -1;
    QTest::newRow("empty") << QByteArray() << -1;
}

void TestCueCodecs::passivePort()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, port);
    const std::optional<quint16> got = FtpClient::parsePassivePort(reply);
    // -1 lies outside quint16, so it can stand for "no port" without clashing with a parsed value.
    QCOMPARE(got ? int(*got) : -1, port);
}

void TestCueCodecs::replyCode_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("code");
    // The code comes from the first three digits, also when a hyphen marks a multi-line reply.
    // Anything without three leading digits gives 0.
    QTest::newRow("230-") << QByteArray("230-Welcome\r\n230 OK\r\n") << 230;
    QTest::newRow("530") << QByteArray("530 Login incorrect.\r\n") << 530;
    QTest::newRow("two digits") << QByteArray("22") << 0;
    QTest::newRow("letters") << QByteArray("abc def") << 0;
    QTest::newRow("empty") << QByteArray() << 0;
}

void TestCueCodecs::replyCode()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, code);
    QCOMPARE(FtpClient::replyCode(reply), code);
}

void TestCueCodecs::tftpGoldenBytes_data()
{
    QTest::addColumn<QByteArray>("packet");
    QTest::addColumn<QByteArray>("bytes");
    // The length is given because the packet contains NULs: 2 opcode bytes, 8 for the name, 1 NUL,
    // 5 for "octet", 1 NUL make 17. The literal is split after \x01 because the c of "cue0" is a
    // hexadecimal digit and would be read as part of the escape.
    QTest::newRow("RRQ") << Tftp::request(Tftp::Rrq, QStringLiteral("cue0.bin"))
                         << QByteArray("\x00\x01" "cue0.bin\x00" "octet\x00", 17);
    QTest::newRow("WRQ") << Tftp::request(Tftp::Wrq, QStringLiteral("cue31.bin"))
                         << QByteArray("\x00\x02" "cue31.bin\x00" "octet\x00", 18);
    // The ü becomes the single byte 0xFC, not the two bytes of UTF-8, which gives 2 + 6 + 1 + 5 +
    // 1 = 15.
    QTest::newRow("RRQ Latin-1") << Tftp::request(Tftp::Rrq, QStringLiteral("cü.bin"))
                                 << QByteArray("\x00\x01" "c\xFC.bin\x00" "octet\x00", 15);
    QTest::newRow("RRQ bad name") << Tftp::request(Tftp::Rrq, QStringLiteral("../cue.bin")) << QByteArray();
    // request() takes read and write opcodes; another one yields an empty packet, just as a bad
    // name does.
    QTest::newRow("ACK as request opcode") << Tftp::request(Tftp::Ack, QStringLiteral("cue.bin")) << QByteArray();
    // Numbers go out high byte first: 258 is 0x0102, sent as 01 02.
    QTest::newRow("ACK 258") << Tftp::ack(258) << QByteArray("\x00\x04\x01\x02", 4);
    QTest::newRow("ACK 65535") << Tftp::ack(65535) << QByteArray("\x00\x04\xFF\xFF", 4);
    QTest::newRow("DATA 1 empty") << Tftp::data(1, {}) << QByteArray("\x00\x03\x00\x01", 4);
    QTest::newRow("DATA 2 bytes") << Tftp::data(0x0102, "ab") << QByteArray("\x00\x03\x01\x02" "ab", 6);
    // mid(4) drops the opcode and block number, leaving the payload, which is cut from 600 to 512
    // bytes.
    QTest::newRow("DATA cut to 512") << Tftp::data(1, QByteArray(600, 'x')).mid(4) << QByteArray(512, 'x');
    QTest::newRow("ERROR 5") << Tftp::error(5, "Unknown transfer ID")
                             << QByteArray("\x00\x05\x00\x05" "Unknown transfer ID\x00", 24);
}

void TestCueCodecs::tftpGoldenBytes()
{
    QFETCH(QByteArray, packet);
    QFETCH(QByteArray, bytes);
    // Comparing hex text keeps a failure message readable, since the packets hold NULs and other
    // unprintable bytes.
    QCOMPARE(packet.toHex(' '), bytes.toHex(' '));
}

void TestCueCodecs::tftpParse_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("opcode");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("payloadSize");
    // Opcode and number take four bytes, so three are too few for a packet.
    QTest::newRow("3 bytes") << QByteArray("\x00\x03\x00", 3) << false << 0 << 0 << 0;
    QTest::newRow("DATA 258") << QByteArray("\x00\x03\x01\x02" "abc", 7) << true << 3 << 258 << 3;
    QTest::newRow("DATA without data") << QByteArray("\x00\x03\x00\x03", 4) << true << 3 << 3 << 0;
    // The message ends at the NUL and "junk" is dropped, leaving a payload of 2 bytes. The next
    // row gives the same size without a NUL.
    QTest::newRow("ERROR message to NUL") << QByteArray("\x00\x05\x00\x01" "nf\x00junk", 11) << true << 5 << 1 << 2;
    QTest::newRow("ERROR without NUL") << QByteArray("\x00\x05\x00\x01" "nf", 6) << true << 5 << 1 << 2;
    // The limit covers the whole datagram: of 2004 bytes 1024 are kept, and 1024 - 4 leaves 1020
    // of payload.
    QTest::newRow("cut to 1024") << (QByteArray("\x00\x03\x00\x01", 4) + QByteArray(2000, 'x')) << true << 3 << 1
                                 << 1020;
}

void TestCueCodecs::tftpParse()
{
    QFETCH(QByteArray, datagram);
    QFETCH(bool, valid);
    const std::optional<Tftp::Packet> p = Tftp::parse(datagram);
    QCOMPARE(p.has_value(), valid);
    if (!p)
        return;
    QFETCH(int, opcode);
    QFETCH(int, number);
    QFETCH(int, payloadSize);
    QCOMPARE(int(p->opcode), opcode);
    QCOMPARE(int(p->number), number);
    QCOMPARE(int(p->payload.size()), payloadSize);
}

void TestCueCodecs::tftpRequestName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::newRow("cue0.bin") << "cue0.bin" << true;
    QTest::newRow("Latin-1") << QStringLiteral("cü.bin") << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("slash") << "a/cue.bin" << false;
    QTest::newRow("backslash") << "a\\cue.bin" << false;
    QTest::newRow("dot dot") << ".." << false;
    QTest::newRow("control character") << "cue\n.bin" << false;
    QTest::newRow("DEL") << "cue\x7f.bin" << false;
    // The euro sign is above 0xFF and has no Latin-1 byte, so it cannot go into a request.
    QTest::newRow("beyond Latin-1") << QStringLiteral("cue\u20AC.bin") << false;
    QTest::newRow("256 characters") << QString(256, QLatin1Char('c')) << false;
}

void TestCueCodecs::tftpRequestName()
{
    QFETCH(QString, name);
    QFETCH(bool, valid);
    QCOMPARE(Tftp::isValidRequestName(name), valid);
    // Ties the two functions together: a name fails the check exactly when request() returns an
    // empty packet for it.
    QCOMPARE(Tftp::request(Tftp::Rrq, name).isEmpty(), !valid);
}

void TestCueCodecs::cueAccess_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("dosVer");
    QTest::addColumn<int>("ftp");
    QTest::addColumn<double>("firmware");
    QTest::addColumn<bool>("usesFtp");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("hint");

    const QString gw = QStringLiteral("OemQuvBrontel");
    // In these rows usesFtp follows the DOS version text, not the FTP flag. The flag and firmware
    // matter for the button: with rtems and FTP off it is disabled with a hint at 2.5 and 3.0, but
    // enabled at 3.1.
    QTest::newRow("rtems, FTP on") << "Brontel" << gw << "rtems 4.10" << 1 << 2.5 << true << true << true << false;
    QTest::newRow("rtems, FTP off, 2.5") << "Brontel" << gw << "rtems 4.10" << 0 << 2.5 << true << true << false
                                         << true;
    QTest::newRow("rtems, FTP off, 3.0") << "Brontel" << gw << "rtems" << 0 << 3.0 << true << true << false << true;
    QTest::newRow("rtems, FTP off, 3.1") << "Brontel" << gw << "rtems" << 0 << 3.1 << true << true << true << false;
    // The match is case-sensitive, so upper-case RTEMS counts as not using FTP and the flag has no
    // effect.
    QTest::newRow("RTEMS is not rtems") << "Brontel" << gw << "RTEMS 4.10" << 0 << 2.5 << false << true << true
                                        << false;
    QTest::newRow("no rtems, FTP off") << "Brontel" << gw << "DOS not available" << 0 << 2.5 << false << true
                                       << true << false;
    QTest::newRow("plain Device of a gateway") << "Device" << gw << "" << 0 << 2.5 << false << true << true << false;
    // The product alone hides the button here, although usesFtp is still true. The last two
    // columns are not checked for a hidden button.
    QTest::newRow("other product") << "Brontel" << "OemQuennic" << "rtems" << 1 << 3.1 << true << false << false
                                   << false;
}

void TestCueCodecs::cueAccess()
{
    QFETCH(QString, cls);
    QFETCH(QString, product);
    QFETCH(QString, dosVer);
    QFETCH(int, ftp);
    QFETCH(double, firmware);
    std::unique_ptr<Device> device(cls == QLatin1String("Device") ? new Device : new Brontel);
    device->setProduct_type(product);
    device->setFirmware_vers(float(firmware));
    // The cast gives null for a plain Device, so that row runs without an FTP flag or DOS version.
    if (auto *node = qobject_cast<NetworkNode *>(device.get())) {
        node->setFTP(quint8(ftp));
        DeviceInfo info = node->getDeviceInfo();
        info.setDOS_ver(dosVer);
        // info is a local copy, so the changed version must be set back for the node to see it.
        node->setDeviceInfo(info);
    }
    QFETCH(bool, usesFtp);
    QFETCH(bool, shown);
    QCOMPARE(CueAccess::usesFtp(*device), usesFtp);
    const CueAccess::ButtonState state = CueAccess::buttonState(*device);
    QCOMPARE(state.shown, shown);
    if (!shown)
        return;
    QFETCH(bool, enabled);
    QFETCH(bool, hint);
    // The optionals are dereferenced next; QVERIFY leaves the function on failure, so an empty one
    // is never read.
    QVERIFY(state.enabled.has_value());
    QCOMPARE(*state.enabled, enabled);
    QVERIFY(state.toolTip.has_value());
    QCOMPARE(state.toolTip->contains(QLatin1String("FTP")), hint);
    QCOMPARE(state.toolTip->isEmpty(), !hint);
}

void TestCueCodecs::passwordSetting()
{
    // With the key absent, the default password must be returned; a value left in the store would
    // hide that case.
    QSettings().remove(QStringLiteral("cues_ftp_password"));
    QCOMPARE(CueAccess::ftpPassword(), CueAccess::defaultFtpPassword());
    QSettings().setValue(QStringLiteral("cues_ftp_password"), QStringLiteral("other"));
    QCOMPARE(CueAccess::ftpPassword(), QStringLiteral("other"));
    QCOMPARE(CueAccess::ftpUser(), QStringLiteral("root"));
    // Settings outlive the process, so the key is removed again once the stored value has been
    // checked.
    QSettings().remove(QStringLiteral("cues_ftp_password"));
}

// Runs the tests under a QCoreApplication, without a GUI. The moc output is included below because
// the Q_OBJECT class is defined in a source file, not a header.
QTEST_GUILESS_MAIN(TestCueCodecs)
#include "test_cuecodecs.moc"
