// The words of every row the comparison gives, found by running it: each
// simulated variant, and drawn states of each family, decoded by the
// program's readers from the simulated device's replies and compared with
// the same device moved to other settings (every setting of another drawn
// state, other port, dimmer and bus records), both ways and with compare
// mode on and off. Each row found has the label of a control, every text
// of that label has its English in the translation, and no label shows a
// row's own name. Every byte of the port, dimmer and bus replies is also
// moved, so each record field differs. No sockets.

#include "core/programwords.h"
#include "net/restoreround.h"
#include "transfer/core/configcompare.h"
#include "transfer/core/settinglabels.h"
#include "sim/simartnet.h"

#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// Every (context, source) pair of the translation file with its English,
// where the translation is finished.
QHash<std::pair<QString, QString>, QString> englishTexts()
{
    QHash<std::pair<QString, QString>, QString> out;
    QFile ts(QStringLiteral(LV_SOURCE_DIR "/resources/PlexivanceNova_eng_US.ts"));
    if (!ts.open(QIODevice::ReadOnly))
        return out;
    QXmlStreamReader xml(&ts);
    QString context;
    QString source;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("context")) {
            context.clear();
        } else if (xml.name() == QLatin1String("name") && context.isEmpty()) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            const QString english = xml.readElementText();
            if (type.isEmpty() && !english.isEmpty())
                out.insert({context, source}, english);
        }
    }
    return out;
}

// The dimmer's relays and the rail controller's slave devices as another
// state holds them: the drawn states keep these records whatever the seed,
// and count no slave device.
void otherRecords(SimDeviceState &s)
{
    s.controller.setSlaveCount(30);
    for (PatchDevice *p : s.controller.getPatchDevice()) {
        p->setParam_Set(p->getParam_Set() == 1 ? 2 : 1);
        p->setYokeBuffer(p->getYokeBuffer() == 1 ? 2 : 1);
        p->setYokeStartAddress(p->getYokeStartAddress() + 1);
        p->setExtraCh_Buffer(p->getExtraCh_Buffer() == 1 ? 2 : 1);
        p->setExtraChannelStart(p->getExtraChannelStart() + 1);
        p->setExtraChannelCount(p->getExtraChannelCount() == 1 ? 2 : 1);
        p->setIO_Type(p->getIO_Type() == 1 ? 2 : 1);
    }
    const auto moved = [](RelaySetup &r) {
        r.setDMX_Addr(r.getDMX_Addr() == 1 ? 2 : 1);
        r.setSwitch_Lvl(r.getSwitch_Lvl() == 1 ? 2 : 1);
        r.setBackup_Lvl(r.getBackup_Lvl() ? 0 : 1);
        r.setManual_Lvl(r.getManual_Lvl() ? 0 : 1);
    };
    for (RelaySetup *r : s.dimmer.getRelaySetup())
        moved(*r);
    for (RelaySetup *r : s.dimmer.getOptRelaySetup())
        moved(*r);
}

// The replies with every byte of the port, dimmer and bus records moved
// (one higher, or each bit flipped): every record field, flags included,
// holds another value. The product replies' heads (the port reply's up to
// its layout word) stay.
QList<QByteArray> everyRecordByteMoved(QList<QByteArray> answers, quint8 (*move)(quint8))
{
    for (QByteArray &d : answers) {
        const quint16 op = SimArtNet::opcode(d);
        constexpr quint16 PortReply = 0x5159, DimmerReply = 0x5157, BusReply = 0x5155;
        const int from = op == PortReply ? 18 : op == DimmerReply || op == BusReply ? 16 : -1;
        if (from < 0)
            continue;
        for (int i = from; i < d.size(); ++i)
            d[i] = char(move(quint8(d[i])));
    }
    return answers;
}

// The rows of two decoded objects, both ways, with compare mode on and off.
void collect(QSet<QString> &rows, const SimDeviceState &one, const SimDeviceState &other)
{
    const std::unique_ptr<Device> a = RestoreRound::decodedReplies(SimDevice(one).pollAnswers());
    const QList<QByteArray> answers = SimDevice(other).pollAnswers();
    const auto higher = [](quint8 b) { return quint8(b + 1); };
    const auto flipped = [](quint8 b) { return quint8(~b); };
    for (const QList<QByteArray> &replies :
         {answers, everyRecordByteMoved(answers, higher), everyRecordByteMoved(answers, flipped)}) {
        const std::unique_ptr<Device> b = RestoreRound::decodedReplies(replies);
        QVERIFY(a && b);
        for (const bool compareMode : {false, true}) {
            for (const ConfigCompare::PartRow &row : ConfigCompare::partRows(*a, *b, compareMode))
                rows.insert(row.name);
            for (const ConfigCompare::PartRow &row : ConfigCompare::partRows(*b, *a, compareMode))
                rows.insert(row.name);
        }
        // The same device at another address, in compare mode.
        const std::unique_ptr<Device> moved(cloneDevice(b.get()));
        moved->setIP(QStringLiteral("127.0.9.9"));
        for (const ConfigCompare::PartRow &row : ConfigCompare::partRows(*moved, *a, true))
            rows.insert(row.name);
    }
}

} // namespace

class TestCompareRowLabels : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void everyRowHasLabel();
    void everyLabelHasEnglish();
    void noLabelShowsRowName();

private:
    QStringList rows;
};

// The sweep once: every variant against the same device moved to a drawn
// state of its family, and pairs of drawn states of each family.
void TestCompareRowLabels::initTestCase()
{
    QRandomGenerator rng(9117);
    QSet<QString> found;
    int seed = 0;
    for (const SimVariants::Variant &v : SimVariants::all()) {
        const SimDeviceState saved = RestoreRound::deviceOf(v.state, ++seed % 8);
        for (int draw = 0; draw < 2; ++draw) {
            const SimQuvState drawn = SimVariants::random(RestoreRound::familyOf(v.state), rng);
            SimDeviceState later = RestoreRound::movedTo(saved, drawn, (seed + 3 + draw) % 8);
            otherRecords(later);
            collect(found, saved, later);
        }
    }
    for (const SimVariants::Family family : SimVariants::families()) {
        for (int draw = 0; draw < 8; ++draw) {
            const SimDeviceState saved = RestoreRound::deviceOf(SimVariants::random(family, rng), draw);
            SimDeviceState later = RestoreRound::movedTo(saved, SimVariants::random(family, rng), (draw + 5) % 8);
            otherRecords(later);
            collect(found, saved, later);
        }
    }
    rows = found.values();
    rows.sort();
    // The sweep reaches every kind of record the rows name.
    for (const char *record : {"Port", "DMX-In", "Buffer", "Dimmer ", "Relay ", "OptRelay ", "PSU", "SlaveDevice"}) {
        const bool reached = std::any_of(rows.cbegin(), rows.cend(), [record](const QString &row) {
            return row.startsWith(QLatin1String(record)) && row.contains(QRegularExpression(QStringLiteral("^\\D+\\d")));
        });
        QVERIFY2(reached, record);
    }
}

void TestCompareRowLabels::everyRowHasLabel()
{
    QStringList unknown;
    for (const QString &row : std::as_const(rows)) {
        if (!SettingLabels::knows(row) || SettingLabels::sourcesOf(row).isEmpty())
            unknown << row;
    }
    QVERIFY2(unknown.isEmpty(), qPrintable(QStringLiteral("rows without a label: ") + unknown.join(u", ")));
}

void TestCompareRowLabels::everyLabelHasEnglish()
{
    const QHash<std::pair<QString, QString>, QString> english = englishTexts();
    QVERIFY(!english.isEmpty());
    QStringList missing;
    for (const QString &row : std::as_const(rows)) {
        for (const auto &[context, text] : SettingLabels::sourcesOf(row)) {
            if (!english.contains({context, text}))
                missing << QStringLiteral("%1: %2 (%3)").arg(context, text, row);
        }
    }
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("no English: ") + missing.join(u"\n")));
}

// No label shows a row's own name, unless the program's texts use that
// word themselves (a record's number is shown as it is).
void TestCompareRowLabels::noLabelShowsRowName()
{
    const QStringList shown = SettingLabels::ofRows(rows);
    QSet<QString> names = ProgramWords::wordsOfNames(rows);
    names.removeIf([](const QString &w) { return w.toInt() > 0; });
    const QStringList named = ProgramWords::unknownNamesIn(shown, names, ProgramWords::german());
    QVERIFY2(named.isEmpty(), qPrintable(named.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestCompareRowLabels)
#include "test_compare_rowlabels.moc"
