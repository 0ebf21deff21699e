/*
 * Finds the help topic for a point in the main window and the resource and popup size that go with
 * it. areas() turns the widget rectangles into an ordered list, joining some into larger blocks,
 * and topicAt() searches that list for the page shown. The topic it finds is the key for
 * resourceName() and popupSize().
 */
#include "helptopics.h"

namespace HelpTopics {

QString name(Topic topic)
{
    switch (topic) {
    case Topic::DevList: return QStringLiteral("devlist");
    case Topic::BaseInfo: return QStringLiteral("baseinfo");
    case Topic::DevPic: return QStringLiteral("devpic");
    case Topic::Buttons: return QStringLiteral("buttons");
    case Topic::TabWidget: return QStringLiteral("tabwidget");
    case Topic::PortsFrame: return QStringLiteral("portsframe");
    case Topic::PortElements: return QStringLiteral("portelements");
    case Topic::RMPortElements: return QStringLiteral("RMportelements");
    case Topic::RMPortGroup: return QStringLiteral("RMportgroup");
    }
    // Reached only for a value that is no enumerator; the switch has no default, so compilers can
    // warn when a new topic lacks a case.
    return QString();
}

QSize popupSize(Topic topic)
{
    switch (topic) {
    case Topic::DevList: return {435, 200};
    case Topic::BaseInfo: return {435, 250};
    case Topic::DevPic: return {300, 80};
    case Topic::Buttons: return {420, 220};
    case Topic::TabWidget: return {375, 150};
    case Topic::PortsFrame: return {440, 285};
    case Topic::PortElements: return {445, 170};
    case Topic::RMPortElements: return {445, 190};
    case Topic::RMPortGroup: return {330, 300};
    }
    return {};
}

QString resourceName(Topic topic, const QString &language)
{
    const QString suffix = language == QLatin1String("ger") ? QStringLiteral("_help")
                                                             : QStringLiteral("_help_eng");
    return QStringLiteral(":/text/") + name(topic) + suffix;
}

namespace {

// From the left and top of the first rectangles to the right and bottom of
// the others; empty when any of them is.
QRect span(const QRect &left, const QRect &top, const QRect &right, const QRect &bottom)
{
    // One empty part empties the whole span, and topicAt() then skips that area.
    if (left.isEmpty() || top.isEmpty() || right.isEmpty() || bottom.isEmpty())
        return QRect();
    // QRect's right() and bottom() are the last columns and rows inside, as this constructor
    // expects. A top part at y 20 and a bottom part at y 60 with height 30 give rows 20 to 89.
    return QRect(QPoint(left.left(), top.top()), QPoint(right.right(), bottom.bottom()));
}

} // namespace

QList<Area> areas(const AreaRects &r)
{
    // The port check boxes down to the RDM boxes.
    const QRect portElements = span(r.rdmLayout, r.enableLayout, r.rdmLayout, r.rdmLayout);
    const QRect rmPortElements = span(r.rmPort1, r.rmPort1, r.rmPort6, r.rmRdm1);
    // Order matters where rectangles overlap: the tab widget's topic replaces those of the device
    // page entries above it and yields to the entries below it.
    return {
        {AnyPage, r.deviceTree, Topic::DevList},
        {DevicePage, r.baseInfo, Topic::BaseInfo},
        {DevicePage, r.devImage, Topic::DevPic},
        {DevicePage, r.functionalButtons, Topic::Buttons},
        {AnyPage, r.tabWidget, Topic::TabWidget},
        {PortPage, r.imageWidget, Topic::PortsFrame},
        {PortPage, portElements, Topic::PortElements},
        {RailMountPage, rmPortElements, Topic::RMPortElements},
        {RailMountPage, r.borderWidget, Topic::PortsFrame},
        {RailMountPage, r.rmImage, Topic::RMPortGroup},
        {GatewayPage, r.blFrame, Topic::RMPortGroup},
        {GatewayPage, r.portsFrame, Topic::PortsFrame},
        {GatewayPage, r.blPortElements, Topic::PortElements},
    };
}

std::optional<Topic> topicAt(const QPoint &point, int page, const QList<Area> &areas)
{
    std::optional<Topic> found;
    for (const Area &a : areas) {
        if (a.page != AnyPage && a.page != page)
            continue;
        // Must precede the enlargement below, which would turn a rectangle of size 0 x 0 into one
        // of 1 x 1 that can be hit.
        if (a.rect.isEmpty())
            continue;
        // Both ends count: the row and column just past the rectangle are inside.
        const QRect inclusive = a.rect.adjusted(0, 0, 1, 1);
        if (inclusive.contains(point))
            found = a.topic;
    }
    return found;
}

} // namespace HelpTopics
