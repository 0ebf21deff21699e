// The layout module's decisions of a gateway's generation and a device's
// port-record layout, which every reader, writer, page, dialog and
// comparison asks: one table each.

#include "model/wire/settingslayout.h"

#include "model/devices/products.h"

#include <QtTest>

#include <memory>

// Lets the enums be used as column types in addColumn and QFETCH. The macro specialises a Qt
// template and has to stand outside the unnamed namespace below.
Q_DECLARE_METATYPE(SettingsLayout::GatewayGeneration)
Q_DECLARE_METATYPE(SettingsLayout::PortRecords)

namespace {

using SettingsLayout::GatewayGeneration;
using SettingsLayout::PortRecords;

// Makes a device of class T with the identity the layout decisions read. The product text is
// independent of T, so a row can put one product's text on another's class. DeviceInfo is fetched,
// changed and set back, because the change takes effect through setDeviceInfo. Rows that give no
// firmware run at 1.5.
template <class T>
std::unique_ptr<T> device(const QString &product, const QString &software, float firmware = 1.5f)
{
    auto d = std::make_unique<T>();
    d->setProduct_type(product);
    DeviceInfo info = d->getDeviceInfo();
    info.setSoftware_ver(software);
    d->setDeviceInfo(info);
    d->setFirmware_vers(firmware);
    return d;
}

} // namespace

class TestSettingsLayout : public QObject
{
    Q_OBJECT
private slots:
    void generationOfText_data();
    void generationOfText();
    void generationOfDevice_data();
    void generationOfDevice();
    void portRecords_data();
    void portRecords();
    void portOrder_data();
    void portOrder();
};

// The generation is found by searching the text for a name, wherever it stands. "Brontel3
// Brontel2" holds both and counts as the second generation, so the order in the text does not
// matter. A text with neither name, an empty one included, is the first generation; from text
// alone the answer is not NotGateway.
void TestSettingsLayout::generationOfText_data()
{
    QTest::addColumn<QString>("software");
    QTest::addColumn<GatewayGeneration>("generation");
    QTest::newRow("second") << "Brontel2 v2.04" << GatewayGeneration::Second;
    QTest::newRow("third") << "3.38 Brontel3" << GatewayGeneration::Third;
    QTest::newRow("both: the second") << "Brontel3 Brontel2" << GatewayGeneration::Second;
    QTest::newRow("neither") << "1.05 Brontel" << GatewayGeneration::First;
    QTest::newRow("empty") << "" << GatewayGeneration::First;
    QTest::newRow("case-sensitive") << "brontel2 BRONTEL3" << GatewayGeneration::First;
    // As a full reply keeps it: the fixed-width field with its NULs.
    QTest::newRow("trailing NULs") << QStringLiteral("Brontel3").append(QString(8, QChar(0)))
                                   << GatewayGeneration::Third;
}

void TestSettingsLayout::generationOfText()
{
    QFETCH(QString, software);
    QFETCH(GatewayGeneration, generation);
    QCOMPARE(SettingsLayout::gatewayGeneration(software), generation);
    // laterGateway is checked against the same expected generation, so the two functions cannot
    // drift apart.
    QCOMPARE(SettingsLayout::laterGateway(software), generation != GatewayGeneration::First);
}

void TestSettingsLayout::generationOfDevice_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("software");
    QTest::addColumn<GatewayGeneration>("generation");
    QTest::newRow("gateway, second") << "OemQuvBrontel" << "Brontel2 v2.04" << GatewayGeneration::Second;
    QTest::newRow("gateway, third") << "OemQuvBrontel" << "Brontel3" << GatewayGeneration::Third;
    QTest::newRow("gateway, both") << "OemQuvBrontel" << "Brontel2 Brontel3" << GatewayGeneration::Second;
    QTest::newRow("gateway, first") << "OemQuvBrontel" << "1.05" << GatewayGeneration::First;
    QTest::newRow("gateway, empty") << "OemQuvBrontel" << "" << GatewayGeneration::First;
    // The text names a generation only on a gateway.
    QTest::newRow("rail-mount node") << "OemZunTrelvonet" << "Brontel2" << GatewayGeneration::NotGateway;
    QTest::newRow("no product") << "" << "Brontel3" << GatewayGeneration::NotGateway;
}

void TestSettingsLayout::generationOfDevice()
{
    QFETCH(QString, product);
    QFETCH(QString, software);
    QFETCH(GatewayGeneration, generation);
    // The object is a Brontel in every row, even under the rail-mount or an empty product text.
    // The product text therefore has to decide whether this is a gateway, not the class.
    const auto d = device<Brontel>(product, software);
    QCOMPARE(SettingsLayout::gatewayGeneration(*d), generation);
    // Both later generations are named, because a test for "not First" would also be true for
    // NotGateway.
    QCOMPARE(SettingsLayout::laterGateway(*d),
             generation == GatewayGeneration::Second || generation == GatewayGeneration::Third);
}

// Four questions are put to one device. The record form follows the firmware: 2.00 and 2.99 give
// Long, the other versions here Short, and 0 Unknown. The form alone does not say that the device
// accepts records: 1.12 and 1.13 are both Short on a rail-mount node, yet only 1.13 takes them. On
// gateways the generation matters as well.
void TestSettingsLayout::portRecords_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("software");
    QTest::addColumn<float>("firmware");
    QTest::addColumn<PortRecords>("records");
    QTest::addColumn<bool>("takesRecords");
    QTest::addColumn<bool>("noPacket");
    // Some packet carries the records: the first gateway's settings zone,
    // or a port packet with records where the gateway reports its ports.
    QTest::addColumn<bool>("carried");
    const QString rm = QStringLiteral("OemZunTrelvonet");
    const QString gw = QStringLiteral("OemQuvBrontel");
    QTest::newRow("rail-mount 2.00") << rm << "" << 2.0f << PortRecords::Long << true << false << true;
    QTest::newRow("rail-mount 2.99") << rm << "" << 2.99f << PortRecords::Long << true << false << true;
    QTest::newRow("rail-mount 3.25") << rm << "" << 3.25f << PortRecords::Short << true << false << true;
    QTest::newRow("rail-mount 3.12") << rm << "" << 3.12f << PortRecords::Short << false << false << false;
    QTest::newRow("rail-mount 1.13") << rm << "" << 1.13f << PortRecords::Short << true << false << true;
    QTest::newRow("rail-mount 1.12") << rm << "" << 1.12f << PortRecords::Short << false << false << false;
    QTest::newRow("rail-mount, no firmware") << rm << "" << 0.0f << PortRecords::Unknown << false << false << false;
    QTest::newRow("gateway 2.50") << gw << "Brontel2" << 2.5f << PortRecords::Long << true << false << true;
    QTest::newRow("gateway 1.12, later generation") << gw << "Brontel3" << 1.12f << PortRecords::Short << true
                                                    << false << false;
    QTest::newRow("gateway 1.12, first generation") << gw << "1.12" << 1.12f << PortRecords::Short << false
                                                    << false << true;
    // From 3.00 these gateways take no port packet at all, and so nothing carries the records
    // either.
    QTest::newRow("gateway 3.00") << gw << "Brontel2" << 3.0f << PortRecords::Short << false << true << false;
    QTest::newRow("gateway 3.38") << gw << "Brontel3" << 3.38f << PortRecords::Short << false << true << false;
}

void TestSettingsLayout::portRecords()
{
    QFETCH(QString, product);
    QFETCH(QString, software);
    QFETCH(float, firmware);
    QFETCH(PortRecords, records);
    QFETCH(bool, takesRecords);
    QFETCH(bool, noPacket);
    QFETCH(bool, carried);
    // The class follows the product text here, unlike in generationOfDevice, so the decision sees
    // an object as the program would hold it.
    std::unique_ptr<Device> d;
    if (product == QLatin1String("OemQuvBrontel"))
        d = device<Brontel>(product, software, firmware);
    else
        d = device<QuennicRM>(product, software, firmware);
    QCOMPARE(SettingsLayout::portRecords(*d), records);
    QCOMPARE(SettingsLayout::takesPortRecords(*d), takesRecords);
    QCOMPARE(SettingsLayout::takesNoPortPacket(*d), noPacket);
    QCOMPARE(SettingsLayout::portRecordsCarried(*d), carried);
}


// Whether a file's or copy's port records name the device's ports: the first
// gateway lists its two inputs first, a later one ports 1 and 2, even where
// both travel in the port packet.
void TestSettingsLayout::portOrder_data()
{
    QTest::addColumn<QString>("productA");
    QTest::addColumn<QString>("softwareA");
    QTest::addColumn<QString>("systemA");
    QTest::addColumn<float>("firmwareA");
    QTest::addColumn<QString>("softwareB");
    QTest::addColumn<QString>("systemB");
    QTest::addColumn<float>("firmwareB");
    QTest::addColumn<bool>("same");
    const QString gw = QStringLiteral("OemQuvBrontel");
    // "The marker" in the row names is this rtems system text. For a first-generation gateway it
    // separates two ways of travel: with it the ports go in the port packet, without it in the
    // settings zone. Second and third generation rows give the same answer with and without it.
    const QString rtems = QStringLiteral("rtems 4.11");
    const QString other = QStringLiteral("QUV-OS 7.2");
    QTest::newRow("first with the marker, second") << gw << "1.90 Brontel" << rtems << 2.5f << "2.50 Brontel2" << rtems
                                                   << 2.5f << false;
    QTest::newRow("second, first with the marker") << gw << "2.50 Brontel2" << rtems << 2.5f << "1.90 Brontel" << rtems
                                                   << 2.5f << false;
    QTest::newRow("second, third with the marker") << gw << "2.50 Brontel2" << rtems << 2.5f << "2.50 Brontel3" << rtems
                                                   << 2.5f << true;
    QTest::newRow("first with the marker, other firmware") << gw << "1.90 Brontel" << rtems << 1.9f << "1.95 Brontel"
                                                           << rtems << 2.5f << true;
    QTest::newRow("first in the zone, two firmware") << gw << "1.90 Brontel" << other << 1.9f << "1.95 Brontel" << other
                                                     << 1.95f << true;
    // Product, software and firmware are equal on both sides here, so the system text alone makes
    // the orders differ.
    QTest::newRow("first in the zone, first with the marker") << gw << "1.90 Brontel" << other << 1.9f << "1.90 Brontel"
                                                              << rtems << 1.9f << false;
    QTest::newRow("third without the marker, two firmware") << gw << "2.50 Brontel3" << other << 2.5f << "3.10 Brontel3"
                                                            << other << 3.1f << true;
    QTest::newRow("rail-mount nodes") << QStringLiteral("OemZunTrelvonet") << "" << other << 2.4f << "" << other << 1.5f
                                      << true;
}

void TestSettingsLayout::portOrder()
{
    QFETCH(QString, productA);
    QFETCH(QString, softwareA);
    QFETCH(QString, systemA);
    QFETCH(float, firmwareA);
    QFETCH(QString, softwareB);
    QFETCH(QString, systemB);
    QFETCH(float, firmwareB);
    QFETCH(bool, same);
    const auto a = device<Brontel>(productA, softwareA, firmwareA);
    const auto b = device<Brontel>(productA, softwareB, firmwareB);
    // The helper above has no parameter for the system text, so it is added afterwards. The pairs
    // hold plain pointers; a and b keep the ownership.
    for (const auto &[d, system] : {std::pair{a.get(), systemA}, std::pair{b.get(), systemB}}) {
        DeviceInfo info = d->getDeviceInfo();
        info.setDOS_ver(system);
        d->setDeviceInfo(info);
    }
    QCOMPARE(SettingsLayout::samePortOrder(*a, *b), same);
    // The question has no direction, so swapping the two devices must give the same answer.
    QCOMPARE(SettingsLayout::samePortOrder(*b, *a), same);
}

QTEST_GUILESS_MAIN(TestSettingsLayout)
#include "test_settingslayout.moc"
