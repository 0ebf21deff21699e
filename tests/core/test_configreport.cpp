// Configuration report HTML, built from what the device-file writers
// produce: sections, hidden keys, section tables and cell texts.

#include "devicefilehelpers.h"
#include "files/core/configreport.h"
#include "model/devices/products.h"
#include "signallosscases.h"

#include <QRegularExpression>
#include <QtTest>

#include <memory>

using namespace DeviceFileHelpers;

namespace {

// Turns a piece of report HTML back into the text a reader sees. Tags go first, while escaped
// markup is still in its entity form, so "&lt;b&gt;" survives as the text "<b>". If the entities
// were decoded first, that text would be stripped as a tag.
QString plain(QString html)
{
    html.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    html.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    html.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    html.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    html.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    html.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    // "&amp;" has to be decoded last. The text "&lt;" is escaped as "&amp;lt;" and here becomes
    // "&lt;" again; decoded first, it would pass through the "&lt;" step as well and end up as
    // "<".
    html.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return html;
}

using Rows = QList<QStringList>;

// Reads a table as rows of plain cell texts by matching <tr> and then <td> inside each row. Header
// cells count only if they are <td> too, since <th> is not looked for. An empty string, as
// tableAfter() returns for a missing heading, gives an empty list.
Rows rowsOf(const QString &table)
{
    Rows rows;
    // The lazy ".*?" stops at the nearest closing tag, so neighbouring rows do not melt into one.
    // A dot does not match a line break here, so a row or cell with a newline inside it would not
    // be found.
    static const QRegularExpression tr(QStringLiteral("<tr[^>]*>(.*?)</tr>"));
    static const QRegularExpression td(QStringLiteral("<td[^>]*>(.*?)</td>"));
    for (auto m = tr.globalMatch(table); m.hasNext();) {
        QStringList cells;
        const QString row = m.next().captured(1);
        for (auto c = td.globalMatch(row); c.hasNext();)
            cells << plain(c.next().captured(1));
        rows << cells;
    }
    return rows;
}

// One device section of the report, split into its tables.
struct Section
{
    QString title;
    // Key and value texts of the section's first table, the one before the port and module tables.
    // A key that appears twice keeps the later value.
    QMap<QString, QString> pairs;
    QStringList pairOrder;
    // Port rows as they stand in the table. For gateways the first row is the header; for devices
    // with INPort and OUTPort rows there is no header and the first row is already data.
    Rows ports;
    QString portHeading;
    Rows dimmer, psu, patch;
    // Set from the heading alone, so a section that shows a heading over an empty table can be
    // told from one without the heading. The row lists are empty in both cases.
    bool hasDimmer = false, hasPsu = false, hasPatch = false;
};

// Cuts out the first table after the heading, from "<table" up to but without "</table>". A
// missing heading gives an empty string, which lets sections() ask for each optional table without
// checking for it first.
QString tableAfter(const QString &html, const QString &heading)
{
    const int h = html.indexOf(heading);
    if (h < 0)
        return QString();
    const int start = html.indexOf(QStringLiteral("<table"), h);
    const int end = html.indexOf(QStringLiteral("</table>"), start);
    return html.mid(start, end - start);
}

// Parses the whole report back into one Section per device, in report order. The tests compare
// these structures rather than raw HTML, so they do not depend on styling or attributes other than
// the div that opens a section.
QList<Section> sections(const QString &html)
{
    QList<Section> out;
    // The right-aligned div marks the start of a section. Splitting there leaves an empty part
    // before the first div, which SkipEmptyParts drops; without it each report would count one
    // section too many. An empty report gives an empty list.
    const QStringList parts = html.split(QStringLiteral("<div align=\"right\">"), Qt::SkipEmptyParts);
    for (const QString &p : parts) {
        Section s;
        static const QRegularExpression h1(QStringLiteral("<h1[^>]*>(.*?)</h1>"));
        s.title = plain(h1.match(p).captured(1));
        const int mainStart = p.indexOf(QStringLiteral("<table"));
        const int mainEnd = p.indexOf(QStringLiteral("</table>"), mainStart);
        // The main table puts keys and values side by side, possibly several pairs in a row: cells
        // 0 and 1 are a pair, then 2 and 3. The bound i + 1 < size leaves out a last cell that has
        // no partner.
        for (const QStringList &row : rowsOf(p.mid(mainStart, mainEnd - mainStart)))
            for (int i = 0; i + 1 < row.size(); i += 2) {
                s.pairs.insert(row[i], row[i + 1]);
                s.pairOrder << row[i];
            }
        // The port table carries one of two headings. "Ports" is also the fallback when neither is
        // there; the ports list is then empty, so tests check that list and not just the heading.
        s.portHeading = p.contains(QStringLiteral("<h2>Puffer</h2>")) ? QStringLiteral("Puffer") : QStringLiteral("Ports");
        s.ports = rowsOf(tableAfter(p, QStringLiteral("<h2>") + s.portHeading + QStringLiteral("</h2>")));
        s.hasDimmer = p.contains(QStringLiteral("<h2>Dimmer</h2>"));
        s.hasPsu = p.contains(QStringLiteral("<h2>PSU</h2>"));
        s.hasPatch = p.contains(QStringLiteral("<h2>PatchDevices</h2>"));
        s.dimmer = rowsOf(tableAfter(p, QStringLiteral("<h2>Dimmer</h2>")));
        s.psu = rowsOf(tableAfter(p, QStringLiteral("<h2>PSU</h2>")));
        s.patch = rowsOf(tableAfter(p, QStringLiteral("<h2>PatchDevices</h2>")));
        out << s;
    }
    return out;
}

// Builds the report for a device list by way of the list writer, with a fixed date and time so the
// output can be compared. A writer failure ends the whole run through qFatal, so callers can use
// the result without a check.
ConfigReport::Output listReport(const QList<const Device *> &devices)
{
    ConfigReport::Input in;
    in.date = QStringLiteral("24.12.2026");
    // The leading space is the separator: date and time join to "24.12.2026 18:05", the text that
    // sectionsFollowWrittenEntries() counts.
    in.time = QStringLiteral(" 18:05");
    if (!ConfigReport::listInput(devices, in))
        qFatal("writer failed");
    return ConfigReport::build(in);
}

// Same as listReport() but through the writer for a single device. Tests that run both check that
// a setting reads the same in either kind of report.
ConfigReport::Output singleReport(const Device *device)
{
    ConfigReport::Input in;
    in.date = QStringLiteral("24.12.2026");
    in.time = QStringLiteral(" 18:05");
    if (!ConfigReport::singleInput(*device, in))
        qFatal("writer failed");
    return ConfigReport::build(in);
}

// Makes a device of the given class with a name that shows up in the section title and a loopback
// address. The caller owns the returned pointer; the tests hand it straight to a unique_ptr.
Device *named(const QString &cls, const QString &name)
{
    Device *d = fresh(cls);
    d->setShortname(name);
    d->setIP(QStringLiteral("127.0.0.9"));
    return d;
}

// Header cell -> value of port row `label`.
QMap<QString, QString> portRow(const Rows &rows, const QString &label)
{
    QMap<QString, QString> out;
    if (rows.isEmpty())
        return out;
    // The first row supplies the column names, so this fits only tables with a header. The label
    // cell itself is not part of the result, and cells beyond the header's width are ignored.
    const QStringList header = rows.first();
    for (const QStringList &r : rows.mid(1)) {
        if (r.value(0) != label)
            continue;
        for (int i = 1; i < r.size() && i < header.size(); ++i)
            out.insert(header[i], r[i]);
    }
    return out;
}

// First cell of each row after the header, which shows which rows exist and in what order. For an
// empty table mid(1) is empty as well, so the result is an empty list rather than a failure.
QStringList labels(const Rows &rows)
{
    QStringList out;
    for (const QStringList &r : rows.mid(1))
        out << r.value(0);
    return out;
}

} // namespace

// Qt Test runs each slot here as a test, and a slot ending in _data fills the table for the slot
// of the same name, which then runs once per row. The usual path is to set up a device, build a
// list or single report, parse it with sections() and compare keys, headers and cells.
class TestConfigReport : public QObject
{
    Q_OBJECT
private slots:
    void gatewayHiddenKeys_data();
    void gatewayHiddenKeys();
    void brokermode_data();
    void brokermode();
    void sectionsFollowWrittenEntries();
    void noEntriesNoSection();
    void dimmerAndPsuTables();
    void partialPortBlock();
    void portCells_data();
    void portCells();
    void recordLayoutColumns_data();
    void recordLayoutColumns();
    void outputBlocks_data();
    void outputBlocks();
    void firmwareAsShown_data();
    void firmwareAsShown();
    void outputSignalLoss_data();
    void outputSignalLoss();
    void markupShowsAsText();
    void offReadsAus_data();
    void offReadsAus();
};

void TestConfigReport::gatewayHiddenKeys_data()
{
    // Values are streamed into a row in the order of these addColumn() calls, and their types must
    // match the column exactly. QFETCH later looks them up by the same names.
    QTest::addColumn<bool>("list");
    QTest::addColumn<QString>("revision");
    // The software text names the generation; the revision does not.
    QTest::addColumn<QString>("software");
    QTest::addColumn<QStringList>("mainShown");
    QTest::addColumn<QStringList>("mainHidden");
    QTest::addColumn<QStringList>("portShown");
    QTest::addColumn<QStringList>("portHidden");
    QTest::addColumn<QStringList>("rows");
    // The system text: with "rtems" the gateway reports its ports, their
    // timings with them, in its port reply.
    QTest::addColumn<QString>("system");

    // These three keys are hidden from the main table in every row below. Software named Brontel2
    // or Brontel3 also hides Break, MAB and DMX_Frames there and lists eight ports, while plain
    // "V3.00" keeps those three in the main table and lists ten.
    const QStringList second = {"Port6Termination", "Port7Termination", "StaticFilter"};
    const QStringList eight = {"1", "2", "3", "4", "5", "6", "7", "8"};
    const QStringList ten = eight + QStringList{"9", "10"};
    QTest::newRow("04 list") << true << "V04" << "Brontel2 V3.00" << QStringList{"Shortname"} << (second + QStringList{"Break", "MAB", "DMX_Frames"})
                             << QStringList{"Break", "MAB", "MBB", "Prot_stretch"} << QStringList{"DMXInPriority"} << eight << QString();
    // The third generation without "rtems" reports no ports, the first
    // without it its records in the settings zone, which has no timings.
    QTest::newRow("54 list") << true << "54.1" << "Brontel3 V3.00" << QStringList{} << (second + QStringList{"Break", "MAB", "DMX_Frames"})
                             << QStringList{} << QStringList{"Break", "MAB", "MBB", "Prot_stretch"} << eight << QString();
    QTest::newRow("51 list") << true << "51" << "V3.00" << QStringList{"Break", "MAB", "DMX_Frames"} << second << QStringList{}
                             << QStringList{"Break", "MAB", "MBB", "Prot_stretch"} << ten << QString();
    QTest::newRow("01 list") << true << "01" << "V3.00" << QStringList{"Break", "MAB", "DMX_Frames"} << second << QStringList{}
                             << QStringList{"Break", "MAB", "MBB", "Prot_stretch"} << ten << QString();
    QTest::newRow("20 list") << true << "20" << "V3.00" << QStringList{"Break", "MAB", "DMX_Frames"} << second
                             << QStringList{} << QStringList{"Break", "MAB", "MBB", "Prot_stretch"} << ten << QString();
    // Differs from "20 single" only in the system text. That alone brings Break, MAB, MBB and
    // Prot_stretch into the port table; the main table keeps its own Break, MAB and DMX_Frames, so
    // those names then appear in both places.
    QTest::newRow("20 single, rtems") << false << "20" << "V3.00" << QStringList{"Break", "MAB", "DMX_Frames"} << second
                                      << QStringList{"Break", "MAB", "MBB", "Prot_stretch"} << QStringList{} << ten
                                      << QStringLiteral("rtems 4.10");
    QTest::newRow("51 list, rtems") << true << "51" << "V3.00" << QStringList{"Break", "MAB", "DMX_Frames"} << second
                                    << QStringList{"Break", "MAB", "MBB", "Prot_stretch"} << QStringList{} << ten
                                    << QStringLiteral("rtems 4.10");
    QTest::newRow("54 single, third generation, rtems")
        << false << "54" << "Brontel3 V3.00" << QStringList{} << (second + QStringList{"Break", "MAB", "DMX_Frames"})
        << QStringList{"Break", "MAB", "MBB", "Prot_stretch"} << QStringList{} << eight << QStringLiteral("rtems 5.1");
    QTest::newRow("20 single") << false << "20" << "V3.00" << QStringList{"Break", "MAB", "DMX_Frames"} << second << QStringList{}
                               << QStringList{"Break", "MAB", "MBB", "Prot_stretch"} << ten << QString();
    QTest::newRow("04 single") << false << "04" << "Brontel2 V3.00" << QStringList{} << (second + QStringList{"Break", "MAB", "DMX_Frames"})
                               << QStringList{"Break", "MAB", "MBB", "Prot_stretch"} << QStringList{} << eight << QString();
    // A later generation whatever its revision says, and the first with a
    // revision the later ones once had.
    QTest::newRow("51 list, second generation") << true << "51" << "Brontel2 V3.00" << QStringList{}
                                                << (second + QStringList{"Break", "MAB", "DMX_Frames"})
                                                << QStringList{"Break", "MAB", "MBB", "Prot_stretch"} << QStringList{}
                                                << eight << QString();
    QTest::newRow("54 single, first generation") << false << "54" << "V3.00" << QStringList{"Break", "MAB", "DMX_Frames"}
                                                 << second << QStringList{}
                                                 << QStringList{"Break", "MAB", "MBB", "Prot_stretch"} << ten << QString();
}

// Sets revision, software and system text on one gateway and checks which keys the main table and
// the port header show. Firmware stays at 3.0 throughout, so differences between rows come from
// those three texts and from the kind of report.
void TestConfigReport::gatewayHiddenKeys()
{
    QFETCH(bool, list);
    QFETCH(QString, revision);
    QFETCH(QString, software);
    QFETCH(QStringList, mainShown);
    QFETCH(QStringList, mainHidden);
    QFETCH(QStringList, portShown);
    QFETCH(QStringList, portHidden);
    QFETCH(QStringList, rows);
    QFETCH(QString, system);

    std::unique_ptr<Device> d(named(QStringLiteral("Brontel"), QStringLiteral("gw")));
    d->setRevision(revision);
    d->setFirmware_vers(3.0f);
    auto *node = qobject_cast<NetworkNode *>(d.get());
    // The info is a local copy, so the new software and system texts reach the node only through
    // setDeviceInfo() below.
    DeviceInfo info = node->getDeviceInfo();
    info.setSoftware_ver(software);
    info.setDOS_ver(system);
    node->setDeviceInfo(info);
    const ConfigReport::Output out = list ? listReport({d.get()}) : singleReport(d.get());
    const QList<Section> s = sections(out.html);
    QCOMPARE(s.size(), 1);
    QCOMPARE(s[0].title, QStringLiteral("Konfiguration gw"));
    // The key is passed as the failure message, because the loop would otherwise not tell which
    // one was missing.
    for (const QString &k : mainShown)
        QVERIFY2(s[0].pairs.contains(k), qPrintable(k));
    for (const QString &k : mainHidden)
        QVERIFY2(!s[0].pairs.contains(k), qPrintable(k));
    // Base keys stay hidden in every case.
    QVERIFY(!s[0].pairs.contains(QStringLiteral("Devicetype")));
    QVERIFY(!s[0].pairs.contains(QStringLiteral("Universetable")));
    // The check stops the test when the port table is missing; first() on an empty list is not
    // allowed.
    QVERIFY(!s[0].ports.isEmpty());
    const QStringList header = s[0].ports.first();
    QCOMPARE(header.value(0), QStringLiteral("#"));
    for (const QString &k : portShown)
        QVERIFY2(header.contains(k), qPrintable(k));
    // The four added keys are hidden in each case at this firmware, whatever the row says. A name
    // that is also in portHidden is just checked twice.
    for (const QString &k : portHidden + QStringList{"DMXInPriority", "State", "RX_Sub", "Universes"})
        QVERIFY2(!header.contains(k), qPrintable(k));
    QCOMPARE(labels(s[0].ports), rows);
    // Every data row lines up with the header.
    for (const QStringList &r : s[0].ports.mid(1))
        QCOMPARE(r.size(), header.size());
}

// Mode 0 hides the broker's address and port, mode 1 shows both. Brokermode itself is shown either
// way, so the reader can see why the other two are absent.
void TestConfigReport::brokermode_data()
{
    QTest::addColumn<bool>("list");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("brokerShown");
    QTest::newRow("list 0") << true << 0 << false;
    QTest::newRow("list 1") << true << 1 << true;
}

void TestConfigReport::brokermode()
{
    QFETCH(bool, list);
    QFETCH(int, mode);
    QFETCH(bool, brokerShown);
    std::unique_ptr<Device> d(named(QStringLiteral("Quennic"), QStringLiteral("q")));
    auto *n = qobject_cast<NetworkNode *>(d.get());
    n->setBrokermode(quint8(mode));
    // The address is set in mode 0 too. Its absence from the report is then due to the mode and
    // not to an empty value.
    n->setBroker_IP(QStringLiteral("127.0.0.77"));
    const QList<Section> s = sections((list ? listReport({d.get()}) : singleReport(d.get())).html);
    QCOMPARE(s.size(), 1);
    QCOMPARE(s[0].pairs.value(QStringLiteral("Brokermode")), QString::number(mode));
    QCOMPARE(s[0].pairs.contains(QStringLiteral("Broker_IP")), brokerShown);
    QCOMPARE(s[0].pairs.contains(QStringLiteral("Broker_port")), brokerShown);
    if (brokerShown)
        QCOMPARE(s[0].pairs.value(QStringLiteral("Broker_IP")), QStringLiteral("127.0.0.77"));
}

// Sections have to be matched to the entries the writer produced, not to positions in the device
// list. Seven pointers go in and three sections come out: "psu" is fourth in the list but second
// in the report, so counting by list position would pair sections with the wrong devices.
void TestConfigReport::sectionsFollowWrittenEntries()
{
    // Devices the writer leaves out sit between and after the entries.
    std::unique_ptr<Device> dimmer(named(QStringLiteral("Dravin"), QStringLiteral("dim")));
    std::unique_ptr<Device> foreign(DeviceHelpers::make(QStringLiteral("NetworkNode")));
    foreign->setProduct_type(QStringLiteral("OtherMaker"));
    foreign->setShortname(QStringLiteral("foreign"));
    std::unique_ptr<Device> tool(named(QStringLiteral("Quennic"), QStringLiteral("tool")));
    tool->setDevicetype(QString::fromLatin1(DeviceFileWriter::ConfigurationTool));
    std::unique_ptr<Device> psu(named(QStringLiteral("QuennicPSU"), QStringLiteral("psu")));
    std::unique_ptr<Device> rail(named(QStringLiteral("Caldrix"), QStringLiteral("rail")));
    std::unique_ptr<Device> last(DeviceHelpers::make(QStringLiteral("RDMDevice")));
    last->setProduct_type(QStringLiteral("OemQuvTambrel"));

    const ConfigReport::Output out =
        listReport({dimmer.get(), foreign.get(), tool.get(), psu.get(), foreign.get(), rail.get(), last.get()});
    const QList<Section> s = sections(out.html);
    QCOMPARE(out.sections, 3);
    QCOMPARE(s.size(), 3);
    QCOMPARE(s[0].title, QStringLiteral("Konfiguration dim"));
    QCOMPARE(s[1].title, QStringLiteral("Konfiguration psu"));
    QCOMPARE(s[2].title, QStringLiteral("Konfiguration rail"));
    QVERIFY(s[0].hasDimmer && !s[0].hasPsu && !s[0].hasPatch);
    QVERIFY(!s[1].hasDimmer && s[1].hasPsu);
    QVERIFY(s[2].hasPatch && !s[2].hasDimmer);
    QCOMPARE(s[2].portHeading, QStringLiteral("Puffer"));
    // The dimmer hides its temperatures; the next section starts afresh.
    QVERIFY(!s[0].pairs.contains(QStringLiteral("Temp_Warn")));
    QVERIFY(s[1].pairs.contains(QStringLiteral("Temp_Warn")));
    QCOMPARE(s[1].pairs.value(QStringLiteral("Shortname")), QStringLiteral("psu"));
    // Three matches for three sections: the time stamp is repeated per device, since each section
    // starts with its own page header.
    QVERIFY(out.html.count(QStringLiteral("24.12.2026 18:05")) == 3);
    QVERIFY(out.styleSheet.contains(QStringLiteral(".pagebreak")));
    QCOMPARE(out.html.count(QStringLiteral("class=\"pagebreak\"")), 3);
    // Patch devices: header, one row per record, the diagnostic key hidden.
    QCOMPARE(s[2].patch.size(), 31);
    QVERIFY(!s[2].patch.first().contains(QStringLiteral("TelescopeDiag")));
    QVERIFY(s[2].patch.first().contains(QStringLiteral("IO_Type")));
    QCOMPARE(labels(s[2].ports), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}));
}

// An empty list and a list holding only a device the writer skips must give the same result: no
// sections and no HTML at all, not an empty page frame. The writer still has to report success for
// both, or listReport() would abort.
void TestConfigReport::noEntriesNoSection()
{
    std::unique_ptr<Device> foreign(DeviceHelpers::make(QStringLiteral("NetworkNode")));
    foreign->setProduct_type(QStringLiteral("OtherMaker"));
    foreign->setShortname(QStringLiteral("foreign"));
    for (const QList<const Device *> &list : {QList<const Device *>{}, QList<const Device *>{foreign.get()}}) {
        const ConfigReport::Output out = listReport(list);
        QCOMPARE(out.sections, 0);
        QVERIFY(out.html.isEmpty());
    }
}

// Covers the two module tables. For the dimmer, channels and relays share one table and those with
// address 0 get no row; the power supply has a table with its own columns.
void TestConfigReport::dimmerAndPsuTables()
{
    std::unique_ptr<Device> d(named(QStringLiteral("Dravin"), QStringLiteral("dim")));
    auto *dr = qobject_cast<Dravin *>(d.get());
    DimmerSetup dimmers[3];
    dr->setDimmerSetup({&dimmers[0], &dimmers[1], &dimmers[2]});
    RelaySetup relaySet[2];
    dr->setRelaySetup({&relaySet[0], &relaySet[1]});
    dr->setOptRelaySetup({&relaySet[0], &relaySet[1], &relaySet[0]});
    // The lists are read back from the device and changed there, so the addresses land on the
    // objects the writer will read, whatever the setters do with the pointers passed in.
    QList<DimmerSetup *> ch = dr->getDimmerSetup();
    ch[0]->setDMX_Addr(1);
    ch[0]->setMode_Dim(0);
    ch[1]->setDMX_Addr(0); // no row
    ch[2]->setDMX_Addr(7);
    ch[2]->setMode_Dim(1);
    QList<RelaySetup *> relays = dr->getRelaySetup();
    // All relays are cleared first so that only the one given an address afterwards can produce a
    // row. The same is done for the second relay list below.
    for (RelaySetup *r : relays)
        r->setDMX_Addr(0);
    if (!relays.isEmpty())
        relays[0]->setDMX_Addr(300);
    QList<RelaySetup *> opt = dr->getOptRelaySetup();
    for (RelaySetup *r : opt)
        r->setDMX_Addr(0);
    if (!opt.isEmpty())
        opt.last()->setDMX_Addr(400);
    const QList<Section> s = sections(singleReport(d.get()).html);
    QCOMPARE(s.size(), 1);
    QVERIFY(s[0].hasDimmer);
    const Rows &rows = s[0].dimmer;
    QVERIFY(!rows.isEmpty());
    QCOMPARE(rows[0].mid(0, 3), (QStringList{"#", "DMX_Addr", "Mode_Dim"}));
    QVERIFY(!rows[0].contains(QStringLiteral("Manual_lvl")));
    // Relay rows follow under the dimmer header, in file order.
    QCOMPARE(labels(rows), (QStringList{"1", "3", "1", "3"}));
    QCOMPARE(rows[1].value(2), QStringLiteral("Dim"));
    QCOMPARE(rows[2].value(2), QStringLiteral("Relay"));
    QVERIFY(!s[0].pairs.contains(QStringLiteral("Temp_Warn")));

    std::unique_ptr<Device> p(named(QStringLiteral("QuennicPSU"), QStringLiteral("psu")));
    auto *pn = qobject_cast<NetworkNode *>(p.get());
    DeviceInfo info = pn->getDeviceInfo();
    info.setCPUboard(QStringLiteral("QUV-71"));
    pn->setDeviceInfo(info);
    const QList<Section> ps = sections(singleReport(p.get()).html);
    QVERIFY(ps[0].hasPsu);
    QCOMPARE(ps[0].psu.first(), (QStringList{"#", "Max_Current", "Ctrlmode", "Channel"}));
    QCOMPARE(labels(ps[0].psu), (QStringList{"1", "2", "3", "4"}));
}

// Port tables are byte arrays of ten-byte blocks, one per port. A block cut short at the end must
// be left out and not read past the array. Input rows come before output rows, and this table has
// no header row.
void TestConfigReport::partialPortBlock()
{
    std::unique_ptr<Device> d(named(QStringLiteral("Quennic"), QStringLiteral("q")));
    auto *q = qobject_cast<Quennic *>(d.get());
    // 25 bytes: two whole blocks and half of a third, all marked active.
    QByteArray out(25, 0);
    out[0] = 1;
    out[3] = 7;
    // 0x81 sets bit 0, which marks the port as active, and bit 7, which reads as "RDM: 1" in the
    // OUTPort2 row.
    out[10] = char(0x81);
    out[20] = 1;
    q->setPorts_Out(out);
    QByteArray in(80, 0);
    // Index 20 starts the third block, hence INPort3. Bytes 2 and 3 hold the universe with the
    // high byte first: 1 * 256 + 2 = 258. The other input blocks stay zero and give no row.
    in[20] = 1;
    in[22] = 1;
    in[23] = 2;
    // Byte 7 is read as signed and byte 9 as unsigned. Both are stored in a char, where 200 may be
    // held as -56, so the priority has to be converted back before it is printed.
    in[27] = char(-5);
    in[29] = char(200);
    q->setPorts_In(in);
    const QList<Section> s = sections(singleReport(d.get()).html);
    const Rows &rows = s[0].ports;
    QCOMPARE(rows.size(), 3);
    // The cells after the universe begin with a space that belongs to the report's text. plain()
    // does not trim, so the expected strings carry it too.
    QCOMPARE(rows[0], (QStringList{"INPort3", "Universe: 258", " Timeout: -5", " Priority: 200", " RDM: 0"}));
    QCOMPARE(rows[1].value(0), QStringLiteral("OUTPort1"));
    QCOMPARE(rows[1].value(1), QStringLiteral("Universe: 7"));
    QCOMPARE(rows[2].value(0), QStringLiteral("OUTPort2"));
    QCOMPARE(rows[2].value(4), QStringLiteral(" RDM: 1"));
    // The raw byte arrays are shown decoded in the port table and must not appear again as keys of
    // the main table.
    QVERIFY(!s[0].pairs.contains(QStringLiteral("Ports_In")));
    QVERIFY(!s[0].pairs.contains(QStringLiteral("Ports_Out")));
}

void TestConfigReport::portCells_data()
{
    QTest::addColumn<qint32>("mergev2");
    QTest::addColumn<QByteArray>("universes");
    QTest::addColumn<int>("priority");
    QTest::addColumn<int>("inPriority");
    QTest::addColumn<QString>("mergeCell");
    QTest::addColumn<QString>("universesCell");
    QTest::addColumn<QString>("priorityCell");

    // 65537 is 0x10001: bit 0 gives In1 and bit 16 gives Net. The universe bytes are taken in
    // pairs: 00 05 shows 5, 00 00 is left out and 01 c8 shows 200, from its second byte. Priority
    // 255 with no input priority shows as 200.
    QTest::newRow("In1|Net") << 65537 << QByteArray::fromHex("0005000001c8") << 255 << 0 << "In1|Net" << "5;200" << "200";
    // Bit 15 has no name, so the cell stays empty. A nonzero input priority, here 150, is shown in
    // place of the port's own 255.
    QTest::newRow("bit 15 only") << 32768 << QByteArray() << 255 << 150 << "" << "" << "150";
    QTest::newRow("zero") << 0 << QByteArray::fromHex("0000") << 10 << 0 << "" << "" << "10";
    // 0x80006001 is negative as a qint32. Bit 0 gives In1, bits 13 and 14 give Profibus and SLX,
    // and the top bit gives Net, so the sign must not disturb the decoding.
    QTest::newRow("high bit") << qint32(0x80006001u) << QByteArray::fromHex("0001") << 20 << 30 << "In1|Profibus|SLX|Net"
                              << "1" << "30";
    QTest::newRow("inputs 13") << 0x1FFF << QByteArray() << 0 << 0
                               << "In1|In2|In3|In4|In5|In6|In7|In8|In9|In10|In11|In12|In13" << "" << "0";
}

void TestConfigReport::portCells()
{
    QFETCH(qint32, mergev2);
    QFETCH(QByteArray, universes);
    QFETCH(int, priority);
    QFETCH(int, inPriority);
    QFETCH(QString, mergeCell);
    QFETCH(QString, universesCell);
    QFETCH(QString, priorityCell);

    // A gateway at 2.5 shows Universes and Mergev2.
    std::unique_ptr<Device> d(named(QStringLiteral("Brontel"), QStringLiteral("gw")));
    d->setRevision(QStringLiteral("51"));
    d->setFirmware_vers(2.5f);
    PortConfig *p = qobject_cast<Brontel *>(d.get())->getPortConfig().first();
    p->setMergev2(mergev2);
    p->setUniverses(universes);
    p->setPriority(priority);
    p->setDMXInPriority(quint8(inPriority));
    p->setPort_Conf(3);
    const QList<Section> s = sections(singleReport(d.get()).html);
    QVERIFY(!s[0].ports.first().contains(QStringLiteral("Mergemode")));
    QVERIFY(!s[0].ports.first().contains(QStringLiteral("RX_Uni")));
    // portRow() returns an empty map for a missing row, and an empty cell would then compare equal
    // to "". The Priority and Port_Conf checks below expect text in every case and so prove that
    // the row was found.
    const QMap<QString, QString> row = portRow(s[0].ports, QStringLiteral("1"));
    QCOMPARE(row.value(QStringLiteral("Mergev2")), mergeCell);
    QCOMPARE(row.value(QStringLiteral("Universes")), universesCell);
    QCOMPARE(row.value(QStringLiteral("Priority")), priorityCell);
    QCOMPARE(row.value(QStringLiteral("Port_Conf")), QStringLiteral("IN"));

    // At 3.0 the same port shows Mergemode and RX_Uni instead.
    d->setFirmware_vers(3.0f);
    const QList<Section> s3 = sections(singleReport(d.get()).html);
    QVERIFY(s3[0].ports.first().contains(QStringLiteral("Mergemode")));
    QVERIFY(!s3[0].ports.first().contains(QStringLiteral("Mergev2")));
}

void TestConfigReport::recordLayoutColumns_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("software");
    QTest::addColumn<float>("firmware");
    QTest::addColumn<bool>("longRecords");
    // The long records (firmware 2.x) hold a universe list and the newer
    // merge word, the short ones a receive universe and the older word.
    QTest::newRow("rail-mount node 1.50") << "QuennicRM" << "" << 1.5f << false;
    QTest::newRow("rail-mount node 2.00") << "QuennicRM" << "" << 2.0f << true;
    QTest::newRow("rail-mount node 2.40") << "QuennicRM" << "" << 2.4f << true;
    QTest::newRow("rail-mount node 3.05") << "QuennicRM" << "" << 3.05f << false;
    QTest::newRow("rail-mount node 3.15") << "QuennicRM" << "" << 3.15f << false;
    QTest::newRow("gateway 2.50") << "Brontel" << "Brontel2 V2.50" << 2.5f << true;
    QTest::newRow("gateway 3.10") << "Brontel" << "Brontel2 V3.10" << 3.1f << false;
}

// The four columns form two pairs, Mergev2 with Universes and Mergemode with RX_Uni. Checking each
// for presence and absence makes sure that exactly one pair is shown.
void TestConfigReport::recordLayoutColumns()
{
    QFETCH(QString, cls);
    QFETCH(QString, software);
    QFETCH(float, firmware);
    QFETCH(bool, longRecords);
    std::unique_ptr<Device> d(named(cls, QStringLiteral("dev")));
    d->setFirmware_vers(firmware);
    auto *node = qobject_cast<NetworkNode *>(d.get());
    DeviceInfo info = node->getDeviceInfo();
    info.setSoftware_ver(software);
    node->setDeviceInfo(info);
    const QList<Section> s = sections(singleReport(d.get()).html);
    QCOMPARE(s.size(), 1);
    QVERIFY(!s[0].ports.isEmpty());
    const QStringList header = s[0].ports.first();
    QCOMPARE(header.contains(QStringLiteral("Mergev2")), longRecords);
    QCOMPARE(header.contains(QStringLiteral("Universes")), longRecords);
    QCOMPARE(header.contains(QStringLiteral("Mergemode")), !longRecords);
    QCOMPARE(header.contains(QStringLiteral("RX_Uni")), !longRecords);
}

void TestConfigReport::outputBlocks_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<float>("firmware");
    QTest::addColumn<int>("port"); // the block the table holds, from 1
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<QStringList>("row");

    // Builds one ten-byte output block. Byte 0 holds the active flags and the RDM bit, byte 5 the
    // merge sources and byte 7 the signal-loss bits. Bytes 2 and 3 are both 1, so the universe is
    // 1 * 256 + 1 = 257 in every row.
    auto block = [](quint8 b0, quint8 b5, quint8 b7) {
        QByteArray b(10, 0);
        b[0] = char(b0);
        b[2] = 1;
        b[3] = 1;
        b[5] = char(b5);
        b[7] = char(b7);
        return b;
    };
    auto row = [](int port, const char *timeout, const char *sources, int rdm) {
        return QStringList{QStringLiteral("OUTPort%1").arg(port), QStringLiteral("Universe: 257"),
                           QStringLiteral(" Timeout: ") + QLatin1String(timeout),
                           QStringLiteral(" Mergemode: ") + QString::fromUtf8(sources),
                           QStringLiteral(" RDM: %1").arg(rdm)};
    };
    // The sources in the words the port dialog lists them with: the merge
    // byte up to firmware 2.09 (bit 0 single, bit 1 merge of four), and
    // above (bit 0 the network, bit 3 LTP); bits 4 to 7 DMX-In1 to 4.
    QTest::newRow("dimmer flag, dimmer") << "Dravin" << 0.0f << 1 << block(2, 0, 0) << row(1, "aus", "aus", 0);
    // Flag value 2 in byte 0 counts as active on the dimmer above but not on this node, which
    // needs bit 0. An empty expected row means that no output row may appear.
    QTest::newRow("dimmer flag, node") << "Quennic" << 0.0f << 1 << block(2, 0, 0) << QStringList{};
    // Both loss bits: bit 0 "HOLD" wins, as in every other reader.
    QTest::newRow("merge + in1, both loss bits")
        << "Quennic" << 1.0f << 1 << block(0x81, 0x12, 3) << row(1, "HOLD", "Merge4;DMX-In1", 1);
    // Byte 5 is 0x12: bit 1 is Merge4 and bit 4 is DMX-In1. With only bit 1 set in byte 7 the
    // timeout reads ZERO, and 0x81 in byte 0 gives RDM 1.
    QTest::newRow("merge + in1, zero") << "Quennic" << 1.0f << 1 << block(0x81, 0x12, 2)
                                       << row(1, "ZERO", "Merge4;DMX-In1", 1);
    QTest::newRow("bits 1 and 5, hold") << "Quennic" << 2.09f << 1 << block(1, 0x22, 1)
                                        << row(1, "HOLD", "Merge4;DMX-In2", 0);
    QTest::newRow("single") << "Quennic" << 2.09f << 1 << block(1, 0x01, 0) << row(1, "aus", "Single", 0);
    // A byte that is not zero but has no named bit gives an empty text. "aus" is kept for a byte
    // of zero, as in the first row.
    QTest::newRow("bit 3 alone, old firmware") << "Quennic" << 1.0f << 1 << block(1, 0x08, 0)
                                               << row(1, "aus", "", 0);
    // 0xC1 has bits 0, 6 and 7: Network, DMX-In3 and DMX-In4. Bit 3 is clear, so the list opens
    // with HTP; the next row sets it with 0x09 and gets LTP. HTP needs a source beside it, as a
    // zero byte reads just "aus".
    QTest::newRow("network, in 3 and 4") << "Quennic" << 3.0f << 1 << block(1, 0xC1, 0)
                                         << row(1, "aus", "HTP;Network;DMX-In3;DMX-In4", 0);
    QTest::newRow("LTP, network") << "Quennic" << 2.1f << 1 << block(1, 0x09, 0) << row(1, "aus", "LTP;Network", 0);
    QTest::newRow("HTP, inputs alone") << "Quennic" << 3.0f << 1 << block(1, 0x30, 0)
                                       << row(1, "aus", "HTP;DMX-In1;DMX-In2", 0);
    QTest::newRow("nothing, new firmware") << "Quennic" << 3.0f << 1 << block(1, 0x00, 0) << row(1, "aus", "aus", 0);
    // The dimmer port lists none of DMX-In1..3.
    QTest::newRow("dimmer port") << "Dravin" << 3.0f << 3 << block(2, 0x91, 0)
                                 << row(3, "aus", "HTP;Network;DMX-In4", 0);
}

void TestConfigReport::outputBlocks()
{
    QFETCH(QString, cls);
    QFETCH(float, firmware);
    QFETCH(int, port);
    QFETCH(QByteArray, block);
    QFETCH(QStringList, row);
    std::unique_ptr<Device> d(named(cls, QStringLiteral("n")));
    d->setFirmware_vers(firmware);
    auto *q = qobject_cast<Quennic *>(d.get());
    // An all-zero input table keeps input rows out, so the port table holds nothing but what the
    // output block below produces.
    q->setPorts_In(QByteArray(80, 0));
    QByteArray table(80, 0);
    // Ports count from 1, so port 3 fills bytes 20 to 29. The other blocks stay zero and inactive,
    // which is why exactly one row is expected.
    table.replace((port - 1) * 10, 10, block);
    q->setPorts_Out(table);
    const QList<Section> s = sections(singleReport(d.get()).html);
    Rows rows;
    for (const QStringList &r : s[0].ports)
        if (r.value(0).startsWith(QStringLiteral("OUTPort")))
            rows << r;
    if (row.isEmpty())
        QVERIFY(rows.isEmpty());
    else
        QCOMPARE(rows, Rows{row});
}

void TestConfigReport::firmwareAsShown_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<int>("major"); // the version bytes the device reports
    QTest::addColumn<int>("minor");
    QTest::addColumn<QString>("shown");
    QTest::newRow("1.00") << "Quennic" << 1 << 0 << "1.00";
    QTest::newRow("2.04") << "Brontel" << 2 << 4 << "2.04";
    QTest::newRow("2.50") << "QuennicRM" << 2 << 50 << "2.50";
    QTest::newRow("3.38") << "Dravin" << 3 << 38 << "3.38";
    QTest::newRow("1.09") << "Caldrix" << 1 << 9 << "1.09";
}

// The firmware field reads as the page shows the version: two decimals.
void TestConfigReport::firmwareAsShown()
{
    QFETCH(QString, cls);
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(QString, shown);
    std::unique_ptr<Device> d(named(cls, QStringLiteral("n")));
    // The minor byte counts hundredths: 2 and 4 give 2.04, not 2.4, and 2 and 50 give 2.50. Most
    // such values are not exact as a float, so the report has to round to two decimals and keep
    // trailing zeros.
    d->setFirmware_vers(float(major) + float(minor) / 100.0f);
    for (const ConfigReport::Output &out : {listReport({d.get()}), singleReport(d.get())}) {
        const QList<Section> s = sections(out.html);
        QCOMPARE(s.size(), 1);
        QCOMPARE(s[0].pairs.value(QStringLiteral("Firmware_vers")), shown);
    }
}

void TestConfigReport::outputSignalLoss_data()
{
    // The cases come from a shared header. It has to define the columns "byte" as int and "text"
    // as QString, as the test fetches them by these names and types.
    SignalLossCases::addRows();
}

// Puts one signal-loss byte into an otherwise plain output block and expects its text in the
// Timeout cell. Using port 2 also shows that the byte is taken from that port's own block and not
// from the start of the table.
void TestConfigReport::outputSignalLoss()
{
    QFETCH(int, byte);
    QFETCH(QString, text);
    std::unique_ptr<Device> d(named(QStringLiteral("Quennic"), QStringLiteral("n")));
    auto *q = qobject_cast<Quennic *>(d.get());
    q->setPorts_In(QByteArray(80, 0));
    QByteArray out(80, 0);
    out[10] = 1; // port 2 shown, its byte 7 is byte 17 of the table
    out[13] = 3;
    out[17] = char(byte);
    q->setPorts_Out(out);
    const QList<Section> s = sections(singleReport(d.get()).html);
    Rows rows;
    for (const QStringList &r : s[0].ports)
        if (r.value(0).startsWith(QStringLiteral("OUTPort")))
            rows << r;
    // The device's off reads "aus" in the German report.
    const QString shown = text == QLatin1String("OFF") ? QStringLiteral("aus") : text;
    // The inner parentheses keep the commas inside the braces from being read as further macro
    // arguments. Byte 15 is zero, hence "Mergemode: aus", and byte 10 lacks bit 7, hence RDM 0.
    QCOMPARE(rows, (Rows{{"OUTPort2", "Universe: 3", " Timeout: " + shown, " Mergemode: aus", " RDM: 0"}}));
}

// Names and locations are free text and have to be escaped exactly once. Unescaped, plain() would
// strip the tags and leave just "x"; escaped twice, it would leave "&lt;b&gt;". Only a single
// escape brings back the original string.
void TestConfigReport::markupShowsAsText()
{
    std::unique_ptr<Device> d(named(QStringLiteral("Quennic"), QStringLiteral("<b>x</b>")));
    d->setLocation(QStringLiteral("<img src=\"file:///etc/hostname\">"));
    for (const ConfigReport::Output &out : {listReport({d.get()}), singleReport(d.get())}) {
        // Looks at the raw HTML before any decoding. This works only as long as the report uses no
        // <b> or <img> tags of its own.
        QVERIFY(!out.html.contains(QStringLiteral("<b>")));
        QVERIFY(!out.html.contains(QStringLiteral("<img")));
        const QList<Section> s = sections(out.html);
        QCOMPARE(s[0].title, QStringLiteral("Konfiguration <b>x</b>"));
        QCOMPARE(s[0].pairs.value(QStringLiteral("Location")), QStringLiteral("<img src=\"file:///etc/hostname\">"));
        QCOMPARE(s[0].pairs.value(QStringLiteral("Shortname")), QStringLiteral("<b>x</b>"));
    }
}

void TestConfigReport::offReadsAus_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QStringList>("pairs"); // keys whose value is off, as the report names them
    QTest::newRow("four-port node") << "Quennic" << QStringList{"PIN", "Menutimeout", "Screentimeout"};
    QTest::newRow("gateway") << "Brontel" << QStringList{"PIN", "Menutimeout", "Screentimeout"};
    QTest::newRow("dimmer") << "Dravin" << QStringList{"PIN", "Menutimeout", "Screentimeout", "Fan_Control"};
}

// The German report shows no "off", "OFF" or "Off": a value that is off
// (no PIN, display time-outs off, a port that is off, no merge source)
// reads "aus" as in the dialogs.
void TestConfigReport::offReadsAus()
{
    QFETCH(QString, cls);
    QFETCH(QStringList, pairs);
    std::unique_ptr<Device> d(named(cls, QStringLiteral("dev")));
    auto *node = qobject_cast<NetworkNode *>(d.get());
    node->setPIN(QStringLiteral("off"));
    node->setMenutimeout(QStringLiteral("off"));
    node->setScreentimeout(QStringLiteral("off"));
    // These two values are not in the key lists of the data table. They are covered by the search
    // for "off" over the whole report text further down.
    if (auto *b = qobject_cast<Brontel *>(d.get())) {
        b->setFilter(QStringLiteral("off"));
        b->setSLXPageTimeout(QStringLiteral("off"));
    }
    // The class checks are independent and not alternatives, so a device that matches more than
    // one gets the settings of each.
    if (auto *dim = qobject_cast<Dravin *>(d.get()))
        dim->setFan_Control(QStringLiteral("Off"));
    if (auto *q = qobject_cast<Quennic *>(d.get())) {
        // An output without signal-loss bits and without a merge source.
        QByteArray out(80, '\0');
        // Byte 0 marks the first output as active and byte 2 gives it universe 256. Bytes 5 and 7
        // stay zero, so both the merge sources and the timeout have to read "aus".
        out[0] = 0x01;
        out[2] = 0x01;
        q->setPorts_Out(out);
    }
    for (const bool list : {false, true}) {
        const ConfigReport::Output report = list ? listReport({d.get()}) : singleReport(d.get());
        // Every cell apart, so that a word ends where its cell does.
        QString html = report.html;
        // plain() removes tags without leaving a gap, so "off</td><td>PIN" would become "offPIN"
        // and the word search would miss it. Only this copy is changed; sections() gets the report
        // as built.
        html.replace(QStringLiteral("<"), QStringLiteral(" <"));
        const QString text = plain(html);
        // The word boundaries let longer words that merely contain "off" pass, and ignoring case
        // covers all three spellings at once.
        static const QRegularExpression offWord(QStringLiteral("\\boff\\b"),
                                                QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = offWord.match(text);
        // The message shows the place of the hit: a match at 100 prints characters 60 to 139. Near
        // the start of the text, or without a match, where capturedStart() is -1, qMax keeps the
        // start at 0.
        QVERIFY2(!m.hasMatch(), qPrintable(text.mid(qMax(0, int(m.capturedStart()) - 40), 80)));
        const QList<Section> s = sections(report.html);
        QCOMPARE(s.size(), 1);
        // The absence of "off" alone would also be met by a missing key, so each key must be there
        // and read "aus".
        for (const QString &key : pairs)
            QCOMPARE(s[0].pairs.value(key), QStringLiteral("aus"));
    }
}

// The report is plain string work, so the tests run without a GUI application or display. The moc
// include below is needed because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestConfigReport)
#include "test_configreport.moc"
