// The gateway page's pure rules: record table, position view, status
// tooltips of both models, dialog choice and the block dialog's images.

#include "model/wire/portblock.h"
#include "model/devices/products.h"
#include "model/wire/settingslayout.h"
#include "pages/core/gatewaypage.h"

#include <functional>

#include <QtTest>

using namespace GatewayPage;

namespace {

QByteArray block(int length, std::initializer_list<std::pair<int, int>> bytes)
{
    QByteArray b(length, '\0');
    for (const auto &[at, value] : bytes)
        b[at] = char(value);
    return b;
}

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

Brontel *gateway(const QString &software, const QString &dos = QString())
{
    auto *g = new Brontel;
    g->setProduct_type(QStringLiteral("OemQuvBrontel"));
    DeviceInfo info = g->getDeviceInfo();
    info.setSoftware_ver(software);
    if (!dos.isEmpty())
        info.setDOS_ver(dos);
    g->setDeviceInfo(info);
    return g;
}

} // namespace

Q_DECLARE_METATYPE(std::function<void(PortConfig &)>)

class TestGatewayPage : public QObject
{
    Q_OBJECT
private slots:
    void model_data();
    void model();
    void portModel_data();
    void portModel();
    void recordTable_data();
    void recordTable();
    void view_data();
    void view();
    void tooltips_data();
    void tooltips();
    void dialogChoice_data();
    void dialogChoice();
    void portCodesAndMask();
    void recordDialogUniverses_data();
    void recordDialogUniverses();
    void blocks();
    void rdmFromBlock_data();
    void rdmFromBlock();
    void subnetsBackAsRead_data();
    void subnetsBackAsRead();
    void zoneSharedEntry_data();
    void zoneSharedEntry();
};

void TestGatewayPage::model_data()
{
    QTest::addColumn<QString>("software");
    QTest::addColumn<bool>("later");
    QTest::newRow("Brontel2") << "Brontel2 v2.04" << true;
    QTest::newRow("Brontel3") << "Brontel3 V3.01" << true;
    QTest::newRow("both") << "Brontel2 Brontel3" << true;
    QTest::newRow("neither") << "Brontel v1.2" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("case") << "brontel2" << false;
}

void TestGatewayPage::model()
{
    QFETCH(QString, software);
    QFETCH(bool, later);
    std::unique_ptr<Brontel> g(gateway(software));
    QCOMPARE(SettingsLayout::laterGateway(*g), later);
}

void TestGatewayPage::portModel_data()
{
    QTest::addColumn<QString>("software");
    QTest::addColumn<QString>("dos");
    QTest::addColumn<float>("firmware");
    QTest::addColumn<int>("model");
    // The page takes port edits: none of the reasons shown.
    QTest::addColumn<bool>("editable");
    const auto row = [](const char *name, const char *software, const char *dos, float firmware, Model m,
                        bool editable) {
        QTest::newRow(name) << QString::fromLatin1(software) << QString::fromLatin1(dos) << firmware << int(m)
                            << editable;
    };
    // Where the ports travel: the settings packet's zone, the port packet
    // (long or short records), nowhere.
    row("zone 1.05", "1.05 Brontel", "QUV-OS 7.2", 1.05f, Model::Zone, true);
    row("zone 3.5, first software", "3.50 Brontel", "", 3.5f, Model::Zone, true);
    row("marker 1.90, short records", "1.90 Brontel", "rtems 4.10", 1.9f, Model::Records, true);
    row("marker 2.5, long records", "2.50 Brontel", "rtems 4.10", 2.5f, Model::Records, true);
    row("Brontel2 2.04", "Brontel2 v2.04", "", 2.04f, Model::Records, true);
    row("Brontel2 1.05, short records", "Brontel2 v1.05", "", 1.05f, Model::Records, true);
    // The port packet is the header alone, or none at all.
    row("marker 1.05, header alone", "1.05 Brontel", "rtems 4.10", 1.05f, Model::Records, false);
    row("Brontel2 3.01", "Brontel2 V3.01", "", 3.01f, Model::Records, false);
    row("Brontel3 3.01 with rtems", "Brontel3 V3.01", "rtems 4.10", 3.01f, Model::Records, false);
    // The device reports no ports.
    row("Brontel3 3.01 without rtems", "Brontel3 V3.01", "DOS 6", 3.01f, Model::Records, false);
    row("first 2.5 without rtems", "2.50 Brontel", "", 2.5f, Model::Zone, false);
}

void TestGatewayPage::portModel()
{
    QFETCH(QString, software);
    QFETCH(QString, dos);
    QFETCH(float, firmware);
    QFETCH(int, model);
    QFETCH(bool, editable);
    std::unique_ptr<Brontel> g(gateway(software, dos));
    g->setFirmware_vers(firmware);
    QCOMPARE(int(GatewayPage::model(*g)), model);
    QCOMPARE(editsRefused(*g).isEmpty(), editable);
}

void TestGatewayPage::recordTable_data()
{
    QTest::addColumn<bool>("later");
    QTest::addColumn<bool>("bottom");
    QTest::addColumn<QList<int>>("records"); // per column In1..Out4
    QTest::addColumn<QList<int>>("shown");   // -1: position left alone
    QTest::newRow("first, top") << false << false << QList<int>{0, 1, 2, 4, 6, 8} << QList<int>{0, 1, 2, 4, 6, 8};
    QTest::newRow("first, bottom") << false << true << QList<int>{0, 1, 3, 5, 7, 9} << QList<int>{0, 1, 3, 5, 7, 9};
    QTest::newRow("later, top") << true << false << QList<int>{0, 6, 2, 7, 4, 5} << QList<int>{-1, 6, -1, 7, -1, -1};
    QTest::newRow("later, bottom") << true << true << QList<int>{0, 1, 2, 3, 4, 5} << QList<int>{0, 1, 2, 3, 4, 5};
}

void TestGatewayPage::recordTable()
{
    QFETCH(bool, later);
    QFETCH(bool, bottom);
    QFETCH(QList<int>, records);
    QFETCH(QList<int>, shown);
    for (int c = 0; c < Columns; ++c) {
        QCOMPARE(recordIndex(later, bottom, Column(c)), records[c]);
        const std::optional<int> view = viewRecord(later, bottom, Column(c));
        QCOMPARE(view.value_or(-1), shown[c]);
    }
}

void TestGatewayPage::view_data()
{
    QTest::addColumn<bool>("later");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("portConf");
    QTest::addColumn<int>("rxUni");
    QTest::addColumn<int>("txUni");
    QTest::addColumn<QByteArray>("universes");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("universe");
    QTest::addColumn<bool>("rdm");
    QTest::addColumn<bool>("inList"); // the records carry an output's universe in the list
    // The zone's RDM is bit 7 of its flag byte (its reader never sets `rdm`,
    // which is 1 in every row); the records' is `rdm`.
    QTest::newRow("off") << false << int(Out1) << 0 << 5 << 6 << QByteArray() << false << "0" << false << false;
    QTest::newRow("first, input") << false << int(In1) << 1 << 5 << 6 << hex("0009") << true << "6" << false << false;
    QTest::newRow("first, input with RDM") << false << int(In1) << 0x81 << 5 << 6 << hex("0009") << true << "6"
                                           << true << false;
    QTest::newRow("first, output entry 7") << false << int(Out2) << 1 << 0 << 6 << hex("0007") << true << "7"
                                           << false << false;
    QTest::newRow("first, output entry 0") << false << int(Out2) << 0x83 << 0 << 6 << hex("0000") << true << "0"
                                           << true << false;
    QTest::newRow("first, output RX_Uni") << false << int(Out2) << 1 << 4 << 6 << hex("0007") << true << "4" << false << false;
    QTest::newRow("later, entry 0 wins") << true << int(Out1) << 1 << 5 << 6 << hex("0000") << true << "0" << true << true;
    QTest::newRow("later, short records: RX_Uni") << true << int(Out1) << 1 << 5 << 6 << hex("0009") << true << "5"
                                                  << true << false;
    QTest::newRow("later, short records, RX_Uni 0: entry") << true << int(Out1) << 1 << 0 << 6 << hex("0009") << true
                                                           << "9" << true << false;
    QTest::newRow("later, no list") << true << int(Out1) << 1 << 5 << 6 << QByteArray() << true << "5" << true << true;
    QTest::newRow("later, input") << true << int(Out1) << 3 << 5 << 6 << hex("0001") << true << "6" << true << true;
    // Codes 2 and 4 are an output and an input as well.
    QTest::newRow("later, output 2") << true << int(In1) << 2 << 5 << 6 << hex("0008") << true << "8" << true << true;
    QTest::newRow("later, input 4") << true << int(Out1) << 4 << 5 << 6 << hex("0008") << true << "6" << true << true;
}

void TestGatewayPage::view()
{
    QFETCH(bool, later);
    QFETCH(int, column);
    QFETCH(int, portConf);
    QFETCH(int, rxUni);
    QFETCH(int, txUni);
    QFETCH(QByteArray, universes);
    QFETCH(bool, enabled);
    QFETCH(QString, universe);
    QFETCH(bool, rdm);
    QFETCH(bool, inList);
    PortConfig r;
    r.setPort_Conf(quint8(portConf));
    r.setRX_Uni(rxUni);
    r.setTX_Uni(txUni);
    r.setUniverses(universes);
    r.setrdm(1);
    r.setState(QByteArray());
    const PositionView v =
        positionView(r, later ? Model::Records : Model::Zone, Column(column), sources(later), inList);
    QCOMPARE(v.enabled, enabled);
    QCOMPARE(v.universe, universe);
    QCOMPARE(v.rdm, rdm);
    // An empty state: grey and "inaktiv", an input as well.
    QCOMPARE(v.colour, QStringLiteral("444"));
    QCOMPARE(v.tooltip, QStringLiteral("DMX-Ausgang: inaktiv"));
}

void TestGatewayPage::tooltips_data()
{
    QTest::addColumn<bool>("later");
    QTest::addColumn<QByteArray>("state");
    QTest::addColumn<int>("portConf");
    QTest::addColumn<QByteArray>("universes");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("tooltip");
    QTest::newRow("39 bytes") << false << block(39, {{1, 3}}) << 1 << QByteArray() << "444" << "DMX-Ausgang: inaktiv";
    QTest::newRow("40, Zero/Backup") << false << block(40, {{1, 1}}) << 1 << QByteArray() << "055"
                                     << "DMX-Ausgang: Zero/Backup";
    QTest::newRow("40, first, DMX-In 1") << false << block(40, {{1, 1}, {23, 1}}) << 1 << QByteArray() << "055"
                                         << "DMX-Ausgang: aktiv\nDMX-In 1\n";
    QTest::newRow("40, first, Profibus and cues")
        << false << block(40, {{1, 4}, {22, 0x60}, {23, 0x02}}) << 1 << QByteArray() << "191"
        << "DMX-Ausgang: aktiv\nDMX-In 2\nProfibus\nCue Memory\n";
    // Kept: the gateway writes merged universes without separators.
    QTest::newRow("40, universes run together") << true << block(40, {{1, 4}, {21, 0x03}}) << 1 << hex("0064 00c8")
                                                << "191" << "DMX-Ausgang: aktiv\nUniverse 100Universe 200";
    QTest::newRow("41, first, long sources")
        << false << block(41, {{1, 4}, {23, 0x1C}}) << 1 << QByteArray() << "191"
        << "DMX-Ausgang: aktiv\nDMX-In 1\nDMX-In 2\nProfibus\n";
    QTest::newRow("82, status at 1") << false << block(82, {{1, 3}, {20, 1}}) << 1 << QByteArray() << "881"
                                     << "DMX-Ausgang: Hold";
    QTest::newRow("83, later, Ethernet")
        << true << block(83, {{20, 4}, {23, 0x80}, {22, 0x03}, {29, 0}, {28, 2}, {36, 40}, {40, 192}, {41, 168},
                              {42, 0}, {43, 10}, {64, 0}, {65, 100}})
        << 1 << QByteArray() << "191"
        << "DMX-Ausgang: aktiv\nDMX-In 8\nProfibus\nCue Memory\nEthernet 1: Protokolllänge = 512; Framerate = 40; "
           "IP-Addresse = 192.168.0.10; Priority = 100\n";
    QTest::newRow("84, hex address") << true
                                     << block(84, {{20, 5}, {29, 1}, {40, 10}, {41, 11}, {42, 12}, {43, 13}, {44, 14},
                                                   {45, 15}})
                                     << 1 << QByteArray() << "191"
                                     << "DMX-Ausgang: aktiv\nEthernet 1: Protokolllänge = 1; Framerate = 0; "
                                        "IP-Addresse = A:B:C:D:E:F; Priority = 0\n";
    QTest::newRow("input detail") << false
                                  << block(40, {{0, 4}, {3, 44}, {5, 176}, {7, 12}, {14, 1}, {15, 2}}) << 3
                                  << QByteArray() << "191"
                                  << QStringLiteral("DMX-Eingang: aktiv\nFrames per second = 44\nBreak Time: 176 "
                                                    "\u00b5s\nMAB Time: 12 \u00b5s\nMBB Time: 0 ms\nMBSL Time: 0 s\n");
    // Only code 3 is an input on the gateway.
    QTest::newRow("Port_Conf 2 is no input") << false << block(84, {{0, 4}, {20, 0}}) << 2 << QByteArray() << "444"
                                             << "DMX-Ausgang: inaktiv";
    // Decided as on the rail-mount page.
    QTest::newRow("code 2") << false << block(84, {{20, 2}}) << 1 << QByteArray() << "940" << "DMX-Ausgang: RDM";
    QTest::newRow("code 7") << false << block(84, {{0, 1}}) << 3 << QByteArray() << "055" << "";
    QTest::newRow("code 8") << false << block(84, {{0, 2}}) << 3 << QByteArray() << "911" << "Fehler an DMX-Eingang";
    QTest::newRow("code -1") << false << block(84, {{20, 0xFF}}) << 1 << QByteArray() << "444" << "";
    // An active input with merge flags shows the output text on the gateway.
    QTest::newRow("active input merged") << true << block(84, {{0, 4}, {23, 1}}) << 3 << QByteArray() << "191"
                                         << "DMX-Ausgang: aktiv\nDMX-In 1\n";
}

void TestGatewayPage::tooltips()
{
    QFETCH(bool, later);
    QFETCH(QByteArray, state);
    QFETCH(int, portConf);
    QFETCH(QByteArray, universes);
    QFETCH(QString, colour);
    QFETCH(QString, tooltip);
    PortConfig r;
    r.setPort_Conf(quint8(portConf));
    r.setState(state);
    r.setUniverses(universes);
    const PositionView v = positionView(r, later ? Model::Records : Model::Zone, Out1, sources(later), later);
    QCOMPARE(v.colour, colour);
    QCOMPARE(v.tooltip, tooltip);
}

void TestGatewayPage::dialogChoice_data()
{
    QTest::addColumn<QString>("software");
    QTest::addColumn<QString>("dos");
    QTest::addColumn<float>("firmware");
    QTest::addColumn<int>("dialog");
    // The zone's gateways get the block dialog, the port packet's the record
    // dialog (the newer merge format with the long records, firmware 2.x).
    QTest::newRow("first 2.0") << "Brontel" << "" << 2.0f << int(Dialog::Block);
    QTest::newRow("first 3.0") << "Brontel" << "" << 3.0f << int(Dialog::Block);
    QTest::newRow("first 1.90 rtems") << "Brontel" << "rtems 4.10" << 1.9f << int(Dialog::RecordOld);
    QTest::newRow("first 2.5 rtems") << "Brontel" << "rtems 4.10" << 2.5f << int(Dialog::RecordNew);
    QTest::newRow("second 1.7") << "Brontel2" << "" << 1.7f << int(Dialog::RecordOld);
    QTest::newRow("second 3.2") << "Brontel2" << "" << 3.2f << int(Dialog::RecordOld);
    QTest::newRow("third 2.04") << "Brontel3" << "" << 2.04f << int(Dialog::RecordNew);
    // Firmware 2.00 reports and takes the long records.
    QTest::newRow("second 2.00") << "Brontel2" << "rtems 4.11" << 2.0f << int(Dialog::RecordNew);
    QTest::newRow("first NaN") << "Brontel" << "" << std::numeric_limits<float>::quiet_NaN() << int(Dialog::Block);
}

void TestGatewayPage::dialogChoice()
{
    QFETCH(QString, software);
    QFETCH(QString, dos);
    QFETCH(float, firmware);
    QFETCH(int, dialog);
    std::unique_ptr<Brontel> g(gateway(software, dos));
    g->setFirmware_vers(firmware);
    QCOMPARE(int(dialogFor(*g)), dialog);
}

void TestGatewayPage::portCodesAndMask()
{
    QCOMPARE(portCode(true, 3), 34);
    QCOMPARE(portCode(true, 6), 37);
    QCOMPARE(portCode(false, 0), 21);
    QCOMPARE(portCode(false, 9), 30);
    std::unique_ptr<Brontel> g(gateway("Brontel2"));
    g->getPortConfig()[0]->setPort_Conf(3);
    g->getPortConfig()[3]->setPort_Conf(3);
    g->getPortConfig()[9]->setPort_Conf(3);
    QCOMPARE(inputMask(*g, true), 9);
    QCOMPARE(inputMask(*g, false), 0);
    // Code 4 is an input too.
    g->getPortConfig()[5]->setPort_Conf(4);
    QCOMPARE(inputMask(*g, true), 41);
    // The marker in the operating-system text, not in the software text.
    std::unique_ptr<Brontel> withRtems(gateway("Brontel", "rtems 4.10"));
    QCOMPARE(int(GatewayPage::model(*withRtems)), int(Model::Records));
    std::unique_ptr<Brontel> softwareOnly(gateway("Brontel rtems"));
    QCOMPARE(int(GatewayPage::model(*softwareOnly)), int(Model::Zone));
}

void TestGatewayPage::recordDialogUniverses_data()
{
    QTest::addColumn<bool>("newFirmware");
    QTest::addColumn<int>("portConf");
    QTest::addColumn<int>("universe"); // -1: the edit keeps its text
    // By the record's direction, wherever the position: an output its list's
    // first entry (new firmware) or receive universe, an input its transmit
    // universe.
    QTest::newRow("output new: U0") << true << 1 << 300;
    QTest::newRow("output old: RX_Uni") << false << 1 << 12;
    QTest::newRow("output 2 new: U0") << true << 2 << 300;
    QTest::newRow("output made input: TX_Uni") << true << 3 << 7;
    QTest::newRow("input 3: TX_Uni") << false << 3 << 7;
    QTest::newRow("input 4: TX_Uni") << true << 4 << 7;
    QTest::newRow("off keeps") << true << 0 << -1;
}

void TestGatewayPage::recordDialogUniverses()
{
    QFETCH(bool, newFirmware);
    QFETCH(int, portConf);
    QFETCH(int, universe);
    PortConfig r;
    r.setPort_Conf(quint8(portConf));
    r.setRX_Uni(12);
    r.setTX_Uni(7);
    r.setUniverses(hex("012c"));
    QCOMPARE(recordDialogUniverse(r, newFirmware),
             universe < 0 ? std::optional<quint16>() : std::optional<quint16>(quint16(universe)));
}

void TestGatewayPage::blocks()
{
    std::unique_ptr<Brontel> g(gateway("Brontel"));
    const QList<PortConfig *> r = g->getPortConfig();
    r[1]->setPort_Conf(1);
    r[1]->setTX_Sub(2);
    r[1]->setTX_Uni(0x0102);
    r[1]->setIn_Timeout(300);
    // The zone's input priority word is the record's `Priority`; its
    // `DMXInPriority` is no byte of the zone.
    r[1]->setPriority(0x0196);
    r[1]->setDMXInPriority(77);
    const QByteArray in = inputBlock(r);
    QCOMPARE(in.size(), 80);
    QCOMPARE(in.mid(10, 10), hex("01 02 0102 0000 012c 0196"));
    QCOMPARE(in.mid(20), QByteArray(60, '\0'));
    PortConfig back;
    QCOMPARE(takeInput(back, in, 2), quint16(0x0102));
    QCOMPARE(int(back.getPriority()), 0x0196);
    QCOMPARE(int(back.getDMXInPriority()), 0);
    QCOMPARE(back.getIn_Timeout(), 300);
    QCOMPARE(back.getTX_Uni(), 0x0102);

    // Output 5 (record 6): block at 40, network output at 96.
    r[6]->setPort_Conf(0x81);
    r[6]->setRX_Sub(3);
    r[6]->setRX_Uni(77);
    r[6]->setMergemode(0x4203);
    r[6]->setOut_Timeout(300);
    r[6]->setPriority(200);
    r[6]->setTX_Sub(4);
    r[6]->setTX_Uni(0x0506);
    r[6]->setDMXInPriority(150);
    const QByteArray out = outputBlock(r);
    QCOMPARE(out.size(), 112);
    QCOMPARE(out.mid(40, 10), hex("81 03 004d 4203 012c 00c8"));
    QCOMPARE(out.mid(96, 4), hex("04 0506 96"));
    PortConfig o;
    QCOMPARE(takeOutput(o, out, 5), quint16(77));
    QCOMPARE(o.getMergemode(), quint16(0x4203));
    QCOMPARE(o.getPriority(), quint16(200));
    QCOMPARE(o.getOut_Timeout(), 300);
    QCOMPARE(o.getTX_Uni(), 0x0506);
    QCOMPARE(int(o.getDMXInPriority()), 150);
    // RDM is bit 7 of the flags byte, which the record takes whole.
    QCOMPARE(o.getrdm(), quint8(0));
    QCOMPARE(o.getPort_Conf(), quint8(0x81));
    // A list of fewer records gives zero blocks for the missing outputs.
    const QByteArray shortList = outputBlock(r.mid(0, 4));
    QCOMPARE(shortList.size(), 112);
    QCOMPARE(shortList.mid(20), QByteArray(92, '\0'));
}

void TestGatewayPage::rdmFromBlock_data()
{
    QTest::addColumn<bool>("input");
    QTest::addColumn<int>("flagsGiven");
    QTest::addColumn<int>("flagsBack");
    QTest::addColumn<int>("rdmBefore");
    QTest::addColumn<int>("rdmAfter");
    // The first model's flags byte as its reply gives it, bit 7 set; its
    // record's `rdm` never read from it. Mended: a bit the dialog changed
    // no longer reaches `rdm` either, a field no byte of the zone carries
    // (the copy then differed from every reply the device sent).
    QTest::newRow("output, bit 7 untouched, rdm off") << false << 0x81 << 0x81 << 0 << 0;
    QTest::newRow("output, bit 7 untouched, rdm on") << false << 0x01 << 0x01 << 1 << 1;
    QTest::newRow("output, bit 7 set by the dialog") << false << 0x01 << 0x81 << 0 << 0;
    QTest::newRow("output, bit 7 cleared by the dialog") << false << 0x81 << 0x01 << 1 << 1;
    QTest::newRow("input, bit 7 untouched, rdm off") << true << 0x81 << 0x81 << 0 << 0;
    QTest::newRow("input, bit 7 set by the dialog") << true << 0x01 << 0x81 << 0 << 0;
}

// The RDM bit travels in the flags byte, taken whole; `rdm` stays as it
// was.
void TestGatewayPage::rdmFromBlock()
{
    QFETCH(bool, input);
    QFETCH(int, flagsGiven);
    QFETCH(int, flagsBack);
    QFETCH(int, rdmBefore);
    QFETCH(int, rdmAfter);
    QByteArray given(input ? PortBlocks::GatewayInputImageSize : PortBlocks::GatewayOutputImageSize, '\0');
    const int port = 2;
    const int at = PortBlock::Size * (port - 1);
    given[at] = char(flagsGiven);
    given[at + 3] = char(5);
    QByteArray back = given;
    back[at] = char(flagsBack);
    back[at + 3] = char(6); // the universe changed
    PortConfig record;
    record.setrdm(quint8(rdmBefore));
    const quint16 universe = input ? takeInput(record, back, port) : takeOutput(record, back, port);
    QCOMPARE(universe, quint16(6));
    QCOMPARE(int(record.getrdm()), rdmAfter);
    QCOMPARE(int(record.getPort_Conf()), flagsBack);
}

void TestGatewayPage::subnetsBackAsRead_data()
{
    QTest::addColumn<int>("subnet");
    // The reply decoder keeps both sub-nets as signed bytes.
    for (const int s : {-128, -1, -100, 0, 15, 127})
        QTest::addRow("%d", s) << s;
}

// Through the dialog's images and back, untouched: the records keep the
// sub-nets as the reader stored them.
void TestGatewayPage::subnetsBackAsRead()
{
    QFETCH(int, subnet);
    std::unique_ptr<Brontel> g(gateway("Brontel"));
    const QList<PortConfig *> r = g->getPortConfig();
    r[0]->setPort_Conf(1);
    r[0]->setTX_Sub(subnet);
    r[0]->setTX_Uni(5);
    r[3]->setPort_Conf(1);
    r[3]->setRX_Sub(subnet);
    r[3]->setTX_Sub(subnet);
    r[3]->setRX_Uni(6);
    const QByteArray in = inputBlock(r);
    PortConfig input = *r[0];
    takeInput(input, in, 1);
    QCOMPARE(input.getTX_Sub(), subnet);
    const QByteArray out = outputBlock(r);
    PortConfig output = *r[3];
    takeOutput(output, out, 2);
    QCOMPARE(output.getRX_Sub(), subnet);
    QCOMPARE(output.getTX_Sub(), subnet);
}

using RecordEdit = std::function<void(PortConfig &)>;

void TestGatewayPage::zoneSharedEntry_data()
{
    QTest::addColumn<int>("record");
    QTest::addColumn<RecordEdit>("edit");
    // Each record's sub-net, universe and priority as the zone then holds
    // them: the first table's blocks 0 and 1 (bytes 1 to 3 and 8, 9).
    QTest::addColumn<QByteArray>("block0");
    QTest::addColumn<QByteArray>("block1");
    // Reported: input 1 sub-net 3, universe 0x0102, priority 0x0064; input
    // 2 sub-net 0xFE, universe 0x0203, priority 0xFF90.
    QTest::newRow("input 1 universe") << 0 << RecordEdit([](PortConfig &p) { p.setTX_Uni(0x1234); })
                                      << hex("03 1234 0064") << hex("fe 0203 ff90");
    QTest::newRow("input 2 sub-net") << 1 << RecordEdit([](PortConfig &p) { p.setTX_Sub(-5); })
                                     << hex("03 0102 0064") << hex("fb 0203 ff90");
    // The word's high byte is no part of the outputs' priority byte.
    QTest::newRow("input 1 priority word") << 0 << RecordEdit([](PortConfig &p) { p.setPriority(0x0123); })
                                           << hex("03 0102 0123") << hex("fe 0203 ff90");
    QTest::newRow("output 1 transmit universe") << 2 << RecordEdit([](PortConfig &p) { p.setTX_Uni(0x0777); })
                                                << hex("03 0777 0064") << hex("fe 0203 ff90");
    QTest::newRow("output 2 transmit priority") << 3 << RecordEdit([](PortConfig &p) { p.setDMXInPriority(0x20); })
                                                << hex("03 0102 0064") << hex("fe 0203 0020");
    QTest::newRow("output 2 transmit sub-net") << 3 << RecordEdit([](PortConfig &p) { p.setTX_Sub(9); })
                                               << hex("03 0102 0064") << hex("09 0203 ff90");
    // Output 3's transmit entry is its own (block 2).
    QTest::newRow("output 3 transmit universe") << 4 << RecordEdit([](PortConfig &p) { p.setTX_Uni(0x0999); })
                                                << hex("03 0102 0064") << hex("fe 0203 ff90");
}

// An edit through either record of the first gateway's shared zone bytes
// reaches both records, as the zone's reader reads the bytes its writer
// then writes: the copy says one thing about each byte.
void TestGatewayPage::zoneSharedEntry()
{
    QFETCH(int, record);
    QFETCH(RecordEdit, edit);
    QFETCH(QByteArray, block0);
    QFETCH(QByteArray, block1);
    QByteArray zone(SettingsLayout::GatewayZoneSize, '\0');
    zone.replace(0, 10, hex("01 03 0102 0000 0005 0064"));
    zone.replace(10, 10, hex("01 fe 0203 0000 0006 ff90"));
    zone.replace(80, 10, hex("81 01 0011 0000 0000 0000"));
    zone.replace(90, 10, hex("81 02 0022 0000 0000 0000"));
    std::unique_ptr<Brontel> g(gateway(QStringLiteral("1.05 Brontel")));
    const QList<PortConfig *> records = g->getPortConfig();
    SettingsLayout::readGatewayZone(zone, records);
    QList<PortConfig> before;
    for (const PortConfig *r : records)
        before.append(*r);

    edit(*records[record]);
    SettingsLayout::shareGatewayZoneEdit(before, records);
    const QByteArray written = SettingsLayout::writeGatewayZone(zone, records);
    const auto entry = [&](int b) { return written.mid(10 * b + 1, 3) + written.mid(10 * b + 8, 2); };
    QCOMPARE(entry(0).toHex(' '), block0.toHex(' '));
    QCOMPARE(entry(1).toHex(' '), block1.toHex(' '));
    // Every other byte of the zone as reported, but for the edit's own.
    if (record == 4)
        QCOMPARE(written.mid(22, 2), hex("0999"));
    for (int i = 0; i < zone.size(); ++i) {
        const bool shared = i < 20 && i % 10 != 0 && i % 10 != 4 && i % 10 != 5 && i % 10 != 6 && i % 10 != 7;
        if (!shared && !(record == 4 && (i == 22 || i == 23)))
            QVERIFY2(written.at(i) == zone.at(i), qPrintable(QStringLiteral("zone byte %1").arg(i)));
    }
    // The records say what the reader takes from those bytes.
    std::unique_ptr<Brontel> device(gateway(QStringLiteral("1.05 Brontel")));
    SettingsLayout::readGatewayZone(written, device->getPortConfig());
    for (int k = 0; k < 4; ++k) {
        const PortConfig &c = *records[k];
        const PortConfig &d = *device->getPortConfig()[k];
        const QString where = QStringLiteral("record %1").arg(k);
        QVERIFY2(c.getTX_Sub() == d.getTX_Sub(), qPrintable(where));
        QVERIFY2(c.getTX_Uni() == d.getTX_Uni(), qPrintable(where));
        QVERIFY2(c.getPriority() == d.getPriority(), qPrintable(where));
        QVERIFY2(c.getDMXInPriority() == d.getDMXInPriority(), qPrintable(where));
    }
}

QTEST_APPLESS_MAIN(TestGatewayPage)
#include "test_gatewaypage.moc"
