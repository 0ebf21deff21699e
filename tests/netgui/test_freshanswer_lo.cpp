// An Update pressed at once after the property dialog, end to end on
// adapter "lo" with the real poll thread. While the dialog is open (port
// 6454 lent to it, no cycle running) the simulated device changes its short
// name, its debug switch or its time-out itself; the dialog is accepted with
// an edit or cancelled over edits made before it; Update follows at once.
// The device keeps its own changes and takes the user's, judged on its
// reply bytes against its state with only the user's changes laid over. A
// device that does not answer the Update's request takes nothing, and the
// window says so in a box and in the log, naming it by name and address;
// once it answers again, the next Update sends.

#include "gui/mainframeaccess.h"
#include "ui_mainframe.h"

#include "netgui/restorewindow.h"
#include "property/propertyconfiguration.h"
#include "sim/simdevice.h"
#include "sim/simnetwork.h"
#include "sim/simquvdevice.h"
#include "transfer/core/comparecontroller.h"

#include <QtTest>

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <functional>

using A = MainFrameAccess;

namespace {

// Reached only when the program or the poll thread hangs.
constexpr int HangMs = 120000;

// What the device answers a poll with.
QList<QByteArray> repliesOf(const SimDeviceState &s)
{
    return SimDevice(s).pollAnswers();
}

// The long-name field carries the long name and, after "#$", the location:
// the location typed on the page, as an ArtAddress leaves it.
void setLocation(SimDeviceState &s, const QString &location)
{
    const QString field = QString::fromLatin1(s.longName);
    const QString longName = field.section(QStringLiteral("#$"), 0, 0).trimmed();
    const int blanks = qMax(0, 61 - int(longName.size()) - int(location.size()));
    s.longName = (longName + QString(blanks, QLatin1Char(' ')) + QStringLiteral("#$") + location).toLatin1();
}

// What the device changes by itself while the dialog is open.
enum class DeviceChange { ShortName, Debug, Timeout };

void applyChange(DeviceChange change, SimDeviceState &s)
{
    switch (change) {
    case DeviceChange::ShortName: s.shortName = "Selbst"; break;
    case DeviceChange::Debug: s.quv.debug = !s.quv.debug; break;
    case DeviceChange::Timeout: s.quv.timeoutSeconds = quint16(s.quv.timeoutSeconds == 23 ? 24 : 23); break;
    }
}

// A box of the property dialog the user ticks, on the dialog's side-bar
// page that shows it, and what it writes into the device.
struct Box
{
    const char *widget;
    int page;
    void (*write)(SimDeviceState &, bool on);
};
const Box boxes[] = {
    // The device keeps "front LED off" and "beep off".
    {"LED_check", 9, [](SimDeviceState &s, bool on) { s.quv.frontLedOff = !on; }},
    {"beep_check", 9, [](SimDeviceState &s, bool on) { s.quv.beepOff = !on; }},
    {"demo_check", 9, [](SimDeviceState &s, bool on) { s.quv.demo = on; }},
    {"Screenevents_check", 9, [](SimDeviceState &s, bool on) { s.quv.screenEvents = on; }},
};

// The dialog's page `page` shown through its side bar.
void showPage(PropertyConfiguration &dialog, int page)
{
    auto *pages = dialog.findChild<QStackedWidget *>(QStringLiteral("Contents_widget"));
    auto *bar = dialog.findChild<QWidget *>(QStringLiteral("Category_widget"));
    for (QAbstractButton *b : bar->findChildren<QAbstractButton *>()) {
        if (pages->currentIndex() == page)
            return;
        b->click();
    }
}

// The first box the dialog offers ticked the other way; its write goes
// into `expected`. False when it offers none.
bool tickABox(PropertyConfiguration &dialog, SimDeviceState &expected)
{
    auto *pages = dialog.findChild<QStackedWidget *>(QStringLiteral("Contents_widget"));
    for (const Box &b : boxes) {
        showPage(dialog, b.page);
        auto *box = dialog.findChild<QAbstractButton *>(QLatin1String(b.widget));
        if (pages->currentIndex() != b.page || !box || !box->isEnabled() || !box->isVisibleTo(&dialog))
            continue;
        box->click();
        b.write(expected, box->isChecked());
        return true;
    }
    return false;
}

int confirm(PropertyConfiguration &dialog)
{
    dialog.findChild<QPushButton *>(QStringLiteral("Confirm_btn"))->click();
    return dialog.result();
}

int cancel(PropertyConfiguration &dialog)
{
    dialog.reject();
    return dialog.result();
}

// One device on its own network and the window that polls it.
struct Bench
{
    SimNetwork net;
    SimDevice *sim = nullptr;
    std::unique_ptr<RestoreWindow::Window> w;
    QString ip;

    MainFrame &frame() { return *w->frame; }
    Ui_MainFrame &ui() { return A::ui(*w->frame); }
    bool transferRunning() { return frame().session().transfer().isRunning(); }

    // The device listed, the window holding what it answers.
    bool start(SimProduct product, int index)
    {
        if (!net.start())
            return false;
        sim = net.addDevice(makeQuvDevice(index, product, 3, true));
        if (!sim)
            return false;
        ip = sim->ip();
        w = std::make_unique<RestoreWindow::Window>();
        return QTest::qWaitFor([&] { return w->decoded(ip); }, HangMs)
            && QTest::qWaitFor([&] { return RestoreWindow::unlikeReplies(A::deviceList(frame()), *sim).isEmpty(); }, HangMs);
    }
    // The property dialog of the device, worked by `work`.
    void runDialog(const std::function<int(PropertyConfiguration &)> &work)
    {
        RestoreWindow::PageInput::select(ui(), ip, false);
        A::propertyDialogRunner(frame()) = work;
        frame().showPropertyConf();
        A::propertyDialogRunner(frame()) = nullptr;
    }
    void pressUpdate()
    {
        QVERIFY(!ui().Update_btn->isHidden());
        QMetaObject::invokeMethod(w->frame.get(), "on_Update_btn_clicked");
        QVERIFY(QTest::qWaitFor([&] { return !transferRunning(); }, HangMs));
        net.takePending();
    }
};

} // namespace

Q_DECLARE_METATYPE(SimProduct)
Q_DECLARE_METATYPE(DeviceChange)

class TestFreshAnswerLo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void deviceKeepsItsChanges_data();
    void deviceKeepsItsChanges();
    void silentDeviceGetsNothing();

private:
    QTemporaryDir dir;
    QTemporaryDir home;
};

void TestFreshAnswerLo::initTestCase()
{
    RestoreWindow::useTemporaryFolders(dir, home, QStringLiteral("test_freshanswer_lo"));
}

void TestFreshAnswerLo::deviceKeepsItsChanges_data()
{
    QTest::addColumn<SimProduct>("product");
    QTest::addColumn<DeviceChange>("change");
    QTest::addColumn<bool>("accepted");
    // Addresses apart from those other loopback tests use.
    QTest::addColumn<int>("index");
    const std::pair<const char *, SimProduct> products[] = {{"four-port node", SimProduct::Quennic},
                                                            {"DMX monitor", SimProduct::Ostavi}};
    const std::pair<const char *, DeviceChange> changes[] = {{"short name", DeviceChange::ShortName},
                                                             {"debug switch", DeviceChange::Debug},
                                                             {"time-out", DeviceChange::Timeout}};
    int index = 1841;
    for (const auto &[product, p] : products) {
        for (const auto &[change, c] : changes) {
            QTest::addRow("%s, %s, dialog accepted", product, change) << p << c << true << index++;
            QTest::addRow("%s, %s, dialog cancelled", product, change) << p << c << false << index++;
        }
    }
}

void TestFreshAnswerLo::deviceKeepsItsChanges()
{
    QFETCH(SimProduct, product);
    QFETCH(DeviceChange, change);
    QFETCH(bool, accepted);
    QFETCH(int, index);
    QSettings().clear();
    Bench b;
    QVERIFY(b.start(product, index));
    SimDeviceState expected = b.sim->state();

    // The location typed on the page: its packet carries the short name too.
    const QString location = QStringLiteral("Buehne links");
    RestoreWindow::PageInput::select(b.ui(), b.ip, false);
    RestoreWindow::PageInput::typeName(b.ui(), 2, location);
    setLocation(expected, location);
    bool ticked = false;
    if (!accepted) {
        // A setting changed in an earlier dialog is held too.
        b.runDialog([&](PropertyConfiguration &dialog) {
            ticked = tickABox(dialog, expected);
            return confirm(dialog);
        });
        QVERIFY2(ticked, "the dialog offers none of the boxes");
    }
    // The device changes a setting while the dialog holds the port.
    bool lent = false;
    b.runDialog([&](PropertyConfiguration &dialog) {
        lent = A::deviceList(b.frame()).lock().cycleSerial() > 0 && !A::deviceList(b.frame()).isBound();
        applyChange(change, b.sim->state());
        applyChange(change, expected);
        if (!accepted)
            return cancel(dialog);
        ticked = tickABox(dialog, expected);
        return confirm(dialog);
    });
    QVERIFY2(lent, "the dialog did not hold the port");
    QVERIFY2(ticked, "the dialog offers none of the boxes");

    const SimDeviceState before = b.sim->state();
    b.pressUpdate();
    // The names and the settings went, once each.
    QCOMPARE(b.sim->state().commands.size(), before.commands.size() + 1);
    QCOMPARE(b.sim->state().settingsPackets, before.settingsPackets + 1);
    // Every settings packet switches Art-Net remote control on.
    expected.quv.artnetRemote = true;
    const QStringList differences = RestoreWindow::differences(repliesOf(expected), b.sim->pollAnswers());
    QVERIFY2(differences.isEmpty(), qPrintable(QStringLiteral("the device does not hold its own change and the user's:\n  ")
                                               + differences.mid(0, 20).join(QStringLiteral("\n  "))));
}

void TestFreshAnswerLo::silentDeviceGetsNothing()
{
    QSettings().clear();
    Bench b;
    QVERIFY(b.start(SimProduct::Quennic, 1871));
    MainFrame &f = b.frame();
    // A short wait for an answer: the read-back's limit.
    f.session().compare().readBack().setTimeLimit(2500);
    QStringList shownBoxes;
    A::messageBoxRunner(f) = [&](QMessageBox &box) { shownBoxes << box.windowTitle() + QLatin1Char('|') + box.text(); };
    SimDeviceState expected = b.sim->state();
    const QString name = QString::fromLatin1(expected.shortName) + QLatin1Char(' ') + b.ip;

    const QString location = QStringLiteral("Saal");
    RestoreWindow::PageInput::select(b.ui(), b.ip, false);
    RestoreWindow::PageInput::typeName(b.ui(), 2, location);
    setLocation(expected, location);
    // The device renames itself and falls silent while the dialog is open.
    b.runDialog([&](PropertyConfiguration &dialog) {
        applyChange(DeviceChange::ShortName, b.sim->state());
        applyChange(DeviceChange::ShortName, expected);
        b.sim->state().silent = true;
        return cancel(dialog);
    });
    const SimDeviceState before = b.sim->state();
    const int logBefore = int(RestoreWindow::logLines(b.ui()).size());
    b.pressUpdate();

    // Nothing reached the device; it was asked.
    QCOMPARE(b.sim->state().commands.size(), before.commands.size());
    QCOMPARE(b.sim->state().settingsPackets, before.settingsPackets);
    QVERIFY(b.sim->state().polls.size() > before.polls.size());
    // The user is told, in a box where he clicked and in the log, naming
    // the device; the edit stays pending.
    const QString line = name + QStringLiteral(": nicht gesendet, das Gerät hat auf die Abfrage vor dem Senden nicht "
                                               "geantwortet; die Änderungen bleiben vorgemerkt.");
    QVERIFY2(RestoreWindow::logLines(b.ui()).mid(logBefore).contains(line),
             qPrintable(RestoreWindow::logLines(b.ui()).mid(logBefore).join(QLatin1Char('\n'))));
    QCOMPARE(shownBoxes.size(), 1);
    QVERIFY2(shownBoxes.first().startsWith(QStringLiteral("Nicht gesendet|")), qPrintable(shownBoxes.first()));
    QVERIFY2(shownBoxes.first().contains(QLatin1Char('\n') + name), qPrintable(shownBoxes.first()));
    QVERIFY(!b.ui().Update_btn->isHidden());

    // Answering again, the device gets the edit and keeps its own name.
    b.sim->state().silent = false;
    b.pressUpdate();
    QCOMPARE(b.sim->state().commands.size(), before.commands.size() + 1);
    QCOMPARE(shownBoxes.size(), 1);
    const QStringList differences = RestoreWindow::differences(repliesOf(expected), b.sim->pollAnswers());
    QVERIFY2(differences.isEmpty(), qPrintable(differences.mid(0, 20).join(QStringLiteral("\n  "))));
}

QTEST_MAIN(TestFreshAnswerLo)
#include "test_freshanswer_lo.moc"
