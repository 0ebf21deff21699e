/*
 * Translates between a gateway's port records and what its port page and dialogs show. `model`
 * decides which of two record maps applies, and the record index, the universe shown, the dialog
 * and the picture all follow from that choice. For the block dialog the records are packed into an
 * image by `inputBlock` or `outputBlock`, and one accepted block comes back through `takeInput` or
 * `takeOutput`. Nothing is kept between calls: each function works on its arguments alone, so the
 * same model has to be used for finding a record and for reading it.
 */
#include "gatewaypage.h"

#include "model/wire/portblock.h"
#include "model/devices/products.h"
#include "model/wire/replyview.h"
#include "model/wire/settingslayout.h"
#include "model/wire/version.h"
#include "pages/core/portpagelayout.h"
#include "transfer/core/portsettingspacket.h"

#include <QCoreApplication>

namespace GatewayPage {

namespace {

// Matters for the zone alone, where the column fixes the direction; in the port packet's records
// the direction comes from `Port_Conf`.
bool isInputColumn(Column column)
{
    return column == In1 || column == In2;
}

// Whether a record's number gives the image's bytes (`bits` wide). The
// image cannot tell a signed −128 from 65408, so a number that gives the
// same bytes stays as the record holds it: only what the dialog changed
// moves a field.
bool sameBits(int field, int image, int bits)
{
    // The callers pass 8 or 16 bits. With 8 the mask is 255, so a field of -1 and an image byte of
    // 255 count as equal and the field keeps its -1.
    const int mask = (1 << bits) - 1;
    return (field & mask) == (image & mask);
}

} // namespace

RecordStatus::Sources sources(bool later)
{
    return later ? RecordStatus::Sources::GatewayLater : RecordStatus::Sources::GatewayFirst;
}

Model model(const Device &device)
{
    // Both reported places return from inside the switch; only a gateway that reports no ports
    // leaves it and is judged by its generation.
    switch (SettingsLayout::gatewayPorts(device)) {
    case SettingsLayout::GatewayPorts::InSettingsZone: return Model::Zone;
    case SettingsLayout::GatewayPorts::InPortPacket: return Model::Records;
    case SettingsLayout::GatewayPorts::NotReported: break;
    }
    return SettingsLayout::laterGateway(device) ? Model::Records : Model::Zone;
}

// Callers test the result with `isEmpty()`, so the empty string is the permission to edit: any new
// reason needs a non-empty text.
QString editsRefused(const Device &device)
{
    using SettingsLayout::GatewayPorts;
    switch (SettingsLayout::gatewayPorts(device)) {
    case GatewayPorts::InSettingsZone:
        return QString();
    case GatewayPorts::InPortPacket: {
        const PortSettingsPacket::Layout layout = PortSettingsPacket::layoutOf(device);
        if (layout == PortSettingsPacket::Layout::Long || layout == PortSettingsPacket::Layout::Short)
            return QString();
        return QCoreApplication::translate("GatewayPage", "Die Firmware des Geräts nimmt keine Porteinstellungen an.");
    }
    case GatewayPorts::NotReported:
        break;
    }
    return QCoreApplication::translate("GatewayPage",
                                       "Das Gerät meldet seine Ports nicht; sie lassen sich hier nicht einstellen.");
}

int recordIndex(bool records, bool bottomRow, Column column)
{
    // Zone map: the inputs are the same in both rows. Out1 has the value 2, so an output column
    // counts from 1 to 4 and is doubled: Out1 gives records 2 (top) and 3 (bottom), Out4 gives 8
    // and 9.
    if (!records) {
        switch (column) {
        case In1: return 0;
        case In2: return 1;
        default: return 2 * (column - Out1 + 1) + (bottomRow ? 1 : 0);
        }
    }
    // Records map: only In2 and Out2 depend on the row, giving ports 7 and 8 (records 6 and 7) on
    // top and ports 2 and 4 (records 1 and 3) below.
    switch (column) {
    case In1: return 0;
    case In2: return bottomRow ? 1 : 6;
    case Out1: return 2;
    case Out2: return bottomRow ? 3 : 7;
    case Out3: return 4;
    case Out4: return 5;
    }
    // Reached only by a value outside the enumerators, which a cast from a row number can produce.
    return 0;
}

std::optional<int> viewRecord(bool records, bool bottomRow, Column column)
{
    // In these columns `recordIndex` gives the top row the same record as the bottom row, so
    // showing it would repeat ports 1, 3, 5 and 6 there.
    if (records && !bottomRow && column != In2 && column != Out2)
        return std::nullopt;
    return recordIndex(records, bottomRow, column);
}

// Wider than `PortPage::inputMask`, which counts code 3 alone, so the two cannot stand in for each
// other.
bool inputCode(int portConf)
{
    return portConf == 3 || portConf == 4;
}

int shownUniverse(const PortConfig &record, Model model, Column column, bool inList)
{
    const QByteArray universes = record.getUniverses();
    // A list without a first entry reads as 0, which the zone's rule below takes as no entry.
    const quint16 first = ReplyView(universes).u16(0).value_or(0);
    if (model == Model::Zone) {
        if (isInputColumn(column))
            return record.getTX_Uni();
        // With `RX_Uni` 0 and a first entry of 5 the position shows 5; with `RX_Uni` 7 it shows 7
        // whatever the list holds.
        return (record.getRX_Uni() == 0 && first != 0) ? first : record.getRX_Uni();
    }
    // The record's code decides here, not the column: a port in an output column shows its
    // transmit universe when it is set as an input.
    if (inputCode(record.getPort_Conf()))
        return record.getTX_Uni();
    return OutputUniverse::of(record, inList);
}

PositionView positionView(const PortConfig &record, Model model, Column column, RecordStatus::Sources sources,
                          bool inList)
{
    PositionView view;
    const int conf = record.getPort_Conf();
    if (conf == 0) {
        // An off port shows "0" even while its record still holds a universe; the stored number
        // appears again once the code is non-zero.
        view.universe = QStringLiteral("0");
    } else {
        view.enabled = true;
        view.universe = QString::number(shownUniverse(record, model, column, inList));
    }
    // The zone keeps RDM in the block's flag byte; its reader never sets
    // `rdm`.
    view.rdm = model == Model::Zone ? (conf & PortBlock::FlagRdm) != 0 : record.getrdm() != 0;
    const QByteArray state = record.getState();
    view.colour = RecordStatus::colour(RecordStatus::code(state, conf, sources));
    view.tooltip = RecordStatus::tooltip(state, conf, record.getUniverses(), sources);
    return view;
}

quint8 switchOnCode(const PortConfig *reported)
{
    return PortPage::switchOnCode(reported);
}

Dialog dialogFor(const Device &device)
{
    // Settled first, because the layout asked below describes the port packet only. A records
    // gateway with any layout but the long one gets the older dialog.
    if (model(device) == Model::Zone)
        return Dialog::Block;
    // The newer merge format (sources in `Mergev2`, universes in the list)
    // is the one the long records carry: firmware 2.00 reports and takes
    // them too, so the older format's fields would never reach it.
    return PortSettingsPacket::layoutOf(device) == PortSettingsPacket::Layout::Long ? Dialog::RecordNew
                                                                                    : Dialog::RecordOld;
}

int portCode(bool records, int record)
{
    // The two ranges do not overlap: zone records 0 to 9 give 21 to 30, port packet records 0 to 7
    // give 31 to 38.
    return (records ? 31 : 21) + record;
}

int inputMask(const Brontel &device, bool records)
{
    if (!records)
        return 0;
    // Inputs in records 0 and 6 give 1 + 64 = 65. A null record leaves its bit clear.
    int mask = 0;
    const QList<PortConfig *> list = device.getPortConfig();
    for (int l = 0; l < 8 && l < list.size(); ++l) {
        if (list[l] && inputCode(list[l]->getPort_Conf()))
            mask |= 1 << l;
    }
    return mask;
}

// `newFirmware` stands in for `inList` here, so the universe is read from the field that the
// chosen dialog format edits.
std::optional<quint16> recordDialogUniverse(const PortConfig &record, bool newFirmware)
{
    const int conf = record.getPort_Conf();
    if (conf == 0)
        return std::nullopt;
    if (inputCode(conf))
        return quint16(record.getTX_Uni());
    return quint16(OutputUniverse::of(record, newFirmware));
}

QByteArray inputBlock(const QList<PortConfig *> &records)
{
    // Zero-filled to its full size first, so a missing record leaves a block of zeros and the
    // other block stays at its place.
    QByteArray image(PortBlocks::GatewayInputImageSize, '\0');
    for (int n = 0; n < PortBlocks::GatewayInputPorts && n < records.size(); ++n) {
        const PortConfig *r = records[n];
        if (!r)
            continue;
        PortBlock block;
        block.setFlags(r->getPort_Conf());
        // The record's signed number becomes the raw byte, -1 for instance 255; `takeInput`
        // reverses this.
        block.setSubnet(quint8(r->getTX_Sub()));
        block.setUniverse(quint16(r->getTX_Uni()));
        block.setTimeout(quint16(r->getIn_Timeout()));
        // The zone's word, which the reader keeps in `Priority` (the input's
        // `DMXInPriority` is no byte of the zone).
        block.setPriority(r->getPriority());
        block.writeTo(image, n);
    }
    return image;
}

QByteArray outputBlock(const QList<PortConfig *> &records)
{
    QList<PortBlocks::GatewayOutput> outputs;
    for (int n = 0; n < PortBlocks::GatewayOutputPorts; ++n) {
        // Outputs follow the inputs in the record list: output 1 is record 2.
        const int index = n + PortBlocks::GatewayInputPorts;
        PortBlocks::GatewayOutput o;
        if (index < records.size() && records[index]) {
            const PortConfig *r = records[index];
            o = {r->getPort_Conf(), r->getRX_Sub(),      r->getRX_Uni(), r->getMergemode(), r->getOut_Timeout(),
                 r->getPriority(),  r->getTX_Sub(),      r->getTX_Uni(), r->getDMXInPriority()};
        }
        // Appended for a missing record too, with default values, since an output's position in
        // the list is its port number.
        outputs.append(o);
    }
    return PortBlocks::gatewayOutputImage(outputs);
}

quint16 takeInput(PortConfig &record, const QByteArray &image, int port)
{
    const PortBlock block = PortBlock::readAvailable(image, port - 1);
    record.setPort_Conf(block.flags());
    // Signed, as the reply decoders keep them.
    if (!sameBits(record.getTX_Sub(), block.subnet(), 8))
        record.setTX_Sub(block.signedSubnet());
    // A time-out of 40000 is stored as -25536, the same 16 bits; a record already holding that
    // number is left untouched.
    if (!sameBits(record.getIn_Timeout(), block.timeout(), 16))
        record.setIn_Timeout(qint16(block.timeout()));
    record.setPriority(block.priority());
    if (!sameBits(record.getTX_Uni(), block.universe(), 16))
        record.setTX_Uni(block.universe());
    // Taken from the image, which has the same bits as the record even when the setter above was
    // skipped.
    return block.universe();
}

quint16 takeOutput(PortConfig &record, const QByteArray &image, int port)
{
    // Ports outside the image's outputs leave the record untouched.
    if (port < 1 || port > PortBlocks::GatewayOutputPorts)
        return 0;
    const PortBlock block = PortBlock::readAvailable(image, port - 1);
    // An output draws on two places in the image: the port block holds its receive side, the
    // transmit entry the sub-net, universe and priority it sends to the network with.
    const PortBlocks::TransmitEntry entry = PortBlocks::TransmitEntry::read(image, port - 1);
    record.setPort_Conf(block.flags());
    // The record keeps both sub-nets and the time-out signed, as the reply
    // decoders do.
    if (!sameBits(record.getRX_Sub(), block.subnet(), 8))
        record.setRX_Sub(block.signedSubnet());
    if (!sameBits(record.getRX_Uni(), block.universe(), 16))
        record.setRX_Uni(block.universe());
    // Both bytes: the high byte marks output buffers the dialog leaves alone.
    record.setMergemode(block.mergeWord());
    if (!sameBits(record.getOut_Timeout(), block.timeout(), 16))
        record.setOut_Timeout(qint16(block.timeout()));
    record.setPriority(block.priority());
    if (!sameBits(record.getTX_Sub(), entry.subnet, 8))
        record.setTX_Sub(qint8(entry.subnet));
    if (!sameBits(record.getTX_Uni(), entry.universe, 16))
        record.setTX_Uni(entry.universe);
    record.setDMXInPriority(entry.priority);
    return block.universe();
}

QString rowPicture(const Device &gateway, bool bottomRow)
{
    // Each branch below sets a picture. The numbering turns round between the models: the zone's
    // top row is picture 1, while with port records picture 1 is the bottom row, where ports 1 to
    // 6 sit.
    const char *picture = nullptr;
    if (model(gateway) == Model::Zone)
        picture = bottomRow ? "BL1_Outs2.JPG" : "BL1_Outs1.JPG";
    else if (SettingsLayout::laterGateway(gateway))
        picture = bottomRow ? "BL2_Outs1.JPG" : "BL2_Outs2.JPG";
    else
        picture = bottomRow ? "BL1_Ports1.JPG" : "BL1_Ports2.JPG";
    return QStringLiteral("border-image: url(:/image/%1) 0 0 0 0;").arg(QLatin1String(picture));
}

} // namespace GatewayPage
