/*
 * Builds a new object of a richer device class and fills it from the old one, group by group:
 * device fields, node fields, RDM fields. Each group is copied only if a cast shows that the
 * source has it; otherwise the new object keeps its constructor's values. The named functions fix
 * the target class and whether FTP is carried, while promoteTo and isOfClass look the class up in
 * the DeviceClasses table.
 */
#include "model/devices/promotion.h"
#include "model/devices/deviceclasses.h"
#include "model/devices/products.h"

namespace {

void copyDeviceGroup(Device *to, const Device *from)
{
    // Pending address, reply type and compare results belong to the old
    // object's history, not to the new object.
    const DeviceFields fresh = to->deviceFields();
    // The whole group is copied and three fields are then put back, so a field added to
    // DeviceFields is carried over unless it is restored here too.
    DeviceFields f = from->deviceFields();
    f.setNew_IP(fresh.getNew_IP());
    f.setReply_type(fresh.getReply_type());
    f.setDisparities(fresh.getDisparities());
    to->setDeviceFields(f);
}

void copyNodeGroup(NetworkNode *to, const Device *from, bool carryFtp)
{
    const auto *node = qobject_cast<const NetworkNode *>(from);
    if (!node)
        return;
    // Read before the group copy below, which would otherwise replace the new object's own FTP
    // value.
    const quint8 ownFtp = to->getFTP();
    to->setNetworkNodeFields(node->networkNodeFields());
    to->setReportedBytes(node->reportedBytes());
    if (!carryFtp)
        to->setFTP(ownFtp);
}

void copyRdmGroup(RDMDevice *to, const Device *from)
{
    if (const auto *rdm = qobject_cast<const RDMDevice *>(from))
        to->setRDMDeviceFields(rdm->rdmDeviceFields());
}

void copyQuennicScalars(Quennic *to, const Device *from)
{
    const auto *q = qobject_cast<const Quennic *>(from);
    if (!q)
        return;
    to->setBreaktime(q->getBreaktime());
    to->setMAB(q->getMAB());
    to->setDMX_len(q->getDMX_len());
    to->setDMX_frames(q->getDMX_frames());
    to->setFrontLED(q->getFrontLED());
    to->setDef_screen(q->getDef_screen());
    to->setContrast(q->getContrast());
}

// T must derive from both NetworkNode and RDMDevice, since the same pointer goes to both group
// copies.
template <typename T>
T *promoteProduct(const Device *source, bool carryFtp)
{
    if (!source)
        return nullptr;
    auto *to = new T;
    copyDeviceGroup(to, source);
    copyNodeGroup(to, source, carryFtp);
    copyRdmGroup(to, source);
    return to;
}

} // namespace

NetworkNode *promoteToNetworkNode(const Device *source)
{
    if (!source)
        return nullptr;
    auto *to = new NetworkNode;
    copyDeviceGroup(to, source);
    copyNodeGroup(to, source, true);
    return to;
}

Quennic *promoteToQuennic(const Device *source) { return promoteProduct<Quennic>(source, false); }

Quennic3 *promoteToQuennic3(const Device *source)
{
    Quennic3 *to = promoteProduct<Quennic3>(source, false);
    // The result is null only for a null source, so this check also covers the source.
    if (to)
        copyQuennicScalars(to, source);
    return to;
}

QuennicPSU *promoteToQuennicPSU(const Device *source) { return promoteProduct<QuennicPSU>(source, false); }
Dravin *promoteToDravin(const Device *source) { return promoteProduct<Dravin>(source, false); }
QuennicRM *promoteToQuennicRM(const Device *source) { return promoteProduct<QuennicRM>(source, true); }
Brontel *promoteToBrontel(const Device *source) { return promoteProduct<Brontel>(source, true); }
Solvane *promoteToSolvane(const Device *source) { return promoteProduct<Solvane>(source, false); }
Ostavi *promoteToOstavi(const Device *source) { return promoteProduct<Ostavi>(source, false); }
Caldrix *promoteToCaldrix(const Device *source) { return promoteProduct<Caldrix>(source, false); }

Device *promoteTo(ProductTable::DeviceClass cls, const Device *source)
{
    return DeviceClasses::of(cls).promote(source);
}

bool isOfClass(const Device *device, ProductTable::DeviceClass cls)
{
    // Inheritance counts, so an object of a derived class passes for its base class as well; a
    // null device gives false.
    return device && device->metaObject()->inherits(DeviceClasses::of(cls).meta);
}
