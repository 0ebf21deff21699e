#include "model/devices/deviceclasses.h"

#include "model/devices/products.h"
#include "model/devices/promotion.h"

#include <iterator>

namespace DeviceClasses {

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

template <typename T, T *(*promote)(const Device *)>
Device *promoteAs(const Device *source)
{
    return promote(source);
}

template <typename T>
constexpr Entry plain()
{
    return {&T::staticMetaObject, &copyAs<T>, &assignAs<T>, nullptr, ProductTable::DeviceClass::Node};
}

template <typename T, T *(*promote)(const Device *)>
constexpr Entry product(ProductTable::DeviceClass cls)
{
    return {&T::staticMetaObject, &copyAs<T>, &assignAs<T>, &promoteAs<T, promote>, cls};
}

using C = ProductTable::DeviceClass;

// Exact class match: the classes have no virtual operations of their own,
// so the meta-object is the one reliable sign of the most-derived class.
const Entry table[] = {
    plain<Device>(),
    product<NetworkNode, &promoteToNetworkNode>(C::Node),
    plain<RDMDevice>(),
    product<Quennic, &promoteToQuennic>(C::Quennic),
    plain<Quennic3>(),
    product<QuennicPSU, &promoteToQuennicPSU>(C::QuennicPSU),
    product<Dravin, &promoteToDravin>(C::Dravin),
    product<Solvane, &promoteToSolvane>(C::Solvane),
    product<Ostavi, &promoteToOstavi>(C::Ostavi),
    product<QuennicRM, &promoteToQuennicRM>(C::QuennicRM),
    product<Brontel, &promoteToBrontel>(C::Brontel),
    product<Caldrix, &promoteToCaldrix>(C::Caldrix),
};

} // namespace

const Entry *begin()
{
    return std::begin(table);
}

const Entry *end()
{
    return std::end(table);
}

const Entry *find(const QMetaObject *meta)
{
    for (const Entry &e : table)
        if (e.meta == meta)
            return &e;
    return nullptr;
}

const Entry &of(ProductTable::DeviceClass cls)
{
    for (const Entry &e : table)
        if (e.promote && e.productClass == cls)
            return e;
    // Every DeviceClass has its entry (test_promotion promotes to each);
    // the node's is the safe answer otherwise.
    return *find(&NetworkNode::staticMetaObject);
}

} // namespace DeviceClasses
