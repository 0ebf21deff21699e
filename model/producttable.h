#pragma once

#include <QString>
#include <QtGlobal>

// One row per product of the maker: what the decoders, the tree and the
// tables of the other units read about it. A new product is a new row here
// (and its class, decoder and page where it has them).
namespace ProductTable {

// The entry under a product's tree item.
enum class TreeEntry { None, Ports, Buffers };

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
};

// The rows, in the order of the OEM table.
const Product *begin();
const Product *end();

// The row of a product name; null for any other text.
const Product *find(const QString &productType);

bool keepsQuvState(const QString &productType);
TreeEntry treeEntry(const QString &productType);

} // namespace ProductTable
