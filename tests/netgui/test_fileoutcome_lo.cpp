// What a configuration file brings to a device, said where it happens,
// through the window on adapter "lo" with the real poll thread and
// simulated four-port nodes answering: a file cut inside its product
// section through the property dialog's XML page ("Übernehmen", then
// Update): the device's own file gives the values before the cut, another
// device's gives nothing; the Art-Net remote-control line of the Update
// after a file holding it on or off; compare mode's second Send after a
// list with it off; and compare mode's port line for a rail-mount node's
// list saved at other firmware; a file whose byte length is no number.
// Box texts and log lines exactly, the devices judged on their own bytes.

#include "gui/mainframeaccess.h"
#include "ui_mainframe.h"
#include "model/net/udpartnetlink.h"

#include "files/fileui.h"
#include "net/restorestates.h"
#include "netgui/restorewindow.h"
#include "property/propertyconfiguration.h"
#include "sim/simnetwork.h"

#include <QtTest>

#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>
#include <QTreeWidget>

using A = MainFrameAccess;
using namespace RestoreWindow;

namespace {

// A four-port node with the speed set by hand (so duplex and speed go as
// they are) and remote control as given.
SimDeviceState fourPortNode(int index, bool remote, const QByteArray &mac = QByteArray::fromHex("020000000101"))
{
    SimQuvState a = RestoreStates::variantState("four-port node 1.30");
    a.ethManual = true;
    a.artnetRemote = remote;
    a.telnet = false;
    a.mdns = false;
    a.debug = false;
    a.timeoutSeconds = 9;
    a.contrast = 3;
    a.dmxFrames = 30;
    SimDeviceState s = RestoreStates::deviceOf(a, 1, SimDeviceState::make(index).address);
    s.mac = mac;
    return s;
}

// The same device later: other names (the device's "Device" section) and
// other settings of its network section and of its product section.
SimDeviceState changed(const SimDeviceState &saved, bool remote)
{
    SimQuvState b = saved.quv;
    b.artnetRemote = remote;
    b.telnet = true;
    b.mdns = true;
    b.debug = true;
    b.timeoutSeconds = 21;
    b.contrast = 7;
    b.dmxFrames = 40;
    return RestoreStates::movedTo(saved, b, 3);
}

QString shown(const QStringList &lines)
{
    return lines.join(QStringLiteral("\n  "));
}

} // namespace

class TestFileOutcomeLo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void damagedFile_data();
    void damagedFile();
    void remoteControlLine_data();
    void remoteControlLine();
    void remoteControlInCompareMode();
    void comparePortLine_data();
    void comparePortLine();
    void notANumber();

private:
    // The file read through the property dialog's XML page, "Übernehmen"
    // pressed (a dialog without a change is closed).
    void importFile(Window &w, const QString &ip, const QString &path);
    QTemporaryDir dir;
    QTemporaryDir home; // the user's folders
};

void TestFileOutcomeLo::initTestCase()
{
    useTemporaryFolders(dir, home, QStringLiteral("test_fileoutcome_lo"));
}

void TestFileOutcomeLo::importFile(Window &w, const QString &ip, const QString &path)
{
    MainFrame &f = *w.frame;
    Ui_MainFrame &ui = A::ui(f);
    w.files->answer = path;
    ui.Device_tree->setCurrentItem(itemAt(ui.Device_tree, ip));
    bool nothingTaken = false;
    A::propertyDialogRunner(f) = [&](PropertyConfiguration &dialog) {
        dialog.setFileUi(w.files);
        dialog.prompts.nothingChanged = [&nothingTaken](QWidget *) { nothingTaken = true; };
        dialog.findChild<QCheckBox *>(QStringLiteral("replaceIP_check"))->setChecked(false);
        button(dialog, "Filesearch_btn")->click();
        button(dialog, "Confirm_btn")->click();
        if (nothingTaken)
            dialog.reject();
        return dialog.result();
    };
    f.showPropertyConf();
}

void TestFileOutcomeLo::damagedFile_data()
{
    QTest::addColumn<bool>("other");
    QTest::newRow("the device's own file") << false;
    QTest::newRow("another device's file") << true;
}

// A file cut inside its product section, brought back through the
// property dialog, "Übernehmen" and Update. Of the device's own file the
// names and the network settings before the cut reach the device, the
// product settings after it stay the device's, and the box and the log
// say that it was taken up to the error and what was taken. Another
// device's file is refused whole: its box and line name whose file it is,
// and none of its settings reaches the device.
void TestFileOutcomeLo::damagedFile()
{
    QFETCH(bool, other);
    SimNetwork net;
    QVERIFY(net.start());
    // The device the file comes back to, and the other device.
    const SimDeviceState saved = fourPortNode(1841, true);
    SimDevice *sim = net.addDevice(saved);
    QVERIFY(sim);
    const QString ip = sim->ip();
    SimDeviceState otherState = changed(fourPortNode(1842, true, QByteArray::fromHex("020000000202")), true);
    otherState.shortName = "Fremd";
    SimDevice *source = other ? net.addDevice(otherState) : sim;
    QVERIFY(source);
    Window w;
    MainFrame &f = *w.frame;
    Ui_MainFrame &ui = A::ui(f);
    QTRY_VERIFY_WITH_TIMEOUT(w.decoded(ip) && w.decoded(source->ip()), 60000);

    const QString path = dir.filePath(QStringLiteral("damaged-%1.xml").arg(other));
    w.saveDeviceFile(source->ip(), path);
    if (QTest::currentTestFailed())
        return;
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray xml = file.readAll();
    file.close();
    const qsizetype product = xml.indexOf("<Quennic ");
    QVERIFY(product > 0);
    xml.truncate(product + 12);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(xml), xml.size());
    file.close();

    // The device holds other names and settings meanwhile (its own file),
    // or its own (another's file).
    const SimDeviceState later = other ? saved : changed(saved, true);
    w.moved(*sim, later);
    if (QTest::currentTestFailed())
        return;
    const QList<QByteArray> before = sim->pollAnswers();

    const qsizetype logged = logLines(ui).size();
    importFile(w, ip, path);
    const QString name = QStringLiteral("Gesichert ") + ip;
    const QString error = QStringLiteral("Premature end of document. ");
    const QString said = other ? QStringLiteral("Die Datei stammt von Fremd (MAC 2:0:0:0:2:2), einem anderen "
                                                "Gerät; aus der beschädigten Datei wurde nichts übernommen.")
                               : QStringLiteral("Nur bis zu diesem Fehler übernommen: Gerätedaten, "
                                                "Netzwerkeinstellungen, RDM-Einstellungen.");
    const QString line = other ? QStringLiteral("%1: Datei %2 nicht geladen. Fehler bei Auswertung der XML-Daten. ")
                                     .arg(name, path)
                               : QStringLiteral("Spaeter %1: Konfiguration aus der Datei %2 nur bis zu einem Fehler "
                                                "geladen. Fehler bei Auswertung der XML-Daten. ")
                                     .arg(ip, path);
    QCOMPARE(w.files->boxes, QStringList{QStringLiteral("Fehler bei Auswertung der XML-Daten ") + error + said});
    QVERIFY2(logLines(ui).mid(logged).contains(line + error + said), qPrintable(shown(logLines(ui).mid(logged))));

    QMetaObject::invokeMethod(&f, "on_Update_btn_clicked");
    w.updated(net);
    if (other) {
        // Nothing of the other device's settings reached this one.
        QCOMPARE(sim->state().settingsPackets, 0);
        QVERIFY2(sim->pollAnswers() == before,
                 qPrintable(differences(before, sim->pollAnswers()).join(QStringLiteral("\n  "))));
        return;
    }
    // Names and network settings as saved, product settings as the device
    // had them.
    SimDeviceState expected = later;
    expected.shortName = saved.shortName;
    expected.longName = saved.longName;
    expected.quv.telnet = saved.quv.telnet;
    expected.quv.mdns = saved.quv.mdns;
    expected.quv.debug = saved.quv.debug;
    expected.quv.timeoutSeconds = saved.quv.timeoutSeconds;
    QCOMPARE(sim->state().settingsPackets, 1);
    const QList<QByteArray> want = SimDevice(expected).pollAnswers();
    QVERIFY2(sim->pollAnswers() == want, qPrintable(differences(want, sim->pollAnswers()).join(QStringLiteral("\n  "))
                                                    + QStringLiteral("\n  log: ") + shown(logLines(ui))));
}

void TestFileOutcomeLo::remoteControlLine_data()
{
    QTest::addColumn<bool>("inFile");
    QTest::addColumn<bool>("atDevice");
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("said"); // after "<device>: "
    QTest::newRow("on in the file, off at the device")
        << true << false << false
        << "Das Einstellungspaket schaltet die Art-Net-Fernsteuerung des Geräts ein, wie die Einstellungen sie "
           "halten.";
    QTest::newRow("off in the file, off at the device")
        << false << false << false
        << "Die Einstellungen halten die Art-Net-Fernsteuerung aus; das Einstellungspaket schaltet sie am Gerät "
           "dennoch ein (jedes Einstellungspaket schaltet sie ein).";
    QTest::newRow("off in the file, on at the device")
        << false << true << false
        << "Die Einstellungen halten die Art-Net-Fernsteuerung aus; das Gerät behält sie eingeschaltet (jedes "
           "Einstellungspaket schaltet sie ein).";
    QTest::newRow("off in the file, on at the device, in English")
        << false << true << true
        << "the settings hold Art-Net remote control off; the device keeps it on (every settings packet switches it "
           "on).";
    QTest::newRow("on in the file, off at the device, in English")
        << true << false << true
        << "the settings packet switches the device's Art-Net remote control on, as the settings hold it.";
}

// The device's file brought back through the property dialog and Update:
// every settings packet switches Art-Net remote control on, and the line
// says what the file held and what the device gets; the device has it on.
void TestFileOutcomeLo::remoteControlLine()
{
    QFETCH(bool, inFile);
    QFETCH(bool, atDevice);
    QFETCH(bool, english);
    QFETCH(QString, said);
    QTranslator translator;
    if (english) {
        QVERIFY(translator.load(QStringLiteral(":/PlexivanceNova_eng_US.qm")));
        QCoreApplication::installTranslator(&translator);
    }
    const auto back = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
    SimNetwork net;
    QVERIFY(net.start());
    const SimDeviceState saved = fourPortNode(1843, inFile);
    SimDevice *sim = net.addDevice(saved);
    QVERIFY(sim);
    const QString ip = sim->ip();
    Window w;
    MainFrame &f = *w.frame;
    Ui_MainFrame &ui = A::ui(f);
    QTRY_VERIFY_WITH_TIMEOUT(w.decoded(ip), 60000);
    const QString path = dir.filePath(QStringLiteral("remote.xml"));
    w.saveDeviceFile(ip, path);
    if (QTest::currentTestFailed())
        return;

    w.moved(*sim, changed(saved, atDevice));
    if (QTest::currentTestFailed())
        return;
    importFile(w, ip, path);
    QCOMPARE(w.files->boxes, QStringList());
    const qsizetype logged = logLines(ui).size();
    QMetaObject::invokeMethod(&f, "on_Update_btn_clicked");
    w.updated(net);
    QCOMPARE(sim->state().settingsPackets, 1);
    QVERIFY(sim->state().quv.artnetRemote);
    const QStringList lines = logLines(ui).mid(logged);
    const QStringList remote = lines.filter(QStringLiteral("Art-Net"));
    QVERIFY2(remote == QStringList{QStringLiteral("Gesichert %1: ").arg(ip) + said}, qPrintable(shown(lines)));
}

// Compare mode after a list saved with remote control off, the device
// having it on: the first Send says the device keeps it on; the reference
// then holds what the packet set, so a later Send (the device changed
// another setting) says nothing of it. The device has it on throughout.
void TestFileOutcomeLo::remoteControlInCompareMode()
{
    SimNetwork net;
    QVERIFY(net.start());
    const SimDeviceState saved = fourPortNode(1844, false);
    SimDevice *sim = net.addDevice(saved);
    QVERIFY(sim);
    const QString ip = sim->ip();
    Window w;
    MainFrame &f = *w.frame;
    Ui_MainFrame &ui = A::ui(f);
    QTRY_VERIFY_WITH_TIMEOUT(w.decoded(ip), 60000);

    w.saveList(dir.filePath(QStringLiteral("remote-list.xml")));
    if (QTest::currentTestFailed())
        return;

    w.moved(*sim, changed(saved, true));
    if (QTest::currentTestFailed())
        return;
    SendAnswer send;
    w.loadListInCompareMode(send);
    QVERIFY2(w.files->boxes.isEmpty(), qPrintable(w.files->boxes.join(QLatin1Char('\n'))));

    const QString name = QStringLiteral("Gesichert ") + ip;
    const auto sendOnce = [&](const QString &remoteLine) {
        QTRY_VERIFY_WITH_TIMEOUT(itemAt(ui.Device_tree, ip) && !itemAt(ui.Device_tree, ip)->icon(1).isNull(), 120000);
        const qsizetype logged = logLines(ui).size();
        const int packets = sim->state().settingsPackets;
        f.resolveDisparity(itemAt(ui.Device_tree, ip), 1);
        w.updated(net);
        QCOMPARE(sim->state().settingsPackets, packets + 1);
        const QStringList lines = logLines(ui).mid(logged);
        const QStringList remote = lines.filter(QStringLiteral("Fernsteuerung"));
        QVERIFY2(remote == (remoteLine.isEmpty() ? QStringList() : QStringList{name + QStringLiteral(": ") + remoteLine}),
                 qPrintable(shown(lines)));
        QVERIFY(sim->state().quv.artnetRemote);
    };
    sendOnce(QStringLiteral("Die Einstellungen halten die Art-Net-Fernsteuerung aus; das Gerät behält sie "
                            "eingeschaltet (jedes Einstellungspaket schaltet sie ein)."));
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(send.asked, 1);
    QCOMPARE(sim->state().quv.telnet, saved.quv.telnet);
    // Once the device reports what went, nothing is marked: the mark the
    // second Send waits for is the new one.
    w.moved(*sim, sim->state());
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY_WITH_TIMEOUT(itemAt(ui.Device_tree, ip) && itemAt(ui.Device_tree, ip)->icon(1).isNull(), 120000);

    // The device changes another setting: compare mode marks it again.
    SimDeviceState other = sim->state();
    other.quv.telnet = !saved.quv.telnet;
    w.moved(*sim, other);
    if (QTest::currentTestFailed())
        return;
    sendOnce(QString());
    QCOMPARE(send.asked, 2);
    QCOMPARE(sim->state().quv.telnet, saved.quv.telnet);
}

void TestFileOutcomeLo::comparePortLine_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("said"); // after "<device>: "
    QTest::newRow("German") << false
                            << "Änderungen nicht gesendet: kein Paket überträgt Porteinstellungen (die Portdatensätze "
                               "stammen aus einer Firmware mit einem anderen Datensatzformat als dem des Geräts; "
                               "Einstellungen: QuennicRM, Firmware 2.40; Gerät: QuennicRM, Firmware 3.15).";
    QTest::newRow("English") << true
                             << "changes not sent: no packet carries port settings (the port records come from "
                                "firmware with another record format than the device's; settings: QuennicRM, "
                                "firmware 2.40; device: QuennicRM, firmware 3.15).";
}

// A rail-mount node's list saved at firmware 2.40 (long port records),
// loaded in compare mode once the device runs 3.15 (short records): the
// Send's line naming the ports the device keeps names both firmware
// versions, as the single import's note does; the ports stay the device's.
void TestFileOutcomeLo::comparePortLine()
{
    QFETCH(bool, english);
    QFETCH(QString, said);
    QTranslator translator;
    if (english) {
        QVERIFY(translator.load(QStringLiteral(":/PlexivanceNova_eng_US.qm")));
        QCoreApplication::installTranslator(&translator);
    }
    const auto back = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
    SimQuvState a = RestoreStates::variantState("rail-mount node 2.40");
    QCOMPARE(a.product, SimProduct::QuennicRM);
    a.ethManual = true;
    a.artnetRemote = true;
    a.dnsDiscovery = false;
    a.telnet = false;
    const SimDeviceState saved =
        RestoreStates::atFirmware(RestoreStates::deviceOf(a, 1, SimDeviceState::make(1845).address), 2, 40,
                                  "2.40 Trelvonet", 2019);
    SimQuvState b = a;
    b.dnsDiscovery = true;
    b.telnet = true;
    const SimDeviceState later =
        RestoreStates::atFirmware(RestoreStates::movedTo(saved, b, 5), 3, 15, "3.15 Trelvonet", 2019);
    QVERIFY(later.ports != saved.ports);

    SimNetwork net;
    QVERIFY(net.start());
    SimDevice *sim = net.addDevice(saved);
    QVERIFY(sim);
    const QString ip = sim->ip();
    Window w;
    MainFrame &f = *w.frame;
    Ui_MainFrame &ui = A::ui(f);
    QTRY_VERIFY_WITH_TIMEOUT(w.decoded(ip, true), 60000);

    w.saveList(dir.filePath(QStringLiteral("rail-list.xml")));
    if (QTest::currentTestFailed())
        return;

    w.moved(*sim, later);
    if (QTest::currentTestFailed())
        return;
    SendAnswer send;
    w.loadListInCompareMode(send);
    QTRY_VERIFY_WITH_TIMEOUT(itemAt(ui.Device_tree, ip) && !itemAt(ui.Device_tree, ip)->icon(1).isNull(), 120000);
    const qsizetype logged = logLines(ui).size();
    f.resolveDisparity(itemAt(ui.Device_tree, ip), 1);
    QCOMPARE(send.asked, 1);
    w.updated(net);
    QCOMPARE(sim->state().settingsPackets, 1);
    const QStringList lines = logLines(ui).mid(logged);
    const QString line = QStringLiteral("Gesichert %1: ").arg(ip) + said;
    QVERIFY2(lines.contains(line), qPrintable(line + QStringLiteral("\n  log:\n  ") + shown(lines)));
    // The settings as saved; the ports as the device has them.
    QCOMPARE(sim->state().quv.dnsDiscovery, false);
    QCOMPARE(sim->state().ports, later.ports);
}

// The device's own file with its byte length damaged ("33z66"), brought
// back through the property dialog, "Übernehmen" and Update, the device
// having changed its byte length and other settings meanwhile: the note and
// the log name the setting, the text and the value kept; the device keeps
// its byte length, every other setting of the file reaches it.
void TestFileOutcomeLo::notANumber()
{
    SimNetwork net;
    QVERIFY(net.start());
    SimDeviceState saved = fourPortNode(1846, true);
    saved.quv.netLen = 33266;
    SimDevice *sim = net.addDevice(saved);
    QVERIFY(sim);
    const QString ip = sim->ip();
    Window w;
    MainFrame &f = *w.frame;
    Ui_MainFrame &ui = A::ui(f);
    QTRY_VERIFY_WITH_TIMEOUT(w.decoded(ip), 60000);

    const QString path = dir.filePath(QStringLiteral("not-a-number.xml"));
    w.saveDeviceFile(ip, path);
    if (QTest::currentTestFailed())
        return;
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray xml = file.readAll();
    file.close();
    QCOMPARE(xml.count("Net_len=\"33266\""), qsizetype(1));
    xml.replace("Net_len=\"33266\"", "Net_len=\"33z66\"");
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(xml), xml.size());
    file.close();

    SimDeviceState later = changed(saved, true);
    later.quv.netLen = 1760;
    w.moved(*sim, later);
    if (QTest::currentTestFailed())
        return;

    const qsizetype logged = logLines(ui).size();
    importFile(w, ip, path);
    const QString said = QStringLiteral("Bytelänge: „33z66“ aus der Datei ist keine gültige Zahl; es bleibt bei 1760.");
    QCOMPARE(w.files->boxes, QStringList());
    QCOMPARE(w.files->notes, QStringList{QStringLiteral("Nicht alle Einstellungen übernommen ") + said});
    const QString name = QString::fromLatin1(later.shortName) + QLatin1Char(' ') + ip;
    QVERIFY2(logLines(ui).mid(logged).contains(name + QStringLiteral(": ") + said),
             qPrintable(shown(logLines(ui).mid(logged))));

    QMetaObject::invokeMethod(&f, "on_Update_btn_clicked");
    w.updated(net);
    QCOMPARE(sim->state().settingsPackets, 1);
    // The file's names and settings, the device's byte length.
    SimDeviceState expected = later;
    expected.shortName = saved.shortName;
    expected.longName = saved.longName;
    expected.quv = saved.quv;
    expected.quv.netLen = later.quv.netLen;
    const QList<QByteArray> want = SimDevice(expected).pollAnswers();
    QVERIFY2(sim->pollAnswers() == want,
             qPrintable(differences(want, sim->pollAnswers()).join(QStringLiteral("\n  "))
                        + QStringLiteral("\n  log: ") + shown(logLines(ui))));
    QCOMPARE(sim->state().quv.netLen, quint16(1760));
}

QTEST_MAIN(TestFileOutcomeLo)
#include "test_fileoutcome_lo.moc"
