// The property dialog's greyed controls over every simulated device, opened
// on a copy that holds another value than the device in each greyed field
// (as a loaded file or a compare reference does): each greyed control names
// a reason that is true for that device, judged on the simulated device
// (whether a packet built from a copy holding another value changes what
// the device keeps), shows the copy's value, and an OK of another edit
// leaves every greyed value of the copy as it was: what a packet carries of
// them reaches the device as the copy holds it, what none carries the
// device keeps. A control the dialog leaves usable is an edit that arrives
// at the simulated device. No sockets.

#include "core/devicediff.h"
#include "dialogs/reportedvalue.h"
#include "model/devices/clone.h"
#include "model/devices/products.h"
#include "model/wire/quvreply.h"
#include "model/wire/quvreply_parts.h"
#include "net/decodedstate.h"
#include "property/propertyconfiguration.h"
#include "sim/fakeartnetlink.h"
#include "sim/quvreply_encoder.h"
#include "sim/quvvariants.h"
#include "sim/settings_decoder.h"
#include "transfer/core/settingspacket.h"
#include "ui_propertyconfiguration.h" // named here so that the form header is generated for this test

#include <QtTest>

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QHostAddress>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace {

const QString Address = QStringLiteral("127.0.0.5");

// The reasons, as the dialog words them.
const QString NoPacket =
    QStringLiteral("Für dieses Gerät hier nicht einstellbar: kein Paket des Geräts trägt diesen Wert");
const QString Kept =
    QStringLiteral("Für dieses Gerät hier nicht einstellbar: das Gerät behält seinen gemeldeten Wert");
const QString NoRdm = QStringLiteral("Dieses Gerät hat keine RDM-Einstellungen");
const QString NoLogging = QStringLiteral("Diese Firmware des Gateways hat keine Log- und DNS-Einstellungen");
const QString PinIsRemote = QStringLiteral(
    "Kein Paket dieses Geräts trägt eine PIN: an ihrer Stelle trägt es das Remoteprotokoll (Erweitert)");

using Greyed = std::map<QString, QString>;

SimQuvState variant(const QByteArray &name)
{
    for (const SimVariants::Variant &v : SimVariants::all()) {
        if (v.name == name)
            return v.state;
    }
    qFatal("no variant %s", name.constData());
    return {};
}

// The controls of the dialog's setting pages a user sees greyed (greyed
// themselves, not through a greyed group), with the tool tip each shows:
// every page the side bar offers for the device, shown through its entry.
Greyed greyedControls(PropertyConfiguration &dialog)
{
    Greyed out;
    auto *pages = dialog.findChild<QStackedWidget *>(QStringLiteral("Contents_widget"));
    auto *bar = dialog.findChild<QWidget *>(QStringLiteral("Category_widget"));
    for (QPushButton *entry : bar->findChildren<QPushButton *>()) {
        entry->click();
        QWidget *p = pages->currentWidget();
        // The XML and firmware pages hold file and upload commands, no
        // settings.
        if (p->objectName() == QLatin1String("XML_page") || p->objectName() == QLatin1String("Firmware_page"))
            continue;
        for (QWidget *w : p->findChildren<QWidget *>()) {
            if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
                continue;
            if (!w->testAttribute(Qt::WA_ForceDisabled) || !w->isVisibleTo(&dialog))
                continue;
            out[w->objectName()] = w->toolTip();
        }
    }
    return out;
}

// A user's edit of a control: the keys a user presses on it. Nothing
// happens on a greyed control.
using Drive = std::function<void(QWidget *)>;
// Where the simulated device keeps the value, as its byte table codes it,
// and what a control shows of it in the same code; nothing (no text, no
// item) is no value.
using Held = std::function<int(const SimQuvState &)>;
using Shown = std::function<std::optional<int>(QWidget *)>;

void stepDown(QWidget *w)
{
    w->setFocus();
    QTest::keyClick(w, Qt::Key_Down);
}

void stepUp(QWidget *w)
{
    w->setFocus();
    QTest::keyClick(w, Qt::Key_Up);
}

void toggle(QWidget *w)
{
    w->setFocus();
    QTest::keyClick(w, Qt::Key_Space);
}

// A number the box cannot take stands on a position of its own.
std::optional<int> spinValue(QWidget *w)
{
    auto *spin = qobject_cast<QSpinBox *>(w);
    if (spin->text().isEmpty())
        return std::nullopt;
    if (const std::optional<qint64> own = ReportedValue::reported(spin))
        return int(*own);
    return spin->value();
}

std::optional<int> checkedValue(QWidget *w)
{
    return qobject_cast<QCheckBox *>(w)->isChecked() ? 1 : 0;
}

std::optional<int> textNumber(QWidget *w)
{
    const QString text = qobject_cast<QLineEdit *>(w)->text();
    bool ok = false;
    const int n = text.toInt(&ok);
    if (text.isEmpty())
        return std::nullopt;
    return ok ? n : -1;
}

// The RDM group shows the device's discovery interval in its spin box.
std::optional<int> discoveryInterval(QWidget *w)
{
    return spinValue(w->findChild<QSpinBox *>(QStringLiteral("discinterv_spin")));
}

// A combo box's item by a table of the device's codes.
std::optional<int> itemCode(QWidget *w, const QStringList &codes)
{
    auto *box = qobject_cast<QComboBox *>(w);
    if (box->currentIndex() < 0)
        return std::nullopt;
    return int(codes.indexOf(box->currentText()));
}

// The display time-outs and screens by the devices' byte tables.
std::optional<int> timeoutCode(QWidget *w)
{
    static const QStringList codes{"off",   "15s",   "30s",   "1min",  "3min",  "5min", "10min",
                                   "15min", "20min", "30min", "45min", "1h",    "2h",   "3h",
                                   "4h",    "6h",    "8h",    "12h",   "24h"};
    return itemCode(w, codes);
}

std::optional<int> screenKind(QWidget *w)
{
    static const QStringList kinds{"Scroll Infos", "Big Addr", "User Text", "FixScreen"};
    return itemCode(w, kinds);
}

// What the test knows of a value a control shows: where the simulated
// device keeps it, another value its table allows, and what the control
// shows of it.
struct Probe
{
    Held held;
    std::function<void(SimQuvState &)> other;
    Shown shown;
};

int otherNumber(int value, int highest)
{
    return value < highest ? value + 1 : value - 1;
}

const std::map<QString, Probe> &probes()
{
    static const std::map<QString, Probe> all{
        {"Break_edit",
         {[](const SimQuvState &s) { return int(s.breakValue); },
          [](SimQuvState &s) { s.breakValue = quint16(otherNumber(s.breakValue, 0xFFFF)); }, textNumber}},
        {"MAB_edit",
         {[](const SimQuvState &s) { return int(s.mabValue); },
          [](SimQuvState &s) { s.mabValue = quint16(otherNumber(s.mabValue, 0xFFFF)); }, textNumber}},
        {"Frames_spin",
         {[](const SimQuvState &s) { return int(s.dmxFrames); },
          [](SimQuvState &s) { s.dmxFrames = quint8(otherNumber(s.dmxFrames, 44)); }, spinValue}},
        {"dmxtxprotlen_spin",
         {[](const SimQuvState &s) { return int(s.frameLength); },
          [](SimQuvState &s) { s.frameLength = quint16(otherNumber(s.frameLength, 512)); }, spinValue}},
        {"RDM_group",
         {[](const SimQuvState &s) { return int(s.discoveryInterval); },
          [](SimQuvState &s) { s.discoveryInterval = quint16(otherNumber(s.discoveryInterval, 0xFFFF)); },
          discoveryInterval}},
        {"Contrast_spin",
         {[](const SimQuvState &s) { return int(s.contrast); },
          [](SimQuvState &s) { s.contrast = quint8(otherNumber(s.contrast, 100)); }, spinValue}},
        {"Standardscr_cb",
         {[](const SimQuvState &s) { return int(s.screenByte & 0x03); },
          [](SimQuvState &s) { s.screenByte ^= 0x01; }, screenKind}},
        {"Menutime_cb",
         {[](const SimQuvState &s) { return int(s.menuTimeoutCode); },
          [](SimQuvState &s) { s.menuTimeoutCode = quint8(otherNumber(s.menuTimeoutCode, 18)); }, timeoutCode}},
        {"Screentime_cb",
         {[](const SimQuvState &s) { return int(s.screenTimeoutCode); },
          [](SimQuvState &s) { s.screenTimeoutCode = quint8(otherNumber(s.screenTimeoutCode, 18)); },
          timeoutCode}},
        {"Screenevents_check",
         {[](const SimQuvState &s) { return s.screenEvents ? 1 : 0; },
          [](SimQuvState &s) { s.screenEvents = !s.screenEvents; }, checkedValue}},
        {"LED_check",
         {[](const SimQuvState &s) { return s.frontLedOff ? 0 : 1; },
          [](SimQuvState &s) { s.frontLedOff = !s.frontLedOff; }, checkedValue}},
    };
    return all;
}

// Whether a packet of the device carries the probe's value: the device as
// it would report another value, its settings packet built against the
// listed device, and what the simulated device keeps after taking it. (The
// settings packet is the only one that writes these values; the port, dimmer
// and bus packets carry records.)
std::optional<bool> carries(const SimQuvState &state, const Device &live, const Probe &probe, QString *fault)
{
    SimQuvState other = state;
    probe.other(other);
    if (probe.held(other) == probe.held(state)) {
        *fault = QStringLiteral("no other value");
        return std::nullopt;
    }
    const std::unique_ptr<Device> copy = decodedState(other, Address);
    const SettingsPacket::Result built = SettingsPacket::build(*copy, live);
    SimQuvState after = state;
    if (!built.withheld.isEmpty() || !SimSettings::apply(built.packet, after)) {
        *fault = QStringLiteral("the device took no settings packet (%1)").arg(built.withheld);
        return std::nullopt;
    }
    return probe.held(after) == probe.held(other);
}

bool confirm(PropertyConfiguration &dialog)
{
    bool refused = false;
    dialog.prompts.nothingChanged = [&refused](QWidget *) { refused = true; };
    dialog.findChild<QPushButton *>(QStringLiteral("Confirm_btn"))->click();
    return !refused;
}

} // namespace

class TestGreyedControls : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void reasonsTrueForTheDevice_data();
    void reasonsTrueForTheDevice();
    void usableEditsArrive_data();
    void usableEditsArrive();
    void keptValueOfAFile_data();
    void keptValueOfAFile();
    void greyedBoxShowsTheReportedValue_data();
    void greyedBoxShowsTheReportedValue();
    void shortReplyProtocolLength_data();
    void shortReplyProtocolLength();

private:
    FakeArtNetLink link;
};

void TestGreyedControls::reasonsTrueForTheDevice_data()
{
    QTest::addColumn<QByteArray>("name");     // the simulated device's variant
    QTest::addColumn<QString>("revision");    // as its poll reply gives it; empty: the simulator's
    QTest::addColumn<Greyed>("greyed");

    // The four-port family edits everything its page shows; a revision
    // without RDM has no RDM settings.
    for (const char *name : {"four-port node 1.30", "four-port node 1.20 QUV-71", "four-port node 3rd gen, manual "
                                                                                     "speed, TFTP on",
                             "power-supply node", "dimmer"})
        QTest::newRow(name) << QByteArray(name) << QString() << Greyed{};
    QTest::newRow("four-port node, revision 12") << QByteArray("four-port node 1.30") << "12"
                                                 << Greyed{{"RDM_group", NoRdm}};
    // The switch device's settings packet carries its frame rate, protocol
    // length, RDM settings, contrast and start screen; the dialog sets none
    // of them for it.
    const Greyed switchDevice{{"Frames_spin", Kept},
                              {"dmxtxprotlen_spin", Kept},
                              {"RDM_group", Kept},
                              {"Contrast_spin", Kept},
                              {"Standardscr_cb", Kept}};
    for (const char *name : {"switch device 2.00", "switch device 1.10 QUV-71"})
        QTest::newRow(name) << QByteArray(name) << QString() << switchDevice;
    // The DMX monitor's has zero bytes for the frame rate and the protocol
    // length, and carries its RDM settings, contrast and start screen.
    const Greyed monitor{{"Frames_spin", NoPacket},
                         {"dmxtxprotlen_spin", NoPacket},
                         {"RDM_group", Kept},
                         {"Contrast_spin", Kept},
                         {"Standardscr_cb", Kept}};
    for (const char *name : {"DMX monitor 2.00", "DMX monitor 1.10"})
        QTest::newRow(name) << QByteArray(name) << QString() << monitor;
    // The rail-mount node's ports carry their own timings; it has no
    // contrast; its packet carries the start screen.
    const Greyed railMount{{"Break_edit", NoPacket},      {"MAB_edit", NoPacket},      {"Frames_spin", NoPacket},
                           {"dmxtxprotlen_spin", NoPacket}, {"Contrast_spin", NoPacket}, {"Standardscr_cb", Kept}};
    for (const char *name : {"rail-mount node 2.40", "rail-mount node 1.50", "rail-mount node 3.10 rtems"})
        QTest::newRow(name) << QByteArray(name) << QString() << railMount;
    // The gateways: no protocol length, contrast, start screen or front LED
    // in any packet; the later generations take no break, MAB or frame
    // rate; the first generation's packet carries its RDM settings, and its
    // firmware before 2.0 has no logging.
    const Greyed gateway{{"dmxtxprotlen_spin", NoPacket},
                         {"Contrast_spin", NoPacket},
                         {"Standardscr_cb", NoPacket},
                         {"LED_check", NoPacket}};
    Greyed firstGateway = gateway;
    firstGateway.insert(
        {{"RDM_group", Kept}, {"Log_group", NoLogging}, {"DNS_edit", NoLogging}, {"Domain_edit", NoLogging}});
    Greyed laterGateway = gateway;
    laterGateway.insert({{"Break_edit", NoPacket}, {"MAB_edit", NoPacket}, {"Frames_spin", NoPacket}});
    QTest::newRow("gateway 1.90") << QByteArray("gateway 1.90") << QString() << firstGateway;
    QTest::newRow("gateway 1.90 rtems") << QByteArray("gateway 1.90 rtems") << QString() << firstGateway;
    for (const char *name : {"gateway 2.50", "gateway 2.01, DNS discovery off, FTP on", "gateway 3.10",
                             "gateway 3.10 rtems"})
        QTest::newRow(name) << QByteArray(name) << QString() << laterGateway;
    // The rail controller (no DMX page) has zero bytes in its settings
    // packet for contrast and start screen; it carries its display's
    // time-outs and screensaver events, which the dialog does not set for
    // it; its PIN's bytes are its remote protocol.
    QTest::newRow("rail controller") << QByteArray("rail controller") << QString()
                                     << Greyed{{"Contrast_spin", NoPacket},
                                               {"Standardscr_cb", NoPacket},
                                               {"Menutime_cb", Kept},
                                               {"Screentime_cb", Kept},
                                               {"Screenevents_check", Kept},
                                               {"PIN_edit", PinIsRemote}};
}

// Every control the dialog shows greyed for the device, with its tool tip:
// exactly these, each naming its reason. The dialog edits a copy of the
// listed device that holds another value in every greyed field the test
// knows (the device's reply stays the one the copy was taken from). A
// reason about the packets is judged on the simulated device; a greyed box
// shows the copy's value (one no packet carries and the copy's class keeps
// no field for: the device's, as it reports it), never nothing;
// and an OK of another edit changes nothing greyed in the copy: the device
// then holds the copy's value where a packet carries it and its own where
// none does.
void TestGreyedControls::reasonsTrueForTheDevice()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, revision);
    QFETCH(Greyed, greyed);

    const SimQuvState state = variant(name);
    const std::unique_ptr<Device> live = decodedState(state, Address);
    if (!revision.isEmpty())
        live->setRevision(revision);
    const std::map<QString, Probe> &all = probes();
    // The copy: another value in each greyed field.
    SimQuvState held = state;
    for (const auto &[widget, tip] : greyed) {
        const auto probe = all.find(widget);
        if (probe == all.end())
            continue;
        probe->second.other(held);
        QVERIFY2(probe->second.held(held) != probe->second.held(state), qPrintable(widget));
    }
    std::unique_ptr<Device> copy = decodedState(held, Address);
    copy->setRevision(live->getRevision());
    if (auto *node = qobject_cast<NetworkNode *>(copy.get()))
        node->setReportedBytes(qobject_cast<const NetworkNode *>(live.get())->reportedBytes());
    const std::unique_ptr<Device> before(cloneDevice(copy.get()));
    PropertyConfiguration dialog(copy.get(), link, nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const Greyed shown = greyedControls(dialog);
    QStringList wrong;
    for (const auto &[widget, tip] : shown) {
        const auto it = greyed.find(widget);
        if (it == greyed.end())
            wrong << QStringLiteral("%1 greyed (\"%2\")").arg(widget, tip);
        else if (it->second != tip)
            wrong << QStringLiteral("%1 says \"%2\"").arg(widget, tip);
    }
    for (const auto &[widget, tip] : greyed) {
        if (!shown.count(widget))
            wrong << QStringLiteral("%1 not greyed").arg(widget);
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));

    // Whether a packet carries each probed greyed value, as the simulated
    // device takes it.
    std::map<QString, bool> carried;
    for (const auto &[widget, tip] : greyed) {
        const bool aboutPackets = tip == NoPacket || tip == Kept;
        const auto probe = all.find(widget);
        if (probe == all.end()) {
            if (aboutPackets)
                wrong << QStringLiteral("%1: the test cannot judge its reason").arg(widget);
            continue;
        }
        QString fault;
        const std::optional<bool> carries = ::carries(state, *live, probe->second, &fault);
        if (!carries) {
            wrong << QStringLiteral("%1: %2").arg(widget, fault);
            continue;
        }
        carried[widget] = *carries;
        if (aboutPackets && *carries != (tip == Kept))
            wrong << QStringLiteral("%1 says \"%2\", but the device's settings packet %3 it")
                         .arg(widget, tip, *carries ? QStringLiteral("carries") : QStringLiteral("does not carry"));
        QWidget *control = dialog.findChild<QWidget *>(widget);
        const std::optional<int> on = probe->second.shown(control);
        const int inCopy = probe->second.held(held);
        // A check box no packet carries shows no value of the copy's (the
        // gateway's front LED).
        if (tip == NoPacket && qobject_cast<QCheckBox *>(control))
            continue;
        // A value no packet carries: the copy's where its class keeps one,
        // else the device's as it reports it; never nothing.
        const bool applies = on && (*on == inCopy || (tip == NoPacket && *on == probe->second.held(state)));
        if (!applies)
            wrong << QStringLiteral("%1 shows %2, the copy holds %3 (the device %4)")
                         .arg(widget, on ? QString::number(*on) : QStringLiteral("nothing"))
                         .arg(inCopy)
                         .arg(probe->second.held(state));
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));

    // A greyed control the user does not see (a page the side bar does not
    // offer, a hidden box) keeps a reason about packets only where it is
    // true as well.
    for (QWidget *w : dialog.findChildren<QWidget *>()) {
        const QString tip = w->toolTip();
        if (!w->testAttribute(Qt::WA_ForceDisabled) || shown.count(w->objectName()) || (tip != NoPacket && tip != Kept))
            continue;
        const auto probe = all.find(w->objectName());
        if (probe == all.end())
            continue;
        QString fault;
        const std::optional<bool> carries = ::carries(state, *live, probe->second, &fault);
        if (carries && *carries != (tip == Kept))
            wrong << QStringLiteral("hidden %1 says \"%2\", but the device's settings packet %3 it")
                         .arg(w->objectName(), tip, *carries ? QStringLiteral("carries") : QStringLiteral("does not carry"));
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));

    // OK after another edit (debug output, which every product takes): the
    // copy holds that and every greyed value as it held it, field by field.
    auto *pages = dialog.findChild<QStackedWidget *>(QStringLiteral("Contents_widget"));
    pages->setCurrentWidget(dialog.findChild<QWidget *>(QStringLiteral("Options_page")));
    auto *debug = dialog.findChild<QCheckBox *>(QStringLiteral("Debug_check"));
    QVERIFY(debug->isEnabled());
    toggle(debug);
    QVERIFY(confirm(dialog));
    auto *wanted = qobject_cast<NetworkNode *>(before.get());
    QVERIFY(wanted);
    wanted->setDebug(wanted->getDebug() ? 0 : 1);
    QVERIFY2(DeviceHelpers::sameFields(before.get(), copy.get()),
             qPrintable(DeviceHelpers::differences(before.get(), copy.get()).join(QStringLiteral("; "))));
    // The device takes the packet: the edit, the copy's value where a packet
    // carries it, its own where none does.
    const SettingsPacket::Result built = SettingsPacket::build(*copy, *live);
    QVERIFY2(built.withheld.isEmpty(), qPrintable(built.withheld));
    SimQuvState after = state;
    QVERIFY(SimSettings::apply(built.packet, after));
    QCOMPARE(after.debug, !state.debug);
    for (const auto &[widget, carries] : carried) {
        const Probe &probe = all.at(widget);
        const int want = carries ? probe.held(held) : probe.held(state);
        if (probe.held(after) != want)
            wrong << QStringLiteral("%1: the device holds %2 after OK, not %3 (the copy's %4, the device's %5)")
                         .arg(widget)
                         .arg(probe.held(after))
                         .arg(want)
                         .arg(probe.held(held))
                         .arg(probe.held(state));
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

void TestGreyedControls::usableEditsArrive_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<Drive>("drive");
    QTest::addColumn<Shown>("shown");
    QTest::addColumn<Held>("held");

    const Probe &contrast = probes().at("Contrast_spin");
    const Probe &screen = probes().at("Standardscr_cb");
    const Probe &frames = probes().at("Frames_spin");
    const Probe &length = probes().at("dmxtxprotlen_spin");
    const Probe &menu = probes().at("Menutime_cb");
    const Probe &screensaver = probes().at("Screentime_cb");
    const Probe &led = probes().at("LED_check");
    const Held interval = [](const SimQuvState &s) { return int(s.discoveryInterval); };
    const Drive down = stepDown;
    const Drive up = stepUp;
    const Drive click = toggle;

    QTest::newRow("four-port node: Kontrast") << QByteArray("four-port node 1.30") << "Contrast_spin" << down
                                              << contrast.shown << contrast.held;
    QTest::newRow("four-port node: Standard-Bildschirm")
        << QByteArray("four-port node 1.30") << "Standardscr_cb" << up << screen.shown << screen.held;
    QTest::newRow("four-port node: DMX Framerate")
        << QByteArray("four-port node 1.30") << "Frames_spin" << down << frames.shown << frames.held;
    QTest::newRow("four-port node: DMX Protokolllänge")
        << QByteArray("four-port node 1.30") << "dmxtxprotlen_spin" << down << length.shown << length.held;
    QTest::newRow("gateway 1.90: DMX Framerate")
        << QByteArray("gateway 1.90") << "Frames_spin" << down << frames.shown << frames.held;
    QTest::newRow("gateway 2.50: Discovery-Intervall")
        << QByteArray("gateway 2.50") << "discinterv_spin" << down << Shown(spinValue) << interval;
    QTest::newRow("rail-mount node: Discovery-Intervall")
        << QByteArray("rail-mount node 2.40") << "discinterv_spin" << down << Shown(spinValue) << interval;
    QTest::newRow("rail-mount node: Front LED")
        << QByteArray("rail-mount node 2.40") << "LED_check" << click << led.shown << led.held;
    QTest::newRow("switch device: Front LED")
        << QByteArray("switch device 2.00") << "LED_check" << click << led.shown << led.held;
    QTest::newRow("DMX monitor: Menü Timeout")
        << QByteArray("DMX monitor 2.00") << "Menutime_cb" << down << menu.shown << menu.held;
    QTest::newRow("switch device: Screensaver Timeout")
        << QByteArray("switch device 1.10 QUV-71") << "Screentime_cb" << down << screensaver.shown
        << screensaver.held;
}

// A control of the table the dialog leaves usable: the user's step through
// it is accepted, and the simulated device holds what the control showed
// once it took the packet; its next reply gives the listed device that
// value, so nothing is left to send.
void TestGreyedControls::usableEditsArrive()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, widget);
    QFETCH(Drive, drive);
    QFETCH(Shown, shown);
    QFETCH(Held, held);

    SimQuvState state = variant(name);
    const std::unique_ptr<Device> live = decodedState(state, Address);
    std::unique_ptr<Device> copy(cloneDevice(live.get()));
    PropertyConfiguration dialog(copy.get(), link, nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QWidget *control = dialog.findChild<QWidget *>(widget);
    QVERIFY(control);
    auto *pages = dialog.findChild<QStackedWidget *>(QStringLiteral("Contents_widget"));
    for (int page = 0; page < pages->count(); ++page) {
        if (pages->widget(page)->isAncestorOf(control))
            pages->setCurrentIndex(page);
    }
    const int before = held(state);
    QCOMPARE(shown(control), std::optional<int>(before));
    QVERIFY2(control->isEnabled(), qPrintable(control->toolTip()));
    drive(control);
    const std::optional<int> wanted = shown(control);
    QVERIFY(wanted);
    QVERIFY2(*wanted != before, "the control took no other value");
    QVERIFY(confirm(dialog));

    const SettingsPacket::Result built = SettingsPacket::build(*copy, *live);
    QVERIFY2(built.withheld.isEmpty(), qPrintable(built.withheld));
    QVERIFY(SimSettings::apply(built.packet, state));
    QCOMPARE(held(state), *wanted);
    const std::unique_ptr<Device> after = decodedState(state, Address);
    QCOMPARE(SettingsPacket::build(*copy, *after).packet, SettingsPacket::build(*after, *after).packet);
}

void TestGreyedControls::keptValueOfAFile_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("widget");
    // How the reason names the device's value: its number, or its item by
    // the device's byte table.
    QTest::addColumn<QStringList>("words");
    const QStringList numbers;
    const QStringList kinds{"Scroll Infos", "Big Addr", "User Text", "FixScreen"};
    QTest::newRow("switch device: DMX Framerate") << QByteArray("switch device 2.00") << "Frames_spin" << numbers;
    QTest::newRow("switch device: DMX Protokolllänge")
        << QByteArray("switch device 2.00") << "dmxtxprotlen_spin" << numbers;
    QTest::newRow("switch device: Kontrast") << QByteArray("switch device 2.00") << "Contrast_spin" << numbers;
    QTest::newRow("DMX monitor: Kontrast") << QByteArray("DMX monitor 2.00") << "Contrast_spin" << numbers;
    QTest::newRow("DMX monitor: Standard-Bildschirm") << QByteArray("DMX monitor 2.00") << "Standardscr_cb" << kinds;
    QTest::newRow("DMX monitor: RDM") << QByteArray("DMX monitor 1.10") << "RDM_group" << numbers;
    QTest::newRow("gateway 1.90: RDM") << QByteArray("gateway 1.90") << "RDM_group" << numbers;
    QTest::newRow("rail-mount node: Standard-Bildschirm")
        << QByteArray("rail-mount node 2.40") << "Standardscr_cb" << kinds;
}

// A copy holding another value than the device in a control greyed because
// the dialog does not set it (a loaded file's or a reference's): the box
// shows that value, its reason says the Update sends it and names what the
// device reports, and so it is: the device holds it after taking the
// settings packet of an OK.
void TestGreyedControls::keptValueOfAFile()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, widget);
    QFETCH(QStringList, words);

    const SimQuvState state = variant(name);
    const Probe &probe = probes().at(widget);
    SimQuvState fileState = state;
    probe.other(fileState);
    QVERIFY(probe.held(fileState) != probe.held(state));
    const std::unique_ptr<Device> live = decodedState(state, Address);
    // The copy as a file of the device with the other value fills it.
    std::unique_ptr<Device> copy = decodedState(fileState, Address);
    PropertyConfiguration dialog(copy.get(), link, nullptr);
    dialog.setReportedOf([&live](const Device *) { return std::unique_ptr<Device>(cloneDevice(live.get())); });
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QWidget *control = dialog.findChild<QWidget *>(widget);
    QVERIFY(control);
    QVERIFY(!control->isEnabled());
    const int device = probe.held(state);
    const QString deviceWords = words.isEmpty() ? QString::number(device) : words.value(device);
    QCOMPARE(control->toolTip(),
             QStringLiteral("Für dieses Gerät hier nicht einstellbar: die Aktualisierung sendet den gezeigten Wert "
                            "(aus einer Datei oder Referenz); das Gerät meldet: %1")
                 .arg(deviceWords));
    QCOMPARE(probe.shown(control), std::optional<int>(probe.held(fileState)));

    // The copy's value goes with the settings packet.
    auto *pages = dialog.findChild<QStackedWidget *>(QStringLiteral("Contents_widget"));
    pages->setCurrentWidget(dialog.findChild<QWidget *>(QStringLiteral("Options_page")));
    toggle(dialog.findChild<QCheckBox *>(QStringLiteral("Debug_check")));
    QVERIFY(confirm(dialog));
    const SettingsPacket::Result built = SettingsPacket::build(*copy, *live);
    QVERIFY2(built.withheld.isEmpty(), qPrintable(built.withheld));
    SimQuvState after = state;
    QVERIFY(SimSettings::apply(built.packet, after));
    QCOMPARE(probe.held(after), probe.held(fileState));

    // The device's own value in the copy: the device keeps it.
    std::unique_ptr<Device> own(cloneDevice(live.get()));
    PropertyConfiguration ownDialog(own.get(), link, nullptr);
    ownDialog.setReportedOf([&live](const Device *) { return std::unique_ptr<Device>(cloneDevice(live.get())); });
    QCOMPARE(ownDialog.findChild<QWidget *>(widget)->toolTip(), Kept);
}

void TestGreyedControls::greyedBoxShowsTheReportedValue_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<int>("value"); // as the device reports it

    // Boxes whose family keeps no field for the value: the device's reply.
    QTest::newRow("DMX monitor: DMX Protokolllänge") << QByteArray("DMX monitor 2.00") << "dmxtxprotlen_spin" << 256;
    QTest::newRow("DMX monitor: DMX Protokolllänge above the box")
        << QByteArray("DMX monitor 2.00") << "dmxtxprotlen_spin" << 0xFFFF;
    QTest::newRow("DMX monitor: DMX Framerate") << QByteArray("DMX monitor 1.10") << "Frames_spin" << 25;
    QTest::newRow("DMX monitor: DMX Framerate below the box") << QByteArray("DMX monitor 2.00") << "Frames_spin" << 0;
    QTest::newRow("DMX monitor: DMX Framerate above the box") << QByteArray("DMX monitor 2.00") << "Frames_spin" << 200;
    QTest::newRow("rail controller: Kontrast") << QByteArray("rail controller") << "Contrast_spin" << 40;
    QTest::newRow("rail controller: Kontrast above the box") << QByteArray("rail controller") << "Contrast_spin" << 255;
    QTest::newRow("rail-mount node: Kontrast") << QByteArray("rail-mount node 2.40") << "Contrast_spin" << 7;
    QTest::newRow("rail-mount node: DMX Protokolllänge")
        << QByteArray("rail-mount node 1.50") << "dmxtxprotlen_spin" << 512;
    QTest::newRow("rail-mount node: DMX Framerate") << QByteArray("rail-mount node 2.40") << "Frames_spin" << 44;
    QTest::newRow("gateway 3.10: DMX Protokolllänge") << QByteArray("gateway 3.10") << "dmxtxprotlen_spin" << 100;
    QTest::newRow("gateway 1.90: Kontrast above the box") << QByteArray("gateway 1.90") << "Contrast_spin" << 101;
    // A box that shows the copy's field: a value it cannot take is kept too.
    QTest::newRow("switch device: DMX Framerate above the box")
        << QByteArray("switch device 2.00") << "Frames_spin" << 255;
}

// A greyed box shows the value that applies on the device, also one its
// range cannot take (as the device's own, not the nearest legal one), and an
// OK of another edit leaves the copy as it was, byte for byte: its fields,
// the reply bytes it keeps and the settings packet built from it.
void TestGreyedControls::greyedBoxShowsTheReportedValue()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, widget);
    QFETCH(int, value);

    SimQuvState state = variant(name);
    const Probe &probe = probes().at(widget);
    if (widget == QLatin1String("Frames_spin"))
        state.dmxFrames = quint8(value);
    else if (widget == QLatin1String("dmxtxprotlen_spin"))
        state.frameLength = quint16(value);
    else
        state.contrast = quint8(value);
    QCOMPARE(probe.held(state), value);
    const std::unique_ptr<Device> live = decodedState(state, Address);
    std::unique_ptr<Device> copy(cloneDevice(live.get()));
    const std::unique_ptr<Device> before(cloneDevice(copy.get()));
    PropertyConfiguration dialog(copy.get(), link, nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *spin = dialog.findChild<QSpinBox *>(widget);
    QVERIFY(spin);
    QVERIFY(!spin->isEnabled());
    QCOMPARE(spinValue(spin), std::optional<int>(value));
    const bool fits = value >= spin->minimum() && value <= spin->maximum();
    QCOMPARE(spin->text(), fits ? QString::number(value) : ReportedValue::text(QString::number(value)));

    auto *pages = dialog.findChild<QStackedWidget *>(QStringLiteral("Contents_widget"));
    pages->setCurrentWidget(dialog.findChild<QWidget *>(QStringLiteral("Options_page")));
    toggle(dialog.findChild<QCheckBox *>(QStringLiteral("Debug_check")));
    QVERIFY(confirm(dialog));
    auto *wanted = qobject_cast<NetworkNode *>(before.get());
    wanted->setDebug(wanted->getDebug() ? 0 : 1);
    QVERIFY2(DeviceHelpers::sameFields(before.get(), copy.get()),
             qPrintable(DeviceHelpers::differences(before.get(), copy.get()).join(QStringLiteral("; "))));
    QCOMPARE(qobject_cast<NetworkNode *>(copy.get())->reportedBytes(), wanted->reportedBytes());
    QCOMPARE(SettingsPacket::build(*copy, *live).packet, SettingsPacket::build(*before, *live).packet);
    // The device keeps its value: what no packet carries, or what the packet
    // sends back as it holds it.
    SimQuvState after = state;
    QVERIFY(SimSettings::apply(SettingsPacket::build(*copy, *live).packet, after));
    QCOMPARE(probe.held(after), value);
}

void TestGreyedControls::shortReplyProtocolLength_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("greyed");
    // The families that keep no field for it show what their reply gives,
    // as those with a field do.
    QTest::newRow("four-port node (a field)") << QByteArray("four-port node 1.30") << false;
    QTest::newRow("DMX monitor") << QByteArray("DMX monitor 2.00") << true;
    QTest::newRow("rail-mount node") << QByteArray("rail-mount node 1.50") << true;
    QTest::newRow("gateway 3.10") << QByteArray("gateway 3.10") << true;
    QTest::newRow("rail controller") << QByteArray("rail controller") << true;
}

// A full reply that ends before the protocol length's bytes (its reader
// takes 512 then): the box shows 512 in every family, never nothing.
void TestGreyedControls::shortReplyProtocolLength()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, greyed);
    SimQuvState state = variant(name);
    state.frameLength = 100;
    const std::unique_ptr<Device> full = decodedState(state, Address);
    // The same reply cut within the field's second byte.
    std::unique_ptr<Device> d(cloneDevice(full.get()));
    const QByteArray reply = SimQuvReply::encodeReply(state, QHostAddress(Address), SimVariants::replyLength(state));
    Device *result = QuvReply::decode(reply.left(QuvReply::Parts::FrameLengthOffset + 1), d.get());
    std::unique_ptr<Device> other(result != d.get() ? result : nullptr);
    Device *shown = other ? other.get() : d.get();
    QCOMPARE(qobject_cast<NetworkNode *>(shown)->reportedBytes().size(), QuvReply::Parts::FrameLengthOffset + 1);
    PropertyConfiguration dialog(shown, link, nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *spin = dialog.findChild<QSpinBox *>(QStringLiteral("dmxtxprotlen_spin"));
    QVERIFY(spin);
    QCOMPARE(spin->isEnabled(), !greyed);
    QCOMPARE(spin->text(), QStringLiteral("512"));
}

QTEST_MAIN(TestGreyedControls)
#include "test_greyedcontrols.moc"
