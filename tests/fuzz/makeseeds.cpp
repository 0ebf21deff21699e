// Writes the seed corpora: the simulated devices' replies behind a prefix
// for each device class (see fuzzinput.h).
//   lumivark_fuzzseeds <tests/fuzz/corpus>

#include "fuzzinput.h"
#include "targets.h"

#include "sacn/core/e131.h"
#include "sim/cx_encoder.h"
#include "sim/dim_encoder.h"
#include "sim/firmware_decoder.h"
#include "sim/patchlist_decoder.h"
#include "sim/qnrm_encoder.h"
#include "sim/quvreply_encoder.h"
#include "sim/replystates.h"
#include "sim/simartnet.h"
#include "sim/simdevice.h"

#include <QDir>
#include <QFile>
#include <QList>

#include <cstdio>

namespace {

// One reply before any prefix is put in front of it. The name starts the seed's file name, so it
// has to be unique within a target's list, or a later seed overwrites an earlier one. The class
// must be spelled as in `FuzzInput::classes`: `classIndex` turns an unknown name into 0, the plain
// Device.
struct Reply
{
    QString name;
    QByteArray bytes;
    const char *ownClass; // the class the reply is meant for
};

// Variants of the prefix's byte 1 for the device a reply belongs to:
// own product with "rtems" firmware, without it but with "Brontel2"
// software, and firmware 2.5 with "Brontel3".
constexpr quint8 ownVariants[] = {0x04, 0x00, quint8(0x80 | 0x08 | 0x04)};

// The start of each name matters here: `replies` picks the seeds of a decoder by it, so "dim" also
// takes "dim-mains" and "dim-stage". A new entry needs the prefix of its decoder's group.
QList<Reply> productReplies()
{
    using SimQnrm::Product;
    // Encoded once and cut to 100 and 18 bytes below, so the shorter replies are exact beginnings
    // of the full one.
    const QByteArray dim = SimDim::encode(SimReplyStates::dimmer());
    return {
        {QStringLiteral("rm16"), SimQnrm::encode(SimReplyStates::ports(16, Product::RailMount), 16, Product::RailMount), "QuennicRM"},
        {QStringLiteral("rm17"), SimQnrm::encode(SimReplyStates::ports(16, Product::RailMount, 1), 17, Product::RailMount), "QuennicRM"},
        {QStringLiteral("gw16"), SimQnrm::encode(SimReplyStates::ports(16, Product::Gateway, 2), 16, Product::Gateway), "Brontel"},
        {QStringLiteral("gw17"), SimQnrm::encode(SimReplyStates::ports(16, Product::Gateway, 3), 17, Product::Gateway), "Brontel"},
        {QStringLiteral("q3"), SimQnrm::encode(SimReplyStates::ports(4, Product::FourPort), 17, Product::FourPort), "Quennic3"},
        {QStringLiteral("dim"), dim, "Dravin"},
        {QStringLiteral("dim-mains"), dim.left(100), "Dravin"},
        {QStringLiteral("dim-stage"), dim.left(18), "Dravin"},
        {QStringLiteral("cx"), SimCx::encode(SimReplyStates::controller()), "Caldrix"},
        {QStringLiteral("cx-1"), SimCx::encode(SimReplyStates::controller(1)), "Caldrix"},
    };
}

QList<Reply> artPollReplies()
{
    const struct { quint16 oem; const char *cls; } products[] = {
        {0x7D71, "QuennicRM"}, {0x7A41, "Brontel"}, {0x7B52, "Quennic"}, {0x7A44, "Dravin"},
        {0x7A42, "Caldrix"},   {0x7B53, "QuennicPSU"}, {0x7B51, "Solvane"}, {0x7B54, "Ostavi"},
        {0x1234, "Device"},
    };
    QList<Reply> out;
    int i = 0;
    for (const auto &p : products) {
        // The running index gives each simulated device its own state: 0 to 8 in this loop, then 9
        // and 10 for the two built after it.
        SimDeviceState st = SimDeviceState::make(i++, p.oem);
        out.append({QStringLiteral("apr-%1").arg(QLatin1String(p.cls)), SimArtNet::encodeArtPollReply(st), p.cls});
    }
    // Same OEM code as the Quennic above; what sets this reply apart is its revision. The explicit
    // length 3 keeps the zero byte, which a plain C string would drop.
    SimDeviceState q3 = SimDeviceState::make(i++, 0x7B52);
    q3.revision = QByteArray("61\0", 3);
    out.append({QStringLiteral("apr-Quennic3"), SimArtNet::encodeArtPollReply(q3), "Quennic3"});
    SimDeviceState tool = SimDeviceState::make(i++, 0x7B54);
    tool.style = 5;
    tool.mac = QByteArray(6, '\0');
    out.append({QStringLiteral("apr-tool"), SimArtNet::encodeArtPollReply(tool), "Ostavi"});
    return out;
}

// Built by hand rather than by a simulator encoder: a valid header followed by a byte pattern, in
// a short and a long form.
QList<Reply> quvStates()
{
    QList<Reply> out;
    for (int length : {20, 352}) {
        QByteArray d(length, '\0');
        d.replace(0, 8, QByteArray("Art-Net\0", 8));
        // Art-Net sends the opcode low byte first, so 0x54 and 0x51 read as 0x5154.
        d[8] = char(0x54);
        d[9] = char(0x51);
        // The cast keeps the low byte: offset 10 holds 70, offset 37 holds 259 - 256 = 3. As 7 is
        // odd, no value repeats within 256 bytes, so a field read from a wrong offset shows up as
        // a different value.
        for (int i = 10; i < length; ++i)
            d[i] = char(i * 7);
        out.append({QStringLiteral("state-%1").arg(length), d, "Quennic"});
    }
    return out;
}

QList<Reply> fullReplies()
{
    const struct { SimProduct product; const char *cls; } products[] = {
        {SimProduct::Quennic, "Quennic"},     {SimProduct::Quennic3, "Quennic3"},
        {SimProduct::QuennicPSU, "QuennicPSU"}, {SimProduct::Dravin, "Dravin"},
        {SimProduct::Solvane, "Solvane"},     {SimProduct::Ostavi, "Ostavi"},
        {SimProduct::QuennicRM, "QuennicRM"}, {SimProduct::Brontel, "Brontel"},
        {SimProduct::Caldrix, "Caldrix"},
    };
    // The address `parse` gives the fuzzed device, so the reply and the device agree on it.
    const QHostAddress address(QString::fromLatin1(FuzzInput::DeviceIP));
    QList<Reply> out;
    int i = 0;
    for (const auto &p : products) {
        const SimQuvState st = SimQuvState::make(p.product, i);
        // Even indexes get the short form and odd ones the long: Quennic (0) is short, Quennic3
        // (1) long. The increment belongs after the state is made, so that both use the same
        // index.
        const int length = (i++ % 2) ? SimQuvReply::LongLength : SimQuvReply::ShortLength;
        out.append({QStringLiteral("quv-%1").arg(QLatin1String(p.cls)),
                    SimQuvReply::encodeReply(st, address, length), p.cls});
    }
    out.append({QStringLiteral("quv-min"), SimQuvReply::encodeReply(SimQuvState::make(SimProduct::Brontel, 1), address, 722), "Brontel"});
    return out;
}

// The sender's data packets: full, with levels and a long name, and cut
// down to fewer slots.
QList<Reply> sacnPackets()
{
    E131::DataPacket p;
    p.cid = E131::senderCid(QStringLiteral("00:11:22:33:44:55"), QStringLiteral("1-1"));
    p.universe = 7;
    QList<Reply> out{{QStringLiteral("sacn-full"), E131::build(p), "Device"}};
    // A copy, so that the packets built from `p` further down do not carry the terminated flag.
    E131::DataPacket ending = p;
    ending.terminated = true;
    out.append({QStringLiteral("sacn-terminated"), E131::build(ending), "Device"});
    // Levels wrap at a byte: index 255 holds 255 and index 256 would hold 0 again.
    for (int i = 0; i < E131::SlotCount; ++i)
        p.levels[size_t(i)] = quint8(i);
    // The highest universe E1.31 allows for data, together with the last sequence number before a
    // byte wraps.
    p.universe = 63999;
    p.sequence = 255;
    QByteArray levels = E131::build(p);
    out.append({QStringLiteral("sacn-levels"), levels, "Device"});
    QByteArray named = levels;
    // 0xC3 opens a two-byte UTF-8 character but is followed here by another 0xC3, so the name is
    // invalid UTF-8, and it fills the field without a terminating zero.
    named.replace(E131::SourceNameOffset, E131::SourceNameLength, QByteArray(E131::SourceNameLength, char(0xC3)));
    out.append({QStringLiteral("sacn-name"), named, "Device"});
    QByteArray cut = levels.left(E131::SlotsOffset + 24);
    // The count is big-endian and includes the start code: 24 slots and one start code make 25. It
    // has to change along with the length the packet is cut to.
    cut[E131::ValueCountOffset] = 0;
    cut[E131::ValueCountOffset + 1] = 25;
    out.append({QStringLiteral("sacn-short"), cut, "Device"});
    return out;
}

QList<Reply> firmwareReplies()
{
    QByteArray foreignId = SimFirmware::encodeReply(0x00);
    // Eight bytes replace eight, so only the ID is foreign and every later field keeps its offset.
    foreignId.replace(0, 8, QByteArray(8, 'x'));
    return {
        {QStringLiteral("fw-good"), SimFirmware::encodeReply(0x00), "Device"},
        {QStringLiteral("fw-allgood"), SimFirmware::encodeReply(0x01), "Device"},
        {QStringLiteral("fw-fail"), SimFirmware::encodeReply(0xFF), "Device"},
        {QStringLiteral("fw-short"), SimFirmware::encodeReply(0x00).left(14), "Device"},
        {QStringLiteral("fw-noid"), foreignId, "Device"},
    };
}

// Firmware files against devices of their product (FirmwareFuzz::encode).
QList<Reply> firmwareChecks()
{
    // Pads a marker text with letters up to a minimum size; a longer text stays whole. "Brontel
    // Brontel2 #51" has 20 bytes, so its padding starts with 'a' + 20, a 'u'.
    auto file = [](const char *text, int size) {
        QByteArray f(text);
        while (f.size() < size)
            f.append(char('a' + f.size() % 26));
        return f;
    };
    using FirmwareFuzz::encode;
    // The texts go in the order `FirmwareFuzz::run` reads them. Flags 0x08 mean 64 << 2 = 256 kB
    // of flash, 0x05 the multi-device check with 128 kB. "rules-truncated" gives two texts only:
    // the reader takes the '#' as the third one's length, 35, finds nothing behind it, and leaves
    // the remaining texts and the file empty.
    return {
        {QStringLiteral("rules-gateway"), encode(0x00, {"BL2_v2.50.alf", "1", "07xx", "CPU Rev. 07", "QUV-1"}, file("Brontel Brontel2 #51", 2100)), "Brontel"},
        {QStringLiteral("rules-gateway-ubea"), encode(0x01, {"BL.alu", "1", "07xx", "CPU Rev. 07", "QUV-1"}, file("Brontel Brontel2 #07", 300)), "Brontel"},
        {QStringLiteral("rules-railmount"), encode(0x01, {"QuennicRM_v2.10.alf", "1", "", "", ""}, file("QuennicRM #52", 1100)), "QuennicRM"},
        {QStringLiteral("rules-portnode"), encode(0x08, {"QN_v1.30_32F.alf", "06", "06xx", "", ""}, file("Quennic #06", 64)), "Quennic"},
        {QStringLiteral("rules-psu"), encode(0x05, {"PSU_v2.1.alf", "13", QByteArray("06A\0\0", 5), "", ""}, file("QuennicPSU #06", 64)), "QuennicPSU"},
        {QStringLiteral("rules-dimmer"), encode(0x01, {"MainR3_v1.24.alf", QByteArray("21\0", 3), "", "Rev. 7", "QUV-7104"}, file("Dravin Dim #21", 64)), "Dravin"},
        {QStringLiteral("rules-dimmer-ubea"), encode(0x01, {"D.alu", "07x", "", "Dravin3 Rev. 9", "QUV-7104"}, file("Dravin Dravin3 #07", 64)), "Dravin"},
        {QStringLiteral("rules-controller"), encode(0x02, {"C.alf", "1", "07xx", "", ""}, file("Caldrix #07", 40)), "Caldrix"},
        {QStringLiteral("rules-truncated"), encode(0x00, {"QN_v", "#"}, QByteArray("#")), "Quennic"},
    };
}

// Patch-list replies as the simulated rail-mount node and gateway send them.
QList<Reply> patchReplies()
{
    using SimPatchList::encodeReply;
    // `PatchFuzz::reply` chooses its model by bit 0 of the list byte, not by the class. Through
    // the list variants of `main` each reply therefore meets both: 0 and 2 take QuennicRM, 1 and 3
    // Brontel.
    const QByteArray linear = SimPatchList::linearTable();
    return {
        {QStringLiteral("patch-read"), encodeReply(0, 2, 23, linear), "QuennicRM"},
        {QStringLiteral("patch-write"), encodeReply(1, 1, 18, QByteArray(1024, '\0')), "Brontel"},
        {QStringLiteral("patch-ltp"), encodeReply(0, 0xF0, 16, linear), "QuennicRM"},
        {QStringLiteral("patch-error"), encodeReply(0xFF, 0, 0, linear), "QuennicRM"},
        {QStringLiteral("patch-short"), encodeReply(1, 0, 0, linear).left(17), "Brontel"},
        {QStringLiteral("patch-index31"), encodeReply(0, 0, 31, linear), "QuennicRM"},
    };
}

// Names are compared with those of `fuzzTargets`. A target without a branch here gets an empty
// list, hence a folder without seeds from this program.
QList<Reply> replies(const QString &target)
{
    QList<Reply> out;
    const QList<Reply> products = productReplies();
    auto named = [&](const char *prefix) {
        for (const Reply &r : products)
            if (r.name.startsWith(QLatin1String(prefix)))
                out.append(r);
    };
    if (target == QLatin1String("datagrams")) {
        out = artPollReplies() + quvStates() + fullReplies() + products;
    } else if (target == QLatin1String("artpollreply")) {
        out = artPollReplies();
    } else if (target == QLatin1String("quvreply")) {
        out = fullReplies();
    } else if (target == QLatin1String("quvstate")) {
        out = quvStates();
    } else if (target == QLatin1String("qnrmreply")) {
        named("rm");
        named("gw");
        named("q3");
    } else if (target == QLatin1String("dimreply")) {
        named("dim");
    } else if (target == QLatin1String("cxreply")) {
        named("cx");
    } else if (target == QLatin1String("sacn")) {
        out = sacnPackets();
    } else if (target == QLatin1String("firmwarereply")) {
        out = firmwareReplies();
    } else if (target == QLatin1String("firmwarerules")) {
        out = firmwareChecks();
    } else if (target == QLatin1String("patchreply")) {
        out = patchReplies();
    }
    return out;
}

// Replaces an existing file of that name. True only if prefix and reply went out whole; `main`
// adds the result to its count as 0 or 1.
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
        // Const, so that `first()` below returns a reference into this same storage, which the
        // address comparison with `r` relies on.
        const QList<Reply> list = replies(name);
        if (name == QLatin1String("sacn")) {
            // No device takes part: one seed a packet.
            for (const Reply &r : list)
                written += write(dir, r.name, FuzzInput::prefix(0, 0x04), r.bytes);
            continue;
        }
        // Each reply yields three variant seeds, three list seeds (four for "datagrams") and an
        // unpromoted one; the first reply adds the 11 other classes. The two replies of "quvstate"
        // thus make 2 * 7 + 11 = 25 files.
        for (const Reply &r : list) {
            // The unpromoted seed also packs this index into bits 4-7 of the list byte, so it must
            // stay below 16: Caldrix, 11, gives 0xB0.
            const int own = FuzzInput::classIndex(r.ownClass);
            for (quint8 v : ownVariants) {
                // The variant is written in hex: 0x8c ends in "-v8c", and `parse` reads it as
                // firmware index 4 (2.5), software index 1 and "rtems".
                const QString file = QStringLiteral("%1-%2-v%3").arg(r.name, QLatin1String(FuzzInput::classes[own].className)).arg(v, 2, 16, QLatin1Char('0'));
                written += write(dir, file, FuzzInput::prefix(own, v), r.bytes);
            }
            // List byte 0, the lists as built, is already covered by the variant seeds above.
            QList<quint8> listVariants{1, 2, 3};
            if (name == QLatin1String("datagrams"))
                listVariants.append(0x08); // nobody listed: the new-device path
            for (quint8 lists : listVariants) {
                const QString file = QStringLiteral("%1-%2-l%3").arg(r.name, QLatin1String(FuzzInput::classes[own].className)).arg(lists);
                written += write(dir, file, FuzzInput::prefix(own, 0x04, lists), r.bytes);
            }
            // Not promoted yet: a plain Device with the product's text.
            written += write(dir, r.name + QStringLiteral("-unpromoted"),
                             FuzzInput::prefix(0, 0x07, quint8(own << 4)), r.bytes);
            // Every other class once per target: they must ignore the reply.
            for (int c = 0; c < FuzzInput::ClassCount && &r == &list.first(); ++c) {
                // The reply's own class already has its seeds from the loops above.
                if (c == own)
                    continue;
                const QString file = QStringLiteral("%1-%2").arg(r.name, QLatin1String(FuzzInput::classes[c].className));
                written += write(dir, file, FuzzInput::prefix(c, 0x04), r.bytes);
            }
        }
    }
    std::printf("%d seeds written\n", written);
    // Single failed writes only lower the count; the exit code reports failure when nothing at all
    // was written.
    return written > 0 ? 0 : 1;
}
