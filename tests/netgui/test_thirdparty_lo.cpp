// Another maker's Art-Net node beside one of the maker's devices, end to
// end on adapter "lo": the simulated node answers with a plain ArtPollReply
// and reads every ArtAddress as Art-Net 4 defines it. Identify leaves its
// port addresses and sACN priority alone, factory reset and restart never
// reach it, names carry no location, and after Update the page shows what
// the node reports.

#include "gui/mainframeaccess.h"
#include "gui/treeitems.h"
#include "ui_mainframe.h"
#include "model/net/udpartnetlink.h"

#include "monitor/devicetree.h"
#include "sim/simnetwork.h"
#include "sim/simquvdevice.h"

#include <QtTest>

#include <QAbstractItemDelegate>

#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <memory>

using A = MainFrameAccess;

class TestThirdPartyLo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void identifyLeavesSwitchesAlone();
    void makerCommandsNeverSent();
    void namesWithoutLocation();
    void pageShowsWhatTheNodeReports_data();
    void pageShowsWhatTheNodeReports();
    void noRefillWhileEditing();

private:
    // Types the text into a base-information cell as the user does.
    void typeInto(int row, const QString &text);
    QString logText() { return A::ui(*frame).Log_textfield->toPlainText(); }

    QTemporaryDir dir;
    std::unique_ptr<SimNetwork> net;
    SimDevice *maker = nullptr;
    SimDevice *other = nullptr;
    // The window's real link on port 6454; declared first, it outlives the window.
    UdpArtNetLink link;
    std::unique_ptr<MainFrame> frame;
    int boxes = 0;
};

void TestThirdPartyLo::initTestCase()
{
    QVERIFY(dir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("LumivarkTest"));
    QCoreApplication::setApplicationName(QStringLiteral("test_thirdparty_lo"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    QSettings().clear();
}

void TestThirdPartyLo::init()
{
    net = std::make_unique<SimNetwork>();
    QVERIFY(net->start());
    // Addresses apart from those other loopback tests use.
    maker = net->addDevice(makeQuvDevice(1871, SimProduct::Quennic, 0, false));
    other = net->addDevice(SimDeviceState::makeArtNet4Node(1872));
    QVERIFY(maker && other);

    frame = std::make_unique<MainFrame>(link, nullptr);
    MainFrame &f = *frame;
    boxes = 0;
    A::messageBoxRunner(f) = [this](QMessageBox &box) {
        ++boxes;
        for (QAbstractButton *button : box.buttons()) {
            if (button->text() == QStringLiteral("Ja")) {
                button->click();
                return;
            }
        }
        box.close();
    };
    QMetaObject::invokeMethod(&f, "adapterChosen", Q_ARG(QString, QStringLiteral("lo")));
    A::deviceList(f).setTimings({100, 150, 300});
    f.show();
    f.startRefresh();

    const auto listed = [&](const SimDevice *sim, const char *product) {
        {
            auto locked = A::deviceList(f).lock();
            const Device *d = locked.findByIP(sim->ip());
            if (!d || d->getProduct_type() != QLatin1String(product))
                return false;
        }
        return itemOfAddress(A::ui(f).Device_tree, A::deviceList(f), sim->ip()) != nullptr;
    };
    QTRY_VERIFY_WITH_TIMEOUT(listed(maker, "OemQuennic") && listed(other, ""), 60000);
}

void TestThirdPartyLo::cleanup()
{
    if (frame)
        frame->close();
    frame.reset();
    net.reset();
}

void TestThirdPartyLo::typeInto(int row, const QString &text)
{
    QTableWidget *table = A::ui(*frame).BaseInfo_table;
    emit table->cellDoubleClicked(row, 1);
    auto *editor = qobject_cast<QLineEdit *>(table->indexWidget(table->model()->index(row, 1)));
    QVERIFY(editor);
    editor->setText(text);
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!table->indexWidget(table->model()->index(row, 1)));
}

void TestThirdPartyLo::identifyLeavesSwitchesAlone()
{
    Ui_MainFrame &ui = A::ui(*frame);
    const SimDeviceState::Switches before = other->state().switches;
    ui.Device_tree->setCurrentItem(itemOfAddress(ui.Device_tree, A::deviceList(*frame), other->ip()));
    QVERIFY(!ui.Default_btn->isEnabled());
    QVERIFY(!ui.Reset_btn->isEnabled());

    ui.Ident_btn->click();
    QTRY_VERIFY_WITH_TIMEOUT(other->state().identify, 60000);
    const QByteArray on = other->state().artNet4.addresses.value(0);
    QCOMPARE(on.size(), 107);
    QCOMPARE(quint8(on[12]), quint8(0x7F)); // NetSwitch
    QCOMPARE(quint8(on[13]), quint8(0));    // BindIndex
    QCOMPARE(on.mid(96, 9), QByteArray(9, '\x7f')); // SwIn, SwOut, SubSwitch
    QCOMPARE(quint8(on[105]), quint8(0xFF)); // AcnPriority
    QCOMPARE(quint8(on[106]), quint8(0x04));

    ui.Ident_btn->click();
    QTRY_VERIFY_WITH_TIMEOUT(!other->state().identify, 60000);
    QCOMPARE(other->state().commands, (QList<quint8>{0x04, 0x02}));
    QCOMPARE(quint8(other->state().artNet4.addresses.value(1)[105]), quint8(0xFF));
    QVERIFY(other->state().switches == before);
    QCOMPARE(other->state().artNet4.switchResets, 0);
    // The stop gives back what the page allows: no maker commands here.
    QVERIFY(ui.Device_tree->isEnabled());
    QVERIFY(!ui.Default_btn->isEnabled());
    QVERIFY(!ui.Reset_btn->isEnabled());

    // The maker's device keeps its zeros and its buttons.
    ui.Device_tree->setCurrentItem(itemOfAddress(ui.Device_tree, A::deviceList(*frame), maker->ip()));
    QVERIFY(ui.Default_btn->isEnabled());
    QVERIFY(ui.Reset_btn->isEnabled());
    ui.Ident_btn->click();
    QTRY_VERIFY_WITH_TIMEOUT(maker->state().identify, 60000);
    ui.Ident_btn->click();
    QTRY_VERIFY_WITH_TIMEOUT(!maker->state().identify, 60000);
    QVERIFY(ui.Default_btn->isEnabled());
    QVERIFY(ui.Reset_btn->isEnabled());
}

void TestThirdPartyLo::makerCommandsNeverSent()
{
    MainFrame &f = *frame;
    Ui_MainFrame &ui = A::ui(f);
    ui.Device_tree->setCurrentItem(itemOfAddress(ui.Device_tree, A::deviceList(*frame), other->ip()));
    // The slots themselves, as another path than the disabled buttons.
    QVERIFY(QMetaObject::invokeMethod(&f, "on_Default_btn_clicked"));
    QVERIFY(QMetaObject::invokeMethod(&f, "on_Reset_btn_clicked"));
    QCOMPARE(boxes, 0);
    const QString refused = QStringLiteral("Befehl nicht gesendet: %1 (%2) ist kein Gerät des Herstellers.")
                                .arg(QString::fromLatin1(other->state().shortName), other->ip());
    QCOMPARE(logText().count(refused), 2);
    QVERIFY(!logText().contains(QStringLiteral(" neu gestartet. (")));
    QVERIFY(!logText().contains(QStringLiteral(" auf Werkseinstellungen zurückgesetzt. (")));

    // A later packet to the node arrives alone: nothing went before it.
    f.refreshLongname();
    QTRY_COMPARE_WITH_TIMEOUT(other->state().commands.size(), 1, 60000);
    QCOMPARE(other->state().commands.first(), quint8(0x00));
    QCOMPARE(other->state().artNet4.failsafeCommands, 0);

    // The maker's device restarts, and only that is logged as done.
    ui.Device_tree->setCurrentItem(itemOfAddress(ui.Device_tree, A::deviceList(*frame), maker->ip()));
    ui.Reset_btn->click();
    QTRY_COMPARE_WITH_TIMEOUT(maker->state().restarts, 1, 60000);
    QCOMPARE(boxes, 1);
    QCOMPARE(logText().count(QStringLiteral(" neu gestartet. (")), 1);
}

void TestThirdPartyLo::namesWithoutLocation()
{
    MainFrame &f = *frame;
    Ui_MainFrame &ui = A::ui(f);
    QTableWidget *table = ui.BaseInfo_table;
    ui.Device_tree->setCurrentItem(itemOfAddress(ui.Device_tree, A::deviceList(*frame), other->ip()));
    // The location cell cannot be edited and carries no editable marker.
    QVERIFY(!table->item(2, 1)->flags().testFlag(Qt::ItemIsEditable));
    QVERIFY(table->item(2, 1)->icon().isNull());
    emit table->cellDoubleClicked(2, 1);
    QVERIFY(!table->indexWidget(table->model()->index(2, 1)));

    // The long-name refresh sends the stored long name alone.
    f.refreshLongname();
    QTRY_COMPARE_WITH_TIMEOUT(other->state().artNet4.addresses.size(), 1, 60000);
    const QByteArray refresh = other->state().artNet4.addresses.first();
    QCOMPARE(refresh.mid(32, 64), QByteArray("Open node 1872") + QByteArray(50, '\0'));

    // A rename by Update: the long name whole, no "#$".
    typeInto(0, QStringLiteral("Stage left"));
    typeInto(1, QStringLiteral("SL1"));
    ui.Update_btn->click();
    QTRY_COMPARE_WITH_TIMEOUT(other->state().longName, QByteArray("Stage left"), 60000);
    QCOMPARE(other->state().shortName, QByteArray("SL1"));
    const QByteArray names = other->state().artNet4.addresses.last();
    QVERIFY(!names.contains("#$"));
    QCOMPARE(names.mid(96, 10), QByteArray::fromHex("7f7f7f7f7f7f7f7f7fff"));

    // The maker's device keeps its location convention.
    ui.Device_tree->setCurrentItem(itemOfAddress(ui.Device_tree, A::deviceList(*frame), maker->ip()));
    QVERIFY(table->item(2, 1)->flags().testFlag(Qt::ItemIsEditable));
    f.refreshLongname();
    QTRY_COMPARE_WITH_TIMEOUT(maker->state().commands.size(), 1, 60000);
    QVERIFY(maker->state().longName.contains("#$"));
}

void TestThirdPartyLo::pageShowsWhatTheNodeReports_data()
{
    QTest::addColumn<bool>("ignores");
    QTest::newRow("node ignores the rename") << true;
    QTest::newRow("node takes the rename") << false;
}

void TestThirdPartyLo::pageShowsWhatTheNodeReports()
{
    QFETCH(bool, ignores);
    Ui_MainFrame &ui = A::ui(*frame);
    QTableWidget *table = ui.BaseInfo_table;
    other->state().artNet4.ignoresNames = ignores;
    ui.Device_tree->setCurrentItem(itemOfAddress(ui.Device_tree, A::deviceList(*frame), other->ip()));
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("Open node 1872"));

    typeInto(0, QStringLiteral("Typed name"));
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("Typed name"));
    ui.Update_btn->click();
    QTRY_COMPARE_WITH_TIMEOUT(other->state().artNet4.addresses.size(), 1, 60000);
    QVERIFY(A::editableCopies(*frame).isEmpty());
    const QString reported = ignores ? QStringLiteral("Open node 1872") : QStringLiteral("Typed name");
    const auto listedName = [&] {
        auto locked = A::deviceList(*frame).lock();
        const Device *d = locked.findByIP(other->ip());
        return d ? d->getLongname() : QString();
    };
    // The node's next reply shows on the page: its old name when it ignored
    // the rename, the new one when it took it.
    QTRY_COMPARE_WITH_TIMEOUT(listedName(), reported, 60000);
    QTRY_COMPARE_WITH_TIMEOUT(table->item(0, 1)->text(), reported, 60000);
}

void TestThirdPartyLo::noRefillWhileEditing()
{
    Ui_MainFrame &ui = A::ui(*frame);
    QTableWidget *table = ui.BaseInfo_table;
    ui.Device_tree->setCurrentItem(itemOfAddress(ui.Device_tree, A::deviceList(*frame), other->ip()));
    typeInto(0, QStringLiteral("Typed name"));
    ui.Update_btn->click();
    // Before any event runs, as a refresh after the node's reply would
    // refill the page: the transfer's end shows what went, marked as not
    // reported yet, and the user starts typing in another cell.
    QVERIFY(!frame->session().transfer().isRunning());
    const QString sentMark =
        QStringLiteral("Gesendet, vom Gerät noch nicht gemeldet; das Gerät meldete zuletzt: Open node 1872");
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("Typed name"));
    QCOMPARE(table->item(0, 1)->toolTip(), sentMark);
    emit table->cellDoubleClicked(1, 1);
    QVERIFY(table->indexWidget(table->model()->index(1, 1)));
    QTRY_COMPARE_WITH_TIMEOUT(other->state().artNet4.addresses.size(), 1, 60000);
    const auto listedName = [&] {
        auto locked = A::deviceList(*frame).lock();
        const Device *d = locked.findByIP(other->ip());
        return d ? d->getLongname() : QString();
    };
    QTRY_COMPARE_WITH_TIMEOUT(listedName(), QStringLiteral("Typed name"), 60000);
    // Long enough for that reply, two cycles on, to be seen by a refresh.
    const int polls = A::pollCount(*frame);
    QTRY_VERIFY_WITH_TIMEOUT(A::pollCount(*frame) >= polls + 4, 60000);
    QVERIFY(table->indexWidget(table->model()->index(1, 1)));
    QCOMPARE(table->item(0, 1)->toolTip(), sentMark);
    // The edit left: the next refresh shows what the node reports, unmarked.
    emit table->itemDelegate()->closeEditor(table->indexWidget(table->model()->index(1, 1)),
                                           QAbstractItemDelegate::RevertModelCache);
    QTRY_COMPARE_WITH_TIMEOUT(table->item(0, 1)->toolTip(), QString(), 60000);
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("Typed name"));
}

QTEST_MAIN(TestThirdPartyLo)
#include "test_thirdparty_lo.moc"
