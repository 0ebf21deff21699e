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

using namespace PropertySweep;
using F = SimVariants::Family;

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
// switch's): standard mode keeps the edit pending and the Update names it;
// compare mode marks nothing no Send could clear, and names it at the edit
// in the same words.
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
    QVERIFY(!refused);
    const Rig::Outcome &made = rig.lastOutcome();
    const QString named = QStringLiteral(": Änderungen nicht gesendet: kein Paket überträgt PIN.");
    QCOMPARE(made.pending, !compareMode);
    const QString &log = compareMode ? made.editLog : made.updateLog;
    QVERIFY2(log.contains(rig.treeKey() + named), qPrintable(log));
    QVERIFY(!made.stillPending);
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
        off = rig.lastOutcome().what.endsWith(QStringLiteral("-> off"));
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
