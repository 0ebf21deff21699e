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

// The edits' validators; the empty text is accepted by each.
enum class Validator { Keep, Range1To15, Range1To31, Range0To65279, Range1To64, Range1To256 };
QString pattern(Validator validator);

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

// Stores the edit's text (unsigned decimal, else 0; low 16 bits) in the
// field; true when the field's low 16 bits differed. A universe given to a
// direction the device reports unused makes it a new block (its flags, and
// for an output the merge word, as the device expects them), so the copy
// holds what an Update sends.
bool apply(PortConfig &buffer, Field field, const QString &text);

} // namespace BufferPage
