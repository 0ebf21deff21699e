/*
 * Constructs the network device classes and decides which PIN texts a device's product family can
 * hold.
 */
#include "model/devices/networknode.h"

#include "model/devices/producttable.h"

NetworkNode::NetworkNode(QObject *parent)
    : Device(parent)
{
}

bool NetworkNode::takesPin(const QString &text) const
{
    if (text == QLatin1String(PinOff))
        return true;
    using ProductTable::Family;
    const Family family = ProductTable::family(getProduct_type());
    const bool textField = family == Family::RailMount || family == Family::Gateway;
    constexpr int TextFieldLength = 7;
    constexpr int NumberDigits = 5;
    if (text.isEmpty() || text.size() > (textField ? TextFieldLength : NumberDigits))
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    // At most five digits reach toUInt here, so it cannot overflow: "65535" passes and "65536" is
    // refused, while a text field takes either.
    return textField || text.toUInt() <= 0xFFFF;
}

RDMDevice::RDMDevice(QObject *parent)
    : NetworkNode(parent)
{
}
