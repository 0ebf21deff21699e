/*
 * Sits between the table with its menu and the RDMnet list: list refreshes and broker changes go
 * out as signals, rows() builds a fresh snapshot of the devices, and menu commands go to the UID
 * stored by setTarget. An empty UID turns a command into a no-op, which is how clearTarget disarms
 * them.
 */
#include "rdm/core/rdmcontroller.h"

RdmController::RdmController(QObject *parent)
    : QObject(parent)
{
    connect(&netList, &RDMNetList::brokerConnectionChanged, this, &RdmController::brokerConnectionChanged);
}

RdmController::~RdmController() = default;

void RdmController::start(const QString &adapter)
{
    if (netList.isStarted())
        return;
    netList.setAdapter(adapter);
    netList.start();
    // Qt does not merge repeated connections: a second one would emit listChanged twice per
    // refresh, which the early return for a started list prevents.
    connect(&netList, &RDMNetList::refreshFinished, this, &RdmController::listChanged);
}

void RdmController::brokerConnectionChanged(bool connected)
{
    if (!connected) {
        brokerLost = true;
        emit logLine(tr("RDMnet: Verbindung zum Broker verloren"));
        return;
    }
    // The first connection is no news; one after a loss is.
    if (!brokerLost)
        return;
    // Cleared so that a repeated connected report stays silent: true, false, true, true logs one
    // loss and one recovery.
    brokerLost = false;
    emit logLine(tr("RDMnet: Verbindung zum Broker wiederhergestellt"));
}

QList<RdmController::Row> RdmController::rows() const
{
    QList<Row> out;
    const QList<RDMNetDevice *> devices = netList.getDevices();
    out.reserve(devices.size());
    for (int i = 0; i < devices.size(); ++i) {
        const RDMNetDevice *d = devices.at(i);
        // Takes the whole list and the index, not just this device; the universe and the address
        // text come from it.
        const RdmTableRow shown = rdmTableRow(devices, i);
        Row row;
        row.uid = d->getUID();
        row.manufacturer = d->getManufacturer();
        row.model = d->getModel();
        row.universe = shown.universe;
        row.port = d->getPort();
        row.startAddress = d->getStartAddress();
        row.startAddressText = shown.startAddressText;
        row.name = d->getName();
        row.softwareVersion = d->getSoftwareVersion();
        out.append(row);
    }
    return out;
}

QStringList RdmController::personalitiesOf(const QString &uid) const
{
    for (const RDMNetDevice *d : netList.getDevices()) {
        if (d->getUID() == uid)
            return d->getPersonalities();
    }
    return {};
}

void RdmController::setTarget(const QString &uid, const QString &name, bool hasName)
{
    menuUid = uid;
    menuName = name;
    menuHasName = hasName;
}

void RdmController::clearTarget()
{
    setTarget(QString(), QString(), false);
}

void RdmController::identify(const QString &uid)
{
    if (!uid.isEmpty())
        netList.identifyUID(uid);
}

// The UID is taken before the dialog: the list may change while it is open.
void RdmController::setStartAddress()
{
    const QString uid = menuUid;
    if (uid.isEmpty() || !in)
        return;
    int address = 1;
    if (in->startAddress(&address))
        netList.SetStartAddress(uid, address);
}

void RdmController::setName()
{
    const QString uid = menuUid;
    if (uid.isEmpty() || !in)
        return;
    // Flag and name are read before the dialog, like the UID, so a target change while it is open
    // cannot mix two rows.
    const bool preset = menuHasName;
    QString name = preset ? menuName : QString();
    if (in->name(&name, preset))
        netList.SetName(uid, name);
}

void RdmController::setPersonality(int personality)
{
    // No dialog runs here, so the stored UID needs no local copy.
    if (!menuUid.isEmpty())
        netList.SetPersonality(menuUid, personality);
}

void RdmController::setIdentifyMode(uchar mode)
{
    if (!menuUid.isEmpty())
        netList.SetIdentMode(menuUid, mode);
}
