/*
 * Checks two steps of the device model under Qt Test: promoting a device object to a product
 * class, and building devices for offline use from a template. One table pairs target class names
 * with promote functions; crossed with a list of source classes, it shows which field groups carry
 * over and which stay at the target's defaults. Offline checks mostly run from an OfflineModel
 * value to a template and on to a product object, whose preset port tables, records and version
 * texts are compared. The tests share no mutable state, so they can run in any order.
 */
#include "devicehelpers.h"
#include "model/devices/offline.h"
#include "model/devices/promotion.h"
#include "sim/fakeartnetlink.h"

#include <QtTest>
#include <memory>

using namespace DeviceHelpers;

namespace {

using PromoteFn = Device *(*)(const Device *);

// The promote functions return pointers to different classes, and function pointer types with
// different return types do not convert to each other even when the classes are related. Taking
// the function as a template argument gives each one its own wrapper with the common PromoteFn
// signature; the derived pointer converts to Device * on return.
template <typename T, T *(*F)(const Device *)>
Device *asDevice(const Device *d)
{
    return F(d);
}

// The text of an entry does double duty: promote() passes it to make() and compares it with the
// class name in the result's meta object, so it must match the class name exactly. The list is
// built on first use and then shared by reference.
const QList<QPair<QString, PromoteFn>> &promotions()
{
    static const QList<QPair<QString, PromoteFn>> list = {
        {QStringLiteral("NetworkNode"), &asDevice<NetworkNode, promoteToNetworkNode>},
        {QStringLiteral("Quennic"), &asDevice<Quennic, promoteToQuennic>},
        {QStringLiteral("Quennic3"), &asDevice<Quennic3, promoteToQuennic3>},
        {QStringLiteral("QuennicPSU"), &asDevice<QuennicPSU, promoteToQuennicPSU>},
        {QStringLiteral("Dravin"), &asDevice<Dravin, promoteToDravin>},
        {QStringLiteral("QuennicRM"), &asDevice<QuennicRM, promoteToQuennicRM>},
        {QStringLiteral("Brontel"), &asDevice<Brontel, promoteToBrontel>},
        {QStringLiteral("Solvane"), &asDevice<Solvane, promoteToSolvane>},
        {QStringLiteral("Ostavi"), &asDevice<Ostavi, promoteToOstavi>},
        {QStringLiteral("Caldrix"), &asDevice<Caldrix, promoteToCaldrix>},
    };
    return list;
}

// A linear search by exact text that gives nullptr for an unknown name. promote() calls the result
// without a check, which holds because its targets are taken from the same table.
PromoteFn promotion(const QString &target)
{
    for (const auto &p : promotions()) {
        if (p.first == target)
            return p.second;
    }
    return nullptr;
}

// Byte array of the given size with the listed offsets set.
QByteArray bytes(int size, std::initializer_list<std::pair<int, char>> set)
{
    QByteArray b(size, '\0');
    for (const auto &[at, value] : set)
        b[at] = value;
    return b;
}

} // namespace

// Qt Test runs the private slots in declaration order and pairs a slot with the one of the same
// name ending in _data, which fills its table first. A slot with a table runs once per row.
class TestPromotion : public QObject
{
    Q_OBJECT
private slots:
    void promote_data();
    void promote();
    void promoteNull();

    void offlineTemplate_data();
    void offlineTemplate();
    void offlineQuennicFamily_data();
    void offlineQuennicFamily();
    void offlineQuennicRM();
    void offlineBrontel_data();
    void offlineBrontel();
    void offlineCaldrix();
    void offlineNotAdded_data();
    void offlineNotAdded();
};

// Crosses the 10 targets with the 9 sources, which makes 90 rows. The sources include the bare
// Device and several of the targets themselves, so promotion to the same class, such as Quennic
// from Quennic, is covered too.
void TestPromotion::promote_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("sourceClass");
    const QStringList sources = {
        QStringLiteral("Device"), QStringLiteral("NetworkNode"), QStringLiteral("RDMDevice"),
        QStringLiteral("Quennic"), QStringLiteral("Dravin"), QStringLiteral("Solvane"),
        QStringLiteral("Ostavi"), QStringLiteral("Caldrix"), QStringLiteral("Brontel"),
    };
    for (const auto &p : promotions()) {
        for (const QString &s : sources)
            QTest::addRow("%s from %s", qPrintable(p.first), qPrintable(s)) << p.first << s;
    }
}

void TestPromotion::promote()
{
    QFETCH(QString, target);
    QFETCH(QString, sourceClass);
    std::unique_ptr<Device> source(make(sourceClass));
    // The literals compared further down, such as alive count 12 and serial 00AB12, are what the
    // source is expected to hold after this step.
    mark(source.get());
    std::unique_ptr<Device> snapshot(cloneDevice(source.get()));

    std::unique_ptr<Device> result(promotion(target)(source.get()));
    QVERIFY(result);
    QVERIFY(result.get() != source.get());
    QCOMPARE(QString::fromLatin1(result->metaObject()->className()), target);
    // A QObject parent would delete its children, which would conflict with the unique_ptr that
    // owns the result.
    QVERIFY(!result->parent());

    // Device group: everything but the three run-time fields, which start empty.
    DeviceFields expected = source->deviceFields();
    expected.setNew_IP(QString());
    expected.setReply_type(QString());
    expected.setDisparities({});
    QVERIFY(result->deviceFields() == expected);
    QCOMPARE(result->getAlive_cnt(), 12);
    QCOMPARE(result->getStatus(), QByteArray::fromHex("deadbeef"));
    QCOMPARE(result->getTree_label(), QStringLiteral("old 127.0.0.6"));
    QVERIFY(result->getNew_IP().isEmpty());
    QVERIFY(result->getReply_type().isEmpty());
    QVERIFY(result->getDisparities().isEmpty());

    // NetworkNode group, FTP only into the gateway and the rail-mount node
    // (and a node stays a node).
    auto *node = qobject_cast<NetworkNode *>(result.get());
    QVERIFY(node);
    const auto *sourceNode = qobject_cast<const NetworkNode *>(source.get());
    // For a Quennic source, the target Brontel is expected to keep the FTP value, while the target
    // Dravin is expected to hold 0 with the rest of the node group equal.
    const bool ftpCarried = target == QLatin1String("QuennicRM") || target == QLatin1String("Brontel")
        || target == QLatin1String("NetworkNode");
    // A source that is not a NetworkNode, such as a plain Device, has no node group to copy, so
    // the else branch expects the defaults of a new node.
    if (sourceNode) {
        NetworkNodeFields nf = sourceNode->networkNodeFields();
        nf.setFTP(ftpCarried ? sourceNode->getFTP() : 0);
        QVERIFY(node->networkNodeFields() == nf);
        QCOMPARE(node->getDeviceInfo().getSerial(), QStringLiteral("00AB12"));
        QCOMPARE(node->getDeviceInfo().getEthernetStats().getRX_Packets(), 77);
    } else {
        QCOMPARE(node->getProtocol(), QStringLiteral("sACN"));
        QCOMPARE(node->getScope(), QStringLiteral("default"));
        QCOMPARE(node->getDeviceInfo().getSerial(), QStringLiteral("unknown"));
        QCOMPARE(int(node->getFTP()), 0);
    }

    // RDMDevice group only from an RDMDevice.
    auto *rdm = qobject_cast<RDMDevice *>(result.get());
    const auto *sourceRdm = qobject_cast<const RDMDevice *>(source.get());
    if (rdm)
        QVERIFY(rdm->rdmDeviceFields() == (sourceRdm ? sourceRdm->rdmDeviceFields() : RDMDeviceFields()));

    // Quennic scalars only into a Quennic3 and only from a Quennic; the
    // port tables and status blocks never.
    auto *q3 = qobject_cast<Quennic3 *>(result.get());
    const bool fromQuennic = qobject_cast<const Quennic *>(source.get()) != nullptr;
    // The else branch takes two cases: a Quennic3 from a source that is not a Quennic, and the
    // other Quennic classes from any of the sources. Quennic from Quennic therefore expects
    // default fields, although both sides have the same class.
    if (q3 && fromQuennic) {
        QCOMPARE(q3->getBreaktime(), 300);
        QCOMPARE(q3->getMAB(), 40);
        QCOMPARE(q3->getDMX_len(), 256);
        QCOMPARE(q3->getDMX_frames(), 30);
        QCOMPARE(int(q3->getFrontLED()), 1);
        QCOMPARE(q3->getDef_screen(), QStringLiteral("Big Addr32"));
        QCOMPARE(q3->getContrast(), 70);
        QCOMPARE(q3->getPorts_In(), QByteArray(80, '\0'));
        QCOMPARE(q3->getPortstatus2(), QByteArray(84, '\0'));
    } else if (auto *q = qobject_cast<Quennic *>(result.get())) {
        QVERIFY(q->quennicFields() == QuennicFields());
    }

    // Everything else at the new class's defaults: a fresh object given the
    // copied levels must equal the result.
    std::unique_ptr<Device> fresh(make(target));
    // The copied groups are taken from the result, not from the source, since they were checked
    // above. Whatever then differs between fresh and result is a field outside these groups that
    // left its default.
    fresh->setDeviceFields(result->deviceFields());
    qobject_cast<NetworkNode *>(fresh.get())->setNetworkNodeFields(node->networkNodeFields());
    if (rdm)
        qobject_cast<RDMDevice *>(fresh.get())->setRDMDeviceFields(rdm->rdmDeviceFields());
    if (q3)
        qobject_cast<Quennic *>(fresh.get())->setQuennicFields(q3->quennicFields());
    QVERIFY(sameFields(fresh.get(), result.get()));

    // The source is untouched and shares no record with the new object.
    QVERIFY(sameFields(snapshot.get(), source.get()));
    QVERIFY(allDistinct(records(source.get()) + records(result.get())));
}

void TestPromotion::promoteNull()
{
    for (const auto &p : promotions())
        QVERIFY2(!p.second(nullptr), qPrintable(p.first));
}

// The row name is also expected data: offlineTemplate() compares it with the menu text of the
// model, so renaming a row breaks the test. Values are streamed in the order of the addColumn
// calls.
void TestPromotion::offlineTemplate_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("productType");
    QTest::addColumn<QString>("shortname");
    QTest::addColumn<QString>("revision");
    QTest::addColumn<QString>("cpuBoard");
    QTest::addColumn<QString>("boardVers");
    QTest::addColumn<QString>("softwareVer");
    QTest::addColumn<QString>("dosVer");
    QTest::addColumn<QString>("actionName");

    const QString rev = QStringLiteral("1");
    const QString board = QStringLiteral("unknown");
    const QString vers = QStringLiteral("unknown vers");
    const QString sw = QStringLiteral("0.00");
    const QString dos = QStringLiteral("DOS not available");
    auto add = [](const char *name, OfflineModel m) -> QTestData & {
        return QTest::newRow(name) << int(m);
    };
    add("QuennicPSU 1", OfflineModel::QuennicPSU1) << "OemQuennicPsu" << "QuennicPSU" << rev << board << vers << sw << dos << "actionQuennicPSU_1";
    add("QuennicPSU 2", OfflineModel::QuennicPSU2) << "OemQuennicPsu" << "QuennicPSU2" << "13" << "QUV-7104" << "13" << sw << dos << "actionQuennicPSU_2";
    add("Quennic 1", OfflineModel::Quennic1) << "OemQuennic" << "Quennic" << rev << board << vers << sw << dos << "actionQuennic_1";
    add("Quennic 2", OfflineModel::Quennic2) << "OemQuennic" << "Quennic2" << "13" << "QUV-7104" << "13" << sw << dos << "actionQuennic_2";
    add("Dravin 2", OfflineModel::Dravin2) << "OemQuvDravin" << "DravinCPU" << "21" << board << vers << sw << dos << "actionDravin_2";
    add("Dravin 3", OfflineModel::Dravin3) << "OemQuvDravin" << "DravinCPU" << "22" << "QUV-7104" << "22" << sw << dos << "actionDravin_3";
    add("Dravin WM", OfflineModel::DravinWM) << "OemQuvDravin" << "DravinCPU WM" << "25" << "QUV-7104" << "25" << sw << dos << "actionDravin_WM";
    add("Brontel 1", OfflineModel::Brontel1) << "OemQuvBrontel" << "Brontel" << rev << board << vers << "Brontel v3.38" << "DOS -..." << "actionBrontel_1";
    add("Brontel 2", OfflineModel::Brontel2) << "OemQuvBrontel" << "Brontel2" << rev << board << vers << "Brontel2 v2.04" << "rtems-5..." << "actionBrontel_2";
    add("QuennicRM", OfflineModel::QuennicRM) << "OemZunTrelvonet" << "QuennicRM" << rev << board << vers << sw << dos << "actionQuennicRM";
    add("Caldrix", OfflineModel::Caldrix) << "OemQuvCaldrix" << "Caldrix" << rev << board << vers << sw << dos << "actionCaldrix";
}

void TestPromotion::offlineTemplate()
{
    QFETCH(int, model);
    QFETCH(QString, productType);
    QFETCH(QString, shortname);
    QFETCH(QString, revision);
    QFETCH(QString, cpuBoard);
    QFETCH(QString, boardVers);
    QFETCH(QString, softwareVer);
    QFETCH(QString, dosVer);
    QFETCH(QString, actionName);

    const auto t = makeOfflineTemplate(OfflineModel(model), 3);
    QCOMPARE(t->getProduct_type(), productType);
    QCOMPARE(t->getShortname(), shortname);
    QCOMPARE(t->getRevision(), revision);
    QCOMPARE(t->getDeviceInfo().getCPUboard(), cpuBoard);
    QCOMPARE(t->getDeviceInfo().getBoard_vers(), boardVers);
    QCOMPARE(t->getDeviceInfo().getSoftware_ver(), softwareVer);
    QCOMPARE(t->getDeviceInfo().getDOS_ver(), dosVer);
    QCOMPARE(t->getIP(), QStringLiteral("Added Device3"));
    QCOMPARE(t->getDevicetype(), QStringLiteral("Art-Net <-> DMX device"));
    QCOMPARE(t->getLongname(), QStringLiteral("longname not set"));

    // The menu table names the model under its action.
    const QList<OfflineModelEntry> &models = offlineModels();
    // If no entry has the model, find_if gives end() and at equals models.size(), so the range
    // check fails before models is indexed.
    const auto entry = std::find_if(models.begin(), models.end(), [&](const OfflineModelEntry &e) {
        return e.model == OfflineModel(model);
    });
    const int at = int(entry - models.begin());
    QVERIFY(at >= 0 && at < models.size());
    QCOMPARE(QString::fromLatin1(models[at].actionName), actionName);
    QCOMPARE(QString::fromLatin1(models[at].menuText), QString::fromLatin1(QTest::currentDataTag()));

    // The product object keeps the template's identity; the template stays.
    std::unique_ptr<Device> d(createOfflineDevice(t.get()));
    QVERIFY(d);
    QCOMPARE(d->getIP(), QStringLiteral("Added Device3"));
    QCOMPARE(d->getShortname(), shortname);
    QCOMPARE(d->getDevicetype(), QStringLiteral("Art-Net <-> DMX device"));
    QCOMPARE(qobject_cast<NetworkNode *>(d.get())->getDeviceInfo().getCPUboard(), cpuBoard);
    FakeArtNetLink link;
    // Besides the false return, the link's list must be empty, since a false return could also
    // follow an attempt that failed.
    QVERIFY(!d->sendArtAddress(link, 0x04));
    QVERIFY(link.attempts.isEmpty());
    QVERIFY(!qobject_cast<Quennic3 *>(d.get()));
    QVERIFY(allDistinct(records(d.get())));
}

// The outputs and dimType columns matter to one class each: offlineQuennicFamily() reads outputs
// for a QuennicPSU and dimType for a Dravin. Other rows fill them with -1 and a null string.
void TestPromotion::offlineQuennicFamily_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QByteArray>("portsIn");
    QTest::addColumn<QByteArray>("portsOut");
    QTest::addColumn<int>("outputs");
    QTest::addColumn<QString>("dimType");

    // The tables are set at multiples of ten, offsets 0, 10, 20 and 30. Quennic splits them into
    // inputs at 0 and 10 and outputs at 20 and 30, the PSU has four outputs, and Dravin has one
    // input at 30 and three outputs, with the value 2 at offset 20.
    const QByteArray quennicIn = bytes(80, {{0, 1}, {10, 1}});
    const QByteArray quennicOut = bytes(80, {{20, 1}, {30, 1}});
    const QByteArray psuOut = bytes(80, {{0, 1}, {10, 1}, {20, 1}, {30, 1}});
    const QByteArray dravinIn = bytes(80, {{30, 1}});
    const QByteArray dravinOut = bytes(80, {{0, 1}, {10, 1}, {20, 2}});
    QTest::newRow("Quennic 1") << int(OfflineModel::Quennic1) << "Quennic" << quennicIn << quennicOut << -1 << QString();
    QTest::newRow("Quennic 2") << int(OfflineModel::Quennic2) << "Quennic" << quennicIn << quennicOut << -1 << QString();
    QTest::newRow("QuennicPSU 1") << int(OfflineModel::QuennicPSU1) << "QuennicPSU" << QByteArray(80, '\0') << psuOut << 1 << QString();
    QTest::newRow("QuennicPSU 2") << int(OfflineModel::QuennicPSU2) << "QuennicPSU" << QByteArray(80, '\0') << psuOut << 4 << QString();
    QTest::newRow("Dravin 2") << int(OfflineModel::Dravin2) << "Dravin" << dravinIn << dravinOut << -1 << "6x 5kW";
    QTest::newRow("Dravin 3") << int(OfflineModel::Dravin3) << "Dravin" << dravinIn << dravinOut << -1 << "6x 5kW";
    QTest::newRow("Dravin WM") << int(OfflineModel::DravinWM) << "Dravin" << dravinIn << dravinOut << -1 << "WM 12x 5kW";
}

void TestPromotion::offlineQuennicFamily()
{
    QFETCH(int, model);
    QFETCH(QString, cls);
    QFETCH(QByteArray, portsIn);
    QFETCH(QByteArray, portsOut);
    QFETCH(int, outputs);
    QFETCH(QString, dimType);

    const auto t = makeOfflineTemplate(OfflineModel(model), 1);
    std::unique_ptr<Device> d(createOfflineDevice(t.get()));
    QVERIFY(d);
    QCOMPARE(QString::fromLatin1(d->metaObject()->className()), cls);
    auto *q = qobject_cast<Quennic *>(d.get());
    QCOMPARE(q->getPorts_In(), portsIn);
    QCOMPARE(q->getPorts_Out(), portsOut);
    for (const QByteArray &status : {q->getPortstatus1(), q->getPortstatus2(), q->getPortstatus3(), q->getPortstatus4()})
        QCOMPARE(status, QByteArray(84, '\0'));

    if (auto *psu = qobject_cast<QuennicPSU *>(d.get())) {
        QVERIFY(psu->getPSU1());
        // The PSU records are the ones counted here: 1 for QuennicPSU 1 and 4 for QuennicPSU 2.
        // The next check ties the fourth record to that count, so with one output getPSU4() must
        // give null.
        QCOMPARE(records(psu).size(), outputs);
        QCOMPARE(psu->getPSU4() != nullptr, outputs == 4);
        QVERIFY(*psu->getPSU1() == PSUSetup());
    }
    if (auto *dr = qobject_cast<Dravin *>(d.get())) {
        QCOMPARE(dr->getDim_type(), dimType);
        // The record counts are the same for the three Dravin models, although the type text names
        // 6 or 12 channels. The last record of two lists, index 23 and index 2, is checked for
        // default content.
        QCOMPARE(dr->getDimmerSetup().size(), 24);
        QCOMPARE(dr->getRelaySetup().size(), 24);
        QCOMPARE(dr->getOptRelaySetup().size(), 3);
        QVERIFY(*dr->getDimmerSetup().at(23) == DimmerSetup());
        QVERIFY(*dr->getOptRelaySetup().at(2) == RelaySetup());
    }
}

void TestPromotion::offlineQuennicRM()
{
    const auto t = makeOfflineTemplate(OfflineModel::QuennicRM, 2);
    std::unique_ptr<Device> d(createOfflineDevice(t.get()));
    auto *rm = qobject_cast<QuennicRM *>(d.get());
    QVERIFY(rm);
    QCOMPARE(rm->getFirmware_vers(), 2.02f);
    QCOMPARE(rm->getUniversetable(), QByteArray(66, '\0'));
    QCOMPARE(rm->getUniverseindex(), QByteArray(33, '\0'));
    const QList<PortConfig *> ports = rm->getPortConfig();
    QCOMPARE(ports.size(), 16);
    for (int i = 0; i < ports.size(); ++i) {
        const PortConfig &p = *ports[i];
        const PortConfig fresh;
        // Traced over the 16 ports: 0 to 11 expect 1, port 12 expects 3, and 13 to 15 expect 0.
        // The i <= 12 tests below group port 12 with the first twelve for time-outs and merge
        // value.
        const int expectedConf = i < 12 ? 1 : (i == 12 ? 3 : 0);
        QCOMPARE(int(p.getPort_Conf()), expectedConf);
        QCOMPARE(p.getOut_Timeout(), i <= 12 ? 1 : fresh.getOut_Timeout());
        QCOMPARE(p.getIn_Timeout(), i <= 12 ? 2 : fresh.getIn_Timeout());
        QCOMPARE(p.getMergev2(), i <= 12 ? 0x1000 : 0);
        QCOMPARE(int(p.getDMX_startcode()), 0);
        QCOMPARE(p.getState(), QByteArray(84, '\0'));
        QCOMPARE(p.getUniverses(), QByteArray(32, '\0'));
    }
}

void TestPromotion::offlineBrontel_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<float>("firmware");
    // The firmware number repeats the one in the template's software text: Brontel v3.38 goes with
    // 3.38f and Brontel2 v2.04 with 2.04f. The f suffix matters because the value streamed into a
    // row must have the column's type.
    QTest::newRow("Brontel 1") << int(OfflineModel::Brontel1) << 3.38f;
    QTest::newRow("Brontel 2") << int(OfflineModel::Brontel2) << 2.04f;
}

void TestPromotion::offlineBrontel()
{
    QFETCH(int, model);
    QFETCH(float, firmware);
    const auto t = makeOfflineTemplate(OfflineModel(model), 1);
    std::unique_ptr<Device> d(createOfflineDevice(t.get()));
    auto *b = qobject_cast<Brontel *>(d.get());
    QVERIFY(b);
    QCOMPARE(b->getFirmware_vers(), firmware);
    QCOMPARE(b->getUniversetable(), QByteArray(66, '\0'));
    QCOMPARE(b->getUniverseindex(), QByteArray(33, '\0'));
    QCOMPARE(b->getPortConfig().size(), 16);
    for (const PortConfig *p : b->getPortConfig()) {
        QCOMPARE(p->getState(), QByteArray(84, '\0'));
        QCOMPARE(p->getUniverses(), QByteArray(32, '\0'));
        QCOMPARE(int(p->getPort_Conf()), 0);
    }
}

void TestPromotion::offlineCaldrix()
{
    const auto t = makeOfflineTemplate(OfflineModel::Caldrix, 1);
    std::unique_ptr<Device> d(createOfflineDevice(t.get()));
    auto *c = qobject_cast<Caldrix *>(d.get());
    QVERIFY(c);
    QVERIFY(c->caldrixFields() == CaldrixFields());
    QCOMPARE(records(c).size(), 48);
}

// Product types that createOfflineDevice() must turn down. The lower-case row differs from
// OemQuennic in case alone, so the match has to be case-sensitive.
void TestPromotion::offlineNotAdded_data()
{
    QTest::addColumn<QString>("productType");
    QTest::newRow("switch") << "OemSolvane";
    QTest::newRow("monitor") << "OemOstavix";
    QTest::newRow("other") << "OemQuvPikkel";
    QTest::newRow("empty") << "";
    QTest::newRow("case differs") << "oemquennic";
}

void TestPromotion::offlineNotAdded()
{
    QFETCH(QString, productType);
    NetworkNode t;
    t.setProduct_type(productType);
    QVERIFY(!createOfflineDevice(&t));
    QVERIFY(!createOfflineDevice(nullptr));
}

// The guiless main creates a QCoreApplication, so no display is needed. The moc file is included
// after it because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestPromotion)
#include "test_promotion.moc"
