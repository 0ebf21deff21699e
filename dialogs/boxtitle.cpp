#include "boxtitle.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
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

void fit(QMessageBox &box)
{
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
