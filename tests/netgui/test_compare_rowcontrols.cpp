// The words of every row the comparison gives for a simulated device (the
// sweep of net/comparerowsweep.h: each variant and drawn states of each
// family, record bytes all moved) judged against the control the row
// names: its label as the control's form shows it (read from the form,
// German and English), after the record's words where the row is a
// record's; a row whose setting has no labelled control of its own is
// judged against the words this test's table spells. A row that carried
// another control's label, or a row this table does not know, fails. No
// sockets.

#include "net/comparerowsweep.h"
#include "transfer/core/settinglabels.h"
#include "ui_advanceddimconfig.h"
#include "ui_advancedethernetconfig.h"
#include "ui_advancedportconfig.h"
#include "ui_advancedrmportconfig.h"
#include "ui_propertyconfiguration.h"

#include <QtTest>

#include <QAbstractButton>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTextDocumentFragment>
#include <QTranslator>

#include <memory>
#include <optional>
#include <span>

namespace {

// The forms whose controls edit what the rows compare: the property
// dialog, the Ethernet and dimmer dialogs, the supply output dialog and the
// record dialog of ports and buffers.
enum class Form { Property, Ethernet, Dimmer, Supply, Record };

// Where a row's words come from: the label, check box or group box that
// names the control in its form; or, for a setting without a labelled
// control of its own, the words spelled here.
struct Label
{
    Form form = Form::Property;
    const char *widget = nullptr;
    const char *german = nullptr;
    const char *english = nullptr;
};

constexpr Label P(const char *widget) { return {Form::Property, widget}; }
constexpr Label E(const char *widget) { return {Form::Ethernet, widget}; }
constexpr Label D(const char *widget) { return {Form::Dimmer, widget}; }
constexpr Label S(const char *widget) { return {Form::Supply, widget}; }
constexpr Label R(const char *widget) { return {Form::Record, widget}; }
constexpr Label W(const char *german, const char *english) { return {Form::Property, nullptr, german, english}; }

// A label alone; the label within its group or column ("Adresse
// (Profibus)"); two controls that together hold the value.
enum class Join { None, Group, Both };

struct RowControl
{
    const char *row;
    Label label;
    Label other = {};
    Join join = Join::None;
};

// The rows of a whole device.
const RowControl deviceRows[] = {
    // The device page's base information table.
    {"Longname", W("Langname", "Longname")},
    {"Shortname", W("Kurzname", "Shortname")},
    {"Location", W("Standort", "Location")},
    // The property dialog's network page, Ethernet dialog and options.
    {"IP", P("label_15")},
    {"IPmode", P("label_14")},
    {"Subnet", P("label_16")},
    {"Gateway", P("label_17")},
    {"DNS IP-Address", P("label_18")},
    {"Domain", P("label_20")},
    {"mDNS", P("Mdns_cb")},
    {"Network Protocol", P("label_9")},
    {"Network TX Rate", P("label_13")},
    {"Net Timeout", P("label_12")},
    {"Network Protocol length", E("label_3")},
    {"Art3Net", E("label_5")},
    {"2nd Art-Net IP", E("label_4")},
    {"Art-Net4", E("artnet4_check")},
    {"ArtNet as Broadcast", E("artbroad_check")},
    {"Channel Priority Enable", E("channelprio_check")},
    {"DNS-SD", E("dnsdisc_check")},
    {"Telnet", E("telnet_check")},
    {"FTP", E("ftp_check")},
    {"sACN Draft", E("acndraft_check")},
    {"RX Checksum enabled", E("rxchecksum_check")},
    {"TX Checksum enabled", E("txchecksum_check")},
    {"Ethernet speed", E("label_6")},
    // The speed box holds the duplex too; no label of its own.
    {"Ethernet duplex", W("Ethernet Duplex", "Ethernet duplex")},
    {"RDM over Ethernet", E("RDMoE_group")},
    {"RDMNet Brokermode", E("label_9"), E("RDMoE_group"), Join::Group},
    // The broker's address and the scope have edits without a label.
    {"RDMNet BrokerIP", W("Broker-IP", "Broker IP"), E("RDMoE_group"), Join::Group},
    {"RDMNet BrokerPort", E("brokerport_lbl"), E("RDMoE_group"), Join::Group},
    {"RDMNet Scope", W("Scope", "Scope"), E("RDMoE_group"), Join::Group},
    {"BL_Remoteprotocol", E("label_7")},
    {"Remote Timeout", E("label_8")},
    {"Remote IP", W("Remote-IP", "Remote IP")},
    {"Syslog IP/Port", P("syslogip_lbl"), P("syslogport_lbl"), Join::Both},
    {"Syslog level", P("label_24"), P("Log_group"), Join::Group},
    {"Log source", P("label_26")},
    {"Log target", P("label_25")},
    {"Menu Timeout", P("label_27")},
    {"Screensaver Time", P("label_28")},
    {"Screensaver Events", P("label_29")},
    {"Contrast", P("label_30")},
    {"Default Screen", P("label_31")},
    {"PIN", P("label_22")},
    {"Debug", P("label_23")},
    {"FrontLED", P("frontled_lbl")},
    {"Beep", P("beep_lbl")},
    {"DemoMode", P("demo_lbl")},
    {"LED Mode", P("ledlinear_lbl"), P("ledsync_lbl"), Join::Both},
    // The gateway's fan box (the compare view's column of the rail-mount
    // node's fan says "Lüfter" as well).
    {"Fanspeed", P("label_53")},
    {"RDM Discovery Interval", P("label_49")},
    // Two check boxes of the RDM group hold the options.
    {"RDM Options", W("RDM-Optionen", "RDM options")},
    {"Break length", P("label")},
    {"Break_length", P("label")},
    {"MAB length", P("label_2")},
    {"MAB_length", P("label_2")},
    {"DMX Frames/s", P("label_3")},
    {"DMX length", P("label_84")},
    // The port page's blocks as a whole.
    {"Ports IN", W("Eingangsports", "Input ports")},
    {"Ports OUT", W("Ausgangsports", "Output ports")},
    // The gateway page; its filter has no box of its own.
    {"Patching_enable", P("rangingBL_check")},
    {"Multimerge", P("multimergeBL_check")},
    {"Filter", W("Filter", "Filter")},
    {"Static_Filter", P("filter_check")},
    {"Port 7 Termination", P("port6term_check")},
    {"Port 8 Termination", P("port7term_check")},
    {"Profibus Address", P("label_34"), P("profibus_group"), Join::Group},
    {"Buffer mode", P("label_52")},
    {"Cuemem_Controlmode", P("label_54")},
    {"Cuemem_Savebuffer", P("label_55")},
    {"Cuemem_TargetOutbuffers", P("label_56")},
    // "SLX Timer" above the two boxes "in" and "out".
    {"Cue-in time", W("SLX Timer in", "SLX timer in")},
    {"Cue-out time", W("SLX Timer out", "SLX timer out")},
    {"Dim-in time", P("label_60")},
    {"Dim-out time", P("label_61")},
    {"Dimmode timeout", P("label_62")},
    {"Cuemem_dimmode", P("label_63")},
    {"Cuemem_Titlepage timeout", P("label_64")},
    // The rail controller's pages; its remote switches have no box.
    {"CXremote_enable", W("CX-Remote", "CX remote")},
    {"MAnet_Remote enable", W("MA-Net-Remote", "MA-Net remote")},
    {"SlaveDevice count", P("label_19")},
    {"YokeAxis_Startaddress", P("label_67")},
    {"Movable_Axis_count", P("label_21")},
    {"DMX_Startaddress", P("label_65")},
    {"DMXchannel count", P("label_66")},
    {"Console permissions", P("ConsolePerm_group")},
    {"Trigger Buffernumber", P("label_68")},
    {"Triggerchannel Send", P("label_70"), P("triggerch_group"), Join::Group},
    {"Triggerchannel Rec", P("label_71"), P("triggerch_group"), Join::Group},
    {"Profibus Masteraddress", P("label_69")},
    {"Baudrate", P("label_72")},
    {"Target Rotation Time", P("label_73")},
    {"Slave_WatchdogTime", P("label_74")},
    // The bus timings: no control shows them; the words the Update and the
    // import name them with.
    {"Bus Slot Time", W("Slotzeit des Busses", "Bus slot time")},
    {"Bus Min Tsdr", W("kleinste Stationsverzögerung", "Smallest station delay")},
    {"Bus Max Tsdr", W("größte Stationsverzögerung", "Largest station delay")},
    {"Bus Quiet Time", W("Ruhezeit des Busses", "Bus quiet time")},
    {"Bus Setup Time", W("Einschwingzeit des Busses", "Bus setup time")},
    {"Bus GAP", W("Lückenaktualisierungsfaktor", "Gap update factor")},
    {"Bus Highest Station", W("höchste Stationsadresse", "Highest station address")},
    {"Bus Max Retries", W("Wiederholungen", "Retries")},
    {"Bus Min Slave Interval", W("kleinster Slave-Abstand", "Smallest slave interval")},
    {"Bus Poll Timeout", W("Abfrage-Timeout", "Poll timeout")},
    {"Bus Data Control Time", W("Datenkontrollzeit", "Data control time")},
    // The supply node.
    {"Warn_Temperature", P("label_36")},
    {"Turnoff_Temperature", P("label_37")},
    {"Overload Turnoff Time", P("label_38")},
    // The dimmer: its page, its dialog, and what the dialogs do not show.
    {"Join Settings", P("joinsetting_check")},
    {"Join DMX-Address", P("joinaddr_check")},
    {"Frequency adjust", D("freq_check")},
    {"Fan control", D("label_fan")},
    {"Nominal voltage", D("label")},
    {"Maximum current L1", D("label_2")},
    {"Maximum current L2", D("label_3")},
    {"Maximum current L3", D("label_4")},
    {"Sum Maximum current", D("label_5")},
    {"SyncTime", D("label_6")},
    {"JitterTime", D("label_7")},
    {"Dimmer Type", W("Dimmertyp", "Dimmer type")},
    {"Phase connections L1", W("Phasenanschluss L1", "Phase connection L1")},
    {"Phase connections L2", W("Phasenanschluss L2", "Phase connection L2")},
    {"Phase connections L3", W("Phasenanschluss L3", "Phase connection L3")},
    {"Failmask", W("Fehlermaske", "Failure mask")},
    {"Failinvert", W("Fehlerinvertierung", "Failure inversion")},
    {"Maximum current per cube", W("Maximalstrom je Würfel", "Maximum current per cube")},
    {"Offset", W("Offset", "Offset")},
    {"BypassTime Relay", W("Bypass-Zeit der Relais", "Relay bypass time")},
    {"BypassLevel Relay", W("Bypass-Level der Relais", "Relay bypass level")},
    // The third-generation node's display.
    {"Diplay Rotation", W("Displaydrehung", "Display rotation")},
    {"Encoder invert", W("Drehgeber invertiert", "Encoder inverted")},
};

// A port's, an input's or a buffer's rows after its number: the record
// dialog.
const RowControl portRows[] = {
    {"Config IN/OUT", R("label")},
    {"IN-Timeout", R("label_12")},
    {"OUT-Timeout", R("label_2")},
    {"TX-Mode", R("label_3")},
    {"Mergemode", R("merge_group")},
    {"Universe Receive", R("label_4")},
    {"Universe Transmit", R("label_5")},
    {"Universes Receive", R("uni_group")},
    {"Break_Time", R("label_8")},
    {"MAB_Time", R("label_9")},
    {"MBB_Time", R("label_10")},
    {"Protocol length", R("label_7")},
    {"Protocol stretch", R("label_11")},
    {"RDM_enable", R("rdm_check")},
    {"RDM Discovery", R("rdmdisc_check")},
    {"Priority", R("label_6")},
    // The patch editor the port buttons open, under its window title.
    {"Patching", W("Rangierung", "Patching")},
    // Fields no control of the record dialog edits.
    {"DMX startcode", W("DMX-Startcode", "DMX start code")},
    {"Out Mode", W("Verhalten ohne Signal", "Data loss behavior")},
    {"DMX-IN Priority", W("DMX-IN-Priorität", "DMX IN priority")},
};

// A dimmer channel's and a relay's rows after the number: the property
// dialog's dimmer setup.
const RowControl channelRows[] = {
    {"Backup Level", P("label_44")},
    {"DMX-Address", P("label_39")},
    {"Baseload", P("baseload_check")},
    {"Bypass", P("bypass_check")},
    {"Dimmer curve", P("label_40")},
    {"Fade-In Time", P("label_41")},
    {"Fade-Out Time", P("label_42")},
    {"16bitFlag", P("bit16_check")},
    {"Maximum Level", P("label_47")},
    {"Minimum Level", P("label_46")},
    {"Dimmer mode", P("label_43")},
    {"Priority", P("prio_check")},
    {"Switch Level", P("label_48")},
    {"Manual Level", P("label_45")},
};

// A supply output's rows after its number: the supply output dialog.
const RowControl supplyRows[] = {
    {"Maximum Current", S("label_5")},
    {"DMX-Channel", S("label_7")},
    {"Controlmode", S("label_6")},
};

// A slave device's rows after its number: the rail controller's parameter
// group, a row's label within its column ("Bügelkanäle", "weitere Kanäle").
const RowControl slaveRows[] = {
    {"ParameterSet", P("label_76")},
    {"DMX-Outbuffer_Yokechannels", P("label_81"), P("label_78"), Join::Group},
    {"Startaddress_Yokechannels", P("label_80"), P("label_78"), Join::Group},
    {"DMX-Outbuffer_Additionalchannels", P("label_81"), P("label_79"), Join::Group},
    {"Startaddress_Additionalchannels", P("label_80"), P("label_79"), Join::Group},
    {"Additionalchannels count", P("label_82")},
    {"IO_Type", P("label_83")},
};

// The records a row names first, with the words for "record N".
struct Record
{
    const char *prefix;
    const char *german;
    const char *english;
    std::span<const RowControl> rows;
};

const Record records[] = {
    {"Port", "Port %1", "Port %1", portRows},
    {"DMX-In", "Port IN %1", "Port IN %1", portRows},
    {"Buffer", "Puffer %1", "Buffer %1", portRows},
    {"Dimmer", "Dimmer %1", "Dimmer %1", channelRows},
    {"Relay", "Relais %1", "Relay %1", channelRows},
    {"OptRelay", "Optionales Relais %1", "Optional relay %1", channelRows},
    {"PSU", "PSU %1", "PSU %1", supplyRows},
    {"SlaveDevice", "Slave-Gerät %1", "Slave device %1", slaveRows},
};

const RowControl *find(std::span<const RowControl> rows, QStringView name)
{
    for (const RowControl &r : rows) {
        if (name == QLatin1String(r.row))
            return &r;
    }
    return nullptr;
}

// The five forms, set up in the language installed.
class Forms
{
public:
    Forms()
    {
        property.setupUi(&pages[0]);
        ethernet.setupUi(&pages[1]);
        dimmer.setupUi(&pages[2]);
        supply.setupUi(&pages[3]);
        record.setupUi(&pages[4]);
    }

    // The words of a label: its form's text without the padding blanks,
    // the plain text of a rich one; empty for a widget the form lacks.
    QString words(const Label &l, bool english) const
    {
        if (!l.widget)
            return QString::fromUtf8(english ? l.english : l.german);
        const QWidget *w = pages[int(l.form)].findChild<QWidget *>(QLatin1String(l.widget));
        QString text;
        if (const auto *label = qobject_cast<const QLabel *>(w))
            text = label->text();
        else if (const auto *button = qobject_cast<const QAbstractButton *>(w))
            text = button->text();
        else if (const auto *group = qobject_cast<const QGroupBox *>(w))
            text = group->title();
        if (Qt::mightBeRichText(text))
            text = QTextDocumentFragment::fromHtml(text).toPlainText();
        return text.trimmed();
    }

    QString words(const RowControl &r, bool english) const
    {
        const QString label = words(r.label, english);
        switch (r.join) {
        case Join::Group:
            return QStringLiteral("%1 (%2)").arg(label, words(r.other, english));
        case Join::Both:
            return QStringLiteral("%1, %2").arg(label, words(r.other, english));
        case Join::None:
            break;
        }
        return label;
    }

private:
    QDialog pages[5];
    Ui_PropertyConfiguration property;
    Ui_AdvancedEthernetConfig ethernet;
    Ui_AdvancedDimConfig dimmer;
    Ui_advancedportconfig supply;
    Ui_AdvancedRMPortconfig record;
};

// The words the row must show, or nothing for a row the table does not
// know.
std::optional<QString> expected(const Forms &forms, const QString &row, bool english)
{
    if (const RowControl *r = find(deviceRows, row))
        return forms.words(*r, english);
    static const QRegularExpression pattern(QStringLiteral("^([A-Za-z-]+) ?(\\d+) (.+)$"));
    const QRegularExpressionMatch m = pattern.match(row);
    if (!m.hasMatch())
        return std::nullopt;
    for (const Record &record : records) {
        if (m.capturedView(1) != QLatin1String(record.prefix))
            continue;
        const RowControl *r = find(record.rows, m.capturedView(3));
        if (!r)
            return std::nullopt;
        const QString words = QString::fromUtf8(english ? record.english : record.german).arg(m.captured(2));
        return QStringLiteral("%1: %2").arg(words, forms.words(*r, english));
    }
    return std::nullopt;
}

} // namespace

class TestCompareRowControls : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void labelOfTheRowsControl_data();
    void labelOfTheRowsControl();

private:
    CompareRowSweep::Found found;
};

void TestCompareRowControls::initTestCase()
{
    found = CompareRowSweep::found();
    const QStringList unreached = CompareRowSweep::unreachedRecords(found.keys());
    QVERIFY2(unreached.isEmpty(), qPrintable(unreached.join(u", ")));
}

void TestCompareRowControls::labelOfTheRowsControl_data()
{
    QTest::addColumn<bool>("english");
    QTest::newRow("German") << false;
    QTest::newRow("English") << true;
}

// Every row found shows exactly the words of the control it names (its
// form's label, after the record's words); each of the table's labels is a
// widget of its form with words.
void TestCompareRowControls::labelOfTheRowsControl()
{
    QFETCH(bool, english);
    QTranslator translator;
    if (english) {
        QVERIFY(translator.load(QStringLiteral(":/PlexivanceNova_eng_US.qm")));
        QVERIFY(QCoreApplication::installTranslator(&translator));
    }
    const auto restore = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
    const Forms forms;

    QStringList empty;
    const auto checkLabels = [&](std::span<const RowControl> rows) {
        for (const RowControl &r : rows) {
            for (const Label *l : {&r.label, &r.other}) {
                if ((l->widget || l->german) && forms.words(*l, english).isEmpty())
                    empty << QStringLiteral("%1: %2").arg(QLatin1String(r.row), QLatin1String(l->widget));
            }
        }
    };
    checkLabels(deviceRows);
    for (const Record &record : records)
        checkLabels(record.rows);
    QVERIFY2(empty.isEmpty(), qPrintable(QStringLiteral("labels without words: ") + empty.join(u", ")));

    // One line for each field, whatever record: the first row of it that
    // fails, and how many do.
    QMap<QString, QString> wrong;
    QMap<QString, int> wrongRows;
    QStringList unknown;
    static const QRegularExpression number(QStringLiteral("\\d+"));
    for (auto it = found.cbegin(); it != found.cend(); ++it) {
        const QString &row = it.key();
        const std::optional<QString> want = expected(forms, row, english);
        const QString classes = QStringList(it.value().values()).join(u", ");
        if (!want) {
            unknown << QStringLiteral("%1 (%2)").arg(row, classes);
            continue;
        }
        const QString shown = SettingLabels::ofRow(row);
        if (shown == *want)
            continue;
        const QString field = QString(row).replace(number, QStringLiteral("N"));
        if (!wrong.contains(field))
            wrong.insert(field, QStringLiteral("%1 (%2): \"%3\", its control says \"%4\"").arg(row, classes, shown, *want));
        ++wrongRows[field];
    }
    QVERIFY2(unknown.isEmpty(), qPrintable(QStringLiteral("rows whose control this test does not know:\n  ")
                                           + unknown.join(u"\n  ")));
    QStringList lines;
    for (auto it = wrong.cbegin(); it != wrong.cend(); ++it)
        lines << QStringLiteral("%1 (%2 rows)").arg(it.value()).arg(wrongRows.value(it.key()));
    QVERIFY2(lines.isEmpty(), qPrintable(lines.join(u"\n")));
}

QTEST_MAIN(TestCompareRowControls)
#include "test_compare_rowcontrols.moc"
