/*
 * Keeps the facts about each product in one constant table and answers lookups by product type,
 * offline model or family. The find functions return null when nothing matches, while of hands
 * back a neutral row, so callers can read fields without a test. The single-field helpers go
 * through find or of and give the same neutral values for an unknown type. Since the rows are
 * compile-time constants, the returned pointers and references stay valid for the whole run, and
 * table order decides which row a search meets first.
 */
#include "model/devices/producttable.h"

#include "model/devices/device.h"

#include <iterator>

namespace ProductTable {

namespace {

using E = TreeEntry;
using C = DeviceClass;
using P = Promotion;
using G = Page;
using M = OfflineModel;

// A zeroed OfflineModel has the value of QuennicPSU1, so the contents cannot show that a row
// offers nothing; the count of 0 does, and createOfflineDevice tests it.
constexpr OfflineModels noModels{{}, 0};

using F = Family;
using PP = PortPacket;
using B = Battery;
using FR = FirmwareRules;
using PR = PhotoRule;

// All four pointers are null, so check a path before using it. PR::Fixed alone does not mean that
// a picture exists, since rows with a single picture carry it too.
constexpr Photo noPhoto{nullptr, nullptr, PR::Fixed, nullptr, nullptr};

// One row per product, fields in the order of `Product`.
constexpr Product table[] = {
    {.type = "OemQuvBrontel", .oemHi = 0x7A, .oem = 0x41, .keepsQuvState = true, .treeEntry = E::Ports,
     .deviceClass = C::Brontel, .promotion = P::OnReply, .filterWord = "Brontel", .page = G::Gateway,
     .offline = {{M::Brontel1, M::Brontel2}, 2},
     .family = F::Gateway, .portPacket = PP::GatewayPorts, .busPacket = false, .dimmerPacket = false,
     .compare = CompareGateway, .className = "Brontel", .shortCode = "BL",
     .fileElement = "Brontel", .revision6Element = nullptr, .battery = B::Yes,
     .firmwareRules = FR::Gateway, .firmwareGroup = "Brontel",
     .photo = {":/image/brontel.png", ":/image/brontel2.png", PR::SecondGenSoftware, nullptr, ":/image/brontel3.png"}, .addressByte = 187,
     .clock = true},
    {.type = "OemQuvCaldrix", .oemHi = 0x7A, .oem = 0x42, .keepsQuvState = false, .treeEntry = E::Buffers,
     .deviceClass = C::Caldrix, .promotion = P::OnReply, .filterWord = "Caldrix", .page = G::Buffers,
     .offline = {{M::Caldrix}, 1},
     .family = F::Caldrix, .portPacket = PP::None, .busPacket = true, .dimmerPacket = false,
     .compare = CompareRailController, .className = "Caldrix", .shortCode = "CX",
     .fileElement = "Caldrix", .revision6Element = nullptr, .battery = B::ListOnly,
     .firmwareRules = FR::Board, .firmwareGroup = "Caldrix",
     .photo = {":/image/QUV_Caldrix.png", nullptr, PR::Fixed, nullptr, nullptr}, .addressByte = 0,
     .clock = true},
    {.type = "OemQuvPikkel", .oemHi = 0x7A, .oem = 0x43, .keepsQuvState = false, .treeEntry = E::None,
     .deviceClass = C::Node, .promotion = P::OnReply, .filterWord = nullptr, .page = G::None,
     .offline = noModels,
     .family = F::None, .portPacket = PP::None, .busPacket = false, .dimmerPacket = false,
     .compare = 0, .className = nullptr, .shortCode = nullptr,
     .fileElement = nullptr, .revision6Element = nullptr, .battery = B::No,
     .firmwareRules = FR::None, .firmwareGroup = nullptr, .photo = noPhoto, .addressByte = 0},
    {.type = "OemQuvDravin", .oemHi = 0x7A, .oem = 0x44, .keepsQuvState = true, .treeEntry = E::Ports,
     .deviceClass = C::Dravin, .promotion = P::OnReply, .filterWord = "Dravin", .page = G::FourPort,
     .offline = {{M::Dravin2, M::Dravin3, M::DravinWM}, 3},
     .family = F::Dravin, .portPacket = PP::None, .busPacket = false, .dimmerPacket = true,
     .compare = CompareFourPort | CompareDimmer, .className = "Dravin", .shortCode = "Dim",
     .fileElement = "DravinCPU", .revision6Element = nullptr, .battery = B::No,
     .firmwareRules = FR::Dimmer, .firmwareGroup = "Dravin",
     .photo = {":/image/Dravin.png", nullptr, PR::Fixed, nullptr, nullptr}, .addressByte = 190},
    {.type = "OemSolvane", .oemHi = 0x7B, .oem = 0x51, .keepsQuvState = false, .treeEntry = E::None,
     .deviceClass = C::Solvane, .promotion = P::OnReply, .filterWord = nullptr, .page = G::PortlessNode,
     .offline = noModels,
     .family = F::Solvane, .portPacket = PP::None, .busPacket = false, .dimmerPacket = false,
     .compare = CompareSwitch, .className = "Solvane", .shortCode = nullptr,
     .fileElement = "Solvane", .revision6Element = nullptr, .battery = B::No,
     .firmwareRules = FR::BoardSingle, .firmwareGroup = nullptr,
     .photo = {":/image/Solvane.png", nullptr, PR::Fixed, nullptr, nullptr}, .addressByte = 204},
    {.type = "OemQuennic", .oemHi = 0x7B, .oem = 0x52, .keepsQuvState = true, .treeEntry = E::Ports,
     .deviceClass = C::Quennic, .promotion = P::OnReplyOrPage, .filterWord = "Quennic", .page = G::FourPort,
     .offline = {{M::Quennic1, M::Quennic2}, 2},
     .family = F::Quennic, .portPacket = PP::None, .busPacket = false, .dimmerPacket = false,
     .compare = CompareFourPort | CompareNode3, .className = "Quennic", .shortCode = "QN",
     .fileElement = "Quennic", .revision6Element = "Quennic3", .battery = B::No,
     .firmwareRules = FR::PortNode, .firmwareGroup = "Quennic",
     .photo = {":/image/QN.jpg", ":/image/QN2.jpg", PR::CpuQuv71, ":/image/QN3.jpg", nullptr}, .addressByte = 205},
    {.type = "OemQuennicPsu", .oemHi = 0x7B, .oem = 0x53, .keepsQuvState = true, .treeEntry = E::Ports,
     .deviceClass = C::QuennicPSU, .promotion = P::OnReplyOrPage, .filterWord = "QuennicPSU", .page = G::FourPort,
     .offline = {{M::QuennicPSU1, M::QuennicPSU2}, 2},
     .family = F::QuennicPsu, .portPacket = PP::None, .busPacket = false, .dimmerPacket = false,
     .compare = CompareFourPort | ComparePsu, .className = "QuennicPSU", .shortCode = "QNPSU",
     .fileElement = "QuennicPSU", .revision6Element = nullptr, .battery = B::No,
     .firmwareRules = FR::PowerSupplyNode, .firmwareGroup = "QuennicPSU",
     .photo = {":/image/QNPSU.jpg", ":/image/QN2PSU.jpg", PR::CpuQuv71, nullptr, nullptr}, .addressByte = 206},
    {.type = "OemOstavix", .oemHi = 0x7B, .oem = 0x54, .keepsQuvState = false, .treeEntry = E::None,
     .deviceClass = C::Ostavi, .promotion = P::OnReply, .filterWord = nullptr, .page = G::PortlessNode,
     .offline = noModels,
     .family = F::Ostavi, .portPacket = PP::None, .busPacket = false, .dimmerPacket = false,
     .compare = CompareMonitor, .className = "Ostavi", .shortCode = nullptr,
     .fileElement = "Ostavi", .revision6Element = nullptr, .battery = B::Yes,
     .firmwareRules = FR::BoardSingle, .firmwareGroup = nullptr,
     .photo = {":/image/Ostavi.jpg", nullptr, PR::Fixed, nullptr, nullptr}, .addressByte = 207},
    {.type = "OemQuvTambrel", .oemHi = 0x7C, .oem = 0x61, .keepsQuvState = false, .treeEntry = E::None,
     .deviceClass = C::Node, .promotion = P::OnReply, .filterWord = nullptr, .page = G::None,
     .offline = noModels,
     .family = F::None, .portPacket = PP::None, .busPacket = false, .dimmerPacket = false,
     .compare = 0, .className = nullptr, .shortCode = nullptr,
     .fileElement = nullptr, .revision6Element = nullptr, .battery = B::No,
     .firmwareRules = FR::None, .firmwareGroup = nullptr, .photo = noPhoto, .addressByte = 0},
    {.type = "OemZunTrelvonet", .oemHi = 0x7D, .oem = 0x71, .keepsQuvState = true, .treeEntry = E::Ports,
     .deviceClass = C::QuennicRM, .promotion = P::OnReply, .filterWord = "QuennicRM", .page = G::RailMount,
     .offline = {{M::QuennicRM}, 1},
     .family = F::RailMount, .portPacket = PP::Ports, .busPacket = false, .dimmerPacket = false,
     .compare = CompareRailMount, .className = "QuennicRM", .shortCode = "RM",
     .fileElement = "QuennicRM", .revision6Element = nullptr, .battery = B::Yes,
     .firmwareRules = FR::RailMount, .firmwareGroup = "QuennicRM",
     .photo = {":/image/QuennicRM.png", ":/image/QuennicRMportable.png", PR::Truss, nullptr, nullptr}, .addressByte = 238,
     .clock = true},
};

// The row of no product: nothing applies.
constexpr Product none{.type = "", .oemHi = 0, .oem = 0, .keepsQuvState = false, .treeEntry = E::None,
                       .deviceClass = C::Node, .promotion = P::OnReply, .filterWord = nullptr, .page = G::None,
                       .offline = noModels,
                       .family = F::None, .portPacket = PP::None, .busPacket = false, .dimmerPacket = false,
                       .compare = 0, .className = nullptr, .shortCode = nullptr,
                       .fileElement = nullptr, .revision6Element = nullptr, .battery = B::No,
                       .firmwareRules = FR::None, .firmwareGroup = nullptr, .photo = noPhoto, .addressByte = 0};

} // namespace

// Lets other code walk the rows in table order; productTypes takes the order of its list from
// here. A new row reaches such loops without further changes.
const Product *begin()
{
    return std::begin(table);
}

const Product *end()
{
    return std::end(table);
}

// The comparison is exact and case-sensitive, so "OemQuennic" does not match the row
// "OemQuennicPsu". Types are unique in the table, so the first match is the only one.
const Product *find(const QString &productType)
{
    if (productType.isEmpty())
        return nullptr;
    for (const Product &p : table)
        if (productType == QLatin1String(p.type))
            return &p;
    return nullptr;
}

// Several models can lead to one row: Dravin2, Dravin3 and DravinWM all give "OemQuvDravin". Each
// enumerator of OfflineModel stands in exactly one row; a model listed in a second row would never
// be found there.
const Product *findOffline(OfflineModel model)
{
    for (const Product &p : table)
        for (OfflineModel m : p.offline)
            if (m == model)
                return &p;
    return nullptr;
}

// For callers that just read fields: an unknown or empty type gives the row none, whose type is ""
// and whose other pointers are null. Use find when an unknown product has to be told apart from a
// known one with the same neutral values, such as "OemQuvPikkel".
const Product &of(const QString &productType)
{
    const Product *p = find(productType);
    return p ? *p : none;
}

const Product &of(const Device &device)
{
    return of(device.getProduct_type());
}

// Each family other than None appears in one row, so the result is unambiguous; Family::RailMount
// gives "OemZunTrelvonet".
const Product *findFamily(Family family)
{
    // Without this test None would find "OemQuvPikkel", the first row that carries it, and pass it
    // off as a match.
    if (family == Family::None)
        return nullptr;
    for (const Product &p : table)
        if (p.family == family)
            return &p;
    return nullptr;
}

// None means either an unknown type or a product without a family, such as "OemQuvTambrel".
Family family(const QString &productType)
{
    return of(productType).family;
}

// Not the same as having a product class: "OemQuvCaldrix" has the class Caldrix but gives false
// here, as does an unknown type.
bool keepsQuvState(const QString &productType)
{
    const Product *p = find(productType);
    return p && p->keepsQuvState;
}

// "OemQuvCaldrix" is the one row with Buffers. The rows with Ports are the same five for which
// keepsQuvState is true, though the two fields are set independently.
TreeEntry treeEntry(const QString &productType)
{
    const Product *p = find(productType);
    return p ? p->treeEntry : TreeEntry::None;
}

// Node is both the fallback and the real class of "OemQuvPikkel" and "OemQuvTambrel", so it does
// not prove that the type is unknown.
DeviceClass deviceClass(const QString &productType)
{
    const Product *p = find(productType);
    return p ? p->deviceClass : DeviceClass::Node;
}

// Products can share a page: the Dravin, Quennic and QuennicPSU rows all give FourPort, so the
// page does not identify the product.
Page page(const QString &productType)
{
    const Product *p = find(productType);
    return p ? p->page : Page::None;
}

} // namespace ProductTable
