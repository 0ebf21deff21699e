#include "deviceimport.h"

#include "elementrules.h"
#include "filevalues.h"
#include "legacyimport.h"
#include "model/devices/products.h"
#include "model/devices/producttable.h"
#include "model/wire/settingslayout.h"

#include <QCoreApplication>

#include <QFile>
#include <QStringDecoder>
#include <QXmlStreamReader>

using namespace FileValues;

namespace DeviceImport {

QString decodeText(const QByteArray &bytes)
{
    const std::optional<QStringConverter::Encoding> bom = QStringConverter::encodingForData(bytes);
    QStringDecoder decoder(bom.value_or(QStringConverter::Utf8));
    return decoder.decode(bytes);
}

// Applies one start element of the current layout. Every rule is tested on
// its own; an element whose class the device lacks is skipped silently.
// Returns false when the import has to stop (product mismatch).
static bool applyElement(Device *d, QStringView name, const QXmlStreamAttributes &attrs,
                         const ElementRules::Context &ctx, Result &result)
{
    using namespace ElementRules;
    if (name == u"Device") {
        if (attrs.value(QLatin1String("Product_type")) != d->getProduct_type() || !attrs.hasAttribute(QLatin1String("Product_type"))) {
            result.status = Status::ProductMismatch;
            return false;
        }
        applyDevice(d, attrs, ctx);
        result.applied = true;
    }
    auto apply = [&](auto *target, auto fn) {
        if (target) {
            fn(target);
            result.applied = true;
        }
    };
    if (name == u"NetworkNode")
        apply(qobject_cast<NetworkNode *>(d), [&](NetworkNode *n) { applyNetworkNode(n, attrs, ctx, nullptr); });
    if (name == u"RDMDevice")
        apply(qobject_cast<RDMDevice *>(d), [&](RDMDevice *r) { applyRDMDevice(r, attrs); });
    if (name == u"Quennic")
        apply(qobject_cast<Quennic *>(d), [&](Quennic *q) { applyQuennic(q, attrs, ctx); });
    if (name == u"Quennic3")
        apply(qobject_cast<Quennic3 *>(d), [&](Quennic3 *q) { applyQuennic3(q, attrs, ctx); });
    if (name == u"QuennicPSU")
        apply(qobject_cast<QuennicPSU *>(d), [&](QuennicPSU *q) { applyQuennicPSU(q, attrs, ctx); });
    if (name == u"PSU1" || name == u"PSU2" || name == u"PSU3" || name == u"PSU4") {
        if (auto *q = qobject_cast<QuennicPSU *>(d)) {
            PSUSetup *outputs[] = {q->getPSU1(), q->getPSU2(), q->getPSU3(), q->getPSU4()};
            apply(outputs[name.back().unicode() - u'1'], [&](PSUSetup *p) { applyPSU(p, attrs); });
        }
    }
    if (name == u"DravinCPU")
        apply(qobject_cast<Dravin *>(d), [&](Dravin *q) { applyDravin(q, attrs, ctx); });
    if (name.contains(u"DimmerSetup") || name.contains(u"RelaySetup")) {
        if (auto *q = qobject_cast<Dravin *>(d)) {
            if (!name.contains(u"Relay"))
                apply(recordAt(q->getDimmerSetup(), name), [&](DimmerSetup *s) { applyDimmer(s, attrs); });
            else if (name.contains(u"Opt"))
                apply(recordAt(q->getOptRelaySetup(), name), [&](RelaySetup *s) { applyRelay(s, attrs); });
            else
                apply(recordAt(q->getRelaySetup(), name), [&](RelaySetup *s) { applyRelay(s, attrs); });
        }
    }
    if (name == u"QuennicRM")
        apply(qobject_cast<QuennicRM *>(d), [&](QuennicRM *q) { applyQuennicRM(q, attrs); });
    if (name == u"Brontel")
        apply(qobject_cast<Brontel *>(d), [&](Brontel *b) { applyBrontel(b, attrs); });
    if (name == u"Solvane")
        apply(qobject_cast<Solvane *>(d), [&](Solvane *s) { applySolvane(s, attrs); });
    if (name == u"Ostavi")
        apply(qobject_cast<Ostavi *>(d), [&](Ostavi *o) { applyOstavi(o, attrs); });
    if (name == u"Caldrix")
        apply(qobject_cast<Caldrix *>(d), [&](Caldrix *c) { applyCaldrix(c, attrs, ctx); });
    if (name.contains(u"PortConfig")) {
        PortRules rules;
        rules.importRules = true;
        rules.number = recordNumber(name);
        rules.revision = d->getRevision();
        rules.firmware = d->getFirmware_vers();
        rules.zoneOrder = SettingsLayout::gatewayPorts(*d) == SettingsLayout::GatewayPorts::InSettingsZone;
        apply(recordAt(portRecords(d), name), [&](PortConfig *p) { applyPort(p, attrs, rules); });
    }
    if (auto *c = qobject_cast<Caldrix *>(d)) {
        PortRules buffer;
        buffer.buffer = true;
        if (name.contains(u"Buffer"))
            apply(recordAt(c->getBuffer(), name), [&](PortConfig *p) { applyPort(p, attrs, buffer); });
        if (name.contains(u"ParameterSet"))
            apply(recordAt(c->getParameterSet(), name), [&](ParameterSet *s) { applyParameterSet(s, attrs); });
        if (name.contains(u"PatchDevice"))
            apply(recordAt(c->getPatchDevice(), name), [&](PatchDevice *p) { applyPatchDevice(p, attrs); });
    }
    return true;
}

bool applyCurrentElement(Device *device, QStringView name, const QXmlStreamAttributes &attrs, bool replaceIP,
                         Result &result)
{
    ElementRules::Context ctx;
    ctx.import = true;
    ctx.replaceIP = replaceIP;
    ctx.keepIdentity = result.otherDevice.has_value();
    return applyElement(device, name, attrs, ctx, result);
}

namespace {

QString normalisedMac(const QString &mac)
{
    QString out;
    for (QChar c : mac) {
        if (c.isLetterOrNumber())
            out.append(c.toUpper());
    }
    return out;
}

bool knownMac(const QString &mac)
{
    return !normalisedMac(mac).isEmpty() && mac != QLatin1String("mac unknown");
}

QString portMeaning(SettingsLayout::GatewayPorts ports)
{
    using SettingsLayout::GatewayPorts;
    switch (ports) {
    case GatewayPorts::InSettingsZone:
        return QCoreApplication::translate("DeviceImport", "Eingänge und Ausgänge in der Reihenfolge der ersten Gateway-Generation");
    case GatewayPorts::InPortPacket:
        return QCoreApplication::translate("DeviceImport", "Ports in der Reihenfolge des Geräts");
    case GatewayPorts::NotReported:
        break;
    }
    return QCoreApplication::translate("DeviceImport", "Ports, die das Gerät nicht meldet");
}

// What the current layout's file says of the device it was saved from,
// read before anything is applied.
struct Probe
{
    bool device = false;
    FileDevice identity;
    QString product;
    float firmware = 0.0f;
    // Whether the file names its system and software texts at all: without
    // them its gateway generation is unknown.
    bool generationKnown = false;
    QString dosVer;
    QString softwareVer;
    bool portRecords = false;
};

Probe probe(const QString &text)
{
    Probe p;
    QXmlStreamReader xml(text);
    bool node = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = xml.name();
        // A list file and the older layout are refused or read elsewhere.
        if (name == u"Listroot" || name == u"Plexivance")
            return {};
        const QXmlStreamAttributes attrs = xml.attributes();
        if (name == u"Device" && !p.device) {
            p.device = true;
            p.identity.shortname = attrs.value(QLatin1String("Shortname")).toString();
            p.identity.mac = attrs.value(QLatin1String("MAC")).toString();
            p.product = attrs.value(QLatin1String("Product_type")).toString();
            p.firmware = FileValues::toFloat(attrs.value(QLatin1String("Firmware_vers")));
        } else if (name == u"NetworkNode" && !node) {
            node = true;
            p.generationKnown = attrs.hasAttribute(QLatin1String("Software_ver"));
            p.dosVer = attrs.value(QLatin1String("DOS_ver")).toString();
            p.softwareVer = attrs.value(QLatin1String("Software_ver")).toString();
        } else if (name.contains(u"PortConfig")) {
            p.portRecords = true;
        }
    }
    return p;
}

} // namespace

bool isOtherDevice(const QString &fileMac, const Device &device)
{
    return knownMac(fileMac) && knownMac(device.getMAC()) && normalisedMac(fileMac) != normalisedMac(device.getMAC());
}

QString otherPortMeaning(const Device &fileProbe, const Device &device)
{
    using ProductTable::Family;
    if (ProductTable::family(device.getProduct_type()) != Family::Gateway
        || ProductTable::family(fileProbe.getProduct_type()) != Family::Gateway)
        return {};
    const SettingsLayout::GatewayPorts file = SettingsLayout::gatewayPorts(fileProbe);
    const SettingsLayout::GatewayPorts here = SettingsLayout::gatewayPorts(device);
    if (file == here)
        return {};
    return QCoreApplication::translate("DeviceImport",
                                       "Die Portdatensätze der Datei (%1) bedeuten auf diesem Gerät (%2) andere Ports. "
                                       "Die Datei wurde nicht übernommen.")
        .arg(portMeaning(file), portMeaning(here));
}

Result importText(const QString &source, Device *device, bool replaceIP)
{
    Result result;
    if (!device)
        return result;
    QString text = source;
    // A reference to control character 4, which XML 1.0 refuses.
    text.remove(QStringLiteral("&#x4;"));

    // Before anything is applied: the file's device and what its port
    // records mean. A gateway of another generation keeps its records in
    // another order, so they would land on other ports.
    const Probe file = probe(text);
    if (file.device && file.portRecords && file.generationKnown && file.product == device->getProduct_type()) {
        Brontel fileGateway;
        fileGateway.setProduct_type(file.product);
        fileGateway.setFirmware_vers(file.firmware);
        DeviceInfo info;
        info.setDOS_ver(file.dosVer);
        info.setSoftware_ver(file.softwareVer);
        fileGateway.setDeviceInfo(info);
        const QString reason = otherPortMeaning(fileGateway, *device);
        if (!reason.isEmpty()) {
            result.status = Status::OtherPortMeaning;
            result.errorText = reason;
            return result;
        }
    }
    if (file.device && isOtherDevice(file.identity.mac, *device))
        result.otherDevice = file.identity;

    ElementRules::Context ctx;
    ctx.import = true;
    ctx.replaceIP = replaceIP;
    ctx.keepIdentity = result.otherDevice.has_value();

    QXmlStreamReader xml(text);
    while (nextStartElement(xml)) {
        const QStringView name = xml.name();
        if (name == u"Listroot") {
            result.status = Status::ListFile;
            return result;
        }
        if (name == u"Plexivance")
            return LegacyImport::importText(text, device, replaceIP);
        if (name == u"root")
            continue;
        if (!applyElement(device, name, xml.attributes(), ctx, result))
            return result;
    }
    if (xml.hasError()) {
        result.status = Status::XmlError;
        result.errorText = xml.errorString();
    }
    return result;
}

Result importFile(const QString &path, Device *device, bool replaceIP)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Result r;
        r.status = Status::OpenFailed;
        r.errorText = file.errorString();
        return r;
    }
    return importText(decodeText(file.readAll()), device, replaceIP);
}

} // namespace DeviceImport
