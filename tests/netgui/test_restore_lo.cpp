// A saved configuration brought back through the window on adapter "lo",
// with the real poll thread and a simulated four-port node answering: the
// property dialog's XML page saves the device's file and, once the device
// holds other settings, imports it and is confirmed, then Update; the list
// saved from the menu is loaded in compare mode and the device's conflict
// answered Send. Each time the device afterwards gives the replies it gave
// when it was saved (but for the output priority words, which no control
// sets and the device keeps), nothing stays pending and a second Update
// sends nothing. A first gateway with 2.x firmware and the first model's text
// comes back through the list as well. The byte-level sweep over every
// family is net_test_restore_roundtrip; this runs the window's own paths.

#include "gui/mainframeaccess.h"
#include "ui_mainframe.h"
#include "model/net/udpartnetlink.h"

#include "files/fileui.h"
#include "model/devices/products.h"
#include "net/restorestates.h"
#include "netgui/restorewindow.h"
#include "property/propertyconfiguration.h"
#include "sim/simnetwork.h"

#include <QtTest>

#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <memory>

using A = MainFrameAccess;
using namespace RestoreWindow;

namespace {

// The saved state and the one the device holds later: the same device
// with other names and other settings a four-port node reads, each one its
// file holds (the address settings stay, which the import without
// "IP-Einstellungen ändern" leaves to the device).
std::pair<SimDeviceState, SimDeviceState> states(int index)
{
    const QHostAddress address = SimDeviceState::make(index).address;
    SimQuvState a = RestoreStates::variantState("four-port node 1.30");
    // What every settings packet sets.
    a.ethManual = true;
    a.artnetRemote = true;
    const SimDeviceState saved = RestoreStates::deviceOf(a, 1, address);
    QRandomGenerator g(0x1055 + quint32(index));
    const SimQuvState r = SimVariants::random(SimVariants::Family::Quennic, g);
    SimQuvState b = a;
    b.sendProtocol = r.sendProtocol;
    b.receiveProtocol = r.receiveProtocol;
    b.netRateCode = r.netRateCode;
    b.timeoutSeconds = r.timeoutSeconds;
    b.portsIn = r.portsIn;
    b.portsOut = r.portsOut;
    b.screenTimeoutCode = r.screenTimeoutCode;
    b.menuTimeoutCode = r.menuTimeoutCode;
    b.dmxFrames = r.dmxFrames;
    b.contrast = r.contrast;
    b.debug = !a.debug;
    b.telnet = !a.telnet;
    b.mdns = !a.mdns;
    b.netLen = r.netLen;
    b.frameLength = r.frameLength;
    b.logLevel = r.logLevel;
    return {saved, RestoreStates::movedTo(saved, b, 3)};
}

// A first gateway ("1.90 Brontel") at firmware 2.30 without the
// operating-system marker, and the same device later with other settings
// its list file holds and its settings packet carries.
std::pair<SimDeviceState, SimDeviceState> firstGatewayStates(int index)
{
    const QHostAddress address = SimDeviceState::make(index).address;
    SimQuvState a = RestoreStates::firstGatewayAt(RestoreStates::variantState("gateway 1.90"), 2, 30);
    a.softwareVer = "1.90 Brontel";
    // What every settings packet sets.
    a.ethManual = true;
    a.artnetRemote = true;
    const SimDeviceState saved = RestoreStates::deviceOf(a, 1, address);
    QRandomGenerator g(0x2301 + quint32(index));
    const SimQuvState r = SimVariants::random(SimVariants::Family::Brontel1, g);
    SimQuvState b = a;
    b.netRateCode = r.netRateCode;
    b.timeoutSeconds = r.timeoutSeconds;
    b.screenTimeoutCode = r.screenTimeoutCode;
    b.menuTimeoutCode = r.menuTimeoutCode;
    b.remoteTimeout = r.remoteTimeout;
    b.dmxFrames = r.dmxFrames;
    b.profibusAddress = r.profibusAddress;
    b.slOutBuffer = r.slOutBuffer;
    b.debug = !a.debug;
    b.telnet = !a.telnet;
    b.mdns = !a.mdns;
    return {saved, RestoreStates::movedTo(saved, b, 3)};
}

} // namespace

class TestRestoreLo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void propertyDialogFile();
    void listInCompareMode();
    void firstGatewayAt2();

private:
    // The list saved from the menu while the device reports `saved`, the
    // device moved to `later`, the list loaded in compare mode and the
    // device's conflict answered Send.
    void restoreList(const SimDeviceState &saved, const SimDeviceState &later);
    QTemporaryDir dir;
    QTemporaryDir home; // the user's folders
};

void TestRestoreLo::initTestCase()
{
    useTemporaryFolders(dir, home, QStringLiteral("test_restore_lo"));
}

void TestRestoreLo::propertyDialogFile()
{
    const auto [saved, later] = states(1821);
    SimNetwork net;
    QVERIFY(net.start());
    SimDevice *sim = net.addDevice(saved);
    QVERIFY(sim);
    const QString ip = sim->ip();
    Window w;
    MainFrame &f = *w.frame;
    Ui_MainFrame &ui = A::ui(f);
    QTRY_VERIFY_WITH_TIMEOUT(w.decoded(ip), 60000);

    // Saved from the property dialog's XML page.
    w.saveDeviceFile(ip, dir.filePath(QStringLiteral("device.xml")));
    if (QTest::currentTestFailed())
        return;

    // The device holds other settings; the file comes back into its copy.
    w.moved(*sim, later);
    if (QTest::currentTestFailed())
        return;
    w.loadDeviceFile(ip, dir.filePath(QStringLiteral("device.xml")));
    QVERIFY2(w.files->boxes.isEmpty(), qPrintable(w.files->boxes.join(QLatin1Char('\n'))));
    QVERIFY(!ui.Update_btn->isHidden());
    QMetaObject::invokeMethod(&f, "on_Update_btn_clicked");
    w.updated(net);
    QCOMPARE(sim->state().settingsPackets, 1);
    // No control sets the output priority words: the device keeps its own.
    SimDeviceState expected = saved;
    RestoreStates::keepOutputPriorities(expected, later);
    const QList<QByteArray> want = SimDevice(expected).pollAnswers();
    QVERIFY2(sim->pollAnswers() == want, qPrintable(differences(want, sim->pollAnswers()).join(QStringLiteral("\n  "))
                                                    + QStringLiteral("\n  log: ") + ui.Log_textfield->toPlainText()));
    w.settled(*sim);
}

void TestRestoreLo::listInCompareMode()
{
    const auto [saved, later] = states(1822);
    restoreList(saved, later);
}

void TestRestoreLo::firstGatewayAt2()
{
    const auto [saved, later] = firstGatewayStates(1823);
    restoreList(saved, later);
}

void TestRestoreLo::restoreList(const SimDeviceState &saved, const SimDeviceState &later)
{
    SimNetwork net;
    QVERIFY(net.start());
    SimDevice *sim = net.addDevice(saved);
    QVERIFY(sim);
    const QString ip = sim->ip();
    Window w;
    MainFrame &f = *w.frame;
    Ui_MainFrame &ui = A::ui(f);
    QTRY_VERIFY_WITH_TIMEOUT(w.decoded(ip), 60000);

    // The list saved from the menu.
    w.saveList(dir.filePath(QStringLiteral("list-%1.xml").arg(ip)));
    if (QTest::currentTestFailed())
        return;

    // The device holds other settings; the list comes back in compare mode
    // and the device's conflict is answered Send.
    w.moved(*sim, later);
    if (QTest::currentTestFailed())
        return;
    SendAnswer send;
    w.loadListInCompareMode(send);
    QVERIFY2(w.files->boxes.isEmpty(), qPrintable(w.files->boxes.join(QLatin1Char('\n'))));
    QTRY_VERIFY_WITH_TIMEOUT(itemAt(ui.Device_tree, ip) && !itemAt(ui.Device_tree, ip)->icon(1).isNull(), 120000);
    f.resolveDisparity(itemAt(ui.Device_tree, ip), 1);
    QCOMPARE(send.asked, 1);
    w.updated(net);
    QCOMPARE(sim->state().settingsPackets, 1);
    // No control sets the output priority words: the device keeps its own.
    SimDeviceState expected = saved;
    RestoreStates::keepOutputPriorities(expected, later);
    const QList<QByteArray> want = SimDevice(expected).pollAnswers();
    QVERIFY2(sim->pollAnswers() == want, qPrintable(differences(want, sim->pollAnswers()).join(QStringLiteral("\n  "))
                                                    + QStringLiteral("\n  log: ") + ui.Log_textfield->toPlainText()));
    w.settled(*sim);
}

QTEST_MAIN(TestRestoreLo)
#include "test_restore_lo.moc"
