/*
 * Maps the two OEM code bytes of a device to a product name and tells whether a name is one of the
 * maker's. The lookups share one constant table, so a row added there reaches them all.
 */
#include "oemproducttable.h"

namespace OemProductTable {

namespace {

struct Row
{
    quint8 hi;
    quint8 lo;
    const char *name;
};

constexpr Row rows[] = {
    {0x7A, 0x41, "OemQuvBrontel"},
    {0x7A, 0x42, "OemQuvCaldrix"},
    {0x7A, 0x43, "OemQuvPikkel"},
    {0x7A, 0x44, "OemQuvDravin"},
    {0x7B, 0x51, "OemSolvane"},
    {0x7B, 0x52, "OemQuennic"},
    {0x7B, 0x53, "OemQuennicPsu"},
    {0x7B, 0x54, "OemOstavix"},
    {0x7C, 0x61, "OemQuvTambrel"},
    {0x7D, 0x71, "OemZunTrelvonet"},
};

} // namespace

QString productType(quint8 oemHi, quint8 oem)
{
    // Both bytes must match: 0x7B with 0x52 gives "OemQuennic", while 0x7C with 0x52 gives an
    // empty string.
    for (const Row &r : rows)
        if (r.hi == oemHi && r.lo == oem)
            return QString::fromLatin1(r.name);
    return QString();
}

const QStringList &productTypes()
{
    // Built on the first call and then shared; C++ makes this initialization thread-safe.
    static const QStringList names = [] {
        QStringList l;
        for (const Row &r : rows)
            l.append(QString::fromLatin1(r.name));
        return l;
    }();
    return names;
}

bool isMakerProduct(const QString &productType)
{
    return !productType.isEmpty() && productTypes().contains(productType);
}

} // namespace OemProductTable
