/*
 * Defines the data held for each product: a device class derives from RDMDevice or Quennic and
 * from a ...Fields struct with that level's settings. LV_FIELDS_ACCESS gives the class a getter
 * and a setter for its whole struct, plus an assignFrom that copies the base level first and then
 * its own. Copying therefore works level by level, and the defaulted operator== of a struct covers
 * that struct and its base structs, not the device around it. portTablesOf finds the port records
 * that three of the classes have in common.
 */
#pragma once

#include "model/devices/networknode.h"
#include "model/devices/records.h"

// Product classes. Each level keeps its fields in a plain ...Fields struct;
// record lists inside them deep-copy, so copying a struct never shares a
// record. assignFrom copies every level of an object of the same class.

#define LV_FIELDS_ACCESS(Cls, Base, getter, setter)                        \
public:                                                                    \
    const Cls##Fields &getter() const { return *this; }                    \
    void setter(const Cls##Fields &f) { static_cast<Cls##Fields &>(*this) = f; } \
    void assignFrom(const Cls &other)                                      \
    {                                                                      \
        Base::assignFrom(other);                                           \
        setter(other);                                                     \
    }

// Four-port DMX node.
struct QuennicFields
{
    // Eight 10-byte port blocks each.
    LV_FIELD(QByteArray, Ports_In){QByteArray(80, '\0')};
    // Eighty zero bytes rather than an empty array, so a block can be reached at index block * 10
    // from the start; block 3 begins at byte 30.
    LV_FIELD(QByteArray, Ports_Out){QByteArray(80, '\0')};
    LV_FIELD(int, Breaktime){200};
    LV_FIELD(int, MAB){20};
    LV_FIELD(int, DMX_len){512};
    LV_FIELD(int, DMX_frames){44};
    LV_FIELD(quint8, FrontLED){0};
    LV_FIELD(QString, Def_screen){QStringLiteral("defscreen unknown")};
    LV_FIELD(int, Contrast){50};
    // Run-time only: the ports' blocks of the last "QUV-State".
    LV_FIELD(QByteArray, Portstatus1){QByteArray(84, '\0')};
    LV_FIELD(QByteArray, Portstatus2){QByteArray(84, '\0')};
    LV_FIELD(QByteArray, Portstatus3){QByteArray(84, '\0')};
    LV_FIELD(QByteArray, Portstatus4){QByteArray(84, '\0')};

public:
    // Defaulted, so every member counts, the run-time status blocks included: two nodes with equal
    // settings but different Portstatus1 compare unequal. A new field is compared and copied
    // without further code.
    bool operator==(const QuennicFields &) const = default;
};

// RDMDevice has to stay the first base, since Qt's meta-object compiler requires the QObject side
// to come first. qobject_cast to Quennic also succeeds for Quennic3, QuennicPSU and Dravin, so
// test for those first when they need other treatment.
class Quennic : public RDMDevice, public QuennicFields
{
    Q_OBJECT
public:
    explicit Quennic(QObject *parent = nullptr);
    // assignFrom takes a const Quennic & and is chosen by static type: called on a Quennic
    // reference to a Dravin, it copies the Quennic and base levels and leaves the dimmer fields as
    // they were.
    LV_FIELDS_ACCESS(Quennic, RDMDevice, quennicFields, setQuennicFields)
};

// The DMX port records and the universe tables of the products with port
// pages; the product's fields name the record count.
struct PortTableFields
{
    // The leading :: names the global record type; inside the struct the member PortConfig has the
    // same name.
    LV_RECORDS(::PortConfig, PortConfig);
    // Both tables start empty; the offline builders for QuennicRM and Brontel set them to 66 and
    // 33 zero bytes.
    LV_FIELD(QByteArray, Universetable);
    LV_FIELD(QByteArray, Universeindex);

public:
    void resizePortConfig(int count) { PortConfig.resize(count); }
    bool operator==(const PortTableFields &) const = default;

protected:
    // Without a default constructor, a derived struct has to name its port count:
    // RailPortTableFields passes 16, Quennic3Fields 4.
    explicit PortTableFields(int ports) : PortConfig(ports) {}
};

// The rail-mount node's and the gateway's: sixteen ports, the universe
// tables, and the LTP table, merge switch and fan speed that go with them.
struct RailPortTableFields : PortTableFields
{
    LV_FIELD(QString, Fanspeed);
    // Kept for the patch editor; no reply sets it.
    LV_FIELD(QByteArray, LTPtable);
    LV_FIELD(quint8, Multimerge){0};

public:
    // Includes the PortTableFields base, so port records and universe tables take part in the
    // comparison.
    bool operator==(const RailPortTableFields &) const = default;

protected:
    RailPortTableFields() : PortTableFields(16) {}
};

// Third-generation port node (revision text beginning with "6"): four
// ports; its universe tables are run-time only.
struct Quennic3Fields : PortTableFields
{
    LV_FIELD(QString, MAC2);
    LV_FIELD(QString, Netmedia);
    LV_FIELD(quint8, EncoderInvert){0};
    LV_FIELD(quint8, DisplayRotate){0};
    LV_FIELD(quint8, TFTP){0};

public:
    Quennic3Fields() : PortTableFields(4) {}
    bool operator==(const Quennic3Fields &) const = default;
};

// Carries port data in two places: the Ports_In and Ports_Out blocks from Quennic and the
// PortConfig records from Quennic3Fields. They are separate storage.
class Quennic3 : public Quennic, public Quennic3Fields
{
    Q_OBJECT
public:
    explicit Quennic3(QObject *parent = nullptr);
    LV_FIELDS_ACCESS(Quennic3, Quennic, quennic3Fields, setQuennic3Fields)
};

// Port node with four switched power outputs.
struct QuennicPSUFields
{
    LV_FIELD(float, Voltage_In1){0.0f};
    LV_FIELD(float, Voltage_In2){0.0f};
    LV_FIELD(int, Temp_Warn){0};
    LV_FIELD(int, Temp_Shut){0};
    LV_FIELD(float, Overload_Shuttime){0.0f};
    // A record can be missing: offlineQuennicPSU passes null for outputs 2 to 4 of the first
    // model. Allow for that when reading one, or use ensurePSU, which creates it.
    LV_RECORD(PSUSetup, PSU1){true};
    LV_RECORD(PSUSetup, PSU2){true};
    LV_RECORD(PSUSetup, PSU3){true};
    LV_RECORD(PSUSetup, PSU4){true};

public:
    // Output 1..4 (nullptr outside), created with defaults when missing.
    PSUSetup *ensurePSU(int output);
    bool operator==(const QuennicPSUFields &) const = default;
};

class QuennicPSU : public Quennic, public QuennicPSUFields
{
    Q_OBJECT
public:
    explicit QuennicPSU(QObject *parent = nullptr);
    LV_FIELDS_ACCESS(QuennicPSU, Quennic, quennicPSUFields, setQuennicPSUFields)
};

// Dimmer.
struct DravinFields
{
    LV_FIELD(quint8, Demo){0};
    LV_FIELD(quint8, Freq_Adjust){0};
    LV_FIELD(quint8, Join_Setting){0};
    LV_FIELD(quint8, Join_DMX){0};
    LV_FIELD(int, Temp_Warn){0};
    LV_FIELD(int, Temp_Shut){0};
    LV_FIELD(QString, Dim_type);
    LV_FIELD(quint16, Phase_con1){0};
    LV_FIELD(quint16, Phase_con2){0};
    LV_FIELD(quint16, Phase_con3){0};
    LV_FIELD(int, Voltage_calib1){0};
    LV_FIELD(int, Voltage_calib2){0};
    LV_FIELD(int, Voltage_calib3){0};
    LV_FIELD(int, Voltage_nom){0};
    LV_FIELD(int, Max_Current1){0};
    LV_FIELD(int, Max_Current2){0};
    LV_FIELD(int, Max_Current3){0};
    LV_FIELD(int, Max_Current){0};
    LV_FIELD(quint8, Failmask){0};
    LV_FIELD(quint8, Failinvert){0};
    LV_FIELD(int, Max_CurPerCube){0};
    LV_FIELD(quint8, Offset){0};
    LV_FIELD(int, Bypass_Time){0};
    LV_FIELD(int, Bypass_lvl){0};
    LV_FIELD(int, Sync_Time){0};
    LV_FIELD(int, Jit_Time){0};
    LV_FIELD(QString, Fan_Control){QStringLiteral("Off")};
    LV_FIELD(float, Voltage_Now1){0.0f};
    LV_FIELD(float, Voltage_Now2){0.0f};
    LV_FIELD(float, Voltage_Now3){0.0f};
    LV_FIELD(float, Freq_Now1){0.0f};
    LV_FIELD(float, Freq_Now2){0.0f};
    LV_FIELD(float, Freq_Now3){0.0f};
    LV_FIELD(float, Current_NowAll){0.0f};
    // These lists get no count here, unlike the Caldrix ones; offlineDravin sizes them to 24, 24
    // and 3. RelaySetup and OptRelaySetup share one record type.
    LV_RECORDS(::DimmerSetup, DimmerSetup);
    LV_RECORDS(::RelaySetup, RelaySetup);
    LV_RECORDS(::RelaySetup, OptRelaySetup);

public:
    void resizeDimmerSetup(int count) { DimmerSetup.resize(count); }
    void resizeRelaySetup(int count) { RelaySetup.resize(count); }
    void resizeOptRelaySetup(int count) { OptRelaySetup.resize(count); }
    bool operator==(const DravinFields &) const = default;
};

class Dravin : public Quennic, public DravinFields
{
    Q_OBJECT
public:
    explicit Dravin(QObject *parent = nullptr);
    LV_FIELDS_ACCESS(Dravin, Quennic, dravinFields, setDravinFields)
};

// Switch device: the Quennic's fields, but no Quennic, and empty tables.
struct SolvaneFields
{
    // Empty by default, where QuennicFields has 80 bytes, so check the size before indexing a port
    // block.
    LV_FIELD(QByteArray, Ports_In);
    LV_FIELD(QByteArray, Ports_Out);
    LV_FIELD(int, Breaktime){200};
    LV_FIELD(int, MAB){20};
    LV_FIELD(int, DMX_len){512};
    LV_FIELD(int, DMX_frames){44};
    LV_FIELD(quint8, FrontLED){0};
    LV_FIELD(QString, Def_screen){QStringLiteral("defscreen unknown")};
    LV_FIELD(int, Contrast){50};
    LV_FIELD(QByteArray, Portstatus1);
    LV_FIELD(QByteArray, Portstatus2);
    LV_FIELD(QByteArray, Portstatus3);
    LV_FIELD(QByteArray, Portstatus4);

public:
    bool operator==(const SolvaneFields &) const = default;
};

// Shares field names with Quennic but not its type: qobject_cast to Quennic gives null, and code
// for these fields has to handle Solvane separately.
class Solvane : public RDMDevice, public SolvaneFields
{
    Q_OBJECT
public:
    explicit Solvane(QObject *parent = nullptr);
    LV_FIELDS_ACCESS(Solvane, RDMDevice, solvaneFields, setSolvaneFields)
};

// DMX monitor.
struct OstaviFields
{
    LV_FIELD(QByteArray, Ports_In);
    LV_FIELD(QByteArray, Ports_Out);
    LV_FIELD(int, Breaktime){200};
    LV_FIELD(int, MAB){20};
    LV_FIELD(quint8, FrontLED){0};
    LV_FIELD(QString, Def_screen){QStringLiteral("defscreen unknown")};
    LV_FIELD(int, Contrast){50};
    LV_FIELD(quint8, Demo){0};
    LV_FIELD(quint8, LED_linear){0};
    LV_FIELD(quint8, LED_sync){0};
    LV_FIELD(QString, Akku);

public:
    bool operator==(const OstaviFields &) const = default;
};

class Ostavi : public RDMDevice, public OstaviFields
{
    Q_OBJECT
public:
    explicit Ostavi(QObject *parent = nullptr);
    LV_FIELDS_ACCESS(Ostavi, RDMDevice, ostaviFields, setOstaviFields)
};

// Rail-mount port node.
struct QuennicRMFields : RailPortTableFields
{
    LV_FIELD(quint8, Ranging){0};
    LV_FIELD(QString, Dev_Profile);
    LV_FIELD(quint8, Front_LED){0};
    LV_FIELD(quint8, Beep){1};
    // Spelled differently from the Def_screen of other products and empty by default, instead of
    // "defscreen unknown"; code cannot treat the two as one field.
    LV_FIELD(QString, Def_Screen);

public:
    bool operator==(const QuennicRMFields &) const = default;
};

class QuennicRM : public RDMDevice, public QuennicRMFields
{
    Q_OBJECT
public:
    explicit QuennicRM(QObject *parent = nullptr);
    LV_FIELDS_ACCESS(QuennicRM, RDMDevice, quennicRMFields, setQuennicRMFields)
};

// Art-Net/DMX gateway.
struct BrontelFields : RailPortTableFields
{
    // Differs from the port nodes in name and default: Break 232 here, Breaktime 200 there; MAB is
    // 38 against 20.
    LV_FIELD(int, Break){232};
    LV_FIELD(int, MAB){38};
    LV_FIELD(int, DMX_Frames){44};
    LV_FIELD(quint8, Beep){1};
    LV_FIELD(QString, Filter){QStringLiteral("off")};
    // Sent by the configuration writer; no reply sets it.
    LV_FIELD(QByteArray, Timeouts){QByteArray(1, char(10))};
    LV_FIELD(quint8, BL_remote){0};
    // A quint8 here, but an int in CaldrixFields with default 10.
    LV_FIELD(quint8, RemoteTimeout){1};
    LV_FIELD(QString, RemoteIP);
    LV_FIELD(quint8, Ranging){0};
    LV_FIELD(int, PB_Address){8};
    LV_FIELD(quint8, PB_Buffermode){0};
    LV_FIELD(QString, SLMode){QStringLiteral("Profibus")};
    LV_FIELD(QString, SLXSavebuffer){QStringLiteral("Out 1")};
    LV_FIELD(quint8, SLXOutbuffer){0};
    LV_FIELD(int, SLXTime_In){1};
    LV_FIELD(int, SLXTime_Out){1};
    LV_FIELD(int, SLXDimTime_In){3};
    LV_FIELD(int, SLXDimTime_Out){3};
    LV_FIELD(QString, SLXDim_Timeout){QStringLiteral("3min")};
    LV_FIELD(quint8, SLXDimmode){0};
    LV_FIELD(QString, SLXPageTimeout){QStringLiteral("off")};
    LV_FIELD(quint8, Port6Termination){0};
    LV_FIELD(quint8, Port7Termination){0};
    LV_FIELD(quint8, StaticFilter){0};

public:
    bool operator==(const BrontelFields &) const = default;
};

class Brontel : public RDMDevice, public BrontelFields
{
    Q_OBJECT
public:
    explicit Brontel(QObject *parent = nullptr);
    LV_FIELDS_ACCESS(Brontel, RDMDevice, brontelFields, setBrontelFields)
};

// Rail controller with a Profibus DP bus to up to thirty sub-devices.
struct CaldrixFields
{
    // Sent by the configuration writer; nothing changes it.
    LV_FIELD(QByteArray, Timeouts){QByteArray(8, '\0')};
    LV_FIELD(quint8, CX_remote){0};
    LV_FIELD(QString, RemoteIP);
    LV_FIELD(int, RemoteTimeout){10};
    LV_FIELD(quint8, FrontLED){1};
    LV_FIELD(quint8, MAnetRemote){0};
    LV_FIELD(quint8, Flagbit0){1};
    LV_FIELD(quint8, Flagbit3){0};
    LV_FIELD(quint8, Demo){0};
    LV_FIELD(quint8, Ranging){0};
    // Separate from the PatchDevice list, which also starts at 30: resizePatchDevice leaves
    // SlaveCount as it is, so a caller that changes one has to consider the other.
    LV_FIELD(int, SlaveCount){30};
    LV_FIELD(int, Yoke_Start){0};
    LV_FIELD(int, Yoke_Axis){10};
    LV_FIELD(int, DMX_Start){10};
    LV_FIELD(int, DMX_Channel){5};
    // The low fourteen bits are set and the top two are clear.
    LV_FIELD(quint16, ControlMask){0x3FFF};
    LV_FIELD(int, MA_Buffer){7};
    LV_FIELD(int, MA_TriggerSend){511};
    LV_FIELD(int, MA_TriggerRec){0};
    LV_FIELD(int, ProfibusMaster){2};
    LV_FIELD(QString, Baud){QStringLiteral("500 kbps")};
    // PROFIBUS DP bus parameters.
    LV_FIELD(int, TSL){200};
    LV_FIELD(int, Min_Tsdr){11};
    LV_FIELD(int, Max_Tsdr){100};
    LV_FIELD(int, Tquiet){0};
    LV_FIELD(int, Tset){1};
    // 98304 is above 65535, so this value does not fit a 16-bit type.
    LV_FIELD(int, TargetRotationTime){98304};
    LV_FIELD(int, GAP){1};
    LV_FIELD(int, HighestStation){126};
    LV_FIELD(int, MaxRetries){1};
    LV_FIELD(quint8, BP_Flag){0};
    LV_FIELD(int, MinSlaveInterval){1};
    LV_FIELD(int, PollTimeout){1000};
    LV_FIELD(int, DataControlTime){100};
    LV_FIELD(int, WatchdogTime){1000};
    // Uses the PortConfig record type, yet Caldrix has no PortTableFields base, so portTablesOf
    // returns null for it.
    LV_RECORDS(::PortConfig, Buffer){8};
    LV_RECORDS(::PatchDevice, PatchDevice){30};
    LV_RECORDS(::ParameterSet, ParameterSet){10};

public:
    void resizeBuffer(int count) { Buffer.resize(count); }
    void resizePatchDevice(int count) { PatchDevice.resize(count); }
    void resizeParameterSet(int count) { ParameterSet.resize(count); }
    bool operator==(const CaldrixFields &) const = default;
};

class Caldrix : public RDMDevice, public CaldrixFields
{
    Q_OBJECT
public:
    explicit Caldrix(QObject *parent = nullptr);
    LV_FIELDS_ACCESS(Caldrix, RDMDevice, caldrixFields, setCaldrixFields)
};

// The port tables part of an object of a class that holds one (Quennic3,
// QuennicRM, Brontel), whatever its product; null for any other.
PortTableFields *portTablesOf(Device *device);
// The pointer leads into the device itself: it is valid only as long as the device is, and must
// not be deleted.
const PortTableFields *portTablesOf(const Device *device);
