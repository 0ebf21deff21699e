#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

class Device;

// Cell texts of the comparison table, read from one device (a copy taken
// under the device list's lock). A cell is absent (no item) when the
// device's object lacks the class whose field it shows.
namespace CompareCells {

// "QN", "QNPSU", "Dim", "RM", "BL", "CX" for the six compared products;
// empty for every other product string.
QString productCode(const QString &product);

// Untranslated headers of the twelve base columns.
const QStringList &baseKeys();

using Cell = std::optional<QString>;

// The cell for a column key (the untranslated header or box text: "Firmware",
// "Kurzname", "Lüfter", "INPorts", "Gerätezahl", ...). `uni` is the
// translated " Uni:" of the port summaries.
Cell cell(const Device &device, const QString &key, const QString &uni = QStringLiteral(" Uni:"));

// Port columns ("Port<n>" -> text) of a QuennicRM or Brontel; empty for
// other devices.
QMap<int, QString> portCells(const Device &device);

// Product families of the chooser's groups ("Quennic", "QuennicPSU",
// "Dravin", "QuennicRM", "Brontel", "Caldrix").
bool inFamily(const QString &group, const QString &product);
// Codes whose rows a group governs when it is unticked, and those that make
// it ticked on opening.
QString groupCode(const QString &group);
QStringList groupOpeningCodes(const QString &group);

} // namespace CompareCells

// Semicolon-separated table text: header texts unquoted, every data cell
// quoted with inner quotes doubled, every line ending in ";". Cells that a
// spreadsheet would run as a formula get a leading apostrophe.
namespace CsvTable {

QString escapeCell(const QString &text);
QByteArray write(const QStringList &headers, const QList<QList<std::optional<QString>>> &rows);

} // namespace CsvTable
