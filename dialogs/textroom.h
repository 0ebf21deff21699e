#pragma once

class QLineEdit;

// An edit of a text the packet carries in a field of fixed width: the user
// can type at most what the field holds (`roomBytes`, one byte per
// character as names travel), so nothing is cut later without a word. The
// text the edit holds when this is applied is the device's (or the file's)
// own: a longer one stays shown whole and is taken as it is while it stands
// unchanged; any other text must fit.
namespace TextRoom {

void limit(QLineEdit *edit, int roomBytes);

} // namespace TextRoom
