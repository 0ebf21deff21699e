#pragma once

#include "model/devices/producttable.h"

class Device;
struct QMetaObject;

// Every device object class with what copying, restoring and promoting one
// takes. A new product class is one entry here (and its class in
// products.h); clone.h and promotion.h read this table.
namespace DeviceClasses {

struct Entry
{
    // The class; exactly this meta-object (most-derived class).
    const QMetaObject *meta;
    // A deep copy as an object of the class (cloneDevice).
    Device *(*copy)(const Device *source);
    // Every field of the class put back into an object of the class.
    void (*assign)(Device *target, const Device *source);
    // The promotion target of a product class: a new object of the class
    // from any device (promotion.h); null for the other classes.
    Device *(*promote)(const Device *source);
    // The product table's name of the class; only with `promote`.
    ProductTable::DeviceClass productClass;
};

const Entry *begin();
const Entry *end();
struct Rows
{
    const Entry *begin() const { return DeviceClasses::begin(); }
    const Entry *end() const { return DeviceClasses::end(); }
};
inline Rows entries()
{
    return {};
}

// The entry of exactly this class; null for a class without one.
const Entry *find(const QMetaObject *meta);
// The entry of a product class.
const Entry &of(ProductTable::DeviceClass cls);

} // namespace DeviceClasses
