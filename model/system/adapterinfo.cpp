/*
 * Copies the system's network interfaces into plain values and picks the list index to start with,
 * working from the passed list alone.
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
        a.loopback = i.flags().testFlag(QNetworkInterface::IsLoopBack);
        for (const QNetworkAddressEntry &e : i.addressEntries())
            a.addresses.append({e.ip(), e.netmask()});
        out.append(a);
    }
    return out;
}

int preselectedAdapter(const QList<AdapterInfo> &adapters, const QString &saved)
{
    if (adapters.isEmpty())
        return -1;
    // An empty saved name skips the search, so it cannot match an adapter whose own name is empty.
    if (!saved.isEmpty()) {
        for (int i = 0; i < adapters.size(); ++i)
            if (adapters.at(i).name == saved)
                return i;
    }
    // The up flag is not looked at here: an "Ethernet" that is down wins over a "Wi-Fi" that is
    // up.
    for (int i = 0; i < adapters.size(); ++i)
        if (adapters.at(i).displayName.contains(QLatin1String("eth"), Qt::CaseInsensitive))
            return i;
    for (int i = 0; i < adapters.size(); ++i) {
        const AdapterInfo &a = adapters.at(i);
        if (!a.up || a.loopback)
            continue;
        for (const AdapterAddress &address : a.addresses)
            if (address.ip.protocol() == QAbstractSocket::IPv4Protocol)
                return i;
    }
    // The list is not empty here, so index 0 exists even when no adapter passed the tests above.
    return 0;
}
