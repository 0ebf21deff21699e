// Context help without widgets: topic names, popup sizes, resource names
// and the hit test over rectangles in window coordinates.

#include "app/core/helptopics.h"

#include <QtTest>

using HelpTopics::Topic;

// The data tables pass topics through typed columns, and Qt Test moves each value by its
// meta-type, so the plain topic and the optional one are each declared before a table uses them.
Q_DECLARE_METATYPE(HelpTopics::Topic)
Q_DECLARE_METATYPE(std::optional<HelpTopics::Topic>)

namespace {

// A window laid out like the main window: the page area on the left, the
// device tree on the right, the tabs below. The page areas of all pages
// share the same place, as the stacked pages do.
HelpTopics::AreaRects sampleRects()
{
    // The hit rows below are computed from these numbers. A rectangle is given as x, y, width,
    // height, and moving one can push a test point into a neighbouring area or out of its own.
    HelpTopics::AreaRects r;
    r.deviceTree = QRect(520, 60, 500, 400);
    r.tabWidget = QRect(10, 500, 1010, 150);
    // device page
    r.devImage = QRect(20, 20, 240, 240);
    r.functionalButtons = QRect(270, 20, 220, 240);
    r.baseInfo = QRect(20, 280, 470, 180);
    // four-port page
    r.imageWidget = QRect(20, 20, 470, 260);
    // Two separate rows that stand for one area: it runs from the top of the enable row, y 300, to
    // the bottom of the RDM row, y 430, so the gap between them answers too.
    r.enableLayout = QRect(40, 300, 430, 30);
    r.rdmLayout = QRect(40, 400, 430, 30);
    // rail-mount page
    r.rmImage = QRect(20, 20, 470, 60);
    r.borderWidget = QRect(20, 90, 470, 200);
    // Three corner markers of one area: the first port gives left and top (30, 300), the sixth the
    // right edge (420), the RDM check the bottom (440).
    r.rmPort1 = QRect(30, 300, 20, 20);
    r.rmPort6 = QRect(400, 300, 20, 20);
    r.rmRdm1 = QRect(30, 420, 20, 20);
    // gateway page
    r.blFrame = QRect(20, 20, 470, 60);
    r.portsFrame = QRect(20, 90, 470, 200);
    r.blPortElements = QRect(20, 300, 470, 150);
    return r;
}

// Gives the empty result the column's exact type. A bare std::nullopt has a type of its own, which
// would match neither the column nor the value that `hit` compares.
std::optional<Topic> none()
{
    return std::nullopt;
}

} // namespace

// Qt Test runs the private slots as tests and calls a slot ending in `_data` first, to fill the
// table for the slot of the same name. The last two have no table and run once.
class TestHelpTopics : public QObject
{
    Q_OBJECT
private slots:
    void topicTable_data();
    void topicTable();
    void resourceName_data();
    void resourceName();
    void hit_data();
    void hit();
    void areaOrder();
    void emptyAreasNeverHit();
};

void TestHelpTopics::topicTable_data()
{
    QTest::addColumn<Topic>("topic");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::newRow("devlist") << Topic::DevList << "devlist" << QSize(435, 200);
    QTest::newRow("baseinfo") << Topic::BaseInfo << "baseinfo" << QSize(435, 250);
    QTest::newRow("devpic") << Topic::DevPic << "devpic" << QSize(300, 80);
    QTest::newRow("buttons") << Topic::Buttons << "buttons" << QSize(420, 220);
    QTest::newRow("tabwidget") << Topic::TabWidget << "tabwidget" << QSize(375, 150);
    QTest::newRow("portsframe") << Topic::PortsFrame << "portsframe" << QSize(440, 285);
    QTest::newRow("portelements") << Topic::PortElements << "portelements" << QSize(445, 170);
    // The capitals count: the comparison is case-sensitive, and the resource names below contain
    // the same spelling.
    QTest::newRow("RMportelements") << Topic::RMPortElements << "RMportelements" << QSize(445, 190);
    QTest::newRow("RMportgroup") << Topic::RMPortGroup << "RMportgroup" << QSize(330, 300);
}

void TestHelpTopics::topicTable()
{
    QFETCH(Topic, topic);
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QCOMPARE(HelpTopics::name(topic), name);
    QCOMPARE(HelpTopics::popupSize(topic), size);
}

void TestHelpTopics::resourceName_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("resource");
    // Only the exact text "ger" gives the name without a suffix. Anything else, the empty text
    // included, falls to the English one.
    QTest::newRow("ger") << "ger" << ":/text/RMportgroup_help";
    QTest::newRow("eng") << "eng" << ":/text/RMportgroup_help_eng";
    QTest::newRow("GER in capitals") << "GER" << ":/text/RMportgroup_help_eng";
    QTest::newRow("other text") << "fra" << ":/text/RMportgroup_help_eng";
    QTest::newRow("empty") << "" << ":/text/RMportgroup_help_eng";
}

void TestHelpTopics::resourceName()
{
    QFETCH(QString, language);
    QFETCH(QString, resource);
    QCOMPARE(HelpTopics::resourceName(Topic::RMPortGroup, language), resource);
}

void TestHelpTopics::hit_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("page");
    QTest::addColumn<std::optional<Topic>>("topic");

    // Areas on every page.
    for (int page = 0; page <= 5; ++page) {
        QTest::addRow("device tree, page %d", page) << QPoint(700, 200) << page << std::optional(Topic::DevList);
        QTest::addRow("tabs, page %d", page) << QPoint(500, 600) << page << std::optional(Topic::TabWidget);
        // The point lies in the gaps of the layout: right of the page areas, which end at x 490,
        // left of the tree at 520 and above the tabs at 500.
        QTest::addRow("nothing, page %d", page) << QPoint(505, 480) << page << none();
    }
    // Device page.
    QTest::newRow("picture") << QPoint(100, 100) << 0 << std::optional(Topic::DevPic);
    QTest::newRow("buttons") << QPoint(300, 100) << 0 << std::optional(Topic::Buttons);
    QTest::newRow("base information") << QPoint(100, 400) << 0 << std::optional(Topic::BaseInfo);
    // Four-port page.
    QTest::newRow("port picture") << QPoint(100, 100) << 1 << std::optional(Topic::PortsFrame);
    QTest::newRow("enable row") << QPoint(100, 310) << 1 << std::optional(Topic::PortElements);
    QTest::newRow("between enable and RDM") << QPoint(100, 360) << 1 << std::optional(Topic::PortElements);
    QTest::newRow("RDM row") << QPoint(100, 420) << 1 << std::optional(Topic::PortElements);
    // The height is inside the joined area, so only x decides: 30 is left of its edge at 40.
    QTest::newRow("left of the RDM row") << QPoint(30, 360) << 1 << none();
    QTest::newRow("below the RDM row") << QPoint(100, 440) << 1 << none();
    // Rail-mount page.
    QTest::newRow("group buttons") << QPoint(100, 50) << 2 << std::optional(Topic::RMPortGroup);
    QTest::newRow("rail-mount ports") << QPoint(100, 200) << 2 << std::optional(Topic::PortsFrame);
    QTest::newRow("rail-mount first check") << QPoint(35, 305) << 2 << std::optional(Topic::RMPortElements);
    // The point is in none of the three marker rectangles, only in the area they span, x 30 to 420
    // and y 300 to 440.
    QTest::newRow("rail-mount last column, RDM row") << QPoint(415, 435) << 2 << std::optional(Topic::RMPortElements);
    QTest::newRow("right of port 6") << QPoint(425, 310) << 2 << none();
    // Gateway page.
    QTest::newRow("gateway rows") << QPoint(100, 50) << 3 << std::optional(Topic::RMPortGroup);
    QTest::newRow("gateway ports") << QPoint(100, 200) << 3 << std::optional(Topic::PortsFrame);
    QTest::newRow("gateway elements") << QPoint(100, 400) << 3 << std::optional(Topic::PortElements);
    // Page areas answer only on their own page.
    QTest::newRow("picture place on buffer page") << QPoint(100, 100) << 4 << none();
    QTest::newRow("picture place on empty page") << QPoint(100, 100) << 5 << none();
    // y 450 is inside the base information, 280 to 460, but below the port page's own elements,
    // which end at 430; otherwise those would answer.
    QTest::newRow("base information place on port page") << QPoint(100, 450) << 1 << none();
    // Edges: both ends count.
    QTest::newRow("left edge") << QPoint(520, 60) << 0 << std::optional(Topic::DevList);
    // The test takes x + width and y + height as still inside: 520 + 500 = 1020 and 60 + 400 =
    // 460. QRect's own right() and bottom() are one less, 1019 and 459, so QRect::contains would
    // refuse this point.
    QTest::newRow("just past the right edge") << QPoint(1020, 460) << 0 << std::optional(Topic::DevList);
    QTest::newRow("two past the right edge") << QPoint(1021, 200) << 0 << none();
    QTest::newRow("above the top edge") << QPoint(700, 59) << 0 << none();
}

void TestHelpTopics::hit()
{
    QFETCH(QPoint, point);
    QFETCH(int, page);
    QFETCH(std::optional<Topic>, topic);
    QCOMPARE(HelpTopics::topicAt(point, page, HelpTopics::areas(sampleRects())), topic);
}

void TestHelpTopics::areaOrder()
{
    // Overlapping areas: the later one in the order wins.
    HelpTopics::AreaRects r;
    r.deviceTree = QRect(0, 0, 100, 100);
    r.baseInfo = QRect(0, 0, 100, 100);
    r.tabWidget = QRect(50, 50, 100, 100);
    const auto areas = HelpTopics::areas(r);
    // The tree and the base information cover the same square. On page 0 the later base
    // information wins; on page 1 it does not answer, and the tree shows through.
    QCOMPARE(HelpTopics::topicAt(QPoint(10, 10), 0, areas), std::optional(Topic::BaseInfo));
    QCOMPARE(HelpTopics::topicAt(QPoint(10, 10), 1, areas), std::optional(Topic::DevList));
    QCOMPARE(HelpTopics::topicAt(QPoint(60, 60), 0, areas), std::optional(Topic::TabWidget));

    QList<Topic> order;
    for (const HelpTopics::Area &a : HelpTopics::areas(sampleRects()))
        order.append(a.topic);
    // Thirteen areas from sixteen rectangles, since the two four-port rows and the three
    // rail-mount markers each merge into one. Topics repeat because several pages have an area of
    // the same kind.
    const QList<Topic> expected = {Topic::DevList, Topic::BaseInfo, Topic::DevPic, Topic::Buttons,
                                   Topic::TabWidget, Topic::PortsFrame, Topic::PortElements,
                                   Topic::RMPortElements, Topic::PortsFrame, Topic::RMPortGroup,
                                   Topic::RMPortGroup, Topic::PortsFrame, Topic::PortElements};
    QCOMPARE(order, expected);
}

void TestHelpTopics::emptyAreasNeverHit()
{
    // A layout that was never laid out reports an empty rectangle at 0,0.
    HelpTopics::AreaRects r;
    // As both edges count, a rectangle of no size at 0,0 would still contain the point 0,0, so
    // empty ones have to be left out explicitly. The unset rectangles, tree and tabs among them,
    // are empty as well.
    r.devImage = QRect(0, 0, 0, 0);
    r.rdmLayout = QRect(10, 10, 50, 10);  // Enable_layout missing: no port elements
    const auto areas = HelpTopics::areas(r);
    QCOMPARE(HelpTopics::topicAt(QPoint(0, 0), 0, areas), none());
    // The point is inside the RDM row itself, so a miss shows that one row without the other makes
    // no area.
    QCOMPARE(HelpTopics::topicAt(QPoint(20, 15), 1, areas), none());
}

// Rectangles and points belong to Qt Core, so the test needs no GUI application or display.
QTEST_GUILESS_MAIN(TestHelpTopics)
#include "test_helptopics.moc"
