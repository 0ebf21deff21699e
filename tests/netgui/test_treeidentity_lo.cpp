// Tree items and device identity end to end: simulated devices on "lo",
// the real poll thread. Two nodes that report no MAC are both shown; a
// device renamed by its own reply can be removed and comes back.

#include "gui/mainframeaccess.h"
#include "ui_mainframe.h"
#include "model/net/udpartnetlink.h"

#include "model/devices/device.h"
#include "model/discovery/devicelist.h"
#include "monitor/devicetree.h"
#include "sim/simnetwork.h"

#include <QtTest>

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <memory>

using A = MainFrameAccess;

namespace {

// Sorted, so a comparison does not depend on the order in which the devices were found.
QStringList topTexts(QTreeWidget *tree)
{
    QStringList out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        out.append(tree->topLevelItem(i)->text(0));
    out.sort();
    return out;
}

// Matches the whole text of column 0. Null means no such item, which the tests use both to wait
// for an item to appear and to check that one has gone.
QTreeWidgetItem *itemWithText(QTreeWidget *tree, const QString &text)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->text(0) == text)
            return tree->topLevelItem(i);
    return nullptr;
}

} // namespace

// Each test keeps its SimNetwork as a local and starts it before the window. The simulated devices
// are therefore gone by the time cleanup() closes the window.
class TestTreeIdentityLo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void zeroMacNodesBothShown();
    void renamedDeviceRemovedAndBack();

private:
    // The adapter and the short timings are set before startRefresh(), so polling starts with both
    // in place. The returned pointer belongs to `frame` and is valid until cleanup().
    MainFrame *startPolling()
    {
        frame = std::make_unique<MainFrame>(link, nullptr);
        QMetaObject::invokeMethod(frame.get(), "adapterChosen", Q_ARG(QString, QStringLiteral("lo")));
        A::deviceList(*frame).setTimings({50, 80, 200});
        frame->show();
        frame->startRefresh();
        return frame.get();
    }

    QTemporaryDir dir;
    // The window's real link on port 6454; declared first, it outlives the window.
    UdpArtNetLink link;
    std::unique_ptr<MainFrame> frame;
};

// Points both settings formats at the temporary directory, so the windows neither read nor change
// the settings of whoever runs the test.
void TestTreeIdentityLo::initTestCase()
{
    QVERIFY(dir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("LumivarkTest"));
    QCoreApplication::setApplicationName(QStringLiteral("test_treeidentity_lo"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
}

// Runs after a failed test too, where the window may never have been made; hence the check.
void TestTreeIdentityLo::cleanup()
{
    if (frame)
        frame->close();
    frame.reset();
}

void TestTreeIdentityLo::zeroMacNodesBothShown()
{
    SimNetwork net;
    QVERIFY(net.start());
    QList<SimDevice *> sims;
    for (int i = 0; i < 3; ++i) {
        SimDeviceState s = SimDeviceState::make(i);
        // Two nodes that report no MAC, and one with its own.
        if (i < 2)
            s.mac = QByteArray(6, '\0');
        sims.append(net.addDevice(s));
        QVERIFY(sims.last());
    }
    MainFrame &f = *startPolling();
    QTreeWidget *tree = A::ui(f).Device_tree;
    // The expected list is written in sorted order because topTexts() sorts what it returns.
    QTRY_COMPARE_WITH_TIMEOUT(topTexts(tree),
                              (QStringList{"Sim0 " + sims[0]->ip(), "Sim1 " + sims[1]->ip(), "Sim2 " + sims[2]->ip()}), 60000);
    // And each item is its own device's.
    for (SimDevice *sim : sims) {
        // The lock is a temporary that ends with this statement, so it is held for one lookup at a
        // time and not across the loop.
        const DeviceKey key = DeviceTree::listedKey(A::deviceList(f).lock(), itemWithText(tree, sim->state().shortName + ' ' + sim->ip()));
        QCOMPARE(key.ip, sim->ip());
    }
    QTRY_COMPARE_WITH_TIMEOUT(f.windowTitle(), QStringLiteral("Lumivark (Geräte: 3, aktiv: 3)"), 60000);
    QCOMPARE(tree->topLevelItemCount(), 3);
}

void TestTreeIdentityLo::renamedDeviceRemovedAndBack()
{
    SimNetwork net;
    QVERIFY(net.start());
    SimDevice *sim = net.addDevice(SimDeviceState::make(0));
    SimDevice *other = net.addDevice(SimDeviceState::make(1));
    QVERIFY(sim && other);
    MainFrame &f = *startPolling();
    QTreeWidget *tree = A::ui(f).Device_tree;
    const QString oldKey = QStringLiteral("Sim0 ") + sim->ip();
    const QString newKey = QStringLiteral("Renamed ") + sim->ip();
    QTRY_VERIFY_WITH_TIMEOUT(itemWithText(tree, oldKey) && itemWithText(tree, "Sim1 " + other->ip()), 60000);

    // Only the simulated device changes here; the window has to learn the new name from a later
    // reply.
    sim->state().shortName = "Renamed";
    QTRY_VERIFY_WITH_TIMEOUT(itemWithText(tree, newKey), 60000);
    // The new text must replace the old item. With two devices, a count of 3 would mean the rename
    // had added a second item for the same one.
    QVERIFY(!itemWithText(tree, oldKey));
    QCOMPARE(tree->topLevelItemCount(), 2);

    // Silent while it is removed, so the removal is seen before it answers.
    sim->state().silent = true;
    tree->setCurrentItem(itemWithText(tree, newKey));
    f.removeEntry();
    QVERIFY(!itemWithText(tree, newKey));
    {
        // The braces end the lock here, so it is not held during the wait below.
        auto locked = A::deviceList(f).lock();
        QCOMPARE(locked.devices().size(), 1);
        QCOMPARE(locked.devices().first()->getIP(), other->ip());
    }

    sim->state().silent = false;
    QTRY_VERIFY_WITH_TIMEOUT(itemWithText(tree, newKey), 60000);
    QCOMPARE(tree->topLevelItemCount(), 2);
    QCOMPARE(A::deviceList(f).getList().size(), 2);
}

QTEST_MAIN(TestTreeIdentityLo)
#include "test_treeidentity_lo.moc"
