// Each reader of the program's files at its limits: one step past a
// limit (size, elements, elements of one device, levels) is refused by
// name, the limit itself is read.

#include "core/devicefilehelpers.h"

#include "files/core/deviceimport.h"
#include "files/core/devicelistreader.h"
#include "files/core/paramsetfile.h"
#include "files/core/readlimits.h"
#include "model/devices/products.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using Kind = ReadLimits::Kind;

namespace {

// `levels` elements inside each other (the outermost is `root`).
QByteArray nested(const QByteArray &root, int levels)
{
    // The root is level one and the loop adds the rest: three levels give the root with two N
    // elements inside. With levels at 1 the root stands alone.
    QByteArray open = "<" + root + ">";
    QByteArray close = "</" + root + ">";
    for (int i = 1; i < levels; ++i) {
        open += "<N>";
        // Prepending keeps the root's end tag last, as the nesting requires.
        close.prepend("</N>");
    }
    return "<?xml version=\"1.0\"?>" + open + close;
}

// A root holding `count` elements in all, as siblings.
QByteArray wide(const QByteArray &root, qint64 count)
{
    // The root counts too, so the loop adds count - 1 children: a count of 65 536 gives 65 535 E
    // elements.
    QByteArray out = "<?xml version=\"1.0\"?><" + root + ">";
    for (qint64 i = 1; i < count; ++i)
        out += "<E/>";
    return out + "</" + root + ">";
}

// A list with one "Device" and `count` elements in its part.
QByteArray oneDevice(qint64 count)
{
    // The loop starts at 3 because Listroot, Entry0 and Device are already written. For 4096 it
    // adds 4095 E elements, which together with Device make 4096 inside Entry0, or 4098 in the
    // whole document.
    QByteArray out = "<?xml version=\"1.0\"?><Listroot><Entry0><Device/>";
    for (qint64 i = 3; i < count + 2; ++i)
        out += "<E/>";
    return out + "</Entry0></Listroot>";
}

enum class Reader { List, DeviceText, ParamSet };

// The reader's refusal of `bytes` by a limit; empty when it did not refuse
// by one.
QString refusal(Reader reader, const QByteArray &bytes)
{
    switch (reader) {
    case Reader::List: {
        // Only the limit status yields a text. A list turned down for some other reason counts as
        // not refused here, so the rows at a limit need not be complete lists.
        const DeviceListReader::Result r = DeviceListReader::read(bytes);
        return r.status == DeviceListReader::Status::OverLimit ? r.errorText : QString();
    }
    case Reader::DeviceText: {
        Solvane device;
        const DeviceImport::Result r = DeviceImport::importText(QString::fromUtf8(bytes), &device, false);
        return r.status == DeviceImport::Status::OverLimit ? r.errorText : QString();
    }
    case Reader::ParamSet: {
        const ParamSetFile::Result r = ParamSetFile::parse(bytes);
        // The result is not asked for a limit status here; a limit is recognised by an error with
        // a text but no line number. An error that names a line is taken as a fault in the XML and
        // gives an empty string.
        const bool byLimit = r.error && r.errorLine == 0 && !r.errorText.isEmpty();
        return byLimit ? r.errorText : QString();
    }
    }
    return {};
}

} // namespace

Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(Reader)

class TestFileLimits : public QObject
{
    Q_OBJECT
private slots:
    void fileSize_data();
    void fileSize();
    void xmlReaders_data();
    void xmlReaders();
    void deviceFileBySize();

private:
    // The folder lasts as long as the test object and is deleted with its contents. The tests
    // sharing it use different file names.
    QTemporaryDir dir;
};

void TestFileLimits::fileSize_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<QString>("words");
    // The LL keeps the product a 64-bit value: the column holds qint64, and Qt Test rejects row
    // data of another type.
    QTest::newRow("device list") << Kind::DeviceList << 32LL * 1024 * 1024
                                 << "größer als 32 MB, die Grenze für Gerätelisten";
    QTest::newRow("device file") << Kind::DeviceFile << 4LL * 1024 * 1024
                                 << "größer als 4 MB, die Grenze für Gerätedateien";
    QTest::newRow("parameter set") << Kind::ParameterSet << 1024LL * 1024
                                   << "größer als 1 MB, die Grenze für Parametersets";
    QTest::newRow("patch file") << Kind::PatchFile << 1024LL * 1024 << "größer als 1 MB, die Grenze für Patchlisten";
    QTest::newRow("firmware") << Kind::Firmware << 64LL * 1024 * 1024
                              << "größer als 64 MB, die Grenze für Firmwaredateien";
    QTest::newRow("cue file") << Kind::CueFile << 1024LL * 1024 << "größer als 1 MB, die Grenze für Cue-Dateien";
}

// A file of the limit's size is read whole; one byte more is refused with
// the limit's words and nothing of it is kept.
void TestFileLimits::fileSize()
{
    QFETCH(Kind, kind);
    QFETCH(qint64, limit);
    QFETCH(QString, words);
    // The limits are spelled out in the rows, so changing one in ReadLimits has to be followed
    // here, in both the number and the wording.
    QCOMPARE(ReadLimits::of(kind).bytes, limit);
    QCOMPARE(ReadLimits::tooLargeText(kind), words);
    const QString path = dir.filePath(QStringLiteral("file.bin"));
    for (const qint64 size : {limit, limit + 1}) {
        {
            // The inner block closes the file before it is read. Truncate lets the second pass
            // start from an empty file again.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // Sparse: the size without writing it.
            QVERIFY(f.resize(size));
        }
        const ReadLimits::Read read = ReadLimits::file(path, kind);
        if (size == limit) {
            QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
            // QCOMPARE wants the same type on both sides, hence the cast of the size.
            QCOMPARE(qint64(read.bytes.size()), limit);
        } else {
            QVERIFY(read.overLimit);
            QCOMPARE(read.error, words);
            QVERIFY(read.bytes.isEmpty());
        }
    }
    // With the file gone, reading must still report an error but must not call it a limit, so a
    // caller can tell the two apart.
    QFile::remove(path);
    const ReadLimits::Read missing = ReadLimits::file(path, kind);
    QVERIFY(!missing.overLimit);
    QVERIFY(!missing.error.isEmpty());
}

void TestFileLimits::xmlReaders_data()
{
    QTest::addColumn<Reader>("reader");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("refused"); // empty: not refused by a limit
    const QString listDeep = QStringLiteral("mehr als 16 Ebenen ineinander, die Grenze für Gerätelisten");
    QTest::newRow("list, 16 levels") << Reader::List << nested("Listroot", 16) << QString();
    QTest::newRow("list, 17 levels") << Reader::List << nested("Listroot", 17) << listDeep;
    // Far past the limit the refusal reads the same as one level past it: the text names the
    // limit, not the depth found.
    QTest::newRow("list, 100 000 levels") << Reader::List << nested("Listroot", 100'000) << listDeep;
    QTest::newRow("list, 4096 elements of one device") << Reader::List << oneDevice(4096) << QString();
    // This document has only 4099 elements in all, far below the 400 000 allowed for a list, so
    // the limit for one device is the one that must refuse it.
    QTest::newRow("list, 4097 elements of one device")
        << Reader::List << oneDevice(4097)
        << QStringLiteral("mehr als 4096 Elemente für ein Gerät, die Grenze für Gerätelisten");
    // The elements are direct children of the root and belong to no entry, so the total is what
    // gets tested.
    QTest::newRow("list, 400 001 elements")
        << Reader::List << wide("Listroot", 400'001)
        << QStringLiteral("mehr als 400000 Elemente, die Grenze für Gerätelisten");
    // The content is nothing but blanks and no XML at all, yet the size is what must be reported,
    // so it has to be judged ahead of the content.
    QTest::newRow("list, over the size") << Reader::List << QByteArray(32 * 1024 * 1024 + 1, ' ')
                                         << QStringLiteral("größer als 32 MB, die Grenze für Gerätelisten");
    QTest::newRow("device file, 16 levels") << Reader::DeviceText << nested("root", 16) << QString();
    QTest::newRow("device file, 17 levels") << Reader::DeviceText << nested("root", 17)
                                            << QStringLiteral("mehr als 16 Ebenen ineinander, die Grenze für Gerätedateien");
    QTest::newRow("device file, 40 001 elements")
        << Reader::DeviceText << wide("root", 40'001)
        << QStringLiteral("mehr als 40000 Elemente, die Grenze für Gerätedateien");
    QTest::newRow("parameter set, 17 levels")
        << Reader::ParamSet << nested("Set", 17)
        << QStringLiteral("mehr als 16 Ebenen ineinander, die Grenze für Parametersets");
    QTest::newRow("parameter set, 65 537 elements")
        << Reader::ParamSet << wide("Set", 65'537)
        << QStringLiteral("mehr als 65536 Elemente, die Grenze für Parametersets");
    // The limit itself, root included, is still read; the row with 65 537 is one element more.
    QTest::newRow("parameter set, 65 536 elements") << Reader::ParamSet << wide("Set", 65'536) << QString();
    QTest::newRow("parameter set, over the size") << Reader::ParamSet << QByteArray(1024 * 1024 + 1, ' ')
                                                  << QStringLiteral("größer als 1 MB, die Grenze für Parametersets");
}

void TestFileLimits::xmlReaders()
{
    QFETCH(Reader, reader);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, refused);
    // One comparison covers both outcomes: an accepted input must give an empty text, a refused
    // one exactly the words of its limit.
    QCOMPARE(refusal(reader, bytes), refused);
}

// The property dialog's import reads the file through the limit.
void TestFileLimits::deviceFileBySize()
{
    const QString path = dir.filePath(QStringLiteral("device.xml"));
    // The helper's device belongs to the test and is deleted once its file text has been taken.
    Device *source = DeviceFileHelpers::marked(QStringLiteral("Solvane"));
    QByteArray bytes = DeviceFileHelpers::singleFile(source);
    delete source;
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A real device document comes first and blanks may follow a root element, so the file
        // stays well-formed and only its 4 194 305 bytes can be the reason for refusal.
        QCOMPARE(f.write(bytes), qint64(bytes.size()));
        // Blanks after the document up to one byte past the limit.
        QCOMPARE(f.write(QByteArray(4 * 1024 * 1024 + 1 - bytes.size(), ' ')), qint64(4 * 1024 * 1024 + 1 - bytes.size()));
    }
    Solvane device;
    const DeviceImport::Result r = DeviceImport::importFile(path, &device, false);
    QCOMPARE(r.status, DeviceImport::Status::OverLimit);
    QCOMPARE(r.errorText, QStringLiteral("größer als 4 MB, die Grenze für Gerätedateien"));
    // The refusal has to come before anything is taken over into the device.
    QVERIFY(!r.applied);
}

QTEST_GUILESS_MAIN(TestFileLimits)
#include "test_filelimits.moc"
