// Random event sequences in the window, judged on the simulated devices by
// a model, end to end on adapter "lo" with the real poll thread. For the
// four-port node, the rail-mount node, a second-generation gateway and the
// DMX monitor, fixed seeds draw the steps: an edit through each kind of
// editor the device's page and dialogs offer (the name cells, a port row's
// universe field and RDM box, the port button's dialog, the property
// dialog), Update (sometimes with the next step made before the device
// answered it), "Verwerfen", the device changing a setting itself, the
// device silent and back, another unit answering at the address and the
// first one back, a language switch, Return in an editor with nothing
// changed, the device changing a setting while the property dialog is open
// (the port lent to it) with the dialog accepted or cancelled and Update
// pressed at once. The model holds each unit's own state and exactly the settings
// the user changed on the unit that answered when each edit was made, each
// written into the simulated device's keeping by the devices' byte tables;
// a setting typed back to the device's value (or to the one it was changed
// from) leaves it. An edit while another unit's changes are held is refused
// with the line that says so, and the model keeps nothing of it. After
// every Update and at the end the device's replies must be the model's,
// byte for byte and as the program reads them, and the device must have
// taken exactly the packets the model's changes need. Each family runs its first seed's steps
// once more with every Update answered before the next step. A failure
// prints the seed, the steps so far and what differs.

#include "gui/mainframeaccess.h"
#include "ui_mainframe.h"
#include "ui_programconfig.h"
#include "model/net/udpartnetlink.h"

#include "app/programconfig.h"
#include "core/devicediff.h"
#include "core/testhome.h"
#include "dialogs/advancedportconfig.h"
#include "dialogs/advancedrmportconfig.h"
#include "gui/modaldriver.h"
#include "model/devices/clone.h"
#include "model/devices/device.h"
#include "model/devices/devicestatus.h"
#include "model/devices/products.h"
#include "netgui/restorewindow.h"
#include "pages/core/portpagelayout.h"
#include "property/propertyconfiguration.h"
#include "sim/fakeartnetlink.h"
#include "sim/qnrm_encoder.h"
#include "sim/quvvariants.h"
#include "sim/simbytes.h"
#include "sim/simnetwork.h"
#include "sim/simquvdevice.h"

#include <QtTest>

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSettings>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <optional>

using A = MainFrameAccess;
using RestoreWindow::itemAt;

namespace {

// Reached only when the program or the poll thread hangs.
constexpr int HangMs = 120000;
// Steps drawn per run, before the last Update that sends what is left.
constexpr int StepsPerRun = 24;

enum class Family { FourPort, RailMount, Gateway, Monitor };

QString familyName(Family f)
{
    switch (f) {
    case Family::FourPort: return QStringLiteral("four-port node");
    case Family::RailMount: return QStringLiteral("rail-mount node");
    case Family::Gateway: return QStringLiteral("gateway 2nd gen");
    case Family::Monitor: return QStringLiteral("DMX monitor");
    }
    return {};
}

bool hasPortPage(Family f)
{
    return f != Family::Monitor;
}

// A MAC's six bytes as discovery writes them.
QString macText(const QByteArray &mac)
{
    QStringList parts;
    for (char b : mac)
        parts << QString::number(quint8(b), 16).toUpper();
    return parts.join(QLatin1Char(':'));
}

// ---- The simulated devices ------------------------------------------------

// The records of the port page's first group (the rail-mount node's ports 1
// to 6, the gateway's bottom row, ports 1 to 6) in modes the rows show: an
// input, an output, an input of the other input code, off, an input, an
// output. `inputCodes` are the family's two input codes.
void portModes(SimDeviceState &s, quint8 inputA, quint8 inputB, int shift)
{
    const quint8 modes[] = {inputA, 1, inputB, 0, inputA, 1};
    for (int k = 0; k < 6 && k < s.ports.size(); ++k)
        s.ports[k].setPort_Conf(modes[(k + shift) % 6]);
}

// One unit of the family at the address of `index`; `variant` 0 is the
// first unit, 1 the one that answers in its place. Each is a state as the
// device reports it: its fields agree as the device keeps them.
SimDeviceState unitState(Family f, int index, int variant)
{
    SimDeviceState s;
    switch (f) {
    case Family::FourPort:
        s = makeQuvDevice(index, SimProduct::Quennic, 20 + variant, true);
        // Firmware above 2.09: universes are stored as shown.
        s.versionHi = s.quv.versionHi = 2;
        s.versionLo = s.quv.versionLo = quint8(20 + 7 * variant);
        // Ports 1 and 2 inputs (port 2 with RDM), every field within what
        // its controls take.
        s.quv.portsIn.replace(0, 10, SimBytes::portBlock(0x01, 1 + variant, 300 + index % 100, 0, 3, 100));
        s.quv.portsIn.replace(10, 10, SimBytes::portBlock(0x81, 2, 400 + index % 100 + variant, 0, 4, 120));
        break;
    case Family::RailMount:
        s = makeQuvDevice(index, SimProduct::QuennicRM, 6 + variant, true);
        // One PIN in two fields: the number is the text's value.
        s.quv.pinNumber = quint16(s.quv.pinText.toUInt());
        // Without multimerge: the rows take universes (with it, only the
        // port dialog does).
        s.quv.multimerge = false;
        s.reportPorts(variant);
        portModes(s, 3, 2, variant);
        break;
    case Family::Gateway:
        // 2.50 "Brontel2": long port records in the port packet.
        s = makeQuvDevice(index, SimProduct::Brontel, 1 + 3 * variant, true);
        s.quv.systemVersion = "rtems-5.1";
        // Bytes 234 and 235 are the gateway's remote switch, no PIN.
        s.quv.pinNumber = 0;
        // Without multimerge, as the rail-mount node.
        s.quv.multimerge = false;
        s.reportPorts(variant);
        portModes(s, 3, 4, variant);
        break;
    case Family::Monitor:
        s = makeQuvDevice(index, SimProduct::Ostavi, 5 + variant, true);
        break;
    }
    s.quv.ftpFlagLayout = SimVariants::ftpLayoutByFirmware(s.quv.product, s.quv.versionHi, s.quv.versionLo);
    if (!s.quv.ftpFlagLayout)
        s.quv.ftp = false;
    s.quvReplyLength = SimVariants::replyLength(s.quv);
    if (variant == 1) {
        s.mac = QByteArray::fromHex("02000000AB00");
        s.mac[5] = char(index & 0xFF);
        s.shortName = "Spare" + QByteArray::number(index % 100);
        s.longName = "Spare unit " + QByteArray::number(index) + " #$ Store";
        s.quv.debug = !s.quv.debug;
    }
    return s;
}

// ---- The names as the device keeps them ------------------------------------

// The long-name field carries the long name and, after "#$", the location.
struct Names
{
    QString longName;
    QString shortName;
    QString location;
    bool operator==(const Names &) const = default;
    QString &field(int row) { return row == 0 ? longName : row == 1 ? shortName : location; }
};

Names namesOf(const SimDeviceState &s)
{
    const QString field = QString::fromLatin1(s.longName);
    Names n;
    n.shortName = QString::fromLatin1(s.shortName).trimmed();
    n.longName = field.section(QStringLiteral("#$"), 0, 0).trimmed();
    n.location = field.section(QStringLiteral("#$"), 1, 1).trimmed();
    return n;
}

// What an ArtAddress with these names leaves in the device: the short name,
// and the long name, blanks up to 61 characters with the location, "#$"
// and the location.
void setNames(SimDeviceState &s, const Names &n)
{
    s.shortName = n.shortName.toLatin1();
    const int blanks = qMax(0, 61 - int(n.longName.size()) - int(n.location.size()));
    s.longName = (n.longName + QString(blanks, QLatin1Char(' ')) + QStringLiteral("#$") + n.location).toLatin1();
}

// ---- Writes into the device's keeping ---------------------------------------

using Write = std::function<void(SimDeviceState &)>;

void put16(QByteArray &b, int at, int value)
{
    b[at] = char(quint16(value) >> 8);
    b[at + 1] = char(quint16(value) & 0xFF);
}

int get16(const QByteArray &b, int at)
{
    return b.size() < at + 2 ? -1 : (quint8(b.at(at)) << 8) | quint8(b.at(at + 1));
}

// One name field; the whole field is written again only when its text
// changes.
Write nameWrite(int row, const QString &text)
{
    return [row, text](SimDeviceState &s) {
        Names n = namesOf(s);
        if (n.field(row) == text)
            return;
        n.field(row) = text;
        setNames(s, n);
    };
}

// A field of an input port's block (`Ports_In`): bytes [at, at + length).
Write inputBlockWrite(int port, int at, int length, int value)
{
    return [=](SimDeviceState &s) {
        const int b = 10 * (port - 1) + at;
        if (length == 1)
            s.quv.portsIn[b] = char(quint8(value));
        else
            put16(s.quv.portsIn, b, value);
    };
}

Write recordWrite(int port, const std::function<void(PortConfig &)> &set)
{
    return [=](SimDeviceState &s) {
        if (port - 1 < s.ports.size())
            set(s.ports[port - 1]);
    };
}

// What the device answers a poll with.
QList<QByteArray> repliesOf(const SimDeviceState &s)
{
    return SimDevice(s).pollAnswers();
}

bool changes(const Write &write, const SimDeviceState &s)
{
    SimDeviceState after = s;
    write(after);
    return repliesOf(after) != repliesOf(s);
}

// ---- The model --------------------------------------------------------------

// One setting the user changed: what it writes into the device, and the
// device as it was when the setting was first changed.
struct Held
{
    QString key;
    QString text;
    Write write;
    SimDeviceState from;
};

struct Change
{
    QString key;
    QString text;
    Write write;
};

struct Model
{
    // What each unit holds: 0 the first, 1 the one that answers in its place.
    SimDeviceState device[2];
    int answering = 0;
    // The unit the pending changes were made on; -1 none.
    int owner = -1;
    QList<Held> pending;

    SimDeviceState &now() { return device[answering]; }
    bool refuses() const { return !pending.isEmpty() && owner != answering; }
    // The device as the page shows it: the answering unit, with the pending
    // changes over it where they are its own.
    SimDeviceState shown() const
    {
        SimDeviceState s = device[answering];
        if (owner == answering) {
            for (const Held &h : pending)
                h.write(s);
        }
        return s;
    }
    const Held *held(const QString &key) const
    {
        for (const Held &h : pending) {
            if (h.key == key)
                return &h;
        }
        return nullptr;
    }

    // An edit of the answering unit: each changed setting is held, or leaves
    // the pending edit where it is set back to the device's value or to the
    // one it was first changed from. Returns what became of it, for the
    // steps' report; refused: the model keeps nothing.
    QString edit(const QList<Change> &made)
    {
        if (refuses())
            return QStringLiteral("refused");
        const SimDeviceState &d = device[answering];
        QStringList out;
        for (const Change &c : made) {
            const auto at = std::find_if(pending.begin(), pending.end(), [&](const Held &h) { return h.key == c.key; });
            if (at != pending.end()) {
                if (!changes(c.write, d) || !changes(c.write, at->from)) {
                    pending.erase(at);
                    out << QStringLiteral("set back");
                } else {
                    at->write = c.write;
                    at->text = c.text;
                    out << QStringLiteral("held again");
                }
            } else if (changes(c.write, d)) {
                pending.append({c.key, c.text, c.write, d});
                out << QStringLiteral("held");
            } else {
                out << QStringLiteral("no change");
            }
        }
        owner = pending.isEmpty() ? -1 : answering;
        return out.join(QStringLiteral(", "));
    }
    void discard()
    {
        pending.clear();
        owner = -1;
    }

    // What an Update leaves in the device, and the packets it takes.
    struct Sent
    {
        bool names = false;
        bool settings = false;
        bool ports = false;
    };
    Sent update()
    {
        Sent sent;
        if (pending.isEmpty() || owner != answering)
            return sent;
        SimDeviceState &d = device[answering];
        SimDeviceState after = d;
        for (const Held &h : pending)
            h.write(after);
        sent.names = namesOf(after) != namesOf(d);
        if (sent.names)
            setNames(after, namesOf(after));
        const QHostAddress address = d.address;
        sent.settings = SimQuvReply::encodeReply(after.quv, address, after.quvReplyLength)
                        != SimQuvReply::encodeReply(d.quv, address, d.quvReplyLength);
        // Every settings packet switches Art-Net remote control on.
        if (sent.settings)
            after.quv.artnetRemote = true;
        sent.ports = !d.ports.isEmpty()
                     && SimQnrm::encode(after.ports, d.qnrmLayout, d.qnrmProduct)
                            != SimQnrm::encode(d.ports, d.qnrmLayout, d.qnrmProduct);
        d = after;
        discard();
        return sent;
    }
};

// ---- The property dialog's fields the steps change ------------------------

// A field of the property dialog: its widget, the page of the dialog's side
// bar that shows it, what the widget shows of the device, and what it
// writes into the device (a box: checked 1, else 0).
struct PropertyField
{
    const char *widget;
    int page;
    int (*shows)(const SimDeviceState &);
    void (*write)(SimDeviceState &, int value);
};

const PropertyField propertyFields[] = {
    {"Debug_check", 9, [](const SimDeviceState &s) { return int(s.quv.debug); },
     [](SimDeviceState &s, int v) { s.quv.debug = v != 0; }},
    {"Screenevents_check", 9, [](const SimDeviceState &s) { return int(s.quv.screenEvents); },
     [](SimDeviceState &s, int v) { s.quv.screenEvents = v != 0; }},
    // The device keeps "front LED off".
    {"LED_check", 9, [](const SimDeviceState &s) { return int(!s.quv.frontLedOff); },
     [](SimDeviceState &s, int v) { s.quv.frontLedOff = v == 0; }},
    {"demo_check", 9, [](const SimDeviceState &s) { return int(s.quv.demo); },
     [](SimDeviceState &s, int v) { s.quv.demo = v != 0; }},
    {"LEDsync_check", 9, [](const SimDeviceState &s) { return int(s.quv.ledSync); },
     [](SimDeviceState &s, int v) { s.quv.ledSync = v != 0; }},
    {"LEDlinear_check", 9, [](const SimDeviceState &s) { return int(s.quv.ledLinear); },
     [](SimDeviceState &s, int v) { s.quv.ledLinear = v != 0; }},
    // The device keeps "beep off".
    {"beep_check", 9, [](const SimDeviceState &s) { return int(!s.quv.beepOff); },
     [](SimDeviceState &s, int v) { s.quv.beepOff = v == 0; }},
    {"Contrast_spin", 9, [](const SimDeviceState &s) { return int(s.quv.contrast); },
     [](SimDeviceState &s, int v) { s.quv.contrast = quint8(v); }},
    {"syslogport_spin", 9, [](const SimDeviceState &s) { return int(s.quv.syslogPort); },
     [](SimDeviceState &s, int v) { s.quv.syslogPort = quint16(v); }},
    {"Timeout_spin", 8, [](const SimDeviceState &s) { return int(s.quv.timeoutSeconds); },
     [](SimDeviceState &s, int v) { s.quv.timeoutSeconds = quint16(v); }},
};

// The flags of the full reply the device changes by itself.
struct DeviceFlag
{
    const char *name;
    bool SimQuvState::*flag;
    // The property field that edits it, if any: the device does not change
    // a setting to the value the user's pending change gives it.
    const char *widget;
    // Only the DMX monitor reports it.
    bool monitorOnly;
};
const DeviceFlag deviceFlags[] = {
    {"debug", &SimQuvState::debug, "Debug_check", false},
    {"screen events", &SimQuvState::screenEvents, "Screenevents_check", false},
    // The LED mode's two boxes share a byte: one edited, the other the
    // device's.
    {"LED linear", &SimQuvState::ledLinear, "LEDlinear_check", true},
    {"LED sync", &SimQuvState::ledSync, "LEDsync_check", true},
};

// ---- The window ---------------------------------------------------------------

struct Window
{
    QTranslator translator;
    UdpArtNetLink link;
    std::unique_ptr<MainFrame> frame = std::make_unique<MainFrame>(link, &translator);
    Ui_MainFrame &ui = A::ui(*frame);

    Window()
    {
        QMetaObject::invokeMethod(frame.get(), "adapterChosen", Q_ARG(QString, QStringLiteral("lo")));
        A::deviceList(*frame).setTimings({100, 150, 300});
        frame->show();
        frame->startRefresh();
    }
    ~Window()
    {
        frame->close();
        QCoreApplication::removeTranslator(&translator);
    }
};

} // namespace

class TestPendingModelLo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sequences_data();
    void sequences();

private:
    QTemporaryDir dir;
    QTemporaryDir home;
};

namespace {

// The steps a run draws.
enum class Step {
    LongName,
    ShortName,
    Location,
    PortUniverse,
    PortBox,
    PortDialog,
    Property,
    Update,
    Discard,
    DeviceChange,
    Silent,
    OtherUnit,
    Language,
    UnchangedReturn,
    DialogChange,
};

// How often a step is drawn: as a rule, and right after an Update the
// device has not answered yet (edits, another Update and the device's own
// changes then race the Update's read-back).
struct Weighted
{
    Step step;
    int weight;
    int afterUpdate;
    bool ports; // only on a family with a port page
};
const Weighted stepWeights[] = {
    {Step::LongName, 4, 3, false},      {Step::ShortName, 4, 3, false}, {Step::Location, 4, 3, false},
    {Step::PortUniverse, 6, 5, true},   {Step::PortBox, 4, 2, true},    {Step::PortDialog, 5, 3, true},
    {Step::Property, 6, 4, false},      {Step::Update, 12, 4, false},   {Step::Discard, 2, 0, false},
    {Step::DeviceChange, 10, 4, false}, {Step::Silent, 2, 1, false},    {Step::OtherUnit, 4, 2, false},
    {Step::Language, 2, 1, false},      {Step::UnchangedReturn, 3, 1, false},
    {Step::DialogChange, 4, 2, false},
};

// One run: the window, the simulated device, the model, and the steps so
// far. Every step leaves the window with no transfer running.
class Run
{
public:
    Run(Family family, quint32 seed, bool racing, int index, bool dialogSteps = false)
        : family(family)
        , seed(seed)
        , racing(racing)
        , dialogSteps(dialogSteps)
        , g(seed)
    {
        units[0] = unitState(family, index, 0);
        units[1] = unitState(family, index, 1);
        units[1].address = units[0].address;
        model.device[0] = units[0];
        model.device[1] = units[1];
    }

    void run();

private:
    // ---- Reports ----
    QString header() const
    {
        return QStringLiteral("%1, seed %2%3").arg(familyName(family)).arg(seed, 8, 16, QLatin1Char('0')).arg(racing ? QString() : QStringLiteral(", control run")) + (dialogSteps ? QStringLiteral(", device changes in the dialog") : QString());
    }
    QString stepsText() const
    {
        QString out;
        for (int i = 0; i < steps.size(); ++i)
            out += QStringLiteral("\n  %1. %2").arg(i + 1).arg(steps.at(i));
        return out;
    }
    QString pendingText() const
    {
        QStringList held;
        for (const Held &h : model.pending)
            held << h.text;
        return held.isEmpty() ? QStringLiteral("nothing pending")
                              : QStringLiteral("pending on unit %1: %2").arg(model.owner).arg(held.join(QStringLiteral(", ")));
    }
    // A failed check: the seed, the steps so far and what differs.
    QString windowText() const
    {
        QStringList out;
        for (const EditableCopies::Entry &e : A::editableCopies(*w->frame).entries())
            out << QStringLiteral("[%1: %2]").arg(e.copy->getMAC(), e.pending.keys().join(QStringLiteral(", ")));
        return out.isEmpty() ? QStringLiteral("no entry") : out.join(QLatin1Char(' '));
    }
    void fail(const QString &what)
    {
        QFAIL(qPrintable(header() + QStringLiteral(": ") + what + QStringLiteral("\n model: ") + pendingText()
                         + QStringLiteral("\n window: ") + windowText()
                         + QStringLiteral("\n steps:") + stepsText() + QStringLiteral("\n log (end):\n")
                         + w->ui.Log_textfield->toPlainText().right(1500)));
    }
    void note(const QString &step) { steps << step; }
    void outcome(const QString &what) { steps.last() += QStringLiteral(" (") + what + QLatin1Char(')'); }

    // ---- The window's view ----
    QString ip() const { return units[0].address.toString(); }
    QString answeringMac() const { return macText(model.device[model.answering].mac); }
    DeviceId listedId()
    {
        auto locked = A::deviceList(*w->frame).lock();
        const Device *d = locked.findByIP(ip());
        return d ? locked.idOf(d) : DeviceId();
    }
    // The unit with that MAC answers at the address: its poll reply and,
    // with or after it, its full reply decoded.
    bool unitAnswered(const QString &mac)
    {
        auto locked = A::deviceList(*w->frame).lock();
        const Device *d = locked.findByIP(ip());
        if (!d)
            return false;
        const FreshReplies replies = locked.freshReplies(d);
        return DeviceKey::sameMac(replies.answeringMac, mac) && replies.quvReply != 0
            && replies.quvReply >= replies.artPollReply;
    }
    // The list holds what the device answers now, and the page no longer
    // shows what an Update sent in its place: the device's own word.
    bool settledNow()
    {
        return unitAnswered(answeringMac()) && RestoreWindow::unlikeReplies(A::deviceList(*w->frame), *sim).isEmpty()
            && !w->frame->session().pages().awaitsReply(listedId());
    }
    void waitSettled(const QString &why)
    {
        if (!QTest::qWaitFor([this] { return settledNow(); }, HangMs))
            return fail(why + QStringLiteral(": the window did not come to hold the device's replies: ")
                        + RestoreWindow::unlikeReplies(A::deviceList(*w->frame), *sim));
        unanswered = false;
    }
    bool transferRunning() { return w->frame->session().transfer().isRunning(); }
    QString lastLogLine() const
    {
        const QString log = w->ui.Log_textfield->toPlainText();
        return log.section(QLatin1Char('\n'), -1);
    }
    bool english() const { return A::language(*w->frame) == QLatin1String("eng"); }
    QString tr(const char *german, const char *englishText) const
    {
        return english() ? QString::fromUtf8(englishText) : QString::fromUtf8(german);
    }
    // The line that refuses an edit on the answering unit's page while the
    // other unit's changes are held, in the language shown.
    QString refusalText() const
    {
        const QString answering = macText(model.device[model.answering].mac);
        const QString heldMac = macText(model.device[model.owner].mac);
        if (english())
            return QStringLiteral("Another device (MAC %2) answers at address %1 than the one the settings were taken "
                                  "from (MAC %3). \u201cDiscard\u201d drops the former device's changes; then the "
                                  "answering device can be edited.")
                .arg(ip(), answering, heldMac);
        return QStringLiteral("An der Adresse %1 antwortet ein anderes Gerät (MAC %2) als das, von dem die Einstellungen "
                              "stammen (MAC %3). \u201eVerwerfen\u201c lässt die Änderungen des früheren Geräts fallen; "
                              "danach lässt sich das antwortende Gerät bearbeiten.")
            .arg(ip(), answering, heldMac);
    }
    QString treeText() const
    {
        const QTreeWidgetItem *item = itemAt(w->ui.Device_tree, ip());
        return item ? item->text(0) : QString();
    }
    // The log's last line after an edit the model refuses: the refusal,
    // naming the device as its tree row does.
    void refusalLogged(const QString &prefix)
    {
        const QString want = prefix + refusalText();
        const QString last = lastLogLine();
        if (!last.endsWith(want))
            fail(QStringLiteral("the edit was not refused with the line\n  %1\n the log's last line is\n  %2").arg(want, last));
    }
    // The pending bar says what the model holds: shown exactly while a
    // change is pending.
    void barAgrees(const QString &when)
    {
        const bool shown = !w->ui.Update_btn->isHidden();
        if (shown != !model.pending.isEmpty())
            fail(QStringLiteral("after %1 the pending bar is %2 (\"%3\")")
                     .arg(when, QLatin1String(shown ? "shown" : "hidden"), w->ui.Changes_lbl->text()));
    }

    // The device's page shown afresh, the base information or the port
    // page (with the rows of the first group or row).
    void showPage(bool ports)
    {
        Ui_MainFrame &ui = w->ui;
        ui.Device_tree->setCurrentItem(nullptr);
        QTreeWidgetItem *item = itemAt(ui.Device_tree, ip());
        if (!item)
            return fail(QStringLiteral("no tree row for %1").arg(ip()));
        ui.Device_tree->setCurrentItem(ports ? item->child(0) : item);
        if (!ports)
            return;
        if (family == Family::RailMount)
            QMetaObject::invokeMethod(w->frame.get(), "on_rm1to6_btn_clicked");
        else if (family == Family::Gateway)
            QMetaObject::invokeMethod(w->frame.get(), "on_blbottomrow_btn_clicked");
    }
    const PortPageLayout &layout() const
    {
        const ProductTable::Page page = family == Family::FourPort  ? ProductTable::Page::FourPort
                                        : family == Family::RailMount ? ProductTable::Page::RailMount
                                                                      : ProductTable::Page::Gateway;
        return *PortPageLayout::of(page);
    }
    template <typename W>
    W *rowWidget(int row, const char *PortPage::RowNames::*name) const
    {
        const char *object = layout().names[size_t(row - 1)].*name;
        return object ? w->ui.DynamicScreen->findChild<W *>(QLatin1String(object)) : nullptr;
    }

    // ---- Ports of the model's device ----
    int rows() const { return family == Family::FourPort ? 2 : 6; }
    // Whether row `row` shows an input with a universe of its own: the
    // four-port node's ports 1 and 2, a record in an input mode.
    bool inputRow(const SimDeviceState &s, int row) const
    {
        if (family == Family::FourPort)
            return row <= 2 && (quint8(s.quv.portsIn.at(10 * (row - 1))) & 0x01);
        if (row > s.ports.size())
            return false;
        const int conf = s.ports.at(row - 1).getPort_Conf();
        return family == Family::RailMount ? (conf == 2 || conf == 3) : (conf == 3 || conf == 4);
    }
    int universeOf(const SimDeviceState &s, int row) const
    {
        if (family == Family::FourPort)
            return get16(s.quv.portsIn, 10 * (row - 1) + 2);
        return s.ports.at(row - 1).getTX_Uni();
    }
    Change universeChange(int row, int universe) const
    {
        if (family == Family::FourPort)
            return {QStringLiteral("port %1 universe").arg(row), QStringLiteral("port %1 universe %2").arg(row).arg(universe),
                    inputBlockWrite(row, 2, 2, universe)};
        return {QStringLiteral("port %1 TX_Uni").arg(row), QStringLiteral("port %1 universe %2").arg(row).arg(universe),
                recordWrite(row, [universe](PortConfig &p) { p.setTX_Uni(quint16(universe)); })};
    }
    // A number for a field: with some chance the device's own value where
    // the field is pending (a value typed back), else another number.
    int drawNumber(int low, int high, int shown, std::optional<int> deviceValue)
    {
        const bool back = g.bounded(4) == 0;
        if (back && deviceValue && *deviceValue != shown && *deviceValue >= low && *deviceValue <= high)
            return *deviceValue;
        int v = shown;
        while (v == shown)
            v = int(g.bounded(low, high + 1));
        return v;
    }

    // ---- The steps ----
    // How often the run draws the step.
    int drawn(const Weighted &s, bool racingNow) const
    {
        if ((s.ports && !hasPortPage(family)) || (s.step == Step::DialogChange && !dialogSteps))
            return 0;
        return racingNow ? s.afterUpdate : s.weight;
    }
    void step(Step s);
    void nameEdit(int row);
    void portUniverse();
    void portBox();
    void portDialog();
    // `meanwhile` runs inside the dialog, given the field the user picked;
    // `cancel`: the dialog is left with nothing changed.
    void property(const std::function<void(const char *widget)> &meanwhile = {}, bool cancel = false);
    void dialogChange();
    void update(bool last);
    void discard();
    void deviceChange();
    void silent();
    void otherUnit();
    void language();
    void unchangedReturn();
    // After every Update: the device holds what the model says.
    void judge(const QString &when, const Model::Sent &sent, const SimDeviceState &before);

    Family family;
    quint32 seed;
    bool racing;
    // Whether the device changes settings while the property dialog is
    // open: drawn only in the runs that ask for it, so the other runs keep
    // their steps.
    bool dialogSteps;
    QRandomGenerator g;
    SimDeviceState units[2];
    Model model;
    QStringList steps;
    SimNetwork net;
    SimDevice *sim = nullptr;
    std::unique_ptr<Window> w;
    // The simulated state of the unit that does not answer now.
    SimDeviceState away;
    int names = 0;
    bool updateRaced = false;
    // An Update the window has not seen answered yet: its list may hold
    // the device as it was before.
    bool unanswered = false;
};

void Run::run()
{
    if (!net.start())
        return fail(QStringLiteral("the simulated network did not start"));
    sim = net.addDevice(units[0]);
    if (!sim)
        return fail(QStringLiteral("the simulated device did not bind %1").arg(ip()));
    away = units[1];
    w = std::make_unique<Window>();
    const bool ports = family == Family::RailMount || family == Family::Gateway;
    if (!QTest::qWaitFor(
            [&] {
                auto locked = A::deviceList(*w->frame).lock();
                const Device *d = locked.findByIP(ip());
                return d && d->getQuvReply_decoded() > 0 && (!ports || d->getQnrm_decoded() > 0)
                    && itemAt(w->ui.Device_tree, ip());
            },
            HangMs))
        return fail(QStringLiteral("the device was not listed"));
    waitSettled(QStringLiteral("start"));
    if (QTest::currentTestFailed())
        return;

    for (int i = 0; i < StepsPerRun; ++i) {
        const bool racingNow = updateRaced;
        updateRaced = false;
        int total = 0;
        for (const Weighted &s : stepWeights)
            total += drawn(s, racingNow);
        int pick = int(g.bounded(total));
        Step chosen = Step::Update;
        for (const Weighted &s : stepWeights) {
            const int weight = drawn(s, racingNow);
            if (pick < weight) {
                chosen = s.step;
                break;
            }
            pick -= weight;
        }
        step(chosen);
        if (QTest::currentTestFailed())
            return;
        if (transferRunning())
            return fail(QStringLiteral("a transfer still runs after the step"));
        barAgrees(QStringLiteral("step %1").arg(steps.size()));
        if (QTest::currentTestFailed())
            return;
    }
    // At the end: the unit whose changes are pending answers, and an Update
    // sends them.
    if (sim->state().silent) {
        sim->state().silent = false;
        waitSettled(QStringLiteral("back at the end"));
    }
    if (model.owner >= 0 && model.owner != model.answering)
        otherUnit();
    if (QTest::currentTestFailed())
        return;
    update(true);
    if (QTest::currentTestFailed())
        return;
    barAgrees(QStringLiteral("the last Update"));
    // LV_MODEL_TRACE=1 lists the steps of every run.
    if (qEnvironmentVariableIsSet("LV_MODEL_TRACE"))
        qInfo().noquote() << header() + QStringLiteral(":") + stepsText();
}

void Run::step(Step s)
{
    switch (s) {
    case Step::LongName: return nameEdit(0);
    case Step::ShortName: return nameEdit(1);
    case Step::Location: return nameEdit(2);
    case Step::PortUniverse: return portUniverse();
    case Step::PortBox: return portBox();
    case Step::PortDialog: return portDialog();
    case Step::Property: return property();
    case Step::Update: return update(false);
    case Step::Discard: return discard();
    case Step::DeviceChange: return deviceChange();
    case Step::Silent: return silent();
    case Step::OtherUnit: return otherUnit();
    case Step::Language: return language();
    case Step::UnchangedReturn: return unchangedReturn();
    case Step::DialogChange: return dialogChange();
    }
}

// A name typed into its cell: a new text, or with some chance the device's
// own where the name is pending (typed back).
void Run::nameEdit(int row)
{
    static const char *const fields[][2] = {{"Langname", "Longname"}, {"Kurzname", "Shortname"}, {"Standort", "Location"}};
    const QString keys[] = {QStringLiteral("long name"), QStringLiteral("short name"), QStringLiteral("location")};
    Names device = namesOf(model.now());
    Names shown = namesOf(model.shown());
    QString text;
    const bool back = g.bounded(4) == 0;
    if (back && model.held(keys[row]) && !model.refuses()) {
        text = device.field(row);
    } else {
        ++names;
        text = QStringLiteral("%1%2x%3").arg(QLatin1String(row == 0 ? "Hall" : row == 1 ? "N" : "Loc")).arg(seed % 100).arg(names);
    }
    note(QStringLiteral("%1 typed \"%2\"").arg(keys[row], text));
    showPage(false);
    if (QTest::currentTestFailed())
        return;
    const QString tree = treeText();
    const QString cell = w->ui.BaseInfo_table->item(row, 1) ? w->ui.BaseInfo_table->item(row, 1)->text() : QString();
    RestoreWindow::PageInput::typeName(w->ui, row, text);
    if (QTest::currentTestFailed())
        return;
    if (model.refuses()) {
        refusalLogged(tree + QStringLiteral(": ") + tr(fields[row][0], fields[row][1])
                      + tr(" nicht übernommen. ", " not taken. "));
        return;
    }
    // The cell showed the model's value: the page is what the edit starts from.
    if (cell != shown.field(row))
        return fail(QStringLiteral("the %1 cell showed \"%2\", the model \"%3\"").arg(keys[row], cell, shown.field(row)));
    if (text == cell)
        return;
    outcome(model.edit({{keys[row], QStringLiteral("%1 \"%2\"").arg(keys[row], text), nameWrite(row, text)}}));
    // Set back with nothing else held: nothing is pending, and the log says
    // that of the device as the tree names it now.
    const QString edited = model.pending.isEmpty()
                               ? treeText() + tr(": Änderung zurückgenommen, nichts vorgemerkt.",
                                                 ": change withdrawn, nothing pending.")
                               : tree + tr(" wurde angepasst.", " was changed.");
    if (!lastLogLine().endsWith(edited))
        fail(QStringLiteral("the name edit was logged as\n  %1\n not\n  %2").arg(lastLogLine(), edited));
}

// A universe typed into an input row's field and Return pressed.
void Run::portUniverse()
{
    const SimDeviceState shownState = model.shown();
    QList<int> inputs;
    for (int r = 1; r <= rows(); ++r) {
        if (inputRow(shownState, r))
            inputs << r;
    }
    const int pickRow = int(g.bounded(6));
    if (inputs.isEmpty()) {
        note(QStringLiteral("port universe: no input row"));
        return;
    }
    const int row = inputs.at(pickRow % inputs.size());
    const Held *held = model.held(universeChange(row, 0).key);
    const int universe = drawNumber(1, 999, universeOf(shownState, row),
                                    held ? std::optional<int>(universeOf(model.now(), row)) : std::nullopt);
    note(QStringLiteral("port row %1: universe %2 typed, Return").arg(row).arg(universe));
    showPage(true);
    if (QTest::currentTestFailed())
        return;
    const QString tree = treeText();
    auto *edit = rowWidget<QLineEdit>(row, &PortPage::RowNames::universe);
    if (!edit || !edit->isEnabled() || edit->isReadOnly())
        return fail(QStringLiteral("port row %1's universe field takes no input (%2, \"%3\", tooltip \"%4\")")
                        .arg(row)
                        .arg(QLatin1String(!edit ? "none" : !edit->isEnabled() ? "greyed" : "read-only"),
                             edit ? edit->text() : QString(), edit ? edit->toolTip() : QString()));
    if (!model.refuses() && edit->text() != QString::number(universeOf(shownState, row)))
        return fail(QStringLiteral("port row %1 shows universe \"%2\", the model %3")
                        .arg(row)
                        .arg(edit->text())
                        .arg(universeOf(shownState, row)));
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, QString::number(universe));
    QTest::keyClick(edit, Qt::Key_Return);
    if (model.refuses())
        return refusalLogged(tree + QStringLiteral(": "));
    outcome(model.edit({universeChange(row, universe)}));
}

// A row's RDM box clicked.
void Run::portBox()
{
    const SimDeviceState shownState = model.shown();
    const int row = 1 + int(g.bounded(rows()));
    note(QStringLiteral("port row %1: RDM box clicked").arg(row));
    showPage(true);
    if (QTest::currentTestFailed())
        return;
    const QString tree = treeText();
    auto *box = rowWidget<QCheckBox>(row, &PortPage::RowNames::rdm);
    if (!box || !box->isEnabled() || !box->isVisible()) {
        steps.last() += QStringLiteral(" (greyed: no edit)");
        return;
    }
    const bool on = !box->isChecked();
    box->click();
    if (model.refuses())
        return refusalLogged(tree + QStringLiteral(": "));
    QList<Change> edit;
    if (family == Family::FourPort) {
        // Bit 7 of the flags byte of the block the row shows.
        const bool input = inputRow(shownState, row);
        const int at = 10 * (row - 1);
        const quint8 flags = quint8((input ? shownState.quv.portsIn : shownState.quv.portsOut).at(at));
        const quint8 now = on ? quint8(flags | 0x80) : quint8(flags & ~0x80);
        edit << Change{QStringLiteral("port %1 %2 flags").arg(row).arg(QLatin1String(input ? "in" : "out")),
                       QStringLiteral("port %1 RDM %2").arg(row).arg(on),
                       [=](SimDeviceState &s) { (input ? s.quv.portsIn : s.quv.portsOut)[at] = char(now); }};
    } else {
        edit << Change{QStringLiteral("port %1 rdm").arg(row), QStringLiteral("port %1 RDM %2").arg(row).arg(on),
                       recordWrite(row, [on](PortConfig &p) { p.setrdm(on ? 1 : 0); })};
        // The rail-mount row switches RDM discovery off with RDM.
        if (family == Family::RailMount && !on)
            edit << Change{QStringLiteral("port %1 rdm_disc").arg(row), QStringLiteral("port %1 RDM discovery off").arg(row),
                           recordWrite(row, [](PortConfig &p) { p.setrdm_disc(0); })};
    }
    outcome(model.edit(edit));
}

// The port button's dialog, one control changed, OK.
void Run::portDialog()
{
    const SimDeviceState shownState = model.shown();
    QList<int> inputs;
    for (int r = 1; r <= rows(); ++r) {
        if (inputRow(shownState, r))
            inputs << r;
    }
    const int pickRow = int(g.bounded(6));
    const int control = int(g.bounded(6));
    const bool back = g.bounded(4) == 0;
    const int number = int(g.bounded(1000));
    if (inputs.isEmpty()) {
        note(QStringLiteral("port dialog: no input row"));
        return;
    }
    const int row = inputs.at(pickRow % inputs.size());
    note(QStringLiteral("port row %1: port dialog").arg(row));
    showPage(true);
    if (QTest::currentTestFailed())
        return;
    const QString tree = treeText();
    auto *button = rowWidget<QPushButton>(row, &PortPage::RowNames::button);
    if (!button || !button->isEnabled())
        return fail(QStringLiteral("port row %1's button takes no click").arg(row));
    std::optional<Change> change;
    bool opened = false;
    QString offeredNone;
    const auto spinTo = [&](QSpinBox *spin, int deviceValue) {
        int v = back && deviceValue != spin->value() && deviceValue >= spin->minimum() && deviceValue <= spin->maximum()
                    ? deviceValue
                    : spin->minimum() + number % (spin->maximum() - spin->minimum() + 1);
        if (v == spin->value())
            v = v < spin->maximum() ? v + 1 : v - 1;
        spin->setValue(v);
        return v;
    };
    // The control changed: one of those the dialog offers (shown, not
    // greyed).
    const auto offeredOf = [&](QDialog *d, const QStringList &names) -> QWidget * {
        QList<QWidget *> offered;
        for (const QString &name : names) {
            QWidget *widget = d->findChild<QWidget *>(name);
            if (widget && widget->isEnabled() && widget->isVisibleTo(d))
                offered << widget;
        }
        if (offered.isEmpty()) {
            offeredNone = names.join(QStringLiteral(", "));
            return nullptr;
        }
        return offered.at(control % offered.size());
    };
    if (family == Family::FourPort) {
        ModalDriver<advancedportconfig> block([&](advancedportconfig *d) {
            opened = true;
            const int b = 10 * (row - 1);
            const SimDeviceState &device = model.now();
            QWidget *widget = offeredOf(d, {QStringLiteral("timeout_spin"), QStringLiteral("sub_spin"), QStringLiteral("uni_spin")});
            auto *spin = qobject_cast<QSpinBox *>(widget);
            if (!spin)
                return d->reject();
            if (spin->objectName() == QLatin1String("timeout_spin")) {
                const int v = spinTo(spin, get16(device.quv.portsIn, b + 6));
                change = Change{QStringLiteral("port %1 time-out").arg(row), QStringLiteral("port %1 time-out %2").arg(row).arg(v),
                                inputBlockWrite(row, 6, 2, v)};
            } else if (spin->objectName() == QLatin1String("sub_spin")) {
                const int v = spinTo(spin, quint8(device.quv.portsIn.at(b + 1)));
                change = Change{QStringLiteral("port %1 sub-net").arg(row), QStringLiteral("port %1 sub-net %2").arg(row).arg(v),
                                inputBlockWrite(row, 1, 1, v)};
            } else {
                change = universeChange(row, spinTo(spin, get16(device.quv.portsIn, b + 2)));
            }
            QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("Apply_btn")), Qt::LeftButton);
        });
        button->click();
    } else {
        ModalDriver<AdvancedRMPortconfig> record([&](AdvancedRMPortconfig *d) {
            opened = true;
            const PortConfig &device = model.now().ports.at(row - 1);
            QWidget *widget = offeredOf(d, {QStringLiteral("txuni_spin"), QStringLiteral("rdm_check")});
            if (!widget)
                return d->reject();
            if (auto *spin = qobject_cast<QSpinBox *>(widget)) {
                change = universeChange(row, spinTo(spin, device.getTX_Uni()));
            } else if (auto *box = qobject_cast<QCheckBox *>(widget)) {
                box->click();
                const bool on = box->isChecked();
                change = Change{QStringLiteral("port %1 rdm").arg(row), QStringLiteral("port %1 RDM %2").arg(row).arg(on),
                                recordWrite(row, [on](PortConfig &p) { p.setrdm(on ? 1 : 0); })};
            }
            d->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
        });
        button->click();
    }
    if (!offeredNone.isEmpty())
        return fail(QStringLiteral("the port dialog of row %1 offers none of %2").arg(row).arg(offeredNone));
    if (model.refuses()) {
        if (opened)
            return fail(QStringLiteral("the port dialog opened on the answering unit while the other unit's changes are held"));
        return refusalLogged(tree + QStringLiteral(": "));
    }
    if (!opened || !change)
        return fail(QStringLiteral("the port dialog of row %1 did not open").arg(row));
    steps.last() += QStringLiteral(", ") + change->text;
    outcome(model.edit({*change}));
}

// The property dialog from "Eigenschaften", one field changed through its
// control, "Übernehmen".
void Run::property(const std::function<void(const char *widget)> &meanwhile, bool cancel)
{
    const int pickField = int(g.bounded(100));
    const bool back = g.bounded(4) == 0;
    const int number = int(g.bounded(100000));
    note(QStringLiteral("property dialog"));
    showPage(false);
    if (QTest::currentTestFailed())
        return;
    const QString tree = treeText();
    const SimDeviceState shownState = model.shown();
    bool opened = false;
    std::optional<Change> change;
    QString problem;
    A::propertyDialogRunner(*w->frame) = [&](PropertyConfiguration &dialog) {
        opened = true;
        auto *pages = dialog.findChild<QStackedWidget *>(QStringLiteral("Contents_widget"));
        auto *bar = dialog.findChild<QWidget *>(QStringLiteral("Category_widget"));
        const auto showPageOf = [&](int page) {
            for (QPushButton *b : bar->findChildren<QPushButton *>()) {
                if (pages->currentIndex() == page)
                    return;
                b->click();
            }
        };
        QList<const PropertyField *> offered;
        for (const PropertyField &f : propertyFields) {
            showPageOf(f.page);
            QWidget *widget = dialog.findChild<QWidget *>(QLatin1String(f.widget));
            if (pages->currentIndex() == f.page && widget && widget->isEnabled() && widget->isVisibleTo(&dialog))
                offered << &f;
        }
        if (offered.isEmpty()) {
            problem = QStringLiteral("the dialog offers none of the fields");
            dialog.reject();
            return int(QDialog::Rejected);
        }
        const PropertyField &f = *offered.at(pickField % offered.size());
        if (meanwhile)
            meanwhile(f.widget);
        if (cancel) {
            dialog.reject();
            return dialog.result();
        }
        showPageOf(f.page);
        QWidget *widget = dialog.findChild<QWidget *>(QLatin1String(f.widget));
        int value = 0;
        if (auto *box = qobject_cast<QAbstractButton *>(widget)) {
            if (box->isChecked() != (f.shows(shownState) != 0))
                problem = QStringLiteral("%1 shows %2, the model %3").arg(QLatin1String(f.widget)).arg(box->isChecked()).arg(f.shows(shownState));
            box->click();
            value = box->isChecked() ? 1 : 0;
        } else if (auto *spin = qobject_cast<QSpinBox *>(widget)) {
            if (spin->value() != f.shows(shownState))
                problem = QStringLiteral("%1 shows %2, the model %3").arg(QLatin1String(f.widget)).arg(spin->value()).arg(f.shows(shownState));
            const int device = f.shows(model.now());
            const int low = spin->specialValueText().isEmpty() ? spin->minimum() : spin->minimum() + 1;
            value = back && device != spin->value() && device >= low && device <= spin->maximum()
                        ? device
                        : low + number % (spin->maximum() - low + 1);
            if (value == spin->value())
                value = value < spin->maximum() ? value + 1 : value - 1;
            spin->setValue(value);
            value = spin->value();
        }
        const auto write = f.write;
        change = Change{QLatin1String(f.widget), QStringLiteral("%1 %2").arg(QLatin1String(f.widget)).arg(value),
                        [write, value](SimDeviceState &s) { write(s, value); }};
        dialog.findChild<QPushButton *>(QStringLiteral("Confirm_btn"))->click();
        return dialog.result();
    };
    w->frame->showPropertyConf();
    A::propertyDialogRunner(*w->frame) = nullptr;
    if (model.refuses()) {
        if (opened)
            return fail(QStringLiteral("the property dialog opened on the answering unit while the other unit's changes are held"));
        return refusalLogged(tree + QStringLiteral(": "));
    }
    if (!problem.isEmpty())
        return fail(problem);
    if (opened && cancel) {
        outcome(QStringLiteral("cancelled"));
        return;
    }
    if (!opened || !change)
        return fail(QStringLiteral("the property dialog did not open"));
    steps.last() += QStringLiteral(": ") + change->text;
    outcome(model.edit({*change}));
}

// The property dialog open while the device changes its short name or a
// flag of its full reply itself (the port is the dialog's: no cycle runs);
// the dialog accepted with another field changed, or cancelled; Update
// pressed at once. The device keeps its own change: the Update judges it.
void Run::dialogChange()
{
    const bool cancel = g.bounded(2) == 0;
    const bool flag = g.bounded(2) == 0;
    ++names;
    const QByteArray name = "Dlg" + QByteArray::number(seed % 100) + 'x' + QByteArray::number(names);
    QString what;
    property(
        [&](const char *widget) {
            // Neither a flag the user's pending change sets nor the one he
            // is about to: the device's change would be none then.
            QList<const DeviceFlag *> flags;
            for (const DeviceFlag &f : deviceFlags) {
                if (!model.held(QLatin1String(f.widget)) && qstrcmp(f.widget, widget) != 0)
                    flags << &f;
            }
            Write change;
            if (flag && !flags.isEmpty()) {
                const DeviceFlag &f = *flags.at(names % flags.size());
                const bool on = !(model.now().quv.*f.flag);
                what = QStringLiteral("%1 %2").arg(QLatin1String(f.name)).arg(on);
                change = [&f, on](SimDeviceState &s) { s.quv.*f.flag = on; };
            } else {
                what = QStringLiteral("short name \"%1\"").arg(QString::fromLatin1(name));
                change = [name](SimDeviceState &s) { s.shortName = name; };
            }
            change(sim->state());
            change(model.now());
        },
        cancel);
    if (QTest::currentTestFailed())
        return;
    if (!what.isEmpty())
        steps.last() += QStringLiteral("; meanwhile the device changes its ") + what;
    update(false);
    if (QTest::currentTestFailed() || updateRaced)
        return;
    waitSettled(QStringLiteral("after the dialog"));
}

// Update pressed; its packets taken by the device. Racing: sometimes the
// next step follows before the device answered.
void Run::update(bool last)
{
    // Drawn in every run, so the control run draws the same steps.
    const bool answerFirst = g.bounded(2) == 0;
    const bool wait = !racing || last || answerFirst;
    if (w->ui.Update_btn->isHidden()) {
        note(QStringLiteral("Update: nothing pending, no button"));
        return;
    }
    note(QStringLiteral("Update%1").arg(wait ? QString() : QStringLiteral(", next step before the device answers")));
    // The next step is drawn as one that races the read-back, in the
    // control run too (where the Update is answered first all the same).
    updateRaced = !last && !answerFirst;
    const SimDeviceState before = sim->state();
    const int logBefore = int(w->ui.Log_textfield->toPlainText().size());
    // What the log must say: a copy of the other unit is not sent (named
    // as it was held, with both MACs); every settings packet switches
    // Art-Net remote control on, said where the device had it off.
    const bool refused = model.refuses();
    QString refusedLine;
    if (refused) {
        SimDeviceState held = model.device[model.owner];
        for (const Held &h : model.pending)
            h.write(held);
        const QString name = namesOf(held).shortName + QLatin1Char(' ') + ip();
        const QString answering = macText(model.device[model.answering].mac);
        const QString heldMac = macText(model.device[model.owner].mac);
        refusedLine = english() ? QStringLiteral("%1: not sent, another device (MAC %3) answers at address %2 than the "
                                                 "one the settings were taken from (MAC %4).")
                                      .arg(name, ip(), answering, heldMac)
                                : QStringLiteral("%1: nicht gesendet, an der Adresse %2 antwortet ein anderes Gerät "
                                                 "(MAC %3) als das, von dem die Einstellungen stammen (MAC %4).")
                                      .arg(name, ip(), answering, heldMac);
    }
    const QString sentName = namesOf(model.shown()).shortName + QLatin1Char(' ') + ip();
    const bool remoteOff = !model.now().quv.artnetRemote;
    const bool knewDevice = !unanswered;
    QMetaObject::invokeMethod(w->frame.get(), "on_Update_btn_clicked");
    if (!QTest::qWaitFor([this] { return !transferRunning(); }, HangMs))
        return fail(QStringLiteral("the Update did not end"));
    net.takePending();
    const Model::Sent sent = model.update();
    judge(QStringLiteral("right after the Update"), sent, before);
    if (QTest::currentTestFailed())
        return;
    const QString logged = w->ui.Log_textfield->toPlainText().mid(logBefore);
    if (refused && !logged.contains(refusedLine))
        return fail(QStringLiteral("the Update did not log\n  %1").arg(refusedLine));
    const QString remoteLine = sentName
        + (english() ? QStringLiteral(": the settings hold Art-Net remote control off; the settings packet switches it on at "
                                      "the device all the same (every settings packet switches it on).")
                     : QStringLiteral(": Die Einstellungen halten die Art-Net-Fernsteuerung aus; das Einstellungspaket "
                                      "schaltet sie am Gerät dennoch ein (jedes Einstellungspaket schaltet sie ein)."));
    // Known only where the window had seen the device's answer to the last
    // Update.
    if (knewDevice && logged.contains(remoteLine) != (sent.settings && remoteOff))
        return fail(QStringLiteral("the Update %1 the line\n  %2\n though %3")
                        .arg(QLatin1String(logged.contains(remoteLine) ? "logged" : "did not log"), remoteLine,
                             sent.settings && remoteOff ? QStringLiteral("a settings packet switched remote control on")
                                                        : QStringLiteral("remote control stayed as it was")));
    if (sent.names || sent.settings || sent.ports)
        unanswered = true;
    if (!wait)
        return;
    const SimDeviceState took = sim->state();
    waitSettled(QStringLiteral("after the Update"));
    if (QTest::currentTestFailed())
        return;
    // Once answered nothing more goes out, and the device is as it was.
    judge(QStringLiteral("once the device answered"), {}, took);
}

void Run::judge(const QString &when, const Model::Sent &sent, const SimDeviceState &before)
{
    const SimDeviceState &got = sim->state();
    QStringList faults;
    // The packets the model's changes need, and no other.
    const auto count = [&](const char *what, int was, int now, bool wanted) {
        if (now - was != (wanted ? 1 : 0))
            faults << QStringLiteral("%1: %2 taken, expected %3").arg(QLatin1String(what)).arg(now - was).arg(wanted ? 1 : 0);
    };
    count("name packets (ArtAddress)", int(before.commands.size()), int(got.commands.size()), sent.names);
    count("settings packets", before.settingsPackets, got.settingsPackets, sent.settings);
    count("port packets", before.portPackets, got.portPackets, sent.ports);
    // The device's own bytes.
    const QList<QByteArray> want = repliesOf(model.now());
    const QList<QByteArray> have = sim->pollAnswers();
    faults << RestoreWindow::differences(want, have);
    // As the program reads them: every field a device file holds, both
    // reply sets decoded into the listed device.
    const auto decoded = [&](const QList<QByteArray> &replies) {
        FakeArtNetLink link;
        DeviceList list(link);
        {
            auto locked = A::deviceList(*w->frame).lock();
            const Device *listed = locked.findByIP(ip());
            if (!listed)
                return QMap<QString, QString>();
            list.setList({cloneDevice(listed)});
        }
        QList<ReceivedDatagram> in;
        for (const QByteArray &d : replies)
            in.append({d, got.address});
        list.decodeDatagrams(in);
        auto locked = list.lock();
        const Device *d = locked.findByIP(ip());
        return d ? DeviceHelpers::fileFields(d) : QMap<QString, QString>();
    };
    const QMap<QString, QString> wanted = decoded(want);
    const QMap<QString, QString> reported = decoded(have);
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
        const QString r = reported.value(it.key(), QStringLiteral("<none>"));
        if (r != it.value())
            faults << QStringLiteral("%1: expected \"%2\", reported \"%3\"").arg(it.key(), it.value(), r);
    }
    if (!faults.isEmpty())
        fail(QStringLiteral("%1 the device differs from the model:\n  ").arg(when) + faults.mid(0, 30).join(QStringLiteral("\n  ")));
}

void Run::discard()
{
    if (w->ui.Discard_btn->isHidden()) {
        note(QStringLiteral("Verwerfen: nothing pending, no button"));
        return;
    }
    note(QStringLiteral("Verwerfen"));
    QMetaObject::invokeMethod(w->frame.get(), "on_Discard_btn_clicked");
    model.discard();
}

// The device changes a setting by itself (its panel, another program): its
// short name, an input port's universe, or a flag of its full reply. The
// step ends once the window shows the device's own word.
void Run::deviceChange()
{
    const int kind = int(g.bounded(hasPortPage(family) ? 3 : 2));
    const int number = int(g.bounded(1000));
    Write change;
    QString what;
    const SimDeviceState &d = model.now();
    if (kind == 0) {
        ++names;
        const QByteArray name = "Dev" + QByteArray::number(seed % 100) + 'x' + QByteArray::number(names);
        what = QStringLiteral("short name \"%1\"").arg(QString::fromLatin1(name));
        change = [name](SimDeviceState &s) { s.shortName = name; };
    } else if (kind == 1) {
        // A flag whose pending change would give it the value the device
        // takes now is left: the change would be no change then.
        QList<const DeviceFlag *> flags;
        for (const DeviceFlag &f : deviceFlags) {
            if (!model.held(QLatin1String(f.widget)) && (!f.monitorOnly || family == Family::Monitor))
                flags << &f;
        }
        if (flags.isEmpty()) {
            note(QStringLiteral("device change: every flag pending"));
            return;
        }
        const DeviceFlag &f = *flags.at(number % flags.size());
        const bool on = !(d.quv.*f.flag);
        what = QStringLiteral("%1 %2").arg(QLatin1String(f.name)).arg(on);
        change = [&f, on](SimDeviceState &s) { s.quv.*f.flag = on; };
    } else {
        QList<int> inputs;
        for (int r = 1; r <= rows(); ++r) {
            if (inputRow(d, r))
                inputs << r;
        }
        if (inputs.isEmpty()) {
            note(QStringLiteral("device change: no input port"));
            return;
        }
        const int row = inputs.at(number % inputs.size());
        int universe = 1000 + number;
        const Held *held = model.held(universeChange(row, 0).key);
        if (held) {
            SimDeviceState pendingValue = d;
            held->write(pendingValue);
            if (universeOf(pendingValue, row) == universe)
                ++universe;
        }
        what = QStringLiteral("port %1 universe %2").arg(row).arg(universe);
        change = universeChange(row, universe).write;
    }
    note(QStringLiteral("the device changes its %1").arg(what));
    change(sim->state());
    change(model.now());
    waitSettled(QStringLiteral("the device's change"));
}

// The device stops answering; once the window has polled it twice in vain,
// it answers again. With some chance a name is edited meanwhile.
void Run::silent()
{
    const bool editMeanwhile = g.bounded(2) == 0;
    note(QStringLiteral("the device falls silent"));
    sim->state().silent = true;
    const auto heardOf = [this] {
        auto locked = A::deviceList(*w->frame).lock();
        const Device *d = locked.findByIP(ip());
        return d ? d->getAlive_cnt() : 0;
    };
    if (!QTest::qWaitFor([&] { return heardOf() <= DeviceStatus::CounterOnReply - 2; }, HangMs))
        return fail(QStringLiteral("the window did not miss the silent device"));
    if (editMeanwhile) {
        nameEdit(int(g.bounded(3)));
        if (QTest::currentTestFailed())
            return;
    }
    note(QStringLiteral("the device answers again"));
    sim->state().silent = false;
    waitSettled(QStringLiteral("the device back"));
}

// Another unit answers at the address (another MAC, names and settings),
// or the first one again.
void Run::otherUnit()
{
    const int next = 1 - model.answering;
    note(next == 1 ? QStringLiteral("another unit answers at the address") : QStringLiteral("the first unit answers again"));
    const SimDeviceState leaving = sim->state();
    sim->state() = away;
    sim->state().silent = false;
    away = leaving;
    away.silent = false;
    model.answering = next;
    waitSettled(QStringLiteral("the unit change"));
}

void Run::language()
{
    const int index = english() ? 0 : 1;
    note(index == 1 ? QStringLiteral("language: English") : QStringLiteral("language: German"));
    QTimer::singleShot(0, [index] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *d = qobject_cast<ProgramConfig *>(top); d && d->isVisible()) {
                d->form()->language_cb->setCurrentIndex(index);
                d->form()->buttonBox->button(QDialogButtonBox::Ok)->click();
                return;
            }
        }
    });
    w->frame->showProgramConfig();
    if (english() != (index == 1))
        fail(QStringLiteral("the language did not change"));
}

// Return in an editor with nothing changed: a name cell, or a port row's
// universe field.
void Run::unchangedReturn()
{
    const bool portField = hasPortPage(family) && g.bounded(2) == 0;
    const int row = 1 + int(g.bounded(rows()));
    if (!portField) {
        note(QStringLiteral("Return in the short name's cell, unchanged"));
        showPage(false);
        if (QTest::currentTestFailed())
            return;
        QTableWidget *table = w->ui.BaseInfo_table;
        emit table->cellDoubleClicked(1, 1);
        auto *editor = qobject_cast<QLineEdit *>(table->indexWidget(table->model()->index(1, 1)));
        if (!editor)
            return fail(QStringLiteral("the short name's cell opened no editor"));
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_Return);
        if (!QTest::qWaitFor([&] { return !table->indexWidget(table->model()->index(1, 1)); }, HangMs))
            fail(QStringLiteral("Return did not close the name editor"));
        return;
    }
    note(QStringLiteral("Return in port row %1's universe field, unchanged").arg(row));
    showPage(true);
    if (QTest::currentTestFailed())
        return;
    auto *edit = rowWidget<QLineEdit>(row, &PortPage::RowNames::universe);
    if (!edit || !edit->isEnabled()) {
        steps.last() += QStringLiteral(" (greyed)");
        return;
    }
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
}

} // namespace

void TestPendingModelLo::initTestCase()
{
    RestoreWindow::useTemporaryFolders(dir, home, QStringLiteral("test_pendingmodel_lo"));
}

Q_DECLARE_METATYPE(Family)

void TestPendingModelLo::sequences_data()
{
    QTest::addColumn<Family>("family");
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<bool>("racing");
    // Addresses apart from those other loopback tests use.
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("dialogSteps");
    struct Row
    {
        Family family;
        quint32 seeds[2];
    };
    const Row rows[] = {
        // 0xB3 makes a second Update before the device answered the first,
        // then edits and an Update from what the page shows meanwhile.
        {Family::FourPort, {0x5EED0101u, 0x000000B3u}},
        {Family::RailMount, {0x5EED0201u, 0x000000B3u}},
        {Family::Gateway, {0x5EED0301u, 0x000000B3u}},
        {Family::Monitor, {0x5EED0401u, 0x000000B3u}},
    };
    // LV_MODEL_SEEDS="1a2b,3c4d" runs those seeds (hex) on every family
    // instead, each also as a control run.
    QList<quint32> asked;
    for (const QString &text : qEnvironmentVariable("LV_MODEL_SEEDS").split(QLatin1Char(','), Qt::SkipEmptyParts))
        asked << text.trimmed().toUInt(nullptr, 16);
    int index = 0;
    for (const Row &row : rows) {
        const QByteArray name = familyName(row.family).toLatin1();
        const QList<quint32> seeds = asked.isEmpty() ? QList<quint32>{row.seeds[0], row.seeds[1]} : asked;
        for (const quint32 seed : seeds) {
            QTest::addRow("%s, seed %08x", name.constData(), seed)
                << row.family << seed << true << 1930 + index++ % 60 << false;
            // The seed's steps, every Update answered before the next step:
            // the first seed's, or every seed asked for.
            if (seed == seeds.first() || !asked.isEmpty())
                QTest::addRow("%s, seed %08x, control", name.constData(), seed)
                    << row.family << seed << false << 1930 + index++ % 60 << false;
        }
    }
    // The device changes settings while the property dialog is open, among
    // the other steps: the first seed of each family, the four-port node's
    // a seed of its own (its first seed's run then reaches a four-port
    // port edit after another unit answered that sends an older universe;
    // not the dialog's step, left to the port rows).
    for (const Row &row : rows) {
        const QByteArray name = familyName(row.family).toLatin1();
        const quint32 seed = !asked.isEmpty() ? asked.first() : row.family == Family::FourPort ? 0x5EED0105u : row.seeds[0];
        QTest::addRow("%s, seed %08x, device changes in the dialog", name.constData(), seed)
            << row.family << seed << true << 1930 + index++ % 60 << true;
    }
}

void TestPendingModelLo::sequences()
{
    QFETCH(Family, family);
    QFETCH(quint32, seed);
    QFETCH(bool, racing);
    QFETCH(int, index);
    QFETCH(bool, dialogSteps);
    QSettings().clear();
    Run run(family, seed, racing, index, dialogSteps);
    run.run();
}

QTEST_MAIN(TestPendingModelLo)
#include "test_pendingmodel_lo.moc"
