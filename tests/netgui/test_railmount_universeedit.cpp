// A universe typed into the rail-mount page for an output port of a
// firmware whose records travel short: the Update the transfer plans is taken by the simulated
// device, its replies are decoded again, and the edited copy must equal
// that reply field by field in every port record (its live states aside),
// with no difference left for the read-back check or the pending bar (the
// device-wide universe table, which no packet carries, aside). The
// short records carry the universe in `RX_Uni` alone: an edit that also set
// the long records' universe entry or merge bit left the copy differing
// from every reply in fields no packet sends. No sockets: the window runs
// over a fake link.

#include "gui/mainframeaccess.h"
#include "net/decodedstate.h"
#include "net/portfields.h"
#include "sim/fakeartnetlink.h"
#include "ui_mainframe.h"

#include "model/devices/clone.h"
#include "model/devices/products.h"
#include "model/wire/qnrmreply.h"
#include "model/wire/quvreply.h"
#include "monitor/core/devicerow.h"
#include "monitor/devicetree.h"
#include "sim/ports_decoder.h"
#include "sim/qnrm_encoder.h"
#include "sim/quvvariants.h"
#include "sim/replystates.h"
#include "sim/settings_decoder.h"
#include "transfer/core/configcompare.h"
#include "transfer/core/transferplan.h"

#include <QtTest>

#include <QLineEdit>
#include <QTreeWidget>

#include <memory>

using A = MainFrameAccess;

namespace {

const QString Address = QStringLiteral("127.0.0.9");

quint16 opcode(const QByteArray &d)
{
    return d.size() < 10 ? 0 : quint16(quint8(d[8]) | quint8(d[9]) << 8);
}

} // namespace

class TestRailMountUniverseEdit : public QObject
{
    Q_OBJECT
private slots:
    void copyEqualsTheReply_data();
    void copyEqualsTheReply();
};

void TestRailMountUniverseEdit::copyEqualsTheReply_data()
{
    QTest::addColumn<int>("versionHi");
    QTest::addColumn<int>("versionLo");
    QTest::addColumn<int>("layout"); // the records the device reports and takes
    QTest::addColumn<int>("port");   // 1 to 6, shown in the first group
    QTest::addColumn<int>("seed");
    QTest::newRow("3.15, short records, port 1") << 3 << 15 << 16 << 1 << 0;
    QTest::newRow("3.25, short records, port 4") << 3 << 25 << 16 << 4 << 1;
    QTest::newRow("1.13, short records, port 6") << 1 << 13 << 16 << 6 << 2;
    QTest::newRow("4.20, short records, port 3") << 4 << 20 << 16 << 3 << 3;
}

void TestRailMountUniverseEdit::copyEqualsTheReply()
{
    QFETCH(int, versionHi);
    QFETCH(int, versionLo);
    QFETCH(int, layout);
    QFETCH(int, port);
    QFETCH(int, seed);

    SimQuvState quv = SimQuvState::make(SimProduct::QuennicRM, 40 + seed);
    quv.versionHi = quint8(versionHi);
    quv.versionLo = quint8(versionLo);
    quv.ftpFlagLayout = SimVariants::ftpLayoutByFirmware(SimProduct::QuennicRM, quv.versionHi, quv.versionLo);
    if (!quv.ftpFlagLayout)
        quv.ftp = false;
    // With multimerge on the page takes no typed universe.
    quv.multimerge = false;
    QList<PortConfig> ports = SimReplyStates::ports(16, SimQnrm::Product::RailMount, seed);
    // The edited port is an output whose merge word has the first entry's
    // bit clear, so that the edit would set it.
    PortConfig &edited = ports[port - 1];
    edited.setPort_Conf(1);
    edited.setMergev2(edited.getMergev2() & ~0x10000);
    const quint16 universe = edited.getRX_Uni() == 300 ? 301 : 300;
    const auto portReply = [&ports, layout] { return SimQnrm::encode(ports, layout, SimQnrm::Product::RailMount); };

    // The device as the discovery cycle lists it after its full reply and
    // its port reply.
    FakeArtNetLink link;
    MainFrame frame{link, nullptr};
    Ui_MainFrame &ui = A::ui(frame);
    std::unique_ptr<Device> made = decodedState(quv, Address);
    made->setQuvReply_decoded(1);
    QVERIFY(QnrmReply::decode(portReply(), made.get()));
    made->setQnrm_decoded(1);
    made->setShortname(QStringLiteral("RM"));
    made->setMAC(QStringLiteral("02:00:00:00:00:09"));
    Device *listed = made.release();
    QVERIFY(qobject_cast<QuennicRM *>(listed));
    DeviceRow row;
    {
        auto locked = A::deviceList(frame).lock();
        locked.append(listed);
        row = DeviceRow::of(locked, *listed);
    }
    QTreeWidgetItem *item = DeviceTree::of(ui.Device_tree)->addItem(row, false);
    ui.Device_tree->setCurrentItem(item->child(0));
    QVERIFY(QMetaObject::invokeMethod(&frame, "on_rm1to6_btn_clicked"));

    // The universe typed as a user types it.
    auto *edit = ui.page_rmconf->findChild<QLineEdit *>(QStringLiteral("rmport%1_edit").arg(port));
    QVERIFY(edit);
    QVERIFY(edit->isEnabled() && !edit->isReadOnly());
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, QString::number(universe));
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(A::changesPending(frame));
    std::unique_ptr<Device> copy;
    std::unique_ptr<Device> before;
    {
        auto locked = A::deviceList(frame).lock();
        const EditableCopies::Entry *entry = A::editableCopies(frame).findFor(locked, *listed);
        QVERIFY(entry);
        copy.reset(cloneDevice(entry->copy.get()));
        before.reset(cloneDevice(listed));
    }
    QCOMPARE(qobject_cast<QuennicRM *>(copy.get())->getPortConfig().at(port - 1)->getRX_Uni(), universe);

    // The Update as planned, taken by the device.
    const Transfer::EntryPlan plan = Transfer::planEntry(*copy, before.get(), false, true);
    QList<Transfer::Datagram> sent = plan.datagrams;
    if (!plan.second.bytes.isEmpty())
        sent << plan.second;
    bool portsSent = false;
    for (const Transfer::Datagram &d : std::as_const(sent)) {
        QCOMPARE(d.destination, Address);
        if (opcode(d.bytes) == SimSettings::OpSettings) {
            QVERIFY(SimSettings::apply(d.bytes, quv));
        } else if (opcode(d.bytes) == SimPorts::OpPorts) {
            QVERIFY(SimPorts::apply(d.bytes, SimQuvReply::oemCode(quv.product), layout, SimQnrm::Product::RailMount,
                                    ports));
            portsSent = true;
        }
    }
    QVERIFY2(portsSent, qPrintable(plan.logLines.join(QLatin1Char('\n'))));

    // The device's next replies, decoded into the listed object.
    std::unique_ptr<Device> after(cloneDevice(before.get()));
    QuvReply::decode(SimQuvReply::encodeReply(quv, QHostAddress(Address), SimVariants::replyLength(quv)), after.get());
    QVERIFY(QnrmReply::decode(portReply(), after.get()));
    const QList<PortConfig *> a = qobject_cast<QuennicRM *>(after.get())->getPortConfig();
    QCOMPARE(a.at(port - 1)->getRX_Uni(), universe);

    // The copy says what the device says, in every record.
    const QList<PortConfig *> c = qobject_cast<QuennicRM *>(copy.get())->getPortConfig();
    QCOMPARE(c.size(), a.size());
    QStringList differing;
    for (int k = 0; k < c.size(); ++k) {
        const QStringList fields = PortFields::differences(*c.at(k), *a.at(k), false);
        if (!fields.isEmpty())
            differing << QStringLiteral("port %1: %2").arg(k + 1).arg(fields.join(QLatin1Char('/')));
    }
    QVERIFY2(differing.isEmpty(), qPrintable(differing.join(QStringLiteral("; "))));
    // Nothing left for the read-back check to report.
    const QStringList readBack = ConfigCompare::differences(*copy, *after, false);
    QVERIFY2(readBack.isEmpty(), qPrintable(readBack.join(QStringLiteral(", "))));
    // Nothing left pending against the device as it now reports itself.
    // The page also enters the universe into the device-wide universe
    // table, which no packet carries; that table is not this test's.
    auto *judged = qobject_cast<QuennicRM *>(copy.get());
    judged->setUniversetable(qobject_cast<QuennicRM *>(after.get())->getUniversetable());
    judged->setUniverseindex(qobject_cast<QuennicRM *>(after.get())->getUniverseindex());
    QVERIFY(!ConfigCompare::holdsChange(*copy, *after));
}

QTEST_MAIN(TestRailMountUniverseEdit)
#include "test_railmount_universeedit.moc"
