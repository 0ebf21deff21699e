/*
 * Checks how the main window reaches a device's cue memories: which dialog a click opens, for
 * which address and name, when the button is shown and enabled, and what a failed transfer leaves
 * in the log. Most tests build a MainFrame over a fake link, put devices into its list, make a
 * tree item current and call the click slot by name. A CueDialogs subclass set before the click
 * stands in for the modal dialogs and either records the call or operates the real dialog. The
 * list must be filled before the tree item is made, because the item takes its identity from
 * there. Button states are also asked from CueAccess directly, without a window.
 */
#include "mainframeaccess.h"
#include "sim/fakeartnetlink.h"
#include "firmware/core/cueaccess.h"
#include "firmware/cuedialogs.h"
#include "firmware/cues.h"
#include "firmware/tftpclient.h"
#include "monitor/core/devicerow.h"
#include "monitor/devicetree.h"
#include "model/devices/products.h"
#include "sim/testservers.h"

#include "ui_mainframe.h"

#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

// The "Cues" button of the main window chooses the FTP dialog for a device
// whose operating-system text names "rtems", else the TFTP dialog, for the
// device the current tree item stands for.
class TestCuesButton : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void choice_data();
    void choice();
    void deviceDecides_data();
    void deviceDecides();
    void nothingToOpen();
    void tftpFailureLogged();
    void ftpFailureLogged();
    void buttonStates_data();
    void buttonStates();

private:
    // Holds the settings of the whole run and removes the folder when the test object goes.
    QTemporaryDir dir;
};

using A = MainFrameAccess;

namespace {

// Makes a gateway that has no owner yet: the window tests hand it to the device list, while
// buttonStates wraps it in a unique_ptr. The short name GW comes back in the messages the transfer
// tests expect.
Device *gateway(const QString &ip, const QString &mac, const QString &dosVer)
{
    auto *d = new Brontel;
    d->setIP(ip);
    d->setMAC(mac);
    d->setShortname(QStringLiteral("GW"));
    d->setProduct_type(QStringLiteral("OemQuvBrontel"));
    // The device info is edited as a copy, so it has to be set again for the new text to count.
    DeviceInfo info = d->getDeviceInfo();
    info.setDOS_ver(dosVer);
    d->setDeviceInfo(info);
    return d;
}

// The item the window makes for the listed device with this address and
// MAC; for none, an item of an id the store never handed out.
QTreeWidgetItem *itemFor(MainFrame &frame, const QString &ip, const QString &mac)
{
    DeviceRow row;
    {
        // The lock spans both the lookup and the building of the row, since the device pointer is
        // used in between. The block ends it before the tree is touched.
        auto locked = A::deviceList(frame).lock();
        if (Device *d = locked.find(DeviceKey{ip, mac})) {
            row = DeviceRow::of(locked, *d);
        } else {
            // All 64 bits set, so the item carries an identity, but one that leads to no device.
            // The text still looks like that of a listed gateway.
            row.id = DeviceId(~quint64(0));
            row.treeKey = QStringLiteral("GW ") + ip;
        }
    }
    return DeviceTree::of(A::ui(frame).Device_tree)->addItem(row, false);
}

struct Opened
{
    // Tells no call from one call and from several; the other fields hold the latest call only.
    int count = 0;
    bool overFtp = false;
    QString ip;
    QString name;
};

// Records which dialog would open instead of opening it.
class RecordingCueDialogs : public CueDialogs
{
public:
    // Only a reference is kept, so the test's Opened must be alive whenever a click can reach run.
    explicit RecordingCueDialogs(Opened &opened) : opened(opened) {}
    // Returns at once without building a dialog, so the click slot does not block the test. The
    // parent and the log sink are not needed for that.
    void run(bool overFtp, const QString &ip, const QString &name, QWidget *, const LogSink &) override
    {
        ++opened.count;
        opened.overFtp = overFtp;
        opened.ip = ip;
        opened.name = name;
    }

private:
    Opened &opened;
};

// Drives the dialog the window opens instead of running it: the TFTP
// dialog starts a download into `folder`; the FTP dialog connects to the
// server at `ftpPort` and saves cue0.bin into `folder`.
class DrivingCueDialogs : public CueDialogs
{
public:
    // The port matters to the FTP branch alone; the TFTP test leaves it at 0.
    explicit DrivingCueDialogs(const QString &folder, quint16 ftpPort = 0)
        : CueDialogs(0), folder(folder), ftpPort(ftpPort)
    {
    }
    // Error boxes in the order they came, each as title, bar and text. Tests read it after the
    // click, which is why they keep their own shared pointer to this object.
    QStringList boxes;

protected:
    // Only the showing of the dialog is replaced. The base class's run stays in use, so the way
    // from the dialog to the window's log is part of what is tested.
    void exec(QDialog &dialog) override
    {
        if (auto *cues = qobject_cast<Cues *>(&dialog)) {
            // Starts from the standard prompts and replaces those that would open a modal box and
            // wait for a user.
            Cues::Prompts p = Cues::Prompts::standard();
            p.existingDirectory = [this](QWidget *, const QString &, const QString &) { return folder; };
            p.critical = [this](QWidget *, const QString &title, const QString &text) {
                boxes << title + QLatin1Char('|') + text;
            };
            cues->setPrompts(p);
            // The test server listens on a port of its own, so it must be set before the click
            // that connects.
            cues->ftpClient().setControlPort(ftpPort);
            // click() runs the connected slots before it returns, so the file tree can be read on
            // the next line. On a disabled button it does nothing.
            cues->findChild<QPushButton *>(QStringLiteral("Connect_btn"))->click();
            // When the listing failed the tree has no such item, nothing gets selected, and the
            // missing messages make the test fail.
            auto *tree = cues->findChild<QTreeWidget *>(QStringLiteral("filetree"));
            for (QTreeWidgetItem *item : tree->findItems(QStringLiteral("cue0.bin"), Qt::MatchExactly))
                item->setSelected(true);
            cues->findChild<QPushButton *>(QStringLiteral("Save_btn"))->click();
            return;
        }
        auto *tftp = qobject_cast<TFTPCLIENT *>(&dialog);
        // A dialog of neither kind is left alone, and exec returns without a box.
        if (!tftp)
            return;
        TFTPCLIENT::Prompts p = TFTPCLIENT::Prompts::standard();
        p.critical = [this](QWidget *, const QString &title, const QString &text) {
            boxes << title + QLatin1Char('|') + text;
        };
        tftp->setPrompts(p);
        tftp->findChild<QLineEdit *>(QStringLiteral("lineEdit_path"))->setText(folder);
        // setText does not emit editingFinished, so the slot is called by name to make the dialog
        // take over the folder.
        QMetaObject::invokeMethod(tftp, "on_lineEdit_path_editingFinished");
        tftp->findChild<QPushButton *>(QStringLiteral("pushButton_Start"))->click();
    }

private:
    // The answer to the folder question in the FTP dialog, and the typed path in the TFTP dialog.
    QString folder;
    quint16 ftpPort;
};

// Must run before the click slot is invoked, or the window would open its real dialog and wait.
void record(MainFrame &frame, Opened &opened)
{
    frame.setCueDialogs(std::make_shared<RecordingCueDialogs>(opened));
}

} // namespace

// Runs once before all tests. The paths come first because setPath does not affect QSettings
// objects that already exist, and the windows made later should find the temporary folder.
void TestCuesButton::initTestCase()
{
    QVERIFY(dir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("LumivarkTest"));
    QCoreApplication::setApplicationName(QStringLiteral("test_cuesbutton"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    // Starts from empty settings, so no stored value decides a result.
    QSettings().clear();
}

void TestCuesButton::choice_data()
{
    QTest::addColumn<QString>("dosVer");
    QTest::addColumn<bool>("plainDevice");
    QTest::addColumn<bool>("overFtp");
    QTest::newRow("rtems") << "rtems 4.10" << false << true;
    // The search for "rtems" is case-sensitive, so capitals lead to the TFTP dialog.
    QTest::newRow("RTEMS in capitals") << "RTEMS 4.10" << false << false;
    QTest::newRow("DOS not available") << "DOS not available" << false << false;
    // A device that is still of the base class, with no operating-system text set, also gets the
    // TFTP dialog.
    QTest::newRow("plain Device") << "" << true << false;
}

void TestCuesButton::choice()
{
    QFETCH(QString, dosVer);
    QFETCH(bool, plainDevice);
    QFETCH(bool, overFtp);
    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    Opened opened;
    record(frame, opened);
    // Two devices whose addresses share a prefix: only the exact identity
    // counts.
    Device *other = gateway(QStringLiteral("10.0.0.10"), QStringLiteral("00:00:00:00:00:10"), QStringLiteral("rtems"));
    Device *device = nullptr;
    if (plainDevice) {
        device = new Device;
        device->setIP(QStringLiteral("10.0.0.1"));
        device->setMAC(QStringLiteral("00:00:00:00:00:01"));
    } else {
        device = gateway(QStringLiteral("10.0.0.1"), QStringLiteral("00:00:00:00:00:01"), dosVer);
    }
    A::deviceList(frame).setList({other, device});
    QTreeWidget *tree = A::ui(frame).Device_tree;
    tree->setCurrentItem(itemFor(frame, QStringLiteral("10.0.0.1"), QStringLiteral("00:00:00:00:00:01")));
    // The slot is invoked by name, which works without access to it and does not depend on whether
    // the button is enabled.
    QVERIFY(QMetaObject::invokeMethod(&frame, "on_Cues_btn_clicked"));
    QCOMPARE(opened.count, 1);
    QCOMPARE(opened.overFtp, overFtp);
    QCOMPARE(opened.ip, QStringLiteral("10.0.0.1"));
    // The dialog names the device as the tree does.
    QCOMPARE(opened.name, device->getShortname());
}

// A pending copy (an edit not sent) changes nothing about how the cue
// memories are reached: the page's button and the click ask the device as it
// answers, at its address.
void TestCuesButton::deviceDecides_data()
{
    // Each row sets the operating-system text and the FTP switch twice, once on the listed device
    // and once on its pending copy. The expected results follow from the device's pair alone.
    QTest::addColumn<QString>("deviceDos");
    QTest::addColumn<int>("deviceFtp");
    QTest::addColumn<QString>("copyDos");
    QTest::addColumn<int>("copyFtp");
    QTest::addColumn<bool>("overFtp");
    QTest::addColumn<bool>("enabled");
    // The device's own text lacks rtems, so TFTP is chosen and the button is enabled although FTP
    // is off.
    QTest::newRow("rtems in the copy only") << "x" << 0 << "rtems" << 0 << false << true;
    QTest::newRow("rtems on the device only") << "rtems" << 1 << "x" << 1 << true << true;
    // Firmware 2.x over FTP needs FTP on at the device: ticked and not sent
    // it is still off there.
    QTest::newRow("FTP ticked, not sent") << "rtems" << 0 << "rtems" << 1 << true << false;
    // The device still has FTP on, so the button stays enabled until the change is really sent.
    QTest::newRow("FTP unticked, not sent") << "rtems" << 1 << "rtems" << 0 << true << true;
}

void TestCuesButton::deviceDecides()
{
    QFETCH(QString, deviceDos);
    QFETCH(int, deviceFtp);
    QFETCH(QString, copyDos);
    QFETCH(int, copyFtp);
    QFETCH(bool, overFtp);
    QFETCH(bool, enabled);
    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    Opened opened;
    record(frame, opened);
    auto *listed = qobject_cast<Brontel *>(
        gateway(QStringLiteral("10.0.0.1"), QStringLiteral("00:00:00:00:00:01"), deviceDos));
    QVERIFY(listed);
    // At 2.5 the FTP switch decides whether the button is enabled; buttonStates shows that at 3.1
    // it no longer does.
    listed->setFirmware_vers(2.5f);
    listed->setFTP(quint8(deviceFtp));
    A::deviceList(frame).setList({listed});
    {
        // The copy is made and changed before the tree item becomes current, so the page is filled
        // while device and copy already differ.
        auto *copy = qobject_cast<Brontel *>(frame.session().editSession().copyFor(listed, false).get());
        QVERIFY(copy);
        DeviceInfo info = copy->getDeviceInfo();
        info.setDOS_ver(copyDos);
        copy->setDeviceInfo(info);
        copy->setFTP(quint8(copyFtp));
    }
    Ui_MainFrame &ui = A::ui(frame);
    ui.Device_tree->setCurrentItem(itemFor(frame, QStringLiteral("10.0.0.1"), QStringLiteral("00:00:00:00:00:01")));
    // The frame is never shown, so isVisible would be false in any case. isVisibleTo asks whether
    // the button would appear if the frame did.
    QVERIFY(ui.Cues_btn->isVisibleTo(&frame));
    QCOMPARE(ui.Cues_btn->isEnabled(), enabled);
    // In the row with FTP ticked but not sent the button is disabled, and a real click would do
    // nothing. Calling the slot still shows which dialog would be chosen.
    QVERIFY(QMetaObject::invokeMethod(&frame, "on_Cues_btn_clicked"));
    QCOMPARE(opened.count, 1);
    QCOMPARE(opened.overFtp, overFtp);
    QCOMPARE(opened.ip, QStringLiteral("10.0.0.1"));
    frame.session().editSession().clear();
}

// Three clicks without a usable device, counted together at the end: none of them may open a
// dialog.
void TestCuesButton::nothingToOpen()
{
    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    Opened opened;
    record(frame, opened);
    A::deviceList(frame).setList(
        {gateway(QStringLiteral("10.0.0.10"), QStringLiteral("00:00:00:00:00:10"), QStringLiteral("rtems"))});
    QTreeWidget *tree = A::ui(frame).Device_tree;
    // No current item.
    QVERIFY(QMetaObject::invokeMethod(&frame, "on_Cues_btn_clicked"));
    // An item whose identity names no listed device (10.0.0.1 is not
    // 10.0.0.10).
    tree->setCurrentItem(itemFor(frame, QStringLiteral("10.0.0.1"), QStringLiteral("00:00:00:00:00:10")));
    QVERIFY(QMetaObject::invokeMethod(&frame, "on_Cues_btn_clicked"));
    // An item without identity.
    tree->setCurrentItem(new QTreeWidgetItem(tree, QStringList{QStringLiteral("GW 10.0.0.10")}));
    // The item's text equals that of the listed gateway, so this click would open a dialog if the
    // window went by the text instead of the stored identity.
    QVERIFY(QMetaObject::invokeMethod(&frame, "on_Cues_btn_clicked"));
    QCOMPARE(opened.count, 0);
}

// What the TFTP dialog logs reaches the window's log: a download onto a
// folder of the file's name fails before anything is sent.
void TestCuesButton::tftpFailureLogged()
{
    QTemporaryDir local;
    // A directory that already has the file's name makes opening it for writing fail, which needs
    // no special file rights.
    QVERIFY(QDir(local.path()).mkdir(QStringLiteral("cue0.bin")));
    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    auto dialogs = std::make_shared<DrivingCueDialogs>(local.path());
    frame.setCueDialogs(dialogs);
    A::deviceList(frame).setList(
        {gateway(QStringLiteral("127.0.0.1"), QStringLiteral("00:00:00:00:00:01"), QStringLiteral("DOS"))});
    QTreeWidget *tree = A::ui(frame).Device_tree;
    tree->setCurrentItem(itemFor(frame, QStringLiteral("127.0.0.1"), QStringLiteral("00:00:00:00:00:01")));
    QVERIFY(QMetaObject::invokeMethod(&frame, "on_Cues_btn_clicked"));

    // The device by its name and address.
    const QStringList said{QStringLiteral("cue0.bin von GW (127.0.0.1) wurde nicht empfangen."),
                           QStringLiteral("Die Datei %1 konnte nicht zum Schreiben geöffnet werden: Filename refers "
                                          "to a directory")
                               .arg(QDir(local.path()).filePath(QStringLiteral("cue0.bin"))),
                           QStringLiteral("Nicht abgerufen: cue1.bin bis cue31.bin.")};
    // The box puts each sentence on its own line, while the log joins the same sentences with
    // spaces. The first failed file ends the run, so cue1.bin to cue31.bin are reported as not
    // fetched.
    QCOMPARE(dialogs->boxes, QStringList{QStringLiteral("Dateifehler|") + said.join(QLatin1Char('\n'))});
    const QStringList lines = A::ui(frame).Log_textfield->toPlainText().split(QLatin1Char('\n'));
    const QString last = lines.last();
    // Cuts the log line's prefix, which ends in a bracket and a space. The first such place is the
    // right one, because the message has another after the address; the remainder starts with
    // "TFTP: ".
    QCOMPARE(last.mid(last.indexOf(QStringLiteral(") ")) + 2), QStringLiteral("TFTP: ") + said.join(QLatin1Char(' ')));
}

// What the FTP dialog logs reaches the window's log: cue0.bin saved into a
// folder under a plain file fails before the device is asked for it.
void TestCuesButton::ftpFailureLogged()
{
    // One folder is what the server offers, the other is the user's side.
    QTemporaryDir root;
    QTemporaryDir local;
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("cf/runtime")));
    {
        // The block closes both files, so their content is on disk before the server reads the
        // folder.
        QFile cue(root.filePath(QStringLiteral("cf/runtime/cue0.bin")));
        QVERIFY(cue.open(QIODevice::WriteOnly));
        cue.write(QByteArray(520, '\1'));
        QFile plain(local.filePath(QStringLiteral("file")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
    }
    const QString password = QStringLiteral("cue-Pw-7");
    // The dialog takes its password from the settings, so the server below is started with the
    // same one and the login succeeds.
    QSettings().setValue(QStringLiteral("cues_ftp_password"), password);
    FtpTestServer server;
    QVERIFY(server.start(root.path(), CueAccess::ftpUser(), password));
    // The path leads through a plain file, so the folder cannot exist and cannot be created by
    // accident.
    const QString folder = local.filePath(QStringLiteral("file/sub"));

    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    auto dialogs = std::make_shared<DrivingCueDialogs>(folder, server.port());
    frame.setCueDialogs(dialogs);
    A::deviceList(frame).setList(
        {gateway(QStringLiteral("127.0.0.1"), QStringLiteral("00:00:00:00:00:02"), QStringLiteral("rtems 4.10"))});
    QTreeWidget *tree = A::ui(frame).Device_tree;
    tree->setCurrentItem(itemFor(frame, QStringLiteral("127.0.0.1"), QStringLiteral("00:00:00:00:00:02")));
    QVERIFY(QMetaObject::invokeMethod(&frame, "on_Cues_btn_clicked"));
    // The settings are shared by the tests of this program, so the entry is taken out again once
    // the dialog is done.
    QSettings().remove(QStringLiteral("cues_ftp_password"));

    const QStringList said{QStringLiteral("cue0.bin von GW (127.0.0.1) wurde nicht gesichert."),
                           QStringLiteral("Der Ordner %1 existiert nicht.").arg(folder)};
    QCOMPARE(dialogs->boxes, QStringList{QStringLiteral("Dateifehler|") + said.join(QLatin1Char('\n'))});
    const QStringList lines = A::ui(frame).Log_textfield->toPlainText().split(QLatin1Char('\n'));
    const QString last = lines.last();
    QCOMPARE(last.mid(last.indexOf(QStringLiteral(") ")) + 2), QStringLiteral("FTP: ") + said.join(QLatin1Char(' ')));
    // LIST shows that login and listing worked, so the failure belongs to saving. No RETR shows
    // that the folder was checked before the file was requested.
    QVERIFY(server.received("LIST"));
    QVERIFY(!server.received("RETR"));
}

void TestCuesButton::buttonStates_data()
{
    // The hint column tells whether the tool tip asks for FTP to be switched on; in these rows it
    // is set just where the button is shown but disabled.
    QTest::addColumn<QString>("product");
    QTest::addColumn<bool>("plainDevice");
    QTest::addColumn<int>("ftp");
    QTest::addColumn<double>("firmware");
    QTest::addColumn<QString>("dosVer");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("hint");
    const QString gw = QStringLiteral("OemQuvBrontel");
    QTest::newRow("FTP on") << gw << false << 1 << 2.5 << "rtems" << true << true << false;
    QTest::newRow("firmware 3.1") << gw << false << 0 << 3.1 << "rtems" << true << true << false;
    QTest::newRow("rtems, FTP off, 2.5") << gw << false << 0 << 2.5 << "rtems" << true << false << true;
    // Without "rtems" the click opens the TFTP dialog, which needs no FTP.
    QTest::newRow("no rtems, FTP off") << gw << false << 0 << 2.5 << "DOS not available" << true << true << false;
    QTest::newRow("gateway still a plain Device") << gw << true << 0 << 2.5 << "" << true << true << false;
    // FTP on, firmware 3.1 and rtems would all enable the button, yet the product alone hides it.
    // The last two columns are not looked at for this row.
    QTest::newRow("other product") << "OemQuennic" << false << 1 << 3.1 << "rtems" << false << false << false;
}

void TestCuesButton::buttonStates()
{
    QFETCH(QString, product);
    QFETCH(bool, plainDevice);
    QFETCH(int, ftp);
    QFETCH(double, firmware);
    QFETCH(QString, dosVer);
    QFETCH(bool, shown);
    QFETCH(bool, enabled);
    QFETCH(bool, hint);
    std::unique_ptr<Device> device(plainDevice ? new Device : gateway(QStringLiteral("10.0.0.1"),
                                                                      QStringLiteral("m"), dosVer));
    device->setProduct_type(product);
    device->setFirmware_vers(float(firmware));
    // The FTP switch belongs to NetworkNode. A plain Device fails the cast and simply goes without
    // one.
    if (auto *node = qobject_cast<NetworkNode *>(device.get()))
        node->setFTP(quint8(ftp));
    const CueAccess::ButtonState state = CueAccess::buttonState(*device);
    QCOMPARE(state.shown, shown);
    if (!shown)
        return;
    // Every shown state sets both, so nothing is kept from the previous device.
    QVERIFY(state.enabled && state.toolTip);
    QCOMPARE(*state.enabled, enabled);
    // Without a hint the tool tip is an empty string and not an unset value, so it clears the text
    // left by a device shown before.
    QCOMPARE(*state.toolTip,
             hint ? QStringLiteral("Zum Aufrufen der Stimmungsspeicher muss FTP am Endgerät aktiviert werden.")
                  : QString());
}

QTEST_MAIN(TestCuesButton)
#include "test_cuesbutton.moc"
