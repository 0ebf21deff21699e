// The settings dialog against an isolated settings store: what it shows for
// stored settings, what it writes (and in which order), what it never
// writes, the coupling of compare mode and the read-back check, the
// revision warning, the reach of the expert box and the English texts.

#include "app/programconfig.h"
#include "ui_programconfig.h"

#include <QtTest>

#include <QCheckBox>
#include <QGroupBox>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTranslator>

using SettingsMap = QMap<QString, QVariant>;
using SettingsList = QList<std::pair<QString, QVariant>>;

// The alias is needed because the macro takes one argument, and the comma inside the pair type
// would split it into two.
Q_DECLARE_METATYPE(SettingsList)

namespace {

// The key order expected from chosenSettings(). writeOrder() also relies on ListFontSize being at
// index 5, and enterConfirms() uses the list's size as the number of keys that a confirmed dialog
// leaves in an empty store.
const QStringList WriteOrder = {
    QStringLiteral("enableReplyCheck"), QStringLiteral("showDevcount"),
    QStringLiteral("enableDevchange"),  QStringLiteral("enableDarkmode"),
    QStringLiteral("disableRevisionCheck"), QStringLiteral("ListFontSize"),
    QStringLiteral("comparemode"),      QStringLiteral("enableBroker"),
    QStringLiteral("language"),
};

// Makes the store hold exactly `values`. It opens QSettings with the default constructor, so the
// format, path and names from initTestCase() must already be set.
void store(const SettingsMap &values)
{
    QSettings s;
    // Without this, keys left by an earlier call would survive and show up in the comparisons of
    // whole key sets.
    s.clear();
    for (auto it = values.begin(); it != values.end(); ++it)
        s.setValue(it.key(), it.value());
    s.sync();
}

// Reads the whole store back. The map sorts by key, so comparisons do not depend on the order of
// writing; writeOrder() checks that separately.
SettingsMap stored()
{
    QSettings s;
    SettingsMap out;
    for (const QString &k : s.allKeys())
        out.insert(k, s.value(k));
    return out;
}

// Closes every message box that appears while the dialog runs and counts
// the warnings among them.
class BoxWatcher : public QObject
{
public:
    int warnings = 0;
    // One "title|text" entry for each box closed, including boxes that are not warnings.
    QStringList texts;

    BoxWatcher()
    {
        // A message box that blocks in its own event loop still lets this timer fire, so the box
        // gets closed and the test carries on. Without a running watcher such a box would wait for
        // a user.
        timer.setInterval(10);
        connect(&timer, &QTimer::timeout, this, [this] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<QMessageBox *>(w);
                // A box that was already clicked can still be in the top-level list while hidden.
                // Skipping it keeps one box from being counted again on the next tick.
                if (!box || !box->isVisible())
                    continue;
                // Icon and texts are read before the click, because the click closes the box.
                if (box->icon() == QMessageBox::Warning)
                    ++warnings;
                texts.append(box->windowTitle() + QLatin1Char('|') + box->text());
                // Expects an Ok button on the box, since button() returns null for a button the
                // box does not have.
                box->button(QMessageBox::Ok)->click();
            }
        });
        timer.start();
    }

private:
    QTimer timer;
};

// The part of `w` that it and its ancestors up to `top` leave visible, in
// top's coordinates.
QRect visibleArea(const QWidget *w, const QWidget *top)
{
    // Starts with the full rectangle of `w` and cuts it down at each ancestor. For example, a
    // widget 20 px high at y 90 in a parent 100 px high keeps only its upper 10 px. `top` must be
    // an ancestor of `w`, as mapTo() requires.
    QRect area(w->mapTo(top, QPoint(0, 0)), w->size());
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        area &= QRect(p->mapTo(top, QPoint(0, 0)), p->size());
        // The check comes after the cut so that `top` itself also clips. Going further up would
        // call mapTo() on widgets that do not lie inside `top`.
        if (p == top)
            break;
    }
    return area;
}

} // namespace

// Qt Test runs the private slots: initTestCase() once at the start, init() before each test
// function and each data row, cleanupTestCase() at the end. A slot ending in _data supplies the
// rows for the test of the same name. The tests share the settings store, which init() empties, so
// none depends on what another one wrote.
class TestProgramConfig : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void opens_data();
    void opens();
    void writes_data();
    void writes();
    void writeOrder();
    void enterConfirms();
    void cancelWritesNothing_data();
    void cancelWritesNothing();
    void compareModeCouplesReplyCheck();
    void revisionWarning();
    void expertBoxReachable();
    void pages();
    void form();
    void english();

private:
    // Holds the settings file. It is removed together with the test object, so it lasts through
    // all the tests.
    QTemporaryDir dir;
};

// Points every default-constructed QSettings at a file in the temporary directory. If a check
// fails here, Qt Test skips the tests, so they cannot run against another store.
void TestProgramConfig::initTestCase()
{
    QVERIFY(dir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    // Applies to QSettings objects built without an explicit format, which is how the helpers here
    // open the store.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    // Covers native-format settings as well where these are plain files; on Windows and macOS this
    // call has no effect.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QCoreApplication::setOrganizationName(QStringLiteral("QUV GmbH"));
    QCoreApplication::setApplicationName(QStringLiteral("Lumivark-test-programconfig"));
    // store() clears whatever it opens, so the location has to be proven before the first test
    // runs.
    QVERIFY(QSettings().fileName().startsWith(dir.path()));
}

void TestProgramConfig::init()
{
    // Runs before each data row too. Tests that store nothing themselves, such as pages() or
    // form(), therefore see the dialog with its defaults.
    store({});
}

void TestProgramConfig::cleanupTestCase()
{
    QSettings().clear();
}

// Each row pairs stored settings with the widget states expected after opening. opens() looks the
// expected values up by column name, so the names here must match its QTEST calls.
void TestProgramConfig::opens_data()
{
    QTest::addColumn<SettingsMap>("settings");
    QTest::addColumn<bool>("replyCheck");
    QTest::addColumn<bool>("replyCheckEnabled");
    QTest::addColumn<bool>("devcount");
    QTest::addColumn<bool>("devchange");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("revision");
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<bool>("compare");
    QTest::addColumn<bool>("broker");
    QTest::addColumn<int>("languageIndex");
    QTest::addColumn<QString>("sideBar");

    const QString light = QStringLiteral("background-color: #D8D8D8;");
    const QString dark = QStringLiteral("background-color: #274560;");
    // The defaults for missing keys: font size 11, light design, standard mode, language index 0,
    // and a reply check that is off but can be ticked.
    QTest::newRow("empty store") << SettingsMap()
        << false << true << false << false << false << false << 11 << false << false << 0 << light;
    QTest::newRow("all on, English")
        << SettingsMap{{"enableReplyCheck", true}, {"showDevcount", true}, {"enableDevchange", true},
                       {"enableDarkmode", true}, {"disableRevisionCheck", true}, {"ListFontSize", 20},
                       {"comparemode", false}, {"enableBroker", true}, {"language", "eng"}}
        << true << true << true << true << true << true << 20 << false << true << 1 << dark;
    // The stored reply check is true, yet the box must appear unticked and disabled, because
    // compare mode wins.
    QTest::newRow("compare mode overrides the reply check")
        << SettingsMap{{"enableReplyCheck", true}, {"comparemode", true}}
        << false << false << false << false << false << false << 11 << true << false << 0 << light;
    QTest::newRow("ger") << SettingsMap{{"language", "ger"}}
        << false << true << false << false << false << false << 11 << false << false << 0 << light;
    // The language code is matched with its case, so only "eng" selects index 1; other text falls
    // back to index 0.
    QTest::newRow("ENG in capitals is German") << SettingsMap{{"language", "ENG"}}
        << false << true << false << false << false << false << 11 << false << false << 0 << light;
    QTest::newRow("other language text") << SettingsMap{{"language", "fra"}}
        << false << true << false << false << false << false << 11 << false << false << 0 << light;
    // Values outside the spin box range of 4 to 36 end at the nearer limit: 2 shows as 4, and 50
    // in the next row as 36.
    QTest::newRow("font below the range") << SettingsMap{{"ListFontSize", 2}}
        << false << true << false << false << false << false << 4 << false << false << 0 << light;
    QTest::newRow("font above the range") << SettingsMap{{"ListFontSize", 50}}
        << false << true << false << false << false << false << 36 << false << false << 0 << light;
    // QVariant turns such text into 0, and the expected result is the minimum of 4, not the 11
    // used when the key is missing.
    QTest::newRow("unreadable font size") << SettingsMap{{"ListFontSize", "big"}}
        << false << true << false << false << false << false << 4 << false << false << 0 << light;
}

void TestProgramConfig::opens()
{
    QFETCH(SettingsMap, settings);
    store(settings);
    // Created before the dialog, so that a box opened during construction would be closed and
    // counted too.
    BoxWatcher boxes;
    ProgramConfig dialog;
    const Ui_ProgramConfig *ui = dialog.form();

    QTEST(ui->compareReplies_check->isChecked(), "replyCheck");
    QTEST(ui->compareReplies_check->isEnabled(), "replyCheckEnabled");
    QTEST(ui->showDevcount_check->isChecked(), "devcount");
    QTEST(ui->switchInConfig_check->isChecked(), "devchange");
    QTEST(ui->dark_radio->isChecked(), "dark");
    // Exactly one radio button of the pair is on; the same is checked for the mode pair below.
    QCOMPARE(ui->light_radio->isChecked(), !ui->dark_radio->isChecked());
    QTEST(ui->revision_check->isChecked(), "revision");
    QTEST(ui->font_spin->value(), "fontSize");
    QTEST(ui->comparemode_radio->isChecked(), "compare");
    QCOMPARE(ui->standard_radio->isChecked(), !ui->comparemode_radio->isChecked());
    QTEST(ui->rdmnetBroker_check->isChecked(), "broker");
    QTEST(ui->language_cb->currentIndex(), "languageIndex");
    QTEST(ui->category_widget->styleSheet(), "sideBar");
    QCOMPARE(ui->content_stacker->currentIndex(), 0);

    QCoreApplication::processEvents();
    QCOMPARE(boxes.warnings, 0);  // opening never warns
    // Also proves that defaults shown for missing keys are not stored merely by opening the
    // dialog.
    QCOMPARE(stored(), settings);  // opening writes nothing
}

// Each row gives the store before, an edit to run on the open form, and the complete store
// expected after confirming.
void TestProgramConfig::writes_data()
{
    QTest::addColumn<SettingsMap>("before");
    QTest::addColumn<std::function<void(Ui_ProgramConfig *)>>("edit");
    QTest::addColumn<SettingsMap>("after");

    // What confirming an untouched dialog writes into an empty store. The other rows copy this and
    // change only what differs.
    const SettingsMap defaults{{"enableReplyCheck", false}, {"showDevcount", false},
                               {"enableDevchange", false}, {"enableDarkmode", false},
                               {"disableRevisionCheck", false}, {"ListFontSize", 11},
                               {"comparemode", false}, {"enableBroker", false},
                               {"language", "ger"}};
    using Edit = std::function<void(Ui_ProgramConfig *)>;
    QTest::newRow("unchanged: all nine written") << SettingsMap() << Edit([](Ui_ProgramConfig *) {})
                                                 << defaults;

    // comparemode stays false here, because switching it on would clear the reply check that this
    // row wants on.
    SettingsMap allOn = defaults;
    allOn["enableReplyCheck"] = true;
    allOn["showDevcount"] = true;
    allOn["enableDevchange"] = true;
    allOn["enableDarkmode"] = true;
    allOn["disableRevisionCheck"] = true;
    // The edit below enters 99, which the spin box limits to its maximum of 36.
    allOn["ListFontSize"] = 36;
    allOn["enableBroker"] = true;
    allOn["language"] = "eng";
    QTest::newRow("everything changed")
        << SettingsMap()
        << Edit([](Ui_ProgramConfig *ui) {
               ui->compareReplies_check->setChecked(true);
               ui->showDevcount_check->setChecked(true);
               ui->switchInConfig_check->setChecked(true);
               ui->dark_radio->setChecked(true);
               {
                   // Ticking this box normally raises the warning. writes() has no BoxWatcher to
                   // close it, so the signal is held back for this one change.
                   const QSignalBlocker quiet(ui->revision_check);
                   ui->revision_check->setChecked(true);
               }
               ui->font_spin->setValue(99);
               ui->rdmnetBroker_check->setChecked(true);
               ui->language_cb->setCurrentIndex(1);
           })
        << allOn;

    SettingsMap compare = defaults;
    compare["comparemode"] = true;
    // The store starts with the reply check on and the edit touches only the mode, so the false
    // written for enableReplyCheck comes from the coupling.
    QTest::newRow("compare mode drops the reply check")
        << SettingsMap{{"enableReplyCheck", true}}
        << Edit([](Ui_ProgramConfig *ui) { ui->comparemode_radio->setChecked(true); })
        << compare;
    // The same result without any edit: opening has already unticked the box, and confirming
    // writes that state.
    QTest::newRow("stored compare mode and reply check, unchanged")
        << SettingsMap{{"enableReplyCheck", true}, {"comparemode", true}}
        << Edit([](Ui_ProgramConfig *) {}) << compare;

    // "fra" is shown as index 0, so confirming replaces it with "ger" even if the user changed
    // nothing.
    QTest::newRow("unknown language becomes ger")
        << SettingsMap{{"language", "fra"}} << Edit([](Ui_ProgramConfig *) {}) << defaults;

    SettingsMap extra = defaults;
    extra["lastInterface"] = "eth0";
    // Confirming must update the dialog's own keys without clearing the store: lastInterface
    // survives while enableDarkmode goes from true to false.
    QTest::newRow("other keys stay")
        << SettingsMap{{"lastInterface", "eth0"}, {"enableDarkmode", true}}
        << Edit([](Ui_ProgramConfig *ui) { ui->light_radio->setChecked(true); }) << extra;
}

void TestProgramConfig::writes()
{
    QFETCH(SettingsMap, before);
    QFETCH(std::function<void(Ui_ProgramConfig *)>, edit);
    QFETCH(SettingsMap, after);
    store(before);

    ProgramConfig dialog;
    dialog.show();
    edit(dialog.form());
    // Clicks the real button, so the path from the button box to the stored values is tested as a
    // whole.
    dialog.form()->buttonBox->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(dialog.isHidden());

    SettingsMap written = stored();
    // Compare as the store reads them back (numbers and flags as text in the file).
    QCOMPARE(written.keys(), after.keys());
    for (auto it = after.begin(); it != after.end(); ++it)
        QCOMPARE(written.value(it.key()).toString(), it.value().toString());
}

// The order cannot be seen in the store, since stored() sorts its keys, so the dialog is asked for
// its list directly. Nothing is confirmed or written here.
void TestProgramConfig::writeOrder()
{
    ProgramConfig dialog;
    QStringList keys;
    for (const auto &[key, value] : dialog.chosenSettings())
        keys.append(key);
    QCOMPARE(keys, WriteOrder);
    // Index 5 is ListFontSize. It must be handed over as a number, not as text.
    QCOMPARE(dialog.chosenSettings().at(5).second.typeId(), QMetaType::Int);
}

void TestProgramConfig::enterConfirms()
{
    ProgramConfig dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.form()->showDevcount_check->setChecked(true);
    // The key goes to the dialog itself, where QDialog passes Return on to the default button;
    // form() checks that this is Ok.
    QTest::keyClick(&dialog, Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(QSettings().value("showDevcount").toBool(), true);
    // init() left the store empty, so the count shows that confirming writes all keys, not just
    // the changed one.
    QCOMPARE(QSettings().allKeys().size(), WriteOrder.size());
}

void TestProgramConfig::cancelWritesNothing_data()
{
    // `way` selects the branch of the switch in cancelWritesNothing().
    QTest::addColumn<int>("way");
    QTest::newRow("Abbrechen") << 0;
    QTest::newRow("Escape") << 1;
    QTest::newRow("close button") << 2;
}

void TestProgramConfig::cancelWritesNothing()
{
    QFETCH(int, way);
    // The values differ from what the edits below set, for example 14 against 30 and "eng" against
    // index 0, so a write would show up.
    const SettingsMap before{{"enableReplyCheck", true}, {"language", "eng"}, {"ListFontSize", 14}};
    store(before);

    ProgramConfig dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    Ui_ProgramConfig *ui = dialog.form();
    ui->compareReplies_check->setChecked(false);
    ui->comparemode_radio->setChecked(true);
    ui->dark_radio->setChecked(true);
    ui->font_spin->setValue(30);
    ui->language_cb->setCurrentIndex(0);
    // Closing a visible QDialog rejects it just as Cancel and Escape do, so all three must end the
    // same way.
    switch (way) {
    case 0: ui->buttonBox->button(QDialogButtonBox::Cancel)->click(); break;
    case 1: QTest::keyClick(&dialog, Qt::Key_Escape); break;
    default: dialog.close(); break;
    }
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    const SettingsMap after = stored();
    // The edits also touch mode and design, which have no key in `before`; storing either would
    // add a key and fail here.
    QCOMPARE(after.keys(), before.keys());
    for (auto it = before.begin(); it != before.end(); ++it)
        QCOMPARE(after.value(it.key()).toString(), it.value().toString());
}

void TestProgramConfig::compareModeCouplesReplyCheck()
{
    ProgramConfig dialog;
    Ui_ProgramConfig *ui = dialog.form();
    // The store is empty, so the dialog opens in standard mode with the box enabled. It is ticked
    // first so that compare mode has something to clear.
    ui->compareReplies_check->setChecked(true);

    ui->comparemode_radio->setChecked(true);
    QVERIFY(!ui->compareReplies_check->isChecked());
    QVERIFY(!ui->compareReplies_check->isEnabled());
    QVERIFY(!ui->standard_radio->isChecked());

    // Going back enables the box again but does not bring back the earlier tick; the user has to
    // set it anew.
    ui->standard_radio->setChecked(true);
    QVERIFY(!ui->comparemode_radio->isChecked());
    QVERIFY(ui->compareReplies_check->isEnabled());
    QVERIFY(!ui->compareReplies_check->isChecked());
}

void TestProgramConfig::revisionWarning()
{
    // Opening with the option already on must tick the box silently; only a later tick by hand may
    // warn.
    store({{"disableRevisionCheck", true}});
    BoxWatcher boxes;
    ProgramConfig dialog;
    Ui_ProgramConfig *ui = dialog.form();
    QVERIFY(ui->revision_check->isChecked());
    QCoreApplication::processEvents();
    QCOMPARE(boxes.warnings, 0);

    ui->revision_check->setChecked(false);  // unticking never warns
    QCOMPARE(boxes.warnings, 0);
    ui->revision_check->setChecked(true);
    // Compared without waiting, so the box must have opened and been closed by the watcher before
    // setChecked() returned.
    QCOMPARE(boxes.warnings, 1);
    QVERIFY(ui->revision_check->isChecked());  // the tick stays
    QVERIFY(boxes.texts.first().startsWith(
        QStringLiteral("Warnung|Die Revisionsprüfung schützt vor dem Einspielen inkompatibler Firmware am Endgerät.\n")));
    // The warning comes with each new tick, not just once per dialog, so the count goes from 1 to
    // 2.
    ui->revision_check->setChecked(false);
    ui->revision_check->setChecked(true);
    QCOMPARE(boxes.warnings, 2);
}

// The check box in the expert box is shown whole at the dialog's size as
// it opens, and a click where the user sees it ticks it and warns.
void TestProgramConfig::expertBoxReachable()
{
    BoxWatcher boxes;
    ProgramConfig dialog;
    dialog.show();
    // Layout positions and sizes count only once the window is on screen, and the geometry checks
    // below depend on them.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    Ui_ProgramConfig *ui = dialog.form();
    QCOMPARE(ui->content_stacker->currentWidget(), ui->general_page);
    QCheckBox *check = ui->revision_check;
    QVERIFY(check->isVisible());
    QVERIFY(!check->isChecked());

    // The full check box in dialog coordinates, the same system that visibleArea() returns.
    const QRect whole(check->mapTo(&dialog, QPoint(0, 0)), check->size());
    // Fails if the group or one of its ancestors cuts the box off, for example a box reaching down
    // to y 120 in a group 100 px high. The message gives those numbers.
    QVERIFY2(!whole.isEmpty() && visibleArea(ui->expert_group, &dialog).contains(whole),
             qPrintable(QStringLiteral("group %1 px high, check box from %2 to %3 in it")
                            .arg(ui->expert_group->height())
                            .arg(check->mapTo(ui->expert_group, QPoint(0, 0)).y())
                            .arg(check->mapTo(ui->expert_group, QPoint(0, check->height())).y())));
    // Starts from the check box itself, so any container between it and the group counts as well.
    QCOMPARE(visibleArea(check, &dialog), whole);
    // A layout can also squeeze the box instead of cutting it off, which the rectangle checks
    // would not notice.
    QVERIFY(check->height() >= check->sizeHint().height());

    // The box and its text are what answers a click; the window finds the
    // widget under the pointer as it does for the user.
    QStyleOptionButton option;
    option.initFrom(check);
    option.text = check->text();
    option.iconSize = check->iconSize();
    option.state |= QStyle::State_Off;
    // The clickable area can be narrower than the widget when a layout stretches it, so the centre
    // is taken from the style rather than from the widget's rectangle.
    const QRect clickable = check->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, check);
    const QPoint centre = check->mapTo(&dialog, clickable.center());
    QVERIFY(whole.contains(centre));
    // childAt() returns the topmost visible child, so another widget lying over the box would fail
    // here.
    QCOMPARE(dialog.childAt(centre), check);
    // Sent to the window and not to the check box, so that Qt itself chooses the receiver.
    QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, Qt::NoModifier, centre);
    // Waits while events run, because the warning may appear and be closed only after the click
    // call has returned.
    QTRY_COMPARE(boxes.warnings, 1);
    QVERIFY(check->isChecked());
    QVERIFY(boxes.texts.first().startsWith(QStringLiteral("Warnung|Die Revisionsprüfung schützt")));
}

void TestProgramConfig::pages()
{
    ProgramConfig dialog;
    Ui_ProgramConfig *ui = dialog.form();
    // The order matters: a button's index is the index of the page it opens.
    const QList<QPushButton *> buttons = {ui->general_btn, ui->ctrl_btn, ui->view_btn, ui->language_btn};
    QCOMPARE(ui->general_btn->font().weight(), QFont::Bold);
    // Page 0 is already open, so it comes last; that way every click in the list really changes
    // the page.
    for (int page : {2, 1, 3, 0}) {
        buttons[page]->click();
        QCOMPARE(ui->content_stacker->currentIndex(), page);
        for (int i = 0; i < buttons.size(); ++i) {
            // Exactly the button of the open page is bold, so the previous one must have gone back
            // to normal.
            QCOMPARE(buttons[i]->font().weight(), i == page ? QFont::Bold : QFont::Normal);
            QCOMPARE(buttons[i]->font().pointSize(), 14);
            QCOMPARE(buttons[i]->font().family(), QStringLiteral("Arial"));
        }
    }
    const QList<QWidget *> pages = {ui->general_page, ui->ctrl_page, ui->view_page, ui->lang_page};
    for (int i = 0; i < pages.size(); ++i)
        QCOMPARE(ui->content_stacker->widget(i), pages[i]);
}

void TestProgramConfig::form()
{
    ProgramConfig dialog;
    Ui_ProgramConfig *ui = dialog.form();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Programmeinstellungen"));
    // opens() and writes() rely on these limits where they expect 4 and 36.
    QCOMPARE(ui->font_spin->minimum(), 4);
    QCOMPARE(ui->font_spin->maximum(), 36);
    QCOMPARE(ui->font_spin->suffix(), QStringLiteral("pt"));
    QCOMPARE(ui->language_cb->count(), 2);
    QCOMPARE(ui->buttonBox->button(QDialogButtonBox::Ok)->text(), QStringLiteral("Übernehmen"));
    QCOMPARE(ui->buttonBox->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    // enterConfirms() depends on this, as Return triggers the default button.
    QVERIFY(ui->buttonBox->button(QDialogButtonBox::Ok)->isDefault());
    QVERIFY(ui->category_widget->graphicsEffect());
    // The tooltip is rich text, so its quotation marks are kept as HTML entities.
    QVERIFY(ui->switchInConfig_check->toolTip().contains(QStringLiteral("&quot;Eigenschaften&quot;")));
}

void TestProgramConfig::english()
{
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/PlexivanceNova_eng_US.qm")));
    // Must come before the dialog is built, because the form takes its texts during construction.
    // The store is empty, so the English comes from this translator and not from a stored
    // language.
    QCoreApplication::installTranslator(&translator);
    ProgramConfig dialog;
    Ui_ProgramConfig *ui = dialog.form();
    // Removed before the first comparison, since a failing one returns at once. The dialog must
    // keep the English texts it was built with.
    QCoreApplication::removeTranslator(&translator);

    QCOMPARE(dialog.windowTitle(), QStringLiteral("Application Settings"));
    QCOMPARE(ui->buttonBox->button(QDialogButtonBox::Ok)->text(), QStringLiteral("Apply"));
    QCOMPARE(ui->buttonBox->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));
    QCOMPARE(ui->language_cb->itemText(1), QStringLiteral("English (United States)"));
    QCOMPARE(ui->font_spin->suffix(), QStringLiteral("pt"));
    QCOMPARE(ui->showDevcount_check->toolTip(),
             QStringLiteral("<html><head/><body><p><span style=\" font-size:10pt;\">Display current amount "
                            "of devices underneath the devicelist</span></p></body></html>"));
}

// Supplies main() with a QApplication, which the widgets need. The moc include after it is
// required because the class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(TestProgramConfig)
#include "test_programconfig.moc"
