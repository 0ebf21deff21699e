#include "bufferpage.h"

#include "model/records.h"

namespace BufferPage {

BufferTexts texts(const PortConfig &buffer)
{
    BufferTexts t;
    if (buffer.getRX_Uni() != 0) {
        t.rxUniverse = QString::number(buffer.getRX_Uni());
        t.rxSubnet = QString::number(buffer.getRX_Sub());
    }
    if (buffer.getTX_Uni() != 0) {
        t.txUniverse = QString::number(buffer.getTX_Uni());
        t.txSubnet = QString::number(buffer.getTX_Sub());
    }
    return t;
}

QString pattern(Validator validator)
{
    switch (validator) {
    case Validator::Range1To15: return QStringLiteral("^$|\\b([1-9]|1[0-5])\\b");
    case Validator::Range1To31: return QStringLiteral("^$|\\b([1-9]|[1-2][0-9]|3[0-1])\\b");
    case Validator::Range0To65279:
        return QStringLiteral("^$|^([0-9]{1,4}|[1-5][0-9]{4}|6[0-4][0-9]{3}|65[0-1][0-9]{2}|652[0-6][0-9]|6527[0-9])$");
    case Validator::Range1To64: return QStringLiteral("^$|^([1-9]|[1-5][0-9]|6[0-4])$");
    case Validator::Range1To256: return QStringLiteral("^$|^([1-9]|[1-9][0-9]|1[0-9][0-9]|2[0-4][0-9]|25[0-6])$");
    case Validator::Keep: break;
    }
    return {};
}

Validator universeValidator(const QString &protocol)
{
    if (protocol.contains(QLatin1String("Art-Net")))
        return Validator::Range1To15;
    Validator v = Validator::Keep;
    if (protocol.contains(QLatin1String("ACN")))
        v = Validator::Range0To65279;
    if (protocol.contains(QLatin1String("GMA1")))
        v = Validator::Range1To64;
    if (protocol.contains(QLatin1String("GMA2")))
        v = Validator::Range1To256;
    return v;
}

Validator subnetValidator(const QString &protocol)
{
    return protocol.contains(QLatin1String("GMA")) ? Validator::Range1To31 : Validator::Range1To15;
}

bool subnetsShown(const QString &protocol)
{
    return protocol.contains(QLatin1String("Art-Net")) || protocol.contains(QLatin1String("GMA"));
}

} // namespace BufferPage
