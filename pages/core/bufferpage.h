#pragma once

#include <QString>

#include <optional>

class PortConfig;

// The rail controller's buffer page as plain values.
namespace BufferPage {

// The page has rows for eight buffers; further records are not shown.
constexpr int BufferRows = 8;

// The four texts of one buffer, as an Update sends it: a side whose
// universe is 0 shows nothing, nor does an input whose flags are 0.
struct BufferTexts
{
    QString rxUniverse;
    QString rxSubnet;
    QString txUniverse;
    QString txSubnet;
    friend bool operator==(const BufferTexts &, const BufferTexts &) = default;
};
BufferTexts texts(const PortConfig &buffer);

// The edits' ranges; Keep: the field's own (0 to 65535).
enum class Validator { Keep, Range1To15, Range1To31, Range0To65279, Range1To64, Range1To256 };
struct Range
{
    int low = 0;
    int high = 0xFFFF;
    friend bool operator==(const Range &, const Range &) = default;
};
Range range(Validator validator);

// A text typed into a field that shows `shown`: taken (empty, a number in
// the range, or the number the field shows: the device's own value, which
// may lie outside the range); still being typed (digits the field holds,
// outside the range: refused when the edit ends, never cut to fit); or
// refused at once (no number, or more digits than the field holds).
enum class Check { Taken, Typing, Refused };
Check check(const QString &text, Validator validator, const QString &shown);
// Why a text is not taken, at the field.
QString refusalText(const QString &text, Validator validator, const QString &shown);

// By the device's protocol text: universes Art-Net 1-15, else ACN, GMA1,
// GMA2 (a later match wins), else unchanged; subnets 1-31 for GMA, else
// 1-15, shown only for Art-Net and GMA.
Validator universeValidator(const QString &protocol);
Validator subnetValidator(const QString &protocol);
bool subnetsShown(const QString &protocol);

// One of the 32 edits, by its object name: the digit after the first "f"
// (of "buf") is the buffer, "rx"/"tx" with "sub"/"uni" the field. None for
// any other name.
enum class Field { RxSubnet, RxUniverse, TxSubnet, TxUniverse };
struct BufferEdit
{
    int buffer = 0; // 1 to 8
    Field field = Field::RxUniverse;
    friend bool operator==(const BufferEdit &, const BufferEdit &) = default;
};
std::optional<BufferEdit> parseEditName(const QString &objectName);

// Stores the edit's text (decimal, a negative number as it is, else its low
// 16 bits; no number gives 0) in the field; true when the field's low 16
// bits differed, so the text the field shows changes nothing. A universe given to a
// direction the device reports unused makes it a new block (its flags, and
// for an output the merge word, as the device expects them), so the copy
// holds what an Update sends.
bool apply(PortConfig &buffer, Field field, const QString &text);

} // namespace BufferPage
