#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

// A gateway's cue memory as stored on the device: byte 0 unused, bytes 1 to
// 512 the levels of DMX channels 1 to 512, the signed fade-in and fade-out
// times (whole seconds) four and three bytes before the end. The program
// copies these files between device and disk and only reads their content
// for the view.
struct CueFile
{
    static constexpr int Channels = 512;
    static constexpr qsizetype MinSize = 513;
    static constexpr qsizetype FadeInFromEnd = 4;
    static constexpr qsizetype FadeOutFromEnd = 3;

    std::array<quint8, Channels> levels{};
    qint8 fadeIn = 0;
    qint8 fadeOut = 0;

    // Absent for a file shorter than MinSize. In a file of exactly MinSize
    // bytes the fade bytes are also channels 509 and 510, as the devices
    // write them.
    static std::optional<CueFile> parse(const QByteArray &bytes);

    // A level as the view shows it: uppercase hexadecimal without leading
    // zeros ("0" ... "FF").
    static QString levelText(quint8 level);
};
