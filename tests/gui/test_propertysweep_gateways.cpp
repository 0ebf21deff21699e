// The property dialog swept through its own widgets into the simulated
// devices (tests/gui/propertysweep.h), for the gateway of each generation (the third on firmware 3.x among them): named variants and seeded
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

class TestPropertySweepGateways : public QObject
{
    Q_OBJECT
private slots:
    void families_data() { Group::rows(familiesOf(Program::Gateways)); }
    // One family per row, and per row the check that every field its
    // dialogs offered reached a device.
    void families() { group.family(); }

private:
    Group group;
};

QTEST_MAIN(TestPropertySweepGateways)
#include "test_propertysweep_gateways.moc"
