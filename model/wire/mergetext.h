#pragma once

#include "model/wire/portblock.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The merge text of an output port block ("Merge4;DMX-In1", "HTP;Network")
// and its way to and from the merge byte (byte 5 of the block).
namespace MergeText {

using PortBlocks::MergeEncoding;

// From the stored byte. `dimmerPort`: the port is block 3 and flagged as the
// dimmer port, which lists none of DMX-In1..3.
QString fromByte(quint8 mergeByte, MergeEncoding encoding, bool dimmerPort);

struct Item
{
    QString text;
    bool checked = false;
    friend bool operator==(const Item &, const Item &) = default;
};

// The check list's items for the current text. `ports` is the dialog's
// array: the DMX-In item of port i is offered only when block i is neither
// active in this table's direction nor the dimmer port.
QList<Item> listItems(const QString &text, MergeEncoding encoding, bool fixedMergeMode, const QByteArray &ports);
// The text the ticked items give.
QString fromItems(const QList<Item> &items, MergeEncoding encoding, bool fixedMergeMode);

// A port fed only by local DMX inputs takes no network universe.
bool locksUniverse(const QString &text);

// The merge byte for `text`; `shownUniverse` and `comboVisible` decide
// whether an output without a merge word still takes the network.
quint8 encode(const QString &text, MergeEncoding encoding, int shownUniverse, bool comboVisible);

// The stored byte after an edit: `before` and `after` are what `encode`
// gives for the text (and universe) as shown and as left by the user; only
// the sources that differ between them are changed in `stored`. Bits no
// source owns, and sources the user left alone, stay as the device has them.
quint8 applyChange(quint8 stored, quint8 before, quint8 after, MergeEncoding encoding);

} // namespace MergeText
