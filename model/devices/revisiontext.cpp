/*
 * Cuts a reported revision at its first NUL and tidies its blanks.
 */
#include "revisiontext.h"

namespace RevisionText {

QString named(const QString &reported)
{
    const qsizetype nul = reported.indexOf(QChar(0));
    return (nul < 0 ? reported : reported.left(nul)).simplified();
}

} // namespace RevisionText
