#pragma once

#include "app/core/appsession.h"
#include "model/discovery/devicelist.h"
#include "model/devices/producttable.h"
#include "model/wire/artaddress.h"
#include "model/devices/devicekey.h"
#include "monitor/core/devicepage.h"
#include "monitor/core/editablecopies.h"
#include "rdm/core/rdmcontroller.h"
#include "monitor/core/portlease.h"
#include "pages/core/shownportgroups.h"
#include "transfer/core/transfercontroller.h"
#include "transfer/core/transferplan.h"
#include "transfer/core/comparecontroller.h"

#include <QDeadlineTimer>
#include <QFrame>
#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QNetworkAccessManager>
#include <QPoint>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ArtNetLink;
class CueDialogs;
class FileUi;
class MessageBoxRunner;
class PropertyDialogRunner;

class QCloseEvent;
class QMenu;
class QMouseEvent;
class QMessageBox;
class QNetworkReply;
class QRegularExpressionValidator;
class QSignalMapper;
class QThread;
class QTranslator;
class QTreeWidgetItem;
class PropertyConfiguration;
class Ui_MainFrame;
class PortDialogs;
struct PortPageLayout;
struct DeviceRow;
struct TreeFilter;
enum class OfflineModel;

// The program's one main window. It builds the session over the link it is
// given (app/core/appsession.h: the link, the device list, the controllers
// of polling, edits, transfer, comparison, identify and RDM, the copies of
// the program settings and the tree's bookkeeping), connects its widgets to
// them and keeps what only the window shows: the tree, the pages, the log
// pane and the update request.
//
// Tests reach it through its public API only: session(), form() and the
// dialog seams below (tests/gui/mainframeaccess.h is a thin helper over
// them).
//
// Its slots are in app/, one mainframe_*.cpp per subsystem.
class MainFrame : public QMainWindow
{
    Q_OBJECT

public:
    // Everything the window sends and reads goes through `link` (the real
    // one from `main`, a fake one in tests), which outlives the window.
    MainFrame(ArtNetLink &link, QTranslator *translator, QWidget *parent = nullptr);
    ~MainFrame() override;

    // The window's run-time state without widgets: the link, the device
    // list, the controllers, the copies of the program settings and the
    // tree's bookkeeping (app/core/appsession.h).
    AppSession &session() { return *appSession; }
    // The Designer form (forms/mainframe.ui): for tests and the context
    // help, which find widgets by their place in it.
    Ui_MainFrame &form() { return *ui; }

    // A log-pane line: prefix, time, and the message as plain text.
    void appendLogLine(const QString &message);
    // The same for several lines in one change of the pane (one layout
    // pass instead of one per line): same lines, same order, same escaping.
    void appendLogLines(const QStringList &messages);

    // Editable copies, pending changes and the device page
    // (app/mainframe_pending.cpp, app/mainframe_page.cpp,
    // app/mainframe_pageopen.cpp).
    using PendingEdit = EditSession::Edit;
    // Run by every editor after it changed a copy: marks the copy's entry
    // and shows the pending label with Update and Discard; `logEdit` also
    // writes the "wurde angepasst." line.
    // Returns whether the copy holds a change for its device after the edit.
    bool presentPendingChanges(const EditSession::CopyHandle &copy, PendingEdit edit, bool logEdit = false);

    // The translator the language switch loads into (null in some tests).
    QTranslator *translator() const { return appTranslator; }
    // The update check's requests (app/mainframe_update.cpp).
    QNetworkAccessManager &networkManager() { return updateNetwork; }
    // Context help (app/mainframe_help.cpp): the mode and its popup window.
    bool inHelpMode() const { return helpMode; }
    QFrame *contextHelpPopup() const { return helpPopup; }
    // Set while the window fills the page: the widgets' own handlers then
    // change nothing. The fills set and restore it; tests set it to show
    // that guard.
    bool isFillingUi() const { return fillingUi; }
    void setFillingUi(bool filling) { fillingUi = filling; }
    // Buttons whose function this build does not have (never enabled).
    const QSet<const QWidget *> &unbuiltButtons() const { return unbuilt; }

    // The open property dialog and its step targets (app/mainframe_property.cpp,
    // app/mainframe_tree.cpp): while set, the tree's steps remap the mappers
    // to the neighbours' copies. showPropertyConf sets them for its dialog
    // and clears them at its end.
    bool isPropertyDialogOpen() const { return propertyDialogOpen; }
    void setPropertySteps(QSignalMapper *next, QSignalMapper *previous)
    {
        mapperNext = next;
        mapperPrev = previous;
        propertyDialogOpen = true;
    }
    void clearPropertySteps()
    {
        mapperNext = nullptr;
        mapperPrev = nullptr;
        propertyDialogOpen = false;
    }

    // The seams of the window's modal boxes (name edits, offline devices,
    // device commands), the property dialog and the advanced port dialogs;
    // tests answer them, the program keeps the real ones (created on first
    // use; null puts the real one back).
    void setMessageBoxRunner(std::shared_ptr<MessageBoxRunner> runner) { messageBoxes = std::move(runner); }
    void setPropertyDialogRunner(std::shared_ptr<PropertyDialogRunner> runner) { propertyDialogs = std::move(runner); }
    void setPortDialogs(std::shared_ptr<PortDialogs> dialogs) { portDialogs = std::move(dialogs); }

    // Texts the window sets outside its form, again after a language switch.
    void retranslateDynamicTexts();

    // The following member functions are declared here for the subsystems
    // that define them (editable copies, RDMnet, configuration transfer and
    // comparison); none of them is called before it is defined. Past the
    // window a copy travels as its handle; getEditableCopy is the editors'
    // door (EditSession::copyFor: a copy handed back comes back as it is).
    Device *getEditableCopy(Device *device);
    void revertPendingChanges();
    void startRdmnet();
    void sendDeviceConfig(QList<EditSession::CopyHandle> copies);
    bool settingsDiffer(const EditSession::CopyHandle &copy);
    bool portsDiffer(const EditSession::CopyHandle &copy);
    bool gatewayPortsDiffer(const EditSession::CopyHandle &copy);
    bool busSettingsDiffer(const EditSession::CopyHandle &copy);
    bool dimmerSettingsDiffer(const EditSession::CopyHandle &copy);

    // Port 6454 for code that talks to devices directly (property dialog,
    // advanced port dialogs, patch editor, firmware upload): while a lease
    // lives, no cycle runs and the discovery socket is closed (taking the
    // first one waits for the poll thread); dropping the last one lets
    // polling bind and run again. Leases nest (app/mainframe_refresh.cpp).
    std::unique_ptr<PortLease> leasePort();
    // Whether the full reply of the listed device with this id was ever
    // decoded: no maker packet goes to a device before that.
    bool makerReplyDecoded(DeviceId id);
    bool isPortLent() { return poll().isPortLent(); }

    // Low level: no cycle follows the running one until resumePolling,
    // which starts the thread again (never while a lease lives). Neither
    // touches polling while phantom mode has paused it. Dialogs take a
    // lease instead.
    void suspendPolling();
    void resumePolling();

signals:
    // The property dialog has given back the device list's socket.
    void bindRequested();

public slots:
    // Frame (app/mainframe.cpp, app/mainframe_sacn.cpp).
    void ACNsenderClosed();
    void moveToNextPortconf();
    void moveToPreviousPortconf();

    // Context help and About (app/mainframe_help.cpp).
    void switchHelpMode();
    void showAbout();
    // Update check (app/mainframe_update.cpp).
    void checkVersion();
    void fileDownloaded(QNetworkReply *pReply);
    // Program settings (app/mainframe_config.cpp).
    void showProgramConfig();

    // Polling (app/mainframe_refresh.cpp; the session's PollController runs it).
    void startRefresh();
    void performRefresh();
    void stopRefresh();
    // Device tree (app/mainframe_tree.cpp).
    void moveToNextEntry();
    void moveToPreviousEntry();
    void ShowContextMenu(QPoint position);
    // Offline devices (app/mainframe_insert.cpp); removing one entry
    // (app/mainframe_tree.cpp).
    void insertQN(int rev);
    void insertQNPSU(int rev);
    void insertDV(int rev);
    void insertBL(int rev);
    void insertRM();
    void insertCX();
    void removeEntry();
    // Device commands and the property dialog (app/mainframe_view.cpp).
    void refreshLongname();
    void runTimeSync();
    void showPropertyConf();
    // RDM table (app/mainframe_rdm.cpp).
    void RefreshRDMList();

    // Conflicts of compare mode (app/mainframe_compare.cpp).
    void resolveDisparity(QTreeWidgetItem *item, int col);

    // Buffer page of the rail controller (app/mainframe_pageopen.cpp).
    void Bufferchange();

    // RDM commands (app/mainframe_rdm.cpp): forward to the session's
    // RdmController.
    void SetStartAddressRDM();
    void SetNameRDM();
    void SetPersonalityRDM(int pers);
    void setIdentModeRDM();

protected:
    bool event(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private slots:
    void adapterChosen(QString name);
    void on_BaseInfo_table_cellDoubleClicked(int row, int column);
    void on_actionsendACN_triggered();
    void on_actionreceiveACN_triggered();

    // Device-list files (app/mainframe_files.cpp).
    void on_actionsavelist_triggered();
    void on_actionloadlist_triggered();

    // Device tree and device page (app/mainframe_view.cpp,
    // app/mainframe_insert.cpp, app/mainframe_tree.cpp,
    // app/mainframe_refresh.cpp).
    void on_Device_tree_currentItemChanged(QTreeWidgetItem *current, QTreeWidgetItem *previous);
    void on_sort_cb_currentIndexChanged(int index);
    void on_devtype_cb_currentIndexChanged(int index);
    void on_devlocation_cb_currentIndexChanged(int index);
    void on_devlocation_cb_highlighted(int index);
    void on_Properties_btn_clicked();
    void on_Discard_btn_clicked();
    void on_Ident_btn_clicked();
    void on_Default_btn_clicked();
    void on_Reset_btn_clicked();
    void on_BaseInfo_table_cellChanged(int row, int column);
    void on_actionQuennic_1_triggered();
    void on_actionQuennic_2_triggered();
    void on_actionQuennicPSU_1_triggered();
    void on_actionQuennicPSU_2_triggered();
    void on_actionDravin_2_triggered();
    void on_actionDravin_3_triggered();
    void on_actionDravin_WM_triggered();
    void on_actionQuennicRM_triggered();
    void on_actionBrontel_1_triggered();
    void on_actionBrontel_2_triggered();
    void on_actionCaldrix_triggered();
    void on_actionDeleteList_triggered();
    void on_actionphantommode_toggled(bool checked);
    void on_RDMNet_table_cellClicked(int row, int column);

    // Configuration transfer (app/mainframe_transfer.cpp).
    void on_Update_btn_clicked();

    // Port pages (app/mainframe_portpage.cpp): each slot forwards to the
    // page's row edit. The four-port nodes.
    void on_Port1_check_stateChanged(int state);
    void on_Port2_check_stateChanged(int state);
    void on_Port3_check_stateChanged(int state);
    void on_Port4_check_stateChanged(int state);
    void on_Uni1_edit_editingFinished();
    void on_Uni2_edit_editingFinished();
    void on_Uni3_edit_editingFinished();
    void on_Uni4_edit_editingFinished();
    void on_RDM1_check_stateChanged(int state);
    void on_RDM2_check_stateChanged(int state);
    void on_RDM3_check_stateChanged(int state);
    void on_RDM4_check_stateChanged(int state);
    void on_Port1_btn_clicked();
    void on_Port2_btn_clicked();
    void on_Port3_btn_clicked();
    void on_Port4_btn_clicked();

    // The rail-mount node.
    void on_rm1to6_btn_clicked();
    void on_rm7to12_btn_clicked();
    void on_rm13_btn_clicked();
    void on_rmport1_check_stateChanged(int state);
    void on_rmport2_check_stateChanged(int state);
    void on_rmport3_check_stateChanged(int state);
    void on_rmport4_check_stateChanged(int state);
    void on_rmport5_check_stateChanged(int state);
    void on_rmport6_check_stateChanged(int state);
    void on_rminout1_cb_currentIndexChanged(int index);
    void on_rminout2_cb_currentIndexChanged(int index);
    void on_rminout3_cb_currentIndexChanged(int index);
    void on_rminout4_cb_currentIndexChanged(int index);
    void on_rminout5_cb_currentIndexChanged(int index);
    void on_rminout6_cb_currentIndexChanged(int index);
    void on_rmport1_edit_editingFinished();
    void on_rmport2_edit_editingFinished();
    void on_rmport3_edit_editingFinished();
    void on_rmport4_edit_editingFinished();
    void on_rmport5_edit_editingFinished();
    void on_rmport6_edit_editingFinished();
    void on_rmrdm1_check_stateChanged(int state);
    void on_rmrdm2_check_stateChanged(int state);
    void on_rmrdm3_check_stateChanged(int state);
    void on_rmrdm4_check_stateChanged(int state);
    void on_rmrdm5_check_stateChanged(int state);
    void on_rmrdm6_check_stateChanged(int state);
    void on_rmport1_btn_clicked();
    void on_rmport2_btn_clicked();
    void on_rmport3_btn_clicked();
    void on_rmport4_btn_clicked();
    void on_rmport5_btn_clicked();
    void on_rmport6_btn_clicked();

    // The gateway.
    void on_bltoprow_btn_clicked();
    void on_blbottomrow_btn_clicked();
    void on_blin1_check_stateChanged(int state);
    void on_blin2_check_stateChanged(int state);
    void on_blinuni1_edit_editingFinished();
    void on_blinuni2_edit_editingFinished();
    void on_blrdmin1_check_stateChanged(int state);
    void on_blrdmin2_check_stateChanged(int state);
    void on_blin1_btn_clicked();
    void on_blin2_btn_clicked();
    void on_blport1_check_stateChanged(int state);
    void on_blport3_check_stateChanged(int state);
    void on_blport5_check_stateChanged(int state);
    void on_blport7_check_stateChanged(int state);
    void on_bluni1_edit_editingFinished();
    void on_bluni3_edit_editingFinished();
    void on_bluni5_edit_editingFinished();
    void on_bluni7_edit_editingFinished();
    void on_blrdm1_check_stateChanged(int state);
    void on_blrdm3_check_stateChanged(int state);
    void on_blrdm5_check_stateChanged(int state);
    void on_blrdm7_check_stateChanged(int state);
    void on_blout1_btn_clicked();
    void on_blout3_btn_clicked();
    void on_blout5_btn_clicked();
    void on_blout7_btn_clicked();

    // Firmware and cues (app/mainframe_firmware.cpp).
    void on_Cues_btn_clicked();
    void on_actionmultifirmware_triggered();
    // Comparison table (app/mainframe_files.cpp).
    void on_actioncompareview_triggered();

private:
    // Entries whose subsystem this build does not have yet stay disabled.
    void disableUnbuiltEntries();
    void buildHelpMenu();
    void bindShortcuts();
    // Port-configuration navigation: step +1 next, -1 previous.
    void stepToPortconf(int step);
    // Device navigation: step +1 next, -1 previous.
    void stepToEntry(int step);
    QTreeWidgetItem *propertyNeighbour(QTreeWidgetItem *from, int step);
    // The id a top-level item holds while its device is listed; null when
    // none.
    DeviceId idOfItem(const QTreeWidgetItem *item) const;
    // Stops the poll thread from restarting itself, asks it to end and
    // waits for it.
    void finishPolling(QDeadlineTimer deadline);
    // Polling and the tree (app/mainframe_refresh.cpp,
    // app/mainframe_treeorder.cpp).
    TreeFilter treeFilter() const;
    void rebuildDeviceTree();

    QTranslator *appTranslator = nullptr;
    Ui_MainFrame *ui = nullptr;
    // The RDM input dialogs; declared before the session, which uses them
    // until it goes.
    std::unique_ptr<RdmInput> rdmDialogs;
    // The widget-free state; the window's names for its parts below.
    std::unique_ptr<AppSession> appSession;
    DeviceList &deviceList = appSession->deviceList();
    EditSession &editSession = appSession->editSession();
    SessionSettings &programSettings = appSession->settings();
    TreeSync &treeSync = appSession->treeSync();
    PageSource &pageSource = appSession->pages();
    bool fillingUi = false;
    bool helpMode = false;
    // A window of its own, not a child.
    QPointer<QFrame> helpPopup;
    QNetworkAccessManager updateNetwork;
    QSignalMapper *mapperPrev = nullptr;
    QSignalMapper *mapperNext = nullptr;
    bool propertyDialogOpen = false;

    // Drops every copy and hides the presentation; the one reset of
    // Discard, list deletion, entry removal and leaving compare mode.
    void resetPendingChanges();
    // Empties and hides the label, Update and Discard; the entries stay.
    void hidePendingLabel();
    // The label for the entries left after some were dropped or an edit
    // changed nothing; hidden when no entry holds a change.
    void refreshPendingLabel();
    // The log pane shows its newest line as lines come, unless the user
    // scrolled up to read an older one; back at the end, it follows again.
    void followNewestLogLine();
    // Every line the pane gets (markup the caller escaped) goes through
    // here.
    void writeLogHtml(const QString &html);
    // The log pane's scroll bar's end when its range last changed.
    int logBarEnd = 0;
    // "Keine Rückmeldung nach der Datenübertragung für <name> (<ip>)": a
    // device silent after an Update, as the read-back and the page's own
    // wait say it; named as the tree names it, so two devices at one
    // address over time are told apart.
    void writeNoReplyLine(const QString &name, const QString &ip);
    // Marks what an editor put on the current page for the copy's device.
    void markEditedPage(const EditSession::CopyHandle &copy);
    // The marks of the port or buffer page shown (and the four-port node's
    // labels under its picture), from what the page shows now.
    void markShownPorts(const PageSource::Shown &page);
    // The buffer page's marks.
    void markBuffers(const PageSource::Shown &page);
    bool changesPending() const { return editSession.settingsPending(); }
    bool namesChanged() const { return editSession.namesPending(); }
    void fillFourPortPage(const Device &shown);
    // The four-port page's rings and their tooltips as the page's copy
    // switches the ports against what the device reports
    // (FourPortPage::view with the listed device).
    void showSwitchedRings(DeviceId id);
    void openRailMountPage(const Device &shown);
    void openGatewayPage(const Device &shown);
    void fillBufferPage(const Device &shown);
    // Enables a button by its rule, unless its function is not built yet.
    void setButtonUsable(QWidget *button, bool usable);
    // The same for a port page's control, greyed with the reason why.
    void setGreyed(QWidget *control, bool usable, DevicePage::Greyed why);
    // A universe edit of a port page greyed while multimerge is on: where
    // the page takes no edit of the device's ports (`refused`, see
    // portsRefused) that is the reason, as no port dialog sets them either.
    void setMergeGreyed(QWidget *universe, bool usable, const QString &refused);
    void showDevicePhoto(const QString &resource);
    void finishDevicePage();
    // The device page's parts (app/mainframe_page.cpp): what the page shows
    // of the item's device (PageSource::compose: the unit's identity from
    // the listed device, its settings from its copy, or what was sent, or
    // the device), which also lets the item follow a rename the device
    // asked for; the base information; the frame around the product's
    // page; the product's page.
    PageSource::Shown takePageSnapshot(QTreeWidgetItem *deviceItem);
    void fillBaseInformation(const Device &shown);
    // The base information's values that do not come from the device and
    // differ from what it reports (PageSource::baseMarks).
    void markBaseInformation(const PageSource::Shown &page);
    // The line above the pending bar that says an edit of the former unit
    // at the page's address is held (`PageSource::heldText`); hidden while
    // none is.
    void showHeldLine(const PageSource::Shown &page);
    void showPageFrame(const DevicePage::View &view);
    // The labels under a four-port node's picture (DevicePage::portLabels),
    // marked as the port values are.
    void showPortLabels(const PageSource::Shown &page);
    // A port page's values that do not come from the device and differ
    // from what it reports, or that the device did not confirm
    // (PageSource::portMarks, decided there): the current device's, of
    // the page `page` while `group` is shown.
    PageSource::PortMarks shownPortMarks(ProductTable::Page page, int group);
    // Paints a mark on a port page's control (`ValueMark::show`): italics,
    // a tinted ground where the control shows no text, and the mark after
    // the control's own tooltip or a greyed control's reason; an empty mark
    // takes them away again.
    static void showValueMark(QWidget *control, const QString &mark);
    // The polling clocks of the read-back and of the page's sent records
    // stop together: time without polling counts for neither.
    void pauseReplyClocks();
    void fillProductPage(DevicePage::Fill fill, const Device &shown);
    // The page without a device: no current item, or its device has left
    // the list (deleted, removed, a list loaded over it).
    void showNoDevice();
    void makeBaseLabels();
    QSet<const QWidget *> unbuilt;
    // The lines naming what no packet carries, said when a copy was edited
    // and not said again (by a later edit or the transfer).
    QSet<QString> saidUncarried;
    // Writes buffer `buffer` (1 to 8) of the page as the record holds it.
    void showBuffer(int buffer, const PortConfig &record);
    // Cue memories (app/mainframe_firmware.cpp): the FTP or TFTP dialog for
    // a device's address (created on first use; setCueDialogs replaces it).
    std::shared_ptr<CueDialogs> cueDialogs;
    CueDialogs &cueDialogRunner();
    // Device-list files (app/mainframe_files.cpp). File dialogs and boxes
    // go through fileUi (created on first use; setFileUi replaces it).
    std::shared_ptr<FileUi> fileUi;
    FileUi &fileDialogs();
    void installLoadedDevices(DeviceListReader::Result read);
    // Compare mode: the references of loaded devices.
    void enterLoadedReferences(const QList<Device *> &devices,
                               const std::vector<std::shared_ptr<const DeviceListReader::Entry>> &entries);

public:
    // RDM table menu (app/mainframe_rdm.cpp). Building the menu gives the
    // clicked row's UID and name to the RdmController as its target; every
    // entry and dialog of that menu uses them, even when the table is
    // rebuilt meanwhile. The caller owns the menu. The controller asks for
    // input through the window's dialogs; tests give it their own
    // (RdmController::setInput).
    QMenu *buildRdmMenu(int row);

    // The seams of the file dialogs and boxes of the device-list files and
    // of the cue dialogs; tests answer them, the program keeps the real ones.
    void setFileUi(std::shared_ptr<FileUi> files) { fileUi = std::move(files); }
    void setCueDialogs(std::shared_ptr<CueDialogs> dialogs) { cueDialogs = std::move(dialogs); }

    // Read-back check, compare marks and conflicts
    // (app/mainframe_compare.cpp): the session's CompareController owns
    // compare mode, the read-back check and the conflict flow's decisions;
    // the window marks the tree, writes the log lines and runs the dialog.
    //
    // A transfer's read-back record (the controller is the transfer's host).
    bool recordReadBack(DeviceId id, std::shared_ptr<const Device> sent, unsigned parts);

private:
    CompareController &compare() { return appSession->compare(); }
    // The conflict dialog as the controller's ConflictAsk (tests give the
    // controller their own).
    class ConflictDialogs;
    std::unique_ptr<ConflictAsk> conflictDialogs;
    void installConflictDialogs();
    void runCompareStep(const QList<int> &shown, const QList<DeviceRow> &rows);
    void runReadBackStep();
    // True when the item newly shows the mark.
    bool setConflictMark(QTreeWidgetItem *item, bool differs);
    void clearConflictMark(DeviceId id);
    void writeDifferenceBlock(const QStringList &names);

private:
    // The RDM input dialogs (app/mainframe_rdm.cpp), given to the controller
    // by the constructor.
    class RdmDialogs;
    void installRdmDialogs();
    bool askRdmStartAddress(int *address);
    bool askRdmName(QString *name, bool preset);

    // Port-page edits (app/mainframe_portedit.cpp, app/mainframe_portpage.cpp):
    // the device of the current tree entry by its id (with `pageEntryOnly`
    // only while a page entry is current), its one editable copy, the
    // pending label; the advanced port dialogs behind a seam.
    DeviceId portPageId(bool pageEntryOnly = false) const;
    EditSession::CopyHandle portPageCopy();
    EditSession::CopyHandle portPageCopyFor(DeviceId id);
    // No edit goes into a copy of another unit than the one answering for
    // `id`: says why (both MACs, how to go on, where `say`: a field left
    // without typing is no edit to refuse again) and returns true.
    bool refuseOtherUnitEdit(DeviceId id, bool say = true);
    void finishPortEdit(const EditSession::CopyHandle &copy, bool changed);
    PortDialogs &portDialogRunner();
    // One edit of row `row` (1-based) of a port page, or its port button.
    enum class PortRowEdit { Switch, Direction, Universe, Rdm };
    void portRowEdit(ProductTable::Page page, int row, PortRowEdit edit, int value = 0);
    void portButton(ProductTable::Page page, int row);
    // The rail-mount page's shown group, the gateway's shown row (1 bottom).
    int portPageGroup(ProductTable::Page page) const;
    void fillPortRows(ProductTable::Page page, const Device &device, int group);
    // The rows' marks (PageSource::portMarks), after what set the rows'
    // own tooltips.
    void markPortRows(ProductTable::Page page, int group);
    // The device's ports as the page shows them: not read while its
    // records, or its copy's, are no reply's (PortPage::portsUnread); only
    // on pages whose layout names port areas.
    bool portsUnread(DeviceId id);
    bool portsUnread(const PortPageLayout &layout, DeviceId id);
    // Why the page takes no edit of the device's ports (the layout's
    // refusal of the listed device, else of its copy; else not read); empty
    // when it takes them. The port areas are disabled meanwhile and the
    // reason shown below them.
    QString portsRefused(const PortPageLayout &layout, DeviceId id);
    // The listed device of that id as it reports its ports, a snapshot taken
    // under the lock; null when none is listed.
    std::unique_ptr<Device> listedSnapshot(DeviceId id);
    // The device whose page shows its ports as not read (null: none); each
    // refresh refills the page once they are read.
    DeviceId portsShownUnread;
    void runPortsReadRefill();
    std::shared_ptr<PortDialogs> portDialogs;
    // What a page shows of the device with that id, composed under the
    // lock by the page's rule (PageSource::compose).
    std::unique_ptr<Device> portPageSnapshot(DeviceId id);
    // Set while Discard refills the page: the port pages keep the group or
    // row they show.
    bool pageRefill = false;
    // The rail-mount page's groups and the gateway's rows
    // (app/mainframe_portpage.cpp): the shown group and row are page state,
    // the buttons' look follows them (apply...Look sets both).
    ShownPortGroups shownGroups;
    void showRmGroup(int group);
    void applyRmGroupLook(int group);
    void fillRmSlots(const Device &device, int group);
    void applyGatewayRowLook(bool bottom);
    void showGatewayRow(bool bottom);

    // Name edits, offline devices and the single-device commands
    // (app/mainframe_view.cpp, app/mainframe_insert.cpp).
    // Every modal box of these runs through messageBoxes (setMessageBoxRunner).
    std::shared_ptr<MessageBoxRunner> messageBoxes;
    void runMessageBox(QMessageBox &box);
    // A question with the buttons "Ja" and "Nein" (plain text); true for "Ja".
    bool askYesNo(const QString &title, const QString &text);
    // The listed device an item stands for, by the id it holds; null when
    // none. Call under the lock.
    static Device *deviceOfTreeItem(const DeviceList::Locked &locked, const QTreeWidgetItem *item);
    void insertOffline(OfflineModel model);
    // The context menu's entries for the current selection.
    void fillContextMenu(QMenu *menu);
    void askAndSendCommand(bool factoryReset);
    // A running identify (the session's IdentifyController): the widgets'
    // states at its start, given back at its stop.
    void showIdentifyRunning(bool running);
    QList<std::pair<QWidget *, bool>> identifyWidgets;
    // Whether the stop of an identify that found Cues_btn visible enables
    // it again (a page fill during the identify sets it by its rule).
    bool identifyDisabledCues = false;
    // Factory reset and restart are the maker's commands: usable only for
    // the maker's devices. During an identify the state its stop restores
    // is set instead of the buttons.
    void setMakerCommandsUsable(bool usable);
    // A page command's button by its rule; during an identify that holds it
    // disabled, the state its stop restores.
    void setCommandUsable(QWidget *button, bool usable);
    // Set while the name editor puts cells back or the page marks them:
    // writes by code, which no cell edit handles.
    bool restoringBaseInfo = false;

    // The page follows every event that changes what it shows: after a
    // transfer it shows what went (PageSource::noteSent) until the device
    // answers freshly; each refresh (runPageRefill) refills it when the
    // page's rule gives another value or origin for anything on it, unless
    // the user is editing a base-information cell or a page's field then.
    void refillPageAfterTransfer(const QList<DeviceId> &dropped);
    // Every tree item's text by the rule its page names the device with
    // (PageSource::nameRows), where an event changed it between refreshes.
    void nameTreeItems();
    void runPageRefill();
    void runDepartedRefill();
    void refillCurrentPage();
    // The same when an item is current.
    void refillShownPage();
    // The device the current tree item stands for, by identity.
    DeviceId currentDeviceId() const;
    // A base-information cell's editor is open, or a page's field holds
    // text typed and not yet finished.
    bool editingBaseInfo() const;
    void watchFieldEdits();

    // Property dialog (app/mainframe_property.cpp). The object the
    // dialog loads for a top-level tree item: the editable copy of the
    // device the item's identity names (made when it has none); null for a
    // child item, a tool or an item that names no device.
    EditSession::CopyHandle propertyDeviceFor(const QTreeWidgetItem *item);
    // The copies the open dialog has been handed, kept alive while it runs;
    // the object it shows at its end is one of them.
    QList<EditSession::CopyHandle> propertyShares;
    // Runs the dialog and returns its result (setPropertyDialogRunner).
    std::shared_ptr<PropertyDialogRunner> propertyDialogs;

    // Configuration transfer (app/mainframe_transfer.cpp): the session's
    // TransferController runs it. While it runs, the device page, Update and
    // Discard are disabled, and actions that would change the entries or the
    // list are refused.
    TransferController &transfer() { return appSession->transfer(); }
    PollController &poll() { return appSession->poll(); }
    void setUpTransfer();
    // True (with a log line) when a transfer runs; the action returns.
    bool refuseDuringTransfer();
    // Starts a transfer of these copies; `then` runs after its end (after
    // the page refill), as the steps that followed the transfer did.
    void startTransfer(const QList<EditSession::CopyHandle> &copies, std::function<void()> then);
    std::function<void()> afterTransfer;
    void showTransferRunning(bool running);
    void transferFinished(const QList<DeviceId> &dropped);
    // The tree item and the announcement follow a device to its new address.
    void followAddressMove(const QString &fromAddress, const DeviceRow &row, const QString &shortname);
    // Set by a close during a transfer: the window closes at its end.
    bool closeAfterTransfer = false;
};
