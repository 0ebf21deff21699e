// The property dialog's greyed controls over every simulated device: each
// greyed control names a reason that is true for that device, and a value
// the device reports and its settings packet takes is no greyed control but
// an edit that arrives (the DMX monitor's contrast among them), judged on
// the simulated device's own state after the packet. No sockets.

#include "model/devices/clone.h"
#include "model/devices/products.h"
#include "model/wire/quvreply.h"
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
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>

#include <functional>
#include <map>
#include <memory>

namespace {

const QString Address = QStringLiteral("127.0.0.5");

// The reasons, as the dialog words them.
const QString NoPacket =
    QStringLiteral("Für dieses Gerät hier nicht einstellbar: kein Paket des Geräts trägt diesen Wert");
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
// Where the simulated device keeps the value, and what the control showed
// of it after the edit, as the device's table codes it.
using Kept = std::function<int(const SimQuvState &)>;
using Shown = std::function<int(QWidget *)>;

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

int spinValue(QWidget *w)
{
    return qobject_cast<QSpinBox *>(w)->value();
}

int checkedValue(QWidget *w)
{
    return qobject_cast<QCheckBox *>(w)->isChecked() ? 1 : 0;
}

// The display time-outs and screens by the devices' byte tables.
int timeoutCode(QWidget *w)
{
    static const QStringList codes{"off",   "15s",   "30s",   "1min",  "3min",  "5min", "10min",
                                   "15min", "20min", "30min", "45min", "1h",    "2h",   "3h",
                                   "4h",    "6h",    "8h",    "12h",   "24h"};
    return int(codes.indexOf(qobject_cast<QComboBox *>(w)->currentText()));
}

int screenKind(QWidget *w)
{
    static const QStringList kinds{"Scroll Infos", "Big Addr", "User Text", "FixScreen"};
    return int(kinds.indexOf(qobject_cast<QComboBox *>(w)->currentText()));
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
    void carriedEditsArrive_data();
    void carriedEditsArrive();

private:
    FakeArtNetLink link;
};

void TestGreyedControls::reasonsTrueForTheDevice_data()
{
    QTest::addColumn<QByteArray>("name");     // the simulated device's variant
    QTest::addColumn<QString>("revision");    // as its poll reply gives it; empty: the simulator's
    QTest::addColumn<Greyed>("greyed");

    // The four-port family takes everything its page shows; a revision
    // without RDM has no RDM settings.
    for (const char *name : {"four-port node 1.30", "four-port node 1.20 QUV-71", "four-port node 3rd gen, manual "
                                                                                     "speed, TFTP on",
                             "power-supply node", "dimmer"})
        QTest::newRow(name) << QByteArray(name) << QString() << Greyed{};
    QTest::newRow("four-port node, revision 12") << QByteArray("four-port node 1.30") << "12"
                                                 << Greyed{{"RDM_group", NoRdm}};
    // The switch device's settings packet carries its frame rate, protocol
    // length, RDM settings, contrast and start screen.
    for (const char *name : {"switch device 2.00", "switch device 1.10 QUV-71"})
        QTest::newRow(name) << QByteArray(name) << QString() << Greyed{};
    // The DMX monitor's has zero bytes for the frame rate and the protocol
    // length, and carries its contrast, start screen and RDM settings.
    for (const char *name : {"DMX monitor 2.00", "DMX monitor 1.10"})
        QTest::newRow(name) << QByteArray(name) << QString()
                            << Greyed{{"Frames_spin", NoPacket}, {"dmxtxprotlen_spin", NoPacket}};
    // The rail-mount node's ports carry their own timings; it has no
    // contrast; its packet takes the start screen.
    const Greyed railMount{{"Break_edit", NoPacket},
                           {"MAB_edit", NoPacket},
                           {"Frames_spin", NoPacket},
                           {"dmxtxprotlen_spin", NoPacket},
                           {"Contrast_spin", NoPacket}};
    for (const char *name : {"rail-mount node 2.40", "rail-mount node 1.50", "rail-mount node 3.10 rtems"})
        QTest::newRow(name) << QByteArray(name) << QString() << railMount;
    // The gateways: no protocol length, contrast, start screen or front LED
    // in any packet; the later generations take no break, MAB or frame
    // rate; the first generation's firmware before 2.0 has no logging.
    const Greyed gateway{{"dmxtxprotlen_spin", NoPacket},
                         {"Contrast_spin", NoPacket},
                         {"Standardscr_cb", NoPacket},
                         {"LED_check", NoPacket}};
    Greyed firstGateway = gateway;
    firstGateway.insert({{"Log_group", NoLogging}, {"DNS_edit", NoLogging}, {"Domain_edit", NoLogging}});
    Greyed laterGateway = gateway;
    laterGateway.insert({{"Break_edit", NoPacket}, {"MAB_edit", NoPacket}, {"Frames_spin", NoPacket}});
    QTest::newRow("gateway 1.90") << QByteArray("gateway 1.90") << QString() << firstGateway;
    QTest::newRow("gateway 1.90 rtems") << QByteArray("gateway 1.90 rtems") << QString() << firstGateway;
    for (const char *name : {"gateway 2.50", "gateway 2.01, DNS discovery off, FTP on", "gateway 3.10",
                             "gateway 3.10 rtems"})
        QTest::newRow(name) << QByteArray(name) << QString() << laterGateway;
    // The rail controller (no DMX page) has zero bytes in its settings
    // packet for contrast and start screen; its PIN's bytes are its remote
    // protocol. It takes its display's time-outs.
    QTest::newRow("rail controller") << QByteArray("rail controller") << QString()
                                     << Greyed{{"Contrast_spin", NoPacket},
                                               {"Standardscr_cb", NoPacket},
                                               {"PIN_edit", PinIsRemote}};
}

// Every control the dialog shows greyed for the device, with its tool tip:
// exactly the table's, each naming the reason true for that device.
void TestGreyedControls::reasonsTrueForTheDevice()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, revision);
    QFETCH(Greyed, greyed);

    const std::unique_ptr<Device> live = decodedState(variant(name), Address);
    if (!revision.isEmpty())
        live->setRevision(revision);
    std::unique_ptr<Device> copy(cloneDevice(live.get()));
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
}

void TestGreyedControls::carriedEditsArrive_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<Drive>("drive");
    QTest::addColumn<Shown>("shown");
    QTest::addColumn<Kept>("kept");

    const Kept contrast = [](const SimQuvState &s) { return int(s.contrast); };
    const Kept screen = [](const SimQuvState &s) { return int(s.screenByte & 0x03); };
    const Kept frames = [](const SimQuvState &s) { return int(s.dmxFrames); };
    const Kept length = [](const SimQuvState &s) { return int(s.frameLength); };
    const Kept interval = [](const SimQuvState &s) { return int(s.discoveryInterval); };
    const Kept menu = [](const SimQuvState &s) { return int(s.menuTimeoutCode); };
    const Kept screensaver = [](const SimQuvState &s) { return int(s.screenTimeoutCode); };
    const Kept events = [](const SimQuvState &s) { return s.screenEvents ? 1 : 0; };
    const Drive down = stepDown;
    const Drive up = stepUp;
    const Drive click = toggle;

    QTest::newRow("DMX monitor: Kontrast") << QByteArray("DMX monitor 2.00") << "Contrast_spin" << down
                                           << Shown(spinValue) << contrast;
    QTest::newRow("DMX monitor: Standard-Bildschirm")
        << QByteArray("DMX monitor 1.10") << "Standardscr_cb" << up << Shown(screenKind) << screen;
    QTest::newRow("DMX monitor: Discovery-Intervall")
        << QByteArray("DMX monitor 2.00") << "discinterv_spin" << down << Shown(spinValue) << interval;
    QTest::newRow("switch device: Kontrast") << QByteArray("switch device 2.00") << "Contrast_spin" << down
                                             << Shown(spinValue) << contrast;
    QTest::newRow("switch device: Standard-Bildschirm")
        << QByteArray("switch device 1.27") << "Standardscr_cb" << up << Shown(screenKind) << screen;
    QTest::newRow("switch device: DMX Framerate")
        << QByteArray("switch device 2.00") << "Frames_spin" << down << Shown(spinValue) << frames;
    QTest::newRow("switch device: DMX Protokolllänge")
        << QByteArray("switch device 2.00") << "dmxtxprotlen_spin" << down << Shown(spinValue) << length;
    QTest::newRow("switch device: Discovery-Intervall")
        << QByteArray("switch device 1.10") << "discinterv_spin" << down << Shown(spinValue) << interval;
    QTest::newRow("gateway 1.90: Discovery-Intervall")
        << QByteArray("gateway 1.90") << "discinterv_spin" << down << Shown(spinValue) << interval;
    QTest::newRow("rail-mount node: Standard-Bildschirm")
        << QByteArray("rail-mount node 2.40") << "Standardscr_cb" << up << Shown(screenKind) << screen;
    QTest::newRow("rail controller: Menü Timeout")
        << QByteArray("rail controller") << "Menutime_cb" << down << Shown(timeoutCode) << menu;
    QTest::newRow("rail controller: Screensaver Timeout")
        << QByteArray("rail controller") << "Screentime_cb" << down << Shown(timeoutCode) << screensaver;
    QTest::newRow("rail controller: Screensaver Events")
        << QByteArray("rail controller") << "Screenevents_check" << click << Shown(checkedValue) << events;
}

// A value the device reports and its settings packet takes: its control is
// usable, the user's step through it is accepted, and the simulated device
// holds what the control showed once it took the packet; its next reply
// gives the listed device that value, so nothing is left to send.
void TestGreyedControls::carriedEditsArrive()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, widget);
    QFETCH(Drive, drive);
    QFETCH(Shown, shown);
    QFETCH(Kept, kept);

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
    const int before = kept(state);
    QCOMPARE(shown(control), before);
    QVERIFY2(control->isEnabled(), qPrintable(control->toolTip()));
    drive(control);
    const int wanted = shown(control);
    QVERIFY2(wanted != before, "the control took no other value");
    QVERIFY(confirm(dialog));

    const SettingsPacket::Result built = SettingsPacket::build(*copy, *live);
    QVERIFY2(built.withheld.isEmpty(), qPrintable(built.withheld));
    QVERIFY(SimSettings::apply(built.packet, state));
    QCOMPARE(kept(state), wanted);
    const std::unique_ptr<Device> after = decodedState(state, Address);
    QCOMPARE(SettingsPacket::build(*copy, *after).packet, SettingsPacket::build(*after, *after).packet);
}

QTEST_MAIN(TestGreyedControls)
#include "test_greyedcontrols.moc"
