// The advanced Ethernet dialog: its form (names, items, ranges, texts, the
// order of OK's two connections) and the dialog on a device copy: what it
// shows, what an untouched OK keeps, what edits write, and that Cancel
// leaves every field as it was.

#include "dialogs/advancedethernetconfig.h"
#include "model/devices/products.h"
#include "tests/core/devicehelpers.h"
#include "ui_advancedethernetconfig.h"

#include <QtTest>

#include <QPushButton>
#include <QTranslator>

#include <memory>

namespace {

constexpr auto kQm = ":/PlexivanceNova_eng_US.qm";

QString tipHtml(const QString &line)
{
    return QStringLiteral("<html><head/><body><p><span style=\" font-size:10pt;\">%1</span></p></body></html>").arg(line);
}

// Device fields by name, for the tables below.
void setField(Device *d, const QString &key, const QString &v)
{
    auto *n = qobject_cast<NetworkNode *>(d);
    auto *r = qobject_cast<RDMDevice *>(d);
    auto *cx = qobject_cast<Caldrix *>(d);
    auto *bl = qobject_cast<Brontel *>(d);
    if (key == "Product_type") d->setProduct_type(v);
    else if (key == "Firmware_vers") d->setFirmware_vers(v.toFloat());
    else if (key == "DOS_ver") { DeviceInfo i = n->getDeviceInfo(); i.setDOS_ver(v); n->setDeviceInfo(i); }
    else if (key == "Protocol") n->setProtocol(v);
    else if (key == "Net_len") n->setNet_len(v.toInt());
    else if (key == "Telnet") n->setTelnet(quint8(v.toInt()));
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
    for (const QString &pair : list.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        setField(d, pair.left(eq), pair.mid(eq + 1));
    }
}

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
    edit->selectAll();
    if (keys.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    else
        QTest::keyClicks(edit, keys);
    QTest::keyClick(edit, Qt::Key_Return);
}

// One user step: "tx:sACN", "len:128", "rdmoe:2", "mode:1", "scope:text",
// "broker:text", "remoteip:text", "remote:0".
void act(QDialog *dlg, const QString &step)
{
    const qsizetype colon = step.indexOf(QLatin1Char(':'));
    const QString what = step.left(colon);
    const QString arg = step.mid(colon + 1);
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
    else
        QFAIL(qPrintable("unknown step " + step));
}

void clickOk(QDialog *dlg)
{
    child<QDialogButtonBox>(dlg, "buttonBox")->button(QDialogButtonBox::Ok)->click();
}

void clickCancel(QDialog *dlg)
{
    child<QDialogButtonBox>(dlg, "buttonBox")->button(QDialogButtonBox::Cancel)->click();
}

// A stored product object with sane defaults for the dialog.
std::unique_ptr<Device> makeDevice(const QString &cls, const QString &fields)
{
    std::unique_ptr<Device> d(DeviceHelpers::make(cls));
    applyFields(d.get(), fields);
    return d;
}


// Named widgets that take the keyboard focus, in focus-chain order: the
// creation order of the form.
QStringList focusChain(QWidget *dialog)
{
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

// The form alone, built into a dialog with the same slots.
class EthernetProbe : public QDialog
{
    Q_OBJECT
public:
    Ui::AdvancedEthernetConfig ui;
    QStringList calls;
    int resultAtAccepted = -1;
    EthernetProbe() { ui.setupUi(this); }

private slots:
    void on_buttonBox_accepted()
    {
        calls << "accepted";
        resultAtAccepted = result();
    }
    void on_buttonBox_rejected() { calls << "rejected"; }
    void on_protlen_edit_textEdited(const QString &) { calls << "protlen"; }
    void on_rdmoe_cb_currentIndexChanged(int) { calls << "rdmoe"; }
    void on_brokerIP_edit_editingFinished() { calls << "brokerIP"; }
    void on_scope_edit_editingFinished() { calls << "scope"; }
    void on_remoteip_edit_editingFinished() { calls << "remoteip"; }
    void on_remoteprot_cb_currentIndexChanged(int) { calls << "remoteprot"; }
    void on_brokermode_cb_currentIndexChanged(int) { calls << "brokermode"; }
};

class TestAdvancedEthernetConfig : public QObject
{
    Q_OBJECT
private slots:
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
    void railControllerTelnet();

private:
    QTranslator *translator = nullptr;
};

void TestAdvancedEthernetConfig::cleanup()
{
    if (translator) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
        translator = nullptr;
    }
}

void TestAdvancedEthernetConfig::formWidgets_data()
{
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
    };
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
    QCOMPARE(QString::fromLatin1(w->metaObject()->className()), cls);
    QCOMPARE(w->parentWidget()->objectName(), parent);
    if (auto *l = qobject_cast<QLabel *>(w))
        QCOMPARE(l->text(), text);
    else if (auto *b = qobject_cast<QAbstractButton *>(w))
        QCOMPARE(b->text(), text);
    else if (auto *g = qobject_cast<QGroupBox *>(w))
        QCOMPARE(g->title(), text);
    QVERIFY(!w->isHidden());
    QVERIFY(w->isEnabled());
}

void TestAdvancedEthernetConfig::formItemsAndRanges()
{
    EthernetProbe probe;
    auto items = [](QComboBox *b) {
        QStringList out;
        for (int i = 0; i < b->count(); ++i)
            out << b->itemText(i);
        return out;
    };
    QCOMPARE(items(probe.ui.rdmoe_cb), QStringList({"OFF", "Art-Net RDM", "RDMNet"}));
    QCOMPARE(items(probe.ui.brokermode_cb), QStringList({"OFF", "IP/Port", "mDNS"}));
    for (QComboBox *b : {probe.ui.txprot_cb, probe.ui.rxprot_cb, probe.ui.remoteprot_cb, probe.ui.artnet2_cb, probe.ui.autospeed_cb})
        QCOMPARE(b->count(), 0);
    QCOMPARE(probe.ui.rdmoe_cb->currentIndex(), 0);
    QCOMPARE(probe.ui.brokermode_cb->currentIndex(), 0);

    QCOMPARE(probe.ui.remotetmo_spin->minimum(), 1);
    QCOMPARE(probe.ui.remotetmo_spin->maximum(), 99);
    QCOMPARE(probe.ui.remotetmo_spin->suffix(), QStringLiteral("s"));
    QCOMPARE(probe.ui.remotetmo_spin->value(), 1);
    QCOMPARE(probe.ui.artnet3_spin->minimum(), 0);
    QCOMPARE(probe.ui.artnet3_spin->maximum(), 99);
    QCOMPARE(probe.ui.brokerport_spin->maximum(), 65535);
    QCOMPARE(probe.ui.brokerport_spin->value(), 0);
    QCOMPARE(probe.ui.protlen_edit->maxLength(), 3);
    QCOMPARE(probe.ui.scope_edit->maxLength(), 64);
    QCOMPARE(probe.ui.scope_edit->placeholderText(), QStringLiteral("Scope"));
    QCOMPARE(probe.ui.brokerIP_edit->placeholderText(), QStringLiteral("Broker IP"));
    QCOMPARE(probe.ui.remoteip_edit->placeholderText(), QStringLiteral("Remote IP"));
    QCOMPARE(probe.ui.remoteip_edit->toolTip(), tipHtml("IPv4-Adresse für die Nebenpultkopplung "));
    QCOMPARE(probe.ui.rdmhint_lbl->font().pointSize(), 9);
    QCOMPARE(probe.ui.RDMoE_group->maximumHeight(), 96);
    // The Art-Net group takes its content's height: no fixed minimum below it.
    QCOMPARE(probe.ui.groupBox_2->minimumHeight(), 0);
    for (QCheckBox *c : probe.findChildren<QCheckBox *>())
        QVERIFY(!c->isChecked());
    QCOMPARE(probe.ui.gridLayout_2->rowMinimumHeight(0), 60);
    QCOMPARE(probe.ui.gridLayout_2->rowMinimumHeight(1), 80);
    QCOMPARE(probe.ui.gridLayout_2->rowMinimumHeight(2), 90);
    // Labels over the protocol boxes as the form has them.
    int row, col, rs, cs;
    probe.ui.gridLayout->getItemPosition(probe.ui.gridLayout->indexOf(probe.ui.label), &row, &col, &rs, &cs);
    QCOMPARE(col, 0);
    probe.ui.gridLayout->getItemPosition(probe.ui.gridLayout->indexOf(probe.ui.txprot_cb), &row, &col, &rs, &cs);
    QCOMPARE(col, 0);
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
    QCOMPARE(probe.minimumSize(), probe.layout()->totalMinimumSize());
    QVERIFY(probe.minimumHeight() > 0);
    QCOMPARE(probe.font().family(), QStringLiteral("Arial"));
    QCOMPARE(probe.font().pointSize(), 11);
    QCOMPARE(probe.windowTitle(), QStringLiteral("Erweiterte Ethernet-Eigenschaften"));
}

void TestAdvancedEthernetConfig::formOkAcceptsFirst()
{
    EthernetProbe probe;
    probe.ui.buttonBox->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(probe.calls, QStringList{"accepted"});
    QCOMPARE(probe.resultAtAccepted, int(QDialog::Accepted));
    EthernetProbe other;
    other.ui.buttonBox->button(QDialogButtonBox::Cancel)->click();
    QCOMPARE(other.calls, QStringList{"rejected"});
    QCOMPARE(other.result(), int(QDialog::Rejected));
}

void TestAdvancedEthernetConfig::formEnglish_data()
{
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
    QTest::newRow("same: label_8") << "label_8" << "Remote Timeout" << false;
    QTest::newRow("same: dnsdisc") << "dnsdisc_check" << "DNS Service Discovery" << false;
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
    translator = new QTranslator;
    QVERIFY(translator->load(QString::fromLatin1(kQm)));
    QCoreApplication::installTranslator(translator);
    EthernetProbe probe;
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
}

void TestAdvancedEthernetConfig::cancelCaptionAndItems()
{
    for (const bool english : {false, true}) {
        if (english) {
            translator = new QTranslator;
            QVERIFY(translator->load(QString::fromLatin1(kQm)));
            QCoreApplication::installTranslator(translator);
        }
        auto dev = makeDevice("Quennic", "Product_type=OemQuennic");
        AdvancedEthernetConfig dlg(static_cast<NetworkNode *>(dev.get()));
        QCOMPARE(child<QDialogButtonBox>(&dlg, "buttonBox")->button(QDialogButtonBox::Cancel)->text(),
                 english ? QStringLiteral("Cancel") : QStringLiteral("Abbrechen"));
        QCOMPARE(child<QComboBox>(&dlg, "artnet2_cb")->itemText(0), english ? QStringLiteral("none") : QStringLiteral("keine"));
        QCOMPARE(child<QComboBox>(&dlg, "autospeed_cb")->itemText(1), english ? QStringLiteral("manual") : QStringLiteral("manuell"));
        QCOMPARE(child<QComboBox>(&dlg, "txprot_cb")->count(), 5);
        cleanup();
    }
}

// One row per case: the class and stored fields, the user's steps, then
// the fields OK must have written (everything else must stay) and
// `changed`. Every row is also run with Cancel, which must keep every field.
void TestAdvancedEthernetConfig::dialog_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("changed");

    const QString q = "Product_type=OemQuennic|";
    QTest::newRow("sACN untouched") << "Quennic" << q + "Protocol=sACN" << QStringList{} << "" << false;
    QTest::newRow("pair untouched") << "Quennic" << q + "Protocol=Art-Net;sACN" << QStringList{} << "" << false;
    QTest::newRow("send sACN on a pair") << "Quennic" << q + "Protocol=Art-Net;sACN" << QStringList{"tx:sACN"}
                                         << "Protocol=sACN" << true;
    QTest::newRow("receive sACN") << "Quennic" << q + "Protocol=Art-Net" << QStringList{"rx:sACN"} << "Protocol=Art-Net;sACN" << true;
    QTest::newRow("GMA1 kept") << "Quennic" << q + "Protocol=GMA1" << QStringList{} << "" << false;
    QTest::newRow("empty protocol kept") << "Quennic" << q + "Protocol=" << QStringList{} << "" << false;
    QTest::newRow("GMA2 on a rail controller") << "Caldrix" << "Product_type=OemQuvCaldrix|Telnet=1|Protocol=Art-Net;GMA2"
                                               << QStringList{} << "" << false;
    QTest::newRow("byte length 1,2,8") << "Quennic" << q + "Net_len=512" << QStringList{"len:128"} << "Net_len=128" << true;
    QTest::newRow("byte length 600") << "Quennic" << q + "Net_len=512" << QStringList{"len:600"} << "Net_len=512" << false;
    QTest::newRow("byte length cleared") << "Quennic" << q + "Net_len=512" << QStringList{"len:"} << "Net_len=2" << true;
    QTest::newRow("scope accepted") << "Quennic" << q + "RDMoE=2|Scope=default" << QStringList{"scope:my-scope.local"}
                                    << "Scope=my-scope.local" << true;
    QTest::newRow("scope capital reset") << "Quennic" << q + "RDMoE=2|Scope=default" << QStringList{"scope:Default"} << "" << false;
    QTest::newRow("scope digit reset") << "Quennic" << q + "RDMoE=2|Scope=default" << QStringList{"scope:scope1"} << "" << false;
    QTest::newRow("scope short reset") << "Quennic" << q + "RDMoE=2|Scope=default" << QStringList{"scope:abc"} << "" << false;
    QTest::newRow("scope emptied") << "Quennic" << q + "RDMoE=2|Scope=default" << QStringList{"scope:"} << "Scope=" << true;
    QTest::newRow("broker 256 reset") << "Quennic" << q + "RDMoE=2|Brokermode=1|Broker_IP=10.0.0.5"
                                      << QStringList{"broker:192.168.1.256"} << "" << false;
    QTest::newRow("broker 1.2.3 reset") << "Quennic" << q + "RDMoE=2|Brokermode=1|Broker_IP=10.0.0.5"
                                        << QStringList{"broker:1.2.3"} << "" << false;
    QTest::newRow("broker emptied reset") << "Quennic" << q + "RDMoE=2|Brokermode=1|Broker_IP=10.0.0.5"
                                          << QStringList{"broker:"} << "" << false;
    QTest::newRow("broker leading zeros as typed") << "Quennic" << q + "RDMoE=2|Brokermode=1|Broker_IP=10.0.0.5"
                                                   << QStringList{"broker:010.001.000.009"} << "Broker_IP=010.001.000.009" << true;
    QTest::newRow("to RDMNet keeps broker") << "Quennic" << q + "RDMoE=0|Brokermode=1|Broker_port=5569|Broker_IP=10.0.0.5|Scope=lights.local"
                                            << QStringList{"rdmoe:2"} << "RDMoE=2" << true;
    QTest::newRow("Art-Net RDM to RDMNet keeps broker")
        << "Quennic" << q + "RDMoE=1|Brokermode=2|Broker_port=5569|Broker_IP=10.0.0.5|Scope=lights.local"
        << QStringList{"rdmoe:2"} << "RDMoE=2" << true;
    QTest::newRow("RDMNet to OFF keeps broker") << "Quennic" << q + "RDMoE=2|Brokermode=1|Broker_port=5569|Broker_IP=10.0.0.5"
                                               << QStringList{"rdmoe:0"} << "RDMoE=0" << true;
    QTest::newRow("broker port edit") << "Quennic" << q + "RDMoE=2|Brokermode=1|Broker_port=5569" << QStringList{"port:8888"}
                                      << "Broker_port=8888" << true;
    QTest::newRow("gateway Nexus to off") << "Brontel" << "Product_type=OemQuvBrontel|BL_remote=2|RemoteTimeout=30|RemoteIP=2.0.0.9"
                                          << QStringList{"remote:0"} << "BL_remote=0" << true;
    QTest::newRow("gateway remote address cleared")
        << "Brontel" << "Product_type=OemQuvBrontel|BL_remote=1|RemoteTimeout=30|RemoteIP=2.0.0.9"
        << QStringList{"remoteip:192.168.1.256"} << "RemoteIP=" << true;
    QTest::newRow("rail controller remote on") << "Caldrix" << "Product_type=OemQuvCaldrix|Telnet=1|CX_remote=0|RemoteTimeout=10"
                                               << QStringList{"remote:1", "remoteip:2.0.0.7"} << "CX_remote=1|RemoteIP=2.0.0.7" << true;
    QTest::newRow("rail controller untouched") << "Caldrix" << "Product_type=OemQuvCaldrix|Telnet=1|CX_remote=1|RemoteTimeout=10|RemoteIP=2.0.0.7"
                                               << QStringList{} << "" << false;
    // Values outside their lists are kept, not written as -1 or 1.
    QTest::newRow("Art-Net 2 scheme 7 kept") << "Quennic" << q + "Artnet2ip_index=7" << QStringList{} << "" << false;
    QTest::newRow("rail controller remote 3 kept") << "Caldrix" << "Product_type=OemQuvCaldrix|Telnet=1|CX_remote=3"
                                                   << QStringList{} << "" << false;
    QTest::newRow("chprio hidden at 2.11") << "Quennic" << q + "Firmware_vers=2.11|ChPrio=1" << QStringList{} << "" << false;
    QTest::newRow("chprio shown at 2.12") << "Quennic" << q + "Firmware_vers=2.12|ChPrio=1" << QStringList{} << "" << false;
    // The product string names a class the object is not.
    QTest::newRow("NetworkNode as rail controller") << "NetworkNode" << "Product_type=OemQuvCaldrix|Telnet=1|Protocol=sACN"
                                                    << QStringList{"tx:Art-Net"} << "Protocol=Art-Net;sACN" << true;
    QTest::newRow("RDMDevice as gateway") << "RDMDevice" << "Product_type=OemQuvBrontel|RDMoE=2|Brokermode=1" << QStringList{}
                                          << "" << false;
    QTest::newRow("NetworkNode as gateway RDMoE step") << "NetworkNode" << "Product_type=OemQuvBrontel" << QStringList{"rdmoe:2"}
                                                       << "" << false;
}

void TestAdvancedEthernetConfig::dialog()
{
    QFETCH(QString, cls);
    QFETCH(QString, stored);
    QFETCH(QStringList, steps);
    QFETCH(QString, written);
    QFETCH(bool, changed);

    auto dev = makeDevice(cls, stored);
    std::unique_ptr<Device> before(cloneDevice(dev.get()));

    {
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
    QCOMPARE(dlg.changed, changed);

    std::unique_ptr<Device> expected(cloneDevice(before.get()));
    applyFields(expected.get(), written);
    if (!DeviceHelpers::sameFields(dev.get(), expected.get())) {
        auto *n = qobject_cast<NetworkNode *>(dev.get());
        qWarning() << "Protocol" << n->getProtocol() << "Net_len" << n->getNet_len() << "Broker" << n->getBrokermode()
                   << n->getBroker_port() << n->getBroker_IP() << n->getScope();
        QFAIL("fields differ from what the row expects");
    }
}

void TestAdvancedEthernetConfig::byteLengthTyping_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("whileTyping");
    QTest::addColumn<QString>("finished");
    QTest::newRow("1,2,8") << "128" << "128" << "128";
    QTest::newRow("600") << "600" << "600" << "512";
    QTest::newRow("1") << "1" << "1" << "2";
    QTest::newRow("0") << "0" << "0" << "2";
    QTest::newRow("letter") << "a" << "" << "2";
    QTest::newRow("digits among letters") << "1x2y8" << "128" << "128";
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
    QTest::keyClicks(edit, keys);
    QCOMPARE(edit->text(), whileTyping);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(edit->text(), finished);
    // OK clamps again, whatever the field holds.
    edit->setText(QStringLiteral("999"));
    clickOk(&dlg);
    QCOMPARE(static_cast<NetworkNode *>(dev.get())->getNet_len(), 512);
}

void TestAdvancedEthernetConfig::visibility_data()
{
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
    QTest::newRow("RDMoE 2, mDNS") << "Quennic" << q + "RDMoE=2|Brokermode=2" << QStringList{} << QStringList{"rdmhint_lbl"}
                                   << QStringList{"brokerIP_edit", "brokerport_spin", "brokerport_lbl"} << QStringList{} << "mDNS";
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
    QTest::newRow("RDMoE 0 with IP/Port, to RDMNet and back")
        << "Quennic" << q + "RDMoE=0|Brokermode=1" << QStringList{"rdmoe:2", "rdmoe:0"} << QStringList{}
        << QStringList{"brokerIP_edit", "brokerport_spin", "brokerport_lbl", "rdmhint_lbl"}
        << QStringList{"brokermode_cb", "brokerIP_edit"} << "OFF";
    QTest::newRow("RDMNet then OFF") << "Quennic" << q + "RDMoE=2|Brokermode=1" << QStringList{"rdmoe:0"} << QStringList{}
                                     << QStringList{"rdmhint_lbl", "brokerIP_edit"}
                                     << QStringList{"brokermode_cb", "brokerIP_edit", "scope_edit", "brokerport_spin"} << "OFF";
    QTest::newRow("gateway Nexus") << "Brontel" << "Product_type=OemQuvBrontel|BL_remote=2"
                                   << QStringList{} << QStringList{"label_7", "remoteprot_cb", "label_8", "remotetmo_spin", "remoteip_edit"}
                                   << QStringList{} << QStringList{} << "OFF";
    QTest::newRow("gateway Nexus to off") << "Brontel" << "Product_type=OemQuvBrontel|BL_remote=2" << QStringList{"remote:0"}
                                          << QStringList{"label_7", "remoteprot_cb"} << QStringList{"label_8", "remotetmo_spin", "remoteip_edit"}
                                          << QStringList{} << "OFF";
    QTest::newRow("rtems shows FTP and priorities") << "Brontel" << "Product_type=OemQuvBrontel|DOS_ver=rtems 4.11|Firmware_vers=2.06"
                                                    << QStringList{} << QStringList{"ftp_check", "channelprio_check"} << QStringList{}
                                                    << QStringList{} << "OFF";
    QTest::newRow("no rtems") << "Brontel" << "Product_type=OemQuvBrontel|Firmware_vers=2.06" << QStringList{} << QStringList{}
                              << QStringList{"ftp_check", "channelprio_check"} << QStringList{} << "OFF";
    QTest::newRow("NetworkNode carrying the rail controller's name")
        << "NetworkNode" << "Product_type=OemQuvCaldrix|Telnet=1" << QStringList{} << QStringList{}
        << QStringList{"label_7", "remoteprot_cb", "brokerIP_edit"} << QStringList{"rdmoe_cb", "brokermode_cb", "scope_edit", "brokerport_spin"}
        << "OFF";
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
    for (const QString &n : shown)
        QVERIFY2(!dlg.findChild<QWidget *>(n)->isHidden(), qPrintable(n));
    for (const QString &n : hidden)
        QVERIFY2(dlg.findChild<QWidget *>(n)->isHidden(), qPrintable(n));
    for (const QString &n : disabled)
        QVERIFY2(!dlg.findChild<QWidget *>(n)->isEnabled(), qPrintable(n));
    QCOMPARE(child<QComboBox>(&dlg, "brokermode_cb")->currentText(), modeText);
}

void TestAdvancedEthernetConfig::railControllerTelnet()
{
    auto dev = makeDevice("Caldrix", "Product_type=OemQuvCaldrix|Telnet=0");
    AdvancedEthernetConfig dlg(static_cast<NetworkNode *>(dev.get()));
    QCheckBox *telnet = child<QCheckBox>(&dlg, "telnet_check");
    QVERIFY(telnet->isChecked());
    QVERIFY(!telnet->isEnabled());
    QVERIFY(telnet->toolTip().endsWith(QStringLiteral(" (Bei CX immer an)")));
    QVERIFY(child<QComboBox>(&dlg, "txprot_cb")->findText("GMA2") >= 0);
    clickOk(&dlg);
    QVERIFY(dlg.changed);
    QCOMPARE(static_cast<Caldrix *>(dev.get())->getTelnet(), quint8(1));
}

void TestAdvancedEthernetConfig::formFocusOrder()
{
    EthernetProbe probe;
    QCOMPARE(focusChain(&probe), QStringList({"txprot_cb", "remotetmo_spin", "rxprot_cb", "remoteip_edit", "remoteprot_cb", "protlen_edit", "autospeed_cb", "brokerIP_edit", "rdmoe_cb", "scope_edit", "brokermode_cb", "brokerport_spin", "telnet_check", "artnet3_spin", "artnet2_cb", "artbroad_check", "artnet4_check", "acndraft_check", "ftp_check", "rxchecksum_check", "txchecksum_check", "dnsdisc_check", "channelprio_check"}));
}

QTEST_MAIN(TestAdvancedEthernetConfig)
#include "test_advancedethernetconfig.moc"
