#pragma once

// Names the fields in which two devices differ, for failure messages of
// tests that compare whole devices with DeviceHelpers::sameFields: every
// attribute of the device file that differs, and the class levels whose
// fields differ (a field no device file holds shows as its level only).

#include "devicehelpers.h"

#include "files/core/devicefilewriter.h"

#include <QBuffer>
#include <QMap>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace DeviceHelpers {

// "Element.Attribute" -> value of every attribute the device file holds.
// The single-device file and the list file hold a few fields apart; both
// are read.
inline QMap<QString, QString> fileFields(const Device *d)
{
    QMap<QString, QString> out;
    for (const bool list : {false, true}) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        if (list)
            DeviceFileWriter::writeDeviceList(buffer, {d});
        else
            DeviceFileWriter::writeSingleDevice(buffer, d);
        QXmlStreamReader xml(buffer.data());
        QMap<QString, int> seen;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            QString element = xml.name().toString();
            // The list file's entry element is the device of the single file.
            if (list && element.startsWith(QLatin1String("Entry")))
                continue;
            const int n = seen[element]++;
            if (n > 0)
                element += QLatin1Char('#') + QString::number(n);
            for (const QXmlStreamAttribute &a : xml.attributes())
                out.insert(element + QLatin1Char('.') + a.name().toString(), a.value().toString());
        }
    }
    return out;
}

// The class levels of `a` whose fields differ from `b`'s.
inline QStringList differingLevels(const Device *a, const Device *b)
{
    QStringList out;
    const auto level = [&out](const char *name, bool same) {
        if (!same)
            out.append(QLatin1String(name));
    };
    level("class", a->metaObject() == b->metaObject());
    level("Device", a->deviceFields() == b->deviceFields());
#define LV_LEVEL(T, getter)                                                                                    \
    level(#T, sameLevel<T>(a, b, [](const T *x, const T *y) { return x->getter() == y->getter(); }));
    LV_LEVEL(NetworkNode, networkNodeFields)
    LV_LEVEL(RDMDevice, rdmDeviceFields)
    LV_LEVEL(Quennic, quennicFields)
    LV_LEVEL(Quennic3, quennic3Fields)
    LV_LEVEL(QuennicPSU, quennicPSUFields)
    LV_LEVEL(Dravin, dravinFields)
    LV_LEVEL(Solvane, solvaneFields)
    LV_LEVEL(Ostavi, ostaviFields)
    LV_LEVEL(QuennicRM, quennicRMFields)
    LV_LEVEL(Brontel, brontelFields)
    LV_LEVEL(Caldrix, caldrixFields)
#undef LV_LEVEL
    return out;
}

// "Element.Attribute: expected -> actual" per differing file attribute,
// then "levels: ..." when any level differs; empty when all fields agree.
inline QStringList differences(const Device *expected, const Device *actual)
{
    QStringList out;
    const QMap<QString, QString> e = fileFields(expected);
    const QMap<QString, QString> a = fileFields(actual);
    QStringList keys = e.keys() + a.keys();
    keys.removeDuplicates();
    keys.sort();
    for (const QString &k : keys) {
        if (e.value(k, QStringLiteral("<none>")) != a.value(k, QStringLiteral("<none>")))
            out.append(k + QStringLiteral(": ") + e.value(k, QStringLiteral("<none>")) + QStringLiteral(" -> ")
                       + a.value(k, QStringLiteral("<none>")));
    }
    const QStringList levels = differingLevels(expected, actual);
    if (!levels.isEmpty())
        out.append(QStringLiteral("levels: ") + levels.join(QLatin1Char(' ')));
    return out;
}

} // namespace DeviceHelpers
