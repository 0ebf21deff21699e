// The rail-mount port dialog on a port record: its form, titles and port
// functions, what an untouched OK keeps, edits, DMX timing, merge universes
// with the universe table, and the patch buttons with a fake editor and a
// fake lease of port 6454.

#include "dialogs/advancedrmportconfig.h"
#include "model/devices/products.h"
#include "ui_advancedrmportconfig.h"

#include <QtTest>

#include <QPushButton>
#include <QTranslator>

#include <memory>

namespace {

constexpr auto kQm = ":/PlexivanceNova_eng_US.qm";
// The bytes C2 B5 are the micro sign U+00B5 in UTF-8. Timing texts such as "500 µs" are compared
// character by character, so the look-alike Greek letter mu would make these comparisons fail.
const QString kUs = QString::fromUtf8("\xC2\xB5s");

// Builds the complete rich text that the form stores for a tool tip. QCOMPARE on toolTip()
// compares the markup as well as the words, so a change of font size or nesting in the form has to
// be made here too.
QString tip(const QString &line)
{
    return QStringLiteral("<html><head/><body><p><span style=\" font-size:10pt;\">%1</span></p></body></html>").arg(line);
}

// Packs numbers as 16-bit entries, high byte first, and fills up to `count` entries with zero,
// which the tests read as "free". 300 becomes the bytes 01 2C, and words({300, 5}, 33) gives 66
// bytes with 31 empty entries. Values beyond `count` are dropped.
QByteArray words(const QList<int> &values, int count)
{
    QByteArray t(2 * count, '\0');
    for (int i = 0; i < values.size() && i < count; ++i) {
        t[2 * i] = char(values[i] >> 8);
        t[2 * i + 1] = char(values[i] & 0xFF);
    }
    return t;
}

// Gives `count` consecutive numbers starting at `from`, so range(1, 25) is 1 to 25. Together with
// words() it fills a universe table to an exact level for the limit tests.
QList<int> range(int from, int count)
{
    QList<int> out;
    for (int i = 0; i < count; ++i)
        out << from + i;
    return out;
}

// Searches the whole widget tree by object name. A missing name or a wrong type ends the test
// program through qFatal, so callers may use the pointer without a check. Where a null result is a
// valid answer, the tests call findChild directly.
template <typename T>
T *child(QWidget *w, const QString &name)
{
    T *c = w->findChild<T *>(name);
    if (!c)
        qFatal("no widget %s", qPrintable(name));
    return c;
}

// Clicks the real OK button, so the dialog's own accept path runs without exec() or an event loop.
// click() returns after the connected slots have run, which lets callers read the record and
// result() on the next line.
void ok(QDialog *dlg)
{
    child<QDialogButtonBox>(dlg, "buttonBox")->button(QDialogButtonBox::Ok)->click();
}

void cancel(QDialog *dlg)
{
    child<QDialogButtonBox>(dlg, "buttonBox")->button(QDialogButtonBox::Cancel)->click();
}

// Replaces the text of edit `k` the way a user does: select, erase, type, Return. Return makes
// QLineEdit emit editingFinished, which setText() does not, so this is the way to reach the check
// that runs when an edit is left. `k` counts from 1, like the object names.
void typeUniverse(QDialog *dlg, int k, const QString &text)
{
    QLineEdit *e = child<QLineEdit>(dlg, QStringLiteral("universe%1_edit").arg(k));
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, text);
    QTest::keyClick(e, Qt::Key_Return);
}

// "Field=value|..." into a record; false for a field it does not know.
bool setFields(PortConfig &pc, const QString &setup)
{
    // Pairs are applied in order, so those before an unknown field are already in the record when
    // false is returned. The value is everything after the first '=', blanks included, which lets
    // "Break=0200 ms" arrive as "0200 ms". An empty setup yields one empty key and therefore
    // false.
    for (const QString &pair : setup.split('|')) {
        const QString key = pair.section('=', 0, 0);
        const QString v = pair.section('=', 1);
        if (key == "MAB") pc.setMAB(v);
        else if (key == "MBB") pc.setMBB(v);
        else if (key == "Break") pc.setBreak(v);
        else if (key == "Prot_stretch") pc.setProt_stretch(v);
        else if (key == "Prot_len") pc.setProt_len(v.toInt());
        else if (key == "TX_Uni") pc.setTX_Uni(v.toInt());
        else if (key == "Priority") pc.setPriority(quint16(v.toInt()));
        else if (key == "RX_Uni") pc.setRX_Uni(v.toInt());
        else if (key == "Out_Timeout") pc.setOut_Timeout(v.toInt());
        else if (key == "In_Timeout") pc.setIn_Timeout(v.toInt());
        else if (key == "TX_Mode") pc.setTX_Mode(quint8(v.toInt()));
        else if (key == "Port_Conf") pc.setPort_Conf(quint8(v.toInt()));
        else return false;
    }
    return true;
}

// A record in a known state that an untouched OK writes back unchanged.
PortConfig quietRecord()
{
    PortConfig pc;
    // Port_Conf 1 is the function shown as OUT. The two time-outs below have items of their own in
    // the combo boxes, so the dialog needs no extra "vom Gerät" item for them.
    pc.setPort_Conf(1);
    pc.setOut_Timeout(3);
    pc.setIn_Timeout(2);
    // 32 bytes are sixteen two-byte entries, the full length of the list. A shorter list takes a
    // path of its own, which edits() covers.
    pc.setUniverses(QByteArray(32, '\0'));
    return pc;
}

} // namespace

// The form alone, with the dialog's slots; each records its name.
class RMProbe : public QDialog
{
    Q_OBJECT
public:
    // setupUi() ends by connecting slots named on_<object>_<signal> to the widgets with those
    // object names. The slots below depend on that: renaming a widget in the form leaves its slot
    // silent. The connections are made after the widgets have been filled.
    Ui::AdvancedRMPortconfig ui;
    QStringList calls;
    // -1 is neither Accepted (1) nor Rejected (0), so it shows that on_buttonBox_accepted() has
    // not run.
    int resultAtAccepted = -1;
    RMProbe() { ui.setupUi(this); }

private slots:
    void on_buttonBox_accepted()
    {
        // Slots connected to one signal run in the order of their connection. Storing result() at
        // this moment therefore shows whether the form's own accept() came before this slot.
        calls << "accepted";
        resultAtAccepted = result();
    }
    void on_portconf_cb_currentIndexChanged(int) { calls << "portconf"; }
    void on_brk_cb_currentIndexChanged(int) { calls << "brk_cb"; }
    void on_mab_cb_currentIndexChanged(int) { calls << "mab_cb"; }
    void on_mbb_cb_currentIndexChanged(int) { calls << "mbb_cb"; }
    void on_eth1_check_stateChanged(int) { calls << "eth1"; }
    void on_eth2_check_stateChanged(int) { calls << "eth2"; }
    void on_eth3_check_stateChanged(int) { calls << "eth3"; }
    void on_netlen_spin_valueChanged(int) { calls << "netlen"; }
    void on_brk_spin_valueChanged(int) { calls << "brk"; }
    void on_mab_spin_valueChanged(int) { calls << "mab"; }
    void on_mbb_spin_valueChanged(int) { calls << "mbb"; }
    void on_mbsl_spin_valueChanged(int) { calls << "mbsl"; }
    void on_universes_btn_clicked() { calls << "universes"; }
    void on_DMX_btn_clicked() { calls << "DMX"; }
    void on_LTP_btn_clicked() { calls << "LTP"; }
    void on_port1_btn_clicked() { calls << "port1"; }
    void on_uni15_btn_clicked() { calls << "uni15"; }
    void on_universe7_edit_editingFinished() { calls << "universe7"; }
};

// The patch editor's stand-in: records what happens to it, in order.
class FakeEditorDialog : public QDialog
{
public:
    // Set by FakeEditor's constructor. exec() writes through it without a check, so the window
    // must not be run before that.
    QStringList *log = nullptr;
    // Returns at once instead of waiting for a user, so a click on a patch button comes back to
    // the test. It answers Rejected, and patchSourcesAndIndex() still expects the flags to be
    // written: the write does not depend on this result.
    int exec() override
    {
        *log << QStringLiteral("exec");
        return QDialog::Rejected;
    }
};

// Writes its life cycle into the same list that the fake lease uses, so one QCOMPARE can check the
// order of both. The flags and the LTP table returned are those given at construction. Both
// getters log "read", so the log tells that a read took place, not which getter was called.
class FakeEditor : public PatchEditor
{
public:
    // The parameters hide the members of the same names, hence `this->log`. The list belongs to
    // the test and must outlive the editor, because the destructor still writes to it.
    FakeEditor(QStringList *log, QList<int> flags, QByteArray ltp) : flags(std::move(flags)), ltp(std::move(ltp))
    {
        window.log = log;
        this->log = log;
        *log << QStringLiteral("construct");
    }
    ~FakeEditor() override { *log << QStringLiteral("destroy"); }
    // Hands out the address of a member, so the window stays owned by the editor and is gone as
    // soon as the editor is deleted.
    QDialog *dialog() override { return &window; }
    QByteArray ltpTable() const override
    {
        *log << QStringLiteral("read");
        return ltp;
    }
    void setLtpTable(const QByteArray &table) override
    {
        *log << QStringLiteral("given ltp");
        givenLtp = table;
    }
    QList<int> portFlags() const override
    {
        *log << QStringLiteral("read");
        return flags;
    }
    FakeEditorDialog window;
    QStringList *log;
    QList<int> flags;
    QByteArray ltp;
    QByteArray givenLtp;
};

// Qt Test runs the private slots as test functions, and a slot with the suffix _data supplies the
// rows for its namesake. The form tests work on RMProbe, the others on the real dialog with
// records and tables built locally; the translator below is the one thing kept in the object.
class TestAdvancedRMPortconfig : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void formWidgets();
    void formItemsRangesState();
    void formIcons();
    void formOkAcceptsFirst();
    void formEnglish();

    void titles_data();
    void titles();
    void portFunction_data();
    void portFunction();
    void gatewayBoxes_data();
    void gatewayBoxes();
    void quennic3ShowsFourPorts();
    void untouchedOk_data();
    void untouchedOk();
    void edits();
    void ethernetReceiveUniverse();
    void multimergeKeepsUniverses();
    void timing();
    void timingLaterGateway();
    void deviceValuesShown_data();
    void deviceValuesShown();
    void nearestLegalValueWritten_data();
    void nearestLegalValueWritten();
    void keptTimingEdits();
    void universeEditKeepsUnownedBits();
    void universePage();
    void universeChecks();
    void universeFitOnOk();
    void patchButtonsVisible_data();
    void patchButtonsVisible();
    void patchSourcesAndIndex_data();
    void patchSourcesAndIndex();
    void patchBrontel2Beyond8();
    void patchLtpTable();
    void ltpHiddenForQuennic3();
    void patchWithoutSeams();

private:
    // A member rather than a local, because a failed QVERIFY or QCOMPARE returns from the test
    // function at once. cleanup() also runs after a failure, so the English texts cannot leak into
    // later tests that expect German.
    QTranslator *translator = nullptr;
};

void TestAdvancedRMPortconfig::cleanup()
{
    // Runs after every test function and data row, while the translator exists just after
    // formEnglish(). Resetting the pointer keeps the next call from deleting it twice.
    if (translator) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
        translator = nullptr;
    }
}

void TestAdvancedRMPortconfig::formWidgets()
{
    RMProbe probe;
    // Object name and exact class of each widget. The names matter to code as well as to these
    // tests, since slots are connected by them. className() is compared for equality, so a
    // subclass put in place of a plain Qt widget would fail here.
    const QList<QPair<QString, QString>> named = {
        {"label", "QLabel"}, {"portconf_cb", "QComboBox"}, {"LTP_btn", "QPushButton"}, {"rdm_check", "QCheckBox"},
        {"inout_stacker", "QStackedWidget"}, {"page_out", "QWidget"}, {"page_in", "QWidget"}, {"merge_stack", "QStackedWidget"},
        {"page_old", "QWidget"}, {"page_new", "QWidget"}, {"label_3", "QLabel"}, {"txmode_cb", "QComboBox"},
        {"label_2", "QLabel"}, {"outtimeout_cb", "QComboBox"}, {"label_5", "QLabel"}, {"txuni_spin", "QSpinBox"},
        {"label_12", "QLabel"}, {"intimeout_cb", "QComboBox"}, {"label_6", "QLabel"}, {"txprio_spin", "QSpinBox"},
        {"label_4", "QLabel"}, {"rxuni_spin", "QSpinBox"}, {"buttonBox", "QDialogButtonBox"}, {"label_7", "QLabel"},
        {"netlen_spin", "QSpinBox"}, {"frames_lbl", "QLabel"}, {"rdmdisc_check", "QCheckBox"}, {"label_8", "QLabel"},
        {"brk_spin", "QSpinBox"}, {"brk_cb", "QComboBox"}, {"label_9", "QLabel"}, {"mab_spin", "QSpinBox"},
        {"mab_cb", "QComboBox"}, {"label_10", "QLabel"}, {"mbb_spin", "QSpinBox"}, {"mbb_cb", "QComboBox"},
        {"label_11", "QLabel"}, {"mbsl_spin", "QSpinBox"}, {"mbsl_cb", "QComboBox"}, {"merge_group", "QGroupBox"},
        {"eth1_check", "QCheckBox"}, {"eth2_check", "QCheckBox"}, {"eth3_check", "QCheckBox"},
        {"universes_btn", "QPushButton"}, {"uni_group", "QGroupBox"}, {"DMX_btn", "QPushButton"}, {"info", "QLabel"},
    };
    for (const auto &[name, cls] : named) {
        QWidget *w = probe.findChild<QWidget *>(name);
        QVERIFY2(w, qPrintable(name));
        QCOMPARE(QString::fromLatin1(w->metaObject()->className()), cls);
    }
    for (int n = 1; n <= 13; ++n) {
        QCOMPARE(child<QCheckBox>(&probe, QStringLiteral("port%1_check").arg(n))->text(), QStringLiteral("Port %1").arg(n));
        auto *b = child<QToolButton>(&probe, QStringLiteral("port%1_btn").arg(n));
        QCOMPARE(b->text(), QStringLiteral("..."));
        QCOMPARE(b->toolTip(), tip("Patchliste bearbeiten"));
        QCOMPARE(b->parentWidget(), probe.ui.merge_group);
    }
    for (int n = 1; n <= 15; ++n) {
        auto *e = child<QLineEdit>(&probe, QStringLiteral("universe%1_edit").arg(n));
        // Five characters are enough for 65279, the maximum of the universe spin boxes, but also
        // admit 70000. The length is therefore no range check; universeChecks() shows such a
        // number being brought down to 65279.
        QCOMPARE(e->maxLength(), 5);
        QCOMPARE(e->placeholderText(), QStringLiteral("Universe %1").arg(n));
        QCOMPARE(e->inputMask(), QString());
        auto *b = child<QToolButton>(&probe, QStringLiteral("uni%1_btn").arg(n));
        QCOMPARE(b->text(), QString());
        QCOMPARE(b->toolTip(), tip("Patchliste bearbeiten"));
        QCOMPARE(b->parentWidget(), probe.ui.uni_group);
    }
    // children() also counts layouts, so the page must hold neither a widget nor a layout.
    QCOMPARE(probe.ui.page_in->children().size(), 0);
    QCOMPARE(probe.ui.label_2->text(), QStringLiteral("<html><head/><body><p>DMX Timeout OUT</p></body></html>"));
    QCOMPARE(probe.ui.label_11->text(), QStringLiteral("Protokollstretching (MBSL)"));
    QCOMPARE(probe.ui.label_7->toolTip(),
             tip(QString::fromUtf8("Anzahl der DMX-Werte die innerhalb eines Datenpaketes gesendet werden (Standardmäßig 512).")));
    // This is the text of the bare form, before a table is counted. The dialog replaces it with
    // real numbers, as universePage() and formEnglish() check.
    QCOMPARE(probe.ui.info->text(), QStringLiteral("Vergeben: 0\nFrei: 32"));
    QVERIFY(probe.ui.info->font().bold());
    QCOMPARE(probe.ui.frames_lbl->font().pointSize(), 10);
    QVERIFY(probe.ui.frames_lbl->font().italic());
}

void TestAdvancedRMPortconfig::formItemsRangesState()
{
    RMProbe probe;
    auto &ui = probe.ui;
    auto items = [](QComboBox *b) {
        QStringList out;
        for (int i = 0; i < b->count(); ++i)
            out << b->itemText(i);
        return out;
    };
    QCOMPARE(items(ui.portconf_cb), QStringList({"aus", "OUT", "IN"}));
    QCOMPARE(items(ui.txmode_cb), QStringList({"aus", "DMX-Out-Buffer", "DMX-In direct"}));
    // HOLD stands at position 0, so in this list the position equals the seconds: "3s" is item 3.
    // The input list starts with "1s" at position 0 and has no item for zero, which is why an
    // In_Timeout of 0 needs an item of its own in deviceValuesShown().
    QStringList out{"HOLD"}, in;
    for (int i = 1; i <= 10; ++i) {
        out << QStringLiteral("%1s").arg(i);
        in << QStringLiteral("%1s").arg(i);
    }
    QCOMPARE(items(ui.outtimeout_cb), out);
    QCOMPARE(items(ui.intimeout_cb), in);
    for (QComboBox *b : {ui.brk_cb, ui.mab_cb, ui.mbb_cb, ui.mbsl_cb}) {
        QCOMPARE(items(b), QStringList({kUs, "ms", "s"}));
        QCOMPARE(b->currentIndex(), 0);
    }
    // These limits decide which device values count as out of range later on: a Prot_len of 1 or
    // 600, a Priority of 255 or a TX_Uni of 65535 does not fit and is shown as the device's own
    // text.
    QCOMPARE(ui.netlen_spin->minimum(), 2);
    QCOMPARE(ui.netlen_spin->maximum(), 512);
    QCOMPARE(ui.netlen_spin->value(), 512);
    QCOMPARE(ui.txprio_spin->maximum(), 200);
    QCOMPARE(ui.txuni_spin->maximum(), 65279);
    QCOMPARE(ui.rxuni_spin->maximum(), 65279);
    for (QSpinBox *s : {ui.brk_spin, ui.mab_spin, ui.mbb_spin, ui.mbsl_spin}) {
        QCOMPARE(s->maximum(), 999);
        QCOMPARE(s->value(), 0);
    }
    QVERIFY(!ui.mbsl_cb->isEnabled());
    QCOMPARE(ui.inout_stacker->currentIndex(), 0);
    QCOMPARE(ui.merge_stack->currentIndex(), 0);
    QCOMPARE(ui.frames_lbl->text(), QString());
    QCOMPARE(probe.size(), QSize(618, 514));
    QVERIFY(probe.isModal());
    QCOMPARE(probe.windowTitle(), QStringLiteral("Erweiterte Portkonfiguration RM"));
    for (QCheckBox *c : probe.findChildren<QCheckBox *>())
        QVERIFY(!c->isChecked());
    // Nothing ran while the form was built.
    QVERIFY(probe.calls.isEmpty());
    // Typed keys obey the maximum length, so the sixth and seventh digits are dropped.
    QTest::keyClicks(ui.universe1_edit, QStringLiteral("1234567"));
    QCOMPARE(ui.universe1_edit->text(), QStringLiteral("12345"));
}

void TestAdvancedRMPortconfig::formIcons()
{
    RMProbe probe;
    // QIcon has no comparison operator, so the icons are compared by their rendered pixels. The
    // null check comes first, because two null images would be equal and hide a missing resource.
    const QImage expected = QIcon(QStringLiteral(":/image/editable.png")).pixmap(16, 16).toImage();
    QVERIFY(!expected.isNull());
    int buttons = 0;
    for (QToolButton *b : probe.findChildren<QToolButton *>()) {
        QVERIFY2(!b->icon().isNull(), qPrintable(b->objectName()));
        QCOMPARE(b->icon().pixmap(16, 16).toImage(), expected);
        ++buttons;
    }
    // 13 port buttons and 15 universe buttons make 28. A new QToolButton on the form changes this
    // number even if it has the right icon.
    QCOMPARE(buttons, 28);
}

void TestAdvancedRMPortconfig::formOkAcceptsFirst()
{
    RMProbe probe;
    // The result seen inside the slot must already be Accepted, so accept() runs ahead of the
    // dialog's own accepted slot. A slot that wants to keep the dialog open has to reckon with a
    // result that is already set.
    probe.ui.buttonBox->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(probe.calls, QStringList{"accepted"});
    QCOMPARE(probe.resultAtAccepted, int(QDialog::Accepted));
    RMProbe other;
    // Cancel emits rejected(), for which the probe has no slot, so the list of calls stays empty.
    other.ui.buttonBox->button(QDialogButtonBox::Cancel)->click();
    QVERIFY(other.calls.isEmpty());
    QCOMPARE(other.result(), int(QDialog::Rejected));
}

void TestAdvancedRMPortconfig::formEnglish()
{
    // Installed before a form is created, because the widgets take their translated texts while
    // setupUi() runs. The pointer goes straight into the member so that cleanup() removes it even
    // if load() fails.
    translator = new QTranslator;
    QVERIFY(translator->load(QString::fromLatin1(kQm)));
    QCoreApplication::installTranslator(translator);
    RMProbe probe;
    auto &ui = probe.ui;
    QCOMPARE(probe.windowTitle(), QStringLiteral("Advanced Portconfiguration RM"));
    QCOMPARE(ui.label->text(), QStringLiteral("Portconfiguration"));
    QCOMPARE(ui.label_3->text(), QStringLiteral("TX Mode"));
    QCOMPARE(ui.label_7->text(), QStringLiteral("Protocol send length"));
    QCOMPARE(ui.label_8->text(), QStringLiteral("Break length"));
    QCOMPARE(ui.label_9->text(), QStringLiteral("MAB Length"));
    QCOMPARE(ui.label_10->text(), QStringLiteral("MBB Length"));
    QCOMPARE(ui.label_11->text(), QStringLiteral("Protocol-stretching (MBSL)"));
    QCOMPARE(ui.label_7->toolTip(), tip("Number of DMX-values that are transmitted in a single datapacket (default 512)."));
    QCOMPARE(ui.port3_btn->toolTip(), tip("Edit Patchlist"));
    QCOMPARE(ui.uni9_btn->toolTip(), tip("Edit Patchlist"));
    QCOMPARE(ui.info->text(), QStringLiteral("Assigned: 0\nFree: 32"));
    QCOMPARE(ui.label_5->text(), QStringLiteral("TX Universe"));

    PortConfig pc = quietRecord();
    // Four entries are taken, so 32 - 4 = 28 are free: the count goes by 32 although the table has
    // 33 entries. The tool tip lists the different numbers in ascending order, which turns 300, 5,
    // 17, 5 into 5, 17, 300.
    QByteArray table = words({300, 5, 17, 5}, 33);
    AdvancedRMPortconfig dlg(nullptr, &pc, 25, false, true, &table, 0, false);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Advanced Portconfiguration for Port OUT 3"));
    QCOMPARE(child<QDialogButtonBox>(&dlg, "buttonBox")->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));
    QCOMPARE(child<QLabel>(&dlg, "info")->text(), QStringLiteral("Assigned: 4\nFree: 28"));
    QCOMPARE(child<QLabel>(&dlg, "info")->toolTip(), QStringLiteral("Assigned Universes: 5, 17, 300"));
}

void TestAdvancedRMPortconfig::titles_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("title");
    QTest::newRow("1") << 1 << "Erweiterte Portkonfiguration für Port 1";
    QTest::newRow("13") << 13 << "Erweiterte Portkonfiguration für Port 13";
    // The port number carries the device layout. From 21 the numbers stand for gateway ports with
    // fixed directions: 21 is IN 1, and 25 is OUT 3 (25 - 22). From the thirties they are plain
    // ports again, so 32 is Port 2 (32 - 30).
    QTest::newRow("21") << 21 << "Erweiterte Portkonfiguration für Port IN 1";
    QTest::newRow("25") << 25 << "Erweiterte Portkonfiguration für Port OUT 3";
    QTest::newRow("32") << 32 << "Erweiterte Portkonfiguration für Port 2";
}

void TestAdvancedRMPortconfig::titles()
{
    QFETCH(int, port);
    QFETCH(QString, title);
    PortConfig pc = quietRecord();
    QByteArray table(66, '\0');
    AdvancedRMPortconfig dlg(nullptr, &pc, port, false, false, &table, 0, false);
    QCOMPARE(dlg.windowTitle(), QString::fromUtf8(title.toUtf8()));
    QCOMPARE(child<QDialogButtonBox>(&dlg, "buttonBox")->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
}

void TestAdvancedRMPortconfig::portFunction_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("conf");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("outPage");
    QTest::addColumn<bool>("tx");
    QTest::addColumn<bool>("inTimeout");
    QTest::addColumn<bool>("merge");
    QTest::addColumn<bool>("portconfEnabled");
    // Stored functions and list positions differ: 0 is item 0, 1 is item 1, but 3 is item 2. Other
    // values get the additional item at position 3.
    QTest::newRow("off") << 1 << 0 << 0 << false << false << false << false << true;
    QTest::newRow("out") << 1 << 1 << 1 << true << true << false << true << true;
    QTest::newRow("in") << 1 << 3 << 2 << false << true << true << true << true;
    // An unknown function leaves the widgets as the form built them, with
    // an item of its own current that names the mode (index 3, after the
    // three functions).
    QTest::newRow("unknown 7") << 1 << 7 << 3 << true << true << true << true << true;
    QTest::newRow("later gateway 33, unknown 4") << 33 << 4 << 3 << true << true << false << true << true;
    // On this gateway model the port number fixes the direction. The stored 0 would mean "aus",
    // yet 21 shows IN and 25 shows OUT, and the function box is disabled.
    QTest::newRow("gateway input 21") << 21 << 0 << 2 << false << false << true << false << false;
    QTest::newRow("gateway output 25, off") << 25 << 0 << 1 << true << true << false << true << false;
    QTest::newRow("later gateway 32, in") << 32 << 3 << 2 << false << true << true << true << true;
}

void TestAdvancedRMPortconfig::portFunction()
{
    QFETCH(int, port);
    QFETCH(int, conf);
    QFETCH(int, index);
    QFETCH(bool, outPage);
    QFETCH(bool, tx);
    QFETCH(bool, inTimeout);
    QFETCH(bool, merge);
    QFETCH(bool, portconfEnabled);
    PortConfig pc = quietRecord();
    pc.setPort_Conf(quint8(conf));
    QByteArray table(66, '\0');
    // The mask 0x1FFF has thirteen bits set, one for each port box.
    AdvancedRMPortconfig dlg(nullptr, &pc, port, false, false, &table, 0x1FFF, false);
    QCOMPARE(child<QComboBox>(&dlg, "portconf_cb")->currentIndex(), index);
    if (index == 3)
        QCOMPARE(child<QComboBox>(&dlg, "portconf_cb")->currentText(), QString::fromUtf8("vom Gerät: Modus %1").arg(conf));
    // isEnabled() is false for a child of a disabled parent. The row "in" expects a disabled stack
    // together with an enabled TX universe, TX mode and input time-out, so these three must not be
    // moved inside that stack.
    QCOMPARE(child<QWidget>(&dlg, "inout_stacker")->isEnabled(), outPage);
    QCOMPARE(child<QWidget>(&dlg, "txuni_spin")->isEnabled(), tx);
    QCOMPARE(child<QWidget>(&dlg, "txmode_cb")->isEnabled(), tx);
    QCOMPARE(child<QWidget>(&dlg, "intimeout_cb")->isEnabled(), inTimeout);
    QCOMPARE(child<QWidget>(&dlg, "merge_group")->isEnabled(), merge);
    QCOMPARE(child<QWidget>(&dlg, "portconf_cb")->isEnabled(), portconfEnabled);
    // The user's choice of a function applies the rule at once.
    if (portconfEnabled) {
        // Item 1 is chosen first because setCurrentIndex() emits nothing when the index stays the
        // same. In the row "off" item 0 is already current, and choosing it directly would not run
        // the dialog's slot.
        child<QComboBox>(&dlg, "portconf_cb")->setCurrentIndex(1);
        child<QComboBox>(&dlg, "portconf_cb")->setCurrentIndex(0);
        QVERIFY(!child<QWidget>(&dlg, "merge_group")->isEnabled());
        QVERIFY(!child<QWidget>(&dlg, "rxuni_spin")->isEnabled());
    }
}

void TestAdvancedRMPortconfig::gatewayBoxes_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("newFirmware");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<bool>>("enabled");
    QTest::addColumn<QList<bool>>("hidden");
    QTest::addColumn<int>("bitsTicked");
    QTest::addColumn<int>("written");

    // Entry n - 1 of these lists belongs to box port<n>_check. The same thirteen boxes serve both
    // gateway layouts, so just their texts, states and bits differ.
    QStringList first{"In-Port 1", "In-Port 2"};
    for (int i = 1; i <= 8; ++i)
        first << QStringLiteral("Out-Port %1").arg(i);
    first << "Profibus" << "Cue Memory" << "Port 13";
    QStringList later;
    for (int i = 1; i <= 8; ++i)
        later << QStringLiteral("Port %1").arg(i);
    later << "Profibus" << "Cue Memory" << "Port 11" << "Port 12" << "Port 13";
    // The test passes the mask 0b101, and this layout does not follow it: box 2 is enabled though
    // bit 1 is clear, and box 3 is disabled though bit 2 is set. The two inputs, Profibus and cue
    // memory are enabled, the eight outputs are not.
    const QList<bool> firstEnabled{true, true, false, false, false, false, false, false, false, false, true, true, true};
    const QList<bool> firstHidden{false, false, false, false, false, false, false, false, false, false, false, false, true};
    // Later gateway: mask 0b101 enables Port 1 and Port 3.
    const QList<bool> laterEnabled{true, false, true, false, false, false, false, false, true, true, true, true, true};
    const QList<bool> laterHidden{false, false, false, false, false, false, false, false, false, false, true, true, true};
    // Profibus and cue memory: Mergemode 13/14 on the first model, 8/9 on the
    // later one, Mergev2 13/14.
    QTest::newRow("25 Mergemode") << 25 << false << first << firstEnabled << firstHidden << ((1 << 13) | (1 << 14) | 1)
                                  << ((1 << 13) | 1);
    // Ticked are bits 8, 9 and 2, that is 256 + 512 + 4 = 772. Unticking cue memory removes bit 9
    // and leaves 260.
    QTest::newRow("32 Mergemode") << 32 << false << later << laterEnabled << laterHidden << ((1 << 8) | (1 << 9) | 4)
                                  << ((1 << 8) | 4);
    // Same port and same boxes, but in Mergev2 the two sources sit at bits 13 and 14: 8192 + 16384
    // + 4 = 24580 becomes 8196. A bit position therefore depends on the port number and on the
    // firmware format together.
    QTest::newRow("32 Mergev2") << 32 << true << later << laterEnabled << laterHidden << ((1 << 13) | (1 << 14) | 4)
                                << ((1 << 13) | 4);
}

void TestAdvancedRMPortconfig::gatewayBoxes()
{
    QFETCH(int, port);
    QFETCH(bool, newFirmware);
    QFETCH(QStringList, texts);
    QFETCH(QList<bool>, enabled);
    QFETCH(QList<bool>, hidden);
    QFETCH(int, bitsTicked);
    QFETCH(int, written);
    PortConfig pc = quietRecord();
    // The firmware flag decides which field the dialog loads and writes: Mergev2 when it is set,
    // Mergemode otherwise. The comparison at the end reads the same field.
    if (newFirmware)
        pc.setMergev2(bitsTicked);
    else
        pc.setMergemode(quint16(bitsTicked));
    QByteArray table(66, '\0');
    AdvancedRMPortconfig dlg(nullptr, &pc, port, newFirmware, false, &table, 0b101, false);
    for (int n = 1; n <= 13; ++n) {
        QCheckBox *c = child<QCheckBox>(&dlg, QStringLiteral("port%1_check").arg(n));
        // This dialog is never shown, so isVisible() would be false for every box. isHidden()
        // tells whether a box was hidden explicitly. Text and state are checked just for boxes the
        // user can see.
        QCOMPARE(c->isHidden(), hidden[n - 1]);
        if (c->isHidden())
            continue;
        QCOMPARE(c->text(), texts[n - 1]);
        QCOMPARE(c->isEnabled(), enabled[n - 1]);
    }
    // Profibus stays ticked, cue memory is unticked by the user.
    QCheckBox *profibus = child<QCheckBox>(&dlg, port > 30 ? "port9_check" : "port11_check");
    // Port numbers above 30 use boxes 9 and 10 for Profibus and cue memory, the first gateway
    // model boxes 11 and 12.
    QCheckBox *cue = child<QCheckBox>(&dlg, port > 30 ? "port10_check" : "port12_check");
    QVERIFY(profibus->isChecked());
    QVERIFY(cue->isChecked());
    cue->setChecked(false);
    ok(&dlg);
    QCOMPARE(newFirmware ? int(pc.getMergev2()) : int(pc.getMergemode()), written);
}

void TestAdvancedRMPortconfig::quennic3ShowsFourPorts()
{
    Quennic3 q3;
    q3.setRevision(QStringLiteral("6.1"));
    PortConfig *pc = q3.getPortConfig().at(1);
    pc->setPort_Conf(1);
    pc->setOut_Timeout(3);
    // Bits 0 and 5 give 33. The mask 0b0001 enables box 1 alone, so bit 0 is the one the user can
    // change.
    pc->setMergev2((1 << 0) | (1 << 5));
    QByteArray table(66, '\0');
    AdvancedRMPortconfig dlg(nullptr, pc, 2, true, false, &table, 0b0001, false);
    // The node is assigned after the constructor has returned, so a layout that depends on the
    // device cannot be final before this point. The boxes are checked after show() for that
    // reason.
    dlg.node = &q3;
    dlg.show();
    for (int n = 1; n <= 13; ++n)
        QCOMPARE(child<QCheckBox>(&dlg, QStringLiteral("port%1_check").arg(n))->isHidden(), n > 4);
    QVERIFY(child<QCheckBox>(&dlg, "port1_check")->isEnabled());
    QVERIFY(!child<QCheckBox>(&dlg, "port2_check")->isEnabled());
    child<QCheckBox>(&dlg, "port1_check")->setChecked(false);
    ok(&dlg);
    // Bit 5 belongs to a hidden box and stays.
    QCOMPARE(pc->getMergev2(), qint32(1 << 5));
}

void TestAdvancedRMPortconfig::untouchedOk_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("newFirmware");
    QTest::addColumn<bool>("multimerge");
    QTest::addColumn<QString>("setup");
    // Changes that an OK is meant to make even when nothing was touched, written in the same form
    // as `setup`. An empty text means that the record must come back exactly as it was.
    QTest::addColumn<QString>("deliberate");

    QTest::newRow("Port_Conf 7") << 1 << false << false << "Port_Conf=7" << "";
    QTest::newRow("Out_Timeout 12, TX_Mode 5") << 13 << false << false << "Out_Timeout=12|TX_Mode=5" << "";
    QTest::newRow("In_Timeout 0 on an input") << 2 << false << false << "Port_Conf=3|In_Timeout=0" << "";
    QTest::newRow("off port") << 3 << false << false << "Port_Conf=0|Mergemode=5" << "";
    // 8193 is bit 13 plus bit 0. The merge group is enabled on a first-model output even when the
    // stored function is off, so the bits have to survive a path where their boxes are live.
    QTest::newRow("off first-model output") << 25 << false << false << "Port_Conf=0|Mergemode=8193|Break=300 " + kUs << "";
    // 3073 is 2048 + 1024 + 1, bits 11, 10 and 0. On port 32 the boxes 11 to 13 are hidden and
    // ordinary Mergemode bits 10 and 11 have no visible box, yet they must be written back.
    QTest::newRow("port 32 bits 10 and 11") << 32 << false << false << "Mergemode=3073" << "";
    // 68609 is 65536 + 3073: bits 10, 11 and 0 again, plus bit 16. Bit 16 belongs to the first
    // entry of Universes, which is why the row also sets universe 1.
    QTest::newRow("port 32 Mergev2 bits 10, 11, 16") << 32 << true << false
                                                     << "Mergev2=68609|Universes=1" << "";
    // HOLD on an output sets RX_Mode only when the user chooses it (edits).
    QTest::newRow("HOLD left alone") << 1 << false << false << "Out_Timeout=0" << "";
    // The one row with an intended change: a break stored without the blank comes back as number,
    // blank and unit. The value itself stays 200.
    QTest::newRow("200us without blank") << 1 << false << false << "Break=200" + kUs << "Break=200 " + kUs;
    QTest::newRow("multimerge universes") << 4 << false << true << "Universes=7" << "";
}

namespace {
// Returns nothing because QFAIL contains a plain return, which would not compile in a function
// with a result. An unknown key is recorded as a failure and ends this helper.
void applySetup(PortConfig &pc, const QString &setup)
{
    // Empty parts are skipped, so an empty `deliberate` leaves the record alone. "Universes=7"
    // becomes a full list of sixteen entries with 7 in front.
    for (const QString &pair : setup.split('|', Qt::SkipEmptyParts)) {
        const QString key = pair.section('=', 0, 0);
        const QString v = pair.section('=', 1);
        if (key == "Port_Conf") pc.setPort_Conf(quint8(v.toInt()));
        else if (key == "Out_Timeout") pc.setOut_Timeout(v.toInt());
        else if (key == "In_Timeout") pc.setIn_Timeout(v.toInt());
        else if (key == "TX_Mode") pc.setTX_Mode(quint8(v.toInt()));
        else if (key == "Mergemode") pc.setMergemode(quint16(v.toInt()));
        else if (key == "Mergev2") pc.setMergev2(v.toInt());
        else if (key == "RX_Mode") pc.setRX_Mode(quint8(v.toInt()));
        else if (key == "Break") pc.setBreak(v);
        else if (key == "Universes") pc.setUniverses(words({v.toInt()}, 16));
        else QFAIL(qPrintable("unknown key " + key));
    }
}
} // namespace

void TestAdvancedRMPortconfig::untouchedOk()
{
    QFETCH(int, port);
    QFETCH(bool, newFirmware);
    QFETCH(bool, multimerge);
    QFETCH(QString, setup);
    QFETCH(QString, deliberate);
    PortConfig pc = quietRecord();
    applySetup(pc, setup);
    const PortConfig before = pc;
    // Contains the universes 7 and 1 that the rows use. Nothing has to be entered on OK, so a
    // changed table is an error in each row.
    QByteArray table = words({7, 1}, 33);
    const QByteArray tableBefore = table;

    {
        // Cancel is tried first on the same record and table. Its checks also guarantee that the
        // OK below starts from the original values.
        AdvancedRMPortconfig dlg(nullptr, &pc, port, newFirmware, multimerge, &table, 0xFF, true);
        dlg.show();
        cancel(&dlg);
        QVERIFY(pc == before);
        QCOMPARE(table, tableBefore);
    }

    AdvancedRMPortconfig dlg(nullptr, &pc, port, newFirmware, multimerge, &table, 0xFF, true);
    dlg.show();
    ok(&dlg);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    // The expected record is the original plus the intended changes of the row, so the comparison
    // covers every field that PortConfig's == looks at, not just the one under test.
    PortConfig expected = before;
    applySetup(expected, deliberate);
    if (!(pc == expected)) {
        // QFAIL reports a fixed text. The fields are printed before it so that the log shows which
        // one changed.
        qWarning() << "Port_Conf" << pc.getPort_Conf() << "Out" << pc.getOut_Timeout() << "In" << pc.getIn_Timeout() << "TX"
                   << pc.getTX_Mode() << "Mergemode" << pc.getMergemode() << "v2" << pc.getMergev2() << "RX_Mode" << pc.getRX_Mode()
                   << pc.getBreak() << pc.getMAB() << pc.getMBB() << pc.getProt_stretch() << pc.getUniverses().toHex()
                   << "RX_Uni" << pc.getRX_Uni() << "rdm" << pc.getrdm() << pc.getrdm_disc() << "len" << pc.getProt_len();
        QFAIL("an untouched OK changed the record");
    }
    QCOMPARE(table, tableBefore);
}

void TestAdvancedRMPortconfig::edits()
{
    QuennicRM rm;
    PortConfig *pc = rm.getPortConfig().at(0);
    *pc = quietRecord();
    QByteArray table(66, '\0');
    {
        AdvancedRMPortconfig dlg(nullptr, pc, 1, false, false, &table, 0, false);
        // Choosing HOLD has two effects: Out_Timeout becomes 0 and RX_Mode becomes 1. The row
        // "HOLD left alone" in untouchedOk_data() shows the other side, where a stored 0 leaves
        // RX_Mode as it was.
        child<QComboBox>(&dlg, "outtimeout_cb")->setCurrentText("HOLD");
        child<QCheckBox>(&dlg, "eth2_check")->setChecked(true);
        // The receive universe is kept in two places: 513 goes to RX_Uni and, as the bytes 02 01,
        // to the first entry of Universes. The checks below read both.
        child<QSpinBox>(&dlg, "rxuni_spin")->setValue(513);
        child<QComboBox>(&dlg, "txmode_cb")->setCurrentIndex(2);
        ok(&dlg);
    }
    QCOMPARE(pc->getRX_Mode(), quint8(1));
    QCOMPARE(pc->getOut_Timeout(), 0);
    QCOMPARE(pc->getMergemode(), quint16(1 << 14));
    QCOMPARE(pc->getRX_Uni(), 513);
    QCOMPARE(pc->getUniverses(), words({513}, 16));
    QCOMPARE(pc->getTX_Mode(), quint8(2));

    // An input's time-out "10s".
    PortConfig in = quietRecord();
    in.setPort_Conf(3);
    {
        AdvancedRMPortconfig dlg(nullptr, &in, 2, false, false, &table, 0, false);
        // On a list that cannot be edited, setCurrentText() selects the item with this text and
        // does nothing if there is none. The stored value is the number of seconds, 10, not the
        // position 9.
        child<QComboBox>(&dlg, "intimeout_cb")->setCurrentText("10s");
        ok(&dlg);
    }
    QCOMPARE(in.getIn_Timeout(), 10);

    // A short Universes stays as it is while the receive universe is left
    // alone; a new receive universe makes it 32 bytes with that universe
    // first.
    PortConfig shortRec = quietRecord();
    // Three bytes are not even a whole number of entries, and the first two would read as universe
    // 1285 (0x0505), not the 7 in RX_Uni. An untouched OK must repair neither the length nor the
    // mismatch.
    shortRec.setUniverses(QByteArray(3, '\x05'));
    shortRec.setRX_Uni(7);
    {
        AdvancedRMPortconfig dlg(nullptr, &shortRec, 1, false, false, &table, 0, false);
        ok(&dlg);
    }
    QCOMPARE(shortRec.getUniverses(), QByteArray(3, '\x05'));
    QCOMPARE(shortRec.getRX_Uni(), 7);
    {
        AdvancedRMPortconfig dlg(nullptr, &shortRec, 1, false, false, &table, 0, false);
        child<QSpinBox>(&dlg, "rxuni_spin")->setValue(9);
        ok(&dlg);
    }
    QCOMPARE(shortRec.getUniverses(), words({9}, 16));
    QCOMPARE(shortRec.getRX_Uni(), 9);

    // The user's own choice replaces an unknown function.
    PortConfig unknown = quietRecord();
    // 7 has no item in the form. Choosing item 2 writes 3, the stored number for IN, and not the
    // position.
    unknown.setPort_Conf(7);
    {
        AdvancedRMPortconfig dlg(nullptr, &unknown, 1, false, false, &table, 0, false);
        child<QComboBox>(&dlg, "portconf_cb")->setCurrentIndex(2);
        ok(&dlg);
    }
    QCOMPARE(unknown.getPort_Conf(), quint8(3));
}

void TestAdvancedRMPortconfig::ethernetReceiveUniverse()
{
    PortConfig pc = quietRecord();
    pc.setMergemode(1 << 14);
    QByteArray table(66, '\0');
    AdvancedRMPortconfig dlg(nullptr, &pc, 5, false, false, &table, 0, false);
    QSpinBox *rx = child<QSpinBox>(&dlg, "rxuni_spin");
    QVERIFY(child<QCheckBox>(&dlg, "eth2_check")->isChecked());
    QVERIFY(rx->isEnabled());
    // Box 1 is ticked before box 2 is unticked, so one Ethernet source stays active throughout and
    // the receive universe must remain enabled. It goes off when the last box is cleared.
    child<QCheckBox>(&dlg, "eth1_check")->setChecked(true);
    child<QCheckBox>(&dlg, "eth2_check")->setChecked(false);
    QVERIFY(rx->isEnabled());
    child<QCheckBox>(&dlg, "eth1_check")->setChecked(false);
    QVERIFY(!rx->isEnabled());

    // Multimerge: the receive universe stays off whatever the boxes say.
    PortConfig mm = quietRecord();
    // Here the boxes are hidden, but setChecked() on a hidden box still emits its signal. The slot
    // runs and must leave the receive universe disabled.
    AdvancedRMPortconfig multi(nullptr, &mm, 5, false, true, &table, 0, false);
    QVERIFY(child<QCheckBox>(&multi, "eth1_check")->isHidden());
    QVERIFY(!child<QPushButton>(&multi, "universes_btn")->isHidden());
    child<QCheckBox>(&multi, "eth1_check")->setChecked(true);
    QVERIFY(!child<QSpinBox>(&multi, "rxuni_spin")->isEnabled());

    // The first gateway model's Ethernet boxes 1 and 2 have no bit: hidden.
    PortConfig gw = quietRecord();
    AdvancedRMPortconfig gateway(nullptr, &gw, 25, false, false, &table, 0, false);
    QVERIFY(child<QCheckBox>(&gateway, "eth1_check")->isHidden());
    QVERIFY(child<QCheckBox>(&gateway, "eth2_check")->isHidden());
    QVERIFY(!child<QCheckBox>(&gateway, "eth3_check")->isHidden());
}

void TestAdvancedRMPortconfig::multimergeKeepsUniverses()
{
    // The newer format's records carry the list: a universe added to it is
    // written beside the others, with its bit, and enters the table.
    {
        PortConfig pc = quietRecord();
        pc.setUniverses(words({100, 200}, 16));
        // The value lies wholly below bit 16, so it stands for bits the edit must not touch. The
        // three universes take bits 16 to 18, which is 0x70000, and the result is 0x71234.
        pc.setMergev2(0x1234);
        QByteArray table = words({100, 200}, 33);
        AdvancedRMPortconfig dlg(nullptr, &pc, 1, true, true, &table, 0, true);
        QCOMPARE(child<QLineEdit>(&dlg, "universe2_edit")->text(), QStringLiteral("200"));
        typeUniverse(&dlg, 3, "300");
        ok(&dlg);
        QCOMPARE(pc.getUniverses(), words({100, 200, 300}, 16));
        QCOMPARE(pc.getMergev2(), qint32(0x1234 | 0x70000));
        QCOMPARE(table, words({100, 200, 300}, 33));
    }
    // Mended: the older format's records (`Mergemode`, `RX_Uni`) carry no
    // list, so an edit there never reached the device. The list is shown,
    // read-only with the reason; typing and leaving an edit change nothing,
    // not even a duplicate the check would clear.
    PortConfig pc = quietRecord();
    // The repeated 200 is deliberate: leaving such an edit would normally warn and clear it. On
    // this path it has to stay and no warning may appear.
    pc.setUniverses(words({100, 200, 200}, 16));
    pc.setMergev2(0x1234);
    const PortConfig before = pc;
    QByteArray table = words({100, 200}, 33);
    const QByteArray tableBefore = table;
    AdvancedRMPortconfig dlg(nullptr, &pc, 1, false, true, &table, 0, true);
    QStringList warnings;
    // Replaces the message box with a list of titles. A real modal box would wait for a user and
    // stop the test. The list is captured by reference and lives longer than the dialog's use of
    // it.
    dlg.showWarning = [&](QWidget *, const QString &title, const QString &) { warnings << title; };
    dlg.show();
    // Switches to the page with the edits. Widgets on a page that is not current are not visible,
    // so isVisible() below depends on this click.
    child<QPushButton>(&dlg, "universes_btn")->click();
    // Edit 1 holds a universe, edit 3 the duplicate and edit 4 nothing, so the read-only rule is
    // checked for filled and empty edits alike.
    for (int k : {1, 3, 4}) {
        QLineEdit *edit = child<QLineEdit>(&dlg, QStringLiteral("universe%1_edit").arg(k));
        QVERIFY(edit->isVisible());
        QVERIFY(edit->isReadOnly());
        QCOMPARE(edit->toolTip(), QStringLiteral("Merge-Universes mit dieser Firmware nicht einstellbar"));
    }
    QCOMPARE(child<QLineEdit>(&dlg, "universe3_edit")->text(), QStringLiteral("200"));
    typeUniverse(&dlg, 4, "300");
    typeUniverse(&dlg, 3, "400");
    QVERIFY(warnings.isEmpty());
    QCOMPARE(child<QLineEdit>(&dlg, "universe3_edit")->text(), QStringLiteral("200"));
    QCOMPARE(child<QLineEdit>(&dlg, "universe4_edit")->text(), QString());
    ok(&dlg);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QVERIFY(pc == before);
    QCOMPARE(table, tableBefore);
}

void TestAdvancedRMPortconfig::timing()
{
    PortConfig pc = quietRecord();
    QByteArray table(66, '\0');
    {
        AdvancedRMPortconfig dlg(nullptr, &pc, 1, false, false, &table, 0, false);
        QLabel *label = child<QLabel>(&dlg, "frames_lbl");
        // 512 values at 44 µs take 22528 µs; break and MAB add the rest to reach 22.75 ms. The
        // rate is the reciprocal, 1000 / 22.75 = 44.0 frames per second.
        QCOMPARE(label->text(), QStringLiteral("22.75ms Frames: 44.0/s"));
        // Number and unit are separate widgets: after this line the break is 1 µs, after the next
        // 1 ms. The frame time ends 0.8 ms higher, since the 200 µs before have become 1000 µs.
        child<QSpinBox>(&dlg, "brk_spin")->setValue(1);
        child<QComboBox>(&dlg, "brk_cb")->setCurrentText("ms");
        QCOMPARE(label->text(), QStringLiteral("23.55ms Frames: 42.5/s"));
        // With two values and no break or MAB the frame takes 2 * 44 = 88 µs. That is shown as
        // 0.09 ms, while the rate is computed from the unrounded time: 1000000 / 88 = 11363.6.
        child<QSpinBox>(&dlg, "netlen_spin")->setValue(2);
        child<QSpinBox>(&dlg, "brk_spin")->setValue(0);
        child<QSpinBox>(&dlg, "mab_spin")->setValue(0);
        QCOMPARE(label->text(), QStringLiteral("0.09ms Frames: 11363.6/s"));
        // The unit box still says ms from above, so this is written as "1 ms". The MAB was set to
        // 0 with its unit untouched and is written as "0 µs".
        child<QSpinBox>(&dlg, "brk_spin")->setValue(1);
        ok(&dlg);
    }
    QCOMPARE(pc.getBreak(), QStringLiteral("1 ms"));
    QCOMPARE(pc.getMAB(), "0 " + kUs);
    QCOMPARE(pc.getProt_len(), 2);

    PortConfig fps = quietRecord();
    // A stretch given in fps is a frame rate and not a time. The unit list shrinks to that one
    // item, the calculated frame label is hidden, and the text must come back in the same form.
    fps.setProt_stretch(QStringLiteral("25 fps"));
    {
        AdvancedRMPortconfig dlg(nullptr, &fps, 1, false, false, &table, 0, false);
        QComboBox *unit = child<QComboBox>(&dlg, "mbsl_cb");
        QCOMPARE(unit->count(), 1);
        QCOMPARE(unit->currentText(), QStringLiteral("fps"));
        QVERIFY(child<QLabel>(&dlg, "frames_lbl")->isHidden());
        ok(&dlg);
    }
    QCOMPARE(fps.getProt_stretch(), QStringLiteral("25 fps"));

    // An input: no timing written, the units not applied.
    PortConfig in = quietRecord();
    in.setPort_Conf(3);
    // The timing of an input is not written on OK, so the 9 entered below is dropped and the
    // record keeps its text.
    in.setBreak(QStringLiteral("7 ms"));
    {
        AdvancedRMPortconfig dlg(nullptr, &in, 1, false, false, &table, 0, false);
        child<QSpinBox>(&dlg, "brk_spin")->setValue(9);
        ok(&dlg);
    }
    QCOMPARE(in.getBreak(), QStringLiteral("7 ms"));
}

void TestAdvancedRMPortconfig::timingLaterGateway()
{
    PortConfig pc = quietRecord();
    // 500 lies above the limit of 420 that these ports have, while the 30 fps of the next line
    // fit. One record thus checks a kept value and an ordinary one side by side.
    pc.setBreak(QStringLiteral("500 ") + kUs);
    pc.setProt_stretch(QStringLiteral("30 fps"));
    QByteArray table(66, '\0');
    AdvancedRMPortconfig dlg(nullptr, &pc, 33, false, false, &table, 0, false);
    for (const char *name : {"brk_spin", "mab_spin", "mbb_spin"}) {
        QSpinBox *s = child<QSpinBox>(&dlg, name);
        QVERIFY(s->isEnabled());
        QCOMPARE(s->maximum(), 420);
        QCOMPARE(s->singleStep(), 10);
    }
    // 500 µs is beyond the box: it shows the device's text and keeps it.
    QSpinBox *brk = child<QSpinBox>(&dlg, "brk_spin");
    // The device's text is tied to the lowest position of the box, as with QSpinBox's special
    // value text. value() is then a placeholder and not the break, so code that reads it must
    // first tell this position apart from a real value.
    QCOMPARE(brk->value(), brk->minimum());
    QCOMPARE(brk->text(), QString::fromUtf8("vom Gerät: 500 ") + kUs);
    QCOMPARE(brk->toolTip(), QString::fromUtf8("vom Gerät: 500 ") + kUs);
    for (const char *name : {"brk_cb", "mab_cb", "mbb_cb", "mbsl_cb"})
        QVERIFY(!child<QComboBox>(&dlg, name)->isEnabled());
    // 30 lies inside 1 to 44, so this box has no additional position below its range and its
    // minimum stays 1.
    QCOMPARE(child<QSpinBox>(&dlg, "mbsl_spin")->minimum(), 1);
    QCOMPARE(child<QSpinBox>(&dlg, "mbsl_spin")->maximum(), 44);
    QCOMPARE(child<QSpinBox>(&dlg, "mbsl_spin")->value(), 30);
    QCOMPARE(child<QLabel>(&dlg, "label_11")->text(), QStringLiteral("Framerate     "));
    ok(&dlg);
    QCOMPARE(pc.getBreak(), "500 " + kUs);
    QCOMPARE(pc.getProt_stretch(), QStringLiteral("30 fps"));
    {
        AdvancedRMPortconfig again(nullptr, &pc, 33, false, false, &table, 0, false);
        // 420 is the highest legal value. Choosing it leaves the position of the device's value,
        // and from then on the number in the box is what gets written.
        child<QSpinBox>(&again, "brk_spin")->setValue(420);
        ok(&again);
    }
    QCOMPARE(pc.getBreak(), "420 " + kUs);

    // The first gateway model: timing disabled, loaded values written back.
    PortConfig first = quietRecord();
    // On this model the timing boxes are disabled but their loaded values are still written. The
    // text must therefore survive the round trip, unlike on an input, where the field is not
    // written at all.
    first.setMAB(QStringLiteral("12 ms"));
    AdvancedRMPortconfig gw(nullptr, &first, 24, false, false, &table, 0, false);
    QVERIFY(!child<QSpinBox>(&gw, "mab_spin")->isEnabled());
    ok(&gw);
    QCOMPARE(first.getMAB(), QStringLiteral("12 ms"));
}

void TestAdvancedRMPortconfig::deviceValuesShown_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("shown");
    // A spin box shows the device's text one step below its range, a combo
    // an item of its own that names it: "vom Gerät: ...".
    QTest::newRow("MAB 65531 us, rail-mount") << 4 << "MAB=65531 " + kUs << "mab_spin" << "65531 " + kUs;
    // 70000 is far above 420, the limit of the timing boxes on ports like 33. The rows before and
    // after use ordinary ports, where the limit is 999.
    QTest::newRow("MBB 70000 us, later gateway") << 33 << "MBB=70000 " + kUs << "mbb_spin" << "70000 " + kUs;
    QTest::newRow("break without a unit") << 1 << "Break=7" << "brk_spin" << "7";
    // The number 200 would fit the box, but writing it back would give "200 ms" and lose the
    // leading zero. A text that cannot be reproduced exactly counts as the device's own value.
    QTest::newRow("break in another form") << 1 << "Break=0200 ms" << "brk_spin" << "0200 ms";
    QTest::newRow("stretch 0 fps, later gateway") << 33 << "Prot_stretch=0 fps" << "mbsl_spin" << "0 fps";
    QTest::newRow("Prot_len 600") << 1 << "Prot_len=600" << "netlen_spin" << "600";
    QTest::newRow("Prot_len 1") << 1 << "Prot_len=1" << "netlen_spin" << "1";
    QTest::newRow("TX_Uni 65535") << 1 << "TX_Uni=65535" << "txuni_spin" << "65535";
    QTest::newRow("Priority 255") << 1 << "Priority=255" << "txprio_spin" << "255";
    QTest::newRow("RX_Uni 65280") << 1 << "RX_Uni=65280" << "rxuni_spin" << "65280";
    // The additional item words the value like its neighbours: seconds get an "s", a function gets
    // "Modus", and a TX mode is the bare number.
    QTest::newRow("Out_Timeout -1") << 1 << "Out_Timeout=-1" << "outtimeout_cb" << "-1s";
    QTest::newRow("In_Timeout 0") << 1 << "Port_Conf=3|In_Timeout=0" << "intimeout_cb" << "0s";
    QTest::newRow("TX_Mode 200") << 1 << "TX_Mode=200" << "txmode_cb" << "200";
    QTest::newRow("Port_Conf 4") << 1 << "Port_Conf=4" << "portconf_cb" << "Modus 4";
}

void TestAdvancedRMPortconfig::deviceValuesShown()
{
    QFETCH(int, port);
    QFETCH(QString, setup);
    QFETCH(QString, control);
    QFETCH(QString, shown);
    PortConfig pc = quietRecord();
    QVERIFY(setFields(pc, setup));
    const PortConfig before = pc;
    QByteArray table(66, '\0');
    AdvancedRMPortconfig dlg(nullptr, &pc, port, false, false, &table, 0, false);
    dlg.show();
    // findChild is used directly because null means "not a spin box" here and leads to the combo
    // box branch; child() would end the program instead.
    if (auto *spin = dlg.findChild<QSpinBox *>(control)) {
        QCOMPARE(spin->value(), spin->minimum());
        QCOMPARE(spin->text(), QString::fromUtf8("vom Gerät: ") + shown);
        QCOMPARE(spin->toolTip(), QString::fromUtf8("vom Gerät: ") + shown);
    } else {
        QComboBox *combo = child<QComboBox>(&dlg, control);
        // The item for the device's value is added behind the regular ones, so the positions of
        // the regular items stay valid.
        QCOMPARE(combo->currentIndex(), combo->count() - 1);
        QCOMPARE(combo->currentText(), QString::fromUtf8("vom Gerät: ") + shown);
    }
    ok(&dlg);
    QVERIFY(pc == before);
}

void TestAdvancedRMPortconfig::nearestLegalValueWritten_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("control");
    // The picked value is next to the position where the device's value is shown. That is where
    // the two could be confused: the choice might be taken for "unchanged" and the old value
    // written back.
    QTest::addColumn<QString>("pick"); // typed into a spin box, an item's text, or "up"
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("written");
    // The device's value has its own position or item; the legal value
    // nearest to it, picked, is written.
    QTest::newRow("In_Timeout 0, 1s") << 1 << "Port_Conf=3|In_Timeout=0" << "intimeout_cb" << "1s" << "In_Timeout" << "1";
    QTest::newRow("In_Timeout 30, 10s") << 1 << "Port_Conf=3|In_Timeout=30" << "intimeout_cb" << "10s" << "In_Timeout"
                                        << "10";
    QTest::newRow("Out_Timeout -1, HOLD") << 1 << "Out_Timeout=-1" << "outtimeout_cb" << "HOLD" << "Out_Timeout" << "0";
    QTest::newRow("Out_Timeout 11, 10s") << 1 << "Out_Timeout=11" << "outtimeout_cb" << "10s" << "Out_Timeout" << "10";
    QTest::newRow("TX_Mode 200, DMX-In direct") << 1 << "TX_Mode=200" << "txmode_cb" << "DMX-In direct" << "TX_Mode"
                                                << "2";
    QTest::newRow("Port_Conf 4, OUT") << 1 << "Port_Conf=4" << "portconf_cb" << "OUT" << "Port_Conf" << "1";
    QTest::newRow("TX_Uni 65535, 65279") << 1 << "TX_Uni=65535" << "txuni_spin" << "65279" << "TX_Uni" << "65279";
    QTest::newRow("Priority 255, 200") << 1 << "Priority=255" << "txprio_spin" << "200" << "Priority" << "200";
    QTest::newRow("Prot_len 600, 512") << 1 << "Prot_len=600" << "netlen_spin" << "512" << "Prot_len" << "512";
    // The box rests one step below its minimum of 2, so a single press of the Up key must arrive
    // at 2 and not skip it.
    QTest::newRow("Prot_len 1, one step up") << 1 << "Prot_len=1" << "netlen_spin" << "up" << "Prot_len" << "2";
    QTest::newRow("MAB 65531 us, 999") << 4 << "MAB=65531 " + kUs << "mab_spin" << "999" << "MAB" << "999 " + kUs;
    QTest::newRow("MBB 500 us on a later gateway, 420") << 33 << "MBB=500 " + kUs << "mbb_spin" << "420" << "MBB"
                                                        << "420 " + kUs;
}

void TestAdvancedRMPortconfig::nearestLegalValueWritten()
{
    QFETCH(int, port);
    QFETCH(QString, setup);
    QFETCH(QString, control);
    QFETCH(QString, pick);
    QFETCH(QString, field);
    QFETCH(QString, written);
    PortConfig pc = quietRecord();
    QVERIFY(setFields(pc, setup));
    QByteArray table(66, '\0');
    AdvancedRMPortconfig dlg(nullptr, &pc, port, false, false, &table, 0, false);
    dlg.show();
    // What the control showed for the device's value, checked after the
    // field, which says whether the pick was written.
    QString before;
    if (auto *spin = dlg.findChild<QSpinBox *>(control)) {
        before = spin->text();
        // Selecting everything first makes the typed digits replace the device's text instead of
        // being appended to it. No Return is sent, so OK has to pick up the number as typed.
        spin->setFocus();
        if (pick == QLatin1String("up")) {
            QTest::keyClick(spin, Qt::Key_Up);
        } else {
            spin->selectAll();
            QTest::keyClicks(spin, pick);
        }
    } else {
        QComboBox *combo = child<QComboBox>(&dlg, control);
        before = combo->currentText();
        // findText() gives -1 for a missing item, and setCurrentIndex(-1) would clear the
        // selection. The check turns a misspelt row into a clear failure.
        const int index = combo->findText(pick);
        QVERIFY(index >= 0);
        combo->setCurrentIndex(index);
    }
    ok(&dlg);
    // Brings numbers and timing texts to one type, so the column `field` can name the value to
    // compare. A name that is not in the map yields an empty string and fails.
    const QMap<QString, QString> got = {
        {"In_Timeout", QString::number(pc.getIn_Timeout())}, {"Out_Timeout", QString::number(pc.getOut_Timeout())},
        {"TX_Mode", QString::number(pc.getTX_Mode())},       {"Port_Conf", QString::number(pc.getPort_Conf())},
        {"TX_Uni", QString::number(pc.getTX_Uni())},         {"Priority", QString::number(pc.getPriority())},
        {"Prot_len", QString::number(pc.getProt_len())},     {"MAB", pc.getMAB()},
        {"MBB", pc.getMBB()},
    };
    QCOMPARE(got.value(field), written);
    QVERIFY2(before.startsWith(QString::fromUtf8("vom Gerät: ")), qPrintable(before));
}

void TestAdvancedRMPortconfig::keptTimingEdits()
{
    PortConfig pc = quietRecord();
    pc.setMAB("65531 " + kUs);
    QByteArray table(66, '\0');
    {
        AdvancedRMPortconfig dlg(nullptr, &pc, 4, true, false, &table, 0, false);
        // The frame time counts the device's own MAB: 200 + 65531 + 44 * 512.
        QCOMPARE(child<QLabel>(&dlg, "frames_lbl")->text(), QStringLiteral("88.26ms Frames: 11.3/s"));
        // Another unit takes the number as far as the box can show it.
        child<QComboBox>(&dlg, "mab_cb")->setCurrentText("ms");
        // 65531 does not fit a box that ends at 999, so changing the unit caps the number and
        // gives up the device's value. From here on the record gets "999 ms".
        QCOMPARE(child<QSpinBox>(&dlg, "mab_spin")->value(), 999);
        ok(&dlg);
    }
    QCOMPARE(pc.getMAB(), QStringLiteral("999 ms"));
    // A second value out of range, in a record whose MAB is now legal. Editing the MBB must
    // replace just that field and leave the MAB alone.
    pc.setMBB("70000 " + kUs);
    {
        AdvancedRMPortconfig dlg(nullptr, &pc, 4, true, false, &table, 0, false);
        child<QSpinBox>(&dlg, "mbb_spin")->setValue(100);
        ok(&dlg);
    }
    QCOMPARE(pc.getMBB(), "100 " + kUs);
    QCOMPARE(pc.getMAB(), QStringLiteral("999 ms"));
}

void TestAdvancedRMPortconfig::universeEditKeepsUnownedBits()
{
    // Sixteen universes, merge bits that do not follow them, bits 15 and 31
    // that no control owns.
    PortConfig pc = quietRecord();
    pc.setUniverses(words(range(1, 16), 16));
    // Bits 31, 16, 15, 2 and 0. All sixteen entries are filled but just one universe bit is set,
    // so recomputing the bits on an untouched OK would show. Bit 31 makes the value negative as
    // qint32, hence the comparisons as quint32.
    pc.setMergev2(qint32(0x80018005u));
    QByteArray table = words(range(1, 16), 33);
    {
        AdvancedRMPortconfig dlg(nullptr, &pc, 2, true, true, &table, 0, false);
        ok(&dlg);
    }
    QCOMPARE(pc.getUniverses(), words(range(1, 16), 16));
    QCOMPARE(quint32(pc.getMergev2()), 0x80018005u);
    {
        AdvancedRMPortconfig dlg(nullptr, &pc, 2, true, true, &table, 0, false);
        typeUniverse(&dlg, 3, "333");
        ok(&dlg);
    }
    QList<int> expected = range(1, 16);
    // Index 2 is edit 3. The form has fifteen edits for sixteen entries, so the last universe, 16,
    // has no edit and must be carried over unseen.
    expected[2] = 333;
    QCOMPARE(pc.getUniverses(), words(expected, 16));
    // The universe bits follow the fifteen edits; 15, 31 and the boxes' stay.
    QCOMPARE(quint32(pc.getMergev2()), 0xFFFF8005u);
}

void TestAdvancedRMPortconfig::universePage()
{
    PortConfig pc = quietRecord();
    // The empty entry in the middle has to stay where it is. Closing the gap would move 33 to
    // another entry and another merge bit.
    pc.setUniverses(words({11, 0, 33}, 16));
    QByteArray table = words({300, 5, 17, 5}, 33);
    {
        AdvancedRMPortconfig dlg(nullptr, &pc, 1, true, false, &table, 0, false);
        QCOMPARE(child<QLabel>(&dlg, "info")->text(), QStringLiteral("Vergeben: 4\nFrei: 28"));
        QCOMPARE(child<QLabel>(&dlg, "info")->toolTip(), QStringLiteral("Vergebene Universes: 5, 17, 300"));
        QCOMPARE(child<QLineEdit>(&dlg, "universe1_edit")->text(), QStringLiteral("11"));
        QCOMPARE(child<QLineEdit>(&dlg, "universe3_edit")->text(), QStringLiteral("33"));
        // With the new firmware but without multimerge just the first edit is open. The third
        // still shows its number, so the user can see what the record holds.
        QVERIFY(child<QLineEdit>(&dlg, "universe1_edit")->isEnabled());
        QVERIFY(!child<QLineEdit>(&dlg, "universe3_edit")->isEnabled());
        child<QPushButton>(&dlg, "universes_btn")->click();
        QCOMPARE(child<QStackedWidget>(&dlg, "merge_stack")->currentIndex(), 1);
        child<QPushButton>(&dlg, "DMX_btn")->click();
        QCOMPARE(child<QStackedWidget>(&dlg, "merge_stack")->currentIndex(), 0);
        typeUniverse(&dlg, 1, "12");
        ok(&dlg);
    }
    QCOMPARE(pc.getUniverses(), words({12, 0, 33}, 16));
    // Entry k has bit 15 + k, so entries 1 and 3 give bits 16 and 18, or 0x50000. Bit 17 stays
    // clear for the empty second entry.
    QCOMPARE(pc.getMergev2(), qint32((1 << 16) | (1 << 18)));
    // 12 and 33 take the first two free entries. 33 was in the record but missing from the table,
    // so OK enters it although its edit was closed. The repeated 5 stays as it is.
    QCOMPARE(table, words({300, 5, 17, 5, 12, 33}, 33));
}

void TestAdvancedRMPortconfig::universeChecks()
{
    QStringList warnings;
    // Makes a dialog on the heap whose warnings end in `warnings`. The dialogs of this test are
    // dropped without OK, so `pc` and the tables stay the same for the next block.
    auto make = [&](PortConfig *pc, QByteArray *table) {
        auto *dlg = new AdvancedRMPortconfig(nullptr, pc, 1, true, true, table, 0, true);
        dlg->showWarning = [&](QWidget *, const QString &title, const QString &) { warnings << title; };
        return std::unique_ptr<AdvancedRMPortconfig>(dlg);
    };
    PortConfig pc = quietRecord();
    QByteArray empty(66, '\0');
    {
        auto dlg = make(&pc, &empty);
        typeUniverse(dlg.get(), 1, "70000");
        QCOMPARE(child<QLineEdit>(dlg.get(), "universe1_edit")->text(), QStringLiteral("65279"));
        // Edits 3 and 7 get the same number. The one left last is warned about and cleared, while
        // the earlier entry keeps its 40.
        typeUniverse(dlg.get(), 3, "40");
        typeUniverse(dlg.get(), 7, "40");
        QCOMPARE(warnings, QStringList{"Universe existiert bereits"});
        QCOMPARE(child<QLineEdit>(dlg.get(), "universe7_edit")->text(), QString());
        QCOMPARE(child<QLineEdit>(dlg.get(), "universe3_edit")->text(), QStringLiteral("40"));
    }
    warnings.clear();
    // 25 entries are taken, so seven new universes reach the limit of 32 exactly. The eighth would
    // be number 33 and is refused, but 5 is already counted in the table and costs no entry.
    QByteArray table25 = words(range(1, 25), 33);
    {
        auto dlg = make(&pc, &table25);
        for (int k = 1; k <= 7; ++k)
            typeUniverse(dlg.get(), k, QString::number(1000 + k));
        QVERIFY(warnings.isEmpty());
        typeUniverse(dlg.get(), 8, "1008");
        QCOMPARE(warnings, QStringList{"Zu viele Universes"});
        QCOMPARE(child<QLineEdit>(dlg.get(), "universe8_edit")->text(), QString());
        // A universe already in the table is always accepted.
        typeUniverse(dlg.get(), 8, "5");
        QCOMPARE(warnings.size(), 1);
        QCOMPARE(child<QLineEdit>(dlg.get(), "universe8_edit")->text(), QStringLiteral("5"));
    }
    warnings.clear();
    // The other side of the limit: 17 + 15 = 32, so all fifteen edits may hold new universes
    // without a warning.
    QByteArray table17 = words(range(1, 17), 33);
    {
        auto dlg = make(&pc, &table17);
        for (int k = 1; k <= 15; ++k)
            typeUniverse(dlg.get(), k, QString::number(2000 + k));
        QVERIFY(warnings.isEmpty());
    }
}

void TestAdvancedRMPortconfig::universeFitOnOk()
{
    // A full table; this port held 3 and 4, the other records the rest.
    QuennicRM rm;
    // The pointers lead to the records inside `rm`, so assigning through them changes the device
    // that the dialog sees through `node`.
    const QList<PortConfig *> records = rm.getPortConfig();
    for (int i = 0; i < 16; ++i)
        *records[i] = quietRecord();
    records[0]->setUniverses(words({3, 4}, 16));
    records[1]->setUniverses(words({1, 2, 5, 6}, 16));
    // 32 universes reach the limit, yet the table has 33 entries, so one is physically free. The
    // check below depends on that: 900 goes into the last entry and 901 into the place of 3.
    QByteArray full = words(range(1, 32), 33);
    QStringList warnings;

    {
        AdvancedRMPortconfig dlg(nullptr, records[0], 1, true, true, &full, 0, true);
        dlg.node = &rm;
        dlg.showWarning = [&](QWidget *, const QString &title, const QString &) { warnings << title; };
        // The table is full, yet no warning may come: the two new universes replace 3 and 4, which
        // this port gives up, so the number in use does not grow.
        typeUniverse(&dlg, 1, "900");
        typeUniverse(&dlg, 2, "901");
        QVERIFY(warnings.isEmpty());
        ok(&dlg);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
    }
    // The free entry first, then the entry of a universe the port gave up
    // (3); 4 stays for the caller's release.
    QList<int> replaced = range(1, 32);
    replaced[2] = 901;
    replaced.append(900);
    QCOMPARE(full, words(replaced, 33));
    QCOMPARE(records[0]->getUniverses(), words({900, 901}, 16));

    // Two free entries and the port's two old ones: four new universes
    // fit, five do not.
    QByteArray almost = words(range(1, 31), 33);
    // The port gets its old universes back. The new table holds 1 to 31, which leaves two free
    // entries besides the two of 3 and 4.
    records[0]->setUniverses(words({3, 4}, 16));
    const PortConfig before = *records[0];
    {
        AdvancedRMPortconfig dlg(nullptr, records[0], 1, true, true, &almost, 0, true);
        dlg.node = &rm;
        dlg.showWarning = [&](QWidget *, const QString &title, const QString &) { warnings << title; };
        // setText() does not emit editingFinished, so the check that runs on leaving an edit is
        // bypassed. The five numbers meet their first check on OK, which must hold on its own.
        child<QLineEdit>(&dlg, "universe1_edit")->setText("800");
        child<QLineEdit>(&dlg, "universe2_edit")->setText("801");
        child<QLineEdit>(&dlg, "universe3_edit")->setText("802");
        child<QLineEdit>(&dlg, "universe4_edit")->setText("803");
        child<QLineEdit>(&dlg, "universe5_edit")->setText("804");
        dlg.show();
        ok(&dlg);
        QCOMPARE(warnings, QStringList{"Zu viele Universes"});
        // A refused OK must leave the dialog open and must have written nothing: neither the
        // record nor part of the new universes in the table. That lets the user correct an entry
        // and press OK again, as the next lines do.
        QVERIFY(dlg.isVisible());
        QVERIFY(dlg.result() != int(QDialog::Accepted));
        QVERIFY(*records[0] == before);
        QCOMPARE(almost, words(range(1, 31), 33));
        child<QLineEdit>(&dlg, "universe5_edit")->clear();
        ok(&dlg);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
    }
    // 800 and 801 take the two free entries at the end, 802 and 803 the places of 3 and 4. That
    // makes 33 filled entries, the whole table.
    QList<int> filled = range(1, 31);
    filled[2] = 802;
    filled[3] = 803;
    filled << 800 << 801;
    QCOMPARE(almost, words(filled, 33));

    // A short table is padded to 33 entries.
    PortConfig pc = quietRecord();
    // Four bytes are two entries. OK must bring the table to its full 66 bytes, with 44 in the
    // first entry, rather than write beyond its end.
    QByteArray shortTable(4, '\0');
    {
        AdvancedRMPortconfig dlg(nullptr, &pc, 1, true, false, &shortTable, 0, false);
        typeUniverse(&dlg, 1, "44");
        ok(&dlg);
    }
    QCOMPARE(shortTable, words({44}, 33));
}

void TestAdvancedRMPortconfig::patchButtonsVisible_data()
{
    QTest::addColumn<bool>("newFirmware");
    QTest::addColumn<bool>("multimerge");
    QTest::addColumn<bool>("ranging");
    QTest::addColumn<QList<bool>>("uniShown");   // buttons 1, 2, 3
    QTest::addColumn<QList<bool>>("portShown");  // buttons 1, 2, 13
    QTest::addColumn<bool>("ltpShown");
    // Universes 1 and 2 filled, 3 empty; port boxes 1 and 13 ticked.
    QTest::newRow("old layout") << false << false << false << QList<bool>{false, false, false} << QList<bool>{true, false, true} << false;
    // Universe 2 is filled too, but without multimerge just the first universe is in use, so its
    // button alone is shown. The next row has multimerge and shows both.
    QTest::newRow("new firmware, ranging") << true << false << true << QList<bool>{true, false, false} << QList<bool>{true, false, true}
                                           << true;
    QTest::newRow("multimerge, ranging") << false << true << true << QList<bool>{true, true, false} << QList<bool>{true, false, true}
                                         << true;
    // With multimerge the universe and port buttons need ranging, the LTP button does not. In the
    // row "old layout" the port buttons appear without ranging.
    QTest::newRow("multimerge, no ranging") << false << true << false << QList<bool>{false, false, false}
                                            << QList<bool>{false, false, false} << true;
}

void TestAdvancedRMPortconfig::patchButtonsVisible()
{
    QFETCH(bool, newFirmware);
    QFETCH(bool, multimerge);
    QFETCH(bool, ranging);
    QFETCH(QList<bool>, uniShown);
    QFETCH(QList<bool>, portShown);
    QFETCH(bool, ltpShown);
    QuennicRM rm;
    PortConfig *pc = rm.getPortConfig().at(0);
    *pc = quietRecord();
    pc->setUniverses(words({10, 20}, 16));
    // Bits 0 and 12 tick boxes 1 and 13 in either format. Box 2 stays unticked, so its button has
    // to be hidden in all four rows.
    if (newFirmware)
        pc->setMergev2((1 << 0) | (1 << 12));
    else
        pc->setMergemode((1 << 0) | (1 << 12));
    QByteArray table = words({10, 20}, 33);
    AdvancedRMPortconfig dlg(nullptr, pc, 1, newFirmware, multimerge, &table, 0x1FFF, ranging);
    dlg.node = &rm;
    dlg.show();
    for (int i = 0; i < 3; ++i)
        QCOMPARE(!child<QToolButton>(&dlg, QStringLiteral("uni%1_btn").arg(i + 1))->isHidden(), uniShown[i]);
    const int ports[] = {1, 2, 13};
    for (int i = 0; i < 3; ++i)
        QCOMPARE(!child<QToolButton>(&dlg, QStringLiteral("port%1_btn").arg(ports[i]))->isHidden(), portShown[i]);
    QCOMPARE(!child<QPushButton>(&dlg, "LTP_btn")->isHidden(), ltpShown);
    // A universe typed later shows no button before the dialog is opened again.
    if (multimerge && ranging) {
        typeUniverse(&dlg, 3, "30");
        QVERIFY(child<QToolButton>(&dlg, "uni3_btn")->isHidden());
    }
    // Without the lease and the editor factory every patch button is disabled.
    QVERIFY(!child<QToolButton>(&dlg, "port1_btn")->isEnabled());
    QVERIFY(!child<QPushButton>(&dlg, "LTP_btn")->isEnabled());
}

void TestAdvancedRMPortconfig::patchSourcesAndIndex_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("index");
    // A port button hands on its own number as the source and a universe button 20 plus its
    // number, so uni3 gives 23. On a node the index is the port itself.
    QTest::newRow("node port 13 button 13") << "rm" << 13 << "port13_btn" << 13 << 13;
    QTest::newRow("node uni3") << "rm" << 4 << "uni3_btn" << 23 << 4;
    QTest::newRow("node port 9") << "rm" << 1 << "port9_btn" << 9 << 1;
    // On a gateway Profibus is source 14 and cue memory source 15, whichever box shows them. Both
    // port numbers here lead to output 3: 25 - 22 and 35 - 32.
    QTest::newRow("gateway 25 port11 (Profibus)") << "gw" << 25 << "port11_btn" << 14 << 3;
    QTest::newRow("gateway 35 port9 (Profibus)") << "gw" << 35 << "port9_btn" << 14 << 3;
    QTest::newRow("gateway 35 port10 (cue)") << "gw" << 35 << "port10_btn" << 15 << 3;
    // This software counts the ports from 1 to 8 without setting the inputs apart, so 25 and 35
    // both give index 5 where the rows above give 3.
    QTest::newRow("Brontel2 25") << "gw2" << 25 << "port1_btn" << 1 << 5;
    QTest::newRow("Brontel2 35") << "gw2" << 35 << "port1_btn" << 1 << 5;
}

void TestAdvancedRMPortconfig::patchSourcesAndIndex()
{
    QFETCH(QString, device);
    QFETCH(int, port);
    QFETCH(QString, button);
    QFETCH(int, source);
    QFETCH(int, index);

    QuennicRM rm;
    Brontel gw;
    DeviceInfo info = gw.getDeviceInfo();
    // The gateway kind is taken from the software version text, so the same class serves for both
    // kinds in this test.
    info.setSoftware_ver(device == "gw2" ? QStringLiteral("Brontel2 4.1") : QStringLiteral("Brontel 1.7"));
    gw.setDeviceInfo(info);
    const bool gateway = device != "rm";
    QList<PortConfig *> records = gateway ? gw.getPortConfig() : rm.getPortConfig();
    for (PortConfig *r : records)
        *r = quietRecord();
    PortConfig *pc = records.at(0);
    // Every box ticked and a first universe, so every button is shown.
    pc->setMergemode(0xFFFF);
    pc->setUniverses(words({10, 20, 30}, 16));
    QByteArray table = words({10, 20, 30}, 33);
    const PortConfig before = *pc;

    // Declared before the dialog and so destroyed after it. The lease and the fake editor write to
    // this list through references and pointers.
    QStringList log;
    PatchEditorRequest seen;
    AdvancedRMPortconfig dlg(nullptr, pc, port, false, true, &table, 0x1FFF, true);
    if (gateway)
        dlg.gateway = &gw;
    else
        dlg.node = &rm;
    // The lease is a shared_ptr whose deleter logs the release, so "release" appears when the last
    // copy is dropped. The cast in the deleter is needed because the pointer is kept as void.
    dlg.portLease = [&log]() {
        log << "lease";
        return std::shared_ptr<void>(new int(0), [&log](void *p) {
            log << "release";
            delete static_cast<int *>(p);
        });
    };
    // One number per port: 8 on a gateway, 13 on a node. Just the expected position is not zero,
    // so reading a neighbour would write 0 and be noticed below.
    QList<int> flags(gateway ? 8 : 13, 0);
    flags[index - 1] = 0x5A;
    dlg.patchEditorFactory = [&](const PatchEditorRequest &r) {
        seen = r;
        return std::make_unique<FakeEditor>(&log, flags, QByteArray());
    };
    dlg.show();
    QToolButton *b = child<QToolButton>(&dlg, button);
    QVERIFY2(!b->isHidden(), qPrintable(button));
    QVERIFY(b->isEnabled());
    // mouseClick() goes through the visible button like a user's click, and the fake exec()
    // returns at once. The whole sequence from lease to release is over when this line ends.
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(seen.source, source);
    QCOMPARE(seen.port, index);
    QCOMPARE(seen.gateway, gateway ? &gw : nullptr);
    QCOMPARE(seen.node, gateway ? nullptr : &rm);
    // The lease is held around constructing, running, reading and deleting
    // the editor, and nowhere else.
    QCOMPARE(log, QStringList({"lease", "construct", "exec", "read", "destroy", "release"}));
    // The flags go to the record of the port being patched, found by index, and not to the record
    // the dialog was opened with, which is records.at(0) in every row.
    QCOMPARE(records.at(index - 1)->getPatchflags(), 0x5A);
    QVERIFY(dlg.patchWritten);
    // Written back also when the port dialog is cancelled afterwards.
    cancel(&dlg);
    QCOMPARE(records.at(index - 1)->getPatchflags(), 0x5A);
    // For index 1 the patched record is `pc` itself, so it has changed by design. In the other
    // rows `pc` must come out of the cancelled dialog untouched.
    if (index != 1)
        QVERIFY(*pc == before);
}

void TestAdvancedRMPortconfig::patchBrontel2Beyond8()
{
    Brontel gw;
    DeviceInfo info = gw.getDeviceInfo();
    info.setSoftware_ver(QStringLiteral("Brontel2 4.1"));
    gw.setDeviceInfo(info);
    for (PortConfig *r : gw.getPortConfig())
        *r = quietRecord();
    // Less 20 or 30, these numbers give 9, 10, 9, 10 and 8. The gateway has eight ports, so 28 is
    // the last one that can be patched; it also proves that the setup would open an editor at all.
    for (int port : {29, 30, 39, 40, 28}) {
        PortConfig *pc = gw.getPortConfig().at(0);
        pc->setMergemode(0xFFFF);
        QByteArray table(66, '\0');
        int made = 0;
        AdvancedRMPortconfig dlg(nullptr, pc, port, true, false, &table, 0xFF, true);
        dlg.gateway = &gw;
        dlg.portLease = [] { return std::shared_ptr<void>(new int(0), [](void *p) { delete static_cast<int *>(p); }); };
        QStringList log;
        dlg.patchEditorFactory = [&](const PatchEditorRequest &) {
            ++made;
            return std::make_unique<FakeEditor>(&log, QList<int>(8, 0), QByteArray());
        };
        dlg.show();
        const bool usable = port == 28;
        QCOMPARE(child<QToolButton>(&dlg, "port1_btn")->isEnabled(), usable);
        QCOMPARE(child<QPushButton>(&dlg, "LTP_btn")->isEnabled(), usable);
        // The click is sent in both cases. A disabled button ignores it, so the counter shows that
        // no editor was made for a port beyond the eighth.
        QTest::mouseClick(child<QPushButton>(&dlg, "LTP_btn"), Qt::LeftButton);
        QCOMPARE(made, usable ? 1 : 0);
    }
}

void TestAdvancedRMPortconfig::patchLtpTable()
{
    // Runs twice: with a stored table, which is handed to the editor between construction and
    // exec(), and with none, where that step is left out. In both runs the table read afterwards
    // is stored in the node.
    for (const bool empty : {false, true}) {
        QuennicRM rm;
        for (PortConfig *r : rm.getPortConfig())
            *r = quietRecord();
        rm.setLTPtable(empty ? QByteArray() : QByteArray("old"));
        QByteArray table(66, '\0');
        QStringList log;
        int source = 0;
        AdvancedRMPortconfig dlg(nullptr, rm.getPortConfig().at(2), 3, true, false, &table, 0, false);
        dlg.node = &rm;
        dlg.portLease = [&log] {
            log << "lease";
            return std::shared_ptr<void>(new int(0), [&log](void *p) {
                log << "release";
                delete static_cast<int *>(p);
            });
        };
        dlg.patchEditorFactory = [&](const PatchEditorRequest &r) {
            source = r.source;
            return std::make_unique<FakeEditor>(&log, QList<int>(13, 0), empty ? QByteArray() : QByteArray("new"));
        };
        dlg.show();
        QPushButton *ltp = child<QPushButton>(&dlg, "LTP_btn");
        QVERIFY(!ltp->isHidden());
        QTest::mouseClick(ltp, Qt::LeftButton);
        // 50 is the source number of the LTP button. The table belongs to the node as a whole, so
        // it is read from and written to `rm`, not to the record of port 3.
        QCOMPARE(source, 50);
        if (empty) {
            QCOMPARE(log, QStringList({"lease", "construct", "exec", "read", "destroy", "release"}));
            QCOMPARE(rm.getLTPtable(), QByteArray());
        } else {
            QCOMPARE(log, QStringList({"lease", "construct", "given ltp", "exec", "read", "destroy", "release"}));
            QCOMPARE(rm.getLTPtable(), QByteArray("new"));
        }
    }
}

void TestAdvancedRMPortconfig::ltpHiddenForQuennic3()
{
    Quennic3 q3;
    q3.setRevision(QStringLiteral("6.0"));
    PortConfig *pc = q3.getPortConfig().at(0);
    *pc = quietRecord();
    QByteArray table(66, '\0');
    int made = 0;
    AdvancedRMPortconfig dlg(nullptr, pc, 1, true, false, &table, 0xF, false);
    dlg.node = &q3;
    // Lease and factory are both present, so the button is hidden and disabled because of the
    // device and not because a seam is missing.
    dlg.portLease = [] { return std::shared_ptr<void>(new int(0), [](void *p) { delete static_cast<int *>(p); }); };
    QStringList log;
    dlg.patchEditorFactory = [&](const PatchEditorRequest &) {
        ++made;
        return std::make_unique<FakeEditor>(&log, QList<int>(13, 0), QByteArray());
    };
    dlg.show();
    QVERIFY(child<QPushButton>(&dlg, "LTP_btn")->isHidden());
    QVERIFY(!child<QPushButton>(&dlg, "LTP_btn")->isEnabled());
    // Calls the click() slot by name, bypassing visibility and mouse handling.
    // QAbstractButton::click() does nothing on a disabled button, so hiding it would not be
    // enough.
    QMetaObject::invokeMethod(child<QPushButton>(&dlg, "LTP_btn"), "click");
    QCOMPARE(made, 0);
}

void TestAdvancedRMPortconfig::patchWithoutSeams()
{
    QuennicRM rm;
    for (PortConfig *r : rm.getPortConfig())
        *r = quietRecord();
    PortConfig *pc = rm.getPortConfig().at(0);
    // Bit 0 ticks box 1, and a port button is shown just for a ticked box.
    pc->setMergemode(1);
    QByteArray table(66, '\0');
    int made = 0;
    QStringList log;
    AdvancedRMPortconfig dlg(nullptr, pc, 1, false, true, &table, 0x1FFF, true);
    dlg.node = &rm;
    dlg.patchEditorFactory = [&](const PatchEditorRequest &) {
        ++made;
        return std::make_unique<FakeEditor>(&log, QList<int>(13, 0), QByteArray());
    };
    // A lease access that cannot take the port: nothing opens.
    dlg.portLease = [] { return std::shared_ptr<void>(); };
    dlg.show();
    QVERIFY(child<QToolButton>(&dlg, "port1_btn")->isEnabled());
    // The button is enabled because a lease function exists; whether the port can be had turns out
    // on the click. An empty lease must end the attempt before the factory is called, so `made`
    // stays 0 and nothing counts as written.
    QTest::mouseClick(child<QToolButton>(&dlg, "port1_btn"), Qt::LeftButton);
    QCOMPARE(made, 0);
    QVERIFY(!dlg.patchWritten);
}

// Creates the application object that the widgets need and runs the test slots. The .moc file has
// to be included at the end because RMProbe and the test class use Q_OBJECT inside a .cpp file.
QTEST_MAIN(TestAdvancedRMPortconfig)
#include "test_advancedrmportconfig.moc"
