// Device page rules: base information texts, photos, the property and cue
// buttons, the page a tree entry shows.

#include "devicehelpers.h"
#include "model/devices/products.h"
#include "monitor/core/devicepage.h"

#include <QtTest>

#include <memory>

// The data tables below carry the tree entry and the fill as column types, and Qt Test stores and
// fetches column values through the meta-type system, so both types are declared to it here.
Q_DECLARE_METATYPE(ProductTable::TreeEntry)
Q_DECLARE_METATYPE(DevicePage::Fill)

class TestDevicePage : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs the private slots in order of declaration. A slot whose name ends in _data is
    // not a test itself: it fills the table for the slot of the same name, which then runs once
    // per row. Renaming one of a pair breaks that link.
    void addressText_data();
    void addressText();
    void versionText_data();
    void versionText();
    void photo_data();
    void photo();
    void configurable_data();
    void configurable();
    void cueButton_data();
    void cueButton();
    void entryView_data();
    void entryView();
    void noDevice();
};

void TestDevicePage::addressText_data()
{
    QTest::addColumn<bool>("node");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("subnet");
    QTest::addColumn<QString>("text");
    QTest::newRow("/16") << true << "192.168.1.20" << "255.255.0.0" << "192.168.1.20 /16";
    QTest::newRow("/24") << true << "10.0.0.1" << "255.255.255.0" << "10.0.0.1 /24";
    // The zero octet between two octets of ones means no prefix length fits, and the text then
    // shows -1 instead of dropping the suffix.
    QTest::newRow("not a mask") << true << "10.0.0.1" << "255.0.255.0" << "10.0.0.1 /-1";
    // The address is passed through as text and need not be numeric; the suffix still comes from
    // the mask, here 8.
    QTest::newRow("placeholder") << true << "Added Device3" << "255.0.0.0" << "Added Device3 /8";
    QTest::newRow("plain device") << false << "10.0.0.1" << "" << "10.0.0.1";
}

void TestDevicePage::addressText()
{
    QFETCH(bool, node);
    QFETCH(QString, ip);
    QFETCH(QString, subnet);
    QFETCH(QString, text);
    // The pointer is held as Device in both cases, so the cast below decides whether a subnet can
    // be set. On the plain row the subnet column is ignored.
    std::unique_ptr<Device> d(node ? new NetworkNode : new Device);
    d->setIP(ip);
    if (auto *n = qobject_cast<NetworkNode *>(d.get()))
        n->setSubnet(subnet);
    QCOMPARE(DevicePage::addressText(*d), text);
}

// The version is printed with two decimals, then an underscore and the build number, then the
// revision in brackets. The two build bytes are read high byte first: 01 02 is 1 * 256 + 2 = 258.
// A part without usable data is left out together with its punctuation.
void TestDevicePage::versionText_data()
{
    QTest::addColumn<bool>("node");
    QTest::addColumn<float>("firmware");
    QTest::addColumn<QByteArray>("build");
    QTest::addColumn<QString>("revision");
    QTest::addColumn<QString>("text");
    QTest::newRow("build and revision") << true << 2.1f << QByteArray::fromHex("0102") << " 7 " << "2.10_258 (Rev. 7)";
    // Three NUL characters make a string that is not empty, yet it must count as no revision, so
    // no brackets appear.
    QTest::newRow("NUL revision") << true << 2.1f << QByteArray::fromHex("0102") << QString(3, QChar(0)) << "2.10_258";
    // A trailing NUL is cut off before the revision is shown; with no build bytes the underscore
    // part is missing too.
    QTest::newRow("NUL padding") << true << 1.3f << QByteArray() << QStringLiteral("13") + QChar(0) << "1.30 (Rev. 13)";
    QTest::newRow("blank revision") << true << 3.05f << QByteArray() << "  " << "3.05";
    // A single byte is too short for the two-byte build number, so it is left out rather than
    // shown as 1.
    QTest::newRow("one build byte") << true << 1.0f << QByteArray::fromHex("01") << "A" << "1.00 (Rev. A)";
    QTest::newRow("plain device") << false << 2.09f << QByteArray() << "6.1" << "2.09 (Rev. 6.1)";
}

void TestDevicePage::versionText()
{
    QFETCH(bool, node);
    QFETCH(float, firmware);
    QFETCH(QByteArray, build);
    QFETCH(QString, revision);
    QFETCH(QString, text);
    std::unique_ptr<Device> d(node ? new NetworkNode : new Device);
    d->setFirmware_vers(firmware);
    d->setRevision(revision);
    if (auto *n = qobject_cast<NetworkNode *>(d.get())) {
        // The build bytes belong to the node's DeviceInfo. The test changes one field of a local
        // object and must hand it back with setDeviceInfo() before the text is built.
        DeviceInfo info = n->getDeviceInfo();
        info.setFirmware(build);
        n->setDeviceInfo(info);
    }
    QCOMPARE(DevicePage::versionText(*d), text);
}

// The product type picks the base photo, and revision, CPU board, component text or software text
// can then replace it with a variant. Each product reacts only to some of these fields, so the
// rows pair a base case with its variants.
void TestDevicePage::photo_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("revision");
    QTest::addColumn<QString>("cpu");
    QTest::addColumn<QString>("component");
    QTest::addColumn<QString>("software");
    QTest::addColumn<QString>("photo");
    QTest::newRow("Quennic") << "OemQuennic" << "2" << "QUV-50" << "" << "" << ":/image/QN.jpg";
    QTest::newRow("Quennic second model") << "OemQuennic" << "2" << "QUV-71" << "" << "" << ":/image/QN2.jpg";
    // Both conditions hold here: the CPU board alone would give QN2.jpg, as in the row above, but
    // revision 6.1 takes precedence and gives QN3.jpg.
    QTest::newRow("Quennic revision 6 wins") << "OemQuennic" << "6.1" << "QUV-71" << "" << "" << ":/image/QN3.jpg";
    QTest::newRow("PSU") << "OemQuennicPsu" << "1" << "" << "" << "" << ":/image/QNPSU.jpg";
    // The board name is searched for inside the text, so the leading "x " does not prevent the
    // match.
    QTest::newRow("PSU second") << "OemQuennicPsu" << "1" << "x QUV-71" << "" << "" << ":/image/QN2PSU.jpg";
    QTest::newRow("Dravin") << "OemQuvDravin" << "1" << "" << "" << "" << ":/image/Dravin.png";
    QTest::newRow("RM") << "OemZunTrelvonet" << "1" << "" << "" << "" << ":/image/QuennicRM.png";
    QTest::newRow("RM truss") << "OemZunTrelvonet" << "1" << "" << "Truss 2" << "" << ":/image/QuennicRMportable.png";
    // The search is case-sensitive: "truss" does not match, and the base photo stays.
    QTest::newRow("RM truss lower case") << "OemZunTrelvonet" << "1" << "" << "truss" << "" << ":/image/QuennicRM.png";
    QTest::newRow("Brontel") << "OemQuvBrontel" << "1" << "" << "" << "Brontel1" << ":/image/brontel.png";
    QTest::newRow("Brontel2") << "OemQuvBrontel" << "1" << "" << "" << "2.50 Brontel2" << ":/image/brontel2.png";
    QTest::newRow("Brontel3") << "OemQuvBrontel" << "1" << "" << "" << QStringLiteral("Brontel3") + QChar(0) << ":/image/brontel3.png";
    QTest::newRow("Solvane") << "OemSolvane" << "1" << "" << "" << "" << ":/image/Solvane.png";
    QTest::newRow("Ostavi") << "OemOstavix" << "1" << "" << "" << "" << ":/image/Ostavi.jpg";
    QTest::newRow("Caldrix") << "OemQuvCaldrix" << "1" << "" << "" << "" << ":/image/QUV_Caldrix.png";
    // A product without a picture yields an empty path, not a fallback image.
    QTest::newRow("Pikkel") << "OemQuvPikkel" << "1" << "" << "" << "" << "";
}

void TestDevicePage::photo()
{
    QFETCH(QString, product);
    QFETCH(QString, revision);
    QFETCH(QString, cpu);
    QFETCH(QString, component);
    QFETCH(QString, software);
    QFETCH(QString, photo);
    NetworkNode n;
    n.setProduct_type(product);
    n.setRevision(revision);
    DeviceInfo info = n.getDeviceInfo();
    info.setCPUboard(cpu);
    info.setComponent_info(component);
    info.setSoftware_ver(software);
    n.setDeviceInfo(info);
    QCOMPARE(DevicePage::photo(n), photo);

    // A plain device of the product (no maker reply yet) has the base photo.
    Device plain;
    plain.setProduct_type(product);
    plain.setRevision(revision);
    // The plain Device has no CPU, component or software text to choose a variant by, so rows that
    // set a CPU or component, or name Brontel2 or Brontel3, are skipped. The Brontel1 row stays
    // in, because that software leads to the base photo anyway.
    if (cpu.isEmpty() && component.isEmpty() && !software.contains(QLatin1String("Brontel2"))
        && !software.contains(QLatin1String("Brontel3")))
        QCOMPARE(DevicePage::photo(plain), photo);
}

// A device is configurable only when its device type and its product both fit. The photo is
// checked beside it because the two answers can differ: a tool may have a photo and still not be
// configurable.
void TestDevicePage::configurable_data()
{
    QTest::addColumn<QString>("devicetype");
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("shortname");
    QTest::addColumn<bool>("configurable");
    QTest::addColumn<QString>("photo");
    QTest::newRow("Quennic") << "Art-Net <-> DMX device" << "OemQuennic" << "Q" << true << ":/image/QN.jpg";
    QTest::newRow("Caldrix") << "Art-Net <-> DMX device" << "OemQuvCaldrix" << "C" << true << ":/image/QUV_Caldrix.png";
    QTest::newRow("another maker") << "Art-Net <-> DMX device" << "Elsewhere" << "E" << false << "";
    // Sharing the OemQuv prefix with configurable products is not enough.
    QTest::newRow("Pikkel") << "Art-Net <-> DMX device" << "OemQuvPikkel" << "P" << false << "";
    // With no product type to go by, the photo is found through the short name.
    QTest::newRow("own program") << "Configuration or diagnostic tool" << "" << "Plexivance Nova" << false
                                 << ":/image/PX_Device.png";
    QTest::newRow("other program") << "Configuration or diagnostic tool" << "" << "Tool" << false << "";
    QTest::newRow("maker product as tool") << "Configuration or diagnostic tool" << "OemQuennic" << "Q" << false
                                           << ":/image/QN.jpg";
}

void TestDevicePage::configurable()
{
    QFETCH(QString, devicetype);
    QFETCH(QString, product);
    QFETCH(QString, shortname);
    QFETCH(bool, configurable);
    QFETCH(QString, photo);
    Device d;
    d.setDevicetype(devicetype);
    d.setProduct_type(product);
    d.setShortname(shortname);
    QCOMPARE(DevicePage::isConfigurableProduct(d), configurable);
    QCOMPARE(DevicePage::photo(d), photo);
}

// With FTP on, the button is usable at once. With FTP off, the firmware decides, the limit lying
// above 3.0 and no higher than 3.1, and below it the button is blocked only on an rtems system.
// The hint appears exactly in the blocked rows.
void TestDevicePage::cueButton_data()
{
    QTest::addColumn<int>("ftp");
    QTest::addColumn<float>("firmware");
    QTest::addColumn<QString>("dos");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("hint");
    QTest::newRow("FTP on") << 1 << 2.5f << "rtems 4" << true << false;
    QTest::newRow("firmware 3.1") << 0 << 3.1f << "rtems 4" << true << false;
    QTest::newRow("firmware 3.0 rtems") << 0 << 3.0f << "rtems 4" << false << true;
    QTest::newRow("firmware 2.5 rtems") << 0 << 2.5f << "rtems" << false << true;
    // Neither: the TFTP path, usable and without a hint.
    QTest::newRow("firmware 2.5 other system") << 0 << 2.5f << "DOS" << true << false;
}

void TestDevicePage::cueButton()
{
    QFETCH(int, ftp);
    QFETCH(float, firmware);
    QFETCH(QString, dos);
    QFETCH(bool, enabled);
    QFETCH(bool, hint);
    Brontel b;
    b.setFTP(quint8(ftp));
    b.setFirmware_vers(firmware);
    DeviceInfo info = b.getDeviceInfo();
    info.setDOS_ver(dos);
    b.setDeviceInfo(info);
    const DevicePage::CueButton cue = DevicePage::cueButton(b);
    QCOMPARE(cue.enabled, enabled);
    // Emptiness is checked on every row, so an enabled button must not carry a leftover tooltip;
    // the exact user text is compared only where a hint is due.
    QCOMPARE(cue.tooltip.isEmpty(), !hint);
    if (hint)
        QCOMPARE(cue.tooltip,
                 QStringLiteral("Zum Aufrufen der Stimmungsspeicher muss FTP am Endgerät aktiviert werden."));
}

void TestDevicePage::entryView_data()
{
    using Entry = ProductTable::TreeEntry;
    using Fill = DevicePage::Fill;
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("product");
    QTest::addColumn<bool>("tool");
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<int>("screen");
    QTest::addColumn<Fill>("fill");
    QTest::addColumn<bool>("portLabels");
    QTest::addColumn<bool>("configurable");
    QTest::addColumn<bool>("gateway");

    // The screen column is a plain int, so the page numbers are converted once here.
    const int standard = DevicePage::StandardPage;
    const int ports = DevicePage::PortPage;
    const int buffers = DevicePage::BufferPage;
    // The four-port fill does not depend on the entry: it is set on the standard page as well as
    // on the port page.
    QTest::newRow("four-port node") << "Quennic" << "OemQuennic" << false << Entry::None << standard
                                    << Fill::FourPort << true << true << false;
    QTest::newRow("four-port node's port entry") << "Quennic" << "OemQuennic" << false << Entry::Ports << ports
                                                 << Fill::FourPort << true << true << false;
    // Not promoted yet: the four-port fill shows what a plain node has.
    QTest::newRow("four-port product as plain node") << "NetworkNode" << "OemQuennic" << false << Entry::Ports
                                                     << ports << Fill::FourPort << true << true << false;
    QTest::newRow("dimmer") << "Dravin" << "OemQuvDravin" << false << Entry::Ports << ports << Fill::FourPort
                            << true << true << false;
    // Unlike the four-port case, this fill needs both the QuennicRM class and the port entry; the
    // next two rows take away one of them each and get no fill.
    QTest::newRow("rail-mount node's port entry") << "QuennicRM" << "OemZunTrelvonet" << false << Entry::Ports
                                                  << ports << Fill::RailMount << false << true << false;
    QTest::newRow("rail-mount node") << "QuennicRM" << "OemZunTrelvonet" << false << Entry::None << standard
                                     << Fill::None << false << true << false;
    QTest::newRow("rail-mount product as plain node") << "NetworkNode" << "OemZunTrelvonet" << false
                                                      << Entry::Ports << ports << Fill::None << false << true
                                                      << false;
    QTest::newRow("gateway's port entry") << "Brontel" << "OemQuvBrontel" << false << Entry::Ports << ports
                                          << Fill::Gateway << false << true << true;
    QTest::newRow("gateway") << "Brontel" << "OemQuvBrontel" << false << Entry::None << standard << Fill::None
                             << false << true << true;
    // The gateway flag follows the product type, so it is already set for a plain node, while the
    // gateway fill waits for the Brontel class.
    QTest::newRow("gateway product as plain node") << "NetworkNode" << "OemQuvBrontel" << false << Entry::Ports
                                                   << ports << Fill::None << false << true << true;
    QTest::newRow("rail controller's buffer entry") << "Caldrix" << "OemQuvCaldrix" << false << Entry::Buffers
                                                    << buffers << Fill::Buffers << false << true << false;
    QTest::newRow("rail controller") << "Caldrix" << "OemQuvCaldrix" << false << Entry::None << standard
                                     << Fill::None << false << true << false;
    // The page follows the entry even when the device has nothing to put there: the port page
    // opens with no fill.
    QTest::newRow("rail controller from a port entry") << "Caldrix" << "OemQuvCaldrix" << false << Entry::Ports
                                                       << ports << Fill::None << false << true << false;
    QTest::newRow("portless node") << "Solvane" << "OemSolvane" << false << Entry::None << standard << Fill::None
                                   << false << true << false;
    QTest::newRow("another maker") << "NetworkNode" << "Elsewhere" << false << Entry::None << standard
                                   << Fill::None << false << false << false;
    QTest::newRow("diagnostic tool") << "Device" << "" << true << Entry::None << standard << Fill::None << false
                                     << false << false;
    // Being a tool removes the port labels and the configurable flag but leaves the fill, which
    // still follows the product.
    QTest::newRow("maker product as tool") << "Quennic" << "OemQuennic" << true << Entry::None << standard
                                           << Fill::FourPort << false << false << false;
}

void TestDevicePage::entryView()
{
    QFETCH(QString, className);
    QFETCH(QString, product);
    QFETCH(bool, tool);
    QFETCH(ProductTable::TreeEntry, entry);
    QFETCH(int, screen);
    QFETCH(DevicePage::Fill, fill);
    QFETCH(bool, portLabels);
    QFETCH(bool, configurable);
    QFETCH(bool, gateway);

    const std::unique_ptr<Device> d(DeviceHelpers::make(className));
    // A class name that yields no object ends the row here, before the pointer is used.
    QVERIFY(d);
    d->setProduct_type(product);
    d->setDevicetype(tool ? QStringLiteral("Configuration or diagnostic tool")
                          : QStringLiteral("Art-Net <-> DMX device"));
    // The page is chosen from the tree entry alone; the device only influences the view tested
    // next.
    QCOMPARE(int(DevicePage::screenFor(entry)), screen);
    const DevicePage::View view = DevicePage::view(entry, *d);
    QCOMPARE(view.fill, fill);
    QCOMPARE(view.portLabels, portLabels);
    QCOMPARE(view.configurable, configurable);
    QCOMPARE(view.gateway, gateway);
    // A shown device always offers its commands.
    QVERIFY(view.commands);
    // The view must carry the same cue state that cueButton() computes for the device. For other
    // devices the cue is left unchecked.
    if (gateway) {
        const DevicePage::CueButton cue = DevicePage::cueButton(*d);
        QCOMPARE(view.cue.enabled, cue.enabled);
        QCOMPARE(view.cue.tooltip, cue.tooltip);
    }
}

void TestDevicePage::noDevice()
{
    // With nothing selected even the commands are off, the one flag that entryView() expects to be
    // on for every device.
    const DevicePage::View view = DevicePage::noDevice();
    QCOMPARE(view.fill, DevicePage::Fill::None);
    QVERIFY(!view.portLabels);
    QVERIFY(!view.configurable);
    QVERIFY(!view.gateway);
    QVERIFY(!view.commands);
}

// No GUI application is started. That suffices because photos are compared as resource paths and
// never loaded.
QTEST_GUILESS_MAIN(TestDevicePage)
#include "test_devicepage.moc"
