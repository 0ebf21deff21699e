#pragma once

#include <QHash>
#include <QList>

#include <functional>
#include <utility>

// Key -> item index. Items are whatever the caller shows (tree items in the
// window, plain values in tests). The index can be marked stale when its
// owner learns that items came or went behind its back; the next lookup
// then rebuilds it once from the owner's items, so a burst of changes costs
// one pass, not one per change.
template <typename Item, typename Key>
class DeviceItemIndex
{
public:
    // Current items with their keys, read when a stale index is rebuilt.
    using Source = std::function<QList<std::pair<Key, Item>>()>;

    explicit DeviceItemIndex(Source source = {})
        : source(std::move(source))
    {
    }

    // The item of the key; default Item when none.
    Item find(const Key &key)
    {
        refresh();
        return items.value(key, Item{});
    }

    // Records an item the owner has just made. The first item of a key
    // wins, as the first matching item did when items were searched.
    void insert(const Key &key, Item item)
    {
        refresh();
        if (!items.contains(key))
            items.insert(key, item);
    }

    void markStale() { stale = true; }
    bool isStale() const { return stale; }
    int size()
    {
        refresh();
        return int(items.size());
    }

private:
    void refresh()
    {
        if (!stale)
            return;
        stale = false;
        items.clear();
        if (!source)
            return;
        const auto all = source();
        items.reserve(all.size());
        for (const auto &[key, item] : all)
            if (!items.contains(key))
                items.insert(key, item);
    }

    Source source;
    QHash<Key, Item> items;
    bool stale = true;
};
