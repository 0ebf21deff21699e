#pragma once

#include "model/wire/packettext.h"

class QLineEdit;
class QString;

// An edit of a text the packet carries in a field of fixed width: the user
// can type at most what the field holds (`roomBytes`, counted as the text
// goes out in `encoding`: a name one byte per character, a UTF-8 text as
// many as each character becomes), so nothing is cut later without a word.
// The text the edit holds when this is applied is the device's (or the
// file's) own: a longer one stays shown whole and is taken as it is while it
// stands unchanged; any other text must fit.
namespace TextRoom {

void limit(QLineEdit *edit, int roomBytes,
           PacketText::Encoding encoding = PacketText::Encoding::Latin1);

// Shows `own` whole in the edit (whatever it held room for), then limits it.
void show(QLineEdit *edit, const QString &own, int roomBytes, PacketText::Encoding encoding);

} // namespace TextRoom
