// An input time-out beyond what the dialog's control offers (30 s), as a
// four-port node reports it, through the window on adapter "lo": the port
// button's dialog shows it as the device's own value; left untouched it
// changes nothing, and an Update of another setting leaves 30 s on the
// device; a value the user picks in the control is exactly what the device
// holds after the Update. The first arrow step from the device's 30 s goes
// to the nearest legal value: down to 10 s; up there is none, so it is
// refused.

#include "gui/mainframeaccess.h"
#include "gui/modaldriver.h"
#include "ui_mainframe.h"
#include "model/net/udpartnetlink.h"

#include "dialogs/advancedportconfig.h"
#include "model/devices/products.h"
#include "monitor/devicetree.h"
#include "sim/simnetwork.h"
#include "sim/simquvdevice.h"
#include "transfer/core/transfercontroller.h"

#include <QtTest>

#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <memory>

using A = MainFrameAccess;

namespace {

// Byte 7 of block 2 of the input table: port 2's time-out, low byte.
constexpr int At = 17;

QTreeWidgetItem *itemOf(QTreeWidget *tree, const QString &key)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->text(0) == key)
            return tree->topLevelItem(i);
    return nullptr;
}

} // namespace

class TestInputTimeoutLo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void portDialogThenUpdate_data();
    void portDialogThenUpdate();

private:
    QTemporaryDir dir;
};

void TestInputTimeoutLo::initTestCase()
{
    QVERIFY(dir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("LumivarkTest"));
    QCoreApplication::setApplicationName(QStringLiteral("test_inputtimeout_lo"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
}

void TestInputTimeoutLo::portDialogThenUpdate_data()
{
    QTest::addColumn<QString>("typed"); // empty: the control is left alone
    QTest::addColumn<int>("arrow");     // an arrow key pressed once, or 0
    QTest::addColumn<int>("expected");
    QTest::newRow("untouched") << QString() << 0 << 30;
    QTest::newRow("the nearest, 10 s, typed") << QStringLiteral("10") << 0 << 10;
    QTest::newRow("5 s typed") << QStringLiteral("5") << 0 << 5;
    QTest::newRow("one step down: the nearest, 10 s") << QString() << int(Qt::Key_Down) << 10;
    QTest::newRow("one step up: refused, 30 s kept") << QString() << int(Qt::Key_Up) << 30;
}

void TestInputTimeoutLo::portDialogThenUpdate()
{
    QFETCH(QString, typed);
    QFETCH(int, arrow);
    QFETCH(int, expected);
    // A refused step changes nothing.
    const bool touched = expected != 30;

    static int index = 1970;
    SimDeviceState state = makeQuvDevice(index++, SimProduct::Quennic, 0, false);
    // Port 2 an input in use, with 30 s.
    QVERIFY(quint8(state.quv.portsIn.at(At - 7)) & 0x01);
    state.quv.portsIn[At - 1] = 0;
    state.quv.portsIn[At] = char(30);
    SimNetwork net;
    QVERIFY(net.start());
    SimDevice *sim = net.addDevice(state);
    QVERIFY(sim);
    const QString ip = sim->ip();

    UdpArtNetLink link;
    auto frame = std::make_unique<MainFrame>(link, nullptr);
    MainFrame &f = *frame;
    Ui_MainFrame &ui = A::ui(f);
    QMetaObject::invokeMethod(&f, "adapterChosen", Q_ARG(QString, QStringLiteral("lo")));
    A::deviceList(f).setTimings({60, 100, 150});
    f.show();
    f.startRefresh();

    const QString key = QString::fromLatin1(state.shortName) + QLatin1Char(' ') + ip;
    const auto listed = [&]() -> const Quennic * {
        auto locked = A::deviceList(f).lock();
        const auto *q = qobject_cast<const Quennic *>(locked.findByIP(ip));
        return q && q->getQuvReply_decoded() > 0 ? q : nullptr;
    };
    QTRY_VERIFY_WITH_TIMEOUT(listed() && itemOf(ui.Device_tree, key), 60000);
    {
        auto locked = A::deviceList(f).lock();
        QCOMPARE(int(quint8(qobject_cast<const Quennic *>(locked.findByIP(ip))->getPorts_In().at(At))), 30);
    }
    QTreeWidgetItem *item = itemOf(ui.Device_tree, key);
    ui.Device_tree->setCurrentItem(item->child(0));
    QCOMPARE(ui.DynamicScreen->currentIndex(), 1);

    QString shown;
    ModalDriver<advancedportconfig> driver([&](advancedportconfig *d) {
        auto *spin = d->findChild<QSpinBox *>(QStringLiteral("timeout_spin"));
        shown = spin->text();
        if (arrow != 0) {
            spin->setFocus();
            QTest::keyClick(spin, Qt::Key(arrow));
        } else if (!typed.isEmpty()) {
            spin->setFocus();
            spin->selectAll();
            QTest::keyClicks(spin, typed);
        }
        d->findChild<QPushButton *>(QStringLiteral("Apply_btn"))->click();
    });
    ui.Port2_btn->click();
    QVERIFY(driver.ran);
    QCOMPARE(shown, QString::fromUtf8("vom Gerät: 30 s"));
    // Only a value the user picked is a change.
    QCOMPARE(A::changesPending(f), touched);

    // Another setting, so that the Update sends the settings packet.
    Device *live = nullptr;
    {
        auto locked = A::deviceList(f).lock();
        live = locked.findByIP(ip);
    }
    auto *copy = qobject_cast<Quennic *>(f.getEditableCopy(live));
    QVERIFY(copy);
    QCOMPARE(int(quint8(copy->getPorts_In().at(At))), expected);
    copy->setDMX_frames(copy->getDMX_frames() == 25 ? 26 : 25);
    A::presentPending(f, copy, false);

    QSignalSpy finished(&f.session().transfer(), &TransferController::finished);
    QMetaObject::invokeMethod(&f, "on_Update_btn_clicked");
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 60000);
    // Loopback queued all the Update sent at the device as it left.
    net.takePending();
    QCOMPARE(sim->state().settingsPackets, 1);
    QCOMPARE(int(quint8(sim->state().quv.portsIn.at(At))), expected);
    QCOMPARE(int(quint8(sim->state().quv.portsIn.at(At - 1))), 0);
    frame->close();
}

QTEST_MAIN(TestInputTimeoutLo)
#include "test_inputtimeout_lo.moc"
