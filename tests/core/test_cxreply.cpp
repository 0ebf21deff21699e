/*
 * Builds raw reply datagrams byte by byte, runs them through CxReply::decode() and compares the
 * getters of the device that was filled. A test takes a controller from makeController() and bytes
 * from reply(), overwrites the offsets it cares about and decodes; the offsets in the tests thus
 * pin down the wire layout. Tests keep their device and bytes local. The one thing that reaches
 * outside a test is the translator, installed in the application for the English rows and removed
 * again by the same test.
 */
#include "devicehelpers.h"
#include "replybytes.h"

#include "model/wire/codetables.h"
#include "model/wire/cxreply.h"

#include <QCoreApplication>
#include <QTranslator>
#include <QtTest>

#include <memory>

using namespace ReplyBytes;

namespace {

// The product type has to be set: decode() leaves a Caldrix with another product unchanged, as the
// "other product" row of rejected_data() shows.
std::unique_ptr<Caldrix> makeController()
{
    auto d = std::make_unique<Caldrix>();
    d->setProduct_type(QStringLiteral("OemQuvCaldrix"));
    return d;
}

// The default is the shortest length that decode() takes, so the field tests also prove that no
// byte beyond it is needed.
QByteArray reply(int length = CxReply::MinLength)
{
    return datagram(CxReply::OpCode, length);
}

// Start of parameter set k, counted from 0. Within a set the tests use 31 name bytes at +0, the
// DMX count at +31 and 68 parameter bytes from +32.
int setBase(int k)
{
    return CxReply::ParameterSetOffset + k * CxReply::ParameterSetSize;
}

// Start of patch device entry k, counted from 0; patchDevice() writes the fields from +0 to +11.
int patchBase(int k)
{
    return CxReply::PatchDeviceOffset + k * CxReply::PatchDeviceSize;
}

// The English translation of the diagnosis texts, as the program's English
// translation file gives it.
class EnglishDiagnosis : public QTranslator
{
public:
    // A QTranslator without a loaded file reports itself as empty, and installTranslator() returns
    // false for an empty one. Without this override the QVERIFY in diagnosis() would fail.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char * = nullptr, int = -1) const override
    {
        // A null string means "no translation" to Qt, which then falls back to the source text.
        // Texts of other contexts therefore stay as they are.
        if (qstrcmp(context, CodeTables::TranslationContext) != 0)
            return {};
        static const QHash<QByteArray, QString> english = {
            {"Datenaustausch", QStringLiteral("Data exchange")},
            {"nicht existent", QStringLiteral("not existent")},
            {"nicht bereit", QStringLiteral("not ready")},
            {"Konfigurationsfehler", QStringLiteral("Configuration error")},
            {"Fehler", QStringLiteral("Error")},
            {"Parameterfehler", QStringLiteral("Parameter error")},
        };
        // An unknown source gives a null string too, so it is shown untranslated.
        return english.value(QByteArray(source));
    }
};

} // namespace

// QtTest runs the private slots as tests; a slot whose name ends in _data fills the table for the
// test of the same name and is not run by itself.
class TestCxReply : public QObject
{
    Q_OBJECT
private slots:
    void baud_data();
    void baud();
    void busFields();
    void yokeFields();
    void parameterSets();
    void patchDevice();
    void parameterName_data();
    void parameterName();
    void diagnosis_data();
    void diagnosis();
    void rejected_data();
    void rejected();
};

// Runs 14 codes in both languages, 28 rows. The expected text does not depend on the language, so
// a baud text that went through the translator and changed would be noticed.
void TestCxReply::baud_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("expected"); // empty: unchanged

    const struct { int code; const char *text; } rows[] = {
        {0, "9600 bps"}, {1, "19200 bps"}, {2, "93750 bps"}, {3, "187.5 kbps"},
        {4, "500 kbps"}, {5, "750 kbps"}, {6, "1.5 Mbps"}, {7, "3 Mbps"},
        {8, "6 Mbps"}, {9, "12 Mbps"}, {10, "??"}, {11, "45.45 kbps"},
        {12, nullptr}, {255, nullptr},
    };
    for (bool english : {false, true}) {
        for (const auto &r : rows) {
            QTest::addRow("%s %d", english ? "en" : "de", r.code)
                << english << r.code << (r.text ? QString::fromUtf8(r.text) : QString());
        }
    }
}

// Decodes one code from byte 17. Code 3, for example, must replace "before" with "187.5 kbps",
// while code 12 must leave "before" standing.
void TestCxReply::baud()
{
    QFETCH(bool, english);
    QFETCH(int, code);
    QFETCH(QString, expected);

    EnglishDiagnosis translator;
    if (english)
        QCoreApplication::installTranslator(&translator);
    auto d = makeController();
    d->setBaud(QStringLiteral("before"));
    QByteArray bytes = reply();
    put8(bytes, 17, code);
    CxReply::decode(bytes, d.get());
    // Removed ahead of the comparison, because a failing QCOMPARE returns from the function at
    // once.
    if (english)
        QCoreApplication::removeTranslator(&translator);
    QCOMPARE(d->getBaud(), expected.isEmpty() ? QStringLiteral("before") : expected);
}

// The high values show that the one- and two-byte fields here are unsigned: 0xFE must come out as
// 254 and 0x80 as 128, not as negative numbers. The target rotation time is the signed exception.
void TestCxReply::busFields()
{
    auto d = makeController();
    QByteArray bytes = reply();
    put8(bytes, 16, 0xFE);
    put16(bytes, 18, 0xFFFF);
    put16(bytes, 20, 12);
    put16(bytes, 22, 300);
    put8(bytes, 24, 0x80);
    put8(bytes, 25, 7);
    // Four bytes, high byte first, read as a signed number: FFFFFFFE is -2. The second pass below
    // uses 00018000, which is 65536 + 32768 = 98304.
    putBytes(bytes, 26, QByteArray::fromHex("FFFFFFFE"));
    put8(bytes, 30, 10);
    put8(bytes, 31, 125);
    put8(bytes, 32, 3);
    // The flag is normalised: a byte of 2 must be stored as 1.
    put8(bytes, 33, 2);
    put16(bytes, 34, 6);
    put16(bytes, 36, 0x1234);
    put16(bytes, 38, 0x8000);
    put16(bytes, 40, 0xAAAA); // not used
    put16(bytes, 46, 65535);
    CxReply::decode(bytes, d.get());

    QCOMPARE(d->getProfibusMaster(), 0xFE);
    QCOMPARE(d->getTSL(), 65535);
    QCOMPARE(d->getMin_Tsdr(), 12);
    QCOMPARE(d->getMax_Tsdr(), 300);
    QCOMPARE(d->getTquiet(), 128);
    QCOMPARE(d->getTset(), 7);
    QCOMPARE(d->getTargetRotationTime(), -2);
    QCOMPARE(d->getGAP(), 10);
    QCOMPARE(d->getHighestStation(), 125);
    QCOMPARE(d->getMaxRetries(), 3);
    QCOMPARE(d->getBP_Flag(), quint8(1));
    QCOMPARE(d->getMinSlaveInterval(), 6);
    QCOMPARE(d->getPollTimeout(), 0x1234);
    QCOMPARE(d->getDataControlTime(), 0x8000);
    QCOMPARE(d->getWatchdogTime(), 65535);
    QCOMPARE(d->getReply_type(), QStringLiteral("QUV-CXReply"));

    // Decoding again into the same device must overwrite the earlier values, so the flag has to
    // fall back from 1 to 0.
    put8(bytes, 33, 0);
    putBytes(bytes, 26, QByteArray::fromHex("00018000"));
    CxReply::decode(bytes, d.get());
    QCOMPARE(d->getBP_Flag(), quint8(0));
    QCOMPARE(d->getTargetRotationTime(), 98304);
}

// In this block the single bytes are signed, unlike those in busFields(): 0x80 gives -128 here and
// 128 there. The two-byte fields remain unsigned.
void TestCxReply::yokeFields()
{
    auto d = makeController();
    QByteArray bytes = reply();
    put8(bytes, 1048, 0x80);
    put8(bytes, 1049, 0xFF);
    put8(bytes, 1050, 12);
    put8(bytes, 1051, 0x7F);
    put8(bytes, 1052, 0x81);
    // The fields are packed without alignment: this two-byte value starts at the odd offset 1053
    // and the next field follows directly at 1055.
    put16(bytes, 1053, 0x3FFF);
    // 0xF9 is 249, as a signed byte 249 - 256 = -7.
    put8(bytes, 1055, 0xF9);
    put16(bytes, 1056, 0xFFFF);
    put16(bytes, 1058, 256);
    CxReply::decode(bytes, d.get());

    QCOMPARE(d->getSlaveCount(), -128);
    QCOMPARE(d->getYoke_Start(), -1);
    QCOMPARE(d->getYoke_Axis(), 12);
    QCOMPARE(d->getDMX_Start(), 127);
    QCOMPARE(d->getDMX_Channel(), -127);
    QCOMPARE(d->getControlMask(), quint16(0x3FFF));
    QCOMPARE(d->getMA_Buffer(), -7);
    QCOMPARE(d->getMA_TriggerSend(), 65535);
    QCOMPARE(d->getMA_TriggerRec(), 256);
}

// The device's list decides how many sets are taken over. The reply carries ten, the list has four
// entries, and decode() must neither grow the list nor write past its end.
void TestCxReply::parameterSets()
{
    auto d = makeController();
    d->resizeParameterSet(4); // sets 4 to 9 of the reply have no entry
    QByteArray bytes = reply();
    QByteArray params;
    // The values run from 200 down to 133. They all differ, so a shifted copy shows up, and they
    // all lie above 127, so the top bit has to survive.
    for (int i = 0; i < 68; ++i)
        params.append(char(200 - i));
    for (int k = 0; k < 10; ++k) {
        putBytes(bytes, setBase(k), QStringLiteral("Set %1 \u00fc").arg(k).toUtf8());
        // The count is a signed byte: 0xF0 + k is stored as -16 + k, so set 3 gives -13.
        put8(bytes, setBase(k) + 31, 0xF0 + k);
        putBytes(bytes, setBase(k) + 32, params);
    }
    // A name that fills its field exactly.
    putBytes(bytes, setBase(3), QByteArray(31, 'N'));
    CxReply::decode(bytes, d.get());

    const QList<ParameterSet *> sets = d->getParameterSet();
    QCOMPARE(sets.size(), 4);
    for (int k = 0; k < 4; ++k) {
        // Set 3 has no padding, so the check for a zero byte after the name cannot hold for it;
        // its name is compared after the loop.
        if (k != 3) {
            // All 31 bytes, the padding zero bytes included.
            const QString name = QStringLiteral("Set %1 \u00fc").arg(k);
            QCOMPARE(sets.at(k)->getName().size(), 31 - (name.toUtf8().size() - name.size()));
            QVERIFY(sets.at(k)->getName().startsWith(name + QChar(0)));
        }
        QCOMPARE(sets.at(k)->getDMXCount(), -16 + k);
        QCOMPARE(sets.at(k)->getParameterBytes(), params);
    }
    QCOMPARE(sets.at(3)->getName(), QString(31, QLatin1Char('N')));
}

// Uses entry 29, the last of the 30 that diagnosis() fills, so an error in the entry size would
// add up and show. Signed and unsigned fields are mixed within the entry.
void TestCxReply::patchDevice()
{
    auto d = makeController();
    QByteArray bytes = reply();
    const int b = patchBase(29);
    put8(bytes, b + 0, 2);
    put8(bytes, b + 1, 0xFE);
    // The two bytes differ on purpose: read in the wrong order, 0x0201 (513) would become 0x0102
    // (258).
    put16(bytes, b + 2, 0x0201);
    put8(bytes, b + 4, 5);
    put16(bytes, b + 5, 0xFFFF);
    put8(bytes, b + 7, 0x80);
    put16(bytes, b + 8, 4711);
    // The diagnosis is sent as a code but stored as text; 6 must arrive as "Konfigurationsfehler".
    put8(bytes, b + 10, 6);
    put8(bytes, b + 11, 0xFF);
    CxReply::decode(bytes, d.get());

    const PatchDevice *p = d->getPatchDevice().at(29);
    QCOMPARE(p->getParam_Set(), 2);
    QCOMPARE(p->getYokeBuffer(), -2);
    QCOMPARE(p->getYokeStartAddress(), 0x0201);
    QCOMPARE(p->getExtraCh_Buffer(), 5);
    QCOMPARE(p->getExtraChannelStart(), 65535);
    QCOMPARE(p->getExtraChannelCount(), -128);
    QCOMPARE(p->getTelescopeNumber(), 4711);
    QCOMPARE(p->getTelescopeDiag(), QStringLiteral("Konfigurationsfehler"));
    QCOMPARE(p->getIO_Type(), -1);
}

// setByte is the raw byte, paramSet the same byte read as signed, for example 0xFF as -1. Numbers
// without an entry in the device's list, negative ones included, must give the NoParameterSet
// text.
void TestCxReply::parameterName_data()
{
    QTest::addColumn<int>("setByte");
    QTest::addColumn<int>("setCount");
    QTest::addColumn<int>("paramSet");
    QTest::addColumn<QString>("name");

    const QString none = QString::fromLatin1(CxReply::NoParameterSet);
    QTest::newRow("set 3") << 3 << 10 << 3 << "Set3";
    QTest::newRow("set 0") << 0 << 10 << 0 << "Set0";
    QTest::newRow("set 9") << 9 << 10 << 9 << "Set9";
    QTest::newRow("set 10") << 10 << 10 << 10 << none;
    QTest::newRow("set 127") << 0x7F << 10 << 127 << none;
    QTest::newRow("set -1") << 0xFF << 10 << -1 << none;
    QTest::newRow("set -128") << 0x80 << 10 << -128 << none;
    // The reply does carry a set 5, but the device lists only four; the list's size is the limit,
    // not the reply's ten sets.
    QTest::newRow("set 5 of 4 listed") << 5 << 4 << 5 << none;
}

// Checks that a patch device gets the name of the set it refers to. This relies on decode() having
// the names of the same reply at hand when it fills the patch devices.
void TestCxReply::parameterName()
{
    QFETCH(int, setByte);
    QFETCH(int, setCount);

    auto d = makeController();
    d->resizeParameterSet(setCount);
    // The old name makes sure that NoParameterSet is really written for a number out of range, not
    // that the field is merely skipped.
    for (PatchDevice *p : d->getPatchDevice())
        p->setParam_Name(QStringLiteral("before"));
    QByteArray bytes = reply();
    for (int k = 0; k < 10; ++k) {
        // The name the reply carries; padded with zero bytes to 31.
        QByteArray name = QStringLiteral("Set%1").arg(k).toUtf8();
        name.append(QByteArray(31 - name.size(), '\0'));
        putBytes(bytes, setBase(k), name);
    }
    put8(bytes, patchBase(7), setByte);
    CxReply::decode(bytes, d.get());

    const PatchDevice *p = d->getPatchDevice().at(7);
    QTEST(p->getParam_Set(), "paramSet");
    QFETCH(QString, name);
    // The decoded name keeps its padding; compare the visible part.
    QCOMPARE(p->getParam_Name().section(QChar(0), 0, 0), name);
    // The guard keeps the index valid: without it the row "set -1" would ask the list for entry
    // 255.
    if (name != QLatin1String(CxReply::NoParameterSet))
        QCOMPARE(p->getParam_Name(), d->getParameterSet().at(setByte)->getName());
}

// "stored" is the German text in both languages, "shown" the text in the current one. Codes 5 and
// 0xFF have no text, so the earlier "before" stays and must pass through the display function
// unchanged.
void TestCxReply::diagnosis_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("stored"); // empty: unchanged
    QTest::addColumn<QString>("shown");

    const struct { int code; const char *german; const char *english; } rows[] = {
        {0, "Datenaustausch", "Data exchange"},
        {1, "nicht existent", "not existent"},
        {2, "nicht bereit", "not ready"},
        {6, "Konfigurationsfehler", "Configuration error"},
        {32, "Fehler", "Error"},
        {0x42, "Parameterfehler", "Parameter error"},
        {5, nullptr, nullptr},
        {0xFF, nullptr, nullptr},
    };
    for (bool english : {false, true}) {
        for (const auto &r : rows) {
            const QString stored = r.german ? QString::fromUtf8(r.german) : QString();
            const QString shown = r.german ? QString::fromUtf8(english ? r.english : r.german)
                                           : QStringLiteral("before");
            QTest::addRow("%s %d", english ? "en" : "de", r.code) << english << r.code << stored << shown;
        }
    }
}

// Follows a code through decoding, display and back: 32 is stored as "Fehler", shown as "Error" in
// English, and both texts must lead back to 32.
void TestCxReply::diagnosis()
{
    QFETCH(bool, english);
    QFETCH(int, code);
    QFETCH(QString, stored);
    QFETCH(QString, shown);

    EnglishDiagnosis translator;
    if (english)
        QVERIFY(QCoreApplication::installTranslator(&translator));
    auto d = makeController();
    for (PatchDevice *p : d->getPatchDevice())
        p->setTelescopeDiag(QStringLiteral("before"));
    QByteArray bytes = reply();
    // Fills the code into all 30 entries, since the loop below checks every patch device of the
    // controller.
    for (int k = 0; k < 30; ++k)
        put8(bytes, patchBase(k) + 10, code);
    CxReply::decode(bytes, d.get());

    for (const PatchDevice *p : d->getPatchDevice()) {
        // Stored in German whatever the language; translated for display.
        QCOMPARE(p->getTelescopeDiag(), stored.isEmpty() ? QStringLiteral("before") : stored);
        QCOMPARE(CodeTables::telescopeDiagDisplay(p->getTelescopeDiag()), shown);
    }
    // Codes without a text have nothing to be looked up by. The lookups run while the translator
    // is still installed, as the shown text may be English.
    if (!stored.isEmpty()) {
        QCOMPARE(CodeTables::telescopeDiagCode(stored), std::optional<int>(code));
        QCOMPARE(CodeTables::telescopeDiagCode(shown), std::optional<int>(code));
    }
    // If a check above fails, this line is not reached; the QTranslator destructor then takes the
    // translator out of the application.
    if (english)
        QCoreApplication::removeTranslator(&translator);
}

// Length, class and product must all fit. 1420 bytes is the lower limit and 1419 is one too few,
// while surplus bytes as in the 1500 row do no harm.
void TestCxReply::rejected_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("product");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("decoded");

    QTest::newRow("1420 bytes") << "Caldrix" << "OemQuvCaldrix" << 1420 << true;
    QTest::newRow("1500 bytes") << "Caldrix" << "OemQuvCaldrix" << 1500 << true;
    QTest::newRow("1419 bytes") << "Caldrix" << "OemQuvCaldrix" << 1419 << false;
    QTest::newRow("18 bytes") << "Caldrix" << "OemQuvCaldrix" << 18 << false;
    QTest::newRow("empty") << "Caldrix" << "OemQuvCaldrix" << 0 << false;
    QTest::newRow("not promoted") << "Device" << "OemQuvCaldrix" << 1420 << false;
    QTest::newRow("other product") << "Caldrix" << "OemQuvBrontel" << 1420 << false;
    QTest::newRow("gateway") << "Brontel" << "OemQuvBrontel" << 1420 << false;
}

// A refused reply must leave the device as it was, which is checked against a copy taken before
// decoding.
void TestCxReply::rejected()
{
    QFETCH(QString, className);
    QFETCH(QString, product);
    QFETCH(int, length);
    QFETCH(bool, decoded);

    std::unique_ptr<Device> d(DeviceHelpers::make(className));
    d->setProduct_type(product);
    std::unique_ptr<Device> before(cloneDevice(d.get()));
    // Built with at least 1500 bytes even for the short rows, so that the writes below stay inside
    // the array; left() cuts it to the length under test afterwards.
    QByteArray bytes = reply(qMax(length, 1500));
    put8(bytes, 16, 9);
    // A field of the last patch device entry, so the accepted rows prove that the reply was
    // decoded to its end.
    put8(bytes, patchBase(29) + 11, 4);
    CxReply::decode(bytes.left(length), d.get());

    if (decoded) {
        auto *c = qobject_cast<Caldrix *>(d.get());
        QCOMPARE(c->getProfibusMaster(), 9);
        QCOMPARE(c->getPatchDevice().at(29)->getIO_Type(), 4);
        QCOMPARE(c->getReply_type(), QStringLiteral("QUV-CXReply"));
    } else {
        QVERIFY(DeviceHelpers::sameFields(before.get(), d.get()));
    }
    // A null device must be tolerated; the check is simply that the call returns.
    CxReply::decode(bytes, nullptr);
}

// Creates a QCoreApplication without a GUI, which installTranslator() needs. The moc file is
// included because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestCxReply)
#include "test_cxreply.moc"
