// The gateway page as a user edits it, for the gateway of each generation:
// the first gateway whose ports travel in the settings packet's zone
// (firmware 1.05), the first gateway with the operating-system marker
// (1.90, short records in its port reply), the second generation (2.04
// and 2.00, long records), the third with the marker (1.40, short records,
// no input priority), and gateways whose firmware takes no port settings
// or that report no ports. The page sweep edits the same page through the
// window (tests/gui/test_pagesweep.cpp); this one reaches every position
// and field of the dialogs, and the controller's own refusal. Each
// control of a position (enable box, universe edit, RDM box, the port
// button's dialog with one value changed) is edited through the page's
// controller and dialog plans (gatewaypagecases.h); the Update is planned
// and the simulated device takes it with its own readers. Judged on the
// device's own reply bytes: the edited value arrives and nothing else of
// any port changes. A gateway whose ports cannot be sent refuses every
// edit. No sockets.

#include "net/gatewaypagecases.h"

#include "pages/core/gatewaypage.h"
#include "transfer/core/configcompare.h"

#include <QtTest>

using namespace GatewayPageCases;

namespace {

const PortPageLayout &layout()
{
    return *PortPageLayout::of(ProductTable::Page::Gateway);
}

QByteArray u16(int value)
{
    QByteArray b(2, '\0');
    put16(b, 0, value);
    return b;
}

// The device's port before the edit: its zone block's flag byte, or its
// record's code.
int deviceCode(const SimGateway &s, Generation g, const DevicePort &port)
{
    if (zone(g))
        return quint8((port.input ? s.quv.portsIn : s.quv.portsOut).at(10 * (port.number - 1)));
    return s.ports.at(port.number - 1).getPort_Conf();
}

// Record dialog edits of fields the records carry, by layout (16 short, 17
// long), with the value each one takes.
QList<DialogEdit> recordEdits(int layout, const PortConfig &p)
{
    QList<DialogEdit> edits{
        {QStringLiteral("Out_Timeout"), -1, {}, [](PortConfig &r) { r.setOut_Timeout(r.getOut_Timeout() == 42 ? 43 : 42); }},
        {QStringLiteral("In_Timeout"), -1, {}, [](PortConfig &r) { r.setIn_Timeout(r.getIn_Timeout() == 9 ? 8 : 9); }},
        {QStringLiteral("Priority"), -1, {}, [](PortConfig &r) { r.setPriority(quint16(r.getPriority() ^ 0x0101)); }},
        {QStringLiteral("TX_Uni"), -1, {}, [](PortConfig &r) { r.setTX_Uni(r.getTX_Uni() == 4444 ? 4445 : 4444); }},
        {QStringLiteral("RX_Mode"), -1, {}, [](PortConfig &r) { r.setRX_Mode(quint8(r.getRX_Mode() ^ 1)); }},
        {QStringLiteral("rdm_disc"), -1, {}, [](PortConfig &r) { r.setrdm_disc(r.getrdm_disc() ? 0 : 1); }},
        {QStringLiteral("direction"), -1, {}, [](PortConfig &r) { r.setPort_Conf(inputCode(r.getPort_Conf()) ? 1 : 3); }},
    };
    if (layout == 16) {
        edits << DialogEdit{QStringLiteral("RX_Uni"), -1, {}, [](PortConfig &r) { r.setRX_Uni(r.getRX_Uni() == 3333 ? 3334 : 3333); }}
              << DialogEdit{QStringLiteral("Mergemode"), -1, {}, [](PortConfig &r) { r.setMergemode(quint16(r.getMergemode() ^ 1)); }}
              << DialogEdit{QStringLiteral("TX_Sub"), -1, {}, [](PortConfig &r) { r.setTX_Sub(r.getTX_Sub() == 5 ? 6 : 5); }};
    } else {
        edits << DialogEdit{QStringLiteral("universe entry 2"), -1, {}, [](PortConfig &r) {
                                QByteArray u = r.getUniverses();
                                u.resize(32, '\0');
                                u[3] = char(quint8(u[3]) ^ 0x5A);
                                r.setUniverses(u);
                            }}
              << DialogEdit{QStringLiteral("Mergev2"), -1, {}, [](PortConfig &r) { r.setMergev2(r.getMergev2() ^ 0x11); }}
              << DialogEdit{QStringLiteral("DMXInPriority"), -1, {}, [](PortConfig &r) {
                                r.setDMXInPriority(quint8(r.getDMXInPriority() + 17));
                            }};
    }
    Q_UNUSED(p);
    return edits;
}

// Block dialog edits of the zone: the bytes of the port's block (and the
// output's transmit entry) the dialog writes.
QList<DialogEdit> blockEdits(bool input, const QByteArray &block)
{
    const quint8 flags = quint8(block.at(0));
    QList<DialogEdit> edits{
        {QStringLiteral("RDM bit"), 0, QByteArray(1, char(flags ^ 0x80)), {}},
        {QStringLiteral("sub-net"), 1, QByteArray(1, char(quint8(block.at(1)) == 7 ? 6 : 7)), {}},
        {QStringLiteral("universe"), 2, u16(0x1234), {}},
        {QStringLiteral("time-out"), 6, u16(7), {}},
        {QStringLiteral("priority"), 8, u16(0x0123), {}},
    };
    if (!input) {
        edits << DialogEdit{QStringLiteral("merge"), 5, QByteArray(1, char(quint8(block.at(5)) ^ 0xC3)), {}}
              << DialogEdit{QStringLiteral("transmit sub-net"), 80, QByteArray(1, char(9)), {}}
              << DialogEdit{QStringLiteral("transmit universe"), 81, u16(0x0777), {}}
              << DialogEdit{QStringLiteral("transmit priority"), 83, QByteArray(1, char(0xF0)), {}};
    }
    return edits;
}

// The cases of one generation and seed, from the device's own state: each
// control the page offers at each position, for ports in use and ports
// off.
QList<Case> casesOf(Generation g, quint32 seed)
{
    const SimGateway s = simGateway(g, seed);
    QRandomGenerator rng(seed * 31 + 7);
    QList<Case> out;
    for (const Position &p : positions(g)) {
        const DevicePort port = devicePort(g, p);
        const int code = deviceCode(s, g, port);
        const QString where = QStringLiteral("%1 seed %2, row %3 position %4 (%5 %6)")
                                  .arg(generationName(g))
                                  .arg(seed)
                                  .arg(p.group ? QStringLiteral("bottom") : QStringLiteral("top"))
                                  .arg(p.row)
                                  .arg(port.input ? QStringLiteral("input") : QStringLiteral("port"))
                                  .arg(port.number);
        const auto add = [&](Control control, const DialogEdit &dialog = {}) {
            Case c;
            c.generation = g;
            c.seed = seed;
            c.position = p;
            c.control = control;
            c.universe = quint16(1 + rng.bounded(65279));
            c.dialog = dialog;
            c.name = where + QStringLiteral(", ") + controlName(control)
                     + (dialog.name.isEmpty() ? QString() : QStringLiteral(" ") + dialog.name);
            out.append(c);
        };
        // The zone's inputs are edited in the block dialog alone.
        if (!(zone(g) && port.input)) {
            if (code != 0) {
                add(Control::Untick);
                add(Control::UntickTick);
            } else {
                add(Control::Tick);
            }
            add(Control::Universe);
            // A port in use takes 0 (no universe) as well.
            if (code != 0) {
                add(Control::Universe);
                out.last().universe = 0;
                out.last().name += QStringLiteral(" 0");
            }
            if (!zone(g))
                add(Control::Rdm);
        }
        if (zone(g)) {
            if (code == 0)
                continue;
            const QByteArray &table = port.input ? s.quv.portsIn : s.quv.portsOut;
            for (const DialogEdit &e : blockEdits(port.input, table.mid(10 * (port.number - 1), 10)))
                add(Control::Dialog, e);
        } else {
            for (const DialogEdit &e : recordEdits(s.layout, s.ports.at(port.number - 1)))
                add(Control::Dialog, e);
        }
    }
    return out;
}

// The device as the case asks for it: its state before with the edited
// value alone.
void expect(const Case &c, SimGateway &s)
{
    const DevicePort port = devicePort(c.generation, c.position);
    const bool on = deviceCode(s, c.generation, port) != 0;
    switch (c.control) {
    case Control::Untick: showOnDevice(s, port, false, NoUniverse, std::nullopt); break;
    case Control::Tick:
    case Control::UntickTick: showOnDevice(s, port, true, NoUniverse, std::nullopt); break;
    case Control::Universe: showOnDevice(s, port, true, c.universe, std::nullopt); break;
    case Control::Rdm: showOnDevice(s, port, on, NoUniverse, s.ports.at(port.number - 1).getrdm() == 0); break;
    case Control::Dialog:
        if (zone(c.generation))
            takeImageBytes(s, port, c.dialog.at, c.dialog.bytes);
        else
            c.dialog.record(s.ports[port.number - 1]);
        break;
    }
}

// Runs a case: the device reports, the page edits its copy, the Update is
// planned and taken. Empty when the device ends up as asked, else what
// differs.
QString runCase(const Case &c)
{
    SimGateway device = simGateway(c.generation, c.seed);
    SimGateway wanted = device;
    expect(c, wanted);
    const QByteArray fullBefore = device.fullReply();

    const std::unique_ptr<Device> listed = device.listed();
    const std::unique_ptr<Device> copy(cloneDevice(listed.get()));
    const Outcome edited = edit(c, *copy, *listed);
    if (!edited.fault.isEmpty())
        return edited.fault;
    const bool changes = wanted.fullReply() != fullBefore || wanted.portReply() != device.portReply();
    if (changes && !edited.pending)
        return QStringLiteral("the edit left the entry as it was (nothing pending)");

    const Transfer::EntryPlan plan = Transfer::planEntry(*copy, listed.get(), false, edited.pending, Transfer::Waits{});
    QList<Transfer::Datagram> sent = plan.datagrams;
    if (!plan.second.bytes.isEmpty())
        sent.append(plan.second);
    if (!device.take(sent))
        return QStringLiteral("the device did not take the Update");
    const QString log = plan.logLines.join(QLatin1Char(' '));
    if (edited.pending && !plan.settingsDone)
        return QStringLiteral("the entry stays pending: ") + log;

    QStringList faults;
    if (const QString d = byteDifferences(wanted.fullReply(), device.fullReply()); !d.isEmpty())
        faults << QStringLiteral("full reply: ") + d;
    if (device.portReply() != wanted.portReply())
        faults << QStringLiteral("ports: ") + portDifferences(wanted.ports, device.ports) + QStringLiteral(" (")
                      + byteDifferences(wanted.portReply(), device.portReply()) + QLatin1Char(')');
    // The page shows what the device reports now.
    if (faults.isEmpty() && c.control == Control::Universe) {
        const std::unique_ptr<Device> next = device.listed();
        const std::optional<PortPage::RowView> view = layout().rowView(*next, c.position.row, c.position.group);
        if (!view || view->universe != QString::number(c.universe))
            faults << QStringLiteral("the page shows %1 afterwards").arg(view ? view->universe.value_or(QString()) : QString());
    }
    if (!faults.isEmpty())
        faults << QStringLiteral("log: ") + log;
    return faults.join(QStringLiteral("; "));
}

// A zone edit after its Update, as the window goes on with the same copy:
// the read-back compares it with the device's decoded reply, and compare
// mode keeps it for a second Send. Empty when the copy says what the device
// reports and a second Send changes nothing on the device.
QString settleCase(const Case &c)
{
    SimGateway device = simGateway(c.generation, c.seed);
    const std::unique_ptr<Device> listed = device.listed();
    const std::unique_ptr<Device> copy(cloneDevice(listed.get()));
    const Outcome edited = edit(c, *copy, *listed);
    if (!edited.fault.isEmpty())
        return edited.fault;
    if (!edited.pending)
        return QString();
    const auto send = [&](const Device &live) {
        const Transfer::EntryPlan plan = Transfer::planEntry(*copy, &live, false, true, Transfer::Waits{});
        QList<Transfer::Datagram> sent = plan.datagrams;
        if (!plan.second.bytes.isEmpty())
            sent.append(plan.second);
        return device.take(sent);
    };
    if (!send(*listed))
        return QStringLiteral("the device did not take the Update");
    const std::unique_ptr<Device> next = device.listed();
    QStringList faults;
    if (const QStringList d = ConfigCompare::differences(*copy, *next, false); !d.isEmpty())
        faults << QStringLiteral("read-back differs: ") + d.join(QStringLiteral(", "));
    if (PortPage::portContent(*copy) != PortPage::portContent(*next))
        faults << QStringLiteral("the copy's ports are not the device's: ")
                      + portDifferences(PortPage::portContent(*next).records, PortPage::portContent(*copy).records);
    if (ConfigCompare::holdsChange(*copy, *next))
        faults << QStringLiteral("the copy still holds a change");
    const QByteArray after = device.fullReply();
    if (!send(*next))
        return QStringLiteral("the device did not take the second Send");
    if (const QString d = byteDifferences(after, device.fullReply()); !d.isEmpty())
        faults << QStringLiteral("the second Send changed the device: ") + d;
    return faults.join(QStringLiteral("; "));
}

} // namespace

Q_DECLARE_METATYPE(GatewayPageCases::Control)

class TestGatewayPageEdits : public QObject
{
    Q_OBJECT
private slots:
    void editsArrive_data();
    void editsArrive();
    void positionsShowDevicePorts_data();
    void positionsShowDevicePorts();
    void refusedWhereMade_data();
    void refusedWhereMade();
    void zoneEditsSettle_data();
    void zoneEditsSettle();
};

void TestGatewayPageEdits::editsArrive_data()
{
    QTest::addColumn<Generation>("generation");
    QTest::addColumn<Control>("control");
    for (const Generation g : {Generation::Zone105, Generation::Marker190, Generation::Second204, Generation::Second200,
                               Generation::Third140}) {
        for (const Control c : {Control::Untick, Control::Tick, Control::UntickTick, Control::Universe, Control::Rdm,
                                Control::Dialog}) {
            if (zone(g) && c == Control::Rdm)
                continue;
            QTest::newRow(qPrintable(generationName(g) + QStringLiteral(", ") + controlName(c))) << g << c;
        }
    }
}

// Every position and the ports in use and off of three seeded states: each
// control's edit arrives on the device and nothing else of any port moves.
void TestGatewayPageEdits::editsArrive()
{
    QFETCH(Generation, generation);
    QFETCH(Control, control);
    QCOMPARE(refusal(simGateway(generation, 11).quv), QString());
    QStringList failures;
    int run = 0;
    for (const quint32 seed : {11u, 12u, 13u}) {
        for (const Case &c : casesOf(generation, seed)) {
            if (c.control != control)
                continue;
            ++run;
            if (const QString fault = runCase(c); !fault.isEmpty())
                failures << c.name + QStringLiteral(": ") + fault;
        }
    }
    QVERIFY2(run > 0, "no position offers the control");
    QVERIFY2(failures.isEmpty(), qPrintable(QStringLiteral("%1 of %2 edits:\n").arg(failures.size()).arg(run)
                                            + failures.join(QLatin1Char('\n'))));
}

void TestGatewayPageEdits::positionsShowDevicePorts_data()
{
    QTest::addColumn<Generation>("generation");
    // Every gateway whose ports the program reads, also where it takes no
    // edit of them.
    for (const Generation g : {Generation::Zone105, Generation::Marker190, Generation::Second204, Generation::Second200,
                               Generation::Third140, Generation::Second310, Generation::Marker105})
        QTest::newRow(qPrintable(generationName(g))) << g;
}

// Each position shows the device's port of its number: switched on as the
// device has it, its universe in the direction the device gives it.
void TestGatewayPageEdits::positionsShowDevicePorts()
{
    QFETCH(Generation, generation);
    for (const quint32 seed : {11u, 12u}) {
        const SimGateway s = simGateway(generation, seed);
        const std::unique_ptr<Device> listed = s.listed();
        for (const Position &p : positions(generation)) {
            const DevicePort port = devicePort(generation, p);
            const std::optional<PortPage::RowView> view = layout().rowView(*listed, p.row, p.group);
            QVERIFY(view && view->universe && view->enabled);
            int code = 0;
            int universe = 0;
            if (zone(generation)) {
                const QByteArray &table = port.input ? s.quv.portsIn : s.quv.portsOut;
                const int at = 10 * (port.number - 1);
                code = quint8(table.at(at));
                universe = (quint8(table.at(at + 2)) << 8) | quint8(table.at(at + 3));
            } else {
                const PortConfig &r = s.ports.at(port.number - 1);
                code = r.getPort_Conf();
                universe = inputCode(code) ? r.getTX_Uni()
                           : s.layout == 17 ? (quint8(r.getUniverses().at(0)) << 8) | quint8(r.getUniverses().at(1))
                                            : r.getRX_Uni();
            }
            const QString where = QStringLiteral("seed %1, row %2, position %3").arg(seed).arg(p.group).arg(p.row);
            QVERIFY2(*view->enabled == (code != 0), qPrintable(where));
            if (code != 0)
                QVERIFY2(*view->universe == QString::number(universe),
                         qPrintable(where + QStringLiteral(": shows %1, the device %2").arg(*view->universe).arg(universe)));
            else
                QCOMPARE(*view->universe, QStringLiteral("0"));
        }
    }
}

void TestGatewayPageEdits::refusedWhereMade_data()
{
    QTest::addColumn<Generation>("generation");
    // Firmware 3.0 or later, the port packet the header alone, no ports
    // reported.
    for (const Generation g : {Generation::Second310, Generation::Marker105, Generation::First250})
        QTest::newRow(qPrintable(generationName(g))) << g;
}

// A gateway whose ports no Update can send: the page says why, and no
// control's edit changes the copy or counts as pending.
void TestGatewayPageEdits::refusedWhereMade()
{
    QFETCH(Generation, generation);
    const SimGateway s = simGateway(generation, 11);
    const QString reason = refusal(s.quv);
    QVERIFY(!reason.isEmpty());
    const std::unique_ptr<Device> listed = s.listed();
    QCOMPARE(layout().refusal(*listed), reason);
    for (int group : {0, 1}) {
        for (int row = 1; row <= 6; ++row) {
            for (const Control control : {Control::Untick, Control::Tick, Control::Universe, Control::Rdm}) {
                Case c;
                c.generation = generation;
                c.position = {group, row};
                c.control = control;
                c.universe = 321;
                const std::unique_ptr<Device> copy(cloneDevice(listed.get()));
                const Outcome o = edit(c, *copy, *listed);
                const QString where = QStringLiteral("row %1, position %2, %3").arg(group).arg(row).arg(controlName(control));
                QVERIFY2(!o.pending, qPrintable(where));
                QVERIFY2(PortPage::portContent(*copy) == PortPage::portContent(*listed), qPrintable(where));
            }
        }
    }
}

void TestGatewayPageEdits::zoneEditsSettle_data()
{
    QTest::addColumn<Control>("control");
    for (const Control c : {Control::Untick, Control::Tick, Control::UntickTick, Control::Universe, Control::Dialog})
        QTest::newRow(qPrintable(controlName(c))) << c;
}

// The first gateway's inputs share their sub-net, universe and priority
// with the transmit entries of outputs 1 and 2 (the same zone bytes): an
// edit through either record leaves the copy as the device then reports
// it, so the read-back agrees and a second Send (compare mode keeps the
// entry) writes nothing back.
void TestGatewayPageEdits::zoneEditsSettle()
{
    QFETCH(Control, control);
    QStringList failures;
    int run = 0;
    for (const quint32 seed : {11u, 12u, 13u}) {
        for (const Case &c : casesOf(Generation::Zone105, seed)) {
            if (c.control != control)
                continue;
            ++run;
            if (const QString fault = settleCase(c); !fault.isEmpty())
                failures << c.name + QStringLiteral(": ") + fault;
        }
    }
    // Each on its own line: a long message is cut.
    for (const QString &f : failures)
        qInfo().noquote() << f;
    QVERIFY2(run > 0, "no position offers the control");
    QVERIFY2(failures.isEmpty(), qPrintable(QStringLiteral("%1 of %2 edits:\n").arg(failures.size()).arg(run)
                                            + failures.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestGatewayPageEdits)
#include "test_gateway_pageedits.moc"
