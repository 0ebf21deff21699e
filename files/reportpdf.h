#pragma once

#include <QString>

// Prints a configuration report's HTML as an A2 PDF. The PDF is made in
// memory and written by `WholeFile`: a failure leaves an existing file at
// the path as it was.
namespace ReportPdf {

// False with `error` set when the PDF could not be written.
bool print(const QString &path, const QString &html, const QString &styleSheet, QString *error = nullptr);

} // namespace ReportPdf
