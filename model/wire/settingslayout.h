#pragma once

class Device;

// Layout decisions the full reply ("QUV-Reply") and the settings packet
// share. A device has one layout: both directions ask these, so what an
// Update sends back is what the reply said, field by field.
namespace SettingsLayout {

// Break and MAB in units of 10 µs (the value read times 10, sent divided
// by 10): the four-port node's family (also the supply node and the dimmer)
// on a "QUV-71" board or from firmware 1.27 on. Every other product reports
// and takes them as they are.
bool breakInTens(const Device &device);

// DNS discovery in flags C bit 3 and FTP in flags D bit 7, where the other
// layouts keep DNS discovery: the gateway and the rail-mount node with
// firmware above 2.0 and below 3.0.
bool ftpInDnsBit(const Device &device);

// TFTP in flags D bit 2, the bit of the Ethernet speed when it is set by
// hand: the third-generation four-port node. With the speed set by hand the
// bit carries the speed.
bool tftpInSpeedBit(const Device &device);

} // namespace SettingsLayout
