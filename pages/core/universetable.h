#pragma once

#include <QByteArray>
#include <QList>

class PortConfig;

// The universe table of a device (`Universetable`): two-byte big-endian
// pairs, the universes some port of the device uses or merges; a pair of
// two zero bytes is free. A universe is in use while any port record lists
// it among its `Universes` entries (its own universe or a merge source).
namespace UniverseTable {

// The size the devices report and the advanced port dialog counts on.
constexpr int Size = 66;
// The edits of the port pages leave the first pair alone.
constexpr int EditFrom = 2;

// Frees every pair from byte `from` on that no record lists; listed pairs
// stay, nothing is added. Whole pairs only.
QByteArray releaseUnlisted(QByteArray table, const QList<const PortConfig *> &records, int from = 0);

// The table after one record's edit: frees the pairs the record listed
// before (`before`, its `Universes`) that no record lists now. Pairs no
// record ever listed stay: some firmware reports a table its records do not
// mirror, and an edit of one port must not empty it.
QByteArray releaseGivenUp(QByteArray table, const QByteArray &before, const QList<const PortConfig *> &records);

// A universe edit's update: a table under `Size` bytes grows to it with
// zeros (its bytes kept), unlisted pairs from byte 2 are freed, and `u` is
// entered unless some pair from byte 2 already holds it (into the first
// free pair). False when the table is full and `u` stayed out; 0 is never
// entered.
bool update(QByteArray &table, const QList<const PortConfig *> &records, quint16 u);

} // namespace UniverseTable
