/*
 * Turns source codes into table slots and reads or writes the 512 channel entries of a raw patch
 * table. `entry` and `setEntry` do the byte arithmetic, and `identity` and `isIdentity` are built
 * on them. No state is kept here: the caller owns the byte array. The remaining functions turn a
 * source code or a slot into the short text or name shown to the user.
 */
#include "patchtable.h"

namespace PatchTables {

int tableIndex(int source)
{
    if (source >= 1 && source <= 15)
        return source - 1;
    // No code maps to slot 15: ports end at 14, and universe codes run from 21 (slot 16) to 35
    // (slot 30). Code 50 also gives 16, so it shares a slot with code 21.
    if (source >= 21 && source <= 35)
        return source - 5;
    if (source == LtpSource)
        return LtpIndex;
    return -1;
}

quint16 entry(const QByteArray &table, int channel)
{
    if (channel < 1 || channel > Channels || table.size() < 2 * channel)
        return 0;
    const int at = 2 * (channel - 1);
    // The casts to quint8 keep a signed char from spreading its sign: bytes 0x01 0xF4 must give
    // 500.
    return quint16((quint8(table.at(at)) << 8) | quint8(table.at(at + 1)));
}

void setEntry(QByteArray &table, int channel, quint16 value)
{
    if (channel < 1 || channel > Channels || table.size() < 2 * channel)
        return;
    const int at = 2 * (channel - 1);
    table[at] = char(value >> 8);
    table[at + 1] = char(value & 0xFF);
}

QByteArray identity()
{
    QByteArray t(TableBytes, '\0');
    for (int k = 1; k <= Channels; ++k)
        setEntry(t, k, quint16(k));
    return t;
}

bool isIdentity(const QByteArray &table)
{
    if (table.size() < TableBytes)
        return false;
    for (int k = 1; k <= Channels; ++k)
        if (entry(table, k) != k)
            return false;
    return true;
}

QByteArray zeros()
{
    return QByteArray(TableBytes, '\0');
}

QString sourceIndicator(int source, bool brontel)
{
    if (source == LtpSource)
        return QStringLiteral("H");
    if (source >= 21 && source <= 35)
        return QStringLiteral("U") + QString::number(source - 20);
    if (brontel && source == 14)
        return QStringLiteral("P");
    if (brontel && source == 15)
        return QStringLiteral("S");
    return QString::number(source);
}

QString indexIndicator(int index, bool brontel)
{
    if (index >= 16 && index <= 30)
        return QStringLiteral("U") + QString::number(index - 15);
    if (brontel && index == 13)
        return QStringLiteral("P");
    if (brontel && index == 14)
        return QStringLiteral("S");
    return QString::number(index + 1);
}

QString sourceName(int source, bool brontel)
{
    if (source == LtpSource)
        return QStringLiteral("LTP/HTP");
    if (source < 20) {
        if (brontel && source == 14)
            return QStringLiteral("Profibus");
        if (brontel && source == 15)
            return QStringLiteral("SLX");
        return QStringLiteral("Port ") + QString::number(source);
    }
    return QStringLiteral("Universe Slot ") + QString::number(source - 20);
}

} // namespace PatchTables
