#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

// Context help: which help text belongs to which part of the main window.
// Everything here works on rectangles in the main window's coordinates, so
// the hit test is independent of the widgets.
namespace HelpTopics {

enum class Topic {
    DevList,
    BaseInfo,
    DevPic,
    Buttons,
    TabWidget,
    PortsFrame,
    PortElements,
    RMPortElements,
    RMPortGroup,
};

inline constexpr Topic AllTopics[] = {
    Topic::DevList,    Topic::BaseInfo,     Topic::DevPic,
    Topic::Buttons,    Topic::TabWidget,    Topic::PortsFrame,
    Topic::PortElements, Topic::RMPortElements, Topic::RMPortGroup,
};

// Pages of the main window's page area that have help of their own.
inline constexpr int AnyPage = -1;
inline constexpr int DevicePage = 0;
inline constexpr int PortPage = 1;
inline constexpr int RailMountPage = 2;
inline constexpr int GatewayPage = 3;

// "devlist", "baseinfo", ... as the resources are named.
QString name(Topic topic);

// Width and height of the help text's label for the topic.
QSize popupSize(Topic topic);

// ":/text/<topic>_help" when language is exactly "ger", else
// ":/text/<topic>_help_eng".
QString resourceName(Topic topic, const QString &language);

// The parts of the main window that have help, each mapped into the main
// window's coordinates. An empty rectangle is never hit.
struct AreaRects
{
    QRect deviceTree;         // Device_tree
    QRect baseInfo;           // BaseInfo_table
    QRect devImage;           // devimage_layout
    QRect functionalButtons;  // functionalbutton_layout
    QRect tabWidget;          // MultiTabWidget
    QRect imageWidget;        // Imagewidget (four-port page)
    QRect enableLayout;       // Enable_layout
    QRect rdmLayout;          // RDM_layout
    QRect rmPort1;            // rmport1_check (rail-mount page)
    QRect rmPort6;            // rmport6_check
    QRect rmRdm1;             // rmrdm1_check
    QRect borderWidget;       // borderwidget
    QRect rmImage;            // RM_image
    QRect blFrame;            // BL_frame (gateway page)
    QRect portsFrame;         // ports_frame
    QRect blPortElements;     // blportelements_layout
};

struct Area
{
    int page = AnyPage;  // the page this area belongs to, or AnyPage
    QRect rect;
    Topic topic = Topic::DevList;
};

// The areas in the order they are tested; a later hit wins over an earlier.
QList<Area> areas(const AreaRects &rects);

// The topic at the point (main-window coordinates) while the page area
// shows the given page. A rectangle's right and bottom edge count as inside.
std::optional<Topic> topicAt(const QPoint &point, int page, const QList<Area> &areas);

} // namespace HelpTopics
