// The property dialog's form: the names, indexes, items, ranges, texts and
// by-name slots that the dialog's logic finds its widgets by. The form is
// built into a probe dialog that has the same slots, counting their calls.

#include "model/wire/codetables.h"
#include "ui_propertyconfiguration.h"

#include <QtTest>

#include <QAbstractButton>
#include <QDialog>
#include <QClipboard>
#include <QDesktopServices>
#include <QDoubleSpinBox>
#include <QRegularExpression>
#include <QTranslator>

using namespace CodeTables;

namespace {

// The ":/" prefix names a Qt resource linked into the test program, so loading it needs no file on
// disk. build(), translatorInstalledLaterKeepsGerman() and everyTextHasEnglish() load the same
// translation from here.
constexpr auto kQm = ":/PlexivanceNova_eng_US.qm";

// It has to be a global, because a Qt message handler is a plain function pointer and cannot carry
// state of its own. noByNameWarning() clears it before it installs the handler, so texts from an
// earlier use do not count.
QStringList g_messages;
// Type and context are dropped on purpose of the check in noByNameWarning(): a debug text counts
// there just as much as a warning. While it is installed nothing is printed, so the caller must
// put the old handler back.
void collectMessages(QtMsgType, const QMessageLogContext &, const QString &text)
{
    g_messages << text;
}

// The rich-text form every tool tip of the form has, one paragraph per line.
QString tipHtml(const QStringList &lines)
{
    QString html = QStringLiteral("<html><head/><body>");
    // Lines go in unescaped and the result is compared as one string, so the blank in front of
    // "font-size" and the tag order have to match the form character by character. An empty list
    // gives the bare html frame, not an empty string, so it cannot stand for "no tool tip".
    for (const QString &line : lines)
        html += QStringLiteral("<p><span style=\" font-size:10pt;\">%1</span></p>").arg(line);
    return html + QStringLiteral("</body></html>");
}

// The fade-time list from its rule, independent of the form and the model.
QStringList fadeTimes()
{
    // The list has 1 + 9 + 9 + 9 + 10 = 38 entries, and the position is what counts: "0" is 0, "10
    // ms" to "90 ms" are 1 to 9, "0,1 s" to "0,9 s" are 10 to 18, "1 s" to "9 s" are 19 to 27, and
    // "10 s" to "100 s" are 28 to 37.
    QStringList out{QStringLiteral("0")};
    for (int k = 1; k <= 9; ++k)
        out << QStringLiteral("%1 ms").arg(10 * k);
    // The decimal comma is written into the text and does not come from the locale.
    // comboItems_data() expects the same list for the English form, comma included.
    for (int k = 1; k <= 9; ++k)
        out << QStringLiteral("0,%1 s").arg(k);
    for (int k = 1; k <= 9; ++k)
        out << QStringLiteral("%1 s").arg(k);
    // This range alone runs to 10, which makes "100 s" the last entry; stopping at 9 like the
    // others would lose it.
    for (int k = 1; k <= 10; ++k)
        out << QStringLiteral("%1 s").arg(10 * k);
    return out;
}

// Reads the shown texts in index order, so comparing the result checks both the wording and the
// index of each item. A box that the form leaves empty gives an empty list, which is what
// comboItems() expects for Dimselect_cb and the other unfilled boxes.
QStringList itemsOf(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// Tries one widget family after the other, since these classes share no common text accessor. Push
// buttons and check boxes both go through QAbstractButton. A null pointer fails each cast and ends
// in the empty string, so a misspelt widget name shows up as a text mismatch and not as a crash.
QString textOf(const QWidget *w)
{
    if (auto *l = qobject_cast<const QLabel *>(w))
        return l->text();
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        return b->text();
    if (auto *g = qobject_cast<const QGroupBox *>(w))
        return g->title();
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return e->text();
    if (auto *t = qobject_cast<const QPlainTextEdit *>(w))
        return t->toPlainText();
    // Combo boxes and spin boxes end here. Their contents are compared elsewhere, in comboItems()
    // and spinBoxes(), so an empty result must not be read as "this widget shows nothing".
    return QString();
}

// A widget the form creates, not one of the parts Qt builds inside its widgets.
bool formWidget(const QWidget *w)
{
    // Climbs from the widget to its window and gives up at the first unnamed or "qt_" ancestor,
    // the widget itself included. The line edit inside a spin box is rejected by its own name. A
    // page of a tab widget is rejected too, because it lies in a stack that Qt names itself. The
    // name is tested before isWindow(), so the dialog needs an object name for anything to pass.
    for (; w; w = w->parentWidget())
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
            return false;
        else if (w->isWindow())
            return true;
    // Reached for a null argument, since a widget without a parent is a window and ends the loop
    // above.
    return false;
}

} // namespace

// A dialog with the slots the property dialog binds by name; each counts its
// calls and keeps its last argument.
class ProbeDialog : public QDialog
{
    Q_OBJECT
public:
    // Slot name to number of calls. A slot that has not run has no entry at all, which lets tests
    // compare the whole map: one unexpected slot is enough to make the comparison fail.
    QMap<QString, int> calls;
    // Slot name to the argument of the latest call. Slots without a parameter store an invalid
    // QVariant, so an entry here says that the slot ran but may hold no value.
    QMap<QString, QVariant> args;

private:
    // The slot passes its own name as text, and nothing checks that against the real function name
    // at compile time. A slot that is renamed needs its string changed as well, or
    // eachSlotRunsOnce() looks for the wrong key.
    void hit(const char *slot, const QVariant &arg = {})
    {
        // The map's operator[] inserts a zero for a new key, so the first call leaves 1 behind.
        ++calls[QString::fromLatin1(slot)];
        args[QString::fromLatin1(slot)] = arg;
    }

private slots:
    // frame
    void on_Contents_widget_currentChanged(int i) { hit("on_Contents_widget_currentChanged", i); }
    // Binding goes by the pattern "on_", object name, underscore, signal name, and the parameters
    // have to fit the signal. The bool that clicked() carries has a default value, so a slot
    // without parameters still matches.
    void on_prev_btn_clicked() { hit("on_prev_btn_clicked"); }
    void on_next_btn_clicked() { hit("on_next_btn_clicked"); }
    void on_Confirm_btn_clicked() { hit("on_Confirm_btn_clicked"); }
    // The one slot that does more than record. Its reject() comes on top of the closing that the
    // form itself ties to the button, and backButtonRejects() measures the two together. The hit
    // comes first so that the call is on record before the dialog ends.
    void on_Back_btn_clicked()
    {
        hit("on_Back_btn_clicked");
        reject();
    }
    // DMX page
    void on_Break_edit_editingFinished() { hit("on_Break_edit_editingFinished"); }
    void on_MAB_edit_editingFinished() { hit("on_MAB_edit_editingFinished"); }
    void on_extraconfig_btn_clicked() { hit("on_extraconfig_btn_clicked"); }
    // dimmer page
    void on_dimnumber_cb_currentIndexChanged(int i) { hit("on_dimnumber_cb_currentIndexChanged", i); }
    // This slot and the one for ipmode_cb receive the item's text, while the other combo box slots
    // receive an index. The expected arguments in eachSlotRunsOnce_data() follow that difference.
    void on_Dimselect_cb_currentTextChanged(const QString &t) { hit("on_Dimselect_cb_currentTextChanged", t); }
    // The argument is the check state as a number, not a bool: Qt::Checked is 2, so a ticked box
    // does not arrive here as 1.
    void on_joinaddr_check_stateChanged(int s) { hit("on_joinaddr_check_stateChanged", s); }
    void on_joinsetting_check_stateChanged(int s) { hit("on_joinsetting_check_stateChanged", s); }
    void on_extraparam_btn_clicked() { hit("on_extraparam_btn_clicked"); }
    // rail-controller pages
    void on_devcnt_spin_valueChanged(int v) { hit("on_devcnt_spin_valueChanged", v); }
    void on_device_cb_currentIndexChanged(int i) { hit("on_device_cb_currentIndexChanged", i); }
    void on_paramnum_spin_valueChanged(int v) { hit("on_paramnum_spin_valueChanged", v); }
    void on_iotype_cb_currentIndexChanged(int i) { hit("on_iotype_cb_currentIndexChanged", i); }
    void on_extrachStart_spin_valueChanged(int v) { hit("on_extrachStart_spin_valueChanged", v); }
    void on_yokechStart_spin_valueChanged(int v) { hit("on_yokechStart_spin_valueChanged", v); }
    void on_yokebuf_cb_currentIndexChanged(int i) { hit("on_yokebuf_cb_currentIndexChanged", i); }
    void on_extrabuf_cb_currentIndexChanged(int i) { hit("on_extrabuf_cb_currentIndexChanged", i); }
    void on_extrachcnt_edit_editingFinished() { hit("on_extrachcnt_edit_editingFinished"); }
    void on_paramAllDevs_btn_clicked() { hit("on_paramAllDevs_btn_clicked"); }
    void on_ttr_edit_editingFinished() { hit("on_ttr_edit_editingFinished"); }
    void on_watchdog_edit_editingFinished() { hit("on_watchdog_edit_editingFinished"); }
    // Ethernet page
    void on_IP_edit_editingFinished() { hit("on_IP_edit_editingFinished"); }
    void on_Subnet_edit_editingFinished() { hit("on_Subnet_edit_editingFinished"); }
    void on_Gateway_edit_editingFinished() { hit("on_Gateway_edit_editingFinished"); }
    void on_DNS_edit_editingFinished() { hit("on_DNS_edit_editingFinished"); }
    void on_Domain_edit_editingFinished() { hit("on_Domain_edit_editingFinished"); }
    void on_ipmode_cb_currentTextChanged(const QString &t) { hit("on_ipmode_cb_currentTextChanged", t); }
    // options page
    void on_PIN_edit_editingFinished() { hit("on_PIN_edit_editingFinished"); }
    void on_syslogip_edit_editingFinished() { hit("on_syslogip_edit_editingFinished"); }
    void on_inoutswap_btn_clicked() { hit("on_inoutswap_btn_clicked"); }
    // XML page
    void on_Savexml_btn_clicked() { hit("on_Savexml_btn_clicked"); }
    void on_Filesearch_btn_clicked() { hit("on_Filesearch_btn_clicked"); }
    void on_paramsearch_btn_clicked() { hit("on_paramsearch_btn_clicked"); }
    // firmware page
    void on_Firmwaresearch_btn_clicked() { hit("on_Firmwaresearch_btn_clicked"); }
    void on_Firmwarelast_btn_clicked() { hit("on_Firmwarelast_btn_clicked"); }
    void on_Update_btn_clicked() { hit("on_Update_btn_clicked"); }
    void on_firminfo_btn_clicked() { hit("on_firminfo_btn_clicked"); }
    void on_URL_lbl_linkActivated(const QString &link) { hit("on_URL_lbl_linkActivated", link); }
};

// QTest runs the private slots as test functions, taking a "_data" slot as the source of rows for
// the function of the same name. init() and cleanup() wrap each row, so a test may change the
// dialog freely without disturbing the next one. Most checks work on the German form in m_ui;
// those that need English build a second form beside it with build(true).
class TestPropertyForm : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void window();
    void keepsGivenObjectName();
    void pages_data();
    void pages();
    void categoryWidget();
    void bottomRow();
    void buildingCallsNoSlot();
    void eachSlotRunsOnce_data();
    void eachSlotRunsOnce();
    void noByNameWarning();
    void backButtonRejects();
    void modeSwitchesInnerStack();
    void spinBoxes_data();
    void spinBoxes();
    void lineEdits_data();
    void lineEdits();
    void typedInputAtLimits();
    void comboItems_data();
    void comboItems();
    void itemsEqualModelTables();
    void germanTimeoutListsSayAus();
    void initialState();
    void toolTips_data();
    void toolTips();
    void toolTipForm();
    void tipsOnLabelsNotInputs();
    void englishTexts_data();
    void englishTexts();
    void translatorInstalledLaterKeepsGerman();
    void everyTextHasEnglish();
    void focusOrder_data();
    void focusOrder();
    void fonts_data();
    void fonts();
    void sizeLimits();
    void permissionBoxes_data();
    void permissionBoxes();
    void railControllerPlaceholders();
    void bufferBoxesStaySmall();
    void ipModeReportsItemText();
    void buddies();
    void informationPage();
    void optionColumn();
    void linkReachesOnlyTheSlot();
    void toolTipExceptions();
    void readOnlyFieldsRefuseTyping();
    void psuTableSpans();
    void cells_data();
    void cells();
    void layouts_data();
    void layouts();

private:
    // Searches the whole widget tree below the dialog by object name and gives null if the name is
    // missing or the widget is not a T. The data rows can therefore name widgets as text, and a
    // hit also proves that the object name is right, which the pointers in m_ui would not show.
    template<typename T = QWidget>
    T *child(const QString &name) const
    {
        return m_dialog->findChild<T *>(name);
    }
    // Builds a second probe, optionally with the English translation installed first.
    struct Built
    {
        // Members are destroyed from last to first, so the ui struct goes before the dialog, the
        // same order as in cleanup(). The widgets themselves belong to the dialog through Qt's
        // parent relation.
        std::unique_ptr<ProbeDialog> dialog;
        std::unique_ptr<Ui_PropertyConfiguration> ui;
    };
    // Static because it leaves m_dialog and m_ui alone: the form it returns lives next to the one
    // from init(), and both languages can be compared in one test.
    static Built build(bool english);

    // Owned by the fixture: init() creates it and cleanup() deletes it. It is null outside a
    // running test.
    ProbeDialog *m_dialog = nullptr;
    Ui_PropertyConfiguration *m_ui = nullptr;
};

// A form's language is settled while setupUi() runs, because the texts are looked up at that
// moment. The translator therefore has to be installed before setupUi() and can go straight
// afterwards; the returned dialog keeps its English texts.
TestPropertyForm::Built TestPropertyForm::build(bool english)
{
    Built b;
    QTranslator translator;
    if (english) {
        // A missing translation ends the whole run. QVERIFY is no choice here, as it leaves the
        // function with a plain return and this function has to return a value.
        if (!translator.load(QString::fromLatin1(kQm)))
            qFatal("English translation missing");
        QCoreApplication::installTranslator(&translator);
    }
    b.dialog = std::make_unique<ProbeDialog>();
    b.ui = std::make_unique<Ui_PropertyConfiguration>();
    b.ui->setupUi(b.dialog.get());
    // Taken out again before the local translator dies, so that forms built later are German
    // unless they ask for English.
    if (english)
        QCoreApplication::removeTranslator(&translator);
    return b;
}

// Runs ahead of each test function and each data row. No translator is installed at this point, so
// the form speaks its source language, German, and the probe's counters start from whatever
// building the form has caused; buildingCallsNoSlot() checks that this is nothing.
void TestPropertyForm::init()
{
    m_dialog = new ProbeDialog;
    m_ui = new Ui_PropertyConfiguration;
    m_ui->setupUi(m_dialog);
}

// Called after failed tests as well, so a QCOMPARE that returns early leaks nothing. The ui
// struct, which points into the dialog, goes first, and both pointers are reset so that no stale
// address survives until the next init().
void TestPropertyForm::cleanup()
{
    delete m_ui;
    m_ui = nullptr;
    delete m_dialog;
    m_dialog = nullptr;
}

// Checks the window's own properties and the outer frame: a content row, a line and a button row,
// from top to bottom. The content row in turn holds the side bar, a spacer and the page stack.
void TestPropertyForm::window()
{
    QCOMPARE(m_dialog->objectName(), QStringLiteral("PropertyConfiguration"));
    QCOMPARE(m_dialog->size(), QSize(803, 576));
    QCOMPARE(m_dialog->minimumSize(), QSize(580, 0));
    // QWIDGETSIZE_MAX is Qt's "no limit", so the width may grow freely while the height stops at
    // 576. bufferBoxesStaySmall() has to lift this limit before it can stretch the dialog.
    QCOMPARE(m_dialog->maximumSize(), QSize(QWIDGETSIZE_MAX, 576));
    QCOMPARE(m_dialog->sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
    QCOMPARE(m_dialog->sizePolicy().verticalPolicy(), QSizePolicy::Preferred);
    QCOMPARE(m_dialog->font().family(), QStringLiteral("Arial"));
    QCOMPARE(m_dialog->font().pointSize(), 11);
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Dialog"));

    // The window cannot be made taller than its limit nor narrower than 580.
    m_dialog->resize(400, 900);
    // The hidden dialog already applies its limits in resize(): the width 400 is raised to 580 and
    // the height 900 is cut to 576.
    QCOMPARE(m_dialog->size(), QSize(580, 576));

    auto *top = m_ui->verticalLayout;
    QCOMPARE(top->count(), 3);
    QCOMPARE(top->itemAt(0)->layout(), m_ui->horizontalLayout_2);
    QCOMPARE(top->itemAt(1)->widget(), m_ui->line);
    QCOMPARE(top->itemAt(2)->layout(), m_ui->horizontalLayout);
    QCOMPARE(m_ui->line->frameShape(), QFrame::HLine);
    QCOMPARE(m_ui->line->frameShadow(), QFrame::Sunken);
    QCOMPARE(m_ui->horizontalLayout_2->itemAt(0)->widget(), m_ui->Category_widget);
    QVERIFY(m_ui->horizontalLayout_2->itemAt(1)->spacerItem());
    QCOMPARE(m_ui->horizontalLayout_2->itemAt(1)->sizeHint(), QSize(40, 20));
    QCOMPARE(m_ui->horizontalLayout_2->itemAt(2)->widget(), m_ui->Contents_widget);
}

// window() shows the other half of this rule: a dialog without a name gets
// "PropertyConfiguration", while a name set before setupUi() stays. A plain QDialog also shows
// that the form can be built into a dialog that has none of the by-name slots.
void TestPropertyForm::keepsGivenObjectName()
{
    QDialog named;
    named.setObjectName(QStringLiteral("SecondProperties"));
    Ui_PropertyConfiguration ui;
    ui.setupUi(&named);
    QCOMPARE(named.objectName(), QStringLiteral("SecondProperties"));
}

void TestPropertyForm::pages_data()
{
    // Here the page's position is the thing under test. A page that is inserted or moved shifts
    // the index of those behind it, so the row order has to follow the stack and not the alphabet.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("page");
    const char *names[] = {"DMX_page",       "PSU_page",      "Dimmer_page", "RM_page",  "Profibus_page",
                           "CXlight_page",   "CXranging_page", "CXprofi_page", "Ethernet_page", "Options_page",
                           "Info_page",      "XML_page",      "Firmware_page"};
    // The bound is a literal and has to stay equal to the number of names above, and to the count
    // that pages() expects; a larger bound would read past the end of the array.
    for (int i = 0; i < 13; ++i)
        QTest::newRow(names[i]) << i << QString::fromLatin1(names[i]);
}

void TestPropertyForm::pages()
{
    QFETCH(int, index);
    QFETCH(QString, page);
    // The count is checked in each row, so a fourteenth page appended at the end fails too,
    // although no row asks for its index.
    QCOMPARE(m_ui->Contents_widget->count(), 13);
    QWidget *w = m_ui->Contents_widget->widget(index);
    QCOMPARE(w->objectName(), page);
    // Compares the exact class name. A cast to QWidget would accept any subclass, whereas this
    // accepts a bare page only.
    QCOMPARE(w->metaObject()->className(), "QWidget");
    QCOMPARE(w->parentWidget(), m_ui->Contents_widget);
}

void TestPropertyForm::categoryWidget()
{
    // The dialog fills the side bar; the form leaves it bare.
    QVERIFY(m_ui->Category_widget->layout() == nullptr);
    // children() lists layouts and other helper objects besides widgets, so an empty list rules
    // out leftovers of any kind.
    QVERIFY(m_ui->Category_widget->children().isEmpty());
    QCOMPARE(m_ui->Category_widget->minimumWidth(), 177);
    QCOMPARE(m_ui->Category_widget->parentWidget(), m_dialog);
}

// Walks the row from left to right against two parallel lists. An empty name stands for a spacer,
// at positions 1 and 5, and an empty text for a button whose caption the form leaves blank.
void TestPropertyForm::bottomRow()
{
    const QStringList names{"Reset_btn", "", "prev_btn", "devchange_lbl", "next_btn", "", "Confirm_btn", "Back_btn"};
    const QStringList texts{"Rückgängig", "", "", "Gerät", "", "", "Übernehmen", "Abbrechen"};
    auto *row = m_ui->horizontalLayout;
    QCOMPARE(row->count(), names.size());
    for (int i = 0; i < names.size(); ++i) {
        QLayoutItem *item = row->itemAt(i);
        // A spacer has no widget, so this branch has to come before the widget is touched below;
        // the index serves as the failure text because there is no name to print.
        if (names[i].isEmpty()) {
            QVERIFY2(item->spacerItem(), qPrintable(QString::number(i)));
            continue;
        }
        QVERIFY2(item->widget(), qPrintable(names[i]));
        QCOMPARE(item->widget()->objectName(), names[i]);
        QCOMPARE(textOf(item->widget()), texts[i]);
        QCOMPARE(item->widget()->parentWidget(), m_dialog);
    }
    // The two spacers have different jobs: the first takes up the free width, and the second keeps
    // a gap of 44 pixels however wide the dialog gets.
    QCOMPARE(row->itemAt(1)->spacerItem()->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(row->itemAt(5)->spacerItem()->sizeHint(), QSize(44, 20));
    QCOMPARE(row->itemAt(5)->spacerItem()->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    // For a button, right-to-left layout moves the icon behind the caption, which fits an arrow
    // pointing onward.
    QCOMPARE(m_ui->next_btn->layoutDirection(), Qt::RightToLeft);
    QCOMPARE(m_ui->devchange_lbl->alignment(), Qt::AlignCenter);
    QCOMPARE(m_ui->devchange_lbl->margin(), 4);
    // Pressing Enter in the dialog triggers its default button. The other four in this row must
    // not claim that role, or Enter would run a different action; linkReachesOnlyTheSlot() depends
    // on this too.
    QVERIFY(m_ui->Confirm_btn->isDefault());
    for (QPushButton *b : {m_ui->Reset_btn, m_ui->prev_btn, m_ui->next_btn, m_ui->Back_btn})
        QVERIFY2(!b->isDefault(), qPrintable(b->objectName()));
    for (QPushButton *b : {m_ui->Reset_btn, m_ui->prev_btn, m_ui->next_btn, m_ui->Confirm_btn, m_ui->Back_btn})
        QCOMPARE(b->minimumHeight(), 36);
}

// Works in two steps: first it shows that each slot of the probe belongs to a widget that exists,
// then that building the form ran none of them. Without the first step, an empty call list could
// simply mean that nothing was bound.
void TestPropertyForm::buildingCallsNoSlot()
{
    // The probe has every slot the dialog binds by name, each for another widget.
    const QMetaObject *meta = m_dialog->metaObject();
    QSet<QString> objects;
    // Starting at methodOffset() leaves out the methods inherited from QDialog and its bases, so
    // only what ProbeDialog declares is walked.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QString name = QString::fromLatin1(meta->method(i).name());
        if (!name.startsWith(QLatin1String("on_")))
            continue;
        // The last underscore separates object and signal, because object names contain
        // underscores themselves. In "on_Contents_widget_currentChanged" it stands at index 18, so
        // mid(3, 15) gives "Contents_widget".
        const QString object = name.mid(3, name.lastIndexOf(QLatin1Char('_')) - 3);
        QVERIFY2(m_dialog->findChild<QObject *>(object), qPrintable(name));
        objects.insert(object);
    }
    // A set counts a widget once even if two slots name it, so 42 stands for distinct widgets. A
    // slot added to ProbeDialog for a further widget raises this number and needs a row in
    // eachSlotRunsOnce_data().
    QCOMPARE(objects.size(), 42);

    // Building changes values: the range 1 to 10 of paramnum_spin, for example, moves its value
    // from 0 to 1. Such changes must not reach the slots, which means that the form has to bind
    // them after its last change of this kind.
    QVERIFY2(m_dialog->calls.isEmpty(), qPrintable(m_dialog->calls.keys().join(QLatin1Char(' '))));
}

// How a row raises its widget's signal once, the way a user or the logic would.
enum class Raise { Click, NextItem, StepUp, FinishEdit, ShowPage3, Link };
// Makes Raise a type that QVariant can hold, which is how QTest stores and fetches the cells of a
// table. It has to stand outside any function or class, after the enum and before the first
// addColumn<Raise>().
Q_DECLARE_METATYPE(Raise)

void TestPropertyForm::eachSlotRunsOnce_data()
{
    // There is one row for each of the probe's 42 slots. An invalid QVariant in the last column
    // means that the signal carries nothing worth checking, and eachSlotRunsOnce() then looks at
    // the call count alone.
    QTest::addColumn<QString>("widget");
    QTest::addColumn<Raise>("raise");
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QVariant>("arg");
    QTest::newRow("page") << "Contents_widget" << Raise::ShowPage3 << "on_Contents_widget_currentChanged" << QVariant(3);
    QTest::newRow("prev") << "prev_btn" << Raise::Click << "on_prev_btn_clicked" << QVariant();
    QTest::newRow("next") << "next_btn" << Raise::Click << "on_next_btn_clicked" << QVariant();
    QTest::newRow("confirm") << "Confirm_btn" << Raise::Click << "on_Confirm_btn_clicked" << QVariant();
    QTest::newRow("back") << "Back_btn" << Raise::Click << "on_Back_btn_clicked" << QVariant();
    QTest::newRow("break") << "Break_edit" << Raise::FinishEdit << "on_Break_edit_editingFinished" << QVariant();
    QTest::newRow("mab") << "MAB_edit" << Raise::FinishEdit << "on_MAB_edit_editingFinished" << QVariant();
    QTest::newRow("extraconfig") << "extraconfig_btn" << Raise::Click << "on_extraconfig_btn_clicked" << QVariant();
    // NextItem selects index 1, and the boxes stand at 0 or are filled first, so the rows that
    // report an index expect 1.
    QTest::newRow("dimnumber") << "dimnumber_cb" << Raise::NextItem << "on_dimnumber_cb_currentIndexChanged" << QVariant(1);
    // The form leaves this box empty, so the expected text is one of the two items that
    // eachSlotRunsOnce() puts in.
    QTest::newRow("dimselect") << "Dimselect_cb" << Raise::NextItem << "on_Dimselect_cb_currentTextChanged"
                               << QVariant(QStringLiteral("item 1"));
    // The box starts unchecked and has no third state, so a single click takes it to Qt::Checked.
    QTest::newRow("joinaddr") << "joinaddr_check" << Raise::Click << "on_joinaddr_check_stateChanged"
                              << QVariant(int(Qt::Checked));
    QTest::newRow("joinsetting") << "joinsetting_check" << Raise::Click << "on_joinsetting_check_stateChanged"
                                 << QVariant(int(Qt::Checked));
    QTest::newRow("extraparam") << "extraparam_btn" << Raise::Click << "on_extraparam_btn_clicked" << QVariant();
    QTest::newRow("devcnt 0 to 1") << "devcnt_spin" << Raise::StepUp << "on_devcnt_spin_valueChanged" << QVariant(1);
    QTest::newRow("device") << "device_cb" << Raise::NextItem << "on_device_cb_currentIndexChanged" << QVariant(1);
    // One step up starts from the lower limit, which is 1 here and not 0 as for devcnt_spin; hence
    // the 2 in this row and in the two channel rows below.
    QTest::newRow("paramnum") << "paramnum_spin" << Raise::StepUp << "on_paramnum_spin_valueChanged" << QVariant(2);
    QTest::newRow("iotype") << "iotype_cb" << Raise::NextItem << "on_iotype_cb_currentIndexChanged" << QVariant(1);
    QTest::newRow("extrachStart") << "extrachStart_spin" << Raise::StepUp << "on_extrachStart_spin_valueChanged"
                                  << QVariant(2);
    QTest::newRow("yokechStart") << "yokechStart_spin" << Raise::StepUp << "on_yokechStart_spin_valueChanged"
                                 << QVariant(2);
    QTest::newRow("yokebuf") << "yokebuf_cb" << Raise::NextItem << "on_yokebuf_cb_currentIndexChanged" << QVariant(1);
    QTest::newRow("extrabuf") << "extrabuf_cb" << Raise::NextItem << "on_extrabuf_cb_currentIndexChanged" << QVariant(1);
    QTest::newRow("extrachcnt") << "extrachcnt_edit" << Raise::FinishEdit << "on_extrachcnt_edit_editingFinished"
                                << QVariant();
    QTest::newRow("paramAllDevs") << "paramAllDevs_btn" << Raise::Click << "on_paramAllDevs_btn_clicked" << QVariant();
    QTest::newRow("ttr") << "ttr_edit" << Raise::FinishEdit << "on_ttr_edit_editingFinished" << QVariant();
    QTest::newRow("watchdog") << "watchdog_edit" << Raise::FinishEdit << "on_watchdog_edit_editingFinished" << QVariant();
    // The slot name is put together from the widget name: "IP_edit" becomes
    // "on_IP_edit_editingFinished". The row works only while widget and slot keep to that pattern.
    for (const char *edit : {"IP_edit", "Subnet_edit", "Gateway_edit", "DNS_edit", "Domain_edit", "PIN_edit",
                             "syslogip_edit"})
        QTest::newRow(edit) << QString::fromLatin1(edit) << Raise::FinishEdit
                            << QStringLiteral("on_%1_editingFinished").arg(QLatin1String(edit)) << QVariant();
    // Expects the text of item 1 in the German list. The signal reports the text, so an item that
    // is reworded or moved changes this value as well.
    QTest::newRow("ipmode") << "ipmode_cb" << Raise::NextItem << "on_ipmode_cb_currentTextChanged"
                            << QVariant(QStringLiteral("Art-Net 2"));
    for (const char *button : {"inoutswap_btn", "Savexml_btn", "Filesearch_btn", "paramsearch_btn", "Firmwaresearch_btn",
                               "Firmwarelast_btn", "Update_btn", "firminfo_btn"})
        QTest::newRow(button) << QString::fromLatin1(button) << Raise::Click
                              << QStringLiteral("on_%1_clicked").arg(QLatin1String(button)) << QVariant();
    // "x:y" is made up by the test, which passes it along when it raises the signal. The real link
    // target is examined in linkReachesOnlyTheSlot().
    QTest::newRow("link") << "URL_lbl" << Raise::Link << "on_URL_lbl_linkActivated" << QVariant(QStringLiteral("x:y"));
}

// Finds the widget by name, raises its signal in the way the row says and then compares the
// complete call record. That catches a missing binding, a double one, and a signal that sets off
// some other slot as well.
void TestPropertyForm::eachSlotRunsOnce()
{
    QFETCH(QString, widget);
    QFETCH(Raise, raise);
    QFETCH(QString, slot);
    QFETCH(QVariant, arg);
    QWidget *w = child(widget);
    QVERIFY2(w, qPrintable(widget));

    if (auto *box = qobject_cast<QComboBox *>(w); box && box->count() < 2) {
        box->clear();
        box->addItems({QStringLiteral("item 0"), QStringLiteral("item 1")});
    }
    // Has to come after the filling above, because adding the first item to an empty box moves its
    // index from -1 to 0 and runs the slot already.
    m_dialog->calls.clear();

    switch (raise) {
    case Raise::Click: qobject_cast<QAbstractButton *>(w)->click(); break;
    case Raise::NextItem: qobject_cast<QComboBox *>(w)->setCurrentIndex(1); break;
    case Raise::StepUp: qobject_cast<QAbstractSpinBox *>(w)->stepUp(); break;
    // Raises the signal directly, since a real one would need a shown window with focus.
    // invokeMethod() returns false if the widget has no such signal, and QVERIFY turns that into a
    // failure.
    case Raise::FinishEdit: QVERIFY(QMetaObject::invokeMethod(w, "editingFinished")); break;
    case Raise::ShowPage3: qobject_cast<QStackedWidget *>(w)->setCurrentIndex(3); break;
    case Raise::Link: QVERIFY(QMetaObject::invokeMethod(w, "linkActivated", Q_ARG(QString, QStringLiteral("x:y")))); break;
    }

    // Comparing the whole map demands exactly one entry with the count 1. A slot bound twice would
    // give 2, and a second slot would add a key.
    QCOMPARE(m_dialog->calls, (QMap<QString, int>{{slot, 1}}));
    if (arg.isValid())
        QCOMPARE(m_dialog->args.value(slot), arg);
}

// At run time Qt reports a by-name slot without a matching widget or signal with a warning and
// nothing else. Collecting the messages turns such a silent mismatch, a renamed widget for
// instance, into a failed test.
void TestPropertyForm::noByNameWarning()
{
    g_messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectMessages);
    {
        // The inner block destroys the dialog while the collector is still installed, so messages
        // from taking the form apart are caught as well as those from building it.
        ProbeDialog dialog;
        Ui_PropertyConfiguration ui;
        ui.setupUi(&dialog);
    }
    // Restored before the check, since a failing QVERIFY2 returns at once and would leave the
    // collector swallowing the messages of later tests.
    qInstallMessageHandler(previous);
    QVERIFY2(g_messages.isEmpty(), qPrintable(g_messages.join(QLatin1Char('\n'))));
}

void TestPropertyForm::backButtonRejects()
{
    // Counts how often the dialog reports its end; isVisible() and result() alone could not tell
    // one ending from two.
    QSignalSpy finished(m_dialog, &QDialog::finished);
    m_dialog->show();
    // The dialog must really be on the screen, because QDialog turns a close into a reject only
    // while it is visible. On a hidden dialog the count below would come out differently.
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
    m_ui->Back_btn->click();
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(m_dialog->result(), int(QDialog::Rejected));
    QCOMPARE(m_dialog->calls.value(QStringLiteral("on_Back_btn_clicked")), 1);
    // close() first, then the bound slot: the dialog ends twice.
    QCOMPARE(finished.count(), 2);
    // at(0).at(0) is the first argument of the first emission, so the ending caused by close()
    // must already carry Rejected.
    QCOMPARE(finished.at(0).at(0).toInt(), int(QDialog::Rejected));
}

// mode_cb drives the inner stack inside the form itself, without help from the dialog: index 1
// shows nondim_page and index 0 dim_page. The values set first have to survive the trip there and
// back, because switching pages hides widgets and must not reset them.
void TestPropertyForm::modeSwitchesInnerStack()
{
    m_ui->min_spin->setValue(12);
    m_ui->fadeIn_cb->setCurrentIndex(5);
    m_ui->prio_check->setChecked(true);
    m_dialog->calls.clear();

    m_ui->mode_cb->setCurrentIndex(1);
    QCOMPARE(m_ui->dim_nondim_stack->currentWidget(), m_ui->nondim_page);
    QVERIFY(m_ui->nondim_page->isAncestorOf(m_ui->switchlvl_spin));
    m_ui->mode_cb->setCurrentIndex(0);
    QCOMPARE(m_ui->dim_nondim_stack->currentWidget(), m_ui->dim_page);

    QCOMPARE(m_ui->min_spin->value(), 12);
    QCOMPARE(m_ui->fadeIn_cb->currentIndex(), 5);
    QVERIFY(m_ui->prio_check->isChecked());
    // An empty record shows that the switch passes through none of the by-name slots, so the
    // dialog gets no notice of it from them.
    QVERIFY(m_dialog->calls.isEmpty());
}

void TestPropertyForm::spinBoxes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("step");
    QTest::addColumn<int>("decimals"); // -1: whole numbers
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<double>("value");
    // The order of the arguments is not that of the columns: the start value comes right after the
    // range, and suffix, step and decimals have defaults. In the row for discinterv_spin, 1,
    // 65535, 1, "s" means a range of 1 to 65535, a start at 1 and the suffix "s". The suffix is
    // read as UTF-8 because of the degree sign.
    auto row = [](const char *name, double lo, double hi, double value, const char *suffix = "", double step = 1,
                  int decimals = -1) {
        QTest::newRow(name) << QString::fromLatin1(name) << lo << hi << step << decimals << QString::fromUtf8(suffix)
                            << value;
    };
    // DMX page
    row("discinterv_spin", 1, 65535, 1, "s");
    // Starts at its upper limit, unlike most of the boxes, which start at the lower one.
    row("Frames_spin", 3, 44, 44);
    row("dmxtxprotlen_spin", 0, 512, 0);
    // PSU page
    row("warntemp_spin", 0, 99, 0, "°C");
    row("offtemp_spin", 0, 99, 0, "°C");
    // The one row with decimals given, which makes spinBoxes() expect a QDoubleSpinBox. With a
    // step of 0.5 there are 20 steps from 0 to 10.
    row("overcurr_spin", 0, 10, 0, "s", 0.5, 1);
    // dimmer page
    row("dmx_spin", 0, 512, 0);
    row("backup_spin", 0, 100, 0, "%");
    row("manual_spin", 0, 100, 0, "%");
    // The ranges of min_spin and max_spin do not touch: 0 to 29 here and 30 to 100 in the next
    // row. Whatever a user enters, the minimum therefore stays below the maximum, and changing one
    // range means looking at the other.
    row("min_spin", 0, 29, 0, "%");
    row("max_spin", 30, 100, 100, "%");
    row("switchlvl_spin", 0, 100, 0, "%");
    // Profibus page
    row("pb_spin", 0, 126, 0);
    for (const char *name : {"intime_spin", "outtime_spin", "dimintime_spin", "dimouttime_spin"})
        row(name, 0, 31, 0, "s");
    // rail-controller pages
    row("devcnt_spin", 0, 30, 0);
    row("axcnt_spin", 0, 16, 0);
    row("dmxstart_spin", 0, 20, 0);
    row("yokestart_spin", 0, 20, 0);
    row("dmxcnt_spin", 0, 5, 0);
    row("MAtrig_spin", 0, 7, 0);
    row("triggersend_spin", 0, 512, 0);
    row("triggerrec_spin", 0, 512, 0);
    row("paramnum_spin", 1, 10, 1);
    row("yokechStart_spin", 1, 512, 1);
    row("extrachStart_spin", 1, 512, 1);
    row("profimaster_spin", 0, 126, 0);
    // Ethernet and options pages
    row("Timeout_spin", 1, 999, 7, "s");
    row("Contrast_spin", 0, 100, 0);
    row("syslogport_spin", 1, 65535, 514);
}

// Looks the box up by the common base class first, so that a missing widget and a widget of the
// wrong kind fail with different messages. The sign of decimals then picks the class that is
// expected.
void TestPropertyForm::spinBoxes()
{
    QFETCH(QString, name);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(double, step);
    QFETCH(int, decimals);
    QFETCH(QString, suffix);
    QFETCH(double, value);
    auto *box = child<QAbstractSpinBox>(name);
    QVERIFY2(box, qPrintable(name));
    if (decimals < 0) {
        auto *spin = qobject_cast<QSpinBox *>(box);
        QVERIFY2(spin, "a whole-number spin box");
        // The columns are doubles so that both kinds of box can share one table. The rows for
        // whole-number boxes hold whole numbers, so the casts to int lose nothing.
        QCOMPARE(spin->minimum(), int(minimum));
        QCOMPARE(spin->maximum(), int(maximum));
        QCOMPARE(spin->singleStep(), int(step));
        QCOMPARE(spin->value(), int(value));
        QCOMPARE(spin->suffix(), suffix);
        QCOMPARE(spin->prefix(), QString());
    } else {
        auto *spin = qobject_cast<QDoubleSpinBox *>(box);
        QVERIFY2(spin, "a double spin box");
        QCOMPARE(spin->decimals(), decimals);
        QCOMPARE(spin->minimum(), minimum);
        QCOMPARE(spin->maximum(), maximum);
        QCOMPARE(spin->singleStep(), step);
        QCOMPARE(spin->value(), value);
        QCOMPARE(spin->suffix(), suffix);
    }
    // The suffix follows the number without a blank.
    if (!suffix.isEmpty())
        QCOMPARE(box->text(), QLocale().toString(value, 'f', qMax(decimals, 0)) + suffix);
}

void TestPropertyForm::lineEdits_data()
{
    // 32767 is the length QLineEdit has by default, so it marks fields to which the form sets no
    // limit. Real limits are 8, 64 and 5 characters.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("text");
    QTest::newRow("break") << "Break_edit" << 8 << "";
    QTest::newRow("mab") << "MAB_edit" << 8 << "";
    // The only line edit here that starts with a text. typedInputAtLimits() has to clear it before
    // typing for that reason.
    QTest::newRow("extra channels") << "extrachcnt_edit" << 32767 << "0";
    QTest::newRow("ttr") << "ttr_edit" << 32767 << "";
    QTest::newRow("watchdog") << "watchdog_edit" << 32767 << "";
    for (const char *edit : {"IP_edit", "Subnet_edit", "Gateway_edit", "DNS_edit", "syslogip_edit", "Logtar_edit",
                             "Logsrc_edit"})
        QTest::newRow(edit) << QString::fromLatin1(edit) << 32767 << "";
    QTest::newRow("domain") << "Domain_edit" << 64 << "";
    QTest::newRow("PIN") << "PIN_edit" << 5 << "";
}

void TestPropertyForm::lineEdits()
{
    QFETCH(QString, name);
    QFETCH(int, maxLength);
    QFETCH(QString, text);
    auto *edit = child<QLineEdit>(name);
    QVERIFY2(edit, qPrintable(name));
    QCOMPARE(edit->maxLength(), maxLength);
    QCOMPARE(edit->text(), text);
    // With neither a validator nor a mask, such a field accepts any characters up to its length,
    // and judging the content is left to the code behind editingFinished.
    QVERIFY(edit->validator() == nullptr);
    QCOMPARE(edit->inputMask(), QString());
    QVERIFY(!edit->isReadOnly());
    // Normal echo everywhere, the PIN included.
    QCOMPARE(edit->echoMode(), QLineEdit::Normal);
}

// The tables above compare the limits as properties; here the same limits are put to work by
// typing, stepping, setting and pasting. Each of these takes another path through the widget, so
// one can fail while the others hold.
void TestPropertyForm::typedInputAtLimits()
{
    for (QLineEdit *edit : {m_ui->Break_edit, m_ui->MAB_edit}) {
        // Nine keys go into a field of eight characters: the ninth is dropped, and what was typed
        // before stays.
        QTest::keyClicks(edit, QStringLiteral("123456789"));
        QCOMPARE(edit->text(), QStringLiteral("12345678"));
    }

    auto *over = m_ui->overcurr_spin;
    over->stepUp();
    QCOMPARE(over->value(), 0.5);
    over->setValue(9.5);
    over->stepUp();
    QCOMPARE(over->value(), 10.0);
    over->stepUp();
    QCOMPARE(over->value(), 10.0);
    // With one decimal the box rounds what it is given, so 3.14 is stored as 3.1 and not merely
    // shown that way.
    over->setValue(3.14);
    QCOMPARE(over->value(), 3.1);

    // Stepping and setting both stop at the limit without wrapping round: 0 + 100 ends at 29, and
    // a direct 35 ends at 29 as well. For max_spin, 100 - 200 ends at 30.
    m_ui->min_spin->stepBy(100);
    QCOMPARE(m_ui->min_spin->value(), 29);
    m_ui->min_spin->setValue(35);
    QCOMPARE(m_ui->min_spin->value(), 29);
    m_ui->max_spin->stepBy(-200);
    QCOMPARE(m_ui->max_spin->value(), 30);
    m_ui->max_spin->setValue(5);
    QCOMPARE(m_ui->max_spin->value(), 30);

    // Typed values outside the range are refused while typing.
    m_ui->Frames_spin->selectAll();
    QTest::keyClicks(m_ui->Frames_spin, QStringLiteral("45"));
    // The "4" is accepted and the "5" refused, because 45 is above the range. The check asks only
    // for a value within the limit, so it does not depend on what a refused key leaves behind.
    QVERIFY(m_ui->Frames_spin->value() <= 44);
    m_ui->dmx_spin->selectAll();
    QTest::keyClicks(m_ui->dmx_spin, QStringLiteral("513"));
    QVERIFY(m_ui->dmx_spin->value() <= 512);

    // The highest Profibus address is 126.
    for (QSpinBox *address : {m_ui->pb_spin, m_ui->profimaster_spin}) {
        // setValue() clamps, so 127 becomes 126. Typing behaves differently: after "12" the "7" is
        // refused, and the value does not become 126 either; hence the separate check below, which
        // asks only that it is not 127.
        address->setValue(127);
        QCOMPARE(address->value(), 126);
        address->setValue(0);
        address->selectAll();
        QTest::keyClicks(address, QStringLiteral("127"));
        QVERIFY2(address->value() != 127, qPrintable(address->objectName()));
    }
    // Time spin boxes stop at 31; the patching numbers never show 0.
    m_ui->intime_spin->stepBy(40);
    // 0 + 40 is cut to the upper limit of 31.
    QCOMPARE(m_ui->intime_spin->value(), 31);
    for (QSpinBox *box : {m_ui->paramnum_spin, m_ui->yokechStart_spin, m_ui->extrachStart_spin}) {
        box->setValue(0);
        // A value of 0 is raised to 1, and stepping down from 1 stays there, since the boxes do
        // not wrap to their maximum.
        QCOMPARE(box->value(), 1);
        box->stepDown();
        QCOMPARE(box->value(), 1);
    }
    // The rail controller's numbers are checked by the dialog, not the form.
    for (QLineEdit *edit : {m_ui->extrachcnt_edit, m_ui->ttr_edit, m_ui->watchdog_edit}) {
        // Letters, a minus sign, a comma and a blank all pass, which shows that nothing in the
        // form filters these fields. Clearing comes first because extrachcnt_edit starts with "0".
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("x-1,5 ms"));
        QCOMPARE(edit->text(), QStringLiteral("x-1,5 ms"));
    }

    auto *port = m_ui->syslogport_spin;
    // Set from code, 0 is lifted to 1 at once. Typed, a lone 0 is outside the range and does not
    // become the value, so value() still reads 1.
    port->setValue(0);
    QCOMPARE(port->value(), 1);
    port->selectAll();
    QTest::keyClicks(port, QStringLiteral("0"));
    QCOMPARE(port->value(), 1);
    port->setValue(65535);
    QCOMPARE(port->value(), 65535);
    m_ui->Timeout_spin->setValue(1000);
    QCOMPARE(m_ui->Timeout_spin->value(), 999);

    QTest::keyClicks(m_ui->PIN_edit, QStringLiteral("123456"));
    QCOMPARE(m_ui->PIN_edit->text(), QStringLiteral("12345"));

    // 70 characters meet a limit of 64. Pasting and setText() are checked apart, as user and
    // program reach the field by different ways, and both keep the first part of the name. The
    // test overwrites the system clipboard.
    const QString longName = QString(70, QLatin1Char('d'));
    QGuiApplication::clipboard()->setText(longName);
    m_ui->Domain_edit->paste();
    QCOMPARE(m_ui->Domain_edit->text(), longName.left(64));
    m_ui->Domain_edit->setText(longName);
    QCOMPARE(m_ui->Domain_edit->text().size(), 64);
}

// Sends real key presses to the fields that are filled by the program and expects them to stay
// empty, then asks for the read-only flag. The type is split at the end because QLineEdit and
// QPlainTextEdit share no base class with isReadOnly().
void TestPropertyForm::readOnlyFieldsRefuseTyping()
{
    const QList<QWidget *> fields{m_ui->File_edit,     m_ui->paramfile_edit, m_ui->Firmwarefile_edit,
                                  m_ui->Hardware_text, m_ui->Software_text,  m_ui->Counter_text};
    for (QWidget *field : fields) {
        QTest::keyClicks(field, QStringLiteral("typed"));
        QTest::keyClick(field, Qt::Key_Backspace);
        QCOMPARE(textOf(field), QString());
        if (auto *text = qobject_cast<QPlainTextEdit *>(field))
            QVERIFY(text->isReadOnly());
        else
            QVERIFY(qobject_cast<QLineEdit *>(field)->isReadOnly());
    }
}

void TestPropertyForm::comboItems_data()
{
    // Each row holds both languages, and where they do not differ the same list is passed twice.
    // Order matters as much as wording, because several boxes are used by index. An empty list
    // means that the form leaves the box for the dialog to fill.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("german");
    QTest::addColumn<QStringList>("english");
    QTest::newRow("Behav2_cb") << "Behav2_cb" << QStringList{"aus", "ZERO", "HOLD"} << QStringList{"OFF", "ZERO", "HOLD"};
    QTest::newRow("mode_cb") << "mode_cb" << QStringList{"Dim", "NonDim"} << QStringList{"Dim", "NonDim"};
    // The expected times come from the rule in fadeTimes(), and itemsEqualModelTables() compares
    // the same boxes with the model's table. A mistake made in both the form and the model would
    // still show up here.
    QTest::newRow("fadeIn_cb") << "fadeIn_cb" << fadeTimes() << fadeTimes();
    QTest::newRow("fadeOut_cb") << "fadeOut_cb" << fadeTimes() << fadeTimes();
    // Sixteen curves, in which "NonDim" stands at index 9 although it is also the name of a mode
    // in mode_cb.
    const QStringList curves{"Linear", "Logarit", "InvSqar", "TV/BBC", "VIP90", "Fluor",   "S-Law",   "110V",
                             "Flash",  "NonDim",  "Spec1",   "Spec2",  "Ostrel", "Analog", "LED 10W", "LED 3W"};
    QTest::newRow("curve_cb") << "curve_cb" << curves << curves;
    QTest::newRow("fan_cb") << "fan_cb" << QStringList{"aus", "auto", "langsam", "mittel", "schneller", "voll"}
                            << QStringList{"off", "auto", "slow", "medium", "faster", "full"};
    // Item 0 is blank, so no profile is named until the user picks one, and the real profiles
    // start at index 1.
    const QStringList profiles{"", "DMX/RDM Booster 1-12", "NetworkNode 12 out", "DMX to Network 13 in"};
    QTest::newRow("profile_cb") << "profile_cb" << profiles << profiles;
    QTest::newRow("Dimselect_cb") << "Dimselect_cb" << QStringList() << QStringList();
    QTest::newRow("dimnumber_cb") << "dimnumber_cb" << QStringList() << QStringList();
    // Profibus page
    const QStringList universes{"1 Universe", "8 Universes"};
    QTest::newRow("dpbuffer_cb") << "dpbuffer_cb" << universes << universes;
    const QStringList slModes{"Profibus", "DMX-In 2", "Art-Net"};
    QTest::newRow("slmode_cb") << "slmode_cb" << slModes << slModes;
    QTest::newRow("slxdimmode_cb") << "slxdimmode_cb" << QStringList{"1 aus n", "Mixing Mode"}
                                   << QStringList{"1 from n", "Mixing Mode"};
    // Eight names per language, shared by three boxes: slxsavebuf_cb adds a ninth item for all
    // buffers at index 8, while yokebuf_cb and extrabuf_cb stop at eight.
    QStringList puffer, buffer;
    for (int k = 1; k <= 8; ++k) {
        puffer << QStringLiteral("Puffer %1").arg(k);
        buffer << QStringLiteral("Buffer %1").arg(k);
    }
    QTest::newRow("slxsavebuf_cb") << "slxsavebuf_cb" << (puffer + QStringList{"alle"}) << (buffer + QStringList{"all"});
    // The 18 times without their "off" item, which differs by language and is put in front in each
    // row. With it there are 19 items, so "1min" stands at index 3 and "45min" at index 10.
    const QStringList times{"15s", "30s", "1min", "3min", "5min", "10min", "15min", "20min", "30min",
                            "45min", "1h", "2h", "3h", "4h", "6h", "8h", "12h", "24h"};
    QTest::newRow("slxdimtmo_cb") << "slxdimtmo_cb" << (QStringList{"aus"} + times) << (QStringList{"off"} + times);
    QTest::newRow("pagetmo_cb") << "pagetmo_cb" << (QStringList{"aus"} + times) << (QStringList{"off"} + times);
    // rail-controller pages
    QTest::newRow("yokebuf_cb") << "yokebuf_cb" << puffer << buffer;
    QTest::newRow("extrabuf_cb") << "extrabuf_cb" << puffer << buffer;
    QTest::newRow("device_cb") << "device_cb" << QStringList() << QStringList();
    QTest::newRow("iotype_cb") << "iotype_cb"
                               << QStringList{"PZV", "ET200L (1)", "QUV-6812 VKZ Analog-In", "QUV-6811 VKZ Digital",
                                              "QUV-6811 VKZ Digital Sonderfahrt", "PZV HXV VKZ mit 3 Bügeln",
                                              "JQZ-5307 VKZ Digital", "JQZ-5308 VKZ Analog-In", "NM4682 QZB",
                                              "PZV mit DMX512-Multiplex", "ET200L (2)", "SchaltaktorJQ3W"}
                               << QStringList{"PZV", "ET200L (1)", "QUV-6812 VKZ Analog-In", "QUV-6811 VKZ Digital",
                                              "QUV-6811 VKZ Digital special drive", "PZV HXV VKZ with 3 Yokes",
                                              "JQZ-5307 VKZ Digital", "JQZ-5308 VKZ Analog-In", "NM4682 QZB",
                                              "PZV with DMX512-Multiplex", "ET200L (2)", "PowerswitchJQ3W"};
    // "45.45 kbps" comes last although it is one of the slower rates, because the list follows the
    // model's codes and not the size. Sorting it would shift the indexes that
    // itemsEqualModelTables() checks.
    const QStringList bauds{"9600 bps", "19200 bps", "93750 bps", "187.5 kbps", "500 kbps", "750 kbps",
                            "1.5 Mbps", "3 Mbps",    "6 Mbps",    "12 Mbps",    "45.45 kbps"};
    QTest::newRow("baud_cb") << "baud_cb" << bauds << bauds;
    // Ethernet page
    const QStringList protocols{"Art-Net", "AVAB/IPX", "AVAB/UDP", "ShowNet", "sACN"};
    QTest::newRow("Protocol_cb") << "Protocol_cb" << protocols << protocols;
    const QStringList rates{"20ms", "25ms", "30ms", "40ms", "50ms", "0,1s", "0,2s", "0,5s", "1s", "2s", "3s", "4s"};
    QTest::newRow("Txrate_cb") << "Txrate_cb" << rates << rates;
    // Ten modes to which each language adds its own word for manual in front, so "DHCP" is item 9,
    // the index that ipModeReportsItemText() uses.
    const QStringList modes{"Art-Net 2",      "Art-Net 10",     "10.0.0.0/8",     "172.16.0.0/16",
                            "192.168.0.0/16", "192.0.2.0/24",   "198.51.100.0/24", "203.0.113.0/24",
                            "DHCP",           "Link Local, 169.254.0.0/16"};
    QTest::newRow("ipmode_cb") << "ipmode_cb" << (QStringList{"manuell"} + modes) << (QStringList{"manual"} + modes);
    // options page
    QTest::newRow("Menutime_cb") << "Menutime_cb" << (QStringList{"aus"} + times) << (QStringList{"off"} + times);
    QTest::newRow("Screentime_cb") << "Screentime_cb" << (QStringList{"aus"} + times) << (QStringList{"off"} + times);
    const QStringList screens{"Scroll Infos", "FixScreen", "Big Addr", "User Text"};
    QTest::newRow("Standardscr_cb") << "Standardscr_cb" << screens << screens;
    // Together with the "off" item in front these make six items, and the default at index 2 is
    // "LoNoise(50°)".
    const QStringList fans{"Silent(55°)", "LoNoise(50°)", "Normal(45°)", "Cool(40°)", "Full"};
    QTest::newRow("fanBL_cb") << "fanBL_cb" << (QStringList{"aus"} + fans) << (QStringList{"Off"} + fans);
    const QStringList levels{"EMERGENCY", "ALERT", "CRITICAL", "ERROR", "WARNING", "NOTICE", "INFO", "DEBUG"};
    QTest::newRow("Logprio_cb") << "Logprio_cb" << levels << levels;
    // XML page
    QTest::newRow("Dataformat_cb") << "Dataformat_cb" << QStringList{"XML", "PDF"} << QStringList{"XML", "PDF"};
    QTest::newRow("targetparamset_cb") << "targetparamset_cb" << QStringList() << QStringList();
}

// Checks the German items on the fixture's form and the English ones on a second form built for
// the row.
void TestPropertyForm::comboItems()
{
    QFETCH(QString, name);
    QFETCH(QStringList, german);
    QFETCH(QStringList, english);
    auto *box = child<QComboBox>(name);
    QVERIFY2(box, qPrintable(name));
    QCOMPARE(itemsOf(box), german);
    // A box that cannot be edited shows one of its own items, so code that looks an item up by
    // text does not meet free input.
    QVERIFY(!box->isEditable());

    const Built en = build(true);
    auto *enBox = en.dialog->findChild<QComboBox *>(name);
    QCOMPARE(itemsOf(enBox), english);
}

// Every time-out list of the German form says "aus" for "off" (its first
// item, code 0), none the English word.
void TestPropertyForm::germanTimeoutListsSayAus()
{
    QStringList walked;
    // Picks the boxes by content, so a new time-out list with a "15s" item comes under the check
    // without being named here.
    for (QComboBox *box : m_dialog->findChildren<QComboBox *>()) {
        if (box->findText(QStringLiteral("15s")) < 0)
            continue;
        walked << box->objectName();
        QCOMPARE(box->itemText(0), QStringLiteral("aus"));
        for (int i = 0; i < box->count(); ++i)
            QVERIFY2(box->itemText(i).compare(QStringLiteral("off"), Qt::CaseInsensitive) != 0,
                     qPrintable(box->objectName()));
    }
    walked.sort();
    // Without this line the test would pass if the loop found no box at all. The expected names
    // are in sorted order, in which capitals come before small letters; a new time-out list has to
    // be added here.
    QCOMPARE(walked, (QStringList{"Menutime_cb", "Screentime_cb", "pagetmo_cb", "slxdimtmo_cb"}));
}

// Ties the form's lists to the code tables of the model. Where the logic goes by text, the texts
// must be equal; where it goes by index, number and order must agree even if the wording differs.
// Changing either side alone breaks the link between what the user picks and the code that is
// used.
void TestPropertyForm::itemsEqualModelTables()
{
    // Lists the logic matches by text are the model's texts.
    QCOMPARE(itemsOf(m_ui->fadeIn_cb), FadeTimeCode.texts());
    QCOMPARE(itemsOf(m_ui->fadeOut_cb), FadeTimeCode.texts());
    QCOMPARE(itemsOf(m_ui->curve_cb), DimCurveCode.texts());
    // Item k is the profile with code k. Code 0 is left out of the loop because the form shows a
    // blank there, which the line after it checks.
    for (int code = 1; code <= 3; ++code)
        QCOMPARE(m_ui->profile_cb->itemText(code), DevProfileCode.text(code).value());
    QCOMPARE(m_ui->profile_cb->itemText(0), QString());
    // "NonDim" is a mode and a curve at once.
    QCOMPARE(m_ui->curve_cb->findText(QStringLiteral("NonDim")), 9);
    QCOMPARE(m_ui->mode_cb->findText(QStringLiteral("NonDim")), 1);
    QCOMPARE(m_ui->curve_cb->itemText(12), QStringLiteral("Ostrel"));

    for (int code = 0; code <= 2; ++code)
        QCOMPARE(m_ui->slmode_cb->itemText(code), SLModeCode.text(code).value());
    // slxsavebuf_cb is used by index: item k is the device's save buffer k.
    QCOMPARE(m_ui->slxsavebuf_cb->count(), int(SaveBufferCode.reads().size()));
    for (int k = 0; k < 8; ++k) {
        // Both wordings are pinned side by side: the model says "Out 1" where the form says
        // "Puffer 1". Looking up one side's text on the other would find nothing, so the index is
        // the only bridge between them.
        QCOMPARE(SaveBufferCode.text(k).value(), QStringLiteral("Out %1").arg(k + 1));
        QCOMPARE(m_ui->slxsavebuf_cb->itemText(k), QStringLiteral("Puffer %1").arg(k + 1));
    }
    QCOMPARE(SaveBufferCode.text(8).value(), QStringLiteral("all"));
    QCOMPARE(m_ui->slxsavebuf_cb->itemText(8), QStringLiteral("alle"));
    for (QComboBox *box : {m_ui->slxdimtmo_cb, m_ui->pagetmo_cb}) {
        // Count and codes 1 to 18 must agree with the model. Code 0 is not compared, as the form
        // writes "aus" there in its own language.
        QCOMPARE(box->count(), int(DisplayTimeoutCode.reads().size()));
        for (int code = 1; code <= 18; ++code)
            QCOMPARE(box->itemText(code), DisplayTimeoutCode.text(code).value());
        QCOMPARE(box->findText(QStringLiteral("45min")), 10);
    }
    // The baud list is the model's in code order, without its "??".
    QStringList bauds = BaudCode.texts();
    // removeAll() returns how many it took out, so this line removes the placeholder and also
    // proves that there was exactly one.
    QCOMPARE(bauds.removeAll(QStringLiteral("??")), 1);
    QCOMPARE(itemsOf(m_ui->baud_cb), bauds);
    QCOMPARE(m_ui->baud_cb->findText(QStringLiteral("45.45 kbps")), 10);
    QCOMPARE(m_ui->baud_cb->findText(QStringLiteral("12 Mbps")), 9);
    // A spelling with a decimal comma must not be found. Together with the checks for "45.45 kbps"
    // this fixes the point as part of the text that is searched for.
    QCOMPARE(m_ui->baud_cb->findText(QStringLiteral("45,45 kbps")), -1);
    QCOMPARE(m_ui->iotype_cb->findText(QStringLiteral("SchaltaktorJQ3W")), 11);
    QCOMPARE(m_ui->yokebuf_cb->findText(QStringLiteral("Puffer 8")), 7);

    for (int code = 0; code <= 4; ++code)
        QCOMPARE(m_ui->Protocol_cb->itemText(code), NetProtocolCode.text(code).value());
    QCOMPARE(m_ui->Protocol_cb->count(), 5);
    QCOMPARE(itemsOf(m_ui->Txrate_cb), NetRateCode.texts());
    QCOMPARE(m_ui->ipmode_cb->count(), int(IpModeCode.reads().size()));
    // Codes 1 to 10 have the model's own text. Item 0 is translated, "manuell" here, so comparing
    // it with the model's text would depend on the language.
    for (int code = 1; code <= 10; ++code)
        QCOMPARE(m_ui->ipmode_cb->itemText(code), IpModeCode.text(code).value());
    QCOMPARE(m_ui->ipmode_cb->itemText(0), QStringLiteral("manuell"));
    for (QComboBox *box : {m_ui->Menutime_cb, m_ui->Screentime_cb}) {
        QCOMPARE(box->count(), int(DisplayTimeoutCode.reads().size()));
        for (int code = 1; code <= 18; ++code)
            QCOMPARE(box->itemText(code), DisplayTimeoutCode.text(code).value());
        QCOMPARE(box->findText(QStringLiteral("1min")), 3);
    }
    // The default screen is stored as the item's text and "0".
    QSet<int> screenCodes;
    for (const QString &item : itemsOf(m_ui->Standardscr_cb)) {
        QVERIFY2(isScreenText(item + QLatin1Char('0')), qPrintable(item));
        screenCodes.insert(defScreenCode(item + QLatin1Char('0')));
    }
    // Four items must give four different codes. A set drops repeats, so two items that led to the
    // same code would leave fewer than four entries.
    QCOMPARE(screenCodes, (QSet<int>{0, 1, 2, 3}));
    QCOMPARE(itemsOf(m_ui->Logprio_cb), SyslogLevelCode.texts());
    // fanBL_cb is used by index: item k is the gateway's k-th written fan
    // mode; the English items name them ("aus" is German for "Off").
    const Built en = build(true);
    const QStringList gatewayFans = GatewayFanspeedCode.texts();
    // Equal counts come first, since the loop asks for the item of each model text by index.
    QCOMPARE(en.ui->fanBL_cb->count(), gatewayFans.size());
    for (int k = 0; k < gatewayFans.size(); ++k)
        QVERIFY2(en.ui->fanBL_cb->itemText(k).startsWith(gatewayFans[k]), qPrintable(gatewayFans[k]));

    // fan_cb is used by index: index k is the k-th written fan text
    // ("Auto" is sent as 3, but is item 1). The English items name them.
    const QStringList written = RmFanspeedCode.texts();
    // The index alone links an item to its text, so the counts must be equal before the items are
    // compared. Case is ignored in the loop because the form writes its fan items in small
    // letters.
    QCOMPARE(en.ui->fan_cb->count(), written.size());
    for (int k = 0; k < written.size(); ++k)
        QVERIFY2(en.ui->fan_cb->itemText(k).compare(written[k], Qt::CaseInsensitive) == 0, qPrintable(written[k]));
}

// Describes the form as it stands before any device data arrives. The dialog's logic may rely on
// this state, so a new default in the form, such as another selected item or a ticked box, has to
// be entered here on purpose.
void TestPropertyForm::initialState()
{
    QCOMPARE(m_ui->Contents_widget->currentIndex(), 0);
    QCOMPARE(m_ui->dim_nondim_stack->currentIndex(), 0);
    QCOMPARE(m_ui->dim_nondim_stack->count(), 2);
    QCOMPARE(m_ui->dim_nondim_stack->widget(0), m_ui->dim_page);
    QCOMPARE(m_ui->dim_nondim_stack->widget(1), m_ui->nondim_page);

    // Lists the boxes that do not start at item 0. The loop below reads it with 0 as the fallback,
    // so a new exception needs just one entry here.
    const QMap<QString, int> otherIndex{{QStringLiteral("fanBL_cb"), 2}};
    for (QComboBox *box : m_dialog->findChildren<QComboBox *>()) {
        // An empty combo box has no current item and reports -1; asking it for index 0 would fail
        // for the boxes that the dialog fills later.
        if (box->count() == 0)
            QCOMPARE(box->currentIndex(), -1);
        else
            QVERIFY2(box->currentIndex() == otherIndex.value(box->objectName(), 0), qPrintable(box->objectName()));
    }
    QCOMPARE(m_ui->Dimselect_cb->count(), 0);
    QCOMPARE(m_ui->dimnumber_cb->count(), 0);

    for (QCheckBox *box : m_dialog->findChildren<QCheckBox *>()) {
        QVERIFY2(box->checkState() == Qt::Unchecked, qPrintable(box->objectName()));
        QVERIFY2(!box->isTristate(), qPrintable(box->objectName()));
    }
    // The measured-value labels start without text, in contrast to labels such as
    // xmlslavename_lbl, which show a placeholder until they are filled.
    for (QLabel *l : {m_ui->cur1_lbl, m_ui->cur2_lbl, m_ui->cur3_lbl, m_ui->cur4_lbl, m_ui->vol1_lbl, m_ui->vol2_lbl,
                      m_ui->vol3_lbl, m_ui->vol4_lbl})
        QVERIFY2(l->text().isEmpty(), qPrintable(l->objectName()));
    QCOMPARE(m_ui->voltageIn1_lbl->text(), QStringLiteral("Inputspannung 1"));
    QCOMPARE(m_ui->voltageIn2_lbl->text(), QStringLiteral("Inputspannung 2"));
    QCOMPARE(m_ui->fanBL_cb->currentText(), QStringLiteral("LoNoise(50°)"));
    QCOMPARE(m_ui->Info_tabcontainer->currentIndex(), 0);
    QCOMPARE(m_ui->Info_tabcontainer->tabText(m_ui->Info_tabcontainer->currentIndex()),
             QStringLiteral("Hardware Informationen"));
    QCOMPARE(m_ui->Timeout_spin->text(), QStringLiteral("7s"));
    QVERIFY(!m_ui->Txrate_cb->isEditable());
    QVERIFY(m_ui->Update_btn->isEnabled());
    QVERIFY(m_ui->paramsetxml_group->isEnabled());
    // The blank after the colon is part of the text and of the translation's source string, so
    // trimming it would also break the lookup of the English text.
    QCOMPARE(m_ui->Path_lbl->text(), QStringLiteral("Dateipfad: "));
    QCOMPARE(m_ui->xmlslavechannels_lbl->text(), QStringLiteral("DMX Kanäle: "));
    QCOMPARE(m_ui->xmlslavename_lbl->text(), QStringLiteral("*SlaveName*"));
    QCOMPARE(m_ui->Compatibility_lbl->text(), QString());
    QCOMPARE(m_ui->Compatibility_lbl->textFormat(), Qt::RichText);
    // With plain text, markup in what these labels are given appears letter for letter.
    // Compatibility_lbl above is the counterpart and does render markup.
    for (QLabel *plain : {m_ui->Path_lbl, m_ui->xmlslavename_lbl, m_ui->xmlslavechannels_lbl})
        QCOMPARE(plain->textFormat(), Qt::PlainText);
    QCOMPARE(m_ui->Firmwarefile_edit->placeholderText(), QStringLiteral("Firmwaredatei auswählen"));
    QCOMPARE(m_ui->Logtar_edit->placeholderText(), QStringLiteral("0x00"));
    QCOMPARE(m_ui->Logsrc_edit->placeholderText(), QStringLiteral("0x00000000"));
    QCOMPARE(m_ui->syslogip_edit->placeholderText(), QStringLiteral("0.0.0.0"));
    // A pointing hand on a line edit signals something to click, unlike the usual text cursor that
    // syslogip_edit keeps.
    for (QLineEdit *edit : {m_ui->Logtar_edit, m_ui->Logsrc_edit})
        QCOMPARE(edit->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(m_ui->syslogip_edit->cursor().shape(), Qt::IBeamCursor);
    QCOMPARE(m_ui->targetparamset_cb->count(), 0);
    QCOMPARE(m_ui->Domain_edit->minimumWidth(), 180);
    QCOMPARE(m_ui->Advanced_btn->minimumWidth(), 114);
    QCOMPARE(m_ui->Log_group->minimumWidth(), 285);
    QCOMPARE(m_ui->Log_group->maximumWidth(), 289);
    QCOMPARE(m_ui->inoutswap_btn->minimumWidth(), 166);
    QCOMPARE(m_ui->PIN_edit->maximumWidth(), 114);
    QCOMPARE(m_ui->Update_btn->minimumHeight(), 48);

    // Nothing hidden or disabled; the stacks hide their other pages themselves.
    for (QWidget *w : m_dialog->findChildren<QWidget *>()) {
        // isEnabled() also takes the parents into account, so a single disabled group box would
        // fail for each widget inside it.
        QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
        // A stack hides the pages it does not show, so its direct children are left out, and so
        // are the parts that Qt builds itself. isHidden() is the right question here, because
        // isVisible() is false for each widget of a dialog that was not shown.
        if (qobject_cast<QStackedWidget *>(w->parentWidget()) || !formWidget(w))
            continue;
        QVERIFY2(!w->isHidden(), qPrintable(w->objectName()));
    }
}

void TestPropertyForm::toolTips_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("german");
    QTest::addColumn<QStringList>("english");
    // Each list holds one entry per paragraph, which tipHtml() wraps. Adjacent string literals
    // without a comma between them, as for label_2, join into a single paragraph, so a comma too
    // many changes the expected tip.
    auto row = [](const char *name, const QStringList &de, const QStringList &en) {
        QTest::newRow(name) << QString::fromLatin1(name) << de << en;
    };
    // DMX page
    row("rdmincr_check", {"Fortlaufende Identifizierungsanfragen an mögliche RDM-Teilnehmer"},
        {"Continuously running identification requests for possible RDM-Responders"});
    row("rdmback_check",
        {"RDM-Discovery im Hintergrund für weniger Störung des DMX-Signals (Intervallzeit kann sich dadurch verlängern)"},
        {"RDM-Discovery in the background for less interference of the DMX-signal (can result in longer interval time)"});
    row("label_84", {"Anzahl der DMX-Werte die innerhalb eines Datenpaketes gesendet werden (Standardmäßig 512)."},
        {"Number of DMX-values sent inside of one datapacket (default 512)"});
    row("label_2",
        {"Pause zwischen Reset-Signal (Break) und erstem DMX-Wert des nächsten Datenpaketes angegeben in µs (bei neueren "
         "Revisionen nur 10er-Werte erlaubt)"},
        {"pause time between reset-signal (Break) and first DMX-value of the next datapacket specified in µs (for newer "
         "revisions only multiples of 10 allowed)"});
    row("label",
        {"Reset Signal zwischen seriellen DMX-Datenpaketen angegeben in µs (bei neueren Revisionen nur 10er-Werte erlaubt)"},
        {"Reset signal between serial DMX-datapackets specified in µs (for newer revision only multiples of 10 allowed)"});
    // Three entries give three paragraphs, one for each item of the box. Unlike the tips that sit
    // on labels, this one is on the input itself.
    row("Behav2_cb",
        {"aus = nach Verlust des Signals wird die Datenübertragung am Port beendet",
         "ZERO = nach Verlust des Signals werden alle Werte auf 0 gesetzt und weiterhin übertragen",
         "HOLD = nach Verlust des Signals werden die zuletzt erhaltenen Werte weiterhin übertragen"},
        {"OFF = Port ends data transmission after signal is lost",
         "ZERO = Port sets all values to 0 and continues transmission after signal is lost",
         "HOLD = Port keeps transmitting last known values after signal is lost"});
    row("label_3", {"Anzahl der pro Sekunde gesendeten DMX-Datenpakete am DMX-Port"},
        {"Number of DMX-datapackets sent per second on the DMX-Port"});
    row("rangingBL_check", {"Optionale Verschiebung/Neuadressierung einzelner DMX-Kreise zwischen den verfügbaren Ports"},
        {"Optional re-addressing of individual DMX-channels between the available ports"});
    // PSU page
    row("label_38", {"Verzögerung bis die PSU bei Überschreitung des Maximalstroms abschaltet (0-10s)"},
        {"Delay until the PSU is turned off after exceeding the maximum current (0-10s)"});
    // dimmer page
    row("joinaddr_check",
        {"An = Fortlaufendes Adressieren der Kanäle (beginnend mit DMX-Adresse des ersten Dimmerkanals)",
         "Aus = Jeder Kanal einzeln adressiert"},
        {"On = Addressing the dimmerchannels in a cascading way (beginning with dmx-address of first dimmerchannel)",
         "Off = Select address of every dimmerchannel separately"});
    row("joinsetting_check",
        {"An = Übernahme der Dimmereinstellungen für alle verfügbaren Kanäle", "Aus = Jeder Dimmerkanal einzeln einstellbar"},
        {"On = Assign the same dimmer configuration for all available channels",
         "Off = Configure every dimmerchannel separately"});
    row("label_39", {"DMX-Adresse bei der geschaltet/gedimmt werden soll"}, {"DMX-address used to switch/dim this channel"});
    row("label_44", {"Level das bei Entfallen der Datenquelle gehalten werden soll"},
        {"Level to be set when data source is missing"});
    row("prio_check", {"Experteneinstellung für Stromwerte"}, {"Expert setting for power values"});
    row("baseload_check", {"Zuschaltung von optionaler Grundlast"}, {"Switching on optional base load"});
    row("bypass_check", {"Dimmerkreis bei 100% Last nach festgelegter Zeit in Bypass schalten"},
        {"Switch dimmerchannels to bypass after a given time of 100% load"});
    row("label_48", {"DMX-Schaltschwelle bei der der Kanal an- oder abgeschaltet wird"},
        {"DMX value threshold on which channel is switched on or off"});
    // rail-mount page
    row("multimerge_check",
        {"An = Jeder Port kann mehrere Universen als Mergequelle enthalten (bis zu 15 verschiedene)",
         "Aus = Jeder Port kann nur ein Universe als Mergequelle enthalten"},
        {"On = Every port can contain multiple universes as merge sources(up to 15 universes)",
         "Off = Every port can only contain one universe as merge source"});
    row("ranging_check", {"Optionale Verschiebung/Neuadressierung einzelner DMX-Kreise zwischen den verfügbaren Ports"},
        {"Optional re-addressing of individual DMX-channels between the available ports"});
    row("label_51", {"Auswahl eines Geräte-Standardprofiles"}, {"Selection of a default device profile"});
    // Profibus page
    row("label_34", {"Profibus-Slaveadresse"}, {"Profibus slave address"});
    row("label_52", {"Eingehende DP-Daten auf alle oder einzelne MergeBuffer aufteilen"},
        {"Share incoming DP data to all or individual Mergebuffers"});
    row("label_56", {"Puffer die gespeicherte Stimmungen ausgeben sollen"}, {"Buffers which should output stored cues"});
    row("label_54", {"Einstellung des Mediums über welches die Stimmungsspeicher eingestellt werden"},
        {"Selection of the data medium which is used to configure the cue memory"});
    row("label_55", {"Einstellung des Puffers dessen Werte für die Stimmungsspeicher verwendet werden sollen"},
        {"Selection of the buffer whose values will be used to store inside the cue memory"});
    row("label_64", {"Timeout der Cue Mem Anzeige am Display des Brontels"},
        {"Timeout of the Cue Mem screen shown in the display of the Brontel"});
    // rail-controller light page
    row("label_19", {"Hier kann die Anzahl der Geräte am Caldrix festgelegt werden"},
        {"The number of devices attached to the Caldrix can be set here"});
    row("label_21", {"Anzahl aller beweglicher Achsen eines Teleskops inklusive V/H-Achsen"},
        {"Number of all movable axes of a telescope including V/H-axes"});
    row("label_65", {"Position der DMX-Kreise"}, {"Positions of DMX-channels"});
    row("label_66", {"Anzahl der DMX-Kanäle, die gleichermaßen von Discovery und Lichtpult bedient werden können."},
        {"Number of DMX-channels that can be controlled by both Discovery and Lighting console."});
    row("label_67", {"Adresse der ersten Bügelachse"}, {"Address of first yoke axis"});
    row("label_68", {"Input-Puffer über den Triggerkreise zur MA gesendet werden"},
        {"Input buffer used to send trigger channels to MA"});
    row("label_70", {"Kreis zur Aktivierung des Übernahme Macros"}, {"Channel for activation of Apply macro"});
    row("label_71", {"Rückmeldung für erfolgreiche Übernahme"}, {"Confirmation of successful transfer"});
    // ranging page
    row("label_75", {"Auswahl des zu konfigurierenden Gerätes"}, {"Selection of device to configure"});
    row("label_76",
        {"Die Nummer des Slave Parameter Sets dient zur Zuordnung eines Parameter-Satzes zu einem Teleskop."},
        {"The number of the slave parameter set is used to assign a parameter set to a telescope."});
    row("label_82", {"Anzahl der Zusatzkreise"}, {"Number of additional channels"});
    // rail controller's Profibus page
    row("label_69", {"Adresse des Profibus-Masters"}, {"Address of the Profibus-Master"});
    row("label_72", {"Einstellung der Übertragungsgeschwindigkeit von Symbolen"},
        {"Sets the transmission speed of characters"});
    // Ethernet page
    row("label_9", {"Netzwerkprotokoll(e) verwendet zum Senden/Empfangen von Lichtdaten"},
        {"Network protocol(s) used to send/receive light data"});
    row("label_12", {"Einstellung des Timeouts beim Lichtdatenempfang über Netzwerk"},
        {"Configuration of the timeout when receiving DMX-data over network"});
    row("label_13", {"Sendeintervall über Netzwerk bei gleich bleibenden Werten (Dauersenderate)"},
        {"Transmitting interval for network communication when values are not changing (Continuous transmission rate)"});
    row("multimergeBL_check",
        {"An = Jeder Port kann mehrere Universen als Mergequelle enthalten (bis zu 15 verschiedene)",
         "Aus = Jeder Port kann nur ein Universe als Mergequelle enthalten"},
        {"On = Every port can contain multiple universes as merge sources(up to 15 universes)",
         "Off = Every port can only contain one universe as merge source"});
    // options page
    row("label_27", {"Timeout für Rückkehr des Displays zur Startseite bei Nichtbenutzung"},
        {"Timeout that returns the display to the main screen after inactivity"});
    row("label_28", {"Timeout um das Display-Backlight bei Nichtbenutzung abzuschalten"},
        {"Timeout that turns off the display-backlight after inactivity"});
    // The German text ends in a blank that belongs to the tip. The comparison is exact, so the
    // blank has to stay here as long as the form has it.
    row("label_29", {"Anschalten des Displays als Reaktion auf Änderungen "},
        {"Turn on display as a reaction to remote configuration"});
    row("demo_lbl", {"Demonstrations-/Vorführmodus (Kanäle dimmen und schalten zeitgesteuert von selbst)"},
        {"Demonstrationmode (Channels dim and switch automatically in a specified time interval)"});
    // Label and check box carry the same tip in two separate rows, because the box has no caption
    // of its own and the pointer may rest on either.
    row("beep_lbl", {"Aktivierung des Piep-Geräuschs als Indikator für z.B. eingehende Signale"},
        {"Activate Beep-Sounds to indicate signals received by the device"});
    row("beep_check", {"Aktivierung des Piep-Geräuschs als Indikator für z.B. eingehende Signale"},
        {"Activate Beep-Sounds to indicate signals received by the device"});
    row("frontled_lbl",
        {"An = LEDs an Vorderseite werden mit dem Display abgeschaltet",
         "Aus = LEDs bleiben auch bei abgeschaltetem Display aktiv"},
        {"On = LEDs visible in front of the device are turned off together with display",
         "Off = LEDs remain active even when display is turned off"});
    row("label_22", {"Festlegung einer Zahlenkombination die vor der manuellen Konfiguration am Gerät gefordert wird"},
        {"Definition of a numeric combination required to allow manual configuration on the device"});
    row("label_26", {"Kategorien/Elemente des Gerätes die Log-Messages hervorrufen dürfen"},
        {"Categories or elements of the device to produce log-messages"});
    row("label_25", {"Übertragungsmöglichkeiten für Log-Messages"}, {"Transmission options for log-messages"});
}

void TestPropertyForm::toolTips()
{
    QFETCH(QString, name);
    QFETCH(QStringList, german);
    QFETCH(QStringList, english);
    QWidget *w = child(name);
    QVERIFY2(w, qPrintable(name));
    // The complete html is compared, so a changed font size or tag fails as well as a changed
    // word.
    QCOMPARE(w->toolTip(), tipHtml(german));
    const Built en = build(true);
    QCOMPARE(en.dialog->findChild<QWidget *>(name)->toolTip(), tipHtml(english));
}

void TestPropertyForm::toolTipForm()
{
    // Every tool tip of the form, in both languages, has the 10-point
    // paragraph form, apart from the few the form gives another shape.
    static const QRegularExpression form(QStringLiteral(
        R"(^<html><head/><body>(<p><span style=" font-size:10pt;">[^<>]+</span></p>)+</body></html>$)"));
    // These three are compared in full by toolTipExceptions(). A further tip with another shape
    // belongs both in this set and in that test.
    const QSet<QString> exceptions{QStringLiteral("label_24"), QStringLiteral("replaceIP_check"), QStringLiteral("Mdns_cb")};
    for (bool english : {false, true}) {
        const Built b = build(english);
        int tips = 0;
        for (QWidget *w : b.dialog->findChildren<QWidget *>()) {
            if (w->toolTip().isEmpty() || exceptions.contains(w->objectName()))
                continue;
            ++tips;
            QVERIFY2(form.match(w->toolTip()).hasMatch(), qPrintable(w->objectName() + QLatin1Char(' ') + w->toolTip()));
        }
        // Guards against a run that checks nothing, for instance if the form lost its tool tips or
        // the loop skipped them all.
        QVERIFY(tips > 0);
    }
}

void TestPropertyForm::tipsOnLabelsNotInputs()
{
    // The element type has to be spelled out, because the pointers belong to different widget
    // classes and the compiler could not agree on one by itself.
    for (QWidget *input : std::initializer_list<QWidget *>{m_ui->Break_edit, m_ui->MAB_edit, m_ui->Frames_spin,
                                                           m_ui->dmxtxprotlen_spin, m_ui->overcurr_spin, m_ui->dmx_spin,
                                                           m_ui->backup_spin, m_ui->switchlvl_spin, m_ui->profile_cb})
        QVERIFY2(input->toolTip().isEmpty(), qPrintable(input->objectName()));
    // The Profibus and rail-controller pages explain only through their labels.
    for (QWidget *page : {m_ui->Profibus_page, m_ui->CXlight_page, m_ui->CXranging_page, m_ui->CXprofi_page})
        for (QWidget *w : page->findChildren<QWidget *>())
            if (!w->toolTip().isEmpty())
                QVERIFY2(qobject_cast<QLabel *>(w), qPrintable(w->objectName()));
}

void TestPropertyForm::englishTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("german");
    QTest::addColumn<QString>("english");
    // The texts are read as UTF-8 so that the umlauts in the literals survive. Texts that are the
    // same in both languages are listed too: they show that the English form does not change them.
    auto row = [](const char *name, const char *de, const char *en) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromUtf8(de) << QString::fromUtf8(en);
    };
    row("Reset_btn", "Rückgängig", "Undo");
    row("Confirm_btn", "Übernehmen", "Apply");
    row("Back_btn", "Abbrechen", "Cancel");
    row("devchange_lbl", "Gerät", "Device");
    row("Behavior_group", "Verhalten bei Signalverlust", "Data loss behavior");
    // The number in the object name is one lower than the port in the caption: port6term_check is
    // labelled Port 7, and port7term_check Port 8. Code that goes by the name has to allow for
    // that.
    row("port6term_check", "Port 7 Terminierung", "Port 7 termination");
    row("port7term_check", "Port 8 Terminierung", "Port 8 termination");
    // The two blanks at the end are part of the text in both languages.
    row("label_3", "DMX Framerate  ", "DMX Framerate  ");
    row("label_84", "DMX Protokolllänge", "DMX Protocol length");
    row("label_49", "Discovery-Intervall", "Discovery-interval");
    row("rangingBL_check", "Rangierung", "Patching");
    row("label_38", "Überstrom Abschaltzeit", "Overcurrent Shutdowntime");
    row("label_36", "Warntemperatur", "Warning temperature");
    row("voltageIn1_lbl", "Inputspannung 1", "Inputvoltage 1");
    row("State_group", "PSU Status", "PSU Status");
    row("Channel_group", "Kanalauswahl", "Channel Selection");
    row("extraparam_btn", "Dimmerparameter", "Dimmerparameters");
    row("label_41", "Fade In Zeit", "Fade In Time");
    row("label_40", "Dimmerkurve", "Dimmer curve");
    row("label_50", "Lüftersteuerung", "Fanspeed Control");
    row("label_51", "Setze Geräteprofil als:", "Set Device-profile as:");
    row("ranging_check", "Rangierung", "Patching");
    // Profibus page
    row("SLX_group", "Stimmungsspeicher", "Cuememory config");
    row("label_54", "SL Modus", "SL Mode");
    row("label_34", "Adresse", "Address");
    row("label_52", "DP Buffer Modus", "DP Buffer Mode");
    row("outbuf1_check", "Puffer 1", "Buffer 1");
    row("outbuf8_check", "Puffer 8", "Buffer 8");
    row("label_60", "Dim in", "Dim in");
    // rail-controller pages
    row("label_19", "Geräteanzahl", "Number of devices");
    row("triggerch_group", "Triggerkanal", "Triggerchannel");
    row("ConsolePerm_group", "Konsolenberechtigung", "Console Permissions");
    row("label_70", "Senden", "Send");
    row("label_75", "Geräteauswahl", "Select Device");
    row("paramAllDevs_btn", "alle Geräte parametrieren", "Parameterize all devices");
    row("parameter_group", "Parameter", "Parameters");
    row("label_78", "Bügelkanäle", "Yoke channels");
    row("label_83", "IO-Typ", "IO-type");
    // Goes through the line edit branch of textOf(), so it compares the content of the field and
    // not a caption.
    row("extrachcnt_edit", "0", "0");
    row("label_69", "Master Adresse", "Master address");
    row("label_73", "Token-Soll-Umlaufzeit (TTR)", "Target Rotation Time (TTR)");
    row("label_74", "Slave Watchdog Time in ms", "Slave Watchdog Time in ms");
    // Ethernet page
    row("label_12", "Licht Timeout", "Light Timeout");
    row("label_13", "Senderate", "Transmit rate");
    row("ipsettings_group", "IP-Einstellungen", "IP-Configuration");
    row("label_16", "Subnetzmaske", "Subnet mask");
    row("Advanced_btn", "Erweitert", "Advanced");
    row("Mdns_cb", "mDNS", "mDNS");
    // options page
    row("Screen_group", "Bildschirm", "Display");
    row("label_27", "Menü Timeout", "Menu Timeout");
    row("label_31", "Standard-Bildschirm", "Default Screen");
    row("label_53", "Lüfter", "Fan");
    row("label_23", "Debugmodus", "Debug Mode");
    row("inoutswap_btn", "Ports IN/OUT", "Ports IN/OUT");
    row("label_25", "Log Ziel", "Log Target");
    row("label_26", "Log Quellen", "Log Sources");
    // XML and firmware pages
    row("label_32", "Gerätedaten sichern als", "Save Device configuration as");
    row("label_33", "-Datei", "-File");
    row("Savexml_btn", "Sichern", "Save");
    row("label_10", "Konfigurationsdatei laden", "Load Device configuration");
    row("replaceIP_check", "IP-Einstellungen ändern", "Change IP-Configuration");
    row("Filesearch_btn", "Durchsuchen", "Choose File");
    row("paramsearch_btn", "Durchsuchen", "Choose File");
    row("label_77", "zu Set zuweisen:", "assign to Set:");
    row("xmlslavechannels_lbl", "DMX Kanäle: ", "DMX Channels: ");
    row("Firmwaresearch_btn", "Durchsuchen", "Choose File");
    row("Firmwarelast_btn", "Letzte Datei", "Last File");
    row("Path_lbl", "Dateipfad: ", "File path: ");
    row("label_11", "Firmware-Update ausführen", "Execute Firmware-Update");
    row("label_35", "Firmware herunterladen", "Download Firmware");
    row("Update_btn", "Update", "Update");
}

void TestPropertyForm::englishTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, german);
    QFETCH(QString, english);
    // child() gives null for an unknown name and textOf() makes an empty string of that. No row
    // expects an empty German text, so a wrong name cannot pass unnoticed.
    QCOMPARE(textOf(child(name)), german);
    const Built en = build(true);
    QCOMPARE(textOf(en.dialog->findChild<QWidget *>(name)), english);
    // The three checks from here on do not depend on the row. They cover a translated combo item,
    // one that stays the same, and the window title, which remains "Dialog" in English.
    QCOMPARE(en.ui->fan_cb->itemText(2), QStringLiteral("slow"));
    QCOMPARE(en.ui->Behav2_cb->itemText(2), QStringLiteral("HOLD"));
    QCOMPARE(en.dialog->windowTitle(), QStringLiteral("Dialog"));
}

// Shows that the form looks its texts up once, in setupUi(), and does not react to a later change
// of language. A program therefore has to install its translator before it builds the dialog;
// build() depends on the same fact in the other direction.
void TestPropertyForm::translatorInstalledLaterKeepsGerman()
{
    QTranslator translator;
    QVERIFY(translator.load(QString::fromLatin1(kQm)));
    QCoreApplication::installTranslator(&translator);
    // The texts are read while the translator is active and compared after its removal. Reading
    // them later would not show whether the form had switched in the meantime.
    const QString reset = m_ui->Reset_btn->text();
    const QString tip = m_ui->label_38->toolTip();
    const QString fan = m_ui->fan_cb->itemText(2);
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(reset, QStringLiteral("Rückgängig"));
    QCOMPARE(fan, QStringLiteral("langsam"));
    QVERIFY(tip.contains(QStringLiteral("Verzögerung")));
}

void TestPropertyForm::everyTextHasEnglish()
{
    // Every text the form shows, apart from the value items, has an entry in
    // the compiled-in English translation.
    QTranslator translator;
    QVERIFY(translator.load(QString::fromLatin1(kQm)));
    QStringList missing;
    // Looks the German text up under the context "PropertyConfiguration"; an empty answer means
    // that there is no entry. Misses are collected and not reported one by one, so a single run
    // names each text that still has to be translated. Empty texts are skipped, as there is
    // nothing to translate.
    auto need = [&](const QString &where, const QString &text) {
        if (!text.isEmpty() && translator.translate("PropertyConfiguration", text.toUtf8().constData()).isEmpty())
            missing << where + QStringLiteral(": ") + text;
    };
    for (QWidget *w : m_dialog->findChildren<QWidget *>()) {
        const QString name = w->objectName();
        // Leaves out the unnamed and "qt_" parts inside Qt's own widgets, whose texts do not come
        // from the form.
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        if (!qobject_cast<QSpinBox *>(w) && !qobject_cast<QDoubleSpinBox *>(w))
            need(name, textOf(w));
        need(name + QStringLiteral(".toolTip"), w->toolTip());
        if (auto *e = qobject_cast<QLineEdit *>(w))
            need(name + QStringLiteral(".placeholder"), e->placeholderText());
        // The suffix is text of the form too, such as "s" or "%", and needs an entry even if the
        // translation is the same.
        if (auto *s = qobject_cast<QSpinBox *>(w))
            need(name + QStringLiteral(".suffix"), s->suffix());
        if (auto *t = qobject_cast<QTabWidget *>(w))
            for (int i = 0; i < t->count(); ++i)
                need(name + QStringLiteral(".tab"), t->tabText(i));
    }
    // The fan speeds are words in the user's language and not values, so unlike the other combo
    // items they are included here.
    for (int i = 0; i < m_ui->fan_cb->count(); ++i)
        need(QStringLiteral("fan_cb"), m_ui->fan_cb->itemText(i));
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
}

void TestPropertyForm::focusOrder_data()
{
    // The order is the path of the Tab key through one page, not the order on the screen. Widgets
    // inside the inner stack appear as well, as switchlvl_spin does for the dimmer page, although
    // its page is hidden at the start.
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("DMX") << "DMX_page"
                         << QStringList{"discinterv_spin", "rdmincr_check",   "rdmback_check", "port6term_check",
                                        "port7term_check", "filter_check",    "Break_edit",    "MAB_edit",
                                        "extraconfig_btn", "Behav2_cb",       "Frames_spin",   "dmxtxprotlen_spin",
                                        "rangingBL_check"};
    QTest::newRow("PSU") << "PSU_page" << QStringList{"overcurr_spin", "warntemp_spin", "offtemp_spin"};
    QTest::newRow("dimmer") << "Dimmer_page"
                            << QStringList{"Dimselect_cb", "dimnumber_cb", "joinaddr_check", "joinsetting_check",
                                           "dmx_spin",     "backup_spin",  "manual_spin",    "mode_cb",
                                           "fadeOut_cb",   "curve_cb",     "prio_check",     "baseload_check",
                                           "bypass_check", "min_spin",     "max_spin",       "fadeIn_cb",
                                           "switchlvl_spin", "bit16_check", "extraparam_btn"};
    QTest::newRow("rail mount") << "RM_page" << QStringList{"fan_cb", "ranging_check", "profile_cb", "multimerge_check"};
    QTest::newRow("Profibus") << "Profibus_page"
                              << QStringList{"pb_spin",       "dpbuffer_cb",    "dimintime_spin", "slxdimmode_cb",
                                             "outbuf8_check", "outtime_spin",   "outbuf4_check",  "outbuf6_check",
                                             "slmode_cb",     "slxsavebuf_cb",  "outbuf2_check",  "intime_spin",
                                             "pagetmo_cb",    "outbuf5_check",  "dimouttime_spin", "outbuf3_check",
                                             "outbuf7_check", "slxdimtmo_cb",   "outbuf1_check"};
    QTest::newRow("light") << "CXlight_page"
                           << QStringList{"yokestart_spin",
                                          "dmxstart_spin",
                                          "devcnt_spin",
                                          "MAtrig_spin",
                                          "dmxcnt_spin",
                                          "axcnt_spin",
                                          "colorchange_speed_check",
                                          "telescopeh_check",
                                          "yokeTILT_check",
                                          "telescopev_check",
                                          "colorchange_color_check",
                                          "focus_check",
                                          "helixsw_check",
                                          "yokePAN_check",
                                          "dimmer_check",
                                          "colorchange_fan_check",
                                          "gaterotation_check",
                                          "gate1_check",
                                          "gate2_check",
                                          "gate3_check",
                                          "gate4_check",
                                          "triggersend_spin",
                                          "triggerrec_spin"};
    // The patching page reaches extrabuf_cb before paramnum_spin.
    QTest::newRow("patching") << "CXranging_page"
                              << QStringList{"device_cb",        "paramAllDevs_btn",  "extrabuf_cb",
                                             "paramnum_spin",    "yokechStart_spin",  "extrachStart_spin",
                                             "yokebuf_cb",       "extrachcnt_edit",   "iotype_cb"};
    QTest::newRow("Profibus master") << "CXprofi_page"
                                     << QStringList{"baud_cb", "profimaster_spin", "ttr_edit", "watchdog_edit"};
    QTest::newRow("Ethernet") << "Ethernet_page"
                              << QStringList{"Timeout_spin", "ipmode_cb",    "Protocol_cb",  "Txrate_cb",
                                             "IP_edit",      "Subnet_edit",  "Gateway_edit", "DNS_edit",
                                             "Domain_edit",  "Advanced_btn", "Mdns_cb",      "multimergeBL_check"};
    QTest::newRow("options") << "Options_page"
                             << QStringList{"Screenevents_check", "Contrast_spin", "Standardscr_cb", "Menutime_cb",
                                            "Screentime_cb",      "LEDlinear_check", "LED_check",    "LEDsync_check",
                                            "demo_check",         "Debug_check",   "inoutswap_btn",  "fanBL_cb",
                                            "PIN_edit",           "beep_check",    "syslogip_edit",  "Logsrc_edit",
                                            "Logtar_edit",        "syslogport_spin", "Logprio_cb"};
    QTest::newRow("XML") << "XML_page"
                         << QStringList{"Filesearch_btn", "paramfile_edit", "paramsearch_btn", "targetparamset_cb",
                                        "replaceIP_check", "Savexml_btn",   "Dataformat_cb",   "File_edit"};
    QTest::newRow("firmware") << "Firmware_page"
                              << QStringList{"Firmwarefile_edit", "Firmwaresearch_btn", "Firmwarelast_btn", "Update_btn",
                                             "URL_lbl",           "firminfo_btn"};
}

// Follows the focus chain of the whole dialog once round and keeps what lies on the page in
// question. Nothing has to be shown for that, because visibility is not asked for.
void TestPropertyForm::focusOrder()
{
    QFETCH(QString, page);
    QFETCH(QStringList, order);
    QWidget *pageWidget = child(page);
    QVERIFY(pageWidget);
    QStringList chain;
    QWidget *w = m_dialog;
    // The chain is a ring, so the walk ends when it is back at the dialog. The test stands at the
    // end of the loop because the walk also starts there.
    do {
        w = w->nextInFocusChain();
        const QString name = w->objectName();
        // isAncestorOf() is false for the page itself, so only its contents are taken. Labels
        // without Tab focus drop out, and so do the inner parts of spin boxes; a widget that is
        // given Tab focus later will show up in the list.
        if (pageWidget->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && !name.isEmpty()
            && !name.startsWith(QLatin1String("qt_")))
            chain << name;
    } while (w != m_dialog);
    QCOMPARE(chain, order);
}

void TestPropertyForm::fonts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<int>("weight");
    QTest::addColumn<bool>("italic");
    // The weights go into an int column, so the test casts the font's weight to int before
    // comparing.
    const int normal = QFont::Normal;
    const int bold = QFont::Bold;
    QTest::newRow("prev_btn") << "prev_btn" << 11 << normal << true;
    QTest::newRow("next_btn") << "next_btn" << 11 << normal << true;
    for (int k = 87; k <= 90; ++k) {
        const QString name = QStringLiteral("label_%1").arg(k);
        QTest::newRow(qPrintable(name)) << name << 11 << bold << false;
    }
    // Two prefixes with four numbers each give the eight rows from cur1_lbl to vol4_lbl.
    for (const char *kind : {"cur", "vol"})
        for (int k = 1; k <= 4; ++k) {
            const QString name = QStringLiteral("%1%2_lbl").arg(QLatin1String(kind)).arg(k);
            QTest::newRow(qPrintable(name)) << name << 11 << normal << true;
        }
    QTest::newRow("joinsetting_check") << "joinsetting_check" << 11 << normal << false;
    QTest::newRow("Contents_widget") << "Contents_widget" << 11 << normal << false;
    QTest::newRow("Confirm_btn") << "Confirm_btn" << 11 << normal << false;
    QTest::newRow("Update_btn") << "Update_btn" << 11 << bold << false;
    QTest::newRow("firminfo_btn") << "firminfo_btn" << 11 << bold << false;
    QTest::newRow("URL_lbl") << "URL_lbl" << 11 << normal << true;
    QTest::newRow("xmlslavename_lbl") << "xmlslavename_lbl" << 11 << normal << true;
    QTest::newRow("label_10") << "label_10" << 11 << normal << false;
    QTest::newRow("Hardware_text") << "Hardware_text" << 13 << normal << false;
}

void TestPropertyForm::fonts()
{
    QFETCH(QString, name);
    QFETCH(int, pointSize);
    QFETCH(int, weight);
    QFETCH(bool, italic);
    QWidget *w = child(name);
    QVERIFY2(w, qPrintable(name));
    // font() returns the resolved font, in which attributes not set on the widget come from its
    // parents. Rows for widgets such as label_10 can therefore fail because the dialog's font
    // changed and not their own.
    const QFont f = w->font();
    QCOMPARE(f.family(), QStringLiteral("Arial"));
    QCOMPARE(f.pointSize(), pointSize);
    QCOMPARE(int(f.weight()), weight);
    QCOMPARE(f.italic(), italic);
}

// Picks out the size limits that layout code can easily disturb; limits of other widgets are
// checked in window(), initialState() and railControllerPlaceholders().
void TestPropertyForm::sizeLimits()
{
    QCOMPARE(m_ui->Category_widget->minimumWidth(), 177);
    QCOMPARE(m_ui->Channel_group->minimumSize(), QSize(292, 84));
    QCOMPARE(m_ui->label_50->maximumWidth(), 200);
    QCOMPARE(m_ui->Confirm_btn->minimumSize(), QSize(87, 36));
    QCOMPARE(m_ui->RDM_group->minimumHeight(), 126);
    // Fixed at its own size hint: no width set below it.
    QCOMPARE(m_ui->extraconfig_btn->minimumSize(), QSize(0, 0));
    QCOMPARE(m_ui->extraconfig_btn->maximumWidth(), QWIDGETSIZE_MAX);
    QCOMPARE(m_ui->extraconfig_btn->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    // An auto-default button becomes the default one while it has the focus, so Enter pressed on
    // it runs this button and not Confirm_btn.
    QVERIFY(m_ui->extraconfig_btn->autoDefault());
    QCOMPARE(m_ui->label->maximumHeight(), 45);
}

void TestPropertyForm::permissionBoxes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("german");
    QTest::addColumn<QString>("english");
    // The fifteen boxes fill the grid column by column, with five rows in each of three columns,
    // so the rows below are grouped by their column number.
    auto row = [](const char *name, int r, int c, const char *de, const char *en) {
        QTest::newRow(name) << QString::fromLatin1(name) << r << c << QString::fromUtf8(de) << QString::fromUtf8(en);
    };
    row("yokePAN_check", 0, 0, "Bügel PAN", "Yoke PAN");
    row("yokeTILT_check", 1, 0, "Bügel TILT", "Yoke TILT");
    row("focus_check", 2, 0, "Fokus", "Focus");
    row("dimmer_check", 3, 0, "Dimmer", "Dimmer");
    row("helixsw_check", 4, 0, "Wendelumschaltung", "Helix switch");
    row("colorchange_color_check", 0, 1, "Farbwechsler Color", "Color changer color");
    row("colorchange_speed_check", 1, 1, "Farbwechsler Speed", "Color changer speed");
    row("colorchange_fan_check", 2, 1, "Farbwechsler Fan", "Color changer Fan");
    row("telescopev_check", 3, 1, "Teleskop V", "Telescope V");
    row("telescopeh_check", 4, 1, "Teleskop H", "Telescope H");
    row("gaterotation_check", 0, 2, "Torrotation", "Gate rotation");
    row("gate1_check", 1, 2, "Tor 1", "Gate 1");
    row("gate2_check", 2, 2, "Tor 2", "Gate 2");
    row("gate3_check", 3, 2, "Tor 3", "Gate 3");
    row("gate4_check", 4, 2, "Tor 4", "Gate 4");
}

void TestPropertyForm::permissionBoxes()
{
    QFETCH(QString, name);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, german);
    QFETCH(QString, english);
    QGridLayout *grid = m_ui->gridLayout_21;
    // The count and the fifteen positions together leave no room for a further item in the grid.
    QCOMPARE(grid->count(), 15);
    QLayoutItem *item = grid->itemAtPosition(row, column);
    // itemAtPosition() gives null for an empty cell, so the item is tested before its widget is
    // asked for.
    QVERIFY(item && item->widget());
    QCOMPARE(item->widget()->objectName(), name);
    QCOMPARE(item->widget()->parentWidget(), m_ui->ConsolePerm_group);
    QCOMPARE(textOf(item->widget()), german);
    const Built en = build(true);
    QCOMPARE(textOf(en.dialog->findChild<QWidget *>(name)), english);
}

void TestPropertyForm::railControllerPlaceholders()
{
    // Holds pointers into the fixture's form; the English counterpart of each label is looked up
    // by object name in the second form.
    struct Row
    {
        QLabel *label;
        const char *german;
        const char *english;
    };
    const Built en = build(true);
    const Row rows[] = {
        {m_ui->paramname_lbl, "*Parameter Set Name*", "*Parameter Set Name*"},
        {m_ui->telescopenum_lbl, "Teleskopnummer *Num*", "Telescopenumber *Num*"},
        {m_ui->telescopediag_lbl, "Teleskopdiagnose *short_diag*", "Telescope diagnosis *short_diag*"},
    };
    for (const Row &r : rows) {
        // The text between asterisks is a placeholder that shows until real data replaces it. It
        // is translated along with its surroundings, but the part between the asterisks stays the
        // same.
        QCOMPARE(r.label->text(), QString::fromUtf8(r.german));
        QCOMPARE(en.dialog->findChild<QLabel *>(r.label->objectName())->text(), QString::fromUtf8(r.english));
        // Filled later with names from the device or a file: shown as typed.
        QCOMPARE(r.label->textFormat(), Qt::PlainText);
        QVERIFY(r.label->font().italic());
        QCOMPARE(r.label->font().pointSize(), 11);
    }
    QVERIFY(!m_ui->paramname_lbl->wordWrap());
    QVERIFY(!m_ui->paramname_lbl->hasScaledContents());
    QCOMPARE(m_ui->paramname_lbl->minimumWidth(), 236);
    QCOMPARE(m_ui->device_cb->count(), 0);
    QCOMPARE(m_ui->iotype_cb->currentText(), QStringLiteral("PZV"));
    QCOMPARE(m_ui->baud_cb->currentText(), QStringLiteral("9600 bps"));
    // SetFixedSize ties the widget that owns the layout to its size hint, so it can be neither
    // stretched nor squeezed, while SetMinimumSize only keeps it from getting smaller than needed.
    QCOMPARE(m_ui->verticalLayout_4->sizeConstraint(), QLayout::SetFixedSize);
    QCOMPARE(m_ui->gridLayout_23->sizeConstraint(), QLayout::SetMinimumSize);
    // No validator or mask: the dialog checks these itself.
    for (QLineEdit *edit : {m_ui->extrachcnt_edit, m_ui->ttr_edit, m_ui->watchdog_edit}) {
        QVERIFY(edit->validator() == nullptr);
        QCOMPARE(edit->inputMask(), QString());
    }
    QCOMPARE(m_ui->extrachcnt_edit->maximumWidth(), 64);
}

// Stretches the dialog far beyond its normal height and checks that the eight small buffer boxes
// keep their own height, with the extra space going elsewhere. It needs a shown window, because
// layouts give out their sizes only then.
void TestPropertyForm::bufferBoxesStaySmall()
{
    m_ui->Contents_widget->setCurrentWidget(m_ui->Profibus_page);
    // Without this the dialog would stop at its maximum height of 576, and the resize to 1400
    // below would have no effect.
    m_dialog->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
    m_dialog->resize(900, 1400);
    // Delivers the pending resize and layout events, so that the heights read next are the new
    // ones.
    QApplication::processEvents();
    // Proves that the page did grow; if it had not, the box heights below would say nothing about
    // stretching.
    QVERIFY(m_ui->Profibus_page->height() > 700);
    for (int k = 1; k <= 8; ++k) {
        auto *box = child<QCheckBox>(QStringLiteral("outbuf%1_check").arg(k));
        QVERIFY(box);
        QCOMPARE(box->font().pointSize(), 8);
        // Their own height: neither stretched by the page nor squeezed below it.
        QCOMPARE(box->height(), box->minimumSizeHint().height());
        QVERIFY(box->height() < 30);
        // The boxes start in grid row 3, so box k lies in row k + 2: box 1 in row 3 and box 8 in
        // row 10.
        QCOMPARE(m_ui->gridLayout_19->itemAtPosition(k + 2, 0)->widget(), box);
    }
    // The only upright font of the page sits on one box.
    QVERIFY(m_ui->yokeTILT_check->font().resolveMask() & QFont::StyleResolved);
    // The resolve mask tells an attribute that was set on the widget from one that was inherited.
    // yokeTILT_check sets its style explicitly to upright, while yokePAN_check takes the style
    // from its parents, although both look the same.
    QVERIFY(!m_ui->yokeTILT_check->font().italic());
    QVERIFY(!(m_ui->yokePAN_check->font().resolveMask() & QFont::StyleResolved));
}

void TestPropertyForm::ipModeReportsItemText()
{
    // Item 9 is "DHCP", a text that does not depend on the language.
    m_ui->ipmode_cb->setCurrentIndex(9);
    QCOMPARE(m_dialog->args.value(QStringLiteral("on_ipmode_cb_currentTextChanged")).toString(), QStringLiteral("DHCP"));

    const Built en = build(true);
    // The detour over item 1 is needed, because item 0 is already current and selecting it again
    // would raise no signal. That makes two calls, and the last one carries the English word: code
    // that compares this text has to know both "manuell" and "manual".
    en.ui->ipmode_cb->setCurrentIndex(1);
    en.ui->ipmode_cb->setCurrentIndex(0);
    QCOMPARE(en.dialog->calls.value(QStringLiteral("on_ipmode_cb_currentTextChanged")), 2);
    QCOMPARE(en.dialog->args.value(QStringLiteral("on_ipmode_cb_currentTextChanged")).toString(),
             QStringLiteral("manual"));
}

// A buddy is the field that gets the focus when a label's shortcut is used. Pairing the wrong two
// would go unnoticed on the screen.
void TestPropertyForm::buddies()
{
    const QList<QPair<QLabel *, QWidget *>> pairs{
        {m_ui->label_13, m_ui->Txrate_cb},   {m_ui->label_12, m_ui->Timeout_spin}, {m_ui->label_9, m_ui->Protocol_cb},
        {m_ui->label_14, m_ui->ipmode_cb},   {m_ui->label_15, m_ui->IP_edit},      {m_ui->label_16, m_ui->Subnet_edit},
        {m_ui->label_17, m_ui->Gateway_edit}, {m_ui->label_18, m_ui->DNS_edit},    {m_ui->label_20, m_ui->Domain_edit},
    };
    for (const auto &[label, buddy] : pairs)
        QVERIFY2(label->buddy() == buddy, qPrintable(label->objectName()));
    // Counts the buddies in the whole form, so a tenth label with a buddy fails although it is not
    // in the list above.
    int withBuddy = 0;
    for (QLabel *label : m_dialog->findChildren<QLabel *>())
        withBuddy += label->buddy() != nullptr;
    QCOMPARE(withBuddy, pairs.size());
}

void TestPropertyForm::informationPage()
{
    const Built en = build(true);
    const QStringList german{"Hardware Informationen", "Software Informationen", "Zähler"};
    const QStringList english{"Hardware Informations", "Software Informations", "Counter"};
    // Pairs each tab page with the text field it must contain; the position in the list is also
    // the tab index that the loop checks.
    const QList<QPair<QWidget *, QPlainTextEdit *>> tabs{
        {m_ui->Hardware_tab, m_ui->Hardware_text},
        {m_ui->Software_tab, m_ui->Software_text},
        {m_ui->Counter_tab, m_ui->Counter_text}};
    QTabWidget *tabWidget = m_ui->Info_tabcontainer;
    QCOMPARE(tabWidget->count(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(tabWidget->widget(i), tabs[i].first);
        QCOMPARE(tabWidget->tabText(i), german[i]);
        QCOMPARE(en.ui->Info_tabcontainer->tabText(i), english[i]);
        QPlainTextEdit *text = tabs[i].second;
        QCOMPARE(text->parentWidget(), tabs[i].first);
        QVERIFY(text->isReadOnly());
        QCOMPARE(text->font().family(), QStringLiteral("Arial"));
        QCOMPARE(text->font().pointSize(), 13);
        QVERIFY(text->toPlainText().isEmpty());
        // Zero margins let the text field fill its tab completely, where a layout would otherwise
        // leave the style's default border.
        const QMargins margins = tabs[i].first->layout()->contentsMargins();
        QCOMPARE(margins, QMargins(0, 0, 0, 0));
    }
    QCOMPARE(m_ui->Hardware_text->tabStopDistance(), 80.0);
    QCOMPARE(m_ui->Hardware_text->cursorWidth(), 1);
    QCOMPARE(tabWidget->elideMode(), Qt::ElideNone);
    QVERIFY(tabWidget->usesScrollButtons());
    QVERIFY(!tabWidget->documentMode());
    QVERIFY(!tabWidget->tabBarAutoHide());
    QCOMPARE(tabWidget->tabShape(), QTabWidget::Rounded);
}

// In this column the caption is a separate label and the check box has no text, so the two belong
// together only by standing in the same grid row. Moving one without the other would put a box
// beside the wrong caption, which is what the row comparison catches.
void TestPropertyForm::optionColumn()
{
    const Built en = build(true);
    const QList<QPair<QLabel *, QCheckBox *>> rows{
        {m_ui->ledlinear_lbl, m_ui->LEDlinear_check}, {m_ui->ledsync_lbl, m_ui->LEDsync_check},
        {m_ui->demo_lbl, m_ui->demo_check},           {m_ui->beep_lbl, m_ui->beep_check},
        {m_ui->frontled_lbl, m_ui->LED_check},        {m_ui->label_23, m_ui->Debug_check},
    };
    // The widget has to lie directly in the grid that is passed, not in a layout nested in it,
    // because indexOf() finds direct entries only and the outputs are filled for a valid index.
    auto rowOf = [](QGridLayout *grid, QWidget *w) {
        int row, column, rows, columns;
        grid->getItemPosition(grid->indexOf(w), &row, &column, &rows, &columns);
        return row;
    };
    for (const auto &[label, box] : rows) {
        QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName()));
        QVERIFY(en.dialog->findChild<QCheckBox *>(box->objectName())->text().isEmpty());
        // Right-to-left layout moves the box to the right edge of its cell.
        QCOMPARE(box->layoutDirection(), Qt::RightToLeft);
        QCOMPARE(rowOf(m_ui->gridLayout_8, box), rowOf(m_ui->gridLayout_8, label));
        QCOMPARE(label->indent(), 5);
    }
    QVERIFY(m_ui->Screenevents_check->text().isEmpty());
    QCOMPARE(rowOf(m_ui->gridLayout_9, m_ui->Screenevents_check), rowOf(m_ui->gridLayout_9, m_ui->label_29));
    QCOMPARE(rowOf(m_ui->gridLayout_8, m_ui->fanBL_cb), rowOf(m_ui->gridLayout_8, m_ui->label_53));
    QCOMPARE(rowOf(m_ui->gridLayout_8, m_ui->PIN_edit), rowOf(m_ui->gridLayout_8, m_ui->label_22));
    // Mdns_cb is a check box despite its name.
    QCOMPARE(m_ui->Mdns_cb->metaObject()->className(), "QCheckBox");
}

// Records what would have been opened in a browser.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    // Stays empty as long as no link is handed to the system; each attempt adds its address, which
    // the test prints on failure.
    QList<QUrl> opened;
public slots:
    // QDesktopServices calls this by its name "open", given as text, so it has to remain a slot
    // with that name and a QUrl parameter.
    void open(const QUrl &url) { opened << url; }
};

// The firmware link must tell the dialog that it was activated and do nothing else. The test
// checks the link's form in both languages, then activates it by keyboard in a shown window and
// looks for side effects: a pressed default button, an opened address or a closed dialog.
void TestPropertyForm::linkReachesOnlyTheSlot()
{
    QLabel *link = m_ui->URL_lbl;
    // With this switched on, QLabel would open the address itself and not emit linkActivated, so
    // the bound slot would not run.
    QVERIFY(!link->openExternalLinks());
    QCOMPARE(link->textFormat(), Qt::RichText);
    QCOMPARE(link->textInteractionFlags(),
             Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The delimiter "re" is necessary: the pattern contains a closing bracket followed by a
    // quotation mark, which would end a plain raw string too early. Group 1 is the target and
    // group 2 the visible text.
    static const QRegularExpression anchor(QStringLiteral(R"re(^<a href="([^"]+)">([^<]+)</a>$)re"));
    const QRegularExpressionMatch m = anchor.match(link->text());
    QVERIFY2(m.hasMatch(), qPrintable(link->text()));
    QCOMPARE(m.captured(2), QStringLiteral("Aktuelle Firmware für dieses Gerät"));
    const QUrl target(m.captured(1));
    // A scheme without a host means that the target is a keyword for the slot and not the address
    // of a web page.
    QVERIFY(!target.scheme().isEmpty());
    QVERIFY(target.host().isEmpty());
    const Built en = build(true);
    QCOMPARE(en.ui->URL_lbl->text(), QStringLiteral("<a href=\"%1\">Latest Firmware for this device</a>").arg(m.captured(1)));

    UrlRecorder recorder;
    // The two web schemes and the link's own one are redirected to the recorder, so an attempt to
    // open any of them is noticed and starts no browser.
    const QStringList schemes{QStringLiteral("http"), QStringLiteral("https"), target.scheme()};
    for (const QString &scheme : schemes)
        QDesktopServices::setUrlHandler(scheme, &recorder, "open");

    QSignalSpy activated(link, &QLabel::linkActivated);
    m_ui->Contents_widget->setCurrentWidget(m_ui->Firmware_page);
    m_dialog->show();
    // Being exposed is not enough here: key presses and focusWidget() need the window to be
    // active.
    QVERIFY(QTest::qWaitForWindowActive(m_dialog));
    // Switching to the firmware page has already run on_Contents_widget_currentChanged, which must
    // not appear in the final count.
    m_dialog->calls.clear();
    link->setFocus(Qt::OtherFocusReason);
    // The first Tab moves on to the link inside the label, so the label keeps the focus and
    // nothing is activated yet; Return then acts on that link.
    QTest::keyClick(link, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), link);
    QVERIFY(activated.isEmpty());
    QTest::keyClick(link, Qt::Key_Return);

    // The handlers refer to the local recorder, so they are taken out before the results are
    // compared, as a failed comparison leaves the function at once.
    for (const QString &scheme : schemes)
        QDesktopServices::unsetUrlHandler(scheme);
    QCOMPARE(activated.count(), 1);
    QCOMPARE(activated.at(0).at(0).toString(), m.captured(1));
    // Enter on the link neither reaches the default button nor opens anything.
    QCOMPARE(m_dialog->calls, (QMap<QString, int>{{QStringLiteral("on_URL_lbl_linkActivated"), 1}}));
    QVERIFY(m_dialog->isVisible());
    QVERIFY2(recorder.opened.isEmpty(), qPrintable(recorder.opened.value(0).toString()));
}

// Compares the three tips that toolTipForm() leaves out: a plain text, a paragraph without the
// font-size span, and a list whose first paragraph ends in a line break.
void TestPropertyForm::toolTipExceptions()
{
    const Built en = build(true);
    QCOMPARE(m_ui->Mdns_cb->toolTip(), QStringLiteral("Multicast DNS"));
    QCOMPARE(en.ui->Mdns_cb->toolTip(), QStringLiteral("Multicast DNS"));
    QCOMPARE(m_ui->replaceIP_check->toolTip(),
             QStringLiteral("<html><head/><body><p>Beim Einlesen der Konfigurationsdatei bestehende IP-Einstellungen "
                            "(IP,Subnet,GW) überschreiben</p></body></html>"));
    QCOMPARE(en.ui->replaceIP_check->toolTip(),
             QStringLiteral("<html><head/><body><p>Overwrite existing IP settings (IP,Subnet,GW) when reading the "
                            "configuration file</p></body></html>"));
    // The second placeholder stands behind the span but inside the paragraph, which is where
    // label_24 has its extra line break. Passing both arguments in one arg() call fills them
    // together, so a percent sign in the first text could not be taken for the second placeholder.
    const QString span = QStringLiteral("<p><span style=\" font-size:10pt;\">%1</span>%2</p>");
    // Expects exactly three lines: the first gets the line break, and the other two get an empty
    // string in its place.
    auto priority = [&](const QStringList &lines) {
        return QStringLiteral("<html><head/><body>") + span.arg(lines[0], QStringLiteral("<br/>"))
               + span.arg(lines[1], QString()) + span.arg(lines[2], QString()) + QStringLiteral("</body></html>");
    };
    QCOMPARE(m_ui->label_24->toolTip(),
             priority({QStringLiteral("Minimale Log-Priorität ab der Log-Messages geschrieben werden können"),
                       QStringLiteral("EMERGENCY = Höchste Priorität (wenigste Log-Messages)"),
                       QStringLiteral("DEBUG = Niedrigste Priorität (meiste Log-Messages)")}));
    QCOMPARE(en.ui->label_24->toolTip(),
             priority({QStringLiteral("Minimal log-priority that can be stored as log-message"),
                       QStringLiteral("EMERGENCY = Highest priority (least log-messages)"),
                       QStringLiteral("DEBUG = Lowest priority (most log-messages)")}));
}

void TestPropertyForm::psuTableSpans()
{
    // Gives row, column, row span and column span, in that order, for a widget that lies directly
    // in the grid.
    auto span = [](QGridLayout *grid, QWidget *w) {
        int row, column, rows, columns;
        grid->getItemPosition(grid->indexOf(w), &row, &column, &rows, &columns);
        return QList<int>{row, column, rows, columns};
    };
    QGridLayout *grid = m_ui->gridLayout_11;
    // The first input covers rows 0 and 1 and the second one rows 2 to 4, which together make up
    // the five rows of the table. A row added to the table needs one of the two spans changed.
    QCOMPARE(span(grid, m_ui->voltageIn1_lbl), (QList<int>{0, 0, 2, 1}));
    QCOMPARE(span(grid, m_ui->voltageIn2_lbl), (QList<int>{2, 0, 3, 1}));
    QCOMPARE(span(grid, m_ui->label_5), (QList<int>{0, 1, 1, 1}));
    QCOMPARE(span(grid, m_ui->label_90), (QList<int>{4, 1, 1, 1}));
    QCOMPARE(span(grid, m_ui->cur4_lbl), (QList<int>{4, 2, 1, 1}));
    QCOMPARE(span(grid, m_ui->vol1_lbl), (QList<int>{1, 3, 1, 1}));
    QCOMPARE(grid->rowCount(), 5);
    QCOMPARE(grid->columnCount(), 4);
    // Stretch factors divide the width 5 : 2 : 2 : 2, so the input labels get more room than the
    // three narrow columns beside them.
    QCOMPARE(grid->columnStretch(0), 5);
    for (int c = 1; c <= 3; ++c)
        QCOMPARE(grid->columnStretch(c), 2);
    QCOMPARE(span(m_ui->gridLayout_10, m_ui->State_group), (QList<int>{3, 0, 1, 2}));
}

void TestPropertyForm::cells_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QList<int>>("cell"); // row, column, rows, columns
    // Most widgets cover a single cell, so the two spans default to 1 and are given only where a
    // widget is larger. The widget name also serves as the name of the row.
    auto row = [](const char *widget, const char *layout, int r, int c, int rs = 1, int cs = 1) {
        QTest::newRow(widget) << QString::fromLatin1(widget) << QString::fromLatin1(layout) << QList<int>{r, c, rs, cs};
    };
    // DMX page
    row("RDM_group", "gridLayout", 1, 5, 3, 2);
    row("label_3", "gridLayout", 4, 0);
    row("Frames_spin", "gridLayout", 4, 1, 1, 3);
    row("label_4", "gridLayout", 4, 4);
    row("dmxtxprotlen_spin", "gridLayout", 4, 6);
    row("rangingBL_check", "gridLayout", 7, 0);
    row("Behavior_group", "gridLayout", 11, 0, 1, 7);
    row("rdmback_check", "gridLayout_16", 2, 0, 1, 2);
    row("MAB_edit", "gridLayout_17", 1, 1);
    row("label_86", "gridLayout_17", 1, 2);
    row("extraconfig_btn", "gridLayout_2", 0, 3);
    // PSU page
    row("overcurr_spin", "gridLayout_10", 2, 1);
    // dimmer page
    row("Channel_group", "gridLayout_12", 0, 0, 4, 1);
    row("joinsetting_check", "gridLayout_12", 1, 1);
    row("joinaddr_check", "gridLayout_12", 1, 2);
    row("extraparam_btn", "gridLayout_12", 2, 1, 1, 2);
    row("Dimmersetup_group", "gridLayout_12", 4, 0, 1, 3);
    row("mode_cb", "gridLayout_13", 0, 1, 1, 3);
    row("bit16_check", "gridLayout_13", 2, 0, 1, 2);
    row("dim_nondim_stack", "gridLayout_13", 5, 0, 1, 4);
    row("fadeOut_cb", "gridLayout_14", 0, 2);
    row("max_spin", "gridLayout_14", 4, 1, 1, 2);
    row("switchlvl_spin", "gridLayout_15", 0, 1);
    // rail-mount page
    row("multimerge_check", "gridLayout_18", 0, 0, 1, 2);
    row("fan_cb", "gridLayout_18", 2, 1);
    row("profile_cb", "gridLayout_18", 3, 1);
    // Profibus page
    row("label_57", "gridLayout_19", 2, 1, 1, 2);
    // Starts in grid row 3 and covers two rows, 3 and 4. Beside the small buffer boxes, which take
    // one row each, the larger fields need several rows, so a change to one span shifts what
    // stands next to the boxes.
    row("intime_spin", "gridLayout_19", 3, 2, 2, 1);
    row("dimouttime_spin", "gridLayout_19", 9, 2, 2, 1);
    row("slxdimtmo_cb", "gridLayout_19", 3, 4, 3, 1);
    row("slxdimmode_cb", "gridLayout_19", 6, 4, 2, 1);
    row("pagetmo_cb", "gridLayout_19", 8, 4, 3, 1);
    // rail-controller pages
    row("axcnt_spin", "gridLayout_20", 0, 3, 1, 2);
    row("MAtrig_spin", "gridLayout_20", 2, 3, 1, 2);
    row("triggerch_group", "gridLayout_20", 3, 0, 1, 5);
    row("ConsolePerm_group", "gridLayout_20", 4, 0, 1, 5);
    row("paramname_lbl", "gridLayout_23", 0, 2, 1, 3);
    row("extrabuf_cb", "gridLayout_23", 3, 3);
    row("line_3", "gridLayout_23", 4, 0, 1, 5);
    row("telescopenum_lbl", "gridLayout_23", 7, 0, 1, 2);
    row("telescopediag_lbl", "gridLayout_23", 7, 2, 1, 3);
    row("baud_cb", "gridLayout_22", 0, 3);
    row("ttr_edit", "gridLayout_22", 1, 2, 1, 2);
    row("label_74", "gridLayout_22", 2, 0, 1, 2);
    // Ethernet page
    row("multimergeBL_check", "gridLayout_3", 0, 2, 1, 2);
    row("Txrate_cb", "gridLayout_3", 1, 3);
    row("ipsettings_group", "gridLayout_3", 3, 0, 1, 5);
    row("Advanced_btn", "gridLayout_6", 0, 2, 1, 2);
    row("Mdns_cb", "gridLayout_6", 1, 2, 1, 2);
    row("Domain_edit", "gridLayout_6", 4, 1);
    // options page
    row("Screen_group", "gridLayout_4", 0, 0, 1, 4);
    row("Log_group", "gridLayout_4", 1, 3, 4, 1);
    row("Standardscr_cb", "gridLayout_9", 2, 2, 1, 2);
    row("LEDlinear_check", "gridLayout_8", 1, 1, 2, 1);
    row("inoutswap_btn", "gridLayout_8", 6, 0, 1, 2);
    row("Logsrc_edit", "gridLayout_7", 4, 1);
    // XML page
    row("Dataformat_cb", "gridLayout_5", 0, 1);
    row("replaceIP_check", "gridLayout_5", 2, 2, 1, 2);
    row("File_edit", "gridLayout_5", 3, 0, 1, 3);
    row("paramsetxml_group", "gridLayout_5", 5, 0, 1, 4);
    row("targetparamset_cb", "gridLayout_24", 0, 1, 1, 2);
    row("xmlslavechannels_lbl", "gridLayout_24", 3, 0, 1, 2);
}

// Takes the position from the named grid and not from the widget's geometry, so nothing has to be
// shown. A widget that was moved into another layout fails as "not in this layout" and not with a
// wrong cell.
void TestPropertyForm::cells()
{
    QFETCH(QString, widget);
    QFETCH(QString, layout);
    QFETCH(QList<int>, cell);
    auto *grid = m_dialog->findChild<QGridLayout *>(layout);
    QVERIFY2(grid, qPrintable(layout));
    QWidget *w = child(widget);
    QVERIFY2(w, qPrintable(widget));
    const int index = grid->indexOf(w);
    // indexOf() gives -1 for a widget that is not a direct entry of the grid; this has to be
    // settled before the position is asked for with that index.
    QVERIFY2(index >= 0, "not in this layout");
    int row, column, rows, columns;
    grid->getItemPosition(index, &row, &column, &rows, &columns);
    QCOMPARE((QList<int>{row, column, rows, columns}), cell);
}

void TestPropertyForm::layouts_data()
{
    // -1: the style's default, not set by the form.
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QList<int>>("margins"); // left, top, right, bottom
    QTest::addColumn<QList<int>>("spacing"); // horizontal, vertical
    // Each row lists just the values that the form sets itself. Box layouts have a single spacing,
    // so their rows repeat the same number in both places, as in {8, 8}.
    auto row = [](const char *name, QList<int> margins, QList<int> spacing) {
        QTest::newRow(name) << QString::fromLatin1(name) << margins << spacing;
    };
    row("verticalLayout", {9, -1, -1, -1}, {-1, -1});
    row("horizontalLayout_2", {10, 5, -1, 10}, {-1, -1});
    row("horizontalLayout", {6, 14, 6, 8}, {-1, -1});
    row("gridLayout", {-1, 27, -1, 13}, {10, 22});
    row("gridLayout_16", {14, 1, 21, -1}, {20, 8});
    row("gridLayout_17", {-1, 11, 8, 0}, {16, 11});
    row("gridLayout_2", {-1, 25, 30, 25}, {37, 47});
    row("gridLayout_10", {-1, 28, 23, 15}, {-1, 26});
    row("gridLayout_18", {9, 33, 95, 49}, {6, 0});
    row("verticalLayout_8", {-1, 6, -1, 6}, {8, 8});
    row("gridLayout_19", {-1, 4, -1, -1}, {6, 5});
    row("gridLayout_20", {-1, -1, -1, -1}, {9, 14});
    row("gridLayout_21", {-1, -1, -1, -1}, {24, 10});
    row("verticalLayout_4", {-1, 35, -1, 9}, {44, 44});
    row("gridLayout_23", {-1, -1, -1, -1}, {8, 18});
    row("gridLayout_22", {-1, 50, -1, -1}, {18, 35});
    row("gridLayout_3", {-1, 17, 14, 16}, {14, 23});
    row("gridLayout_6", {14, 7, 14, 7}, {22, 6});
    row("gridLayout_4", {9, 15, 16, 19}, {16, -1});
    row("gridLayout_8", {0, 20, 0, 19}, {-1, -1});
    row("gridLayout_9", {-1, -1, -1, -1}, {9, 20});
    row("gridLayout_5", {-1, 34, -1, 33}, {-1, 16});
    row("verticalLayout_3", {9, 15, -1, 44}, {2, 2});
    row("horizontalLayout_5", {-1, -1, 102, -1}, {101, 101});
    row("horizontalLayout_7", {-1, -1, 16, -1}, {145, 145});
    row("verticalLayout_5", {0, 0, 0, 0}, {-1, -1});
}

void TestPropertyForm::layouts()
{
    QFETCH(QString, layout);
    QFETCH(QList<int>, margins);
    QFETCH(QList<int>, spacing);
    auto *l = m_dialog->findChild<QLayout *>(layout);
    QVERIFY2(l, qPrintable(layout));
    const QMargins m = l->contentsMargins();
    const QList<int> actual{m.left(), m.top(), m.right(), m.bottom()};
    // A negative entry is skipped, not compared, because the default depends on the style the test
    // runs with and would make the result differ between platforms.
    for (int i = 0; i < 4; ++i)
        if (margins[i] >= 0)
            QCOMPARE(actual[i], margins[i]);
    // Grids are handled apart because they have two spacings; for a grid whose two values differ,
    // the common spacing() would just report -1.
    if (auto *grid = qobject_cast<QGridLayout *>(l)) {
        if (spacing[0] >= 0)
            QCOMPARE(grid->horizontalSpacing(), spacing[0]);
        if (spacing[1] >= 0)
            QCOMPARE(grid->verticalSpacing(), spacing[1]);
    } else if (spacing[0] >= 0) {
        // Only the first number of the row is used for a box layout.
        QCOMPARE(l->spacing(), spacing[0]);
    }
}

// Creates a QApplication, which the widgets, the clipboard and the window checks need, and runs
// the test slots. The moc file is included after it because the classes with Q_OBJECT are defined
// in this source file and not in a header.
QTEST_MAIN(TestPropertyForm)
#include "test_propertyform.moc"
