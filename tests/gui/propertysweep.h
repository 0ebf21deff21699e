#pragma once

// The property dialog's edit sweep: one field of the dialog (or of the
// Ethernet, dimmer or port dialog opened from it) given another legal value
// through its own widget, the dialog accepted in the window, the pending
// bar read as the window shows it, Update pressed and the packets taken by
// the simulated device, the device's replies decoded by the window's list.
// The judgement is on the device's own bytes: its replies must be those of
// the state the widget shows, written into the device's keeping (the
// simulator's fields, by the devices' byte tables), on top of what an
// untouched Update of the same packets leaves; or the edit is refused at
// its control; or nothing arrives and a log line names why.
//
// In compare mode the same edit goes into the device's reference: the
// device's item must be marked after the next refresh, and the conflict
// answered with "Senden" stands for Update; what arrives is judged alike.
//
// The fields are a table keyed by the widgets' object names. The form's own
// widgets are walked, so a widget the table does not know fails the sweep
// until it is driven or listed with the reason it is not.

#include "mainframeaccess.h"
#include "sim/fakeartnetlink.h"
#include "ui_mainframe.h"

#include "dialogs/advanceddimconfig.h"
#include "dialogs/advancedethernetconfig.h"
#include "dialogs/advancedportconfig.h"
#include "dialogs/reportedvalue.h"
#include "model/devices/clone.h"
#include "model/devices/products.h"
#include "monitor/core/devicerow.h"
#include "monitor/devicetree.h"
#include "net/restorestates.h"
#include "property/propertyconfiguration.h"
#include "sim/cx_encoder.h"
#include "sim/dim_encoder.h"
#include "sim/ports_decoder.h"
#include "sim/quvvariants.h"
#include "sim/settings_decoder.h"
#include "sim/simartnet.h"
#include "sim/simdevice.h"
#include "transfer/core/bussettingspacket.h"
#include "transfer/core/dimmersettingspacket.h"
#include "transfer/core/portsettingspacket.h"
#include "transfer/core/settingspacket.h"

#include <QtTest>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

Q_DECLARE_METATYPE(SimVariants::Family)

namespace PropertySweep {

using A = MainFrameAccess;

// ---- The devices' code tables, as the byte tables give them ---------------

using Codes = QList<std::pair<const char *, int>>;

inline const Codes IpModes = {{"Manual", 0},        {"Art-Net 2", 1},       {"Art-Net 10", 2},
                              {"10.0.0.0/8", 3},    {"172.16.0.0/16", 4},   {"192.168.0.0/16", 5},
                              {"192.0.2.0/24", 6},  {"198.51.100.0/24", 7}, {"203.0.113.0/24", 8},
                              {"DHCP", 9},          {"Link Local, 169.254.0.0/16", 10}};
inline const Codes Protocols = {{"Art-Net", 0}, {"AVAB/IPX", 1}, {"AVAB/UDP", 2}, {"ShowNet", 3},
                                {"sACN", 4},    {"GMA1", 5},     {"GMA2", 6}};
inline const Codes NetRates = {{"20ms", 0}, {"25ms", 1}, {"30ms", 2}, {"40ms", 3}, {"50ms", 4},  {"0,1s", 5},
                               {"0,2s", 6}, {"0,5s", 7}, {"1s", 8},   {"2s", 9},   {"3s", 10},   {"4s", 11}};
inline const Codes DisplayTimeouts = {{"off", 0},    {"15s", 1},    {"30s", 2},    {"1min", 3},  {"3min", 4},
                                      {"5min", 5},   {"10min", 6},  {"15min", 7},  {"20min", 8}, {"30min", 9},
                                      {"45min", 10}, {"1h", 11},    {"2h", 12},    {"3h", 13},   {"4h", 14},
                                      {"6h", 15},    {"8h", 16},    {"12h", 17},   {"24h", 18}};
inline const Codes SyslogLevels = {{"EMERGENCY", 0}, {"ALERT", 1},  {"CRITICAL", 2}, {"ERROR", 3},
                                   {"WARNING", 4},   {"NOTICE", 5}, {"INFO", 6},     {"DEBUG", 7}};
inline const Codes RailFans = {{"Off", 0}, {"Auto", 3}, {"Slow", 4}, {"Medium", 5}, {"Faster", 6}, {"Full", 7}};
inline const Codes GatewayFans = {{"Off", 0},    {"Silent", 1}, {"LoNoise", 2},
                                  {"Normal", 3}, {"Cool", 4},   {"Full", 5}};
inline const Codes DimmerFans = {{"Off", 0},        {"1 Silent", 1},   {"1 Normal", 2}, {"1 Cool", 3},
                                 {"1+2 Silent", 4}, {"1+2 Normal", 5}, {"1+2 Cool", 6}, {"1+2 Full", 7}};
inline const Codes SlModes = {{"Profibus", 0}, {"DMX-In 2", 1},        {"Art-Net", 2},
                              {"6 In", 3},     {"6+8 In", 4},          {"Keyboard + 6 In", 5},
                              {"Keyboard + 14 In", 6}, {"Keyboard", 7}, {"Keyboard+Art-Net", 8}};
// The screen byte's bits 0 and 1.
inline const Codes ScreenKinds = {{"Scroll Infos", 0}, {"Big Addr", 1}, {"User Text", 2}, {"FixScreen", 3}};

inline std::optional<int> codeOf(const Codes &codes, const QString &text)
{
    for (const auto &[t, c] : codes) {
        if (text == QLatin1String(t))
            return c;
    }
    return std::nullopt;
}

// ---- What the widgets show ---------------------------------------------------

inline bool checked(QWidget *w)
{
    auto *b = qobject_cast<QAbstractButton *>(w);
    return b && b->isChecked();
}
inline int value(QWidget *w)
{
    auto *s = qobject_cast<QSpinBox *>(w);
    return s ? s->value() : 0;
}
inline double doubleValue(QWidget *w)
{
    auto *s = qobject_cast<QDoubleSpinBox *>(w);
    return s ? s->value() : 0;
}
inline int index(QWidget *w)
{
    auto *c = qobject_cast<QComboBox *>(w);
    return c ? c->currentIndex() : -1;
}
inline QString text(QWidget *w)
{
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    return {};
}
// What a widget shows, as one comparable value.
inline QVariant shown(QWidget *w)
{
    if (auto *c = qobject_cast<QComboBox *>(w))
        return QStringList{QString::number(c->currentIndex()), c->currentText()};
    if (auto *s = qobject_cast<QAbstractSpinBox *>(w))
        return s->text();
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        return b->isChecked();
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    return {};
}

// What a widget showed when the dialog was accepted, with where it sat (the
// dimmer channel, the sub-device the page showed).
struct Shown
{
    bool checked = false;
    int value = 0;
    double doubleValue = 0;
    int index = -1;
    QString text;
    int channel = 0;
    int subDevice = 0;
};

inline Shown shownOf(QWidget *w)
{
    Shown s;
    s.checked = checked(w);
    s.value = value(w);
    s.doubleValue = doubleValue(w);
    s.index = index(w);
    s.text = text(w);
    if (QWidget *top = w->window()) {
        if (auto *channel = top->findChild<QComboBox *>(QStringLiteral("dimnumber_cb")))
            s.channel = std::max(channel->currentIndex(), 0);
        if (auto *device = top->findChild<QComboBox *>(QStringLiteral("device_cb")))
            s.subDevice = std::max(device->currentIndex(), 0);
    }
    return s;
}

// ---- The fields ----------------------------------------------------------------

enum class Dialog { Property, Ethernet, Dimmer, Port };

// Bits of a reply that a rule sets with the edit, each with why.
struct JudgedBits
{
    quint16 opcode;
    int at;
    quint8 mask;
    QString why;
};

// What a widget showed, written where the device keeps it.
struct Expect
{
    SimDeviceState &s;
    // The device before the Update.
    const SimDeviceState &before;
    const Shown &w;
    QList<JudgedBits> &judged;
    QStringList &faults;
    // The table a port dialog gave back, and which block it edits.
    std::optional<QByteArray> portTable;
};

struct Field
{
    const char *widget;
    Dialog dialog = Dialog::Property;
    // The property dialog's page that shows it, or the button that opens it.
    int page = 0;
    // A legal text for a line edit other than `was`; null for other widgets.
    QString (*typed)(QRandomGenerator &g, const QString &was) = nullptr;
    void (*expect)(Expect &e) = nullptr;
};

inline int pick(QRandomGenerator &g, int lowest, int highest)
{
    return int(g.bounded(qint64(lowest), qint64(highest) + 1));
}

inline constexpr quint16 OpQuvReply = 0x5152;
inline constexpr quint16 OpQnrmReply = 0x5159;

// Break and MAB of the four-port nodes and the dimmer in tens of µs from
// firmware 1.27 on and on the "QUV-71" board, as written otherwise.
inline int timingKept(const SimDeviceState &d, int shownMicros)
{
    const SimQuvState &s = d.quv;
    // The switch device and the DMX monitor report theirs unscaled.
    if (s.product == SimProduct::Brontel || s.product == SimProduct::Solvane || s.product == SimProduct::Ostavi)
        return shownMicros;
    const bool tens = s.cpuBoard.contains("QUV-71") || d.versionHi > 1 || (d.versionHi == 1 && d.versionLo >= 27);
    return tens ? shownMicros / 10 : shownMicros;
}

inline void byCode(quint8 &field, const Codes &codes, const QString &text, Expect &e)
{
    if (const auto code = codeOf(codes, text))
        field = quint8(*code);
    else
        e.faults << QStringLiteral("\"%1\" has no code in the device's table").arg(text);
}

inline int levelOf(int percent)
{
    return int(std::lround(percent / 0.39215686274));
}

inline QString dotted(QRandomGenerator &g, const QString &was)
{
    QString t;
    do
        t = QStringLiteral("10.%1.%2.%3").arg(pick(g, 0, 255)).arg(pick(g, 0, 255)).arg(pick(g, 1, 254));
    while (t == was);
    return t;
}

inline QString numberText(QRandomGenerator &g, const QString &was, int low, int high)
{
    QString t;
    do
        t = QString::number(pick(g, low, high));
    while (t == was);
    return t;
}

// A break or MAB the box takes: a whole number of tens within its limits.
inline QString timingText(QRandomGenerator &g, const QString &was, int low, int high)
{
    QString t;
    do
        t = QString::number(10 * pick(g, (low + 9) / 10, high / 10));
    while (t == was);
    return t;
}

inline DimmerSetup *dimmerChannel(SimDeviceState &s, int channel)
{
    return s.dimmer.getDimmerSetup().value(channel);
}

inline PatchDevice *subDevice(SimDeviceState &s, int index)
{
    return s.controller.getPatchDevice().value(index);
}

// Output n's buffer box (n from 1), when edited, also sets the buffer bit
// of output n's merge word where a packet carries the gateway's ports, and
// nowhere else: the first gateway's settings zone (the second table's block
// n - 1, merge word at bytes 4 and 5, bit 0x4000), or the port records of a
// gateway whose port reply is read and whose firmware takes records (the
// first gateway's outputs after its two inputs, a later generation's from
// record 0; bit 0x4000 of the long records' merge word and of the first
// gateway's short ones, 0x0200 of the later generations' short ones).
inline void bufferBit(Expect &e, int n)
{
    SimDeviceState &d = e.s;
    const SimQuvState &q = d.quv;
    // A box that shows the device's own mask bit was not edited: no merge
    // word follows it.
    if (bool(e.before.quv.slOutBuffer & (1u << (n - 1))) == e.w.checked)
        return;
    const auto set = [on = e.w.checked](quint32 word, quint32 bit) { return on ? (word | bit) : (word & ~bit); };
    if (RestoreStates::firstGatewayZone(q)) {
        const int at = 10 * (n - 1) + 4;
        QByteArray &table = d.quv.portsOut;
        if (table.size() < at + 2)
            return;
        const quint16 word = quint16(set(quint16(quint8(table[at]) << 8 | quint8(table[at + 1])), 0x4000));
        table[at] = char(word >> 8);
        table[at + 1] = char(word & 0xFF);
        return;
    }
    if (!RestoreStates::portReplyRead(q) || RestoreStates::takesNoPortRecords(q))
        return;
    const bool later = RestoreStates::laterGateway(q);
    const int k = later ? n - 1 : n + 1;
    if (k >= d.ports.size())
        return;
    PortConfig &p = d.ports[k];
    if (d.qnrmLayout == 17)
        p.setMergev2(qint32(set(quint32(p.getMergev2()), 0x4000)));
    else
        p.setMergemode(quint16(set(p.getMergemode(), later ? 0x0200 : 0x4000)));
}

#define LV_EXPECT(body) [](Expect &e) { body; }

inline const QList<Field> &fields()
{
    using D = Dialog;
    static const QList<Field> all = [] {
        QList<Field> f;
        // DMX page.
        f << Field{"discinterv_spin", D::Property, 0, nullptr, LV_EXPECT(e.s.quv.discoveryInterval = quint16(e.w.value))};
        f << Field{"rdmincr_check", D::Property, 0, nullptr, [](Expect &e) {
                       e.s.quv.rdmOption = quint8((e.s.quv.rdmOption & ~0x01) | (e.w.checked ? 0x01 : 0));
                       e.judged << JudgedBits{OpQuvReply, 789, 0xFC,
                                              QStringLiteral("the dialog writes the RDM option's two bits, the others 0")};
                   }};
        f << Field{"rdmback_check", D::Property, 0, nullptr, [](Expect &e) {
                       e.s.quv.rdmOption = quint8((e.s.quv.rdmOption & ~0x02) | (e.w.checked ? 0x02 : 0));
                       e.judged << JudgedBits{OpQuvReply, 789, 0xFC,
                                              QStringLiteral("the dialog writes the RDM option's two bits, the others 0")};
                   }};
        f << Field{"port6term_check", D::Property, 0, nullptr, LV_EXPECT(e.s.quv.port6Termination = e.w.checked)};
        f << Field{"port7term_check", D::Property, 0, nullptr, LV_EXPECT(e.s.quv.port7Termination = e.w.checked)};
        f << Field{"filter_check", D::Property, 0, nullptr, LV_EXPECT(e.s.quv.staticFilter = e.w.checked)};
        f << Field{"Break_edit", D::Property, 0,
                   [](QRandomGenerator &g, const QString &was) { return timingText(g, was, 132, 992); },
                   LV_EXPECT(e.s.quv.breakValue = quint16(timingKept(e.s, e.w.text.toInt())))};
        f << Field{"MAB_edit", D::Property, 0,
                   [](QRandomGenerator &g, const QString &was) { return timingText(g, was, 20, 773); },
                   LV_EXPECT(e.s.quv.mabValue = quint16(timingKept(e.s, e.w.text.toInt())))};
        f << Field{"Frames_spin", D::Property, 0, nullptr, LV_EXPECT(e.s.quv.dmxFrames = quint8(e.w.value))};
        f << Field{"dmxtxprotlen_spin", D::Property, 0, nullptr, LV_EXPECT(e.s.quv.frameLength = quint16(e.w.value))};
        // The signal-loss behaviour: byte 7 of the second output block,
        // "OFF" 0, "HOLD" 1, "ZERO" 2.
        f << Field{"Behav2_cb", D::Property, 0, nullptr, [](Expect &e) {
                       const int code = e.w.text == QLatin1String("HOLD") ? 1 : e.w.text == QLatin1String("ZERO") ? 2 : 0;
                       if (e.s.quv.portsOut.size() > 17)
                           e.s.quv.portsOut[17] = char(code);
                   }};
        f << Field{"rangingBL_check", D::Property, 0, nullptr, LV_EXPECT(e.s.quv.ranging = e.w.checked)};
        // The port dialog of the switch device and the DMX monitor: the
        // block it edits as it gave it back.
        f << Field{"extraconfig_btn", D::Port, 0, nullptr, [](Expect &e) {
                       if (!e.portTable)
                           return;
                       const bool input = e.s.quv.product == SimProduct::Solvane;
                       const int block = input ? 0 : 1;
                       QByteArray &table = input ? e.s.quv.portsIn : e.s.quv.portsOut;
                       table.replace(10 * block, 10, e.portTable->mid(10 * block, 10));
                   }};

        // PSU page.
        f << Field{"warntemp_spin", D::Property, 1, nullptr, LV_EXPECT(e.s.quv.tempWarn = quint8(e.w.value))};
        f << Field{"offtemp_spin", D::Property, 1, nullptr, LV_EXPECT(e.s.quv.tempShut = quint8(e.w.value))};
        f << Field{"overcurr_spin", D::Property, 1, nullptr,
                   LV_EXPECT(e.s.quv.overloadHalfSeconds = quint8(int(e.w.doubleValue * 2)))};

        // Dimmer page: the flags and the shown dimmer channel.
        f << Field{"joinaddr_check", D::Property, 2, nullptr, LV_EXPECT(e.s.quv.joinDmx = e.w.checked)};
        f << Field{"joinsetting_check", D::Property, 2, nullptr, LV_EXPECT(e.s.quv.joinSetting = e.w.checked)};
#define LV_CHANNEL(widget, body)                                                                                    \
    f << Field{widget, D::Property, 2, nullptr, [](Expect &e) {                                                     \
                   if (DimmerSetup *c = dimmerChannel(e.s, e.w.channel)) {                                          \
                       body;                                                                                        \
                   }                                                                                                \
               }};
        // With joined channels, channel 1's address moves the others
        // along: dimmers by two, the relays from 24, the optional relays
        // from 36 on (the wall-mount dimmer has no relays).
        f << Field{"dmx_spin", D::Property, 2, nullptr, [](Expect &e) {
                       DimmerSetup *c = dimmerChannel(e.s, e.w.channel);
                       if (!c || c->getDMX_Addr() == e.w.value)
                           return;
                       c->setDMX_Addr(e.w.value);
                       if (e.w.channel != 0 || (!e.s.quv.joinDmx && !e.s.quv.joinSetting))
                           return;
                       const int a = e.w.value;
                       const bool wm = e.s.dimmer.getDim_type().contains(QLatin1String("WM"));
                       const QList<DimmerSetup *> dims = e.s.dimmer.getDimmerSetup();
                       const QList<RelaySetup *> relays = e.s.dimmer.getRelaySetup();
                       const QList<RelaySetup *> optional = e.s.dimmer.getOptRelaySetup();
                       for (qsizetype i = 0; i < dims.size(); ++i) {
                           dims[i]->setDMX_Addr(a + 2 * int(i));
                           if (wm)
                               continue;
                           if (RelaySetup *r = relays.value(i))
                               r->setDMX_Addr(a + 24 + int(i));
                           if (RelaySetup *o = i <= 2 ? optional.value(i) : nullptr)
                               o->setDMX_Addr(a + 36 + int(i));
                       }
                   }};
        LV_CHANNEL("backup_spin", c->setBackup_Lvl(levelOf(e.w.value)))
        LV_CHANNEL("manual_spin", c->setManual_Lvl(levelOf(e.w.value)))
        LV_CHANNEL("min_spin", c->setMin_Lvl(levelOf(e.w.value)))
        LV_CHANNEL("max_spin", c->setMax_Lvl(levelOf(e.w.value)))
        LV_CHANNEL("switchlvl_spin", c->setSwitch_Lvl(levelOf(e.w.value)))
        LV_CHANNEL("bit16_check", c->setFlag16Bit(e.w.checked ? 1 : 0))
        LV_CHANNEL("prio_check", c->setPriority(e.w.checked ? 1 : 0))
        LV_CHANNEL("baseload_check", c->setBaseload(e.w.checked ? 1 : 0))
        LV_CHANNEL("bypass_check", c->setBypass(e.w.checked ? 1 : 0))
        LV_CHANNEL("fadeIn_cb", c->setFade_In(e.w.text))
        LV_CHANNEL("fadeOut_cb", c->setFade_Out(e.w.text))
        LV_CHANNEL("curve_cb", c->setDim_Curve(e.w.text))
        // Last: a channel switched to "NonDim" greys the boxes above.
        LV_CHANNEL("mode_cb", c->setMode_Dim(quint8(e.w.index)))
#undef LV_CHANNEL
        // The dimmer parameters' dialog.
        f << Field{"L1_spin", D::Dimmer, 2, nullptr, LV_EXPECT(e.s.dimmer.setMax_Current1(e.w.value))};
        f << Field{"L2_spin", D::Dimmer, 2, nullptr, LV_EXPECT(e.s.dimmer.setMax_Current2(e.w.value))};
        f << Field{"L3_spin", D::Dimmer, 2, nullptr, LV_EXPECT(e.s.dimmer.setMax_Current3(e.w.value))};
        f << Field{"nominal_spin", D::Dimmer, 2, nullptr, LV_EXPECT(e.s.dimmer.setVoltage_nom(e.w.value))};
        f << Field{"sync_spin", D::Dimmer, 2, nullptr, LV_EXPECT(e.s.dimmer.setSync_Time(e.w.value))};
        f << Field{"jitter_spin", D::Dimmer, 2, nullptr, LV_EXPECT(e.s.dimmer.setJit_Time(e.w.value))};
        // The wall-mount dimmer shows its total with an offset of 57.
        f << Field{"sum_spin", D::Dimmer, 2, nullptr, [](Expect &e) {
                       const bool wm = e.s.dimmer.getDim_type().contains(QLatin1String("WM"));
                       e.s.dimmer.setMax_Current(wm ? e.w.value - 57 : e.w.value);
                   }};
        // The off item reads "aus"; it stands for the device's "Off".
        f << Field{"Fan_cb", D::Dimmer, 2, nullptr,
                   LV_EXPECT(byCode(e.s.quv.fanCode, DimmerFans,
                                    e.w.text == QLatin1String("aus") ? QStringLiteral("Off") : e.w.text, e))};
        f << Field{"freq_check", D::Dimmer, 2, nullptr, LV_EXPECT(e.s.quv.freqAdjust = e.w.checked)};

        // Rail-mount node page.
        // The fan boxes list the speeds in the table's order, by index.
        f << Field{"fan_cb", D::Property, 3, nullptr,
                   LV_EXPECT(byCode(e.s.quv.fanCode, RailFans, QString::fromLatin1(RailFans.value(e.w.index).first), e))};
        f << Field{"ranging_check", D::Property, 3, nullptr, LV_EXPECT(e.s.quv.ranging = e.w.checked)};
        f << Field{"multimerge_check", D::Property, 3, nullptr, LV_EXPECT(e.s.quv.multimerge = e.w.checked)};
        // A profile is a command: the device reports none.
        f << Field{"profile_cb", D::Property, 3, nullptr, LV_EXPECT(Q_UNUSED(e))};

        // Gateway Profibus/SLX page.
        f << Field{"pb_spin", D::Property, 4, nullptr, LV_EXPECT(e.s.quv.profibusAddress = quint8(e.w.value))};
        f << Field{"dpbuffer_cb", D::Property, 4, nullptr, LV_EXPECT(e.s.quv.profibusBufferMode = quint8(e.w.index))};
        f << Field{"slmode_cb", D::Property, 4, nullptr, LV_EXPECT(byCode(e.s.quv.slMode, SlModes, e.w.text, e))};
        f << Field{"slxsavebuf_cb", D::Property, 4, nullptr, LV_EXPECT(e.s.quv.slSaveBuffer = quint8(e.w.index))};
        f << Field{"intime_spin", D::Property, 4, nullptr, LV_EXPECT(e.s.quv.slTimeIn = quint8(e.w.value))};
        f << Field{"outtime_spin", D::Property, 4, nullptr, LV_EXPECT(e.s.quv.slTimeOut = quint8(e.w.value))};
        f << Field{"dimintime_spin", D::Property, 4, nullptr, LV_EXPECT(e.s.quv.slDimTimeIn = quint8(e.w.value))};
        f << Field{"dimouttime_spin", D::Property, 4, nullptr, LV_EXPECT(e.s.quv.slDimTimeOut = quint8(e.w.value))};
        // "off" is the first entry, in the user's language.
        f << Field{"slxdimtmo_cb", D::Property, 4, nullptr, [](Expect &e) {
                       byCode(e.s.quv.slDimTimeoutCode, DisplayTimeouts, e.w.index == 0 ? QStringLiteral("off") : e.w.text, e);
                   }};
        // "off" is the first entry, in the user's language.
        f << Field{"pagetmo_cb", D::Property, 4, nullptr, [](Expect &e) {
                       byCode(e.s.quv.slPageTimeoutCode, DisplayTimeouts, e.w.index == 0 ? QStringLiteral("off") : e.w.text, e);
                   }};
        f << Field{"slxdimmode_cb", D::Property, 4, nullptr, LV_EXPECT(e.s.quv.slDimMode = quint8(e.w.index))};
        // An output buffer: its bit of the mask, and the buffer bit of the
        // output's port record (its merge word) follows.
#define LV_BUFFER(n)                                                                                                \
    f << Field{"outbuf" #n "_check", D::Property, 4, nullptr, [](Expect &e) {                                       \
                   const quint8 bit = quint8(1u << (n - 1));                                                        \
                   e.s.quv.slOutBuffer = quint8((e.s.quv.slOutBuffer & ~bit) | (e.w.checked ? bit : 0));            \
                   bufferBit(e, n);                                                                                 \
               }};
        LV_BUFFER(1) LV_BUFFER(2) LV_BUFFER(3) LV_BUFFER(4) LV_BUFFER(5) LV_BUFFER(6) LV_BUFFER(7) LV_BUFFER(8)
#undef LV_BUFFER

        // Rail controller: light page.
        f << Field{"devcnt_spin", D::Property, 5, nullptr, LV_EXPECT(e.s.controller.setSlaveCount(e.w.value))};
        f << Field{"axcnt_spin", D::Property, 5, nullptr, LV_EXPECT(e.s.controller.setYoke_Axis(e.w.value))};
        f << Field{"dmxstart_spin", D::Property, 5, nullptr, LV_EXPECT(e.s.controller.setDMX_Start(e.w.value))};
        f << Field{"dmxcnt_spin", D::Property, 5, nullptr, LV_EXPECT(e.s.controller.setDMX_Channel(e.w.value))};
        f << Field{"yokestart_spin", D::Property, 5, nullptr, LV_EXPECT(e.s.controller.setYoke_Start(e.w.value))};
        f << Field{"MAtrig_spin", D::Property, 5, nullptr, LV_EXPECT(e.s.controller.setMA_Buffer(e.w.value))};
        f << Field{"triggersend_spin", D::Property, 5, nullptr, LV_EXPECT(e.s.controller.setMA_TriggerSend(e.w.value))};
        f << Field{"triggerrec_spin", D::Property, 5, nullptr, LV_EXPECT(e.s.controller.setMA_TriggerRec(e.w.value))};
        // The console permissions, bit 0 first.
#define LV_MASK(widget, bit)                                                                                        \
    f << Field{widget, D::Property, 5, nullptr, [](Expect &e) {                                                     \
                   const quint16 m = e.s.controller.getControlMask();                                               \
                   e.s.controller.setControlMask(quint16((m & ~(1u << bit)) | (e.w.checked ? 1u << bit : 0)));      \
               }};
        LV_MASK("telescopev_check", 0) LV_MASK("telescopeh_check", 1) LV_MASK("yokePAN_check", 2)
        LV_MASK("yokeTILT_check", 3) LV_MASK("focus_check", 4) LV_MASK("gaterotation_check", 5)
        LV_MASK("gate1_check", 6) LV_MASK("gate2_check", 7) LV_MASK("gate3_check", 8) LV_MASK("gate4_check", 9)
        LV_MASK("dimmer_check", 10) LV_MASK("colorchange_color_check", 11) LV_MASK("colorchange_speed_check", 12)
        LV_MASK("colorchange_fan_check", 13) LV_MASK("helixsw_check", 14)
#undef LV_MASK

        // Rail controller: ranging page, the shown sub-device.
#define LV_SUB(widget, typedText, body)                                                                             \
    f << Field{widget, D::Property, 6, typedText, [](Expect &e) {                                                   \
                   if (PatchDevice *p = subDevice(e.s, e.w.subDevice)) {                                            \
                       body;                                                                                        \
                   }                                                                                                \
               }};
        LV_SUB("paramnum_spin", nullptr, p->setParam_Set(e.w.value - 1))
        LV_SUB("yokechStart_spin", nullptr, p->setYokeStartAddress(e.w.value))
        LV_SUB("extrachStart_spin", nullptr, p->setExtraChannelStart(e.w.value))
        LV_SUB("yokebuf_cb", nullptr, p->setYokeBuffer(e.w.index))
        LV_SUB("extrabuf_cb", nullptr, p->setExtraCh_Buffer(e.w.index))
        LV_SUB("iotype_cb", nullptr, p->setIO_Type(e.w.index))
        LV_SUB("extrachcnt_edit",
               [](QRandomGenerator &g, const QString &was) { return numberText(g, was, 0, 20); },
               p->setExtraChannelCount(e.w.text.toInt()))
#undef LV_SUB

        // Rail controller: Profibus page.
        f << Field{"profimaster_spin", D::Property, 7, nullptr, LV_EXPECT(e.s.controller.setProfibusMaster(e.w.value))};
        f << Field{"baud_cb", D::Property, 7, nullptr, LV_EXPECT(e.s.controller.setBaud(e.w.text))};
        f << Field{"ttr_edit", D::Property, 7,
                   [](QRandomGenerator &g, const QString &was) { return numberText(g, was, 1000, 300000); },
                   LV_EXPECT(e.s.controller.setTargetRotationTime(e.w.text.toInt()))};
        f << Field{"watchdog_edit", D::Property, 7,
                   [](QRandomGenerator &g, const QString &was) { return numberText(g, was, 0, 10000); },
                   LV_EXPECT(e.s.controller.setWatchdogTime(e.w.text.toInt()))};

        // Ethernet page.
        f << Field{"Timeout_spin", D::Property, 8, nullptr, LV_EXPECT(e.s.quv.timeoutSeconds = quint16(e.w.value))};
        f << Field{"Protocol_cb", D::Property, 8, nullptr, [](Expect &e) {
                       const QString send = e.w.text.section(QLatin1Char(';'), 0, 0);
                       const QString receive = e.w.text.contains(QLatin1Char(';')) ? e.w.text.section(QLatin1Char(';'), 1) : send;
                       byCode(e.s.quv.sendProtocol, Protocols, send, e);
                       byCode(e.s.quv.receiveProtocol, Protocols, receive, e);
                   }};
        f << Field{"Txrate_cb", D::Property, 8, nullptr, LV_EXPECT(byCode(e.s.quv.netRateCode, NetRates, e.w.text, e))};
        // The address mode before the address: "manuell" opens the
        // address and mask to typing.
        f << Field{"ipmode_cb", D::Property, 8, nullptr, [](Expect &e) {
                       const QString t = e.w.text == QCoreApplication::translate("PropertyConfiguration", "manuell")
                                           ? QStringLiteral("Manual")
                                           : e.w.text;
                       byCode(e.s.quv.ipModeCode, IpModes, t, e);
                   }};
        f << Field{"IP_edit", D::Property, 8, dotted, LV_EXPECT(e.s.address = QHostAddress(e.w.text))};
        f << Field{"Subnet_edit", D::Property, 8, dotted, LV_EXPECT(e.s.quv.subnet = e.w.text)};
        f << Field{"Gateway_edit", D::Property, 8, dotted, LV_EXPECT(e.s.quv.gateway = e.w.text)};
        f << Field{"DNS_edit", D::Property, 8, dotted, LV_EXPECT(e.s.quv.dns = e.w.text)};
        f << Field{"Domain_edit", D::Property, 8,
                   [](QRandomGenerator &g, const QString &was) {
                       QString t;
                       do
                           t = QStringLiteral("hall%1.example").arg(pick(g, 1, 999));
                       while (t == was);
                       return t;
                   },
                   LV_EXPECT(e.s.quv.domain = e.w.text.toUtf8())};
        f << Field{"Mdns_cb", D::Property, 8, nullptr, LV_EXPECT(e.s.quv.mdns = e.w.checked)};
        f << Field{"multimergeBL_check", D::Property, 8, nullptr, LV_EXPECT(e.s.quv.multimerge = e.w.checked)};

        // "Erweiterte Ethernet-Eigenschaften".
        f << Field{"txprot_cb", D::Ethernet, 8, nullptr, LV_EXPECT(byCode(e.s.quv.sendProtocol, Protocols, e.w.text, e))};
        f << Field{"rxprot_cb", D::Ethernet, 8, nullptr,
                   LV_EXPECT(byCode(e.s.quv.receiveProtocol, Protocols, e.w.text, e))};
        f << Field{"remotetmo_spin", D::Ethernet, 8, nullptr, LV_EXPECT(e.s.quv.remoteTimeout = quint8(e.w.value))};
        f << Field{"remoteip_edit", D::Ethernet, 8, dotted, LV_EXPECT(e.s.quv.remoteIp = e.w.text)};
        // The gateway's remote setting in byte 235; the rail controller's
        // switch in the PIN's two bytes.
        f << Field{"remoteprot_cb", D::Ethernet, 8, nullptr, [](Expect &e) {
                       if (e.s.quv.product == SimProduct::Caldrix)
                           e.s.quv.pinNumber = quint16(e.w.index);
                       else
                           e.s.quv.blRemote = quint8(e.w.index);
                   }};
        f << Field{"protlen_edit", D::Ethernet, 8,
                   [](QRandomGenerator &g, const QString &was) { return numberText(g, was, 2, 512); },
                   LV_EXPECT(e.s.quv.netLen = quint16(e.w.text.toInt()))};
        // With the speed automatic the packet sends duplex and speed 0; the
        // third-generation node keeps TFTP in the speed bit.
        f << Field{"autospeed_cb", D::Ethernet, 8, nullptr, [](Expect &e) {
                       e.s.quv.ethManual = e.w.index == 1;
                       if (!e.s.quv.ethManual) {
                           e.judged << JudgedBits{OpQuvReply, 233, quint8(e.s.quv.product == SimProduct::Quennic3 ? 0x02 : 0x06),
                                                  QStringLiteral("duplex and speed go as 0 with the speed automatic")};
                       } else if (!e.before.quv.ethManual) {
                           // While automatic the device reports no duplex
                           // and speed: set by hand they go as the copy
                           // holds them (100 Mbit/s, full duplex unless the
                           // device reported them set by hand before). The
                           // third generation's speed bit is its TFTP
                           // switch while the speed is automatic, the speed
                           // once set by hand.
                           e.judged << JudgedBits{OpQuvReply, 233, 0x06,
                                                  QStringLiteral("duplex and speed, which the device reported none of")};
                       }
                   }};
        f << Field{"rdmoe_cb", D::Ethernet, 8, nullptr, LV_EXPECT(e.s.quv.rdmOverEthernet = quint8(e.w.index))};
        f << Field{"brokerIP_edit", D::Ethernet, 8, dotted, LV_EXPECT(e.s.quv.brokerIp = e.w.text)};
        f << Field{"scope_edit", D::Ethernet, 8,
                   [](QRandomGenerator &g, const QString &was) {
                       QString t;
                       do
                           t = QStringLiteral("zone%1.lights").arg(pick(g, 1, 999));
                       while (t == was);
                       return t;
                   },
                   LV_EXPECT(e.s.quv.scope = e.w.text.toUtf8())};
        f << Field{"brokermode_cb", D::Ethernet, 8, nullptr, LV_EXPECT(e.s.quv.brokerMode = quint8(e.w.index))};
        f << Field{"brokerport_spin", D::Ethernet, 8, nullptr, LV_EXPECT(e.s.quv.brokerPort = quint16(e.w.value))};
        f << Field{"telnet_check", D::Ethernet, 8, nullptr, LV_EXPECT(e.s.quv.telnet = e.w.checked)};
        f << Field{"artnet3_spin", D::Ethernet, 8, nullptr, LV_EXPECT(e.s.quv.artnet3Net = qint8(e.w.value))};
        f << Field{"artnet2_cb", D::Ethernet, 8, nullptr, LV_EXPECT(e.s.quv.artnet2ipIndex = quint8(e.w.index))};
        f << Field{"artbroad_check", D::Ethernet, 8, nullptr, LV_EXPECT(e.s.quv.artnetBroadcast = e.w.checked)};
        f << Field{"artnet4_check", D::Ethernet, 8, nullptr, LV_EXPECT(e.s.quv.artnet4 = e.w.checked)};
        f << Field{"acndraft_check", D::Ethernet, 8, nullptr, LV_EXPECT(e.s.quv.acnDraft = e.w.checked)};
        f << Field{"ftp_check", D::Ethernet, 8, nullptr, LV_EXPECT(e.s.quv.ftp = e.w.checked)};
        // The device keeps "checksum off".
        f << Field{"rxchecksum_check", D::Ethernet, 8, nullptr, LV_EXPECT(e.s.quv.rxChecksumOff = !e.w.checked)};
        f << Field{"txchecksum_check", D::Ethernet, 8, nullptr, LV_EXPECT(e.s.quv.txChecksumOff = !e.w.checked)};
        f << Field{"dnsdisc_check", D::Ethernet, 8, nullptr, LV_EXPECT(e.s.quv.dnsDiscovery = e.w.checked)};
        f << Field{"channelprio_check", D::Ethernet, 8, nullptr, LV_EXPECT(e.s.quv.chPrio = e.w.checked)};

        // Options page.
        f << Field{"Screenevents_check", D::Property, 9, nullptr, LV_EXPECT(e.s.quv.screenEvents = e.w.checked)};
        f << Field{"Contrast_spin", D::Property, 9, nullptr, LV_EXPECT(e.s.quv.contrast = quint8(e.w.value))};
        // The kind in bits 0 and 1 of the screen byte.
        f << Field{"Standardscr_cb", D::Property, 9, nullptr, [](Expect &e) {
                       quint8 kind = 0;
                       byCode(kind, ScreenKinds, e.w.text, e);
                       e.s.quv.screenByte = quint8((e.s.quv.screenByte & ~0x03) | kind);
                   }};
        // "off" is the first entry, in the user's language.
        f << Field{"Menutime_cb", D::Property, 9, nullptr,
                   LV_EXPECT(byCode(e.s.quv.menuTimeoutCode, DisplayTimeouts, e.w.index == 0 ? QStringLiteral("off") : e.w.text, e))};
        // "off" is the first entry, in the user's language.
        f << Field{"Screentime_cb", D::Property, 9, nullptr,
                   LV_EXPECT(byCode(e.s.quv.screenTimeoutCode, DisplayTimeouts, e.w.index == 0 ? QStringLiteral("off") : e.w.text, e))};
        // The DMX monitor's LED modes; the third generation's encoder and
        // display in the same boxes.
        f << Field{"LEDlinear_check", D::Property, 9, nullptr, [](Expect &e) {
                       if (e.s.quv.product == SimProduct::Quennic3)
                           e.s.quv.encoderInvert = e.w.checked;
                       else
                           e.s.quv.ledLinear = e.w.checked;
                   }};
        f << Field{"LEDsync_check", D::Property, 9, nullptr, [](Expect &e) {
                       if (e.s.quv.product == SimProduct::Quennic3)
                           e.s.quv.displayRotate = e.w.checked;
                       else
                           e.s.quv.ledSync = e.w.checked;
                   }};
        f << Field{"LED_check", D::Property, 9, nullptr, LV_EXPECT(e.s.quv.frontLedOff = !e.w.checked)};
        f << Field{"demo_check", D::Property, 9, nullptr, LV_EXPECT(e.s.quv.demo = e.w.checked)};
        f << Field{"Debug_check", D::Property, 9, nullptr, LV_EXPECT(e.s.quv.debug = e.w.checked)};
        f << Field{"fanBL_cb", D::Property, 9, nullptr,
                   LV_EXPECT(byCode(e.s.quv.fanCode, GatewayFans, QString::fromLatin1(GatewayFans.value(e.w.index).first), e))};
        f << Field{"beep_check", D::Property, 9, nullptr, LV_EXPECT(e.s.quv.beepOff = !e.w.checked)};
        // The PIN: the rail-mount node and the gateway keep its text (the
        // rail-mount node its number too), the node group its number; the
        // rail controller's bytes are its remote switch.
        f << Field{"PIN_edit", D::Property, 9,
                   [](QRandomGenerator &g, const QString &was) { return numberText(g, was, 1, 30000); },
                   [](Expect &e) {
                       const SimProduct p = e.s.quv.product;
                       // "off" is kept as the digit zero and blanks, in any
                       // order; the packet writes "0" and six blanks.
                       const QByteArray kept = e.s.quv.pinText;
                       // The field shows "no PIN" in the user's language.
                       const bool off = e.w.text == QLatin1String("off")
                           || e.w.text == QCoreApplication::translate("PropertyConfiguration", "aus");
                       if (off && (p == SimProduct::Brontel || p == SimProduct::QuennicRM)) {
                           if (QByteArray(kept).replace(' ', "").replace('\0', "") != "0" || kept.count('0') != 1)
                               e.s.quv.pinText = "0      ";
                           for (int at = 209; at < 216; ++at)
                               e.judged << JudgedBits{OpQuvReply, at, 0xFF, QStringLiteral("\"off\" in another spelling")};
                           return;
                       }
                       if (p == SimProduct::Brontel || p == SimProduct::QuennicRM)
                           e.s.quv.pinText = e.w.text.toLatin1();
                       if (p != SimProduct::Brontel && p != SimProduct::Caldrix)
                           e.s.quv.pinNumber = quint16(e.w.text.toUInt());
                   }};
        f << Field{"syslogip_edit", D::Property, 9, dotted, LV_EXPECT(e.s.quv.syslogIp = e.w.text)};
        f << Field{"syslogport_spin", D::Property, 9, nullptr, LV_EXPECT(e.s.quv.syslogPort = quint16(e.w.value))};
        f << Field{"Logsrc_edit", D::Property, 9,
                   [](QRandomGenerator &g, const QString &was) {
                       QString t;
                       do
                           t = QStringLiteral("0x") + QString::number(g.generate(), 16);
                       while (t == was);
                       return t;
                   },
                   LV_EXPECT(e.s.quv.logSources = qint32(e.w.text.mid(2).toUInt(nullptr, 16)))};
        // The log word holds the level in bits 0 to 2 and the outputs in bits
        // 4 to 8: the control takes a target of those bits only (another is
        // refused where it is typed), and a target shown with other bits is
        // one the device cannot hold.
        f << Field{"Logtar_edit", D::Property, 9,
                   [](QRandomGenerator &g, const QString &was) {
                       QString t;
                       do
                           t = QStringLiteral("0x") + QString::number(pick(g, 0, 0x1F) << 4, 16);
                       while (t == was);
                       return t;
                   },
                   [](Expect &e) {
                       bool ok = false;
                       const uint v = e.w.text.mid(2).toUInt(&ok, 16);
                       e.s.quv.logOutputs = quint16(v);
                       if (ok && (v & ~0x01F0u))
                           e.faults << QStringLiteral("the log target shows %1, which the device's log word cannot hold")
                                           .arg(e.w.text);
                   }};
        f << Field{"Logprio_cb", D::Property, 9, nullptr, LV_EXPECT(byCode(e.s.quv.logLevel, SyslogLevels, e.w.text, e))};
        return f;
    }();
    return all;
}

#undef LV_EXPECT

inline const Field *fieldNamed(const QString &name)
{
    for (const Field &f : fields()) {
        if (name == QLatin1String(f.widget))
            return &f;
    }
    return nullptr;
}

// Fields whose widget shows the device's value in a coarser form, so the
// value shown, written back, need not be the device's: each with why.
inline bool showsCoarser(const QString &widget)
{
    static const QSet<QString> coarse = {
        // Levels 0 to 255 in whole percent.
        QStringLiteral("backup_spin"), QStringLiteral("manual_spin"), QStringLiteral("min_spin"),
        QStringLiteral("max_spin"), QStringLiteral("switchlvl_spin"),
        // A byte read by its bits 0 and 1.
        QStringLiteral("Behav2_cb"),
        // Bytes read as "not zero is on".
        QStringLiteral("dpbuffer_cb"), QStringLiteral("slxdimmode_cb"), QStringLiteral("remoteprot_cb"),
    };
    return coarse.contains(widget);
}

// A widget that stands on a position or item of the device's own value
// outside the control's range (`ReportedValue`), or names a text too long
// for it in the placeholder: it shows the device's value by those.
inline bool showsKept(QWidget *w)
{
    if (auto *s = qobject_cast<QSpinBox *>(w))
        return ReportedValue::holds(s);
    if (auto *d = qobject_cast<QDoubleSpinBox *>(w))
        return ReportedValue::holds(d);
    if (auto *c = qobject_cast<QComboBox *>(w))
        return ReportedValue::holds(c) || c->currentIndex() < 0;
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text().isEmpty() && !e->placeholderText().isEmpty();
    return false;
}

// Widgets of the forms the sweep does not edit, each with why.
inline const QList<std::pair<const char *, const char *>> &notDriven()
{
    static const QList<std::pair<const char *, const char *>> list = {
        {"Advanced_btn", "opens \"Erweiterte Ethernet-Eigenschaften\", whose fields the sweep edits"},
        {"extraparam_btn", "opens \"Dimmerparameter\", whose fields the sweep edits"},
        {"Dimselect_cb", "chooses which channels the dimmer page shows, no setting"},
        {"dimnumber_cb", "chooses the dimmer channel shown (the sweep uses it to reach a channel)"},
        {"device_cb", "chooses the sub-device shown (the sweep uses it to reach a sub-device)"},
        {"paramAllDevs_btn", "opens the parameter-set dialog for every sub-device (test_parameterizeall)"},
        {"inoutswap_btn", "hidden for every product"},
        {"Info_tabcontainer", "information page, no setting"},
        {"Hardware_text", "information page, no setting"},
        {"Software_text", "information page, no setting"},
        {"Counter_text", "information page, no setting"},
        {"Dimmer_text", "information page (the dimmer's tab), no setting"},
        {"Filesearch_btn", "XML page: a file brought in (the restore round trips)"},
        {"paramfile_edit", "XML page: a parameter-set file (test_propertydialog)"},
        {"paramsearch_btn", "XML page: a parameter-set file (test_propertydialog)"},
        {"targetparamset_cb", "XML page: where a parameter-set file goes"},
        {"replaceIP_check", "XML page: whether an import takes the address"},
        {"Savexml_btn", "XML page: writes a file, sends nothing"},
        {"Dataformat_cb", "XML page: the format of a written file"},
        {"File_edit", "XML page: the file's name"},
        {"Firmwarefile_edit", "firmware page: an upload (test_firmwarepage)"},
        {"Firmwaresearch_btn", "firmware page: an upload (test_firmwarepage)"},
        {"Firmwarelast_btn", "firmware page: an upload (test_firmwarepage)"},
        {"Update_btn", "firmware page: an upload (test_firmwarepage)"},
        {"firminfo_btn", "firmware page: release notes"},
        {"Reset_btn", "takes the dialog's edits back (test_propertyapply)"},
        {"prev_btn", "steps to another device (test_propertylaunch)"},
        {"next_btn", "steps to another device (test_propertylaunch)"},
        {"Confirm_btn", "accepts the dialog: every edit of the sweep ends with it"},
        {"Back_btn", "cancels the dialog (test_propertylaunch)"},
        {"buttonBox", "OK and Cancel of the sub-dialogs: every sub-dialog edit ends with OK"},
    };
    return list;
}

// ---- The states ------------------------------------------------------------------

struct State
{
    QString name;
    SimDeviceState sim;
};

// Named variants of the family (the first, middle and last), `randomCount`
// seeded random states, and for the third-generation gateway one on
// firmware 3.x.
inline QList<State> states(SimVariants::Family family, int randomCount, quint32 seed)
{
    QList<State> out;
    QList<SimVariants::Variant> named;
    for (const SimVariants::Variant &v : SimVariants::all()) {
        if (RestoreStates::familyOf(v.state) == family)
            named << v;
    }
    // At most three: the first, the middle and the last.
    for (int n = 0; n < named.size(); ++n) {
        if (named.size() <= 3 || n == 0 || n == named.size() / 2 || n == named.size() - 1)
            out.append({QString::fromLatin1(named[n].name), RestoreStates::deviceOf(named[n].state, n, QHostAddress())});
    }
    QRandomGenerator g(seed);
    for (int i = 0; i < randomCount; ++i) {
        SimQuvState quv = SimVariants::random(family, g);
        if (family == SimVariants::Family::Brontel3 && i == 0) {
            quv.versionHi = 3;
            quv.versionLo = quint8(pick(g, 0, 99));
            quv.ftpFlagLayout = SimVariants::ftpLayoutByFirmware(quv.product, quv.versionHi, quv.versionLo);
            if (!quv.ftpFlagLayout)
                quv.ftp = false;
        }
        out.append({QStringLiteral("random %1 %2 (%3.%4)")
                        .arg(QLatin1String(SimVariants::familyName(family)))
                        .arg(i)
                        .arg(quv.versionHi)
                        .arg(quv.versionLo, 2, 10, QLatin1Char('0')),
                    RestoreStates::deviceOf(quv, pick(g, 0, 7), QHostAddress())});
    }
    return out;
}

// ---- Driving the widgets -------------------------------------------------------

// Offered: enabled, shown on its page, an edit not read-only.
inline bool offered(QWidget *w, QWidget *top)
{
    if (!w || !w->isEnabled() || !w->isVisibleTo(top))
        return false;
    if (auto *line = qobject_cast<QLineEdit *>(w); line && line->isReadOnly())
        return false;
    return true;
}

// Types a text as a user does and leaves the field.
inline void typeInto(QLineEdit *edit, const QString &keys)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, keys);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(edit, &out);
}

// Gives the widget another legal value: a box clicked, another item chosen
// (never an item that stands for a value the device reported outside the
// list), another number within the box's range, a text typed.
inline bool drive(QWidget *w, const Field &f, QRandomGenerator &g)
{
    if (auto *b = qobject_cast<QCheckBox *>(w)) {
        b->click();
        return true;
    }
    if (auto *c = qobject_cast<QComboBox *>(w)) {
        const QString kept = ReportedValue::text(QString());
        QList<int> others;
        for (int i = 0; i < c->count(); ++i) {
            if (i != c->currentIndex() && !c->itemText(i).startsWith(kept))
                others << i;
        }
        if (others.isEmpty())
            return false;
        int chosen = others.at(int(g.bounded(qsizetype(others.size()))));
        // Every other time the address mode goes to "manuell", which opens
        // the address to typing.
        const int manual = c->findText(QCoreApplication::translate("PropertyConfiguration", "manuell"));
        if (c->objectName() == QLatin1String("ipmode_cb") && others.contains(manual) && g.bounded(2) == 0)
            chosen = manual;
        c->setCurrentIndex(chosen);
        return true;
    }
    if (auto *s = qobject_cast<QSpinBox *>(w)) {
        const int low = s->specialValueText().isEmpty() ? s->minimum() : s->minimum() + 1;
        if (s->maximum() <= low && s->value() == low)
            return false;
        int v = s->value();
        while (v == s->value())
            v = pick(g, low, s->maximum());
        s->setValue(v);
        return true;
    }
    if (auto *d = qobject_cast<QDoubleSpinBox *>(w)) {
        const double low = d->specialValueText().isEmpty() ? d->minimum() : d->minimum() + d->singleStep();
        const int steps = int((d->maximum() - low) / d->singleStep());
        if (steps < 1)
            return false;
        double v = d->value();
        while (v == d->value())
            v = low + pick(g, 0, steps) * d->singleStep();
        d->setValue(v);
        return true;
    }
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        if (!f.typed)
            return false;
        typeInto(e, f.typed(g, e->text()));
        return true;
    }
    return false;
}

// ---- The replies -----------------------------------------------------------------

inline QList<QByteArray> repliesOf(const SimDeviceState &s)
{
    return SimDevice(s).pollAnswers();
}

inline QString replyName(const QByteArray &d)
{
    switch (SimArtNet::opcode(d)) {
    case SimArtNet::OpPollReply: return QStringLiteral("ArtPollReply");
    case 0x5154: return QStringLiteral("QUV-State");
    case OpQuvReply: return QStringLiteral("QUV-Reply");
    case OpQnrmReply: return QStringLiteral("QUV-QNRMReply");
    case 0x5157: return QStringLiteral("QUV-DimReply");
    case 0x5155: return QStringLiteral("QUV-CXReply");
    default: return QStringLiteral("reply %1").arg(SimArtNet::opcode(d), 4, 16, QLatin1Char('0'));
    }
}

// "QUV-Reply byte 231: asked 08, reported 48" for each byte whose bits
// differ outside the judged ones.
inline QStringList byteDifferences(const QList<QByteArray> &want, const QList<QByteArray> &got,
                                   const QList<JudgedBits> &judged, const char *wantName = "asked")
{
    QStringList out;
    if (want.size() != got.size()) {
        out << QStringLiteral("%1 replies asked, %2 reported").arg(want.size()).arg(got.size());
        return out;
    }
    for (qsizetype r = 0; r < want.size(); ++r) {
        const QByteArray &w = want[r];
        const QByteArray &g = got[r];
        if (w.size() != g.size()) {
            out << QStringLiteral("%1: %2 bytes asked, %3 reported").arg(replyName(w)).arg(w.size()).arg(g.size());
            continue;
        }
        const quint16 op = SimArtNet::opcode(w);
        for (int at = 0; at < w.size(); ++at) {
            quint8 wrong = quint8(w[at]) ^ quint8(g[at]);
            for (const JudgedBits &j : judged) {
                if (wrong && j.opcode == op && j.at == at)
                    wrong &= quint8(~j.mask);
            }
            if (wrong)
                out << QStringLiteral("%1 byte %2: %3 %4, reported %5")
                           .arg(replyName(w))
                           .arg(at)
                           .arg(QLatin1String(wantName))
                           .arg(quint8(w[at]), 2, 16, QLatin1Char('0'))
                           .arg(quint8(g[at]), 2, 16, QLatin1Char('0'));
        }
    }
    return out;
}

// What the packets of one kind, built from the listed device as it is
// (an untouched Update), leave on the device.
inline void takeUntouched(SimDeviceState &s, quint16 opcode, const Device &listed)
{
    QByteArray packet;
    if (opcode == SimSettings::OpSettings) {
        packet = SettingsPacket::build(listed, listed).packet;
        if (!packet.isEmpty())
            SimSettings::apply(packet, s.quv);
        return;
    }
    if (opcode == SimPorts::OpPorts) {
        const PortSettingsPacket::Result r = PortSettingsPacket::build(listed, listed);
        if (!r.headerOnly)
            SimPorts::apply(r.packet, s.oem, s.qnrmLayout, s.qnrmProduct, s.ports);
        return;
    }
    // The dimmer packet's one rule of its own, joined channels, follows
    // the flags the edit leaves (`followJoin`).
    if (opcode == SimDim::OpDimmerSettings)
        return;
    if (opcode == SimCx::OpBusSettings) {
        packet = BusSettingsPacket::build(listed).packet;
        if (!packet.isEmpty())
            SimCx::applyBusSettings(packet, s.controller);
    }
}

// ---- The window and one edit ------------------------------------------------------

// The log's lines from `from` on.
inline QString logSince(const QPlainTextEdit *log, int from)
{
    return log->toPlainText().mid(from).trimmed();
}

// The conflict question answered with "Senden" for the one device.
struct SendAnswer : ConflictAsk
{
    // What the last question listed.
    QStringList listed;
    Answer ask(const QStringList &differences, bool) override
    {
        listed = differences;
        return {true, false, Choice::Send};
    }
};

class Rig
{
public:
    explicit Rig(bool compareMode = false) : compareMode(compareMode)
    {
        frame = std::make_unique<MainFrame>(link, nullptr);
        ui = &A::ui(*frame);
        if (compareMode) {
            // As the program settings switch it on: the second column
            // carries the marks.
            frame->session().compare().setOn(true);
            frame->session().compare().setConflictAsk(&sendAnswer);
            ui->Device_tree->setColumnCount(2);
        }
    }

    // Lists the device of `state` under a fresh address and MAC: its
    // replies decoded by the window's list, its entry in the tree.
    bool list(const State &state)
    {
        ++serial;
        // One device at a time: an address a mode derives from the MAC
        // never meets another device's.
        if (item) {
            if (compareMode)
                A::revertPendingChanges(*frame);
            delete item;
            item = nullptr;
            auto locked = A::deviceList(*frame).lock();
            locked.removeIf([](const Device &) { return true; });
        }
        sim = state.sim;
        sim.address = QHostAddress(QStringLiteral("127.0.%1.%2").arg(60 + serial / 250).arg(1 + serial % 250));
        sim.reportedAddress = QHostAddress();
        sim.mac = QByteArray::fromHex("02000000");
        sim.mac.append(char(serial >> 8)).append(char(serial & 0xFF));
        decodeReplies();
        DeviceRow row;
        {
            auto locked = A::deviceList(*frame).lock();
            Device *d = locked.findByIP(sim.address.toString());
            if (!d || d->getQuvReply_decoded() == 0)
                return false;
            row = DeviceRow::of(locked, *d);
        }
        item = DeviceTree::of(ui->Device_tree)->addItem(row, false);
        listedRow = row;
        if (!compareMode)
            return item != nullptr;
        // Compare mode: the first refresh takes the device's reference,
        // which marks nothing.
        const bool markedAtOnce = marked();
        return item && !markedAtOnce && A::editableCopies(*frame).find(row.id);
    }

    QString address() const { return sim.address.toString(); }
    // Compare mode: the next edit starts from the reference the last one
    // left, not from one taken again.
    bool keepReferences = false;
    // The listed device's entry text, as log lines name it.
    QString treeKey() const { return listedRow.treeKey; }

    // The fields the dialogs offer for the listed device: the property
    // dialog opened once, each page shown, the sub-dialogs opened on its
    // copy. A field not offered is refused at its control.
    QSet<QString> survey(QStringList *faults)
    {
        QSet<QString> out;
        ui->Device_tree->setCurrentItem(item);
        const SimDeviceState device = sim;
        const QList<QByteArray> reported = repliesOf(device);
        // A field offered shows what the device keeps: written back as it
        // shows, the device's replies stay as they are.
        const auto showsDevice = [&](const Field &f, QWidget *w) {
            if (showsCoarser(QLatin1String(f.widget)) || showsKept(w) || !f.expect || f.dialog == Dialog::Port)
                return;
            SimDeviceState written = device;
            QList<JudgedBits> judged;
            QStringList wrong;
            const Shown shownNow = shownOf(w);
            Expect e{written, device, shownNow, judged, wrong, std::nullopt};
            f.expect(e);
            const QStringList differences = byteDifferences(reported, repliesOf(written), judged, "device");
            if (!differences.isEmpty() || !wrong.isEmpty())
                *faults << QStringLiteral("%1 shows \"%2\", not the device's value: %3")
                               .arg(QLatin1String(f.widget),
                                    shown(w).toStringList().value(1, shown(w).toString()),
                                    (wrong + differences).mid(0, 3).join(QStringLiteral("; ")));
        };
        A::propertyDialogRunner(*frame) = [&](PropertyConfiguration &dialog) {
            QHash<int, QList<const Field *>> byPage;
            std::unique_ptr<QDialog> ethernet, dimmer;
            for (const Field &f : fields())
                byPage[f.page] << &f;
            for (auto it = byPage.cbegin(); it != byPage.cend(); ++it) {
                showPage(dialog, it.key());
                for (const Field *f : it.value()) {
                    if (f->dialog == Dialog::Property) {
                        QWidget *w = dialog.findChild<QWidget *>(QLatin1String(f->widget));
                        if (offered(w, &dialog)) {
                            out.insert(QLatin1String(f->widget));
                            showsDevice(*f, w);
                        }
                        continue;
                    }
                    const char *button = f->dialog == Dialog::Ethernet ? "Advanced_btn"
                                       : f->dialog == Dialog::Dimmer   ? "extraparam_btn"
                                                                       : "extraconfig_btn";
                    if (!offered(dialog.findChild<QWidget *>(QLatin1String(button)), &dialog))
                        continue;
                    if (f->dialog == Dialog::Port) {
                        out.insert(QLatin1String(f->widget));
                        continue;
                    }
                    std::unique_ptr<QDialog> &sub = f->dialog == Dialog::Ethernet ? ethernet : dimmer;
                    if (!sub && f->dialog == Dialog::Ethernet)
                        sub = std::make_unique<AdvancedEthernetConfig>(qobject_cast<NetworkNode *>(dialog.currentDevice()));
                    else if (auto *dravin = sub ? nullptr : qobject_cast<Dravin *>(dialog.currentDevice()))
                        sub = std::make_unique<AdvancedDimConfig>(dravin);
                    QWidget *w = sub ? sub->findChild<QWidget *>(QLatin1String(f->widget)) : nullptr;
                    if (w && offered(w, sub.get())) {
                        out.insert(QLatin1String(f->widget));
                        showsDevice(*f, w);
                    }
                }
            }
            dialog.reject();
            return int(QDialog::Rejected);
        };
        ui->Properties_btn->click();
        return out;
    }

    struct Made
    {
        bool offered = false;
        bool accepted = false;
        bool nothingChanged = false;
        QString what;
        // The fields whose widgets show another value, with what they show.
        QList<std::pair<const Field *, Shown>> changed;
        std::optional<QByteArray> portTable;
        QStringList faults;
    };

    // One edit of `field` on the listed device, judged.
    QStringList edit(const Field &field, QRandomGenerator &g, bool *delivered, bool *refused)
    {
        *delivered = false;
        *refused = false;
        QStringList faults;
        const SimDeviceState before = sim;
        const std::unique_ptr<Device> listed = snapshot();
        if (!listed)
            return {QStringLiteral("the device is not listed")};
        const int logStart = int(ui->Log_textfield->toPlainText().size());
        Made made = open(field, g);
        if (!made.offered) {
            if (qEnvironmentVariableIsSet("LV_SWEEP_TRACE"))
                qInfo().noquote() << QStringLiteral("%1: not offered").arg(QLatin1String(field.widget));
            *refused = true;
            return made.faults;
        }
        faults += made.faults;
        // Compare mode: the mark after the next refresh is the pending bar.
        const bool pendingBar =
            compareMode ? marked() : !ui->Update_btn->isHidden() && !ui->Changes_lbl->isHidden();
        const QString editLog = logSince(ui->Log_textfield, logStart);

        // Update, as the user presses it (in compare mode "Senden" on the
        // mark); the device takes what went out.
        QSet<quint16> sent;
        bool stillPending = false;
        QString updateLog;
        if (pendingBar) {
            faults += send(before.address, &sent, &stillPending, &updateLog);
            *delivered = !sent.isEmpty();
        }
        last = {made.what, pendingBar, stillPending, editLog, updateLog, compareMode ? sendAnswer.listed : QStringList()};
        sendAnswer.listed.clear();

        // The untouched Update of the same packets, and the edit on top.
        SimDeviceState untouched = before;
        for (const quint16 op : std::as_const(sent))
            takeUntouched(untouched, op, *listed);
        SimDeviceState asked = untouched;
        QList<JudgedBits> judged;
        for (const auto &[f, w] : std::as_const(made.changed)) {
            Expect e{asked, before, w, judged, faults, made.portTable};
            f->expect(e);
        }
        if (sent.contains(SimDim::OpDimmerSettings))
            RestoreStates::followJoin(asked);

        const QList<QByteArray> want = repliesOf(asked);
        const QList<QByteArray> base = repliesOf(untouched);
        const QList<QByteArray> got = repliesOf(sim);
        const QStringList editChanges = byteDifferences(base, want, judged, "before");
        const QStringList differences = byteDifferences(want, got, judged);
        // What no packet carries is named once, when it is edited; the
        // Update does not name it again.
        const bool reasonLogged = updateLog.contains(QStringLiteral("nicht gesendet"))
                               || updateLog.contains(QStringLiteral("nicht übertragen"))
                               || updateLog.contains(QStringLiteral("kein Paket"))
                               || editLog.contains(QStringLiteral("kein Paket"));
        const QString bar = compareMode ? QStringLiteral("mark") : QStringLiteral("pending bar");
        if (!pendingBar) {
            // No pending bar: nothing to send, which holds only when the edit
            // asks nothing of the device.
            if (!editChanges.isEmpty())
                faults << QStringLiteral("no %1 after the dialog, though the edit changes the device: ").arg(bar)
                              + editChanges.mid(0, 4).join(QStringLiteral("; "));
        } else if (differences.isEmpty()) {
            if (stillPending && !reasonLogged)
                faults << QStringLiteral("the %1 stays after the device took the edit, and no log line says why").arg(bar)
                              + (compareMode ? QStringLiteral(" (listed: %1)").arg(conflictNames().join(QStringLiteral(", ")))
                                             : QString());
        } else if (byteDifferences(base, got, judged).isEmpty() && reasonLogged) {
            // Nothing arrived, and the log names why.
        } else {
            faults << differences.mid(0, 6);
            if (differences.size() > 6)
                faults << QStringLiteral("(%1 more bytes)").arg(differences.size() - 6);
        }
        // A buffer box is no port setting: where the device's ports travel
        // in no packet, its edit leaves them, and no line names them.
        if (QLatin1String(field.widget).startsWith(QLatin1String("outbuf"))
            && updateLog.contains(QStringLiteral("kein Paket überträgt Porteinstellungen")))
            faults << QStringLiteral("the buffer edit named port settings no packet carries");
        if (!faults.isEmpty()) {
            faults.prepend(QStringLiteral("made: ") + made.what);
            if (!editLog.isEmpty())
                faults << QStringLiteral("logged at the edit: ") + editLog.simplified();
            if (!updateLog.isEmpty())
                faults << QStringLiteral("logged at the Update: ") + updateLog.simplified();
        }
        if (qEnvironmentVariableIsSet("LV_SWEEP_TRACE"))
            qInfo().noquote() << QStringLiteral("%1: %2, pending bar %3, sent %4, %5 fault(s)")
                                     .arg(QLatin1String(field.widget), made.what)
                                     .arg(pendingBar)
                                     .arg(sent.size())
                                     .arg(faults.size());
        if (compareMode && !keepReferences) {
            // The next edit starts from a reference of the device as it is.
            A::revertPendingChanges(*frame);
            if (marked() || !A::editableCopies(*frame).find(listedRow.id))
                faults << QStringLiteral("no unmarked reference taken again after the edit");
        } else if (A::changesPending(*frame)) {
            ui->Discard_btn->click();
        }
        return faults;
    }

    // Update as the user presses it (in compare mode "Senden" on the mark),
    // the device taking what went out to it and answering the next poll:
    // the kinds of datagram that went, whether the device is still pending
    // (marked), and what the log says meanwhile. Faults: a datagram to
    // another address than the device's before (`was`) or now, an Update
    // that does not end.
    QStringList send(const QHostAddress &was, QSet<quint16> *sent, bool *stillPending, QString *updateLog)
    {
        QStringList faults;
        const int first = int(link.sent.size());
        const int updateLogStart = int(ui->Log_textfield->toPlainText().size());
        if (compareMode)
            frame->resolveDisparity(item, 1);
        else
            ui->Update_btn->click();
        link.advance(120 * 1000);
        if (frame->session().transfer().isRunning())
            faults << QStringLiteral("the Update did not end");
        for (int i = first; i < link.sent.size(); ++i) {
            const FakeArtNetLink::Sent &s = link.sent.at(i);
            const quint16 op = SimArtNet::opcode(s.datagram);
            if (s.to != was && s.to != sim.address) {
                faults << QStringLiteral("a packet went to %1").arg(s.to.toString());
                continue;
            }
            sent->insert(op);
            take(s.datagram);
        }
        decodeReplies();
        *stillPending = compareMode ? marked() : A::changesPending(*frame);
        *updateLog = logSince(ui->Log_textfield, updateLogStart);
        return faults;
    }

    // What a run of the property dialog left.
    struct DialogRun
    {
        bool accepted = false;
        bool pending = false; // the pending bar (compare mode: the mark) after the dialog
        QString editLog;
        QStringList faults;
    };

    // The property dialog opened through "Eigenschaften" on the device's
    // entry, `act` done in it as the user does it, then the dialog's
    // "Übernehmen" clicked.
    DialogRun runDialog(const std::function<void(PropertyConfiguration &)> &act)
    {
        DialogRun run;
        ui->Device_tree->setCurrentItem(item);
        const int logStart = int(ui->Log_textfield->toPlainText().size());
        A::propertyDialogRunner(*frame) = [&](PropertyConfiguration &dialog) {
            act(dialog);
            dialog.findChild<QPushButton *>(QStringLiteral("Confirm_btn"))->click();
            if (dialog.isVisible() || dialog.result() != QDialog::Accepted) {
                run.faults << QStringLiteral("the dialog was not accepted");
                dialog.reject();
            }
            run.accepted = dialog.result() == QDialog::Accepted;
            return dialog.result();
        };
        ui->Properties_btn->click();
        run.pending = compareMode ? marked() : !ui->Update_btn->isHidden() && !ui->Changes_lbl->isHidden();
        run.editLog = logSince(ui->Log_textfield, logStart);
        return run;
    }

    // The simulated device as it holds its settings now.
    const SimDeviceState &device() const { return sim; }
    // A copy of the device as the window lists it.
    std::unique_ptr<Device> listed() { return snapshot(); }

    // Compare mode: a refresh as the window runs it, then whether the
    // device's item carries the conflict mark.
    bool marked()
    {
        frame->performRefresh();
        item = DeviceTree::of(ui->Device_tree)->find(listedRow.id);
        return item && !item->icon(1).isNull();
    }

    // What the last edit left: the pending bar (compare mode: the mark)
    // after the dialog and after the Update, the edit's and the Update's
    // log, and in compare mode what the conflict listed.
    struct Outcome
    {
        QString what;
        bool pending = false;
        bool stillPending = false;
        QString editLog;
        QString updateLog;
        QStringList conflict;
    };
    const Outcome &lastOutcome() const { return last; }

    // Compare mode: what the conflict lists for the device.
    QStringList conflictNames() const
    {
        const EditableCopies::Entry *entry = A::editableCopies(*frame).find(listedRow.id);
        return entry ? entry->copy->getDisparities() : QStringList();
    }

private:
    // The property dialog opened through "Eigenschaften" on the device's
    // entry, the page of the field shown through its side-bar entry, the
    // field edited (in the sub-dialog its button opens), the dialog
    // accepted.
    Made open(const Field &field, QRandomGenerator &g)
    {
        Made m;
        ui->Device_tree->setCurrentItem(item);
        A::propertyDialogRunner(*frame) = [&](PropertyConfiguration &dialog) {
            dialog.prompts.nothingChanged = [&m](QWidget *) { m.nothingChanged = true; };
            PropertyConfiguration::SubDialogs sub = PropertyConfiguration::defaultSubDialogs();
            sub.ethernet = [&](NetworkNode *device, QWidget *parent) {
                AdvancedEthernetConfig d(device, parent);
                if (!editIn(&d, field, Dialog::Ethernet, g, m))
                    return false;
                d.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
                return d.changed;
            };
            sub.dimmer = [&](Dravin *device, QWidget *parent) {
                AdvancedDimConfig d(device, parent);
                if (!editIn(&d, field, Dialog::Dimmer, g, m))
                    return false;
                d.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
                return d.changed;
            };
            sub.port = [&](QWidget *parent, const QByteArray &block, int port, bool input,
                           const QString &protocol) -> std::optional<QByteArray> {
                advancedportconfig d(parent, block, port, input, protocol, nullptr, false, false);
                if (!editBlock(&d, g, m))
                    return std::nullopt;
                d.findChild<QPushButton *>(QStringLiteral("Apply_btn"))->click();
                if (d.result() != QDialog::Accepted)
                    return std::nullopt;
                m.portTable = d.portBytes;
                return d.portBytes;
            };
            dialog.setSubDialogs(sub);
            showPage(dialog, field.page);
            if (field.dialog == Dialog::Property) {
                editIn(&dialog, field, Dialog::Property, g, m);
            } else {
                const char *button = field.dialog == Dialog::Ethernet ? "Advanced_btn"
                                   : field.dialog == Dialog::Dimmer   ? "extraparam_btn"
                                                                      : "extraconfig_btn";
                auto *b = dialog.findChild<QPushButton *>(QLatin1String(button));
                if (!offered(b, &dialog)) {
                    m.offered = false;
                } else {
                    // What the property dialog shows after the sub-dialog
                    // closed counts too (a broker mode that ticks mDNS).
                    const auto shownBefore = shownFields(&dialog, Dialog::Property);
                    b->click();
                    for (const auto &[f, w] : changedFields(&dialog, Dialog::Property, shownBefore))
                        m.changed << std::pair{f, w};
                }
            }
            if (!m.offered || m.changed.isEmpty()) {
                dialog.reject();
                return int(QDialog::Rejected);
            }
            dialog.findChild<QPushButton *>(QStringLiteral("Confirm_btn"))->click();
            if (dialog.isVisible() || dialog.result() != QDialog::Accepted) {
                m.faults << QStringLiteral("the dialog was not accepted") + (m.nothingChanged ? QStringLiteral(" (\"Keine Änderungen\")") : QString());
                dialog.reject();
            }
            return dialog.result();
        };
        ui->Properties_btn->click();
        if (m.offered && m.changed.isEmpty())
            m.faults << QStringLiteral("%1 took no other value").arg(m.what);
        return m;
    }

    // The side-bar entry of the page, clicked.
    static void showPage(PropertyConfiguration &dialog, int page)
    {
        auto *pages = dialog.findChild<QStackedWidget *>(QStringLiteral("Contents_widget"));
        auto *bar = dialog.findChild<QWidget *>(QStringLiteral("Category_widget"));
        for (QPushButton *b : bar->findChildren<QPushButton *>()) {
            if (pages->currentIndex() == page)
                return;
            b->click();
        }
    }

    // The widgets of a form by name, found in one walk.
    static QHash<QString, QWidget *> widgetsOf(QWidget *top)
    {
        QHash<QString, QWidget *> out;
        for (QWidget *w : top->findChildren<QWidget *>())
            out.insert(w->objectName(), w);
        return out;
    }

    static QHash<QString, QVariant> shownFields(QWidget *top, Dialog dialog)
    {
        const QHash<QString, QWidget *> widgets = widgetsOf(top);
        QHash<QString, QVariant> out;
        for (const Field &f : fields()) {
            if (QWidget *w = f.dialog == dialog ? widgets.value(QLatin1String(f.widget)) : nullptr)
                out.insert(QLatin1String(f.widget), shown(w));
        }
        return out;
    }

    // The fields whose widgets show another value than before, and are
    // not greyed: a greyed box that a rule set is no edit (an address a
    // mode derives, read-only, is).
    static QList<std::pair<const Field *, Shown>> changedFields(QWidget *top, Dialog dialog,
                                                                const QHash<QString, QVariant> &before)
    {
        const QHash<QString, QWidget *> widgets = widgetsOf(top);
        QList<std::pair<const Field *, Shown>> out;
        for (const Field &f : fields()) {
            QWidget *w = f.dialog == dialog ? widgets.value(QLatin1String(f.widget)) : nullptr;
            if (w && w->isEnabled() && w->isVisibleTo(top) && shown(w) != before.value(QLatin1String(f.widget)))
                out << std::pair{&f, shownOf(w)};
        }
        return out;
    }

    // Edits the field in `top` (the property dialog or a sub-dialog); the
    // dialog's other fields that changed with it count too.
    bool editIn(QWidget *top, const Field &field, Dialog dialog, QRandomGenerator &g, Made &m)
    {
        if (field.dialog != dialog) {
            m.offered = true;
            return false;
        }
        QWidget *w = top->findChild<QWidget *>(QLatin1String(field.widget));
        m.offered = offered(w, top);
        if (!m.offered)
            return false;
        const auto before = shownFields(top, dialog);
        const QVariant was = shown(w);
        drive(w, field, g);
        m.what = QStringLiteral("%1 %2 -> %3")
                     .arg(QLatin1String(field.widget), was.toStringList().value(1, was.toString()),
                          shown(w).toStringList().value(1, shown(w).toString()));
        m.changed += changedFields(top, dialog, before);
        return !m.changed.isEmpty();
    }

    // One control of the port dialog changed as a user changes it.
    bool editBlock(advancedportconfig *d, QRandomGenerator &g, Made &m)
    {
        static const char *const controls[] = {"uni_spin", "sub_spin", "RDM_check", "Behav_cb", "timeout_spin", "mode_check"};
        QList<QWidget *> usable;
        for (const char *name : controls) {
            QWidget *w = d->findChild<QWidget *>(QLatin1String(name));
            if (offered(w, d))
                usable << w;
        }
        m.offered = !usable.isEmpty();
        if (usable.isEmpty())
            return false;
        QWidget *w = usable.at(int(g.bounded(qsizetype(usable.size()))));
        const QVariant was = shown(w);
        static const Field none{"", Dialog::Port};
        drive(w, none, g);
        m.what = QStringLiteral("port dialog %1 %2 -> %3")
                     .arg(w->objectName(), was.toStringList().value(1, was.toString()),
                          shown(w).toStringList().value(1, shown(w).toString()));
        if (shown(w) != was)
            m.changed << std::pair{fieldNamed(QStringLiteral("extraconfig_btn")), shownOf(w)};
        return !m.changed.isEmpty();
    }

    std::unique_ptr<Device> snapshot()
    {
        auto locked = A::deviceList(*frame).lock();
        const Device *d = locked.findByIP(sim.address.toString());
        return std::unique_ptr<Device>(d ? cloneDevice(d) : nullptr);
    }

    // One datagram of the Update, taken by the simulated device; a new
    // address in the settings packet moves it there.
    void take(const QByteArray &datagram)
    {
        if (SimArtNet::opcode(datagram) == SimSettings::OpSettings) {
            SimSettings::Received r;
            if (SimSettings::apply(datagram, sim.quv, &r)) {
                ++sim.settingsPackets;
                if (!r.address.isNull() && r.address != sim.address)
                    sim.address = r.address;
            }
            return;
        }
        SimDevice device(sim);
        device.handle(datagram, QHostAddress(QStringLiteral("127.0.0.1")), false);
        sim = device.state();
    }

    // The device's replies to the next poll, decoded by the window's list.
    void decodeReplies()
    {
        QList<ReceivedDatagram> in;
        for (const QByteArray &d : repliesOf(sim))
            in.append({d, sim.address});
        A::deviceList(*frame).decodeDatagrams(in);
        A::deviceList(*frame).lock().advanceCycleSerial();
    }

    FakeArtNetLink link;
    std::unique_ptr<MainFrame> frame;
    Ui_MainFrame *ui = nullptr;
    SimDeviceState sim;
    QTreeWidgetItem *item = nullptr;
    DeviceRow listedRow;
    int serial = 0;
    bool compareMode = false;
    SendAnswer sendAnswer;
    Outcome last;
};

// Fields whose value opens or greys others.
inline bool opensOthers(const QString &widget)
{
    static const QSet<QString> modes = {
        QStringLiteral("ipmode_cb"),      QStringLiteral("mode_cb"),       QStringLiteral("rdmoe_cb"),
        QStringLiteral("brokermode_cb"),  QStringLiteral("remoteprot_cb"), QStringLiteral("Logtar_edit"),
        QStringLiteral("devcnt_spin"),    QStringLiteral("joinaddr_check"), QStringLiteral("joinsetting_check"),
    };
    return modes.contains(widget);
}

// A family's states swept field by field, each field of the table once per
// state. Faults are named once per field and first words, with the first
// case that showed them; `delivered` collects the fields whose edit reached
// a device.
inline QStringList sweep(SimVariants::Family family, int randomCount, quint32 seed, std::set<QString> *delivered,
                         std::set<QString> *offered, bool compareMode = false)
{
    Rig rig(compareMode);
    QRandomGenerator g(seed ^ 0x5EED);
    std::map<QString, QString> firstSeen;
    for (const State &state : states(family, randomCount, seed)) {
        if (!rig.list(state)) {
            firstSeen.emplace(state.name, state.name + QStringLiteral(": not listed"));
            continue;
        }
        QStringList shownFaults;
        QSet<QString> offeredFields = rig.survey(&shownFaults);
        for (const Field &f : fields()) {
            if (!offeredFields.contains(QLatin1String(f.widget)))
                continue;
            if (offered)
                offered->insert(QLatin1String(f.widget));
            bool went = false, refused = false;
            const QStringList faults = rig.edit(f, g, &went, &refused);
            if (went && delivered)
                delivered->insert(QLatin1String(f.widget));
            // An edit that opens or greys other fields: what the dialogs
            // offer is read again.
            if (went && opensOthers(QLatin1String(f.widget)))
                offeredFields = rig.survey(&shownFaults);
            if (faults.isEmpty())
                continue;
            // Alike faults once: the field and the fault's words up to its
            // first number or quoted value.
            QString kind = faults.value(1, faults.value(0));
            static const QRegularExpression value(QStringLiteral("[0-9\"]"));
            const qsizetype cut = kind.indexOf(value);
            kind = QLatin1String(f.widget) + QStringLiteral(": ") + (cut < 0 ? kind : kind.left(cut));
            const QString text = state.name + QStringLiteral(", ") + QLatin1String(f.widget) + QStringLiteral(":\n    ")
                               + faults.join(QStringLiteral("\n    "));
            if (qEnvironmentVariableIsSet("LV_SWEEP_ALL"))
                qInfo().noquote() << text;
            firstSeen.emplace(kind, text);
        }
        for (const QString &fault : std::as_const(shownFaults)) {
            const QString text = state.name + QStringLiteral(", on opening:\n    ") + fault;
            if (qEnvironmentVariableIsSet("LV_SWEEP_ALL"))
                qInfo().noquote() << text;
            firstSeen.emplace(fault.section(QLatin1Char(' '), 0, 0) + QStringLiteral(" shows"), text);
        }
    }
    QStringList out;
    for (const auto &[kind, example] : firstSeen)
        out << example;
    return out;
}

// The widgets of the property form, the Ethernet and the dimmer dialog that
// take input, by object name.
inline QStringList inputWidgets(QWidget *top)
{
    QStringList out;
    for (QWidget *w : top->findChildren<QWidget *>()) {
        const QString name = w->objectName();
        // The tab bar's own scroll buttons are no control of the form.
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || qobject_cast<QTabBar *>(w->parentWidget()))
            continue;
        if (qobject_cast<QAbstractButton *>(w) || qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QComboBox *>(w)
            || qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTabWidget *>(w)
            || qobject_cast<QDialogButtonBox *>(w))
            out << name;
    }
    return out;
}

inline QStringList unlistedWidgets(QWidget *top)
{
    QStringList out;
    for (const QString &name : inputWidgets(top)) {
        bool known = fieldNamed(name) != nullptr;
        for (const auto &[widget, why] : notDriven())
            known = known || name == QLatin1String(widget);
        if (!known)
            out << name;
    }
    return out;
}

// The standard-mode sweep programs, each over its group of families, so the
// groups run side by side.
enum class Program { Nodes, DimmerSwitch, RailMount, Gateways };

// No default: a family added to the simulated variants fails to compile
// until a program sweeps it.
inline Program programOf(SimVariants::Family family)
{
    using F = SimVariants::Family;
    switch (family) {
    case F::Quennic:
    case F::Quennic3:
    case F::QuennicPSU: return Program::Nodes;
    case F::Dravin:
    case F::Solvane:
    case F::Ostavi: return Program::DimmerSwitch;
    case F::QuennicRM:
    case F::Caldrix: return Program::RailMount;
    case F::Brontel1:
    case F::Brontel2:
    case F::Brontel3: return Program::Gateways;
    }
    return Program::Nodes;
}

inline QList<SimVariants::Family> familiesOf(Program program)
{
    QList<SimVariants::Family> out;
    for (const SimVariants::Family f : SimVariants::families()) {
        if (programOf(f) == program)
            out << f;
    }
    return out;
}

// Fields a family's dialogs offer whose edit reaches no device, each with
// why; every other field offered must reach one.
struct NeverSent
{
    SimVariants::Family family;
    const char *widget;
    const char *why;
};
inline const QList<NeverSent> &neverSent()
{
    // None now: a control no packet of its device carries is greyed and so
    // never offered (the rail controller's PIN, test_propertysweep_compare
    // railControllerPin).
    static const QList<NeverSent> list;
    return list;
}

// What each sweep program runs: one row per family (each row its own CTest
// entry, tests/CMakeLists.txt), the sweep of the row's family with every
// fault named in the log, and the check that every field the family's
// dialogs offered reached a device that judged it.
class Group
{
public:
    // `compareMode`: every edit made in compare mode, sent by answering
    // the conflict.
    explicit Group(bool compareMode = false) : compareMode(compareMode) {}

    static void rows(const QList<SimVariants::Family> &families)
    {
        QTest::addColumn<SimVariants::Family>("family");
        for (const SimVariants::Family f : families)
            QTest::newRow(SimVariants::familyName(f).constData()) << f;
    }

    void family() const
    {
        QFETCH(SimVariants::Family, family);
        constexpr int RandomStates = 2;
        std::set<QString> delivered;
        std::set<QString> offered;
        const QStringList faults =
            sweep(family, RandomStates, 0x9E00 + quint32(family), &delivered, &offered, compareMode);
        for (const QString &f : faults)
            qInfo().noquote() << f;
        // A field the dialogs offered whose edit never reached a device
        // judged nothing; a field listed as never sent that went, or that
        // the dialogs no longer offer, is a stale entry of the list.
        QStringList never, stale;
        for (const QString &f : offered) {
            if (!delivered.count(f) && !listedNeverSent(family, f))
                never << f;
        }
        for (const NeverSent &n : neverSent()) {
            const QString f = QLatin1String(n.widget);
            if (n.family == family && (!offered.count(f) || delivered.count(f)))
                stale << f;
        }
        if (!never.isEmpty())
            qInfo().noquote() << QStringLiteral("never sent: ") + never.join(QStringLiteral(", "));
        if (!stale.isEmpty())
            qInfo().noquote() << QStringLiteral("listed as never sent, but sent or not offered: ")
                                     + stale.join(QStringLiteral(", "));
        QVERIFY2(faults.isEmpty() && never.isEmpty() && stale.isEmpty(),
                 qPrintable(QStringLiteral("%1 kinds of fault, %2 fields offered and never sent, %3 stale entries of "
                                           "neverSent(), each named above")
                                .arg(faults.size())
                                .arg(never.size())
                                .arg(stale.size())));
    }

private:
    static bool listedNeverSent(SimVariants::Family family, const QString &widget)
    {
        for (const NeverSent &n : neverSent()) {
            if (n.family == family && widget == QLatin1String(n.widget))
                return true;
        }
        return false;
    }

    bool compareMode = false;
};

} // namespace PropertySweep
