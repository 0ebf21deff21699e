/*
 * Decodes a stored cue into channel levels and fade times, and formats a level for display.
 */
#include "firmware/core/cuefile.h"

std::optional<CueFile> CueFile::parse(const QByteArray &bytes)
{
    if (bytes.size() < MinSize)
        return std::nullopt;
    CueFile cue;
    // Index 0 holds channel 1, because byte 0 is skipped.
    for (int n = 0; n < Channels; ++n)
        cue.levels[size_t(n)] = quint8(bytes.at(1 + n));
    // qint8 keeps the sign: 0xFF reads as -1.
    cue.fadeIn = qint8(bytes.at(bytes.size() - FadeInFromEnd));
    cue.fadeOut = qint8(bytes.at(bytes.size() - FadeOutFromEnd));
    return cue;
}

QString CueFile::levelText(quint8 level)
{
    return QString::number(level, 16).toUpper();
}
