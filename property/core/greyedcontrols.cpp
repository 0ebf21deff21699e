#include "greyedcontrols.h"

#include "propertyrules.h"

#include "files/core/controllimits.h"

#include "model/devices/device.h"
#include "model/wire/settingslayout.h"
#include "model/wire/version.h"

#include <QCoreApplication>

#include <initializer_list>

namespace GreyedControls {

using PropertyRules::Product;

const QList<const char *> &controls()
{
    static const QList<const char *> all = {
        "RDM_group", "Break_edit",     "MAB_edit",           "Frames_spin",   "dmxtxprotlen_spin", "Behav2_cb",
        "Log_group", "DNS_edit",       "Domain_edit",        "Contrast_spin", "Standardscr_cb",    "LED_check",
        "PIN_edit",  "Screentime_cb", "Screenevents_check", "Menutime_cb",
    };
    return all;
}

QList<Greyed> of(const Device &device)
{
    QList<Greyed> out;
    const auto grey = [&out](std::initializer_list<const char *> widgets, Why why) {
        for (const char *w : widgets)
            out.append({w, why});
    };
    const Product p = PropertyRules::productOf(device.getProduct_type());
    switch (p) {
    case Product::Quennic:
    case Product::QuennicPSU:
    case Product::Dravin:
        if (!PropertyRules::rdmShown(device.getProduct_type(), device.getRevision()))
            grey({"RDM_group"}, Why::NoRdm);
        break;
    case Product::Ostavi:
        // The DMX monitor's settings packet has zero bytes for the frame
        // rate and the protocol length; it carries the rest.
        grey({"Frames_spin", "dmxtxprotlen_spin"}, Why::NoPacket);
        break;
    case Product::Brontel: {
        const bool later = SettingsLayout::laterGateway(device);
        // The later generations report break, MAB and frame rate but take
        // them in no packet (their ports carry their own timings).
        if (later)
            grey({"Break_edit", "MAB_edit", "Frames_spin"}, Why::NoPacket);
        grey({"dmxtxprotlen_spin", "Behav2_cb", "Contrast_spin", "Standardscr_cb", "LED_check"}, Why::NoPacket);
        const FirmwareVersion firmware = FirmwareVersion::fromFloat(device.getFirmware_vers());
        const bool twoToThree = firmware.atLeast(2, 0) && firmware.atMost(3, 0);
        if (!later && !twoToThree)
            grey({"Log_group", "DNS_edit", "Domain_edit"}, Why::NoLogging);
        break;
    }
    case Product::QuennicRM:
        // Its ports carry their own timings; its settings packet carries the
        // start screen.
        grey({"Break_edit", "MAB_edit", "Frames_spin", "dmxtxprotlen_spin", "Behav2_cb", "Contrast_spin"},
             Why::NoPacket);
        break;
    case Product::Caldrix:
        // The rail controller's settings packet has zero bytes for these; it
        // carries the display's time-outs and screensaver events.
        grey({"Break_edit", "MAB_edit", "Frames_spin", "dmxtxprotlen_spin", "Behav2_cb", "Contrast_spin",
              "Standardscr_cb"},
             Why::NoPacket);
        grey({"PIN_edit"}, Why::PinIsRemote);
        break;
    case Product::Solvane:
    case Product::None:
        break;
    }
    // The controls whose values the packet carries while the device keeps
    // its own: one table with the files' readers.
    for (const char *w : ControlLimits::keptControls(device))
        out.append({w, Why::Kept});
    return out;
}

QString reason(Why why)
{
    const auto tr = [](const char *text) { return QCoreApplication::translate("PropertyConfiguration", text); };
    switch (why) {
    case Why::NoPacket:
        return tr(QT_TRANSLATE_NOOP("PropertyConfiguration",
                                    "Für dieses Gerät hier nicht einstellbar: kein Paket des Geräts trägt diesen Wert"));
    case Why::Kept:
        return tr(QT_TRANSLATE_NOOP("PropertyConfiguration",
                                    "Für dieses Gerät hier nicht einstellbar: das Gerät behält seinen gemeldeten Wert"));
    case Why::NoRdm:
        return tr(QT_TRANSLATE_NOOP("PropertyConfiguration", "Dieses Gerät hat keine RDM-Einstellungen"));
    case Why::NoLogging:
        return tr(
            QT_TRANSLATE_NOOP("PropertyConfiguration", "Diese Firmware des Gateways hat keine Log- und DNS-Einstellungen"));
    case Why::PinIsRemote:
        break;
    }
    return tr(QT_TRANSLATE_NOOP("PropertyConfiguration", "Kein Paket dieses Geräts trägt eine PIN: an ihrer Stelle "
                                                         "trägt es das Remoteprotokoll (Erweitert)"));
}

QString sentReason(const QString &deviceValue)
{
    return QCoreApplication::translate("PropertyConfiguration",
                                       "Für dieses Gerät hier nicht einstellbar: die Aktualisierung sendet den gezeigten "
                                       "Wert (aus einer Datei oder Referenz); das Gerät meldet: %1")
        .arg(deviceValue);
}

} // namespace GreyedControls
