// What the window sends to a device leaves through the link it was built
// over, never through one of its own: identify, factory reset and restart,
// the first block of a firmware upload and a patch table, each seen whole in
// a fake link's record, with no port bound.

#include "firmwaretesthooks.h"
#include "mainframeaccess.h"
#include "modaldriver.h"
#include "patchtesthooks.h"
#include "sim/fakeartnetlink.h"
#include "treeitems.h"
#include "ui_mainframe.h"  // named here so that the form header is generated for this test

#include "dialogs/advancedrmportconfig.h"
#include "dialogs/core/patchlistpacket.h"
#include "dialogs/patching.h"
#include "firmware/core/artfirmware.h"
#include "firmware/firmwaredialogs.h"
#include "firmware/firmwarepage.h"
#include "model/devices/products.h"
#include "model/wire/artaddress.h"
#include "property/propertyconfiguration.h"

#include <QtTest>

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

using A = MainFrameAccess;

namespace {

struct Fixture
{
    FakeArtNetLink link;
    MainFrame frame{link, nullptr};
    Ui_MainFrame &ui = A::ui(frame);
    QStringList boxes;

    Fixture()
    {
        // The window's own questions are answered "Ja".
        A::messageBoxRunner(frame) = [this](QMessageBox &box) {
            boxes.append(box.windowTitle());
            for (QAbstractButton *button : box.buttons()) {
                if (button->text() == QLatin1String("Ja")) {
                    button->click();
                    return;
                }
            }
            box.close();
        };
        frame.show();
    }

    QTreeWidgetItem *add(Device *device)
    {
        return listWithItem(ui.Device_tree, A::deviceList(frame), device, A::darkMode(frame));
    }

    // Everything the link was handed, as datagrams to `ip`, port 6454.
    QList<QByteArray> sentTo(const QString &ip) const
    {
        QList<QByteArray> out;
        for (const FakeArtNetLink::Sent &s : link.sent) {
            if (s.to == QHostAddress(ip) && s.port == ArtNet::Port)
                out.append(s.datagram);
        }
        return out;
    }
};

template <typename T>
T *makeDevice(const QString &shortname, const QString &ip, const QString &product)
{
    auto *d = new T;
    d->setShortname(shortname);
    d->setIP(ip);
    d->setMAC(QStringLiteral("02:00:00:00:09:") + ip.section(QLatin1Char('.'), 3));
    d->setProduct_type(product);
    d->setDevicetype(QStringLiteral("Art-Net <-> DMX device"));
    return d;
}

QByteArray firmwareFile()
{
    QByteArray bytes("Quennic #13");
    bytes.append(QByteArray(64 - bytes.size(), '.'));
    return bytes;
}

void clickCell(Patching &d, int channel)
{
    QWidget *cell = d.findChild<QGroupBox *>(QStringLiteral("channel_group"))->layout()->itemAt(channel - 1)->widget();
    QTest::mouseClick(&d, Qt::LeftButton, Qt::NoModifier, cell->mapTo(&d, cell->rect().center()));
}

} // namespace

class TestWindowLink : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void identify_data();
    void identify();
    void resetAndRestart_data();
    void resetAndRestart();
    void firmwareUploadStart();
    void patchTableSend();

private:
    QTemporaryDir dir;
};

void TestWindowLink::initTestCase()
{
    QVERIFY(dir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("LumivarkTest"));
    QCoreApplication::setApplicationName(QStringLiteral("test_windowlink"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
}

void TestWindowLink::init()
{
    QSettings().clear();
}

void TestWindowLink::identify_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<int>("receiver");
    QTest::newRow("maker's node") << "OemQuennic" << int(ArtNet::Receiver::Maker);
    QTest::newRow("other maker's node") << "" << int(ArtNet::Receiver::OtherMaker);
}

// Ident and Stop: identify on, then off, laid out for the device's receiver.
void TestWindowLink::identify()
{
    QFETCH(QString, product);
    QFETCH(int, receiver);
    const QString ip = QStringLiteral("127.0.9.21");
    Fixture f;
    f.ui.Device_tree->setCurrentItem(f.add(makeDevice<Device>(QStringLiteral("Node"), ip, product)));

    f.ui.Ident_btn->click();
    QVERIFY(A::identifyRunning(f.frame));
    f.ui.Ident_btn->click();
    QVERIFY(!A::identifyRunning(f.frame));

    const auto to = ArtNet::Receiver(receiver);
    QCOMPARE(f.sentTo(ip), (QList<QByteArray>{ArtNet::buildArtAddress(ArtNet::CmdIdentifyOn, {}, {}, to),
                                              ArtNet::buildArtAddress(ArtNet::CmdIdentifyOff, {}, {}, to)}));
    QCOMPARE(f.link.sent.size(), 2);
    QCOMPARE(f.link.readersOpened, 0);
}

void TestWindowLink::resetAndRestart_data()
{
    QTest::addColumn<bool>("factoryReset");
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("title");
    QTest::newRow("factory reset") << true << int(ArtNet::CmdFactoryReset)
                                   << "Gerät auf Werkseinstellungen zurücksetzen";
    QTest::newRow("restart") << false << int(ArtNet::CmdRestart) << "Gerät neu starten";
}

// The command goes once the question is answered "Ja".
void TestWindowLink::resetAndRestart()
{
    QFETCH(bool, factoryReset);
    QFETCH(int, command);
    QFETCH(QString, title);
    const QString ip = QStringLiteral("127.0.9.22");
    Fixture f;
    f.ui.Device_tree->setCurrentItem(f.add(makeDevice<Quennic>(QStringLiteral("Node"), ip, "OemQuennic")));

    (factoryReset ? f.ui.Default_btn : f.ui.Reset_btn)->click();

    QCOMPARE(f.boxes, QStringList{title});
    QCOMPARE(f.sentTo(ip), QList<QByteArray>{ArtNet::buildArtAddress(quint8(command))});
    QCOMPARE(f.link.sent.size(), 1);
    QCOMPARE(f.link.readersOpened, 0);
}

// The property dialog's firmware page, opened from the window: the first
// block goes out through the window's link and its answer is waited for on
// a reader of that link; the device stays silent, so the run ends there.
void TestWindowLink::firmwareUploadStart()
{
    const QString ip = QStringLiteral("127.0.9.23");
    Fixture f;
    auto *node = makeDevice<Quennic>(QStringLiteral("QN"), ip, QStringLiteral("OemQuennic"));
    node->setRevision(QStringLiteral("13"));
    node->setFirmware_vers(2.09f);
    DeviceInfo info = node->getDeviceInfo();
    info.setBoard_vers(QStringLiteral("13xx"));
    info.setFlashsize(128);
    node->setDeviceInfo(info);
    f.ui.Device_tree->setCurrentItem(f.add(node));

    const QString path = dir.filePath(QStringLiteral("QN_v2.10.alf"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(firmwareFile());
    }
    FirmwareTestHooks t;
    t.nextFile = path;
    bool ran = false;
    QString verdict;
    A::propertyDialogRunner(f.frame) = [&](PropertyConfiguration &dialog) {
        ran = true;
        dialog.firmwarePage()->setHooks(t.hooks());
        dialog.findChild<QPushButton *>(QStringLiteral("Firmwaresearch_btn"))->click();
        verdict = dialog.findChild<QLabel *>(QStringLiteral("Compatibility_lbl"))->text();
        t.boxes.clear();
        dialog.findChild<QPushButton *>(QStringLiteral("Update_btn"))->click();
        return int(QDialog::Rejected);
    };
    f.frame.showPropertyConf();

    QVERIFY(ran);
    QCOMPARE(verdict, QStringLiteral("Firmwaredatei kompatibel."));
    QCOMPARE(t.titles(), QStringList{FirmwareMessages::resultTitle(FirmwareUploadResult::NoReply)});
    QCOMPARE(f.sentTo(ip), QList<QByteArray>{ArtFirmware::buildMaster(firmwareFile(), 0, 0, false)});
    QCOMPARE(f.link.sent.size(), 1);
    QCOMPARE(f.link.readersOpened, 1);
}

// The rail-mount node's port dialog opens the window's patch editor: its
// opening read and the table sent after an edit go out through the
// window's link.
void TestWindowLink::patchTableSend()
{
    const QString ip = QStringLiteral("127.0.9.24");
    Fixture f;
    auto *rm = makeDevice<QuennicRM>(QStringLiteral("Rail"), ip, QStringLiteral("OemZunTrelvonet"));
    rm->setFirmware_vers(1.5f);
    rm->setRanging(1);
    for (PortConfig *record : rm->getPortConfig()) {
        record->setPort_Conf(1);
        record->setMergemode(0);
        record->setPatchflags(0x100);
    }
    // Its full reply was decoded: the editor may contact it; and its port
    // reply: the page offers its ports.
    rm->setQuvReply_decoded(1);
    rm->setQnrm_decoded(1);
    QTreeWidgetItem *item = f.add(rm);
    f.ui.Device_tree->setCurrentItem(item->child(0));

    PatchTestHooks t;
    bool edited = false;
    int port = 0;
    int source = 0;
    QByteArray table;
    ModalDriver<AdvancedRMPortconfig> dialog([&](AdvancedRMPortconfig *d) {
        ModalDriver<Patching> editor([&](Patching *p) {
            p->setHooks(t.hooks());
            clickCell(*p, 1);
            p->findChild<QSpinBox *>(QStringLiteral("ch_spin"))->setValue(300);
            QMetaObject::invokeMethod(p, "on_set_btn_clicked");
            port = p->patchModel().port();
            source = p->patchModel().source();
            table = p->patchModel().tableToSend();
            QMetaObject::invokeMethod(p, "on_send_btn_clicked");
            edited = true;
        });
        d->findChild<QToolButton *>(QStringLiteral("port3_btn"))->click();
        d->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Cancel)->click();
    });
    f.ui.rmport2_btn->click();

    QVERIFY(dialog.ran);
    QVERIFY(edited);
    QCOMPARE(port, 2);
    QCOMPARE(source, 3);
    QVERIFY(!table.isEmpty());
    // Nobody answers the fake: the send ends in "Keine Antwort".
    QCOMPARE(t.titles(), (QStringList{QStringLiteral("Patchliste übertragen"), QStringLiteral("Keine Antwort")}));
    QCOMPARE(f.sentTo(ip), (QList<QByteArray>{PatchListPacket::buildRead(false, port, source),
                                              PatchListPacket::buildWrite(false, port, source, table, t.now)}));
    QCOMPARE(f.link.sent.size(), 2);
    QCOMPARE(f.link.readersOpened, 1);
}

QTEST_MAIN(TestWindowLink)
#include "test_windowlink.moc"
