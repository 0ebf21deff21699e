#include "reportpdf.h"

#include <QFont>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

namespace ReportPdf {

bool print(const QString &path, const QString &html, const QString &styleSheet, QString *error)
{
    // The report's logo asks for Arial, which Linux systems rarely have.
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    {
        QPdfWriter writer(&file);
        writer.setResolution(1200);
        writer.setPageSize(QPageSize(QPageSize::A2));
        writer.setPageMargins(QMarginsF(4, 0, 4, 4), QPageLayout::Millimeter);
        QTextDocument document;
        document.setDefaultStyleSheet(styleSheet);
        document.setHtml(html);
        document.print(&writer);
    }
    if (file.error() != QFileDevice::NoError || file.pos() == 0) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace ReportPdf
