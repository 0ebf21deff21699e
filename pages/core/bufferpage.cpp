/*
 * Moves a buffer's universes and sub-nets between its `PortConfig` record and the edits, and
 * judges what is typed there. An edit's object name gives its buffer and field, the protocol text
 * gives its range, and `check` sorts a text against that range and the value shown. `apply` then
 * writes the text into the record and switches the direction on or off with its universe. Nothing
 * is kept between calls: the caller holds the record and the shown text.
 */
#include "bufferpage.h"

#include "model/devices/records.h"
#include "model/wire/portblock.h"

#include <QCoreApplication>

namespace BufferPage {

// The universe alone decides whether a side shows its sub-net: universe 5 with sub-net 0 gives "5"
// and "0", universe 0 leaves both texts empty.
BufferTexts texts(const PortConfig &buffer)
{
    BufferTexts t;
    if (buffer.getRX_Uni() != 0) {
        t.rxUniverse = QString::number(buffer.getRX_Uni());
        t.rxSubnet = QString::number(buffer.getRX_Sub());
    }
    // An input without flags goes out unused whatever its record holds
    // (`PortBlocks::bufferForm`): its fields are not what the device has.
    if (buffer.getTX_Uni() != 0 && buffer.getPort_Conf() != 0) {
        t.txUniverse = QString::number(buffer.getTX_Uni());
        t.txSubnet = QString::number(buffer.getTX_Sub());
    }
    return t;
}

Range range(Validator validator)
{
    switch (validator) {
    case Validator::Range1To15: return {1, 15};
    case Validator::Range1To31: return {1, 31};
    case Validator::Range0To65279: return {0, 65279};
    case Validator::Range1To64: return {1, 64};
    case Validator::Range1To256: return {1, 256};
    case Validator::Keep: break;
    }
    return {};
}

namespace {

// The digits of the field's largest value.
constexpr int MaxDigits = 5;

} // namespace

Check check(const QString &text, Validator validator, const QString &shown)
{
    // The shown value passes before the digit tests, else a field showing "-16" would refuse its
    // own text at the minus sign.
    if (text.isEmpty() || text == shown)
        return Check::Taken;
    if (text.size() > MaxDigits)
        return Check::Refused;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return Check::Refused;
    }
    // At most five digits get here, so `toInt` cannot overflow. For 1 to 15, "7" is Taken while
    // "0" and "16" are Typing.
    const int value = text.toInt();
    const Range r = range(validator);
    return value >= r.low && value <= r.high ? Check::Taken : Check::Typing;
}

QString refusalText(const QString &text, Validator validator, const QString &shown)
{
    const auto tr = [](const char *t) { return QCoreApplication::translate("BufferPage", t); };
    const Range r = range(validator);
    // The shown value is tested without its exemption, hence the empty third argument. If it lies
    // outside the range, as "-16" does, the message names it as a further choice.
    if (check(shown, validator, QString()) != Check::Taken)
        return tr("„%1“ nicht übernommen: das Feld nimmt %2 bis %3 oder den gezeigten Wert %4.")
            .arg(text)
            .arg(r.low)
            .arg(r.high)
            .arg(shown);
    return tr("„%1“ nicht übernommen: das Feld nimmt %2 bis %3.").arg(text).arg(r.low).arg(r.high);
}

Validator universeValidator(const QString &protocol)
{
    if (protocol.contains(QLatin1String("Art-Net")))
        return Validator::Range1To15;
    Validator v = Validator::Keep;
    if (protocol.contains(QLatin1String("ACN")))
        v = Validator::Range0To65279;
    if (protocol.contains(QLatin1String("GMA1")))
        v = Validator::Range1To64;
    if (protocol.contains(QLatin1String("GMA2")))
        v = Validator::Range1To256;
    return v;
}

Validator subnetValidator(const QString &protocol)
{
    return protocol.contains(QLatin1String("GMA")) ? Validator::Range1To31 : Validator::Range1To15;
}

bool subnetsShown(const QString &protocol)
{
    return protocol.contains(QLatin1String("Art-Net")) || protocol.contains(QLatin1String("GMA"));
}

} // namespace BufferPage

namespace BufferPage {

std::optional<BufferEdit> parseEditName(const QString &objectName)
{
    // In a name like "buf3_rx_sub" the first f is at index 2 and the digit follows it, giving
    // buffer 3 and RxSubnet.
    const qsizetype f = objectName.indexOf(QLatin1Char('f'));
    if (f < 0 || f + 1 >= objectName.size())
        return std::nullopt;
    const int buffer = objectName.at(f + 1).digitValue();
    if (buffer < 1 || buffer > BufferRows)
        return std::nullopt;
    const bool rx = objectName.contains(QLatin1String("rx"));
    const bool tx = objectName.contains(QLatin1String("tx"));
    const bool sub = objectName.contains(QLatin1String("sub"));
    const bool uni = objectName.contains(QLatin1String("uni"));
    // Equal flags mean that neither or both words of a pair occur, so the field is undecided.
    if (rx == tx || sub == uni)
        return std::nullopt;
    const Field field = rx ? (sub ? Field::RxSubnet : Field::RxUniverse) : (sub ? Field::TxSubnet : Field::TxUniverse);
    return BufferEdit{buffer, field};
}

bool apply(PortConfig &buffer, Field field, const QString &text)
{
    // Read as the field shows it: the rail controller reports its sub-nets
    // signed (its named variants are negative), so "-16" is the device's own
    // value, never "no number".
    bool ok = false;
    const int number = text.toInt(&ok, 10);
    // "70000" becomes 4464. An empty text counts as 0, so clearing a universe switches its
    // direction off below.
    const int value = !ok ? 0 : number < 0 ? number : number & 0xFFFF;
    int (PortConfig::*get)() const = nullptr;
    void (PortConfig::*set)(const int &) = nullptr;
    switch (field) {
    case Field::RxSubnet: get = &PortConfig::getRX_Sub; set = &PortConfig::setRX_Sub; break;
    case Field::RxUniverse: get = &PortConfig::getRX_Uni; set = &PortConfig::setRX_Uni; break;
    case Field::TxSubnet: get = &PortConfig::getTX_Sub; set = &PortConfig::setTX_Sub; break;
    case Field::TxUniverse: get = &PortConfig::getTX_Uni; set = &PortConfig::setTX_Uni; break;
    }
    // The signed and unsigned forms of one word count as equal: -16 and 65520 are both 0xFFF0.
    // Returning here also leaves the flags as they are.
    if (((buffer.*get)() & 0xFFFF) == (value & 0xFFFF))
        return false;
    (buffer.*set)(value);
    // Flags already set are kept: only a direction without them gets those of a new block. The
    // sub-net fields change no flags.
    if (value != 0 && field == Field::TxUniverse && buffer.getPort_Conf() == 0)
        buffer.setPort_Conf(PortBlocks::NewBufferInputFlags);
    if (value != 0 && field == Field::RxUniverse && buffer.getRX_Mode() == 0) {
        buffer.setRX_Mode(PortBlocks::NewBufferOutputFlags);
        buffer.setMergemode(PortBlocks::NewBufferMergeWord);
    }
    // The mirror: a direction whose universe becomes 0 goes out unused, so
    // the device stops taking (or merging) Art-Net universe 0 there.
    if (value == 0 && field == Field::TxUniverse)
        buffer.setPort_Conf(0);
    if (value == 0 && field == Field::RxUniverse) {
        buffer.setRX_Mode(0);
        buffer.setMergemode(0);
    }
    return true;
}

} // namespace BufferPage
