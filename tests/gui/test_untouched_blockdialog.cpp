// The block dialog ("Erweiterte Portkonfiguration") over every form it
// serves, with port blocks that draw every value a byte can hold: Übernehmen
// without a touch leaves the bytes (and the supply record) as they came in,
// one edit changes only the bytes of the control edited, a value a control
// cannot show is shown in the control as the device's own position, and a
// legal value the user picks there (the nearest one too) is written.

#include "modaldriver.h"
#include "sim/fakeartnetlink.h"

#include "dialogs/advancedportconfig.h"
#include "model/devices/products.h"
#include "model/devices/records.h"
#include "model/wire/portblock.h"
#include "property/propertyconfiguration.h"

#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <numeric>
#include <random>

namespace {

// One way the dialog is opened, as its callers open it.
struct Form
{
    // Shown as the test row's name in both form-driven tests.
    const char *name;
    // Counted from 1 as the dialog takes it. Without the gateway, 5 to 8 are the supply's power
    // outputs, whose blocks are 1 to 4 of their own table; powerOutput() and blockStart() do that
    // mapping.
    int port;
    bool input;
    // Handed to the dialog as it stands. The order of the names matters: universeOffset() treats
    // "sACN;Art-Net" differently from "Art-Net;sACN".
    const char *protocol;
    bool gateway = false;
    // Selects the HTP/LTP merge encoding and switches off the Art-Net universe offset. It has no
    // effect on a gateway form, where encoding() and universeOffset() look at the gateway first.
    bool newFirmware = false;
    // When set, the dialog gets a pointer to a supply record. Otherwise it gets null and the
    // record can't change.
    bool psu = false;
    bool rdmSupported = true;
    bool fixedMerge = false;
    // Block 3 carries the dimmer bit (the dimmer's output 3).
    bool dimmer = false;
    // Run through the property dialog's own port sub-dialog.
    bool property = false;
};

// The flags are given by position, so a later flag needs all the earlier ones spelled out: {8,
// false, "Art-Net", false, false, true} is gateway off, new firmware off, psu on. A new field
// belongs at the end of Form, or every longer row shifts. The row's index also seeds its random
// draw, so a row put in the middle gives the rows after it other tables.
const Form Forms[] = {
    // Four-port node.
    {"four-port out 1, Art-Net 2.09", 1, false, "Art-Net"},
    {"four-port out 2, Art-Net 2.10", 2, false, "Art-Net", false, true},
    {"four-port out 3, Art-Net;sACN 2.09, no RDM", 3, false, "Art-Net;sACN", false, false, false, false},
    {"four-port out 4, sACN 2.10, network merge", 4, false, "sACN", false, true, false, true, true},
    {"four-port out 1, AVAB/UDP", 1, false, "AVAB/UDP"},
    {"four-port out 2, ShowNet 2.10", 2, false, "ShowNet", false, true},
    {"four-port in 1, Art-Net 2.09", 1, true, "Art-Net"},
    {"four-port in 2, sACN;Art-Net 2.09", 2, true, "sACN;Art-Net"},
    {"four-port in 3, sACN 2.10, no RDM", 3, true, "sACN", false, true, false, false},
    {"four-port in 4, Art-Net;AVAB/IPX", 4, true, "Art-Net;AVAB/IPX"},
    {"four-port in 1, ShowNet", 1, true, "ShowNet"},
    // Supply node: power outputs with their record.
    {"supply out 1, sACN 2.10", 5, false, "sACN", false, true, true},
    {"supply out 4, Art-Net 2.09", 8, false, "Art-Net", false, false, true},
    {"supply out 2, Art-Net 2.10, network merge", 6, false, "Art-Net", false, true, true, true, true},
    // Dimmer: output 3 is the dimmer output.
    {"dimmer out 3, Art-Net 2.10", 3, false, "Art-Net", false, true, false, true, false, true},
    {"dimmer out 3, sACN 2.09", 3, false, "sACN", false, false, false, true, false, true},
    {"dimmer in 1, Art-Net 2.09", 1, true, "Art-Net"},
    // The property dialog's port sub-dialog.
    {"switch device out 2 (property dialog)", 2, false, "sACN", false, false, false, true, false, false, true},
    {"DMX monitor in 1 (property dialog)", 1, true, "sACN", false, false, false, true, false, false, true},
    // The older gateway's images.
    {"gateway in 1, Art-Net", 1, true, "Art-Net", true},
    {"gateway in 2, sACN", 2, true, "sACN", true},
    {"gateway out 1, Art-Net", 1, false, "Art-Net", true},
    {"gateway out 5, sACN", 5, false, "sACN", true},
    {"gateway out 8, Art-Net;sACN", 8, false, "Art-Net;sACN", true},
    {"gateway out 3, AVAB/IPX", 3, false, "AVAB/IPX", true},
};

bool powerOutput(const Form &f)
{
    // The gateway has eight ordinary outputs, so a port above 4 means a power output only when the
    // form is not a gateway.
    return !f.gateway && f.port > 4;
}

int blockStart(const Form &f)
{
    // Supply output 4 is port 8 and lands on (8 - 4) - 1 = 3 block sizes, while gateway output 5
    // keeps its own number and lands on 4 block sizes.
    return PortBlock::Size * ((powerOutput(f) ? f.port - 4 : f.port) - 1);
}

bool hasEntry(const Form &f)
{
    // Gateway outputs alone carry a transmit entry behind the blocks; gateway inputs use the plain
    // table.
    return f.gateway && !f.input;
}

int entryStart(const Form &f)
{
    // Has a meaning only when hasEntry() holds. For other forms the position would lie outside
    // their own data, so callers compute it freely but must not index with it.
    return PortBlocks::TransmitTableOffset + PortBlocks::TransmitEntrySize * (f.port - 1);
}

int tableSize(const Form &f)
{
    // The image has to match the form, because the transmit entries exist only in the larger
    // gateway output image.
    return hasEntry(f) ? PortBlocks::GatewayOutputImageSize : PortBlock::TableSize;
}

bool universeOffset(const Form &f)
{
    // Tells whether the stored universe is one above the shown one. "Art-Net" alone counts for
    // both directions, but as a second protocol it counts for inputs only: input "sACN;Art-Net"
    // gives true, output "Art-Net;sACN" and input "Art-Net;AVAB/IPX" give false.
    const QString p = QString::fromLatin1(f.protocol);
    return !f.gateway && !f.newFirmware && (p == QLatin1String("Art-Net") || (f.input && p.contains(";Art-Net")));
}

PortBlocks::MergeEncoding encoding(const Form &f)
{
    // Must be asked before the firmware: a gateway has an encoding of its own whatever newFirmware
    // says.
    if (f.gateway)
        return PortBlocks::MergeEncoding::Gateway;
    return f.newFirmware ? PortBlocks::MergeEncoding::HtpLtp : PortBlocks::MergeEncoding::Classic;
}

// Every block byte (and transmit-entry byte) runs through all 256 values
// over 256 trials, each in its own order; the rest of the table is random.
class Draw
{
public:
    // One trial for each value a byte can hold. A permutation read once from end to end then
    // yields each value exactly once.
    static constexpr int Trials = 256;

    // A fixed seed makes a failing trial come back in the next run. The permutations are settled
    // here, so the block bytes depend on seed and trial alone, while the random filler also
    // depends on how many draws came before.
    explicit Draw(quint32 seed) : rng(seed)
    {
        // Each byte position gets its own shuffled order of 0 to 255. With a shared order the
        // bytes of a block would move in step and only 256 related combinations would be seen.
        for (auto &perm : perms) {
            std::iota(perm.begin(), perm.end(), 0);
            std::shuffle(perm.begin(), perm.end(), rng);
        }
    }

    // Builds the bytes in layers: random filler everywhere, then the form's own block, then its
    // transmit entry if it has one, then the dimmer bit. The order counts, since each layer
    // overwrites the one before.
    QByteArray table(const Form &f, int trial)
    {
        // The size comes from the form, so the block and entry positions written below stay inside
        // the array.
        QByteArray t(tableSize(f), '\0');
        for (char &c : t)
            c = char(rng() & 0xFF);
        const int b = blockStart(f);
        for (int i = 0; i < PortBlock::Size; ++i)
            t[b + i] = char(perms[size_t(i)][size_t(trial % Trials)]);
        // The entry's permutations follow the block's in `perms`, hence the index PortBlock::Size
        // + i.
        if (hasEntry(f)) {
            for (int i = 0; i < PortBlocks::TransmitEntrySize; ++i)
                t[entryStart(f) + i] = char(perms[size_t(PortBlock::Size + i)][size_t(trial % Trials)]);
        }
        // Byte 20 is the first byte of block 3. The bit is forced on after the draw because a
        // dimmer form without it would not be a dimmer output; the other seven bits stay as drawn.
        if (f.dimmer)
            t[20] = char(quint8(t[20]) | PortBlock::FlagDimmer);
        return t;
    }

    // Makes a supply record with values inside and outside what a control may offer. The status
    // text takes a number from the same generator as table(), so calling the two in another order
    // changes the later filler.
    PSUSetup supply(int trial)
    {
        // Eleven currents against eight channels: the lengths share no factor, so over 256
        // consecutive trials each current meets each channel.
        static const float currents[] = {0.0f, 0.05f, 0.1f, 2.5f, 2.55f, 10.0f, 10.05f, 19.3f, 255.5f, -1.0f, 7.25f};
        static const int channels[] = {0, 1, 17, 512, 513, -3, 65535, 100000};
        PSUSetup psu;
        psu.setMax_Current(currents[size_t(trial) % std::size(currents)]);
        // Uses the order of the block's first byte, so the control mode also runs through all 256
        // values.
        psu.setCtrlmode(quint8(perms[0][size_t(trial % Trials)]));
        psu.setChannel(channels[size_t(trial) % std::size(channels)]);
        psu.setStatus(QString::number(rng() & 0xFFFF));
        // Fixed values that no control in this test edits. They are there to show that the rest of
        // the record comes back as it was.
        psu.setSec_voltage(23.5f);
        psu.setCurrent_PSU(1.25f);
        return psu;
    }

private:
    std::mt19937 rng;
    std::array<std::array<quint8, 256>, PortBlock::Size + PortBlocks::TransmitEntrySize> perms{};
};

template <typename T>
T *child(QWidget *w, const char *name)
{
    // A missing widget ends the whole run through qFatal, so callers use the result without a null
    // check. A renamed or retyped widget therefore shows up as an abort and not as a failed row.
    T *c = w->findChild<T *>(QLatin1String(name));
    if (!c)
        qFatal("no widget %s", name);
    return c;
}

struct Outcome
{
    // Stays false when Übernehmen did not close the dialog with acceptance; the tests look at it
    // before they compare bytes.
    bool accepted = false;
    QByteArray bytes;
    // The record the dialog worked on. For forms that hand over no record it is still the one
    // passed in.
    PSUSetup psu;
};

// Opens the dialog as the form's caller does, runs `edit` on it while it is
// shown, then presses Übernehmen.
Outcome run(const Form &f, const QByteArray &table, const PSUSetup &psuIn,
            const std::function<void(advancedportconfig *)> &edit)
{
    Outcome out;
    // Copied before the dialog exists, because the dialog gets a pointer to this copy and writes
    // into it. The caller's record stays untouched for the comparison.
    out.psu = psuIn;
    // Shared by both ways of opening, so edit and Übernehmen happen in the same order in each. An
    // empty `edit` means no touch at all.
    auto press = [&](advancedportconfig *d) {
        if (edit)
            edit(d);
        QTest::mouseClick(child<QPushButton>(d, "Apply_btn"), Qt::LeftButton);
    };
    // The sub-dialog runs modally inside port(), which returns only once it is closed. The driver
    // therefore has to exist before the call, and `press` runs from it while the call is waiting.
    if (f.property) {
        ModalDriver<advancedportconfig> driver(press);
        const std::optional<QByteArray> back = PropertyConfiguration::defaultSubDialogs().port(
            nullptr, table, f.port, f.input, QString::fromLatin1(f.protocol));
        // Both are needed: the driver must have met the dialog, and the call must have handed
        // bytes back. An empty optional counts as not accepted.
        out.accepted = driver.ran && back.has_value();
        out.bytes = back.value_or(QByteArray());
        return out;
    }
    advancedportconfig d(nullptr, table, f.port, f.input, QString::fromLatin1(f.protocol), f.psu ? &out.psu : nullptr,
                         f.gateway, f.newFirmware);
    // These two are members and not constructor arguments, so they are set between construction
    // and show().
    d.rdmSupported = f.rdmSupported;
    d.fixedMergeMode = f.fixedMerge;
    // show() returns at once, unlike exec(), so the edit and the click can follow in plain
    // sequence. The dialog must be on screen because editable() asks for visible widgets.
    d.show();
    press(&d);
    // A QDialog's result is Rejected until it is accepted, so a click that was refused gives false
    // here.
    out.accepted = d.result() == QDialog::Accepted;
    out.bytes = d.portBytes;
    return out;
}

QString hex(const QByteArray &bytes, int from, int count)
{
    // mid() cuts off at the end of the data, so a range that reaches too far gives a shorter text
    // and no error.
    return QString::fromLatin1(bytes.mid(from, count).toHex(' '));
}

// The first byte that differs, as "byte i: before → after".
QString firstDifference(const QByteArray &before, const QByteArray &after, const QSet<int> &allowed = {})
{
    // Sizes are settled first because the loop below indexes both arrays with one counter.
    if (before.size() != after.size())
        return QStringLiteral("size %1 → %2").arg(before.size()).arg(after.size());
    // Stops at the first unexpected difference. Positions in `allowed` are skipped even if they
    // changed, and an empty text means there is nothing to complain about.
    for (int i = 0; i < before.size(); ++i) {
        if (before[i] != after[i] && !allowed.contains(i))
            return QStringLiteral("byte %1: 0x%2 → 0x%3")
                .arg(i)
                .arg(quint8(before[i]), 2, 16, QLatin1Char('0'))
                .arg(quint8(after[i]), 2, 16, QLatin1Char('0'));
    }
    return {};
}

bool editable(QWidget *w)
{
    // isVisible() is also false while a parent is hidden, so this holds only for a control the
    // user could reach in the shown dialog.
    return w->isVisible() && w->isEnabled();
}

// Up one step, or down at the top; false when the range holds one value.
// A device's value above the range lies above the top: the first step up
// from it is refused, so the edit steps down.
bool step(QAbstractSpinBox *spin, int value, int minimum, int maximum)
{
    // With one value in the range no key can change anything. The caller then reports that the
    // edit does not apply.
    if (minimum == maximum)
        return false;
    // The prefix marks a spin box that stands on the device's own position. There the value() is
    // only that position, so the true number has to be read from the text.
    const QString reported = QString::fromUtf8("vom Gerät: ");
    // Takes the number between the prefix and the next space, which drops a unit. "vom Gerät: 259"
    // with a top of 10 gives 259 > 10, so true; "vom Gerät: -128" gives false and the step goes
    // up.
    const bool above = spin->text().startsWith(reported)
                       && spin->text().mid(reported.size()).section(QLatin1Char(' '), 0, 0).toDouble() > maximum;
    spin->setFocus();
    // A real key press, so the spin box handles it as it does a user's input. Up is the normal
    // way; Down is for a value at the top or a device value above it.
    QTest::keyClick(spin, value < maximum && !above ? Qt::Key_Up : Qt::Key_Down);
    return true;
}

// What one edit may change and must write.
struct Expect
{
    // Remains false when the control was hidden, disabled or could not be moved; the trial is then
    // skipped and not counted.
    bool applies = false;
    // Positions in the whole table, not within the block. A byte listed here may also stay as it
    // was; only `exact` demands a value.
    QSet<int> bytes;             // may differ
    QMap<int, quint8> exact;     // must hold
    // Looked at only when the merge byte is in `bytes`. With 0 the byte is listed but no bit of it
    // may change.
    quint8 mergeBits = 0;        // bits of the merge byte that may change
    // Runs after the dialog has been closed, so it must capture values and never a widget.
    std::function<QString(const Outcome &)> check; // further checks; empty text: fine
};

quint8 wordBits(const QString &word, PortBlocks::MergeEncoding e)
{
    using E = PortBlocks::MergeEncoding;
    // The four inputs are neighbouring bits that start at a different place per encoding: DMX-In2
    // is 0x04 << 1 = 0x08 on the gateway and 0x10 << 1 = 0x20 elsewhere.
    for (int i = 0; i < 4; ++i)
        if (word == QStringLiteral("DMX-In%1").arg(i + 1))
            return e == E::Gateway ? quint8(0x04 << i) : quint8(0x10 << i);
    if (word == QLatin1String("Profibus"))
        return 0x10;
    if (word == QLatin1String("LTP"))
        return 0x08;
    if (word == QLatin1String("Network"))
        return 0x01;
    // Words not matched above end here. For the gateway the network source is spread over the two
    // top and the two bottom bits; in the other encodings it fills the low half of the byte.
    if (e == E::Gateway)
        return 0xC3; // Merge4
    return 0x0F;     // Single, Merge4
}

quint8 networkBits(PortBlocks::MergeEncoding e)
{
    using E = PortBlocks::MergeEncoding;
    // The bits that switching the network on or off may touch besides the edited control's own.
    // The gateway has none, so there a universe edit must leave the merge byte exactly as it was.
    return e == E::Classic ? 0x0F : e == E::HtpLtp ? 0x01 : 0x00;
}

bool hasNetworkWord(const QString &text)
{
    // Searches inside the text because the combo box shows several sources joined, as in
    // "HTP;Network".
    return text.contains(QLatin1String("Merge4")) || text.contains(QLatin1String("Single"))
        || text.contains(QLatin1String("Network"));
}

bool locks(const QString &text)
{
    // True when the output is fed from DMX inputs alone. "DMX-In1" locks, "DMX-In1;Network" does
    // not. Passing from one state to the other lets a merge edit reach the universe bytes as well.
    return text.contains(QLatin1String("DMX-In")) && !hasNetworkWord(text);
}

// The universe the field shows: the device's own on the position it gets
// when the field's range cannot hold it.
int shownUniverse(const QSpinBox *spin)
{
    const QString reported = QString::fromUtf8("vom Gerät: ");
    // value() would return the substitute position for "vom Gerät: 300", so the text is converted
    // instead, giving 300. toInt() wants nothing but digits after the prefix; a unit behind the
    // number would turn the result into 0.
    return spin->text().startsWith(reported) ? spin->text().mid(reported.size()).toInt() : spin->value();
}

// Widget names, except "merge", which stands for mergemode_cb and its list of sources. Each entry
// needs a branch in editOne(): a name without one would run through to `applies` with nothing
// edited and nothing expected.
const char *const Controls[] = {"uni_spin",      "sub_spin",     "merge",          "Behav_cb",  "RDM_check",
                                "RDMdisc_check", "mode_check",   "timeout_spin",   "prio_edit", "unitx_spin",
                                "subtx_spin",    "Maxcurr_spin", "Controlmode_cb", "PSUchannel_spin"};

// Makes one edit of `control` on the running dialog and says what it may
// change.
Expect editOne(advancedportconfig *d, const Form &f, const QString &control, const QByteArray &table, int trial)
{
    // Starts as "does not apply", and each early return below hands it back in that state.
    Expect x;
    const int b = blockStart(f);
    // Computed for all forms but used only in branches whose control belongs to a transmit entry.
    const int e = entryStart(f);
    const auto enc = encoding(f);
    if (control == QLatin1String("uni_spin")) {
        auto *s = child<QSpinBox>(d, "uni_spin");
        // editable() comes first so that a hidden field receives no key presses.
        if (!editable(s) || !step(s, s->value(), s->minimum(), s->maximum()))
            return x;
        // Taken after the step, so this is the new value. With the Art-Net offset a shown 15 is
        // stored as 16, bytes 0x00 0x10; without it as 0x00 0x0F. The high byte comes first.
        const quint16 stored = PortBlocks::storedUniverse(quint16(s->value()), universeOffset(f));
        x.bytes = {b + 2, b + 3};
        x.exact = {{b + 2, quint8(stored >> 8)}, {b + 3, quint8(stored)}};
        // An output without a network source takes the network with a universe.
        const QString merge = child<QComboBox>(d, "mergemode_cb")->currentText();
        if (!f.input && !hasNetworkWord(merge)) {
            x.bytes.insert(b + 5);
            // A permission, not a demand: the merge byte may change in these bits only, and it
            // isn't listed in `exact`.
            x.mergeBits = networkBits(enc);
        }
    } else if (control == QLatin1String("sub_spin")) {
        auto *s = child<QSpinBox>(d, "sub_spin");
        if (!editable(s) || !step(s, s->value(), s->minimum(), s->maximum()))
            return x;
        x.bytes = {b + 1};
        // The conversion keeps the low eight bits, so a negative gateway sub-net is expected as
        // its two's complement byte.
        x.exact = {{b + 1, quint8(s->value())}};
    } else if (control == QLatin1String("merge")) {
        auto *combo = child<QComboBox>(d, "mergemode_cb");
        if (!editable(combo))
            return x;
        const QString before = combo->currentText();
        // The signal is emitted by hand, and the list of sources is looked up only afterwards. If
        // no list is found, or an empty one, the trial counts as not applied.
        Q_EMIT combo->textHighlighted(before);
        auto *list = d->findChild<QListWidget *>();
        if (!list || list->count() == 0)
            return x;
        // The trial number walks through the list, so successive trials tick different sources:
        // with six entries, trial 7 takes the second one.
        QListWidgetItem *item = list->item(trial % list->count());
        const QString word = item->text();
        // The opposite of the present state, so the edit always changes the tick, in whichever
        // direction the drawn byte leaves open.
        const bool on = item->checkState() != Qt::Checked;
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        // The click goes to a corner of the dialog itself and not to the list. Only after it is
        // the text read again, so `before` and `after` enclose the whole edit.
        QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(2, 2));
        const QString after = combo->currentText();
        x.bytes = {b + 5};
        x.mergeBits = wordBits(word, enc);
        // When the output changes between "inputs only" and anything else, the universe may be
        // cleared or set and the network bits may follow, so both are permitted on top of the
        // word's own bits.
        if (locks(before) != locks(after)) {
            x.bytes.insert(b + 2);
            x.bytes.insert(b + 3);
            x.mergeBits |= networkBits(enc);
        }
        // The ticked source reaches the byte (a Single under Merge4 has no
        // effect of its own).
        const bool single = word == QLatin1String("Single");
        // Unticking the network word of an output with a universe leaves the
        // network on: an output with a universe takes it.
        const bool networkWord = word == QLatin1String("Merge4") || word == QLatin1String("Network");
        // shownUniverse() is needed here, since a universe outside the field's range would
        // otherwise be judged by its substitute position.
        const bool universeKeepsNetwork = !f.gateway && networkWord && !on
            && shownUniverse(child<QSpinBox>(d, "uni_spin")) > 0;
        if (!single && !universeKeepsNetwork) {
            const quint8 bits = wordBits(word, enc);
            // Captures by value, because it is called after this function has returned.
            x.check = [=](const Outcome &o) -> QString {
                const quint8 m = quint8(o.bytes[b + 5]);
                // In the classic encoding the network words share the low half of the byte with
                // other sources, so only bit 0x02 decides. Elsewhere a single bit of the mask
                // counts as set: for an unticked gateway Merge4, a remaining 0xC0 would still
                // fail.
                const bool set = (enc == PortBlocks::MergeEncoding::Classic && bits == 0x0F) ? (m & 0x02) : (m & bits);
                if (set == on)
                    return QString();
                return QStringLiteral("merge byte 0x%1 after %2 %3")
                    .arg(m, 2, 16, QLatin1Char('0'))
                    .arg(QLatin1String(on ? "ticking" : "unticking"), word);
            };
        }
    } else if (control == QLatin1String("Behav_cb")) {
        auto *c = child<QComboBox>(d, "Behav_cb");
        if (!editable(c))
            return x;
        // Moves to the next entry and wraps at the end. With nothing selected the index is -1 and
        // the first entry is taken.
        const int index = (c->currentIndex() + 1) % c->count();
        c->setCurrentIndex(index);
        const QString text = c->itemText(index);
        x.bytes = {b + 7};
        // Judged by the entry's text and not by its index, so an extra entry for the device's
        // value can't shift the result. On inputs the same byte is the low half of the time-out.
        x.exact = {{b + 7, quint8(text == QLatin1String("HOLD") ? 1 : text == QLatin1String("ZERO") ? 2 : 0)}};
    } else if (control == QLatin1String("RDM_check") || control == QLatin1String("RDMdisc_check")) {
        auto *c = child<QCheckBox>(d, qPrintable(control));
        if (!editable(c))
            return x;
        c->click();
        const quint8 bit = control == QLatin1String("RDM_check") ? 0x80 : 0x40;
        x.bytes = {b};
        // Flips one bit of the byte as it came in and keeps the other seven: 0xC1 becomes 0x41 for
        // RDM_check and 0x81 for RDMdisc_check.
        x.exact = {{b, quint8(quint8(table[b]) ^ bit)}};
    } else if (control == QLatin1String("mode_check")) {
        auto *c = child<QCheckBox>(d, "mode_check");
        if (!editable(c))
            return x;
        c->click();
        x.bytes = {b + 2, b + 3};
        // Unticked means universe 0 in the table, written without the Art-Net offset. The offset
        // applies only to the ticked case below.
        quint16 stored = 0;
        // Ticking writes back the universe the field shows, including one the field can't hold as
        // a value.
        if (c->isChecked())
            stored = PortBlocks::storedUniverse(quint16(shownUniverse(child<QSpinBox>(d, "uni_spin"))),
                                                universeOffset(f));
        x.exact = {{b + 2, quint8(stored >> 8)}, {b + 3, quint8(stored)}};
    } else if (control == QLatin1String("timeout_spin")) {
        auto *s = child<QSpinBox>(d, "timeout_spin");
        if (!editable(s) || !step(s, s->value(), s->minimum(), s->maximum()))
            return x;
        x.bytes = {b + 6, b + 7};
        // A time-out set by hand fits into the low byte, so the high byte must become 0. A device
        // value of 0x0103 stepped to 10 therefore ends as 0x00 0x0A, not 0x01 0x0A.
        x.exact = {{b + 6, 0}, {b + 7, quint8(s->value())}};
    } else if (control == QLatin1String("prio_edit")) {
        auto *p = child<QLineEdit>(d, "prio_edit");
        if (!editable(p))
            return x;
        // Picks a number that differs from the text in the field; retyping the same one would not
        // be an edit.
        const QString typed = p->text() == QLatin1String("57") ? QStringLiteral("58") : QStringLiteral("57");
        p->selectAll();
        QTest::keyClicks(p, typed);
        // A gateway output keeps this priority in the last byte of its transmit entry. All other
        // forms keep it as two bytes in the block, of which the high one must be cleared.
        if (hasEntry(f)) {
            x.bytes = {e + 3};
            x.exact = {{e + 3, quint8(typed.toInt())}};
        } else {
            x.bytes = {b + 8, b + 9};
            x.exact = {{b + 8, 0}, {b + 9, quint8(typed.toInt())}};
        }
    } else if (control == QLatin1String("unitx_spin")) {
        auto *s = child<QSpinBox>(d, "unitx_spin");
        if (!editable(s) || !step(s, s->value(), s->minimum(), s->maximum()))
            return x;
        x.bytes = {e + 1, e + 2};
        // The transmit universe is stored as shown, high byte first and without the Art-Net
        // offset: 520 gives 0x02 0x08.
        x.exact = {{e + 1, quint8(s->value() >> 8)}, {e + 2, quint8(s->value())}};
    } else if (control == QLatin1String("subtx_spin")) {
        auto *s = child<QSpinBox>(d, "subtx_spin");
        if (!editable(s) || !step(s, s->value(), s->minimum(), s->maximum()))
            return x;
        x.bytes = {e};
        x.exact = {{e, quint8(s->value())}};
    } else if (control == QLatin1String("Maxcurr_spin")) {
        auto *s = child<QDoubleSpinBox>(d, "Maxcurr_spin");
        if (!editable(s))
            return x;
        s->setFocus();
        // step() works with whole numbers, so this field with decimals chooses its direction
        // itself: up, or down from the top.
        QTest::keyClick(s, s->value() < s->maximum() ? Qt::Key_Up : Qt::Key_Down);
        // Narrowed to float because the record stores a float. Comparing with the double would
        // fail for values such as 0.1 that neither type holds exactly.
        const float value = float(s->value());
        x.check = [value](const Outcome &o) {
            return o.psu.getMax_Current() == value
                ? QString()
                : QStringLiteral("maximum current %1, shown %2").arg(o.psu.getMax_Current()).arg(value);
        };
    } else if (control == QLatin1String("Controlmode_cb")) {
        auto *c = child<QComboBox>(d, "Controlmode_cb");
        if (!editable(c))
            return x;
        // With nothing selected, max() lifts -1 to 0 and the second entry is chosen. The record is
        // expected to hold the entry's index.
        const int index = (std::max(c->currentIndex(), 0) + 1) % c->count();
        c->setCurrentIndex(index);
        x.check = [index](const Outcome &o) {
            return o.psu.getCtrlmode() == index
                ? QString()
                : QStringLiteral("control mode %1, chosen %2").arg(o.psu.getCtrlmode()).arg(index);
        };
    } else if (control == QLatin1String("PSUchannel_spin")) {
        auto *s = child<QSpinBox>(d, "PSUchannel_spin");
        if (!editable(s) || !step(s, s->value(), s->minimum(), s->maximum()))
            return x;
        const int value = s->value();
        x.check = [value](const Outcome &o) {
            return o.psu.getChannel() == value ? QString()
                                               : QStringLiteral("channel %1, shown %2").arg(o.psu.getChannel()).arg(value);
        };
    }
    // Reached only after an edit was really made, since each branch that could not do it has
    // returned before.
    x.applies = true;
    return x;
}

// The supply record's fields an edit of `control` may change.
bool supplyEqualBut(const PSUSetup &a, const PSUSetup &b, const QString &control)
{
    // The edited field is excused and every other one must match exactly. Comparing floats with ==
    // is right here because unedited values should be handed through and not recalculated. For a
    // control outside the supply all fields are compared.
    return (control == QLatin1String("Maxcurr_spin") || a.getMax_Current() == b.getMax_Current())
        && (control == QLatin1String("Controlmode_cb") || a.getCtrlmode() == b.getCtrlmode())
        && (control == QLatin1String("PSUchannel_spin") || a.getChannel() == b.getChannel())
        && a.getStatus() == b.getStatus() && a.getSec_voltage() == b.getSec_voltage()
        && a.getCurrent_PSU() == b.getCurrent_PSU();
}

QString describe(const PSUSetup &p)
{
    return QStringLiteral("%1 A, mode %2, channel %3").arg(p.getMax_Current()).arg(p.getCtrlmode()).arg(p.getChannel());
}

// The controls a form shows for a port that is on.
QStringList shownControls(const Form &f)
{
    // Starts from zeros and writes one block with ordinary values, so that no control is missing
    // merely because the port is off or its value is odd.
    QByteArray table(tableSize(f), '\0');
    PortBlock block;
    block.setFlags(PortBlock::FlagActive);
    block.setUniverse(5);
    block.setMergeMode(0x02);
    block.setTimeout(2);
    block.setPriority(100);
    // The block index counts from 0, and supply outputs 5 to 8 go to blocks 0 to 3, the same
    // mapping as in blockStart().
    block.writeTo(table, (powerOutput(f) ? f.port - 4 : f.port) - 1);
    PSUSetup psu;
    // Opened directly for every form, also for those that run() sends through the property dialog,
    // because only the set of visible controls is wanted.
    advancedportconfig d(nullptr, table, f.port, f.input, QString::fromLatin1(f.protocol), f.psu ? &psu : nullptr,
                         f.gateway, f.newFirmware);
    d.rdmSupported = f.rdmSupported;
    d.fixedMergeMode = f.fixedMerge;
    d.show();
    QStringList shown;
    for (const char *control : Controls) {
        const char *widget = qstrcmp(control, "merge") == 0 ? "mergemode_cb" : control;
        // Visible is enough for a row. Whether the control can also be edited depends on the drawn
        // bytes and is found out in each trial.
        if (child<QWidget>(&d, widget)->isVisible())
            shown << QString::fromLatin1(control);
    }
    return shown;
}

} // namespace

// QtTest calls each slot once per row and takes the rows from the slot with the same name and
// "_data" at the end, so the two have to be renamed together.
class TestUntouchedBlockDialog : public QObject
{
    Q_OBJECT
private slots:
    void untouchedApplyKeepsEverything_data();
    void untouchedApplyKeepsEverything();
    void oneEditChangesOnlyItsBytes_data();
    void oneEditChangesOnlyItsBytes();
    void gatewayUniverseEditKeepsMergeAndTransmit_data();
    void gatewayUniverseEditKeepsMergeAndTransmit();
    void controlNamesDeviceValue_data();
    void controlNamesDeviceValue();
    void nearestLegalValueWritten_data();
    void nearestLegalValueWritten();
    void propertyDialogUntouchedHasNoChange_data();
    void propertyDialogUntouchedHasNoChange();
};

void TestUntouchedBlockDialog::untouchedApplyKeepsEverything_data()
{
    // Only the index travels through the data table; the test fetches the form from Forms again.
    QTest::addColumn<int>("form");
    for (int i = 0; i < int(std::size(Forms)); ++i)
        QTest::newRow(Forms[i].name) << i;
}

void TestUntouchedBlockDialog::untouchedApplyKeepsEverything()
{
    QFETCH(int, form);
    const Form &f = Forms[form];
    // The form is part of the seed, so each form sees its own tables, and the base differs from
    // the one used for the edits.
    Draw draw(0x5EED0000u + quint32(form));
    for (int trial = 0; trial < Draw::Trials; ++trial) {
        // Table before supply record, in every trial: both draw from one generator, and swapping
        // them would change the filler of the following trials.
        const QByteArray table = draw.table(f, trial);
        const PSUSetup psu = draw.supply(trial);
        // The empty braces make an empty function, which run() takes as "press Übernehmen at
        // once".
        const Outcome o = run(f, table, psu, {});
        QVERIFY2(o.accepted, qPrintable(QStringLiteral("trial %1 not accepted").arg(trial)));
        // No position is excused, so the blocks of the other ports and the rest of the image are
        // compared too.
        const QString diff = firstDifference(table, o.bytes);
        QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("trial %1, block %2: %3")
                                                 .arg(trial)
                                                 .arg(hex(table, blockStart(f), PortBlock::Size), diff)));
        QVERIFY2(o.psu == psu, qPrintable(QStringLiteral("trial %1: supply %2 → %3")
                                               .arg(trial)
                                               .arg(describe(psu), describe(o.psu))));
    }
}


void TestUntouchedBlockDialog::oneEditChangesOnlyItsBytes_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("control");
    // One row per form and visible control, so a failure names both. The dialogs are opened here
    // already, while the rows are being collected.
    for (int i = 0; i < int(std::size(Forms)); ++i)
        for (const QString &control : shownControls(Forms[i]))
            QTest::addRow("%s: %s", Forms[i].name, qPrintable(control)) << i << control;
}

void TestUntouchedBlockDialog::oneEditChangesOnlyItsBytes()
{
    QFETCH(int, form);
    QFETCH(QString, control);
    const Form &f = Forms[form];
    Draw draw(0xED170000u + quint32(form));
    // Each trial opens a dialog for every form and control, so fewer trials run here than in the
    // untouched test.
    constexpr int Trials = 24;
    int applied = 0;
    for (int trial = 0; trial < Trials; ++trial) {
        // Spread the drawn bytes over all 256 values.
        const int drawn = trial * 11;
        // The last trial draws number 23 * 11 = 253, still below 256, so no index wraps and each
        // block byte takes 24 different values.
        const QByteArray table = draw.table(f, drawn);
        const PSUSetup psu = draw.supply(drawn);
        Expect x;
        // `x` is filled while the dialog is open and read after run() has returned. editOne() gets
        // the plain trial number, which it uses to walk through the merge list.
        const Outcome o = run(f, table, psu, [&](advancedportconfig *d) { x = editOne(d, f, control, table, trial); });
        if (!x.applies)
            continue;
        ++applied;
        const QString at =
            QStringLiteral("trial %1, block %2").arg(trial).arg(hex(table, blockStart(f), PortBlock::Size));
        QVERIFY2(o.accepted, qPrintable(at));
        // Anything outside the edit's own bytes must be as before, including the neighbouring
        // blocks.
        const QString diff = firstDifference(table, o.bytes, x.bytes);
        QVERIFY2(diff.isEmpty(), qPrintable(at + QStringLiteral(": ") + diff));
        // The positions that have to hold a definite value; being allowed to change is not enough
        // for them.
        for (auto it = x.exact.cbegin(); it != x.exact.cend(); ++it)
            QVERIFY2(quint8(o.bytes[it.key()]) == it.value(),
                     qPrintable(at + QStringLiteral(": byte %1 is 0x%2, the edit writes 0x%3")
                                         .arg(it.key())
                                         .arg(quint8(o.bytes[it.key()]), 2, 16, QLatin1Char('0'))
                                         .arg(it.value(), 2, 16, QLatin1Char('0'))));
        const int m = blockStart(f) + 5;
        if (x.bytes.contains(m) && !x.exact.contains(m)) {
            // The exclusive-or leaves the bits that differ. With mergeBits 0x0F, going from 0xC3
            // to 0xCF changes 0x0C and passes, while 0xC3 to 0x8F also changes 0x40 and fails.
            const quint8 changed = quint8(table[m]) ^ quint8(o.bytes[m]);
            QVERIFY2((changed & ~x.mergeBits) == 0,
                     qPrintable(at + QStringLiteral(": merge byte 0x%1 → 0x%2")
                                         .arg(quint8(table[m]), 2, 16, QLatin1Char('0'))
                                         .arg(quint8(o.bytes[m]), 2, 16, QLatin1Char('0'))));
        }
        if (x.check) {
            const QString wrong = x.check(o);
            QVERIFY2(wrong.isEmpty(), qPrintable(at + QStringLiteral(": ") + wrong));
        }
        QVERIFY2(supplyEqualBut(psu, o.psu, control),
                 qPrintable(at + QStringLiteral(": supply %1 → %2").arg(describe(psu), describe(o.psu))));
    }
    // Without this a row whose control was disabled in all trials would pass without having tested
    // anything.
    QVERIFY2(applied > 0, "the control was never editable");
}

void TestUntouchedBlockDialog::gatewayUniverseEditKeepsMergeAndTransmit_data()
{
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<int>("merge");
    QTest::addColumn<int>("txSubnet");
    // All combinations, 3 * 7 * 3 = 63 rows. The sub-net values have the top bit set and so are
    // negative when read as signed bytes.
    for (const char *protocol : {"Art-Net", "sACN", "Art-Net;sACN"})
        for (const int merge : {0xC0, 0x40, 0x80, 0x41, 0xC2, 0xE0, 0x02})
            for (const int sub : {0x80, 0xFF, 0x8F})
                QTest::addRow("%s, merge 0x%02X, TX sub-net 0x%02X", protocol, merge, sub)
                    << QString::fromLatin1(protocol) << merge << sub;
}

// OUT 1 of the older gateway, universe 512 typed as 520: only the universe
// bytes change.
void TestUntouchedBlockDialog::gatewayUniverseEditKeepsMergeAndTransmit()
{
    QFETCH(QString, protocol);
    QFETCH(int, merge);
    QFETCH(int, txSubnet);
    QByteArray image(PortBlocks::GatewayOutputImageSize, '\0');
    PortBlock block;
    block.setFlags(0x01);
    block.setSubnet(0);
    // 512 is 0x0200, and going to 520 (0x0208) changes the low byte only, so any other difference
    // is a side effect.
    block.setUniverse(512);
    block.setMergeMode(quint8(merge));
    block.writeTo(image, 0);
    // Sub-net, universe 7 and priority 100 of output 1. They differ from the block's values, so
    // copying from block to entry would be noticed.
    PortBlocks::TransmitEntry{quint8(txSubnet), 7, 100}.writeTo(image, 0);
    advancedportconfig d(nullptr, image, 1, false, protocol, nullptr, true, false);
    d.show();
    auto *uni = child<QSpinBox>(&d, "uni_spin");
    // Makes sure the field starts from the stored universe; otherwise the typed value would prove
    // little.
    QCOMPARE(uni->value(), 512);
    uni->selectAll();
    // Typed key by key over the selected text, so the field passes through 5 and 52 before it
    // reaches 520. What those steps set off must not remain in the merge byte or the transmit
    // entry.
    QTest::keyClicks(uni, QStringLiteral("520"));
    QCOMPARE(uni->value(), 520);
    QTest::mouseClick(child<QPushButton>(&d, "Apply_btn"), Qt::LeftButton);
    QByteArray expected = image;
    expected[2] = char(520 >> 8);
    expected[3] = char(520 & 0xFF);
    // The block and the transmit entry are compared first as hex text, which makes a failure
    // readable. The last comparison covers the whole image.
    QCOMPARE(hex(d.portBytes, 0, 10), hex(expected, 0, 10));
    QCOMPARE(hex(d.portBytes, 80, 4), hex(expected, 80, 4));
    QCOMPARE(d.portBytes, expected);
}

void TestUntouchedBlockDialog::controlNamesDeviceValue_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("input");
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<bool>("gateway");
    QTest::addColumn<bool>("newFirmware");
    // Counted from the start of the port's block. Values from 80 on mean the transmit table and
    // are used as a position in the image, which fits because those rows use output 1.
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("named");
    const QByteArray on = QByteArray::fromHex("01");
    // Block bytes from `offset` of block `port`; the rest of the block as a
    // port that is on.
    QTest::newRow("classic merge 0xC3") << 1 << false << "sACN" << false << false << 5 << QByteArray::fromHex("c3")
                                        << "mergemode_cb" << "vom Gerät: 0xC3";
    QTest::newRow("gateway merge 0xC0") << 1 << false << "Art-Net" << true << false << 5 << QByteArray::fromHex("c0")
                                        << "mergemode_cb" << "vom Gerät: 0xC0";
    QTest::newRow("signal loss 3") << 2 << false << "sACN" << false << true << 7 << QByteArray::fromHex("03")
                                   << "Behav_cb" << "vom Gerät: 3";
    // Two bytes, high one first: 0x0103 is 256 + 3 = 259.
    QTest::newRow("input time-out 0x0103") << 1 << true << "sACN" << false << true << 6
                                           << QByteArray::fromHex("0103") << "timeout_spin" << "vom Gerät: 259";
    QTest::newRow("input time-out 0") << 1 << true << "sACN" << false << true << 6 << QByteArray::fromHex("0000")
                                      << "timeout_spin" << "vom Gerät: 0";
    // New firmware stores the universe without an offset, so 0x012C is named as 300 and not as
    // 299.
    QTest::newRow("universe 300, Art-Net 2.10") << 1 << false << "Art-Net" << false << true << 2
                                                << QByteArray::fromHex("012c") << "uni_spin" << "vom Gerät: 300";
    // Outside the gateway the sub-net byte is unsigned, so 0xC8 is 200. In the next row the
    // gateway's 0x80 is signed and reads -128.
    QTest::newRow("sub-net 200") << 1 << false << "Art-Net" << false << false << 1 << QByteArray::fromHex("c8")
                                 << "sub_spin" << "vom Gerät: 200";
    QTest::newRow("gateway sub-net 0x80") << 1 << false << "Art-Net" << true << false << 1
                                          << QByteArray::fromHex("80") << "sub_spin" << "vom Gerät: -128";
    QTest::newRow("input priority 0") << 1 << true << "sACN" << false << true << 8 << QByteArray::fromHex("0000")
                                      << "prio_edit" << "vom Gerät: 0";
    QTest::newRow("input priority 0x0164") << 1 << true << "sACN" << false << true << 8
                                           << QByteArray::fromHex("0164") << "prio_edit" << "vom Gerät: 356";
    // Transmit entry of gateway output 1 (offset from the block's start).
    QTest::newRow("gateway TX sub-net 0x80") << 1 << false << "Art-Net" << true << false << 80
                                             << QByteArray::fromHex("80") << "subtx_spin" << "vom Gerät: -128";
    QTest::newRow("gateway TX universe 65535") << 1 << false << "Art-Net" << true << false << 81
                                               << QByteArray::fromHex("ffff") << "unitx_spin" << "vom Gerät: 65535";
    QTest::newRow("gateway input time-out 300") << 2 << true << "Art-Net" << true << false << 6
                                                << QByteArray::fromHex("012c") << "timeout_spin" << "vom Gerät: 300";
}

void TestUntouchedBlockDialog::controlNamesDeviceValue()
{
    QFETCH(int, port);
    QFETCH(bool, input);
    QFETCH(QString, protocol);
    QFETCH(bool, gateway);
    QFETCH(bool, newFirmware);
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, control);
    QFETCH(QString, named);
    // Only gateway outputs need the larger image; the same rule as in tableSize().
    QByteArray table(gateway && !input ? PortBlocks::GatewayOutputImageSize : PortBlock::TableSize, '\0');
    const int b = PortBlock::Size * (port - 1);
    PortBlock block;
    block.setFlags(0x01);
    block.setUniverse(5);
    // The merge byte each encoding writes for "Merge4" or "HTP;Network".
    block.setMergeMode(gateway ? 0xC3 : newFirmware ? 0x01 : 0x0F);
    block.setTimeout(2);
    block.setPriority(100);
    block.writeTo(table, port - 1);
    const int at = offset >= PortBlocks::TransmitTableOffset ? offset : b + offset;
    // Written after the block, since writeTo() would overwrite them.
    for (int i = 0; i < bytes.size(); ++i)
        table[at + i] = bytes[i];
    advancedportconfig d(nullptr, table, port, input, protocol, nullptr, gateway, newFirmware);
    d.show();
    QWidget *w = child<QWidget>(&d, qPrintable(control));
    QVERIFY(w->isVisible());
    // In the control itself where it can hold a position or item of its
    // own; a merge text and a priority text name it in the tool tip.
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(w))
        QVERIFY2(spin->text().startsWith(named), qPrintable(spin->text()));
    else if (auto *combo = qobject_cast<QComboBox *>(w); combo && control != QLatin1String("mergemode_cb"))
        QCOMPARE(combo->currentText(), named);
    else
        QVERIFY2(w->toolTip().contains(named), qPrintable(w->toolTip()));
    // A control that shows the device's value says nothing more.
    advancedportconfig plain(nullptr, [&] {
        QByteArray t(table.size(), '\0');
        block.writeTo(t, port - 1);
        return t;
    }(), port, input, protocol, nullptr, gateway, newFirmware);
    // The counterpart: the same block without the odd bytes must not mention a device value, or
    // the tool tip would tell the user nothing.
    QVERIFY(!child<QWidget>(&plain, qPrintable(control))->toolTip().contains(QStringLiteral("vom Gerät")));
    // Untouched, the device's value goes back.
    QTest::mouseClick(child<QPushButton>(&d, "Apply_btn"), Qt::LeftButton);
    // Naming the value must not alter it. The whole table is compared, so the odd bytes have to
    // return unchanged.
    QCOMPARE(d.portBytes, table);
}

void TestUntouchedBlockDialog::nearestLegalValueWritten_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("input");
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<bool>("gateway");
    QTest::addColumn<bool>("newFirmware");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("pick"); // typed, or "up" for one step, or an item's text
    // Replaces the same number of bytes as `bytes`, starting at the same position.
    QTest::addColumn<QByteArray>("written");
    const auto h = [](const char *x) { return QByteArray::fromHex(x); };
    // The device's value (bytes from `offset` of the port's block, or of a
    // gateway output's transmit entry from 80); the user picks the legal
    // value the control showed before for it.
    QTest::newRow("time-out 0, 1 s typed") << 1 << true << "sACN" << false << true << 6 << h("0000") << "timeout_spin"
                                           << "1" << h("0001");
    // The step leaves the device's position for the lowest legal value, here from 0 to 1.
    QTest::newRow("time-out 0, one step up") << 1 << true << "sACN" << false << true << 6 << h("0000")
                                             << "timeout_spin" << "up" << h("0001");
    QTest::newRow("time-out 30, 10 s typed") << 2 << true << "Art-Net" << false << false << 6 << h("001e")
                                             << "timeout_spin" << "10" << h("000a");
    // The gateway's time-out is read as signed: 0xFF80 is -128. Typing 1 has to replace both
    // bytes, giving 0x0001.
    QTest::newRow("gateway time-out -128, 1 s typed") << 2 << true << "Art-Net" << true << false << 6 << h("ff80")
                                                      << "timeout_spin" << "1" << h("0001");
    QTest::newRow("gateway sub-net -3, 0 typed") << 1 << false << "Art-Net" << true << false << 1 << h("fd")
                                                 << "sub_spin" << "0" << h("00");
    // One step from the device's position leads to the nearest legal value 0 and not to -127.
    QTest::newRow("gateway sub-net -128, one step up") << 3 << false << "Art-Net" << true << false << 1 << h("80")
                                                       << "sub_spin" << "up" << h("00");
    QTest::newRow("gateway transmit sub-net -128, 0 typed") << 2 << false << "Art-Net" << true << false << 80
                                                            << h("80") << "subtx_spin" << "0" << h("00");
    QTest::newRow("sub-net 200, 15 typed") << 1 << false << "Art-Net" << false << false << 1 << h("c8") << "sub_spin"
                                           << "15" << h("0f");
    // Art-Net up to 2.09 stores the universe plus 1: 21 is universe 20.
    QTest::newRow("output universe 20 on Art-Net 2.09, 15 typed")
        << 1 << false << "Art-Net" << false << false << 2 << h("0015") << "uni_spin" << "15" << h("0010");
    QTest::newRow("input universe 20 on Art-Net 2.09, 15 typed")
        << 4 << true << "Art-Net" << false << false << 2 << h("0015") << "uni_spin" << "15" << h("0010");
    // 255 is the nearest value the field offers below 300; the high byte has to fall from 0x01 to
    // 0x00 with it.
    QTest::newRow("universe 300 on Art-Net 2.10, 255 typed")
        << 2 << false << "Art-Net" << false << true << 2 << h("012c") << "uni_spin" << "255" << h("00ff");
    QTest::newRow("signal loss 3, HOLD chosen") << 2 << false << "sACN" << false << true << 7 << h("03") << "Behav_cb"
                                                << "HOLD" << h("01");
    QTest::newRow("input priority 0, 1 typed") << 1 << true << "sACN" << false << true << 8 << h("0000") << "prio_edit"
                                               << "1" << h("0001");
}

// What the control showed for the device's value before (the nearest legal
// value) is now a value of its own: picked, it is written.
void TestUntouchedBlockDialog::nearestLegalValueWritten()
{
    QFETCH(int, port);
    QFETCH(bool, input);
    QFETCH(QString, protocol);
    QFETCH(bool, gateway);
    QFETCH(bool, newFirmware);
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, control);
    QFETCH(QString, pick);
    QFETCH(QByteArray, written);
    QByteArray table(gateway && !input ? PortBlocks::GatewayOutputImageSize : PortBlock::TableSize, '\0');
    const int b = PortBlock::Size * (port - 1);
    PortBlock block;
    block.setFlags(0x01);
    block.setUniverse(5);
    block.setMergeMode(gateway ? 0xC3 : newFirmware ? 0x01 : 0x0F);
    block.setTimeout(2);
    block.setPriority(100);
    block.writeTo(table, port - 1);
    // Rows here also use other outputs, so an offset from 80 on is turned into a position within
    // the port's own entry. For output 2 and offset 80 that is one entry size behind the table's
    // start.
    const int at = offset >= PortBlocks::TransmitTableOffset
        ? PortBlocks::TransmitTableOffset + PortBlocks::TransmitEntrySize * (port - 1) + offset - 80
        : b + offset;
    // Replaces as many bytes as it inserts, so the table keeps its length and the later positions
    // stay valid.
    table.replace(at, bytes.size(), bytes);

    advancedportconfig d(nullptr, table, port, input, protocol, nullptr, gateway, newFirmware);
    d.show();
    QWidget *w = child<QWidget>(&d, qPrintable(control));
    // Stricter than visible, because the pick below is made with keys that a disabled control
    // would ignore.
    QVERIFY(editable(w));
    // The device's value has its own position or item: the control does
    // not show the value the user is about to pick (checked after the
    // bytes, which say whether the pick was written).
    QString before;
    if (auto *spin = qobject_cast<QSpinBox *>(w)) {
        // Read before the first key, since the device's text is gone once the user has picked
        // something.
        before = spin->text();
        spin->setFocus();
        if (pick == QLatin1String("up")) {
            QTest::keyClick(spin, Qt::Key_Up);
        } else {
            spin->selectAll();
            QTest::keyClicks(spin, pick);
        }
        // After the pick the field must have left the device's position; still showing the prefix
        // would mean the input was refused.
        QVERIFY2(!spin->text().startsWith(QString::fromUtf8("vom Gerät: ")), qPrintable(spin->text()));
    } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
        before = combo->currentText();
        // findText() gives -1 for an unknown text, which would clear the selection; the byte
        // comparison below would then fail.
        combo->setCurrentIndex(combo->findText(pick));
    } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        before = edit->text();
        edit->selectAll();
        QTest::keyClicks(edit, pick);
    }
    QTest::mouseClick(child<QPushButton>(&d, "Apply_btn"), Qt::LeftButton);
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QByteArray expected = table;
    // Everything except the picked bytes is expected as it came in.
    expected.replace(at, written.size(), written);
    QCOMPARE(hex(d.portBytes, at, written.size()), hex(expected, at, written.size()));
    QCOMPARE(firstDifference(expected, d.portBytes), QString());
    // A line edit shows the plain number without the prefix, so here it is enough that it did not
    // already hold the picked text.
    if (qobject_cast<QLineEdit *>(w))
        QVERIFY2(before != pick, qPrintable(before));
    else
        QVERIFY2(before.startsWith(QString::fromUtf8("vom Gerät: ")), qPrintable(before));
}

void TestUntouchedBlockDialog::propertyDialogUntouchedHasNoChange_data()
{
    QTest::addColumn<QString>("product");
    QTest::newRow("switch device") << "OemOstavix";
    QTest::newRow("DMX monitor") << "OemSolvane";
}

// The property dialog's port button with the real sub-dialog: Übernehmen
// without a touch leaves the ports and no change behind.
void TestUntouchedBlockDialog::propertyDialogUntouchedHasNoChange()
{
    QFETCH(QString, product);
    // Decides the device class and, with it, whether the input or the output ports are under test.
    const bool monitor = product == QLatin1String("OemSolvane");
    // Both branches are converted to the base pointer by hand, as the conditional operator needs
    // one common type.
    std::unique_ptr<Device> device = monitor ? std::unique_ptr<Device>(std::make_unique<Solvane>())
                                             : std::unique_ptr<Device>(std::make_unique<Ostavi>());
    device->setProduct_type(product);
    device->setIP(QStringLiteral("127.0.0.9"));
    // As the simulated devices report them: RDM discovery on, byte 5 set.
    QByteArray ports(PortBlock::TableSize, '\0');
    // All four blocks are filled with values that don't fit their controls, such as time-out
    // 0x0203 (515) and priority 0x0164 (356). The universe differs per block, so data written to
    // the wrong port would show up.
    for (int k = 0; k < 4; ++k) {
        PortBlock block;
        block.setFlags(0xC1);
        block.setSubnet(0x93);
        block.setUniverse(quint16(0x1200 + k));
        block.setMergeWord(0x01C3);
        block.setTimeout(0x0203);
        block.setPriority(0x0164);
        block.writeTo(ports, k);
    }
    // Only the cast that matches the created class succeeds, so exactly one of the two port tables
    // is set. This comes before the dialog is built on the device.
    if (auto *s = qobject_cast<Solvane *>(device.get()))
        s->setPorts_In(ports);
    if (auto *o = qobject_cast<Ostavi *>(device.get()))
        o->setPorts_Out(ports);
    FakeArtNetLink link;
    PropertyConfiguration dialog(device.get(), link, nullptr);
    dialog.show();
    // The starting point: without this a change reported at the end could have been there from the
    // beginning.
    QVERIFY(!dialog.hasChanges(device.get()));
    // Set up before the button is pressed, since click() does not return while the modal
    // sub-dialog is open.
    ModalDriver<advancedportconfig> driver(
        [](advancedportconfig *d) { QTest::mouseClick(child<QPushButton>(d, "Apply_btn"), Qt::LeftButton); },
        &dialog);
    auto *button = child<QPushButton>(&dialog, "extraconfig_btn");
    // click() on a disabled button does nothing, and the unchanged ports below would then prove
    // nothing.
    QVERIFY(button->isEnabled());
    button->click();
    // Shows that the sub-dialog was really opened and confirmed.
    QVERIFY(driver.ran);
    const QByteArray after = monitor ? static_cast<Solvane *>(device.get())->getPorts_In()
                                     : static_cast<Ostavi *>(device.get())->getPorts_Out();
    QCOMPARE(firstDifference(ports, after), QString());
    // Equal bytes are not the whole demand: the property dialog must not consider the device
    // edited either.
    QVERIFY(!dialog.hasChanges(device.get()));
}

QTEST_MAIN(TestUntouchedBlockDialog)
#include "test_untouched_blockdialog.moc"
