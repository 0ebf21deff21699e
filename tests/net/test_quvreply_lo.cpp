// The maker's full reply end to end on adapter "lo": the real DeviceList
// in its poll thread, simulated devices of every product answering each
// poll with ArtPollReply, "QUV-State" and "QUV-Reply" (short and long form).
// Each device must end up in the list as an object of its product class
// whose fields equal the simulated device's state.
#include "model/discovery/devicelist.h"
#include "model/devices/products.h"
#include "sim/quvreply_check.h"
#include "sim/simnetwork.h"
#include "sim/simquvdevice.h"

#include <QThread>
#include "poller.h"

#include <QtTest>

#include <atomic>

namespace {

const QString Adapter = LoopbackAdapter;

struct Product
{
    SimProduct product;
    int stateIndex; // Brontel: 0, 1, 2 modulo 3 give its three generations
};

const Product products[] = {
    {SimProduct::Quennic, 0}, {SimProduct::Quennic3, 1}, {SimProduct::QuennicPSU, 2},
    {SimProduct::Dravin, 3},  {SimProduct::Solvane, 4},  {SimProduct::Ostavi, 5},
    {SimProduct::QuennicRM, 6}, {SimProduct::Brontel, 9}, {SimProduct::Brontel, 10},
    {SimProduct::Brontel, 11}, {SimProduct::Caldrix, 12},
};

// Discovery keeps the "QUV-State" of these products only.
bool keepsState(SimProduct p)
{
    return p != SimProduct::Solvane && p != SimProduct::Ostavi && p != SimProduct::Caldrix;
}

Device *findIP(const QList<Device *> &l, const QString &ip)
{
    for (Device *d : l)
        if (d->getIP() == ip)
            return d;
    return nullptr;
}

// Every simulated device's differences, "" when all match.
QString differences(DeviceList *list, const SimNetwork &net)
{
    QStringList out;
    auto l = list->lock();
    for (const SimDevice *s : net.devices()) {
        const SimDeviceState &st = s->state();
        const QStringList diff = SimQuvCheck::mismatches(findIP(l.devices(), s->ip()), st.quv, st.quvReplyLength,
                                                         keepsState(st.quv.product));
        if (!diff.isEmpty())
            out << s->ip() + QStringLiteral(": ") + diff.join(QStringLiteral("; "));
    }
    return out.join(QLatin1Char('\n'));
}

} // namespace

class TestQuvReplyLo : public QObject
{
    Q_OBJECT
private slots:
    void everyProductDiscoveredAndDecoded();
};

void TestQuvReplyLo::everyProductDiscoveredAndDecoded()
{
    SimNetwork net;
    QVERIFY(net.start());
    int index = 0;
    for (bool longForm : {false, true}) {
        for (const Product &p : products)
            QVERIFY(net.addDevice(makeQuvDevice(index++, p.product, p.stateIndex, longForm)));
    }

    Poller poller({20, 150, 300});
    // The first cycles broadcast: every device answers with its three
    // datagrams. Later cycles poll one by one, which refreshes again.
    QString diff;
    poller.cyclesUntil([&] {
        diff = differences(poller.list, net);
        return diff.isEmpty() && poller.done.load() >= 3;
    });
    QVERIFY2(diff.isEmpty(), qPrintable(diff));

    auto l = poller.list->lock();
    QCOMPARE(int(l.devices().size()), int(net.devices().size()));
    for (const SimDevice *s : net.devices()) {
        const Device *d = findIP(l.devices(), s->ip());
        QVERIFY(d);
        QCOMPARE(QString::fromLatin1(d->metaObject()->className()), SimQuvCheck::className(s->state().quv.product));
    }
}

QTEST_GUILESS_MAIN(TestQuvReplyLo)
#include "test_quvreply_lo.moc"
