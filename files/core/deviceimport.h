#pragma once

#include "elementrules.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QXmlStreamAttributes>

#include <optional>

class Device;

// Reads a single-device configuration file into the device being edited
// (the property dialog's editable copy, which no other thread sees). The
// device is changed in place and never replaced, so whoever holds it keeps
// track of it.
namespace DeviceImport {

enum class Status {
    Ok,
    // The file did not open; errorText is the system's reason.
    OpenFailed,
    // A device-list file ("Listroot"): nothing applied.
    ListFile,
    // The file's product (or an older file's OEM code) is not the
    // device's: nothing applied; errorText names both sides (`sides`).
    ProductMismatch,
    // Not well-formed XML: what came before the error stays applied
    // (`Result::taken`), except in a file of another device
    // (`Result::otherDevice`), of which nothing is applied.
    XmlError,
    // Larger, or more elements or levels, than any device file
    // (`ReadLimits`): nothing applied; errorText names the limit.
    OverLimit,
};

// The device a file was saved from, as its "Device" element names it.
struct FileDevice
{
    QString shortname;
    QString mac;
};

struct Result
{
    Status status = Status::Ok;
    QString errorText;
    // True when at least one element was applied to the device.
    bool applied = false;
    // The parts of the device the file's elements filled, in file order.
    QList<ElementRules::Part> taken;
    // Set when the file was saved from another device (both MACs known and
    // different): the device kept its own names and location.
    std::optional<FileDevice> otherDevice;
    // Set when the file's port records mean other ports on this device (a
    // gateway of another generation) or other fields (another record
    // layout): every other element was applied, the port records and the
    // universe lists made from them stayed the device's. The text says so,
    // with the file's model and firmware and the device's, for the log and
    // the dialog's note.
    QString portsLeft;
    // Set when the file's domain had a second part that the device's
    // software has no place for (it holds one domain): the text names it.
    QString domainPartLeft;
    // Set when the file is a gateway's of the other generation and its
    // filter differs from the device's: the device keeps its own, the text
    // names it with both sides.
    QString filterLeft;
    // The number attributes whose text is no number of their field, in file
    // order: none was taken, the device keeps its value of each
    // (`AttributeWords::refusedInImport` says so).
    ElementRules::Refusals refused;
};

// Whether a file's MAC names another device than `device`: both usable
// (`DeviceKey::isUsableMac`) and not the same six bytes
// (`DeviceKey::sameMac`).
bool isOtherDevice(const QString &fileMac, const Device &device);

// A device as the texts name it: its model (a gateway with its generation)
// and, where known, its firmware, e.g. "QuennicRM, Firmware 2.40" or
// "Brontel 2, Firmware 2.04". `softwareVer` decides a gateway's
// generation; an empty one names none.
QString deviceText(const QString &productType, const QString &softwareVer, float firmware);
// The same of an object, a gateway always with its generation.
QString deviceText(const Device &device);

// "(Datei: <file>; Gerät: <device>)", each side as `deviceText` names it.
QString sides(const QString &file, const QString &device);

// Whether a gateway leaves the filter of a file saved from a gateway of the
// other generation (`SettingsLayout::laterGateway`): the first names its
// filter by a code's text, the later ones by a number, so the file's value
// would land as another filter. `fileSoftwareVer` is the file's software
// text (empty for the older layout, which is the first gateway's). Both
// readers ask here.
bool leaveFilter(const QString &fileProduct, const QString &fileSoftwareVer, const Device &device);
// The text of `Result::filterLeft`: the file's filter, both sides and why
// the device keeps its own; empty where the device holds the same.
QString filterLeft(const QString &fileFilter, const QString &file, const Device &device);

// Why a gateway leaves the port records of a file that mean other ports on
// it, in words, or empty when the records mean the same. `fileProbe` is a
// gateway object holding what the file says of its generation (product,
// firmware, system and software texts).
QString otherPortMeaning(const Device &fileProbe, const Device &device);

// Why a rail-mount node or a gateway whose firmware takes its ports in the
// port packet's records leaves the port records of a file read in another
// record layout (long records from firmware 2.x, short ones otherwise: the
// same record holds other fields), in words, or empty. `fileProbe` holds
// the file's product, firmware and texts; nothing is said where either
// firmware is unknown.
QString otherRecordLayout(const Device &fileProbe, const Device &device);

// Why a rail-mount node or a gateway leaves the port records of a file
// saved at other firmware that took them in a packet, where the device's
// firmware takes them in none (`SettingsLayout::portRecordsCarried`), in
// words, or empty. Nothing is said where either firmware is unknown or both
// are the same.
QString portsNotTakenAfter(const Device &fileProbe, const Device &device);

// The text of `Result::portsLeft`: the ports whose settings stayed the
// device's, the two sides and `reason`.
QString portsLeftText(const Device &device, const QString &file, const QString &reason);
// The same for a file the reader stopped in (`Status::XmlError`), which
// says nothing of the settings after the error: `sides` as `sides` gives
// them.
QString portsLeftUpToErrorText(const QString &sides, const QString &reason);

// What of a file was taken, in words: "Gerätedaten, Netzwerkeinstellungen,
// Port 1–3" (records by number, runs without numbers by their list).
QString takenText(const QList<ElementRules::Part> &taken);

// After a reader error (`Status::XmlError`): what of the file the device
// took, the parts before the error or nothing, and for another device's
// file whose it is and that nothing of it was taken.
QString xmlErrorOutcome(const Result &result);

// What the property dialog's import of the file `path` says of `result`,
// box and log alike. `name` is the device as the tree shows it before the
// import (a file of another device renames the copy).
struct Outcome
{
    // The box of a refusal or a reader error: its title (empty: no box) and
    // text, the reason, for a reader error what was taken up to it, then
    // what the device kept of its own (`left`).
    QString boxTitle;
    QString boxText;
    // For the window's log, each line starting with `name`: a refusal with
    // its box's reason, a file read up to an error with what was taken, the
    // file's device where it is another one and the file was applied, and
    // each line of `left`.
    QStringList logLines;
    // The note of a file taken but for what the device kept of its own
    // (the file's device first where it is another one): the text of the
    // information box "Nicht alle Einstellungen übernommen" (`noteTitle`);
    // empty: no note.
    QString noteText;
    // What of an applied file the device kept of its own: the ports, the
    // domain part and the filter texts of `Result`.
    QStringList left;
};
// `refused`: the words for each number the file held as no number
// (`Result::refused`), said after what the file left.
Outcome outcomeOf(const Result &result, const QString &name, const QString &path, const QStringList &refused = {});
// "Nicht alle Einstellungen übernommen".
QString noteTitle();

// Unicode byte-order marks are honoured, anything else is taken as UTF-8.
QString decodeText(const QByteArray &bytes);

// The current layout. replaceIP is the state of "IP-Einstellungen ändern",
// read once by the caller.
Result importText(const QString &text, Device *device, bool replaceIP);

// Opens the file at path read-only and imports it. An empty path (a
// cancelled dialog) is the caller's to catch before.
Result importFile(const QString &path, Device *device, bool replaceIP);

// One start element of the current layout, every rule tested on its own;
// elements of a class the device lacks are skipped. False when the import
// has to stop (product mismatch, status set in result). The older layout
// hands the names it does not know to this; with `result.portsLeft` set
// the port records stay the device's.
bool applyCurrentElement(Device *device, QStringView name, const QXmlStreamAttributes &attrs, bool replaceIP,
                         Result &result);

} // namespace DeviceImport
