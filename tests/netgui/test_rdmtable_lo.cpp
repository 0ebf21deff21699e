// The RDM table end to end on the loopback adapter: the main window's
// controller, a broker of the test's own on 127.0.0.1, one simulated RPT
// device and one gateway with endpoints 1 and 5. The table fills from the
// devices' answers, the menu's commands change the simulated devices and
// the table shows the new values, and a gateway that leaves takes its
// responders' rows with it. A broker that goes away empties the table with
// a line in the log; the broker back, the table fills again.

#include "gui/mainframeaccess.h"
#include "ui_mainframe.h"
#include "model/net/udpartnetlink.h"

#include "core/rdmrecorder.h"
#include "rdm/core/rdmnetbroker.h"
#include "sim/rdmnettestclient.h"
#include "sim/simrptdevice.h"

#include <QMenu>
#include <QPlainTextEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using A = MainFrameAccess;

class TestRdmTableLo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void tableAndCommands();
    void brokerLostAndBack();

private:
    QTableWidget *table = nullptr;
    // The row's cells as texts, "" when the UID has no row.
    QStringList row(const QString &uid) const;
    QStringList uids() const;
};

QStringList TestRdmTableLo::row(const QString &uid) const
{
    for (int r = 0; r < table->rowCount(); ++r) {
        if (!table->item(r, 0) || table->item(r, 0)->text() != uid)
            continue;
        QStringList cells;
        for (int c = 0; c < table->columnCount(); ++c)
            cells.append(table->item(r, c) ? table->item(r, c)->text() : QStringLiteral("(none)"));
        return cells;
    }
    return {};
}

QStringList TestRdmTableLo::uids() const
{
    QStringList out;
    for (int r = 0; r < table->rowCount(); ++r)
        out.append(table->item(r, 0) ? table->item(r, 0)->text() : QString());
    out.sort();
    return out;
}

void TestRdmTableLo::initTestCase()
{
    SimRdmnet::keepAwayFromDnsSd();
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("LumivarkTest"));
    QCoreApplication::setApplicationName(QStringLiteral("test_rdmtable_lo"));
}

void TestRdmTableLo::tableAndCommands()
{
    QTemporaryDir dir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());

    QVERIFY(Rdmnet::init() == Rdmnet::Error::Ok);
    RdmnetBroker::Settings s;
    s.cid = QUuid::createUuid();
    s.uid = {0x5153, 0x43};
    s.listenInterfaces = {QStringLiteral("lo")};
    auto broker = std::make_unique<RdmnetBroker>(s, RdmnetBroker::LogFunction());
    QCOMPARE(broker->startup(), Rdmnet::Error::Ok);
    const quint16 port = broker->listenAddresses().first().second;
    SimRptDevice device(SimRptState::make(0));
    SimRptDevice gateway(SimRptState::makeGateway(0));
    device.connectTo(QHostAddress::LocalHost, port);
    gateway.connectTo(QHostAddress::LocalHost, port);
    QVERIFY(SimRdmnet::waitFor([&] { return device.isConnected() && gateway.isConnected(); }));
    const QByteArray saved = qgetenv(DnsSd::StaticBrokerVariable);
    qputenv(DnsSd::StaticBrokerVariable, QStringLiteral("127.0.0.1:%1").arg(port).toLatin1());

    // Answers the menu's dialogs; outlives the window.
    ScriptedRdmInput input;
    UdpArtNetLink link;
    auto frame = std::make_unique<MainFrame>(link, nullptr);
    frame->session().rdm().setInput(&input);
    table = A::ui(*frame).RDMNet_table;
    QMetaObject::invokeMethod(frame.get(), "adapterChosen", Q_ARG(QString, QStringLiteral("lo")));
    frame->startRefresh();

    const QString dev = QStringLiteral("7ff000001000");
    const QString gw = QStringLiteral("7ff000002000");
    const QString r11 = QStringLiteral("7ff100003010"), r12 = QStringLiteral("7ff100003011");
    const QString r51 = QStringLiteral("7ff100003050"), r52 = QStringLiteral("7ff100003051");
    QVERIFY2(SimRdmnet::waitFor([&] { return uids() == QStringList{dev, gw, r11, r12, r51, r52}; }, 60000), qPrintable(uids().join(QLatin1Char(','))));
    // Every answer is in once the last responder shows its universe.
    const QStringList deviceRow{dev, "Sim Lighting", "Sim Spot 1", "0", "0", "1 (8 channel)", "Sim Fixture 1", "1.0.0"};
    const QStringList gatewayRow{gw, "Sim Lighting", "Sim Gateway", "0", "2", "1", "Sim Gateway 1", "1.0.0"};
    const QStringList r52Row{r52, "Sim Lighting", "Sim Dimmer", "105", "5", "9 (8 channel)", "Sim Dimmer 1.5.2",
                             "1.0.0"};
    QVERIFY2(SimRdmnet::waitFor([&] {
        return row(dev) == deviceRow && row(gw) == gatewayRow && row(r52) == r52Row
               && row(r11).value(3) == QLatin1String("101") && row(r11).value(6) == QLatin1String("Sim Dimmer 1.1.1");
    }, 60000), qPrintable(row(dev).join('|') + " / " + row(gw).join('|') + " / " + row(r52).join('|')));

    // Port and universe of every responder, from its gateway's endpoints.
    const QList<std::pair<QString, QStringList>> placed = {
        {r11, {"101", "1", "Sim Dimmer 1.1.1"}}, {r12, {"101", "1", "Sim Dimmer 1.1.2"}},
        {r51, {"105", "5", "Sim Dimmer 1.5.1"}}, {r52, {"105", "5", "Sim Dimmer 1.5.2"}}};
    for (const auto &responder : placed) {
        const QString &uid = responder.first;
        const QStringList &cells = responder.second;
        const auto shown = [&] { return QStringList{row(uid).value(3), row(uid).value(4), row(uid).value(6)}; };
        // Port, universe and name come with different answers: wait for all three.
        QVERIFY2(SimRdmnet::waitFor([&] { return shown() == cells; }, 60000), qPrintable(shown().join('|')));
    }

    // The commands from the menu of the responder behind endpoint 5.
    SimRptState *target = gateway.state().responder(5, 0x7FF1, 0x3051);
    QVERIFY(target);
    // An entry may depend on an answer later than the row's (the personality
    // entries need the personalities' descriptions): wait for the entry.
    // False when it never came.
    const auto choose = [&](const QString &uid, const QString &entry) {
        std::unique_ptr<QMenu> menu;
        QAction *action = nullptr;
        const bool found = SimRdmnet::waitFor([&] {
            int r = 0;
            while (r < table->rowCount() && table->item(r, 0)->text() != uid)
                ++r;
            if (r == table->rowCount())
                return false;
            menu.reset(frame->buildRdmMenu(r));
            action = menu->findChild<QAction *>(entry);
            return action != nullptr;
        }, 60000);
        if (found)
            action->trigger();
        return found;
    };
    input.onStartAddress = [](int *address) {
        *address = 200;
        return true;
    };
    input.onName = [](QString *name) {
        *name = QStringLiteral("Bühne <links>");
        return true;
    };
    QVERIFY(choose(r52, QStringLiteral("identify")));
    QVERIFY(choose(r52, QStringLiteral("loud")));
    QVERIFY(choose(r52, QStringLiteral("startAddress")));
    QVERIFY(choose(r52, QStringLiteral("name")));
    QVERIFY(choose(r52, QStringLiteral("personality2")));
    QVERIFY(SimRdmnet::waitFor([&] {
        return target->identify && target->identifyMode == 255 && target->startAddress == 200
               && target->label == QStringLiteral("Bühne <links>") && target->personality == 2;
    }));
    QVERIFY2(SimRdmnet::waitFor([&] {
        return row(r52).value(5) == QLatin1String("200 (16 channel)") && row(r52).value(6) == QStringLiteral("Bühne <links>");
    }), qPrintable(row(r52).join('|')));
    // The other responders were left alone.
    QCOMPARE(gateway.state().responder(5, 0x7FF1, 0x3050)->startAddress, quint16(1));
    QCOMPARE(gateway.state().responder(1, 0x7FF1, 0x3011)->label, QStringLiteral("Sim Dimmer 1.1.2"));

    // The RPT device itself, at endpoint 0; identify again switches off.
    input.onStartAddress = [](int *address) {
        *address = 512;
        return true;
    };
    QVERIFY(choose(dev, QStringLiteral("startAddress")));
    QVERIFY(choose(r52, QStringLiteral("identify")));
    QVERIFY(SimRdmnet::waitFor([&] { return row(dev).value(5) == QLatin1String("512 (8 channel)"); }));
    QCOMPARE(device.state().startAddress, quint16(512));
    QVERIFY(SimRdmnet::waitFor([&] { return !target->identify; }));

    // The gateway leaves: its row and its responders' rows go.
    gateway.leave();
    QVERIFY2(SimRdmnet::waitFor([&] { return uids() == QStringList{dev}; }), qPrintable(uids().join(',')));

    frame->close();
    frame.reset();
    qputenv(DnsSd::StaticBrokerVariable, saved);
    broker.reset();
    Rdmnet::deinit();
}

void TestRdmTableLo::brokerLostAndBack()
{
    QTemporaryDir dir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());

    QVERIFY(Rdmnet::init() == Rdmnet::Error::Ok);
    const auto startBroker = [](quint16 port) {
        RdmnetBroker::Settings s;
        s.cid = QUuid::createUuid();
        s.uid = {0x5153, 0x44};
        s.listenInterfaces = {QStringLiteral("lo")};
        s.listenPort = port;
        auto b = std::make_unique<RdmnetBroker>(s, RdmnetBroker::LogFunction());
        return b->startup() == Rdmnet::Error::Ok ? std::move(b) : nullptr;
    };
    std::unique_ptr<RdmnetBroker> broker = startBroker(0);
    QVERIFY(broker);
    const quint16 port = broker->listenAddresses().first().second;
    SimRptDevice device(SimRptState::make(0));
    SimRptDevice gateway(SimRptState::makeGateway(0));
    const auto connectBoth = [&] {
        device.connectTo(QHostAddress::LocalHost, port);
        gateway.connectTo(QHostAddress::LocalHost, port);
        return SimRdmnet::waitFor([&] { return device.isConnected() && gateway.isConnected(); });
    };
    QVERIFY(connectBoth());
    const QByteArray saved = qgetenv(DnsSd::StaticBrokerVariable);
    qputenv(DnsSd::StaticBrokerVariable, QStringLiteral("127.0.0.1:%1").arg(port).toLatin1());

    UdpArtNetLink link;
    auto frame = std::make_unique<MainFrame>(link, nullptr);
    // The controller tries again soon after the loss.
    RDMNetList::Environment env;
    env.retryMs = 200;
    frame->session().rdm().list().setEnvironment(env);
    table = A::ui(*frame).RDMNet_table;
    const QPlainTextEdit *log = A::ui(*frame).Log_textfield;
    const auto logLines = [log](const QString &text) { return int(log->toPlainText().count(text)); };
    const QString lost = QStringLiteral("RDMnet: Verbindung zum Broker verloren");
    const QString back = QStringLiteral("RDMnet: Verbindung zum Broker wiederhergestellt");
    QMetaObject::invokeMethod(frame.get(), "adapterChosen", Q_ARG(QString, QStringLiteral("lo")));
    frame->startRefresh();

    const QStringList all{QStringLiteral("7ff000001000"), QStringLiteral("7ff000002000"),
                          QStringLiteral("7ff100003010"), QStringLiteral("7ff100003011"),
                          QStringLiteral("7ff100003050"), QStringLiteral("7ff100003051")};
    QVERIFY2(SimRdmnet::waitFor([&] { return uids() == all; }, 60000), qPrintable(uids().join(',')));
    QCOMPARE(logLines(lost), 0);

    // The broker goes: no row stays as if it were current, and the log says so.
    broker.reset();
    QVERIFY2(SimRdmnet::waitFor([&] { return table->rowCount() == 0 && logLines(lost) == 1; }, 60000),
             qPrintable(uids().join(',') + " / " + log->toPlainText()));
    QCOMPARE(logLines(back), 0);

    // Back on the same port, its clients with it: the table fills again.
    broker = startBroker(port);
    QVERIFY(broker);
    QVERIFY(connectBoth());
    QVERIFY2(SimRdmnet::waitFor([&] { return uids() == all && logLines(back) == 1; }, 60000),
             qPrintable(uids().join(',') + " / " + log->toPlainText()));
    QCOMPARE(logLines(lost), 1);

    frame->close();
    frame.reset();
    qputenv(DnsSd::StaticBrokerVariable, saved);
    broker.reset();
    Rdmnet::deinit();
}

QTEST_MAIN(TestRdmTableLo)
#include "test_rdmtable_lo.moc"
