/*
 * Builds devices by class name, fills them with recognizable values and compares two of them, so
 * that one test routine can cover the whole class tree. A test can loop over classNames(), create
 * each object with make() and fill it with mark(). sameFields() then compares two objects by
 * value, while records() and allDistinct() look at the addresses of the records instead of their
 * contents. Class membership is tested with qobject_cast, so an object passes through the branch
 * of a base class as well as its own. Nothing here frees a device.
 */
#pragma once

// Test helpers over the device class tree: construction by class name,
// level-by-level comparison, the records a device holds, and marking every
// level with non-default values.

#include "model/devices/clone.h"
#include "model/devices/products.h"

#include <QSet>
#include <QStringList>

namespace DeviceHelpers {

// The start screen under each class's own accessor; empty for a class
// without one and for null.
inline QString startScreen(const Device *d)
{
    // A cast of null gives null, so a null device falls through to the empty string without a
    // check of its own.
    if (const auto *q = qobject_cast<const Quennic *>(d))
        return q->getDef_screen();
    if (const auto *s = qobject_cast<const Solvane *>(d))
        return s->getDef_screen();
    if (const auto *o = qobject_cast<const Ostavi *>(d))
        return o->getDef_screen();
    // This accessor is spelled with a capital S, so one template calling getDef_screen would not
    // compile for this class.
    if (const auto *r = qobject_cast<const QuennicRM *>(d))
        return r->getDef_Screen();
    return QString();
}

// The names make() understands, built on the first call; the reference stays valid afterwards. A
// new class needs its name here, a branch in make() and a sameLevel line in sameFields(), or its
// own fields go uncompared.
inline const QStringList &classNames()
{
    static const QStringList names = {
        QStringLiteral("Device"), QStringLiteral("NetworkNode"), QStringLiteral("RDMDevice"),
        QStringLiteral("Quennic"), QStringLiteral("Quennic3"), QStringLiteral("QuennicPSU"),
        QStringLiteral("Dravin"), QStringLiteral("Solvane"), QStringLiteral("Ostavi"),
        QStringLiteral("QuennicRM"), QStringLiteral("Brontel"), QStringLiteral("Caldrix"),
    };
    return names;
}

// Returns a new object without a parent, which the caller must delete, or null when no name
// matches. The match is exact and case-sensitive: "quennic" gives null.
inline Device *make(const QString &name)
{
    if (name == QLatin1String("Device")) return new Device;
    if (name == QLatin1String("NetworkNode")) return new NetworkNode;
    if (name == QLatin1String("RDMDevice")) return new RDMDevice;
    if (name == QLatin1String("Quennic")) return new Quennic;
    if (name == QLatin1String("Quennic3")) return new Quennic3;
    if (name == QLatin1String("QuennicPSU")) return new QuennicPSU;
    if (name == QLatin1String("Dravin")) return new Dravin;
    if (name == QLatin1String("Solvane")) return new Solvane;
    if (name == QLatin1String("Ostavi")) return new Ostavi;
    if (name == QLatin1String("QuennicRM")) return new QuennicRM;
    if (name == QLatin1String("Brontel")) return new Brontel;
    if (name == QLatin1String("Caldrix")) return new Caldrix;
    return nullptr;
}

// Compares one class level of two devices. A device without the level casts to null: if both lack
// it, the level counts as equal and cmp is not called; if just one lacks it, the result is false.
// The caller must name T, because it cannot be deduced from a lambda.
template <typename T>
bool sameLevel(const Device *a, const Device *b, bool (*cmp)(const T *, const T *))
{
    const T *x = qobject_cast<const T *>(a);
    const T *y = qobject_cast<const T *>(b);
    if (!x || !y)
        return !x && !y;
    return cmp(x, y);
}

// Every field of every level equal (records by value), same class levels.
inline bool sameFields(const Device *a, const Device *b)
{
    // Both pointers are dereferenced here before any cast, so neither may be null. The chain stops
    // at the first level that differs.
    return a->deviceFields() == b->deviceFields()
        && sameLevel<NetworkNode>(a, b, [](const NetworkNode *x, const NetworkNode *y) { return x->networkNodeFields() == y->networkNodeFields(); })
        && sameLevel<RDMDevice>(a, b, [](const RDMDevice *x, const RDMDevice *y) { return x->rdmDeviceFields() == y->rdmDeviceFields(); })
        && sameLevel<Quennic>(a, b, [](const Quennic *x, const Quennic *y) { return x->quennicFields() == y->quennicFields(); })
        && sameLevel<Quennic3>(a, b, [](const Quennic3 *x, const Quennic3 *y) { return x->quennic3Fields() == y->quennic3Fields(); })
        && sameLevel<QuennicPSU>(a, b, [](const QuennicPSU *x, const QuennicPSU *y) { return x->quennicPSUFields() == y->quennicPSUFields(); })
        && sameLevel<Dravin>(a, b, [](const Dravin *x, const Dravin *y) { return x->dravinFields() == y->dravinFields(); })
        && sameLevel<Solvane>(a, b, [](const Solvane *x, const Solvane *y) { return x->solvaneFields() == y->solvaneFields(); })
        && sameLevel<Ostavi>(a, b, [](const Ostavi *x, const Ostavi *y) { return x->ostaviFields() == y->ostaviFields(); })
        && sameLevel<QuennicRM>(a, b, [](const QuennicRM *x, const QuennicRM *y) { return x->quennicRMFields() == y->quennicRMFields(); })
        && sameLevel<Brontel>(a, b, [](const Brontel *x, const Brontel *y) { return x->brontelFields() == y->brontelFields(); })
        && sameLevel<Caldrix>(a, b, [](const Caldrix *x, const Caldrix *y) { return x->caldrixFields() == y->caldrixFields(); });
}

// Widens typed pointers to plain addresses so that lists of different record types fit one result.
// A null entry would be kept.
template <typename T>
void addAll(QList<const void *> &out, const QList<T *> &list)
{
    for (T *r : list)
        out.append(r);
}

// Addresses of every record the device holds, in a fixed order.
inline QList<const void *> records(const Device *d)
{
    QList<const void *> out;
    // Separate ifs instead of an else chain, so an object belonging to several of these classes
    // adds the records of each.
    if (auto *q = qobject_cast<const Quennic3 *>(d))
        addAll(out, q->getPortConfig());
    if (auto *q = qobject_cast<const QuennicPSU *>(d)) {
        // The four slots are single pointers, not a list. Empty ones are skipped: with slots 1 and
        // 3 filled, the result has two addresses and the second is that of slot 3.
        for (PSUSetup *p : {q->getPSU1(), q->getPSU2(), q->getPSU3(), q->getPSU4()}) {
            if (p)
                out.append(p);
        }
    }
    if (auto *q = qobject_cast<const Dravin *>(d)) {
        addAll(out, q->getDimmerSetup());
        addAll(out, q->getRelaySetup());
        addAll(out, q->getOptRelaySetup());
    }
    if (auto *q = qobject_cast<const QuennicRM *>(d))
        addAll(out, q->getPortConfig());
    if (auto *q = qobject_cast<const Brontel *>(d))
        addAll(out, q->getPortConfig());
    if (auto *q = qobject_cast<const Caldrix *>(d)) {
        addAll(out, q->getBuffer());
        addAll(out, q->getPatchDevice());
        addAll(out, q->getParameterSet());
    }
    return out;
}

// A set drops repeated addresses, so a smaller set means a repeat: {p, q, p} gives 2 against 3 and
// returns false. An empty list counts as distinct. Joining the records of two devices before the
// call shows whether they share one.
inline bool allDistinct(const QList<const void *> &list)
{
    return QSet<const void *>(list.begin(), list.end()).size() == list.size();
}

// Derives the values from the index, so that records in the wrong position show up in a
// comparison: index 0 gets 100 and "0 ms", index 2 gets 102 and "2 ms". The list holds pointers,
// so the writes reach the device's own records.
inline void markPorts(const QList<PortConfig *> &ports)
{
    for (int i = 0; i < ports.size(); ++i) {
        ports[i]->setRX_Uni(100 + i);
        ports[i]->setBreak(QStringLiteral("%1 ms").arg(i));
    }
}

// Sets a non-default value in every level and record the object has.
inline void mark(Device *d)
{
    d->setShortname(QStringLiteral("marked"));
    d->setIP(QStringLiteral("127.0.0.7"));
    d->setFirmware_vers(2.5f);
    d->setAlive_cnt(12);
    d->setStatus(QByteArray::fromHex("deadbeef"));
    d->setTree_label(QStringLiteral("old 127.0.0.6"));
    d->setNew_IP(QStringLiteral("127.0.0.9"));
    d->setReply_type(QStringLiteral("QUV-Reply"));
    d->setDisparities({QStringLiteral("IP")});
    if (auto *n = qobject_cast<NetworkNode *>(d)) {
        n->setProtocol(QStringLiteral("Art-Net"));
        n->setScope(QStringLiteral("stage"));
        n->setBrokermode(2);
        n->setBroker_IP(QStringLiteral("127.0.0.2"));
        n->setBroker_port(8888);
        n->setChPrio(1);
        n->setFTP(1);
        n->setPIN(QStringLiteral("off"));
        // This is a local copy. The statistics must go into it first and the copy back into the
        // node last, or the changes are lost.
        DeviceInfo info = n->getDeviceInfo();
        info.setSerial(QStringLiteral("00AB12"));
        EthernetStats stats;
        stats.setRX_Packets(77);
        info.setEthernetStats(stats);
        n->setDeviceInfo(info);
    }
    if (auto *r = qobject_cast<RDMDevice *>(d)) {
        r->setRDMoE(2);
        r->setRDMflags(5);
        r->setRDMflags2(6);
        r->setDiscovery_interv(33);
        r->setRDMoption(3);
    }
    if (auto *q = qobject_cast<Quennic *>(d)) {
        q->setPorts_In(QByteArray(80, char(7)));
        q->setPortstatus2(QByteArray(84, char(9)));
        q->setBreaktime(300);
        q->setMAB(40);
        q->setDMX_len(256);
        q->setDMX_frames(30);
        q->setFrontLED(1);
        q->setDef_screen(QStringLiteral("Big Addr32"));
        q->setContrast(70);
    }
    if (auto *q = qobject_cast<Quennic3 *>(d)) {
        q->setMAC2(QStringLiteral("0:1A:2B:3C:4D:5E"));
        q->setTFTP(1);
        markPorts(q->getPortConfig());
    }
    if (auto *q = qobject_cast<QuennicPSU *>(d)) {
        q->setTemp_Warn(70);
        // The third slot must be filled before mark() runs, since it is dereferenced directly.
        q->getPSU3()->setChannel(42);
    }
    if (auto *q = qobject_cast<Dravin *>(d)) {
        q->setDim_type(QStringLiteral("6x 5kW"));
        // Resizing has to come before the indexing below: index 1 is the last of two dimmer
        // records.
        q->resizeDimmerSetup(2);
        q->resizeRelaySetup(2);
        q->resizeOptRelaySetup(1);
        q->getDimmerSetup()[1]->setDim_Curve(QStringLiteral("Square"));
        q->getOptRelaySetup()[0]->setDimctrl_Fail(QStringLiteral("4"));
    }
    if (auto *s = qobject_cast<Solvane *>(d)) {
        s->setBreaktime(180);
        s->setPorts_Out(QByteArray(10, char(1)));
    }
    if (auto *o = qobject_cast<Ostavi *>(d)) {
        o->setAkku(QStringLiteral("full"));
        o->setLED_sync(1);
    }
    if (auto *rm = qobject_cast<QuennicRM *>(d)) {
        rm->setFanspeed(QStringLiteral("Auto"));
        markPorts(rm->getPortConfig());
    }
    if (auto *b = qobject_cast<Brontel *>(d)) {
        b->setSLMode(QStringLiteral("Art-Net"));
        markPorts(b->getPortConfig());
    }
    if (auto *c = qobject_cast<Caldrix *>(d)) {
        c->setBaud(QStringLiteral("1.5 Mbps"));
        markPorts(c->getBuffer());
        // Needs at least 30 patch records, and the next line at least 4 parameter sets; neither
        // list is resized here.
        c->getPatchDevice()[29]->setTelescopeDiag(QStringLiteral("ok"));
        c->getParameterSet()[3]->setParameterBytes(QByteArray(68, char(3)));
    }
}

} // namespace DeviceHelpers
