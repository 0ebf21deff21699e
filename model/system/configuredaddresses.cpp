/*
 * Names the settings keys of the configurable addresses, reads them with a placeholder as
 * fallback, and recognises placeholder hosts.
 */
#include "model/system/configuredaddresses.h"

#include <QSettings>

namespace ConfiguredAddresses {

QString updateFeedKey()
{
    return QStringLiteral("addresses/updateFeed");
}

QString firmwarePageKey(int page)
{
    return QStringLiteral("addresses/firmwarePage%1").arg(page);
}

QString programDownloadKey()
{
    return QStringLiteral("addresses/programDownload");
}

QString offlineGuideKey()
{
    return QStringLiteral("addresses/offlineGuide");
}

QString value(const QString &key, const QString &placeholder)
{
    // The default constructor finds the store through the application's organization and
    // application name, so both must be set before this runs.
    const QString configured = QSettings().value(key).toString().trimmed();
    return configured.isEmpty() ? placeholder : configured;
}

bool isPlaceholder(const QUrl &url)
{
    const QString host = url.host().toLower();
    // The leading dot keeps a host such as "notinvalid" from matching.
    return host == QLatin1String("invalid") || host.endsWith(QLatin1String(".invalid"));
}

} // namespace ConfiguredAddresses
