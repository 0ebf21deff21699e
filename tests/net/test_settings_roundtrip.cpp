// The settings packet through the simulated devices' own reader and back
// through the program's reply decoder, for every family: what the copy
// asked for is what the device reports next. No sockets.
#include "model/devices/clone.h"
#include "model/devices/products.h"
#include "model/wire/quvreply.h"
#include "sim/quvreply_encoder.h"
#include "sim/settings_decoder.h"
#include "transfer/core/settingsdiffer.h"
#include "transfer/core/settingspacket.h"

#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(SimProduct)

namespace {

const QString Address = QStringLiteral("127.0.0.5");

std::unique_ptr<Device> decoded(const SimQuvState &s, int length)
{
    auto d = std::make_unique<Device>();
    d->setIP(Address);
    d->setProduct_type(SimQuvReply::productName(s.product));
    d->setFirmware_vers(QStringLiteral("%1.%2").arg(s.versionHi).arg(s.versionLo, 2, 10, QLatin1Char('0')).toFloat());
    const QByteArray rev = SimQuvReply::revision(s.product);
    d->setRevision(QString::fromUtf8(rev.constData(), rev.size()));
    std::unique_ptr<Device> out(QuvReply::decode(SimQuvReply::encodeReply(s, QHostAddress(Address), length), d.get()));
    if (out.get() == d.get())
        out.release();
    return out ? std::move(out) : std::move(d);
}

// Edits any editor may make, with texts from the code tables.
void edit(NetworkNode &n)
{
    n.setSubnet(QStringLiteral("255.255.0.0"));
    n.setGateway(QStringLiteral("127.0.0.254"));
    n.setProtocol(QStringLiteral("sACN;Art-Net"));
    n.setNet_rate(QStringLiteral("1s"));
    n.setTimeout(QStringLiteral("12s"));
    n.setScreentimeout(QStringLiteral("5min"));
    n.setMenutimeout(QStringLiteral("1min"));
    n.setDomain(QStringLiteral("stage.example;backup.example"));
    n.setScope(QStringLiteral("scope-neu"));
    n.setSyslog_IP(QStringLiteral("127.0.0.9"));
    n.setSyslog_port(600);
    n.setDNS(QStringLiteral("127.0.0.53"));
    n.setTelnet(n.getTelnet() ? 0 : 1);
    n.setMDNS(1);
    n.setLog_prio(QStringLiteral("INFO"));
    n.setDebug(1);
    n.setArtnet4(1);
    n.setArtnet2ip_index(1);
    n.setBroker_IP(QStringLiteral("127.0.0.77"));
    n.setBroker_port(8888);
    n.setNet_len(300);
    // The packet always sets the remote bit.
    n.setArtnet_remote(1);
    if (auto *q = qobject_cast<Quennic *>(&n)) {
        q->setBreaktime(150);
        q->setContrast(33);
        q->setDMX_frames(30);
        q->setPIN(QStringLiteral("1234"));
    }
    // Start screens with upper bits: the number travels with the kind.
    if (auto *q = qobject_cast<Quennic *>(&n))
        q->setDef_screen(QStringLiteral("FixScreen240"));
    if (auto *r = qobject_cast<QuennicRM *>(&n))
        r->setDef_Screen(QStringLiteral("Big Addr16"));
    if (auto *q3 = qobject_cast<Quennic3 *>(&n))
        q3->setDisplayRotate(1);
    if (auto *r = qobject_cast<QuennicRM *>(&n)) {
        r->setMultimerge(1);
        r->setBeep(0);
        r->setPIN(QStringLiteral("4321"));
    }
    if (auto *g = qobject_cast<Brontel *>(&n)) {
        g->setSLMode(QStringLiteral("6 In"));
        g->setSLXTime_In(7);
        g->setPort6Termination(1);
        g->setRemoteIP(QStringLiteral("127.0.0.66"));
    }
    if (auto *c = qobject_cast<Caldrix *>(&n)) {
        c->setRanging(1);
        c->getBuffer().at(2)->setTX_Uni(0x0123);
        c->getBuffer().at(5)->setRX_Uni(0x0321);
        c->setRemoteIP(QStringLiteral("127.0.0.66"));
    }
    if (auto *v = qobject_cast<Dravin *>(&n)) {
        v->setFan_Control(QStringLiteral("1+2 Normal"));
        v->setJoin_DMX(1);
        v->setDomain(QStringLiteral("dimmer.example"));
    }
}

#define LV_CMP(T, Key)                                                                                      \
    if (auto *x = qobject_cast<const T *>(&a); x && qobject_cast<const T *>(&b)                          \
        && !(x->get##Key() == qobject_cast<const T *>(&b)->get##Key()))                                  \
        out.append(QStringLiteral(#Key));

// Names of the packet's fields that came back differently.
QStringList differences(const Device &a, const Device &b)
{
    QStringList out;
    LV_CMP(NetworkNode, Protocol) LV_CMP(NetworkNode, Timeout) LV_CMP(NetworkNode, Net_rate)
    LV_CMP(NetworkNode, Net_len) LV_CMP(NetworkNode, IPmode) LV_CMP(NetworkNode, Subnet)
    LV_CMP(NetworkNode, Gateway) LV_CMP(NetworkNode, DNS) LV_CMP(NetworkNode, Domain) LV_CMP(NetworkNode, MDNS)
    LV_CMP(NetworkNode, Telnet) LV_CMP(NetworkNode, DNS_discovery) LV_CMP(NetworkNode, Artnet3_net)
    LV_CMP(NetworkNode, Artnet_broad) LV_CMP(NetworkNode, ACNdraft) LV_CMP(NetworkNode, Artnet4)
    LV_CMP(NetworkNode, ChPrio) LV_CMP(NetworkNode, Artnet2ip_index) LV_CMP(NetworkNode, Artnet_remote)
    LV_CMP(NetworkNode, TX_checksum) LV_CMP(NetworkNode, RX_checksum) LV_CMP(NetworkNode, Ethspeed_auto)
    LV_CMP(NetworkNode, Ethduplex) LV_CMP(NetworkNode, Menutimeout) LV_CMP(NetworkNode, Screentimeout)
    LV_CMP(NetworkNode, Screenevents) LV_CMP(NetworkNode, PIN) LV_CMP(NetworkNode, Debug)
    LV_CMP(NetworkNode, Log_prio) LV_CMP(NetworkNode, Log_target) LV_CMP(NetworkNode, Log_src)
    LV_CMP(NetworkNode, Syslog_IP) LV_CMP(NetworkNode, Syslog_port) LV_CMP(NetworkNode, Brokermode)
    LV_CMP(NetworkNode, Broker_IP) LV_CMP(NetworkNode, Broker_port) LV_CMP(NetworkNode, Scope)
    LV_CMP(NetworkNode, FTP) LV_CMP(RDMDevice, RDMoE) LV_CMP(RDMDevice, Discovery_interv)
    LV_CMP(RDMDevice, RDMoption) LV_CMP(Quennic, Breaktime) LV_CMP(Quennic, MAB) LV_CMP(Quennic, DMX_frames)
    LV_CMP(Quennic, DMX_len) LV_CMP(Quennic, FrontLED) LV_CMP(Quennic, Def_screen) LV_CMP(Quennic, Contrast)
    LV_CMP(Quennic, Ports_In) LV_CMP(Quennic, Ports_Out) LV_CMP(Quennic3, EncoderInvert)
    LV_CMP(Quennic3, DisplayRotate) LV_CMP(Dravin, Demo) LV_CMP(Dravin, Freq_Adjust) LV_CMP(Dravin, Join_DMX)
    LV_CMP(Dravin, Join_Setting) LV_CMP(Dravin, Fan_Control) LV_CMP(QuennicRM, Ranging)
    LV_CMP(QuennicRM, Dev_Profile) LV_CMP(QuennicRM, Fanspeed) LV_CMP(QuennicRM, Front_LED) LV_CMP(QuennicRM, Beep)
    LV_CMP(QuennicRM, Def_Screen) LV_CMP(QuennicRM, Multimerge) LV_CMP(Brontel, Ranging) LV_CMP(Brontel, Multimerge)
    LV_CMP(Brontel, Beep) LV_CMP(Brontel, Fanspeed) LV_CMP(Brontel, Break) LV_CMP(Brontel, MAB)
    LV_CMP(Brontel, DMX_Frames) LV_CMP(Brontel, Filter) LV_CMP(Brontel, BL_remote) LV_CMP(Brontel, RemoteTimeout)
    LV_CMP(Brontel, RemoteIP) LV_CMP(Brontel, PB_Address) LV_CMP(Brontel, PB_Buffermode) LV_CMP(Brontel, SLMode)
    LV_CMP(Brontel, SLXSavebuffer) LV_CMP(Brontel, SLXOutbuffer) LV_CMP(Brontel, SLXTime_In)
    LV_CMP(Brontel, SLXTime_Out) LV_CMP(Brontel, SLXDimTime_In) LV_CMP(Brontel, SLXDimTime_Out)
    LV_CMP(Brontel, SLXDim_Timeout) LV_CMP(Brontel, SLXDimmode) LV_CMP(Brontel, SLXPageTimeout)
    LV_CMP(Brontel, Port6Termination) LV_CMP(Brontel, Port7Termination) LV_CMP(Brontel, StaticFilter)
    LV_CMP(Caldrix, Timeouts) LV_CMP(Caldrix, CX_remote) LV_CMP(Caldrix, RemoteIP) LV_CMP(Caldrix, RemoteTimeout)
    LV_CMP(Caldrix, FrontLED) LV_CMP(Caldrix, MAnetRemote) LV_CMP(Caldrix, Flagbit0) LV_CMP(Caldrix, Flagbit3)
    LV_CMP(Caldrix, Demo) LV_CMP(Caldrix, Ranging)
    if (auto *x = qobject_cast<const Caldrix *>(&a)) {
        const QList<PortConfig *> xb = x->getBuffer();
        const QList<PortConfig *> yb = qobject_cast<const Caldrix *>(&b)->getBuffer();
        for (int k = 0; k < xb.size() && k < yb.size(); ++k) {
            if (xb[k]->getTX_Uni() != yb[k]->getTX_Uni() || xb[k]->getRX_Uni() != yb[k]->getRX_Uni()
                || xb[k]->getTX_Sub() != yb[k]->getTX_Sub() || xb[k]->getRX_Sub() != yb[k]->getRX_Sub())
                out.append(QStringLiteral("Buffer %1").arg(k));
        }
    }
    return out;
}

#undef LV_CMP

} // namespace

class TestSettingsRoundTrip : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
};

void TestSettingsRoundTrip::roundTrip_data()
{
    QTest::addColumn<SimProduct>("product");
    QTest::addColumn<int>("index");
    const struct
    {
        const char *name;
        SimProduct product;
        int index;
    } cases[] = {
        {"Quennic", SimProduct::Quennic, 0},       {"Quennic3", SimProduct::Quennic3, 1},
        {"QuennicPSU", SimProduct::QuennicPSU, 2}, {"Dravin", SimProduct::Dravin, 3},
        {"Solvane", SimProduct::Solvane, 4},       {"Ostavi", SimProduct::Ostavi, 5},
        {"QuennicRM", SimProduct::QuennicRM, 6},   {"Brontel older", SimProduct::Brontel, 9},
        {"Brontel2", SimProduct::Brontel, 10},     {"Brontel3", SimProduct::Brontel, 11},
        {"Caldrix", SimProduct::Caldrix, 12},
    };
    for (const auto &c : cases)
        QTest::newRow(c.name) << c.product << c.index;
}

void TestSettingsRoundTrip::roundTrip()
{
    QFETCH(SimProduct, product);
    QFETCH(int, index);
    SimQuvState state = SimQuvState::make(product, index);
    // Devices that keep FTP in the DNS-discovery bit run the rtems system,
    // the marker the packet goes by.
    if (state.ftpFlagLayout)
        state.systemVersion = "rtems 4.11";
    // The dimmer's domain is one 64-byte text.
    const int length = product == SimProduct::Dravin ? SimQuvReply::ShortLength : SimQuvReply::LongLength;
    const std::unique_ptr<Device> live = decoded(state, length);
    QVERIFY(qobject_cast<RDMDevice *>(live.get()));

    std::unique_ptr<Device> copy(cloneDevice(live.get()));
    edit(*qobject_cast<NetworkNode *>(copy.get()));
    QVERIFY(SettingsPacket::settingsDiffer(*copy, live.get()));

    const SettingsPacket::Result built = SettingsPacket::build(*copy);
    QVERIFY2(built.withheld.isEmpty(), qPrintable(built.withheld));
    QVERIFY(built.packet.size() == SettingsPacket::ShortLength || built.packet.size() == SettingsPacket::LongLength);
    SimSettings::Received received;
    QVERIFY(SimSettings::apply(built.packet, state, &received));
    QCOMPARE(received.address.toString(), Address);

    // The device's next reply, decoded into the listed object.
    std::unique_ptr<Device> after(cloneDevice(live.get()));
    Device *current = QuvReply::decode(SimQuvReply::encodeReply(state, QHostAddress(Address), length), after.get());
    QCOMPARE(current, after.get());
    if (product == SimProduct::Brontel) {
        // Above 3.0 a gateway always counts as changed.
        after->setFirmware_vers(2.5f);
        copy->setFirmware_vers(2.5f);
    }
    if (product == SimProduct::Caldrix) {
        // The rail controller's packet carries `CX_remote` in the PIN's
        // bytes, and its reply reads both from there.
        QCOMPARE(qobject_cast<Caldrix *>(after.get())->getCX_remote(), qobject_cast<Caldrix *>(copy.get())->getCX_remote());
        qobject_cast<NetworkNode *>(copy.get())->setPIN(qobject_cast<NetworkNode *>(after.get())->getPIN());
    }
    const QStringList diff = differences(*copy, *after);
    QVERIFY2(diff.isEmpty(), qPrintable(diff.join(QLatin1Char(' '))));
    QVERIFY(!SettingsPacket::settingsDiffer(*copy, after.get()));
    auto *c = qobject_cast<NetworkNode *>(copy.get());
    auto *a = qobject_cast<NetworkNode *>(after.get());
    QCOMPARE(a->getDomain(), c->getDomain());
    QCOMPARE(a->getScope(), c->getScope());
    QCOMPARE(a->getPIN(), c->getPIN());
    if (auto *q = qobject_cast<Quennic *>(copy.get())) {
        auto *qa = qobject_cast<Quennic *>(after.get());
        QCOMPARE(qa->getBreaktime(), q->getBreaktime());
        QCOMPARE(qa->getContrast(), q->getContrast());
    }
}

QTEST_GUILESS_MAIN(TestSettingsRoundTrip)
#include "test_settings_roundtrip.moc"
