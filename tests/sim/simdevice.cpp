/*
 * Simulates one Art-Net device: it builds a starting state, answers polls from it and applies the
 * packets it receives to it, so a later poll shows the change. Datagrams pass from `readPending`
 * to `handle`, which picks the action by opcode. All steps share `st`, which holds the reported
 * values, counters of what arrived and switches that make the device silent, late or wrong on
 * purpose. Replies need a successful `open`; without a socket packets still change the state, but
 * nothing is sent from the device's own address.
 */
#include "simdevice.h"
#include "cx_encoder.h"
#include "dim_encoder.h"
#include "ports_decoder.h"
#include "replystates.h"
#include "settings_decoder.h"
#include "simartnet.h"
#include "quvvariants.h"
#include "simbytes.h"

#include <QNetworkDatagram>
#include <QTimer>
#include <QNetworkProxy>
#include <QUdpSocket>

namespace {

// Must look for the same markers as the settings decoder's test for older gateways; otherwise a
// gateway's ports would be written in one place and reported from another.
bool isNewerGateway(const QByteArray &softwareVer)
{
    return softwareVer.contains("Brontel2") || softwareVer.contains("Brontel3");
}

} // namespace

SimDeviceState SimDeviceState::make(int index, quint16 oem)
{
    SimDeviceState s;
    // Each index gets its own loopback address. The last byte runs from 1 to 250, so it is never 0
    // or 255: index 0 ends in 1.1, index 249 in 1.250 and index 250 in 2.1.
    s.address = QHostAddress(quint32((127u << 24) | quint32((1 + index / 250) << 8) | quint32(1 + index % 250)));
    s.oem = oem;
    s.shortName = "Sim" + QByteArray::number(index);
    s.longName = "Simulated device " + QByteArray::number(index) + " #$ Rack " + QByteArray::number(index / 10);
    s.versionHi = quint8(1 + index % 3);
    s.versionLo = quint8(index % 100);
    s.mac = QByteArray::fromHex("020000000000");
    // The index fills the last two bytes, high byte first: 300 gives 0x01 0x2C.
    s.mac[4] = char(index >> 8);
    s.mac[5] = char(index & 0xFF);
    // A maker's product answers a poll with everything it sends: its
    // ArtPollReply, its port states and its full reply.
    static const SimProduct products[] = {SimProduct::Quennic,  SimProduct::QuennicPSU, SimProduct::Dravin,
                                          SimProduct::Solvane,  SimProduct::Ostavi,     SimProduct::QuennicRM,
                                          SimProduct::Brontel,  SimProduct::Caldrix};
    // The first product with this code fills the maker's part of the state and ends the loop. A
    // code that matches none leaves a plain node with the default poll answers.
    for (SimProduct product : products) {
        if (SimQuvReply::oemCode(product) != oem)
            continue;
        s.quv = SimQuvState::make(product, index);
        // Both replies have to name the same firmware. These values must also be in place before
        // `reportPorts`, which derives the record layout from them.
        s.quv.versionHi = s.versionHi;
        s.quv.versionLo = s.versionLo;
        // The flag layout goes with the firmware the device reports.
        s.quv.ftpFlagLayout = SimVariants::ftpLayoutByFirmware(product, s.versionHi, s.versionLo);
        // Without that layout the settings packet has no FTP bit, so a value of true could not be
        // switched off by a packet.
        if (!s.quv.ftpFlagLayout)
            s.quv.ftp = false;
        s.pollAnswers = {SimReplyKind::ArtPollReply, SimReplyKind::QuvState, SimReplyKind::QuvReply};
        // Seeds of the samples stay small: some of their values count down.
        const int seed = index % 8;
        switch (product) {
        case SimProduct::Brontel:
            // Bytes 234 and 235 are the gateway's remote switch, no PIN.
            s.quv.pinNumber = 0;
            if (!isNewerGateway(s.quv.softwareVer)) {
                // PIN "off" as the device keeps it: the digit zero, six blanks.
                s.quv.pinText = QByteArray("0      ");
                // The first gateway keeps an input's signed priority in its
                // 16-bit field widened, and reports it so.
                for (int b = 0; b < 2; ++b)
                    SimBytes::put16(s.quv.portsIn, 10 * b + 8, qint16(qint8(s.quv.portsIn.at(10 * b + 9))));
                // The first gateway leaves without `reportPorts`, which would refuse it unless its
                // system text contains "rtems".
                break;
            }
            s.quv.systemVersion = "rtems-5.1";
            s.reportPorts(seed);
            break;
        case SimProduct::QuennicRM:
            // One PIN in two fields: the number is the text's value.
            s.quv.pinNumber = quint16(s.quv.pinText.toUInt());
            s.reportPorts(seed);
            break;
        case SimProduct::Dravin:
            s.dimmer = SimReplyStates::dimmer(seed);
            s.pollAnswers.append(SimReplyKind::DimReply);
            break;
        case SimProduct::Caldrix:
            s.controller = SimReplyStates::controller(seed);
            s.pollAnswers.append(SimReplyKind::CxReply);
            break;
        default:
            break;
        }
        break;
    }
    return s;
}

// Fills the port list and adds its reply to the poll answers; returns false with nothing changed
// for a product without such a reply. It reads product, versions and system text from `quv`, so
// set those first. A second call replaces the ports.
bool SimDeviceState::reportPorts(int seed)
{
    const bool fourPort = quv.product == SimProduct::Quennic3;
    const bool railMount = quv.product == SimProduct::QuennicRM;
    const bool gateway = quv.product == SimProduct::Brontel
                      && (quv.systemVersion.contains("rtems") || isNewerGateway(quv.softwareVer));
    if (!fourPort && !railMount && !gateway)
        return false;
    // Layout 17 goes to the four-port product and to major version 2; other major versions get 16.
    // A rail-mount node at 2.07 has 17, at 1.07 it has 16.
    qnrmLayout = fourPort || quv.versionHi == 2 ? 17 : 16;
    qnrmProduct = fourPort ? SimQnrm::Product::FourPort
                : railMount ? SimQnrm::Product::RailMount : SimQnrm::Product::Gateway;
    if (fourPort) {
        ports = SimReplyStates::ports(4, qnrmProduct, seed);
    } else if (railMount) {
        ports = SimReplyStates::ports(16, qnrmProduct, seed);
    } else {
        // The newer models count stretch times in frames from firmware
        // 2.06 on, in the long records.
        const bool frames = qnrmLayout == 17 && quv.versionLo > 5 && isNewerGateway(quv.softwareVer);
        // `frames` needs layout 17, a minor version above 5 and a newer model: 2.06 counts frames,
        // 2.05 does not. A first gateway running "rtems" does not either.
        ports = SimReplyStates::newerGatewayPorts(seed, frames);
    }
    // Keeps a repeated call from sending the port reply twice per poll.
    if (!pollAnswers.contains(SimReplyKind::QnrmReply))
        pollAnswers.append(SimReplyKind::QnrmReply);
    return true;
}

SimDeviceState SimDeviceState::makeArtNet4Node(int index)
{
    SimDeviceState s = make(index, 0x08FF);
    s.esta = 0x7FF0;
    s.longName = "Open node " + QByteArray::number(index);
    // Only the current switches are set here; a reset request goes back to `artNet4.physical`,
    // which keeps its own values.
    s.switches = Switches{2, 3, {4, 5, 6, 7}, {8, 9, 10, 11}, 150};
    // Sends ArtAddress packets to `applyArtNet4Address`, where some command values mean something
    // else than on the maker's products.
    s.artNet4.enabled = true;
    return s;
}

SimDevice::SimDevice(const SimDeviceState &state, QObject *parent)
    : QObject(parent)
    , st(state)
{
}

// Defined where `QUdpSocket` is a complete type, which the owning pointer needs to delete it.
SimDevice::~SimDevice() = default;

bool SimDevice::open()
{
    socket = std::make_unique<QUdpSocket>();
    socket->setProxy(QNetworkProxy::NoProxy);
    if (!socket->bind(st.address, SimArtNet::Port,
                      QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint)) {
        // A null socket is how the other methods recognise a closed device, so a failed bind must
        // not leave one behind.
        socket.reset();
        return false;
    }
    connect(socket.get(), &QUdpSocket::readyRead, this, &SimDevice::readPending);
    return true;
}

void SimDevice::readPending()
{
    // One signal can stand for several datagrams, so the loop runs until none is left. A change of
    // address queues its rebind, so the socket is not replaced while this loop runs.
    while (socket && socket->hasPendingDatagrams()) {
        const QNetworkDatagram dg = socket->receiveDatagram();
        if (!dg.isValid())
            break;
        handle(dg.data(), dg.senderAddress(), false, quint16(dg.senderPort()));
    }
}

// Encodes the replies anew from the current state, in the order of `st.pollAnswers`.
QList<QByteArray> SimDevice::pollAnswers() const
{
    QList<QByteArray> out;
    for (SimReplyKind kind : st.pollAnswers) {
        switch (kind) {
        case SimReplyKind::ArtPollReply:
            out.append(SimArtNet::encodeArtPollReply(st));
            break;
        case SimReplyKind::QnrmReply:
            out.append(SimQnrm::encode(st.ports, st.qnrmLayout, st.qnrmProduct));
            break;
        case SimReplyKind::DimReply:
            out.append(SimDim::encode(st.dimmer));
            break;
        case SimReplyKind::CxReply:
            out.append(SimCx::encode(st.controller));
            break;
        case SimReplyKind::QuvState:
            out.append(SimQuvReply::encodeState(st.quv));
            break;
        case SimReplyKind::QuvReply:
            out.append(SimQuvReply::encodeReply(
                st.quv, st.reportedAddress.isNull() ? st.address : st.reportedAddress, st.quvReplyLength));
            break;
        }
    }
    return out;
}

// Polls, ArtAddress and time sync are taken from broadcasts too; the firmware, settings, dimmer,
// bus, port and patch packets only when sent directly. Packets without a valid ID have opcode 0
// and change nothing.
void SimDevice::handle(const QByteArray &datagram, const QHostAddress &sender, bool broadcast, quint16 senderPort)
{
    switch (SimArtNet::opcode(datagram)) {
    case SimArtNet::OpPoll: {
        if (datagram.size() < 14)
            return;
        // Recorded before the checks for silence, so a device that does not answer still shows
        // which polls reached it.
        st.polls.append({broadcast, quint8(datagram[12])});
        if (st.silent || !socket || st.pollsToAnswer == 0)
            return;
        // A negative count means no limit, 0 no answer. With 2 the device answers two polls in
        // full and then stops; the count drops per poll, not per reply.
        if (st.pollsToAnswer > 0)
            --st.pollsToAnswer;
        // Art-Net nodes answer to the poller's address, port 6454.
        for (const QByteArray &reply : pollAnswers()) {
            if (socket->writeDatagram(reply, sender, SimArtNet::Port) == reply.size())
                ++st.repliesSent;
        }
        return;
    }
    case SimArtNet::OpAddress:
        // The datagram is captured by value because the caller's copy is gone when the timer
        // fires. With `this` as context the call is dropped if the device is destroyed first.
        if (st.addressDelayMs > 0)
            QTimer::singleShot(st.addressDelayMs, this, [this, datagram] { applyAddress(datagram); });
        else
            applyAddress(datagram);
        return;
    case SimArtNet::OpTimeSync:
        applyTimeSync(datagram);
        return;
    case SimFirmware::OpFirmwareMaster:
        if (!broadcast)
            applyFirmware(datagram, sender);
        return;
    case SimSettings::OpSettings:
        if (!broadcast)
            applySettings(datagram);
        return;
    case SimDim::OpDimmerSettings:
        if (!broadcast && SimDim::applySettings(datagram, st.dimmer))
            ++st.dimmerPackets;
        return;
    case SimCx::OpBusSettings:
        if (!broadcast && SimCx::applyBusSettings(datagram, st.controller))
            ++st.busPackets;
        return;
    case SimPorts::OpPorts:
        if (!broadcast && SimPorts::apply(datagram, st.oem, st.qnrmLayout, st.qnrmProduct, st.ports))
            ++st.portPackets;
        return;
    case SimPatchList::OpPatchList:
        if (!broadcast)
            applyPatchList(datagram, sender, senderPort);
        return;
    default:
        return;
    }
}

void SimDevice::applySettings(const QByteArray &datagram)
{
    SimSettings::Received r;
    if (!SimSettings::apply(datagram, st.quv, &r))
        return;
    ++st.settingsPackets;
    const quint32 v4 = r.address.toIPv4Address();
    // Only a loopback address moves the device, and neither 0x7F000001 nor one ending in 255. For
    // other addresses the remaining settings have already been applied and counted.
    const bool loopback = (v4 >> 24) == 127 && v4 != 0x7F000001u && (v4 & 0xFF) != 0xFF;
    if (loopback && !(r.address == st.address)) {
        // Replies carry the new address at once; the socket moves outside
        // its own read handler.
        const QHostAddress old = st.address;
        st.address = r.address;
        // An override equal to the old address would keep the replies on it after the move, so it
        // is dropped. A different override stays.
        if (!st.reportedAddress.isNull() && st.reportedAddress == old)
            st.reportedAddress = QHostAddress();
        QMetaObject::invokeMethod(this, [this] { rebind(); }, Qt::QueuedConnection);
    }
}

// Closes the old socket before binding to the address now in `st`. If the bind fails, the device
// stays closed and `rebinds` does not grow.
void SimDevice::rebind()
{
    socket.reset();
    if (open())
        ++st.rebinds;
}

void SimDevice::applyArtNet4Address(const QByteArray &datagram)
{
    SimArtNet::AddressRequest r;
    if (!SimArtNet::decodeArtAddress(datagram, &r))
        return;
    SimDeviceState::ArtNet4Node &node = st.artNet4;
    // Datagram and command are logged before the BindIndex check, so requests for another bound
    // device are recorded as well.
    node.addresses.append(datagram);
    st.commands.append(r.command);
    // BindIndex 0 and 1 both mean the root device.
    if (r.bindIndex > 1)
        return;
    // 0x7F leaves the field alone, 0x00 restores the physical switch, and bit 7 marks a new value:
    // 0x85 with mask 0x0F sets 5. Other values, such as 0x05, are ignored.
    const auto apply = [&node](quint8 value, quint8 &field, quint8 physical, quint8 mask) {
        if (value == 0x7F)
            return;
        if (value == 0x00) {
            field = physical;
            ++node.switchResets;
        } else if (value & 0x80) {
            field = value & mask;
        }
    };
    SimDeviceState::Switches &sw = st.switches;
    apply(r.netSwitch, sw.net, node.physical.net, 0x7F);
    apply(r.subSwitch, sw.sub, node.physical.sub, 0x0F);
    for (int i = 0; i < 4; ++i) {
        apply(r.swIn[i], sw.swIn[i], node.physical.swIn[i], 0x0F);
        apply(r.swOut[i], sw.swOut[i], node.physical.swOut[i], 0x0F);
    }
    // Values above 200 leave the priority as it is.
    if (r.acnPriority <= 200)
        sw.acnPriority = r.acnPriority;
    if (!node.ignoresNames) {
        if (!r.shortName.isEmpty())
            st.shortName = r.shortName;
        if (!r.longName.isEmpty())
            st.longName = r.longName;
    }
    switch (r.command) {
    case 0x04: // AcLedLocate
        st.identify = true;
        break;
    case 0x02: // AcLedNormal
        st.identify = false;
        break;
    case 0x08: // AcFailHold
    case 0x09: // AcFailZero
    case 0x0A: // AcFailFull
    case 0x0B: // AcFailScene
    case 0x0C: // AcFailRecord
        ++node.failsafeCommands;
        break;
    default:
        break;
    }
}

void SimDevice::applyAddress(const QByteArray &datagram)
{
    if (st.artNet4.enabled) {
        applyArtNet4Address(datagram);
        return;
    }
    SimArtNet::AddressRequest r;
    if (!SimArtNet::decodeArtAddress(datagram, &r))
        return;
    if (!r.shortName.isEmpty())
        st.shortName = r.shortName;
    if (!r.longName.isEmpty())
        st.longName = r.longName;
    st.commands.append(r.command);
    switch (r.command) {
    case 0x04:
        st.identify = true;
        break;
    case 0x02:
        st.identify = false;
        break;
    // 0x0A and 0x0C are a factory reset and a restart here, while the Art-Net 4 path counts the
    // same values as fail-safe commands.
    case 0x0A:
        ++st.factoryResets;
        break;
    case 0x0C:
        ++st.restarts;
        break;
    default:
        break;
    }
}

void SimDevice::applyTimeSync(const QByteArray &datagram)
{
    SimArtNet::TimeSyncRequest r;
    if (!SimArtNet::decodeArtTimeSync(datagram, &r))
        return;
    ++st.timeSyncs;
    // Only "set" changes the clock.
    if (r.prog != 0xAA)
        return;
    // The month is counted from 0 and the year from 1900: 124, 1, 29 is 29 February 2024. Weekday
    // and daylight saving are not used.
    st.clock = QDateTime(QDate(1900 + r.yearSince1900, r.month + 1, r.day), QTime(r.hour, r.minute, r.second));
}

void SimDevice::applyFirmware(const QByteArray &datagram, const QHostAddress &sender)
{
    SimDeviceState::Firmware &fw = st.firmware;
    SimFirmware::Block block;
    if (!SimFirmware::decodeMaster(datagram, &block))
        return;
    // Counts each decoded block, answered or not, so the block numbers in the settings start at 0
    // and include repeats.
    const int index = fw.upload.masters++;
    // With `silentFromBlock` at 3, blocks 0 to 2 are answered and later ones are not; a negative
    // value turns this off. Silent blocks do not reach `accept`.
    if (st.silent || (fw.silentFromBlock >= 0 && index >= fw.silentFromBlock))
        return;
    quint8 type = 0;
    // The chosen block gets `failType` and is not passed to `accept`, so the upload does not
    // advance with it.
    if (index == fw.failAtBlock)
        type = fw.failType;
    else
        type = SimFirmware::accept(fw.upload, block);

    // The foreign datagrams go out ahead of the real reply, in the same batch, so the receiver has
    // to skip them to find it.
    QList<QByteArray> out;
    for (int i = 0; i < fw.foreignFirst; ++i) {
        QByteArray foreign;
        switch (fw.foreignKind) {
        case SimDeviceState::Firmware::Foreign::OtherOpcode:
            foreign = SimArtNet::encodeArtPollReply(st);
            break;
        case SimDeviceState::Firmware::Foreign::ShortReply:
            foreign = SimFirmware::encodeReply(0x00).left(14);
            break;
        case SimDeviceState::Firmware::Foreign::NoArtNetId:
            foreign = SimFirmware::encodeReply(0x00);
            foreign.replace(0, 8, QByteArray(8, 'x'));
            break;
        }
        out.append(foreign);
    }
    QByteArray reply = SimFirmware::encodeReply(type);
    if (fw.replyWithoutId)
        reply.replace(0, 8, QByteArray(8, '\0'));
    out.append(reply);

    // The closing block can have a delay of its own; a negative `lastReplyDelayMs` falls back to
    // the general one, and 0 answers it at once.
    const bool last = block.type == 0x02 || block.type == 0x05;
    const int delay = last && fw.lastReplyDelayMs >= 0 ? fw.lastReplyDelayMs : fw.replyDelayMs;
    if (delay > 0)
        QTimer::singleShot(delay, this, [this, out, sender] { sendFirmwareAnswer(out, sender); });
    else
        sendFirmwareAnswer(out, sender);
}

void SimDevice::sendFirmwareAnswer(const QList<QByteArray> &datagrams, const QHostAddress &to)
{
    QUdpSocket *from = socket.get();
    std::unique_ptr<QUdpSocket> other;
    // With `replyFrom` set, the answer leaves from a temporary socket on that address and a port
    // the system picks. It is declared outside this block so that it lives until the sending loop
    // ends.
    if (!st.firmware.replyFrom.isNull()) {
        other = std::make_unique<QUdpSocket>();
        if (!other->bind(st.firmware.replyFrom, 0))
            return;
        from = other.get();
    }
    if (!from)
        return;
    // Art-Net nodes answer to port 6454 of the sender.
    for (const QByteArray &d : datagrams)
        from->writeDatagram(d, to, SimArtNet::Port);
}

void SimDevice::applyPatchList(const QByteArray &datagram, const QHostAddress &sender, quint16 senderPort)
{
    // Only the rail-mount node and the gateway hold patch tables.
    if (st.oem != 0x7D71 && st.oem != 0x7A41)
        return;
    SimPatchList::State &p = st.patchList;
    SimPatchList::Request r;
    if (!SimPatchList::decode(datagram, st.oem, &r))
        return;
    p.last = r;
    QByteArray reply;
    if (r.write) {
        ++p.writes;
        // Two of the status values leave the table unstored, but the reply still carries them. The
        // key joins both numbers: port 3, index 1 is 0x0301.
        if (p.writeStatus != 0xFF && p.writeStatus != 2)
            p.tables.insert(quint16(r.port << 8 | r.index), r.table);
        reply = SimPatchList::encodeReply(p.writeStatus, r.port, r.index, QByteArray(1024, '\0'));
    } else {
        ++p.reads;
        QByteArray table = p.table(r.port, r.index);
        // A table that was never written reads as the linear one.
        if (table.isEmpty())
            table = SimPatchList::linearTable();
        // A value of 0 or more replaces the number in the reply, so the answer can name another
        // table than the one asked for.
        const quint8 port = p.readPortOverride >= 0 ? quint8(p.readPortOverride) : r.port;
        const quint8 index = p.readIndexOverride >= 0 ? quint8(p.readIndexOverride) : r.index;
        reply = SimPatchList::encodeReply(p.readStatus, port, index, table);
    }
    // Checked after the request was handled, so a silent device still stores tables and counts
    // reads and writes.
    if (st.silent || p.silent)
        return;
    if (p.shortReply)
        reply.truncate(17);
    QList<QByteArray> out;
    if (p.foreignFirst)
        out.append(SimArtNet::encodeArtPollReply(st));
    out.append(reply);
    // The answer goes to port 6454 unless `answerToSenderPort` asks for the port the request came
    // from.
    sendFrom(p.replyFrom, out, sender, p.answerToSenderPort ? senderPort : SimArtNet::Port);
}

void SimDevice::sendFrom(const QHostAddress &fromAddress, const QList<QByteArray> &datagrams, const QHostAddress &to,
                         quint16 port)
{
    QUdpSocket *from = socket.get();
    std::unique_ptr<QUdpSocket> other;
    // A null address means the device's own socket. If the other address cannot be bound, nothing
    // is sent.
    if (!fromAddress.isNull()) {
        other = std::make_unique<QUdpSocket>();
        if (!other->bind(fromAddress, 0))
            return;
        from = other.get();
    }
    if (!from)
        return;
    for (const QByteArray &d : datagrams)
        from->writeDatagram(d, to, port);
}
