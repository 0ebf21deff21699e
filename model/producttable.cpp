/*
 * Holds the per-product facts in one constant table and answers questions about a product by its
 * name. The two property lookups go through `find` and give a harmless default for an unknown
 * name, so callers need no check of their own.
 */
#include "producttable.h"

#include <iterator>

namespace ProductTable {

namespace {

using E = TreeEntry;

constexpr Product rows[] = {
    // type               hi    oem   QUV-State tree entry
    {"OemQuvBrontel",   0x7A, 0x41, true,  E::Ports},
    {"OemQuvCaldrix",   0x7A, 0x42, false, E::Buffers},
    {"OemQuvPikkel",    0x7A, 0x43, false, E::None},
    {"OemQuvDravin",    0x7A, 0x44, true,  E::Ports},
    {"OemSolvane",      0x7B, 0x51, false, E::None},
    {"OemQuennic",      0x7B, 0x52, true,  E::Ports},
    {"OemQuennicPsu",   0x7B, 0x53, true,  E::Ports},
    {"OemOstavix",      0x7B, 0x54, false, E::None},
    {"OemQuvTambrel",   0x7C, 0x61, false, E::None},
    {"OemZunTrelvonet", 0x7D, 0x71, true,  E::Ports},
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

// Compares the whole name with case. The returned pointer leads into the static table, so it stays
// valid and is not to be freed.
const Product *find(const QString &productType)
{
    if (productType.isEmpty())
        return nullptr;
    for (const Product &p : rows)
        if (productType == QLatin1String(p.type))
            return &p;
    return nullptr;
}

bool keepsQuvState(const QString &productType)
{
    const Product *p = find(productType);
    return p && p->keepsQuvState;
}

// Unknown and empty names give `None`, the same answer as a known product without an entry.
TreeEntry treeEntry(const QString &productType)
{
    const Product *p = find(productType);
    return p ? p->treeEntry : TreeEntry::None;
}

} // namespace ProductTable
