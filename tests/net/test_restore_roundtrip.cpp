// A saved configuration brought back restores the device. The program's own
// export and list writer save a simulated device in one state; the device
// then moves to another state (the same device: its identity, hardware and
// measured values stay, every setting is drawn anew); the file comes back
// through the single-device import (with and without "IP-Einstellungen
// ändern") or through the list loaded in compare mode with the local values
// sent; the transfer plans the Update against the listed device and the
// simulated device takes the datagrams with its own readers. Its replies
// afterwards must equal, byte for byte, the replies it gave when it was
// saved, but for the judged bytes below. Every family and layout variant,
// and seeded random pairs of states per family. No sockets: the real
// device list decodes the simulated replies, the real edit store, compare
// controller and transfer controller run on a fake link.
#include "net/restoreround.h"

#include <QtTest>

using namespace RestoreRound;

namespace {

// The file as an older version of the program spelled these attributes.
std::function<QByteArray(const QByteArray &)> respelled(const QList<std::pair<QString, QString>> &spellings)
{
    return [spellings](const QByteArray &file) {
        QString out = QString::fromUtf8(file);
        for (const auto &[now, older] : spellings)
            out.replace(now, older);
        return out.toUtf8();
    };
}

// The restore brought nothing that differs: no mark, nothing sent.
QString nothingMarkedOrSent(const Restore &r)
{
    return expect(!r.marked && r.sent == 0,
                  QStringLiteral("marked %1, sent %2: %3").arg(r.marked).arg(r.sent).arg(r.log.join(QStringLiteral(" | "))));
}

} // namespace

Q_DECLARE_METATYPE(Path)
Q_DECLARE_METATYPE(Family)
Q_DECLARE_METATYPE(SimQuvState)
Q_DECLARE_METATYPE(Case)

class TestRestoreRoundTrip : public QObject
{
    Q_OBJECT
private slots:
    void variants_data();
    void variants();
    void randomPairs_data();
    void randomPairs();
    void rows_data();
    void rows();
};

void TestRestoreRoundTrip::variants_data()
{
    QTest::addColumn<SimQuvState>("state");
    QTest::addColumn<Path>("path");
    for (const SimVariants::Variant &v : SimVariants::all()) {
        for (const Path p : {Path::ImportKeepingAddress, Path::ImportWithAddress, Path::ListInCompareMode})
            QTest::addRow("%s, %s", v.name.constData(), pathName(p)) << v.state << p;
    }
}

// Each layout variant saved, moved to a random state of its family and
// brought back.
void TestRestoreRoundTrip::variants()
{
    QFETCH(SimQuvState, state);
    QFETCH(Path, path);
    QRandomGenerator rng(0x4E57 + quint32(qHash(QByteArrayView(QTest::currentDataTag()), 0)));
    const SimDeviceState saved = deviceOf(state, 1);
    const SimDeviceState later = movedTo(saved, SimVariants::random(familyOf(state), rng), 4);
    const Restore r = restore(saved, later, path);
    QVERIFY2(r.failed.isEmpty(), qPrintable(r.failed));
    QVERIFY2(r.import.status == DeviceImport::Status::Ok, qPrintable(r.import.errorText));
    if (!r.differences.isEmpty()) {
        for (const QString &l : r.differences + r.log)
            qWarning("%s", qPrintable(l));
    }
    QVERIFY2(r.differences.isEmpty(), qPrintable(r.differences.mid(0, 8).join(QStringLiteral("\n  "))));
    QVERIFY2(r.settled().isEmpty(), qPrintable(r.settled()));
    const QStringList names = attributeNamesIn(r);
    QVERIFY2(names.isEmpty(), qPrintable(names.join(QStringLiteral("\n  "))));
}

void TestRestoreRoundTrip::randomPairs_data()
{
    QTest::addColumn<Family>("family");
    QTest::addColumn<Path>("path");
    // The first gateway's text with 2.x firmware and no operating-system
    // marker, drawn on its own as well.
    QTest::addColumn<bool>("firstAt2");
    for (const Family f : SimVariants::families()) {
        for (const Path p : {Path::ImportKeepingAddress, Path::ImportWithAddress, Path::ListInCompareMode})
            QTest::addRow("%s, %s", SimVariants::familyName(f).constData(), pathName(p)) << f << p << false;
    }
    for (const Path p : {Path::ImportKeepingAddress, Path::ImportWithAddress, Path::ListInCompareMode})
        QTest::addRow("first gateway at 2.x, %s", pathName(p)) << Family::Brontel1 << p << true;
}

// Random pairs of states of one device from a fixed seed: state A saved,
// the device moved to state B, the file brought back. Each differing byte
// is named once, with the first pair that showed it.
void TestRestoreRoundTrip::randomPairs()
{
    QFETCH(Family, family);
    QFETCH(Path, path);
    QFETCH(bool, firstAt2);
    QRandomGenerator rng(0x7E57 + 16 * quint32(family) + quint32(path) + (firstAt2 ? 0x100 : 0));
    std::map<QString, QString> firstSeen;
    QStringList failures;
    for (int i = 0; i < PairsPerFamily; ++i) {
        SimQuvState drawnState = SimVariants::random(family, rng);
        if (firstAt2)
            drawnState = RestoreStates::firstGatewayAt(drawnState, 2, int(rng.bounded(1, 100)));
        const SimDeviceState saved = deviceOf(drawnState, i % 8);
        const SimDeviceState later = movedTo(saved, SimVariants::random(family, rng), (i + 3) % 8);
        const Restore r = restore(saved, later, path);
        if (!r.failed.isEmpty() || r.import.status != DeviceImport::Status::Ok)
            failures.append(QStringLiteral("pair %1 (%2): %3").arg(i).arg(describe(saved), r.failed + r.import.errorText));
        for (const QString &d : r.differences)
            firstSeen.emplace(d.section(QLatin1Char(':'), 0, 0),
                              QStringLiteral("pair %1 (%2): %3").arg(i).arg(describe(saved), d));
        if (const QString s = r.settled(); !s.isEmpty())
            firstSeen.emplace(QStringLiteral("settled"), QStringLiteral("pair %1 (%2): %3").arg(i).arg(describe(saved), s));
        for (const QString &n : attributeNamesIn(r))
            firstSeen.emplace(QStringLiteral("attribute name"),
                              QStringLiteral("pair %1 (%2): %3").arg(i).arg(describe(saved), n));
    }
    for (const auto &[where, example] : firstSeen)
        failures.append(example);
    for (const QString &f : std::as_const(failures))
        qWarning("%s", qPrintable(f));
    QVERIFY2(failures.isEmpty(), qPrintable(failures.mid(0, 8).join(QStringLiteral("\n  "))));
}


void TestRestoreRoundTrip::rows_data()
{
    QTest::addColumn<Case>("c");
    QTest::addColumn<Path>("path");
    const auto both = [](const char *name, const Case &c) {
        QTest::addRow("%s, configuration file", name) << c << Path::ImportKeepingAddress;
        QTest::addRow("%s, list in compare mode", name) << c << Path::ListInCompareMode;
    };
    QRandomGenerator g(0x7A11);

    {
        // A first gateway with 2.x firmware and the first gateway's texts:
        // the program does not read its ports; the zone it reports goes
        // back as it reports it, but for its first 99 bytes, the universe
        // table and index the file holds (the settings packet carries them).
        Case c;
        SimQuvState a = SimVariants::random(Family::Brontel1, g);
        a.versionHi = 2;
        a.versionLo = 36;
        a.softwareVer = "1.75 Brontel";
        a.systemVersion = "QUV-OS 7.2";
        c.saved = deviceOf(a, 2);
        c.later = movedTo(c.saved, SimVariants::random(Family::Brontel1, g), 5);
        const SimDeviceState later = c.later;
        const SimDeviceState saved = c.saved;
        c.check = [later, saved](const Restore &r) {
            constexpr int TableAndIndex = 66 + 33;
            const QByteArray want = (saved.quv.portsIn + saved.quv.portsOut).left(TableAndIndex)
                + (later.quv.portsIn + later.quv.portsOut).mid(TableAndIndex);
            return expect(r.sent > 0 && r.after.quv.portsIn + r.after.quv.portsOut == want,
                          QStringLiteral("zone after: %1").arg(QString::fromLatin1(hex(r.after.quv.portsIn + r.after.quv.portsOut))));
        };
        QTest::newRow("first gateway 2.x, list in compare mode") << c << Path::ListInCompareMode;
    }
    {
        // First gateways with 2.x firmware and the first model's text, as
        // met in the field: every setting a packet carries lands, the rest
        // is named, nothing stays pending.
        struct At2
        {
            const char *name;
            const char *software;
            int lo;
        };
        for (const At2 &v : {At2{"first gateway \"1.90 Brontel\" at 2.30", "1.90 Brontel", 30},
                             At2{"first gateway \"1.39 Brontel\" at 2.53", "1.39 Brontel", 53}}) {
            Case c;
            SimQuvState a = RestoreStates::firstGatewayAt(variant("gateway 1.90").quv, 2, v.lo);
            a.softwareVer = v.software;
            c.saved = deviceOf(a, 3);
            c.later = movedTo(c.saved, SimVariants::random(Family::Brontel1, g), 6);
            c.check = [](const Restore &r) { return expect(r.sent > 0, QStringLiteral("sent %1").arg(r.sent)); };
            both(v.name, c);
        }
    }
    {
        // Fan code 1 shares its text with another code: the device's own
        // code goes back.
        Case c;
        SimQuvState a = SimVariants::random(Family::QuennicRM, g);
        a.fanCode = 1;
        c.saved = deviceOf(a, 1);
        SimQuvState b = SimVariants::random(Family::QuennicRM, g);
        b.fanCode = 1;
        c.later = movedTo(c.saved, b, 6);
        c.check = [](const Restore &r) {
            return expect(r.sent > 0 && r.after.quv.fanCode == 1, QStringLiteral("fan code %1").arg(r.after.quv.fanCode));
        };
        QTest::newRow("rail-mount node fan code 1, list in compare mode") << c << Path::ListInCompareMode;
    }
    {
        // Negative 32-bit values of the rail controller through the file.
        // A device count of -1 is beyond its spin box, a patch device's
        // buffer -1 ("kein Puffer") beyond its box of eight and a rotation
        // time of -122 beyond its edit's 1000 to 300000 ms: the device keeps
        // its own.
        Case c;
        c.saved = drawn(Family::Caldrix, g, 2);
        c.saved.controller.setSlaveCount(-1);
        c.saved.controller.setTargetRotationTime(-122);
        for (PatchDevice *p : c.saved.controller.getPatchDevice())
            p->setExtraCh_Buffer(-1);
        c.later = movedTo(c.saved, SimVariants::random(Family::Caldrix, g), 5);
        c.later.controller.setSlaveCount(12);
        c.later.controller.setTargetRotationTime(98304);
        for (PatchDevice *p : c.later.controller.getPatchDevice())
            p->setExtraCh_Buffer(3);
        c.check = [](const Restore &r) {
            bool patches = true;
            for (const PatchDevice *p : r.after.controller.getPatchDevice())
                patches = patches && p->getExtraCh_Buffer() == 3;
            return expect(r.after.controller.getSlaveCount() == 12
                              && r.after.controller.getTargetRotationTime() == 98304 && patches,
                          QStringLiteral("device count %1, rotation time %2")
                              .arg(r.after.controller.getSlaveCount())
                              .arg(r.after.controller.getTargetRotationTime()));
        };
        both("rail controller -1 and -122", c);
    }
    {
        // A file written when the program read these fields unsigned: the
        // device count "134" and a patch device's buffer "255" are the bytes
        // the device holds (-122 and -1). With nothing else changed compare
        // mode shows no difference and nothing is sent.
        Case c;
        c.saved = drawn(Family::Caldrix, g, 4);
        c.saved.controller.setSlaveCount(-122);
        for (PatchDevice *p : c.saved.controller.getPatchDevice())
            p->setExtraCh_Buffer(-1);
        c.later = c.saved;
        c.twist.file = respelled({{QStringLiteral(" SlaveCount=\"-122\""), QStringLiteral(" SlaveCount=\"134\"")},
                                  {QStringLiteral(" ExtraCh_Buffer=\"-1\""), QStringLiteral(" ExtraCh_Buffer=\"255\"")}});
        c.check = nothingMarkedOrSent;
        both("older file, rail controller's unsigned spelling, device otherwise the same", c);

        // The reference edited: the device is marked, and the conflict lists
        // the edit alone, not the fields the older file spelled unsigned.
        Case edited = c;
        edited.twist.editBeforeReply = [](Device &reference) {
            static_cast<NetworkNode &>(reference).setScope(QStringLiteral("edited.scope"));
        };
        edited.twist.expect = [](SimDeviceState &e, const SimDeviceState &) { e.quv.scope = "edited.scope"; };
        edited.check = [](const Restore &r) {
            return expect(r.marked && r.conflict.size() == 1 && r.conflict.front().contains(QStringLiteral("Scope"), Qt::CaseInsensitive)
                              && r.after.quv.scope == "edited.scope",
                          QStringLiteral("marked %1, conflict: %2").arg(r.marked).arg(r.conflict.join(QStringLiteral(", "))));
        };
        QTest::newRow("older file, rail controller's unsigned spelling, reference edited, list in compare mode")
            << edited << Path::ListInCompareMode;
    }
    {
        // The same for port records: a rail-mount node's time-outs of -56
        // written "200" by an older file are the bytes its records hold, no
        // change of the ports.
        const auto unsignedTimeouts = [&g](int seed) {
            Case c;
            c.saved = drawn(Family::QuennicRM, g, seed);
            for (PortConfig &p : c.saved.ports) {
                p.setOut_Timeout(-56);
                p.setIn_Timeout(-56);
            }
            c.later = c.saved;
            c.twist.file = respelled({{QStringLiteral(" Out_Timeout=\"-56\""), QStringLiteral(" Out_Timeout=\"200\"")},
                                      {QStringLiteral(" In_Timeout=\"-56\""), QStringLiteral(" In_Timeout=\"200\"")}});
            return c;
        };
        Case c = unsignedTimeouts(5);
        c.check = nothingMarkedOrSent;
        both("older file, rail-mount node's port time-outs unsigned, device otherwise the same", c);

        // Through the import of a firmware that takes no port packet: the
        // Update's log names no port settings it could not send either (the
        // records mean the device's own, byte for byte).
        c = unsignedTimeouts(9);
        c.check = [](const Restore &r) {
            const QStringList ports = r.log.filter(QStringLiteral("Porteinstellungen"));
            return expect(!r.marked && r.sent == 0 && ports.isEmpty(),
                          QStringLiteral("marked %1, sent %2: %3").arg(r.marked).arg(r.sent).arg(r.log.join(QStringLiteral(" | "))));
        };
        QTest::newRow("older file, rail-mount node's port time-outs unsigned, nothing named, configuration file")
            << c << Path::ImportKeepingAddress;
    }
    {
        // Saved at 1.30 (tens of µs), brought back after going back to 1.20
        // (µs in 16 bits). Imported into the device at 1.20, 602370 µs is no
        // time its field holds: the import refuses it and says so, the
        // device keeps its own times. Through a list, whose entry is the
        // device at 1.30, it goes as the longest time the field holds, 65535
        // µs, never cut to 12546 µs, and the log says so.
        for (const Family f : {Family::Quennic, Family::QuennicPSU, Family::Dravin}) {
            Case c;
            SimQuvState a = SimVariants::random(f, g);
            a.cpuBoard = "QUV-70 board";
            const QByteArray kind = f == Family::Quennic ? " Quennic" : f == Family::QuennicPSU ? " PSU" : " Dravin";
            c.saved = updated(deviceOf(a, 1), 1, 30, "1.30" + kind, 2019);
            c.saved.quv.breakValue = 60237;
            c.saved.quv.mabValue = 60237;
            c.later = updated(movedTo(c.saved, SimVariants::random(f, g), 2), 1, 20, "1.20" + kind, 2019);
            c.later.quv.cpuBoard = "QUV-70 board";
            c.twist.expect = [](SimDeviceState &e, const SimDeviceState &l) {
                keepFirmware(e, l);
                e.quv.breakValue = 0xFFFF;
                e.quv.mabValue = 0xFFFF;
            };
            c.check = [](const Restore &r) {
                const bool named = logged(r, "Break Time: als 65535 µs gesendet, 602370 µs")
                                && logged(r, "MAB Time: als 65535 µs gesendet, 602370 µs");
                return expect(r.after.quv.breakValue == 0xFFFF && r.after.quv.mabValue == 0xFFFF && named,
                              QStringLiteral("break %1, MAB %2: %3")
                                  .arg(r.after.quv.breakValue)
                                  .arg(r.after.quv.mabValue)
                                  .arg(r.log.join(QStringLiteral(" | "))));
            };
            const QByteArray name = SimVariants::familyName(f) + " saved 1.30 with 602370 µs, restored 1.20";
            QTest::addRow("%s, list in compare mode", name.constData()) << c << Path::ListInCompareMode;
            const quint16 laterBreak = c.later.quv.breakValue;
            const quint16 laterMab = c.later.quv.mabValue;
            c.twist.expect = [](SimDeviceState &e, const SimDeviceState &l) {
                keepFirmware(e, l);
                e.quv.breakValue = l.quv.breakValue;
                e.quv.mabValue = l.quv.mabValue;
            };
            c.check = [laterBreak, laterMab](const Restore &r) {
                const bool named =
                    logged(r, "Break Time: „602370“ aus der Datei liegt nicht zwischen 0 und 65535; es bleibt bei ")
                    && logged(r, "MAB Time: „602370“ aus der Datei liegt nicht zwischen 0 und 65535; es bleibt bei ");
                return expect(r.after.quv.breakValue == laterBreak && r.after.quv.mabValue == laterMab && named,
                              QStringLiteral("break %1, MAB %2: %3")
                                  .arg(r.after.quv.breakValue)
                                  .arg(r.after.quv.mabValue)
                                  .arg(r.log.join(QStringLiteral(" | "))));
            };
            QTest::addRow("%s, configuration file", name.constData()) << c << Path::ImportKeepingAddress;
        }
    }
    {
        // A port time the rail-mount node takes no closer than whole ms:
        // the file's 602374 µs on a node that already holds 602 ms. The
        // packet goes once and the log says what went; the copy then holds
        // 602 ms, so nothing stays pending and compare mode agrees.
        Case c;
        SimQuvState a = SimVariants::random(Family::QuennicRM, g);
        c.saved = updated(deviceOf(a, 1), 2, 40, "2.40 Trelvonet", 2019);
        c.saved.ports[0].setTiming(PortTiming::Break, QStringLiteral("602 ms"));
        c.later = updated(movedTo(c.saved, SimVariants::random(Family::QuennicRM, g), 5), 2, 40, "2.40 Trelvonet", 2019);
        c.later.ports = c.saved.ports;
        c.twist.file = [](const QByteArray &file) {
            QString out = QString::fromUtf8(file);
            const qsizetype at = out.indexOf(QStringLiteral(" Break=\"602 ms\""));
            if (at >= 0)
                out.replace(at, 15, QStringLiteral(" Break=\"602374 µs\""));
            return out.toUtf8();
        };
        c.check = [](const Restore &r) {
            return expect(r.sent > 0 && logged(r, "Port 1, Breaklänge: als 602 ms gesendet, genauer nimmt das Gerät die Zeit nicht"),
                          QStringLiteral("sent %1: %2").arg(r.sent).arg(r.log.join(QStringLiteral(" | "))));
        };
        both("rail-mount node holding 602 ms, file with 602374 µs", c);
    }
    {
        // An input time-out beyond what a dialog offers: 30 s, reported in
        // block 2 of the input table.
        Case c;
        c.saved = drawn(Family::Quennic, g, 3);
        c.saved.quv.portsIn[10] = char(0x81);
        c.saved.quv.portsIn[16] = 0;
        c.saved.quv.portsIn[17] = char(30);
        c.later = movedTo(c.saved, SimVariants::random(Family::Quennic, g), 4);
        c.later.quv.portsIn[10] = char(0x81);
        c.later.quv.portsIn[16] = 0;
        c.later.quv.portsIn[17] = char(5);
        c.check = [](const Restore &r) {
            return expect(r.after.quv.portsIn.mid(16, 2) == QByteArray("\0\x1e", 2),
                          QStringLiteral("time-out bytes %1").arg(QString::fromLatin1(hex(r.after.quv.portsIn.mid(16, 2)))));
        };
        both("input time-out 30 s", c);
    }
    {
        // Another device answers at the address the list names: nothing is
        // sent to it, and the log says why in one line.
        Case c;
        c.saved = drawn(Family::QuennicRM, g, 1);
        c.later = movedTo(c.saved, SimVariants::random(Family::QuennicRM, g), 2);
        c.later.mac = QByteArray::fromHex("020000000202");
        c.restores = false;
        const SimDeviceState later = c.later;
        // The MACs as the program reads them from the devices' replies.
        const QString savedMac = decodedReplies(SimDevice(c.saved).pollAnswers())->getMAC();
        const QString laterMac = decodedReplies(SimDevice(c.later).pollAnswers())->getMAC();
        c.check = [later, savedMac, laterMac](const Restore &r) {
            const qsizetype lines = std::count_if(r.log.cbegin(), r.log.cend(), [&](const QString &l) {
                return l.contains(savedMac) && l.contains(laterMac);
            });
            const bool unchanged = SimDevice(r.after).pollAnswers() == SimDevice(later).pollAnswers();
            return expect(r.sent == 0 && lines == 1 && unchanged,
                          QStringLiteral("sent %1, lines naming both devices %2, device unchanged %3: %4")
                              .arg(r.sent)
                              .arg(lines)
                              .arg(unchanged)
                              .arg(r.log.join(QStringLiteral(" | "))));
        };
        QTest::newRow("another device at the address, list in compare mode") << c << Path::ListInCompareMode;
    }
    {
        // A later gateway's file brought into a first gateway: its port
        // records mean other ports there. The import applies every other
        // element, leaves the ports as the device has them and names them.
        Case c;
        c.saved = drawn(Family::Brontel2, g, 1);
        c.later = variant("gateway 1.90");
        c.restores = false;
        const SimDeviceState later = c.later;
        c.check = [later](const Restore &r) {
            const bool portsKept = r.after.quv.portsIn == later.quv.portsIn && r.after.quv.portsOut == later.quv.portsOut;
            return expect(r.import.status == DeviceImport::Status::Ok && r.import.applied
                              && !portsLeftOf(r.import).isEmpty() && portsKept && r.sent > 0 && r.settled().isEmpty(),
                          QStringLiteral("import status %1 \"%2\", ports note \"%3\", ports kept %4, sent %5; %6")
                              .arg(int(r.import.status))
                              .arg(r.import.errorText, portsLeftOf(r.import))
                              .arg(portsKept)
                              .arg(r.sent)
                              .arg(r.settled()));
        };
        QTest::newRow("later gateway's file into a first gateway, configuration file") << c << Path::ImportKeepingAddress;
    }
    {
        // Saved with Art-Net remote control off, brought back to the device
        // while it has it on: every settings packet switches it on, so the
        // device keeps it on and the log says so, with what the file held.
        Case c;
        c.saved = drawn(Family::Quennic, g, 2);
        c.saved.quv.artnetRemote = false;
        c.later = movedTo(c.saved, SimVariants::random(Family::Quennic, g), 5);
        c.later.quv.artnetRemote = true;
        c.check = [](const Restore &r) {
            return expect(r.sent > 0 && r.after.quv.artnetRemote
                              && logged(r, "Die Einstellungen halten die Art-Net-Fernsteuerung aus; das Gerät "
                                           "behält sie eingeschaltet"),
                          QStringLiteral("sent %1, remote control %2; log: %3")
                              .arg(r.sent)
                              .arg(r.after.quv.artnetRemote)
                              .arg(r.log.join(QStringLiteral(" | "))));
        };
        both("remote control off in the file, on at the device", c);
    }
    {
        // The first gateway's own file: input 1 in use with flag byte 1,
        // input 2 switched off, outputs 3 to 8 with their time-outs in the
        // first table.
        Case c;
        c.saved = variant("gateway 1.90");
        c.saved.quv.portsIn[0] = 1;
        c.saved.quv.portsIn[10] = 0;
        for (int b = 2; b < 8; ++b)
            c.saved.quv.portsIn[10 * b + 7] = char(3 + b);
        c.later = movedTo(c.saved, SimVariants::random(Family::Brontel1, g), 3);
        c.later.quv.portsIn[0] = char(0x81);
        c.later.quv.portsIn[10] = char(0x83);
        const SimDeviceState saved = c.saved;
        c.check = [saved](const Restore &r) {
            bool timeouts = true;
            for (int b = 2; b < 8; ++b)
                timeouts = timeouts && r.after.quv.portsIn.mid(10 * b + 6, 2) == saved.quv.portsIn.mid(10 * b + 6, 2);
            return expect(r.after.quv.portsIn.at(0) == 1 && r.after.quv.portsIn.at(10) == 0 && timeouts,
                          QStringLiteral("input table %1").arg(QString::fromLatin1(hex(r.after.quv.portsIn))));
        };
        both("first gateway's inputs and time-outs", c);
        QTest::newRow("first gateway's inputs and time-outs, configuration file with address") << c << Path::ImportWithAddress;
    }
    {
        // A node above 2.09 that reports bit 1 of an output's merge byte:
        // its own file gives it back.
        Case c;
        SimQuvState a = SimVariants::random(Family::Quennic, g);
        a.versionHi = 2;
        a.versionLo = 37;
        a.softwareVer = "2.37 Quennic";
        a.portsOut[5] = char(0x9A);
        c.saved = deviceOf(a, 1);
        c.later = movedTo(c.saved, SimVariants::random(Family::Quennic, g), 2);
        c.check = [](const Restore &r) {
            return expect(quint8(r.after.quv.portsOut.at(5)) == 0x9A,
                          QStringLiteral("merge byte %1").arg(quint8(r.after.quv.portsOut.at(5)), 2, 16, QLatin1Char('0')));
        };
        QTest::newRow("merge byte of a node above 2.09, configuration file") << c << Path::ImportKeepingAddress;
    }
    {
        // A list file written before the first gateway's fan, filter and
        // terminations were in it: the device keeps its own. With nothing
        // else changed, compare mode shows no difference and sends nothing.
        const auto keepSwitches = [](SimDeviceState &e, const SimDeviceState &l) {
            e.quv.fanCode = l.quv.fanCode;
            e.quv.staticFilter = l.quv.staticFilter;
            e.quv.port6Termination = l.quv.port6Termination;
            e.quv.port7Termination = l.quv.port7Termination;
        };
        const auto switchesOf = [](SimDeviceState &s, quint8 fan, bool on) {
            s.quv.fanCode = fan;
            s.quv.staticFilter = on;
            s.quv.port6Termination = on;
            s.quv.port7Termination = on;
        };
        Case same;
        same.saved = variant("gateway 1.90");
        switchesOf(same.saved, 2, false);
        same.later = same.saved;
        switchesOf(same.later, 6, true);
        same.twist = {withoutFirstGatewaySwitches, keepSwitches, {}};
        same.check = [](const Restore &r) {
            return expect(!r.marked && r.sent == 0, QStringLiteral("marked %1, sent %2").arg(r.marked).arg(r.sent));
        };
        QTest::newRow("older list file, first gateway otherwise the same") << same << Path::ListInCompareMode;

        Case other = same;
        other.later = movedTo(same.saved, SimVariants::random(Family::Brontel1, g), 4);
        switchesOf(other.later, 6, true);
        other.check = [](const Restore &r) {
            return expect(r.marked && r.sent > 0 && r.after.quv.fanCode == 6 && r.after.quv.staticFilter
                              && r.after.quv.port6Termination && r.after.quv.port7Termination,
                          QStringLiteral("fan code %1").arg(r.after.quv.fanCode));
        };
        QTest::newRow("older list file, first gateway changed since") << other << Path::ListInCompareMode;
    }
    {
        // The rail-mount node's firmware went from 2.40 to 3.15 after its
        // list was saved: the settings go in 3.15's layout (DNS discovery
        // in flags D bit 7, no FTP); the ports, saved as long records, mean
        // other fields in 3.15's short records and stay as the device has
        // them, said in the log with both firmware versions.
        Case c;
        SimQuvState a = SimVariants::random(Family::QuennicRM, g);
        a.ftp = true;
        a.dnsDiscovery = false;
        c.saved = updated(deviceOf(a, 1), 2, 40, "2.40 Trelvonet", 2019);
        c.later = updated(movedTo(c.saved, SimVariants::random(Family::QuennicRM, g), 5), 3, 15, "3.15 Trelvonet", 2019);
        c.later.quv.dnsDiscovery = true;
        c.twist.expect = [](SimDeviceState &e, const SimDeviceState &l) {
            keepFirmware(e, l);
            e.ports = l.ports;
        };
        c.check = [](const Restore &r) {
            return expect(!r.after.quv.dnsDiscovery
                              && logged(r, "anderen Datensatzformat als dem des Geräts; Einstellungen: QuennicRM, "
                                           "Firmware 2.40; Gerät: QuennicRM, Firmware 3.15)"),
                          QStringLiteral("DNS discovery %1: %2").arg(r.after.quv.dnsDiscovery).arg(r.log.join(QStringLiteral(" | "))));
        };
        QTest::newRow("rail-mount node 2.40 saved, 3.15 restored, list in compare mode") << c << Path::ListInCompareMode;

        // The single-device import of such a file applies every other
        // element and leaves the records, which would land in the copy as
        // short records, fields of other meaning; its note names the ports.
        Case file = c;
        file.check = [](const Restore &r) {
            return expect(r.import.applied && !portsLeftOf(r.import).isEmpty() && !r.after.quv.dnsDiscovery,
                          QStringLiteral("import status %1 \"%2\", ports note \"%3\"")
                              .arg(int(r.import.status))
                              .arg(r.import.errorText, portsLeftOf(r.import)));
        };
        QTest::newRow("rail-mount node 2.40 saved, 3.15 restored, configuration file") << file << Path::ImportKeepingAddress;
    }
    {
        // A second-generation gateway from 2.50 to 3.10: the same flags, and
        // no port packet at 3.10.
        Case c;
        SimQuvState a = SimVariants::random(Family::Brontel2, g);
        a.ftp = true;
        a.dnsDiscovery = false;
        c.saved = updated(deviceOf(a, 1), 2, 50, "2.50 Brontel2", 2019);
        c.later = updated(movedTo(c.saved, SimVariants::random(Family::Brontel2, g), 5), 3, 10, "3.10 Brontel2", 2019);
        c.later.quv.dnsDiscovery = true;
        c.twist.expect = [](SimDeviceState &e, const SimDeviceState &l) {
            keepFirmware(e, l);
            e.ports = l.ports;
        };
        c.check = [](const Restore &r) {
            return expect(!r.after.quv.dnsDiscovery
                              && logged(r, "nimmt sie nicht an; Einstellungen: Brontel 2, Firmware 2.50; Gerät: "
                                           "Brontel 2, Firmware 3.10)"),
                          QStringLiteral("DNS discovery %1: %2").arg(r.after.quv.dnsDiscovery).arg(r.log.join(QStringLiteral(" | "))));
        };
        QTest::newRow("gateway 2.50 saved, 3.10 restored, list in compare mode") << c << Path::ListInCompareMode;

        // The single-device import leaves the records at once and its note
        // names both firmware versions.
        Case file = c;
        file.check = [](const Restore &r) {
            const QString note = portsLeftOf(r.import);
            return expect(r.import.applied && note.contains(QStringLiteral("Firmware 2.50; Gerät: Brontel 2, Firmware 3.10"))
                              && note.contains(QStringLiteral("nimmt keine Porteinstellungen an"))
                              && !logged(r, "Porteinstellungen") && !r.after.quv.dnsDiscovery,
                          QStringLiteral("ports note \"%1\"; log: %2").arg(note, r.log.join(QStringLiteral(" | "))));
        };
        QTest::newRow("gateway 2.50 saved, 3.10 restored, configuration file") << file << Path::ImportKeepingAddress;
    }
    {
        // A four-port node whose software went past the 2022 date: one
        // domain saved, two parts now. The saved domain is the first part;
        // the second, which the file never held, stays the device's.
        Case c;
        c.saved = updated(drawn(Family::Quennic, g, 1), 2, 37, "2.37 Quennic", 2021);
        c.saved.quv.domain = "saved.example";
        c.later = updated(movedTo(c.saved, SimVariants::random(Family::Quennic, g), 2), 2, 41, "2.41 Quennic", 2023);
        c.later.quv.domain = "live.example";
        c.later.quv.domain2 = "second.example";
        c.twist.expect = [](SimDeviceState &e, const SimDeviceState &l) {
            keepFirmware(e, l);
            e.quv.domain2 = l.quv.domain2;
        };
        c.check = [](const Restore &r) {
            return expect(r.after.quv.domain == "saved.example" && r.after.quv.domain2 == "second.example",
                          QStringLiteral("domain \"%1\" \"%2\"")
                              .arg(QString::fromUtf8(r.after.quv.domain), QString::fromUtf8(r.after.quv.domain2)));
        };
        both("four-port node saved 2021, restored 2023", c);
    }
    {
        // The first gateway, its list saved at 1.90 with a 2021 date, the
        // device at 1.95 with a 2023 date: its ports go in the zone, its
        // domain as the first part.
        Case c;
        SimQuvState a = variant("gateway 1.90").quv;
        c.saved = updated(deviceOf(a, 1), 1, 90, "1.90 Brontel", 2021);
        c.saved.quv.domain = "gw.example";
        c.later = updated(movedTo(c.saved, SimVariants::random(Family::Brontel1, g), 3), 1, 95, "1.95 Brontel", 2023);
        c.later.quv.systemVersion = c.saved.quv.systemVersion;
        c.twist.expect = [](SimDeviceState &e, const SimDeviceState &l) {
            keepFirmware(e, l);
            e.quv.domain2 = l.quv.domain2;
        };
        const SimDeviceState saved = c.saved;
        c.check = [saved](const Restore &r) {
            return expect(r.sent > 0 && r.after.quv.portsIn == saved.quv.portsIn && r.after.quv.portsOut == saved.quv.portsOut
                              && r.after.quv.domain == "gw.example",
                          QStringLiteral("sent %1, domain \"%2\"").arg(r.sent).arg(QString::fromUtf8(r.after.quv.domain)));
        };
        both("first gateway saved 1.90 2021, restored 1.95 2023", c);

        // The loaded reference edited before the device's full reply: it
        // keeps the file's firmware, date and texts, the packet goes in the
        // device's layout all the same.
        Case early = c;
        early.twist.editBeforeReply = [](Device &reference) {
            static_cast<NetworkNode &>(reference).setScope(QStringLiteral("edited.scope"));
        };
        const auto expectFirmware = c.twist.expect;
        early.twist.expect = [expectFirmware](SimDeviceState &e, const SimDeviceState &l) {
            expectFirmware(e, l);
            e.quv.scope = "edited.scope";
        };
        const auto checkZone = c.check;
        early.check = [checkZone](const Restore &r) {
            const QString zone = checkZone(r);
            return zone.isEmpty() && r.after.quv.scope != "edited.scope" ? QStringLiteral("the edit did not go") : zone;
        };
        QTest::newRow("first gateway saved 1.90 2021, reference edited before the 1.95 2023 reply, list in compare mode")
            << early << Path::ListInCompareMode;
    }
    {
        // Bits 2 and 3 of the start screen belong to no field: a file that
        // brings another screen back leaves them as the device has them.
        Case c;
        c.saved = drawn(Family::Quennic, g, 1);
        c.saved.quv.screenByte = 0x01;
        c.later = movedTo(c.saved, SimVariants::random(Family::Quennic, g), 2);
        c.later.quv.screenByte = 0x2E;
        c.twist.expect = [](SimDeviceState &e, const SimDeviceState &) { e.quv.screenByte = 0x0D; };
        c.check = [](const Restore &r) {
            return expect(r.after.quv.screenByte == 0x0D, QStringLiteral("screen byte %1").arg(r.after.quv.screenByte, 2, 16, QLatin1Char('0')));
        };
        both("start screen bits the device keeps", c);
    }
}

// The restores named one by one: the faults found in restores and the
// rules that hold them.
void TestRestoreRoundTrip::rows()
{
    QFETCH(Case, c);
    QFETCH(Path, path);
    const Restore r = restore(c.saved, c.later, path, c.twist);
    QVERIFY2(r.failed.isEmpty(), qPrintable(r.failed));
    const QString failed = c.check(r);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    if (c.restores) {
        QVERIFY2(r.import.status == DeviceImport::Status::Ok, qPrintable(r.import.errorText));
        for (const QString &l : r.differences + r.log)
            qInfo("%s", qPrintable(l));
        QVERIFY2(r.differences.isEmpty(), qPrintable(r.differences.mid(0, 8).join(QStringLiteral("\n  "))));
        QVERIFY2(r.settled().isEmpty(), qPrintable(r.settled()));
    }
    const QStringList names = attributeNamesIn(r);
    QVERIFY2(names.isEmpty(), qPrintable(names.join(QStringLiteral("\n  "))));
}

QTEST_GUILESS_MAIN(TestRestoreRoundTrip)
#include "test_restore_roundtrip.moc"
