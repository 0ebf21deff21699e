// The record dialog as the exact inverse of what it shows: for every
// product the dialog serves, port records as the simulated devices report
// them and records from random reply bytes (every value a byte can hold:
// unknown modes and codes, values beyond the controls' ranges, sixteen
// universe entries, merge bits that do not follow the universes, timings
// in every unit), decoded by the program's reader. An untouched OK leaves
// the record and the universe table as the device reported them; one edit
// of one control changes its field (and what it derives) and nothing else.

#include "dialogs/advancedrmportconfig.h"
#include "model/devices/products.h"
#include "model/wire/qnrmreply.h"
#include "pages/core/portpagelayout.h"
#include "sim/qnrm_encoder.h"
#include "sim/quvreply_encoder.h"
#include "sim/replystates.h"
#include "sim/simbytes.h"

#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSpinBox>

#include <memory>
#include <set>

namespace {

// Picks the device class, the record size and the simulated product. Layout, firmware and port
// codes vary between variants of one kind, so code that depends on those reads them from the
// Variant instead.
enum class Kind { RailMount, FourPort, Gateway };

// One way a product's port page opens the dialog.
struct Variant
{
    const char *name;
    Kind kind;
    int layout;          // the reply's record layout
    // Besides numbering the ports this tells the gateway generations apart: sampleReply takes a
    // gateway whose first code is above 30 as one of the newer ones.
    int firstPort;       // the port code of record 0
    // May be fewer than the records a reply carries. A gateway reply holds RailPortCount records,
    // but the dialog is opened only on the first 8 or 10.
    int ports;           // records the page opens the dialog on
    bool newFirmware;
    bool multimerge;
    bool ranging;
    int maskPorts;       // records the input mask counts; 0: mask 0
    float firmware;
    const char *software;
};

// The index of a row is its test data and also goes into the random seeds, so a row inserted in
// the middle gives every later row different random states. Appending leaves the existing rows as
// they are.
const Variant variants[] = {
    {"rail-mount 1.x", Kind::RailMount, 16, 1, 13, false, false, true, 13, 1.19f, ""},
    {"rail-mount 1.x multimerge", Kind::RailMount, 16, 1, 13, false, true, false, 13, 1.19f, ""},
    {"rail-mount 2.19", Kind::RailMount, 17, 1, 13, true, false, true, 13, 2.19f, ""},
    {"rail-mount 2.19 multimerge", Kind::RailMount, 17, 1, 13, true, true, true, 13, 2.19f, ""},
    {"four-port 3rd gen", Kind::FourPort, 17, 1, 4, true, false, false, 4, 1.5f, ""},
    {"gateway 1st gen 2.5", Kind::Gateway, 17, 21, 10, true, false, true, 0, 2.5f, "2.50 Brontel"},
    {"gateway 1st gen 2.5 multimerge", Kind::Gateway, 17, 21, 10, true, true, false, 0, 2.5f, "2.50 Brontel"},
    {"gateway 2nd gen 2.01", Kind::Gateway, 17, 31, 8, true, false, true, 8, 2.01f, "2.01 Brontel2"},
    {"gateway 2nd gen 2.6 fps", Kind::Gateway, 17, 31, 8, true, true, true, 8, 2.6f, "2.60 Brontel2"},
    {"gateway 3rd gen 3.10", Kind::Gateway, 17, 31, 8, false, false, true, 8, 3.1f, "3.10 Brontel3"},
    {"gateway 3rd gen 3.10 multimerge", Kind::Gateway, 17, 31, 8, false, true, false, 8, 3.1f, "3.10 Brontel3"},
};

SimQnrm::Product simProduct(Kind kind)
{
    switch (kind) {
    case Kind::RailMount: return SimQnrm::Product::RailMount;
    case Kind::FourPort: return SimQnrm::Product::FourPort;
    default: return SimQnrm::Product::Gateway;
    }
}

// Sets only what identifies the device. The port records come afterwards, when states() decodes a
// reply into it.
std::unique_ptr<Device> makeDevice(const Variant &v)
{
    std::unique_ptr<Device> d;
    switch (v.kind) {
    case Kind::RailMount:
        d = std::make_unique<QuennicRM>();
        d->setProduct_type(SimQuvReply::productName(SimProduct::QuennicRM));
        break;
    case Kind::FourPort:
        d = std::make_unique<Quennic3>();
        d->setProduct_type(SimQuvReply::productName(SimProduct::Quennic3));
        d->setRevision(QStringLiteral("6.1"));
        break;
    case Kind::Gateway: {
        auto gw = std::make_unique<Brontel>();
        gw->setProduct_type(SimQuvReply::productName(SimProduct::Brontel));
        // `info` is a copy, so the two versions reach the device only through setDeviceInfo below.
        DeviceInfo info = gw->getDeviceInfo();
        info.setDOS_ver(QStringLiteral("rtems 4.11"));
        info.setSoftware_ver(QString::fromLatin1(v.software));
        gw->setDeviceInfo(info);
        // The move leaves `gw` empty; whatever is set through it has to come before this.
        d = std::move(gw);
        break;
    }
    }
    d->setFirmware_vers(v.firmware);
    return d;
}

// The kind is tested before the layout because the four-port row also says layout 17 but takes a
// record size of its own.
int recordSize(const Variant &v)
{
    if (v.kind == Kind::FourPort)
        return QnrmReply::FourPortRecordSize;
    return v.layout == 16 ? QnrmReply::Layout16RecordSize : QnrmReply::Layout17RecordSize;
}

int recordCount(const Variant &v)
{
    return v.kind == Kind::FourPort ? QnrmReply::FourPortCount : QnrmReply::RailPortCount;
}

// A reply whose records are random bytes: every value each byte can hold.
QByteArray randomReply(const Variant &v, QRandomGenerator &g)
{
    const int size = recordSize(v) * recordCount(v);
    // Only the records are random. The head stays regular, with the total length in it, so that
    // the reader accepts the reply and the odd values reach the dialog.
    QByteArray d = SimBytes::head(QnrmReply::OpCode, QnrmReply::RecordsOffset + size);
    // Has to agree with recordSize(): 16 goes with Layout16RecordSize, otherwise the reader would
    // cut the records at the wrong places.
    d[QnrmReply::LayoutOffset] = char(v.layout);
    for (int i = 0; i < size; ++i)
        d[QnrmReply::RecordsOffset + i] = char(g.bounded(256));
    return d;
}

// A reply as the simulated devices encode their sample states.
QByteArray sampleReply(const Variant &v, int seed)
{
    QList<PortConfig> ports;
    // Codes from 31 up mean a newer gateway. The second argument is true only for firmware between
    // 2.5 and 3.0, both excluded: of the rows in the table 2.6 gets true, 2.01 and 3.10 get false.
    if (v.kind == Kind::Gateway && v.firstPort > 30)
        ports = SimReplyStates::newerGatewayPorts(seed, v.firmware > 2.5f && v.firmware < 3.0f);
    else
        ports = SimReplyStates::ports(recordCount(v), simProduct(v.kind), seed);
    return SimQnrm::encode(ports, v.layout, simProduct(v.kind));
}

// Entries of two bytes each, so a table is 66 bytes long.
constexpr int kTableEntries = 33;

// Reads the k-th two-byte entry, high byte first: the bytes 01 2C at k = 0 give 300. An entry that
// is not wholly inside the array reads as 0, so a short universe list needs no check by the
// caller.
int word(const QByteArray &bytes, int k)
{
    if (2 * k + 1 >= bytes.size())
        return 0;
    // at() returns char, which may be signed; without the casts a byte of 0x80 or more would turn
    // negative and spoil the sum.
    return (quint8(bytes.at(2 * k)) << 8) | quint8(bytes.at(2 * k + 1));
}

QList<PortConfig *> records(Device &d)
{
    return PortPage::portRecords(d);
}

// Universe tables: random pairs (free ones among them) and some of the
// records' own universes.
QByteArray universeTable(Device &d, QRandomGenerator &g)
{
    QByteArray t(2 * kTableEntries, '\0');
    const QList<PortConfig *> recs = records(d);
    for (int i = 0; i < kTableEntries; ++i) {
        int w = 0;
        // On average one entry in four stays 0, that is free, one is any 16-bit value, and two are
        // taken from a record's own universes. Those last ones give the dialog tables in which its
        // universe is already entered.
        switch (g.bounded(4)) {
        case 0: break;
        case 1: w = int(g.bounded(0x10000)); break;
        default: {
            // value() gives a null pointer for an index outside the list, which the next line
            // turns into a free entry.
            const PortConfig *r = recs.value(int(g.bounded(qsizetype(recs.size()))));
            w = r ? word(r->getUniverses(), int(g.bounded(16))) : 0;
        }
        }
        // High byte first, the order word() reads: 0x1234 is stored as 12 34.
        t[2 * i] = char(w >> 8);
        t[2 * i + 1] = char(w & 0xFF);
    }
    return t;
}

// Every field of the record, by name, as text.
QList<QPair<QString, QString>> fields(const PortConfig &p)
{
    // Takes qint64 so that signed and unsigned fields alike go through one conversion without
    // losing their value.
    auto n = [](qint64 v) { return QString::number(v); };
    // The order is fixed, which lets two records be compared position by position. The names are
    // the keys used by Edit::may and by the expected values in change(). A field left out here
    // could change without either test noticing, and an expected value under a name not listed
    // here would be compared with nothing.
    return {
        {"Port_Conf", n(p.getPort_Conf())},   {"In_Timeout", n(p.getIn_Timeout())},
        {"Out_Timeout", n(p.getOut_Timeout())}, {"TX_Mode", n(p.getTX_Mode())},
        {"Mergemode", n(p.getMergemode())},   {"RX_Sub", n(p.getRX_Sub())},
        {"RX_Uni", n(p.getRX_Uni())},         {"TX_Sub", n(p.getTX_Sub())},
        {"TX_Uni", n(p.getTX_Uni())},         {"Break", p.getBreak()},
        {"MAB", p.getMAB()},                  {"MBB", p.getMBB()},
        {"Prot_len", n(p.getProt_len())},     {"Prot_stretch", p.getProt_stretch()},
        {"DMX_startcode", n(p.getDMX_startcode())}, {"rdm", n(p.getrdm())},
        {"rdm_disc", n(p.getrdm_disc())},     {"State", QString::fromLatin1(p.getState().toHex())},
        {"Priority", n(p.getPriority())},     {"RX_Mode", n(p.getRX_Mode())},
        {"Universes", QString::fromLatin1(p.getUniverses().toHex())},
        {"Mergev2", QStringLiteral("0x%1").arg(quint32(p.getMergev2()), 8, 16, QLatin1Char('0'))},
        {"Patchflags", n(p.getPatchflags())}, {"DMXInPriority", n(p.getDMXInPriority())},
    };
}

// The fields that differ, "name: before -> after".
QStringList differences(const PortConfig &before, const PortConfig &after)
{
    QStringList out;
    const auto a = fields(before);
    const auto b = fields(after);
    for (int i = 0; i < a.size(); ++i)
        if (a[i].second != b[i].second)
            out << QStringLiteral("%1: %2 -> %3").arg(a[i].first, a[i].second, b[i].second);
    return out;
}

// Names alone, in the form that Edit::may lists them; differences() gives the same selection with
// the values for the failure message.
QStringList changedNames(const PortConfig &before, const PortConfig &after)
{
    QStringList out;
    const auto a = fields(before);
    const auto b = fields(after);
    for (int i = 0; i < a.size(); ++i)
        if (a[i].second != b[i].second)
            out << a[i].first;
    return out;
}

// The dialog has no parent and belongs to the caller. It writes to `record` and `table` on OK, so
// both must outlive it; the tests declare them before the dialog, which destroys them after it.
std::unique_ptr<AdvancedRMPortconfig> open(const Variant &v, Device &device, int index, PortConfig *record,
                                           QByteArray *table)
{
    const QList<PortConfig *> recs = records(device);
    // Computed from the device's own records, not from the copy being edited, as all ports count
    // towards it. Variants with maskPorts 0 pass 0.
    const int mask = v.maskPorts ? PortPage::inputMask(recs, v.maskPorts) : 0;
    auto dlg = std::make_unique<AdvancedRMPortconfig>(nullptr, record, v.firstPort + index, v.newFirmware, v.multimerge,
                                                      table, mask, v.ranging);
    // Exactly one of the two pointers is set here, depending on whether the device is a gateway.
    if (auto *gw = qobject_cast<Brontel *>(&device))
        dlg->gateway = gw;
    else
        dlg->node = &device;
    dlg->recordIndex = index;
    // Warnings go to an empty function, so no message box can hold up an unattended run.
    dlg->showWarning = [](QWidget *, const QString &, const QString &) {};
    // show() returns at once, where exec() would wait for a user. It is also needed by usable(),
    // since a widget counts as visible only once its window is shown.
    dlg->show();
    return dlg;
}

// Clicks the real button, so the dialog's own handling of OK runs. The click is dealt with before
// this returns, and the callers read result() and the record straight afterwards.
void pressOk(QDialog *dlg)
{
    dlg->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
}

// The device states of one variant: the simulated devices' samples and
// random reply bytes.
QList<std::shared_ptr<Device>> states(const Variant &v, QRandomGenerator &g, int randomCount)
{
    // The sample states come first, at 0 and 1, and the random ones after them; oneEdit relies on
    // that order when it skips index 1. A reply the reader rejects is left out, which untouchedOk
    // notices by counting. The pointers are shared because a QList needs elements that can be
    // copied.
    QList<std::shared_ptr<Device>> out;
    for (int seed = 0; seed < 2; ++seed) {
        std::shared_ptr<Device> d = makeDevice(v);
        if (QnrmReply::decode(sampleReply(v, seed), d.get()))
            out << d;
    }
    for (int i = 0; i < randomCount; ++i) {
        std::shared_ptr<Device> d = makeDevice(v);
        if (QnrmReply::decode(randomReply(v, g), d.get()))
            out << d;
    }
    return out;
}

// Accepts null, so a control that a dialog does not have is treated like one that is hidden or
// disabled.
bool usable(QWidget *w)
{
    return w && w->isEnabled() && w->isVisible();
}

} // namespace

// Qt Test runs each slot once per row of the slot with the same name plus _data. Both tests use
// the same rows, one per variant.
class TestUntouchedRecordDialog : public QObject
{
    Q_OBJECT
private slots:
    void untouchedOk_data();
    void untouchedOk();
    void oneEdit_data();
    void oneEdit();
};

void TestUntouchedRecordDialog::untouchedOk_data()
{
    // A row carries only the index; the test looks up the variant with it and derives the random
    // seed from it.
    QTest::addColumn<int>("variant");
    for (int i = 0; i < int(std::size(variants)); ++i)
        QTest::newRow(variants[i].name) << i;
}

void TestUntouchedRecordDialog::untouchedOk()
{
    QFETCH(int, variant);
    const Variant &v = variants[variant];
    // A fixed seed per variant makes a failing row fail again with the same states. The generator
    // is then shared by the replies and the tables, so an added draw shifts all later ones.
    QRandomGenerator g(quint32(0x5EED + variant));
    const QList<std::shared_ptr<Device>> devices = states(v, g, 6);
    // Two samples and six random replies. Without this check a reply that failed to decode would
    // silently shrink the sweep.
    QCOMPARE(devices.size(), 8);
    for (int s = 0; s < devices.size(); ++s) {
        Device &device = *devices[s];
        const QByteArray deviceTable = universeTable(device, g);
        const QList<PortConfig *> recs = records(device);
        QVERIFY(recs.size() >= v.ports);
        for (int k = 0; k < v.ports; ++k) {
            // `reported` is kept for the comparison and the dialog works on `copy`, so the
            // device's own record stays as decoded for the input mask of the next port.
            const PortConfig reported = *recs[k];
            PortConfig copy = reported;
            QByteArray table = deviceTable;
            auto dlg = open(v, device, k, &copy, &table);
            pressOk(dlg.get());
            // A dialog that refused OK would leave the record unchanged too, and the comparisons
            // below would pass without having tested anything.
            QCOMPARE(dlg->result(), int(QDialog::Accepted));
            const QStringList diff = differences(reported, copy);
            QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("state %1, port %2: %3")
                                                    .arg(s)
                                                    .arg(v.firstPort + k)
                                                    .arg(diff.join(QStringLiteral("; ")))));
            QVERIFY2(table == deviceTable, qPrintable(QStringLiteral("state %1, port %2: table %3 -> %4")
                                                          .arg(s)
                                                          .arg(v.firstPort + k)
                                                          .arg(QString::fromLatin1(deviceTable.toHex()),
                                                               QString::fromLatin1(table.toHex()))));
        }
    }
}

void TestUntouchedRecordDialog::oneEdit_data()
{
    untouchedOk_data();
}

namespace {

// One edit of one control, and the fields it may change.
struct Edit
{
    // The object name of the widget in the dialog.
    QString control;
    // An upper limit, not a demand: an edit that changes none of these passes, unless change()
    // also names a value to expect.
    QStringList may;
};

QList<Edit> edits(bool newFirmware)
{
    // The merge boxes may change Mergev2 with new firmware and Mergemode otherwise; a change in
    // the field of the other firmware counts as a failure.
    const QString merge = newFirmware ? QStringLiteral("Mergev2") : QStringLiteral("Mergemode");
    QList<Edit> out = {
        {"portconf_cb", {"Port_Conf", "RX_Mode"}},
        {"outtimeout_cb", {"Out_Timeout", "RX_Mode"}},
        {"intimeout_cb", {"In_Timeout"}},
        {"txmode_cb", {"TX_Mode"}},
        {"txuni_spin", {"TX_Uni"}},
        {"txprio_spin", {"Priority"}},
        {"rxuni_spin", {"RX_Uni", "Universes"}},
        {"rdm_check", {"rdm"}},
        {"rdmdisc_check", {"rdm_disc"}},
        {"netlen_spin", {"Prot_len"}},
        {"brk_spin", {"Break"}},
        {"brk_cb", {"Break"}},
        {"mab_spin", {"MAB"}},
        {"mab_cb", {"MAB"}},
        {"mbb_spin", {"MBB"}},
        {"mbb_cb", {"MBB"}},
        {"mbsl_spin", {"Prot_stretch"}},
    };
    // Listed for every variant, whatever its number of ports. oneEdit skips the boxes that a
    // dialog does not offer.
    for (int n = 1; n <= 13; ++n)
        out.append({QStringLiteral("port%1_check").arg(n), {merge}});
    for (int n = 1; n <= 3; ++n)
        out.append({QStringLiteral("eth%1_check").arg(n), {merge}});
    // Fifteen fields for up to sixteen entries; rxuni_spin above is the other control that may
    // change Universes. Mergev2 is allowed because a universe edit may alter the merge bits as
    // well.
    for (int n = 1; n <= 15; ++n)
        out.append({QStringLiteral("universe%1_edit").arg(n), {"Universes", "Mergev2"}});
    return out;
}

// Changes the control as a user would; false when it cannot be changed.
// `expect` receives the field's value the edit asks for, where one field
// shows it directly.
bool change(QDialog *dlg, const QString &name, QRandomGenerator &g, QPair<QString, QString> *expect)
{
    QWidget *w = dlg->findChild<QWidget *>(name);
    if (!usable(w))
        return false;
    if (auto *c = qobject_cast<QCheckBox *>(w)) {
        // click() toggles the box and emits the signals of a user's click, so the states read
        // below are the new ones.
        c->click();
        if (name == QLatin1String("rdm_check"))
            *expect = {"rdm", c->isChecked() ? "1" : "0"};
        if (name == QLatin1String("rdmdisc_check"))
            *expect = {"rdm_disc", c->isChecked() ? "1" : "0"};
        return true;
    }
    if (auto *b = qobject_cast<QComboBox *>(w)) {
        // A box with a single entry that is already shown has nothing else to offer. If it shows
        // none, index -1, picking that entry is a change.
        if (b->count() < 2 && b->currentIndex() >= 0)
            return false;
        // Steps to the next entry and wraps round: of four entries, 3 goes to 0, and -1, nothing
        // shown, also goes to 0.
        const int index = (b->currentIndex() + 1) % b->count();
        b->setCurrentIndex(index);
        if (name == QLatin1String("outtimeout_cb"))
            *expect = {"Out_Timeout", QString::number(index)};
        // The entries of this box start at value 1, so entry 0 is expected as 1.
        if (name == QLatin1String("intimeout_cb"))
            *expect = {"In_Timeout", QString::number(index + 1)};
        if (name == QLatin1String("txmode_cb"))
            *expect = {"TX_Mode", QString::number(index)};
        // The third entry is expected as 3; other entries are expected as their own index.
        if (name == QLatin1String("portconf_cb"))
            *expect = {"Port_Conf", QString::number(index == 2 ? 3 : index)};
        return true;
    }
    if (auto *s = qobject_cast<QSpinBox *>(w)) {
        // A value of the box's own range other than the one shown.
        const int low = s->specialValueText().isEmpty() ? s->minimum() : s->minimum() + 1;
        int value = s->value();
        // Draws again until the value differs, since setting the shown value would be no edit. The
        // + 1 is there because bounded() excludes its end: with 0 to 10 it draws from eleven
        // values.
        while (value == s->value())
            value = low + int(g.bounded(s->maximum() - low + 1));
        s->setValue(value);
        // Boxes whose number is expected unchanged in the field. The timing boxes are not among
        // them, so for those only the list of permitted fields is checked.
        static const QMap<QString, QString> direct = {{"txuni_spin", "TX_Uni"}, {"txprio_spin", "Priority"},
                                                      {"rxuni_spin", "RX_Uni"}, {"netlen_spin", "Prot_len"}};
        if (direct.contains(name))
            *expect = {direct.value(name), QString::number(value)};
        return true;
    }
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        e->setFocus();
        // Selecting everything lets the one Backspace clear the old universe; otherwise the digits
        // would be added to it.
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        // Typed key by key, which passes the field's validator and emits textEdited, as setText()
        // would not. The values run from 60000 to 64999 and so fit a two-byte table entry.
        QTest::keyClicks(e, QString::number(60000 + int(g.bounded(5000))));
        // Return ends the edit: the field emits returnPressed and editingFinished if its text is
        // acceptable.
        QTest::keyClick(e, Qt::Key_Return);
        return true;
    }
    return false;
}

} // namespace

void TestUntouchedRecordDialog::oneEdit()
{
    QFETCH(int, variant);
    const Variant &v = variants[variant];
    QRandomGenerator g(quint32(0xED17 + variant));
    const QList<std::shared_ptr<Device>> devices = states(v, g, 1);
    // Collects the controls edited over all states and ports of the variant. The check at the end
    // needs it, as a sweep that skipped every control would otherwise pass.
    std::set<QString> edited;
    for (int s = 0; s < devices.size(); ++s) {
        if (s == 1)
            continue; // the second sample state: the untouched sweep has it
        Device &device = *devices[s];
        const QList<PortConfig *> recs = records(device);
        // Half the ports of each state, their functions deciding what can
        // be edited.
        for (int k = s % 2; k < v.ports; k += 2) {
            const PortConfig reported = *recs[k];
            // Every entry is free here, unlike the tables drawn for the untouched sweep, so any
            // universe entered by an edit shows up as a difference.
            const QByteArray deviceTable(2 * kTableEntries, '\0');
            QStringList offered;
            {
                // A trial dialog that is never confirmed, only asked which controls this port
                // offers. It saves opening a dialog for each of the 48 listed edits when many are
                // hidden or disabled.
                PortConfig probe = reported;
                QByteArray table = deviceTable;
                auto dlg = open(v, device, k, &probe, &table);
                for (const Edit &edit : edits(v.newFirmware))
                    if (usable(dlg->findChild<QWidget *>(edit.control)))
                        offered << edit.control;
            }
            for (const Edit &edit : edits(v.newFirmware)) {
                if (!offered.contains(edit.control))
                    continue;
                // A fresh copy, table and dialog for each edit, so that a difference can come from
                // that one control only.
                PortConfig copy = reported;
                QByteArray table = deviceTable;
                auto dlg = open(v, device, k, &copy, &table);
                QPair<QString, QString> expect;
                // A control can be usable and still have nothing to change to, such as a box with
                // one entry. It is then not counted as edited.
                if (!change(dlg.get(), edit.control, g, &expect))
                    continue;
                pressOk(dlg.get());
                const QString where =
                    QStringLiteral("state %1, port %2, %3: ").arg(s).arg(v.firstPort + k).arg(edit.control);
                if (dlg->result() != int(QDialog::Accepted))
                    QFAIL(qPrintable(where + QStringLiteral("refused")));
                edited.insert(edit.control);
                const QStringList changed = changedNames(reported, copy);
                for (const QString &name : changed)
                    QVERIFY2(edit.may.contains(name),
                             qPrintable(where + differences(reported, copy).join(QStringLiteral("; "))));
                // Empty for controls whose value does not map directly to one field. The check
                // matters because the list above would also accept a permitted field that did not
                // change or took a wrong value.
                if (!expect.first.isEmpty()) {
                    const auto after = fields(copy);
                    for (const auto &[field, value] : after)
                        if (field == expect.first)
                            QVERIFY2(value == expect.second,
                                     qPrintable(where + field + QStringLiteral(" is ") + value + QStringLiteral(", not ")
                                                + expect.second));
                }
                // Only a universe edit enters universes into the table.
                if (!edit.control.startsWith(QLatin1String("universe")))
                    QVERIFY2(table == deviceTable, qPrintable(where + QStringLiteral("table changed")));
            }
        }
    }
    // The sweep reached the controls every variant offers.
    for (const char *name : {"txuni_spin", "txprio_spin", "outtimeout_cb"})
        QVERIFY2(edited.count(QString::fromLatin1(name)), name);
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestUntouchedRecordDialog)
#include "test_untouched_recorddialog.moc"
