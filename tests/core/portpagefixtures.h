#pragma once

// Builders of the port pages' test devices and port blocks, shared by the
// controller tests and the window tests so that both read the same bytes.

#include "model/devices/products.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace PortPageFixtures {

// One ten-byte port block of a block table: flags, universe (big-endian)
// and mode byte; the other bytes stay as they are.
inline void setBlock(QByteArray &table, int port, quint8 flags, quint16 universe, quint8 mode = 0)
{
    const int at = 10 * (port - 1);
    table[at] = char(flags);
    table[at + 2] = char(universe >> 8);
    table[at + 3] = char(universe & 0xFF);
    table[at + 5] = char(mode);
}

// A gateway whose record i is an output with universe 10 + i, the universe
// table listing them.
inline Brontel *gateway(const QString &software, float firmware = 2.5f, const QString &dos = QString())
{
    auto *gw = new Brontel;
    gw->setProduct_type(QStringLiteral("OemQuvBrontel"));
    gw->setFirmware_vers(firmware);
    DeviceInfo info = gw->getDeviceInfo();
    info.setSoftware_ver(software);
    if (!dos.isEmpty())
        info.setDOS_ver(dos);
    gw->setDeviceInfo(info);
    const QList<PortConfig *> r = gw->getPortConfig();
    for (int i = 0; i < r.size(); ++i) {
        r[i]->setPort_Conf(1);
        r[i]->setRX_Uni(10 + i);
        r[i]->setTX_Uni(10 + i);
        r[i]->setUniverses(QByteArray(1, '\0') + QByteArray(1, char(10 + i)) + QByteArray(30, '\0'));
    }
    QByteArray table(66, '\0');
    for (int i = 0; i < 10; ++i)
        table[2 * i + 3] = char(10 + i);
    gw->setUniversetable(table);
    return gw;
}

// A rail-mount node whose port n is an output with universe 100 + n, the
// universe table listing ports 1 to 13.
inline QuennicRM *railMount()
{
    auto *rm = new QuennicRM;
    rm->setProduct_type(QStringLiteral("OemZunTrelvonet"));
    rm->setFirmware_vers(2.1f);
    const QList<PortConfig *> r = rm->getPortConfig();
    for (int n = 1; n <= r.size(); ++n) {
        r[n - 1]->setPort_Conf(1);
        r[n - 1]->setRX_Uni(100 + n);
        r[n - 1]->setUniverses(QByteArray(1, '\0') + QByteArray(1, char(100 + n)) + QByteArray(30, '\0'));
    }
    QByteArray table(66, '\0');
    for (int n = 1; n <= 13; ++n)
        table[2 * n + 1] = char(100 + n);
    rm->setUniversetable(table);
    return rm;
}

} // namespace PortPageFixtures
