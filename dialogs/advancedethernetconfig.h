#pragma once

#include <QDialog>

class NetworkNode;
class RDMDevice;
class Caldrix;
class Brontel;
namespace Ui {
class AdvancedEthernetConfig;
}

// "Erweiterte Ethernet-Eigenschaften": protocols, byte length, Art-Net
// options, RDM over Ethernet with its broker, remote coupling and service
// switches of one device. Works on the caller's editable copy (GUI thread
// only); OK writes into it and reports `changed`, Cancel writes nothing.
// Nothing is sent from here.
class AdvancedEthernetConfig : public QDialog
{
    Q_OBJECT
public:
    AdvancedEthernetConfig(NetworkNode *device, QWidget *parent = nullptr);
    ~AdvancedEthernetConfig() override;

    bool changed = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void on_buttonBox_accepted();
    void on_buttonBox_rejected();
    void on_protlen_edit_textEdited(const QString &text);
    void on_rdmoe_cb_currentIndexChanged(int index);
    void on_brokerIP_edit_editingFinished();
    void on_scope_edit_editingFinished();
    void on_remoteip_edit_editingFinished();
    void on_remoteprot_cb_currentIndexChanged(int index);
    void on_brokermode_cb_currentIndexChanged(int index);

private:
    void loadRemote();
    void loadProtocol();
    void loadRdm();
    void loadByteLength();
    void clampByteLength();
    void writeRemote();
    // Refuses a typed scope the devices do not take: the edit shows the
    // device's again and the line under it says why, until the next key
    // the edit takes. True when it refused.
    bool refuseScope();
    void showScopeRefusal(const QString &reason);
    void fitScopeRefusal(bool shown);
    // OK on a refused scope: the typed one still in the edit, or the one the
    // press on OK itself refused (its focus change ended the edit).
    bool keepOpenOnScope();

    // Writes `value` where it differs from the field and sets `changed`.
    template <typename Object, typename Level, typename T, typename V>
    void store(Object *object, T (Level::*get)() const, void (Level::*set)(const T &), const V &value)
    {
        const T next = T(value);
        if ((object->*get)() != next) {
            (object->*set)(next);
            changed = true;
        }
    }

    Ui::AdvancedEthernetConfig *ui;
    NetworkNode *device;
    // Set only when the product string and the object's class agree.
    RDMDevice *rdmDevice = nullptr;
    Caldrix *railController = nullptr;
    Brontel *gateway = nullptr;
    // What the edits showed after loading; an edit still showing it keeps the
    // device's text. The byte length counts as changed once the user typed.
    QString loadedScope;
    QString loadedBrokerIP;
    QString loadedRemoteIP;
    bool byteLengthEdited = false;
    // The height the refusal line added to the window.
    int lineRoom = 0;
    // The scope edit lost the focus last to a mouse press.
    bool scopeLeftByMouse = false;
    // The refusal came with a mouse press moving the focus to OK; that
    // press's filter turns it into refusedOnOk.
    bool refusedByPress = false;
    // The press on OK in progress brought a refusal: its click keeps the
    // dialog open. Ends with the press's release.
    bool refusedOnOk = false;
};
