#pragma once

#include "model/wire/packettext.h"

#include <functional>

class QLineEdit;
class QString;

// An edit of a text the packet carries in a field of fixed width: the user
// can type at most what the field holds (`roomBytes`, counted as the text
// goes out in `encoding`: a name one byte per character, a UTF-8 text as
// many as each character becomes), so nothing is cut later without a word.
// The text the edit holds when this is applied is the device's (or the
// file's) own: a longer one stays shown whole and is taken as it is while it
// stands unchanged; it can be shortened key by key, and a changed text still
// longer than the field is cut to it when the edit ends (the edit then shows
// what is taken).
//
// A key the edit refuses (no room, or a character `refusal` names) says why
// at the field: the reason becomes the edit's tool tip and is shown at once.
namespace TextRoom {

// Why a text may not go although it has room (a character the field cannot
// carry); empty when it may.
using Refusal = std::function<QString(const QString &text)>;

void limit(QLineEdit *edit, int roomBytes, PacketText::Encoding encoding = PacketText::Encoding::Latin1,
           Refusal refusal = {});

// Shows `own` whole in the edit (whatever it held room for), then limits it.
void show(QLineEdit *edit, const QString &own, int roomBytes, PacketText::Encoding encoding);

// Says `reason` at the edit: its tool tip, shown at once. The edit's own tool
// tip comes back with the next key it takes.
void say(QLineEdit *edit, const QString &reason);

// The reason a key was refused for want of room.
QString noRoomText(int roomBytes, PacketText::Encoding encoding);

} // namespace TextRoom
