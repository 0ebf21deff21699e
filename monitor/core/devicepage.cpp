#include "devicepage.h"

#include "firmware/core/cueaccess.h"

#include "model/devices/products.h"
#include "model/devices/producttable.h"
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
            const int build = (quint8(firmware[0]) << 8) | quint8(firmware[1]);
            text += QLatin1Char('_') + QString::number(build);
        }
    }
    // The reply's fixed-width field ends at its first NUL; what follows is
    // padding, not text to show.
    QString revision = device.getRevision();
    revision.truncate(revision.indexOf(QChar(0)) < 0 ? revision.size() : revision.indexOf(QChar(0)));
    revision = revision.simplified();
    if (!revision.isEmpty())
        text += QStringLiteral(" (Rev. ") + revision + QLatin1Char(')');
    return text;
}

QString photo(const Device &device)
{
    const QString product = device.getProduct_type();
    const auto *node = qobject_cast<const NetworkNode *>(&device);
    const QString cpu = node ? node->getDeviceInfo().getCPUboard() : QString();
    if (product == QLatin1String("OemQuennic")) {
        if (device.getRevision().startsWith(QLatin1Char('6')))
            return QStringLiteral(":/image/QN3.jpg");
        return cpu.contains(QLatin1String("QUV-71")) ? QStringLiteral(":/image/QN2.jpg")
                                                      : QStringLiteral(":/image/QN.jpg");
    }
    if (product == QLatin1String("OemQuennicPsu"))
        return cpu.contains(QLatin1String("QUV-71")) ? QStringLiteral(":/image/QN2PSU.jpg")
                                                      : QStringLiteral(":/image/QNPSU.jpg");
    if (product == QLatin1String("OemQuvDravin"))
        return QStringLiteral(":/image/Dravin.png");
    if (product == QLatin1String("OemZunTrelvonet")) {
        const bool truss = node && node->getDeviceInfo().getComponent_info().contains(QLatin1String("Truss"));
        return truss ? QStringLiteral(":/image/QuennicRMportable.png") : QStringLiteral(":/image/QuennicRM.png");
    }
    if (product == QLatin1String("OemQuvBrontel")) {
        const QString software = node ? node->getDeviceInfo().getSoftware_ver() : QString();
        const bool later = software.contains(QLatin1String("Brontel2")) || software.contains(QLatin1String("Brontel3"));
        return later ? QStringLiteral(":/image/brontel2.png") : QStringLiteral(":/image/brontel.png");
    }
    if (product == QLatin1String("OemSolvane"))
        return QStringLiteral(":/image/Solvane.png");
    if (product == QLatin1String("OemOstavix"))
        return QStringLiteral(":/image/Ostavi.jpg");
    if (product == QLatin1String("OemQuvCaldrix"))
        return QStringLiteral(":/image/QUV_Caldrix.png");
    if (device.getDevicetype() == DiagnosticTool && device.getShortname().contains(QLatin1String("Plexivance")))
        return QStringLiteral(":/image/PX_Device.png");
    return {};
}

bool isConfigurableProduct(const Device &device)
{
    return device.getDevicetype() == ArtNetDevice
           && ProductTable::page(device.getProduct_type()) != ProductTable::Page::None;
}

CueButton cueButton(const Device &gateway)
{
    const CueAccess::ButtonState state = CueAccess::gatewayButtonState(gateway);
    return {state.enabled.value_or(true), state.toolTip.value_or(QString())};
}

} // namespace DevicePage
