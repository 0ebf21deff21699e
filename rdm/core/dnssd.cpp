/*
 * Advertises and finds network services through the dns_sd.h C interface, or offers classes that
 * just return false when LV_HAVE_DNSSD is not defined. Daemon calls run asynchronously: each has a
 * DNSServiceRef whose socket is watched by a QSocketNotifier, so answers are handled in the event
 * loop of the thread that started the call. A browse is a chain in which every new instance starts
 * a resolve and every resolve starts an address query, with name and port carried along in the Op
 * entries. The objects own their refs, so destroying one ends its registration or search.
 */
#include "rdm/core/dnssd.h"

#include <QSocketNotifier>
#include <QtEndian>

#include <vector>

#ifdef LV_HAVE_DNSSD
#include <dns_sd.h>
#endif

namespace DnsSd {

// Only the presence of the variable counts, not its text. The two factories below do not consult
// it, so a caller has to ask here before using them.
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
        // The notifier goes first because deallocating the ref closes the socket it watches.
        notifier.reset();
        if (ref)
            DNSServiceRefDeallocate(ref);
    }

    bool registerService(const Service &service) override
    {
        TXTRecordRef txt;
        // With no buffer given, the library allocates and grows its own, which is why
        // TXTRecordDeallocate must follow.
        TXTRecordCreate(&txt, 0, nullptr);
        for (const auto &entry : service.txt) {
            // The length parameter is one byte. The clamp keeps the cast from wrapping: 300 bytes
            // would otherwise be passed as 44.
            TXTRecordSetValue(&txt, entry.first.constData(), quint8(qMin(entry.second.size(), qsizetype(255))),
                              entry.second.constData());
        }
        // Subtypes follow the type, comma-separated.
        QByteArray regType = service.type.toUtf8();
        // "_rdmnet._tcp" with the subtype "_default" becomes "_rdmnet._tcp,_default".
        for (const QString &sub : service.subtypes)
            regType += ',' + sub.toUtf8();
        const QByteArray name = service.name.toUtf8();
        // The port must be in network byte order. The null domain and host select the default
        // domain and this machine's own host name.
        const DNSServiceErrorType err =
            DNSServiceRegister(&ref, 0, kDNSServiceInterfaceIndexAny, name.constData(), regType.constData(), nullptr,
                               nullptr, qToBigEndian(service.port), TXTRecordGetLength(&txt),
                               TXTRecordGetBytesPtr(&txt), nullptr, nullptr);
        // The call has already used the record, so it is freed here for success and failure alike.
        TXTRecordDeallocate(&txt);
        if (err != kDNSServiceErr_NoError) {
            // Keeps the destructor from deallocating a ref that was not set up.
            ref = nullptr;
            return false;
        }
        // The daemon's answers arrive on this socket; reading them keeps the
        // connection from filling up.
        notifier = std::make_unique<QSocketNotifier>(DNSServiceRefSockFD(ref), QSocketNotifier::Read);
        // With the notifier as context object, the lambda and its captured this cannot outlive it.
        QObject::connect(notifier.get(), &QSocketNotifier::activated, notifier.get(),
                         [this] { DNSServiceProcessResult(ref); });
        return true;
    }

private:
    DNSServiceRef ref = nullptr;
    std::unique_ptr<QSocketNotifier> notifier;
};
// Browse, then resolve each instance, then ask for the host's A record
// (the compatibility library has no address lookup of its own).
class SystemBrowser final : public Browser
{
public:
    ~SystemBrowser() override
    {
        // An Op does not release its ref by itself. Deallocating each one also stops callbacks
        // that hold this object as context.
        for (Op &op : ops) {
            op.notifier.reset();
            DNSServiceRefDeallocate(op.ref);
        }
    }

    bool browse(const QString &regType, const QString &domain,
                std::function<void(const ResolvedService &)> callback) override
    {
        // Stored before the daemon is asked, because onAddress reports through it.
        found = std::move(callback);
        DNSServiceRef ref = nullptr;
        const QByteArray type = regType.toUtf8();
        const QByteArray dom = domain.toUtf8();
        if (DNSServiceBrowse(&ref, 0, kDNSServiceInterfaceIndexAny, type.constData(), dom.constData(), &onBrowse, this)
            != kDNSServiceErr_NoError) {
            return false;
        }
        // The browse itself has no instance name or port; the later steps fill those in.
        watch(ref, {});
        return true;
    }

private:
    // One running daemon call. A resolve knows the instance name, an address query also the port.
    struct Op
    {
        DNSServiceRef ref;
        std::unique_ptr<QSocketNotifier> notifier;
        QString name;
        quint16 port = 0;
    };

    // Takes over ref, which the destructor releases. The name is copied into the new Op before ops
    // grows, which matters because onResolve passes a reference into that same vector.
    void watch(DNSServiceRef ref, const QString &name, quint16 port = 0)
    {
        Op op{ref, std::make_unique<QSocketNotifier>(DNSServiceRefSockFD(ref), QSocketNotifier::Read), name, port};
        // Captures the ref and not the Op, since Ops move when the vector reallocates.
        QObject::connect(op.notifier.get(), &QSocketNotifier::activated, op.notifier.get(),
                         [ref] { DNSServiceProcessResult(ref); });
        ops.push_back(std::move(op));
    }

    // The pointer holds only until the next watch(), which may reallocate ops.
    const Op *opOf(DNSServiceRef ref) const
    {
        for (const Op &op : ops)
            if (op.ref == ref)
                return &op;
        return nullptr;
    }

    static void DNSSD_API onBrowse(DNSServiceRef, DNSServiceFlags flags, uint32_t iface, DNSServiceErrorType err,
                                   const char *name, const char *type, const char *domain, void *context)
    {
        auto *self = static_cast<SystemBrowser *>(context);
        // Removals lack the Add flag and are ignored. The limit counts the browse, resolves and
        // queries together, as finished entries stay in ops until destruction.
        if (err != kDNSServiceErr_NoError || !(flags & kDNSServiceFlagsAdd) || self->ops.size() > 64)
            return;
        DNSServiceRef ref = nullptr;
        if (DNSServiceResolve(&ref, 0, iface, name, type, domain, &onResolve, self) == kDNSServiceErr_NoError)
            self->watch(ref, QString::fromUtf8(name));
    }

    static void DNSSD_API onResolve(DNSServiceRef ref, DNSServiceFlags, uint32_t iface, DNSServiceErrorType err,
                                    const char *, const char *host, uint16_t port, uint16_t, const unsigned char *,
                                    void *context)
    {
        auto *self = static_cast<SystemBrowser *>(context);
        const Op *op = self->opOf(ref);
        if (err != kDNSServiceErr_NoError || !op)
            return;
        DNSServiceRef query = nullptr;
        // Asks on the interface where the instance was resolved.
        if (DNSServiceQueryRecord(&query, 0, iface, host, kDNSServiceType_A, kDNSServiceClass_IN, &onAddress, self)
            == kDNSServiceErr_NoError) {
            self->watch(query, op->name, qFromBigEndian(port));
        }
    }

    static void DNSSD_API onAddress(DNSServiceRef ref, DNSServiceFlags, uint32_t, DNSServiceErrorType err,
                                    const char *, uint16_t, uint16_t, uint16_t length, const void *rdata, uint32_t,
                                    void *context)
    {
        auto *self = static_cast<SystemBrowser *>(context);
        const Op *op = self->opOf(ref);
        // An A record holds exactly four bytes.
        if (err != kDNSServiceErr_NoError || !op || length != 4 || !self->found)
            return;
        const auto *b = static_cast<const quint8 *>(rdata);
        const quint32 ip = (quint32(b[0]) << 24) | (quint32(b[1]) << 16) | (quint32(b[2]) << 8) | b[3];
        self->found({op->name, QHostAddress(ip), op->port});
    }

    std::function<void(const ResolvedService &)> found;
    std::vector<Op> ops;
};
#else
// Has the same class name as the variant above, so the factories compile unchanged in both builds.
class SystemRegistrar final : public Registrar
{
public:
    bool registerService(const Service &) override { return false; }
};

class SystemBrowser final : public Browser
{
public:
    bool browse(const QString &, const QString &, std::function<void(const ResolvedService &)>) override
    {
        return false;
    }
};
#endif

} // namespace

std::unique_ptr<Browser> systemBrowser()
{
    return std::make_unique<SystemBrowser>();
}

std::unique_ptr<Registrar> systemRegistrar()
{
    return std::make_unique<SystemRegistrar>();
}

} // namespace DnsSd
