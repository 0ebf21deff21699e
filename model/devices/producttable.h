#pragma once

#include "model/devices/offline.h"

#include <QString>
#include <QtGlobal>

class Device;

// One row per product of the maker: what the decoders, the tree, the type
// filter, the device page, the settings packets, the compare, the device
// files, the firmware rules and the offline models read about it. A new
// product is a new row here (and its class, decoder part and page where it
// has them). Nobody else spells a product name.
namespace ProductTable {

// The entry under a product's tree item.
enum class TreeEntry { None, Ports, Buffers };

// The object class a product's listed device gets (see products.h). Node: it
// stays a NetworkNode, as no reply part of its own exists.
enum class DeviceClass { Node, Quennic, QuennicPSU, Dravin, QuennicRM, Brontel, Solvane, Ostavi, Caldrix };

// When a listed object of the product becomes its class: on its first full
// "QUV-Reply", or also the first time its device page is shown.
enum class Promotion { OnReply, OnReplyOrPage };

// What the device page shows of the product. None: not one of the maker's
// configurable products (no port labels, no property dialog).
enum class Page { None, FourPort, RailMount, Gateway, PortlessNode, Buffers };

// The settings-packet layout a product takes; None: it takes names only.
enum class Family { None, Quennic, QuennicPsu, Solvane, Ostavi, Caldrix, Dravin, RailMount, Gateway };

// The port packet sent after the settings. Ports: every device of the
// product (a node-group device of revision "6" also takes it, see
// SettingsPacket::isQuennic3); GatewayPorts: the gateway's own form.
enum class PortPacket { None, Ports, GatewayPorts };

// The blocks of the configuration compare that read the product's own
// fields (bit set).
enum CompareBlock : unsigned {
    CompareFourPort = 1u << 0,
    ComparePsu = 1u << 1,
    CompareDimmer = 1u << 2,
    CompareNode3 = 1u << 3, // revision "6" only
    CompareRailMount = 1u << 4,
    CompareGateway = 1u << 5,
    CompareRailController = 1u << 6,
    CompareSwitch = 1u << 7,
    CompareMonitor = 1u << 8,
};

// Whether the device files write the node's battery fields.
enum class Battery { No, Yes, ListOnly };

// The firmware checks a file for the product meets.
enum class FirmwareRules { None, Gateway, RailMount, BoardSingle, Board, PortNode, PowerSupplyNode, Dimmer };

// The device-page photo: `plain`, or `variant` when the rule holds
// (`revision6` first for a revision "6" device when set; `third`, when
// set, instead of `variant` for the third gateway generation).
enum class PhotoRule { Fixed, CpuQuv71, Truss, SecondGenSoftware };
struct Photo
{
    const char *plain;
    const char *variant;
    PhotoRule rule;
    const char *revision6;
    const char *third;
};

// Models the user can add by hand for the product.
struct OfflineModels
{
    OfflineModel models[3];
    int count;
    const OfflineModel *begin() const { return models; }
    const OfflineModel *end() const { return models + count; }
};

struct Product
{
    // `Product_type`: the product's Art-Net OEM name.
    const char *type;
    // OEM code of its ArtPollReply (OemHi, Oem).
    quint8 oemHi;
    quint8 oem;
    // Whether a "QUV-State" it sends is stored (`Status`).
    bool keepsQuvState;
    TreeEntry treeEntry;
    DeviceClass deviceClass;
    Promotion promotion;
    // Entry of the device-type filter above the tree that shows it; null
    // when no entry does.
    const char *filterWord;
    Page page;
    OfflineModels offline;

    // Settings packet: layout, and which second packets follow it.
    Family family;
    PortPacket portPacket;
    bool busPacket;    // the buffer settings (bus packet)
    bool dimmerPacket; // the power-stage settings (dimmer packet)
    // Configuration compare blocks (CompareBlock bits).
    unsigned compare;
    // The class name the compare expects (a revision "6" Quennic is a
    // "Quennic3"); also the name the firmware groups, the board checks and
    // the property rules use.
    const char *className;
    // Short code of the compare-cell columns; null for none.
    const char *shortCode;
    // Device files: the product's record element (null: no record), the
    // extra element of a revision "6" device, the battery fields.
    const char *fileElement;
    const char *revision6Element;
    Battery battery;
    // Firmware: the rule set, and the group of the multi-device update
    // (null: the product is not updated as a group).
    FirmwareRules firmwareRules;
    const char *firmwareGroup;
    Photo photo;
    // The product byte of a derived address; 0 for none.
    int addressByte;
    // Whether the device keeps a clock (the window sets its time).
    bool clock = false;
};

// The row of a device's product (or product name); a row of no product
// (empty type, family None, nothing applies) for any other text.
const Product &of(const Device &device);
const Product &of(const QString &productType);
// The row of the family; null for None.
const Product *findFamily(Family family);

// The rows, in the order of the OEM table.
const Product *begin();
const Product *end();
struct Rows
{
    const Product *begin() const { return ProductTable::begin(); }
    const Product *end() const { return ProductTable::end(); }
};
// For range-for over the rows.
inline Rows rows()
{
    return {};
}

// The row of a product name; null for any other text.
const Product *find(const QString &productType);
// The row whose offline models hold the model; null for none.
const Product *findOffline(OfflineModel model);

bool keepsQuvState(const QString &productType);
TreeEntry treeEntry(const QString &productType);
Family family(const QString &productType);
// Node for any text without a row.
DeviceClass deviceClass(const QString &productType);
// None for any text without a row.
Page page(const QString &productType);

} // namespace ProductTable
