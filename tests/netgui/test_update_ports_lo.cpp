// Update with a second packet on adapter "lo", with shortened waits: the
// rail-mount node's settings go first, its port records after the family's
// wait, during which the window handles events, the poll thread keeps
// decoding, the page and buttons are disabled and guarded actions refused.
// A close during the wait stops sending and closes after the transfer.
// One port edited on a rail-mount node, a newer gateway or a four-port node
// changes on the device that port's edited fields and nothing else, judged
// on the device's own port reply; timings the user left (µs not in tens,
// tens, long ones in ms or s) stay in the device's own value and unit.

#include "gui/mainframeaccess.h"
#include "ui_mainframe.h"
#include "model/net/udpartnetlink.h"

#include "model/devices/clone.h"
#include "model/devices/products.h"
#include "net/portfields.h"
#include "sim/qnrm_encoder.h"
#include "sim/quvvariants.h"
#include "sim/replystates.h"
#include "sim/simnetwork.h"
#include "sim/simquvdevice.h"
#include "transfer/core/bussettingspacket.h"
#include "transfer/core/dimmersettingspacket.h"
#include "transfer/core/portsettingspacket.h"

#include <QtTest>

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextDocument>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

using A = MainFrameAccess;
Q_DECLARE_METATYPE(SimProduct)

namespace {

std::unique_ptr<Device> snapshot(MainFrame &f, const QString &ip)
{
    auto locked = A::deviceList(f).lock();
    for (const Device *d : locked.devices())
        if (d->getIP() == ip)
            return std::unique_ptr<Device>(cloneDevice(d));
    return nullptr;
}

SimDeviceState railMountState(int index)
{
    SimDeviceState st = makeQuvDevice(index, SimProduct::QuennicRM, 0, false);
    st.pollAnswers.append(SimReplyKind::QnrmReply);
    st.ports = SimReplyStates::ports(16, SimQnrm::Product::RailMount, 3);
    st.qnrmLayout = 17;
    st.qnrmProduct = SimQnrm::Product::RailMount;
    return st;
}

QList<PortConfig *> portRecords(const Device *d)
{
    if (auto *rm = qobject_cast<const QuennicRM *>(d))
        return rm->getPortConfig();
    if (auto *gw = qobject_cast<const Brontel *>(d))
        return gw->getPortConfig();
    if (auto *q3 = qobject_cast<const Quennic3 *>(d))
        return q3->getPortConfig();
    return {};
}

QList<PortConfig> portsOf(const Device *d)
{
    const QList<PortConfig *> list = portRecords(d);
    QList<PortConfig> out;
    for (const PortConfig *p : list)
        out.append(*p);
    return out;
}

// The ports whose records differ from the expected ones, each with its
// fields: "port 3: Prot_stretch (25 fps -> 250 fps)" style lines.
QString portDifferences(const QList<PortConfig> &expected, const QList<PortConfig> &got)
{
    if (expected.size() != got.size())
        return QStringLiteral("%1 ports, expected %2").arg(got.size()).arg(expected.size());
    QStringList ports;
    int first = -1;
    for (int k = 0; k < expected.size(); ++k) {
        const QStringList fields = PortFields::differences(expected.at(k), got.at(k), true);
        if (fields.isEmpty())
            continue;
        ports << QStringLiteral("%1 %2").arg(k).arg(fields.join(QLatin1Char('/')));
        if (first < 0)
            first = k;
    }
    if (first < 0)
        return {};
    // The timing texts of the first such port say the most about a unit.
    const PortConfig &e = expected.at(first);
    const PortConfig &g = got.at(first);
    return QStringLiteral("ports %1\nport %2 timings expected %3, %4, %5, %6; got %7, %8, %9, %10")
        .arg(ports.join(QStringLiteral(", ")))
        .arg(first)
        .arg(e.getBreak(), e.getMAB(), e.getMBB(), e.getProt_stretch(), g.getBreak(), g.getMAB(), g.getMBB(),
             g.getProt_stretch());
}

// The bytes of a port reply that differ, by record and offset.
QString replyDifferences(const QByteArray &expected, const QByteArray &got, int recordSize)
{
    if (expected.size() != got.size())
        return QStringLiteral("%1 bytes, expected %2").arg(got.size()).arg(expected.size());
    QStringList lines;
    int count = 0;
    for (int i = 0; i < expected.size(); ++i) {
        if (expected.at(i) == got.at(i) || ++count > 6)
            continue;
        const QString where = i < 18 ? QStringLiteral("head byte %1").arg(i)
                                     : QStringLiteral("record %1 byte %2").arg((i - 18) / recordSize).arg((i - 18) % recordSize);
        lines << QStringLiteral("%1: %2, expected %3")
                     .arg(where)
                     .arg(quint8(got.at(i)), 2, 16, QLatin1Char('0'))
                     .arg(quint8(expected.at(i)), 2, 16, QLatin1Char('0'));
    }
    if (count > lines.size())
        lines << QStringLiteral("%1 bytes differ").arg(count);
    return lines.join(QLatin1Char('\n'));
}

// A timing's bytes in a port reply: value at `values`, unit at `units`,
// record offsets of the kind's layout.
struct TimingBytesAt
{
    int values, units;
};

TimingBytesAt breakBytes(int layout)
{
    return layout == 16 ? TimingBytesAt{12, 20} : TimingBytesAt{4, 12};
}

// µs per unit code of the reply's unit table; 0 for a code it lacks.
qint64 microsPerUnit(int unit, SimQnrm::Product product)
{
    switch (unit) {
    case 0: return 1;
    case 1: return 1000;
    case 2: return 1000000;
    case 3: return product == SimQnrm::Product::RailMount ? 0 : 10;
    default: return 0;
    }
}

// The bytes an edit may set otherwise than the sample encoder would, each
// with why; every other byte of the reply must be the one of the state the
// user asked for.
//  - The edited port's break value (2 bytes) and unit (1 byte): the unit
//    table gives one time several spellings (330 in µs is 33 in tens). It
//    must be the time the user set, in the unit the device reported that
//    break in when that unit holds it exactly, else in µs as typed. A
//    gateway here is a newer one: a break it reported in tens takes the
//    nearest whole number of tens.
// Empty when they pass, else what is wrong.
QString judgeBreak(const QByteArray &before, const QByteArray &got, int layout, int recordSize, int port,
                   qint64 wantedMicros, SimQnrm::Product product)
{
    const TimingBytesAt at = breakBytes(layout);
    const int b = 18 + port * recordSize;
    const auto value = [](const QByteArray &d, int i) { return int(quint8(d.at(i))) << 8 | quint8(d.at(i + 1)); };
    const int oldUnit = quint8(before.at(b + at.units));
    const qint64 oldFactor = microsPerUnit(oldUnit, product);
    if (product == SimQnrm::Product::Gateway && oldUnit == 3)
        wantedMicros = (wantedMicros + 5) / 10 * 10;
    const bool oldHolds = oldFactor > 0 && wantedMicros % oldFactor == 0 && wantedMicros / oldFactor <= 0xFFFF;
    const int unit = quint8(got.at(b + at.units));
    const qint64 micros = value(got, b + at.values) * microsPerUnit(unit, product);
    const int wantedUnit = oldHolds ? oldUnit : 0;
    if (micros == wantedMicros && unit == wantedUnit)
        return {};
    return QStringLiteral("port %1 break: %2 in unit %3 (%4 µs), expected %5 µs in unit %6")
        .arg(port)
        .arg(value(got, b + at.values))
        .arg(unit)
        .arg(micros)
        .arg(wantedMicros)
        .arg(wantedUnit);
}

// The reply with the judged bytes of the edited break copied from `from`.
QByteArray withBreakOf(QByteArray reply, const QByteArray &from, int layout, int recordSize, int port)
{
    const TimingBytesAt at = breakBytes(layout);
    const int b = 18 + port * recordSize;
    for (int i : {b + at.values, b + at.values + 1, b + at.units})
        reply[i] = from.at(i);
    return reply;
}

// "port:field:text" rows set one timing of the simulated device's state.
bool preset(QList<PortConfig> &ports, const QString &row)
{
    const QStringList parts = row.split(QLatin1Char(':'));
    if (parts.size() != 3)
        return false;
    const int k = parts.at(0).toInt();
    if (k < 0 || k >= ports.size())
        return false;
    PortConfig &p = ports[k];
    const QString &field = parts.at(1);
    const QString &text = parts.at(2);
    if (field == QLatin1String("Break"))
        p.setBreak(text);
    else if (field == QLatin1String("MAB"))
        p.setMAB(text);
    else if (field == QLatin1String("MBB"))
        p.setMBB(text);
    else if (field == QLatin1String("Prot_stretch"))
        p.setProt_stretch(text);
    else
        return false;
    return true;
}

struct Window
{
    // The window's real link on port 6454; declared first, it outlives the window.
    UdpArtNetLink link;
    std::unique_ptr<MainFrame> frame = std::make_unique<MainFrame>(link, nullptr);
    MainFrame &f = *frame;
    Ui_MainFrame &ui = A::ui(*frame);

    Window()
    {
        QMetaObject::invokeMethod(&f, "adapterChosen", Q_ARG(QString, QStringLiteral("lo")));
        A::deviceList(f).setTimings({60, 100, 150});
        f.show();
        f.startRefresh();
    }
};

} // namespace

class TestUpdatePortsLo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void portsAfterTheWait();
    void closeDuringTheWait();
    void secondPacketsOfTheOtherFamilies();
    void portEditChangesOnlyThatPort_data();
    void portEditChangesOnlyThatPort();
    void universeTypedOnPage_data();
    void universeTypedOnPage();

private:
    QTemporaryDir dir;
};

void TestUpdatePortsLo::initTestCase()
{
    QVERIFY(dir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("LumivarkTest"));
    QCoreApplication::setApplicationName(QStringLiteral("test_update_ports_lo"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
}

void TestUpdatePortsLo::portsAfterTheWait()
{
    SimNetwork net;
    QVERIFY(net.start());
    SimDevice *sim = net.addDevice(railMountState(1851));
    QVERIFY(sim);
    const QString ip = sim->ip();
    Window w;
    MainFrame &f = w.f;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            const auto d = snapshot(f, ip);
            return d && d->getQnrm_decoded() > 0;
        }(),
        60000);
    constexpr int Wait = 2500;
    f.session().transfer().waits().ports = Wait;

    Device *live = nullptr;
    {
        auto locked = A::deviceList(f).lock();
        live = locked.findByIP(ip);
    }
    auto *copy = qobject_cast<QuennicRM *>(f.getEditableCopy(live));
    QVERIFY(copy);
    // A scope is edited with RDMnet on, as the Ethernet dialog takes it.
    copy->setRDMoE(2);
    copy->setScope(QStringLiteral("neu"));
    PortConfig *port = copy->getPortConfig().at(4);
    port->setPort_Conf(port->getPort_Conf() == 1 ? 2 : 1);
    port->setTX_Uni(0x0321);
    A::presentPending(f, copy, false);
    const quint8 wantedConf = port->getPort_Conf();

    // Observed from the event loop, which runs on during the wait.
    const int decodedAtStart = snapshot(f, ip)->getQuvReply_decoded();
    QSignalSpy finished(&f.session().transfer(), &TransferController::finished);
    QElapsedTimer clock;
    clock.start();
    QMetaObject::invokeMethod(&f, "on_Update_btn_clicked");
    // Inside the wait: the device has taken the settings, and the poll
    // thread kept decoding (nothing held port 6454).
    QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty()
                                 || (sim->state().settingsPackets == 1
                                     && snapshot(f, ip)->getQuvReply_decoded() > decodedAtStart),
                             60000);
    QVERIFY2(finished.isEmpty(), "the wait ended before the device took the settings and a reply was decoded");
    QCOMPARE(sim->state().portPackets, 0);
    QVERIFY(!w.ui.DynamicScreen->isEnabled() && !w.ui.Update_btn->isEnabled() && !w.ui.Discard_btn->isEnabled());
    QMetaObject::invokeMethod(&f, "on_Discard_btn_clicked");
    QVERIFY(w.ui.Log_textfield->toPlainText().contains(
        QStringLiteral("Während der Übertragung der Gerätedaten nicht möglich.")));
    // Update returned at once; the transfer ends after the wait.
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, Wait + 60000);
    QVERIFY(clock.elapsed() >= Wait);
    net.takePending();
    QCOMPARE(sim->state().portPackets, 1);
    QVERIFY(w.ui.DynamicScreen->isEnabled());
    QVERIFY(A::editableCopies(f).isEmpty());
    QVERIFY(f.session().transfer().sentRecords().first().ports);

    // The device reports the new records in its next QNRM reply.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            const auto d = snapshot(f, ip);
            auto *rm = qobject_cast<QuennicRM *>(d.get());
            return rm && rm->getPortConfig().at(4)->getTX_Uni() == 0x0321
                && rm->getPortConfig().at(4)->getPort_Conf() == wantedConf && rm->getScope() == QStringLiteral("neu");
        }(),
        60000);
    w.frame->close();
}

void TestUpdatePortsLo::closeDuringTheWait()
{
    SimNetwork net;
    QVERIFY(net.start());
    SimDevice *first = net.addDevice(railMountState(1861));
    SimDevice *second = net.addDevice(railMountState(1862));
    QVERIFY(first && second);
    Window w;
    MainFrame &f = w.f;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            const auto a = snapshot(f, first->ip());
            const auto b = snapshot(f, second->ip());
            return a && b && a->getQnrm_decoded() > 0 && b->getQnrm_decoded() > 0;
        }(),
        60000);
    // Longer than any busy machine takes to close the window: a close that
    // did not end the wait would keep the transfer running past it.
    constexpr int LongWait = 120000;
    f.session().transfer().waits().ports = LongWait;
    for (SimDevice *sim : {first, second}) {
        Device *live = nullptr;
        {
            auto locked = A::deviceList(f).lock();
            live = locked.findByIP(sim->ip());
        }
        auto *copy = qobject_cast<QuennicRM *>(f.getEditableCopy(live));
        copy->setRDMoE(2);
        copy->setScope(QStringLiteral("neu"));
        copy->getPortConfig().at(0)->setTX_Uni(0x0111);
        A::presentPending(f, copy, false);
    }
    QTimer::singleShot(300, &f, [&] { w.frame->close(); });
    QElapsedTimer clock;
    qint64 endedAfter = -1;
    bool visibleAtEnd = false;
    connect(&f.session().transfer(), &TransferController::finished, &f, [&] {
        endedAfter = clock.elapsed();
        visibleAtEnd = w.frame->isVisible();
    });
    clock.start();
    QMetaObject::invokeMethod(&f, "on_Update_btn_clicked");
    QTRY_VERIFY_WITH_TIMEOUT(endedAfter >= 0, 60000);
    // The wait ended at the close, long before its end; the window closes
    // only after the transfer's end.
    QVERIFY2(endedAfter < LongWait / 2, qPrintable(QString::number(endedAfter)));
    QVERIFY(visibleAtEnd);
    net.takePending();
    QCOMPARE(first->state().portPackets, 0);
    // Unsent devices stay pending: the first's ports, the second entirely.
    QCOMPARE(A::editableCopies(f).size(), 2);
    QVERIFY(A::editableCopies(f).entries().at(0).settingsEdited);
    QTRY_VERIFY_WITH_TIMEOUT(!w.frame->isVisible(), 60000);
    QCOMPARE(second->state().settingsPackets, 0);
}

void TestUpdatePortsLo::secondPacketsOfTheOtherFamilies()
{
    SimNetwork net;
    QVERIFY(net.start());
    SimDeviceState gw = makeQuvDevice(1871, SimProduct::Brontel, 10, false);
    gw.pollAnswers.append(SimReplyKind::QnrmReply);
    gw.ports = SimReplyStates::ports(16, SimQnrm::Product::Gateway, 2);
    gw.qnrmLayout = 17;
    gw.qnrmProduct = SimQnrm::Product::Gateway;
    SimDeviceState cx = makeQuvDevice(1872, SimProduct::Caldrix, 12, false);
    cx.pollAnswers.append(SimReplyKind::CxReply);
    cx.controller = SimReplyStates::controller(1);
    SimDeviceState dim = makeQuvDevice(1873, SimProduct::Dravin, 3, false);
    dim.pollAnswers.append(SimReplyKind::DimReply);
    dim.dimmer = SimReplyStates::dimmer(2);
    SimDevice *gateway = net.addDevice(gw);
    SimDevice *rail = net.addDevice(cx);
    SimDevice *dimmer = net.addDevice(dim);
    QVERIFY(gateway && rail && dimmer);

    Window w;
    MainFrame &f = w.f;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            const auto g = snapshot(f, gateway->ip());
            const auto c = snapshot(f, rail->ip());
            const auto d = snapshot(f, dimmer->ip());
            return g && c && d && g->getQnrm_decoded() > 0 && c->getCx_decoded() > 0 && d->getDim_decoded() > 0;
        }(),
        60000);
    // The rail controller keeps its real wait (2000 ms).
    f.session().transfer().waits().dimmer = 200;
    f.session().transfer().waits().gateway = 200;

    const auto copyOf = [&](SimDevice *sim) {
        Device *live = nullptr;
        {
            auto locked = A::deviceList(f).lock();
            live = locked.findByIP(sim->ip());
        }
        return f.getEditableCopy(live);
    };
    auto *g = qobject_cast<Brontel *>(copyOf(gateway));
    auto *c = qobject_cast<Caldrix *>(copyOf(rail));
    auto *v = qobject_cast<Dravin *>(copyOf(dimmer));
    QVERIFY(g && c && v);
    // An input of the gateway: records from 0 on are its inputs.
    g->getPortConfig().at(0)->setTX_Uni(0x0234);
    // The sample's timings (seconds, and tenfold values read back) do not
    // fit this gateway's 16-bit fields in tens of µs: usual values instead.
    for (PortConfig *p : g->getPortConfig()) {
        p->setBreak(QStringLiteral("200 \u00b5s"));
        p->setMAB(QStringLiteral("20 \u00b5s"));
        p->setMBB(QStringLiteral("0 \u00b5s"));
        p->setProt_stretch(QStringLiteral("40 \u00b5s"));
    }
    const int conf0 = g->getPortConfig().at(0)->getPort_Conf();
    // Below 128: the reply's byte is signed.
    c->setDMX_Start(100);
    c->setRanging(c->getRanging() ? 0 : 1);
    QByteArray bytes = c->getParameterSet().at(3)->getParameterBytes();
    bytes[5] = char(0x5A);
    c->getParameterSet().at(3)->setParameterBytes(bytes);
    v->getDimmerSetup().at(0)->setDMX_Addr(77);
    v->getDimmerSetup().at(7)->setDim_Curve(QStringLiteral("Fluor"));
    for (Device *copy : {static_cast<Device *>(g), static_cast<Device *>(c), static_cast<Device *>(v)})
        A::presentPending(f, copy, false);
    const std::unique_ptr<Device> sentRail(cloneDevice(c));
    const std::unique_ptr<Device> sentDimmer(cloneDevice(v));

    QSignalSpy finished(&f.session().transfer(), &TransferController::finished);
    QElapsedTimer clock;
    clock.start();
    QMetaObject::invokeMethod(&f, "on_Update_btn_clicked");
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 60000);
    QVERIFY(clock.elapsed() >= 2000);
    net.takePending();
    QVERIFY(gateway->state().portPackets == 1 && rail->state().busPackets == 1 && dimmer->state().dimmerPackets == 1);
    QVERIFY(A::editableCopies(f).isEmpty());
    // What the devices took.
    QCOMPARE(gateway->state().ports.at(0).getTX_Uni(), 0x0234);
    QCOMPARE(rail->state().controller.getDMX_Start(), 100);
    QCOMPARE(dimmer->state().dimmer.getDimmerSetup().at(0)->getDMX_Addr(), 77);
    QCOMPARE(dimmer->state().dimmer.getDimmerSetup().at(7)->getDim_Curve(), QStringLiteral("Fluor"));

    // A dimmer with joined DMX addresses keeps only the first channel's.
    if (auto *joined = qobject_cast<Dravin *>(sentDimmer.get()); joined->getJoin_DMX() || joined->getJoin_Setting()) {
        for (int j = 1; j < 24; ++j) {
            joined->getDimmerSetup().at(j)->setDMX_Addr(0);
            joined->getRelaySetup().at(j)->setDMX_Addr(0);
        }
    }
    // In the window, once their replies show it; the listed devices are
    // read once, as the poll thread may change them at any time.
    std::unique_ptr<Device> cl;
    std::unique_ptr<Device> dl;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            const auto gl = snapshot(f, gateway->ip());
            cl = snapshot(f, rail->ip());
            dl = snapshot(f, dimmer->ip());
            auto *gb = qobject_cast<Brontel *>(gl.get());
            return gb && gb->getPortConfig().at(0)->getTX_Uni() == 0x0234
                && gb->getPortConfig().at(0)->getPort_Conf() == conf0
                && gb->getPortConfig().at(0)->getBreak() == QStringLiteral("200 \u00b5s")
                && !BusSettingsPacket::busSettingsDiffer(*sentRail, cl.get())
                && !DimmerSettingsPacket::dimmerSettingsDiffer(*sentDimmer, dl.get());
        }(),
        60000);
    QCOMPARE(qobject_cast<Dravin *>(dl.get())->getDimmerSetup().at(7)->getDim_Curve(), QStringLiteral("Fluor"));
    QCOMPARE(qobject_cast<Dravin *>(dl.get())->getDimmerSetup().at(0)->getDMX_Addr(), 77);
    QCOMPARE(qobject_cast<Caldrix *>(cl.get())->getDMX_Start(), 100);
    w.frame->close();
}

void TestUpdatePortsLo::portEditChangesOnlyThatPort_data()
{
    QTest::addColumn<SimProduct>("product");
    QTest::addColumn<int>("stateIndex"); // the gateway's generation: 1 second, 2 third
    QTest::addColumn<int>("versionHi");
    QTest::addColumn<int>("versionLo");
    QTest::addColumn<QByteArray>("software"); // empty: the sample state's
    QTest::addColumn<int>("layout");          // the records it reports and takes
    QTest::addColumn<int>("port");
    QTest::addColumn<QStringList>("presets"); // "port:field:text", the device's state before
    QTest::addColumn<QString>("typed");       // the edited port's new break; empty: 330 or 340 µs
    QTest::addColumn<QString>("shown");       // the break read back; empty: as typed

    QTest::newRow("rail-mount 2.40, long records") << SimProduct::QuennicRM << 0 << 2 << 40 << QByteArray() << 17 << 4
                                                   << QStringList() << QString() << QString();
    QTest::newRow("rail-mount 3.15, short records") << SimProduct::QuennicRM << 0 << 3 << 15 << QByteArray() << 16
                                                    << 12 << QStringList() << QString() << QString();
    QTest::newRow("Brontel2 2.50, long records, stretch in frames")
        << SimProduct::Brontel << 1 << 2 << 50 << QByteArray() << 17 << 0 << QStringList() << QString() << QString();
    QTest::newRow("Brontel3 2.60, long records, stretch in frames")
        << SimProduct::Brontel << 2 << 2 << 60 << QByteArray("2.60 Brontel3") << 17 << 9 << QStringList() << QString()
        << QString();
    QTest::newRow("Brontel3 1.05, short records") << SimProduct::Brontel << 2 << 1 << 5 << QByteArray("1.05 Brontel3")
                                                  << 16 << 15 << QStringList() << QString() << QString();
    QTest::newRow("four-port node 2.10") << SimProduct::Quennic3 << 0 << 2 << 10 << QByteArray() << 17 << 2
                                         << QStringList() << QString() << QString();
    // Timings the device reports and the user leaves, on other ports.
    const QString us = QStringLiteral(" \u00b5s");
    QTest::newRow("Brontel2 2.50, 29752 µs and 5 µs left")
        << SimProduct::Brontel << 1 << 2 << 50 << QByteArray() << 17 << 0
        << QStringList{QStringLiteral("3:Break:29752") + us, QStringLiteral("7:MAB:5") + us,
                       QStringLiteral("8:MBB:29751") + us} << QString() << QString();
    QTest::newRow("Brontel2 2.50, 700 ms and 2 s left")
        << SimProduct::Brontel << 1 << 2 << 50 << QByteArray() << 17 << 0
        << QStringList{QStringLiteral("5:MBB:700 ms"), QStringLiteral("6:Break:2 s"),
                       QStringLiteral("9:MAB:656 ms")} << QString() << QString();
    QTest::newRow("Brontel3 1.05, short records, 29752 µs and 700 ms left")
        << SimProduct::Brontel << 2 << 1 << 5 << QByteArray("1.05 Brontel3") << 16 << 15
        << QStringList{QStringLiteral("2:MBB:29752") + us, QStringLiteral("4:Break:700 ms")} << QString()
        << QString();
    QTest::newRow("Brontel3 2.60, the edited port's own MBB of 700 ms left")
        << SimProduct::Brontel << 2 << 2 << 60 << QByteArray("2.60 Brontel3") << 17 << 9
        << QStringList{QStringLiteral("9:MBB:700 ms"), QStringLiteral("9:MAB:29753") + us} << QString() << QString();
    // A newer gateway that reports the edited port's break in tens of µs: a
    // new break that is no whole number of tens goes as the nearest in tens
    // (never in µs) and is logged. Reported in µs, it stays in µs.
    QTest::newRow("Brontel2 2.50, break in tens, 335 µs typed")
        << SimProduct::Brontel << 1 << 2 << 50 << QByteArray() << 17 << 0
        << QStringList{QStringLiteral("0:Break:20 *10\u00b5s")} << (QStringLiteral("335") + us)
        << (QStringLiteral("340") + us);
    QTest::newRow("Brontel3 1.05, short records, break in tens, 29753 µs typed")
        << SimProduct::Brontel << 2 << 1 << 5 << QByteArray("1.05 Brontel3") << 16 << 15
        << QStringList{QStringLiteral("15:Break:20 *10\u00b5s")} << (QStringLiteral("29753") + us)
        << (QStringLiteral("29750") + us);
    QTest::newRow("Brontel3 2.60, break in µs, 335 µs typed")
        << SimProduct::Brontel << 2 << 2 << 60 << QByteArray("2.60 Brontel3") << 17 << 9 << QStringList()
        << (QStringLiteral("335") + us) << QString();
}

void TestUpdatePortsLo::portEditChangesOnlyThatPort()
{
    QFETCH(SimProduct, product);
    QFETCH(int, stateIndex);
    QFETCH(int, versionHi);
    QFETCH(int, versionLo);
    QFETCH(QByteArray, software);
    QFETCH(int, layout);
    QFETCH(int, port);
    QFETCH(QStringList, presets);
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    static int index = 1880;
    SimDeviceState st = makeQuvDevice(index++, product, stateIndex, false);
    st.quv.versionHi = st.versionHi = quint8(versionHi);
    st.quv.versionLo = st.versionLo = quint8(versionLo);
    // The full reply's flag layout follows the firmware, as the device's does.
    st.quv.ftpFlagLayout = SimVariants::ftpLayoutByFirmware(product, st.versionHi, st.versionLo);
    if (!st.quv.ftpFlagLayout)
        st.quv.ftp = false;
    if (!software.isEmpty())
        st.quv.softwareVer = software;
    // The newer gateways run rtems.
    if (product == SimProduct::Brontel)
        st.quv.systemVersion = "rtems-5.1";
    QVERIFY(st.reportPorts(5));
    QCOMPARE(st.qnrmLayout, layout);
    for (const QString &row : std::as_const(presets))
        QVERIFY2(preset(st.ports, row), qPrintable(row));

    SimNetwork net;
    QVERIFY(net.start());
    SimDevice *sim = net.addDevice(st);
    QVERIFY(sim);
    const QString ip = sim->ip();
    Window w;
    MainFrame &f = w.f;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            const auto d = snapshot(f, ip);
            return d && d->getQnrm_decoded() > 0 && portsOf(d.get()).size() == int(st.ports.size());
        }(),
        60000);
    f.session().transfer().waits().ports = 200;
    f.session().transfer().waits().gateway = 200;

    const QList<PortConfig> before = portsOf(snapshot(f, ip).get());
    const QList<PortConfig> deviceBefore = sim->state().ports;
    {
        // The window read what the device reports.
        QList<PortConfig> read = before;
        QList<PortConfig *> records;
        for (PortConfig &r : read)
            records.append(&r);
        QCOMPARE(SimReplyStates::comparePorts(deviceBefore, records, layout, st.qnrmProduct), QString());
    }

    // Mode, universe, RDM and break of one port, the same on both sides.
    const PortConfig &old = before.at(port);
    const quint8 conf = quint8((old.getPort_Conf() + 1) % 5);
    const int universe = old.getTX_Uni() == 0x0321 ? 0x0322 : 0x0321;
    const quint8 rdm = old.getrdm() ? 0 : 1;
    const QString breakTime = !typed.isEmpty() ? typed
                              : old.getBreak() == QStringLiteral("330 \u00b5s") ? QStringLiteral("340 \u00b5s")
                                                                               : QStringLiteral("330 \u00b5s");
    const QString breakShown = shown.isEmpty() ? breakTime : shown;
    const auto edit = [&](PortConfig &p) {
        p.setPort_Conf(conf);
        p.setTX_Uni(universe);
        p.setrdm(rdm);
        p.setBreak(breakTime);
    };
    QList<PortConfig> expected = before;
    edit(expected[port]);
    expected[port].setBreak(breakShown);
    QList<PortConfig> deviceExpected = deviceBefore;
    edit(deviceExpected[port]);

    Device *live = nullptr;
    {
        auto locked = A::deviceList(f).lock();
        live = locked.findByIP(ip);
    }
    Device *copy = f.getEditableCopy(live);
    QVERIFY(copy);
    const QList<PortConfig *> copyPorts = portRecords(copy);
    QCOMPARE(copyPorts.size(), st.ports.size());
    edit(*copyPorts.at(port));
    A::presentPending(f, copy, false);

    QSignalSpy finished(&f.session().transfer(), &TransferController::finished);
    QMetaObject::invokeMethod(&f, "on_Update_btn_clicked");
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 60000);
    const QString log = w.ui.Log_textfield->toPlainText();
    QVERIFY2(!log.contains(QStringLiteral("nicht gesendet")), qPrintable(log.right(300)));
    // A break the device cannot take as typed is named with what went.
    const QString roundedLine = QStringLiteral(": Port %1, Breaklänge: als %2 gesendet, genauer nimmt das Gerät die "
                                               "Zeit nicht.")
                                    .arg(port + 1)
                                    .arg(breakShown);
    QVERIFY2(log.contains(roundedLine) == (breakShown != breakTime), qPrintable(log.right(300)));
    net.takePending();
    QCOMPARE(sim->state().portPackets, 1);
    const int decodedAtPacket = snapshot(f, ip)->getQnrm_decoded();
    // Only ports were edited: nothing else went out.
    QCOMPARE(sim->state().settingsPackets, 0);
    QVERIFY(A::editableCopies(f).isEmpty());

    // On the device: its whole port reply, byte for byte, the judged bytes
    // by their rule.
    const int recordSize = layout == 16 ? 40 : st.qnrmProduct == SimQnrm::Product::FourPort ? 52 : 76;
    const QByteArray replyBefore = SimQnrm::encode(deviceBefore, layout, st.qnrmProduct);
    const QByteArray reply = SimQnrm::encode(sim->state().ports, layout, st.qnrmProduct);
    QVERIFY2(reply.size() == replyBefore.size(), "the device's port reply changed its length");
    const QByteArray wantedReply = withBreakOf(SimQnrm::encode(deviceExpected, layout, st.qnrmProduct), reply,
                                               layout, recordSize, port);
    QVERIFY2(reply == wantedReply, qPrintable(QStringLiteral("the device's port reply:\n")
                                              + replyDifferences(wantedReply, reply, recordSize)
                                              + QStringLiteral("\nits ports:\n")
                                              + portDifferences(deviceExpected, sim->state().ports)));
    const QString judged = judgeBreak(replyBefore, reply, layout, recordSize, port,
                                      breakTime.section(QLatin1Char(' '), 0, 0).toLongLong(), st.qnrmProduct);
    QVERIFY2(judged.isEmpty(), qPrintable(judged));

    // In the window: every field of every port, once a reply sent after the
    // packet shows the edit.
    QList<PortConfig> after;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            const auto d = snapshot(f, ip);
            if (!d || d->getQnrm_decoded() <= decodedAtPacket)
                return false;
            after = portsOf(d.get());
            return after.size() == st.ports.size() && after.at(port).getTX_Uni() == universe
                && after.at(port).getPort_Conf() == conf && after.at(port).getrdm() == rdm
                && after.at(port).getBreak() == breakShown;
        }(),
        60000);
    const QString differences = portDifferences(expected, after);
    QVERIFY2(differences.isEmpty(), qPrintable(differences));
    QCOMPARE(sim->state().portPackets, 1);
    w.frame->close();
}

void TestUpdatePortsLo::universeTypedOnPage_data()
{
    QTest::addColumn<SimProduct>("product");
    QTest::addColumn<int>("stateIndex"); // the gateway's generation: 1 second
    QTest::addColumn<int>("port");       // from 0, as the device counts its records
    QTest::addColumn<QString>("edit");   // the page's universe edit that shows it
    QTest::addColumn<int>("listed");     // the listed record's RX_Uni beforehand; -1: as read
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("pends");

    // Firmware 2.x: the records carry an output's universe in the first
    // entry of its universe list, never in `RX_Uni`. The device's list
    // holds 9 for the port.
    for (const auto &[tag, product, stateIndex, port, edit] :
         {std::tuple{"rail-mount 2.40", SimProduct::QuennicRM, 0, 3, "rmport4_edit"},
          std::tuple{"Brontel2 2.50", SimProduct::Brontel, 1, 2, "bluni1_edit"}}) {
        QTest::addRow("%s: 5 typed", tag) << product << stateIndex << port << edit << -1 << "5" << true;
        // A listed record whose RX_Uni is 5 beside the entry 9 (as a list
        // saved at older firmware leaves it): the page shows 9, and 5
        // typed is a change.
        QTest::addRow("%s: RX_Uni 5 beside entry 9, 5 typed", tag)
            << product << stateIndex << port << edit << 5 << "5" << true;
        // The universe the page shows typed again: nothing to send.
        QTest::addRow("%s: RX_Uni 5 beside entry 9, 9 typed", tag)
            << product << stateIndex << port << edit << 5 << "9" << false;
    }
}

// A universe typed into the rail-mount or gateway page of firmware 2.x
// (Multimerge off): it goes into the field the device takes, so the
// device's port reply after the Update holds it as its first universe
// entry and nothing else changed (the rail-mount node's merge word takes
// the entry's bit), and no log line names it as not sent. Typed as the page
// shows it, it changes nothing.
void TestUpdatePortsLo::universeTypedOnPage()
{
    QFETCH(SimProduct, product);
    QFETCH(int, stateIndex);
    QFETCH(int, port);
    QFETCH(QString, edit);
    QFETCH(int, listed);
    QFETCH(QString, typed);
    QFETCH(bool, pends);

    static int index = 1940;
    SimDeviceState st = makeQuvDevice(index++, product, stateIndex, false);
    st.quv.versionHi = st.versionHi = 2;
    st.quv.versionLo = st.versionLo = product == SimProduct::Brontel ? 50 : 40;
    st.quv.ftpFlagLayout = SimVariants::ftpLayoutByFirmware(product, st.versionHi, st.versionLo);
    if (!st.quv.ftpFlagLayout)
        st.quv.ftp = false;
    if (product == SimProduct::Brontel)
        st.quv.systemVersion = "rtems-5.1";
    // With Multimerge on the page takes no typed universe.
    st.quv.multimerge = false;
    QVERIFY(st.reportPorts(7));
    QCOMPARE(st.qnrmLayout, 17);
    PortConfig &edited = st.ports[port];
    edited.setPort_Conf(1);
    QByteArray entries = edited.getUniverses();
    entries.resize(32, '\0');
    entries[0] = 0;
    entries[1] = 9;
    edited.setUniverses(entries);

    SimNetwork net;
    QVERIFY(net.start());
    SimDevice *sim = net.addDevice(st);
    QVERIFY(sim);
    const QString ip = sim->ip();
    Window w;
    MainFrame &f = w.f;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            const auto d = snapshot(f, ip);
            return d && d->getQnrm_decoded() > 0 && portsOf(d.get()).size() == int(st.ports.size());
        }(),
        60000);
    f.session().transfer().waits().ports = 200;
    f.session().transfer().waits().gateway = 200;
    if (listed >= 0) {
        // The listed record as a device list of older firmware left it; the
        // long records' replies never set it.
        auto locked = A::deviceList(f).lock();
        portRecords(locked.findByIP(ip)).at(port)->setRX_Uni(listed);
    }
    const QList<PortConfig> deviceBefore = sim->state().ports;

    // The device's port page, its universe typed as a user types it.
    QTreeWidgetItem *item = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (int i = 0; i < w.ui.Device_tree->topLevelItemCount() && !item; ++i) {
                if (w.ui.Device_tree->topLevelItem(i)->text(0).endsWith(QLatin1Char(' ') + ip))
                    item = w.ui.Device_tree->topLevelItem(i);
            }
            return item && item->childCount() == 1;
        }(),
        60000);
    w.ui.Device_tree->setCurrentItem(item->child(0));
    auto *field = w.ui.DynamicScreen->currentWidget()->findChild<QLineEdit *>(edit);
    QVERIFY(field);
    QVERIFY(field->isEnabled() && !field->isReadOnly());
    QCOMPARE(field->text(), QStringLiteral("9"));
    const int logBefore = w.ui.Log_textfield->document()->blockCount();
    // The keys reach the field that has the focus, as the user's do.
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    field->selectAll();
    QTest::keyClicks(field, typed);
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(field->text(), typed);
    const auto saidSince = [&] {
        QStringList said;
        for (QTextBlock b = w.ui.Log_textfield->document()->findBlockByNumber(logBefore); b.isValid(); b = b.next())
            said << b.text();
        return said.join(QLatin1Char('\n'));
    };
    QVERIFY2(!w.ui.Update_btn->isHidden() == pends, qPrintable(saidSince()));
    if (!pends) {
        QVERIFY2(!saidSince().contains(QStringLiteral("kein Paket")), qPrintable(saidSince()));
        w.frame->close();
        return;
    }

    QSignalSpy finished(&f.session().transfer(), &TransferController::finished);
    QMetaObject::invokeMethod(&f, "on_Update_btn_clicked");
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 60000);
    net.takePending();
    QCOMPARE(sim->state().portPackets, 1);
    // Nothing of it is named as not sent: it went.
    const QString log = saidSince();
    QVERIFY2(!log.contains(QStringLiteral("nicht gesendet")) && !log.contains(QStringLiteral("kein Paket")),
             qPrintable(log));

    // On the device: its whole port reply, byte for byte.
    QList<PortConfig> deviceExpected = deviceBefore;
    PortConfig &want = deviceExpected[port];
    QByteArray wanted = want.getUniverses();
    wanted[0] = char(typed.toInt() >> 8);
    wanted[1] = char(typed.toInt() & 0xFF);
    want.setUniverses(wanted);
    // The rail-mount node's merge word carries the first entry's bit.
    if (product == SimProduct::QuennicRM)
        want.setMergev2(want.getMergev2() | 0x10000);
    const int recordSize = st.qnrmProduct == SimQnrm::Product::FourPort ? 52 : 76;
    const QByteArray wantedReply = SimQnrm::encode(deviceExpected, 17, st.qnrmProduct);
    const QByteArray reply = SimQnrm::encode(sim->state().ports, 17, st.qnrmProduct);
    QVERIFY2(reply == wantedReply, qPrintable(QStringLiteral("the device's port reply:\n")
                                              + replyDifferences(wantedReply, reply, recordSize)
                                              + QStringLiteral("\nits ports:\n")
                                              + portDifferences(deviceExpected, sim->state().ports)));
    w.frame->close();
}

QTEST_MAIN(TestUpdatePortsLo)
#include "test_update_ports_lo.moc"
