#pragma once

class Device;

// A deep copy of the device as an object of the same most-derived class
// (fields of every level, records copied, never shared), without a parent.
// Returns nullptr for nullptr. The caller owns the copy.
Device *cloneDevice(const Device *source);

// Puts a snapshot taken with cloneDevice back into the object it was taken
// from: every field of every level and deep copies of the records. The
// object keeps its identity (address, parent, connections). False, and
// nothing changed, when the two are not of the same class.
bool restoreDevice(Device *target, const Device *snapshot);
