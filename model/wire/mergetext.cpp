/*
 * Translates between the merge byte of an output port, its semicolon-separated text and the
 * tickable items of a check list. An edit runs from `fromByte` to `listItems`, back through
 * `fromItems` and `encode`, and ends in `applyChange`, which moves only the changed sources into
 * the stored byte. The meaning of the bits depends on the `MergeEncoding`, so one edit needs the
 * same encoding in all these calls. The functions keep no state between calls.
 */
#include "mergetext.h"

#include <QStringList>

namespace MergeText {

namespace {

// A case-sensitive substring test, not a comparison of whole words. It works because no merge word
// is contained in another, and `locksUniverse` uses it with the shortened "Merge" and "DMX-In" to
// match whole groups.
bool has(const QString &text, const char *word)
{
    return text.contains(QLatin1String(word));
}

// The builders put a semicolon ahead of each appended word, so a text without a leading mode word
// starts with one: ";DMX-In1;Profibus" becomes "DMX-In1;Profibus".
QString dropLeadingSeparator(QString text)
{
    if (text.startsWith(QLatin1Char(';')))
        text.remove(0, 1);
    return text;
}

// Entry i belongs to bit 0x10 << i in the Classic and HtpLtp encodings. Gateway has its own bits
// for the first two, so reordering this array changes the bytes sent.
const char *const kDmxIn[] = {"DMX-In1", "DMX-In2", "DMX-In3", "DMX-In4"};

} // namespace

QString fromByte(quint8 m, MergeEncoding encoding, bool dimmerPort)
{
    QString text;
    if (encoding == MergeEncoding::Gateway) {
        // One of these four bits is enough to read as Merge4, while `encode` writes all four: 0x41
        // reads as "Merge4" and encodes as 0xC3.
        if (m & 0xC3)
            text = QStringLiteral("Merge4");
        if (m & 0x04)
            text += QLatin1String(";DMX-In1");
        if (m & 0x08)
            text += QLatin1String(";DMX-In2");
        if (m & 0x10)
            text += QLatin1String(";Profibus");
        return dropLeadingSeparator(text);
    }
    if (encoding == MergeEncoding::Classic) {
        // Bit 1 is tested first because the full Merge4 nibble, 15, contains the Single bit too.
        // 0x1F gives "Merge4;DMX-In1", 0x21 gives "Single;DMX-In2".
        if (m & 0x02)
            text = QStringLiteral("Merge4");
        else if (m & 0x01)
            text = QStringLiteral("Single");
    } else {
        text = (m & 0x08) ? QStringLiteral("LTP") : QStringLiteral("HTP");
        if (m & 0x01)
            text += QLatin1String(";Network");
    }
    for (int i = 0; i < 3; ++i)
        if (!dimmerPort && (m & (0x10 << i)))
            text += QLatin1Char(';') + QLatin1String(kDmxIn[i]);
    // DMX-In4 stays outside the loop because the dimmer port still lists it.
    if (m & 0x80)
        text += QLatin1String(";DMX-In4");
    return dropLeadingSeparator(text);
}

QList<Item> listItems(const QString &text, MergeEncoding encoding, bool fixedMergeMode, const QByteArray &ports)
{
    QList<Item> items;
    // Either word ticks the network item, whichever of the two encodings the text was written in.
    const bool networkWord = has(text, "Merge4") || has(text, "Network");
    switch (encoding) {
    case MergeEncoding::Gateway:
        for (const char *word : {"Merge4", "DMX-In1", "DMX-In2", "Profibus"})
            items.append({QLatin1String(word), has(text, word)});
        return items;
    case MergeEncoding::Classic:
        items.append({QStringLiteral("Single"), has(text, "Single")});
        items.append({QStringLiteral("Merge4"), networkWord});
        break;
    case MergeEncoding::HtpLtp:
        if (!fixedMergeMode)
            items.append({QStringLiteral("LTP"), has(text, "LTP")});
        items.append({QStringLiteral("Network"), networkWord});
        break;
    }
    for (int i = 0; i < 4; ++i) {
        const qsizetype at = qsizetype(PortBlock::Size) * i;
        // A table too short to hold block i counts as flags 0, so that port's DMX input is
        // offered.
        const quint8 flags = at < ports.size() ? quint8(ports.at(at)) : 0;
        if (flags & (PortBlock::FlagActive | PortBlock::FlagDimmer))
            continue;
        items.append({QLatin1String(kDmxIn[i]), has(text, kDmxIn[i])});
    }
    return items;
}

QString fromItems(const QList<Item> &items, MergeEncoding encoding, bool fixedMergeMode)
{
    // An item the list does not contain counts as not ticked, so ports left out by `listItems`
    // drop out of the text.
    auto ticked = [&](const char *word) {
        for (const Item &item : items)
            if (item.text == QLatin1String(word))
                return item.checked;
        return false;
    };
    QString text;
    if (encoding == MergeEncoding::Gateway) {
        if (ticked("Merge4"))
            text = QStringLiteral("Merge4");
        for (const char *word : {"DMX-In1", "DMX-In2", "Profibus"})
            if (ticked(word))
                text += QLatin1Char(';') + QLatin1String(word);
        return dropLeadingSeparator(text);
    }
    if (encoding == MergeEncoding::Classic) {
        if (ticked("Single"))
            text = QStringLiteral("Single");
        // Merge4 replaces Single when both are ticked; the text carries one of them at most.
        if (ticked("Merge4"))
            text = QStringLiteral("Merge4");
    } else if (!fixedMergeMode) {
        text = ticked("LTP") ? QStringLiteral("LTP") : QStringLiteral("HTP");
        if (ticked("Network"))
            text += QLatin1String(";Network");
    } else if (ticked("Network")) {
        text = QStringLiteral("Network");
    }
    for (const char *word : kDmxIn)
        if (ticked(word))
            text += QLatin1Char(';') + QLatin1String(word);
    return dropLeadingSeparator(text);
}

// HTP and LTP do not count as a network source: "HTP;DMX-In1" locks the universe, "Single;DMX-In1"
// and an empty text do not.
bool locksUniverse(const QString &text)
{
    return has(text, "DMX-In") && !has(text, "Merge") && !has(text, "Network") && !has(text, "Single");
}

quint8 encode(const QString &text, MergeEncoding encoding, int shownUniverse, bool comboVisible)
{
    quint8 m = 0;
    if (encoding == MergeEncoding::Gateway) {
        m = has(text, "Merge4") ? 0xC3 : 0;
        if (has(text, "DMX-In1"))
            m |= 0x04;
        if (has(text, "DMX-In2"))
            m |= 0x08;
        if (has(text, "Profibus"))
            m |= 0x10;
        return m;
    }
    if (encoding == MergeEncoding::Classic) {
        // A visible universe above 0 takes the network even without a merge word. An empty text
        // then gives 15, while "DMX-In1" gives 1 and, with its input bit, 0x11.
        if (has(text, "Single") || has(text, "Merge4") || (shownUniverse > 0 && comboVisible))
            m = (has(text, "Merge4") || text.isEmpty()) ? 15 : 1;
    } else {
        if (has(text, "Network") || (shownUniverse >= 1 && comboVisible))
            m = 1;
        // HTP has no bit of its own; it is the absence of 0x08. "LTP;Network;DMX-In2" gives 0x08 +
        // 0x01 + 0x20 = 0x29.
        if (has(text, "LTP"))
            m |= 0x08;
    }
    for (int i = 0; i < 4; ++i)
        if (has(text, kDmxIn[i]))
            m |= quint8(0x10 << i);
    return m;
}

// Compares decoded sources, not raw bytes. In HtpLtp, stored 0x13, before 0x11 and after 0x31
// differ in DMX-In2 only, so bit 0x20 is taken over and the result is 0x33; bit 0x02, which no
// source owns, survives.
quint8 applyChange(quint8 stored, quint8 before, quint8 after, MergeEncoding encoding)
{
    const PortBlocks::MergeSources was = PortBlocks::decodeMerge(before, encoding);
    const PortBlocks::MergeSources now = PortBlocks::decodeMerge(after, encoding);
    quint8 m = stored;
    auto take = [&](bool changed, quint8 bits) {
        if (changed)
            m = quint8((m & ~bits) | (after & bits));
    };
    switch (encoding) {
    case MergeEncoding::Gateway:
        take(was.merge4 != now.merge4, 0xC3);
        take(was.dmxIn[0] != now.dmxIn[0], 0x04);
        take(was.dmxIn[1] != now.dmxIn[1], 0x08);
        take(was.profibus != now.profibus, 0x10);
        // Returns before the shared loop, where 0x10 would be handled as DMX-In1 instead of
        // Profibus.
        return m;
    case MergeEncoding::Classic:
        // The low nibble is written whole: 0, 1 (Single) or 15 (Merge4).
        take(was.single != now.single || was.merge4 != now.merge4, 0x0F);
        break;
    case MergeEncoding::HtpLtp:
        take(was.network != now.network, 0x01);
        take(was.ltp != now.ltp, 0x08);
        break;
    }
    for (int i = 0; i < 4; ++i)
        take(was.dmxIn[size_t(i)] != now.dmxIn[size_t(i)], quint8(0x10 << i));
    return m;
}

} // namespace MergeText
