// Update end to end on adapter "lo": a simulated four-port node takes new
// names, settings and a new address from its editable copy, answers at the
// new address under its re-tied item and reports what the copy holds; an
// offline placeholder beside it stays pending.

#include "answermark.h"
#include "gui/mainframeaccess.h"
#include "ui_mainframe.h"
#include "model/net/udpartnetlink.h"

#include "model/devices/clone.h"
#include "model/devices/products.h"
#include "monitor/devicetree.h"
#include "sim/simbytes.h"
#include "sim/simnetwork.h"
#include "sim/simquvdevice.h"
#include "transfer/core/settingsdiffer.h"

#include <QtTest>

#include <QAbstractItemDelegate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <memory>

using A = MainFrameAccess;

namespace QTest {

template <>
char *toString(const DeviceKey &key)
{
    return qstrdup(qPrintable(key.ip + QLatin1Char('/') + key.mac));
}

} // namespace QTest

namespace {

QString treeTexts(QTreeWidget *tree)
{
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        texts.append(tree->topLevelItem(i)->text(0));
    return texts.join(QLatin1String(" | "));
}

QString listed(MainFrame &f)
{
    QStringList out;
    auto locked = A::deviceList(f).lock();
    for (const Device *d : locked.devices())
        out.append(d->getShortname() + QLatin1Char('@') + d->getIP() + QLatin1Char('/') + d->getMAC() + QLatin1Char('/')
                   + d->getTree_label());
    return out.join(QLatin1String(" | "));
}

QTreeWidgetItem *itemOf(QTreeWidget *tree, const QString &key)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->text(0) == key)
            return tree->topLevelItem(i);
    return nullptr;
}

std::unique_ptr<Device> snapshot(MainFrame &f, const QString &ip)
{
    auto locked = A::deviceList(f).lock();
    for (const Device *d : locked.devices())
        if (d->getIP() == ip)
            return std::unique_ptr<Device>(cloneDevice(d));
    return nullptr;
}

// Polls on adapter "lo" and waits until the window lists the device at
// `ip` with its full reply read, under the item `key`.
bool listedOnLoopback(MainFrame &f, const QString &ip, const QString &key)
{
    QMetaObject::invokeMethod(&f, "adapterChosen", Q_ARG(QString, QStringLiteral("lo")));
    A::deviceList(f).setTimings({100, 150, 300});
    f.show();
    f.startRefresh();
    return QTest::qWaitFor(
        [&] {
            const auto d = snapshot(f, ip);
            return d && d->getQuvReply_decoded() > 0 && itemOf(A::ui(f).Device_tree, key);
        },
        60000);
}

} // namespace

class TestUpdateLo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void updateSendsNamesSettingsAndAddress();
    void shortNameAsTheFieldHoldsIt();
    void longNameInAllItsBytesKept_data();
    void longNameInAllItsBytesKept();

private:
    QTemporaryDir dir;
};

void TestUpdateLo::initTestCase()
{
    QVERIFY(dir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("LumivarkTest"));
    QCoreApplication::setApplicationName(QStringLiteral("test_update_lo"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
}

void TestUpdateLo::updateSendsNamesSettingsAndAddress()
{
    SimNetwork net;
    QVERIFY(net.start());
    // Addresses apart from those other loopback tests use (127.0.8.x).
    constexpr int Index = 1811;
    SimDeviceState state = makeQuvDevice(Index, SimProduct::Quennic, 0, true);
    // The device reports an umlaut in its short name as one Latin-1 byte.
    state.shortName = "Br\xfc" "cke";
    SimDevice *sim = net.addDevice(state);
    QVERIFY(sim);
    const QString oldIp = sim->ip();
    const QString newIp = QStringLiteral("127.0.8.203");
    QVERIFY(oldIp != newIp);

    UdpArtNetLink link;
    auto frame = std::make_unique<MainFrame>(link, nullptr);
    MainFrame &f = *frame;
    Ui_MainFrame &ui = A::ui(f);
    const QString oldKey = QStringLiteral("Br\u00fccke ") + oldIp;
    QVERIFY(listedOnLoopback(f, oldIp, oldKey));

    // A placeholder with pending names and settings.
    Device *placeholder = nullptr;
    {
        auto locked = A::deviceList(f).lock();
        auto *q = new Quennic;
        q->setProduct_type(QStringLiteral("OemQuennic"));
        q->setIP(QStringLiteral("Added Device7"));
        locked.append(q);
        placeholder = q;
    }
    Device *held = f.getEditableCopy(placeholder);
    held->setShortname(QStringLiteral("Offline"));
    A::presentPending(f, held, true);
    A::presentPending(f, held, false);

    Device *live = nullptr;
    {
        auto locked = A::deviceList(f).lock();
        live = locked.findByIP(oldIp);
    }
    QVERIFY(live);
    auto *copy = qobject_cast<Quennic *>(f.getEditableCopy(live));
    QVERIFY(copy);
    QVERIFY(!qobject_cast<Quennic3 *>(copy));
    copy->setShortname(QStringLiteral("Br\u00fccke2"));
    copy->setLongname(QStringLiteral("L\u00e4ngsseite"));
    copy->setLocation(QStringLiteral("Rack \u00fc"));
    A::presentPending(f, copy, true);
    copy->setSubnet(QStringLiteral("255.255.0.0"));
    copy->setProtocol(QStringLiteral("sACN;Art-Net"));
    copy->setNet_rate(QStringLiteral("1s"));
    copy->setTimeout(QStringLiteral("12s"));
    copy->setScreentimeout(QStringLiteral("5min"));
    copy->setBreaktime(170);
    DeviceInfo info = copy->getDeviceInfo();
    QCOMPARE(info.getSoftware_date().date().year() >= 2022, true);
    copy->setDomain(QStringLiteral("stage.example;backup.example"));
    // The scope is edited with RDMnet switched on, as the Ethernet dialog
    // takes it.
    copy->setRDMoE(2);
    copy->setScope(QStringLiteral("b\u00fchne"));
    QByteArray in = copy->getPorts_In();
    in.replace(10, 10, SimBytes::portBlock(0x01, 2, 0x0123, 0, 5, 100));
    copy->setPorts_In(in);
    copy->setNew_IP(newIp);
    A::presentPending(f, copy, false);
    // What the device reports back for the bits the packet always sets.
    copy->setArtnet_remote(1);
    const std::unique_ptr<Device> sent(cloneDevice(copy));
    QVERIFY(ui.Update_btn->isEnabled());
    const QString mac = [&] {
        auto locked = A::deviceList(f).lock();
        return live->getMAC();
    }();
    const QString movedText = QStringLiteral("Br\u00fccke2 ") + newIp;

    // What the tree shows when the transfer moves the device (connected
    // after the window, so it runs once the window has followed): the item
    // with the new text holds the moved device's identity. Only the tree is
    // read here; the poll thread may change the listed device at any time.
    bool seenMove = false;
    bool tiedAtMove = false;
    connect(&f.session().transfer(), &TransferController::addressMoved, &f, [&] {
        seenMove = true;
        const QTreeWidgetItem *item = itemOf(ui.Device_tree, movedText);
        tiedAtMove = item && DeviceTree::idOf(item) == A::deviceList(f).lock().idOf(live);
    });

    QMetaObject::invokeMethod(&f, "on_Update_btn_clicked");
    QTRY_VERIFY_WITH_TIMEOUT(!f.session().transfer().isRunning(), 60000);
    // Loopback queued everything the Update sent at the device as it left.
    net.takePending();

    // Sent: names and settings to the old address, one record with the new key.
    QCOMPARE(sim->state().settingsPackets, 1);
    QCOMPARE(sim->state().shortName, QByteArray("Br\xfc" "cke2"));
    QCOMPARE(sim->state().longName, QByteArray("L\xe4ngsseite") + QByteArray(45, ' ') + "#$Rack \xfc");
    // What the device took of the settings.
    const SimQuvState &took = sim->state().quv;
    QCOMPARE(took.subnet, QStringLiteral("255.255.0.0"));
    QCOMPARE(took.timeoutSeconds, quint16(12));
    QCOMPARE(took.breakValue, quint16(17)); // in tens of µs at its firmware
    QCOMPARE(took.domain, QByteArray("stage.example"));
    QCOMPARE(took.domain2, QByteArray("backup.example"));
    QCOMPARE(took.portsIn.mid(10, 10), in.mid(10, 10));
    QCOMPARE(f.session().transfer().sentRecords().size(), 1);
    QCOMPARE(f.session().transfer().sentRecords().first().id, A::deviceList(f).lock().idOf(live));
    QVERIFY(f.session().transfer().sentRecords().first().names && f.session().transfer().sentRecords().first().settings);

    // The device's entry is gone, the placeholder's stays with both marks.
    const EditableCopies &copies = A::editableCopies(f);
    QCOMPARE(copies.size(), 1);
    QVERIFY(copies.entries().first().namesEdited && copies.entries().first().settingsEdited);
    QVERIFY(!ui.Update_btn->isHidden());
    const QString log = ui.Log_textfield->toPlainText();
    QVERIFY2(log.contains(QStringLiteral("Offline Added Device7: nicht gesendet")), qPrintable(log));
    QVERIFY(log.contains(QStringLiteral("Übertragen der Gerätedaten beendet.")));

    // The listed device and its item moved; the item is tied to the new key.
    QVERIFY(seenMove);
    QVERIFY2(tiedAtMove, qPrintable(treeTexts(ui.Device_tree)));
    // Replies the device sent from its old address before it took the
    // settings may be decoded after the move: merged by its MAC, they put
    // the listed device back there until its next reply, and a refresh
    // shows that. Its marked replies from the new address come after them;
    // once the list holds the mark they are drained, and the replies from
    // the new address keep the device, and its item, there for good.
    QCOMPARE(sim->ip(), newIp);
    const QByteArray tookLongName = sim->state().longName;
    AnswerMark::set(*sim, "moved");
    QTRY_VERIFY2_WITH_TIMEOUT(AnswerMark::listed(A::deviceList(f), newIp, "moved"), qPrintable(listed(f)), 60000);
    // Back to the names it took; its next replies bring them.
    sim->state().longName = tookLongName;
    const auto movedKey = [&] {
        QTreeWidgetItem *moved = itemOf(ui.Device_tree, movedText);
        return moved ? DeviceTree::listedKey(A::deviceList(f).lock(), moved) : DeviceKey();
    };
    QTRY_COMPARE_WITH_TIMEOUT(movedKey(), (DeviceKey{newIp, mac}), 60000);
    {
        auto locked = A::deviceList(f).lock();
        QCOMPARE(live->getIP(), newIp);
        QVERIFY(live->getNew_IP().isEmpty());
        QVERIFY(!locked.findByIP(oldIp));
    }

    // The device answers from its new address; its next decoded reply holds
    // what the copy asked for.
    const auto decodedAtNew = [&] {
        const auto d = snapshot(f, newIp);
        return d ? d->getQuvReply_decoded() : -1;
    };
    const int decodedBefore = decodedAtNew();
    QVERIFY(decodedBefore >= 0);
    // The listed device read once, in the wait: the poll thread may change
    // it at any time.
    std::unique_ptr<Device> after;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            after = snapshot(f, newIp);
            return after && after->getQuvReply_decoded() >= decodedBefore + 2
                   && after->getLongname() == QStringLiteral("L\u00e4ngsseite");
        }(),
        60000);
    QCOMPARE(after->getShortname(), QStringLiteral("Br\u00fccke2"));
    QCOMPARE(after->getLongname(), QStringLiteral("L\u00e4ngsseite"));
    QCOMPARE(after->getLocation(), QStringLiteral("Rack \u00fc"));
    auto *q = qobject_cast<Quennic *>(after.get());
    QCOMPARE(q->getSubnet(), QStringLiteral("255.255.0.0"));
    QCOMPARE(q->getProtocol(), QStringLiteral("sACN;Art-Net"));
    QCOMPARE(q->getDomain(), QStringLiteral("stage.example;backup.example"));
    QCOMPARE(q->getRDMoE(), 2);
    QCOMPARE(q->getScope(), QStringLiteral("b\u00fchne"));
    QCOMPARE(q->getPorts_In(), in);
    QCOMPARE(q->getBreaktime(), 170);
    sent->setNew_IP(QString());
    sent->setIP(newIp);
    QVERIFY(!SettingsPacket::settingsDiffer(*sent, after.get()));
    // Until the device reported its new names, the refresh shows what the
    // list holds; the refresh after the decoded reply shows the new name.
    QTRY_VERIFY2_WITH_TIMEOUT(itemOf(ui.Device_tree, QStringLiteral("Br\u00fccke2 ") + newIp),
                              qPrintable(treeTexts(ui.Device_tree) + QLatin1String(" || ") + listed(f)), 60000);
    frame->close();
}

// A short name typed longer than its field: the edit holds 17 bytes and
// the Update sends exactly them.
void TestUpdateLo::shortNameAsTheFieldHoldsIt()
{
    SimNetwork net;
    QVERIFY(net.start());
    constexpr int Index = 1812;
    SimDeviceState state = makeQuvDevice(Index, SimProduct::Quennic, 0, true);
    state.shortName = "Node";
    SimDevice *sim = net.addDevice(state);
    QVERIFY(sim);

    UdpArtNetLink link;
    auto frame = std::make_unique<MainFrame>(link, nullptr);
    MainFrame &f = *frame;
    Ui_MainFrame &ui = A::ui(f);
    const QString key = QStringLiteral("Node ") + sim->ip();
    QVERIFY(listedOnLoopback(f, sim->ip(), key));

    QTableWidget *table = ui.BaseInfo_table;
    ui.Device_tree->setCurrentItem(itemOf(ui.Device_tree, key));
    emit table->cellDoubleClicked(1, 1);
    auto *editor = qobject_cast<QLineEdit *>(table->indexWidget(table->model()->index(1, 1)));
    QVERIFY(editor);
    editor->selectAll();
    QString typed;
    for (int i = 0; i < 240; ++i)
        typed.append(QChar(u'A' + i % 26));
    QTest::keyClicks(editor, typed);
    QCOMPARE(editor->text(), typed.left(17));
    QCOMPARE(editor->text().toLatin1().size(), 17);
    // Commit as the delegate does on Return.
    QAbstractItemDelegate *delegate = table->itemDelegate();
    emit delegate->commitData(editor);
    emit delegate->closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
    QTRY_VERIFY(!table->indexWidget(table->model()->index(1, 1)));

    QVERIFY(ui.Update_btn->isEnabled());
    QMetaObject::invokeMethod(&f, "on_Update_btn_clicked");
    QTRY_VERIFY_WITH_TIMEOUT(!f.session().transfer().isRunning(), 60000);
    net.takePending();
    QCOMPARE(sim->state().shortName, typed.left(17).toLatin1());
    frame->close();
}

void TestUpdateLo::longNameInAllItsBytesKept_data()
{
    QTest::addColumn<QByteArray>("longName");
    QTest::addColumn<QString>("shownLong");
    QTest::addColumn<QString>("shownLocation");

    QTest::newRow("long name alone") << QByteArray(64, 'L') << QString(64, u'L') << QStringLiteral("unbestimmt");
    QTest::newRow("long name and location")
        << QByteArray(57, 'n') + "#$Stage" << QString(57, u'n') << QStringLiteral("Stage");
}

// A node that reports its long-name field in all 64 bytes: a names Update
// for its short name leaves long name and location as the node holds them
// (the field goes as "no change") instead of cutting them by a byte.
void TestUpdateLo::longNameInAllItsBytesKept()
{
    QFETCH(QByteArray, longName);
    QFETCH(QString, shownLong);
    QFETCH(QString, shownLocation);

    SimNetwork net;
    QVERIFY(net.start());
    constexpr int Index = 1813;
    SimDeviceState state = makeQuvDevice(Index, SimProduct::Quennic, 0, true);
    state.shortName = "Node";
    state.longName = longName;
    state.fullNameFields = true;
    SimDevice *sim = net.addDevice(state);
    QVERIFY(sim);

    UdpArtNetLink link;
    auto frame = std::make_unique<MainFrame>(link, nullptr);
    MainFrame &f = *frame;
    Ui_MainFrame &ui = A::ui(f);
    const QString key = QStringLiteral("Node ") + sim->ip();
    QVERIFY(listedOnLoopback(f, sim->ip(), key));

    QTableWidget *table = ui.BaseInfo_table;
    ui.Device_tree->setCurrentItem(itemOf(ui.Device_tree, key));
    QCOMPARE(table->item(0, 1)->text(), shownLong);
    QCOMPARE(table->item(2, 1)->text(), shownLocation);
    emit table->cellDoubleClicked(1, 1);
    auto *editor = qobject_cast<QLineEdit *>(table->indexWidget(table->model()->index(1, 1)));
    QVERIFY(editor);
    editor->end(false);
    QTest::keyClicks(editor, QStringLiteral("2"));
    QAbstractItemDelegate *delegate = table->itemDelegate();
    emit delegate->commitData(editor);
    emit delegate->closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
    QTRY_VERIFY(!table->indexWidget(table->model()->index(1, 1)));

    QVERIFY(ui.Update_btn->isEnabled());
    QMetaObject::invokeMethod(&f, "on_Update_btn_clicked");
    QTRY_VERIFY_WITH_TIMEOUT(!f.session().transfer().isRunning(), 60000);
    net.takePending();
    QCOMPARE(sim->state().shortName, QByteArray("Node2"));
    QCOMPARE(sim->state().longName, longName);
    frame->close();
}

QTEST_MAIN(TestUpdateLo)
#include "test_update_lo.moc"
