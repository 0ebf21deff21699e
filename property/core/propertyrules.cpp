/*
 * Answers small questions about a device from its texts and raw bytes: which product it is, what
 * may be shown for it, how many channels its dimmer type names. The functions keep no state. Most
 * take a text, cut or search it and fall back to 0, an empty text or no value when it does not
 * parse. One pair reads and writes the signal loss setting inside the port table, and the fixed
 * text lists supply choices whose position can be looked up with indexOfText.
 */
#include "propertyrules.h"

#include <QCoreApplication>

#include "model/devices/products.h"
#include "model/devices/producttable.h"
#include "model/wire/portblock.h"
#include "model/wire/settingslayout.h"

#include <cmath>

namespace PropertyRules {

Product productOf(const QString &productType)
{
    using C = ProductTable::DeviceClass;
    const ProductTable::Product *row = ProductTable::find(productType);
    if (!row)
        return Product::None;
    // No default branch, so compilers that warn about unhandled enumerators point here when a
    // device class is added. Node breaks out and ends as None, like a type missing from the table.
    switch (row->deviceClass) {
    case C::Quennic: return Product::Quennic;
    case C::QuennicPSU: return Product::QuennicPSU;
    case C::Dravin: return Product::Dravin;
    case C::QuennicRM: return Product::QuennicRM;
    case C::Brontel: return Product::Brontel;
    case C::Solvane: return Product::Solvane;
    case C::Ostavi: return Product::Ostavi;
    case C::Caldrix: return Product::Caldrix;
    case C::Node: break;
    }
    return Product::None;
}

bool isKnownProduct(const QString &productType)
{
    // A type of class Node is in the table and still counts as not known here.
    return productOf(productType) != Product::None;
}

bool isQuennic3(const Device &device)
{
    return qobject_cast<const Quennic3 *>(&device) != nullptr;
}

bool rdmShown(const QString &productType, const QString &revision)
{
    // Substring match, so "QuennicRM" and similar types fall under the revision rule too. Types
    // with neither name always show RDM.
    if (!productType.contains(QLatin1String("Quennic")) && !productType.contains(QLatin1String("Dravin")))
        return true;
    // "13" passes as a number above 12 and "12" does not. "0A" is no number and counts as 0, but
    // passes through its "A".
    return uptoNul(revision).trimmed().toInt() > 12 || revision.contains(QLatin1Char('A'));
}

int timeoutSeconds(const QString &timeout)
{
    const qsizetype s = timeout.indexOf(QLatin1Char('s'));
    // Keeps what stands before the first "s": "30s" and "30" both give 30. Text without a number
    // gives 0.
    return (s < 0 ? timeout : timeout.left(s)).trimmed().toInt();
}

QString shownDomain(const QString &domain, int softwareYear)
{
    if (softwareYear < 2022)
        return domain;
    // From 2022 on the field may hold further parts after a semicolon: "a.local;x" shows as
    // "a.local". Text without one is returned whole.
    return domain.section(QLatin1Char(';'), 0, 0);
}

namespace {

// The DMX page shows port 2's behaviour: block 1 of `Ports_Out`.
constexpr int BehaviourBlock = 1;

// A table that ends inside the block still shows and takes the byte when it
// holds it.
bool holdsSignalLoss(const QByteArray &portsOut)
{
    // Strictly greater, because the offset is the index of the byte itself: the table must reach
    // at least one byte further. Reader and writer below both rely on this test.
    return portsOut.size() > BehaviourBlock * PortBlock::Size + PortBlock::SignalLossOffset;
}

} // namespace

std::optional<QString> signalLossText(const QByteArray &portsOut)
{
    if (!holdsSignalLoss(portsOut))
        return std::nullopt;
    return PortBlock::signalLossText(PortBlock::readAvailable(portsOut, BehaviourBlock).signalLoss());
}

bool setSignalLossText(QByteArray &portsOut, const QString &text)
{
    // Leaves the table untouched when it is too short, and the caller learns that from false.
    if (!holdsSignalLoss(portsOut))
        return false;
    // Reads the block, changes one field and writes it back into the caller's array, so the
    // block's other settings are carried over.
    PortBlock block = PortBlock::readAvailable(portsOut, BehaviourBlock);
    // The box offers no other item: any other text is taken as "ZERO".
    block.setSignalLoss(PortBlock::signalLossFromText(text).value_or(PortBlock::SignalLoss::Zero));
    return block.writeAvailable(portsOut, BehaviourBlock);
}

QString hexMask(quint32 mask)
{
    // Lower case without padding: 255 gives "0xff", 0 gives "0x0".
    return QStringLiteral("0x") + QString::number(mask, 16);
}

std::optional<quint32> parseMask(const QString &text)
{
    bool ok = false;
    // Base 16 takes the text with or without "0x", so hexMask output reads back to the same
    // number. The wider type lets "1ffffffff" parse first and then fail the 32-bit limit.
    const qulonglong value = text.toULongLong(&ok, 16);
    if (!ok || value > 0xffffffffULL)
        return std::nullopt;
    return quint32(value);
}

namespace {

int lastTwoAsNumber(const QString &text)
{
    // Handles one- and two-digit counts: " 6" gives 6 and "12" gives 12. Anything unreadable gives
    // 0.
    return text.right(2).trimmed().toInt();
}

} // namespace

int dimChannelCount(const QString &dimType)
{
    // The count stands before the first "x". In "WM" types it follows the letters, so "WM12x3kW"
    // is cut to "WM12" and then "12". Negative or unreadable counts become 0.
    const qsizetype x = dimType.indexOf(QLatin1Char('x'));
    QString head = x < 0 ? dimType : dimType.left(x);
    if (head.contains(QLatin1String("WM")))
        head = head.right(2);
    return qMax(0, head.trimmed().toInt());
}

DimCounts dimCounts(const QString &dimType)
{
    DimCounts counts;
    // The 5 kW count stands before the last "x" and the 3 kW count before the first: "6x3kW 2x5kW"
    // gives kw5 = 2 and kw3 = 6.
    if (dimType.contains(QLatin1String("5kW"))) {
        const qsizetype last = dimType.lastIndexOf(QLatin1Char('x'));
        counts.kw5 = qMax(0, last < 0 ? 0 : lastTwoAsNumber(dimType.left(last)));
    }
    if (dimType.contains(QLatin1String("3kW"))) {
        const qsizetype first = dimType.indexOf(QLatin1Char('x'));
        counts.kw3 = qMax(0, first < 0 ? 0 : lastTwoAsNumber(dimType.left(first)));
    } else {
        // Without "3kW" the 5 kW count is copied, so it must already be set: "12x5kW" gives 12 for
        // both.
        counts.kw3 = counts.kw5;
    }
    // Has to stay last, after the copy above: a "WM" type with 12 channels of 5 kW ends with kw3 =
    // 12 and kw5 = 0.
    if (dimType.contains(QLatin1String("5kW")) && dimType.contains(QLatin1String("WM")))
        counts.kw5 = 0;
    return counts;
}

QStringList dimSelectItems(const QString &dimType)
{
    const bool wm = dimType.contains(QLatin1String("WM"));
    QStringList items{QStringLiteral("Dimmer")};
    if (!wm)
        items << QStringLiteral("Relay");
    // The 5 kW pair goes between "Relay" and "Optional Relay", which shifts the latter's position.
    // A "WM" type offers "Dimmer" alone.
    if (dimType.contains(QLatin1String("5kW")) && !wm)
        items << QStringLiteral("Dimmer 5kW") << QStringLiteral("Relay 5kW");
    if (!wm)
        items << QStringLiteral("Optional Relay");
    return items;
}

QStringList slModeExtraItems(const QString &softwareVer, const QString &componentInfo)
{
    QStringList items;
    if (!SettingsLayout::laterGateway(softwareVer))
        items << QStringLiteral("6 In") << QStringLiteral("6+8 In");
    // The second test is needed because "w/o SLKey" itself contains "SLKey".
    if (componentInfo.contains(QLatin1String("SLKey")) && !componentInfo.contains(QLatin1String("w/o SLKey")))
        items << QStringLiteral("Keyboard + 6 In") << QStringLiteral("Keyboard + 14 In") << QStringLiteral("Keyboard")
              << QStringLiteral("Keyboard+Art-Net");
    return items;
}

std::optional<int> indexOfText(const QStringList &texts, const QString &text)
{
    // Exact, case-sensitive match. A miss becomes no value, so -1 cannot slip through as an index.
    const qsizetype i = texts.indexOf(text);
    if (i < 0)
        return std::nullopt;
    return int(i);
}

const QStringList &fanTextsRM()
{
    // Built on first use and kept until the program ends, so the returned reference stays valid.
    // The order is significant: it determines what indexOfText returns.
    static const QStringList texts = {QStringLiteral("Off"),    QStringLiteral("Auto"),   QStringLiteral("Slow"),
                                      QStringLiteral("Medium"), QStringLiteral("Faster"), QStringLiteral("Full")};
    return texts;
}

const QStringList &fanTextsBrontel()
{
    // As long as the RM list, with "Off" and "Full" at the same positions, but different names in
    // between. An index must be read with its own product's list.
    static const QStringList texts = {QStringLiteral("Off"),    QStringLiteral("Silent"), QStringLiteral("LoNoise"),
                                      QStringLiteral("Normal"), QStringLiteral("Cool"),   QStringLiteral("Full")};
    return texts;
}

const QStringList &saveBufferTexts()
{
    static const QStringList texts = {QStringLiteral("Out 1"), QStringLiteral("Out 2"), QStringLiteral("Out 3"),
                                      QStringLiteral("Out 4"), QStringLiteral("Out 5"), QStringLiteral("Out 6"),
                                      QStringLiteral("Out 7"), QStringLiteral("Out 8"), QStringLiteral("all")};
    return texts;
}

QString bufferMeaning(int buffer)
{
    // Only -1 has a meaning to show; every other number gives an empty text.
    return buffer == -1 ? QCoreApplication::translate("PropertyConfiguration", "kein Puffer") : QString();
}

const QStringList &logSourceItems()
{
    // Position identifies an entry, so inserting or sorting would shift the index of those behind
    // it.
    static const QStringList items = {
        QStringLiteral("Kernel/Hardware"),   QStringLiteral("DMX"),             QStringLiteral("User/Auth"),
        QStringLiteral("Network"),           QStringLiteral("Control"),         QStringLiteral("File/Mass Memory"),
        QStringLiteral("Daemon"),            QStringLiteral("LibBSD"),          QStringLiteral("RDM Controller"),
        QStringLiteral("RDM Responder"),     QStringLiteral("RDM Artnet"),      QStringLiteral("RDM Net"),
        QStringLiteral("Profibus Master"),   QStringLiteral("Profibus REQ"),    QStringLiteral("Profibus CON"),
        QStringLiteral("Profibus IND"),      QStringLiteral("Light Network"),   QStringLiteral("Control Network"),
        QStringLiteral("mDNS"),              QStringLiteral("DNS-SD"),          QStringLiteral("Syslog"),
        QStringLiteral("ARP"),               QStringLiteral("ASIX Hardware"),   QStringLiteral("DHCP"),
        QStringLiteral("Ethernet Lowlevel"), QStringLiteral("ICMP"),            QStringLiteral("IGMP"),
        QStringLiteral("IP"),                QStringLiteral("PKT"),             QStringLiteral("TCP"),
        QStringLiteral("Timers"),            QStringLiteral("UDP"),
    };
    return items;
}

const QList<TargetItem> &logTargetItems()
{
    // Each target has one bit of its own, so several combine by OR: Telnet and File give 0x110.
    // These are the bits logTargetText accepts.
    static const QList<TargetItem> items = {
        {"Telnet", 0x10}, {"ArtDiag", 0x20}, {"Syslog", 0x40}, {"Serial", 0x80}, {"File", 0x100},
    };
    return items;
}

QString uptoNul(const QString &text)
{
    // "abc", a NUL and leftover characters give "abc"; a NUL in front gives an empty text, and
    // text without one comes back unchanged.
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

} // namespace PropertyRules
