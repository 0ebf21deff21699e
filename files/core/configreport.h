#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

class Device;

// The configuration report as HTML, built from the XML a device-file writer
// produced (taken from memory, never from a file). Every name, value and
// title comes from a device or a file, so all of them are HTML-escaped.
namespace ConfigReport {

enum class Mode { List, Single };

// The device fields that steer the report's rules; everything shown comes
// from the XML.
struct SectionDevice
{
    QString shortname;
    QString product;
    QString revision;
    float firmware = 0.0f;
    // As the layout module decides them: a gateway of the second or third
    // generation (eight ports, no break, MAB or frame rate of its own), and
    // port records in the long layout (universe list and newer merge word).
    bool laterGateway = false;
    bool longRecords = false;
    // A gateway that reports its records in its port reply, break, MAB,
    // MBB and stretch time of every port with them (its settings zone
    // carries no timings).
    bool gatewayPortTimings = false;

    static SectionDevice of(const Device &device);
};

struct Input
{
    Mode mode = Mode::Single;
    QByteArray xml;
    // Single report: the exported device.
    SectionDevice device;
    // List report: entry number ("Entry<n>") -> the device written there.
    QMap<int, SectionDevice> entries;
    // Taken once by the caller: the date in the user's language's order
    // ("dd.MM.yyyy" in German) and " hh:mm".
    QString date;
    QString time;
};

struct Output
{
    QString html;
    QString styleSheet;
    int sections = 0;
};

Output build(const Input &input);

// The writers' XML produced in memory, with the devices of its sections
// (the same objects the writer walked). False when the XML writer failed.
bool listInput(const QList<const Device *> &devices, Input &input);
bool singleInput(const Device &device, Input &input);

QString styleSheet(Mode mode);

// A value that is the devices' word for off ("off", "OFF", "Off") in the
// user's language, as the dialogs show it; any other value as it is.
QString offWord(const QString &text);

} // namespace ConfigReport
