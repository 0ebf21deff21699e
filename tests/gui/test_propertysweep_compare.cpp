// The property dialog swept in compare mode (tests/gui/propertysweep.h),
// for every product family: named variants and seeded random states, every
// field of the dialog and of the Ethernet, dimmer and port dialogs it opens
// given another legal value, the dialog accepted in the window. The edit
// goes into the device's reference; the device's item must then be marked,
// and the conflict answered with "Senden" must bring the edit to the
// simulated device exactly as Update does in standard mode, or the log says
// why it did not go. No sockets: the window runs over a fake link.
// LV_SWEEP_ALL=1 prints every case's faults, not only the first of a kind.

#include "propertysweep.h"

#include "files/core/devicefilewriter.h"
#include "files/fileui.h"

#include <QTemporaryDir>

using namespace PropertySweep;
using F = SimVariants::Family;

namespace {

// Answers the file dialogs with a prepared path and every box with OK.
class AnsweringFileUi : public FileUi
{
public:
    QString next;
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override { return next; }
    void critical(QWidget *, const QString &, const QString &) override {}
    void information(QWidget *, const QString &, const QString &) override {}
};

} // namespace

class TestPropertySweepCompare : public QObject
{
    Q_OBJECT
private slots:
    void families_data() { Group::rows(SimVariants::families()); }
    // One family per row, and per row the check that every field its
    // dialogs offered reached a device.
    void families() { group.family(); }
    void railControllerPin_data();
    void railControllerPin();
    void uncarriedBesideCarried_data();
    void uncarriedBesideCarried();
    void railControllerRemoteThenEdit();

private:
    Group group{true};
};

void TestPropertySweepCompare::railControllerPin_data()
{
    QTest::addColumn<bool>("compareMode");
    QTest::newRow("standard mode") << false;
    QTest::newRow("compare mode") << true;
}

// The rail controller's PIN goes in no packet (its bytes are the remote
// protocol's): the PIN box shows the PIN the device's bytes give, greyed
// with that reason, and takes no key, so nothing is pending or marked and
// no line names a PIN, in either mode.
void TestPropertySweepCompare::railControllerPin()
{
    QFETCH(bool, compareMode);
    Rig rig(compareMode);
    const QList<State> caldrix = states(F::Caldrix, 0, 0x9E00 + quint32(F::Caldrix));
    QVERIFY(!caldrix.isEmpty());
    QVERIFY(rig.list(caldrix.first()));
    const Field *pin = fieldNamed(QStringLiteral("PIN_edit"));
    QVERIFY(pin);
    QRandomGenerator g(5);
    bool delivered = false, refused = false;
    const QStringList faults = rig.edit(*pin, g, &delivered, &refused);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    QVERIFY2(refused, "the PIN box took an edit");
    QVERIFY(!delivered);

    // The PIN the device's bytes 234 and 235 give: their number, "off" for 0.
    const quint16 number = rig.device().quv.pinNumber;
    const QString devicePin = number == 0 ? QStringLiteral("off") : QString::number(number);
    bool enabled = true;
    QString before, after, tip;
    const Rig::DialogRun run = rig.runDialog([&](PropertyConfiguration &dialog) {
        dialog.prompts.nothingChanged = [](QWidget *) {};
        auto *pages = dialog.findChild<QStackedWidget *>(QStringLiteral("Contents_widget"));
        auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("PIN_edit"));
        pages->setCurrentWidget(dialog.findChild<QWidget *>(QStringLiteral("Options_page")));
        enabled = edit->isEnabled();
        before = edit->text();
        tip = edit->toolTip();
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClicks(edit, QStringLiteral("4711"));
        QTest::keyClick(edit, Qt::Key_Return);
        after = edit->text();
    });
    QVERIFY(!enabled);
    QCOMPARE(before, devicePin);
    QCOMPARE(after, devicePin);
    QCOMPARE(tip, QStringLiteral("Kein Paket dieses Geräts trägt eine PIN: an ihrer Stelle trägt es das "
                                 "Remoteprotokoll (Erweitert)"));
    // Nothing changed: "Übernehmen" has nothing to take.
    QVERIFY(!run.accepted);
    QVERIFY(!run.pending);
    QVERIFY2(!run.editLog.contains(QStringLiteral("PIN")), qPrintable(run.editLog));
}

void TestPropertySweepCompare::uncarriedBesideCarried_data()
{
    QTest::addColumn<bool>("compareMode");
    QTest::newRow("standard mode") << false;
    QTest::newRow("compare mode") << true;
}

// A later gateway of firmware 2.50 takes its ports in the long records,
// which carry the transmit universe but no receive universe. A file of the
// device with both changed on port 3, brought in through the property
// dialog: the edit (compare mode: and the Send) names the receive
// universe as not sent, in the words of its control, although the port
// packet goes; the simulated device holds the new transmit universe and its
// old receive universe, and nothing stays pending.
void TestPropertySweepCompare::uncarriedBesideCarried()
{
    QFETCH(bool, compareMode);
    Rig rig(compareMode);
    std::optional<State> gateway;
    for (const State &s : states(F::Brontel2, 0, 0x9E00 + quint32(F::Brontel2))) {
        if (s.name == QLatin1String("gateway 2.50"))
            gateway = s;
    }
    QVERIFY(gateway);
    QVERIFY(rig.list(*gateway));
    const SimDeviceState before = rig.device();
    QCOMPARE(before.qnrmLayout, 17);
    const PortConfig was = before.ports.at(2);

    // The device's file, port 3's universes changed by hand.
    std::unique_ptr<Device> file = rig.listed();
    QVERIFY(file);
    PortConfig &port3 = *portTablesOf(file.get())->getPortConfig().at(2);
    const int transmit = (was.getTX_Uni() + 7) & 0x7FFF;
    port3.setTX_Uni(transmit);
    port3.setRX_Uni(port3.getRX_Uni() + 9);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gateway.xml"));
    {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QVERIFY(DeviceFileWriter::writeSingleDevice(out, file.get()));
    }

    auto files = std::make_shared<AnsweringFileUi>();
    files->next = path;
    const Rig::DialogRun run = rig.runDialog([&](PropertyConfiguration &dialog) {
        dialog.setFileUi(files);
        dialog.findChild<QPushButton *>(QStringLiteral("Filesearch_btn"))->click();
    });
    QVERIFY2(run.faults.isEmpty(), qPrintable(run.faults.join(QLatin1Char('\n'))));
    QVERIFY(run.pending);
    const QString named = rig.treeKey() + QStringLiteral(": Änderungen nicht gesendet: kein Paket überträgt Port 3: RX Universe.");
    const auto linesNaming = [](const QString &log) {
        QStringList out;
        for (const QString &line : log.split(QLatin1Char('\n'))) {
            if (line.contains(QLatin1String("kein Paket")))
                out << line.mid(line.indexOf(QLatin1String(") ")) + 2); // without the time
        }
        return out;
    };
    QCOMPARE(linesNaming(run.editLog), QStringList{named});

    QSet<quint16> sent;
    bool stillPending = true;
    QString updateLog;
    const QStringList faults = rig.send(before.address, &sent, &stillPending, &updateLog);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    QVERIFY2(sent.contains(SimPorts::OpPorts), qPrintable(updateLog));
    // A pending edit holds only what a packet carries: the Update has
    // nothing more to name. A compare mode's reference is whole: its Send
    // names it.
    QCOMPARE(linesNaming(updateLog), compareMode ? QStringList{named} : QStringList{});
    QVERIFY(!stillPending);
    // The device's own state: the transmit universe arrived, the receive
    // universe stayed.
    QCOMPARE(rig.device().ports.at(2).getTX_Uni(), transmit);
    QCOMPARE(rig.device().ports.at(2).getRX_Uni(), was.getRX_Uni());
    // And its next port reply gives the listed device the new one.
    const std::unique_ptr<Device> listed = rig.listed();
    QCOMPARE(portTablesOf(listed.get())->getPortConfig().at(2)->getTX_Uni(), transmit);
}

// The rail controller's PIN follows its remote switch: after the switch
// went off through a Send, the reference holds the PIN the device derives,
// so a later edit names no PIN the user never touched.
void TestPropertySweepCompare::railControllerRemoteThenEdit()
{
    Rig rig(true);
    rig.keepReferences = true;
    const QList<State> caldrix = states(F::Caldrix, 0, 0x9E00 + quint32(F::Caldrix));
    QVERIFY(!caldrix.isEmpty());
    QVERIFY(rig.list(caldrix.first()));
    const Field *remote = fieldNamed(QStringLiteral("remoteprot_cb"));
    QVERIFY(remote);
    bool delivered = false, refused = false;
    bool off = false;
    for (quint32 seed = 1; seed < 40 && !off; ++seed) {
        QRandomGenerator g(seed);
        const QStringList faults = rig.edit(*remote, g, &delivered, &refused);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        off = rig.lastOutcome().what.endsWith(QStringLiteral("-> aus"));
    }
    QVERIFY2(off, "the remote switch never went off");
    QVERIFY(delivered);
    // Another field edited: the edit names nothing no packet carries.
    QStringList shownFaults;
    const QSet<QString> offered = rig.survey(&shownFaults);
    const Field *other = nullptr;
    for (const Field &f : fields()) {
        const QString name = QLatin1String(f.widget);
        if (!other && offered.contains(name) && f.dialog == Dialog::Property && !opensOthers(name)
            && name != QLatin1String("PIN_edit"))
            other = &f;
    }
    QVERIFY(other);
    QRandomGenerator g(7);
    const QStringList faults = rig.edit(*other, g, &delivered, &refused);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    QVERIFY2(!rig.lastOutcome().editLog.contains(QStringLiteral("kein Paket überträgt")),
             qPrintable(rig.lastOutcome().what + QStringLiteral(": ") + rig.lastOutcome().editLog));
}

QTEST_MAIN(TestPropertySweepCompare)
#include "test_propertysweep_compare.moc"
