#include "model/devices/networknode.h"

NetworkNode::NetworkNode(QObject *parent)
    : Device(parent)
{
}

RDMDevice::RDMDevice(QObject *parent)
    : NetworkNode(parent)
{
}
