// The property dialog swept through its own widgets into the simulated
// devices (tests/gui/propertysweep.h), for the four-port nodes of every generation and the supply node: named variants and seeded
// random states, every field of the dialog and of the Ethernet, dimmer and
// port dialogs it opens given another legal value, the dialog accepted in
// the window, Update pressed and the packets taken by the simulated device.
// The device's replies must show the edit and nothing else, or the control
// refuses it, or the log says why it did not go; a field shows the
// device's own value when the dialog opens. No sockets: the window runs
// over a fake link.
// LV_SWEEP_ALL=1 prints every case's faults, not only the first of a kind.

#include "propertysweep.h"

using namespace PropertySweep;

class TestPropertySweepNodes : public QObject
{
    Q_OBJECT
private slots:
    void everyWidgetKnown();
    void families_data() { Group::rows(familiesOf(Program::Nodes)); }
    // One family per row, and per row the check that every field its
    // dialogs offered reached a device.
    void families() { group.family(); }

private:
    Group group;
};

// The table follows the forms: a widget that takes input is edited by the
// sweep or listed with why not, and every row names a widget of a form.
void TestPropertySweepNodes::everyWidgetKnown()
{
    FakeArtNetLink link;
    Dravin dimmer;
    dimmer.setProduct_type(QStringLiteral("OemQuvDravin"));
    PropertyConfiguration property(&dimmer, link, nullptr);
    AdvancedEthernetConfig ethernet(&dimmer);
    AdvancedDimConfig dim(&dimmer);
    QStringList unknown;
    QStringList all;
    for (QWidget *top : std::initializer_list<QWidget *>{&property, &ethernet, &dim}) {
        unknown += unlistedWidgets(top);
        for (QWidget *w : top->findChildren<QWidget *>())
            all << w->objectName();
    }
    QVERIFY2(unknown.isEmpty(), qPrintable(QStringLiteral("neither edited nor listed: ") + unknown.join(QStringLiteral(", "))));
    QStringList stale;
    for (const Field &f : fields()) {
        if (!all.contains(QLatin1String(f.widget)))
            stale << QLatin1String(f.widget);
    }
    for (const auto &[widget, why] : notDriven()) {
        if (!all.contains(QLatin1String(widget)))
            stale << QLatin1String(widget);
    }
    QVERIFY2(stale.isEmpty(), qPrintable(QStringLiteral("no such widget: ") + stale.join(QStringLiteral(", "))));
}

QTEST_MAIN(TestPropertySweepNodes)
#include "test_propertysweep_nodes.moc"
