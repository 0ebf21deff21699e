// The port buttons of every port page run the real advanced port dialogs:
// a dialog works on duplicates, OK lands in the device's editable copy as a
// pending change, Cancel changes nothing, and the rail-mount dialog's patch
// editor holds port 6454 exactly while it runs.

#include "mainframeaccess.h"
#include "modaldriver.h"
#include "sim/fakeartnetlink.h"
#include "ui_mainframe.h"  // named here so that the form header is generated for this test

#include "dialogs/advancedportconfig.h"
#include "dialogs/advancedrmportconfig.h"
#include "model/devices/products.h"
#include "model/wire/settingslayout.h"
#include "monitor/core/devicerow.h"
#include "monitor/devicetree.h"
#include "pages/core/gatewaypage.h"
#include "pages/portbuttonstyle.h"
#include "pages/portdialogs.h"

#include <QtTest>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <functional>

using A = MainFrameAccess;

namespace {

template <typename W>
W *child(QDialog *dialog, const char *name)
{
    W *w = dialog->findChild<W *>(QLatin1String(name));
    if (!w)
        qWarning("no widget %s", name);
    return w;
}

void pressOk(QDialog *dialog)
{
    child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
}

void pressCancel(QDialog *dialog)
{
    child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Cancel)->click();
}

struct Fixture
{
    FakeArtNetLink link;
    MainFrame frame{link, nullptr};
    Ui_MainFrame &ui = A::ui(frame);

    // Lists the device and shows its "Portkonfiguration" page.
    QTreeWidgetItem *open(Device *device)
    {
        DeviceRow row;
        {
            auto locked = A::deviceList(frame).lock();
            locked.append(device);
            row = DeviceRow::of(locked, *device);
        }
        QTreeWidgetItem *item = DeviceTree::of(ui.Device_tree)->addItem(row, false);
        ui.Device_tree->setCurrentItem(item->child(0));
        return item;
    }
    Device *copyOf(const Device *listed)
    {
        auto locked = A::deviceList(frame).lock();
        const EditableCopies::Entry *entry = A::editableCopies(frame).findFor(locked, *listed);
        return entry ? entry->copy.get() : nullptr;
    }
    bool labelShown() const { return !ui.Changes_lbl->isHidden(); }
};

template <typename T>
T *makeDevice(const QString &ip, const QString &product, float firmware)
{
    auto *d = new T;
    d->setShortname(QStringLiteral("D") + ip.section(QLatin1Char('.'), 3));
    d->setIP(ip);
    d->setMAC(QStringLiteral("aa:") + ip.section(QLatin1Char('.'), 3));
    d->setProduct_type(product);
    d->setDevicetype(QStringLiteral("Art-Net <-> DMX device"));
    d->setFirmware_vers(firmware);
    return d;
}

quint16 wordAt(const QByteArray &a, int at)
{
    return quint16(quint8(a[at]) << 8 | quint8(a[at + 1]));
}

// The records but the one at `index`.
QList<PortConfig> othersThan(QList<PortConfig> records, int index)
{
    records.removeAt(index);
    return records;
}

QList<PortConfig> recordsOf(const Device *d)
{
    QList<PortConfig> list;
    if (const auto *rm = qobject_cast<const QuennicRM *>(d)) {
        for (const PortConfig *r : rm->getPortConfig())
            list << *r;
    } else if (const auto *gw = qobject_cast<const Brontel *>(d)) {
        for (const PortConfig *r : gw->getPortConfig())
            list << *r;
    } else if (const auto *q3 = qobject_cast<const Quennic3 *>(d)) {
        for (const PortConfig *r : q3->getPortConfig())
            list << *r;
    }
    return list;
}

// A patch editor that closes itself at once, noting whether port 6454 was
// lent while it ran, and reports flags for its port.
struct FakeEditor : PatchEditor
{
    QDialog window;
    QList<int> flags;
    QDialog *dialog() override { return &window; }
    QByteArray ltpTable() const override { return {}; }
    void setLtpTable(const QByteArray &) override {}
    QList<int> portFlags() const override { return flags; }
};

} // namespace

class TestPortDialogRunner : public QObject
{
    Q_OBJECT
private slots:
    void init() { QSettings().clear(); }
    void quennicBlock_data();
    void quennicBlock();
    void quennic3Record_data();
    void quennic3Record();
    void railMount_data();
    void railMount();
    void railMountPatchEditorLease();
    void patchingEditorAsksById();
    void gateway_data();
    void gateway();
    void olderGatewayBlock_data();
    void olderGatewayBlock();
    void olderGatewaySignedUntouched_data();
    void olderGatewaySignedUntouched();
    void fullTableUniverseSwap_data();
    void fullTableUniverseSwap();
};

void TestPortDialogRunner::quennicBlock_data()
{
    QTest::addColumn<bool>("supply");
    QTest::addColumn<bool>("accept");
    QTest::newRow("output, Apply") << false << true;
    QTest::newRow("output, Back") << false << false;
    QTest::newRow("power output, Apply") << true << true;
    QTest::newRow("power output, Back") << true << false;
}

void TestPortDialogRunner::quennicBlock()
{
    QFETCH(bool, supply);
    QFETCH(bool, accept);
    Fixture f;
    Quennic *q = supply ? makeDevice<QuennicPSU>("127.0.0.5", "OemQuennicPsu", 2.1f)
                        : makeDevice<Quennic>("127.0.0.5", "OemQuennic", 2.1f);
    q->setProtocol(QStringLiteral("sACN"));
    QByteArray out(80, '\0');
    for (int k = 1; k <= 4; ++k) {
        out[10 * (k - 1) + 3] = char(40 + k);
        out[10 * (k - 1) + 5] = 0x01; // "HTP;Network": the universe counts
    }
    q->setPorts_Out(out);
    q->setPorts_In(QByteArray(80, '\0'));
    if (supply)
        qobject_cast<QuennicPSU *>(q)->getPSU1()->setMax_Current(1.5f);
    f.open(q);
    // Port 1: a power output in the supply variant (port 1 of every
    // QuennicPSU); port 2 otherwise, so the block's place matters.
    const int port = supply ? 1 : 2;
    const int b = 10 * (port - 1);
    QPushButton *button = supply ? f.ui.Port1_btn : f.ui.Port2_btn;
    QLineEdit *edit = supply ? f.ui.Uni1_edit : f.ui.Uni2_edit;
    const QString shownBefore = edit->text();

    int opened = -1;
    double shownCurrent = -1;
    ModalDriver<advancedportconfig> driver([&](advancedportconfig *d) {
        QSpinBox *uni = child<QSpinBox>(d, "uni_spin");
        opened = uni->value();
        uni->setValue(300);
        auto *current = child<QDoubleSpinBox>(d, "Maxcurr_spin");
        shownCurrent = current->isVisibleTo(d) ? current->value() : -1;
        current->setValue(2.5);
        child<QPushButton>(d, accept ? "Apply_btn" : "Back_btn")->click();
    });
    QVERIFY(button->isEnabled());
    button->click();
    QVERIFY(driver.ran);
    // The dialog showed the port's own block and, in the supply variant,
    // the output's record.
    QCOMPARE(opened, 40 + port);
    QCOMPARE(shownCurrent, supply ? 1.5 : -1.0);
    // The listed device is never written.
    QCOMPARE(q->getPorts_Out(), out);
    if (supply)
        QCOMPARE(qobject_cast<QuennicPSU *>(q)->getPSU1()->getMax_Current(), 1.5f);

    auto *copy = qobject_cast<Quennic *>(f.copyOf(q));
    if (!accept) {
        QVERIFY(!copy);
        QVERIFY(!f.labelShown());
        QVERIFY(!A::changesPending(f.frame));
        QCOMPARE(edit->text(), shownBefore);
        return;
    }
    QVERIFY(copy);
    const QByteArray written = copy->getPorts_Out();
    QCOMPARE(wordAt(written, b + 2), quint16(300));
    // Only the port's own block changes.
    QCOMPARE(written.left(b) + written.mid(b + 10), out.left(b) + out.mid(b + 10));
    QCOMPARE(edit->text(), QStringLiteral("300"));
    QVERIFY(f.labelShown());
    QVERIFY(A::changesPending(f.frame));
    if (supply)
        QCOMPARE(qobject_cast<QuennicPSU *>(copy)->getPSU1()->getMax_Current(), 2.5f);
}

void TestPortDialogRunner::quennic3Record_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

void TestPortDialogRunner::quennic3Record()
{
    QFETCH(bool, accept);
    Fixture f;
    auto *third = makeDevice<Quennic3>("127.0.0.6", "OemQuennic", 2.1f);
    // A third-generation node reports revision 6: its records are its ports.
    third->setRevision(QStringLiteral("6.0"));
    third->setProtocol(QStringLiteral("Art-Net"));
    for (PortConfig *r : third->getPortConfig()) {
        r->setPort_Conf(1);
        r->setUniverses(QByteArray::fromHex("0007") + QByteArray(30, '\0'));
    }
    f.open(third);
    QVERIFY(f.ui.Port3_check->isChecked());
    const QList<PortConfig> before = recordsOf(third);

    QString title;
    bool patchButtonsHidden = false;
    const Device *dialogNode = nullptr;
    ModalDriver<AdvancedRMPortconfig> driver([&](AdvancedRMPortconfig *d) {
        title = d->windowTitle();
        dialogNode = d->node;
        // No patch editor on a four-port node.
        patchButtonsHidden = !child<QToolButton>(d, "uni1_btn")->isVisibleTo(d)
            && !child<QPushButton>(d, "LTP_btn")->isVisibleTo(d);
        child<QComboBox>(d, "portconf_cb")->setCurrentIndex(0);
        accept ? pressOk(d) : pressCancel(d);
    });
    f.ui.Port3_btn->click();
    QVERIFY(driver.ran);
    QCOMPARE(title, QStringLiteral("Erweiterte Portkonfiguration für Port 3"));
    QVERIFY(patchButtonsHidden);
    QVERIFY(!f.frame.isPortLent());
    QCOMPARE(recordsOf(third), before);

    auto *copy = qobject_cast<Quennic3 *>(f.copyOf(third));
    QVERIFY(copy);
    QCOMPARE(dialogNode, static_cast<const Device *>(copy));
    QList<PortConfig> expected = before;
    if (accept)
        expected[2].setPort_Conf(0);
    QCOMPARE(recordsOf(copy), expected);
    QCOMPARE(f.ui.Port3_check->isChecked(), !accept);
    QCOMPARE(f.labelShown(), accept);
    QCOMPARE(A::changesPending(f.frame), accept);
}

void TestPortDialogRunner::railMount_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

void TestPortDialogRunner::railMount()
{
    QFETCH(bool, accept);
    Fixture f;
    auto *rm = makeDevice<QuennicRM>("127.0.0.7", "OemZunTrelvonet", 2.1f);
    const QList<PortConfig *> records = rm->getPortConfig();
    for (int n = 1; n <= records.size(); ++n) {
        records[n - 1]->setPort_Conf(1);
        records[n - 1]->setRX_Uni(100 + n);
    }
    f.open(rm);
    const QList<PortConfig> before = recordsOf(rm);

    int port = 0;
    bool rdmShown = false;
    ModalDriver<AdvancedRMPortconfig> driver([&](AdvancedRMPortconfig *d) {
        port = d->windowTitle().section(QLatin1Char(' '), -1).toInt();
        QCheckBox *rdm = child<QCheckBox>(d, "rdm_check");
        rdmShown = rdm->isChecked();
        rdm->setChecked(true);
        accept ? pressOk(d) : pressCancel(d);
    });
    // Slot 4 of the group 1-6.
    QVERIFY(f.ui.rmport4_btn->isEnabled());
    f.ui.rmport4_btn->click();
    QVERIFY(driver.ran);
    QCOMPARE(port, 4);
    QVERIFY(!rdmShown);
    QCOMPARE(recordsOf(rm), before);

    auto *copy = qobject_cast<QuennicRM *>(f.copyOf(rm));
    QVERIFY(copy);
    QCOMPARE(recordsOf(copy)[3].getrdm(), quint8(accept ? 1 : 0));
    QCOMPARE(othersThan(recordsOf(copy), 3), othersThan(before, 3));
    if (!accept)
        QCOMPARE(recordsOf(copy), before);
    QCOMPARE(f.ui.rmrdm4_check->isChecked(), accept);
    QCOMPARE(f.labelShown(), accept);
}

void TestPortDialogRunner::railMountPatchEditorLease()
{
    Fixture f;
    auto *rm = makeDevice<QuennicRM>("127.0.0.8", "OemZunTrelvonet", 1.5f);
    rm->setRanging(1);
    const QList<PortConfig *> records = rm->getPortConfig();
    for (int n = 1; n <= records.size(); ++n) {
        records[n - 1]->setPort_Conf(1);
        records[n - 1]->setMergemode(0);
        records[n - 1]->setPatchflags(0x100);
    }
    f.open(rm);

    // As the window runs it, but with a patch editor.
    auto runner = std::make_shared<ModalPortDialogs>();
    QList<PatchEditorRequest> editorRequests;
    QList<bool> lentInEditor;
    runner->patchEditorFactory = [&](const PatchEditorRequest &request) {
        auto editor = std::make_unique<FakeEditor>();
        editor->flags = QList<int>(13, 0);
        editor->flags[request.port - 1] = 0x5;
        QDialog *window = &editor->window;
        QTimer::singleShot(0, window, [&, window] {
            lentInEditor << f.frame.isPortLent();
            window->reject();
        });
        editorRequests << request;
        return editor;
    };
    A::portDialogs(f.frame) = runner;

    QList<bool> lentInDialog;
    bool patchUsable = false;
    ModalDriver<AdvancedRMPortconfig> driver([&](AdvancedRMPortconfig *d) {
        lentInDialog << f.frame.isPortLent();
        auto *patch = child<QToolButton>(d, "port3_btn");
        patchUsable = patch->isEnabled();
        patch->click();
        lentInDialog << f.frame.isPortLent();
        child<QCheckBox>(d, "rdm_check")->setChecked(true);
        pressOk(d);
    });
    f.ui.rmport2_btn->click();
    QVERIFY(driver.ran);
    QVERIFY(patchUsable);
    // Polling goes on around the dialog; the port is lent only to the
    // editor, and given back when it closes.
    QCOMPARE(lentInDialog, QList<bool>({false, false}));
    QCOMPARE(lentInEditor, QList<bool>({true}));
    QVERIFY(!f.frame.isPortLent());

    auto *copy = qobject_cast<QuennicRM *>(f.copyOf(rm));
    QVERIFY(copy);
    QCOMPARE(editorRequests.size(), 1);
    QCOMPARE(editorRequests[0].node, copy);
    QCOMPARE(editorRequests[0].port, 2);
    QCOMPARE(editorRequests[0].source, 3);
    // OK keeps both the dialog's edit and the editor's flags.
    QCOMPARE(copy->getPortConfig()[1]->getrdm(), quint8(1));
    QCOMPARE(copy->getPortConfig()[1]->getPatchflags(), 0x5);
    QCOMPARE(rm->getPortConfig()[1]->getPatchflags(), 0x100);
    QVERIFY(f.labelShown());

    // The window's own runner opens the real patch editor: its patch
    // buttons are usable, and the dialog itself takes no port.
    A::portDialogs(f.frame).reset();
    bool usable = false;
    bool lentMeanwhile = true;
    ModalDriver<AdvancedRMPortconfig> plain([&](AdvancedRMPortconfig *d) {
        usable = child<QToolButton>(d, "port3_btn")->isEnabled();
        lentMeanwhile = f.frame.isPortLent();
        pressCancel(d);
    });
    f.ui.rmport2_btn->click();
    QVERIFY(plain.ran);
    QVERIFY(usable);
    QVERIFY(!lentMeanwhile);
    QVERIFY(!f.frame.isPortLent());
}

// The real editor asks about the listed device the edited object stands
// for, by the id the opener names for it when the editor is made; no
// parent, no editor.
void TestPortDialogRunner::patchingEditorAsksById()
{
    FakeArtNetLink link;
    auto window = std::make_unique<QWidget>();
    std::unique_ptr<QuennicRM> copy(makeDevice<QuennicRM>("127.0.0.9", "OemZunTrelvonet", 1.5f));
    QList<const Device *> named;
    QList<DeviceId> asked;
    const PatchEditorFactory factory = patchingEditorFactory(
        window.get(), link,
        [&](const Device *device) {
            named << device;
            return DeviceId(42);
        },
        [&](DeviceId id) {
            asked << id;
            return false;
        });
    // The opening read asks first, and sends nothing to a device never decoded.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("never decoded")));
    std::unique_ptr<PatchEditor> editor = factory(PatchEditorRequest{copy.get(), nullptr, 3, 24});
    QVERIFY(editor);
    QVERIFY(named == QList<const Device *>{copy.get()});
    QVERIFY(asked == QList<DeviceId>{DeviceId(42)});
    QVERIFY(link.sent.isEmpty());
    editor.reset();
    window.reset();
    QVERIFY(!factory(PatchEditorRequest{copy.get(), nullptr, 3, 24}));
    QCOMPARE(named.size(), 1);
}

void TestPortDialogRunner::gateway_data()
{
    QTest::addColumn<QString>("software");
    QTest::addColumn<float>("firmware");
    QTest::addColumn<bool>("accept");
    // Firmware 2.x: the record dialog; a first model below 2: the block
    // dialog on the gateway's output image.
    QTest::newRow("record, OK") << "Brontel2" << 2.5f << true;
    QTest::newRow("record, Cancel") << "Brontel2" << 2.5f << false;
    QTest::newRow("block, Apply") << "Brontel v1" << 1.7f << true;
    QTest::newRow("block, Back") << "Brontel v1" << 1.7f << false;
}

void TestPortDialogRunner::gateway()
{
    QFETCH(QString, software);
    QFETCH(float, firmware);
    QFETCH(bool, accept);
    Fixture f;
    auto *gw = makeDevice<Brontel>("127.0.0.9", "OemQuvBrontel", firmware);
    DeviceInfo info = gw->getDeviceInfo();
    info.setSoftware_ver(software);
    gw->setDeviceInfo(info);
    const QList<PortConfig *> records = gw->getPortConfig();
    for (int i = 0; i < records.size(); ++i) {
        records[i]->setPort_Conf(1);
        records[i]->setRX_Uni(10 + i);
        records[i]->setTX_Uni(10 + i);
    }
    f.open(gw);
    const bool later = SettingsLayout::laterGateway(*gw);
    const bool bottom = PortButtonStyle::isGroupShown(f.ui.blbottomrow_btn);
    // blout3_btn is the position of column Out2.
    const int index = GatewayPage::recordIndex(later, bottom, GatewayPage::Out2);
    const QList<PortConfig> before = recordsOf(gw);
    const bool record = GatewayPage::dialogFor(*gw) != GatewayPage::Dialog::Block;

    bool ran = false;
    const Device *dialogGateway = nullptr;
    const Device *dialogNode = gw;
    ModalDriver<AdvancedRMPortconfig> recordDriver([&](AdvancedRMPortconfig *d) {
        ran = true;
        dialogGateway = d->gateway;
        dialogNode = d->node;
        child<QCheckBox>(d, "rdm_check")->setChecked(true);
        accept ? pressOk(d) : pressCancel(d);
    });
    ModalDriver<advancedportconfig> blockDriver([&](advancedportconfig *d) {
        ran = true;
        child<QSpinBox>(d, "uni_spin")->setValue(300);
        child<QPushButton>(d, accept ? "Apply_btn" : "Back_btn")->click();
    });
    QVERIFY(f.ui.blout3_btn->isEnabled());
    f.ui.blout3_btn->click();
    QVERIFY(ran);
    QCOMPARE(recordDriver.ran, record);
    QCOMPARE(blockDriver.ran, !record);
    QCOMPARE(recordsOf(gw), before);

    auto *copy = qobject_cast<Brontel *>(f.copyOf(gw));
    if (record) {
        // The dialog's gateway is the copy the button works on.
        QVERIFY(dialogGateway);
        QVERIFY(!dialogNode);
        if (accept)
            QCOMPARE(dialogGateway, static_cast<const Device *>(copy));
    }
    if (!accept) {
        // The gateway had no copy: a cancelled click leaves none.
        QVERIFY(!copy);
        QVERIFY(!f.labelShown());
        QCOMPARE(f.ui.bluni3_edit->text(), QString::number(10 + index));
        QVERIFY(!f.ui.blrdm3_check->isChecked());
        return;
    }
    QVERIFY(copy);
    if (record) {
        QCOMPARE(copy->getPortConfig()[index]->getrdm(), quint8(1));
        QVERIFY(f.ui.blrdm3_check->isChecked());
    } else {
        QCOMPARE(copy->getPortConfig()[index]->getRX_Uni(), 300);
        QCOMPARE(f.ui.bluni3_edit->text(), QStringLiteral("300"));
    }
    QVERIFY(f.labelShown());
    // Only the port's own record changes.
    QCOMPARE(othersThan(recordsOf(copy), index), othersThan(before, index));
}

void TestPortDialogRunner::olderGatewayBlock_data()
{
    QTest::addColumn<QString>("protocol");
    // Protocols whose four-port range (0..15, 1..36) is narrower than the
    // gateway's universes.
    QTest::newRow("Art-Net") << "Art-Net";
    QTest::newRow("ShowNet") << "ShowNet";
}

// The first gateway model's output as its full reply gives it: the flags
// byte with bit 7 set (its record's `rdm` is never read from it), sub-net 1,
// universe 512. Page and dialog show one universe, and an Apply that
// changes only the universe leaves RDM as read.
void TestPortDialogRunner::olderGatewayBlock()
{
    QFETCH(QString, protocol);
    Fixture f;
    auto *gw = makeDevice<Brontel>("127.0.0.9", "OemQuvBrontel", 1.9f);
    DeviceInfo info = gw->getDeviceInfo();
    info.setSoftware_ver(QStringLiteral("1.90 Brontel"));
    gw->setDeviceInfo(info);
    gw->setProtocol(protocol);
    for (PortConfig *r : gw->getPortConfig())
        r->setPort_Conf(0);
    // blout3_btn: output 3 in the top row, record 4.
    const int index = GatewayPage::recordIndex(false, false, GatewayPage::Out2);
    PortConfig *port = gw->getPortConfig()[index];
    port->setPort_Conf(0x81);
    port->setRX_Sub(1);
    port->setRX_Uni(512);
    port->setMergemode(0x00C3); // "Merge4": the network universe counts
    f.open(gw);
    QVERIFY(!PortButtonStyle::isGroupShown(f.ui.blbottomrow_btn));
    QCOMPARE(f.ui.bluni3_edit->text(), QStringLiteral("512"));
    // The device's RDM: bit 7 of the block's flag byte.
    QVERIFY(f.ui.blrdm3_check->isChecked());
    const QList<PortConfig> before = recordsOf(gw);

    int shownUniverse = -1;
    int shownSubnet = -1;
    ModalDriver<advancedportconfig> driver([&](advancedportconfig *d) {
        shownUniverse = child<QSpinBox>(d, "uni_spin")->value();
        shownSubnet = child<QSpinBox>(d, "sub_spin")->value();
        child<QSpinBox>(d, "uni_spin")->setValue(600);
        child<QPushButton>(d, "Apply_btn")->click();
    });
    f.ui.blout3_btn->click();
    QVERIFY(driver.ran);
    QCOMPARE(shownUniverse, 512);
    QCOMPARE(shownSubnet, 1);

    auto *copy = qobject_cast<Brontel *>(f.copyOf(gw));
    QVERIFY(copy);
    const PortConfig *taken = copy->getPortConfig()[index];
    QCOMPARE(taken->getRX_Uni(), 600);
    QCOMPARE(f.ui.bluni3_edit->text(), QStringLiteral("600"));
    QCOMPARE(taken->getrdm(), quint8(0));
    QVERIFY(f.ui.blrdm3_check->isChecked());
    QCOMPARE(taken->getPort_Conf(), quint8(0x81));
    QCOMPARE(taken->getRX_Sub(), 1);
    QVERIFY(f.labelShown());
    QCOMPARE(othersThan(recordsOf(copy), index), othersThan(before, index));
    QCOMPARE(recordsOf(gw), before);
}

void TestPortDialogRunner::olderGatewaySignedUntouched_data()
{
    QTest::addColumn<bool>("input");
    QTest::newRow("input 1") << true;
    QTest::newRow("output 4") << false;
}

// A first gateway with the system marker reports its ports in the port
// reply, whose bytes are signed: an input time-out of -128, an output
// time-out of -1 and sub-nets of -3. Its page opens the record dialog, which
// shows them as the device's; OK untouched keeps every record as it was and
// leaves nothing pending.
void TestPortDialogRunner::olderGatewaySignedUntouched()
{
    QFETCH(bool, input);
    Fixture f;
    auto *gw = makeDevice<Brontel>("127.0.0.10", "OemQuvBrontel", 1.9f);
    DeviceInfo info = gw->getDeviceInfo();
    info.setSoftware_ver(QStringLiteral("1.90 Brontel"));
    info.setDOS_ver(QStringLiteral("rtems-4.10"));
    gw->setDeviceInfo(info);
    gw->setProtocol(QStringLiteral("Art-Net"));
    QCOMPARE(GatewayPage::model(*gw), GatewayPage::Model::Records);
    for (PortConfig *r : gw->getPortConfig())
        r->setPort_Conf(0);
    PortConfig *in = gw->getPortConfig()[GatewayPage::recordIndex(true, true, GatewayPage::In1)];
    in->setPort_Conf(3);
    in->setTX_Sub(-3);
    in->setTX_Uni(7);
    in->setIn_Timeout(-128);
    // The bottom row's third output button opens port 4.
    PortConfig *out = gw->getPortConfig()[GatewayPage::recordIndex(true, true, GatewayPage::Out2)];
    out->setPort_Conf(1);
    out->setRX_Sub(-3);
    out->setRX_Uni(9);
    out->setOut_Timeout(-1);
    out->setTX_Sub(-128);
    out->setIn_Timeout(-128);
    f.open(gw);
    const QList<PortConfig> before = recordsOf(gw);

    QString timeout;
    ModalDriver<AdvancedRMPortconfig> driver([&](AdvancedRMPortconfig *d) {
        timeout = child<QComboBox>(d, input ? "intimeout_cb" : "outtimeout_cb")->currentText();
        pressOk(d);
    });
    (input ? f.ui.blin1_btn : f.ui.blout3_btn)->click();
    QVERIFY(driver.ran);
    QVERIFY2(timeout.contains(input ? QStringLiteral("-128") : QStringLiteral("-1")), qPrintable(timeout));
    const Device *copy = f.copyOf(gw);
    if (copy)
        QCOMPARE(recordsOf(copy), before);
    QVERIFY(!f.labelShown());
    QVERIFY(!A::changesPending(f.frame));
    QCOMPARE(recordsOf(gw), before);
}

void TestPortDialogRunner::fullTableUniverseSwap_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("rail-mount node") << "rail";
    QTest::newRow("gateway") << "gateway";
}

void TestPortDialogRunner::fullTableUniverseSwap()
{
    QFETCH(QString, kind);
    Fixture f;
    Device *device = nullptr;
    QPushButton *button = nullptr;
    int index = 0;
    if (kind == QLatin1String("rail")) {
        auto *rm = makeDevice<QuennicRM>("127.0.0.7", "OemZunTrelvonet", 2.1f);
        rm->setMultimerge(1);
        device = rm;
        button = f.ui.rmport4_btn;
        index = 3;
    } else {
        auto *gw = makeDevice<Brontel>("127.0.0.9", "OemQuvBrontel", 2.5f);
        DeviceInfo info = gw->getDeviceInfo();
        info.setSoftware_ver(QStringLiteral("Brontel2"));
        gw->setDeviceInfo(info);
        gw->setMultimerge(1);
        device = gw;
        button = f.ui.blout3_btn;
    }
    const auto recordPointers = [](Device *d) {
        if (auto *rm = qobject_cast<QuennicRM *>(d))
            return rm->getPortConfig();
        return qobject_cast<Brontel *>(d)->getPortConfig();
    };
    const QList<PortConfig *> records = recordPointers(device);
    for (PortConfig *r : records)
        r->setPort_Conf(1);
    f.open(device);
    if (kind == QLatin1String("gateway")) {
        auto *gw = qobject_cast<Brontel *>(device);
        index = GatewayPage::recordIndex(SettingsLayout::laterGateway(*gw), PortButtonStyle::isGroupShown(f.ui.blbottomrow_btn),
                                         GatewayPage::Out2);
    }
    QVERIFY(index < records.size());
    // 32 of the 33 entries used: the port holds 3 and 4, two other records
    // the other thirty.
    QList<int> first{1, 2};
    for (int u = 5; u <= 17; ++u)
        first << u;
    QList<int> second;
    for (int u = 18; u <= 32; ++u)
        second << u;
    // Big-endian words, at least the sixteen of a record.
    const auto universes = [](const QList<int> &values) {
        QByteArray bytes(2 * std::max(16, int(values.size())), '\0');
        for (int i = 0; i < values.size(); ++i) {
            bytes[2 * i] = char(values[i] >> 8);
            bytes[2 * i + 1] = char(values[i] & 0xFF);
        }
        return bytes;
    };
    QList<int> others;
    for (int i = 0; i < records.size() && others.size() < 2; ++i)
        if (i != index)
            others << i;
    QList<int> used;
    for (int u = 1; u <= 32; ++u)
        used << u;
    const QByteArray fullTable = universes(used) + QByteArray(2, '\0'); // 33 entries, one free
    {
        // The listed device, before the button takes its copy.
        auto locked = A::deviceList(f.frame).lock();
        records[index]->setUniverses(universes({3, 4}));
        records[others[0]]->setUniverses(universes(first));
        records[others[1]]->setUniverses(universes(second));
        if (auto *rm = qobject_cast<QuennicRM *>(device))
            rm->setUniversetable(fullTable);
        else
            qobject_cast<Brontel *>(device)->setUniversetable(fullTable);
    }

    QStringList warnings;
    bool closedByOk = false;
    ModalDriver<AdvancedRMPortconfig> driver([&](AdvancedRMPortconfig *d) {
        d->showWarning = [&](QWidget *, const QString &title, const QString &) { warnings << title; };
        // Both of the port's universes replaced, one edit after the other.
        for (const auto &[name, text] : {std::pair{"universe1_edit", "900"}, std::pair{"universe2_edit", "901"}}) {
            QLineEdit *edit = child<QLineEdit>(d, name);
            edit->setText(QString::fromLatin1(text));
            emit edit->editingFinished();
        }
        pressOk(d);
        closedByOk = !d->isVisible();
    });
    QVERIFY(button->isEnabled());
    button->click();
    QVERIFY(driver.ran);
    QCOMPARE(warnings, QStringList());
    QVERIFY(closedByOk);

    Device *copy = f.copyOf(device);
    QVERIFY(copy);
    const QList<PortConfig *> edited = recordPointers(copy);
    QCOMPARE(edited[index]->getUniverses().left(4), QByteArray::fromHex("03840385"));
    const QByteArray table = qobject_cast<QuennicRM *>(copy) ? qobject_cast<QuennicRM *>(copy)->getUniversetable()
                                                             : qobject_cast<Brontel *>(copy)->getUniversetable();
    QList<int> entries;
    for (int at = 0; at + 1 < table.size(); at += 2)
        if (const int w = wordAt(table, at))
            entries << w;
    std::sort(entries.begin(), entries.end());
    QList<int> expected = first + second;
    expected << 900 << 901;
    std::sort(expected.begin(), expected.end());
    QCOMPARE(entries, expected);
    QVERIFY(f.labelShown());
    // The listed device keeps its record.
    QCOMPARE(recordPointers(device)[index]->getUniverses(), universes({3, 4}));
}

QTEST_MAIN(TestPortDialogRunner)
#include "test_portdialogrunner.moc"
