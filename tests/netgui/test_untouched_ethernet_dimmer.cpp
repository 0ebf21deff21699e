// "Erweiterte Ethernet-Eigenschaften" and "Dimmerparameter" opened on
// copies of devices as the simulated devices report them (every named
// variant and random states that draw every value a byte can hold:
// negative Art-Net 3 nets, byte lengths and time-outs outside the
// controls' ranges, unknown remote codes, L3 currents of 255, sync and
// jitter times far outside their boxes). OK without a touch must leave the
// copy equal to the device, field by field, with nothing to send; one edit
// of one control must change that one field. The FTP box is checked
// against what the device takes: an FTP change made in the box arrives.
// No sockets.
#include "net/decodedstate.h"
#include "dialogs/advanceddimconfig.h"
#include "dialogs/advancedethernetconfig.h"
#include "model/devices/clone.h"
#include "model/devices/products.h"
#include "model/wire/dimreply.h"
#include "model/wire/quvreply.h"
#include "model/wire/settingslayout.h"
#include "sim/dim_encoder.h"
#include "sim/quvreply_encoder.h"
#include "sim/quvvariants.h"
#include "sim/replystates.h"
#include "sim/settings_decoder.h"
#include "tests/core/devicediff.h"
#include "transfer/core/dimmersettingspacket.h"
#include "transfer/core/settingsdiffer.h"
#include "transfer/core/settingspacket.h"

#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <functional>
#include <memory>

// Lets a SimQuvState travel in a QVariant, which the test data columns and QFETCH need.
Q_DECLARE_METATYPE(SimQuvState)

namespace {

const QString Address = QStringLiteral("127.0.0.5");
// Random states drawn for each family in ethernetStates(). dimmerStates() draws three times as
// many, 36, for its one family.
constexpr int RandomStates = 12;

std::unique_ptr<Device> decoded(const SimQuvState &s)
{
    return decodedState(s, Address);
}

// Power stages of the simulated dimmer, standard and wall-mount.
const char *const Stages[] = {"1x 3kW", "6x 3kW", "6x 5kW", "4x 3kW 2x 5kW", "WM 6x 5kW", "WM 12x 5kW", "WM 24x 3kW"};

// Mains values as the dimmer reports them, anywhere in their bytes: a
// voltage word, current bytes, sync and jitter words in fifths.
DravinFields randomMains(int seed)
{
    // Seeded by the row, so a failing row comes back with the same values. The draws share one
    // generator: a setter moved or added in between changes every value drawn after it. The upper
    // bounds are exclusive, so a word runs from 0 to 65535 and a byte from 0 to 255. Sync time
    // thus lies between 175 and 175 - 13107 = -12932, jitter time between 0 and 13107.
    QRandomGenerator g(quint32(4000 + seed));
    DravinFields f = SimReplyStates::dimmer(seed);
    f.setDim_type(QString::fromLatin1(Stages[g.bounded(int(std::size(Stages)))]));
    f.setVoltage_nom(g.bounded(0, 65536));
    f.setMax_Current1(g.bounded(0, 256));
    f.setMax_Current2(g.bounded(0, 256));
    f.setMax_Current3(g.bounded(0, 256));
    f.setMax_Current(g.bounded(0, 256));
    f.setSync_Time(175 - g.bounded(0, 65536) / 5);
    f.setJit_Time(g.bounded(0, 65536) / 5);
    return f;
}

// The dimmer as listed: its full reply, then its dimmer reply.
std::unique_ptr<Device> decodedDimmer(const SimQuvState &s, const DravinFields &mains)
{
    // The full reply comes first, as it creates the device that the dimmer reply is then decoded
    // into. Null means the dimmer reply was refused, and callers check for that before they clone.
    std::unique_ptr<Device> d = decoded(s);
    if (!DimReply::decode(SimDim::encode(mains), d.get()))
        return nullptr;
    return d;
}

// Named variants first, then the random states of each family. Each family has a generator with
// its own seed, so the number of states drawn for one family does not shift the values of another.
// Within a family the states come from one sequence, so state 5 depends on the five drawn before
// it.
QList<std::pair<QByteArray, SimQuvState>> ethernetStates()
{
    QList<std::pair<QByteArray, SimQuvState>> out;
    for (const SimVariants::Variant &v : SimVariants::all())
        out.append({v.name, v.state});
    for (const SimVariants::Family f : SimVariants::families()) {
        QRandomGenerator g(quint32(900 + int(f)));
        for (int i = 0; i < RandomStates; ++i)
            out.append({SimVariants::familyName(f) + " random " + QByteArray::number(i), SimVariants::random(f, g)});
    }
    return out;
}

// One simulated dimmer: `quv` goes into its full reply and `mains` into its dimmer reply, which
// decodedDimmer() puts together again.
struct DimmerState
{
    QByteArray name;
    SimQuvState quv;
    DravinFields mains;
};

// Each named dimmer variant is paired with four sample sets of mains values. The random rows then
// draw both halves, and randomMains() has its own generator, so the mains values of row i do not
// depend on the states drawn from `g`.
QList<DimmerState> dimmerStates()
{
    QList<DimmerState> out;
    for (const SimVariants::Variant &v : SimVariants::all()) {
        if (v.state.product != SimProduct::Dravin)
            continue;
        for (int seed = 0; seed < 4; ++seed)
            out.append({v.name + " sample " + QByteArray::number(seed), v.state, SimReplyStates::dimmer(seed)});
    }
    QRandomGenerator g(77);
    for (int i = 0; i < 3 * RandomStates; ++i)
        out.append({"dimmer random " + QByteArray::number(i), SimVariants::random(SimVariants::Family::Dravin, g), randomMains(i)});
    return out;
}

// Whether the copy asks for a settings packet that an unopened copy of the
// device would not (a third-generation gateway's copy always does).
bool pendingBeyondUntouched(const Device &copy, const Device *device)
{
    // A fresh clone gives the baseline. Where even that clone differs from the device, the result
    // is false whatever the copy holds, so this check says nothing about such a device and the
    // field comparisons have to.
    const std::unique_ptr<Device> untouched(cloneDevice(device));
    return SettingsPacket::settingsDiffer(copy, device) && !SettingsPacket::settingsDiffer(*untouched, device);
}

// The dialogs are never shown or run with exec(). click() emits the button's signal at once, so
// the tests can read the result, the copy and `changed` right after this returns.
void clickOk(QDialog *dlg)
{
    dlg->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
}

// Serves only as the message of a failed check. The expected device comes first, so callers must
// keep that order for the text to read the right way round.
QString diffText(const Device *expected, const Device *actual)
{
    return DeviceHelpers::differences(expected, actual).join(QStringLiteral("; "));
}

// Types into a line edit as a user would and ends the edit with Return.
void typeInto(QLineEdit *edit, const QString &keys)
{
    // Selecting first makes the keys replace the old text. Key events pass through the edit's
    // validator and input mask, and Return ends the edit with editingFinished(), neither of which
    // a plain setText() would exercise.
    edit->selectAll();
    QTest::keyClicks(edit, keys);
    QTest::keyClick(edit, Qt::Key_Return);
}

// One edit of one control: false when the device's dialog does not offer
// the control (hidden or disabled). Otherwise makes the edit and sets the
// field it must change on `expected`.
using Edit = std::function<bool(QDialog *dlg, Device *expected)>;

// Asks isVisibleTo() because the dialog itself is never shown, and isVisible() would be false for
// all its children. Null means hidden or disabled and leads to a skipped row. A name that does not
// exist aborts the run instead, so a renamed control cannot pass unnoticed as one that is not
// offered.
template <typename T>
T *offered(QDialog *dlg, const char *name)
{
    T *w = dlg->findChild<T *>(QLatin1String(name));
    if (!w)
        qFatal("no widget %s", name);
    return w->isVisibleTo(dlg) && w->isEnabled() ? w : nullptr;
}

// The setter may be declared by a field base of `Cls`: it is called on that
// base itself, so the call needs no adjustment of the object's address.
template <typename Cls, typename Owner>
Edit toggle(const char *box, void (Owner::*set)(const quint8 &))
{
    // The lambda keeps only the pointer to the box name, so that name must outlive it; the callers
    // pass string literals.
    return [box, set](QDialog *dlg, Device *expected) {
        QCheckBox *c = offered<QCheckBox>(dlg, box);
        if (!c)
            return false;
        // The expected field follows the box after the toggle, as 1 or 0. A device that reported
        // some other nonzero value is thus expected to hold 0 once its ticked box is cleared.
        c->setChecked(!c->isChecked());
        // The cast is not checked: `Cls` must be a class that every device offered this control
        // belongs to. The RDM box, for one, names RDMDevice where its neighbours name NetworkNode.
        Owner &owner = *qobject_cast<Cls *>(expected);
        (owner.*set)(c->isChecked() ? 1 : 0);
        return true;
    };
}

// A value inside the box's range other than the one shown.
int otherValue(const QSpinBox *s, int wanted)
{
    // With 42 wanted, a box showing 42 gets 43 and a box showing 7 gets 42. Both the wanted number
    // and the next one must lie inside the box's range, or the box would clamp the value while the
    // expected field kept it unclamped.
    return s->value() == wanted ? wanted + 1 : wanted;
}

// `stored` turns the shown number into the one the field holds; null means they are the same. The
// expected field is set from the number asked for and not read back from the box, so a box that
// clamps it shows up as a difference.
template <typename Cls, typename T, typename Owner>
Edit spin(const char *box, int wanted, void (Owner::*set)(const T &), int stored(int shown) = nullptr)
{
    return [=](QDialog *dlg, Device *expected) {
        QSpinBox *s = offered<QSpinBox>(dlg, box);
        if (!s)
            return false;
        const int v = otherValue(s, wanted);
        s->setValue(v);
        Owner &owner = *qobject_cast<Cls *>(expected);
        (owner.*set)(T(stored ? stored(v) : v));
        return true;
    };
}

// Selects `(index + 1) % 3` of a three-item box (or item 0 from an item
// the box shows for a value of its own) and stores it.
template <typename Cls, typename T, typename Owner>
Edit nextIndex(const char *box, void (Owner::*set)(const T &))
{
    return [=](QDialog *dlg, Device *expected) {
        QComboBox *b = offered<QComboBox>(dlg, box);
        if (!b)
            return false;
        // Index 0 goes to 1 and 1 to 2. Everything else goes to 0: index 2, an extra item at 3 or
        // above, and -1 for no selection.
        const int next = b->currentIndex() >= 0 && b->currentIndex() < 2 ? b->currentIndex() + 1 : 0;
        b->setCurrentIndex(next);
        Owner &owner = *qobject_cast<Cls *>(expected);
        (owner.*set)(T(next));
        return true;
    };
}

// The position in this list is what the "edit" column carries. The data function and the test each
// build the list anew, so it must come out in the same order every time. An edit whose control is
// not offered returns before it touches `expected`.
QList<std::pair<QByteArray, Edit>> ethernetEdits()
{
    using N = NetworkNode;
    QList<std::pair<QByteArray, Edit>> e;
    e.append({"telnet", toggle<N>("telnet_check", &N::setTelnet)});
    e.append({"ftp", toggle<N>("ftp_check", &N::setFTP)});
    e.append({"dns discovery", toggle<N>("dnsdisc_check", &N::setDNS_discovery)});
    e.append({"broadcast", toggle<N>("artbroad_check", &N::setArtnet_broad)});
    e.append({"sACN draft", toggle<N>("acndraft_check", &N::setACNdraft)});
    e.append({"Art-Net 4", toggle<N>("artnet4_check", &N::setArtnet4)});
    e.append({"TX checksum", toggle<N>("txchecksum_check", &N::setTX_checksum)});
    e.append({"RX checksum", toggle<N>("rxchecksum_check", &N::setRX_checksum)});
    e.append({"channel priority", toggle<N>("channelprio_check", &N::setChPrio)});
    e.append({"Art-Net 3 net", spin<N, int>("artnet3_spin", 42, &N::setArtnet3_net)});
    e.append({"Art-Net 2 scheme", nextIndex<N, int>("artnet2_cb", &N::setArtnet2ip_index)});
    e.append({"RDM over Ethernet", nextIndex<RDMDevice, quint8>("rdmoe_cb", &RDMDevice::setRDMoE)});
    e.append({"broker mode", nextIndex<N, quint8>("brokermode_cb", &N::setBrokermode)});
    e.append({"broker port", spin<N, int>("brokerport_spin", 4242, &N::setBroker_port)});
    e.append({"Ethernet speed", [](QDialog *dlg, Device *expected) {
                  QComboBox *b = offered<QComboBox>(dlg, "autospeed_cb");
                  if (!b)
                      return false;
                  b->setCurrentIndex(b->currentIndex() == 0 ? 1 : 0);
                  // The field is the reverse of the index: item 0 is stored as 1, any other item
                  // as 0. A box on item 0 is moved to 1 and so expects 0.
                  qobject_cast<N *>(expected)->setEthspeed_auto(b->currentIndex() == 0 ? 1 : 0);
                  return true;
              }});
    e.append({"byte length", [](QDialog *dlg, Device *expected) {
                  QLineEdit *l = offered<QLineEdit>(dlg, "protlen_edit");
                  if (!l)
                      return false;
                  // `expected` still holds the device's own length here, so the typed number
                  // differs from it: 100 becomes 101, anything else becomes 100.
                  const int v = qobject_cast<N *>(expected)->getNet_len() == 100 ? 101 : 100;
                  typeInto(l, QString::number(v));
                  qobject_cast<N *>(expected)->setNet_len(v);
                  return true;
              }});
    e.append({"send protocol", [](QDialog *dlg, Device *expected) {
                  // Only the send box is changed, but both must be offered, because one field
                  // holds the two choices together.
                  QComboBox *tx = offered<QComboBox>(dlg, "txprot_cb");
                  QComboBox *rx = offered<QComboBox>(dlg, "rxprot_cb");
                  if (!tx || !rx)
                      return false;
                  const QString send = tx->currentText() == QLatin1String("ShowNet") ? QStringLiteral("sACN") : QStringLiteral("ShowNet");
                  tx->setCurrentText(send);
                  // Read after the send box has changed, so it is the choice OK will find. Equal
                  // choices are stored once, as "ShowNet"; different ones are joined with the send
                  // protocol first, as in "ShowNet;sACN".
                  const QString receive = rx->currentText();
                  qobject_cast<N *>(expected)->setProtocol(send == receive ? send : send + QLatin1Char(';') + receive);
                  return true;
              }});
    // Types a fixed address, whatever the device had. The edits of the scope and the remote
    // address do the same, so ethernetOneEdit() does not take for granted that a field really
    // changed.
    e.append({"broker address", [](QDialog *dlg, Device *expected) {
                  QLineEdit *l = offered<QLineEdit>(dlg, "brokerIP_edit");
                  if (!l)
                      return false;
                  typeInto(l, QStringLiteral("127.0.0.42"));
                  qobject_cast<N *>(expected)->setBroker_IP(QStringLiteral("127.0.0.42"));
                  return true;
              }});
    e.append({"scope", [](QDialog *dlg, Device *expected) {
                  QLineEdit *l = offered<QLineEdit>(dlg, "scope_edit");
                  if (!l)
                      return false;
                  typeInto(l, QStringLiteral("lights.local"));
                  qobject_cast<N *>(expected)->setScope(QStringLiteral("lights.local"));
                  return true;
              }});
    e.append({"remote protocol", [](QDialog *dlg, Device *expected) {
                  QComboBox *b = offered<QComboBox>(dlg, "remoteprot_cb");
                  if (!b)
                      return false;
                  const int next = b->currentIndex() == 0 ? 1 : 0;
                  b->setCurrentIndex(next);
                  // Two classes have remote settings, each with setters of its own. A device that
                  // is offered the control and is no Caldrix must be a Brontel; the two remote
                  // edits below rely on the same rule.
                  if (auto *cx = qobject_cast<Caldrix *>(expected))
                      cx->setCX_remote(quint8(next));
                  else
                      qobject_cast<Brontel *>(expected)->setBL_remote(quint8(next));
                  return true;
              }});
    e.append({"remote time-out", [](QDialog *dlg, Device *expected) {
                  QSpinBox *s = offered<QSpinBox>(dlg, "remotetmo_spin");
                  if (!s)
                      return false;
                  // Gives 42 or 43, which also fits the single byte that the Brontel setter takes.
                  const int v = otherValue(s, 42);
                  s->setValue(v);
                  if (auto *cx = qobject_cast<Caldrix *>(expected))
                      cx->setRemoteTimeout(v);
                  else
                      qobject_cast<Brontel *>(expected)->setRemoteTimeout(quint8(v));
                  return true;
              }});
    e.append({"remote address", [](QDialog *dlg, Device *expected) {
                  QLineEdit *l = offered<QLineEdit>(dlg, "remoteip_edit");
                  if (!l)
                      return false;
                  typeInto(l, QStringLiteral("127.0.0.43"));
                  if (auto *cx = qobject_cast<Caldrix *>(expected))
                      cx->setRemoteIP(QStringLiteral("127.0.0.43"));
                  else
                      qobject_cast<Brontel *>(expected)->setRemoteIP(QStringLiteral("127.0.0.43"));
                  return true;
              }});
    return e;
}

// Wall-mount dimmers show a total 57 above the stored one: 157 on the box is 100 in the field, and
// 158 is 101.
int wallMountStored(int shown)
{
    return shown - 57;
}

// Used by position, like ethernetEdits(). The wanted numbers must lie inside the ranges of their
// boxes together with the number after them, as otherValue() may pick either.
QList<std::pair<QByteArray, Edit>> dimmerEdits()
{
    using D = Dravin;
    QList<std::pair<QByteArray, Edit>> e;
    e.append({"frequency", toggle<D>("freq_check", &D::setFreq_Adjust)});
    e.append({"nominal voltage", spin<D, int>("nominal_spin", 120, &D::setVoltage_nom)});
    e.append({"L1", spin<D, int>("L1_spin", 50, &D::setMax_Current1)});
    e.append({"L2", spin<D, int>("L2_spin", 50, &D::setMax_Current2)});
    e.append({"L3", spin<D, int>("L3_spin", 50, &D::setMax_Current3)});
    e.append({"sync time", spin<D, int>("sync_spin", 100, &D::setSync_Time)});
    e.append({"jitter time", spin<D, int>("jitter_spin", 60, &D::setJit_Time)});
    e.append({"total", [](QDialog *dlg, Device *expected) {
                  QSpinBox *s = offered<QSpinBox>(dlg, "sum_spin");
                  auto *d = qobject_cast<D *>(expected);
                  // The type is read from `expected`, which the edit has not changed yet. "WM 6x
                  // 5kW" takes the offset, so 157 is stored as 100; "6x 3kW" stores 157 as it is.
                  const bool wm = d->getDim_type().contains(QLatin1String("WM"));
                  const int v = otherValue(s, 157);
                  s->setValue(v);
                  d->setMax_Current(wm ? wallMountStored(v) : v);
                  return true;
              }});
    e.append({"fan", [](QDialog *dlg, Device *expected) {
                  QComboBox *b = offered<QComboBox>(dlg, "Fan_cb");
                  if (!b)
                      return false;
                  // Items by the device's word: the off item reads "aus".
                  const QString text = b->currentData().toString() == QLatin1String("1+2 Full") ? QStringLiteral("Off") : QStringLiteral("1+2 Full");
                  // Looks the item up by its data, the same word the field then receives, so the
                  // label the user sees plays no part.
                  b->setCurrentIndex(b->findData(text));
                  qobject_cast<D *>(expected)->setFan_Control(text);
                  return true;
              }});
    return e;
}

} // namespace

// Each test decodes a device and leaves it alone as the reference, and hands a clone to the
// dialog. The one-edit tests keep a second clone, `expected`, on which the edit itself sets the
// field that should change. A fault in the dialog then shows as a difference between two devices
// built from the same reply.
class TestUntouchedEthernetDimmer : public QObject
{
    Q_OBJECT
private slots:
    void ethernetUntouched_data();
    void ethernetUntouched();
    void ethernetOneEdit_data();
    void ethernetOneEdit();
    void ftpBoxArrives_data();
    void ftpBoxArrives();
    void dimmerUntouched_data();
    void dimmerUntouched();
    void dimmerOneEdit_data();
    void dimmerOneEdit();
};

void TestUntouchedEthernetDimmer::ethernetUntouched_data()
{
    QTest::addColumn<SimQuvState>("state");
    for (const auto &[name, state] : ethernetStates())
        QTest::newRow(name.constData()) << state;
}

void TestUntouchedEthernetDimmer::ethernetUntouched()
{
    QFETCH(SimQuvState, state);
    const std::unique_ptr<Device> device = decoded(state);
    auto *node = qobject_cast<NetworkNode *>(device.get());
    QVERIFY(node);
    std::unique_ptr<Device> copy(cloneDevice(device.get()));
    // The dialog works on the copy it is given. The copy is declared first, so it is destroyed
    // after the dialog.
    AdvancedEthernetConfig dlg(qobject_cast<NetworkNode *>(copy.get()));
    clickOk(&dlg);
    // Without this check a dialog that refused to accept its own values would pass, since it would
    // leave the copy unchanged as well.
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QVERIFY2(DeviceHelpers::sameFields(copy.get(), device.get()), qPrintable(diffText(device.get(), copy.get())));
    QVERIFY(!dlg.changed);
    QVERIFY(!pendingBeyondUntouched(*copy, device.get()));
}

// Pairs every state with every edit, also where the device's dialog lacks the control. Only the
// open dialog can tell, so the test skips those rows itself.
void TestUntouchedEthernetDimmer::ethernetOneEdit_data()
{
    QTest::addColumn<SimQuvState>("state");
    QTest::addColumn<int>("edit");
    const auto edits = ethernetEdits();
    for (const auto &[name, state] : ethernetStates()) {
        for (int i = 0; i < edits.size(); ++i)
            QTest::addRow("%s, %s", name.constData(), edits[i].first.constData()) << state << i;
    }
}

void TestUntouchedEthernetDimmer::ethernetOneEdit()
{
    QFETCH(SimQuvState, state);
    QFETCH(int, edit);
    const std::unique_ptr<Device> device = decoded(state);
    std::unique_ptr<Device> copy(cloneDevice(device.get()));
    // Cloned before the edit, so it differs from the device by nothing but the field the edit
    // sets.
    std::unique_ptr<Device> expected(cloneDevice(device.get()));
    AdvancedEthernetConfig dlg(qobject_cast<NetworkNode *>(copy.get()));
    if (!ethernetEdits().at(edit).second(&dlg, expected.get()))
        QSKIP("the dialog does not offer this control for the device");
    clickOk(&dlg);
    QVERIFY2(DeviceHelpers::sameFields(copy.get(), expected.get()), qPrintable(diffText(expected.get(), copy.get())));
    // Compared with the real difference and not with true: a device that already held the fixed
    // address or scope ends up unchanged, and the dialog must then say so.
    QCOMPARE(dlg.changed, !DeviceHelpers::sameFields(copy.get(), device.get()));
}

// The FTP box is shown exactly where the settings packet carries FTP, and
// a change made in it is what the device reports after the packet.
void TestUntouchedEthernetDimmer::ftpBoxArrives_data()
{
    QTest::addColumn<SimQuvState>("state");
    for (const auto &[name, state] : ethernetStates()) {
        // Picks rows by product only. Whether a given state should show the box is left to the
        // test, which asks SettingsLayout about the decoded device.
        if (state.product == SimProduct::QuennicRM || state.product == SimProduct::Brontel)
            QTest::newRow(name.constData()) << state;
    }
}

void TestUntouchedEthernetDimmer::ftpBoxArrives()
{
    // QFETCH makes a local copy, so the packet applied below changes this state and not the row's
    // data.
    QFETCH(SimQuvState, state);
    const std::unique_ptr<Device> device = decoded(state);
    std::unique_ptr<Device> copy(cloneDevice(device.get()));
    AdvancedEthernetConfig dlg(qobject_cast<NetworkNode *>(copy.get()));
    auto *ftp = dlg.findChild<QCheckBox *>(QStringLiteral("ftp_check"));
    QCOMPARE(ftp->isVisibleTo(&dlg), SettingsLayout::ftpInDnsBit(*device));
    // With the box hidden there is no change to make. What remains to check is that OK adds
    // nothing to send.
    if (!ftp->isVisibleTo(&dlg)) {
        clickOk(&dlg);
        QVERIFY(!pendingBeyondUntouched(*copy, device.get()));
        return;
    }
    ftp->setChecked(!ftp->isChecked());
    // Taken from the box before OK, and then looked for twice: in the simulated device's state and
    // in its next decoded reply.
    const bool wanted = ftp->isChecked();
    clickOk(&dlg);
    QVERIFY(dlg.changed);
    QVERIFY(SettingsPacket::settingsDiffer(*copy, device.get()));
    const SettingsPacket::Result built = SettingsPacket::build(*copy, *device);
    // The packet counts only if nothing was withheld from it; otherwise the text it gives becomes
    // the failure message.
    QVERIFY2(built.withheld.isEmpty(), qPrintable(built.withheld));
    QVERIFY(SimSettings::apply(built.packet, state));
    QCOMPARE(state.ftp, wanted);
    // Encodes the changed state and decodes it again, which closes the circle from box to copy,
    // packet, device and reply.
    const std::unique_ptr<Device> after = decoded(state);
    QCOMPARE(qobject_cast<NetworkNode *>(after.get())->getFTP() != 0, wanted);
}

void TestUntouchedEthernetDimmer::dimmerUntouched_data()
{
    QTest::addColumn<SimQuvState>("quv");
    QTest::addColumn<DravinFields>("mains");
    for (const DimmerState &s : dimmerStates())
        QTest::newRow(s.name.constData()) << s.quv << s.mains;
}

void TestUntouchedEthernetDimmer::dimmerUntouched()
{
    QFETCH(SimQuvState, quv);
    QFETCH(DravinFields, mains);
    const std::unique_ptr<Device> device = decodedDimmer(quv, mains);
    // Stops the row here if the dimmer reply was refused, as there is no device to clone then.
    QVERIFY(device);
    std::unique_ptr<Device> copy(cloneDevice(device.get()));
    AdvancedDimConfig dlg(qobject_cast<Dravin *>(copy.get()));
    clickOk(&dlg);
    QVERIFY2(DeviceHelpers::sameFields(copy.get(), device.get()), qPrintable(diffText(device.get(), copy.get())));
    QVERIFY(!dlg.changed);
    // Dimmer values and general settings have a comparison each, so both are asked whether
    // anything would be sent.
    QVERIFY(!DimmerSettingsPacket::dimmerSettingsDiffer(*copy, device.get()));
    QVERIFY(!pendingBeyondUntouched(*copy, device.get()));

    // The same dialog opened from the Ethernet side of a dimmer.
    AdvancedEthernetConfig eth(qobject_cast<Dravin *>(copy.get()));
    // The copy has already been through the dimmer dialog. It must still equal the device after
    // the second OK, so neither dialog may leave a trace.
    clickOk(&eth);
    QVERIFY2(DeviceHelpers::sameFields(copy.get(), device.get()), qPrintable(diffText(device.get(), copy.get())));
}

// Every dimmer state with every dimmer edit; the fetched number is the edit's position in
// dimmerEdits().
void TestUntouchedEthernetDimmer::dimmerOneEdit_data()
{
    QTest::addColumn<SimQuvState>("quv");
    QTest::addColumn<DravinFields>("mains");
    QTest::addColumn<int>("edit");
    const auto edits = dimmerEdits();
    for (const DimmerState &s : dimmerStates()) {
        for (int i = 0; i < edits.size(); ++i)
            QTest::addRow("%s, %s", s.name.constData(), edits[i].first.constData()) << s.quv << s.mains << i;
    }
}

void TestUntouchedEthernetDimmer::dimmerOneEdit()
{
    QFETCH(SimQuvState, quv);
    QFETCH(DravinFields, mains);
    QFETCH(int, edit);
    const std::unique_ptr<Device> device = decodedDimmer(quv, mains);
    QVERIFY(device);
    std::unique_ptr<Device> copy(cloneDevice(device.get()));
    std::unique_ptr<Device> expected(cloneDevice(device.get()));
    AdvancedDimConfig dlg(qobject_cast<Dravin *>(copy.get()));
    if (!dimmerEdits().at(edit).second(&dlg, expected.get()))
        QSKIP("the dialog does not offer this control for the device");
    clickOk(&dlg);
    QVERIFY2(DeviceHelpers::sameFields(copy.get(), expected.get()), qPrintable(diffText(expected.get(), copy.get())));
    // True without a condition, unlike in ethernetOneEdit(), because each dimmer edit moves its
    // control to a value other than the one shown.
    QVERIFY(dlg.changed);
}

// The dialogs are widgets and need the application object that this main() creates. The moc file
// is included below because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestUntouchedEthernetDimmer)
#include "test_untouched_ethernet_dimmer.moc"
