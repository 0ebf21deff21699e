// Values a control cannot take, through the property dialog's and the
// dialog for all sub-devices' own controls: the control shows the device's
// value ("vom Gerät: -122"), an untouched OK changes nothing, a legal value
// the user picks is what the simulated device holds after the packet (its
// reply decoded again), and the first arrow step from the device's value
// goes to the nearest legal value in that direction. The log target edit
// takes only what the log word's target bits hold. No sockets.

#include "dialogs/advancedethernetconfig.h"
#include "dialogs/reportedvalue.h"
#include "model/devices/clone.h"
#include "model/devices/products.h"
#include "model/wire/cxreply.h"
#include "model/wire/quvreply.h"
#include "net/decodedstate.h"
#include "net/restorestates.h"
#include "property/parameterizeall.h"
#include "property/propertyconfiguration.h"
#include "sim/cx_encoder.h"
#include "sim/fakeartnetlink.h"
#include "sim/quvreply_encoder.h"
#include "sim/quvvariants.h"
#include "sim/replystates.h"
#include "sim/settings_decoder.h"
#include "gui/lineeditroom.h"
#include "transfer/core/bussettingspacket.h"
#include "transfer/core/settingspacket.h"
#include "ui_parameterizeall.h"        // named here so that the form header is generated for this test
#include "ui_propertyconfiguration.h"  // likewise

#include <QtTest>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionSpinBox>
#include <QTranslator>
#include <QWheelEvent>

#include <QRegularExpression>
#include <QScopeGuard>

#include <functional>
#include <optional>
#include <memory>

Q_DECLARE_METATYPE(SimVariants::Family)

namespace {

const QString Address = QStringLiteral("127.0.0.5");

template <typename T>
T *w(QWidget &dialog, const char *name)
{
    T *widget = dialog.findChild<T *>(QLatin1String(name));
    if (!widget)
        qFatal("no widget %s", name);
    return widget;
}

// The rail controller as its reply leaves it in the list.
std::unique_ptr<Caldrix> listedController(const CaldrixFields &state)
{
    auto c = std::make_unique<Caldrix>();
    c->setProduct_type(QStringLiteral("OemQuvCaldrix"));
    c->setIP(Address);
    if (!CxReply::decode(SimCx::encode(state), c.get()))
        return nullptr;
    return c;
}

using ControllerField = std::function<int(const CaldrixFields &)>;
using SetControllerField = std::function<void(CaldrixFields &, int)>;

// Replaces text of a spin box as a user does: everything selected, digits
// typed, Return.
void typeInto(QAbstractSpinBox *spin, const QString &text)
{
    spin->setFocus();
    spin->selectAll();
    QTest::keyClicks(spin, text);
    QTest::keyClick(spin, Qt::Key_Return);
}

// Steps a spin box once: an arrow key, or these.
enum Step { WheelUp = -1, WheelDown = -2, UpButton = -3, DownButton = -4 };

// One notch of the mouse wheel over the control.
void wheel(QWidget *control, int how)
{
    const QPointF at(control->width() / 2.0, control->height() / 2.0);
    QWheelEvent event(at, control->mapToGlobal(at), QPoint(), QPoint(0, how == WheelUp ? 120 : -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(control, &event);
}

void step(QAbstractSpinBox *spin, int how)
{
    if (how == WheelUp || how == WheelDown) {
        wheel(spin, how);
        return;
    }
    if (how == UpButton || how == DownButton) {
        QStyleOptionSpinBox option;
        option.initFrom(spin);
        option.frame = spin->hasFrame();
        option.buttonSymbols = spin->buttonSymbols();
        option.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField | QStyle::SC_SpinBoxUp
                             | QStyle::SC_SpinBoxDown;
        const QRect button = spin->style()->subControlRect(
            QStyle::CC_SpinBox, &option, how == UpButton ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown, spin);
        QTest::mouseClick(spin, Qt::LeftButton, Qt::NoModifier, button.center());
        return;
    }
    QTest::keyClick(spin, Qt::Key(how));
}

// The dialog's OK; true when it had changes to take.
bool confirm(PropertyConfiguration &dialog)
{
    bool refused = false;
    dialog.prompts.nothingChanged = [&refused](QWidget *) { refused = true; };
    w<QPushButton>(dialog, "Confirm_btn")->click();
    return !refused;
}

// A coded byte of the simulated device's reply, and where the device
// keeps what a settings packet sets.
using SetCode = std::function<void(SimQuvState &, int)>;
using GetCode = std::function<int(const SimQuvState &)>;

// The display time-outs in code order, as the devices' byte table lists
// them (code 0 is "off").
QStringList timesFromCode1()
{
    return {"15s", "30s", "1min", "3min", "5min", "10min", "15min", "20min", "30min",
            "45min", "1h", "2h", "3h", "4h", "6h", "8h", "12h", "24h"};
}


// What a control shows of a device's value it cannot take, and the room it
// gives that text: the spin box's edit field, the closed combo box's label,
// the line edit's text or placeholder, each inside its margins.
struct KeptText
{
    QString text;
    int room = 0;
};

std::optional<KeptText> keptText(QWidget *w, const QString &mark)
{
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(w)) {
        if (!spin->text().startsWith(mark))
            return std::nullopt;
        auto *edit = spin->findChild<QLineEdit *>();
        return KeptText{spin->text(), edit ? lineEditRoom(edit) : 0};
    }
    if (auto *combo = qobject_cast<QComboBox *>(w)) {
        if (!combo->currentText().startsWith(mark))
            return std::nullopt;
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.rect = combo->rect();
        option.editable = combo->isEditable();
        option.frame = combo->hasFrame();
        const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                           QStyle::SC_ComboBoxEditField, combo);
        return KeptText{combo->currentText(), field.width() - 2};
    }
    auto *edit = qobject_cast<QLineEdit *>(w);
    // A spin box's own edit is judged with its box.
    if (!edit || qobject_cast<QAbstractSpinBox *>(edit->parentWidget()))
        return std::nullopt;
    if (edit->text().isEmpty() && edit->placeholderText().startsWith(mark))
        return KeptText{edit->placeholderText(), lineEditRoom(edit)};
    return std::nullopt;
}

} // namespace

class TestKeptControls : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void railControllerBoxes_data();
    void railControllerBoxes();
    void firstStep_data();
    void firstStep();
    void firstStepWithDecimals_data();
    void firstStepWithDecimals();
    void subDevice();
    void parameterizeAllKeeps();
    void logTarget_data();
    void logTarget();
    void keptLogTarget();
    void scopeRoom_data();
    void scopeRoom();
    void codedBoxes_data();
    void codedBoxes();
    void baudBox_data();
    void baudBox();
    void bufferBoxes_data();
    void bufferBoxes();
    void greyedTimings_data();
    void greyedTimings();
    void keptTextsWhole_data();
    void keptTextsWhole();

private:
    FakeArtNetLink link;
};

void TestKeptControls::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestKeptControls::railControllerBoxes_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<SetControllerField>("set");
    QTest::addColumn<ControllerField>("get");
    QTest::addColumn<int>("reported");
    QTest::addColumn<QString>("typed");
    const SetControllerField count = [](CaldrixFields &c, int v) { c.setSlaveCount(v); };
    const ControllerField countOf = [](const CaldrixFields &c) { return c.getSlaveCount(); };
    QTest::newRow("Geräteanzahl -122, 5 typed") << "devcnt_spin" << count << countOf << -122 << "5";
    QTest::newRow("Geräteanzahl 100, 30 typed") << "devcnt_spin" << count << countOf << 100 << "30";
    QTest::newRow("Geräteanzahl -122, 0 typed") << "devcnt_spin" << count << countOf << -122 << "0";
    QTest::newRow("moving axes 100, 16 typed")
        << "axcnt_spin" << SetControllerField([](CaldrixFields &c, int v) { c.setYoke_Axis(v); })
        << ControllerField([](const CaldrixFields &c) { return c.getYoke_Axis(); }) << 100 << "16";
    QTest::newRow("MA trigger buffer -1, 7 typed")
        << "MAtrig_spin" << SetControllerField([](CaldrixFields &c, int v) { c.setMA_Buffer(v); })
        << ControllerField([](const CaldrixFields &c) { return c.getMA_Buffer(); }) << -1 << "7";
    QTest::newRow("DMX circuits -128, 2 typed")
        << "dmxcnt_spin" << SetControllerField([](CaldrixFields &c, int v) { c.setDMX_Channel(v); })
        << ControllerField([](const CaldrixFields &c) { return c.getDMX_Channel(); }) << -128 << "2";
}

// A value of the rail controller's light page its box cannot take: shown
// as the device's, kept by an untouched OK, and a legal value typed in is
// what the device reports after the bus packet.
void TestKeptControls::railControllerBoxes()
{
    QFETCH(QString, box);
    QFETCH(SetControllerField, set);
    QFETCH(ControllerField, get);
    QFETCH(int, reported);
    QFETCH(QString, typed);

    CaldrixFields state = SimReplyStates::controller(3);
    set(state, reported);
    const std::unique_ptr<Caldrix> live = listedController(state);
    QVERIFY(live);
    QCOMPARE(get(*live), reported);
    std::unique_ptr<Device> copyObject(cloneDevice(live.get()));
    auto *copy = qobject_cast<Caldrix *>(copyObject.get());

    {
        PropertyConfiguration dialog(copy, link, nullptr);
        auto *spin = w<QSpinBox>(dialog, qPrintable(box));
        QCOMPARE(spin->text(), QStringLiteral("vom Gerät: %1").arg(reported));
        QVERIFY(spin->toolTip().contains(QStringLiteral("vom Gerät: %1").arg(reported)));
        QVERIFY(!confirm(dialog));
    }
    QVERIFY(!BusSettingsPacket::busSettingsDiffer(*copy, live.get()));

    PropertyConfiguration dialog(copy, link, nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *spin = w<QSpinBox>(dialog, qPrintable(box));
    typeInto(spin, typed);
    QCOMPARE(spin->text(), typed);
    QVERIFY(confirm(dialog));
    QCOMPARE(get(*copy), typed.toInt());

    const BusSettingsPacket::Result built = BusSettingsPacket::build(*copy);
    QVERIFY2(built.withheld.isEmpty(), qPrintable(built.withheld));
    QVERIFY(SimCx::applyBusSettings(built.packet, state));
    const std::unique_ptr<Caldrix> after = listedController(state);
    QVERIFY(after);
    QCOMPARE(get(*after), typed.toInt());
    QVERIFY(!BusSettingsPacket::busSettingsDiffer(*copy, after.get()));
}

void TestKeptControls::firstStep_data()
{
    QTest::addColumn<int>("reported");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("written"); // what OK leaves in the copy
    const int up = Qt::Key_Up;
    const int down = Qt::Key_Down;
    const int pageUp = Qt::Key_PageUp;
    const int pageDown = Qt::Key_PageDown;
    // The box offers 0 to 30.
    QTest::newRow("-122, one step up: the minimum") << -122 << QList<int>{up} << "0" << 0;
    QTest::newRow("-122, one step down: refused") << -122 << QList<int>{down} << "vom Gerät: -122" << -122;
    QTest::newRow("-122, page up: the minimum") << -122 << QList<int>{pageUp} << "0" << 0;
    QTest::newRow("-122, up, up: 1") << -122 << QList<int>{up, up} << "1" << 1;
    QTest::newRow("-122, up, down: back") << -122 << QList<int>{up, down} << "vom Gerät: -122" << -122;
    QTest::newRow("100, one step down: the maximum") << 100 << QList<int>{down} << "30" << 30;
    QTest::newRow("100, page down: the maximum") << 100 << QList<int>{pageDown} << "30" << 30;
    QTest::newRow("100, one step up: refused") << 100 << QList<int>{up} << "vom Gerät: 100" << 100;
    QTest::newRow("100, down, down: 29") << 100 << QList<int>{down, down} << "29" << 29;
    QTest::newRow("100, down, up: back") << 100 << QList<int>{down, up} << "vom Gerät: 100" << 100;
    // The mouse wheel and the box's arrow buttons step the same way.
    QTest::newRow("100, wheel down: the maximum") << 100 << QList<int>{WheelDown} << "30" << 30;
    QTest::newRow("100, wheel up: refused") << 100 << QList<int>{WheelUp} << "vom Gerät: 100" << 100;
    QTest::newRow("-122, up arrow button: the minimum") << -122 << QList<int>{UpButton} << "0" << 0;
    QTest::newRow("-122, down arrow button: refused") << -122 << QList<int>{DownButton} << "vom Gerät: -122" << -122;
    QTest::newRow("100, down arrow button: the maximum") << 100 << QList<int>{DownButton} << "30" << 30;
}

// The arrow keys from the device's value of "Geräteanzahl": the first step
// goes to the legal value nearest to it in that direction, never to the
// other end of the range; a step away from the range is refused.
void TestKeptControls::firstStep()
{
    QFETCH(int, reported);
    QFETCH(QList<int>, keys);
    QFETCH(QString, shown);
    QFETCH(int, written);

    CaldrixFields state = SimReplyStates::controller(4);
    state.setSlaveCount(reported);
    const std::unique_ptr<Caldrix> live = listedController(state);
    QVERIFY(live);
    std::unique_ptr<Device> copyObject(cloneDevice(live.get()));
    auto *copy = qobject_cast<Caldrix *>(copyObject.get());
    PropertyConfiguration dialog(copy, link, nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *spin = w<QSpinBox>(dialog, "devcnt_spin");
    QCOMPARE(spin->minimum() + 1, 0);
    QCOMPARE(spin->maximum(), 30);
    spin->setFocus();
    for (int key : std::as_const(keys))
        step(spin, key);
    QCOMPARE(spin->text(), shown);
    QCOMPARE(confirm(dialog), written != reported);
    QCOMPARE(copy->getSlaveCount(), written);
}

void TestKeptControls::firstStepWithDecimals_data()
{
    QTest::addColumn<int>("halfSeconds"); // the device's over-current time
    QTest::addColumn<double>("stored");   // what the copy holds (a file's value)
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("shown");
    // The box offers 0.0 to 10.0 s with one decimal.
    QTest::newRow("12.5 s reported, down: the maximum") << 25 << -1.0 << int(Qt::Key_Down) << "10.0s";
    QTest::newRow("12.5 s reported, up: refused") << 25 << -1.0 << int(Qt::Key_Up) << "vom Gerät: 12.5 s";
    QTest::newRow("2.25 s, up: 2.3") << 4 << 2.25 << int(Qt::Key_Up) << "2.3s";
    QTest::newRow("2.25 s, down: 2.2") << 4 << 2.25 << int(Qt::Key_Down) << "2.2s";
}

// A box with decimals: the first step goes to the box's rounding of the
// value in that direction, or to the end of the range nearest to it.
void TestKeptControls::firstStepWithDecimals()
{
    QFETCH(int, halfSeconds);
    QFETCH(double, stored);
    QFETCH(int, key);
    QFETCH(QString, shown);
    SimQuvState state = SimQuvState::make(SimProduct::QuennicPSU, 13);
    state.overloadHalfSeconds = quint8(halfSeconds);
    const std::unique_ptr<Device> live = decodedState(state, Address);
    auto *psu = qobject_cast<QuennicPSU *>(live.get());
    QVERIFY(psu);
    QCOMPARE(psu->getOverload_Shuttime(), float(halfSeconds * 0.5));
    std::unique_ptr<Device> copy(cloneDevice(live.get()));
    if (stored >= 0)
        qobject_cast<QuennicPSU *>(copy.get())->setOverload_Shuttime(float(stored));
    PropertyConfiguration dialog(copy.get(), link, nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *spin = w<QDoubleSpinBox>(dialog, "overcurr_spin");
    QCOMPARE(spin->text(), QStringLiteral("vom Gerät: %1 s").arg(stored >= 0 ? stored : halfSeconds * 0.5));
    spin->setFocus();
    QTest::keyClick(spin, Qt::Key(key));
    QCOMPARE(spin->text(), shown);
}

// The first sub-device's boxes show what the device holds, also a value
// they have no item or position for, and keep it.
void TestKeptControls::subDevice()
{
    CaldrixFields state = SimReplyStates::controller(5);
    state.setSlaveCount(3);
    PatchDevice &first = *state.getPatchDevice().first();
    first.setYokeBuffer(12);
    first.setIO_Type(-3);
    first.setYokeStartAddress(600);
    const std::unique_ptr<Caldrix> live = listedController(state);
    QVERIFY(live);
    QCOMPARE(live->getPatchDevice().first()->getYokeBuffer(), 12);
    std::unique_ptr<Device> copyObject(cloneDevice(live.get()));
    auto *copy = qobject_cast<Caldrix *>(copyObject.get());

    PropertyConfiguration dialog(copy, link, nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(w<QComboBox>(dialog, "yokebuf_cb")->currentText(), QStringLiteral("vom Gerät: 12"));
    QCOMPARE(w<QComboBox>(dialog, "iotype_cb")->currentText(), QStringLiteral("vom Gerät: -3"));
    auto *start = w<QSpinBox>(dialog, "yokechStart_spin");
    QCOMPARE(start->text(), QStringLiteral("vom Gerät: 600"));
    // Browsing to another sub-device and back shows the same.
    w<QComboBox>(dialog, "device_cb")->setCurrentIndex(1);
    w<QComboBox>(dialog, "device_cb")->setCurrentIndex(0);
    QCOMPARE(w<QComboBox>(dialog, "yokebuf_cb")->currentText(), QStringLiteral("vom Gerät: 12"));
    QCOMPARE(start->text(), QStringLiteral("vom Gerät: 600"));
    QVERIFY(!dialog.hasChanges(copy));

    // One step down from 600 goes to the box's maximum and is written; a
    // step back up returns to the device's 600.
    start->setFocus();
    QTest::keyClick(start, Qt::Key_Down);
    QCOMPARE(start->value(), start->maximum());
    QCOMPARE(copy->getPatchDevice().first()->getYokeStartAddress(), start->maximum());
    QTest::keyClick(start, Qt::Key_Up);
    QCOMPARE(start->text(), QStringLiteral("vom Gerät: 600"));
    QCOMPARE(copy->getPatchDevice().first()->getYokeStartAddress(), 600);

    // An item picked is written, the device's item again gives 12 back.
    auto *buffer = w<QComboBox>(dialog, "yokebuf_cb");
    buffer->setCurrentIndex(2);
    QCOMPARE(copy->getPatchDevice().first()->getYokeBuffer(), 2);
    buffer->setCurrentIndex(buffer->count() - 1);
    QCOMPARE(copy->getPatchDevice().first()->getYokeBuffer(), 12);
    QCOMPARE(copy->getPatchDevice().first()->getIO_Type(), -3);
}

// The dialog for all sub-devices starts from the first record: a set number
// its box cannot take is shown as the device's and written as it is (what
// the dialog shows), never as set 1.
void TestKeptControls::parameterizeAllKeeps()
{
    CaldrixFields state = SimReplyStates::controller(6);
    for (PatchDevice *p : state.getPatchDevice()) {
        p->setParam_Set(-1);
        p->setExtraCh_Buffer(-1);
    }
    state.getPatchDevice().first()->setExtraChannelCount(-56);
    const std::unique_ptr<Caldrix> live = listedController(state);
    QVERIFY(live);
    std::unique_ptr<Device> copyObject(cloneDevice(live.get()));
    auto *copy = qobject_cast<Caldrix *>(copyObject.get());
    ParameterizeAll dialog(copy->getPatchDevice(), copy->getParameterSet(), nullptr);
    QCOMPARE(w<QSpinBox>(dialog, "paramnum_spin")->text(), QStringLiteral("vom Gerät: 0"));
    QCOMPARE(w<QSpinBox>(dialog, "extrachcount_spin")->text(), QStringLiteral("vom Gerät: -56"));
    // -1: the extra channels go to no buffer.
    QCOMPARE(w<QComboBox>(dialog, "extrabuf_cb")->currentText(), QStringLiteral("vom Gerät: kein Puffer"));
    w<QGroupBox>(dialog, "extra_group")->setChecked(true);
    w<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
    for (const PatchDevice *p : copy->getPatchDevice()) {
        QCOMPARE(p->getParam_Set(), -1);
        QCOMPARE(p->getExtraChannelCount(), -56);
        QCOMPARE(p->getExtraCh_Buffer(), -1);
    }
}

void TestKeptControls::logTarget_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");   // the edit's text after the typing
    QTest::addColumn<int>("target");      // what the device reports after OK
    // The device reports the syslog target 0x40 and level "WARNING".
    QTest::newRow("0x140") << "0x140" << "0x140" << 0x140;
    QTest::newRow("0x0") << "0x0" << "0x0" << 0;
    QTest::newRow("1f0 without 0x") << "1f0" << "1f0" << 0x1f0;
    // A bit of the level: the last digit is refused, the unfinished text
    // goes back to the device's target.
    QTest::newRow("0x41") << "0x41" << "0x40" << 0x40;
    QTest::newRow("0x1ff") << "0x1ff" << "0x40" << 0x40;
    // A digit that would push the target past bit 8 is refused: the edit
    // keeps what it held before.
    QTest::newRow("0x8000") << "0x8000" << "0x80" << 0x80;
    QTest::newRow("0x200") << "0x200" << "0x20" << 0x20;
    QTest::newRow("0x7") << "0x7" << "0x40" << 0x40;
}

// The log target as typed into its edit: only what the log word's target
// bits (4 to 8) hold is taken, so the device reports the target typed and
// keeps its level.
void TestKeptControls::logTarget()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, target);

    SimQuvState state = SimQuvState::make(SimProduct::Quennic, 11);
    state.logOutputs = 0x40;
    state.logLevel = 4;
    const std::unique_ptr<Device> live = decodedState(state, Address);
    auto *node = qobject_cast<NetworkNode *>(live.get());
    QVERIFY(node);
    QCOMPARE(node->getLog_target(), quint16(0x40));
    QCOMPARE(node->getLog_prio(), QStringLiteral("WARNING"));
    std::unique_ptr<Device> copy(cloneDevice(live.get()));

    PropertyConfiguration dialog(copy.get(), link, nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    w<QStackedWidget>(dialog, "Contents_widget")->setCurrentIndex(9);
    auto *edit = w<QLineEdit>(dialog, "Logtar_edit");
    QCOMPARE(edit->text(), QStringLiteral("0x40"));
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    const bool changed = confirm(dialog);
    QCOMPARE(edit->text(), shown);
    QCOMPARE(changed, target != 0x40);
    QCOMPARE(qobject_cast<NetworkNode *>(copy.get())->getLog_target(), quint16(target));
    if (!changed)
        return;

    const SettingsPacket::Result built = SettingsPacket::build(*copy, *live);
    QVERIFY2(built.withheld.isEmpty(), qPrintable(built.withheld));
    QVERIFY(SimSettings::apply(built.packet, state));
    std::unique_ptr<Device> after(cloneDevice(live.get()));
    QCOMPARE(QuvReply::decode(SimQuvReply::encodeReply(state, QHostAddress(Address), SimVariants::replyLength(state)),
                              after.get()),
             after.get());
    const auto *reported = qobject_cast<NetworkNode *>(after.get());
    QCOMPARE(int(reported->getLog_target()), target);
    QCOMPARE(reported->getLog_prio(), QStringLiteral("WARNING"));
}

// A log target with other bits (from a file) is the device's own: shown and
// named, kept by an untouched OK and by the target list opened and closed
// without a change; a change in the list writes the target bits only.
void TestKeptControls::keptLogTarget()
{
    SimQuvState state = SimQuvState::make(SimProduct::Quennic, 12);
    const std::unique_ptr<Device> live = decodedState(state, Address);
    std::unique_ptr<Device> copy(cloneDevice(live.get()));
    auto *node = qobject_cast<NetworkNode *>(copy.get());
    QVERIFY(node);
    node->setLog_target(0x41);

    PropertyConfiguration dialog(copy.get(), link, nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    w<QStackedWidget>(dialog, "Contents_widget")->setCurrentIndex(9);
    auto *edit = w<QLineEdit>(dialog, "Logtar_edit");
    auto *popup = w<QListWidget>(dialog, "widgeton");
    QCOMPARE(edit->text(), QStringLiteral("0x41"));
    QVERIFY(edit->toolTip().contains(QStringLiteral("vom Gerät: 0x41")));
    const auto openAndClose = [&](const std::function<void()> &change) {
        QFocusEvent in(QEvent::FocusIn);
        QCoreApplication::sendEvent(edit, &in);
        QVERIFY(popup->isVisible());
        change();
        QMouseEvent click(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(&dialog, &click);
        QVERIFY(!popup->isVisible());
    };
    openAndClose([] {});
    QCOMPARE(edit->text(), QStringLiteral("0x41"));
    QVERIFY(!confirm(dialog));
    QCOMPARE(node->getLog_target(), quint16(0x41));

    // "Syslog" unticked: no target is left, and bit 0 is no target.
    openAndClose([&] { popup->item(2)->setCheckState(Qt::Unchecked); });
    QCOMPARE(edit->text(), QStringLiteral("0x0"));
    QVERIFY(confirm(dialog));
    QCOMPARE(node->getLog_target(), quint16(0));
}

void TestKeptControls::scopeRoom_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("taken");
    const QString euro = QString(QChar(0x20AC)); // three bytes in UTF-8
    const QString sixty = QString(60, QLatin1Char('a'));
    // Characters past the field's 64 bytes are refused as typed.
    QTest::newRow("ascii, 67 characters") << sixty + ".comxyz" << sixty + ".com";
    // 14 times "a€" is 56 bytes; "ab€com" fills the field to 64.
    const QString pairs = QString(QStringLiteral("a") + euro).repeated(14);
    QTest::newRow("three-byte characters") << pairs + "ab" + euro + "comde" + euro << pairs + "ab" + euro + "com";
    // A character that would cross the field's end is refused; what fits
    // after it is taken.
    QTest::newRow("one crossing the end") << pairs + "ab" + euro + "c" + euro + "om" << pairs + "ab" + euro + "com";
    // 19 times "aä" and "abc.de" are 63 bytes: one more "ä" would not fit,
    // an "x" does.
    const QString umlaut = QString(QChar(0xE4));
    const QString umlauts = QString(QStringLiteral("a") + umlaut).repeated(19) + "abc.de";
    QTest::newRow("two-byte characters") << umlauts + umlaut + "xy" << umlauts + "x";
}

// The RDMnet scope as typed into its edit: the edit takes at most the
// settings packet's 64 bytes as UTF-8, and the simulated device holds
// exactly those bytes after the packet.
void TestKeptControls::scopeRoom()
{
    QFETCH(QString, typed);
    QFETCH(QString, taken);

    SimQuvState state = SimQuvState::make(SimProduct::Quennic, 11);
    state.rdmOverEthernet = 2;
    state.scope = "default";
    const std::unique_ptr<Device> live = decodedState(state, Address);
    std::unique_ptr<Device> copy(cloneDevice(live.get()));
    auto *node = qobject_cast<NetworkNode *>(copy.get());
    QVERIFY(node);
    QCOMPARE(node->getScope(), QStringLiteral("default"));

    AdvancedEthernetConfig dialog(node);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *edit = w<QLineEdit>(dialog, "scope_edit");
    QVERIFY(edit->isEnabled());
    edit->setFocus();
    edit->selectAll();
    // Key by key with the character as its text: keyClicks takes Latin-1
    // characters only.
    for (const QChar c : typed)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QCOMPARE(edit->text(), taken);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(edit->text(), taken);
    w<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
    QVERIFY(dialog.changed);
    QCOMPARE(node->getScope(), taken);

    const SettingsPacket::Result built = SettingsPacket::build(*copy, *live);
    QVERIFY2(built.withheld.isEmpty(), qPrintable(built.withheld));
    QVERIFY(SimSettings::apply(built.packet, state));
    QCOMPARE(state.scope, taken.toUtf8());
    std::unique_ptr<Device> after(cloneDevice(live.get()));
    QCOMPARE(QuvReply::decode(SimQuvReply::encodeReply(state, QHostAddress(Address), SimVariants::replyLength(state)),
                              after.get()),
             after.get());
    QCOMPARE(qobject_cast<NetworkNode *>(after.get())->getScope(), taken);
}

void TestKeptControls::codedBoxes_data()
{
    QTest::addColumn<int>("product");
    QTest::addColumn<int>("variant"); // SimQuvState::make's index
    QTest::addColumn<QString>("box");
    QTest::addColumn<SetCode>("set");
    QTest::addColumn<GetCode>("get");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("shown"); // the box's text for that code
    // Every code of the byte, and the box's text for it in code order: an
    // item, or the device's text where the box has none.
    const auto sweep = [](SimProduct product, int variant, const char *box, const SetCode &set, const GetCode &get,
                          const QStringList &byCode) {
        for (int code = 0; code < byCode.size(); ++code)
            QTest::addRow("%s %d, code %d", box, variant, code)
                << int(product) << variant << QString::fromLatin1(box) << set << get << code << byCode.at(code);
    };
    const QStringList times = timesFromCode1();
    // The gateway's SLX time-outs: the first item "aus" is code 0, which
    // the device's table calls "off".
    for (int variant = 0; variant < 3; ++variant) {
        sweep(SimProduct::Brontel, variant, "slxdimtmo_cb",
              [](SimQuvState &s, int c) { s.slDimTimeoutCode = quint8(c); },
              [](const SimQuvState &s) { return int(s.slDimTimeoutCode); }, QStringList{"aus"} + times);
        sweep(SimProduct::Brontel, variant, "pagetmo_cb",
              [](SimQuvState &s, int c) { s.slPageTimeoutCode = quint8(c); },
              [](const SimQuvState &s) { return int(s.slPageTimeoutCode); }, QStringList{"aus"} + times);
    }
    // The first gateway lists its two input modes; no variant here has a
    // keyboard, so its modes are the device's own.
    const QStringList slBase{"Profibus", "DMX-In 2", "Art-Net"};
    const QStringList keyboard{"vom Gerät: Keyboard + 6 In", "vom Gerät: Keyboard + 14 In", "vom Gerät: Keyboard",
                               "vom Gerät: Keyboard+Art-Net"};
    const SetCode setMode = [](SimQuvState &s, int c) { s.slMode = quint8(c); };
    const GetCode getMode = [](const SimQuvState &s) { return int(s.slMode); };
    sweep(SimProduct::Brontel, 0, "slmode_cb", setMode, getMode, slBase + QStringList{"6 In", "6+8 In"} + keyboard);
    sweep(SimProduct::Brontel, 2, "slmode_cb", setMode, getMode,
          slBase + QStringList{"vom Gerät: 6 In", "vom Gerät: 6+8 In"} + keyboard);
    sweep(SimProduct::Quennic, 1, "Txrate_cb", [](SimQuvState &s, int c) { s.netRateCode = quint8(c); },
          [](const SimQuvState &s) { return int(s.netRateCode); },
          {"20ms", "25ms", "30ms", "40ms", "50ms", "0,1s", "0,2s", "0,5s", "1s", "2s", "3s", "4s"});
    // The display time-outs too: "aus" in German, code 0.
    sweep(SimProduct::Quennic, 1, "Menutime_cb", [](SimQuvState &s, int c) { s.menuTimeoutCode = quint8(c); },
          [](const SimQuvState &s) { return int(s.menuTimeoutCode); }, QStringList{"aus"} + times);
    sweep(SimProduct::Quennic, 1, "Screentime_cb", [](SimQuvState &s, int c) { s.screenTimeoutCode = quint8(c); },
          [](const SimQuvState &s) { return int(s.screenTimeoutCode); }, QStringList{"aus"} + times);
    sweep(SimProduct::Quennic, 1, "Logprio_cb", [](SimQuvState &s, int c) { s.logLevel = quint8(c); },
          [](const SimQuvState &s) { return int(s.logLevel); },
          {"EMERGENCY", "ALERT", "CRITICAL", "ERROR", "WARNING", "NOTICE", "INFO", "DEBUG"});
}

// Every coded box of the property dialog over every code its byte can
// hold: the device's code shows as the box's item for it, whatever
// language the item is in; an untouched OK changes nothing; the item
// picked from another code is the code the simulated device keeps after
// the packet, and no text goes out that the code table lacks.
void TestKeptControls::codedBoxes()
{
    QFETCH(int, product);
    QFETCH(int, variant);
    QFETCH(QString, box);
    QFETCH(SetCode, set);
    QFETCH(GetCode, get);
    QFETCH(int, code);
    QFETCH(QString, shown);

    SimQuvState state = SimQuvState::make(SimProduct(product), variant);
    set(state, code);
    const std::unique_ptr<Device> live = decodedState(state, Address);
    {
        std::unique_ptr<Device> copy(cloneDevice(live.get()));
        PropertyConfiguration dialog(copy.get(), link, nullptr);
        QCOMPARE(w<QComboBox>(dialog, qPrintable(box))->currentText(), shown);
        QVERIFY(!confirm(dialog));
    }
    if (shown.startsWith(u"vom Gerät: "))
        return;

    // The same item picked on a device that reports another code.
    const int other = code == 0 ? 1 : 0;
    set(state, other);
    const std::unique_ptr<Device> before = decodedState(state, Address);
    std::unique_ptr<Device> copy(cloneDevice(before.get()));
    PropertyConfiguration dialog(copy.get(), link, nullptr);
    auto *combo = w<QComboBox>(dialog, qPrintable(box));
    QVERIFY(combo->currentText() != shown);
    const int item = combo->findText(shown, Qt::MatchExactly | Qt::MatchCaseSensitive);
    QVERIFY(item >= 0);
    combo->setCurrentIndex(item);
    QVERIFY(confirm(dialog));
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^Code table:")));
    const SettingsPacket::Result built = SettingsPacket::build(*copy, *before);
    QVERIFY2(built.withheld.isEmpty(), qPrintable(built.withheld));
    QVERIFY(SimSettings::apply(built.packet, state));
    QCOMPARE(get(state), code);
    // The copy holds what the device reports now: nothing is left to send.
    const std::unique_ptr<Device> after = decodedState(state, Address);
    QCOMPARE(SettingsPacket::build(*copy, *after).packet, SettingsPacket::build(*after, *after).packet);
}

void TestKeptControls::baudBox_data()
{
    QTest::addColumn<QString>("reported"); // the rail controller's baud text
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("key");          // one step from there, 0: none
    QTest::addColumn<QString>("stepped");
    // The device's texts in code order; code 10 ("??") has no item.
    const QStringList bauds{"9600 bps", "19200 bps", "93750 bps", "187.5 kbps", "500 kbps", "750 kbps",
                            "1.5 Mbps", "3 Mbps",    "6 Mbps",    "12 Mbps",    "??",       "45.45 kbps"};
    for (int code = 0; code < bauds.size(); ++code) {
        const QString text = bauds.at(code);
        QTest::addRow("code %d", code) << text << (code == 10 ? QStringLiteral("vom Gerät: ??") : text) << 0
                                       << QString();
    }
    // From the device's own code either step goes to the item of the
    // nearest code (9 and 11 lie alike near: the lower).
    QTest::newRow("??, up") << "??" << "vom Gerät: ??" << int(Qt::Key_Up) << "12 Mbps";
    QTest::newRow("??, down") << "??" << "vom Gerät: ??" << int(Qt::Key_Down) << "12 Mbps";
}

// The rail controller's baud box over every code of its byte.
void TestKeptControls::baudBox()
{
    QFETCH(QString, reported);
    QFETCH(QString, shown);
    QFETCH(int, key);
    QFETCH(QString, stepped);
    CaldrixFields state = SimReplyStates::controller(2);
    state.setBaud(reported);
    const std::unique_ptr<Caldrix> live = listedController(state);
    QVERIFY(live);
    QCOMPARE(live->getBaud(), reported);
    std::unique_ptr<Device> copyObject(cloneDevice(live.get()));
    auto *copy = qobject_cast<Caldrix *>(copyObject.get());
    PropertyConfiguration dialog(copy, link, nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *baud = w<QComboBox>(dialog, "baud_cb");
    QCOMPARE(baud->currentText(), shown);
    if (key == 0) {
        QVERIFY(!confirm(dialog));
        QCOMPARE(copy->getBaud(), reported);
        return;
    }
    baud->setFocus();
    QTest::keyClick(baud, Qt::Key(key));
    QCOMPARE(baud->currentText(), stepped);
    QVERIFY(confirm(dialog));
    QCOMPARE(copy->getBaud(), stepped);
    const BusSettingsPacket::Result built = BusSettingsPacket::build(*copy);
    QVERIFY2(built.withheld.isEmpty(), qPrintable(built.withheld));
    QVERIFY(SimCx::applyBusSettings(built.packet, state));
    QCOMPARE(state.getBaud(), stepped);
}

void TestKeptControls::bufferBoxes_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("reported");
    QTest::addColumn<int>("how"); // a key or a wheel step
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("stepped");
    QTest::addColumn<int>("written");
    for (const char *box : {"yokebuf_cb", "extrabuf_cb"}) {
        // -1: the channels go to no buffer. Every first step goes to the
        // nearest item, never to the far end of the list.
        QTest::addRow("%s -1, up", box) << box << -1 << int(Qt::Key_Up) << "vom Gerät: kein Puffer" << "Puffer 1" << 0;
        QTest::addRow("%s -1, down", box) << box << -1 << int(Qt::Key_Down) << "vom Gerät: kein Puffer" << "Puffer 1"
                                          << 0;
        QTest::addRow("%s -1, wheel up", box) << box << -1 << int(WheelUp) << "vom Gerät: kein Puffer" << "Puffer 1"
                                              << 0;
        QTest::addRow("%s 12, up", box) << box << 12 << int(Qt::Key_Up) << "vom Gerät: 12" << "Puffer 8" << 7;
        QTest::addRow("%s -5, page down", box) << box << -5 << int(Qt::Key_PageDown) << "vom Gerät: -5" << "Puffer 1"
                                               << 0;
    }
}

// The rail sub-device's buffer boxes with a number they have no item for:
// shown by what the device means where that is known, and the first step
// goes to the nearest item, which OK writes.
void TestKeptControls::bufferBoxes()
{
    QFETCH(QString, box);
    QFETCH(int, reported);
    QFETCH(int, how);
    QFETCH(QString, shown);
    QFETCH(QString, stepped);
    QFETCH(int, written);
    const bool yoke = box == QLatin1String("yokebuf_cb");
    CaldrixFields state = SimReplyStates::controller(7);
    state.setSlaveCount(2);
    PatchDevice &first = *state.getPatchDevice().first();
    if (yoke)
        first.setYokeBuffer(reported);
    else
        first.setExtraCh_Buffer(reported);
    const std::unique_ptr<Caldrix> live = listedController(state);
    QVERIFY(live);
    const PatchDevice *listed = live->getPatchDevice().first();
    QCOMPARE(yoke ? listed->getYokeBuffer() : listed->getExtraCh_Buffer(), reported);
    std::unique_ptr<Device> copyObject(cloneDevice(live.get()));
    auto *copy = qobject_cast<Caldrix *>(copyObject.get());

    PropertyConfiguration dialog(copy, link, nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *combo = w<QComboBox>(dialog, qPrintable(box));
    QCOMPARE(combo->currentText(), shown);
    QVERIFY(!dialog.hasChanges(copy));
    combo->setFocus();
    if (how == WheelUp || how == WheelDown) {
        wheel(combo, how);
    } else {
        QTest::keyClick(combo, Qt::Key(how));
    }
    QCOMPARE(combo->currentText(), stepped);
    const PatchDevice *edited = copy->getPatchDevice().first();
    QCOMPARE(yoke ? edited->getYokeBuffer() : edited->getExtraCh_Buffer(), written);
}

void TestKeptControls::greyedTimings_data()
{
    QTest::addColumn<int>("variant"); // SimQuvState::make's index of the gateway
    QTest::newRow("second gateway 2.50") << 1;
    QTest::newRow("third gateway 3.10") << 2;
}

// The later gateways report break, MAB and frame rate but take them in no
// packet: the greyed boxes show the device's values, and an untouched OK
// changes nothing.
void TestKeptControls::greyedTimings()
{
    QFETCH(int, variant);
    SimQuvState state = SimQuvState::make(SimProduct::Brontel, variant);
    state.breakValue = 176;
    state.mabValue = 24;
    state.dmxFrames = 33;
    const std::unique_ptr<Device> live = decodedState(state, Address);
    std::unique_ptr<Device> copy(cloneDevice(live.get()));
    PropertyConfiguration dialog(copy.get(), link, nullptr);
    auto *breakEdit = w<QLineEdit>(dialog, "Break_edit");
    auto *mabEdit = w<QLineEdit>(dialog, "MAB_edit");
    auto *frames = w<QSpinBox>(dialog, "Frames_spin");
    for (QWidget *box : {static_cast<QWidget *>(breakEdit), static_cast<QWidget *>(mabEdit),
                         static_cast<QWidget *>(frames)})
        QVERIFY2(!box->isEnabled(), qPrintable(box->objectName()));
    QCOMPARE(breakEdit->text(), QStringLiteral("176"));
    QCOMPARE(mabEdit->text(), QStringLiteral("24"));
    QCOMPARE(frames->value(), 33);
    QVERIFY(!confirm(dialog));
}

void TestKeptControls::keptTextsWhole_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<SimVariants::Family>("family");
    for (const bool english : {false, true}) {
        for (const SimVariants::Family f : SimVariants::families())
            QTest::addRow("%s, %s", english ? "English" : "German", SimVariants::familyName(f).constData())
                << english << f;
    }
}

// Every control that shows a device's value as its own ("vom Gerät: …")
// shows it whole at the dialog's real size: the text fits the room the
// control gives it, in the language shown, over the values the family's
// simulated devices report (its named variants and seeded random states),
// in the property dialog and the Ethernet dialog it opens. Only a text of
// more than 32 characters (a domain part of up to 256 bytes) may be cut,
// and then the control's tool tip carries it whole.
void TestKeptControls::keptTextsWhole()
{
    QFETCH(bool, english);
    QFETCH(SimVariants::Family, family);
    QTranslator translator;
    if (english) {
        QVERIFY(translator.load(QStringLiteral(":/PlexivanceNova_eng_US.qm")));
        QCoreApplication::installTranslator(&translator);
    }
    const auto cleanup = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
    const QString mark = ReportedValue::text(QString());

    QList<std::pair<QByteArray, SimQuvState>> states;
    for (const SimVariants::Variant &v : SimVariants::all()) {
        if (RestoreStates::familyOf(v.state) == family)
            states.append({v.name, v.state});
    }
    QRandomGenerator g(0x4B3E + quint32(family));
    for (int i = 0; i < 6; ++i)
        states.append({"random " + QByteArray::number(i), SimVariants::random(family, g)});

    QStringList cut;
    int seen = 0;
    const auto judge = [&](QWidget *top, const QByteArray &state) {
        for (QWidget *control : top->findChildren<QWidget *>()) {
            const std::optional<KeptText> kept = keptText(control, mark);
            if (!kept || !control->isVisibleTo(top))
                continue;
            ++seen;
            const int needed = QFontMetrics(control->font()).horizontalAdvance(kept->text);
            if (needed <= kept->room)
                continue;
            // A text of more than 32 characters (a domain part of up to
            // 256) widens no field: the tool tip carries it whole.
            const QString tip = control->toolTip();
            if (kept->text.size() - mark.size() > 32
                && (tip.contains(kept->text) || tip.contains(kept->text.toHtmlEscaped())))
                continue;
            cut << QStringLiteral("%1, %2: \"%3\" needs %4 px, has %5")
                       .arg(QString::fromLatin1(state), control->objectName(), kept->text)
                       .arg(needed)
                       .arg(kept->room);
        }
    };
    for (const auto &[name, state] : std::as_const(states)) {
        const std::unique_ptr<Device> live = decodedState(state, Address);
        std::unique_ptr<Device> copy(cloneDevice(live.get()));
        {
            PropertyConfiguration dialog(copy.get(), link, nullptr);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            auto *pages = w<QStackedWidget>(dialog, "Contents_widget");
            for (int page = 0; page < pages->count(); ++page) {
                pages->setCurrentIndex(page);
                QCoreApplication::processEvents();
                judge(pages->widget(page), name);
            }
        }
        if (auto *node = qobject_cast<NetworkNode *>(copy.get())) {
            AdvancedEthernetConfig dialog(node);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            judge(&dialog, name);
        }
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    // The family's devices gave values to judge (a PIN, a domain, a
    // number a box cannot take).
    QVERIFY(seen > 0);
}

QTEST_MAIN(TestKeptControls)
#include "test_keptcontrols.moc"
