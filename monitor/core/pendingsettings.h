#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class Device;

// One setting as the packets carry it: the comparison's row name (a port
// table split into its fields), the packets that carry it (the
// `PacketChange::Part` bits) and how its value is taken from one object of
// the device's class into another.
struct SettingRow
{
    QString key;
    unsigned parts = 0;
    std::function<void(Device &into, const Device &from)> take;
};

// A pending edit: the settings the user changed on one unit, each with the
// value it was changed to and the one the page showed before. Every other
// value is the device's: the edit is laid over what the device reports now
// (`layOver`), never a snapshot of it. Not a copy of the device: a value
// the device changes itself is never sent back.
class PendingSettings
{
public:
    // The packet bit of the names (ArtAddress), as `PacketChange::Names`.
    static constexpr unsigned NamesPart = 1u << 0;

    // What an editor gave back: `changed` are the rows in which the
    // editor's object `edited` differs from what it was opened on. A row
    // `setBack` says is no change (the value the device holds now, `base`,
    // or the one the page showed before the edit) leaves the edit; the
    // others are held with `edited`'s value, measured from `base`'s (or,
    // changed again, from the value first changed from). Rows held before
    // that the editor did not change keep their values.
    void absorb(const QList<SettingRow> &changed, const std::function<bool(const QString &key)> &setBack,
                const Device &edited, const Device &base);
    // Each held setting's value taken into `onto`, in the order they were
    // first changed.
    void layOver(Device &onto) const;
    // The value each held setting was changed from, taken into `onto`.
    void layFromOver(Device &onto) const;

    // Drops the settings that only packets of `parts` carry (after an
    // Update sent them).
    void dropParts(unsigned parts);
    // Every held value read from `values` from now on (an object that holds
    // them, as a packet carried them).
    void valuesFrom(const std::shared_ptr<const Device> &values);
    // The settings `earlier` holds and this does not, laid before this
    // one's: what an earlier Update sent stays laid over the device while
    // a later one sent other settings.
    void keepUnder(const PendingSettings &earlier);
    void clear() { held.clear(); }

    bool isEmpty() const { return held.isEmpty(); }
    bool holdsNames() const { return (partsHeld() & NamesPart) != 0; }
    bool holdsSettings() const { return (partsHeld() & ~NamesPart) != 0; }
    unsigned partsHeld() const;
    QStringList keys() const;
    bool holds(const QString &key) const;

private:
    struct Held
    {
        SettingRow row;
        // The objects the value and the value changed from are read from.
        std::shared_ptr<const Device> value;
        std::shared_ptr<const Device> from;
    };
    QList<Held> held;
};
