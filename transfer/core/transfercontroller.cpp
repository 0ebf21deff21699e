#include "transfer/core/transfercontroller.h"

#include "model/devices/clone.h"
#include "model/devices/device.h"
#include "model/devices/devicekey.h"
#include "model/discovery/devicelist.h"
#include "model/discovery/netutil.h"
#include "model/net/artnetlink.h"
#include "model/wire/artpoll.h"
#include "monitor/core/editablecopies.h"
#include "transfer/core/readback.h"
#include "transfer/core/portsettingspacket.h"
#include "transfer/core/settingspacket.h"

#include <QHostAddress>

#include <utility>

TransferController::TransferController(ArtNetLink &link, DeviceList &list, EditableCopies &copies, Host &host,
                                       QObject *parent)
    : QObject(parent)
    , link(link)
    , deviceList(list)
    , editableCopies(copies)
    , host(host)
{
}

TransferController::~TransferController() = default;

QString TransferController::refusedLine()
{
    return tr("Während der Übertragung der Gerätedaten nicht möglich.");
}

QList<DeviceId> TransferController::queued() const
{
    QList<DeviceId> ids;
    for (const CopyHandle &copy : queue) {
        if (const EditableCopies::Entry *entry = editableCopies.find(copy))
            ids.append(entry->id);
    }
    return ids;
}

bool TransferController::start(const QList<CopyHandle> &copies)
{
    if (isRunning()) {
        emit logLine(refusedLine());
        return false;
    }
    // Held by the queue: an entry dropped meanwhile is skipped at its turn,
    // never read through a stale pointer.
    queue.clear();
    for (const CopyHandle &copy : copies) {
        if (const EditableCopies::Entry *entry = editableCopies.find(copy))
            queue.append(entry->handle());
    }
    total = int(queue.size());
    done = 0;
    stopping = false;
    framed = false;
    dropped.clear();
    records.clear();
    silent.clear();
    asking.reset();
    setState(State::Sending);
    runQueue();
    return true;
}

void TransferController::stop()
{
    if (!isRunning())
        return;
    stopping = true;
    if (current == State::Asking) {
        // The asked device gets nothing and keeps its marks.
        ++waitSerial;
        asking.reset();
        setState(State::Sending);
        runQueue();
        return;
    }
    if (current != State::Waiting || !waiting)
        return;
    // The wait's timer finds its serial outdated and does nothing.
    ++waitSerial;
    Pending entry = std::move(*waiting);
    waiting.reset();
    setState(State::Sending);
    completeEntry(entry, false);
    runQueue();
}

void TransferController::setState(State state)
{
    const bool wasRunning = isRunning();
    current = state;
    if (wasRunning != isRunning())
        emit running(isRunning());
}

void TransferController::runQueue()
{
    while (!queue.isEmpty() && !stopping) {
        const CopyHandle copy = queue.takeFirst();
        if (!sendFirst(copy))
            return;
    }
    queue.clear();
    finish();
}

bool TransferController::sendDatagram(const Transfer::Datagram &datagram)
{
    QHostAddress to;
    return NetUtil::parseIPv4(datagram.destination, &to) && link.send(datagram.bytes, to);
}

QString TransferController::failedLine(const Device &copy) const
{
    return tr("%1: nicht gesendet, das Senden ist fehlgeschlagen.").arg(copy.treeKey());
}

bool TransferController::sendFirst(const CopyHandle &copy)
{
    const EditableCopies::Entry *entry = editableCopies.find(copy);
    if (!entry) {
        asking.reset();
        emit progress(++done, total);
        return true;
    }
    Pending pending;
    pending.copy = entry->handle();
    pending.namesEdited = entry->namesEdited;
    pending.settingsEdited = entry->settingsEdited;
    // A loaded list's domain part the device's form had no place for: the
    // copy never held it, so only the entry can say it is left out.
    QStringList leftByFile;
    if (!entry->domainPartLeft.isEmpty())
        leftByFile.append(SettingsPacket::secondDomainPartLabel());
    // The plan reads a snapshot: the poll thread may write the listed
    // device at any time.
    std::unique_ptr<Device> live;
    QString macAtAddress;
    bool fresh = true;
    QString askAt;
    quint64 cycle = 0;
    {
        auto locked = deviceList.lock();
        Device *listed = EditableCopies::liveDevice(locked, *entry);
        if (listed)
            live.reset(cloneDevice(listed));
        // Built again at each Update: a value the user did not change is
        // the device's as it is now.
        pending.sent = std::shared_ptr<Device>(editableCopies.sendable(locked, *entry));
        if (!editableCopies.isWhole(*entry))
            pending.changes = std::make_shared<const PendingSettings>(entry->pending);
        // The device the packets reach: the one answering at the copy's
        // address, which need not be the entry's own (it may have moved,
        // or another may answer in its place).
        if (const Device *there = locked.findByIP(pending.sent->getIP())) {
            const QString answering = locked.freshReplies(there).answeringMac;
            macAtAddress = DeviceKey::isUsableMac(answering) ? answering : there->getMAC();
        }
        // Planned and judged under one lock: the picture judged fresh is
        // the one the packets are built from.
        pending.plan = Transfer::planEntry(*pending.sent, live.get(), pending.namesEdited, pending.settingsEdited,
                                           familyWaits, macAtAddress, leftByFile);
        const unsigned parts = pending.plan.parts();
        if (freshness && listed && parts != 0 && !freshness(locked, pending.copy.id, parts)) {
            fresh = false;
            askAt = listed->getIP();
            cycle = locked.cycleSerial();
        }
    }
    pending.target = std::move(live);
    if (!fresh) {
        // Planned again on an answer that still is not enough (another
        // packet goes now): the same wait goes on.
        const bool again = asking && asking->copy.id == pending.copy.id && asking->copy.get() == pending.copy.get();
        if (!again) {
            asking = Asking{};
            asking->copy = pending.copy;
            asking->clock.advance(link.now());
            asking->wait.add(0);
        }
        asking->address = askAt;
        asking->parts = pending.plan.parts();
        asking->name = pending.sent->treeKey();
        if (!again)
            poll(cycle);
        const quint64 serial = ++waitSerial;
        setState(State::Asking);
        link.after(AskStepMs, this, [this, serial] { askStep(serial); });
        return false;
    }
    asking.reset();

    if (!framed && (!pending.plan.datagrams.isEmpty() || !pending.plan.second.bytes.isEmpty())) {
        framed = true;
        emit logLine(tr("Gerätedaten werden übertragen..."));
    }
    bool failed = false;
    for (const Transfer::Datagram &datagram : std::as_const(pending.plan.datagrams)) {
        if (!sendDatagram(datagram))
            failed = true;
    }
    for (const QString &line : std::as_const(pending.plan.logLines))
        emit logLine(line);
    if (failed) {
        // Nothing counts as sent; the entry keeps its marks.
        emit logLine(failedLine(*pending.sent));
        emit progress(++done, total);
        return true;
    }
    if (!pending.plan.second.bytes.isEmpty() && pending.plan.waitMs > 0) {
        // The device applies its settings (and takes its new address) before
        // the second packet; the link's clock says when.
        const quint64 serial = ++waitSerial;
        waiting = std::move(pending);
        setState(State::Waiting);
        link.after(waiting->plan.waitMs, this, [this, serial] { waitOver(serial); });
        return false;
    }
    completeEntry(pending, true);
    return true;
}

void TransferController::poll(quint64 cycle)
{
    // The poll the cycle sends a listed device, which answers it with every
    // reply it gives.
    asking->askedInCycle = cycle;
    QHostAddress to;
    if (NetUtil::parseIPv4(asking->address, &to))
        link.send(ArtNet::buildArtPoll(ArtNet::PollFlagsFollowing), to);
}

void TransferController::askStep(quint64 serial)
{
    if (serial != waitSerial || current != State::Asking || !asking)
        return;
    asking->wait.add(asking->clock.advance(link.now()));
    bool fresh = !freshness;
    quint64 cycle = 0;
    {
        auto locked = deviceList.lock();
        fresh = fresh || freshness(locked, asking->copy.id, asking->parts);
        cycle = locked.cycleSerial();
    }
    setState(State::Sending);
    if (fresh) {
        // Planned again on the answer. Held apart: that may end the asking.
        const CopyHandle copy = asking->copy;
        if (sendFirst(copy))
            runQueue();
        return;
    }
    if (ReadBack::givenUp(asking->wait, host.answerLimitMs())) {
        // What the device changed since its last answer would go back to
        // it: nothing goes, the edit stays.
        emit logLine(tr("%1: nicht gesendet, das Gerät hat auf die Abfrage vor dem Senden nicht geantwortet; die "
                        "Änderungen bleiben vorgemerkt.")
                         .arg(asking->name));
        silent.append(asking->name);
        asking.reset();
        emit progress(++done, total);
        runQueue();
        return;
    }
    // Once per cycle: an answer counts only from a later cycle on.
    if (cycle != asking->askedInCycle)
        poll(cycle);
    const quint64 next = ++waitSerial;
    setState(State::Asking);
    link.after(AskStepMs, this, [this, next] { askStep(next); });
}

void TransferController::waitOver(quint64 serial)
{
    if (serial != waitSerial || current != State::Waiting || !waiting)
        return;
    Pending entry = std::move(*waiting);
    waiting.reset();
    setState(State::Sending);
    completeEntry(entry, !stopping);
    runQueue();
}

void TransferController::completeEntry(Pending &entry, bool sendSecond)
{
    Transfer::EntryPlan &plan = entry.plan;
    bool portsLeft = false;
    if (!plan.second.bytes.isEmpty()) {
        if (!sendSecond) {
            portsLeft = true;
            plan.second.bytes.clear();
        } else if (!sendDatagram(plan.second)) {
            emit logLine(failedLine(*entry.sent));
            portsLeft = true;
            plan.second.bytes.clear();
        }
    }

    // A timing the device takes no closer went as the nearest it takes, one
    // it cannot read as the device's own: what went holds it, so it agrees
    // with the device's reply and nothing stays pending that no packet can
    // send.
    const bool timingsNearest = !portsLeft && plan.second.part == Transfer::Datagram::Part::Ports
        && !plan.second.bytes.isEmpty() && !plan.timingsWent.isEmpty();
    if (timingsNearest) {
        PortSettingsPacket::timingsSent(*entry.sent, plan.timingsWent);
        // A whole copy kept (compare mode's reference) holds it as well.
        if (!entry.changes && editableCopies.find(entry.copy))
            PortSettingsPacket::timingsSent(*entry.copy.get(), plan.timingsWent);
    }

    Transfer::SentRecord record;
    record.id = entry.copy.id;
    record.snapshot = std::shared_ptr<const Device>(cloneDevice(entry.sent.get()));
    record.names = plan.sends(Transfer::Datagram::Part::Names);
    record.settings = plan.sends(Transfer::Datagram::Part::Settings);
    record.ports = plan.sends(Transfer::Datagram::Part::Ports);
    record.dimmer = plan.sends(Transfer::Datagram::Part::Dimmer);
    record.bus = plan.sends(Transfer::Datagram::Part::Bus);

    if (entry.changes) {
        // What went is laid over the device as the packets carried it, the
        // values as they went (a timing as the nearest the device takes).
        auto changes = std::make_shared<PendingSettings>(*entry.changes);
        changes->dropParts(~record.parts());
        changes->valuesFrom(record.snapshot);
        record.changes = std::move(changes);
    }
    const bool kept = editableCopies.find(entry.copy) != nullptr;
    if (record.settings && kept && !entry.changes) {
        SettingsPacket::commandsSent(*entry.copy.get());
        SettingsPacket::remoteSwitchedOn(*entry.copy.get());
    }
    if (!plan.movedTo.isEmpty())
        moveAddress(entry, plan.movedTo);
    if (record.names || record.settings || record.ports || record.dimmer || record.bus)
        records.append(record);

    bool left = false;
    if (entry.changes) {
        // A pending edit keeps what no packet that went carried, nor was
        // done without one.
        unsigned done = record.parts();
        if (plan.namesDone)
            done |= PendingSettings::NamesPart;
        if (plan.settingsDone && !portsLeft)
            done |= ~PendingSettings::NamesPart;
        left = editableCopies.sent(entry.copy, done);
    } else {
        const bool namesLeft = entry.namesEdited && !plan.namesDone;
        const bool settingsLeft = entry.settingsEdited && (!plan.settingsDone || portsLeft);
        // The Update named what no packet carries; a copy kept (compare
        // mode's reference) takes what the device derives instead.
        if (entry.settingsEdited && !settingsLeft && entry.target && kept)
            SettingsPacket::derivedSent(*entry.copy.get(), *entry.target);
        left = namesLeft || settingsLeft;
        if (left || host.keepsEntries())
            // Compare mode: the entry is the device's reference and stays.
            editableCopies.setMarks(entry.copy, namesLeft, settingsLeft);
    }
    if (!left && !host.keepsEntries() && editableCopies.drop(entry.copy))
        dropped.append(entry.copy.id);
    emit progress(++done, total);
}

void TransferController::finish()
{
    bool checking = false;
    for (const Transfer::SentRecord &record : std::as_const(records)) {
        checking = host.recordReadBack(record.id, record.snapshot, record.parts()) || checking;
    }
    // The wait is announced only when a read-back was really recorded.
    if (framed)
        emit logLine(checking ? tr("Übertragen der Gerätedaten beendet. Warte auf Rückmeldung...")
                              : tr("Übertragen der Gerätedaten beendet."));
    setState(State::Idle);
    const QList<DeviceId> gone = std::exchange(dropped, {});
    emit finished(gone);
}

void TransferController::moveAddress(const Pending &entry, const QString &newAddress)
{
    QString shortname;
    const CopyHandle &copy = entry.copy;
    if (editableCopies.find(copy)) {
        shortname = copy->getShortname();
        copy->setIP(newAddress);
        copy->setNew_IP(QString());
    }

    QString fromAddress;
    DeviceRow row;
    {
        auto locked = deviceList.lock();
        // The entry's own device only: every placeholder shares "mac unknown".
        Device *live = copy.id.isNull() ? nullptr : locked.find(copy.id);
        if (!live)
            return;
        fromAddress = live->getIP();
        live->setIP(newAddress);
        live->setNew_IP(QString());
        row = DeviceRow::of(locked, *live);
    }
    emit addressMoved(fromAddress, row, shortname);
}
