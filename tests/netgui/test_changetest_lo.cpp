// The pending bar follows what an Update sends, end to end on adapter "lo":
// a third-generation gateway with firmware 3.x found by the real poll
// thread, "Port 8 Terminierung" ticked in the real property dialog, the
// pending bar with its Update button, the Update taken by the simulated
// device, and the device's own reply showing the bit.

#include "gui/mainframeaccess.h"
#include "ui_mainframe.h"
#include "model/net/udpartnetlink.h"

#include "model/devices/products.h"
#include "property/propertyconfiguration.h"
#include "sim/quvreply_encoder.h"
#include "sim/quvvariants.h"
#include "sim/simnetwork.h"
#include "sim/simquvdevice.h"

#include <QtTest>

#include <QCheckBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <memory>

using A = MainFrameAccess;

namespace {

QTreeWidgetItem *itemOf(QTreeWidget *tree, const QString &key)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->text(0) == key)
            return tree->topLevelItem(i);
    return nullptr;
}

QString keyOf(const SimDevice *sim)
{
    return QString::fromLatin1(sim->state().shortName) + QLatin1Char(' ') + sim->ip();
}

constexpr int FlagsB = 231;

} // namespace

class TestChangeTestLo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void thirdGatewayTerminationIsPendingAndGoes_data();
    void thirdGatewayTerminationIsPendingAndGoes();

private:
    QTemporaryDir dir;
};

void TestChangeTestLo::initTestCase()
{
    QVERIFY(dir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("LumivarkTest"));
    QCoreApplication::setApplicationName(QStringLiteral("test_changetest_lo"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
}

void TestChangeTestLo::thirdGatewayTerminationIsPendingAndGoes_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("mask");
    QTest::newRow("Port 8 Terminierung") << "port7term_check" << FlagsB << 0x80;
    QTest::newRow("static filter") << "filter_check" << 230 << 0x80;
}

void TestChangeTestLo::thirdGatewayTerminationIsPendingAndGoes()
{
    QFETCH(QString, box);
    QFETCH(int, byte);
    QFETCH(int, mask);

    SimNetwork net;
    QVERIFY(net.start());
    // Addresses apart from those other loopback tests use.
    constexpr int Index = 1791;
    SimDeviceState state = makeQuvDevice(Index, SimProduct::Brontel, 0, false);
    state.quv.softwareVer = "3.10 Brontel3";
    state.quv.systemVersion = "QUV-OS 7.2";
    state.quv.versionHi = 3;
    state.quv.versionLo = 10;
    state.quv.ftpFlagLayout = SimVariants::ftpLayoutByFirmware(SimProduct::Brontel, 3, 10);
    state.quv.port7Termination = false;
    state.quv.staticFilter = false;
    state.versionHi = 3;
    state.versionLo = 10;
    SimDevice *sim = net.addDevice(state);
    QVERIFY(sim);
    const auto reportedBit = [&] {
        const QByteArray reply =
            SimQuvReply::encodeReply(sim->state().quv, sim->state().address, sim->state().quvReplyLength);
        return reply.size() > byte && (quint8(reply.at(byte)) & mask) != 0;
    };
    QVERIFY(!reportedBit());

    UdpArtNetLink link;
    auto frame = std::make_unique<MainFrame>(link, nullptr);
    MainFrame &f = *frame;
    Ui_MainFrame &ui = A::ui(f);
    QMetaObject::invokeMethod(&f, "adapterChosen", Q_ARG(QString, QStringLiteral("lo")));
    A::deviceList(f).setTimings({100, 150, 300});
    f.show();
    f.startRefresh();
    QTRY_VERIFY_WITH_TIMEOUT(itemOf(ui.Device_tree, keyOf(sim)), 60000);
    // Its full reply decoded: the dialog shows the gateway's own boxes.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            auto locked = A::deviceList(f).lock();
            const Device *d = locked.findByIP(sim->ip());
            return d && qobject_cast<const Brontel *>(d) && d->getQuvReply_decoded() > 0;
        }(),
        60000);

    bool ticked = false;
    A::propertyDialogRunner(f) = [&](PropertyConfiguration &dialog) {
        auto *check = dialog.findChild<QCheckBox *>(box);
        if (!check || !check->isEnabled())
            return -1;
        check->click();
        ticked = check->isChecked();
        // The dialog's own OK.
        auto *confirm = dialog.findChild<QPushButton *>(QStringLiteral("Confirm_btn"));
        if (!confirm)
            return -2;
        confirm->click();
        return dialog.result();
    };
    ui.Device_tree->setCurrentItem(itemOf(ui.Device_tree, keyOf(sim)));
    QVERIFY(ui.Properties_btn->isEnabled());
    ui.Properties_btn->click();
    QVERIFY(ticked);

    // The edit is pending: the bar and its Update button show.
    QVERIFY(A::changesPending(f));
    QVERIFY(!ui.Changes_lbl->isHidden());
    QVERIFY(!ui.Update_btn->isHidden());

    ui.Update_btn->click();
    // The simulated device took the settings packet: its own reply shows
    // the bit.
    QTRY_VERIFY_WITH_TIMEOUT(reportedBit(), 60000);
    // Nothing stays pending; the listed device reads the bit back.
    QTRY_VERIFY_WITH_TIMEOUT(ui.Changes_lbl->isHidden() && ui.Update_btn->isHidden(), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            auto locked = A::deviceList(f).lock();
            const auto *g = qobject_cast<const Brontel *>(locked.findByIP(sim->ip()));
            return g && (box == QLatin1String("filter_check") ? g->getStaticFilter() : g->getPort7Termination()) != 0;
        }(),
        60000);
    frame->close();
}

QTEST_MAIN(TestChangeTestLo)
#include "test_changetest_lo.moc"
