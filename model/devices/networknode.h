#pragma once

#include "model/devices/device.h"
#include "model/devices/deviceinfo.h"

// Network, protocol, display, PIN, logging and broker settings of one of the
// maker's network devices, plus its hardware information.
struct NetworkNodeFields
{
    LV_FIELD(QString, Protocol){QStringLiteral("sACN")};
    LV_FIELD(QString, Timeout){QStringLiteral("8s")};
    LV_FIELD(QString, Net_rate){QStringLiteral("0,5s")};
    LV_FIELD(int, Net_len){512};
    LV_FIELD(QString, IPmode){QStringLiteral("ArtNet")};
    LV_FIELD(QString, Subnet){QStringLiteral("255.0.0.0")};
    LV_FIELD(QString, Gateway){QStringLiteral("192.168.172.254")};
    LV_FIELD(QString, DNS){QStringLiteral("0.0.0.0")};
    LV_FIELD(QString, Domain);
    LV_FIELD(quint8, MDNS){0};
    LV_FIELD(quint8, Telnet){0};
    LV_FIELD(quint8, DNS_discovery){0};
    LV_FIELD(int, Artnet3_net){0};
    LV_FIELD(quint8, Artnet_broad){1};
    LV_FIELD(quint8, ACNdraft){0};
    LV_FIELD(quint8, Artnet4){0};
    LV_FIELD(int, Artnet2ip_index){0};
    LV_FIELD(quint8, Artnet_remote){1};
    LV_FIELD(quint8, TX_checksum){0};
    LV_FIELD(quint8, RX_checksum){0};
    LV_FIELD(quint8, Ethspeed_auto){1};
    LV_FIELD(quint8, Ethduplex){1};
    LV_FIELD(int, Ethspeed){100};
    LV_FIELD(QString, Menutimeout){QStringLiteral("10m")};
    LV_FIELD(QString, Screentimeout){QStringLiteral("15m")};
    LV_FIELD(quint8, Screenevents){1};
    // "0" until a reply or a file tells the device's PIN; "off" means none.
    LV_FIELD(QString, PIN){QStringLiteral("0")};
    LV_FIELD(quint8, Debug){0};
    LV_FIELD(QString, Log_prio){QStringLiteral("EMERGENCY")};
    LV_FIELD(quint16, Log_target){0};
    LV_FIELD(int, Log_src){1};
    // Held by value: readers get a copy, writers replace the whole record.
    LV_FIELD(::DeviceInfo, DeviceInfo);
    LV_FIELD(QString, Syslog_IP);
    LV_FIELD(int, Syslog_port){514};
    LV_FIELD(quint8, Brokermode){0};
    LV_FIELD(QString, Broker_IP);
    LV_FIELD(int, Broker_port){0};
    LV_FIELD(QString, Scope){QStringLiteral("default")};
    LV_FIELD(quint8, FTP){0};
    LV_FIELD(quint8, ChPrio){0};

public:
    bool operator==(const NetworkNodeFields &) const = default;
};

class NetworkNode : public Device, public NetworkNodeFields
{
    Q_OBJECT
public:
    explicit NetworkNode(QObject *parent = nullptr);

    const NetworkNodeFields &networkNodeFields() const { return *this; }
    void setNetworkNodeFields(const NetworkNodeFields &f) { static_cast<NetworkNodeFields &>(*this) = f; }

    void assignFrom(const NetworkNode &other)
    {
        Device::assignFrom(other);
        setNetworkNodeFields(other);
        reported = other.reported;
    }

    // The settings bytes of the last full reply (offsets 0 to
    // ReportedBytes - 1, up to the DMX frame length; as far as the reply
    // went): the settings packet sends back from them the bits no field owns
    // and a code whose text the field still shows, where several codes read
    // as one text, and the property dialog shows from them the values a
    // family reports but keeps in no field. Not a setting: never compared or
    // filed; empty for a device that never sent a full reply.
    static constexpr int ReportedBytes = 792;
    QByteArray reportedBytes() const { return reported; }
    void setReportedBytes(const QByteArray &bytes) { reported = bytes.left(ReportedBytes); }

    // The stored `PIN` of a device without PIN protection.
    static constexpr char PinOff[] = "off";
    // A PIN the device's PIN field holds: "off", or digits: up to seven in
    // the text field of the rail-mount node and the gateway, a number up to
    // 65535 in the others' 16-bit field. Anything else would reach the
    // device as no number, which switches its protection off, or as a
    // broken text.
    bool takesPin(const QString &text) const;

private:
    QByteArray reported;
};

// RDM-over-Ethernet and RDM discovery settings.
struct RDMDeviceFields
{
    LV_FIELD(quint8, RDMoE){0};
    // Carried only through device files and copies.
    LV_FIELD(quint8, RDMflags){0};
    LV_FIELD(quint8, RDMflags2){0};
    LV_FIELD(int, Discovery_interv){10};
    LV_FIELD(quint8, RDMoption){0};

public:
    bool operator==(const RDMDeviceFields &) const = default;
};

// Base of every product class.
class RDMDevice : public NetworkNode, public RDMDeviceFields
{
    Q_OBJECT
public:
    explicit RDMDevice(QObject *parent = nullptr);

    const RDMDeviceFields &rdmDeviceFields() const { return *this; }
    void setRDMDeviceFields(const RDMDeviceFields &f) { static_cast<RDMDeviceFields &>(*this) = f; }

    void assignFrom(const RDMDevice &other)
    {
        NetworkNode::assignFrom(other);
        setRDMDeviceFields(other);
    }
};
