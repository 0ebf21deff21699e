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
#include "model/portblock.h"
#include "model/qnrmreply.h"
#include "model/quvreply.h"
#include "model/replydispatch.h"
#include "sacn/core/e131.h"
#include "pages/core/fourportpage.h"
#include "pages/core/gatewaypage.h"
#include "pages/core/recordstatus.h"

#include <QByteArray>
#include <QHostAddress>

#include <cstdlib>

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

// A datagram at the sACN port: the parser, the source text and the levels
// drawn from it.
inline void fuzzSacn(const QByteArray &datagram)
{
    const std::optional<E131::Received> packet = E131::parse(datagram);
    if (!packet)
        return;
    const QString text = E131::sourceText(QString::fromLatin1(FuzzInput::DeviceIP), packet->sourceName, packet->universe);
    if (E131::universeOfSourceText(text) != packet->universe)
        abort();
    const E131::Levels levels = E131::levelsOf(*packet);
    if (levels.size() != size_t(E131::SlotCount))
        abort();
}

// The port page's readers of the status blocks a "QUV-State" leaves: the
// datagram is cut into the four blocks and the two port tables of the
// device, then the page is computed from it.
inline void fuzzPortStatus(const QByteArray &datagram, Device *device)
{
    FourPortPage::PortStatus::read(datagram);
    if (auto *q = qobject_cast<Quennic *>(device)) {
        const qsizetype part = datagram.size() / 4;
        q->setPortstatus1(datagram.left(part));
        q->setPortstatus2(datagram.mid(part, part));
        q->setPortstatus3(datagram.mid(2 * part, part));
        q->setPortstatus4(datagram.mid(3 * part));
        q->setPorts_Out(datagram.left(PortBlock::TableSize));
        q->setPorts_In(datagram.right(PortBlock::TableSize));
    }
    FourPortPage::view(*device);
}

// The port pages' readers of a port record's status block (rail-mount node
// and gateway): the datagram's
// first byte is the port function, then the status block and the universe
// entries, split at the second byte.
inline void fuzzRecordStatus(const QByteArray &datagram)
{
    if (datagram.size() < 2)
        return;
    PortConfig record;
    record.setPort_Conf(quint8(datagram[0]));
    const QByteArray rest = datagram.mid(2);
    const qsizetype split = qMin(rest.size(), qsizetype(quint8(datagram[1])));
    record.setState(rest.left(split));
    record.setUniverses(rest.mid(split));
    for (RecordStatus::Sources sources : {RecordStatus::Sources::RailMount, RecordStatus::Sources::GatewayFirst,
                                          RecordStatus::Sources::GatewayLater}) {
        const int code = RecordStatus::code(record.getState(), record.getPort_Conf(), sources);
        if (RecordStatus::colour(code).size() != 3)
            abort();
        RecordStatus::tooltip(record.getState(), record.getPort_Conf(), record.getUniverses(), sources);
    }
    RailMountPage::slotView(record);
    GatewayPage::positionView(record, false, GatewayPage::Out1);
    GatewayPage::positionView(record, true, GatewayPage::In2);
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
    {"sacn", [](const QByteArray &d, Device *, quint8) { fuzzSacn(d); }},
    {"portstatus", [](const QByteArray &d, Device *device, quint8) { fuzzPortStatus(d, device); }},
    {"recordstatus", [](const QByteArray &d, Device *, quint8) { fuzzRecordStatus(d); }},
};

inline const FuzzTarget *findFuzzTarget(const char *name)
{
    for (const FuzzTarget &t : fuzzTargets)
        if (qstrcmp(t.name, name) == 0)
            return &t;
    return nullptr;
}
