#include "model/devices/device.h"
#include "model/wire/artaddress.h"
#include "model/discovery/netutil.h"

#include <QCoreApplication>

Device::Device(QObject *parent)
    : QObject(parent)
{
    Location = QCoreApplication::translate("Device", "unbestimmt");
}

bool Device::sendArtAddress(quint8 command) const
{
    QHostAddress to;
    if (!NetUtil::parseIPv4(IP, &to))
        return false;
    return NetUtil::sendFromArtNetPort(ArtNet::buildArtAddress(command), to, ArtNet::Port);
}
