#pragma once

#include "filevalues.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QXmlStreamAttributes>

#include <type_traits>
#include <utility>

class Brontel;
class Caldrix;
class Device;
class DeviceInfo;
class DimmerSetup;
class Dravin;
class NetworkNode;
class Ostavi;
class ParameterSet;
class PatchDevice;
class PortConfig;
class PSUSetup;
class Quennic;
class Quennic3;
class QuennicPSU;
class QuennicRM;
class RDMDevice;
class RelaySetup;
class Solvane;

// Attribute rules of the device-file elements, shared by the single-device
// import and the list reader. Each function applies the attributes it knows
// to an object of its class; names it does not know are skipped.
namespace ElementRules {

// A number attribute whose text is no number of its field, or a number
// outside the field's range (the field's reader in `FileValues` gives
// none), and a PIN or a gateway's filter that is none of the device's: not
// taken, the object keeps its value. Every number attribute goes through
// one door that decides this; the refusals are recorded in `refused` where
// the caller gives a list, so the file's outcome names them.
struct Refusal
{
    // NotInList: a text its control's box does not store; OtherBits: a
    // word with bits its control leaves to another; BetweenSteps: a level
    // between two whole percent of its control.
    enum class Why { NoNumber, OutOfRange, NoPin, NoFilter, NotInList, OtherBits, NoControl, BetweenSteps };

    Refusal() = default;
    Refusal(QString element, QString attribute, QString text, QString kept, Why why = Why::NoNumber,
            FileValues::Range range = {})
        : element(std::move(element)), attribute(std::move(attribute)), text(std::move(text)), kept(std::move(kept)),
          why(why), range(range)
    {
    }

    // The element as the file names it ("NetworkNode", "PortConfig_3").
    QString element;
    QString attribute;
    // The attribute's text as the file holds it (never shown for a PIN).
    QString text;
    // The value the object kept, as a number in the file's form.
    QString kept;
    Why why = Why::NoNumber;
    // The range of the field's control (the field's width where its control
    // has no narrower one), for a number outside it.
    FileValues::Range range;
    // The texts its control's box stores, for a text not among them.
    QStringList list;
    // The bits its control sets, for a word with others.
    quint32 bits = 0;
    bool operator==(const Refusal &) const = default;
};
using Refusals = QList<Refusal>;

// The reason a reader gave for a text it did not take, into its refusal.
template <typename T>
void judged(Refusal &r, const FileValues::Read<T> &value)
{
    switch (value.verdict) {
    case FileValues::Verdict::OutOfRange:
        r.why = Refusal::Why::OutOfRange;
        r.range = value.range;
        break;
    case FileValues::Verdict::OtherBits:
        r.why = Refusal::Why::OtherBits;
        r.bits = value.bits;
        break;
    case FileValues::Verdict::BetweenSteps:
        r.why = Refusal::Why::BetweenSteps;
        break;
    case FileValues::Verdict::Taken:
    case FileValues::Verdict::NoNumber:
        r.why = Refusal::Why::NoNumber;
        break;
    }
}

// A field's value as a refusal names it kept: a number in the file's form,
// a text as it stands.
template <typename V>
QString keptText(const V &value)
{
    if constexpr (std::is_same_v<V, QString>)
        return value;
    else if constexpr (std::is_floating_point_v<V>)
        return FileValues::real(value);
    else
        return FileValues::decimal(qint64(value));
}

struct Context
{
    // The single-device import (its rules: replace-IP, mode bytes, the 2.x
    // merge and universe-list rules);
    // otherwise the list reader.
    bool import = false;
    bool replaceIP = false;
    // The import of another device's file: the device keeps its names,
    // location and second MAC.
    bool keepIdentity = false;
    // The firmware of the device the file was saved from, as its "Device"
    // element names it; 0 when it names none.
    float fileFirmware = 0.0f;
    // The year of the software date the file was saved with, when the file
    // is applied over an object of a device that reported its own (import,
    // a file's values over the listed device); -1: not known, or the object
    // is the file's own. `Domain` is held in that firmware's form.
    int fileSoftwareYear = -1;
    // The file's port records mean other ports or other fields on the
    // object (another gateway generation, another record layout): its
    // "PortConfig" records and the universe lists made from them
    // (`Universetable`, `Universeindex`) stay the object's.
    bool leavePorts = false;
    // The file's gateway is of the other generation (`SettingsLayout::
    // laterGateway`): its filter, named by a code's text on the first and by
    // a number on the later ones, is no value the object reads and stays
    // the object's.
    bool leaveFilter = false;
    // The object is the listed device's (an import into its copy, a
    // file's values over the listed device): bytes the file holds that no
    // control sets stay the device's (`PortBlocks::withDeviceOutputPriorities`).
    bool overDevice = false;
};

// Whether a file's `Filter` text is one the gateway takes: a text of the
// filter table on the first generation, a byte's number (0 to 255) on the
// later ones.
bool isFilterOf(const Brontel &gateway, QStringView text);

// The year of a "NetworkNode" element's software date; -1 without a valid
// one.
int softwareYearOf(const QXmlStreamAttributes &networkNode);

// A `Domain` text of a file saved with software of `fileYear` in the form
// the object's software holds it: one text before the 2022 software date,
// two parts ("first;second") from it (never on the dimmer). A single domain
// becomes the first part, the object's own second part staying; of two
// parts the first is the one domain. Unchanged where the forms agree or
// the file's year is not known (-1).
QString domainInObjectsForm(const QString &fileText, int fileYear, const NetworkNode &object);
// What `domainInObjectsForm` leaves out of a file's text: the second of two
// parts where the object's software holds one domain; empty when nothing
// is left out.
QString domainPartLeft(const QString &fileText, int fileYear, const NetworkNode &object);

// The "Device" element. The import takes an address only with replace-IP,
// and then as `New_IP` (a unicast address) with `IPconfig` "manual"; it keeps
// the firmware version, MAC and revision the device reported. The list
// reader takes every value; a dotted address no device can have becomes
// "ip unknown".
// Each function records its refusals in `refused` (null: none kept) with
// the element left empty: the caller knows the element's name.
void applyDevice(Device *d, const QXmlStreamAttributes &attrs, const Context &ctx, Refusals *refused);
// List reader: info receives the device-information attributes.
void applyNetworkNode(NetworkNode *n, const QXmlStreamAttributes &attrs, const Context &ctx, DeviceInfo *info,
                      Refusals *refused);
void applyRDMDevice(RDMDevice *r, const QXmlStreamAttributes &attrs, Refusals *refused);
void applyQuennic(Quennic *q, const QXmlStreamAttributes &attrs, const Context &ctx, Refusals *refused);
void applyQuennic3(Quennic3 *q, const QXmlStreamAttributes &attrs, const Context &ctx, Refusals *refused);
void applyQuennicPSU(QuennicPSU *q, const QXmlStreamAttributes &attrs, const Context &ctx, Refusals *refused);
void applyPSU(PSUSetup *p, const QXmlStreamAttributes &attrs, Refusals *refused);
void applyDravin(Dravin *q, const QXmlStreamAttributes &attrs, const Context &ctx, Refusals *refused);
// `record`: the channel's or relay's number, from 1.
void applyDimmer(DimmerSetup *s, const QXmlStreamAttributes &attrs, Refusals *refused, int record);
// `optional`: one of the dimmer's optional relays, whose fields are wider.
void applyRelay(RelaySetup *s, const QXmlStreamAttributes &attrs, Refusals *refused, bool optional, int record);
void applyQuennicRM(QuennicRM *q, const QXmlStreamAttributes &attrs, Refusals *refused);
void applyBrontel(Brontel *b, const QXmlStreamAttributes &attrs, Refusals *refused);
void applySolvane(Solvane *s, const QXmlStreamAttributes &attrs, const Context &ctx, Refusals *refused);
void applyOstavi(Ostavi *o, const QXmlStreamAttributes &attrs, const Context &ctx, Refusals *refused);
void applyCaldrix(Caldrix *c, const QXmlStreamAttributes &attrs, const Context &ctx, Refusals *refused);

// A file laid over a device (an import, the older layout, a list's values
// over the listed device) leaves the device its own values where its page
// shows the control greyed while the packet carries the value
// (`ControlLimits::keptControls`), and a rail controller's patched devices
// their telescope number and diagnosis, which the page shows as text: no
// control could have set another.
// `device`: the device before the file; `out`: the object the file was
// laid over. A value the file changed goes back and is refused as
// `NoControl`, named by its element.
void keepDevicesOwn(Device *out, const Device &device, Refusals *refused);

// A port record. Firmware steers the import's merge and universe rules
// (2.x files), which buffers and the list reader never use. Every other value
// stands as the file holds it: records 1 and 2 are made inputs, and the
// input time-out from record 5 on cleared, nowhere. The one device
// whose records are in that order, the first gateway with its ports in the
// settings zone, keeps in them the bytes of its zone: an input's flag byte
// (0 for an input switched off) and the time-out the first table holds for
// outputs 3 to 8, which its reply reports back.
struct PortRules
{
    bool importRules = false;
    float firmware = 0.0f;
    bool buffer = false;
    // The first gateway's records, which travel in its settings zone.
    bool zone = false;
};
void applyPort(PortConfig *p, const QXmlStreamAttributes &attrs, const PortRules &rules, Refusals *refused);
// The records the "PortConfig" elements go to: those of the class the
// product names (rail-mount node, four-port node of revision "6") or of a
// gateway; empty for any other object.
QList<PortConfig *> portRecords(Device *d);
void applyParameterSet(ParameterSet *s, const QXmlStreamAttributes &attrs, Refusals *refused);

// A part of an object a file's element fills: its device data ("Device"),
// its network and RDM settings, its product's settings, or record `number`
// of one of its lists (0: a run of records the older layout reads without
// numbers). The import names what it took by these.
struct Part
{
    enum class Kind {
        Device,
        Network,
        Rdm,
        Product,
        PsuOutput,
        DimmerChannel,
        Relay,
        OptionRelay,
        Port,
        Buffer,
        ParameterSet,
        PatchDevice,
    };
    Kind kind = Kind::Device;
    int number = 0;
    bool operator==(const Part &) const = default;
};

// One start element of the current layout onto an existing object: each
// product element to an object of its class, each record element to the
// record of that number the object has (none is made). An element whose
// class or record the object lacks is skipped silently. The device
// information is not taken. True when something was applied; `taken`, when
// given, gets each part applied, `refused` each number attribute not taken
// (`Refusal`, with the element's name).
bool applyElement(Device *d, QStringView name, const QXmlStreamAttributes &attrs, const Context &ctx,
                  QList<Part> *taken = nullptr, Refusals *refused = nullptr);
void applyPatchDevice(PatchDevice *p, const QXmlStreamAttributes &attrs, Refusals *refused);

// Older firmware's mode bytes: above 2.09, byte 5 of each of the first four
// blocks with bit 1 set is ANDed with 0xF1. Only whole blocks change. A file
// saved from firmware above 2.09 (`fileFirmware`; 0: the file names none)
// holds the bytes in the device's own form already and stays as it is.
QByteArray adjustModeBytes(QByteArray portsOut, float firmware, float fileFirmware = 0.0f);

} // namespace ElementRules
