#include "clone.h"
#include "products.h"

namespace {

template <typename T>
Device *copyAs(const Device *source)
{
    auto *copy = new T;
    copy->assignFrom(*static_cast<const T *>(source));
    return copy;
}

struct CloneEntry
{
    const QMetaObject *meta;
    Device *(*make)(const Device *);
};

// Exact class match: the classes have no virtual operations of their own,
// so the meta-object is the one reliable sign of the most-derived class.
const CloneEntry cloneTable[] = {
    {&Device::staticMetaObject, &copyAs<Device>},
    {&NetworkNode::staticMetaObject, &copyAs<NetworkNode>},
    {&RDMDevice::staticMetaObject, &copyAs<RDMDevice>},
    {&Quennic::staticMetaObject, &copyAs<Quennic>},
    {&Quennic3::staticMetaObject, &copyAs<Quennic3>},
    {&QuennicPSU::staticMetaObject, &copyAs<QuennicPSU>},
    {&Dravin::staticMetaObject, &copyAs<Dravin>},
    {&Solvane::staticMetaObject, &copyAs<Solvane>},
    {&Ostavi::staticMetaObject, &copyAs<Ostavi>},
    {&QuennicRM::staticMetaObject, &copyAs<QuennicRM>},
    {&Brontel::staticMetaObject, &copyAs<Brontel>},
    {&Caldrix::staticMetaObject, &copyAs<Caldrix>},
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
