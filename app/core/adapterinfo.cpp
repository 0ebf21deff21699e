/*
 * Copies what Qt reports about each network interface into plain AdapterInfo records, pairing each
 * address with its netmask. Nothing is filtered: loopback, inactive and address-less interfaces
 * are listed too.
 */
#include "adapterinfo.h"

#include <QNetworkInterface>

QList<AdapterInfo> systemAdapters()
{
    QList<AdapterInfo> out;
    const QList<QNetworkInterface> all = QNetworkInterface::allInterfaces();
    out.reserve(all.size());
    for (const QNetworkInterface &i : all) {
        AdapterInfo a;
        a.name = i.name();
        a.displayName = i.humanReadableName();
        a.hardwareAddress = i.hardwareAddress();
        a.up = i.flags().testFlag(QNetworkInterface::IsUp);
        for (const QNetworkAddressEntry &e : i.addressEntries())
            a.addresses.append({e.ip(), e.netmask()});
        out.append(a);
    }
    return out;
}
