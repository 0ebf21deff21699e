#pragma once

#include "model/wire/portblock.h"

#include <QByteArray>
#include <QDialog>
#include <QString>

class PSUSetup;
class QListWidget;
namespace Ui {
class advancedportconfig;
}

// "Erweiterte Portkonfiguration": one port's raw block inside a copy of a
// port table (four-port nodes, switches, monitors, the first gateway's
// images) and, for a supply output, its PSUSetup record. "Übernehmen"
// leaves the edited copy in `portBytes`; nothing is sent from here. Only the
// controls the user changed are written: every other byte (and field of the
// record) stays as the device reported it, also where a control cannot show
// it; such a control shows the device's value as a position of its own
// ("vom Gerät: …", `ReportedValue`), and every legal value the user picks
// there is written.
class advancedportconfig : public QDialog
{
    Q_OBJECT
public:
    advancedportconfig(QWidget *parent, const QByteArray &ports, int portNumber, bool input, const QString &protocol,
                       PSUSetup *psu, bool gatewayForm, bool newFirmware);
    ~advancedportconfig() override;

    // The edited copy; valid after an accepted run.
    QByteArray portBytes;
    // Set before exec() by callers whose port has no RDM.
    bool rdmSupported = true;
    // Set before exec(): the HTP/LTP choice is not offered.
    bool fixedMergeMode = false;

    // Bytes the array must hold: 80, a gateway output image 112.
    static int requiredSize(bool input, bool gatewayForm);

private slots:
    void on_Back_btn_clicked();
    void on_Apply_btn_clicked();
    void on_RDMdisc_check_stateChanged(int state);
    void on_prio_edit_textChanged(const QString &text);
    void on_mergemode_cb_textHighlighted(const QString &text);
    void on_mode_check_stateChanged(int state);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void setRanges();
    void loadBlock(const QByteArray &ports);
    void loadPriority(int stored);
    void closeSourceList();
    void markDeviceValues(const QByteArray &ports);
    int blockNumber() const;
    bool powerOutput() const;
    bool universeOffset() const;
    PortBlocks::MergeEncoding encoding() const;
    quint8 mergeByteFor(const QString &text, int universe) const;

    Ui::advancedportconfig *ui;
    QListWidget *sourceList = nullptr;
    PSUSetup *psu = nullptr;
    int portNumber;
    bool input;
    bool gatewayForm;
    bool newFirmware;
    QString protocol;

    // Ranges of the network universe fields from the protocol; the closing
    // click of the merge list restores them.
    int uniMinimum = 1, uniMaximum = 65279;
    int unitxMinimum = 0, unitxMaximum = 65279;
    // What the fields showed when the dialog opened: a field left as it was
    // keeps its stored bytes.
    int shownUniverse = 0, shownSubnet = 0, shownTxUniverse = 0, shownTxSubnet = 0;
    // The universe the device holds, as shown (offset applied), and the one
    // the merge byte was derived with on opening.
    int deviceUniverse = 0, shownMergeUniverse = 0;
    QString shownMergeText;
    bool shownModeChecked = false;
    QString shownPriority;
    int shownSignalLoss = -1;
    bool shownRdm = false, shownRdmDiscovery = false;
    int shownTimeout = 0;
    double shownMaxCurrent = 0;
    int shownControlMode = -1, shownChannel = 0;
    // The merge text when the source list was opened: a source the list
    // does not offer keeps its state.
    QString listOpenedText;
    // The user typed into the priority edit.
    bool priorityEdited = false;
    // The device's priority is being shown: no correction.
    bool loadingPriority = false;
};
