// The patch editor against simulated rail-mount nodes and gateways on
// loopback, opened as its opener opens it: polling of the main window held
// and port 6454 released for the editor's own socket, given back after.

#include "gui/mainframeaccess.h"
#include "gui/patchtesthooks.h"
#include "ui_mainframe.h"

#include "dialogs/patching.h"
#include "model/devices/clone.h"
#include "model/devices/deviceid.h"
#include "model/devices/products.h"
#include "model/net/udpartnetlink.h"
#include "model/devices/devicestatus.h"
#include "monitor/devicetree.h"
#include "sim/simquvdevice.h"
#include "sim/simthread.h"

#include <QGroupBox>
#include <QLabel>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

using A = MainFrameAccess;
using namespace PatchTables;

namespace {

// The editor's link on any free local port: other programs on this machine
// may hold 6454.
UdpArtNetLink &anyPortLink()
{
    static UdpArtNetLink link(quint16(0));
    return link;
}

PatchLink quickLink(MainFrame &f, DeviceId id)
{
    PatchLink l(anyPortLink());
    l.firstWaitMs = 1500;
    l.writeNextWaitMs = 100;
    l.readNextWaitMs = 50;
    // As the opener asks it: the listed device the copy stands for carries
    // a decoded full reply (only that reply gives it its product class).
    l.replyDecoded = [&f, id] {
        auto locked = A::deviceList(f).lock();
        const Device *live = locked.find(id);
        return qobject_cast<const QuennicRM *>(live) || qobject_cast<const Brontel *>(live);
    };
    return l;
}

QWidget *cellOf(Patching &d, int channel)
{
    return d.findChild<QGroupBox *>(QStringLiteral("channel_group"))->layout()->itemAt(channel - 1)->widget();
}

void clickCell(Patching &d, int channel)
{
    QWidget *cell = cellOf(d, channel);
    QTest::mouseClick(&d, Qt::LeftButton, Qt::NoModifier, cell->mapTo(&d, cell->rect().center()));
}

QString groupTitle(Patching &d)
{
    return d.findChild<QGroupBox *>(QStringLiteral("channel_group"))->title();
}

} // namespace

class TestPatchingLo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void portSource();
    void ltp();
    void gatewayUniverse();
    void failures();
    void notDecoded();
    void pollingResumes();

private:
    // The editable copy of a listed device, as the main window makes it.
    template <typename T>
    std::unique_ptr<T> copyOf(const QString &ip)
    {
        auto locked = A::deviceList(*frame).lock();
        for (Device *d : locked.devices())
            if (d->getIP() == ip && qobject_cast<T *>(d))
                return std::unique_ptr<T>(static_cast<T *>(cloneDevice(d)));
        return nullptr;
    }
    DeviceId idOf(const QString &ip)
    {
        auto locked = A::deviceList(*frame).lock();
        for (Device *d : locked.devices())
            if (d->getIP() == ip)
                return locked.idOf(d);
        return {};
    }
    // What the opener does around the editor: polling held, port released.
    void lease()
    {
        frame->suspendPolling();
        QThread *thread = A::pollThread(*frame);
        A::deviceList(*frame).releasePort();
        QTRY_VERIFY_WITH_TIMEOUT(!thread->isRunning(), 60000);
        // A cycle that ended before the release closes the socket in the
        // next one, which binds nothing.
        if (A::deviceList(*frame).isBound()) {
            thread->start();
            QTRY_VERIFY_WITH_TIMEOUT(!thread->isRunning(), 60000);
        }
        QVERIFY(!A::deviceList(*frame).isBound());
        // Polls already on their way reach the devices before counting.
        QTest::qWait(300);
        pollsAtLease = A::pollCount(*frame);
    }
    void unlease()
    {
        // No discovery cycle ran while the editor had the port.
        QCOMPARE(A::pollCount(*frame), pollsAtLease);
        QVERIFY(!A::pollThread(*frame)->isRunning());
        QVERIFY(!A::deviceList(*frame).isBound());
        A::deviceList(*frame).requestBind();
        frame->resumePolling();
    }

    QTemporaryDir dir;
    std::unique_ptr<SimThread> sims;
    // The window's real link on port 6454; declared first, it outlives the window.
    UdpArtNetLink windowLink;
    std::unique_ptr<MainFrame> frame;
    QString rmIp;
    QString gwIp;
    int pollsAtLease = 0;
};

void TestPatchingLo::initTestCase()
{
    QVERIFY(dir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("LumivarkTest"));
    QCoreApplication::setApplicationName(QStringLiteral("test_patching_lo"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    sims = std::make_unique<SimThread>();
    QVERIFY(sims->started);

    // Addresses no other test uses, since other test programs may run at
    // the same time on this machine.
    SimDeviceState rm = makeQuvDevice(3777, SimProduct::QuennicRM, 0, false);
    rm.patchList.answerToSenderPort = true;
    // Port 3, universe slot 4 (index 19) already holds a patch.
    QByteArray held = SimPatchList::linearTable();
    held[2 * 9] = 0;
    held[2 * 9 + 1] = 77;
    rm.patchList.tables.insert(quint16(2 << 8 | 19), held);
    rmIp = sims->add(rm);
    SimDeviceState gw = makeQuvDevice(3778, SimProduct::Brontel, 0, false);
    gw.patchList.answerToSenderPort = true;
    gwIp = sims->add(gw);
    QVERIFY(!rmIp.isEmpty() && !gwIp.isEmpty());

    frame = std::make_unique<MainFrame>(windowLink, nullptr);
    QMetaObject::invokeMethod(frame.get(), "adapterChosen", Q_ARG(QString, QStringLiteral("lo")));
    A::deviceList(*frame).setTimings({100, 150, 300});
    frame->show();
    frame->startRefresh();
    QTRY_VERIFY_WITH_TIMEOUT(copyOf<QuennicRM>(rmIp) && copyOf<Brontel>(gwIp), 60000);
}

void TestPatchingLo::cleanupTestCase()
{
    if (frame)
        frame->close();
    frame.reset();
    sims.reset();
}

// Port 3, source 24: the held table shows, Set and Send leave the device
// holding the editor's table and the port's bit set; Read brings it back.
void TestPatchingLo::portSource()
{
    auto copy = copyOf<QuennicRM>(rmIp);
    QVERIFY(copy);
    lease();
    {
        PatchTestHooks t;
        Patching d(copy.get(), 3, 24, nullptr, nullptr, quickLink(*frame, idOf(rmIp)), t.hooks());
        d.setWindowTitle(QStringLiteral("Rangierung"));
        d.resize(1012, 652);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QVERIFY(t.boxes.isEmpty());
        // The opening read went through one reader of the link, kept open.
        QCOMPARE(anyPortLink().openReaders(), 1);
        QCOMPARE(groupTitle(d), QStringLiteral("Patchwerte Port 3 (belegt)"));
        QCOMPARE(cellOf(d, 10)->findChildren<QLabel *>().at(0)->text(), QStringLiteral("77"));
        QCOMPARE(cellOf(d, 10)->findChildren<QLabel *>().at(1)->text(), QStringLiteral("U4"));
        QCOMPARE(d.patchFlags().at(2), 1 << 19);

        clickCell(d, 1);
        clickCell(d, 2);
        d.findChild<QSpinBox *>(QStringLiteral("ch_spin"))->setValue(300);
        QMetaObject::invokeMethod(&d, "on_set_btn_clicked");
        QMetaObject::invokeMethod(&d, "on_send_btn_clicked");
        QCOMPARE(t.titles(), (QStringList{QStringLiteral("Patchliste übertragen"), QStringLiteral("Übertragung erfolgreich")}));
        QVERIFY(!d.unsentChanges());
        const QByteArray sent = d.patchModel().tables(3).at(19);
        QCOMPARE(entry(sent, 1), quint16(300));
        QCOMPARE(entry(sent, 10), quint16(77));
        const SimDeviceState s = sims->state(rmIp);
        QCOMPARE(s.patchList.table(2, 19), sent);
        QCOMPARE(s.patchList.last.sendTime, t.now);
        QCOMPARE(s.patchList.last.name, QByteArray("Default linear patch"));

        // Read it back over a local change.
        QMetaObject::invokeMethod(&d, "on_reset_btn_clicked");
        QCOMPARE(d.patchModel().tables(3).at(19), identity());
        QMetaObject::invokeMethod(&d, "on_read_btn_clicked");
        QCOMPARE(t.titles().last(), QStringLiteral("Patchlisten eingelesen"));
        QCOMPARE(t.boxes.last().text, QStringLiteral("Patchliste erfolgreich eingelesen. Lokale Daten wurden überschrieben."));
        QCOMPARE(d.patchModel().tables(3).at(19), sent);
        QCOMPARE(d.patchFlags().at(2), 1 << 19);
        QVERIFY(!d.unsentChanges());
        QVERIFY(d.close());
        // The opener's write-back.
        copy->getPortConfig().at(2)->setPatchflags(d.patchFlags().at(2));
    }
    // The editor's reader went with it; every exchange went out from the
    // reader's socket.
    QCOMPARE(anyPortLink().openReaders(), 0);
    QCOMPARE(anyPortLink().momentarySends(), 0);
    unlease();
    QCOMPARE(copy->getPortConfig().at(2)->getPatchflags(), 1 << 19);
}

void TestPatchingLo::ltp()
{
    auto copy = copyOf<QuennicRM>(rmIp);
    QVERIFY(copy);
    lease();
    const int readsBefore = sims->state(rmIp).patchList.reads;
    {
        PatchTestHooks t;
        Patching d(copy.get(), 3, LtpSource, nullptr, nullptr, quickLink(*frame, idOf(rmIp)), t.hooks());
        d.resize(1012, 652);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(sims->state(rmIp).patchList.reads, readsBefore); // an empty LTP table reads nothing
        clickCell(d, 5);
        QMetaObject::invokeMethod(&d, "on_set_btn_clicked");
        QMetaObject::invokeMethod(&d, "on_send_btn_clicked");
        QCOMPARE(t.titles().last(), QStringLiteral("Übertragung erfolgreich"));
        const QByteArray held = sims->state(rmIp).patchList.table(0xF0, 16);
        QCOMPARE(entry(held, 5), quint16(0x0004));
        QCOMPARE(entry(held, 6), quint16(0));

        QMetaObject::invokeMethod(&d, "on_read_btn_clicked");
        QCOMPARE(t.titles().last(), QStringLiteral("Patchlisten eingelesen"));
        QCOMPARE(d.ltpTable(), held);
        QCOMPARE(cellOf(d, 5)->findChildren<QLabel *>().at(1)->text(), QStringLiteral("L"));
        d.close();
        copy->setLTPtable(d.ltpTable());
    }
    unlease();
    QCOMPARE(entry(copy->getLTPtable(), 5), quint16(0x0004));
}

// A gateway's port 2, universe slot 3: its opening read finds no table.
void TestPatchingLo::gatewayUniverse()
{
    auto copy = copyOf<Brontel>(gwIp);
    QVERIFY(copy);
    lease();
    {
        PatchTestHooks t;
        Patching d(copy.get(), 2, 23, nullptr, nullptr, quickLink(*frame, idOf(gwIp)), t.hooks());
        d.resize(1012, 652);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(groupTitle(d), QStringLiteral("Patchwerte Port 2"));
        QCOMPARE(d.patchModel().tables(2).at(18), identity());
        clickCell(d, 512);
        d.findChild<QSpinBox *>(QStringLiteral("ch_spin"))->setValue(0);
        QMetaObject::invokeMethod(&d, "on_set_btn_clicked");
        // During the exchange's pause a click and a close arrive: the click
        // is ignored, the close waits for the exchange.
        QTimer::singleShot(5, &d, [&d] {
            QMetaObject::invokeMethod(&d, "on_reset_btn_clicked");
            d.close();
        });
        QMetaObject::invokeMethod(&d, "on_send_btn_clicked");
        QCOMPARE(t.titles(), (QStringList{QStringLiteral("Patchliste übertragen"), QStringLiteral("Übertragung erfolgreich")}));
        QTRY_VERIFY(!d.isVisible());
        const SimDeviceState s = sims->state(gwIp);
        QCOMPARE(s.patchList.last.port, quint8(1));
        QCOMPARE(s.patchList.last.index, quint8(18));
        QCOMPARE(entry(s.patchList.table(1, 18), 512), quint16(0));
        QCOMPARE(entry(s.patchList.table(1, 18), 511), quint16(511));
        QCOMPARE(d.patchFlags().at(1), 1 << 18);
        d.close();
    }
    unlease();
}

void TestPatchingLo::failures()
{
    auto copy = copyOf<QuennicRM>(rmIp);
    QVERIFY(copy);
    struct Case
    {
        const char *name;
        std::function<void(SimPatchList::State &)> knob;
        QString readTitle;
    };
    const QList<Case> cases{
        {"silent", [](SimPatchList::State &p) { p.silent = true; }, QStringLiteral("Keine Antwort")},
        {"other sender", [](SimPatchList::State &p) { p.replyFrom = QHostAddress(QStringLiteral("127.0.9.9")); },
         QStringLiteral("Keine Antwort")},
        {"short reply", [](SimPatchList::State &p) { p.shortReply = true; }, QStringLiteral("Fehlercode zurückgegeben")},
        {"error status", [](SimPatchList::State &p) { p.readStatus = 0xFF; }, QStringLiteral("Fehlercode zurückgegeben")},
        {"index 31", [](SimPatchList::State &p) { p.readIndexOverride = 31; }, QStringLiteral("Fehlercode zurückgegeben")},
        {"foreign first", [](SimPatchList::State &p) { p.foreignFirst = true; }, QStringLiteral("Patchlisten eingelesen")},
    };
    lease();
    PatchTestHooks t;
    Patching d(copy.get(), 3, 24, nullptr, nullptr, quickLink(*frame, idOf(rmIp)), t.hooks());
    const QList<QByteArray> before = d.patchModel().tables(3);
    for (const Case &c : cases) {
        sims->change(rmIp, [&](SimDeviceState &st) { c.knob(st.patchList); });
        t.boxes.clear();
        QMetaObject::invokeMethod(&d, "on_read_btn_clicked");
        QCOMPARE(t.titles().last(), c.readTitle);
        QCOMPARE(d.patchModel().tables(3), before);
        sims->change(rmIp, [](SimDeviceState &st) {
            SimPatchList::State &p = st.patchList;
            p.silent = p.shortReply = p.foreignFirst = false;
            p.replyFrom = QHostAddress();
            p.readStatus = 0;
            p.readIndexOverride = -1;
        });
    }
    // A write answered with status 2, then 0xFF.
    clickCell(d, 3);
    QMetaObject::invokeMethod(&d, "on_set_btn_clicked");
    for (quint8 status : {quint8(2), quint8(0xFF)}) {
        sims->change(rmIp, [status](SimDeviceState &st) { st.patchList.writeStatus = status; });
        t.boxes.clear();
        QMetaObject::invokeMethod(&d, "on_send_btn_clicked");
        QCOMPARE(t.titles().last(), status == 2 ? QStringLiteral("Schreibfehler") : QStringLiteral("Fehlercode zurückgegeben"));
        QVERIFY(d.unsentChanges());
    }
    sims->change(rmIp, [](SimDeviceState &st) { st.patchList.writeStatus = 1; });
    // After the error the socket was closed; the next exchange binds again.
    t.boxes.clear();
    QMetaObject::invokeMethod(&d, "on_send_btn_clicked");
    QCOMPARE(t.titles().last(), QStringLiteral("Übertragung erfolgreich"));
    d.close();
    unlease();
}

// A device whose full reply was never decoded: nothing reaches it, and
// Read and Send say why instead of reporting a silent device.
void TestPatchingLo::notDecoded()
{
    auto copy = copyOf<QuennicRM>(rmIp);
    QVERIFY(copy);
    lease();
    const SimPatchList::State before = sims->state(rmIp).patchList;
    {
        PatchTestHooks t;
        PatchLink link = quickLink(*frame, idOf(rmIp));
        link.replyDecoded = [] { return false; };
        Patching d(copy.get(), 3, 24, nullptr, nullptr, link, t.hooks());
        d.resize(1012, 652);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QVERIFY(t.boxes.isEmpty()); // the opening read stays silent

        const QString title = QStringLiteral("Konfiguration nicht gelesen");
        QMetaObject::invokeMethod(&d, "on_read_btn_clicked");
        QCOMPARE(t.titles(), (QStringList{QStringLiteral("Patchlisten einlesen"), title}));
        QCOMPARE(t.boxes.last().text,
                 QStringLiteral("Die Konfiguration des Zielgeräts wurde noch nicht gelesen.\n"
                                "Bitte die nächste Abfrage abwarten oder das Gerät erneut auswählen."));

        clickCell(d, 1);
        QMetaObject::invokeMethod(&d, "on_set_btn_clicked");
        t.boxes.clear();
        QMetaObject::invokeMethod(&d, "on_send_btn_clicked");
        QCOMPARE(t.titles(), (QStringList{QStringLiteral("Patchliste übertragen"), title}));
        QVERIFY(d.unsentChanges());
        d.close();
    }
    const SimPatchList::State after = sims->state(rmIp).patchList;
    QCOMPARE(after.reads, before.reads);
    QCOMPARE(after.writes, before.writes);
    unlease();
}

void TestPatchingLo::pollingResumes()
{
    QTRY_VERIFY_WITH_TIMEOUT(A::pollCount(*frame) >= pollsAtLease + 3, 60000);
    QTreeWidget *tree = A::ui(*frame).Device_tree;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            int green = 0;
            for (int i = 0; i < tree->topLevelItemCount(); ++i)
                if (tree->topLevelItem(i)->data(0, DeviceTree::StatusRole).toInt() == int(DeviceStatus::Icon::Green))
                    ++green;
            return green == 2;
        }(),
        60000);
    QVERIFY(A::deviceList(*frame).isBound());
}

QTEST_MAIN(TestPatchingLo)
#include "test_patching_lo.moc"
