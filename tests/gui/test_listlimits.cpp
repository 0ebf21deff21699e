// Device lists far larger than any real one, loaded through the main
// window: each is refused by name (the limit it went past) before the
// program keeps it, the list shown stays, and the program's memory stays
// near where it was, read from /proc/self/status; the next real list loads.
// The files are made by the test in a folder of its own. No sockets.

#include "core/devicefilehelpers.h"
#include "core/testhome.h"
#include "gui/mainframeaccess.h"
#include "gui/scriptedfiles.h"
#include "ui_mainframe.h"

#include "files/core/readlimits.h"
#include "files/fileui.h"
#include "sim/fakeartnetlink.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using A = MainFrameAccess;

namespace {

using ScriptedFiles::logLines;
using ScriptedFileUi = ScriptedFiles::Ui;

// A line of /proc/self/status in bytes ("VmRSS", "VmHWM"); -1 when absent.
qint64 statusBytes(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(QByteArray(key) + ':'))
            return line.mid(qstrlen(key) + 1).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

// Starts the peak (VmHWM) afresh at what the process holds now.
bool resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

// The lines of one device's part of a list, between its entry's tags.
QByteArray deviceLines()
{
    Device *d = DeviceFileHelpers::marked(QStringLiteral("Solvane"));
    d->setIP(QStringLiteral("127.0.0.9"));
    d->setShortname(QStringLiteral("huge"));
    const QByteArray list = DeviceFileHelpers::listFile({d});
    delete d;
    const qsizetype from = list.indexOf("<Entry0>") + qstrlen("<Entry0>");
    return list.mid(from, list.indexOf("</Entry0>") - from);
}

QByteArray entry(int index, const QByteArray &inner)
{
    const QByteArray tag = "Entry" + QByteArray::number(index);
    return "<" + tag + ">" + inner + "</" + tag + ">\n";
}

QByteArray unknownElements(int count, int valueBytes)
{
    const QByteArray one = "<Unknown a=\"" + QByteArray(valueBytes, 'v') + "\" b=\"1\" c=\"2\" d=\"3\"/>\n";
    QByteArray out;
    out.reserve(one.size() * count);
    for (int i = 0; i < count; ++i)
        out += one;
    return out;
}

const QByteArray Head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Listroot>\n";
const QByteArray Tail = "</Listroot>\n";

enum class Made { Fifty, ManyUnknown, Nested, ManyDevices };

QByteArray made(Made kind)
{
    const QByteArray device = deviceLines();
    switch (kind) {
    case Made::Fifty:
        // One device and 250 000 elements it does not know: 50 MB.
        return Head + entry(0, device + unknownElements(250'000, 180)) + Tail;
    case Made::ManyUnknown:
        // The same elements, short: well under the size limit.
        return Head + entry(0, device + unknownElements(250'000, 1)) + Tail;
    case Made::Nested: {
        QByteArray deep;
        for (int i = 0; i < 100'000; ++i)
            deep += "<N>";
        for (int i = 0; i < 100'000; ++i)
            deep += "</N>";
        return Head + entry(0, device + deep) + Tail;
    }
    case Made::ManyDevices: {
        QByteArray out = Head;
        const QByteArray unknown = unknownElements(3000, 1);
        for (int i = 0; i < 150; ++i)
            out += entry(i, device + unknown);
        return out + Tail;
    }
    }
    return {};
}

constexpr qint64 MB = 1024 * 1024;
// What a refused list may cost at most, peak and after: the file is never
// held whole, nor its elements.
#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer's redzones and quarantine hold about three times the
// heap; 1.2 GB stays far beyond it.
constexpr qint64 MemoryBound = 192 * MB;
#else
constexpr qint64 MemoryBound = 64 * MB;
#endif

} // namespace

Q_DECLARE_METATYPE(Made)

class TestListLimits : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void refusedByName_data();
    void refusedByName();

private:
    QTemporaryDir home;
    QTemporaryDir settingsDir;
    QTemporaryDir work;
};

void TestListLimits::initTestCase()
{
    QVERIFY(TestHome::use(home));
    QVERIFY(settingsDir.isValid());
    QVERIFY(work.isValid());
    QCoreApplication::setOrganizationName(QStringLiteral("LumivarkTest"));
    QCoreApplication::setApplicationName(QStringLiteral("test_listlimits"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
}

void TestListLimits::refusedByName_data()
{
    using K = ReadLimits::Kind;
    QTest::addColumn<Made>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("50 MB, one device") << Made::Fifty << ReadLimits::tooLargeText(K::DeviceList);
    QTest::newRow("250 000 unknown elements of one device")
        << Made::ManyUnknown << ReadLimits::tooManyDeviceElementsText(K::DeviceList);
    QTest::newRow("100 000 levels deep") << Made::Nested << ReadLimits::tooDeepText(K::DeviceList);
    QTest::newRow("450 000 elements of 150 devices") << Made::ManyDevices << ReadLimits::tooManyElementsText(K::DeviceList);
}

void TestListLimits::refusedByName()
{
    QFETCH(Made, kind);
    QFETCH(QString, reason);
    // The words the refusal must use, spelled out once.
    const QHash<Made, QString> words{
        {Made::Fifty, QStringLiteral("größer als 32 MB, die Grenze für Gerätelisten")},
        {Made::ManyUnknown, QStringLiteral("mehr als 4096 Elemente für ein Gerät, die Grenze für Gerätelisten")},
        {Made::Nested, QStringLiteral("mehr als 16 Ebenen ineinander, die Grenze für Gerätelisten")},
        {Made::ManyDevices, QStringLiteral("mehr als 400000 Elemente, die Grenze für Gerätelisten")},
    };
    QCOMPARE(reason, words.value(kind));

    const QString bigPath = work.filePath(QStringLiteral("big.xml"));
    {
        QFile big(bigPath);
        QVERIFY(big.open(QIODevice::WriteOnly));
        const QByteArray bytes = made(kind);
        if (kind == Made::Fifty)
            QVERIFY(bytes.size() > 50 * 1000 * 1000);
        QCOMPARE(big.write(bytes), qint64(bytes.size()));
    }
    // A real list of two devices, loaded before and after.
    QList<Device *> two;
    for (const auto &[cls, name] : {std::pair{"Solvane", "alpha"}, std::pair{"Ostavi", "beta"}}) {
        Device *d = DeviceFileHelpers::marked(QLatin1String(cls));
        d->setIP(QStringLiteral("127.0.0.%1").arg(10 + two.size()));
        d->setShortname(QLatin1String(name));
        two.append(d);
    }
    const QString smallPath = work.filePath(QStringLiteral("small.xml"));
    {
        QFile small(smallPath);
        QVERIFY(small.open(QIODevice::WriteOnly));
        small.write(DeviceFileHelpers::listFile({two.at(0), two.at(1)}));
    }
    qDeleteAll(two);

    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    auto files = std::make_shared<ScriptedFileUi>();
    frame.setFileUi(files);
    const auto listed = [&frame] { return A::deviceList(frame).lock().devices().size(); };
    files->answer = smallPath;
    A::ui(frame).actionloadlist->trigger();
    QCOMPARE(listed(), 2);
    QVERIFY2(files->boxes.isEmpty(), qPrintable(files->boxes.join('\n')));

    const qint64 before = statusBytes("VmRSS");
    QVERIFY(before > 0);
    QVERIFY(resetPeak());
    const qsizetype logged = logLines(frame).size();
    files->answer = bigPath;
    A::ui(frame).actionloadlist->trigger();
    const qint64 peak = statusBytes("VmHWM");
    const QString line = QStringLiteral("Geräteliste nicht geladen: %1 (%2)").arg(bigPath, reason);
    QCOMPARE(files->boxes, QStringList{QStringLiteral("Datei zu groß | ") + line});
    QCOMPARE(logLines(frame).mid(logged), QStringList{line});
    // The list shown stays as it was.
    QCOMPARE(listed(), 2);
    QVERIFY2(peak - before < MemoryBound,
             qPrintable(QStringLiteral("peak %1 MB over %2 MB").arg((peak - before) / MB).arg(before / MB)));

    files->boxes.clear();
    files->answer = smallPath;
    A::ui(frame).actionloadlist->trigger();
    QCOMPARE(listed(), 2);
    QVERIFY2(files->boxes.isEmpty(), qPrintable(files->boxes.join('\n')));
    const qint64 after = statusBytes("VmRSS");
    QVERIFY2(after - before < MemoryBound,
             qPrintable(QStringLiteral("%1 MB after, %2 MB before").arg(after / MB).arg(before / MB)));
    QFile::remove(bigPath);
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestListLimits tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "test_listlimits.moc"
