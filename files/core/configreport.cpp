/*
 * Builds an HTML report of device settings from the XML the file writer produces, in one pass over
 * its elements. listInput() or singleInput() first fills an Input with that XML and a
 * SectionDevice per device; build() then hands it to a Walker, which needs both, since product,
 * firmware and record form steer what is shown. The Walker gathers one section at a time in
 * separate text buffers and joins them when the section closes. A list of hidden attribute names,
 * started afresh for each section and changed as elements are met, decides the rows and columns,
 * so element order matters.
 */
#include "configreport.h"

#include "devicefilewriter.h"
#include "model/devices/device.h"
#include "model/wire/mergetext.h"
#include "model/wire/portblock.h"
#include "model/devices/producttable.h"
#include "model/wire/settingslayout.h"
#include "model/wire/version.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>

namespace ConfigReport {

namespace {

// Names hidden when a section starts. Matching is by whole name and case: Firmware is hidden here
// while Firmware_vers is not, and Manual_lvl and Manual_Lvl both have to be listed.
const QStringList &baseHiddenKeys()
{
    static const QStringList keys = {
        "Devicetype",     "DHCP",           "Bootmode",       "ESTA",           "Last_conf",      "Port_cnt",
        "Port",           "Product_type",   "RDM",            "Report",         "Screen_stat",    "UBEA",
        "Webconf",        "Status",         "Artnet3",        "Battery",        "Voltage",        "Board_temp",
        "CMOSram",        "Cnt_failstart",  "Cnt_poweron",    "Cnt_uptime",     "Compiledate",    "Compiletime",
        "Compile_vers",   "CPUtemp",        "EEPROM",         "Firmware",       "Flashsize",      "Maxtemp",
        "Mem_free",       "Mem_used",       "Part_nr",        "Prod_date",      "Prog_size",      "RAM",
        "Rep_date",       "XPR_date",       "Dev_Profile",    "State",          "Patchflags",     "Universetable",
        "Universeindex",  "TX_Sub",         "RX_Sub",         "DMX_startcode",  "RX_Mode",        "Ethspeed",
        "Ethduplex",      "Ethspeed_auto",  "RDMflags2",      "RDMflags",       "Serial",         "Timeouts",
        "Filter",         "Manual_lvl",     "Dimctrl_msg",    "Dimctrl_fail",   "PWM",            "IOffset",
        "Cur_Reduct",     "Cubetemp",       "Current_Out",    "Phase_con1",     "Phase_con2",     "Phase_con3",
        "Voltage_calib1", "Voltage_calib2", "Voltage_calib3", "Failmask",       "Failinvert",     "Offset",
        "Bypass_Time",    "Bypass_lvl",     "Voltage_Now1",   "Voltage_Now2",   "Voltage_Now3",   "Freq_Now1",
        "Freq_Now2",      "Freq_Now3",      "Current_NowAll", "Max_CurPerCube", "Manual_Lvl",     "Voltage_In1",
        "Voltage_In2",    "Sec_voltage",    "Current_PSU",    "Min_Tsdr",       "Max_Tsdr",       "Tquiet",
        "Tset",           "GAP",            "HighestStation", "MaxRetries",     "BP_Flag",        "MinSlaveInterval",
        "PollTimeout",    "DataControlTime", "TelescopeDiag",
    };
    return keys;
}

// Leaves the table open; rows are appended behind it and tableClose must follow.
const QString tableOpen = QStringLiteral(
    "<table style=\"height: 180px; width: 100%; border-collapse: collapse; margin-left: auto; margin-right: auto;\" "
    "border=\"1\"><tbody>");
const QString tableClose = QStringLiteral("</tbody></table>");
const QString pairCell = QStringLiteral("<td style=\"width: 50%; height: 18px;\">");

// In this namespace these names are product families, not the device classes of the same name.
constexpr ProductTable::Family Caldrix = ProductTable::Family::Caldrix;
constexpr ProductTable::Family Dravin = ProductTable::Family::Dravin;
constexpr ProductTable::Family QuennicPsu = ProductTable::Family::QuennicPsu;
constexpr ProductTable::Family RailNode = ProductTable::Family::RailMount;
constexpr ProductTable::Family Brontel = ProductTable::Family::Gateway;

// Text is escaped once, where it joins the HTML; escaping twice would show the entity codes to the
// reader.
QString esc(const QString &text)
{
    return text.toHtmlEscaped();
}

// offWord() compares the whole text, so an "off" behind a prefix has to be translated before it
// gets here.
QString cell(const QString &text)
{
    return QStringLiteral("<td>") + esc(offWord(text)) + QStringLiteral("</td>");
}

QString labelCell(const QString &text)
{
    return QStringLiteral("<td><strong>") + esc(text) + QStringLiteral("</strong></td>");
}

// PortConfig_12 gives 12. Without an underscore lastIndexOf returns -1, so the whole name comes
// back.
QString afterLastUnderscore(const QString &name)
{
    return name.mid(name.lastIndexOf(QLatin1Char('_')) + 1);
}

// Numbers in cells: a text that is not one counts as 0.
int intOr0(const QString &text)
{
    // toInt also fails on values beyond int, so 4294967295 counts as 0 here; such values need
    // uintOr0.
    bool ok = false;
    const int v = text.toInt(&ok);
    return ok ? v : 0;
}

quint32 uintOr0(const QString &text)
{
    bool ok = false;
    const quint32 v = text.toUInt(&ok);
    return ok ? v : 0;
}

// Bits 0 to 12 are inputs 1 to 13, and a value with a bit from 16 up set adds the network. 0x10005
// gives In1|In3|Net. Each part brings a leading bar, and the first bar is cut off at the end.
QString mergeText(quint32 value)
{
    QString out;
    for (int bit = 0; bit <= 12; ++bit)
        if (value & (1u << bit))
            out += QStringLiteral("|In") + QString::number(bit + 1);
    if (value & (1u << 13))
        out += QStringLiteral("|Profibus");
    if (value & (1u << 14))
        out += QStringLiteral("|SLX");
    if (value > 0xFFFF)
        out += QStringLiteral("|Net");
    return out.isEmpty() ? out : out.mid(1);
}

// Lists the bytes at odd positions of the decoded value and skips zeros: 00 01 00 02 00 00 gives
// 1;2.
QString universesText(const QString &value)
{
    const QByteArray bytes = QByteArray::fromBase64(value.toLatin1());
    QStringList parts;
    for (int i = 1; i < bytes.size(); i += 2)
        if (quint8(bytes[i]) != 0)
            parts << QString::number(quint8(bytes[i]));
    return parts.join(QLatin1Char(';'));
}

// Serves one build() call: run() may be called once, as doc and sections are not reset. It keeps a
// reference to the Input, which must outlive it.
class Walker
{
public:
    explicit Walker(const Input &in) : in(in) {}

    Output run();

private:
    bool list() const { return in.mode == Mode::List; }
    bool is(ProductTable::Family family) const { return ProductTable::family(dev.product) == family; }
    bool hidden(const QString &key) const { return hiddenKeys.contains(key); }
    // Adds without looking for an existing entry, so a key can be in the list twice. That matters
    // to unhide(), which takes out a single entry.
    void hide(std::initializer_list<const char *> keys)
    {
        for (const char *k : keys)
            hiddenKeys << QLatin1String(k);
    }
    void unhide(const QString &key) { hiddenKeys.removeOne(key); }

    void startSection(const SectionDevice &device);
    void closeSection();
    void general(const QXmlStreamAttributes &attrs);
    void pair(const QString &name, const QString &value);
    QString headerRow(const QXmlStreamAttributes &attrs) const;
    void portElement(const QString &name, const QXmlStreamAttributes &attrs);
    void inputRows(const QString &value);
    void outputRows(const QString &value);
    void dimmerElement(const QString &name, const QXmlStreamAttributes &attrs);
    void recordElement(const QString &name, const QString &label, const QString &first,
                       const QXmlStreamAttributes &attrs, QString &rows);

    const Input &in;
    SectionDevice dev;
    // True between startSection() and closeSection(); elements met outside that span are ignored.
    bool open = false;
    QStringList hiddenKeys;
    // doc collects the finished sections; the other buffers belong to the current one.
    QString main, ports, dimmer, psu, patch, doc;
    // True while main ends in a table row that holds one pair and waits for its second.
    bool openRow = false;
    int sections = 0;
};

// main and ports start with an open table, while dimmer, psu and patch hold bare rows and get
// their table in closeSection(). The hidden names are copied anew, so what one device hid does not
// reach the next.
void Walker::startSection(const SectionDevice &device)
{
    dev = device;
    open = true;
    hiddenKeys = baseHiddenKeys();
    main = tableOpen;
    ports = tableOpen;
    dimmer.clear();
    psu.clear();
    patch.clear();
    openRow = false;
}

// Does nothing when no section is open, so run() can call it before the first entry and again at
// the end.
void Walker::closeSection()
{
    if (!open)
        return;
    open = false;
    ++sections;
    // An odd number of pairs leaves the last row half filled and still open.
    if (openRow)
        main += QStringLiteral("</tr>");
    main += tableClose;
    // The ports buffer is shown for each family and just its heading differs; run() sends Buffer
    // elements there as well as ports.
    if (is(Caldrix))
        main += QStringLiteral("<p>&nbsp;</p><h2>") + esc(QCoreApplication::translate("ConfigReport", "Puffer"))
                + QStringLiteral("</h2>");
    else if (is(RailNode))
        main += QStringLiteral("<p>&nbsp;</p>").repeated(7) + QStringLiteral("<h2>Ports</h2>");
    else
        main += QStringLiteral("<p>&nbsp;</p><h2>Ports</h2>");
    main += ports + tableClose;
    if (is(Dravin))
        main += QStringLiteral("<p>&nbsp;</p><h2>Dimmer</h2>") + tableOpen + dimmer + tableClose;
    if (is(QuennicPsu))
        main += QStringLiteral("<p>&nbsp;</p><h2>PSU</h2>") + tableOpen + psu + tableClose;
    if (is(Caldrix))
        main += QStringLiteral("<p>&nbsp;</p><h2>PatchDevices</h2>") + tableOpen + patch + tableClose;
    doc += QStringLiteral("<div align=\"right\">") + esc(in.date) + esc(in.time)
           + QStringLiteral("</div><div style=\"font-size:230px;font-family:Arial;color:red;\" align=\"left\">"
                            "<strong>QUV</strong><br></div><h1 align=\"center\">")
           + esc(QCoreApplication::translate("ConfigReport", "Konfiguration %1").arg(dev.shortname))
           + QStringLiteral("</h1><p align=\"justify\"></p><p>&nbsp;</p>") + main;
    if (list())
        doc += QStringLiteral("<p class=\"pagebreak\"></p>");
}

// Puts two name and value pairs in one table row. openRow flips with each call: the first pair
// opens the row, the second closes it.
void Walker::pair(const QString &name, const QString &value)
{
    const QString cells = pairCell + QStringLiteral("<strong>") + esc(name) + QStringLiteral("</strong></td>") + pairCell
                          + esc(offWord(value)) + QStringLiteral("</td>");
    if (!openRow) {
        main += QStringLiteral("<tr style=\"height: 18px;\">") + cells;
        openRow = true;
    } else {
        main += cells + QStringLiteral("</tr>");
        openRow = false;
    }
}

// Takes the elements for which run() has no handler of their own. Names hidden here stay hidden
// until the section ends, so they also shape the tables that follow.
void Walker::general(const QXmlStreamAttributes &attrs)
{
    if (is(Brontel)) {
        // The test keeps Break from being listed twice, so that the single unhide() in
        // portElement() can bring it back.
        if (dev.laterGateway && !hidden(QStringLiteral("Break")))
            hide({"Break", "MAB", "DMX_Frames"});
        else
            hide({"Port6Termination", "Port7Termination", "StaticFilter"});
    } else if (is(Dravin)) {
        hide({"Temp_Warn", "Temp_Shut"});
    }
    for (const QXmlStreamAttribute &a : attrs) {
        const QString name = a.name().toString();
        const QString value = a.value().toString();
        // Reaches just the attributes that come after Brokermode, as earlier ones have already
        // been shown.
        if (list() && name == QLatin1String("Brokermode") && value == QLatin1String("0"))
            hide({"Broker_IP", "Broker_port"});
        // The packed port tables become rows of the ports buffer, not a pair. They are taken
        // before the hidden test, so hiding these names has no effect.
        if (name == QLatin1String("Ports_In")) {
            inputRows(value);
            continue;
        }
        if (name == QLatin1String("Ports_Out")) {
            outputRows(value);
            continue;
        }
        if (hidden(name))
            continue;
        // The version as the page shows it: 1.00, not the file's 1.
        if (name == QLatin1String("Firmware_vers")) {
            // A text that is not a number falls through and is shown as written.
            bool ok = false;
            const double version = value.toDouble(&ok);
            if (ok) {
                pair(name, QString::number(version, 'f', 2));
                continue;
            }
        }
        pair(name, value);
    }
}

// The columns are the attributes visible at this moment. Rows skip by the same list, so hiding or
// unhiding a name between the header and the last row would shift the cells.
QString Walker::headerRow(const QXmlStreamAttributes &attrs) const
{
    QString row = QStringLiteral("<tr>") + labelCell(QStringLiteral("#"));
    for (const QXmlStreamAttribute &a : attrs)
        if (!hidden(a.name().toString()))
            row += labelCell(a.name().toString());
    return row + QStringLiteral("</tr>");
}

// Draws one port row, with the header before record 1. The hiding has to come first, as
// headerRow() reads the list and later rows rely on the same choice.
void Walker::portElement(const QString &name, const QXmlStreamAttributes &attrs)
{
    if (dev.longRecords && (is(RailNode) || is(Brontel)))
        hide({"Mergemode", "RX_Uni"});
    else
        hide({"Universes", "Mergev2"});

    if (name == QLatin1String("PortConfig_1") || name == QLatin1String("Buffer_1")) {
        if (is(Brontel)) {
            // The port timings are shown where the device reports them.
            if (!dev.gatewayPortTimings) {
                hide({"Break", "MAB", "MBB", "Prot_stretch"});
            } else {
                // Undoes the hiding that general() did for a later gateway.
                unhide(QStringLiteral("Break"));
                unhide(QStringLiteral("MAB"));
            }
        }
        // Its value is folded into the Priority cell, so it gets no column.
        if (!hidden(QStringLiteral("DMXInPriority")))
            hide({"DMXInPriority"});
        ports += headerRow(attrs);
    }

    auto has = [&name](const char *n) { return name.contains(QLatin1String(n)); };
    // Digits are matched anywhere in the name. Rows end at record 13, for a Brontel at 10, and for
    // a later gateway at 8.
    if (has("14") || has("15") || has("16"))
        return;
    if (is(Brontel)) {
        if (has("13") || has("12") || has("11"))
            return;
        if (dev.laterGateway && (has("10") || has("9")))
            return;
    }

    ports += QStringLiteral("<tr>");
    for (int i = 0; i < attrs.size(); ++i) {
        const QString an = attrs[i].name().toString();
        const QString av = attrs[i].value().toString();
        if (an == QLatin1String("Universes")) {
            if (!hidden(an))
                ports += cell(universesText(av));
            continue;
        }
        if (an == QLatin1String("Priority")) {
            // DMXInPriority replaces the priority when it is the last attribute and not 0, and the
            // result is capped at 200. Priority 100 with DMXInPriority 150 shows 150; with 250 it
            // shows 200.
            int prio = intOr0(av);
            const QXmlStreamAttribute &last = attrs.last();
            if (last.name() == QLatin1String("DMXInPriority") && intOr0(last.value().toString()) != 0)
                prio = intOr0(last.value().toString());
            ports += cell(QString::number(std::min(prio, 200)));
            continue;
        }
        // The label goes in before the first attribute's cell, even if that attribute is hidden.
        // Universes and Priority leave the loop body earlier, so neither may be the first
        // attribute.
        if (i == 0)
            ports += labelCell(afterLastUnderscore(name));
        if (an == QLatin1String("Port_Conf")) {
            // Whole values are compared, not bits: 1 is OUT, 3 is IN, the rest OFF. cell() then
            // turns OFF into the translated word.
            const int conf = intOr0(av);
            ports += cell(conf == 1 ? QStringLiteral("OUT") : conf == 3 ? QStringLiteral("IN") : QStringLiteral("OFF"));
        } else if (an == QLatin1String("Mergev2")) {
            // Written unsigned, so values from 2^31 up are read as such.
            if (!hidden(an))
                ports += cell(mergeText(uintOr0(av)));
        } else if (!hidden(an)) {
            ports += cell(av);
        }
    }
    ports += QStringLiteral("</tr>");
}

// Decodes the packed table and adds a row per enabled port. Labels use the block index, so a
// skipped port leaves a gap in the numbers.
void Walker::inputRows(const QString &value)
{
    const QByteArray table = QByteArray::fromBase64(value.toLatin1());
    QString rows;
    // Whole blocks only: a shorter tail is not a port.
    for (int k = 0;; ++k) {
        // The loop has no count of its own; it ends at the first block that cannot be read in
        // full.
        const std::optional<PortBlock> b = PortBlock::read(table, k);
        if (!b)
            break;
        if (!(b->byte(0) & 0x01))
            continue;
        // Byte 7 is read as signed, so 0xFF shows as -1, while byte 9 is shown unsigned. The top
        // bit of byte 0 is the RDM flag.
        rows += QStringLiteral("<tr>") + labelCell(QStringLiteral("INPort") + QString::number(k + 1))
                + cell(QStringLiteral("Universe: ") + QString::number(b->universe()))
                + cell(QStringLiteral(" Timeout: ") + QString::number(qint8(b->byte(7))))
                + cell(QStringLiteral(" Priority: ") + QString::number(b->byte(9)))
                + cell(QStringLiteral(" RDM: ") + QLatin1String((b->byte(0) & 0x80) ? "1" : "0")) + QStringLiteral("</tr>");
    }
    ports += rows;
}

void Walker::outputRows(const QString &value)
{
    const QByteArray table = QByteArray::fromBase64(value.toLatin1());
    QString rows;
    for (int k = 0;; ++k) {
        const std::optional<PortBlock> b = PortBlock::read(table, k);
        if (!b)
            break;
        const quint8 f = b->byte(0);
        // Bit 0 is enough on any product, bit 1 alone just on a Dravin.
        if (!((f & 0x01) || ((f & 0x02) && is(Dravin))))
            continue;
        // Translated here because cell() would see " Timeout: off" as a whole and leave it alone.
        const QString timeout = offWord(PortBlock::signalLossText(b->signalLoss()));
        // The sources as the port dialog lists them, in its words for the
        // device's firmware ("HTP;Network;DMX-In3").
        const quint8 src = b->mergeMode();
        // The same merge byte reads differently by firmware, so the encoding is chosen from the
        // section's version before decoding.
        const PortBlocks::MergeEncoding encoding =
            FirmwareVersion::fromFloat(dev.firmware).above(2, 9) ? PortBlocks::MergeEncoding::HtpLtp
                                                                 : PortBlocks::MergeEncoding::Classic;
        // 0 has no sources to list and shows the off word. The last argument can be true just for
        // the third block, and there only if it is a dimmer port.
        const QString sources =
            src == 0 ? offWord(QStringLiteral("off")) : MergeText::fromByte(src, encoding, k == 2 && b->dimmerPort());
        rows += QStringLiteral("<tr>") + labelCell(QStringLiteral("OUTPort") + QString::number(k + 1))
                + cell(QStringLiteral("Universe: ") + QString::number(b->universe()))
                + cell(QStringLiteral(" Timeout: ") + timeout) + cell(QStringLiteral(" Mergemode: ") + sources)
                + cell(QStringLiteral(" RDM: ") + QLatin1String((f & 0x80) ? "1" : "0")) + QStringLiteral("</tr>");
    }
    ports += rows;
}

// The header hangs on DimmerSetup_1 and is written before the row test, so it stands even when
// that channel's own row is left out.
void Walker::dimmerElement(const QString &name, const QXmlStreamAttributes &attrs)
{
    if (name == QLatin1String("DimmerSetup_1"))
        dimmer += headerRow(attrs);
    // A first attribute that is 0 or not a number drops the row. The empty test must precede
    // first().
    if (attrs.isEmpty() || uintOr0(attrs.first().value().toString()) == 0)
        return;
    dimmer += QStringLiteral("<tr>") + labelCell(afterLastUnderscore(name));
    for (const QXmlStreamAttribute &a : attrs) {
        const QString an = a.name().toString();
        if (hidden(an))
            continue;
        if (an == QLatin1String("Mode_Dim"))
            dimmer += cell(intOr0(a.value().toString()) == 0 ? QStringLiteral("Dim") : QStringLiteral("Relay"));
        else
            dimmer += cell(a.value().toString());
    }
    dimmer += QStringLiteral("</tr>");
}

// Shared by patch devices and power supplies. rows is the buffer to append to, and the element
// named by first brings the header, so it has to come before its siblings.
void Walker::recordElement(const QString &name, const QString &label, const QString &first,
                           const QXmlStreamAttributes &attrs, QString &rows)
{
    if (name == first)
        rows += headerRow(attrs);
    rows += QStringLiteral("<tr>") + labelCell(label);
    for (const QXmlStreamAttribute &a : attrs)
        if (!hidden(a.name().toString()))
            rows += cell(a.value().toString());
    rows += QStringLiteral("</tr>");
}

// Reads start elements alone, since the data sits in attributes. On malformed XML atEnd() turns
// true, and the part read so far is still closed and returned.
Output Walker::run()
{
    QXmlStreamReader xml(in.xml);
    const QString root = list() ? QStringLiteral("Listroot") : QStringLiteral("root");
    // A single device has no Entry element to open its section, so it is opened up front.
    if (!list())
        startSection(in.device);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QString name = xml.name().toString();
        if (name == root)
            continue;
        // The wrapper is skipped but its children are not, as the reader moves on into them.
        if (name.contains(QLatin1String("ParameterSet")))
            continue;
        if (list() && name.startsWith(QLatin1String("Entry"))) {
            // Each entry is drawn with the device the writer put there.
            closeSection();
            // Entry12 gives 12, the key into entries. A bad or unknown number gets a default
            // SectionDevice, so the section is still drawn.
            bool ok = false;
            const int n = name.mid(5).toInt(&ok);
            startSection(ok ? in.entries.value(n) : SectionDevice());
            continue;
        }
        if (!open)
            continue;
        const QXmlStreamAttributes attrs = xml.attributes();
        // Names are matched mostly by substring and the first hit wins; what is left goes to
        // general().
        if (name.contains(QLatin1String("PortConfig")) || name.contains(QLatin1String("Buffer")))
            portElement(name, attrs);
        else if (name.contains(QLatin1String("DimmerSetup")) || name.contains(QLatin1String("RelaySetup")))
            dimmerElement(name, attrs);
        else if (name.contains(QLatin1String("PatchDevice")))
            recordElement(name, afterLastUnderscore(name), QStringLiteral("PatchDevice_1"), attrs, patch);
        else if (name == QLatin1String("PSU1") || name == QLatin1String("PSU2") || name == QLatin1String("PSU3")
                 || name == QLatin1String("PSU4"))
            recordElement(name, name.right(1), QStringLiteral("PSU1"), attrs, psu);
        else
            general(attrs);
    }
    // The last section has no following Entry to close it.
    closeSection();
    Output out;
    out.html = doc;
    out.styleSheet = styleSheet(in.mode);
    out.sections = sections;
    return out;
}

} // namespace

// Ignores case, so OFF and off are both replaced, while a longer text that contains the word is
// not.
QString offWord(const QString &text)
{
    return text.compare(QLatin1String("off"), Qt::CaseInsensitive) == 0
        ? QCoreApplication::translate("ConfigReport", "aus")
        : text;
}

// Takes the values out of the device so that the walk itself needs no Device. The three layout
// flags are settled here through SettingsLayout.
SectionDevice SectionDevice::of(const Device &device)
{
    SectionDevice s;
    s.shortname = device.getShortname();
    s.product = device.getProduct_type();
    s.revision = device.getRevision();
    s.firmware = device.getFirmware_vers();
    s.laterGateway = SettingsLayout::laterGateway(device);
    s.longRecords = SettingsLayout::portRecords(device) == SettingsLayout::PortRecords::Long;
    s.gatewayPortTimings = SettingsLayout::gatewayPorts(device) == SettingsLayout::GatewayPorts::InPortPacket;
    return s;
}

QString styleSheet(Mode mode)
{
    QString css = QStringLiteral("table{border-style: solid; border-color: black; border-width: 1px;border-collapse: "
                                 "collapse;}th,td{padding: 2px; text-align:left;}");
    // closeSection() writes paragraphs of this class in list mode alone.
    if (mode == Mode::List)
        css += QStringLiteral(".pagebreak {page-break-before: always;text-align:right;}");
    return css;
}

Output build(const Input &input)
{
    return Walker(input).run();
}

// Returns the writer's result but fills entries either way. date and time are left as the caller
// set them.
bool listInput(const QList<const Device *> &devices, Input &input)
{
    input.mode = Mode::List;
    input.xml.clear();
    // Entries from an earlier use of the same Input could otherwise be matched to the new XML.
    input.entries.clear();
    QBuffer buffer(&input.xml);
    buffer.open(QIODevice::WriteOnly);
    QList<int> written;
    const bool ok = DeviceFileWriter::writeDeviceList(buffer, devices, &written);
    // The index in devices is the key, and run() looks it up by the number in the Entry name, so
    // both must count alike. Devices that were not written get no entry: with 0 and 2 written,
    // entries holds 0 and 2.
    for (int i : written)
        input.entries.insert(i, SectionDevice::of(*devices[i]));
    return ok;
}

// Leaves entries as it was, since run() reads it in list mode only; the one section uses
// input.device.
bool singleInput(const Device &device, Input &input)
{
    input.mode = Mode::Single;
    input.xml.clear();
    input.device = SectionDevice::of(device);
    QBuffer buffer(&input.xml);
    buffer.open(QIODevice::WriteOnly);
    return DeviceFileWriter::writeSingleDevice(buffer, &device);
}

} // namespace ConfigReport
