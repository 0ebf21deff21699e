// Context help on the real main-window form: the help areas mapped into
// the window, the help texts in both languages, the help-mode look and the
// popup.

#include "app/contexthelp.h"
#include "ui_mainframe.h"

#include <QtTest>

#include <QFile>
#include <QImage>
#include <QMainWindow>
#include <QRegularExpression>

using HelpTopics::Topic;

// Test data columns and QFETCH carry their values through QVariant, which has to know Topic as a
// metatype. The macro must stand at global scope, so it comes before the unnamed namespace.
Q_DECLARE_METATYPE(HelpTopics::Topic)

namespace {

// Rectangle of a named child in window coordinates, the system in which ContextHelp answers.
// Widgets are tried first, then layouts, because some help areas are only a layout such as
// Enable_layout. An unknown name gives an empty rectangle, which areaUnderWidget reports together
// with the name.
QRect childRect(const QMainWindow &window, const QString &name)
{
    if (auto *w = window.findChild<QWidget *>(name))
        return QRect(w->mapTo(&window, QPoint(0, 0)), w->size());
    // A layout has no mapTo of its own. Its geometry is relative to its parent widget, so that
    // widget maps the corner while the size is taken over unchanged.
    if (auto *l = window.findChild<QLayout *>(name))
        return QRect(l->parentWidget()->mapTo(&window, l->geometry().topLeft()), l->geometry().size());
    return QRect();
}

} // namespace

// Qt Test calls init and cleanup around each test function and each data row, so a page, size,
// palette or cursor set by one test does not reach the next. The areas are compared with the
// geometry of the real widgets instead of fixed numbers, so a changed form moves both sides
// together.
class TestContextHelp : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void areaUnderWidget_data();
    void areaUnderWidget();
    void areasFollowTheWindow();
    void helpTexts_data();
    void helpTexts();
    void helpTextsShowTheirPictures();
    void lookOnAndOff();
    void clicksDoNotReachWidgetsInHelpMode();
    void popup();
    void popupFollowsTopicAfterHiding();

private:
    // Both are made in init and are null outside a running test. The Ui struct only points at
    // widgets, which belong to the window.
    QMainWindow *window = nullptr;
    Ui_MainFrame *ui = nullptr;
};

void TestContextHelp::init()
{
    window = new QMainWindow;
    ui = new Ui_MainFrame;
    ui->setupUi(window);
    window->resize(1047, 680);
    window->show();
    // Layouts get their final geometry once the window is shown, and the tests read rectangles
    // from them. A failure here makes Qt Test skip the test function.
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

void TestContextHelp::cleanup()
{
    // Deleting the window deletes the widgets that setupUi made under it; the Ui struct then holds
    // stale pointers and goes next. Nulling both pointers keeps a second delete harmless.
    delete window;
    window = nullptr;
    delete ui;
    ui = nullptr;
}

// Each row gives a page of DynamicScreen, the object name of a widget or layout, and the topic
// expected at its centre.
void TestContextHelp::areaUnderWidget_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("child");
    QTest::addColumn<Topic>("topic");
    // Tree and log tabs must answer with their own topic whichever page is in front, so both are
    // asked on pages 0 to 5, which gives twelve rows.
    for (int page : {0, 1, 2, 3, 4, 5}) {
        QTest::addRow("tree on page %d", page) << page << "Device_tree" << Topic::DevList;
        QTest::addRow("log tabs on page %d", page) << page << "MultiTabWidget" << Topic::TabWidget;
    }
    QTest::newRow("base information") << 0 << "BaseInfo_table" << Topic::BaseInfo;
    QTest::newRow("device picture") << 0 << "Dev_graphic" << Topic::DevPic;
    // The port label has no topic of its own: its centre has to fall into the picture's area.
    QTest::newRow("port numbers under the picture") << 0 << "Port2_lbl" << Topic::DevPic;
    QTest::newRow("Ident") << 0 << "Ident_btn" << Topic::Buttons;
    QTest::newRow("Eigenschaften") << 0 << "Properties_btn" << Topic::Buttons;
    QTest::newRow("four-port picture") << 1 << "Imagewidget" << Topic::PortsFrame;
    QTest::newRow("four-port enable row") << 1 << "Enable_layout" << Topic::PortElements;
    QTest::newRow("four-port RDM row") << 1 << "RDM_layout" << Topic::PortElements;
    // Check boxes at both ends of the port row are asked, so an area that covers only its
    // beginning would fail on the sixth box.
    QTest::newRow("rail-mount first port box") << 2 << "rmport1_check" << Topic::RMPortElements;
    QTest::newRow("rail-mount sixth port box") << 2 << "rmport6_check" << Topic::RMPortElements;
    QTest::newRow("rail-mount first RDM box") << 2 << "rmrdm1_check" << Topic::RMPortElements;
    QTest::newRow("rail-mount ports") << 2 << "borderwidget" << Topic::PortsFrame;
    QTest::newRow("rail-mount groups") << 2 << "RM_image" << Topic::RMPortGroup;
    QTest::newRow("gateway rows") << 3 << "BL_frame" << Topic::RMPortGroup;
    QTest::newRow("gateway ports") << 3 << "ports_frame" << Topic::PortsFrame;
    QTest::newRow("gateway elements") << 3 << "blportelements_layout" << Topic::PortElements;
}

void TestContextHelp::areaUnderWidget()
{
    QFETCH(int, page);
    QFETCH(QString, child);
    QFETCH(Topic, topic);
    ui->DynamicScreen->setCurrentIndex(page);
    // Switching the page posts layout work. Without handling it here the rectangles could still be
    // those from before the switch.
    QCoreApplication::processEvents();
    const QRect r = childRect(*window, child);
    // An empty rectangle still has a centre, so a renamed child would otherwise show up as a
    // puzzling wrong topic instead of by its name.
    QVERIFY2(!r.isEmpty(), qPrintable(child));
    QCOMPARE(ContextHelp::topicAt(*ui, *window, r.center()), std::optional(topic));
}

void TestContextHelp::areasFollowTheWindow()
{
    // The device page's areas are where their widgets are, in window
    // coordinates (menu bar and splitter included), and nothing of the
    // device page answers on the buffer page.
    ui->DynamicScreen->setCurrentIndex(0);
    QCoreApplication::processEvents();
    const HelpTopics::AreaRects r = ContextHelp::areaRects(*ui, *window);
    QCOMPARE(r.baseInfo, childRect(*window, QStringLiteral("BaseInfo_table")));
    // These two tie the result to the window's layout: the table begins below the menu bar, and
    // the tree lies to the right of the stacked pages.
    QVERIFY(r.baseInfo.top() > ui->menubar->height());
    QVERIFY(r.deviceTree.left() > ui->DynamicScreen->width());
    QCOMPARE(r.tabWidget.topLeft(),
             ui->MultiTabWidget->mapTo(window, QPoint(0, 0)));

    ui->DynamicScreen->setCurrentIndex(4);
    QCoreApplication::processEvents();
    // The rectangle was taken while page 0 was in front. The same point now lies on page 4, where
    // no topic may answer.
    QCOMPARE(ContextHelp::topicAt(*ui, *window, r.baseInfo.center()), std::nullopt);

    // A bigger window moves the areas with their widgets.
    const QRect before = ContextHelp::areaRects(*ui, *window).tabWidget;
    window->resize(1300, 900);
    QCoreApplication::processEvents();
    const QRect tabs = ContextHelp::areaRects(*ui, *window).tabWidget;
    // Guards the next comparison: if the resize from 1047x680 to 1300x900 had not moved the tabs,
    // a stale rectangle would match as well.
    QVERIFY(tabs != before);
    QCOMPARE(tabs, childRect(*window, QStringLiteral("MultiTabWidget")));
    // A point five pixels inside the far corner shows that the area reaches over the widget's
    // whole extent and not just around its centre.
    QCOMPARE(ContextHelp::topicAt(*ui, *window, tabs.bottomRight() - QPoint(5, 5)),
             std::optional(Topic::TabWidget));
}

void TestContextHelp::helpTexts_data()
{
    // The phrases are picked so that the German one does not occur in the English text, which
    // helpTexts checks as well.
    QTest::addColumn<Topic>("topic");
    QTest::addColumn<QString>("german");
    QTest::addColumn<QString>("english");
    QTest::newRow("devlist") << Topic::DevList << "Netzwerkknoten aufgelistet" << "network nodes";
    QTest::newRow("baseinfo") << Topic::BaseInfo << "Basisinformationen" << "basic informations";
    QTest::newRow("devpic") << Topic::DevPic << "Beispielfoto" << "example photo";
    // The texts are HTML, so the phrase is searched with its entity and not with the umlaut.
    QTest::newRow("buttons") << Topic::Buttons << "Funktionsschaltfl&auml;chen" << "functional buttons";
    // The two phrases differ only in the capital letter. That is enough because QString::contains
    // is case-sensitive by default.
    QTest::newRow("tabwidget") << Topic::TabWidget << "Splitter" << "splitter";
    QTest::newRow("portsframe") << Topic::PortsFrame << "Statusindikator" << "status indicator";
    QTest::newRow("portelements") << Topic::PortElements << "Porteigenschaften" << "port properties";
    QTest::newRow("RMportelements") << Topic::RMPortElements << "DMX-Portrichtung" << "port direction";
    QTest::newRow("RMportgroup") << Topic::RMPortGroup << "gleichzeitig sichtbarer" << "currently visible";
}

void TestContextHelp::helpTexts()
{
    QFETCH(Topic, topic);
    QFETCH(QString, german);
    QFETCH(QString, english);
    const QString de = ContextHelp::helpText(topic, QStringLiteral("ger"));
    const QString en = ContextHelp::helpText(topic, QStringLiteral("eng"));
    QVERIFY(de.contains(german));
    QVERIFY(en.contains(english));
    // Catches a German text returned for both languages, which a check for the English phrase
    // alone might not explain.
    QVERIFY(!en.contains(german));
    // Only the exact "ger" chooses German.
    QCOMPARE(ContextHelp::helpText(topic, QStringLiteral("GER")), en);
    // An unknown language code falls back to English.
    QCOMPARE(ContextHelp::helpText(topic, QStringLiteral("fra")), en);
    // Umlauts travel as entities, so the text never depends on an encoding.
    for (const QString &text : {de, en})
        for (QChar c : text)
            QVERIFY2(c.unicode() < 128, qPrintable(HelpTopics::name(topic)));
}

void TestContextHelp::helpTextsShowTheirPictures()
{
    // Captures what stands between the quotes of src, that is, the path the text gives its
    // picture.
    const QRegularExpression img(QStringLiteral("<img src=\"([^\"]+)\""));
    int pictures = 0;
    for (Topic t : HelpTopics::AllTopics) {
        for (const char *language : {"ger", "eng"}) {
            auto it = img.globalMatch(ContextHelp::helpText(t, QString::fromLatin1(language)));
            while (it.hasNext()) {
                const QString src = it.next().captured(1);
                // QImage loads from the path as written and stays null when the file is missing or
                // unreadable, so the message names the path that failed.
                QVERIFY2(!QImage(src).isNull(), qPrintable(src));
                ++pictures;
            }
        }
    }
    // Without the count, texts that had lost their img tags would pass, since the inner loop would
    // then check nothing.
    QCOMPARE(pictures, 8);  // the four status icons, in both languages
}

// Help mode has to be fully reversible: what enterLook changes is checked first, then that
// leaveLook brings back the values read at the start.
void TestContextHelp::lookOnAndOff()
{
    const QList<QMenu *> menus = {ui->menuDev, ui->menuExtras, ui->menuFile};
    const QPalette normal = window->palette();
    const QColor normalText = normal.color(QPalette::Active, QPalette::WindowText);
    const QColor disabledText = normal.color(QPalette::Disabled, QPalette::WindowText);
    // If the style drew both in one colour, the palette checks below could not tell the help look
    // from the normal one.
    QVERIFY(normalText != disabledText);

    ContextHelp::enterLook(*window, menus);
    // With tracking on, the window hears of mouse moves without a pressed button.
    QVERIFY(window->hasMouseTracking());
    // The attribute covers the central widget and its children, so mouse events pass them by and
    // reach the window.
    QVERIFY(ui->centralwidget->testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE(window->cursor().shape(), Qt::WhatsThisCursor);
    QCOMPARE(window->palette().color(QPalette::Active, QPalette::WindowText), disabledText);
    for (QMenu *m : menus)
        QVERIFY(!m->isEnabled());

    ContextHelp::leaveLook(*window, menus);
    QVERIFY(!window->hasMouseTracking());
    QVERIFY(!ui->centralwidget->testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE(window->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(window->palette().color(QPalette::Active, QPalette::WindowText), normalText);
    for (QMenu *m : menus)
        QVERIFY(m->isEnabled());
}

void TestContextHelp::clicksDoNotReachWidgetsInHelpMode()
{
    auto *item = new QTreeWidgetItem(ui->Device_tree, {QStringLiteral("QN 10.0.0.1")});
    QCoreApplication::processEvents();
    // visualItemRect counts from the tree's viewport and not from its frame or header, so the
    // viewport has to do the mapping to the window.
    const QRect itemRect = ui->Device_tree->visualItemRect(item);
    const QPoint inWindow = ui->Device_tree->viewport()->mapTo(window, itemRect.center());
    const QList<QMenu *> menus = {ui->menuDev, ui->menuExtras, ui->menuFile};

    // Through the window system, so the click is delivered to whatever
    // widget takes the mouse at that place.
    ContextHelp::enterLook(*window, menus);
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow);
    QCOMPARE(ui->Device_tree->currentItem(), nullptr);

    ContextHelp::leaveLook(*window, menus);
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow);
    // The same click at the same point now selects the item. This proves that the point was right
    // and that the null result above came from help mode.
    QCOMPARE(ui->Device_tree->currentItem(), item);
}

void TestContextHelp::popup()
{
    HelpPopup popup;
    QVERIFY(popup.isWindow());
    QVERIFY(popup.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(popup.windowFlags() & Qt::WindowStaysOnTopHint);
    // The popup must not take the keyboard focus from the main window each time it appears.
    QVERIFY(popup.testAttribute(Qt::WA_ShowWithoutActivating));
    QVERIFY(popup.isHidden());

    popup.showHelp(QPoint(100, 200), Topic::DevList, QStringLiteral("ger"));
    QVERIFY(popup.isVisible());
    QCOMPARE(popup.text(), ContextHelp::helpText(Topic::DevList, QStringLiteral("ger")));
    // The popup stands 30 pixels to the right of the given point at the same height, 100 + 30 =
    // 130 and 200, and its size belongs to the topic.
    QCOMPARE(popup.geometry(), QRect(130, 200, 435, 222));

    popup.showHelp(QPoint(50, 60), Topic::DevPic, QStringLiteral("eng"));
    QCOMPARE(popup.text(), ContextHelp::helpText(Topic::DevPic, QStringLiteral("eng")));
    // The visible popup moves and resizes for the new topic: 50 + 30 = 80, with the smaller size
    // of the picture's text.
    QCOMPARE(popup.geometry(), QRect(80, 60, 300, 102));

    // No topic under the mouse hides the popup; the point and the language then have no visible
    // effect.
    popup.showHelp(QPoint(50, 60), std::nullopt, QStringLiteral("eng"));
    QVERIFY(popup.isHidden());
}

void TestContextHelp::popupFollowsTopicAfterHiding()
{
    HelpPopup popup;
    popup.showHelp(QPoint(10, 10), Topic::DevList, QStringLiteral("ger"));
    // Leaves the popup hidden after DevList, the state from which the next topic has to replace
    // the text.
    popup.showHelp(QPoint(10, 10), std::nullopt, QStringLiteral("ger"));
    QVERIFY(popup.isHidden());
    // Coming back over another area shows that area's text at once, never
    // the text of the area left before.
    popup.showHelp(QPoint(10, 10), Topic::Buttons, QStringLiteral("ger"));
    QVERIFY(popup.isVisible());
    QCOMPARE(popup.text(), ContextHelp::helpText(Topic::Buttons, QStringLiteral("ger")));
}

QTEST_MAIN(TestContextHelp)
#include "test_contexthelp.moc"
