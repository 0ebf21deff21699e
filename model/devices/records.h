#pragma once

#include "model/devices/field.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <memory>

// Two record lists are equal when they hold equal records in the same order.
template <typename T>
bool operator==(const RecordList<T> &a, const RecordList<T> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (!(*a.at(i) == *b.at(i)))
            return false;
    }
    return true;
}

// One optional record owned by exactly one device (the power outputs of a
// QuennicPSU). Copying deep-copies the record, like RecordList.
template <typename T>
class RecordSlot
{
public:
    RecordSlot() = default;
    explicit RecordSlot(bool present)
    {
        if (present)
            item = std::make_unique<T>();
    }
    RecordSlot(const RecordSlot &other) { set(other.get()); }
    RecordSlot &operator=(const RecordSlot &other)
    {
        if (this != &other)
            set(other.get());
        return *this;
    }
    RecordSlot(RecordSlot &&) noexcept = default;
    RecordSlot &operator=(RecordSlot &&) noexcept = default;

    T *get() const { return item.get(); }
    // Stores a copy of the given record, or none for nullptr. The copy is
    // made before the old record goes, so passing get() is safe.
    void set(const T *value)
    {
        std::unique_ptr<T> copy = value ? std::make_unique<T>(*value) : nullptr;
        item = std::move(copy);
    }
    // The record, created with its defaults when missing.
    T *ensure()
    {
        if (!item)
            item = std::make_unique<T>();
        return item.get();
    }

    bool operator==(const RecordSlot &other) const
    {
        if (!item || !other.item)
            return !item && !other.item;
        return *item == *other.item;
    }

private:
    std::unique_ptr<T> item;
};

// Accessors of a record list field. The getter hands out pointers to the
// device's own records; the setter stores deep copies, so a list that names
// one record twice (or the device's own records) still yields distinct
// records. A null entry becomes a default record, keeping positions.
#define LV_RECORDS(Type, Key)                                     \
public:                                                           \
    QList<Type *> get##Key() const { return Key.pointers(); }     \
    void set##Key(const QList<Type *> &list)                      \
    {                                                             \
        RecordList<Type> copy;                                    \
        for (const Type *r : list)                                \
            copy.append(r ? *r : Type());                         \
        Key = std::move(copy);                                    \
    }                                                             \
                                                                  \
protected:                                                        \
    RecordList<Type> Key

// Accessors of a single optional record field: the getter gives the
// device's own record or nullptr, the setter stores a copy (nullptr: none).
#define LV_RECORD(Type, Key)                                      \
public:                                                           \
    Type *get##Key() const { return Key.get(); }                  \
    void set##Key(const Type *value) { Key.set(value); }          \
                                                                  \
protected:                                                        \
    RecordSlot<Type> Key

// A port timing as its device reported it: the reply's value and unit
// bytes, and the text the record held right after reading them (empty:
// never reported).
struct ReportedTiming
{
    bool known = false;
    QString text;
    quint16 value = 0;
    quint8 unit = 0;
};

enum class PortTiming { Break, MAB, MBB, Prot_stretch };

// One DMX port of a QuennicRM, Brontel or Quennic3, or one buffer of a
// Caldrix. Timing texts are value, one blank and unit ("200 µs").
class PortConfig
{
    LV_FIELD(quint8, Port_Conf){0};
    LV_FIELD(int, In_Timeout){1};
    LV_FIELD(int, Out_Timeout){0};
    LV_FIELD(quint8, TX_Mode){0};
    LV_FIELD(quint16, Mergemode){0};
    LV_FIELD(int, RX_Sub){0};
    LV_FIELD(int, RX_Uni){0};
    LV_FIELD(int, TX_Sub){0};
    LV_FIELD(int, TX_Uni){0};
    LV_FIELD(QString, Break){QStringLiteral("200 \u00b5s")};
    LV_FIELD(QString, MAB){QStringLiteral("20 \u00b5s")};
    LV_FIELD(QString, MBB){QStringLiteral("0 \u00b5s")};
    LV_FIELD(int, Prot_len){512};
    LV_FIELD(QString, Prot_stretch){QStringLiteral("0 \u00b5s")};
    LV_FIELD(quint8, DMX_startcode){0};
    LV_FIELD(quint8, rdm){0};
    LV_FIELD(quint8, rdm_disc){0};
    LV_FIELD(QByteArray, State){QByteArray(100, '\0')};
    LV_FIELD(quint16, Priority){0};
    LV_FIELD(quint8, RX_Mode){0};
    // Big-endian 16-bit universes: the port's own first, then merge sources.
    LV_FIELD(QByteArray, Universes);
    LV_FIELD(qint32, Mergev2){0};
    LV_FIELD(qint32, Patchflags){0};
    LV_FIELD(quint8, DMXInPriority){0};

public:
    // What the port reply last said of a timing. The text alone cannot tell
    // the device's unit ("200 µs" reads from 200 in µs and from 20 in tens
    // of µs) nor keep a code no text stands for; while the text is still the
    // one read, the writer sends these bytes back. No field: files do not
    // hold it, and it takes no part in comparing records.
    const ReportedTiming &reported(PortTiming which) const { return reportedTimings.at(size_t(which)); }
    void setReported(PortTiming which, const ReportedTiming &value) { reportedTimings.at(size_t(which)) = value; }

    // The timing texts by their kind.
    QString timing(PortTiming which) const
    {
        switch (which) {
        case PortTiming::Break: return Break;
        case PortTiming::MAB: return MAB;
        case PortTiming::MBB: return MBB;
        case PortTiming::Prot_stretch: break;
        }
        return Prot_stretch;
    }
    void setTiming(PortTiming which, const QString &text)
    {
        switch (which) {
        case PortTiming::Break: Break = text; return;
        case PortTiming::MAB: MAB = text; return;
        case PortTiming::MBB: MBB = text; return;
        case PortTiming::Prot_stretch: Prot_stretch = text; return;
        }
    }

    bool operator==(const PortConfig &) const = default;

private:
    struct Reported : std::array<ReportedTiming, 4>
    {
        bool operator==(const Reported &) const { return true; }
    };
    Reported reportedTimings{};
};

// One dimmer channel of a Dravin.
class DimmerSetup
{
    LV_FIELD(int, DMX_Addr){0};
    LV_FIELD(quint8, Mode_Dim){0};
    LV_FIELD(QString, Dim_Curve){QStringLiteral("Linear")};
    LV_FIELD(int, Backup_Lvl){0};
    LV_FIELD(int, Manual_Lvl){0};
    LV_FIELD(quint8, Flag16Bit){0};
    LV_FIELD(quint8, Baseload){0};
    LV_FIELD(quint8, Bypass){0};
    LV_FIELD(quint8, Priority){0};
    LV_FIELD(int, Min_Lvl){0};
    LV_FIELD(int, Max_Lvl){0};
    LV_FIELD(QString, Fade_In){QStringLiteral("0")};
    LV_FIELD(QString, Fade_Out){QStringLiteral("0")};
    LV_FIELD(quint8, Dimctrl_msg){0};
    LV_FIELD(quint8, Dimctrl_fail){0};
    LV_FIELD(int, PWM){0};
    LV_FIELD(int, Switch_Lvl){0};
    LV_FIELD(int, IOffset){0};
    LV_FIELD(int, Cur_Reduct){0};
    LV_FIELD(float, Cubetemp){0.0f};
    LV_FIELD(int, Current_Out){0};

public:
    bool operator==(const DimmerSetup &) const = default;
};

// One relay channel (or optional relay) of a Dravin.
class RelaySetup
{
    LV_FIELD(int, DMX_Addr){0};
    LV_FIELD(int, Switch_Lvl){0};
    LV_FIELD(quint8, Backup_Lvl){0};
    LV_FIELD(quint8, Manual_Lvl){0};
    LV_FIELD(float, Max_Current){0.0f};
    LV_FIELD(float, Out_Current){0.0f};
    LV_FIELD(quint8, Flag16Bit){0};
    LV_FIELD(QString, Dimctrl_Fail);

public:
    bool operator==(const RelaySetup &) const = default;
};

// One power output of a QuennicPSU.
class PSUSetup
{
    LV_FIELD(float, Max_Current){0.0f};
    LV_FIELD(quint8, Ctrlmode){0};
    LV_FIELD(int, Channel){0};
    // Decimal text of the fault bit mask; run-time only.
    LV_FIELD(QString, Status);
    LV_FIELD(float, Sec_voltage){0.0f};
    LV_FIELD(float, Current_PSU){0.0f};

public:
    bool operator==(const PSUSetup &) const = default;
};

// One sub-device on a Caldrix's Profibus.
class PatchDevice
{
    LV_FIELD(int, Param_Set){0};
    LV_FIELD(QString, Param_Name){QStringLiteral("not available")};
    LV_FIELD(int, YokeStartAddress){1};
    LV_FIELD(int, ExtraChannelStart){1};
    LV_FIELD(int, ExtraChannelCount){0};
    LV_FIELD(int, TelescopeNumber){0};
    LV_FIELD(int, IO_Type){0};
    LV_FIELD(QString, TelescopeDiag){QStringLiteral("none")};
    LV_FIELD(int, YokeBuffer){1};
    LV_FIELD(int, ExtraCh_Buffer){1};

public:
    bool operator==(const PatchDevice &) const = default;
};

// One parameter set of a Caldrix's sub-devices.
class ParameterSet
{
    LV_FIELD(QString, Name){QStringLiteral("none")};
    LV_FIELD(int, DMXCount){0};
    LV_FIELD(QByteArray, ParameterBytes);

public:
    bool operator==(const ParameterSet &) const = default;
};
