/*
 * Writes ArtAddress datagrams that carry new names or a command, and checks typed names before
 * they go out. buildArtAddressNames() encodes the texts to bytes, has longNameField() pack long
 * name and location into one field for the maker's devices, and hands the fields to
 * buildArtAddress(), which lays them at fixed offsets. checkNameText() and longNameFieldHolds()
 * let a caller test texts beforehand.
 */
#include "model/wire/artaddress.h"
#include "model/wire/packettext.h"

#include <QCoreApplication>

namespace ArtNet {

QByteArray header(quint16 opcode)
{
    QByteArray h("Art-Net", 8); // includes the terminating zero
    h.append(char(opcode & 0xFF));
    h.append(char(opcode >> 8));
    h.append(char(0));
    h.append(char(14));
    return h;
}

static void putText(QByteArray &buf, int offset, int width, const QByteArray &text)
{
    // Stopping at width - 1 leaves the field's last byte at the zero the buffer was filled with;
    // an 18-byte field takes 17 characters.
    const int n = qMin(int(text.size()), width - 1);
    for (int i = 0; i < n; ++i)
        buf[offset + i] = text[i];
}

QByteArray buildArtAddress(quint8 command, const QByteArray &shortName, const QByteArray &longName,
                           Receiver receiver)
{
    QByteArray d(ArtAddressLength, '\0');
    const QByteArray h = header(0x6000);
    // The header is 8 + 2 + 2 = 12 bytes and replaces as many, so the length stays 107 and the
    // fixed offsets below hold.
    d.replace(0, h.size(), h);
    if (receiver == Receiver::OtherMaker) {
        d[12] = char(SwitchNoChange); // NetSwitch
        for (int i = 96; i < 104; ++i)
            d[i] = char(SwitchNoChange); // SwIn[4], SwOut[4]
        d[104] = char(SwitchNoChange); // SubSwitch
        d[105] = char(AcnPriorityNoChange);
    }
    putText(d, 14, ShortNameLength, shortName);
    putText(d, 32, LongNameLength, longName);
    d[106] = char(command);
    return d;
}

NameCheck checkNameText(const QString &text, bool withSeparator, const QString &own)
{
    NameCheck check;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character beyond U+FFFF takes two UTF-16 units; both are taken together so that the
        // refusal can show it whole. A high surrogate at the very end counts as one unit.
        const qsizetype width = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString c = text.mid(i, width);
        // The loop's own ++i makes the remaining step.
        i += width - 1;
        if (c.at(0).unicode() < 0x80)
            continue;
        if (own.contains(c) && PacketText::fits(c, NameEncoding))
            continue;
        check.refusal = NameRefusal::Character;
        check.character = c;
        return check;
    }
    // Runs after the character check, so a text with both problems is refused for its character. A
    // name that held "#$" already may keep it.
    if (withSeparator && text.contains(QLatin1String("#$")) && !own.contains(QLatin1String("#$")))
        check.refusal = NameRefusal::Separator;
    return check;
}

bool nameTextAccepted(const QString &text, bool withSeparator, const QString &own)
{
    return checkNameText(text, withSeparator, own).refusal == NameRefusal::None;
}

QString nameRefusalText(const NameCheck &check)
{
    switch (check.refusal) {
    case NameRefusal::None:
        return {};
    case NameRefusal::Character:
        return QCoreApplication::translate("ArtNet", "„%1“ kann ein Name nicht tragen: nur Zeichen ohne Umlaute, "
                                                     "ß und Sonderzeichen wie € (ASCII).")
            .arg(check.character);
    case NameRefusal::Separator:
        return QCoreApplication::translate("ArtNet", "„#$“ kann ein Name nicht tragen: das Gerät trennt damit Langname und Standort.");
    }
    return {};
}

QString noLocation()
{
    return QCoreApplication::translate("Device", "unbestimmt");
}

bool isNoLocation(const QString &location)
{
    // The source word and its English translations: the one the program
    // ships and the one older English lists were written with.
    return location == noLocation() || location == QLatin1String("unbestimmt")
        || location == QLatin1String("undefined") || location == QLatin1String("unspecified");
}

QByteArray longNameField(const QString &longName, const QString &location, QStringList *warnings)
{
    const QString locationField = QCoreApplication::translate("ArtNet", "Standort");
    const QString longField = QCoreApplication::translate("ArtNet", "Langname");
    if (isNoLocation(location))
        return PacketText::encodeField(longName, NameEncoding, LongNameLength - 1, longField, warnings);
    // The location is encoded first because the long name gets what it leaves: a location of 20
    // bytes leaves 61 - 20 = 41 for the name.
    const QByteArray loc = PacketText::encodeField(location, NameEncoding, NamesRoom, locationField, warnings);
    const QByteArray name =
        PacketText::encodeField(longName, NameEncoding, NamesRoom - int(loc.size()), longField, warnings);
    QByteArray field = name;
    // The blanks put "#$" at byte 61 whatever the lengths: name 10 and location 5 give 46 blanks.
    // Together with the separator that makes 63 bytes, which just fits before the field's closing
    // zero.
    field.append(NamesRoom - int(name.size()) - int(loc.size()), ' ');
    field += "#$";
    field += loc;
    return field;
}

bool longNameFieldHolds(const QString &longName, const QString &location, Receiver receiver)
{
    // Measures the full encoded size without cutting, so that the comparison shows whether
    // longNameField() would lose bytes.
    const qsizetype name = PacketText::encode(longName, NameEncoding).size();
    if (receiver == Receiver::OtherMaker || isNoLocation(location))
        return name <= LongNameLength - 1;
    return name + PacketText::encode(location, NameEncoding).size() <= NamesRoom;
}

QByteArray buildArtAddressNames(const QString &shortName, const QString &longName, const QString &location,
                                QStringList *warnings, Receiver receiver, bool keepLongName)
{
    const QByteArray shortBytes = PacketText::encodeField(
        shortName, NameEncoding, ShortNameRoom,
        QCoreApplication::translate("ArtNet", "Kurzname"), warnings);
    // Returns before the long name is encoded, so no warning appears about a text that is not
    // sent.
    if (keepLongName)
        return buildArtAddress(CmdNone, shortBytes, {}, receiver);
    if (receiver == Receiver::OtherMaker) {
        const QByteArray longBytes =
            PacketText::encodeField(longName, NameEncoding, LongNameLength - 1,
                                    QCoreApplication::translate("ArtNet", "Langname"), warnings);
        return buildArtAddress(CmdNone, shortBytes, longBytes, receiver);
    }
    return buildArtAddress(CmdNone, shortBytes, longNameField(longName, location, warnings));
}

} // namespace ArtNet
