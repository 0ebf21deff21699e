#include "model/discovery/netutil.h"
#include "model/wire/artaddress.h"

#include <QStringList>
#include <QUdpSocket>

namespace NetUtil {

bool parseIPv4(const QString &text, QHostAddress *out)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    quint32 value = 0;
    for (const QString &p : parts) {
        if (p.isEmpty() || p.size() > 3)
            return false;
        for (QChar c : p)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        const int n = p.toInt();
        if (n > 255)
            return false;
        value = (value << 8) | quint32(n);
    }
    if (out)
        out->setAddress(value);
    return true;
}

bool sendFromArtNetPort(const QByteArray &datagram, const QHostAddress &to, quint16 port)
{
    if (to.isNull())
        return false;
    QUdpSocket socket;
    // A failed bind is tolerated: the datagram then leaves from any port.
    socket.bind(QHostAddress::AnyIPv4, ArtNet::Port,
                QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint);
    const qint64 sent = socket.writeDatagram(datagram, to, port);
    socket.close();
    return sent == datagram.size();
}

} // namespace NetUtil
