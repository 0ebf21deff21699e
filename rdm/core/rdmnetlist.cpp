/*
 * Keeps the table of RDM responders that are reachable through an RDMnet broker and sends the
 * commands that change them. Controller notifications arrive as signals of the handler; client
 * lists create and delete records, and RDM responses go through processRDMResponse to decode,
 * which fills a record and often sends further GETs. Discovery is such a chain: client list,
 * endpoint list, responders of each endpoint, then the first questions to each new responder.
 * Records are found by their compact UID text, so a UID must be in that form before it is
 * compared. The adapter has to be set before start() for the controller to get a CID derived from
 * it.
 */
#include "rdm/core/rdmnetlist.h"

#include <QDebug>
#include <QSet>
#include <QSettings>

namespace {

// The program's own namespace for controller CIDs.
const QUuid CidNamespace(QStringLiteral("{6f3c2a8e-1b47-5d90-a2c4-7e85b13f9d06}"));

} // namespace

// Forwards to the real controller. It holds only a reference, which stays valid because RDMNetList
// declares `controller` before `ownSender` and so destroys it later.
class RDMNetList::ControllerSender : public RdmCommandSender
{
public:
    explicit ControllerSender(RdmnetController &c) : controller(c) {}
    Rdmnet::Error sendGet(const RdmDestination &d, quint16 pid, const QByteArray &data, quint32 *seq) override
    {
        return controller.sendGetCommand(d, pid, data, seq);
    }
    Rdmnet::Error sendSet(const RdmDestination &d, quint16 pid, const QByteArray &data, quint32 *seq) override
    {
        return controller.sendSetCommand(d, pid, data, seq);
    }

private:
    RdmnetController &controller;
};

RDMNetList::RDMNetList(QObject *parent)
    : QObject(parent), ownSender(std::make_unique<ControllerSender>(controller)), sender(ownSender.get())
{
}

// The controller goes first: its shutdown blocks until the connection has ended and no listener
// call follows, and only then may the handler it reports to be deleted.
RDMNetList::~RDMNetList()
{
    controller.shutdown();
    // Balances only an init that succeeded; start() may have failed there or never have run.
    if (initialized)
        Rdmnet::deinit();
    if (broker) {
        broker->stop();
        // A QThread must have finished before it is deleted, hence the wait between stop and
        // delete.
        broker->wait();
        delete broker;
    }
    delete handler;
    qDeleteAll(devices);
}

void RDMNetList::setAdapter(const QString &name)
{
    // Points into `all`, so that list has to stay in scope until the adapter string is built.
    const AdapterInfo *match = nullptr;
    const QList<AdapterInfo> all = env.adapters();
    // The last one of that name wins.
    for (const AdapterInfo &a : all) {
        if (a.up && a.displayName == name)
            match = &a;
    }
    // The format is "hardware address;display name". Without a match only the separator remains,
    // which cidFromAdapter turns into the null UUID.
    adapter = match ? match->hardwareAddress + QLatin1Char(';') + match->displayName : QStringLiteral(";");
}

QUuid RDMNetList::cidFromAdapter(const QString &adapterString)
{
    const QString mac = adapterString.section(QLatin1Char(';'), 0, 0);
    if (mac.isEmpty())
        return QUuid();
    // The same address gives the same CID on each run, so the controller keeps its identity across
    // restarts.
    return QUuid::createUuidV5(CidNamespace, mac);
}

void RDMNetList::start()
{
    if (started)
        return;
    // Set before anything can fail: a second call does nothing, even after a failed start.
    started = true;

    const Rdmnet::Error init = Rdmnet::init();
    if (init != Rdmnet::Error::Ok)
        qDebug() << "RDMNet API Initialization failed with error: " << Rdmnet::errorText(init);
    // A failed init is logged and remembered for the destructor, but the rest of the start still
    // runs.
    initialized = init == Rdmnet::Error::Ok;

    handler = new MyControllerNotifyHandler;

    RdmnetController::Settings settings;
    settings.cid = cidFromAdapter(adapter);
    settings.uid = {0xD153, 0};
    settings.retryMs = env.retryMs;
    settings.dnsSdRetryMs = env.dnsSdRetryMs;
    settings.heartbeatMs = env.heartbeatMs;
    settings.timeoutMs = env.timeoutMs;
    RdmnetController::RdmData data;
    data.modelId = 1;
    data.softwareVersionId = 0x01000000;
    data.productCategory = 0x7001;
    data.manufacturerLabel = QStringLiteral("QUV GmbH");
    data.deviceModelDescription = QStringLiteral("Lumivark");
    data.softwareVersionLabel = QStringLiteral("1.2.1");
    data.deviceLabel = QStringLiteral("QUV Lumivark");
    data.deviceLabelSettable = false;
    if (env.browsers)
        controller.setBrowserFactory(env.browsers);

    // The handler gets its controller and its connections before controller.startup(), so no early
    // notification is lost. With Qt's automatic connection type, a signal emitted on another
    // thread is queued to this object's thread, which lets the slots change `devices` without a
    // lock.
    handler->controller = &controller;
    connect(handler, &MyControllerNotifyHandler::AddNewClients, this, &RDMNetList::addNewClients);
    connect(handler, &MyControllerNotifyHandler::RemoveClients, this, &RDMNetList::removeClients);
    connect(handler, &MyControllerNotifyHandler::UpdateClients, this, &RDMNetList::updateClients);
    connect(handler, &MyControllerNotifyHandler::ReplaceClientList, this, &RDMNetList::ReplaceClientList);
    connect(handler, &MyControllerNotifyHandler::ReceivedResponse, this, &RDMNetList::processRDMResponse);
    connect(handler, &MyControllerNotifyHandler::ConnectedToBroker, this, &RDMNetList::brokerConnected);
    connect(handler, &MyControllerNotifyHandler::DisconnectedFromBroker, this, &RDMNetList::brokerDisconnected);

    // No service is created or started here; a running avahi-daemon is used
    // when there is one.
    if (QSettings().value(QStringLiteral("enableBroker"), false).toBool())
        startBrokerThread(adapter);

    const Rdmnet::Error startup = controller.startup(handler, settings, data);
    if (startup != Rdmnet::Error::Ok)
        qDebug() << "RDMnet controller startup failed with error: " << Rdmnet::errorText(startup);
    // scopeHandle stays -1 unless the scope was accepted; 1 is just a fixed mark for that, not a
    // value from the controller.
    if (controller.addScope(QString::fromLatin1(E133::DefaultScope)) == Rdmnet::Error::Ok)
        scopeHandle = 1;
}

void RDMNetList::startBrokerThread(const QString &adapterString)
{
    if (broker)
        return;
    broker = new thread2;
    // Adapter and options are set before the thread starts, so it finds them in place.
    broker->adapter = adapterString;
    broker->setOptions(env.brokerOptions);
    broker->start(QThread::InheritPriority);
}

namespace {

// 12 lowercase digits when the text is a UID, else the text itself.
QString compactUid(const QString &text)
{
    // Lets callers pass "mmmm:dddddddd" as well as 12 digits and still match the keys of `devices`
    // and `identifyOn`.
    if (const std::optional<RdmUid> uid = RdmUid::fromString(text))
        return uid->toCompact();
    return text;
}

RdmUid uidOrZero(const QString &text)
{
    return RdmUid::fromString(text).value_or(RdmUid());
}

// Big-endian read; the caller must have checked that at + 1 is inside the array. The quint8 casts
// stop a signed char from 0x80 up from spreading its sign bit. Bytes 01 2C give 300.
quint16 be16(const QByteArray &b, qsizetype at)
{
    return quint16((quint8(b.at(at)) << 8) | quint8(b.at(at + 1)));
}

QByteArray be16Bytes(quint16 v)
{
    QByteArray b;
    b.append(char(v >> 8));
    b.append(char(v & 0xFF));
    return b;
}

// Latin-1 up to the first zero byte.
QString labelText(const QByteArray &data)
{
    const qsizetype end = data.indexOf('\0');
    return QString::fromLatin1(end < 0 ? data : data.left(end));
}

QString pidText(quint16 pid)
{
    return QStringLiteral("0x%1").arg(pid, 4, 16, QLatin1Char('0'));
}

} // namespace

// `index` must be valid. For a responder, Port is its endpoint: Port 3 reads entry 2 of the
// parent's Universes. That table grows as answers come in, so an endpoint beyond its end leaves
// the universe at 0.
RdmTableRow rdmTableRow(const QList<RDMNetDevice *> &devices, int index)
{
    RdmTableRow row;
    const RDMNetDevice *d = devices.at(index);
    if (!d->ParentUID.isEmpty()) {
        for (const RDMNetDevice *p : devices) {
            if (p->UID != d->ParentUID)
                continue;
            if (d->Port >= 1 && d->Port <= p->Universes.size())
                row.universe = p->Universes.at(d->Port - 1);
            break;
        }
    }
    // Personality counts from 1, and 0 means not yet known. With personality 2, start address 100
    // and the descriptions "A" and "B", the text is "100 (B)".
    if (d->Personality >= 1 && d->Personality <= d->Personalities.size())
        row.startAddressText = QStringLiteral("%1 (%2)").arg(d->StartAddress).arg(d->Personalities.at(d->Personality - 1));
    return row;
}

// Compares text exactly, so `uid` must be compact. Returns the first match, or nullptr when there
// is none.
RDMNetDevice *RDMNetList::findByUid(const QString &uid) const
{
    for (RDMNetDevice *d : devices)
        if (d->UID == uid)
            return d;
    return nullptr;
}

RdmDestination RDMNetList::destinationFor(const QString &uid) const
{
    RdmDestination dest;
    dest.rdmUid = uidOrZero(uid);
    const RDMNetDevice *d = findByUid(compactUid(uid));
    // A responder on endpoint 2 of device P gets P as the RDMnet UID, 2 as the endpoint and its
    // own UID as the RDM target. A UID without a record is addressed like an RPT device.
    if (d && !d->ParentUID.isEmpty()) {
        dest.rdmnetUid = uidOrZero(d->ParentUID);
        dest.endpoint = quint16(d->Port);
    } else {
        dest.rdmnetUid = dest.rdmUid;
        dest.endpoint = 0;
    }
    dest.subdevice = 0;
    return dest;
}

bool RDMNetList::isIdentifying(const QString &uid) const
{
    return identifyOn.contains(compactUid(uid));
}

QByteArray RDMNetList::labelBytes(const QString &name)
{
    QByteArray out;
    // Works on whole code points, so a character outside the 16-bit range becomes one "?" and not
    // two. "Bühne 1" gives 7 bytes, with ü as 0xFC.
    const QList<uint> chars = name.toUcs4();
    out.reserve(chars.size());
    for (uint c : chars) {
        if (c > 0xFF) {
            qDebug() << "RDM label: character U+" + QString::number(c, 16).toUpper() + " sent as '?'";
            out.append('?');
        } else {
            out.append(char(c));
        }
    }
    return out;
}

void RDMNetList::get(const RdmDestination &dest, quint16 pid, const QByteArray &data)
{
    // The result is not looked at: a lost GET only leaves the old value.
    quint32 seq = 0;
    sender->sendGet(dest, pid, data, &seq);
}

// The answers come back one by one through processRDMResponse. Only an RPT device is asked for its
// endpoints, and that answer starts the search for the responders behind it.
void RDMNetList::askFirstQuestions(const RdmDestination &dest, bool rptDevice)
{
    for (quint16 pid : {Rdm::PidDeviceLabel, Rdm::PidManufacturerLabel, Rdm::PidSoftwareVersionLabel,
                        Rdm::PidDeviceModelDescription, Rdm::PidDmxPersonality, Rdm::PidDmxStartAddress})
        get(dest, pid);
    if (rptDevice)
        get(dest, Rdm::PidEndpointList);
}

// True means that the SET was queued, not that the responder accepted it. The follow-up GET then
// fetches the value actually in force, so a refused SET does not leave a wrong one in the table.
bool RDMNetList::setThenGet(const QString &uid, quint16 pid, const QByteArray &data, bool followUp)
{
    if (uid.isEmpty())
        return false;
    const RdmDestination dest = destinationFor(uid);
    quint32 seq = 0;
    if (sender->sendSet(dest, pid, data, &seq) != Rdmnet::Error::Ok)
        return false;
    if (followUp)
        get(dest, pid);
    return true;
}

// Toggles. The new state is recorded only once the command is queued, so after a failed send the
// next call tries the same state again.
void RDMNetList::identifyUID(QString UID)
{
    const QString key = compactUid(UID);
    const bool on = identifyOn.contains(key);
    if (!setThenGet(UID, Rdm::PidIdentifyDevice, QByteArray(1, on ? 0 : 1), false))
        return;
    if (on)
        identifyOn.remove(key);
    else
        identifyOn.insert(key);
}

void RDMNetList::SetStartAddress(QString UID, int addr)
{
    setThenGet(UID, Rdm::PidDmxStartAddress, be16Bytes(quint16(addr)), true);
}

void RDMNetList::SetName(QString UID, QString text)
{
    setThenGet(UID, Rdm::PidDeviceLabel, labelBytes(text), true);
}

void RDMNetList::SetPersonality(QString UID, int pers)
{
    // One byte, counted from 1 like the numbers in decode, so entry i of Personalities is set by i
    // + 1.
    setThenGet(UID, Rdm::PidDmxPersonality, QByteArray(1, char(pers & 0xFF)), true);
}

void RDMNetList::SetIdentMode(QString UID, uchar mode)
{
    setThenGet(UID, Rdm::PidIdentifyMode, QByteArray(1, char(mode)), false);
}

void RDMNetList::addClients(const std::vector<RptClientEntry> &list)
{
    for (const RptClientEntry &client : list) {
        // Only devices get a record; other client types in the list are skipped.
        if (client.type != E133::ClientDevice)
            continue;
        const QString uid = client.uid.toCompact();
        // A client reported again keeps its one record and is asked anew.
        RDMNetDevice *record = nullptr;
        for (RDMNetDevice *d : std::as_const(devices)) {
            if (d->UID == uid && d->ParentUID.isEmpty()) {
                record = d;
                break;
            }
        }
        // The answers are matched to a record by UID, so the record has to be in `devices` by the
        // time they are processed.
        askFirstQuestions(RdmDestination::device(client.uid), true);
        if (!record) {
            record = new RDMNetDevice;
            record->UID = uid;
            devices.append(record);
        }
    }
}

void RDMNetList::addNewClients(std::vector<RptClientEntry> list)
{
    addClients(list);
    emit refreshFinished();
}

void RDMNetList::removeClients(std::vector<RptClientEntry> list)
{
    for (const RptClientEntry &client : list) {
        const QString uid = client.uid.toCompact();
        // The client's own record, and the responders it reported.
        for (qsizetype i = 0; i < devices.size();) {
            RDMNetDevice *d = devices.at(i);
            // The second test takes the responders along, since they cannot be reached without
            // their device.
            if ((d->UID == uid && d->ParentUID.isEmpty()) || d->ParentUID == uid) {
                // Removal moves the next record to position i, so i advances only when nothing was
                // removed. Pointers to the record obtained earlier through getDevices() are dead
                // after the delete.
                devices.removeAt(i);
                delete d;
            } else {
                ++i;
            }
        }
    }
    emit refreshFinished();
}

void RDMNetList::updateClients(std::vector<RptClientEntry>) {}

void RDMNetList::ReplaceClientList(std::vector<RptClientEntry> list)
{
    // The old records go before addClients runs, or it would find and reuse them. Responders are
    // deleted too and return through the new endpoint lists.
    qDeleteAll(devices);
    devices.clear();
    addClients(list);
    emit refreshFinished();
}

void RDMNetList::brokerConnected()
{
    emit brokerConnectionChanged(true);
}

void RDMNetList::brokerDisconnected()
{
    // qDeleteAll leaves the dead pointers in the list, so it is cleared before the signals let a
    // receiver read it.
    qDeleteAll(devices);
    devices.clear();
    emit brokerConnectionChanged(false);
    emit refreshFinished();
}

void RDMNetList::processRDMResponse(SavedRdmResponse resp)
{
    const Rdm::Message &r = resp.response;
    const bool getResponse = r.commandClass == Rdm::GetCommandResponse;
    // Comes before the check for GET responses, so a refused SET is logged as well. A reason too
    // short to read is logged as 0xffff.
    if (r.portOrResponse == Rdm::NackReason) {
        const quint16 reason = r.data.size() >= 2 ? be16(r.data, 0) : 0xFFFF;
        qDebug() << "RDM NACK from" << r.source.toString() << "PID" << pidText(r.pid) << "reason" << pidText(reason);
    }
    // SET responses show nothing: the follow-up GET brings the value.
    if (!getResponse)
        return;
    // Other response types to a GET, and answers from a UID without a record, change nothing, yet
    // the refresh signal is still emitted.
    if (r.portOrResponse == Rdm::Ack) {
        if (RDMNetDevice *record = findByUid(r.source.toCompact()))
            decode(record, resp);
    }
    emit refreshFinished();
}

// Each case checks the length before it reads by index, and an answer that is too short leaves the
// old values in place.
void RDMNetList::decode(RDMNetDevice *rec, const SavedRdmResponse &resp)
{
    const QByteArray &data = resp.response.data;
    const qsizetype L = data.size();
    // The command this answers; without a sequence number the responder.
    const RdmUid answered = resp.sequence != 0 ? resp.command.dest : resp.response.source;

    switch (resp.response.pid) {
    case Rdm::PidDeviceModelDescription: rec->Model = labelText(data); break;
    case Rdm::PidManufacturerLabel: rec->Manufacturer = labelText(data); break;
    case Rdm::PidDeviceLabel: rec->Name = labelText(data); break;
    case Rdm::PidSoftwareVersionLabel: rec->SoftwareVersion = labelText(data); break;
    case Rdm::PidDmxPersonality: {
        if (L < 2)
            break;
        // Byte 0 is the current personality, byte 1 their count. Data 02 04 sets personality 2 and
        // sends four GETs, for descriptions 1 to 4. With fewer than two personalities no
        // description is asked for.
        rec->Personality = quint8(data.at(0));
        const int count = quint8(data.at(1));
        if (count < 2)
            break;
        RdmDestination dest;
        dest.rdmnetUid = resp.rdmnetSourceUid;
        // A responder sits behind its endpoint, an RPT device's own one at 0.
        dest.endpoint = rec->ParentUID.isEmpty() ? 0 : quint16(rec->Port);
        dest.rdmUid = answered;
        // `k` is an int because a quint8 would wrap at a count of 255 and never end the loop.
        for (int k = 1; k <= count; ++k)
            get(dest, Rdm::PidDmxPersonalityDescription, QByteArray(1, char(k)));
        break;
    }
    case Rdm::PidDmxPersonalityDescription: {
        if (L < 1)
            break;
        const int number = quint8(data.at(0));
        // Number 0 would become index -1 below.
        if (number == 0)
            break;
        // Kept at its number's place, so the menu sets what it shows.
        while (rec->Personalities.size() < number)
            rec->Personalities.append(QString());
        // The text starts at byte 3; bytes 1 and 2 are not used. If number 3 arrives first, the
        // list becomes two empty texts and then this one, and later answers fill the gaps.
        rec->Personalities[number - 1] = QString::fromLocal8Bit(data.mid(3));
        break;
    }
    case Rdm::PidDmxStartAddress:
        if (L >= 2)
            rec->StartAddress = be16(data, 0);
        break;
    case Rdm::PidEndpointList: {
        QList<quint16> ids;
        // Entries of 3 bytes follow a 4-byte header, and only the 2-byte endpoint number is read.
        // With 10 bytes the entries start at 4 and 7; an incomplete last entry is ignored.
        for (qsizetype at = 4; at + 3 <= L; at += 3)
            ids.append(be16(data, at));
        rec->Port = qint32(ids.size());
        // Replaces the earlier list. It must be stored before the universe answers arrive, because
        // they are checked against it.
        rec->Endpoints = ids;
        const RdmDestination dest = RdmDestination::device(resp.response.source);
        for (quint16 id : ids) {
            get(dest, Rdm::PidEndpointResponders, be16Bytes(id));
            get(dest, Rdm::PidEndpointToUniverse, be16Bytes(id));
        }
        break;
    }
    case Rdm::PidEndpointResponders: {
        if (L <= 6)
            break;
        const quint16 endpoint = be16(data, 0);
        // After the endpoint number and four unused bytes come UIDs of 6 bytes: 18 bytes hold two,
        // at 6 and 12. Bytes D1 53 00 00 00 05 give manu 0xD153 and id 5.
        for (qsizetype at = 6; at + 6 <= L; at += 6) {
            RdmUid uid;
            uid.manu = be16(data, at);
            uid.id = (quint32(be16(data, at + 2)) << 16) | be16(data, at + 4);
            const QString text = uid.toCompact();
            // A UID already listed keeps its record, port and parent, so asking a device again
            // adds no duplicates.
            if (findByUid(text))
                continue;
            auto *child = new RDMNetDevice;
            child->UID = text;
            child->Port = endpoint;
            // Stored in compact form, because destinationFor, removeClients and rdmTableRow find
            // the parent by comparing this text.
            child->ParentUID = answered.toCompact();
            askFirstQuestions({answered, endpoint, uid, 0}, false);
            devices.append(child);
        }
        break;
    }
    case Rdm::PidEndpointToUniverse: {
        if (L < 4)
            break;
        const quint16 endpoint = be16(data, 0);
        // Only an endpoint the device listed: a faulty one must not grow the
        // list to any number it names.
        if (endpoint == 0 || !rec->Endpoints.contains(endpoint))
            break;
        // Fills skipped endpoints with 0, which the table shows as no universe. Endpoint 3 on
        // universe 7 in an empty list gives 0, 0, 7.
        while (rec->Universes.size() < endpoint)
            rec->Universes.append(0);
        rec->Universes[endpoint - 1] = be16(data, 2);
        break;
    }
    default: break;
    }
}
