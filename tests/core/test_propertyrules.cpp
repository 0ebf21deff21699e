// Widget-free rules of the property dialog: product rules, conversions,
// dimmer type texts, the field rows and the information page's lines.

#include "model/devices/clone.h"
#include "model/devices/products.h"
#include "property/core/fieldrows.h"
#include "property/core/infotexts.h"
#include "property/core/propertyrules.h"
#include "signallosscases.h"

#include <QtTest>

using namespace PropertyRules;

// Widgets are addressed by object name as plain text, so no widget has to exist. The tests mostly
// fall in three groups: pure functions of PropertyRules, the FieldRows table read and written
// against freshly built devices, and the text lines of InfoTexts. Each device is built inside its
// test, so no state passes from one test to the next.
class TestPropertyRules : public QObject
{
    Q_OBJECT

private slots:
    void rdmRule_data();
    void rdmRule();
    void timeout_data();
    void timeout();
    void domainByYear();
    void signalLoss_data();
    void signalLoss();
    void masks_data();
    void masks();
    void levels_data();
    void levels();
    void dimType_data();
    void dimType();
    void slModeItems();
    void rowsReadEachProduct_data();
    void rowsReadEachProduct();
    void missingRecordsLeaveWidgets();
    void signalLossShown_data();
    void signalLossShown();
    void signalLossWritten_data();
    void signalLossWritten();
    void hardwareLines();
    void softwareBuildLine_data();
    void softwareBuildLine();
    void quennic3Counters();
    void dimmerTab();
    void restoreSnapshot();
};

// Revision is the deciding part for a Quennic: 12 hides RDM and 13 shows it. 12A is expected to
// show it as well, so the text is not simply cut to its leading number.
void TestPropertyRules::rdmRule_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("revision");
    QTest::addColumn<bool>("shown");
    QTest::newRow("Quennic 12") << "OemQuennic" << "12" << false;
    QTest::newRow("Quennic 13") << "OemQuennic" << "13" << true;
    QTest::newRow("Quennic 12A") << "OemQuennic" << "12A" << true;
    // QStringLiteral keeps the embedded NUL characters, where a plain char literal would end at
    // the first one. The padded revision must count as plain 12.
    QTest::newRow("Quennic 12 NUL padded") << "OemQuennic" << QStringLiteral("12\0\0") << false;
    QTest::newRow("Dravin text") << "OemQuvDravin" << "x" << false;
    QTest::newRow("PSU 20") << "OemQuennicPsu" << "20" << true;
    QTest::newRow("Caldrix 1") << "OemQuvCaldrix" << "1" << true;
    QTest::newRow("Solvane 1") << "OemSolvane" << "1" << true;
}

void TestPropertyRules::rdmRule()
{
    QFETCH(QString, product);
    QFETCH(QString, revision);
    QFETCH(bool, shown);
    QCOMPARE(rdmShown(product, revision), shown);
}

void TestPropertyRules::timeout_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("seconds");
    QTest::newRow("7s") << "7s" << 7;
    QTest::newRow("15") << "15" << 15;
    QTest::newRow("no digits") << "off" << 0;
    QTest::newRow("empty") << "" << 0;
}

void TestPropertyRules::timeout()
{
    QFETCH(QString, text);
    QFETCH(int, seconds);
    QCOMPARE(timeoutSeconds(text), seconds);
}

// The part from the semicolon on is shown for 2021 and dropped for 2022. The year is an argument,
// so the result does not depend on the clock; a name without a semicolon stays as it is.
void TestPropertyRules::domainByYear()
{
    QCOMPARE(shownDomain(QStringLiteral("studio;x7"), 2021), QStringLiteral("studio;x7"));
    QCOMPARE(shownDomain(QStringLiteral("studio;x7"), 2022), QStringLiteral("studio"));
    QCOMPARE(shownDomain(QStringLiteral("studio"), 2023), QStringLiteral("studio"));
}

// Byte 17 of the output table decides: bit 0 means HOLD, bit 1 means ZERO, neither means OFF. With
// 0x03 both are set and HOLD takes precedence. The 17-byte table ends at index 16, so there is no
// byte to read and no text.
void TestPropertyRules::signalLoss_data()
{
    QTest::addColumn<QByteArray>("ports");
    QTest::addColumn<QString>("text");
    QByteArray block(80, '\0');
    QTest::newRow("neither bit") << block << "OFF";
    block[17] = 0x03;
    QTest::newRow("hold wins") << block << "HOLD";
    block[17] = 0x02;
    QTest::newRow("zero") << block << "ZERO";
    QTest::newRow("short block") << QByteArray(17, '\x01') << "";
    QTest::newRow("empty") << QByteArray() << "";
}

void TestPropertyRules::signalLoss()
{
    QFETCH(QByteArray, ports);
    QFETCH(QString, text);
    QCOMPARE(signalLossText(ports).value_or(QString()), text);
}

// The prefix is optional and the value must fit 32 bits: 0xffffffff is accepted, while 0x100000000
// needs a 33rd bit and is refused. For refused texts the mask column is unused.
void TestPropertyRules::masks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("parses");
    QTest::addColumn<quint32>("mask");
    QTest::newRow("0x41") << "0x41" << true << 0x41u;
    QTest::newRow("no prefix") << "1f0" << true << 0x1f0u;
    QTest::newRow("all") << "0xffffffff" << true << 0xffffffffu;
    QTest::newRow("too wide") << "0x100000000" << false << 0u;
    QTest::newRow("not hex") << "zz" << false << 0u;
    QTest::newRow("empty") << "" << false << 0u;
}

void TestPropertyRules::masks()
{
    QFETCH(QString, text);
    QFETCH(bool, parses);
    QFETCH(quint32, mask);
    const auto parsed = parseMask(text);
    QCOMPARE(parsed.has_value(), parses);
    if (parses) {
        QCOMPARE(*parsed, mask);
        // Formatting and parsing again must give the same number: 1f0 parses to 0x1f0, which
        // hexMask writes with the prefix, and that text parses back. Guarded by the check on
        // parses, as an empty optional has no value to read.
        QCOMPARE(parseMask(hexMask(mask)).value(), mask);
    }
    QCOMPARE(hexMask(0), QStringLiteral("0x0"));
    QCOMPARE(hexMask(0x8000), QStringLiteral("0x8000"));
}

// Levels run from 0 to 255 and are rounded to the nearest percent: 1 is 0.39 and gives 0, 2 is
// 0.78 and gives 1, 128 is 50.2 and gives 50.
void TestPropertyRules::levels_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("percent");
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("1") << 1 << 0;
    QTest::newRow("2") << 2 << 1;
    QTest::newRow("128") << 128 << 50;
    QTest::newRow("255") << 255 << 100;
}

void TestPropertyRules::levels()
{
    QFETCH(int, level);
    QFETCH(int, percent);
    QCOMPARE(levelToPercent(level), percent);
    QCOMPARE(percentToLevel(100), 255);
    QCOMPARE(percentToLevel(50), 128);
    QCOMPARE(percentToLevel(0), 0);
}

// The first number in the text is the channel count and also kw3. kw5 takes the second number
// where there is one, as 2 in 4x 3kW 2x 5kW; a single 5kW entry such as 6x 5kW gives 6 for both.
// The text starting with WM is the exception: its 12x 5kW leaves kw5 at 0 and offers dimmers
// alone.
void TestPropertyRules::dimType_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("kw3");
    QTest::addColumn<int>("kw5");
    QTest::addColumn<QStringList>("kinds");
    const QStringList all{"Dimmer", "Relay", "Dimmer 5kW", "Relay 5kW", "Optional Relay"};
    QTest::newRow("12x 3kW") << "12x 3kW" << 12 << 12 << 0 << QStringList{"Dimmer", "Relay", "Optional Relay"};
    QTest::newRow("4x 3kW 2x 5kW") << "4x 3kW 2x 5kW" << 4 << 4 << 2 << all;
    QTest::newRow("6x 5kW") << "6x 5kW" << 6 << 6 << 6 << all;
    QTest::newRow("WM 12x 5kW") << "WM 12x 5kW" << 12 << 12 << 0 << QStringList{"Dimmer"};
    QTest::newRow("99x 3kW 99x 5kW") << "99x 3kW 99x 5kW" << 99 << 99 << 99 << all;
    QTest::newRow("1x 2,5kW") << "1x 2,5kW" << 1 << 1 << 1 << all;
    QTest::newRow("no number") << "abc" << 0 << 0 << 0 << QStringList{"Dimmer", "Relay", "Optional Relay"};
}

void TestPropertyRules::dimType()
{
    QFETCH(QString, type);
    QFETCH(int, channels);
    QFETCH(int, kw3);
    QFETCH(int, kw5);
    QFETCH(QStringList, kinds);
    QCOMPARE(dimChannelCount(type), channels);
    QCOMPARE(dimCounts(type).kw3, kw3);
    QCOMPARE(dimCounts(type).kw5, kw5);
    QCOMPARE(dimSelectItems(type), kinds);
}

// The two arguments act separately. A version text without Brontel2 brings the 6 In and 6+8 In
// items, and a key text with SLKey brings the four keyboard items behind them. The text w/o SLKey
// contains the same word but must add nothing.
void TestPropertyRules::slModeItems()
{
    const QStringList keys{"Keyboard + 6 In", "Keyboard + 14 In", "Keyboard", "Keyboard+Art-Net"};
    QCOMPARE(slModeExtraItems(QStringLiteral("Brontel2 v1"), QStringLiteral("SLKey")), keys);
    QCOMPARE(slModeExtraItems(QStringLiteral("Brontel2 v1"), QStringLiteral("w/o SLKey")), QStringList());
    QCOMPARE(slModeExtraItems(QStringLiteral("v1"), QString()), (QStringList{"6 In", "6+8 In"}));
    QCOMPARE(slModeExtraItems(QStringLiteral("v1"), QStringLiteral("x SLKey")),
             QStringList({"6 In", "6+8 In"}) + keys);
}

namespace {

// Class and product type are given separately, which lets a test pair a class with a product type
// the rows do not know. cls must be one of the nine names below: for another text d stays null and
// is dereferenced when the product type is set.
std::unique_ptr<Device> makeProduct(const QString &cls, const QString &product)
{
    std::unique_ptr<Device> d;
    if (cls == QLatin1String("Quennic"))
        d = std::make_unique<Quennic>();
    else if (cls == QLatin1String("Quennic3"))
        d = std::make_unique<Quennic3>();
    else if (cls == QLatin1String("QuennicPSU"))
        d = std::make_unique<QuennicPSU>();
    else if (cls == QLatin1String("Dravin"))
        d = std::make_unique<Dravin>();
    else if (cls == QLatin1String("QuennicRM"))
        d = std::make_unique<QuennicRM>();
    else if (cls == QLatin1String("Brontel"))
        d = std::make_unique<Brontel>();
    else if (cls == QLatin1String("Solvane"))
        d = std::make_unique<Solvane>();
    else if (cls == QLatin1String("Ostavi"))
        d = std::make_unique<Ostavi>();
    else if (cls == QLatin1String("Caldrix"))
        d = std::make_unique<Caldrix>();
    d->setProduct_type(product);
    return d;
}

// An invalid QVariant means either that no row has this widget name or that the row had no value
// to give; hasRow() tells the two apart. If several rows shared the name, the last one read would
// count.
QVariant readRow(const Device &d, const QString &widget)
{
    QVariant value;
    for (const FieldRows::Row *row : FieldRows::rowsFor(d)) {
        if (row->widget == widget)
            value = row->read(d);
    }
    return value;
}

bool hasRow(const Device &d, const QString &widget)
{
    for (const FieldRows::Row *row : FieldRows::rowsFor(d)) {
        if (row->widget == widget)
            return true;
    }
    return false;
}

} // namespace

// An invalid QVariant in the shown column stands for a product that must have no row for the
// widget. Both the class and the product type matter: LEDsync_check exists for a Quennic3 but not
// for a Quennic with the same type OemQuennic, and a Quennic with an unknown type has no
// Break_edit.
void TestPropertyRules::rowsReadEachProduct_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QVariant>("shown");
    QTest::newRow("Quennic break") << "Quennic" << "OemQuennic" << "Break_edit" << QVariant(QStringLiteral("200"));
    QTest::newRow("Solvane break") << "Solvane" << "OemSolvane" << "Break_edit" << QVariant(QStringLiteral("200"));
    QTest::newRow("Brontel1 break") << "Brontel" << "OemQuvBrontel" << "Break_edit" << QVariant(QStringLiteral("232"));
    QTest::newRow("RM no signal-loss box") << "QuennicRM" << "OemZunTrelvonet" << "Behav2_cb" << QVariant();
    QTest::newRow("time-out") << "Quennic" << "OemQuennic" << "Timeout_spin" << QVariant(8);
    QTest::newRow("log target") << "Caldrix" << "OemQuvCaldrix" << "Logtar_edit" << QVariant(QStringLiteral("0x0"));
    QTest::newRow("log source") << "Ostavi" << "OemOstavix" << "Logsrc_edit" << QVariant(QStringLiteral("0x1"));
    QTest::newRow("Caldrix mask bit 14") << "Caldrix" << "OemQuvCaldrix" << "helixsw_check" << QVariant(false);
    QTest::newRow("Caldrix mask bit 0") << "Caldrix" << "OemQuvCaldrix" << "telescopev_check" << QVariant(true);
    QTest::newRow("Caldrix sub-device set") << "Caldrix" << "OemQuvCaldrix" << "paramnum_spin" << QVariant(1);
    QTest::newRow("Quennic3 rotate") << "Quennic3" << "OemQuennic" << "LEDsync_check" << QVariant(false);
    QTest::newRow("Quennic no rotate") << "Quennic" << "OemQuennic" << "LEDsync_check" << QVariant();
    QTest::newRow("RM beep at 0.0") << "QuennicRM" << "OemZunTrelvonet" << "beep_check" << QVariant();
    QTest::newRow("Ostavi LED sync") << "Ostavi" << "OemOstavix" << "LEDsync_check" << QVariant(false);
    QTest::newRow("Brontel save buffer") << "Brontel" << "OemQuvBrontel" << "slxsavebuf_cb" << QVariant(0);
    QTest::newRow("PSU warn") << "QuennicPSU" << "OemQuennicPsu" << "warntemp_spin" << QVariant(0);
    QTest::newRow("unknown product") << "Quennic" << "OemQuvPikkel" << "Break_edit" << QVariant();
}

void TestPropertyRules::rowsReadEachProduct()
{
    QFETCH(QString, cls);
    QFETCH(QString, product);
    QFETCH(QString, widget);
    QFETCH(QVariant, shown);
    const auto d = makeProduct(cls, product);
    if (auto *c = qobject_cast<Caldrix *>(d.get()))
        c->setControlMask(0x0001);
    QCOMPARE(hasRow(*d, widget), shown.isValid());
    if (shown.isValid())
        QCOMPARE(readRow(*d, widget), shown);
}

void TestPropertyRules::missingRecordsLeaveWidgets()
{
    // A dimmer before its Dim reply and a rail controller without records.
    const auto dravin = makeProduct(QStringLiteral("Dravin"), QStringLiteral("OemQuvDravin"));
    QVERIFY(!readRow(*dravin, QStringLiteral("dmx_spin")).isValid());
    const auto caldrix = makeProduct(QStringLiteral("Caldrix"), QStringLiteral("OemQuvCaldrix"));
    // A new Caldrix does have records, as the table above expects 1 for this widget, so they are
    // removed first. The static_cast relies on makeProduct() having built that class.
    static_cast<Caldrix *>(caldrix.get())->resizePatchDevice(0);
    QVERIFY(!readRow(*caldrix, QStringLiteral("paramnum_spin")).isValid());
    const auto psu = makeProduct(QStringLiteral("QuennicPSU"), QStringLiteral("OemQuennicPsu"));
    static_cast<QuennicPSU *>(psu.get())->setPSU3(nullptr);
    QVERIFY(!readRow(*psu, QStringLiteral("cur3_lbl")).isValid());
    QCOMPARE(readRow(*psu, QStringLiteral("cur2_lbl")).toString(), QStringLiteral("0.00A"));
    const auto solvane = makeProduct(QStringLiteral("Solvane"), QStringLiteral("OemSolvane"));
    // signalLossShown() finds this row for the same product, so the invalid value here comes from
    // reading it before the test has given the device an output table.
    QVERIFY(!readRow(*solvane, QStringLiteral("Behav2_cb")).isValid());
}

namespace {

// The getter is reached through each of the three classes in turn. A class derived from Quennic is
// caught by the first cast, and a device of another kind gives an empty array.
QByteArray portsOut(const Device &d)
{
    if (const auto *q = qobject_cast<const Quennic *>(&d))
        return q->getPorts_Out();
    if (const auto *s = qobject_cast<const Solvane *>(&d))
        return s->getPorts_Out();
    if (const auto *o = qobject_cast<const Ostavi *>(&d))
        return o->getPorts_Out();
    return {};
}

void setPortsOut(Device &d, const QByteArray &table)
{
    if (auto *q = qobject_cast<Quennic *>(&d))
        q->setPorts_Out(table);
    else if (auto *s = qobject_cast<Solvane *>(&d))
        s->setPorts_Out(table);
    else if (auto *o = qobject_cast<Ostavi *>(&d))
        o->setPorts_Out(table);
}

const FieldRows::Row *behaviourRow(const Device &d)
{
    for (const FieldRows::Row *row : FieldRows::rowsFor(d)) {
        if (row->widget == QLatin1String("Behav2_cb"))
            return row;
    }
    return nullptr;
}

// An output table whose bytes all differ, so that a read or write of the
// wrong byte shows.
QByteArray numberedTable(int size)
{
    QByteArray table(size, '\0');
    // For 80 bytes the values run from 0x40 to 0x8f, and byte 17 holds 0x51. That differs from the
    // values 0, 1 and 2 which a signal-loss write leaves, so a write that did nothing shows.
    for (int i = 0; i < size; ++i)
        table[i] = char(0x40 + i);
    return table;
}

} // namespace

void TestPropertyRules::signalLossShown_data()
{
    SignalLossCases::addRows();
}

void TestPropertyRules::signalLossShown()
{
    // Port 2's behaviour: byte 7 of block 1, byte 17 of the table.
    QFETCH(int, byte);
    QFETCH(QString, text);
    QByteArray table = numberedTable(80);
    table[17] = char(byte);
    QCOMPARE(signalLossText(table), std::optional<QString>(text));
    // std::pair deduces const char * from the literals, so the three pairs have one type and fit
    // in one braced list although the literals differ in length.
    for (const auto &[cls, product] : {std::pair{"Quennic", "OemQuennic"}, std::pair{"Solvane", "OemSolvane"},
                                        std::pair{"Ostavi", "OemOstavix"}}) {
        const auto d = makeProduct(QString::fromLatin1(cls), QString::fromLatin1(product));
        setPortsOut(*d, table);
        const FieldRows::Row *row = behaviourRow(*d);
        QVERIFY2(row, cls);
        // The off item reads in the user's language.
        QCOMPARE(readRow(*d, QStringLiteral("Behav2_cb")),
                 QVariant(text == QLatin1String("OFF") ? QStringLiteral("aus") : text));
        // The node family only shows it; the two others take it back.
        QCOMPARE(bool(row->write), qstrcmp(cls, "Quennic") != 0);
    }
}

// The written values agree with what signalLossText() reads: 0 for OFF, 1 for HOLD, 2 for ZERO.
// The whole byte is replaced, so 0x51 becomes 0x01 for HOLD and no upper bits remain. A table
// needs at least 18 bytes to have a byte 17; with 17 or 0 bytes it must neither change nor grow.
void TestPropertyRules::signalLossWritten_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("product");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("byte"); // byte 17 afterwards; -1: table unchanged

    QTest::newRow("Solvane OFF") << "Solvane" << "OemSolvane" << 80 << "OFF" << 0;
    QTest::newRow("Solvane HOLD") << "Solvane" << "OemSolvane" << 80 << "HOLD" << 1;
    QTest::newRow("Solvane ZERO") << "Solvane" << "OemSolvane" << 80 << "ZERO" << 2;
    QTest::newRow("Ostavi OFF") << "Ostavi" << "OemOstavix" << 80 << "OFF" << 0;
    QTest::newRow("Ostavi HOLD") << "Ostavi" << "OemOstavix" << 80 << "HOLD" << 1;
    QTest::newRow("Ostavi ZERO") << "Ostavi" << "OemOstavix" << 80 << "ZERO" << 2;
    // The box has no other item: any other text is taken as "ZERO".
    QTest::newRow("lower-case text as ZERO") << "Solvane" << "OemSolvane" << 80 << "hold" << 2;
    QTest::newRow("empty text as ZERO") << "Ostavi" << "OemOstavix" << 80 << "" << 2;
    // A table that holds byte 17 but not the whole block still takes it.
    QTest::newRow("18-byte table") << "Solvane" << "OemSolvane" << 18 << "HOLD" << 1;
    QTest::newRow("19-byte table") << "Ostavi" << "OemOstavix" << 19 << "OFF" << 0;
    QTest::newRow("17-byte table unchanged") << "Solvane" << "OemSolvane" << 17 << "HOLD" << -1;
    QTest::newRow("empty table unchanged") << "Ostavi" << "OemOstavix" << 0 << "ZERO" << -1;
}

void TestPropertyRules::signalLossWritten()
{
    QFETCH(QString, cls);
    QFETCH(QString, product);
    QFETCH(int, size);
    QFETCH(QString, text);
    QFETCH(int, byte);
    const auto d = makeProduct(cls, product);
    const QByteArray before = numberedTable(size);
    setPortsOut(*d, before);
    const FieldRows::Row *row = behaviourRow(*d);
    QVERIFY(row);
    QVERIFY(row->write);
    row->write(*d, QVariant(text));
    QByteArray expected = before;
    if (byte >= 0)
        expected[17] = char(byte);
    QCOMPARE(portsOut(*d).toHex(' '), expected.toHex(' '));
}

void TestPropertyRules::hardwareLines()
{
    NetworkNode node;
    node.setProduct_type(QStringLiteral("OemQuennic"));
    DeviceInfo info;
    // A CPU temperature of 0 counts as not available, while the board's 45.5 is printed as a
    // number.
    info.setCPUtemp(0);
    info.setBoard_temp(45.5f);
    // Split at the tabs this is A, an empty part, B and a second A. The empty part and the repeat
    // are expected to vanish, leaving A on the titled line and B on the one after it.
    info.setComponent_info(QStringLiteral("A\t\tB\tA"));
    info.setSerial(QStringLiteral("S1\0junk"));
    node.setDeviceInfo(info);
    const QStringList lines = InfoTexts::hardwareLines(node);
    QVERIFY(lines.contains(QStringLiteral("Maximaltemperatur: \tnicht verfügbar")));
    QVERIFY(lines.contains(QStringLiteral("Board Temperatur: \t45.5°C")));
    const qsizetype at = lines.indexOf(QStringLiteral("Komponenteninfo: \tA"));
    QVERIFY(at >= 0);
    QCOMPARE(lines.value(at + 1), QStringLiteral("\t\tB"));
    QVERIFY(!lines.value(at + 2).startsWith(QLatin1String("\t\t")));
    QVERIFY(lines.contains(QStringLiteral("Seriennummer: \tS1")));
}

// The two build bytes are read with the high byte first: 01 2c is 1 * 256 + 44 = 300, and a lone
// 01 counts as the high byte, giving 256. Versions 2.0 and 3.0 lie outside the range that shows
// the line, and without bytes there is no line either.
void TestPropertyRules::softwareBuildLine_data()
{
    QTest::addColumn<float>("version");
    QTest::addColumn<QByteArray>("build");
    QTest::addColumn<QString>("line");
    QTest::newRow("2.5") << 2.5f << QByteArray::fromHex("012c") << "Firmware Build: \t300";
    QTest::newRow("one byte") << 2.5f << QByteArray::fromHex("01") << "Firmware Build: \t256";
    QTest::newRow("2.0") << 2.0f << QByteArray::fromHex("012c") << "";
    QTest::newRow("3.0") << 3.0f << QByteArray::fromHex("012c") << "";
    QTest::newRow("empty") << 2.5f << QByteArray() << "";
}

void TestPropertyRules::softwareBuildLine()
{
    QFETCH(float, version);
    QFETCH(QByteArray, build);
    QFETCH(QString, line);
    QuennicRM rm;
    rm.setProduct_type(QStringLiteral("OemZunTrelvonet"));
    rm.setFirmware_vers(version);
    DeviceInfo info;
    info.setFirmware(build);
    info.setCompiletime(QTime());
    rm.setDeviceInfo(info);
    const QStringList lines = InfoTexts::softwareLines(rm);
    const QStringList builds = lines.filter(QStringLiteral("Firmware Build"));
    // value(0) of an empty list is an empty string, which matches the rows that expect no build
    // line.
    QCOMPARE(builds.value(0), line);
    QVERIFY(lines.contains(QStringLiteral("Produkttyp: \tOemQuvQuennicRM")));
    QVERIFY(lines.filter(QStringLiteral("Compiler Zeit")).isEmpty());
}

void TestPropertyRules::quennic3Counters()
{
    Quennic3 q;
    q.setProduct_type(QStringLiteral("OemQuennic"));
    q.setMAC2(QStringLiteral("02:00:00:00:00:02"));
    const QStringList lines = InfoTexts::counterLines(q);
    QCOMPARE(lines.first(), QStringLiteral("2. MAC Adresse: \t02:00:00:00:00:02"));
    const qsizetype collisions = lines.indexOf(QStringLiteral("Collisions: \t\t0"));
    QVERIFY(collisions > 0);
    QVERIFY(lines.value(collisions + 1).startsWith(QLatin1String("RX Packets If1")));
    QVERIFY(lines.filter(QStringLiteral("RX Length Errors")).isEmpty());
}

void TestPropertyRules::dimmerTab()
{
    // 0x1041 has bits 0, 6 and 12 set, which read as Dimmer1, NonDim1 and Option Relay 1 in that
    // order.
    QCOMPARE(InfoTexts::phaseChannels(0x1041), QStringLiteral("Dimmer1, NonDim1, Option Relay 1"));
    QCOMPARE(InfoTexts::phaseChannels(0), QString());
    QCOMPARE(InfoTexts::dimmerMessages(0x05), QStringLiteral("Dimmer aus Backup Level "));
    QCOMPARE(InfoTexts::dimmerMessages(0), QStringLiteral("keine"));
    QCOMPARE(InfoTexts::dimmerErrors(0x100), QString());

    Dravin d;
    d.setProduct_type(QStringLiteral("OemQuvDravin"));
    d.setDim_type(QStringLiteral("99x 3kW 99x 5kW"));
    d.resizeDimmerSetup(24);
    d.resizeRelaySetup(24);
    // The current is held in tenths of an ampere: 123 is printed as 12.3A.
    d.setCurrent_NowAll(123);
    const QStringList lines = InfoTexts::dimmerLines(d);
    QVERIFY(lines.contains(QStringLiteral("Aktueller Strom L1 + L2 + L3: \t12.3A")));
    // Blocks stop where the records end, whatever the type text says.
    QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^Dimmer \\d+$"))).size(), 24);
    QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^Relay \\d+$"))).size(), 24);
    QVERIFY(lines.filter(QStringLiteral("5kW Dimmer")).isEmpty());

    Dravin empty;
    empty.setProduct_type(QStringLiteral("OemQuvDravin"));
    empty.setDim_type(QStringLiteral("12x 3kW"));
    QVERIFY(InfoTexts::dimmerLines(empty).filter(QStringLiteral("Dimmer 1")).isEmpty());
}

// Edits three kinds of state after the clone is taken: a plain field, the content of a record and
// the number of records. The restore must bring back all three, so 3 patch records become 30 again
// and the first one holds 4, which also shows that the clone kept its own copy of the record.
void TestPropertyRules::restoreSnapshot()
{
    Caldrix c;
    c.setShortname(QStringLiteral("rail"));
    c.getPatchDevice().first()->setParam_Set(4);
    std::unique_ptr<Device> snapshot(cloneDevice(&c));
    c.setShortname(QStringLiteral("edited"));
    c.getPatchDevice().first()->setParam_Set(7);
    c.resizePatchDevice(3);
    QVERIFY(restoreDevice(&c, snapshot.get()));
    QCOMPARE(c.getShortname(), QStringLiteral("rail"));
    QCOMPARE(c.getPatchDevice().size(), 30);
    QCOMPARE(c.getPatchDevice().first()->getParam_Set(), 4);
    Quennic other;
    // A snapshot of a Caldrix is refused by a device of another class, here a Quennic.
    QVERIFY(!restoreDevice(&other, snapshot.get()));
}

QTEST_GUILESS_MAIN(TestPropertyRules)
#include "test_propertyrules.moc"
