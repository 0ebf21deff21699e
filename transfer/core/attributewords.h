#pragma once

#include "files/core/elementrules.h"

#include <QString>
#include <QStringList>
#include <QStringView>

class Device;

namespace DeviceListReader {
struct Result;
}

// A device file's attribute in the user's words, for what a file's outcome
// names (the files' readers record what they refused, `ElementRules::
// Refusal`; the words are the controls', which live here): the label of the control that shows its field (`SettingLabels`,
// a record's with its record: "Port 3: TX Modus"); an attribute no control
// shows (the device's data, its information, values it only reports) by
// its part and its name in the file ("Gerätedaten: Bootmode").
namespace AttributeWords {

// `device` is the object the file went to: a first gateway numbers its
// port records as inputs 1 and 2, then outputs from 1.
QString of(const Device &device, QStringView element, QStringView attribute);

// The single-device import's words for a refused number attribute: the
// setting, the file's text and the value the device keeps, "Bytelänge:
// „33z66“ aus der Datei ist keine gültige Zahl; es bleibt bei 1760."
QString refusedInImport(const Device &device, const ElementRules::Refusal &refusal);

// The list's words for it: a loaded device holds what the device reports,
// "Bytelänge: „33z66“ aus der Datei ist keine gültige Zahl; es gilt der
// Wert, den das Gerät meldet."
QString refusedInList(const Device &device, const ElementRules::Refusal &refusal);

// What the loaded devices of a list did not take of it, one line per
// refused attribute after the device's name as the tree shows it; empty
// when everything was taken.
QStringList listLines(const DeviceListReader::Result &result);

} // namespace AttributeWords
