#include "app/core/pagesource.h"

#include "model/devices/clone.h"
#include "model/devices/devicekey.h"
#include "model/devices/products.h"
#include "monitor/core/devicepage.h"
#include "pages/core/bufferpage.h"
#include "pages/core/fourportpage.h"
#include "pages/core/portpagelayout.h"
#include "transfer/core/packetchange.h"
#include "transfer/core/readback.h"
#include "transfer/core/settingrows.h"
#include "transfer/core/transferplan.h"

#include <QCoreApplication>

namespace {

// The parts of a send that carry settings other than the names.
constexpr unsigned SettingsParts = ReadBack::Settings | ReadBack::Ports | ReadBack::Dimmer | ReadBack::Bus;

// Cycles past the first fresh ones after which replies that still differ
// from what went are the device's own word, not replies it made before it
// took the packets (on a loaded machine those reach the list late).
constexpr quint64 LateCycles = 2;

void takeNames(Device &shown, const Device &from)
{
    shown.setLongname(from.getLongname());
    shown.setShortname(from.getShortname());
    shown.setLocation(from.getLocation());
}

// The settings a copy of another class can hold for the shown object: its
// address and, between two nodes, the node's network settings.
void takeBaseSettings(Device &shown, const Device &from)
{
    shown.setIP(from.getIP());
    shown.setNew_IP(from.getNew_IP());
    auto *node = qobject_cast<NetworkNode *>(&shown);
    const auto *fromNode = qobject_cast<const NetworkNode *>(&from);
    if (!node || !fromNode)
        return;
    const DeviceInfo info = node->getDeviceInfo();
    node->setNetworkNodeFields(fromNode->networkNodeFields());
    node->setDeviceInfo(info);
}

// What describes the unit, from the listed device: every field of the
// device level but the names and the address, the node's hardware and
// firmware information and reply bytes, and the port states.
void takeIdentity(Device &shown, const Device &live)
{
    DeviceFields fields = live.deviceFields();
    fields.setLongname(shown.getLongname());
    fields.setShortname(shown.getShortname());
    fields.setLocation(shown.getLocation());
    fields.setIP(shown.getIP());
    fields.setNew_IP(shown.getNew_IP());
    fields.setDisparities(shown.getDisparities());
    shown.setDeviceFields(fields);
    auto *node = qobject_cast<NetworkNode *>(&shown);
    const auto *liveNode = qobject_cast<const NetworkNode *>(&live);
    if (node && liveNode) {
        node->setDeviceInfo(liveNode->getDeviceInfo());
        node->setReportedBytes(liveNode->reportedBytes());
    }
    EditableCopies::takeLiveStatus(live, shown);
}

// The page's object: the listed device with the settings `from` holds
// (names where `names`, the rest where `settings`), the unit's identity
// always the listed device's.
std::unique_ptr<Device> composed(const Device &live, const Device *from, bool names, bool settings)
{
    if (!from)
        return std::unique_ptr<Device>(cloneDevice(&live));
    std::unique_ptr<Device> shown;
    if (settings && from->metaObject() == live.metaObject()) {
        shown.reset(cloneDevice(from));
        if (!names)
            takeNames(*shown, live);
    } else {
        // A copy of another class (taken before the device's promotion)
        // holds none of the product's settings: the device's are shown.
        shown.reset(cloneDevice(&live));
        if (names)
            takeNames(*shown, *from);
        if (settings)
            takeBaseSettings(*shown, *from);
    }
    takeIdentity(*shown, live);
    return shown;
}

PageSource::Origin originOf(const EditableCopies::Entry &entry, bool compareMode)
{
    using Origin = PageSource::Origin;
    if (entry.namesEdited || entry.settingsEdited)
        return entry.fromFile ? Origin::File : Origin::Edit;
    if (entry.fileValues)
        return Origin::File;
    return compareMode || entry.reference ? Origin::Reference : Origin::Edit;
}

// Port records without their states (status, not settings).
QList<PortConfig> withoutStates(QList<PortConfig> records)
{
    for (PortConfig &record : records)
        record.setState(QByteArray());
    return records;
}

} // namespace

bool PageSource::answered(const SentCopy &sent, const Device &live, const FreshReplies &replies)
{
    if (!ReadBack::isComplete(replies, sent.parts, sent.mark))
        return false;
    // Fresh replies that hold what went say the device took it; replies that
    // differ say so only once they are late enough to have been made after.
    return (PacketChange::changedParts(*sent.snapshot, live) & sent.parts) == 0
        || ReadBack::isComplete(replies, sent.parts, sent.mark + LateCycles);
}

PageSource::PageSource(const EditableCopies &editableCopies, std::function<bool()> comparing)
    : copies(editableCopies)
    , compareMode(std::move(comparing))
{
}

PageSource::Shown PageSource::compose(const DeviceList::Locked &locked, DeviceId id) const
{
    return compose(locked, id, true);
}

PageSource::Shown PageSource::compose(const DeviceList::Locked &locked, DeviceId id, bool withCopy) const
{
    Shown shown;
    shown.id = id;
    const Device *live = id.isNull() ? nullptr : locked.find(id);
    if (!live)
        return shown;
    const FreshReplies replies = locked.freshReplies(live);
    shown.answered = replies.artPollReply != 0 || !replies.answeringMac.isEmpty();
    const bool comparing = compareMode && compareMode();

    // The one rule that says another unit answers (Update refuses a copy
    // sent there by it too).
    const auto otherUnit = [&](const Device &copy) {
        return Transfer::otherDeviceMac(copy, live, replies.answeringMac);
    };
    // The held edit and the parts it gives: a reference whole, a pending
    // edit the settings the user changed, laid over the device now.
    const EditableCopies::Entry *entry = copies.findFor(locked, *live);
    const Device *copy = nullptr;
    const PendingSettings *held = nullptr;
    bool copyNames = false;
    bool copySettings = false;
    if (entry) {
        // An entry that holds nothing of the user's is no other unit's edit.
        const QString other = copies.holdsNothing(*entry) ? QString() : otherUnit(*entry->copy);
        if (!other.isEmpty()) {
            shown.heldMac = entry->copy->getMAC();
            shown.heldName = entry->copy->getShortname();
            shown.answeringMac = other;
        } else if (withCopy && copies.isWhole(*entry)) {
            const bool whole = comparing || entry->reference || entry->fileValues;
            copyNames = whole || entry->namesEdited;
            copySettings = whole || entry->settingsEdited;
            if (copyNames || copySettings)
                copy = entry->copy.get();
        } else if (withCopy && !entry->pending.isEmpty()) {
            held = &entry->pending;
            copyNames = held->holdsNames();
            copySettings = held->holdsSettings();
        }
    }
    // What was sent, under the copy's edited parts; or, where the device
    // did not confirm it, beside the device's values.
    const SentCopy *went = nullptr;
    const SentCopy *unconfirmedSend = nullptr;
    if (shown.heldMac.isEmpty()) {
        const auto it = sent.constFind(id);
        if (it != sent.cend() && otherUnit(*it->snapshot).isEmpty()) {
            if (!it->unconfirmed && !answered(*it, *live, replies))
                went = &*it;
            else if (it->unconfirmed && !unconfirmedEnds(*it, replies, entry))
                unconfirmedSend = &*it;
        }
    }
    const bool sentNames = went && (went->parts & ReadBack::Names);
    const bool sentSettings = went && (went->parts & SettingsParts);
    // What went, as the page shows it over `base`: the settings it changed
    // laid over the device (a compare mode's Send: its reference whole).
    const auto sentOver = [](const Device &base, const SentCopy &record) {
        const bool names = record.parts & ReadBack::Names;
        const bool settings = record.parts & SettingsParts;
        std::unique_ptr<Device> over;
        if (record.changes) {
            over.reset(cloneDevice(&base));
            record.changes->layOver(*over);
        } else {
            over = composed(base, record.snapshot.get(), names, settings);
        }
        if (settings && !over->getNew_IP().isEmpty()) {
            // The address went with the settings: the device answers there.
            over->setIP(over->getNew_IP());
            over->setNew_IP(QString());
        }
        return over;
    };

    std::unique_ptr<Device> now = composed(*live, nullptr, false, false);
    if (sentNames || sentSettings)
        now = sentOver(*now, *went);
    else if (unconfirmedSend)
        shown.unconfirmed = sentOver(*now, *unconfirmedSend);
    if (copy)
        now = composed(*now, copy, copyNames, copySettings);
    else if (held)
        held->layOver(*now);
    shown.device = std::move(now);

    const Origin copyOrigin = entry ? originOf(*entry, comparing) : Origin::Device;
    shown.namesOrigin = copyNames ? copyOrigin : sentNames ? Origin::Sent : Origin::Device;
    shown.settingsOrigin = copySettings ? copyOrigin : sentSettings ? Origin::Sent : Origin::Device;
    shown.origin = copy || held ? copyOrigin : went ? Origin::Sent : Origin::Device;
    if (shown.origin != Origin::Device)
        shown.reported.reset(cloneDevice(live));
    return shown;
}

QString PageSource::refusedEdit(const DeviceList::Locked &locked, DeviceId id) const
{
    const Device *live = id.isNull() ? nullptr : locked.find(id);
    const EditableCopies::Entry *entry = live ? copies.findFor(locked, *live) : nullptr;
    // An entry that holds no change of the user's keeps nothing to refuse
    // for: it becomes the answering unit's when an editor asks for it.
    if (!entry || copies.holdsNothing(*entry))
        return {};
    const QString other = Transfer::otherDeviceMac(*entry->copy, live, locked.freshReplies(live).answeringMac);
    if (other.isEmpty())
        return {};
    return otherUnitText(live->getIP(), other, entry->copy->getMAC(), compareMode && compareMode());
}

bool PageSource::fromOtherUnit(const DeviceList::Locked &locked, DeviceId id, const Device &copy) const
{
    const Device *live = id.isNull() ? nullptr : locked.find(id);
    return live && !Transfer::otherDeviceMac(copy, live, locked.freshReplies(live).answeringMac).isEmpty();
}

QString PageSource::otherUnitText(const QString &address, const QString &answeringMac, const QString &heldMac,
                                  bool compareMode)
{
    const auto tr = [](const char *text) { return QCoreApplication::translate("PageSource", text); };
    const QString unit = tr("An der Adresse %1 antwortet ein anderes Gerät (MAC %2) als das, von dem die "
                            "Einstellungen stammen (MAC %3).")
                             .arg(address, answeringMac, heldMac);
    return unit + QLatin1Char(' ')
           + (compareMode ? tr("Mit „Konfiguration empfangen“ (Klick auf die Markierung) wird das antwortende "
                               "Gerät die Referenz; danach lässt es sich bearbeiten.")
                          : tr("„Verwerfen“ lässt die Änderungen des früheren Geräts fallen; danach lässt sich das "
                               "antwortende Gerät bearbeiten."));
}

QString PageSource::heldText(const Shown &shown, bool compareMode)
{
    if (shown.heldMac.isEmpty() || !shown.device)
        return {};
    const auto tr = [](const char *text) { return QCoreApplication::translate("PageSource", text); };
    const QString held = compareMode ? tr("Die Referenz stammt vom früheren Gerät %1 (MAC %2).")
                                     : tr("Für das frühere Gerät %1 (MAC %2) sind Änderungen vorgemerkt; sie werden "
                                          "nicht an das antwortende Gerät gesendet.");
    return held.arg(shown.heldName, shown.heldMac) + QLatin1Char(' ')
           + otherUnitText(shown.device->getIP(), shown.answeringMac, shown.heldMac, compareMode);
}

void PageSource::noteSent(DeviceId id, std::shared_ptr<const Device> snapshot, unsigned parts, quint64 mark,
                          std::shared_ptr<const PendingSettings> changes)
{
    if (id.isNull() || !snapshot || parts == 0)
        return;
    const auto earlier = sent.constFind(id);
    if (earlier != sent.cend() && !earlier->unconfirmed
        && DeviceKey::sameMac(earlier->snapshot->getMAC(), snapshot->getMAC())) {
        // The same unit has not answered an earlier Update yet: what that
        // one sent stays laid over the device beside what this one sent,
        // until the device answers both. A whole snapshot was made from the
        // page, which showed what went before.
        parts |= earlier->parts;
        if (changes && earlier->changes) {
            auto both = std::make_shared<PendingSettings>(*changes);
            both->keepUnder(*earlier->changes);
            changes = std::move(both);
        } else {
            changes.reset();
        }
    }
    sent.insert(id, SentCopy{std::move(snapshot), std::move(changes), parts, mark, {}, false});
    lastSent.insert(id, mark);
}

bool PageSource::freshFor(const DeviceList::Locked &locked, DeviceId id, unsigned parts,
                          std::optional<quint64> leaseEnded) const
{
    const Device *live = id.isNull() ? nullptr : locked.find(id);
    if (!live)
        return true;
    const FreshReplies replies = locked.freshReplies(live);
    // While the port was lent nothing was decoded: a reply counts from two
    // cycles after polling ran again, as it does after a transfer.
    if (leaseEnded && !ReadBack::isComplete(replies, parts, *leaseEnded))
        return false;
    const auto last = lastSent.constFind(id);
    if (last != lastSent.cend() && !ReadBack::isComplete(replies, parts, *last))
        return false;
    // What went and was not answered yet is what the page lays over the
    // device: not the device's word.
    const auto it = sent.constFind(id);
    return it == sent.cend() || (it->parts & parts) == 0 || answered(*it, *live, replies);
}

QList<SettingRow> PageSource::settingRows(const Device &a, const Device &b, const Device &) const
{
    // A change no row names is refused (`refusedChange`), never held as
    // the edited object: that would send the device's other values of the
    // moment back with it.
    return SettingRows::differing(a, b);
}

QString PageSource::refusedChange(const QList<SettingRow> &rows, const Device &a, const Device &b,
                                  const Device &target) const
{
    // A packet whose change the rows do not hold whole is never held as
    // the edited object: that would send the device's other values of the
    // moment back with it.
    const unsigned left = SettingRows::unaccounted(rows, a, b, target);
    if (left == 0)
        return {};
    const auto words = [](const char *text) { return QCoreApplication::translate("ReadBack", text); };
    QStringList parts;
    using P = PacketChange::Part;
    if (left & P::Names)
        parts << words("Namen");
    if (left & P::Settings)
        parts << words("Einstellungen");
    if (left & P::Ports)
        parts << words("Porteinstellungen");
    if (left & P::Dimmer)
        parts << words("Dimmereinstellungen");
    if (left & P::Bus)
        parts << words("Buseinstellungen");
    return QCoreApplication::translate("PageSource",
                                       "Änderung nicht übernommen (%1): sie gehört zu keiner Einstellung, die sich "
                                       "einzeln senden lässt; das Gerät behält seine Werte.")
        .arg(parts.join(QStringLiteral(", ")));
}

bool PageSource::unconfirmedEnds(const SentCopy &sent, const FreshReplies &replies,
                                 const EditableCopies::Entry *entry)
{
    // The device's fresh word, or a new edit of it, is what the page shows
    // from then on.
    return ReadBack::isComplete(replies, sent.parts, sent.mark)
        || (entry && (entry->namesEdited || entry->settingsEdited));
}

bool PageSource::settle(const DeviceList::Locked &locked, QList<DeviceId> *givenUp)
{
    const qsizetype before = sent.size();
    sent.removeIf([&](const QHash<DeviceId, SentCopy>::iterator &it) {
        const Device *live = locked.find(it.key());
        if (!live)
            return true;
        const FreshReplies replies = locked.freshReplies(live);
        return it->unconfirmed ? unconfirmedEnds(*it, replies, copies.findFor(locked, *live))
                               : answered(*it, *live, replies);
    });
    bool changed = sent.size() != before;
    for (auto it = sent.begin(); it != sent.end(); ++it) {
        if (!it->unconfirmed && ReadBack::givenUp(it->wait, limitMs)) {
            it->unconfirmed = true;
            changed = true;
            if (givenUp)
                givenUp->append(it.key());
        }
    }
    return changed;
}

void PageSource::tick(qint64 nowMs)
{
    const qint64 delta = clock.advance(nowMs);
    for (SentCopy &record : sent)
        record.wait.add(delta);
}

void PageSource::giveUp(DeviceId id)
{
    const auto it = sent.find(id);
    if (it != sent.end())
        it->unconfirmed = true;
}

void PageSource::nameRows(const DeviceList::Locked &locked, QList<DeviceRow> &rows) const
{
    for (DeviceRow &row : rows) {
        const Device *live = row.id.isNull() ? nullptr : locked.find(row.id);
        // Only a copy or a sent record can name a device otherwise.
        if (!live || (!sent.contains(row.id) && !copies.findFor(locked, *live)))
            continue;
        // A pending or a sent name; a compare mode's reference or file
        // values leave the device's own name beside its conflict mark.
        const Shown shown = compose(locked, row.id);
        if (shown.device && (shown.namesOrigin == Origin::Edit || shown.namesOrigin == Origin::Sent))
            row.treeKey = Device::treeKeyOf(shown.device->getShortname(), row.ip);
    }
}

PageSource::Seen PageSource::seenOf(const Shown &shown)
{
    Seen seen;
    seen.id = shown.id;
    seen.listed = bool(shown.device);
    if (!shown.device)
        return seen;
    const Device &d = *shown.device;
    seen.origin = shown.origin;
    seen.namesOrigin = shown.namesOrigin;
    seen.settingsOrigin = shown.settingsOrigin;
    seen.answered = shown.answered;
    seen.heldMac = shown.heldMac;
    seen.values = {d.getLongname(),
                   d.getShortname(),
                   d.getLocation(),
                   DevicePage::addressText(d),
                   d.getMAC(),
                   DevicePage::versionText(d),
                   QString::fromLatin1(d.metaObject()->className()),
                   d.getProduct_type(),
                   d.getDevicetype()};
    for (const QString &mark : baseMarks(shown))
        seen.values.append(mark);
    if (const auto *node = qobject_cast<const NetworkNode *>(&d)) {
        const DeviceInfo info = node->getDeviceInfo();
        seen.values << node->getProtocol() << QString::number(node->getFTP()) << info.getSoftware_ver()
                    << info.getDOS_ver() << info.getBoard_vers() << info.getCPUboard() << info.getSerial();
    }
    if (const auto *gateway = qobject_cast<const Brontel *>(&d))
        seen.values << QString::number(gateway->getMultimerge());
    // Compared as values; the states are status, left out.
    seen.ports = PortPage::portContent(d);
    seen.ports.records = withoutStates(seen.ports.records);
    if (const auto *controller = qobject_cast<const Caldrix *>(&d)) {
        for (const PortConfig *buffer : controller->getBuffer())
            seen.buffers.append(buffer ? *buffer : PortConfig());
        seen.buffers = withoutStates(seen.buffers);
    }
    // A port value's mark changes with the device's value too; every group
    // a page can show.
    const ProductTable::Page page = ProductTable::page(d.getProduct_type());
    for (int group = 0; group < 3; ++group)
        seen.portMarks.append(portMarks(shown, page, group));
    return seen;
}

void PageSource::noteShown(const Shown &shown)
{
    onScreen = seenOf(shown);
}

bool PageSource::isStale(const DeviceList::Locked &locked) const
{
    if (!onScreen)
        return false;
    return seenOf(compose(locked, onScreen->id)) != *onScreen;
}

QString PageSource::markOf(const Shown &shown, Origin origin, const QString &value,
                          const std::function<QString(const Device &)> &valueOf)
{
    if (!shown.answered)
        return {};
    if (origin != Origin::Device) {
        if (!shown.reported)
            return {};
        const QString reported = valueOf(*shown.reported);
        return reported == value ? QString() : markText(origin, reported);
    }
    if (!shown.unconfirmed)
        return {};
    const QString went = valueOf(*shown.unconfirmed);
    return went == value ? QString() : notConfirmedText(went);
}

std::array<QString, PageSource::MarkedRows> PageSource::baseMarks(const Shown &shown)
{
    std::array<QString, MarkedRows> marks;
    if (!shown.device)
        return marks;
    const auto rowOf = [](const Device &d, int row) {
        switch (row) {
        case 0: return d.getLongname();
        case 1: return d.getShortname();
        case 2: return d.getLocation();
        default: return DevicePage::addressText(d);
        }
    };
    for (int row = 0; row < MarkedRows; ++row) {
        // The address is a setting; the rest are names.
        const Origin origin = row == 3 ? shown.settingsOrigin : shown.namesOrigin;
        marks[size_t(row)] = markOf(shown, origin, rowOf(*shown.device, row),
                                    [&](const Device &other) { return rowOf(other, row); });
    }
    return marks;
}

namespace {

// A port value as the page's controls show it.
QString onOff(const std::optional<bool> &on)
{
    if (!on)
        return {};
    return *on ? QCoreApplication::translate("PageSource", "an") : QCoreApplication::translate("PageSource", "aus");
}

QString directionWord(const PortPage::RowView &view)
{
    if (!view.direction)
        return {};
    switch (*view.direction) {
    case 0: return QStringLiteral("OFF");
    case 1: return QStringLiteral("OUT");
    case 2: return QStringLiteral("IN");
    default: return view.modeText;
    }
}

// A value the page leaves empty, said as the dash the page shows for none.
QString orDash(const QString &text)
{
    return text.isEmpty() ? QString(QChar(0x2013)) : text;
}

} // namespace

PageSource::PortMarks PageSource::portMarks(const Shown &shown, ProductTable::Page page, int group)
{
    PortMarks marks;
    if (!shown.device)
        return marks;
    const Device &d = *shown.device;
    const Origin origin = shown.settingsOrigin;
    if (const PortPageLayout *layout = PortPageLayout::of(page); layout && layout->rowView) {
        for (int r = 1; r <= layout->rows; ++r) {
            const std::optional<PortPage::RowView> view = layout->rowView(d, r, group);
            if (!view)
                continue;
            // The same row of the other object, read as the page reads it.
            const auto field = [&](auto read) {
                return markOf(shown, origin, read(*view), [&](const Device &other) {
                    const std::optional<PortPage::RowView> otherView = layout->rowView(other, r, group);
                    return otherView ? read(*otherView) : QString();
                });
            };
            RowMarks &row = marks.rows[size_t(r - 1)];
            if (view->enabled)
                row.enabled = field([](const PortPage::RowView &v) { return onOff(v.enabled); });
            if (view->direction)
                row.direction = field([](const PortPage::RowView &v) { return directionWord(v); });
            if (view->universe)
                row.universe = field([](const PortPage::RowView &v) { return orDash(v.universe.value_or(QString())); });
            if (view->rdm)
                row.rdm = field([](const PortPage::RowView &v) { return onOff(v.rdm); });
        }
    }
    if (page == ProductTable::Page::FourPort) {
        for (int k = 0; k < 4; ++k) {
            const auto labelOf = [k](const Device &other) { return FourPortPage::portLabels(other)[size_t(k)].text; };
            marks.labels[size_t(k)] = markOf(shown, origin, labelOf(d), labelOf);
        }
    }
    if (const auto *controller = qobject_cast<const Caldrix *>(&d)) {
        const auto textsOf = [](const Device &other, qsizetype b) {
            const auto *c = qobject_cast<const Caldrix *>(&other);
            const QList<PortConfig *> buffers = c ? c->getBuffer() : QList<PortConfig *>();
            const BufferPage::BufferTexts t =
                b < buffers.size() && buffers[b] ? BufferPage::texts(*buffers[b]) : BufferPage::BufferTexts();
            return std::array<QString, 4>{orDash(t.rxUniverse), orDash(t.rxSubnet), orDash(t.txUniverse),
                                          orDash(t.txSubnet)};
        };
        const QList<PortConfig *> buffers = controller->getBuffer();
        for (qsizetype b = 0; b < buffers.size(); ++b) {
            const std::array<QString, 4> own = textsOf(d, b);
            std::array<QString, 4> bufferMarks;
            for (size_t f = 0; f < own.size(); ++f)
                bufferMarks[f] = markOf(shown, origin, own[f], [&](const Device &other) { return textsOf(other, b)[f]; });
            marks.buffers.append(bufferMarks);
        }
    }
    return marks;
}

QString PageSource::markText(Origin origin, const QString &deviceValue)
{
    const auto tr = [](const char *text) { return QCoreApplication::translate("PageSource", text); };
    switch (origin) {
    case Origin::Device:
        return {};
    case Origin::Edit:
        return tr("Vorgemerkte Änderung; das Gerät meldet: %1").arg(deviceValue);
    case Origin::File:
        return tr("Aus der geladenen Datei; das Gerät meldet: %1").arg(deviceValue);
    case Origin::Reference:
        return tr("Aus der Referenz; das Gerät meldet: %1").arg(deviceValue);
    case Origin::Sent:
        return tr("Gesendet, vom Gerät noch nicht gemeldet; das Gerät meldete zuletzt: %1").arg(deviceValue);
    }
    return {};
}

QString PageSource::notConfirmedText(const QString &sentValue)
{
    return QCoreApplication::translate("PageSource",
                                       "Keine Rückmeldung nach der Datenübertragung: gesendet wurde %1, das Gerät "
                                       "meldete zuletzt den gezeigten Wert")
        .arg(sentValue);
}
