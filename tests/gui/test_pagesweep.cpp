// The port pages swept through their own controls into the simulated
// devices. On the simulated devices' named variants and on seeded random
// states of every product that shows a port page (the four-port page of the
// four-port nodes, the supply node, the dimmer and the third generation; the
// rail-mount page at each record layout and group; the gateway page of each
// generation, both rows; the rail controller's buffer page), one control of
// one port is edited as a user edits it: a box
// clicked, a direction chosen, a number typed and Return pressed, a port
// dialog opened from the port's button and one of its controls changed. The
// rail-mount node's ports are swept in every mode their record's byte can
// hold, the four-port nodes' ports while off, the third gateway on firmware
// 3.x control by control. The
// Update the transfer plans for the edited copy is taken by the simulated
// device's own readers, and judged on the device's own replies:
//  - they are those of the state the row asked for (the row as it shows
//    after the edit, written into the device's fields as the page reads
//    them), but for the bytes a page rule sets with the edit, each named
//    with why;
//  - the page filled from them shows every row as it showed after the edit.
// An edit that cannot go must be refused where it is made: a control
// disabled or read-only, keystrokes the field does not take, a port button
// that opens nothing and says why in the log; a page that takes no port
// edit of the device says why below the ports. A dialog control changed
// must reach a byte the device reports. The state asked for starts
// from the device after an Update of its listed object as read: what every
// packet sets by its own rules whatever the device reported (the settings
// and port round trips judge those, the input time-out limit among them) is
// not the page's. The row pages, the buffer page and the record dialog's
// rows run in compare mode too: the edit goes into the device's reference,
// the device's mark after a refresh stands for the pending bar, and the
// reference goes out as the Update. No sockets: the window runs over a fake
// link.
//
// Each page is a row of `pages` (states, the rows it shows, what a row asks
// of the device); another page joins the sweep with a row of its own.
// LV_SWEEP_ALL=1 prints every case's faults, not only the first of a kind.

#include "mainframeaccess.h"
#include "modaldriver.h"
#include "sim/fakeartnetlink.h"
#include "ui_mainframe.h"

#include "dialogs/advancedportconfig.h"
#include "dialogs/advancedrmportconfig.h"
#include "model/devices/clone.h"
#include "model/devices/products.h"
#include "model/wire/qnrmreply.h"
#include "model/wire/quvreply.h"
#include "monitor/core/devicerow.h"
#include "monitor/devicetree.h"
#include "net/decodedstate.h"
#include "net/gatewaypagecases.h"
#include "pages/core/portpagelayout.h"
#include "sim/ports_decoder.h"
#include "sim/qnrm_encoder.h"
#include "sim/quvvariants.h"
#include "sim/replystates.h"
#include "sim/settings_decoder.h"
#include "transfer/core/portsettingspacket.h"
#include "transfer/core/settingspacket.h"
#include "transfer/core/transferplan.h"

#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

using A = MainFrameAccess;

namespace {

// The simulated device: what it reports in its full reply and, where the
// product reports its ports in a port reply, its records in the layout it
// reports them in (and takes the port packet in).
struct Sim
{
    SimQuvState quv;
    QList<PortConfig> ports;
    int layout = 0;
    SimQnrm::Product portProduct = SimQnrm::Product::RailMount;
};

QByteArray fullReply(const Sim &s, const QString &address)
{
    return SimQuvReply::encodeReply(s.quv, QHostAddress(address), SimVariants::replyLength(s.quv));
}

QByteArray portReply(const Sim &s)
{
    return s.ports.isEmpty() ? QByteArray() : SimQnrm::encode(s.ports, s.layout, s.portProduct);
}

quint16 opcode(const QByteArray &d)
{
    return d.size() < 10 ? 0 : quint16(quint8(d[8]) | quint8(d[9]) << 8);
}

// One datagram of an Update as the device takes it; false: it took nothing.
bool take(Sim &s, const QByteArray &d)
{
    if (opcode(d) == SimSettings::OpSettings)
        return SimSettings::apply(d, s.quv);
    if (opcode(d) == SimPorts::OpPorts && !s.ports.isEmpty())
        return SimPorts::apply(d, SimQuvReply::oemCode(s.quv.product), s.layout, s.portProduct, s.ports);
    return false;
}

// What a row shows, read from its widgets.
struct Row
{
    bool enabled = false;
    int direction = 0;
    QString universe;
    bool rdm = false;

    // The universe of an unticked port is not judged: an edit leaves "0"
    // there whatever the port's fields hold.
    bool sameView(const Row &o) const
    {
        return enabled == o.enabled && direction == o.direction && (!enabled || universe == o.universe)
            && rdm == o.rdm;
    }
    QString text() const
    {
        return QStringLiteral("%1 %2 \"%3\" rdm %4")
            .arg(QLatin1String(enabled ? "on" : "off"))
            .arg(direction == 0 ? QStringLiteral("OFF") : direction == 1 ? QStringLiteral("OUT")
                 : direction == 2                     ? QStringLiteral("IN")
                                                      : QStringLiteral("mode?"))
            .arg(universe)
            .arg(rdm ? 1 : 0);
    }
};

bool usable(const QWidget *w)
{
    if (!w || !w->isEnabled())
        return false;
    for (const QWidget *p = w; p; p = p->parentWidget()) {
        if (p->isHidden() && p->parentWidget() && !qobject_cast<const QStackedWidget *>(p->parentWidget()))
            return false;
    }
    return true;
}

// `Retick`: the enable box clicked twice (a port in use unticked and ticked
// again, one that is off ticked and unticked).
enum class Control { Enable, Retick, Direction, Universe, Rdm, Button };

QString controlName(Control c)
{
    switch (c) {
    case Control::Enable: return QStringLiteral("enable");
    case Control::Retick: return QStringLiteral("enable twice");
    case Control::Direction: return QStringLiteral("direction");
    case Control::Universe: return QStringLiteral("universe");
    case Control::Rdm: return QStringLiteral("RDM");
    case Control::Button: return QStringLiteral("dialog");
    }
    return {};
}

// One edit as the sweep makes it.
struct Edit
{
    int group = 0;
    int row = 1; // 1-based
    Control control = Control::Enable;
    int index = 0;      // direction chosen
    QString typed;      // universe typed
    QString dialogEdit; // the dialog's control changed
};

// A byte of a reply that a page rule sets with the edit; `allowed` says
// whether the value reported is one the rule may set.
struct Judged
{
    int reply = 0; // 0: full reply, 1: port reply
    int at = 0;
    std::function<bool(quint8 asked, quint8 reported)> allowed;
    QString why;
};

// What the dialogs gave back, for the state asked for.
struct DialogTrace
{
    std::optional<PortDialogs::BlockRequest> blockRequest;
    std::optional<PortDialogs::BlockResult> block;
    std::optional<PortDialogs::RecordRequest> recordRequest;
    std::optional<PortDialogs::RecordResult> record;
};

// The real dialogs, with what they were asked and gave back kept.
struct TracedDialogs : PortDialogs
{
    ModalPortDialogs real;
    DialogTrace trace;
    BlockResult advancedPort(QWidget *parent, const BlockRequest &request) override
    {
        trace.blockRequest = request;
        const BlockResult result = real.advancedPort(parent, request);
        trace.block = result;
        return result;
    }
    RecordResult advancedRecord(QWidget *parent, const RecordRequest &request) override
    {
        trace.recordRequest = request;
        const RecordResult result = real.advancedRecord(parent, request);
        trace.record = result;
        return result;
    }
};

// A device state the sweep lists, named for the report.
struct State
{
    QString name;
    Sim sim;
    // Where the state says: why the page must refuse every port edit
    // (empty: it takes them), shown below the ports.
    std::optional<QString> refused{};
};

// One page of the sweep: a row of `pages`.
struct Page
{
    const char *name;
    ProductTable::Page page;
    // Groups of rows the page shows one at a time, by the slot that shows
    // each; none: one group.
    QList<const char *> groupSlots;
    int rows = 0;
    // The state the edited row asks for, on the device after an untouched
    // Update, and the bytes the page's rules set with it.
    void (*ask)(Sim &asked, QList<Judged> &judged, const Device &listed, const Edit &edit, const Row &shown,
                const DialogTrace &dialog);
    // The simulated devices' named variants of the page's products and
    // `random` seeded random states.
    QList<State> (*states)(QRandomGenerator &g, int random);
    int random = 0;
    quint32 seed = 0;
};


// The window over a fake link, with the real port dialogs traced. In
// compare mode an edit goes into the device's reference, and the device's
// mark after a refresh stands for the pending bar.
struct Window
{
    FakeArtNetLink link;
    MainFrame frame{link, nullptr};
    Ui_MainFrame &ui = A::ui(frame);
    std::shared_ptr<TracedDialogs> dialogs = std::make_shared<TracedDialogs>();
    int serial = 0;
    bool compareMode = false;

    explicit Window(bool compareMode = false) : compareMode(compareMode)
    {
        A::portDialogs(frame) = dialogs;
        if (compareMode) {
            // As the program settings switch it on: the second column
            // carries the marks.
            frame.session().compare().setOn(true);
            ui.Device_tree->setColumnCount(2);
        }
    }

    struct Listed
    {
        Device *device = nullptr;
        QString address;
        QTreeWidgetItem *item = nullptr;
        DeviceId id;
    };

    // Lists the device that reports `sim` as the discovery cycle leaves it
    // after its full reply and port reply, and shows its page entry.
    Listed list(const Sim &sim)
    {
        ++serial;
        Listed l;
        l.address = QStringLiteral("127.0.%1.%2").arg(1 + serial / 250).arg(1 + serial % 250);
        std::unique_ptr<Device> d = decodedState(sim.quv, l.address);
        d->setQuvReply_decoded(1);
        if (!sim.ports.isEmpty() && QnrmReply::decode(portReply(sim), d.get()))
            d->setQnrm_decoded(1);
        d->setShortname(QStringLiteral("S%1").arg(serial));
        d->setMAC(QStringLiteral("02:00:00:00:%1:%2")
                      .arg(serial / 256, 2, 16, QLatin1Char('0'))
                      .arg(serial % 256, 2, 16, QLatin1Char('0')));
        l.device = d.release();
        DeviceRow row;
        {
            auto locked = A::deviceList(frame).lock();
            locked.append(l.device);
            row = DeviceRow::of(locked, *l.device);
        }
        l.item = DeviceTree::of(ui.Device_tree)->addItem(row, false);
        l.id = row.id;
        // Compare mode: the first refresh takes the device's reference.
        if (compareMode)
            marked(l);
        ui.Device_tree->setCurrentItem(l.item->child(0));
        return l;
    }

    // Compare mode: a refresh as the window runs it, then whether the
    // device's item carries the conflict mark.
    bool marked(Listed &l)
    {
        frame.performRefresh();
        l.item = DeviceTree::of(ui.Device_tree)->find(l.id);
        return l.item && !l.item->icon(1).isNull();
    }

    // Whether the edit left something to send: the pending bar, or in
    // compare mode the mark.
    bool pending(Listed &l) { return compareMode ? marked(l) : A::changesPending(frame); }

    // The listed object after the device's next replies, as the poll thread
    // decodes them; the pending copy dropped and the page filled again.
    void reread(Listed &l, const Sim &sim, const char *groupSlot)
    {
        {
            auto locked = A::deviceList(frame).lock();
            QuvReply::decode(fullReply(sim, l.address), l.device);
            if (!sim.ports.isEmpty())
                QnrmReply::decode(portReply(sim), l.device);
        }
        if (compareMode || A::changesPending(frame))
            A::revertPendingChanges(frame);
        // Compare mode: the reference taken again is the device as it is.
        if (compareMode)
            marked(l);
        show(l, groupSlot);
    }

    // Shows the device's page entry afresh, with the group of `groupSlot`.
    void show(const Listed &l, const char *groupSlot)
    {
        ui.Device_tree->setCurrentItem(l.item);
        ui.Device_tree->setCurrentItem(l.item->child(0));
        if (groupSlot)
            QMetaObject::invokeMethod(&frame, groupSlot);
    }

    std::unique_ptr<Device> snapshot(const Listed &l)
    {
        auto locked = A::deviceList(frame).lock();
        return std::unique_ptr<Device>(cloneDevice(l.device));
    }

    // The entry's copy, when the edit made the device pending (in compare
    // mode: the reference, when the device is marked).
    std::unique_ptr<Device> pendingCopy(Listed &l)
    {
        if (!pending(l))
            return nullptr;
        auto locked = A::deviceList(frame).lock();
        const EditableCopies::Entry *entry = A::editableCopies(frame).findFor(locked, *l.device);
        return entry ? std::unique_ptr<Device>(cloneDevice(entry->copy.get())) : nullptr;
    }

    QString log() const { return ui.Log_textfield->toPlainText(); }

    template <typename W>
    W *named(const char *name) const
    {
        return name ? ui.DynamicScreen->findChild<W *>(QLatin1String(name)) : nullptr;
    }

    Row readRow(const PortPageLayout &layout, int row) const
    {
        const PortPage::RowNames &n = layout.names[size_t(row - 1)];
        Row r;
        if (auto *w = named<QCheckBox>(n.enable))
            r.enabled = w->isChecked();
        if (auto *w = named<QComboBox>(n.direction))
            r.direction = w->currentIndex();
        if (auto *w = named<QLineEdit>(n.universe))
            r.universe = w->text();
        if (auto *w = named<QCheckBox>(n.rdm))
            r.rdm = w->isChecked();
        return r;
    }
};

// The replies' bytes that differ from the state asked for, but for the
// judged bytes a rule may set: "port reply byte N: asked XX, reported YY".
QStringList byteDifferences(const QByteArray &asked, const QByteArray &reported, int reply,
                            const QList<Judged> &judged, const char *what)
{
    QStringList out;
    if (asked.size() != reported.size()) {
        out << QStringLiteral("%1: %2 bytes, asked %3").arg(QLatin1String(what)).arg(reported.size()).arg(asked.size());
        return out;
    }
    for (int at = 0; at < asked.size(); ++at) {
        const quint8 a = quint8(asked[at]);
        const quint8 r = quint8(reported[at]);
        bool ruled = false;
        for (const Judged &j : judged) {
            if (j.reply == reply && j.at == at) {
                ruled = true;
                if (!j.allowed(a, r))
                    out << QStringLiteral("%1 byte %2: asked %3, reported %4 (%5)")
                               .arg(QLatin1String(what))
                               .arg(at)
                               .arg(a, 2, 16, QLatin1Char('0'))
                               .arg(r, 2, 16, QLatin1Char('0'))
                               .arg(j.why);
            }
        }
        if (!ruled && a != r)
            out << QStringLiteral("%1 byte %2: asked %3, reported %4")
                       .arg(QLatin1String(what))
                       .arg(at)
                       .arg(a, 2, 16, QLatin1Char('0'))
                       .arg(r, 2, 16, QLatin1Char('0'));
    }
    return out;
}


// ---- What a row asks of the device ----------------------------------------

// The fields a record dialog changed, into the device's record: the dialog's
// own sweep judges which fields an edit may change, this one that the page
// and the Update carry them.
void takeRecordDialog(PortConfig &r, const DialogTrace &dialog)
{
    if (!dialog.record || !dialog.record->accepted || !dialog.recordRequest)
        return;
    const PortConfig &was = dialog.recordRequest->record;
    const PortConfig &now = dialog.record->record;
#define LV_TAKE(field)                                                                                            \
    if (was.get##field() != now.get##field())                                                                      \
        r.set##field(now.get##field());
    LV_TAKE(Port_Conf)
    LV_TAKE(In_Timeout)
    LV_TAKE(Out_Timeout)
    LV_TAKE(TX_Mode)
    LV_TAKE(Mergemode)
    LV_TAKE(RX_Sub)
    LV_TAKE(RX_Uni)
    LV_TAKE(TX_Sub)
    LV_TAKE(TX_Uni)
    LV_TAKE(Prot_len)
    LV_TAKE(Break)
    LV_TAKE(MAB)
    LV_TAKE(MBB)
    LV_TAKE(Prot_stretch)
    LV_TAKE(DMX_startcode)
    LV_TAKE(rdm)
    LV_TAKE(rdm_disc)
    LV_TAKE(Priority)
    LV_TAKE(RX_Mode)
    LV_TAKE(Universes)
    LV_TAKE(Mergev2)
    LV_TAKE(DMXInPriority)
#undef LV_TAKE
}

// The port's block as a block dialog gave it back, into the device's table,
// and the supply record's fields with it; every other block must reach the
// device as it was.
void takeBlockDialog(SimQuvState &s, const DialogTrace &dialog)
{
    if (!dialog.block || !dialog.block->accepted || !dialog.blockRequest)
        return;
    const PortDialogs::BlockRequest &rq = *dialog.blockRequest;
    const int index = rq.port > 4 ? rq.port - 5 : rq.port - 1;
    QByteArray &table = rq.input ? s.portsIn : s.portsOut;
    table.replace(10 * index, 10, dialog.block->portBytes.mid(10 * index, 10));
    if (rq.supply && dialog.block->supply) {
        SimPsuOutput &o = s.psu[size_t(index)];
        o.maxCurrentTenths = quint8(qRound(dialog.block->supply->getMax_Current() * 10));
        o.ctrlmode = quint8(dialog.block->supply->getCtrlmode());
        o.channel = quint16(dialog.block->supply->getChannel());
    }
}

// A timing text's length in µs; none for a text not of value and unit.
std::optional<qint64> timingMicros(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^(\\d+) (\u00b5s|ms|s|\\*10\u00b5s)$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const qint64 n = m.captured(1).toLongLong();
    const QString unit = m.captured(2);
    return unit == QLatin1String("s") ? n * 1000000 : unit == QLatin1String("ms") ? n * 1000
         : unit.startsWith(QLatin1Char('*'))                                      ? n * 10
                                                                                  : n;
}

// A time is judged by its length: the Update sends a changed time in the
// unit the device reported it in wherever that unit holds it whole (the
// port round trips judge the unit), so "8 s" asked may come back as
// "8000 ms". A device that keeps the time in tens of µs (its record, as its
// bytes gave it before the edit, names that unit) holds the nearest whole
// number of tens of the time asked: those times are returned as "port k's
// timing" for the judge to find the Update's word on them.
QList<std::pair<int, PortTiming>> timesByLength(QList<PortConfig> &asked, const QList<PortConfig> &after,
                                                const QList<PortConfig> &kept)
{
    static const QString tens = QStringLiteral(" *10\u00b5s");
    QList<std::pair<int, PortTiming>> nearest;
    for (int k = 0; k < asked.size() && k < after.size(); ++k) {
        for (const PortTiming which : {PortTiming::Break, PortTiming::MAB, PortTiming::MBB, PortTiming::Prot_stretch}) {
            const QString wanted = asked[k].timing(which);
            const QString got = after[k].timing(which);
            const std::optional<qint64> length = timingMicros(wanted);
            const std::optional<qint64> held = timingMicros(got);
            if (wanted == got || !length || !held)
                continue;
            const bool inTens = k < kept.size() && kept[k].timing(which).endsWith(tens) && got.endsWith(tens);
            if (length == held) {
                asked[k].setTiming(which, got);
            } else if (inTens && qAbs(*length - *held) <= 5) {
                asked[k].setTiming(which, got);
                nearest.append({k, which});
            }
        }
    }
    return nearest;
}

void setWord(QByteArray &b, int at, quint16 v)
{
    if (b.size() < at + 2)
        b.resize(at + 2, '\0');
    b[at] = char(v >> 8);
    b[at + 1] = char(v & 0xFF);
}

quint16 shownNumber(const Row &row)
{
    return quint16(row.universe.toUInt() & 0xFFFF);
}

bool sameOrCleared(quint8 bits, quint8 asked, quint8 reported)
{
    return reported == asked || reported == (asked & ~bits);
}

// Rail-mount node: slot s of group g stands for port s (g 0), s + 6 (g 1)
// or 13 (g 2); the row shows the port's mode by its direction, the output's
// universe (the first universe entry in the long records, `RX_Uni` in the
// short ones) or the input's, and RDM. The port's mode is the device's
// unless the row is off or a direction was chosen: a port switched on by
// its box or a universe comes back as the device reported it (an output
// where it reported it off), also in a mode the list has no item for.
void askRailMount(Sim &asked, QList<Judged> &judged, const Device &, const Edit &e, const Row &shown,
                  const DialogTrace &dialog)
{
    const int port = e.group == 2 ? 13 : e.row + 6 * e.group;
    PortConfig &r = asked.ports[port - 1];
    const bool longRecords = asked.layout == 17;
    const int at = QnrmReply::RecordsOffset + (port - 1) * (longRecords ? 76 : 40);
    if (e.control == Control::Button) {
        takeRecordDialog(r, dialog);
        return;
    }
    int conf = r.getPort_Conf();
    if (!shown.enabled || shown.direction == 0)
        conf = 0;
    else if (e.control == Control::Direction)
        conf = e.index == 1 ? 1 : conf == 2 ? 2 : 3;
    else if (conf == 0)
        conf = 1;
    r.setPort_Conf(quint8(conf));
    const quint16 u = shownNumber(shown);
    if (conf == 1) {
        if (longRecords) {
            QByteArray universes = r.getUniverses();
            setWord(universes, 0, u);
            r.setUniverses(universes);
            judged.append({1, at + 53,
                           [u](quint8 a, quint8 rep) { return rep == a || rep == ((a & ~1) | (u ? 1 : 0)); },
                           QStringLiteral("the merge bit of the first universe entry follows it")});
        } else {
            r.setRX_Uni(u);
        }
    } else if (conf == 2 || conf == 3) {
        r.setTX_Uni(u);
    }
    if ((r.getrdm() != 0) != shown.rdm) {
        r.setrdm(shown.rdm ? 1 : 0);
        if (!shown.rdm)
            judged.append({1, at, [](quint8 a, quint8 rep) { return sameOrCleared(0x40, a, rep); },
                           QStringLiteral("RDM off switches RDM discovery off")});
    }
}

// Four-port page: port k. A third-generation node keeps records (an input,
// code 3, sends its `TX_Uni`, any other mode runs on its first universe
// entry; a port switched on comes back in the mode the device reports, an
// output where it reports it off); the others raw blocks, the row showing the input block of a port
// taken as an input (bit 0), else the output block. The supply node has
// outputs only; the dimmer's ports 1 to 3 are outputs, its port 4 an input.
bool showsInput(const SimQuvState &s, int k)
{
    if (s.product == SimProduct::QuennicPSU)
        return false;
    if (s.product == SimProduct::Dravin)
        return k == 4;
    return s.portsIn.size() > 10 * (k - 1) && (quint8(s.portsIn[10 * (k - 1)]) & 0x01);
}

void askFourPort(Sim &asked, QList<Judged> &judged, const Device &listed, const Edit &e, const Row &shown,
                 const DialogTrace &dialog)
{
    const int k = e.row;
    const quint16 u = shownNumber(shown);
    if (asked.quv.product == SimProduct::Quennic3) {
        PortConfig &r = asked.ports[k - 1];
        if (e.control == Control::Button) {
            takeRecordDialog(r, dialog);
            return;
        }
        if (!shown.enabled)
            r.setPort_Conf(0);
        else if (r.getPort_Conf() == 0)
            r.setPort_Conf(1);
        // The universe of a port left off is not shown: the field that holds
        // it may keep its value or take a typed "0".
        if (!shown.enabled && e.control == Control::Universe) {
            const int at = QnrmReply::RecordsOffset + (k - 1) * QnrmReply::FourPortRecordSize;
            for (int i : {20, 21, 44, 45})
                judged.append({1, at + i, [](quint8 a, quint8 rep) { return rep == a || rep == 0; },
                               QStringLiteral("the universe of a port left off")});
        }
        if (shown.enabled) {
            if (r.getPort_Conf() == 3) {
                r.setTX_Uni(u);
            } else {
                QByteArray universes = r.getUniverses();
                setWord(universes, 0, u);
                r.setUniverses(universes);
            }
        }
        r.setrdm(shown.rdm ? 1 : 0);
        return;
    }
    if (e.control == Control::Button) {
        takeBlockDialog(asked.quv, dialog);
        return;
    }
    const bool output = !showsInput(asked.quv, k);
    QByteArray &table = output ? asked.quv.portsOut : asked.quv.portsIn;
    const int b = 10 * (k - 1);
    const int replyAt = (output ? PortBlock::ReplyPortsOutOffset : PortBlock::ReplyPortsInOffset) + b;
    const auto *node = qobject_cast<const NetworkNode *>(&listed);
    const bool offset = node && node->getProtocol() == QLatin1String("Art-Net")
                     && double(listed.getFirmware_vers()) <= 2.09;
    const bool later = double(listed.getFirmware_vers()) > 2.09;
    quint16 stored = 0;
    if (shown.enabled)
        stored = offset ? quint16(u + 1) : u;
    setWord(table, b + 2, stored);
    if (output) {
        // With a universe the output's mode takes the network (bit 0 from
        // firmware 2.10 on, bits 0 to 3 before); without one it is cleared;
        // switching a port on clears the merge word's high byte.
        const quint8 bits = later ? 0x01 : 0x0F;
        judged.append({0, replyAt + 5,
                       [bits](quint8 a, quint8 r) { return r == a || r == (a | bits) || r == 0 || r == bits; },
                       QStringLiteral("the output's mode follows its universe")});
        judged.append({0, replyAt + 4, [](quint8 a, quint8 r) { return r == a || r == 0; },
                       QStringLiteral("switching an output on clears the merge word's high byte")});
    }
    table[b] = char(shown.rdm ? (quint8(table[b]) | 0x80) : (quint8(table[b]) & ~0x80));
}


// Gateway: position `row` of the row shown (group 0 top, 1 bottom) stands
// for the port `GatewayPageCases::devicePort` names, in the zone of a
// gateway that reports no port records, else in its records. The row's
// state goes into the fields the device keeps it in; a block dialog's
// image gives the zone the bytes it changed, a record dialog the fields.
namespace GW = GatewayPageCases;

GW::SimGateway gatewayOf(const Sim &s)
{
    return {s.quv, s.ports, s.ports.isEmpty() ? 0 : s.layout};
}

void askGateway(Sim &asked, QList<Judged> &, const Device &, const Edit &e, const Row &shown,
                const DialogTrace &dialog)
{
    GW::SimGateway s = gatewayOf(asked);
    const GW::DevicePort port = GW::devicePort(s.layout == 0, {e.group, e.row});
    if (e.control != Control::Button) {
        const int universe = shown.enabled ? int(shownNumber(shown)) : GW::NoUniverse;
        GW::showOnDevice(s, port, shown.enabled, universe, shown.rdm);
    } else if (dialog.block && dialog.block->accepted && dialog.blockRequest) {
        const QByteArray &before = dialog.blockRequest->portBytes;
        const QByteArray &after = dialog.block->portBytes;
        const int block = 10 * (dialog.blockRequest->port - 1);
        const int entry = 80 + 4 * (dialog.blockRequest->port - 1);
        const auto changed = [&](int at) { return at < before.size() && at < after.size() && before[at] != after[at]; };
        for (int i = 0; i < 10; ++i) {
            if (changed(block + i))
                GW::takeImageBytes(s, port, i, after.mid(block + i, 1));
        }
        for (int i = 0; !dialog.blockRequest->input && i < 4; ++i) {
            if (changed(entry + i))
                GW::takeImageBytes(s, port, 80 + i, after.mid(entry + i, 1));
        }
    } else if (s.layout != 0) {
        takeRecordDialog(s.ports[port.number - 1], dialog);
    }
    asked.quv = s.quv;
    asked.ports = s.ports;
}

// ---- The pages and their states --------------------------------------------

int pick(QRandomGenerator &g, int lowest, int highest)
{
    return int(g.bounded(lowest, highest + 1));
}

// Port records drawn within the port reply's tables: every mode code the
// reader knows, RDM and its discovery, universes and merge words of any
// value; the rest as the sample states have them.
QList<PortConfig> randomized(QList<PortConfig> ports, QRandomGenerator &g)
{
    for (PortConfig &p : ports) {
        p.setPort_Conf(quint8(pick(g, 0, 4)));
        p.setrdm(quint8(pick(g, 0, 1)));
        p.setrdm_disc(quint8(pick(g, 0, 1)));
        p.setRX_Uni(pick(g, 0, 0xFFFF));
        p.setTX_Uni(pick(g, 0, 0xFFFF));
        QByteArray universes = p.getUniverses();
        for (int i = 0; i < universes.size(); ++i)
            universes[i] = char(g.bounded(4) == 0 ? 0 : pick(g, 0, 255));
        p.setUniverses(universes);
        p.setMergev2(qint32(g.generate()));
    }
    return ports;
}

QList<PortConfig> randomPorts(int count, SimQnrm::Product product, QRandomGenerator &g)
{
    return randomized(SimReplyStates::ports(count, product, pick(g, 0, 50)), g);
}

Sim withPorts(const SimQuvState &quv, QList<PortConfig> ports, int layout, SimQnrm::Product product)
{
    Sim s;
    s.quv = quv;
    s.ports = std::move(ports);
    s.layout = layout;
    s.portProduct = product;
    return s;
}

// The rail-mount node reports 76-byte records on firmware 2.x, 40-byte ones
// otherwise.
int railLayout(const SimQuvState &s)
{
    return s.versionHi == 2 ? 17 : 16;
}

QList<State> fourPortStates(QRandomGenerator &g, int randomCount)
{
    QList<State> out;
    for (const SimVariants::Variant &v : SimVariants::all()) {
        const SimProduct p = v.state.product;
        if (p != SimProduct::Quennic && p != SimProduct::Quennic3 && p != SimProduct::QuennicPSU
            && p != SimProduct::Dravin)
            continue;
        Sim s;
        s.quv = v.state;
        if (p == SimProduct::Quennic3)
            s = withPorts(v.state, SimReplyStates::ports(4, SimQnrm::Product::FourPort, 1), 17,
                          SimQnrm::Product::FourPort);
        out.append({QString::fromLatin1(v.name), s});
    }
    using F = SimVariants::Family;
    const F families[] = {F::Quennic, F::Quennic3, F::QuennicPSU, F::Dravin};
    for (int i = 0; i < randomCount; ++i) {
        const F f = families[i % 4];
        Sim s;
        s.quv = SimVariants::random(f, g);
        if (f == F::Quennic3)
            s = withPorts(s.quv, randomPorts(4, SimQnrm::Product::FourPort, g), 17, SimQnrm::Product::FourPort);
        out.append({QStringLiteral("random %1 %2").arg(QLatin1String(SimVariants::familyName(f))).arg(i), s});
    }
    return out;
}

// A rail-mount node on the firmware given, with or without "rtems" and
// multimerge; its ports those of the sample seed given (seed 0: port 2 an
// output, port 4 an input).
State railMountAt(int hi, int lo, bool rtems, bool multimerge, int seed = 0)
{
    SimQuvState quv = SimQuvState::make(SimProduct::QuennicRM, 6);
    quv.versionHi = quint8(hi);
    quv.versionLo = quint8(lo);
    quv.softwareVer = QByteArray::number(hi) + '.' + QByteArray::number(lo).rightJustified(2, '0') + " Trelvonet";
    quv.ftpFlagLayout = SimVariants::ftpLayoutByFirmware(quv.product, quv.versionHi, quv.versionLo);
    if (!quv.ftpFlagLayout)
        quv.ftp = false;
    quv.systemVersion = rtems ? "rtems 4.11" : "QUV-OS 7.2";
    quv.multimerge = multimerge;
    const QString name = QStringLiteral("rail-mount node %1.%2%3%4")
                             .arg(hi)
                             .arg(lo, 2, 10, QLatin1Char('0'))
                             .arg(QLatin1String(rtems ? " rtems" : ""), QLatin1String(multimerge ? ", multimerge" : ""));
    return {name, withPorts(quv, SimReplyStates::ports(16, SimQnrm::Product::RailMount, seed), railLayout(quv),
                            SimQnrm::Product::RailMount)};
}

// The firmware whose record layouts differ: the short records of 1.x and
// 3.x, the long ones of 2.x (2.00 among them).
constexpr std::pair<int, int> railFirmwares[] = {{1, 50}, {2, 0}, {2, 40}, {3, 20}};

QList<State> railMountStates(QRandomGenerator &g, int randomCount)
{
    QList<State> out;
    for (const SimVariants::Variant &v : SimVariants::all()) {
        if (v.state.product != SimProduct::QuennicRM)
            continue;
        out.append({QString::fromLatin1(v.name),
                    withPorts(v.state, SimReplyStates::ports(16, SimQnrm::Product::RailMount, int(out.size())),
                              railLayout(v.state), SimQnrm::Product::RailMount)});
    }
    // Each record layout with and without "rtems", once with multimerge.
    int seed = int(out.size());
    for (const auto &[hi, lo] : railFirmwares) {
        for (const bool rtems : {false, true})
            out.append(railMountAt(hi, lo, rtems, rtems == (hi == 2), seed++));
    }
    for (int i = 0; i < randomCount; ++i) {
        const SimQuvState quv = SimVariants::random(SimVariants::Family::QuennicRM, g);
        out.append({QStringLiteral("random rail-mount node %1 (%2.%3)").arg(i).arg(quv.versionHi).arg(quv.versionLo),
                    withPorts(quv, randomPorts(16, SimQnrm::Product::RailMount, g), railLayout(quv),
                              SimQnrm::Product::RailMount)});
    }
    return out;
}

// The gateways: the simulated devices' named variants, the generations the
// gateway cases name (gatewaypagecases.h), and seeded random states of the
// three generations. A gateway that reports port records reports them in
// its layout (long on firmware 2.x, else short), with timings in the units
// the device counts them in.
State gatewayState(const QString &name, const SimQuvState &quv, QRandomGenerator *g, int seed)
{
    const int layout = GW::recordLayout(quv);
    Sim s = withPorts(quv, {}, layout, SimQnrm::Product::Gateway);
    if (layout) {
        s.ports = SimReplyStates::newerGatewayPorts(seed, GW::stretchInFrames(quv));
        if (g)
            s.ports = randomized(s.ports, *g);
    }
    return {name, s, GW::refusal(quv)};
}

QList<State> gatewayStates(QRandomGenerator &g, int randomCount)
{
    QList<State> out;
    for (const SimVariants::Variant &v : SimVariants::all()) {
        if (v.state.product == SimProduct::Brontel)
            out.append(gatewayState(QString::fromLatin1(v.name), v.state, nullptr, int(out.size())));
    }
    for (const GW::Generation generation : GW::generations) {
        const GW::SimGateway sim = GW::simGateway(generation, 11);
        out.append({QStringLiteral("gateway ") + GW::generationName(generation),
                    withPorts(sim.quv, sim.ports, sim.layout, SimQnrm::Product::Gateway), GW::refusal(sim.quv)});
    }
    using F = SimVariants::Family;
    const F families[] = {F::Brontel1, F::Brontel2, F::Brontel3};
    for (int i = 0; i < randomCount; ++i) {
        const F f = families[i % 3];
        const SimQuvState quv = SimVariants::random(f, g);
        out.append(gatewayState(QStringLiteral("random %1 %2 (%3.%4, %5)")
                                    .arg(QLatin1String(SimVariants::familyName(f)))
                                    .arg(i)
                                    .arg(quv.versionHi)
                                    .arg(quv.versionLo, 2, 10, QLatin1Char('0'))
                                    .arg(QString::fromLatin1(quv.systemVersion)),
                                quv, &g, pick(g, 0, 6)));
    }
    return out;
}

// The pages whose rows the window runs through `PortPageLayout`. The
// gateway's page joins with a row of its own: its `ask` (what a position
// asks of the gateway's records or images) and its states.
const Page pages[] = {
    {"four-port page", ProductTable::Page::FourPort, {}, 4, askFourPort, fourPortStates, 24, 0x4F07},
    {"rail-mount page", ProductTable::Page::RailMount,
     {"on_rm1to6_btn_clicked", "on_rm7to12_btn_clicked", "on_rm13_btn_clicked"}, 6, askRailMount, railMountStates, 16,
     0x4A11},
    {"gateway page", ProductTable::Page::Gateway, {"on_bltoprow_btn_clicked", "on_blbottomrow_btn_clicked"}, 6,
     askGateway, gatewayStates, 40, 0x6A7E},
};

// ---- One edit, made and judged --------------------------------------------

// A number a user types into a universe edit: mostly one the page takes,
// sometimes one it corrects.
QString typedUniverse(QRandomGenerator &g)
{
    switch (g.bounded(10)) {
    case 0: return QStringLiteral("0");
    case 1: return QString::number(pick(g, 65280, 99999));
    case 2: return QString::number(pick(g, 1, 15));
    case 3: return QString::number(pick(g, 16, 255));
    case 4: return QStringLiteral("-3");
    case 5: return QStringLiteral("Abc");
    default: return QString::number(pick(g, 1, 65279));
    }
}

void pressOk(QDialog *d)
{
    if (auto *box = d->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox")))
        box->button(QDialogButtonBox::Ok)->click();
}

// The button that shows the page of a dialog's stacked widget a control
// sits on, while another page is shown (the record dialog's merge universes
// behind "Universes"); null when the control is on the page shown.
QPushButton *pageButton(QDialog *d, QWidget *w)
{
    auto *page = d->findChild<QWidget *>(QStringLiteral("page_new"));
    if (!page || !page->isAncestorOf(w) || page->isVisible())
        return nullptr;
    return d->findChild<QPushButton *>(QStringLiteral("universes_btn"));
}

// Whether the dialog offers the control: enabled, shown (or on a page its
// button shows), and an edit not read-only.
bool offers(QDialog *d, QWidget *w)
{
    if (!w || !w->isEnabled())
        return false;
    if (auto *line = qobject_cast<QLineEdit *>(w); line && line->isReadOnly())
        return false;
    if (QPushButton *button = pageButton(d, w)) {
        auto *page = d->findChild<QWidget *>(QStringLiteral("page_new"));
        return button->isEnabled() && button->isVisible() && w->isVisibleTo(page);
    }
    return w->isVisible();
}

// Changes one control of a dialog as a user would; the name of the control,
// empty when the dialog offers none of them or the change did not stick
// (a universe the dialog's own check cleared again).
template <typename D>
QString changeOne(D *d, const QStringList &controls, QRandomGenerator &g)
{
    QList<QWidget *> offered;
    for (const QString &name : controls) {
        auto *w = d->template findChild<QWidget *>(name);
        if (offers(d, w))
            offered << w;
    }
    if (offered.isEmpty())
        return {};
    QWidget *w = offered.at(int(g.bounded(qsizetype(offered.size()))));
    if (QPushButton *button = pageButton(d, w))
        button->click();
    if (auto *c = qobject_cast<QCheckBox *>(w)) {
        c->click();
    } else if (auto *b = qobject_cast<QComboBox *>(w)) {
        if (b->count() < 2)
            return {};
        b->setCurrentIndex((std::max(b->currentIndex(), 0) + 1) % b->count());
    } else if (auto *s = qobject_cast<QSpinBox *>(w)) {
        const int low = s->specialValueText().isEmpty() ? s->minimum() : s->minimum() + 1;
        if (s->maximum() <= low)
            return {};
        int value = s->value();
        while (value == s->value())
            value = pick(g, low, s->maximum());
        s->setValue(value);
    } else if (auto *ds = qobject_cast<QDoubleSpinBox *>(w)) {
        ds->setValue(ds->value() < ds->maximum() ? ds->value() + ds->singleStep() : ds->value() - ds->singleStep());
    } else if (auto *line = qobject_cast<QLineEdit *>(w)) {
        const QString was = line->text();
        QString typed;
        do
            typed = QString::number(pick(g, 1, 100));
        while (typed == was);
        // Typed over the selection: a masked field corrects an empty text
        // at once, so a user types over what it shows.
        line->selectAll();
        QTest::keyClicks(line, typed);
        QTest::keyClick(line, Qt::Key_Tab);
        if (line->text() == was)
            return {};
    } else {
        return {};
    }
    return w->objectName();
}

const QStringList blockControls = {"uni_spin", "sub_spin", "RDM_check", "Behav_cb", "timeout_spin", "mode_check",
                                   "Maxcurr_spin", "Controlmode_cb", "PSUchannel_spin"};
const QStringList recordControls = {"portconf_cb", "rdm_check", "rdmdisc_check", "txuni_spin", "rxuni_spin",
                                    "txprio_spin", "outtimeout_cb", "intimeout_cb", "txmode_cb", "netlen_spin"};
// The gateway's block dialog edits an output's transmit entry too; its
// record dialog names the merge sources by port.
const QStringList gatewayBlockControls = {"unitx_spin", "subtx_spin", "prio_edit"};
const QStringList gatewayRecordControls = {"port1_check", "port2_check", "port5_check", "port9_check",
                                           "port10_check", "eth1_check",  "eth3_check"};
// The record dialog of the rail-mount node and the four-port node: every
// control, the merge sources (ports, Ethernet inputs, merge universes) and
// the frame timing among them.
QStringList nodeRecordControls()
{
    QStringList controls = recordControls;
    for (int k = 1; k <= 13; ++k)
        controls << QStringLiteral("port%1_check").arg(k);
    controls << "eth1_check" << "eth2_check" << "eth3_check";
    for (int k = 1; k <= 15; ++k)
        controls << QStringLiteral("universe%1_edit").arg(k);
    controls << "brk_spin" << "mab_spin" << "mbb_spin" << "mbsl_spin" << "brk_cb" << "mab_cb" << "mbb_cb" << "mbsl_cb";
    return controls;
}

// Makes the edit as a user does; false when the control refuses it.
bool perform(Window &w, const PortPageLayout &layout, Edit &e, QRandomGenerator &g)
{
    const PortPage::RowNames &n = layout.names[size_t(e.row - 1)];
    switch (e.control) {
    case Control::Enable:
    case Control::Retick:
    case Control::Rdm: {
        auto *box = w.named<QCheckBox>(e.control == Control::Rdm ? n.rdm : n.enable);
        if (!usable(box))
            return false;
        box->click();
        if (e.control == Control::Retick)
            box->click();
        return true;
    }
    case Control::Direction: {
        auto *combo = w.named<QComboBox>(n.direction);
        if (!usable(combo))
            return false;
        combo->setCurrentIndex(e.index);
        return true;
    }
    case Control::Universe: {
        auto *edit = w.named<QLineEdit>(n.universe);
        if (!usable(edit) || edit->isReadOnly())
            return false;
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, e.typed);
        QTest::keyClick(edit, Qt::Key_Return);
        return true;
    }
    case Control::Button: {
        auto *button = w.named<QPushButton>(n.button);
        if (!usable(button))
            return false;
        // A control named beforehand is the one changed.
        const bool gateway = layout.page == ProductTable::Page::Gateway;
        const QStringList named = e.dialogEdit.isEmpty() ? QStringList() : QStringList{e.dialogEdit};
        const QStringList blockOffered = !named.isEmpty() ? named
                                       : gateway          ? blockControls + gatewayBlockControls
                                                          : blockControls;
        const QStringList recordOffered = !named.isEmpty() ? named
                                        : gateway          ? recordControls + gatewayRecordControls
                                                           : nodeRecordControls();
        ModalDriver<advancedportconfig> block([&](advancedportconfig *d) {
            e.dialogEdit = changeOne(d, blockOffered, g);
            QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("Apply_btn")), Qt::LeftButton);
        });
        ModalDriver<AdvancedRMPortconfig> record([&](AdvancedRMPortconfig *d) {
            // A full universe table refuses OK with a warning: the dialog
            // stays open and is cancelled.
            d->showWarning = [](QWidget *, const QString &, const QString &) {};
            e.dialogEdit = changeOne(d, recordOffered, g);
            pressOk(d);
        });
        button->click();
        return true;
    }
    }
    return false;
}

// What became of an edit: the control took it, the log said something
// when it was made, the device is pending after it.
struct EditNotes
{
    bool made = false;
    bool logged = false;
    bool pending = false;
};

// One edit of one state: the faults it shows, each a line. `delivered`:
// the edit went out in an Update the device took.
QStringList sweepOne(Window &w, const Page &page, const Sim &before, const std::optional<QString> &refused, Edit &e,
                     QRandomGenerator &g, bool *delivered, EditNotes *notes = nullptr)
{
    const PortPageLayout &layout = *PortPageLayout::of(page.page);
    const char *groupSlot = page.groupSlots.isEmpty() ? nullptr : page.groupSlots.at(e.group);
    Window::Listed l = w.list(before);
    if (groupSlot)
        QMetaObject::invokeMethod(&w.frame, groupSlot);
    const std::unique_ptr<Device> listed = w.snapshot(l);
    const int rows = e.group == 2 ? 1 : page.rows;
    QStringList faults;

    // A page that takes no port edit of the device says why below the
    // ports; one that takes them says nothing there.
    if (refused && layout.unreadLabel) {
        const auto *label = w.named<QLabel>(layout.unreadLabel);
        const QString says = label && !label->isHidden() ? label->text() : QString();
        if (says != *refused)
            faults << QStringLiteral("the page says \"%1\" below the ports, not \"%2\"").arg(says, *refused);
    }

    const QString logBefore = w.log();
    w.dialogs->trace = {};
    const bool made = perform(w, layout, e, g);
    const bool dialogRan = w.dialogs->trace.blockRequest || w.dialogs->trace.recordRequest;
    // Refused where it is made: the control does not take it, or the port
    // button opens nothing and logs why.
    if (refused && !refused->isEmpty() && made
        && (e.control != Control::Button || dialogRan || !w.log().mid(logBefore.size()).contains(*refused)))
        faults << QStringLiteral("the %1 edit was taken although the page refuses the device's ports")
                      .arg(controlName(e.control));
    QList<Row> shown;
    for (int r = 1; r <= rows; ++r)
        shown << w.readRow(layout, r);
    const bool loggedAtEdit = w.log() != logBefore;
    if (notes)
        *notes = {made, loggedAtEdit, w.pending(l)};

    // The Update the transfer plans for the entry, taken by the device.
    Sim after = before;
    bool sentSettings = false, sentPorts = false;
    QStringList updateLog;
    if (const std::unique_ptr<Device> copy = w.pendingCopy(l)) {
        const Transfer::EntryPlan plan = Transfer::planEntry(*copy, listed.get(), false, true);
        updateLog = plan.logLines;
        QList<Transfer::Datagram> sent = plan.datagrams;
        if (!plan.second.bytes.isEmpty())
            sent << plan.second;
        for (const Transfer::Datagram &d : sent) {
            if (d.destination != l.address)
                faults << QStringLiteral("a packet for %1").arg(d.destination);
            else if (!take(after, d.bytes))
                faults << QStringLiteral("the device did not take the %1 packet")
                              .arg(opcode(d.bytes), 4, 16, QLatin1Char('0'));
            sentSettings = sentSettings || d.part == Transfer::Datagram::Part::Settings;
            sentPorts = sentPorts || d.part == Transfer::Datagram::Part::Ports;
        }
    }
    *delivered = made && (sentSettings || sentPorts);

    // The state asked for: the device after the packets of an untouched
    // Update, with the edited row written into it.
    Sim asked = before;
    if (sentSettings) {
        const SettingsPacket::Result settings = SettingsPacket::build(*listed, *listed);
        if (!settings.packet.isEmpty())
            take(asked, settings.packet);
    }
    if (sentPorts) {
        const PortSettingsPacket::Result ports = PortSettingsPacket::build(*listed, *listed);
        if (!ports.headerOnly)
            take(asked, ports.packet);
    }
    const Sim untouched = asked;
    QList<Judged> judged;
    if (made)
        page.ask(asked, judged, *listed, e, shown.at(e.row - 1), w.dialogs->trace);
    // A control the dialog offers and takes a change of must reach the
    // device: a field its replies do not carry is an edit silently dropped.
    const DialogTrace &trace = w.dialogs->trace;
    const bool accepted = (trace.block && trace.block->accepted) || (trace.record && trace.record->accepted);
    if (made && accepted && !e.dialogEdit.isEmpty() && fullReply(asked, l.address) == fullReply(untouched, l.address)
        && portReply(asked) == portReply(untouched))
        faults << QStringLiteral("the dialog's %1 edit reaches nothing the device reports").arg(e.dialogEdit);
    for (const auto &[k, which] : timesByLength(asked.ports, after.ports, untouched.ports)) {
        // The Update says that the time went as the nearest the device takes.
        const QString port = QStringLiteral("Port %1, ").arg(k + 1);
        const QString went = QStringLiteral("als %1 \u00b5s gesendet").arg(timingMicros(after.ports[k].timing(which)).value_or(-1));
        if (updateLog.filter(port).filter(went).filter(QStringLiteral("genauer nimmt das Ger\u00e4t die Zeit nicht")).isEmpty())
            faults << QStringLiteral("port %1's %2 went as %3 without a word (log: %4)")
                          .arg(k + 1)
                          .arg(PortSettingsPacket::timingName(which), after.ports[k].timing(which),
                               updateLog.join(QStringLiteral("; ")));
    }
    faults += byteDifferences(fullReply(asked, l.address), fullReply(after, l.address), 0, judged, "reply");
    faults += byteDifferences(portReply(asked), portReply(after), 1, judged, "port reply");

    // The page filled from the device's replies shows what the rows showed.
    w.reread(l, after, groupSlot);
    QList<Row> reread;
    for (int r = 1; r <= rows; ++r)
        reread << w.readRow(layout, r);
    for (int r = 0; r < rows; ++r) {
        if (!shown[r].sameView(reread[r]))
            faults << QStringLiteral("row %1 showed %2 after the edit, %3 from the device")
                          .arg(r + 1)
                          .arg(shown[r].text(), reread[r].text());
    }
    if (!faults.isEmpty()) {
        if (loggedAtEdit)
            faults << QStringLiteral("logged at the edit: ") + w.log().mid(logBefore.size()).trimmed();
        if (!updateLog.isEmpty())
            faults << QStringLiteral("logged at the Update: ") + updateLog.join(QStringLiteral("; "));
    }
    return faults;
}

// The edits made on one state: each control once, on rows and groups drawn
// from the seed.
QList<Edit> editsFor(const Page &page, QRandomGenerator &g)
{
    QList<Edit> out;
    const int groups = page.groupSlots.isEmpty() ? 1 : int(page.groupSlots.size());
    for (const Control c :
         {Control::Enable, Control::Retick, Control::Direction, Control::Universe, Control::Rdm, Control::Button}) {
        if (c == Control::Direction && page.page != ProductTable::Page::RailMount)
            continue;
        Edit e;
        e.control = c;
        e.group = pick(g, 0, groups - 1);
        e.row = e.group == 2 ? 1 : pick(g, 1, page.rows);
        e.index = pick(g, 0, 2);
        e.typed = typedUniverse(g);
        out << e;
    }
    return out;
}

QString editText(const Edit &e)
{
    QString text = QStringLiteral("group %1 row %2 %3").arg(e.group).arg(e.row).arg(controlName(e.control));
    if (e.control == Control::Direction)
        text += QStringLiteral(" %1").arg(e.index);
    if (e.control == Control::Universe)
        text += QStringLiteral(" \"%1\"").arg(e.typed);
    if (e.control == Control::Button)
        text += QStringLiteral(" %1").arg(e.dialogEdit);
    return text;
}

// The sweep over a page's states: every fault named once, with the first
// case that showed it.
QStringList sweep(const Page &page, const QList<State> &states, QRandomGenerator &g, bool compareMode = false)
{
    Window w(compareMode);
    std::map<QString, QString> firstSeen;
    std::set<Control> offered, delivered;
    for (const State &state : states) {
        for (Edit e : editsFor(page, g)) {
            bool went = false;
            const QStringList faults = sweepOne(w, page, state.sim, state.refused, e, g, &went);
            offered.insert(e.control);
            if (went)
                delivered.insert(e.control);
            if (faults.isEmpty())
                continue;
            // Alike faults once: by the control and the fault's words.
            static const QRegularExpression number(QStringLiteral("\\d+|\"[^\"]*\""));
            const QString kind = controlName(e.control) + QStringLiteral(": ")
                               + faults.first().section(QLatin1Char(':'), 0, 0).replace(number, QStringLiteral("N"));
            if (qEnvironmentVariableIsSet("LV_SWEEP_ALL"))
                qInfo().noquote() << state.name + QStringLiteral(", ") + editText(e) + QStringLiteral(":\n    ")
                                         + faults.join(QStringLiteral("\n    "));
            firstSeen.emplace(kind, state.name + QStringLiteral(", ") + editText(e) + QStringLiteral(":\n    ")
                                        + faults.join(QStringLiteral("\n    ")));
        }
    }
    QStringList out;
    for (const auto &[kind, example] : firstSeen)
        out << example;
    // A sweep whose edits were all refused would judge nothing. A port
    // unticked and ticked again is as the device reported it: nothing to
    // send, judged on the device as it stays.
    for (const Control c : offered) {
        if (!delivered.count(c) && c != Control::Retick)
            out << QStringLiteral("no %1 edit reached a device").arg(controlName(c));
    }
    return out;
}

// ---- The rail controller's buffer page -------------------------------------

// Its rows are the eight buffers, each four texts: receive universe and
// sub-net (the output block), send universe and sub-net (the input block).
const char *const bufferFields[] = {"rxbuf%1uni_edit", "rxbuf%1sub_edit", "txbuf%1uni_edit", "txbuf%1sub_edit"};

QLineEdit *bufferEdit(Window &w, int buffer, int field)
{
    return w.ui.page_cxconf->findChild<QLineEdit *>(QString::fromLatin1(bufferFields[field]).arg(buffer));
}

QStringList bufferRow(Window &w, int buffer)
{
    QStringList texts;
    for (int f = 0; f < 4; ++f) {
        QLineEdit *e = bufferEdit(w, buffer, f);
        // A hidden sub-net is neither shown nor edited.
        texts << (usable(e) ? e->text() : QStringLiteral("-"));
    }
    return texts;
}

QList<State> bufferStates(QRandomGenerator &g, int randomCount)
{
    QList<State> out;
    for (const SimVariants::Variant &v : SimVariants::all()) {
        if (v.state.product == SimProduct::Caldrix)
            out.append({QString::fromLatin1(v.name), Sim{v.state, {}, 0, SimQnrm::Product::RailMount}});
    }
    for (int i = 0; i < randomCount; ++i)
        out.append({QStringLiteral("random rail controller %1").arg(i),
                    Sim{SimVariants::random(SimVariants::Family::Caldrix, g), {}, 0, SimQnrm::Product::RailMount}});
    return out;
}

// A number a user types into a buffer field: within the usual ranges, or
// nothing at all.
QString typedBufferText(QRandomGenerator &g, int field)
{
    if (g.bounded(6) == 0)
        return QString();
    const bool subnet = field % 2 == 1;
    return QString::number(subnet ? pick(g, 1, 15) : g.bounded(2) ? pick(g, 1, 15) : pick(g, 16, 65279));
}

QStringList sweepBufferOne(Window &w, const Sim &before, int buffer, int field, const QString &typed, bool *delivered)
{
    Window::Listed l = w.list(before);
    const std::unique_ptr<Device> listed = w.snapshot(l);
    QStringList faults;
    QList<QStringList> shown;
    QLineEdit *edit = bufferEdit(w, buffer, field);
    const bool made = usable(edit) && !edit->isReadOnly();
    if (made) {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    for (int b = 1; b <= 8; ++b)
        shown << bufferRow(w, b);

    Sim after = before;
    bool sent = false;
    if (const std::unique_ptr<Device> copy = w.pendingCopy(l)) {
        const Transfer::EntryPlan plan = Transfer::planEntry(*copy, listed.get(), false, true);
        for (const Transfer::Datagram &d : plan.datagrams) {
            if (d.destination != l.address || !take(after, d.bytes))
                faults << QStringLiteral("the device did not take the %1 packet")
                              .arg(opcode(d.bytes), 4, 16, QLatin1Char('0'));
            sent = sent || d.part == Transfer::Datagram::Part::Settings;
        }
    }
    *delivered = made && sent;
    Sim asked = before;
    if (sent)
        take(asked, SettingsPacket::build(*listed, *listed).packet);
    QList<Judged> judged;
    if (made) {
        // The field as the row shows it, in the block the side travels in.
        const bool output = field < 2;
        QByteArray &table = output ? asked.quv.portsOut : asked.quv.portsIn;
        const int b = 10 * (buffer - 1);
        const int replyAt = (output ? PortBlock::ReplyPortsOutOffset : PortBlock::ReplyPortsInOffset) + b;
        const quint16 value = quint16(shown[buffer - 1][field].toUInt());
        if (field % 2 == 0) {
            setWord(table, b + 2, value);
            if (value == 0) {
                // A side without a universe goes unused.
                table.replace(b, 10, QByteArray(10, '\0'));
            } else if (quint8(table[b]) == 0) {
                // A universe given to an unused side makes it a new block:
                // flags, and for an output the merge word, as the device
                // expects them; its time-out and priority are those the
                // buffer's record holds (nothing reported them for it).
                for (int i : {0, 4, 5})
                    judged.append({0, replyAt + i, [](quint8 a, quint8 r) { return r == a || r != 0; },
                                   QStringLiteral("a new block's flags and merge word")});
                for (int i : {6, 7, 8, 9})
                    judged.append({0, replyAt + i, [](quint8, quint8) { return true; },
                                   QStringLiteral("a new block's time-out and priority")});
            }
        } else {
            table[b + 1] = char(value);
        }
    }
    faults += byteDifferences(fullReply(asked, l.address), fullReply(after, l.address), 0, judged, "reply");

    w.reread(l, after, nullptr);
    for (int b = 1; b <= 8; ++b) {
        const QStringList again = bufferRow(w, b);
        if (again != shown[b - 1])
            faults << QStringLiteral("buffer %1 showed %2 after the edit, %3 from the device")
                          .arg(b)
                          .arg(shown[b - 1].join(QLatin1Char('/')), again.join(QLatin1Char('/')));
    }
    return faults;
}

QStringList bufferSweep(const QList<State> &states, QRandomGenerator &g, bool compareMode = false)
{
    Window w(compareMode);
    std::map<QString, QString> firstSeen;
    std::set<int> delivered;
    for (const State &state : states) {
        for (int n = 0; n < 4; ++n) {
            const int buffer = pick(g, 1, 8);
            const int field = pick(g, 0, 3);
            const QString typed = typedBufferText(g, field);
            bool went = false;
            const QStringList faults = sweepBufferOne(w, state.sim, buffer, field, typed, &went);
            if (went)
                delivered.insert(field);
            if (faults.isEmpty())
                continue;
            const QString where = state.name + QStringLiteral(", buffer %1 %2 \"%3\":\n    ")
                                                   .arg(buffer)
                                                   .arg(QString::fromLatin1(bufferFields[field]).arg(buffer), typed);
            if (qEnvironmentVariableIsSet("LV_SWEEP_ALL"))
                qInfo().noquote() << where + faults.join(QStringLiteral("\n    "));
            static const QRegularExpression number(QStringLiteral("\\d+|\"[^\"]*\"|[0-9/-]+"));
            firstSeen.emplace(QString::fromLatin1(bufferFields[field]).left(5) + QLatin1Char(' ')
                                  + faults.first().section(QLatin1Char(' '), 0, 1).replace(number, QStringLiteral("N")),
                              where + faults.join(QStringLiteral("\n    ")));
        }
    }
    QStringList out;
    for (const auto &[kind, example] : firstSeen)
        out << example;
    for (int field = 0; field < 4; ++field) {
        if (!delivered.count(field))
            out << QStringLiteral("no %1 edit reached a device").arg(QString::fromLatin1(bufferFields[field]).arg(1));
    }
    return out;
}

// ---- Fields and port dialogs left as they show -----------------------------

// The fields of the page shown that take the cursor: enabled, on the page
// (or group) shown, not read-only.
QList<QLineEdit *> shownFields(Window &w)
{
    QList<QLineEdit *> out;
    QWidget *page = w.ui.DynamicScreen->currentWidget();
    for (QLineEdit *e : page->findChildren<QLineEdit *>()) {
        if (e->isEnabled() && !e->isReadOnly() && e->isVisibleTo(page))
            out << e;
    }
    return out;
}

// Whether anything is left to send: the pending bar or an entry that holds
// a change.
bool leftPending(Window &w, Window::Listed &l)
{
    return w.pending(l) || w.frame.session().editSession().changedCount() != 0;
}

// One state's page left as it shows: each field the cursor enters and
// leaves, then Return in it; each port dialog opened and taken untouched.
// Nothing may be pending after any of it. Faults name the field and what it
// showed.
QStringList untouchedOne(Window &w, const State &state, const Page *page)
{
    QStringList faults;
    Window::Listed l = w.list(state.sim);
    const QList<const char *> groups =
        !page || page->groupSlots.isEmpty() ? QList<const char *>{nullptr} : page->groupSlots;
    for (int group = 0; group < groups.size(); ++group) {
        const char *groupSlot = groups.at(group);
        w.show(l, groupSlot);
        const auto check = [&](const QString &what) {
            if (!leftPending(w, l))
                return;
            faults << state.name + QStringLiteral(": pending after ") + what;
            A::revertPendingChanges(w.frame);
            w.show(l, groupSlot);
        };
        for (QLineEdit *field : shownFields(w)) {
            const QString what = QStringLiteral("%1 showing \"%2\"").arg(field->objectName(), field->text());
            QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
            QApplication::sendEvent(field, &in);
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(field, &out);
            check(QStringLiteral("the cursor left ") + what);
            if (!field->isEnabled() || field->isReadOnly())
                continue;
            QTest::keyClick(field, Qt::Key_Return);
            check(QStringLiteral("Return in ") + what);
        }
        if (!page)
            continue;
        // Each row's port dialog, taken as it opened.
        const PortPageLayout &layout = *PortPageLayout::of(page->page);
        const int rows = group == 2 ? 1 : page->rows;
        for (int r = 1; r <= rows; ++r) {
            auto *button = w.named<QPushButton>(layout.names[size_t(r - 1)].button);
            if (!usable(button))
                continue;
            ModalDriver<advancedportconfig> block([](advancedportconfig *d) {
                QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("Apply_btn")), Qt::LeftButton);
            });
            ModalDriver<AdvancedRMPortconfig> record([](AdvancedRMPortconfig *d) {
                d->showWarning = [](QWidget *, const QString &, const QString &) {};
                pressOk(d);
            });
            button->click();
            check(QStringLiteral("row %1's port dialog taken untouched").arg(r));
        }
    }
    return faults;
}

// ---- Ports in every mode, ports that are off, the third gateway on 3.x ----

// The mode bytes the rail-mount node's records carry for the thirteen ports
// the page shows: the four the page names (off, output, 2, input), 4, which
// the replies report and the page has no name for, and others the byte can
// hold, which no reply carries (`reportedRailMode`).
constexpr quint8 railModes[] = {0, 1, 2, 3, 4, 5, 7, 8, 0x10, 0x7F, 0x80, 0x83, 0xFF};

// The mode the node's replies report for a port holding `mode`: a record
// carries it as bit 0 or 1 of its two flag bytes (1, 2 in the first; 3, 4
// in the second), so a byte above 4 sets no bit and the port reads as off.
int reportedRailMode(quint8 mode)
{
    return mode <= 4 ? mode : 0;
}

// The page's position of a rail-mount port: slot s of group 0 is port s,
// of group 1 port s + 6, group 2 shows port 13.
std::pair<int, int> railPosition(int port)
{
    return port <= 6 ? std::pair{0, port} : port <= 12 ? std::pair{1, port - 6} : std::pair{2, 1};
}

// A rail-mount node whose shown ports hold the modes above, on the
// firmware given.
Sim railMountInModes(int hi, int lo)
{
    Sim s = railMountAt(hi, lo, false, hi == 2).sim;
    for (int port = 1; port <= 13; ++port)
        s.ports[port - 1].setPort_Conf(railModes[port - 1]);
    return s;
}

// A port in a mode the page has no name for is shown and refuses every
// edit: the device keeps what it reported. The named modes ask as the
// page's rows do.
void askRailModes(Sim &asked, QList<Judged> &judged, const Device &listed, const Edit &e, const Row &shown,
                  const DialogTrace &dialog)
{
    const int port = e.group == 2 ? 13 : e.row + 6 * e.group;
    if (asked.ports[port - 1].getPort_Conf() > 3)
        return;
    askRailMount(asked, judged, listed, e, shown, dialog);
}

// A four-port node whose four ports are off: the third generation's records
// with mode 0, the first generation's blocks without a universe and not
// taken as inputs.
Sim fourPortOff(bool thirdGeneration)
{
    if (thirdGeneration) {
        Sim s = withPorts(SimQuvState::make(SimProduct::Quennic3, 1), SimReplyStates::ports(4, SimQnrm::Product::FourPort, 1),
                          17, SimQnrm::Product::FourPort);
        for (PortConfig &p : s.ports)
            p.setPort_Conf(0);
        return s;
    }
    Sim s;
    s.quv = SimQuvState::make(SimProduct::Quennic, 0);
    for (QByteArray *table : {&s.quv.portsIn, &s.quv.portsOut}) {
        for (int b = 0; b < 4; ++b) {
            (*table)[10 * b] = char(quint8((*table)[10 * b]) & ~0x01);
            (*table)[10 * b + 2] = 0;
            (*table)[10 * b + 3] = 0;
        }
    }
    return s;
}

// A universe typed into a third-generation port that is off switches it on
// as an output, and an output runs on the first entry of its universe
// list: the universe goes there, the input's transmit field keeps what the
// device reported. Every other edit asks as the page's rows do.
void askFourPortOff(Sim &asked, QList<Judged> &judged, const Device &listed, const Edit &e, const Row &shown,
                    const DialogTrace &dialog)
{
    PortConfig *r = asked.quv.product == SimProduct::Quennic3 ? &asked.ports[e.row - 1] : nullptr;
    if (!r || e.control != Control::Universe || r->getPort_Conf() != 0 || !shown.enabled) {
        askFourPort(asked, judged, listed, e, shown, dialog);
        return;
    }
    r->setPort_Conf(1);
    QByteArray universes = r->getUniverses();
    setWord(universes, 0, shownNumber(shown));
    r->setUniverses(universes);
    r->setrdm(shown.rdm ? 1 : 0);
}

const Page *pageOf(ProductTable::Page kind)
{
    for (const Page &p : pages) {
        if (p.page == kind)
            return &p;
    }
    return nullptr;
}

} // namespace

class TestPageSweep : public QObject
{
    Q_OBJECT
private slots:
    void rowPages_data();
    void rowPages();
    void rowPagesInCompareMode_data() { rowPages_data(); }
    void rowPagesInCompareMode();
    void gatewayEdits_data();
    void gatewayEdits();
    void recordDialogEdits_data();
    void recordDialogEdits();
    void compareModeRecordEdits_data();
    void compareModeRecordEdits();
    void bufferPage();
    void bufferPageInCompareMode();
    void railMountModes_data();
    void railMountModes();
    void fourPortOffPorts_data();
    void fourPortOffPorts();
    void thirdGatewayOnThree_data();
    void thirdGatewayOnThree();
    void untouchedFields_data();
    void untouchedFields();

private:
    // One window for the rows below.
    std::unique_ptr<Window> rowWindow;
    // One window for the record dialog's rows, as the sweep keeps one.
    std::unique_ptr<Window> recordWindow;
    // The same in compare mode.
    std::unique_ptr<Window> compareWindow;
};

namespace {

// Each fault on a line of its own (a failure message is cut short).
bool report(const QStringList &faults)
{
    for (const QString &f : faults)
        qInfo().noquote() << f;
    return faults.isEmpty();
}

} // namespace

void TestPageSweep::rowPages_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(std::size(pages)); ++i)
        QTest::newRow(pages[i].name) << i;
}

// Each control of each row edited once per state, on rows and groups drawn
// from the page's seed.
void TestPageSweep::rowPages()
{
    QFETCH(int, index);
    const Page &page = pages[index];
    QRandomGenerator g(page.seed);
    const QStringList faults = sweep(page, page.states(g, page.random), g);
    QVERIFY2(report(faults), qPrintable(QStringLiteral("%1 kinds of fault, each named above").arg(faults.size())));
}

// The same in compare mode: an edit goes into the device's reference, the
// device is marked, and the Update the mark asks for is judged alike.
void TestPageSweep::rowPagesInCompareMode()
{
    QFETCH(int, index);
    const Page &page = pages[index];
    QRandomGenerator g(page.seed);
    const QStringList faults = sweep(page, page.states(g, page.random), g, true);
    QVERIFY2(report(faults), qPrintable(QStringLiteral("%1 kinds of fault, each named above").arg(faults.size())));
}

void TestPageSweep::gatewayEdits_data()
{
    QTest::addColumn<GW::Generation>("generation");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("control");
    QTest::addColumn<QString>("dialogControl");
    const GW::Generation zone = GW::Generation::Zone105;
    // The zone keeps RDM in the flag byte its enable box writes.
    QTest::newRow("zone, output 1 with RDM switched off") << zone << 0 << 3 << int(Control::Enable) << QString();
    // Outputs 1 and 2 keep their transmit entry in the blocks of inputs 1
    // and 2, which both rows show.
    QTest::newRow("zone, output 1's transmit universe")
        << zone << 0 << 3 << int(Control::Button) << QStringLiteral("unitx_spin");
    QTest::newRow("zone, output 2's transmit universe")
        << zone << 1 << 3 << int(Control::Button) << QStringLiteral("unitx_spin");
    QTest::newRow("zone, output 3's transmit universe")
        << zone << 0 << 4 << int(Control::Button) << QStringLiteral("unitx_spin");
    for (const char *control : {"port1_check", "port5_check", "txuni_spin"})
        QTest::newRow(qPrintable(QStringLiteral("Brontel2 2.00, port 3's dialog, ") + QLatin1String(control)))
            << GW::Generation::Second200 << 1 << 3 << int(Control::Button) << QString::fromLatin1(control);
    QTest::newRow("Brontel3 short records, port 8's dialog")
        << GW::Generation::Third140 << 0 << 4 << int(Control::Button) << QStringLiteral("txprio_spin");
}

// Edits whose faults the seeded sweep meets only now and then, each made
// on a gateway the cases name and judged as the sweep judges.
void TestPageSweep::gatewayEdits()
{
    QFETCH(GW::Generation, generation);
    QFETCH(int, group);
    QFETCH(int, row);
    QFETCH(int, control);
    QFETCH(QString, dialogControl);
    const Page *page = nullptr;
    for (const Page &p : pages)
        page = p.page == ProductTable::Page::Gateway ? &p : page;
    QVERIFY(page);
    // Its output 1 is in use with RDM (flags 0x81).
    const GW::SimGateway sim = GW::simGateway(generation, 11);
    Window w;
    QRandomGenerator g(7);
    Edit e;
    e.group = group;
    e.row = row;
    e.control = Control(control);
    e.dialogEdit = dialogControl;
    bool went = false;
    const QStringList faults = sweepOne(w, *page, withPorts(sim.quv, sim.ports, sim.layout, SimQnrm::Product::Gateway),
                                        GW::refusal(sim.quv), e, g, &went);
    QVERIFY2(report(faults), qPrintable(editText(e)));
    QVERIFY2(went, "the edit reached no device");
    if (!dialogControl.isEmpty())
        QCOMPARE(e.dialogEdit, dialogControl);
}

void TestPageSweep::recordDialogEdits_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<int>("hi");
    QTest::addColumn<int>("lo");
    QTest::addColumn<bool>("rtems");
    QTest::addColumn<bool>("multimerge");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("offered");
    // The rail-mount node's port 2, an output; port 4 is an input, a merge
    // source of it. The merge sources its records carry are offered: the
    // ports always, the Ethernet inputs (`Mergemode`) with the short records
    // of 1.x and 3.x, the merge universes (the list and `Mergev2`) with the
    // long ones of 2.x, all fifteen only with multimerge. None other: a
    // multimerge list on short records is shown read-only.
    for (const auto &[hi, lo] : railFirmwares) {
        const bool longRecords = hi == 2;
        for (const bool rtems : {false, true}) {
            for (const bool multimerge : {false, true}) {
                const QString name = QStringLiteral("rail-mount %1.%2%3%4, port 2's ")
                                         .arg(hi)
                                         .arg(lo, 2, 10, QLatin1Char('0'))
                                         .arg(QLatin1String(rtems ? " rtems" : ""),
                                              QLatin1String(multimerge ? " multimerge" : ""));
                const std::pair<const char *, bool> controls[] = {
                    {"port4_check", true},
                    {"eth1_check", !longRecords && !multimerge},
                    {"eth3_check", !longRecords && !multimerge},
                    {"universe1_edit", longRecords},
                    {"universe2_edit", longRecords && multimerge},
                };
                for (const auto &[control, offered] : controls)
                    QTest::newRow(qPrintable(name + QLatin1String(control)))
                        << "rail-mount" << hi << lo << rtems << multimerge << 2 << QString::fromLatin1(control)
                        << offered;
            }
        }
    }
    // The four-port node of the third generation: long records with four
    // universe words; port 1 an output, port 3 an input.
    for (const auto &[control, offered] : {std::pair{"port3_check", true}, std::pair{"universe1_edit", true},
                                           std::pair{"universe2_edit", false}, std::pair{"eth1_check", false},
                                           std::pair{"port5_check", false}})
        QTest::newRow(qPrintable(QStringLiteral("four-port 3rd gen, port 1's ") + QLatin1String(control)))
            << "four-port" << 0 << 0 << false << false << 1 << QString::fromLatin1(control) << offered;
}

// A merge source of the record dialog, changed through the window on each
// record layout: the dialog offers it exactly where the device's records
// carry it, and what it takes reaches the device's replies.
void TestPageSweep::recordDialogEdits()
{
    QFETCH(QString, device);
    QFETCH(int, hi);
    QFETCH(int, lo);
    QFETCH(bool, rtems);
    QFETCH(bool, multimerge);
    QFETCH(int, row);
    QFETCH(QString, control);
    QFETCH(bool, offered);
    const bool rail = device == QLatin1String("rail-mount");
    const ProductTable::Page kind = rail ? ProductTable::Page::RailMount : ProductTable::Page::FourPort;
    const Page *page = nullptr;
    for (const Page &p : pages)
        page = p.page == kind ? &p : page;
    QVERIFY(page);
    const Sim sim = rail ? railMountAt(hi, lo, rtems, multimerge).sim
                         : withPorts(SimQuvState::make(SimProduct::Quennic3, 1),
                                     SimReplyStates::ports(4, SimQnrm::Product::FourPort, 1), 17,
                                     SimQnrm::Product::FourPort);
    if (!recordWindow)
        recordWindow = std::make_unique<Window>();
    Window &w = *recordWindow;
    QRandomGenerator g(11);
    Edit e;
    e.row = row;
    e.control = Control::Button;
    e.dialogEdit = control;
    bool went = false;
    const QStringList faults = sweepOne(w, *page, sim, std::nullopt, e, g, &went);
    QVERIFY2(report(faults), qPrintable(editText(e)));
    QVERIFY2(w.dialogs->trace.record && w.dialogs->trace.record->accepted, "the record dialog was not accepted");
    // Offered: changed, and the Update took it; else nothing was changed.
    QCOMPARE(e.dialogEdit, offered ? control : QString());
    if (offered)
        QVERIFY2(went, "the edit reached no device");
}

void TestPageSweep::compareModeRecordEdits_data()
{
    QTest::addColumn<bool>("compareMode");
    QTest::addColumn<QString>("device");
    QTest::addColumn<GW::Generation>("generation");
    QTest::addColumn<int>("hi");
    QTest::addColumn<int>("lo");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("seed");
    struct Case
    {
        const char *name;
        const char *device;
        GW::Generation generation;
        int hi, lo, group, row;
        const char *control;
        int seed = 0;
    };
    using G = GW::Generation;
    const Case cases[] = {
        // The first gateway with the operating-system marker: its two DMX
        // inputs' records carry these fields too.
        {"first gateway rtems, DMX-In 1's TX universe", "gateway", G::Marker190, 0, 0, 1, 1, "txuni_spin"},
        {"first gateway rtems, DMX-In 1's TX priority", "gateway", G::Marker190, 0, 0, 1, 1, "txprio_spin"},
        {"first gateway rtems, DMX-In 1's OUT time-out", "gateway", G::Marker190, 0, 0, 1, 1, "outtimeout_cb"},
        {"first gateway rtems, DMX-In 1's protocol length", "gateway", G::Marker190, 0, 0, 1, 1, "netlen_spin"},
        // Break and MAB of a gateway's port record, each generation.
        {"first gateway rtems, port 3's break", "gateway", G::Marker190, 0, 0, 1, 3, "brk_spin"},
        {"first gateway rtems, port 3's MAB", "gateway", G::Marker190, 0, 0, 1, 3, "mab_spin"},
        {"second gateway 2.04, port 3's break", "gateway", G::Second204, 0, 0, 1, 3, "brk_spin"},
        {"third gateway 1.40, port 3's break", "gateway", G::Third140, 0, 0, 1, 3, "brk_spin"},
        {"second gateway 2.04, port 3's MAB", "gateway", G::Second204, 0, 0, 1, 3, "mab_spin"},
        {"third gateway 1.40, port 3's MAB", "gateway", G::Third140, 0, 0, 1, 3, "mab_spin"},
        // The short records' merge mode: an output merging one port alone,
        // untied from it, gets the merge word 0, what the long records'
        // merge field holds on the device (ports of the sample seeds 2, 3).
        {"rail-mount 1.50, port 6 unties port 2", "rail-mount", G::Zone105, 1, 50, 0, 6, "port2_check", 2},
        {"rail-mount 1.50, port 5 unties port 1", "rail-mount", G::Zone105, 1, 50, 0, 5, "port1_check", 3},
        {"rail-mount 3.20, port 6 unties port 2", "rail-mount", G::Zone105, 3, 20, 0, 6, "port2_check", 2},
    };
    for (const bool compareMode : {false, true}) {
        for (const Case &c : cases)
            QTest::newRow(qPrintable(QLatin1String(compareMode ? "compare mode, " : "standard mode, ")
                                     + QLatin1String(c.name)))
                << compareMode << QString::fromLatin1(c.device) << c.generation << c.hi << c.lo << c.group << c.row
                << QString::fromLatin1(c.control) << c.seed;
    }
}

// A record dialog field the port packet carries, changed through the window:
// in compare mode as in standard mode the device is marked (pending), and
// the Update brings the edit to the device.
void TestPageSweep::compareModeRecordEdits()
{
    QFETCH(bool, compareMode);
    QFETCH(QString, device);
    QFETCH(GW::Generation, generation);
    QFETCH(int, hi);
    QFETCH(int, lo);
    QFETCH(int, group);
    QFETCH(int, row);
    QFETCH(QString, control);
    QFETCH(int, seed);
    const bool gateway = device == QLatin1String("gateway");
    const Page *page = pageOf(gateway ? ProductTable::Page::Gateway : ProductTable::Page::RailMount);
    QVERIFY(page);
    Sim sim;
    std::optional<QString> refused;
    if (gateway) {
        const GW::SimGateway g = GW::simGateway(generation, 11);
        sim = withPorts(g.quv, g.ports, g.layout, SimQnrm::Product::Gateway);
        refused = GW::refusal(g.quv);
    } else {
        sim = railMountAt(hi, lo, false, false, seed).sim;
    }
    std::unique_ptr<Window> &window = compareMode ? compareWindow : recordWindow;
    if (!window)
        window = std::make_unique<Window>(compareMode);
    QRandomGenerator g(13);
    Edit e;
    e.group = group;
    e.row = row;
    e.control = Control::Button;
    e.dialogEdit = control;
    bool went = false;
    EditNotes notes;
    const QStringList faults = sweepOne(*window, *page, sim, refused, e, g, &went, &notes);
    QVERIFY2(report(faults), qPrintable(editText(e)));
    QCOMPARE(e.dialogEdit, control);
    QVERIFY2(notes.pending, compareMode ? "the device was not marked" : "no pending bar");
    QVERIFY2(went, "the edit reached no device");
}

void TestPageSweep::bufferPage()
{
    QRandomGenerator g(0xB0FF);
    const QStringList faults = bufferSweep(bufferStates(g, 24), g);
    QVERIFY2(report(faults), qPrintable(QStringLiteral("%1 kinds of fault, each named above").arg(faults.size())));
}

void TestPageSweep::bufferPageInCompareMode()
{
    QRandomGenerator g(0xB0FF);
    const QStringList faults = bufferSweep(bufferStates(g, 24), g, true);
    QVERIFY2(report(faults), qPrintable(QStringLiteral("%1 kinds of fault, each named above").arg(faults.size())));
}

// Each control of each shown rail-mount port, the port in one of the modes
// the record's byte can hold, the firmware's record layout taking turns:
// the named modes as the page's rows ask, a reported mode without a name
// refused.
void TestPageSweep::railMountModes_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("control");
    for (int port = 1; port <= 13; ++port) {
        for (const Control c : {Control::Enable, Control::Direction, Control::Universe, Control::Rdm, Control::Button})
            QTest::addRow("port %d in mode %d, %s", port, railModes[port - 1], qPrintable(controlName(c)))
                << port << int(c);
    }
}

void TestPageSweep::railMountModes()
{
    QFETCH(int, port);
    QFETCH(int, control);
    const auto &[hi, lo] = railFirmwares[size_t((port + control) % int(std::size(railFirmwares)))];
    const Page *rail = pageOf(ProductTable::Page::RailMount);
    QVERIFY(rail);
    Page page = *rail;
    page.ask = askRailModes;
    if (!rowWindow)
        rowWindow = std::make_unique<Window>();
    QRandomGenerator g(quint32(0x30DE + 16 * port + control));
    Edit e;
    std::tie(e.group, e.row) = railPosition(port);
    e.control = Control(control);
    e.index = port % 3;
    e.typed = QString::number(300 + port);
    bool went = false;
    EditNotes notes;
    QStringList faults = sweepOne(*rowWindow, page, railMountInModes(hi, lo), std::nullopt, e, g, &went, &notes);
    // A mode the page cannot name, as the replies report it: the control
    // refuses the edit, or the log says at once why it goes nowhere. A port
    // whose byte no reply can carry reads as off and is edited as one.
    if (reportedRailMode(railModes[port - 1]) > 3 && notes.made && !notes.logged)
        faults << QStringLiteral("the %1 edit of a port in mode %2 was taken without a word (%3)")
                      .arg(controlName(e.control))
                      .arg(railModes[port - 1])
                      .arg(QLatin1String(notes.pending ? "pending" : "nothing pending"));
    QVERIFY2(report(faults), qPrintable(QStringLiteral("firmware %1.%2, %3").arg(hi).arg(lo, 2, 10, QLatin1Char('0')).arg(editText(e))));
}

// Each control of each port of a four-port node whose ports are off.
void TestPageSweep::fourPortOffPorts_data()
{
    QTest::addColumn<bool>("third");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("control");
    for (const bool third : {false, true}) {
        for (int row = 1; row <= 4; ++row) {
            for (const Control c : {Control::Enable, Control::Universe, Control::Rdm, Control::Button})
                QTest::addRow("%s, port %d, %s", third ? "third generation" : "first generation", row,
                              qPrintable(controlName(c)))
                    << third << row << int(c);
        }
    }
}

void TestPageSweep::fourPortOffPorts()
{
    QFETCH(bool, third);
    QFETCH(int, row);
    QFETCH(int, control);
    const Page *fourPort = pageOf(ProductTable::Page::FourPort);
    QVERIFY(fourPort);
    Page page = *fourPort;
    page.ask = askFourPortOff;
    if (!rowWindow)
        rowWindow = std::make_unique<Window>();
    QRandomGenerator g(quint32(0x0FF0 + 8 * row + control + (third ? 100 : 0)));
    Edit e;
    e.row = row;
    e.control = Control(control);
    e.typed = QString::number(200 + row);
    bool went = false;
    const QStringList faults = sweepOne(*rowWindow, page, fourPortOff(third), std::nullopt, e, g, &went);
    QVERIFY2(report(faults), qPrintable(editText(e)));
}

// The third-generation gateway on firmware 3.x, each control of both rows.
void TestPageSweep::thirdGatewayOnThree_data()
{
    QTest::addColumn<QByteArray>("variant");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("control");
    for (const SimVariants::Variant &v : SimVariants::all()) {
        if (v.state.product != SimProduct::Brontel || !v.state.softwareVer.contains("Brontel3") || v.state.versionHi != 3)
            continue;
        for (int group = 0; group < 2; ++group) {
            for (const Control c : {Control::Enable, Control::Universe, Control::Rdm, Control::Button})
                QTest::addRow("%s, %s row, %s", v.name.constData(), group ? "bottom" : "top", qPrintable(controlName(c)))
                    << v.name << group << int(c);
        }
    }
}

void TestPageSweep::thirdGatewayOnThree()
{
    QFETCH(QByteArray, variant);
    QFETCH(int, group);
    QFETCH(int, control);
    const Page *page = pageOf(ProductTable::Page::Gateway);
    QVERIFY(page);
    std::optional<State> state;
    for (const SimVariants::Variant &v : SimVariants::all()) {
        if (v.name == variant)
            state = gatewayState(QString::fromLatin1(v.name), v.state, nullptr, 3);
    }
    QVERIFY(state);
    QCOMPARE(state->sim.quv.versionHi, quint8(3));
    if (!rowWindow)
        rowWindow = std::make_unique<Window>();
    QRandomGenerator g(quint32(0x3B00 + 4 * group + control));
    Edit e;
    e.group = group;
    e.row = 1 + (control + group) % page->rows;
    e.control = Control(control);
    e.typed = QString::number(400 + control);
    bool went = false;
    const QStringList faults = sweepOne(*rowWindow, *page, state->sim, state->refused, e, g, &went);
    QVERIFY2(report(faults), qPrintable(editText(e)));
}

// Every field of the port pages and the buffer page, on the sweep's states
// (values outside the fields' ranges, the rail controller's negative
// sub-nets among them), left as it shows: the cursor in and out, Return, a
// port dialog taken untouched. Nothing is pending and nothing would be sent.
void TestPageSweep::untouchedFields_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(std::size(pages)); ++i)
        QTest::newRow(pages[i].name) << i;
    QTest::newRow("buffer page") << int(std::size(pages));
}

void TestPageSweep::untouchedFields()
{
    QFETCH(int, index);
    const bool buffers = index == int(std::size(pages));
    QRandomGenerator g(buffers ? 0xB0FF : pages[index].seed + 1);
    const QList<State> states = buffers ? bufferStates(g, 24) : pages[index].states(g, pages[index].random);
    Window w;
    QStringList faults;
    int fields = 0;
    for (const State &state : states) {
        faults += untouchedOne(w, state, buffers ? nullptr : &pages[index]);
        fields += int(shownFields(w).size());
    }
    // A sweep that reached no field judged nothing.
    QVERIFY(fields > 0);
    QVERIFY(report(faults));
}

QTEST_MAIN(TestPageSweep)
#include "test_pagesweep.moc"
