#pragma once

#include "model/devices/offline.h"

#include <QString>
#include <QtGlobal>

// One row per product of the maker: what the decoders, the tree, the type
// filter, the device page and the offline models read about it. A new
// product is a new row here (and its class, decoder part and page where it
// has them).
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
};

// The rows, in the order of the OEM table.
const Product *begin();
const Product *end();

// The row of a product name; null for any other text.
const Product *find(const QString &productType);
// The row whose offline models hold the model; null for none.
const Product *findOffline(OfflineModel model);

bool keepsQuvState(const QString &productType);
TreeEntry treeEntry(const QString &productType);
// Node for any text without a row.
DeviceClass deviceClass(const QString &productType);
// None for any text without a row.
Page page(const QString &productType);

} // namespace ProductTable
