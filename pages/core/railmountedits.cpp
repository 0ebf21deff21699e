#include "railmountedits.h"

#include "model/devices/products.h"
#include "model/wire/settingslayout.h"
#include "pages/core/portpagelayout.h"
#include "pages/core/recordstatus.h"
#include "pages/core/universetable.h"
#include "transfer/core/portsettingspacket.h"

#include <QCoreApplication>

namespace RailMountPage {

namespace {

constexpr int UniversesSize = 32;
constexpr int MergeFirstUniverse = 0x10000;

} // namespace

bool newFirmwareForEdits(const Device &device)
{
    return OutputUniverse::inList(device);
}

PortConfig *portRecord(QuennicRM &device, int port)
{
    const QList<PortConfig *> records = device.getPortConfig();
    return port >= 1 && port <= records.size() ? records[port - 1] : nullptr;
}

bool switchPort(PortConfig &record, bool on, quint8 onCode)
{
    if (on ? record.getPort_Conf() != 0 : record.getPort_Conf() == 0)
        return false;
    record.setPort_Conf(on ? onCode : 0);
    return true;
}

int directionOf(int portConf)
{
    switch (portConf) {
    case 0: return 0;
    case 1: return 1;
    case 2:
    case 3: return 2;
    default: return -1;
    }
}

bool takesUniverse(int portConf)
{
    return directionOf(portConf) >= 0;
}

DirectionChange setDirection(PortConfig &record, int index, bool inList)
{
    DirectionChange change;
    const int conf = record.getPort_Conf();
    if (index == 0 && conf != 0) {
        record.setPort_Conf(0);
        change = {true, false, QStringLiteral("0")};
    } else if ((index == 1 && conf != 1) || (index == 2 && conf != 3)) {
        record.setPort_Conf(index == 1 ? 1 : 3);
        // The port's universe fields keep their values whatever its mode:
        // the edit shows the one the device reports in the new mode.
        change = {true, true, slotUniverse(record, inList)};
    }
    return change;
}

bool setRdm(PortConfig &record, bool on)
{
    if ((record.getrdm() != 0) == on)
        return false;
    record.setrdm(on ? 1 : 0);
    if (!on)
        record.setrdm_disc(0);
    return true;
}

std::optional<OutputStore> storeOutputUniverse(QuennicRM &device, int port, quint16 universe)
{
    PortConfig *record = portRecord(device, port);
    if (!record)
        return std::nullopt;
    // Leaving the empty edit of a port that is off must not switch it on.
    if (record->getPort_Conf() == 0 && universe == 0)
        return std::nullopt;
    // An output already showing the universe (the one the device takes)
    // stays as it is; a port that is off shows none.
    const bool inList = OutputUniverse::inList(device);
    if (record->getPort_Conf() != 0 && OutputUniverse::of(*record, inList) == universe && universe != 0)
        return std::nullopt;
    QByteArray universes = record->getUniverses();
    OutputStore store;
    // The short records carry `RX_Uni` (firmware 3.x too): there a changed
    // `RX_Uni` is an edit the device must get.
    store.flag = !inList || universes.isEmpty() || firstUniverse(*record) != universe;
    // Only the field the device's records carry: the long records carry the
    // universe entry and its merge bit, never `RX_Uni`; the short ones
    // `RX_Uni` alone. Another field would leave the copy differing from
    // every reply in a field no packet sends.
    if (inList) {
        if (universes.size() < UniversesSize)
            universes = QByteArray(UniversesSize, '\0');
        universes[0] = char(universe >> 8);
        universes[1] = char(universe & 0xFF);
        record->setUniverses(universes);
        const int merge = record->getMergev2();
        record->setMergev2(universe != 0 ? (merge | MergeFirstUniverse) : (merge & ~MergeFirstUniverse));
    } else {
        record->setRX_Uni(universe);
    }
    QList<const PortConfig *> records;
    for (const PortConfig *r : device.getPortConfig())
        records.append(r);
    QByteArray table = device.getUniversetable();
    store.entered = UniverseTable::update(table, records, universe);
    device.setUniversetable(table);
    return store;
}

bool storeInputUniverse(PortConfig &record, quint16 universe)
{
    if (record.getTX_Uni() == universe)
        return false;
    record.setTX_Uni(universe);
    return true;
}

bool longRecords(const Device &device)
{
    return PortSettingsPacket::layoutOf(device) == PortSettingsPacket::Layout::Long;
}

bool portsFixedByFirmware(const Device &device)
{
    return qobject_cast<const QuennicRM *>(&device)
        && PortSettingsPacket::layoutOf(device) == PortSettingsPacket::Layout::HeaderOnly;
}

QString portsFixedReason()
{
    return QCoreApplication::translate("PortPage", "Porteinstellungen mit dieser Firmware nicht einstellbar");
}

int inputMask(const QuennicRM &device)
{
    return PortPage::inputMask(device.getPortConfig(), Ports);
}

ButtonWidgets buttonWidgets(const PortConfig &record, bool longRecords)
{
    ButtonWidgets widgets;
    const int conf = record.getPort_Conf();
    widgets.enabled = conf != 0;
    if (conf == 0) {
        // As the view shows a port that is off: "OFF", no universe.
        widgets.direction = 0;
    } else if (conf == 1) {
        widgets.universe = quint16(OutputUniverse::of(record, longRecords));
        widgets.direction = 1;
    } else if (conf == 2 || conf == 3) {
        widgets.universe = quint16(record.getTX_Uni());
        widgets.direction = 2;
    } else if (conf != 0) {
        widgets.direction = -1;
        widgets.modeText = unknownModeText(conf);
    }
    widgets.rdm = record.getrdm() != 0;
    return widgets;
}

} // namespace RailMountPage
