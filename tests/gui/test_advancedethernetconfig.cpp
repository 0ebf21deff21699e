// The advanced Ethernet dialog: its form (names, items, ranges, texts, the
// order of OK's two connections) and the dialog on a device copy: what it
// shows, what an untouched OK keeps, what edits write, and that Cancel
// leaves every field as it was.

#include "dialogs/advancedethernetconfig.h"
#include "model/devices/products.h"
#include "model/wire/settingslayout.h"
#include "model/devices/clone.h"
#include "tests/core/devicediff.h"
#include "tests/core/devicehelpers.h"
#include "tests/gui/typekeys.h"
#include "transfer/core/settingsdiffer.h"
#include "ui_advancedethernetconfig.h"

#include <QtTest>

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QTranslator>
#include <QWindow>

#include <memory>

namespace {

// Resource path of the English texts. German is the language the form is written in, so a test
// that wants English loads this file into `translator`, and one that loads nothing sees German.
// The loads are wrapped in QVERIFY, so a missing resource fails the test instead of comparing
// German texts with English ones.
constexpr auto kQm = ":/PlexivanceNova_eng_US.qm";

// Tool tips in the form are rich text, and the tests compare the whole string. The markup here
// therefore has to match the form's character for character, the 10pt span included, and so does a
// trailing space in the line, as in the remote address tip.
QString tipHtml(const QString &line)
{
    return QStringLiteral("<html><head/><body><p><span style=\" font-size:10pt;\">%1</span></p></body></html>").arg(line);
}

// Device fields by name, for the tables below.
void setField(Device *d, const QString &key, const QString &v)
{
    // The casts go by the object's real class, not by its Product_type, and give null where the
    // class does not fit. The branches below use the pointer unchecked, so a row may only name
    // fields its class has: RDMoE needs an RDMDevice, CX_remote a Caldrix, BL_remote a Brontel.
    auto *n = qobject_cast<NetworkNode *>(d);
    auto *r = qobject_cast<RDMDevice *>(d);
    auto *cx = qobject_cast<Caldrix *>(d);
    auto *bl = qobject_cast<Brontel *>(d);
    // Every value arrives as text and is parsed by the field's own branch. The byte fields are
    // cast to quint8, so a row may store 2 in a flag or 200 in BL_remote, values beyond what a
    // control offers. RemoteTimeout and RemoteIP exist on two classes and go to whichever cast
    // succeeded. QFAIL at the end leaves only this function: the test is marked failed, but the
    // caller carries on with the next field.
    if (key == "Product_type") d->setProduct_type(v);
    else if (key == "Firmware_vers") d->setFirmware_vers(v.toFloat());
    else if (key == "DOS_ver") { DeviceInfo i = n->getDeviceInfo(); i.setDOS_ver(v); n->setDeviceInfo(i); }
    else if (key == "Protocol") n->setProtocol(v);
    else if (key == "Net_len") n->setNet_len(v.toInt());
    else if (key == "Telnet") n->setTelnet(quint8(v.toInt()));
    else if (key == "Artnet3_net") n->setArtnet3_net(v.toInt());
    else if (key == "DNS_discovery") n->setDNS_discovery(quint8(v.toInt()));
    else if (key == "Artnet_broad") n->setArtnet_broad(quint8(v.toInt()));
    else if (key == "ACNdraft") n->setACNdraft(quint8(v.toInt()));
    else if (key == "Artnet4") n->setArtnet4(quint8(v.toInt()));
    else if (key == "TX_checksum") n->setTX_checksum(quint8(v.toInt()));
    else if (key == "RX_checksum") n->setRX_checksum(quint8(v.toInt()));
    else if (key == "FTP") n->setFTP(quint8(v.toInt()));
    else if (key == "ChPrio") n->setChPrio(quint8(v.toInt()));
    else if (key == "Ethspeed_auto") n->setEthspeed_auto(quint8(v.toInt()));
    else if (key == "Artnet2ip_index") n->setArtnet2ip_index(v.toInt());
    else if (key == "Brokermode") n->setBrokermode(quint8(v.toInt()));
    else if (key == "Broker_port") n->setBroker_port(v.toInt());
    else if (key == "Broker_IP") n->setBroker_IP(v);
    else if (key == "Scope") n->setScope(v);
    else if (key == "RDMoE") r->setRDMoE(quint8(v.toInt()));
    else if (key == "CX_remote") cx->setCX_remote(quint8(v.toInt()));
    else if (key == "BL_remote") bl->setBL_remote(quint8(v.toInt()));
    else if (key == "RemoteTimeout") { if (cx) cx->setRemoteTimeout(v.toInt()); else bl->setRemoteTimeout(quint8(v.toInt())); }
    else if (key == "RemoteIP") { if (cx) cx->setRemoteIP(v); else bl->setRemoteIP(v); }
    else QFAIL(qPrintable("unknown field " + key));
}

void applyFields(Device *d, const QString &list)
{
    // The list reads "key=value|key=value" and is applied from left to right. Empty parts are
    // skipped, so an empty list writes nothing and a prefix that ends in a bar can stand alone.
    // Protocol pairs use a semicolon inside the value, as in "Protocol=Art-Net;sACN", and so do
    // not collide with the separator.
    for (const QString &pair : list.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        // The first equals sign splits the pair, so a value may hold further ones. "Scope=" gives
        // the key Scope and an empty value, which is how a row stores or expects an emptied field.
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        setField(d, pair.left(eq), pair.mid(eq + 1));
    }
}

// Finds a widget by object name at any depth, so the group box it sits in does not matter. The
// dialog keeps ownership of the result. QVERIFY cannot be used here, since it returns without a
// value; qFatal ends the whole run instead, and callers can use the pointer without a null check.
template <typename T>
T *child(QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(QLatin1String(name));
    if (!c)
        qFatal("no widget %s", name);
    return c;
}

// Types into a line edit as a user would, then ends the edit with Return.
void typeInto(QLineEdit *edit, const QString &keys)
{
    // The selection makes the typed keys replace the old text. Without keys there would be nothing
    // to replace it, so Backspace deletes the selection instead and the field really becomes
    // empty. Return then ends the edit, which is when the tests expect the dialog to check or
    // clamp the text.
    edit->selectAll();
    if (keys.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    else
        typeKeys(edit, keys);
    QTest::keyClick(edit, Qt::Key_Return);
}

// One user step: "tx:sACN", "len:128", "rdmoe:2", "mode:1", "scope:text",
// "broker:text", "remoteip:text", "remote:0".
void act(QDialog *dlg, const QString &step)
{
    // The first colon splits the step, so the text after it may hold colons itself. "len:" gives
    // an empty argument, which `typeInto` turns into clearing the field.
    const qsizetype colon = step.indexOf(QLatin1Char(':'));
    const QString what = step.left(colon);
    const QString arg = step.mid(colon + 1);
    // The protocol boxes are set by item text, the other boxes by index. An entry the list lacks
    // leaves the box as it is, because setCurrentText on a box that is not editable only picks an
    // existing item. Boxes, spin boxes and ticks are set through their setters, which raise the
    // change signals but not those reserved for user input, such as activated or clicked.
    // "return:" takes a widget name and presses Return there without typing.
    if (what == "tx")
        child<QComboBox>(dlg, "txprot_cb")->setCurrentText(arg);
    else if (what == "rx")
        child<QComboBox>(dlg, "rxprot_cb")->setCurrentText(arg);
    else if (what == "len")
        typeInto(child<QLineEdit>(dlg, "protlen_edit"), arg);
    else if (what == "rdmoe")
        child<QComboBox>(dlg, "rdmoe_cb")->setCurrentIndex(arg.toInt());
    else if (what == "mode")
        child<QComboBox>(dlg, "brokermode_cb")->setCurrentIndex(arg.toInt());
    else if (what == "port")
        child<QSpinBox>(dlg, "brokerport_spin")->setValue(arg.toInt());
    else if (what == "scope")
        typeInto(child<QLineEdit>(dlg, "scope_edit"), arg);
    else if (what == "broker")
        typeInto(child<QLineEdit>(dlg, "brokerIP_edit"), arg);
    else if (what == "remoteip")
        typeInto(child<QLineEdit>(dlg, "remoteip_edit"), arg);
    else if (what == "remote")
        child<QComboBox>(dlg, "remoteprot_cb")->setCurrentIndex(arg.toInt());
    else if (what == "telnet")
        child<QCheckBox>(dlg, "telnet_check")->setChecked(arg == "1");
    else if (what == "return")
        QTest::keyClick(child<QLineEdit>(dlg, arg.toLatin1().constData()), Qt::Key_Return);
    else if (what == "ftp")
        child<QCheckBox>(dlg, "ftp_check")->setChecked(arg == "1");
    else if (what == "artnet4")
        child<QCheckBox>(dlg, "artnet4_check")->setChecked(arg == "1");
    else if (what == "net")
        child<QSpinBox>(dlg, "artnet3_spin")->setValue(arg.toInt());
    else if (what == "tmo")
        child<QSpinBox>(dlg, "remotetmo_spin")->setValue(arg.toInt());
    else if (what == "speed")
        child<QComboBox>(dlg, "autospeed_cb")->setCurrentIndex(arg.toInt());
    else if (what == "artnet2")
        child<QComboBox>(dlg, "artnet2_cb")->setCurrentIndex(arg.toInt());
    else
        QFAIL(qPrintable("unknown step " + step));
}

// Whether the copy asks for a settings packet that an unopened copy of the
// device would not (a third-generation gateway's copy always does).
bool pendingBeyondUntouched(const Device &copy, const Device *device)
{
    // The bare clone is the baseline: whatever it would ask for comes from cloning and not from
    // the dialog. It belongs to this function and is deleted on return.
    const std::unique_ptr<Device> untouched(cloneDevice(device));
    // True only when the copy differs from the device and the bare clone does not. For a device
    // whose clone differs already, the answer is false whatever was edited, so this can show that
    // nothing was added but not that an edit was noticed.
    return SettingsPacket::settingsDiffer(copy, device) && !SettingsPacket::settingsDiffer(*untouched, device);
}

void clickOk(QDialog *dlg)
{
    // Clicking the button, rather than calling accept(), runs everything connected to the button
    // box, in its order. click() works on a dialog that was never shown and does not move the
    // focus, so it does not end an edit in progress. Tests about that use the mouse on a shown
    // dialog.
    child<QDialogButtonBox>(dlg, "buttonBox")->button(QDialogButtonBox::Ok)->click();
}

void clickCancel(QDialog *dlg)
{
    // Goes through the button for the same reason as `clickOk`. QDialog::Rejected is 0, which is
    // also the result of a dialog nobody has closed yet, so the result alone does not prove that
    // Cancel ran.
    child<QDialogButtonBox>(dlg, "buttonBox")->button(QDialogButtonBox::Cancel)->click();
}

// A stored product object with sane defaults for the dialog.
std::unique_ptr<Device> makeDevice(const QString &cls, const QString &fields)
{
    // The class name picks the C++ type, and Product_type in the fields is a separate string. Rows
    // use this to build objects whose product name belongs to another class. The callers cast the
    // result to NetworkNode without a check, so the class must derive from it.
    std::unique_ptr<Device> d(DeviceHelpers::make(cls));
    applyFields(d.get(), fields);
    return d;
}


// Named widgets that take the keyboard focus, in focus-chain order: the
// creation order of the form.
QStringList focusChain(QWidget *dialog)
{
    // The focus chain is a ring, so the walk starts at the dialog and ends when it comes round to
    // it again.
    QStringList chain;
    QWidget *w = dialog;
    do {
        // Stepping before looking means the dialog itself comes up last and is left out by the
        // comparison below. Unnamed widgets are dropped, and so are Qt's internal ones, whose
        // names start with "qt_", such as the line edit inside a spin box. Visibility is not
        // looked at, so hidden widgets count as well.
        w = w->nextInFocusChain();
        const QString name = w->objectName();
        if (w != dialog && (w->focusPolicy() & Qt::TabFocus) && !name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
            chain << name;
    } while (w != dialog);
    return chain;
}

} // namespace

// The form alone, built into a dialog with the same slots.
class EthernetProbe : public QDialog
{
    Q_OBJECT
public:
    // Public, so the tests reach each widget through its generated member as well as by name.
    Ui::AdvancedEthernetConfig ui;
    // The names of the slots that ran, in order. An empty list after construction means that
    // building the form set off none of them.
    QStringList calls;
    // Starts at -1, which is neither Rejected (0) nor Accepted (1), so a slot that never ran
    // cannot be taken for one that saw a result.
    int resultAtAccepted = -1;
    // setupUi ends by connecting slots by name: a slot called on_<object>_<signal> is bound to the
    // child of that name. Renaming a slot below, or a widget in the form, breaks the connection
    // without a compile error.
    EthernetProbe() { ui.setupUi(this); }

private slots:
    // Reads the result at the moment the slot runs. It is Accepted only if the form's own
    // connection to accept() came first, and that order is what `formOkAcceptsFirst` checks.
    void on_buttonBox_accepted()
    {
        calls << "accepted";
        resultAtAccepted = result();
    }
    void on_buttonBox_rejected() { calls << "rejected"; }
    // This slot and those after it only record that their signal came. They carry the same kind of
    // names as slots of the real dialog, so the form's connections by name find a receiver here
    // too.
    void on_protlen_edit_textEdited(const QString &) { calls << "protlen"; }
    void on_rdmoe_cb_currentIndexChanged(int) { calls << "rdmoe"; }
    void on_brokerIP_edit_editingFinished() { calls << "brokerIP"; }
    void on_scope_edit_editingFinished() { calls << "scope"; }
    void on_remoteip_edit_editingFinished() { calls << "remoteip"; }
    void on_remoteprot_cb_currentIndexChanged(int) { calls << "remoteprot"; }
    void on_brokermode_cb_currentIndexChanged(int) { calls << "brokermode"; }
};

// QtTest runs the private slots in the order they are declared. A slot ending in _data fills the
// table for the test of the same name, which then runs once per row. Each run builds its own
// device and dialog; the translator is the one thing that could carry over, and `cleanup` takes it
// away.
class TestAdvancedEthernetConfig : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this slot by its name after each test function and after each data row, also
    // when the row failed. The language test below calls it by hand as well, so it must stand
    // being run twice.
    void cleanup();
    void formFocusOrder();

    void formWidgets_data();
    void formWidgets();
    void formItemsAndRanges();
    void formWindow();
    void formOkAcceptsFirst();
    void formEnglish_data();
    void formEnglish();

    void cancelCaptionAndItems();
    void dialog_data();
    void dialog();
    void byteLengthTyping_data();
    void byteLengthTyping();
    void visibility_data();
    void visibility();
    void railControllerTelnet_data();
    void railControllerTelnet();
    void reportedShown_data();
    void reportedShown();
    void reportedEnglish();
    void ftpBox_data();
    void ftpBox();
    void scopeRefusal_data();
    void scopeRefusal();
    void scopeRefusalInView_data();
    void scopeRefusalInView();
    void scopeRefusalOnOkClick_data();
    void scopeRefusalOnOkClick();
    void scopeRefusalOkUnderPointer_data();
    void scopeRefusalOkUnderPointer();
    void offInTheUsersLanguage_data();
    void offInTheUsersLanguage();
    void overlongScopeShortened();
    void controlsStayAfterRefusal_data();
    void controlsStayAfterRefusal();
    void controlsStayWithRdmnetHint();

private:
    // Null while the test runs in German. It is a member and not a local because a failing QVERIFY
    // or QCOMPARE returns from the middle of a test: `cleanup` can still reach it and remove it,
    // so one failure does not turn the following tests English.
    QTranslator *translator = nullptr;
};

void TestAdvancedEthernetConfig::cleanup()
{
    // The translator is taken out of the application before it is deleted. Setting it to null
    // makes a second call do nothing.
    if (translator) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
        translator = nullptr;
    }
}

void TestAdvancedEthernetConfig::formWidgets_data()
{
    // The text column is compared for labels, buttons and group boxes. For the other classes it is
    // left empty and not looked at; what they hold is checked in `formItemsAndRanges`.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("text");
    const char *rows[][4] = {
        {"groupBox", "QGroupBox", "AdvancedEthernetConfig", "Netzwerkprotokoll"},
        {"label", "QLabel", "groupBox", "Empfangsprotokoll"},
        {"label_2", "QLabel", "groupBox", "Sendeprotokoll"},
        {"label_3", "QLabel", "groupBox", "Bytelänge"},
        {"label_7", "QLabel", "groupBox", "Remoteprotokoll"},
        {"txprot_cb", "QComboBox", "groupBox", ""},
        {"rxprot_cb", "QComboBox", "groupBox", ""},
        {"protlen_edit", "QLineEdit", "groupBox", ""},
        {"remoteprot_cb", "QComboBox", "groupBox", ""},
        {"label_8", "QLabel", "groupBox", "Remote Timeout"},
        {"remotetmo_spin", "QSpinBox", "groupBox", ""},
        {"remoteip_edit", "QLineEdit", "groupBox", ""},
        {"groupBox_2", "QGroupBox", "AdvancedEthernetConfig", "Art-Net"},
        {"label_4", "QLabel", "groupBox_2", "Artnet 2 IP"},
        {"artnet2_cb", "QComboBox", "groupBox_2", ""},
        {"artbroad_check", "QCheckBox", "groupBox_2", "Sende Art-Net als Broadcast"},
        {"label_5", "QLabel", "groupBox_2", "Artnet 3 Netzwerk"},
        {"artnet3_spin", "QSpinBox", "groupBox_2", ""},
        {"artnet4_check", "QCheckBox", "groupBox_2", "Art-Net 4"},
        {"RDMoE_group", "QGroupBox", "AdvancedEthernetConfig", "RDM over Ethernet"},
        {"rdmoe_cb", "QComboBox", "RDMoE_group", ""},
        {"scope_edit", "QLineEdit", "RDMoE_group", ""},
        {"label_9", "QLabel", "RDMoE_group", "Broker"},
        {"brokermode_cb", "QComboBox", "RDMoE_group", ""},
        {"brokerIP_edit", "QLineEdit", "RDMoE_group", ""},
        {"brokerport_lbl", "QLabel", "RDMoE_group", "Port"},
        {"brokerport_spin", "QSpinBox", "RDMoE_group", ""},
        {"rdmhint_lbl", "QLabel", "RDMoE_group",
         "Hinweis: Um RDMNet vollständig zu nutzen, muss Folgendes eingestellt werden:\nBroker (mDNS oder IP/Port), Incremental Discovery, RDM + Discovery am DMX-Port"},
        {"telnet_check", "QCheckBox", "AdvancedEthernetConfig", "Telnet"},
        {"label_6", "QLabel", "AdvancedEthernetConfig", "Ethernet Geschwindigkeit"},
        {"autospeed_cb", "QComboBox", "AdvancedEthernetConfig", ""},
        {"acndraft_check", "QCheckBox", "AdvancedEthernetConfig", "Sende sACN Draft"},
        {"ftp_check", "QCheckBox", "AdvancedEthernetConfig", "FTP"},
        {"channelprio_check", "QCheckBox", "AdvancedEthernetConfig", "Kanal Prioritäten"},
        {"dnsdisc_check", "QCheckBox", "AdvancedEthernetConfig", "DNS Service Discovery"},
        {"txchecksum_check", "QCheckBox", "AdvancedEthernetConfig", "Sendechecksumme"},
        {"rxchecksum_check", "QCheckBox", "AdvancedEthernetConfig", "Empfangschecksumme"},
        {"buttonBox", "QDialogButtonBox", "AdvancedEthernetConfig", ""},
        // Under the buttons: it grows the window without moving them.
        {"scopeRefused_lbl", "QLabel", "AdvancedEthernetConfig", ""},
    };
    // The object name doubles as the row name, so a failure names the widget. The strings go
    // through fromUtf8 because several texts hold umlauts.
    for (const auto &r : rows)
        QTest::newRow(r[0]) << QString::fromUtf8(r[0]) << QString::fromUtf8(r[1]) << QString::fromUtf8(r[2])
                            << QString::fromUtf8(r[3]);
}

void TestAdvancedEthernetConfig::formWidgets()
{
    QFETCH(QString, name);
    QFETCH(QString, cls);
    QFETCH(QString, parent);
    QFETCH(QString, text);
    EthernetProbe probe;
    QWidget *w = probe.findChild<QWidget *>(name);
    QVERIFY(w);
    // The exact class name is compared, so a widget swapped for a subclass fails as well. The
    // parent check below pins the group box each widget sits in.
    QCOMPARE(QString::fromLatin1(w->metaObject()->className()), cls);
    QCOMPARE(w->parentWidget()->objectName(), parent);
    // Check boxes are covered by the QAbstractButton branch. A class that fits none of the three
    // branches has no text to compare and goes straight on to the last two checks.
    if (auto *l = qobject_cast<QLabel *>(w))
        QCOMPARE(l->text(), text);
    else if (auto *b = qobject_cast<QAbstractButton *>(w))
        QCOMPARE(b->text(), text);
    else if (auto *g = qobject_cast<QGroupBox *>(w))
        QCOMPARE(g->title(), text);
    // isHidden and not isVisible: the probe is never shown, so isVisible would be false for every
    // widget. isHidden is true only for one that was hidden explicitly, and the bare form must
    // hide none; doing so for a given device is left to the dialog.
    QVERIFY(!w->isHidden());
    QVERIFY(w->isEnabled());
}

void TestAdvancedEthernetConfig::formItemsAndRanges()
{
    EthernetProbe probe;
    // Collects the item texts in list order. The order matters because the tests, like the device
    // fields, address these boxes by index: 2 in the first box is RDMNet.
    auto items = [](QComboBox *b) {
        QStringList out;
        for (int i = 0; i < b->count(); ++i)
            out << b->itemText(i);
        return out;
    };
    QCOMPARE(items(probe.ui.rdmoe_cb), QStringList({"aus", "Art-Net RDM", "RDMNet"}));
    QCOMPARE(items(probe.ui.brokermode_cb), QStringList({"aus", "IP/Port", "mDNS"}));
    // The form leaves these five lists empty. What they offer depends on the device and is filled
    // in by the dialog; the send list of a Quennic, for instance, has five entries.
    for (QComboBox *b : {probe.ui.txprot_cb, probe.ui.rxprot_cb, probe.ui.remoteprot_cb, probe.ui.artnet2_cb, probe.ui.autospeed_cb})
        QCOMPARE(b->count(), 0);
    QCOMPARE(probe.ui.rdmoe_cb->currentIndex(), 0);
    QCOMPARE(probe.ui.brokermode_cb->currentIndex(), 0);

    // With a range of 1 to 99, the time-outs 0 and 188 used in the dialog tables cannot be shown
    // as plain values. A new spin box stands at 0, which the minimum lifts to the 1 expected
    // below.
    QCOMPARE(probe.ui.remotetmo_spin->minimum(), 1);
    QCOMPARE(probe.ui.remotetmo_spin->maximum(), 99);
    QCOMPARE(probe.ui.remotetmo_spin->suffix(), QStringLiteral("s"));
    QCOMPARE(probe.ui.remotetmo_spin->value(), 1);
    QCOMPARE(probe.ui.artnet3_spin->minimum(), 0);
    QCOMPARE(probe.ui.artnet3_spin->maximum(), 99);
    QCOMPARE(probe.ui.brokerport_spin->maximum(), 65535);
    QCOMPARE(probe.ui.brokerport_spin->value(), 0);
    // Three characters hold every length up to 512 but also 600 or 999, so the limit on the field
    // does not replace clamping the value.
    QCOMPARE(probe.ui.protlen_edit->maxLength(), 3);
    // The limit counts for the bare form. The dialog has to cope with more: a stored scope of 70
    // characters must be shown whole and shortened key by key, as later tests check.
    QCOMPARE(probe.ui.scope_edit->maxLength(), 64);
    QCOMPARE(probe.ui.scope_edit->placeholderText(), QStringLiteral("Scope"));
    QCOMPARE(probe.ui.brokerIP_edit->placeholderText(), QStringLiteral("Broker IP"));
    QCOMPARE(probe.ui.remoteip_edit->placeholderText(), QStringLiteral("Remote IP"));
    QCOMPARE(probe.ui.remoteip_edit->toolTip(), tipHtml("IPv4-Adresse für die Nebenpultkopplung "));
    QCOMPARE(probe.ui.rdmhint_lbl->font().pointSize(), 9);
    QCOMPARE(probe.ui.RDMoE_group->maximumHeight(), 96);
    // The Art-Net group takes its content's height: no fixed minimum below it.
    QCOMPARE(probe.ui.groupBox_2->minimumHeight(), 0);
    // A box ticked in the form would show a setting no device has reported.
    for (QCheckBox *c : probe.findChildren<QCheckBox *>())
        QVERIFY(!c->isChecked());
    QCOMPARE(probe.ui.gridLayout_2->rowMinimumHeight(0), 60);
    QCOMPARE(probe.ui.gridLayout_2->rowMinimumHeight(1), 80);
    QCOMPARE(probe.ui.gridLayout_2->rowMinimumHeight(2), 90);
    // Labels over the protocol boxes as the form has them.
    int row, col, rs, cs;
    // getItemPosition fills all four variables, but only the column is compared. The check says
    // that the label and the send box share the left column, and leaves the rows free.
    probe.ui.gridLayout->getItemPosition(probe.ui.gridLayout->indexOf(probe.ui.label), &row, &col, &rs, &cs);
    QCOMPARE(col, 0);
    probe.ui.gridLayout->getItemPosition(probe.ui.gridLayout->indexOf(probe.ui.txprot_cb), &row, &col, &rs, &cs);
    QCOMPARE(col, 0);
    // The slots are connected at the end of setupUi, after the items and start values are in
    // place. Nothing above edits the form, so an entry here would mean that building it already
    // raises change signals.
    QVERIFY(probe.calls.isEmpty());
}

void TestAdvancedEthernetConfig::formWindow()
{
    EthernetProbe probe;
    QCOMPARE(probe.objectName(), QStringLiteral("AdvancedEthernetConfig"));
    QCOMPARE(probe.size(), QSize(556, 436));
    // No fixed minimum: the window grows with the rows it shows, so none is
    // squeezed below its own height.
    probe.layout()->activate();
    // The layout was activated by hand just before because the probe is never shown, and without
    // that the minimum might not be worked out yet. Equality means that the layout alone sets the
    // minimum.
    QCOMPARE(probe.minimumSize(), probe.layout()->totalMinimumSize());
    // Keeps the comparison above from passing with two empty sizes.
    QVERIFY(probe.minimumHeight() > 0);
    // The family is the one the form asks for, not the one the system picks, so the check holds on
    // machines without Arial.
    QCOMPARE(probe.font().family(), QStringLiteral("Arial"));
    QCOMPARE(probe.font().pointSize(), 11);
    QCOMPARE(probe.windowTitle(), QStringLiteral("Erweiterte Ethernet-Eigenschaften"));
}

void TestAdvancedEthernetConfig::formOkAcceptsFirst()
{
    EthernetProbe probe;
    // Qt runs connections in the order they were made. accept() is connected while the form is
    // built and the slot by name at the end, so the slot must already find the result at 1. With
    // the two swapped it would record 0.
    probe.ui.buttonBox->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(probe.calls, QStringList{"accepted"});
    QCOMPARE(probe.resultAtAccepted, int(QDialog::Accepted));
    // A second probe, because the first one keeps its recorded calls and its Accepted result.
    EthernetProbe other;
    other.ui.buttonBox->button(QDialogButtonBox::Cancel)->click();
    QCOMPARE(other.calls, QStringList{"rejected"});
    QCOMPARE(other.result(), int(QDialog::Rejected));
}

void TestAdvancedEthernetConfig::formEnglish_data()
{
    // An empty name stands for the window title. The tip column decides whether the text or the
    // tool tip is compared, and a widget such as label_3 has one row for each.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("english");
    QTest::addColumn<bool>("tip");
    QTest::newRow("title") << "" << "Advanced Ethernet-configuration" << false;
    QTest::newRow("label_6") << "label_6" << "Ethernet speed" << false;
    QTest::newRow("groupBox") << "groupBox" << "Network-protocol" << false;
    QTest::newRow("label_2") << "label_2" << "Protocol send" << false;
    QTest::newRow("label") << "label" << "Protocol read" << false;
    QTest::newRow("label_7") << "label_7" << "Remote-protocol" << false;
    QTest::newRow("label_3") << "label_3" << "Byte-length" << false;
    QTest::newRow("artbroad_check") << "artbroad_check" << "Send Art-Net as Broadcast" << false;
    QTest::newRow("label_5") << "label_5" << "Art-Net 3 Network" << false;
    QTest::newRow("acndraft_check") << "acndraft_check" << "send sACN Draft" << false;
    QTest::newRow("rxchecksum_check") << "rxchecksum_check" << "Checksum read" << false;
    QTest::newRow("txchecksum_check") << "txchecksum_check" << "Checksum send" << false;
    QTest::newRow("channelprio_check") << "channelprio_check" << "Channel Priority" << false;
    QTest::newRow("rdmhint_lbl") << "rdmhint_lbl"
                                 << "Hint: In order for RDMNet to be fully functional, the following settings have to be made:\n"
                                    "Broker (mDNS or IP/Port), Incremental Discovery, RDM + Discovery for the DMX-Port"
                                 << false;
    // The "same" rows hold texts that read alike in both languages. They catch an English entry
    // that changes a text meant to stay as it is.
    QTest::newRow("same: label_8") << "label_8" << "Remote Timeout" << false;
    QTest::newRow("same: dnsdisc") << "dnsdisc_check" << "DNS Service Discovery" << false;
    // The space at the end belongs to the expected text, just as in the German tip. Without it the
    // comparison of the whole string fails.
    QTest::newRow("tip remoteip") << "remoteip_edit" << "IPv4-address for slave console coupling " << true;
    QTest::newRow("tip label_3") << "label_3" << "Number of sent DMX-channels in a universe" << true;
    QTest::newRow("tip brokerIP") << "brokerIP_edit" << "IPv4-address of the RDMNet-Broker which should be used for communication" << true;
    QTest::newRow("tip label_9") << "label_9"
                                 << "Broker configurationmode: directly through IPv4-address and port or dynamically via DNS-address" << true;
    QTest::newRow("tip scope") << "scope_edit" << "RDMNet Scope which assigns Responder to sections (64 characters)" << true;
    QTest::newRow("tip telnet") << "telnet_check" << "Activate Telnet protocol for Log-Messages" << true;
    QTest::newRow("tip artnet4") << "artnet4_check" << "Use Art-Net4-Protocol" << true;
    QTest::newRow("tip acndraft") << "acndraft_check" << "Use sACN Draft protocol instead of sACN Release" << true;
    QTest::newRow("tip channelprio") << "channelprio_check"
                                     << "Accept or ignore network packets containing priority per channel data" << true;
}

void TestAdvancedEthernetConfig::formEnglish()
{
    QFETCH(QString, name);
    QFETCH(QString, english);
    QFETCH(bool, tip);
    // The translator must be installed before the probe is built, since setupUi fetches the texts
    // during construction. It is stored in the member at once, so `cleanup` frees it even if the
    // load fails.
    translator = new QTranslator;
    QVERIFY(translator->load(QString::fromLatin1(kQm)));
    QCoreApplication::installTranslator(translator);
    EthernetProbe probe;
    // The title belongs to the dialog itself, which findChild would not return because it searches
    // children only.
    if (name.isEmpty()) {
        QCOMPARE(probe.windowTitle(), english);
        return;
    }
    QWidget *w = probe.findChild<QWidget *>(name);
    QVERIFY(w);
    // The tip is asked about first. Some tip rows name labels or check boxes, which would
    // otherwise be compared by their text.
    if (tip)
        QCOMPARE(w->toolTip(), tipHtml(english));
    else if (auto *l = qobject_cast<QLabel *>(w))
        QCOMPARE(l->text(), english);
    else if (auto *b = qobject_cast<QAbstractButton *>(w))
        QCOMPARE(b->text(), english);
    else if (auto *g = qobject_cast<QGroupBox *>(w))
        QCOMPARE(g->title(), english);
}

void TestAdvancedEthernetConfig::cancelCaptionAndItems()
{
    // German comes first because the English pass installs a translator. The dialog is built anew
    // in each pass, so its texts and items are fetched in the language then in force.
    for (const bool english : {false, true}) {
        if (english) {
            translator = new QTranslator;
            QVERIFY(translator->load(QString::fromLatin1(kQm)));
            QCoreApplication::installTranslator(translator);
        }
        auto dev = makeDevice("Quennic", "Product_type=OemQuennic");
        AdvancedEthernetConfig dlg(static_cast<NetworkNode *>(dev.get()));
        // "Abbrechen" is expected without the test having installed any translator, so the caption
        // must not be left to Qt's own English text for the standard button.
        QCOMPARE(child<QDialogButtonBox>(&dlg, "buttonBox")->button(QDialogButtonBox::Cancel)->text(),
                 english ? QStringLiteral("Cancel") : QStringLiteral("Abbrechen"));
        QCOMPARE(child<QComboBox>(&dlg, "artnet2_cb")->itemText(0), english ? QStringLiteral("none") : QStringLiteral("keine"));
        QCOMPARE(child<QComboBox>(&dlg, "autospeed_cb")->itemText(1), english ? QStringLiteral("manual") : QStringLiteral("manuell"));
        QCOMPARE(child<QComboBox>(&dlg, "txprot_cb")->count(), 5);
        // Ends the pass by taking the translator away. In the German pass there is none and the
        // call does nothing; the later call by QtTest then finds null.
        cleanup();
    }
}

// One row per case: the class and stored fields, the user's steps, then
// the fields OK must have written (everything else must stay) and
// `changed`. Every row is also run with Cancel, which must keep every field.
void TestAdvancedEthernetConfig::dialog_data()
{
    // `stored` and `written` use the format of `applyFields`, and `steps` that of `act`. An empty
    // `written` says that OK leaves every field alone. `changed` is about the outcome, not about
    // typing: a step that ends at the stored value leaves it false.
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("changed");

    // Ends with the separator so that a row can append its own fields. Most rows use this device,
    // because they test controls that do not depend on the class.
    const QString q = "Product_type=OemQuennic|";
    QTest::newRow("sACN untouched") << "Quennic" << q + "Protocol=sACN" << QStringList{} << "" << false;
    QTest::newRow("pair untouched") << "Quennic" << q + "Protocol=Art-Net;sACN" << QStringList{} << "" << false;
    // The protocol field names what is sent and then what is received, or one name if both are the
    // same. Choosing sACN for sending on "Art-Net;sACN" makes the two equal, so the single name
    // "sACN" is expected.
    QTest::newRow("send sACN on a pair") << "Quennic" << q + "Protocol=Art-Net;sACN" << QStringList{"tx:sACN"}
                                         << "Protocol=sACN" << true;
    // The opposite way: one name becomes a pair once receiving differs from sending. The first
    // name stays Art-Net, because the step did not touch the send box.
    QTest::newRow("receive sACN") << "Quennic" << q + "Protocol=Art-Net" << QStringList{"rx:sACN"} << "Protocol=Art-Net;sACN" << true;
    // This protocol and the empty one in the next row must come back unchanged. An OK that wrote
    // whatever the boxes happen to show would fail here.
    QTest::newRow("GMA1 kept") << "Quennic" << q + "Protocol=GMA1" << QStringList{} << "" << false;
    QTest::newRow("empty protocol kept") << "Quennic" << q + "Protocol=" << QStringList{} << "" << false;
    QTest::newRow("GMA2 on a rail controller") << "Caldrix" << "Product_type=OemQuvCaldrix|Telnet=1|Protocol=Art-Net;GMA2"
                                               << QStringList{} << "" << false;
    QTest::newRow("byte length 1,2,8") << "Quennic" << q + "Net_len=512" << QStringList{"len:128"} << "Net_len=128" << true;
    // 600 is cut to 512 when the edit ends. That is the stored length, so nothing is written and
    // `changed` stays false although the user typed.
    QTest::newRow("byte length 600") << "Quennic" << q + "Net_len=512" << QStringList{"len:600"} << "Net_len=512" << false;
    // An emptied length does not mean "keep": it ends at the lower limit of 2, which differs from
    // 512 and is written.
    QTest::newRow("byte length cleared") << "Quennic" << q + "Net_len=512" << QStringList{"len:"} << "Net_len=2" << true;
    QTest::newRow("scope accepted") << "Quennic" << q + "RDMoE=2|Scope=default" << QStringList{"scope:my-scope.local"}
                                    << "Scope=my-scope.local" << true;
    // A capital letter is refused and the field returns to "default", so OK finds nothing to
    // write. The next row is refused too, with a digit at its end where letters are asked for.
    QTest::newRow("scope capital reset") << "Quennic" << q + "RDMoE=2|Scope=default" << QStringList{"scope:Default"} << "" << false;
    QTest::newRow("scope digit reset") << "Quennic" << q + "RDMoE=2|Scope=default" << QStringList{"scope:scope1"} << "" << false;
    QTest::newRow("scope short reset") << "Quennic" << q + "RDMoE=2|Scope=default" << QStringList{"scope:abc"} << "" << false;
    // An empty scope is a value the user may set and is written as such. Compare the broker
    // address further down, where emptying the field brings the old address back.
    QTest::newRow("scope emptied") << "Quennic" << q + "RDMoE=2|Scope=default" << QStringList{"scope:"} << "Scope=" << true;
    QTest::newRow("broker 256 reset") << "Quennic" << q + "RDMoE=2|Brokermode=1|Broker_IP=10.0.0.5"
                                      << QStringList{"broker:192.168.1.256"} << "" << false;
    QTest::newRow("broker 1.2.3 reset") << "Quennic" << q + "RDMoE=2|Brokermode=1|Broker_IP=10.0.0.5"
                                        << QStringList{"broker:1.2.3"} << "" << false;
    QTest::newRow("broker emptied reset") << "Quennic" << q + "RDMoE=2|Brokermode=1|Broker_IP=10.0.0.5"
                                          << QStringList{"broker:"} << "" << false;
    QTest::newRow("broker leading zeros as typed") << "Quennic" << q + "RDMoE=2|Brokermode=1|Broker_IP=10.0.0.5"
                                                   << QStringList{"broker:010.001.000.009"} << "Broker_IP=010.001.000.009" << true;
    // Only the RDM setting may change. The broker's mode, port and address and the scope were
    // stored while RDM was off, and switching it on must not reset them.
    QTest::newRow("to RDMNet keeps broker") << "Quennic" << q + "RDMoE=0|Brokermode=1|Broker_port=5569|Broker_IP=10.0.0.5|Scope=lights.local"
                                            << QStringList{"rdmoe:2"} << "RDMoE=2" << true;
    QTest::newRow("Art-Net RDM to RDMNet keeps broker")
        << "Quennic" << q + "RDMoE=1|Brokermode=2|Broker_port=5569|Broker_IP=10.0.0.5|Scope=lights.local"
        << QStringList{"rdmoe:2"} << "RDMoE=2" << true;
    // The mode box falls to "aus" by itself when RDM is switched off, as `visibility` checks. That
    // move is not an edit by the user, so the stored mode 1 has to survive beside the port and
    // address.
    QTest::newRow("RDMNet to OFF keeps broker") << "Quennic" << q + "RDMoE=2|Brokermode=1|Broker_port=5569|Broker_IP=10.0.0.5"
                                               << QStringList{"rdmoe:0"} << "RDMoE=0" << true;
    QTest::newRow("broker port edit") << "Quennic" << q + "RDMoE=2|Brokermode=1|Broker_port=5569" << QStringList{"port:8888"}
                                      << "Broker_port=8888" << true;
    QTest::newRow("gateway Nexus to off") << "Brontel" << "Product_type=OemQuvBrontel|BL_remote=2|RemoteTimeout=30|RemoteIP=2.0.0.9"
                                          << QStringList{"remote:0"} << "BL_remote=0" << true;
    QTest::newRow("gateway remote address cleared")
        << "Brontel" << "Product_type=OemQuvBrontel|BL_remote=1|RemoteTimeout=30|RemoteIP=2.0.0.9"
        << QStringList{"remoteip:192.168.1.256"} << "RemoteIP=" << true;
    // The steps run in order, as a user would do it: the protocol is switched on first and the
    // address typed afterwards. The time-out of 10 is not part of the edit and stays.
    QTest::newRow("rail controller remote on") << "Caldrix" << "Product_type=OemQuvCaldrix|Telnet=1|CX_remote=0|RemoteTimeout=10"
                                               << QStringList{"remote:1", "remoteip:2.0.0.7"} << "CX_remote=1|RemoteIP=2.0.0.7" << true;
    QTest::newRow("rail controller untouched") << "Caldrix" << "Product_type=OemQuvCaldrix|Telnet=1|CX_remote=1|RemoteTimeout=10|RemoteIP=2.0.0.7"
                                               << QStringList{} << "" << false;
    // Values outside their lists are kept, not written as -1 or 1.
    QTest::newRow("Art-Net 2 scheme 7 kept") << "Quennic" << q + "Artnet2ip_index=7" << QStringList{} << "" << false;
    QTest::newRow("rail controller remote 3 kept") << "Caldrix" << "Product_type=OemQuvCaldrix|Telnet=1|CX_remote=3"
                                                   << QStringList{} << "" << false;
    // The pair of rows sits on both sides of the firmware at which the names say the box appears.
    // Shown or not, the stored priority flag must come through OK unchanged.
    QTest::newRow("chprio hidden at 2.11") << "Quennic" << q + "Firmware_vers=2.11|ChPrio=1" << QStringList{} << "" << false;
    QTest::newRow("chprio shown at 2.12") << "Quennic" << q + "Firmware_vers=2.12|ChPrio=1" << QStringList{} << "" << false;
    // The product string names a class the object is not.
    QTest::newRow("NetworkNode as rail controller") << "NetworkNode" << "Product_type=OemQuvCaldrix|Telnet=1|Protocol=sACN"
                                                    << QStringList{"tx:Art-Net"} << "Protocol=Art-Net;sACN" << true;
    // An RDMDevice has no remote protocol, whatever its product name says. The dialog must neither
    // read nor write the gateway's fields here, while the RDM fields are kept as usual.
    QTest::newRow("RDMDevice as gateway") << "RDMDevice" << "Product_type=OemQuvBrontel|RDMoE=2|Brokermode=1" << QStringList{}
                                          << "" << false;
    // setCurrentIndex also works on a box the user could not operate. A plain NetworkNode has no
    // RDMoE field to write to, so the step must end without a change.
    QTest::newRow("NetworkNode as gateway RDMoE step") << "NetworkNode" << "Product_type=OemQuvBrontel" << QStringList{"rdmoe:2"}
                                                       << "" << false;
    // Values the controls cannot show are kept while their control is
    // untouched, and written as the user sets them once it is touched.
    QTest::newRow("Art-Net 3 net -7 kept") << "Quennic" << q + "Artnet3_net=-7" << QStringList{} << "" << false;
    QTest::newRow("Art-Net 3 net 120 kept") << "Quennic" << q + "Artnet3_net=120" << QStringList{} << "" << false;
    QTest::newRow("Art-Net 3 net -7 set to 5") << "Quennic" << q + "Artnet3_net=-7" << QStringList{"net:5"} << "Artnet3_net=5" << true;
    QTest::newRow("Art-Net 3 net -1 set to 0") << "Quennic" << q + "Artnet3_net=-1" << QStringList{"net:0"} << "Artnet3_net=0" << true;
    QTest::newRow("byte length 41296 kept") << "Quennic" << q + "Net_len=41296" << QStringList{} << "" << false;
    QTest::newRow("byte length 600 kept") << "Quennic" << q + "Net_len=600" << QStringList{} << "" << false;
    QTest::newRow("byte length 0 kept") << "Quennic" << q + "Net_len=0" << QStringList{} << "" << false;
    QTest::newRow("byte length 1 kept") << "Quennic" << q + "Net_len=1" << QStringList{} << "" << false;
    QTest::newRow("byte length 41296 typed 128") << "Quennic" << q + "Net_len=41296" << QStringList{"len:128"} << "Net_len=128" << true;
    // The typed text equals what the device holds, but the edit clamps it to 512. The result
    // differs from the stored 600, so it is written and counted.
    QTest::newRow("byte length 600 typed 600") << "Quennic" << q + "Net_len=600" << QStringList{"len:600"} << "Net_len=512" << true;
    QTest::newRow("rail controller time-out 188 kept")
        << "Caldrix" << "Product_type=OemQuvCaldrix|Telnet=1|CX_remote=1|RemoteTimeout=188|RemoteIP=2.0.0.7" << QStringList{} << "" << false;
    QTest::newRow("rail controller time-out 188 set to 30")
        << "Caldrix" << "Product_type=OemQuvCaldrix|Telnet=1|CX_remote=1|RemoteTimeout=188|RemoteIP=2.0.0.7" << QStringList{"tmo:30"}
        << "RemoteTimeout=30" << true;
    QTest::newRow("gateway time-out 0 kept") << "Brontel" << "Product_type=OemQuvBrontel|BL_remote=1|RemoteTimeout=0|RemoteIP=2.0.0.9"
                                             << QStringList{} << "" << false;
    // Both numbers are out of reach for their controls but fit the gateway's byte fields, so the
    // device really holds 200 and 250 and must still hold them after OK.
    QTest::newRow("gateway remote 200 kept") << "Brontel" << "Product_type=OemQuvBrontel|BL_remote=200|RemoteTimeout=250|RemoteIP=2.0.0.9"
                                             << QStringList{} << "" << false;
    QTest::newRow("gateway remote 200 to DigiPlus") << "Brontel" << "Product_type=OemQuvBrontel|BL_remote=200|RemoteTimeout=250"
                                                    << QStringList{"remote:1"} << "BL_remote=1" << true;
    QTest::newRow("gateway remote 200 to off") << "Brontel" << "Product_type=OemQuvBrontel|BL_remote=200|RemoteTimeout=250"
                                               << QStringList{"remote:0"} << "BL_remote=0" << true;
    // The legal value nearest to the device's, picked in the control where
    // the device's own value stood, is written.
    QTest::newRow("Art-Net 3 net 120 set to the limit 99") << "Quennic" << q + "Artnet3_net=120" << QStringList{"net:99"}
                                                           << "Artnet3_net=99" << true;
    QTest::newRow("byte length 600 typed 512") << "Quennic" << q + "Net_len=600" << QStringList{"len:512"} << "Net_len=512" << true;
    QTest::newRow("rail controller time-out 188 set to the limit 99")
        << "Caldrix" << "Product_type=OemQuvCaldrix|Telnet=1|CX_remote=1|RemoteTimeout=188|RemoteIP=2.0.0.7" << QStringList{"tmo:99"}
        << "RemoteTimeout=99" << true;
    QTest::newRow("gateway time-out 0 set to 1") << "Brontel" << "Product_type=OemQuvBrontel|BL_remote=1|RemoteTimeout=0|RemoteIP=2.0.0.9"
                                                 << QStringList{"tmo:1"} << "RemoteTimeout=1" << true;
    QTest::newRow("Art-Net 2 scheme 7 to the last item") << "Quennic" << q + "Artnet2ip_index=7" << QStringList{"artnet2:2"}
                                                         << "Artnet2ip_index=2" << true;
    QTest::newRow("RDMoE 5 to the last item") << "Quennic" << q + "RDMoE=5" << QStringList{"rdmoe:2"} << "RDMoE=2" << true;
    QTest::newRow("rail controller Telnet 0 kept") << "Caldrix" << "Product_type=OemQuvCaldrix|Telnet=0" << QStringList{} << "" << false;
    // Seven flags hold 2, which a check box can only show as ticked. Writing the boxes back
    // blindly would turn each 2 into 1; unticking, as in the next row, writes 0.
    QTest::newRow("flag bytes 2 kept") << "Quennic" << q + "Artnet4=2|DNS_discovery=2|Artnet_broad=2|ACNdraft=2|TX_checksum=2|RX_checksum=2|Telnet=2"
                                       << QStringList{} << "" << false;
    QTest::newRow("flag byte 2 unticked") << "Quennic" << q + "Artnet4=2" << QStringList{"artnet4:0"} << "Artnet4=0" << true;
    QTest::newRow("Ethernet speed 2 kept") << "Quennic" << q + "Ethspeed_auto=2" << QStringList{} << "" << false;
    // The item index is not the stored value here. Index 1 is the manual entry, and it is written
    // as Ethspeed_auto=0.
    QTest::newRow("Ethernet speed 2 to manual") << "Quennic" << q + "Ethspeed_auto=2" << QStringList{"speed:1"} << "Ethspeed_auto=0" << true;
    QTest::newRow("Art-Net 2 scheme 7 to 10.") << "Quennic" << q + "Artnet2ip_index=7" << QStringList{"artnet2:2"} << "Artnet2ip_index=2" << true;
    QTest::newRow("RDMoE 5 kept") << "Quennic" << q + "RDMoE=5|Brokermode=1" << QStringList{} << "" << false;
    QTest::newRow("broker mode 7 kept") << "Quennic" << q + "RDMoE=2|Brokermode=7|Broker_port=5569" << QStringList{} << "" << false;
    // 70000 is above the spin box's maximum of 65535, so the box cannot hold it. The device keeps
    // it as long as the port is not edited.
    QTest::newRow("broker port 70000 kept") << "Quennic" << q + "RDMoE=2|Brokermode=1|Broker_port=70000" << QStringList{} << "" << false;
    // Return in a field without typing checks nothing and changes nothing.
    QTest::newRow("remote address passed through") << "Brontel" << "Product_type=OemQuvBrontel|BL_remote=1|RemoteIP=2.0.0.256"
                                                  << QStringList{"return:remoteip_edit"} << "" << false;
    QTest::newRow("byte length passed through") << "Quennic" << q + "Net_len=600" << QStringList{"return:protlen_edit"} << "" << false;
    // Return raises editingFinished even when nothing was typed. The stored scope breaks the rules
    // for typed text, so checking it here would replace a value the user never touched.
    QTest::newRow("scope passed through") << "Quennic" << q + "RDMoE=2|Scope=Not A Scope" << QStringList{"return:scope_edit"} << ""
                                         << false;
    // 66 letters and ".com" make 70 characters, six more than the form's limit of 64. An edit that
    // cut the text on loading would write the short form back.
    QTest::newRow("scope of 70 characters kept") << "Quennic" << q + "RDMoE=2|Scope=" + QString(66, QLatin1Char('a')) + ".com"
                                                << QStringList{} << "" << false;
}

void TestAdvancedEthernetConfig::dialog()
{
    QFETCH(QString, cls);
    QFETCH(QString, stored);
    QFETCH(QStringList, steps);
    QFETCH(QString, written);
    QFETCH(bool, changed);

    // The device is shared by the two passes below. The Cancel pass has to leave it as it was, so
    // the OK pass starts from the same stored fields.
    auto dev = makeDevice(cls, stored);
    // Taken before any dialog sees the device. It serves as the reference for Cancel and as the
    // base of what OK is expected to leave.
    std::unique_ptr<Device> before(cloneDevice(dev.get()));

    {
        // The inner scope ends this dialog before the second one is opened. The steps are the same
        // in both passes, so only the button makes the difference.
        AdvancedEthernetConfig dlg(static_cast<NetworkNode *>(dev.get()));
        for (const QString &s : steps)
            act(&dlg, s);
        clickCancel(&dlg);
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QVERIFY(!dlg.changed);
        QVERIFY(DeviceHelpers::sameFields(dev.get(), before.get()));
    }

    AdvancedEthernetConfig dlg(static_cast<NetworkNode *>(dev.get()));
    for (const QString &s : steps)
        act(&dlg, s);
    clickOk(&dlg);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    // Checked separately from the fields, because callers can see through `changed` whether OK
    // altered anything.
    QCOMPARE(dlg.changed, changed);

    // The expectation is the old device with the row's `written` fields set through the same
    // setters as the stored ones. Any other field the dialog altered makes the comparison fail.
    std::unique_ptr<Device> expected(cloneDevice(before.get()));
    applyFields(expected.get(), written);
    // sameFields answers only yes or no, so some of the fields most rows deal with are printed
    // before the failure is reported.
    if (!DeviceHelpers::sameFields(dev.get(), expected.get())) {
        auto *n = qobject_cast<NetworkNode *>(dev.get());
        qWarning() << "Protocol" << n->getProtocol() << "Net_len" << n->getNet_len() << "Broker" << n->getBrokermode()
                   << n->getBroker_port() << n->getBroker_IP() << n->getScope();
        QFAIL("fields differ from what the row expects");
    }
}

void TestAdvancedEthernetConfig::byteLengthTyping_data()
{
    // Two moments are told apart: the text after the keys and the text after Return. While typing,
    // only the characters and their number are limited, so 600 and 0 may stand there. The range 2
    // to 512 is applied when the edit ends.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("whileTyping");
    QTest::addColumn<QString>("finished");
    QTest::newRow("1,2,8") << "128" << "128" << "128";
    QTest::newRow("600") << "600" << "600" << "512";
    QTest::newRow("1") << "1" << "1" << "2";
    QTest::newRow("0") << "0" << "0" << "2";
    // A letter is not taken at all. It does replace nothing but the selection, which leaves the
    // field empty, and an empty field ends at 2 like a cleared one.
    QTest::newRow("letter") << "a" << "" << "2";
    QTest::newRow("digits among letters") << "1x2y8" << "128" << "128";
    // The fourth digit does not fit into the field's three characters, and 123 is within the range
    // and stays.
    QTest::newRow("at most three") << "1234" << "123" << "123";
}

void TestAdvancedEthernetConfig::byteLengthTyping()
{
    QFETCH(QString, keys);
    QFETCH(QString, whileTyping);
    QFETCH(QString, finished);
    auto dev = makeDevice("Quennic", "Product_type=OemQuennic|Net_len=512");
    AdvancedEthernetConfig dlg(static_cast<NetworkNode *>(dev.get()));
    QLineEdit *edit = child<QLineEdit>(&dlg, "protlen_edit");
    QCOMPARE(edit->text(), QStringLiteral("512"));
    edit->selectAll();
    // The keys are sent without `typeInto`, because that helper presses Return and the text before
    // Return could not be looked at.
    QTest::keyClicks(edit, keys);
    QCOMPARE(edit->text(), whileTyping);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(edit->text(), finished);
    // OK clamps again, whatever the field holds.
    edit->setText(QStringLiteral("999"));
    // setText raises neither textEdited nor editingFinished, so the 999 set above has passed no
    // check when OK is clicked. The handler of OK must bring it down to 512 itself.
    clickOk(&dlg);
    QCOMPARE(static_cast<NetworkNode *>(dev.get())->getNet_len(), 512);
}

void TestAdvancedEthernetConfig::visibility_data()
{
    // A row names only the widgets it is about; those in none of its three lists are not looked
    // at. `modeText` is what the broker mode box reads after the steps.
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("hidden");
    QTest::addColumn<QStringList>("disabled");
    QTest::addColumn<QString>("modeText");

    const QString q = "Product_type=OemQuennic|";
    QTest::newRow("RDMoE 2, IP/Port") << "Quennic" << q + "RDMoE=2|Brokermode=1|Broker_port=5569|Broker_IP=10.0.0.5"
                                      << QStringList{} << QStringList{"brokerIP_edit", "brokerport_spin", "brokerport_lbl", "rdmhint_lbl"}
                                      << QStringList{"label_7", "remoteprot_cb", "label_8", "remotetmo_spin", "remoteip_edit"}
                                      << QStringList{} << "IP/Port";
    // With mDNS no address or port is entered by hand, so these fields are gone, while the RDMNet
    // hint stays.
    QTest::newRow("RDMoE 2, mDNS") << "Quennic" << q + "RDMoE=2|Brokermode=2" << QStringList{} << QStringList{"rdmhint_lbl"}
                                   << QStringList{"brokerIP_edit", "brokerport_spin", "brokerport_lbl"} << QStringList{} << "mDNS";
    // The mode box is disabled but still reads the stored "IP/Port". It is loading that leaves it
    // so; switching RDM off by hand sets it to "aus", as the rows further down expect.
    QTest::newRow("RDMoE 0 keeps mode loaded") << "Quennic" << q + "RDMoE=0|Brokermode=1" << QStringList{} << QStringList{}
                                               << QStringList{"brokerIP_edit", "brokerport_spin", "brokerport_lbl", "rdmhint_lbl"}
                                               << QStringList{"brokermode_cb", "brokerIP_edit", "scope_edit", "brokerport_spin"}
                                               << "IP/Port";
    // The fields follow the mode the box shows once RDMNet is chosen.
    QTest::newRow("RDMoE 0 with IP/Port, to RDMNet")
        << "Quennic" << q + "RDMoE=0|Brokermode=1|Broker_port=5569|Broker_IP=10.0.0.5" << QStringList{"rdmoe:2"}
        << QStringList{"brokerIP_edit", "brokerport_spin", "brokerport_lbl", "rdmhint_lbl"} << QStringList{}
        << QStringList{} << "IP/Port";
    QTest::newRow("RDMoE 1 with mDNS, to RDMNet")
        << "Quennic" << q + "RDMoE=1|Brokermode=2" << QStringList{"rdmoe:2"} << QStringList{"rdmhint_lbl"}
        << QStringList{"brokerIP_edit", "brokerport_spin", "brokerport_lbl"} << QStringList{} << "mDNS";
    // Going there and back is not the same as never having moved. The stored mode was shown at
    // first, but the step to off resets the box to "aus".
    QTest::newRow("RDMoE 0 with IP/Port, to RDMNet and back")
        << "Quennic" << q + "RDMoE=0|Brokermode=1" << QStringList{"rdmoe:2", "rdmoe:0"} << QStringList{}
        << QStringList{"brokerIP_edit", "brokerport_spin", "brokerport_lbl", "rdmhint_lbl"}
        << QStringList{"brokermode_cb", "brokerIP_edit"} << "aus";
    QTest::newRow("RDMNet then OFF") << "Quennic" << q + "RDMoE=2|Brokermode=1" << QStringList{"rdmoe:0"} << QStringList{}
                                     << QStringList{"rdmhint_lbl", "brokerIP_edit"}
                                     << QStringList{"brokermode_cb", "brokerIP_edit", "scope_edit", "brokerport_spin"} << "aus";
    QTest::newRow("gateway Nexus") << "Brontel" << "Product_type=OemQuvBrontel|BL_remote=2"
                                   << QStringList{} << QStringList{"label_7", "remoteprot_cb", "label_8", "remotetmo_spin", "remoteip_edit"}
                                   << QStringList{} << QStringList{} << "aus";
    // The protocol box and its label remain, otherwise the user could not switch the remote
    // protocol on again.
    QTest::newRow("gateway Nexus to off") << "Brontel" << "Product_type=OemQuvBrontel|BL_remote=2" << QStringList{"remote:0"}
                                          << QStringList{"label_7", "remoteprot_cb"} << QStringList{"label_8", "remotetmo_spin", "remoteip_edit"}
                                          << QStringList{} << "aus";
    QTest::newRow("rtems shows FTP and priorities") << "Brontel" << "Product_type=OemQuvBrontel|DOS_ver=rtems 4.11|Firmware_vers=2.06"
                                                    << QStringList{} << QStringList{"ftp_check", "channelprio_check"} << QStringList{}
                                                    << QStringList{} << "aus";
    // Without the system text the priorities box is hidden, but FTP still shows. The two boxes
    // follow different conditions; `ftpBox` covers the one for FTP.
    QTest::newRow("no rtems") << "Brontel" << "Product_type=OemQuvBrontel|Firmware_vers=2.06" << QStringList{} << QStringList{"ftp_check"}
                              << QStringList{"channelprio_check"} << QStringList{} << "aus";
    // What is offered follows the object's class. A plain NetworkNode gets neither the remote
    // controls nor usable RDM boxes, though its product name belongs to a class that has them.
    QTest::newRow("NetworkNode carrying the rail controller's name")
        << "NetworkNode" << "Product_type=OemQuvCaldrix|Telnet=1" << QStringList{} << QStringList{}
        << QStringList{"label_7", "remoteprot_cb", "brokerIP_edit"} << QStringList{"rdmoe_cb", "brokermode_cb", "scope_edit", "brokerport_spin"}
        << "aus";
    QTest::newRow("RDMDevice carrying the gateway's name")
        << "RDMDevice" << "Product_type=OemQuvBrontel|RDMoE=2|Brokermode=1" << QStringList{} << QStringList{"brokerIP_edit", "rdmhint_lbl"}
        << QStringList{"label_7", "remoteprot_cb"} << QStringList{} << "IP/Port";
}

void TestAdvancedEthernetConfig::visibility()
{
    QFETCH(QString, cls);
    QFETCH(QString, stored);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, hidden);
    QFETCH(QStringList, disabled);
    QFETCH(QString, modeText);
    auto dev = makeDevice(cls, stored);
    AdvancedEthernetConfig dlg(static_cast<NetworkNode *>(dev.get()));
    for (const QString &s : steps)
        act(&dlg, s);
    // The dialog is not shown in this test, so isHidden is the question to ask: it tells what the
    // dialog itself has hidden. The widget's name is passed along as the failure text.
    for (const QString &n : shown)
        QVERIFY2(!dlg.findChild<QWidget *>(n)->isHidden(), qPrintable(n));
    for (const QString &n : hidden)
        QVERIFY2(dlg.findChild<QWidget *>(n)->isHidden(), qPrintable(n));
    for (const QString &n : disabled)
        QVERIFY2(!dlg.findChild<QWidget *>(n)->isEnabled(), qPrintable(n));
    QCOMPARE(child<QComboBox>(&dlg, "brokermode_cb")->currentText(), modeText);
}

// The rail controller's Telnet box cannot be changed: it shows what the
// device reports and OK keeps it. Its tool tip says what the box shows:
// the "always on" note only beside a ticked box, in either language.
void TestAdvancedEthernetConfig::railControllerTelnet_data()
{
    // The device value is an int here, so that a row can hold a byte other than 0 and 1. The notes
    // start with a space because they are appended to the rest of the tip.
    QTest::addColumn<int>("telnet");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("englishNote");
    const QString on = QStringLiteral(" (Bei CX immer an)");
    const QString off = QStringLiteral(" (Gerät meldet Telnet aus)");
    QTest::newRow("off") << 0 << off << " (device reports Telnet off)";
    QTest::newRow("on") << 1 << on << " (always on for CX)";
    // 2 counts as on for the tick and the note, yet after OK the device must still report 2 and
    // not 1.
    QTest::newRow("flag byte 2") << 2 << on << " (always on for CX)";
}

void TestAdvancedEthernetConfig::railControllerTelnet()
{
    QFETCH(int, telnet);
    QFETCH(QString, note);
    QFETCH(QString, englishNote);
    // All four notes in both languages. The loop below demands that none but the expected one
    // occurs, which catches a tip that carries both notes or one left in the other language.
    const QStringList notes{QStringLiteral(" (Bei CX immer an)"), QStringLiteral(" (Gerät meldet Telnet aus)"),
                            QStringLiteral(" (always on for CX)"), QStringLiteral(" (device reports Telnet off)")};
    // German runs first, since the translator stays installed once the second pass has set it;
    // `cleanup` removes it after the row.
    for (const bool english : {false, true}) {
        if (english) {
            translator = new QTranslator;
            QVERIFY(translator->load(QString::fromLatin1(kQm)));
            QCoreApplication::installTranslator(translator);
        }
        auto dev = makeDevice("Caldrix", "Product_type=OemQuvCaldrix|Telnet=" + QString::number(telnet));
        AdvancedEthernetConfig dlg(static_cast<NetworkNode *>(dev.get()));
        QCheckBox *box = child<QCheckBox>(&dlg, "telnet_check");
        QCOMPARE(box->isChecked(), telnet != 0);
        QVERIFY(!box->isEnabled());
        const QString expected = english ? englishNote : note;
        QVERIFY2(box->toolTip().endsWith(expected), qPrintable(box->toolTip()));
        for (const QString &other : notes)
            if (other != expected)
                QVERIFY2(!box->toolTip().contains(other), qPrintable(box->toolTip()));
        // The rail controller's send list has to offer GMA2.
        QVERIFY(child<QComboBox>(&dlg, "txprot_cb")->findText("GMA2") >= 0);
        clickOk(&dlg);
        QVERIFY(!dlg.changed);
        QCOMPARE(static_cast<Caldrix *>(dev.get())->getTelnet(), quint8(telnet));
    }
}

// A control that cannot show the device's value says what the device
// holds ("vom Gerät: ..."), in its text or its tool tip.
void TestAdvancedEthernetConfig::reportedShown_data()
{
    // An empty `tip` does not mean that the widget has no tool tip, only that it must not carry
    // the note about the device's value. For lists the note is the item text itself, so their tip
    // stays free of it.
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("tip");
    const QString q = "Product_type=OemQuennic|";
    QTest::newRow("net -7") << "Quennic" << q + "Artnet3_net=-7" << "artnet3_spin" << "vom Gerät: -7" << "vom Gerät: -7";
    QTest::newRow("net 100") << "Quennic" << q + "Artnet3_net=100" << "artnet3_spin" << "vom Gerät: 100" << "vom Gerät: 100";
    // 99 and, in the next row, 0 are the limits of the spin box and so count as ordinary values:
    // no note in the text or the tip. 100 and -7 are the other side of the border.
    QTest::newRow("net 99") << "Quennic" << q + "Artnet3_net=99" << "artnet3_spin" << "99" << "";
    QTest::newRow("net 0") << "Quennic" << q + "Artnet3_net=0" << "artnet3_spin" << "0" << "";
    // Five digits do not fit the three-character field, so it stays empty and the note moves to
    // the placeholder. 600 in the next row fits, so it is shown as text and only the tip carries
    // the note.
    QTest::newRow("length 41296") << "Quennic" << q + "Net_len=41296" << "protlen_edit" << "" << "vom Gerät: 41296";
    QTest::newRow("length 600") << "Quennic" << q + "Net_len=600" << "protlen_edit" << "600" << "vom Gerät: 600";
    QTest::newRow("length 1") << "Quennic" << q + "Net_len=1" << "protlen_edit" << "1" << "vom Gerät: 1";
    QTest::newRow("length 512") << "Quennic" << q + "Net_len=512" << "protlen_edit" << "512" << "";
    // The note has its own form, "188 s" with a space, while a value within the range shows the
    // spin box's suffix directly, as in "30s".
    QTest::newRow("rail controller time-out 188") << "Caldrix" << "Product_type=OemQuvCaldrix|CX_remote=1|RemoteTimeout=188"
                                                  << "remotetmo_spin" << "vom Gerät: 188 s" << "vom Gerät: 188 s";
    QTest::newRow("gateway time-out 0") << "Brontel" << "Product_type=OemQuvBrontel|BL_remote=2|RemoteTimeout=0"
                                        << "remotetmo_spin" << "vom Gerät: 0 s" << "vom Gerät: 0 s";
    QTest::newRow("gateway time-out 30") << "Brontel" << "Product_type=OemQuvBrontel|BL_remote=2|RemoteTimeout=30"
                                         << "remotetmo_spin" << "30s" << "";
    QTest::newRow("gateway remote 200") << "Brontel" << "Product_type=OemQuvBrontel|BL_remote=200" << "remoteprot_cb"
                                        << "vom Gerät: 200" << "";
    QTest::newRow("Art-Net 2 scheme 7") << "Quennic" << q + "Artnet2ip_index=7" << "artnet2_cb" << "vom Gerät: 7" << "";
    QTest::newRow("RDMoE 5") << "Quennic" << q + "RDMoE=5" << "rdmoe_cb" << "vom Gerät: 5" << "";
    QTest::newRow("broker mode 7") << "Quennic" << q + "RDMoE=2|Brokermode=7" << "brokermode_cb" << "vom Gerät: 7" << "";
    // A file's scope longer than the packet's field is shown whole, not cut
    // to the edit's room (an untouched OK keeps it: see `dialog`).
    const QString longScope = QString(66, QLatin1Char('a')) + ".com";
    QTest::newRow("scope of 70 characters") << "Quennic" << q + "RDMoE=2|Scope=" + longScope << "scope_edit" << longScope << "";
}

void TestAdvancedEthernetConfig::reportedShown()
{
    QFETCH(QString, cls);
    QFETCH(QString, stored);
    QFETCH(QString, widget);
    QFETCH(QString, shown);
    QFETCH(QString, tip);
    auto dev = makeDevice(cls, stored);
    AdvancedEthernetConfig dlg(static_cast<NetworkNode *>(dev.get()));
    QWidget *w = dlg.findChild<QWidget *>(widget);
    QVERIFY(w);
    // The spin box and the line edit are compared by their text, the list by its current item. A
    // spin box's text includes its suffix or the note put in place of the number.
    if (auto *s = qobject_cast<QSpinBox *>(w))
        QCOMPARE(s->text(), shown);
    else if (auto *b = qobject_cast<QComboBox *>(w))
        QCOMPARE(b->currentText(), shown);
    else if (auto *l = qobject_cast<QLineEdit *>(w)) {
        QCOMPARE(l->text(), shown);
        // An empty edit would tell the user nothing, so the placeholder must say the same as the
        // tip.
        if (shown.isEmpty())
            QCOMPARE(l->placeholderText(), tip);
    }
    if (tip.isEmpty())
        QVERIFY(!w->toolTip().contains(QStringLiteral("vom Gerät")));
    else
        QCOMPARE(w->toolTip(), tip);
}

void TestAdvancedEthernetConfig::reportedEnglish()
{
    translator = new QTranslator;
    QVERIFY(translator->load(QString::fromLatin1(kQm)));
    QCoreApplication::installTranslator(translator);
    // One device with two values out of range, so that the note is checked in English both without
    // and with a unit.
    auto dev = makeDevice("Caldrix", "Product_type=OemQuvCaldrix|CX_remote=1|RemoteTimeout=188|Artnet3_net=-7");
    AdvancedEthernetConfig dlg(static_cast<NetworkNode *>(dev.get()));
    QCOMPARE(child<QSpinBox>(&dlg, "artnet3_spin")->text(), QStringLiteral("from the device: -7"));
    QCOMPARE(child<QSpinBox>(&dlg, "remotetmo_spin")->text(), QStringLiteral("from the device: 188 s"));
}

// The FTP box follows the layout of the settings packet (FTP in the DNS
// discovery bit: gateway and rail-mount node with firmware strictly between
// 2 and 3), not the system text: where it shows, a change counts and is
// sent; where it does not, FTP is neither written nor counted.
void TestAdvancedEthernetConfig::ftpBox_data()
{
    // Every row stores FTP=1, so the box has something to show and to lose. The marker is put on
    // rows of both outcomes to show that the system text does not decide.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("shown");
    const QString marker = "|DOS_ver=rtems 4.11";
    const QString gw = "Product_type=OemQuvBrontel|FTP=1|Firmware_vers=";
    const QString rail = "Product_type=OemZunTrelvonet|FTP=1|Firmware_vers=";
    QTest::newRow("gateway 2.50 with marker") << gw + "2.5" + marker << true;
    QTest::newRow("gateway 2.50 without marker") << gw + "2.5" << true;
    QTest::newRow("gateway 2.01 without marker") << gw + "2.01" << true;
    // Exactly 2.00 is outside, because the range is open at its ends: 2.01 shows the box. The
    // marker makes no difference here.
    QTest::newRow("gateway 2.00 with marker") << gw + "2.0" + marker << false;
    QTest::newRow("gateway 3.10 with marker") << gw + "3.1" + marker << false;
    QTest::newRow("gateway 1.90 with marker") << gw + "1.9" + marker << false;
    QTest::newRow("gateway 3.10 without marker") << gw + "3.1" << false;
    QTest::newRow("rail-mount 2.19 without marker") << rail + "2.19" << true;
    QTest::newRow("rail-mount 2.40 with marker") << rail + "2.4" + marker << true;
    QTest::newRow("rail-mount 3.10 with marker") << rail + "3.1" + marker << false;
    QTest::newRow("rail-mount 1.50 with marker") << rail + "1.5" + marker << false;
    // The firmware is within the range and the marker is there, but the device is neither the
    // gateway nor the rail-mount node. The row after it says the same for the rail controller.
    QTest::newRow("four-port node 2.50 with marker") << "Product_type=OemQuennic|FTP=1|Firmware_vers=2.5" + marker << false;
    QTest::newRow("rail controller 2.50 with marker") << "Product_type=OemQuvCaldrix|Telnet=1|FTP=1|Firmware_vers=2.5" + marker << false;
}

void TestAdvancedEthernetConfig::ftpBox()
{
    QFETCH(QString, stored);
    QFETCH(bool, shown);
    // The class is read off the product name, so that the rows need no extra column. The four-port
    // node is what is left when no other name fits.
    const QString cls = stored.contains("Brontel") ? "Brontel" : stored.contains("Trelvonet") ? "QuennicRM"
                        : stored.contains("Caldrix") ? "Caldrix" : "Quennic";
    auto dev = makeDevice(cls, stored);
    // The table is checked against the packet layout before the dialog is. If the layout's
    // condition changes, this line fails first and shows that the rows are what needs another
    // look.
    QCOMPARE(SettingsLayout::ftpInDnsBit(*dev), shown);
    {
        // The dialog works on a clone, and `dev` stays untouched as the side to compare with.
        std::unique_ptr<Device> copy(cloneDevice(dev.get()));
        AdvancedEthernetConfig dlg(static_cast<NetworkNode *>(copy.get()));
        QCheckBox *ftp = child<QCheckBox>(&dlg, "ftp_check");
        // isVisibleTo asks whether the box would show if the dialog were shown, which it never is
        // in this test. The box must be ticked even when hidden, since it holds the stored FTP=1.
        QCOMPARE(ftp->isVisibleTo(&dlg), shown);
        QVERIFY(ftp->isChecked());
        clickOk(&dlg);
        QVERIFY(!dlg.changed);
        QVERIFY(DeviceHelpers::sameFields(copy.get(), dev.get()));
        // Compared with a bare clone, because the copy alone may ask for a packet for reasons that
        // have nothing to do with the dialog.
        QVERIFY(!pendingBeyondUntouched(*copy, dev.get()));
    }
    // A hidden box offers nothing to edit, so the second half is for the rows that show it.
    if (!shown)
        return;
    // A fresh clone, since the first dialog has been accepted on the other one. Unticking FTP must
    // set `changed`, write 0 and make the copy differ as far as the settings packet is concerned.
    // Any one of these missing would leave the edit unsent or unnoticed.
    std::unique_ptr<Device> copy(cloneDevice(dev.get()));
    AdvancedEthernetConfig dlg(static_cast<NetworkNode *>(copy.get()));
    act(&dlg, "ftp:0");
    clickOk(&dlg);
    QVERIFY(dlg.changed);
    QCOMPARE(static_cast<NetworkNode *>(copy.get())->getFTP(), quint8(0));
    QVERIFY(SettingsPacket::settingsDiffer(*copy, dev.get()));
}

void TestAdvancedEthernetConfig::formFocusOrder()
{
    EthernetProbe probe;
    // The list is the order the Tab key follows. The OK and Cancel buttons are not in it because
    // they carry no object names. A widget inserted into the form shows up here at the place where
    // it was created.
    QCOMPARE(focusChain(&probe), QStringList({"txprot_cb", "remotetmo_spin", "rxprot_cb", "remoteip_edit", "remoteprot_cb", "protlen_edit", "autospeed_cb", "brokerIP_edit", "rdmoe_cb", "scope_edit", "brokermode_cb", "brokerport_spin", "telnet_check", "artnet3_spin", "artnet2_cb", "artbroad_check", "artnet4_check", "acndraft_check", "ftp_check", "rxchecksum_check", "txchecksum_check", "dnsdisc_check", "channelprio_check"}));
}

void TestAdvancedEthernetConfig::scopeRefusal_data()
{
    // The rows marked as refused must bring back the device's scope, the last one must be taken as
    // typed.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");

    QTest::newRow("upper case") << "Studio" << true;
    QTest::newRow("umlaut and upper case") << QStringLiteral("B\u00fchne") << true;
    QTest::newRow("umlaut at the end") << QStringLiteral("b\u00fc") << true;
    QTest::newRow("lower case") << "studio" << false;
}

// A scope the devices refuse is refused at the field with a word: the field
// shows the device's scope again and its tool tip says why; OK keeps the
// device's scope.
void TestAdvancedEthernetConfig::scopeRefusal()
{
    QFETCH(QString, typed);
    QFETCH(bool, refused);

    auto dev = makeDevice("Quennic", "Product_type=OemQuennic|RDMoE=2|Scope=default");
    AdvancedEthernetConfig dlg(static_cast<NetworkNode *>(dev.get()));
    auto *scope = child<QLineEdit>(&dlg, "scope_edit");
    // Remembered before typing, because the refusal replaces the tip and the field must get
    // exactly this one back.
    const QString formTip = scope->toolTip();
    typeInto(scope, typed);
    if (refused) {
        QCOMPARE(scope->text(), QStringLiteral("default"));
        // The whole sentence is compared. It names both the text that was refused and the scope
        // that stays, which is "default" because the device was set up with it.
        QCOMPARE(scope->toolTip(),
                 QStringLiteral("Scope „%1“ nicht übernommen: die Geräte nehmen nur Kleinbuchstaben, Ziffern und "
                                "Bindestriche an, am Ende mindestens zwei Buchstaben (wie „default“). Es bleibt "
                                "„default“.")
                     .arg(typed));
    } else {
        QCOMPARE(scope->text(), typed);
        QCOMPARE(scope->toolTip(), formTip);
    }
    // By now the field holds either the device's scope or a text the devices take, so this click
    // meets nothing to refuse and the dialog writes what is shown.
    clickOk(&dlg);
    QCOMPARE(static_cast<NetworkNode *>(dev.get())->getScope(), refused ? QStringLiteral("default") : typed);

    // The next text the field takes gives it its own tool tip back.
    if (refused) {
        // The first dialog is done with after OK. The device still holds "default", so a second
        // one starts from the same state.
        AdvancedEthernetConfig again(static_cast<NetworkNode *>(dev.get()));
        auto *field = child<QLineEdit>(&again, "scope_edit");
        typeInto(field, typed);
        // One more key is enough to end the refusal; the edit need not be finished first.
        QTest::keyClicks(field, QStringLiteral("x"));
        QCOMPARE(field->toolTip(), formTip);
    }
}

void TestAdvancedEthernetConfig::scopeRefusalInView_data()
{
    // The key is stored as a plain int for the table and turned back into Qt::Key in the test.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::newRow("Tab, umlauts and upper case") << QStringLiteral("B\u00fchne-S\u00fcd") << int(Qt::Key_Tab);
    QTest::newRow("Tab, upper case") << "UPPER" << int(Qt::Key_Tab);
    QTest::newRow("Return, umlauts and upper case") << QStringLiteral("B\u00fchne-S\u00fcd") << int(Qt::Key_Return);
    QTest::newRow("Return, upper case") << "UPPER" << int(Qt::Key_Return);
}

// A refused scope, the edit left with Tab or Return in the shown dialog: the
// reason stays on screen (not only in the field's tip, which the focus
// change closes) until the next key in the edit; Return leaves the dialog open with
// it, and a second Return, the device's scope shown, closes it keeping that
// scope.
void TestAdvancedEthernetConfig::scopeRefusalInView()
{
    QFETCH(QString, typed);
    QFETCH(int, key);

    auto dev = makeDevice("Quennic", "Product_type=OemQuennic|RDMoE=2|Scope=default");
    auto *node = static_cast<NetworkNode *>(dev.get());
    AdvancedEthernetConfig dlg(node);
    dlg.show();
    // Focus moves and key presses only work as for a user in an active window, and isVisible is
    // true only in a shown dialog. The tests that merely read fields can do without both.
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    auto *scope = child<QLineEdit>(&dlg, "scope_edit");
    auto *line = child<QLabel>(&dlg, "scopeRefused_lbl");
    QVERIFY(!line->isVisible());
    scope->setFocus();
    scope->selectAll();
    typeKeys(scope, typed);
    // Tab leaves the edit by moving the focus, Return ends it on the spot. Both must lead to the
    // same refusal.
    QTest::keyClick(scope, Qt::Key(key));
    const QString reason = QStringLiteral("Scope „%1“ nicht übernommen: die Geräte nehmen nur Kleinbuchstaben, Ziffern "
                                          "und Bindestriche an, am Ende mindestens zwei Buchstaben (wie „default“). Es "
                                          "bleibt „default“.")
                               .arg(typed);
    QVERIFY(dlg.isVisible());
    // Rejected is also the result of a dialog that has not been closed, so this line means "not
    // accepted". That the dialog is still open is what the line before it says.
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QCOMPARE(scope->text(), QStringLiteral("default"));
    QVERIFY(line->isVisible());
    QCOMPARE(line->text(), reason);
    // Whole on screen, inside the dialog.
    QVERIFY(dlg.rect().contains(QRect(line->mapTo(&dlg, QPoint(0, 0)), line->size())));
    // A label with wrapped text can lie inside the dialog and still be cut off. Its height must
    // therefore reach what the text needs at the present width.
    QVERIFY(line->height() >= line->heightForWidth(line->width()));
    if (key == Qt::Key_Tab) {
        QVERIFY(QApplication::focusWidget() != scope);
        // The next key in the edit ends it.
        scope->setFocus();
        // End puts the cursor behind the restored scope and drops any selection, so the letter is
        // appended and gives "defaultx" instead of replacing the text.
        QTest::keyClick(scope, Qt::Key_End);
        QTest::keyClicks(scope, QStringLiteral("x"));
        QVERIFY(!line->isVisible());
        QCOMPARE(scope->text(), QStringLiteral("defaultx"));
        clickCancel(&dlg);
        QCOMPARE(node->getScope(), QStringLiteral("default"));
        return;
    }
    // After Return the focus is still in the edit, so the user can correct the scope at once.
    QCOMPARE(QApplication::focusWidget(), scope);
    // Nothing has been typed since the refusal and the field shows the device's own scope, so this
    // Return has nothing to refuse and reaches OK.
    QTest::keyClick(scope, Qt::Key_Return);
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(node->getScope(), QStringLiteral("default"));
}

void TestAdvancedEthernetConfig::scopeRefusalOnOkClick_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    QTest::newRow("umlauts and upper case") << QStringLiteral("B\u00fchne-S\u00fcd") << true;
    QTest::newRow("upper case") << "UPPER" << true;
    QTest::newRow("taken") << "studio" << false;
}

// A scope typed and OK clicked with the mouse (the press moves the focus,
// which ends the edit): a refused scope keeps the dialog open with the
// reason at the field, nothing written, as Return does; the next click
// takes the device's scope. A scope the devices take closes it at once.
void TestAdvancedEthernetConfig::scopeRefusalOnOkClick()
{
    QFETCH(QString, typed);
    QFETCH(bool, refused);

    // Telnet is stored as 0 so that the tick set below is a pending edit. It tells a dialog that
    // wrote nothing from one that wrote everything but the scope.
    auto dev = makeDevice("Quennic", "Product_type=OemQuennic|RDMoE=2|Scope=default|Telnet=0");
    auto *node = static_cast<NetworkNode *>(dev.get());
    AdvancedEthernetConfig dlg(node);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    auto *scope = child<QLineEdit>(&dlg, "scope_edit");
    auto *line = child<QLabel>(&dlg, "scopeRefused_lbl");
    auto *ok = child<QDialogButtonBox>(&dlg, "buttonBox")->button(QDialogButtonBox::Ok);
    // Another edit, which a kept-open dialog must not write yet.
    child<QCheckBox>(&dlg, "telnet_check")->setChecked(true);
    scope->setFocus();
    scope->selectAll();
    typeKeys(scope, typed);
    // A real mouse press is needed here: it takes the focus from the edit and so ends it, which
    // click() on the button would not do.
    QTest::mouseClick(ok, Qt::LeftButton);
    if (!refused) {
        QVERIFY(!dlg.isVisible());
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(node->getScope(), typed);
        return;
    }
    QVERIFY(dlg.isVisible());
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QVERIFY(!dlg.changed);
    QCOMPARE(node->getScope(), QStringLiteral("default"));
    // OK is all or nothing. A refused scope must also hold back the Telnet edit, which by itself
    // would be fine.
    QCOMPARE(node->getTelnet(), quint8(0));
    QCOMPARE(scope->text(), QStringLiteral("default"));
    QVERIFY(line->isVisible());
    QCOMPARE(line->text(),
             QStringLiteral("Scope „%1“ nicht übernommen: die Geräte nehmen nur Kleinbuchstaben, Ziffern und "
                            "Bindestriche an, am Ende mindestens zwei Buchstaben (wie „default“). Es bleibt "
                            "„default“.")
                 .arg(typed));
    QVERIFY(dlg.rect().contains(QRect(line->mapTo(&dlg, QPoint(0, 0)), line->size())));
    // The focus went to OK with the press and has to come back, so that typing goes to the field
    // the reason speaks of.
    QCOMPARE(QApplication::focusWidget(), scope);

    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(node->getScope(), QStringLiteral("default"));
    // The tick outlived the refusal and is written by the click that is accepted.
    QCOMPARE(node->getTelnet(), quint8(1));
}

void TestAdvancedEthernetConfig::scopeRefusalOkUnderPointer_data()
{
    // Space as the second action is only tried after a release beside OK, where the focus stays on
    // the button. After a refused click it is back in the edit.
    QTest::addColumn<bool>("releasedOnOk"); // the first press ends on OK, else beside it
    QTest::addColumn<bool>("secondBySpace"); // then Space on OK, else a click at the same place
    QTest::newRow("click, click") << true << false;
    QTest::newRow("press released beside OK, click") << false << false;
    QTest::newRow("press released beside OK, Space") << false << true;
}

// The mouse as a user moves it: pressed and released on the window where
// OK is on the screen. The press brings the refusal without moving OK from
// under the pointer, so its release clicks OK and the dialog stays open
// with the reason; the next click on OK, at the same place, closes it with
// the device's scope. A press released beside OK clicks nothing, and the
// refusal it brought does not hold back the next click or Space on OK.
void TestAdvancedEthernetConfig::scopeRefusalOkUnderPointer()
{
    QFETCH(bool, releasedOnOk);
    QFETCH(bool, secondBySpace);

    auto dev = makeDevice("Quennic", "Product_type=OemQuennic|RDMoE=2|Scope=default|Telnet=0");
    auto *node = static_cast<NetworkNode *>(dev.get());
    AdvancedEthernetConfig dlg(node);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    auto *scope = child<QLineEdit>(&dlg, "scope_edit");
    auto *line = child<QLabel>(&dlg, "scopeRefused_lbl");
    auto *ok = child<QDialogButtonBox>(&dlg, "buttonBox")->button(QDialogButtonBox::Ok);
    child<QCheckBox>(&dlg, "telnet_check")->setChecked(true);
    scope->setFocus();
    scope->selectAll();
    typeKeys(scope, QStringLiteral("UPPER"));

    // Events sent to the window go through Qt's search for the widget under the pointer, as real
    // ones do. Sent to the button directly, they would reach it even if it had moved away. The
    // window handle exists once the dialog has been shown.
    QWindow *window = dlg.windowHandle();
    // Both points go from the button to the screen and from there into the window. `beside` lies
    // eight pixels left of OK's edge at half its height; the two checks that follow make sure that
    // one point hits OK and the other does not.
    const QPoint onOk = window->mapFromGlobal(ok->mapToGlobal(ok->rect().center()));
    const QPoint beside = window->mapFromGlobal(ok->mapToGlobal(QPoint(-8, ok->height() / 2)));
    QCOMPARE(dlg.childAt(onOk), ok);
    QVERIFY(dlg.childAt(beside) != ok);
    const QRect okOnScreen(ok->mapToGlobal(QPoint(0, 0)), ok->size());

    // The press alone ends the edit and brings the line. This is the moment the layout could
    // shift, with the button held down and its release still to come.
    QTest::mousePress(window, Qt::LeftButton, {}, onOk);
    QVERIFY(line->isVisible());
    // Had OK moved, the release would land outside it and the click would be lost, so the position
    // is compared on the screen and to the pixel.
    QCOMPARE(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size()), okOnScreen);
    QTest::mouseRelease(window, Qt::LeftButton, {}, releasedOnOk ? onOk : beside);
    QVERIFY(dlg.isVisible());
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QVERIFY(!dlg.changed);
    QCOMPARE(node->getScope(), QStringLiteral("default"));
    QCOMPARE(scope->text(), QStringLiteral("default"));
    QCOMPARE(line->text(),
             QStringLiteral("Scope „UPPER“ nicht übernommen: die Geräte nehmen nur Kleinbuchstaben, Ziffern und "
                            "Bindestriche an, am Ende mindestens zwei Buchstaben (wie „default“). Es bleibt "
                            "„default“."));
    QVERIFY(dlg.rect().contains(QRect(line->mapTo(&dlg, QPoint(0, 0)), line->size())));
    QCOMPARE(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size()), okOnScreen);

    if (secondBySpace) {
        // The press gave OK the focus, and since the release beside it was no click, nothing has
        // sent the focus back to the edit. Space therefore goes to the button.
        QCOMPARE(QApplication::focusWidget(), ok);
        QTest::keyClick(ok, Qt::Key_Space);
    } else {
        QTest::mousePress(window, Qt::LeftButton, {}, onOk);
        QTest::mouseRelease(window, Qt::LeftButton, {}, onOk);
    }
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(node->getScope(), QStringLiteral("default"));
    // The Telnet tick set before the refusal is written now, which shows that the earlier press
    // dropped nothing.
    QCOMPARE(node->getTelnet(), quint8(1));
}

void TestAdvancedEthernetConfig::offInTheUsersLanguage_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("fields");
    QTest::addColumn<bool>("english");
    // The lists with an off item: RDM over Ethernet, its broker, the remote
    // protocol (gateway, rail controller).
    const char *devices[][2] = {{"Quennic", "Product_type=OemQuennic|RDMoE=2|Brokermode=1"},
                                {"Brontel", "Product_type=OemQuvBrontel|BL_remote=0"},
                                {"Caldrix", "Product_type=OemQuvCaldrix|CX_remote=0"}};
    // Three devices in two languages make six rows, named for instance "Quennic, German".
    for (bool english : {false, true}) {
        for (const auto &d : devices)
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(d[0]), english ? "English" : "German")))
                << QString::fromLatin1(d[0]) << QString::fromLatin1(d[1]) << english;
    }
}

// No list of the dialog shows "off" or "OFF" in German: the off item reads
// "aus" (English keeps "off"); the item still stands for the device's 0.
void TestAdvancedEthernetConfig::offInTheUsersLanguage()
{
    QFETCH(QString, cls);
    QFETCH(QString, fields);
    QFETCH(bool, english);
    if (english) {
        translator = new QTranslator;
        QVERIFY(translator->load(QString::fromLatin1(kQm)));
        QCoreApplication::installTranslator(translator);
    }
    auto dev = makeDevice(cls, fields);
    AdvancedEthernetConfig dlg(static_cast<NetworkNode *>(dev.get()));
    const QString off = english ? QStringLiteral("off") : QStringLiteral("aus");
    QStringList offItems;
    // Every list of the dialog is searched, not just the known ones, so a new list with an off
    // item makes the comparison at the end fail until it is added there.
    for (QComboBox *box : dlg.findChildren<QComboBox *>()) {
        for (int i = 0; i < box->count(); ++i) {
            const QString text = box->itemText(i);
            // The German check ignores case and so catches "off" as well as "OFF". In English the
            // item must read exactly "off", because only an equal text gets into the collected
            // list.
            if (!english && text.compare(QLatin1String("off"), Qt::CaseInsensitive) == 0)
                QFAIL(qPrintable(QStringLiteral("%1 shows \"%2\"").arg(box->objectName(), text)));
            // Name and index are kept together, as in "rdmoe_cb:0". The index says that the item
            // still stands for the device's 0 whatever its text.
            if (text == off)
                offItems << box->objectName() + QLatin1Char(':') + QString::number(i);
        }
    }
    // The remote protocol only where the device has one.
    const QStringList expected = cls == QLatin1String("Quennic")
        ? QStringList{"rdmoe_cb:0", "brokermode_cb:0"}
        : QStringList{"rdmoe_cb:0", "brokermode_cb:0", "remoteprot_cb:0"};
    // Both lists are sorted, since the order in which findChildren returns the boxes is not what
    // is tested.
    offItems.sort();
    QStringList sortedExpected = expected;
    sortedExpected.sort();
    QCOMPARE(offItems, sortedExpected);
}

// A scope longer than the packet's field (from a file) is shortened key by
// key with Backspace, and the shortened scope is what OK writes.
void TestAdvancedEthernetConfig::overlongScopeShortened()
{
    // 66 letters and ".com" make 70 characters, six over the limit of 64.
    const QString longScope = QString(66, QLatin1Char('a')) + QStringLiteral(".com");
    auto dev = makeDevice("Quennic", "Product_type=OemQuennic|RDMoE=2|Scope=" + longScope);
    AdvancedEthernetConfig dlg(static_cast<NetworkNode *>(dev.get()));
    auto *scope = child<QLineEdit>(&dlg, "scope_edit");
    QCOMPARE(scope->text(), longScope);
    // Puts the cursor at the end without selecting, so each Backspace takes one character and not
    // the whole text.
    scope->end(false);
    // Six presses take the text from 70 to 64 characters. The steps in between, 69 down to 65, are
    // still over the limit and must be accepted all the same; cutting to 64 at once would fail the
    // first comparison.
    for (int size = 69; size >= 64; --size) {
        QTest::keyClick(scope, Qt::Key_Backspace);
        QCOMPARE(scope->text(), longScope.left(size));
    }
    // Full again: no key adds to it.
    QTest::keyClicks(scope, QStringLiteral("b"));
    // The typed letter must be dropped, neither appended nor put in place of another. The tip then
    // explains the limit, which counts bytes and not characters: an umlaut takes two in UTF-8.
    QCOMPARE(scope->text(), longScope.left(64));
    QCOMPARE(scope->toolTip(), QStringLiteral("Das Feld hält höchstens 64 Bytes; Umlaute und andere Zeichen außerhalb "
                                              "von ASCII belegen je zwei oder mehr."));
    QTest::keyClick(scope, Qt::Key_Return);
    // What is left are 64 times the letter a, since ".com" and two of the letters are gone. That
    // is a scope the devices take, so ending the edit leaves it alone.
    QCOMPARE(scope->text(), longScope.left(64));
    clickOk(&dlg);
    QCOMPARE(static_cast<NetworkNode *>(dev.get())->getScope(), longScope.left(64));
}

// Where every shown control of the dialog is on the screen.
QMap<QString, QRect> controlsOnScreen(QDialog *dlg)
{
    // Keyed by object name, so two snapshots can be compared widget by widget. The positions are
    // on the screen, so a window that moved would show up as well as a control that moved inside
    // it.
    QMap<QString, QRect> at;
    for (QWidget *w : dlg->findChildren<QWidget *>()) {
        // Left out are Qt's internal parts, widgets without a name, and the refusal line itself,
        // which is expected to come and go. Hidden widgets are not recorded, so one that
        // disappears is missing from the later snapshot.
        if (w->isVisible() && !w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"))
            && w->objectName() != QLatin1String("scopeRefused_lbl"))
            at.insert(w->objectName(), QRect(w->mapToGlobal(QPoint(0, 0)), w->size()));
    }
    return at;
}

QStringList moved(const QMap<QString, QRect> &before, const QMap<QString, QRect> &now)
{
    // Goes through the controls of the first snapshot. One that is missing from the second gets an
    // empty rectangle and is reported as gone to 0,0 with size 0x0. One that is new in the second
    // is not reported.
    QStringList out;
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        const QRect there = now.value(it.key());
        if (there != it.value())
            out << QStringLiteral("%1 from %2,%3 %4x%5 to %6,%7 %8x%9")
                       .arg(it.key())
                       .arg(it.value().x()).arg(it.value().y()).arg(it.value().width()).arg(it.value().height())
                       .arg(there.x()).arg(there.y()).arg(there.width()).arg(there.height());
    }
    return out;
}

// The dialog shown, with where OK and every control are on the screen.
struct Shown
{
    // Belongs to the dialog and is valid only as long as that lives. It is kept to check that the
    // widget found at the old place is this very button.
    QPushButton *ok = nullptr;
    QPoint onOk; // OK's centre in the window
    // The snapshot every later one is compared with, taken before the test touches anything.
    QMap<QString, QRect> controls;
    QSize size;
};

Shown showDialog(QDialog &dlg)
{
    dlg.show();
    // QVERIFY returns without a value, which a function returning Shown cannot do, so it sits in a
    // lambda. A failure ends only the lambda and this function goes on; that is why the callers
    // ask currentTestFailed afterwards.
    [&] { QVERIFY(QTest::qWaitForWindowActive(&dlg)); }();
    Shown s;
    s.ok = child<QDialogButtonBox>(&dlg, "buttonBox")->button(QDialogButtonBox::Ok);
    // Worked out after the dialog is shown, because only then is there a window handle and a final
    // layout.
    s.onOk = dlg.windowHandle()->mapFromGlobal(s.ok->mapToGlobal(s.ok->rect().center()));
    s.controls = controlsOnScreen(&dlg);
    s.size = dlg.size();
    return s;
}

// One click where OK was, on whatever is there now: OK, and the dialog
// closes accepted.
void clickWhereOkWas(QDialog &dlg, const Shown &shown)
{
    // Looks up what lies at the remembered point now, instead of using the button directly. If the
    // layout had shifted, another control would be found there and the click would have changed a
    // setting.
    QWidget *there = dlg.childAt(shown.onOk);
    QCOMPARE(there, static_cast<QWidget *>(shown.ok));
    // The point is translated into the coordinates of the widget found. A check that fails here
    // returns only from this helper, so the test has to ask whether it failed before going on.
    QTest::mouseClick(there, Qt::LeftButton, {}, there->mapFrom(&dlg, shown.onOk));
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
}

void TestAdvancedEthernetConfig::controlsStayAfterRefusal_data()
{
    // `refused` is typed first and `taken` afterwards. "buehne-sued" shows that the umlaut name is
    // fine once it is spelled with small ASCII letters and a hyphen.
    QTest::addColumn<QString>("refusedBy"); // "click" on OK, "Return" or "Tab" in the edit
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("taken");
    QTest::newRow("click, upper case, then taken") << "click" << "UPPER" << "studio";
    QTest::newRow("click, umlauts, then taken") << "click" << QStringLiteral("B\u00fchne-S\u00fcd") << "buehne-sued";
    QTest::newRow("Return, upper case, then taken") << "Return" << "UPPER" << "studio";
    QTest::newRow("Tab, upper case, then taken") << "Tab" << "UPPER" << "studio";
}

// A refusal's line shown and gone again leaves every control where it was:
// a scope refused (by the click on OK, Return or Tab), then one the devices
// take typed. Each control is where it was before the refusal, and one
// click where OK was on the screen closes the dialog; the device keeps all
// but the new scope (the receive checksum box under OK's old place among
// them).
void TestAdvancedEthernetConfig::controlsStayAfterRefusal()
{
    QFETCH(QString, refusedBy);
    QFETCH(QString, refused);
    QFETCH(QString, taken);

    auto dev = makeDevice("Quennic", "Product_type=OemQuennic|RDMoE=2|Scope=default|RX_checksum=1|TX_checksum=0|Telnet=0");
    auto *node = static_cast<NetworkNode *>(dev.get());
    // Cloned before the dialog opens and given the new scope, this is the whole expected outcome:
    // every other field must match the device as it was stored.
    const std::unique_ptr<Device> expected(cloneDevice(node));
    static_cast<NetworkNode *>(expected.get())->setScope(taken);
    AdvancedEthernetConfig dlg(node);
    const Shown shown = showDialog(dlg);
    if (QTest::currentTestFailed())
        return;
    auto *scope = child<QLineEdit>(&dlg, "scope_edit");
    auto *line = child<QLabel>(&dlg, "scopeRefused_lbl");
    QWindow *window = dlg.windowHandle();
    const QPoint onOk = shown.onOk;
    const QMap<QString, QRect> &before = shown.controls;
    const QSize size = shown.size;

    scope->setFocus();
    scope->selectAll();
    typeKeys(scope, refused);
    if (refusedBy == QLatin1String("click")) {
        // The press and the release go through the window, so that OK is hit only if it is really
        // under the pointer. For the other rows the key goes to the edit itself.
        QTest::mousePress(window, Qt::LeftButton, {}, onOk);
        QTest::mouseRelease(window, Qt::LeftButton, {}, onOk);
    } else {
        QTest::keyClick(scope, refusedBy == QLatin1String("Return") ? Qt::Key_Return : Qt::Key_Tab);
    }
    QVERIFY(dlg.isVisible());
    QVERIFY(line->isVisible());
    QCOMPARE(scope->text(), QStringLiteral("default"));
    // The line came below: nothing above it moved.
    QVERIFY2(moved(before, controlsOnScreen(&dlg)).isEmpty(), qPrintable(moved(before, controlsOnScreen(&dlg)).join(QLatin1String("; "))));

    // A scope the devices take, typed as a user does: the line goes.
    scope->setFocus();
    scope->selectAll();
    // Typed without Return, so the line must go while the edit is still open. It is the click on
    // OK below that ends the edit and has the scope checked.
    typeKeys(scope, taken);
    QVERIFY(!line->isVisible());
    QVERIFY2(moved(before, controlsOnScreen(&dlg)).isEmpty(), qPrintable(moved(before, controlsOnScreen(&dlg)).join(QLatin1String("; "))));
    // The window grew for the line and must be back to its old size, or every refusal would leave
    // it a little taller.
    QCOMPARE(dlg.size(), size);

    clickWhereOkWas(dlg, shown);
    if (QTest::currentTestFailed())
        return;
    // differences returns a list, so a failure can name the fields and not just say that there are
    // some.
    QCOMPARE(DeviceHelpers::differences(expected.get(), node), QStringList());
    // Already covered by the line above, but named on its own: a click that missed OK could have
    // unticked this box and left the dialog open.
    QCOMPARE(node->getRX_checksum(), quint8(1));
    QCOMPARE(node->getScope(), taken);
}

// RDMnet switched on and off again: its hint line comes and goes, every
// other control stays where it was, and one click where OK was closes the
// dialog with the device as it was.
void TestAdvancedEthernetConfig::controlsStayWithRdmnetHint()
{
    // RDM starts off, so the hint is not part of the first snapshot and the hint's coming and
    // going can both be seen.
    auto dev = makeDevice("Quennic", "Product_type=OemQuennic|RDMoE=0|Scope=default|RX_checksum=1|TX_checksum=0|Telnet=0");
    auto *node = static_cast<NetworkNode *>(dev.get());
    const std::unique_ptr<Device> expected(cloneDevice(node));
    AdvancedEthernetConfig dlg(node);
    const Shown shown = showDialog(dlg);
    if (QTest::currentTestFailed())
        return;
    auto *mode = child<QComboBox>(&dlg, "rdmoe_cb");
    auto *hint = child<QLabel>(&dlg, "rdmhint_lbl");
    const QMap<QString, QRect> &before = shown.controls;
    const QSize size = shown.size;
    QVERIFY(!hint->isVisible());

    // Index 2 is RDMNet, the setting that shows the hint.
    mode->setCurrentIndex(2);
    QVERIFY(hint->isVisible());
    QMap<QString, QRect> now = controlsOnScreen(&dlg);
    // The hint is the one control expected to be new, so it is taken out before the rest is
    // compared.
    now.remove(QStringLiteral("rdmhint_lbl"));
    QVERIFY2(moved(before, now).isEmpty(), qPrintable(moved(before, now).join(QLatin1String("; "))));
    // Unlike the refusal line, the hint must not make the window grow: it has to find its room
    // inside the present size.
    QCOMPARE(dlg.size(), size);

    // Back to the stored setting. The broker mode box is reset on the way, and the final
    // comparison says that this does not reach the device either.
    mode->setCurrentIndex(0);
    QVERIFY(!hint->isVisible());
    QVERIFY2(moved(before, controlsOnScreen(&dlg)).isEmpty(),
             qPrintable(moved(before, controlsOnScreen(&dlg)).join(QLatin1String("; "))));
    QCOMPARE(dlg.size(), size);

    clickWhereOkWas(dlg, shown);
    if (QTest::currentTestFailed())
        return;
    // Setting a value and taking it back counts as no edit, so OK must leave every field as it was
    // stored.
    QCOMPARE(DeviceHelpers::differences(expected.get(), node), QStringList());
}

// Supplies main() with a QApplication, which the widgets need, and runs the slots of the class.
// The include after it is there because the Q_OBJECT classes are defined in this source file and
// not in a header, so their generated code has to be compiled along with it.
QTEST_MAIN(TestAdvancedEthernetConfig)
#include "test_advancedethernetconfig.moc"
