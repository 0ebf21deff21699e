/*
 * Checks the tables and functions that turn wire codes into texts and back, mostly as data-driven
 * tests in which a _data slot supplies rows and the slot of the same name runs once per row. Plain
 * code tables are tested first, then the field-level decoder and encoder built on them, then the
 * values that are computed or combined: screen bytes, dimmer loads, timings, protocol pairs and
 * diagnoses. The recurring rule is that a text from the decoder, once encoded, must decode to the
 * same text, though the code itself may change. Just one test alters shared state: it installs a
 * translator in the application and removes it again.
 */
#include "model/wire/codetables.h"

#include <QtTest>
#include <QTranslator>

using namespace CodeTables;

// Readable failure messages (found through the QString template argument).
char *toString(const std::optional<QString> &v)
{
    // Quotes around a present value keep an empty text apart from an absent one in the failure
    // output. QTest::toString allocates the result, and QTest frees it after printing.
    return QTest::toString(v ? QStringLiteral("\"%1\"").arg(*v) : QStringLiteral("(absent)"));
}

// The declarations let these types serve as data columns, which QTest stores and fetches by meta
// type.
Q_DECLARE_METATYPE(const CodeTable *)
Q_DECLARE_METATYPE(CodeTables::CodedField)
Q_DECLARE_METATYPE(CodeTables::TimingDevice)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<int>)

namespace {

// An in-memory translation: every diagnosis source text gets a marked form,
// so that a test can tell translated from untranslated text without a .qm.
class MarkTranslator : public QTranslator
{
public:
    // Wraps a source text as "<text>" within the one context. For other contexts it returns a null
    // string, which Qt takes as no translation found and passes on to the next translator or the
    // source text.
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        // Wrapping the pointer in a QByteArray compares the characters; two plain pointers would
        // be compared by address.
        if (QByteArray(context) != TranslationContext)
            return QString();
        return QStringLiteral("<%1>").arg(QString::fromUtf8(sourceText));
    }
    // A QTranslator that has loaded no file calls itself empty, and installTranslator then reports
    // failure. This one makes its texts in code, so it has to say that it is not empty.
    bool isEmpty() const override { return false; }
};

// Pairs a table with the label its test row gets, since a table is passed around here by address
// and that says nothing in a failure message.
struct NamedTable
{
    const char *name;
    const CodeTable *table;
};

// The tables that tableRoundTrip walks. A new table needs a line here to get the general
// round-trip check; the entries rows test single codes only.
const NamedTable allTables[] = {
    {"IpModeCode", &IpModeCode},
    {"NetProtocolCode", &NetProtocolCode},
    {"NetRateCode", &NetRateCode},
    {"DisplayTimeoutCode", &DisplayTimeoutCode},
    {"SyslogLevelCode", &SyslogLevelCode},
    {"SLModeCode", &SLModeCode},
    {"SaveBufferCode", &SaveBufferCode},
    {"FilterCode", &FilterCode},
    {"RmFanspeedCode", &RmFanspeedCode},
    {"GatewayFanspeedCode", &GatewayFanspeedCode},
    {"FanControlCode", &FanControlCode},
    {"DevProfileCode", &DevProfileCode},
    {"BatteryCode", &BatteryCode},
    {"DimCurveCode", &DimCurveCode},
    {"FadeTimeCode", &FadeTimeCode},
    {"BaudCode", &BaudCode},
};

// The fields that fieldsAgree walks. Several fields can share one table and still differ in their
// fallback, as Screentimeout and Menutimeout do, so the check runs per field and not per table.
const CodedField allFields[] = {
    CodedField::IPmode,         CodedField::Protocol,       CodedField::Net_rate,
    CodedField::Screentimeout,  CodedField::Menutimeout,    CodedField::SLXDim_Timeout,
    CodedField::SLXPageTimeout, CodedField::Log_prio,       CodedField::Def_screen,
    CodedField::QuennicRM_Fanspeed, CodedField::Brontel_Fanspeed, CodedField::Fan_Control,
    CodedField::Dev_Profile,    CodedField::Filter,         CodedField::SLMode,
    CodedField::SLXSavebuffer,  CodedField::Akku,           CodedField::Dim_Curve,
    CodedField::Fade_In,        CodedField::Fade_Out,       CodedField::Baud,
    CodedField::TelescopeDiag,
};

// This is the micro sign U+00B5. The Greek letter mu, U+03BC, looks the same but compares unequal,
// so the escape pins down which one the timing texts use.
const QString mu = QStringLiteral("\u00B5");

} // namespace

class TestCodeTables : public QObject
{
    Q_OBJECT
private slots:
    void tableRoundTrip_data();
    void tableRoundTrip();
    void entries_data();
    void entries();
    void unknownCodes_data();
    void unknownCodes();
    void manyToOne_data();
    void manyToOne();
    void fieldsAgree_data();
    void fieldsAgree();
    void screenText_data();
    void screenText();
    void screenWriter_data();
    void screenWriter();
    void screenByteRoundTrip_data();
    void screenByteRoundTrip();
    void screenKindChoice_data();
    void screenKindChoice();
    void outsideTableWrite_data();
    void outsideTableWrite();
    void dimmerLoad_data();
    void dimmerLoad();
    void timingRead_data();
    void timingRead();
    void timingWrite_data();
    void timingWrite();
    void timingRoundTrip();
    void stretchInFps_data();
    void stretchInFps();
    void protocol_data();
    void protocol();
    void protocolParts();
    void diagnosisLanguages();
    void diagnosisTranslatedAtLookup();
};

void TestCodeTables::tableRoundTrip_data()
{
    QTest::addColumn<const CodeTable *>("table");
    for (const NamedTable &t : allTables)
        QTest::newRow(t.name) << t.table;
}

// Tests both lists of a table. writes() holds the text-to-code pairs, reads() the code-to-text
// pairs, and reads() may hold several codes for one text. Hence the first loop demands the exact
// code back and the second only the same text.
void TestCodeTables::tableRoundTrip()
{
    QFETCH(const CodeTable *, table);
    QVERIFY(!table->writes().empty());
    // Every text that can be written reads back as itself.
    for (const Entry &e : table->writes()) {
        const QString text = QString::fromUtf8(e.text);
        const std::optional<int> code = table->code(text);
        // A failed QVERIFY2 returns from the test, so the optional is not dereferenced below
        // without a value.
        QVERIFY2(code, e.text);
        QCOMPARE(*code, e.code);
        QCOMPARE(table->text(*code), std::optional<QString>(text));
    }
    // Every code that can be read writes a code that reads the same text.
    for (const Entry &e : table->reads()) {
        const std::optional<QString> text = table->text(e.code);
        QVERIFY(text);
        const std::optional<int> code = table->code(*text);
        QVERIFY2(code, e.text);
        // Comparing codes would be too strict here. Rail-mount fan code 1 reads "Auto", "Auto"
        // writes 3, and 3 reads "Auto" again: the code changed, the text did not.
        QCOMPARE(table->text(*code), text);
    }
    QCOMPARE(table->texts().size(), qsizetype(table->writes().size()));
}

// Each row must hold in both directions, so only codes that their own text writes belong here.
// Filter code 3, for example, reads "off" but "off" writes 1; such codes are rows of manyToOne.
void TestCodeTables::entries_data()
{
    QTest::addColumn<const CodeTable *>("table");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");

    QTest::newRow("ip manual") << &IpModeCode << 0 << "Manual";
    QTest::newRow("ip 198.51") << &IpModeCode << 7 << "198.51.100.0/24";
    QTest::newRow("ip dhcp") << &IpModeCode << 9 << "DHCP";
    QTest::newRow("ip link local") << &IpModeCode << 10 << "Link Local, 169.254.0.0/16";
    QTest::newRow("protocol art-net") << &NetProtocolCode << 0 << "Art-Net";
    QTest::newRow("protocol sacn") << &NetProtocolCode << 4 << "sACN";
    QTest::newRow("protocol gma2") << &NetProtocolCode << 6 << "GMA2";
    QTest::newRow("rate 20ms") << &NetRateCode << 0 << "20ms";
    // Decimal comma and spacing are part of the text and differ between tables: the net rate is
    // written "0,5s", the fade time further down "0,5 s".
    QTest::newRow("rate 0,5s") << &NetRateCode << 7 << "0,5s";
    QTest::newRow("rate 4s") << &NetRateCode << 11 << "4s";
    QTest::newRow("timeout off") << &DisplayTimeoutCode << 0 << "off";
    QTest::newRow("timeout 1min") << &DisplayTimeoutCode << 3 << "1min";
    QTest::newRow("timeout 45min") << &DisplayTimeoutCode << 10 << "45min";
    QTest::newRow("timeout 24h") << &DisplayTimeoutCode << 18 << "24h";
    QTest::newRow("syslog emergency") << &SyslogLevelCode << 0 << "EMERGENCY";
    QTest::newRow("syslog warning") << &SyslogLevelCode << 4 << "WARNING";
    QTest::newRow("syslog debug") << &SyslogLevelCode << 7 << "DEBUG";
    QTest::newRow("sl profibus") << &SLModeCode << 0 << "Profibus";
    QTest::newRow("sl keyboard + 14") << &SLModeCode << 6 << "Keyboard + 14 In";
    QTest::newRow("sl keyboard+art-net") << &SLModeCode << 8 << "Keyboard+Art-Net";
    QTest::newRow("save out 1") << &SaveBufferCode << 0 << "Out 1";
    QTest::newRow("save all") << &SaveBufferCode << 8 << "all";
    QTest::newRow("filter invers") << &FilterCode << 0 << "invers";
    QTest::newRow("filter ignore/invers") << &FilterCode << 4 << "ignore/invers";
    QTest::newRow("filter ignore") << &FilterCode << 6 << "ignore";
    QTest::newRow("rm fan slow") << &RmFanspeedCode << 4 << "Slow";
    QTest::newRow("rm fan full") << &RmFanspeedCode << 7 << "Full";
    QTest::newRow("gw fan silent") << &GatewayFanspeedCode << 1 << "Silent";
    QTest::newRow("gw fan normal") << &GatewayFanspeedCode << 3 << "Normal";
    QTest::newRow("dimmer fan 1+2 cool") << &FanControlCode << 6 << "1+2 Cool";
    QTest::newRow("dimmer fan 1 silent") << &FanControlCode << 1 << "1 Silent";
    QTest::newRow("profile booster") << &DevProfileCode << 1 << "DMX/RDM Booster 1-12";
    QTest::newRow("profile 13 in") << &DevProfileCode << 3 << "DMX to Network 13 in";
    QTest::newRow("battery error") << &BatteryCode << 0 << "Error";
    QTest::newRow("battery ext") << &BatteryCode << 4 << "Ext. supply, loading";
    QTest::newRow("curve linear") << &DimCurveCode << 0 << "Linear";
    QTest::newRow("curve tv/bbc") << &DimCurveCode << 3 << "TV/BBC";
    QTest::newRow("curve led 3w") << &DimCurveCode << 15 << "LED 3W";
    // Zero has no unit in this table. "0 ms" is not an entry, and outsideTableWrite expects a
    // warning for it.
    QTest::newRow("fade 0") << &FadeTimeCode << 0 << "0";
    QTest::newRow("fade 90 ms") << &FadeTimeCode << 9 << "90 ms";
    QTest::newRow("fade 0,5 s") << &FadeTimeCode << 14 << "0,5 s";
    QTest::newRow("fade 2 s") << &FadeTimeCode << 20 << "2 s";
    QTest::newRow("fade 10 s") << &FadeTimeCode << 28 << "10 s";
    QTest::newRow("fade 100 s") << &FadeTimeCode << 37 << "100 s";
    QTest::newRow("baud 500k") << &BaudCode << 4 << "500 kbps";
    QTest::newRow("baud 1.5M") << &BaudCode << 6 << "1.5 Mbps";
    // The question marks are a regular entry with a code of its own. Code 12, by contrast, has no
    // entry and decodes to nothing.
    QTest::newRow("baud ??") << &BaudCode << 10 << "??";
    QTest::newRow("baud 45.45k") << &BaudCode << 11 << "45.45 kbps";
}

void TestCodeTables::entries()
{
    QFETCH(const CodeTable *, table);
    QFETCH(int, code);
    QFETCH(QString, text);
    QCOMPARE(table->text(code), std::optional<QString>(text));
    QCOMPARE(table->code(text), std::optional<int>(code));
}

// Codes beyond the tables. Screentimeout, Menutimeout and Net_rate answer with a fixed fallback
// text; the other fields here give no text at all, which the empty optional stands for.
void TestCodeTables::unknownCodes_data()
{
    QTest::addColumn<CodedField>("field");
    QTest::addColumn<int>("code");
    QTest::addColumn<std::optional<QString>>("expected");

    const std::optional<QString> unchanged;
    QTest::newRow("Screentimeout 19") << CodedField::Screentimeout << 19 << std::optional<QString>("1min");
    QTest::newRow("Screentimeout 255") << CodedField::Screentimeout << 255 << std::optional<QString>("1min");
    // Same code as in the Screentimeout row above but another fallback, so the fallback belongs to
    // the field.
    QTest::newRow("Menutimeout 19") << CodedField::Menutimeout << 19 << std::optional<QString>("30s");
    QTest::newRow("Net_rate 12") << CodedField::Net_rate << 12 << std::optional<QString>("0,5s");
    QTest::newRow("SLXDim_Timeout 19") << CodedField::SLXDim_Timeout << 19 << unchanged;
    QTest::newRow("SLXPageTimeout 200") << CodedField::SLXPageTimeout << 200 << unchanged;
    QTest::newRow("IPmode 11") << CodedField::IPmode << 11 << unchanged;
    QTest::newRow("Protocol 7") << CodedField::Protocol << 7 << unchanged;
    QTest::newRow("SLMode 9") << CodedField::SLMode << 9 << unchanged;
    QTest::newRow("SLXSavebuffer 9") << CodedField::SLXSavebuffer << 9 << unchanged;
    QTest::newRow("Filter 7") << CodedField::Filter << 7 << unchanged;
    QTest::newRow("Akku 5") << CodedField::Akku << 5 << unchanged;
    QTest::newRow("Dim_Curve 16") << CodedField::Dim_Curve << 16 << unchanged;
    QTest::newRow("Dim_Curve -1") << CodedField::Dim_Curve << -1 << unchanged;
    QTest::newRow("Fade_In 38") << CodedField::Fade_In << 38 << unchanged;
    QTest::newRow("Baud 12") << CodedField::Baud << 12 << unchanged;
    // The diagnosis codes have gaps: 5 is unknown although 2 and 6 on either side of it are known.
    QTest::newRow("TelescopeDiag 5") << CodedField::TelescopeDiag << 5 << unchanged;
    // Each value from 0 to 255 has a screen text, so it takes a number beyond one byte to get
    // none.
    QTest::newRow("Def_screen 256") << CodedField::Def_screen << 256 << unchanged;
}

void TestCodeTables::unknownCodes()
{
    QFETCH(CodedField, field);
    QFETCH(int, code);
    QFETCH(std::optional<QString>, expected);
    QCOMPARE(decodeField(field, code), expected);
    // The fallback must be the same text that an unknown code decodes to, or none for both.
    QCOMPARE(decodeFallback(field), expected);
}

// Codes that share a text. The last column is the code this text is written with, and it need not
// be the lowest: "Auto" is read from 1, 2 and 3 but goes out as 3.
void TestCodeTables::manyToOne_data()
{
    QTest::addColumn<const CodeTable *>("table");
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("written");

    QTest::newRow("rm fan auto") << &RmFanspeedCode << QList<int>{1, 2, 3} << "Auto" << 3;
    QTest::newRow("gw fan cool") << &GatewayFanspeedCode << QList<int>{4, 6} << "Cool" << 4;
    QTest::newRow("gw fan full") << &GatewayFanspeedCode << QList<int>{5, 7} << "Full" << 5;
    QTest::newRow("filter off") << &FilterCode << QList<int>{1, 3, 5} << "off" << 1;
}

void TestCodeTables::manyToOne()
{
    QFETCH(const CodeTable *, table);
    QFETCH(QList<int>, codes);
    QFETCH(QString, text);
    QFETCH(int, written);
    for (int code : codes)
        QCOMPARE(table->text(code), std::optional<QString>(text));
    QCOMPARE(table->code(text), std::optional<int>(written));
}

void TestCodeTables::fieldsAgree_data()
{
    QTest::addColumn<CodedField>("field");
    for (CodedField f : allFields)
        QTest::newRow(qPrintable(fieldName(f))) << f;
}

void TestCodeTables::fieldsAgree()
{
    // What the writer sends for a decoded text reads back as that text: the
    // decoder and the writer never disagree. No in-table text warns.
    QFETCH(CodedField, field);
    // From here on any warning fails the test. The encoder warns when it gets a text outside its
    // table, so this shows that it recognises what the decoder produced.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    int checked = 0;
    for (int code = 0; code < 256; ++code) {
        const std::optional<QString> text = tableOf(field).text(code);
        // Codes without an entry are skipped, because a fallback text would stand in for them. The
        // screen field is exempt from the skip, as its text is computed from the byte's bits.
        if (!text && field != CodedField::Def_screen)
            continue;
        const std::optional<QString> decoded = decodeField(field, code);
        QVERIFY(decoded);
        const quint8 sent = encodeField(field, *decoded);
        // Texts are compared, not codes: filter code 5 decodes to "off", is sent as 1, and 1
        // decodes to "off" again.
        QCOMPARE(decodeField(field, sent), decoded);
        ++checked;
    }
    // Without this check a field whose codes were all skipped would pass with nothing tested.
    QVERIFY(checked > 0);
}

// The low two bits choose the kind and the upper four give the number, kept at their place value:
// 0x31 is kind 1 with 0x30 = 48, hence "Big Addr48". Bits 2 and 3 have no influence, so 0x0C reads
// like 0x00.
void TestCodeTables::screenText_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<QString>("text");
    QTest::newRow("0x00") << 0x00 << "Scroll Infos0";
    QTest::newRow("0x01") << 0x01 << "Big Addr0";
    QTest::newRow("0x02") << 0x02 << "User Text0";
    QTest::newRow("0x03") << 0x03 << "FixScreen0";
    QTest::newRow("0x31") << 0x31 << "Big Addr48";
    QTest::newRow("0xF2") << 0xF2 << "User Text240";
    QTest::newRow("0x0C ignored bits") << 0x0C << "Scroll Infos0";
}

void TestCodeTables::screenText()
{
    QFETCH(int, byte);
    QFETCH(QString, text);
    QCOMPARE(CodeTables::screenText(quint8(byte)), text);
    // The general decoder has to give the same text as the direct function, since callers may use
    // either.
    QCOMPARE(decodeField(CodedField::Def_screen, byte), std::optional<QString>(text));
    QVERIFY(isScreenText(text));
}

// The opposite direction to screenText_data. The number is added to the kind's index without
// shifting: "Big Addr32" is 32 + 1 = 0x21.
void TestCodeTables::screenWriter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("readBack");
    QTest::newRow("FixScreen0") << "FixScreen0" << 3 << "FixScreen0";
    QTest::newRow("User Text0") << "User Text0" << 2 << "User Text0";
    QTest::newRow("Big Addr0") << "Big Addr0" << 1 << "Big Addr0";
    QTest::newRow("Scroll Infos0") << "Scroll Infos0" << 0 << "Scroll Infos0";
    // The number is the byte's upper four bits and goes out with the kind.
    QTest::newRow("User Text240") << "User Text240" << 0xF2 << "User Text240";
    QTest::newRow("Big Addr48") << "Big Addr48" << 0x31 << "Big Addr48";
    QTest::newRow("Big Addr32") << "Big Addr32" << 0x21 << "Big Addr32";
    QTest::newRow("FixScreen240") << "FixScreen240" << 0xF3 << "FixScreen240";
    QTest::newRow("Scroll Infos16") << "Scroll Infos16" << 0x10 << "Scroll Infos16";
}

// One row per byte value, labelled in hex, so that a failure names the byte concerned.
void TestCodeTables::screenByteRoundTrip_data()
{
    QTest::addColumn<int>("byte");
    for (int byte = 0; byte < 256; ++byte)
        QTest::addRow("0x%02X", byte) << byte;
}

void TestCodeTables::screenByteRoundTrip()
{
    // Byte -> text -> byte gives the byte back but for bits 2 and 3, the
    // only ones the text does not hold.
    QFETCH(int, byte);
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    const QString text = CodeTables::screenText(quint8(byte));
    QVERIFY2(isScreenText(text), qPrintable(text));
    // The mask clears bits 2 and 3. For example 0x3D reads "Big Addr48", which is written as 0x31,
    // and 0x3D with those bits cleared is 0x31.
    QCOMPARE(int(defScreenCode(text)), byte & ~0x0C);
    QCOMPARE(int(encodeField(CodedField::Def_screen, text)), byte & ~0x0C);
    // The kind's place in screenKinds() is its code in the low two bits, so the order of that list
    // is part of the wire format.
    QCOMPARE(screenKind(text), std::optional<QString>(CodeTables::screenKinds().at(byte & 0x03)));
}

// Changing the kind of a stored screen text. The new kind takes over the number of the old text,
// if that is one the decoder could have given, and 0 otherwise. The shownKind column is the kind
// read from the old text alone and does not depend on the choice.
void TestCodeTables::screenKindChoice_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<std::optional<QString>>("shownKind");
    QTest::addColumn<std::optional<QString>>("written");
    const std::optional<QString> none;
    QTest::newRow("User Text on Big Addr32") << "Big Addr32" << "User Text" << std::optional<QString>("Big Addr")
                                             << std::optional<QString>("User Text32");
    QTest::newRow("Scroll Infos on FixScreen240") << "FixScreen240" << "Scroll Infos"
                                                  << std::optional<QString>("FixScreen")
                                                  << std::optional<QString>("Scroll Infos240");
    QTest::newRow("same kind") << "Big Addr16" << "Big Addr" << std::optional<QString>("Big Addr")
                               << std::optional<QString>("Big Addr16");
    QTest::newRow("upper 0") << "Scroll Infos0" << "FixScreen" << std::optional<QString>("Scroll Infos")
                             << std::optional<QString>("FixScreen0");
    // A text the decoder never gives has no upper bits to keep.
    QTest::newRow("class default") << "defscreen unknown" << "Big Addr" << none << std::optional<QString>("Big Addr0");
    // The number is valid as a value, but the decoder writes no leading zero, so the text is not
    // recognised and its 32 is not carried over.
    QTest::newRow("not canonical") << "User Text032" << "FixScreen" << none << std::optional<QString>("FixScreen0");
    QTest::newRow("not a multiple of 16") << "User Text241" << "User Text" << none
                                          << std::optional<QString>("User Text0");
    QTest::newRow("no number") << "Big Addr" << "Big Addr" << none << std::optional<QString>("Big Addr0");
    // An unknown kind gives no text, even though the old text is valid. The caller can then tell a
    // refused choice from a written one.
    QTest::newRow("unknown kind") << "Big Addr32" << "Big Text" << std::optional<QString>("Big Addr") << none;
    // The kind has to be the bare name; a full screen text is not accepted in its place.
    QTest::newRow("kind with number") << "Big Addr32" << "User Text0" << std::optional<QString>("Big Addr") << none;
}

void TestCodeTables::screenKindChoice()
{
    QFETCH(QString, text);
    QFETCH(QString, kind);
    QFETCH(std::optional<QString>, shownKind);
    QFETCH(std::optional<QString>, written);
    QCOMPARE(CodeTables::screenKinds(), (QStringList{"Scroll Infos", "Big Addr", "User Text", "FixScreen"}));
    QCOMPARE(screenKind(text), shownKind);
    QCOMPARE(withScreenKind(text, kind), written);
    if (written) {
        // What is written goes out with the chosen kind and the kept bits.
        const int upper = isScreenText(text) ? defScreenCode(text) & 0xF0 : 0;
        QCOMPARE(int(defScreenCode(*written)), upper | int(CodeTables::screenKinds().indexOf(kind)));
    }
}

void TestCodeTables::screenWriter()
{
    QFETCH(QString, text);
    QFETCH(int, code);
    QFETCH(QString, readBack);
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    QCOMPARE(int(defScreenCode(text)), code);
    QCOMPARE(int(encodeField(CodedField::Def_screen, text)), code);
    // Reading the code back closes the circle from text to byte to text. Here even the exact text
    // must return, as the rows use texts the decoder itself gives.
    QCOMPARE(CodeTables::screenText(quint8(code)), readBack);
}

void TestCodeTables::outsideTableWrite_data()
{
    QTest::addColumn<CodedField>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");

    // Class defaults outside their tables: the field's fallback text where
    // the decoder has one, else 0; never a missing byte.
    QTest::newRow("Screentimeout 15m") << CodedField::Screentimeout << "15m" << 3;
    QTest::newRow("Menutimeout 10m") << CodedField::Menutimeout << "10m" << 2;
    QTest::newRow("Net_rate empty") << CodedField::Net_rate << "" << 7;
    QTest::newRow("IPmode ArtNet") << CodedField::IPmode << "ArtNet" << 0;
    QTest::newRow("Def_screen unknown") << CodedField::Def_screen << "defscreen unknown" << 0;
    QTest::newRow("Def_screen User Text241") << CodedField::Def_screen << "User Text241" << 0;
    // Below 241 but not a multiple of 16: bits 2 and 3 would go out.
    QTest::newRow("Def_screen Big Addr36") << CodedField::Def_screen << "Big Addr36" << 0;
    // 256 does not fit into a byte; the highest number the upper four bits can hold is 240.
    QTest::newRow("Def_screen User Text256") << CodedField::Def_screen << "User Text256" << 0;
    QTest::newRow("Def_screen Big Addr032") << CodedField::Def_screen << "Big Addr032" << 0;
    QTest::newRow("Def_screen FixScreen") << CodedField::Def_screen << "FixScreen" << 0;
    QTest::newRow("TelescopeDiag none") << CodedField::TelescopeDiag << "none" << 0;
    QTest::newRow("Baud 115200") << CodedField::Baud << "115200 bps" << 0;
    // The encoder takes one protocol name at a time. A send and receive pair has to be split with
    // protocolParts first, because the joined text matches no entry.
    QTest::newRow("Protocol whole text") << CodedField::Protocol << "Art-Net;sACN" << 0;
    QTest::newRow("SLXDim_Timeout 15m") << CodedField::SLXDim_Timeout << "15m" << 0;
    // Lookups are case-sensitive: "WARNING" would give 4, the lower-case form is unknown and gives
    // 0.
    QTest::newRow("Log_prio lower case") << CodedField::Log_prio << "warning" << 0;
    QTest::newRow("Fade_In 0 ms") << CodedField::Fade_In << "0 ms" << 0;
    QTest::newRow("Fanspeed case") << CodedField::Brontel_Fanspeed << "full" << 0;
    QTest::newRow("Dim_Curve") << CodedField::Dim_Curve << "linear" << 0;
}

void TestCodeTables::outsideTableWrite()
{
    QFETCH(CodedField, field);
    QFETCH(QString, text);
    QFETCH(int, code);
    // The expected warning has to be announced before the call that emits it, and the test also
    // fails if it never comes. The text and the field name are escaped to match literally, and the
    // closing $ pins the code to the end of the message.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("\"%1\".*%2.*code %3$")
                                                .arg(QRegularExpression::escape(text),
                                                     QRegularExpression::escape(fieldName(field)))
                                                .arg(code)));
    QCOMPARE(int(encodeField(field, text)), code);
}

// The low byte mostly decides the load and the high byte counts for some values only. With C3 any
// high byte gives "2x 5kW", with CF a high byte of 03 gives "4x 5kW" while 00 and 07 give the
// mixed load, and FF needs 2F to be known at all.
void TestCodeTables::dimmerLoad_data()
{
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("low");
    QTest::addColumn<std::optional<QString>>("text");
    QTest::newRow("00 00") << 0x00 << 0x00 << std::optional<QString>("1x 2,5kW");
    QTest::newRow("05 C3 any high") << 0x05 << 0xC3 << std::optional<QString>("2x 5kW");
    QTest::newRow("7F 43 any high") << 0x7F << 0x43 << std::optional<QString>("2x 3kW 1x 5kW");
    QTest::newRow("03 CF") << 0x03 << 0xCF << std::optional<QString>("4x 5kW");
    QTest::newRow("00 CF") << 0x00 << 0xCF << std::optional<QString>("4x 3kW 2x 5kW");
    QTest::newRow("07 CF") << 0x07 << 0xCF << std::optional<QString>("4x 3kW 2x 5kW");
    QTest::newRow("2F FF") << 0x2F << 0xFF << std::optional<QString>("WM 24x 3kW");
    QTest::newRow("00 07") << 0x00 << 0x07 << std::optional<QString>();
    QTest::newRow("01 01") << 0x01 << 0x01 << std::optional<QString>();
    QTest::newRow("02 FF") << 0x02 << 0xFF << std::optional<QString>();
}

void TestCodeTables::dimmerLoad()
{
    QFETCH(int, high);
    QFETCH(int, low);
    QFETCH(std::optional<QString>, text);
    QCOMPARE(dimmerLoadText(quint8(high), quint8(low)), text);

    // Every load text round-trips through its two bytes.
    const QStringList texts = dimmerLoadTexts();
    // The number is fixed on purpose: adding or dropping a load text has to be a deliberate change
    // here too.
    QCOMPARE(texts.size(), 16);
    for (const QString &t : texts) {
        const std::optional<quint16> code = dimmerLoadCode(t);
        QVERIFY(code);
        // The two-byte code has the high byte on top, so 0x03CF splits into 03 and CF, the order
        // in which dimmerLoadText takes them.
        QCOMPARE(dimmerLoadText(quint8(*code >> 8), quint8(*code)), std::optional<QString>(t));
    }
    QCOMPARE(dimmerLoadCode(QStringLiteral("4x 5kW")), std::optional<quint16>(0x03CF));
    QCOMPARE(dimmerLoadCode(QStringLiteral("1x 5kW")), std::optional<quint16>(0x0041));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Dim_type")));
    // An unknown load is not refused by this function: it warns, naming Dim_type, and returns 0,
    // so the caller still has two bytes to send.
    QCOMPARE(encodeDimmerLoad(QStringLiteral("3x 3kW")), quint16(0));
}

// Units 0, 1 and 2 are microseconds, milliseconds and seconds. Unit 3 counts steps of ten
// microseconds, so 12 becomes "120" with the microsecond unit, but on QuennicRM it has no text.
void TestCodeTables::timingRead_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("unit");
    QTest::addColumn<TimingDevice>("device");
    QTest::addColumn<bool>("fps");
    QTest::addColumn<std::optional<QString>>("text");

    const auto t = [](const QString &s) { return std::optional<QString>(s); };
    QTest::newRow("200 us") << 200 << 0 << TimingDevice::QuennicRM << false << t("200 " + mu + "s");
    QTest::newRow("1 ms") << 1 << 1 << TimingDevice::QuennicRM << false << t(QStringLiteral("1 ms"));
    QTest::newRow("2 s") << 2 << 2 << TimingDevice::Brontel << false << t(QStringLiteral("2 s"));
    QTest::newRow("unit 3 gateway") << 12 << 3 << TimingDevice::Brontel << false << t("120 " + mu + "s");
    QTest::newRow("unit 3 four-port") << 12 << 3 << TimingDevice::Quennic3 << false << t("120 " + mu + "s");
    QTest::newRow("unit 3 rail-mount") << 12 << 3 << TimingDevice::QuennicRM << false << std::optional<QString>();
    // 65535 * 10 = 655350 does not fit into 16 bits, so the product must be formed in a wider type
    // than the value has on the wire.
    QTest::newRow("unit 3 max") << 65535 << 3 << TimingDevice::Brontel << false << t("655350 " + mu + "s");
    QTest::newRow("unit 0 fps") << 40 << 0 << TimingDevice::Brontel << true << t(QStringLiteral("40 fps"));
    // The fps flag gives a new meaning to unit 0 only; with unit 1 the value stays in
    // milliseconds.
    QTest::newRow("unit 1 with fps flag") << 40 << 1 << TimingDevice::Brontel << true << t(QStringLiteral("40 ms"));
    QTest::newRow("unit 4") << 40 << 4 << TimingDevice::Brontel << false << std::optional<QString>();
    QTest::newRow("unit 255") << 40 << 255 << TimingDevice::Quennic3 << false << std::optional<QString>();
}

void TestCodeTables::timingRead()
{
    QFETCH(int, value);
    QFETCH(int, unit);
    QFETCH(TimingDevice, device);
    QFETCH(bool, fps);
    QFETCH(std::optional<QString>, text);
    QCOMPARE(timingText(quint16(value), unit, device, fps), text);
}

// Number and unit are judged apart from each other. "abc ms" still has unit 1 although its number
// reads as 0, and "40 fps" keeps the number 40 where the unit is not allowed.
void TestCodeTables::timingWrite_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TimingDevice>("device");
    QTest::addColumn<bool>("stretch");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("unit"); // -1: no unit

    QTest::newRow("200 us") << "200 " + mu + "s" << TimingDevice::QuennicRM << false << 200 << 0;
    QTest::newRow("176 ms") << "176 ms" << TimingDevice::Brontel << false << 176 << 1;
    QTest::newRow("3 s") << "3 s" << TimingDevice::Quennic3 << false << 3 << 2;
    QTest::newRow("*10us rail-mount") << "5 *10" + mu + "s" << TimingDevice::QuennicRM << false << 5 << 3;
    QTest::newRow("*10us four-port") << "5 *10" + mu + "s" << TimingDevice::Quennic3 << false << 5 << 3;
    // The ten-microsecond text has a unit code on QuennicRM and Quennic3 but none on Brontel,
    // which the -1 stands for.
    QTest::newRow("*10us gateway") << "5 *10" + mu + "s" << TimingDevice::Brontel << false << 5 << -1;
    QTest::newRow("fps gateway stretch") << "40 fps" << TimingDevice::Brontel << true << 40 << 0;
    // A frame rate needs both the Brontel device and the stretch flag. This row lacks the flag,
    // the next one the device.
    QTest::newRow("fps gateway break") << "40 fps" << TimingDevice::Brontel << false << 40 << -1;
    QTest::newRow("fps rail-mount") << "40 fps" << TimingDevice::QuennicRM << true << 40 << -1;
    QTest::newRow("no blank") << "200" + mu + "s" << TimingDevice::QuennicRM << false << 0 << -1;
    QTest::newRow("not a number") << "abc ms" << TimingDevice::QuennicRM << false << 0 << 1;
    // 65537 is 0x10001, and its low 16 bits are 1.
    QTest::newRow("low 16 bits") << "65537 ms" << TimingDevice::QuennicRM << false << 1 << 1;
}

void TestCodeTables::timingWrite()
{
    QFETCH(QString, text);
    QFETCH(TimingDevice, device);
    QFETCH(bool, stretch);
    QFETCH(int, value);
    QFETCH(int, unit);
    QCOMPARE(int(timingValue(text)), value);
    const std::optional<quint8> code = timeUnitCode(text, device, stretch);
    if (unit < 0) {
        QVERIFY(!code);
        // The writer still sends one unit byte, so the record keeps its length.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("timing units")));
        QCOMPARE(int(encodeTimeUnit(text, device, stretch)), 0);
    } else {
        QCOMPARE(code, std::optional<quint8>(quint8(unit)));
        QCOMPARE(int(encodeTimeUnit(text, device, stretch)), unit);
    }
}

void TestCodeTables::timingRoundTrip()
{
    // A decoded timing text is written back with the value and a unit that
    // mean the same time.
    const TimingDevice devices[] = {TimingDevice::QuennicRM, TimingDevice::Brontel, TimingDevice::Quennic3};
    // The values sit around the limits: 6553 is the largest that still fits into 16 bits after
    // multiplying by ten, 65535 is the largest the wire holds.
    const quint16 values[] = {0, 1, 200, 6553, 65535};
    for (TimingDevice device : devices) {
        for (quint16 value : values) {
            for (int unit = 0; unit < 4; ++unit) {
                for (bool fps : {false, true}) {
                    const bool stretch = fps;
                    // The frame rate occurs just with Brontel and unit 0, so the other
                    // combinations with the flag set would repeat cases already tested.
                    if (fps && (device != TimingDevice::Brontel || unit != 0))
                        continue;
                    const std::optional<QString> text = timingText(value, unit, device, fps);
                    if (!text) {
                        // Within units 0 to 3 there is one reason for having no text, unit 3 on
                        // QuennicRM. Any other gap in the decoder fails here.
                        QCOMPARE(unit, 3);
                        QCOMPARE(device, TimingDevice::QuennicRM);
                        continue;
                    }
                    const std::optional<quint8> code = timeUnitCode(*text, device, stretch);
                    QVERIFY2(code, qPrintable(*text));
                    if (unit == 3) {
                        // A value read in unit 3 is shown in plain microseconds and therefore goes
                        // back as unit 0 with ten times the number: 6553 becomes 65530. For 65535
                        // the product 655350 is cut to its low 16 bits, 65526.
                        QCOMPARE(int(*code), 0);
                        QCOMPARE(int(timingValue(*text)), int((value * 10) & 0xFFFF));
                    } else {
                        QCOMPARE(int(*code), unit);
                        QCOMPARE(timingValue(*text), value);
                    }
                }
            }
        }
    }
}

// The rows mark the edges of the rule: versions from 2.06 up to but not including 3.0, with
// "Brontel2" or "Brontel3" anywhere in the software name, in this exact case. The numbers pass
// through float because fromFloat has to cope with its rounding: 2.06f is slightly less than 2.06.
void TestCodeTables::stretchInFps_data()
{
    QTest::addColumn<double>("firmware");
    QTest::addColumn<QString>("software");
    QTest::addColumn<bool>("fps");
    QTest::newRow("2.5 Brontel3") << double(2.5f) << "Brontel3 V1" << true;
    QTest::newRow("2.5 Brontel2") << double(2.5f) << "xBrontel2" << true;
    QTest::newRow("2.06 Brontel3") << double(2.06f) << "Brontel3" << true;
    QTest::newRow("2.05 Brontel3") << double(2.05f) << "Brontel3" << false;
    QTest::newRow("3.0 Brontel3") << double(3.0f) << "Brontel3" << false;
    QTest::newRow("2.99 Brontel3") << double(2.99f) << "Brontel3" << true;
    QTest::newRow("2.5 other") << double(2.5f) << "Brontel1" << false;
    QTest::newRow("2.5 lower case") << double(2.5f) << "brontel3" << false;
}

void TestCodeTables::stretchInFps()
{
    QFETCH(double, firmware);
    QFETCH(QString, software);
    QFETCH(bool, fps);
    QCOMPARE(gatewayStretchInFps(FirmwareVersion::fromFloat(firmware), software), fps);
}

// A known send code replaces the first name, an unknown one keeps the first name of the previous
// text. A known receive code adds the second name if it differs from the first. An unknown receive
// code adds nothing after a known send code, and with both unknown the previous text stays whole.
void TestCodeTables::protocol_data()
{
    QTest::addColumn<QString>("previous");
    QTest::addColumn<int>("send");
    QTest::addColumn<int>("receive");
    QTest::addColumn<QString>("expected");

    QTest::newRow("same") << "Art-Net" << 4 << 4 << "sACN";
    QTest::newRow("pair") << "sACN" << 0 << 4 << "Art-Net;sACN";
    QTest::newRow("unknown receive") << "sACN" << 3 << 9 << "ShowNet";
    QTest::newRow("unknown send keeps text") << "Art-Net" << 9 << 4 << "Art-Net;sACN";
    // Repeated replies with an unknown send code must not make the text grow.
    QTest::newRow("unknown send no growth") << "Art-Net;sACN" << 9 << 4 << "Art-Net;sACN";
    // Only the first part of the previous text survives: "sACN" gives way to the newly received
    // "ShowNet" instead of staying in front of it.
    QTest::newRow("unknown send new receive") << "Art-Net;sACN" << 9 << 3 << "Art-Net;ShowNet";
    QTest::newRow("both unknown") << "GMA1;GMA2" << 7 << 8 << "GMA1;GMA2";
    QTest::newRow("unknown send same receive") << "GMA1;GMA2" << 9 << 9 << "GMA1;GMA2";
}

void TestCodeTables::protocol()
{
    QFETCH(QString, previous);
    QFETCH(int, send);
    QFETCH(int, receive);
    QFETCH(QString, expected);
    QCOMPARE(protocolText(previous, send, receive), expected);
}

void TestCodeTables::protocolParts()
{
    // A single name stands for both directions, so it is returned twice; a pair is split at the
    // semicolon in the order send, receive.
    QCOMPARE(CodeTables::protocolParts(QStringLiteral("Art-Net")),
             std::make_pair(QStringLiteral("Art-Net"), QStringLiteral("Art-Net")));
    QCOMPARE(CodeTables::protocolParts(QStringLiteral("sACN;Art-Net")),
             std::make_pair(QStringLiteral("sACN"), QStringLiteral("Art-Net")));
    // Every send/receive pair the decoder makes is written back as the same
    // two codes.
    for (int send = 0; send < 7; ++send) {
        for (int receive = 0; receive < 7; ++receive) {
            const auto [first, second] = CodeTables::protocolParts(protocolText(QString(), send, receive));
            QCOMPARE(int(encodeField(CodedField::Protocol, first)), send);
            QCOMPARE(int(encodeField(CodedField::Protocol, second)), receive);
        }
    }
}

void TestCodeTables::diagnosisLanguages()
{
    struct Row
    {
        int code;
        const char *german;
        const char *english;
    };
    const Row rows[] = {
        {0x00, "Datenaustausch", "Data exchange"},
        {0x01, "nicht existent", "not existent"},
        {0x02, "nicht bereit", "not ready"},
        {0x06, "Konfigurationsfehler", "Configuration error"},
        {0x20, "Fehler", "Error"},
        {0x42, "Parameterfehler", "Parameter error"},
    };
    // Ties the rows to the table's size, so a diagnosis added to the table fails the test until
    // its German and English texts are listed here.
    QCOMPARE(telescopeDiagTexts().size(), qsizetype(std::size(rows)));
    for (const Row &r : rows) {
        const QString german = QString::fromUtf8(r.german);
        // The decoder stores the language-neutral German text.
        QCOMPARE(telescopeDiagText(r.code), std::optional<QString>(german));
        QCOMPARE(decodeField(CodedField::TelescopeDiag, r.code), std::optional<QString>(german));
        // Files written in either language find the same code.
        QCOMPARE(telescopeDiagCode(german), std::optional<int>(r.code));
        QCOMPARE(telescopeDiagCode(QString::fromUtf8(r.english)), std::optional<int>(r.code));
        QCOMPARE(int(encodeField(CodedField::TelescopeDiag, QString::fromUtf8(r.english))), r.code);
    }
    // The search is case-sensitive in diagnoses as well, and an unknown text has no code rather
    // than code 0, which would mean "Datenaustausch". For display such a text is passed through
    // unchanged.
    QVERIFY(!telescopeDiagCode(QStringLiteral("fehler")));
    QVERIFY(!telescopeDiagCode(QStringLiteral("none")));
    QCOMPARE(telescopeDiagDisplay(QStringLiteral("none")), QStringLiteral("none"));
}

void TestCodeTables::diagnosisTranslatedAtLookup()
{
    // No translation installed: the display text is the German source.
    QCOMPARE(telescopeDiagDisplay(QStringLiteral("Fehler")), QStringLiteral("Fehler"));
    // The marked form must be unknown at first; otherwise finding it later would not prove that
    // the installed translator was used.
    QVERIFY(!telescopeDiagCode(QStringLiteral("<Fehler>")));

    MarkTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // Translation happens when the table is used, not when it was built.
    QCOMPARE(telescopeDiagDisplay(QStringLiteral("Fehler")), QStringLiteral("<Fehler>"));
    // An English text is first matched to its diagnosis and then shown in the installed language,
    // so it does not appear in English here.
    QCOMPARE(telescopeDiagDisplay(QStringLiteral("Error")), QStringLiteral("<Fehler>"));
    // The reverse search also accepts the text in the current language, so what a user sees and
    // picks can be turned back into its code.
    QCOMPARE(telescopeDiagCode(QStringLiteral("<Fehler>")), std::optional<int>(0x20));
    QCOMPARE(telescopeDiagCode(QStringLiteral("<Parameterfehler>")), std::optional<int>(0x42));
    // Stored values stay German, whatever the language.
    QCOMPARE(telescopeDiagText(0x42), std::optional<QString>(QStringLiteral("Parameterfehler")));
    QCOMPARE(telescopeDiagCode(QStringLiteral("Fehler")), std::optional<int>(0x20));
    QCOMPARE(telescopeDiagCode(QStringLiteral("Error")), std::optional<int>(0x20));
    // The translator is shared by the whole application and has to go before the checks below.
    // Should a check above fail and return early, the QTranslator destructor takes it out of the
    // application.
    QCoreApplication::removeTranslator(&translator);

    // With the translator gone, its texts must be unknown again and the display back to German. A
    // lookup that had stored the translated texts would fail here.
    QVERIFY(!telescopeDiagCode(QStringLiteral("<Fehler>")));
    QCOMPARE(telescopeDiagDisplay(QStringLiteral("Error")), QStringLiteral("Fehler"));
}

// The main function creates a QCoreApplication without a GUI, which is enough here and which
// installing a translator depends on.
QTEST_GUILESS_MAIN(TestCodeTables)
#include "test_codetables.moc"
