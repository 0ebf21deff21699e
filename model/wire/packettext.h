#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Texts in the packets the program sends. A text goes out in the encoding
// its reply decoder reads back, so a value read from a device goes back as
// the same bytes: Art-Net names, the location and the PIN text in Latin-1;
// `Domain`, `Scope` and parameter-set names in UTF-8. A character the
// encoding cannot carry goes out as "?" and the builder adds a warning.
namespace PacketText {

enum class Encoding { Latin1, Utf8 };

// The RDMnet scope's field in the settings packet and in the reply, in
// bytes of UTF-8.
inline constexpr int ScopeBytes = 64;

// The text's bytes, at most `maxBytes` of them (negative: no limit), cut
// before the first character that would not fit whole. `replaced` is set
// when a character went out as "?".
QByteArray encode(const QString &text, Encoding encoding, int maxBytes = -1, bool *replaced = nullptr);

// The same, and a warning naming the field (not its value) in `warnings`
// when a character was replaced.
QByteArray encodeField(const QString &text, Encoding encoding, int maxBytes, const QString &field,
                       QStringList *warnings);

// The warning text for a field.
QString replacedWarning(const QString &field);

// Whether every character of the text can go out in the encoding.
bool fits(const QString &text, Encoding encoding);

} // namespace PacketText
