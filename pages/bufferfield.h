#pragma once

#include "pages/core/bufferpage.h"

class QLineEdit;

// A field of the rail controller's buffer page: it takes what
// `BufferPage::check` takes (the number it shows, the device's own value, is
// taken as it is, whatever the protocol's range). Nothing typed is cut to
// fit: a number outside the range is refused when the edit ends, the field
// shows its value again and says why (its tooltip, shown at once, as it
// already does while the number is typed).
namespace BufferField {

// Gives the edit its range, again at every fill (the range follows the
// device's protocol).
void limit(QLineEdit *edit, BufferPage::Validator validator);
// The edit shows `text` now: the value it takes as it stands.
void show(QLineEdit *edit, const QString &text);
// The edit holds something else than it was shown with: a number typed.
bool typed(const QLineEdit *edit);

} // namespace BufferField
