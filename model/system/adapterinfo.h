#pragma once

#include <QHostAddress>
#include <QList>
#include <QString>

// One network adapter as the start dialog sees it. The dialog takes a list
// of these instead of asking the system itself, so that a test can hand it
// adapters of its own.
struct AdapterAddress
{
    QHostAddress ip;
    QHostAddress netmask;
};

struct AdapterInfo
{
    // System name (QNetworkInterface::name), e.g. "eth0" or a Windows
    // interface identifier; stored as "lastInterface".
    QString name;
    // Human-readable name (QNetworkInterface::humanReadableName), e.g.
    // "Ethernet"; netsh addresses the adapter by it.
    QString displayName;
    // Bytes in hexadecimal separated by colons; empty when there is none.
    QString hardwareAddress;
    QList<AdapterAddress> addresses;
    // The interface is up (QNetworkInterface::IsUp).
    bool up = true;
    // The loopback interface (QNetworkInterface::IsLoopBack).
    bool loopback = false;
};

// Every interface the system reports, in the system's order.
QList<AdapterInfo> systemAdapters();

// The adapter the start dialog preselects (index; -1 for an empty list):
// the saved one ("lastInterface", by system name) when it is listed; else
// the first whose display name contains "eth" in any case (Windows
// "Ethernet", Linux "eth0"); else the first that is up, not loopback and
// has an IPv4 address (Linux "enp3s0"); else the first.
int preselectedAdapter(const QList<AdapterInfo> &adapters, const QString &saved);
