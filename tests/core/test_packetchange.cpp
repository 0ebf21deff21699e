// One change test per packet: whether an entry is pending, what the plan
// sends and what the read-back check reports agree, because all three ask
// what an Update would send. Gateways of every generation, the first
// gateway whose firmware reports no ports, values no packet carries, the
// switch of Art-Net remote control every settings packet makes, names the
// device holds longer than the program writes them, and the log lines in
// the user's words.

#include "files/core/devicefilewriter.h"
#include "files/core/devicelistreader.h"
#include "model/devices/clone.h"
#include "model/devices/products.h"
#include "model/discovery/devicelist.h"
#include "sim/fakeartnetlink.h"
#include "tests/core/portpagefixtures.h"
#include "transfer/core/configcompare.h"
#include "transfer/core/packetchange.h"
#include "transfer/core/readback.h"
#include "transfer/core/transferplan.h"
#include "model/wire/artpollreply.h"

#include "replybytes.h"

#include <QBuffer>
#include <QDir>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QtTest>

#include <functional>
#include <memory>

using Edit = std::function<void(Brontel &copy)>;
Q_DECLARE_METATYPE(Edit)
using RecordEdit = std::function<void(PortConfig &port3)>;
Q_DECLARE_METATYPE(RecordEdit)
using NameEdit = std::function<void(Device &copy)>;
Q_DECLARE_METATYPE(NameEdit)

namespace {

// A gateway as its full reply left it, its reply bytes kept (the zone
// bytes 38 to 197 counting up, so a byte taken from elsewhere shows).
std::unique_ptr<Brontel> listedGateway(float firmware, const QString &software, const QString &dos = QString())
{
    std::unique_ptr<Brontel> g(PortPageFixtures::gateway(software, firmware, dos));
    g->setShortname(QStringLiteral("GW"));
    g->setIP(QStringLiteral("127.0.4.6"));
    g->setMAC(QStringLiteral("02:00:00:00:04:06"));
    g->setQuvReply_decoded(1);
    g->setQnrm_decoded(1);
    g->setArtnet_remote(1);
    QByteArray reply(NetworkNode::ReportedBytes, '\0');
    for (int i = 38; i < 198; ++i)
        reply[i] = char(i);
    reply[231] = char(0x08); // remote control on, as every settings packet leaves it
    g->setReportedBytes(reply);
    // The zone's start is the universe table and index this firmware reports.
    g->setUniversetable(reply.mid(38, 66));
    g->setUniverseindex(reply.mid(104, 33));
    return g;
}

QString lineOf(const Transfer::EntryPlan &plan, const QString &part)
{
    for (const QString &line : plan.logLines) {
        if (line.contains(part))
            return line;
    }
    return {};
}

// The file attribute names of every product, as the device-file writer
// writes them.
QSet<QString> attributeNames()
{
    QSet<QString> names;
    const auto collect = [&names](Device *d) {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        QVERIFY(DeviceFileWriter::writeSingleDevice(out, d));
        QXmlStreamReader xml(out.data());
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement) {
                for (const QXmlStreamAttribute &a : xml.attributes())
                    names.insert(a.name().toString());
            }
        }
    };
    const QList<std::pair<QString, Device *>> products = {
        {QStringLiteral("OemQuennic"), new Quennic},     {QStringLiteral("OemQuennic"), new Quennic3},
        {QStringLiteral("OemQuennicPsu"), new QuennicPSU}, {QStringLiteral("OemQuvDravin"), new Dravin},
        {QStringLiteral("OemZunTrelvonet"), new QuennicRM}, {QStringLiteral("OemQuvBrontel"), new Brontel},
        {QStringLiteral("OemQuvCaldrix"), new Caldrix},  {QStringLiteral("OemQuvSolvane"), new Solvane},
        {QStringLiteral("OemQuvOstavi"), new Ostavi},
    };
    for (const auto &[type, d] : products) {
        std::unique_ptr<Device> owned(d);
        d->setProduct_type(type);
        if (qobject_cast<Quennic3 *>(d))
            d->setRevision(QStringLiteral("6.0"));
        collect(d);
    }
    return names;
}

// Every word of the program's control labels (the forms' texts): a word a
// control shows is the user's, even where a file attribute is spelt alike
// ("PIN", "Filter").
QSet<QString> labelWords()
{
    QSet<QString> words;
    const QDir forms(QStringLiteral(LV_SOURCE_DIR "/forms"));
    const QStringList files = forms.entryList({QStringLiteral("*.ui")});
    for (const QString &name : files) {
        QFile f(forms.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        QXmlStreamReader xml(&f);
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"string") {
                const QString text = xml.readElementText();
                for (const QString &w : text.split(QRegularExpression(QStringLiteral("[^\\w]+")), Qt::SkipEmptyParts))
                    words.insert(w);
            }
        }
    }
    return words;
}

} // namespace

class TestPacketChange : public QObject
{
    Q_OBJECT
private slots:
    void pendingFollowsThePacket_data();
    void pendingFollowsThePacket();
    void unreportedPortsAreNoChange();
    void unreportedPortsOfTheThirdGeneration_data();
    void unreportedPortsOfTheThirdGeneration();
    void universeTableWhereAPacketCarriesIt();
    void remoteControlSwitchNamedOnce();
    void readBackAsksThePackets();
    void listRestoreAcrossTheMarker_data();
    void listRestoreAcrossTheMarker();
    void logLinesInTheUsersWords();
    void fourPortRecordOfTheThirdGeneration_data();
    void fourPortRecordOfTheThirdGeneration();
    void recordFieldsNoPacketCarries_data();
    void recordFieldsNoPacketCarries();
    void namesTheDeviceHoldsLonger_data();
    void namesTheDeviceHoldsLonger();
};

void TestPacketChange::pendingFollowsThePacket_data()
{
    QTest::addColumn<float>("firmware");
    QTest::addColumn<QString>("software");
    QTest::addColumn<QString>("dos");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<int>("byte"); // the settings packet's byte that carries it (-1: none goes)
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("value");

    const Edit port8 = [](Brontel &c) { c.setPort7Termination(!c.getPort7Termination()); };
    const Edit port7 = [](Brontel &c) { c.setPort6Termination(!c.getPort6Termination()); };
    const Edit filter = [](Brontel &c) { c.setStaticFilter(!c.getStaticFilter()); };
    // The boxes of the third generation with firmware 3.x: pending, and the
    // settings packet carries them (flags B bits 6 and 7, flags A bit 7).
    QTest::newRow("Brontel3 3.10: Port 8 Terminierung") << 3.1f << "3.10 Brontel3" << "" << port8 << 231 << 0x80 << 0x80;
    QTest::newRow("Brontel3 3.10: Port 7 Terminierung") << 3.1f << "3.10 Brontel3" << "" << port7 << 231 << 0x40 << 0x40;
    QTest::newRow("Brontel3 3.10: static filter") << 3.1f << "3.10 Brontel3" << "" << filter << 230 << 0x80 << 0x80;
    QTest::newRow("Brontel3 3.10 with the marker: Port 8 Terminierung")
        << 3.1f << "3.10 Brontel3" << "rtems-5.1" << port8 << 231 << 0x80 << 0x80;
    QTest::newRow("Brontel2 3.10: static filter") << 3.1f << "3.10 Brontel2" << "" << filter << 230 << 0x80 << 0x80;
    QTest::newRow("Brontel2 2.50: Port 8 Terminierung") << 2.5f << "2.50 Brontel2" << "" << port8 << 231 << 0x80 << 0x80;
    // Nothing edited: nothing pending, nothing sent, whatever the firmware.
    QTest::newRow("Brontel3 3.10: nothing") << 3.1f << "3.10 Brontel3" << "" << Edit([](Brontel &) {}) << -1 << 0 << 0;
    QTest::newRow("Brontel2 3.10: nothing") << 3.1f << "3.10 Brontel2" << "" << Edit([](Brontel &) {}) << -1 << 0 << 0;
}

// The pending bar, the plan and the packet agree: an edit the settings
// packet carries is pending and goes; once the device holds it, nothing is
// pending and nothing goes.
void TestPacketChange::pendingFollowsThePacket()
{
    QFETCH(float, firmware);
    QFETCH(QString, software);
    QFETCH(QString, dos);
    QFETCH(Edit, edit);
    QFETCH(int, byte);
    QFETCH(int, mask);
    QFETCH(int, value);

    const std::unique_ptr<Brontel> live = listedGateway(firmware, software, dos);
    std::unique_ptr<Device> copy(cloneDevice(live.get()));
    edit(*qobject_cast<Brontel *>(copy.get()));

    const Transfer::EntryPlan plan = Transfer::planEntry(*copy, live.get(), false, true);
    const QString log = plan.logLines.join(QLatin1Char('\n'));
    QCOMPARE(ConfigCompare::holdsChange(*copy, *live), byte >= 0);
    QCOMPARE(plan.sends(Transfer::Datagram::Part::Settings), byte >= 0);
    QVERIFY2(plan.settingsDone, qPrintable(log));
    if (byte < 0)
        return;
    const QByteArray sent = plan.datagrams.last().bytes;
    QCOMPARE(int(quint8(sent.at(byte))) & mask, value);

    // The device took it: its reply shows the bit, and the copy is no
    // change any more.
    std::unique_ptr<Device> after(cloneDevice(copy.get()));
    QByteArray reply = live->reportedBytes();
    reply[byte] = char((quint8(reply.at(byte)) & ~mask) | value);
    static_cast<NetworkNode &>(*after).setReportedBytes(reply);
    QVERIFY(!ConfigCompare::holdsChange(*copy, *after));
    QVERIFY(!Transfer::planEntry(*copy, after.get(), false, true).sends(Transfer::Datagram::Part::Settings));
}

// A first gateway whose firmware 2.x (without the system marker) reports no
// ports: the copy's ports are no change of it. A restore that brought other
// port records is no pending change; beside another edit, one line says
// why the ports stay, the entry leaves, and the next Update sends nothing.
void TestPacketChange::unreportedPortsAreNoChange()
{
    const std::unique_ptr<Brontel> live = listedGateway(2.3f, QStringLiteral("1.90 Brontel"));
    std::unique_ptr<Device> copy(cloneDevice(live.get()));
    auto &c = *qobject_cast<Brontel *>(copy.get());
    c.getPortConfig().at(4)->setRX_Uni(0x0321);
    c.getPortConfig().at(1)->setPort_Conf(3);
    QVERIFY(!ConfigCompare::holdsChange(c, *live));

    c.setShortname(QStringLiteral("renamed"));
    QVERIFY(ConfigCompare::holdsChange(c, *live));
    const Transfer::EntryPlan plan = Transfer::planEntry(c, live.get(), true, true);
    const QString log = plan.logLines.join(QLatin1Char('\n'));
    QVERIFY(plan.sends(Transfer::Datagram::Part::Names));
    QVERIFY2(!plan.sends(Transfer::Datagram::Part::Settings), qPrintable(log));
    QVERIFY2(plan.settingsDone && plan.namesDone, qPrintable(log));
    QCOMPARE(plan.logLines,
             QStringList{c.treeKey() + QStringLiteral(": Porteinstellungen nicht übernommen, das Gerät meldet seine "
                                                      "Ports nicht.")});
    // The device took the names: nothing is pending any more.
    std::unique_ptr<Device> after(cloneDevice(live.get()));
    after->setShortname(QStringLiteral("renamed"));
    QVERIFY(!ConfigCompare::holdsChange(c, *after));
    // The comparison (compare mode, read-back) lists none of these ports.
    QCOMPARE(ConfigCompare::differences(c, *after, true), QStringList());
}

void TestPacketChange::unreportedPortsOfTheThirdGeneration_data()
{
    QTest::addColumn<float>("firmware");
    QTest::addColumn<QString>("software");
    // Without the system marker the third generation reports no ports at
    // any firmware.
    QTest::newRow("3.10") << 3.1f << QStringLiteral("3.10 Brontel3");
    QTest::newRow("2.50") << 2.5f << QStringLiteral("2.50 Brontel3");
    QTest::newRow("1.40") << 1.4f << QStringLiteral("1.40 Brontel3");
}

// A third-generation gateway without the marker: port records that differ
// from the listed device's are no change, neither pending nor planned.
void TestPacketChange::unreportedPortsOfTheThirdGeneration()
{
    QFETCH(float, firmware);
    QFETCH(QString, software);
    const std::unique_ptr<Brontel> live = listedGateway(firmware, software);
    std::unique_ptr<Device> copy(cloneDevice(live.get()));
    auto &c = *qobject_cast<Brontel *>(copy.get());
    c.getPortConfig().at(2)->setRX_Uni(0x0123);
    c.getPortConfig().at(0)->setPort_Conf(3);
    QVERIFY(!PacketChange::ports(c, *live));
    QVERIFY(!ConfigCompare::holdsChange(c, *live));
    const Transfer::EntryPlan plan = Transfer::planEntry(c, live.get(), false, true);
    QVERIFY2(plan.datagrams.isEmpty(), qPrintable(plan.logLines.join(QLatin1Char('\n'))));
}

// Such a gateway reads its universe table and index from the zone's first
// bytes and takes the zone back in its settings packet: a restored table
// and index go there. A gateway that reports them but takes them in no
// packet (the third generation without the marker) has them named.
void TestPacketChange::universeTableWhereAPacketCarriesIt()
{
    QByteArray table(66, '\0');
    table[3] = char(0x21);
    QByteArray index(33, '\x05');

    const std::unique_ptr<Brontel> live = listedGateway(2.3f, QStringLiteral("1.90 Brontel"));
    std::unique_ptr<Device> copy(cloneDevice(live.get()));
    auto &c = *qobject_cast<Brontel *>(copy.get());
    c.setUniversetable(table);
    c.setUniverseindex(index);
    QVERIFY(ConfigCompare::holdsChange(c, *live));
    const Transfer::EntryPlan plan = Transfer::planEntry(c, live.get(), false, true);
    const QString log = plan.logLines.join(QLatin1Char('\n'));
    QVERIFY2(plan.sends(Transfer::Datagram::Part::Settings), qPrintable(log));
    QVERIFY2(lineOf(plan, QStringLiteral("kein Paket")).isEmpty(), qPrintable(log));
    const QByteArray sent = plan.datagrams.last().bytes;
    QCOMPARE(sent.mid(38, 66).toHex(' '), table.toHex(' '));
    QCOMPARE(sent.mid(104, 33).toHex(' '), index.toHex(' '));
    // The rest of the zone as the device reported it.
    QCOMPARE(sent.mid(137, 61).toHex(' '), live->reportedBytes().mid(137, 61).toHex(' '));

    const std::unique_ptr<Brontel> third = listedGateway(3.1f, QStringLiteral("3.10 Brontel3"));
    std::unique_ptr<Device> thirdCopy(cloneDevice(third.get()));
    qobject_cast<Brontel *>(thirdCopy.get())->setUniversetable(table);
    const Transfer::EntryPlan named = Transfer::planEntry(*thirdCopy, third.get(), false, true);
    QCOMPARE(lineOf(named, QStringLiteral("kein Paket")),
             thirdCopy->treeKey() + QStringLiteral(": Änderungen nicht gesendet: kein Paket überträgt Universumstabelle."));
    QVERIFY(!named.sends(Transfer::Datagram::Part::Settings));
    QVERIFY(named.settingsDone);
}

// Every settings packet switches Art-Net remote control on. Said once where
// the device had it off or the copy holds it off (a restored file, an
// edit), with what the copy holds and what the device gets; a copy's "off"
// is no setting the program can give and never pending.
void TestPacketChange::remoteControlSwitchNamedOnce()
{
    std::unique_ptr<Brontel> live = listedGateway(2.5f, QStringLiteral("2.50 Brontel2"));
    live->setArtnet_remote(0);
    std::unique_ptr<Device> copy(cloneDevice(live.get()));
    qobject_cast<Brontel *>(copy.get())->setBeep(!qobject_cast<Brontel *>(copy.get())->getBeep());
    const QString name = copy->treeKey() + QStringLiteral(": ");
    const auto remoteLines = [](const Transfer::EntryPlan &plan) {
        return plan.logLines.filter(QStringLiteral("Fernsteuerung"));
    };
    // Both off: the packet switches it on all the same.
    Transfer::EntryPlan plan = Transfer::planEntry(*copy, live.get(), false, true);
    QCOMPARE(remoteLines(plan),
             QStringList{name + QStringLiteral("Die Einstellungen halten die Art-Net-Fernsteuerung aus; das "
                                               "Einstellungspaket schaltet sie am Gerät dennoch ein (jedes "
                                               "Einstellungspaket schaltet sie ein).")});

    // On in the copy, off at the device: switched on as the copy holds it.
    static_cast<NetworkNode &>(*copy).setArtnet_remote(1);
    plan = Transfer::planEntry(*copy, live.get(), false, true);
    QCOMPARE(remoteLines(plan), QStringList{name + QStringLiteral("Das Einstellungspaket schaltet die "
                                                                  "Art-Net-Fernsteuerung des Geräts ein, wie die "
                                                                  "Einstellungen sie halten.")});

    // Both hold it on: nothing to say.
    live->setArtnet_remote(1);
    plan = Transfer::planEntry(*copy, live.get(), false, true);
    QVERIFY2(plan.sends(Transfer::Datagram::Part::Settings), qPrintable(plan.logLines.join(QLatin1Char('\n'))));
    QVERIFY(remoteLines(plan).isEmpty());

    // A restored "off" against a device that has it on: the packet goes
    // with it on, and the log says the device keeps it.
    std::unique_ptr<Device> restored(cloneDevice(copy.get()));
    static_cast<NetworkNode &>(*restored).setArtnet_remote(0);
    QVERIFY(!ConfigCompare::holdsChange(*restored, *copy));
    plan = Transfer::planEntry(*restored, live.get(), false, true);
    QVERIFY(plan.logLines.filter(QStringLiteral("kein Paket")).isEmpty());
    QVERIFY2(plan.sends(Transfer::Datagram::Part::Settings), qPrintable(plan.logLines.join(QLatin1Char('\n'))));
    QCOMPARE(remoteLines(plan),
             QStringList{name + QStringLiteral("Die Einstellungen halten die Art-Net-Fernsteuerung aus; das Gerät "
                                               "behält sie eingeschaltet (jedes Einstellungspaket schaltet sie ein).")});
}

void TestPacketChange::listRestoreAcrossTheMarker_data()
{
    QTest::addColumn<QString>("fileSystem");
    QTest::addColumn<QString>("deviceSystem");
    QTest::newRow("saved without the marker, the device now with it") << QStringLiteral("QUV-OS 7.2")
                                                                       << QStringLiteral("rtems 4.11");
    QTest::newRow("saved with the marker, the device now without it") << QStringLiteral("rtems 4.11")
                                                                       << QStringLiteral("QUV-OS 7.2");
}

// A first gateway's list file saved before its operating-system marker
// changed: its port records were read from the other place (the settings
// zone or the port reply) and mean other ports or fields now. Compare mode's
// restored copy must neither send them in the port packet nor write them
// into the zone; the Update names them.
void TestPacketChange::listRestoreAcrossTheMarker()
{
    QFETCH(QString, fileSystem);
    QFETCH(QString, deviceSystem);
    const std::unique_ptr<Brontel> saved = listedGateway(1.9f, QStringLiteral("1.90 Brontel"), fileSystem);
    saved->setDevicetype(QString::fromLatin1(DeviceFileWriter::ArtNetDmxDevice));
    // Values the zone holds in 16 bits that a port record's byte cannot.
    saved->getPortConfig().at(0)->setIn_Timeout(6386);
    saved->getPortConfig().at(3)->setOut_Timeout(52041);
    saved->getPortConfig().at(3)->setRX_Uni(0x1234);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QVERIFY(DeviceFileWriter::writeDeviceList(out, {saved.get()}));
    const DeviceListReader::Result read = DeviceListReader::read(out.data());
    QCOMPARE(read.entries.size(), size_t(1));

    const std::unique_ptr<Brontel> live = listedGateway(1.9f, QStringLiteral("1.90 Brontel"), deviceSystem);
    const std::unique_ptr<Device> copy = DeviceListReader::restored(*live, *read.entries.front());
    QVERIFY(copy);

    const Transfer::EntryPlan plan = Transfer::planEntry(*copy, live.get(), false, true);
    const QString log = plan.logLines.join(QLatin1Char('\n'));
    QVERIFY2(!plan.sends(Transfer::Datagram::Part::Ports), qPrintable(log));
    QVERIFY2(!lineOf(plan, QStringLiteral("Porteinstellungen")).isEmpty(), qPrintable(log));
    QVERIFY2(lineOf(plan, QStringLiteral("kann das Gerät nicht halten")).isEmpty(), qPrintable(log));
    for (const Transfer::Datagram &d : plan.datagrams) {
        // The zone goes back as the device reported it.
        if (d.part == Transfer::Datagram::Part::Settings)
            QCOMPARE(d.bytes.mid(38, 160).toHex(' '), live->reportedBytes().mid(38, 160).toHex(' '));
    }
    // The copy holds the system its records were read under.
    QCOMPARE(qobject_cast<Brontel *>(copy.get())->getDeviceInfo().getDOS_ver(), fileSystem);
}

// The read-back check asks the packets that went: a value no packet carries
// (a later gateway's break time) or ports the device never reports are no
// difference it could ever clear; a box the packet carries is.
void TestPacketChange::readBackAsksThePackets()
{
    FakeArtNetLink link;
    DeviceList list{link};
    const QString ip = QStringLiteral("127.0.4.6");
    const auto add = [&](std::unique_ptr<Brontel> g) {
        auto locked = list.lock();
        Brontel *raw = g.release();
        raw->setIP(ip);
        locked.append(raw);
        return raw;
    };
    const auto poll = [&] {
        list.decodeDatagrams({{ReplyBytes::artPollReply(ip, QByteArray::fromHex("020000000406"), "GW"), QHostAddress(ip)}});
    };
    const auto run = [&](Brontel *listed, const std::function<void(Brontel &)> &sentEdit) {
        // The names as the device reports them, before the transfer.
        poll();
        std::shared_ptr<Device> sent;
        DeviceId id;
        quint64 mark = 0;
        {
            auto locked = list.lock();
            sent.reset(cloneDevice(listed));
            id = locked.idOf(listed);
            mark = locked.cycleSerial();
        }
        sentEdit(*qobject_cast<Brontel *>(sent.get()));
        ReadBack r;
        r.record(id, sent, ReadBack::Names, mark);
        list.lock().advanceCycleSerial();
        list.lock().advanceCycleSerial();
        poll();
        auto locked = list.lock();
        return r.evaluate(locked);
    };

    Brontel *later = add(listedGateway(3.1f, QStringLiteral("3.10 Brontel2")));
    QList<ReadBack::Outcome> done = run(later, [](Brontel &s) { s.setBreak(s.getBreak() + 10); });
    QCOMPARE(done.size(), 1);
    QCOMPARE(done.first().kind, ReadBack::Outcome::Agrees);
    {
        // A box the settings packet carries differs when that packet went.
        auto locked = list.lock();
        std::unique_ptr<Device> sent(cloneDevice(later));
        qobject_cast<Brontel *>(sent.get())->setStaticFilter(!later->getStaticFilter());
        QCOMPARE(ReadBack::differences(*sent, *later, ReadBack::Names | ReadBack::Settings),
                 QStringList{QStringLiteral("Static_Filter")});
        QCOMPARE(ReadBack::differences(*sent, *later, ReadBack::Names), QStringList());
    }
    {
        auto locked = list.lock();
        locked.removeIf([later](const Device &d) { return &d == later; });
    }

    Brontel *unreporting = add(listedGateway(2.3f, QStringLiteral("1.90 Brontel")));
    done = run(unreporting, [](Brontel &s) { s.getPortConfig().at(4)->setRX_Uni(0x0321); });
    QCOMPARE(done.size(), 1);
    QCOMPARE(done.first().kind, ReadBack::Outcome::Agrees);
}

// What an Update writes names settings as the program's controls do, never
// by a file attribute's name: the values no packet carries of every kind,
// ports never reported, records of another layout, the remote switch.
void TestPacketChange::logLinesInTheUsersWords()
{
    QStringList lines;
    const auto plan = [&lines](const Device &copy, const Device &live) {
        lines += Transfer::planEntry(copy, &live, true, true).logLines;
    };
    // Later gateways: break, MAB, frames, a filter of the first generation,
    // universe table and index, a second domain part, input priority.
    for (const QString &sw : {QStringLiteral("3.10 Brontel2"), QStringLiteral("3.10 Brontel3"),
                              QStringLiteral("2.50 Brontel2")}) {
        std::unique_ptr<Brontel> live = listedGateway(sw.left(4).toFloat(), sw);
        live->setArtnet_remote(0);
        std::unique_ptr<Device> copy(cloneDevice(live.get()));
        auto &c = *qobject_cast<Brontel *>(copy.get());
        c.setBreak(c.getBreak() + 10);
        c.setMAB(c.getMAB() + 10);
        c.setDMX_Frames(c.getDMX_Frames() + 1);
        c.setUniversetable(QByteArray(66, '\x07'));
        c.setUniverseindex(QByteArray(33, '\x07'));
        c.setArtnet_remote(0);
        c.getPortConfig().at(3)->setDMXInPriority(9);
        c.getPortConfig().at(5)->setRX_Sub(3);
        c.setBeep(!c.getBeep());
        plan(c, *live);
    }
    // The first gateway whose ports are not reported.
    {
        std::unique_ptr<Brontel> live = listedGateway(2.3f, QStringLiteral("1.90 Brontel"));
        std::unique_ptr<Device> copy(cloneDevice(live.get()));
        qobject_cast<Brontel *>(copy.get())->getPortConfig().at(2)->setTX_Uni(77);
        copy->setShortname(QStringLiteral("x"));
        plan(*copy, *live);
    }
    // The dimmer's temperatures and relay currents.
    {
        auto live = std::make_unique<Dravin>();
        live->setProduct_type(QStringLiteral("OemQuvDravin"));
        live->resizeDimmerSetup(24);
        live->resizeRelaySetup(24);
        live->resizeOptRelaySetup(3);
        live->setIP(QStringLiteral("127.0.4.8"));
        live->setQuvReply_decoded(1);
        live->setDim_decoded(1);
        std::unique_ptr<Device> copy(cloneDevice(live.get()));
        auto &c = *qobject_cast<Dravin *>(copy.get());
        c.setTemp_Warn(61);
        c.setTemp_Shut(81);
        c.getRelaySetup().at(2)->setMax_Current(7);
        plan(c, *live);
    }
    // The rail controller's discovery interval, RDM options and PIN; the
    // rail-mount node's records of another layout.
    {
        auto live = std::make_unique<Caldrix>();
        live->setProduct_type(QStringLiteral("OemQuvCaldrix"));
        live->setIP(QStringLiteral("127.0.4.9"));
        live->setQuvReply_decoded(1);
        std::unique_ptr<Device> copy(cloneDevice(live.get()));
        auto &c = *qobject_cast<Caldrix *>(copy.get());
        c.setDiscovery_interv(25);
        c.setRDMoption(3);
        c.setPIN(QStringLiteral("4711"));
        plan(c, *live);
    }
    {
        std::unique_ptr<QuennicRM> live(PortPageFixtures::railMount());
        live->setFirmware_vers(1.05f);
        live->setIP(QStringLiteral("127.0.4.7"));
        live->setQuvReply_decoded(1);
        live->setQnrm_decoded(1);
        std::unique_ptr<Device> copy(cloneDevice(live.get()));
        qobject_cast<QuennicRM *>(copy.get())->getPortConfig().at(2)->setRX_Uni(5);
        plan(*copy, *live);
    }
    QVERIFY(!lines.isEmpty());

    const QSet<QString> attributes = attributeNames();
    const QSet<QString> userWords = labelWords();
    QVERIFY(attributes.contains(QStringLiteral("Artnet_remote")));
    QVERIFY(attributes.contains(QStringLiteral("DMX_Frames")));
    for (const QString &line : std::as_const(lines)) {
        for (const QString &word : line.split(QRegularExpression(QStringLiteral("[^\\w]+")), Qt::SkipEmptyParts)) {
            QVERIFY2(!attributes.contains(word) || userWords.contains(word),
                     qPrintable(QStringLiteral("\"%1\" names the file attribute %2").arg(line, word)));
        }
    }
    // The values are named, in the controls' words.
    const QString all = lines.join(QLatin1Char('\n'));
    for (const char *named : {"Break Time", "MAB Time", "DMX Framerate", "Universumstabelle", "Warntemperatur",
                              "Abschalttemperatur", "Discovery-Intervall", "Eingangspriorität",
                              "Art-Net-Fernsteuerung"})
        QVERIFY2(all.contains(QString::fromUtf8(named)), named);
}

void TestPacketChange::fourPortRecordOfTheThirdGeneration_data()
{
    QTest::addColumn<QString>("revision");
    QTest::addColumn<bool>("replied");
    QTest::newRow("revision 6.0") << QStringLiteral("6.0") << true;
    // An object of the third generation's class that has not reported its
    // revision (its port page already treats it as one).
    QTest::newRow("no revision") << QString() << true;
    QTest::newRow("no revision, no reply read") << QString() << false;
}

// A third-generation four-port node whose port 3 was switched off in its
// record: the port packet carries the record, so the entry is pending and
// the plan sends that packet; where nothing can go yet, the plan says why
// and the entry stays pending.
void TestPacketChange::fourPortRecordOfTheThirdGeneration()
{
    QFETCH(QString, revision);
    QFETCH(bool, replied);
    auto live = std::make_unique<Quennic3>();
    live->setProduct_type(QStringLiteral("OemQuennic"));
    live->setRevision(revision);
    live->setFirmware_vers(2.1f);
    live->setShortname(QStringLiteral("Q3"));
    live->setIP(QStringLiteral("127.0.4.7"));
    live->setMAC(QStringLiteral("02:00:00:00:04:07"));
    live->setQuvReply_decoded(replied ? 1 : 0);
    live->setQnrm_decoded(replied ? 1 : 0);
    for (PortConfig *r : live->getPortConfig())
        r->setPort_Conf(1);
    std::unique_ptr<Device> copy(cloneDevice(live.get()));
    qobject_cast<Quennic3 *>(copy.get())->getPortConfig().at(2)->setPort_Conf(0);

    QVERIFY(ConfigCompare::holdsChange(*copy, *live));
    QVERIFY(PacketChange::changedParts(*copy, *live) & PacketChange::Ports);
    const Transfer::EntryPlan plan = Transfer::planEntry(*copy, live.get(), false, true);
    QCOMPARE(plan.sends(Transfer::Datagram::Part::Ports), replied);
    if (!replied)
        QVERIFY(!plan.logLines.isEmpty());

    // Nothing edited: nothing pending.
    std::unique_ptr<Device> same(cloneDevice(live.get()));
    QVERIFY(!ConfigCompare::holdsChange(*same, *live));
}

void TestPacketChange::recordFieldsNoPacketCarries_data()
{
    QTest::addColumn<QString>("product"); // "gateway" or "rail-mount"
    QTest::addColumn<float>("firmware");
    QTest::addColumn<QString>("software");
    QTest::addColumn<RecordEdit>("edit");
    QTest::addColumn<bool>("portPacket"); // a port packet goes
    QTest::addColumn<QString>("named");   // what the log names as not sent

    const RecordEdit mergeAndPatch = [](PortConfig &p) {
        p.setMergemode(quint16(p.getMergemode() ^ 0x0200));
        p.setPatchflags(p.getPatchflags() ^ 0x11);
    };
    const RecordEdit receiveAndTransmit = [](PortConfig &p) {
        p.setRX_Uni(p.getRX_Uni() + 7);
        p.setTX_Uni(p.getTX_Uni() + 7);
    };
    const RecordEdit mergeAlone = [](PortConfig &p) { p.setMergemode(quint16(p.getMergemode() ^ 0x0200)); };
    const RecordEdit patchAndTransmit = [](PortConfig &p) {
        p.setPatchflags(p.getPatchflags() ^ 0x11);
        p.setTX_Uni(p.getTX_Uni() + 7);
    };
    const RecordEdit sourcesAndPriority = [](PortConfig &p) {
        QByteArray u = p.getUniverses();
        u[3] = char(quint8(u.at(3)) ^ 0x05);
        p.setUniverses(u);
        p.setPriority(quint16(p.getPriority() + 3));
    };
    const RecordEdit transmitAlone = [](PortConfig &p) { p.setTX_Uni(p.getTX_Uni() + 7); };
    // The long records (firmware 2.x) take the merge sources, patch flags
    // and transmit universe, but no receive universe or old merge word.
    QTest::newRow("gateway 2.50: merge mode beside the patch flags")
        << "gateway" << 2.5f << "2.50 Brontel2" << mergeAndPatch << true << "Port 3: Merge";
    QTest::newRow("gateway 2.50: receive universe beside the transmit universe")
        << "gateway" << 2.5f << "2.50 Brontel2" << receiveAndTransmit << true << "Port 3: RX Universe";
    QTest::newRow("gateway 2.50: merge mode alone")
        << "gateway" << 2.5f << "2.50 Brontel2" << mergeAlone << false << "Port 3: Merge";
    QTest::newRow("rail-mount node 2.10: merge mode beside the patch flags")
        << "rail-mount" << 2.1f << "" << mergeAndPatch << true << "Port 3: Merge";
    // The short records (a later gateway before 2.0) take the old merge
    // word and the receive universe, but no merge sources or patch flags.
    QTest::newRow("gateway 1.40: patch flags beside the transmit universe")
        << "gateway" << 1.4f << "1.40 Brontel2" << patchAndTransmit << true << "Port 3: Rangierung";
    QTest::newRow("gateway 1.40: merge sources beside the priority")
        << "gateway" << 1.4f << "1.40 Brontel2" << sourcesAndPriority << true << "Port 3: Universe Merge";
    // The rail-mount node's long records carry an input priority its reply
    // never reports: it goes only with a packet something else sends.
    const RecordEdit priorityAlone = [](PortConfig &p) { p.setDMXInPriority(quint8(p.getDMXInPriority() + 5)); };
    const RecordEdit priorityAndTransmit = [](PortConfig &p) {
        p.setDMXInPriority(quint8(p.getDMXInPriority() + 5));
        p.setTX_Uni(p.getTX_Uni() + 7);
    };
    QTest::newRow("rail-mount node 2.10: input priority alone")
        << "rail-mount" << 2.1f << "" << priorityAlone << false << "Port 3: DMX-IN-Priorität";
    QTest::newRow("rail-mount node 2.10: input priority beside the transmit universe")
        << "rail-mount" << 2.1f << "" << priorityAndTransmit << true << "";
    // What the records carry goes without a word.
    QTest::newRow("gateway 2.50: transmit universe alone")
        << "gateway" << 2.5f << "2.50 Brontel2" << transmitAlone << true << "";
    QTest::newRow("gateway 1.40: receive universe and transmit universe")
        << "gateway" << 1.4f << "1.40 Brontel2" << receiveAndTransmit << true << "";
}

// A record field the device's records have no place for is named at the
// Update whatever else of the records goes, in the words of the control
// that shows it; the port packet still takes what it carries, and the entry
// leaves (no later Update could send the rest).
void TestPacketChange::recordFieldsNoPacketCarries()
{
    QFETCH(QString, product);
    QFETCH(float, firmware);
    QFETCH(QString, software);
    QFETCH(RecordEdit, edit);
    QFETCH(bool, portPacket);
    QFETCH(QString, named);

    std::unique_ptr<Device> live;
    if (product == QLatin1String("gateway")) {
        live = listedGateway(firmware, software);
    } else {
        std::unique_ptr<QuennicRM> rm(PortPageFixtures::railMount());
        rm->setFirmware_vers(firmware);
        rm->setShortname(QStringLiteral("RM"));
        rm->setIP(QStringLiteral("127.0.4.7"));
        rm->setMAC(QStringLiteral("02:00:00:00:04:07"));
        rm->setQuvReply_decoded(1);
        rm->setQnrm_decoded(1);
        rm->setArtnet_remote(1);
        QByteArray reply(NetworkNode::ReportedBytes, '\0');
        reply[231] = char(0x08);
        rm->setReportedBytes(reply);
        live = std::move(rm);
    }
    std::unique_ptr<Device> copy(cloneDevice(live.get()));
    edit(*portTablesOf(copy.get())->getPortConfig().at(2));

    QCOMPARE(PacketChange::uncarried(*copy, *live), named.isEmpty() ? QStringList() : QStringList{named});
    QCOMPARE(PacketChange::ports(*copy, *live), portPacket);
    QVERIFY(ConfigCompare::holdsChange(*copy, *live));
    const Transfer::EntryPlan plan = Transfer::planEntry(*copy, live.get(), false, true);
    const QString log = plan.logLines.join(QLatin1Char('\n'));
    QCOMPARE(plan.sends(Transfer::Datagram::Part::Ports), portPacket);
    QCOMPARE(lineOf(plan, QStringLiteral("kein Paket")),
             named.isEmpty() ? QString()
                             : copy->treeKey() + QStringLiteral(": Änderungen nicht gesendet: kein Paket überträgt ")
                                   + named + QLatin1Char('.'));
    QVERIFY2(plan.settingsDone, qPrintable(log));
}

void TestPacketChange::namesTheDeviceHoldsLonger_data()
{
    QTest::addColumn<QByteArray>("shortField"); // the poll reply's 18 bytes at 26
    QTest::addColumn<QByteArray>("longField");  // its 64 bytes at 44
    QTest::addColumn<NameEdit>("edit");
    QTest::addColumn<bool>("changes");

    // The device fills its short-name field (18 bytes, no closing zero) and
    // its long-name field (64 bytes: long name, blanks, "#$", location).
    const QByteArray fullShort("Eighteen-char-name");
    const QByteArray fullLong = QByteArray(57, 'n') + "#$Stage";
    const NameEdit none = [](Device &) {};
    QTest::newRow("over-long names, untouched") << fullShort << fullLong << none << false;
    // What the program writes of the names is cut alike, 17 and 61 bytes:
    // only the rule tells the edit.
    QTest::newRow("over-long short name shortened to the field")
        << fullShort << fullLong << NameEdit([](Device &c) { c.setShortname(QStringLiteral("Eighteen-char-nam")); })
        << true;
    QTest::newRow("over-long long name shortened by a byte")
        << fullShort << fullLong << NameEdit([](Device &c) { c.setLongname(QString(56, u'n')); }) << true;
    QTest::newRow("over-long long name, the location changed")
        << fullShort << fullLong << NameEdit([](Device &c) { c.setLocation(QStringLiteral("Stagf")); }) << true;
    // Names that fit: their packets tell.
    const QByteArray shortName("Node");
    const QByteArray longName("Hall#$Stage");
    QTest::newRow("names that fit, untouched") << shortName << longName << none << false;
    QTest::newRow("names that fit, the short name changed")
        << shortName << longName << NameEdit([](Device &c) { c.setShortname(QStringLiteral("Nodf")); }) << true;
    QTest::newRow("names that fit, the long name changed")
        << shortName << longName << NameEdit([](Device &c) { c.setLongname(QStringLiteral("Halm")); }) << true;
}

// A node that holds its names in more bytes than the program writes: its
// own names are no change, and a copy that shortened them changes the
// device (the Update sends what the copy holds), though the packets of
// both are cut alike. The names as the device's poll reply bytes give them.
void TestPacketChange::namesTheDeviceHoldsLonger()
{
    QFETCH(QByteArray, shortField);
    QFETCH(QByteArray, longField);
    QFETCH(NameEdit, edit);
    QFETCH(bool, changes);
    QByteArray reply = ReplyBytes::artPollReply(QStringLiteral("127.0.4.7"), QByteArray::fromHex("0050c2000407"), QByteArray());
    reply.replace(26, shortField.size(), shortField);
    reply.replace(44, longField.size(), longField);
    const std::optional<ArtPollReply> parsed = ArtPollReply::parse(reply);
    QVERIFY(parsed);
    Quennic live;
    live.setProduct_type(QStringLiteral("OemQuennic"));
    live.setIP(QStringLiteral("127.0.4.7"));
    ArtPollReplyDecoder::applyKnown(live, *parsed);
    QCOMPARE(live.getShortname(), QString::fromLatin1(shortField));
    QCOMPARE(live.artAddressReceiver(), ArtNet::Receiver::Maker);
    std::unique_ptr<Device> copy(cloneDevice(&live));
    edit(*copy);
    QCOMPARE(PacketChange::names(*copy, live), changes);
    QCOMPARE(bool(PacketChange::changedParts(*copy, live) & PacketChange::Names), changes);
}

QTEST_GUILESS_MAIN(TestPacketChange)
#include "test_packetchange.moc"
