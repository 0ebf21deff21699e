// A configuration saved before a firmware update that changed the record
// layout, brought back through the property dialog's XML page on adapter
// "lo": a simulated rail-mount node saves its file at firmware 2.40 (long
// port records), is updated to 3.15 (short records) and holds other
// settings; the file comes back into its copy, the dialog is confirmed and
// Update runs. Every setting other than the ports lands on the device's own
// bytes as saved; its ports stay as it has them, and the log and the
// dialog's note name them with the file's firmware and the device's; after
// the note the dialog is on the page the user was on.

#include "gui/mainframeaccess.h"
#include "ui_mainframe.h"
#include "model/net/udpartnetlink.h"

#include "files/fileui.h"
#include "model/devices/products.h"
#include "net/restorestates.h"
#include "netgui/restorewindow.h"
#include "property/propertyconfiguration.h"
#include "sim/simnetwork.h"

#include <QtTest>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

using A = MainFrameAccess;
using namespace RestoreWindow;

class TestRestoreLayoutLo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void railMountAcrossRecordLayouts();

private:
    QTemporaryDir dir;
    QTemporaryDir home; // the user's folders
};

void TestRestoreLayoutLo::initTestCase()
{
    useTemporaryFolders(dir, home, QStringLiteral("test_restore_layout_lo"));
}

void TestRestoreLayoutLo::railMountAcrossRecordLayouts()
{
    const QHostAddress address = SimDeviceState::make(1831).address;
    SimQuvState a = RestoreStates::variantState("rail-mount node 2.40");
    QCOMPARE(a.product, SimProduct::QuennicRM);
    // What every settings packet sets; the speed by hand, so duplex and
    // speed go as they are.
    a.ethManual = true;
    a.artnetRemote = true;
    a.dnsDiscovery = false;
    a.debug = false;
    a.telnet = false;
    a.mdns = false;
    a.timeoutSeconds = 9;
    const SimDeviceState saved =
        RestoreStates::atFirmware(RestoreStates::deviceOf(a, 1, address), 2, 40, "2.40 Trelvonet", 2019);

    // Later: firmware 3.15, other names, other settings of the settings
    // packet and other ports; the address settings as saved, which the
    // import without "IP-Einstellungen ändern" leaves to the device.
    SimQuvState b = a;
    b.dnsDiscovery = true;
    b.debug = true;
    b.telnet = true;
    b.mdns = true;
    b.timeoutSeconds = 21;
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
    const std::shared_ptr<AnsweringFileUi> files = w.files;
    Ui_MainFrame &ui = A::ui(f);
    QTRY_VERIFY_WITH_TIMEOUT(w.decoded(ip, true), 60000);

    // Saved at 2.40 from the property dialog's XML page.
    w.saveDeviceFile(ip, dir.filePath(QStringLiteral("rail.xml")));
    if (QTest::currentTestFailed())
        return;

    // Updated to 3.15; the device reports its new firmware and ports.
    w.moved(*sim, later);
    if (QTest::currentTestFailed())
        return;
    {
        auto locked = A::deviceList(f).lock();
        const Device *d = locked.findByIP(ip);
        QVERIFY(d);
        QCOMPARE(QString::number(d->getFirmware_vers(), 'f', 2), QStringLiteral("3.15"));
    }

    bool nothingTaken = false;
    // The page the user was on before the import and the one shown after
    // its note, with the side bar's bold entries.
    int pageBefore = -1;
    int pageAfter = -1;
    QStringList boldAfter;
    A::propertyDialogRunner(f) = [&](PropertyConfiguration &dialog) {
        dialog.setFileUi(files);
        dialog.prompts.nothingChanged = [&nothingTaken](QWidget *) { nothingTaken = true; };
        dialog.findChild<QCheckBox *>(QStringLiteral("replaceIP_check"))->setChecked(false);
        auto *pages = dialog.findChild<QStackedWidget *>(QStringLiteral("Contents_widget"));
        // The refill after the import makes the side bar's entries anew.
        const auto entries = [&dialog] {
            return dialog.findChild<QWidget *>(QStringLiteral("Category_widget"))->findChildren<QPushButton *>();
        };
        for (QPushButton *entry : entries()) {
            if (entry->text() == QLatin1String("XML"))
                entry->click();
        }
        pageBefore = pages->currentIndex();
        button(dialog, "Filesearch_btn")->click();
        pageAfter = pages->currentIndex();
        for (QPushButton *entry : entries()) {
            if (entry->styleSheet().contains(QLatin1String("bold")))
                boldAfter << entry->text();
        }
        button(dialog, "Confirm_btn")->click();
        if (nothingTaken)
            dialog.reject();
        return dialog.result();
    };
    f.showPropertyConf();
    QVERIFY2(files->boxes.isEmpty(), qPrintable(files->boxes.join(QLatin1Char('\n'))));
    QVERIFY(!nothingTaken);
    const QString sides = QStringLiteral("(Datei: QuennicRM, Firmware 2.40; Gerät: QuennicRM, Firmware 3.15)");
    QCOMPARE(files->notes.size(), 1);
    QVERIFY2(files->notes.first().startsWith(QStringLiteral("Nicht alle Einstellungen übernommen Porteinstellungen "
                                                            "der Datei nicht übernommen")) &&
                 files->notes.first().contains(sides),
             qPrintable(files->notes.first()));
    QVERIFY2(ui.Log_textfield->toPlainText().contains(sides), qPrintable(ui.Log_textfield->toPlainText()));
    // After the note the dialog is still on the XML page.
    QVERIFY(pageBefore > 0);
    QCOMPARE(pageAfter, pageBefore);
    QCOMPARE(boldAfter, QStringList{QStringLiteral("XML")});
    QVERIFY(!ui.Update_btn->isHidden());
    QMetaObject::invokeMethod(&f, "on_Update_btn_clicked");
    w.updated(net);
    QCOMPARE(sim->state().settingsPackets, 1);
    QCOMPARE(sim->state().portPackets, 0);

    // The device's own bytes: every setting as saved, in 3.15's layout
    // (its firmware, texts and flag layout stay 3.15's); its ports as it
    // had them before the restore.
    SimDeviceState expected = saved;
    expected.versionHi = later.versionHi;
    expected.versionLo = later.versionLo;
    expected.quv.versionHi = later.quv.versionHi;
    expected.quv.versionLo = later.quv.versionLo;
    expected.quv.softwareVer = later.quv.softwareVer;
    expected.quv.softwareDate = later.quv.softwareDate;
    expected.quv.ftpFlagLayout = later.quv.ftpFlagLayout;
    expected.quv.ftp = later.quv.ftp;
    expected.quvReplyLength = later.quvReplyLength;
    expected.qnrmLayout = later.qnrmLayout;
    expected.ports = later.ports;
    const QList<QByteArray> want = SimDevice(expected).pollAnswers();
    QVERIFY2(sim->pollAnswers() == want, qPrintable(differences(want, sim->pollAnswers()).join(QStringLiteral("\n  "))
                                                    + QStringLiteral("\n  log: ") + ui.Log_textfield->toPlainText()));
}

QTEST_MAIN(TestRestoreLayoutLo)
#include "test_restore_layout_lo.moc"
