// scripts/unity-names on small source trees: what two sources of one
// library keep to themselves, or bring in with a file-scope
// `using namespace`, is a finding wherever they stand in the unity
// batches; what lives apart (another namespace, another library, one
// entity brought in twice) is none.

#include <QtTest>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using Files = QMap<QString, QString>;
// The macro lets a Files value travel through a QVariant, which test data columns require. The
// alias is needed as well: written out, the comma in QMap<QString, QString> would split the type
// into two macro arguments.
Q_DECLARE_METATYPE(Files)

class TestUnityNames : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs this slot with findings() by the _data suffix and runs the test once for each
    // row added here.
    void findings_data();
    void findings();
};

// A row is a whole source tree: the map's key is the path below the tree's root, its value the
// file's text. The rows with a finding come first, those without one follow.
void TestUnityNames::findings_data()
{
    QTest::addColumn<Files>("files");
    // The finding's start ("lumivark_core: name"), or empty when none.
    QTest::addColumn<QString>("finding");

    // Both paths lie under model/x, and the rows that clash there expect the library name
    // lumivark_core. The row about two libraries swaps one path for dialogs/.
    const QString a = QStringLiteral("model/x/a.cpp");
    const QString b = QStringLiteral("model/x/b.cpp");
    // twice(int) and twice(double) would be legal overloads in one translation unit, yet the
    // shared name alone is a finding. The row also mixes the two ways to make a function
    // file-local.
    QTest::newRow("file-local functions")
        << Files{{a, "namespace { int twice(int v) { return 2 * v; } }\n"},
                 {b, "static double twice(double v) { return v + v; }\n"}}
        << "lumivark_core: twice is declared";
    QTest::newRow("variables in anonymous namespaces")
        << Files{{a, "namespace {\nconstexpr int WaitMs = 50;\n}\n"},
                 {b, "namespace {\nconst char *const WaitMs = \"x\";\n}\n"}}
        << "lumivark_core: WaitMs is declared";
    // A const variable at namespace scope has internal linkage even without static, so b.cpp keeps
    // its counter to itself just as a.cpp does.
    QTest::newRow("static and const variables at namespace scope")
        << Files{{a, "static int counter = 0;\n"}, {b, "const int counter = 4;\n"}}
        << "lumivark_core: counter is declared";
    // With arguments in parentheses the definition resembles a function declaration; it still has
    // to be recognised as a variable.
    QTest::newRow("const objects with constructor arguments")
        << Files{{a, "namespace {\nconst QColor Shade(9, 215, 81);\n}\n"},
                 {b, "namespace {\nconst QColor Shade(5, 120, 45);\n}\n"}}
        << "lumivark_core: Shade is declared";
    // The kinds differ (struct against enum class), and so does the place of the opening brace;
    // neither may hide the shared name.
    QTest::newRow("types")
        << Files{{a, "namespace {\nstruct Entry\n{\n    int a;\n};\n}\n"},
                 {b, "namespace {\nenum class Entry { One, Two };\n}\n"}}
        << "lumivark_core: Entry is declared";
    // The alias stands at file scope without an anonymous namespace. It has no linkage to clash
    // by, but in one translation unit it would meet the enum of the same name.
    QTest::newRow("a type and an alias")
        << Files{{a, "namespace {\nenum Page { First, Second };\n}\n"}, {b, "using Page = int;\n"}}
        << "lumivark_core: Page is declared";
    // The anonymous namespace adds nothing to the reported name, so both functions are Wire::step.
    // In b.cpp Wire::Inner opens and closes first: its single brace ends two levels of names, and
    // the later Wire must again start from the global scope.
    QTest::newRow("in the same named namespace")
        << Files{{a, "namespace Wire {\nnamespace {\nint step() { return 1; }\n}\n}\n"},
                 {b, "namespace Wire::Inner {\n}\nnamespace Wire {\nstatic int step() { return 2; }\n}\n"}}
        << "lumivark_core: Wire::step is declared";
    // a.cpp declares no tableOf itself; the name reaches its file scope from the header through
    // the directive. Limit comes in the same way, but b.cpp has none, so the expected finding
    // names tableOf.
    QTest::newRow("brought in by a using namespace, kept by another source")
        << Files{{QStringLiteral("model/x/rules.h"), "namespace Rules {\nint tableOf(int);\nextern const int Limit;\n}\n"},
                 {a, "#include \"rules.h\"\nusing namespace Rules;\nint f() { return tableOf(Limit); }\n"},
                 {b, "namespace {\nint tableOf(const char *) { return 0; }\n}\n"}}
        << "lumivark_core: tableOf is declared";
    // a.cpp has no #include here, so the finding must not depend on one: the contents of Rules
    // have to be known from the tree.
    QTest::newRow("an extern constant brought in, a file-local one of the same name")
        << Files{{QStringLiteral("model/x/rules.h"), "namespace Rules {\nextern const int Limit;\n}\n"},
                 {a, "using namespace Rules;\n"}, {b, "namespace {\nconstexpr int Limit = 3;\n}\n"}}
        << "lumivark_core: Limit is declared";
    // Neither source declares clamp. The clash arises only between the two directives, because
    // Rules::clamp and Other::clamp are different entities.
    QTest::newRow("one name brought in from two namespaces")
        << Files{{QStringLiteral("model/x/rules.h"), "namespace Rules {\nint clamp(int);\n}\nnamespace Other {\nint clamp(int);\n}\n"},
                 {a, "using namespace Rules;\n"}, {b, "using namespace Other;\n"}}
        << "lumivark_core: clamp is declared";
    // Parts is named relative to the enclosing Reply. The finding is expected under the scope
    // where the directive stands, Reply::slice, not under Reply::Parts.
    QTest::newRow("a nested namespace brought in inside its parent")
        << Files{{QStringLiteral("model/x/reply.h"), "namespace Reply {\nnamespace Parts {\nint slice(int);\n}\n}\n"},
                 {a, "namespace Reply {\nnamespace {\nusing namespace Parts;\n}\n}\n"},
                 {b, "namespace Reply {\nnamespace {\nint slice(const char *) { return 0; }\n}\n}\n"}}
        << "lumivark_core: Reply::slice is declared";

    // Both directives lead to the same Rules::clamp, so there is one entity and nothing to report.
    // This is the counterpart of the row with Rules and Other.
    QTest::newRow("one namespace brought in by two sources")
        << Files{{QStringLiteral("model/x/rules.h"), "namespace Rules {\nint clamp(int);\n}\n"},
                 {a, "using namespace Rules;\n"}, {b, "using namespace Rules;\n"}}
        << QString();
    QTest::newRow("apart in named namespaces")
        << Files{{a, "namespace One {\nnamespace {\nconstexpr int WaitMs = 50;\nint twice(int v) { return 2 * v; }\n}\n}\n"},
                 {b, "namespace Two {\nnamespace {\nconstexpr int WaitMs = 60;\nint twice(int v) { return v + v; }\n}\n}\n"}}
        << QString();
    QTest::newRow("apart in two libraries")
        << Files{{a, "namespace {\nconstexpr int WaitMs = 50;\n}\n"},
                 {QStringLiteral("dialogs/c.cpp"), "namespace {\nconstexpr int WaitMs = 60;\n}\n"}}
        << QString();
    // The name count occurs as a class member, a const local, a member function and a static
    // local, none of them at namespace scope. Frame is only a qualifier in one file and a forward
    // declaration in the other, and an extern declaration keeps nothing to its file.
    QTest::newRow("members, class definitions of declared classes, locals")
        << Files{{a, "class Frame::Dialogs : public Base\n{\n    int count = 0;\n};\nint Frame::size() const\n{\n    const int count = 2;\n    return count;\n}\n"},
                 {b, "int Other::count() const\n{\n    static int count = 0;\n    return ++count;\n}\nstruct Frame;\nextern int shared;\n"}}
        << QString();
}

// Writes the row's tree to a temporary directory, runs the script on it as a separate process and
// judges it by its error output, exit code and text, in that order.
void TestUnityNames::findings()
{
    QFETCH(Files, files);
    QFETCH(QString, finding);
    QTemporaryDir tree;
    QVERIFY(tree.isValid());
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const QString path = tree.filePath(it.key());
        // QFile::open() creates no directories, so the parent path must exist before the file is
        // opened.
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        // The file object lives for one pass of the loop; its destructor flushes and closes it, so
        // all contents are on disk before the script starts.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(it.value().toUtf8());
    }
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    QVERIFY2(!python.isEmpty(), "no python3");
    QProcess run;
    // LV_SOURCE_DIR has to be a string literal from the build, as it is joined with the path at
    // compile time. The arguments go to the process as a list, so blanks in a path need no
    // quoting.
    run.start(python, {QStringLiteral(LV_SOURCE_DIR "/scripts/unity-names"), tree.path()});
    // False here means that the script did not start or did not end within 60 seconds.
    QVERIFY(run.waitForFinished(60000));
    // The exit code means something only after a normal exit, so this check comes before the one
    // on the code.
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    const QString out = QString::fromUtf8(run.readAllStandardOutput());
    const QString err = QString::fromUtf8(run.readAllStandardError());
    // An uncaught Python exception also ends with exit code 1, the code expected for a finding.
    // Its traceback goes to the error output, so this check tells the two apart and shows the
    // text.
    QVERIFY2(err.isEmpty(), qPrintable(err));
    QCOMPARE(run.exitCode(), finding.isEmpty() ? 0 : 1);
    // Only the start of the finding is compared, so the rest of its wording may change without
    // touching the rows.
    if (!finding.isEmpty())
        QVERIFY2(out.contains(finding), qPrintable(out));
    else
        QVERIFY2(!out.contains(QLatin1String("is declared")), qPrintable(out));
}

// The test needs no window system, so it runs on a QCoreApplication. The moc file is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestUnityNames)
#include "test_unitynames.moc"
