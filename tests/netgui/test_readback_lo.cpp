// The read-back check on adapter "lo": the real poll thread and device list,
// a simulated device answering; what a transfer would record is recorded
// directly, and the window writes its line once the device answered freshly.

#include "answermark.h"
#include "gui/mainframeaccess.h"
#include "ui_mainframe.h"
#include "model/net/udpartnetlink.h"

#include "model/devices/clone.h"
#include "model/devices/device.h"
#include "model/discovery/devicelist.h"
#include "sim/simnetwork.h"

#include <QtTest>

#include <QPlainTextEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

using A = MainFrameAccess;

class TestReadBackLo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void linesAfterFreshReplies();

private:
    QTemporaryDir dir;
};

void TestReadBackLo::initTestCase()
{
    QVERIFY(dir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("LumivarkTest"));
    QCoreApplication::setApplicationName(QStringLiteral("test_readback_lo"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
}

void TestReadBackLo::linesAfterFreshReplies()
{
    SimNetwork net;
    QVERIFY(net.start());
    SimDeviceState state = SimDeviceState::make(0);
    state.pollAnswers = {SimReplyKind::ArtPollReply, SimReplyKind::QuvReply};
    SimDevice *sim = net.addDevice(state);
    QVERIFY(sim);
    const QString ip = sim->ip();

    UdpArtNetLink link;
    auto frame = std::make_unique<MainFrame>(link, nullptr);
    QMetaObject::invokeMethod(frame.get(), "adapterChosen", Q_ARG(QString, QStringLiteral("lo")));
    DeviceList &list = A::deviceList(*frame);
    list.setTimings({100, 150, 300});
    frame->session().compare().setReplyCheck(true);
    frame->show();
    frame->startRefresh();
    QTRY_VERIFY_WITH_TIMEOUT(list.lock().findByIP(ip) != nullptr, 60000);

    const auto snapshot = [&](const QString &longname) {
        auto locked = list.lock();
        Device *d = locked.findByIP(ip);
        std::shared_ptr<Device> copy(cloneDevice(d));
        if (!longname.isEmpty())
            copy->setLongname(longname);
        return std::make_pair(locked.idOf(d), std::shared_ptr<const Device>(copy));
    };
    const auto log = [&] { return A::ui(*frame).Log_textfield->toPlainText(); };

    // What went out is what the device reports: the green line.
    auto [key, same] = snapshot(QString());
    QVERIFY(frame->session().compare().recordReadBack(key, same, ReadBack::Settings));
    QTRY_VERIFY_WITH_TIMEOUT(log().contains(QStringLiteral("Prüfung der Datenübertragung erfolgreich für ") + ip), 60000);
    QVERIFY(!frame->session().compare().awaitingReplyCheck());

    // A name the device kept: the warning names it.
    auto [key2, renamed] = snapshot(QStringLiteral("sent name"));
    QVERIFY(frame->session().compare().recordReadBack(key2, renamed, ReadBack::Names));
    QTRY_VERIFY_WITH_TIMEOUT(log().contains(QStringLiteral("Datenübertragung mit Abweichungen abgeschlossen für ") + ip), 60000);
    QVERIFY(log().contains(QStringLiteral("Unterschiede bei folgenden Eigenschaften:\nLangname\n")));

    // Silent: the no-reply line after the (short) limit of polling time.
    // Replies the simulated device sent before (it answers from this
    // thread's event loop, so they can lag) are drained first: it answers
    // one more poll, marked, and then none; once the list holds the mark,
    // nothing it sent is still on its way.
    AnswerMark::set(*sim, "last");
    sim->state().pollsToAnswer = 1;
    QTRY_VERIFY_WITH_TIMEOUT(AnswerMark::listed(list, ip, "last"), 60000);
    QCOMPARE(sim->state().pollsToAnswer, 0);
    sim->state().silent = true;
    frame->session().compare().readBack().setTimeLimit(500);
    auto [key3, silent] = snapshot(QString());
    QVERIFY(frame->session().compare().recordReadBack(key3, silent, ReadBack::Settings));
    // The device by the name it reports and its address.
    const QString noReply = QStringLiteral("Keine Rückmeldung nach der Datenübertragung für %1 (%2)")
                                .arg(QString::fromLatin1(sim->state().shortName), ip);
    QTRY_VERIFY_WITH_TIMEOUT(log().contains(noReply), 60000);
    QVERIFY(frame->session().compare().readBack().isEmpty());
    frame->close();
}

QTEST_MAIN(TestReadBackLo)
#include "test_readback_lo.moc"
