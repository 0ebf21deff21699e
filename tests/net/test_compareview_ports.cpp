// The device list's compare view shows each port's universe as the
// simulated device reports it: the replies decoded by the device list, the
// view's port cells read from the listed object. No sockets.
#include "net/restoreround.h"

#include "files/core/comparecells.h"

#include <QtTest>

using namespace RestoreRound;

class TestCompareViewPorts : public QObject
{
    Q_OBJECT
private slots:
    void outputUniverse_data();
    void outputUniverse();
};

void TestCompareViewPorts::outputUniverse_data()
{
    QTest::addColumn<QString>("variant");
    // The record of port 1 in the device's port reply.
    QTest::addColumn<int>("record");
    for (const char *rail : {"rail-mount node 1.50", "rail-mount node 2.00", "rail-mount node 2.40",
                             "rail-mount node 3.10 rtems"})
        QTest::newRow(rail) << QString::fromLatin1(rail) << 0;
    // A later gateway's records start at port 1, the first gateway's after
    // its two inputs.
    QTest::newRow("gateway 2.50") << QStringLiteral("gateway 2.50") << 0;
    QTest::newRow("gateway 1.90 rtems") << QStringLiteral("gateway 1.90 rtems") << 2;
}

// Port 1 an output on universe 77: the long records (layout 17) report it
// in their universe list, the short ones (layout 16) as the receive
// universe; the other field is not in the reply at all.
void TestCompareViewPorts::outputUniverse()
{
    QFETCH(QString, variant);
    QFETCH(int, record);
    SimDeviceState sim = RestoreRound::variant(variant.toLatin1().constData());
    QVERIFY2(sim.ports.size() > record, qPrintable(variant));
    PortConfig &p = sim.ports[record];
    p.setPort_Conf(1);
    p.setRX_Uni(77);
    QByteArray universes(32, '\0');
    universes[1] = char(77);
    p.setUniverses(universes);
    const bool longRecords = sim.qnrmLayout == 17;

    SimDevice device(sim);
    const std::unique_ptr<Device> listed = decodedReplies(device.pollAnswers());
    QVERIFY(listed);
    const QMap<int, QString> cells = CompareCells::portCells(*listed);
    QCOMPARE(cells.value(1), longRecords ? QStringLiteral("Uni: 77 | OUT") : QStringLiteral("UniRx: 77 | OUT"));
}

QTEST_GUILESS_MAIN(TestCompareViewPorts)
#include "test_compareview_ports.moc"
