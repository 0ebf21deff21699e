// The property dialog: shell, side bar, per-product presentation, stepping
// between devices, log popups, sub-dialog launchers and cancel.

#include "model/devices/products.h"
#include "files/core/controllimits.h"
#include "property/core/fieldrows.h"
#include "property/core/inputchecks.h"
#include "property/propertyconfiguration.h"
#include "dialogs/advanceddimconfig.h"
#include "ui_advanceddimconfig.h"
#include "ui_propertyconfiguration.h"  // named here so that the form header is generated for this test
#include "sim/fakeartnetlink.h"

#include <QtTest>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QSignalMapper>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWindow>

#include <map>
#include <memory>

namespace {

// Builds a device of the class named and gives it the product type, short name and address the
// dialog needs. A name outside the chain yields a plain Device. The caller owns the result and has
// to keep it longer than any dialog opened on it; the tests here get that by declaring the device
// first.
std::unique_ptr<Device> make(const QString &cls)
{
    std::unique_ptr<Device> d;
    if (cls == QLatin1String("Quennic"))
        d = std::make_unique<Quennic>();
    else if (cls == QLatin1String("Quennic3"))
        d = std::make_unique<Quennic3>();
    else if (cls == QLatin1String("QuennicPSU"))
        d = std::make_unique<QuennicPSU>();
    else if (cls == QLatin1String("Dravin"))
        d = std::make_unique<Dravin>();
    else if (cls == QLatin1String("QuennicRM"))
        d = std::make_unique<QuennicRM>();
    else if (cls == QLatin1String("Brontel"))
        d = std::make_unique<Brontel>();
    else if (cls == QLatin1String("Solvane"))
        d = std::make_unique<Solvane>();
    else if (cls == QLatin1String("Ostavi"))
        d = std::make_unique<Ostavi>();
    else if (cls == QLatin1String("Caldrix"))
        d = std::make_unique<Caldrix>();
    else
        d = std::make_unique<Device>();
    // Quennic and Quennic3 share one product type, so only the class tells them apart. A name
    // missing here looks up an empty string, which leaves a plain Device without a product type
    // until the caller sets one.
    static const QHash<QString, QString> products = {
        {"Quennic", "OemQuennic"},        {"Quennic3", "OemQuennic"},   {"QuennicPSU", "OemQuennicPsu"},
        {"Dravin", "OemQuvDravin"},       {"QuennicRM", "OemZunTrelvonet"}, {"Brontel", "OemQuvBrontel"},
        {"Solvane", "OemSolvane"},        {"Ostavi", "OemOstavix"},     {"Caldrix", "OemQuvCaldrix"},
    };
    d->setProduct_type(products.value(cls));
    d->setShortname(cls);
    d->setIP(QStringLiteral("127.0.0.9"));
    return d;
}

// Distinctive values on every product, so a step that keeps an earlier
// device's state shows.
void decorate(Device &d, int seed)
{
    // The casts are separate tests, not alternatives, so a device gets the values of each listed
    // type it derives from: a Quennic, for example, takes the node values and the break time.
    if (auto *n = qobject_cast<NetworkNode *>(&d)) {
        n->setProtocol(seed % 2 ? QStringLiteral("Art-Net;sACN") : QStringLiteral("sACN"));
        n->setLog_target(seed % 2 ? 0x41 : 0x10);
        n->setSyslog_IP(QStringLiteral("127.0.0.%1").arg(seed));
        n->setPIN(QString::number(100 + seed));
    }
    if (auto *q = qobject_cast<Quennic *>(&d))
        q->setBreaktime(150 + seed);
    if (auto *c = qobject_cast<Caldrix *>(&d)) {
        // The two masks are complements in their lower 15 bits (0x4001 ^ 0x3ffe is 0x7fff), so
        // each of those bits changes between an odd and an even seed and a single one left over
        // would show.
        c->setControlMask(quint16(seed % 2 ? 0x4001 : 0x3ffe));
        c->setSlaveCount(seed % 2 ? 0 : 3);
    }
    if (auto *dv = qobject_cast<Dravin *>(&d)) {
        dv->setDim_type(seed % 2 ? QStringLiteral("12x 3kW") : QStringLiteral("WM 6x 5kW"));
        dv->resizeDimmerSetup(12);
    }
    // The revision decides which current and voltage labels appear: the presentation rows expect
    // cur4_lbl hidden for "05" and shown for "07". A step from an odd to an even seed therefore
    // has to bring labels back.
    if (auto *p = qobject_cast<QuennicPSU *>(&d))
        p->setRevision(seed % 2 ? QStringLiteral("05") : QStringLiteral("07"));
}

// Everything a presentation or a fill can change, below the pages.
QStringList widgetStates(PropertyConfiguration &dialog)
{
    QStringList out;
    // Only the stack is searched, at any depth. The side bar and the window title lie outside it,
    // so a caller that compares whole dialogs has to compare those two separately.
    auto *stack = dialog.findChild<QStackedWidget *>(QStringLiteral("Contents_widget"));
    const QList<QWidget *> widgets = stack->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        // Widgets without a name could not be told apart in a failed comparison, and names
        // starting with "qt_" belong to Qt's own inner parts, such as the line edit inside a spin
        // box.
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        // isHidden() reads the widget's own flag and works on a dialog that was never shown, where
        // isVisible() would be false throughout. isEnabled() also turns false when a parent group
        // is disabled.
        QString s = w->objectName() + QLatin1Char(':') + (w->isHidden() ? "h" : "v")
                    + (w->isEnabled() ? "e" : "d");
        if (auto *l = qobject_cast<QLabel *>(w))
            s += l->text();
        if (auto *e = qobject_cast<QLineEdit *>(w))
            s += e->text() + (e->isReadOnly() ? "r" : "w");
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            s += b->isChecked() ? "X" : "_";
        // The range goes in with the value, because a range left over from an earlier device need
        // not change the number shown. A box at 7 that takes 1 to 20 adds "7/1..20".
        if (auto *sp = qobject_cast<QSpinBox *>(w))
            s += QStringLiteral("%1/%2..%3").arg(sp->value()).arg(sp->minimum()).arg(sp->maximum());
        if (auto *c = qobject_cast<QComboBox *>(w)) {
            // All items are listed, not just the current one, so an entry appended for an earlier
            // device and never removed makes the strings differ.
            for (int i = 0; i < c->count(); ++i)
                s += QLatin1Char('|') + c->itemText(i);
            s += QLatin1Char('@') + c->currentText();
        }
        if (auto *t = qobject_cast<QTabWidget *>(w))
            s += QString::number(t->count());
        out << s;
    }
    // The stack raises the page it shows, which reorders its children.
    out.sort();
    return out;
}

// Returns the texts of the side bar's buttons in the order of the bar's children. A button with
// "bold" in its style sheet gets a "*" appended, which is how the tests recognise the current
// page: "DMX*" is the DMX button while its page is shown.
QStringList sideBarOf(PropertyConfiguration &dialog)
{
    QStringList out;
    auto *bar = dialog.findChild<QWidget *>(QStringLiteral("Category_widget"));
    // Only direct children count, and other objects among them, such as a layout, fail the cast
    // and are passed over.
    for (QObject *child : bar->children()) {
        if (auto *b = qobject_cast<QPushButton *>(child))
            out << b->text() + (b->styleSheet().contains(QLatin1String("bold")) ? "*" : "");
    }
    return out;
}

// Finds a named widget of the dialog by name and type together; asking for QWidget accepts any
// widget class, which suits checks of the hidden or enabled state alone. The dialog keeps
// ownership. The assertion stops a debug run at a misspelt name before the pointer is used.
template <typename T>
T *w(PropertyConfiguration &dialog, const char *name)
{
    T *widget = dialog.findChild<T *>(QLatin1String(name));
    Q_ASSERT(widget);
    return widget;
}

} // namespace

// Qt Test runs the private slots as test functions, initTestCase before the others, and a slot
// ending in _data fills the table whose rows its partner runs through one at a time. The tests
// share the fake link and the settings store, so a test that writes settings clears them again.
// Devices and dialogs are built anew in each test or row.
class TestPropertyDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void blankDevice();
    void controlLimits_data();
    void controlLimits();
    void sideBar_data();
    void sideBar();
    void pageWidthAndBold();
    void stepEqualsFresh_data();
    void stepEqualsFresh();
    void stepKeepsPage();
    void stepKeepsButtonsUnderPointer_data();
    void stepKeepsButtonsUnderPointer();
    void fieldValues();
    void presentation_data();
    void presentation();
    void greyedFrameRate_data();
    void greyedFrameRate();
    void logPopups();
    void settingsScope();
    void portLauncher_data();
    void portLauncher();
    void ethernetLauncher();
    void cancelRestores();
    void acceptIfKnownProduct();

private:
    // The link the dialogs are given: a fake, nothing leaves the process.
    FakeArtNetLink link;
    // Settings of this run alone: another run of this program (a second
    // checkout, a parallel job) writes the same test-mode file.
    QTemporaryDir settingsDir;
};

// Prepares the settings store before any dialog exists. The names and paths come first because a
// default QSettings picks its file from them when it is constructed.
void TestPropertyDialog::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("LumivarkTest"));
    QCoreApplication::setApplicationName(QStringLiteral("test_propertydialog"));
    // Without a valid temporary directory the paths below would point nowhere useful, so the run
    // stops here.
    QVERIFY(settingsDir.isValid());
    // setPath() does not reach QSettings objects that exist already, and on some platforms it has
    // no effect for the native format. There the organization and application names set above keep
    // this run's keys apart from those of the application.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    // Starts from an empty store, so the dialogs see their defaults unless a test writes a key
    // itself.
    QSettings().clear();
}

// A device without a product type still has to give a working dialog: no side bar buttons, the
// plain sizes, and both launcher buttons disabled.
void TestPropertyDialog::blankDevice()
{
    Device blank;
    blank.setProduct_type(QString());
    PropertyConfiguration dialog(&blank, link, nullptr);
    QVERIFY(sideBarOf(dialog).isEmpty());
    QCOMPARE(dialog.maximumSize(), QSize(10000, 10000));
    QCOMPARE(dialog.baseSize(), QSize(803, 550));
    QVERIFY(!w<QPushButton>(dialog, "extraconfig_btn")->isEnabled());
    QVERIFY(!w<QPushButton>(dialog, "Advanced_btn")->isEnabled());
}

// Makes one test row per entry of the limits table, so an entry added there is checked without a
// change here. The row carries the index, and the test reads the entry again from the table.
void TestPropertyDialog::controlLimits_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("cls");
    const auto rows = ControlLimits::rows();
    for (int i = 0; i < int(rows.size()); ++i) {
        // A device whose dialog shows the control.
        using G = ControlLimits::Group;
        // Stands for the groups the switch does not name. A new group whose control a Quennic
        // dialog lacks needs a case of its own, or the widget lookup in the test fails.
        const char *cls = "Quennic";
        switch (rows[i].group) {
        case G::Supply: cls = "QuennicPSU"; break;
        case G::Gateway: cls = "Brontel"; break;
        case G::Dimmer: cls = "Dravin"; break;
        case G::Rail:
        case G::Patch: cls = "Caldrix"; break;
        // The channel and relay groups use the same device as the dimmer group, because their
        // limits may belong to the separate dimmer dialog, which is opened on a Dravin.
        case G::DimmerChannel:
        case G::Relay:
        case G::OptionRelay: cls = "Dravin"; break;
        default: break;
        }
        QTest::addRow("%s %s", rows[i].attribute, rows[i].widget) << i << QString::fromLatin1(cls);
    }
}

// The limits every file reader judges by are the controls': the form's
// spin box has the row's range (before the dialog sets it, so the .ui file
// and the table cannot part), the dialog's too; every item of a box stores
// a text of the row's list; the log target's edit takes its bits and no
// other.
void TestPropertyDialog::controlLimits()
{
    QFETCH(int, row);
    QFETCH(QString, cls);
    const ControlLimits::Row &limit = ControlLimits::rows()[row];
    const bool dimmerDialog = QLatin1String(limit.form) == QLatin1String("AdvancedDimConfig");
    // An entry naming a third form fails here and is not checked against the wrong one.
    QVERIFY(dimmerDialog || QLatin1String(limit.form) == QLatin1String("PropertyConfiguration"));
    // Carries nothing but the generated form, so its ranges are those of the .ui file before any
    // dialog code has run. Only the form the entry names is set up on it.
    QDialog plain;
    Ui_PropertyConfiguration form;
    Ui::AdvancedDimConfig dimmerForm;
    if (dimmerDialog)
        dimmerForm.setupUi(&plain);
    else
        form.setupUi(&plain);
    std::unique_ptr<Device> d = make(cls);
    PropertyConfiguration dialog(d.get(), link, nullptr);
    const QString widget = QLatin1String(limit.widget);
    switch (limit.kind) {
    case ControlLimits::Kind::Percent:
    case ControlLimits::Kind::Range: {
        std::unique_ptr<QDialog> shownDialog;
        if (dimmerDialog) {
            // Within every range, so no value widens one to show the device's.
            auto *dimmer = qobject_cast<Dravin *>(d.get());
            QVERIFY(dimmer);
            dimmer->setVoltage_nom(230);
            shownDialog = std::make_unique<AdvancedDimConfig>(dimmer);
        }
        // The first round looks at the bare form, the second at the dialog as the user gets it:
        // the dimmer dialog for its own entries, the property dialog for the others.
        for (QWidget *shown : {static_cast<QWidget *>(&plain), static_cast<QWidget *>(dimmerDialog ? shownDialog.get() : &dialog)}) {
            auto *spin = shown->findChild<QSpinBox *>(widget);
            QVERIFY2(spin, qPrintable(widget));
            // The table holds stored values and limit.shown is the offset to the displayed ones.
            // With lowest 0, highest 99 and shown 1, the box has to run from 1 to 100.
            QCOMPARE(qint64(spin->minimum()), limit.lowest + limit.shown);
            QCOMPARE(qint64(spin->maximum()), limit.highest + limit.shown);
            QCOMPARE(spin->singleStep(), 1);
        }
        return;
    }
    case ControlLimits::Kind::List: {
        auto *box = dialog.findChild<QComboBox *>(widget);
        QVERIFY2(box, qPrintable(widget));
        // An empty box would skip the loop below and pass without having checked anything.
        QVERIFY(box->count() > 0);
        // The field row knows how an item is stored. If the device has no row for this widget, its
        // items cannot be translated and the test fails.
        const FieldRows::Row *shownRow = nullptr;
        for (const FieldRows::Row *r : FieldRows::rowsFor(*d)) {
            if (r->widget == widget)
                shownRow = r;
        }
        QVERIFY2(shownRow, qPrintable(widget));
        for (int i = 0; i < box->count(); ++i) {
            // The stored text can differ from the item's text, so the limits are asked about what
            // would be written and not about what is displayed. The failure message gives both.
            const QString stored = FieldRows::storedText(*shownRow, i, box->itemText(i));
            // The start screen box stores the kind the device's upper bits
            // join ("Big Addr" and its bits).
            const QString text = limit.list == CodeTables::CodedField::Def_screen ? stored + QStringLiteral("0") : stored;
            QVERIFY2(ControlLimits::inList(limit, text), qPrintable(box->itemText(i) + QStringLiteral(" ") + stored));
        }
        return;
    }
    case ControlLimits::Kind::Items:
        // One item per value from 0, in the form and as the dialog shows it.
        for (QWidget *shown : {static_cast<QWidget *>(&plain), static_cast<QWidget *>(&dialog)}) {
            auto *box = shown->findChild<QComboBox *>(widget);
            QVERIFY2(box, qPrintable(widget));
            // The item index is the value itself, so the range has to begin at 0 and have no gaps:
            // highest 3 means exactly four items, 0 to 3.
            QCOMPARE(limit.lowest, 0);
            QCOMPARE(qint64(box->count()), limit.highest + 1);
        }
        return;
    case ControlLimits::Kind::Text: {
        // The check the dialog runs when the edit is left takes both ends
        // and nothing beyond them.
        QVERIFY(dialog.findChild<QLineEdit *>(widget));
        const std::map<QString, bool (*)(const QString &)> checks = {
            {QStringLiteral("ttr_edit"), &InputChecks::ttrAccepted},
            {QStringLiteral("watchdog_edit"), &InputChecks::watchdogAccepted},
            {QStringLiteral("extrachcnt_edit"), &InputChecks::extraCountAccepted}};
        // A text entry of the table without a check in this map fails here, so adding such an
        // entry also means adding its check above.
        const auto check = checks.find(widget);
        QVERIFY2(check != checks.end(), qPrintable(widget));
        QVERIFY(check->second(QString::number(limit.lowest)));
        QVERIFY(check->second(QString::number(limit.highest)));
        QVERIFY(!check->second(QString::number(limit.highest + 1)));
        QVERIFY(!check->second(QString::number(limit.lowest - 1)));
        // The number lies one above the lowest, inside the range, so the sign alone has to cause
        // the refusal: with a range starting at 1, "+2" is refused although 2 fits.
        QVERIFY(!check->second(QStringLiteral("+") + QString::number(limit.lowest + 1)));
        return;
    }
    case ControlLimits::Kind::Bits:
        QVERIFY(dialog.findChild<QLineEdit *>(widget));
        QCOMPARE(limit.bits, InputChecks::LogTargetBits);
        // Tries each of the 16 bits alone. Bit 4 goes to the edit's check as "0x10" and to the
        // table's check as "16", since one reads hexadecimal text and the other decimal. Both have
        // to agree with the mask.
        for (quint32 bit = 0; bit < 16; ++bit) {
            const QString text = QStringLiteral("0x%1").arg(1u << bit, 0, 16);
            const bool takes = InputChecks::logTargetText(text) == InputChecks::TextState::Accepted;
            QCOMPARE(takes, bool((1u << bit) & limit.bits));
            QCOMPARE(bool(ControlLimits::bitsOf(limit)(QString::number(1u << bit))), takes);
        }
        return;
    }
}

// The star marks the button expected in bold, and page is the index in the stack, not the position
// in the side bar: Caldrix opens on page 5 although its button comes first. The last row expects
// no buttons at all.
void TestPropertyDialog::sideBar_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<int>("page");
    // These five end the side bar of every product that has one here; the rows put the product's
    // own buttons in front.
    const QStringList common{"Ethernet", "Optionen", "Informationen", "XML", "Firmware-Update"};
    QTest::newRow("Quennic") << "Quennic" << QStringList{"DMX*"} + common << 0;
    QTest::newRow("PSU") << "QuennicPSU" << QStringList{"DMX*", "PSU"} + common << 0;
    QTest::newRow("Dravin") << "Dravin" << QStringList{"DMX*", "Dimmer"} + common << 0;
    QTest::newRow("RM") << "QuennicRM" << QStringList{"DMX*", "RM"} + common << 0;
    QTest::newRow("Brontel") << "Brontel" << QStringList{"DMX*", "Profibus/SLX"} + common << 0;
    QTest::newRow("Caldrix") << "Caldrix" << QStringList{"Licht*", "Rangierung", "Profibus"} + common << 5;
    QTest::newRow("Pikkel") << "Device" << QStringList{} << 0;
}

void TestPropertyDialog::sideBar()
{
    QFETCH(QString, cls);
    QFETCH(QStringList, buttons);
    QFETCH(int, page);
    auto d = make(cls);
    // make() leaves a plain Device without a product type. Setting one here makes this row the
    // case of a named product without a side bar, as opposed to the empty type in blankDevice.
    if (cls == QLatin1String("Device"))
        d->setProduct_type(QStringLiteral("OemQuvPikkel"));
    PropertyConfiguration dialog(d.get(), link, nullptr);
    QCOMPARE(sideBarOf(dialog), buttons);
    QCOMPARE(w<QStackedWidget>(dialog, "Contents_widget")->currentIndex(), page);
    QVERIFY(w<QPushButton>(dialog, "inoutswap_btn")->isHidden());
}

// Changes pages through the stack and not through the buttons, so the bold mark and the minimum
// width have to follow the page shown, whatever caused the change.
void TestPropertyDialog::pageWidthAndBold()
{
    auto d = make(QStringLiteral("Caldrix"));
    PropertyConfiguration dialog(d.get(), link, nullptr);
    w<QStackedWidget>(dialog, "Contents_widget")->setCurrentIndex(6);
    QVERIFY(dialog.minimumWidth() >= 820);
    QCOMPARE(sideBarOf(dialog), (QStringList{"Licht", "Rangierung*", "Profibus", "Ethernet", "Optionen",
                                           "Informationen", "XML", "Firmware-Update"}));
    // The filter keeps the marked buttons alone, so this also fails if "Rangierung" stayed bold
    // next to "XML".
    w<QStackedWidget>(dialog, "Contents_widget")->setCurrentIndex(11);
    QCOMPARE(sideBarOf(dialog).filter(QStringLiteral("*")), QStringList{"XML*"});
}

// Nine classes give 81 ordered pairs, including a step to another device of the same class, where
// only the values differ and no change of layout hides a leftover.
void TestPropertyDialog::stepEqualsFresh_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    const QStringList classes{"Quennic", "Quennic3", "QuennicPSU", "Dravin", "QuennicRM",
                              "Brontel", "Solvane", "Ostavi", "Caldrix"};
    for (const QString &a : classes) {
        for (const QString &b : classes)
            QTest::newRow(qPrintable(a + " -> " + b)) << a << b;
    }
}

// A dialog that stepped from one device to another has to look exactly like one opened on the
// second directly. The target and the reference are separate objects with the same seed, so
// whatever the step might write into its device cannot slip into the reference.
void TestPropertyDialog::stepEqualsFresh()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    auto a = make(from);
    decorate(*a, 1);
    auto b = make(to);
    decorate(*b, 2);
    auto fresh = make(to);
    decorate(*fresh, 2);

    PropertyConfiguration stepped(a.get(), link, nullptr);
    QSignalMapper mapper(&stepped);
    mapper.setObjectName(QStringLiteral("mappernext"));
    // The dialog serves as the mapper's key. map(&stepped) then emits mappedObject with the
    // target, which calls reloadDevice, the path a step takes but without a click.
    mapper.setMapping(&stepped, b.get());
    connect(&mapper, &QSignalMapper::mappedObject, &stepped, &PropertyConfiguration::reloadDevice);
    // From the first page, so the stepped dialog shows the product's first page.
    mapper.map(&stepped);
    QVERIFY(stepped.deviceSwitched());
    QCOMPARE(stepped.currentDevice(), b.get());

    PropertyConfiguration reference(fresh.get(), link, nullptr);
    // The dialogs are compared through text snapshots, so a failure shows the name and state of
    // the first widget that differs.
    QCOMPARE(widgetStates(stepped), widgetStates(reference));
    QCOMPARE(sideBarOf(stepped), sideBarOf(reference));
    QCOMPARE(stepped.windowTitle(), reference.windowTitle());
    // The snapshots compare the tab counts with each other only, and two dialogs with the same
    // wrong count would match. This pins the number itself: four tabs for Dravin, three for the
    // rest.
    QCOMPARE(w<QTabWidget>(stepped, "Info_tabcontainer")->count(), to == QLatin1String("Dravin") ? 4 : 3);
}

void TestPropertyDialog::stepKeepsButtonsUnderPointer_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    const QStringList classes{"Quennic", "Quennic3", "QuennicPSU", "Dravin", "QuennicRM",
                              "Brontel", "Solvane", "Ostavi", "Caldrix"};
    for (const QString &a : classes) {
        for (const QString &b : classes)
            QTest::newRow(qPrintable(a + " -> " + b)) << a << b;
    }
}

// The neighbour's step clicked with the mouse where its button is, and
// again where it was: the dialog keeps its height, and its width unless the
// neighbour's page needs more (its controls are never cut; it then grows to
// the left); the step buttons, "Übernehmen" and "Abbrechen" stay where they
// were on the screen (every button of the row where the size stays), so
// the second press lands on the step button again and the last on
// "Abbrechen".
void TestPropertyDialog::stepKeepsButtonsUnderPointer()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    // The key has to be stored before the dialog is constructed: with enableDevchange off the step
    // buttons are hidden, as settingsScope checks, and there would be nothing to press.
    QSettings settings;
    settings.setValue(QStringLiteral("enableDevchange"), true);
    auto a = make(from);
    auto b = make(to);
    PropertyConfiguration dialog(a.get(), link, nullptr);
    QSignalMapper mapper(&dialog);
    mapper.setObjectName(QStringLiteral("mappernext"));
    // A click on the step button emits nextDevRequested, and map() without an argument looks up
    // its sender, the dialog. The mapping therefore has to be registered under the dialog, or no
    // device is loaded.
    connect(&dialog, &PropertyConfiguration::nextDevRequested, &mapper, qOverload<>(&QSignalMapper::map));
    connect(&mapper, &QSignalMapper::mappedObject, &dialog, &PropertyConfiguration::reloadDevice);
    mapper.setMapping(&dialog, b.get());
    dialog.show();
    // Button positions and the window handle are needed from here on, and they are dependable only
    // once the window is on the screen and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    settings.clear();
    // Room on the left to grow into, as on a real screen; the offscreen
    // screen is smaller than the dialog.
    dialog.move(dialog.x() + 300, dialog.y());

    const char *const names[] = {"Reset_btn", "prev_btn", "next_btn", "Confirm_btn", "Back_btn"};
    // Takes the places in screen coordinates, because the pointer stays still on the screen while
    // the dialog may move or widen around it.
    const auto buttons = [&dialog, &names] {
        QMap<QString, QRect> at;
        for (const char *name : names) {
            QWidget *b = w<QPushButton>(dialog, name);
            at.insert(QLatin1String(name), QRect(b->mapToGlobal(QPoint(0, 0)), b->size()));
        }
        return at;
    };
    QWindow *window = dialog.windowHandle();
    // Presses where the button `name` was in `at`; the name of what it hit.
    const auto pressAt = [&](const QMap<QString, QRect> &at, const char *name) {
        // The old place on the screen is converted with the window's present position. If the
        // dialog grew without keeping its right edge, the point falls on something else and the
        // returned name says what.
        const QPoint there = window->mapFromGlobal(at.value(QLatin1String(name)).center());
        QWidget *hit = dialog.childAt(there);
        if (!hit)
            return QStringLiteral("nothing");
        QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(&dialog, there));
        return hit->objectName();
    };
    // Takes one step by mouse and compares sizes and button places before and after it. A failing
    // check leaves this lambda only, so the caller has to ask currentTestFailed() before going on.
    const auto step = [&](Device *onto) {
        QMap<QString, QRect> before = buttons();
        const QSize size = dialog.size();
        QCOMPARE(pressAt(before, "next_btn"), QStringLiteral("next_btn"));
        QCOMPARE(dialog.currentDevice(), onto);
        // The width may grow only as far as the new page's minimum: 803x550 with a minimum width
        // of 820 becomes 820x550. The next line then rules out growth in height.
        QCOMPARE(dialog.size(), size.expandedTo(dialog.minimumSize()));
        QCOMPARE(dialog.height(), size.height());
        QMap<QString, QRect> after = buttons();
        if (dialog.size() != size) {
            // Grown to the left: the bottom row's right part stays.
            before.remove(QStringLiteral("Reset_btn"));
            after.remove(QStringLiteral("Reset_btn"));
        }
        QCOMPARE(after, before);
    };

    step(b.get());
    if (QTest::currentTestFailed())
        return;
    // Registering the dialog again replaces its target, so the second press leads back to the
    // first device.
    mapper.setMapping(&dialog, a.get());
    step(a.get());
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(pressAt(buttons(), "Back_btn"), QStringLiteral("Back_btn"));
    // Rejected is also the result a new dialog starts with, so the closed window is what proves
    // that "Abbrechen" was hit.
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

// A step stays on the current page if the next product has that page too, and otherwise goes to
// the product's first. The sequence goes PSU to PSU on page 1, then to Brontel, which has no PSU
// page, then back on the shared page 9, and last from page 12, which is not carried over.
void TestPropertyDialog::stepKeepsPage()
{
    auto psu = make(QStringLiteral("QuennicPSU"));
    auto psu2 = make(QStringLiteral("QuennicPSU"));
    auto brontel = make(QStringLiteral("Brontel"));
    PropertyConfiguration dialog(psu.get(), link, nullptr);
    QSignalMapper mapper(&dialog);
    mapper.setObjectName(QStringLiteral("mapperprev"));
    connect(&mapper, &QSignalMapper::mappedObject, &dialog, &PropertyConfiguration::reloadDevice);
    auto *stack = w<QStackedWidget>(dialog, "Contents_widget");
    stack->setCurrentIndex(1);
    mapper.setMapping(&dialog, psu2.get());
    mapper.map(&dialog);
    QCOMPARE(stack->currentIndex(), 1);
    QCOMPARE(sideBarOf(dialog).filter(QStringLiteral("*")), QStringList{"PSU*"});
    mapper.setMapping(&dialog, brontel.get());
    mapper.map(&dialog);
    QCOMPARE(stack->currentIndex(), 0);
    stack->setCurrentIndex(9);
    mapper.setMapping(&dialog, psu.get());
    mapper.map(&dialog);
    QCOMPARE(stack->currentIndex(), 9);
    stack->setCurrentIndex(12);
    mapper.setMapping(&dialog, brontel.get());
    mapper.map(&dialog);
    QCOMPARE(stack->currentIndex(), 0);
}

// Checks how stored values are turned into what the controls show, in three parts: a node with
// unusual values, a name containing markup, and the protocol list after a second load.
void TestPropertyDialog::fieldValues()
{
    auto q = make(QStringLiteral("Quennic"));
    auto *node = static_cast<Quennic *>(q.get());
    node->setRevision(QStringLiteral("12"));
    // The number is stored with its unit, and the spin box has to show 7.
    node->setTimeout(QStringLiteral("7s"));
    node->setIPmode(QStringLiteral("Manual"));
    node->setNew_IP(QStringLiteral("127.0.0.77"));
    node->setLog_target(0x41);
    node->setSyslog_IP(QStringLiteral("127.0.0.3"));
    DeviceInfo info = node->getDeviceInfo();
    // The device info is read, changed and set again as a whole, so the other entries in it keep
    // their values.
    info.setSoftware_date(QDateTime(QDate(2023, 1, 1), QTime(0, 0)));
    node->setDeviceInfo(info);
    // Only the part before the semicolon belongs in the domain edit.
    node->setDomain(QStringLiteral("studio;x7"));
    // An interval of 0 disables the RDM group, and the spin box has to accept 0 as its minimum; a
    // higher one would turn the value into another.
    node->setDiscovery_interv(0);
    PropertyConfiguration dialog(q.get(), link, nullptr);
    QVERIFY(!w<QWidget>(dialog, "RDM_group")->isEnabled());
    QCOMPARE(w<QSpinBox>(dialog, "discinterv_spin")->minimum(), 0);
    QCOMPARE(w<QSpinBox>(dialog, "Timeout_spin")->value(), 7);
    QCOMPARE(w<QComboBox>(dialog, "ipmode_cb")->currentIndex(), 0);
    QCOMPARE(w<QLineEdit>(dialog, "IP_edit")->text(), QStringLiteral("127.0.0.77"));
    QCOMPARE(w<QLineEdit>(dialog, "Domain_edit")->text(), QStringLiteral("studio"));
    QCOMPARE(w<QLineEdit>(dialog, "Logtar_edit")->text(), QStringLiteral("0x41"));
    // The log target 0x41 contains bit 0x40, the one that makes the syslog address appear;
    // logPopups removes and restores the same bit.
    QVERIFY(!w<QWidget>(dialog, "syslogip_edit")->isHidden());
    QCOMPARE(w<QLineEdit>(dialog, "syslogip_edit")->text(), QStringLiteral("127.0.0.3"));

    // A name from the network shows as text, not markup.
    auto c = make(QStringLiteral("Caldrix"));
    static_cast<Caldrix *>(c.get())->getPatchDevice().first()->setParam_Name(QStringLiteral("<b>x"));
    PropertyConfiguration rail(c.get(), link, nullptr);
    auto *name = w<QLabel>(rail, "paramname_lbl");
    QCOMPARE(name->text(), QStringLiteral("<b>x"));
    QCOMPARE(name->textFormat(), Qt::PlainText);

    // Protocol items are not appended twice.
    auto p = make(QStringLiteral("Caldrix"));
    static_cast<NetworkNode *>(p.get())->setProtocol(QStringLiteral("Art-Net;sACN"));
    PropertyConfiguration twice(p.get(), link, nullptr);
    // Loads the same device a second time, which would append its combined protocol again if the
    // first entry were not removed or recognised.
    twice.reloadDevice(p.get());
    auto *protocols = w<QComboBox>(twice, "Protocol_cb");
    // GMA1 ends the fixed list, so in second-to-last place it leaves room for exactly one entry of
    // the device's own.
    QCOMPARE(protocols->findText(QStringLiteral("GMA1")), protocols->count() - 2);
    int combined = 0;
    for (int i = 0; i < protocols->count(); ++i)
        combined += protocols->itemText(i) == QLatin1String("Art-Net;sACN");
    QCOMPARE(combined, 1);
    QCOMPARE(protocols->currentText(), QStringLiteral("Art-Net;sACN"));
}

// A greyed frame-rate box shows the rate the device reported (as the
// device's own where the box cannot take it), or nothing where it reported
// none; never the form's default or the previous device's rate.
void TestPropertyDialog::greyedFrameRate_data()
{
    // A rate of -1 stands for a device that reports none. It occurs only with classes the test
    // sets no rate on, so it is never written to a device.
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("software");
    QTest::addColumn<int>("rate");
    QTest::addColumn<QString>("shown");
    QTest::newRow("switch device") << "Solvane" << "" << 37 << "37";
    QTest::newRow("switch device, outside the box") << "Solvane" << "" << 200 << "vom Gerät: 200";
    QTest::newRow("switch device, zero") << "Solvane" << "" << 0 << "vom Gerät: 0";
    QTest::newRow("later gateway") << "Brontel" << "Brontel2 x" << 37 << "37";
    QTest::newRow("rail-mount node") << "QuennicRM" << "" << -1 << "";
    QTest::newRow("DMX monitor") << "Ostavi" << "" << -1 << "";
    QTest::newRow("Caldrix") << "Caldrix" << "" << -1 << "";
}

// Loads a Quennic with an enabled box at 30 first, then steps to the device under test, then back.
// A rate left from an earlier device would show as 30 in the middle and a stale one as 30 at the
// end, where 44 is expected.
void TestPropertyDialog::greyedFrameRate()
{
    QFETCH(QString, cls);
    QFETCH(QString, software);
    QFETCH(int, rate);
    QFETCH(QString, shown);
    auto d = make(cls);
    if (auto *s = qobject_cast<Solvane *>(d.get()))
        s->setDMX_frames(rate);
    if (auto *b = qobject_cast<Brontel *>(d.get())) {
        b->setDMX_Frames(rate);
        DeviceInfo info = b->getDeviceInfo();
        info.setSoftware_ver(software);
        b->setDeviceInfo(info);
        // Together with the software text this puts the Brontel among the later gateways, whose
        // frame-rate box is disabled; the "Brontel2 2.5" row of the presentation test expects the
        // same.
        b->setFirmware_vers(2.5f);
    }
    // Another device's rate in the box first.
    auto before = make(QStringLiteral("Quennic"));
    static_cast<Quennic *>(before.get())->setDMX_frames(30);
    PropertyConfiguration dialog(before.get(), link, nullptr);
    auto *frames = w<QSpinBox>(dialog, "Frames_spin");
    QVERIFY(frames->isEnabled());
    QCOMPARE(frames->text(), QStringLiteral("30"));
    dialog.reloadDevice(d.get());
    QVERIFY(!frames->isEnabled());
    // The text is compared and not the value, because an empty box and one with the "vom Gerät: "
    // prefix still hold some number.
    QCOMPARE(frames->text(), shown);
    // An enabled box afterwards shows its own device's rate again.
    static_cast<Quennic *>(before.get())->setDMX_frames(44);
    dialog.reloadDevice(before.get());
    QVERIFY(frames->isEnabled());
    QCOMPARE(frames->text(), QStringLiteral("44"));
}

// Each row names a product, the versions that select its layout, and sample widgets that have to
// be shown, hidden or disabled. Widgets not named are not checked. Several rows sit on both sides
// of a version limit: beep_check is hidden at 2.04 and shown at 2.05.
void TestPropertyDialog::presentation_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("software");
    QTest::addColumn<float>("firmware");
    QTest::addColumn<QString>("revision");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("hidden");
    QTest::addColumn<QStringList>("disabled");
    QTest::newRow("Brontel1 2.04") << "Brontel" << "v1" << 2.04f << "1"
                                   << QStringList{"rangingBL_check", "multimergeBL_check"}
                                   << QStringList{"beep_check", "port6term_check", "fanBL_cb"}
                                   << QStringList{"dmxtxprotlen_spin", "Behav2_cb", "RDM_group", "LED_check"};
    QTest::newRow("Brontel1 2.05") << "Brontel" << "v1" << 2.05f << "1" << QStringList{"beep_check", "beep_lbl"}
                                   << QStringList{"filter_check"} << QStringList{"Contrast_spin"};
    QTest::newRow("Brontel2 2.5") << "Brontel" << "Brontel2 x" << 2.5f << "1"
                                  << QStringList{"beep_check", "port6term_check", "port7term_check", "filter_check",
                                                 "label_53", "fanBL_cb", "rangingBL_check"}
                                  << QStringList{} << QStringList{"Break_edit", "MAB_edit", "Frames_spin"};
    QTest::newRow("Brontel2 3.1") << "Brontel" << "Brontel2 x" << 3.1f << "1" << QStringList{"fanBL_cb"}
                                  << QStringList{"beep_check", "rangingBL_check", "multimergeBL_check"}
                                  << QStringList{};
    QTest::newRow("Brontel1 1.5 logging") << "Brontel" << "v1" << 1.5f << "1" << QStringList{}
                                          << QStringList{} << QStringList{"Log_group", "DNS_edit", "Domain_edit"};
    QTest::newRow("PSU rev 05") << "QuennicPSU" << "" << 1.0f << "05" << QStringList{"cur1_lbl", "vol1_lbl"}
                                << QStringList{"cur2_lbl", "cur4_lbl", "vol3_lbl"} << QStringList{};
    QTest::newRow("PSU rev 07") << "QuennicPSU" << "" << 1.0f << "07" << QStringList{"cur4_lbl", "vol4_lbl"}
                                << QStringList{} << QStringList{};
    // This row and the next enclose the firmware limit of multimerge_check: shown at 2.04, hidden
    // at 2.0.
    QTest::newRow("RM 2.04") << "QuennicRM" << "" << 2.04f << "1" << QStringList{"multimerge_check"}
                             << QStringList{"beep_check"} << QStringList{"Contrast_spin", "Standardscr_cb"};
    QTest::newRow("RM 2.0") << "QuennicRM" << "" << 2.0f << "1" << QStringList{}
                            << QStringList{"multimerge_check"} << QStringList{};
    QTest::newRow("Ostavi") << "Ostavi" << "" << 1.0f << "1"
                            << QStringList{"demo_check", "LEDsync_check", "LEDlinear_check", "extraconfig_btn",
                                           "Behavior_group"}
                            << QStringList{"LED_check", "frontled_lbl", "label_6"}
                            << QStringList{"RDM_group", "Contrast_spin", "Frames_spin"};
    QTest::newRow("Quennic3") << "Quennic3" << "" << 1.0f << "6" << QStringList{"LEDsync_check", "ledlinear_lbl"}
                              << QStringList{"demo_check"} << QStringList{};
    QTest::newRow("Caldrix") << "Caldrix" << "" << 1.0f << "1" << QStringList{"demo_check", "paramsetxml_group"}
                             << QStringList{"LED_check", "xmlslavename_lbl"}
                             << QStringList{"Screentime_cb", "Menutime_cb", "Break_edit", "PIN_edit"};
}

void TestPropertyDialog::presentation()
{
    QFETCH(QString, cls);
    QFETCH(QString, software);
    QFETCH(float, firmware);
    QFETCH(QString, revision);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, hidden);
    QFETCH(QStringList, disabled);
    auto d = make(cls);
    // Version, revision and device info have to be set before the dialog is constructed, since the
    // test never loads the device again.
    d->setFirmware_vers(firmware);
    d->setRevision(revision);
    if (auto *n = qobject_cast<NetworkNode *>(d.get())) {
        DeviceInfo info = n->getDeviceInfo();
        info.setSoftware_ver(software);
        info.setComponent_info(QStringLiteral("SLKey"));
        n->setDeviceInfo(info);
    }
    PropertyConfiguration dialog(d.get(), link, nullptr);
    // The dialog is never shown and most of the named widgets may sit on pages behind the current
    // one; isHidden() asks for the widget's own flag, so that does not count as hidden.
    for (const QString &name : shown)
        QVERIFY2(!w<QWidget>(dialog, qPrintable(name))->isHidden(), qPrintable(name));
    for (const QString &name : hidden)
        QVERIFY2(w<QWidget>(dialog, qPrintable(name))->isHidden(), qPrintable(name));
    for (const QString &name : disabled)
        QVERIFY2(!w<QWidget>(dialog, qPrintable(name))->isEnabled(), qPrintable(name));
    if (cls == QLatin1String("Brontel")) {
        auto *modes = w<QComboBox>(dialog, "slmode_cb");
        const bool first = !software.contains(QLatin1String("Brontel2"));
        // The first generation has two more modes: 3 + 2 + 4 gives 9 items against 7 for software
        // containing "Brontel2". Index 3 is the first item after the three both share, where the
        // lists part.
        QCOMPARE(modes->count(), 3 + (first ? 2 : 0) + 4);
        QCOMPARE(modes->itemText(3), first ? QStringLiteral("6 In") : QStringLiteral("Keyboard + 6 In"));
    }
}

// Drives both log edits through the one list they share: focus fills it from the edit's text, a
// press on the dialog writes the ticked bits back. The starting word 0x1ff has target bits as well
// as the lower bits that the target list does not offer.
void TestPropertyDialog::logPopups()
{
    auto q = make(QStringLiteral("Quennic"));
    static_cast<NetworkNode *>(q.get())->setLog_target(0x1ff);
    PropertyConfiguration dialog(q.get(), link, nullptr);
    dialog.show();
    w<QStackedWidget>(dialog, "Contents_widget")->setCurrentIndex(9);
    auto *source = w<QLineEdit>(dialog, "Logsrc_edit");
    auto *target = w<QLineEdit>(dialog, "Logtar_edit");
    auto *popup = w<QListWidget>(dialog, "widgeton");
    // The focus event is sent straight to the edit, so the test does not depend on the window
    // system making the dialog active.
    const auto focus = [&dialog](QLineEdit *edit) {
        QFocusEvent in(QEvent::FocusIn);
        QCoreApplication::sendEvent(edit, &in);
    };
    // The point lies in the dialog's corner and the event goes to the dialog itself, which stands
    // for a click beside the popup and closes it.
    const auto press = [&dialog] {
        QMouseEvent click(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(&dialog, &click);
    };

    source->setText(QStringLiteral("0xffffffff"));
    focus(source);
    // One item per bit of a 32-bit word; ticking all of them further down has to give 0xffffffff
    // without losing the top bit.
    QCOMPARE(popup->count(), 32);
    for (int i = 0; i < popup->count(); ++i)
        popup->item(i)->setCheckState(Qt::Unchecked);
    press();
    QCOMPARE(source->text(), QStringLiteral("0x0"));
    focus(source);
    for (int i = 0; i < popup->count(); ++i)
        popup->item(i)->setCheckState(Qt::Checked);
    press();
    QCOMPARE(source->text(), QStringLiteral("0xffffffff"));

    source->setText(QStringLiteral("not hex"));
    focus(source);
    // Text that is not a number counts as 0, so no item may keep a tick from the previous opening,
    // in which all 32 were set.
    for (int i = 0; i < popup->count(); ++i)
        QCOMPARE(popup->item(i)->checkState(), Qt::Unchecked);

    // The target popup writes the target bits only: the others would add
    // to the log level in the device's word. Opened and closed without a
    // change, it leaves the device's 0x1ff.
    focus(target);
    QCOMPARE(popup->count(), 5);
    press();
    QCOMPARE(target->text(), QStringLiteral("0x1ff"));
    focus(target);
    popup->item(2)->setCheckState(Qt::Unchecked);
    press();
    // The third item is bit 0x40. The five items cover 0x1f0, and without that bit 0x1b0 remains;
    // the lower 0xf of 0x1ff is dropped because the popup was changed this time.
    QCOMPARE(target->text(), QStringLiteral("0x1b0"));
    QVERIFY(w<QWidget>(dialog, "syslogip_edit")->isHidden());
    QVERIFY(w<QWidget>(dialog, "syslogport_spin")->isHidden());
    focus(target);
    popup->item(2)->setCheckState(Qt::Checked);
    press();
    // Ticking it again gives 0x1b0 + 0x40 = 0x1f0 and not 0x1ff: the lower bits went with the
    // previous write and do not come back.
    QCOMPARE(target->text(), QStringLiteral("0x1f0"));
    QVERIFY(!w<QWidget>(dialog, "syslogip_edit")->isHidden());
}

// Changes the settings between two dialogs on the same device; each dialog is built after the
// write it is meant to see.
void TestPropertyDialog::settingsScope()
{
    QSettings settings;
    settings.setValue(QStringLiteral("enableDevchange"), false);
    settings.setValue(QStringLiteral("enableDarkmode"), true);
    auto q = make(QStringLiteral("Quennic"));
    {
        PropertyConfiguration dialog(q.get(), link, nullptr);
        QVERIFY(w<QWidget>(dialog, "next_btn")->isHidden());
        QVERIFY(w<QWidget>(dialog, "prev_btn")->isHidden());
        QVERIFY(w<QWidget>(dialog, "devchange_lbl")->isHidden());
        // A hidden button must give up its shortcut too, or the keys would offer a step that the
        // setting switched off.
        QVERIFY(w<QPushButton>(dialog, "next_btn")->shortcut().isEmpty());
        QVERIFY(w<QLabel>(dialog, "URL_lbl")->text().contains(QLatin1String("#1ed2f6")));
    }
    settings.setValue(QStringLiteral("enableDevchange"), true);
    {
        PropertyConfiguration dialog(q.get(), link, nullptr);
        QCOMPARE(w<QPushButton>(dialog, "next_btn")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Right));
        // A step clears a chosen firmware file.
        w<QLineEdit>(dialog, "Firmwarefile_edit")->setText(QStringLiteral("file.bin"));
        w<QLabel>(dialog, "Path_lbl")->setText(QStringLiteral("/tmp"));
        // No mapper is connected here, so the click only emits the request. The firmware edit and
        // the path therefore have to be emptied by the click itself, not by the loading of another
        // device.
        QSignalSpy steps(&dialog, &PropertyConfiguration::nextDevRequested);
        w<QPushButton>(dialog, "next_btn")->click();
        QCOMPARE(steps.size(), 1);
        QVERIFY(w<QLineEdit>(dialog, "Firmwarefile_edit")->text().isEmpty());
        QVERIFY(w<QLabel>(dialog, "Path_lbl")->text().isEmpty());
    }
    settings.clear();
}

// The sign of port is a marker: a negative number means the device holds a block too short for
// that port, and the absolute value is the port itself. The input column tells whether the
// launcher has to edit the input or the output side.
void TestPropertyDialog::portLauncher_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("input");
    QTest::newRow("Ostavi accepted") << "Ostavi" << true << 2 << false;
    QTest::newRow("Ostavi cancelled") << "Ostavi" << false << 2 << false;
    QTest::newRow("Solvane accepted") << "Solvane" << true << 1 << true;
    QTest::newRow("Solvane cancelled") << "Solvane" << false << 1 << true;
    QTest::newRow("Ostavi short block") << "Ostavi" << true << -2 << false;
    QTest::newRow("Solvane empty block") << "Solvane" << true << -1 << true;
}

void TestPropertyDialog::portLauncher()
{
    QFETCH(QString, cls);
    QFETCH(bool, accepted);
    QFETCH(int, port);
    QFETCH(bool, input);
    auto d = make(cls);
    // A negative port: the device has not reported a block that holds it.
    const bool shortBlock = port < 0;
    port = qAbs(port);
    // Ten bytes belong to each port, and the short block lacks the last one needed: port 2 gets 19
    // bytes where 20 are required, port 1 gets 9 where 10 are.
    const QByteArray before = shortBlock ? QByteArray(10 * port - 1, '\x07') : QByteArray(80, '\x07');
    const QByteArray edited(80, '\x09');
    if (auto *o = qobject_cast<Ostavi *>(d.get()))
        o->setPorts_Out(before);
    if (auto *s = qobject_cast<Solvane *>(d.get()))
        s->setPorts_In(before);
    PropertyConfiguration dialog(d.get(), link, nullptr);
    // With no launcher set, the button has nothing to open and has to be disabled. Setting the
    // fakes further down has to enable it again.
    dialog.setSubDialogs({});
    QVERIFY(!w<QPushButton>(dialog, "extraconfig_btn")->isEnabled());
    PropertyConfiguration::SubDialogs fakes;
    int calls = 0;
    fakes.port = [&](QWidget *, const QByteArray &block, int p, bool in,
                     const QString &protocol) -> std::optional<QByteArray> {
        ++calls;
        // Wrong arguments return a text that is neither the old nor the edited block, so the
        // comparison of the stored bytes fails in the accepted and in the cancelled rows alike.
        if (block != before || p != port || in != input || protocol != QLatin1String("sACN"))
            return QByteArray("wrong arguments");
        if (!accepted)
            return std::nullopt;
        return edited;
    };
    dialog.setSubDialogs(fakes);
    auto *button = w<QPushButton>(dialog, "extraconfig_btn");
    QVERIFY(button->isEnabled());
    QVERIFY(!button->isHidden());
    button->click();
    // With a short block the button stays enabled, but the click must not open the sub-dialog,
    // because there is no complete port to hand over.
    QCOMPARE(calls, shortBlock ? 0 : 1);
    const QByteArray stored = cls == QLatin1String("Ostavi") ? static_cast<Ostavi *>(d.get())->getPorts_Out()
                                                             : static_cast<Solvane *>(d.get())->getPorts_In();
    QCOMPARE(stored, accepted && !shortBlock ? edited : before);
    QCOMPARE(dialog.hasChanges(d.get()), accepted && !shortBlock);
}

// The Ethernet sub-dialog writes into the node itself, and returning true reports it as accepted.
// The main dialog then has to read the protocol and the broker mode from the device again.
void TestPropertyDialog::ethernetLauncher()
{
    auto d = make(QStringLiteral("Caldrix"));
    PropertyConfiguration dialog(d.get(), link, nullptr);
    PropertyConfiguration::SubDialogs fakes;
    fakes.ethernet = [](NetworkNode *node, QWidget *) {
        node->setProtocol(QStringLiteral("Art-Net;sACN"));
        node->setBrokermode(2);
        return true;
    };
    dialog.setSubDialogs(fakes);
    auto *button = w<QPushButton>(dialog, "Advanced_btn");
    QVERIFY(button->isEnabled());
    button->click();
    // The second click accepts the same protocol once more, which must not add a second
    // "Art-Net;sACN" to the box.
    button->click();
    auto *protocols = w<QComboBox>(dialog, "Protocol_cb");
    QCOMPARE(protocols->currentText(), QStringLiteral("Art-Net;sACN"));
    int combined = 0;
    for (int i = 0; i < protocols->count(); ++i)
        combined += protocols->itemText(i) == QLatin1String("Art-Net;sACN");
    QCOMPARE(combined, 1);
    QVERIFY(w<QCheckBox>(dialog, "Mdns_cb")->isChecked());
}

// Accepted sub-dialogs write to the device at once, before the property dialog is confirmed.
// Cancelling therefore has to put back the earlier state of every device loaded in this dialog,
// not just of the one shown.
void TestPropertyDialog::cancelRestores()
{
    auto first = make(QStringLiteral("Ostavi"));
    auto second = make(QStringLiteral("Dravin"));
    static_cast<Ostavi *>(first.get())->setPorts_Out(QByteArray(80, '\x01'));
    PropertyConfiguration dialog(first.get(), link, nullptr);
    PropertyConfiguration::SubDialogs fakes;
    fakes.port = [](QWidget *, const QByteArray &, int, bool, const QString &) -> std::optional<QByteArray> {
        return QByteArray(80, '\x02');
    };
    fakes.dimmer = [](Dravin *dravin, QWidget *) {
        dravin->setJoin_DMX(1);
        return true;
    };
    dialog.setSubDialogs(fakes);
    w<QPushButton>(dialog, "extraconfig_btn")->click();
    QCOMPARE(static_cast<Ostavi *>(first.get())->getPorts_Out(), QByteArray(80, '\x02'));
    dialog.reloadDevice(second.get());
    w<QPushButton>(dialog, "extraparam_btn")->click();
    QCOMPARE(static_cast<Dravin *>(second.get())->getJoin_DMX(), quint8(1));
    QVERIFY(dialog.hasChanges(second.get()));
    // The flags belong to the device shown: the first one's come back with it.
    dialog.reloadDevice(first.get());
    QVERIFY(dialog.hasChanges(first.get()));
    dialog.reloadDevice(second.get());
    // Both devices were loaded twice by now, yet each appears once, in the order of its first
    // load.
    QCOMPARE(dialog.loadedDevices(), (QList<Device *>{first.get(), second.get()}));

    // The second device is on display at this moment, so the check of the first one's ports proves
    // that a device stepped away from is restored as well.
    w<QPushButton>(dialog, "Back_btn")->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(static_cast<Ostavi *>(first.get())->getPorts_Out(), QByteArray(80, '\x01'));
    QCOMPARE(static_cast<Dravin *>(second.get())->getJoin_DMX(), quint8(0));
}

// Accepts the dialog for a Quennic but leaves it open for the two product types in the loop.
void TestPropertyDialog::acceptIfKnownProduct()
{
    for (const QString &product : {QStringLiteral("OemQuvPikkel"), QStringLiteral("OemQuvTambrel")}) {
        Device d;
        d.setProduct_type(product);
        PropertyConfiguration dialog(&d, link, nullptr);
        dialog.show();
        dialog.acceptIfKnownProduct();
        QVERIFY(dialog.isVisible());
        // This is the result a new dialog starts with, so together with the visible window it
        // shows that nothing was accepted or closed.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
    auto q = make(QStringLiteral("Quennic"));
    PropertyConfiguration dialog(q.get(), link, nullptr);
    dialog.show();
    dialog.acceptIfKnownProduct();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

QTEST_MAIN(TestPropertyDialog)
#include "test_propertydialog.moc"
