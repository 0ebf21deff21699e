/*
 * Builds a device with Art-Net's "no location" value and sends it single ArtAddress commands. The
 * maker check picks the receiver, and that receiver decides both whether a command may go out and
 * how its packet is laid out.
 */
#include "model/devices/device.h"
#include "model/wire/artaddress.h"
#include "model/devices/oemproducttable.h"
#include "model/discovery/netutil.h"
#include "model/net/artnetlink.h"

#include <QCoreApplication>

Device::Device(QObject *parent)
    : QObject(parent)
{
    Location = ArtNet::noLocation();
}

bool Device::isMakerDevice() const
{
    // inherits() matches the class name along the whole superclass chain, so RDMDevice and its
    // subclasses pass without a table lookup.
    return inherits("NetworkNode") || OemProductTable::isMakerProduct(Product_type);
}

bool Device::isMakerOnlyCommand(quint8 command)
{
    return command == ArtNet::CmdFactoryReset || command == ArtNet::CmdRestart;
}

bool Device::sendArtAddress(ArtNetLink &link, quint8 command) const
{
    QHostAddress to;
    if (!NetUtil::parseIPv4(IP, &to))
        return false;
    const ArtNet::Receiver receiver = artAddressReceiver();
    if (receiver == ArtNet::Receiver::OtherMaker && isMakerOnlyCommand(command)) {
        qWarning("ArtAddress command 0x%02X not sent to %s: not one of the maker's devices", unsigned(command),
                 qPrintable(IP));
        return false;
    }
    return link.send(ArtNet::buildArtAddress(command, {}, {}, receiver), to);
}
