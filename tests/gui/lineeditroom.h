#pragma once

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

// The room a line edit leaves its text, as it draws it: its contents inside
// the frame, less the text margins and the two pixels it keeps each side; a
// text needs its width and one pixel more.
inline int lineEditRoom(const QLineEdit *edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins margins = edit->textMargins();
    return contents.width() - margins.left() - margins.right() - 4;
}
