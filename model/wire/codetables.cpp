/*
 * Translates between the codes of device settings and the texts that stand for them, in both
 * directions. decodeField() and encodeField() work by field: they pick a table through tableOf(),
 * while start screen and diagnosis codes go through functions of their own. Timings, dimmer loads
 * and the protocol pair have separate functions, because their texts are made from more than one
 * value. Decoding an unknown code gives no text or the field's fallback; encoding an unknown text
 * logs a warning and sends a fallback code or 0. The tables are constant, so calls do not depend
 * on each other.
 */
#include "model/wire/codetables.h"

#include "model/wire/settingslayout.h"

#include <QCoreApplication>
#include <QDebug>

namespace CodeTables {

namespace {

// Lookups compare the code in the row, not the row's position. Position decides the order texts()
// returns.
constexpr Entry ipModeEntries[] = {
    {0, "Manual"},
    {1, "Art-Net 2"},
    {2, "Art-Net 10"},
    {3, "10.0.0.0/8"},
    {4, "172.16.0.0/16"},
    {5, "192.168.0.0/16"},
    {6, "192.0.2.0/24"},
    {7, "198.51.100.0/24"},
    {8, "203.0.113.0/24"},
    {9, "DHCP"},
    {10, "Link Local, 169.254.0.0/16"},
};

constexpr Entry netProtocolEntries[] = {
    {0, "Art-Net"}, {1, "AVAB/IPX"}, {2, "AVAB/UDP"}, {3, "ShowNet"},
    {4, "sACN"},    {5, "GMA1"},     {6, "GMA2"},
};

// The texts are also the keys for encoding, compared exactly. Changing "0,1s" to "0.1s" would
// leave values stored with the old spelling without a code.
constexpr Entry netRateEntries[] = {
    {0, "20ms"}, {1, "25ms"}, {2, "30ms"}, {3, "40ms"}, {4, "50ms"},  {5, "0,1s"},
    {6, "0,2s"}, {7, "0,5s"}, {8, "1s"},   {9, "2s"},   {10, "3s"},   {11, "4s"},
};

constexpr Entry displayTimeoutEntries[] = {
    {0, "off"},    {1, "15s"},    {2, "30s"},    {3, "1min"},   {4, "3min"},
    {5, "5min"},   {6, "10min"},  {7, "15min"},  {8, "20min"},  {9, "30min"},
    {10, "45min"}, {11, "1h"},    {12, "2h"},    {13, "3h"},    {14, "4h"},
    {15, "6h"},    {16, "8h"},    {17, "12h"},   {18, "24h"},
};

constexpr Entry syslogLevelEntries[] = {
    {0, "EMERGENCY"}, {1, "ALERT"}, {2, "CRITICAL"}, {3, "ERROR"},
    {4, "WARNING"},   {5, "NOTICE"}, {6, "INFO"},    {7, "DEBUG"},
};

constexpr Entry slModeEntries[] = {
    {0, "Profibus"},        {1, "DMX-In 2"},         {2, "Art-Net"},
    {3, "6 In"},            {4, "6+8 In"},           {5, "Keyboard + 6 In"},
    {6, "Keyboard + 14 In"}, {7, "Keyboard"},        {8, "Keyboard+Art-Net"},
};

constexpr Entry saveBufferEntries[] = {
    {0, "Out 1"}, {1, "Out 2"}, {2, "Out 3"}, {3, "Out 4"}, {4, "Out 5"},
    {5, "Out 6"}, {6, "Out 7"}, {7, "Out 8"}, {8, "all"},
};

// Codes 1, 3 and 5 share the text "off", so reading loses which one it was. The write list names
// the one code that goes back: 5 is read as "off" and sent as 1.
constexpr Entry filterReads[] = {
    {0, "invers"}, {1, "off"}, {2, "on"}, {3, "off"}, {4, "ignore/invers"}, {5, "off"}, {6, "ignore"},
};
constexpr Entry filterWrites[] = {
    {0, "invers"}, {1, "off"}, {2, "on"}, {4, "ignore/invers"}, {6, "ignore"},
};

// Codes 1 to 3 read as "Auto" and go back as 3. A single list would send 1, the first row with
// that text.
constexpr Entry rmFanReads[] = {
    {0, "Off"}, {1, "Auto"}, {2, "Auto"}, {3, "Auto"},
    {4, "Slow"}, {5, "Medium"}, {6, "Faster"}, {7, "Full"},
};
constexpr Entry rmFanWrites[] = {
    {0, "Off"}, {3, "Auto"}, {4, "Slow"}, {5, "Medium"}, {6, "Faster"}, {7, "Full"},
};

// Codes 6 and 7 repeat the texts of 4 and 5 and are written back as 4 and 5.
constexpr Entry gatewayFanReads[] = {
    {0, "Off"}, {1, "Silent"}, {2, "LoNoise"}, {3, "Normal"},
    {4, "Cool"}, {5, "Full"}, {6, "Cool"}, {7, "Full"},
};
constexpr Entry gatewayFanWrites[] = {
    {0, "Off"}, {1, "Silent"}, {2, "LoNoise"}, {3, "Normal"}, {4, "Cool"}, {5, "Full"},
};

// The older file layout reads codes 4 and 5 of the gateway as "Off" and
// "Silent"; the reply's table reads them as "Cool" and "Full".
constexpr Entry legacyGatewayFanReads[] = {
    {0, "Off"}, {1, "Silent"}, {2, "LoNoise"}, {3, "Normal"},
    {4, "Off"}, {5, "Silent"}, {6, "Cool"}, {7, "Full"},
};

constexpr Entry fanControlEntries[] = {
    {0, "Off"},        {1, "1 Silent"},   {2, "1 Normal"}, {3, "1 Cool"},
    {4, "1+2 Silent"}, {5, "1+2 Normal"}, {6, "1+2 Cool"}, {7, "1+2 Full"},
};

// Codes start at 1, so code 0 has no text here, yet 0 is what encodeField() sends for a text
// outside this table.
constexpr Entry devProfileEntries[] = {
    {1, "DMX/RDM Booster 1-12"},
    {2, "NetworkNode 12 out"},
    {3, "DMX to Network 13 in"},
};

constexpr Entry batteryEntries[] = {
    {0, "Error"}, {1, "empty"}, {2, "normal"}, {3, "full"}, {4, "Ext. supply, loading"},
};

constexpr Entry dimCurveEntries[] = {
    {0, "Linear"}, {1, "Logarit"}, {2, "InvSqar"}, {3, "TV/BBC"},  {4, "VIP90"},    {5, "Fluor"},
    {6, "S-Law"},  {7, "110V"},    {8, "Flash"},   {9, "NonDim"},  {10, "Spec1"},   {11, "Spec2"},
    {12, "Ostrel"}, {13, "Analog"}, {14, "LED 10W"}, {15, "LED 3W"},
};

// The step grows with the code: 1 to 9 count 10 ms, 10 to 18 count 0,1 s, 19 to 27 count 1 s and
// 28 to 37 count 10 s. Code 23 is thus "5 s" and code 37 "100 s".
constexpr Entry fadeTimeEntries[] = {
    {0, "0"},
    {1, "10 ms"},  {2, "20 ms"},  {3, "30 ms"},  {4, "40 ms"},  {5, "50 ms"},
    {6, "60 ms"},  {7, "70 ms"},  {8, "80 ms"},  {9, "90 ms"},
    {10, "0,1 s"}, {11, "0,2 s"}, {12, "0,3 s"}, {13, "0,4 s"}, {14, "0,5 s"},
    {15, "0,6 s"}, {16, "0,7 s"}, {17, "0,8 s"}, {18, "0,9 s"},
    {19, "1 s"},   {20, "2 s"},   {21, "3 s"},   {22, "4 s"},   {23, "5 s"},
    {24, "6 s"},   {25, "7 s"},   {26, "8 s"},   {27, "9 s"},
    {28, "10 s"},  {29, "20 s"},  {30, "30 s"},  {31, "40 s"},  {32, "50 s"},
    {33, "60 s"},  {34, "70 s"},  {35, "80 s"},  {36, "90 s"},  {37, "100 s"},
};

constexpr Entry baudEntries[] = {
    {0, "9600 bps"}, {1, "19200 bps"}, {2, "93750 bps"}, {3, "187.5 kbps"},
    {4, "500 kbps"}, {5, "750 kbps"},  {6, "1.5 Mbps"},  {7, "3 Mbps"},
    {8, "6 Mbps"},   {9, "12 Mbps"},   {10, "??"},       {11, "45.45 kbps"},
};

// One start-screen text per kind, upper bits 0 (what lists the kinds);
// defScreenCode() writes every screen text.
constexpr Entry defScreenEntries[] = {
    {0, "Scroll Infos0"}, {1, "Big Addr0"}, {2, "User Text0"}, {3, "FixScreen0"},
};
// Decoding and encoding a screen byte do not use this table, since it knows just the codes 0 to 3;
// tableOf() returns it for the field.
constexpr CodeTable DefScreenTable{defScreenEntries};

// Bits 0 and 1 of the screen byte.
constexpr const char *screenNames[] = {"Scroll Infos", "Big Addr", "User Text", "FixScreen"};

// One dimmer load: the condition on the two bytes of a reply, and the code sent for the text. The
// conditions can be wider than the code: 0x12, 0x43 matches the row for any high byte, reads "2x
// 3kW 1x 5kW" and goes back as 0x0043.
struct LoadEntry
{
    int high; // -1: any high byte
    int notHigh; // -1: none; else this high byte does not match
    quint8 low;
    const char *text;
    quint16 writeCode;
};

// Reply rows in the decoder's order: the first matching row decides.
constexpr LoadEntry loadEntries[] = {
    {0x00, -1, 0x00, "1x 2,5kW", 0x0000},
    {0x00, -1, 0x01, "1x 3kW", 0x0001},
    {0x00, -1, 0x03, "2x 3kW", 0x0003},
    {0x00, -1, 0x0F, "4x 3kW", 0x000F},
    {0x00, -1, 0x3F, "6x 3kW", 0x003F},
    {0x00, -1, 0x41, "1x 5kW", 0x0041},
    {-1, -1, 0x43, "2x 3kW 1x 5kW", 0x0043},
    {-1, -1, 0xC3, "2x 5kW", 0x00C3},
    {-1, 0x03, 0xCF, "4x 3kW 2x 5kW", 0x00CF},
    {0x03, -1, 0xCF, "4x 5kW", 0x03CF},
    {0x01, -1, 0xFF, "6x 3kW 3x 5kW", 0x01FF},
    {0x0F, -1, 0xFF, "6x 5kW", 0x0FFF},
    {0x10, -1, 0x3F, "WM 6x 5kW", 0x103F},
    {0x1F, -1, 0xFF, "WM 12x 5kW", 0x1FFF},
    {0x20, -1, 0x3F, "WM 18x 3kW", 0x203F},
    {0x2F, -1, 0xFF, "WM 24x 3kW", 0x2FFF},
};

struct DiagEntry
{
    int code;
    // Serves as lookup key, as the text telescopeDiagText() returns and as the source text for the
    // translation, so a change here has to be made in the translation lists too.
    const char *german;
    const char *english;
};

// The German texts are the translation sources; the English ones are those
// of the compiled-in English translation, accepted on every read so that a
// value stored while English was active still finds its code.
constexpr DiagEntry diagEntries[] = {
    {0x00, QT_TRANSLATE_NOOP("CodeTables", "Datenaustausch"), "Data exchange"},
    {0x01, QT_TRANSLATE_NOOP("CodeTables", "nicht existent"), "not existent"},
    {0x02, QT_TRANSLATE_NOOP("CodeTables", "nicht bereit"), "not ready"},
    {0x06, QT_TRANSLATE_NOOP("CodeTables", "Konfigurationsfehler"), "Configuration error"},
    {0x20, QT_TRANSLATE_NOOP("CodeTables", "Fehler"), "Error"},
    {0x42, QT_TRANSLATE_NOOP("CodeTables", "Parameterfehler"), "Parameter error"},
};

// The leading blank is part of the unit: timingValue() cuts the number off at it and
// timeUnitCode() searches for it.
const QString MicroSeconds = QStringLiteral(" \u00B5s");

// Only reports. The caller has already chosen the code and passes it in as `sent`.
void warnOutside(const QString &what, const QString &text, int sent)
{
    qWarning().noquote() << QStringLiteral("Code table: \"%1\" is not a text of %2; sending code %3")
                                .arg(text, what)
                                .arg(sent);
}

} // namespace

// ---- CodeTable ---------------------------------------------------------------

std::optional<QString> CodeTable::text(int code) const
{
    // The first matching row wins. No match gives an empty optional, which leaves the choice of a
    // fallback to the caller.
    for (const Entry &e : readList)
        if (e.code == code)
            return QString::fromUtf8(e.text);
    return std::nullopt;
}

std::optional<int> CodeTable::code(const QString &text) const
{
    // Searches the write list, so a text shared by several read codes gives the one meant for
    // sending. Case and blanks count.
    for (const Entry &e : writeList)
        if (text == QString::fromUtf8(e.text))
            return e.code;
    return std::nullopt;
}

QStringList CodeTable::texts() const
{
    QStringList out;
    // Taken from the write list, so code() finds a code for each text returned and the doubles of
    // the read list do not appear.
    for (const Entry &e : writeList)
        out.append(QString::fromUtf8(e.text));
    return out;
}

// constinit makes the compiler reject a table that would need code at start-up. Static objects
// elsewhere can therefore use the tables whatever the order of initialisation.
constinit const CodeTable IpModeCode{ipModeEntries};
constinit const CodeTable NetProtocolCode{netProtocolEntries};
constinit const CodeTable NetRateCode{netRateEntries};
constinit const CodeTable DisplayTimeoutCode{displayTimeoutEntries};
constinit const CodeTable SyslogLevelCode{syslogLevelEntries};
constinit const CodeTable SLModeCode{slModeEntries};
constinit const CodeTable SaveBufferCode{saveBufferEntries};
constinit const CodeTable FilterCode{filterReads, filterWrites};
constinit const CodeTable RmFanspeedCode{rmFanReads, rmFanWrites};
constinit const CodeTable GatewayFanspeedCode{gatewayFanReads, gatewayFanWrites};
// Shares the write list with the table above. An older file's code 4 is read as "Off" and goes
// back as 0, code 5 as "Silent" and goes back as 1.
constinit const CodeTable LegacyGatewayFanspeedCode{legacyGatewayFanReads, gatewayFanWrites};
constinit const CodeTable FanControlCode{fanControlEntries};
constinit const CodeTable DevProfileCode{devProfileEntries};
constinit const CodeTable BatteryCode{batteryEntries};
constinit const CodeTable DimCurveCode{dimCurveEntries};
constinit const CodeTable FadeTimeCode{fadeTimeEntries};
constinit const CodeTable BaudCode{baudEntries};

// ---- Start screen ------------------------------------------------------------

QString screenText(quint8 screenByte)
{
    // The upper four bits stay in place and are written in decimal: 0x52 gives "User Text80". Bits
    // 2 and 3 are dropped, so 0x5E gives the same text.
    return QString::fromLatin1(screenNames[screenByte & 0x03]) + QString::number(screenByte & 0xF0);
}

namespace {

// The byte a screen text stands for (bits 2 and 3 clear); absent for any
// text screenText() never gives.
std::optional<quint8> screenByteOf(const QString &text)
{
    for (int kind = 0; kind < 4; ++kind) {
        // The array index becomes bits 0 and 1 of the result.
        const QLatin1String prefix(screenNames[kind]);
        if (!text.startsWith(prefix))
            continue;
        const QString rest = text.mid(prefix.size());
        // Only the canonical decimal form, as screenText() writes it.
        bool ok = false;
        const int upper = rest.toInt(&ok);
        // toInt() also takes forms such as "+80" or "080"; comparing with the number written anew
        // refuses them. The mask refuses values with lower bits set, such as 17. "User Text80"
        // passes and gives 80 | 2 = 0x52.
        if (ok && upper >= 0 && upper <= 0xF0 && (upper & 0x0F) == 0 && rest == QString::number(upper))
            return quint8(upper | kind);
    }
    return std::nullopt;
}

} // namespace

bool isScreenText(const QString &text)
{
    return screenByteOf(text).has_value();
}

quint8 defScreenCode(const QString &text)
{
    // An unknown text gives 0, the same as "Scroll Infos0". A caller that must tell them apart
    // asks isScreenText() first, as encodeField() does.
    return screenByteOf(text).value_or(0);
}

// The kinds in the order of their bit values; withScreenKind() uses the position in this list as
// those bits.
QStringList screenKinds()
{
    QStringList out;
    for (const char *name : screenNames)
        out << QString::fromLatin1(name);
    return out;
}

std::optional<QString> screenKind(const QString &text)
{
    if (const std::optional<quint8> b = screenByteOf(text))
        return QString::fromLatin1(screenNames[*b & 0x03]);
    return std::nullopt;
}

std::optional<QString> withScreenKind(const QString &text, const QString &kind)
{
    // An unknown kind is refused here, so k is 0 to 3 below and cannot reach into the upper bits.
    const qsizetype k = screenKinds().indexOf(kind);
    if (k < 0)
        return std::nullopt;
    // Keeps the upper bits of the old text: "User Text80" with kind "Big Addr" becomes 0x50 | 1,
    // "Big Addr80". An old text that is no screen text counts as upper bits 0.
    const quint8 upper = screenByteOf(text).value_or(0) & 0xF0;
    return screenText(quint8(upper | k));
}

// ---- Dimmer load -------------------------------------------------------------

std::optional<QString> dimmerLoadText(quint8 high, quint8 low)
{
    for (const LoadEntry &e : loadEntries) {
        if (e.low != low)
            continue;
        if (e.high >= 0 && e.high != high)
            continue;
        // Splits low byte 0xCF between two rows: high byte 0x03 is turned away from "4x 3kW 2x
        // 5kW" here and reaches "4x 5kW", while other high bytes take the first of the two.
        if (e.notHigh >= 0 && e.notHigh == high)
            continue;
        return QString::fromUtf8(e.text);
    }
    return std::nullopt;
}

std::optional<quint16> dimmerLoadCode(const QString &text)
{
    for (const LoadEntry &e : loadEntries)
        if (text == QString::fromUtf8(e.text))
            return e.writeCode;
    return std::nullopt;
}

QStringList dimmerLoadTexts()
{
    QStringList out;
    for (const LoadEntry &e : loadEntries)
        out.append(QString::fromUtf8(e.text));
    return out;
}

// ---- Timing units ------------------------------------------------------------

std::optional<QString> timingText(quint16 value, int unitCode, TimingDevice device, bool stretchInFps)
{
    // Writes number, blank and unit, the form that timingValue() and timeUnitCode() take apart
    // again.
    switch (unitCode) {
    case 0:
        // The unit code is the same for both readings, so the caller has to know whether this
        // value is a stretch counted in frames.
        if (stretchInFps)
            return QString::number(value) + QStringLiteral(" fps");
        return QString::number(value) + MicroSeconds;
    case 1:
        return QString::number(value) + QStringLiteral(" ms");
    case 2:
        return QString::number(value) + QStringLiteral(" s");
    case 3:
        // Tens of microseconds; the rail-mount node does not use this unit.
        if (device == TimingDevice::QuennicRM)
            return std::nullopt;
        // The value is widened before multiplying, as 65535 * 10 does not fit into 16 bits. The
        // text no longer shows the unit: 5 becomes "50 µs", which timeUnitCode() reads as unit 0.
        return QString::number(int(value) * 10) + MicroSeconds;
    default:
        return std::nullopt;
    }
}

bool gatewayStretchInFps(const FirmwareVersion &firmware, const QString &softwareVer)
{
    // Both tests must hold; a firmware version in the range is not enough by itself.
    return firmware.between(2, 5, 3, 0) && SettingsLayout::laterGateway(softwareVer);
}

std::optional<quint8> timeUnitCode(const QString &text, TimingDevice device, bool protStretch)
{
    const bool gateway = device == TimingDevice::Brontel;
    // The blank in front of each unit keeps them apart: "5 ms" does not contain " s", and "5
    // *10µs" does not contain " µs" and so passes on to its own test further down.
    if (text.contains(MicroSeconds))
        return quint8(0);
    // For another device or another field "30 fps" matches none of the tests and gives no code.
    if (gateway && protStretch && text.contains(QLatin1String(" fps")))
        return quint8(0);
    if (text.contains(QLatin1String(" ms")))
        return quint8(1);
    if (text.contains(QLatin1String(" s")))
        return quint8(2);
    if (!gateway && text.contains(QStringLiteral(" *10\u00B5s")))
        return quint8(3);
    return std::nullopt;
}

quint16 timingValue(const QString &text)
{
    // Takes what stands before the first blank, or the whole text when there is none: "20 ms"
    // gives 20.
    const int blank = text.indexOf(QLatin1Char(' '));
    bool ok = false;
    const qlonglong v = (blank < 0 ? text : text.left(blank)).toLongLong(&ok);
    // Text that is not a whole number gives 0. Larger numbers keep their low 16 bits, so 70000
    // gives 70000 - 65536 = 4464.
    return ok ? quint16(quint64(v) & 0xFFFF) : quint16(0);
}

// ---- Diagnosis -----------------------------------------------------------------

std::optional<QString> telescopeDiagText(int code)
{
    // Returns the German source text whatever language is running, so a stored value does not
    // depend on it; telescopeDiagDisplay() makes the text for the user.
    for (const DiagEntry &e : diagEntries)
        if (e.code == code)
            return QString::fromUtf8(e.german);
    return std::nullopt;
}

std::optional<int> telescopeDiagCode(const QString &text)
{
    for (const DiagEntry &e : diagEntries) {
        // Three spellings lead to one code: the source, the compiled-in English one, and the
        // running translation, which may be a third language.
        if (text == QString::fromUtf8(e.german) || text == QString::fromUtf8(e.english)
            || text == QCoreApplication::translate(TranslationContext, e.german))
            return e.code;
    }
    return std::nullopt;
}

QString telescopeDiagDisplay(const QString &stored)
{
    for (const DiagEntry &e : diagEntries) {
        if (stored == QString::fromUtf8(e.german) || stored == QString::fromUtf8(e.english)
            || stored == QCoreApplication::translate(TranslationContext, e.german))
            return QCoreApplication::translate(TranslationContext, e.german);
    }
    // A text from no row is shown as it was stored, not replaced by a blank.
    return stored;
}

QStringList telescopeDiagTexts()
{
    QStringList out;
    for (const DiagEntry &e : diagEntries)
        out.append(QString::fromUtf8(e.german));
    return out;
}

// ---- Protocol ------------------------------------------------------------------

std::pair<QString, QString> protocolParts(const QString &protocol)
{
    const int sep = protocol.indexOf(QLatin1Char(';'));
    // A single name stands for both directions, matching protocolText(), which leaves out the
    // second name when the codes are equal.
    if (sep < 0)
        return {protocol, protocol};
    // Splits at the first semicolon: "Art-Net;sACN" gives "Art-Net" and "sACN". A further
    // semicolon would stay in the second part.
    return {protocol.left(sep), protocol.mid(sep + 1)};
}

// Joins the send and receive protocol into one text, keeping from `previous` what an unknown code
// cannot tell. Codes 0 and 4 give "Art-Net;sACN", 0 and 0 give "Art-Net", and 0 with an unknown
// receive code gives "Art-Net" as well.
QString protocolText(const QString &previous, int sendCode, int receiveCode)
{
    const std::optional<QString> send = NetProtocolCode.text(sendCode);
    const std::optional<QString> receive = NetProtocolCode.text(receiveCode);
    const bool appendReceive = receive && receiveCode != sendCode;
    if (send)
        return appendReceive ? *send + QLatin1Char(';') + *receive : *send;
    // Neither code tells anything new, so the old text stays whole, including its receive part.
    if (!appendReceive)
        return previous;
    // The send code is unknown but the receive code is not: with "sACN;GMA1", send 9 and receive 0
    // the result is "sACN;Art-Net".
    const int sep = previous.indexOf(QLatin1Char(';'));
    const QString sendPart = sep < 0 ? previous : previous.left(sep);
    return sendPart + QLatin1Char(';') + *receive;
}

// ---- Fields --------------------------------------------------------------------

QString fieldName(CodedField field)
{
    switch (field) {
    case CodedField::IPmode: return QStringLiteral("IPmode");
    case CodedField::Protocol: return QStringLiteral("Protocol");
    case CodedField::Net_rate: return QStringLiteral("Net_rate");
    case CodedField::Screentimeout: return QStringLiteral("Screentimeout");
    case CodedField::Menutimeout: return QStringLiteral("Menutimeout");
    case CodedField::SLXDim_Timeout: return QStringLiteral("SLXDim_Timeout");
    case CodedField::SLXPageTimeout: return QStringLiteral("SLXPageTimeout");
    case CodedField::Log_prio: return QStringLiteral("Log_prio");
    case CodedField::Def_screen: return QStringLiteral("Def_screen");
    // Two kinds of device have a fan speed with different tables, so the name adds the device to
    // keep the warnings apart.
    case CodedField::QuennicRM_Fanspeed: return QStringLiteral("Fanspeed (QuennicRM)");
    case CodedField::Brontel_Fanspeed: return QStringLiteral("Fanspeed (Brontel)");
    case CodedField::Fan_Control: return QStringLiteral("Fan_Control");
    case CodedField::Dev_Profile: return QStringLiteral("Dev_Profile");
    case CodedField::Filter: return QStringLiteral("Filter");
    case CodedField::SLMode: return QStringLiteral("SLMode");
    case CodedField::SLXSavebuffer: return QStringLiteral("SLXSavebuffer");
    case CodedField::Akku: return QStringLiteral("Akku");
    case CodedField::Dim_Curve: return QStringLiteral("Dim_Curve");
    case CodedField::Fade_In: return QStringLiteral("Fade_In");
    case CodedField::Fade_Out: return QStringLiteral("Fade_Out");
    case CodedField::Baud: return QStringLiteral("Baud");
    case CodedField::TelescopeDiag: return QStringLiteral("TelescopeDiag");
    }
    // Reached for a value outside the enumeration. The switch has no default, so compilers can
    // warn when a new field is missing from it.
    return QString();
}

// Returns a reference to a table with static storage, so the caller may keep it.
const CodeTable &tableOf(CodedField field)
{
    switch (field) {
    case CodedField::IPmode: return IpModeCode;
    case CodedField::Protocol: return NetProtocolCode;
    case CodedField::Net_rate: return NetRateCode;
    case CodedField::Screentimeout:
    case CodedField::Menutimeout:
    case CodedField::SLXDim_Timeout:
    case CodedField::SLXPageTimeout: return DisplayTimeoutCode;
    case CodedField::Log_prio: return SyslogLevelCode;
    case CodedField::Def_screen: return DefScreenTable;
    case CodedField::QuennicRM_Fanspeed: return RmFanspeedCode;
    // This is the table for replies; the one for the older file layout is not reached through a
    // field.
    case CodedField::Brontel_Fanspeed: return GatewayFanspeedCode;
    case CodedField::Fan_Control: return FanControlCode;
    case CodedField::Dev_Profile: return DevProfileCode;
    case CodedField::Filter: return FilterCode;
    case CodedField::SLMode: return SLModeCode;
    case CodedField::SLXSavebuffer: return SaveBufferCode;
    case CodedField::Akku: return BatteryCode;
    case CodedField::Dim_Curve: return DimCurveCode;
    case CodedField::Fade_In:
    case CodedField::Fade_Out: return FadeTimeCode;
    case CodedField::Baud: return BaudCode;
    case CodedField::TelescopeDiag: break;
    }
    // The diagnosis texts are matched through the translation; only their
    // German sources form a plain table.
    static constexpr Entry diagSources[] = {
        {0x00, "Datenaustausch"}, {0x01, "nicht existent"},       {0x02, "nicht bereit"},
        {0x06, "Konfigurationsfehler"}, {0x20, "Fehler"}, {0x42, "Parameterfehler"},
    };
    // Static, because the function returns a reference to it. Its codes and texts repeat
    // diagEntries and have to be changed together with them.
    static constexpr CodeTable diagTable{diagSources};
    return diagTable;
}

// The text to use for a code without a row. Three fields have one; for the others an unknown code
// stays without a text, so the caller can see it.
std::optional<QString> decodeFallback(CodedField field)
{
    switch (field) {
    case CodedField::Screentimeout: return QString::fromLatin1(Fallback::Screentimeout);
    case CodedField::Menutimeout: return QString::fromLatin1(Fallback::Menutimeout);
    case CodedField::Net_rate: return QString::fromLatin1(Fallback::Net_rate);
    default: return std::nullopt;
    }
}

std::optional<QString> decodeField(CodedField field, int code)
{
    if (field == CodedField::Def_screen) {
        // Tested before the narrowing cast, which would turn 256 into 0 and give a valid-looking
        // screen text.
        if (code < 0 || code > 0xFF)
            return std::nullopt;
        return screenText(quint8(code));
    }
    if (field == CodedField::TelescopeDiag)
        return telescopeDiagText(code);
    // The table comes first, so the fallback is used just for codes that have no row.
    if (std::optional<QString> t = tableOf(field).text(code))
        return t;
    return decodeFallback(field);
}

QString decodeScreentimeout(int code)
{
    // Reading the optional without a test is allowed because decodeFallback() has a text for this
    // field. The same holds for the two functions below; taking one of those cases out would make
    // the matching access undefined.
    return *decodeField(CodedField::Screentimeout, code);
}

QString decodeMenutimeout(int code)
{
    return *decodeField(CodedField::Menutimeout, code);
}

QString decodeNet_rate(int code)
{
    return *decodeField(CodedField::Net_rate, code);
}

// Turns a text into the byte to send and gives a byte in every case, since a field in the datagram
// cannot be left open. Texts without a code are logged together with what is sent instead.
quint8 encodeField(CodedField field, const QString &text)
{
    std::optional<int> code;
    switch (field) {
    case CodedField::Def_screen:
        // Every screen text has its code; only a text the decoder never
        // makes is worth a warning.
        if (isScreenText(text))
            return defScreenCode(text);
        // Leaves `code` empty on purpose, which leads to the warning and code 0 below.
        break;
    case CodedField::TelescopeDiag:
        // The general table knows just the German texts, so this field takes the lookup that also
        // accepts the translated ones.
        code = telescopeDiagCode(text);
        break;
    default:
        code = tableOf(field).code(text);
        break;
    }
    if (code)
        return quint8(*code);

    int sent = 0;
    // The fallback text goes through the same table, so an unknown text is sent as the code whose
    // text decoding would show for an unknown code. Fields without a fallback send 0.
    if (const std::optional<QString> fallback = decodeFallback(field))
        sent = tableOf(field).code(*fallback).value_or(0);
    warnOutside(fieldName(field), text, sent);
    return quint8(sent);
}

quint8 encodeTimeUnit(const QString &text, TimingDevice device, bool protStretch)
{
    if (const std::optional<quint8> code = timeUnitCode(text, device, protStretch))
        return *code;
    // Code 0 is the microsecond unit, or frames per second for a stretch. Just the unit falls
    // back; the number is read separately by timingValue().
    warnOutside(QStringLiteral("the timing units"), text, 0);
    return 0;
}

quint16 encodeDimmerLoad(const QString &text)
{
    if (const std::optional<quint16> code = dimmerLoadCode(text))
        return *code;
    // Code 0 is also the code of "1x 2,5kW", so the warning is the one sign that the text was not
    // recognised.
    warnOutside(QStringLiteral("Dim_type"), text, 0);
    return 0;
}

} // namespace CodeTables
