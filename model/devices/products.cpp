/*
 * Holds the product class constructors, which only pass the parent on, and two lookups: a power
 * output's record by number, and the port tables of a device by its class.
 */
#include "model/devices/products.h"

PSUSetup *QuennicPSUFields::ensurePSU(int output)
{
    switch (output) {
    case 1: return PSU1.ensure();
    case 2: return PSU2.ensure();
    case 3: return PSU3.ensure();
    case 4: return PSU4.ensure();
    default: return nullptr;
    }
}

const PortTableFields *portTablesOf(const Device *device)
{
    // Each cast needs the concrete class, because PortTableFields is no QObject base and
    // qobject_cast cannot reach it directly.
    if (const auto *third = qobject_cast<const Quennic3 *>(device))
        return third;
    if (const auto *rm = qobject_cast<const QuennicRM *>(device))
        return rm;
    if (const auto *gateway = qobject_cast<const Brontel *>(device))
        return gateway;
    return nullptr;
}

PortTableFields *portTablesOf(Device *device)
{
    // The device came in non-const, so this only restores the access the caller had.
    return const_cast<PortTableFields *>(portTablesOf(static_cast<const Device *>(device)));
}

Quennic::Quennic(QObject *parent) : RDMDevice(parent) {}
Quennic3::Quennic3(QObject *parent) : Quennic(parent) {}
QuennicPSU::QuennicPSU(QObject *parent) : Quennic(parent) {}
Dravin::Dravin(QObject *parent) : Quennic(parent) {}
Solvane::Solvane(QObject *parent) : RDMDevice(parent) {}
Ostavi::Ostavi(QObject *parent) : RDMDevice(parent) {}
QuennicRM::QuennicRM(QObject *parent) : RDMDevice(parent) {}
Brontel::Brontel(QObject *parent) : RDMDevice(parent) {}
Caldrix::Caldrix(QObject *parent) : RDMDevice(parent) {}
