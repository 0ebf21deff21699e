// Update with a second packet on adapter "lo", with shortened waits: the
// rail-mount node's settings go first, its port records after the family's
// wait, during which the window handles events, the poll thread keeps
// decoding, the page and buttons are disabled and guarded actions refused.
// A close during the wait stops sending and closes after the transfer.

#include "gui/mainframeaccess.h"
#include "ui_mainframe.h"
#include "model/net/udpartnetlink.h"

#include "model/devices/clone.h"
#include "model/devices/products.h"
#include "sim/replystates.h"
#include "sim/simnetwork.h"
#include "sim/simquvdevice.h"
#include "transfer/core/bussettingspacket.h"
#include "transfer/core/dimmersettingspacket.h"
#include "transfer/core/portsettingspacket.h"

#include <QtTest>

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

using A = MainFrameAccess;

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
    copy->setScope(QStringLiteral("neu"));
    PortConfig *port = copy->getPortConfig().at(4);
    port->setPort_Conf(port->getPort_Conf() == 1 ? 2 : 1);
    port->setTX_Uni(0x0321);
    A::presentPending(f, copy, false);
    const quint8 wantedConf = port->getPort_Conf();

    // Observe the wait from the event loop, which runs on meanwhile.
    int settingsDuring = -1, portsDuring = -1, decodedAtStart = -1, decodedDuring = -1;
    bool disabledDuring = false, refusedDuring = false;
    decodedAtStart = snapshot(f, ip)->getQuvReply_decoded();
    QTimer::singleShot(Wait - 500, &f, [&] {
        settingsDuring = sim->state().settingsPackets;
        portsDuring = sim->state().portPackets;
        decodedDuring = snapshot(f, ip)->getQuvReply_decoded();
        disabledDuring = !w.ui.DynamicScreen->isEnabled() && !w.ui.Update_btn->isEnabled()
                      && !w.ui.Discard_btn->isEnabled();
        QMetaObject::invokeMethod(&f, "on_Discard_btn_clicked");
        refusedDuring = w.ui.Log_textfield->toPlainText().contains(
            QStringLiteral("Während der Übertragung der Gerätedaten nicht möglich."));
    });
    QSignalSpy finished(&f.session().transfer(), &TransferController::finished);
    QElapsedTimer clock;
    clock.start();
    QMetaObject::invokeMethod(&f, "on_Update_btn_clicked");
    // Update returns at once; the transfer ends after the wait.
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, Wait + 20000);
    QVERIFY(clock.elapsed() >= Wait);

    QCOMPARE(settingsDuring, 1);
    QCOMPARE(portsDuring, 0);
    QVERIFY(disabledDuring);
    QVERIFY(refusedDuring);
    // The poll thread kept decoding: nothing held port 6454.
    QVERIFY(decodedDuring > decodedAtStart);
    QTRY_COMPARE_WITH_TIMEOUT(sim->state().portPackets, 1, 10000);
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
    f.session().transfer().waits().ports = 5000;
    for (SimDevice *sim : {first, second}) {
        Device *live = nullptr;
        {
            auto locked = A::deviceList(f).lock();
            live = locked.findByIP(sim->ip());
        }
        auto *copy = qobject_cast<QuennicRM *>(f.getEditableCopy(live));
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
    QTRY_VERIFY_WITH_TIMEOUT(endedAfter >= 0, 20000);
    // The wait ended at the close, long before its 5 s; the window closes
    // only after the transfer's end.
    QVERIFY(endedAfter < 4000);
    QVERIFY(visibleAtEnd);
    QCOMPARE(first->state().portPackets, 0);
    // Unsent devices stay pending: the first's ports, the second entirely.
    QCOMPARE(A::editableCopies(f).size(), 2);
    QVERIFY(A::editableCopies(f).entries().at(0).settingsEdited);
    QTRY_VERIFY_WITH_TIMEOUT(!w.frame->isVisible(), 10000);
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
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 30000);
    QVERIFY(clock.elapsed() >= 2000);
    QTRY_VERIFY_WITH_TIMEOUT(gateway->state().portPackets == 1 && rail->state().busPackets == 1
                                 && dimmer->state().dimmerPackets == 1,
                             10000);
    QVERIFY(A::editableCopies(f).isEmpty());

    // A dimmer with joined DMX addresses keeps only the first channel's.
    if (auto *joined = qobject_cast<Dravin *>(sentDimmer.get()); joined->getJoin_DMX() || joined->getJoin_Setting()) {
        for (int j = 1; j < 24; ++j) {
            joined->getDimmerSetup().at(j)->setDMX_Addr(0);
            joined->getRelaySetup().at(j)->setDMX_Addr(0);
        }
    }
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            const auto gl = snapshot(f, gateway->ip());
            const auto cl = snapshot(f, rail->ip());
            const auto dl = snapshot(f, dimmer->ip());
            auto *gb = qobject_cast<Brontel *>(gl.get());
            return gb && gb->getPortConfig().at(0)->getTX_Uni() == 0x0234
                && gb->getPortConfig().at(0)->getPort_Conf() == conf0
                && gb->getPortConfig().at(0)->getBreak() == QStringLiteral("200 \u00b5s")
                && !BusSettingsPacket::busSettingsDiffer(*sentRail, cl.get())
                && !DimmerSettingsPacket::dimmerSettingsDiffer(*sentDimmer, dl.get());
        }(),
        60000);
    const auto dl = snapshot(f, dimmer->ip());
    QCOMPARE(qobject_cast<Dravin *>(dl.get())->getDimmerSetup().at(7)->getDim_Curve(), QStringLiteral("Fluor"));
    QCOMPARE(qobject_cast<Dravin *>(dl.get())->getDimmerSetup().at(0)->getDMX_Addr(), 77);
    QCOMPARE(qobject_cast<Caldrix *>(snapshot(f, rail->ip()).get())->getDMX_Start(), 100);
    w.frame->close();
}

QTEST_MAIN(TestUpdatePortsLo)
#include "test_update_ports_lo.moc"
