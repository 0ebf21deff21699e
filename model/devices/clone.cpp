#include "model/devices/clone.h"
#include "model/devices/products.h"

namespace {

template <typename T>
Device *copyAs(const Device *source)
{
    auto *copy = new T;
    copy->assignFrom(*static_cast<const T *>(source));
    return copy;
}

template <typename T>
void assignAs(Device *target, const Device *source)
{
    static_cast<T *>(target)->assignFrom(*static_cast<const T *>(source));
}

struct CloneEntry
{
    const QMetaObject *meta;
    Device *(*make)(const Device *);
    void (*assign)(Device *, const Device *);
};

// Exact class match: the classes have no virtual operations of their own,
// so the meta-object is the one reliable sign of the most-derived class.
const CloneEntry cloneTable[] = {
    {&Device::staticMetaObject, &copyAs<Device>, &assignAs<Device>},
    {&NetworkNode::staticMetaObject, &copyAs<NetworkNode>, &assignAs<NetworkNode>},
    {&RDMDevice::staticMetaObject, &copyAs<RDMDevice>, &assignAs<RDMDevice>},
    {&Quennic::staticMetaObject, &copyAs<Quennic>, &assignAs<Quennic>},
    {&Quennic3::staticMetaObject, &copyAs<Quennic3>, &assignAs<Quennic3>},
    {&QuennicPSU::staticMetaObject, &copyAs<QuennicPSU>, &assignAs<QuennicPSU>},
    {&Dravin::staticMetaObject, &copyAs<Dravin>, &assignAs<Dravin>},
    {&Solvane::staticMetaObject, &copyAs<Solvane>, &assignAs<Solvane>},
    {&Ostavi::staticMetaObject, &copyAs<Ostavi>, &assignAs<Ostavi>},
    {&QuennicRM::staticMetaObject, &copyAs<QuennicRM>, &assignAs<QuennicRM>},
    {&Brontel::staticMetaObject, &copyAs<Brontel>, &assignAs<Brontel>},
    {&Caldrix::staticMetaObject, &copyAs<Caldrix>, &assignAs<Caldrix>},
};

} // namespace

Device *cloneDevice(const Device *source)
{
    if (!source)
        return nullptr;
    const QMetaObject *meta = source->metaObject();
    // A class unknown here (a subclass made elsewhere) is copied as its
    // nearest known base, never sliced into a wrong sibling.
    for (; meta; meta = meta->superClass()) {
        for (const CloneEntry &e : cloneTable) {
            if (e.meta == meta)
                return e.make(source);
        }
    }
    return nullptr;
}

bool restoreDevice(Device *target, const Device *snapshot)
{
    if (!target || !snapshot || target->metaObject() != snapshot->metaObject())
        return false;
    for (const CloneEntry &e : cloneTable) {
        if (e.meta == target->metaObject()) {
            e.assign(target, snapshot);
            return true;
        }
    }
    return false;
}
