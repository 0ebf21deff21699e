#include "devicelistreader.h"

#include "elementrules.h"
#include "filevalues.h"
#include "readlimits.h"
#include "model/devices/clone.h"
#include "model/devices/products.h"
#include "model/devices/promotion.h"
#include "model/wire/settingslayout.h"

#include <QIODevice>
#include <QXmlStreamReader>

using namespace FileValues;

namespace DeviceListReader {

namespace {

class Walk
{
public:
    std::vector<std::unique_ptr<Device>> devices;
    std::vector<std::shared_ptr<Entry>> entries;
    std::vector<ElementRules::Refusals> refused;

    Device *current() const { return devices.empty() ? nullptr : devices.back().get(); }

    // The promoted object takes the current device's place; the old one is
    // freed at once, as no other thread has seen it.
    template <typename T>
    T *promote(T *(*promotion)(const Device *))
    {
        T *next = promotion(current());
        devices.back().reset(next);
        return next;
    }

    void element(QStringView name, const QXmlStreamAttributes &attrs)
    {
        if (name == u"Device") {
            auto d = std::make_unique<RDMDevice>();
            devices.push_back(std::move(d));
            entries.push_back(std::make_shared<Entry>());
            refused.emplace_back();
        }
        // Elements before the first "Device" have no device to go to.
        if (!current())
            return;
        entries.back()->elements.append({name.toString(), attrs});
        // The refusals of this element, named by it.
        ElementRules::Refusals &all = refused.back();
        const qsizetype before = all.size();
        apply(name, attrs, &all);
        for (qsizetype i = before; i < all.size(); ++i)
            all[i].element = name.toString();
    }

private:
    void apply(QStringView name, const QXmlStreamAttributes &attrs, ElementRules::Refusals *refused)
    {
        using namespace ElementRules;
        if (name == u"Device") {
            applyDevice(current(), attrs, Context(), refused);
            return;
        }
        const Context ctx;
        if (name == u"NetworkNode") {
            if (auto *n = qobject_cast<NetworkNode *>(current())) {
                DeviceInfo info;
                applyNetworkNode(n, attrs, ctx, &info, refused);
                n->setDeviceInfo(info);
            }
            return;
        }
        if (name == u"RDMDevice") {
            if (auto *r = qobject_cast<RDMDevice *>(current()))
                applyRDMDevice(r, attrs, refused);
            return;
        }
        if (name == u"Quennic")
            applyQuennic(promote(&promoteToQuennic), attrs, ctx, refused);
        if (name == u"Quennic3") {
            const Quennic *before = qobject_cast<const Quennic *>(current());
            const QByteArray in = before ? before->getPorts_In() : QByteArray();
            const QByteArray out = before ? before->getPorts_Out() : QByteArray();
            Quennic3 *q = promote(&promoteToQuennic3);
            // The ports travel in the "Quennic" element.
            if (before) {
                q->setPorts_In(in);
                q->setPorts_Out(out);
            }
            applyQuennic3(q, attrs, ctx, refused);
        }
        if (name == u"QuennicPSU")
            applyQuennicPSU(promote(&promoteToQuennicPSU), attrs, ctx, refused);
        if (name == u"PSU1" || name == u"PSU2" || name == u"PSU3" || name == u"PSU4") {
            if (auto *q = qobject_cast<QuennicPSU *>(current())) {
                // A power-output element replaces the whole record.
                PSUSetup record;
                applyPSU(&record, attrs, refused);
                switch (name.back().unicode()) {
                case u'1': q->setPSU1(&record); break;
                case u'2': q->setPSU2(&record); break;
                case u'3': q->setPSU3(&record); break;
                default: q->setPSU4(&record); break;
                }
            }
        }
        if (name == u"DravinCPU")
            applyDravin(promote(&promoteToDravin), attrs, ctx, refused);
        if (name.contains(u"DimmerSetup") || name.contains(u"RelaySetup"))
            channel(name, attrs, refused);
        if (name == u"QuennicRM")
            applyQuennicRM(promote(&promoteToQuennicRM), attrs, refused);
        if (name == u"Brontel")
            applyBrontel(promote(&promoteToBrontel), attrs, refused);
        if (name == u"Solvane")
            applySolvane(promote(&promoteToSolvane), attrs, ctx, refused);
        if (name == u"Ostavi")
            applyOstavi(promote(&promoteToOstavi), attrs, ctx, refused);
        if (name == u"Caldrix")
            applyCaldrix(promote(&promoteToCaldrix), attrs, ctx, refused);
        if (name.contains(u"PortConfig")) {
            if (PortConfig *p = recordAt(portRecords(current()), name)) {
                PortRules rules;
                rules.zone = SettingsLayout::gatewayPorts(*current()) == SettingsLayout::GatewayPorts::InSettingsZone;
                applyPort(p, attrs, rules, refused);
            }
        }
        if (auto *c = qobject_cast<Caldrix *>(current())) {
            PortRules buffer;
            buffer.buffer = true;
            if (name.contains(u"Buffer")) {
                if (PortConfig *p = recordAt(c->getBuffer(), name))
                    applyPort(p, attrs, buffer, refused);
            }
            if (name.contains(u"ParameterSet")) {
                if (ParameterSet *s = recordAt(c->getParameterSet(), name))
                    applyParameterSet(s, attrs, refused);
            }
            if (name.contains(u"PatchDevice")) {
                if (PatchDevice *p = recordAt(c->getPatchDevice(), name))
                    applyPatchDevice(p, attrs, refused);
            }
        }
    }

    // Dimmer and relay numbering: the list grows with default records up
    // to n, so a gap never moves settings to other channels.
    void channel(QStringView name, const QXmlStreamAttributes &attrs, ElementRules::Refusals *refused)
    {
        auto *q = qobject_cast<Dravin *>(current());
        if (!q)
            return;
        const int n = recordNumber(name);
        if (!name.contains(u"Relay")) {
            if (n < 1 || n > MaxDimmers)
                return;
            if (q->getDimmerSetup().size() < n)
                q->resizeDimmerSetup(n);
            ElementRules::applyDimmer(q->getDimmerSetup().at(n - 1), attrs, refused, n);
            return;
        }
        const bool opt = name.contains(u"Opt");
        if (n < 1 || n > (opt ? MaxOptRelays : MaxRelays))
            return;
        if (opt) {
            if (q->getOptRelaySetup().size() < n)
                q->resizeOptRelaySetup(n);
            ElementRules::applyRelay(q->getOptRelaySetup().at(n - 1), attrs, refused, true, n);
        } else {
            if (q->getRelaySetup().size() < n)
                q->resizeRelaySetup(n);
            ElementRules::applyRelay(q->getRelaySetup().at(n - 1), attrs, refused, false, n);
        }
    }
};

} // namespace

namespace {

Result readWith(QXmlStreamReader &xml)
{
    Result result;
    Walk walk;
    while (!xml.atEnd() && !xml.hasError()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = xml.name();
        if (name == u"Listroot")
            continue;
        if (name == u"root" || name == u"Plexivance") {
            result.status = Status::SingleDeviceFile;
            return result;
        }
        if (name.contains(u"Entry"))
            continue;
        walk.element(name, xml.attributes());
    }
    if (xml.hasError()) {
        result.status = Status::XmlError;
        result.errorText = xml.errorString();
        return result;
    }
    result.devices = std::move(walk.devices);
    result.entries.assign(walk.entries.begin(), walk.entries.end());
    result.refused = std::move(walk.refused);
    return result;
}

} // namespace

std::unique_ptr<Device> restored(const Device &listed, const Entry &entry)
{
    std::unique_ptr<Device> out(cloneDevice(&listed));
    ElementRules::Context ctx;
    ctx.overDevice = true;
    // The file's values in the listed device's forms.
    for (const auto &[name, attrs] : entry.elements) {
        if (name == QLatin1String("NetworkNode"))
            ctx.fileSoftwareYear = ElementRules::softwareYearOf(attrs);
    }
    // The file's port records and filter were read under its firmware (its
    // "Device" element, taken below before them), its system text and its
    // software text, which the copy takes first: with these, the one rule
    // of where a gateway's ports travel and in which order
    // (`SettingsLayout::samePortOrder`) judges the copy's records against
    // the device, so records of the zone never go into the port packet or
    // the other way round when the marker changed in between, nor a first
    // gateway's records onto a later one's ports; a filter of the other
    // generation's form is that generation's, goes back as the device's and
    // is named; a number is judged against the file's own fields.
    auto *node = qobject_cast<NetworkNode *>(out.get());
    for (const auto &[name, attrs] : entry.elements) {
        if (!node || name != QLatin1String("NetworkNode"))
            continue;
        DeviceInfo info = node->getDeviceInfo();
        if (attrs.hasAttribute(QLatin1String("DOS_ver")))
            info.setDOS_ver(attrs.value(QLatin1String("DOS_ver")).toString());
        if (attrs.hasAttribute(QLatin1String("Software_ver")))
            info.setSoftware_ver(attrs.value(QLatin1String("Software_ver")).toString());
        node->setDeviceInfo(info);
    }
    // Its refusals were named when the list was read.
    for (const auto &[name, attrs] : entry.elements)
        ElementRules::applyElement(out.get(), name, attrs, ctx);
    ElementRules::keepDevicesOwn(out.get(), listed, nullptr);
    return out;
}

QString domainPartLeft(const Device &listed, const Entry &entry)
{
    const auto *node = qobject_cast<const NetworkNode *>(&listed);
    if (!node)
        return {};
    for (const auto &[name, attrs] : entry.elements) {
        if (name != QLatin1String("NetworkNode") || !attrs.hasAttribute(QLatin1String("Domain")))
            continue;
        // "none": the list keeps the device's domain.
        const QStringView domain = attrs.value(QLatin1String("Domain"));
        if (domain == u"none")
            return {};
        return ElementRules::domainPartLeft(domain.toString(), ElementRules::softwareYearOf(attrs), *node);
    }
    return {};
}

Result read(QIODevice &in)
{
    const QByteArray bytes = in.read(ReadLimits::DeviceList.bytes + 1);
    if (bytes.size() > ReadLimits::DeviceList.bytes) {
        Result result;
        result.status = Status::OverLimit;
        result.errorText = ReadLimits::tooLargeText(ReadLimits::Kind::DeviceList);
        return result;
    }
    return read(bytes);
}

Result read(const QByteArray &bytes)
{
    // Judged before anything is kept: the entries compare mode holds grow
    // with the elements of each device.
    if (bytes.size() > ReadLimits::DeviceList.bytes) {
        Result result;
        result.status = Status::OverLimit;
        result.errorText = ReadLimits::tooLargeText(ReadLimits::Kind::DeviceList);
        return result;
    }
    if (std::optional<QString> refusal = ReadLimits::xmlRefusal(bytes, ReadLimits::Kind::DeviceList)) {
        Result result;
        result.status = Status::OverLimit;
        result.errorText = *refusal;
        return result;
    }
    QXmlStreamReader xml(bytes);
    return readWith(xml);
}

} // namespace DeviceListReader
