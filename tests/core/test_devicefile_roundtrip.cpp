#include "devicefilehelpers.h"
#include "files/core/deviceimport.h"
#include "files/core/devicelistreader.h"

#include "../fuzz/fuzzinput.h"

#include <QDir>
#include <QtTest>
#include <memory>

using namespace DeviceFileHelpers;
using DeviceFileWriter::FileKind;

// Every product class with its records goes through both file kinds and
// comes back with the same values, apart from what the formats leave out.
class TestDeviceFileRoundTrip : public QObject
{
    Q_OBJECT
private slots:
    void listFile_data();
    void listFile();
    void mixedList();
    void singleFile_data();
    void singleFile();
    void olderNegativeTextsReadBack();
    void writeFuzzSeeds();
};

void TestDeviceFileRoundTrip::listFile_data()
{
    QTest::addColumn<QString>("cls");
    for (const QString &c : productClasses())
        QTest::newRow(qPrintable(c)) << c;
}

void TestDeviceFileRoundTrip::listFile()
{
    QFETCH(QString, cls);
    std::unique_ptr<Device> original(marked(cls));
    const QByteArray file = DeviceFileHelpers::listFile({original.get()});

    DeviceListReader::Result r = DeviceListReader::read(file);
    QCOMPARE(r.status, DeviceListReader::Status::Ok);
    QCOMPARE(r.devices.size(), size_t(1));
    Device *loaded = r.devices.front().get();
    QCOMPARE(loaded->metaObject()->className(), original->metaObject()->className());

    std::unique_ptr<Device> expected(cloneDevice(original.get()));
    std::unique_ptr<Device> base(DeviceHelpers::make(cls));
    dropUnsaved(expected.get(), base.get(), FileKind::List);
    // FTP travels only into the classes whose promotion carries it.
    if (cls != QLatin1String("QuennicRM") && cls != QLatin1String("Brontel"))
        qobject_cast<NetworkNode *>(expected.get())->setFTP(0);
    // The written form shows a difference readably before the field check.
    QCOMPARE(QString::fromUtf8(DeviceFileHelpers::listFile({loaded})), QString::fromUtf8(DeviceFileHelpers::listFile({expected.get()})));
    QVERIFY(DeviceHelpers::sameFields(loaded, expected.get()));
    QVERIFY(DeviceHelpers::allDistinct(DeviceHelpers::records(loaded)));
}

void TestDeviceFileRoundTrip::mixedList()
{
    std::vector<std::unique_ptr<Device>> owned;
    QList<const Device *> list;
    for (const QString &c : productClasses()) {
        owned.emplace_back(marked(c));
        list.append(owned.back().get());
    }
    // A configuration tool in the middle keeps its number: a gap follows.
    auto tool = std::make_unique<RDMDevice>();
    tool->setProduct_type(QStringLiteral("OemQuennic"));
    tool->setDevicetype(QString::fromLatin1(DeviceFileWriter::ConfigurationTool));
    list.insert(2, tool.get());

    const QByteArray file = DeviceFileHelpers::listFile(list);
    QVERIFY(file.contains("<Entry1>"));
    QVERIFY(!file.contains("<Entry2>"));
    QVERIFY(file.contains("<Entry3>"));
    DeviceListReader::Result r = DeviceListReader::read(file);
    QCOMPARE(r.status, DeviceListReader::Status::Ok);
    QCOMPARE(int(r.devices.size()), productClasses().size());
    for (int i = 0; i < productClasses().size(); ++i)
        QCOMPARE(QString::fromLatin1(r.devices[size_t(i)]->metaObject()->className()), productClasses()[i]);
}

void TestDeviceFileRoundTrip::singleFile_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<bool>("replaceIP");
    for (const QString &c : productClasses()) {
        QTest::addRow("%s keep IP", qPrintable(c)) << c << false;
        QTest::addRow("%s replace IP", qPrintable(c)) << c << true;
    }
}

void TestDeviceFileRoundTrip::singleFile()
{
    QFETCH(QString, cls);
    QFETCH(bool, replaceIP);
    std::unique_ptr<Device> original(marked(cls));
    const QByteArray file = DeviceFileHelpers::singleFile(original.get());

    // The target: the same product as discovery knows it, records as the
    // device holds them (the import never adds any).
    std::unique_ptr<Device> target(fresh(cls));
    target->setIP(QStringLiteral("127.0.0.99"));
    // The device the file was saved from, as its replies describe it: a
    // gateway's generation says what its port records mean.
    qobject_cast<NetworkNode *>(target.get())
        ->setDeviceInfo(qobject_cast<NetworkNode *>(original.get())->getDeviceInfo());
    if (auto *q = qobject_cast<Dravin *>(target.get())) {
        q->resizeDimmerSetup(2);
        q->resizeRelaySetup(2);
        q->resizeOptRelaySetup(1);
    }
    std::unique_ptr<Device> before(cloneDevice(target.get()));
    const DeviceImport::Result r = DeviceImport::importText(DeviceImport::decodeText(file), target.get(), replaceIP);
    QCOMPARE(r.status, DeviceImport::Status::Ok);
    QVERIFY(r.applied);

    std::unique_ptr<Device> expected(cloneDevice(original.get()));
    dropUnsaved(expected.get(), before.get(), FileKind::Single);
    expected->setIP(before->getIP());
    auto *en = qobject_cast<NetworkNode *>(expected.get());
    const auto *bn = qobject_cast<const NetworkNode *>(before.get());
    en->setDeviceInfo(bn->getDeviceInfo());
    en->setBrokermode(bn->getBrokermode());
    en->setBroker_IP(bn->getBroker_IP());
    en->setBroker_port(bn->getBroker_port());
    en->setScope(bn->getScope());
    // No control sets the output priority words: the device keeps its own.
    DeviceFileHelpers::keepOutputPriorities(expected.get(), before.get());
    // Nor do the controls its page greys while the packet carries them.
    DeviceFileHelpers::keepGreyedControls(expected.get(), before.get());
    if (replaceIP) {
        expected->setNew_IP(original->getIP());
        expected->setIPconfig(QStringLiteral("manual"));
        en->setIPmode(QStringLiteral("Manual"));
    } else {
        expected->setIPconfig(before->getIPconfig());
        en->setIPmode(bn->getIPmode());
        en->setSubnet(bn->getSubnet());
        en->setGateway(bn->getGateway());
        en->setDNS(bn->getDNS());
        en->setArtnet2ip_index(bn->getArtnet2ip_index());
        en->setSyslog_IP(bn->getSyslog_IP());
        en->setSyslog_port(bn->getSyslog_port());
        if (auto *c = qobject_cast<Caldrix *>(expected.get()))
            c->setRemoteIP(qobject_cast<const Caldrix *>(before.get())->getRemoteIP());
    }
    QCOMPARE(QString::fromUtf8(DeviceFileHelpers::singleFile(target.get())), QString::fromUtf8(DeviceFileHelpers::singleFile(expected.get())));
    QVERIFY(DeviceHelpers::sameFields(target.get(), expected.get()));
}

// Files of earlier versions wrote the fields the device model holds signed
// with their sign: bytes above 127 read back as the same bytes. A field
// they wrote unsigned takes no negative number: it is refused and named,
// never cut to its low bits.
void TestDeviceFileRoundTrip::olderNegativeTextsReadBack()
{
    const QByteArray file = R"(<?xml version="1.0"?>
<Listroot><Entry0>
<Device Product_type="OemQuvBrontel" Devicetype="Art-Net &lt;-&gt; DMX device" Bootmode="-56"/>
<NetworkNode Log_target="-25536" Brokermode="-1"/>
<RDMDevice RDMoE="-56"/>
<Brontel BL_remote="-56" RemoteTimeout="-1" SLXOutbuffer="-2"><PortConfig_3 Port_Conf="-56" Priority="-1"/></Brontel>
</Entry0></Listroot>)";
    DeviceListReader::Result r = DeviceListReader::read(file);
    QCOMPARE(r.devices.size(), size_t(1));
    auto *b = qobject_cast<Brontel *>(r.devices.front().get());
    QVERIFY(b);
    // The log target's word also holds the log level: a target with bits
    // outside the target's is refused, not cut.
    QCOMPARE(b->getLog_target(), Brontel().getLog_target());
    QCOMPARE(b->getBrokermode(), quint8(255));
    QCOMPARE(b->getRDMoE(), quint8(200));
    QCOMPARE(b->getBL_remote(), quint8(200));
    QCOMPARE(b->getRemoteTimeout(), quint8(255));
    QCOMPARE(b->getSLXOutbuffer(), quint8(254));
    QCOMPARE(b->getPortConfig()[2]->getPort_Conf(), quint8(200));
    // Written unsigned: refused, the new object's own values stay.
    const Brontel plain;
    QCOMPARE(b->getBootmode(), plain.getBootmode());
    QCOMPARE(b->getPortConfig()[2]->getPriority(), PortConfig().getPriority());
    QStringList refused;
    for (const ElementRules::Refusal &x : r.refused.front()) {
        QCOMPARE(x.why, x.attribute == u"Log_target" ? ElementRules::Refusal::Why::OtherBits
                                                      : ElementRules::Refusal::Why::OutOfRange);
        refused << x.element + QLatin1Char(' ') + x.attribute + QLatin1Char(' ') + x.text;
    }
    QCOMPARE(refused, (QStringList{"Device Bootmode -56", "NetworkNode Log_target -25536", "PortConfig_3 Priority -1"}));
}

// LV_WRITE_FILE_CORPUS=1 rewrites the file targets' seeds from the writers.
void TestDeviceFileRoundTrip::writeFuzzSeeds()
{
    if (qEnvironmentVariableIsEmpty("LV_WRITE_FILE_CORPUS"))
        QSKIP("set LV_WRITE_FILE_CORPUS=1 to rewrite the seeds");
    const QString root = QStringLiteral(LV_SOURCE_DIR "/tests/fuzz/corpus/");
    auto write = [&](const QString &target, const QString &name, const QByteArray &bytes) {
        QDir().mkpath(root + target);
        QFile f(root + target + QLatin1Char('/') + name);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    std::vector<std::unique_ptr<Device>> owned;
    QList<const Device *> all;
    for (const QString &cls : productClasses()) {
        owned.emplace_back(marked(cls));
        const Device *d = owned.back().get();
        all.append(d);
        // Firmware 2.5 (variant bits 5-7 = 4) so the 2.x rules run too.
        const QByteArray prefix = FuzzInput::prefix(FuzzInput::classIndex(cls.toLatin1().constData()), 0x80, 0x10);
        write(QStringLiteral("deviceimport"), cls + QStringLiteral(".xml"), prefix + DeviceFileHelpers::singleFile(d));
        write(QStringLiteral("devicelist"), cls + QStringLiteral(".xml"), FuzzInput::prefix(0) + DeviceFileHelpers::listFile({d}));
    }
    write(QStringLiteral("devicelist"), QStringLiteral("mixed.xml"), FuzzInput::prefix(0) + DeviceFileHelpers::listFile(all));
    // A later gateway's file read by a first gateway (software "Q3 1.00",
    // firmware 1.05): refused before anything is applied.
    std::unique_ptr<Device> later(marked(QStringLiteral("Brontel")));
    write(QStringLiteral("deviceimport"), QStringLiteral("Brontel-other-generation.xml"),
          FuzzInput::prefix(FuzzInput::classIndex("Brontel"), 0x30) + DeviceFileHelpers::singleFile(later.get()));
    const QByteArray caldrix = FuzzInput::prefix(FuzzInput::classIndex("Caldrix"));
    write(QStringLiteral("paramsetfile"), QStringLiteral("items.xml"), caldrix + QByteArray(
        "<?xml version=\"1.0\"?>\n<Set><Name Value=\"Spot\"/><DMXChan Count=\"24\"/><Data>"
        "<I Byte=\"0x1F\"/><I Byte=\"-1\"/><I Word=\"0x1234\"/><I Word=\"70000\"/><I Array=\"1,,0x03\"/>"
        "</Data></Set>\n"));
    write(QStringLiteral("paramsetfile"), QStringLiteral("nodata.xml"), caldrix + QByteArray("<Set><Name/><DMXChan v=\"abc\"/></Set>"));
    write(QStringLiteral("paramsetfile"), QStringLiteral("cut.xml"), caldrix + QByteArray("<Set><Data><I Array=\"1,2"));
}

QTEST_GUILESS_MAIN(TestDeviceFileRoundTrip)
#include "test_devicefile_roundtrip.moc"
