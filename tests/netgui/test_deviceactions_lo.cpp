// The single-device commands end to end on adapter "lo": simulated maker
// devices are discovered by the real poll thread, and what the window sends
// is decoded by the devices' own decoders: identify on and off, restart and
// factory reset after "Ja", the clock, and the refreshed long name. A name
// edited in the base-information table lands in the device's editable copy.

#include "gui/mainframeaccess.h"
#include "gui/treeitems.h"
#include "ui_mainframe.h"
#include "model/net/udpartnetlink.h"

#include "model/devices/products.h"
#include "monitor/devicetree.h"
#include "sim/simartnet.h"
#include "sim/simnetwork.h"
#include "sim/simquvdevice.h"

#include <QtTest>

#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <memory>

using A = MainFrameAccess;

class TestDeviceActionsLo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void commandsReachTheDevices();

private:
    QTemporaryDir dir;
};

void TestDeviceActionsLo::initTestCase()
{
    QVERIFY(dir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("LumivarkTest"));
    QCoreApplication::setApplicationName(QStringLiteral("test_deviceactions_lo"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    QSettings().clear();
}

void TestDeviceActionsLo::commandsReachTheDevices()
{
    SimNetwork net;
    QVERIFY(net.start());
    // Addresses apart from those other loopback tests use.
    constexpr int FirstIndex = 1781;
    const SimProduct products[] = {SimProduct::Quennic, SimProduct::QuennicRM, SimProduct::Caldrix};
    const char *productTypes[] = {"OemQuennic", "OemZunTrelvonet", "OemQuvCaldrix"};
    QList<SimDevice *> sims;
    for (int i = 0; i < 3; ++i) {
        SimDevice *sim = net.addDevice(makeQuvDevice(FirstIndex + i, products[i], i, false));
        QVERIFY(sim);
        sims.append(sim);
    }
    SimDevice &node = *sims[0];
    SimDevice &rail = *sims[1];
    SimDevice &controller = *sims[2];

    UdpArtNetLink link;
    auto frame = std::make_unique<MainFrame>(link, nullptr);
    MainFrame &f = *frame;
    Ui_MainFrame &ui = A::ui(f);
    QString answer = QStringLiteral("Ja");
    A::messageBoxRunner(f) = [&answer](QMessageBox &box) {
        for (QAbstractButton *button : box.buttons()) {
            if (button->text() == answer) {
                button->click();
                return;
            }
        }
        box.close();
    };
    QMetaObject::invokeMethod(&f, "adapterChosen", Q_ARG(QString, QStringLiteral("lo")));
    A::deviceList(f).setTimings({100, 150, 300});
    f.show();
    f.startRefresh();

    const auto productOf = [&](const SimDevice &sim) {
        auto locked = A::deviceList(f).lock();
        const Device *d = locked.findByIP(sim.ip());
        return d ? d->getProduct_type() : QString();
    };
    const auto ready = [&] {
        for (int i = 0; i < 3; ++i) {
            if (productOf(*sims[i]) != QLatin1String(productTypes[i]) || !itemOfAddress(ui.Device_tree, A::deviceList(*frame), sims[i]->ip()))
                return false;
        }
        return true;
    };
    QTRY_VERIFY_WITH_TIMEOUT(ready(), 60000);

    // A short name typed into the table lands in the copy, not in the list.
    QTreeWidgetItem *nodeItem = itemOfAddress(ui.Device_tree, A::deviceList(*frame), node.ip());
    ui.Device_tree->setCurrentItem(nodeItem);
    QTableWidget *table = ui.BaseInfo_table;
    emit table->cellDoubleClicked(1, 1);
    auto *editor = qobject_cast<QLineEdit *>(table->indexWidget(table->model()->index(1, 1)));
    QVERIFY(editor);
    editor->setText(QStringLiteral("Renamed"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!table->indexWidget(table->model()->index(1, 1)));
    Device *live = nullptr;
    {
        auto locked = A::deviceList(f).lock();
        live = locked.findByIP(node.ip());
    }
    QVERIFY(live);
    Device *copy = f.getEditableCopy(live);
    QCOMPARE(copy->getShortname(), QStringLiteral("Renamed"));
    QCOMPARE(nodeItem->text(0), QStringLiteral("Renamed ") + node.ip());
    QVERIFY(A::namesChanged(f));

    // Identify on and off reaches the rail-mount node; the stop finds it
    // although its reply renamed it meanwhile.
    QTreeWidgetItem *railItem = itemOfAddress(ui.Device_tree, A::deviceList(*frame), rail.ip());
    ui.Device_tree->setCurrentItem(railItem);
    ui.Ident_btn->click();
    QTRY_VERIFY_WITH_TIMEOUT(rail.state().identify, 60000);
    QCOMPARE(rail.state().commands, QList<quint8>{0x04});
    rail.state().shortName = "RM renamed";
    const auto listedName = [&](const SimDevice &sim) {
        auto locked = A::deviceList(f).lock();
        const Device *d = locked.findByIP(sim.ip());
        return d ? d->getShortname() : QString();
    };
    QTRY_COMPARE_WITH_TIMEOUT(listedName(rail), QStringLiteral("RM renamed"), 60000);
    ui.Ident_btn->click();
    QTRY_VERIFY_WITH_TIMEOUT(!rail.state().identify, 60000);
    QCOMPARE(rail.state().commands, (QList<quint8>{0x04, 0x02}));
    QVERIFY(ui.Device_tree->isEnabled());
    QVERIFY(!node.state().identify);
    QVERIFY(node.state().commands.isEmpty());

    // Restart: "Nein" sends nothing, "Ja" restarts.
    answer = QStringLiteral("Nein");
    ui.Reset_btn->click();
    answer = QStringLiteral("Ja");
    ui.Reset_btn->click();
    QTRY_COMPARE_WITH_TIMEOUT(rail.state().restarts, 1, 60000);
    QCOMPARE(rail.state().commands, (QList<quint8>{0x04, 0x02, 0x0C}));

    // The clock, from the port entry; read back from what the device decoded.
    ui.Device_tree->setCurrentItem(railItem->child(0));
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    f.runTimeSync();
    QTRY_COMPARE_WITH_TIMEOUT(rail.state().timeSyncs, 1, 60000);
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    QVERIFY2(rail.state().clock >= before && rail.state().clock <= after,
             qPrintable(rail.state().clock.toString(Qt::ISODate)));

    // Factory reset of the rail controller, then its long name refreshed.
    // It takes commands late, as on a loaded machine: replies it makes
    // before it took the new name reach the list after the refresh.
    controller.state().addressDelayMs = 600;
    QTreeWidgetItem *controllerItem = itemOfAddress(ui.Device_tree, A::deviceList(*frame), controller.ip());
    ui.Device_tree->setCurrentItem(controllerItem);
    ui.Default_btn->click();
    QTRY_COMPARE_WITH_TIMEOUT(controller.state().factoryResets, 1, 60000);
    // Judged on what the controller took against what it reports, never on
    // the listed device, which its late replies overwrite meanwhile: the
    // name is composed of its software text, " Rev." and board, and its
    // build date and time in English; the location is the one it reports.
    const SimQuvState &reported = controller.state().quv;
    const QString composed = QStringLiteral("%1 Rev.%2 %3")
                                 .arg(QString::fromLatin1(reported.softwareVer), QString::fromLatin1(reported.boardVers),
                                      QLocale::c().toString(reported.softwareDate, QStringLiteral("MMM d yyyy HH:mm:ss")));
    const QString location = QString::fromLatin1(controller.state().longName).section(QStringLiteral("#$"), 1).trimmed();
    QVERIFY(!location.isEmpty());
    f.refreshLongname();
    QTRY_COMPARE_WITH_TIMEOUT(controller.state().commands.size(), 2, 60000);
    QCOMPARE(controller.state().commands.last(), quint8(0x00));
    const QByteArray received = controller.state().longName;
    QVERIFY(received.contains("#$"));
    QCOMPARE(QString::fromLatin1(received.left(received.indexOf("#$"))).trimmed(), composed);
    QCOMPARE(QString::fromLatin1(received.mid(received.indexOf("#$") + 2)), location);
    QCOMPARE(received.indexOf("#$"), 61 - location.size());

    // The list deleted while the controller identifies: the stop still
    // reaches it.
    ui.Device_tree->setCurrentItem(controllerItem);
    ui.Ident_btn->click();
    QTRY_VERIFY_WITH_TIMEOUT(controller.state().identify, 60000);
    ui.actionDeleteList->trigger();
    ui.Ident_btn->click();
    QTRY_VERIFY_WITH_TIMEOUT(!controller.state().identify, 60000);
    QCOMPARE(controller.state().commands.mid(2), (QList<quint8>{0x04, 0x02}));

    // Nothing reached the devices that were not asked.
    QVERIFY(node.state().commands.isEmpty());
    QCOMPARE(controller.state().restarts, 0);
    QCOMPARE(node.state().timeSyncs + controller.state().timeSyncs, 0);
    frame->close();
}

QTEST_MAIN(TestDeviceActionsLo)
#include "test_deviceactions_lo.moc"
