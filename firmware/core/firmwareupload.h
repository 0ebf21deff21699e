#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class ArtNetLink;

enum class FirmwareUploadResult {
    Success,        // every block accepted
    NoReply,        // after some block nothing at all arrived
    TransferFailed, // datagrams arrived after some block, none accepted it
    Cancelled,      // the caller's cancel query said yes
};

enum class FirmwareFileKind { Firmware, Ubea };

// Waits and the device's port of an upload. The defaults are the devices'
// timing; tests shorten them.
struct FirmwareUploadTimings
{
    // First datagram after a block.
    int replyWaitMs = 1000;
    // Each further datagram while none of them is the reply.
    int nextDatagramWaitMs = 2800;
    // Pause before each block, in which the window's events run.
    int pauseMs = 1;
    // Datagrams gathered per block before the block counts as refused.
    int maxDatagrams = 130;
    quint16 targetPort = 6454;
};

// Longest wait for the answer to a UBEA file's last block.
constexpr int MultiLastBlockWaitMs = 3000;
constexpr int SingleLastBlockWaitMs = 6500;

struct FirmwareUploadParams
{
    QString target;                 // dotted IPv4 text
    QByteArray file;                // the whole file
    FirmwareFileKind kind = FirmwareFileKind::Firmware;
    int lastBlockWaitMs = MultiLastBlockWaitMs;
    // Bytes covered so far (1024 per block built).
    std::function<void(qint64)> progress;
    // Asked after each progress report; yes: the block is not sent.
    std::function<bool()> cancelled;
    // Set, when given, to the bytes of the blocks the device accepted.
    qint64 *accepted = nullptr;
    // Set, when given, to the number of blocks sent: 0 after a cancel
    // before the first block, when the device got nothing at all.
    int *sent = nullptr;
    FirmwareUploadTimings timings;
};

// Uploads one file block by block with ArtFirmwareMaster, each block sent
// only after the previous one was accepted. Runs in the calling (GUI)
// thread and blocks in its waits; only the pause before each block lets
// events run. The blocks go out through the caller's link; the answers are
// read through a reader of the link opened before the first send and closed
// at the end (the caller holds the lease of the port). Only an
// ArtFirmwareReply from the target address answers a block. A file under 40
// bytes fails and sends nothing; a target that is no dotted IPv4 address
// ends with NoReply at once.
FirmwareUploadResult uploadFirmware(ArtNetLink &link, const FirmwareUploadParams &params);

// What a device holds of a file of `total` bytes after an upload that
// ended with `result` and had sent `sent` blocks: a cancel or a refused
// block leaves a part, as does silence after any block but the last; after
// silence at the last block nobody knows.
enum class DeviceHolds { Nothing, Part, PerhapsAll, All };
DeviceHolds deviceHolds(FirmwareUploadResult result, qint64 total, int sent);

// "Firmware" when the shown file name contains ".alu" nowhere.
FirmwareFileKind firmwareFileKind(const QString &shownName);
// Whether a shown name may be uploaded at all (".alf" or ".alu" in it).
bool isUploadableName(const QString &shownName);
