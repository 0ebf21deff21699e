/*
 * Fits integers into bit fields of a given width and words a note for those that do not fit.
 * nearest() takes the result of fit(), so the note shows what was really sent.
 */
#include "fieldvalue.h"

#include <QCoreApplication>

namespace FieldValue {

Fit fit(qint64 value, int width, Reading reading)
{
    // Keeps the shifts below defined for a width out of range.
    width = qBound(1, width, 32);
    const qint64 unsignedMax = (qint64(1) << width) - 1;
    const qint64 signedMin = -(qint64(1) << (width - 1));
    const qint64 signedMax = (qint64(1) << (width - 1)) - 1;
    Fit f;
    qint64 sent = value;
    // One byte accepts -128 to 255 under either reading; 300 becomes 255 unsigned or 127 signed.
    if (value > unsignedMax || value < signedMin) {
        f.held = false;
        const bool above = value > unsignedMax;
        if (reading == Reading::Signed)
            sent = above ? signedMax : signedMin;
        else
            sent = above ? unsignedMax : 0;
    }
    // The mask leaves a negative in two's complement: -122 in eight bits is 134.
    f.bits = quint32(quint64(sent) & quint64(unsignedMax));
    // What the device reads from the bits.
    f.value = reading == Reading::Signed && f.bits > quint64(signedMax) ? qint64(f.bits) - (unsignedMax + 1)
                                                                        : qint64(f.bits);
    return f;
}

namespace {

QString shown(double v, const char *unit)
{
    const QString number = QString::number(v, 'g', 12);
    return unit ? number + QLatin1Char(' ') + QString::fromUtf8(unit) : number;
}

} // namespace

Nearest nearest(const Field &field, qint64 value, const Fit &fit, const QString &scope)
{
    const QString label = QCoreApplication::translate("PacketField", field.label);
    Nearest n;
    n.setting = scope.isEmpty() ? label : scope + QStringLiteral(", ") + label;
    n.given = shown(double(value) * field.perCount, field.unit);
    n.sent = shown(double(fit.value) * field.perCount, field.unit);
    return n;
}

} // namespace FieldValue
