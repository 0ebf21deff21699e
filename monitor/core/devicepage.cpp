/*
 * Turns a device into what its page shows: texts, photo, button states and the product page to
 * fill. The product table supplies the page kind and the photo rule, and the object's class then
 * decides which node fields can be read. screenFor works from the tree entry alone, while view
 * also needs the device and combines the table's page with the entry and the class. The functions
 * keep no state between calls, so each result depends on the device passed in.
 */
#include "devicepage.h"

#include "firmware/core/cueaccess.h"

#include "model/devices/products.h"
#include "model/devices/producttable.h"
#include "model/devices/revisiontext.h"
#include "model/wire/settingslayout.h"
#include "model/wire/version.h"

#include <QCoreApplication>
#include <QHostAddress>

namespace DevicePage {

namespace {

const QLatin1String ArtNetDevice("Art-Net <-> DMX device");
const QLatin1String DiagnosticTool("Configuration or diagnostic tool");

} // namespace

QString addressText(const Device &device)
{
    const auto *node = qobject_cast<const NetworkNode *>(&device);
    if (!node)
        return device.getIP();
    const int prefix = QHostAddress::parseSubnet(QStringLiteral("1.1.1.1/") + node->getSubnet()).second;
    return device.getIP() + QStringLiteral(" /") + QString::number(prefix);
}

QString versionText(const Device &device)
{
    QString text = QString::number(double(device.getFirmware_vers()), 'f', 2);
    if (const auto *node = qobject_cast<const NetworkNode *>(&device)) {
        const QByteArray firmware = node->getDeviceInfo().getFirmware();
        if (firmware.size() >= 2) {
            // High byte first: bytes 1 and 44 give build 300, so version 2.5 reads "2.50_300". The
            // casts to quint8 keep bytes above 127 from turning negative.
            const int build = (quint8(firmware[0]) << 8) | quint8(firmware[1]);
            text += QLatin1Char('_') + QString::number(build);
        }
    }
    const QString revision = RevisionText::named(device.getRevision());
    if (!revision.isEmpty())
        text += QStringLiteral(" (Rev. ") + revision + QLatin1Char(')');
    return text;
}

QString photo(const Device &device)
{
    // A picture for revision 6 goes before the product's rule and matches any revision text that
    // starts with 6. Otherwise the rule chooses between the variant and the plain picture; a
    // device that is no NetworkNode gets the plain one under the CPU board and Truss rules.
    const ProductTable::Photo &photo = ProductTable::of(device).photo;
    if (photo.plain) {
        if (photo.revision6 && device.getRevision().startsWith(QLatin1Char('6')))
            return QLatin1String(photo.revision6);
        const auto *node = qobject_cast<const NetworkNode *>(&device);
        bool variant = false;
        switch (photo.rule) {
        case ProductTable::PhotoRule::Fixed: break;
        case ProductTable::PhotoRule::CpuQuv71:
            variant = node && node->getDeviceInfo().getCPUboard().contains(QLatin1String("QUV-71"));
            break;
        case ProductTable::PhotoRule::Truss:
            variant = node && node->getDeviceInfo().getComponent_info().contains(QLatin1String("Truss"));
            break;
        case ProductTable::PhotoRule::SecondGenSoftware: {
            const SettingsLayout::GatewayGeneration generation = SettingsLayout::gatewayGeneration(device);
            if (generation == SettingsLayout::GatewayGeneration::Third && photo.third)
                return QLatin1String(photo.third);
            // A third generation without a picture of its own lands here and shares the variant
            // with the second. NotGateway also counts as variant, since only First keeps the plain
            // picture.
            variant = generation != SettingsLayout::GatewayGeneration::First;
            break;
        }
        }
        return QLatin1String(variant ? photo.variant : photo.plain);
    }
    // Reached only when the table has no plain photo for the product.
    if (device.getDevicetype() == DiagnosticTool && device.getShortname().contains(QLatin1String("Plexivance")))
        return QStringLiteral(":/image/PX_Device.png");
    return {};
}

bool isConfigurableProduct(const Device &device)
{
    // Both conditions are needed: a known product type that reports another device type is not
    // configurable, nor is an Art-Net device without a page in the table.
    return device.getDevicetype() == ArtNetDevice
           && ProductTable::page(device.getProduct_type()) != ProductTable::Page::None;
}

CueButton cueButton(const Device &gateway)
{
    // A value the state leaves unset falls back to an enabled button and an empty tooltip.
    const CueAccess::ButtonState state = CueAccess::gatewayButtonState(gateway);
    return {state.enabled.value_or(true), state.toolTip.value_or(QString())};
}

Page screenFor(ProductTable::TreeEntry entry)
{
    // Only the entry is known here, so the ports of a rail-mount node or a gateway also open
    // PortPage; view() settles later what is filled in.
    switch (entry) {
    case ProductTable::TreeEntry::Ports:
        return PortPage;
    case ProductTable::TreeEntry::Buffers:
        return BufferPage;
    case ProductTable::TreeEntry::None:
        break;
    }
    return StandardPage;
}

View view(ProductTable::TreeEntry entry, const Device &shown)
{
    using ProductTable::TreeEntry;
    View v;
    v.configurable = isConfigurableProduct(shown);
    const ProductTable::Page page = ProductTable::page(shown.getProduct_type());
    // The table's page alone does not fill the rail-mount, gateway or buffer page: the entry must
    // fit and the object must be of the product's class. If either fails, fill stays None, while
    // the gateway flag and cue state are still set.
    switch (page) {
    case ProductTable::Page::FourPort:
        v.fill = Fill::FourPort;
        break;
    case ProductTable::Page::RailMount:
        v.portLabels = false;
        if (entry == TreeEntry::Ports && qobject_cast<const QuennicRM *>(&shown))
            v.fill = Fill::RailMount;
        break;
    case ProductTable::Page::Gateway:
        v.portLabels = false;
        v.gateway = true;
        v.cue = cueButton(shown);
        if (entry == TreeEntry::Ports && qobject_cast<const Brontel *>(&shown))
            v.fill = Fill::Gateway;
        break;
    case ProductTable::Page::PortlessNode:
        v.portLabels = false;
        break;
    case ProductTable::Page::Buffers:
        v.portLabels = false;
        if (entry == TreeEntry::Buffers && qobject_cast<const Caldrix *>(&shown))
            v.fill = Fill::Buffers;
        break;
    case ProductTable::Page::None:
        if (shown.getDevicetype() == DiagnosticTool)
            v.portLabels = false;
        break;
    }
    // This comes after the switch so that it overrides it: a four-port product that is not
    // configurable keeps its fill but loses the port labels.
    if (!v.configurable)
        v.portLabels = false;
    return v;
}

GatewayFront gatewayFront(const Device &gateway)
{
    const auto sheet = [](const char *picture) {
        return QStringLiteral("border-image: url(:/image/%1) 0 0 0 0;").arg(QLatin1String(picture));
    };
    // Margins are left, top, right, bottom and belong to the picture beside them, so a new picture
    // needs its own set. NotGateway shares the first generation's front, whose row width of 10000
    // is in effect no limit.
    switch (SettingsLayout::gatewayGeneration(gateway)) {
    case SettingsLayout::GatewayGeneration::Second:
        return {sheet("BL2_Flat.JPG"), QMargins(31, 10, 294, 9), 9, 121};
    case SettingsLayout::GatewayGeneration::Third:
        return {sheet("BL3_Flat.JPG"), QMargins(31, 10, 294, 9), 9, 121};
    case SettingsLayout::GatewayGeneration::First:
    case SettingsLayout::GatewayGeneration::NotGateway:
        break;
    }
    return {sheet("BL_Flat.JPG"), QMargins(53, 10, 260, 9), 3, 10000};
}

QString greyedReason(Greyed why)
{
    // QT_TRANSLATE_NOOP only marks a text for extraction; the lookup happens here on each call, so
    // the current language applies. The context must be "DevicePage" in both places, or the
    // translation is not found.
    const auto translated = [](const char *text) { return QCoreApplication::translate("DevicePage", text); };
    switch (why) {
    case Greyed::NoDevice:
        return translated(QT_TRANSLATE_NOOP("DevicePage", "Kein Gerät ausgewählt"));
    case Greyed::NotConfigurable:
        return translated(
            QT_TRANSLATE_NOOP("DevicePage", "Dieses Gerät hat keine Eigenschaften, die sich hier einstellen lassen"));
    case Greyed::OtherMaker:
        return translated(QT_TRANSLATE_NOOP(
            "DevicePage", "Nicht für Geräte anderer Hersteller: dort sind das Failsafe-Einstellungen"));
    case Greyed::ZoneInput:
        return translated(QT_TRANSLATE_NOOP("DevicePage", "Die Eingänge dieses Gateways senden auf Universe und Subnet "
                                                          "aus dem Port-Dialog von OUT 1 (TX Universe, TX Subnet)"));
    case Greyed::ZoneRdm:
        return translated(QT_TRANSLATE_NOOP("DevicePage",
            "Nur Anzeige: RDM dieses Gateways lässt sich hier nicht einstellen und bleibt, wie das Gerät es meldet"));
    case Greyed::Multimerge:
        return translated(QT_TRANSLATE_NOOP(
            "DevicePage", "Multimerge ist an: die Universes des Ports werden im Port-Dialog eingestellt"));
    case Greyed::InputsInTopRow:
        return translated(QT_TRANSLATE_NOOP("DevicePage", "Die Eingänge stehen in der oberen Reihe"));
    case Greyed::PortsSevenAndEight:
        return translated(QT_TRANSLATE_NOOP("DevicePage", "In dieser Reihe liegen nur Port 7 und 8"));
    case Greyed::SingleGroupPort:
        return translated(QT_TRANSLATE_NOOP("DevicePage", "Port 13 steht allein in seiner Gruppe"));
    case Greyed::RdmRevision:
        return translated(
            QT_TRANSLATE_NOOP("DevicePage", "RDM bietet erst eine neuere Hardware-Revision dieses Geräts"));
    case Greyed::DimmerOutputRdm:
        return translated(QT_TRANSLATE_NOOP("DevicePage", "Der Dimmer-Ausgang hat kein RDM"));
    case Greyed::PortNotReported:
        return translated(QT_TRANSLATE_NOOP("DevicePage", "Das Gerät hat diesen Port nicht gemeldet"));
    }
    // Reached only for a value outside the enum. The switch has no default, which lets a compiler
    // warn when a new reason has no text.
    return QString();
}

View noDevice()
{
    // Only the members that default to true need clearing; fill, configurable and gateway already
    // start as "nothing shown".
    View v;
    v.portLabels = false;
    v.commands = false;
    return v;
}

} // namespace DevicePage
