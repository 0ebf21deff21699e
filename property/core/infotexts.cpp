/*
 * Turns a device record into lists of text lines, a label and a value parted by tabs, for
 * hardware, software, counters and dimmer details. The first three builders cast the device to
 * NetworkNode for its DeviceInfo and use a default-constructed one when the cast fails, so they
 * still return their lines, filled with default values. The product type or the device's class
 * then decides which extra lines appear. The dimmer builder reads a Dravin instead, gets its block
 * counts from PropertyRules::dimCounts and hands status bits to the decoding helpers. The device
 * is only read, and nothing but constant tables outlives a call.
 */
#include "infotexts.h"

#include "propertyrules.h"

#include "model/devices/products.h"
#include "model/wire/version.h"

#include <QCoreApplication>

using PropertyRules::Product;
using PropertyRules::uptoNul;

namespace {

// Translates the table texts at run time. QT_TRANSLATE_NOOP merely marks a literal for extraction,
// so the context here has to be the same as in those tables or the lookup finds nothing and
// returns the source text.
QString trText(const char *text)
{
    return QCoreApplication::translate("PropertyConfiguration", text);
}

// Up to six significant digits without trailing zeros: 48.5 gives "48.5", 230.0 gives "230", and
// 1234567 switches to "1.23457e+06".
QString general(double value)
{
    return QString::number(value, 'g', 6);
}

// Two decimals in every case, so 3 gives "3.00" and 12.345 is rounded to two places.
QString fixed2(double value)
{
    return QString::number(value, 'f', 2);
}

// Goes by the product type text and not by the C++ class. The two can disagree, which is why
// callers that need a subclass still check their qobject_cast.
Product productOfShown(const Device &device)
{
    return PropertyRules::productOf(device.getProduct_type());
}

} // namespace

namespace InfoTexts {

QStringList hardwareLines(const Device &device)
{
    QStringList lines;
    // qobject_cast gives null for a device of another class. The empty DeviceInfo then stands in,
    // so the code below needs no null checks.
    const auto *node = qobject_cast<const NetworkNode *>(&device);
    const DeviceInfo info = node ? node->getDeviceInfo() : DeviceInfo();
    const Product product = productOfShown(device);

    lines << QCoreApplication::translate("PropertyConfiguration", "CPU Hersteller: \t") + uptoNul(info.getCPUmanufact());
    lines << QCoreApplication::translate("PropertyConfiguration", "CPU Board: \t") + uptoNul(info.getCPUboard());
    lines << QCoreApplication::translate("PropertyConfiguration", "Board Version: \t") + uptoNul(info.getBoard_vers());
    // Component info is one tab-separated text. Splitting yields at least one part, even from an
    // empty text, so parts[0] in the loop below is valid whenever the loop runs.
    const QStringList parts = uptoNul(info.getComponent_info()).split(QLatin1Char('\t'));
    lines << QCoreApplication::translate("PropertyConfiguration", "Komponenteninfo: \t") + parts.value(0);
    for (qsizetype i = 1; i < parts.size(); ++i) {
        // Drops empty parts and repeats of the first one. "A", "", "A", "B" gives a line for A and
        // an indented one for B. Repeats among the later parts are kept.
        if (!parts[i].isEmpty() && parts[i] != parts[0])
            lines << QStringLiteral("\t\t") + parts[i];
    }
    // A reading of exactly 0 counts as "no sensor value". The fallback text is part of the
    // translated string, so a translation has to carry both label and wording.
    if (info.getCPUtemp() != 0)
        lines << QCoreApplication::translate("PropertyConfiguration", "Maximaltemperatur: \t") + general(info.getCPUtemp()) + QStringLiteral("°C");
    else
        lines << QCoreApplication::translate("PropertyConfiguration", "Maximaltemperatur: \tnicht verfügbar");
    // The type text selects these lines, while the battery state needs the Ostavi class. If the
    // cast fails, the label stays and its value is empty.
    if (product == Product::Ostavi) {
        lines << QCoreApplication::translate("PropertyConfiguration", "Batterie: \t\t") + fixed2(info.getBattery()) + QStringLiteral(" V");
        const auto *ostavi = qobject_cast<const Ostavi *>(&device);
        lines << QCoreApplication::translate("PropertyConfiguration", "Akkustatus: \t") + (ostavi ? uptoNul(ostavi->getAkku()) : QString());
    }
    // Just these three products get a supply voltage line. Their battery line has the same label
    // as the Ostavi one, and the two conditions exclude each other, so it appears at most once.
    if (product == Product::Caldrix || product == Product::QuennicRM || product == Product::Brontel) {
        lines << QCoreApplication::translate("PropertyConfiguration", "Spannung: \t") + fixed2(info.getVoltage()) + QStringLiteral(" V");
        lines << QCoreApplication::translate("PropertyConfiguration", "Batterie: \t\t") + fixed2(info.getBattery()) + QStringLiteral(" V");
    }
    lines << QCoreApplication::translate("PropertyConfiguration", "Seriennummer: \t") + uptoNul(info.getSerial());
    if (product == Product::QuennicRM)
        lines << QCoreApplication::translate("PropertyConfiguration", "Teilenummer: \t") + uptoNul(info.getPart_nr());
    lines << QCoreApplication::translate("PropertyConfiguration", "MAC Adresse: \t") + device.getMAC();
    lines << QCoreApplication::translate("PropertyConfiguration", "Flash Größe: \t") + QString::number(info.getFlashsize());
    lines << QCoreApplication::translate("PropertyConfiguration", "RAM Größe: \t") + QString::number(info.getRAM());
    lines << QCoreApplication::translate("PropertyConfiguration", "EEPROM Größe: \t") + QString::number(info.getEEPROM());
    // Same convention as the maximum temperature above: 0 means no reading.
    if (info.getBoard_temp() != 0)
        lines << QCoreApplication::translate("PropertyConfiguration", "Board Temperatur: \t") + general(info.getBoard_temp()) + QStringLiteral("°C");
    else
        lines << QCoreApplication::translate("PropertyConfiguration", "Board Temperatur: \tnicht verfügbar");
    return lines;
}

QStringList softwareLines(const Device &device)
{
    QStringList lines;
    const auto *node = qobject_cast<const NetworkNode *>(&device);
    const DeviceInfo info = node ? node->getDeviceInfo() : DeviceInfo();
    const Product product = productOfShown(device);
    // The float is converted once so that the range test below compares version numbers and not
    // rounded floating-point values.
    const FirmwareVersion version = FirmwareVersion::fromFloat(device.getFirmware_vers());

    lines << QStringLiteral("Software Version: \t") + uptoNul(info.getSoftware_ver());
    // An invalid date formats as an empty string, so this line then shows its label alone. The
    // compile time further down is left out entirely in that case.
    lines << QStringLiteral("Software Date Time: \t") + info.getSoftware_date().toString(Qt::TextDate);
    lines << QStringLiteral("Firmwareversion: \t") + fixed2(device.getFirmware_vers());
    const QByteArray build = info.getFirmware();
    // The build number is printed for this firmware range only. The emptiness test has to come
    // before at(0), which requires an existing byte.
    if (version.between(2, 0, 3, 0) && !build.isEmpty()) {
        // Two raw bytes, high byte first: 0x01 0x2C gives 1 * 256 + 44 = 300. The quint8 casts
        // keep bytes from 0x80 up from turning negative where char is signed. A single byte counts
        // as the high one, with 0 as the low.
        const int high = quint8(build.at(0));
        const int low = build.size() > 1 ? quint8(build.at(1)) : 0;
        lines << QStringLiteral("Firmware Build: \t") + QString::number(high * 256 + low);
    }
    // QuennicRM shows a fixed name in place of the type text the device reports.
    if (product == Product::QuennicRM)
        lines << QCoreApplication::translate("PropertyConfiguration", "Produkttyp: \t") + QStringLiteral("OemQuvQuennicRM");
    else
        lines << QCoreApplication::translate("PropertyConfiguration", "Produkttyp: \t") + device.getProduct_type();
    lines << QStringLiteral("Prog Size: \t") + QString::number(info.getProg_size());
    if (product == Product::Caldrix || product == Product::Brontel || product == Product::QuennicRM)
        lines << QStringLiteral("BIOS-Version: \t") + uptoNul(info.getBIOS_ver());
    if (info.getCompiletime().isValid())
        lines << QCoreApplication::translate("PropertyConfiguration", "Compiler Zeit: \t") + info.getCompiletime().toString(Qt::TextDate);
    lines << QStringLiteral("Compiler Version: \t") + uptoNul(info.getCompile_vers());
    // Day, month and two-digit year, whatever the locale: 5 March 2024 gives "05/03/24".
    lines << QCoreApplication::translate("PropertyConfiguration", "Compiler Datum: \t") + info.getProd_date().toString(QStringLiteral("dd/MM/yy"));
    return lines;
}

QStringList counterLines(const Device &device)
{
    QStringList lines;
    const auto *node = qobject_cast<const NetworkNode *>(&device);
    const DeviceInfo info = node ? node->getDeviceInfo() : DeviceInfo();
    const EthernetStats s = info.getEthernetStats();
    // Null for other classes. This pointer alone steers the second MAC address, the source of the
    // media text and the meaning of the detailed counters below.
    const auto *q3 = qobject_cast<const Quennic3 *>(&device);
    const auto dec = [](int v) { return QString::number(v); };
    // Reads the int's bits as unsigned, for counters that can pass 2147483647: a stored -1 prints
    // as 4294967295. The dec helper would show a minus sign.
    const auto udec = [](int v) { return QString::number(quint32(v)); };

    if (q3)
        lines << QCoreApplication::translate("PropertyConfiguration", "2. MAC Adresse: \t") + uptoNul(q3->getMAC2());
    lines << QStringLiteral("Power On Start: \t") + dec(info.getCnt_poweron());
    lines << QCoreApplication::translate("PropertyConfiguration", "Fehlstarts: \t") + dec(info.getCnt_failstart());
    lines << QStringLiteral("Uptime: \t\t") + uptoNul(info.getCnt_uptime());
    // The newlines are part of the translated text, so this one list entry brings its own blank
    // lines around the heading.
    lines << QCoreApplication::translate("PropertyConfiguration", "\n------Netzwerk Informationen------\n");
    lines << QStringLiteral("Media: \t\t") + uptoNul(q3 ? q3->getNetmedia() : s.getMedia());
    lines << QStringLiteral("RX Packets: \t") + dec(s.getRX_Packets());
    lines << QStringLiteral("TX Packets: \t") + dec(s.getTX_Packets());
    lines << QStringLiteral("RX Bytes: \t\t") + udec(s.getRX_Bytes());
    lines << QStringLiteral("TX Bytes: \t\t") + udec(s.getTX_Bytes());
    lines << QStringLiteral("RX Errors: \t") + dec(s.getRX_Errors());
    lines << QStringLiteral("TX Errors: \t") + dec(s.getTX_Errors());
    lines << QStringLiteral("RX Dropped: \t") + dec(s.getRX_Dropped());
    lines << QStringLiteral("TX Dropped: \t") + dec(s.getTX_Dropped());
    lines << QStringLiteral("Multicasted Packets: \t") + udec(s.getMulticast());
    lines << QStringLiteral("Collisions: \t\t") + dec(s.getCollisions());
    // On a Quennic3 the detailed error fields carry the second interface's counters, so getter
    // names and labels differ on purpose: getRX_OverErrors holds the received packets of If1. Keep
    // each pair as it is when editing. Length errors get no line in this branch, and TX Compressed
    // is common to both.
    if (q3) {
        lines << QStringLiteral("RX Packets If1: \t") + dec(s.getRX_OverErrors());
        lines << QStringLiteral("TX Packets If1: \t") + dec(s.getRX_CrcErrors());
        lines << QStringLiteral("RX Bytes If1: \t") + dec(s.getRX_FrameErrors());
        lines << QStringLiteral("TX Bytes If1: \t") + dec(s.getRX_FifoErrors());
        lines << QStringLiteral("RX Errors If1: \t") + dec(s.getRX_MissedErrors());
        lines << QStringLiteral("TX Errors If1: \t") + dec(s.getTX_AbortedErrors());
        lines << QStringLiteral("RX Dropped If1: \t") + dec(s.getTX_CarrierErrors());
        lines << QStringLiteral("TX Dropped If1: \t") + dec(s.getTX_FifoErrors());
        lines << QStringLiteral("RX Multicast If1: \t") + dec(s.getTX_HeartbeatErrors());
        lines << QStringLiteral("Collisions If1: \t") + dec(s.getTX_WindowErrors());
        lines << QStringLiteral("TX Multicast If1: \t") + dec(s.getRX_Compressed());
    } else {
        lines << QStringLiteral("RX Length Errors: \t") + dec(s.getRX_LengthErrors());
        lines << QStringLiteral("RX Over Errors: \t") + dec(s.getRX_OverErrors());
        lines << QStringLiteral("RX Crc Errors: \t") + dec(s.getRX_CrcErrors());
        lines << QStringLiteral("RX Frame Errors: \t") + dec(s.getRX_FrameErrors());
        lines << QStringLiteral("RX Fifo Errors: \t") + dec(s.getRX_FifoErrors());
        lines << QStringLiteral("RX Missed Errors: \t") + dec(s.getRX_MissedErrors());
        lines << QStringLiteral("TX Aborted Errors: \t") + dec(s.getTX_AbortedErrors());
        lines << QStringLiteral("TX Carrier Errors: \t") + dec(s.getTX_CarrierErrors());
        lines << QStringLiteral("TX Fifo Errors: \t") + dec(s.getTX_FifoErrors());
        lines << QStringLiteral("TX Heartbeat Errors: \t") + dec(s.getTX_HeartbeatErrors());
        lines << QStringLiteral("TX Windows Errors: \t") + dec(s.getTX_WindowErrors());
        lines << QStringLiteral("RX Compressed: \t") + dec(s.getRX_Compressed());
    }
    lines << QStringLiteral("TX Compressed: \t") + dec(s.getTX_Compressed());
    return lines;
}

// Lists the set bits as names: bits 0 to 5 are Dimmer1 to 6, bits 6 to 11 NonDim1 to 6, bits 12 to
// 14 Option Relay 1 to 3. Bit 15 is not read. 0x1041 has bits 0, 6 and 12 and gives "Dimmer1,
// NonDim1, Option Relay 1". A word of 0 gives an empty text.
QString phaseChannels(quint16 word)
{
    QString text;
    for (int bit = 0; bit < 15; ++bit) {
        if (!(word & (1u << bit)))
            continue;
        // Each group restarts its numbering at 1, hence the offsets: bit 6 gives 6 - 5 = 1 and bit
        // 12 gives 12 - 11 = 1.
        if (bit < 6)
            text += QStringLiteral("Dimmer%1, ").arg(bit + 1);
        else if (bit < 12)
            text += QStringLiteral("NonDim%1, ").arg(bit - 5);
        else
            text += QStringLiteral("Option Relay %1, ").arg(bit - 11);
    }
    // Removes the separator after the last name. With no bit set the text is empty and nothing is
    // cut.
    if (text.endsWith(QLatin1String(", ")))
        text.chop(2);
    return text;
}

// Joins the texts of all set bits, lowest bit first. 0x09 has bits 0 and 3 and gives "Dimmer aus
// Dimmer manuell ". Each text ends in a space that acts as separator, so the result keeps one at
// its end.
QString dimmerMessages(quint8 message)
{
    if (message == 0)
        return QCoreApplication::translate("PropertyConfiguration", "keine");
    // The index is the bit number, so the order must not change. The null entry at bit 2 marks the
    // one text that is not translated, "Backup Level ", which the loop below puts in.
    static const char *const texts[8] = {
        QT_TRANSLATE_NOOP("PropertyConfiguration", "Dimmer aus "),
        QT_TRANSLATE_NOOP("PropertyConfiguration", "Dimmer an "),
        nullptr,
        QT_TRANSLATE_NOOP("PropertyConfiguration", "Dimmer manuell "),
        QT_TRANSLATE_NOOP("PropertyConfiguration", "Minimal Level erreicht "),
        QT_TRANSLATE_NOOP("PropertyConfiguration", "Maximal Level erreicht "),
        QT_TRANSLATE_NOOP("PropertyConfiguration", "Baseload an "),
        QT_TRANSLATE_NOOP("PropertyConfiguration", "Bypass an "),
    };
    QString text;
    for (int bit = 0; bit < 8; ++bit) {
        if (!(message & (1u << bit)))
            continue;
        text += texts[bit] ? trText(texts[bit]) : QStringLiteral("Backup Level ");
    }
    return text;
}

// Works like dimmerMessages with its own table, reading bits 0 to 7: 0x82 gives "Cube Fehler
// Kurzschluss ".
QString dimmerErrors(int errors)
{
    if (errors == 0)
        return QCoreApplication::translate("PropertyConfiguration", "keine");
    // Indexed by bit number. Unlike the message table it has no null entry, so the loop passes
    // each one to trText unchecked; a new null here would need a test there.
    static const char *const texts[8] = {
        QT_TRANSLATE_NOOP("PropertyConfiguration", "Baseboard Fehler "),
        QT_TRANSLATE_NOOP("PropertyConfiguration", "Cube Fehler "),
        QT_TRANSLATE_NOOP("PropertyConfiguration", "Übertemperatur "),
        QT_TRANSLATE_NOOP("PropertyConfiguration", "Power In Fehler "),
        QT_TRANSLATE_NOOP("PropertyConfiguration", "Power Out Fehler "),
        QT_TRANSLATE_NOOP("PropertyConfiguration", "Überspannung "),
        QT_TRANSLATE_NOOP("PropertyConfiguration", "Überlast "),
        QT_TRANSLATE_NOOP("PropertyConfiguration", "Kurzschluss "),
    };
    QString text;
    for (int bit = 0; bit < 8; ++bit) {
        if (errors & (1 << bit))
            text += trText(texts[bit]);
    }
    return text;
}

QStringList dimmerLines(const Device &device)
{
    const auto *dravin = qobject_cast<const Dravin *>(&device);
    // Both conditions are needed: the cast gives access to the dimmer fields, and the type text
    // must name the same product.
    if (!dravin || productOfShown(device) != Product::Dravin)
        return {};
    QStringList lines;
    const QString type = uptoNul(dravin->getDim_type());
    // "WM" types get neither the phase connection lines nor any relay block.
    const bool wm = type.contains(QLatin1String("WM"));
    lines << QCoreApplication::translate("PropertyConfiguration", "-------------Dimmer Informationen------------\n");
    lines << QCoreApplication::translate("PropertyConfiguration", "Dimmertyp: \t") + type;
    if (!wm) {
        lines << QStringLiteral("Phase Connections L1: \t") + phaseChannels(dravin->getPhase_con1());
        lines << QStringLiteral("Phase Connections L2: \t") + phaseChannels(dravin->getPhase_con2());
        lines << QStringLiteral("Phase Connections L3: \t") + phaseChannels(dravin->getPhase_con3());
    }
    lines << QCoreApplication::translate("PropertyConfiguration", "Spannungskalibrierung L1: \t") + QString::number(dravin->getVoltage_calib1());
    lines << QCoreApplication::translate("PropertyConfiguration", "Spannungskalibrierung L2: \t") + QString::number(dravin->getVoltage_calib2());
    lines << QCoreApplication::translate("PropertyConfiguration", "Spannungskalibrierung L3: \t") + QString::number(dravin->getVoltage_calib3());
    // Upper case is applied to the digits alone, so the "0x" from the label stays lower case: 255
    // shows as 0xFF.
    lines << QCoreApplication::translate("PropertyConfiguration", "Fehlermaske: \t0x") + QString::number(dravin->getFailmask(), 16).toUpper();
    lines << QCoreApplication::translate("PropertyConfiguration", "Fehlerinvertierung: \t0x") + QString::number(dravin->getFailinvert(), 16).toUpper();
    lines << QCoreApplication::translate("PropertyConfiguration", "Maximalstrom pro Cube(in A): \t") + QString::number(dravin->getMax_CurPerCube());
    // Two whole strings and not a label plus a word, so each state is translated as a unit. Any
    // nonzero offset counts as on.
    lines << (dravin->getOffset() != 0 ? QCoreApplication::translate("PropertyConfiguration", "Strom-Offset-Kalibrierung: \tan") : QCoreApplication::translate("PropertyConfiguration", "Strom-Offset-Kalibrierung: \taus"));
    lines << QStringLiteral("BypassTime: \t") + QString::number(dravin->getBypass_Time());
    lines << QStringLiteral("BypassLevel: \t") + QString::number(dravin->getBypass_lvl());
    lines << QCoreApplication::translate("PropertyConfiguration", "Aktuelle Spannung L1: \t") + general(dravin->getVoltage_Now1()) + QStringLiteral("V");
    lines << QCoreApplication::translate("PropertyConfiguration", "Aktuelle Spannung L2: \t") + general(dravin->getVoltage_Now2()) + QStringLiteral("V");
    lines << QCoreApplication::translate("PropertyConfiguration", "Aktuelle Spannung L3: \t") + general(dravin->getVoltage_Now3()) + QStringLiteral("V");
    lines << QCoreApplication::translate("PropertyConfiguration", "Aktuelle Frequenz L1: \t") + fixed2(dravin->getFreq_Now1()) + QStringLiteral("Hz");
    lines << QCoreApplication::translate("PropertyConfiguration", "Aktuelle Frequenz L2: \t") + fixed2(dravin->getFreq_Now2()) + QStringLiteral("Hz");
    lines << QCoreApplication::translate("PropertyConfiguration", "Aktuelle Frequenz L3: \t") + fixed2(dravin->getFreq_Now3()) + QStringLiteral("Hz");
    // The raw sum is divided by ten for display: 123 shows as "12.3A". The float divisor keeps the
    // decimal place.
    lines << QCoreApplication::translate("PropertyConfiguration", "Aktueller Strom L1 + L2 + L3: \t") + general(dravin->getCurrent_NowAll() / 10.0f) + QStringLiteral("A");
    lines << QCoreApplication::translate("PropertyConfiguration", "\n----------Dimmer Kanäle---------\n");

    const PropertyRules::DimCounts counts = PropertyRules::dimCounts(type);
    // The dimmer and relay lists share one numbering: the 3 kW entries come first and the 5 kW
    // ones follow. The pointers are only read here.
    const QList<DimmerSetup *> dimmers = dravin->getDimmerSetup();
    const QList<RelaySetup *> relays = dravin->getRelaySetup();
    const auto dimmerBlock = [&](const QString &title, int index) {
        // value() returns null past the end of the list, so a type text that promises more
        // channels than the device reported just gives fewer blocks.
        const DimmerSetup *d = dimmers.value(index);
        if (!d)
            return;
        lines << title;
        lines << QStringLiteral("\t Dimmercontrol Message: ") + dimmerMessages(d->getDimctrl_msg());
        lines << QCoreApplication::translate("PropertyConfiguration", "\t Dimmercontrol Fehler: ") + dimmerErrors(d->getDimctrl_fail());
    };
    const auto relayBlock = [&](const QString &title, int index) {
        const RelaySetup *r = relays.value(index);
        if (!r)
            return;
        bool ok = false;
        // Relay errors arrive as decimal text, unlike the dimmers' numeric field. Text that is no
        // number counts as 0 and reads "keine".
        const int fail = uptoNul(r->getDimctrl_Fail()).trimmed().toInt(&ok);
        lines << title;
        // Keeps the low byte, the eight bits dimmerErrors knows. 256 becomes 0 and therefore reads
        // "keine".
        lines << QCoreApplication::translate("PropertyConfiguration", "\t Dimmercontrol Fehler: ") + dimmerErrors(ok ? (fail & 0xff) : 0);
    };
    // Titles count from 1 and list positions from 0, hence k - 1.
    for (int k = 1; k <= counts.kw3; ++k)
        dimmerBlock(QStringLiteral("Dimmer %1").arg(k), k - 1);
    if (!wm) {
        for (int k = 1; k <= counts.kw3; ++k)
            relayBlock(QStringLiteral("Relay %1").arg(k), k - 1);
    }
    // 5 kW positions start after the 3 kW ones: with kw3 = 6, "5kW Dimmer 1" reads entry 6. The
    // relay loop below uses the same offset.
    for (int k = 1; k <= counts.kw5; ++k)
        dimmerBlock(QStringLiteral("5kW Dimmer %1").arg(k), counts.kw3 + k - 1);
    if (!wm) {
        for (int k = 1; k <= counts.kw5; ++k)
            relayBlock(QStringLiteral("5kW Relay %1").arg(k), counts.kw3 + k - 1);
    }
    return lines;
}

} // namespace InfoTexts
