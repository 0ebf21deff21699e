#pragma once

// Every entry point that reads network bytes, one line each. The fuzz
// build makes one libFuzzer executable that runs the line LV_FUZZ_TARGET
// names (tests/fuzz/CMakeLists.txt reads the names from here for
// scripts/fuzz), and the ordinary suite replays the seed
// corpora and every finding through the same functions.

#include "fuzzinput.h"
#include "../sim/fakeartnetlink.h"

#include "firmware/core/cuefile.h"
#include "firmware/core/ftpclient.h"
#include "firmware/core/ftplisting.h"
#include "firmware/core/tftppacket.h"
#include "firmware/core/artfirmware.h"
#include "firmware/core/firmwarepages.h"
#include "firmware/core/firmwarerules.h"
#include "dialogs/core/patchfile.h"
#include "dialogs/core/patchmodel.h"

#include "model/wire/artpollreply.h"
#include "model/devices/clone.h"
#include "model/wire/cxreply.h"
#include "model/discovery/devicelist.h"
#include "model/wire/dimreply.h"
#include "model/discovery/discovery.h"
#include "model/wire/portblock.h"
#include "model/wire/qnrmreply.h"
#include "model/wire/quvreply.h"
#include "model/discovery/replydispatch.h"
#include "sacn/core/e131.h"
#include "pages/core/fourportpage.h"
#include "rdm/core/e133.h"
#include "rdm/core/rdmmessage.h"
#include "files/core/configreport.h"
#include "files/core/deviceimport.h"
#include "files/core/devicelistreader.h"
#include "files/core/paramsetfile.h"
#include "files/core/readlimits.h"
#include "rdm/core/rdmnetlist.h"
#include "pages/core/gatewaypage.h"
#include "pages/core/recordstatus.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>

#include <cstdlib>

// The whole path of one received datagram: classification, IP text,
// matching and the dispatch to every decoder. A copy of the device is
// listed at the address the datagram names, unless bit 3 of the prefix's
// list byte asks for an empty list (the new-device path).
inline void fuzzDatagram(const QByteArray &datagram, Device *device, bool listed)
{
    FakeArtNetLink link;
    DeviceList list{link};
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
    FakeArtNetLink link;
    DeviceList list{link};
    DeviceList::Locked locked = list.lock();
    ReplyDispatch::decodeQuvState(locked, device, datagram);
}

// A datagram at the sACN port: the parser, the source texts, the CID and
// options, and the levels drawn from it.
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
    if (packet->cid.size() != E131::CidLength)
        abort();
    if (packet->terminated() != ((packet->options & E131::OptionStreamTerminated) != 0))
        abort();
    // A further source from the same address is told apart by its CID.
    const QString further = E131::sourceTextWithCid(QString::fromLatin1(FuzzInput::DeviceIP), packet->sourceName,
                                                    packet->universe, packet->cid);
    if (E131::universeOfSourceText(further) != packet->universe || further == text)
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

// Cue files, FTP listings and replies, TFTP packets: read from devices.
inline void fuzzCueFile(const QByteArray &bytes)
{
    if (const std::optional<CueFile> cue = CueFile::parse(bytes))
        (void)CueFile::levelText(cue->levels[CueFile::Channels - 1]);
}

inline void fuzzFtpListing(const QByteArray &bytes)
{
    for (const FtpListing::Row &row : FtpListing::parse(bytes))
        (void)FtpListing::isPlainFileName(row.value(FtpListing::Name));
    (void)FtpClient::parsePassivePort(bytes);
    (void)FtpClient::replyCode(bytes);
}

inline void fuzzTftpPacket(const QByteArray &bytes)
{
    if (const std::optional<Tftp::Packet> p = Tftp::parse(bytes)) {
        (void)Tftp::ack(p->number);
        if (p->opcode == Tftp::Error)
            (void)Tftp::errorText(p->payload);
    }
}

// An RDMnet TCP stream as the broker (asBroker) or a client reads it,
// delivered in two parts split where the prefix's list byte says.
inline void fuzzRdmnetStream(const QByteArray &stream, quint8 flags, bool asBroker)
{
    E133::StreamParser parser;
    const qsizetype split = stream.isEmpty() ? 0 : (qsizetype(flags) * 7) % stream.size();
    for (const QByteArray &part : {stream.left(split), stream.mid(split)}) {
        parser.feed(part);
        while (const std::optional<QByteArray> block = parser.nextBlock()) {
            const std::optional<QList<E133::Message>> messages = E133::parseBlock(*block);
            if (!messages)
                return;
            for (const E133::Message &m : *messages) {
                if (asBroker && m.kind == E133::Message::Kind::Connect)
                    (void)E133::printable(m.connect.scope + m.connect.searchDomain);
                for (const QByteArray &rdm : m.rdm)
                    (void)Rdm::Message::parseFromPdu(rdm);
                if (!asBroker)
                    (void)E133::printable(m.statusText);
            }
        }
    }
}

// One E1.20 message; what parses must encode back to the same bytes.
inline void fuzzRdmMessage(const QByteArray &bytes)
{
    if (const std::optional<Rdm::Message> m = Rdm::Message::parse(bytes)) {
        if (m->encode() != bytes)
            __builtin_trap();
    }
}

// The firmware-file checks: file bytes, file name and the device facts the
// rules read come from the input (the device itself from the prefix).
//   byte 0   bit 0 multi-device check, bit 1 revision check off,
//            bits 2-3 flash size (64 << n kB)
//   then     five texts, each a length byte and its bytes (UTF-8): file
//            name, Revision, Board_vers, Component_info, CPUboard
//   rest     the file
namespace FirmwareFuzz {

struct Reader
{
    const QByteArray &in;
    qsizetype at = 0;
    quint8 byte() { return at < in.size() ? quint8(in.at(at++)) : 0; }
    QString text()
    {
        const qsizetype n = qMin<qsizetype>(byte(), in.size() - at);
        const QString t = QString::fromUtf8(in.mid(at, n));
        at += n;
        return t;
    }
};

inline QByteArray encode(quint8 flags, const QList<QByteArray> &texts, const QByteArray &file)
{
    QByteArray out(1, char(flags));
    for (const QByteArray &t : texts) {
        out.append(char(quint8(qMin<qsizetype>(t.size(), 255))));
        out.append(t.left(255));
    }
    return out + file;
}

inline void run(const QByteArray &input, const Device *device)
{
    Reader r{input};
    const quint8 flags = r.byte();
    FirmwareDeviceFacts facts = FirmwareDeviceFacts::of(*device);
    const QString name = r.text();
    facts.revision = r.text();
    facts.boardVers = r.text();
    facts.componentInfo = r.text();
    facts.cpuBoard = r.text();
    facts.flashsize = 64 << ((flags >> 2) & 0x03);
    const QByteArray file = input.mid(r.at);
    const FirmwareRules::Verdict single = FirmwareRules::judgeSingle(file, name, facts, flags & 0x02);
    const FirmwareRules::Verdict multi =
        FirmwareRules::judgeMultiEntry(file, name, (flags & 0x01) ? &facts : nullptr,
                                       FirmwareRules::listRevision(facts.revision));
    (void)FirmwareRules::messageText(single);
    (void)FirmwareRules::messageText(multi);
    (void)FirmwarePages::pageNumber(facts);
    // The last block of the file, as the upload would build it.
    if (!file.isEmpty())
        (void)ArtFirmware::buildMaster(file, (file.size() - 1) / ArtFirmware::BlockSize * ArtFirmware::BlockSize,
                                       0, flags & 0x01);
}

} // namespace FirmwareFuzz

// The patch editor's reply evaluation and its file loader, each followed by
// what the editor does with the result.
namespace PatchFuzz {

inline void reply(const QByteArray &datagram, quint8 flags)
{
    const QHostAddress device(QString::fromLatin1(FuzzInput::DeviceIP));
    const QList<PatchListPacket::Datagram> received{{datagram, device}};
    (void)PatchListPacket::evaluateWrite(received, device);
    const bool brontel = flags & 0x01;
    const int ports = brontel ? PatchTables::BrontelPorts : PatchTables::QuennicRMPorts;
    const int port = datagram.size() > PatchListPacket::PortOffset
        ? quint8(datagram.at(PatchListPacket::PortOffset)) % ports + 1
        : 1;
    for (int source : {port, 23, PatchTables::LtpSource}) {
        PatchModel model(brontel, port, source, {}, {});
        model.applyRead(PatchListPacket::evaluateRead(received, device, port, source), false);
        (void)PatchFile::save(model.tables(port));
    }
}

inline void file(const QByteArray &bytes, quint8 flags)
{
    for (int source : {3, 24, PatchTables::LtpSource}) {
        PatchModel model(flags & 0x01, 1, source, {}, {});
        model.applyLoad(PatchFile::load(bytes, source));
        (void)PatchFile::save(model.tables(1));
        (void)model.tableToSend();
    }
}

} // namespace PatchFuzz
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

// The limits' count of a file's elements and levels, as each XML kind
// judges it (bit 4 of the flags: read as text, as the device-file import
// does).
inline void fuzzReadLimits(const QByteArray &file, quint8 flags)
{
    for (const ReadLimits::Kind kind :
         {ReadLimits::Kind::DeviceList, ReadLimits::Kind::DeviceFile, ReadLimits::Kind::ParameterSet}) {
        if (flags & 0x10)
            (void)ReadLimits::xmlRefusal(QString::fromUtf8(file), kind);
        else
            (void)ReadLimits::xmlRefusal(file, kind);
    }
}

// One RDM response as the controller hands it on, decoded by the RDM
// device list (a gateway, a device and the message's own source listed).
// Flag bit 0: unsolicited (sequence 0); bit 1: taken as a GET ACK; bit 2:
// its data first taken as the source's ENDPOINT_LIST, so that answers for
// listed endpoints are decoded too.
inline void fuzzRdmResponse(const QByteArray &bytes, quint8 flags)
{
    struct Discard : RdmCommandSender
    {
        Rdmnet::Error sendGet(const RdmDestination &, quint16, const QByteArray &, quint32 *) override
        {
            return Rdmnet::Error::Ok;
        }
        Rdmnet::Error sendSet(const RdmDestination &, quint16, const QByteArray &, quint32 *) override
        {
            return Rdmnet::Error::Ok;
        }
    } discard;
    std::optional<Rdm::Message> m = Rdm::Message::parse(bytes);
    if (!m)
        return;
    RDMNetList list;
    list.setSender(&discard);
    for (const QString &uid : {QStringLiteral("7ff000002000"), QStringLiteral("7ff000001000"), m->source.toCompact()}) {
        auto *d = new RDMNetDevice;
        d->UID = uid;
        list.devices.append(d);
    }
    SavedRdmResponse r;
    r.rdmnetSourceUid = m->source;
    r.sequence = (flags & 1) ? 0 : 5;
    r.command.dest = m->source;
    r.response = *m;
    if (flags & 2) {
        r.response.commandClass = Rdm::GetCommandResponse;
        r.response.portOrResponse = Rdm::Ack;
    }
    if (flags & 4) {
        SavedRdmResponse endpoints = r;
        endpoints.response.commandClass = Rdm::GetCommandResponse;
        endpoints.response.portOrResponse = Rdm::Ack;
        endpoints.response.pid = Rdm::PidEndpointList;
        list.processRDMResponse(endpoints);
    }
    list.processRDMResponse(r);
    list.processRDMResponse(r);
    const QList<RDMNetDevice *> all = list.getDevices();
    for (int i = 0; i < all.size(); ++i)
        (void)rdmTableRow(all, i);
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
    for (const bool inList : {false, true}) {
        RailMountPage::slotView(record, inList);
        GatewayPage::positionView(record, GatewayPage::Model::Zone, GatewayPage::Out1,
                                  RecordStatus::Sources::GatewayFirst, inList);
        GatewayPage::positionView(record, GatewayPage::Model::Records, GatewayPage::In2,
                                  RecordStatus::Sources::GatewayLater, inList);
    }
}

// The port-block readers over a table of any length (a port table from a
// reply or a file, a gateway image back from the advanced port dialog):
// every block and transmit entry, read and written back unchanged, then the
// gateway images' readers and the gateway page taking each port.
inline void fuzzPortTables(const QByteArray &table)
{
    const int count = int(qMin(table.size() / PortBlock::Size, qsizetype(1000))) + 2;
    for (int index = -1; index < count; ++index) {
        const PortBlock available = PortBlock::readAvailable(table, index);
        const std::optional<PortBlock> whole = PortBlock::read(table, index);
        if (whole && !(*whole == available))
            abort();
        QByteArray copy = table;
        if (available.writeTo(copy, index) != whole.has_value() || copy != table)
            abort();
        const PortBlocks::TransmitEntry entry = PortBlocks::TransmitEntry::read(table, index);
        entry.writeTo(copy, index);
        if (copy != table)
            abort();
    }
    if (PortBlocks::gatewayInputsFromImage(table).size() != PortBlocks::GatewayInputPorts
        || PortBlocks::gatewayOutputsFromImage(table).size() != PortBlocks::GatewayOutputPorts)
        abort();
    PortConfig record;
    for (int port = 0; port <= PortBlocks::GatewayOutputPorts + 1; ++port) {
        GatewayPage::takeInput(record, table, port);
        GatewayPage::takeOutput(record, table, port);
    }
}

// The report builder over a writer's XML: single-device or list report
// (bit 4 of the list byte), the prefix's device steering the rules; in the
// list report it stands for the first two entries.
inline void fuzzReport(const QByteArray &xml, Device *device, bool list)
{
    ConfigReport::Input in;
    in.mode = list ? ConfigReport::Mode::List : ConfigReport::Mode::Single;
    in.xml = xml;
    in.device = ConfigReport::SectionDevice::of(*device);
    in.entries.insert(0, in.device);
    in.entries.insert(1, in.device);
    ConfigReport::build(in);
}

// A list file read, and each device it holds brought back over a listed
// device as compare mode does: over the fuzz device and over its own
// loaded object.
inline void fuzzDeviceList(const QByteArray &d, Device *device)
{
    const DeviceListReader::Result r = DeviceListReader::read(d);
    for (size_t i = 0; i < r.entries.size() && i < r.devices.size(); ++i) {
        DeviceListReader::restored(*device, *r.entries[i]);
        DeviceListReader::restored(*r.devices[i], *r.entries[i]);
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
    {"sacn", [](const QByteArray &d, Device *, quint8) { fuzzSacn(d); }},
    {"portstatus", [](const QByteArray &d, Device *device, quint8) { fuzzPortStatus(d, device); }},
    {"porttables", [](const QByteArray &d, Device *, quint8) { fuzzPortTables(d); }},
    {"cuefile", [](const QByteArray &d, Device *, quint8) { fuzzCueFile(d); }},
    {"ftplisting", [](const QByteArray &d, Device *, quint8) { fuzzFtpListing(d); }},
    {"tftppacket", [](const QByteArray &d, Device *, quint8) { fuzzTftpPacket(d); }},
    {"rdmnetbroker", [](const QByteArray &d, Device *, quint8 f) { fuzzRdmnetStream(d, f, true); }},
    {"rdmnetclient", [](const QByteArray &d, Device *, quint8 f) { fuzzRdmnetStream(d, f, false); }},
    {"rdmmessage", [](const QByteArray &d, Device *, quint8) { fuzzRdmMessage(d); }},
    {"firmwarereply", [](const QByteArray &d, Device *, quint8) { (void)ArtFirmware::replyType(d); }},
    {"firmwarerules", [](const QByteArray &d, Device *device, quint8) { FirmwareFuzz::run(d, device); }},
    {"patchreply", [](const QByteArray &d, Device *, quint8 f) { PatchFuzz::reply(d, f); }},
    {"patchfile", [](const QByteArray &d, Device *, quint8 f) { PatchFuzz::file(d, f); }},
    {"deviceimport", [](const QByteArray &d, Device *device, quint8 f) { fuzzDeviceImport(d, device, f & 0x10); }},
    {"devicelist", [](const QByteArray &d, Device *device, quint8) { fuzzDeviceList(d, device); }},
    {"paramsetfile", [](const QByteArray &d, Device *device, quint8) { fuzzParamSetFile(d, device); }},
    {"readlimits", [](const QByteArray &d, Device *, quint8 f) { fuzzReadLimits(d, f); }},
    {"rdmresponse", [](const QByteArray &d, Device *, quint8 f) { fuzzRdmResponse(d, f); }},
    {"recordstatus", [](const QByteArray &d, Device *, quint8) { fuzzRecordStatus(d); }},
    {"report", [](const QByteArray &d, Device *device, quint8 f) { fuzzReport(d, device, f & 0x10); }},
};

inline const FuzzTarget *findFuzzTarget(const char *name)
{
    for (const FuzzTarget &t : fuzzTargets)
        if (qstrcmp(t.name, name) == 0)
            return &t;
    return nullptr;
}
