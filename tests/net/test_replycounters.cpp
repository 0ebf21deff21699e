// Each maker reply a decoder wrote into a device advances that device's
// counter of its kind; a reply the decoder did not take does not. The
// counters survive promotion. Replies from the simulated devices' encoders.
// No sockets.
#include "model/discovery/devicelist.h"
#include "model/devices/products.h"
#include "model/discovery/replydispatch.h"
#include "sim/cx_encoder.h"
#include "sim/dim_encoder.h"
#include "sim/qnrm_encoder.h"
#include "sim/quvreply_encoder.h"
#include "sim/replystates.h"
#include "sim/fakeartnetlink.h"

#include <QtTest>

#include <functional>

using Make = std::function<Device *()>;
using Decode = std::function<void(DeviceList::Locked &, Device *)>;
// Registers the function types with Qt's meta-type system, so that QTest columns can store them
// and QFETCH can read them back.
Q_DECLARE_METATYPE(Make)
Q_DECLARE_METATYPE(Decode)

namespace {

// Shared by the listed devices and by the QUV-Reply encoder, so a reply carries the same address
// as the device it is decoded into.
const QString Address = QStringLiteral("127.0.0.5");

// Returns a factory instead of a device, so a table row holds no object and the device is first
// created when the row runs. The closure keeps the bare pointers type and dos, so pass string
// literals or other text that outlives the table.
template <typename T>
Make product(const char *type, const char *dos = nullptr)
{
    return [type, dos]() -> Device * {
        auto *d = new T;
        d->setProduct_type(QString::fromLatin1(type));
        d->setIP(Address);
        // The device info is set only on classes derived from NetworkNode; for another T this
        // branch is not compiled and a given dos is silently ignored.
        if constexpr (std::is_base_of_v<NetworkNode, T>) {
            if (dos) {
                DeviceInfo info = d->getDeviceInfo();
                info.setDOS_ver(QString::fromLatin1(dos));
                d->setDeviceInfo(info);
            }
        }
        return d;
    };
}

QByteArray quvReply(SimProduct p, int length)
{
    return SimQuvReply::encodeReply(SimQuvState::make(p, 0), QHostAddress(Address), length);
}

// Maps the table's kind column to a getter: 0 QUV-Reply, 1 QNRM, 2 Dim, 3 CX. Any other number
// also reads the CX counter, so a new kind needs its own case here and a higher bound in the loop
// of counts().
int counter(const Device &d, int kind)
{
    switch (kind) {
    case 0: return d.getQuvReply_decoded();
    case 1: return d.getQnrm_decoded();
    case 2: return d.getDim_decoded();
    default: return d.getCx_decoded();
    }
}

} // namespace

class TestReplyCounters : public QObject
{
    Q_OBJECT
private slots:
    void counts_data();
    void counts();
};

void TestReplyCounters::counts_data()
{
    QTest::addColumn<Make>("make");
    QTest::addColumn<Decode>("decode");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("expected");

    // Captures product and length by value because the closure outlives this function; the reply
    // is encoded anew at each call.
    auto quv = [](SimProduct p, int length) {
        return Decode([p, length](DeviceList::Locked &l, Device *d) { ReplyDispatch::decodeQuvReply(l, d, quvReply(p, length)); });
    };
    // Starts from the base class Device. A count lost when the promoted object takes its place
    // would show as 0 instead of 1 at the first comparison.
    QTest::newRow("QUV-Reply promotes a plain device")
        << Make([] {
               auto *d = new Device;
               d->setProduct_type(QStringLiteral("OemQuennic"));
               d->setRevision(QStringLiteral("13"));
               d->setIP(Address);
               return d;
           })
        << quv(SimProduct::Quennic, SimQuvReply::ShortLength) << 0 << 1;
    QTest::newRow("QUV-Reply in place") << product<Quennic>("OemQuennic") << quv(SimProduct::Quennic, SimQuvReply::LongLength)
                                        << 0 << 1;
    QTest::newRow("short QUV-Reply") << product<Quennic>("OemQuennic") << quv(SimProduct::Quennic, 700) << 0 << 0;
    QTest::newRow("QNRM rail-mount")
        << product<QuennicRM>("OemZunTrelvonet")
        << Decode([](DeviceList::Locked &l, Device *d) {
               ReplyDispatch::decodeQuvQnrmReply(
                   l, d, SimQnrm::encode(SimReplyStates::ports(16, SimQnrm::Product::RailMount, 1), 17, SimQnrm::Product::RailMount));
           })
        << 1 << 1;
    QTest::newRow("QNRM gateway that fills no records")
        << product<Brontel>("OemQuvBrontel", "DOS 6")
        << Decode([](DeviceList::Locked &l, Device *d) {
               ReplyDispatch::decodeQuvQnrmReply(
                   l, d, SimQnrm::encode(SimReplyStates::ports(16, SimQnrm::Product::Gateway, 1), 17, SimQnrm::Product::Gateway));
           })
        << 1 << 0;
    // Same reply and product type text as the rail-mount row, but the object is a base Device, and
    // here the count must stay 0.
    QTest::newRow("QNRM on a plain device")
        << Make([] {
               auto *d = new Device;
               d->setProduct_type(QStringLiteral("OemZunTrelvonet"));
               return d;
           })
        << Decode([](DeviceList::Locked &l, Device *d) {
               ReplyDispatch::decodeQuvQnrmReply(
                   l, d, SimQnrm::encode(SimReplyStates::ports(16, SimQnrm::Product::RailMount, 1), 17, SimQnrm::Product::RailMount));
           })
        << 1 << 0;
    QTest::newRow("Dim full") << product<Dravin>("OemQuvDravin")
                              << Decode([](DeviceList::Locked &l, Device *d) {
                                     ReplyDispatch::decodeQuvDimReply(l, d, SimDim::encode(DravinFields()));
                                 })
                              << 2 << 1;
    // The first 76 bytes of the reply that counts in the row above: a partial decode must not
    // advance the counter.
    QTest::newRow("Dim power stage only") << product<Dravin>("OemQuvDravin")
                                          << Decode([](DeviceList::Locked &l, Device *d) {
                                                 ReplyDispatch::decodeQuvDimReply(l, d, SimDim::encode(DravinFields()).left(76));
                                             })
                                          << 2 << 0;
    QTest::newRow("CX full") << product<Caldrix>("OemQuvCaldrix")
                             << Decode([](DeviceList::Locked &l, Device *d) {
                                    ReplyDispatch::decodeQuvCxReply(l, d, SimCx::encode(CaldrixFields()));
                                })
                             << 3 << 1;
    QTest::newRow("CX short") << product<Caldrix>("OemQuvCaldrix")
                              << Decode([](DeviceList::Locked &l, Device *d) {
                                     ReplyDispatch::decodeQuvCxReply(l, d, SimCx::encode(CaldrixFields()).left(1419));
                                 })
                              << 3 << 0;
}

// Runs one row: lists a single device, decodes the row's reply into it twice and checks the
// counters after each pass, all under one lock.
void TestReplyCounters::counts()
{
    QFETCH(Make, make);
    QFETCH(Decode, decode);
    QFETCH(int, kind);
    QFETCH(int, expected);
    FakeArtNetLink link;
    DeviceList list{link};
    auto locked = list.lock();
    locked.append(make());
    decode(locked, locked.devices().first());
    // Fetched from the list again, since decoding may have replaced the object that was passed in.
    const Device *once = locked.devices().first();
    QCOMPARE(counter(*once, kind), expected);
    // The next reply of the same kind counts on the object now listed.
    decode(locked, locked.devices().first());
    const Device *twice = locked.devices().first();
    // Expected 1 must now read 2, which a flag or a counter restarted by the second reply would
    // fail; expected 0 stays 0.
    QCOMPARE(counter(*twice, kind), 2 * expected);
    // A reply must not advance a counter of another kind, whether or not its own counted.
    for (int other = 0; other < 4; ++other) {
        if (other != kind)
            QCOMPARE(counter(*twice, other), 0);
    }
}

QTEST_GUILESS_MAIN(TestReplyCounters)
#include "test_replycounters.moc"
