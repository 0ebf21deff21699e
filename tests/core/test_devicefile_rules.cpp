/*
 * Checks the fixed rules of the device files: how a text becomes a number, which elements and
 * attributes the writers put out and in what order, and what the import, the list reader and the
 * parameter-set reader take or refuse. Writer tests build a device, write it with singleFile or
 * listFile and compare the names that the two XML helpers collect. Import tests go the other way:
 * a short text, often framed by singleDeviceText, goes into DeviceImport::importText, and the
 * device's getters show what arrived. Qt Test runs initTestCase first and then the slots in their
 * declared order, a slot with a "_data" partner once per row. The temporary home folder is the one
 * state the tests share, and only the folder tests depend on its content.
 */
#include "devicefilehelpers.h"
#include "testhome.h"
#include "files/core/deviceimport.h"
#include "files/core/devicelistreader.h"
#include "files/core/filevalues.h"
#include "files/core/paramsetfile.h"

#include <QXmlStreamReader>
#include <QtTest>
#include <memory>

using namespace DeviceFileHelpers;

namespace {

// Collects the start elements in document order, so nesting is lost: "<a><b/></a>" gives a, b. The
// walk also stops at a reader error and doesn't report it; text cut off in the middle gives the
// names up to the break, which a caller sees as a list that is too short.
QStringList elementNames(const QByteArray &xml)
{
    QStringList out;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        if (r.readNext() == QXmlStreamReader::StartElement)
            out << r.name().toString();
    }
    return out;
}

// Gives the attributes of the first element of that name, in the order they stand in the text. An
// absent element and an element without attributes both give an empty list, so a comparison with a
// filled list also proves that the element was written.
QStringList attributeNames(const QByteArray &xml, const QString &element)
{
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        // readNext has to come first in the condition: it moves the reader, and name() then
        // belongs to the token just read.
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == element) {
            QStringList out;
            for (const QXmlStreamAttribute &a : r.attributes())
                out << a.name().toString();
            return out;
        }
    }
    return {};
}

// Frames a body as a single-device file whose "Device" element stands before the body. Both texts
// go in with one arg call, so a percent sign in the product isn't taken for a place to fill.
// Nothing is escaped: the body has to be well-formed markup.
QString singleDeviceText(const QString &product, const QString &body)
{
    return QStringLiteral("<?xml version=\"1.0\"?><root><Device Product_type=\"%1\"/>%2</root>").arg(product, body);
}

} // namespace

// The private slots are the tests. A slot named with "_data" fills the table for the slot of the
// same name without it, and QFETCH there finds a column by its name, so a renamed column must be
// changed in both places.
class TestDeviceFileRules : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void valueWords_data();
    void valueWords();
    void xmlSteps();
    void realText_data();
    void realText();
    void chooser_data();
    void chooser();
    void deviceAttributesInOrder();
    void attributeOrder_data();
    void attributeOrder();
    void listFrame();
    void fileNames_data();
    void fileNames();
    void startFolder_data();
    void startFolder();
    void openStart_data();
    void openStart();
    void filterSuffixes_data();
    void filterSuffixes();
    void unsafeTextsStillParse();
    void importRefusals_data();
    void importRefusals();
    void importDeviceRules_data();
    void importDeviceRules();
    void importClassChecks();
    void importModeBytes_data();
    void importModeBytes();
    void importPortRules();
    void importRecordBounds_data();
    void importRecordBounds();
    void listReaderCases();
    void listReaderRefusals_data();
    void listReaderRefusals();
    void paramItems_data();
    void paramItems();
    void paramFile();

private:
    // Home of the user during the test; nothing touches the real one.
    QTemporaryDir home;
};

// A failure here keeps Qt Test from running the other slots. The folder "work" is made once
// because rows of startFolder and openStart expect it to exist; "Documents" is left to those
// tests, since startFolder needs it present in some rows and absent in others.
void TestDeviceFileRules::initTestCase()
{
    QVERIFY(TestHome::use(home));
    QVERIFY(QDir(home.path()).mkpath(QStringLiteral("work")));
}

// Each row sends one text through eight readers, one column per reader, so a row shows side by
// side where their ranges end. For example 300 is a value for toWord and toUInt but none for
// toByte.
void TestDeviceFileRules::valueWords_data()
{
    // An invalid QVariant: the reader gives no value (the text is no
    // number of its form).
    const QVariant none;
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("toInt");
    QTest::addColumn<QVariant>("toUInt");
    QTest::addColumn<QVariant>("byte");
    QTest::addColumn<QVariant>("word");
    QTest::addColumn<QVariant>("int32");
    QTest::addColumn<QVariant>("flag");
    QTest::addColumn<QVariant>("signedFlag");
    QTest::addColumn<QVariant>("real");
    // Wraps as qint64 because variantOf gives whole numbers in that type; it holds the negative
    // rows as well as 4294967295, which an int can't.
    const auto v = [](qint64 x) { return QVariant(x); };
    QTest::newRow("plain") << "5" << v(5) << v(5) << v(5) << v(5) << v(5) << v(1) << v(1) << QVariant(5.0);
    // 8- and 16-bit fields are written unsigned: a negative number or one
    // beyond the field is none of theirs, never its low bits.
    QTest::newRow("minus one") << "-1" << v(-1) << none << none << none << v(-1) << v(0) << v(1) << QVariant(-1.0);
    // The low eight bits of -56 would be 200, and the byte column asks for no value instead. The
    // two flags part here: toFlag gives 0 for a negative number, toSignedFlag gives 1.
    QTest::newRow("older signed byte") << "-56" << v(-56) << none << none << none << v(-56) << v(0) << v(1)
                                       << QVariant(-56.0);
    // 300 is beyond a byte, whose low bits would be 44, and still fits a word.
    QTest::newRow("300") << "300" << v(300) << v(300) << none << v(300) << v(300) << v(1) << v(1) << QVariant(300.0);
    // The upper edges: 255 is the last byte value and 65535, in the next row, the last word value.
    // 70000 after that has no word value, rather than its low 16 bits, 4464.
    QTest::newRow("255") << "255" << v(255) << v(255) << v(255) << v(255) << v(255) << v(1) << v(1) << QVariant(255.0);
    QTest::newRow("65535") << "65535" << v(65535) << v(65535) << none << v(65535) << v(65535) << v(1) << v(1)
                           << QVariant(65535.0);
    QTest::newRow("70000") << "70000" << v(70000) << v(70000) << none << none << v(70000) << v(1) << v(1)
                           << QVariant(70000.0);
    // One above the largest signed 32-bit number. toInt and toSignedFlag give nothing, toUInt
    // keeps the number, and toInt32 takes the same 32 bits as signed, which makes INT32_MIN.
    QTest::newRow("2^31") << "2147483648" << none << v(2147483648LL) << none << none << v(INT32_MIN) << v(1) << none
                          << QVariant(2147483648.0);
    // With all 32 bits set toInt32 gives -1. The real is 4294967296 because a float has 24
    // significant bits and rounds this number up to 2^32.
    QTest::newRow("unsigned 32 bits") << "4294967295" << none << v(4294967295LL) << none << none << v(-1)
                                      << v(1) << none << QVariant(4294967296.0);
    QTest::newRow("zero") << "0" << v(0) << v(0) << v(0) << v(0) << v(0) << v(0) << v(0) << QVariant(0.0);
    QTest::newRow("blanks") << " 5\t" << v(5) << v(5) << v(5) << v(5) << v(5) << v(1) << v(1) << QVariant(5.0);
    // The whole-number readers don't cut a fraction off: 2.5 is no 2 for them.
    QTest::newRow("real") << "2.5" << none << none << none << none << none << none << none << QVariant(2.5);
    // No number of any form: never a 0 in its place.
    QTest::newRow("word") << "abc" << none << none << none << none << none << none << none << none;
    // The digits in front of the letter don't count as a value of 33; the text has to be a number
    // from end to end.
    QTest::newRow("number with a word") << "33z66" << none << none << none << none << none << none << none << none;
    QTest::newRow("empty") << "" << none << none << none << none << none << none << none << none;
    // Not numbers, whatever a real reader of the C library makes of them.
    for (const char *text : {"nan", "NaN", "-nan", "inf", "-inf", "+inf", "Infinity", "-INF", "1e999", "-1e999"})
        QTest::addRow("%s", text) << text << none << none << none << none << none << none << none << none;
    // Unlike the parameter-set file's values; a real skips them.
    QTest::newRow("no-break spaces") << "\u00a05\u00a0" << none << none << none << none << none << none << none
                                     << QVariant(5.0);
    // Beyond what the forms hold.
    QTest::newRow("2^32") << "4294967296" << none << none << none << none << none << none << none
                          << QVariant(4294967296.0);
    // Unlike -1, this is too low for toInt32 and the flags too, so even the flags give no value
    // rather than a 0.
    QTest::newRow("below -2^32") << "-4294967296" << none << none << none << none << none << none << none
                                 << QVariant(-4294967296.0);
    // A double could hold 1e40, but a float ends near 3.4e38. The reader gives no value instead of
    // infinity.
    QTest::newRow("beyond float") << "1e40" << none << none << none << none << none << none << none << none;
}

namespace {

// Brings the readers' different optional types to one form that the table can hold. An empty
// optional becomes an invalid QVariant, the table's "none", so a missing value can't be mistaken
// for a 0.
template <typename T>
QVariant variantOf(const std::optional<T> &value)
{
    if (!value)
        return {};
    // Reals take their own branch because the conversion to qint64 would cut 2.5 to 2. Widening a
    // float to double keeps its value, so it equals the table's number where a float holds that
    // number exactly, as it does in these rows.
    if constexpr (std::is_floating_point_v<T>)
        return QVariant(double(*value));
    else
        return QVariant(qint64(*value));
}

} // namespace

// The readers are checked one after the other and QCOMPARE leaves the function at the first
// difference, so a failing row names one reader even if later ones differ too.
void TestDeviceFileRules::valueWords()
{
    QFETCH(QString, text);
    QFETCH(QVariant, toInt);
    QFETCH(QVariant, toUInt);
    QFETCH(QVariant, byte);
    QFETCH(QVariant, word);
    QFETCH(QVariant, int32);
    QFETCH(QVariant, flag);
    QFETCH(QVariant, signedFlag);
    QFETCH(QVariant, real);
    QCOMPARE(variantOf(FileValues::toInt(text)), toInt);
    QCOMPARE(variantOf(FileValues::toUInt(text)), toUInt);
    QCOMPARE(variantOf(FileValues::toByte(text)), byte);
    QCOMPARE(variantOf(FileValues::toWord(text)), word);
    QCOMPARE(variantOf(FileValues::toInt32(text)), int32);
    QCOMPARE(variantOf(FileValues::toFlag(text)), flag);
    QCOMPARE(variantOf(FileValues::toSignedFlag(text)), signedFlag);
    QCOMPARE(variantOf(FileValues::toFloat(text)), real);
}

// Walks one text that breaks and one that is whole, since nextStartElement returns false in both
// cases and only the reader's error state tells them apart.
void TestDeviceFileRules::xmlSteps()
{
    // Start elements in order, attributes by place; a reader error ends the
    // walk and stays on the reader.
    QXmlStreamReader xml(QByteArray("<a x=\"1\" y=\"2\"><b/>text<c z=\"3\"/></a><d/>"));
    // Four places are asked for per element, one before the first attribute and at least one past
    // the last, so three elements give twelve entries. Element "a" yields none, 1, 2, none, and
    // "c" yields none, 3, none, none.
    QStringList seen;
    QList<std::optional<QString>> values;
    while (FileValues::nextStartElement(xml)) {
        seen << xml.name().toString();
        for (int pos : {-1, 0, 1, 2})
            values << FileValues::attributeAt(xml.attributes(), pos);
    }
    QCOMPARE(seen, QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    const std::optional<QString> none;
    const QList<std::optional<QString>> expected{none, QStringLiteral("1"), QStringLiteral("2"), none,
                                                 none, none, none, none,
                                                 none, QStringLiteral("3"), none, none};
    QCOMPARE(values, expected);
    // "<d/>" is a second root element, which XML doesn't allow. The error arises there, so "d" is
    // missing from the names seen, and a further call still returns false instead of starting
    // again.
    QVERIFY(xml.hasError());
    QVERIFY(!FileValues::nextStartElement(xml));

    // At the regular end the step also returns false, but without an error. A caller that needs to
    // know whether the file was complete has to ask hasError after the loop.
    QXmlStreamReader whole(QByteArray("<a/>"));
    QVERIFY(FileValues::nextStartElement(whole));
    QVERIFY(!FileValues::nextStartElement(whole));
    QVERIFY(!whole.hasError());
}

// The rows fix six significant digits: 0.1234567 is rounded to 0.123457, and 1234567 needs an
// exponent. The mains and frequency rows show why this matters, as the float nearest to 230.4 is
// slightly off, and more digits would bring that into the file.
void TestDeviceFileRules::realText_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 24.0f << "24";
    QTest::newRow("two places") << 1.25f << "1.25";
    QTest::newRow("six digits") << 0.1234567f << "0.123457";
    QTest::newRow("large") << 1234567.0f << "1.23457e+06";
    QTest::newRow("mains") << 230.4f << "230.4";
    QTest::newRow("frequency") << 49.98f << "49.98";
}

// The base64 checks don't depend on the row and simply run again with each one.
void TestDeviceFileRules::realText()
{
    QFETCH(float, value);
    QFETCH(QString, text);
    QCOMPARE(FileValues::real(value), text);
    QCOMPARE(FileValues::base64(QByteArray("\x01\x02\x03", 3)), QStringLiteral("AQID"));
    // The blank, the asterisk and the line feed are passed over, which leaves "AQID", the bytes 1,
    // 2, 3. The length 3 is given because the array is made from raw bytes, not from text.
    QCOMPARE(FileValues::fromBase64(u"A Q*I\nD"), QByteArray("\x01\x02\x03", 3));
}

// Which product elements are written depends on the object's class together with its product type,
// and for a Quennic3 on the revision too. When class and product don't fit each other, as in the
// last rows, no product element is expected at all.
void TestDeviceFileRules::chooser_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("revision");
    QTest::addColumn<QStringList>("elements");
    const QStringList none;
    QTest::newRow("Quennic3 6.1") << "Quennic3" << "OemQuennic" << "6.1" << QStringList{"Quennic", "Quennic3"};
    QTest::newRow("Quennic3 5.9") << "Quennic3" << "OemQuennic" << "5.9" << QStringList{"Quennic"};
    QTest::newRow("Quennic3 empty") << "Quennic3" << "OemQuennic" << "" << QStringList{"Quennic"};
    // The revision isn't weighed as a plain number: 16 is greater than 6.1 and still gives no
    // "Quennic3" element.
    QTest::newRow("Quennic3 16") << "Quennic3" << "OemQuennic" << "16" << QStringList{"Quennic"};
    // The revision alone isn't enough either. The object has to be of class Quennic3, or its
    // fields would not exist to be written.
    QTest::newRow("plain Quennic 6.1") << "Quennic" << "OemQuennic" << "6.1" << QStringList{"Quennic"};
    QTest::newRow("psu") << "QuennicPSU" << "OemQuennicPsu" << "1" << QStringList{"QuennicPSU"};
    QTest::newRow("dravin") << "Dravin" << "OemQuvDravin" << "1" << QStringList{"DravinCPU"};
    QTest::newRow("rm") << "QuennicRM" << "OemZunTrelvonet" << "1" << QStringList{"QuennicRM"};
    QTest::newRow("brontel") << "Brontel" << "OemQuvBrontel" << "1" << QStringList{"Brontel"};
    QTest::newRow("solvane") << "Solvane" << "OemSolvane" << "1" << QStringList{"Solvane"};
    QTest::newRow("ostavi") << "Ostavi" << "OemOstavix" << "1" << QStringList{"Ostavi"};
    QTest::newRow("caldrix") << "Caldrix" << "OemQuvCaldrix" << "1" << QStringList{"Caldrix"};
    QTest::newRow("pikkel") << "RDMDevice" << "OemQuvPikkel" << "1" << none;
    QTest::newRow("plain Device with product") << "Device" << "OemQuvBrontel" << "1" << none;
    QTest::newRow("node with product") << "NetworkNode" << "OemQuennic" << "6.1" << none;
    QTest::newRow("product object, other product") << "Brontel" << "OemQuvCaldrix" << "1" << none;
}

// Asks productElements directly and then compares with the elements that singleFile really writes,
// so the choice and the writing can't drift apart.
void TestDeviceFileRules::chooser()
{
    QFETCH(QString, cls);
    QFETCH(QString, product);
    QFETCH(QString, revision);
    QFETCH(QStringList, elements);
    std::unique_ptr<Device> d(DeviceHelpers::make(cls));
    d->setProduct_type(product);
    d->setRevision(revision);
    QCOMPARE(DeviceFileWriter::productElements(d.get()), elements);
    // The single-device file: node elements only for node objects.
    QStringList expected{"root", "Device"};
    if (qobject_cast<NetworkNode *>(d.get()))
        expected << "NetworkNode";
    if (qobject_cast<RDMDevice *>(d.get()))
        expected << "RDMDevice";
    expected << elements;
    // Numbered records such as "PortConfig_1" and the outputs "PSU1" and following are taken out
    // before the comparison, because their number depends on the device. "QuennicPSU" stays in, as
    // the test looks at the start of the name.
    QStringList written = elementNames(singleFile(d.get()));
    written.erase(std::remove_if(written.begin(), written.end(), [](const QString &n) { return n.contains(QLatin1Char('_')) || n.startsWith(QLatin1String("PSU")); }), written.end());
    QCOMPARE(written, expected);
}

// Covers the points where the two writers, or devices of one class, differ from each other. The
// table in attributeOrder holds the complete lists; here neighbours and counts are compared, such
// as what follows directly on "Scope".
void TestDeviceFileRules::deviceAttributesInOrder()
{
    std::unique_ptr<Device> d(fresh(QStringLiteral("Caldrix")));
    const QStringList names = attributeNames(singleFile(d.get()), QStringLiteral("Device"));
    QCOMPARE(names, (QStringList{"Longname", "IP", "Shortname", "Artnet3", "Bootmode", "DHCP", "Firmware_vers",
                                 "Devicetype", "ESTA", "IPconfig", "Last_conf", "Location", "Port_cnt", "MAC", "Port",
                                 "Product_type", "RDM", "Report", "Revision", "Screen_stat", "UBEA", "Webconf", "Status"}));
    // Broker values in list files only; battery group differs for Caldrix.
    const QStringList single = attributeNames(singleFile(d.get()), QStringLiteral("NetworkNode"));
    const QStringList list = attributeNames(listFile({d.get()}), QStringLiteral("NetworkNode"));
    QVERIFY(!single.contains("Scope") && list.contains("Scope"));
    QVERIFY(!single.contains("Battery") && list.contains("Battery"));
    // The "+ 1" comparisons ask for direct neighbours. In the list file the battery group follows
    // the broker values at once; in the single file of a Caldrix both groups are missing and
    // "Syslog_port" is followed directly by "Board_temp".
    QCOMPARE(list.indexOf("Scope") + 1, list.indexOf("Battery"));
    QCOMPARE(single.indexOf("Syslog_port") + 1, single.indexOf("Board_temp"));
    // 35 node settings and 28 device information values, the sizes of nodeSettings and info in
    // attributeOrder_data. An attribute added to the single file has to be counted here as well.
    QCOMPARE(single.size(), 35 + 28);
    // Brontel: BL_remote and RemoteIP change places between the writers.
    std::unique_ptr<Device> b(fresh(QStringLiteral("Brontel")));
    const QStringList bs = attributeNames(singleFile(b.get()), QStringLiteral("Brontel"));
    const QStringList bl = attributeNames(listFile({b.get()}), QStringLiteral("Brontel"));
    QCOMPARE(bs.indexOf("RemoteIP") + 1, bs.indexOf("BL_remote"));
    QCOMPARE(bl.indexOf("BL_remote") + 1, bl.indexOf("RemoteIP"));
    // Fan, filter and terminations for every generation: the first gateway
    // reports them too.
    for (const char *variant : {"V1.90", "Brontel2 V2.10", "xBrontel3"}) {
        auto *bn = qobject_cast<Brontel *>(b.get());
        // The device information is changed in a copy, so nothing reaches the device before
        // setDeviceInfo puts it back.
        DeviceInfo info = bn->getDeviceInfo();
        info.setSoftware_ver(QString::fromLatin1(variant));
        bn->setDeviceInfo(info);
        // The place of "SLXPageTimeout" was taken from bs, written before the loop. The comparison
        // therefore also needs the same number of names in front of it for each software text.
        QCOMPARE(attributeNames(singleFile(b.get()), QStringLiteral("Brontel")).mid(bs.indexOf("SLXPageTimeout") + 1),
                 (QStringList{"Port6Termination", "Port7Termination", "StaticFilter", "Fanspeed"}));
    }
    // The four-output board writes all four outputs.
    std::unique_ptr<Device> psu(fresh(QStringLiteral("QuennicPSU")));
    auto *pn = qobject_cast<NetworkNode *>(psu.get());
    DeviceInfo psuInfo = pn->getDeviceInfo();
    // The board text decides how many outputs are written. mid(5) skips root, Device, NetworkNode,
    // RDMDevice and QuennicPSU, which leaves the output elements alone.
    psuInfo.setCPUboard(QStringLiteral("QUV-71"));
    pn->setDeviceInfo(psuInfo);
    QCOMPARE(elementNames(singleFile(psu.get())).mid(5), (QStringList{"PSU1", "PSU2", "PSU3", "PSU4"}));
    // The same board in small letters counts as another board and gives one output: the text is
    // compared with its case.
    psuInfo.setCPUboard(QStringLiteral("quv-71"));
    pn->setDeviceInfo(psuInfo);
    QCOMPARE(elementNames(singleFile(psu.get())).mid(5), QStringList{"PSU1"});
    // The record kinds share one set of 24 attributes, and some leave a few out: 23 for the
    // QuennicRM, 21 for the Quennic3 and 20 for a buffer. A missing record would give the size 0,
    // so asking for number 16 also proves that so many are written.
    QCOMPARE(attributeNames(singleFile(b.get()), QStringLiteral("PortConfig_16")).size(), 24);
    std::unique_ptr<Device> rm(fresh(QStringLiteral("QuennicRM")));
    QCOMPARE(attributeNames(singleFile(rm.get()), QStringLiteral("PortConfig_16")).size(), 23);
    std::unique_ptr<Device> q3(fresh(QStringLiteral("Quennic3")));
    QCOMPARE(attributeNames(singleFile(q3.get()), QStringLiteral("PortConfig_4")).size(), 21);
    QCOMPARE(attributeNames(singleFile(d.get()), QStringLiteral("Buffer_8")).size(), 20);
    std::unique_ptr<Device> dr(fresh(QStringLiteral("Dravin")));
    QCOMPARE(attributeNames(singleFile(dr.get()), QStringLiteral("DravinCPU")).size(), 43);
    QCOMPARE(attributeNames(singleFile(d.get()), QStringLiteral("Caldrix")).size(), 32);
    // DNS "none": left out of list files, "0.0.0.0" in single-device files.
    qobject_cast<NetworkNode *>(d.get())->setDNS(QStringLiteral("none"));
    QVERIFY(!attributeNames(listFile({d.get()}), QStringLiteral("NetworkNode")).contains("DNS"));
    QVERIFY(singleFile(d.get()).contains("DNS=\"0.0.0.0\""));
}

// Each row names a class, the kind of file and one element, with its complete attribute list in
// file order. The lists are put together from shared groups, so a change to a group such as
// nodeSettings applies to each row built from it.
void TestDeviceFileRules::attributeOrder_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<bool>("list");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QStringList>("names");
    const QStringList nodeSettings = {"Protocol", "Timeout", "Net_rate", "Net_len", "IPmode", "Subnet", "Gateway", "DNS",
                                      "Domain", "MDNS", "Telnet", "DNS_discovery", "FTP", "Artnet3_net", "Artnet_broad",
                                      "ACNdraft", "Artnet4", "ChPrio", "Artnet2ip_index", "Artnet_remote", "TX_checksum",
                                      "RX_checksum", "Ethspeed_auto", "Ethduplex", "Ethspeed", "Menutimeout",
                                      "Screentimeout", "Screenevents", "PIN", "Debug", "Log_prio", "Log_target", "Log_src",
                                      "Syslog_IP", "Syslog_port"};
    const QStringList broker = {"Brokermode", "Broker_IP", "Broker_port", "Scope"};
    const QStringList battery = {"Battery", "BIOS_ver", "DOS_ver", "Voltage"};
    const QStringList info = {"Board_temp", "Board_vers", "CMOSram", "Cnt_failstart", "Cnt_poweron", "Cnt_uptime",
                              "Compiledate", "Compiletime", "Compile_vers", "Component_info", "CPUboard", "CPUmanufact",
                              "CPUtemp", "EEPROM", "Firmware", "Flashsize", "Maxtemp", "Mem_free", "Mem_used", "Part_nr",
                              "Prod_date", "Prog_size", "RAM", "Rep_date", "Serial", "Software_date", "Software_ver",
                              "XPR_date"};
    // The groups keep one order: settings, broker, battery, information. Broker values appear in
    // list files only. The battery group is in the Brontel's single file, whereas the Caldrix has
    // it only in the list file.
    QTest::newRow("node single Quennic") << "Quennic" << false << "NetworkNode" << nodeSettings + info;
    QTest::newRow("node list Quennic") << "Quennic" << true << "NetworkNode" << nodeSettings + broker + info;
    QTest::newRow("node single Brontel") << "Brontel" << false << "NetworkNode" << nodeSettings + battery + info;
    QTest::newRow("node list Caldrix") << "Caldrix" << true << "NetworkNode" << nodeSettings + broker + battery + info;
    QTest::newRow("node single Caldrix") << "Caldrix" << false << "NetworkNode" << nodeSettings + info;
    QTest::newRow("rdm") << "Ostavi" << true << "RDMDevice"
                         << QStringList{"RDMoE", "RDMflags", "RDMflags2", "Discovery_interv", "RDMoption"};
    const QStringList portNode = {"Ports_In", "Ports_Out", "Breaktime", "MAB", "DMX_len", "DMX_frames", "FrontLED",
                                  "Def_screen", "Contrast"};
    QTest::newRow("quennic") << "Quennic" << true << "Quennic" << portNode;
    QTest::newRow("solvane") << "Solvane" << false << "Solvane" << portNode;
    QTest::newRow("ostavi") << "Ostavi" << false << "Ostavi"
                            << QStringList{"Ports_In", "Ports_Out", "Breaktime", "MAB", "FrontLED", "Def_screen", "Contrast",
                                           "Demo", "LED_linear", "LED_sync", "Akku"};
    QTest::newRow("quennic3") << "Quennic3" << true << "Quennic3"
                              << QStringList{"MAC2", "Netmedia", "EncoderInvert", "DisplayRotate", "TFTP"};
    QTest::newRow("psu") << "QuennicPSU" << true << "QuennicPSU"
                         << portNode + QStringList{"Voltage_In1", "Voltage_In2", "Temp_Warn", "Temp_Shut", "Overload_Shuttime"};
    QTest::newRow("psu output") << "QuennicPSU" << false << "PSU1"
                                << QStringList{"Max_Current", "Ctrlmode", "Channel", "Sec_voltage", "Current_PSU"};
    QTest::newRow("rm") << "QuennicRM" << true << "QuennicRM"
                        << QStringList{"Ranging", "Dev_Profile", "Fanspeed", "Front_LED", "Beep", "Def_Screen",
                                       "Universetable", "Universeindex", "Multimerge"};
    const QStringList ports = {"Port_Conf", "In_Timeout", "Out_Timeout", "TX_Mode", "Mergemode", "RX_Sub", "RX_Uni",
                               "TX_Sub", "TX_Uni", "Break", "MAB", "MBB", "Prot_len", "Prot_stretch", "DMX_startcode",
                               "rdm", "rdm_disc", "State", "Priority", "RX_Mode", "Universes", "Mergev2", "Patchflags",
                               "DMXInPriority"};
    // Takes the list by value, so the shared one stays whole, and keeps the order of what remains.
    // Dropping "State", "Patchflags" and "DMXInPriority" from the 24 port attributes leaves 21.
    auto without = [](QStringList l, const QStringList &drop) {
        for (const QString &d : drop)
            l.removeAll(d);
        return l;
    };
    QTest::newRow("brontel ports") << "Brontel" << true << "PortConfig_1" << ports;
    QTest::newRow("rm ports") << "QuennicRM" << false << "PortConfig_16" << without(ports, {"DMXInPriority"});
    QTest::newRow("quennic3 ports") << "Quennic3" << false << "PortConfig_4"
                                    << without(ports, {"State", "Patchflags", "DMXInPriority"});
    QTest::newRow("buffers") << "Caldrix" << true << "Buffer_8"
                             << without(ports, {"MBB", "Prot_stretch", "State", "Universes"});
    // The Brontel list is cut where the two writers differ: the rows below put "BL_remote" and
    // "RemoteIP" between head and tail in either order and share the rest.
    const QStringList brontelHead = {"Ranging", "Universetable", "Universeindex", "Multimerge", "Beep", "Break", "MAB",
                                     "DMX_Frames", "Filter", "Timeouts"};
    const QStringList brontelTail = {"RemoteTimeout", "PB_Address", "PB_Buffermode", "SLMode", "SLXSavebuffer",
                                     "SLXOutbuffer", "SLXTime_In", "SLXTime_Out", "SLXDimTime_In", "SLXDimTime_Out",
                                     "SLXDim_Timeout", "SLXDimmode", "SLXPageTimeout"};
    const QStringList brontelReported = {"Port6Termination", "Port7Termination", "StaticFilter", "Fanspeed"};
    QTest::newRow("brontel list") << "Brontel" << true << "Brontel"
                                  << brontelHead + QStringList{"BL_remote", "RemoteIP"} + brontelTail + brontelReported;
    QTest::newRow("brontel single") << "Brontel" << false << "Brontel"
                                    << brontelHead + QStringList{"RemoteIP", "BL_remote"} + brontelTail + brontelReported;
    QTest::newRow("caldrix") << "Caldrix" << false << "Caldrix"
                             << QStringList{"FrontLED", "RemoteIP", "RemoteTimeout", "CX_remote", "MAnetRemote", "Ranging",
                                            "Demo", "ProfibusMaster", "Baud", "TSL", "Min_Tsdr", "Max_Tsdr", "Tquiet",
                                            "Tset", "TargetRotationTime", "GAP", "HighestStation", "MaxRetries", "BP_Flag",
                                            "MinSlaveInterval", "PollTimeout", "DataControlTime", "WatchdogTime",
                                            "SlaveCount", "Yoke_Start", "Yoke_Axis", "DMX_Start", "DMX_Channel",
                                            "ControlMask", "MA_Buffer", "MA_TriggerSend", "MA_TriggerRec"};
    // A high record number is asked for on purpose: if fewer than ten parameter sets or thirty
    // patch devices were written, the element would be missing and its empty list would fail the
    // row.
    QTest::newRow("parameter set") << "Caldrix" << true << "ParameterSet_10" << QStringList{"Name", "DMXCount", "ParameterBytes"};
    QTest::newRow("patch device") << "Caldrix" << true << "PatchDevice_30"
                                  << QStringList{"Param_Set", "YokeBuffer", "YokeStartAddress", "ExtraCh_Buffer",
                                                 "ExtraChannelStart", "ExtraChannelCount", "TelescopeNumber",
                                                 "TelescopeDiag", "IO_Type"};
    QTest::newRow("dravin") << "Dravin" << true << "DravinCPU"
                            << portNode + QStringList{"Demo", "Freq_Adjust", "Join_Setting", "Join_DMX", "Temp_Warn",
                                                      "Temp_Shut", "Dim_type", "Phase_con1", "Phase_con2", "Phase_con3",
                                                      "Voltage_calib1", "Voltage_calib2", "Voltage_calib3", "Voltage_nom",
                                                      "Max_Current1", "Max_Current2", "Max_Current3", "Max_Current",
                                                      "Failmask", "Failinvert", "Max_CurPerCube", "Offset", "Bypass_Time",
                                                      "Bypass_lvl", "Sync_Time", "Jit_Time", "Fan_Control",
                                                      "Voltage_Now1", "Voltage_Now2", "Voltage_Now3", "Freq_Now1",
                                                      "Freq_Now2", "Freq_Now3", "Current_NowAll"};
    // The device from marked has to hold at least two dimmer and two relay records and one
    // optional relay, otherwise these elements don't appear in the file.
    QTest::newRow("dimmer") << "Dravin" << false << "DimmerSetup_2"
                            << QStringList{"DMX_Addr", "Mode_Dim", "Dim_Curve", "Backup_Lvl", "Manual_Lvl", "Flag16Bit",
                                           "Baseload", "Bypass", "Priority", "Min_Lvl", "Max_Lvl", "Fade_In", "Fade_Out",
                                           "Dimctrl_msg", "Dimctrl_fail", "PWM", "Switch_Lvl", "IOffset", "Cur_Reduct",
                                           "Cubetemp", "Current_Out"};
    const QStringList relay = {"DMX_Addr", "Switch_Lvl", "Backup_Lvl", "Manual_Lvl", "Max_Current", "Out_Current",
                               "Flag16Bit", "Dimctrl_Fail"};
    QTest::newRow("relay") << "Dravin" << false << "RelaySetup_2" << relay;
    QTest::newRow("optional relay") << "Dravin" << true << "OptRelaySetup_1" << relay;
}

// Starts from a device filled by marked and then sets firmware, software text and board to fixed
// values, so that the expected lists hold for known conditions. The cast to NetworkNode means that
// a new row needs a class derived from it.
void TestDeviceFileRules::attributeOrder()
{
    QFETCH(QString, cls);
    QFETCH(bool, list);
    QFETCH(QString, element);
    QFETCH(QStringList, names);
    std::unique_ptr<Device> d(marked(cls));
    d->setFirmware_vers(2.5f);
    // A first gateway's software text, without the four-output board.
    auto *n = qobject_cast<NetworkNode *>(d.get());
    DeviceInfo info = n->getDeviceInfo();
    info.setSoftware_ver(QStringLiteral("V1.0"));
    // The row for "PSU1" keeps the board that marked gave the device; the others get a board that
    // differs from the "QUV-71" with its four outputs.
    if (element != QLatin1String("PSU1"))
        info.setCPUboard(QStringLiteral("QUV-70"));
    n->setDeviceInfo(info);
    const QByteArray file = list ? listFile({d.get()}) : singleFile(d.get());
    QCOMPARE(attributeNames(file, element), names);
}

// Four devices show the frame of a list file. The first takes Entry0 with all its elements. The
// configuration tool is left out but uses up number 1, so the third is Entry2, and the last device
// gets no entry.
void TestDeviceFileRules::listFrame()
{
    std::unique_ptr<Device> a(fresh(QStringLiteral("Quennic")));
    std::unique_ptr<Device> tool(fresh(QStringLiteral("Quennic")));
    tool->setDevicetype(QString::fromLatin1(DeviceFileWriter::ConfigurationTool));
    std::unique_ptr<Device> c(fresh(QStringLiteral("Brontel")));
    c->setDevicetype(QStringLiteral("Network routing device"));
    std::unique_ptr<Device> pikkel(new RDMDevice);
    pikkel->setProduct_type(QStringLiteral("OemQuvPikkel"));
    // The names are compared in two parts, cut after the first six. The second part has to be just
    // "Entry2" and "Device", which also proves that neither an Entry1 nor an Entry3 was written.
    QCOMPARE(elementNames(listFile({a.get(), tool.get(), c.get(), pikkel.get()})).mid(0, 6),
             (QStringList{"Listroot", "Entry0", "Device", "NetworkNode", "RDMDevice", "Quennic"}));
    // Entry2: another device type holds "Device" alone.
    QCOMPARE(elementNames(listFile({a.get(), tool.get(), c.get(), pikkel.get()})).mid(6),
             (QStringList{"Entry2", "Device"}));
    // An empty list, or one whose devices are all left out, still gives the root element, so the
    // file stays readable as a list.
    QCOMPARE(elementNames(listFile({})), QStringList{"Listroot"});
    QCOMPARE(elementNames(listFile({pikkel.get(), tool.get()})), QStringList{"Listroot"});
}

// Characters that would harm a file name are replaced one for one by a hyphen, so "A/B\C" keeps
// its length as "A-B-C". Letters outside ASCII stay as they are.
void TestDeviceFileRules::fileNames_data()
{
    QTest::addColumn<QString>("shortname");
    QTest::addColumn<QString>("expected");
    QTest::newRow("slashes") << "A/B\\C" << "A-B-C(10.0.0.5).xml";
    // The literal is split after "\x01" because a hex escape takes in every hex digit that
    // follows, and "c" is one.
    QTest::newRow("control characters") << QString::fromUtf8("a\tb\x01" "c") << "a-b-c(10.0.0.5).xml";
    // The name is built from a QChar because a plain literal would end at the NUL and leave
    // nothing to test.
    QTest::newRow("nul") << QString(QChar(0)) + "x" << "-x(10.0.0.5).xml";
    QTest::newRow("umlaut kept") << QString::fromUtf8("Bühne") << QString::fromUtf8("Bühne(10.0.0.5).xml");
}

void TestDeviceFileRules::fileNames()
{
    QFETCH(QString, shortname);
    QFETCH(QString, expected);
    QCOMPARE(FileValues::deviceFileName(shortname, QStringLiteral("10.0.0.5"), QStringLiteral(".xml")), expected);
}

// The rows show a chain of fallbacks: the setting itself if it is a folder, else the folder it
// lies in, else "Documents", else the home folder. Only one step up is tried: "work/gone" leads to
// "work", whereas "gone/list.xml" goes on to "Documents". The file itself need not exist; no
// "work/list.xml" is ever made here.
void TestDeviceFileRules::startFolder_data()
{
    // Paths under the test's home; "" is the setting unset.
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("documents"); // whether the documents folder exists
    QTest::addColumn<QString>("expected");
    QTest::newRow("a folder") << "work" << true << "work";
    QTest::newRow("a file's path") << "work/list.xml" << true << "work";
    QTest::newRow("unset") << "" << true << "Documents";
    QTest::newRow("its folder gone") << "gone/list.xml" << true << "Documents";
    QTest::newRow("a folder gone") << "work/gone" << true << "work";
    QTest::newRow("unset, no documents folder") << "" << false << ".";
    QTest::newRow("gone, no documents folder") << "gone/list.xml" << false << ".";
}

void TestDeviceFileRules::startFolder()
{
    QFETCH(QString, setting);
    QFETCH(bool, documents);
    QFETCH(QString, expected);
    QDir root(home.path());
    // Each row brings the folder into the state it needs, so the order of rows doesn't matter.
    // rmpath fails when there is nothing to remove, hence the second condition, and it removes
    // empty folders only, so nothing may be left in "Documents".
    if (documents)
        QVERIFY(root.mkpath(QStringLiteral("Documents")));
    else
        QVERIFY(root.rmpath(QStringLiteral("Documents")) || !root.exists(QStringLiteral("Documents")));
    // An unset setting has to stay empty. filePath of an empty name would give the home folder
    // itself, which exists, and the fallbacks would go untested.
    const QString value = setting.isEmpty() ? QString() : root.filePath(setting);
    // cleanPath folds the "." of the last rows into the plain home path, the form the comparison
    // needs.
    QCOMPARE(FileValues::startFolder(value), QDir::cleanPath(root.filePath(expected)));
}

// The file itself is proposed when it exists and its last suffix is one of the dialog's. In the
// other cases the result is what startFolder would find: "work/gone.alf" gives "work" and
// "gone/fw.alf" gives "Documents".
void TestDeviceFileRules::openStart_data()
{
    // Paths under the test's home; "" is the setting unset. The dialog opens
    // firmware files.
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("expected");
    QTest::newRow("a file of its kind") << "work/fw.alf" << "work/fw.alf";
    // The dialog's suffixes are handed over in small letters, so this row shows that case doesn't
    // count in the comparison.
    QTest::newRow("its other suffix, in capitals") << "work/FW.ALU" << "work/FW.ALU";
    QTest::newRow("a file of another kind") << "work/a.txt" << "work";
    // The end of the name decides: "fw.alf.txt" is a text file although ".alf" occurs in it.
    QTest::newRow("its suffix inside the name") << "work/fw.alf.txt" << "work";
    QTest::newRow("a folder") << "work" << "work";
    QTest::newRow("a file of its kind, gone") << "work/gone.alf" << "work";
    QTest::newRow("its folder gone") << "gone/fw.alf" << "Documents";
    QTest::newRow("unset") << "" << "Documents";
}

// An open dialog starts in the folder of the last file and proposes that
// file only when it is of the dialog's kind.
void TestDeviceFileRules::openStart()
{
    QFETCH(QString, setting);
    QFETCH(QString, expected);
    QDir root(home.path());
    // Made again here because the last rows of startFolder remove it, and two rows below fall back
    // to it.
    QVERIFY(root.mkpath(QStringLiteral("Documents")));
    // Empty files are enough, since only name and existence matter. "gone.alf" is missing from the
    // list on purpose, as its row needs a file that isn't there.
    for (const char *name : {"work/fw.alf", "work/FW.ALU", "work/a.txt", "work/fw.alf.txt"}) {
        QFile f(root.filePath(QLatin1String(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    const QString value = setting.isEmpty() ? QString() : root.filePath(setting);
    QCOMPARE(FileValues::openStart(value, {QStringLiteral("alf"), QStringLiteral("alu")}),
             QDir::cleanPath(root.filePath(expected)));
}

// The result lists the suffixes that tell one kind of file from another. Patterns that match any
// file add nothing, so "*.alf *.alu" followed by "*.*" still gives two. A suffix of several parts
// is kept whole, and one with a wildcard is left out because it names no fixed ending.
void TestDeviceFileRules::filterSuffixes_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("suffixes");
    QTest::newRow("one") << "XML File (*.xml)" << QStringList{"xml"};
    QTest::newRow("two, then any file") << "Firmware Files (*.alf *.alu);;All Files(*.*)" << QStringList{"alf", "alu"};
    QTest::newRow("two dots") << "Archive (*.tar.gz)" << QStringList{"tar.gz"};
    QTest::newRow("any file") << "All Files(*.*)" << QStringList{};
    QTest::newRow("star") << "Everything (*)" << QStringList{};
    QTest::newRow("wildcard in the suffix") << "Logs (*.lo?)" << QStringList{};
}

void TestDeviceFileRules::filterSuffixes()
{
    QFETCH(QString, filter);
    // QTEST compares with the column of that name in the current row, so no QFETCH is needed for
    // the expected value.
    QTEST(FileValues::filterSuffixes(filter), "suffixes");
}

// Feeds in texts that a file system or XML doesn't take as they are: a name that is too long,
// control characters, a lone surrogate and raw bytes. The results have to be usable all the same,
// without failing or losing the readable part.
void TestDeviceFileRules::unsafeTextsStillParse()
{
    // 300 bytes of two-byte characters: cut at a character boundary.
    const QString longName(150, QChar(0x00FC));
    // 151 characters of two bytes make 302 bytes. The address and suffix at the end take 14 of the
    // 255 allowed, so 241 remain, an odd number: 120 characters fit, and a cut by bytes alone
    // would split the next one.
    const QString name = FileValues::deviceFileName(longName + QChar(0x00FC), QStringLiteral("10.0.0.5"), QStringLiteral(".xml"));
    QVERIFY(name.toUtf8().size() <= 255);
    QVERIFY(name.endsWith(QStringLiteral("(10.0.0.5).xml")));
    QCOMPARE(QString::fromUtf8(name.toUtf8()), name);

    std::unique_ptr<Device> d(fresh(QStringLiteral("Ostavi")));
    // XML 1.0 allows none of these three characters, not even as a reference, so they have to be
    // gone from the file. "abc" below shows that the rest closes up without a replacement.
    d->setShortname(QStringLiteral("a") + QChar(0) + QStringLiteral("b\x02") + QChar(0xD800) + QStringLiteral("c"));
    // The length 12 is given because the bytes start with a NUL: two control bytes, the nine
    // characters of "QUV-State" and 0xff.
    d->setStatus(QByteArray("\x00\x01QUV-State\xff", 12));
    const QByteArray file = singleFile(d.get());
    QXmlStreamReader r(file);
    // The reader finds an error only when it gets there, so the whole file is read before hasError
    // is asked.
    while (!r.atEnd())
        r.readNext();
    QVERIFY2(!r.hasError(), qPrintable(r.errorString()));
    QVERIFY(file.contains("Shortname=\"abc\""));
    QVERIFY(file.contains("QUV-State"));
}

// Each row gives the status, whether anything was applied, and the short name afterwards; "before"
// means the device kept its own. A wrong kind of file or product is refused with the device
// untouched, while a file that breaks off later keeps what was read up to the break.
void TestDeviceFileRules::importRefusals_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("applied");
    QTest::addColumn<QString>("shortname");
    using S = DeviceImport::Status;
    QTest::newRow("list file") << "<Listroot><Entry0><Device Product_type=\"OemSolvane\" Shortname=\"x\"/></Entry0></Listroot>"
                               << int(S::ListFile) << false << "before";
    QTest::newRow("product mismatch") << "<root><Device Product_type=\"OemOstavix\" Shortname=\"x\"/></root>"
                                      << int(S::ProductMismatch) << false << "before";
    QTest::newRow("no product attribute") << "<root><Device Shortname=\"x\"/></root>" << int(S::ProductMismatch) << false << "before";
    // The text ends inside a start tag. The elements before it are complete, so their values are
    // already on the device when the error shows up, and applied is true together with XmlError.
    QTest::newRow("truncated") << "<root><Device Product_type=\"OemSolvane\" Shortname=\"x\"/><Solvane Breaktime=\"7\"/><Solv"
                               << int(S::XmlError) << true << "x";
    QTest::newRow("older layout, other product") << "<Plexivance><OEM Code=\"31570\"/><Shortname a=\"x\"/></Plexivance>"
                                                 << int(S::ProductMismatch) << false << "before";
    // In the older layout the number in "OEM" takes the place of the product type; 31569 is
    // accepted for a Solvane and 31570 in the row above is not. Blanks in the name are trimmed and
    // runs of them reduced to one.
    QTest::newRow("older layout") << "<Plexivance><OEM Code=\"31569\"/><Shortname a=\" x  y \"/></Plexivance>"
                                  << int(S::Ok) << true << "x y";
    // Without a "Device" element there is no product to compare, and the import goes ahead. This
    // differs from a "Device" element that lacks the product attribute, which is refused above.
    QTest::newRow("no Device element") << "<root><Solvane Breaktime=\"7\"/></root>" << int(S::Ok) << true << "before";
    // A reference to character 4 is an error in XML 1.0 and would end the reading. It has to be
    // taken out of the text before the parser sees it.
    QTest::newRow("ctrl-4 reference removed") << "<root><Device Product_type=\"OemSolvane\" Shortname=\"a&#x4;b\"/></root>"
                                              << int(S::Ok) << true << "ab";
    QTest::newRow("unknown names") << "<root><Future a=\"1\"/><Device Product_type=\"OemSolvane\" Unknown=\"1\"/></root>"
                                   << int(S::Ok) << true << "before";
}

void TestDeviceFileRules::importRefusals()
{
    QFETCH(QString, text);
    QFETCH(int, status);
    QFETCH(bool, applied);
    QFETCH(QString, shortname);
    std::unique_ptr<Device> d(fresh(QStringLiteral("Solvane")));
    d->setShortname(QStringLiteral("before"));
    const DeviceImport::Result r = DeviceImport::importText(text, d.get(), true);
    QCOMPARE(int(r.status), status);
    QCOMPARE(r.applied, applied);
    QCOMPARE(d->getShortname(), shortname);
    // Holds for the truncated row: the break time stands in the element just before the cut, so
    // values of product elements survive the error as well.
    if (r.status == DeviceImport::Status::XmlError)
        QCOMPARE(qobject_cast<Solvane *>(d.get())->getBreaktime(), 7);
}

// With replaceIP set, the file's address goes to the new address only if a single device can have
// it; otherwise that stays empty. The configuration becomes "manual" in each of those rows, even
// when the address was skipped. Without replaceIP neither changes, and the file's "dhcp" isn't
// taken in any row.
void TestDeviceFileRules::importDeviceRules_data()
{
    QTest::addColumn<bool>("replaceIP");
    QTest::addColumn<QString>("fileIP");
    QTest::addColumn<QString>("newIP");
    QTest::addColumn<QString>("ipconfig");
    QTest::newRow("replace") << true << "10.1.2.3" << "10.1.2.3" << "manual";
    QTest::newRow("keep") << false << "10.1.2.3" << "" << "emptyconf";
    QTest::newRow("broadcast skipped") << true << "255.255.255.255" << "" << "manual";
    QTest::newRow("zero skipped") << true << "0.0.0.0" << "" << "manual";
    QTest::newRow("multicast skipped") << true << "239.1.1.1" << "" << "manual";
    QTest::newRow("reserved skipped") << true << "240.0.0.1" << "" << "manual";
    QTest::newRow("not an address") << true << "10.1.2" << "" << "manual";
}

// Prepares a device on which some values are known and others not: the revision is set and the
// firmware is 0. One file then shows which of its values fill a gap and which may not replace what
// the device reported.
void TestDeviceFileRules::importDeviceRules()
{
    QFETCH(bool, replaceIP);
    QFETCH(QString, fileIP);
    QFETCH(QString, newIP);
    QFETCH(QString, ipconfig);
    std::unique_ptr<Device> d(fresh(QStringLiteral("QuennicRM")));
    d->setIP(QStringLiteral("127.0.0.3"));
    d->setRevision(QStringLiteral("5.9"));
    d->setFirmware_vers(0.0f);
    // Puts the extra attributes directly behind the tag name, so "Product_type" comes after them
    // in the text. The product check therefore can't rely on being reached before the other
    // values.
    const QString text = singleDeviceText(QStringLiteral("OemZunTrelvonet"), QString())
                             .replace(QStringLiteral("<Device "),
                                      QStringLiteral("<Device IP=\"%1\" IPconfig=\"dhcp\" Revision=\"6.1\" MAC=\"1:2\" "
                                                     "Firmware_vers=\"2.5\" Bootmode=\"-56\" ").arg(fileIP));
    const DeviceImport::Result r = DeviceImport::importText(text, d.get(), replaceIP);
    QCOMPARE(r.status, DeviceImport::Status::Ok);
    // The present address stays even when the file's is accepted: it is where the device is
    // reached now, and the wanted one is held apart in the new address.
    QCOMPARE(d->getIP(), QStringLiteral("127.0.0.3"));
    QCOMPARE(d->getNew_IP(), newIP);
    QCOMPARE(d->getIPconfig(), ipconfig);
    QCOMPARE(d->getRevision(), QStringLiteral("5.9")); // only while unknown
    QCOMPARE(d->getMAC(), QStringLiteral("1:2"));       // was "mac unknown"
    QCOMPARE(d->getFirmware_vers(), 2.5f);               // was 0
    // A byte field written unsigned takes no sign: refused, named, kept.
    QCOMPARE(d->getBootmode(), QuennicRM().getBootmode());
    QCOMPARE(r.refused.size(), 1);
    QCOMPARE(r.refused.front().attribute, QStringLiteral("Bootmode"));
    QCOMPARE(r.refused.front().why, ElementRules::Refusal::Why::OutOfRange);
}

// Elements for a class the device doesn't belong to have to be skipped without an error, even when
// the product type fits.
void TestDeviceFileRules::importClassChecks()
{
    // A plain Quennic has no Quennic3 fields or port records: skipped.
    std::unique_ptr<Device> q(fresh(QStringLiteral("Quennic")));
    // Compared with a copy: fresh objects take the clock for their dates.
    const std::unique_ptr<Device> untouched(cloneDevice(q.get()));
    const DeviceImport::Result r = DeviceImport::importText(
        singleDeviceText(QStringLiteral("OemQuennic"), QStringLiteral("<Quennic3 TFTP=\"1\"/><PortConfig_1 RX_Uni=\"5\"/>"
                                                                       "<PSU1 Channel=\"3\"/><Caldrix TSL=\"1\"/>")),
        q.get(), false);
    QCOMPARE(r.status, DeviceImport::Status::Ok);
    QVERIFY(DeviceHelpers::sameFields(q.get(), untouched.get()));
    // Without a "Device" element only the device's own class counts.
    std::unique_ptr<Device> c(fresh(QStringLiteral("Caldrix")));
    // The first two elements belong to other classes and are passed over; reading goes on, and the
    // Caldrix value behind them still arrives.
    DeviceImport::importText(QStringLiteral("<root><Brontel Break=\"1\"/><DimmerSetup_1 DMX_Addr=\"3\"/><Caldrix TSL=\"77\"/></root>"),
                             c.get(), false);
    QCOMPARE(qobject_cast<Caldrix *>(c.get())->getTSL(), 77);
}

// From firmware 2.10 on the mode bytes are translated, below that they are taken as they stand.
// The bytes 15, 11, 18, 6 become 1, 1, 16, 0 with 2.10 and remain 0f 0b 12 06 with 2.09, so the
// two rows hold the limit from both sides.
void TestDeviceFileRules::importModeBytes_data()
{
    QTest::addColumn<float>("firmware");
    QTest::addColumn<int>("size");
    QTest::addColumn<QByteArray>("modes");
    QTest::newRow("2.10") << 2.10f << 80 << QByteArray::fromHex("01011000");
    QTest::newRow("2.09") << 2.09f << 80 << QByteArray::fromHex("0f0b1206");
    QTest::newRow("short array, whole blocks only") << 2.5f << 25 << QByteArray::fromHex("010112");
}

void TestDeviceFileRules::importModeBytes()
{
    QFETCH(float, firmware);
    QFETCH(int, size);
    QFETCH(QByteArray, modes);
    // Mode bytes 15, 11, 18, 6 in blocks 0-3, then 1 and 5 (untouched).
    QByteArray ports(size, '\0');
    const quint8 in[] = {15, 11, 18, 6};
    // The data is made of blocks of ten bytes with the mode at offset 5, which gives the places 5,
    // 15, 25 and 35. With 25 bytes only the first two lie inside the array, so the size has to be
    // tested before each access.
    for (int b = 0; b < 4; ++b) {
        if (b * 10 + 5 < size)
            ports[b * 10 + 5] = char(in[b]);
    }
    std::unique_ptr<Device> d(fresh(QStringLiteral("Dravin")));
    d->setFirmware_vers(firmware);
    DeviceImport::importText(singleDeviceText(QStringLiteral("OemQuvDravin"),
                                              QStringLiteral("<DravinCPU Ports_Out=\"%1\"/>").arg(FileValues::base64(ports))),
                             d.get(), false);
    const QByteArray out = qobject_cast<Quennic *>(d.get())->getPorts_Out();
    QCOMPARE(out.size(), size);
    for (int b = 0; b < 4 && b * 10 + 5 < size; ++b)
        QCOMPARE(int(quint8(out[b * 10 + 5])), int(quint8(modes[b])));
    // Only the mode bytes change.
    for (int i = 0; i < size; ++i) {
        if (i % 10 != 5)
            QCOMPARE(out[i], ports[i]);
    }
}

// Runs the same kinds of port values through three firmware versions and through another class,
// because the merge and universe rules depend on both.
void TestDeviceFileRules::importPortRules()
{
    // Revision and firmware have to be on the device before the import, since the rules are chosen
    // by them while the file is read. The text carries no firmware of its own, and the caller owns
    // the device returned.
    auto import = [](const QString &revision, float firmware, const QString &ports) {
        auto *d = qobject_cast<Brontel *>(fresh(QStringLiteral("Brontel")));
        d->setRevision(revision);
        d->setFirmware_vers(firmware);
        DeviceImport::importText(singleDeviceText(QStringLiteral("OemQuvBrontel"), ports), d, false);
        return std::unique_ptr<Brontel>(d);
    };
    // Records 1 and 2 are not made inputs, nor the time-out from record 5
    // on cleared, whatever the revision: the file's values stand.
    auto b = import(QStringLiteral("10"), 3.5f,
                    QStringLiteral("<PortConfig_1 Port_Conf=\"0\"/><PortConfig_3 Port_Conf=\"1\" In_Timeout=\"9\"/>"
                                   "<PortConfig_5 In_Timeout=\"9\"/>"));
    QCOMPARE(b->getPortConfig()[0]->getPort_Conf(), quint8(0));
    QCOMPARE(b->getPortConfig()[2]->getPort_Conf(), quint8(1));
    QCOMPARE(b->getPortConfig()[2]->getIn_Timeout(), 9);
    QCOMPARE(b->getPortConfig()[4]->getIn_Timeout(), 9);
    // The merge and universe-list rules between 2.0 and 3.0.
    b = import(QStringLiteral("2.0"), 2.5f,
               QStringLiteral("<PortConfig_1 Mergemode=\"9000\" Mergev2=\"7\" RX_Uni=\"300\" Universes=\"\"/>"
                              "<PortConfig_2 Mergemode=\"100\"/><PortConfig_3 Mergemode=\"0\" Mergev2=\"7\"/>"));
    // The pointer belongs to the device in b, so it may be used only until b is given a new device
    // further down.
    const PortConfig *p = b->getPortConfig()[0];
    QCOMPARE(p->getMergemode(), quint16(0));
    // 9000 is 0x2328. Without the top three bits of the word it is 0x0328, or 808, and with
    // 0x10000 added the result is 66344. The 7 that the file gives for "Mergev2" is replaced, and
    // the old merge mode ends at 0.
    QCOMPARE(p->getMergev2(), qint32((9000 & ~0xE000) | 0x10000));
    QCOMPARE(p->getUniverses().size(), 32);
    // The empty universe list is filled from "RX_Uni": 300 is 0x012c, stored with the high byte
    // first in a list of 32 bytes.
    QCOMPARE(p->getUniverses().left(2), QByteArray::fromHex("012c"));
    // 100 has none of the top three bits, so it moves over unchanged and without the 0x10000. In
    // the next record the merge mode is 0, there is nothing to move, and the file's own 7 stays.
    QCOMPARE(b->getPortConfig()[1]->getMergev2(), 100);
    QCOMPARE(b->getPortConfig()[2]->getMergemode(), quint16(0));
    QCOMPARE(b->getPortConfig()[2]->getMergev2(), 7);
    // Buffers of the rail controller: none of the four rules.
    std::unique_ptr<Device> c(fresh(QStringLiteral("Caldrix")));
    c->setRevision(QStringLiteral("1.0"));
    c->setFirmware_vers(2.5f);
    DeviceImport::importText(singleDeviceText(QStringLiteral("OemQuvCaldrix"),
                                              QStringLiteral("<Buffer_1 Port_Conf=\"0\" Mergemode=\"9000\" Mergev2=\"7\"/>"
                                                             "<Buffer_6 In_Timeout=\"9\"/>")),
                             c.get(), false);
    // Same firmware and same numbers as for the Brontel above, but here 9000 and 7 stay in their
    // own fields: the conversion belongs to port records, not to buffers.
    const QList<PortConfig *> buffers = qobject_cast<Caldrix *>(c.get())->getBuffer();
    QCOMPARE(buffers[0]->getPort_Conf(), quint8(0));
    QCOMPARE(buffers[0]->getMergemode(), quint16(9000));
    QCOMPARE(buffers[0]->getMergev2(), 7);
    QCOMPARE(buffers[5]->getIn_Timeout(), 9);
    // 3.0 already lies outside the range of the conversion. The merge mode stays at 9000 and the
    // empty universe list remains empty.
    b = import(QStringLiteral("2.0"), 3.0f, QStringLiteral("<PortConfig_1 Mergemode=\"9000\" Mergev2=\"7\" Universes=\"\"/>"));
    QCOMPARE(b->getPortConfig()[0]->getMergemode(), quint16(9000));
    QCOMPARE(b->getPortConfig()[0]->getMergev2(), 7);
    QVERIFY(b->getPortConfig()[0]->getUniverses().isEmpty());
}

// Record numbers in the file count from 1 and the list from 0, so "Buffer_8" is the last of eight,
// at index 7. A leading zero is accepted. A number out of range, a missing number or one that is
// no number leaves all buffers alone.
void TestDeviceFileRules::importRecordBounds_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<int>("changed"); // index of the buffer changed, -1 none
    QTest::newRow("Buffer_03") << "Buffer_03" << 2;
    QTest::newRow("Buffer_8") << "Buffer_8" << 7;
    QTest::newRow("Buffer_9") << "Buffer_9" << -1;
    QTest::newRow("Buffer_0") << "Buffer_0" << -1;
    QTest::newRow("Buffer_x") << "Buffer_x" << -1;
    QTest::newRow("Buffer") << "Buffer" << -1;
    QTest::newRow("Buffer_-1") << "Buffer_-1" << -1;
}

// Looks at all eight buffers and not just the one meant, so a value that lands in a neighbouring
// record fails the row too. Buffers start with the universe 0, which makes the 42 stand out.
void TestDeviceFileRules::importRecordBounds()
{
    QFETCH(QString, element);
    QFETCH(int, changed);
    std::unique_ptr<Device> d(fresh(QStringLiteral("Caldrix")));
    DeviceImport::importText(singleDeviceText(QStringLiteral("OemQuvCaldrix"),
                                              QStringLiteral("<%1 RX_Uni=\"42\" MBB=\"9 µs\"/>").arg(element)),
                             d.get(), false);
    const QList<PortConfig *> buffers = qobject_cast<Caldrix *>(d.get())->getBuffer();
    QCOMPARE(buffers.size(), 8);
    for (int i = 0; i < buffers.size(); ++i) {
        QCOMPARE(buffers[i]->getRX_Uni(), i == changed ? 42 : 0);
        QCOMPARE(buffers[i]->getMBB(), PortConfig().getMBB()); // never read for buffers
    }
}

// One list file gathers the special cases of the reader. Its three devices are found by their
// "Device" elements in file order; the entry names 0, 9 and X don't matter. Elements after a
// "Device" go to that device until the next one starts.
void TestDeviceFileRules::listReaderCases()
{
    const QByteArray file = R"(<?xml version="1.0"?>
<Listroot>
<NetworkNode Protocol="before any device"/>
<Entry0>
<Device Product_type="OemQuennic" Devicetype="x" IP="224.0.0.5"/>
<NetworkNode Serial="S1" DNS="none" Domain="none"/>
<Quennic Ports_Out="AQID" Breaktime="99"/>
<Quennic3 TFTP="-1"/>
<PortConfig_2 RX_Uni="7"/><PortConfig_5 RX_Uni="8"/>
<NetworkNode Protocol="after"/>
</Entry0>
<Entry9>
<Device Product_type="OemQuvDravin" IP="Added Device3"/>
<DravinCPU/>
<DimmerSetup_3 DMX_Addr="30"/><DimmerSetup_25 DMX_Addr="250"/><OptRelaySetup_2 DMX_Addr="2"/><OptRelaySetup_4 DMX_Addr="4"/>
<RelaySetup_1 DMX_Addr="1"/>
</Entry9>
<EntryX>
<Device Product_type="OemQuennicPsu"/>
<QuennicPSU/>
<PSU3 Channel="2"/>
</EntryX>
</Listroot>)";
    DeviceListReader::Result r = DeviceListReader::read(file);
    QCOMPARE(r.status, DeviceListReader::Status::Ok);
    QCOMPARE(r.devices.size(), size_t(3));

    // The product type says only "OemQuennic"; the "Quennic3" element turns the device into the
    // richer class. Values read before that point, such as the break time 99, have to be carried
    // over to the new object.
    auto *q = qobject_cast<Quennic3 *>(r.devices[0].get());
    QVERIFY(q);
    QCOMPARE(q->getIP(), QStringLiteral("ip unknown")); // multicast is no destination
    QCOMPARE(q->getBreaktime(), 99);
    QCOMPARE(q->getPorts_Out(), QByteArray::fromHex("010203")); // carried from "Quennic"
    // "-1" counts as set, in the way toSignedFlag reads it.
    QCOMPARE(q->getTFTP(), quint8(1));
    // Record 2 is index 1. Record 5 lies beyond the four that a Quennic3 has, and the list isn't
    // made longer for it.
    QCOMPARE(q->getPortConfig()[1]->getRX_Uni(), 7);
    QCOMPARE(q->getPortConfig().size(), 4);
    // The element in front of the first device had no device to go to. Of the two inside the
    // entry, the second sets the protocol.
    QCOMPARE(q->getProtocol(), QStringLiteral("after"));
    // The second NetworkNode element replaced the device information.
    QCOMPARE(q->getDeviceInfo().getSerial(), DeviceInfo().getSerial());
    // "none" in the file isn't stored as an address: the value equals that of a new node.
    QCOMPARE(q->getDNS(), NetworkNode().getDNS());

    auto *d = qobject_cast<Dravin *>(r.devices[1].get());
    QVERIFY(d);
    // Not every text that is no address is thrown away: this one stays, whereas the multicast
    // address of the first device became "ip unknown".
    QCOMPARE(d->getIP(), QStringLiteral("Added Device3"));
    // Record 3 arrives first, so records 1 and 2 are made along with it and hold defaults. The
    // optional relays grow to two in the same way, and their number 4 is ignored like the 25 here.
    QCOMPARE(d->getDimmerSetup().size(), 3); // grown with defaults, 25 ignored
    QCOMPARE(d->getDimmerSetup()[2]->getDMX_Addr(), 30);
    QCOMPARE(d->getDimmerSetup()[0]->getDMX_Addr(), 0);
    QCOMPARE(d->getOptRelaySetup().size(), 2);
    QCOMPARE(d->getOptRelaySetup()[1]->getDMX_Addr(), 2);
    QCOMPARE(d->getRelaySetup().size(), 1);

    auto *p = qobject_cast<QuennicPSU *>(r.devices[2].get());
    QVERIFY(p);
    QCOMPARE(p->getPSU3()->getChannel(), 2);
    QVERIFY(DeviceHelpers::allDistinct(DeviceHelpers::records(p)));
}

// Anything other than a complete list gives no devices, even when some were read before the
// problem appeared. In contrast to the import, a file that is cut off leaves nothing behind. A
// list without entries is a valid file, an empty file is not.
void TestDeviceFileRules::listReaderRefusals_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("status");
    using S = DeviceListReader::Status;
    QTest::newRow("single-device file") << QByteArray("<root><Device Product_type=\"OemSolvane\"/></root>") << int(S::SingleDeviceFile);
    QTest::newRow("root after a device") << QByteArray("<Listroot><Entry0><Device/></Entry0><root/></Listroot>") << int(S::SingleDeviceFile);
    QTest::newRow("older layout") << QByteArray("<Plexivance/>") << int(S::SingleDeviceFile);
    QTest::newRow("cut off") << QByteArray("<Listroot><Entry0><Device Shortname=\"a\"/><Sol") << int(S::XmlError);
    QTest::newRow("empty list") << QByteArray("<Listroot/>") << int(S::Ok);
    QTest::newRow("empty file") << QByteArray() << int(S::XmlError);
}

void TestDeviceFileRules::listReaderRefusals()
{
    QFETCH(QByteArray, file);
    QFETCH(int, status);
    const DeviceListReader::Result r = DeviceListReader::read(file);
    QCOMPARE(int(r.status), status);
    QVERIFY(r.devices.empty()); // nothing half-read is installed
}

// A byte may be written from -128 to 255, so -1 and 255 both give ff, while a word takes 0 to
// 65535 and no sign. Hex needs a small "0x" and digits behind it, no more than the item can hold.
// Words come out with the high byte first: 4660 is 0x1234.
void TestDeviceFileRules::paramItems_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("bytes");
    // A value that is no number of its place leaves the item out (no
    // bytes: the whole set is refused), never its low bits or a 0.
    const QByteArray refused;
    QTest::newRow("byte hex") << "Byte" << "0x1F" << QByteArray::fromHex("1f");
    QTest::newRow("byte dec") << "Byte" << "31" << QByteArray::fromHex("1f");
    QTest::newRow("byte -1, read signed") << "Byte" << "-1" << QByteArray::fromHex("ff");
    QTest::newRow("byte -128") << "Byte" << "-128" << QByteArray::fromHex("80");
    QTest::newRow("byte -129") << "Byte" << "-129" << refused;
    QTest::newRow("byte 255") << "Byte" << "255" << QByteArray::fromHex("ff");
    QTest::newRow("byte 300") << "Byte" << "300" << refused;
    QTest::newRow("byte 0x123") << "Byte" << "0x123" << refused;
    QTest::newRow("byte 0x5") << "Byte" << "0x5" << QByteArray::fromHex("05");
    QTest::newRow("byte 0X1F") << "Byte" << "0X1F" << refused;
    QTest::newRow("byte x alone") << "Byte" << "x" << refused;
    QTest::newRow("byte 0x alone") << "Byte" << "0x" << refused;
    QTest::newRow("byte 0x-1") << "Byte" << "0x-1" << refused;
    QTest::newRow("word hex") << "Word" << "0x1234" << QByteArray::fromHex("1234");
    QTest::newRow("word dec") << "Word" << "4660" << QByteArray::fromHex("1234");
    QTest::newRow("word 0x12") << "Word" << "0x12" << QByteArray::fromHex("0012");
    QTest::newRow("word 65535") << "Word" << "65535" << QByteArray::fromHex("ffff");
    QTest::newRow("word 70000") << "Word" << "70000" << refused;
    QTest::newRow("word 0x12345") << "Word" << "0x12345" << refused;
    QTest::newRow("word -1") << "Word" << "-1" << refused;
    // Each part between commas is one byte and follows the same kind of limits. One bad part
    // refuses the entire array, because leaving it out would move the bytes after it.
    QTest::newRow("array") << "Array" << "1,2,0x03" << QByteArray::fromHex("010203");
    QTest::newRow("array gap") << "Array" << "1,,2" << refused;
    QTest::newRow("array empty") << "Array" << "" << refused;
    QTest::newRow("array 256") << "Array" << "1,256" << refused;
    QTest::newRow("array blanks") << "Array" << " 7 " << QByteArray::fromHex("07");
    for (const char *text : {"nan", "inf", "-inf", "1e999", "33z66"}) {
        QTest::addRow("byte %s", text) << "Byte" << text << refused;
        QTest::addRow("word %s", text) << "Word" << text << refused;
        // The leading "1," is a valid part, so these rows show that it isn't kept when the part
        // behind it is refused.
        QTest::addRow("array %s", text) << "Array" << (QStringLiteral("1,") + QLatin1String(text)) << refused;
    }
    // No-break and other wide blanks around a number are skipped here, unlike in toInt and the
    // other whole-number readers of valueWords.
    QTest::newRow("byte no-break spaces") << "Byte" << "\u00a031\u00a0" << QByteArray::fromHex("1f");
    QTest::newRow("word no-break spaces") << "Word" << "\u00a04660\u2003" << QByteArray::fromHex("1234");
    QTest::newRow("array no-break spaces") << "Array" << "\u00a07,\u00a08" << QByteArray::fromHex("0708");
    // An unknown type is no refusal: it gives an item without bytes, which adds nothing to the set
    // and lets the rest of the file count.
    QTest::newRow("other type") << "Foo" << "1" << QByteArray();
}

// Empty expected bytes stand for two results that itemBytes keeps apart: no item at all for a
// refusal, and an item of length 0 for the unknown type. The type "Foo" in the condition separates
// them.
void TestDeviceFileRules::paramItems()
{
    QFETCH(QString, type);
    QFETCH(QString, value);
    QFETCH(QByteArray, bytes);
    ParamSetFile::Refusal refusal;
    const std::optional<QByteArray> item = ParamSetFile::itemBytes(type, value, &refusal);
    // Only an item of a known type appends bytes; one of them refused names
    // its type and the text.
    if (bytes.isEmpty() && type != u"Foo") {
        QVERIFY(!item);
        QCOMPARE(refusal.item, type);
        // For an array the text named may be just the part at fault, so it is enough that it
        // occurs in the value.
        QVERIFY2(value.contains(refusal.text), qPrintable(refusal.text));
        return;
    }
    // Has to come before the comparison: QVERIFY leaves the function when there is no item, so the
    // value is read only if it exists.
    QVERIFY(item);
    QCOMPARE(*item, bytes);
}

// Parsing and storing are two steps: parse collects name, count, bytes and refusals, and store
// changes the set only if the result as a whole is good. The same set is used throughout, so each
// failed store is checked against what an earlier one left there.
void TestDeviceFileRules::paramFile()
{
    ParameterSet set;
    set.setName(QStringLiteral("old"));
    set.setDMXCount(5);
    // Items count only after "Data"; the first attribute decides.
    ParamSetFile::Result r = ParamSetFile::parse(
        "<Set><Name Value=\"Spot\"/><DMXChan Count=\"24\"/><X Byte=\"9\"/><Data/>"
        "<I Byte=\"1\"/><I Foo=\"1\" Byte=\"2\"/><Name Byte=\"3\"/><I Word=\"0x0405\"/></Set>");
    QVERIFY(ParamSetFile::store(r, &set));
    QCOMPARE(set.getName(), QStringLiteral("Spot"));
    QCOMPARE(set.getDMXCount(), 24);
    // "X" stands before "Data" and is ignored. Then come 01, nothing for the item whose first
    // attribute is "Foo", 03 from an element that happens to be called "Name", and 04 05 from the
    // word. The items count although "Data" is already closed.
    QCOMPARE(set.getParameterBytes(), QByteArray::fromHex("01030405"));

    // Without Name/DMXChan the set keeps its own.
    r = ParamSetFile::parse("<Set><Name/><Data/></Set>");
    QVERIFY(ParamSetFile::store(r, &set));
    QCOMPARE(set.getName(), QStringLiteral("Spot"));
    QCOMPARE(set.getDMXCount(), 24);
    // "Data" without items is a valid, empty set. It clears the old bytes, whereas a missing name
    // or count leaves the old value in place.
    QVERIFY(set.getParameterBytes().isEmpty());
    // A value that is no number of its place stores nothing, and is named
    // with its line: a count, or an item (the bytes after it would move).
    set.setParameterBytes("keep");
    r = ParamSetFile::parse("<Set><DMXChan v=\"abc\"/><Data/></Set>");
    QVERIFY(!ParamSetFile::store(r, &set));
    QCOMPARE(set.getDMXCount(), 24);
    // The refusal carries everything the message needs: the element, the text, the line, the
    // reason and the range allowed, here 0 to 255 for the count.
    QCOMPARE(r.refused, QList<ParamSetFile::Refusal>({{QStringLiteral("DMXChan"), QStringLiteral("abc"), 1,
                                                       FileValues::Verdict::NoNumber, FileValues::Range{0, 255}}}));
    QCOMPARE(ParamSetFile::refusalText(r.refused.front()), QStringLiteral("Zeile 1, DMXChan: „abc“ ist keine gültige Zahl."));
    r = ParamSetFile::parse("<Set><Name v=\"Half\"/>\n<Data>\n<I Byte=\"1\"/>\n<I Byte=\"nan\"/>\n<I Word=\"70000\"/>"
                            "<I Byte=\"2\"/></Data></Set>");
    QVERIFY(!ParamSetFile::store(r, &set));
    QCOMPARE(set.getName(), QStringLiteral("Spot"));
    QCOMPARE(set.getParameterBytes(), QByteArray("keep"));
    QCOMPARE(r.refused.size(), 2);
    QCOMPARE(ParamSetFile::refusalText(r.refused.at(0)), QStringLiteral("Zeile 4, Byte: „nan“ ist keine gültige Zahl."));
    QCOMPARE(ParamSetFile::refusalText(r.refused.at(1)),
             QStringLiteral("Zeile 5, Word: „70000“ liegt nicht zwischen 0 und 65535."));

    // A reader error stores nothing, also after "Data".
    set.setParameterBytes("keep");
    r = ParamSetFile::parse("<Set><Name v=\"Cut\"/><Data/><I Byte=\"1\"/><I By");
    // A reader error is reported in its own field and not as a refusal. Name and first byte were
    // complete before the cut, yet neither is stored.
    QVERIFY(r.error);
    QVERIFY(!ParamSetFile::store(r, &set));
    QCOMPARE(set.getName(), QStringLiteral("Spot"));
    QCOMPARE(set.getParameterBytes(), QByteArray("keep"));
    // No "Data": nothing stored.
    r = ParamSetFile::parse("<Set><Name v=\"NoData\"/></Set>");
    // The text is well formed, so error stays false; store still declines, as without "Data" there
    // is no parameter set in it.
    QVERIFY(!r.error);
    QVERIFY(!ParamSetFile::store(r, &set));
    // A null target is answered with false, even though the text itself holds a "Data" element.
    QVERIFY(!ParamSetFile::store(ParamSetFile::parse("<Data/>"), nullptr));
}

// This main function creates a QCoreApplication, so the tests run without a display. The include
// after it is needed because the class with Q_OBJECT is declared in a source file, and its
// meta-object code has to be compiled together with it.
QTEST_GUILESS_MAIN(TestDeviceFileRules)
#include "test_devicefile_rules.moc"
