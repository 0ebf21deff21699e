#include "model/devices/producttable.h"

#include <iterator>

namespace ProductTable {

namespace {

using E = TreeEntry;
using C = DeviceClass;
using P = Promotion;
using G = Page;
using M = OfflineModel;

constexpr OfflineModels noModels{{}, 0};

constexpr Product rows[] = {
    // type               hi    oem   QUV-State tree entry  class           promotion         filter word   page             offline models
    {"OemQuvBrontel",   0x7A, 0x41, true,  E::Ports,   C::Brontel,    P::OnReply,       "Brontel",    G::Gateway,      {{M::Brontel1, M::Brontel2}, 2}},
    {"OemQuvCaldrix",   0x7A, 0x42, false, E::Buffers, C::Caldrix,    P::OnReply,       "Caldrix",    G::Buffers,      {{M::Caldrix}, 1}},
    {"OemQuvPikkel",    0x7A, 0x43, false, E::None,    C::Node,       P::OnReply,       nullptr,      G::None,         noModels},
    {"OemQuvDravin",    0x7A, 0x44, true,  E::Ports,   C::Dravin,     P::OnReply,       "Dravin",     G::FourPort,     {{M::Dravin2, M::Dravin3, M::DravinWM}, 3}},
    {"OemSolvane",      0x7B, 0x51, false, E::None,    C::Solvane,    P::OnReply,       nullptr,      G::PortlessNode, noModels},
    {"OemQuennic",      0x7B, 0x52, true,  E::Ports,   C::Quennic,    P::OnReplyOrPage, "Quennic",    G::FourPort,     {{M::Quennic1, M::Quennic2}, 2}},
    {"OemQuennicPsu",   0x7B, 0x53, true,  E::Ports,   C::QuennicPSU, P::OnReplyOrPage, "QuennicPSU", G::FourPort,     {{M::QuennicPSU1, M::QuennicPSU2}, 2}},
    {"OemOstavix",      0x7B, 0x54, false, E::None,    C::Ostavi,     P::OnReply,       nullptr,      G::PortlessNode, noModels},
    {"OemQuvTambrel",   0x7C, 0x61, false, E::None,    C::Node,       P::OnReply,       nullptr,      G::None,         noModels},
    {"OemZunTrelvonet", 0x7D, 0x71, true,  E::Ports,   C::QuennicRM,  P::OnReply,       "QuennicRM",  G::RailMount,    {{M::QuennicRM}, 1}},
};

} // namespace

const Product *begin()
{
    return std::begin(rows);
}

const Product *end()
{
    return std::end(rows);
}

const Product *find(const QString &productType)
{
    if (productType.isEmpty())
        return nullptr;
    for (const Product &p : rows)
        if (productType == QLatin1String(p.type))
            return &p;
    return nullptr;
}

const Product *findOffline(OfflineModel model)
{
    for (const Product &p : rows)
        for (OfflineModel m : p.offline)
            if (m == model)
                return &p;
    return nullptr;
}

bool keepsQuvState(const QString &productType)
{
    const Product *p = find(productType);
    return p && p->keepsQuvState;
}

TreeEntry treeEntry(const QString &productType)
{
    const Product *p = find(productType);
    return p ? p->treeEntry : TreeEntry::None;
}

DeviceClass deviceClass(const QString &productType)
{
    const Product *p = find(productType);
    return p ? p->deviceClass : DeviceClass::Node;
}

Page page(const QString &productType)
{
    const Product *p = find(productType);
    return p ? p->page : Page::None;
}

} // namespace ProductTable
