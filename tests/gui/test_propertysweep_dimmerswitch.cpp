// The property dialog swept through its own widgets into the simulated
// devices (tests/gui/propertysweep.h), for the dimmer, the switch device and the DMX monitor: named variants and seeded
// random states, every field of the dialog and of the Ethernet, dimmer and
// port dialogs it opens given another legal value, the dialog accepted in
// the window, Update pressed and the packets taken by the simulated device.
// The device's replies must show the edit and nothing else, or the control
// refuses it, or the log says why it did not go; a field shows the
// device's own value when the dialog opens. No sockets: the window runs
// over a fake link.
// LV_SWEEP_ALL=1 prints every case's faults, not only the first of a kind.

#include "propertysweep.h"

Q_DECLARE_METATYPE(SimVariants::Family)

using namespace PropertySweep;

namespace {

using F = SimVariants::Family;
const F Families[] = {F::Dravin, F::Solvane, F::Ostavi};
constexpr int RandomStates = 2;

bool report(const QStringList &faults)
{
    for (const QString &f : faults)
        qInfo().noquote() << f;
    return faults.isEmpty();
}

} // namespace

class TestPropertySweepDimmerSwitch : public QObject
{
    Q_OBJECT
private slots:
    void families_data();
    void families();
    void everyOfferedFieldReachedADevice();

private:
    std::set<QString> delivered;
    std::set<QString> offered;
};

void TestPropertySweepDimmerSwitch::families_data()
{
    QTest::addColumn<SimVariants::Family>("family");
    for (const F f : Families)
        QTest::newRow(SimVariants::familyName(f).constData()) << f;
}

void TestPropertySweepDimmerSwitch::families()
{
    QFETCH(SimVariants::Family, family);
    const QStringList faults = sweep(family, RandomStates, 0x9E00 + quint32(family), &delivered, &offered);
    QVERIFY2(report(faults), qPrintable(QStringLiteral("%1 kinds of fault, each named above").arg(faults.size())));
}

// A field the dialogs offered whose edit never reached a device judged
// nothing.
void TestPropertySweepDimmerSwitch::everyOfferedFieldReachedADevice()
{
    QStringList never;
    for (const QString &f : offered) {
        if (!delivered.count(f))
            never << f;
    }
    QVERIFY2(never.isEmpty(), qPrintable(QStringLiteral("never sent: ") + never.join(QStringLiteral(", "))));
}

QTEST_MAIN(TestPropertySweepDimmerSwitch)
#include "test_propertysweep_dimmerswitch.moc"
