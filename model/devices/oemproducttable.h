#pragma once

#include <QString>
#include <QStringList>

// The maker's products by the OEM code of their ArtPollReply (OemHi, Oem).
// `Product_type` holds the product name; the program tells the maker's
// devices apart by it.
namespace OemProductTable {

// Product name of an OEM code; empty for a code outside the table.
QString productType(quint8 oemHi, quint8 oem);

// The ten product names of the table, in table order.
const QStringList &productTypes();

// True for one of the ten names (the maker's own devices).
bool isMakerProduct(const QString &productType);

} // namespace OemProductTable
