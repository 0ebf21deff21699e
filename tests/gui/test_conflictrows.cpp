// Compare mode's conflict box in the words of the controls: a simulated
// device answers the window, which takes its reference; the device then
// reports one setting otherwise (its own bytes) and the box its mark opens
// must name exactly that setting, by the label of the control the user
// edits it with (read from that control's form), in German and English: no
// packet's word where a row names the change, no row of a packet a Send
// would not change. Then a list saved at gateway firmware 2.50 brought to
// the device at 2.01: only what the Send changes is named. No sockets: the
// window runs over a fake link, the list round on the session's controllers.

#include "mainframeaccess.h"
#include "ui_advancedethernetconfig.h"
#include "ui_advancedportconfig.h"
#include "ui_advancedrmportconfig.h"
#include "ui_conflictdialog.h"
#include "ui_mainframe.h"
#include "ui_propertyconfiguration.h"

#include "monitor/devicetree.h"
#include "net/restoreround.h"
#include "sim/simbytes.h"
#include "transfer/conflictdialog.h"
#include "transfer/core/settinglabels.h"

#include <QtTest>

#include <QApplication>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <optional>

using A = MainFrameAccess;

namespace {

const QHostAddress Address(QStringLiteral("127.0.1.1"));

// The control whose label names the change.
enum class Control {
    SyslogIp,       // property dialog
    SyslogPort,
    Contrast,
    DimmerAddress,
    DmxTimeoutIn,   // record dialog
    MergeBoxes,
    TxUniverse,
    DnsDiscovery,   // Ethernet dialog
    SupplyChannel,  // supply output dialog
};

// The control's label as its form shows it in the language installed.
QString labelOf(Control c)
{
    QDialog page;
    switch (c) {
    case Control::SyslogIp:
    case Control::SyslogPort:
    case Control::Contrast:
    case Control::DimmerAddress: {
        Ui_PropertyConfiguration form;
        form.setupUi(&page);
        const QLabel *label = c == Control::SyslogIp     ? form.syslogip_lbl
                            : c == Control::SyslogPort ? form.syslogport_lbl
                            : c == Control::Contrast   ? form.label_30
                                                       : form.label_39;
        return label->text().trimmed();
    }
    case Control::SupplyChannel: {
        Ui_advancedportconfig form;
        form.setupUi(&page);
        return form.label_7->text().trimmed();
    }
    case Control::DmxTimeoutIn:
    case Control::MergeBoxes:
    case Control::TxUniverse: {
        Ui_AdvancedRMPortconfig form;
        form.setupUi(&page);
        if (c == Control::MergeBoxes)
            return form.merge_group->title().trimmed();
        return (c == Control::DmxTimeoutIn ? form.label_12 : form.label_5)->text().trimmed();
    }
    case Control::DnsDiscovery: {
        Ui_AdvancedEthernetConfig form;
        form.setupUi(&page);
        return form.dnsdisc_check->text().trimmed();
    }
    }
    return {};
}

// Whether a line of the box names the control: its label is the line's
// words after a record's name, or one of the controls a line joins.
bool names(const QString &line, Control c, const QString &record)
{
    const QString label = labelOf(c);
    QString words = line;
    if (!record.isEmpty()) {
        const qsizetype colon = line.lastIndexOf(QStringLiteral(": "));
        if (colon < 0 || !line.left(colon).endsWith(QLatin1Char(' ') + record))
            return false;
        words = line.mid(colon + 2);
    }
    return words.split(QStringLiteral(", ")).contains(label);
}

// The first record of the device's port list with this direction (1 an
// output), from the record `from` on.
int portOf(const SimDeviceState &s, int conf, int from = 0)
{
    for (int k = from; k < s.ports.size(); ++k) {
        if (s.ports.at(k).getPort_Conf() == conf)
            return k;
    }
    return -1;
}

// Edits of the device more than one row makes: the next syslog port or
// contrast, and on its first output record another merge box or input
// time-out. Each returns the record's number as the box shows it ("" for
// none).
QString nextSyslogPort(SimDeviceState &s)
{
    s.quv.syslogPort = quint16(s.quv.syslogPort + 1);
    return QString();
}

QString nextContrast(SimDeviceState &s)
{
    s.quv.contrast = quint8(s.quv.contrast + 1);
    return QString();
}

QString otherMergeBoxes(SimDeviceState &s)
{
    const int k = portOf(s, 1);
    if (k < 0)
        return QStringLiteral("no output");
    s.ports[k].setMergev2(s.ports[k].getMergev2() ^ 0x0004);
    return QString::number(k + 1);
}

QString otherInputTimeout(SimDeviceState &s)
{
    const int k = portOf(s, 1);
    if (k < 0)
        return QStringLiteral("no output");
    s.ports[k].setIn_Timeout(s.ports[k].getIn_Timeout() == 7 ? 8 : 7);
    return QString::number(k + 1);
}

using DeviceEdit = std::function<QString(SimDeviceState &)>;

struct Case
{
    const char *name;
    const char *variant;
    DeviceEdit edit; // returns the changed record's number as the box shows it, or "" for no record
    Control control;
};

const QList<Case> &cases()
{
    static const QList<Case> list = {
        // The monitor's settings packet carries its syslog target and its
        // contrast.
        {"DMX monitor: syslog address", "DMX monitor 2.00",
         [](SimDeviceState &s) {
             s.quv.syslogIp = QStringLiteral("127.0.4.9");
             return QString();
         },
         Control::SyslogIp},
        {"DMX monitor: syslog port", "DMX monitor 2.00", nextSyslogPort, Control::SyslogPort},
        {"DMX monitor: contrast", "DMX monitor 2.00", nextContrast, Control::Contrast},
        // The first gateway's input 1: the time-out in its block of the
        // settings zone.
        {"first gateway: input time-out", "gateway 1.90",
         [](SimDeviceState &s) {
             const int timeout = quint8(s.quv.portsIn.at(6)) << 8 | quint8(s.quv.portsIn.at(7));
             SimBytes::put16(s.quv.portsIn, 6, timeout == 7 ? 8 : 7);
             return QStringLiteral("IN 1");
         },
         Control::DmxTimeoutIn},
        // The rail-mount node's merge boxes; an output's input time-out,
        // which its records carry too.
        {"rail-mount node: merge boxes", "rail-mount node 2.40", otherMergeBoxes, Control::MergeBoxes},
        {"rail-mount node: an output's input time-out", "rail-mount node 2.40",
         otherInputTimeout,
         Control::DmxTimeoutIn},
        {"four-port node 3rd generation: an output's input time-out",
         "four-port node 3rd gen, manual speed, TFTP on",
         otherInputTimeout,
         Control::DmxTimeoutIn},
        // One row of each other family: the label of its control.
        {"four-port node: contrast", "four-port node 1.30", nextContrast, Control::Contrast},
        {"switch device: syslog port", "switch device 2.00", nextSyslogPort, Control::SyslogPort},
        {"power-supply node: an output's DMX channel", "power-supply node",
         [](SimDeviceState &s) {
             s.quv.psu[0].channel = quint16(s.quv.psu[0].channel == 7 ? 8 : 7);
             return QStringLiteral("1");
         },
         Control::SupplyChannel},
        {"dimmer: a channel's DMX address", "dimmer",
         [](SimDeviceState &s) {
             DimmerSetup &c = *s.dimmer.getDimmerSetup().at(0);
             c.setDMX_Addr(c.getDMX_Addr() == 7 ? 8 : 7);
             return QStringLiteral("1");
         },
         Control::DimmerAddress},
        {"later gateway: merge boxes", "gateway 2.50", otherMergeBoxes, Control::MergeBoxes},
    };
    return list;
}

std::optional<SimQuvState> variantNamed(const QByteArray &name)
{
    for (const SimVariants::Variant &v : SimVariants::all()) {
        if (v.name == name)
            return v.state;
    }
    return std::nullopt;
}

bool useLanguage(QTranslator &translator, bool english)
{
    if (!english)
        return true;
    return translator.load(QStringLiteral(":/PlexivanceNova_eng_US.qm")) && QCoreApplication::installTranslator(&translator);
}

} // namespace

class TestConflictRows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void boxNamesTheControl_data();
    void boxNamesTheControl();
    void listAcrossFirmwareNamesWhatSendChanges_data();
    void listAcrossFirmwareNamesWhatSendChanges();

private:
    QTemporaryDir dir;
};

void TestConflictRows::initTestCase()
{
    QVERIFY(dir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("LumivarkTest"));
    QCoreApplication::setApplicationName(QStringLiteral("test_conflictrows"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
}

void TestConflictRows::boxNamesTheControl_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("english");
    for (qsizetype i = 0; i < cases().size(); ++i) {
        for (const bool english : {false, true})
            QTest::addRow("%s, %s", cases().at(i).name, english ? "English" : "German") << int(i) << english;
    }
}

void TestConflictRows::boxNamesTheControl()
{
    QFETCH(int, index);
    QFETCH(bool, english);
    const Case &c = cases().at(index);
    QTranslator translator;
    QVERIFY(useLanguage(translator, english));
    const auto restore = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });

    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    CompareController &compare = frame.session().compare();
    compare.setOn(true);
    A::ui(frame).Device_tree->setColumnCount(2);
    DeviceList &list = A::deviceList(frame);

    const std::optional<SimQuvState> state = variantNamed(c.variant);
    QVERIFY2(state, c.variant);
    SimDevice sim(RestoreStates::deviceOf(*state, 3, Address));
    const auto answer = [&] {
        QList<ReceivedDatagram> in;
        for (const QByteArray &d : sim.pollAnswers())
            in.append({d, Address});
        list.decodeDatagrams(in);
        list.lock().advanceCycleSerial();
        frame.performRefresh();
    };
    // The reference, taken once the device is of its product's class.
    answer();
    answer();
    DeviceId id;
    {
        auto locked = list.lock();
        id = locked.idOf(locked.findByIP(Address.toString()));
    }
    QVERIFY(!id.isNull());
    QVERIFY(A::editableCopies(frame).find(id));
    QTreeWidgetItem *item = DeviceTree::of(A::ui(frame).Device_tree)->find(id);
    QVERIFY(item);
    QVERIFY(item->icon(1).isNull());

    const QString record = c.edit(sim.state());
    QVERIFY(record != QLatin1String("no output"));
    answer();
    QVERIFY2(!item->icon(1).isNull(), "the device's change is not marked");

    // The window's own dialog, read and closed as a user would.
    QString shown;
    QTimer close;
    close.setInterval(10);
    connect(&close, &QTimer::timeout, this, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<ConflictDialog *>(w);
            if (!dialog || !dialog->isVisible())
                continue;
            close.stop();
            shown = dialog->differencesText();
            dialog->reject();
            return;
        }
    });
    close.start();
    frame.resolveDisparity(item, 1);
    QVERIFY2(!close.isActive(), "no conflict box");

    const QStringList lines = shown.split(QLatin1Char('\n'));
    QCOMPARE(lines.first(), english ? QStringLiteral("Differences in:") : QStringLiteral("Unterschiede bei:"));
    QCOMPARE(lines.size(), 2);
    QVERIFY2(names(lines.at(1), c.control, record.isEmpty() ? QString() : record),
             qPrintable(QStringLiteral("\"%1\" does not name \"%2\"%3")
                            .arg(lines.at(1), labelOf(c.control),
                                 record.isEmpty() ? QString() : QStringLiteral(" of ") + record)));
}

void TestConflictRows::listAcrossFirmwareNamesWhatSendChanges_data()
{
    QTest::addColumn<bool>("portChange");
    QTest::addColumn<bool>("english");
    for (const bool english : {false, true}) {
        const char *language = english ? "English" : "German";
        QTest::addRow("DNS discovery, %s", language) << false << english;
        QTest::addRow("DNS discovery and a transmit universe, %s", language) << true << english;
    }
}

// A list saved at gateway firmware 2.50 (stretch times in frames) against
// the device at 2.01 (in microseconds, the same bytes): the box names DNS
// discovery, which the Send changes, and a port the file gives another
// transmit universe, never the stretch times it leaves as they are.
void TestConflictRows::listAcrossFirmwareNamesWhatSendChanges()
{
    QFETCH(bool, portChange);
    QFETCH(bool, english);
    QTranslator translator;
    QVERIFY(useLanguage(translator, english));
    const auto restore = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });

    const std::optional<SimQuvState> variant = variantNamed("gateway 2.50");
    QVERIFY(variant);
    const SimQuvState &at250 = *variant;
    QCOMPARE(at250.versionLo, quint8(50));
    const SimDeviceState saved = RestoreRound::deviceOf(at250, 3);
    SimQuvState at201 = at250;
    at201.versionLo = 1;
    at201.softwareVer = "2.01 Brontel2";
    at201.dnsDiscovery = !at250.dnsDiscovery;
    SimDeviceState later = RestoreRound::deviceOf(at201, 3);
    QCOMPARE(later.ports.size(), saved.ports.size());
    const int port = portOf(saved, 1);
    QVERIFY(port >= 0);
    if (portChange)
        later.ports[port].setTX_Uni(saved.ports.at(port).getTX_Uni() == 7 ? 8 : 7);

    const RestoreRound::Restore r = RestoreRound::restore(saved, later, RestoreRound::Path::ListInCompareMode);
    QVERIFY2(r.failed.isEmpty(), qPrintable(r.failed));
    QVERIFY(r.marked);
    QStringList expected{labelOf(Control::DnsDiscovery)};
    const QStringList shown = SettingLabels::ofRows(r.conflict);
    if (portChange) {
        QCOMPARE(shown.size(), 2);
        QVERIFY2(names(shown.at(1), Control::TxUniverse, QString::number(port + 1)), qPrintable(shown.join(u" | ")));
        expected << shown.at(1);
    }
    QCOMPARE(shown, expected);
}

QTEST_MAIN(TestConflictRows)
#include "test_conflictrows.moc"
