/*
 * Turns a device's reply tables into the plain values a four-port page shows: picture, margins,
 * port numbers, colours and tooltips. `view` first settles the product, which picks the picture
 * and the RDM rule, then asks `portSide` for each port's direction and reads the block from that
 * side's table. `PortStatus::read` supplies the state behind colour and tooltip, and the records
 * of a `Quennic3` overwrite block values last. The second `view` compares a shown copy with the
 * reported device to unlight ports switched off in the copy, and `portLabels` reduces a page to
 * one label per port.
 */
#include "fourportpage.h"

#include "model/wire/portblock.h"
#include "model/devices/products.h"
#include "model/devices/revisiontext.h"
#include "model/wire/replyview.h"

#include <QCoreApplication>

namespace FourPortPage {

namespace {

// Byte positions in a port status block.
constexpr int InputStateAt = 0;
constexpr int InputFpsAt = 18;
constexpr int OutputStateAt = 20;
constexpr int ActivityAt = 23;
// From here each field holds four entries in a row, one per Ethernet source: lengths in bytes 28
// to 35 (two each), frame rates in 36 to 39, addresses in 40 to 63 (six each), priorities in 64 to
// 71 (two each).
constexpr int SourceLengthAt = 28;
constexpr int SourceFpsAt = 36;
constexpr int SourceAddressAt = 40;
constexpr int SourcePriorityAt = 64;
constexpr int SourceAddressSize = 6;

enum class Product { Quennic, PSU, Dravin };

QString translated(const char *text)
{
    return QCoreApplication::translate("FourPortPage", text);
}

// Output tooltips: a DMX output's, then the dimmer output's.
enum OutputText { Active, ZeroBackup, Hold, Inactive, Rdm };
// The rows follow the order of `OutputText`, which indexes them, so a new text needs its place in
// both. The macro only marks the strings; `outputText` translates them when called. The active
// texts end in a line break because the source lines are appended to them.
const char *const outputTexts[][2] = {
    {QT_TRANSLATE_NOOP("FourPortPage", "DMX-Ausgang: aktiv\n"),
     QT_TRANSLATE_NOOP("FourPortPage", "Dimmer-Ausgang: aktiv\n")},
    {QT_TRANSLATE_NOOP("FourPortPage", "DMX-Ausgang: Zero/Backup"),
     QT_TRANSLATE_NOOP("FourPortPage", "Dimmer-Ausgang: Zero/Backup")},
    {QT_TRANSLATE_NOOP("FourPortPage", "DMX-Ausgang: Hold"), QT_TRANSLATE_NOOP("FourPortPage", "Dimmer-Ausgang: Hold")},
    {QT_TRANSLATE_NOOP("FourPortPage", "DMX-Ausgang: inaktiv"),
     QT_TRANSLATE_NOOP("FourPortPage", "Dimmer-Ausgang: inaktiv")},
    {QT_TRANSLATE_NOOP("FourPortPage", "DMX-Ausgang: RDM"), QT_TRANSLATE_NOOP("FourPortPage", "Dimmer-Ausgang: RDM")},
};

QString outputText(OutputText which, bool dimmer)
{
    return translated(outputTexts[which][dimmer ? 1 : 0]);
}

QString backgroundSheet(const char *file)
{
    return QStringLiteral("border-image: url(:/image/%1) 0 0 0 0 stretch stretch;").arg(QLatin1String(file));
}

// `index` counts from 0, and a block that cannot be read counts as not taken.
bool taken(const QByteArray &table, int index, quint8 bit)
{
    const std::optional<PortBlock> block = PortBlock::read(table, index);
    return block && (block->flags() & bit);
}

// The revision field is NUL-padded in the reply; the number ends there.
int revisionNumber(const QString &revision)
{
    bool ok = false;
    const int number = RevisionText::named(revision).toInt(&ok);
    // A text that is not a number as a whole gives 0, which fails the "greater than" tests of the
    // RDM rule.
    return ok ? number : 0;
}

QString activeOutputTooltip(const PortStatus &status, bool dimmer)
{
    QString tip = outputText(Active, dimmer);
    // The upper four bits of the activity byte stand for the DMX inputs: 0x30 lists DMX-In 1 and
    // 2.
    for (int in = 0; in < 4; ++in) {
        if (status.activity & (0x10 << in))
            tip += QStringLiteral("DMX-In %1\n").arg(in + 1);
    }
    // The four Ethernet lines are written whether or not a source is there; one without an address
    // reads "N/A".
    for (int e = 0; e < 4; ++e) {
        const size_t i = size_t(e);
        tip += QStringLiteral("Ethernet ") + QString::number(e + 1)
               + translated(QT_TRANSLATE_NOOP("FourPortPage", ": Protokolllänge = "))
               + QString::number(status.sourceLength[i]) + QStringLiteral("; Framerate = ")
               + QString::number(status.sourceFps[i])
               + translated(QT_TRANSLATE_NOOP("FourPortPage", "; IP-Addresse = "))
               + sourceAddressText(status.sourceAddress[i]) + QStringLiteral("; Priority = ")
               + QString::number(status.sourcePriority[i]) + QStringLiteral("\n");
    }
    return tip;
}

// The colour follows the state alone, while the tooltip also depends on the activity byte. Without
// a status block the state is 0, so the port shows as inactive.
void fillOutput(PortView &port, const PortBlock &block, quint16 shown, const PortStatus &status, Product product,
                bool dimmer)
{
    port.number = shown;
    // A merge mode of 16 or more enables an output even at universe 0, except on the PSU.
    const bool modeCounts = product != Product::PSU && block.mergeMode() >= 16;
    // The block's stored universe is tested, not the shown one: an old Art-Net device's stored 1
    // is shown as 0 and still enabled.
    port.enabled = block.universe() != 0 || modeCounts;
    port.rdm = block.rdm();
    const int state = status.present ? status.outputState : 0;
    port.colour = outputColour(state);
    if (state == 1)
        port.tooltip = outputText(ZeroBackup, dimmer);
    else if (state == 3)
        port.tooltip = outputText(Hold, dimmer);
    // Activity outranks the texts set above: state 3 with activity 0x10 gets the active text but
    // keeps the Hold colour. States 4 and 5 without activity set no tooltip.
    if (status.present && status.activity != 0)
        port.tooltip = activeOutputTooltip(status, dimmer);
    else if (state == 0)
        port.tooltip = outputText(Inactive, dimmer);
    else if (state == 2)
        port.tooltip = outputText(Rdm, dimmer);
}

void fillInput(PortView &port, const PortBlock &block, quint16 shown, const PortStatus &status)
{
    port.number = shown;
    port.enabled = block.universe() != 0;
    port.rdm = block.rdm();
    // States other than 0 and 2 share the active text with the frame rate, even one that
    // `inputColour` has no colour for.
    const int state = status.present ? status.inputState : 0;
    port.colour = inputColour(state);
    if (state == 0)
        port.tooltip = translated(QT_TRANSLATE_NOOP("FourPortPage", "DMX-Eingang: inaktiv"));
    else if (state == 2)
        port.tooltip = translated(QT_TRANSLATE_NOOP("FourPortPage", "Fehler an DMX-Eingang"));
    else
        port.tooltip = translated(QT_TRANSLATE_NOOP("FourPortPage", "DMX-Eingang: aktiv\n"))
                       + QStringLiteral("Frames per second = ")
                       + QString::number(status.inputFps);
}

} // namespace

// A short block is no failure: fields beyond its end read as 0. `present` only says that the block
// was not empty, so callers test it before using the state.
PortStatus PortStatus::read(const QByteArray &block)
{
    PortStatus status;
    status.present = !block.isEmpty();
    const ReplyView bytes(block);
    // The state is read signed, so a byte of 0xFF is -1 and matches none of the listed colours.
    status.inputState = bytes.s8(InputStateAt).value_or(0);
    status.inputFps = bytes.u8(InputFpsAt).value_or(0);
    status.outputState = bytes.s8(OutputStateAt).value_or(0);
    status.activity = bytes.u8(ActivityAt).value_or(0);
    for (int e = 0; e < 4; ++e) {
        const size_t i = size_t(e);
        status.sourceLength[i] = qint16(bytes.u16(SourceLengthAt + 2 * e).value_or(0));
        status.sourceFps[i] = bytes.u8(SourceFpsAt + e).value_or(0);
        for (int b = 0; b < SourceAddressSize; ++b)
            status.sourceAddress[i][size_t(b)] = bytes.u8(SourceAddressAt + SourceAddressSize * e + b).value_or(0);
        status.sourcePriority[i] = qint16(bytes.u16(SourcePriorityAt + 2 * e).value_or(0));
    }
    return status;
}

QString sourceAddressText(const std::array<quint8, 6> &a)
{
    QString text;
    if (a[4] == 0) {
        text = QStringLiteral("%1.%2.%3.%4").arg(a[0]).arg(a[1]).arg(a[2]).arg(a[3]);
    } else {
        QStringList parts;
        for (quint8 b : a)
            parts << QString::number(b, 16).toUpper();
        text = parts.join(QLatin1Char(':'));
    }
    return text == QLatin1String("0.0.0.0") ? QStringLiteral("N/A") : text;
}

// A state outside the list gives no colour, which is distinct from the inactive colour of state 0.
std::optional<QString> outputColour(int state)
{
    switch (state) {
    case 0: return QStringLiteral("444");
    case 1: return QStringLiteral("055");
    case 2: return QStringLiteral("940");
    case 3: return QStringLiteral("881");
    case 4:
    case 5: return QStringLiteral("191");
    default: return std::nullopt;
    }
}

// The numbering differs from the output's: 2 is the error here, and 3 has the colour that an
// output has in state 2. The two tables are therefore not interchangeable.
std::optional<QString> inputColour(int state)
{
    switch (state) {
    case 0: return QStringLiteral("444");
    case 1: return QStringLiteral("055");
    case 2: return QStringLiteral("911");
    case 3: return QStringLiteral("940");
    case 4: return QStringLiteral("191");
    default: return std::nullopt;
    }
}

// With firmware up to 2.9, Art-Net universes are shown one lower than stored: 5 as 4, 1 as 0. A
// stored 0 is left alone, since subtracting would wrap it to 65535. The protocol text must match
// exactly.
quint16 shownUniverse(const QString &protocol, const FirmwareVersion &firmware, quint16 stored)
{
    if (protocol == QLatin1String("Art-Net") && stored != 0 && firmware.atMost(2, 9))
        return quint16(stored - 1);
    return stored;
}

bool inputRecordCode(int portConf)
{
    return portConf == 3;
}

// The configuration code picks the source: 0 gives no universe, an input's code the TX universe,
// any other code the first word of the universe list, or 0 if that list is too short.
quint16 recordUniverse(const PortConfig &record)
{
    if (record.getPort_Conf() == 0)
        return 0;
    if (inputRecordCode(record.getPort_Conf()))
        return quint16(record.getTX_Uni());
    return ReplyView(record.getUniverses()).u16(0).value_or(0);
}

// `port` counts from 1. The products with fixed directions are settled before the table is read: a
// PSU has outputs only, a Dravin one input at port 4. Elsewhere the active flag in the input table
// decides, and a missing block means output.
PortBlocks::Direction portSide(const Device &device, int port)
{
    using D = PortBlocks::Direction;
    const auto *quennic = qobject_cast<const Quennic *>(&device);
    if (!quennic || qobject_cast<const QuennicPSU *>(&device))
        return D::Output;
    if (qobject_cast<const Dravin *>(&device))
        return port == 4 ? D::Input : D::Output;
    return taken(quennic->getPorts_In(), port - 1, PortBlock::FlagActive) ? D::Input : D::Output;
}

// Gives no page for a device that is not a `Quennic`. The ports are filled from the tables first
// and corrected from the records afterwards; that order matters, because both write the same
// fields.
std::optional<PageView> view(const Device &device)
{
    const auto *quennic = qobject_cast<const Quennic *>(&device);
    if (!quennic)
        return std::nullopt;
    const auto *psu = qobject_cast<const QuennicPSU *>(&device);
    const auto *dravin = qobject_cast<const Dravin *>(&device);
    const auto *third = qobject_cast<const Quennic3 *>(&device);
    const Product product = psu ? Product::PSU : dravin ? Product::Dravin : Product::Quennic;
    const bool secondModel = quennic->getDeviceInfo().getCPUboard().contains(QLatin1String("QUV-71"));
    // Told apart as the photo tells them: revision 6 first.
    const bool thirdModel = third || device.getRevision().startsWith(QLatin1Char('6'));
    const QByteArray out = quennic->getPorts_Out();
    const QByteArray in = quennic->getPorts_In();

    PageView page;
    switch (product) {
    case Product::Quennic: {
        // `outs` and `ins` hold only if every listed port has the active flag in that table. The
        // plain picture is set first and each later match replaces it: port 1 active as input and
        // 2 to 4 as outputs gives the 1IN picture, while a mix that fits no test keeps the plain
        // one.
        const auto outs = [&](std::initializer_list<int> ports) {
            for (int k : ports)
                if (!taken(out, k - 1, PortBlock::FlagActive))
                    return false;
            return true;
        };
        const auto ins = [&](std::initializer_list<int> ports) {
            for (int k : ports)
                if (!taken(in, k - 1, PortBlock::FlagActive))
                    return false;
            return true;
        };
        // Tested before the second model, so a device that meets both conditions gets the third
        // generation's picture.
        if (thirdModel) {
            // The third generation has a face of its own, as on the base
            // information's photo.
            page.background = backgroundSheet("QN3_Flat.JPG");
            if (ins({1}) && outs({2, 3, 4}))
                page.background = backgroundSheet("QN3_Flat_1IN.JPG");
            if (outs({1, 2, 3, 4}))
                page.background = backgroundSheet("QN3_Flat_4OUT.JPG");
            if (ins({1, 2, 3, 4}))
                page.background = backgroundSheet("QN3_Flat_4IN.JPG");
            page.margins = QMargins(46, 20, 45, 34);
        } else if (!secondModel) {
            page.background = backgroundSheet("QN_Flat.JPG");
            if (ins({1, 2}) && outs({3, 4}))
                page.background = backgroundSheet("QN_Flat_2IN.JPG");
            if (ins({1, 2, 3, 4}))
                page.background = backgroundSheet("QN_Flat_4IN.JPG");
            page.margins = QMargins(50, 24, 49, 34);
        } else {
            page.background = backgroundSheet("QN2_Flat.jpg");
            if (ins({1}) && outs({2, 3, 4}))
                page.background = backgroundSheet("QN2_Flat_1IN.JPG");
            if (outs({1, 2, 3, 4}))
                page.background = backgroundSheet("QN2_Flat_4OUT.JPG");
            if (ins({1, 2, 3, 4}))
                page.background = backgroundSheet("QN2_Flat_4IN.JPG");
            page.margins = QMargins(46, 20, 45, 34);
        }
        page.spacing = 9;
        break;
    }
    case Product::PSU:
        if (!secondModel) {
            page.background = backgroundSheet("QNPSU_Flat.JPG");
            page.margins = QMargins(27, 22, 97, 39);
            page.spacing = 6;
        } else {
            page.background = backgroundSheet("QNPSU2_Flat.JPG");
            page.margins = QMargins(63, 17, 65, 37);
            page.spacing = 5;
            // The spacers are set for this board only; other pages keep the defaults of
            // `PageView`.
            page.upperSpacer = 164;
            page.lowerSpacer = 75;
        }
        break;
    case Product::Dravin:
        page.background = backgroundSheet("Dravin_Flat.png");
        page.margins = QMargins(48, 20, 47, 34);
        page.spacing = 5;
        break;
    }

    const QString revision = device.getRevision();
    const int revisionNo = revisionNumber(revision);
    switch (product) {
    case Product::Quennic:
        // Revision 6 needs its own test, as the number 6 would fail "greater than 12".
        page.rdmUsable.fill(revisionNo > 12 || revision.startsWith(QLatin1Char('6')));
        break;
    case Product::PSU:
        page.rdmUsable.fill(revision.contains(QLatin1Char('A')) || revisionNo > 12);
        break;
    case Product::Dravin:
        // The third port is the dimmer output, which gets no RDM whatever the revision.
        page.rdmUsable = {revisionNo > 2, revisionNo > 2, false, revisionNo > 2};
        break;
    }

    const QString protocol = quennic->getProtocol();
    const FirmwareVersion firmware = FirmwareVersion::fromFloat(device.getFirmware_vers());
    const QByteArray statusBlocks[4] = {quennic->getPortstatus1(), quennic->getPortstatus2(),
                                        quennic->getPortstatus3(), quennic->getPortstatus4()};

    // Every port shows the block its edits write, so that no row keeps what
    // another device left there and an edit shows what the device takes.
    for (int k = 1; k <= 4; ++k) {
        PortView &port = page.ports[size_t(k - 1)];
        // The direction picks the table, and the port keeps its position in either: port 4 is
        // index 3 in both.
        const bool input = portSide(device, k) == PortBlocks::Direction::Input;
        const std::optional<PortBlock> block = PortBlock::read(input ? in : out, k - 1);
        // Without a block the port keeps its default number, colour and tooltip and is marked
        // unusable, which `portLabels` reports as "nicht gemeldet".
        if (!block) {
            port.enabled = false;
            port.rdm = false;
            port.usable = false;
            continue;
        }
        const bool dimmer = product == Product::Dravin && k == 3;
        const PortStatus status = PortStatus::read(statusBlocks[k - 1]);
        const quint16 shown = shownUniverse(protocol, firmware, block->universe());
        if (input) {
            fillInput(port, *block, shown, status);
            port.sendsToNetwork = product == Product::Dravin;
        } else {
            fillOutput(port, *block, shown, status, product, dimmer);
        }
    }

    // The records replace number, enabled and RDM, and make a port usable even if its block was
    // missing; colour and tooltip stay those of the status. The number comes straight from the
    // record, without the shift of `shownUniverse`. Ports with a null record or none keep their
    // block's values.
    if (third) {
        const QList<PortConfig *> records = third->getPortConfig();
        for (int k = 1; k <= 4 && k <= records.size(); ++k) {
            const PortConfig *record = records[k - 1];
            if (!record)
                continue;
            PortView &port = page.ports[size_t(k - 1)];
            port.number = recordUniverse(*record);
            port.enabled = record->getPort_Conf() != 0;
            port.rdm = record->getrdm() != 0;
            port.usable = true;
        }
    }
    return page;
}

std::optional<PageView> view(const Device &device, const Device *reported)
{
    std::optional<PageView> page = view(device);
    const std::optional<PageView> reportedPage = reported ? view(*reported) : std::nullopt;
    if (!page || !reportedPage)
        return page;
    // A port the shown copy switches off that the device reports on is not
    // lit: its status is that of the port before the switch.
    const bool dimmerPage = qobject_cast<const Dravin *>(&device) != nullptr;
    for (int k = 1; k <= 4; ++k) {
        PortView &port = page->ports[size_t(k - 1)];
        // Only a usable port that is off in the copy and on in the report goes on. If universe 5
        // was set to 0 in the copy, a status still at state 4 would light the port, so it gets the
        // colour and text of state 0.
        if (!port.usable || portActive(port) || !portActive(reportedPage->ports[size_t(k - 1)]))
            continue;
        // The side is taken from the shown copy, so the text fits the direction the page now
        // shows.
        if (portSide(device, k) == PortBlocks::Direction::Input) {
            port.colour = inputColour(0);
            port.tooltip = translated(QT_TRANSLATE_NOOP("FourPortPage", "DMX-Eingang: inaktiv"));
        } else {
            port.colour = outputColour(0);
            port.tooltip = outputText(Inactive, dimmerPage && k == 3);
        }
    }
    return page;
}

bool portActive(const PortView &port)
{
    // An `enabled` that was never set counts as off.
    return port.usable && port.enabled.value_or(false);
}

// Three cases: an active port shows its number, which may be 0; a usable one that is off shows a
// dash and "nicht aktiv"; a port without page, block or number shows a dash and "nicht gemeldet".
// Here `k` counts from 0, so the tooltips add 1.
std::array<PortLabel, 4> portLabels(const Device &shown)
{
    std::array<PortLabel, 4> labels;
    const std::optional<PageView> page = view(shown);
    for (int k = 0; k < 4; ++k) {
        PortLabel &label = labels[size_t(k)];
        const PortView *port = page ? &page->ports[size_t(k)] : nullptr;
        if (port && port->number && portActive(*port)) {
            label.text = QString::number(*port->number);
            label.tooltip = QCoreApplication::translate("DevicePage", "Universe von Port %1").arg(k + 1);
        } else if (port && port->usable && port->number) {
            label.text = QString(QChar(0x2013));
            label.tooltip = QCoreApplication::translate("DevicePage", "Port %1 nicht aktiv").arg(k + 1);
        } else {
            label.text = QString(QChar(0x2013));
            label.tooltip = QCoreApplication::translate("DevicePage", "Port %1 nicht gemeldet").arg(k + 1);
        }
    }
    return labels;
}

} // namespace FourPortPage
