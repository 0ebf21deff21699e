// The device tree re-sorted while the user clicks: a device that appears or
// is renamed between a press and its release moves no row under the
// pointer, the click lands on the row that was pressed, and the selected
// device stays selected when the order is applied after the release. A
// press whose release the tree never gets (a context menu or a modal dialog
// took it) does not hold the order for good.
// Through the window's tree with simulated mouse events; the replies come
// through a fake link, no port is bound.

#include "mainframeaccess.h"
#include "sim/fakeartnetlink.h"
#include "ui_mainframe.h"

#include "model/discovery/devicelist.h"
#include "monitor/core/treesort.h"
#include "monitor/devicetree.h"

#include "../core/replybytes.h"

#include <QtTest>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHostAddress>
#include <QSettings>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>

#include <memory>

using A = MainFrameAccess;

namespace {

QByteArray reply(const QString &ip, const QByteArray &name, quint8 mac)
{
    return ReplyBytes::artPollReply(ip, QByteArray::fromHex("0050c20a1c") + QByteArray(1, char(mac)), name);
}

QStringList topTexts(const QTreeWidget &tree)
{
    QStringList out;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        out.append(tree.topLevelItem(i)->text(0));
    return out;
}

QTreeWidgetItem *itemOf(const QTreeWidget &tree, const QString &text)
{
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        if (tree.topLevelItem(i)->text(0) == text)
            return tree.topLevelItem(i);
    return nullptr;
}

// A mouse event through the window system, as a user's: delivered to the
// widget under it, to an open popup instead, or to nothing while a modal
// dialog blocks the window; the application's button state follows it.
void systemMouse(QWidget *window, QPoint at, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held)
{
    QWindow *handle = window->windowHandle();
    QTest::lastMouseTimestamp += 1;
    qt_handleMouseEvent(handle, at, handle->mapToGlobal(at), held, button, type, Qt::NoModifier,
                        QTest::lastMouseTimestamp);
}

// Counts the button releases a widget gets.
class ReleaseCounter : public QObject
{
public:
    int releases = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::MouseButtonRelease)
            ++releases;
        return false;
    }
};

} // namespace

class TestTreeResort : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void rowStaysUnderPointer_data();
    void rowStaysUnderPointer();
    void heldWithoutRelease_data();
    void heldWithoutRelease();
    void restingPointerHoldsOrder();

private:
    void answer(const QList<std::tuple<QString, QByteArray, quint8>> &devices)
    {
        QList<ReceivedDatagram> datagrams;
        for (const auto &[ip, name, mac] : devices)
            datagrams.append({reply(ip, name, mac), QHostAddress(ip)});
        DeviceList &list = A::deviceList(*frame);
        list.lock().advanceCycleSerial();
        list.decodeDatagrams(datagrams);
        frame->performRefresh();
    }
    QTreeWidget &tree() { return *A::ui(*frame).Device_tree; }
    // The pointer moved to the log, away from the tree.
    void leaveTree()
    {
        QWidget *log = A::ui(*frame).Log_textfield;
        const QPoint away = log->mapTo(frame.get(), log->rect().center());
        systemMouse(frame.get(), away, QEvent::MouseMove, Qt::NoButton, Qt::NoButton);
        QTRY_VERIFY(!tree().viewport()->underMouse());
    }

    QTemporaryDir dir;
    std::unique_ptr<FakeArtNetLink> link;
    std::unique_ptr<MainFrame> frame;
};

void TestTreeResort::initTestCase()
{
    QVERIFY(dir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("LumivarkTest"));
    QCoreApplication::setApplicationName(QStringLiteral("test_treeresort"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
}

void TestTreeResort::init()
{
    link = std::make_unique<FakeArtNetLink>();
    frame = std::make_unique<MainFrame>(*link, nullptr);
    frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
}

void TestTreeResort::cleanup()
{
    frame.reset();
    link.reset();
}

void TestTreeResort::rowStaysUnderPointer_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<bool>("rename");
    QTest::addColumn<QStringList>("after");
    // "Alpha" at .10 sorts first by name and by address.
    QTest::newRow("by name, a device appears")
        << int(TreeSort::NameAscending) << false
        << QStringList{"Alpha 127.0.0.10", "Mike 127.0.0.20", "Papa 127.0.0.30"};
    QTest::newRow("by address, a device appears")
        << int(TreeSort::AddressAscending) << false
        << QStringList{"Alpha 127.0.0.10", "Mike 127.0.0.20", "Papa 127.0.0.30"};
    QTest::newRow("by name, a device is renamed")
        << int(TreeSort::NameAscending) << true << QStringList{"Papa 127.0.0.30", "Zulu 127.0.0.20"};
}

void TestTreeResort::rowStaysUnderPointer()
{
    QFETCH(int, order);
    QFETCH(bool, rename);
    QFETCH(QStringList, after);
    A::ui(*frame).sort_cb->setCurrentIndex(order);
    answer({{QStringLiteral("127.0.0.20"), "Mike", 20}, {QStringLiteral("127.0.0.30"), "Papa", 30}});
    QCOMPARE(topTexts(tree()), (QStringList{"Mike 127.0.0.20", "Papa 127.0.0.30"}));

    // The user presses on "Papa"; a cycle runs before the release.
    QTreeWidgetItem *pressed = itemOf(tree(), QStringLiteral("Papa 127.0.0.30"));
    QVERIFY(pressed);
    const QPoint at = tree().visualItemRect(pressed).center();
    QWidget *viewport = tree().viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, at);
    if (rename)
        answer({{QStringLiteral("127.0.0.20"), "Zulu", 20}, {QStringLiteral("127.0.0.30"), "Papa", 30}});
    else
        answer({{QStringLiteral("127.0.0.10"), "Alpha", 10},
                {QStringLiteral("127.0.0.20"), "Mike", 20},
                {QStringLiteral("127.0.0.30"), "Papa", 30}});
    QCOMPARE(tree().itemAt(at), pressed);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
    // The press chose the device the pointer was on.
    QCOMPARE(tree().currentItem(), pressed);

    // Until a double click could follow, a cycle still moves nothing.
    answer(rename ? QList<std::tuple<QString, QByteArray, quint8>>{{QStringLiteral("127.0.0.20"), "Zulu", 20},
                                                                  {QStringLiteral("127.0.0.30"), "Papa", 30}}
                  : QList<std::tuple<QString, QByteArray, quint8>>{{QStringLiteral("127.0.0.10"), "Alpha", 10},
                                                                  {QStringLiteral("127.0.0.20"), "Mike", 20},
                                                                  {QStringLiteral("127.0.0.30"), "Papa", 30}});
    QCOMPARE(tree().itemAt(at), pressed);

    // Then, the pointer gone from the tree, the order comes back, the
    // device still selected and shown.
    leaveTree();
    QTRY_VERIFY(!DeviceTree::of(&tree())->isOrderHeld());
    QCOMPARE(topTexts(tree()), after);
    QCOMPARE(tree().currentItem(), pressed);
    QVERIFY(pressed->isSelected());
    // The page shows the device the press chose.
    const QTableWidgetItem *shortname = A::ui(*frame).BaseInfo_table->item(1, 1);
    QVERIFY(shortname);
    QCOMPARE(shortname->text(), QStringLiteral("Papa"));
}

void TestTreeResort::heldWithoutRelease_data()
{
    QTest::addColumn<bool>("menu"); // else a modal dialog opened by a double click
    QTest::newRow("context menu opened by the press") << true;
    QTest::newRow("modal dialog opened by a double click") << false;
}

// The button goes down on the tree and comes up over a context menu the
// press opened, or over a modal dialog a double click opened: the tree never
// gets the release. Once the menu or dialog is closed the order is applied
// and new devices are sorted in.
void TestTreeResort::heldWithoutRelease()
{
    QFETCH(bool, menu);
    A::ui(*frame).sort_cb->setCurrentIndex(int(TreeSort::NameAscending));
    answer({{QStringLiteral("127.0.0.20"), "Mike", 20}, {QStringLiteral("127.0.0.30"), "Papa", 30}});
    QTreeWidgetItem *pressed = itemOf(tree(), QStringLiteral("Papa 127.0.0.30"));
    QVERIFY(pressed);
    const QPoint at = tree().viewport()->mapTo(frame.get(), tree().visualItemRect(pressed).center());
    const Qt::MouseButton button = menu ? Qt::RightButton : Qt::LeftButton;
    // The window opens nothing modal on a double click of its own; a plain
    // modal dialog over it stands in for one that does.
    if (!menu)
        connect(&tree(), &QTreeWidget::itemDoubleClicked, this, [this] {
            QDialog dialog(frame.get());
            dialog.exec();
        });

    ReleaseCounter seen;
    bool heldWhileUp = false;
    bool ran = false;
    QTimer poll;
    poll.setInterval(5);
    connect(&poll, &QTimer::timeout, this, [&] {
        QWidget *up = menu ? QApplication::activePopupWidget() : QApplication::activeModalWidget();
        if (!up)
            return;
        poll.stop();
        ran = true;
        heldWhileUp = DeviceTree::of(&tree())->isOrderHeld();
        seen.releases = 0;
        systemMouse(frame.get(), at, QEvent::MouseButtonRelease, button, Qt::NoButton);
        up->close();
    });
    poll.start();
    tree().viewport()->installEventFilter(&seen);
    // Far from any earlier click, so the first press is a single one.
    QTest::lastMouseTimestamp += 10 * QApplication::doubleClickInterval();
    if (!menu) {
        systemMouse(frame.get(), at, QEvent::MouseButtonPress, button, button);
        systemMouse(frame.get(), at, QEvent::MouseButtonRelease, button, Qt::NoButton);
    }
    // Returns once the menu or dialog is closed.
    systemMouse(frame.get(), at, QEvent::MouseButtonPress, button, button);
    QVERIFY(ran);
    QVERIFY(heldWhileUp);
    QCOMPARE(seen.releases, 0);
    QCOMPARE(QApplication::mouseButtons(), Qt::NoButton);

    // The pointer gone from the tree.
    leaveTree();
    answer({{QStringLiteral("127.0.0.10"), "Alpha", 10},
            {QStringLiteral("127.0.0.20"), "Mike", 20},
            {QStringLiteral("127.0.0.30"), "Papa", 30}});
    QTRY_VERIFY(!DeviceTree::of(&tree())->isOrderHeld());
    QCOMPARE(topTexts(tree()), (QStringList{"Alpha 127.0.0.10", "Mike 127.0.0.20", "Papa 127.0.0.30"}));
    answer({{QStringLiteral("127.0.0.10"), "Alpha", 10},
            {QStringLiteral("127.0.0.20"), "Mike", 20},
            {QStringLiteral("127.0.0.30"), "Papa", 30},
            {QStringLiteral("127.0.0.25"), "Kilo", 25}});
    QCOMPARE(topTexts(tree()),
             (QStringList{"Alpha 127.0.0.10", "Kilo 127.0.0.25", "Mike 127.0.0.20", "Papa 127.0.0.30"}));
    QCOMPARE(tree().currentItem(), pressed);
}

// The pointer resting over a row, no button down, while a device renames
// itself: the rows stay where they are, so a click then opens the device
// the pointer was on; once the pointer leaves the tree the order is
// applied.
void TestTreeResort::restingPointerHoldsOrder()
{
    A::ui(*frame).sort_cb->setCurrentIndex(int(TreeSort::NameAscending));
    answer({{QStringLiteral("127.0.0.20"), "Mike", 20}, {QStringLiteral("127.0.0.30"), "Papa", 30}});
    QCOMPARE(topTexts(tree()), (QStringList{"Mike 127.0.0.20", "Papa 127.0.0.30"}));
    leaveTree();
    QTreeWidgetItem *papa = itemOf(tree(), QStringLiteral("Papa 127.0.0.30"));
    QVERIFY(papa);
    const QPoint onViewport = tree().visualItemRect(papa).center();
    const QPoint at = tree().viewport()->mapTo(frame.get(), onViewport);
    systemMouse(frame.get(), at, QEvent::MouseMove, Qt::NoButton, Qt::NoButton);
    QTRY_VERIFY(tree().viewport()->underMouse());

    answer({{QStringLiteral("127.0.0.20"), "Zulu", 20}, {QStringLiteral("127.0.0.30"), "Papa", 30}});
    // Past the time the order comes back after a click: the pointer still
    // rests there, so nothing moves.
    QTest::qWait(2 * QApplication::doubleClickInterval());
    answer({{QStringLiteral("127.0.0.20"), "Zulu", 20}, {QStringLiteral("127.0.0.30"), "Papa", 30}});
    QCOMPARE(tree().itemAt(onViewport), papa);
    QCOMPARE(topTexts(tree()), (QStringList{"Zulu 127.0.0.20", "Papa 127.0.0.30"}));

    // The click lands on the device the pointer rests on.
    QTest::lastMouseTimestamp += 10 * QApplication::doubleClickInterval();
    systemMouse(frame.get(), at, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    systemMouse(frame.get(), at, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(tree().currentItem(), papa);
    const QTableWidgetItem *shortname = A::ui(*frame).BaseInfo_table->item(1, 1);
    QVERIFY(shortname);
    QCOMPARE(shortname->text(), QStringLiteral("Papa"));

    leaveTree();
    QTRY_VERIFY(!DeviceTree::of(&tree())->isOrderHeld());
    QCOMPARE(topTexts(tree()), (QStringList{"Papa 127.0.0.30", "Zulu 127.0.0.20"}));
    QCOMPARE(tree().currentItem(), papa);
}

QTEST_MAIN(TestTreeResort)
#include "test_treeresort.moc"
