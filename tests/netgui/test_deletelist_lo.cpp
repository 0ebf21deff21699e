// Memory of the device list over many deletions: 200 simulated maker
// devices (each promoted by its full reply, so every discovery also retires
// the plain object it started as) are found, the list is deleted, they are
// found again, fifty times. The objects the list keeps come back to the
// listed ones at every refresh and deletion instead of growing.
//
// And without a socket: promotions retire objects, the window's next
// refresh frees them, except a source an editable copy still holds; a
// refresh inside a nested event loop frees nothing.

#include "gui/mainframeaccess.h"
#include "ui_mainframe.h"
#include "model/net/udpartnetlink.h"

#include "model/discovery/devicelist.h"
#include "sim/simartnet.h"
#include "sim/simnetwork.h"
#include "sim/simquvdevice.h"

#include <QtTest>

#include <QAction>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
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
    void promotionsFreedAtRefresh();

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

    UdpArtNetLink link;
    auto frame = std::make_unique<MainFrame>(link, nullptr);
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
    // Objects kept and objects listed, read together: the poll thread may
    // list a device in between.
    auto keptAndListed = [&list] {
        auto locked = list.lock();
        return std::pair<int, int>(locked.ownedCount(), int(locked.devices().size()));
    };
    for (int round = 0; round < Rounds; ++round) {
        QTRY_COMPARE_WITH_TIMEOUT(promoted(), Devices, 60000);
        // Found and promoted: the plain objects they started as are retired
        // and go at the window's next refresh.
        QTRY_COMPARE_WITH_TIMEOUT(keptAndListed(), std::make_pair(Devices, Devices), 60000);
        A::ui(*frame).actionDeleteList->trigger();
        const auto [owned, listed] = keptAndListed();
        // Nothing of the deleted list is kept; only devices the poll thread
        // found again since may have retired the plain object they started as.
        QVERIFY2(owned - listed <= listed, qPrintable(QStringLiteral("round %1: %2 kept, %3 listed").arg(round).arg(owned).arg(listed)));
    }
    QTRY_COMPARE_WITH_TIMEOUT(promoted(), Devices, 60000);
    QTRY_COMPARE_WITH_TIMEOUT(keptAndListed(), std::make_pair(Devices, Devices), 60000);
    frame->close();
}

void TestDeleteListLo::promotionsFreedAtRefresh()
{
    constexpr int Devices = 20;
    constexpr int Rounds = 10;
    UdpArtNetLink link;
    MainFrame frame(link, nullptr);
    DeviceList &list = A::deviceList(frame);
    QList<SimDeviceState> states;
    for (int i = 0; i < Devices; ++i)
        states.append(makeQuvDevice(i, SimProduct::Quennic, i, false));
    QList<ReceivedDatagram> plain;
    QList<ReceivedDatagram> full;
    for (const SimDeviceState &st : std::as_const(states)) {
        plain.append({SimArtNet::encodeArtPollReply(st), st.address});
        full.append({SimQuvReply::encodeReply(st.quv, st.address, st.quvReplyLength), st.address});
    }

    for (int round = 0; round < Rounds; ++round) {
        list.decodeDatagrams(plain);
        frame.performRefresh();
        QCOMPARE(list.ownedCount(), Devices);

        // Pointers resolved before the promotion: bare ones, and the source
        // of an editable copy.
        QList<QPointer<Device>> before;
        {
            auto locked = list.lock();
            for (Device *d : locked.devices())
                before.append(d);
        }
        QVERIFY(frame.session().editSession().copyFor(before[0], false));
        const DeviceId key = list.lock().idOf(before[0]);
        list.decodeDatagrams(full);
        QCOMPARE(list.ownedCount(), 2 * Devices); // retired, not yet freed

        // A refresh inside a nested event loop (a modal dialog's) frees
        // nothing: the code that opened the dialog may still hold a pointer.
        int keptInside = 0;
        QEventLoop outer;
        QEventLoop inner;
        QTimer::singleShot(0, &outer, [&] {
            QTimer::singleShot(0, &inner, [&] {
                frame.performRefresh();
                keptInside = list.ownedCount();
                inner.quit();
            });
            inner.exec();
            outer.quit();
        });
        outer.exec();
        QCOMPARE(keptInside, 2 * Devices);

        frame.performRefresh();
        QCOMPARE(list.ownedCount(), Devices);
        for (int i = 1; i < Devices; ++i)
            QVERIFY2(before[i].isNull(), qPrintable(QString::number(i)));
        // The copy's source outlives the release; the entry resolves to the
        // promoted object while it is listed.
        QVERIFY(!before[0].isNull());
        {
            auto locked = list.lock();
            const EditableCopies::Entry *entry = A::editableCopies(frame).find(key);
            QVERIFY(entry);
            QCOMPARE(entry->source, before[0].data());
            QCOMPARE(entry->source->getIP(), states[0].address.toString());
            Device *now = EditableCopies::sourceOf(locked, *entry);
            QVERIFY(now != before[0].data());
            QVERIFY(now->inherits("Quennic"));
        }

        // Deleting the list drops the entries and frees everything.
        A::ui(frame).actionDeleteList->trigger();
        QCOMPARE(list.ownedCount(), 0);
        QVERIFY(before[0].isNull());
    }
}

QTEST_MAIN(TestDeleteListLo)
#include "test_deletelist_lo.moc"
