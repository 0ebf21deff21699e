#pragma once

#include "firmwarefacts.h"

#include <QByteArray>
#include <QString>

// The maker's firmware download pages: which of the 32 pages offers the
// firmware for a device, and the access password that guards the link.
namespace FirmwarePages {

constexpr int PageCount = 32;

// Page 1..32 for the device's product, revision, firmware version,
// component information and software version.
int pageNumber(const FirmwareDeviceFacts &device);

// The address of a page (1..32); page 1 for anything outside.
QString pageAddress(int page);

// Links inside the warning text: the program's download page and the guide
// for DMX/RDM devices without network.
QString programDownloadAddress();
QString offlineGuideAddress();

// Settings key of the access password's SHA-256 (hex). Unset: the
// factory password's digest. The password itself is never stored.
QString passwordSettingKey();
QByteArray defaultPasswordDigest();
// True when the typed text is the access password, compared exactly
// (case, blanks) through its digest against `digestHex`.
bool passwordMatches(const QString &typed, const QByteArray &digestHex);

} // namespace FirmwarePages
