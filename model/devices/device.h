#pragma once

#include "model/devices/field.h"
#include "model/wire/artaddress.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

// Fields of every device, as a plain value struct so that a promotion or an
// editable copy can copy the whole group in one assignment.
struct DeviceFields
{
    LV_FIELD(QString, Longname){QStringLiteral("longname not set")};
    LV_FIELD(QString, Shortname){QStringLiteral("shortname not set")};
    LV_FIELD(QString, Location);
    LV_FIELD(QString, IP){QStringLiteral("ip unknown")};
    LV_FIELD(QString, MAC){QStringLiteral("mac unknown")};
    LV_FIELD(int, Port){0};
    LV_FIELD(float, Firmware_vers){0.0f};
    LV_FIELD(QString, Product_type){QStringLiteral("notype")};
    LV_FIELD(quint8, Last_conf){0};
    LV_FIELD(quint8, Screen_stat){0};
    LV_FIELD(quint8, Bootmode){0};
    LV_FIELD(quint8, RDM){0};
    LV_FIELD(quint8, UBEA){0};
    LV_FIELD(quint8, Artnet3){0};
    LV_FIELD(quint8, Webconf){0};
    LV_FIELD(quint8, DHCP){1};
    LV_FIELD(QString, IPconfig){QStringLiteral("emptyconf")};
    LV_FIELD(int, ESTA){0};
    LV_FIELD(QString, Devicetype){QStringLiteral("nodevtype")};
    LV_FIELD(QString, Report){QStringLiteral("report not found")};
    LV_FIELD(int, Port_cnt){0};
    LV_FIELD(QString, Revision){QStringLiteral("1")};
    LV_FIELD(QByteArray, Status);
    // Run-time bookkeeping, never written to files.
    LV_FIELD(int, Alive_cnt){0};
    LV_FIELD(QString, New_IP);
    LV_FIELD(QString, Reply_type);
    LV_FIELD(QString, Tree_label);
    LV_FIELD(QStringList, Disparities);
    // Maker replies whose fields a decoder wrote into this device, per kind.
    // Update sends no maker packet to a device that never reported it.
    LV_FIELD(int, QuvReply_decoded){0};
    LV_FIELD(int, Qnrm_decoded){0};
    LV_FIELD(int, Dim_decoded){0};
    LV_FIELD(int, Cx_decoded){0};

public:
    bool operator==(const DeviceFields &) const = default;
};

class ArtNetLink;

class Device : public QObject, public DeviceFields
{
    Q_OBJECT
public:
    explicit Device(QObject *parent = nullptr);

    // Tree key: short name, one blank, IP address.
    QString treeKey() const { return treeKeyOf(Shortname, IP); }
    static QString treeKeyOf(const QString &shortname, const QString &ip)
    {
        return shortname + QLatin1Char(' ') + ip;
    }

    // One of the maker's devices: a `NetworkNode` (only the maker's full
    // reply makes one) or a device whose OEM code is in the maker's table,
    // also before its maker replies have come. Anything else is another
    // maker's node, which reads ArtAddress as Art-Net defines it.
    bool isMakerDevice() const;
    ArtNet::Receiver artAddressReceiver() const
    {
        return isMakerDevice() ? ArtNet::Receiver::Maker : ArtNet::Receiver::OtherMaker;
    }
    // Factory reset (0x0A) and restart (0x0C) are the maker's meanings; a
    // standard node reads them as fail-safe settings.
    static bool isMakerOnlyCommand(quint8 command);

    // Sends an ArtAddress carrying one command byte through `link` to the
    // device's IP, port 6454, laid out for its receiver. Returns false
    // without sending when IP is not an address (offline placeholders, "ip
    // unknown") or when a maker-only command would go to another maker's
    // node.
    bool sendArtAddress(ArtNetLink &link, quint8 command) const;

    const DeviceFields &deviceFields() const { return *this; }
    void setDeviceFields(const DeviceFields &f) { static_cast<DeviceFields &>(*this) = f; }

    // Copies every field of this class level from another object of the same
    // class; the product classes hide it with their own level.
    void assignFrom(const Device &other) { setDeviceFields(other); }
};
