// The words of every row the comparison gives, found by running it (the
// sweep of comparerowsweep.h: each simulated variant and drawn states of
// each family against the same device moved to other settings, every byte
// of its records moved). Each row found has a label, every text of that
// label has its English in the translation, and no label shows a row's own
// name. That each label is the one of the control the row names is judged
// against the forms in netgui/test_compare_rowcontrols.cpp. No sockets.

#include "core/programwords.h"
#include "net/comparerowsweep.h"
#include "transfer/core/settinglabels.h"

#include <QFile>
#include <QHash>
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

// The sweep once.
void TestCompareRowLabels::initTestCase()
{
    rows = CompareRowSweep::rows();
    // The sweep reaches every kind of record the rows name.
    const QStringList unreached = CompareRowSweep::unreachedRecords(rows);
    QVERIFY2(unreached.isEmpty(), qPrintable(unreached.join(u", ")));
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
