/*
 * Builds the simulated dimmer's reply from a DravinFields and reads a settings packet back into
 * one. The two layouts differ: the reply holds 40-byte channel records from byte 100, the packet
 * 20-byte records from byte 60, though the settings inside a record sit at the same offsets. Each
 * channel record is shared by a dimmer and a relay, down to single bits of one flag byte. Measured
 * values such as voltage, frequency and temperature go out in the reply but are not touched by a
 * settings packet, so they survive it while the new settings appear in the next reply.
 */
#include "dim_encoder.h"

#include "simbytes.h"

#include <cmath>

namespace SimDim {

namespace {

using SimBytes::put16;
using SimBytes::put8;

// Ties a stage text to the two bytes that stand for it on the wire.
struct Stage
{
    const char *text;
    int high;
    int low;
};

// Only both bytes together identify an entry: the low byte 0x3F occurs with the high bytes 0x00,
// 0x10 and 0x20.
constexpr Stage stages[] = {
    {"1x 2,5kW", 0x00, 0x00},      {"1x 3kW", 0x00, 0x01},        {"2x 3kW", 0x00, 0x03},
    {"4x 3kW", 0x00, 0x0F},        {"6x 3kW", 0x00, 0x3F},        {"1x 5kW", 0x00, 0x41},
    {"2x 3kW 1x 5kW", 0x00, 0x43}, {"2x 5kW", 0x00, 0xC3},        {"4x 3kW 2x 5kW", 0x00, 0xCF},
    {"4x 5kW", 0x03, 0xCF},        {"6x 3kW 3x 5kW", 0x01, 0xFF}, {"6x 5kW", 0x0F, 0xFF},
    {"WM 6x 5kW", 0x10, 0x3F},     {"WM 12x 5kW", 0x1F, 0xFF},    {"WM 18x 3kW", 0x20, 0x3F},
    {"WM 24x 3kW", 0x2F, 0xFF},
};

// The position is the code in both directions, for example 6 for "S-Law"; inserting an entry would
// shift all codes after it.
constexpr const char *curves[] = {
    "Linear", "Logarit", "InvSqar", "TV/BBC", "VIP90", "Fluor", "S-Law", "110V",
    "Flash", "NonDim", "Spec1", "Spec2", "Ostrel", "Analog", "LED 10W", "LED 3W",
};

// Coded by position as well: "0,5 s" is 14 and "1 s" is 19. Texts must match exactly, including
// the decimal comma.
constexpr const char *fades[] = {
    "0",
    "10 ms", "20 ms", "30 ms", "40 ms", "50 ms", "60 ms", "70 ms", "80 ms", "90 ms",
    "0,1 s", "0,2 s", "0,3 s", "0,4 s", "0,5 s", "0,6 s", "0,7 s", "0,8 s", "0,9 s",
    "1 s", "2 s", "3 s", "4 s", "5 s", "6 s", "7 s", "8 s", "9 s",
    "10 s", "20 s", "30 s", "40 s", "50 s", "60 s", "70 s", "80 s", "90 s",
    "100 s",
};

// N is deduced from the array, so the search follows the table's length. A text not found gives 0,
// the same code as the first entry.
template <size_t N>
int indexOf(const char *const (&table)[N], const QString &text)
{
    for (size_t i = 0; i < N; ++i)
        if (text == QString::fromUtf8(table[i]))
            return int(i);
    return 0;
}

// Rounds to the nearest integer, halves away from zero, where a plain cast would turn 2.9 into 2.
int round(float v)
{
    return int(std::lround(v));
}

} // namespace

QByteArray encode(const DravinFields &s)
{
    QByteArray d = SimBytes::head(0x5157, Length);
    // The texts are unique, so at most one entry matches; without a match bytes 16 and 17 keep
    // what the head put there.
    for (const Stage &st : stages) {
        if (s.getDim_type() == QString::fromUtf8(st.text)) {
            put8(d, 16, st.high);
            put8(d, 17, st.low);
        }
    }
    put16(d, 18, s.getPhase_con1());
    put16(d, 20, s.getPhase_con2());
    put16(d, 22, s.getPhase_con3());
    put16(d, 26, s.getVoltage_nom());
    put8(d, 32, s.getMax_Current1());
    put8(d, 33, s.getMax_Current2());
    put8(d, 34, s.getMax_Current3());
    put8(d, 35, s.getMax_Current());
    put16(d, 36, s.getVoltage_calib1());
    put16(d, 38, s.getVoltage_calib2());
    put16(d, 40, s.getVoltage_calib3());
    put8(d, 42, s.getFailmask());
    put8(d, 43, s.getFailinvert());
    put8(d, 44, s.getMax_CurPerCube());
    put8(d, 45, s.getOffset());
    // The device reports its sync and jitter times in fifths.
    put16(d, 46, (175 - s.getSync_Time()) * 5);
    put16(d, 48, s.getJit_Time() * 5);
    put16(d, 50, s.getBypass_Time());
    put16(d, 52, s.getBypass_lvl());
    // Voltages go out in tenths, so 230.4 becomes 2304.
    put16(d, 60, round(s.getVoltage_Now1() * 10));
    put16(d, 62, round(s.getVoltage_Now2() * 10));
    put16(d, 64, round(s.getVoltage_Now3() * 10));
    // Frequencies go out in thousandths: 50.02 becomes 50020, and 65.535 is the most that 16 bits
    // hold.
    put16(d, 66, round(s.getFreq_Now1() * 1000));
    put16(d, 68, round(s.getFreq_Now2() * 1000));
    put16(d, 70, round(s.getFreq_Now3() * 1000));
    put16(d, 72, round(s.getCurrent_NowAll()));

    const QList<DimmerSetup *> dims = s.getDimmerSetup();
    const QList<RelaySetup *> relays = s.getRelaySetup();
    // All 24 slots are visited and the two lists are checked separately, so a slot may carry a
    // dimmer, a relay, both or neither. The last record ends at byte 1059, where the optional
    // relays follow.
    for (int k = 0; k < 24; ++k) {
        const int b = 100 + 40 * k;
        if (k < dims.size()) {
            const DimmerSetup &c = *dims.at(k);
            put16(d, b + 0, c.getDMX_Addr());
            put8(d, b + 6, c.getMode_Dim());
            put8(d, b + 7, indexOf(curves, c.getDim_Curve()));
            put8(d, b + 8, c.getSwitch_Lvl());
            put8(d, b + 10, c.getMin_Lvl());
            put8(d, b + 11, c.getMax_Lvl());
            put8(d, b + 12, indexOf(fades, c.getFade_In()));
            put8(d, b + 13, indexOf(fades, c.getFade_Out()));
            put8(d, b + 14, c.getBackup_Lvl());
            put8(d, b + 15, c.getManual_Lvl());
            // One bit per setting: base load with priority gives 0x05. Bit 0x20 belongs to the
            // relay and is added further down.
            put8(d, b + 16, (c.getBaseload() ? 0x01 : 0) | (c.getBypass() ? 0x02 : 0)
                                | (c.getPriority() ? 0x04 : 0) | (c.getFlag16Bit() ? 0x10 : 0));
            put8(d, b + 18, c.getIOffset());
            put16(d, b + 20, c.getPWM());
            put8(d, b + 27, c.getDimctrl_msg());
            put8(d, b + 28, c.getCur_Reduct());
            put8(d, b + 29, c.getDimctrl_fail());
            put16(d, b + 30, round(c.getCubetemp()));
            put16(d, b + 32, c.getCurrent_Out());
        }
        if (k < relays.size()) {
            const RelaySetup &r = *relays.at(k);
            put16(d, b + 2, r.getDMX_Addr());
            put8(d, b + 9, r.getSwitch_Lvl());
            // The bit is merged into the byte because the dimmer's flags are already there: 0x05
            // becomes 0x25. Writing the whole byte, or handling the relay before the dimmer, would
            // lose one side's flags.
            if (r.getBackup_Lvl())
                d[b + 16] = char(quint8(d.at(b + 16)) | 0x20);
            put16(d, b + 34, round(r.getOut_Current()));
        }
    }

    const QList<RelaySetup *> opt = s.getOptRelaySetup();
    for (int k = 0; k < 3 && k < opt.size(); ++k) {
        const RelaySetup &r = *opt.at(k);
        const int b = 1060 + 12 * k;
        // The two top bits are flags and the two lowest carry bits 8 and 9 of the address. Address
        // 300 (0x12C) with the manual flag gives 0x81 here, and 0x2C belongs in the next byte.
        put8(d, b + 0, ((r.getDMX_Addr() >> 8) & 0x03) | (r.getManual_Lvl() ? 0x80 : 0)
                           | (r.getBackup_Lvl() ? 0x40 : 0));
        put8(d, b + 1, r.getDMX_Addr());
        put16(d, b + 2, r.getSwitch_Lvl());
        put16(d, b + 4, round(r.getMax_Current()));
        put16(d, b + 8, round(r.getOut_Current()));
        // The value is held as text; one that is not a number goes out as 0.
        put8(d, b + 10, r.getDimctrl_Fail().toInt());
    }
    return d;
}

bool applySettings(const QByteArray &d, DravinFields &s)
{
    // 564 is 60 bytes of head and general values, 24 records of 20 and 3 of 8. Opcode 0x5158
    // arrives low byte first. Nothing is set before all tests have passed.
    if (d.size() != 564 || !d.startsWith(QByteArray("Art-Net", 8)) || quint8(d[8]) != 0x58 || quint8(d[9]) != 0x51
        || quint8(d[14]) != 0x7A || quint8(d[15]) != 0x44)
        return false;
    auto u8 = [&d](int at) { return int(quint8(d[at])); };
    auto u16 = [&](int at) { return u8(at) << 8 | u8(at + 1); };
    // An unknown pair of bytes leaves the stage type as it was.
    for (const Stage &st : stages) {
        if (u8(16) == st.high && u8(17) == st.low)
            s.setDim_type(QString::fromUtf8(st.text));
    }
    s.setPhase_con1(quint16(u16(18)));
    s.setPhase_con2(quint16(u16(20)));
    s.setPhase_con3(quint16(u16(22)));
    s.setVoltage_nom(u16(26));
    s.setMax_Current1(u8(32));
    s.setMax_Current2(u8(33));
    s.setMax_Current3(u8(34));
    s.setMax_Current(u8(35));
    s.setVoltage_calib1(u16(36));
    s.setVoltage_calib2(u16(38));
    s.setVoltage_calib3(u16(40));
    s.setFailmask(quint8(u8(42)));
    s.setFailinvert(quint8(u8(43)));
    s.setMax_CurPerCube(u8(44));
    s.setOffset(quint8(u8(45)));
    // Undoes the reply's formula: 100 is sent as (175 - 100) * 5 = 375, and 175 - 375 / 5 is 100
    // again. The integer division drops a remainder.
    s.setSync_Time(175 - u16(46) / 5);
    s.setJit_Time(u16(48) / 5);
    s.setBypass_Time(u16(50));
    s.setBypass_lvl(u16(52));

    // The sizes are set before the lists are fetched, since the loops below index them unchecked.
    s.resizeDimmerSetup(24);
    s.resizeRelaySetup(24);
    s.resizeOptRelaySetup(3);
    const QList<DimmerSetup *> dims = s.getDimmerSetup();
    const QList<RelaySetup *> relays = s.getRelaySetup();
    for (int k = 0; k < 24; ++k) {
        const int b = 60 + 20 * k;
        DimmerSetup &c = *dims.at(k);
        RelaySetup &r = *relays.at(k);
        c.setDMX_Addr(u16(b));
        r.setDMX_Addr(u16(b + 2));
        c.setMode_Dim(quint8(u8(b + 6)));
        // Codes from 16 up have no entry and leave the curve unchanged; the fades below are
        // guarded the same way.
        if (u8(b + 7) < int(std::size(curves)))
            c.setDim_Curve(QString::fromUtf8(curves[u8(b + 7)]));
        c.setSwitch_Lvl(u8(b + 8));
        r.setSwitch_Lvl(u8(b + 9));
        c.setMin_Lvl(u8(b + 10));
        c.setMax_Lvl(u8(b + 11));
        if (u8(b + 12) < int(std::size(fades)))
            c.setFade_In(QString::fromUtf8(fades[u8(b + 12)]));
        if (u8(b + 13) < int(std::size(fades)))
            c.setFade_Out(QString::fromUtf8(fades[u8(b + 13)]));
        c.setBackup_Lvl(u8(b + 14));
        c.setManual_Lvl(u8(b + 15));
        // Dimmer and relay flags are mixed: 0x29 sets the dimmer's base load and the relay's
        // manual and backup levels.
        const int f = u8(b + 16);
        c.setBaseload((f & 0x01) ? 1 : 0);
        c.setBypass((f & 0x02) ? 1 : 0);
        c.setPriority((f & 0x04) ? 1 : 0);
        r.setManual_Lvl((f & 0x08) ? 1 : 0);
        c.setFlag16Bit((f & 0x10) ? 1 : 0);
        r.setBackup_Lvl((f & 0x20) ? 1 : 0);
    }
    const QList<RelaySetup *> opt = s.getOptRelaySetup();
    for (int k = 0; k < 3; ++k) {
        // The optional relays start right after the channel records, at 540, 548 and 556.
        const int b = 60 + 20 * 24 + 8 * k;
        RelaySetup &r = *opt.at(k);
        r.setManual_Lvl((u8(b) & 0x80) ? 1 : 0);
        r.setBackup_Lvl((u8(b) & 0x40) ? 1 : 0);
        // The mask removes the two flag bits read above: 0x81 0x2C gives address 300.
        r.setDMX_Addr((u8(b) & 0x3F) << 8 | u8(b + 1));
        r.setSwitch_Lvl(u16(b + 2));
        r.setMax_Current(float(u16(b + 4)));
    }
    return true;
}

} // namespace SimDim
