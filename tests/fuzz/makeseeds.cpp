// Writes the seed corpora: the simulated devices' replies behind a prefix
// for each device class (see fuzzinput.h).
//   lumivark_fuzzseeds <tests/fuzz/corpus>

#include "fuzzinput.h"
#include "targets.h"

#include "sim/cx_encoder.h"
#include "sim/dim_encoder.h"
#include "sim/qnrm_encoder.h"
#include "sim/replystates.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QPair>

#include <cstdio>

namespace {

using Reply = QPair<QString, QByteArray>;

// Variants of the prefix's byte 1 for the device a reply belongs to:
// own product with "rtems" firmware, without it but with "Brontel2"
// software, and firmware 2.5 with "Brontel3".
constexpr quint8 ownVariants[] = {0x04, 0x00, quint8(0x80 | 0x08 | 0x04)};

QList<Reply> replies(const QString &target)
{
    using SimQnrm::Product;
    QList<Reply> out;
    if (target == QLatin1String("qnrmreply")) {
        out.append({QStringLiteral("rm16"), SimQnrm::encode(SimReplyStates::ports(16, Product::RailMount), 16, Product::RailMount)});
        out.append({QStringLiteral("rm17"), SimQnrm::encode(SimReplyStates::ports(16, Product::RailMount, 1), 17, Product::RailMount)});
        out.append({QStringLiteral("gw16"), SimQnrm::encode(SimReplyStates::ports(16, Product::Gateway, 2), 16, Product::Gateway)});
        out.append({QStringLiteral("gw17"), SimQnrm::encode(SimReplyStates::ports(16, Product::Gateway, 3), 17, Product::Gateway)});
        out.append({QStringLiteral("q3"), SimQnrm::encode(SimReplyStates::ports(4, Product::FourPort), 17, Product::FourPort)});
    } else if (target == QLatin1String("dimreply")) {
        const QByteArray full = SimDim::encode(SimReplyStates::dimmer());
        out.append({QStringLiteral("dim"), full});
        out.append({QStringLiteral("dim-mains"), full.left(100)});
        out.append({QStringLiteral("dim-stage"), full.left(18)});
    } else if (target == QLatin1String("cxreply")) {
        out.append({QStringLiteral("cx"), SimCx::encode(SimReplyStates::controller())});
        out.append({QStringLiteral("cx-1"), SimCx::encode(SimReplyStates::controller(1))});
    }
    return out;
}

// The class a reply is meant for.
const char *ownClass(const QString &reply)
{
    if (reply.startsWith(QLatin1String("rm")))
        return "QuennicRM";
    if (reply.startsWith(QLatin1String("gw")))
        return "Brontel";
    if (reply.startsWith(QLatin1String("q3")))
        return "Quennic3";
    if (reply.startsWith(QLatin1String("dim")))
        return "Dravin";
    if (reply.startsWith(QLatin1String("cx")))
        return "Caldrix";
    return "Device";
}

bool write(const QString &dir, const QString &name, const QByteArray &prefix, const QByteArray &reply)
{
    QFile f(dir + QLatin1Char('/') + name);
    return f.open(QIODevice::WriteOnly) && f.write(prefix + reply) == prefix.size() + reply.size();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus directory>\n", argv[0]);
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    int written = 0;
    for (const FuzzTarget &t : fuzzTargets) {
        const QString name = QString::fromLatin1(t.name);
        const QString dir = root + QLatin1Char('/') + name;
        QDir().mkpath(dir);
        const QList<Reply> list = replies(name);
        for (const Reply &r : list) {
            const int own = FuzzInput::classIndex(ownClass(r.first));
            for (quint8 v : ownVariants) {
                const QString file = QStringLiteral("%1-%2-v%3").arg(r.first, QLatin1String(FuzzInput::classes[own].className)).arg(v, 2, 16, QLatin1Char('0'));
                written += write(dir, file, FuzzInput::prefix(own, v), r.second);
            }
            for (quint8 lists : {quint8(1), quint8(2), quint8(3)}) {
                const QString file = QStringLiteral("%1-%2-l%3").arg(r.first, QLatin1String(FuzzInput::classes[own].className)).arg(lists);
                written += write(dir, file, FuzzInput::prefix(own, 0x04, lists), r.second);
            }
            // Every other class once per target: they must ignore the reply.
            for (int c = 0; c < FuzzInput::ClassCount && &r == &list.first(); ++c) {
                if (c == own)
                    continue;
                const QString file = QStringLiteral("%1-%2").arg(r.first, QLatin1String(FuzzInput::classes[c].className));
                written += write(dir, file, FuzzInput::prefix(c, 0x04), r.second);
            }
        }
    }
    std::printf("%d seeds written\n", written);
    return written > 0 ? 0 : 1;
}
