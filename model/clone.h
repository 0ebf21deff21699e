#pragma once

class Device;

// A deep copy of the device as an object of the same most-derived class
// (fields of every level, records copied, never shared), without a parent.
// Returns nullptr for nullptr. The caller owns the copy.
Device *cloneDevice(const Device *source);
