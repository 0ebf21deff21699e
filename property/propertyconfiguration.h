#pragma once

#include <QByteArray>
#include <QDialog>
#include <QHash>
#include <QSet>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class ArtNetLink;
class Device;
class Dravin;
class FileUi;
class FirmwarePage;
class NetworkNode;
class ParameterSet;
class PatchDevice;
class QComboBox;
class QLineEdit;
class QListWidget;
class Ui_PropertyConfiguration;
namespace FieldRows {
struct Row;
}
namespace GreyedControls {
struct Greyed;
}

// The property dialog: every setting of one device on a side bar of pages
// chosen by its product. It only ever edits the objects it is given (the
// main window's editable copies) and sends nothing; on "Abbrechen" every
// device it loaded gets its state at first load back.
class PropertyConfiguration : public QDialog
{
    Q_OBJECT

    friend struct PropertyConfigurationAccess;

public:
    // The sub-dialogs it opens. Each returns whether it changed the device
    // (the port dialog: the edited block when it was accepted). An empty
    // function leaves its button disabled.
    struct SubDialogs
    {
        std::function<std::optional<QByteArray>(QWidget *parent, const QByteArray &block, int port, bool input,
                                                const QString &protocol)>
            port;
        std::function<bool(NetworkNode *device, QWidget *parent)> ethernet;
        std::function<bool(Dravin *device, QWidget *parent)> dimmer;
    };
    // The sub-dialogs the program has; what the constructor starts with.
    static SubDialogs defaultSubDialogs();

    // The two message boxes: the apply warning and the undo question (true
    // for "Ja"). Tests replace them.
    struct Prompts
    {
        std::function<void(QWidget *parent)> nothingChanged;
        std::function<bool(QWidget *parent)> undoQuestion;
        // The dialog for all sub-devices; true when it was accepted.
        std::function<bool(const QList<PatchDevice *> &, const QList<ParameterSet *> &, QWidget *parent)>
            parameterizeAll;
    };
    static Prompts defaultPrompts();
    Prompts prompts;

    // What the device a shown copy stands for reports now (a copy of the
    // listed device): a greyed control's reason names a value the copy holds
    // that the device does not. Empty, or null for a copy: not known.
    void setReportedOf(std::function<std::unique_ptr<Device>(const Device *copy)> of);

    // The dialog's exchanges (the firmware upload) go through `link`, the
    // device list's link, under the opener's lease of port 6454; it
    // outlives the dialog.
    PropertyConfiguration(Device *device, ArtNetLink &link, QWidget *parent = nullptr);
    ~PropertyConfiguration() override;

    void setSubDialogs(const SubDialogs &dialogs);

    // File dialogs and boxes of the XML page; tests hand in their own.
    void setFileUi(std::shared_ptr<FileUi> fileUi);
    // The firmware page's logic (tests set its hooks).
    FirmwarePage *firmwarePage() const { return firmware; }

    void loadDevice(const QString &product);
    bool hasChanges(Device *device);
    void acceptIfKnownProduct();

    Device *currentDevice() const { return current; }
    Device *editedDevice() const { return edited; }
    bool deviceSwitched() const { return switched; }
    // Every device this run has loaded, in the order of first load.
    QList<Device *> loadedDevices() const { return loadOrder; }
    // A device file was read into the device in this run (and not
    // cancelled).
    bool fileLoadedInto(const Device *device) const { return fileDevices.contains(device); }

    // Cancel: every loaded device gets its snapshot of first load back.
    void reject() override;
    // After a configuration file was read into the shown device: "Rückgängig"
    // returns to what the file gave, cancel still to the first load.
    void retakeUndoSnapshot();

signals:
    void nextDevRequested();
    void previousDevRequested();
    // A line for the window's log (an import's file of another device, a
    // refused file).
    void logLine(const QString &line);

public slots:
    void reloadDevice(QObject *device);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void on_Contents_widget_currentChanged(int index);
    void on_Break_edit_editingFinished();
    void on_MAB_edit_editingFinished();
    void on_IP_edit_editingFinished();
    void on_Subnet_edit_editingFinished();
    void on_Gateway_edit_editingFinished();
    void on_DNS_edit_editingFinished();
    void on_PIN_edit_editingFinished();
    void undoChanges();
    void on_Confirm_btn_clicked();
    void on_Back_btn_clicked();
    void on_ipmode_cb_currentTextChanged(const QString &text);
    void showAdvancedEthernet();
    void on_extraparam_btn_clicked();
    void on_dimnumber_cb_currentIndexChanged(int index);
    void on_Dimselect_cb_currentTextChanged(const QString &text);
    void on_joinsetting_check_stateChanged(int state);
    void on_joinaddr_check_stateChanged(int state);
    void on_Firmwaresearch_btn_clicked();
    void on_Update_btn_clicked();
    void on_firminfo_btn_clicked();
    void on_Savexml_btn_clicked();
    void on_Filesearch_btn_clicked();
    void on_syslogip_edit_editingFinished();
    void on_extraconfig_btn_clicked();
    void on_prev_btn_clicked();
    void on_next_btn_clicked();
    void on_Domain_edit_editingFinished();
    void on_device_cb_currentIndexChanged(int index);
    void on_paramnum_spin_valueChanged(int value);
    void on_extrachcnt_edit_editingFinished();
    void on_ttr_edit_editingFinished();
    void on_watchdog_edit_editingFinished();
    void on_extrachStart_spin_valueChanged(int value);
    void on_yokechStart_spin_valueChanged(int value);
    void on_yokebuf_cb_currentIndexChanged(int index);
    void on_extrabuf_cb_currentIndexChanged(int index);
    void on_paramAllDevs_btn_clicked();
    void on_paramsearch_btn_clicked();
    void on_inoutswap_btn_clicked();
    void on_URL_lbl_linkActivated(const QString &link);
    void on_Firmwarelast_btn_clicked();
    void on_devcnt_spin_valueChanged(int value);
    void on_iotype_cb_currentIndexChanged(int index);

private:
    void fitPageWidth();
    // Per loaded device: its snapshots of first load (cancel, undo) and the
    // changed flags, which follow the device from step to step.
    struct DeviceState
    {
        std::unique_ptr<Device> cancelSnapshot;
        std::unique_ptr<Device> undoSnapshot;
        bool subDialogChanged = false;
        bool dimmerChanged = false;
        bool railChanged = false;
    };
    // A widget's state as the form built it.
    struct FormState
    {
        QWidget *widget = nullptr;
        bool keepsVisibility = true;
        bool hidden = false;
        bool disabled = false;
        QHash<QByteArray, QVariant> properties;
        QStringList items;
    };

    void recordFormStates();
    void restoreFormStates();
    void takeSnapshots(Device *device);
    void storeFlags();
    void showFlags();
    void applyRows();
    // Shows a row's value in its widget; a value the widget cannot take is
    // shown as the device's own.
    // `classDefault` is the row's value in an object no reply has filled.
    void showRowValue(const FieldRows::Row &row, QWidget *widget, const QVariant &value, const QVariant &classDefault);
    // A coded row's box: the item of the device's code; `unreported`: the
    // text is the class's default, which no device reported.
    void showCodedValue(const FieldRows::Row &row, QComboBox *combo, const QString &text, bool unreported);
    // Whether a text row's text is one its control takes.
    static bool rowTextLegal(const FieldRows::Row &row, const QString &text);
    // What `reported` holds where the rows of the control `widget` (or of
    // the controls inside it) show another value of `copy`, in words; empty
    // where they agree.
    QString reportedWhereDiffering(const QString &widget, const Device &copy, const Device &reported) const;
    // The reason a greyed control names for the copy shown.
    QString greyedReason(const GreyedControls::Greyed &g, const Device &copy, const Device *reported) const;
    std::function<std::unique_ptr<Device>(const Device *copy)> reportedOf;
    void presentProduct();
    void fillInformation();
    void fillDimmerLists();
    void fillRanging();
    void refreshSubDialogButtons();
    // Change detection and apply through the rows.
    void recordFilled();
    bool rowActive(const QString &widget) const;
    QStringList changedRows() const;
    QVariant widgetValue(const QString &widget) const;
    bool rowChanged(const QString &widget) const;
    void refill();
    void resetRow(const QString &widget);
    // A break (`mab` false) or MAB field's edit ended: taken, taken at the
    // device's step or refused, as the field says.
    void finishTiming(QLineEdit *edit, bool mab);
    // Dimmer channels.
    struct ChannelRecord
    {
        class DimmerSetup *dimmer = nullptr;
        class RelaySetup *relay = nullptr;
        bool optional = false;
    };
    ChannelRecord channelRecord(const QString &kind, int index) const;
    void showChannel(const QString &kind, int index);
    void storeChannel(const QString &kind, int index);
    void recordChannel();
    bool channelEdited() const;
    void fillChannelList(const QString &kind);
    // Rail controller sub-devices.
    PatchDevice *shownSubDevice() const;
    void showSubDevice(int index);
    void rebuildSubDevices(int count);
    bool subDeviceEditable() const;
    void appendItemOnce(class QComboBox *combo, const QString &text);
    void writeLogPopup();
    // A log target the word's target bits cannot hold goes back to the
    // stored one.
    void refuseUnfinishedTarget();
    void title();

    // Device-switched flag, form, current and edited device, product text.
    bool switched = false;
    // A refill of the shown device (after an import): the page stays.
    bool keepPage = false;
    Ui_PropertyConfiguration *ui = nullptr;
    Device *current = nullptr;
    Device *edited = nullptr;
    QString productText;
    bool subDialogChanged = false;
    bool dimmerChanged = false;
    int shownChannel = 0;
    const double levelFactor = 0.39215686274;
    QListWidget *logPopup = nullptr;
    bool railChanged = false;
    QList<PatchDevice *> patchSnapshot;
    // The shown sub-device's record as it was shown.
    std::unique_ptr<PatchDevice> shownSubRecord;
    QList<ParameterSet *> paramSnapshot;
    bool fillComplete = false;
    QString language;

    SubDialogs subDialogs;
    std::shared_ptr<FileUi> fileUi;
    FirmwarePage *firmware = nullptr;
    std::map<const Device *, DeviceState> states;
    // Files whose configuration an import applied (the device as the log
    // named it, the path): Cancel takes them back and says so.
    QList<std::pair<QString, QString>> loadedFiles;
    QSet<const Device *> fileDevices;
    QList<Device *> loadOrder;
    QList<FormState> formStates;
    // Widget values right after a fill (rows) and after a channel was shown.
    QHash<QString, QVariant> filled;
    QHash<QString, QVariant> filledChannel;
    QString shownKind;
    // Held while loads, list rebuilds and undo change widgets: no store.
    bool suppressStore = false;
    QSize spacerSize;
    QSizePolicy spacerPolicy;
    QString behaviourTitle;
};
