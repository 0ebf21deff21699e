// The advanced port dialog on a copy of a port table: its form, what each
// caller and protocol shows, that an untouched Apply gives every byte back
// as it came in, edits confined to the port's own block, the merge
// list with real key presses and the closing click, and the supply output.

#include "dialogs/advancedportconfig.h"
#include "model/devices/records.h"
#include "ui_advancedportconfig.h"

#include <QtTest>

#include <QListWidget>
#include <QTranslator>

namespace {

// The ":/" prefix names a Qt resource, so the translation has to be linked into the test binary.
// If it is absent, QTranslator::load returns false and formEnglish stops at its first check.
constexpr auto kQm = ":/PlexivanceNova_eng_US.qm";

// Rebuilds the rich text that the form's tool tips hold, one paragraph for a list entry. The
// result is compared as a plain string, so the space after the quote in the style attribute and
// the missing line breaks count: two entries give two p elements inside one body.
QString tip(const QStringList &lines)
{
    QString html = QStringLiteral("<html><head/><body>");
    for (const QString &l : lines)
        html += QStringLiteral("<p><span style=\" font-size:10pt;\">%1</span></p>").arg(l);
    return html + QStringLiteral("</body></html>");
}

// Block k (1..8) of a table: flags, sub-net, universe, bytes 4..9.
void setBlock(QByteArray &t, int k, int flags, int sub, int uni, int b5 = 0, int b7 = 0, int b6 = 0, int b8 = 0, int b9 = 0)
{
    // Blocks are ten bytes long and counted from 1: block 2 starts at 10 and block 8 covers
    // 70..79, hence the 80-byte tables. The byte at offset 4 is not written here and keeps what
    // the table held. Mind the parameter order: b7 comes before b6, so a seventh argument lands at
    // offset 7, not 6.
    const int b = 10 * (k - 1);
    t[b] = char(flags);
    t[b + 1] = char(sub);
    // The universe is stored high byte first: 300 becomes 1 and 44, since 1 * 256 + 44 = 300.
    t[b + 2] = char(uni >> 8);
    t[b + 3] = char(uni & 0xFF);
    t[b + 5] = char(b5);
    t[b + 6] = char(b6);
    t[b + 7] = char(b7);
    t[b + 8] = char(b8);
    t[b + 9] = char(b9);
}

// A busy table: every block and every spare byte non-zero, so a write
// outside the port's own block shows.
QByteArray busyTable(int size)
{
    // The values run from 0xA0 to 0xA6 and repeat after 7 bytes, while blocks repeat after 10.
    // Neighbouring blocks therefore differ at the same offset (byte 0 is 0xA0, byte 10 is 0xA3),
    // and a write that hits the next block by mistake changes something the comparison sees.
    QByteArray t(size, '\0');
    for (int i = 0; i < size; ++i)
        t[i] = char(0xA0 + (i % 7));
    return t;
}

// Looks the widget up by object name through the whole tree below w. QVERIFY cannot be used in a
// function that returns a value, so a wrong name or a wrong type T ends the run through qFatal
// instead of handing a null pointer to the caller.
template <typename T>
T *child(QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(QLatin1String(name));
    if (!c)
        qFatal("no widget %s", name);
    return c;
}

// Asks isHidden and not isVisible, because many tests never show the dialog, and children of a
// dialog that is not on screen all report isVisible as false. isHidden tells whether the widget
// itself was hidden, and it does not look at its parents.
bool shown(QWidget *dlg, const char *name)
{
    return !child<QWidget>(dlg, name)->isHidden();
}

// Goes through a real mouse click instead of calling the slot. A disabled button ignores the
// click, and shortArrays relies on that.
void apply(QDialog *dlg)
{
    QTest::mouseClick(child<QPushButton>(dlg, "Apply_btn"), Qt::LeftButton);
}

// One row for callers: first the arguments for the dialog's constructor, then what it must show,
// then the bytes it must hand back.
struct PortCase
{
    QString name;
    int port = 1;
    bool input = false;
    QString protocol;
    bool gateway = false;
    bool newFirmware = false;
    QByteArray table;
    // expectations
    QString title;
    // uniShown is compared only while uniReported is empty. With a reported text the expected
    // minimum is uniMin - 1 and the field must stand there.
    int uniMin = 0, uniMax = 0, uniShown = 0;
    // A universe the field cannot hold: its own position below the range,
    // with this text.
    QString uniReported;
    bool subShown = true;
    bool prioShown = false;
    // Compared for outputs only, since an input hides the merge box.
    QString merge;
    // The whole table after Apply without an edit, not just the port's block, so that writes into
    // neighbouring blocks or transmit entries are caught as well.
    QByteArray afterNoop;
};

// Fills in the constructor arguments only. Title, ranges, merge text and afterNoop stay at their
// defaults, so a new case must set those that differ; with an empty afterNoop callers fails at the
// byte comparison.
PortCase mk(const QString &name, int port, bool input, const QString &protocol, bool gateway = false, bool newFirmware = false)
{
    PortCase c;
    c.name = name;
    c.port = port;
    c.input = input;
    c.protocol = protocol;
    c.gateway = gateway;
    c.newFirmware = newFirmware;
    return c;
}

// Builds the list anew on each call. callers_data hands out positions in it and callers looks them
// up in a second copy, so the order must not depend on anything that changes between calls.
QList<PortCase> portCases()
{
    QList<PortCase> cases;
    const QString outTitle = QStringLiteral("Erweiterte Portkonfiguration Port %1 physischer OUT");
    const QString inTitle = QStringLiteral("Erweiterte Portkonfiguration Port %1 physischer IN");
    {
        PortCase c = mk("Quennic out, Art-Net 2.09", 1, false, "Art-Net");
        c.table = busyTable(80);
        // Flags 0x81, sub-net 3, universe 5, merge byte 0x02, signal loss 0x01. Art-Net with the
        // old firmware stores the universe one higher than it shows it, so 5 appears as 4.
        setBlock(c.table, 1, 0x81, 3, 5, 0x02, 0x01);
        c.title = outTitle.arg(1);
        c.uniMin = 0, c.uniMax = 15, c.uniShown = 4, c.merge = "Merge4";
        c.afterNoop = c.table; // merge byte 0x02 and signal loss 0x01 as stored
        cases << c;
    }
    {
        PortCase c = mk("Quennic out, Art-Net 2.10", 2, false, "Art-Net", false, true);
        c.table = busyTable(80);
        // The new firmware's range is 1..255 and 300 does not fit. The field must say so and not
        // clamp: a clamped 255 would go back to the device on an untouched Apply. The merge byte
        // 0x09 reads as LTP (0x08) plus Network (0x01).
        setBlock(c.table, 2, 0x41, 0, 300, 0x09, 0x02);
        c.title = outTitle.arg(2);
        c.uniMin = 1, c.uniMax = 255, c.subShown = false, c.merge = "LTP;Network";
        c.uniReported = QString::fromUtf8("vom Gerät: 300");
        c.afterNoop = c.table; // universe 300 kept
        c.afterNoop[17] = char(2);
        cases << c;
    }
    {
        PortCase c = mk("Quennic out, off", 4, false, "Art-Net");
        c.table = busyTable(80);
        // Stored universe 0 means off. The offset of one must not be applied here, or the field
        // would have to show -1 and Apply would have to turn it back into 0.
        setBlock(c.table, 4, 0x00, 0, 0, 0x00, 0x00);
        c.title = outTitle.arg(4);
        c.uniMin = 0, c.uniMax = 15, c.uniShown = 0, c.merge = "";
        c.afterNoop = c.table; // stays off: universe 0, merge 0
        cases << c;
    }
    {
        PortCase c = mk("Quennic in, sACN;Art-Net", 2, true, "sACN;Art-Net");
        c.table = busyTable(80);
        // For an input the name after the semicolon sets the range: Art-Net gives 0..15 and the
        // offset, so 8 shows as 7, and the priority 100 in byte 9 stays hidden. The case below for
        // an output with the same protocol string expects the sACN range instead.
        setBlock(c.table, 2, 0x41, 4, 8, 0x33, 0, 0, 0, 100);
        c.title = inTitle.arg(2);
        c.uniMin = 0, c.uniMax = 15, c.uniShown = 7, c.subShown = true, c.prioShown = false;
        // Bit 6 and byte 5 of an input stay; a stored time-out 0 shows as
        // the minimum 1 but goes back as 0.
        c.afterNoop = c.table;
        cases << c;
    }
    {
        PortCase c = mk("Quennic out, sACN;Art-Net", 1, false, "sACN;Art-Net", false, false);
        c.table = busyTable(80);
        // As an output the first name counts, so the range is 1..65279, 8 is shown as 8 and the
        // sub-net is hidden. Merge byte 0x01 reads as Single here, while the new firmware uses the
        // same bit for Network.
        setBlock(c.table, 1, 0x01, 0, 8, 0x01);
        c.title = outTitle.arg(1);
        c.uniMin = 1, c.uniMax = 65279, c.uniShown = 8, c.subShown = false, c.merge = "Single";
        c.afterNoop = c.table;
        cases << c;
    }
    {
        PortCase c = mk("Quennic in, Art-Net;AVAB/IPX", 1, true, "Art-Net;AVAB/IPX");
        c.table = busyTable(80);
        // The mirror of the sACN;Art-Net input: the second name, AVAB/IPX, brings the range 1..12,
        // no offset, and a visible priority.
        setBlock(c.table, 1, 0x01, 2, 3, 0, 0, 0, 0, 50);
        c.title = inTitle.arg(1);
        c.uniMin = 1, c.uniMax = 12, c.uniShown = 3, c.subShown = true, c.prioShown = true;
        c.afterNoop = c.table; // byte 5 of an input and the time-out 0 stay
        cases << c;
    }
    {
        PortCase c = mk("Quennic out, Art-Net;AVAB/IPX", 3, false, "Art-Net;AVAB/IPX");
        c.table = busyTable(80);
        setBlock(c.table, 3, 0x01, 2, 3, 0x02);
        c.title = outTitle.arg(3);
        // The send name decides for an output: no offset for "Art-Net;...".
        c.uniMin = 0, c.uniMax = 15, c.uniShown = 3, c.merge = "Merge4";
        c.afterNoop = c.table;
        cases << c;
    }
    {
        PortCase c = mk("Quennic out, AVAB/UDP", 1, false, "AVAB/UDP");
        c.table = busyTable(80);
        // AVAB/UDP has its own limit of 32 and stores what it shows, so 20 stays 20.
        setBlock(c.table, 1, 0x01, 2, 20, 0x02);
        c.title = outTitle.arg(1);
        c.uniMin = 1, c.uniMax = 32, c.uniShown = 20, c.merge = "Merge4";
        c.afterNoop = c.table;
        cases << c;
    }
    {
        PortCase c = mk("Quennic in, ShowNet", 1, true, "ShowNet");
        c.table = busyTable(80);
        // Priority 250 is above the sACN limit of 200 but within the 255 that ShowNet allows (see
        // priorityClamp), so it must survive unclamped.
        setBlock(c.table, 1, 0x01, 0, 30, 0, 0, 0, 0, 250);
        c.title = inTitle.arg(1);
        c.uniMin = 1, c.uniMax = 36, c.uniShown = 30, c.subShown = false, c.prioShown = true;
        c.afterNoop = c.table; // byte 5 of an input and the time-out 0 stay
        cases << c;
    }
    {
        PortCase c = mk("gateway out 1, Art-Net, universe 300", 1, false, "Art-Net", true);
        // A gateway output needs 112 bytes: the 80 bytes of blocks and then eight transmit entries
        // of four bytes. Entry p starts at 80 + 4 * (p - 1) and holds the sub-net, the universe in
        // two bytes, high byte first, and the priority.
        c.table = busyTable(112);
        // The gateway reads merge bytes differently: 0xC3 is Merge4 here, and 0x04 is DMX-In1 in
        // the sACN case below, where a plain output has 0x10 for it.
        setBlock(c.table, 1, 0x01, 1, 300, 0xC3);
        c.table[80] = char(2);
        c.table[81] = char(0);
        c.table[82] = char(9);
        c.title = outTitle.arg(1);
        // The gateway's universe is one 16-bit number whatever the protocol.
        c.uniMin = 0, c.uniMax = 65279, c.uniShown = 300, c.merge = "Merge4";
        c.afterNoop = c.table; // 300 kept, transmit entry kept
        cases << c;
    }
    {
        PortCase c = mk("gateway out 6, sACN", 6, false, "sACN", true);
        c.table = busyTable(112);
        setBlock(c.table, 6, 0x01, 0, 7, 0x04);
        // Entry of port 6: 80 + 4 * 5 = 100. It holds sub-net 5, universe 44 and priority 120.
        // sACN hides the sub-net field, so the 5 must come back although the user cannot see it.
        c.table[100] = char(5);
        c.table[101] = char(0);
        c.table[102] = char(44);
        c.table[103] = char(120);
        c.title = outTitle.arg(6);
        c.uniMin = 1, c.uniMax = 65279, c.uniShown = 7, c.subShown = false, c.prioShown = true, c.merge = "DMX-In1";
        c.afterNoop = c.table; // the transmit sub-net stays, also where it is not shown
        cases << c;
    }
    {
        PortCase c = mk("gateway in 2", 2, true, "Art-Net", true);
        // A gateway input has no transmit entry, so the plain 80 bytes are enough. In the block,
        // byte 7 carries the time-out 5 and byte 9 the priority 0.
        c.table = busyTable(80);
        setBlock(c.table, 2, 0x01, 1, 4, 0, 5);
        c.title = inTitle.arg(2);
        c.uniMin = 0, c.uniMax = 65279, c.uniShown = 4, c.subShown = false, c.prioShown = false;
        // The hidden priority shows 0 as 1, but no edit writes it back.
        c.afterNoop = c.table;
        cases << c;
    }
    {
        PortCase c = mk("Solvane in, sACN", 1, true, "sACN");
        c.table = busyTable(80);
        // 1000 fills both universe bytes (3 and 232), so losing the high byte would show up as
        // 232.
        setBlock(c.table, 1, 0x01, 0, 1000, 0, 3, 0, 0, 100);
        c.title = inTitle.arg(1);
        c.uniMin = 1, c.uniMax = 65279, c.uniShown = 1000, c.subShown = false, c.prioShown = true;
        c.afterNoop = c.table;
        cases << c;
    }
    {
        PortCase c = mk("Ostavi out, sACN", 2, false, "sACN");
        c.table = busyTable(80);
        setBlock(c.table, 2, 0x01, 0, 1000, 0x02);
        c.title = outTitle.arg(2);
        c.uniMin = 1, c.uniMax = 65279, c.uniShown = 1000, c.subShown = false, c.merge = "Merge4";
        c.afterNoop = c.table;
        cases << c;
    }
    return cases;
}


// Named widgets that take the keyboard focus, in focus-chain order: the
// creation order of the form.
QStringList focusChain(QWidget *dialog)
{
    QStringList chain;
    // The focus chain is a ring through the window, so starting at the dialog and walking until it
    // comes round again visits each widget once. The test sits at the end of the loop because w
    // equals the dialog at the start.
    QWidget *w = dialog;
    do {
        w = w->nextInFocusChain();
        const QString name = w->objectName();
        // Keeps what the Tab key can reach. Strong and wheel focus contain the Tab bit, so testing
        // the bit and not equality keeps them too. Qt gives inner parts, such as the line edit of
        // a spin box, names that start with "qt_"; these and unnamed widgets are left out.
        if (w != dialog && (w->focusPolicy() & Qt::TabFocus) && !name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
            chain << name;
    } while (w != dialog);
    return chain;
}

} // namespace

// The form alone, with the dialog's slots.
class PortProbe : public QDialog
{
    Q_OBJECT
public:
    Ui::advancedportconfig ui;
    // Log of slot calls in the order they came; formState reads it to see which signals reached a
    // slot.
    QStringList calls;
    // setupUi connects slots by name: on_, then the object name, then the signal with matching
    // parameters. A renamed widget or slot still compiles and simply loses its connection, which
    // is why the slots below keep the exact names and signatures.
    PortProbe() { ui.setupUi(this); }

private slots:
    void on_Back_btn_clicked() { calls << "back"; }
    void on_Apply_btn_clicked() { calls << "apply"; }
    void on_RDMdisc_check_stateChanged(int) { calls << "rdmdisc"; }
    void on_prio_edit_textChanged(const QString &) { calls << "prio"; }
    void on_mergemode_cb_textHighlighted(const QString &) { calls << "merge"; }
    void on_mode_check_stateChanged(int) { calls << "mode"; }
};

// Qt Test runs the private slots in the order declared here. A slot ending in _data fills the rows
// for the test of the same name, and cleanup runs after each test function, once per row.
class TestAdvancedPortConfig : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void formFocusOrder();
    void formWidgets_data();
    void formWidgets();
    void formState();
    void formEnglish();

    void callers_data();
    void callers();
    void editsStayInOwnBlock();
    void inputUniverseOffset_data();
    void inputUniverseOffset();
    void priorityClamp_data();
    void priorityClamp();
    void untouchedPriority_data();
    void untouchedPriority();
    void rdmUnsupported();
    void titles_data();
    void titles();
    void powerOutput();
    void shortArrays_data();
    void shortArrays();
    void mergeListByKeysAndClick();
    void mergeListOldArtNetKeepsRange();
    void mergeListEmptiedAfterLock_data();
    void mergeListEmptiedAfterLock();
    void mergeListFixedAndApplyWhileOpen();
    void pressBeforeListChangesNothing();
    void backLeavesNothing();

private:
    // Owned by the test object and null unless formEnglish has run. As a member it can still be
    // removed by cleanup when a failed check makes formEnglish return early.
    QTranslator *translator = nullptr;
};

// Without this the English texts would stay installed, and later tests that compare German titles
// would fail. The pointer goes back to null so that the next call does not delete it twice.
void TestAdvancedPortConfig::cleanup()
{
    if (translator) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
        translator = nullptr;
    }
}

void TestAdvancedPortConfig::formWidgets_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("parent");
    // Empty for spin boxes, combo boxes and the line edit: formWidgets compares the text of
    // labels, buttons and group boxes and ignores the column for the rest. Trailing spaces, as in
    // "RDM  ", are part of the comparison.
    QTest::addColumn<QString>("text");
    const char *rows[][4] = {
        {"PSU_group", "QGroupBox", "advancedportconfig", "PSU"},
        {"label_5", "QLabel", "PSU_group", "Maximaler Strom"},
        {"Maxcurr_spin", "QDoubleSpinBox", "PSU_group", ""},
        {"label_6", "QLabel", "PSU_group", "Controlmode"},
        {"Controlmode_cb", "QComboBox", "PSU_group", ""},
        {"label_7", "QLabel", "PSU_group", "DMX-Kanal"},
        {"PSUchannel_spin", "QSpinBox", "PSU_group", ""},
        {"PSU_stat_lbl", "QLabel", "advancedportconfig", "Status:"},
        {"Apply_btn", "QPushButton", "advancedportconfig", "Übernehmen"},
        {"Back_btn", "QPushButton", "advancedportconfig", "Abbrechen"},
        {"mode_check", "QCheckBox", "advancedportconfig", "Netzwerkausgabe aktiviert"},
        {"label_2", "QLabel", "advancedportconfig", "Universe"},
        {"uni_spin", "QSpinBox", "advancedportconfig", ""},
        {"label_8", "QLabel", "advancedportconfig", "Subnet"},
        {"sub_spin", "QSpinBox", "advancedportconfig", ""},
        {"label", "QLabel", "advancedportconfig", "Mergemode"},
        {"mergemode_cb", "QComboBox", "advancedportconfig", ""},
        {"label_9", "QLabel", "advancedportconfig", "Verhalten ohne Signal"},
        {"Behav_cb", "QComboBox", "advancedportconfig", ""},
        {"RDM_check", "QCheckBox", "advancedportconfig", "RDM  "},
        {"RDMdisc_check", "QCheckBox", "advancedportconfig", "RDM-Discovery "},
        {"label_4", "QLabel", "advancedportconfig", "Priorität"},
        {"prio_edit", "QLineEdit", "advancedportconfig", ""},
        {"subtx_lbl", "QLabel", "advancedportconfig", "TX Subnet"},
        {"subtx_spin", "QSpinBox", "advancedportconfig", ""},
        {"unitx_lbl", "QLabel", "advancedportconfig", "TX Universe"},
        {"unitx_spin", "QSpinBox", "advancedportconfig", ""},
        {"label_3", "QLabel", "advancedportconfig", "Timeout"},
        {"timeout_spin", "QSpinBox", "advancedportconfig", ""},
    };
    // The literals contain umlauts and must be decoded as UTF-8; read as Latin-1, "Übernehmen"
    // would turn into eleven characters and not match.
    for (const auto &r : rows)
        QTest::newRow(r[0]) << QString::fromUtf8(r[0]) << QString::fromUtf8(r[1]) << QString::fromUtf8(r[2])
                            << QString::fromUtf8(r[3]);
}

void TestAdvancedPortConfig::formWidgets()
{
    QFETCH(QString, name);
    QFETCH(QString, cls);
    QFETCH(QString, parent);
    QFETCH(QString, text);
    PortProbe probe;
    QWidget *w = probe.findChild<QWidget *>(name);
    QVERIFY(w);
    // className gives the exact class, so a subclass put in place of, say, QSpinBox fails here
    // although a cast would accept it.
    QCOMPARE(QString::fromLatin1(w->metaObject()->className()), cls);
    QCOMPARE(w->parentWidget()->objectName(), parent);
    if (auto *l = qobject_cast<QLabel *>(w))
        QCOMPARE(l->text(), text);
    else if (auto *b = qobject_cast<QAbstractButton *>(w))
        QCOMPARE(b->text(), text);
    else if (auto *g = qobject_cast<QGroupBox *>(w))
        QCOMPARE(g->title(), text);
    // The form on its own hides and disables nothing. Which fields disappear depends on port,
    // direction and protocol and is checked on the real dialog in callers.
    QVERIFY(!w->isHidden());
    QVERIFY(w->isEnabled());
}

void TestAdvancedPortConfig::formState()
{
    PortProbe probe;
    auto &ui = probe.ui;
    QCOMPARE(probe.objectName(), QStringLiteral("advancedportconfig"));
    QCOMPARE(probe.windowTitle(), QStringLiteral("Erweiterte Portkonfiguration"));
    QCOMPARE(probe.size(), QSize(602, 360));
    QCOMPARE(probe.font().family(), QStringLiteral("Arial"));
    QCOMPARE(probe.font().pointSize(), 11);
    QCOMPARE(ui.Controlmode_cb->count(), 4);
    QCOMPARE(ui.Controlmode_cb->itemText(0), QStringLiteral("aus"));
    QCOMPARE(ui.Controlmode_cb->itemText(1), QStringLiteral("ein"));
    QCOMPARE(ui.Controlmode_cb->itemText(2), QStringLiteral("Sense"));
    QCOMPARE(ui.Behav_cb->count(), 3);
    QCOMPARE(ui.Behav_cb->itemText(0), QStringLiteral("aus"));
    QCOMPARE(ui.Behav_cb->itemText(1), QStringLiteral("ZERO"));
    QCOMPARE(ui.Behav_cb->itemText(2), QStringLiteral("HOLD"));
    // The form comes with one empty entry in the merge list; the words for a given merge byte have
    // to come from the dialog.
    QCOMPARE(ui.mergemode_cb->count(), 1);
    QCOMPARE(ui.mergemode_cb->itemText(0), QString());
    QVERIFY(!ui.mergemode_cb->isEditable());
    QCOMPARE(ui.mergemode_cb->minimumWidth(), 168);
    // These are the form's own limits. The dialog narrows them by protocol, for example to 0..15
    // for the old Art-Net, so changing them here does not change what callers expects.
    QCOMPARE(ui.uni_spin->minimum(), 1);
    QCOMPARE(ui.uni_spin->maximum(), 65279);
    QCOMPARE(ui.uni_spin->value(), 1);
    QCOMPARE(ui.unitx_spin->minimum(), 0);
    QCOMPARE(ui.sub_spin->maximum(), 15);
    QCOMPARE(ui.subtx_spin->maximum(), 15);
    QCOMPARE(ui.timeout_spin->minimum(), 1);
    QCOMPARE(ui.timeout_spin->maximum(), 10);
    QCOMPARE(ui.timeout_spin->suffix(), QStringLiteral("s"));
    QCOMPARE(ui.PSUchannel_spin->value(), 1);
    QCOMPARE(ui.PSUchannel_spin->maximum(), 512);
    QCOMPARE(ui.Maxcurr_spin->decimals(), 1);
    // QCOMPARE compares doubles with a small relative tolerance, so 0.1, which has no exact binary
    // form, can be written directly.
    QCOMPARE(ui.Maxcurr_spin->minimum(), 0.1);
    QCOMPARE(ui.Maxcurr_spin->maximum(), 10.0);
    QCOMPARE(ui.Maxcurr_spin->singleStep(), 0.1);
    QCOMPARE(ui.Maxcurr_spin->suffix(), QStringLiteral("A"));
    QCOMPARE(ui.prio_edit->maxLength(), 3);
    // A 0 in an input mask permits a digit but does not demand one, so one or two digits are valid
    // input too. That is also why the letter in "12a4" further down is dropped and 124 remains.
    QCOMPARE(ui.prio_edit->inputMask(), QStringLiteral("000"));
    QCOMPARE(ui.prio_edit->placeholderText(), QStringLiteral("100"));
    QCOMPARE(ui.mode_check->layoutDirection(), Qt::RightToLeft);
    QCOMPARE(ui.RDM_check->layoutDirection(), Qt::RightToLeft);
    QCOMPARE(ui.PSU_stat_lbl->font().pointSize(), 10);
    QVERIFY(ui.PSU_stat_lbl->font().italic());
    // The switching modes in the words the list shows.
    QCOMPARE(ui.label_6->toolTip(), tip({"Schaltverhalten:", "aus = PSU-Port ausgeschaltet",
                                         QString::fromUtf8("ein = PSU immer angeschaltet (ausschließlich für Servicezwecke!)"),
                                         QString::fromUtf8("Sense = automatisches Abschalten der PSU bei Überschreitung des Maximalstroms"),
                                         "DMX = PSU wird von DMX aktiviert"}));
    QTest::keyClicks(ui.prio_edit, QStringLiteral("12a4"));
    QCOMPARE(ui.prio_edit->text(), QStringLiteral("124"));
    for (QCheckBox *c : probe.findChildren<QCheckBox *>())
        QVERIFY(!c->isChecked());
    // Typing above called the priority slot; building the form called none.
    QCOMPARE(probe.calls.count(QStringLiteral("prio")), probe.calls.size());
    // A second form is needed for this check because the typing above has already filled the first
    // one's log.
    PortProbe fresh;
    QVERIFY(fresh.calls.isEmpty());
}

void TestAdvancedPortConfig::formEnglish()
{
    // Stored in the member before loading, so cleanup frees it even if load fails.
    translator = new QTranslator;
    QVERIFY(translator->load(QString::fromLatin1(kQm)));
    // Has to come before the form is built: setupUi fetches its texts once, and a form that
    // already exists keeps the German ones unless it is translated again.
    QCoreApplication::installTranslator(translator);
    PortProbe probe;
    auto &ui = probe.ui;
    QCOMPARE(probe.windowTitle(), QStringLiteral("Advanced Portconfiguration"));
    QCOMPARE(ui.label_5->text(), QStringLiteral("Maximum current"));
    QCOMPARE(ui.label_7->text(), QStringLiteral("DMX-Channel"));
    QCOMPARE(ui.Back_btn->text(), QStringLiteral("Cancel"));
    QCOMPARE(ui.Apply_btn->text(), QStringLiteral("Apply"));
    QCOMPARE(ui.mode_check->text(), QStringLiteral("Network activated"));
    QCOMPARE(ui.label_9->text(), QStringLiteral("Data loss behavior"));
    QCOMPARE(ui.label_4->text(), QStringLiteral("Priority"));
    QCOMPARE(ui.label_7->toolTip(), tip({"DMX-address that controls the output of the PSU-Port"}));
    QCOMPARE(ui.mode_check->toolTip(), tip({"Activate network output of physical DMX-signal"}));
    QCOMPARE(ui.RDMdisc_check->toolTip(), tip({"Detection of RDM-Devices connected to this DMX-Port"}));
    QCOMPARE(ui.Behav_cb->toolTip(), tip({"OFF = Port ends data transmission after signal is lost",
                                          "ZERO = Port sets all values to 0 and continues transmission after signal is lost",
                                          "HOLD = Port keeps transmitting last known values after signal is lost"}));
    QCOMPARE(ui.label_6->toolTip(), tip({"Switching behavior:", "OFF = PSU-Port turned off", "ON = PSU always on (only for Service!)",
                                         "Sense = Turn off PSU automatically when maximum current is exceeded",
                                         "DMX = PSU is activated by DMX"}));
    // Some texts read the same in both languages, so this line alone would not prove that the
    // translation is active.
    QCOMPARE(ui.RDM_check->text(), QStringLiteral("RDM  "));
    QCOMPARE(ui.Controlmode_cb->itemText(0), QStringLiteral("OFF"));
    QCOMPARE(ui.Controlmode_cb->itemText(1), QStringLiteral("ON"));
    QCOMPARE(ui.Behav_cb->itemText(0), QStringLiteral("OFF"));
    QCOMPARE(ui.label->text(), QStringLiteral("Mergemode"));

    // The dialog composes its title in code and not in the form, so the translation of "Port 1
    // physical OUT" is checked on the dialog itself. The table has the full 80 bytes and a valid
    // block 1.
    QByteArray table(80, '\0');
    setBlock(table, 1, 0x01, 0, 1, 0x02);
    advancedportconfig dlg(nullptr, table, 1, false, "sACN", nullptr, false, false);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Advanced Portconfiguration Port 1 physical OUT"));
}

void TestAdvancedPortConfig::callers_data()
{
    QTest::addColumn<int>("index");
    const QList<PortCase> cases = portCases();
    // The row carries a position instead of the case itself; the name only labels the row in the
    // test log.
    for (int i = 0; i < cases.size(); ++i)
        QTest::newRow(qPrintable(cases[i].name)) << i;
}

// Builds the dialog for one case, compares what it shows, and then clicks Apply without touching a
// field. The order matters: the look at portBytes before Apply proves that filling the fields
// writes nothing, and the one after it that reading them back is lossless.
void TestAdvancedPortConfig::callers()
{
    QFETCH(int, index);
    const PortCase c = portCases().at(index);
    advancedportconfig dlg(nullptr, c.table, c.port, c.input, c.protocol, nullptr, c.gateway, c.newFirmware);
    QCOMPARE(dlg.windowTitle(), c.title);
    QSpinBox *uni = child<QSpinBox>(&dlg, "uni_spin");
    QCOMPARE(uni->maximum(), c.uniMax);
    if (c.uniReported.isEmpty()) {
        QCOMPARE(uni->minimum(), c.uniMin);
        QCOMPARE(uni->value(), c.uniShown);
    } else {
        // A QSpinBox can display a text of its own only at its minimum, so one position is added
        // below the range. For universe 300 with range 1..255 the field runs from 0 to 255, stands
        // at 0 and reads "vom Gerät: 300".
        QCOMPARE(uni->minimum(), c.uniMin - 1);
        QCOMPARE(uni->value(), uni->minimum());
        QCOMPARE(uni->text(), c.uniReported);
    }
    QCOMPARE(shown(&dlg, "sub_spin"), c.subShown);
    QCOMPARE(shown(&dlg, "prio_edit"), c.prioShown);
    // The visibility rules in short: merge mode for outputs, signal loss for outputs that are not
    // on a gateway, time-out for inputs, the transmit fields for gateway outputs. The supply group
    // stays hidden here because no supply record is passed.
    QCOMPARE(shown(&dlg, "mergemode_cb"), !c.input);
    QCOMPARE(shown(&dlg, "Behav_cb"), !c.input && !c.gateway);
    QCOMPARE(shown(&dlg, "timeout_spin"), c.input);
    QCOMPARE(shown(&dlg, "unitx_spin"), c.gateway && !c.input);
    QCOMPARE(shown(&dlg, "PSU_group"), false);
    if (!c.input)
        QCOMPARE(child<QComboBox>(&dlg, "mergemode_cb")->currentText(), c.merge);
    QCOMPARE(dlg.portBytes, c.table);

    apply(&dlg);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    // Checked before the loop below, which indexes both arrays up to the table's size.
    QCOMPARE(dlg.portBytes.size(), c.table.size());
    if (dlg.portBytes != c.afterNoop) {
        // Lists the offsets that differ, which tells more than a failed comparison of two long
        // arrays. The cast to quint8 prints 0xA3 as 163 and not as a negative number.
        for (int i = 0; i < c.table.size(); ++i)
            if (dlg.portBytes[i] != c.afterNoop[i])
                qWarning("byte %d: %d, expected %d", i, quint8(dlg.portBytes[i]), quint8(c.afterNoop[i]));
        QFAIL("an untouched Apply changed a byte");
    }
}

void TestAdvancedPortConfig::editsStayInOwnBlock()
{
    // Quennic output 2, Art-Net old firmware: universe 6 and sub-net 3 typed.
    QByteArray table = busyTable(80);
    setBlock(table, 2, 0x01, 1, 2, 0x02);
    advancedportconfig dlg(nullptr, table, 2, false, "Art-Net", nullptr, false, false);
    child<QSpinBox>(&dlg, "uni_spin")->setValue(6);
    child<QSpinBox>(&dlg, "sub_spin")->setValue(3);
    child<QComboBox>(&dlg, "Behav_cb")->setCurrentText("ZERO");
    // Adds 0x80 to the flags: 0x01 becomes the 0x81 expected in byte 10.
    child<QCheckBox>(&dlg, "RDM_check")->setChecked(true);
    apply(&dlg);
    // Starts from the input table, so each byte not named below must come back unchanged, the
    // other seven blocks included.
    QByteArray expected = table;
    expected[10] = char(0x81);
    expected[11] = char(3);
    expected[12] = char(0);
    expected[13] = char(7); // shown 6 is stored 7 up to 2.09
    // Block byte 7, the behaviour on signal loss. ZERO is stored as 2 although it is entry 1 of
    // the list, so the stored value must not be taken from the list index.
    expected[17] = char(2); // the merge byte 0x02 was not touched
    QCOMPARE(dlg.portBytes, expected);

    // Gateway output 3, Art-Net: transmit entry at 88, no offset either way.
    QByteArray image = busyTable(112);
    setBlock(image, 3, 0x01, 0, 4, 0);
    // Port 3: 80 + 4 * 2 = 88. The entry's universe 12 must show as 12, unlike the old Art-Net
    // node above, where a stored 7 shows as 6.
    image[88] = char(1);
    image[89] = char(0);
    image[90] = char(12);
    advancedportconfig gw(nullptr, image, 3, false, "Art-Net", nullptr, true, false);
    QCOMPARE(child<QSpinBox>(&gw, "unitx_spin")->value(), 12);
    QCOMPARE(child<QSpinBox>(&gw, "subtx_spin")->value(), 1);
    child<QSpinBox>(&gw, "unitx_spin")->setValue(13);
    apply(&gw);
    QByteArray gwExpected = image;
    // Low byte of the transmit universe, 88 + 2. The receive universe 4 in bytes 22 and 23 must
    // not follow the edit.
    gwExpected[90] = char(13);
    gwExpected[25] = char(0); // gateway merge text "" encodes as 0
    QCOMPARE(gw.portBytes, gwExpected);
}

void TestAdvancedPortConfig::inputUniverseOffset_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("shownValue");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<bool>("fieldsEnabled");
    QTest::newRow("5 shows 4") << 5 << 4 << true << true;
    QTest::newRow("1 shows 0") << 1 << 0 << true << true;
    QTest::newRow("0 is off") << 0 << 0 << false << false;
}

void TestAdvancedPortConfig::inputUniverseOffset()
{
    QFETCH(int, stored);
    QFETCH(int, shownValue);
    QFETCH(bool, ticked);
    QFETCH(bool, fieldsEnabled);
    QByteArray table(80, '\0');
    // Flag 0x01 is set in all three rows, so the unticked box in the last row can only come from
    // the stored universe 0.
    setBlock(table, 1, 0x01, 0, stored, 0, 4);
    advancedportconfig dlg(nullptr, table, 1, true, "Art-Net", nullptr, false, false);
    QCOMPARE(child<QSpinBox>(&dlg, "uni_spin")->value(), shownValue);
    QCOMPARE(child<QCheckBox>(&dlg, "mode_check")->isChecked(), ticked);
    QCOMPARE(child<QSpinBox>(&dlg, "uni_spin")->isEnabled(), fieldsEnabled);
    QCOMPARE(child<QSpinBox>(&dlg, "sub_spin")->isEnabled(), fieldsEnabled);
    apply(&dlg);
    // The way back adds the one again: shown 4 is stored as 5 and shown 0 as 1. An input that is
    // off also shows 0 but must be stored as 0, so Apply has to tell the two zeros apart by the
    // tick.
    QCOMPARE((quint8(dlg.portBytes[2]) << 8) | quint8(dlg.portBytes[3]), stored);

    // Ticking the box on an off input and choosing a universe switches it on.
    if (!ticked) {
        // A new dialog, because the first one has already been accepted.
        advancedportconfig on(nullptr, table, 1, true, "Art-Net", nullptr, false, false);
        child<QCheckBox>(&on, "mode_check")->setChecked(true);
        QVERIFY(child<QSpinBox>(&on, "uni_spin")->isEnabled());
        child<QSpinBox>(&on, "uni_spin")->setValue(3);
        apply(&on);
        // Shown 3 plus the offset of one.
        QCOMPARE(int(quint8(on.portBytes[3])), 4);
    }
}

void TestAdvancedPortConfig::priorityClamp_data()
{
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shownText");
    // The limit depends on the protocol: 255 for ShowNet, 200 for sACN. The last row lies below
    // both and must pass unchanged.
    QTest::newRow("ShowNet 300") << "ShowNet" << "300" << "255";
    QTest::newRow("sACN 250") << "sACN" << "250" << "200";
    QTest::newRow("sACN 150") << "sACN" << "150" << "150";
}

void TestAdvancedPortConfig::priorityClamp()
{
    QFETCH(QString, protocol);
    QFETCH(QString, typed);
    QFETCH(QString, shownText);
    QByteArray table(80, '\0');
    setBlock(table, 1, 0x01, 0, 9, 0, 2, 0, 0, 100);
    advancedportconfig dlg(nullptr, table, 1, true, protocol, nullptr, false, false);
    QLineEdit *prio = child<QLineEdit>(&dlg, "prio_edit");
    QCOMPARE(prio->text(), QStringLiteral("100"));
    // The field holds three characters at most and already contains "100"; without the selection
    // the typed digits would not replace it.
    prio->selectAll();
    QTest::keyClicks(prio, typed);
    QCOMPARE(prio->text(), shownText);
    prio->selectAll();
    QTest::keyClick(prio, Qt::Key_Backspace);
    // Emptying the field does not leave it blank: it falls back to 1, the lowest value a user can
    // enter.
    QCOMPARE(prio->text(), QStringLiteral("1"));
    // A text set from code has to pass the same limit as typed keys: 300 on ShowNet must reach
    // byte 9 as 255.
    prio->setText(typed);
    apply(&dlg);
    QCOMPARE(int(quint8(dlg.portBytes[9])), shownText.toInt());
    // The priority takes up byte 9 alone; its neighbour stays 0.
    QCOMPARE(int(quint8(dlg.portBytes[8])), 0);
}

void TestAdvancedPortConfig::untouchedPriority_data()
{
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<bool>("gateway");
    QTest::addColumn<bool>("input");
    QTest::addColumn<int>("port");
    // The priority byte: byte 9 of an input block, byte 3 of a gateway
    // output's transmit entry.
    QTest::addColumn<int>("at");
    // Empty means that the field is left alone, so the stored 0 must come back.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("written");
    // A stored 0 shows as the device's 0, named in the tool tip; only a
    // user's edit writes the field (1 typed too).
    QTest::newRow("Art-Net in, hidden") << "Art-Net" << false << true << 1 << 9 << "" << 0;
    QTest::newRow("sACN;Art-Net in, hidden") << "sACN;Art-Net" << false << true << 2 << 19 << "" << 0;
    QTest::newRow("gateway Art-Net in, hidden") << "Art-Net" << true << true << 2 << 19 << "" << 0;
    QTest::newRow("gateway sACN out, transmit") << "sACN" << true << false << 6 << 103 << "" << 0;
    QTest::newRow("sACN in, shown untouched") << "sACN" << false << true << 1 << 9 << "" << 0;
    // The delicate row: 1 is also the lowest valid priority, so an Apply that took 1 for "not
    // edited" would drop the user's entry and write 0.
    QTest::newRow("sACN in, 1 typed") << "sACN" << false << true << 1 << 9 << "1" << 1;
    QTest::newRow("sACN in, 50 typed") << "sACN" << false << true << 1 << 9 << "50" << 50;
    QTest::newRow("gateway sACN out, 120 typed") << "sACN" << true << false << 6 << 103 << "120" << 120;
}

void TestAdvancedPortConfig::untouchedPriority()
{
    QFETCH(QString, protocol);
    QFETCH(bool, gateway);
    QFETCH(bool, input);
    QFETCH(int, port);
    QFETCH(int, at);
    QFETCH(QString, typed);
    QFETCH(int, written);
    // Only a gateway output carries the transmit entries; a gateway input is served by the 80
    // bytes of blocks.
    QByteArray table(gateway && !input ? 112 : 80, '\0');
    // On, universe 5, time-out 2, priority 0.
    setBlock(table, port, 0x01, 0, 5, input ? 0 : 0x02, 2);
    advancedportconfig dlg(nullptr, table, port, input, protocol, nullptr, gateway, false);
    QLineEdit *prio = child<QLineEdit>(&dlg, "prio_edit");
    QCOMPARE(prio->text(), QStringLiteral("0"));
    if (!typed.isEmpty()) {
        prio->selectAll();
        QTest::keyClicks(prio, typed);
        // The limit is applied while typing, so this also shows that no digit was changed on the
        // way to "120".
        QCOMPARE(prio->text(), typed);
    }
    apply(&dlg);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(int(quint8(dlg.portBytes[at])), written);
}

void TestAdvancedPortConfig::rdmUnsupported()
{
    QByteArray table(80, '\0');
    setBlock(table, 1, 0xC1, 0, 5, 0x02);
    advancedportconfig dlg(nullptr, table, 1, false, "sACN", nullptr, false, false);
    // Set after construction and before show, so the dialog has to take it into account when it is
    // shown and not just in its constructor.
    dlg.rdmSupported = false;
    dlg.show();
    QVERIFY(child<QCheckBox>(&dlg, "RDM_check")->isHidden());
    QVERIFY(child<QCheckBox>(&dlg, "RDMdisc_check")->isHidden());
    // The boxes are unticked while the device's bits are set. An Apply that simply copied the
    // boxes would turn 0xC1 into 0x01.
    QVERIFY(!child<QCheckBox>(&dlg, "RDM_check")->isChecked());
    apply(&dlg);
    // The hidden boxes write nothing: the device's RDM bits stay.
    QCOMPARE(int(quint8(dlg.portBytes[0])), 0xC1);
}

void TestAdvancedPortConfig::titles_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("gateway");
    QTest::addColumn<QString>("title");
    // The three rows share the flags 0x03 in block 3. A plain output 3 is then titled as a dimmer,
    // a gateway output 3 is not, and port 7 is a power output that takes the number of its data
    // port, 7 - 4 = 3.
    QTest::newRow("output 3 dimmer") << 3 << false << "Erweiterte Portkonfiguration Dimmer";
    QTest::newRow("power output 7") << 7 << false << "Erweiterte Portkonfiguration Port 3 physischer OUT";
    QTest::newRow("gateway output 3") << 3 << true << "Erweiterte Portkonfiguration Port 3 physischer OUT";
}

void TestAdvancedPortConfig::titles()
{
    QFETCH(int, port);
    QFETCH(bool, gateway);
    QFETCH(QString, title);
    QByteArray table(gateway ? 112 : 80, '\0');
    // Byte 20 is the flags byte of block 3.
    table[20] = char(0x03);
    advancedportconfig dlg(nullptr, table, port, false, "sACN", nullptr, gateway, false);
    QCOMPARE(dlg.windowTitle(), title);
}

void TestAdvancedPortConfig::powerOutput()
{
    QByteArray table = busyTable(80);
    setBlock(table, 2, 0x01, 0, 9, 0x02);
    PSUSetup psu;
    psu.setMax_Current(2.5f);
    psu.setCtrlmode(2);
    psu.setChannel(17);
    psu.setStatus(QStringLiteral("1537"));
    psu.setSec_voltage(23.5f);
    psu.setCurrent_PSU(1.25f);
    // Ports 5 to 8 are the power side of ports 1 to 4, so port 6 is titled Port 2. The record is
    // passed by address, and Apply writes into it directly; it has to outlive the dialog.
    advancedportconfig dlg(nullptr, table, 6, false, "sACN", &psu, false, false);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Erweiterte Portkonfiguration Port 2 physischer OUT"));
    QVERIFY(shown(&dlg, "PSU_group"));
    // 2.5, like the other test values 23.5 and 1.25, is exact in both float and double, so no
    // rounding gets between the record and the field.
    QCOMPARE(child<QDoubleSpinBox>(&dlg, "Maxcurr_spin")->value(), 2.5);
    QCOMPARE(child<QComboBox>(&dlg, "Controlmode_cb")->currentIndex(), 2);
    QCOMPARE(child<QSpinBox>(&dlg, "PSUchannel_spin")->value(), 17);
    QCOMPARE(child<QLabel>(&dlg, "PSU_stat_lbl")->text(),
             QString::fromUtf8("Messwerte: Primäre 24V <  2V,\nErgebnis: keine Last, normale Last\n"
                               "Sekundäre Spannung: 23.50V\nPSU Strom: 1.25A"));
    child<QComboBox>(&dlg, "Controlmode_cb")->setCurrentIndex(3);
    child<QSpinBox>(&dlg, "PSUchannel_spin")->setValue(200);
    apply(&dlg);
    QCOMPARE(psu.getCtrlmode(), quint8(3));
    QCOMPARE(psu.getChannel(), 200);
    // Not edited, so the current limit must come back unchanged next to the two new values.
    QCOMPARE(psu.getMax_Current(), 2.5f);
    // Supply settings live in the record alone; changing them must leave the port table as it was.
    QCOMPARE(dlg.portBytes, table);

    // A control mode outside the list is kept.
    PSUSetup odd;
    // The list has four entries, 0 to 3, so 9 cannot be selected. Writing the list index back on
    // Apply would replace the device's value with one that nobody chose.
    odd.setCtrlmode(9);
    advancedportconfig oddDlg(nullptr, table, 5, false, "sACN", &odd, false, false);
    apply(&oddDlg);
    QCOMPARE(odd.getCtrlmode(), quint8(9));

    // Port 5 without a record: no supply rows, Apply writes the block only.
    advancedportconfig bare(nullptr, table, 5, false, "sACN", nullptr, false, false);
    QVERIFY(!shown(&bare, "PSU_group"));
    apply(&bare);
    QCOMPARE(bare.result(), int(QDialog::Accepted));
}

void TestAdvancedPortConfig::shortArrays_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("gateway");
    QTest::addColumn<bool>("input");
    // The sizes needed are 80 bytes, or 112 for a gateway output. 79 is one byte short of block 8,
    // and 80 lacks the gateway's transmit entries.
    QTest::newRow("empty") << 0 << false << false;
    QTest::newRow("79") << 79 << false << true;
    QTest::newRow("gateway output image 80") << 80 << true << false;
}

void TestAdvancedPortConfig::shortArrays()
{
    QFETCH(int, size);
    QFETCH(bool, gateway);
    QFETCH(bool, input);
    const QByteArray table(size, '\x01');
    // Port 8 is the last one, so its block at 70..79 and its transmit entry at 108..111 reach
    // furthest. A missing size check would read past the end here first.
    advancedportconfig dlg(nullptr, table, 8, input, "Art-Net", nullptr, gateway, false);
    QVERIFY(!child<QPushButton>(&dlg, "Apply_btn")->isEnabled());
    apply(&dlg);
    // Rejected is also the value of a dialog that has not finished, so this says that the click
    // did not accept it.
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QCOMPARE(dlg.portBytes, table);
}

void TestAdvancedPortConfig::mergeListByKeysAndClick()
{
    // Output 3 of a node whose ports 1 and 2 are inputs, 3 and 4 outputs.
    QByteArray table(80, '\0');
    // 0x3F is made of 0x0F for Merge4, 0x10 for DMX-In1 and 0x20 for DMX-In2.
    setBlock(table, 3, 0x01, 0, 5, 0x3F);
    setBlock(table, 4, 0x01, 0, 6, 0x00);
    advancedportconfig dlg(nullptr, table, 3, false, "sACN", nullptr, false, false);
    // The list can only report itself visible while its dialog is on screen.
    dlg.show();
    QComboBox *merge = child<QComboBox>(&dlg, "mergemode_cb");
    QCOMPARE(merge->currentText(), QStringLiteral("Merge4;DMX-In1;DMX-In2"));
    // Emits the signal by hand instead of opening the combo box's own popup, whose timing would
    // depend on the platform. The dialog answers by putting its tick list in place.
    Q_EMIT merge->textHighlighted(merge->currentText());
    auto *list = dlg.findChild<QListWidget *>();
    QVERIFY(list && list->isVisible());
    // While the tick list is open the combo box is empty; its text is put together again when the
    // list closes.
    QCOMPARE(merge->count(), 0);
    QStringList texts;
    QList<bool> ticks;
    for (int i = 0; i < list->count(); ++i) {
        texts << list->item(i)->text();
        ticks << (list->item(i)->checkState() == Qt::Checked);
    }
    QCOMPARE(texts, QStringList({"Single", "Merge4", "DMX-In1", "DMX-In2"}));
    QCOMPARE(ticks, QList<bool>({false, true, true, true}));

    // Untick Merge4 and DMX-In1 by keyboard, then click the dialog.
    for (int row : {1, 2}) {
        // The space key toggles the current item, so the row must be made current first.
        list->setCurrentRow(row);
        QTest::keyClick(list->viewport(), Qt::Key_Space);
    }
    QCOMPARE(list->item(1)->checkState(), Qt::Unchecked);
    // A point in the corner of the dialog, outside the list. The press closes the list and turns
    // the ticks into the merge text.
    QTest::mouseClick(&dlg, Qt::LeftButton, {}, QPoint(2, 2));
    QVERIFY(!list->isVisible());
    QCOMPARE(merge->currentText(), QStringLiteral("DMX-In2"));
    QSpinBox *uni = child<QSpinBox>(&dlg, "uni_spin");
    // With nothing but a DMX input as source there is no network universe to choose, so the field
    // is locked to the range 0..0.
    QCOMPARE(uni->maximum(), 0);
    QCOMPARE(uni->value(), 0);
    apply(&dlg);
    // Block 3 starts at 20, so byte 25 is its merge byte; DMX-In2 alone leaves 0x20.
    QCOMPARE(int(quint8(dlg.portBytes[25])), 0x20);
}

void TestAdvancedPortConfig::mergeListOldArtNetKeepsRange()
{
    QByteArray table(80, '\0');
    setBlock(table, 1, 0x01, 0, 3, 0x20); // DMX-In2 only: locked at 0
    advancedportconfig dlg(nullptr, table, 1, false, "Art-Net", nullptr, false, false);
    dlg.show();
    QSpinBox *uni = child<QSpinBox>(&dlg, "uni_spin");
    // The lock already applies when the dialog opens with such a merge byte, not only after the
    // list was used.
    QCOMPARE(uni->maximum(), 0);
    QComboBox *merge = child<QComboBox>(&dlg, "mergemode_cb");
    Q_EMIT merge->textHighlighted(QString());
    auto *list = dlg.findChild<QListWidget *>();
    list->setCurrentRow(1); // Merge4
    QTest::keyClick(list->viewport(), Qt::Key_Space);
    QTest::mouseClick(&dlg, Qt::LeftButton, {}, QPoint(2, 2));
    // The words follow the order of the list, not the order of ticking: Merge4 was ticked last and
    // still comes first.
    QCOMPARE(merge->currentText(), QStringLiteral("Merge4;DMX-In2"));
    // The protocol's range, not 1..65279.
    QCOMPARE(uni->minimum(), 0);
    QCOMPARE(uni->maximum(), 15);
    uni->setValue(9);
    apply(&dlg);
    // Shown 9 is stored as 10. The offset must still be there after the lock is lifted.
    QCOMPARE(int(quint8(dlg.portBytes[3])), 10);
    // 0x0F for Merge4 plus 0x20 for DMX-In2.
    QCOMPARE(int(quint8(dlg.portBytes[5])), 0x2F);
}

void TestAdvancedPortConfig::mergeListEmptiedAfterLock_data()
{
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<int>("shownUniverse");
    QTest::addColumn<int>("storedUniverse");
    // Old Art-Net: the range stays 0..15 and a shown 0 is universe 0
    // (stored 1); sACN: the range goes back to 1..65279.
    QTest::newRow("Art-Net 2.09") << "Art-Net" << 0 << 1;
    QTest::newRow("sACN") << "sACN" << 1 << 1;
}

void TestAdvancedPortConfig::mergeListEmptiedAfterLock()
{
    QFETCH(QString, protocol);
    QFETCH(int, shownUniverse);
    QFETCH(int, storedUniverse);
    QByteArray table(80, '\0');
    setBlock(table, 1, 0x01, 0, 3, 0x20); // DMX-In2 only: locked at 0
    advancedportconfig dlg(nullptr, table, 1, false, protocol, nullptr, false, false);
    dlg.show();
    QSpinBox *uni = child<QSpinBox>(&dlg, "uni_spin");
    QCOMPARE(uni->maximum(), 0);
    QComboBox *merge = child<QComboBox>(&dlg, "mergemode_cb");
    Q_EMIT merge->textHighlighted(QString());
    auto *list = dlg.findChild<QListWidget *>();
    QVERIFY(list);
    // Searched by text, so the test does not depend on the row at which the entry stands.
    const QList<QListWidgetItem *> in2 = list->findItems(QStringLiteral("DMX-In2"), Qt::MatchExactly);
    QCOMPARE(in2.size(), 1);
    QCOMPARE(in2[0]->checkState(), Qt::Checked);
    list->setCurrentItem(in2[0]);
    QTest::keyClick(list->viewport(), Qt::Key_Space);
    QTest::mouseClick(&dlg, Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(merge->currentText(), QString());
    // The universe 3 from the table does not return when the lock is lifted: the field moves from
    // 0 to the nearest value of its new range, 0 for Art-Net and 1 for sACN.
    QCOMPARE(uni->value(), shownUniverse);
    apply(&dlg);
    // No merge word, but a network universe: "Merge4".
    QCOMPARE((int(quint8(dlg.portBytes[2])) << 8) | quint8(dlg.portBytes[3]), storedUniverse);
    QCOMPARE(int(quint8(dlg.portBytes[5])), 15);
}

void TestAdvancedPortConfig::mergeListFixedAndApplyWhileOpen()
{
    QByteArray table(80, '\0');
    // Merge byte 0 means HTP without Network on the new firmware, so the stored 40 is not shown.
    setBlock(table, 2, 0x01, 0, 40, 0x00); // "HTP": universe forced to 0
    advancedportconfig dlg(nullptr, table, 2, false, "sACN", nullptr, false, true);
    // Like rdmSupported, a public member to be set between construction and show.
    dlg.fixedMergeMode = true;
    dlg.show();
    QSpinBox *uni = child<QSpinBox>(&dlg, "uni_spin");
    QCOMPARE(uni->value(), 0);
    QComboBox *merge = child<QComboBox>(&dlg, "mergemode_cb");
    QCOMPARE(merge->currentText(), QStringLiteral("HTP"));
    Q_EMIT merge->textHighlighted(QString());
    auto *list = dlg.findChild<QListWidget *>();
    QCOMPARE(list->item(0)->text(), QStringLiteral("Network"));
    for (int row : {0, 1}) {
        list->setCurrentRow(row);
        QTest::keyClick(list->viewport(), Qt::Key_Space);
    }
    // Apply while the list is open takes the ticks as they are.
    QCOMPARE(list->item(1)->text(), QStringLiteral("DMX-In1"));
    // No click on the dialog comes before this, so Apply itself must see to it that the ticks are
    // read; the combo box is still empty at this moment.
    apply(&dlg);
    // Network is 0x01 and DMX-In1 is 0x10; byte 15 is the merge byte of block 2.
    QCOMPARE(int(quint8(dlg.portBytes[15])), 0x11);
}

void TestAdvancedPortConfig::pressBeforeListChangesNothing()
{
    QByteArray table(80, '\0');
    setBlock(table, 1, 0x01, 0, 4, 0x02);
    advancedportconfig dlg(nullptr, table, 1, false, "sACN", nullptr, false, false);
    // The same click that closes an open list, here before one exists. The dialog must not rebuild
    // the merge text from a missing list, or Merge4 would be lost.
    QTest::mouseClick(&dlg, Qt::LeftButton, {}, QPoint(2, 2));
    QComboBox *merge = child<QComboBox>(&dlg, "mergemode_cb");
    QCOMPARE(merge->currentText(), QStringLiteral("Merge4"));
    QCOMPARE(merge->count(), 2);
}

void TestAdvancedPortConfig::backLeavesNothing()
{
    QByteArray table = busyTable(80);
    advancedportconfig dlg(nullptr, table, 1, false, "sACN", nullptr, false, false);
    // The new value lives in the spin box until Apply; Back must leave portBytes as it was passed
    // in, so a caller may read it after either button.
    child<QSpinBox>(&dlg, "uni_spin")->setValue(77);
    QTest::mouseClick(child<QPushButton>(&dlg, "Back_btn"), Qt::LeftButton);
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QCOMPARE(dlg.portBytes, table);
}

void TestAdvancedPortConfig::formFocusOrder()
{
    PortProbe probe;
    // Pins the order in which Tab moves through the form. It is not the order on screen in all
    // places: sub_spin, for instance, comes before uni_spin. Moving a widget within the form file
    // or adding a tab order changes this list.
    QCOMPARE(focusChain(&probe), QStringList({"Controlmode_cb", "Maxcurr_spin", "PSUchannel_spin", "Back_btn", "Apply_btn", "mode_check", "sub_spin", "uni_spin", "mergemode_cb", "Behav_cb", "RDMdisc_check", "RDM_check", "prio_edit", "subtx_spin", "unitx_spin", "timeout_spin"}));
}

// Supplies main with a QApplication, which the widgets need. The moc file is included below
// because classes with Q_OBJECT are defined in this source file and not in a header.
QTEST_MAIN(TestAdvancedPortConfig)
#include "test_advancedportconfig.moc"
