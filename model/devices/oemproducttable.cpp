/*
 * Translates between OEM code bytes and product names by walking the rows of ProductTable; both
 * bytes have to match, so 0x7B with 0x52 gives "OemQuennic".
 */
#include "model/devices/oemproducttable.h"
#include "model/devices/producttable.h"

namespace OemProductTable {

QString productType(quint8 oemHi, quint8 oem)
{
    for (const ProductTable::Product *p = ProductTable::begin(); p != ProductTable::end(); ++p)
        if (p->oemHi == oemHi && p->oem == oem)
            return QString::fromLatin1(p->type);
    return QString();
}

const QStringList &productTypes()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const QStringList names = [] {
        QStringList l;
        for (const ProductTable::Product *p = ProductTable::begin(); p != ProductTable::end(); ++p)
            l.append(QString::fromLatin1(p->type));
        return l;
    }();
    return names;
}

bool isMakerProduct(const QString &productType)
{
    return !productType.isEmpty() && productTypes().contains(productType);
}

} // namespace OemProductTable
