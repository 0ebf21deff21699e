#pragma once

// A written file taken apart into its elements and put back together, for
// tests that damage or rearrange single attributes.

#include "files/core/devicefilewriter.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace FileElements {

// One element of a file: its name and attributes in order.
struct Element
{
    QString name;
    QList<QPair<QString, QString>> attrs;
};

inline QList<Element> elementsOf(const QByteArray &xml)
{
    QList<Element> out;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement)
            continue;
        Element e{r.name().toString(), {}};
        for (const QXmlStreamAttribute &a : r.attributes())
            e.attrs.append({a.name().toString(), a.value().toString()});
        out.append(e);
    }
    return out;
}

// The elements again as a file of the kind; the readers do not track
// nesting, so they stand side by side under the root (and the entry).
inline QByteArray fileOf(const QList<Element> &elements, DeviceFileWriter::FileKind kind)
{
    using DeviceFileWriter::FileKind;
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(kind == FileKind::List ? QStringLiteral("Listroot") : QStringLiteral("root"));
    if (kind == FileKind::List)
        w.writeStartElement(QStringLiteral("Entry0"));
    for (const Element &e : elements) {
        if (e.name == u"root" || e.name == u"Listroot" || e.name.startsWith(u"Entry"))
            continue;
        w.writeStartElement(e.name);
        for (const auto &a : e.attrs)
            w.writeAttribute(a.first, a.second);
        w.writeEndElement();
    }
    w.writeEndDocument();
    return out;
}

} // namespace FileElements
