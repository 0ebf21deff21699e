#include "deviceimport.h"

#include "elementrules.h"
#include "filevalues.h"
#include "legacyimport.h"
#include "model/devices/products.h"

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
        apply(qobject_cast<Quennic3 *>(d), [&](Quennic3 *q) { applyQuennic3(q, attrs); });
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
    return applyElement(device, name, attrs, ctx, result);
}

Result importText(const QString &source, Device *device, bool replaceIP)
{
    Result result;
    if (!device)
        return result;
    QString text = source;
    // A reference to control character 4, which XML 1.0 refuses.
    text.remove(QStringLiteral("&#x4;"));

    ElementRules::Context ctx;
    ctx.import = true;
    ctx.replaceIP = replaceIP;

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
