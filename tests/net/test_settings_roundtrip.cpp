// The settings packet through the simulated devices' own reader and back
// through the program's reply decoder, for every family and the variants
// its layout depends on. Whole devices are compared, every field of every
// class level: an Update of one setting changes on the device that setting
// and nothing else (untouchedFieldsKept, and a sweep over random device
// states per family), and what a copy asks for is what the device reports
// next (editsArrive). No sockets.
#include "model/devices/clone.h"
#include "model/devices/products.h"
#include "model/wire/codetables.h"
#include "model/wire/quvreply.h"
#include "pages/core/bufferpage.h"
#include "onpurpose.h"
#include "sim/quvreply_encoder.h"
#include "sim/quvvariants.h"
#include "sim/settings_decoder.h"
#include "tests/core/devicediff.h"
#include "transfer/core/settingsdiffer.h"
#include "transfer/core/settingspacket.h"

#include <QtTest>

#include <map>
#include <memory>

Q_DECLARE_METATYPE(SimQuvState)
Q_DECLARE_METATYPE(SimVariants::Family)

namespace {

const QString Address = QStringLiteral("127.0.0.5");

// The object the program lists for the device after its poll reply and
// one full reply.
std::unique_ptr<Device> decoded(const SimQuvState &s)
{
    auto d = std::make_unique<Device>();
    d->setIP(Address);
    d->setProduct_type(SimQuvReply::productName(s.product));
    d->setFirmware_vers(QStringLiteral("%1.%2").arg(s.versionHi).arg(s.versionLo, 2, 10, QLatin1Char('0')).toFloat());
    const QByteArray rev = SimQuvReply::revision(s.product);
    d->setRevision(QString::fromUtf8(rev.constData(), rev.size()));
    std::unique_ptr<Device> out(
        QuvReply::decode(SimQuvReply::encodeReply(s, QHostAddress(Address), SimVariants::replyLength(s)), d.get()));
    if (out.get() == d.get())
        out.release();
    return out ? std::move(out) : std::move(d);
}

// One unrelated setting: the display time-out, to another text of its table.
void editScreenTimeout(NetworkNode &n)
{
    const QStringList texts = CodeTables::DisplayTimeoutCode.texts();
    n.setScreentimeout(texts.at((texts.indexOf(n.getScreentimeout()) + 1) % texts.size()));
}

struct Outcome
{
    QString failed;          // why no comparison could be made
    QStringList differences; // expected -> reported, per field
};

// The device reports `state`; the copy of its listed object is changed by
// `edit` and sent; the device applies the packet and reports again. The
// listed object after that reply must equal the copy, but for the fields
// set on purpose.
template <typename Edit>
Outcome updateOnce(SimQuvState state, Edit edit)
{
    Outcome o;
    const std::unique_ptr<Device> live = decoded(state);
    if (!qobject_cast<RDMDevice *>(live.get())) {
        o.failed = QStringLiteral("reply not decoded into a product class");
        return o;
    }
    std::unique_ptr<Device> copy(cloneDevice(live.get()));
    edit(*qobject_cast<NetworkNode *>(copy.get()));
    if (!SettingsPacket::settingsDiffer(*copy, live.get())) {
        o.failed = QStringLiteral("the edit does not count as a change");
        return o;
    }
    const SettingsPacket::Result built = SettingsPacket::build(*copy);
    if (!built.withheld.isEmpty()) {
        o.failed = QStringLiteral("packet withheld: ") + built.withheld;
        return o;
    }
    SimSettings::Received received;
    if (!SimSettings::apply(built.packet, state, &received) || received.address.toString() != Address) {
        o.failed = QStringLiteral("the device did not take the packet");
        return o;
    }
    std::unique_ptr<Device> after(cloneDevice(live.get()));
    const QByteArray reply = SimQuvReply::encodeReply(state, QHostAddress(Address), SimVariants::replyLength(state));
    if (QuvReply::decode(reply, after.get()) != after.get()) {
        o.failed = QStringLiteral("the next reply changed the object's class");
        return o;
    }
    std::unique_ptr<Device> expected(cloneDevice(copy.get()));
    setOnPurpose(*expected);
    if (!DeviceHelpers::sameFields(expected.get(), after.get())) {
        o.differences = DeviceHelpers::differences(expected.get(), after.get());
        if (o.differences.isEmpty())
            o.differences.append(QStringLiteral("fields differ"));
    }
    return o;
}

// Edits any editor may make, with texts from the code tables.
void editMany(NetworkNode &n)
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
    n.setDNS_discovery(n.getDNS_discovery() ? 0 : 1);
    if (auto *q = qobject_cast<Quennic *>(&n)) {
        q->setBreaktime(150);
        q->setContrast(33);
        q->setDMX_frames(30);
        q->setPIN(QStringLiteral("1234"));
        // Start screens with upper bits: the number travels with the kind.
        q->setDef_screen(QStringLiteral("FixScreen240"));
    }
    if (auto *q3 = qobject_cast<Quennic3 *>(&n))
        q3->setDisplayRotate(1);
    if (auto *r = qobject_cast<QuennicRM *>(&n)) {
        r->setDef_Screen(QStringLiteral("Big Addr16"));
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
        // As the buffer page does; buffer 3 may be one the device reports unused.
        BufferPage::apply(*c->getBuffer().at(2), BufferPage::Field::TxUniverse, QStringLiteral("291"));
        BufferPage::apply(*c->getBuffer().at(5), BufferPage::Field::RxUniverse, QStringLiteral("801"));
        c->setRemoteIP(QStringLiteral("127.0.0.66"));
    }
    if (auto *v = qobject_cast<Dravin *>(&n)) {
        v->setFan_Control(QStringLiteral("1+2 Normal"));
        v->setJoin_DMX(1);
        v->setDomain(QStringLiteral("dimmer.example"));
    }
}

// States per family in the sweep.
constexpr int SweepStates = 300;

} // namespace

class TestSettingsRoundTrip : public QObject
{
    Q_OBJECT
private slots:
    void untouchedFieldsKept_data();
    void untouchedFieldsKept();
    void sweep_data();
    void sweep();
    void editsArrive_data();
    void editsArrive();
};

void TestSettingsRoundTrip::untouchedFieldsKept_data()
{
    QTest::addColumn<SimQuvState>("state");
    for (const SimVariants::Variant &v : SimVariants::all())
        QTest::newRow(v.name.constData()) << v.state;
}

void TestSettingsRoundTrip::untouchedFieldsKept()
{
    QFETCH(SimQuvState, state);
    const Outcome o = updateOnce(state, editScreenTimeout);
    QVERIFY2(o.failed.isEmpty(), qPrintable(o.failed));
    QVERIFY2(o.differences.isEmpty(), qPrintable(o.differences.join(QStringLiteral("\n  "))));
}

void TestSettingsRoundTrip::sweep_data()
{
    QTest::addColumn<SimVariants::Family>("family");
    for (const SimVariants::Family f : SimVariants::families())
        QTest::newRow(SimVariants::familyName(f).constData()) << f;
}

// Random device states of one family, from a fixed seed: a field nobody
// thought of that the writer sends other than the reader read shows here.
// Each differing field is named once, with the first state that showed it.
void TestSettingsRoundTrip::sweep()
{
    QFETCH(SimVariants::Family, family);
    QRandomGenerator rng(0x5E77 + quint32(family));
    std::map<QString, QString> firstSeen;
    QStringList failures;
    for (int i = 0; i < SweepStates; ++i) {
        const Outcome o = updateOnce(SimVariants::random(family, rng), editScreenTimeout);
        if (!o.failed.isEmpty())
            failures.append(QStringLiteral("state %1: %2").arg(i).arg(o.failed));
        for (const QString &d : o.differences) {
            const QString field = d.section(QLatin1Char(':'), 0, 0);
            firstSeen.emplace(field, QStringLiteral("state %1: %2").arg(i).arg(d));
        }
    }
    for (const auto &[field, example] : firstSeen)
        failures.append(example);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("\n  "))));
}

void TestSettingsRoundTrip::editsArrive_data()
{
    untouchedFieldsKept_data();
}

// Many settings at once, as the property dialog may change them: the device
// reports each of them back, and nothing else changes.
void TestSettingsRoundTrip::editsArrive()
{
    QFETCH(SimQuvState, state);
    const Outcome o = updateOnce(state, editMany);
    QVERIFY2(o.failed.isEmpty(), qPrintable(o.failed));
    QVERIFY2(o.differences.isEmpty(), qPrintable(o.differences.join(QStringLiteral("\n  "))));
}

QTEST_GUILESS_MAIN(TestSettingsRoundTrip)
#include "test_settings_roundtrip.moc"
