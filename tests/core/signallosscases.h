#pragma once

// The behaviour on signal loss, byte 7 of an output port block, as every
// reader shows it: bit 0 "HOLD" before bit 1 "ZERO", else "OFF"; the other
// bits are not read. One table for the property form, the comparison cells
// and the report, so that no reader keeps a rule of its own.

#include <QString>
#include <QtTest>

namespace SignalLossCases {

// Columns "byte" (int) and "text" (QString).
inline void addRows()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<QString>("text");
    const struct
    {
        int byte;
        const char *text;
    } cases[] = {
        {0x00, "OFF"},  {0x01, "HOLD"}, {0x02, "ZERO"}, {0x03, "HOLD"}, {0x04, "OFF"},
        {0x05, "HOLD"}, {0x06, "ZERO"}, {0x07, "HOLD"}, {0x80, "OFF"},  {0xFC, "OFF"},
        {0xFD, "HOLD"}, {0xFE, "ZERO"}, {0xFF, "HOLD"},
    };
    for (const auto &c : cases)
        QTest::addRow("0x%02X %s", c.byte, c.text) << c.byte << QString::fromLatin1(c.text);
}

} // namespace SignalLossCases
