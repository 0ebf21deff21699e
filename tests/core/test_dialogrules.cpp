// Widget-free rules of the advanced Ethernet and dimmer dialogs.

#include "dialogs/core/dimmerrules.h"
#include "dialogs/core/ethernetrules.h"

#include <QtTest>

using namespace EthernetRules;

class TestDialogRules : public QObject
{
    Q_OBJECT
private slots:
    void protocolRoundTrip_data();
    void protocolRoundTrip();
    void protocolItemsByProduct();
    void byteLength_data();
    void byteLength();
    void scope_data();
    void scope();
    void address_data();
    void address();
    void channelPriority_data();
    void channelPriority();
    void dimmerTotals_data();
    void dimmerTotals();
};

void TestDialogRules::protocolRoundTrip_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("send");
    QTest::addColumn<QString>("receive");
    QTest::addColumn<QString>("editSend");
    QTest::addColumn<QString>("editReceive");
    QTest::addColumn<bool>("differs");
    QTest::addColumn<QString>("written");

    // stored, split, edited pair, differs, what OK stores
    QTest::newRow("one name") << "sACN" << "sACN" << "sACN" << "sACN" << "sACN" << false << "sACN";
    QTest::newRow("pair kept") << "Art-Net;sACN" << "Art-Net" << "sACN" << "Art-Net" << "sACN" << false << "Art-Net;sACN";
    // Two equal names are stored as one, without the separator; two different ones are joined by a
    // semicolon with send first.
    QTest::newRow("pair to one") << "Art-Net;sACN" << "Art-Net" << "sACN" << "sACN" << "sACN" << true << "sACN";
    QTest::newRow("one to pair") << "Art-Net" << "Art-Net" << "Art-Net" << "Art-Net" << "sACN" << true << "Art-Net;sACN";
    // Splitting happens at the first semicolon, so a;b;c gives a and b;c, and joining them again
    // restores the stored text.
    QTest::newRow("second separator stays in receive") << "a;b;c" << "a" << "b;c" << "a" << "b;c" << false << "a;b;c";
    // Nothing was edited here, so the stored text comes back as it was, although the same pair
    // after an edit would be saved as plain sACN.
    QTest::newRow("equal pair not rewritten") << "sACN;sACN" << "sACN" << "sACN" << "sACN" << "sACN" << false << "sACN;sACN";
    QTest::newRow("empty") << "" << "" << "" << "" << "" << false << "";
    QTest::newRow("empty receive") << "Art-Net;" << "Art-Net" << "" << "Art-Net" << "" << false << "Art-Net;";
    QTest::newRow("unknown kept") << "GMA1" << "GMA1" << "GMA1" << "GMA1" << "GMA1" << false << "GMA1";
}

void TestDialogRules::protocolRoundTrip()
{
    QFETCH(QString, stored);
    QFETCH(QString, send);
    QFETCH(QString, receive);
    QFETCH(QString, editSend);
    QFETCH(QString, editReceive);
    QFETCH(bool, differs);
    QFETCH(QString, written);

    const ProtocolPair pair = splitProtocol(stored);
    QCOMPARE(pair.send, send);
    QCOMPARE(pair.receive, receive);
    // The edited pair is compared with the split pair, not with the stored text: "sACN" and
    // "sACN;sACN" both split into the same two names and count as unchanged.
    QCOMPARE(protocolDiffers(stored, editSend, editReceive), differs);
    QCOMPARE(protocolToStore(stored, editSend, editReceive), written);
}

void TestDialogRules::protocolItemsByProduct()
{
    const QStringList five{"Art-Net", "AVAB/IPX", "AVAB/UDP", "ShowNet", "sACN"};
    QCOMPARE(protocolItems("OemQuennic"), five);
    QCOMPARE(protocolItems("OemQuvBrontel"), five);
    // Product names are matched with their letter case: the lower-case spelling does not get GMA1
    // and GMA2, the exact one in the next line does.
    QCOMPARE(protocolItems("oemquvcaldrix"), five);
    QCOMPARE(protocolItems("OemQuvCaldrix"), five + QStringList({"GMA1", "GMA2"}));
    QCOMPARE(protocolItems("OemOstavix"), five + QStringList({"GMA1", "GMA2"}));
}

void TestDialogRules::byteLength_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("clamped");
    QTest::newRow("128") << "128" << 128;
    // The range is 2 to 512. Text without a usable number, empty or a letter, ends at the lower
    // bound just as 0 and 1 do.
    QTest::newRow("600") << "600" << 512;
    QTest::newRow("512") << "512" << 512;
    QTest::newRow("513") << "513" << 512;
    QTest::newRow("2") << "2" << 2;
    QTest::newRow("1") << "1" << 2;
    QTest::newRow("0") << "0" << 2;
    QTest::newRow("empty") << "" << 2;
    QTest::newRow("letter") << "a" << 2;
    // Read as decimal: 064 is 64, where octal reading would give 52.
    QTest::newRow("leading zeros") << "064" << 64;
}

void TestDialogRules::byteLength()
{
    QFETCH(QString, text);
    QFETCH(int, clamped);
    QCOMPARE(clampByteLength(text), clamped);
    // Does not depend on the row: letters, signs and blanks fall out and the digits keep their
    // order.
    QCOMPARE(digitsOnly(QStringLiteral("1a2-8 ")), QStringLiteral("128"));
}

void TestDialogRules::scope_data()
{
    QTest::addColumn<QString>("scope");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("default") << "default" << true;
    QTest::newRow("my-scope.local") << "my-scope.local" << true;
    // This row and the next two fail for one reason each: an upper-case letter, a digit at the
    // end, too few characters.
    QTest::newRow("capital") << "Default" << false;
    QTest::newRow("ends in digit") << "scope1" << false;
    QTest::newRow("three characters") << "abc" << false;
    QTest::newRow("empty") << "" << false;
}

void TestDialogRules::scope()
{
    QFETCH(QString, scope);
    QFETCH(bool, accepted);
    QCOMPARE(scopeAccepted(scope), accepted);
}

void TestDialogRules::address_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("plain") << "192.168.1.20" << true;
    // A part may have leading zeros up to three digits; 0004 further down is refused for its
    // length although its value would fit.
    QTest::newRow("leading zeros") << "010.001.000.009" << true;
    QTest::newRow("255") << "255.255.255.255" << true;
    QTest::newRow("256") << "192.168.1.256" << false;
    QTest::newRow("three parts") << "1.2.3" << false;
    QTest::newRow("five parts") << "1.2.3.4.5" << false;
    QTest::newRow("empty") << "" << false;
    // The text is not trimmed, so a blank after a good address makes it invalid.
    QTest::newRow("trailing blank") << "1.2.3.4 " << false;
    QTest::newRow("four digits") << "1.2.3.0004" << false;
}

void TestDialogRules::address()
{
    QFETCH(QString, address);
    QFETCH(bool, accepted);
    QCOMPARE(addressAccepted(address), accepted);
}

void TestDialogRules::channelPriority_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<float>("firmware");
    QTest::addColumn<QString>("dos");
    QTest::addColumn<bool>("shown");
    QTest::newRow("Quennic 2.11") << "OemQuennic" << 2.11f << "ucos" << false;
    // Two routes lead to true. The Quennic and dimmer products here need 2.12, while the gateway
    // needs rtems in the third column and 2.06. That word is case-sensitive, so RTEMS fails even
    // at 2.50.
    QTest::newRow("Quennic 2.12") << "OemQuennic" << 2.12f << "ucos" << true;
    QTest::newRow("PSU 2.12") << "OemQuennicPsu" << 2.12f << "ucos" << true;
    QTest::newRow("dimmer 2.12") << "OemQuvDravin" << 2.12f << "ucos" << true;
    QTest::newRow("gateway 2.12 no rtems") << "OemQuvBrontel" << 2.12f << "ucos" << false;
    QTest::newRow("rtems 2.06") << "OemQuvBrontel" << 2.06f << "rtems 4.11" << true;
    QTest::newRow("rtems 2.05") << "OemQuvBrontel" << 2.05f << "rtems 4.11" << false;
    QTest::newRow("RTEMS capital") << "OemQuvBrontel" << 2.50f << "RTEMS" << false;
}

void TestDialogRules::channelPriority()
{
    QFETCH(QString, product);
    QFETCH(float, firmware);
    QFETCH(QString, dos);
    QFETCH(bool, shown);
    // 2.12f widened to double is slightly below 2.12, so the 2.12 rows hold only if the conversion
    // or the comparison absorbs that difference.
    QCOMPARE(channelPriorityShown(product, FirmwareVersion::fromFloat(double(firmware)), dos), shown);
}

void TestDialogRules::dimmerTotals_data()
{
    QTest::addColumn<QString>("dimType");
    QTest::addColumn<bool>("wallMount");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("shown");
    // Wall-mounted types show the stored total plus 57: 100 becomes 157 and 255 becomes 312. Other
    // types show it unchanged. WM has to be in capitals.
    QTest::newRow("WM 100") << "WM 6x 5kW" << true << 100 << 157;
    QTest::newRow("WM 0") << "WM 24x 3kW" << true << 0 << 57;
    QTest::newRow("WM 255") << "WM 12x 5kW" << true << 255 << 312;
    QTest::newRow("standard") << "6x 3kW" << false << 100 << 100;
    QTest::newRow("lower case wm") << "wm 6x 5kW" << false << 100 << 100;
}

void TestDialogRules::dimmerTotals()
{
    QFETCH(QString, dimType);
    QFETCH(bool, wallMount);
    QFETCH(int, stored);
    QFETCH(int, shown);
    QCOMPARE(DimmerRules::isWallMount(dimType), wallMount);
    QCOMPARE(DimmerRules::shownTotal(stored, wallMount), shown);
    // Takes the shown value back; the two functions must undo each other, or showing and saving
    // would shift the total.
    QCOMPARE(DimmerRules::storedTotal(shown, wallMount), stored);
    const DimmerRules::CurrentLimits limits = DimmerRules::currentLimits(wallMount);
    QCOMPARE(limits.phaseMax, wallMount ? 104 : 80);
    // The wall-mount limits are the shown forms of 0 and 255, the ends of one byte: 0 + 57 and 255
    // + 57.
    QCOMPARE(limits.totalMin, wallMount ? 57 : 0);
    QCOMPARE(limits.totalMax, wallMount ? 312 : 240);
}

QTEST_GUILESS_MAIN(TestDialogRules)
#include "test_dialogrules.moc"
