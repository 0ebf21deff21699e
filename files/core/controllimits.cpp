#include "controllimits.h"

#include "model/devices/device.h"
#include "model/devices/producttable.h"
#include "model/wire/settingslayout.h"

#include <cmath>

namespace ControlLimits {

namespace {

using CodeTables::CodedField;

constexpr const char *Property = "PropertyConfiguration";

constexpr const char *DimmerDialog = "AdvancedDimConfig";

constexpr Row range(Group group, const char *attribute, const char *widget, qint64 lowest, qint64 highest,
                    const char *form = Property)
{
    return {group, attribute, form, widget, Kind::Range, lowest, highest};
}

// A box of fixed items, `count` of them; the file holds the item's index.
constexpr Row items(Group group, const char *attribute, const char *widget, qint64 count)
{
    return {group, attribute, Property, widget, Kind::Items, 0, count - 1};
}

constexpr Row list(Group group, const char *attribute, const char *widget, CodedField field)
{
    return {group, attribute, Property, widget, Kind::List, 0, 0, field};
}

constexpr Row table[] = {
    // Options page.
    list(Group::Network, "Screentimeout", "Screentime_cb", CodedField::Screentimeout),
    list(Group::Network, "Menutimeout", "Menutime_cb", CodedField::Menutimeout),
    list(Group::Network, "Log_prio", "Logprio_cb", CodedField::Log_prio),
    // The log target and the log level share one 16-bit word; the target
    // edit sets only its bits, the level is the box's.
    {Group::Network, "Log_target", Property, "Logtar_edit", Kind::Bits, 0, 0, CodedField::IPmode,
     LogTargetBits},
    range(Group::Network, "Syslog_port", "syslogport_spin", 1, 65535),
    // The four-port nodes' DMX and display settings.
    range(Group::PortNode, "DMX_len", "dmxtxprotlen_spin", 0, 512),
    range(Group::PortNode, "DMX_frames", "Frames_spin", 3, 44),
    range(Group::PortNode, "Contrast", "Contrast_spin", 0, 100),
    list(Group::PortNode, "Def_screen", "Standardscr_cb", CodedField::Def_screen),
    // The supply's temperatures.
    range(Group::Supply, "Temp_Warn", "warntemp_spin", 0, 99),
    range(Group::Supply, "Temp_Shut", "offtemp_spin", 0, 99),
    // The gateway's Profibus station and SLX times.
    range(Group::Gateway, "PB_Address", "pb_spin", 0, 126),
    range(Group::Gateway, "SLXTime_In", "intime_spin", 0, 31),
    range(Group::Gateway, "SLXTime_Out", "outtime_spin", 0, 31),
    range(Group::Gateway, "SLXDimTime_In", "dimintime_spin", 0, 31),
    range(Group::Gateway, "SLXDimTime_Out", "dimouttime_spin", 0, 31),
    // The dimmer's line settings.
    range(Group::Dimmer, "Voltage_nom", "nominal_spin", 1, 300, DimmerDialog),
    range(Group::Dimmer, "Sync_Time", "sync_spin", 0, 175, DimmerDialog),
    range(Group::Dimmer, "Jit_Time", "jitter_spin", 0, 999, DimmerDialog),
    // The rail controller's bus, yoke and trigger settings.
    range(Group::Rail, "ProfibusMaster", "profimaster_spin", 0, 126),
    range(Group::Rail, "SlaveCount", "devcnt_spin", 0, 30),
    range(Group::Rail, "Yoke_Axis", "axcnt_spin", 0, 16),
    range(Group::Rail, "Yoke_Start", "yokestart_spin", 0, 20),
    range(Group::Rail, "DMX_Start", "dmxstart_spin", 0, 20),
    range(Group::Rail, "DMX_Channel", "dmxcnt_spin", 0, 5),
    range(Group::Rail, "MA_Buffer", "MAtrig_spin", 0, 7),
    range(Group::Rail, "MA_TriggerSend", "triggersend_spin", 0, 512),
    range(Group::Rail, "MA_TriggerRec", "triggerrec_spin", 0, 512),
    // Its target rotation and watchdog times, typed in milliseconds.
    {Group::Rail, "TargetRotationTime", Property, "ttr_edit", Kind::Text, 1000, 300000},
    {Group::Rail, "WatchdogTime", Property, "watchdog_edit", Kind::Text, 0, 10000},
    // A patched device: its parameter set (the box counts from 1, the file
    // from 0), the eight DMX buffers, the start addresses, the count edit
    // and the IO types.
    {Group::Patch, "Param_Set", Property, "paramnum_spin", Kind::Range, 0, 9, CodedField::IPmode, 0, 1},
    items(Group::Patch, "YokeBuffer", "yokebuf_cb", 8),
    range(Group::Patch, "YokeStartAddress", "yokechStart_spin", 1, 512),
    items(Group::Patch, "ExtraCh_Buffer", "extrabuf_cb", 8),
    range(Group::Patch, "ExtraChannelStart", "extrachStart_spin", 1, 512),
    {Group::Patch, "ExtraChannelCount", Property, "extrachcnt_edit", Kind::Text, 0, 235},
    items(Group::Patch, "IO_Type", "iotype_cb", 12),
    // A dimmer channel's and relay's levels, shown in whole percent (the
    // minimum below 30 %, the maximum from it); an optional relay's switch
    // level is a number of its own.
    {Group::DimmerChannel, "Backup_Lvl", Property, "backup_spin", Kind::Percent, 0, 100},
    {Group::DimmerChannel, "Manual_Lvl", Property, "manual_spin", Kind::Percent, 0, 100},
    {Group::DimmerChannel, "Min_Lvl", Property, "min_spin", Kind::Percent, 0, 29},
    {Group::DimmerChannel, "Max_Lvl", Property, "max_spin", Kind::Percent, 30, 100},
    {Group::DimmerChannel, "Switch_Lvl", Property, "switchlvl_spin", Kind::Percent, 0, 100},
    {Group::Relay, "Switch_Lvl", Property, "switchlvl_spin", Kind::Percent, 0, 100},
    range(Group::OptionRelay, "Switch_Lvl", "switchlvl_spin", 0, 100),
};

} // namespace

std::span<const Row> rows()
{
    return table;
}

const Row *of(Group group, QStringView attribute)
{
    for (const Row &row : table) {
        if (row.group == group && attribute == QLatin1String(row.attribute))
            return &row;
    }
    return nullptr;
}

bool inList(const Row &row, QStringView text)
{
    // A start screen keeps the upper bits the device reported beside the
    // kind the box chooses ("Big Addr32").
    if (row.list == CodedField::Def_screen)
        return CodeTables::isScreenText(text.toString());
    return CodeTables::tableOf(row.list).code(text.toString()).has_value();
}

QStringList listTexts(const Row &row)
{
    return CodeTables::tableOf(row.list).texts();
}

bool codeInList(const Row &row, qint64 code)
{
    if (row.list == CodedField::Def_screen)
        return code >= 0 && code <= 255;
    for (const CodeTables::Entry &e : CodeTables::tableOf(row.list).writes()) {
        if (e.code == code)
            return true;
    }
    return false;
}

FileValues::Read<quint16> InBits::operator()(QStringView text) const
{
    // Either spelling of the file's number (a word the device models hold
    // signed), shifted to the word's bits.
    const quint32 fileBits = bits >> shift;
    FileValues::Read<qint64> r = FileValues::whole(text, {-32768.0, 65535.0});
    FileValues::Read<quint16> out;
    out.range = r.range;
    out.verdict = r.verdict;
    if (!r)
        return out;
    const quint32 value = quint32(*r) & 0xFFFF;
    if ((value & ~fileBits) != 0) {
        out.verdict = FileValues::Verdict::OtherBits;
        out.bits = bits;
        return out;
    }
    out.emplace(quint16(value << shift));
    return out;
}

int levelToPercent(int level)
{
    return int(std::lround(level * LevelToPercent));
}

int percentToLevel(int percent)
{
    return int(std::lround(percent / LevelToPercent));
}

FileValues::Read<qint64> OnPercentStep::operator()(QStringView text) const
{
    FileValues::Read<qint64> r =
        FileValues::whole(text, {double(percentToLevel(lowest)), double(percentToLevel(highest))});
    if (r && percentToLevel(levelToPercent(int(*r))) != *r) {
        r.reset();
        r.verdict = FileValues::Verdict::BetweenSteps;
    }
    return r;
}

InBits bitsOf(const Row &row, int shift)
{
    return {row.bits, shift};
}

int joinedOffset(Channel channel, int record)
{
    const int n = qMax(record, 1) - 1;
    switch (channel) {
    case Channel::Dimmer:
        return 2 * n;
    case Channel::Relay:
        return 24 + n;
    case Channel::OptionRelay:
        return 36 + n;
    }
    return 0;
}

qint64 highestAddress(Channel channel, int record)
{
    return ChannelAddressHighest + joinedOffset(channel, record);
}

QList<const char *> keptControls(const Device &device)
{
    using C = ProductTable::DeviceClass;
    const ProductTable::Product *row = ProductTable::find(device.getProduct_type());
    if (!row)
        return {};
    switch (row->deviceClass) {
    case C::Solvane:
        // Its settings packet carries all five; the dialog edits none of them
        // for this product.
        return {"Frames_spin", "dmxtxprotlen_spin", "RDM_group", "Contrast_spin", "Standardscr_cb"};
    case C::Ostavi:
        return {"RDM_group", "Contrast_spin", "Standardscr_cb", "LED_check"};
    case C::Brontel:
        // The first generation's settings packet carries its RDM settings.
        if (!SettingsLayout::laterGateway(device))
            return {"RDM_group"};
        return {};
    case C::QuennicRM:
        // The box only shows the start screen its packet carries.
        return {"Standardscr_cb"};
    case C::Caldrix:
        // Its settings packet carries the display's time-outs and
        // screensaver events.
        return {"Menutime_cb", "Screentime_cb", "Screenevents_check"};
    case C::Quennic:
    case C::QuennicPSU:
    case C::Dravin:
    case C::Node:
        break;
    }
    return {};
}

} // namespace ControlLimits
