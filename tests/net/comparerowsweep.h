#pragma once

// The rows the comparison gives, found by running it: each simulated
// variant, and drawn states of each family, decoded by the program's
// readers from the simulated device's replies and compared with the same
// device moved to other settings (every setting of another drawn state,
// other port, dimmer and bus records), both ways and with compare mode on
// and off. Every byte of the port, dimmer and bus replies is also moved,
// so each record field differs. No sockets, no widgets.

#include "net/restoreround.h"
#include "transfer/core/configcompare.h"
#include "sim/simartnet.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QMap>
#include <QSet>
#include <QStringList>

#include <algorithm>

namespace CompareRowSweep {

// The dimmer's relays and the rail controller's slave devices as another
// state holds them: the drawn states keep these records whatever the seed,
// and count no slave device.
inline void otherRecords(SimDeviceState &s)
{
    s.controller.setSlaveCount(30);
    for (PatchDevice *p : s.controller.getPatchDevice()) {
        p->setParam_Set(p->getParam_Set() == 1 ? 2 : 1);
        p->setYokeBuffer(p->getYokeBuffer() == 1 ? 2 : 1);
        p->setYokeStartAddress(p->getYokeStartAddress() + 1);
        p->setExtraCh_Buffer(p->getExtraCh_Buffer() == 1 ? 2 : 1);
        p->setExtraChannelStart(p->getExtraChannelStart() + 1);
        p->setExtraChannelCount(p->getExtraChannelCount() == 1 ? 2 : 1);
        p->setIO_Type(p->getIO_Type() == 1 ? 2 : 1);
    }
    const auto moved = [](RelaySetup &r) {
        r.setDMX_Addr(r.getDMX_Addr() == 1 ? 2 : 1);
        r.setSwitch_Lvl(r.getSwitch_Lvl() == 1 ? 2 : 1);
        r.setBackup_Lvl(r.getBackup_Lvl() ? 0 : 1);
        r.setManual_Lvl(r.getManual_Lvl() ? 0 : 1);
    };
    for (RelaySetup *r : s.dimmer.getRelaySetup())
        moved(*r);
    for (RelaySetup *r : s.dimmer.getOptRelaySetup())
        moved(*r);
}

// The replies with every byte of the port, dimmer and bus records moved
// (one higher, or each bit flipped): every record field, flags included,
// holds another value. The product replies' heads (the port reply's up to
// its layout word) stay.
inline QList<QByteArray> everyRecordByteMoved(QList<QByteArray> answers, quint8 (*move)(quint8))
{
    for (QByteArray &d : answers) {
        const quint16 op = SimArtNet::opcode(d);
        constexpr quint16 PortReply = 0x5159, DimmerReply = 0x5157, BusReply = 0x5155;
        const int from = op == PortReply ? 18 : op == DimmerReply || op == BusReply ? 16 : -1;
        if (from < 0)
            continue;
        for (int i = from; i < d.size(); ++i)
            d[i] = char(move(quint8(d[i])));
    }
    return answers;
}

// Each row found, with the classes of the devices (as the program's
// readers made them) it was found for.
using Found = QMap<QString, QSet<QString>>;

// The rows of two decoded objects, both ways, with compare mode on and off.
inline void collect(Found &rows, const SimDeviceState &one, const SimDeviceState &other)
{
    const std::unique_ptr<Device> a = RestoreRound::decodedReplies(SimDevice(one).pollAnswers());
    const QList<QByteArray> answers = SimDevice(other).pollAnswers();
    const auto higher = [](quint8 b) { return quint8(b + 1); };
    const auto flipped = [](quint8 b) { return quint8(~b); };
    for (const QList<QByteArray> &replies :
         {answers, everyRecordByteMoved(answers, higher), everyRecordByteMoved(answers, flipped)}) {
        const std::unique_ptr<Device> b = RestoreRound::decodedReplies(replies);
        QVERIFY(a && b);
        const auto add = [&rows](const Device &d, const QString &row) {
            rows[row].insert(QString::fromLatin1(d.metaObject()->className()));
        };
        for (const bool compareMode : {false, true}) {
            for (const ConfigCompare::PartRow &row : ConfigCompare::partRows(*a, *b, compareMode))
                add(*a, row.name);
            for (const ConfigCompare::PartRow &row : ConfigCompare::partRows(*b, *a, compareMode))
                add(*b, row.name);
        }
        // The same device at another address, in compare mode.
        const std::unique_ptr<Device> moved(cloneDevice(b.get()));
        moved->setIP(QStringLiteral("127.0.9.9"));
        for (const ConfigCompare::PartRow &row : ConfigCompare::partRows(*moved, *a, true))
            add(*moved, row.name);
    }
}

// The sweep: every variant against the same device moved to a drawn
// state of its family, and pairs of drawn states of each family: every
// row found, with the device classes it was found for.
inline Found found()
{
    QRandomGenerator rng(9117);
    Found found;
    int seed = 0;
    for (const SimVariants::Variant &v : SimVariants::all()) {
        const SimDeviceState saved = RestoreRound::deviceOf(v.state, ++seed % 8);
        for (int draw = 0; draw < 2; ++draw) {
            const SimQuvState drawn = SimVariants::random(RestoreRound::familyOf(v.state), rng);
            SimDeviceState later = RestoreRound::movedTo(saved, drawn, (seed + 3 + draw) % 8);
            otherRecords(later);
            collect(found, saved, later);
        }
    }
    for (const SimVariants::Family family : SimVariants::families()) {
        for (int draw = 0; draw < 8; ++draw) {
            const SimDeviceState saved = RestoreRound::deviceOf(SimVariants::random(family, rng), draw);
            SimDeviceState later = RestoreRound::movedTo(saved, SimVariants::random(family, rng), (draw + 5) % 8);
            otherRecords(later);
            collect(found, saved, later);
        }
    }
    return found;
}

// The rows the sweep finds, sorted.
inline QStringList rows()
{
    return found().keys();
}

// The kinds of record the rows name that no row of `rows` reaches: the
// sweep must reach them all.
inline QStringList unreachedRecords(const QStringList &rows)
{
    QStringList out;
    for (const char *record : {"Port", "DMX-In", "Buffer", "Dimmer ", "Relay ", "OptRelay ", "PSU", "SlaveDevice"}) {
        const bool reached = std::any_of(rows.cbegin(), rows.cend(), [record](const QString &row) {
            return row.startsWith(QLatin1String(record)) && row.contains(QRegularExpression(QStringLiteral("^\\D+\\d")));
        });
        if (!reached)
            out << QString::fromLatin1(record);
    }
    return out;
}

} // namespace CompareRowSweep
