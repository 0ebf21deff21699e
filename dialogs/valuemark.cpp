#include "valuemark.h"

#include "greyedreason.h"

#include <QAbstractButton>
#include <QFont>
#include <QTextDocument>
#include <QVariant>
#include <QWidget>

namespace ValueMark {

namespace {

// The mark a control's tooltip ends with, so a later mark replaces it and
// the control's own tooltip stays.
constexpr const char *Mark = "lumivarkValueMark";

// The ground of a marked control without text: the declaration is the
// control's own, added to and taken from its style sheet as a whole.
const QString Ground = QStringLiteral("background-color: #ffe28a;");

// A check box or other button that shows no text: its italics are not seen.
bool withoutText(const QWidget *control)
{
    const auto *button = qobject_cast<const QAbstractButton *>(control);
    return button && button->text().isEmpty();
}

} // namespace

QString tipText(const QString &mark)
{
    // The device's value comes from the network: a mark that looks like
    // markup is shown as the text it is.
    return Qt::mightBeRichText(mark)
        ? QStringLiteral("<p style=\"white-space:pre\">") + mark.toHtmlEscaped() + QStringLiteral("</p>")
        : mark;
}

void forget(QWidget *control)
{
    if (control)
        control->setProperty(Mark, QVariant());
}

void setLook(QWidget *control, bool marked)
{
    if (!control)
        return;
    QFont font = control->font();
    if (font.italic() != marked) {
        font.setItalic(marked);
        control->setFont(font);
    }
    QString sheet = control->styleSheet();
    const bool grounded = sheet.contains(Ground);
    const bool ground = marked && withoutText(control);
    if (ground == grounded)
        return;
    if (ground) {
        if (!sheet.isEmpty() && !sheet.trimmed().endsWith(QLatin1Char(';')))
            sheet += QLatin1Char(';');
        sheet += Ground;
    } else {
        sheet.remove(Ground);
    }
    control->setStyleSheet(sheet);
}

void show(QWidget *control, const QString &mark)
{
    if (!control)
        return;
    setLook(control, !mark.isEmpty());
    const QString tip = tipText(mark);
    // A greyed control says its reason first, then the mark.
    GreyedReason::setAfterReason(control, tip);
    if (!GreyedReason::reasonOf(control).isEmpty()) {
        control->setProperty(Mark, mark.isEmpty() ? QVariant() : QVariant(tip));
        return;
    }
    QString own = control->toolTip();
    const QString before = control->property(Mark).toString();
    if (!before.isEmpty() && own.endsWith(before)) {
        own.chop(before.size());
        if (own.endsWith(QLatin1Char('\n')))
            own.chop(1);
    }
    control->setToolTip(mark.isEmpty() ? own : own.isEmpty() ? tip : own + QLatin1Char('\n') + tip);
    control->setProperty(Mark, mark.isEmpty() ? QVariant() : QVariant(tip));
}

QString of(const QWidget *control)
{
    return control ? control->property(Mark).toString() : QString();
}

} // namespace ValueMark
