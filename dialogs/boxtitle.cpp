#include "boxtitle.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>

namespace BoxTitle {

namespace {

// Close, maximise and minimise buttons and the window icon of a title bar.
constexpr int TitleBarButtons = 160;
const char *const FittedProperty = "lumivarkTitleFit";

class Filter : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The box sizes itself in its own show handler, after this.
        if (event->type() == QEvent::Show)
            if (auto *box = qobject_cast<QMessageBox *>(watched))
                fit(*box);
        return false;
    }
};

} // namespace

int neededWidth(const QMessageBox &box)
{
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    int width = QFontMetrics(font).horizontalAdvance(box.windowTitle()) + TitleBarButtons;
    if (const QScreen *screen = box.screen())
        width = qMin(width, screen->availableGeometry().width());
    return width;
}

QString breakableText(const QString &text, const QFontMetrics &metrics, int width, int longWord)
{
    const QChar zeroWidthSpace(0x200B);
    QString out;
    out.reserve(text.size());
    qsizetype at = 0;
    while (at < text.size()) {
        if (text.at(at).isSpace()) {
            out += text.at(at++);
            continue;
        }
        qsizetype end = at;
        while (end < text.size() && !text.at(end).isSpace())
            ++end;
        const QString word = text.mid(at, end - at);
        // A word broken before (a box shown again) stays as it is.
        if (word.size() < longWord || word.contains(zeroWidthSpace) || metrics.horizontalAdvance(word) <= width) {
            out += word;
        } else {
            for (qsizetype i = 0; i < word.size(); ++i) {
                out += word.at(i);
                // Never between the halves of a surrogate pair.
                if (i + 1 < word.size() && !word.at(i).isHighSurrogate())
                    out += zeroWidthSpace;
            }
        }
        at = end;
    }
    return out;
}

void fit(QMessageBox &box)
{
    // As Qt limits a box's text: the screen's width less room for the
    // icon and margins, at most 1000 pixels.
    if (auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        label && !Qt::mightBeRichText(label->text())) {
        const int screenWidth = box.screen() ? box.screen()->availableGeometry().width() : 1000;
        const int width = qMax(200, qMin(screenWidth - 480, 1000));
        const QString broken = breakableText(label->text(), label->fontMetrics(), width);
        if (broken != label->text())
            label->setText(broken);
    }
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid)
        return;
    const int width = neededWidth(box);
    // One spacer per layout: a box shown again keeps the one it has, unless
    // its layout was built anew meanwhile.
    const QVariant fitted = box.property(FittedProperty);
    if (fitted.isValid() && fitted.value<void *>() == grid)
        return;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
    box.setProperty(FittedProperty, QVariant::fromValue(static_cast<void *>(grid)));
}

void installOn(QApplication &app)
{
    app.installEventFilter(new Filter(&app));
}

} // namespace BoxTitle
