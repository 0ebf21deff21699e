// Memory of the device list over many deletions: 200 simulated maker
// devices (each promoted by its full reply, so every discovery also retires
// the plain object it started as) are found, the list is deleted, they are
// found again, fifty times. The objects the list keeps come back to the
// listed ones after every deletion instead of growing.

#include "gui/mainframeaccess.h"
#include "ui_mainframe.h"

#include "model/discovery/devicelist.h"
#include "sim/simnetwork.h"
#include "sim/simquvdevice.h"

#include <QtTest>

#include <QAction>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <memory>

using A = MainFrameAccess;

class TestDeleteListLo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void deleteAndRediscover();

private:
    QTemporaryDir dir;
};

void TestDeleteListLo::initTestCase()
{
    QVERIFY(dir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("LumivarkTest"));
    QCoreApplication::setApplicationName(QStringLiteral("test_deletelist_lo"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
}

void TestDeleteListLo::deleteAndRediscover()
{
    constexpr int Devices = 200;
    constexpr int Rounds = 50;
    rlimit lim{};
    if (getrlimit(RLIMIT_NOFILE, &lim) == 0 && lim.rlim_cur < rlim_t(Devices + 64)) {
        lim.rlim_cur = std::min<rlim_t>(lim.rlim_max, rlim_t(Devices + 64));
        setrlimit(RLIMIT_NOFILE, &lim);
    }
    SimNetwork net;
    QVERIFY(net.start());
    for (int i = 0; i < Devices; ++i)
        QVERIFY(net.addDevice(makeQuvDevice(i, SimProduct::Quennic, i, false)));

    auto frame = std::make_unique<MainFrame>(nullptr);
    QMetaObject::invokeMethod(frame.get(), "adapterChosen", Q_ARG(QString, QStringLiteral("lo")));
    DeviceList &list = A::deviceList(*frame);
    list.setTimings({20, 60, 150});
    frame->startRefresh();

    auto promoted = [&list] {
        auto locked = list.lock();
        int n = 0;
        for (const Device *d : locked.devices())
            if (d->inherits("Quennic"))
                ++n;
        return n;
    };
    for (int round = 0; round < Rounds; ++round) {
        QTRY_COMPARE_WITH_TIMEOUT(promoted(), Devices, 20000);
        // Found, promoted: the plain objects they started as are retired.
        QVERIFY(list.ownedCount() >= 2 * Devices);
        A::ui(*frame).actionDeleteList->trigger();
        int owned = 0;
        int listed = 0;
        {
            // Read together: the poll thread may have listed a device since.
            auto locked = list.lock();
            owned = locked.ownedCount();
            listed = int(locked.devices().size());
        }
        // Nothing of the deleted list is kept; only devices the poll thread
        // found again since may have retired the plain object they started as.
        QVERIFY2(owned - listed <= listed, qPrintable(QStringLiteral("round %1: %2 kept, %3 listed").arg(round).arg(owned).arg(listed)));
    }
    QTRY_COMPARE_WITH_TIMEOUT(promoted(), Devices, 20000);
    QVERIFY(list.ownedCount() < 3 * Devices);
    frame->close();
}

QTEST_MAIN(TestDeleteListLo)
#include "test_deletelist_lo.moc"
