// The product rules of the firmware-file checks: one table over both
// callers, each row a device, a file and its name, and the verdict.

#include "firmware/core/firmwarerules.h"

#include <QtTest>

using namespace FirmwareRules;

namespace {

// Builds the devices for the tables: the constructor gives a promoted node, the chained setters
// change what a row is about, and the conversion hands over the facts. rules() passes them with an
// image from file() to judgeSingle or judgeMultiEntry, and singleOutcome and multiOutcome turn the
// verdict into the short text the row expects. reportedRevision uses the same pieces for devices
// as they report themselves, while messages and fileFacts test the texts and the file parsing by
// themselves.
struct Dev
{
    FirmwareDeviceFacts f;
    // Starts from flash size 128, revision "1" and texts such as "unknown vers", so that a row
    // states just the fields its rule depends on.
    Dev(const char *product, float v)
    {
        f.product = QString::fromLatin1(product);
        f.firmware = v;
        f.isNode = true;
        f.revision = QStringLiteral("1");
        f.boardVers = QStringLiteral("unknown vers");
        f.flashsize = 128;
        f.softwareVer = QStringLiteral("0.00");
        f.componentInfo = QStringLiteral("unavailable");
        f.cpuBoard = QStringLiteral("unknown");
    }
    // The setters return a reference to the object itself. A lambda returning such a chain still
    // returns a copy, because a deduced return type drops the reference, so the temporary Dev may
    // end with the statement.
    Dev &rev(const QString &r) { f.revision = r; return *this; }
    Dev &board(const QString &b) { f.boardVers = b; return *this; }
    Dev &flash(int s) { f.flashsize = s; return *this; }
    Dev &sw(const char *s) { f.softwareVer = QString::fromLatin1(s); return *this; }
    Dev &ci(const char *s) { f.componentInfo = QString::fromLatin1(s); return *this; }
    Dev &cpu(const char *s) { f.cpuBoard = QString::fromLatin1(s); return *this; }
    // Takes back the hardware facts of a promoted node; product, firmware and revision stay, so
    // the verdict turns on the missing facts alone.
    Dev &plain() { f.isNode = false; f.boardVers.clear(); f.flashsize = 0; f.softwareVer.clear();
                   f.componentInfo.clear(); f.cpuBoard.clear(); return *this; }
    // Lets row() take a Dev where it asks for facts; a direct << into a test row needs the
    // conversion written out.
    operator FirmwareDeviceFacts() const { return f; }
};

// A file of 64 bytes holding the given text (markers and "#" revision).
QByteArray file(const char *text)
{
    QByteArray f(text);
    // Fills up to 64 bytes with dots, so "Quennic #06" with its 11 bytes gets 53. The dots add no
    // second "#" and no digit, so the revision stays the one in the text, which must not be longer
    // than 64 bytes.
    f.append(QByteArray(64 - f.size(), '.'));
    return f;
}

// There is no default case, so that the compiler can warn when an enumerator is added without its
// short name here. A value outside the enum gives an empty text, which fits no expected outcome.
QString code(Message m)
{
    switch (m) {
    case Message::None: return QStringLiteral("none");
    case Message::WrongProduct: return QStringLiteral("M1");
    case Message::WrongGateway: return QStringLiteral("M2");
    case Message::RevisionMismatch: return QStringLiteral("M3");
    case Message::DosMismatch: return QStringLiteral("M4");
    case Message::RtemsMismatch: return QStringLiteral("M5");
    case Message::FlashTooSmall: return QStringLiteral("M6");
    case Message::FlashTooLarge: return QStringLiteral("M7");
    case Message::FirmwareOk: return QStringLiteral("M8");
    case Message::UbeaOk: return QStringLiteral("M9");
    case Message::MainR3Hint: return QStringLiteral("M10");
    case Message::DimCpuWarning: return QStringLiteral("M11");
    case Message::UbeaRemote: return QStringLiteral("UBEA");
    case Message::RevisionCheckOff: return QStringLiteral("OFF");
    case Message::NoHardwareFacts: return QStringLiteral("NOFACTS");
    case Message::DeviceGone: return QStringLiteral("GONE");
    }
    return {};
}

// "M3(07|08)-": message, arguments, button enabled (+/-), "!" for the
// 2.10 warning; "none-" when nothing was judged.
QString singleOutcome(const Verdict &v)
{
    // An unjudged verdict reads "none" whatever its message holds, so the rows can tell it from a
    // judged refusal.
    QString s = v.judged ? code(v.message) : QStringLiteral("none");
    if (v.message == Message::RevisionMismatch)
        s += QStringLiteral("(%1|%2)").arg(v.fileRevision, v.revisionArg);
    if (v.message == Message::DosMismatch || v.message == Message::RtemsMismatch)
        s += QStringLiteral("(%1)").arg(v.numberArg);
    s += v.enableUpdate ? QLatin1Char('+') : QLatin1Char('-');
    if (v.warn210)
        s += QLatin1Char('!');
    return s;
}

QString multiOutcome(const Verdict &v)
{
    QString s = v.mark == Mark::Suitable ? QStringLiteral("Suitable")
                : v.mark == Mark::Warning ? QStringLiteral("Warning")
                                          : QStringLiteral("NotSuitable");
    // The tooltip is a field of its own beside the mark, so "NotSuitable:M11" can show a refusal
    // that still carries the text of a warning.
    if (v.tooltip != Message::None)
        s += QLatin1Char(':') + code(v.tooltip);
    return s;
}

// S sends a row to judgeSingle, M to judgeMultiEntry. The column holds it as int, so the enum
// needs no metatype.
enum Caller { S, M };

} // namespace

// addColumn, newRow and QFETCH carry the facts through Qt's metatype system, which has to know the
// type. The macro belongs outside the unnamed namespace.
Q_DECLARE_METATYPE(FirmwareDeviceFacts)

class TestFirmwareRules : public QObject
{
    Q_OBJECT
private slots:
    void rules_data();
    void rules();
    void missingDevice();
    void reportedRevision_data();
    void reportedRevision();
    void messages_data();
    void messages();
    void fileFacts_data();
    void fileFacts();
};

void TestFirmwareRules::rules_data()
{
    QTest::addColumn<int>("caller");
    QTest::addColumn<FirmwareDeviceFacts>("device");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("checkOff");
    QTest::addColumn<QString>("listRevision"); // multi; null: the file's R
    QTest::addColumn<QString>("expected");

    const QString none;
    // A null listRev means that rules() takes the file's own revision for the list, so that the
    // comparison with the list cannot decide the row.
    auto row = [&](const char *name, int caller, const FirmwareDeviceFacts &d, const QByteArray &bytes,
                   const char *path, const char *expected, bool off = false, const QString &listRev = QString()) {
        QTest::newRow(name) << caller << d << bytes << QString::fromUtf8(path) << off << listRev
                            << QString::fromLatin1(expected);
    };

    // Gateway images: DOS builds 51/54 below 2.00 and above 3.00, Rtems
    // builds from 2.00 up to below 3.00.
    const auto bl = [](float v) { return Dev("OemQuvBrontel", v).sw("Brontel2 V2"); };
    const QByteArray bl51 = file("Brontel Brontel2 #51");
    const QByteArray bl50 = file("Brontel Brontel2 #50");
    // These rows expect number 51 to fit 2.5 and 3.0 and to be refused at 1.5 and 3.5 with M4, and
    // number 50 to be refused at 2.0 and 2.5 with M5 and to fit at 1.5, 1.99 and 3.0. At exactly
    // 3.0 both numbers fit.
    row("gateway N51 V2.5", S, bl(2.5f), bl51, "/fw/BL2.alf", "M8+");
    row("gateway N51 V1.5", S, bl(1.5f), bl51, "/fw/BL2.alf", "M4(51)-");
    row("gateway N51 V3.5", S, bl(3.5f), bl51, "/fw/BL2.alf", "M4(51)-");
    row("gateway N51 V3.0", S, bl(3.0f), bl51, "/fw/BL2.alf", "M8+");
    row("gateway N50 V2.5", S, bl(2.5f), bl50, "/fw/BL2.alf", "M5(50)-");
    row("gateway N50 V2.0", S, bl(2.0f), bl50, "/fw/BL2.alf", "M5(50)-");
    row("gateway N50 V1.99 is still DOS", S, bl(1.99f), bl50, "/fw/BL2.alf", "M8+");
    row("gateway N50 V1.5", S, bl(1.5f), bl50, "/fw/BL2.alf", "M8+");
    row("gateway N50 V3.0", S, bl(3.0f), bl50, "/fw/BL2.alf", "M8+");
    row("gateway multi N50 V2.5", M, bl(2.5f), bl50, "BL2.alf", "NotSuitable");
    row("gateway multi N51 V2.5", M, bl(2.5f), bl51, "BL2.alf", "Suitable");
    row("gateway other product", S, bl(2.5f), file("Quennic #51"), "/fw/QN.alf", "M1-");
    row("gateway type 2 file, type 3 device", S, Dev("OemQuvBrontel", 2.5f).sw("Brontel3"), bl51, "/BL.alf", "M2-");
    // "Brontel3" is tested by the single-device check only.
    row("gateway 3 file single", S, bl(2.5f).sw("Brontel1"), file("Brontel Brontel3 #51"), "/BL.alf", "M2-");
    row("gateway 3 file multi", M, bl(2.5f).sw("Brontel1"), file("Brontel Brontel3 #51"), "BL.alf", "Suitable");
    row("gateway 3 file single, type 3 device", S, bl(2.5f).sw("Brontel3 V3"), file("Brontel Brontel3 #51"),
        "/BL.alf", "M8+");
    // A software text naming both generations is the second generation's:
    // a file of the third does not fit it, as it does not fit "Brontel2".
    row("gateway 2+3 file single, device text naming both", S, bl(2.5f).sw("Brontel2 Brontel3"),
        file("Brontel Brontel2 Brontel3 #51"), "/BL.alf", "M2-");
    row("gateway 2+3 file single, type 2 device", S, bl(2.5f), file("Brontel Brontel2 Brontel3 #51"), "/BL.alf",
        "M2-");
    // Gateway UBEA files against the component revision.
    const auto blu = [&](const char *ci) { return bl(2.5f).ci(ci); };
    row("gateway ubea rev 07", S, blu("CPU Rev. 07"), file("Brontel Brontel2 #07"), "/u/BL.alu", "M9+");
    // The two characters behind "Rev. " are compared, 08 against 07, and the " x" after them is
    // not part of the printed argument.
    row("gateway ubea mismatch", S, blu("CPU Rev. 08 x"), file("Brontel Brontel2 #07"), "/u/BL.alu", "M3(07|08)-");
    row("gateway ubea rev 11 single", S, blu("CPU Rev. 11"), file("Brontel Brontel2 #11"), "/u/BL.alu", "M9+");
    // The two callers differ here: the single check takes a matching 11, the multi check refuses
    // it although it takes 09 in the next row.
    row("gateway ubea rev 11 multi", M, blu("CPU Rev. 11"), file("Brontel Brontel2 #11"), "BL.alu", "NotSuitable");
    row("gateway ubea multi rev 09", M, blu("CPU Rev. 09"), file("Brontel Brontel2 #09"), "BL.alu", "Suitable");
    // The component text ends one character behind "Rev. ", so the comparison has a single 1 to
    // work with and must not read past the end.
    row("gateway ubea component ends after Rev.", S, blu("CPU Rev. 1"), file("Brontel Brontel2 #07"), "/BL.alu", "M3(07|1)-");

    // Rail-mount node: 52 is the Rtems build.
    const QByteArray rm50 = file("QuennicRM #50");
    // At 2.0 number 50 still fits, at 2.1 it is refused. A gateway at 2.0 already refuses 50, so
    // the two products draw this border differently.
    row("railmount V2.0 any N", S, Dev("OemZunTrelvonet", 2.0f), rm50, "/RM.alf", "M8+");
    row("railmount V2.1 N50", S, Dev("OemZunTrelvonet", 2.1f), rm50, "/RM.alf", "M5(50)-");
    row("railmount V1.9 N52", S, Dev("OemZunTrelvonet", 1.9f), file("QuennicRM #52"), "/RM.alf", "M4(52)-");
    row("railmount V2.1 N52 multi", M, Dev("OemZunTrelvonet", 2.1f), file("QuennicRM #52"), "RM.alf", "Suitable");
    row("railmount other file", S, Dev("OemZunTrelvonet", 2.1f), file("Quennic #52"), "/RM.alf", "M1-");

    // Board revisions: Board_vers less its last two characters.
    row("switch board matches", S, Dev("OemSolvane", 1.0f).board("05xx"), file("Solvane #05"), "/S.alf", "M8+");
    row("switch board differs", S, Dev("OemSolvane", 1.0f).board("05xx"), file("Solvane #06"), "/S.alf", "M3(06|05)-");
    row("switch in the multi check has no rules", M, Dev("OemSolvane", 1.0f).board("05xx"), file("Solvane #05"),
        "S.alf", "NotSuitable");
    // Dropping the last two characters of " 03  A" leaves " 03 ", which equals 03 only once the
    // blanks are taken off.
    row("monitor board", S, Dev("OemOstavix", 1.0f).board(" 03  A"), file("Ostavi #03"), "/O.alf", "M8+");
    row("controller board", M, Dev("OemQuvCaldrix", 1.0f).board("07xx"), file("Caldrix #07"), "C.alf", "Suitable");
    row("controller other file", S, Dev("OemQuvCaldrix", 1.0f).board("07xx"), file("Dravin #07"), "/C.alf", "M1-");

    // Port node.
    const auto qn = [](int flash) { return Dev("OemQuennic", 1.5f).board("06xx").flash(flash); };
    const QByteArray qn06 = file("Quennic #06");
    row("port node 256k plain image", S, qn(256), qn06, "/fw/QN_v1.30.alf", "M7-");
    // A device with 256 needs "32F" in the name of a v1.30 file. The rows with 128 below show the
    // reverse: that flash is too small for such an image.
    row("port node 256k 32F image", S, qn(256), qn06, "/fw/QN_v1.30_32F.alf", "M8+");
    // Version 1.26 passes the single check without "32F" while 1.30 does not; the multi check in
    // the next row refuses 1.26 too.
    row("port node 256k v1.26 single", S, qn(256), qn06, "/fw/QN_v1.26.alf", "M8+");
    row("port node 256k v1.26 multi", M, qn(256), qn06, "QN_v1.26.alf", "NotSuitable");
    row("port node 128k 32F single", S, qn(128), qn06, "/fw/QN_v1.30_32F.alf", "M6-");
    row("port node 128k 32F multi", M, qn(128), qn06, "QN_v1.30_32F.alf", "NotSuitable");
    // The last part of the path decides. With the folder's "32F" counted, the image would pass.
    row("port node folder tags do not count", S, qn(256), qn06, "/fw/QN_v1.30_32F/QN_v1.30.alf", "M7-");
    row("port node folder with .alu", S, qn(128), qn06, "/x.alu/QN_v1.30.alf", "M8+");
    row("port node PSU file", S, qn(128), file("Quennic QN_PSU #06"), "/QN.alf", "M1-");
    row("port node XE file", S, Dev("OemQuennic", 1.5f).board("13xx"), file("QN_XE #13"), "/QN.alf", "M8+");
    row("port node board differs", S, qn(128), file("Quennic #07"), "/QN.alf", "M3(07|06)-");
    // "unknown" board: the single check takes the revision instead.
    const auto qnUnknown = Dev("OemQuennic", 1.5f).rev(QStringLiteral("0601")).flash(128);
    // The board is left at "unknown vers", so the revision steps in: "0601" less its last two
    // characters is 06, the file's revision.
    row("port node unknown board single", S, qnUnknown, qn06, "/QN.alf", "M8+");
    row("port node unknown board multi", M, qnUnknown, qn06, "QN.alf", "NotSuitable");
    // Version 2.10 warning: up to 2.09, with "v2.1" in the file name.
    const auto qn13 = [](float v) { return Dev("OemQuennic", v).board("13xx"); };
    row("2.10 warning at 2.09", S, qn13(2.09f), file("Quennic #13"), "/fw/QN_v2.10.alf", "M8+!");
    // 2.10f is a little below the double 2.1, about 2.0999999, so a plain comparison of the two
    // would raise the warning here.
    row("no 2.10 warning at 2.10", S, qn13(2.10f), file("Quennic #13"), "/fw/QN_v2.10.alf", "M8+");
    row("no 2.10 warning from a folder", S, qn13(2.0f), file("Quennic #13"), "/v2.10/QN_v1.00.alf", "M8+");
    row("no 2.10 warning with the flash rule", S, qn(128).f, qn06, "/fw/QN_v2.10.alf", "M8+");

    // Power-supply node.
    const auto psu = [](const QString &b) { return Dev("OemQuennicPsu", 1.5f).board(b); };
    // Less its last two characters the board reads "06A", which still has to fit a file of
    // revision 06.
    row("psu board 06A NUL NUL", S, psu(QStringLiteral("06A") + QChar(0) + QChar(0)), file("QuennicPSU #06"), "/P.alf", "M8+");
    row("psu both hold 14", M, psu(QStringLiteral("x14")), file("QN_PSU #14"), "P.alf", "Suitable");
    // The two-character board is reported whole as 13; the cut used for the switch would leave
    // nothing to compare.
    row("psu board differs", S, psu(QStringLiteral("13")), file("QN_PSU #12"), "/P.alf", "M3(12|13)-");
    row("psu 05 flash", S, psu(QStringLiteral("05")).flash(256), file("QN_PSU #05"), "/P_v1.00.alf", "M7-");
    row("psu port node file", S, psu(QStringLiteral("06")), file("Quennic #06"), "/P.alf", "M1-");

    // Dimmer images.
    const auto dv = [](const char *r) { return Dev("OemQuvDravin", 1.5f).rev(QString::fromLatin1(r)); };
    // The hint leaves the button enabled, and it starts between 1.23 and 1.24. In the multi check
    // the same file gets the mark Warning with M10 as its tooltip.
    row("dimmer 21 v1.24 hint", S, dv("21x"), file("Dravin #21"), "/fw/MainR3_v1.24.alf", "M10+");
    row("dimmer 21 v1.23 no hint", S, dv("21x"), file("Dravin #21"), "/fw/MainR3_v1.23.alf", "M8+");
    row("dimmer 21 hint multi", M, dv("21x"), file("Dravin #21"), "MainR3_v1.24.alf", "Warning:M10");
    row("dimmer folder version does not count", S, dv("21x"), file("Dravin #21"), "/v1.30/MainR3_v1.22.alf", "M8+");
    row("dimmer revision with NUL", S, dv("22x").rev(QStringLiteral("22") + QChar(0) + QChar(0)), file("Dravin #22"),
        "/D.alf", "M8+");
    row("dimmer revision differs", S, dv("22x"), file("Dravin #21"), "/D.alf", "M3(21|22)-");
    row("dimmer 2.10 warning", S, dv("22x").f, file("Dravin #22"), "/Main_v2.10.alf", "M8+!");
    // Dimmer UBEA files (multi; the single check accepts them earlier).
    const auto dvu = [](const char *cpu, const char *ci) { return Dev("OemQuvDravin", 1.5f).rev(QStringLiteral("07x")).cpu(cpu).ci(ci); };
    row("dimmer ubea 7104 rev 7", M, dvu("QUV-7104", "Dravin3 Rev. 7"), file("Dravin Dravin3 #07"), "D.alu", "Suitable");
    row("dimmer ubea 7104 other board", M, dvu("QUV-7104", "Dravin3 Rev. 9"), file("Dravin Dravin3 #07"), "D.alu",
        "Warning:M11");
    row("dimmer ubea 7104 wrong type keeps the tooltip", M, dvu("QUV-7104", "DravinWM Rev. 9"),
        file("Dravin Dravin3 #07"), "D.alu", "NotSuitable:M11");
    row("dimmer ubea 6992 without Dravin2", M, dvu("QUV-6992", "Rev. 1"), file("Dravin Dravin3 #01"), "D.alu",
        "NotSuitable");
    row("dimmer ubea 6992 rev 4", M, dvu("QUV-6992", "Rev. 4"), file("Dravin Dravin2 #04"), "D.alu", "Suitable");
    row("dimmer ubea other cpu", M, dvu("QUV-1234", ""), file("Dravin #07"), "D.alu", "Suitable");
    row("dimmer ubea no Dravin", M, dvu("QUV-7104", "Rev. 7"), file("Quennic #07"), "D.alu", "NotSuitable");

    // Steps before the rules (single).
    row("single ubea for a port node", S, qn(256), file("nothing #99"), "/fw/x.alu", "UBEA+");
    // The extension is looked at before the switched-off check: the message stays UBEA and does
    // not become OFF.
    row("single ubea with the check off", S, qn(256), file("nothing #99"), "/fw/x.alu", "UBEA+", true);
    row("single check off", S, qn(256), file("Dravin #99"), "/fw/x.alf", "OFF+", true);
    row("single product without rules", S, Dev("OemQuvPikkel", 1.0f), file("Quennic #06"), "/x.alf", "none-");
    row("single empty product", S, Dev("", 1.0f), file("Quennic #06"), "/x.alf", "none-");
    // The switched-off check comes before the product is looked up, so the same product that stays
    // unjudged two rows above gets an enabled button.
    row("single check off opens a product without rules", S, Dev("OemQuvPikkel", 1.0f), file("x #06"), "/x.alf",
        "OFF+", true);
    // A device not promoted yet has no hardware record: unsuitable.
    row("single plain device", S, qn(128).plain(), qn06, "/QN.alf", "none-");
    row("multi plain device", M, qn(128).plain(), qn06, "QN.alf", "NotSuitable");

    // Multi: the list revision comes first, unless the file holds "Dim".
    row("multi list revision differs", M, qn(128), qn06, "QN.alf", "NotSuitable", false, QStringLiteral("07"));
    // 99 would refuse the file by the list, so Suitable proves that the comparison was left out.
    // The device's own 21 still matches the file.
    row("multi Dim skips the list revision", M, dv("21x"), file("Dravin Dim #21"), "MainR3_v1.20.alf", "Suitable",
        false, QStringLiteral("99"));
}

void TestFirmwareRules::rules()
{
    QFETCH(int, caller);
    QFETCH(FirmwareDeviceFacts, device);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, path);
    QFETCH(bool, checkOff);
    QFETCH(QString, listRevision);
    QFETCH(QString, expected);

    if (caller == S) {
        QCOMPARE(singleOutcome(judgeSingle(bytes, path, device, checkOff)), expected);
    } else {
        const QString listRev = listRevision.isNull() ? FirmwareFile::revision(bytes) : listRevision;
        QCOMPARE(multiOutcome(judgeMultiEntry(bytes, path, &device, listRev)), expected);
    }
}

// The list revision equals the file's 06, so the refusal comes from the null device pointer alone
// and not from a mismatch.
void TestFirmwareRules::missingDevice()
{
    const QByteArray bytes = file("Quennic #06");
    QCOMPARE(multiOutcome(judgeMultiEntry(bytes, QStringLiteral("QN.alf"), nullptr, QStringLiteral("06"))),
             QStringLiteral("NotSuitable"));
}

// The multi-device check of devices whose revision is the reply's three
// bytes, a shorter revision padded with zero bytes; the list revision is
// taken from the device as the dialog takes it. A refusal names its reason.
void TestFirmwareRules::reportedRevision_data()
{
    QTest::addColumn<FirmwareDeviceFacts>("device");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("text");

    // The explicit lengths keep the zero bytes that a plain literal would end at. The board's four
    // bytes less the last two leave 13, the same as the revision without its padding.
    const QString rev13 = QString::fromLatin1("13\0", 3);
    const QString board13 = QString::fromLatin1("13\0\0", 4);
    const auto qn = [&] { return Dev("OemQuennic", 1.5f).rev(rev13).board(board13); };
    const auto psu = [&] { return Dev("OemQuennicPsu", 1.5f).rev(rev13).board(board13); };
    // The row stores a value under its exact static type, which has to be that of the column, so
    // the Dev is converted here by hand.
    QTest::newRow("port node 13") << FirmwareDeviceFacts(qn()) << file("Quennic #13") << "Suitable"
                                  << "Firmwaredatei kompatibel.";
    QTest::newRow("port node file 12") << FirmwareDeviceFacts(qn()) << file("Quennic #12") << "NotSuitable"
                                       << "Revisionsfehler in Datei: Rev(12) inkompatibel mit Rev(13)";
    QTest::newRow("power supply node 13") << FirmwareDeviceFacts(psu()) << file("QuennicPSU #13") << "Suitable"
                                          << "Firmwaredatei kompatibel.";
    QTest::newRow("port node not promoted") << FirmwareDeviceFacts(qn().plain()) << file("Quennic #13")
                                            << "NotSuitable" << "Das Gerät hat seine Hardwaredaten noch nicht gemeldet.";
}

void TestFirmwareRules::reportedRevision()
{
    QFETCH(FirmwareDeviceFacts, device);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    QFETCH(QString, text);
    // The list revision is made from the padded reply, "13" and a zero byte; unless the padding is
    // dropped there, the comparison with the file's 13 fails.
    const Verdict v = judgeMultiEntry(bytes, QStringLiteral("QN.alf"), &device, listRevision(device.revision));
    QCOMPARE(multiOutcome(v), expected);
    QCOMPARE(messageText(v), text);
}

void TestFirmwareRules::messages_data()
{
    QTest::addColumn<int>("message");
    QTest::addColumn<QString>("fileRevision");
    QTest::addColumn<QString>("revisionArg");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("style");

    QTest::newRow("M3") << int(Message::RevisionMismatch) << "07" << "08" << 0
                        << "Revisionsfehler in Datei: Rev(07) inkompatibel mit Rev(08)" << "color: #dd3333;";
    // The text takes the number, not the revision: "05" as the file's revision appears as Rev(5).
    QTest::newRow("M4 without leading zero") << int(Message::DosMismatch) << "05" << "" << 5
                        << "Revisionsfehler in Datei: Rev(5) inkompatibel mit DOS-Betriebssystem" << "color: #dd3333;";
    QTest::newRow("M5") << int(Message::RtemsMismatch) << "50" << "" << 50
                        << "Revisionsfehler in Datei: Rev(50) inkompatibel mit Rtems-Betriebssystem" << "color: #dd3333;";
    QTest::newRow("M1") << int(Message::WrongProduct) << "" << "" << 0
                        << "Die gewählte Firmwaredatei ist nicht mit diesem Produkttyp kompatibel." << "color: #bb1111;";
    QTest::newRow("check off") << int(Message::RevisionCheckOff) << "" << "" << 0
                        << "Revisionsprüfung deaktiviert! Kompatibilität wird nicht garantiert!" << "color: #bb1111;";
    QTest::newRow("M8") << int(Message::FirmwareOk) << "" << "" << 0 << "Firmwaredatei kompatibel." << "color: #22cc22;";
}

void TestFirmwareRules::messages()
{
    QFETCH(int, message);
    QFETCH(QString, fileRevision);
    QFETCH(QString, revisionArg);
    QFETCH(int, number);
    QFETCH(QString, text);
    QFETCH(QString, style);
    Verdict v;
    v.message = Message(message);
    v.fileRevision = fileRevision;
    v.revisionArg = revisionArg;
    v.numberArg = number;
    QCOMPARE(messageText(v), text);
    QCOMPARE(styleSheet(colour(v.message)), style);
}

void TestFirmwareRules::fileFacts_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("r");
    QTest::addColumn<int>("n");

    QTest::newRow("after the first #") << QByteArray("ab#05cd#77") << "05" << 5;
    QTest::newRow("no # takes the first two") << QByteArray("13xyz") << "13" << 13;
    QTest::newRow("# at the end") << QByteArray("abc#") << "" << 0;
    QTest::newRow("# one byte before the end") << QByteArray("abc#4") << "4" << 4;
    // 0 stands for a text that is no number as well as for no text at all, so a caller cannot tell
    // the two apart by the number.
    QTest::newRow("not a number") << QByteArray("#A1") << "A1" << 0;
    QTest::newRow("empty") << QByteArray() << "" << 0;
}

void TestFirmwareRules::fileFacts()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, r);
    QFETCH(int, n);
    QCOMPARE(FirmwareFile::revision(bytes), r);
    QCOMPARE(FirmwareFile::revisionNumber(r), n);
    // Validity: 40 bytes, exact-case extension at the end.
    QVERIFY(FirmwareFile::isFirmwareFile(QStringLiteral("/a/b.alf"), 40));
    // 39 bytes is one below the minimum. The next two checks show that a long file is refused just
    // as well when the extension differs in case or is not at the end.
    QVERIFY(!FirmwareFile::isFirmwareFile(QStringLiteral("/a/b.alf"), 39));
    QVERIFY(!FirmwareFile::isFirmwareFile(QStringLiteral("/a/b.ALF"), 400));
    QVERIFY(!FirmwareFile::isFirmwareFile(QStringLiteral("/a/b.alu.bin"), 400));
}

QTEST_GUILESS_MAIN(TestFirmwareRules)
#include "test_firmwarerules.moc"
