#pragma once

#include "model/wire/version.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>
#include <utility>

// The byte codes of the devices' settings texts, shared by the reply
// decoders, the configuration writer and the file readers, so that what is
// sent and what is read back can never disagree.
//
// Lookups answer "absent" for a code or text outside a table; what a field
// does then (keep its value, take a fixed text) belongs to the field and is
// given by the field layer at the end of this header.
namespace CodeTables {

struct Entry
{
    int code;
    const char *text; // UTF-8
};

// One table. `reads` turns a code into its text; several codes may read as
// the same text. `writes` gives the single code sent for a text; when it is
// empty, every entry of `reads` is also the write entry.
class CodeTable
{
public:
    constexpr CodeTable(std::span<const Entry> reads, std::span<const Entry> writes = {})
        : readList(reads), writeList(writes.empty() ? reads : writes)
    {
    }

    std::optional<QString> text(int code) const;
    std::optional<int> code(const QString &text) const;

    std::span<const Entry> reads() const { return readList; }
    std::span<const Entry> writes() const { return writeList; }
    // The texts that can be written, in table order (for editors).
    QStringList texts() const;

private:
    std::span<const Entry> readList;
    std::span<const Entry> writeList;
};

// Network settings.
extern const CodeTable IpModeCode;      // `IPmode`: "Manual" 0 ... "Link Local, 169.254.0.0/16" 10
extern const CodeTable NetProtocolCode; // one protocol name: "Art-Net" 0 ... "GMA2" 6
extern const CodeTable NetRateCode;     // `Net_rate`: "20ms" 0 ... "4s" 11
extern const CodeTable DisplayTimeoutCode; // "off" 0 ... "24h" 18
extern const CodeTable SyslogLevelCode; // `Log_prio`: "EMERGENCY" 0 ... "DEBUG" 7

// Gateway.
extern const CodeTable SLModeCode;     // `SLMode`: "Profibus" 0 ... "Keyboard+Art-Net" 8
extern const CodeTable SaveBufferCode; // `SLXSavebuffer`: "Out 1" 0 ... "all" 8
// Older gateway `Filter`: codes 1, 3 and 5 all read "off", which is sent as 1.
extern const CodeTable FilterCode;

// Fan modes, coded in bits 4 to 6 of the flag byte (bit 4 is the code's
// bit 0, see fanCode()). Several codes read as one text; each text is sent
// as one code.
extern const CodeTable RmFanspeedCode;      // `Fanspeed` of `QuennicRM`: 1, 2, 3 read "Auto", sent as 3
extern const CodeTable GatewayFanspeedCode; // `Fanspeed` of `Brontel`: 4, 6 "Cool" (sent 4); 5, 7 "Full" (sent 5)
// The older configuration files' column of the gateway: 4 "Off", 5 "Silent".
extern const CodeTable LegacyGatewayFanspeedCode;
extern const CodeTable FanControlCode;      // `Fan_Control` of `Dravin`, one-to-one

extern const CodeTable DevProfileCode; // `Dev_Profile` of `QuennicRM` (written only)
extern const CodeTable BatteryCode;    // `Akku` of `Ostavi` (read only)

// Dimmer.
extern const CodeTable DimCurveCode; // `Dim_Curve`: "Linear" 0 ... "LED 3W" 15
extern const CodeTable FadeTimeCode; // `Fade_In`, `Fade_Out`: "0" 0 ... "100 s" 37

// Rail controller.
extern const CodeTable BaudCode; // `Baud`: "9600 bps" 0 ... "45.45 kbps" 11

// The fan code carried in bits 4 to 6 of a flag byte, and back.
constexpr int fanCode(quint8 flagByte) { return (flagByte >> 4) & 0x07; }
constexpr quint8 fanBits(int code) { return quint8((code & 0x07) << 4); }

// ---- Start screen (`Def_screen`, `Def_Screen`) ----------------------------

// Decoder: bits 0 and 1 give the kind "FixScreen", "Big Addr", "User Text"
// or "Scroll Infos"; the byte AND 0xF0 follows in decimal ("User Text240").
// Bits 2 and 3 are not read.
QString screenText(quint8 screenByte);
// True for every text screenText() can give.
bool isScreenText(const QString &text);
// Writer (DefScreenCode): the exact inverse of screenText() for every text
// isScreenText() accepts, the kind in bits 0 and 1 and the number in the
// upper four bits ("Big Addr32" 0x21, "FixScreen240" 0xF3); every other
// text 0. A device's start screen therefore survives an Update of any other
// of its settings.
quint8 defScreenCode(const QString &text);
// The kinds by their code (bits 0 and 1): "Scroll Infos", "Big Addr",
// "User Text", "FixScreen".
QStringList screenKinds();
// The kind of a screen text ("Big Addr" for "Big Addr32"); absent for a text
// isScreenText() rejects.
std::optional<QString> screenKind(const QString &text);
// `text` with its kind replaced by `kind` and its upper four bits kept
// ("User Text" on "Big Addr32" gives "User Text32"); a `text` that is no
// screen text keeps none. Absent when `kind` is not one of screenKinds().
std::optional<QString> withScreenKind(const QString &text, const QString &kind);

// ---- Dimmer load (`Dim_type`, DimmerLoadCode) -----------------------------

// Decoder: the reply's two bytes; some rows ignore the high byte.
std::optional<QString> dimmerLoadText(quint8 high, quint8 low);
// Writer: the two bytes as one big-endian number.
std::optional<quint16> dimmerLoadCode(const QString &text);
QStringList dimmerLoadTexts();

// ---- Timing units of port records (TimeUnitCode) --------------------------

enum class TimingDevice { QuennicRM, Brontel, Quennic3 };

// Decoder: the stored text for a value and its unit code: 0 "<v> µs" (or
// "<v> fps" when `stretchInFps`), 1 "<v> ms", 2 "<v> s", 3 "<v×10> µs" on a
// gateway or four-port node. Absent (field unchanged) for code 3 on the
// rail-mount node and for any other code.
std::optional<QString> timingText(quint16 value, int unitCode, TimingDevice device,
                                  bool stretchInFps = false);
// Whether a gateway's `Prot_stretch` with unit 0 reads as frames per second
// (76-byte record layout only, which the caller checks): firmware above
// 2.05 and below 3.00, and a later generation (`SettingsLayout::laterGateway`
// of the software text).
bool gatewayStretchInFps(const FirmwareVersion &firmware, const QString &softwareVer);
// Writer: the unit code of a timing text, tested in this order: " µs" 0,
// " fps" 0 (gateway `Prot_stretch` only), " ms" 1, " s" 2, " *10µs" 3 (not
// on a gateway). Absent when the text holds none of them.
std::optional<quint8> timeUnitCode(const QString &text, TimingDevice device, bool protStretch);
// Writer: the number before the first blank (the whole text without one),
// 0 when that is not an integer; the low 16 bits.
quint16 timingValue(const QString &text);

// ---- Rail controller diagnosis (`TelescopeDiag`, TelescopeDiagCode) --------

// Translation context of the diagnosis texts.
inline constexpr char TranslationContext[] = "CodeTables";

// Decoder: the German source text of a code (0, 1, 2, 6, 32, 66); the field
// stores it untranslated so that files stay language-neutral.
std::optional<QString> telescopeDiagText(int code);
// Writer and file readers: the code of a German source text, of its English
// text, or of its translation in the current language (looked up when
// called, so a language switch is followed).
std::optional<int> telescopeDiagCode(const QString &text);
// For display: the stored text translated into the current language; a text
// outside the table is shown as it is.
QString telescopeDiagDisplay(const QString &stored);
QStringList telescopeDiagTexts();

// ---- Network protocol (`Protocol`) ----------------------------------------

// Writer: the send (first) and receive (second) name; a text without ";"
// stands for both.
std::pair<QString, QString> protocolParts(const QString &protocol);
// Decoder: the new `Protocol` from the previous text and the reply's send
// and receive codes. A known send code gives its name; the receive name
// follows after ";" when its code differs and is known. An unknown send code
// keeps the previous send part (and replaces only its receive part, so
// repeated replies never make the text grow).
QString protocolText(const QString &previous, int sendCode, int receiveCode);

// ---- Fields ---------------------------------------------------------------

// The coded fields, named by their keys (`Fanspeed` by its product).
enum class CodedField {
    IPmode,
    Protocol, // one name, see protocolParts()
    Net_rate,
    Screentimeout,
    Menutimeout,
    SLXDim_Timeout,
    SLXPageTimeout,
    Log_prio,
    Def_screen,
    QuennicRM_Fanspeed,
    Brontel_Fanspeed,
    Fan_Control,
    Dev_Profile,
    Filter,
    SLMode,
    SLXSavebuffer,
    Akku,
    Dim_Curve,
    Fade_In,
    Fade_Out,
    Baud,
    TelescopeDiag,
};

// The documented text a decoder stores for a code outside the field's table.
namespace Fallback {
inline constexpr char Screentimeout[] = "1min";
inline constexpr char Menutimeout[] = "30s";
inline constexpr char Net_rate[] = "0,5s";
} // namespace Fallback

QString fieldName(CodedField field);
// The field's table (`Def_screen` has its own functions above; its table
// lists one text per kind, with upper bits 0).
const CodeTable &tableOf(CodedField field);
// The field's fallback text for unknown codes; absent: the field keeps its
// value.
std::optional<QString> decodeFallback(CodedField field);

// Decoder: the code's text, else the field's fallback; absent means "leave
// the field unchanged".
std::optional<QString> decodeField(CodedField field, int code);
QString decodeScreentimeout(int code);
QString decodeMenutimeout(int code);
QString decodeNet_rate(int code);

// Writer: always exactly one code byte, so no field of a packet can shift.
// A text outside the table (class defaults such as "15m", "ArtNet",
// "defscreen unknown" or "none") is sent as the code of the field's
// fallback text where the decoder has one, else as 0, and logged.
quint8 encodeField(CodedField field, const QString &text);
// The same for timing units: a text without a unit of its product is sent
// with unit 0 and logged.
quint8 encodeTimeUnit(const QString &text, TimingDevice device, bool protStretch);
// The same for `Dim_type`: a text outside the load table is sent as 0x0000.
quint16 encodeDimmerLoad(const QString &text);

} // namespace CodeTables
