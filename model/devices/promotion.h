#pragma once

#include "model/devices/producttable.h"

class Device;
class NetworkNode;
class Quennic;
class Quennic3;
class QuennicPSU;
class Dravin;
class QuennicRM;
class Brontel;
class Solvane;
class Ostavi;
class Caldrix;

// Promotion of a device object to a richer class. Each function returns a
// NEW object (no parent, the caller owns it) built with its class's
// defaults, into which these groups of the source are copied by value:
//   Device       every field, except New_IP, Reply_type and Disparities,
//                which start empty (Alive_cnt, Status, Tree_label are kept);
//   NetworkNode  every field and the whole DeviceInfo, when the source is a
//                NetworkNode; FTP only into QuennicRM and Brontel;
//   RDMDevice    when the source is an RDMDevice;
//   Quennic      only into Quennic3, and only the scalar settings
//                (Breaktime, MAB, DMX_len, DMX_frames, FrontLED, Def_screen,
//                Contrast), when the source is a Quennic.
// Product records are never copied; they start as the new class builds them.
// The source is left unchanged. nullptr gives nullptr.

// A plain Device becomes a node on its first full maker reply.
NetworkNode *promoteToNetworkNode(const Device *source);

Quennic *promoteToQuennic(const Device *source);
Quennic3 *promoteToQuennic3(const Device *source);
QuennicPSU *promoteToQuennicPSU(const Device *source);
Dravin *promoteToDravin(const Device *source);
QuennicRM *promoteToQuennicRM(const Device *source);
Brontel *promoteToBrontel(const Device *source);
Solvane *promoteToSolvane(const Device *source);
Ostavi *promoteToOstavi(const Device *source);
Caldrix *promoteToCaldrix(const Device *source);

// The promotion to a product table class; Node promotes to a NetworkNode.
Device *promoteTo(ProductTable::DeviceClass cls, const Device *source);
// Whether the object already is of the class (or one derived from it).
bool isOfClass(const Device *device, ProductTable::DeviceClass cls);
