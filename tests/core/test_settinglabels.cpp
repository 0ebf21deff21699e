// The words that name a setting: each compared row has the label of a
// control, a text the program translates, and no row's own name shows.

#include "core/programwords.h"

#include "transfer/core/settinglabels.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// Every (context, source) pair of the translation file.
QSet<std::pair<QString, QString>> translatedTexts()
{
    QSet<std::pair<QString, QString>> out;
    QFile ts(QStringLiteral(LV_SOURCE_DIR "/resources/PlexivanceNova_eng_US.ts"));
    if (!ts.open(QIODevice::ReadOnly))
        return out;
    QXmlStreamReader xml(&ts);
    QString context;
    bool inName = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("context"))
            inName = true;
        else if (xml.isStartElement() && xml.name() == QLatin1String("name") && inName) {
            context = xml.readElementText();
            inName = false;
        } else if (xml.isStartElement() && xml.name() == QLatin1String("source"))
            out.insert({context, xml.readElementText()});
    }
    return out;
}

// The names the comparison gives its rows, read from its source: the fixed
// names, the records' (first of each) and the port rows' suffixes.
QStringList comparedRows()
{
    QFile file(QStringLiteral(LV_SOURCE_DIR "/transfer/core/configcompare.cpp"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString source = QString::fromUtf8(file.readAll());
    QStringList rows;
    static const QRegularExpression fixed(QStringLiteral(R"x(r\.add\(QStringLiteral\("([^"]+)"\))x"));
    for (const QRegularExpressionMatch &m : fixed.globalMatch(source))
        rows << m.captured(1);
    static const QRegularExpression numbered(QStringLiteral(R"x(\bn\("([^"]+)", i, "([^"]+)"\))x"));
    for (const QRegularExpressionMatch &m : numbered.globalMatch(source))
        rows << m.captured(1) + QLatin1Char('1') + m.captured(2);
    static const QRegularExpression relay(QStringLiteral(R"x(compareRelay\(r, "([^"]+)")x"));
    static const QRegularExpression relayRow(QStringLiteral(R"x(n\(prefix, i, "([^"]+)"\))x"));
    for (const QRegularExpressionMatch &p : relay.globalMatch(source)) {
        for (const QRegularExpressionMatch &m : relayRow.globalMatch(source))
            rows << p.captured(1) + QLatin1Char('1') + m.captured(1);
    }
    static const QRegularExpression supply(QStringLiteral(R"x(prefix \+ QLatin1String\("([^"]+)"\))x"));
    for (const QRegularExpressionMatch &m : supply.globalMatch(source))
        rows << QStringLiteral("PSU1 ") + m.captured(1);
    static const QRegularExpression port(QStringLiteral(R"x(\{"( [^"]+)", \w+Differs)x"));
    static const QRegularExpression portPrefix(QStringLiteral(R"x(portLabel\("([^"]+)", i\))x"));
    for (const QRegularExpressionMatch &p : portPrefix.globalMatch(source)) {
        for (const QRegularExpressionMatch &m : port.globalMatch(source))
            rows << p.captured(1) + QLatin1Char('1') + m.captured(1);
    }
    rows.removeDuplicates();
    return rows;
}

} // namespace

class TestSettingLabels : public QObject
{
    Q_OBJECT
private slots:
    void labelsAreTranslatedTexts();
    void everyComparedRowHasLabel();
    void recordRows_data();
    void recordRows();
};

void TestSettingLabels::labelsAreTranslatedTexts()
{
    const QSet<std::pair<QString, QString>> texts = translatedTexts();
    QVERIFY(!texts.isEmpty());
    QStringList missing;
    for (const auto &[context, text] : SettingLabels::sources()) {
        if (!texts.contains({context, text}))
            missing << context + QStringLiteral(": ") + text;
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
}

void TestSettingLabels::everyComparedRowHasLabel()
{
    const QStringList rows = comparedRows();
    // The comparison's fixed rows, its records and its port table.
    QVERIFY(rows.contains(QStringLiteral("Patching_enable")));
    QVERIFY(rows.contains(QStringLiteral("Dimmer 1 Fade-In Time")));
    QVERIFY(rows.contains(QStringLiteral("Buffer1 Universe Transmit")));
    QVERIFY(rows.contains(QStringLiteral("OptRelay 1 Manual Level")));
    QStringList unknown;
    for (const QString &row : rows) {
        if (!SettingLabels::knows(row))
            unknown << row;
    }
    QVERIFY2(unknown.isEmpty(), qPrintable(QStringLiteral("rows without a label: ") + unknown.join(QStringLiteral(", "))));
    // No label shows a row's own name, unless the program's texts use that
    // word themselves.
    const QStringList shown = SettingLabels::ofRows(rows);
    const QStringList named =
        ProgramWords::unknownNamesIn(shown, ProgramWords::wordsOfNames(rows), ProgramWords::german());
    QVERIFY2(named.isEmpty(), qPrintable(named.join(QLatin1Char('\n'))));
}

void TestSettingLabels::recordRows_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("shown");
    QTest::newRow("port") << "Port2 TX-Mode" << "Port 2: TX Modus";
    QTest::newRow("buffer") << "Buffer8 Universe Receive" << "Puffer 8: RX Universe";
    QTest::newRow("dimmer channel") << "Dimmer 12 Fade-In Time" << "Dimmer 12: Fade In Zeit";
    QTest::newRow("relay") << "Relay 3 Switch Level" << "Relais 3: Switch Level";
    QTest::newRow("supply output") << "PSU4 DMX-Channel" << "PSU 4: DMX-Kanal";
    QTest::newRow("slave in group") << "SlaveDevice2 Startaddress_Yokechannels"
                                    << QString::fromUtf8("Slave-Gerät 2: Startadresse (Bügelkanäle)");
    QTest::newRow("fixed row before records") << "Port 7 Termination" << "Port 7 Terminierung";
    QTest::newRow("two controls") << "LED Mode" << "LED Linear, LED Sync";
    QTest::newRow("padded form text") << "DMX Frames/s" << "DMX Framerate";
    QTest::newRow("unknown field of a record") << "Port2 Colour" << "Port2 Colour";
}

void TestSettingLabels::recordRows()
{
    QFETCH(QString, row);
    QFETCH(QString, shown);
    QCOMPARE(SettingLabels::ofRow(row), shown);
}

QTEST_MAIN(TestSettingLabels)
#include "test_settinglabels.moc"
