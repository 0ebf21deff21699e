/*
 * Checks the decoding of the port, dimmer and controller replies at two levels. The round-trip
 * tests encode a generated state, decode the bytes into a device object and compare it with the
 * state, then spoil one value to show that the comparison notices. The end-to-end tests set up
 * simulated devices on loopback, run three poll cycles and compare the listed objects with the
 * simulated states, once with objects listed beforehand and once from an empty list. Comparisons
 * return a text that is empty on a match, so a failed test prints the difference. Simulated states
 * must be filled before the first cycle.
 */
#include "sim/cx_encoder.h"
#include "sim/dim_encoder.h"
#include "sim/qnrm_encoder.h"
#include "sim/replystates.h"

#include "sim/simnetwork.h"
#include "sim/simquvdevice.h"

#include "model/wire/cxreply.h"
#include "model/discovery/devicelist.h"
#include "model/wire/dimreply.h"
#include "model/wire/qnrmreply.h"
#include "model/devices/products.h"

#include "poller.h"

#include <QtTest>

#include <QThread>

#include <atomic>
#include <functional>
#include <memory>

using SimQnrm::Product;

// Lets the enum travel as a QVariant, which the "product" column and QFETCH need; the macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(SimQnrm::Product)

namespace {

const QString Adapter = LoopbackAdapter;

// One simulated product and the listed object it is matched to.
struct Simulated
{
    // Put before the difference in a failure message, since one test function covers several
    // devices.
    QString name;
    SimDevice *sim = nullptr;
    // Set by endToEndOnLo only. endToEndFromDiscovery leaves it and compare unset and looks its
    // objects up afresh in each check.
    Device *listed = nullptr;
    // Empty when the listed device shows the simulated state.
    std::function<QString()> compare;
};

// Creates the object to be listed beforehand, with the address and firmware of its simulated
// device. The two version bytes become one number: 2 and 50 give 2.50, 3 and 38 give 3.38.
template <typename T>
T *listed(const QString &product, const SimDevice *sim)
{
    auto *d = new T;
    d->setProduct_type(product);
    d->setIP(sim->ip());
    d->setFirmware_vers(float(sim->state().versionHi) + float(sim->state().versionLo) / 100.0f);
    return d;
}

// Changes the two texts in a local DeviceInfo and stores it back whole, so the other fields keep
// their values. For a gateway these texts matter to whether its port records are read.
void setSoftware(NetworkNode *n, const QString &dos, const QString &software)
{
    DeviceInfo info = n->getDeviceInfo();
    info.setDOS_ver(dos);
    info.setSoftware_ver(software);
    n->setDeviceInfo(info);
}

} // namespace

// Qt Test runs each _data slot before the slot of the same name and repeats that slot for every
// row. The slots share no members: each builds its own devices, so they can run alone or in any
// order.
class TestMakerReplies : public QObject
{
    Q_OBJECT
private slots:
    void qnrmRoundTrip_data();
    void qnrmRoundTrip();
    void dimRoundTrip_data();
    void dimRoundTrip();
    void cxRoundTrip_data();
    void cxRoundTrip();
    void endToEndOnLo();
    void endToEndFromDiscovery();
};

// The simulated devices' encoders and the program's decoders are written
// independently from the same byte tables: a state that goes through both
// must come back unchanged.
void TestMakerReplies::qnrmRoundTrip_data()
{
    // The values streamed into a row must follow the order and exact types of these columns:
    // product, layout, seed.
    QTest::addColumn<Product>("product");
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("seed");
    // Five rows for each of four seeds make 20. The rail-mount node and the gateway run with both
    // layouts, the four-port node with 17 only.
    for (int seed : {0, 1, 2, 3}) {
        QTest::addRow("rail-mount 16 seed %d", seed) << Product::RailMount << 16 << seed;
        QTest::addRow("rail-mount 17 seed %d", seed) << Product::RailMount << 17 << seed;
        QTest::addRow("gateway 16 seed %d", seed) << Product::Gateway << 16 << seed;
        QTest::addRow("gateway 17 seed %d", seed) << Product::Gateway << 17 << seed;
        QTest::addRow("four-port seed %d", seed) << Product::FourPort << 17 << seed;
    }
}

void TestMakerReplies::qnrmRoundTrip()
{
    QFETCH(Product, product);
    QFETCH(int, layout);
    QFETCH(int, seed);

    // Owns the object under test; the pointers in decoded refer to that object's port records and
    // are valid only while it lives.
    std::unique_ptr<Device> device;
    QList<PortConfig *> decoded;
    int count = 16;
    if (product == Product::RailMount) {
        auto *d = new QuennicRM;
        d->setProduct_type(QStringLiteral("OemZunTrelvonet"));
        device.reset(d);
    } else if (product == Product::Gateway) {
        auto *d = new Brontel;
        d->setProduct_type(QStringLiteral("OemQuvBrontel"));
        // The round trip needs a gateway whose records are read, hence the "rtems" text; the
        // gateway with "DOS" in endToEndOnLo keeps its default ports.
        DeviceInfo info = d->getDeviceInfo();
        info.setDOS_ver(QStringLiteral("rtems"));
        d->setDeviceInfo(info);
        device.reset(d);
    } else {
        auto *d = new Quennic3;
        d->setProduct_type(QStringLiteral("OemQuennic"));
        device.reset(d);
        // The number of generated ports has to fit the product: 4 here, 16 for the other two.
        count = 4;
    }
    const QList<PortConfig> sent = SimReplyStates::ports(count, product, seed);
    QnrmReply::decode(SimQnrm::encode(sent, layout, product), device.get());

    // The object is held as a plain Device, so its class has to be found again before the port
    // list can be fetched.
    if (auto *d = qobject_cast<QuennicRM *>(device.get()))
        decoded = d->getPortConfig();
    else if (auto *d = qobject_cast<Brontel *>(device.get()))
        decoded = d->getPortConfig();
    else if (auto *d = qobject_cast<Quennic3 *>(device.get()))
        decoded = d->getPortConfig();
    // Layout and product go into the comparison as well as into the encoder, so both have to be
    // given the same pair.
    QCOMPARE(SimReplyStates::comparePorts(sent, decoded, layout, product), QString());
    // The comparison sees a difference in the last port.
    decoded.last()->setPriority(decoded.last()->getPriority() + 1);
    // If this text were empty too, the comparison would accept anything and the match above would
    // prove nothing.
    QVERIFY(!SimReplyStates::comparePorts(sent, decoded, layout, product).isEmpty());
    QCOMPARE(device->getReply_type(), QStringLiteral("QUV-QNRMReply"));
}

void TestMakerReplies::dimRoundTrip_data()
{
    QTest::addColumn<int>("seed");
    for (int seed : {0, 1, 2, 3})
        QTest::addRow("seed %d", seed) << seed;
}

void TestMakerReplies::dimRoundTrip()
{
    QFETCH(int, seed);
    Dravin d;
    d.setProduct_type(QStringLiteral("OemQuvDravin"));
    const DravinFields sent = SimReplyStates::dimmer(seed);
    const QByteArray bytes = SimDim::encode(sent);
    // Checked before decoding: QCOMPARE leaves the function on failure, so a wrong length is
    // reported as such and not as a puzzling field difference.
    QCOMPARE(bytes.size(), DimReply::ChannelsLength);
    DimReply::decode(bytes, &d);
    QCOMPARE(SimReplyStates::compareDimmer(sent, d), QString());
    // Relies on the last channel's PWM being other than 0 for all four seeds; a generated 0 there
    // would make this change nothing and the next check fail.
    d.getDimmerSetup().last()->setPWM(0);
    QVERIFY(!SimReplyStates::compareDimmer(sent, d).isEmpty());
    QCOMPARE(d.getReply_type(), QStringLiteral("QUV-DimReply"));
}

void TestMakerReplies::cxRoundTrip_data()
{
    QTest::addColumn<int>("seed");
    for (int seed : {0, 1, 2, 3})
        QTest::addRow("seed %d", seed) << seed;
}

void TestMakerReplies::cxRoundTrip()
{
    QFETCH(int, seed);
    Caldrix c;
    c.setProduct_type(QStringLiteral("OemQuvCaldrix"));
    const CaldrixFields sent = SimReplyStates::controller(seed);
    const QByteArray bytes = SimCx::encode(sent);
    // The encoder has to produce exactly the decoder's minimum length, neither shorter nor longer.
    QCOMPARE(bytes.size(), CxReply::MinLength);
    CxReply::decode(bytes, &c);
    QCOMPARE(SimReplyStates::compareController(sent, c), QString());
    // 99 serves as the spoiled value, so no generated state may use it as the last patch device's
    // type.
    c.getPatchDevice().last()->setIO_Type(99);
    QVERIFY(!SimReplyStates::compareController(sent, c).isEmpty());
    QCOMPARE(c.getReply_type(), QStringLiteral("QUV-CXReply"));
}

// Every simulated product answers the discovery cycle's polls with its
// product reply; the real DeviceList on port 6454 decodes it into the
// product object listed at the device's address.
void TestMakerReplies::endToEndOnLo()
{
    SimNetwork net;
    QVERIFY(net.start());
    QList<Simulated> products;
    // Gives every simulated device a state number of its own and, through addPorts, a seed of its
    // own.
    int index = 0;
    // Appends the record even when no device could be added, and returns the pointer for the
    // caller to check: QVERIFY only leaves the function it stands in, so inside this lambda it
    // could not end the test.
    auto addSim = [&](const QString &name, SimReplyKind kind, quint8 versionHi, quint8 versionLo) {
        SimDeviceState st = SimDeviceState::make(index++);
        st.versionHi = versionHi;
        st.versionLo = versionLo;
        st.pollAnswers = {SimReplyKind::ArtPollReply, kind};
        SimDevice *sim = net.addDevice(st);
        products.append({name, sim, nullptr, {}});
        return sim;
    };
    auto addPorts = [&](const QString &name, Product product, int layout, int count, quint8 hi, quint8 lo) {
        SimDevice *sim = addSim(name, SimReplyKind::QnrmReply, hi, lo);
        if (!sim)
            return sim;
        // addSim has already advanced index, so the first device, made with number 0, gets ports
        // from seed 1 and the second from seed 2.
        sim->state().ports = SimReplyStates::ports(count, product, index);
        sim->state().qnrmLayout = layout;
        sim->state().qnrmProduct = product;
        return sim;
    };

    // Rail-mount node, both layouts.
    for (int layout : {16, 17}) {
        SimDevice *sim = addPorts(QStringLiteral("QuennicRM %1").arg(layout), Product::RailMount, layout, 16, 2, 2);
        QVERIFY(sim);
        auto *d = listed<QuennicRM>(QStringLiteral("OemZunTrelvonet"), sim);
        products.last().listed = d;
        // Captures by value, because sim, d and layout go out of scope with this pass while
        // compare runs after the last cycle.
        products.last().compare = [sim, d, layout] {
            return SimReplyStates::comparePorts(sim->state().ports, d->getPortConfig(), layout, Product::RailMount);
        };
    }
    // Gateway: "rtems" firmware with the 40-byte records; 2.50 "Brontel3"
    // firmware with 76-byte records, whose stretch times count frames.
    {
        SimDevice *sim = addPorts(QStringLiteral("Brontel 16"), Product::Gateway, 16, 16, 3, 38);
        QVERIFY(sim);
        auto *d = listed<Brontel>(QStringLiteral("OemQuvBrontel"), sim);
        setSoftware(d, QStringLiteral("rtems 4.11"), QStringLiteral("Brontel V3.38"));
        products.last().listed = d;
        products.last().compare = [sim, d] {
            return SimReplyStates::comparePorts(sim->state().ports, d->getPortConfig(), 16, Product::Gateway);
        };
    }
    {
        SimDevice *sim = addPorts(QStringLiteral("Brontel 17 fps"), Product::Gateway, 17, 16, 2, 50);
        QVERIFY(sim);
        // A different text for each port, "30 fps" on the first to "45 fps" on the last, so that
        // records put in the wrong order show up.
        for (int k = 0; k < 16; ++k)
            sim->state().ports[k].setProt_stretch(QStringLiteral("%1 fps").arg(30 + k));
        auto *d = listed<Brontel>(QStringLiteral("OemQuvBrontel"), sim);
        setSoftware(d, QStringLiteral("rtems 4.10"), QStringLiteral("Brontel3 V2.50"));
        products.last().listed = d;
        products.last().compare = [sim, d] {
            return SimReplyStates::comparePorts(sim->state().ports, d->getPortConfig(), 17, Product::Gateway);
        };
    }
    // Gateway firmware whose records are not read: its ports keep their
    // defaults whatever it sends.
    {
        SimDevice *sim = addPorts(QStringLiteral("Brontel old"), Product::Gateway, 17, 16, 3, 38);
        QVERIFY(sim);
        auto *d = listed<Brontel>(QStringLiteral("OemQuvBrontel"), sim);
        // The version is the same 3.38 as that of "Brontel 16" above, but the DOS text differs.
        setSoftware(d, QStringLiteral("DOS"), QStringLiteral("Brontel V3.38"));
        products.last().listed = d;
        // Default ports alone would also fit a device that never answered, so the check asks for a
        // sent reply too.
        products.last().compare = [sim, d]() -> QString {
            for (const PortConfig *p : d->getPortConfig())
                if (!(*p == PortConfig()))
                    return QStringLiteral("a port record changed");
            // The device was heard all the same.
            return sim->state().repliesSent > 0 ? QString() : QStringLiteral("no reply sent");
        };
    }
    {
        SimDevice *sim = addPorts(QStringLiteral("Quennic3"), Product::FourPort, 17, 4, 1, 5);
        QVERIFY(sim);
        auto *d = listed<Quennic3>(QStringLiteral("OemQuennic"), sim);
        products.last().listed = d;
        products.last().compare = [sim, d] {
            return SimReplyStates::comparePorts(sim->state().ports, d->getPortConfig(), 17, Product::FourPort);
        };
    }
    {
        SimDevice *sim = addSim(QStringLiteral("Dravin"), SimReplyKind::DimReply, 1, 20);
        QVERIFY(sim);
        sim->state().dimmer = SimReplyStates::dimmer(3);
        auto *d = listed<Dravin>(QStringLiteral("OemQuvDravin"), sim);
        products.last().listed = d;
        products.last().compare = [sim, d] { return SimReplyStates::compareDimmer(sim->state().dimmer, *d); };
    }
    {
        SimDevice *sim = addSim(QStringLiteral("Caldrix"), SimReplyKind::CxReply, 1, 10);
        QVERIFY(sim);
        sim->state().controller = SimReplyStates::controller(2);
        auto *d = listed<Caldrix>(QStringLiteral("OemQuvCaldrix"), sim);
        products.last().listed = d;
        products.last().compare = [sim, d] { return SimReplyStates::compareController(sim->state().controller, *d); };
    }

    // Declared after net, so it is destroyed before the simulated devices it polls.
    Poller p;
    {
        QList<Device *> all;
        for (const Simulated &pr : products)
            all.append(pr.listed);
        // The order matters: the final loop expects the device at each list position to be the one
        // at the same position in products.
        p.list->setList(all);
    }
    // Cycles 1 and 2 broadcast; every simulated device answers both.
    p.cycle();
    p.cycle();
    // Cycles are only requested by cycle(); done counts the finished ones, so the test has to wait
    // for it.
    QTRY_COMPARE_WITH_TIMEOUT(p.done.load(), 2, 60000);
    // Two answers to each of two polls make at least 4 replies per device.
    for (const Simulated &pr : products)
        QTRY_VERIFY_WITH_TIMEOUT(pr.sim->state().repliesSent >= 4, 60000);
    // A third cycle collects whatever arrived after the second one's drain.
    p.cycle();
    QTRY_COMPARE_WITH_TIMEOUT(p.done.load(), 3, 60000);

    // Held to the end of the function, so that the list is not changed between the comparisons.
    auto l = p.list->lock();
    // An equal count shows that no reply was listed as an additional device.
    QCOMPARE(l.devices().size(), products.size());
    for (const Simulated &pr : products) {
        // The pointer difference is the position in products, 2 for the third entry, which works
        // only because pr is a reference. Comparing pointers shows that the object listed
        // beforehand was filled, not replaced.
        QCOMPARE(l.devices().at(int(&pr - products.data())), pr.listed);
        QCOMPARE(pr.listed->getAlive_cnt(), 12);
        // Each block above has to set compare: calling an empty std::function throws.
        const QString difference = pr.compare();
        QVERIFY2(difference.isEmpty(), qPrintable(pr.name + QStringLiteral(": ") + difference));
    }
}

// The whole road on lo, from an empty list: each simulated product answers
// with ArtPollReply, "QUV-State", "QUV-Reply" and its product reply; the
// cycle lists it, the full reply promotes it to its product class and the
// product reply fills that object.
void TestMakerReplies::endToEndFromDiscovery()
{
    SimNetwork net;
    QVERIFY(net.start());
    QList<Simulated> sims;
    int index = 0;
    auto add = [&](const QString &name, SimProduct product, int stateIndex, SimReplyKind kind) {
        SimDeviceState st = makeQuvDevice(index++, product, stateIndex, false);
        // Appended, not assigned: the answers that makeQuvDevice set up are needed first to get
        // the device listed and promoted.
        st.pollAnswers.append(kind);
        SimDevice *sim = net.addDevice(st);
        sims.append({name, sim, nullptr, {}});
        return sim;
    };
    // The listed object of a simulated device, of class T, or null.
    auto listedAs = [](const SimDevice *sim, auto *tag, DeviceList::Locked &l) {
        using T = std::remove_pointer_t<decltype(tag)>;
        // Looks the device up by address each time instead of keeping a pointer, because the
        // object's class changes on promotion. The tag argument is a null pointer that only
        // carries the type T. An object still of another class gives null, just like one not
        // listed.
        for (Device *d : l.devices())
            if (d->getIP() == sim->ip())
                return qobject_cast<T *>(d);
        // Cast so that both return statements have the type T *; a bare nullptr would break the
        // deduction of the return type.
        return static_cast<T *>(nullptr);
    };

    // stateIndex selects what the device reports about itself, encoding and layout how its port
    // records are sent; the two sides are set independently.
    struct PortCase
    {
        const char *name;
        SimProduct product;
        int stateIndex; // the gateway's generation: 1 second, 2 third
        Product encoding;
        int layout;
        int count;
        // False when the program is expected to leave the sent records unread.
        bool decoded;
    };
    const PortCase portCases[] = {
        {"QuennicRM 16", SimProduct::QuennicRM, 6, Product::RailMount, 16, 16, true},
        {"QuennicRM 17", SimProduct::QuennicRM, 6, Product::RailMount, 17, 16, true},
        {"Brontel2 17 fps", SimProduct::Brontel, 10, Product::Gateway, 17, 16, true},
        {"Brontel2 16", SimProduct::Brontel, 10, Product::Gateway, 16, 16, true},
        {"Brontel3 not read", SimProduct::Brontel, 11, Product::Gateway, 17, 16, false},
        {"Quennic3", SimProduct::Quennic3, 1, Product::FourPort, 17, 4, true},
    };
    // One check for each entry of sims, added in the same order, since differences() takes the
    // name for check i from sims.at(i).
    QList<std::function<QString(DeviceList::Locked &)>> checks;
    for (const PortCase &c : portCases) {
        SimDevice *sim = add(QString::fromLatin1(c.name), c.product, c.stateIndex, SimReplyKind::QnrmReply);
        QVERIFY(sim);
        QList<PortConfig> ports = SimReplyStates::ports(c.count, c.encoding, index);
        // Applies to two rows, "Brontel2 17 fps" and "Brontel3 not read"; their ports count from
        // "25 fps" to "40 fps".
        if (c.layout == 17 && c.encoding == Product::Gateway) {
            // Second-generation gateway firmware 2.50 counts stretch times
            // in frames per second.
            for (int k = 0; k < ports.size(); ++k)
                ports[k].setProt_stretch(QStringLiteral("%1 fps").arg(25 + k));
        }
        sim->state().ports = ports;
        sim->state().qnrmLayout = c.layout;
        sim->state().qnrmProduct = c.encoding;
        // The capture copies the table row although c is a reference, so the check stays valid
        // after the loop. It takes the caller's lock instead of locking by itself.
        checks.append([=](DeviceList::Locked &l) -> QString {
            QList<PortConfig *> decoded;
            if (c.product == SimProduct::QuennicRM) {
                if (auto *d = listedAs(sim, static_cast<QuennicRM *>(nullptr), l))
                    decoded = d->getPortConfig();
            } else if (c.product == SimProduct::Brontel) {
                if (auto *d = listedAs(sim, static_cast<Brontel *>(nullptr), l))
                    decoded = d->getPortConfig();
            } else if (auto *d = listedAs(sim, static_cast<Quennic3 *>(nullptr), l)) {
                decoded = d->getPortConfig();
            }
            // Covers both a device not listed at all and one still listed under a more general
            // class.
            if (decoded.isEmpty())
                return QStringLiteral("not listed as its product class yet");
            if (c.decoded)
                return SimReplyStates::comparePorts(sim->state().ports, decoded, c.layout, c.encoding);
            // A single matching universe counts as decoded, so the generated universes must
            // differ, port by port, from those the object shows without this reply.
            for (int k = 0; k < decoded.size(); ++k)
                if (decoded.at(k)->getTX_Uni() == sim->state().ports.at(k).getTX_Uni())
                    return QStringLiteral("port %1 was decoded").arg(k);
            return {};
        });
    }
    {
        SimDevice *sim = add(QStringLiteral("Dravin"), SimProduct::Dravin, 3, SimReplyKind::DimReply);
        QVERIFY(sim);
        sim->state().dimmer = SimReplyStates::dimmer(1);
        checks.append([=](DeviceList::Locked &l) -> QString {
            auto *d = listedAs(sim, static_cast<Dravin *>(nullptr), l);
            return d ? SimReplyStates::compareDimmer(sim->state().dimmer, *d) : QStringLiteral("not a Dravin yet");
        });
    }
    {
        SimDevice *sim = add(QStringLiteral("Caldrix"), SimProduct::Caldrix, 12, SimReplyKind::CxReply);
        QVERIFY(sim);
        sim->state().controller = SimReplyStates::controller(3);
        checks.append([=](DeviceList::Locked &l) -> QString {
            auto *d = listedAs(sim, static_cast<Caldrix *>(nullptr), l);
            return d ? SimReplyStates::compareController(sim->state().controller, *d)
                     : QStringLiteral("not a Caldrix yet");
        });
    }

    // Runs all checks under one lock, so they see the same state of the list, and returns one line
    // per mismatch, such as "Dravin: not a Dravin yet"; an empty text means that everything
    // matches.
    auto differences = [&](DeviceList *list) {
        QStringList out;
        auto l = list->lock();
        for (int i = 0; i < checks.size(); ++i) {
            const QString d = checks.at(i)(l);
            if (!d.isEmpty())
                out << sims.at(i).name + QStringLiteral(": ") + d;
        }
        return out.join(QLatin1Char('\n'));
    };

    Poller p;
    p.cycle();
    p.cycle();
    QTRY_COMPARE_WITH_TIMEOUT(p.done.load(), 2, 60000);
    // Four answers to each of two polls make at least 8 replies per device.
    for (const Simulated &s : sims)
        QTRY_VERIFY_WITH_TIMEOUT(s.sim->state().repliesSent >= 8, 60000);
    // Takes in replies that came too late for the second cycle, so that the last product replies
    // are decoded before the comparison.
    p.cycle();
    QTRY_COMPARE_WITH_TIMEOUT(p.done.load(), 3, 60000);
    QCOMPARE(differences(p.list), QString());
    // Promotion must replace the entry: a leftover object beside the promoted one would raise the
    // count.
    QCOMPARE(p.list->getList().size(), sims.size());
}

// Runs under a QCoreApplication, whose event loop the QTRY waits keep turning; no display is
// needed.
QTEST_GUILESS_MAIN(TestMakerReplies)
#include "test_makerreplies.moc"
