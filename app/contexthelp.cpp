/*
 * Maps the form's widgets and layouts into window coordinates, looks up the help topic under a
 * point, and shows that topic's text in a floating popup. The lookup combines the rectangles with
 * the current page of DynamicScreen, and the rectangles are computed afresh on each call, so they
 * follow resizing. enterLook() and leaveLook() switch the window in and out of the mode and have
 * to be given the same menus. HelpPopup keeps no topic, only the text in its label.
 */
#include "contexthelp.h"

#include "ui_mainframe.h"

#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QVBoxLayout>

namespace ContextHelp {

namespace {

// A missing widget gives a null rectangle. The widget has to be a descendant of the window, as
// mapTo() requires.
QRect mapped(const QWidget *widget, const QWidget &window)
{
    if (!widget)
        return QRect();
    return QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size());
}

// A layout's geometry is relative to the widget it lays out, so only its top left corner is mapped
// through that widget; the size is unchanged. A layout not yet installed in a widget gives a null
// rectangle.
QRect mapped(const QLayout *layout, const QWidget &window)
{
    if (!layout || !layout->parentWidget())
        return QRect();
    const QRect g = layout->geometry();
    return QRect(layout->parentWidget()->mapTo(&window, g.topLeft()), g.size());
}

} // namespace

HelpTopics::AreaRects areaRects(const Ui_MainFrame &ui, const QWidget &window)
{
    HelpTopics::AreaRects r;
    r.deviceTree = mapped(ui.Device_tree, window);
    r.baseInfo = mapped(ui.BaseInfo_table, window);
    r.devImage = mapped(ui.devimage_layout, window);
    r.functionalButtons = mapped(ui.functionalbutton_layout, window);
    r.tabWidget = mapped(ui.MultiTabWidget, window);
    r.imageWidget = mapped(ui.Imagewidget, window);
    r.enableLayout = mapped(ui.Enable_layout, window);
    r.rdmLayout = mapped(ui.RDM_layout, window);
    r.rmPort1 = mapped(ui.rmport1_check, window);
    r.rmPort6 = mapped(ui.rmport6_check, window);
    r.rmRdm1 = mapped(ui.rmrdm1_check, window);
    r.borderWidget = mapped(ui.borderwidget, window);
    r.rmImage = mapped(ui.RM_image, window);
    r.blFrame = mapped(ui.BL_frame, window);
    r.portsFrame = mapped(ui.ports_frame, window);
    r.blPortElements = mapped(ui.blportelements_layout, window);
    return r;
}

std::optional<HelpTopics::Topic> topicAt(const Ui_MainFrame &ui, const QWidget &window,
                                         const QPoint &point)
{
    return HelpTopics::topicAt(point, ui.DynamicScreen->currentIndex(),
                               HelpTopics::areas(areaRects(ui, window)));
}

QString helpText(HelpTopics::Topic topic, const QString &language)
{
    QFile file(HelpTopics::resourceName(topic, language));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromUtf8(file.readAll());
}

void enterLook(QMainWindow &window, const QList<QMenu *> &menus)
{
    // Without tracking, move events arrive only while a button is held. The central widget is made
    // transparent so that moves over its children reach the window itself.
    window.setMouseTracking(true);
    if (QWidget *central = window.centralWidget())
        central->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    window.setCursor(Qt::WhatsThisCursor);

    QPalette look = window.palette();
    look.setCurrentColorGroup(QPalette::Disabled);
    const auto d = [&look](QPalette::ColorRole role) { return look.brush(QPalette::Disabled, role); };
    // Copies the disabled brushes into the active group, which greys the window without disabling
    // it; a disabled window would receive no mouse events. The arguments follow the fixed role
    // order of setColorGroup().
    look.setColorGroup(QPalette::Active, d(QPalette::WindowText), d(QPalette::Button),
                       d(QPalette::Light), d(QPalette::Dark), d(QPalette::Mid),
                       d(QPalette::Text), d(QPalette::BrightText), d(QPalette::Base),
                       d(QPalette::Window));
    window.setPalette(look);

    for (QMenu *menu : menus)
        menu->setEnabled(false);
}

// enterLook() saves nothing, so fixed values are set here: the arrow pointer, the default palette,
// and each given menu enabled, whatever its state was before.
void leaveLook(QMainWindow &window, const QList<QMenu *> &menus)
{
    window.setMouseTracking(false);
    window.setCursor(Qt::ArrowCursor);
    if (QWidget *central = window.centralWidget())
        central->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    window.setPalette(QPalette());
    for (QMenu *menu : menus)
        menu->setEnabled(true);
}

} // namespace ContextHelp

namespace {

// With the frame line these margins make the popup exactly the topic's width
// and its height plus 22.
const QMargins PopupMargins(5, 10, 5, 10);

// The 12 are the left and right margins (5 + 5) and the frame line on both sides (1 + 1). The
// height is not reduced; the popup grows by 22 instead, which is 10 + 10 + 1 + 1.
QSize labelSize(const QSize &topicSize)
{
    return topicSize - QSize(12, 0);
}

} // namespace

HelpPopup::HelpPopup()
    : QFrame(nullptr, Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint)
    , label(new QLabel(this))
{
    setObjectName(QStringLiteral("helpPopup"));
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setLineWidth(1);
    setWindowOpacity(0.88);
    // Showing the popup must not take the activation from the main window, which keeps the
    // keyboard.
    setAttribute(Qt::WA_ShowWithoutActivating);

    label->setFont(QFont(QStringLiteral("Arial"), 10));
    label->setWordWrap(true);
    label->setMinimumSize(labelSize(HelpTopics::popupSize(HelpTopics::Topic::DevList)));
    label->setAlignment(Qt::AlignLeft);
    label->setTextFormat(Qt::RichText);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(PopupMargins);
    layout->addWidget(label);
}

void HelpPopup::showHelp(const QPoint &globalPointer, std::optional<HelpTopics::Topic> topic,
                         const QString &language)
{
    const QString help = topic ? ContextHelp::helpText(*topic, language) : QString();
    // No topic also ends here with an empty text, so the topic has a value in everything below.
    if (help.isEmpty()) {
        hide();
        return;
    }
    const QSize size = HelpTopics::popupSize(*topic);
    // The text follows the topic at once, also when the popup comes back
    // from hidden, so it never shows the previous area's text.
    if (label->text() != help) {
        label->setText(help);
        label->setMinimumSize(labelSize(size));
        // Applies the new minimum size at once. Otherwise a change from a large topic to a small
        // one would leave the old minimum in force, and setGeometry() could not shrink the popup
        // below it.
        layout()->activate();
    }
    // A topic of 200 by 100 with the pointer at (400, 300) gives a popup of 200 by 122 at (430,
    // 300). The shift to the right keeps the popup from lying under the pointer.
    setGeometry(globalPointer.x() + 30, globalPointer.y(), size.width(), size.height() + 22);
    if (isHidden())
        show();
}

QString HelpPopup::text() const
{
    return label->text();
}
