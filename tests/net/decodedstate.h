#pragma once

#include "files/core/devicefilewriter.h"
#include "model/devices/device.h"
#include "model/wire/quvreply.h"
#include "sim/quvreply_encoder.h"
#include "sim/quvvariants.h"

#include <QHostAddress>

#include <memory>

// The object the program lists for a simulated device after its poll reply
// and one full reply: the program's own reader over the simulator's reply
// bytes, so a round trip checks the layout from both sides.
inline std::unique_ptr<Device> decodedState(const SimQuvState &s, const QString &address)
{
    auto d = std::make_unique<Device>();
    d->setIP(address);
    d->setDevicetype(QLatin1String(DeviceFileWriter::ArtNetDmxDevice));
    d->setProduct_type(SimQuvReply::productName(s.product));
    d->setFirmware_vers(QStringLiteral("%1.%2").arg(s.versionHi).arg(s.versionLo, 2, 10, QLatin1Char('0')).toFloat());
    const QByteArray rev = SimQuvReply::revision(s.product);
    d->setRevision(QString::fromUtf8(rev.constData(), rev.size()));
    std::unique_ptr<Device> out(
        QuvReply::decode(SimQuvReply::encodeReply(s, QHostAddress(address), SimVariants::replyLength(s)), d.get()));
    if (out.get() == d.get())
        out.release();
    return out ? std::move(out) : std::move(d);
}
