/*
 * Decides whether a firmware or UBEA file suits a device by comparing markers in the file's bytes
 * and tags in its name with the facts the device reported. The two judge functions gather these
 * into an Input, and applyRules picks the rule function from the product's table row. That
 * function records its findings in an Outcome, which the judge function turns into a Verdict. The
 * caller kind travels along because some checks differ between the single and the multi-device
 * case. The remaining functions turn a verdict into German text, a colour and a style sheet.
 */
#include "firmwarerules.h"

#include "model/devices/producttable.h"
#include "model/devices/revisiontext.h"
#include "model/wire/settingslayout.h"
#include "model/wire/version.h"

#include <QCoreApplication>

namespace FirmwareRules {

namespace {

// A plain byte search, so a short marker is also found inside a longer one: "Brontel2" contains
// "Brontel". Rules that must tell such products apart test the longer marker separately.
bool has(const QByteArray &file, const char *marker)
{
    return file.contains(marker);
}

// Text shorter than n gives an empty string; the length is checked first so that left() never gets
// a negative count, which would return the whole text.
QString chopped(const QString &s, int n)
{
    return s.size() < n ? QString() : s.left(s.size() - n);
}

// Removes at most one NUL, so a caller that expects two has to call it twice.
QString dropTrailingNul(QString s)
{
    if (!s.isEmpty() && s.back() == QChar(0))
        s.chop(1);
    return s;
}

// The file and device are held by reference, so an Input must not outlive the arguments of the
// judge call that built it. r and n are the revision read from the file, as text and as number,
// whereas v is the firmware version running on the device.
struct Input
{
    const QByteArray &file;
    QString name; // file name only
    const FirmwareDeviceFacts &dev;
    Caller caller;
    QString r;
    int n = 0;
    FirmwareVersion v;

    bool single() const { return caller == Caller::Single; }
    bool nameHas(const char *tag) const { return name.contains(QLatin1String(tag)); }
    // The rule functions treat a name without ".alf" as a UBEA file; there is no separate test for
    // ".alu" in them.
    bool isImage() const { return nameHas(".alf"); }
};

// The outcome while the rules run: the first failure (single stops there),
// the pass message and any hint.
struct Outcome
{
    bool failed = false;
    Message failure = Message::None;
    QString revisionArg;
    int numberArg = 0;
    Message pass = Message::FirmwareOk;
    Message hint = Message::None;
    bool warn210 = false;
    bool hasRules = true;

    // Keeps the first failure and ignores later ones, so a rule may go on after a failure without
    // replacing the reported reason.
    void fail(Message m, const QString &rev = {}, int number = 0)
    {
        if (failed)
            return;
        failed = true;
        failure = m;
        revisionArg = rev;
        numberArg = number;
    }
};

using Rules = ProductTable::FirmwareRules;

Rules rulesOf(const QString &product)
{
    return ProductTable::of(product).firmwareRules;
}

// Cuts the last two characters of the board text before trimming blanks; trimming first would
// shift which characters are lost. For a port node checked singly, a board text containing
// "unknown" is replaced by the device's revision, which then goes through the same cut.
QString boardRevision(const Input &in)
{
    QString board = in.dev.boardVers;
    if (in.single() && rulesOf(in.dev.product) == Rules::PortNode && board.contains(QLatin1String("unknown")))
        board = in.dev.revision;
    return chopped(board, 2).simplified();
}

// Strips up to two trailing NULs, then blanks, then each "A". "13A" with two NULs thus becomes
// "13" and can equal a file revision of "13".
QString psuBoardRevision(const Input &in)
{
    QString board = in.dev.boardVers;
    if (in.single() && board.contains(QLatin1String("unknown")))
        board = in.dev.revision;
    board = dropTrailingNul(dropTrailingNul(board)).simplified();
    board.remove(QLatin1Char('A'));
    return board;
}

// Drops the last character whatever it is, then one more if that is a NUL: "21" with two NULs
// gives "21".
QString dimmerRevision(const Input &in)
{
    return dropTrailingNul(chopped(in.dev.revision, 1)).simplified();
}

// Only sets a flag and never fails the file. The tag "v2.1" also matches "v2.10", and a device
// already above (2, 9) gets no warning.
void version210Warning(const Input &in, Outcome &o)
{
    if (in.single() && in.v.atMost(2, 9) && in.nameHas("v2.1"))
        o.warn210 = true;
}

// Flash rule of the port nodes: a 256 kB device takes the "32F" build.
void flashRule(const Input &in, Outcome &o, bool nameVersionCondition)
{
    // Exactly 128 still counts as small. A 256 device with an untagged file fails as
    // FlashTooLarge, and a 128 device with a "32F" file as FlashTooSmall.
    const bool big = in.dev.flashsize > 128;
    const bool tagged = in.nameHas("32F");
    bool wrong = big != tagged;
    // In the lenient mode a mismatch counts only when the version in the file name is above 1.26;
    // a name with 1.26 or lower passes despite the mismatch.
    if (wrong && nameVersionCondition)
        wrong = FirmwareVersion::fromFloat(FirmwareFile::nameVersion(in.name)).above(1, 26);
    if (wrong)
        o.fail(big ? Message::FlashTooLarge : Message::FlashTooSmall);
}

// Both halves must match in the same pair: a device showing "Rev. 08" with a file of revision "07"
// finds none. Empty component information therefore gives false.
bool componentPair(const Input &in, std::initializer_list<std::pair<const char *, const char *>> pairs)
{
    for (const auto &[rev, r] : pairs)
        if (in.dev.componentInfo.contains(QLatin1String(rev)) && in.r == QLatin1String(r))
            return true;
    return false;
}

void gateway(const Input &in, Outcome &o)
{
    if (!has(in.file, "Brontel"))
        return o.fail(Message::WrongProduct);
    // The file's markers against the device's generation.
    using SettingsLayout::GatewayGeneration;
    const GatewayGeneration generation = SettingsLayout::gatewayGeneration(in.dev.softwareVer);
    const bool file2 = has(in.file, "Brontel2");
    // Presence of "Brontel2" and a second-generation device must go together. A second-generation
    // device with a file lacking the marker is refused, as is the reverse.
    bool wrongType = file2 != (generation == GatewayGeneration::Second);
    // Only the single check also ties "Brontel3" to the third generation; the multi-device check
    // does not look at that marker.
    if (in.single() && has(in.file, "Brontel3") && generation != GatewayGeneration::Third)
        wrongType = true;
    if (wrongType)
        return o.fail(Message::WrongGateway);
    if (!in.isImage()) {
        bool ok = componentPair(in, {{"Rev. 07", "07"}, {"Rev. 08", "08"}, {"Rev. 09", "09"}});
        if (in.single())
            ok = ok || componentPair(in, {{"Rev. 11", "11"}});
        if (!ok) {
            // The text after "Rev. " starts five characters on, so "Rev. 08" yields "08" for the
            // message. Without that text the argument stays empty.
            const qsizetype at = in.dev.componentInfo.indexOf(QLatin1String("Rev. "));
            const QString devRev = at < 0 ? QString() : in.dev.componentInfo.mid(at + 5, 2);
            return o.fail(Message::RevisionMismatch, devRev);
        }
        o.pass = Message::UbeaOk;
        return;
    }
    // Go by the conditions here: revisions 51 and 54 are refused below 2.0 and above 3.0, and
    // required from 2.0 up to but not including 3.0. A 1.99 device with file 51 gives DosMismatch;
    // a 2.50 device with any other revision gives RtemsMismatch. At exactly 3.0 neither check
    // applies.
    const bool dosBuild = in.n == 51 || in.n == 54;
    if ((in.v.above(3, 0) || in.v.below(2, 0)) && dosBuild)
        return o.fail(Message::DosMismatch, {}, in.n);
    // Rtems runs from 2.00 on; 1.99 is still a DOS device.
    if (in.v.below(3, 0) && in.v.atLeast(2, 0) && !dosBuild)
        return o.fail(Message::RtemsMismatch, {}, in.n);
}

void railMount(const Input &in, Outcome &o)
{
    if (!has(in.file, "QuennicRM"))
        return o.fail(Message::WrongProduct);
    // Above 2.0 only file revision 52 passes, below 2.0 anything but 52. A device at exactly 2.0
    // meets neither condition and accepts both.
    if (in.v.above(2, 0) && in.n != 52)
        return o.fail(Message::RtemsMismatch, {}, in.n);
    if (in.v.below(2, 0) && in.n == 52)
        return o.fail(Message::DosMismatch, {}, in.n);
}

// The marker is the class name from the product's table row, so a product using this rule needs a
// class name that occurs in its files.
void boardMatch(const Input &in, Outcome &o, const char *marker)
{
    if (!has(in.file, marker))
        return o.fail(Message::WrongProduct);
    const QString board = boardRevision(in);
    if (board != in.r)
        o.fail(Message::RevisionMismatch, board);
}

void portNode(const Input &in, Outcome &o)
{
    // The power supply markers must be excluded explicitly, because "QuennicPSU" contains
    // "Quennic" and would pass the first test.
    if (!(has(in.file, "Quennic") || has(in.file, "QN_XE")) || has(in.file, "QN_PSU") || has(in.file, "QuennicPSU"))
        return o.fail(Message::WrongProduct);
    const QString board = boardRevision(in);
    if (board != in.r)
        return o.fail(Message::RevisionMismatch, board);
    // Revision 06 ends with the flash rule and gets no 2.10 warning. The single check uses the
    // lenient mode, the multi-device check the strict one.
    if (in.r == QLatin1String("06"))
        return flashRule(in, o, in.single());
    version210Warning(in, o);
}

void powerSupplyNode(const Input &in, Outcome &o)
{
    if (!(has(in.file, "QuennicPSU") || has(in.file, "QN_PSU")))
        return o.fail(Message::WrongProduct);
    const QString b = psuBoardRevision(in);
    // Loosens the comparison for 14 and 06: a board text such as "14B" accepts a file "14"
    // although the two differ. Other revisions must be equal.
    const auto both = [&](const char *t) {
        return b.contains(QLatin1String(t)) && in.r.contains(QLatin1String(t));
    };
    if (!(b == in.r || both("14") || both("06")))
        return o.fail(Message::RevisionMismatch, b);
    if (in.r == QLatin1String("06") || in.r == QLatin1String("05"))
        return flashRule(in, o, false);
    version210Warning(in, o);
}

void dimmerImage(const Input &in, Outcome &o)
{
    if (!has(in.file, "Dravin"))
        return o.fail(Message::WrongProduct);
    const QString rev = dimmerRevision(in);
    if (rev != in.r)
        return o.fail(Message::RevisionMismatch, rev);
    if (in.r == QLatin1String("21")) {
        // Still a pass, with a different message. The single check shows it as its text; in the
        // multi-device check the hint also turns the mark into a warning.
        if (FirmwareVersion::fromFloat(FirmwareFile::dimmerNameVersion(in.name)).above(1, 23)) {
            o.pass = Message::MainR3Hint;
            o.hint = Message::MainR3Hint;
        }
        return;
    }
    version210Warning(in, o);
}

// The pass message is set first because several paths leave without a failure; a failure takes
// precedence over it in both judge functions. For a CPU board other than the two named here, the
// "Dravin" marker alone is enough.
void dimmerUbea(const Input &in, Outcome &o)
{
    o.pass = Message::UbeaOk;
    if (!has(in.file, "Dravin"))
        return o.fail(Message::WrongProduct);
    if (in.dev.cpuBoard == QLatin1String("QUV-7104")) {
        if (!(has(in.file, "Dravin3") || has(in.file, "DravinWM")))
            o.fail(Message::WrongProduct);
        const QString &ci = in.dev.componentInfo;
        // Each marker found in the file must also appear in the component information, so a
        // "DravinWM" file is refused on a device that reports only "Dravin3".
        if ((has(in.file, "Dravin3") && !ci.contains(QLatin1String("Dravin3")))
            || (has(in.file, "DravinWM") && !ci.contains(QLatin1String("DravinWM"))))
            o.fail(Message::WrongProduct);
        // Runs after a failure too: it only adds its tooltip.
        if (!componentPair(in, {{"Rev. 7", "07"}, {"Rev. 8", "08"}, {"Rev. 09", "09"}, {"Rev. 6", "06"}}))
            o.hint = Message::DimCpuWarning;
    } else if (in.dev.cpuBoard == QLatin1String("QUV-6992")) {
        if (!has(in.file, "Dravin2"))
            return o.fail(Message::WrongProduct);
        // An unlisted pair is no failure, only a hint. judgeSingle does not pass hints on, so
        // there the file simply counts as compatible.
        if (!componentPair(in, {{"Rev. 1", "01"}, {"Rev. 4", "04"}, {"Rev. 3", "03"}}))
            o.hint = Message::DimCpuWarning;
    }
}

Outcome applyRules(const Input &in)
{
    Outcome o;
    const ProductTable::Product &row = ProductTable::of(in.dev.product);
    // A device that is no node is left unjudged before its product's rules are consulted, which
    // keeps the rule functions from working on facts it has not supplied.
    if (!in.dev.isNode) {
        o.hasRules = false;
        return o;
    }
    switch (row.firmwareRules) {
    case Rules::Gateway: gateway(in, o); break;
    case Rules::RailMount: railMount(in, o); break;
    case Rules::BoardSingle:
        // In the multi-device check these products count as having no rules, which judgeMultiEntry
        // reports as NoHardwareFacts and marks as not suitable.
        if (in.single())
            boardMatch(in, o, row.className);
        else
            o.hasRules = false;
        break;
    case Rules::Board: boardMatch(in, o, row.className); break;
    case Rules::PortNode: portNode(in, o); break;
    case Rules::PowerSupplyNode: powerSupplyNode(in, o); break;
    case Rules::Dimmer:
        if (in.isImage())
            dimmerImage(in, o);
        else
            dimmerUbea(in, o);
        break;
    case Rules::None: o.hasRules = false; break;
    }
    return o;
}

Input makeInput(const QByteArray &file, const QString &name, const FirmwareDeviceFacts &device, Caller caller)
{
    // The initialiser follows the member order of Input, so reordering members breaks it. n is
    // filled afterwards because it is derived from r.
    Input in{file, name, device, caller, FirmwareFile::revision(file), 0, FirmwareVersion::fromFloat(device.firmware)};
    in.n = FirmwareFile::revisionNumber(in.r);
    return in;
}

} // namespace

Verdict judgeSingle(const QByteArray &file, const QString &path, const FirmwareDeviceFacts &device,
                    bool revisionCheckOff)
{
    const QString name = FirmwareFile::fileName(path);
    Verdict v;
    // Comes before the switched-off check, so a UBEA file for a non-gateway product gets this
    // message either way. Both early exits allow the update without looking at the file's bytes.
    if (name.contains(QLatin1String(".alu")) && rulesOf(device.product) != Rules::Gateway) {
        v.message = Message::UbeaRemote;
        v.enableUpdate = true;
        return v;
    }
    if (revisionCheckOff) {
        v.message = Message::RevisionCheckOff;
        v.enableUpdate = true;
        return v;
    }
    const Outcome o = applyRules(makeInput(file, name, device, Caller::Single));
    // The update stays disabled here and the message stays None, as the Verdict defaults are left
    // alone.
    if (!o.hasRules) {
        v.judged = false;
        return v;
    }
    if (o.failed) {
        v.message = o.failure;
        v.fileRevision = FirmwareFile::revision(file);
        v.revisionArg = o.revisionArg;
        v.numberArg = o.numberArg;
        return v;
    }
    v.message = o.pass;
    v.enableUpdate = true;
    v.warn210 = o.warn210;
    return v;
}

Verdict judgeMultiEntry(const QByteArray &file, const QString &name, const FirmwareDeviceFacts *device,
                        const QString &listRevision)
{
    Verdict v;
    v.mark = Mark::NotSuitable;
    const QString r = FirmwareFile::revision(file);
    v.fileRevision = r;
    // Compared before the device is looked at, so an entry whose device is gone but whose revision
    // differs reports the mismatch. A file containing "Dim" skips this comparison and is left to
    // the product rules.
    if (listRevision != r && !file.contains("Dim")) {
        v.message = Message::RevisionMismatch;
        v.revisionArg = listRevision;
        return v;
    }
    // Must stay ahead of makeInput, which dereferences the pointer.
    if (!device) {
        v.message = Message::DeviceGone;
        return v;
    }
    const Outcome o = applyRules(makeInput(file, name, *device, Caller::Multi));
    // Copied before the failure test, so a refused dimmer UBEA file can still carry its tooltip.
    v.tooltip = o.hint;
    if (!o.hasRules || o.failed) {
        v.message = o.failed ? o.failure : Message::NoHardwareFacts;
        v.fileRevision = r;
        v.revisionArg = o.revisionArg;
        v.numberArg = o.numberArg;
        return v;
    }
    v.message = o.pass;
    // A hint changes only the mark; the update remains enabled.
    v.mark = o.hint != Message::None ? Mark::Warning : Mark::Suitable;
    v.enableUpdate = true;
    return v;
}

QString listRevision(const QString &revision)
{
    QString r = RevisionText::named(revision);
    // One character goes, however many of the letters occur: "13A" becomes "13", which then equals
    // a file revision of "13" in judgeMultiEntry.
    if (r.contains(QLatin1Char('A')) || r.contains(QLatin1Char('R')) || r.contains(QLatin1Char('T')))
        r.chop(1);
    return r;
}

// For the three mismatch messages this is only the opening part up to "Rev(". The overload taking
// a Verdict completes it, so those messages should be shown through that one.
QString messageText(Message message)
{
    switch (message) {
    case Message::None: return {};
    case Message::WrongProduct:
        return QCoreApplication::translate("FirmwareCheck", "Die gewählte Firmwaredatei ist nicht mit diesem Produkttyp kompatibel.");
    case Message::WrongGateway:
        return QCoreApplication::translate("FirmwareCheck", "Die gewählte Firmwaredatei ist nicht mit diesem Brontel-Typ kompatibel.");
    case Message::RevisionMismatch:
    case Message::DosMismatch:
    case Message::RtemsMismatch:
        return QCoreApplication::translate("FirmwareCheck", "Revisionsfehler in Datei: Rev(");
    case Message::FlashTooSmall: return QCoreApplication::translate("FirmwareCheck", "Flash zu klein für gewählte Datei.");
    case Message::FlashTooLarge: return QCoreApplication::translate("FirmwareCheck", "Flash zu groß für gewählte Datei.");
    case Message::FirmwareOk: return QCoreApplication::translate("FirmwareCheck", "Firmwaredatei kompatibel.");
    case Message::UbeaOk: return QCoreApplication::translate("FirmwareCheck", "UBEA-Datei kompatibel.");
    case Message::MainR3Hint:
        return QCoreApplication::translate(
            "FirmwareCheck", "Firmwaredatei kompatibel. (Achtung! Bei Basisplatine 6992-3 sollte Dravin2_MainR3 verwendet werden.)");
    case Message::DimCpuWarning:
        return QCoreApplication::translate("FirmwareCheck", "Warnung: Die UBEA-Datei ist für diese DimCPU möglicherweise ungeeignet.");
    case Message::UbeaRemote: return QCoreApplication::translate("FirmwareCheck", "Remote UBEA-Update über RDM am Zielgerät möglich.");
    case Message::RevisionCheckOff:
        return QCoreApplication::translate("FirmwareCheck", "Revisionsprüfung deaktiviert! Kompatibilität wird nicht garantiert!");
    case Message::NoHardwareFacts:
        return QCoreApplication::translate("FirmwareCheck", "Das Gerät hat seine Hardwaredaten noch nicht gemeldet.");
    case Message::DeviceGone:
        return QCoreApplication::translate("FirmwareCheck", "Das Gerät ist nicht mehr in der Liste.");
    }
    return {};
}

QString messageText(const Verdict &verdict)
{
    const QString head = messageText(verdict.message);
    switch (verdict.message) {
    case Message::RevisionMismatch:
        // File revision "13" on a device "14" ends in "Rev(13) inkompatibel mit Rev(14)".
        return head + verdict.fileRevision + QCoreApplication::translate("FirmwareCheck", ") inkompatibel mit Rev(")
               + verdict.revisionArg + QLatin1Char(')');
    case Message::DosMismatch:
        return head + QString::number(verdict.numberArg)
               + QCoreApplication::translate("FirmwareCheck", ") inkompatibel mit DOS-Betriebssystem");
    case Message::RtemsMismatch:
        return head + QString::number(verdict.numberArg)
               + QCoreApplication::translate("FirmwareCheck", ") inkompatibel mit Rtems-Betriebssystem");
    default:
        return head;
    }
}

Colour colour(Message message)
{
    switch (message) {
    case Message::WrongProduct:
    case Message::WrongGateway:
    case Message::RevisionCheckOff:
    case Message::NoHardwareFacts:
    case Message::DeviceGone:
        return Colour::DarkRed;
    case Message::RevisionMismatch:
    case Message::DosMismatch:
    case Message::RtemsMismatch:
    case Message::FlashTooSmall:
    case Message::FlashTooLarge:
        return Colour::Red;
    // Green covers the passes and also MainR3Hint, DimCpuWarning, UbeaRemote and None. A new
    // failure message needs its own case above, or it would appear green.
    default:
        return Colour::Green;
    }
}

QString styleSheet(Colour c)
{
    switch (c) {
    case Colour::Green: return QStringLiteral("color: #22cc22;");
    case Colour::DarkRed: return QStringLiteral("color: #bb1111;");
    case Colour::Red: return QStringLiteral("color: #dd3333;");
    }
    return {};
}

} // namespace FirmwareRules
