#include "model/devices/clone.h"
#include "model/devices/deviceclasses.h"
#include "model/devices/device.h"

Device *cloneDevice(const Device *source)
{
    if (!source)
        return nullptr;
    const QMetaObject *meta = source->metaObject();
    // A class unknown here (a subclass made elsewhere) is copied as its
    // nearest known base, never sliced into a wrong sibling.
    for (; meta; meta = meta->superClass()) {
        if (const DeviceClasses::Entry *e = DeviceClasses::find(meta))
            return e->copy(source);
    }
    return nullptr;
}

bool restoreDevice(Device *target, const Device *snapshot)
{
    if (!target || !snapshot || target->metaObject() != snapshot->metaObject())
        return false;
    const DeviceClasses::Entry *e = DeviceClasses::find(target->metaObject());
    if (!e)
        return false;
    e->assign(target, snapshot);
    return true;
}
