// Property comparison of a copy with the live device: rows per product, the
// deliberate exceptions, wire-form equality, shorter record lists and
// objects of different classes.

#include "model/devices/clone.h"
#include "model/devices/products.h"
#include "transfer/core/configcompare.h"

#include <QtTest>

#include <functional>
#include <memory>

using Mutate = std::function<void(Device &copy, Device &device)>;
// QVariant has to know Mutate before addColumn and QFETCH can carry it as a table column. The
// macro specialises a Qt template, so it stays at global scope, above the anonymous namespace.
Q_DECLARE_METATYPE(Mutate)

namespace {

// Downcasts through qobject_cast and dereferences the result unchecked, so the object must be a T
// or derive from it. as<Quennic> also works on the Quennic3 and QuennicPSU rows; as<NetworkNode>
// would be wrong for a plain Device.
template <typename T>
T &as(Device &d)
{
    return *qobject_cast<T *>(&d);
}

// The class is picked by name with no fallback branch, and the setters after the chain dereference
// the pointer, so cls has to be one of the names listed here. A new product needs its own branch
// before a table row can use it.
std::unique_ptr<Device> product(const QString &cls, const QString &type, const QString &revision = QStringLiteral("2"))
{
    std::unique_ptr<Device> d;
    if (cls == QLatin1String("Device"))
        d = std::make_unique<Device>();
    else if (cls == QLatin1String("RDMDevice"))
        d = std::make_unique<RDMDevice>();
    else if (cls == QLatin1String("Quennic"))
        d = std::make_unique<Quennic>();
    else if (cls == QLatin1String("Quennic3"))
        d = std::make_unique<Quennic3>();
    else if (cls == QLatin1String("QuennicPSU"))
        d = std::make_unique<QuennicPSU>();
    else if (cls == QLatin1String("Dravin")) {
        // A typed local is kept because the resize calls belong to Dravin and are out of reach
        // through the Device pointer. The lists must be sized before any row indexes them: the
        // rows go up to relay index 6 and option relay index 2.
        auto dv = std::make_unique<Dravin>();
        dv->resizeDimmerSetup(24);
        dv->resizeRelaySetup(24);
        dv->resizeOptRelaySetup(3);
        d = std::move(dv);
    } else if (cls == QLatin1String("QuennicRM"))
        d = std::make_unique<QuennicRM>();
    else if (cls == QLatin1String("Brontel"))
        d = std::make_unique<Brontel>();
    else if (cls == QLatin1String("Caldrix"))
        d = std::make_unique<Caldrix>();
    else if (cls == QLatin1String("Solvane"))
        d = std::make_unique<Solvane>();
    else if (cls == QLatin1String("Ostavi"))
        d = std::make_unique<Ostavi>();
    // Copy and device start with the same identity, because the tests clone the object built here.
    // A row that needs differing addresses must set them in its own mutation.
    d->setProduct_type(type);
    d->setRevision(revision);
    d->setIP(QStringLiteral("127.0.0.5"));
    d->setMAC(QStringLiteral("00:50:c2:0a:1b:01"));
    return d;
}

// The info is fetched into a local, changed in one field and written back whole, so the other
// fields keep their values. Without the final setDeviceInfo the new board would stay in the local.
void setBoard(Device &d, const QString &board)
{
    auto &node = as<NetworkNode>(d);
    DeviceInfo info = node.getDeviceInfo();
    info.setCPUboard(board);
    node.setDeviceInfo(info);
}

// The software date (from 2022 `Domain` in two parts) of a device that
// has decoded its full reply.
void setSoftwareYear(Device &d, int year)
{
    auto &node = as<NetworkNode>(d);
    DeviceInfo info = node.getDeviceInfo();
    // The rows depend on the year alone: 2021 falls before the two-part domain and 2023 after it.
    // Day and time just make the date valid.
    info.setSoftware_date(QDateTime(QDate(year, 5, 4), QTime(9, 30)));
    node.setDeviceInfo(info);
}

// An empty dos leaves the stored DOS version as it is, so a call with one argument changes the
// software text only and cannot clear a DOS version set earlier.
void setSoftware(Device &d, const QString &software, const QString &dos = {})
{
    auto &node = as<NetworkNode>(d);
    DeviceInfo info = node.getDeviceInfo();
    info.setSoftware_ver(software);
    if (!dos.isEmpty())
        info.setDOS_ver(dos);
    node.setDeviceInfo(info);
}

// The index counts from 0 while the expected labels count from 1: record 12 of a rail mount is
// "Port13". The list holds pointers, so a change through the returned reference lands in the
// device's own record. The index has to lie inside the list, since at() does not grow it.
template <typename T>
PortConfig &port(Device &d, int i)
{
    return *as<T>(d).getPortConfig().at(i);
}

// Every field of a port record other than a default one.
void everyPortField(PortConfig &p, quint8 portConf)
{
    // The caller chooses this value, as the rows cover records of both directions: the four-port
    // rows pass 3 for an input and 1 for an output.
    p.setPort_Conf(portConf);
    p.setIn_Timeout(5);
    p.setOut_Timeout(5);
    p.setTX_Mode(1);
    // Mergemode and, further down, Mergev2 are both set, to the different values 7 and 9. The
    // lists still expect a single "Mergemode" row, so the two fields must not be reported twice.
    p.setMergemode(7);
    p.setRX_Sub(1);
    p.setRX_Uni(1);
    p.setTX_Sub(1);
    p.setTX_Uni(1);
    p.setBreak(QStringLiteral("1 ms"));
    p.setMAB(QStringLiteral("1 ms"));
    p.setMBB(QStringLiteral("1 ms"));
    p.setProt_len(100);
    p.setProt_stretch(QStringLiteral("1 ms"));
    p.setDMX_startcode(1);
    p.setrdm(1);
    p.setrdm_disc(1);
    p.setPriority(50);
    p.setRX_Mode(1);
    // The explicit length is needed because the first byte is zero: taken as a C string, the
    // literal would end there and give an empty array.
    p.setUniverses(QByteArray("\x00\x01", 2));
    p.setMergev2(9);
    p.setPatchflags(4);
    p.setDMXInPriority(3);
}

// Puts one record's label before each field name, so "Port1" and "TX-Mode" give "Port1 TX-Mode".
// The order is kept, which matters because the result is compared as an ordered list.
QStringList labelled(const QString &label, const QStringList &rows)
{
    QStringList out;
    for (const QString &r : rows)
        out << label + QLatin1Char(' ') + r;
    return out;
}

} // namespace

// Qt Test finds the tests through the private slots and calls a function once for each row that
// its _data partner fills in, so the two names must stay in step. Each test builds its own
// devices, so no state passes from one row to the next.
class TestConfigCompare : public QObject
{
    Q_OBJECT
private slots:
    void rows_data();
    void rows();
    void checkOrder();
    void nothingDiffersForEqualObjects_data();
    void nothingDiffersForEqualObjects();
    void shorterRecordListsStop();
};

// A row names a product, the edit to make on two equal objects, and the exact rows the comparison
// must then list. An empty list is as strict as a full one: it says that the edit must go
// unreported. The mutations are only stored here and run later, in rows().
void TestConfigCompare::rows_data()
{
    // The columns must be added in the order in which the row helper streams its values. Fetching
    // goes by name, so these strings must also match the variable names in rows().
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("compareMode");
    QTest::addColumn<Mutate>("mutate");
    QTest::addColumn<QStringList>("expected");

    // Keeps the table entries short and converts the C strings to the QString type of the columns.
    // Rows with a computed name or a mutation made by a helper call QTest::newRow directly.
    const auto row = [](const char *name, const char *cls, const char *type, bool compare, Mutate m,
                        QStringList expected) {
        QTest::newRow(name) << QString::fromLatin1(cls) << QString::fromLatin1(type) << compare << m << expected;
    };

    // Address and names.
    row("placeholder matches whatever differs", "Quennic", "OemQuennic", true,
        [](Device &c, Device &d) {
            // An IP text of this form, which is no address, marks the copy as a placeholder.
            // Nothing is then listed, although both the long name and the break time differ and
            // compare mode is on.
            c.setIP(QStringLiteral("Added Device1"));
            c.setLongname(QStringLiteral("a"));
            d.setLongname(QStringLiteral("b"));
            as<Quennic>(c).setBreaktime(300);
        },
        {});
    row("other maker: names only", "RDMDevice", "OemQuvPikkel", false,
        [](Device &c, Device &d) {
            // Both a name and the subnet are made to differ, but only the name may come back for
            // this product type.
            c.setShortname(QStringLiteral("x"));
            as<NetworkNode>(d).setSubnet(QStringLiteral("255.255.0.0"));
        },
        {"Shortname"});
    row("address not compared without New_IP", "Quennic", "OemQuennic", false,
        [](Device &c, Device &) { c.setIP(QStringLiteral("127.0.0.9")); }, {});
    row("device reports the sent address", "Quennic", "OemQuennic", false,
        [](Device &c, Device &d) {
            c.setNew_IP(QStringLiteral("127.0.0.9"));
            d.setIP(QStringLiteral("127.0.0.9"));
        },
        {});
    row("device kept its address", "Quennic", "OemQuennic", false,
        [](Device &c, Device &) { c.setNew_IP(QStringLiteral("127.0.0.9")); }, {"IP"});
    row("compare mode: New_IP reached, own IP differs", "Quennic", "OemQuennic", true,
        [](Device &c, Device &d) {
            // Three values are in play: the copy's own address ends in 8, its New_IP and the
            // device's address in 9. Compare mode goes by the copy's own address, so a reached
            // New_IP does not hide the difference.
            c.setIP(QStringLiteral("127.0.0.8"));
            c.setNew_IP(QStringLiteral("127.0.0.9"));
            d.setIP(QStringLiteral("127.0.0.9"));
        },
        {"IP"});
    row("compare mode: address", "Quennic", "OemQuennic", true,
        [](Device &c, Device &) { c.setIP(QStringLiteral("127.0.0.9")); }, {"IP"});

    // Network and general rows.
    // Every settings packet carries the mode: a row in both edit modes.
    row("IPmode outside compare mode", "Quennic", "OemQuennic", false,
        [](Device &c, Device &) { as<NetworkNode>(c).setIPmode(QStringLiteral("Manual")); }, {"IPmode"});
    row("IPmode in compare mode", "Quennic", "OemQuennic", true,
        [](Device &c, Device &) { as<NetworkNode>(c).setIPmode(QStringLiteral("Manual")); }, {"IPmode"});
    // "0" and "off" are two spellings of the same state and must compare equal, although the texts
    // differ.
    row("PIN 0 against off", "Quennic", "OemQuennic", false,
        [](Device &c, Device &d) {
            as<NetworkNode>(c).setPIN(QStringLiteral("0"));
            as<NetworkNode>(d).setPIN(QStringLiteral("off"));
        },
        {});
    row("PIN differs", "Quennic", "OemQuennic", false,
        [](Device &c, Device &) { as<NetworkNode>(c).setPIN(QStringLiteral("1234")); }, {"PIN"});
    // The edit is the one that gives a row on the four-port node above. For this product the PIN
    // must be left out of the list.
    row("PIN not on the rail controller", "Caldrix", "OemQuvCaldrix", false,
        [](Device &c, Device &) { as<NetworkNode>(c).setPIN(QStringLiteral("1234")); }, {});
    row("domain local;local against local;", "Quennic", "OemQuennic", false,
        [](Device &c, Device &d) {
            as<NetworkNode>(c).setDomain(QStringLiteral("local;local"));
            as<NetworkNode>(d).setDomain(QStringLiteral("local;"));
        },
        {});
    // The domain as the packet carries it into the device's form: one
    // domain (a file of pre-2022 software) is the first part, the second
    // staying the device's; of two parts only the first reaches a device
    // that keeps one.
    row("one domain against the device's two parts, first part equal", "Quennic", "OemQuennic", true,
        [](Device &c, Device &d) {
            // The dates put the copy on the one-part side and the device on the two-part side. The
            // decoded flag is set on the device alone, so its form is the one the comparison uses.
            // "gw.example" then equals the first part, and "second.example" is ignored.
            setSoftwareYear(c, 2021);
            setSoftwareYear(d, 2023);
            d.setQuvReply_decoded(1);
            as<NetworkNode>(c).setDomain(QStringLiteral("gw.example"));
            as<NetworkNode>(d).setDomain(QStringLiteral("gw.example;second.example"));
        },
        {});
    row("one domain against the device's two parts, first part differs", "Quennic", "OemQuennic", true,
        [](Device &c, Device &d) {
            setSoftwareYear(c, 2021);
            setSoftwareYear(d, 2023);
            d.setQuvReply_decoded(1);
            // Only the first parts are weighed, "saved.example" against "gw.example". The device's
            // second part plays no role in the expected row.
            as<NetworkNode>(c).setDomain(QStringLiteral("saved.example"));
            as<NetworkNode>(d).setDomain(QStringLiteral("gw.example;second.example"));
        },
        {"Domain"});
    row("two parts against the device's one domain, first part equal", "Quennic", "OemQuennic", true,
        [](Device &c, Device &d) {
            // The reverse case: the device keeps one part, so the copy's "second.example" could
            // never arrive there and must not be listed.
            setSoftwareYear(c, 2023);
            setSoftwareYear(d, 2021);
            d.setQuvReply_decoded(1);
            as<NetworkNode>(c).setDomain(QStringLiteral("gw.example;second.example"));
            as<NetworkNode>(d).setDomain(QStringLiteral("gw.example"));
        },
        {});
    row("two parts against the device's two parts, second differs", "Quennic", "OemQuennic", true,
        [](Device &c, Device &d) {
            // Both sides keep two parts here, so the second one counts: "other.example" against
            // "second.example" gives the row even though the first parts agree.
            setSoftwareYear(c, 2023);
            setSoftwareYear(d, 2023);
            d.setQuvReply_decoded(1);
            as<NetworkNode>(c).setDomain(QStringLiteral("gw.example;other.example"));
            as<NetworkNode>(d).setDomain(QStringLiteral("gw.example;second.example"));
        },
        {"Domain"});
    row("speed 1000 in the copy", "Quennic", "OemQuennic", false,
        [](Device &c, Device &d) {
            // A copy that holds 1000 gives no row, although the device reports 100. The next row
            // turns the pair round and does expect one.
            as<NetworkNode>(c).setEthspeed(1000);
            as<NetworkNode>(d).setEthspeed(100);
        },
        {});
    row("speed 100 in the copy", "Quennic", "OemQuennic", false,
        [](Device &c, Device &d) {
            // Automatic speed has to be off on both sides. Left on, the speeds would not be
            // compared and the row would come out empty, as in the automatic case below; switched
            // off on one side only, the flag itself would give the row.
            as<NetworkNode>(c).setEthspeed_auto(0);
            as<NetworkNode>(d).setEthspeed_auto(0);
            as<NetworkNode>(c).setEthspeed(100);
            as<NetworkNode>(d).setEthspeed(1000);
        },
        {"Ethernet speed"});
    // With the speed automatic the packet carries neither speed nor duplex:
    // the device reports its own, and no Send could change that.
    row("speed and duplex while the speed is automatic", "Quennic", "OemQuennic", false,
        [](Device &c, Device &d) {
            as<NetworkNode>(c).setEthspeed(100);
            as<NetworkNode>(d).setEthspeed(10);
            as<NetworkNode>(c).setEthduplex(1);
            as<NetworkNode>(d).setEthduplex(0);
        },
        {});
    // Clearing the flag on the copy alone is enough for a row, which also shows that a newly built
    // object starts with automatic speed on. The rows above that leave the flag alone rely on
    // this.
    row("auto flags differ", "Quennic", "OemQuennic", false,
        [](Device &c, Device &) { as<NetworkNode>(c).setEthspeed_auto(0); }, {"Ethernet speed"});
    row("broker rows only with RDMoE 2", "Quennic", "OemQuennic", false,
        [](Device &c, Device &) { as<NetworkNode>(c).setScope(QStringLiteral("studio")); }, {});
    row("broker scope with RDMoE 2", "Quennic", "OemQuennic", false,
        [](Device &c, Device &d) {
            // RDMoE is raised on both sides so that it is no difference itself; the scope is then
            // the only thing left to list.
            as<RDMDevice>(c).setRDMoE(2);
            as<RDMDevice>(d).setRDMoE(2);
            as<NetworkNode>(c).setScope(QStringLiteral("studio"));
        },
        {"RDMNet Scope"});
    row("syslog level", "Brontel", "OemQuvBrontel", false,
        [](Device &c, Device &) { as<NetworkNode>(c).setLog_prio(QStringLiteral("DEBUG")); }, {"Syslog level"});
    // The edit is on the device's side this time. An address that the copy does not hold is
    // nothing it could ask for, so the device's own one is not reported.
    row("empty syslog address in the copy", "Quennic", "OemQuennic", false,
        [](Device &, Device &d) { as<NetworkNode>(d).setSyslog_IP(QStringLiteral("127.0.0.7")); }, {});
    // The monitor's settings packet carries its syslog target too.
    row("syslog on the monitor", "Ostavi", "OemOstavix", false,
        [](Device &c, Device &) { as<NetworkNode>(c).setSyslog_port(600); }, {"Syslog IP/Port"});

    // Four-port node.
    row("break 176 = 170 on a QUV-71 board", "Quennic", "OemQuennic", false,
        [](Device &c, Device &d) {
            // On this board the break counts in tens and the remainder is dropped: 176 becomes 170
            // and equals the device's 170. Only the copy gets the board, because a device that has
            // not reported itself leaves the layout to the copy.
            setBoard(c, QStringLiteral("QUV-71 rev B"));
            as<Quennic>(c).setBreaktime(176);
            as<Quennic>(d).setBreaktime(170);
        },
        {});
    row("break 176 != 170 on older firmware", "Quennic", "OemQuennic", false,
        [](Device &c, Device &d) {
            // Same values as in the row above, but at firmware 1.2 and without the board text the
            // break is compared to the last digit, so 176 and 170 differ.
            c.setFirmware_vers(1.2f);
            as<Quennic>(c).setBreaktime(176);
            as<Quennic>(d).setBreaktime(170);
        },
        {"Break length"});
    row("MAB divided from firmware 1.27", "Quennic", "OemQuennic", false,
        [](Device &c, Device &d) {
            // From this firmware on the MAB is compared in the coarser step in which it is sent,
            // and 24 and 20 fall on the same value.
            c.setFirmware_vers(1.27f);
            as<Quennic>(c).setMAB(24);
            as<Quennic>(d).setMAB(20);
        },
        {});
    row("ports out differ in bytes 8 and 9 only", "Quennic", "OemQuennic", false,
        [](Device &c, Device &) {
            // getPorts_Out is edited in a local array and stored again. Offsets 8 and 39 are
            // changed and neither may give a row; the next entry changes offset 12 and must give
            // one.
            QByteArray out = as<Quennic>(c).getPorts_Out();
            out[8] = 1;
            out[39] = 2;
            as<Quennic>(c).setPorts_Out(out);
        },
        {});
    row("ports out differ", "Quennic", "OemQuennic", false,
        [](Device &c, Device &) {
            QByteArray out = as<Quennic>(c).getPorts_Out();
            out[12] = 1;
            as<Quennic>(c).setPorts_Out(out);
        },
        {"Ports OUT"});
    row("ports in of a power supply node", "QuennicPSU", "OemQuennicPsu", true,
        [](Device &c, Device &) {
            // Compare mode is on and a byte differs, yet this product lists no port inputs. The
            // plain four-port node lists them in the entries that follow.
            QByteArray in = as<Quennic>(c).getPorts_In();
            in[1] = 1;
            as<Quennic>(c).setPorts_In(in);
        },
        {});
    // The reader keeps a long input time-out, so the read-back compares it.
    row("ports in with a long input time-out", "Quennic", "OemQuennic", false,
        [](Device &c, Device &) {
            // Two bytes are changed, but the block is reported as a whole, so there is one "Ports
            // IN" row however many bytes differ.
            QByteArray in = as<Quennic>(c).getPorts_In();
            in[1] = 1;
            in[17] = 11;
            as<Quennic>(c).setPorts_In(in);
        },
        {"Ports IN"});
    row("ports in, compare mode", "Quennic", "OemQuennic", true,
        [](Device &c, Device &) {
            QByteArray in = as<Quennic>(c).getPorts_In();
            in[1] = 1;
            in[17] = 11;
            as<Quennic>(c).setPorts_In(in);
        },
        {"Ports IN"});
    row("default screen", "Quennic", "OemQuennic", false,
        [](Device &c, Device &) { as<Quennic>(c).setDef_screen(QStringLiteral("Status")); }, {"Default Screen"});

    // Power supply node.
    row("2.55 A = 2.5 A", "QuennicPSU", "OemQuennicPsu", false,
        [](Device &c, Device &d) {
            // This entry and the next one bracket the resolution of the current limit: 2.55 A and
            // 2.5 A count as the same setting, 2.6 A and 2.5 A do not.
            as<QuennicPSU>(c).getPSU1()->setMax_Current(2.55f);
            as<QuennicPSU>(d).getPSU1()->setMax_Current(2.5f);
        },
        {});
    row("2.6 A != 2.5 A", "QuennicPSU", "OemQuennicPsu", false,
        [](Device &c, Device &d) {
            as<QuennicPSU>(c).getPSU1()->setMax_Current(2.6f);
            as<QuennicPSU>(d).getPSU1()->setMax_Current(2.5f);
        },
        {"PSU1 Maximum Current"});
    row("overload time at half seconds", "QuennicPSU", "OemQuennicPsu", false,
        [](Device &c, Device &d) {
            // In steps of half a second 1.7 s is three whole steps, that is 1.5 s, and so equals
            // the device's value.
            as<QuennicPSU>(c).setOverload_Shuttime(1.7f);
            as<QuennicPSU>(d).setOverload_Shuttime(1.5f);
        },
        {});
    // The supply block carries all four outputs on every board.
    row("outputs 2-4 without a QUV-71 board", "QuennicPSU", "OemQuennicPsu", false,
        [](Device &c, Device &) { as<QuennicPSU>(c).getPSU3()->setChannel(9); }, {"PSU3 DMX-Channel"});
    row("outputs 2-4 on a QUV-71 board", "QuennicPSU", "OemQuennicPsu", false,
        [](Device &c, Device &) {
            // Setting the board must not change the outcome: the expected row is the same as in
            // the entry above, which leaves the board alone.
            setBoard(c, QStringLiteral("QUV-71"));
            as<QuennicPSU>(c).getPSU3()->setChannel(9);
        },
        {"PSU3 DMX-Channel"});

    // Dimmer.
    row("dimmer: rows no packet sends", "Dravin", "OemQuvDravin", false,
        [](Device &c, Device &) {
            // None of these edits may show up. If one of the fields is ever added to a settings
            // packet, it has to leave this list and get an expected row.
            auto &dv = as<Dravin>(c);
            dv.setTemp_Warn(70);
            dv.setTemp_Shut(90);
            dv.setVoltage_calib1(3);
            dv.getRelaySetup().at(0)->setMax_Current(3.0f);
            dv.getRelaySetup().at(0)->setFlag16Bit(1);
            dv.getOptRelaySetup().at(1)->setMax_Current(3.0f);
        },
        {});
    row("dimmer: added rows", "Dravin", "OemQuvDravin", false,
        [](Device &c, Device &) {
            // The edits are not made in the order of the list: dimmer 3 is changed before the
            // relays but expected last, because the comparison goes through relays, option relays
            // and then dimmers.
            auto &dv = as<Dravin>(c);
            dv.setFailmask(1);
            dv.setOffset(2);
            dv.getDimmerSetup().at(2)->setManual_Lvl(40);
            dv.getOptRelaySetup().at(0)->setManual_Lvl(1);
            // The dimmer packet carries a channel relay's manual flag too.
            dv.getRelaySetup().at(0)->setManual_Lvl(1);
        },
        {"Failmask", "Offset", "Relay 1 Manual Level", "OptRelay 1 Manual Level", "Dimmer 3 Manual Level"});
    row("dimmer: coded fade time", "Dravin", "OemQuvDravin", false,
        [](Device &c, Device &) { as<Dravin>(c).getDimmerSetup().at(0)->setFade_In(QStringLiteral("100 s")); },
        {"Dimmer 1 Fade-In Time"});
    row("dimmer: joined channels", "Dravin", "OemQuvDravin", false,
        [](Device &c, Device &d) {
            // Joining is switched on for both sides so that the setting itself does not differ.
            // Channel 1 then speaks for the joined channels: the edits to dimmers 2 and 6 are left
            // out. The option relays are not joined, so numbers 2 and 3 are each listed.
            auto &dc = as<Dravin>(c);
            dc.setJoin_Setting(1);
            as<Dravin>(d).setJoin_Setting(1);
            dc.getDimmerSetup().at(0)->setMax_Lvl(10);
            dc.getDimmerSetup().at(1)->setMax_Lvl(10);
            dc.getOptRelaySetup().at(1)->setSwitch_Lvl(5);
            dc.getOptRelaySetup().at(2)->setSwitch_Lvl(5);
            dc.getDimmerSetup().at(5)->setMax_Lvl(10);
        },
        {"Dimmer 1 Maximum Level", "OptRelay 2 Switch Level", "OptRelay 3 Switch Level"});
    // A joined channel's relay keeps its own manual flag (the dimmer packet
    // carries it for every relay); its other fields are channel 1's.
    row("dimmer: joined channels, a relay's manual flag", "Dravin", "OemQuvDravin", false,
        [](Device &c, Device &d) {
            // Index 4 is relay 5, whose manual flag is listed. Index 6 is relay 7, whose switch
            // level is covered by channel 1 and gives no row.
            auto &dc = as<Dravin>(c);
            dc.setJoin_Setting(1);
            as<Dravin>(d).setJoin_Setting(1);
            dc.getRelaySetup().at(4)->setManual_Lvl(1);
            dc.getRelaySetup().at(6)->setSwitch_Lvl(9);
        },
        {"Relay 5 Manual Level"});
    row("dimmer: joined DMX addresses", "Dravin", "OemQuvDravin", false,
        [](Device &c, Device &d) {
            // Joined addresses follow the first dimmer, so the edits to dimmer 4 and relay 4 give
            // no row. Option relay 3 keeps an address of its own and is listed next to dimmer 1.
            auto &dc = as<Dravin>(c);
            dc.setJoin_DMX(1);
            as<Dravin>(d).setJoin_DMX(1);
            dc.getDimmerSetup().at(0)->setDMX_Addr(5);
            dc.getDimmerSetup().at(3)->setDMX_Addr(5);
            dc.getRelaySetup().at(3)->setDMX_Addr(5);
            dc.getOptRelaySetup().at(2)->setDMX_Addr(5);
        },
        {"Dimmer 1 DMX-Address", "OptRelay 3 DMX-Address"});

    // Four-port node with port records.
    row("node 3: rows and a port", "Quennic3", "OemQuennic", false,
        [](Device &c, Device &) {
            // The revision is changed on the copy only and must not appear as a row; neither must
            // the TFTP flag set after it. Index 1 comes back as "Port2" and index 2 as "Port3".
            c.setRevision(QStringLiteral("6.1"));
            as<Quennic3>(c).setTFTP(1);
            as<Quennic3>(c).setDisplayRotate(1);
            port<Quennic3>(c, 1).setTX_Mode(1);
            // The records carry an output's input time-out too.
            port<Quennic3>(c, 2).setIn_Timeout(9);
        },
        {"Diplay Rotation", "Port2 TX-Mode", "Port3 IN-Timeout"});
    row("node 3: ports in not compared", "Quennic3", "OemQuennic", true,
        [](Device &c, Device &) {
            // The plain four-port node reports this block in compare mode. A node with port
            // records must not, as the expected list is empty.
            QByteArray in = as<Quennic>(c).getPorts_In();
            in[1] = 1;
            as<Quennic>(c).setPorts_In(in);
            c.setRevision(QStringLiteral("6.1"));
        },
        {});

    // Rail-mount node.
    row("rail mount", "QuennicRM", "OemZunTrelvonet", false,
        [](Device &c, Device &) {
            // The profile and FTP edits must stay unreported here. Ports 13 and 14 get the same
            // MBB edit, but only port 13 is listed, since the record at index 13 is not
            // configurable.
            auto &rm = as<QuennicRM>(c);
            rm.setDev_Profile(QStringLiteral("x"));
            rm.setDef_Screen(QStringLiteral("Status"));
            rm.setFTP(1); // firmware below 2.0
            port<QuennicRM>(c, 12).setMBB(QStringLiteral("8 \u00b5s"));
            port<QuennicRM>(c, 13).setMBB(QStringLiteral("8 \u00b5s"));
        },
        {"Default Screen", "Port13 MBB_Time"});
    row("rail mount: mergemode once", "QuennicRM", "OemZunTrelvonet", false,
        [](Device &c, Device &) {
            // Both merge fields are changed on one port, and they must give a single row between
            // them.
            port<QuennicRM>(c, 0).setMergemode(2);
            port<QuennicRM>(c, 0).setMergev2(3);
        },
        {"Port1 Mergemode"});

    // The receive universe is compared where the records carry it: the
    // short records of 1.x and 3.x, not the long ones of 2.x (their list).
    for (const float fw : {1.5f, 2.4f, 3.2f}) {
        // The firmware goes into the name so that each pass of the loop gets its own row name,
        // such as "rail mount 2.4: receive universe".
        const QString name = QStringLiteral("rail mount %1: receive universe").arg(double(fw));
        QTest::newRow(qPrintable(name))
            << QStringLiteral("QuennicRM") << QStringLiteral("OemZunTrelvonet") << false
            << Mutate([fw](Device &c, Device &d) {
                   // fw is captured by value because the mutation runs long after the loop has
                   // ended. Setting it on both sides keeps the firmware from being a difference
                   // that decides the result. The expected list may test fw == 2.4f exactly, as it
                   // is the same float literal.
                   c.setFirmware_vers(fw);
                   d.setFirmware_vers(fw);
                   port<QuennicRM>(c, 2).setRX_Uni(77);
               })
            << (fw == 2.4f ? QStringList() : QStringList{QStringLiteral("Port3 Universe Receive")});
    }

    // FTP goes by the flag layout (firmware above 2.0 and below 3.0), as
    // the reply and the packet have it, not by the system text.
    row("rail mount 2.40: FTP", "QuennicRM", "OemZunTrelvonet", false,
        [](Device &c, Device &d) {
            // 2.4 lies between the limits 2.0 and 3.0, so the FTP flag counts. The next entry uses
            // 3.1, outside them, and expects nothing for the same edit.
            c.setFirmware_vers(2.4f);
            d.setFirmware_vers(2.4f);
            as<QuennicRM>(c).setFTP(1);
        },
        {"FTP"});
    row("rail mount 3.10: no FTP", "QuennicRM", "OemZunTrelvonet", false,
        [](Device &c, Device &d) {
            c.setFirmware_vers(3.1f);
            d.setFirmware_vers(3.1f);
            as<QuennicRM>(c).setFTP(1);
        },
        {});
    row("gateway 2.50 without rtems: FTP", "Brontel", "OemQuvBrontel", false,
        [](Device &c, Device &d) {
            // The software text is given without a DOS version, so no "rtems" is set here. The
            // firmware alone must be enough for the FTP row.
            setSoftware(c, QStringLiteral("Brontel2 2.50"));
            c.setFirmware_vers(2.5f);
            d.setFirmware_vers(2.5f);
            as<Brontel>(c).setFTP(1);
        },
        {"FTP"});

    // After a file of other firmware is brought back, the fields are judged
    // in the layout of the device that reported itself, as its packets were
    // built; an object never heard from leaves it to the copy.
    const auto reported = [](Device &d) { d.setQuvReply_decoded(1); };
    // The mutation captures the helper by value because it runs after rows_data has returned. The
    // copy's 2.40 would have FTP, but the device has reported 3.10, which has none, so the edit
    // gives no row.
    row("rail mount: file 2.40, device reports 3.10: no FTP", "QuennicRM", "OemZunTrelvonet", false,
        [reported](Device &c, Device &d) {
            c.setFirmware_vers(2.4f);
            d.setFirmware_vers(3.1f);
            reported(d);
            as<QuennicRM>(c).setFTP(1);
        },
        {});
    // A file of firmware without FTP holds none of the device's: the packet
    // gives the device its own back, so no row a Send could never clear.
    row("rail mount: file 3.10, device reports 2.40: no FTP of the file", "QuennicRM", "OemZunTrelvonet", false,
        [reported](Device &c, Device &d) {
            // The device's 2.40 does know FTP, but the copy's 3.10 does not. Both sides must have
            // the field before it can be listed.
            c.setFirmware_vers(3.1f);
            d.setFirmware_vers(2.4f);
            reported(d);
            as<QuennicRM>(c).setFTP(1);
        },
        {});
    row("rail mount: file 2.30, device reports 2.40: FTP", "QuennicRM", "OemZunTrelvonet", false,
        [reported](Device &c, Device &d) {
            // 2.3 and 2.4 both lie in the range that has FTP, so differing versions alone do not
            // suppress the row.
            c.setFirmware_vers(2.3f);
            d.setFirmware_vers(2.4f);
            reported(d);
            as<QuennicRM>(c).setFTP(1);
        },
        {"FTP"});
    row("rail mount: file 2.40, device 3.10 never heard from: FTP", "QuennicRM", "OemZunTrelvonet", false,
        [](Device &c, Device &d) {
            // Same versions and edit as in the first entry of this group, only without the decoded
            // reply. The layout then follows the copy's 2.40, and FTP is listed.
            c.setFirmware_vers(2.4f);
            d.setFirmware_vers(3.1f);
            as<QuennicRM>(c).setFTP(1);
        },
        {"FTP"});
    row("rail mount: file 3.10, device reports 2.40: receive universe in its list", "QuennicRM", "OemZunTrelvonet",
        false,
        [reported](Device &c, Device &d) {
            // The device has reported 2.40, whose long records hold the receive universes as a
            // list, so the single value 77 is not compared on its own.
            c.setFirmware_vers(3.1f);
            d.setFirmware_vers(2.4f);
            reported(d);
            port<QuennicRM>(c, 2).setRX_Uni(77);
        },
        {});
    row("four-port: file of a QUV-70 board, device reports QUV-71: break in tens", "Quennic", "OemQuennic", false,
        [reported](Device &c, Device &d) {
            // The boards differ, and the one of the device that reported itself decides. In tens
            // its 305 drops to 300 and equals the copy's 300; by the copy's board alone the two
            // would be compared in another layout.
            c.setFirmware_vers(1.1f);
            d.setFirmware_vers(1.1f);
            setBoard(c, QStringLiteral("QUV-70 board"));
            setBoard(d, QStringLiteral("QUV-71 board"));
            reported(d);
            as<Quennic>(c).setBreaktime(300);
            as<Quennic>(d).setBreaktime(305);
        },
        {});
    row("gateway: file 2.00, device reports 1.90: receive universe", "Brontel", "OemQuvBrontel", false,
        [reported](Device &c, Device &d) {
            c.setFirmware_vers(2.0f);
            d.setFirmware_vers(1.9f);
            reported(d);
            // Index 3 is "Port2" here, because the first two records of this gateway are its DMX
            // inputs and the port numbers start after them.
            port<Brontel>(c, 3).setRX_Uni(9);
        },
        {"Port2 Universe Receive"});

    // Records the device, as it reported itself, takes in no packet or
    // reads as other fields: the Update names them and leaves the device's
    // own, so no row of them is listed (no Send could clear it); the other
    // rows still are.
    const auto railFiles = [reported](float file, float device) {
        // Builds the mutation for one pair of firmware versions, capturing everything by value
        // since it runs later. The start screen is changed each time as a control: its row must be
        // there, so a list without "Port3 TX-Mode" shows that the records were left out and not
        // that the comparison gave up early.
        return Mutate([reported, file, device](Device &c, Device &d) {
            c.setFirmware_vers(file);
            d.setFirmware_vers(device);
            reported(d);
            port<QuennicRM>(c, 2).setTX_Mode(1);
            as<QuennicRM>(c).setDef_Screen(QStringLiteral("Status"));
        });
    };
    // The copy's long 2.x records have no counterpart in a device at 3.15, so the TX mode edit is
    // dropped and only the control row remains.
    QTest::newRow("rail mount: file 2.40, device reports 3.15: long records not compared")
        << QStringLiteral("QuennicRM") << QStringLiteral("OemZunTrelvonet") << true << railFiles(2.4f, 3.15f)
        << QStringList{QStringLiteral("Default Screen")};
    QTest::newRow("rail mount: file 3.15, device reports 2.40: short records not compared")
        << QStringLiteral("QuennicRM") << QStringLiteral("OemZunTrelvonet") << true << railFiles(3.15f, 2.4f)
        << QStringList{QStringLiteral("Default Screen")};
    // At 3.05 the device takes no port records at all, so the short form of the copy does not
    // help.
    QTest::newRow("rail mount: file 1.50, device reports 3.05, which takes no records")
        << QStringLiteral("QuennicRM") << QStringLiteral("OemZunTrelvonet") << true << railFiles(1.5f, 3.05f)
        << QStringList{QStringLiteral("Default Screen")};
    // Versions 3.15 and 1.50 are far apart but both use the short records, so the port edit is
    // compared and listed after the screen.
    QTest::newRow("rail mount: file 3.15, device reports 1.50: short records compared")
        << QStringLiteral("QuennicRM") << QStringLiteral("OemZunTrelvonet") << true << railFiles(3.15f, 1.5f)
        << QStringList{QStringLiteral("Default Screen"), QStringLiteral("Port3 TX-Mode")};
    const auto gatewayFiles = [reported](float file, float device) {
        // The gateway's counterpart of railFiles, with the beep as the control row. The software
        // text is the same on both sides, and with it index 2 is labelled "Port3", not "Port1" as
        // on the first gateway.
        return Mutate([reported, file, device](Device &c, Device &d) {
            setSoftware(c, QStringLiteral("Brontel2 2.50"), QStringLiteral("rtems"));
            setSoftware(d, QStringLiteral("Brontel2 2.50"), QStringLiteral("rtems"));
            c.setFirmware_vers(file);
            d.setFirmware_vers(device);
            reported(d);
            port<Brontel>(c, 2).setTX_Mode(1);
            as<Brontel>(c).setBeep(0);
        });
    };
    // The port edit cannot reach a device at 3.10, so the beep is all that may be listed.
    QTest::newRow("gateway: file 2.50, device reports 3.10, which takes no port packet")
        << QStringLiteral("Brontel") << QStringLiteral("OemQuvBrontel") << true << gatewayFiles(2.5f, 3.1f)
        << QStringList{QStringLiteral("Beep")};
    QTest::newRow("gateway: file 3.10, device reports 2.50: short records not compared")
        << QStringLiteral("Brontel") << QStringLiteral("OemQuvBrontel") << true << gatewayFiles(3.1f, 2.5f)
        << QStringList{QStringLiteral("Beep")};
    // 2.01 and 2.50 share one record form, so here the port edit must appear as well.
    QTest::newRow("gateway: file 2.01, device reports 2.50: records compared")
        << QStringLiteral("Brontel") << QStringLiteral("OemQuvBrontel") << true << gatewayFiles(2.01f, 2.5f)
        << QStringList{QStringLiteral("Beep"), QStringLiteral("Port3 TX-Mode")};

    // Gateway.
    row("gateway: mergemode once", "Brontel", "OemQuvBrontel", false,
        [](Device &c, Device &) {
            // Index 2 is the first record after the two DMX inputs, hence "Port1". The two merge
            // fields again give one row together.
            port<Brontel>(c, 2).setMergemode(2);
            port<Brontel>(c, 2).setMergev2(3);
        },
        {"Port1 Mergemode"});
    // The first gateway's zone carries the 16-bit merge word alone.
    row("gateway: Mergev2 alone", "Brontel", "OemQuvBrontel", false,
        [](Device &c, Device &) { port<Brontel>(c, 3).setMergev2(3); }, {});
    row("gateway 2.50: Mergev2 alone", "Brontel", "OemQuvBrontel", false,
        [](Device &c, Device &d) {
            // The same single edit as in the entry above, now on a later gateway whose records do
            // carry Mergev2. It is listed under the "Mergemode" label, and index 3 is "Port4"
            // because no inputs are counted off.
            setSoftware(c, QStringLiteral("Brontel2 2.50"), QStringLiteral("rtems"));
            setSoftware(d, QStringLiteral("Brontel2 2.50"), QStringLiteral("rtems"));
            c.setFirmware_vers(2.5f);
            d.setFirmware_vers(2.5f);
            port<Brontel>(c, 3).setMergev2(3);
        },
        {"Port4 Mergemode"});
    row("gateway: first generation labels", "Brontel", "OemQuvBrontel", false,
        [](Device &c, Device &) {
            // Four edits, two rows: the TX mode of input 1 and the break of port 1 are not carried
            // by this generation. The labels show the split, with index 1 as "DMX-In2" and index 2
            // as "Port1".
            setSoftware(c, QStringLiteral("Brontel 1.2"));
            port<Brontel>(c, 0).setTX_Mode(1);
            port<Brontel>(c, 1).setIn_Timeout(9);
            port<Brontel>(c, 2).setBreak(QStringLiteral("100 \u00b5s"));
            port<Brontel>(c, 2).setRX_Uni(12);
        },
        // The settings zone this gateway takes its records in carries no
        // timings.
        {"DMX-In2 IN-Timeout", "Port1 Universe Receive"});
    // The later gateways report break, MAB and frame rate but take them in
    // no packet: no row a Send could never clear.
    row("gateway 2.50: break, MAB and frame rate", "Brontel", "OemQuvBrontel", false,
        [](Device &c, Device &d) {
            // Both sides get the same software and firmware, so that the three timing values are
            // the only differences, and they must all go unreported.
            setSoftware(c, QStringLiteral("Brontel2 2.50"));
            setSoftware(d, QStringLiteral("Brontel2 2.50"));
            c.setFirmware_vers(2.5f);
            d.setFirmware_vers(2.5f);
            as<Brontel>(c).setBreak(300);
            as<Brontel>(c).setMAB(20);
            as<Brontel>(c).setDMX_Frames(30);
        },
        {});
    row("gateway: second generation labels", "Brontel", "OemQuvBrontel", false,
        [](Device &c, Device &) {
            // With the "Brontel2" text index 0 becomes "Port1" instead of "DMX-In1". Its TX mode
            // is listed here, unlike in the first generation.
            setSoftware(c, QStringLiteral("Brontel2 1.0"));
            port<Brontel>(c, 0).setTX_Mode(1);
            as<Brontel>(c).setStaticFilter(1);
        },
        {"Static_Filter", "Port1 TX-Mode"});
    row("gateway: time-outs and empty fan speed", "Brontel", "OemQuvBrontel", false,
        [](Device &c, Device &d) {
            // The time-out block is not compared, and an empty fan speed in the copy counts as no
            // request, so the device's "Off" gives no row.
            as<Brontel>(c).setTimeouts(QByteArray(1, char(3)));
            as<Brontel>(c).setFanspeed(QString());
            as<Brontel>(d).setFanspeed(QStringLiteral("Off"));
        },
        {});
    row("gateway: port timing with revision 1", "Brontel", "OemQuvBrontel", false,
        [](Device &c, Device &) {
            // Revision 1 alone, without the rtems software text, is not enough for the port
            // timings to be compared. The large rtems entry below shows the case where they are.
            c.setRevision(QStringLiteral("1"));
            port<Brontel>(c, 3).setBreak(QStringLiteral("100 \u00b5s"));
        },
        {});

    // Every port row of each record form, in check order: each field the
    // form carries, whatever the port's direction.
    row("four-port 6: every port row of an input", "Quennic3", "OemQuennic", false,
        [](Device &c, Device &d) {
            // All fields are changed, yet the list has "Universes Receive" and no "Universe
            // Receive": the long records carry the list and not the single value. The order is
            // that of the checks, not of the setters.
            c.setRevision(QStringLiteral("6"));
            d.setRevision(QStringLiteral("6"));
            everyPortField(port<Quennic3>(c, 0), 3);
        },
        labelled("Port1", {"Config IN/OUT", "IN-Timeout", "OUT-Timeout", "TX-Mode", "Universe Transmit", "Break_Time",
                           "MAB_Time", "MBB_Time", "Protocol length", "Protocol stretch", "DMX startcode",
                           "RDM_enable", "RDM Discovery", "Priority", "Out Mode", "Universes Receive", "Mergemode",
                           "Patching", "DMX-IN Priority"}));
    row("four-port 6: every port row of an output", "Quennic3", "OemQuennic", false,
        [](Device &c, Device &d) {
            // The other direction value on another port must give the same field names as the
            // input above, only under the label "Port4".
            c.setRevision(QStringLiteral("6"));
            d.setRevision(QStringLiteral("6"));
            everyPortField(port<Quennic3>(c, 3), 1);
        },
        labelled("Port4", {"Config IN/OUT", "IN-Timeout", "OUT-Timeout", "TX-Mode", "Universe Transmit", "Break_Time",
                           "MAB_Time", "MBB_Time", "Protocol length", "Protocol stretch", "DMX startcode",
                           "RDM_enable", "RDM Discovery", "Priority", "Out Mode", "Universes Receive", "Mergemode",
                           "Patching", "DMX-IN Priority"}));
    // The short record form differs from the long one in three ways: "Mergemode" comes right after
    // "TX-Mode", the single "Universe Receive" takes the place of the list, and there is no
    // "Patching" or "DMX-IN Priority".
    row("rail mount below 2.0: every port row of an input", "QuennicRM", "OemZunTrelvonet", false,
        [](Device &c, Device &) { everyPortField(port<QuennicRM>(c, 0), 3); },
        labelled("Port1", {"Config IN/OUT", "IN-Timeout", "OUT-Timeout", "TX-Mode", "Mergemode", "Universe Receive",
                           "Universe Transmit", "Break_Time", "MAB_Time", "MBB_Time", "Protocol length",
                           "Protocol stretch", "DMX startcode", "RDM_enable", "RDM Discovery", "Priority",
                           "Out Mode"}));
    row("rail mount 2.x: every port row of an output, merge from Mergev2", "QuennicRM", "OemZunTrelvonet", false,
        [](Device &c, Device &) {
            // The device has not reported itself, so setting 2.5 on the copy is enough to select
            // the long record form.
            c.setFirmware_vers(2.5f);
            everyPortField(port<QuennicRM>(c, 12), 1);
            // everyPortField has just set this field to 7. Back at 0 it can no longer cause the
            // "Mergemode" row, which must then come from Mergev2. Swapping this line with the call
            // above would undo the point of the test.
            port<QuennicRM>(c, 12).setMergemode(0);
            everyPortField(port<QuennicRM>(c, 13), 1); // not configurable
        },
        labelled("Port13", {"Config IN/OUT", "IN-Timeout", "OUT-Timeout", "TX-Mode", "Universe Transmit", "Break_Time",
                            "MAB_Time", "MBB_Time", "Protocol length", "Protocol stretch", "DMX startcode",
                            "RDM_enable", "RDM Discovery", "Priority", "Out Mode", "Universes Receive", "Mergemode",
                            "Patching"}));
    // All fields are changed, but only four may be listed.
    row("gateway: every port row of a DMX input", "Brontel", "OemQuvBrontel", false,
        [](Device &c, Device &) { everyPortField(port<Brontel>(c, 0), 1); },
        // The zone's blocks of an input: its flags, sub-net and universe,
        // time-out and priority.
        labelled("DMX-In1", {"Config IN/OUT", "IN-Timeout", "Universe Transmit", "Priority"}));
    // Index 4 is the third record after the two inputs, so the label is "Port3". The zone has no
    // timings, protocol or RDM fields, and the list is short accordingly.
    row("gateway: every port row of a zone output", "Brontel", "OemQuvBrontel", false,
        [](Device &c, Device &) { everyPortField(port<Brontel>(c, 4), 1); },
        labelled("Port3", {"Config IN/OUT", "IN-Timeout", "OUT-Timeout", "Mergemode", "Universe Receive",
                           "Universe Transmit", "Priority", "DMX-IN Priority"}));
    row("gateway: every port row of an output, rtems, revision 1, 2.x", "Brontel", "OemQuvBrontel", false,
        [](Device &c, Device &) {
            // This is still the "Brontel 1.2" text, so index 2 stays "Port1". Together with rtems,
            // revision 1 and firmware 2.5, though, the full long record is compared, in place of
            // the short list of the zone entry above.
            setSoftware(c, QStringLiteral("Brontel 1.2"), QStringLiteral("rtems"));
            c.setRevision(QStringLiteral("1"));
            c.setFirmware_vers(2.5f);
            everyPortField(port<Brontel>(c, 2), 3);
            // Undoes the 7 that everyPortField put here, so the expected "Mergemode" row rests on
            // Mergev2 alone.
            port<Brontel>(c, 2).setMergemode(0);
        },
        labelled("Port1", {"Config IN/OUT", "IN-Timeout", "OUT-Timeout", "TX-Mode", "Universe Transmit", "Break_Time",
                           "MAB_Time", "MBB_Time",
                           "Protocol length", "Protocol stretch", "DMX startcode", "RDM_enable", "RDM Discovery",
                           "Priority", "Out Mode", "Universes Receive", "Mergemode", "Patching",
                           "DMX-IN Priority"}));
    // The controller's buffers are PortConfig records too, so the same helper fills them. Only the
    // label and the set of carried fields differ from a port.
    row("rail controller: every buffer row", "Caldrix", "OemQuvCaldrix", false,
        [](Device &c, Device &) { everyPortField(*as<Caldrix>(c).getBuffer().at(0), 1); },
        // An output's flags and merge word travel in the buffer's block.
        labelled("Buffer1", {"Config IN/OUT", "IN-Timeout", "OUT-Timeout", "Mergemode", "Universe Receive",
                             "Universe Transmit", "Priority", "Out Mode", "DMX-IN Priority"}));

    // Rail controller.
    row("rail controller", "Caldrix", "OemQuvCaldrix", false,
        [](Device &c, Device &d) {
            // With a slave count of 2 on both sides, index 1 is still in use and gives
            // "SlaveDevice2 IO_Type", while index 2 lies beyond the count and is skipped. The
            // time-out block gives no row.
            auto &cx = as<Caldrix>(c);
            cx.setTimeouts(QByteArray(8, char(1)));
            cx.setSlaveCount(2);
            as<Caldrix>(d).setSlaveCount(2);
            cx.getPatchDevice().at(1)->setIO_Type(1);
            cx.getPatchDevice().at(2)->setIO_Type(1);
            // An output buffer's priority; an unused one's goes nowhere.
            cx.getBuffer().at(1)->setRX_Uni(5);
            // The receive universe is set to 5 on both sides, so it puts buffer 2 in use without
            // being a difference. Buffer 3 has none, and its priority edit must go unreported.
            as<Caldrix>(d).getBuffer().at(1)->setRX_Uni(5);
            cx.getBuffer().at(1)->setPriority(100);
            cx.getBuffer().at(2)->setPriority(100);
        },
        {"Buffer2 Priority", "SlaveDevice2 IO_Type"});

    // Switch and monitor.
    row("switch", "Solvane", "OemSolvane", false,
        [](Device &c, Device &) { as<Solvane>(c).setDef_screen(QStringLiteral("Status")); }, {"Default Screen"});
    // Adding 1 to the current value makes the sides differ whatever contrast a new object starts
    // with.
    row("monitor contrast", "Ostavi", "OemOstavix", false,
        [](Device &c, Device &) { as<Ostavi>(c).setContrast(as<Ostavi>(c).getContrast() + 1); }, {"Contrast"});
    row("monitor LED mode once", "Ostavi", "OemOstavix", false,
        [](Device &c, Device &) {
            // Two fields are changed, but they share the one "LED Mode" row.
            as<Ostavi>(c).setLED_linear(1);
            as<Ostavi>(c).setLED_sync(1);
        },
        {"LED Mode"});
    // The monitor's settings packet carries its start screen, RDM options
    // and discovery interval.
    row("monitor start screen and RDM", "Ostavi", "OemOstavix", false,
        [](Device &c, Device &) {
            // Flipping a bit and adding 1 change the values whatever the defaults are. The start
            // screen is set first but expected last, after the RDM rows.
            auto &o = as<Ostavi>(c);
            o.setDef_screen(QStringLiteral("Status"));
            o.setRDMoption(quint8(o.getRDMoption() ^ 0x02));
            o.setDiscovery_interv(o.getDiscovery_interv() + 1);
        },
        {"RDM Options", "RDM Discovery Interval", "Default Screen"});
}

// The clone is taken before the mutation runs, so the edits of the row are the only differences
// between the two objects. Cloning afterwards would copy them to the device and hide them.
void TestConfigCompare::rows()
{
    QFETCH(QString, cls);
    QFETCH(QString, type);
    QFETCH(bool, compareMode);
    QFETCH(Mutate, mutate);
    QFETCH(QStringList, expected);

    std::unique_ptr<Device> copy = product(cls, type);
    // The raw pointer that cloneDevice returns is owned from here on by the unique_ptr.
    std::unique_ptr<Device> device(cloneDevice(copy.get()));
    mutate(*copy, *device);
    // The copy goes first and the device second. The order matters, as several rules treat the
    // sides differently, such as an empty value in the copy. QCOMPARE checks the labels and their
    // order.
    QCOMPARE(ConfigCompare::differences(*copy, *device, compareMode), expected);
}

// The setters run in exactly the reverse of the expected order. A comparison that listed edits as
// they were made, or checked the supply outputs before the general rows, would fail here.
void TestConfigCompare::checkOrder()
{
    std::unique_ptr<Device> copy = product(QStringLiteral("QuennicPSU"), QStringLiteral("OemQuennicPsu"));
    std::unique_ptr<Device> device(cloneDevice(copy.get()));
    auto &c = as<QuennicPSU>(*copy);
    c.getPSU1()->setCtrlmode(1);
    c.setPIN(QStringLiteral("77"));
    c.setContrast(3);
    c.setSubnet(QStringLiteral("255.255.255.0"));
    c.setLocation(QStringLiteral("Hall"));
    const QStringList expected = {"Location", "Subnet", "Contrast", "PIN", "PSU1 Controlmode"};
    QCOMPARE(ConfigCompare::differences(*copy, *device, true), expected);
}

// One row for each product class that has settings of its own. The plain Device and the RDMDevice
// are not in this table; a new product class should be added here as well as in product().
void TestConfigCompare::nothingDiffersForEqualObjects_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("type");
    QTest::newRow("Quennic") << "Quennic" << "OemQuennic";
    QTest::newRow("Quennic3") << "Quennic3" << "OemQuennic";
    QTest::newRow("PSU") << "QuennicPSU" << "OemQuennicPsu";
    QTest::newRow("Dravin") << "Dravin" << "OemQuvDravin";
    QTest::newRow("RM") << "QuennicRM" << "OemZunTrelvonet";
    QTest::newRow("Brontel") << "Brontel" << "OemQuvBrontel";
    QTest::newRow("Caldrix") << "Caldrix" << "OemQuvCaldrix";
    QTest::newRow("Solvane") << "Solvane" << "OemSolvane";
    QTest::newRow("Ostavi") << "Ostavi" << "OemOstavix";
}

// A clone agrees in compare mode, also with a float field that is not a
// number on both sides (the sent resolution makes it 0 on both).
void TestConfigCompare::nothingDiffersForEqualObjects()
{
    QFETCH(QString, cls);
    QFETCH(QString, type);
    std::unique_ptr<Device> copy = product(cls, type, QStringLiteral("6.1"));
    // The cast is null for the other products, which skip this step. NaN is unequal even to
    // itself, so a direct comparison of the floats would list a row for two equal devices. It is
    // set before cloning so that both sides hold it.
    if (auto *psu = qobject_cast<QuennicPSU *>(copy.get()))
        psu->setOverload_Shuttime(std::numeric_limits<float>::quiet_NaN());
    std::unique_ptr<Device> device(cloneDevice(copy.get()));
    QVERIFY(ConfigCompare::differences(*copy, *device, true).isEmpty());
    // And a different location is found in every product.
    device->setLocation(QStringLiteral("elsewhere"));
    // Guards against a comparison that lists nothing at all: after the empty result, one edit on
    // the device's side has to be found for the same pair.
    QCOMPARE(ConfigCompare::differences(*copy, *device, true), QStringList{"Location"});
}

void TestConfigCompare::shorterRecordListsStop()
{
    // Port records beyond the device's list are not read; a count
    // difference alone is not listed.
    std::unique_ptr<Device> copy = product(QStringLiteral("Quennic3"), QStringLiteral("OemQuennic"), QStringLiteral("6.1"));
    std::unique_ptr<Device> device(cloneDevice(copy.get()));
    // The device now has records 0 and 1 only. The edit to record 3 of the copy lies beyond them
    // and must neither be read nor reported, while the later edit to record 1 exists on both sides
    // and gives "Port2 TX-Mode".
    as<Quennic3>(*device).resizePortConfig(2);
    port<Quennic3>(*copy, 3).setTX_Mode(1);
    QVERIFY(ConfigCompare::differences(*copy, *device, false).isEmpty());
    port<Quennic3>(*copy, 1).setTX_Mode(1);
    QCOMPARE(ConfigCompare::differences(*copy, *device, false), QStringList{"Port2 TX-Mode"});

    // A dimmer whose relays are not known yet.
    std::unique_ptr<Device> dimmer = product(QStringLiteral("Dravin"), QStringLiteral("OemQuvDravin"));
    std::unique_ptr<Device> live(cloneDevice(dimmer.get()));
    // The live side has no relays and one option relay, while the copy keeps its 24 and 3. The
    // edit to option relay 3 is therefore out of reach, but the dimmer list is still full and its
    // edit must be found: a short list ends its own check and not the whole comparison.
    as<Dravin>(*live).resizeRelaySetup(0);
    as<Dravin>(*live).resizeOptRelaySetup(1);
    as<Dravin>(*dimmer).getOptRelaySetup().at(2)->setSwitch_Lvl(3);
    as<Dravin>(*dimmer).getDimmerSetup().at(1)->setSwitch_Lvl(3);
    QCOMPARE(ConfigCompare::differences(*dimmer, *live, false), QStringList{"Dimmer 2 Switch Level"});

    // A plain copy taken before promotion compares only what both carry.
    std::unique_ptr<Device> plain = product(QStringLiteral("Device"), QStringLiteral("OemQuennic"), QStringLiteral("6.1"));
    std::unique_ptr<Device> promoted = product(QStringLiteral("Quennic3"), QStringLiteral("OemQuennic"), QStringLiteral("6.1"));
    // The break time is a field of the promoted class that the plain copy lacks, so it must not be
    // listed. The long name exists in both and is.
    as<Quennic3>(*promoted).setBreaktime(1);
    promoted->setLongname(QStringLiteral("new"));
    QCOMPARE(ConfigCompare::differences(*plain, *promoted, false), QStringList{"Longname"});
    // One step further up: Quennic3 is also a Quennic, so the break time is now common to both and
    // joins the long name. The TX mode of a port record, set in the next line, still has to stay
    // out.
    std::unique_ptr<Device> quennic = product(QStringLiteral("Quennic"), QStringLiteral("OemQuennic"), QStringLiteral("6.1"));
    port<Quennic3>(*promoted, 0).setTX_Mode(1);
    QCOMPARE(ConfigCompare::differences(*quennic, *promoted, false), QStringList({"Longname", "Break length"}));
}

// Supplies main() with an application object that needs no display, so the tests also run on a
// machine without a screen. The moc file included after it is needed because the Q_OBJECT class is
// defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestConfigCompare)
#include "test_configcompare.moc"
