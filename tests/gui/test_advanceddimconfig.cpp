// The dimmer parameter dialog: its form and the dialog on a dimmer copy.
// Each row compares every dimmer field before and after, so both what OK
// writes and what Cancel leaves alone are pinned.

#include "dialogs/advanceddimconfig.h"
#include "model/devices/clone.h"
#include "model/devices/products.h"
#include "ui_advanceddimconfig.h"

#include <QtTest>

#include <QPushButton>
#include <QTranslator>

#include <memory>

namespace {

// Path inside the Qt resource system, so the translation has to be compiled into the test binary;
// formEnglish() fails at its load() check when it isn't there.
constexpr auto kQm = ":/PlexivanceNova_eng_US.qm";

// toolTip() returns the raw rich text, so an expected tip has to carry the same markup as the
// form, down to the spaces inside the style attribute. The plain sentence goes in at %1.
QString tipHtml(const QString &line)
{
    return QStringLiteral("<html><head/><body><p><span style=\" font-size:10pt;\">%1</span></p></body></html>").arg(line);
}

// Numbers go through toInt(), so negative and oversized values such as -12932 reach the setter as
// they stand; only Freq_Adjust is narrowed to quint8. QFAIL returns from this helper alone: an
// unknown key marks the test as failed, but the caller carries on with its next pair.
void setField(Dravin *d, const QString &key, const QString &v)
{
    if (key == "Dim_type") d->setDim_type(v);
    else if (key == "Freq_Adjust") d->setFreq_Adjust(quint8(v.toInt()));
    else if (key == "Voltage_nom") d->setVoltage_nom(v.toInt());
    else if (key == "Max_Current1") d->setMax_Current1(v.toInt());
    else if (key == "Max_Current2") d->setMax_Current2(v.toInt());
    else if (key == "Max_Current3") d->setMax_Current3(v.toInt());
    else if (key == "Max_Current") d->setMax_Current(v.toInt());
    else if (key == "Sync_Time") d->setSync_Time(v.toInt());
    else if (key == "Jit_Time") d->setJit_Time(v.toInt());
    else if (key == "Fan_Control") d->setFan_Control(v);
    else QFAIL(qPrintable("unknown field " + key));
}

// Applies "key=value" pairs from left to right, so a later pair overrides an earlier one: a base
// list with Max_Current1=63 followed by Max_Current1=90 ends at 90. Empty parts are skipped, which
// allows a trailing bar and makes an empty list a no-op.
void applyFields(Dravin *d, const QString &list)
{
    for (const QString &pair : list.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        // Only the first equals sign separates. "Fan_Control=" therefore gives an empty value,
        // which is stored as an empty string and not skipped.
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        setField(d, pair.left(eq), pair.mid(eq + 1));
    }
}

// "L1:90", "sum:57", "fan:1 Cool", "freq:0", "nominal:230".
void act(QDialog *dlg, const QString &step)
{
    // The split is at the first colon, so "fan:1+2 Full" yields "fan" and "1+2 Full".
    const qsizetype colon = step.indexOf(QLatin1Char(':'));
    const QString what = step.left(colon);
    const QString arg = step.mid(colon + 1);
    // Widgets are looked up by object name at any depth below the dialog. The result is used
    // without a null check, so renaming a spin box in the form means changing the name here as
    // well.
    auto spin = [&](const char *n) { return dlg->findChild<QSpinBox *>(QLatin1String(n)); };
    // These steps use the widgets' own setters, which obey the widgets' rules: a spin box clamps
    // to its current range, and setCurrentText() on a non-editable combo box does nothing when no
    // item has that text. A row should therefore name values the dialog really offers.
    if (what == "L1") spin("L1_spin")->setValue(arg.toInt());
    else if (what == "L3") spin("L3_spin")->setValue(arg.toInt());
    else if (what == "sync") spin("sync_spin")->setValue(arg.toInt());
    else if (what == "sum") spin("sum_spin")->setValue(arg.toInt());
    else if (what == "nominal") spin("nominal_spin")->setValue(arg.toInt());
    else if (what == "jitter") spin("jitter_spin")->setValue(arg.toInt());
    else if (what == "fan") dlg->findChild<QComboBox *>("Fan_cb")->setCurrentText(arg);
    else if (what == "freq") dlg->findChild<QCheckBox *>("freq_check")->setChecked(arg == "1");
    else QFAIL(qPrintable("unknown step " + step));
}

// The button box is reached by object name because AdvancedDimConfig's form is not accessed
// directly here; the tests click its buttons to end the dialog.
QDialogButtonBox *buttons(QDialog *dlg)
{
    return dlg->findChild<QDialogButtonBox *>("buttonBox");
}


// Named widgets that take the keyboard focus, in focus-chain order: the
// creation order of the form.
QStringList focusChain(QWidget *dialog)
{
    // The focus chain is a ring through all child widgets, so the walk starts at the dialog and
    // ends when it comes back to it. Names starting with "qt_" belong to Qt's internal children,
    // such as the line edit inside a spin box. The OK and Cancel buttons have no object name and
    // drop out too.
    QStringList chain;
    QWidget *w = dialog;
    do {
        w = w->nextInFocusChain();
        const QString name = w->objectName();
        if (w != dialog && (w->focusPolicy() & Qt::TabFocus) && !name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
            chain << name;
    } while (w != dialog);
    return chain;
}

} // namespace

// Bare dialog that carries only the generated form, so the form can be checked without the logic
// of AdvancedDimConfig. The slots follow the on_<object>_<signal> pattern and are connected by
// name during setupUi(); renaming one breaks that connection without a compile error.
class DimProbe : public QDialog
{
    Q_OBJECT
public:
    Ui::AdvancedDimConfig ui;
    QStringList calls;
    // Starts at -1, which is neither QDialog::Rejected (0) nor QDialog::Accepted (1), so a slot
    // that never ran can't be mistaken for either result.
    int resultAtAccepted = -1;
    DimProbe() { ui.setupUi(this); }

private slots:
    void on_buttonBox_rejected() { calls << "rejected"; }
    void on_buttonBox_accepted()
    {
        calls << "accepted";
        // Reads the result at the moment the slot runs. It is already Accepted only if the form's
        // own connection to accept() was made before the one by name, since Qt calls slots in the
        // order they were connected.
        resultAtAccepted = result();
    }
};

class TestAdvancedDimConfig : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void formFocusOrder();
    void form();
    void formSpins_data();
    void formSpins();
    void formOkAcceptsFirst();
    void formEnglish_data();
    void formEnglish();
    void shownValues_data();
    void shownValues();
    void dialog_data();
    void dialog();

private:
    // Held as a member so that cleanup() can still remove it when a failed check leaves
    // formEnglish() early.
    QTranslator *translator = nullptr;
};

// Qt Test calls this after each test function and after each data row, also after a failure. An
// installed translator acts on the whole application, so one left behind would turn the German
// texts that form() and shownValues() expect into English.
void TestAdvancedDimConfig::cleanup()
{
    if (translator) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
        translator = nullptr;
    }
}

void TestAdvancedDimConfig::form()
{
    // No translator is installed here, so the texts are the form's German source strings.
    DimProbe probe;
    QCOMPARE(probe.objectName(), QStringLiteral("AdvancedDimConfig"));
    QCOMPARE(probe.windowTitle(), QStringLiteral("Dimmerparameter"));
    QCOMPARE(probe.size(), QSize(389, 389));
    QCOMPARE(probe.font().family(), QStringLiteral("Arial"));
    QCOMPARE(probe.font().pointSize(), 11);
    QStringList fans;
    for (int i = 0; i < probe.ui.Fan_cb->count(); ++i)
        fans << probe.ui.Fan_cb->itemText(i);
    // The order counts as well as the wording: "aus" has to come first, because an untouched combo
    // box stands at index 0.
    QCOMPARE(fans, QStringList({"aus", "1 Silent", "1 Normal", "1 Cool", "1+2 Silent", "1+2 Normal", "1+2 Cool", "1+2 Full"}));
    QCOMPARE(probe.ui.Fan_cb->currentIndex(), 0);
    QCOMPARE(probe.ui.label_fan->text(), QStringLiteral("Lüftersteuerung "));
    QCOMPARE(probe.ui.freq_check->text(), QStringLiteral("Frequenznachregelung"));
    QVERIFY(!probe.ui.freq_check->isChecked());
    QCOMPARE(probe.ui.groupBox->title(), QStringLiteral("Parameter"));
    QCOMPARE(probe.ui.label->text(), QStringLiteral("Nominalspannung"));
    QCOMPARE(probe.ui.label_2->text(), QStringLiteral("Maximalstrom L1"));
    QCOMPARE(probe.ui.label_3->text(), QStringLiteral("Maximalstrom L2"));
    QCOMPARE(probe.ui.label_4->text(), QStringLiteral("Maximalstrom L3"));
    QCOMPARE(probe.ui.label_5->text(), QStringLiteral("Maximalstrom"));
    QCOMPARE(probe.ui.label_6->toolTip(), tipHtml("Anpassung des Dimmers an den Nulldurchgang des lokalen Netzes"));
    QCOMPARE(probe.ui.buttonBox->minimumHeight(), 34);
    QVERIFY(!probe.ui.sum_spin->isGroupSeparatorShown());
    // The suffix is the micro sign followed by "s", spelled as UTF-8 bytes.
    QCOMPARE(probe.ui.sync_spin->suffix(), QString::fromUtf8("\xC2\xB5s"));
    QCOMPARE(probe.ui.buttonBox->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // Building the form must not fire either button signal.
    QVERIFY(probe.calls.isEmpty());
}

void TestAdvancedDimConfig::formSpins_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("suffix");
    // These are the limits of the bare form. AdvancedDimConfig narrows or moves some of them by
    // dimmer type, as shownValues() checks: a phase ends at 80 or 104 there, not at 255. The
    // nominal voltage starts at 1 because its range excludes 0.
    QTest::newRow("nominal") << "nominal_spin" << 1 << 300 << 1 << "V";
    QTest::newRow("L1") << "L1_spin" << 0 << 255 << 0 << "A";
    QTest::newRow("L2") << "L2_spin" << 0 << 255 << 0 << "A";
    QTest::newRow("L3") << "L3_spin" << 0 << 255 << 0 << "A";
    QTest::newRow("sum") << "sum_spin" << 0 << 255 << 0 << "A";
    QTest::newRow("sync") << "sync_spin" << 0 << 175 << 0 << QString::fromUtf8("\xC2\xB5s");
    QTest::newRow("jitter") << "jitter_spin" << 0 << 999 << 0 << QString::fromUtf8("\xC2\xB5s");
}

void TestAdvancedDimConfig::formSpins()
{
    QFETCH(QString, name);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, value);
    QFETCH(QString, suffix);
    DimProbe probe;
    auto *s = probe.findChild<QSpinBox *>(name);
    QVERIFY(s);
    QCOMPARE(s->minimum(), minimum);
    QCOMPARE(s->maximum(), maximum);
    QCOMPARE(s->value(), value);
    QCOMPARE(s->suffix(), suffix);
}

void TestAdvancedDimConfig::formOkAcceptsFirst()
{
    DimProbe probe;
    probe.ui.buttonBox->button(QDialogButtonBox::Ok)->click();
    // Comparing the whole list also proves that the slot ran once and that no rejection came with
    // it.
    QCOMPARE(probe.calls, QStringList{"accepted"});
    QCOMPARE(probe.resultAtAccepted, int(QDialog::Accepted));
}

void TestAdvancedDimConfig::formEnglish_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("english");
    QTest::addColumn<bool>("tip");
    // An empty name stands for the window title, which belongs to the dialog itself and not to a
    // child widget.
    QTest::newRow("title") << "" << "Dimmerparameters" << false;
    QTest::newRow("groupBox") << "groupBox" << "Parameters" << false;
    QTest::newRow("label") << "label" << "Nominal voltage" << false;
    QTest::newRow("label_2") << "label_2" << "Maximum current L1" << false;
    QTest::newRow("label_3") << "label_3" << "Maximum current L2" << false;
    QTest::newRow("label_4") << "label_4" << "Maximum current L3" << false;
    QTest::newRow("label_5") << "label_5" << "Maximum current" << false;
    QTest::newRow("label_fan") << "label_fan" << "Fan speed " << false;
    QTest::newRow("freq_check") << "freq_check" << "Frequency adjust" << false;
    QTest::newRow("same SyncTime") << "label_6" << "SyncTime" << false;
    QTest::newRow("tip label_6") << "label_6" << "Adjusting the dimmer to the zero crossing of the local power grid" << true;
    QTest::newRow("tip label_7") << "label_7" << "Adjusting the dimmer to possible interferences of the local power grid" << true;
    QTest::newRow("tip freq") << "freq_check" << "Checking the frequency of the power supply (can reduce flickering effects)" << true;
}

void TestAdvancedDimConfig::formEnglish()
{
    QFETCH(QString, name);
    QFETCH(QString, english);
    QFETCH(bool, tip);
    translator = new QTranslator;
    QVERIFY(translator->load(QString::fromLatin1(kQm)));
    // The translator has to be installed before the probe is built, because setupUi() fetches the
    // texts while it runs; a probe built earlier would keep the German ones.
    QCoreApplication::installTranslator(translator);
    DimProbe probe;
    if (name.isEmpty()) {
        QCOMPARE(probe.windowTitle(), english);
        return;
    }
    QWidget *w = probe.findChild<QWidget *>(name);
    QVERIFY(w);
    if (tip)
        QCOMPARE(w->toolTip(), tipHtml(english));
    else if (auto *l = qobject_cast<QLabel *>(w))
        QCOMPARE(l->text(), english);
    else if (auto *b = qobject_cast<QAbstractButton *>(w))
        QCOMPARE(b->text(), english);
    else if (auto *g = qobject_cast<QGroupBox *>(w))
        QCOMPARE(g->title(), english);
    // The standard buttons get their text from Qt and not from the form, so the caption is checked
    // on the real dialog. The title row has returned before this point.
    Dravin d;
    AdvancedDimConfig dlg(&d);
    QCOMPARE(buttons(&dlg)->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));
}

void TestAdvancedDimConfig::shownValues_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("l1");
    QTest::addColumn<QString>("sum");
    QTest::addColumn<int>("phaseMax");
    QTest::addColumn<int>("sumMin");
    QTest::addColumn<int>("sumMax");
    QTest::addColumn<bool>("fanShown");
    QTest::addColumn<QString>("fan");
    // A value outside a box's range is shown as the device's, not as the
    // nearest limit.
    QTest::newRow("WM 100") << "Dim_type=WM 6x 5kW|Max_Current=100|Max_Current1=100|Fan_Control=1 Cool" << "100A" << "157A" << 104 << 57
                            << 312 << true << "1 Cool";
    // On a standard type a phase ends at 80, so the stored 90 shows as the device's value, while
    // the total of 100 fits 0 to 240 and shows unchanged.
    QTest::newRow("standard L1 90") << "Dim_type=6x 3kW|Max_Current=100|Max_Current1=90|Fan_Control=" << "vom Gerät: 90 A" << "100A" << 80
                                    << 0 << 240 << false << "aus";
    // The type prefix is case-sensitive: "wm" gets the standard ranges and no fan controls, which
    // puts 250 above the total's limit of 240.
    QTest::newRow("lower-case wm") << "Dim_type=wm 6x 5kW|Max_Current=250" << "0A" << "vom Gerät: 250 A" << 80 << 0 << 240 << false
                                   << "aus";
    // A fan word outside the list is still shown as it is. The total reads 57A because a WM type
    // displays the stored number plus 57, here 0 + 57.
    QTest::newRow("WM unknown fan") << "Dim_type=WM 24x 3kW|Fan_Control=Turbo" << "0A" << "57A" << 104 << 57 << 312 << true << "Turbo";
    // For a WM type 105 is just past the phase limit of 104. The largest stored total, 255,
    // displays as 255 + 57 = 312, the top of the range.
    QTest::newRow("WM L1 105") << "Dim_type=WM 6x 5kW|Max_Current1=105|Max_Current=255" << "vom Gerät: 105 A" << "312A" << 104 << 57
                               << 312 << true << "aus";
}

void TestAdvancedDimConfig::shownValues()
{
    QFETCH(QString, stored);
    QFETCH(QString, l1);
    QFETCH(QString, sum);
    QFETCH(int, phaseMax);
    QFETCH(int, sumMin);
    QFETCH(int, sumMax);
    QFETCH(bool, fanShown);
    QFETCH(QString, fan);
    Dravin d;
    applyFields(&d, stored);
    AdvancedDimConfig dlg(&d);
    QCOMPARE(dlg.findChild<QSpinBox *>("L1_spin")->text(), l1);
    // The maximum is read from L3 because no row stores a value for that phase.
    QCOMPARE(dlg.findChild<QSpinBox *>("L3_spin")->maximum(), phaseMax);
    QCOMPARE(dlg.findChild<QSpinBox *>("sum_spin")->text(), sum);
    // The device's own value sits below the range; the range itself is the
    // variant's.
    const bool sumReported = sum.startsWith(QStringLiteral("vom Gerät"));
    // In the lower-case row sumMin is 0 and the total is reported as the device's, so the expected
    // minimum is -1; the maximum stays at 240.
    QCOMPARE(dlg.findChild<QSpinBox *>("sum_spin")->minimum(), sumReported ? sumMin - 1 : sumMin);
    QCOMPARE(dlg.findChild<QSpinBox *>("sum_spin")->maximum(), sumMax);
    // isHidden() is used because the dialog is never shown: isVisible() would be false for every
    // child, whatever the dialog had set.
    QCOMPARE(!dlg.findChild<QComboBox *>("Fan_cb")->isHidden(), fanShown);
    QCOMPARE(!dlg.findChild<QLabel *>("label_fan")->isHidden(), fanShown);
    QCOMPARE(dlg.findChild<QComboBox *>("Fan_cb")->currentText(), fan);
}

void TestAdvancedDimConfig::dialog_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("changed");

    // Both base lists end in a bar so that a row can append its own pairs, which override the base
    // values. "written" lists only the fields OK may change; an empty string means none.
    const QString std = "Dim_type=6x 3kW|Voltage_nom=230|Max_Current1=63|Max_Current2=63|Max_Current3=63|Max_Current=100|Sync_Time=20|Jit_Time=50|";
    const QString wm = "Dim_type=WM 6x 5kW|Voltage_nom=230|Max_Current1=63|Max_Current2=63|Max_Current3=63|Sync_Time=20|Jit_Time=50|";
    QTest::newRow("WM 100 untouched") << wm + "Max_Current=100|Fan_Control=1 Cool" << QStringList{} << "" << false;
    // A WM total is stored less 57: 57 is written as 0, and 312 in the next row as 255.
    QTest::newRow("WM total 57") << wm + "Max_Current=100|Fan_Control=Off" << QStringList{"sum:57"} << "Max_Current=0" << true;
    QTest::newRow("WM total 312") << wm + "Max_Current=100|Fan_Control=Off" << QStringList{"sum:312"} << "Max_Current=255" << true;
    QTest::newRow("WM fan edit") << wm + "Max_Current=100|Fan_Control=Off" << QStringList{"fan:1+2 Full"} << "Fan_Control=1+2 Full" << true;
    // The off item reads "aus"; the device's word stays "Off".
    QTest::newRow("WM fan off") << wm + "Max_Current=100|Fan_Control=1 Cool" << QStringList{"fan:aus"} << "Fan_Control=Off" << true;
    QTest::newRow("WM unknown fan kept") << wm + "Max_Current=100|Fan_Control=Turbo" << QStringList{} << "" << false;
    QTest::newRow("standard L1 90 kept") << std + "Fan_Control=Off|Max_Current1=90" << QStringList{} << "" << false;
    QTest::newRow("standard L1 90 set to 70") << std + "Max_Current1=90" << QStringList{"L1:70"} << "Max_Current1=70" << true;
    // Editing one field must not pull another into its range: the stored 90 lies above the limit
    // of 80 and has to survive the jitter edit.
    QTest::newRow("standard L1 90, other edit") << std + "Max_Current1=90" << QStringList{"jitter:60"} << "Jit_Time=60" << true;
    QTest::newRow("L3 255 kept") << std + "Max_Current3=255" << QStringList{} << "" << false;
    QTest::newRow("WM L3 255 kept") << wm + "Max_Current=100|Max_Current3=255|Fan_Control=Off" << QStringList{} << "" << false;
    QTest::newRow("L3 255 set to 60") << std + "Max_Current3=255" << QStringList{"L3:60"} << "Max_Current3=60" << true;
    QTest::newRow("total 250 kept") << std + "Max_Current=250" << QStringList{} << "" << false;
    QTest::newRow("sync -12932 kept") << std + "Sync_Time=-12932" << QStringList{} << "" << false;
    QTest::newRow("sync 300 kept") << std + "Sync_Time=300" << QStringList{} << "" << false;
    QTest::newRow("sync -5 set to 40") << std + "Sync_Time=-5" << QStringList{"sync:40"} << "Sync_Time=40" << true;
    QTest::newRow("jitter 13107 kept") << std + "Jit_Time=13107" << QStringList{} << "" << false;
    QTest::newRow("nominal 0 kept") << std + "Voltage_nom=0" << QStringList{} << "" << false;
    QTest::newRow("nominal 2305 kept") << std + "Voltage_nom=2305" << QStringList{} << "" << false;
    QTest::newRow("nominal 2305 set to 230") << std + "Voltage_nom=2305" << QStringList{"nominal:230"} << "Voltage_nom=230" << true;
    // The legal value nearest to the device's, set where its own value
    // stood, is written.
    QTest::newRow("standard L1 90 set to the limit 80") << std + "Max_Current1=90" << QStringList{"L1:80"} << "Max_Current1=80" << true;
    // 175 and 300 are different values even though 175 is what clamping 300 would give, so the
    // dialog has to notice this edit. The next two rows do the same at the lower limits, -5 to 0
    // and 0 to 1.
    QTest::newRow("sync 300 set to the limit 175") << std + "Sync_Time=300" << QStringList{"sync:175"} << "Sync_Time=175" << true;
    QTest::newRow("sync -5 set to 0") << std + "Sync_Time=-5" << QStringList{"sync:0"} << "Sync_Time=0" << true;
    QTest::newRow("nominal 0 set to 1") << std + "Voltage_nom=0" << QStringList{"nominal:1"} << "Voltage_nom=1" << true;
    QTest::newRow("standard empty fan kept") << std + "Fan_Control=" << QStringList{} << "" << false;
    // The hidden combo box stands at "aus" for an empty fan word, yet OK must not store "Off" in
    // its place.
    QTest::newRow("standard empty fan, other edit") << std + "Fan_Control=" << QStringList{"jitter:60"} << "Jit_Time=60" << true;
    // A check box knows only on and off. The stored 2 counts as on, and it must stay 2 and not
    // become 1 unless the user unticks the box.
    QTest::newRow("Freq_Adjust 2 kept") << std + "Freq_Adjust=2" << QStringList{} << "" << false;
    QTest::newRow("Freq_Adjust 2 unticked") << std + "Freq_Adjust=2" << QStringList{"freq:0"} << "Freq_Adjust=0" << true;
    QTest::newRow("freq off") << std + "Freq_Adjust=1" << QStringList{"freq:0"} << "Freq_Adjust=0" << true;
    QTest::newRow("nominal") << std << QStringList{"nominal:120"} << "Voltage_nom=120" << true;
    QTest::newRow("lower-case wm is standard") << "Dim_type=wm 6x|Max_Current=100|Voltage_nom=230" << QStringList{} << "" << false;
}

void TestAdvancedDimConfig::dialog()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, steps);
    QFETCH(QString, written);
    QFETCH(bool, changed);

    Dravin dev;
    applyFields(&dev, stored);
    // Taken before the first dialog exists, so a write made by the dialog's constructor would be
    // caught too.
    const DravinFields before = dev.dravinFields();

    {
        // The Cancel pass comes first and makes the same edits as the OK pass. As it must leave
        // the device untouched, the second dialog starts from the same stored values.
        AdvancedDimConfig dlg(&dev);
        for (const QString &s : steps)
            act(&dlg, s);
        buttons(&dlg)->button(QDialogButtonBox::Cancel)->click();
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QVERIFY(!dlg.changed);
        QVERIFY(dev.dravinFields() == before);
    }

    AdvancedDimConfig dlg(&dev);
    for (const QString &s : steps)
        act(&dlg, s);
    buttons(&dlg)->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(dlg.changed, changed);
    // The expected state is the old one plus the pairs in "written", so a missing write fails the
    // comparison and so does an extra one.
    Dravin expected;
    expected.setDravinFields(before);
    applyFields(&expected, written);
    QVERIFY(dev.dravinFields() == expected.dravinFields());
    // The QVERIFY above only reports that the sets differ; QCOMPARE prints both fan words.
    QCOMPARE(dev.getFan_Control(), expected.getFan_Control());
}

void TestAdvancedDimConfig::formFocusOrder()
{
    DimProbe probe;
    // Adding or moving a focusable, named widget in the form changes this list, and with it the
    // order in which Tab visits the fields.
    QCOMPARE(focusChain(&probe), QStringList({"L3_spin", "jitter_spin", "L1_spin", "sync_spin", "nominal_spin", "L2_spin", "sum_spin", "Fan_cb", "freq_check"}));
}

QTEST_MAIN(TestAdvancedDimConfig)
#include "test_advanceddimconfig.moc"
