/*
 * Checks how the stored "language" setting and the system locale together decide between German
 * and English, and what is then installed and saved. The decision is tested first, as a plain
 * function of the two inputs. Applying it is tested with a translator and a settings file in a
 * temporary directory, so the user's own settings stay out of it. A stored text wins over the
 * locale, and "eng" is saved only where nothing was stored and English was chosen.
 */
#include "app/core/language.h"

#include <QtTest>

#include <QSettings>
#include <QTemporaryDir>
#include <QTranslator>

class TestLanguage : public QObject
{
    Q_OBJECT
private slots:
    void choice_data();
    void choice();
    void apply_data();
    void apply();
    void notLoadedLeavesSettingAlone();
};

namespace {
// Marks a row without any stored setting. An empty text cannot do that, as it is a case of its
// own: on en_US the unset row chooses English, the empty one does not.
const QString Unset = QStringLiteral("<unset>");
}

void TestLanguage::choice_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("english");
    QTest::addColumn<bool>("writeEng");
    QTest::newRow("eng, German system") << "eng" << "de_DE" << true << false;
    QTest::newRow("eng, English system") << "eng" << "en_US" << true << false;
    QTest::newRow("ger, English system") << "ger" << "en_US" << false << false;
    QTest::newRow("ger, German system") << "ger" << "de_DE" << false << false;
    QTest::newRow("ENG in capitals") << "ENG" << "en_US" << false << false;
    QTest::newRow("other text") << "fra" << "en_US" << false << false;
    QTest::newRow("empty text") << "" << "en_US" << false << false;
    QTest::newRow("unset, English system") << Unset << "en_US" << true << true;
    QTest::newRow("unset, French system") << Unset << "fr_FR" << true << true;
    QTest::newRow("unset, de_AT") << Unset << "de_AT" << false << false;
    QTest::newRow("unset, de_DE") << Unset << "de_DE" << false << false;
    // "de_" is searched anywhere in the locale name and with its case, so "xx_de_LU" counts as
    // German while "DE_DE" and a plain "de" do not.
    QTest::newRow("unset, de_ inside the name") << Unset << "xx_de_LU" << false << false;
    QTest::newRow("unset, DE_ in capitals") << Unset << "DE_DE" << true << true;
    QTest::newRow("unset, plain de") << Unset << "de" << true << true;
}

void TestLanguage::choice()
{
    QFETCH(QString, setting);
    QFETCH(QString, locale);
    QFETCH(bool, english);
    QFETCH(bool, writeEng);
    // An invalid QVariant is what QSettings returns for a missing key, so the row takes the path
    // of a first start.
    const QVariant value = setting == Unset ? QVariant() : QVariant(setting);
    const Language::Choice c = Language::choose(value, locale);
    QCOMPARE(c.english, english);
    QCOMPARE(c.writeEng, writeEng);
}

void TestLanguage::apply_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("settingAfter");
    QTest::newRow("eng") << "eng" << "de_DE" << true << "eng";
    QTest::newRow("ger on English system") << "ger" << "en_US" << false << "ger";
    QTest::newRow("unset English") << Unset << "en_GB" << true << "eng";
    QTest::newRow("unset de_AT stays unset") << Unset << "de_AT" << false << Unset;
    QTest::newRow("ENG") << "ENG" << "en_US" << false << "ENG";
}

void TestLanguage::apply()
{
    QFETCH(QString, setting);
    QFETCH(QString, locale);
    QFETCH(bool, installed);
    QFETCH(QString, settingAfter);

    // A new directory for each row, so that an "eng" saved by one row cannot reach the next.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QSettings settings(dir.filePath(QStringLiteral("lumivark.ini")), QSettings::IniFormat);
    if (setting != Unset)
        settings.setValue(QStringLiteral("language"), setting);

    QTranslator translator;
    QCOMPARE(Language::apply(translator, true, settings, locale), installed);
    // removeTranslator reports whether it was installed.
    QCOMPARE(QCoreApplication::removeTranslator(&translator), installed);
    if (settingAfter == Unset)
        QVERIFY(!settings.contains(QStringLiteral("language")));
    else
        QCOMPARE(settings.value(QStringLiteral("language")).toString(), settingAfter);
}

// en_US with nothing stored would choose English and save "eng". As the load failed, nothing may
// be installed or saved, so that the next start decides afresh.
void TestLanguage::notLoadedLeavesSettingAlone()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QSettings settings(dir.filePath(QStringLiteral("lumivark.ini")), QSettings::IniFormat);
    QTranslator translator;
    QVERIFY(!translator.load(QStringLiteral(":/does-not-exist.qm")));
    QVERIFY(!Language::apply(translator, false, settings, QStringLiteral("en_US")));
    QVERIFY(!QCoreApplication::removeTranslator(&translator));
    QVERIFY(!settings.contains(QStringLiteral("language")));
}

QTEST_GUILESS_MAIN(TestLanguage)
#include "test_language.moc"
