#pragma once

// Every entry point that reads network bytes, one line each. The fuzz
// build makes one libFuzzer executable per line (tests/fuzz/CMakeLists.txt
// reads the names from here), and the ordinary suite replays the seed
// corpora and every finding through the same functions.

#include "fuzzinput.h"

#include "model/artpollreply.h"
#include "model/clone.h"
#include "model/cxreply.h"
#include "model/devicelist.h"
#include "model/dimreply.h"
#include "model/discovery.h"
#include "model/qnrmreply.h"
#include "model/quvreply.h"
#include "model/replydispatch.h"
#include "files/core/deviceimport.h"
#include "files/core/devicelistreader.h"
#include "files/core/paramsetfile.h"

#include <QByteArray>
#include <QHostAddress>

// The whole path of one received datagram: classification, IP text,
// matching and the dispatch to every decoder. A copy of the device is
// listed at the address the datagram names, unless bit 3 of the prefix's
// list byte asks for an empty list (the new-device path).
inline void fuzzDatagram(const QByteArray &datagram, Device *device, bool listed)
{
    DeviceList list;
    const QHostAddress sender(QString::fromLatin1(FuzzInput::DeviceIP));
    if (listed) {
        Device *copy = cloneDevice(device);
        const QString ip = Discovery::ipText(Discovery::classify(datagram), datagram, sender);
        if (!ip.isEmpty())
            copy->setIP(ip);
        list.setList({copy});
    }
    list.decodeDatagrams({ReceivedDatagram{datagram, sender}});
}

// ArtPollReply decoding on both paths and the MAC merge.
inline void fuzzArtPollReply(const QByteArray &datagram, Device *device)
{
    const std::optional<ArtPollReply> reply = ArtPollReply::parse(datagram);
    if (!reply)
        return;
    ArtPollReplyDecoder::applyKnown(*device, *reply);
    const std::unique_ptr<Device> fresh = ArtPollReplyDecoder::newDevice(*reply);
    ArtPollReplyDecoder::mergeInto(*device, *fresh);
}

// The full reply; a promotion's new object is the caller's to free.
inline void fuzzQuvReply(const QByteArray &datagram, Device *device)
{
    Device *current = QuvReply::decode(datagram, device);
    if (current != device)
        delete current;
}

inline void fuzzQuvState(const QByteArray &datagram, Device *device)
{
    DeviceList list;
    DeviceList::Locked locked = list.lock();
    ReplyDispatch::decodeQuvState(locked, device, datagram);
}

// Files: the import into the device being edited (both replace-IP states,
// chosen by bit 4 of the list byte), the list reader, parameter-set files.
inline void fuzzDeviceImport(const QByteArray &file, Device *device, bool replaceIP)
{
    DeviceImport::importText(DeviceImport::decodeText(file), device, replaceIP);
}

inline void fuzzParamSetFile(const QByteArray &file, Device *device)
{
    const ParamSetFile::Result r = ParamSetFile::parse(file);
    if (auto *c = qobject_cast<Caldrix *>(device)) {
        const QList<ParameterSet *> sets = c->getParameterSet();
        if (!sets.isEmpty())
            ParamSetFile::store(r, sets.first());
    }
}

struct FuzzTarget
{
    const char *name;
    // `flags` is the prefix's list byte (see fuzzinput.h).
    void (*run)(const QByteArray &datagram, Device *device, quint8 flags);
};

inline constexpr FuzzTarget fuzzTargets[] = {
    {"datagrams", [](const QByteArray &d, Device *device, quint8 f) { fuzzDatagram(d, device, !(f & 0x08)); }},
    {"artpollreply", [](const QByteArray &d, Device *device, quint8) { fuzzArtPollReply(d, device); }},
    {"quvstate", [](const QByteArray &d, Device *device, quint8) { fuzzQuvState(d, device); }},
    {"quvreply", [](const QByteArray &d, Device *device, quint8) { fuzzQuvReply(d, device); }},
    {"qnrmreply", [](const QByteArray &d, Device *device, quint8) { QnrmReply::decode(d, device); }},
    {"dimreply", [](const QByteArray &d, Device *device, quint8) { DimReply::decode(d, device); }},
    {"cxreply", [](const QByteArray &d, Device *device, quint8) { CxReply::decode(d, device); }},
    {"deviceimport", [](const QByteArray &d, Device *device, quint8 f) { fuzzDeviceImport(d, device, f & 0x10); }},
    {"devicelist", [](const QByteArray &d, Device *, quint8) { DeviceListReader::read(d); }},
    {"paramsetfile", [](const QByteArray &d, Device *device, quint8) { fuzzParamSetFile(d, device); }},
};

inline const FuzzTarget *findFuzzTarget(const char *name)
{
    for (const FuzzTarget &t : fuzzTargets)
        if (qstrcmp(t.name, name) == 0)
            return &t;
    return nullptr;
}
