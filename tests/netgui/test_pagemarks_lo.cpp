// The port page's marks and the end of a sent value, end to end on adapter
// "lo": the real poll thread and a simulated four-port node. A port value
// typed on the page is shown in italics, its tooltip naming its origin and
// the device's value, on the universe box and the label under the picture;
// typed back to the device's value it is plain again. A device that stops
// answering after an Update shows what went until the (shortened) time
// limit of polling, then what it last reported, saying in the read-back's
// words that it did not confirm what went, on the base rows and the port
// page alike, with the read-back check on and off; its next answers end it.

#include "answermark.h"
#include "gui/mainframeaccess.h"
#include "netgui/restorewindow.h"
#include "ui_mainframe.h"

#include "core/testhome.h"
#include "model/devices/device.h"
#include "sim/simbytes.h"
#include "sim/simnetwork.h"
#include "sim/simquvdevice.h"
#include "transfer/core/comparecontroller.h"

#include <QtTest>

#include <QAbstractItemDelegate>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <functional>

using A = MainFrameAccess;
using RestoreWindow::itemAt;

namespace {

// Reached only when the program or the poll thread hangs.
constexpr int HangMs = 120000;
// The time limit of polling the tests give a silent device.
constexpr qint64 ShortLimitMs = 1500;
// The limit of the row that stops polling: far above the refresh or two
// of polling before the stop, so only a stop counted as waiting reaches it.
constexpr qint64 StoppedLimitMs = 3000;

// A four-port node of firmware 2.x whose port 1 takes universe `universe`
// as an input.
SimDeviceState node(int index, int universe)
{
    SimDeviceState s = makeQuvDevice(index, SimProduct::Quennic, index % 50, true);
    s.quv.portsIn.replace(0, 10, SimBytes::portBlock(0x01, 0x80, universe, 0, 3, 0x00F0));
    s.versionHi = s.quv.versionHi = 2;
    s.versionLo = s.quv.versionLo = 12;
    return s;
}

// Refreshes a page may take to show what it must: the refill runs at
// every refresh.
constexpr int FollowRefreshes = 4;

struct Window : RestoreWindow::Window
{
    Ui_MainFrame &ui = A::ui(*frame);
    int refreshes = 0;

    Window()
    {
        QObject::connect(&frame->session().poll(), &PollController::refreshDue, frame.get(), [this] { ++refreshes; });
    }
    // Once what the page must show is decided, it shows it within a few
    // refreshes: a page that does not fails here in seconds, saying what
    // it shows, not at the limit of a wait for time.
    void follows(const std::function<QString()> &problem)
    {
        const int until = refreshes + FollowRefreshes;
        QString seen;
        QTRY_VERIFY_WITH_TIMEOUT((seen = problem()).isEmpty() || refreshes >= until, HangMs);
        QVERIFY2(seen.isEmpty(), qPrintable(QStringLiteral("%1 refreshes later: ").arg(FollowRefreshes) + seen));
    }

    void select(const QString &ip, bool ports) { RestoreWindow::PageInput::select(ui, ip, ports); }
    void typeName(int row, const QString &text) { RestoreWindow::PageInput::typeName(ui, row, text); }
    void typeUniverse(const QString &text) { RestoreWindow::PageInput::typeUniverse(ui, text); }
    // What the base row of the short name shows, for a failure's message.
    QString nameRow() const
    {
        return QStringLiteral("short name \"%1\" %2, tooltip \"%3\"")
            .arg(name(), nameItalic() ? QStringLiteral("italic") : QStringLiteral("plain"), nameMark());
    }
    QString nameMark() const { return ui.BaseInfo_table->item(1, 1)->toolTip(); }
    QString name() const { return ui.BaseInfo_table->item(1, 1)->text(); }
    bool nameItalic() const { return ui.BaseInfo_table->item(1, 1)->font().italic(); }
};

// A control shows `text` in italics with a tooltip that ends with `mark`,
// or, `mark` empty, in plain type with no mark in its tooltip (`marks`:
// any of the page's words). Empty when it does.
QString marked(const QWidget *control, const QString &text, const QString &mark)
{
    const auto *edit = qobject_cast<const QLineEdit *>(control);
    const auto *label = qobject_cast<const QLabel *>(control);
    const QString shown = edit ? edit->text() : label ? label->text() : QString();
    const QString problem = QStringLiteral("%1 shows \"%2\" %3, tooltip \"%4\"")
                                .arg(control->objectName(), shown,
                                     control->font().italic() ? QStringLiteral("italic") : QStringLiteral("plain"),
                                     control->toolTip());
    if (shown != text)
        return problem;
    if (mark.isEmpty()) {
        const bool anyMark = control->toolTip().contains(QStringLiteral("das Gerät meldet"))
            || control->toolTip().contains(QStringLiteral("Keine Rückmeldung"));
        return control->font().italic() || anyMark ? problem : QString();
    }
    return control->font().italic() && control->toolTip().endsWith(mark) ? QString() : problem;
}

QString firstOf(const QString &problem, const QString &next)
{
    return problem.isEmpty() ? next : problem;
}

const QString EditMark = QStringLiteral("Vorgemerkte Änderung; das Gerät meldet: %1");
const QString SentMark = QStringLiteral("Gesendet, vom Gerät noch nicht gemeldet; das Gerät meldete zuletzt: %1");
const QString NotConfirmed = QStringLiteral(
    "Keine Rückmeldung nach der Datenübertragung: gesendet wurde %1, das Gerät meldete zuletzt den gezeigten Wert");

} // namespace

class TestPageMarksLo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void portValueFromACopyIsMarked();
    void silentAfterAnUpdate_data();
    void silentAfterAnUpdate();

private:
    QTemporaryDir dir;
    QTemporaryDir home;
};

void TestPageMarksLo::initTestCase()
{
    QVERIFY(dir.isValid());
    QVERIFY(TestHome::use(home));
    QCoreApplication::setOrganizationName(QStringLiteral("LumivarkTest"));
    QCoreApplication::setApplicationName(QStringLiteral("test_pagemarks_lo"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
}

// Port 1's universe typed on the page: the box and the label under the
// picture show the typed value in italics, naming the device's; the other
// ports are the device's, plain. Typed back to the device's value, nothing
// is marked.
void TestPageMarksLo::portValueFromACopyIsMarked()
{
    QSettings().clear();
    SimNetwork net;
    QVERIFY(net.start());
    SimDevice *sim = net.addDevice(node(1891, 341));
    QVERIFY(sim);
    const QString ip = sim->ip();
    Window w;
    QTRY_VERIFY_WITH_TIMEOUT(w.decoded(ip), HangMs);
    w.select(ip, true);
    QCOMPARE(marked(w.ui.Uni1_edit, QStringLiteral("341"), {}), QString());

    w.typeUniverse(QStringLiteral("12"));
    // The edit is held: the pending bar says so.
    QTRY_VERIFY_WITH_TIMEOUT(!w.ui.Update_btn->isHidden(), HangMs);
    w.follows([&] { return marked(w.ui.Uni1_edit, QStringLiteral("12"), EditMark.arg(341)); });
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(marked(w.ui.Port1_lbl, QStringLiteral("12"), EditMark.arg(341)), QString());
    // The label keeps saying what it is before the mark.
    QVERIFY2(w.ui.Port1_lbl->toolTip().startsWith(QStringLiteral("Universe von Port 1\n")),
             qPrintable(w.ui.Port1_lbl->toolTip()));
    for (const QWidget *other : {static_cast<QWidget *>(w.ui.Uni2_edit), static_cast<QWidget *>(w.ui.Port2_lbl)})
        QVERIFY2(!other->font().italic(), qPrintable(other->objectName()));
    // The base rows: the names are the device's, unmarked.
    QVERIFY(!w.nameItalic());

    w.typeUniverse(QStringLiteral("341"));
    QTRY_VERIFY_WITH_TIMEOUT(w.ui.Update_btn->isHidden(), HangMs);
    w.follows([&] { return marked(w.ui.Uni1_edit, QStringLiteral("341"), {}); });
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(marked(w.ui.Port1_lbl, QStringLiteral("341"), {}), QString());
    QCOMPARE(w.ui.Port1_lbl->toolTip(), QStringLiteral("Universe von Port 1"));
}

void TestPageMarksLo::silentAfterAnUpdate_data()
{
    QTest::addColumn<bool>("replyCheck");
    // Addresses apart: the device of the row before may still answer.
    QTest::addColumn<int>("index");
    // How long polling stops once the wait for an answer has begun (0: it
    // does not), and the time limit of polling.
    QTest::addColumn<int>("stoppedMs");
    QTest::addColumn<qint64>("limitMs");
    QTest::newRow("read-back check on") << true << 1892 << 0 << ShortLimitMs;
    // No read-back to give up: the page ends the wait by itself.
    QTest::newRow("read-back check off") << false << 1893 << 0 << ShortLimitMs;
    // Phantom mode stops polling for twice the limit: that time is no wait
    // for an answer, the page still shows what went when polling resumes.
    QTest::newRow("read-back check off, polling stopped") << false << 1894 << int(2 * StoppedLimitMs)
                                                          << StoppedLimitMs;
}

// An Update of the short name and port 1's universe to a device that stops
// answering: what went, marked as sent, until the time limit of polling;
// then the device's last report, marked with the read-back's words naming
// what went, and one log line saying the device did not answer; the
// device's next answers (it took what went) end it. Each step is judged
// within a few refreshes of the moment it is decided (the limit passed
// while polling ran, the device's fresh replies listed), so a page that
// does not follow fails in seconds, saying what it shows.
void TestPageMarksLo::silentAfterAnUpdate()
{
    QFETCH(bool, replyCheck);
    QFETCH(int, index);
    QFETCH(int, stoppedMs);
    QFETCH(qint64, limitMs);
    QSettings().clear();
    SimNetwork net;
    QVERIFY(net.start());
    SimDevice *sim = net.addDevice(node(index, 342));
    QVERIFY(sim);
    const QString ip = sim->ip();
    Window w;
    MainFrame &f = *w.frame;
    f.session().compare().setReplyCheck(replyCheck);
    f.session().compare().readBack().setTimeLimit(limitMs);
    f.session().pages().setTimeLimit(limitMs);
    QTRY_VERIFY_WITH_TIMEOUT(w.decoded(ip), HangMs);
    const QString before = QString::fromLatin1(sim->state().shortName);
    const QString name = QStringLiteral("Alt%1").arg(index % 100);
    w.select(ip, false);
    w.typeName(1, name);
    w.select(ip, true);
    w.typeUniverse(QStringLiteral("12"));

    // Everything the device sent before is decoded; from now on it answers
    // no poll.
    AnswerMark::set(*sim, "last");
    sim->state().pollsToAnswer = 1;
    QTRY_VERIFY_WITH_TIMEOUT(AnswerMark::listed(A::deviceList(f), ip, "last"), HangMs);
    QCOMPARE(sim->state().pollsToAnswer, 0);

    QVERIFY(!w.ui.Update_btn->isHidden());
    QMetaObject::invokeMethod(&f, "on_Update_btn_clicked");
    w.updated(net);
    QCOMPARE(sim->state().shortName, name.toLatin1());
    // What went, marked as sent.
    QCOMPARE(w.name(), name);
    QCOMPARE(w.nameMark(), SentMark.arg(before));
    QCOMPARE(marked(w.ui.Uni1_edit, QStringLiteral("12"), SentMark.arg(342)), QString());
    const DeviceId id = [&] {
        auto locked = A::deviceList(f).lock();
        return locked.idOf(locked.findByIP(ip));
    }();

    // The waits for an answer count polling time from the first refresh
    // after the Update: from then on they are at least `polling`.
    const int refreshed = f.session().poll().cycleCount();
    QTRY_VERIFY_WITH_TIMEOUT(f.session().poll().cycleCount() > refreshed, HangMs);
    QElapsedTimer polling;
    polling.start();

    if (stoppedMs > 0) {
        // Phantom mode stops polling.
        w.ui.actionphantommode->setChecked(true);
        QVERIFY(f.session().poll().isPaused());
        // The stop itself is what is tested: it lasts longer than the limit.
        QTest::qWait(stoppedMs);
        // Polling starts again, counting its refreshes from zero.
        w.ui.actionphantommode->setChecked(false);
        QVERIFY(!f.session().poll().isPaused());
        // The first refresh after the stop: the wait goes on from where it
        // was, far from the limit, and from here on it is at least
        // `polling` again.
        QTRY_VERIFY_WITH_TIMEOUT(f.session().poll().cycleCount() > 0, HangMs);
        polling.restart();
        QVERIFY2(!f.session().pages().unconfirmed(id) && w.nameMark() == SentMark.arg(before),
                 qPrintable(QStringLiteral("polling stopped for %1 ms counted as a wait for an answer: ")
                                .arg(stoppedMs)
                            + w.nameRow()));
    }

    // The limit passed while polling ran (the read-back's line, where it
    // runs; else the page's own wait): within a few refreshes the page
    // shows the device's last report in the read-back's words.
    QTRY_VERIFY_WITH_TIMEOUT(polling.elapsed() >= limitMs, HangMs);
    // Named as the device last named itself, with its address.
    const QString noReply =
        QStringLiteral("Keine Rückmeldung nach der Datenübertragung für %1 (%2)").arg(before, ip);
    w.follows([&] {
        if (!w.ui.Log_textfield->toPlainText().contains(noReply))
            return QStringLiteral("no line \"%1\" in the log; the page: %2").arg(noReply, w.nameRow());
        if (w.name() != before || w.nameMark() != NotConfirmed.arg(name) || !w.nameItalic())
            return w.nameRow();
        return firstOf(marked(w.ui.Uni1_edit, QStringLiteral("342"), NotConfirmed.arg(12)),
                       marked(w.ui.Port1_lbl, QStringLiteral("342"), NotConfirmed.arg(12)));
    });
    if (QTest::currentTestFailed())
        return;
    QVERIFY(f.session().pages().unconfirmed(id));
    // Said once in the log, whichever wait gave up (the read-back's, or the
    // page's own where no read-back runs).
    QCOMPARE(w.ui.Log_textfield->toPlainText().count(noReply), 1);
    // The tree names the device by the name it reports.
    QVERIFY(itemAt(w.ui.Device_tree, ip)->text(0).startsWith(before + QLatin1Char(' ')));

    // It answers again, holding what went: once the list holds its fresh
    // replies to a poll (the node's port records ride in its maker reply),
    // nothing is marked within a few refreshes.
    const quint64 silentUntil = w.cycle();
    sim->state().pollsToAnswer = -1;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            auto locked = A::deviceList(f).lock();
            const Device *live = locked.find(id);
            const FreshReplies replies = live ? locked.freshReplies(live) : FreshReplies{};
            return replies.artPollReply > silentUntil && replies.quvReply > silentUntil;
        }(),
        HangMs);
    w.follows([&] {
        if (w.name() != name || !w.nameMark().isEmpty() || w.nameItalic())
            return w.nameRow();
        return marked(w.ui.Uni1_edit, QStringLiteral("12"), {});
    });
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(!f.session().pages().unconfirmed(id),
             qPrintable(QStringLiteral("the device's fresh answers did not end the unconfirmed Update; the page: ")
                        + w.nameRow()));
}

QTEST_MAIN(TestPageMarksLo)
#include "test_pagemarks_lo.moc"
