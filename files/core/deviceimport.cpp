/*
 * Loads a single-device XML file into an existing device object and words the result for the user.
 * importFile reads and decodes the file, importText keeps a copy of the device as it was, and
 * importOver goes through the text twice: a probe learns which device, product and firmware the
 * file comes from, then the elements are applied one by one through ElementRules. What must stay
 * the device's own, such as ports, filter or identity, is settled between the two passes, before
 * the first change. The Result gathers status, parts taken and texts on what was left; outcomeOf
 * turns it into box, note and log lines.
 */
#include "deviceimport.h"

#include "elementrules.h"
#include "filevalues.h"
#include "readlimits.h"
#include "legacyimport.h"
#include "model/devices/clone.h"
#include "model/devices/devicekey.h"
#include "model/devices/products.h"
#include "model/devices/producttable.h"
#include "model/wire/settingslayout.h"

#include <algorithm>

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QStringDecoder>
#include <QXmlStreamReader>

using namespace FileValues;

namespace DeviceImport {

// A byte order mark decides the encoding, and without one the bytes are read as UTF-8: FF FE at
// the start gives UTF-16 little endian. An encoding named in the XML declaration is not looked at
// here.
QString decodeText(const QByteArray &bytes)
{
    const std::optional<QStringConverter::Encoding> bom = QStringConverter::encodingForData(bytes);
    QStringDecoder decoder(bom.value_or(QStringConverter::Utf8));
    return decoder.decode(bytes);
}

namespace {

// A product in the table is named by its class, an unknown one by its own product string. Only
// gateways get a generation number, and only when the caller knows the generation.
QString modelText(const QString &productType, std::optional<SettingsLayout::GatewayGeneration> generation)
{
    const ProductTable::Product *row = ProductTable::find(productType);
    QString model = row ? QString::fromLatin1(row->className) : productType;
    if (row && row->family == ProductTable::Family::Gateway && generation) {
        // The generations as the program's menu names them.
        using G = SettingsLayout::GatewayGeneration;
        // Anything that is neither the third nor the second generation ends up as " 1".
        model += *generation == G::Third ? QStringLiteral(" 3") : *generation == G::Second ? QStringLiteral(" 2")
                                                                                           : QStringLiteral(" 1");
    }
    // Covers a file or device without a product string, which would otherwise leave a gap in the
    // messages.
    if (model.isEmpty())
        model = QCoreApplication::translate("DeviceImport", "unbekanntes Produkt");
    return model;
}

// Zero or less stands for an unknown firmware and adds nothing. Two decimals are always shown, so
// 2.5 appears as "2.50".
QString withFirmware(const QString &model, float firmware)
{
    if (firmware <= 0.0f)
        return model;
    return QCoreApplication::translate("DeviceImport", "%1, Firmware %2").arg(model, QString::number(firmware, 'f', 2));
}

} // namespace

// Describes a device known only by texts from a file. An empty software version leaves the
// generation out instead of having one derived from nothing.
QString deviceText(const QString &productType, const QString &softwareVer, float firmware)
{
    std::optional<SettingsLayout::GatewayGeneration> generation;
    if (!softwareVer.isEmpty())
        generation = SettingsLayout::gatewayGeneration(softwareVer);
    return withFirmware(modelText(productType, generation), firmware);
}

// Here the generation is asked of the device object itself, not of a bare version text.
QString deviceText(const Device &device)
{
    return withFirmware(modelText(device.getProduct_type(), SettingsLayout::gatewayGeneration(device)),
                        device.getFirmware_vers());
}

QString sides(const QString &file, const QString &device)
{
    // Both texts go in with one arg call, so a "%2" inside a product name from the file is not
    // taken for a placeholder.
    return QCoreApplication::translate("DeviceImport", "(Datei: %1; Gerät: %2)").arg(file, device);
}

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("DeviceImport", text);
}

// "1–3, 5": the numbers in order, runs as ranges.
QString numberRanges(QList<int> numbers)
{
    // Works on its own copy of the list. Sorting and dropping duplicates first lets the loop find
    // runs by comparing neighbours: 5, 2, 1, 3, 2 becomes 1, 2, 3, 5 and then "1–3, 5".
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    QStringList out;
    for (qsizetype i = 0; i < numbers.size();) {
        qsizetype j = i;
        // Moves j to the last number of the run that starts at i. Two neighbours already count as
        // a run, so 1 and 2 give "1–2".
        while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1)
            ++j;
        out << (j == i ? QString::number(numbers[i])
                       : QString::number(numbers[i]) + QChar(0x2013) + QString::number(numbers[j]));
        i = j + 1;
    }
    return out.join(QStringLiteral(", "));
}

// A part's words: the records by number ("Port %1"), a run without numbers
// by its list ("Ports").
QString partWords(ElementRules::Part::Kind kind, const QList<int> &numbers)
{
    using K = ElementRules::Part::Kind;
    // An empty list gives an empty text, which selects the wording without numbers below. The
    // first four kinds have no numbered records and ignore it.
    const QString listed = numberRanges(numbers);
    const bool numbered = !listed.isEmpty();
    switch (kind) {
    case K::Device: return tr("Gerätedaten");
    case K::Network: return tr("Netzwerkeinstellungen");
    case K::Rdm: return tr("RDM-Einstellungen");
    case K::Product: return tr("Produkteinstellungen");
    case K::PsuOutput: return numbered ? tr("Ausgang %1").arg(listed) : tr("Ausgänge");
    case K::DimmerChannel: return numbered ? tr("Dimmerkanal %1").arg(listed) : tr("Dimmerkanäle");
    case K::Relay: return numbered ? tr("Relais %1").arg(listed) : tr("Relais");
    case K::OptionRelay: return numbered ? tr("Optionsrelais %1").arg(listed) : tr("Optionsrelais");
    case K::Port: return numbered ? tr("Port %1").arg(listed) : tr("Ports");
    case K::Buffer: return numbered ? tr("Puffer %1").arg(listed) : tr("Puffer");
    case K::ParameterSet: return numbered ? tr("Parameterset %1").arg(listed) : tr("Parametersets");
    case K::PatchDevice: return numbered ? tr("Patchgerät %1").arg(listed) : tr("Patchgeräte");
    }
    return {};
}

} // namespace

// Sums up the applied parts in words. Port 2, the device data and port 1, taken in that order,
// read "Port 1–2, Gerätedaten".
QString takenText(const QList<ElementRules::Part> &taken)
{
    // Each kind once, where it first came; its numbers together.
    QList<ElementRules::Part::Kind> kinds;
    // A hash keeps no order, so the order of the words comes from `kinds` and this only collects
    // the numbers.
    QHash<int, QList<int>> numbers;
    for (const ElementRules::Part &p : taken) {
        if (!kinds.contains(p.kind))
            kinds.append(p.kind);
        // A number of zero or less marks a part without a number. If a kind has both sorts, only
        // its numbers show.
        if (p.number > 0)
            numbers[int(p.kind)].append(p.number);
    }
    QStringList words;
    for (const ElementRules::Part::Kind kind : std::as_const(kinds))
        words << partWords(kind, numbers.value(int(kind)));
    return words.join(QStringLiteral(", "));
}

// Says what became of the device after an XML error: nothing taken from another device's file,
// nothing taken at all, or the parts taken before the error.
QString xmlErrorOutcome(const Result &result)
{
    // Must stand before the plain test below, which would match as well and hide whose file it
    // was.
    if (result.otherDevice && !result.applied)
        return tr("Die Datei stammt von %1 (MAC %2), einem anderen Gerät; aus der beschädigten Datei wurde nichts "
                  "übernommen.")
            .arg(result.otherDevice->shortname, result.otherDevice->mac);
    if (!result.applied)
        return tr("Aus der Datei wurde nichts übernommen.");
    return tr("Nur bis zu diesem Fehler übernommen: %1.").arg(takenText(result.taken));
}

// Builds the texts for a finished import and changes neither the device nor the Result. A box
// belongs to a status other than Ok and a note to Ok, so the two never come together; the log
// lines cover both cases.
Outcome outcomeOf(const Result &r, const QString &name, const QString &path, const QStringList &refused)
{
    // Hides the file's own tr, because these texts are looked up in another translation context.
    // xmlErrorOutcome, called below, still uses the DeviceImport one.
    const auto tr = [](const char *text) { return QCoreApplication::translate("PropertyConfiguration", text); };
    Outcome out;
    // The texts on ports, domain and filter are made before their elements are applied, and the
    // one on ports may say that the other settings were taken. With nothing applied that would be
    // untrue, so they are dropped.
    if (r.applied) {
        for (const QString &text : {r.portsLeft, r.domainPartLeft, r.filterLeft}) {
            if (!text.isEmpty())
                out.left << text;
        }
    }
    // Added whatever the status, and last, so refusals follow the texts on ports, domain and
    // filter.
    out.left << refused;
    // The box of a refusal or an error; the log names the same reason.
    QString text;
    // Status Ok leaves the title empty, and the code below reads an empty title as "no box".
    switch (r.status) {
    case Status::Ok:
        break;
    case Status::OpenFailed:
        out.boxTitle = tr(QT_TRANSLATE_NOOP("PropertyConfiguration", "Datei konnte nicht geöffnet werden."));
        text = r.errorText;
        break;
    case Status::ListFile:
        out.boxTitle = tr(QT_TRANSLATE_NOOP("PropertyConfiguration", "Inkompatible Datei"));
        text = tr(QT_TRANSLATE_NOOP("PropertyConfiguration",
                                    "Die gewählte Datei enthält eine Geräteliste und keine einzelne Gerätekonfiguration."));
        break;
    case Status::ProductMismatch:
        out.boxTitle = tr(QT_TRANSLATE_NOOP("PropertyConfiguration", "Inkompatible Produkttypen"));
        text = tr(QT_TRANSLATE_NOOP("PropertyConfiguration",
                                    "Der Produkttyp der Datei und der Produkttyp des Gerätes stimmen nicht überein."))
               + QLatin1Char(' ') + r.errorText;
        break;
    case Status::OverLimit:
        out.boxTitle = ReadLimits::refusedTitle();
        text = r.errorText;
        break;
    case Status::XmlError:
        out.boxTitle = tr(QT_TRANSLATE_NOOP("PropertyConfiguration", "Fehler bei Auswertung der XML-Daten"));
        // The reader's error and what the device took up to it, or nothing.
        text = r.errorText + QLatin1Char(' ') + xmlErrorOutcome(r);
        break;
    }
    // The box shows the reason first and then, one per line, what was left behind.
    if (!out.boxTitle.isEmpty())
        out.boxText = (QStringList{text} + out.left).join(QLatin1Char('\n'));
    // The log has no title line, so title and text are joined into sentences. "Inkompatible Datei"
    // gets its full stop here; the title for a file that could not be opened already ends with
    // one.
    QString reason = out.boxTitle;
    if (!reason.isEmpty() && !reason.endsWith(QLatin1Char('.')))
        reason += QLatin1Char('.');
    if (!text.isEmpty())
        reason += QLatin1Char(' ') + text;
    QString otherDevice;
    // A file read up to an error has changed the device, so it must not be logged as not loaded.
    // The order matters, since the next branch takes every remaining status but Ok.
    if (r.status == Status::XmlError && r.applied) {
        out.logLines.append(tr(QT_TRANSLATE_NOOP("PropertyConfiguration",
                                                 "%1: Konfiguration aus der Datei %2 nur bis zu einem Fehler "
                                                 "geladen. %3"))
                                .arg(name, path, reason));
    } else if (r.status != Status::Ok) {
        out.logLines.append(
            tr(QT_TRANSLATE_NOOP("PropertyConfiguration", "%1: Datei %2 nicht geladen. %3")).arg(name, path, reason));
    } else if (r.otherDevice && r.applied) {
        // Filled only after a full import from another device's file; the note below uses the same
        // text as its first line.
        otherDevice = tr(QT_TRANSLATE_NOOP("PropertyConfiguration",
                                           "Konfiguration aus der Datei von %1 (MAC %2) geladen; Name und "
                                           "Standort bleiben die des Geräts."))
                          .arg(r.otherDevice->shortname, r.otherDevice->mac);
        out.logLines.append(name + QStringLiteral(": ") + otherDevice);
    }
    for (const QString &line : std::as_const(out.left))
        out.logLines.append(name + QStringLiteral(": ") + line);
    // The dialog's note: what the device kept of its own, though the rest of
    // the file was taken, with whose file it was.
    if (r.status == Status::Ok && !out.left.isEmpty()) {
        // Built for Ok only: after an error the same texts already stand in the box.
        QStringList note;
        if (!otherDevice.isEmpty())
            note << otherDevice;
        note << out.left;
        out.noteText = note.join(QLatin1Char('\n'));
    }
    return out;
}

QString noteTitle()
{
    return QCoreApplication::translate("PropertyConfiguration", "Nicht alle Einstellungen übernommen");
}

namespace {

QString domainPartLeftText(const QString &part, const QString &file, const QString &device)
{
    return QCoreApplication::translate("DeviceImport",
                                       "Zweiter Domainname der Datei („%1“) nicht übernommen %2: die Software des "
                                       "Geräts hält einen Domainnamen.")
        .arg(part, sides(file, device));
}

} // namespace

// True when file and device are the same gateway product but only one of them is of the later
// generation. importOver asks this only if the file has a Software_ver attribute, as a missing one
// says nothing about the generation.
bool leaveFilter(const QString &fileProduct, const QString &fileSoftwareVer, const Device &device)
{
    return fileProduct == device.getProduct_type()
        && ProductTable::family(device.getProduct_type()) == ProductTable::Family::Gateway
        && SettingsLayout::laterGateway(fileSoftwareVer) != SettingsLayout::laterGateway(device);
}

// Empty when there is nothing to report: the device is no Brontel, or its filter has the same text
// as the file's.
QString filterLeft(const QString &fileFilter, const QString &file, const Device &device)
{
    const auto *g = qobject_cast<const Brontel *>(&device);
    if (!g || fileFilter == g->getFilter())
        return {};
    return QCoreApplication::translate("DeviceImport",
                                       "Filter der Datei („%1“) nicht übernommen %2: die andere Gateway-Generation "
                                       "benennt ihren Filter anders; das Gerät behält seinen.")
        .arg(fileFilter, sides(file, deviceText(device)));
}

// Applies one start element of the current layout after the product test
// of the "Device" element. Returns false when the import has to stop
// (product mismatch).
static bool applyElement(Device *d, QStringView name, const QXmlStreamAttributes &attrs,
                         const ElementRules::Context &ctx, Result &result)
{
    // The second half is needed for a device without a product string: a missing attribute reads
    // as an empty text and would count as equal to it.
    if (name == u"Device"
        && (attrs.value(QLatin1String("Product_type")) != d->getProduct_type()
            || !attrs.hasAttribute(QLatin1String("Product_type")))) {
        // Stops the import. In a file whose "Device" element comes first, as DeviceFileWriter
        // writes it, nothing has been applied by then.
        result.status = Status::ProductMismatch;
        // A firmware that is no number names none.
        result.errorText = sides(deviceText(attrs.value(QLatin1String("Product_type")).toString(), QString(),
                                            FileValues::toFloat(attrs.value(QLatin1String("Firmware_vers"))).value_or(0.0f)),
                                 deviceText(*d));
        return false;
    }
    // Only ever set to true: one accepted element is enough, and later ones that change nothing do
    // not take it back. Parts and refusals pile up in the Result over the whole file.
    if (ElementRules::applyElement(d, name, attrs, ctx, &result.taken, &result.refused))
        result.applied = true;
    return true;
}

// Applies one element for a caller that runs its own read loop. `result` must already hold
// otherDevice and portsLeft, because the context is built anew from them at each call. The filter
// rule, the file's firmware and its software year keep the context's defaults here.
bool applyCurrentElement(Device *device, QStringView name, const QXmlStreamAttributes &attrs, bool replaceIP,
                         Result &result)
{
    ElementRules::Context ctx;
    ctx.import = true;
    ctx.overDevice = true;
    ctx.replaceIP = replaceIP;
    ctx.keepIdentity = result.otherDevice.has_value();
    ctx.leavePorts = !result.portsLeft.isEmpty();
    return applyElement(device, name, attrs, ctx, result);
}

namespace {

// What the current layout's file says of the device it was saved from,
// read before anything is applied.
struct Probe
{
    // Set once a "Device" element was seen. importOver compares file and device only when it is
    // set.
    bool device = false;
    FileDevice identity;
    QString product;
    // Zero also stands for a missing or unreadable number, which the later comparisons take as
    // unknown.
    float firmware = 0.0f;
    // Whether the file names its system and software texts at all: without
    // them its gateway generation is unknown.
    bool generationKnown = false;
    QString dosVer;
    QString softwareVer;
    // The year of its software date; -1 when it names none.
    int softwareYear = -1;
    // Without port records in the file there is nothing to leave out, and importOver skips the
    // questions about ports.
    bool portRecords = false;
    // The reader's error, where the file is not well-formed.
    QString error;
};

// Reads the text to its end without touching the device, so an error far down in the file is known
// before the first change. The first "Device" and the first "NetworkNode" count; later ones are
// passed over.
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
            // A firmware that is no number is none the rules can judge.
            p.firmware = FileValues::toFloat(attrs.value(QLatin1String("Firmware_vers"))).value_or(0.0f);
        } else if (name == u"NetworkNode" && !node) {
            node = true;
            // Tests that the attribute is there, not that it has a value: an empty Software_ver
            // still counts as named.
            p.generationKnown = attrs.hasAttribute(QLatin1String("Software_ver"));
            p.dosVer = attrs.value(QLatin1String("DOS_ver")).toString();
            p.softwareVer = attrs.value(QLatin1String("Software_ver")).toString();
            p.softwareYear = ElementRules::softwareYearOf(attrs);
        } else if (name.contains(u"PortConfig")) {
            p.portRecords = true;
        }
    }
    // The loop also ends at an error, as atEnd is then true. What was read before it stays in the
    // probe.
    if (xml.hasError())
        p.error = xml.errorString();
    return p;
}

} // namespace

// Claims another device only if both addresses are usable and differ. When either one is not, the
// file is treated as the device's own and its identity is not held back.
bool isOtherDevice(const QString &fileMac, const Device &device)
{
    const QString own = device.getMAC();
    return DeviceKey::isUsableMac(fileMac) && DeviceKey::isUsableMac(own) && !DeviceKey::sameMac(fileMac, own);
}

// Returns the reason why the file's port records would mean other ports on this device, or an
// empty text if they may be taken. It concerns gateways alone; other products get the empty text
// at once.
QString otherPortMeaning(const Device &fileProbe, const Device &device)
{
    using ProductTable::Family;
    if (ProductTable::family(device.getProduct_type()) != Family::Gateway
        || ProductTable::family(fileProbe.getProduct_type()) != Family::Gateway)
        return {};
    using SettingsLayout::GatewayPorts;
    const GatewayPorts file = SettingsLayout::gatewayPorts(fileProbe);
    const GatewayPorts here = SettingsLayout::gatewayPorts(device);
    // Asked before the reasons below, so a pair with the same port order needs none, whatever
    // either side reports.
    if (SettingsLayout::samePortOrder(fileProbe, device))
        return {};
    // The device's side is tested before the file's, so if neither reports its ports, it is the
    // device that gets named.
    if (here == GatewayPorts::NotReported)
        return QCoreApplication::translate("DeviceImport", "dieses Gerät meldet seine Ports nicht");
    if (file == GatewayPorts::NotReported)
        return QCoreApplication::translate("DeviceImport", "das Gerät der Datei meldete seine Ports nicht");
    // Of one generation, both reporting their ports: the operating-system
    // marker alone moves them between the settings zone and the port packet.
    if (SettingsLayout::laterGateway(fileProbe) == SettingsLayout::laterGateway(device)) {
        const auto systemOf = [](const Device &d) {
            const auto *n = qobject_cast<const NetworkNode *>(&d);
            return n ? n->getDeviceInfo().getDOS_ver() : QString();
        };
        const QString fileSystem = systemOf(fileProbe);
        // A file may lack DOS_ver, and naming it would show empty quotes, so only the device's
        // system is mentioned then.
        if (fileSystem.isEmpty())
            return QCoreApplication::translate("DeviceImport",
                                               "die Ports gehen auf diesem Gerät in einem anderen Paket "
                                               "(Betriebssystem des Geräts: „%1“)")
                .arg(systemOf(device));
        return QCoreApplication::translate("DeviceImport",
                                           "die Ports gehen auf diesem Gerät in einem anderen Paket "
                                           "(Betriebssystem: Datei „%1“, Gerät „%2“)")
            .arg(fileSystem, systemOf(device));
    }
    // What remains are gateways of different generations that both report their ports.
    return QCoreApplication::translate("DeviceImport", "die Ports sind auf diesem Gerät anders nummeriert");
}

namespace {

// A file's device and the device are both rail-mount nodes or both
// gateways: the products whose port records a file carries.
bool portRecordProducts(const Device &fileProbe, const Device &device)
{
    using ProductTable::Family;
    // Compares families, not product strings, so two different products of one family pass.
    const Family family = ProductTable::family(device.getProduct_type());
    return ProductTable::family(fileProbe.getProduct_type()) == family
        && (family == Family::RailMount || family == Family::Gateway);
}

} // namespace

// Reason for a device whose firmware takes no port records while that of the file does. The
// opposite case gives no reason, since the device can then take them.
QString portsNotTakenAfter(const Device &fileProbe, const Device &device)
{
    if (!portRecordProducts(fileProbe, device))
        return {};
    // With an unknown firmware on either side nothing can be compared, and equal firmware cannot
    // differ in this respect. Both give no reason.
    if (fileProbe.getFirmware_vers() <= 0.0f || device.getFirmware_vers() <= 0.0f
        || fileProbe.getFirmware_vers() == device.getFirmware_vers())
        return {};
    if (!SettingsLayout::portRecordsCarried(fileProbe) || SettingsLayout::portRecordsCarried(device))
        return {};
    return QCoreApplication::translate("DeviceImport", "die Firmware des Geräts nimmt keine Porteinstellungen an");
}

// Reason for records kept in another layout by the other firmware. The tests before the comparison
// sort out devices for which the layout does not matter, so a warning appears only where records
// would really be sent.
QString otherRecordLayout(const Device &fileProbe, const Device &device)
{
    if (!portRecordProducts(fileProbe, device))
        return {};
    using ProductTable::Family;
    const Family family = ProductTable::family(device.getProduct_type());
    // The first gateway's zone keeps one order in every firmware; a gateway
    // that reports no ports holds none of the device's.
    if (family == Family::Gateway
        && (SettingsLayout::gatewayPorts(device) != SettingsLayout::GatewayPorts::InPortPacket
            || SettingsLayout::gatewayPorts(fileProbe) != SettingsLayout::GatewayPorts::InPortPacket))
        return {};
    // Only records the device's port packet carries reach it; a device
    // that takes none keeps its own whatever the copy shows.
    if (!SettingsLayout::takesPortRecords(device))
        return {};
    using SettingsLayout::PortRecords;
    const PortRecords file = SettingsLayout::portRecords(fileProbe);
    const PortRecords here = SettingsLayout::portRecords(device);
    // If either layout is unknown no difference can be shown, and the records are not held back.
    if (file == PortRecords::Unknown || here == PortRecords::Unknown || file == here)
        return {};
    return QCoreApplication::translate("DeviceImport",
                                       "die Firmware des Geräts speichert Porteinstellungen in einem anderen Format");
}

// Claims that the other settings were taken, which holds only for a file read to its end. After an
// XML error importOver replaces it with portsLeftUpToErrorText.
QString portsLeftText(const Device &device, const QString &file, const QString &reason)
{
    return QCoreApplication::translate("DeviceImport",
                                       "Porteinstellungen der Datei nicht übernommen %1: %2. Alle übrigen "
                                       "Einstellungen wurden übernommen; alle Ports behalten die Einstellungen "
                                       "des Geräts.")
        .arg(sides(file, deviceText(device)), reason);
}

// Here `sides` is the finished text for both devices and hides the function of that name.
QString portsLeftUpToErrorText(const QString &sides, const QString &reason)
{
    return QCoreApplication::translate("DeviceImport",
                                       "Porteinstellungen der Datei nicht übernommen %1: %2; alle Ports behalten "
                                       "die Einstellungen des Geräts.")
        .arg(sides, reason);
}

// Does the import for one text and changes `device` in place. An error midway does not undo the
// elements applied before it; `applied` and `taken` in the Result tell how far it came.
static Result importOver(const QString &source, Device *device, bool replaceIP)
{
    Result result;
    // Judged before anything is read into the device.
    if (std::optional<QString> refusal = ReadLimits::xmlRefusal(source, ReadLimits::Kind::DeviceFile)) {
        result.status = Status::OverLimit;
        result.errorText = *refusal;
        return result;
    }
    // The probe, the main loop and LegacyImport all read this same copy, so an error the probe
    // finds is one the main loop would meet too.
    QString text = source;
    // A reference to control character 4, which XML 1.0 refuses.
    text.remove(QStringLiteral("&#x4;"));

    // Before anything is applied: the file's device and what its port
    // records mean. A gateway of another generation keeps its records in
    // another order, so they would land on other ports; records read in
    // another record layout hold other fields. Such records stay the
    // device's, everything else is taken.
    const Probe file = probe(text);
    // Why the ports stay the device's, with both sides, for the text of a
    // file the reader stops in.
    QString portsSides;
    QString portsReason;
    // Another product is refused later by the product test, so its ports need no judging. Without
    // the software text the file's generation is unknown and this question is skipped; the next
    // block can still compare the firmware.
    if (file.device && file.portRecords && file.generationKnown && file.product == device->getProduct_type()) {
        // Stands in for the file's device with just the values the comparison reads. For a product
        // that is no gateway the class does not matter, since otherPortMeaning goes by the product
        // string and returns an empty reason.
        Brontel fileGateway;
        fileGateway.setProduct_type(file.product);
        fileGateway.setFirmware_vers(file.firmware);
        DeviceInfo info;
        info.setDOS_ver(file.dosVer);
        info.setSoftware_ver(file.softwareVer);
        fileGateway.setDeviceInfo(info);
        if (const QString reason = otherPortMeaning(fileGateway, *device); !reason.isEmpty()) {
            result.portsLeft = portsLeftText(*device, deviceText(fileGateway), reason);
            portsSides = sides(deviceText(fileGateway), deviceText(*device));
            portsReason = reason;
        }
    }
    // Runs only if the first question gave no reason, so the user sees one reason and not two.
    if (result.portsLeft.isEmpty() && file.device && file.portRecords && file.product == device->getProduct_type()) {
        // A copy of the device has the right class and fields, and then receives the file's
        // firmware. If the file names no system and software, the copy keeps the device's own, and
        // the firmware is the only difference judged.
        std::unique_ptr<Device> fileDevice(cloneDevice(device));
        fileDevice->setFirmware_vers(file.firmware);
        if (file.generationKnown) {
            if (auto *n = qobject_cast<NetworkNode *>(fileDevice.get())) {
                DeviceInfo info = n->getDeviceInfo();
                info.setDOS_ver(file.dosVer);
                info.setSoftware_ver(file.softwareVer);
                n->setDeviceInfo(info);
            }
        }
        // The layout is asked about first; whether the firmware takes port records at all is asked
        // only if the layout gives no reason.
        QString reason = otherRecordLayout(*fileDevice, *device);
        if (reason.isEmpty())
            reason = portsNotTakenAfter(*fileDevice, *device);
        if (!reason.isEmpty()) {
            result.portsLeft = portsLeftText(*device, deviceText(*fileDevice), reason);
            portsSides = sides(deviceText(*fileDevice), deviceText(*device));
            portsReason = reason;
        }
    }
    if (file.device && isOtherDevice(file.identity.mac, *device))
        result.otherDevice = file.identity;
    // A damaged file of another device is refused whole: what stands before
    // the error is no configuration of this device to take in part. Another
    // product is refused by the product test below.
    if (result.otherDevice && !file.error.isEmpty() && file.product == device->getProduct_type()) {
        // `applied` is still false here, so the message will say that nothing was taken from the
        // damaged file.
        result.status = Status::XmlError;
        result.errorText = file.error;
        return result;
    }

    // Every rule for the second pass is fixed here, before the first element is applied; the loop
    // below only reads the context.
    ElementRules::Context ctx;
    ctx.import = true;
    ctx.overDevice = true;
    ctx.replaceIP = replaceIP;
    ctx.keepIdentity = result.otherDevice.has_value();
    ctx.leavePorts = !result.portsLeft.isEmpty();
    ctx.leaveFilter = file.device && file.generationKnown && leaveFilter(file.product, file.softwareVer, *device);
    ctx.fileFirmware = file.device ? file.firmware : 0.0f;
    // The file's domain in the device's form.
    ctx.fileSoftwareYear = file.softwareYear;

    // A fresh reader, because the probe has used up its own.
    QXmlStreamReader xml(text);
    while (nextStartElement(xml)) {
        const QStringView name = xml.name();
        if (name == u"Listroot") {
            result.status = Status::ListFile;
            return result;
        }
        // The older layout is read from the start by its own importer, and its Result replaces the
        // one built here.
        if (name == u"Plexivance")
            return LegacyImport::importText(text, device, replaceIP);
        if (name == u"root")
            continue;
        const QXmlStreamAttributes attrs = xml.attributes();
        if (name == u"NetworkNode") {
            // A second part the device's form has no place for is named,
            // never dropped without a word.
            if (const auto *n = qobject_cast<const NetworkNode *>(device)) {
                const QStringView domain = attrs.value(QLatin1String("Domain"));
                // Asked before applyElement changes the device further down. A missing Domain and
                // the text "none" both arrive as an empty domain.
                const QString left = ElementRules::domainPartLeft(domain == u"none" ? QString() : domain.toString(),
                                                                  ctx.fileSoftwareYear, *n);
                if (!left.isEmpty())
                    result.domainPartLeft = domainPartLeftText(
                        left, deviceText(file.product, file.softwareVer, file.firmware), deviceText(*device));
            }
        }
        // Without the attribute test a file that has no filter would be reported as having an
        // empty one that was left out.
        if (name == u"Brontel" && ctx.leaveFilter && attrs.hasAttribute(QLatin1String("Filter")))
            result.filterLeft = filterLeft(attrs.value(QLatin1String("Filter")).toString(),
                                           deviceText(file.product, file.softwareVer, file.firmware), *device);
        // A false return means the product test failed; status and text are already in the Result.
        if (!applyElement(device, name, attrs, ctx, result))
            return result;
    }
    // The loop ends in the same way at the end of the text and at an error, so only this test
    // tells them apart. Elements applied before the error stay applied.
    if (xml.hasError()) {
        result.status = Status::XmlError;
        result.errorText = xml.errorString();
        // Nothing after the error was taken: the ports' text claims no
        // other settings.
        if (!result.portsLeft.isEmpty())
            result.portsLeft = portsLeftUpToErrorText(portsSides, portsReason);
    }
    return result;
}

// Entry for text already decoded; a null device gives a default Result. The copy has to be made
// before importOver, which overwrites the values that keepDevicesOwn later takes back from it.
Result importText(const QString &source, Device *device, bool replaceIP)
{
    if (!device)
        return {};
    // A value whose control the device's page greys stays the device's,
    // whichever layout the file has.
    const std::unique_ptr<Device> own(cloneDevice(device));
    Result result = importOver(source, device, replaceIP);
    // If nothing was applied the device still has its own values. Otherwise the ones held back are
    // added to the refusals, so they reach the user through outcomeOf.
    if (result.applied)
        ElementRules::keepDevicesOwn(device, *own, &result.refused);
    return result;
}

// A file that cannot be read or is over the limit ends here, before the device is touched.
Result importFile(const QString &path, Device *device, bool replaceIP)
{
    const ReadLimits::Read file = ReadLimits::file(path, ReadLimits::Kind::DeviceFile);
    if (!file.error.isEmpty()) {
        Result r;
        r.status = file.overLimit ? Status::OverLimit : Status::OpenFailed;
        r.errorText = file.error;
        return r;
    }
    // The limits are checked twice: on the file by ReadLimits::file, and on the decoded text by
    // importOver, which also covers callers that come with text alone.
    return importText(decodeText(file.bytes), device, replaceIP);
}

} // namespace DeviceImport
