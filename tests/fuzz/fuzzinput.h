#pragma once

// How a fuzz input becomes a device and a datagram. Shared by the fuzz
// targets, the seed generator and the replay test in the ordinary suite, so
// a finding replays exactly as it was found.
//
//   byte 0   device class (index into `classes`, modulo their count)
//   byte 1   bits 0-1 product text: own (0, 1), the next class's (2),
//            the class's in bits 4-7 of byte 2 (3); bit 2 "rtems" in
//            `DOS_ver`; bits 3-4 `Software_ver`; bits 5-7 `Firmware_vers`
//   byte 2   bits 0-1 record lists: as built (0), empty (1), one record
//            (2), forty records (3); bit 2 no second power output; bit 3
//            the device is not listed (targets that use a device list)
//   rest     the datagram
//
// An input that begins with the Art-Net ID ("Art-Net" and a zero byte) is a
// bare datagram with no prefix, decoded against the plain `Device` that the
// prefix 00 04 00 would give: raw replies can be seeds as they are.

#include "model/devices/products.h"

#include <QByteArray>

#include <cstring>
#include <memory>

namespace FuzzInput {

constexpr int PrefixLength = 3;

struct ClassEntry
{
    const char *className;
    const char *product;
};

// A plain Device and the generic classes carry product texts too: discovery
// sets `Product_type` before a promotion gives the object its class.
inline constexpr ClassEntry classes[] = {
    {"Device", "OemQuennic"},        {"NetworkNode", "OemQuvPikkel"},
    {"RDMDevice", "OemQuvTambrel"},  {"Quennic", "OemQuennic"},
    {"Quennic3", "OemQuennic"},      {"QuennicPSU", "OemQuennicPsu"},
    {"Dravin", "OemQuvDravin"},      {"Solvane", "OemSolvane"},
    {"Ostavi", "OemOstavix"},        {"QuennicRM", "OemZunTrelvonet"},
    {"Brontel", "OemQuvBrontel"},    {"Caldrix", "OemQuvCaldrix"},
};
constexpr int ClassCount = int(std::size(classes));

inline constexpr const char *softwareVersions[] = {"Brontel2 V2.10", "Brontel3 V3.01", "Q3 1.00", ""};
inline constexpr float firmwareVersions[] = {0.0f, 1.05f, 2.05f, 2.06f, 2.5f, 2.99f, 3.0f, 12.03f};

// Where the fuzzed device claims to be.
inline constexpr char DeviceIP[] = "127.0.0.5";

inline int classIndex(const char *className)
{
    for (int i = 0; i < ClassCount; ++i)
        if (qstrcmp(classes[i].className, className) == 0)
            return i;
    return 0;
}

inline QByteArray prefix(int classIdx, quint8 variant = 0, quint8 lists = 0)
{
    QByteArray p;
    p.append(char(quint8(classIdx)));
    p.append(char(variant));
    p.append(char(lists));
    return p;
}

inline std::unique_ptr<Device> makeClass(int index)
{
    switch (index) {
    case 1: return std::make_unique<NetworkNode>();
    case 2: return std::make_unique<RDMDevice>();
    case 3: return std::make_unique<Quennic>();
    case 4: return std::make_unique<Quennic3>();
    case 5: return std::make_unique<QuennicPSU>();
    case 6: return std::make_unique<Dravin>();
    case 7: return std::make_unique<Solvane>();
    case 8: return std::make_unique<Ostavi>();
    case 9: return std::make_unique<QuennicRM>();
    case 10: return std::make_unique<Brontel>();
    case 11: return std::make_unique<Caldrix>();
    default: return std::make_unique<Device>();
    }
}

inline int listSize(quint8 lists, int asBuilt)
{
    switch (lists & 0x03) {
    case 1: return 0;
    case 2: return 1;
    case 3: return 40;
    default: return asBuilt;
    }
}

inline void resizeLists(Device *d, quint8 lists)
{
    if (auto *q = qobject_cast<Quennic3 *>(d))
        q->resizePortConfig(listSize(lists, q->getPortConfig().size()));
    if (auto *q = qobject_cast<QuennicRM *>(d))
        q->resizePortConfig(listSize(lists, q->getPortConfig().size()));
    if (auto *q = qobject_cast<Brontel *>(d))
        q->resizePortConfig(listSize(lists, q->getPortConfig().size()));
    if (auto *q = qobject_cast<Dravin *>(d)) {
        q->resizeDimmerSetup(listSize(lists, q->getDimmerSetup().size()));
        q->resizeRelaySetup(listSize(lists, q->getRelaySetup().size()));
        q->resizeOptRelaySetup(listSize(lists, q->getOptRelaySetup().size()));
    }
    if (auto *q = qobject_cast<Caldrix *>(d)) {
        q->resizeBuffer(listSize(lists, q->getBuffer().size()));
        q->resizePatchDevice(listSize(lists, q->getPatchDevice().size()));
        q->resizeParameterSet(listSize(lists, q->getParameterSet().size()));
    }
    if (auto *q = qobject_cast<QuennicPSU *>(d); q && (lists & 0x04))
        q->setPSU2(nullptr);
}

struct Input
{
    std::unique_ptr<Device> device;
    QByteArray datagram;
    quint8 flags = 0; // byte 2
};

inline bool isBareDatagram(const quint8 *data, size_t size)
{
    static const char id[8] = {'A', 'r', 't', '-', 'N', 'e', 't', '\0'};
    return size >= sizeof id && std::memcmp(data, id, sizeof id) == 0;
}

inline Input parse(const quint8 *data, size_t size)
{
    if (isBareDatagram(data, size)) {
        static const quint8 bare[PrefixLength] = {0, 0x04, 0};
        Input in = parse(bare, PrefixLength);
        in.datagram = QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
        return in;
    }
    const quint8 cls = size > 0 ? data[0] : 0;
    const quint8 variant = size > 1 ? data[1] : 0;
    const quint8 lists = size > 2 ? data[2] : 0;
    const int index = cls % ClassCount;

    Input in;
    in.flags = lists;
    in.device = makeClass(index);
    Device *d = in.device.get();
    d->setIP(QString::fromLatin1(DeviceIP));
    switch (variant & 0x03) {
    case 2: d->setProduct_type(QString::fromLatin1(classes[(index + 1) % ClassCount].product)); break;
    case 3: d->setProduct_type(QString::fromLatin1(classes[(lists >> 4) % ClassCount].product)); break;
    default: d->setProduct_type(QString::fromLatin1(classes[index].product)); break;
    }
    d->setFirmware_vers(firmwareVersions[(variant >> 5) & 0x07]);
    if (auto *n = qobject_cast<NetworkNode *>(d)) {
        DeviceInfo info = n->getDeviceInfo();
        info.setDOS_ver((variant & 0x04) ? QStringLiteral("rtems 4.11") : QStringLiteral("DOS 6.22"));
        info.setSoftware_ver(QString::fromLatin1(softwareVersions[(variant >> 3) & 0x03]));
        // The record takes the clock for its defaults; replays must not.
        const QDate day(2024, 1, 2);
        const QTime noon(12, 0);
        info.setProd_date(day);
        info.setRep_date(day);
        info.setXPR_date(day);
        info.setCompiledate(day);
        info.setCompiletime(noon);
        info.setSoftware_date(QDateTime(day, noon));
        n->setDeviceInfo(info);
    }
    resizeLists(d, lists);
    if (size > size_t(PrefixLength))
        in.datagram = QByteArray(reinterpret_cast<const char *>(data + PrefixLength),
                                 qsizetype(size - PrefixLength));
    return in;
}

inline Input parse(const QByteArray &bytes)
{
    return parse(reinterpret_cast<const quint8 *>(bytes.constData()), size_t(bytes.size()));
}

} // namespace FuzzInput
