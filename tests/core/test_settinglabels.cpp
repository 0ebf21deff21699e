// The words that name a setting: each label is a text the program
// translates, and a record's row names its record first. (Every row the
// comparison gives has a label: tests/net/test_compare_rowlabels.cpp.)

#include "transfer/core/settinglabels.h"

#include <QFile>
#include <QSet>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// Every (context, source) pair of the translation file.
QSet<std::pair<QString, QString>> translatedTexts()
{
    QSet<std::pair<QString, QString>> out;
    QFile ts(QStringLiteral(LV_SOURCE_DIR "/resources/PlexivanceNova_eng_US.ts"));
    // An unreadable file gives an empty set, which labelsAreTranslatedTexts turns into a failure
    // of its own before it looks up a single label.
    if (!ts.open(QIODevice::ReadOnly))
        return out;
    QXmlStreamReader xml(&ts);
    QString context;
    // Set by a context's start and cleared by the first name element after it, so a name element
    // elsewhere cannot replace the current context.
    bool inName = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("context"))
            inName = true;
        else if (xml.isStartElement() && xml.name() == QLatin1String("name") && inName) {
            // readElementText moves the reader to the element's end; the sources that follow are
            // filed under this context until the next one begins.
            context = xml.readElementText();
            inName = false;
        } else if (xml.isStartElement() && xml.name() == QLatin1String("source"))
            out.insert({context, xml.readElementText()});
    }
    return out;
}

} // namespace

class TestSettingLabels : public QObject
{
    Q_OBJECT
private slots:
    void labelsAreTranslatedTexts();
    void recordRows_data();
    void recordRows();
};

void TestSettingLabels::labelsAreTranslatedTexts()
{
    const QSet<std::pair<QString, QString>> texts = translatedTexts();
    QVERIFY(!texts.isEmpty());
    // Gathered over the whole list before failing, so one run names every label without a
    // translation.
    QStringList missing;
    for (const auto &[context, text] : SettingLabels::sources()) {
        if (!texts.contains({context, text}))
            missing << context + QStringLiteral(": ") + text;
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
}

// A digit directly after the record's name marks a record row: "Port2 TX-Mode" becomes "Port 2: TX
// Modus". "Port 7 Termination" has a blank there and is a fixed row with its own text, so no colon
// appears. A field that is not known leaves the whole row as it came, with "Port2" unsplit.
void TestSettingLabels::recordRows_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("shown");
    QTest::newRow("port") << "Port2 TX-Mode" << "Port 2: TX Modus";
    QTest::newRow("buffer") << "Buffer8 Universe Receive" << "Puffer 8: RX Universe";
    QTest::newRow("first gateway's input") << "DMX-In2 IN-Timeout" << "Port IN 2: DMX Timeout IN";
    QTest::newRow("merge boxes") << "Port3 Mergemode" << "Port 3: Merge";
    QTest::newRow("patch editor") << "Port2 Patching" << "Port 2: Rangierung";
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
