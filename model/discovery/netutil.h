#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QString>

namespace NetUtil {

// Strict dotted-quad check: four decimal parts 0..255, nothing else.
// Placeholder texts such as "Added Device1" or "ip unknown" fail.
bool parseIPv4(const QString &text, QHostAddress *out = nullptr);

} // namespace NetUtil
