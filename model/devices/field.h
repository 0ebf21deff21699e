#pragma once

// Accessor generator for device and record fields: one getter and one setter
// per field key, named exactly get<Key>/set<Key>. The member follows the
// macro, so a default initialiser can be written right after it:
//     LV_FIELD(QString, Longname){QStringLiteral("longname not set")};
// Setters store what they are given; conversions belong to the decoders,
// writers and dialogs.
#define LV_FIELD(Type, Key)                                       \
public:                                                           \
    Type get##Key() const { return Key; }                         \
    void set##Key(const Type &value) { Key = value; }             \
                                                                  \
protected:                                                        \
    Type Key

#include <memory>
#include <vector>
#include <QList>

// A list of records owned by exactly one device. Copying deep-copies every
// record, so an editable copy or a promoted object never shares a record
// with its source. Readers get pointers to the device's own records.
template <typename T>
class RecordList
{
public:
    RecordList() = default;
    explicit RecordList(int count) { resize(count); }
    RecordList(const RecordList &other) { *this = other; }
    RecordList &operator=(const RecordList &other)
    {
        if (this == &other)
            return *this;
        std::vector<std::unique_ptr<T>> copy;
        copy.reserve(other.items.size());
        for (const auto &r : other.items)
            copy.push_back(std::make_unique<T>(*r));
        items = std::move(copy);
        return *this;
    }
    RecordList(RecordList &&) noexcept = default;
    RecordList &operator=(RecordList &&) noexcept = default;

    int size() const { return int(items.size()); }
    bool isEmpty() const { return items.empty(); }
    T *at(int i) const { return (i >= 0 && i < size()) ? items[size_t(i)].get() : nullptr; }
    // Grows with default-constructed records or shrinks from the end.
    void resize(int count)
    {
        if (count < 0)
            count = 0;
        while (size() > count)
            items.pop_back();
        while (size() < count)
            items.push_back(std::make_unique<T>());
    }
    T *append(const T &value = T())
    {
        items.push_back(std::make_unique<T>(value));
        return items.back().get();
    }
    void clear() { items.clear(); }
    QList<T *> pointers() const
    {
        QList<T *> out;
        out.reserve(size());
        for (const auto &r : items)
            out.append(r.get());
        return out;
    }

private:
    std::vector<std::unique_ptr<T>> items;
};
