#include "transfer/core/settingrows.h"

#include "transfer/core/configcompare.h"
#include "transfer/core/packetchange.h"

#include "model/devices/clone.h"
#include "model/devices/products.h"
#include "model/wire/portblock.h"
#include "model/wire/settingslayout.h"

#include <QByteArray>

#include <memory>
#include <span>

namespace {

// The fields of a port block: first byte and length (PortBlock).
struct BlockField
{
    int at;
    int length;
    const char *name;
};
constexpr BlockField BlockFields[] = {
    {0, 1, "flags"}, {1, 1, "sub-net"},     {2, 2, "universe"}, {4, 1, "merge high byte"},
    {5, 1, "merge"}, {6, 2, "time-out"},    {8, 2, "priority"},
};
// The small nodes keep the behaviour on signal loss in byte 7 of an
// output block (PortBlock::SignalLossOffset), a box of its own.
constexpr BlockField SmallNodeFields[] = {
    {0, 1, "flags"}, {1, 1, "sub-net"},     {2, 2, "universe"},    {4, 1, "merge high byte"},
    {5, 1, "merge"}, {6, 1, "time-out"},    {7, 1, "signal loss"}, {8, 2, "priority"},
};

std::span<const BlockField> blockFieldsOf(const Device &d)
{
    if (qobject_cast<const Solvane *>(&d) || qobject_cast<const Ostavi *>(&d))
        return SmallNodeFields;
    return BlockFields;
}

// The four-port node's output flags (bytes 8 and 9 of its first four
// output blocks) are the device's: the comparison leaves them out.
bool deviceOwned(const Device &d, bool output, int block, const BlockField &field)
{
    return output && block < 4 && field.at == 8 && qobject_cast<const Quennic *>(&d) != nullptr;
}

template <typename T>
QByteArray tableOf(const Device &d, bool output)
{
    const auto *t = qobject_cast<const T *>(&d);
    return t ? (output ? t->getPorts_Out() : t->getPorts_In()) : QByteArray();
}

QByteArray table(const Device &d, bool output)
{
    if (qobject_cast<const Quennic *>(&d))
        return tableOf<Quennic>(d, output);
    if (qobject_cast<const Solvane *>(&d))
        return tableOf<Solvane>(d, output);
    return tableOf<Ostavi>(d, output);
}

template <typename T>
bool setTableOf(Device &d, bool output, const QByteArray &bytes)
{
    auto *t = qobject_cast<T *>(&d);
    if (!t)
        return false;
    if (output)
        t->setPorts_Out(bytes);
    else
        t->setPorts_In(bytes);
    return true;
}

void setTable(Device &d, bool output, const QByteArray &bytes)
{
    if (!setTableOf<Quennic>(d, output, bytes) && !setTableOf<Solvane>(d, output, bytes))
        setTableOf<Ostavi>(d, output, bytes);
}

// The bytes [at, at + length) of `from`'s table written over `into`'s,
// where both hold them.
void takeBytes(Device &into, const Device &from, bool output, int at, int length)
{
    const QByteArray source = table(from, output);
    QByteArray target = table(into, output);
    if (source.size() < at + length || target.size() < at + length)
        return;
    target.replace(at, length, source.mid(at, length));
    setTable(into, output, target);
}

// The row of a whole port table split into its blocks' fields that
// differ.
void splitTable(QList<SettingRow> &out, const ConfigCompare::PartRow &row, const Device &a, const Device &b,
                bool output)
{
    const QByteArray x = table(a, output);
    const QByteArray y = table(b, output);
    bool any = false;
    for (int block = 0; block < PortBlock::TableBlocks; ++block) {
        for (const BlockField &field : blockFieldsOf(a)) {
            const int at = block * PortBlock::Size + field.at;
            if (deviceOwned(a, output, block, field))
                continue;
            if (x.mid(at, field.length) == y.mid(at, field.length))
                continue;
            any = true;
            out.append({row.name + QStringLiteral(" port %1 %2").arg(block + 1).arg(QLatin1String(field.name)),
                        row.parts, [output, at, length = field.length](Device &into, const Device &from) {
                            takeBytes(into, from, output, at, length);
                        }});
        }
    }
    // A table of another length differs as a whole.
    if (!any)
        out.append({row.name, row.parts, row.take});
}

// Values an edit holds that the comparison names no row for: Art-Net
// remote control (every settings packet switches it on, the Update says
// where the settings hold it off) and the rail-mount node's profile, a
// command the settings packet carries once.
void addUncompared(QList<SettingRow> &out, const Device &a, const Device &b)
{
    const auto *x = qobject_cast<const NetworkNode *>(&a);
    const auto *y = qobject_cast<const NetworkNode *>(&b);
    if (x && y && x->getArtnet_remote() != y->getArtnet_remote()) {
        out.append({QStringLiteral("Art-Net remote"), PacketChange::Settings, [](Device &into, const Device &from) {
                        auto *t = qobject_cast<NetworkNode *>(&into);
                        const auto *f = qobject_cast<const NetworkNode *>(&from);
                        if (t && f)
                            t->setArtnet_remote(f->getArtnet_remote());
                    }});
    }
    // The first gateway's packet carries both termination boxes and the
    // static filter, although its reply reports none of them (the
    // comparison names them for the later generations only).
    const auto *g = qobject_cast<const Brontel *>(&a);
    const auto *h = qobject_cast<const Brontel *>(&b);
    if (g && h && !SettingsLayout::laterGateway(SettingsLayout::layoutSource(a, b))) {
        // Plain functions, not pointers to members: the fields live in a
        // base that is not the object's first.
        struct Box
        {
            const char *key;
            quint8 (*get)(const Brontel &);
            void (*set)(Brontel &, quint8);
        };
        const Box boxes[] = {
            {"Port 7 Termination", [](const Brontel &x) { return x.getPort6Termination(); },
             [](Brontel &x, quint8 v) { x.setPort6Termination(v); }},
            {"Port 8 Termination", [](const Brontel &x) { return x.getPort7Termination(); },
             [](Brontel &x, quint8 v) { x.setPort7Termination(v); }},
            {"Static_Filter", [](const Brontel &x) { return x.getStaticFilter(); },
             [](Brontel &x, quint8 v) { x.setStaticFilter(v); }}};
        for (const Box &box : boxes) {
            if (box.get(*g) == box.get(*h))
                continue;
            out.append({QLatin1String(box.key), PacketChange::Settings, [box](Device &into, const Device &from) {
                            auto *t = qobject_cast<Brontel *>(&into);
                            const auto *f = qobject_cast<const Brontel *>(&from);
                            if (t && f)
                                box.set(*t, box.get(*f));
                        }});
        }
    }
    const auto *p = qobject_cast<const QuennicRM *>(&a);
    const auto *q = qobject_cast<const QuennicRM *>(&b);
    if (p && q && p->getDev_Profile() != q->getDev_Profile()) {
        out.append({QStringLiteral("Profile"), PacketChange::Settings, [](Device &into, const Device &from) {
                        auto *t = qobject_cast<QuennicRM *>(&into);
                        const auto *f = qobject_cast<const QuennicRM *>(&from);
                        if (t && f)
                            t->setDev_Profile(f->getDev_Profile());
                    }});
    }
}

} // namespace

QList<SettingRow> SettingRows::differing(const Device &a, const Device &b)
{
    QList<SettingRow> out;
    addUncompared(out, a, b);
    for (const ConfigCompare::PartRow &row : ConfigCompare::partRows(a, b, false)) {
        if (row.name == QLatin1String("Ports IN"))
            splitTable(out, row, a, b, false);
        else if (row.name == QLatin1String("Ports OUT"))
            splitTable(out, row, a, b, true);
        else if (row.fields.isEmpty())
            out.append({row.name, row.parts, row.take});
        else
            for (const ConfigCompare::PartRow &field : row.fields)
                out.append({field.name, field.parts, field.take});
    }
    return out;
}

unsigned SettingRows::unaccounted(const QList<SettingRow> &rows, const Device &a, const Device &b,
                                  const Device &target)
{
    // `b` with the rows' values of `a` must build `a`'s packets.
    std::unique_ptr<Device> taken(cloneDevice(&b));
    for (const SettingRow &row : rows) {
        if (row.take)
            row.take(*taken, a);
    }
    unsigned left = 0;
    using P = PacketChange::Part;
    for (const P part : {P::Names, P::Settings, P::Ports, P::Dimmer, P::Bus}) {
        if (!PacketChange::samePacket(part, a, *taken, target))
            left |= part;
    }
    return left;
}
