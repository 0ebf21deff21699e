/*
 * Builds repeatable device settings from a small seed and compares them field by field with what
 * was decoded. The builders compute each value from the seed, the record's index or a constant, so
 * the same arguments give the same state again. The compare functions take the built state first
 * and the decoded one second, and return an empty string when they agree or a text naming the
 * first difference. Builders and comparisons belong together: a field added to one needs its
 * counterpart in the other, and some timings are rewritten before comparing because the decoded
 * text uses another unit. Seeds must not be negative, since they index the text tables through a
 * remainder.
 */
#include "replystates.h"

#include <QStringList>

namespace SimReplyStates {

namespace {

// The leading space belongs to the suffix, so that appending it to a number gives "88 µs"
// directly.
const QString Micro = QStringLiteral(" \u00b5s");

// The table sizes are repeated as plain remainders where the tables are used (16 here, 8 for
// fades, 4 for stages, 5 for bauds, 6 for diagnoses), so a new entry is not reached until that
// number changes too.
const char *const curves[] = {"Linear", "Logarit", "InvSqar", "TV/BBC", "VIP90", "Fluor", "S-Law", "110V",
                              "Flash", "NonDim", "Spec1", "Spec2", "Ostrel", "Analog", "LED 10W", "LED 3W"};
const char *const fades[] = {"0", "20 ms", "0,5 s", "1 s", "9 s", "10 s", "90 s", "100 s"};
const char *const stages[] = {"1x 3kW", "6x 5kW", "4x 5kW", "WM 24x 3kW"};
const char *const bauds[] = {"9600 bps", "1.5 Mbps", "45.45 kbps", "??", "12 Mbps"};
const char *const diagnoses[] = {"Datenaustausch", "nicht existent", "nicht bereit",
                                 "Konfigurationsfehler", "Fehler", "Parameterfehler"};

// Returns an empty string for equal values. Both values must have the same type, since T is
// deduced from each of them, and floats are compared exactly, without tolerance. Byte arrays are
// shown in hex, so that unprintable bytes stay readable.
template <typename T>
QString diff(const char *what, int index, const T &sent, const T &got)
{
    if (sent == got)
        return {};
    QString s, g;
    if constexpr (std::is_same_v<T, QString>) {
        s = sent;
        g = got;
    } else if constexpr (std::is_same_v<T, QByteArray>) {
        s = QString::fromLatin1(sent.toHex());
        g = QString::fromLatin1(got.toHex());
    } else {
        s = QString::number(sent);
        g = QString::number(got);
    }
    return QStringLiteral("%1[%2]: sent %3, decoded %4").arg(QLatin1String(what)).arg(index).arg(s, g);
}

// Collects the first difference.
struct Diff
{
    // Empty as long as nothing differed; the compare functions also read it to stop early.
    QString first;
    template <typename T>
    void check(const char *what, int index, const T &sent, const T &got)
    {
        // Later differences are ignored, so the order of the checks decides which one is reported.
        if (first.isEmpty())
            first = diff(what, index, sent, got);
    }
};

// Marks a count of ten-microsecond steps, so "27 *10µs" means 270 µs. It does not end in Micro,
// which has a space before the unit, and so the two suffixes cannot be confused.
const QString Tens = QStringLiteral(" *10\u00b5s");

// Chooses the unit by (i + seed) % 4, so four consecutive values of i pass through all four cases.
// With seed 0, i = 0 gives "88 µs", 1 gives "2 ms", 2 gives "2 s" and 3 gives "100030 µs", while 7
// gives "27 *10µs".
QString timing(int i, int seed, SimQnrm::Product product)
{
    switch ((i + seed) % 4) {
    case 0: return QString::number(88 + i) + Micro;
    case 1: return QString::number(1 + i) + QStringLiteral(" ms");
    case 2: return QString::number(2 + seed % 7) + QStringLiteral(" s");
    default:
        // The rail mount's large value stays within sixteen bits and is no multiple of ten in
        // general, such as 65532 µs for i = 3; the other products get times above 65535 µs that
        // divide evenly by ten.
        if (product == SimQnrm::Product::RailMount)
            return QString::number(65535 - i) + Micro;
        // Tens of µs, also for a time that µs would hold.
        if ((i + seed) / 4 % 2)
            return QString::number(20 + i) + Tens;
        return QString::number(100000 + 10 * i) + Micro;
    }
}

// A timing as the reply's unit table reads it: unit 3 is the value times
// ten in µs.
QString shown(const QString &text)
{
    // Only the tens suffix is rewritten; texts in µs, ms, s or fps pass through unchanged.
    if (!text.endsWith(Tens))
        return text;
    // The suffix is cut off and the count multiplied, so "27 *10µs" becomes "270 µs".
    return QString::number(text.chopped(Tens.size()).toLongLong() * 10) + Micro;
}

} // namespace

// Fills every port from its index and the seed. Several fields run in opposite directions or with
// different periods, so that a record read from the wrong position or two exchanged fields usually
// show up as a difference.
QList<PortConfig> ports(int count, SimQnrm::Product product, int seed)
{
    QList<PortConfig> out;
    for (int i = 0; i < count; ++i) {
        PortConfig p;
        p.setPort_Conf(quint8((i + seed) % 5));
        p.setrdm(quint8((i + seed) % 2));
        // This flag changes every second port while rdm changes on each one, so any four
        // consecutive ports cover all four combinations of the two.
        p.setrdm_disc(quint8((i / 2 + seed) % 2));
        // Every third port from port 0 carries -1, and every fourth from port 1 carries -128 as
        // its input timeout, the lowest value of a signed byte; a decoder that drops the sign
        // fails on these.
        p.setOut_Timeout(i % 3 == 0 ? -1 : i + seed);
        p.setIn_Timeout(i % 4 == 1 ? -128 : 10 + i);
        p.setRX_Sub(i);
        // The seed moves the number by 256, so both of its bytes matter: seed 2 gives port 0 the
        // value 513.
        p.setRX_Uni(0x100 * seed + i + 1);
        p.setTX_Sub(15 - i % 16);
        p.setTX_Uni(0x7FFF - i - seed);
        p.setMergemode(quint16(i % 3));
        p.setRX_Mode(quint8(i % 4));
        p.setTX_Mode(quint8(3 - i % 4));
        // Only port 2 has a nonzero start code, so a list of fewer than three ports does not
        // exercise it.
        p.setDMX_startcode(i == 2 ? 0xCC : 0);
        p.setProt_len(512 - i);
        // The offsets 0 to 3 give each port all four cases of timing, one per field, and the next
        // port has them shifted by one field.
        p.setBreak(timing(i, seed, product));
        p.setMAB(timing(i + 1, seed, product));
        p.setMBB(timing(i + 2, seed, product));
        p.setProt_stretch(timing(i + 3, seed, product));
        p.setPriority(quint16(100 + i));
        // The length depends on the product: the four-port device has 8 bytes per port and the
        // others 32.
        const int universes = product == SimQnrm::Product::FourPort ? 8 : 32;
        QByteArray u(universes, '\0');
        // The sum wraps at 256. Port 1 with seed 0 holds 7, 8, 9 and so on, so each port's bytes
        // start 7 higher than those of the port before.
        for (int j = 0; j < universes; ++j)
            u[j] = char(quint8(i * 7 + j + seed));
        p.setUniverses(u);
        // Odd ports carry 65536, which does not fit sixteen bits, and even ports a negative
        // number, such as -7 for port 2, so both width and sign must survive.
        p.setMergev2(i % 2 ? 0x10000 : -5 - i);
        p.setPatchflags(i * 3 + seed);
        p.setDMXInPriority(quint8(i * 10));
        out.append(p);
    }
    return out;
}

// Takes the sixteen gateway ports and replaces only their four timings, leaving the other fields
// as ports set them. Break and MBB become whole multiples of 10 µs.
QList<PortConfig> newerGatewayPorts(int seed, bool stretchInFrames)
{
    QList<PortConfig> out = ports(16, SimQnrm::Product::Gateway, seed);
    const auto tens = [](int n) { return QString::number(10 * n) + Micro; };
    for (int i = 0; i < out.size(); ++i) {
        PortConfig &p = out[i];
        const int k = (i + seed) % 4;
        // Every fourth port gets a break above 65535 µs: with seed 0, port 3 has "100030 µs" and
        // port 0 has "90 µs".
        p.setBreak(k == 3 ? tens(10000 + i) : tens(9 + i + seed));
        // MAB in the unit of tens itself, short as it is.
        p.setMAB(QString::number(1 + (i + seed) % 8) + Tens);
        // With seed 0, port 1 has 70010 µs; the other ports cycle through 0, 10 and 20 µs by
        // index, so zero is covered as well.
        p.setMBB(k == 1 ? tens(7000 + i) : tens(i % 3));
        if (stretchInFrames)
            p.setProt_stretch(QString::number(25 + (i + seed) % 20) + QStringLiteral(" fps"));
        else
            p.setProt_stretch(timing(i + 3, seed, SimQnrm::Product::RailMount));
    }
    return out;
}

// Builds a dimmer with 24 dimmer channels, 24 relays and 3 optional relays. Most device-wide
// values are fixed, and the seed shifts a few of them, such as the stage text and the first
// calibration value.
DravinFields dimmer(int seed)
{
    DravinFields d;
    d.setDim_type(QString::fromUtf8(stages[seed % 4]));
    d.setPhase_con1(quint16(1 + seed));
    d.setPhase_con2(2);
    d.setPhase_con3(0xFFFF);
    d.setVoltage_nom(230);
    d.setMax_Current1(16);
    d.setMax_Current2(25);
    d.setMax_Current3(255);
    d.setMax_Current(63);
    d.setVoltage_calib1(1000 + seed);
    d.setVoltage_calib2(999);
    d.setVoltage_calib3(1001);
    d.setFailmask(0xA5);
    d.setFailinvert(0x0F);
    // Negative, so that the sign has to survive the round trip.
    d.setMax_CurPerCube(-3);
    d.setOffset(1);
    d.setSync_Time(155 - seed);
    d.setJit_Time(20);
    d.setBypass_Time(300);
    d.setBypass_lvl(128);
    // The measured values are whole or half numbers, which a float holds exactly; compareDimmer
    // relies on that because it tests floats for equality.
    d.setVoltage_Now1(230.0f);
    d.setVoltage_Now2(229.0f);
    d.setVoltage_Now3(0.0f);
    d.setFreq_Now1(50.0f);
    d.setFreq_Now2(49.5f);
    d.setFreq_Now3(60.0f);
    d.setCurrent_NowAll(float(42 + seed));
    // The lists must have their sizes before the loops below, which fetch the entries by index and
    // write through the pointers.
    d.resizeDimmerSetup(24);
    d.resizeRelaySetup(24);
    d.resizeOptRelaySetup(3);
    for (int k = 0; k < 24; ++k) {
        DimmerSetup *c = d.getDimmerSetup().at(k);
        c->setDMX_Addr(1 + k * 2 + seed);
        c->setMode_Dim(quint8(k % 2));
        c->setDim_Curve(QString::fromUtf8(curves[(k + seed) % 16]));
        c->setSwitch_Lvl(k * 10);
        c->setMin_Lvl(k);
        // Minimum and maximum cannot cross in 24 channels: the last has 23 and 232.
        c->setMax_Lvl(255 - k);
        c->setFade_In(QString::fromUtf8(fades[k % 8]));
        // Three entries ahead of the fade-in, so the two texts differ on each channel: channel 0
        // has "0" and "1 s".
        c->setFade_Out(QString::fromUtf8(fades[(k + 3) % 8]));
        c->setBackup_Lvl(k * 3);
        c->setManual_Lvl(200 - k);
        // Baseload, Bypass, Priority and Flag16Bit follow the four low bits of k, so the first
        // sixteen channels cover every combination. Channel 5 (binary 0101) has Baseload and
        // Priority set and the other two clear.
        c->setBaseload(quint8(k % 2));
        c->setBypass(quint8((k / 2) % 2));
        c->setPriority(quint8((k / 4) % 2));
        c->setFlag16Bit(quint8((k / 8) % 2));
        c->setIOffset(k - 12);
        c->setPWM(1000 + k);
        c->setDimctrl_msg(quint8(k));
        c->setCur_Reduct(k % 50);
        // The upper four bits are always set and the lower four count, so channel 17 has 0xF1.
        c->setDimctrl_fail(quint8(0xF0 + k % 16));
        c->setCubetemp(float(30 + k));
        c->setCurrent_Out(k * 100);
        // Ordinary relays get just the four fields that compareDimmer checks for them; the
        // optional relays below get seven.
        RelaySetup *r = d.getRelaySetup().at(k);
        r->setDMX_Addr(100 + k);
        r->setSwitch_Lvl(128 + k);
        r->setBackup_Lvl(quint8((k + 1) % 2));
        r->setOut_Current(float(k));
    }
    for (int k = 0; k < 3; ++k) {
        RelaySetup *r = d.getOptRelaySetup().at(k);
        // The three addresses are 784, 1022 and 1021.
        r->setDMX_Addr(k == 0 ? 784 : 1023 - k);
        r->setManual_Lvl(quint8(k % 2));
        r->setBackup_Lvl(quint8((k + 1) % 2));
        r->setSwitch_Lvl(500 + k);
        r->setMax_Current(float(10 + k));
        r->setOut_Current(float(k));
        // This field is text, and the three relays have "-1", "0" and "1".
        r->setDimctrl_Fail(QString::number(k - 1));
    }
    return d;
}

// Builds a controller with 10 parameter sets and 30 patch devices. Unlike in dimmer nothing is
// resized here, so a new CaldrixFields must already hold that many entries.
CaldrixFields controller(int seed)
{
    CaldrixFields c;
    c.setProfibusMaster(1 + seed % 2);
    c.setBaud(QString::fromUtf8(bauds[seed % 5]));
    c.setTSL(300);
    c.setMin_Tsdr(11);
    c.setMax_Tsdr(150);
    c.setTquiet(1);
    c.setTset(2);
    // Odd seeds give a negative value and even ones 98304, which needs more than sixteen bits, so
    // at least two seeds are needed to cover both.
    c.setTargetRotationTime(seed % 2 ? -2 : 98304);
    c.setGAP(10);
    c.setHighestStation(125);
    c.setMaxRetries(3);
    c.setBP_Flag(1);
    c.setMinSlaveInterval(6);
    c.setPollTimeout(1000);
    c.setDataControlTime(120);
    c.setWatchdogTime(2000);
    c.setSlaveCount(-128 + seed);
    c.setYoke_Start(1);
    c.setYoke_Axis(12);
    c.setDMX_Start(20);
    c.setDMX_Channel(6);
    c.setControlMask(0x3FFF);
    c.setMA_Buffer(7);
    c.setMA_TriggerSend(511);
    c.setMA_TriggerRec(3);
    for (int k = 0; k < 10; ++k) {
        ParameterSet *s = c.getParameterSet().at(k);
        // Names fill their 31 bytes, as the device pads them with zero bytes.
        QByteArray name = QStringLiteral("Set %1 \u00e4").arg(k + seed).toUtf8();
        // The padding counts bytes, not characters: "Set 0 ä" takes 8 bytes in UTF-8, because the
        // last letter needs two, and so gets 23 zero bytes.
        name.append(QByteArray(31 - name.size(), '\0'));
        s->setName(QString::fromUtf8(name));
        // The first two sets have negative counts, -5 and -2; from the third on they are positive.
        s->setDMXCount(k * 3 - 5);
        QByteArray bytes(68, '\0');
        for (int j = 0; j < 68; ++j)
            bytes[j] = char(quint8(k * 68 + j + seed));
        s->setParameterBytes(bytes);
    }
    for (int k = 0; k < 30; ++k) {
        PatchDevice *p = c.getPatchDevice().at(k);
        // Devices 11 and 23 have no set. The others copy the name of the set they refer to, so
        // device 12 has the name of set 2; the sets must therefore be filled first.
        p->setParam_Set(k % 12 == 11 ? 10 : k % 10); // 10 names no set
        p->setParam_Name(k % 12 == 11 ? QStringLiteral("not available")
                                       : c.getParameterSet().at(k % 10)->getName());
        p->setYokeBuffer(k % 8);
        p->setYokeStartAddress(1 + k * 17);
        // Cycles through -1, -2 and -3, so this buffer is negative on every device.
        p->setExtraCh_Buffer(-1 - k % 3);
        p->setExtraChannelStart(600 + k);
        p->setExtraChannelCount(k % 5);
        p->setTelescopeNumber(k + 1);
        p->setTelescopeDiag(QString::fromUtf8(diagnoses[(k + seed) % 6]));
        p->setIO_Type(k % 4);
    }
    return c;
}

// Compares the fields that the record of this layout and product carries. Fields outside that
// record are not checked, although ports fills them all. The decoded pointers must not be null.
QString comparePorts(const QList<PortConfig> &sent, const QList<PortConfig *> &decoded, int layout,
                     SimQnrm::Product product)
{
    Diff d;
    d.check("port count", 0, int(sent.size()), int(decoded.size()));
    const bool fourPort = product == SimQnrm::Product::FourPort;
    // The four-port device uses the long record whatever the layout; the other products do so only
    // with layout 17.
    const bool longRecord = fourPort || layout == 17;
    // A count mismatch is already a difference, so in that case no port is looked at.
    for (int i = 0; i < sent.size() && i < decoded.size() && d.first.isEmpty(); ++i) {
        const PortConfig &s = sent.at(i);
        const PortConfig &g = *decoded.at(i);
        d.check("Port_Conf", i, s.getPort_Conf(), g.getPort_Conf());
        d.check("rdm", i, s.getrdm(), g.getrdm());
        d.check("rdm_disc", i, s.getrdm_disc(), g.getrdm_disc());
        d.check("Out_Timeout", i, s.getOut_Timeout(), g.getOut_Timeout());
        d.check("In_Timeout", i, s.getIn_Timeout(), g.getIn_Timeout());
        d.check("TX_Uni", i, s.getTX_Uni(), g.getTX_Uni());
        d.check("RX_Mode", i, s.getRX_Mode(), g.getRX_Mode());
        d.check("TX_Mode", i, s.getTX_Mode(), g.getTX_Mode());
        d.check("DMX_startcode", i, s.getDMX_startcode(), g.getDMX_startcode());
        d.check("Prot_len", i, s.getProt_len(), g.getProt_len());
        // Only the sent text is converted, because the decoded one is expected in plain µs: "1
        // *10µs" sent must come back as "10 µs".
        d.check("Break", i, shown(s.getBreak()), g.getBreak());
        d.check("MAB", i, shown(s.getMAB()), g.getMAB());
        d.check("MBB", i, shown(s.getMBB()), g.getMBB());
        d.check("Prot_stretch", i, shown(s.getProt_stretch()), g.getProt_stretch());
        d.check("Priority", i, s.getPriority(), g.getPriority());
        if (longRecord) {
            d.check("Universes", i, s.getUniverses(), g.getUniverses());
            d.check("Mergev2", i, s.getMergev2(), g.getMergev2());
            d.check("Patchflags", i, s.getPatchflags(), g.getPatchflags());
            // The rail mount's long record is compared without this field.
            if (product != SimQnrm::Product::RailMount)
                d.check("DMXInPriority", i, s.getDMXInPriority(), g.getDMXInPriority());
        } else {
            d.check("RX_Sub", i, s.getRX_Sub(), g.getRX_Sub());
            d.check("RX_Uni", i, s.getRX_Uni(), g.getRX_Uni());
            d.check("TX_Sub", i, s.getTX_Sub(), g.getTX_Sub());
            d.check("Mergemode", i, s.getMergemode(), g.getMergemode());
        }
    }
    return d.first;
}

// Reports the device-wide values first, then list lengths, dimmer channels, relays and optional
// relays, so an early mismatch hides those after it.
QString compareDimmer(const DravinFields &s, const Dravin &g)
{
    Diff d;
    d.check("Dim_type", 0, s.getDim_type(), g.getDim_type());
    d.check("Phase_con1", 0, s.getPhase_con1(), g.getPhase_con1());
    d.check("Phase_con2", 0, s.getPhase_con2(), g.getPhase_con2());
    d.check("Phase_con3", 0, s.getPhase_con3(), g.getPhase_con3());
    d.check("Voltage_nom", 0, s.getVoltage_nom(), g.getVoltage_nom());
    d.check("Max_Current1", 0, s.getMax_Current1(), g.getMax_Current1());
    d.check("Max_Current2", 0, s.getMax_Current2(), g.getMax_Current2());
    d.check("Max_Current3", 0, s.getMax_Current3(), g.getMax_Current3());
    d.check("Max_Current", 0, s.getMax_Current(), g.getMax_Current());
    d.check("Voltage_calib1", 0, s.getVoltage_calib1(), g.getVoltage_calib1());
    d.check("Voltage_calib2", 0, s.getVoltage_calib2(), g.getVoltage_calib2());
    d.check("Voltage_calib3", 0, s.getVoltage_calib3(), g.getVoltage_calib3());
    d.check("Failmask", 0, s.getFailmask(), g.getFailmask());
    d.check("Failinvert", 0, s.getFailinvert(), g.getFailinvert());
    d.check("Max_CurPerCube", 0, s.getMax_CurPerCube(), g.getMax_CurPerCube());
    d.check("Offset", 0, s.getOffset(), g.getOffset());
    d.check("Sync_Time", 0, s.getSync_Time(), g.getSync_Time());
    d.check("Jit_Time", 0, s.getJit_Time(), g.getJit_Time());
    d.check("Bypass_Time", 0, s.getBypass_Time(), g.getBypass_Time());
    d.check("Bypass_lvl", 0, s.getBypass_lvl(), g.getBypass_lvl());
    d.check("Voltage_Now1", 0, s.getVoltage_Now1(), g.getVoltage_Now1());
    d.check("Voltage_Now2", 0, s.getVoltage_Now2(), g.getVoltage_Now2());
    d.check("Voltage_Now3", 0, s.getVoltage_Now3(), g.getVoltage_Now3());
    d.check("Freq_Now1", 0, s.getFreq_Now1(), g.getFreq_Now1());
    d.check("Freq_Now2", 0, s.getFreq_Now2(), g.getFreq_Now2());
    d.check("Freq_Now3", 0, s.getFreq_Now3(), g.getFreq_Now3());
    d.check("Current_NowAll", 0, s.getCurrent_NowAll(), g.getCurrent_NowAll());
    const QList<DimmerSetup *> sd = s.getDimmerSetup(), gd = g.getDimmerSetup();
    const QList<RelaySetup *> sr = s.getRelaySetup(), gr = g.getRelaySetup();
    // A length mismatch is recorded here, before the loops, which stop at the shorter list and so
    // never read past either end.
    d.check("DimmerSetup count", 0, int(sd.size()), int(gd.size()));
    d.check("RelaySetup count", 0, int(sr.size()), int(gr.size()));
    // A channel is compared as a whole, so the report names its index but not the field. It
    // bypasses check and must test first itself to keep an earlier difference.
    for (int k = 0; k < sd.size() && k < gd.size(); ++k) {
        // Every field of a dimmer channel is carried.
        if (d.first.isEmpty() && !(*sd.at(k) == *gd.at(k)))
            d.first = QStringLiteral("DimmerSetup[%1] differs").arg(k);
    }
    for (int k = 0; k < sr.size() && k < gr.size(); ++k) {
        d.check("Relay DMX_Addr", k, sr.at(k)->getDMX_Addr(), gr.at(k)->getDMX_Addr());
        d.check("Relay Switch_Lvl", k, sr.at(k)->getSwitch_Lvl(), gr.at(k)->getSwitch_Lvl());
        d.check("Relay Backup_Lvl", k, sr.at(k)->getBackup_Lvl(), gr.at(k)->getBackup_Lvl());
        d.check("Relay Out_Current", k, sr.at(k)->getOut_Current(), gr.at(k)->getOut_Current());
    }
    const QList<RelaySetup *> so = s.getOptRelaySetup(), go = g.getOptRelaySetup();
    d.check("OptRelaySetup count", 0, int(so.size()), int(go.size()));
    for (int k = 0; k < so.size() && k < go.size(); ++k) {
        d.check("OptRelay DMX_Addr", k, so.at(k)->getDMX_Addr(), go.at(k)->getDMX_Addr());
        d.check("OptRelay Manual_Lvl", k, so.at(k)->getManual_Lvl(), go.at(k)->getManual_Lvl());
        d.check("OptRelay Backup_Lvl", k, so.at(k)->getBackup_Lvl(), go.at(k)->getBackup_Lvl());
        d.check("OptRelay Switch_Lvl", k, so.at(k)->getSwitch_Lvl(), go.at(k)->getSwitch_Lvl());
        d.check("OptRelay Max_Current", k, so.at(k)->getMax_Current(), go.at(k)->getMax_Current());
        d.check("OptRelay Out_Current", k, so.at(k)->getOut_Current(), go.at(k)->getOut_Current());
        d.check("OptRelay Dimctrl_Fail", k, so.at(k)->getDimctrl_Fail(), go.at(k)->getDimctrl_Fail());
    }
    return d.first;
}

// Works like compareDimmer, but goes through sets and devices field by field, so the report names
// the exact field and its index.
QString compareController(const CaldrixFields &s, const Caldrix &g)
{
    Diff d;
    d.check("ProfibusMaster", 0, s.getProfibusMaster(), g.getProfibusMaster());
    d.check("Baud", 0, s.getBaud(), g.getBaud());
    d.check("TSL", 0, s.getTSL(), g.getTSL());
    d.check("Min_Tsdr", 0, s.getMin_Tsdr(), g.getMin_Tsdr());
    d.check("Max_Tsdr", 0, s.getMax_Tsdr(), g.getMax_Tsdr());
    d.check("Tquiet", 0, s.getTquiet(), g.getTquiet());
    d.check("Tset", 0, s.getTset(), g.getTset());
    d.check("TargetRotationTime", 0, s.getTargetRotationTime(), g.getTargetRotationTime());
    d.check("GAP", 0, s.getGAP(), g.getGAP());
    d.check("HighestStation", 0, s.getHighestStation(), g.getHighestStation());
    d.check("MaxRetries", 0, s.getMaxRetries(), g.getMaxRetries());
    d.check("BP_Flag", 0, s.getBP_Flag(), g.getBP_Flag());
    d.check("MinSlaveInterval", 0, s.getMinSlaveInterval(), g.getMinSlaveInterval());
    d.check("PollTimeout", 0, s.getPollTimeout(), g.getPollTimeout());
    d.check("DataControlTime", 0, s.getDataControlTime(), g.getDataControlTime());
    d.check("WatchdogTime", 0, s.getWatchdogTime(), g.getWatchdogTime());
    d.check("SlaveCount", 0, s.getSlaveCount(), g.getSlaveCount());
    d.check("Yoke_Start", 0, s.getYoke_Start(), g.getYoke_Start());
    d.check("Yoke_Axis", 0, s.getYoke_Axis(), g.getYoke_Axis());
    d.check("DMX_Start", 0, s.getDMX_Start(), g.getDMX_Start());
    d.check("DMX_Channel", 0, s.getDMX_Channel(), g.getDMX_Channel());
    d.check("ControlMask", 0, s.getControlMask(), g.getControlMask());
    d.check("MA_Buffer", 0, s.getMA_Buffer(), g.getMA_Buffer());
    d.check("MA_TriggerSend", 0, s.getMA_TriggerSend(), g.getMA_TriggerSend());
    d.check("MA_TriggerRec", 0, s.getMA_TriggerRec(), g.getMA_TriggerRec());
    const QList<ParameterSet *> ss = s.getParameterSet(), gs = g.getParameterSet();
    for (int k = 0; k < ss.size() && k < gs.size(); ++k) {
        d.check("ParameterSet Name", k, ss.at(k)->getName(), gs.at(k)->getName());
        d.check("ParameterSet DMXCount", k, ss.at(k)->getDMXCount(), gs.at(k)->getDMXCount());
        d.check("ParameterSet ParameterBytes", k, ss.at(k)->getParameterBytes(), gs.at(k)->getParameterBytes());
    }
    const QList<PatchDevice *> sp = s.getPatchDevice(), gp = g.getPatchDevice();
    // Recorded before the loop, which covers only the devices that both lists have.
    d.check("PatchDevice count", 0, int(sp.size()), int(gp.size()));
    for (int k = 0; k < sp.size() && k < gp.size(); ++k) {
        const PatchDevice &a = *sp.at(k);
        const PatchDevice &b = *gp.at(k);
        d.check("Param_Set", k, a.getParam_Set(), b.getParam_Set());
        // Number and name are checked separately, so a right set number with a wrong name is still
        // found, also for the devices without a set.
        d.check("Param_Name", k, a.getParam_Name(), b.getParam_Name());
        d.check("YokeBuffer", k, a.getYokeBuffer(), b.getYokeBuffer());
        d.check("YokeStartAddress", k, a.getYokeStartAddress(), b.getYokeStartAddress());
        d.check("ExtraCh_Buffer", k, a.getExtraCh_Buffer(), b.getExtraCh_Buffer());
        d.check("ExtraChannelStart", k, a.getExtraChannelStart(), b.getExtraChannelStart());
        d.check("ExtraChannelCount", k, a.getExtraChannelCount(), b.getExtraChannelCount());
        d.check("TelescopeNumber", k, a.getTelescopeNumber(), b.getTelescopeNumber());
        d.check("TelescopeDiag", k, a.getTelescopeDiag(), b.getTelescopeDiag());
        d.check("IO_Type", k, a.getIO_Type(), b.getIO_Type());
    }
    return d.first;
}

} // namespace SimReplyStates
