// A configuration saved before a firmware change brought back after it, for
// every pair of firmware the simulated devices offer: the rail-mount node's
// record layouts (1.x, 2.x, 3.0x, 3.13 and later), gateway firmware within
// a generation, a first-generation software text against a later one, the
// operating-system marker on and off, the time units of 1.20 against 1.30
// and a software date before and after 2022. Both paths (the single-device
// import and the list loaded in compare mode), seeded random states. Every
// setting the device's new firmware can hold lands on its own bytes; every
// other one is named in the log (or the import's note), in the user's words;
// nothing stays pending and a second Update sends nothing. No sockets: the
// real device list, edit store, compare and transfer controllers on a fake
// link, the simulated device taking the datagrams with its own readers.
#include "net/restoreround.h"

#include <QtTest>

using namespace RestoreRound;

namespace {

// A firmware a device may carry: its version, software text, software
// year and whether its system text carries the operating-system marker.
struct Firmware
{
    int hi = 1;
    int lo = 0;
    QByteArray software;
    int year = 2019;
    bool marker = false;
};

QString nameOf(const Firmware &f)
{
    return QStringLiteral("%1.%2 \"%3\" %4%5")
        .arg(f.hi)
        .arg(f.lo, 2, 10, QLatin1Char('0'))
        .arg(QString::fromLatin1(f.software))
        .arg(f.year)
        .arg(f.marker ? QStringLiteral(" rtems") : QString());
}

// The device's state at that firmware: the version, texts, date, flag
// layout and reply form the firmware has.
SimQuvState at(SimQuvState s, const Firmware &f)
{
    s.versionHi = quint8(f.hi);
    s.versionLo = quint8(f.lo);
    s.softwareVer = f.software;
    s.softwareDate = QDateTime(QDate(f.year, 5, 4), QTime(9, 30));
    s.systemVersion = f.marker ? "rtems 4.11" : "QUV-OS 7.2";
    s.ftpFlagLayout = SimVariants::ftpLayoutByFirmware(s.product, s.versionHi, s.versionLo);
    if (!s.ftpFlagLayout)
        s.ftp = false;
    // Break and MAB in tens of µs follow the firmware alone.
    s.cpuBoard = "QUV-70 board";
    if (SimVariants::replyLength(s) != SimQuvReply::LongLength) {
        s.domain = s.domain.left(64);
        s.domain2.clear();
    } else if (s.domain2.isEmpty()) {
        s.domain2 = "second.example";
    }
    return s;
}

struct Pair
{
    Family family;
    Firmware saved;
    Firmware later;
};

bool isGateway(Family f)
{
    return f == Family::Brontel1 || f == Family::Brontel2 || f == Family::Brontel3;
}

// Break and MAB in tens of µs: from firmware 1.27 on (the QUV-70 board).
bool inTens(const SimQuvState &s)
{
    const bool node = s.product == SimProduct::Quennic || s.product == SimProduct::QuennicPSU
                   || s.product == SimProduct::Dravin;
    return node && (s.versionHi > 1 || s.versionLo >= 27);
}

// Where a gateway's or rail-mount node's port records travel, as the byte
// tables give it: the first gateway without the marker below 2.0 or from
// 3.0 in its settings packet's zone; one with the marker or the second
// generation's text in its port packet, in long records at 2.x and short
// ones otherwise; a gateway from 3.0 and a rail-mount node at 1.00 to 1.12
// or 3.00 to 3.12 take none. The port reply of a gateway with neither the
// marker nor the second generation's text is read by no one (the first
// gateway at 2.x, the third generation without the marker).
enum class Ports { Zone, Long, Short, None, NotRead };

using RestoreStates::portReplyRead;

Ports portsOf(const SimQuvState &s)
{
    if (s.product == SimProduct::Brontel) {
        if (firstGatewayZone(s))
            return Ports::Zone;
        if (!portReplyRead(s))
            return Ports::NotRead;
        if (s.versionHi >= 3 || takesNoPortRecords(s))
            return Ports::None;
        return s.versionHi == 2 ? Ports::Long : Ports::Short;
    }
    if (s.product == SimProduct::QuennicRM) {
        if (takesNoPortRecords(s))
            return Ports::None;
        return s.versionHi == 2 ? Ports::Long : Ports::Short;
    }
    return Ports::None;
}

// The record layout the device reports its ports in (whether or not it
// takes them).
Ports reportedLayout(const SimQuvState &s)
{
    if (firstGatewayZone(s))
        return Ports::Zone;
    return s.versionHi == 2 ? Ports::Long : Ports::Short;
}

// The saved ports land: the device takes records, in the layout and
// generation they were saved in.
bool portsLand(const SimQuvState &saved, const SimQuvState &device)
{
    const Ports takes = portsOf(device);
    if (takes == Ports::None || takes == Ports::NotRead || portsOf(saved) == Ports::NotRead)
        return false;
    if (laterGateway(saved) != laterGateway(device))
        return false;
    return reportedLayout(saved) == takes;
}

// A time held in µs, saved at `from`'s unit, sent in `to`'s: what the
// device then holds; `held` false when its 16 bits could not hold it.
quint16 timeAfter(quint16 value, const SimQuvState &from, const SimQuvState &to, bool &held)
{
    const qint64 micros = inTens(from) ? qint64(value) * 10 : value;
    const qint64 count = inTens(to) ? micros / 10 : micros;
    held = count <= 0xFFFF;
    return quint16(qMin<qint64>(count, 0xFFFF));
}

// A later gateway's stretch time with unit 0 counts frames per second in
// the long records of firmware above 2.05 and below 3.0; elsewhere unit 0
// is µs.
bool stretchInFrames(const SimDeviceState &d)
{
    const int v = d.quv.versionHi * 100 + d.quv.versionLo;
    return laterGateway(d.quv) && d.qnrmLayout == 17 && v > 205 && v < 300;
}

// A stretch time the device holds with unit 0 (its state spells it in µs
// or frames): its number, else -1.
qint64 unitZero(const PortConfig &p)
{
    const QString t = p.getProt_stretch();
    const QString unit = t.section(QLatin1Char(' '), 1);
    if (unit != QStringLiteral("\u00b5s") && unit != QLatin1String("fps"))
        return -1;
    const qint64 n = t.section(QLatin1Char(' '), 0, 0).toLongLong();
    return n <= 0xFFFF ? n : -1;
}

struct Outcome
{
    Restore restore;
    QStringList unnamed; // values that did not land and were not named
};

bool named(const Restore &r, const QString &words)
{
    const QStringList lines = r.log + QStringList{r.import.errorText, portsLeftOf(r.import), r.import.domainPartLeft, r.import.filterLeft};
    return std::any_of(lines.cbegin(), lines.cend(), [&](const QString &l) { return l.contains(words); });
}

Outcome restoreAcross(const Pair &p, Path path, QRandomGenerator &g, int seed)
{
    const SimDeviceState saved = deviceOf(at(SimVariants::random(p.family, g), p.saved), seed % 8);
    // The same device after its firmware changed, in other settings.
    const SimDeviceState updated = deviceOf(at(saved.quv, p.later), seed % 8);
    SimDeviceState later = movedTo(updated, SimVariants::random(p.family, g), (seed + 3) % 8);
    later.mac = saved.mac;
    // Where the file's firmware kept no FTP and the device's keeps it, the
    // device has it on: a copy's missing FTP sent in its place would switch
    // it off.
    if (!saved.quv.ftpFlagLayout && later.quv.ftpFlagLayout)
        later.quv.ftp = true;

    const SimQuvState &s = saved.quv;
    const SimQuvState &l = later.quv;
    const bool ports = portsLand(s, l);
    bool breakHeld = true;
    bool mabHeld = true;
    const quint16 breakAfter = timeAfter(s.breakValue, s, l, breakHeld);
    const quint16 mabAfter = timeAfter(s.mabValue, s, l, mabHeld);
    const bool secondPartLost = SimVariants::replyLength(s) == SimQuvReply::LongLength
                             && SimVariants::replyLength(l) != SimQuvReply::LongLength && !s.domain2.isEmpty();
    // Stretch times saved with unit 0 in µs and brought to firmware that
    // counts unit 0 in frames go in tens of µs (the nearest where the time
    // is no whole number of tens); frames brought to firmware that counts
    // none stay the device's. Either way not as saved: named.
    const bool framesChange = ports && stretchInFrames(saved) != stretchInFrames(later);
    bool stretchNamed = false;
    if (framesChange) {
        for (qsizetype k = 0; k < saved.ports.size() && k < later.ports.size(); ++k) {
            const qint64 n = unitZero(saved.ports[k]);
            if (n >= 0 && (stretchInFrames(saved) || n % 10 != 0)
                && saved.ports[k].getProt_stretch() != later.ports[k].getProt_stretch())
                stretchNamed = true;
        }
    }
    Twist twist;
    twist.expect = [&](SimDeviceState &e, const SimDeviceState &was) {
        if (framesChange) {
            for (qsizetype k = 0; k < e.ports.size() && k < was.ports.size(); ++k) {
                const qint64 n = unitZero(e.ports[k]);
                if (n < 0)
                    continue;
                if (stretchInFrames(saved))
                    e.ports[k].setProt_stretch(was.ports[k].getProt_stretch());
                else
                    e.ports[k].setProt_stretch(QStringLiteral("%1 *10\u00b5s").arg((n + 5) / 10));
            }
        }
        keepFirmware(e, was);
        e.quv.cpuBoard = was.quv.cpuBoard;
        if (!ports) {
            e.ports = was.ports;
            if (isGateway(p.family)) {
                e.quv.portsIn = was.quv.portsIn;
                e.quv.portsOut = was.quv.portsOut;
            }
        }
        if (inTens(s) != inTens(l)) {
            e.quv.breakValue = breakAfter;
            e.quv.mabValue = mabAfter;
        }
        // A copy of firmware without FTP holds none: the device keeps its own.
        if (!s.ftpFlagLayout && l.ftpFlagLayout)
            e.quv.ftp = was.quv.ftp;
        // One domain saved, two parts now: the second stays the device's.
        if (SimVariants::replyLength(s) != SimQuvReply::LongLength && SimVariants::replyLength(l) == SimQuvReply::LongLength)
            e.quv.domain2 = was.quv.domain2;
        if (secondPartLost) {
            e.quv.domain = s.domain.left(64);
            e.quv.domain2.clear();
        }
        // The first generation names its filter by a code's text, the later
        // ones by a number: another generation's is none the device reads.
        if (laterGateway(s) != laterGateway(l))
            e.quv.filterCode = was.quv.filterCode;
    };
    Outcome out;
    out.restore = restore(saved, later, path, twist);
    const Restore &r = out.restore;
    // Ports the program never read at the saved firmware are none of the
    // file's: nothing of them to name.
    const bool portsSaved = portsOf(s) != Ports::NotRead;
    if (!ports && portsSaved && saved.ports != later.ports && !named(r, QStringLiteral("Port")))
        out.unnamed << QStringLiteral("the ports the device did not take");
    if (isGateway(p.family) && !ports && portsSaved && (s.portsIn != l.portsIn || s.portsOut != l.portsOut)
        && !named(r, QStringLiteral("Port")))
        out.unnamed << QStringLiteral("the ports of the settings zone");
    if (stretchNamed && !named(r, QStringLiteral("Protokollstretching")))
        out.unnamed << QStringLiteral("a stretch time the device's unit cannot hold");
    if (inTens(s) != inTens(l) && !breakHeld && !named(r, QStringLiteral("Break Time")))
        out.unnamed << QStringLiteral("a break time beyond the field");
    if (inTens(s) != inTens(l) && !mabHeld && !named(r, QStringLiteral("MAB Time")))
        out.unnamed << QStringLiteral("a MAB time beyond the field");
    if (laterGateway(s) != laterGateway(l) && s.filterCode != l.filterCode && !named(r, QStringLiteral("Filter")))
        out.unnamed << QStringLiteral("a filter of the other generation");
    if (secondPartLost && !named(r, QStringLiteral("Domain")))
        out.unnamed << QStringLiteral("the domain's second part");
    return out;
}

// Seeded states per pair and path.
constexpr int StatesPerPair = 2;

} // namespace

Q_DECLARE_METATYPE(Pair)
Q_DECLARE_METATYPE(Path)

class TestRestoreFirmware : public QObject
{
    Q_OBJECT
private slots:
    void pairs_data();
    void pairs();
};

void TestRestoreFirmware::pairs_data()
{
    QTest::addColumn<Pair>("pair");
    QTest::addColumn<Path>("path");
    QList<Pair> pairs;
    // Every ordered pair of distinct firmware of a list.
    const auto every = [&pairs](Family f, const QList<Firmware> &list) {
        for (const Firmware &a : list) {
            for (const Firmware &b : list) {
                if (nameOf(a) != nameOf(b))
                    pairs.append({f, a, b});
            }
        }
    };
    // The rail-mount node's record layouts: short records at 1.x, long ones
    // at 2.x, none at 3.00 to 3.12, short ones from 3.13.
    every(Family::QuennicRM, {{1, 50, "1.50 Trelvonet"}, {2, 40, "2.40 Trelvonet"}, {3, 5, "3.05 Trelvonet"},
                              {3, 15, "3.15 Trelvonet"}});
    // The marker on and off.
    every(Family::QuennicRM, {{2, 40, "2.40 Trelvonet"}, {2, 40, "2.40 Trelvonet", 2019, true}});
    every(Family::Brontel1, {{1, 90, "1.90 Brontel"}, {1, 90, "1.90 Brontel", 2019, true}});
    // Gateway firmware within a generation; the first gateway's text at
    // 2.x, whose ports the program does not read.
    every(Family::Brontel1, {{1, 90, "1.90 Brontel"}, {1, 95, "1.95 Brontel"}, {2, 30, "1.90 Brontel"}});
    every(Family::Brontel2, {{2, 1, "2.01 Brontel2", 2019, true}, {2, 50, "2.50 Brontel2", 2019, true},
                             {3, 10, "3.10 Brontel2", 2019, true}});
    every(Family::Brontel3, {{2, 50, "2.50 Brontel3"}, {3, 10, "3.10 Brontel3"}});
    // A first-generation text against a later one, the firmware kept.
    every(Family::Brontel1, {{2, 50, "1.90 Brontel", 2019, true}, {2, 50, "2.50 Brontel2", 2019, true}});
    // Break and MAB in µs at 1.20, in tens of µs at 1.30.
    every(Family::Quennic, {{1, 20, "1.20 Quennic"}, {1, 30, "1.30 Quennic"}});
    every(Family::QuennicPSU, {{1, 20, "1.20 PSU"}, {1, 30, "1.30 PSU"}});
    every(Family::Dravin, {{1, 20, "1.20 Dravin"}, {1, 30, "1.30 Dravin"}});
    // A software date before and after 2022: one domain, or two parts.
    every(Family::Quennic, {{2, 37, "2.37 Quennic", 2021}, {2, 41, "2.41 Quennic", 2023}});
    every(Family::Brontel1, {{1, 90, "1.90 Brontel", 2021}, {1, 95, "1.95 Brontel", 2023}});

    for (const Pair &p : std::as_const(pairs)) {
        for (const Path path : {Path::ImportKeepingAddress, Path::ListInCompareMode})
            QTest::addRow("%s, %s to %s, %s", SimVariants::familyName(p.family).constData(), qPrintable(nameOf(p.saved)),
                          qPrintable(nameOf(p.later)), pathName(path))
                << p << path;
    }
}

// Seeded states of one device, saved at one firmware and brought back at
// the other.
void TestRestoreFirmware::pairs()
{
    QFETCH(Pair, pair);
    QFETCH(Path, path);
    // The row's own states in every run: the hash of its name's bytes.
    QRandomGenerator rng(quint32(qHash(QByteArrayView(QTest::currentDataTag()), 0)));
    QStringList failures;
    for (int i = 0; i < StatesPerPair; ++i) {
        const Outcome o = restoreAcross(pair, path, rng, i);
        const Restore &r = o.restore;
        const QString state = QStringLiteral("state %1: ").arg(i);
        if (!r.failed.isEmpty() || r.import.status != DeviceImport::Status::Ok) {
            failures << state + r.failed + r.import.errorText;
            continue;
        }
        for (const QString &d : r.differences.mid(0, 6))
            failures << state + d;
        for (const QString &u : o.unnamed)
            failures << state + u + QStringLiteral(" not named: ") + r.log.join(QStringLiteral(" | "));
        if (const QString s = r.settled(); !s.isEmpty())
            failures << state + s;
        for (const QString &n : attributeNamesIn(r))
            failures << state + n;
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.mid(0, 10).join(QStringLiteral("\n  "))));
}

QTEST_GUILESS_MAIN(TestRestoreFirmware)
#include "test_restore_firmware.moc"
