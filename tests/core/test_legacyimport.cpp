/*
 * Builds device files of the older layout in memory, imports them into fresh devices and checks
 * the fields, the status and the list of refused values. The files carry the product's code ahead
 * of the settings, because the import refuses a file of another product before it applies
 * anything. Element order matters throughout: some settings are read as runs that take the
 * following elements by position, whatever their names. Where nothing may change, the device is
 * compared with a copy made before the import. The last test writes such files as fuzz seeds, and
 * only on request.
 */
#include "devicefilehelpers.h"
#include "fileelements.h"
#include "files/core/deviceimport.h"
#include "files/core/legacyimport.h"
#include "transfer/core/attributewords.h"
#include "model/wire/codetables.h"

#include "../fuzz/fuzzinput.h"

#include <QDir>
#include <QXmlStreamWriter>
#include <QtTest>
#include <memory>

using namespace DeviceFileHelpers;

namespace {

// Older-layout files written straight from the layout's tables: a
// "Plexivance" root, the "OEM" code and the elements, each with its
// attribute values by position (names "a0", "a1", ... unless given).
using FileElements::Element;

// Numbers the attributes by position: el("X", {"1", "2"}) gives a0="1" and a1="2". The names mean
// nothing to the import, so a test that passes with them shows that the row is read by position.
// An empty list gives an element without attributes.
Element el(const QString &name, const QStringList &values)
{
    Element e{name, {}};
    for (int i = 0; i < values.size(); ++i)
        e.attrs.append({QStringLiteral("a%1").arg(i), values[i]});
    return e;
}

// For rows that are read by attribute name, such as the rail-mount ports and the dimmer channels.
// The order of the pairs is kept and counts as well, since some values are found a fixed number of
// places behind a named one.
Element named(const QString &name, const QList<QPair<QString, QString>> &attrs)
{
    return Element{name, attrs};
}

// Writes the elements in the order of the list, which the runs depend on. The "OEM" code stands in
// "ArtReply", ahead of "QUVReply" with the settings, so the product is known before the first
// setting is read. Attributes have to be written before anything else goes into their element.
QString olderFile(const QString &oem, const QList<Element> &elements)
{
    QString out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("Plexivance"));
    w.writeStartElement(QStringLiteral("ArtReply"));
    w.writeStartElement(QStringLiteral("OEM"));
    w.writeAttribute(QStringLiteral("Code"), oem);
    w.writeEndElement();
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("QUVReply"));
    for (const Element &e : elements) {
        w.writeStartElement(e.name);
        for (const auto &a : e.attrs)
            w.writeAttribute(a.first, a.second);
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

// The code as decimal text, the form the import reads. The dereference needs a class whose product
// has a code in the older layout.
QString oemOf(const QString &cls)
{
    return QString::number(*LegacyImport::oemCode(productOf(cls)));
}

// Imports into a fresh device and hands it back whatever the status was. An unexpected status is
// logged and does not fail the test, so the caller's field checks have to decide; tests that care
// about the status or the refusals call importText themselves.
std::unique_ptr<Device> imported(const QString &cls, const QList<Element> &elements, bool replaceIP = false,
                                 DeviceImport::Status expect = DeviceImport::Status::Ok)
{
    std::unique_ptr<Device> d(fresh(cls));
    const DeviceImport::Result r = DeviceImport::importText(olderFile(oemOf(cls), elements), d.get(), replaceIP);
    if (r.status != expect)
        qWarning("status %d, expected %d: %s", int(r.status), int(expect), qPrintable(r.errorText));
    return d;
}

// Block k of a port table, ten bytes for each port: k = 3 gives bytes 30 to 39. On a table that
// ends earlier the result is shorter, or empty.
QByteArray block(const QByteArray &table, int k)
{
    return table.mid(k * 10, 10);
}

} // namespace

class TestLegacyImport : public QObject
{
    Q_OBJECT
private slots:
    void productCheck_data();
    void productCheck();
    void everyProduct_data();
    void everyProduct();
    void replaceIPClearChangesNothing();
    void singleSettings();
    void notNumbers_data();
    void notNumbers();
    void valueTables_data();
    void valueTables();
    void pinAndFilter_data();
    void pinAndFilter();
    void gatewayFanVariant();
    void dmxInput();
    void outputsAndBehaviour();
    void nwProt_data();
    void nwProt();
    void dimmerLevelsAndFades();
    void dimmerAddressesAsFarAsThePageReaches();
    void rmPorts();
    void caldrixRuns();
    void terminationAndBounds();
    void writeFuzzSeeds();
};

// The code is compared as a decimal number and not as text, so leading zeros pass and a minus sign
// does not. "7B52" is 31570 in hex and is still refused, which shows that no other base is tried.
void TestLegacyImport::productCheck_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("oem");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("31570 into a Quennic") << "Quennic" << "31570" << true;
    QTest::newRow("leading zeros") << "Quennic" << "0031570" << true;
    QTest::newRow("minus sign") << "Quennic" << "-31570" << false;
    QTest::newRow("another product") << "Brontel" << "31570" << false;
    QTest::newRow("every product") << "Caldrix" << "31298" << true;
    QTest::newRow("not a number") << "Quennic" << "7B52" << false;
}

void TestLegacyImport::productCheck()
{
    QFETCH(QString, cls);
    QFETCH(QString, oem);
    QFETCH(bool, accepted);
    std::unique_ptr<Device> d(fresh(cls));
    const DeviceImport::Result r =
        DeviceImport::importText(olderFile(oem, {el("Longname", {"from file"})}), d.get(), false);
    QCOMPARE(r.status == DeviceImport::Status::Ok, accepted);
    QCOMPARE(r.applied, accepted);
    QCOMPARE(d->getLongname() == QLatin1String("from file"), accepted);
    // A refused code must end as a product mismatch and not as some other failure, which would
    // also leave the long name alone.
    if (!accepted)
        QCOMPARE(r.status, DeviceImport::Status::ProductMismatch);

    // No "OEM", or one without attributes: refused, not read forever.
    std::unique_ptr<Device> q(fresh(QStringLiteral("Quennic")));
    QCOMPARE(DeviceImport::importText(QStringLiteral("<Plexivance><Longname a=\"x\"/></Plexivance>"), q.get(), false).status,
             DeviceImport::Status::ProductMismatch);
    QCOMPARE(DeviceImport::importText(QStringLiteral("<Plexivance><OEM/><Longname a=\"x\"/></Plexivance>"), q.get(), false).status,
             DeviceImport::Status::ProductMismatch);
    // A file that breaks before its "OEM": the reader's error, not a
    // product mismatch; nothing applied.
    for (const QString &broken : {QStringLiteral("<Plexivance><Longname a=\"x\"/>"),
                                  QStringLiteral("<Plexivance><Longname a=\"x\"/><OEM a=\"31570\"</Plexivance>")}) {
        const DeviceImport::Result r = DeviceImport::importText(broken, q.get(), false);
        QCOMPARE(r.status, DeviceImport::Status::XmlError);
        QVERIFY(!r.errorText.isEmpty());
        QVERIFY(!r.applied);
    }
    // The same device went through all four refused files, each with the long name "x", so one
    // look at the end covers them all.
    QCOMPARE(q->getLongname(), Device().getLongname());
}

void TestLegacyImport::everyProduct_data()
{
    QTest::addColumn<QString>("cls");
    for (const QString &c : productClasses())
        QTest::newRow(qPrintable(c)) << c;
}

// One fixture per product: accepted by its own product, refused by the
// next one in the table; the common rows land in the node levels.
void TestLegacyImport::everyProduct()
{
    QFETCH(QString, cls);
    // "Status1_RDM" has two attributes and the second one counts: 0 and 1 must give RDM 1. The
    // long name includes the class, so each row brings its own text and cannot pass with a value
    // from elsewhere.
    const QList<Element> fixture = {el("Longname", {"older " + cls}), el("Standort", {"Halle"}),
                                    el("Status1_RDM", {"0", "1"}), el("ArtNetwork", {"3"}), el("Telnet_on", {"1"}),
                                    el("RDM_Discovery_Time", {"44"})};
    std::unique_ptr<Device> d = imported(cls, fixture);
    QCOMPARE(d->getLongname(), "older " + cls);
    QCOMPARE(d->getLocation(), QStringLiteral("Halle"));
    QCOMPARE(d->getRDM(), quint8(1));
    QCOMPARE(qobject_cast<NetworkNode *>(d.get())->getArtnet3_net(), 3);
    QCOMPARE(qobject_cast<NetworkNode *>(d.get())->getTelnet(), quint8(1));
    // The monitor, the small node and the first gateway grey their RDM
    // settings while the packet carries them: the device keeps its own.
    const bool rdmKept = cls == u"Solvane" || cls == u"Ostavi" || cls == u"Brontel";
    QCOMPARE(qobject_cast<RDMDevice *>(d.get())->getDiscovery_interv(), rdmKept ? RDMDevice().getDiscovery_interv() : 44);

    // The neighbour in the class list; the modulo leads from the last class back to the first, so
    // each class is also tried as the wrong target once.
    const QString other = productClasses()[(productClasses().indexOf(cls) + 1) % productClasses().size()];
    if (productOf(other) == productOf(cls))
        return; // Quennic and Quennic3 share their product
    std::unique_ptr<Device> refused(fresh(other));
    // Compared with a copy: fresh objects take the clock for their dates.
    const std::unique_ptr<Device> untouched(cloneDevice(refused.get()));
    // The file is the one that was just accepted by its own product. The refusal therefore comes
    // from the code alone, and the comparison with the copy shows that no setting was applied
    // before it.
    const DeviceImport::Result r = DeviceImport::importText(olderFile(oemOf(cls), fixture), refused.get(), false);
    QCOMPARE(r.status, DeviceImport::Status::ProductMismatch);
    QVERIFY(DeviceHelpers::sameFields(refused.get(), untouched.get()));
}

void TestLegacyImport::replaceIPClearChangesNothing()
{
    const QList<Element> ipElements = {
        el("IP", {"10.0.0.9"}), el("GW", {"10.0.0.1"}), el("Subn", {"255.0.0.0"}), el("Syslog_IP", {"10.0.0.2"}),
        el("Syslog_Port", {"515"}), el("Remote_IP", {"10.0.0.3"}), el("Discovery_IP", {"10.0.0.4"}),
        el("Net_IPMode", {"1"}), el("Status2_DHCP_configured", {"0", "1"}),
    };
    for (const QString &cls : {QStringLiteral("Brontel"), QStringLiteral("Caldrix")}) {
        std::unique_ptr<Device> d(fresh(cls));
        const std::unique_ptr<Device> before(cloneDevice(d.get()));
        QCOMPARE(DeviceImport::importText(olderFile(oemOf(cls), ipElements), d.get(), false).status, DeviceImport::Status::Ok);
        QVERIFY(DeviceHelpers::sameFields(d.get(), before.get()));
        std::unique_ptr<Device> set = imported(cls, ipElements, true);
        QCOMPARE(set->getNew_IP(), QStringLiteral("10.0.0.9"));
        QCOMPARE(set->getIPconfig(), QStringLiteral("manual"));
        QCOMPARE(qobject_cast<NetworkNode *>(set.get())->getIPmode(), QStringLiteral("Manual"));
        QCOMPARE(qobject_cast<NetworkNode *>(set.get())->getGateway(), QStringLiteral("10.0.0.1"));
    }
    std::unique_ptr<Device> c = imported(QStringLiteral("Caldrix"), ipElements, true);
    QCOMPARE(qobject_cast<Caldrix *>(c.get())->getRemoteIP(), QStringLiteral("10.0.0.4"));
    // A multicast address never becomes the next destination.
    std::unique_ptr<Device> m = imported(QStringLiteral("Quennic"), {el("IP", {"224.1.1.1"})}, true);
    QVERIFY(m->getNew_IP().isEmpty());
}

// One file with many single settings, each written so that a plain copy of the text would fail:
// codes that need a table, tenths, an inverted flag, blanks to tidy up. Values that cannot be
// taken are mixed in, and the fields around them must still arrive.
void TestLegacyImport::singleSettings()
{
    std::unique_ptr<Device> d = imported(QStringLiteral("QuennicPSU"), {
        el("Shortname", {"  Main   Stage  "}), el("Pin", {"0"}), el("ESTAcode", {"x", "42"}),
        el("UDP_Receive_Checksum_Off", {"1"}), el("LogTargets", {"4"}), el("Menutmo_Time", {"19"}),
        el("Scrsave_Time", {"256"}), el("Net_TXRate", {"12"}), el("Ethmedia", {"5"}),
        el("DMX_tx_Breaklen", {"176 us"}), el("DMX_tx_Marklen", {"176us"}), el("Net_Timeout", {"8"}),
        el("PSU_Out2", {"25", "1", "3"}), el("PSU_Out3", {"29"}), el("Status2_ArtNet3_supported", {"1"}),
        el("Log_Priority", {"9"}), el("FrontLED", {"2"}),
    });
    auto *p = qobject_cast<QuennicPSU *>(d.get());
    QCOMPARE(p->getShortname(), QStringLiteral("Main Stage"));
    QCOMPARE(p->getPIN(), QStringLiteral("off"));
    // The number is in the second attribute; the "x" in the first must be passed over. The next
    // line expects 0 from a file value of 1, because the element says that the checksum is off
    // while the field says that it is on.
    QCOMPARE(p->getESTA(), 42);
    QCOMPARE(p->getRX_checksum(), quint8(0));
    QCOMPARE(p->getLog_target(), quint16(64));
    // Code 19 is no item of its box: refused, never the decoder's default.
    QCOMPARE(p->getMenutimeout(), QuennicPSU().getMenutimeout());
    // 256 is beyond the byte of its code: refused, never its low bits.
    QCOMPARE(p->getScreentimeout(), QuennicPSU().getScreentimeout());
    QCOMPARE(p->getNet_rate(), QStringLiteral("0,5s"));
    // One code fills three fields: 5 stands for automatic, no full duplex and 100. They have to
    // change together, or the device would hold a mix of the file's and its own setting.
    QCOMPARE(p->getEthspeed_auto(), quint8(1));
    QCOMPARE(p->getEthduplex(), quint8(0));
    QCOMPARE(p->getEthspeed(), 100);
    QCOMPARE(p->getBreaktime(), 176);
    // "176us" holds no number before a blank: not taken (never 0).
    QCOMPARE(p->getMAB(), QuennicPSU().getMAB());
    QCOMPARE(p->getTimeout(), QStringLiteral("8s"));
    // The current is stored in tenths: 25 is 2.5 and 29 is 2.9. The second attribute is the
    // control mode and the third the channel.
    QCOMPARE(p->getPSU2()->getMax_Current(), 2.5f);
    QCOMPARE(p->getPSU2()->getCtrlmode(), quint8(1));
    QCOMPARE(p->getPSU2()->getChannel(), 3);
    // Fewer attributes than the row reads: only what is there.
    QCOMPARE(p->getPSU3()->getMax_Current(), 2.9f);
    QCOMPARE(p->getPSU3()->getChannel(), 0);
    // Three plain-looking values that are not copied: the ArtNet3 flag and the priority 9 leave
    // the fields at their defaults, and the front LED's 2 arrives as 1.
    QCOMPARE(p->getArtnet3(), Device().getArtnet3());
    QCOMPARE(p->getLog_prio(), NetworkNode().getLog_prio());
    QCOMPARE(p->getFrontLED(), quint8(1));

    // A row of another class is ignored.
    std::unique_ptr<Device> q(fresh(QStringLiteral("Quennic")));
    const std::unique_ptr<Device> untouched(cloneDevice(q.get()));
    // One element belongs to another class and one to the supply variant. A Quennic must pass over
    // both without changing any field, although the file is accepted as its own.
    DeviceImport::importText(olderFile(oemOf("Quennic"), {el("DP_Buffer_Mode", {"1"}), el("PSU_Out1", {"10"})}), q.get(), false);
    QVERIFY(DeviceHelpers::sameFields(q.get(), untouched.get()));
    // The small node's page greys its start screen while the packet
    // carries it: the device keeps its own, and the file's (bits 0 and 1)
    // is named.
    for (const char *cls : {"Solvane", "Ostavi"}) {
        std::unique_ptr<Device> so(fresh(QLatin1String(cls)));
        // The two classes have no common base with this getter, so each is cast on its own. The
        // last cast is used unchecked; the lambda fits just the two classes of the loop.
        const auto screen = [](const Device *d) {
            if (const auto *s = qobject_cast<const Solvane *>(d))
                return s->getDef_screen();
            return qobject_cast<const Ostavi *>(d)->getDef_screen();
        };
        const QString own = screen(so.get());
        // 243 is 11110011 in binary, so bits 0 and 1 give 3. The refusal is expected to name the
        // screen for 3, not for the whole 243.
        const DeviceImport::Result r =
            DeviceImport::importText(olderFile(oemOf(cls), {el("Default_Screen", {"243"})}), so.get(), false);
        QCOMPARE(r.status, DeviceImport::Status::Ok);
        QCOMPARE(screen(so.get()), own);
        const ElementRules::Refusals refused{{QLatin1String(cls), QStringLiteral("Def_screen"), CodeTables::screenText(3),
                                              own, ElementRules::Refusal::Why::NoControl}};
        QVERIFY(r.refused == refused);
    }
    // The rail-mount node's box only shows its start screen: another kind
    // is refused by name, the same kind leaves the device's upper bits.
    for (const auto &[file, refused] : {std::pair{"243", true}, std::pair{"1", false}}) {
        // The device starts with 0x21, whose lowest two bits are 1. The file's 243 has 3 there,
        // another kind, and is refused. The file's 1 is the same kind, so nothing is refused, and
        // the screen must still be the one for 0x21 and not for 0x01.
        std::unique_ptr<Device> rm(fresh(QStringLiteral("QuennicRM")));
        qobject_cast<QuennicRM *>(rm.get())->setDef_Screen(CodeTables::screenText(0x21));
        const DeviceImport::Result r = DeviceImport::importText(
            olderFile(oemOf(QStringLiteral("QuennicRM")), {el("Default_Screen", {file})}), rm.get(), false);
        QCOMPARE(qobject_cast<QuennicRM *>(rm.get())->getDef_Screen(), CodeTables::screenText(0x21));
        QCOMPARE(r.refused.size(), refused ? 1 : 0);
        if (refused) {
            QCOMPARE(r.refused.front().attribute, QStringLiteral("Def_Screen"));
            QCOMPARE(r.refused.front().why, ElementRules::Refusal::Why::NoControl);
        }
    }
}

// One element of a row below: its name and its attributes by name.
struct Fixture
{
    QString cls;
    QString element;
    QList<QPair<QString, QString>> attrs;
};

// Needed for a Fixture to be a table column and to be fetched again. The macro has to stand
// outside any namespace and ahead of the first use, which is why the struct is declared out here
// and not among the helpers.
Q_DECLARE_METATYPE(Fixture)

namespace {

// The row's device as discovery makes it, with the records its runs fill.
std::unique_ptr<Device> rowDevice(const QString &cls)
{
    // A run fills the records that exist and makes none, so the dimmer gets two channels first.
    // Without them the value of "DimmerSetup_1" would have no field to be refused for.
    std::unique_ptr<Device> d(fresh(cls));
    if (auto *q = qobject_cast<Dravin *>(d.get()))
        q->resizeDimmerSetup(2);
    return d;
}

} // namespace

// Each row has exactly one bad value, and the test relies on that. The expected kept value is read
// from a default object instead of being written out, so a changed default does not break the
// table. The bad texts often begin like a number, as "33z66" does, to show that no leading part is
// taken.
void TestLegacyImport::notNumbers_data()
{
    QTest::addColumn<Fixture>("fixture");
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("kept"); // as the device holds it
    const auto a = [](const char *name, const char *value) { return QPair<QString, QString>(name, value); };
    QTest::newRow("setting") << Fixture{"Quennic", "Net_txProtlen", {a("a0", "33z66")}} << "Bytelänge"
                             << QString::number(NetworkNode().getNet_len());
    QTest::newRow("empty") << Fixture{"QuennicPSU", "PSU_Warntemp", {a("a0", "")}} << "Warntemperatur"
                           << QString::number(QuennicPSU().getTemp_Warn());
    QTest::newRow("time with a unit, no blank") << Fixture{"Quennic", "DMX_tx_Marklen", {a("a0", "176us")}} << "MAB Time"
                                                << QString::number(Quennic().getMAB());
    QTest::newRow("code") << Fixture{"Caldrix", "Baudrate", {a("a0", "schnell")}} << "Baudrate" << Caldrix().getBaud();
    QTest::newRow("first of a run") << Fixture{"Brontel", "Slx_Menucfg_Dimmode", {a("a0", "an")}} << "SLX Dimmode"
                                    << QString::number(Brontel().getSLXDimmode());
    QTest::newRow("dimmer channel") << Fixture{"Dravin", "DimmerSetup_1", {a("Minlvl", "x")}} << "Dimmer 1: MinLevel"
                                    << QString::number(DimmerSetup().getMin_Lvl());
    QTest::newRow("rail-mount port") << Fixture{"QuennicRM", "RMPort_1", {a("NetTXPriority", "hoch")}}
                                     << "Port 1: TX Priority" << QString::number(PortConfig().getPriority());
    // Only the third of four values is bad, yet the device must be unchanged as a whole. The zeros
    // beside it are valid and equal to what the fresh table holds, so they cannot hide a
    // half-written block.
    QTest::newRow("port block") << Fixture{"Quennic", "DMX_Input1", {a("a0", "0"), a("a1", "0"), a("a2", "zwei"), a("a3", "0")}}
                                << "Eingangsports" << "0";
    QTest::newRow("supply output") << Fixture{"QuennicPSU", "PSU_Out2", {a("a0", "2,5")}} << "PSU 2: Maximaler Strom"
                                   << FileValues::real(PSUSetup().getMax_Current());
}

// A value of the older layout that is no number of its field is not taken:
// the device is as it was, and the import names the setting in its
// control's words, the text found and the value kept.
void TestLegacyImport::notNumbers()
{
    QFETCH(Fixture, fixture);
    QFETCH(QString, words);
    QFETCH(QString, kept);
    std::unique_ptr<Device> d = rowDevice(fixture.cls);
    // A copy: fresh objects take the clock for their dates.
    const std::unique_ptr<Device> before(cloneDevice(d.get()));
    const DeviceImport::Result r =
        DeviceImport::importText(olderFile(oemOf(fixture.cls), {named(fixture.element, fixture.attrs)}), d.get(), false);
    QCOMPARE(r.status, DeviceImport::Status::Ok);
    QVERIFY(DeviceHelpers::sameFields(d.get(), before.get()));
    QCOMPARE(r.refused.size(), 1);
    QString text;
    // Finds the bad text of the row: the attribute that is neither empty nor "0". For the port
    // block this is "zwei"; for the row "empty" nothing matches and the text stays empty, as the
    // refusal reports it too. A second value other than "0" in a row would replace the first.
    for (const auto &attr : fixture.attrs) {
        if (!attr.second.isEmpty() && attr.second != u"0")
            text = attr.second;
    }
    QCOMPARE(r.refused.front().text, text);
    QCOMPARE(r.refused.front().kept, kept);
    // The full sentence is compared, so the words column has to hold the control's name just as
    // the import writes it, with the channel, port or output number ahead of it where there is
    // one.
    QCOMPARE(AttributeWords::refusedInImport(*d, r.refused.front()),
             words + QStringLiteral(": „%1“ aus der Datei ist keine gültige Zahl; es bleibt bei %2.").arg(text, kept));
}

// The same number means different things by class: a fan code of 48 is "Normal" on the gateway,
// "Auto" on the rail-mount node and "1 Cool" on the dimmer. Codes without an entry, such as
// 0x013F, filter 9 or baud 12, must leave the field alone and not fall to a neighbouring entry.
void TestLegacyImport::valueTables_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected"); // empty: unchanged
    QTest::newRow("load 0x0000") << "Dravin" << "Dimmer_Type" << "0" << "1x 2,5kW";
    QTest::newRow("load 0x0343") << "Dravin" << "Dimmer_Type" << QString::number(0x0343) << "2x 3kW 1x 5kW";
    QTest::newRow("load 0x03CF") << "Dravin" << "Dimmer_Type" << QString::number(0x03CF) << "4x 5kW";
    QTest::newRow("load 0x00CF") << "Dravin" << "Dimmer_Type" << QString::number(0x00CF) << "4x 3kW 2x 5kW";
    QTest::newRow("load 0x013F") << "Dravin" << "Dimmer_Type" << QString::number(0x013F) << "";
    QTest::newRow("fan 0x30 gateway") << "Brontel" << "FanControl" << "48" << "Normal";
    QTest::newRow("fan 0x30 rail") << "QuennicRM" << "FanControl" << "48" << "Auto";
    QTest::newRow("fan 0x30 dimmer") << "Dravin" << "FanControl" << "48" << "1 Cool";
    QTest::newRow("fan 0x40 gateway") << "Brontel" << "FanControl" << "64" << "Off";
    QTest::newRow("fan 0x40 rail") << "QuennicRM" << "FanControl" << "64" << "Slow";
    QTest::newRow("fan 0x40 dimmer") << "Dravin" << "FanControl" << "64" << "1+2 Silent";
    QTest::newRow("filter 3") << "Brontel" << "Filter_config" << "3" << "off";
    QTest::newRow("filter 9") << "Brontel" << "Filter_config" << "9" << "";
    QTest::newRow("SL mode 8") << "Brontel" << "SL_Mode" << "8" << "Keyboard+Art-Net";
    QTest::newRow("baud 6") << "Caldrix" << "Baudrate" << "6" << "1.5 Mbps";
    QTest::newRow("baud 12") << "Caldrix" << "Baudrate" << "12" << "";
}

void TestLegacyImport::valueTables()
{
    QFETCH(QString, cls);
    QFETCH(QString, element);
    QFETCH(QString, value);
    QFETCH(QString, expected);
    std::unique_ptr<Device> before(fresh(cls));
    std::unique_ptr<Device> d = imported(cls, {el(element, {value})});
    // Reads the one field the row is about. Each class has its own getter, so the casts pick the
    // class first and the element second. The last line takes whatever is left for a Caldrix, so a
    // row with a new class needs its own branch above it.
    auto field = [&](Device *x) -> QString {
        if (auto *dr = qobject_cast<Dravin *>(x))
            return element == QLatin1String("Dimmer_Type") ? dr->getDim_type() : dr->getFan_Control();
        if (auto *rm = qobject_cast<QuennicRM *>(x))
            return rm->getFanspeed();
        if (auto *b = qobject_cast<Brontel *>(x)) {
            if (element == QLatin1String("FanControl")) return b->getFanspeed();
            if (element == QLatin1String("SL_Mode")) return b->getSLMode();
            return b->getFilter();
        }
        return qobject_cast<Caldrix *>(x)->getBaud();
    };
    // With an empty expectation the field is compared with that of a second fresh device, so the
    // default need not be known here.
    QCOMPARE(field(d.get()), expected.isEmpty() ? field(before.get()) : expected);
}

// The rows for the PIN are made for each class, with the bound of its field: eight digits are one
// too many for the text form, and 65536 is one too many for the number form. "43O76" has the
// letter O in it. The accepted rows include the highest value, so both sides of the bound are
// covered.
void TestLegacyImport::pinAndFilter_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected"); // empty: refused, the device's own stays
    for (const char *cls : {"Quennic", "QuennicRM", "Brontel", "Dravin"}) {
        // The rail-mount node and the gateway hold their PIN as seven
        // characters, the others as a 16-bit number.
        const bool text = QByteArray(cls) == "QuennicRM" || QByteArray(cls) == "Brontel";
        for (const char *pin : {"43O76", "55z50", "-", "", "nan", text ? "12345678" : "65536"})
            QTest::addRow("%s PIN \"%s\"", cls, pin) << cls << "Pin" << pin << "";
        QTest::addRow("%s PIN", cls) << cls << "Pin" << "4711" << "4711";
        QTest::addRow("%s PIN at its field's end", cls) << cls << "Pin" << (text ? "9999999" : "65535")
                                                        << (text ? "9999999" : "65535");
        // This layout's mark of no PIN.
        QTest::addRow("%s no PIN", cls) << cls << "Pin" << "0" << "off";
    }
    for (const char *filter : {"2z8", "-", "", "nan", "7", "300", "-1"})
        QTest::addRow("filter \"%s\"", filter) << "Brontel" << "Filter_config" << filter << "";
    QTest::newRow("filter 2") << "Brontel" << "Filter_config" << "2" << "on";
}

// A PIN or a first gateway's filter code of an older file: taken only when
// the device takes it; anything else is refused by name and the device
// keeps its own (never the broken text, never no PIN).
void TestLegacyImport::pinAndFilter()
{
    // The device gets a value of its own first, 2718 or "invers", which appears in no row. If it
    // is still there afterwards it was kept; a reset to the default or to "off" would show.
    QFETCH(QString, cls);
    QFETCH(QString, element);
    QFETCH(QString, value);
    QFETCH(QString, expected);
    std::unique_ptr<Device> d(fresh(cls));
    const bool pin = element == u"Pin";
    auto *node = qobject_cast<NetworkNode *>(d.get());
    auto *gateway = qobject_cast<Brontel *>(d.get());
    if (pin)
        node->setPIN(QStringLiteral("2718"));
    else
        gateway->setFilter(QStringLiteral("invers"));
    const DeviceImport::Result r = DeviceImport::importText(olderFile(oemOf(cls), {el(element, {value})}), d.get(), false);
    QCOMPARE(r.status, DeviceImport::Status::Ok);
    const QString now = pin ? node->getPIN() : gateway->getFilter();
    if (!expected.isEmpty()) {
        QCOMPARE(now, expected);
        QVERIFY(r.refused.isEmpty());
        return;
    }
    QCOMPARE(now, pin ? QStringLiteral("2718") : QStringLiteral("invers"));
    QCOMPARE(r.refused.size(), 1);
    const ElementRules::Refusal &refusal = r.refused.front();
    if (pin) {
        // The refusal carries neither the file's PIN nor the device's: both texts are empty, and
        // the message says just that the device's PIN stays. The filter's refusal below does carry
        // both, so the two cases must not share one path for their texts.
        QCOMPARE(refusal, ElementRules::Refusal(QStringLiteral("NetworkNode"), QStringLiteral("PIN"), QString(), QString(),
                                                ElementRules::Refusal::Why::NoPin));
        QCOMPARE(AttributeWords::refusedInImport(*d, refusal),
                 QStringLiteral("PIN: die PIN aus der Datei ist keine PIN, die das Gerät hält; die PIN des Geräts "
                                "bleibt."));
        return;
    }
    QCOMPARE(refusal, ElementRules::Refusal(QStringLiteral("Brontel"), QStringLiteral("Filter"), value,
                                            QStringLiteral("invers"), ElementRules::Refusal::Why::NoFilter));
    QCOMPARE(AttributeWords::refusedInImport(*d, refusal),
             QStringLiteral("Filter: „%1“ aus der Datei ist kein Filter dieses Geräts; es bleibt bei invers.").arg(value));
}

void TestLegacyImport::gatewayFanVariant()
{
    // The older layout numbers the gateway's fan steps differently: 4 is "Off" there and "Cool" in
    // the present table, 5 is "Silent" against "Full". Reading a file with the wrong table would
    // give a valid but different speed without any error, so both tables are pinned side by side.
    QCOMPARE(CodeTables::LegacyGatewayFanspeedCode.text(4), std::optional<QString>(QStringLiteral("Off")));
    QCOMPARE(CodeTables::LegacyGatewayFanspeedCode.text(5), std::optional<QString>(QStringLiteral("Silent")));
    QCOMPARE(CodeTables::GatewayFanspeedCode.text(4), std::optional<QString>(QStringLiteral("Cool")));
    QCOMPARE(CodeTables::GatewayFanspeedCode.text(5), std::optional<QString>(QStringLiteral("Full")));
    // The file's filter code is the first gateway's: a newer gateway, which
    // numbers its filters, keeps its own and the result names the file's.
    std::unique_ptr<Device> b(fresh(QStringLiteral("Brontel")));
    auto *g = qobject_cast<Brontel *>(b.get());
    // The info object is changed and then set again, so that the device counts as a
    // third-generation gateway by its software version. The filter is set after that, as a number,
    // the way such a gateway holds it.
    DeviceInfo info = g->getDeviceInfo();
    info.setSoftware_ver(QStringLiteral("Brontel3 V3.01"));
    g->setDeviceInfo(info);
    g->setFilter(QStringLiteral("5"));
    const DeviceImport::Result r =
        DeviceImport::importText(olderFile(oemOf("Brontel"), {el("Filter_config", {"3"})}), b.get(), false);
    QCOMPARE(g->getFilter(), QStringLiteral("5"));
    // Only the start of the message is compared, up to the two generations; a failure prints the
    // whole text.
    QVERIFY2(r.filterLeft.startsWith(QStringLiteral("Filter der Datei („off“) nicht übernommen (Datei: Brontel 1; "
                                                     "Gerät: Brontel 3)")),
             qPrintable(r.filterLeft));
}

// The five attributes of an input are spread over its ten bytes. For 10, 20, 300, 1, 0 the block
// is 80 14 01 2c, five zeros and 0a: the fourth attribute sets the top bit of byte 0, 20 is byte
// 1, 300 is 0x012c in bytes 2 and 3 with the high byte first, and 10 is the last byte.
void TestLegacyImport::dmxInput()
{
    const QList<Element> inputs = {
        el("DMX_Input1", {"10", "20", "300", "1", "0"}), el("DMX_Input2", {"10", "20", "300", "1", "0"}),
        el("DMX_Input3", {"10", "20", "300", "1", "0"}), el("DMX_Input4", {"11", "21", "301", "0", "0"}),
    };
    std::unique_ptr<Device> q = imported(QStringLiteral("Quennic"), inputs);
    const QByteArray in = qobject_cast<Quennic *>(q.get())->getPorts_In();
    QCOMPARE(block(in, 0), QByteArray::fromHex("8014012c00000000000a"));
    QCOMPARE(block(in, 3), QByteArray::fromHex("0015012d00000000000b"));
    // The table is 80 bytes long and the four inputs fill the first 40; the second half has to
    // stay zero.
    QCOMPARE(in.mid(40), QByteArray(40, '\0'));
    // A dimmer reads one element per run, into block 3: the last one wins.
    std::unique_ptr<Device> d = imported(QStringLiteral("Dravin"), inputs);
    const QByteArray din = qobject_cast<Quennic *>(d.get())->getPorts_In();
    QCOMPARE(block(din, 3), QByteArray::fromHex("0015012d00000000000b"));
    QCOMPARE(din.left(30), QByteArray(30, '\0'));

    // Gateway: two inputs, then the seek for "DMX_Output", then outputs.
    std::unique_ptr<Device> b = imported(QStringLiteral("Brontel"), {
        el("DMX_Input1", {"5", "1", "2"}), el("DMX_Input2", {"6", "3", "4"}), el("Other", {"9", "9", "9"}),
        el("DMX_Output1", {"7", "2", "300"}), el("DMX_Output2", {"8", "0", "0"}),
    });
    // The two inputs go to ports 0 and 1 and the outputs to ports 2 and 3. The element "Other" in
    // between must be skipped by the seek and not be taken as an output. The universe 300 is also
    // written into the port's list as 01 2c; the second output, with zeros, leaves its list empty.
    const QList<PortConfig *> ports = qobject_cast<Brontel *>(b.get())->getPortConfig();
    QCOMPARE(ports[0]->getDMXInPriority(), quint8(5));
    QCOMPARE(ports[1]->getTX_Uni(), 4);
    QCOMPARE(ports[2]->getMergemode(), quint16(7));
    QCOMPARE(ports[2]->getRX_Uni(), 300);
    QCOMPARE(ports[2]->getUniverses().size(), 32);
    QCOMPARE(ports[2]->getUniverses().left(2), QByteArray::fromHex("012c"));
    QCOMPARE(ports[3]->getMergemode(), quint16(8));
    QVERIFY(ports[3]->getUniverses().isEmpty());
}

// The behaviour goes to byte 7 of each output block: "hold" is 1 and "backup" is 2. The output
// elements follow and write other bytes of the same blocks, so this also checks that the second
// run does not wipe what the first one wrote.
void TestLegacyImport::outputsAndBehaviour()
{
    std::unique_ptr<Device> q = imported(QStringLiteral("Quennic"), {
        el("DMX_OutBehaviour1", {"hold"}), el("DMX_OutBehaviour2", {"Hold"}), el("DMX_OutBehaviour3", {"backup"}),
        el("DMX_OutBehaviour4", {"off"}), el("DMX_Output1", {"5", "2", "258", "1", "1"}),
        el("DMX_Output2", {"0", "0", "0", "0", "0"}), el("DMX_Output3", {"1"}), el("DMX_Output4", {"1"}),
        el("Timeout_In1", {"5 s"}), el("Timeout_In2", {"hold"}), el("Timeout_In3", {"7"}), el("Timeout_In4", {"7"}),
    });
    const QByteArray out = qobject_cast<Quennic *>(q.get())->getPorts_Out();
    QCOMPARE(quint8(out[7]), quint8(1));
    QCOMPARE(quint8(out[17]), quint8(0)); // "Hold" is not "hold"
    QCOMPARE(quint8(out[27]), quint8(2));
    // From 5, 2, 258, 1, 1: the two ones at the end give c0, 2 is byte 1, 258 is 01 02 in bytes 2
    // and 3, and 5 is byte 5. The 01 in byte 7 is still the "hold" from the first run. The third
    // output has one attribute, so just its byte 5 is written.
    QCOMPARE(block(out, 0), QByteArray::fromHex("c0020102000500010000"));
    QCOMPARE(quint8(out[25]), quint8(1));
    const QByteArray in = qobject_cast<Quennic *>(q.get())->getPorts_In();
    QCOMPARE(quint8(in[7]), quint8(0));  // "5 s" whole: not a number
    QCOMPARE(quint8(in[17]), quint8(0)); // hold
    QCOMPARE(quint8(in[27]), quint8(7));

    // The gateway reads the same element differently: "5 s" is 5 here, while the node above wants
    // a bare number and stays at 0. The third timeout goes to the outgoing side of port 2, as the
    // first two ports are the inputs.
    std::unique_ptr<Device> b = imported(QStringLiteral("Brontel"), {el("Timeout_In1", {"hold"}), el("Timeout_In2", {"5 s"}),
                                                                        el("Timeout_In3", {"9 s"})});
    const QList<PortConfig *> ports = qobject_cast<Brontel *>(b.get())->getPortConfig();
    QCOMPARE(ports[0]->getIn_Timeout(), 0);
    QCOMPARE(ports[1]->getIn_Timeout(), 5);
    QCOMPARE(ports[2]->getOut_Timeout(), 9);
}

// The setting is one text with a part for sending and one for receiving, split by a semicolon. If
// both codes give the same protocol, one part is left, as 0 and 0 give "Art-Net". An unknown
// receive code such as 8 adds no part, and no part of the earlier text may survive.
void TestLegacyImport::nwProt_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("send");
    QTest::addColumn<QString>("receive");
    QTest::addColumn<QString>("protocol");
    QTest::newRow("0 then 4") << "sACN" << "0" << "4" << "Art-Net;sACN";
    QTest::newRow("0 then 0") << "sACN" << "0" << "0" << "Art-Net";
    QTest::newRow("9 then 4, one part") << "ShowNet" << "9" << "4" << "ShowNet;sACN";
    QTest::newRow("9 then 4, two parts") << "ShowNet;GMA1" << "9" << "4" << "ShowNet;sACN";
    QTest::newRow("receive unknown") << "sACN" << "3" << "8" << "ShowNet";
}

void TestLegacyImport::nwProt()
{
    QFETCH(QString, before);
    QFETCH(QString, send);
    QFETCH(QString, receive);
    QFETCH(QString, protocol);
    std::unique_ptr<Device> d(fresh(QStringLiteral("Solvane")));
    // Set before the import, since the number of parts already there must make no difference to
    // the result.
    qobject_cast<NetworkNode *>(d.get())->setProtocol(before);
    DeviceImport::importText(olderFile(oemOf("Solvane"), {el("NWProt", {send}), el("NWProtRx", {receive})}), d.get(), false);
    QCOMPARE(qobject_cast<NetworkNode *>(d.get())->getProtocol(), protocol);
}

void TestLegacyImport::dimmerLevelsAndFades()
{
    std::unique_ptr<Device> d(fresh(QStringLiteral("Dravin")));
    auto *dr = qobject_cast<Dravin *>(d.get());
    // The numbers of records decide how far each run reads. With three optional relays the first
    // run takes "OptionRelaySetup_1", "O2" and "O3" and stops just before the channels; with more
    // records it would take the channels' elements too, with fewer it would leave some of its own.
    dr->resizeDimmerSetup(24);
    dr->resizeRelaySetup(24);
    dr->resizeOptRelaySetup(3);
    // A run reads as many elements as it has records, whatever their names:
    // the optional relays come first here.
    QList<Element> elements = {el("OptionRelaySetup_1", {"9", "3", "1", "0"}), el("O2", {"1"}), el("O3", {"1"}),
                               named("DimmerSetup_1", {{"Out1", "12"}, {"Swlvl1", "100"}, {"Minlvl", "50"}, {"Tin", "19"},
                                                       {"X", "28"}, {"Curve", "15"}, {"Bits", "55"}, {"Swlvl2", "200"},
                                                       {"Out2", "7"}})};
    elements.append(named("DimmerSetup_2", {{"Tin", "37"}, {"Y", "38"}, {"Maxlvl", "-10"}, {"Minlvl", "29"}}));
    DeviceImport::importText(olderFile(oemOf("Dravin"), elements), d.get(), false);
    // One element fills two records of the same index: "Out1" is the address of the channel and
    // "Out2" that of the relay. A full switch level of 100 % is stored as 255.
    const DimmerSetup *s = dr->getDimmerSetup()[0];
    QCOMPARE(s->getDMX_Addr(), 12);
    QCOMPARE(s->getSwitch_Lvl(), 255);
    // The minimum's spin box ends at 29 %: 50 % is refused, 29 % taken.
    QCOMPARE(s->getMin_Lvl(), DimmerSetup().getMin_Lvl());
    // 29 % of 255 is 73.95, which is rounded to 74.
    QCOMPARE(dr->getDimmerSetup()[1]->getMin_Lvl(), 74);
    // "Tin" is found by name and the fade-out is the attribute right behind it, called "X" here
    // and "Y" in the second element. Code 19 gives 1 s and 28 gives 10 s, so these are places in a
    // table and not times.
    QCOMPARE(s->getFade_In(), QStringLiteral("1 s"));
    QCOMPARE(s->getFade_Out(), QStringLiteral("10 s"));
    QCOMPARE(s->getDim_Curve(), QStringLiteral("LED 3W"));
    // The flags come packed: "Bits" is 55, or 110111 in binary. Four flags of the channel and the
    // backup flag of the relay are all expected to be 1.
    QCOMPARE(s->getBaseload(), quint8(1));
    QCOMPARE(s->getBypass(), quint8(1));
    QCOMPARE(s->getPriority(), quint8(1));
    QCOMPARE(s->getFlag16Bit(), quint8(1));
    QCOMPARE(dr->getRelaySetup()[0]->getBackup_Lvl(), quint8(1));
    // 200 % is no level of a percent field: refused, the relay keeps its own.
    QCOMPARE(dr->getRelaySetup()[0]->getSwitch_Lvl(), RelaySetup().getSwitch_Lvl());
    QCOMPARE(dr->getRelaySetup()[0]->getDMX_Addr(), 7);
    const DimmerSetup *s2 = dr->getDimmerSetup()[1];
    QCOMPARE(s2->getFade_In(), QStringLiteral("100 s"));
    QCOMPARE(s2->getFade_Out(), DimmerSetup().getFade_Out()); // 38 is outside the table
    // A maximum of -10 ends as 0 and must not wrap round to a high level.
    QCOMPARE(s2->getMax_Lvl(), 0);
    QCOMPARE(dr->getOptRelaySetup()[0]->getDMX_Addr(), 9);
    QCOMPARE(dr->getOptRelaySetup()[0]->getBackup_Lvl(), quint8(1));
    // 50 % is 127.5 and is rounded up to 128; 100 % must reach the full 255.
    QCOMPARE(LegacyImport::percentLevel(50), 128);
    QCOMPARE(LegacyImport::percentLevel(100), 255);
}

// A channel's or relay's address is taken as far as the channel page
// reaches it (512, and beyond by the joined addresses' offsets); beyond,
// the device keeps its own and the import names the range.
void TestLegacyImport::dimmerAddressesAsFarAsThePageReaches()
{
    // The highest address depends on the record: 512 for the first channel and 514 for the second,
    // 536 for the first relay and 548 for the first optional relay. The fixture uses the same
    // address on both sides of a limit: 537 is refused for relay 1 and taken for relay 2, and 549
    // likewise for the optional relays.
    std::unique_ptr<Device> d(fresh(QStringLiteral("Dravin")));
    auto *dr = qobject_cast<Dravin *>(d.get());
    dr->resizeDimmerSetup(2);
    dr->resizeRelaySetup(2);
    dr->resizeOptRelaySetup(2);
    // An own address for the optional relays, so that a kept 3 can be told from a reset to the
    // default.
    for (RelaySetup *r : dr->getOptRelaySetup())
        r->setDMX_Addr(3);
    const QList<Element> elements = {el("OptionRelaySetup_1", {"549", "3", "1", "0"}), el("O2", {"549"}),
                                     named("DimmerSetup_1", {{"Out1", "512"}, {"Out2", "537"}}),
                                     named("DimmerSetup_2", {{"Out1", "515"}, {"Out2", "537"}})};
    const DeviceImport::Result r = DeviceImport::importText(olderFile(oemOf("Dravin"), elements), d.get(), false);
    QCOMPARE(dr->getDimmerSetup()[0]->getDMX_Addr(), 512);
    QCOMPARE(dr->getRelaySetup()[0]->getDMX_Addr(), RelaySetup().getDMX_Addr()); // 536 at most
    QCOMPARE(dr->getDimmerSetup()[1]->getDMX_Addr(), DimmerSetup().getDMX_Addr()); // 514 at most
    QCOMPARE(dr->getRelaySetup()[1]->getDMX_Addr(), 537);
    QCOMPARE(dr->getOptRelaySetup()[0]->getDMX_Addr(), 3); // 548 at most
    QCOMPARE(dr->getOptRelaySetup()[1]->getDMX_Addr(), 549);
    // The refusals are expected in the order of the file: the optional relays come first there,
    // then the relay of the first element, then the channel of the second. The ranges start at 0.
    QStringList ranges;
    for (const ElementRules::Refusal &refusal : r.refused)
        ranges.append(QStringLiteral("%1 %2..%3").arg(refusal.element).arg(refusal.range.lowest).arg(refusal.range.highest));
    QCOMPARE(ranges, (QStringList{QStringLiteral("OptRelaySetup_1 0..548"), QStringLiteral("RelaySetup_1 0..536"),
                                  QStringLiteral("DimmerSetup_2 0..514")}));
}

// Covers the attributes whose meaning depends on their place or on the firmware. Firmware 2.5 has
// the long records, so the merge values are looked for in Mergev2.
void TestLegacyImport::rmPorts()
{
    std::unique_ptr<Device> d(fresh(QStringLiteral("QuennicRM")));
    d->setFirmware_vers(2.5f);
    QList<Element> ports;
    ports.append(named("RMPort_1", {{"Config", "1"}, {"Break_length", "176"}, {"a", "0"}, {"b", "0"}, {"c", "0"},
                                    {"u", "1"}, {"Mergemode", "9000"}, {"DMXOutUniverse_0", "1"}, {"u1", "2"}}));
    ports.append(named("RMPort_2", {{"Config", "5"}, {"MAB_length", "20"}, {"DMXOutMergemodeRM", "9000"}}));
    ports.append(named("RMPort_3", {{"DMXConfig", "2"}, {"MAB_length", "20"}, {"x", "0"}, {"y", "0"}, {"z", "0"},
                                    {"unit", "0"}, {"NetTXMode", "-1"}, {"RX_Ethline", "300"}}));
    DeviceImport::importText(olderFile(oemOf("QuennicRM"), ports), d.get(), false);
    const QList<PortConfig *> p = qobject_cast<QuennicRM *>(d.get())->getPortConfig();
    QCOMPARE(p[0]->getPort_Conf(), quint8(3));
    // The unit is the fourth attribute behind the length, whatever its name: "u" is 1 and gives
    // "176 ms", "unit" is 0 and gives µs for the third port. The second port has nothing at that
    // place, so its MAB is left as it was.
    QCOMPARE(p[0]->getBreak(), QStringLiteral("176 ms"));
    // Under the name "Mergemode" the value is converted: 9000 is 0x2328, clearing the bits of
    // 0xE000 leaves 0x0328 or 808, and adding 0x10000 gives 66344. Under the name
    // "DMXOutMergemodeRM", as in the second port, 9000 is taken unchanged.
    QCOMPARE(p[0]->getMergev2(), qint32((9000 & ~0xE000) | 0x10000));
    // The list starts at "DMXOutUniverse_0" and goes on with the attributes behind it, so "u1" is
    // the second universe. Each takes two bytes with the high one first, and the list has its full
    // 32 bytes even with two universes given.
    QCOMPARE(p[0]->getUniverses().left(4), QByteArray::fromHex("00010002"));
    QCOMPARE(p[0]->getUniverses().size(), 32);
    QCOMPARE(p[1]->getPort_Conf(), quint8(1));
    QCOMPARE(p[1]->getMAB(), PortConfig().getMAB()); // no unit attribute: unchanged
    QCOMPARE(p[1]->getMergev2(), 9000);
    QCOMPARE(p[2]->getPort_Conf(), quint8(0));
    QCOMPARE(p[2]->getMAB(), QStringLiteral("20 \u00b5s"));
    // The file's -1 is kept as the byte 255.
    QCOMPARE(p[2]->getTX_Mode(), quint8(255));
    QCOMPARE(p[2]->getRX_Uni(), 300);
    // The short records (firmware 1.x and 3.x) keep the merge value in
    // Mergemode, the long ones (every 2.x, 2.00 too) in Mergev2.
    for (const float firmware : {1.5f, 2.0f, 3.05f, 3.15f}) {
        std::unique_ptr<Device> other(fresh(QStringLiteral("QuennicRM")));
        other->setFirmware_vers(firmware);
        DeviceImport::importText(olderFile(oemOf("QuennicRM"), {named("RMPort_1", {{"Mergemode", "900"}})}), other.get(), false);
        const PortConfig *record = qobject_cast<QuennicRM *>(other.get())->getPortConfig()[0];
        // Of the four versions in the loop just 2.0 has long records. The value 900 has none of
        // the bits that the conversion above changes, so the same number is expected in either
        // field, and the other field must still hold its default.
        const bool longRecords = firmware == 2.0f;
        QCOMPARE(record->getMergemode(), quint16(longRecords ? PortConfig().getMergemode() : 900));
        QCOMPARE(record->getMergev2(), longRecords ? 900 : PortConfig().getMergev2());
    }
}

void TestLegacyImport::caldrixRuns()
{
    // Runs take as many elements as there are records; each file holds one.
    std::unique_ptr<Device> c(fresh(QStringLiteral("Caldrix")));
    auto *cx = qobject_cast<Caldrix *>(c.get());
    // All three files go into the same device, one after the other. In a single file a run with
    // more records than elements would go on into the next run's elements and read them as its
    // own.
    for (const QList<Element> &file : QList<QList<Element>>{
             {el("TTR", {"98304"}), el("Axis_Mask", {"70000"}), el("SlavePrmSet_1", {"Spot", "3", "AQID"}),
              el("SlavePrmSet_2", {"Wash", "x"})},
             {el("Timeout_Out1", {"hold"}), el("Timeout_Out2", {"12 s"})},
             {el("DMX_Output1", {"4", "5", "6"})}})
        QCOMPARE(DeviceImport::importText(olderFile(oemOf("Caldrix"), file), c.get(), false).status, DeviceImport::Status::Ok);
    // A patched device's telescope number and diagnosis are the device's
    // report, which no control sets: read ("66": "Parameterfehler"), then
    // given back and named.
    const DeviceImport::Result light = DeviceImport::importText(
        olderFile(oemOf("Caldrix"), {el("LightConfig_1", {"1", "2", "3", "4", "5", "6", "7", "255", "9"}),
                                     el("LightConfig_2", {"1", "2", "3", "4", "5", "6", "7", "66", "9"})}),
        c.get(), false);
    QCOMPARE(light.status, DeviceImport::Status::Ok);
    // The values a patched device has by default, taken from a new object. The refusals must
    // report them as kept, and the fields must hold them again after the import.
    const QString own = PatchDevice().getTelescopeDiag();
    const QString ownNumber = QString::number(PatchDevice().getTelescopeNumber());
    using Why = ElementRules::Refusal::Why;
    // The seventh attribute is the number and the eighth the diagnosis. The 255 of the first
    // element brings no refusal for the diagnosis while the 66 of the second one does. The names
    // count from 1, the records below from 0.
    QCOMPARE(light.refused,
             (ElementRules::Refusals{{"PatchDevice_1", "TelescopeNumber", "7", ownNumber, Why::NoControl},
                                     {"PatchDevice_2", "TelescopeNumber", "7", ownNumber, Why::NoControl},
                                     {"PatchDevice_2", "TelescopeDiag", "Parameterfehler", own, Why::NoControl}}));
    QCOMPARE(cx->getParameterSet()[0]->getName(), QStringLiteral("Spot"));
    // The third attribute is Base64: "AQID" stands for the bytes 01 02 03. In the second set the
    // count "x" is no number and gives 0.
    QCOMPARE(cx->getParameterSet()[0]->getParameterBytes(), QByteArray::fromHex("010203"));
    QCOMPARE(cx->getParameterSet()[1]->getDMXCount(), 0);
    QCOMPARE(cx->getParameterSet()[1]->getParameterBytes(), QByteArray()); // no third attribute
    const PatchDevice *p0 = cx->getPatchDevice()[0];
    // The ninth attribute of the same element is still taken, although the two before it were
    // given back: the refusal goes by the field and not by the element.
    QCOMPARE(p0->getIO_Type(), 9);
    QCOMPARE(p0->getTelescopeNumber(), PatchDevice().getTelescopeNumber());
    QCOMPARE(p0->getTelescopeDiag(), own);
    QCOMPARE(cx->getPatchDevice()[1]->getTelescopeDiag(), own);
    QCOMPARE(cx->getBuffer()[1]->getOut_Timeout(), 12);
    QCOMPARE(cx->getBuffer()[0]->getRX_Uni(), 6);
    // 98304 is 0x18000 and needs more than 16 bits, so this time must not pass through a 16-bit
    // value on its way.
    QCOMPARE(cx->getTargetRotationTime(), 98304);
    // 70000 is beyond the 16-bit mask: refused, never its low bits.
    QCOMPARE(cx->getControlMask(), Caldrix().getControlMask());
}

void TestLegacyImport::terminationAndBounds()
{
    // Cut inside the seek for "DMX_Output" and inside an RM port run: the
    // reader error ends the import, what came before stays.
    const QString gateway = olderFile(oemOf("Brontel"), {el("Longname", {"kept"}), el("DMX_Input1", {"5", "1", "2"}),
                                                          el("DMX_Input2", {"6", "3", "4"}), el("Other", {"1"})});
    std::unique_ptr<Device> b(fresh(QStringLiteral("Brontel")));
    // The text ends in the middle of the tag of the element that the seek for the outputs would
    // skip. The seek has to stop on the reader's error; waiting for "DMX_Output" alone would not
    // end here.
    DeviceImport::Result r = DeviceImport::importText(gateway.left(gateway.indexOf(QLatin1String("<Other"))) + "<Oth",
                                                      b.get(), false);
    QCOMPARE(r.status, DeviceImport::Status::XmlError);
    QCOMPARE(b->getLongname(), QStringLiteral("kept"));
    // Both inputs were complete before the cut, so the second one is there, and the outputs behind
    // it were not reached.
    QCOMPARE(qobject_cast<Brontel *>(b.get())->getPortConfig()[1]->getTX_Uni(), 4);
    QCOMPARE(qobject_cast<Brontel *>(b.get())->getPortConfig()[2]->getRX_Uni(), 0);

    const QString rmFile = olderFile(oemOf("QuennicRM"), {named("RMPort_1", {{"Config", "1"}}), named("RMPort_2", {{"Config", "5"}})});
    std::unique_ptr<Device> rm(fresh(QStringLiteral("QuennicRM")));
    // Keeps the four characters "<RMP" of the second port. The first port was closed before that
    // and must be in the device.
    r = DeviceImport::importText(rmFile.left(rmFile.indexOf(QLatin1String("<RMPort_2")) + 4), rm.get(), false);
    QCOMPARE(r.status, DeviceImport::Status::XmlError);
    QCOMPARE(qobject_cast<QuennicRM *>(rm.get())->getPortConfig()[0]->getPort_Conf(), quint8(3));

    // Fewer records than the runs assume, short port arrays.
    std::unique_ptr<Device> small(fresh(QStringLiteral("Brontel")));
    // Three ports against ten timeouts: the import writes as far as there are records, leaves the
    // rest of the file unused and adds no port. The third timeout still goes to the outgoing side
    // of the last port.
    qobject_cast<Brontel *>(small.get())->resizePortConfig(3);
    QList<Element> many;
    for (int i = 1; i <= 10; ++i)
        many.append(el(QStringLiteral("Timeout_In%1").arg(i), {QString::number(i)}));
    QCOMPARE(DeviceImport::importText(olderFile(oemOf("Brontel"), many), small.get(), false).status, DeviceImport::Status::Ok);
    QCOMPARE(qobject_cast<Brontel *>(small.get())->getPortConfig().size(), 3);
    QCOMPARE(qobject_cast<Brontel *>(small.get())->getPortConfig()[2]->getOut_Timeout(), 3);

    std::unique_ptr<Device> q(fresh(QStringLiteral("Quennic")));
    // 25 bytes hold two whole blocks and half of a third. The half block must stay as it was, and
    // the table must not grow to fit the file.
    qobject_cast<Quennic *>(q.get())->setPorts_In(QByteArray(25, char(0x11)));
    DeviceImport::importText(olderFile(oemOf("Quennic"), {el("DMX_Input1", {"1", "2", "3", "1"}), el("DMX_Input2", {"1", "2", "3", "1"}),
                                                          el("DMX_Input3", {"1", "2", "3", "1"}), el("DMX_Input4", {"1", "2", "3", "1"})}),
                             q.get(), false);
    const QByteArray in = qobject_cast<Quennic *>(q.get())->getPorts_In();
    QCOMPARE(in.size(), 25);
    QCOMPARE(in.mid(20), QByteArray(5, char(0x11)));
    // The second block's first byte was 0x11 and gets the top bit from the fourth attribute: 0x11
    // | 0x80 = 0x91. The other bits stay the device's own.
    QCOMPARE(quint8(in[10]), quint8(0x91));

    std::unique_ptr<Device> dr(fresh(QStringLiteral("Dravin")));
    // Two channels against 24 elements. The second element is called "D2" and still fills the
    // second channel, because the run counts and does not look at names after its first element.
    qobject_cast<Dravin *>(dr.get())->resizeDimmerSetup(2);
    QList<Element> dims;
    for (int i = 1; i <= 24; ++i)
        dims.append(named(i == 1 ? QStringLiteral("DimmerSetup_1") : QStringLiteral("D%1").arg(i), {{"Out1", QString::number(i)}}));
    QCOMPARE(DeviceImport::importText(olderFile(oemOf("Dravin"), dims), dr.get(), false).status, DeviceImport::Status::Ok);
    QCOMPARE(qobject_cast<Dravin *>(dr.get())->getDimmerSetup().size(), 2);
    QCOMPARE(qobject_cast<Dravin *>(dr.get())->getDimmerSetup()[1]->getDMX_Addr(), 2);
}

// LV_WRITE_FILE_CORPUS=1 adds older-layout files of every product to the
// import's seeds, behind the prefix of their product.
void TestLegacyImport::writeFuzzSeeds()
{
    // Any text in the variable starts the writing, "0" included. A normal test run must not touch
    // the source tree, so the test is skipped without it.
    if (qEnvironmentVariableIsEmpty("LV_WRITE_FILE_CORPUS"))
        QSKIP("set LV_WRITE_FILE_CORPUS=1 to rewrite the seeds");
    // The macro has to be a string literal, as it is joined with the path at compile time. mkpath
    // makes the missing directories and is content with one that exists.
    const QString dir = QStringLiteral(LV_SOURCE_DIR "/tests/fuzz/corpus/deviceimport/");
    QDir().mkpath(dir);
    // Settings of several products side by side, so each product's file also has rows that it must
    // ignore. The numbered names from "s2" to "s10" continue the run that starts with
    // "Slx_Menucfg_Dimmode" and have to stay right behind it.
    const QList<Element> common = {
        el("IP", {"127.0.0.9"}), el("Shortname", {" a  b "}), el("ESTAcode", {"0", "1"}), el("NWProt", {"0"}),
        el("NWProt_Rx", {"4"}), el("Menutmo_Time", {"3"}), el("Ethmedia", {"7"}), el("Pin", {"0"}),
        el("FrontLED", {"1"}), el("Slow_DMX", {"30"}), el("DMX_tx_Breaklen", {"176 us"}), el("FanControl", {"48"}),
        el("Default_Screen", {"3"}), el("Remote_Timeout", {"5"}), el("Filter_config", {"2"}), el("SL_Mode", {"2"}),
        el("PSU_Out1", {"25", "1", "2"}), el("Dimmer_Type", {"975"}), el("Baudrate", {"4"}),
        el("Slx_Menucfg_Dimmode", {"1"}), el("s2", {"3"}), el("s3", {"1"}), el("s4", {"1"}), el("s5", {"1"}),
        el("s6", {"8"}), el("s7", {"0"}), el("s8", {"2"}), el("s9", {"1"}), el("s10", {"1"}),
        el("Timeout_In1", {"hold"}), el("Timeout_In2", {"5 s"}), el("Timeout_In3", {"1"}), el("Timeout_In4", {"2"}),
        el("DMX_OutBehaviour1", {"hold"}), el("DMX_OutBehaviour2", {"off"}), el("DMX_OutBehaviour3", {"zero"}),
        el("DMX_OutBehaviour4", {"backup"}), el("Timeout_Out1", {"hold"}),
    };
    // Kept apart and put at the end of the file, since a run may take the elements behind it and
    // would otherwise use up the single settings.
    QList<Element> runs = {el("DMX_Input1", {"1", "2", "3", "1", "1"}), el("DMX_Input2", {"1", "2", "3", "1", "1"}),
                           el("DMX_Output1", {"4", "5", "6", "1", "1"}), el("DMX_Output2", {"4", "5", "6", "0", "1"}),
                           named("RMPort_1", {{"Config", "1"}, {"Break_length", "176"}, {"a", "0"}, {"b", "0"}, {"c", "0"},
                                              {"u", "1"}, {"Mergemode", "9000"}, {"DMXOutUniverse_0", "1"}, {"u1", "2"}}),
                           named("DimmerSetup_1", {{"Out1", "1"}, {"Tin", "19"}, {"x", "28"}, {"Bits", "55"}}),
                           el("OptionRelaySetup_1", {"1", "2", "1", "1"}),
                           el("SlavePrmSet_1", {"Spot", "3", "AQID"}),
                           el("LightConfig_1", {"1", "2", "3", "4", "5", "6", "7", "66", "9"})};
    for (const QString &cls : productClasses()) {
        // The prefix tells the fuzz target which class to import into, so it has to come from the
        // same helper the target uses. It stands ahead of the XML, which means that the written
        // file is not a plain XML document in spite of its ending.
        const QByteArray prefix = FuzzInput::prefix(FuzzInput::classIndex(cls.toLatin1().constData()), 0x80, 0x10);
        QFile f(dir + QStringLiteral("older-") + cls + QStringLiteral(".xml"));
        // One file for each class, named after it; an existing file is emptied first, so a second
        // run replaces the seeds and leaves no remains of a longer one.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(prefix + olderFile(oemOf(cls), common + runs).toUtf8());
    }
}

QTEST_GUILESS_MAIN(TestLegacyImport)
#include "test_legacyimport.moc"
