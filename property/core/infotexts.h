#pragma once

#include <QString>
#include <QStringList>

class Device;

// Lines of the property dialog's information page, one paragraph each.
// Device texts end at their first NUL; records the device lacks give no line.
namespace InfoTexts {

QStringList hardwareLines(const Device &device);
QStringList softwareLines(const Device &device);
// Begins with the second MAC address of a third-generation node.
QStringList counterLines(const Device &device);
// The "Dimmer" tab of a dimmer; empty for every other device.
QStringList dimmerLines(const Device &device);

// Helpers shown in the dimmer tab.
QString phaseChannels(quint16 word);
QString dimmerMessages(quint8 message);
QString dimmerErrors(int errors);

} // namespace InfoTexts
