// The help menu, the About box, the new-version box and the language
// switch.

#include "app/aboutbox.h"
#include "app/core/language.h"
#include "app/core/languageswitch.h"
#include "app/helpmenu.h"
#include "app/updateprompt.h"

#include <QtTest>

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTranslator>

// Runs the help menu, About box, new-version prompt and language switch in-process, with the
// feed's bytes and the user's answer passed in by the tests. German is the source language, so a
// test first checks German texts, or switches a local translator to English and compares again.
// The tests share process-wide state: the default locale, the installed translators, the message
// handler and the logging filter. A test that changes one of these has to put it back, or later
// tests see the wrong language or miss messages.
Q_DECLARE_METATYPE(UpdateCheck::Decision)

namespace {

const QString About123 = QStringLiteral("<p>Lumivark Release v1.2.3 (11.07.2024)</p>");

QByteArray feed(const QByteArray &version, const QByteArray &date)
{
    return "<Version>" + version + "</Version><ReleaseDate>" + date + "</ReleaseDate>";
}

// A message handler is a plain function and cannot capture a local list, so the handler and the
// test meet in this static one. It outlives each data row and has to be cleared before every
// capture.
QStringList &capturedMessages()
{
    static QStringList messages;
    return messages;
}

// The message type is dropped, so an unexpected warning lands in the same list as a debug line and
// makes the comparison in processFeed() fail too.
void captureMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    capturedMessages().append(message);
}

// Holds the filter that was active before the test's own. installFilter() runs the new filter over
// the existing categories before it returns, so on the first row this is still null at that
// moment; enableDefaultDebug() therefore checks it.
QLoggingCategory::CategoryFilter previousFilter = nullptr;

void enableDefaultDebug(QLoggingCategory *category)
{
    // The earlier filter goes first, so that its rules stay in force for the other categories and
    // the line below has the last word on "default".
    if (previousFilter)
        previousFilter(category);
    // "default" is the category that plain qDebug() writes to. qstrcmp() compares the contents and
    // gives 0 when they are equal.
    if (qstrcmp(category->categoryName(), "default") == 0)
        category->setEnabled(QtDebugMsg, true);
}

// Presses the named button of the first visible message box.
void pressLater(const QString &buttonName)
{
    // A zero timer fires only once an event loop runs, which here is the loop of the modal box
    // opened after this call. The name is captured by value because the caller's string may be
    // gone by then. It is matched against the button's object name, not its label.
    QTimer::singleShot(0, [buttonName] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
                if (auto *b = box->findChild<QPushButton *>(buttonName))
                    b->click();
    });
}

} // namespace

class TestHelpMenu : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void menu_data();
    void menu();
    void retranslate();
    void aboutBox();
    void aboutBoxInEnglish();
    void aboutBoxEscapesFolder();
    void newVersionBox_data();
    void newVersionBox();
    void askReturnsChoice_data();
    void askReturnsChoice();
    void processFeed_data();
    void processFeed();
    void languageSwitch();
    void qtTextsFollowLanguage();
    void qtTextsAtStart_data();
    void qtTextsAtStart();
};

void TestHelpMenu::cleanup()
{
    // Runs after each data row, also after a failed one. Language::switchTo() changes the default
    // locale, which would otherwise leak into the next test. The tests' translators need no step
    // here: they are locals, and a QTranslator removes itself from the application when destroyed.
    QLocale::setDefault(QLocale::c());
}

void TestHelpMenu::menu_data()
{
    QTest::addColumn<bool>("toolAvailable");
    QTest::newRow("tool installed") << true;
    QTest::newRow("no tool") << false;
}

void TestHelpMenu::menu()
{
    QFETCH(bool, toolAvailable);
    QMainWindow window;
    QMenuBar *bar = window.menuBar();
    // Three menus are already there, so the checks below prove that the help menu is appended as
    // the fourth and last.
    bar->addMenu(QStringLiteral("Datei"));
    bar->addMenu(QStringLiteral("Gerät"));
    bar->addMenu(QStringLiteral("Extras"));

    const HelpMenu::Actions a = HelpMenu::create(bar, toolAvailable);
    QCOMPARE(bar->actions().size(), 4);
    QCOMPARE(bar->actions().last(), a.menu->menuAction());
    // The menu bar is the parent and so deletes the menu; the test must not.
    QCOMPARE(a.menu->parent(), bar);
    QCOMPARE(HelpMenu::find(bar), a.menu);
    QCOMPARE(a.menu->title(), QStringLiteral("Hilfe"));
    QCOMPARE(a.menu->actions(), (QList<QAction *>{a.about, a.contextHelp, a.checkUpdate}));
    QCOMPARE(a.about->text(), QStringLiteral("Über"));
    QCOMPARE(a.contextHelp->text(), QStringLiteral("Kontexthilfe"));
    QCOMPARE(a.contextHelp->shortcut(), QKeySequence(Qt::Key_F1));
    QVERIFY(a.contextHelp->isShortcutVisibleInContextMenu());
    QCOMPARE(a.checkUpdate->text(), QStringLiteral("Auf Update überprüfen"));
    QCOMPARE(a.checkUpdate->isEnabled(), toolAvailable);
    // A QMenu shows no tool tips for its actions unless told to, and the reason for the disabled
    // update entry is given only there.
    QVERIFY(a.menu->toolTipsVisible());
    if (toolAvailable)
        QCOMPARE(a.checkUpdate->toolTip(), a.checkUpdate->text());
    else
        QCOMPARE(a.checkUpdate->toolTip(), QStringLiteral("Das Aktualisierungsprogramm ist nicht installiert."));
}

void TestHelpMenu::retranslate()
{
    QMainWindow window;
    const HelpMenu::Actions a = HelpMenu::create(window.menuBar(), false);

    QTranslator translator;
    // switchTo() returns whether English is now active. The false expected for "ger" further down
    // is therefore the normal result, not a failure.
    QVERIFY(Language::switchTo(translator, QStringLiteral("eng")));
    // The texts change on the existing actions, so the pointers in a stay valid and are used for
    // all checks after this.
    HelpMenu::retranslate(HelpMenu::find(window.menuBar()), false);
    QCOMPARE(a.menu->title(), QStringLiteral("Help"));
    QCOMPARE(a.about->text(), QStringLiteral("About"));
    QCOMPARE(a.contextHelp->text(), QStringLiteral("Context"));
    QCOMPARE(a.checkUpdate->text(), QStringLiteral("Check for update"));
    // Still disabled, and the reason in the new language.
    QVERIFY(!a.checkUpdate->isEnabled());
    QCOMPARE(a.checkUpdate->toolTip(), QStringLiteral("The update tool is not installed."));
    QCOMPARE(a.contextHelp->shortcut(), QKeySequence(Qt::Key_F1));

    QVERIFY(!Language::switchTo(translator, QStringLiteral("ger")));
    HelpMenu::retranslate(a.menu, false);
    QCOMPARE(a.menu->title(), QStringLiteral("Hilfe"));
    QCOMPARE(a.checkUpdate->text(), QStringLiteral("Auf Update überprüfen"));
    QCOMPARE(a.checkUpdate->toolTip(), QStringLiteral("Das Aktualisierungsprogramm ist nicht installiert."));
}

void TestHelpMenu::aboutBox()
{
    QWidget parent;
    AboutBox box(&parent);
    QCOMPARE(box.windowTitle(), QStringLiteral("Über Lumivark"));
    QCOMPARE(box.font().pointSize(), 11);
    QVERIFY(box.headingLabel()->text().contains(QStringLiteral("#ff0000;\">QUV</span>")));
    QCOMPARE(box.headingLabel()->font().pointSize(), 14);
    const QString text = box.textLabel()->text();
    QVERIFY(text.contains(QStringLiteral("<p>Lumivark Release v1.2.3 (11.07.2024)</p>")));
    // The Qt the program runs on, in its language; the shipped text's line
    // is replaced.
    QVERIFY2(text.contains(QStringLiteral("<p>Läuft mit Qt ") + QString::fromLatin1(qVersion()) + QStringLiteral("</p>")),
             qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("Built with")));
    // The folder of the program file, below "Installation:".
    const qsizetype install = text.indexOf(QStringLiteral("<p>Installation:</p>"));
    // indexOf() gives -1 for a missing heading, and a folder found anywhere would then pass the
    // comparison below.
    QVERIFY(install >= 0);
    const QString folder = QStringLiteral("<p>") + QCoreApplication::applicationDirPath() + QStringLiteral("</p>");
    QVERIFY(text.indexOf(folder) > install);
    QVERIFY(text.endsWith(folder));
    QVERIFY(box.findChildren<QAbstractButton *>().isEmpty());
    QCOMPARE(box.baseSize(), QSize(650, 400));
}

void TestHelpMenu::aboutBoxInEnglish()
{
    QTranslator translator;
    QVERIFY(Language::switchTo(translator, QStringLiteral("eng")));
    // A failing QVERIFY leaves the function at once, and the guard still goes back to German. It
    // is declared after the translator, so it runs before the translator is destroyed.
    const auto back = qScopeGuard([&] { Language::switchTo(translator, QStringLiteral("ger")); });
    QWidget parent;
    AboutBox box(&parent);
    QCOMPARE(box.windowTitle(), QStringLiteral("About Lumivark"));
    const QString text = box.textLabel()->text();
    QVERIFY2(text.contains(QStringLiteral("<p>Runs on Qt ") + QString::fromLatin1(qVersion()) + QStringLiteral("</p>")),
             qPrintable(text));
    // The release line reads the same in both languages; only the Qt line and the window title
    // change.
    QVERIFY(text.contains(QStringLiteral("<p>Lumivark Release v1.2.3 (11.07.2024)</p>")));
}

void TestHelpMenu::aboutBoxEscapesFolder()
{
    // The folder is plain text put into HTML: "a<b>&c" has to become "a&lt;b&gt;&amp;c", or the
    // label would take <b> as a tag. The text passed first is already HTML and keeps its tags.
    const QString html = AboutBox::aboutHtml(QStringLiteral("<p>Installation:</p>"),
                                             QStringLiteral("/opt/a<b>&c"));
    QCOMPARE(html, QStringLiteral("<p>Installation:</p><p>/opt/a&lt;b&gt;&amp;c</p>"));
}

void TestHelpMenu::newVersionBox_data()
{
    QTest::addColumn<bool>("toolAvailable");
    QTest::addColumn<QStringList>("buttons");
    QTest::newRow("tool installed") << true << QStringList{"Aktualisieren", "Später"};
    QTest::newRow("no tool") << false << QStringList{"Später"};
}

void TestHelpMenu::newVersionBox()
{
    QFETCH(bool, toolAvailable);
    QFETCH(QStringList, buttons);
    // The box has no parent, so the caller owns it.
    std::unique_ptr<QMessageBox> box(UpdatePrompt::createBox(toolAvailable));
    QCOMPARE(box->parent(), nullptr);
    QCOMPARE(box->windowTitle(), QStringLiteral("Neue Version verfügbar"));
    QCOMPARE(box->text(), QStringLiteral("Es ist eine neue Lumivark-Version verfügbar.\n"));
    QCOMPARE(box->icon(), QMessageBox::Information);
    QStringList texts;
    for (QAbstractButton *b : box->buttons())
        texts.append(b->text());
    // The order of the buttons is not what is tested here, so both lists are sorted before they
    // are compared.
    texts.sort();
    buttons.sort();
    QCOMPARE(texts, buttons);
    if (toolAvailable)
        QCOMPARE(box->buttonRole(box->buttons().first()), QMessageBox::YesRole);
    // Escape counts as "Später" in both rows, also when that is the only button.
    QCOMPARE(box->escapeButton()->text(), QStringLiteral("Später"));
}

void TestHelpMenu::askReturnsChoice_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("update");
    QTest::newRow("Aktualisieren") << "updateButton" << true;
    QTest::newRow("Später") << "laterButton" << false;
}

void TestHelpMenu::askReturnsChoice()
{
    QFETCH(QString, button);
    QFETCH(bool, update);
    // Must be queued before ask(), which does not return until the box is answered.
    pressLater(button);
    QCOMPARE(UpdatePrompt::ask(true), update);
}

void TestHelpMenu::processFeed_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("toolAvailable");
    QTest::addColumn<bool>("userSaysUpdate");
    QTest::addColumn<UpdateCheck::Decision>("decision");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("startTool");
    QTest::addColumn<bool>("logged");

    using D = UpdateCheck::Decision;
    // The rows are measured against About123, version 1.2.3 of 11.07.2024. 1.2.4 is newer, so the
    // user is asked, and the tool starts only if it is installed and the user agrees.
    QTest::newRow("newer, update") << feed("1.2.4", "2024-08-01") << true << true << D::NewVersion << true << true << false;
    QTest::newRow("newer, later") << feed("1.2.4", "2024-08-01") << true << false << D::NewVersion << true << false << false;
    // The user is told of the new version even without the tool, but a "yes" then starts nothing.
    QTest::newRow("newer, no tool") << feed("1.2.4", "2024-08-01") << false << true << D::NewVersion << true << false << false;
    // 2024-07-11 is the same day as 11.07.2024; the feed and the About text only write it
    // differently.
    QTest::newRow("same release") << feed("1.2.3", "2024-07-11") << true << true << D::UpToDate << false << false << true;
    QTest::newRow("older") << feed("1.2.2", "2024-07-11") << true << true << D::UpToDate << false << false << true;
    // An empty reply is not the same as being up to date: nothing is asked and nothing is logged.
    QTest::newRow("empty reply") << QByteArray() << true << true << D::NoFeed << false << false << false;
}

void TestHelpMenu::processFeed()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, toolAvailable);
    QFETCH(bool, userSaysUpdate);
    QFETCH(bool, asked);

    QFETCH(bool, logged);

    // The suite runs with debug output off; this test needs to see it.
    previousFilter = QLoggingCategory::installFilter(enableDefaultDebug);
    capturedMessages().clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
    int asks = 0;
    bool offeredTool = false;
    // The lambda takes the place of the real box. It counts the calls and notes whether the tool
    // was offered.
    const UpdatePrompt::Outcome o = UpdatePrompt::processFeed(body, About123, toolAvailable,
        [&](bool tool) { ++asks; offeredTool = tool; return userSaysUpdate; });
    // The handler and the filter are put back before the first comparison, because a failing
    // QCOMPARE returns and would leave them installed for the tests that follow.
    qInstallMessageHandler(previous);
    QLoggingCategory::installFilter(previousFilter);

    // The whole list is compared, so a row that logs nothing also fails on any stray message.
    const QStringList expectedLog = logged ? QStringList{QString::fromLatin1(UpdateCheck::UpToDateLine)}
                                           : QStringList();
    QCOMPARE(capturedMessages(), expectedLog);
    QTEST(o.decision, "decision");
    QTEST(o.startTool, "startTool");
    // Without a question offeredTool keeps its initial false and says nothing, so it is compared
    // only when the box was due.
    QCOMPARE(asks, asked ? 1 : 0);
    if (asked)
        QCOMPARE(offeredTool, toolAvailable);
}

void TestHelpMenu::languageSwitch()
{
    QTranslator translator;
    QVERIFY(Language::switchTo(translator, QStringLiteral("eng")));
    QCOMPARE(QLocale().name(), QStringLiteral("en_US"));
    QCOMPARE(QCoreApplication::translate("ProgramConfig", "Übernehmen"), QStringLiteral("Apply"));
    // Switching again to English does not install it twice.
    QVERIFY(Language::switchTo(translator, QStringLiteral("eng")));
    // One switch back is enough after two switches to English.
    QVERIFY(!Language::switchTo(translator, QStringLiteral("ger")));
    QCOMPARE(QLocale().name(), QStringLiteral("de_DE"));
    // With no translation found, translate() returns the source text, which is the German one.
    QCOMPARE(QCoreApplication::translate("ProgramConfig", "Übernehmen"), QStringLiteral("Übernehmen"));
    // Any other text is German too.
    QVERIFY(Language::switchTo(translator, QStringLiteral("eng")));
    // Starts from English, so the German text really comes from the fallback and not from the
    // state before.
    QVERIFY(!Language::switchTo(translator, QStringLiteral("fra")));
    QCOMPARE(QCoreApplication::translate("ProgramConfig", "Übernehmen"), QStringLiteral("Übernehmen"));
}

namespace {

QString qtGermanCatalogue()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_de.qm");
}

// A standard button as Qt labels it.
QString cancelText()
{
    // The box is built anew on each call, so its label comes from the translators installed at
    // that moment.
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    return box.button(QDialogButtonBox::Cancel)->text();
}

} // namespace

// Qt's own texts (file dialogs, standard buttons) follow the program's
// language through Qt's catalogue.
void TestHelpMenu::qtTextsFollowLanguage()
{
    // The catalogue belongs to the Qt installation, not to the program, so its absence skips the
    // test instead of failing it.
    if (!QFileInfo::exists(qtGermanCatalogue()))
        QSKIP(qPrintable(QStringLiteral("Qt's German catalogue is not installed: ") + qtGermanCatalogue()));
    QTranslator translator;
    // German comes first on purpose: Qt's own source texts are English, so Qt's catalogue has to
    // be installed even when the program was never in English.
    QVERIFY(!Language::switchTo(translator, QStringLiteral("ger")));
    QCOMPARE(cancelText(), QStringLiteral("Abbrechen"));
    QVERIFY(Language::switchTo(translator, QStringLiteral("eng")));
    QCOMPARE(cancelText(), QStringLiteral("Cancel"));
    QCOMPARE(QCoreApplication::translate("ProgramConfig", "Übernehmen"), QStringLiteral("Apply"));
    QVERIFY(!Language::switchTo(translator, QStringLiteral("fra")));
    QCOMPARE(cancelText(), QStringLiteral("Abbrechen"));
    QVERIFY(!Language::switchTo(translator, QStringLiteral("ger")));
    QCOMPARE(cancelText(), QStringLiteral("Abbrechen"));
}

void TestHelpMenu::qtTextsAtStart_data()
{
    QTest::addColumn<QString>("setting"); // "-": unset
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("translationLoaded");
    QTest::addColumn<QString>("cancel");
    // A stored language wins over the system's locale, hence the opposite locale in this row and
    // the next. Only an unset one follows the system.
    QTest::newRow("ger") << "ger" << "en_US" << true << "Abbrechen";
    QTest::newRow("eng") << "eng" << "de_DE" << true << "Cancel";
    QTest::newRow("unset, German system") << "-" << "de_DE" << true << "Abbrechen";
    QTest::newRow("unset, English system") << "-" << "en_US" << true << "Cancel";
    // Without the English translation the program speaks German.
    QTest::newRow("eng, translation missing") << "eng" << "en_US" << false << "Abbrechen";
}

void TestHelpMenu::qtTextsAtStart()
{
    QFETCH(QString, setting);
    QFETCH(QString, locale);
    QFETCH(bool, translationLoaded);
    if (!QFileInfo::exists(qtGermanCatalogue()))
        QSKIP(qPrintable(QStringLiteral("Qt's German catalogue is not installed: ") + qtGermanCatalogue()));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A file of its own in a temporary folder keeps the user's real settings out of the test.
    QSettings settings(dir.filePath(QStringLiteral("lumivark.ini")), QSettings::IniFormat);
    // For "-" the key is not written at all, so apply() meets a missing entry and not an empty
    // one.
    if (setting != QLatin1String("-"))
        settings.setValue(QStringLiteral("language"), setting);
    QTranslator translator;
    // Otherwise the translator stays empty and apply() is told so through its flag.
    if (translationLoaded)
        QVERIFY(translator.load(QString::fromLatin1(Language::TranslationFile)));
    Language::apply(translator, translationLoaded, settings, locale);
    QTEST(cancelText(), "cancel");
}

// Creates the QApplication that the widgets need, then runs the private slots in their declared
// order.
QTEST_MAIN(TestHelpMenu)
#include "test_helpmenu.moc"
