// The comparison's port rows of a gateway against the packets an Update
// sends: an edit of an output record's break, MAB, receive universe or
// universe list is listed exactly when the packets planned for the edited
// copy carry other bytes than those planned for the unedited one. Each
// gateway the simulator offers, decoded by the program's readers from the
// simulator's full reply and port reply. No sockets.
#include "net/decodedstate.h"
#include "model/devices/clone.h"
#include "model/devices/products.h"
#include "model/wire/qnrmreply.h"
#include "sim/qnrm_encoder.h"
#include "sim/quvvariants.h"
#include "sim/simdevice.h"
#include "transfer/core/configcompare.h"
#include "transfer/core/transferplan.h"

#include <QtTest>

#include <functional>
#include <memory>

using Edit = std::function<void(PortConfig &record)>;
Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(SimQuvState)

namespace {

const QString Address = QStringLiteral("127.0.0.5");

// An output on every generation: the first gateway's output 1, a later
// one's port 3.
constexpr int EditedRecord = 2;

// The gateway as the program lists it after its full reply and, where the
// device reports them, its ports.
std::unique_ptr<Device> listed(const SimQuvState &quv)
{
    std::unique_ptr<Device> d = decodedState(quv, Address);
    d->setQuvReply_decoded(1);
    SimDeviceState dev;
    dev.quv = quv;
    if (dev.reportPorts(3)) {
        QnrmReply::decode(SimQnrm::encode(dev.ports, dev.qnrmLayout, dev.qnrmProduct), d.get());
        d->setQnrm_decoded(1);
    }
    return d;
}

// The bytes an Update sends the device for `copy`, part by part.
QList<QByteArray> planned(const Device &copy, const Device &live)
{
    Transfer::Waits none;
    none.ports = none.portsMoved = none.gateway = none.gatewayMoved = 0;
    const Transfer::EntryPlan plan = Transfer::planEntry(copy, &live, false, true, none);
    QList<QByteArray> out;
    for (const Transfer::Datagram &d : plan.datagrams)
        out.append(d.bytes);
    out.append(plan.second.bytes);
    return out;
}

QString otherTiming(const QString &text)
{
    return text == QLatin1String("1230 \u00b5s") ? QStringLiteral("1240 \u00b5s") : QStringLiteral("1230 \u00b5s");
}

} // namespace

class TestComparePortRows : public QObject
{
    Q_OBJECT
private slots:
    void rowListedExactlyWhenCarried_data();
    void rowListedExactlyWhenCarried();
};

void TestComparePortRows::rowListedExactlyWhenCarried_data()
{
    QTest::addColumn<SimQuvState>("state");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QString>("suffix");

    struct Field
    {
        const char *name;
        const char *suffix;
        Edit edit;
    };
    const Field fields[] = {
        {"break", " Break_Time",
         [](PortConfig &p) { p.setTiming(PortTiming::Break, otherTiming(p.timing(PortTiming::Break))); }},
        {"MAB", " MAB_Time", [](PortConfig &p) { p.setTiming(PortTiming::MAB, otherTiming(p.timing(PortTiming::MAB))); }},
        {"receive universe", " Universe Receive", [](PortConfig &p) { p.setRX_Uni((p.getRX_Uni() + 1) % 0x8000); }},
        {"universe list", " Universes Receive", [](PortConfig &p) {
             QByteArray list = p.getUniverses();
             list.resize(32, '\0');
             list[0] = char(quint8(list.at(0)) ^ 0x05);
             p.setUniverses(list);
         }},
    };

    QList<SimVariants::Variant> gateways;
    for (const SimVariants::Variant &v : SimVariants::all()) {
        if (v.state.product != SimProduct::Brontel)
            continue;
        gateways.append(v);
        // The first gateway without the operating-system marker at the
        // edges of its firmware ranges.
        if (v.name == "gateway 1.90") {
            for (const auto &[hi, lo] : {std::pair{1, 5}, std::pair{1, 13}, std::pair{3, 0}, std::pair{3, 10}}) {
                SimQuvState s = v.state;
                s.versionHi = quint8(hi);
                s.versionLo = quint8(lo);
                s.softwareVer = QStringLiteral("%1.%2 Brontel").arg(hi).arg(lo, 2, 10, QLatin1Char('0')).toLatin1();
                gateways.append({"first gateway " + QByteArray::number(hi) + "." + QByteArray::number(lo).rightJustified(2, '0'),
                                 s});
            }
        }
    }
    QVERIFY(gateways.size() >= 7);
    for (const SimVariants::Variant &v : std::as_const(gateways)) {
        for (const Field &f : fields)
            QTest::addRow("%s: %s", v.name.constData(), f.name) << v.state << f.edit << QString::fromLatin1(f.suffix);
    }
}

void TestComparePortRows::rowListedExactlyWhenCarried()
{
    QFETCH(SimQuvState, state);
    QFETCH(Edit, edit);
    QFETCH(QString, suffix);

    const std::unique_ptr<Device> live = listed(state);
    auto *gateway = qobject_cast<Brontel *>(live.get());
    QVERIFY(gateway);
    const std::unique_ptr<Device> unedited(cloneDevice(live.get()));
    const std::unique_ptr<Device> copy(cloneDevice(live.get()));
    PortConfig &record = *qobject_cast<Brontel *>(copy.get())->getPortConfig().at(EditedRecord);
    const PortConfig before = record;
    edit(record);
    QVERIFY(!(record == before));

    const bool carried = planned(*copy, *live) != planned(*unedited, *live);
    const QStringList rows = ConfigCompare::differences(*copy, *live, true);
    QStringList named;
    for (const QString &row : rows) {
        if (row.endsWith(suffix))
            named.append(row);
    }
    QVERIFY2(named.size() == (carried ? 1 : 0),
             qPrintable(QStringLiteral("packets %1 the edit; rows: %2")
                            .arg(carried ? QStringLiteral("carry") : QStringLiteral("do not carry"), rows.join(u", "))));
}

QTEST_GUILESS_MAIN(TestComparePortRows)
#include "test_compare_portrows.moc"
