// The property dialog's change detection, "Übernehmen", "Rückgängig" and
// the dimmer channels.

#include "files/core/devicefilewriter.h"
#include "model/devices/clone.h"
#include "model/devices/products.h"
#include "property/propertyconfiguration.h"
#include "ui_propertyconfiguration.h"  // named here so that the form header is generated for this test
#include "sim/fakeartnetlink.h"
#include "dialogs/reportedvalue.h"
#include "transfer/core/settingspacket.h"
#include "tests/core/devicehelpers.h"

#include <QtTest>

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimer>

#include <memory>

namespace {

// Builds the device each test starts from: it picks the class by name, gives it a product type and
// address, then fills in what that class needs for the dialog to open without finding a change.
// The caller owns the result, while the dialog gets a bare pointer, so the tests declare the
// device before the dialog and it is destroyed after it.
std::unique_ptr<Device> make(const QString &cls)
{
    std::unique_ptr<Device> d;
    // The names are tested one after another and the last branch takes whatever is left. A
    // misspelled name therefore gives a Caldrix, and with an empty product type, since the table
    // below has no entry for it.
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
    else
        d = std::make_unique<Caldrix>();
    // Keyed by the same names as the chain above, so a class added there needs an entry here too.
    // Two classes may share a product type, as Quennic and Quennic3 do.
    static const QHash<QString, QString> products = {
        {"Quennic", "OemQuennic"},   {"Quennic3", "OemQuennic"},      {"QuennicPSU", "OemQuennicPsu"},
        {"Dravin", "OemQuvDravin"},  {"QuennicRM", "OemZunTrelvonet"}, {"Brontel", "OemQuvBrontel"},
        {"Solvane", "OemSolvane"},   {"Ostavi", "OemOstavix"},         {"Caldrix", "OemQuvCaldrix"},
    };
    d->setProduct_type(products.value(cls));
    d->setIP(QStringLiteral("127.0.0.5"));
    // The casts from here on give null for a device of another class and also match derived
    // classes, so one device can pass through several of these blocks.
    if (auto *n = qobject_cast<NetworkNode *>(d.get())) {
        // Values the form's lists hold, as devices report them.
        n->setIPmode(QStringLiteral("DHCP"));
        n->setSubnet(QStringLiteral("255.0.0.0"));
    }
    if (auto *q = qobject_cast<Quennic *>(d.get()))
        q->setPorts_Out(QByteArray(80, '\0'));
    if (auto *s = qobject_cast<Solvane *>(d.get()))
        s->setPorts_Out(QByteArray(80, '\0'));
    if (auto *o = qobject_cast<Ostavi *>(d.get()))
        o->setPorts_Out(QByteArray(80, '\0'));
    // The type text sets the channel layout the dialog offers: four channels of the first kind,
    // then two of the second. The 5kW channels therefore begin at record 4. The record arrays are
    // larger than the six channels named.
    if (auto *dv = qobject_cast<Dravin *>(d.get())) {
        dv->setDim_type(QStringLiteral("4x 3kW 2x 5kW"));
        dv->resizeDimmerSetup(24);
        dv->resizeRelaySetup(24);
        dv->resizeOptRelaySetup(3);
        // Record i gets address i + 1, so the address shown tells which record the dialog has
        // loaded: 3 means record 2, and 5 means record 4, the first 5kW channel.
        for (int i = 0; i < 24; ++i)
            dv->getDimmerSetup()[i]->setDMX_Addr(i + 1);
    }
    return d;
}

// Finds a form widget by its object name and type. The name has to match the form exactly. A wrong
// name or an unrelated type yields null, which Q_ASSERT stops at in a debug build.
template <typename T>
T *w(PropertyConfiguration &dialog, const char *name)
{
    T *widget = dialog.findChild<T *>(QLatin1String(name));
    Q_ASSERT(widget);
    return widget;
}

// Every level's fields, compared as a whole.
bool sameFields(const Device &a, const Device &b)
{
    // The exact class is compared first. After that, a cast that succeeds for a also succeeds for
    // b, which is why the comparisons below use the cast of b without testing it.
    if (a.metaObject() != b.metaObject() || !(a.deviceFields() == b.deviceFields()))
        return false;
    const auto *na = qobject_cast<const NetworkNode *>(&a);
    const auto *nb = qobject_cast<const NetworkNode *>(&b);
    if (na && !(na->networkNodeFields() == nb->networkNodeFields()))
        return false;
    const auto *ra = qobject_cast<const RDMDevice *>(&a);
    const auto *rb = qobject_cast<const RDMDevice *>(&b);
    if (ra && !(ra->rdmDeviceFields() == rb->rdmDeviceFields()))
        return false;
    // From here on each class level adds its own fields. The cast of a decides whether the level
    // applies, and levels the device does not have are skipped. A new device class with fields of
    // its own needs a line here, or differences in them go unnoticed.
    if (const auto *q = qobject_cast<const Quennic *>(&a); q && !(q->quennicFields() == qobject_cast<const Quennic *>(&b)->quennicFields()))
        return false;
    if (const auto *dv = qobject_cast<const Dravin *>(&a); dv && !(dv->dravinFields() == qobject_cast<const Dravin *>(&b)->dravinFields()))
        return false;
    if (const auto *c = qobject_cast<const Caldrix *>(&a); c && !(c->caldrixFields() == qobject_cast<const Caldrix *>(&b)->caldrixFields()))
        return false;
    if (const auto *br = qobject_cast<const Brontel *>(&a); br && !(br->brontelFields() == qobject_cast<const Brontel *>(&b)->brontelFields()))
        return false;
    if (const auto *q3 = qobject_cast<const Quennic3 *>(&a); q3 && !(q3->quennic3Fields() == qobject_cast<const Quennic3 *>(&b)->quennic3Fields()))
        return false;
    if (const auto *psu = qobject_cast<const QuennicPSU *>(&a); psu && !(psu->quennicPSUFields() == qobject_cast<const QuennicPSU *>(&b)->quennicPSUFields()))
        return false;
    if (const auto *rm = qobject_cast<const QuennicRM *>(&a); rm && !(rm->quennicRMFields() == qobject_cast<const QuennicRM *>(&b)->quennicRMFields()))
        return false;
    if (const auto *sv = qobject_cast<const Solvane *>(&a); sv && !(sv->solvaneFields() == qobject_cast<const Solvane *>(&b)->solvaneFields()))
        return false;
    if (const auto *os = qobject_cast<const Ostavi *>(&a); os && !(os->ostaviFields() == qobject_cast<const Ostavi *>(&b)->ostaviFields()))
        return false;
    return true;
}

// For a failure message: the lines of the two devices' files that differ.
QString fileDifference(const Device &expected, const Device &actual)
{
    // Writes one device to memory in the file format and splits the text, so that two devices can
    // be compared line by line.
    const auto lines = [](const Device &d) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        DeviceFileWriter::writeSingleDevice(buffer, &d);
        return QString::fromUtf8(buffer.data()).split(QLatin1Char('\n'));
    };
    const QStringList e = lines(expected);
    const QStringList a = lines(actual);
    QStringList out;
    // Runs to the end of the longer list. value() gives an empty string past the end of the
    // shorter one, so surplus lines are reported against an empty partner. Lines are paired by
    // position, so one inserted line makes the following ones differ as well.
    for (qsizetype i = 0; i < qMax(e.size(), a.size()); ++i) {
        if (e.value(i) != a.value(i))
            out << QStringLiteral("expected: ") + e.value(i) << QStringLiteral("actual:   ") + a.value(i);
    }
    // An empty list here means sameFields found a difference in something the writer does not put
    // into the file.
    return out.isEmpty() ? QStringLiteral("(a field the file does not hold)") : out.join(QLatin1Char('\n'));
}

// Takes the place of the dialog's message boxes: it counts the calls and answers at once. A real
// box would wait for a user inside click() and hold up the test.
struct Counted
{
    int warnings = 0;
    int questions = 0;
    // Read when the question is asked, not when attach() runs. True lets the undo go ahead, false
    // declines it.
    bool answer = true;
    // The callbacks keep a pointer to this object, so it must stay where it is for as long as
    // buttons are clicked on the dialog.
    void attach(PropertyConfiguration &dialog)
    {
        dialog.prompts.nothingChanged = [this](QWidget *) { ++warnings; };
        dialog.prompts.undoQuestion = [this](QWidget *) {
            ++questions;
            return answer;
        };
    }
};

} // namespace

// Qt Test runs the private slots as test functions and calls a slot ending in _data first to get
// the rows for the one it is named after. Each test builds its own devices and dialogs, and the
// link is the one object they share.
class TestPropertyApply : public QObject
{
    Q_OBJECT

private slots:
    void freshHasNoChanges_data();
    void freshHasNoChanges();
    void applyWrites_data();
    void applyWrites();
    void noChangeWarns();
    void unknownProductDoesNothing();
    void rdmKeptWhereHidden();
    void undo();
    void undoNo();
    void undoKeepsImport();
    void dimmerChannels();
    void joinMatrix();
    void checksInDialog();
    void keptPinAndFan();
    void realBoxes();
    void startScreen_data();
    void startScreen();
    void greyedStartScreen_data();
    void greyedStartScreen();

private:
    // The link the dialogs are given: a fake, nothing leaves the process.
    FakeArtNetLink link;
};

// The variant number picks an extra preparation in the test function: 0 is the device as make()
// builds it, 1 to 3 are the special cases. Column names and types must match the QFETCH lines
// there.
void TestPropertyApply::freshHasNoChanges_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<int>("variant");
    for (const char *cls : {"Quennic", "Quennic3", "QuennicPSU", "Dravin", "QuennicRM", "Brontel", "Solvane", "Ostavi",
                            "Caldrix"})
        QTest::newRow(cls) << cls << 0;
    QTest::newRow("Caldrix -128 sub-devices") << "Caldrix" << 1;
    QTest::newRow("100-character domain") << "Quennic" << 2;
    QTest::newRow("Brontel2 at 2.5") << "Brontel" << 3;
}

// Opening the dialog must not count as an edit. Values the form cannot show in full, or shows in
// another shape, are where that could go wrong, because the form's content is held against the
// device. Confirming then has to warn once and leave the device as it was.
void TestPropertyApply::freshHasNoChanges()
{
    QFETCH(QString, cls);
    QFETCH(int, variant);
    auto d = make(cls);
    if (variant == 1)
        static_cast<Caldrix *>(d.get())->setSlaveCount(-128);
    // With a 2023 software date the domain edit shows the part before the semicolon, so ";tail" is
    // not visible in the form. Neither the hidden tail nor the length of 100 characters may be
    // taken for a change.
    if (variant == 2) {
        auto *n = static_cast<NetworkNode *>(d.get());
        n->setDomain(QString(100, QLatin1Char('a')) + QStringLiteral(";tail"));
        // The info is a copy: the new date reaches the device through setDeviceInfo, not through
        // the local object.
        DeviceInfo info = n->getDeviceInfo();
        info.setSoftware_date(QDateTime(QDate(2023, 1, 1), QTime(0, 0)));
        n->setDeviceInfo(info);
    }
    if (variant == 3) {
        auto *b = static_cast<Brontel *>(d.get());
        DeviceInfo info = b->getDeviceInfo();
        info.setSoftware_ver(QStringLiteral("Brontel2"));
        b->setDeviceInfo(info);
        b->setFirmware_vers(2.5f);
    }
    // Copied before the dialog exists, so that a write made while the dialog loads would show up
    // in the comparison at the end as well.
    std::unique_ptr<Device> before(cloneDevice(d.get()));
    PropertyConfiguration dialog(d.get(), link, nullptr);
    QVERIFY(!dialog.hasChanges(d.get()));
    Counted c;
    c.attach(dialog);
    w<QPushButton>(dialog, "Confirm_btn")->click();
    QCOMPARE(c.warnings, 1);
    QVERIFY(sameFields(*d, *before));
}

// The row name does the work of a parameter: applyWrites matches it, whole or by prefix, to choose
// the class, the preparation, the edit, the check and the field to carry over. A new row needs a
// branch in those places. Without one for the edit it fails at the hasChanges check.
void TestPropertyApply::applyWrites_data()
{
    QTest::addColumn<QString>("edit");
    for (const char *e : {"time-out", "manual", "domain 2023", "domain 2020", "level 100", "level 50", "level 0",
                          "buffers 1.5", "buffers 2.5", "buffers 3.0", "buffers unreported ports", "control mask", "IP withdrawn", "IP pending", "Caldrix RDM",
                          "protocol", "syslog port", "break"})
        QTest::newRow(e) << e;
}

// Runs in four stages: prepare a device, make one edit in the form, confirm, then compare. The
// edited value is checked on its own first. After that it is copied into the snapshot taken before
// the edit, so a difference that remains is a field the dialog should have left alone.
void TestPropertyApply::applyWrites()
{
    QFETCH(QString, edit);
    QString cls = QStringLiteral("Quennic");
    // Rows that start with "level" need dimmer records, so they use a Dravin. The rows no
    // condition here matches stay with Quennic.
    if (edit.startsWith(QLatin1String("level")))
        cls = QStringLiteral("Dravin");
    if (edit.startsWith(QLatin1String("buffers")))
        cls = QStringLiteral("Brontel");
    if (edit == QLatin1String("control mask") || edit == QLatin1String("Caldrix RDM")
        || edit == QLatin1String("protocol"))
        cls = QStringLiteral("Caldrix");
    auto d = make(cls);
    auto *node = qobject_cast<NetworkNode *>(d.get());
    // Both domain rows store the same text and make the same edit. The year alone decides the
    // outcome: with 2023 the part after the semicolon survives and "hall" is stored as "hall;x7",
    // with 2020 it is stored as plain "hall".
    if (edit.startsWith(QLatin1String("domain"))) {
        node->setDomain(QStringLiteral("studio;x7"));
        DeviceInfo info = node->getDeviceInfo();
        info.setSoftware_date(QDateTime(QDate(edit.endsWith(QLatin1String("2023")) ? 2023 : 2020, 1, 1), QTime(0, 0)));
        node->setDeviceInfo(info);
    }
    // Setting the spin box to 0 is an edit only if the stored level was something else, so this
    // row starts from 255.
    if (edit == QLatin1String("level 0"))
        static_cast<Dravin *>(d.get())->getDimmerSetup()[0]->setBackup_Lvl(255);
    // Version number and software name together choose the record layout. This row has both 2.5
    // and the Brontel2 name, while the unreported ports row below has 2.3 without the name and
    // expects untouched records.
    if (edit == QLatin1String("buffers 2.5")) {
        DeviceInfo info = node->getDeviceInfo();
        info.setSoftware_ver(QStringLiteral("Brontel2"));
        node->setDeviceInfo(info);
        node->setFirmware_vers(2.5f);
    }
    if (edit == QLatin1String("buffers 1.5"))
        node->setFirmware_vers(1.5f);
    // The first gateway at 2.x without the operating-system marker reports
    // no ports: its records are none of the device's.
    if (edit == QLatin1String("buffers unreported ports"))
        node->setFirmware_vers(2.3f);
    // From 3.00 the firmware takes no port packet: no record carries a
    // buffer bit.
    if (edit == QLatin1String("buffers 3.0")) {
        DeviceInfo info = node->getDeviceInfo();
        info.setSoftware_ver(QStringLiteral("Brontel2"));
        node->setDeviceInfo(info);
        node->setFirmware_vers(3.0f);
    }
    if (edit == QLatin1String("IP withdrawn"))
        node->setNew_IP(QStringLiteral("127.0.0.6"));
    if (edit == QLatin1String("protocol"))
        node->setProtocol(QStringLiteral("Art-Net;sACN"));
    if (edit == QLatin1String("syslog port"))
        node->setLog_target(0x40);
    // Taken after the preparation and before the dialog, so the values set above belong to the
    // starting state and are not reported as differences.
    const std::unique_ptr<Device> before(cloneDevice(d.get()));

    PropertyConfiguration dialog(d.get(), link, nullptr);
    // Without this check, a device that already looks changed after loading would let the later
    // hasChanges check pass with no edit made.
    QVERIFY(!dialog.hasChanges(d.get()));
    // One branch makes the edit for the row. For the level rows mid(6) drops "level " and leaves
    // the percentage, so "level 50" sets the spin box to 50.
    if (edit == QLatin1String("time-out"))
        w<QSpinBox>(dialog, "Timeout_spin")->setValue(10);
    else if (edit == QLatin1String("manual"))
        w<QComboBox>(dialog, "ipmode_cb")->setCurrentIndex(0);
    else if (edit.startsWith(QLatin1String("domain")))
        w<QLineEdit>(dialog, "Domain_edit")->setText(QStringLiteral("hall"));
    else if (edit.startsWith(QLatin1String("level")))
        w<QSpinBox>(dialog, "backup_spin")->setValue(edit.mid(6).toInt());
    else if (edit.startsWith(QLatin1String("buffers"))) {
        // Boxes 1 and 3 are ticked and box 2 is left out, so the checks below can tell a correct
        // mapping from one that sets neighbouring ports.
        w<QCheckBox>(dialog, "outbuf1_check")->setChecked(true);
        w<QCheckBox>(dialog, "outbuf3_check")->setChecked(true);
    } else if (edit == QLatin1String("control mask")) {
        // Clears the ticked boxes on page 5 first, so that the mask comes from the two boxes
        // ticked afterwards and not from what the device had set. The name ending keeps other
        // check boxes out, and the parent tests come first so that a box without a grandparent is
        // skipped.
        for (QCheckBox *box : dialog.findChildren<QCheckBox *>()) {
            if (box->parentWidget() && box->parentWidget()->parentWidget()
                && box->objectName().endsWith(QLatin1String("_check")) && box->isChecked()
                && w<QStackedWidget>(dialog, "Contents_widget")->widget(5)->isAncestorOf(box))
                box->setChecked(false);
        }
        w<QCheckBox>(dialog, "telescopev_check")->setChecked(true);
        w<QCheckBox>(dialog, "helixsw_check")->setChecked(true);
    } else if (edit == QLatin1String("IP withdrawn"))
        w<QLineEdit>(dialog, "IP_edit")->setText(QStringLiteral("127.0.0.5"));
    else if (edit == QLatin1String("IP pending"))
        w<QLineEdit>(dialog, "IP_edit")->setText(QStringLiteral("127.0.0.7"));
    else if (edit == QLatin1String("Caldrix RDM"))
        w<QCheckBox>(dialog, "rdmincr_check")->setChecked(true);
    else if (edit == QLatin1String("protocol"))
        w<QComboBox>(dialog, "Protocol_cb")->setCurrentText(QStringLiteral("sACN"));
    else if (edit == QLatin1String("syslog port")) {
        // The page is switched after the value is set, so the edit has to be picked up from the
        // box with page 0 as the current one.
        w<QSpinBox>(dialog, "syslogport_spin")->setValue(600);
        w<QStackedWidget>(dialog, "Contents_widget")->setCurrentIndex(0);
    } else if (edit == QLatin1String("break"))
        w<QLineEdit>(dialog, "Break_edit")->setText(QStringLiteral("150"));
    QVERIFY(dialog.hasChanges(d.get()));
    Counted c;
    c.attach(dialog);
    w<QPushButton>(dialog, "Confirm_btn")->click();
    QCOMPARE(c.warnings, 0);
    // The result becomes Accepted when the dialog has taken the changes and closed. Together with
    // the zero warnings this shows that Confirm_btn went the writing way.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    if (edit == QLatin1String("time-out"))
        QCOMPARE(node->getTimeout(), QStringLiteral("10s"));
    else if (edit == QLatin1String("manual"))
        QCOMPARE(node->getIPmode(), QStringLiteral("Manual"));
    else if (edit == QLatin1String("domain 2023"))
        QCOMPARE(node->getDomain(), QStringLiteral("hall;x7"));
    else if (edit == QLatin1String("domain 2020"))
        QCOMPARE(node->getDomain(), QStringLiteral("hall"));
    else if (edit.startsWith(QLatin1String("level"))) {
        // The form works in percent and the record in 0 to 255: 100 gives 255, 50 gives 127.5
        // rounded up to 128, and 0 gives 0.
        const int expected = edit == QLatin1String("level 100") ? 255 : edit == QLatin1String("level 50") ? 128 : 0;
        QCOMPARE(static_cast<Dravin *>(d.get())->getDimmerSetup()[0]->getBackup_Lvl(), expected);
    } else if (edit.startsWith(QLatin1String("buffers"))) {
        auto *b = static_cast<Brontel *>(d.get());
        // Box 1 is bit 0 and box 3 is bit 2, so the mask is 0x01 + 0x04 = 0x05. It is the same in
        // all the buffer rows; what differs between them is whether the port records carry the
        // choice too, and where.
        QCOMPARE(b->getSLXOutbuffer(), quint8(0x05));
        const QList<PortConfig *> ports = b->getPortConfig();
        if (edit == QLatin1String("buffers 1.5")) {
            // In this layout port n is record n + 1 and the flag is in Mergemode: ports 1 and 3
            // are records 2 and 4. Record 3 belongs to port 2, which was not ticked, so its bit
            // must be clear.
            QCOMPARE(ports[2]->getMergemode() & 0x4000, 0x4000);
            QCOMPARE(ports[4]->getMergemode() & 0x4000, 0x4000);
            QCOMPARE(ports[3]->getMergemode() & 0x4000, 0);
        } else if (edit == QLatin1String("buffers 3.0") || edit == QLatin1String("buffers unreported ports")) {
            // These two rows expect the choice in the mask alone, so the records must equal the
            // snapshot. The sizes are compared first because the loop indexes both lists with the
            // same k.
            const QList<PortConfig *> was = static_cast<Brontel *>(before.get())->getPortConfig();
            QCOMPARE(ports.size(), was.size());
            for (qsizetype k = 0; k < ports.size(); ++k)
                QVERIFY2(*ports[k] == *was[k], qPrintable(QStringLiteral("record %1").arg(k)));
        } else {
            // In this layout port n is record n - 1 and the flag is in Mergev2: ports 1 and 3 are
            // records 0 and 2, and record 1 stays clear.
            QCOMPARE(ports[0]->getMergev2() & 0x4000, 0x4000);
            QCOMPARE(ports[2]->getMergev2() & 0x4000, 0x4000);
            QCOMPARE(ports[1]->getMergev2() & 0x4000, 0);
        }
    } else if (edit == QLatin1String("control mask"))
        QCOMPARE(static_cast<Caldrix *>(d.get())->getControlMask(), quint16(0x4001));
    else if (edit == QLatin1String("IP withdrawn")) {
        // Entering the current address cancels the waiting change: the new address becomes empty
        // and the current one stays.
        QVERIFY(node->getNew_IP().isEmpty());
        QCOMPARE(node->getIP(), QStringLiteral("127.0.0.5"));
    } else if (edit == QLatin1String("IP pending")) {
        // An edited address is stored as the new one. The current address stays, since it is still
        // the one the device has.
        QCOMPARE(node->getNew_IP(), QStringLiteral("127.0.0.7"));
        QCOMPARE(node->getIP(), QStringLiteral("127.0.0.5"));
    } else if (edit == QLatin1String("Caldrix RDM"))
        QCOMPARE(static_cast<RDMDevice *>(d.get())->getRDMoption(), quint8(0x01));
    else if (edit == QLatin1String("protocol"))
        QCOMPARE(node->getProtocol(), QStringLiteral("sACN"));
    else if (edit == QLatin1String("syslog port"))
        QCOMPARE(node->getSyslog_port(), 600);
    else if (edit == QLatin1String("break"))
        QCOMPARE(static_cast<Quennic *>(d.get())->getBreaktime(), 150);

    // Every other field stays as it was: the snapshot with the edited field
    // as written (its value is checked above) equals the device.
    std::unique_ptr<Device> expected(cloneDevice(before.get()));
    // The branches below mirror those that made the edit. Each one copies the written field from
    // the device into the clone of the snapshot, and nothing more, because whatever is copied here
    // drops out of the final comparison.
    auto *wanted = qobject_cast<NetworkNode *>(expected.get());
    if (edit == QLatin1String("time-out"))
        wanted->setTimeout(node->getTimeout());
    else if (edit == QLatin1String("manual"))
        wanted->setIPmode(node->getIPmode());
    else if (edit.startsWith(QLatin1String("domain")))
        wanted->setDomain(node->getDomain());
    else if (edit.startsWith(QLatin1String("level")))
        static_cast<Dravin *>(expected.get())
            ->getDimmerSetup()[0]
            ->setBackup_Lvl(static_cast<Dravin *>(d.get())->getDimmerSetup()[0]->getBackup_Lvl());
    else if (edit.startsWith(QLatin1String("buffers"))) {
        // The buffer choice: the mask and the buffer bit of each port.
        auto *b = static_cast<Brontel *>(d.get());
        // Here e is the expected device and b the edited one. The mask is copied whole, while the
        // port records are copied one bit at a time, so that a change to another bit in them is
        // still found.
        auto *e = static_cast<Brontel *>(expected.get());
        e->setSLXOutbuffer(b->getSLXOutbuffer());
        const QList<PortConfig *> got = b->getPortConfig();
        const QList<PortConfig *> want = e->getPortConfig();
        // Bit 9 is the later generations' buffer bit in `Mergemode`.
        const int modeBit = edit == QLatin1String("buffers 3.0") ? 0x200 : 0x4000;
        // Stops at the shorter list, so differing lengths cannot run past an end. The final
        // comparison is left to judge the records beyond it.
        for (qsizetype k = 0; k < got.size() && k < want.size(); ++k) {
            // Swaps in the buffer bit and keeps the rest as expected. If the snapshot has 0x0003
            // and the device 0x4001, the result is 0x4003, which still differs from the device and
            // so reveals the lost bit 1. The cast is there because the bit arithmetic yields an
            // int.
            want[k]->setMergemode(quint16((want[k]->getMergemode() & ~modeBit) | (got[k]->getMergemode() & modeBit)));
            want[k]->setMergev2((want[k]->getMergev2() & ~0x4000) | (got[k]->getMergev2() & 0x4000));
        }
    } else if (edit == QLatin1String("control mask"))
        static_cast<Caldrix *>(expected.get())->setControlMask(static_cast<Caldrix *>(d.get())->getControlMask());
    else if (edit.startsWith(QLatin1String("IP"))) {
        // Serves both address rows. The two fields are copied together because an address edit is
        // judged by the pair, and both were checked above.
        wanted->setIP(node->getIP());
        wanted->setNew_IP(node->getNew_IP());
    } else if (edit == QLatin1String("Caldrix RDM"))
        static_cast<RDMDevice *>(expected.get())->setRDMoption(static_cast<RDMDevice *>(d.get())->getRDMoption());
    else if (edit == QLatin1String("protocol"))
        wanted->setProtocol(node->getProtocol());
    else if (edit == QLatin1String("syslog port"))
        wanted->setSyslog_port(node->getSyslog_port());
    else if (edit == QLatin1String("break"))
        static_cast<Quennic *>(expected.get())->setBreaktime(static_cast<Quennic *>(d.get())->getBreaktime());
    // The expected device goes first into fileDifference, which labels its lines by argument
    // order.
    QVERIFY2(sameFields(*d, *expected), qPrintable(fileDifference(*expected, *d)));
}

void TestPropertyApply::noChangeWarns()
{
    // A Solvane whose revision begins with 6 is no third-generation node:
    // the hidden rotation box is neither compared nor written.
    auto d = make(QStringLiteral("Solvane"));
    // With this revision the box ticked below does not apply to the device, so ticking it must
    // leave the dialog with nothing to write.
    d->setRevision(QStringLiteral("6"));
    std::unique_ptr<Device> before(cloneDevice(d.get()));
    PropertyConfiguration dialog(d.get(), link, nullptr);
    w<QCheckBox>(dialog, "LEDsync_check")->setChecked(true);
    Counted c;
    c.attach(dialog);
    w<QPushButton>(dialog, "Confirm_btn")->click();
    QCOMPARE(c.warnings, 1);
    QVERIFY(sameFields(*d, *before));
    // Rejected is also the result of a dialog that has not been closed yet, so this shows that the
    // click did not accept it.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

// For a product the dialog has no handling for, confirming must do nothing at all: no warning, no
// closing. The device is a plain NetworkNode, with a product type that make() does not use.
void TestPropertyApply::unknownProductDoesNothing()
{
    NetworkNode d;
    d.setProduct_type(QStringLiteral("OemQuvPikkel"));
    PropertyConfiguration dialog(&d, link, nullptr);
    // Shown on purpose: a dialog that was never shown is not visible either, and the last check
    // could then not tell whether the click had closed it.
    dialog.show();
    Counted c;
    c.attach(dialog);
    w<QPushButton>(dialog, "Confirm_btn")->click();
    QCOMPARE(c.warnings, 0);
    QVERIFY(dialog.isVisible());
}

// Ticks the same box that writes 0x01 in the "Caldrix RDM" row, but on a Quennic of revision 12,
// where it must have no effect. The option byte has to keep 0x84.
void TestPropertyApply::rdmKeptWhereHidden()
{
    auto d = make(QStringLiteral("Quennic"));
    d->setRevision(QStringLiteral("12"));
    static_cast<RDMDevice *>(d.get())->setRDMoption(0x84);
    PropertyConfiguration dialog(d.get(), link, nullptr);
    w<QCheckBox>(dialog, "rdmincr_check")->setChecked(true);
    // A real edit alongside, so that confirming does write. Without it the unchanged option byte
    // would prove nothing, as the dialog would have stopped at the warning.
    w<QSpinBox>(dialog, "Timeout_spin")->setValue(3);
    w<QPushButton>(dialog, "Confirm_btn")->click();
    QCOMPARE(static_cast<RDMDevice *>(d.get())->getRDMoption(), quint8(0x84));
    QCOMPARE(static_cast<NetworkNode *>(d.get())->getTimeout(), QStringLiteral("3s"));
}

// Covers the places where an edit can sit when undo is pressed: in a form field, in the device
// through a sub-dialog, and in a channel record stored by switching channels. Undo has to bring
// back the device as well as the form.
void TestPropertyApply::undo()
{
    auto d = make(QStringLiteral("Dravin"));
    std::unique_ptr<Device> before(cloneDevice(d.get()));
    // A second, untouched device for the reference dialog further down. It has to be separate
    // because the first one is changed by the edits.
    auto fresh = make(QStringLiteral("Dravin"));
    PropertyConfiguration dialog(d.get(), link, nullptr);
    PropertyConfiguration::SubDialogs fakes;
    // Stands in for the dimmer sub-dialog: it writes straight into the device, as an accepted
    // dialog would, and opens no window.
    fakes.dimmer = [](Dravin *dravin, QWidget *) {
        dravin->setJoin_DMX(1);
        return true;
    };
    dialog.setSubDialogs(fakes);
    w<QLineEdit>(dialog, "Break_edit")->setText(QStringLiteral("170"));
    w<QPushButton>(dialog, "extraparam_btn")->click();
    w<QSpinBox>(dialog, "dmx_spin")->setValue(300);
    w<QComboBox>(dialog, "dimnumber_cb")->setCurrentIndex(1);
    // Leaving channel 1 has already stored its address in the device, although nothing was
    // confirmed. This is why undo cannot just reload the form.
    QCOMPARE(static_cast<Dravin *>(d.get())->getDimmerSetup()[0]->getDMX_Addr(), 300);
    QVERIFY(dialog.hasChanges(d.get()));

    Counted c;
    c.attach(dialog);
    w<QPushButton>(dialog, "Reset_btn")->click();
    QCOMPARE(c.questions, 1);
    QVERIFY(sameFields(*d, *before));
    QVERIFY(!dialog.hasChanges(d.get()));
    // A dialog freshly opened on an unchanged device supplies the values the form should show
    // after the undo, so they need not be written out here.
    PropertyConfiguration reference(fresh.get(), link, nullptr);
    for (const char *name : {"Break_edit", "IP_edit", "Logtar_edit"})
        QCOMPARE(w<QLineEdit>(dialog, name)->text(), w<QLineEdit>(reference, name)->text());
    for (const char *name : {"dmx_spin", "backup_spin", "Timeout_spin"})
        QCOMPARE(w<QSpinBox>(dialog, name)->value(), w<QSpinBox>(reference, name)->value());
    // Undo also goes back to the first channel. The equal count shows that the channel list was
    // rebuilt and not filled a second time.
    QCOMPARE(w<QComboBox>(dialog, "dimnumber_cb")->currentIndex(), 0);
    QCOMPARE(w<QComboBox>(dialog, "dimnumber_cb")->count(), w<QComboBox>(reference, "dimnumber_cb")->count());
}

// Two states are kept apart here: the one Reset_btn returns to, which retakeUndoSnapshot moves
// forward, and the first load, which reject() returns to. The break goes from 200 to 300 by import
// and to 170 in the form. Reset gives 300 again, and reject gives the original device.
void TestPropertyApply::undoKeepsImport()
{
    auto d = make(QStringLiteral("Quennic"));
    std::unique_ptr<Device> original(cloneDevice(d.get()));
    PropertyConfiguration dialog(d.get(), link, nullptr);
    // What a configuration file import does: values into the device, then
    // a new undo point.
    static_cast<Quennic *>(d.get())->setBreaktime(300);
    // The reload brings the 300 into the form. The new snapshot then makes it the state that undo
    // restores.
    dialog.reloadDevice(d.get());
    dialog.retakeUndoSnapshot();
    w<QLineEdit>(dialog, "Break_edit")->setText(QStringLiteral("170"));
    Counted c;
    c.attach(dialog);
    w<QPushButton>(dialog, "Reset_btn")->click();
    QCOMPARE(static_cast<Quennic *>(d.get())->getBreaktime(), 300);
    QCOMPARE(w<QLineEdit>(dialog, "Break_edit")->text(), QStringLiteral("300"));
    // Cancel still returns to the first load.
    dialog.reject();
    QVERIFY(sameFields(*d, *original));
}

// A declined question must leave the edit in the form and still count it as a change.
void TestPropertyApply::undoNo()
{
    auto d = make(QStringLiteral("Quennic"));
    PropertyConfiguration dialog(d.get(), link, nullptr);
    w<QLineEdit>(dialog, "Break_edit")->setText(QStringLiteral("170"));
    Counted c;
    c.answer = false;
    c.attach(dialog);
    w<QPushButton>(dialog, "Reset_btn")->click();
    QCOMPARE(c.questions, 1);
    QCOMPARE(w<QLineEdit>(dialog, "Break_edit")->text(), QStringLiteral("170"));
    QVERIFY(dialog.hasChanges(d.get()));
}

// The form shows one channel record at a time. Moving to another channel or kind first stores the
// boxes in the record being left, then loads the record being entered. The steps build on each
// other, so their order matters.
void TestPropertyApply::dimmerChannels()
{
    auto d = make(QStringLiteral("Dravin"));
    auto *dravin = static_cast<Dravin *>(d.get());
    // Record 4 is the first 5kW relay, after the four 3kW channels. It is set before the dialog
    // opens and read back near the end.
    dravin->getRelaySetup()[4]->setBackup_Lvl(1);
    PropertyConfiguration dialog(d.get(), link, nullptr);
    auto *kinds = w<QComboBox>(dialog, "Dimselect_cb");
    auto *numbers = w<QComboBox>(dialog, "dimnumber_cb");
    auto *dmx = w<QSpinBox>(dialog, "dmx_spin");
    QCOMPARE(numbers->count(), 4);

    // Channel 3 -> 5 does not exist here (4 channels): 3 -> 4 stores record 2.
    numbers->setCurrentIndex(2);
    // The third entry is record 2, to which make() gave address 3.
    QCOMPARE(dmx->value(), 3);
    dmx->setValue(77);
    numbers->setCurrentIndex(3);
    // The 77 went into the record that was left, while the box already shows address 4 of record
    // 3.
    QCOMPARE(dravin->getDimmerSetup()[2]->getDMX_Addr(), 77);
    QCOMPARE(dmx->value(), 4);
    // The same index again stores nothing.
    dmx->setValue(88);
    numbers->setCurrentIndex(3);
    QCOMPARE(dravin->getDimmerSetup()[3]->getDMX_Addr(), 4);

    // A change of kind keeps the edit made under the old one.
    kinds->setCurrentText(QStringLiteral("Dimmer 5kW"));
    QCOMPARE(dravin->getDimmerSetup()[3]->getDMX_Addr(), 88);
    QCOMPARE(numbers->count(), 2);
    // The list now starts at the first 5kW channel, which is record 4 with address 5, so the index
    // in the list is offset by the four channels before it.
    QCOMPARE(dmx->value(), 5);

    // A relay level is on for any non-zero percentage.
    kinds->setCurrentText(QStringLiteral("Relay 5kW"));
    numbers->setCurrentIndex(0);
    // The stored relay level is 1 or 0 and is shown as a percentage, so 1 appears as 100.
    QCOMPARE(w<QSpinBox>(dialog, "backup_spin")->value(), 100);
    w<QSpinBox>(dialog, "backup_spin")->setValue(50);
    numbers->setCurrentIndex(1);
    // Moving to the second relay stored the first. The 50 became 1 and not 128, the value a dimmer
    // channel would get.
    QCOMPARE(dravin->getRelaySetup()[4]->getBackup_Lvl(), quint8(1));

    // The optional relays: always three.
    kinds->setCurrentText(QStringLiteral("Optional Relay"));
    QCOMPARE(numbers->count(), 3);
    QVERIFY(!w<QComboBox>(dialog, "mode_cb")->isEnabled());
    QCOMPARE(w<QComboBox>(dialog, "mode_cb")->currentIndex(), 1);
}

// Checks which channel boxes can be edited under the two join options, for the first channel,
// later channels and relays. Each block uses a new device and dialog so that no state carries
// over.
void TestPropertyApply::joinMatrix()
{
    const QStringList setup{"mode_cb",    "dmx_spin",   "backup_spin", "manual_spin", "bit16_check",
                            "prio_check", "baseload_check", "bypass_check", "fadeIn_cb", "fadeOut_cb",
                            "curve_cb",   "min_spin",   "max_spin",    "switchlvl_spin"};
    // Returns the names of the enabled boxes in the order of setup, so the result can be compared
    // directly with that list or a shortened copy of it. QWidget is used as the type because the
    // boxes are of several classes.
    const auto enabled = [&setup](PropertyConfiguration &dialog) {
        QStringList out;
        for (const QString &name : setup) {
            if (w<QWidget>(dialog, qPrintable(name))->isEnabled())
                out << name;
        }
        return out;
    };
    {
        // Join Settings stored: only the first dimmer channel is edited.
        auto d = make(QStringLiteral("Dravin"));
        static_cast<Dravin *>(d.get())->setJoin_Setting(1);
        PropertyConfiguration dialog(d.get(), link, nullptr);
        QCOMPARE(enabled(dialog), setup);
        w<QComboBox>(dialog, "dimnumber_cb")->setCurrentIndex(1);
        // With the settings joined, the later channels take theirs from the first one, so not a
        // single box is left enabled. Relays are no exception.
        QCOMPARE(enabled(dialog), QStringList());
        w<QComboBox>(dialog, "Dimselect_cb")->setCurrentText(QStringLiteral("Relay"));
        QCOMPARE(enabled(dialog), QStringList());
    }
    {
        // Join DMX only: the address of the other channels follows the first.
        auto d = make(QStringLiteral("Dravin"));
        PropertyConfiguration dialog(d.get(), link, nullptr);
        w<QCheckBox>(dialog, "joinaddr_check")->setChecked(true);
        w<QComboBox>(dialog, "dimnumber_cb")->setCurrentIndex(2);
        QStringList expected = setup;
        // Joining the address alone locks one box and leaves the other thirteen open.
        expected.removeAll(QStringLiteral("dmx_spin"));
        QCOMPARE(enabled(dialog), expected);
        // Relay channels: NonDim, neither mode nor 16 bit editable.
        w<QCheckBox>(dialog, "joinaddr_check")->setChecked(false);
        w<QComboBox>(dialog, "Dimselect_cb")->setCurrentText(QStringLiteral("Relay"));
        QCOMPARE(w<QComboBox>(dialog, "mode_cb")->currentIndex(), 1);
        QVERIFY(!w<QWidget>(dialog, "mode_cb")->isEnabled());
        QVERIFY(!w<QWidget>(dialog, "bit16_check")->isEnabled());
        // Unchecking Join DMX while Join Settings is on leaves the address as it was.
        w<QCheckBox>(dialog, "joinsetting_check")->setChecked(true);
        w<QCheckBox>(dialog, "joinaddr_check")->setChecked(true);
        // Read with both options on. Taking the address option away must then not unlock the
        // address, because the joined settings still hold it.
        const bool before = w<QWidget>(dialog, "dmx_spin")->isEnabled();
        w<QCheckBox>(dialog, "joinaddr_check")->setChecked(false);
        QCOMPARE(w<QWidget>(dialog, "dmx_spin")->isEnabled(), before);
    }
}

// Covers what the form does by itself when an edit is finished: refused input is replaced,
// accepted input may be adjusted, and the device is not written. The values set here are the ones
// the form falls back to.
void TestPropertyApply::checksInDialog()
{
    auto d = make(QStringLiteral("Quennic"));
    auto *q = static_cast<Quennic *>(d.get());
    q->setPIN(QStringLiteral("off"));
    q->setNew_IP(QStringLiteral("127.0.0.8"));
    // The address calculated for the Art-Net 2 mode further down depends on the last bytes of this
    // MAC.
    q->setMAC(QStringLiteral("02:00:00:12:34:56"));
    q->setDomain(QStringLiteral("studio;x7"));
    DeviceInfo info = q->getDeviceInfo();
    info.setSoftware_date(QDateTime(QDate(2023, 1, 1), QTime(0, 0)));
    q->setDeviceInfo(info);
    PropertyConfiguration dialog(d.get(), link, nullptr);
    // setText does not emit editingFinished, so the signal is sent by hand to start the check. The
    // returned text is what the edit holds after it.
    const auto finish = [&dialog](const char *name, const QString &text) {
        auto *edit = w<QLineEdit>(dialog, name);
        edit->setText(text);
        emit edit->editingFinished();
        return edit->text();
    };
    // Letters in the PIN and an empty text are both refused, and the device's "off" comes back.
    // "1234" is taken as it is.
    QCOMPARE(finish("PIN_edit", QStringLiteral("12ab")), QStringLiteral("off"));
    QCOMPARE(finish("PIN_edit", QString()), QStringLiteral("off"));
    QCOMPARE(finish("PIN_edit", QStringLiteral("1234")), QStringLiteral("1234"));
    // 95 is brought down to 90, but 89 is not brought down to 80: it is replaced by 200, the value
    // the device has.
    QCOMPARE(finish("Break_edit", QStringLiteral("95")), QStringLiteral("90"));
    QCOMPARE(finish("Break_edit", QStringLiteral("89")), QStringLiteral("200"));
    QCOMPARE(finish("IP_edit", QStringLiteral("127.0.0.256")), QStringLiteral("127.0.0.8"));
    // The refused name is replaced by the part before the semicolon of the stored domain, since
    // that is what the edit shows.
    QCOMPARE(finish("Domain_edit", QStringLiteral("Local")), QStringLiteral("studio"));
    QCOMPARE(finish("syslogip_edit", QStringLiteral("1.2.3")), q->getSyslog_IP());
    // Nothing of it reached the device.
    QCOMPARE(q->getPIN(), QStringLiteral("off"));
    QCOMPARE(q->getBreaktime(), 200);

    auto *mode = w<QComboBox>(dialog, "ipmode_cb");
    mode->setCurrentText(QStringLiteral("Art-Net 2"));
    // The last two parts come from the MAC: 0x34 is 52 and 0x56 is 86. The edit is read-only in
    // this mode because the address is calculated.
    QCOMPARE(w<QLineEdit>(dialog, "IP_edit")->text(), QStringLiteral("2.223.52.86"));
    QCOMPARE(w<QLineEdit>(dialog, "Subnet_edit")->text(), QStringLiteral("255.0.0.0"));
    QVERIFY(w<QLineEdit>(dialog, "IP_edit")->isReadOnly());
    // Index 0 is the manual mode. It unlocks the edit and leaves the calculated address in place
    // as a starting point.
    mode->setCurrentIndex(0);
    QVERIFY(!w<QLineEdit>(dialog, "IP_edit")->isReadOnly());
    QCOMPARE(w<QLineEdit>(dialog, "IP_edit")->text(), QStringLiteral("2.223.52.86"));
}

// A gateway's PIN text longer than the edit takes and a fan code that
// reads as the text of another code: shown as the device's own, and an
// Update of another field sends the device's bytes back.
void TestPropertyApply::keptPinAndFan()
{
    auto d = make(QStringLiteral("Brontel"));
    auto *g = static_cast<Brontel *>(d.get());
    // Builds the bytes the device reported. The seven PIN characters start at offset 209 and
    // replace seven zero bytes, so the length stays the same and offset 232 still means the fan
    // byte.
    QByteArray reply(NetworkNode::ReportedBytes, '\0');
    reply.replace(209, 7, QByteArrayLiteral("8752490"));
    reply[232] = char(0xE0); // fan code 6, read as "Cool" as code 4 is
    g->setReportedBytes(reply);
    // The decoded texts are set beside the raw bytes, so the device holds both forms. "Cool" alone
    // cannot tell code 6 from code 4; the raw byte can.
    g->setPIN(QStringLiteral("8752490"));
    g->setFanspeed(QStringLiteral("Cool"));
    g->setQuvReply_decoded(1);
    PropertyConfiguration dialog(d.get(), link, nullptr);
    QVERIFY(!dialog.hasChanges(d.get()));

    auto *pin = w<QLineEdit>(dialog, "PIN_edit");
    // The edit stays empty and names the device's PIN in the placeholder, so a shortened PIN is
    // not mistaken for an entry.
    QCOMPARE(pin->text(), QString());
    QCOMPARE(pin->placeholderText(), ReportedValue::text(QStringLiteral("8752490")));
    auto *fan = w<QComboBox>(dialog, "fanBL_cb");
    // The fan box holds the reported value as an entry of its own, with the code added, instead of
    // selecting the ordinary "Cool".
    QVERIFY(ReportedValue::holds(fan));
    QCOMPARE(fan->currentText(), ReportedValue::text(QStringLiteral("Cool (6)")));
    // A refused text shows the device's PIN again, named once, never cut.
    pin->setText(QStringLiteral("12ab"));
    emit pin->editingFinished();
    QCOMPARE(pin->text(), QString());
    QCOMPARE(pin->toolTip().count(QStringLiteral("8752490")), 1);
    QVERIFY(!dialog.hasChanges(d.get()));

    // An edit to an unrelated field, so that confirming writes. The PIN and fan texts must come
    // through that unchanged.
    w<QSpinBox>(dialog, "Timeout_spin")->setValue(10);
    w<QPushButton>(dialog, "Confirm_btn")->click();
    QCOMPARE(g->getPIN(), QStringLiteral("8752490"));
    QCOMPARE(g->getFanspeed(), QStringLiteral("Cool"));
    // The packet is built from the device after the update, to see what would be sent for the two
    // fields nobody edited.
    const QByteArray sent = SettingsPacket::build(*g, *g).packet;
    QVERIFY(!sent.isEmpty());
    QCOMPARE(sent.mid(209, 7), reply.mid(209, 7));
    // The mask picks bits 4 to 6, which hold the fan code: 0xE0 & 0x70 is 0x60, code 6. Code 4
    // would give 0x40.
    QCOMPARE(quint8(sent.at(232)) & 0x70, 0x60);
}

// Uses the real message boxes where the other tests use Counted, and so checks their wording and
// that the answer reaches the dialog.
void TestPropertyApply::realBoxes()
{
    auto d = make(QStringLiteral("Quennic"));
    PropertyConfiguration dialog(d.get(), link, nullptr);
    dialog.prompts = PropertyConfiguration::defaultPrompts();
    QString seen;
    // Must be called before the click it answers. The click blocks in the box's own event loop,
    // and the timer set here fires inside that loop, reads the title and text, and presses the
    // button that ends it.
    const auto answer = [&seen](QMessageBox::StandardButton which) {
        QTimer::singleShot(0, [&seen, which] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // Without an open box nothing is recorded, and the comparison after the click fails on
            // the old content of seen.
            if (!box)
                return;
            seen = box->windowTitle() + QLatin1Char('|') + box->text();
            box->button(which)->click();
        });
    };
    answer(QMessageBox::Ok);
    w<QPushButton>(dialog, "Confirm_btn")->click();
    QCOMPARE(seen, QStringLiteral("Übernehmen der Parameter nicht möglich|Keine Änderungen der Geräteeigenschaften "
                                  "vorgenommen. Gerät bleibt unverändert."));
    w<QLineEdit>(dialog, "Break_edit")->setText(QStringLiteral("170"));
    answer(QMessageBox::Yes);
    w<QPushButton>(dialog, "Reset_btn")->click();
    QCOMPARE(seen, QStringLiteral("Konfigurationsparameter zurücksetzen|Wollen Sie wirklich sämtliche Änderungen "
                                  "rückgängig machen?"));
    // Yes was pressed, so the edit is back at the device's value.
    QCOMPARE(w<QLineEdit>(dialog, "Break_edit")->text(), QStringLiteral("200"));
}

namespace {

// Sets the start screen through whichever class has the field; there is no common setter, and
// QuennicRM spells its own differently. Derived classes are reached through the cast to their
// base. A device of another class is left unchanged.
void setScreen(Device &d, const QString &text)
{
    if (auto *q = qobject_cast<Quennic *>(&d))
        q->setDef_screen(text);
    else if (auto *s = qobject_cast<Solvane *>(&d))
        s->setDef_screen(text);
    else if (auto *o = qobject_cast<Ostavi *>(&d))
        o->setDef_screen(text);
    else if (auto *r = qobject_cast<QuennicRM *>(&d))
        r->setDef_Screen(text);
}

} // namespace

void TestPropertyApply::startScreen_data()
{
    // The stored text is a kind followed by a number, and the box shows the kind alone. Choosing
    // "User Text" on "Big Addr32" must therefore give "User Text32". A text that is no screen
    // value has no number to keep and ends up with 0.
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("chosen");    // empty: the box is not touched
    QTest::addColumn<bool>("otherEdit");    // the time-out changed as well
    QTest::addColumn<QString>("shown");     // empty: the box is not filled
    QTest::addColumn<QString>("expected");

    // Untouched: the field stays exactly as read, whatever else changed.
    QTest::newRow("Quennic untouched, no change") << "Quennic" << "Big Addr32" << "" << false << "Big Addr" << "Big Addr32";
    QTest::newRow("Quennic untouched") << "Quennic" << "Big Addr32" << "" << true << "Big Addr" << "Big Addr32";
    QTest::newRow("Quennic3 untouched") << "Quennic3" << "FixScreen240" << "" << true << "FixScreen" << "FixScreen240";
    QTest::newRow("QuennicPSU untouched") << "QuennicPSU" << "User Text16" << "" << true << "User Text" << "User Text16";
    QTest::newRow("Dravin untouched") << "Dravin" << "Scroll Infos48" << "" << true << "Scroll Infos"
                                      << "Scroll Infos48";
    QTest::newRow("Solvane untouched") << "Solvane" << "User Text16" << "" << true << "User Text" << "User Text16";
    QTest::newRow("Ostavi untouched") << "Ostavi" << "FixScreen112" << "" << true << "FixScreen" << "FixScreen112";
    QTest::newRow("QuennicRM untouched") << "QuennicRM" << "Big Addr32" << "" << true << "Big Addr" << "Big Addr32";
    QTest::newRow("not a screen text untouched") << "Quennic" << "defscreen unknown" << "" << true << ""
                                                 << "defscreen unknown";
    // A chosen kind keeps the upper bits as read.
    QTest::newRow("Quennic User Text on Big Addr32") << "Quennic" << "Big Addr32" << "User Text" << false << "Big Addr"
                                                     << "User Text32";
    QTest::newRow("Quennic3 Scroll Infos on FixScreen240") << "Quennic3" << "FixScreen240" << "Scroll Infos" << true
                                                           << "FixScreen" << "Scroll Infos240";
    QTest::newRow("Dravin FixScreen on Big Addr16") << "Dravin" << "Big Addr16" << "FixScreen" << false << "Big Addr"
                                                    << "FixScreen16";
    QTest::newRow("Solvane Big Addr on User Text64") << "Solvane" << "User Text64" << "Big Addr" << false
                                                     << "User Text" << "Big Addr64";
    QTest::newRow("Quennic kind on upper 0") << "Quennic" << "Scroll Infos0" << "Big Addr" << false << "Scroll Infos"
                                             << "Big Addr0";
    QTest::newRow("Quennic kind on other text") << "Quennic" << "defscreen unknown" << "User Text" << false << ""
                                                << "User Text0";
    // The monitor's start screen is shown only, never written.
    QTest::newRow("Ostavi chosen") << "Ostavi" << "FixScreen112" << "Big Addr" << true << "FixScreen"
                                   << "FixScreen112";
}

// The box cannot show the whole stored text, so the field may be written only after a choice in
// the box. The test leaves the box alone or picks a kind, with or without a second edit, and
// checks the field, the dialog's result and the rest of the device.
void TestPropertyApply::startScreen()
{
    QFETCH(QString, cls);
    QFETCH(QString, stored);
    QFETCH(QString, chosen);
    QFETCH(bool, otherEdit);
    QFETCH(QString, shown);
    QFETCH(QString, expected);
    auto d = make(cls);
    setScreen(*d, stored);
    // Reads the text back through a separate helper, so a class that setScreen does not reach
    // fails here and not later with a misleading result.
    QCOMPARE(DeviceHelpers::startScreen(d.get()), stored);
    const std::unique_ptr<Device> before(cloneDevice(d.get()));

    PropertyConfiguration dialog(d.get(), link, nullptr);
    auto *box = w<QComboBox>(dialog, "Standardscr_cb");
    // Kept now because the choice below changes the box. It is compared at the end.
    const QString shownFirst = box->currentText();
    QVERIFY(!dialog.hasChanges(d.get()));
    if (!chosen.isEmpty()) {
        // findText gives -1 for a missing entry, and setting that index would clear the box
        // instead of choosing something.
        const int item = box->findText(chosen);
        QVERIFY(item >= 0);
        box->setCurrentIndex(item);
    }
    if (otherEdit)
        w<QSpinBox>(dialog, "Timeout_spin")->setValue(10);
    // Counts a chosen kind as a change for every class. A row for Ostavi, whose start screen is
    // not written, therefore sets the second edit too, so that there is something to write.
    const bool anyChange = otherEdit || !chosen.isEmpty();
    Counted c;
    c.attach(dialog);
    w<QPushButton>(dialog, "Confirm_btn")->click();
    QCOMPARE(c.warnings, anyChange ? 0 : 1);
    QCOMPARE(dialog.result(), int(anyChange ? QDialog::Accepted : QDialog::Rejected));
    QCOMPARE(DeviceHelpers::startScreen(d.get()), expected);

    // Nothing else moved but the time-out.
    std::unique_ptr<Device> wanted(cloneDevice(before.get()));
    // The expected text comes from the row and not from the device, unlike the time-out below,
    // which is copied from the device.
    setScreen(*wanted, expected);
    if (otherEdit)
        static_cast<NetworkNode *>(wanted.get())->setTimeout(static_cast<NetworkNode *>(d.get())->getTimeout());
    QVERIFY2(sameFields(*d, *wanted), qPrintable(fileDifference(*wanted, *d)));
    // The box showed the kind read.
    if (!shown.isEmpty())
        QCOMPARE(shownFirst, shown);
}

void TestPropertyApply::greyedStartScreen_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("stored"); // empty: the class has no start screen
    // An empty text here stands for a box with no entry selected and is checked, whereas in the
    // startScreen rows it means that the shown kind is not compared.
    QTest::addColumn<QString>("shown");  // empty: no item

    QTest::newRow("QuennicRM Big Addr32") << "QuennicRM" << "Big Addr32" << "Big Addr";
    QTest::newRow("QuennicRM FixScreen0") << "QuennicRM" << "FixScreen0" << "FixScreen";
    QTest::newRow("QuennicRM User Text240") << "QuennicRM" << "User Text240" << "User Text";
    QTest::newRow("QuennicRM Scroll Infos16") << "QuennicRM" << "Scroll Infos16" << "Scroll Infos";
    QTest::newRow("QuennicRM never reported") << "QuennicRM" << "" << "";
    QTest::newRow("Solvane Big Addr0") << "Solvane" << "Big Addr0" << "Big Addr";
    QTest::newRow("Ostavi User Text32") << "Ostavi" << "User Text32" << "User Text";
    QTest::newRow("Ostavi never reported") << "Ostavi" << "defscreen unknown" << "";
    QTest::newRow("Brontel") << "Brontel" << "" << "";
    QTest::newRow("Caldrix") << "Caldrix" << "" << "";
}

// A greyed start-screen box shows the kind the device's screen byte reads,
// or no item: never the form's first item ("Scroll Infos") nor what the
// previous device of a stepping dialog showed. OK keeps the field.
void TestPropertyApply::greyedStartScreen()
{
    QFETCH(QString, cls);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    auto d = make(cls);
    // With an empty text the field keeps what the constructor gave it, or the class has no such
    // field.
    if (!stored.isEmpty())
        setScreen(*d, stored);
    const std::unique_ptr<Device> before(cloneDevice(d.get()));
    // Another device's start screen shown before: "FixScreen", not the
    // form's first item.
    auto previous = make(QStringLiteral("Quennic"));
    setScreen(*previous, QStringLiteral("FixScreen16"));

    // The first pass opens the dialog on the device directly. The second opens it on the other
    // device and then loads this one, so that an entry left over from before would be seen.
    for (const bool stepped : {false, true}) {
        PropertyConfiguration dialog(stepped ? previous.get() : d.get(), link, nullptr);
        auto *box = w<QComboBox>(dialog, "Standardscr_cb");
        if (stepped) {
            // Makes sure there is an old entry to be left over. Without it the second pass would
            // show nothing the first did not.
            QCOMPARE(box->currentText(), QStringLiteral("FixScreen"));
            dialog.reloadDevice(d.get());
        }
        QVERIFY(!box->isEnabled());
        QCOMPARE(box->currentText(), shown);
        // The index separates a box with nothing selected from one whose selected entry has an
        // empty text; currentText is empty for both.
        QCOMPARE(box->currentIndex() < 0, shown.isEmpty());
        QVERIFY(!dialog.hasChanges(d.get()));
    }
    // Reached after both dialogs are gone, so loading, reloading and closing them must not have
    // touched the field.
    QCOMPARE(DeviceHelpers::startScreen(d.get()), DeviceHelpers::startScreen(before.get()));
}

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because a class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestPropertyApply)
#include "test_propertyapply.moc"
