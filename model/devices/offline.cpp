/*
 * Builds devices that the user adds by hand, in two steps. makeOfflineTemplate turns a model into
 * a plain NetworkNode; createOfflineDevice looks up the template's product type in ProductTable,
 * promotes the template to the product class and fills in port, status and channel tables. The
 * second step never sees the OfflineModel value, so whatever tells the variants of one product
 * apart has to be in the template's texts, such as the short name or CPU board.
 */
#include "model/devices/offline.h"
#include "model/devices/products.h"
#include "model/devices/producttable.h"
#include "model/devices/promotion.h"
#include "model/wire/settingslayout.h"

namespace {

constexpr int PortBlockSize = 10;
constexpr int PortTableSize = 80;
constexpr int PortStatusSize = 84;
constexpr int PortUniversesSize = 32;
constexpr int UniverseTableSize = 66;
constexpr int UniverseIndexSize = 33;

// An 80-byte port table whose listed blocks carry the given mode in byte 0.
QByteArray portTable(std::initializer_list<std::pair<int, char>> blocks)
{
    // Blocks run from 0 to 7, so the highest index is 70; block 8 would land past the end. {{2,
    // 1}, {3, 1}} sets bytes 20 and 30 to 1.
    QByteArray t(PortTableSize, '\0');
    for (const auto &[block, mode] : blocks)
        t[block * PortBlockSize] = mode;
    return t;
}

void setZeroStatusBlocks(Quennic *q)
{
    const QByteArray zero(PortStatusSize, '\0');
    q->setPortstatus1(zero);
    q->setPortstatus2(zero);
    q->setPortstatus3(zero);
    q->setPortstatus4(zero);
}

void setZeroPortState(const QList<PortConfig *> &ports)
{
    for (PortConfig *p : ports) {
        p->setState(QByteArray(PortStatusSize, '\0'));
        p->setUniverses(QByteArray(PortUniversesSize, '\0'));
    }
}

Device *offlineQuennic(const Device *tmpl)
{
    Quennic *q = promoteToQuennic(tmpl);
    // Blocks 0 and 1 are marked in the input table and 2 and 3 in the output table, so no block is
    // marked in both.
    q->setPorts_In(portTable({{0, 1}, {1, 1}}));
    q->setPorts_Out(portTable({{2, 1}, {3, 1}}));
    setZeroStatusBlocks(q);
    return q;
}

Device *offlineQuennicPSU(const Device *tmpl)
{
    QuennicPSU *q = promoteToQuennicPSU(tmpl);
    q->setPorts_In(portTable({}));
    q->setPorts_Out(portTable({{0, 1}, {1, 1}, {2, 1}, {3, 1}}));
    setZeroStatusBlocks(q);
    const PSUSetup fresh;
    q->setPSU1(&fresh);
    // Only the second model has four outputs.
    const bool fourOutputs = q->getDeviceInfo().getCPUboard().contains(QLatin1String("QUV-71"));
    // The board test matches the "QUV-7104" that makeOfflineTemplate writes for QuennicPSU2; the
    // QuennicPSU1 template leaves the board text at its default.
    q->setPSU2(fourOutputs ? &fresh : nullptr);
    q->setPSU3(fourOutputs ? &fresh : nullptr);
    q->setPSU4(fourOutputs ? &fresh : nullptr);
    return q;
}

Device *offlineDravin(const Device *tmpl)
{
    Dravin *d = promoteToDravin(tmpl);
    d->setPorts_Out(portTable({{0, 1}, {1, 1}, {2, 2}}));
    d->setPorts_In(portTable({{3, 1}}));
    setZeroStatusBlocks(d);
    // Of the three Dravin templates only DravinWM has "WM" in its short name, "DravinCPU WM";
    // Dravin2 and Dravin3 share the name "DravinCPU" and get the 6x type.
    d->setDim_type(d->getShortname().contains(QLatin1String("WM")) ? QStringLiteral("WM 12x 5kW")
                                                                    : QStringLiteral("6x 5kW"));
    // Emptied first, so that no record present after the promotion outlives the resizes below.
    d->setDimmerSetup({});
    d->setRelaySetup({});
    d->setOptRelaySetup({});
    d->resizeDimmerSetup(24);
    d->resizeRelaySetup(24);
    d->resizeOptRelaySetup(3);
    return d;
}

Device *offlineQuennicRM(const Device *tmpl)
{
    QuennicRM *rm = promoteToQuennicRM(tmpl);
    const QList<PortConfig *> ports = rm->getPortConfig();
    // Twelve outputs, one input, the rest left off.
    for (int i = 0; i < ports.size() && i <= 12; ++i) {
        PortConfig *p = ports[i];
        // Indexes 0 to 11 get 1 and index 12 gets 3; the size test in the loop keeps a shorter
        // list from being overrun.
        p->setPort_Conf(i < 12 ? 1 : 3);
        p->setOut_Timeout(1);
        p->setIn_Timeout(2);
        p->setDMX_startcode(0);
        p->setMergev2(0x1000);
    }
    // Covers the whole list, not just the thirteen ports configured above.
    setZeroPortState(ports);
    rm->setFirmware_vers(2.02f);
    rm->setUniversetable(QByteArray(UniverseTableSize, '\0'));
    rm->setUniverseindex(QByteArray(UniverseIndexSize, '\0'));
    return rm;
}

Device *offlineBrontel(const Device *tmpl)
{
    Brontel *b = promoteToBrontel(tmpl);
    const bool second = SettingsLayout::gatewayGeneration(*b) == SettingsLayout::GatewayGeneration::Second;
    // The numbers repeat the software texts of the templates, "Brontel2 v2.04" and "Brontel
    // v3.38", so change both together.
    b->setFirmware_vers(second ? 2.04f : 3.38f);
    setZeroPortState(b->getPortConfig());
    b->setUniverseindex(QByteArray(UniverseIndexSize, '\0'));
    b->setUniversetable(QByteArray(UniverseTableSize, '\0'));
    return b;
}

} // namespace

const QList<OfflineModelEntry> &offlineModels()
{
    static const QList<OfflineModelEntry> models = {
        {OfflineModel::QuennicPSU1, "QuennicPSU 1", "actionQuennicPSU_1"},
        {OfflineModel::QuennicPSU2, "QuennicPSU 2", "actionQuennicPSU_2"},
        {OfflineModel::Quennic1, "Quennic 1", "actionQuennic_1"},
        {OfflineModel::Quennic2, "Quennic 2", "actionQuennic_2"},
        {OfflineModel::Dravin2, "Dravin 2", "actionDravin_2"},
        {OfflineModel::Dravin3, "Dravin 3", "actionDravin_3"},
        {OfflineModel::DravinWM, "Dravin WM", "actionDravin_WM"},
        {OfflineModel::Brontel1, "Brontel 1", "actionBrontel_1"},
        {OfflineModel::Brontel2, "Brontel 2", "actionBrontel_2"},
        {OfflineModel::QuennicRM, "QuennicRM", "actionQuennicRM"},
        {OfflineModel::Caldrix, "Caldrix", "actionCaldrix"},
    };
    return models;
}

QString offlinePlaceholderIP(int number)
{
    // No space goes before the number: 3 gives "Added Device3".
    return QStringLiteral("Added Device") + QString::number(number);
}

std::unique_ptr<NetworkNode> makeOfflineTemplate(OfflineModel model, int placeholderNumber)
{
    auto t = std::make_unique<NetworkNode>();
    t->setIP(offlinePlaceholderIP(placeholderNumber));
    t->setDevicetype(QStringLiteral("Art-Net <-> DMX device"));
    // A working copy: edits to info reach the template only through setDeviceInfo after the
    // switch.
    DeviceInfo info = t->getDeviceInfo();

    // The product is the row that offers the model.
    if (const ProductTable::Product *row = ProductTable::findOffline(model))
        t->setProduct_type(QString::fromLatin1(row->type));
    auto shortname = [&](const char *text) { t->setShortname(QString::fromLatin1(text)); };
    // One version text goes to both the board version and the revision, so they agree; Dravin2
    // sets its revision directly and leaves the board fields alone.
    auto board = [&](const char *version) {
        info.setCPUboard(QStringLiteral("QUV-7104"));
        info.setBoard_vers(QString::fromLatin1(version));
        t->setRevision(QString::fromLatin1(version));
    };

    switch (model) {
    case OfflineModel::QuennicPSU1:
        shortname("QuennicPSU");
        break;
    case OfflineModel::QuennicPSU2:
        shortname("QuennicPSU2");
        board("13");
        break;
    case OfflineModel::Quennic1:
        shortname("Quennic");
        break;
    case OfflineModel::Quennic2:
        shortname("Quennic2");
        board("13");
        break;
    case OfflineModel::Dravin2:
        shortname("DravinCPU");
        t->setRevision(QStringLiteral("21"));
        break;
    case OfflineModel::Dravin3:
        shortname("DravinCPU");
        board("22");
        break;
    case OfflineModel::DravinWM:
        shortname("DravinCPU WM");
        board("25");
        break;
    case OfflineModel::Brontel1:
        shortname("Brontel");
        info.setDOS_ver(QStringLiteral("DOS -..."));
        info.setSoftware_ver(QStringLiteral("Brontel v3.38"));
        break;
    case OfflineModel::Brontel2:
        shortname("Brontel2");
        info.setSoftware_ver(QStringLiteral("Brontel2 v2.04"));
        info.setDOS_ver(QStringLiteral("rtems-5..."));
        break;
    case OfflineModel::QuennicRM:
        shortname("QuennicRM");
        break;
    case OfflineModel::Caldrix:
        shortname("Caldrix");
        break;
    }
    t->setDeviceInfo(info);
    return t;
}

Device *createOfflineDevice(const Device *tmpl)
{
    if (!tmpl)
        return nullptr;
    const ProductTable::Product *row = ProductTable::find(tmpl->getProduct_type());
    // Two ways to be refused: a type with no row, and a row with no offline models, such as
    // "OemOstavix".
    if (!row || row->offline.count == 0)
        return nullptr;
    using C = ProductTable::DeviceClass;
    switch (row->deviceClass) {
    case C::Quennic: return offlineQuennic(tmpl);
    case C::QuennicPSU: return offlineQuennicPSU(tmpl);
    case C::Dravin: return offlineDravin(tmpl);
    case C::QuennicRM: return offlineQuennicRM(tmpl);
    case C::Brontel: return offlineBrontel(tmpl);
    // Nothing to fill in here: CaldrixFields already starts with 8 buffers, 30 patch devices and
    // 10 parameter sets.
    case C::Caldrix: return promoteToCaldrix(tmpl);
    // The rows of these classes offer no models, so the count test has already turned them away;
    // the cases complete the switch.
    case C::Node:
    case C::Solvane:
    case C::Ostavi:
        break;
    }
    return nullptr;
}
