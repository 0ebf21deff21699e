// The main window's RDMnet start on the loopback adapter: the first
// polling starts the controller, later starts add nothing, and destroying
// the window ends every RDMnet thread.

#include "gui/mainframeaccess.h"
#include "ui_mainframe.h"
#include "model/net/udpartnetlink.h"

#include "rdm/core/rdmnetbroker.h"
#include "sim/rdmnettestclient.h"
#include "sim/simrptdevice.h"

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using A = MainFrameAccess;

class TestRdmnetLo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void firstPollingStartsControllerOnce();
};

void TestRdmnetLo::initTestCase()
{
    SimRdmnet::keepAwayFromDnsSd();
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("LumivarkTest"));
    QCoreApplication::setApplicationName(QStringLiteral("test_rdmnet_lo"));
}

void TestRdmnetLo::firstPollingStartsControllerOnce()
{
    QTemporaryDir dir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    QSettings().setValue(QStringLiteral("enableBroker"), true);

    // A broker of the test's own with one device; the controller is pointed
    // at it through the static-broker variable.
    QVERIFY(Rdmnet::init() == Rdmnet::Error::Ok);
    RdmnetBroker::Settings s;
    s.cid = QUuid::createUuid();
    s.uid = {0x5153, 0x42};
    s.listenInterfaces = {QStringLiteral("lo")};
    auto broker = std::make_unique<RdmnetBroker>(s, RdmnetBroker::LogFunction());
    QCOMPARE(broker->startup(), Rdmnet::Error::Ok);
    const quint16 port = broker->listenAddresses().first().second;
    SimRptDevice device(SimRptState::make(0));
    device.connectTo(QHostAddress::LocalHost, port);
    QVERIFY(SimRdmnet::waitFor([&] { return device.isConnected(); }));
    const QByteArray saved = qgetenv(DnsSd::StaticBrokerVariable);
    qputenv(DnsSd::StaticBrokerVariable, QStringLiteral("127.0.0.1:%1").arg(port).toLatin1());

    UdpArtNetLink link;
    auto frame = std::make_unique<MainFrame>(link, nullptr);
    QMetaObject::invokeMethod(frame.get(), "adapterChosen", Q_ARG(QString, QStringLiteral("lo")));
    RDMNetList &list = frame->session().rdm().list();
    QVERIFY(!list.isStarted());
    frame->startRefresh();
    QVERIFY(list.isStarted());
    QVERIFY(list.adapter.endsWith(QStringLiteral(";lo")));
    QVERIFY(SimRdmnet::waitFor([&] { return list.controller.isConnected(); }));
    QVERIFY(SimRdmnet::waitFor([&] { return broker->connectedClients().size() == 2; }));
    thread2 *brokerThread = list.brokerThread();
    QVERIFY(brokerThread);
    MyControllerNotifyHandler *handler = list.notifyHandler();

    // Phantom mode on and off runs startRefresh again: nothing new starts.
    QAction *phantom = A::ui(*frame).actionphantommode;
    phantom->setChecked(true);
    phantom->setChecked(false);
    frame->startRdmnet();
    QCOMPARE(list.notifyHandler(), handler);
    QCOMPARE(list.brokerThread(), brokerThread);
    QCOMPARE(broker->connectedClients().size(), 2);

    QPointer<MyControllerNotifyHandler> watched = handler;
    frame->close();
    frame.reset();
    QVERIFY(!watched);
    // The controller said goodbye; only the device is left.
    QVERIFY(SimRdmnet::waitFor([&] { return broker->connectedClients().size() == 1; }));
    qputenv(DnsSd::StaticBrokerVariable, saved);
    broker.reset();
    Rdmnet::deinit();
    QVERIFY(!Rdmnet::isInitialized());
}

QTEST_MAIN(TestRdmnetLo)
#include "test_rdmnet_lo.moc"
