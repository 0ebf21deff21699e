#pragma once

#include <QList>
#include <QStringList>

class Device;
class QIODevice;
class QXmlStreamWriter;

// Writers of the device files: the single-device file (root "root") and the
// device-list file (root "Listroot", one "Entry<i>" per written device).
// Every 8- and 16-bit field is written as its unsigned value, every text
// without the characters XML 1.0 cannot hold. A product element is written
// only for an object of its class.
namespace DeviceFileWriter {

enum class FileKind { List, Single };

inline constexpr char ArtNetDmxDevice[] = "Art-Net <-> DMX device";
inline constexpr char ConfigurationTool[] = "Configuration or diagnostic tool";

// The eight product strings device files carry.
const QStringList &productStrings();

// Product elements of one device, in writing order ("Quennic" then
// "Quennic3" for a third-generation node). Only elements whose class the
// object has.
QStringList productElements(const Device *device);

// Whether the list writer writes this device at all.
bool writtenInList(const Device *device);

// Writes the elements of one device ("Device", node elements, product
// elements) at the writer's current position.
void writeDevice(QXmlStreamWriter &xml, const Device *device, FileKind kind);

// Whole documents. The caller opens and commits the device; false when the
// XML writer met an error (the device's own error text tells more).
// `entries`, when given, receives the list positions written ("Entry<n>").
bool writeSingleDevice(QIODevice &out, const Device *device);
bool writeDeviceList(QIODevice &out, const QList<const Device *> &devices, QList<int> *entries = nullptr);

} // namespace DeviceFileWriter
