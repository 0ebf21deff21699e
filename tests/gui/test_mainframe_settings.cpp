// The main window's own use of the settings dialog, the context help, the
// About box and the update check.

#include "mainframeaccess.h"
#include "sim/fakeartnetlink.h"
#include "ui_mainframe.h"  // named here so that the form header is generated for this test
#include "ui_programconfig.h"

#include "app/aboutbox.h"
#include "app/contexthelp.h"
#include "app/core/language.h"
#include "app/core/updatecheck.h"
#include "app/programconfig.h"
#include "model/devices/products.h"
#include "monitor/core/devicerow.h"
#include "monitor/devicetree.h"
#include "pages/portbuttonstyle.h"
#include "../core/portpagefixtures.h"
#include "../core/replybytes.h"

#include <QtTest>

#include <QAbstractItemDelegate>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTableWidget>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTranslator>
#include <QTreeWidget>
#include <QXmlStreamReader>

#include <functional>
#include <optional>

using A = MainFrameAccess;
using HelpTopics::Topic;

namespace {

// Runs the action while a modal dialog of type T is open, then confirms or
// cancels it.
template <typename T>
void whenOpen(std::function<void(T *)> action)
{
    // The zero timer fires in the event loop that the dialog itself runs, so whenOpen() must be
    // called before the call that opens the dialog. That call blocks, and the action is what ends
    // it: an action that leaves the dialog open keeps the test waiting.
    QTimer::singleShot(0, [action] {
        // topLevelWidgets() returns a list by value. The loop ends after the first match, so no
        // pointer from it is used once the action has closed the dialog and perhaps deleted
        // widgets.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<T *>(w); d && d->isVisible()) {
                action(d);
                return;
            }
        // QFAIL returns only from this lambda. The failure is recorded, and the test function goes
        // on from its blocking call.
        QFAIL("dialog did not open");
    });
}

// Opens the settings dialog, lets edit change its form and leaves it by a click on OK or Cancel,
// so the button box's own path to accepting or rejecting is tested too. It returns once
// showProgramConfig() has, and the callers can then check the applied result directly.
void runSettings(MainFrame &frame, const std::function<void(Ui_ProgramConfig *)> &edit, bool accept = true)
{
    // Queued before the dialog is opened, as whenOpen() needs. The lambda takes edit and accept by
    // value, so it does not depend on this function's parameters.
    whenOpen<ProgramConfig>([edit, accept](ProgramConfig *d) {
        edit(d->form());
        if (accept)
            d->form()->buttonBox->button(QDialogButtonBox::Ok)->click();
        else
            d->form()->buttonBox->button(QDialogButtonBox::Cancel)->click();
    });
    frame.showProgramConfig();
}

// Tells whether a click on the device tree is wired to resolveDisparity(). Qt has no public query
// for one particular connection, so the return value of disconnect() serves as the answer.
bool resolveConnected(MainFrame &frame)
{
    // Probing by disconnecting; a found connection is made again.
    QTreeWidget *tree = A::ui(frame).Device_tree;
    // With signal and slot both named, disconnect() cuts every connection between the two and
    // returns true if there was one. Other receivers of itemClicked are untouched. A single
    // connection is made again, however many there were before.
    if (!QObject::disconnect(tree, &QTreeWidget::itemClicked, &frame, &MainFrame::resolveDisparity))
        return false;
    QObject::connect(tree, &QTreeWidget::itemClicked, &frame, &MainFrame::resolveDisparity);
    return true;
}

// A small HTTP server on the loopback that gives the same body to each request and notes what was
// asked. It lives in the test's thread, so it answers only while an event loop runs, as in the
// QTRY macros or qWait().
class FeedServer : public QTcpServer
{
public:
    // Read when a request is answered, not when the server is made, so a test may set it at any
    // time before that. Left empty, it gives a valid reply with a length of 0.
    QByteArray body;
    int requests = 0;
    QList<QByteArray> lines; // first line of each request

    FeedServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal may stand for several waiting connections, so they are
            // taken until the queue gives null.
            while (QTcpSocket *s = nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    // Each readyRead is counted and answered as one request. The count therefore
                    // holds for a request whose header arrives in one piece, as a short GET on the
                    // loopback does.
                    const QByteArray head = s->readAll();
                    // The request line holds the method, the address and the protocol. Through a
                    // proxy the address is the full one with its host, which
                    // startRequestByAddressSetting() compares.
                    lines.append(head.left(head.indexOf("\r\n")));
                    ++requests;
                    s->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size())
                             + "\r\nConnection: close\r\n\r\n" + body);
                    // disconnectFromHost() first sends what is still in the write buffer and then
                    // closes, so the reply is not cut off. The close agrees with the header
                    // "Connection: close".
                    s->disconnectFromHost();
                });
                // The sockets are children of the server and would otherwise stay until it goes.
                // deleteLater() is used because the signal comes from the socket itself, which
                // must not be deleted in its own handler.
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
};

// The message box now on screen, or null if there is none. Hidden boxes that still exist are
// passed over, so a box that was just closed does not count again.
QMessageBox *visibleBox()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *b = qobject_cast<QMessageBox *>(w); b && b->isVisible())
            return b;
    return nullptr;
}

// The program's translations: each German text (its arguments as
// wildcards) and its English.
struct Translation
{
    // Matches the whole text, with one capture group for each argument, in the order of the list
    // below.
    QRegularExpression german;
    QStringList arguments; // "%1", "%2", ... in the order the text has them
    QString english;
};

// The table is read from the translation source once, at the first call, and kept for the whole
// run. If the file cannot be opened, the list is empty and englishOf() finds nothing; the tooltip
// test then fails at its check that something was expected.
const QList<Translation> &translations()
{
    static const QList<Translation> all = [] {
        QList<Translation> out;
        QFile ts(QStringLiteral(LV_SOURCE_DIR "/resources/PlexivanceNova_eng_US.ts"));
        if (!ts.open(QIODevice::ReadOnly))
            return out;
        static const QRegularExpression argument(QStringLiteral("%[1-9]"));
        QXmlStreamReader xml(&ts);
        // Kept across the loop because a message's source element comes before its translation
        // element: each translation is paired with the source read last.
        QString source;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("source")) {
                source = xml.readElementText();
            } else if (xml.name() == QLatin1String("translation")) {
                const QString english = xml.readElementText();
                // Only texts whose English differs and that are more than
                // their arguments.
                if (english.isEmpty() || english == source || QString(source).remove(argument).trimmed().isEmpty())
                    continue;
                Translation t;
                // The fixed parts are escaped, and each argument becomes a group. For a source
                // "Port %1 (%2)" the pattern matches "Port 3 (DMX)" with the groups "3" and "DMX",
                // and arguments holds "%1" and "%2".
                QString pattern;
                // Where the text not yet copied begins. Each round copies from here to the next
                // argument and then steps over it; the rest after the last argument is added below
                // the loop. A source without arguments is copied there as a whole.
                qsizetype at = 0;
                for (auto m = argument.globalMatch(source); m.hasNext();) {
                    const QRegularExpressionMatch hit = m.next();
                    pattern += QRegularExpression::escape(source.mid(at, hit.capturedStart() - at))
                               + QStringLiteral("(.*)");
                    t.arguments << hit.captured();
                    at = hit.capturedEnd();
                }
                pattern += QRegularExpression::escape(source.mid(at));
                // Anchored, so a short text does not match inside a longer one. The dot also takes
                // line breaks, since a value put into a text may have several lines.
                t.german = QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                                              QRegularExpression::DotMatchesEverythingOption);
                t.english = english;
                out << t;
            }
        }
        return out;
    }();
    return all;
}

// The English the program's translation gives a German text it shows (the
// longest text that matches it); none for a text it does not translate.
std::optional<QString> englishOf(const QString &german)
{
    // Points into the static list, which does not change after it is built, so the pointer stays
    // valid.
    const Translation *best = nullptr;
    QRegularExpressionMatch bestMatch;
    for (const Translation &t : translations()) {
        const QRegularExpressionMatch m = t.german.match(german);
        // Several patterns can match one text, since an argument's group takes anything. The
        // longest pattern is the one with most fixed text and wins over a more general one; of two
        // equally long, the first in the file stays.
        if (m.hasMatch() && (!best || t.german.pattern().size() > best->german.pattern().size())) {
            best = &t;
            bestMatch = m;
        }
    }
    if (!best)
        return std::nullopt;
    QString english = best->english;
    // The English may have the arguments in another order, so each is replaced by its name. For a
    // German text with "%2" before "%1", arguments is "%2", "%1": group 1 goes where the English
    // has "%2". Group 0 is the whole match, hence the + 1.
    for (qsizetype i = 0; i < best->arguments.size(); ++i)
        english.replace(best->arguments[i], bestMatch.captured(int(i) + 1));
    return english;
}

// Every tooltip the page shows: its current product page's widgets, the
// commands beside it and the base information's cells.
QList<std::pair<QString, QString>> pageTooltips(Ui_MainFrame &ui)
{
    QList<std::pair<QString, QString>> out;
    // findChildren() goes through all levels and does not ask whether a widget is visible, so the
    // tooltips of hidden groups on the page are collected as well.
    QList<QWidget *> widgets = ui.DynamicScreen->currentWidget()->findChildren<QWidget *>();
    widgets << ui.Ident_btn << ui.Default_btn << ui.Reset_btn << ui.Properties_btn << ui.Cues_btn;
    for (QWidget *w : std::as_const(widgets)) {
        if (!w->toolTip().isEmpty())
            out.append({w->objectName(), w->toolTip()});
    }
    // Table items have no object name, so the row number serves as one: the tooltip in row 1 is
    // listed as "cell 1". item() gives null for a cell that was never filled, hence the check.
    for (int r = 0; r < ui.BaseInfo_table->rowCount(); ++r) {
        if (const QTableWidgetItem *cell = ui.BaseInfo_table->item(r, 1); cell && !cell->toolTip().isEmpty())
            out.append({QStringLiteral("cell %1").arg(r), cell->toolTip()});
    }
    return out;
}

} // namespace

// Each test builds its own MainFrame on a FakeArtNetLink, changes it through the real settings
// dialog or its actions and checks the widgets and the state that MainFrameAccess opens to it. The
// tests share the process-wide state: the settings, the default locale, the proxy and the feed
// variable. init() and cleanup() reset the first two, and a test that changes the others puts them
// back itself.
class TestMainFrameSettings : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void settingsApplied();
    void cancelChangesNothing();
    void logReadableInBothStyles();
    void portLabelsWhole_data();
    void portLabelsWhole();
    void unchangedLanguageKeepsTexts();
    void languageSwitch();
    void languageSwitchKeepsPage_data();
    void languageSwitchKeepsPage();
    void languageSwitchRetranslatesTooltips_data();
    void languageSwitchRetranslatesTooltips();
    void enterCompareMode();
    void leaveCompareMode();
    void helpModeOnAndOff();
    void helpFollowsPointer_data();
    void helpFollowsPointer();
    void helpLanguage_data();
    void helpLanguage();
    void f1Toggles();
    void aboutBox();
    void updateAtStart_data();
    void updateAtStart();
    void noRequestWithEmptyUrl();
    void startRequestByAddressSetting_data();
    void startRequestByAddressSetting();

private:
    // Holds the settings files. It belongs to the test object, so it outlives every frame made in
    // the tests and is removed with the object at the end.
    QTemporaryDir dir;
};

void TestMainFrameSettings::initTestCase()
{
    QVERIFY(dir.isValid());
    // Sends the standard paths to test locations, so the user's own files are left alone. It comes
    // before anything here asks for a path.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("LumivarkTest"));
    QCoreApplication::setApplicationName(QStringLiteral("test_mainframe_settings"));
    // setPath() does not affect QSettings objects that already exist, so the paths are set before
    // the first frame or QSettings is made. Organization and application name are set first
    // because a QSettings made without arguments takes its location from them.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    // A proxy configured on the machine would otherwise get the requests meant for the server on
    // 127.0.0.1.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    // Nothing here contacts the real feed.
    qputenv(UpdateCheck::UrlVariable, QByteArray());
}

// Runs before each test and each data row. With the settings cleared, every frame starts from the
// program's defaults, whatever the test before it confirmed in the dialog.
void TestMainFrameSettings::init()
{
    QSettings().clear();
}

// A confirmed language sets the application's default locale, as languageSwitch() checks. It is
// reset after each test, also after a failed one, so the next does not begin with a German or
// English locale.
void TestMainFrameSettings::cleanup()
{
    QLocale::setDefault(QLocale::c());
}

// Confirms the dialog twice with opposite values. The second round shows that each setting can
// also be taken back in the same window, which a check of the first round alone would not tell.
void TestMainFrameSettings::settingsApplied()
{
    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    Ui_MainFrame &ui = A::ui(frame);
    QVERIFY(ui.actionprogramconfig->isEnabled());
    runSettings(frame, [](Ui_ProgramConfig *d) {
        d->compareReplies_check->setChecked(true);
        d->showDevcount_check->setChecked(true);
        d->dark_radio->setChecked(true);
        d->font_spin->setValue(17);
    });
    QVERIFY(frame.session().compare().replyCheck());
    QVERIFY(A::showDeviceCount(frame));
    QVERIFY(A::darkMode(frame));
    // isHidden() tells whether the widget itself is hidden. isVisible() would be of no use here:
    // the frame is never shown, so it is false for every child.
    QVERIFY(!ui.devcnt_lbl->isHidden());
    QCOMPARE(ui.Device_tree->font().pointSize(), 17);
    QCOMPARE(ui.Device_tree->font().family(), QStringLiteral("Arial"));
    QCOMPARE(A::logPrefix(frame), QStringLiteral("<font color=white>("));
    QVERIFY(frame.styleSheet().contains(QLatin1String("QMainWindow")));

    // Also shows that the second dialog works on the state the first one left: the boxes are
    // unchecked in a window that has them switched on.
    runSettings(frame, [](Ui_ProgramConfig *d) {
        d->showDevcount_check->setChecked(false);
        d->light_radio->setChecked(true);
        d->compareReplies_check->setChecked(false);
    });
    QVERIFY(!frame.session().compare().replyCheck());
    QVERIFY(ui.devcnt_lbl->isHidden());
    QVERIFY(!A::darkMode(frame));
    QVERIFY(frame.styleSheet().isEmpty());
    QCOMPARE(A::logPrefix(frame), QStringLiteral("<font color=black>("));
}

namespace {

// The log's text that would not be read on the style's background: dark
// text in the dark style, light text in the light one.
QStringList unreadableLines(const QTextDocument &log, bool dark)
{
    QStringList out;
    for (QTextBlock block = log.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            // A block is one line of the log and a fragment is a run of text in one format, so a
            // line with several colours is checked run by run.
            const QTextFragment f = it.fragment();
            if (!f.isValid() || f.text().trimmed().isEmpty())
                continue;
            // Text without a colour of its own has the default brush, whose colour is black. It
            // therefore counts as dark and is listed in the dark style.
            const QColor colour = f.charFormat().foreground().color();
            // Lightness goes from 0 for black to 255 for white. In the dark style white passes, as
            // 255 >= 128 equals dark, while black is listed; in the light style it is the other
            // way round.
            if ((colour.lightness() >= 128) != dark)
                out << colour.name() + QLatin1Char(' ') + f.text();
        }
    return out;
}

} // namespace

// Lines written before a switch of style read in the new style: the
// neutral lines in white on dark and black on light, as lines written
// after it.
void TestMainFrameSettings::logReadableInBothStyles()
{
    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    Ui_MainFrame &ui = A::ui(frame);
    frame.appendLogLine(QStringLiteral("written in the light style"));
    frame.appendLogLines({QStringLiteral("two lines"), QStringLiteral("at once")});
    QVERIFY(unreadableLines(*ui.Log_textfield->document(), false).isEmpty());

    runSettings(frame, [](Ui_ProgramConfig *d) { d->dark_radio->setChecked(true); });
    QVERIFY(A::darkMode(frame));
    // The fourth block of the log: one line from the first call, two from appendLogLines() and
    // this one. The count below relies on it.
    frame.appendLogLine(QStringLiteral("written in the dark style"));
    QStringList wrong = unreadableLines(*ui.Log_textfield->document(), true);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));

    runSettings(frame, [](Ui_ProgramConfig *d) { d->light_radio->setChecked(true); });
    QVERIFY(!A::darkMode(frame));
    wrong = unreadableLines(*ui.Log_textfield->document(), false);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    // Every line is still there, in its order.
    QCOMPARE(ui.Log_textfield->document()->blockCount(), 4);
    // The last line is still the one written last, so the recolouring has not moved the lines or
    // added one after them.
    QVERIFY(ui.Log_textfield->toPlainText().endsWith(QLatin1String("written in the dark style")));
}

void TestMainFrameSettings::portLabelsWhole_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

// The four-port node's page in both styles: every label and check box is
// as wide as its text needs ("Enable", "RDM", not "Enabl", "RDI").
void TestMainFrameSettings::portLabelsWhole()
{
    QFETCH(bool, dark);
    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    Ui_MainFrame &ui = A::ui(frame);
    // The style is set through the dialog before the window is shown, so the sizes measured below
    // come from the layout in that style.
    runSettings(frame, [dark](Ui_ProgramConfig *d) { (dark ? d->dark_radio : d->light_radio)->setChecked(true); });
    QCOMPARE(A::darkMode(frame), dark);
    frame.show();
    // The layout gives the widgets their final sizes only when the window is really shown; before
    // that the widths would say nothing.
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    // A page of the stack that is not the current one is hidden, and its labels would all be
    // skipped below. The events processed next let the page's layout take effect.
    ui.DynamicScreen->setCurrentWidget(ui.page_portconf);
    QCoreApplication::processEvents();
    QStringList cut;
    for (QLabel *l : ui.page_portconf->findChildren<QLabel *>()) {
        // Left out are labels that can do with less width than their text: wrapped ones go on in
        // the next line, and a text that begins with a tag is rich text.
        if (!l->isVisible() || l->text().isEmpty() || l->wordWrap() || l->text().startsWith(QLatin1Char('<')))
            continue;
        if (l->width() < l->minimumSizeHint().width())
            cut << QStringLiteral("%1 \"%2\": %3 < %4").arg(l->objectName(), l->text()).arg(l->width()).arg(l->minimumSizeHint().width());
    }
    for (QCheckBox *c : ui.page_portconf->findChildren<QCheckBox *>()) {
        if (!c->isVisible() || c->text().isEmpty())
            continue;
        // The size hint of a check box includes the indicator and the gap beside it, not just the
        // text, so it is the width at which nothing is cut.
        if (c->width() < c->sizeHint().width())
            cut << QStringLiteral("%1 \"%2\": %3 < %4").arg(c->objectName(), c->text()).arg(c->width()).arg(c->sizeHint().width());
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    // The rows' check boxes stay in the ports' columns (the dark style's
    // check boxes are a pixel wider).
    const QCheckBox *enable[4] = {ui.Port1_check, ui.Port2_check, ui.Port3_check, ui.Port4_check};
    const QCheckBox *rdm[4] = {ui.RDM1_check, ui.RDM2_check, ui.RDM3_check, ui.RDM4_check};
    for (int k = 0; k < 4; ++k) {
        // The two check boxes may have different parents, so their own x values cannot be
        // compared. Both are mapped to the page; for positions 120 and 121 the difference is 1,
        // which is still allowed.
        const int apart = rdm[k]->mapTo(ui.page_portconf, QPoint()).x() - enable[k]->mapTo(ui.page_portconf, QPoint()).x();
        QVERIFY2(qAbs(apart) <= 1, qPrintable(QStringLiteral("port %1: %2 px apart").arg(k + 1).arg(apart)));
    }
}

void TestMainFrameSettings::cancelChangesNothing()
{
    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    Ui_MainFrame &ui = A::ui(frame);
    // Taken after the frame is made, so keys that the constructor may write are not laid to the
    // dialog. The comparison below is of key names, not of their values.
    const QStringList keysBefore = QSettings().allKeys();
    runSettings(frame, [](Ui_ProgramConfig *d) {
        d->showDevcount_check->setChecked(true);
        d->dark_radio->setChecked(true);
        d->comparemode_radio->setChecked(true);
        // The dialog starts in German, index 0, so this is a real change that Cancel has to drop.
        d->language_cb->setCurrentIndex(1);
    }, false);
    QCOMPARE(QSettings().allKeys(), keysBefore);
    QVERIFY(!A::showDeviceCount(frame));
    QVERIFY(!A::darkMode(frame));
    QVERIFY(!frame.session().compare().isOn());
    QCOMPARE(A::language(frame), QStringLiteral("ger"));
    QVERIFY(ui.devcnt_lbl->isHidden());
    QCOMPARE(ui.Device_tree->columnCount(), 1);
}

void TestMainFrameSettings::unchangedLanguageKeepsTexts()
{
    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    // A title set at run time and unlike the form's own. A retranslation would set the form's
    // title again, so the title shows whether one took place.
    frame.setWindowTitle(QStringLiteral("Lumivark - 3 Geräte"));
    runSettings(frame, [](Ui_ProgramConfig *) {});
    // No retranslation: the run-time title stays.
    QCOMPARE(frame.windowTitle(), QStringLiteral("Lumivark - 3 Geräte"));
}

// Switches from German to English and back in one window. This needs a real translator, which the
// window fills; most other tests pass null because they stay in German.
void TestMainFrameSettings::languageSwitch()
{
    QTranslator translator;
    FakeArtNetLink link;
    MainFrame frame(link, &translator);
    Ui_MainFrame &ui = A::ui(frame);
    QMenu *help = frame.findChild<QMenu *>(QStringLiteral("menuHelp"));
    QVERIFY(help);
    QCOMPARE(ui.menuFile->title(), QStringLiteral("Datei"));

    runSettings(frame, [](Ui_ProgramConfig *d) { d->language_cb->setCurrentIndex(1); });
    QCOMPARE(A::language(frame), QStringLiteral("eng"));
    QCOMPARE(QSettings().value("language").toString(), QStringLiteral("eng"));
    QCOMPARE(QLocale().name(), QStringLiteral("en_US"));
    QVERIFY(!translator.isEmpty());
    // The form and the texts the window sets itself.
    QCOMPARE(ui.menuFile->title(), QCoreApplication::translate("MainFrame", "Datei"));
    // Without a translation translate() returns the German source, and the comparison above would
    // hold for an unchanged menu too. Only this check shows that the title really is another text.
    QVERIFY(ui.menuFile->title() != QStringLiteral("Datei"));
    QCOMPARE(help->title(), QStringLiteral("Help"));
    QCOMPARE(help->actions()[0]->text(), QStringLiteral("About"));
    QCOMPARE(help->actions()[1]->text(), QStringLiteral("Context"));
    QCOMPARE(help->actions()[2]->text(), QStringLiteral("Check for update"));
    // Still disabled without the tool, the reason in English.
    QVERIFY(!help->actions()[2]->isEnabled());
    QCOMPARE(help->actions()[2]->toolTip(), QStringLiteral("The update tool is not installed."));
    // Dialogs opened now are English.
    whenOpen<ProgramConfig>([](ProgramConfig *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Application Settings"));
        d->reject();
    });
    // Blocks until the lambda queued above rejects the dialog, so its title is checked before the
    // switch back to German.
    frame.showProgramConfig();

    runSettings(frame, [](Ui_ProgramConfig *d) { d->language_cb->setCurrentIndex(0); });
    QCOMPARE(A::language(frame), QStringLiteral("ger"));
    QCOMPARE(QLocale().name(), QStringLiteral("de_DE"));
    QCOMPARE(ui.menuFile->title(), QStringLiteral("Datei"));
    QCOMPARE(help->title(), QStringLiteral("Hilfe"));
    QCOMPARE(help->actions()[2]->text(), QStringLiteral("Auf Update überprüfen"));
    QCOMPARE(help->actions()[2]->toolTip(), QStringLiteral("Das Aktualisierungsprogramm ist nicht installiert."));
    // With German chosen again no English translation may still be installed: translate() then
    // gives back the source text itself.
    QCOMPARE(QCoreApplication::translate("MainFrame", "Hilfe"), QStringLiteral("Hilfe"));
}

void TestMainFrameSettings::languageSwitchKeepsPage_data()
{
    QTest::addColumn<int>("from"); // index of language_cb: 0 German, 1 English
    QTest::addColumn<bool>("portEntry");
    QTest::newRow("German to English, device page") << 0 << false;
    QTest::newRow("English to German, port page") << 1 << true;
}

// A four-port node is on screen, either its device page or its port page, when the language
// changes. The page and the port numbers filled in at run time must both survive; a retranslation
// that left the form's own texts in the labels would fail here.
void TestMainFrameSettings::languageSwitchKeepsPage()
{
    QFETCH(int, from);
    QFETCH(bool, portEntry);
    QTranslator translator;
    FakeArtNetLink link;
    MainFrame frame(link, &translator);
    Ui_MainFrame &ui = A::ui(frame);
    // Goes to English through the dialog instead of a stored setting, so the switch that is tested
    // later starts from a window already translated once.
    if (from == 1)
        runSettings(frame, [](Ui_ProgramConfig *d) { d->language_cb->setCurrentIndex(1); });
    QCOMPARE(A::language(frame), from == 1 ? QStringLiteral("eng") : QStringLiteral("ger"));

    // A four-port node whose ports send universes 21 to 24.
    auto *node = new Quennic;
    node->setShortname(QStringLiteral("Q"));
    node->setIP(QStringLiteral("127.0.0.5"));
    node->setMAC(QStringLiteral("aa:05"));
    node->setProduct_type(QStringLiteral("OemQuennic"));
    node->setDevicetype(QStringLiteral("Art-Net <-> DMX device"));
    node->setProtocol(QStringLiteral("Art-Net"));
    node->setFirmware_vers(2.5f);
    // Each port gets its own block with universe 20 + k: port 1 gets 21 and port 4 gets 24. Four
    // different numbers also show a mix-up of the ports.
    QByteArray out(80, '\0');
    for (int k = 1; k <= 4; ++k)
        PortPageFixtures::setBlock(out, k, 0x81, quint16(20 + k));
    node->setPorts_Out(out);
    node->setPorts_In(QByteArray(80, '\0'));
    DeviceRow row;
    {
        // The list is locked only in this block. The row is filled from the device under the lock
        // and kept outside, so the tree is built without holding it.
        auto locked = A::deviceList(frame).lock();
        locked.append(node);
        row = DeviceRow::of(locked, *node);
    }
    QTreeWidgetItem *item = DeviceTree::of(ui.Device_tree)->addItem(row, false);
    const auto labels = [&ui] {
        return QStringList{ui.Port1_lbl->text(), ui.Port2_lbl->text(), ui.Port3_lbl->text(), ui.Port4_lbl->text()};
    };
    const QStringList universes{"21", "22", "23", "24"};
    // Page 0 belongs to the device's own entry and page 1 to its port entry, the first child in
    // the tree. The port labels are expected to show the universes on both.
    const int page = portEntry ? 1 : 0;
    ui.Device_tree->setCurrentItem(portEntry ? item->child(0) : item);
    QCOMPARE(ui.DynamicScreen->currentIndex(), page);
    QCOMPARE(labels(), universes);

    // 1 - from is the other language: 0 becomes 1, and 1 becomes 0.
    runSettings(frame, [from](Ui_ProgramConfig *d) { d->language_cb->setCurrentIndex(1 - from); });
    QCOMPARE(A::language(frame), from == 1 ? QStringLiteral("ger") : QStringLiteral("eng"));
    QCOMPARE(ui.DynamicScreen->currentIndex(), page);
    QCOMPARE(labels(), universes);
    // The edit fields are checked as well as the labels, with the first and the last port standing
    // for the row.
    QCOMPARE(ui.Uni1_edit->text(), QStringLiteral("21"));
    QCOMPARE(ui.Uni4_edit->text(), QStringLiteral("24"));
}

void TestMainFrameSettings::languageSwitchRetranslatesTooltips_data()
{
    QTest::addColumn<int>("product"); // 0 four-port node, 1 rail-mount node, 2 first gateway
    QTest::newRow("four-port node with a marked name") << 0;
    QTest::newRow("rail-mount node, port 13 shown") << 1;
    QTest::newRow("first gateway, its inputs greyed") << 2;
}

// The open page after a switch to English: every tooltip it showed in
// German (a greyed control's reason, a port's state, a marked value's
// origin) shows its English, the group or row on screen kept.
void TestMainFrameSettings::languageSwitchRetranslatesTooltips()
{
    QFETCH(int, product);
    QTranslator translator;
    FakeArtNetLink link;
    MainFrame frame(link, &translator);
    Ui_MainFrame &ui = A::ui(frame);
    // A failed check returns from the test at once, so the translator is taken out by a guard.
    // Declared after the frame and the translator, the guard runs before either of them is
    // destroyed.
    const auto restore = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
    Device *device = nullptr;
    if (product == 0) {
        auto *node = new Quennic;
        node->setProduct_type(QStringLiteral("OemQuennic"));
        node->setFirmware_vers(2.5f);
        QByteArray out(80, '\0');
        // Only port 1 gets a block with a universe; the rest of the data stays zero.
        PortPageFixtures::setBlock(out, 1, 0x81, 21);
        node->setPorts_Out(out);
        device = node;
    } else if (product == 1) {
        auto *rm = new QuennicRM;
        rm->setProduct_type(QStringLiteral("OemZunTrelvonet"));
        rm->setFirmware_vers(2.1f);
        device = rm;
    } else {
        device = PortPageFixtures::gateway(QStringLiteral("Brontel1"), 1.9f);
    }
    // The three products share these values. The reply decoded below comes from the same IP
    // address and reports the same short name, "D".
    device->setShortname(QStringLiteral("D"));
    device->setIP(QStringLiteral("127.0.0.5"));
    device->setMAC(QStringLiteral("aa:05"));
    DeviceRow row;
    {
        auto locked = A::deviceList(frame).lock();
        locked.append(device);
        row = DeviceRow::of(locked, *device);
    }
    QTreeWidgetItem *item = DeviceTree::of(ui.Device_tree)->addItem(row, false);
    // The device answers: a value can differ from what it reports.
    A::deviceList(frame).decodeDatagrams(
        {{ReplyBytes::artPollReply(QStringLiteral("127.0.0.5"), QByteArray::fromHex("0050c20a1b05"), "D"),
          QHostAddress(QStringLiteral("127.0.0.5"))}});
    // Only the four-port node gets a pending change. Its cell is edited to "E" while the device
    // reported "D", which gives the cell a tooltip naming the marked value's origin.
    if (product == 0) {
        // A short name typed into its cell: marked as a pending change.
        ui.Device_tree->setCurrentItem(item);
        QTableWidget *table = ui.BaseInfo_table;
        // Emitting the signal starts the editing as a double click on row 1, column 1 would,
        // without needing the window on screen or the cell's position.
        emit table->cellDoubleClicked(1, 1);
        auto *editor = qobject_cast<QLineEdit *>(table->indexWidget(table->model()->index(1, 1)));
        QVERIFY(editor);
        editor->setText(QStringLiteral("E"));
        // The two signals a delegate sends when the user presses Enter, in this order: the first
        // stores the editor's text, the second ends the editing.
        emit table->itemDelegate()->commitData(editor);
        emit table->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
        // The editor may go only when the event loop runs again, so its end is awaited before the
        // tooltip is read.
        QTRY_VERIFY(!table->indexWidget(table->model()->index(1, 1)));
        QVERIFY(!table->item(1, 1)->toolTip().isEmpty());
    }
    // Goes to the port entry, so the tooltips compared are those of the port page, with the base
    // information still beside it.
    ui.Device_tree->setCurrentItem(item->child(0));
    if (product == 1)
        ui.rm13_btn->click();
    const int page = ui.DynamicScreen->currentIndex();

    // What the page says in German and what the translation makes of it.
    QList<std::pair<QString, QString>> expected;
    // Collected before the switch, while the window is still German. Tooltips that the translation
    // file does not cover, such as plain values, have no English to expect and are left out.
    for (const auto &[name, german] : pageTooltips(ui)) {
        if (const std::optional<QString> english = englishOf(german))
            expected.append({name, *english});
    }
    // An empty list would let the comparison below pass with nothing compared, for example when
    // the translation file could not be read.
    QVERIFY2(!expected.isEmpty(), "no translated tooltip shown");

    runSettings(frame, [](Ui_ProgramConfig *d) { d->language_cb->setCurrentIndex(1); });
    QCOMPARE(A::language(frame), QStringLiteral("eng"));
    QCOMPARE(ui.DynamicScreen->currentIndex(), page);
    // The group chosen by the click on rm13_btn must still be the one shown. A page rebuilt at its
    // first group would have the right language but not the user's place.
    if (product == 1)
        QVERIFY(PortButtonStyle::isGroupShown(ui.rm13_btn));
    const QList<std::pair<QString, QString>> shown = pageTooltips(ui);
    QStringList wrong;
    for (const auto &[name, english] : std::as_const(expected)) {
        bool found = false;
        // Name and text must match together, so the right text on another widget does not count.
        // Tooltips shown in addition to the expected ones are no failure.
        for (const auto &[shownName, tip] : shown)
            found = found || (shownName == name && tip == english);
        if (!found)
            wrong << name + QStringLiteral(": ") + english;
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("not shown in English:\n") + wrong.join(QLatin1Char('\n'))));
}

// Entering compare mode has three visible results: the session's comparison is on, the tree has a
// second column, and a click on the tree reaches resolveDisparity(). None of them holds before.
void TestMainFrameSettings::enterCompareMode()
{
    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    Ui_MainFrame &ui = A::ui(frame);
    QVERIFY(!resolveConnected(frame));
    runSettings(frame, [](Ui_ProgramConfig *d) { d->comparemode_radio->setChecked(true); });
    QVERIFY(frame.session().compare().isOn());
    QCOMPARE(ui.Device_tree->columnCount(), 2);
    QVERIFY(resolveConnected(frame));
    // Confirming again with compare mode unchanged adds no second connection.
    runSettings(frame, [](Ui_ProgramConfig *) {});
    QVERIFY(resolveConnected(frame));
    QVERIFY(QObject::disconnect(ui.Device_tree, &QTreeWidget::itemClicked, &frame, &MainFrame::resolveDisparity));
    QVERIFY(!resolveConnected(frame));
}

void TestMainFrameSettings::leaveCompareMode()
{
    // Stored before the frame is made: the constructor reads it, so the window starts in compare
    // mode without the dialog.
    QSettings().setValue("comparemode", true);
    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    Ui_MainFrame &ui = A::ui(frame);
    QVERIFY(frame.session().compare().isOn());

    auto *device = new Device;
    device->setShortname(QStringLiteral("QN"));
    device->setIP(QStringLiteral("2.0.0.1"));
    A::deviceList(frame).setList({device});
    // The change is made on the editable copy, while the device in the list keeps its name.
    // Leaving compare mode must drop these copies.
    Device *copy = frame.getEditableCopy(device);
    copy->setShortname(QStringLiteral("QN2"));
    // The two calls, one with true and one with false, leave both changesPending and namesChanged
    // set, so the checks after the switch have something to see cleared.
    A::presentPending(frame, copy, true);
    A::presentPending(frame, copy, false);
    QVERIFY(A::changesPending(frame));
    QVERIFY(A::namesChanged(frame));
    // Compare mode leaves the label hidden; shown here to see it go.
    ui.Changes_lbl->show();
    ui.Update_btn->show();
    ui.Discard_btn->show();

    // Leaving has to undo the mode's tree column and click handler and also all traces of the
    // pending change. A flag or button left over would offer to send a copy that no longer exists.
    runSettings(frame, [](Ui_ProgramConfig *d) { d->standard_radio->setChecked(true); });
    QVERIFY(!frame.session().compare().isOn());
    QVERIFY(A::editableCopies(frame).isEmpty());
    QCOMPARE(ui.Device_tree->columnCount(), 1);
    QVERIFY(!resolveConnected(frame));
    // No pending state is left that would offer to send or discard.
    QVERIFY(!A::changesPending(frame));
    QVERIFY(!A::namesChanged(frame));
    QVERIFY(ui.Changes_lbl->text().isEmpty());
    QVERIFY(ui.Changes_lbl->isHidden());
    QVERIFY(ui.Update_btn->isHidden());
    QVERIFY(ui.Discard_btn->isHidden());
}

void TestMainFrameSettings::helpModeOnAndOff()
{
    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    Ui_MainFrame &ui = A::ui(frame);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    // Help mode changes the window's text colour. The colour is kept from before, so the test can
    // show both that it changes and that exactly this one comes back.
    const QColor text = frame.palette().color(QPalette::Active, QPalette::WindowText);
    QMenu *help = frame.findChild<QMenu *>(QStringLiteral("menuHelp"));

    frame.switchHelpMode();
    QVERIFY(A::helpMode(frame));
    QVERIFY(qobject_cast<HelpPopup *>(A::helpPopup(frame)));
    // The popup exists from the start of help mode but stays hidden until the pointer is over
    // something that has a help text.
    QVERIFY(A::helpPopup(frame)->isHidden());
    QVERIFY(frame.hasMouseTracking());
    QCOMPARE(frame.cursor().shape(), Qt::WhatsThisCursor);
    // With the central widget transparent for the mouse, the moves reach the frame itself and the
    // controls under the pointer do not react. This is also why mouse tracking is switched on:
    // without it moves arrive only while a button is held.
    QVERIFY(ui.centralwidget->testAttribute(Qt::WA_TransparentForMouseEvents));
    QVERIFY(!ui.menuFile->isEnabled());
    QVERIFY(!ui.menuDev->isEnabled());
    QVERIFY(!ui.menuExtras->isEnabled());
    // The Help menu has to stay usable, since its "Context" action belongs to this mode; the other
    // menus are locked meanwhile.
    QVERIFY(help->isEnabled());
    QVERIFY(frame.palette().color(QPalette::Active, QPalette::WindowText) != text);

    frame.switchHelpMode();
    QVERIFY(!A::helpMode(frame));
    QCOMPARE(A::helpPopup(frame), nullptr);
    QVERIFY(!frame.hasMouseTracking());
    QCOMPARE(frame.cursor().shape(), Qt::ArrowCursor);
    QVERIFY(!ui.centralwidget->testAttribute(Qt::WA_TransparentForMouseEvents));
    QVERIFY(ui.menuFile->isEnabled());
    QVERIFY(ui.menuDev->isEnabled());
    QVERIFY(ui.menuExtras->isEnabled());
    QCOMPARE(frame.palette().color(QPalette::Active, QPalette::WindowText), text);

    // Closing in help mode leaves no popup behind.
    frame.switchHelpMode();
    // A QPointer turns null when its object is deleted. Both ends are accepted, the popup deleted
    // or merely hidden, and neither leaves a dangling pointer to be read.
    QPointer<QFrame> popup = A::helpPopup(frame);
    QVERIFY(frame.close());
    QVERIFY(!popup || !popup->isVisible());
}

// Each row names the page of the stack to show, the widget to point at and the topic whose text
// must appear. A widget on another page would be hidden, so the page has to be the one that holds
// it, or any page for widgets outside the stack.
void TestMainFrameSettings::helpFollowsPointer_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("child");
    QTest::addColumn<QString>("topic");  // empty: no help
    QTest::newRow("tree") << 0 << "Device_tree" << "devlist";
    QTest::newRow("base information") << 0 << "BaseInfo_table" << "baseinfo";
    QTest::newRow("buttons") << 0 << "Ident_btn" << "buttons";
    QTest::newRow("log") << 4 << "MultiTabWidget" << "tabwidget";
    QTest::newRow("rail-mount first port") << 2 << "rmport1_check" << "RMportelements";
    QTest::newRow("gateway ports") << 3 << "ports_frame" << "portsframe";
    QTest::newRow("buffer page") << 4 << "page_cxconf" << "";
}

void TestMainFrameSettings::helpFollowsPointer()
{
    QFETCH(int, page);
    QFETCH(QString, child);
    QFETCH(QString, topic);
    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    Ui_MainFrame &ui = A::ui(frame);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    // The page is changed before help mode begins, and the widget's position is taken afterwards,
    // when the page is on screen.
    ui.DynamicScreen->setCurrentIndex(page);
    frame.switchHelpMode();

    QWidget *w = frame.findChild<QWidget *>(child);
    QVERIFY(w);
    // The widget's centre in the frame's coordinates, which are those that mouseMove() takes for
    // the frame's window.
    const QPoint at = w->mapTo(&frame, w->rect().center());
    // Puts the pointer in a corner first. A move to where it already is would send no event, and
    // the rows run one after another in the same process.
    QTest::mouseMove(frame.windowHandle(), QPoint(1, 1));
    // Through the window system: the move reaches the window itself, since
    // its widgets are transparent for the mouse in help mode.
    QTest::mouseMove(frame.windowHandle(), at);
    auto *popup = qobject_cast<HelpPopup *>(A::helpPopup(frame));
    QVERIFY(popup);
    if (topic.isEmpty()) {
        QTRY_VERIFY(popup->isHidden());
    } else {
        QTRY_VERIFY(popup->isVisible());
        // The topic name gives the resource: "devlist" is read from ":/text/devlist_help". This is
        // the German text, as the frame starts with the default language.
        QFile f(QStringLiteral(":/text/") + topic + QStringLiteral("_help"));
        QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
        QCOMPARE(popup->text(), QString::fromUtf8(f.readAll()));
        // The popup opens 30 pixels to the right of the pointer at the same height, so it does not
        // lie under the pointer.
        QCOMPARE(popup->pos(), frame.mapToGlobal(at) + QPoint(30, 0));
    }
    frame.switchHelpMode();
}

// German texts have no suffix; English ones end in "_eng". The last row fixes the rule for any
// other stored language: it gets the English text.
void TestMainFrameSettings::helpLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("resource");
    QTest::newRow("ger") << "ger" << ":/text/devlist_help";
    QTest::newRow("eng") << "eng" << ":/text/devlist_help_eng";
    QTest::newRow("other") << "fra" << ":/text/devlist_help_eng";
}

void TestMainFrameSettings::helpLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, resource);
    // The language comes from the stored setting read by the constructor, since no dialog is
    // opened here. A value the dialog does not offer, such as "fra", can be tested only this way.
    QSettings().setValue("language", language);
    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    frame.switchHelpMode();
    QWidget *tree = A::ui(frame).Device_tree;
    // From elsewhere first: a move to the place of the last one is no move.
    QTest::mouseMove(frame.windowHandle(), QPoint(1, 1));
    QTest::mouseMove(frame.windowHandle(), tree->mapTo(&frame, tree->rect().center()));
    auto *popup = qobject_cast<HelpPopup *>(A::helpPopup(frame));
    QTRY_VERIFY(popup->isVisible());
    QFile f(resource);
    QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
    QCOMPARE(popup->text(), QString::fromUtf8(f.readAll()));
    frame.switchHelpMode();
}

void TestMainFrameSettings::f1Toggles()
{
    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    frame.activateWindow();
    // Shortcuts act only in the active window, and activation by the window system takes a while,
    // so it is awaited before the first key.
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    QTest::keyClick(&frame, Qt::Key_F1);
    QVERIFY(A::helpMode(frame));
    QTest::keyClick(&frame, Qt::Key_F1);
    QVERIFY(!A::helpMode(frame));
    QCOMPARE(A::helpPopup(frame), nullptr);
}

void TestMainFrameSettings::aboutBox()
{
    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    QString text;
    QString title;
    // Captures by reference are fine here, since the lambda runs while trigger() below is still
    // blocking. The texts are copied out because the box may be gone when they are compared.
    whenOpen<AboutBox>([&](AboutBox *box) {
        text = box->textLabel()->text();
        title = box->windowTitle();
        QCOMPARE(box->parentWidget(), &frame);
        box->reject();
    });
    frame.findChild<QAction *>(QStringLiteral("actionAbout"))->trigger();
    QCOMPARE(title, QStringLiteral("Über Lumivark"));
    QVERIFY(text.contains(QStringLiteral("Release v")));
    // The label's text is HTML, so the directory is expected in escaped form; a path with "&"
    // would otherwise not match.
    QVERIFY(text.endsWith(QStringLiteral("<p>") + QCoreApplication::applicationDirPath().toHtmlEscaped()
                          + QStringLiteral("</p>")));
}

// The rows are built from the program's own release, read from the about text, so they stay right
// when the version is raised. Each row gives the feed's version and date and whether a box must
// appear.
void TestMainFrameSettings::updateAtStart_data()
{
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<QByteArray>("date");
    QTest::addColumn<bool>("box");
    QFile about(QStringLiteral(":/text/about_info"));
    QVERIFY(about.open(QIODevice::ReadOnly | QIODevice::Text));
    const auto own = UpdateCheck::programRelease(QString::fromUtf8(about.readAll()));
    QVERIFY(own);
    const QVersionNumber v = own->version;
    // One step up in the last part: 2.3.4 becomes 2.3.5. A missing last part counts as 0, so 2.3
    // becomes 2.3.1, which is still newer.
    const QVersionNumber newer(v.majorVersion(), v.minorVersion(), v.microVersion() + 1);
    const QByteArray ownDate = own->date.toString(QStringLiteral("yyyy-MM-dd")).toLatin1();
    QTest::newRow("newer version") << newer.toString().toLatin1() << ownDate << true;
    // The same version counts as an update only with a later date, as this row and the next show:
    // equal dates give no box, one day more gives one.
    QTest::newRow("same release") << v.toString().toLatin1() << ownDate << false;
    QTest::newRow("same version, later date") << v.toString().toLatin1()
        << own->date.addDays(1).toString(QStringLiteral("yyyy-MM-dd")).toLatin1() << true;
}

// The feed server offers a release, the window asks for it at its start, and a timer closes the
// box that may appear. The result is checked after the window is gone.
void TestMainFrameSettings::updateAtStart()
{
    QFETCH(QByteArray, version);
    QFETCH(QByteArray, date);
    QFETCH(bool, box);

    FeedServer server;
    server.body = "<Updates><PackageUpdate><Version>" + version + "</Version><ReleaseDate>" + date
        + "</ReleaseDate></PackageUpdate></Updates>";
    // Without a port given the system picks a free one, so the address for the variable can be put
    // together only after listen().
    QVERIFY(server.listen(QHostAddress::LocalHost));
    qputenv(UpdateCheck::UrlVariable,
            "http://127.0.0.1:" + QByteArray::number(server.serverPort()) + "/Updates.xml");

    QStringList buttons;
    QString title;
    bool shown = false;
    QTimer poll;
    // The box may block in its own event loop, in which this timer still fires. It notes the title
    // and the buttons and closes the box, without which the test would not go on.
    connect(&poll, &QTimer::timeout, this, [&] {
        if (QMessageBox *b = visibleBox()) {
            shown = true;
            title = b->windowTitle();
            for (QAbstractButton *button : b->buttons())
                buttons.append(button->text());
            // The escape button closes the box as the Esc key would, so no update is started.
            b->escapeButton()->click();
        }
    });
    poll.start(10);

    {
        FakeArtNetLink link;
        MainFrame frame(link, nullptr);
        // Counts after the window's own handler has run (and its box closed).
        QSignalSpy handled(&MainFrameAccess::networkManager(frame), &QNetworkAccessManager::finished);
        // The constructor has already read the address, so it can be taken back at once. A check
        // that fails below returns from the test, and later tests would otherwise still see this
        // server's address.
        qputenv(UpdateCheck::UrlVariable, QByteArray());
        QTRY_COMPARE(server.requests, 1);
        // The request being counted does not mean that the reply was handled. Only after this wait
        // is a missing box a real result; the longer limit leaves time for the box to be seen and
        // closed.
        QTRY_COMPARE_WITH_TIMEOUT(handled.count(), 1, 10000);
    }
    QCOMPARE(shown, box);
    if (box) {
        QCOMPARE(title, QStringLiteral("Neue Version verfügbar"));
        // No update tool beside the test program: only "Später".
        QCOMPARE(buttons, QStringList{QStringLiteral("Später")});
    }
}

void TestMainFrameSettings::noRequestWithEmptyUrl()
{
    FeedServer server;
    // A version far above the program's own: were it fetched, a box would appear, so the last
    // check covers the result as well as the request.
    server.body = "<Version>99.0.0</Version>";
    QVERIFY(server.listen(QHostAddress::LocalHost));
    qputenv(UpdateCheck::UrlVariable, QByteArray());
    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    // Nothing can be awaited when nothing should happen, so the event loop runs for 200 ms, in
    // which a request to the loopback would arrive.
    QTest::qWait(200);
    QCOMPARE(server.requests, 0);
    QCOMPARE(visibleBox(), nullptr);
}

// The rows differ in the stored feed address only; the environment variable is unset in all of
// them. The stored default UpdateCheck::FeedUrl is treated like no setting at all.
void TestMainFrameSettings::startRequestByAddressSetting_data()
{
    QTest::addColumn<QString>("setting"); // empty: unset
    QTest::addColumn<QByteArray>("requestLine"); // empty: no request
    QTest::newRow("variable unset, no setting: nothing") << QString() << QByteArray();
    QTest::newRow("placeholder set: nothing") << QString::fromLatin1(UpdateCheck::FeedUrl) << QByteArray();
    QTest::newRow("configured feed") << QStringLiteral("http://feed.lumivark.test/Updates.xml")
                                     << QByteArray("GET http://feed.lumivark.test/Updates.xml HTTP/1.1");
}

// The fake feed server is also the application's proxy, so a request to
// any host, resolvable or not, would reach it and nothing else.
void TestMainFrameSettings::startRequestByAddressSetting()
{
    QFETCH(QString, setting);
    QFETCH(QByteArray, requestLine);
    FeedServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    // For plain http a client sends its proxy the full address in the request line. The server can
    // so see which host was asked for, without the name ever being looked up.
    QNetworkProxy::setApplicationProxy(
        QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), server.serverPort()));
    // Runs at each way out, the early return included. It stands after the server and before the
    // frame, so the frame goes first, then the proxy is switched off, and the server goes last.
    const auto restore = qScopeGuard([] {
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        qputenv(UpdateCheck::UrlVariable, QByteArray());
    });
    // Unset, not empty: an empty variable already means no request, as in noRequestWithEmptyUrl(),
    // and the stored setting would have no say.
    qunsetenv(UpdateCheck::UrlVariable);
    if (!setting.isEmpty())
        QSettings().setValue(QStringLiteral("addresses/updateFeed"), setting);

    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    // The request goes out from the constructor or not at all.
    const QList<QNetworkReply *> replies = A::networkManager(frame).findChildren<QNetworkReply *>();
    if (requestLine.isEmpty()) {
        QVERIFY(replies.isEmpty());
        QCOMPARE(server.requests, 0);
        QVERIFY(server.lines.isEmpty());
        return;
    }
    // Exactly one request leaves at the start. What it asked for is known only once the server has
    // read it, so the next line waits for that.
    QCOMPARE(replies.size(), 1);
    QTRY_COMPARE(server.lines, QList<QByteArray>{requestLine});
}

// Makes a QApplication, as the widgets need, and runs the slots in the order of their declaration.
// The class with Q_OBJECT is declared in a source file, so its generated moc code has to be
// included at the end.
QTEST_MAIN(TestMainFrameSettings)
#include "test_mainframe_settings.moc"
