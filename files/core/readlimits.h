#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

// How much of a file the program reads. Each kind of file it opens has its
// limits here, set far above anything a real file of that kind holds, so a
// file that is none (a wrong pick, a damaged or a made-up one) is refused
// by name before it costs the program its memory: its size before a byte
// is read, and for XML its elements, the elements of one device and how
// deep they nest before a reader keeps anything of it.
namespace ReadLimits {

enum class Kind { DeviceList, DeviceFile, ParameterSet, PatchFile, Firmware, CueFile };

struct Limit
{
    qint64 bytes = 0;
    // XML only (0 for other files): start elements in the whole file, in
    // one device's part of a list (from one "Device" element to the next),
    // and elements inside each other.
    qint64 elements = 0;
    qint64 elementsPerDevice = 0;
    int depth = 0;
};

// A device file of the largest product is about 12 KB with about a hundred
// elements, nested three deep; a list holds one such part per device.
inline constexpr Limit DeviceList{32LL * 1024 * 1024, 400'000, 4096, 16};
inline constexpr Limit DeviceFile{4LL * 1024 * 1024, 40'000, 0, 16};
// A parameter set is one element of a few hundred numbers.
inline constexpr Limit ParameterSet{1024 * 1024, 65536, 0, 16};
// A patch file holds a few tables of 512 entries.
inline constexpr Limit PatchFile{1024 * 1024, 0, 0, 0};
// Firmware images are a few MB.
inline constexpr Limit Firmware{64LL * 1024 * 1024, 0, 0, 0};
// A cue file is a few hundred bytes.
inline constexpr Limit CueFile{1024 * 1024, 0, 0, 0};

Limit of(Kind kind);

struct Read
{
    // The whole file when `error` is empty.
    QByteArray bytes;
    // Why not: the system's reason, or the limit it went past.
    QString error;
    // The file was there but went past a limit (`error` names it).
    bool overLimit = false;
};

// Reads the file at `path` whole, or nothing when it is larger than the
// kind's limit or cannot be read.
Read file(const QString &path, Kind kind);

// An XML file's bytes against the kind's element and depth limits: why it
// is refused, or nothing when it keeps within them. Reads nothing else of
// it (a damaged file is the reader's to name).
std::optional<QString> xmlRefusal(const QByteArray &bytes, Kind kind);
std::optional<QString> xmlRefusal(const QString &text, Kind kind);

// The words of a refusal, for a box or a log line's reason.
QString tooLargeText(Kind kind);
// "<fileName> ist größer als …": a file refused before it is sent.
QString fileTooLargeText(const QString &fileName, Kind kind);
QString tooManyElementsText(Kind kind);
QString tooManyDeviceElementsText(Kind kind);
QString tooDeepText(Kind kind);
// A box title for any of them.
QString refusedTitle();

} // namespace ReadLimits
