#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// Pure pieces of the single-device commands of the main window: the clock
// packet, the composed long name and the names datagram of the long-name
// refresh. No widgets, no sockets.
namespace DeviceCommands {

constexpr quint16 OpTimeSync = 0x9800;
constexpr int TimeSyncLength = 24;
// Prog byte: set the receiver's clock.
constexpr quint8 TimeSyncSet = 0xAA;

// ArtTimeSync carrying the given local date and time; the daylight-saving
// flag is 0. An invalid date-time gives zero date and time bytes.
QByteArray artTimeSync(const QDateTime &local);

// The device texts a composed long name is made of.
struct LongnameSource
{
    QString productType;
    QString componentInfo;
    QString softwareVer;
    QString boardVers;
    QDateTime softwareDate;
};

// The long name the refresh composes for one of the maker's products
// (component, software version, board revision, software date), uncut;
// `current` unchanged for any other product.
QString composeLongname(const LongnameSource &source, const QString &current);

// The long name cut so that it fits the names datagram together with the
// location (long name first; the location is never cut here).
QString fitLongname(const QString &longname, const QString &location);

} // namespace DeviceCommands
