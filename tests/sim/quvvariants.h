#pragma once

#include "quvreply_encoder.h"

#include <QList>
#include <QRandomGenerator>

// Device states as the devices report them, for the settings round trips:
// every product family with the variants its settings layout depends on
// (firmware, board, system text, Ethernet speed, the rail controller's
// buffers), and random states of each family. Values are chosen from the
// devices' byte tables, apart from the program's code.
namespace SimVariants {

struct Variant
{
    QByteArray name;
    SimQuvState state;
};

// The named variants, several per family.
QList<Variant> all();

// The families a sweep walks; the gateway by its three generations.
enum class Family { Quennic, Quennic3, QuennicPSU, Dravin, Solvane, Ostavi, QuennicRM, Brontel1, Brontel2, Brontel3, Caldrix };
QList<Family> families();
QByteArray familyName(Family family);

// A random state as a device of the family reports it: every field the
// full reply carries is drawn, within what the device's tables allow.
SimQuvState random(Family family, QRandomGenerator &rng);

// The length of the device's full reply: two domain texts from a software
// date of 2022 on, one before; the dimmer always keeps one.
int replyLength(const SimQuvState &state);

// The second-generation gateway and rail-mount node (firmware above 2.0 and
// below 3.0) keep DNS discovery in the third flag byte and FTP where DNS
// discovery used to be.
bool ftpLayoutByFirmware(SimProduct product, quint8 versionHi, quint8 versionLo);

} // namespace SimVariants
