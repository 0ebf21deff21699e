// The device tree re-sorted while the user clicks: a device that appears or
// is renamed between a press and its release moves no row under the
// pointer, the click lands on the row that was pressed, and the selected
// device stays selected when the order is applied after the release.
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

#include <QComboBox>
#include <QHostAddress>
#include <QSettings>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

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

    // Then the order comes back, the device still selected and shown.
    QTRY_VERIFY(!DeviceTree::of(&tree())->isOrderHeld());
    QCOMPARE(topTexts(tree()), after);
    QCOMPARE(tree().currentItem(), pressed);
    QVERIFY(pressed->isSelected());
    // The page shows the device the press chose.
    const QTableWidgetItem *shortname = A::ui(*frame).BaseInfo_table->item(1, 1);
    QVERIFY(shortname);
    QCOMPARE(shortname->text(), QStringLiteral("Papa"));
}

QTEST_MAIN(TestTreeResort)
#include "test_treeresort.moc"
