#pragma once

#include <QList>
#include <QString>

#include <memory>

class Device;
class NetworkNode;

// Device models the user can add by hand, without the device on the network.
enum class OfflineModel {
    QuennicPSU1,
    QuennicPSU2,
    Quennic1,
    Quennic2,
    Dravin2,
    Dravin3,
    DravinWM,
    Brontel1,
    Brontel2,
    QuennicRM,
    Caldrix,
};

struct OfflineModelEntry
{
    OfflineModel model;
    const char *menuText;   // entry of the insert menu, e.g. "QuennicPSU 1"
    const char *actionName; // object name of its action, e.g. "actionQuennicPSU_1"
};

// Every model in menu order.
const QList<OfflineModelEntry> &offlineModels();

// "Added Device" followed by the number: a text that is no address, so no
// reply ever matches the device and no datagram is ever sent to it.
QString offlinePlaceholderIP(int number);

// The template of one model: a NetworkNode with the model's Product_type,
// Shortname, Revision and DeviceInfo texts, IP offlinePlaceholderIP(number)
// and Devicetype "Art-Net <-> DMX device"; all else at the class defaults.
// The caller passes its placeholder count + 1 and counts up afterwards.
std::unique_ptr<NetworkNode> makeOfflineTemplate(OfflineModel model, int placeholderNumber);

// The product object for a template: promoted by the template's
// Product_type and given the model's default port, status and channel
// tables. nullptr for a product type that cannot be added offline
// (e.g. "OemSolvane"). The template is only read; the caller owns the result.
Device *createOfflineDevice(const Device *tmpl);
