#pragma once

#include <QByteArray>
#include <QString>

// Patch tables of the rail-mount node and the gateway: 512 big-endian
// 16-bit entries, entry k - 1 for output channel k. For a merge source an
// entry names the source channel feeding the output (0: off); the LTP table
// holds a mask of device ports per channel (bit p - 1 set: port p merges LTP).
namespace PatchTables {

inline constexpr int Channels = 512;
inline constexpr int TableBytes = 1024;
inline constexpr int TablesPerPort = 31;
inline constexpr int LtpSource = 50;
inline constexpr int LtpIndex = 16;
inline constexpr int QuennicRMPorts = 13;
inline constexpr int BrontelPorts = 8;

// Table index of a source code: ports, Profibus, cue/SLX 0-14, merge
// universes 16-30, LTP 16; -1 for a code that names no table.
int tableIndex(int source);

// Entry of channel k (1-512); 0 for a channel the table does not hold.
quint16 entry(const QByteArray &table, int channel);
// Writes the entry of channel k; a channel outside the table is ignored.
void setEntry(QByteArray &table, int channel, quint16 value);

// Entry k = k + 1: the unpatched table ("Default linear patch").
QByteArray identity();
bool isIdentity(const QByteArray &table);
QByteArray zeros();

// What a cell shows as its source: for the dialog's own source, and for a
// table held at index m.
QString sourceIndicator(int source, bool brontel);
QString indexIndicator(int index, bool brontel);
// The text of `source_lbl`.
QString sourceName(int source, bool brontel);

} // namespace PatchTables
