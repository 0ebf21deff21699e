#pragma once

#include "firmwarefacts.h"

#include <QByteArray>
#include <QString>

// The product rules that decide whether a firmware or UBEA file suits a
// device, for the property dialog's firmware page (one device) and the
// multi-device dialog (one entry of its update list). Pure: file bytes, file
// name and device facts in, verdict out.
namespace FirmwareRules {

enum class Caller { Single, Multi };

enum class Message {
    None,
    WrongProduct,     // M1
    WrongGateway,     // M2
    RevisionMismatch, // M3, with the device's revision
    DosMismatch,      // M4, with N
    RtemsMismatch,    // M5, with N
    FlashTooSmall,    // M6
    FlashTooLarge,    // M7
    FirmwareOk,       // M8
    UbeaOk,           // M9
    MainR3Hint,       // M10
    DimCpuWarning,    // M11 (tooltip of the multi-device check)
    UbeaRemote,       // a UBEA file for anything but the gateway (single)
    RevisionCheckOff, // "disableRevisionCheck" set (single)
    NoHardwareFacts,  // multi: a device not promoted yet has no rules to pass
    DeviceGone,       // multi: the entry's device is no longer listed
};

enum class Colour { Green, DarkRed, Red };
enum class Mark { Suitable, NotSuitable, Warning };

struct Verdict
{
    // False: nothing was judged (no rules for the product, or no node); the
    // page clears its verdict and keeps the upload closed.
    bool judged = true;
    Message message = Message::None;
    QString fileRevision; // R, for M3
    QString revisionArg;  // the device's revision, for M3
    int numberArg = 0;   // M4, M5
    bool enableUpdate = false;
    // Single: the box about port settings lost going to 2.10.
    bool warn210 = false;
    // Multi.
    Mark mark = Mark::NotSuitable;
    Message tooltip = Message::None;
};

// The single-device check after the file proved valid. The name tags are
// looked for in the file name only, never in its folders.
Verdict judgeSingle(const QByteArray &file, const QString &path, const FirmwareDeviceFacts &device,
                    bool revisionCheckOff);

// One entry of the multi-device update list: the list revision shown with
// it, and its device (null when it is gone). "disableRevisionCheck" is the
// caller's (it skips the whole check).
Verdict judgeMultiEntry(const QByteArray &file, const QString &name, const FirmwareDeviceFacts *device,
                        const QString &listRevision);

// The list revision of an entry: the revision as named (RevisionText, no
// padding NUL); with an upper-case "A", "R" or "T" in it, its last
// character is dropped.
QString listRevision(const QString &revision);

// Texts and style sheets of the verdicts.
QString messageText(const Verdict &verdict);
QString messageText(Message message);
Colour colour(Message message);
QString styleSheet(Colour colour);

} // namespace FirmwareRules
