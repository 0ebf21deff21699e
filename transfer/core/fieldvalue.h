#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// A number as a field of the maker's packets carries it. The device reads
// each field as unsigned or signed; the program holds the value in a wider
// integer (a file may hold any number). A value that is the field's bits in
// either reading goes as those bits: an older file's unsigned spelling of a
// field now read signed ("134" for -122) is the same byte. Any other value
// is one the field cannot hold: it goes as the nearest value the field holds
// in the device's reading, never cut to the field's bits.
namespace FieldValue {

enum class Reading { Unsigned, Signed };

struct Fit
{
    quint32 bits = 0;  // the field's bits (its low `width` bits)
    qint64 value = 0;  // what the device reads from them
    bool held = true;  // false: the value was none the field holds
};

// `width` in bits, 1 to 32.
Fit fit(qint64 value, int width, Reading reading = Reading::Unsigned);

// Whether two values go as the same bits of a field: the comparisons judge
// a number field by what the packet carries.
inline bool same(qint64 a, qint64 b, int width, Reading reading = Reading::Unsigned)
{
    return fit(a, width, reading).bits == fit(b, width, reading).bits;
}

// A value a device's field could not hold, for the log: the setting in the
// user's words, the value to be sent and the nearest one that went, each
// with its unit.
struct Nearest
{
    QString setting;
    QString given;
    QString sent;
};

// How a field names itself when its value does not fit: the label of the
// control that shows it (untranslated, context "PacketField", marked with
// QT_TRANSLATE_NOOP), the device's reading, and the user's unit: the
// user's value is the field's count times `perCount` (a time in tens of µs:
// 10 µs per count).
struct Field
{
    const char *label = nullptr;
    Reading reading = Reading::Unsigned;
    double perCount = 1.0;
    const char *unit = nullptr;
};

// The note for `value` sent as `fit` in the field: "602370 µs" and
// "65535 µs"; `scope` goes before the label ("Port 3").
Nearest nearest(const Field &field, qint64 value, const Fit &fit, const QString &scope = {});

} // namespace FieldValue
