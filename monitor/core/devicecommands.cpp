/*
 * Builds the clock datagram for a device and the long name to be written back to it. The name
 * takes two calls: composeLongname gives the full text, and fitLongname then shortens it against
 * the location, because both travel in one field.
 */
#include "devicecommands.h"

#include "model/wire/artaddress.h"
#include "model/devices/oemproducttable.h"
#include "model/devices/producttable.h"

#include <QLocale>

namespace DeviceCommands {

namespace {

// Long name and location share this many bytes of the long-name field,
// beside "#$" and the terminating zero.
constexpr int NamesShare = 61;
constexpr int LongnameMax = 63;

} // namespace

QByteArray artTimeSync(const QDateTime &local)
{
    // Twelve bytes follow the header, and their order is the wire format.
    QByteArray d = ArtNet::header(OpTimeSync);
    d.append(char(0)); // Filler1
    d.append(char(0)); // Filler2
    d.append(char(TimeSyncSet));
    // The guards matter for more than the clock: an invalid QDate has month 0 and year 0, which
    // would go out as month -1 and year -1900.
    const bool valid = local.isValid();
    const QDate date = valid ? local.date() : QDate();
    const QTime time = valid ? local.time() : QTime();
    d.append(char(valid ? time.second() : 0));
    d.append(char(valid ? time.minute() : 0));
    d.append(char(valid ? time.hour() : 0));
    d.append(char(valid ? date.day() : 0));
    // Months count from 0 and years from 1900, high byte first: 2025 gives 125, sent as 0x00 0x7D.
    d.append(char(valid ? date.month() - 1 : 0));
    const int year = valid ? date.year() - 1900 : 0;
    d.append(char((year >> 8) & 0xFF));
    d.append(char(year & 0xFF));
    d.append(char(valid ? date.dayOfWeek() : 0));
    d.append(char(0)); // daylight saving
    return d;
}

QString composeLongname(const LongnameSource &s, const QString &current)
{
    if (!OemProductTable::isMakerProduct(s.productType))
        return current;
    QString name;
    const ProductTable::Family family = ProductTable::family(s.productType);
    if (family == ProductTable::Family::Quennic || family == ProductTable::Family::QuennicPsu)
        name += s.componentInfo + QLatin1Char(' ');
    if (family == ProductTable::Family::Dravin)
        name += QStringLiteral("QUV Dravin ");
    QString software = s.softwareVer;
    if (software.contains(QLatin1String("Ver.")))
        software.replace(QStringLiteral("Ver. "), QStringLiteral("v"));
    name += software;
    // Cut at the first NUL before the board text is added, or everything appended later would
    // stand behind a terminator.
    const qsizetype nul = name.indexOf(QChar(0));
    if (nul >= 0)
        name.truncate(nul);
    // A software text that names its own revision only loses the blank after "Rev."; the board
    // revision is then left out.
    if (s.softwareVer.contains(QLatin1String("Rev"))) {
        name.replace(QStringLiteral("Rev. "), QStringLiteral("Rev."));
    } else {
        QString board = s.boardVers;
        board.replace(QChar(0), QLatin1Char(' '));
        name = (name + QStringLiteral(" Rev.") + board).simplified();
    }
    name += QLatin1Char(' ');
    if (s.softwareDate.isValid()) {
        // English month names in every language of the window.
        const QLocale c = QLocale::c();
        name += c.toString(s.softwareDate.date(), QStringLiteral("MMM d yyyy")) + QLatin1Char(' ')
                + s.softwareDate.time().toString(QStringLiteral("HH:mm:ss"));
    } else {
        name += QLatin1Char(' ');
    }
    return name;
}

QString fitLongname(const QString &longname, const QString &location)
{
    // The location takes its share first: 10 characters leave 61 - 10 = 51 for the name, and 61 or
    // more leave an empty name.
    const int room = qBound(0, NamesShare - int(location.size()), LongnameMax);
    return longname.left(room);
}

} // namespace DeviceCommands
