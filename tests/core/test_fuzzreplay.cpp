#include "../fuzz/fuzzinput.h"
#include "../fuzz/targets.h"
#include "devicehelpers.h"

#include <QDir>
#include <QFile>
#include <QtTest>

// Replays the fuzz seed corpora and every input a fuzzer ever reported
// (tests/fuzz/regressions/<target>/) through the same entry points, in the
// ordinary and the sanitizer build.
class TestFuzzReplay : public QObject
{
    Q_OBJECT
private slots:
    void everyTargetHasSeeds();
    void replay_data();
    void replay();

private:
    static QString fuzzDir(const QString &sub)
    {
        return QDir::cleanPath(QStringLiteral(LV_TEST_DATA "/../fuzz/") + sub);
    }
};

void TestFuzzReplay::everyTargetHasSeeds()
{
    for (const FuzzTarget &t : fuzzTargets) {
        const QDir dir(fuzzDir(QStringLiteral("corpus/") + QLatin1String(t.name)));
        QVERIFY2(!dir.entryList(QDir::Files).isEmpty(), t.name);
    }
}

void TestFuzzReplay::replay_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("path");
    for (const FuzzTarget &t : fuzzTargets) {
        for (const char *kind : {"regressions", "corpus"}) {
            const QDir dir(fuzzDir(QLatin1String(kind) + QLatin1Char('/') + QLatin1String(t.name)));
            for (const QString &file : dir.entryList(QDir::Files, QDir::Name)) {
                QTest::addRow("%s/%s/%s", kind, t.name, qPrintable(file))
                    << QString::fromLatin1(t.name) << dir.filePath(file);
            }
        }
    }
}

void TestFuzzReplay::replay()
{
    QFETCH(QString, target);
    QFETCH(QString, path);

    const FuzzTarget *t = findFuzzTarget(target.toLatin1().constData());
    QVERIFY(t);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray input = f.readAll();

    // Two fresh devices decode the same bytes to the same fields: nothing
    // depends on memory the decoder did not write.
    FuzzInput::Input a = FuzzInput::parse(input);
    FuzzInput::Input b = FuzzInput::parse(input);
    t->run(a.datagram, a.device.get(), a.flags);
    t->run(b.datagram, b.device.get(), b.flags);
    QVERIFY(DeviceHelpers::sameFields(a.device.get(), b.device.get()));
    QVERIFY(DeviceHelpers::allDistinct(DeviceHelpers::records(a.device.get())));
}

QTEST_GUILESS_MAIN(TestFuzzReplay)
#include "test_fuzzreplay.moc"
