// RdmController without a window or a network: the rows the RDM table
// shows, and that every command goes to the menu's target with what the
// input answered, also when the list changes while the input is asked.
// A recorder takes the place of the RDMnet controller.

#include "rdmrecorder.h"

#include <QSignalSpy>
#include <QtTest>

using namespace RdmTest;

namespace {


// Where the recorder shows a command to D and to RA.
const QString ToD = D + "/0/" + D;
// The parts are the UID the command is sent to, the endpoint and the UID of the RDM responder. D
// answers for itself at endpoint 0, while RA is reached through its gateway G at endpoint 2.
const QString ToRA = G + "/2/" + RA;

// One row as one text.
QString describe(const RdmController::Row &r)
{
    // arg() fills the lowest-numbered marker first, so the calls must follow the order of the
    // format. The start address text replaces the bare number when there is one.
    return QStringLiteral("%1|%2|%3|u%4|p%5|%6|%7|%8")
        .arg(r.uid, r.manufacturer, r.model)
        .arg(r.universe)
        .arg(r.port)
        .arg(r.startAddressText.isEmpty() ? QString::number(r.startAddress) : r.startAddressText)
        .arg(r.name, r.softwareVersion);
}

} // namespace

// QtTest runs init() and cleanup() around each test function and each data row, so no row sees the
// target, records or sent commands of the row before.
class TestRdmController : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void rows();
    void personalities();
    void commands_data();
    void commands();
    void targetSurvivesListChange();
    void nothingWithoutTargetOrInput();
    void brokerLostAndBack();

private:
    std::unique_ptr<RdmController> rdm;
    RdmRecorder recorder;
    ScriptedRdmInput input;
};

// Gateway twice (the first is the parent), two responders behind it, a
// device with personalities, a plain one.
void TestRdmController::init()
{
    rdm = std::make_unique<RdmController>();
    recorder.sent.clear();
    // A callback left by the last test may hold references to locals of a function that has
    // returned; a new input drops them.
    input = ScriptedRdmInput();
    RDMNetList &list = rdm->list();
    list.setSender(&recorder);
    rdm->setInput(&input);
    fillTable(list);
}

void TestRdmController::cleanup()
{
    // The controller was given the addresses of recorder and input, so it goes first, while both
    // still exist. As the member declared first it would otherwise be destroyed last.
    rdm.reset();
}

void TestRdmController::rows()
{
    QStringList shown;
    // Comparing the whole list checks order and number of rows too. A label is handed over
    // unchanged, so its markup characters reach the table as they are.
    for (const RdmController::Row &r : rdm->rows())
        shown.append(describe(r));
    // In the list's order; port 2 behind 1, 7, 9; port 4 has no entry;
    // RPT devices show 0; the start address with its description as text.
    QCOMPARE(shown, (QStringList{
                        G + "|none|none|u0|p0|1||unknown",
                        G + "|none|none|u0|p0|1||unknown",
                        RA + "|none|none|u7|p2|33 (only one)|<b>Dimmer</b> & co|unknown",
                        RB + "|none|none|u0|p4|1|Zweiter|unknown",
                        D + "|Sim Lighting|Spot 5|u0|p0|100 (R&D mode)|Spot|2.1",
                        P + "|none|none|u0|p0|100||unknown",
                    }));
    // describe() folds number and text into one field, so this row is read directly: without a
    // personality text the number alone is filled.
    const RdmController::Row plain = rdm->rows().last();
    QVERIFY(plain.startAddressText.isEmpty());
    QCOMPARE(plain.startAddress, quint16(100));

    // Clearing a list of pointers deletes nothing, so the records are deleted first. Until clear()
    // the list holds dangling pointers and must not be read.
    qDeleteAll(rdm->list().devices);
    rdm->list().devices.clear();
    QVERIFY(rdm->rows().isEmpty());
}

void TestRdmController::personalities()
{
    QCOMPARE(rdm->personalitiesOf(D), (QStringList{"8ch", "R&D mode", "16ch"}));
    QCOMPARE(rdm->personalitiesOf(RA), QStringList{"only one"});
    // A device without personalities and an unknown UID both give an empty list, so a caller can't
    // tell them apart by it.
    QCOMPARE(rdm->personalitiesOf(P), QStringList());
    QCOMPARE(rdm->personalitiesOf(QStringLiteral("7ff0000000aa")), QStringList());
}

void TestRdmController::commands_data()
{
    QTest::addColumn<QString>("uid");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("hasName");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("sent");

    // identify() toggles. Nothing is identifying in a fresh list, so the first call sends 01.
    QTest::newRow("identify") << D << "Spot" << true << "identify" << QStringList{"SET " + ToD + " 1000 01"};
    QTest::newRow("quiet") << D << "Spot" << true << "quiet" << QStringList{"SET " + ToD + " 1040 00"};
    QTest::newRow("loud") << D << "Spot" << true << "loud" << QStringList{"SET " + ToD + " 1040 ff"};
    // The GET after the SET fetches the value back, because the list takes values from GET
    // responses and ignores SET responses.
    QTest::newRow("personality") << D << "Spot" << true << "personality3"
                                 << QStringList{"SET " + ToD + " 00e0 03", "GET " + ToD + " 00e0"};
    QTest::newRow("start address") << D << "Spot" << true << "startAddress"
                                   << QStringList{"SET " + ToD + " 00f0 0200", "GET " + ToD + " 00f0"};
    // The name goes out as Latin-1, one byte per character: "Zürich" is 5a fc 72 69 63 68. The
    // last entry is the text the input was offered.
    QTest::newRow("name") << D << "Spot" << true << "name"
                          << QStringList{"SET " + ToD + " 0082 5afc72696368", "GET " + ToD + " 0082",
                                         "preset Spot"};
    QTest::newRow("name without a cell") << D << "" << false << "name"
                                         << QStringList{"SET " + ToD + " 0082 5afc72696368", "GET " + ToD + " 0082",
                                                        "no preset"};
    QTest::newRow("responder behind its gateway") << RA << "x" << true << "startAddress"
                                                  << QStringList{"SET " + ToRA + " 00f0 0200", "GET " + ToRA + " 00f0"};
    QTest::newRow("start address cancelled") << D << "Spot" << true << "cancel startAddress" << QStringList();
    // The input was still asked, so its preset shows although nothing was sent.
    QTest::newRow("name cancelled") << D << "Spot" << true << "cancel name" << QStringList{"preset Spot"};
}

void TestRdmController::commands()
{
    QFETCH(QString, uid);
    QFETCH(QString, name);
    QFETCH(bool, hasName);
    QFETCH(QString, command);
    QFETCH(QStringList, sent);

    // "cancel " has 7 characters, so "cancel name" runs the command "name" with an input that
    // refuses.
    const bool cancel = command.startsWith(QLatin1String("cancel "));
    const QString which = cancel ? command.mid(7) : command;
    QString preset = QStringLiteral("(not asked)");
    // The address is written even when the answer is a refusal. A controller that ignored the
    // return value would send 0200 and fail the row.
    input.onStartAddress = [cancel](int *address) {
        *address = 512;
        return !cancel;
    };
    // The offered text is kept before it is overwritten. The capture by reference holds because
    // the command calls back before this function returns.
    input.onName = [&](QString *text) {
        preset = *text;
        *text = QStringLiteral("Zürich");
        return !cancel;
    };
    rdm->setTarget(uid, name, hasName);
    if (which == QLatin1String("identify"))
        rdm->identify(rdm->targetUid());
    else if (which == QLatin1String("quiet"))
        rdm->setIdentifyMode(0);
    else if (which == QLatin1String("loud"))
        rdm->setIdentifyMode(255);
    else if (which == QLatin1String("personality3"))
        rdm->setPersonality(3);
    else if (which == QLatin1String("startAddress"))
        rdm->setStartAddress();
    else if (which == QLatin1String("name"))
        rdm->setName();
    else
        QFAIL("unknown command");

    QStringList seen = recorder.sent;
    if (which == QLatin1String("name"))
        seen.append(input.lastPreset ? QStringLiteral("preset ") + preset : QStringLiteral("no preset"));
    QCOMPARE(seen, sent);
    if (which == QLatin1String("name") && !hasName)
        QCOMPARE(preset, QString());
}

// The list changes while the input is asked (records move, one comes);
// the command still goes to the target the menu gave.
void TestRdmController::targetSurvivesListChange()
{
    rdm->setTarget(D, QStringLiteral("Spot"), true);
    input.onStartAddress = [&](int *address) {
        // D is the fifth record, after both gateway records, RA and RB. takeAt() only takes the
        // pointer out, so the record lives on at the front.
        RDMNetDevice *first = rdm->list().devices.takeAt(4);
        rdm->list().devices.prepend(first);
        record(rdm->list(), QStringLiteral("7ff0000000aa"));
        // Even the target itself changes during the question, so the command has to work with the
        // UID it read before asking.
        rdm->setTarget(QStringLiteral("7ff0000000aa"), QString(), false);
        *address = 7;
        return true;
    };
    rdm->setStartAddress();
    QCOMPARE(recorder.sent, (QStringList{"SET " + ToD + " 00f0 0007", "GET " + ToD + " 00f0"}));
}

void TestRdmController::nothingWithoutTargetOrInput()
{
    int asked = 0;
    input.onStartAddress = [&](int *address) {
        ++asked;
        *address = 3;
        return true;
    };
    input.onName = [&](QString *) {
        ++asked;
        return true;
    };
    const auto all = [&] {
        rdm->identify(rdm->targetUid());
        rdm->setIdentifyMode(0);
        rdm->setPersonality(1);
        rdm->setStartAddress();
        rdm->setName();
    };
    // No target: nothing is asked, nothing sent.
    all();
    // A target set and then cleared must behave like one never set.
    rdm->setTarget(D, QStringLiteral("Spot"), true);
    rdm->clearTarget();
    QCOMPARE(rdm->targetUid(), QString());
    all();
    QCOMPARE(asked, 0);
    QCOMPARE(recorder.sent, QStringList());

    // No input: the commands that ask send nothing.
    rdm->setTarget(D, QStringLiteral("Spot"), true);
    // Only the two commands that ask are called here; the others need no input and would send to
    // D.
    rdm->setInput(nullptr);
    rdm->setStartAddress();
    rdm->setName();
    QCOMPARE(asked, 0);
    QCOMPARE(recorder.sent, QStringList());
}

void TestRdmController::brokerLostAndBack()
{
    QSignalSpy lines(rdm.get(), &RdmController::logLine);
    QSignalSpy changed(rdm.get(), &RdmController::listChanged);
    RDMNetList &list = rdm->list();
    // The first connection says nothing.
    list.brokerConnected();
    QCOMPARE(lines.count(), 0);

    list.brokerDisconnected();
    QVERIFY(rdm->rows().isEmpty());
    QCOMPARE(lines.count(), 1);
    QCOMPARE(lines.at(0).at(0).toString(), QStringLiteral("RDMnet: Verbindung zum Broker verloren"));

    // The message about the restored connection needs a loss before it, so the first connection
    // and a repeated one stay silent.
    list.brokerConnected();
    QCOMPARE(lines.count(), 2);
    QCOMPARE(lines.at(1).at(0).toString(), QStringLiteral("RDMnet: Verbindung zum Broker wiederhergestellt"));
    // Once per loss.
    list.brokerConnected();
    QCOMPARE(lines.count(), 2);
    // Not started: the table is not told (start connects it).
    QCOMPARE(changed.count(), 0);
}

// A class with Q_OBJECT inside a .cpp needs its generated moc code included at the end, or its
// signals and metaobject are missing when linking.
QTEST_MAIN(TestRdmController)
#include "test_rdmcontroller.moc"
