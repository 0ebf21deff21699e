#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>

// DNS-SD service registration (through Avahi's compatibility library where
// it is built in). While LUMIVARK_RDMNET_BROKER is set, even empty, the
// program makes no DNS-SD call at all.
namespace DnsSd {

inline constexpr char StaticBrokerVariable[] = "LUMIVARK_RDMNET_BROKER";

// True while the static-broker variable is set.
bool disabledByEnvironment();

struct Service
{
    QString type;          // "_rdmnet._tcp"
    QStringList subtypes;  // "_default"
    QString name;          // the instance name
    quint16 port = 0;
    QList<QPair<QByteArray, QByteArray>> txt; // in order
};

class Registrar
{
public:
    virtual ~Registrar() = default;
    // False when no DNS-SD daemon answers; the service then runs
    // unadvertised. The registration lasts as long as the object.
    virtual bool registerService(const Service &service) = 0;
};

using RegistrarFactory = std::function<std::unique_ptr<Registrar>()>;

struct ResolvedService
{
    QString name;
    QHostAddress address;
    quint16 port = 0;
};

class Browser
{
public:
    virtual ~Browser() = default;
    // Browses `regType` (type and subtype, "_rdmnet._tcp,_default") in
    // `domain` and calls `found` for every instance resolved to an IPv4
    // address, on the thread that called browse. False when no DNS-SD
    // daemon answers.
    virtual bool browse(const QString &regType, const QString &domain,
                        std::function<void(const ResolvedService &)> found) = 0;
};

using BrowserFactory = std::function<std::unique_ptr<Browser>()>;

std::unique_ptr<Browser> systemBrowser();

// The system's registrar, or one that always fails when the program was
// built without DNS-SD.
std::unique_ptr<Registrar> systemRegistrar();

} // namespace DnsSd
