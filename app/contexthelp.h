#pragma once

#include "app/core/helptopics.h"

#include <QFrame>
#include <QList>
#include <QString>

#include <optional>

class QLabel;
class QMainWindow;
class QMenu;
class QWidget;
class Ui_MainFrame;

// Context-help mode of the main window: the window looks disabled, its
// widgets no longer take the mouse, and a floating popup explains the part
// of the window under the pointer.
namespace ContextHelp {

// The help areas of the main window's form, each mapped into the window's
// coordinates (widgets by their own rectangle, layouts by their geometry in
// the widget they lay out).
HelpTopics::AreaRects areaRects(const Ui_MainFrame &ui, const QWidget &window);

// The topic under the point (window coordinates) for the page the page
// area shows now.
std::optional<HelpTopics::Topic> topicAt(const Ui_MainFrame &ui, const QWidget &window,
                                         const QPoint &point);

// The help text of the topic: German when language is exactly "ger", else
// English. Empty when the resource is missing.
QString helpText(HelpTopics::Topic topic, const QString &language);

// Mouse tracking on, the window's widgets transparent for the mouse, the
// what's-this pointer, the disabled look; the given menus are disabled so
// that only the help menu leaves the mode.
void enterLook(QMainWindow &window, const QList<QMenu *> &menus);
// Undoes enterLook; a style sheet of the window stays in force.
void leaveLook(QMainWindow &window, const QList<QMenu *> &menus);

} // namespace ContextHelp

// The floating help window: frameless, always on top, never activated, so
// the main window keeps the keyboard focus (and F1).
class HelpPopup : public QFrame
{
    Q_OBJECT
public:
    HelpPopup();

    // Shows the topic's text beside the pointer (global position), or hides
    // the popup when there is no topic or no text.
    void showHelp(const QPoint &globalPointer, std::optional<HelpTopics::Topic> topic,
                  const QString &language);

    QString text() const;

private:
    QLabel *label;
};
