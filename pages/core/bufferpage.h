#pragma once

#include <QString>

class PortConfig;

// The rail controller's buffer page as plain values.
namespace BufferPage {

// The page has rows for eight buffers; further records are not shown.
constexpr int BufferRows = 8;

// The four texts of one buffer; a side whose universe is 0 shows nothing.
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

} // namespace BufferPage
