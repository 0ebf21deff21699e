// "Eigenschaften" end to end on adapter "lo": simulated devices found by the
// real poll thread; while the dialog runs no cycle runs and the port is
// free; the dialog only sees copies; polling decodes again afterwards. A
// scope refused and then typed anew in its Ethernet dialog, every click
// where the user's pointer rests, reaches the device alone.

#include "gui/mainframeaccess.h"
#include "ui_mainframe.h"
#include "model/net/udpartnetlink.h"

#include "dialogs/advancedethernetconfig.h"
#include "gui/modaldriver.h"
#include "gui/typekeys.h"
#include "model/devices/products.h"
#include "netgui/restorewindow.h"
#include "property/propertyconfiguration.h"
#include "sim/simnetwork.h"
#include "sim/simquvdevice.h"

#include <QtTest>

#include <QAction>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QWindow>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <memory>

using A = MainFrameAccess;

namespace {

QTreeWidgetItem *itemOf(QTreeWidget *tree, const QString &key)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->text(0) == key)
            return tree->topLevelItem(i);
    return nullptr;
}

QString keyOf(const SimDevice *sim)
{
    return QString::fromLatin1(sim->state().shortName) + QLatin1Char(' ') + sim->ip();
}

} // namespace

class TestPropertyDialogLo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pollingPausesWhileOpen();
    void dmxMonitorTimings_data();
    void dmxMonitorTimings();
    void scopeRefusalWalk_data();
    void scopeRefusalWalk();

private:
    QTemporaryDir dir;
};

void TestPropertyDialogLo::initTestCase()
{
    QVERIFY(dir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("LumivarkTest"));
    QCoreApplication::setApplicationName(QStringLiteral("test_propertydialog_lo"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
}

void TestPropertyDialogLo::pollingPausesWhileOpen()
{
    SimNetwork net;
    QVERIFY(net.start());
    // Addresses apart from those other loopback tests use.
    constexpr int FirstIndex = 1771;
    QList<SimDevice *> sims;
    const SimProduct products[] = {SimProduct::Quennic, SimProduct::Dravin};
    for (int i = 0; i < 2; ++i) {
        SimDevice *sim = net.addDevice(makeQuvDevice(FirstIndex + i, products[i], i, false));
        QVERIFY(sim);
        sims.append(sim);
    }

    UdpArtNetLink link;
    auto frame = std::make_unique<MainFrame>(link, nullptr);
    MainFrame &f = *frame;
    Ui_MainFrame &ui = A::ui(f);
    QMetaObject::invokeMethod(&f, "adapterChosen", Q_ARG(QString, QStringLiteral("lo")));
    A::deviceList(f).setTimings({100, 150, 300});
    f.show();
    f.startRefresh();
    QTRY_VERIFY_WITH_TIMEOUT(itemOf(ui.Device_tree, keyOf(sims[0])) && itemOf(ui.Device_tree, keyOf(sims[1])), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(A::deviceList(f).isBound(), 60000);

    QList<Device *> listed;
    {
        auto locked = A::deviceList(f).lock();
        listed = locked.devices();
    }
    bool quiet = false;
    bool copies = true;
    int shownDevices = 0;
    A::propertyDialogRunner(f) = [&](PropertyConfiguration &dialog) {
        // The cycle under way ends and gives the port up, and none follows.
        const bool ended =
            QTest::qWaitFor([&] { return !A::pollThread(f)->isRunning() && !A::deviceList(f).isBound(); }, 60000);
        const int cycles = A::pollCount(f);
        // A cycle has its chance to start; too short a wait on a busy
        // machine can only let `quiet` hold wrongly, never fail wrongly.
        QTest::qWait(800);
        quiet = ended && A::pollCount(f) == cycles && !A::deviceList(f).isBound();
        for (int step = 0; step < 3; ++step) {
            ++shownDevices;
            copies = copies && !listed.contains(dialog.currentDevice());
            emit dialog.nextDevRequested();
        }
        dialog.reject();
        return dialog.result();
    };
    ui.Device_tree->setCurrentItem(itemOf(ui.Device_tree, keyOf(sims[0])));
    QVERIFY(ui.Properties_btn->isEnabled());
    ui.Properties_btn->click();
    QVERIFY(quiet);
    QVERIFY(copies);
    QCOMPARE(shownDevices, 3);
    QVERIFY(A::editableCopies(f).isEmpty());

    // Polling binds and decodes again.
    const int before = A::pollCount(f);
    QTRY_VERIFY_WITH_TIMEOUT(A::pollCount(f) > before + 1, 60000);
    QTRY_VERIFY_WITH_TIMEOUT(A::deviceList(f).isBound(), 60000);
    {
        auto locked = A::deviceList(f).lock();
        for (Device *d : locked.devices())
            d->setAlive_cnt(0);
    }
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            auto locked = A::deviceList(f).lock();
            for (const Device *d : locked.devices())
                if (d->getIP() == sims[0]->ip() && d->getAlive_cnt() > 0)
                    return true;
            return false;
        }(),
        60000);

    // Phantom mode: the dialog leaves polling off.
    ui.actionphantommode->setChecked(true);
    QVERIFY(A::pollingPaused(f));
    QSignalSpy binds(&f, &MainFrame::bindRequested);
    A::propertyDialogRunner(f) = [](PropertyConfiguration &dialog) {
        dialog.reject();
        return dialog.result();
    };
    ui.Device_tree->setCurrentItem(itemOf(ui.Device_tree, keyOf(sims[1])));
    ui.Properties_btn->click();
    const int paused = A::pollCount(f);
    // As above: only a wrong pass on a busy machine.
    QTest::qWait(600);
    QCOMPARE(A::pollCount(f), paused);
    QVERIFY(A::pollingPaused(f));
    QCOMPARE(binds.size(), 0);
    frame->close();
}

void TestPropertyDialogLo::dmxMonitorTimings_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("onDevice"); // what the device holds after OK and Update
    QTest::addColumn<QString>("said");  // what the field says as the edit ends
    QTest::addColumn<int>("index");
    // The monitor reports break 19 and MAB 4 (µs): typed times go exactly.
    QTest::newRow("MAB 12") << "MAB_edit" << "12" << 12 << "" << 1781;
    QTest::newRow("MAB 14") << "MAB_edit" << "14" << 14 << "" << 1782;
    QTest::newRow("break 25") << "Break_edit" << "25" << 25 << "" << 1783;
    // A time no packet holds is refused at the field, naming the range; the
    // device keeps its own.
    QTest::newRow("MAB 70000") << "MAB_edit" << "70000" << 4
                               << "„70000“ nicht übernommen: das Feld nimmt 0 bis 65535 µs." << 1784;
}

// The DMX monitor's break and MAB typed in the property dialog, taken with
// OK and sent with Update: judged on the simulated monitor.
void TestPropertyDialogLo::dmxMonitorTimings()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(int, onDevice);
    QFETCH(QString, said);
    QFETCH(int, index);
    SimNetwork net;
    QVERIFY(net.start());
    // State 5: break 19, MAB 4.
    SimDevice *sim = net.addDevice(makeQuvDevice(index, SimProduct::Ostavi, 5, true));
    QVERIFY(sim);
    QCOMPARE(int(sim->state().quv.breakValue), 19);
    QCOMPARE(int(sim->state().quv.mabValue), 4);
    const QString ip = sim->ip();
    const bool mab = field == QLatin1String("MAB_edit");
    RestoreWindow::Window w;
    MainFrame &f = *w.frame;
    Ui_MainFrame &ui = A::ui(f);
    QTRY_VERIFY_WITH_TIMEOUT(w.decoded(ip), 60000);
    QString shownBefore, shownAfter, saidAtField;
    bool nothingChanged = false;
    A::propertyDialogRunner(f) = [&](PropertyConfiguration &dialog) {
        // "Keine Änderungen": said only where the field refused the time.
        dialog.prompts.nothingChanged = [&](QWidget *) { nothingChanged = true; };
        auto *edit = dialog.findChild<QLineEdit *>(field);
        if (!edit)
            return int(QDialog::Rejected);
        shownBefore = edit->text();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, typed);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(edit, &out);
        shownAfter = edit->text();
        saidAtField = edit->toolTip();
        RestoreWindow::button(dialog, "Confirm_btn")->click();
        if (dialog.isVisible())
            dialog.reject();
        return dialog.result();
    };
    ui.Device_tree->setCurrentItem(RestoreWindow::itemAt(ui.Device_tree, ip));
    f.showPropertyConf();
    QCOMPARE(shownBefore, QString::number(mab ? 4 : 19));
    const bool refused = onDevice == (mab ? 4 : 19);
    QCOMPARE(shownAfter, refused ? shownBefore : typed);
    QCOMPARE(nothingChanged, refused);
    if (!said.isEmpty())
        QCOMPARE(saidAtField, said);
    else
        QVERIFY2(!saidAtField.contains(QStringLiteral("übernommen")), qPrintable(saidAtField));
    const int packets = sim->state().settingsPackets;
    if (!refused) {
        QVERIFY(!ui.Update_btn->isHidden());
        QMetaObject::invokeMethod(&f, "on_Update_btn_clicked");
        w.updated(net);
        QVERIFY(sim->state().settingsPackets > packets);
    } else {
        QVERIFY(ui.Update_btn->isHidden());
    }
    QCOMPARE(int(mab ? sim->state().quv.mabValue : sim->state().quv.breakValue), onDevice);
    // The other time is the device's own.
    QCOMPARE(int(mab ? sim->state().quv.breakValue : sim->state().quv.mabValue), mab ? 19 : 4);
}

void TestPropertyDialogLo::scopeRefusalWalk_data()
{
    QTest::addColumn<QByteArray>("refused");
    QTest::addColumn<QByteArray>("taken");
    QTest::newRow("upper case, then lower case") << QByteArray("UPPER") << QByteArray("studio");
    QTest::newRow("an umlaut, then a hyphen") << QByteArray("B\xc3\xbchne") << QByteArray("buehne-sued");
}

// The Ethernet dialog as a user goes through it with the mouse resting
// where OK is: a scope refused by the click on OK (the dialog stays open
// with the reason), a scope the devices take typed, one click where OK was
// on the screen closes the dialog; "Übernehmen" and Update. The device's
// own replies then differ from before in the scope alone: its receive
// checksum, whose box would have moved under the pointer, is still on
// (and Art-Net remote control is on, as every settings packet sets it).
void TestPropertyDialogLo::scopeRefusalWalk()
{
    QFETCH(QByteArray, refused);
    QFETCH(QByteArray, taken);
    SimNetwork net;
    QVERIFY(net.start());
    SimDeviceState state = makeQuvDevice(1791, SimProduct::Quennic, 5, false);
    state.quv.rdmOverEthernet = 2;
    state.quv.scope = "default";
    state.quv.rxChecksumOff = false;
    SimDevice *sim = net.addDevice(state);
    QVERIFY(sim);

    UdpArtNetLink link;
    auto frame = std::make_unique<MainFrame>(link, nullptr);
    MainFrame &f = *frame;
    Ui_MainFrame &ui = A::ui(f);
    QMetaObject::invokeMethod(&f, "adapterChosen", Q_ARG(QString, QStringLiteral("lo")));
    A::deviceList(f).setTimings({100, 150, 300});
    f.show();
    f.startRefresh();
    QTRY_VERIFY_WITH_TIMEOUT(itemOf(ui.Device_tree, keyOf(sim)), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(RestoreWindow::unlikeReplies(A::deviceList(f), *sim).isEmpty(), 60000);
    const SimDeviceState before = sim->state();

    bool walked = false;
    A::propertyDialogRunner(f) = [&](PropertyConfiguration &dialog) {
        ModalDriver<AdvancedEthernetConfig> driver([&](AdvancedEthernetConfig *d) {
            QVERIFY(QTest::qWaitForWindowExposed(d));
            auto *scope = d->findChild<QLineEdit *>(QStringLiteral("scope_edit"));
            auto *line = d->findChild<QLabel *>(QStringLiteral("scopeRefused_lbl"));
            auto *ok = d->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok);
            QVERIFY(scope && scope->isEnabled() && line && ok);
            QWindow *window = d->windowHandle();
            const QPoint onOk = window->mapFromGlobal(ok->mapToGlobal(ok->rect().center()));
            scope->setFocus();
            scope->selectAll();
            typeKeys(scope, QString::fromUtf8(refused));
            QTest::mousePress(window, Qt::LeftButton, {}, onOk);
            QTest::mouseRelease(window, Qt::LeftButton, {}, onOk);
            QVERIFY(d->isVisible());
            QVERIFY(line->isVisible());
            scope->setFocus();
            scope->selectAll();
            typeKeys(scope, QString::fromUtf8(taken));
            QVERIFY(!line->isVisible());
            // One click where OK was, on whatever is there now.
            QWidget *there = d->childAt(onOk);
            if (there)
                QTest::mouseClick(there, Qt::LeftButton, {}, there->mapFrom(d, onOk));
            else
                QTest::mouseClick(d, Qt::LeftButton, {}, onOk);
            walked = !d->isVisible() && d->result() == QDialog::Accepted;
            QCOMPARE(there, static_cast<QWidget *>(ok));
        });
        dialog.findChild<QPushButton *>(QStringLiteral("Advanced_btn"))->click();
        if (!driver.ran || !walked) {
            dialog.reject();
            return dialog.result();
        }
        dialog.findChild<QPushButton *>(QStringLiteral("Confirm_btn"))->click();
        return dialog.result();
    };
    ui.Device_tree->setCurrentItem(itemOf(ui.Device_tree, keyOf(sim)));
    f.showPropertyConf();
    A::propertyDialogRunner(f) = nullptr;
    QVERIFY(walked);

    QVERIFY(!ui.Update_btn->isHidden());
    QMetaObject::invokeMethod(&f, "on_Update_btn_clicked");
    QTRY_VERIFY_WITH_TIMEOUT(!f.session().transfer().isRunning(), 60000);
    sim->takePending();
    QCOMPARE(sim->state().settingsPackets, before.settingsPackets + 1);
    SimDeviceState expected = before;
    expected.quv.scope = taken;
    // Every settings packet switches Art-Net remote control on: the packet
    // carries no off (the plan says so beforehand).
    expected.quv.artnetRemote = true;
    const SimDevice expectedDevice(expected);
    const QStringList changed = RestoreWindow::differences(expectedDevice.pollAnswers(), sim->pollAnswers());
    QVERIFY2(changed.isEmpty(), qPrintable(changed.join(QLatin1Char('\n'))));
    QVERIFY(!sim->state().quv.rxChecksumOff);
    f.close();
}

QTEST_MAIN(TestPropertyDialogLo)
#include "test_propertydialog_lo.moc"
