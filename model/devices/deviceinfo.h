#pragma once

#include "model/devices/field.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// Link state and traffic counters of a device's Ethernet interface. The
// default Media text is one the decoder never builds ("NoLink" has no blank),
// so a record no reply has filled can be told apart.
class EthernetStats
{
    LV_FIELD(QString, Media){QStringLiteral("NoLink, HalfDuplex, 10MBit")};
    LV_FIELD(int, RX_Packets){0};
    LV_FIELD(int, TX_Packets){0};
    LV_FIELD(int, RX_Bytes){0};
    LV_FIELD(int, TX_Bytes){0};
    LV_FIELD(int, RX_Errors){0};
    LV_FIELD(int, TX_Errors){0};
    LV_FIELD(int, RX_Dropped){0};
    LV_FIELD(int, TX_Dropped){0};
    LV_FIELD(int, Multicast){0};
    LV_FIELD(int, Collisions){0};
    LV_FIELD(int, RX_LengthErrors){0};
    LV_FIELD(int, RX_OverErrors){0};
    LV_FIELD(int, RX_CrcErrors){0};
    LV_FIELD(int, RX_FrameErrors){0};
    LV_FIELD(int, RX_FifoErrors){0};
    LV_FIELD(int, RX_MissedErrors){0};
    LV_FIELD(int, TX_AbortedErrors){0};
    LV_FIELD(int, TX_CarrierErrors){0};
    LV_FIELD(int, TX_FifoErrors){0};
    LV_FIELD(int, TX_HeartbeatErrors){0};
    LV_FIELD(int, TX_WindowErrors){0};
    LV_FIELD(int, RX_Compressed){0};
    LV_FIELD(int, TX_Compressed){0};

public:
    bool operator==(const EthernetStats &) const = default;
};

// Hardware and firmware information of a NetworkNode. A plain value: copies
// are independent. Date and time defaults are taken when the record is built.
class DeviceInfo
{
    LV_FIELD(QString, CPUmanufact){QStringLiteral("unknown")};
    LV_FIELD(QString, CPUboard){QStringLiteral("unknown")};
    LV_FIELD(QString, Board_vers){QStringLiteral("unknown vers")};
    LV_FIELD(QString, Part_nr);
    LV_FIELD(QDate, Prod_date){QDate::currentDate()};
    LV_FIELD(QDate, Rep_date){QDate::currentDate()};
    LV_FIELD(float, Voltage){5.0f};
    LV_FIELD(float, Battery){3.3f};
    LV_FIELD(QString, Component_info){QStringLiteral("unavailable")};
    LV_FIELD(float, Maxtemp){80.0f};
    LV_FIELD(QString, Serial){QStringLiteral("unknown")};
    LV_FIELD(int, Flashsize){128};
    LV_FIELD(int, RAM){512};
    LV_FIELD(int, EEPROM){512};
    LV_FIELD(int, CMOSram){0};
    LV_FIELD(float, CPUtemp){24.0f};
    LV_FIELD(float, Board_temp){22.0f};
    LV_FIELD(QString, Software_ver){QStringLiteral("0.00")};
    LV_FIELD(QDateTime, Software_date){QDateTime::currentDateTime()};
    LV_FIELD(QByteArray, Firmware);
    LV_FIELD(int, Prog_size){128400};
    LV_FIELD(QString, DOS_ver){QStringLiteral("DOS not available")};
    LV_FIELD(int, Mem_used){0};
    LV_FIELD(int, Mem_free){441916060};
    LV_FIELD(QString, BIOS_ver){QStringLiteral("unknown")};
    LV_FIELD(QDate, XPR_date){QDate::currentDate()};
    LV_FIELD(QTime, Compiletime){QTime::currentTime()};
    LV_FIELD(QString, Compile_vers){QStringLiteral("001")};
    LV_FIELD(QDate, Compiledate){QDate::currentDate()};
    LV_FIELD(int, Cnt_poweron){0};
    LV_FIELD(int, Cnt_failstart){0};
    LV_FIELD(QString, Cnt_uptime){QStringLiteral("unavailable")};
    LV_FIELD(::EthernetStats, EthernetStats);

public:
    bool operator==(const DeviceInfo &) const = default;
};
