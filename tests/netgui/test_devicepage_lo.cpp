// The device page end to end on adapter "lo": simulated maker devices are
// discovered by the real poll thread, and selecting their items shows what
// they report: names, address, version, universes and port-state colours.
// A deleted list leaves the page without a device, also when another
// product answers at the address afterwards.

#include "gui/mainframeaccess.h"
#include "ui_mainframe.h"
#include "model/net/udpartnetlink.h"

#include "model/devices/clone.h"
#include "model/devices/products.h"
#include "monitor/core/devicepage.h"
#include "monitor/devicetree.h"
#include "pages/core/fourportpage.h"
#include "pages/portbuttonstyle.h"
#include "sim/simbytes.h"
#include "sim/simnetwork.h"
#include "sim/simquvdevice.h"

#include <QtTest>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <algorithm>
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

// Output on port 1 (universe 5) and port 3, input on port 2; port 4 unused.
void setPorts(SimQuvState &quv, bool dimmer)
{
    quv.portsOut = SimBytes::portBlock(0x01, 0, 5, 0, 0, 0) + SimBytes::portBlock(0, 0, 0, 0, 0, 0)
                   + SimBytes::portBlock(dimmer ? 0x02 : 0x01, 0, 7, 0, 0, 0) + QByteArray(50, '\0');
    quv.portsIn = SimBytes::portBlock(0, 0, 0, 0, 0, 0) + SimBytes::portBlock(0x01, 0, 3, 0, 0, 0)
                  + QByteArray(60, '\0');
    // Port 1 holds its output (state 3), port 2's input has an error (2),
    // port 3's output is on zero/backup (1).
    quv.stateLayout = 0;
    quv.portStates.clear();
    for (int k = 0; k < 4; ++k)
        quv.portStates.append(QByteArray(84, '\0'));
    quv.portStates[0][20] = char(3);
    quv.portStates[1][0] = char(2);
    quv.portStates[2][20] = char(1);
}

} // namespace

class TestDevicePageLo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void discoveredDevicesShowWhatTheyReport();
    void deletedListLeavesNoDevice();

private:
    QTemporaryDir dir;
};

void TestDevicePageLo::initTestCase()
{
    QVERIFY(dir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("LumivarkTest"));
    QCoreApplication::setApplicationName(QStringLiteral("test_devicepage_lo"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
}

void TestDevicePageLo::discoveredDevicesShowWhatTheyReport()
{
    SimNetwork net;
    QVERIFY(net.start());
    const SimProduct products[] = {SimProduct::Quennic, SimProduct::Quennic3, SimProduct::Dravin};
    QList<SimDevice *> sims;
    // Addresses apart from those other loopback tests use (127.0.7.x):
    // their simulated devices may answer the same broadcasts.
    constexpr int FirstIndex = 1731;
    for (int i = 0; i < 3; ++i) {
        SimDeviceState state = makeQuvDevice(FirstIndex + i, products[i], i, products[i] == SimProduct::Quennic3);
        setPorts(state.quv, products[i] == SimProduct::Dravin);
        SimDevice *sim = net.addDevice(state);
        QVERIFY(sim);
        sims.append(sim);
    }

    UdpArtNetLink link;
    auto frame = std::make_unique<MainFrame>(link, nullptr);
    MainFrame &f = *frame;
    Ui_MainFrame &ui = A::ui(f);
    QMetaObject::invokeMethod(&f, "adapterChosen", Q_ARG(QString, QStringLiteral("lo")));
    A::deviceList(f).setTimings({100, 150, 300});
    f.show();
    f.startRefresh();

    // Every device listed with its class, its port states decoded, and shown.
    const auto ready = [&] {
        int found = 0;
        {
            auto locked = A::deviceList(f).lock();
            for (const Device *d : locked.devices()) {
                const auto *q = qobject_cast<const Quennic *>(d);
                const bool ours = std::any_of(sims.cbegin(), sims.cend(),
                                              [d](const SimDevice *s) { return s->ip() == d->getIP(); });
                found += ours && q && q->getPortstatus1().size() > 20 && q->getPortstatus1().at(20) == 3;
            }
        }
        int shown = 0;
        for (const SimDevice *s : sims) {
            const QString key = QString::fromLatin1(s->state().shortName) + QLatin1Char(' ') + s->ip();
            shown += itemOf(ui.Device_tree, key) != nullptr;
        }
        return found == 3 && shown == 3;
    };
    QTRY_VERIFY_WITH_TIMEOUT(ready(), 60000);

    for (int i = 0; i < 3; ++i) {
        const SimDeviceState &state = sims[i]->state();
        const QString key = QString::fromLatin1(state.shortName) + QLatin1Char(' ') + sims[i]->ip();
        QTreeWidgetItem *item = itemOf(ui.Device_tree, key);
        QVERIFY2(item, qPrintable(key));
        QCOMPARE(item->childCount(), 1);

        // The values of the listed device, read as the page reads them.
        std::unique_ptr<Device> live;
        {
            auto locked = A::deviceList(f).lock();
            for (const Device *d : locked.devices())
                if (d->getIP() == sims[i]->ip())
                    live.reset(cloneDevice(d));
        }
        QVERIFY(live);

        ui.Device_tree->setCurrentItem(item);
        QCOMPARE(ui.DynamicScreen->currentIndex(), 0);
        // The long-name field carries the location behind "#$".
        const QString longField = QString::fromLatin1(state.longName);
        QCOMPARE(ui.BaseInfo_table->item(0, 1)->text(), longField.section(QStringLiteral("#$"), 0, 0).trimmed());
        QCOMPARE(ui.BaseInfo_table->item(2, 1)->text(), longField.section(QStringLiteral("#$"), 1).trimmed());
        QCOMPARE(ui.BaseInfo_table->item(1, 1)->text(), QString::fromLatin1(state.shortName));
        QVERIFY(ui.BaseInfo_table->item(3, 1)->text().startsWith(sims[i]->ip() + QStringLiteral(" /")));
        // The build number is carried by the firmware generations that report it.
        QString version = QStringLiteral("%1.%2").arg(state.versionHi).arg(state.versionLo, 2, 10, QLatin1Char('0'));
        if (qobject_cast<NetworkNode *>(live.get())->getDeviceInfo().getFirmware().size() >= 2)
            version += QLatin1Char('_') + QString::number(state.quv.firmwareBuild);
        QCOMPARE(ui.BaseInfo_table->item(5, 1)->text(),
                 version + QStringLiteral(" (Rev. ") + QString::fromLatin1(state.revision.left(2)) + QLatin1Char(')'));
        QCOMPARE(ui.Dev_graphic->scene()->items().size(), 1);

        ui.Device_tree->setCurrentItem(item->child(0));
        QCOMPARE(item->child(0)->text(0), QStringLiteral("Portkonfiguration"));
        QCOMPARE(ui.DynamicScreen->currentIndex(), 1);
        const FirmwareVersion firmware = FirmwareVersion::fromFloat(live->getFirmware_vers());
        const QString protocol = qobject_cast<NetworkNode *>(live.get())->getProtocol();
        if (auto *third = qobject_cast<Quennic3 *>(live.get())) {
            QCOMPARE(ui.Uni1_edit->text(),
                     QString::number(FourPortPage::recordUniverse(*third->getPortConfig()[0])));
        } else {
            QCOMPARE(ui.Uni1_edit->text(), QString::number(FourPortPage::shownUniverse(protocol, firmware, 5)));
            QCOMPARE(ui.Port1_lbl->text(), ui.Uni1_edit->text());
            QCOMPARE(ui.Uni3_edit->text(), QString::number(FourPortPage::shownUniverse(protocol, firmware, 7)));
        }
        QCOMPARE(PortButtonStyle::borderColor(ui.Port1_btn), QStringLiteral("881"));
        QCOMPARE(ui.Port1_btn->toolTip(), QStringLiteral("DMX-Ausgang: Hold"));
        QCOMPARE(PortButtonStyle::borderColor(ui.Port3_btn), QStringLiteral("055"));
        QCOMPARE(ui.Port3_btn->toolTip(), products[i] == SimProduct::Dravin
                                              ? QStringLiteral("Dimmer-Ausgang: Zero/Backup")
                                              : QStringLiteral("DMX-Ausgang: Zero/Backup"));
        if (products[i] != SimProduct::Dravin) {
            // The dimmer's port 2 is an output only.
            QCOMPARE(PortButtonStyle::borderColor(ui.Port2_btn), QStringLiteral("911"));
            QCOMPARE(ui.Port2_btn->toolTip(), QStringLiteral("Fehler an DMX-Eingang"));
        }
        // Port 4 is unused: it shows the side its edits write (the dimmer's
        // port 4 is an input, any other port 4 not taken as one an output),
        // with that side's inactive status.
        QCOMPARE(ui.Port4_btn->toolTip(), products[i] == SimProduct::Dravin ? QStringLiteral("DMX-Eingang: inaktiv")
                                                                            : QStringLiteral("DMX-Ausgang: inaktiv"));
    }
    frame->close();
}

void TestDevicePageLo::deletedListLeavesNoDevice()
{
    SimNetwork net;
    QVERIFY(net.start());
    constexpr int Index = 1745;
    SimDevice *sim = net.addDevice(makeQuvDevice(Index, SimProduct::Quennic, 0, false));
    QVERIFY(sim);

    UdpArtNetLink link;
    auto frame = std::make_unique<MainFrame>(link, nullptr);
    MainFrame &f = *frame;
    Ui_MainFrame &ui = A::ui(f);
    QMetaObject::invokeMethod(&f, "adapterChosen", Q_ARG(QString, QStringLiteral("lo")));
    A::deviceList(f).setTimings({100, 150, 300});
    f.show();
    f.startRefresh();
    const auto cell = [&ui](int row) {
        const QTableWidgetItem *item = ui.BaseInfo_table->item(row, 1);
        return item ? item->text() : QString();
    };

    const QString firstName = QString::fromLatin1(sim->state().shortName);
    const QString firstKey = firstName + QLatin1Char(' ') + sim->ip();
    QTRY_VERIFY_WITH_TIMEOUT(itemOf(ui.Device_tree, firstKey), 60000);
    ui.Device_tree->setCurrentItem(itemOf(ui.Device_tree, firstKey));
    QCOMPARE(cell(1), firstName);

    // Deleted; from now on another product answers at that address.
    ui.actionDeleteList->trigger();
    SimDeviceState other = makeQuvDevice(Index, SimProduct::Solvane, 1, false);
    other.shortName = "Other";
    sim->state() = other;
    QTRY_VERIFY_WITH_TIMEOUT(itemOf(ui.Device_tree, QStringLiteral("Other ") + sim->ip()), 60000);

    // The page shows neither the deleted device nor, unselected, the new one.
    QVERIFY(!ui.Device_tree->currentItem());
    for (int r = 0; r < ui.BaseInfo_table->rowCount(); ++r)
        QVERIFY2(cell(r).isEmpty(), qPrintable(cell(r)));
    QVERIFY(ui.Dev_graphic->scene()->items().isEmpty());
    for (QPushButton *button : {ui.Ident_btn, ui.Default_btn, ui.Reset_btn, ui.Properties_btn})
        QVERIFY2(!button->isEnabled(), qPrintable(button->objectName()));
    frame->close();
}

QTEST_MAIN(TestDevicePageLo)
#include "test_devicepage_lo.moc"
