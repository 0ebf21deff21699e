#include "reportpdf.h"

#include "files/core/wholefile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFont>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

namespace ReportPdf {

bool print(const QString &path, const QString &html, const QString &styleSheet, QString *error)
{
    // The report's logo asks for Arial, which Linux systems rarely have.
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));

    // The writer writes where it likes and says nothing of a failure: it
    // writes into memory, and only a whole document goes to the file.
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(1200);
        writer.setPageSize(QPageSize(QPageSize::A2));
        writer.setPageMargins(QMarginsF(4, 0, 4, 4), QPageLayout::Millimeter);
        QTextDocument document;
        document.setDefaultStyleSheet(styleSheet);
        document.setHtml(html);
        document.print(&writer);
    }
    if (pdf.isEmpty()) {
        if (error)
            *error = QCoreApplication::translate("ReportPdf", "kein PDF erzeugt");
        return false;
    }
    const WholeFiles::Outcome written = WholeFiles::write(path, pdf);
    if (!written.ok && error)
        *error = written.errorText;
    return written.ok;
}

} // namespace ReportPdf
