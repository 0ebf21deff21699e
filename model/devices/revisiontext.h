#pragma once

#include <QString>

// The revision a user or a file names. A device reports its revision in
// three fixed bytes, a shorter one padded with zero bytes ("13\0"); the
// padding is no part of it. Packets and files that carry the three bytes
// keep `Device::getRevision` as it is; every comparison, list, table,
// report and export uses this text.
namespace RevisionText {

// The reported text up to its first NUL, white space simplified.
QString named(const QString &reported);

} // namespace RevisionText
