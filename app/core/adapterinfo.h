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
};

// Every interface the system reports, in the system's order.
QList<AdapterInfo> systemAdapters();
