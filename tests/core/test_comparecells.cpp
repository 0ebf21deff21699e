// Cell texts of the comparison table and its CSV form.

#include "devicefilehelpers.h"
#include "files/core/comparecells.h"
#include "model/devices/products.h"
#include "signallosscases.h"

#include <QtTest>

#include <memory>

using namespace DeviceFileHelpers;
using CompareCells::Cell;
using PortMap = QMap<int, QString>;

// QVariant carries the test columns, so the optional needs a registered metatype before it can be
// a column type in cells_data().
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// Joins ten-byte port records into the one byte array that setPorts_In() and setPorts_Out() take.
// A shorter initializer is filled up with zeros, so {1, 0, 0, 5} becomes those four bytes and six
// zeros, and record n starts at byte n * 10.
QByteArray blocks(const QList<std::array<quint8, 10>> &list)
{
    QByteArray out;
    // The length is given explicitly because records contain zero bytes, which would end a C
    // string early.
    for (const auto &b : list)
        out.append(reinterpret_cast<const char *>(b.data()), 10);
    return out;
}

} // namespace

// Each test slot runs once per row of its _data() partner and builds what it needs itself, so rows
// do not depend on one another. The slots go from single values to whole outputs: the product
// code, one cell by key, the signal loss text within an output port cell, the map of port columns,
// and last the CSV bytes written from headers and optional cells.
class TestCompareCells : public QObject
{
    Q_OBJECT
private slots:
    void productCodes_data();
    void productCodes();
    void cells_data();
    void cells();
    void signalLoss_data();
    void signalLoss();
    void portColumns_data();
    void portColumns();
    void csv_data();
    void csv();
};

void TestCompareCells::productCodes_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("code");
    QTest::newRow("QN") << "OemQuennic" << "QN";
    QTest::newRow("QNPSU") << "OemQuennicPsu" << "QNPSU";
    QTest::newRow("Dim") << "OemQuvDravin" << "Dim";
    QTest::newRow("RM") << "OemZunTrelvonet" << "RM";
    QTest::newRow("BL") << "OemQuvBrontel" << "BL";
    QTest::newRow("CX") << "OemQuvCaldrix" << "CX";
    // A product without a code gives an empty string rather than its own name; the last row shows
    // that the lookup is case-sensitive.
    QTest::newRow("Solvane") << "OemSolvane" << "";
    QTest::newRow("Ostavi") << "OemOstavix" << "";
    QTest::newRow("case") << "oemquennic" << "";
}

void TestCompareCells::productCodes()
{
    QFETCH(QString, product);
    QFETCH(QString, code);
    QCOMPARE(CompareCells::productCode(product), code);
}

// A row names a device class and a column key, a setup that changes the device, and the expected
// text. std::nullopt means the device has no such cell at all, which differs from a cell with
// empty text.
void TestCompareCells::cells_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("key");
    QTest::addColumn<std::function<void(Device *)>>("setup");
    QTest::addColumn<std::optional<QString>>("expected");

    using S = std::function<void(Device *)>;
    const S none = [](Device *) {};
    // Keys are read as UTF-8 because some contain umlauts; as Latin-1 they would match no column.
    auto row = [](const char *name, const char *cls, const char *key, S setup, std::optional<QString> expected) {
        QTest::newRow(name) << QString::fromLatin1(cls) << QString::fromUtf8(key) << setup << expected;
    };
    row("firmware 2", "Quennic", "Firmware", [](Device *d) { d->setFirmware_vers(2.0f); }, "v2.00");
    row("firmware 1.5", "Brontel", "Firmware", [](Device *d) { d->setFirmware_vers(1.5f); }, "v1.50");
    row("plain device, base", "Device", "Kurzname", [](Device *d) { d->setShortname("p"); }, "p");
    // The base class has no such field, so the cell is missing, not empty.
    row("plain device, node field", "Device", "Protokoll", none, std::nullopt);
    row("plain device, group field", "Device", "Kontrast", none, std::nullopt);
    // The byte is shown as a signed number: 255 - 256 = -1.
    row("brokermode signed", "Quennic", "Brokermode", [](Device *d) { qobject_cast<NetworkNode *>(d)->setBrokermode(255); }, "-1");
    // Signed again, but over 16 bits: 65535 - 65536 = -1.
    row("log target signed", "Quennic", "LogZiel", [](Device *d) { qobject_cast<NetworkNode *>(d)->setLog_target(65535); }, "-1");
    // The opposite case: the 32 bits of -1 are shown unsigned, 4294967295.
    row("log sources unsigned", "Quennic", "LogQuellen", [](Device *d) { qobject_cast<NetworkNode *>(d)->setLog_src(-1); }, "4294967295");
    row("checksums", "Caldrix", "ChecksumTx/Rx", [](Device *d) {
        qobject_cast<NetworkNode *>(d)->setTX_checksum(1);
        qobject_cast<NetworkNode *>(d)->setRX_checksum(0);
    }, "1/0");
    // Blocks whose first byte is 0 are left out, but the port number still counts them: the third
    // block is shown as port 3, not 2.
    row("inports", "Quennic", "INPorts", [](Device *d) {
        qobject_cast<Quennic *>(d)->setPorts_In(blocks({{1, 0, 0, 1}, {0}, {1, 0, 0, 3}, {0}}));
    }, "Port 1 Uni:1 \nPort 3 Uni:3 ");
    // The universe is high byte first: 1 * 256 + 2 = 258. The five bytes left over are no full
    // record and give no port, although they start with 1.
    row("inports short", "Quennic", "INPorts", [](Device *d) {
        qobject_cast<Quennic *>(d)->setPorts_In(blocks({{1, 0, 1, 2}}) + QByteArray(5, 1));
    }, "Port 1 Uni:258 ");
    // Byte 5 holds the merge flags: 0x11 is Network (0x01) plus In1 (0x10), and 0xF0 is In1 to In4
    // without Network, so nothing stands before the first bar. Byte 7 gives the last word, 1 for
    // HOLD and 2 for ZERO. The block starting with 0x02 is not shown on this class.
    row("outports", "Quennic", "OUTPorts", [](Device *d) {
        qobject_cast<Quennic *>(d)->setPorts_Out(blocks({{1, 0, 0, 5, 0, 0x11, 0, 1}, {0x02}, {1, 0, 0, 9, 0, 0xF0, 0, 2}}));
    }, "Port 1 Uni:5  Merge: Network|In1|HOLD\nPort 3 Uni:9  Merge: |In1|In2|In3|In4|ZERO");
    // On a Dravin a first byte of 2 does show the port, unlike in the row above.
    row("outports dimmer flag", "Dravin", "OUTPorts", [](Device *d) {
        qobject_cast<Quennic *>(d)->setPorts_Out(blocks({{2, 0, 0, 4}}));
    }, "Port 1 Uni:4  Merge: |OFF");
    // The mode is a signed byte: 200 - 256 = -56.
    row("psu output", "QuennicPSU", "PSU1", [](Device *d) {
        PSUSetup *p = qobject_cast<QuennicPSU *>(d)->getPSU1();
        p->setChannel(3);
        p->setMax_Current(2.5f);
        p->setCtrlmode(200);
    }, "Channel: 3\nIMax: 2.5A\nMode: -56");
    // A whole number is printed without decimals, while the voltage below is rounded to two
    // places, 23.456 to 23.46.
    row("overload real", "QuennicPSU", "ÜberlastAbschaltzeit", [](Device *d) { qobject_cast<QuennicPSU *>(d)->setOverload_Shuttime(3.0f); }, "3");
    row("input voltage", "QuennicPSU", "InputSpannung 1", [](Device *d) { qobject_cast<QuennicPSU *>(d)->setVoltage_In1(23.456f); }, "23.46");
    // Mode 1 is the relay, which shows its switch level in place of the minimum and maximum. The
    // level is a share of 255: 128 / 255 is 50.2, shown as 50%.
    row("dimmer relay", "Dravin", "Dimmer (Channel 1)", [](Device *d) {
        DimmerSetup c;
        c.setDMX_Addr(12);
        c.setMode_Dim(1);
        c.setSwitch_Lvl(128);
        qobject_cast<Dravin *>(d)->setDimmerSetup({&c});
    }, "Startaddr: 12 Mode: Relay\nSwitchlvl: 50%");
    // The mode is left at its default, which reads as Dim; 0 and 255 are the ends of the percent
    // scale.
    row("dimmer dim", "Dravin", "Dimmer (Channel 1)", [](Device *d) {
        DimmerSetup c;
        c.setDMX_Addr(1);
        c.setMin_Lvl(0);
        c.setMax_Lvl(255);
        qobject_cast<Dravin *>(d)->setDimmerSetup({&c});
    }, "Startaddr: 1 Mode: Dim\nMin: 0% Max: 100%");
    // The column exists for this class even with no record behind it, so the text is empty and not
    // std::nullopt.
    row("dimmer without records", "Dravin", "Dimmer (Channel 1)", [](Device *d) { qobject_cast<Dravin *>(d)->setDimmerSetup({}); }, "");
    row("fail invert signed", "Dravin", "Fehlerinvertierung", [](Device *d) { qobject_cast<Dravin *>(d)->setFailinvert(128); }, "-128");
    // One key reads a different field per class: the fan control here, the fan speed in the next
    // row, and no cell for the plain node after that.
    row("fan dravin", "Dravin", "Lüfter", [](Device *d) { qobject_cast<Dravin *>(d)->setFan_Control("Auto"); }, "Auto");
    row("fan rail node", "QuennicRM", "Lüfter", [](Device *d) { qobject_cast<QuennicRM *>(d)->setFanspeed("50%"); }, "50%");
    row("fan node", "Quennic", "Lüfter", none, std::nullopt);
    row("ranging rm", "QuennicRM", "Rangierung", [](Device *d) { qobject_cast<QuennicRM *>(d)->setRanging(1); }, "1");
    row("ranging brontel", "Brontel", "Rangierung", [](Device *d) { qobject_cast<Brontel *>(d)->setRanging(1); }, "1");
    row("ranging caldrix", "Caldrix", "Rangierung", none, std::nullopt);
    row("remote signed", "Brontel", "RemoteProtokoll", [](Device *d) { qobject_cast<Brontel *>(d)->setBL_remote(254); }, "-2");
    row("out buffer signed", "Brontel", "Ausgabepuffer", [](Device *d) { qobject_cast<Brontel *>(d)->setSLXOutbuffer(255); }, "-1");
    row("device count", "Caldrix", "Gerätezahl", [](Device *d) { qobject_cast<Caldrix *>(d)->setSlaveCount(17); }, "17");
    row("trigger", "Caldrix", "Triggerchannel-TX/RX", [](Device *d) {
        qobject_cast<Caldrix *>(d)->setMA_TriggerSend(511);
        qobject_cast<Caldrix *>(d)->setMA_TriggerRec(3);
    }, "511/3");
    row("ma buffer", "Caldrix", "Puffer-MATrigger", [](Device *d) { qobject_cast<Caldrix *>(d)->setMA_Buffer(7); }, "7");
    // Nothing is set, so this pins the default of a fresh device: 16383 is 0x3FFF, the lowest 14
    // bits set.
    row("control mask", "Caldrix", "Berechtigungen", none, "16383");
}

void TestCompareCells::cells()
{
    QFETCH(QString, cls);
    QFETCH(QString, key);
    QFETCH(std::function<void(Device *)>, setup);
    QFETCH(std::optional<QString>, expected);
    // The unique_ptr frees the device even when a failing QCOMPARE returns early.
    std::unique_ptr<Device> d(cls == QLatin1String("Device") ? DeviceHelpers::make(cls) : fresh(cls));
    setup(d.get());
    const Cell got = CompareCells::cell(*d, key);
    // Presence is compared first, so the dereference below is reached only when both sides hold a
    // text.
    QCOMPARE(got.has_value(), expected.has_value());
    if (expected)
        QCOMPARE(*got, *expected);
}

// The shared rows must supply an int column "byte" and a QString column "text", as the slot
// fetches them by those names and types.
void TestCompareCells::signalLoss_data()
{
    SignalLossCases::addRows();
}

// The byte under test sits at index 7 of the first block, and its text must come last in that
// port's line.
void TestCompareCells::signalLoss()
{
    QFETCH(int, byte);
    QFETCH(QString, text);
    std::unique_ptr<Device> d(fresh(QStringLiteral("Quennic")));
    // Ports 1 and 3 shown, port 3 always "OFF": the byte is read per block.
    qobject_cast<Quennic *>(d.get())->setPorts_Out(
        blocks({{1, 0, 0, 5, 0, 0, 0, quint8(byte)}, {0}, {1, 0, 0, 9}, {0}}));
    QCOMPARE(CompareCells::cell(*d, QStringLiteral("OUTPorts")),
             Cell(QStringLiteral("Port 1 Uni:5  Merge: |") + text + QStringLiteral("\nPort 3 Uni:9  Merge: |OFF")));
}

void TestCompareCells::portColumns_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("revision");
    QTest::addColumn<QString>("software");
    // The rows stream float literals, since QtTest checks that a value has exactly its column's
    // type.
    QTest::addColumn<float>("firmware");
    QTest::addColumn<PortMap>("expected");

    // Record i: Port_Conf by i % 3 (OUT, IN, OFF), TX_Uni 100 + i, RX_Uni 200 + i, Universes {0, i}.
    auto rm = [](bool universes) {
        // Thirteen records become ports 1 to 13. Record 4 has 4 % 3 = 1, so port 5 reads "UniTx:
        // 104 | IN". For OFF the universe part is empty and the text starts with the blank before
        // the bar.
        QMap<int, QString> m;
        for (int i = 0; i <= 12; ++i) {
            const QString uni = i % 3 == 0 ? (universes ? QStringLiteral("Uni: %1").arg(i) : QStringLiteral("UniRx: %1").arg(200 + i))
                                : i % 3 == 1 ? QStringLiteral("UniTx: %1").arg(100 + i) : QString();
            m.insert(i + 1, uni + QStringLiteral(" | ") + QStringList{"OUT", "IN", "OFF"}[i % 3]);
        }
        return m;
    };
    // Eight ports starting at record `first`. With 2, port 1 shows record 2 and reads " | OFF";
    // with 0 it shows record 0, an output.
    auto bl = [](int first, bool universes) {
        QMap<int, QString> m;
        for (int n = 1; n <= 8; ++n) {
            const int i = first + n - 1;
            const QString uni = i % 3 == 0 ? (universes ? QStringLiteral("Uni: %1").arg(i) : QStringLiteral("UniRx: %1").arg(200 + i))
                                : i % 3 == 1 ? QStringLiteral("UniTx: %1").arg(100 + i) : QString();
            m.insert(n, uni + QStringLiteral(" | ") + QStringList{"OUT", "IN", "OFF"}[i % 3]);
        }
        return m;
    };
    // The long records (firmware 2.x) hold an output's universe list, the
    // short ones its receive universe; a later gateway's records start at
    // port 1, the first gateway's after its two inputs. The revision
    // decides none of it.
    QTest::newRow("rm 2.5") << "QuennicRM" << "2.0" << "" << 2.5f << rm(true);
    // 2.0 is the lowest version here with the long records; 1.50 below and 3.05 above use the
    // short ones.
    QTest::newRow("rm 2.0") << "QuennicRM" << "2.0" << "" << 2.0f << rm(true);
    QTest::newRow("rm 1.50") << "QuennicRM" << "2.0" << "" << 1.5f << rm(false);
    QTest::newRow("rm 3.05") << "QuennicRM" << "2.0" << "" << 3.05f << rm(false);
    QTest::newRow("rm 3.15") << "QuennicRM" << "2.0" << "" << 3.15f << rm(false);
    QTest::newRow("brontel 54, first generation") << "Brontel" << "54" << "V2.50" << 2.5f << bl(2, true);
    // The software text tells the gateway generations apart: the digit after the name moves the
    // start to record 0, while a bare version starts at record 2.
    QTest::newRow("brontel 51, second generation") << "Brontel" << "51" << "Brontel2 V2.50" << 2.5f << bl(0, true);
    QTest::newRow("brontel third generation 3.10") << "Brontel" << "54" << "Brontel3 V3.10" << 3.1f << bl(0, false);
    QTest::newRow("brontel first generation 3.0") << "Brontel" << "51" << "V3.00" << 3.0f << bl(2, false);
    QTest::newRow("brontel first generation 1.90") << "Brontel" << "51" << "V1.90" << 1.9f << bl(2, false);
    // A device without port records gives an empty map.
    QTest::newRow("node") << "Quennic" << "2.0" << "" << 2.5f << QMap<int, QString>{};
}

void TestCompareCells::portColumns()
{
    QFETCH(QString, cls);
    QFETCH(QString, revision);
    QFETCH(QString, software);
    QFETCH(float, firmware);
    QFETCH(PortMap, expected);
    std::unique_ptr<Device> d(fresh(cls));
    d->setRevision(revision);
    d->setFirmware_vers(firmware);
    if (auto *n = qobject_cast<NetworkNode *>(d.get())) {
        // The info is changed on a local copy and takes effect only when set back.
        DeviceInfo info = n->getDeviceInfo();
        info.setSoftware_ver(software);
        n->setDeviceInfo(info);
    }
    QList<PortConfig *> ports;
    if (auto *r = qobject_cast<QuennicRM *>(d.get()))
        ports = r->getPortConfig();
    if (auto *b = qobject_cast<Brontel *>(d.get()))
        ports = b->getPortConfig();
    for (int i = 0; i < ports.size(); ++i) {
        // OUT with bit 0, IN with bit 1 (and bit 0: IN wins), OFF.
        ports[i]->setPort_Conf(QList<quint8>{1, 3, 4}[i % 3]);
        ports[i]->setTX_Uni(100 + i);
        ports[i]->setRX_Uni(200 + i);
        // Record 0 gets a single byte, too short for a universe, so the expected text is "Uni: 0";
        // a 9 there would mean the lone byte was read. The explicit length 1 keeps the zero byte
        // of the other records.
        ports[i]->setUniverses(i == 0 ? QByteArray(1, 9) : QByteArray::fromRawData("\0", 1) + QByteArray(1, char(i)));
    }
    QCOMPARE(CompareCells::portCells(*d), expected);
}

// Headers are written bare and cells in quotes, with a semicolon after the last field too and a
// newline after every line.
void TestCompareCells::csv_data()
{
    using Row = QList<std::optional<QString>>;
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<QList<Row>>("rows");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("empty table") << QStringList{} << QList<Row>{} << QByteArray("\n");
    QTest::newRow("header only") << QStringList{"Gerätetyp", "IPv4"} << QList<Row>{}
                                 << QByteArray("Ger\xc3\xa4tetyp;IPv4;\n");
    // A missing cell and an empty text look the same in the file: both become "".
    QTest::newRow("missing cell") << QStringList{"a", "b"} << QList<Row>{{QString("QN"), std::nullopt}, {QString(""), QString("x")}}
                                  << QByteArray("a;b;\n\"QN\";\"\";\n\"\";\"x\";\n");
    QTest::newRow("multi-line and semicolon") << QStringList{"OUTPorts"} << QList<Row>{{QString("Port 1\nPort 2;x")}}
                                              << QByteArray("OUTPorts;\n\"Port 1\nPort 2;x\";\n");
    QTest::newRow("quotes doubled") << QStringList{"Kurzname"} << QList<Row>{{QString("a\"b\"")}}
                                    << QByteArray("Kurzname;\n\"a\"\"b\"\"\";\n");
    // A cell starting with one of these characters gets an apostrophe in front, so that a
    // spreadsheet takes it as text. An equals sign further in, as in a=b, changes nothing.
    QTest::newRow("formula cells") << QStringList{"k"}
                                   << QList<Row>{{QString("=1+1")}, {QString("+cmd")}, {QString("-x")}, {QString("@SUM(A1)")},
                                                 {QString("\tx")}, {QString("\rx")}, {QString("a=b")}}
                                   << QByteArray("k;\n\"'=1+1\";\n\"'+cmd\";\n\"'-x\";\n\"'@SUM(A1)\";\n\"'\tx\";\n\"'\rx\";\n\"a=b\";\n");
    // Signed numbers keep their form although they start with + or -; a lone minus is no number
    // and gets the apostrophe.
    QTest::newRow("plain numbers") << QStringList{"k"} << QList<Row>{{QString("-56")}, {QString("+3")}, {QString("-1.5")}, {QString("-")}}
                                   << QByteArray("k;\n\"-56\";\n\"+3\";\n\"-1.5\";\n\"'-\";\n");
    QTest::newRow("umlaut") << QStringList{"Standort"} << QList<Row>{{QString("Bühne")}}
                            << QByteArray("Standort;\n\"B\xc3\xbchne\";\n");
}

void TestCompareCells::csv()
{
    using Row = QList<std::optional<QString>>;
    QFETCH(QStringList, headers);
    QFETCH(QList<Row>, rows);
    QFETCH(QByteArray, expected);
    QCOMPARE(CsvTable::write(headers, rows), expected);
}

// The cells are built without a window, so a plain core application is enough. The moc include
// must follow because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestCompareCells)
#include "test_comparecells.moc"
