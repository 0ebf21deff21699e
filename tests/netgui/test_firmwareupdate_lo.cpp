// Firmware updates from the dialogs to simulated devices on loopback (the
// devices answer from their own thread), and the menu entry's hold on
// polling.

#include "gui/firmwaretesthooks.h"
#include "gui/mainframeaccess.h"
#include "ui_mainframe.h"
#include "model/net/udpartnetlink.h"

#include "firmware/core/firmwarerules.h"
#include "firmware/firmwarepage.h"
#include "firmware/multifirmwareupdate.h"
#include "sim/simthread.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

using A = MainFrameAccess;

namespace {

QByteArray image(int size, char seed)
{
    QByteArray f("Quennic #13");
    while (f.size() < size)
        f.append(char(seed + f.size() % 97));
    return f.left(size);
}

FirmwareDeviceFacts factsOf(const SimDeviceState &s, const char *shortname)
{
    FirmwareDeviceFacts d;
    d.ip = s.address.toString();
    // The simulated device's own number stands in for the list's id.
    d.id = DeviceId(quint64(s.address.toIPv4Address()));
    d.shortname = QString::fromLatin1(shortname);
    d.product = QStringLiteral("OemQuennic");
    d.revision = QStringLiteral("13");
    d.firmware = 1.5f;
    d.aliveCount = 12;
    d.isNode = true;
    d.boardVers = QStringLiteral("13xx");
    d.flashsize = 128;
    return d;
}

FirmwareUploadTimings shortTimings()
{
    FirmwareUploadTimings t;
    t.replyWaitMs = 300;
    t.nextDatagramWaitMs = 200;
    return t;
}

bool sameIcon(const QIcon &icon, QStyle::StandardPixmap sp, QStyle *style)
{
    return icon.pixmap(16).toImage() == style->standardIcon(sp).pixmap(16).toImage();
}

} // namespace

class TestFirmwareUpdateLo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void threeDevicesSecondSilent();
    void entryReachesItsOwnDevice();
    void closeRefusedDuringRun();
    void devicesAsTheyReply();
    void singleUpdate();
    void singleUpdateCancelled();
    void menuEntryHoldsPolling_data();
    void menuEntryHoldsPolling();

private:
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return {};
        f.write(bytes);
        return path;
    }
    // A dialog with every listed device in its update list and the file
    // chosen; returns the update list's group item.
    QTreeWidgetItem *prepare(MultiFirmwareUpdate &d, FirmwareTestHooks &t, const QByteArray &file, int devices)
    {
        d.setHooks(t.hooks());
        d.setUploadTimings(shortTimings());
        auto *network = d.findChild<QTreeWidget *>(QStringLiteral("network_tree"));
        network->clearSelection();
        for (int i = 0; i < devices; ++i)
            network->topLevelItem(0)->child(i)->setSelected(true);
        QMetaObject::invokeMethod(&d, "on_add_btn_clicked");
        t.nextFile = writeFile(QStringLiteral("QN_v1.50.alf"), file);
        QMetaObject::invokeMethod(&d, "on_search_btn_clicked");
        return d.findChild<QTreeWidget *>(QStringLiteral("update_tree"))->topLevelItem(0);
    }

    QTemporaryDir dir;
    std::unique_ptr<SimThread> sims;
    // What the dialogs and the window upload through: the real link on
    // port 6454.
    UdpArtNetLink link;
};

void TestFirmwareUpdateLo::initTestCase()
{
    QVERIFY(dir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("LumivarkTest"));
    QCoreApplication::setApplicationName(QStringLiteral("test_firmwareupdate_lo"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    sims = std::make_unique<SimThread>();
    QVERIFY(sims->started);
}

void TestFirmwareUpdateLo::init()
{
    QSettings().clear();
}

// The first device gets the whole file, the silent second ends the run with
// "Keine Antwort" and the failure mark, the third is never touched.
void TestFirmwareUpdateLo::threeDevicesSecondSilent()
{
    QList<SimDeviceState> states;
    for (int i : {100, 101, 102})
        states.append(SimDeviceState::make(i));
    states[1].firmware.silentFromBlock = 0;
    QList<FirmwareDeviceFacts> facts;
    for (const SimDeviceState &s : states) {
        QVERIFY(!sims->add(s).isEmpty());
        facts.append(factsOf(s, "QN"));
    }
    MultiFirmwareUpdate d(facts, link);
    QStringList logged;
    connect(&d, &MultiFirmwareUpdate::logLine, &d, [&logged](const QString &line) { logged << line; });
    FirmwareTestHooks t;
    const QByteArray file = image(2500, 'a');
    QTreeWidgetItem *group = prepare(d, t, file, 3);
    QVERIFY(group && group->childCount() == 3);
    QVERIFY(d.findChild<QPushButton *>(QStringLiteral("update_btn"))->isEnabled());

    QMetaObject::invokeMethod(&d, "on_update_btn_clicked");
    QCOMPARE(t.titles(), QStringList{"Keine Antwort"});
    QCOMPARE(t.boxes.first().icon, QMessageBox::Warning);
    const SimFirmware::Upload first = sims->state(states[0].address.toString()).firmware.upload;
    QVERIFY(first.complete && !first.orderError);
    QCOMPARE(first.image.left(file.size()), file);
    QCOMPARE(sims->state(states[1].address.toString()).firmware.upload.masters, 1);
    QCOMPARE(sims->state(states[2].address.toString()).firmware.upload.masters, 0);
    // One line per device tried, the silent one with what it had accepted.
    QCOMPARE(logged, (QStringList{
                         QStringLiteral("QN %1: Firmware-Update mit QN_v1.50.alf abgeschlossen (2500 Bytes).")
                             .arg(states[0].address.toString()),
                         QStringLiteral("QN %1: Firmware-Update mit QN_v1.50.alf: keine Antwort nach %2 von 2500 Bytes.")
                             .arg(states[1].address.toString())
                             .arg(sims->state(states[1].address.toString()).firmware.upload.image.size())}));

    QVERIFY(sameIcon(group->child(0)->icon(1), QStyle::SP_DialogApplyButton, d.style()));
    QVERIFY(sameIcon(group->child(1)->icon(1), QStyle::SP_DialogCancelButton, d.style()));
    QCOMPARE(group->child(1)->toolTip(0), QStringLiteral("Keine Antwort"));
    // Not attempted: the check's mark stays.
    QVERIFY(sameIcon(group->child(2)->icon(1), QStyle::SP_DialogApplyButton, d.style()));
    QVERIFY(!d.isRunning());
    QVERIFY(d.findChild<QPushButton *>(QStringLiteral("add_btn"))->isEnabled());
}

// Alike names, one holding " [Rev", at 127.0.1.5 and 127.0.1.50: the entry
// of .50 sends to .50 only.
void TestFirmwareUpdateLo::entryReachesItsOwnDevice()
{
    const SimDeviceState five = SimDeviceState::make(4);
    const SimDeviceState fifty = SimDeviceState::make(49);
    QCOMPARE(five.address.toString(), QStringLiteral("127.0.1.5"));
    QCOMPARE(fifty.address.toString(), QStringLiteral("127.0.1.50"));
    QVERIFY(!sims->add(five).isEmpty());
    QVERIFY(!sims->add(fifty).isEmpty());

    MultiFirmwareUpdate d({factsOf(five, "Rack [Rev 13"), factsOf(fifty, "Rack [Rev 13")}, link);
    FirmwareTestHooks t;
    d.setHooks(t.hooks());
    d.setUploadTimings(shortTimings());
    auto *network = d.findChild<QTreeWidget *>(QStringLiteral("network_tree"));
    network->topLevelItem(0)->child(1)->setSelected(true);
    QMetaObject::invokeMethod(&d, "on_add_btn_clicked");
    const QByteArray file = image(1500, 'k');
    t.nextFile = writeFile(QStringLiteral("QN.alf"), file);
    QMetaObject::invokeMethod(&d, "on_search_btn_clicked");
    QMetaObject::invokeMethod(&d, "on_update_btn_clicked");

    QCOMPARE(t.titles(), QStringList{"Firmware Update erfolgreich"});
    QCOMPARE(sims->state(QStringLiteral("127.0.1.50")).firmware.upload.image.left(file.size()), file);
    QCOMPARE(sims->state(QStringLiteral("127.0.1.5")).firmware.upload.masters, 0);
}

// While a run goes on every button is off and the dialog stays open.
void TestFirmwareUpdateLo::closeRefusedDuringRun()
{
    SimDeviceState s = SimDeviceState::make(110);
    s.firmware.replyDelayMs = 30;
    QVERIFY(!sims->add(s).isEmpty());
    MultiFirmwareUpdate d({factsOf(s, "QN")}, link);
    FirmwareTestHooks t;
    prepare(d, t, image(6000, 'z'), 1);
    d.show();

    bool triedWhileRunning = false;
    bool buttonsOff = true;
    QTimer poke;
    connect(&poke, &QTimer::timeout, &d, [&] {
        if (!d.isRunning())
            return;
        triedWhileRunning = true;
        for (const char *name : {"add_btn", "del_btn", "search_btn", "update_btn"})
            buttonsOff = buttonsOff && !d.findChild<QPushButton *>(QLatin1String(name))->isEnabled();
        d.close();
        d.reject();
    });
    poke.start(5);
    QMetaObject::invokeMethod(&d, "on_update_btn_clicked");
    poke.stop();
    QVERIFY(triedWhileRunning);
    QVERIFY(buttonsOff);
    QVERIFY(d.isVisible());
    QCOMPARE(t.titles(), QStringList{"Firmware Update erfolgreich"});
    QVERIFY(sims->state(s.address.toString()).firmware.upload.complete);
    // Closing works again afterwards.
    d.close();
    QVERIFY(!d.isVisible());
}

// The devices as the window lists them from their own replies: a revision
// of two characters comes padded with a zero byte. The matching file is
// offered for each of them and reaches each; a device of another revision
// is refused with its reason, product, revision and firmware.
void TestFirmwareUpdateLo::devicesAsTheyReply()
{
    QList<SimDeviceState> states;
    for (int i : {130, 131, 132}) {
        SimDeviceState s = SimDeviceState::make(i);
        // A node whose board is of its revision (the reply pads it to four).
        s.quv.boardVers = "13";
        states.append(s);
    }
    QCOMPARE(states[0].revision, QByteArray("13\0", 3));
    SimDeviceState other = SimDeviceState::make(133);
    other.quv.boardVers = "12";
    other.revision = QByteArray("12\0", 3);
    for (const SimDeviceState &s : states + QList<SimDeviceState>{other})
        QVERIFY(!sims->add(s).isEmpty());
    QStringList ips;
    for (const SimDeviceState &s : states)
        ips.append(s.address.toString());
    const QString otherIp = other.address.toString();

    MainFrame f(link, nullptr);
    QMetaObject::invokeMethod(&f, "adapterChosen", Q_ARG(QString, QStringLiteral("lo")));
    A::deviceList(f).setTimings({20, 100, 150});
    f.show();
    f.startRefresh();
    // Listed with their hardware record, read from their full replies.
    const auto listed = [&] {
        int n = 0;
        for (const FirmwareDeviceFacts &d : MultiFirmwareUpdate::snapshot(A::deviceList(f)))
            n += d.isNode && (ips.contains(d.ip) || d.ip == otherIp) ? 1 : 0;
        return n;
    };
    QTRY_COMPARE_WITH_TIMEOUT(listed(), 4, 15000);

    const QByteArray file = image(2500, 'm');
    FirmwareTestHooks t;
    QStringList suitableIps;
    QString otherTip;
    QStringList entryTexts;
    bool offered = false;
    QString result;
    QTimer::singleShot(50, &f, [&] {
        auto *d = qobject_cast<MultiFirmwareUpdate *>(QApplication::activeModalWidget());
        if (!d)
            return;
        d->setHooks(t.hooks());
        d->setUploadTimings(shortTimings());
        auto *network = d->findChild<QTreeWidget *>(QStringLiteral("network_tree"));
        network->clearSelection();
        for (int g = 0; g < network->topLevelItemCount(); ++g)
            for (int i = 0; i < network->topLevelItem(g)->childCount(); ++i) {
                QTreeWidgetItem *entry = network->topLevelItem(g)->child(i);
                const QString ip = entry->data(0, MultiFirmwareUpdate::IpRole).toString();
                entry->setSelected(ips.contains(ip));
            }
        QMetaObject::invokeMethod(d, "on_add_btn_clicked");
        t.nextFile = writeFile(QStringLiteral("QN_v1.50.alf"), file);
        QMetaObject::invokeMethod(d, "on_search_btn_clicked");
        QTreeWidgetItem *group = d->findChild<QTreeWidget *>(QStringLiteral("update_tree"))->topLevelItem(0);
        for (int i = 0; group && i < group->childCount(); ++i) {
            QTreeWidgetItem *entry = group->child(i);
            entryTexts.append(entry->text(0));
            if (entry->data(1, Qt::UserRole).toInt() == int(FirmwareRules::Mark::Suitable))
                suitableIps.append(entry->data(0, MultiFirmwareUpdate::IpRole).toString());
        }
        offered = d->findChild<QPushButton *>(QStringLiteral("update_btn"))->isEnabled();
        result = d->findChild<QLabel *>(QStringLiteral("result_lbl"))->text();
        if (offered)
            QMetaObject::invokeMethod(d, "on_update_btn_clicked");

        // The device of another revision, added on its own.
        network->clearSelection();
        for (int g = 0; g < network->topLevelItemCount(); ++g)
            for (int i = 0; i < network->topLevelItem(g)->childCount(); ++i) {
                QTreeWidgetItem *entry = network->topLevelItem(g)->child(i);
                entry->setSelected(entry->data(0, MultiFirmwareUpdate::IpRole).toString() == otherIp);
            }
        auto *update = d->findChild<QTreeWidget *>(QStringLiteral("update_tree"));
        update->clear();
        QMetaObject::invokeMethod(d, "on_add_btn_clicked");
        if (QTreeWidgetItem *g = update->topLevelItem(0); g && g->childCount() == 1)
            otherTip = g->child(0)->toolTip(0);
        d->reject();
    });
    A::ui(f).actionmultifirmware->trigger();

    QCOMPARE(entryTexts.size(), 3);
    for (const QString &text : entryTexts) {
        QVERIFY2(!text.contains(QChar(0)), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral(" [Rev 13](")), qPrintable(text));
    }
    std::sort(suitableIps.begin(), suitableIps.end());
    QCOMPARE(suitableIps, ips);
    QVERIFY(offered);
    QCOMPARE(result, QStringLiteral("Alle Geräte kompatibel"));
    QCOMPARE(t.titles(), QStringList{"Firmware Update erfolgreich"});
    for (const SimDeviceState &s : states)
        QCOMPARE(sims->state(s.address.toString()).firmware.upload.image.left(file.size()), file);
    QCOMPARE(sims->state(otherIp).firmware.upload.masters, 0);

    float otherFirmware = 0;
    for (const FirmwareDeviceFacts &d : MultiFirmwareUpdate::snapshot(A::deviceList(f)))
        if (d.ip == otherIp)
            otherFirmware = d.firmware;
    QCOMPARE(otherTip, QStringLiteral("Revisionsfehler in Datei: Rev(13) inkompatibel mit Rev(12)\n"
                                      "Gerät: Quennic, Revision 12, Firmware %1")
                           .arg(QString::number(double(otherFirmware), 'f', 2)));
    f.close();
}

// The file is read at the click: what is on disk then is what arrives.
void TestFirmwareUpdateLo::singleUpdate()
{
    const SimDeviceState s = SimDeviceState::make(120);
    QVERIFY(!sims->add(s).isEmpty());
    QDialog dialog;
    auto *fileEdit = new QLineEdit(&dialog);
    auto *pathLabel = new QLabel(&dialog);
    auto *compat = new QLabel(&dialog);
    auto *updateBtn = new QPushButton(&dialog);
    const FirmwareDeviceFacts facts = factsOf(s, "QN");
    FirmwarePage page(&dialog, {fileEdit, pathLabel, compat, updateBtn}, [&] { return facts; },
                      QStringLiteral("ger"), link);
    FirmwareTestHooks t;
    page.setHooks(t.hooks());
    page.setUploadTimings(shortTimings());
    QStringList logged;
    connect(&page, &FirmwarePage::logLine, &page, [&logged](const QString &line) { logged << line; });

    const QString path = writeFile(QStringLiteral("QN_v1.50.alf"), image(3000, 'b'));
    page.checkFirmwareFile(path);
    QVERIFY(updateBtn->isEnabled());
    const QByteArray changed = image(4100, 'q');
    writeFile(QStringLiteral("QN_v1.50.alf"), changed);
    page.update();

    QCOMPARE(t.titles(), QStringList{"Firmware Update erfolgreich"});
    const SimFirmware::Upload u = sims->state(s.address.toString()).firmware.upload;
    QCOMPARE(u.image.left(changed.size()), changed);
    QCOMPARE(u.masters, 5);
    QCOMPARE(logged, QStringList{QStringLiteral("QN %1: Firmware-Update mit QN_v1.50.alf abgeschlossen (%2 Bytes).")
                                     .arg(s.address.toString())
                                     .arg(changed.size())});
}

// "Abbruch" stops before the next block; the box and the log name the
// device and the bytes it accepted.
void TestFirmwareUpdateLo::singleUpdateCancelled()
{
    const SimDeviceState s = SimDeviceState::make(121);
    QVERIFY(!sims->add(s).isEmpty());
    QDialog dialog;
    auto *fileEdit = new QLineEdit(&dialog);
    auto *pathLabel = new QLabel(&dialog);
    auto *compat = new QLabel(&dialog);
    auto *updateBtn = new QPushButton(&dialog);
    const FirmwareDeviceFacts facts = factsOf(s, "QN");
    FirmwarePage page(&dialog, {fileEdit, pathLabel, compat, updateBtn}, [&] { return facts; },
                      QStringLiteral("ger"), link);
    FirmwareTestHooks t;
    FirmwareDialogHooks hooks = t.hooks();
    QString progressTitle;
    hooks.progressStep = [&](QProgressDialog *p) {
        progressTitle = p->windowTitle();
        if (p->value() >= 2048)
            p->cancel();
    };
    page.setHooks(hooks);
    page.setUploadTimings(shortTimings());
    QStringList logged;
    connect(&page, &FirmwarePage::logLine, &page, [&logged](const QString &line) { logged << line; });
    page.checkFirmwareFile(writeFile(QStringLiteral("QN.alf"), image(6000, 'c')));
    page.update();

    QCOMPARE(progressTitle, QStringLiteral("Firmware-Update"));
    const SimFirmware::Upload u = sims->state(s.address.toString()).firmware.upload;
    QCOMPARE(u.masters, 1);
    const QString device = QStringLiteral("QN ") + s.address.toString();
    const QString reached = QString::number(u.image.size());
    QCOMPARE(t.titles(), QStringList{"Firmware-Update abgebrochen"});
    QCOMPARE(t.boxes.first().icon, QMessageBox::Warning);
    QCOMPARE(t.boxes.first().text, QStringLiteral("Das Update von %1 wurde nach %2 von 6000 Bytes abgebrochen; das "
                                                  "Gerät hat nur einen Teil der Datei QN.alf erhalten.")
                                       .arg(device, reached));
    QCOMPARE(logged, QStringList{QStringLiteral("%1: Firmware-Update mit QN.alf abgebrochen nach %2 von 6000 Bytes; "
                                                "das Gerät hat nur einen Teil der Datei erhalten.")
                                     .arg(device, reached)});
}

void TestFirmwareUpdateLo::menuEntryHoldsPolling_data()
{
    QTest::addColumn<bool>("phantom");
    QTest::newRow("polling") << false;
    QTest::newRow("phantom mode") << true;
}

// No cycle runs while the dialog is open; afterwards polling goes on, and in
// phantom mode it stays off.
void TestFirmwareUpdateLo::menuEntryHoldsPolling()
{
    QFETCH(bool, phantom);
    MainFrame f(link, nullptr);
    QMetaObject::invokeMethod(&f, "adapterChosen", Q_ARG(QString, QStringLiteral("lo")));
    A::deviceList(f).setTimings({20, 100, 150});
    f.show();
    f.startRefresh();
    QTRY_VERIFY_WITH_TIMEOUT(A::pollCount(f) >= 2, 10000);
    if (phantom)
        A::ui(f).actionphantommode->setChecked(true);
    QVERIFY(A::ui(f).actionmultifirmware->isEnabled());

    bool sawDialog = false;
    int countWhileOpen = -1;
    QTimer::singleShot(50, &f, [&] {
        auto *d = qobject_cast<MultiFirmwareUpdate *>(QApplication::activeModalWidget());
        sawDialog = d != nullptr;
        QThread *thread = A::pollThread(f);
        // The cycle running at the opening may end; none follows.
        QTRY_VERIFY_WITH_TIMEOUT(!thread->isRunning(), 5000);
        countWhileOpen = A::pollCount(f);
        QTest::qWait(400);
        if (A::pollCount(f) != countWhileOpen || thread->isRunning())
            countWhileOpen = -2;
        if (d)
            d->reject();
    });
    A::ui(f).actionmultifirmware->trigger();
    QVERIFY(sawDialog);
    QVERIFY(countWhileOpen >= 0);
    if (phantom) {
        QTest::qWait(400);
        QCOMPARE(A::pollCount(f), countWhileOpen);
        QVERIFY(!A::pollThread(f)->isRunning());
        QVERIFY(A::pollingPaused(f));
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(A::pollCount(f) > countWhileOpen, 10000);
    }
    f.close();
}

QTEST_MAIN(TestFirmwareUpdateLo)
#include "test_firmwareupdate_lo.moc"
