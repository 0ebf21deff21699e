#pragma once

#include <QString>
#include <QUrl>

// Addresses a site configures in the program's settings file, group
// "addresses": the update feed, the 32 firmware download pages and the two
// links of the firmware page. Unset or empty keys give the shipped
// placeholders on hosts under ".invalid", which never resolve, so nothing
// leaves the machine for them.
namespace ConfiguredAddresses {

// "addresses/updateFeed"
QString updateFeedKey();
// "addresses/firmwarePage1" ... "addresses/firmwarePage32"
QString firmwarePageKey(int page);
// "addresses/programDownload", "addresses/offlineGuide"
QString programDownloadKey();
QString offlineGuideKey();

// The key's text from the settings file, blanks around it dropped;
// `placeholder` when the key is unset or empty.
QString value(const QString &key, const QString &placeholder);

// A shipped placeholder: a host under the reserved ".invalid" domain.
bool isPlaceholder(const QUrl &url);

} // namespace ConfiguredAddresses
