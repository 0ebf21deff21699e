#include "rdm/core/dnssd.h"

#include <QSocketNotifier>
#include <QtEndian>

#ifdef LV_HAVE_DNSSD
#include <dns_sd.h>
#endif

namespace DnsSd {

bool disabledByEnvironment()
{
    return qEnvironmentVariableIsSet(StaticBrokerVariable);
}

namespace {

#ifdef LV_HAVE_DNSSD
class SystemRegistrar final : public Registrar
{
public:
    ~SystemRegistrar() override
    {
        notifier.reset();
        if (ref)
            DNSServiceRefDeallocate(ref);
    }

    bool registerService(const Service &service) override
    {
        TXTRecordRef txt;
        TXTRecordCreate(&txt, 0, nullptr);
        for (const auto &entry : service.txt) {
            TXTRecordSetValue(&txt, entry.first.constData(), quint8(qMin(entry.second.size(), qsizetype(255))),
                              entry.second.constData());
        }
        // Subtypes follow the type, comma-separated.
        QByteArray regType = service.type.toUtf8();
        for (const QString &sub : service.subtypes)
            regType += ',' + sub.toUtf8();
        const QByteArray name = service.name.toUtf8();
        const DNSServiceErrorType err =
            DNSServiceRegister(&ref, 0, kDNSServiceInterfaceIndexAny, name.constData(), regType.constData(), nullptr,
                               nullptr, qToBigEndian(service.port), TXTRecordGetLength(&txt),
                               TXTRecordGetBytesPtr(&txt), nullptr, nullptr);
        TXTRecordDeallocate(&txt);
        if (err != kDNSServiceErr_NoError) {
            ref = nullptr;
            return false;
        }
        // The daemon's answers arrive on this socket; reading them keeps the
        // connection from filling up.
        notifier = std::make_unique<QSocketNotifier>(DNSServiceRefSockFD(ref), QSocketNotifier::Read);
        QObject::connect(notifier.get(), &QSocketNotifier::activated, notifier.get(),
                         [this] { DNSServiceProcessResult(ref); });
        return true;
    }

private:
    DNSServiceRef ref = nullptr;
    std::unique_ptr<QSocketNotifier> notifier;
};
#else
class SystemRegistrar final : public Registrar
{
public:
    bool registerService(const Service &) override { return false; }
};
#endif

} // namespace

std::unique_ptr<Registrar> systemRegistrar()
{
    return std::make_unique<SystemRegistrar>();
}

} // namespace DnsSd
