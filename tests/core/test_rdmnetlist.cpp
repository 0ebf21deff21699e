// RDMNetList without a network: the records follow the client list, the
// GET responses are decoded into the right record and ask the further
// questions, and the commands go to the right destination with the right
// bytes. A recorder takes the place of the controller.

#include "rdmrecorder.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

using namespace RdmTest;

namespace {

// The first number is the manufacturer ID, the second the device ID; toCompact() writes them as 12
// hex digits, here 7ff000002000.
const RdmUid Gateway{0x7FF0, 0x2000};
const RdmUid Device{0x7FF0, 0x1000};
const RdmUid RespA{0x7FF1, 0x3010};  // behind endpoint 1
const RdmUid RespB{0x7FF2, 0x3010};  // same device ID, other maker, endpoint 5
const RdmUid RespE{0x7FF1, 0x3030};  // behind endpoint 3

// Gateway, device, then the gateway's three responders.
void fixture(RDMNetList &list)
{
    // The order of the records matters: decoding_data() names them by index, 0 for the gateway, 1
    // for the device, then 2, 3 and 4 for RespA, RespB and RespE.
    const QString g = Gateway.toCompact();
    record(list, g);
    record(list, Device.toCompact());
    record(list, RespA.toCompact(), g, 1);
    record(list, RespB.toCompact(), g, 5);
    record(list, RespE.toCompact(), g, 3);
}

// The quotes keep empty texts visible: two empty descriptions before "three" show as
// "","","three".
QString quoted(const QStringList &l)
{
    QStringList q;
    for (const QString &s : l)
        q.append(QLatin1Char('"') + s + QLatin1Char('"'));
    return q.join(QLatin1Char(','));
}

// Every field of a record, one text.
QString describe(const RDMNetDevice *d)
{
    const auto numbers = [](const QList<quint16> &l) {
        QStringList out;
        for (quint16 v : l)
            out.append(QString::number(v));
        return out.join(QLatin1Char(','));
    };
    // The fields stand as name=value with a blank between them, and decoding() finds and replaces
    // them by this form. A new field must keep it, with a name of lower-case letters. arg() fills
    // the lowest marker first, so the calls must follow the numbering.
    return QStringLiteral(
               "%1 parent=%2 port=%3 name=%4 manu=%5 model=%6 sw=%7 pers=%8 descs=[%9] start=%10 univ=[%11] eps=[%12]")
        .arg(d->getUID(), d->getParentUID())
        .arg(d->getPort())
        .arg(d->getName(), d->getManufacturer(), d->getModel(), d->getSoftwareVersion())
        .arg(d->getPersonality())
        .arg(quoted(d->getPersonalities()))
        .arg(d->getStartAddress())
        .arg(numbers(d->getUniverses()), numbers(d->getEndpoints()));
}

QStringList describeAll(const RDMNetList &list)
{
    QStringList out;
    for (const RDMNetDevice *d : list.getDevices())
        out.append(describe(d));
    return out;
}

// Appends the GETs a newly reported responder is asked, in the order they are sent, so the
// expectations of several steps can pile up in one list. The endpoint list is asked from RPT
// devices only, not from responders behind an endpoint. Returns the destination as the recorder
// writes it.
QString firstQuestions(const RdmUid &rpt, int endpoint, const RdmUid &rdm, QStringList *out, bool endpointList)
{
    const QString dest = QStringLiteral("%1/%2/%3").arg(rpt.toCompact()).arg(endpoint).arg(rdm.toCompact());
    for (const char *pid : {"0082", "0081", "00c0", "0080", "00e0", "00f0"})
        out->append(QStringLiteral("GET %1 %2").arg(dest, QLatin1String(pid)));
    if (endpointList)
        out->append(QStringLiteral("GET %1 0900").arg(dest));
    return dest;
}

QByteArray hex(const char *h)
{
    return QByteArray::fromHex(h);
}

// Builds what the broker would report. Entry fields other than UID and type keep their defaults.
std::vector<RptClientEntry> clients(std::initializer_list<std::pair<RdmUid, quint8>> l)
{
    std::vector<RptClientEntry> out;
    for (const auto &[uid, type] : l) {
        RptClientEntry e;
        e.uid = uid;
        e.type = type;
        out.push_back(e);
    }
    return out;
}

} // namespace

class TestRdmnetList : public QObject
{
    Q_OBJECT
private slots:
    void decoding_data();
    void decoding();
    void nackAndSetLines();
    void clientList();
    void brokerLost();
    void commands_data();
    void commands();
    void identifyPerUid();
    void tableRows();
};

// Each row feeds responses of one PID from one responder into the fixture
// and names the fields that change on one record (`target`, by index) and
// the GETs that follow. Every other record must stay as it was.
void TestRdmnetList::decoding_data()
{
    // Indexes count in the order of fixture().
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("before"); // field preset: "name", "port", "endpoints" (comma list)
    QTest::addColumn<QString>("beforeValue");
    QTest::addColumn<quint32>("from");     // index into the fixture of the responder, 9: unknown
    QTest::addColumn<int>("pid");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("commandClass");
    QTest::addColumn<QByteArrayList>("datas");
    QTest::addColumn<QStringList>("changes"); // "field=value" in describe()
    QTest::addColumn<QStringList>("gets");
    QTest::addColumn<QStringList>("added");   // new records, described

    // A value streamed into a row must have exactly the type of its column, so the enum values are
    // turned into int first.
    const int ack = Rdm::Ack;
    const int get = Rdm::GetCommandResponse;
    const QString g = Gateway.toCompact();
    // Questions about endpoints go to the gateway itself, which answers as its own responder at
    // endpoint 0.
    const QString gDest = g + QStringLiteral("/0/") + g;

    // The length 9 is given because a C string would end at the NUL. The label must end there: 4
    // of the 9 bytes remain.
    QTest::newRow("label with NUL inside") << 1 << "" << "" << 1u << 0x0082 << ack << get
        << QByteArrayList{QByteArray("Spot\0junk", 9)} << QStringList{"name=Spot"} << QStringList() << QStringList();
    // No data is a valid answer here, an empty label, and must not leave the old name in place.
    QTest::newRow("empty label empties the name") << 1 << "name" << "Old" << 1u << 0x0082 << ack << get
        << QByteArrayList{QByteArray()} << QStringList{"name="} << QStringList() << QStringList();
    // Byte fc is ü in Latin-1 but not valid as UTF-8, so the row shows which decoding is used.
    QTest::newRow("manufacturer, Latin-1") << 1 << "" << "" << 1u << 0x0081 << ack << get
        << QByteArrayList{QByteArray("M\xfc" "ller")} << QStringList{QStringLiteral("manu=Müller")} << QStringList()
        << QStringList();
    QTest::newRow("model") << 1 << "" << "" << 1u << 0x0080 << ack << get << QByteArrayList{"Spot 5"}
        << QStringList{"model=Spot 5"} << QStringList() << QStringList();
    QTest::newRow("software version") << 1 << "" << "" << 1u << 0x00C0 << ack << get << QByteArrayList{"2.1"}
        << QStringList{"sw=2.1"} << QStringList() << QStringList();

    // The two bytes are the current personality and the count. Descriptions are asked only from a
    // count of 2 on, so counts 0 and 1 set the personality and send nothing.
    QTest::newRow("personality count 0") << 1 << "" << "" << 1u << 0x00E0 << ack << get
        << QByteArrayList{hex("0200")} << QStringList{"pers=2"} << QStringList() << QStringList();
    QTest::newRow("personality count 1") << 1 << "" << "" << 1u << 0x00E0 << ack << get
        << QByteArrayList{hex("0101")} << QStringList{"pers=1"} << QStringList() << QStringList();
    {
        // 255 is the highest count a byte can hold. An 8-bit counter would wrap and never end a
        // loop up to 255, so each number must be asked exactly once, from 01 to ff.
        QStringList gets;
        for (int k = 1; k <= 255; ++k)
            gets.append(QStringLiteral("GET %1/0/%2 00e1 %3")
                            .arg(Device.toCompact(), Device.toCompact())
                            .arg(k, 2, 16, QLatin1Char('0')));
        QTest::newRow("personality count 255") << 1 << "" << "" << 1u << 0x00E0 << ack << get
            << QByteArrayList{hex("03ff")} << QStringList{"pers=3"} << gets << QStringList();
    }
    // An RPT device's own responder sits at endpoint 0, whatever its Port.
    QTest::newRow("descriptions of an RPT device at endpoint 0") << 1 << "port" << "3" << 1u << 0x00E0 << ack << get
        << QByteArrayList{hex("0102")} << QStringList{"pers=1"}
        << QStringList{"GET 7ff000001000/0/7ff000001000 00e1 01", "GET 7ff000001000/0/7ff000001000 00e1 02"}
        << QStringList();
    // RespA sits behind endpoint 1, so its questions go to the gateway with that endpoint and only
    // the last part names RespA.
    QTest::newRow("descriptions of a responder behind its endpoint") << 2 << "" << "" << 2u << 0x00E0 << ack << get
        << QByteArrayList{hex("0202")} << QStringList{"pers=2"}
        << QStringList{"GET " + g + "/1/7ff100003010 00e1 01", "GET " + g + "/1/7ff100003010 00e1 02"}
        << QStringList();
    // Too short data is dropped as a whole: the byte that is there does not become the
    // personality.
    QTest::newRow("personality shorter than 2 bytes") << 1 << "" << "" << 1u << 0x00E0 << ack << get
        << QByteArrayList{hex("05")} << QStringList() << QStringList() << QStringList();

    // The data is the personality number, two more bytes and the text. The number decides the
    // place: 2 arrives first and still ends up second.
    QTest::newRow("descriptions out of order") << 1 << "" << "" << 1u << 0x00E1 << ack << get
        << QByteArrayList{hex("020010") + "16ch", hex("010008") + "8ch"} << QStringList{"descs=[\"8ch\",\"16ch\"]"}
        << QStringList() << QStringList();
    QTest::newRow("repeated description replaces") << 1 << "" << "" << 1u << 0x00E1 << ack << get
        << QByteArrayList{hex("010008") + "A", hex("010008") + "B"} << QStringList{"descs=[\"B\"]"} << QStringList()
        << QStringList();
    // Entries are told apart by number and not by text, so equal texts stay two entries.
    QTest::newRow("same text, two personalities") << 1 << "" << "" << 1u << 0x00E1 << ack << get
        << QByteArrayList{hex("010008") + "Same", hex("020010") + "Same"}
        << QStringList{"descs=[\"Same\",\"Same\"]"} << QStringList() << QStringList();
    // Number 3 arrives first, so places 1 and 2 are filled with empty texts to keep number and
    // index in step.
    QTest::newRow("gap filled with empty texts") << 1 << "" << "" << 1u << 0x00E1 << ack << get
        << QByteArrayList{hex("030018") + "three"} << QStringList{"descs=[\"\",\"\",\"three\"]"} << QStringList()
        << QStringList();
    // Numbers start at 1; 0 has no place in the list.
    QTest::newRow("number 0 and no data ignored") << 1 << "" << "" << 1u << 0x00E1 << ack << get
        << QByteArrayList{hex("000008") + "zero", QByteArray()} << QStringList() << QStringList() << QStringList();
    // The number alone is enough to create the entry. The text would start at the fourth byte, so
    // it is empty here.
    QTest::newRow("description of 1 to 3 bytes is empty") << 1 << "" << "" << 1u << 0x00E1 << ack << get
        << QByteArrayList{hex("0100")} << QStringList{"descs=[\"\"]"} << QStringList() << QStringList();

    // Big-endian: 0x0102 is 1 * 256 + 2 = 258.
    QTest::newRow("start address") << 1 << "" << "" << 1u << 0x00F0 << ack << get << QByteArrayList{hex("0102")}
        << QStringList{"start=258"} << QStringList() << QStringList();
    QTest::newRow("start address shorter than 2 bytes") << 1 << "" << "" << 1u << 0x00F0 << ack << get
        << QByteArrayList{hex("07")} << QStringList() << QStringList() << QStringList();

    // Four bytes come before the first endpoint. With none after them the port count drops from
    // the preset 9 to 0.
    QTest::newRow("endpoint list of 4 bytes") << 0 << "port" << "9" << 0u << 0x0900 << ack << get
        << QByteArrayList{hex("00000001")} << QStringList{"port=0"} << QStringList() << QStringList();
    // Each entry takes 3 bytes, so one or two bytes after the first four are no entry.
    QTest::newRow("endpoint list of 5 and 6 bytes") << 0 << "port" << "9" << 0u << 0x0900 << ack << get
        << QByteArrayList{hex("0000000100"), hex("000000010001")} << QStringList{"port=0"} << QStringList()
        << QStringList();
    // The entry 0005 01 is endpoint 5. Port becomes the number of entries, 1, and not the
    // endpoint's ID. Each listed endpoint is then asked for its responders (090b) and its universe
    // (0903).
    QTest::newRow("endpoint list of 7 bytes, ID 5") << 0 << "" << "" << 0u << 0x0900 << ack << get
        << QByteArrayList{hex("00000001000501")} << QStringList{"port=1", "eps=[5]"}
        << QStringList{"GET " + gDest + " 090b 0005", "GET " + gDest + " 0903 0005"} << QStringList();
    // 4 + 2 * 3 = 10 bytes give two entries. The questions go endpoint by endpoint, not PID by
    // PID.
    QTest::newRow("endpoint list of 10 bytes, IDs 1 and 5") << 0 << "" << "" << 0u << 0x0900 << ack << get
        << QByteArrayList{hex("00000001000101000501")} << QStringList{"port=2", "eps=[1,5]"}
        << QStringList{"GET " + gDest + " 090b 0001", "GET " + gDest + " 0903 0001", "GET " + gDest + " 090b 0005",
                       "GET " + gDest + " 0903 0005"}
        << QStringList();

    {
        // A (known, stays at endpoint 1), a new one, then a partial UID.
        QStringList gets;
        // The new responder gets the first questions through the gateway at endpoint 5, without
        // the one for an endpoint list.
        firstQuestions(Gateway, 5, RdmUid{0x7FF1, 0x3011}, &gets, false);
        // 21 bytes: the endpoint and four more bytes make 6, two UIDs of 6 bytes follow, and the
        // last 3 bytes are too few for a third. The known RespA is neither moved to endpoint 5 nor
        // asked again.
        QTest::newRow("endpoint responders, known and partial UID") << 0 << "" << "" << 0u << 0x090B << ack << get
            << QByteArrayList{hex("00050000000a7ff1000030107ff1000030117ff100")} << QStringList() << gets
            << QStringList{"7ff100003011 parent=" + g
                           + " port=5 name= manu=none model=none sw=unknown pers=0 descs=[] start=1 univ=[] eps=[]"};
    }
    QTest::newRow("endpoint responders of 6 bytes") << 0 << "" << "" << 0u << 0x090B << ack << get
        << QByteArrayList{hex("00050000000a")} << QStringList() << QStringList() << QStringList();

    // A universe is stored at the endpoint's number minus one. Endpoint 3 is answered twice and
    // the later 0x68 = 104 stays. Endpoint 4 is not listed, so its place holds 0 and 0x69 = 105
    // for endpoint 5 comes fifth.
    QTest::newRow("endpoint to universe 1, 2, 3, 3, 5") << 0 << "endpoints" << "1,2,3,5" << 0u << 0x0903 << ack << get
        << QByteArrayList{hex("00010065"), hex("00020066"), hex("00030067"), hex("00030068"), hex("00050069")}
        << QStringList{"univ=[101,102,104,0,105]"} << QStringList() << QStringList();
    // Endpoint 0 has no place in the list, and 3 bytes are too few for endpoint and universe.
    QTest::newRow("endpoint to universe: endpoint 0 and short") << 0 << "endpoints" << "1" << 0u << 0x0903 << ack
        << get << QByteArrayList{hex("00000065"), hex("000100")} << QStringList() << QStringList() << QStringList();
    {
        // Numbers need not run 1..n: 100 is kept; 60000 and 3, never
        // listed, change nothing.
        QStringList univ(99, QStringLiteral("0"));
        // Endpoint 100 takes place 100, after 99 zeros. Because unlisted numbers are skipped, an
        // answer for endpoint 60000 (ea60) can't stretch the list to that length.
        univ.append(QStringLiteral("7"));
        QTest::newRow("endpoint to universe only for listed numbers") << 0 << "endpoints" << "1,2,100" << 0u << 0x0903
            << ack << get << QByteArrayList{hex("ea600009"), hex("00640007"), hex("00030008"), hex("ffff0001")}
            << QStringList{"univ=[" + univ.join(QLatin1Char(',')) + "]"} << QStringList() << QStringList();
    }
    QTest::newRow("endpoint to universe before any endpoint list") << 0 << "" << "" << 0u << 0x0903 << ack << get
        << QByteArrayList{hex("00010065")} << QStringList() << QStringList() << QStringList();

    // The data of a NACK is its reason, two bytes that must not be read as a label. The change
    // only repeats the preset name.
    QTest::newRow("NACK changes nothing") << 1 << "name" << "Old" << 1u << 0x0082 << int(Rdm::NackReason) << get
        << QByteArrayList{hex("0000")} << QStringList{"name=Old"} << QStringList() << QStringList();
    // 0005 would be start address 5 in an ACK; with ACK_TIMER it is not a value of the PID.
    QTest::newRow("ACK_TIMER changes nothing") << 1 << "" << "" << 1u << 0x00F0 << int(Rdm::AckTimer) << get
        << QByteArrayList{hex("0005")} << QStringList() << QStringList() << QStringList();
    // RespA has the same device ID, so a lookup without the manufacturer would find it first and
    // name the wrong record.
    QTest::newRow("same device ID, other manufacturer") << 3 << "" << "" << 3u << 0x0082 << ack << get
        << QByteArrayList{"Bee"} << QStringList{"name=Bee"} << QStringList() << QStringList();
    // Index 9 is past the fixture and stands for a responder without a record. It must not create
    // one.
    QTest::newRow("unknown responder") << 0 << "" << "" << 9u << 0x0082 << ack << get << QByteArrayList{"X"}
        << QStringList() << QStringList() << QStringList();
    // A SET response carries the same PID but is not decoded, so the start address stays.
    QTest::newRow("SET response") << 1 << "" << "" << 1u << 0x00F0 << ack << int(Rdm::SetCommandResponse)
        << QByteArrayList{hex("0005")} << QStringList() << QStringList() << QStringList();
}

void TestRdmnetList::decoding()
{
    QFETCH(int, target);
    QFETCH(QString, before);
    QFETCH(QString, beforeValue);
    QFETCH(quint32, from);
    QFETCH(int, pid);
    QFETCH(int, type);
    QFETCH(int, commandClass);
    QFETCH(QByteArrayList, datas);
    QFETCH(QStringList, changes);
    QFETCH(QStringList, gets);
    QFETCH(QStringList, added);

    RDMNetList list;
    RdmRecorder recorder;
    list.setSender(&recorder);
    fixture(list);
    // The preset is made before the records are described, so that it is part of the expected
    // text.
    RDMNetDevice *t = list.devices.at(target);
    if (before == QLatin1String("name"))
        t->setName(beforeValue);
    else if (before == QLatin1String("port"))
        t->setPort(beforeValue.toInt());
    else if (before == QLatin1String("endpoints")) {
        QList<quint16> endpoints;
        for (const QString &n : beforeValue.split(QLatin1Char(',')))
            endpoints.append(quint16(n.toUInt()));
        t->setEndpoints(endpoints);
    }

    // Starts from what the records hold now and replaces only the named fields. A change to
    // another field or another record then fails the comparison.
    QStringList expected = describeAll(list);
    for (const QString &change : changes) {
        const QString field = change.section(QLatin1Char('='), 0, 0);
        // A value is either a bracketed list or words up to the next " field=" or the end of the
        // text. So "model=Spot 5" keeps its blank and the empty value in "name= manu=" matches
        // too. %1 takes the field name below.
        static const QRegularExpression fieldRe(QStringLiteral("(?<= )%1=(\\[[^\\]]*\\]|[^ =]*( [^ =]+)*)(?= [a-z]+=|$)"));
        const QRegularExpression re(fieldRe.pattern().arg(field));
        // Without this check a misspelt field would replace nothing and go unnoticed.
        QVERIFY2(re.match(expected[target]).hasMatch(), qPrintable(change));
        expected[target].replace(re, change);
    }
    // New records are appended, so they are expected after the five of the fixture.
    expected += added;

    // The order must be that of fixture(), because `from` indexes both.
    const QList<RdmUid> responders = {Gateway, Device, RespA, RespB, RespE};
    const RdmUid responder = from < quint32(responders.size()) ? responders.at(int(from)) : RdmUid{0x7FF9, 0x3010};
    // Responders behind the gateway answer through it.
    const RdmUid rpt = from >= 2 && from < 5 ? Gateway : responder;

    QSignalSpy refreshed(&list, &RDMNetList::refreshFinished);
    // All answers of a row go in one after the other, so later ones see what earlier ones left.
    for (const QByteArray &data : datas)
        list.processRDMResponse(response(rpt, responder, quint16(pid), data, quint8(type), quint8(commandClass)));

    QCOMPARE(describeAll(list), expected);
    QCOMPARE(recorder.sent, gets);
    // Each GET response counts as a finished refresh, whatever its result: a NACK, data that is
    // too short or an unknown responder as well. SET responses don't count.
    QCOMPARE(refreshed.count(), commandClass == Rdm::GetCommandResponse ? int(datas.size()) : 0);
}

namespace {
// A category filter is a plain function without a context argument, so the filter before it has to
// be kept here. installFilter() already runs the new filter before it returns the old one, which
// is why null must be allowed.
QLoggingCategory::CategoryFilter previousFilter = nullptr;
// The test environment turns debug lines off; this test reads them.
void debugOn(QLoggingCategory *category)
{
    // The earlier filter goes first, so that it can't turn the debug lines off again afterwards.
    if (previousFilter)
        previousFilter(category);
    if (qstrcmp(category->categoryName(), "default") == 0)
        category->setEnabled(QtDebugMsg, true);
}
} // namespace

void TestRdmnetList::nackAndSetLines()
{
    previousFilter = QLoggingCategory::installFilter(debugOn);
    RDMNetList list;
    RdmRecorder recorder;
    list.setSender(&recorder);
    fixture(list);
    QSignalSpy refreshed(&list, &RDMNetList::refreshFinished);
    // Must stand before the call that logs. An expected message that never comes fails the test,
    // so this proves that the line names the responder, the PID and the NACK reason.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("NACK.*7ff0:00001000.*0x0082.*0x0004")));
    list.processRDMResponse(response(Device, Device, 0x0082, hex("0004"), Rdm::NackReason));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("NACK.*7ff1:00003010.*0x00f0.*0x0006")));
    // RespA answers through the gateway, but the line must name RespA.
    list.processRDMResponse(
        response(Gateway, RespA, 0x00F0, hex("0006"), Rdm::NackReason, Rdm::SetCommandResponse));
    // Only the NACK to the GET counts as a finished refresh; the one to the SET does not.
    QCOMPARE(refreshed.count(), 1);
    QCOMPARE(list.devices.at(2)->getStartAddress(), quint16(1));
    // Other tests in this program should run with the filter they started with.
    QLoggingCategory::installFilter(previousFilter);
}

void TestRdmnetList::clientList()
{
    RDMNetList list;
    RdmRecorder recorder;
    list.setSender(&recorder);
    QSignalSpy refreshed(&list, &RDMNetList::refreshFinished);
    // Writes each record as "uid<parent"; for an RPT device nothing follows the "<".
    const auto uids = [&] {
        QStringList out;
        for (const RDMNetDevice *d : list.getDevices())
            out.append(d->getUID() + QLatin1Char('<') + d->getParentUID());
        return out;
    };

    // Controllers get no record.
    list.addNewClients(clients({{{0xD153, 9}, E133::ClientController}, {Gateway, E133::ClientDevice}}));
    // Neither gets nor recorder.sent is emptied between the steps, so each comparison covers all
    // questions so far.
    QStringList gets;
    firstQuestions(Gateway, 0, Gateway, &gets, true);
    QCOMPARE(recorder.sent, gets);
    QCOMPARE(uids(), QStringList{Gateway.toCompact() + "<"});
    QCOMPARE(refreshed.count(), 1);

    // Even an empty report ends with the signal, so a waiting listener is told.
    list.addNewClients({});
    QCOMPARE(refreshed.count(), 2);

    // Reported again: one record, asked anew.
    list.devices.first()->setName(QStringLiteral("Kept"));
    list.addNewClients(clients({{Gateway, E133::ClientDevice}, {Device, E133::ClientDevice}}));
    firstQuestions(Gateway, 0, Gateway, &gets, true);
    firstQuestions(Device, 0, Device, &gets, true);
    QCOMPARE(recorder.sent, gets);
    QCOMPARE(uids(), (QStringList{Gateway.toCompact() + "<", Device.toCompact() + "<"}));
    // Asking anew does not reset the record; the name stays until an answer replaces it.
    QCOMPARE(list.devices.first()->getName(), QStringLiteral("Kept"));

    // The gateway reports two responders; removing it drops them too.
    list.processRDMResponse(response(Gateway, Gateway, 0x090B, hex("00010000000a7ff1000030107ff200003010")));
    // Gateway and device, then RespA and RespB, whose UIDs follow the 6-byte head of the answer.
    QCOMPARE(list.devices.size(), 4);
    // A QPointer becomes null when its object is deleted, so it shows that the child is freed and
    // not merely taken out of the list.
    QPointer<RDMNetDevice> child = list.devices.at(2);
    list.removeClients(clients({{Gateway, E133::ClientDevice}}));
    QCOMPARE(uids(), QStringList{Device.toCompact() + "<"});
    QVERIFY(!child);
    // An unknown client changes nothing.
    list.removeClients(clients({{{0x7FF0, 0x9999}, E133::ClientDevice}}));
    QCOMPARE(uids(), QStringList{Device.toCompact() + "<"});

    // Replace drops everything first.
    const int before = int(refreshed.count());
    // Dropping the old records and adding the new ones gives one signal together, not one for each
    // step.
    list.ReplaceClientList(clients({{Gateway, E133::ClientDevice}, {{0xD153, 2}, E133::ClientController}}));
    QCOMPARE(uids(), QStringList{Gateway.toCompact() + "<"});
    QCOMPARE(refreshed.count(), before + 1);
    // updateClients() gives no signal, even for a device that is not in the list at this point.
    list.updateClients(clients({{Device, E133::ClientDevice}}));
    QCOMPARE(refreshed.count(), before + 1);
}

void TestRdmnetList::brokerLost()
{
    RDMNetList list;
    RdmRecorder recorder;
    list.setSender(&recorder);
    fixture(list);
    // Watches a responder behind an endpoint, which the broker does not list itself and which must
    // go with its gateway.
    QPointer<RDMNetDevice> responder = list.devices.at(2);
    QSignalSpy refreshed(&list, &RDMNetList::refreshFinished);
    QSignalSpy connection(&list, &RDMNetList::brokerConnectionChanged);

    // Without the broker no record is current: every one goes, responders
    // behind endpoints included.
    list.brokerDisconnected();
    QVERIFY(list.getDevices().isEmpty());
    QVERIFY(!responder);
    QCOMPARE(refreshed.count(), 1);
    QCOMPARE(connection.count(), 1);
    QCOMPARE(connection.at(0).at(0).toBool(), false);
    // Losing the broker must not cause any question or command.
    QVERIFY(recorder.sent.isEmpty());

    // Connected again: the broker's client list fills the list.
    list.brokerConnected();
    QCOMPARE(connection.count(), 2);
    QCOMPARE(connection.at(1).at(0).toBool(), true);
    // The list can be filled again after a loss, through the same call a fresh client list takes.
    list.ReplaceClientList(clients({{Gateway, E133::ClientDevice}}));
    QCOMPARE(list.getDevices().size(), 1);
    QCOMPARE(list.getDevices().first()->getUID(), Gateway.toCompact());
}

void TestRdmnetList::commands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("uid");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("setFails");
    QTest::addColumn<QStringList>("sent");

    const QString d = Device.toCompact() + "/0/" + Device.toCompact();
    // Commands to RespE travel through the gateway at endpoint 3.
    const QString e = Gateway.toCompact() + "/3/" + RespE.toCompact();
    // 26 letters and 6 digits, the longest label RDM allows; it must go out uncut.
    const QString name32 = QStringLiteral("abcdefghijklmnopqrstuvwxyz012345");
    QTest::newRow("start 512") << "start" << Device.toCompact() << "512" << false
        << QStringList{"SET " + d + " 00f0 0200", "GET " + d + " 00f0"};
    QTest::newRow("start 1") << "start" << Device.toCompact() << "1" << false
        << QStringList{"SET " + d + " 00f0 0001", "GET " + d + " 00f0"};
    QTest::newRow("32-character name") << "name" << Device.toCompact() << name32 << false
        << QStringList{"SET " + d + " 0082 " + QString::fromLatin1(name32.toLatin1().toHex()), "GET " + d + " 0082"};
    QTest::newRow("Latin-1 name") << "name" << Device.toCompact() << QStringLiteral("Zürich") << false
        << QStringList{"SET " + d + " 0082 5afc72696368", "GET " + d + " 0082"};
    // Characters Latin-1 lacks become '?' (3f): Ł and ź do, while ó (f3) and d (64) stay.
    QTest::newRow("name outside Latin-1") << "name" << Device.toCompact() << QStringLiteral("Łódź") << false
        << QStringList{"SET " + d + " 0082 3ff3643f", "GET " + d + " 0082"};
    // The emoji takes two UTF-16 units in a QString, and converting unit by unit would give two
    // question marks. Expected is 61 3f 62.
    QTest::newRow("character beyond 16 bits is one '?'") << "name" << Device.toCompact()
        << QStringLiteral("a\U0001F600b") << false << QStringList{"SET " + d + " 0082 613f62", "GET " + d + " 0082"};
    // An empty name is still sent, as a SET without data.
    QTest::newRow("empty name") << "name" << Device.toCompact() << "" << false
        << QStringList{"SET " + d + " 0082", "GET " + d + " 0082"};
    // The mode is one byte, 0 or 255 here, and no GET follows it.
    QTest::newRow("quiet") << "mode" << Device.toCompact() << "0" << false << QStringList{"SET " + d + " 1040 00"};
    QTest::newRow("loud") << "mode" << Device.toCompact() << "255" << false << QStringList{"SET " + d + " 1040 ff"};
    QTest::newRow("personality") << "personality" << Device.toCompact() << "2" << false
        << QStringList{"SET " + d + " 00e0 02", "GET " + d + " 00e0"};
    QTest::newRow("responder behind endpoint 3") << "start" << RespE.toCompact() << "100" << false
        << QStringList{"SET " + e + " 00f0 0064", "GET " + e + " 00f0"};
    // The UID is accepted in either text form and is sent in the compact one.
    QTest::newRow("colon form") << "personality" << RespE.toString() << "1" << false
        << QStringList{"SET " + e + " 00e0 01", "GET " + e + " 00e0"};
    // Without a record there is no parent to look up, so the UID serves as both destination and
    // responder at endpoint 0.
    QTest::newRow("unknown UID like an RPT device") << "start" << "7ff900000001" << "7" << false
        << QStringList{"SET 7ff900000001/0/7ff900000001 00f0 0007", "GET 7ff900000001/0/7ff900000001 00f0"};
    // The GET is sent only after a SET that went out.
    QTest::newRow("failed SET, no GET") << "start" << Device.toCompact() << "7" << true
        << QStringList{"SET " + d + " 00f0 0007"};
    // An empty UID is stopped before sending, unlike an unknown one.
    QTest::newRow("empty UID sends nothing") << "start" << "" << "7" << false << QStringList();
}

void TestRdmnetList::commands()
{
    QFETCH(QString, command);
    QFETCH(QString, uid);
    QFETCH(QString, value);
    QFETCH(bool, setFails);
    QFETCH(QStringList, sent);

    RDMNetList list;
    RdmRecorder recorder;
    // Set before the command runs, because the list decides on the GET by the result of the SET.
    recorder.setResult = setFails ? Rdmnet::Error::NotConnected : Rdmnet::Error::Ok;
    list.setSender(&recorder);
    fixture(list);
    if (command == QLatin1String("start"))
        list.SetStartAddress(uid, value.toInt());
    else if (command == QLatin1String("name"))
        list.SetName(uid, value);
    else if (command == QLatin1String("mode"))
        list.SetIdentMode(uid, uchar(value.toInt()));
    else
        list.SetPersonality(uid, value.toInt());
    QCOMPARE(recorder.sent, sent);
}

void TestRdmnetList::identifyPerUid()
{
    RDMNetList list;
    RdmRecorder recorder;
    list.setSender(&recorder);
    fixture(list);
    const QString a = Device.toCompact();
    const QString b = RespE.toCompact();
    const QString da = a + "/0/" + a;
    const QString db = Gateway.toCompact() + "/3/" + b;

    // A then B: both on.
    list.identifyUID(a);
    // The state is kept per responder, so turning B on leaves A on.
    list.identifyUID(b);
    // A again: off; the colon form is the same responder.
    list.identifyUID(Device.toString());
    // The third command is 00 and not 01, so the colon form found the state stored for the compact
    // form.
    QCOMPARE(recorder.sent, (QStringList{"SET " + da + " 1000 01", "SET " + db + " 1000 01", "SET " + da + " 1000 00"}));
    QVERIFY(!list.isIdentifying(a));
    QVERIFY(list.isIdentifying(b));

    // A failed send leaves the state: the next one sends "on" again.
    recorder.sent.clear();
    // The recorder notes a command even when it reports a failure, so the attempt below still
    // shows in sent.
    recorder.setResult = Rdmnet::Error::NotConnected;
    list.identifyUID(a);
    recorder.setResult = Rdmnet::Error::Ok;
    list.identifyUID(a);
    // Had the failed attempt been stored as "on", the second command would be 00.
    QCOMPARE(recorder.sent, (QStringList{"SET " + da + " 1000 01", "SET " + da + " 1000 01"}));
    QVERIFY(list.isIdentifying(a));
}

void TestRdmnetList::tableRows()
{
    RDMNetList list;
    // Two records with the gateway's UID: the first is the parent.
    RDMNetDevice *g = record(list, Gateway.toCompact());
    // The port counts from 1 into this list, so RespA at port 2 gets universe 7.
    g->setUniverses({1, 7, 9});
    // If this second record were taken as the parent, RespA would show universe 5.
    record(list, Gateway.toCompact())->setUniverses({5, 5, 5});
    record(list, RespA.toCompact(), Gateway.toCompact(), 2);
    // Port 4 lies past the three universes and must give 0.
    record(list, RespB.toCompact(), Gateway.toCompact(), 4);
    // No record has this parent UID, so there is no universe to find and the row shows 0.
    record(list, RespE.toCompact(), QStringLiteral("7ff0ffffffff"), 1);
    RDMNetDevice *p = record(list, Device.toCompact());
    p->setStartAddress(100);
    p->setPersonality(2);
    p->setPersonalities({QStringLiteral("8ch"), QStringLiteral("16ch")});

    // The copied list holds the same pointers, so the changes made to p below show in later rows.
    const QList<RDMNetDevice *> all = list.getDevices();
    QCOMPARE(rdmTableRow(all, 0).universe, quint16(0));
    QCOMPARE(rdmTableRow(all, 2).universe, quint16(7));
    QCOMPARE(rdmTableRow(all, 3).universe, quint16(0));
    QCOMPARE(rdmTableRow(all, 4).universe, quint16(0));
    // The personality counts from 1, so 2 picks the second text, "16ch".
    QCOMPARE(rdmTableRow(all, 5).startAddressText, QStringLiteral("100 (16ch)"));
    p->setPersonality(3);
    // Personality 3 has no text among two, so the combined text stays empty and the table has the
    // plain number to show. Personality 0 below is the same case at the lower end.
    QCOMPARE(rdmTableRow(all, 5).startAddressText, QString());
    p->setPersonality(0);
    QCOMPARE(rdmTableRow(all, 5).startAddressText, QString());
}

// Records and signals need no window, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestRdmnetList)
#include "test_rdmnetlist.moc"
