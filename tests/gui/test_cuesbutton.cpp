#include "mainframeaccess.h"
#include "monitor/devicetree.h"
#include "model/products.h"

#include "ui_mainframe.h"

#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

// The "Cues" button of the main window chooses the FTP dialog for a device
// whose operating-system text names "rtems", else the TFTP dialog, for the
// device the current tree item stands for.
class TestCuesButton : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void choice_data();
    void choice();
    void editableCopyWins();
    void nothingToOpen();

private:
    QTemporaryDir dir;
};

using A = MainFrameAccess;

namespace {

Device *gateway(const QString &ip, const QString &mac, const QString &dosVer)
{
    auto *d = new Brontel;
    d->setIP(ip);
    d->setMAC(mac);
    d->setShortname(QStringLiteral("GW"));
    d->setProduct_type(QStringLiteral("OemQuvBrontel"));
    DeviceInfo info = d->getDeviceInfo();
    info.setDOS_ver(dosVer);
    d->setDeviceInfo(info);
    return d;
}

QTreeWidgetItem *itemFor(QTreeWidget *tree, const QString &ip, const QString &mac)
{
    auto *item = new QTreeWidgetItem(tree);
    item->setText(0, QStringLiteral("GW ") + ip);
    item->setData(0, DeviceTree::KeyRole, QStringList{ip, mac});
    return item;
}

struct Opened
{
    int count = 0;
    bool overFtp = false;
    QString ip;
};

void record(MainFrame &frame, Opened &opened)
{
    A::cueDialogRunner(frame) = [&opened](bool overFtp, const QString &ip) {
        ++opened.count;
        opened.overFtp = overFtp;
        opened.ip = ip;
    };
}

} // namespace

void TestCuesButton::initTestCase()
{
    QVERIFY(dir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("LumivarkTest"));
    QCoreApplication::setApplicationName(QStringLiteral("test_cuesbutton"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    QSettings().clear();
}

void TestCuesButton::choice_data()
{
    QTest::addColumn<QString>("dosVer");
    QTest::addColumn<bool>("plainDevice");
    QTest::addColumn<bool>("overFtp");
    QTest::newRow("rtems") << "rtems 4.10" << false << true;
    QTest::newRow("RTEMS in capitals") << "RTEMS 4.10" << false << false;
    QTest::newRow("DOS not available") << "DOS not available" << false << false;
    QTest::newRow("plain Device") << "" << true << false;
}

void TestCuesButton::choice()
{
    QFETCH(QString, dosVer);
    QFETCH(bool, plainDevice);
    QFETCH(bool, overFtp);
    MainFrame frame(nullptr);
    Opened opened;
    record(frame, opened);
    // Two devices whose addresses share a prefix: only the exact identity
    // counts.
    Device *other = gateway(QStringLiteral("10.0.0.10"), QStringLiteral("00:00:00:00:00:10"), QStringLiteral("rtems"));
    Device *device = nullptr;
    if (plainDevice) {
        device = new Device;
        device->setIP(QStringLiteral("10.0.0.1"));
        device->setMAC(QStringLiteral("00:00:00:00:00:01"));
    } else {
        device = gateway(QStringLiteral("10.0.0.1"), QStringLiteral("00:00:00:00:00:01"), dosVer);
    }
    A::deviceList(frame).setList({other, device});
    QTreeWidget *tree = A::ui(frame).Device_tree;
    tree->setCurrentItem(itemFor(tree, QStringLiteral("10.0.0.1"), QStringLiteral("00:00:00:00:00:01")));
    QVERIFY(QMetaObject::invokeMethod(&frame, "on_Cues_btn_clicked"));
    QCOMPARE(opened.count, 1);
    QCOMPARE(opened.overFtp, overFtp);
    QCOMPARE(opened.ip, QStringLiteral("10.0.0.1"));
}

void TestCuesButton::editableCopyWins()
{
    MainFrame frame(nullptr);
    Opened opened;
    record(frame, opened);
    Device *listed = gateway(QStringLiteral("10.0.0.1"), QStringLiteral("00:00:00:00:00:01"), QStringLiteral("x"));
    A::deviceList(frame).setList({listed});
    std::unique_ptr<Device> copy(
        gateway(QStringLiteral("10.0.0.1"), QStringLiteral("00:00:00:00:00:01"), QStringLiteral("rtems")));
    copy->setShortname(QStringLiteral("Renamed"));
    A::editableCopies(frame).append(copy.get());
    QTreeWidget *tree = A::ui(frame).Device_tree;
    tree->setCurrentItem(itemFor(tree, QStringLiteral("10.0.0.1"), QStringLiteral("00:00:00:00:00:01")));
    QVERIFY(QMetaObject::invokeMethod(&frame, "on_Cues_btn_clicked"));
    QCOMPARE(opened.count, 1);
    QVERIFY(opened.overFtp);
    A::editableCopies(frame).clear();
}

void TestCuesButton::nothingToOpen()
{
    MainFrame frame(nullptr);
    Opened opened;
    record(frame, opened);
    A::deviceList(frame).setList(
        {gateway(QStringLiteral("10.0.0.10"), QStringLiteral("00:00:00:00:00:10"), QStringLiteral("rtems"))});
    QTreeWidget *tree = A::ui(frame).Device_tree;
    // No current item.
    QVERIFY(QMetaObject::invokeMethod(&frame, "on_Cues_btn_clicked"));
    // An item whose identity names no listed device (10.0.0.1 is not
    // 10.0.0.10).
    tree->setCurrentItem(itemFor(tree, QStringLiteral("10.0.0.1"), QStringLiteral("00:00:00:00:00:10")));
    QVERIFY(QMetaObject::invokeMethod(&frame, "on_Cues_btn_clicked"));
    // An item without identity.
    tree->setCurrentItem(new QTreeWidgetItem(tree, QStringList{QStringLiteral("GW 10.0.0.10")}));
    QVERIFY(QMetaObject::invokeMethod(&frame, "on_Cues_btn_clicked"));
    QCOMPARE(opened.count, 0);
}

QTEST_MAIN(TestCuesButton)
#include "test_cuesbutton.moc"
