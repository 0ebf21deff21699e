// The rail controller's sub-device page and "Parameter für alle Geräte".

#include "model/devices/products.h"
#include "property/core/addressseries.h"
#include "property/core/inputchecks.h"
#include "property/parameterizeall.h"
#include "property/propertyconfiguration.h"
#include "ui_parameterizeall.h"        // named here so that the form header is generated for this test
#include "ui_propertyconfiguration.h"  // likewise
#include "sim/fakeartnetlink.h"

#include <QtTest>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <memory>

namespace {

// Builds the device that each dialog test starts from. Every patch record gets the same set but
// its own yoke start, so a test can tell an untouched record from a rewritten one: record 4 starts
// at 14, record 7 at 17. The list of records does not shrink with subDevices; tests with three
// sub-devices still use record 29.
std::unique_ptr<Caldrix> makeCaldrix(int subDevices)
{
    auto c = std::make_unique<Caldrix>();
    c->setProduct_type(QStringLiteral("OemQuvCaldrix"));
    c->setSlaveCount(subDevices);
    const QList<ParameterSet *> sets = c->getParameterSet();
    // Names count from 1 while Param_Set counts from 0, so index 1 belongs to "Set2". The same
    // shift applies between the dialogs' spin boxes and the records.
    for (int i = 0; i < sets.size(); ++i)
        sets[i]->setName(QStringLiteral("Set%1").arg(i + 1));
    const QList<PatchDevice *> devices = c->getPatchDevice();
    for (int i = 0; i < devices.size(); ++i) {
        devices[i]->setYokeStartAddress(10 + i);
        devices[i]->setParam_Set(1);
        devices[i]->setParam_Name(QStringLiteral("Set2"));
    }
    return c;
}

// Finds a child by type and object name. Q_ASSERT stops a debug build at once when a form renames
// a widget or changes its class.
template <typename T>
T *w(QWidget &dialog, const char *name)
{
    T *widget = dialog.findChild<T *>(QLatin1String(name));
    Q_ASSERT(widget);
    return widget;
}

} // namespace

// Covers the address and input rules first, then ParameterizeAll on bare lists of records and
// sets, then PropertyConfiguration on a whole device. QtTest runs the private slots in the order
// of their declaration and calls a slot once for each row of its _data partner. Each dialog test
// builds its own device, so edits do not carry over.
class TestParameterizeAll : public QObject
{
    Q_OBJECT

private slots:
    void series_data();
    void series();
    void extraCount_data();
    void extraCount();
    void form();
    void bothUncheckedChangesOnlySet();
    void seriesWritten();
    void cancelChangesNothing();
    void railCounts();
    void railEdits();
    void railExtraCountInDialog();
    void acceptedRefreshesPage();

private:
    // The link the dialogs are given: a fake, nothing leaves the process.
    FakeArtNetLink link;
};

// A series goes back to its start when the next step would pass 512. With 1/100, 501 is followed
// by 1 because 601 is too high; the cycle is six long, so the 30th address (index 29, 29 mod 6 =
// 5) is 501. With 1/17 nothing wraps: 1 + 29 * 17 = 494.
void TestParameterizeAll::series_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("step");
    QTest::addColumn<QList<int>>("first");
    QTest::addColumn<int>("last");
    QTest::newRow("1/100") << 1 << 100 << QList<int>{1, 101, 201, 301, 401, 501, 1, 101} << 501;
    QTest::newRow("500/10") << 500 << 10 << QList<int>{500, 510, 500, 510} << 510;
    // A step of 0 is valid and repeats the start.
    QTest::newRow("512/0") << 512 << 0 << QList<int>{512, 512, 512} << 512;
    QTest::newRow("1/17") << 1 << 17 << QList<int>{1, 18, 35} << 494;
}

void TestParameterizeAll::series()
{
    QFETCH(int, start);
    QFETCH(int, step);
    QFETCH(QList<int>, first);
    QFETCH(int, last);
    const QList<int> series = addressSeries(start, step, 30);
    QCOMPARE(series.size(), 30);
    // Only the written-out beginning is compared; the last value and the range check cover the
    // rest of the 30.
    QCOMPARE(series.mid(0, first.size()), first);
    QCOMPARE(series.last(), last);
    for (int a : series)
        QVERIFY(a >= 1 && a <= 512);
}

void TestParameterizeAll::extraCount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    // 235 is the highest count and leading zeros are allowed.
    for (const char *ok : {"12", "007", "235", "0"})
        QTest::newRow(ok) << ok << true;
    // Refused are one above the limit, signs, a leading blank, four digits and the empty text. The
    // quotes in the row names keep the blank and the empty text visible in the test output.
    for (const char *bad : {"236", "-1", "1234", "+5", " 7", ""})
        QTest::newRow(qPrintable(QStringLiteral("'%1'").arg(QLatin1String(bad)))) << bad << false;
}

void TestParameterizeAll::extraCount()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QCOMPARE(InputChecks::extraCountAccepted(text), accepted);
}

// Checks the opened form before any input. The set spin box takes its value from the records:
// Param_Set 1 shows as 2.
void TestParameterizeAll::form()
{
    auto c = makeCaldrix(3);
    ParameterizeAll dialog(c->getPatchDevice(), c->getParameterSet(), nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Parameter für alle Geräte"));
    QCOMPARE(dialog.size(), QSize(549, 333));
    QCOMPARE(w<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Cancel)->text(),
             QStringLiteral("Abbrechen"));
    auto *spin = w<QSpinBox>(dialog, "paramnum_spin");
    QCOMPARE(spin->minimum(), 1);
    QCOMPARE(spin->maximum(), 10);
    QCOMPARE(spin->value(), 2);
    QCOMPARE(w<QSpinBox>(dialog, "extrachcount_spin")->maximum(), 235);
    QCOMPARE(w<QSpinBox>(dialog, "yokespace_spin")->maximum(), 512);
    QCOMPARE(w<QComboBox>(dialog, "yokebuf_cb")->count(), 8);
    QVERIFY(!w<QGroupBox>(dialog, "yoke_group")->isChecked());
    QVERIFY(!w<QGroupBox>(dialog, "extra_group")->isChecked());
    // Set names are free text. Without PlainText a QLabel guesses the format and could render a
    // name as markup.
    QCOMPARE(w<QLabel>(dialog, "paramname_lbl")->textFormat(), Qt::PlainText);
    // Moving the spin box alone must update the name label: 3 is index 2, named "Set3".
    spin->setValue(3);
    QCOMPARE(w<QLabel>(dialog, "paramname_lbl")->text(), QStringLiteral("Set3"));
}

void TestParameterizeAll::bothUncheckedChangesOnlySet()
{
    auto c = makeCaldrix(3);
    // Record 5 lies beyond the three sub-devices and differs from the rest. That it ends with set
    // 1 shows that Ok writes the whole list, not just the sub-devices in use.
    c->getPatchDevice()[5]->setParam_Set(7);
    ParameterizeAll dialog(c->getPatchDevice(), c->getParameterSet(), nullptr);
    // Untouched: every record gets record 0's set.
    w<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const QList<PatchDevice *> devices = c->getPatchDevice();
    for (int i = 0; i < devices.size(); ++i) {
        QCOMPARE(devices[i]->getParam_Set(), 1);
        QCOMPARE(devices[i]->getParam_Name(), QStringLiteral("Set2"));
        QCOMPARE(devices[i]->getYokeStartAddress(), 10 + i);
    }
}

// Ticks both groups, so Ok writes both address series as well as the set. Record i gets the i-th
// address of each series.
void TestParameterizeAll::seriesWritten()
{
    auto c = makeCaldrix(3);
    ParameterizeAll dialog(c->getPatchDevice(), c->getParameterSet(), nullptr);
    w<QSpinBox>(dialog, "paramnum_spin")->setValue(4);
    w<QGroupBox>(dialog, "yoke_group")->setChecked(true);
    w<QSpinBox>(dialog, "yokestart_spin")->setValue(1);
    w<QSpinBox>(dialog, "yokespace_spin")->setValue(100);
    w<QComboBox>(dialog, "yokebuf_cb")->setCurrentIndex(2);
    w<QGroupBox>(dialog, "extra_group")->setChecked(true);
    w<QSpinBox>(dialog, "extrastart_spin")->setValue(500);
    w<QSpinBox>(dialog, "extraspace_spin")->setValue(10);
    w<QSpinBox>(dialog, "extrachcount_spin")->setValue(9);
    w<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
    const QList<PatchDevice *> devices = c->getPatchDevice();
    // Spin value 4 is stored as index 3, with the name of that set beside it.
    QCOMPARE(devices[0]->getParam_Set(), 3);
    QCOMPARE(devices[29]->getParam_Name(), QStringLiteral("Set4"));
    // Yoke 1/100 reaches 501 at record 5 and starts over at record 6. Extra 500/10 gives 510 at
    // record 1 and is back at 500 at record 2, since 520 is above 512.
    QCOMPARE(devices[5]->getYokeStartAddress(), 501);
    QCOMPARE(devices[6]->getYokeStartAddress(), 1);
    QCOMPARE(devices[7]->getYokeBuffer(), 2);
    QCOMPARE(devices[1]->getExtraChannelStart(), 510);
    QCOMPARE(devices[2]->getExtraChannelStart(), 500);
    QCOMPARE(devices[3]->getExtraChannelCount(), 9);
}

// The inputs are changed before Cancel, so this fails if the dialog writes to the records while
// the user is still editing.
void TestParameterizeAll::cancelChangesNothing()
{
    auto c = makeCaldrix(3);
    ParameterizeAll dialog(c->getPatchDevice(), c->getParameterSet(), nullptr);
    w<QSpinBox>(dialog, "paramnum_spin")->setValue(9);
    w<QGroupBox>(dialog, "yoke_group")->setChecked(true);
    w<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Cancel)->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(c->getPatchDevice()[0]->getParam_Set(), 1);
    QCOMPARE(c->getPatchDevice()[4]->getYokeStartAddress(), 14);
}

// Opens the page with and without sub-devices. With none, a label says so, and both the parameter
// group and the button for all devices are disabled.
void TestParameterizeAll::railCounts()
{
    for (int count : {3, 0}) {
        auto c = makeCaldrix(count);
        PropertyConfiguration dialog(c.get(), link, nullptr);
        auto *devices = w<QComboBox>(dialog, "device_cb");
        if (count == 3) {
            QCOMPARE(devices->count(), 3);
            QCOMPARE(devices->itemText(2), QStringLiteral("Gerät 3"));
            QVERIFY(w<QWidget>(dialog, "parameter_group")->isEnabled());
            QVERIFY(w<QPushButton>(dialog, "paramAllDevs_btn")->isEnabled());
        } else {
            QCOMPARE(w<QLabel>(dialog, "label_75")->text(), QStringLiteral("keine Geräte vorhanden"));
            QVERIFY(!w<QWidget>(dialog, "parameter_group")->isEnabled());
            QVERIFY(!w<QPushButton>(dialog, "paramAllDevs_btn")->isEnabled());
        }
        // Filling the page on opening must not count as an edit, with no sub-device either.
        QVERIFY(!dialog.hasChanges(c.get()));
    }
}

// Choosing a sub-device loads its record into the widgets. The signals this sets off must not
// write back, or record 1's yoke start 11 would land in record 2, which has to keep 12.
void TestParameterizeAll::railEdits()
{
    auto c = makeCaldrix(3);
    PropertyConfiguration dialog(c.get(), link, nullptr);
    auto *devices = w<QComboBox>(dialog, "device_cb");
    // Browsing is no edit.
    devices->setCurrentIndex(1);
    QCOMPARE(w<QSpinBox>(dialog, "yokechStart_spin")->value(), 11);
    devices->setCurrentIndex(2);
    QVERIFY(!dialog.hasChanges(c.get()));
    QCOMPARE(c->getPatchDevice()[2]->getYokeStartAddress(), 12);

    // Set 4 on the third sub-device.
    w<QSpinBox>(dialog, "paramnum_spin")->setValue(4);
    // An edit goes straight into the chosen record and leaves its neighbour alone. The device
    // already holds the new value, yet hasChanges still reports it as a change.
    QCOMPARE(c->getPatchDevice()[2]->getParam_Set(), 3);
    QCOMPARE(c->getPatchDevice()[2]->getParam_Name(), QStringLiteral("Set4"));
    QCOMPARE(w<QLabel>(dialog, "paramname_lbl")->text(), QStringLiteral("Set4"));
    QCOMPARE(c->getPatchDevice()[1]->getParam_Set(), 1);
    QVERIFY(dialog.hasChanges(c.get()));
}

void TestParameterizeAll::railExtraCountInDialog()
{
    auto c = makeCaldrix(3);
    c->getPatchDevice()[0]->setExtraChannelCount(4);
    PropertyConfiguration dialog(c.get(), link, nullptr);
    auto *edit = w<QLineEdit>(dialog, "extrachcnt_edit");
    edit->setText(QStringLiteral("236"));
    // setText does not emit editingFinished, so the signal is emitted by hand to run the check.
    // 236 is one too many: the field returns to the record's 4 and nothing counts as changed.
    emit edit->editingFinished();
    QCOMPARE(edit->text(), QStringLiteral("4"));
    QVERIFY(!dialog.hasChanges(c.get()));
    edit->setText(QStringLiteral("007"));
    emit edit->editingFinished();
    QCOMPARE(c->getPatchDevice()[0]->getExtraChannelCount(), 7);
    QVERIFY(dialog.hasChanges(c.get()));
}

void TestParameterizeAll::acceptedRefreshesPage()
{
    auto c = makeCaldrix(3);
    PropertyConfiguration dialog(c.get(), link, nullptr);
    int runs = 0;
    // Stands in for the modal dialog, which would block the test. It writes to every record and
    // returns true, as if accepted; the page then has to reload the record it shows, so index 5
    // appears as 6.
    dialog.prompts.parameterizeAll = [&runs](const QList<PatchDevice *> &devices, const QList<ParameterSet *> &sets,
                                             QWidget *) {
        ++runs;
        for (PatchDevice *d : devices) {
            d->setParam_Set(5);
            d->setParam_Name(sets[5]->getName());
            d->setYokeStartAddress(99);
        }
        return true;
    };
    w<QPushButton>(dialog, "paramAllDevs_btn")->click();
    QCOMPARE(runs, 1);
    QCOMPARE(w<QSpinBox>(dialog, "paramnum_spin")->value(), 6);
    QCOMPARE(w<QLabel>(dialog, "paramname_lbl")->text(), QStringLiteral("Set6"));
    QCOMPARE(w<QSpinBox>(dialog, "yokechStart_spin")->value(), 99);
    QVERIFY(dialog.hasChanges(c.get()));

    // Undo gives every record back.
    dialog.prompts.undoQuestion = [](QWidget *) { return true; };
    // Record 7 has no sub-device here but was overwritten too, so undo has to restore it as well.
    // The page shows record 0 and returns to its yoke start 10.
    w<QPushButton>(dialog, "Reset_btn")->click();
    QCOMPARE(c->getPatchDevice()[7]->getParam_Set(), 1);
    QCOMPARE(c->getPatchDevice()[7]->getYokeStartAddress(), 17);
    QCOMPARE(w<QSpinBox>(dialog, "yokechStart_spin")->value(), 10);
    QVERIFY(!dialog.hasChanges(c.get()));
}

// The test class is declared in this .cpp, so its moc output has to be included below the main
// function.
QTEST_MAIN(TestParameterizeAll)
#include "test_parameterizeall.moc"
