/*
 * Turns the raw bytes of a port record into what a slot button shows. `code` picks the status byte
 * by port mode and block length, and `colour` and `tooltip` both work from that one number, though
 * merge flags can make `tooltip` choose the active-output text instead. `slotView` ties this
 * together for one record and adds the universe and direction, with `OutputUniverse::of` deciding
 * which field an output's universe comes from. Nothing here keeps state between calls.
 */
#include "recordstatus.h"

#include "model/devices/records.h"
#include "model/wire/settingslayout.h"
#include "model/wire/replyview.h"
#include "pages/core/fourportpage.h"

#include <QCoreApplication>

namespace RecordStatus {

namespace {

constexpr int InputStatusAt = 0;
constexpr int ShortOutputStatusAt = 1;
constexpr int ShortFpsAt = 3;
constexpr int TimingAt = 4;
constexpr int TimingUnitAt = 12;
constexpr int LongFpsAt = 18;
constexpr int LongOutputStatusAt = 20;
// Only the output status position goes by this length. The other layout choices compare with
// `MinimumLength`, so a block of 41 to 82 bytes has its output status read at byte 1 but its input
// frame rate at byte 18.
constexpr int LongLayoutFrom = 83;
constexpr int UniverseFlagsHighAt = 20;
constexpr int UniverseFlagsLowAt = 21;
constexpr int InputFlagsHighAt = 22;
constexpr int InputFlagsLowAt = 23;
constexpr int SourceLengthAt = 28;
constexpr int SourceFpsAt = 36;
constexpr int SourceAddressAt = 40;
constexpr int SourcePriorityAt = 64;
// Shifts input statuses behind the output ones, so one number serves `colour` and `tooltip`: input
// status 0 becomes 6 (inactive), 4 becomes 10 (active).
constexpr int InputCodeOffset = 6;

// The port pages share their status texts and translations.
QString translated(const char *text)
{
    // The literals passed in are wrapped in QT_TRANSLATE_NOOP with this same context, because
    // lupdate can't collect a text from a variable.
    return QCoreApplication::translate("FourPortPage", text);
}

quint8 u8(const QByteArray &state, int at)
{
    return ReplyView(state).u8(at).value_or(0);
}

quint16 u16(const QByteArray &state, int at)
{
    return ReplyView(state).u16(at).value_or(0);
}

bool isInput(int portConf, Sources sources)
{
    return portConf == 3 || (portConf == 2 && sources == Sources::RailMount);
}

// The DMX inputs, Profibus and cue memory merged into an output, by who
// reports them and in which layout.
QString sourceLines(const QByteArray &state, Sources sources)
{
    QString lines;
    const quint8 b = u8(state, InputFlagsLowAt);
    const quint8 a = u8(state, InputFlagsHighAt);
    const bool shortLayout = state.size() <= MinimumLength;
    const auto add = [&](bool on, const QString &line) {
        if (on)
            lines += line;
    };
    switch (sources) {
    case Sources::RailMount:
        for (int bit = 0; bit < 8; ++bit)
            add(b & (1 << bit), QStringLiteral("DMX-In %1\n").arg(bit + 1));
        // The high byte continues the count, so its bit 4 is input 13.
        for (int bit = 0; bit < 5; ++bit)
            add(a & (1 << bit), QStringLiteral("DMX-In %1\n").arg(bit + 9));
        break;
    case Sources::GatewayFirst:
        // The short layout has the inputs at bits 0 and 1 of the low byte and the other sources in
        // the high byte; in the long one the inputs and Profibus are bits 2 to 4 of the low byte.
        if (shortLayout) {
            add(b & 0x01, QStringLiteral("DMX-In 1\n"));
            add(b & 0x02, QStringLiteral("DMX-In 2\n"));
            add(a & 0x20, QStringLiteral("Profibus\n"));
            add(a & 0x40, QStringLiteral("Cue Memory\n"));
        } else {
            add(b & 0x04, QStringLiteral("DMX-In 1\n"));
            add(b & 0x08, QStringLiteral("DMX-In 2\n"));
            add(b & 0x10, QStringLiteral("Profibus\n"));
        }
        break;
    case Sources::GatewayLater:
        for (int bit = 0; bit < 8; ++bit)
            add(b & (1 << bit), QStringLiteral("DMX-In %1\n").arg(bit + 1));
        // All eight low bits are inputs here, so these two come from the high byte: bits 5 and 6
        // in the short layout, 0 and 1 in the long one.
        add(a & (shortLayout ? 0x20 : 0x01), QStringLiteral("Profibus\n"));
        add(a & (shortLayout ? 0x40 : 0x02), QStringLiteral("Cue Memory\n"));
        break;
    }
    return lines;
}

QString activeOutput(const QByteArray &state, const QByteArray &universes, Sources sources)
{
    QString tip = translated(QT_TRANSLATE_NOOP("FourPortPage", "DMX-Ausgang: aktiv\n"));
    tip += sourceLines(state, sources);
    // The gateway lists merged universes without separators.
    const QString universeEnd = sources == Sources::RailMount ? QStringLiteral("\n") : QString();
    if (state.size() <= MinimumLength) {
        const quint8 first = u8(state, UniverseFlagsLowAt);
        const quint8 second = u8(state, UniverseFlagsHighAt);
        for (int i = 1; i <= 16; ++i) {
            // Flag i selects the i-th pair of the list: bit 0 of byte 20 is i = 9, whose universe
            // stands at bytes 16 and 17 of `universes`.
            const bool flag = i <= 8 ? (first & (1 << (i - 1))) : (second & (1 << (i - 9)));
            if (!flag || universes.isEmpty())
                continue;
            const quint16 universe = ReplyView(universes).u16(2 * (i - 1)).value_or(0);
            if (universe != 0)
                tip += QStringLiteral("Universe ") + QString::number(universe) + universeEnd;
        }
        return tip;
    }
    for (int j = 0; j < 4; ++j) {
        // A length of 0 marks a source to leave out. The number shown comes from `j`, so with only
        // the third in use the line reads "Ethernet 3".
        const qint16 length = qint16(u16(state, SourceLengthAt + 2 * j));
        if (length == 0)
            continue;
        std::array<quint8, 6> address{};
        for (int b = 0; b < 6; ++b)
            address[size_t(b)] = u8(state, SourceAddressAt + 6 * j + b);
        tip += QStringLiteral("Ethernet ") + QString::number(j + 1)
               + translated(QT_TRANSLATE_NOOP("FourPortPage", ": Protokolllänge = ")) + QString::number(length)
               + QStringLiteral("; Framerate = ") + QString::number(u8(state, SourceFpsAt + j))
               + translated(QT_TRANSLATE_NOOP("FourPortPage", "; IP-Addresse = "))
               + FourPortPage::sourceAddressText(address) + QStringLiteral("; Priority = ")
               + QString::number(qint16(u16(state, SourcePriorityAt + 2 * j))) + QStringLiteral("\n");
    }
    return tip;
}

QString activeInput(const QByteArray &state)
{
    QString tip = translated(QT_TRANSLATE_NOOP("FourPortPage", "DMX-Eingang: aktiv\n"));
    const int fps = u8(state, state.size() <= MinimumLength ? ShortFpsAt : LongFpsAt);
    tip += QStringLiteral("Frames per second = ") + QString::number(fps) + QStringLiteral("\n");
    static const char *const names[] = {"Break Time: ", "MAB Time: ", "MBB Time: ", "MBSL Time: "};
    for (int t = 0; t < 4; ++t) {
        // Each value is two bytes at 4 + 2t and its unit one byte at 12 + t: for t = 1, a 12 at
        // byte 6 with unit 0 at byte 13 gives "MAB Time: 12 µs".
        tip += QLatin1String(names[t]) + QString::number(u16(state, TimingAt + 2 * t));
        switch (u8(state, TimingUnitAt + t)) {
        case 0: tip += QStringLiteral(" \u00b5s\n"); break;
        case 1: tip += QStringLiteral(" ms\n"); break;
        case 2: tip += QStringLiteral(" s\n"); break;
        default: break;
        }
    }
    return tip;
}

} // namespace

int code(const QByteArray &state, int portConf, Sources sources)
{
    if (state.size() < MinimumLength)
        return 0;
    const ReplyView bytes(state);
    if (isInput(portConf, sources))
        return bytes.s8(InputStatusAt).value_or(0) + InputCodeOffset;
    const int at = state.size() >= LongLayoutFrom ? LongOutputStatusAt : ShortOutputStatusAt;
    // Read as signed, so 0xFF gives -1, which gets the default colour and no text of its own.
    return bytes.s8(at).value_or(0);
}

QString colour(int code)
{
    switch (code) {
    case 1:
    case 7: return QStringLiteral("055");
    case 2:
    case 9: return QStringLiteral("940");
    case 3: return QStringLiteral("881");
    case 4:
    case 5:
    case 10: return QStringLiteral("191");
    case 8: return QStringLiteral("911");
    // Also the colour of 0 and 6, the two inactive codes.
    default: return QStringLiteral("444");
    }
}

bool mergeFlags(const QByteArray &state)
{
    if (u8(state, InputFlagsHighAt) || u8(state, InputFlagsLowAt))
        return true;
    // Without the length test, the output status at byte 20 of a long block would count as a
    // merged universe.
    return state.size() <= MinimumLength && (u8(state, UniverseFlagsHighAt) || u8(state, UniverseFlagsLowAt));
}

QString tooltip(const QByteArray &state, int portConf, const QByteArray &universes, Sources sources)
{
    const int c = code(state, portConf, sources);
    // An active input of the rail-mount node (10) keeps its input text even with merge flags set;
    // for any other code, 0 included, a set flag is enough for the active-output text.
    const bool merged = mergeFlags(state) && (c != 10 || sources != Sources::RailMount);
    if (c == 4 || c == 5 || merged)
        return activeOutput(state, universes, sources);
    switch (c) {
    case 0: return translated(QT_TRANSLATE_NOOP("FourPortPage", "DMX-Ausgang: inaktiv"));
    case 1: return translated(QT_TRANSLATE_NOOP("FourPortPage", "DMX-Ausgang: Zero/Backup"));
    case 2: return translated(QT_TRANSLATE_NOOP("FourPortPage", "DMX-Ausgang: RDM"));
    case 3: return translated(QT_TRANSLATE_NOOP("FourPortPage", "DMX-Ausgang: Hold"));
    case 6: return translated(QT_TRANSLATE_NOOP("FourPortPage", "DMX-Eingang: inaktiv"));
    case 8: return translated(QT_TRANSLATE_NOOP("FourPortPage", "Fehler an DMX-Eingang"));
    case 9: return translated(QT_TRANSLATE_NOOP("FourPortPage", "DMX-Eingang: RDM"));
    case 10: return activeInput(state);
    default: return QString();
    }
}

} // namespace RecordStatus

namespace OutputUniverse {

bool inList(const Device &device)
{
    return SettingsLayout::portRecords(device) == SettingsLayout::PortRecords::Long;
}

// With `inList`, a non-empty list decides alone: a first entry of 0 is returned as 0 even when
// `RX_Uni` is set. Without it, `RX_Uni` 5 wins over a list starting with 7.
int of(const PortConfig &record, bool inList)
{
    const int first = RailMountPage::firstUniverse(record);
    const int rx = record.getRX_Uni();
    // The other field only where the carried one holds nothing: a record
    // never given a list, a receive universe of 0.
    if (inList)
        return record.getUniverses().isEmpty() ? rx : first;
    return rx == 0 ? first : rx;
}

} // namespace OutputUniverse

namespace RailMountPage {

int portOfSlot(int slot, bool group7to12Shown, bool group13Shown)
{
    // Slots 1 to 6 become ports 7 to 12. The group 13 flag then overrides slot 1 only, so slot 2
    // still gives 8 if both flags are set.
    int port = group7to12Shown ? slot + 6 : slot;
    if (slot == 1 && group13Shown)
        port = 13;
    return port;
}

int portOfSlot(int slot, int group)
{
    if (group == Port13)
        return slot == 1 ? 13 : 0;
    return portOfSlot(slot, group == Ports7To12, false);
}

quint16 firstUniverse(const PortConfig &record)
{
    return ReplyView(record.getUniverses()).u16(0).value_or(0);
}

QString slotUniverse(const PortConfig &record, bool inList)
{
    switch (record.getPort_Conf()) {
    case 1: return QString::number(OutputUniverse::of(record, inList));
    case 2:
    case 3: return QString::number(record.getTX_Uni());
    default:
        // Off, or a mode no universe is known to belong to: none is shown.
        return QString();
    }
}

SlotView slotView(const PortConfig &record, bool inList)
{
    SlotView view;
    const int conf = record.getPort_Conf();
    // Set for every mode, as empty text if need be: an absent value would leave the previously
    // shown port's universe in the edit.
    view.universe = slotUniverse(record, inList);
    if (conf == 0) {
        view.direction = 0;
    } else {
        view.enabled = true;
        if (conf == 1) {
            view.direction = 1;
        } else if (conf == 2 || conf == 3) {
            view.direction = 2;
        } else {
            view.direction = -1;
            view.modeText = unknownModeText(conf);
        }
    }
    view.rdm = record.getrdm() != 0;
    const QByteArray state = record.getState();
    view.colour = RecordStatus::colour(RecordStatus::code(state, conf));
    view.tooltip = RecordStatus::tooltip(state, conf, record.getUniverses());
    return view;
}

QString unknownModeText(int portConf)
{
    return QCoreApplication::translate("PortPage", "Modus %1: vom Gerät gemeldet, hier nicht einstellbar").arg(portConf);
}

QString unknownModeShort(int portConf)
{
    return QCoreApplication::translate("PortPage", "#%1").arg(portConf);
}

CorrectedText correctText(const QString &text)
{
    bool ok = false;
    const int n = text.toInt(&ok, 10);
    // "65279" is the highest text kept, "65280" gives One with universe 1, and "0", "-3" or "abc"
    // reach the Zero at the end.
    if (ok && n >= 1 && n <= 65279)
        return {TextFix::Keep, quint16(n)};
    if (ok && n >= 65280)
        return {TextFix::One, 1};
    return {TextFix::Zero, 0};
}

} // namespace RailMountPage
