/*
 * Sends a file to one device over Art-Net, block by block, going on only after the device has
 * accepted the last block. uploadFirmware builds and sends each block, and awaitAnswer sorts what
 * comes back into accepted, refused or silent. The result and the number of blocks sent can then
 * go to deviceHolds, which tells how much of the file may have reached the device. Two helpers
 * read the file kind and its eligibility from the shown name.
 */
#include "firmwareupload.h"

#include "artfirmware.h"
#include "model/discovery/netutil.h"
#include "model/net/artnetlink.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QNetworkDatagram>

#include <memory>

namespace {

// Longest a single round of event processing may take in the pause.
constexpr int EventSliceMs = 1000;

// Runs at least one round of events even for 0 ms. Handlers can run here, so state behind the
// callbacks may change, and a busy queue can stretch the pause beyond ms.
void pauseWithEvents(int ms)
{
    const QDeadlineTimer until(ms);
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, EventSliceMs);
    } while (!until.hasExpired());
}

enum class BlockAnswer { Accepted, NoReply, Refused };

// Gathers the datagrams that answer one block. Datagrams from elsewhere, or
// that are no ArtFirmwareReply, count toward the limit but answer nothing.
BlockAnswer awaitAnswer(ArtNetReader &reader, const QHostAddress &target, int firstWaitMs,
                        const FirmwareUploadTimings &t)
{
    // Pending datagrams are checked first so that a reply already received is not waited for. Only
    // total silence gives NoReply; once anything has arrived, later silence means Refused.
    if (!reader.hasPendingDatagrams() && !reader.waitForReadyRead(firstWaitMs))
        return BlockAnswer::NoReply;
    int gathered = 0;
    for (;;) {
        while (reader.hasPendingDatagrams()) {
            const QNetworkDatagram dg = reader.receiveDatagram();
            ++gathered;
            const std::optional<quint8> type = ArtFirmware::replyType(dg.data());
            // The sender is reduced to IPv4 because a dual-stack socket can report an IPv4-mapped
            // IPv6 address, which would not equal the target.
            if (type && QHostAddress(dg.senderAddress().toIPv4Address()) == target)
                return ArtFirmware::accepts(*type) ? BlockAnswer::Accepted : BlockAnswer::Refused;
            // Tested after the reply check: with a limit of 130, a valid reply in datagram 131
            // still counts, while an unrelated one ends the wait.
            if (gathered > t.maxDatagrams)
                return BlockAnswer::Refused;
        }
        if (!reader.waitForReadyRead(t.nextDatagramWaitMs))
            return BlockAnswer::Refused;
    }
}

} // namespace

DeviceHolds deviceHolds(FirmwareUploadResult result, qint64 total, int sent)
{
    if (result == FirmwareUploadResult::Success)
        return DeviceHolds::All;
    if (sent <= 0)
        return DeviceHolds::Nothing;
    // With 1024-byte blocks a file of 2500 bytes takes three. Silence after the third (3072 >=
    // 2500) gives PerhapsAll, after the second (2048) Part.
    if (result == FirmwareUploadResult::NoReply && qint64(sent) * ArtFirmware::BlockSize >= total)
        return DeviceHolds::PerhapsAll;
    return DeviceHolds::Part;
}

FirmwareFileKind firmwareFileKind(const QString &shownName)
{
    return shownName.contains(QLatin1String(".alu")) ? FirmwareFileKind::Ubea : FirmwareFileKind::Firmware;
}

bool isUploadableName(const QString &shownName)
{
    // The search is case-sensitive, so a name ending in ".ALF" is not accepted.
    return shownName.contains(QLatin1String(".alf")) || shownName.contains(QLatin1String(".alu"));
}

FirmwareUploadResult uploadFirmware(ArtNetLink &link, const FirmwareUploadParams &p)
{
    // Opened before the first block, so it holds nothing from earlier
    // traffic.
    std::unique_ptr<ArtNetReader> reader;
    const FirmwareUploadTimings &t = p.timings;
    const QByteArray &file = p.file;
    const bool ubea = p.kind == FirmwareFileKind::Ubea;

    FirmwareUploadResult result = FirmwareUploadResult::Success;
    QHostAddress target;
    // Both counters are cleared before any check, so an early failure leaves 0 and not a value
    // from a previous upload.
    if (p.accepted)
        *p.accepted = 0;
    if (p.sent)
        *p.sent = 0;
    if (file.size() < ArtFirmware::MinFileSize) {
        // Nothing worth flashing; an empty file is no success.
        result = FirmwareUploadResult::TransferFailed;
    } else if (!NetUtil::parseIPv4(p.target, &target)) {
        result = FirmwareUploadResult::NoReply;
    } else {
        qsizetype offset = 0;
        quint8 blockId = 0;
        while (offset < file.size()) {
            const QByteArray packet = ArtFirmware::buildMaster(file, offset, blockId, ubea);
            const quint8 type = quint8(packet[ArtFirmware::TypeOffset]);
            // Advanced before sending, so progress includes the block just built and can exceed
            // the file size: 3072 for 2500 bytes. The accepted count is capped at the file size
            // instead.
            offset += ArtFirmware::BlockSize;
            // An 8-bit counter that wraps from 255 to 0 in longer files.
            ++blockId;
            if (p.progress)
                p.progress(qint64(offset));
            if (p.cancelled && p.cancelled()) {
                result = FirmwareUploadResult::Cancelled;
                break;
            }
            pauseWithEvents(t.pauseMs);
            // Opened once, after the first pause and before the first send, so a fast reply is not
            // missed. A cancel at the first block never opens it.
            if (!reader)
                reader = link.openReader();
            link.send(packet, target, t.targetPort);
            if (p.sent)
                ++*p.sent;
            // Only the packet typed as the last UBEA block gets the longer, caller-chosen wait.
            const int wait = type == ArtFirmware::UbeaLast ? p.lastBlockWaitMs : t.replyWaitMs;
            const BlockAnswer answer = awaitAnswer(*reader, target, wait, t);
            if (answer == BlockAnswer::NoReply) {
                result = FirmwareUploadResult::NoReply;
                break;
            }
            if (answer == BlockAnswer::Refused) {
                result = FirmwareUploadResult::TransferFailed;
                break;
            }
            if (p.accepted)
                *p.accepted = qMin<qint64>(offset, file.size());
        }
    }
    return result;
}
