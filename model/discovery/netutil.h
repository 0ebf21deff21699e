#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QString>

namespace NetUtil {

// Strict dotted-quad check: four decimal parts 0..255, nothing else.
// Placeholder texts such as "Added Device1" or "ip unknown" fail.
bool parseIPv4(const QString &text, QHostAddress *out = nullptr);

// Sends one datagram from local port 6454 (shared) and closes the socket at
// once: a socket left bound to 6454 would take the discovery socket's
// unicast replies. Returns false when the datagram could not be sent.
bool sendFromArtNetPort(const QByteArray &datagram, const QHostAddress &to, quint16 port);

} // namespace NetUtil
