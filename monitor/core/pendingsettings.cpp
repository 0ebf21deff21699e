/*
 * Keeps the changed settings as a list with one row per key, each pointing at device snapshots
 * instead of storing a value itself. The rows of one absorb() share its two clones, which live as
 * long as a row uses them, so the editor's object may go afterwards. Laying over runs each row's
 * `take` on its snapshot and skips a row without one.
 */
#include "monitor/core/pendingsettings.h"

#include "model/devices/clone.h"
#include "model/devices/device.h"

#include <algorithm>

void PendingSettings::absorb(const QList<SettingRow> &changed, const std::function<bool(const QString &key)> &setBack,
                             const Device &edited, const Device &base)
{
    if (changed.isEmpty())
        return;
    // One snapshot each per edit: every row of it reads its value there.
    const std::shared_ptr<const Device> value(cloneDevice(&edited));
    const std::shared_ptr<const Device> from(cloneDevice(&base));
    for (const SettingRow &row : changed) {
        const auto at = std::find_if(held.begin(), held.end(), [&](const Held &h) { return h.row.key == row.key; });
        if (setBack(row.key)) {
            // Set back to what the device holds: no longer a change.
            if (at != held.end())
                held.erase(at);
            continue;
        }
        // A setting changed from 1 to 2 and later to 3 is held as 3 from 1, because `from` is left
        // alone.
        if (at != held.end()) {
            // Changed again: the new value, still measured from the first.
            at->row = row;
            at->value = value;
        } else {
            held.append({row, value, from});
        }
    }
}

void PendingSettings::layOver(Device &onto) const
{
    for (const Held &h : held) {
        if (h.row.take)
            h.row.take(onto, *h.value);
    }
}

void PendingSettings::layFromOver(Device &onto) const
{
    for (const Held &h : held) {
        if (h.row.take)
            h.row.take(onto, *h.from);
    }
}

void PendingSettings::dropParts(unsigned parts)
{
    // With `parts` 0b001, a row carried by 0b011 keeps bit 0b010 and stays; a row carried by 0b001
    // alone goes.
    held.removeIf([parts](const Held &h) { return (h.row.parts & ~parts) == 0; });
}

void PendingSettings::valuesFrom(const std::shared_ptr<const Device> &values)
{
    for (Held &h : held)
        h.value = values;
}

void PendingSettings::keepUnder(const PendingSettings &earlier)
{
    // Rows only `earlier` holds go first, so layOver() applies this edit's values last. For a
    // shared key this edit's row stays, with its own `from`.
    QList<Held> out;
    for (const Held &h : earlier.held) {
        if (!holds(h.row.key))
            out.append(h);
    }
    out.append(held);
    held = std::move(out);
}

unsigned PendingSettings::partsHeld() const
{
    unsigned parts = 0;
    for (const Held &h : held)
        parts |= h.row.parts;
    return parts;
}

QStringList PendingSettings::keys() const
{
    QStringList out;
    for (const Held &h : held)
        out.append(h.row.key);
    return out;
}

bool PendingSettings::holds(const QString &key) const
{
    for (const Held &h : held) {
        if (h.row.key == key)
            return true;
    }
    return false;
}
