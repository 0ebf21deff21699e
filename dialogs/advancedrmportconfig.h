#pragma once

#include "dialogs/core/patchsources.h"
#include "dialogs/patchaccess.h"

#include <QByteArray>
#include <QDialog>
#include <QList>

#include <array>
#include <functional>

class Brontel;
class Device;
class PortConfig;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QToolButton;
namespace Ui {
class AdvancedRMPortconfig;
}

// "Erweiterte Portkonfiguration für Port": every setting of one port record
// of a rail-mount node, a revision-6 four-port node or a gateway: function,
// DMX timing, time-outs, transmit settings, RDM, receive universe, merge
// ports or merge universes, and the patch buttons. OK writes the record in
// place and enters new merge universes into the caller's copy of the
// device universe table; Cancel writes nothing (the patch editor writes
// its flags back whatever happens, see `patchWritten`). OK writes only the
// fields whose controls the user changed (with what they derive): a value
// a control cannot show gets a position or item of its own that names the
// device's text (`ReportedValue`) and goes back as reported.
class AdvancedRMPortconfig : public QDialog
{
    Q_OBJECT
public:
    AdvancedRMPortconfig(QWidget *parent, PortConfig *portConfig, int portNumber, bool newFirmware, bool multimerge,
                         QByteArray *universeTable, int mergeSourceMask, bool ranging);
    ~AdvancedRMPortconfig() override;

    // Set by the caller after construction: exactly one of them.
    Brontel *gateway = nullptr;
    Device *node = nullptr;
    // Set by the caller: the index of the edited record in the device's
    // record list. The dialog may edit a duplicate, so the record is known
    // by its place, not by its address; -1 leaves only the address.
    int recordIndex = -1;
    // Set by the caller: the lease of port 6454 held around the patch
    // editor, and the editor's factory. Without both the patch buttons stay
    // disabled.
    PortLeaseAccess portLease;
    PatchEditorFactory patchEditorFactory;
    // Shows the two warnings of the universe edits (replaceable in tests).
    std::function<void(QWidget *parent, const QString &title, const QString &text)> showWarning;

    // True once the patch editor wrote flags or the LTP table into the
    // device, whatever the dialog's result.
    bool patchWritten = false;

    // The fifteen universe edits as numbers (0 for empty or invalid).
    QList<int> collectUniverses() const;

public slots:
    void accept() override;

private slots:
    void on_buttonBox_accepted();
    void on_portconf_cb_currentIndexChanged(int index);
    void on_brk_cb_currentIndexChanged(int) { unitChanged(0); }
    void on_mab_cb_currentIndexChanged(int) { unitChanged(1); }
    void on_mbb_cb_currentIndexChanged(int) { unitChanged(2); }
    void on_eth1_check_stateChanged(int state) { receiveUniverseRule(0, state); }
    void on_eth2_check_stateChanged(int state) { receiveUniverseRule(1, state); }
    void on_eth3_check_stateChanged(int state) { receiveUniverseRule(2, state); }
    void on_netlen_spin_valueChanged(int) { updateFrameRate(); }
    void on_brk_spin_valueChanged(int) { updateFrameRate(); }
    void on_mab_spin_valueChanged(int) { updateFrameRate(); }
    void on_mbb_spin_valueChanged(int) { updateFrameRate(); }
    void on_mbsl_spin_valueChanged(int) { updateFrameRate(); }
    void on_universes_btn_clicked();
    void on_DMX_btn_clicked();
    void on_LTP_btn_clicked() { openPatching(PatchSources::kLtpTable); }
    void on_universe1_edit_editingFinished() { checkUniverseEdit(1); }
    void on_universe2_edit_editingFinished() { checkUniverseEdit(2); }
    void on_universe3_edit_editingFinished() { checkUniverseEdit(3); }
    void on_universe4_edit_editingFinished() { checkUniverseEdit(4); }
    void on_universe5_edit_editingFinished() { checkUniverseEdit(5); }
    void on_universe6_edit_editingFinished() { checkUniverseEdit(6); }
    void on_universe7_edit_editingFinished() { checkUniverseEdit(7); }
    void on_universe8_edit_editingFinished() { checkUniverseEdit(8); }
    void on_universe9_edit_editingFinished() { checkUniverseEdit(9); }
    void on_universe10_edit_editingFinished() { checkUniverseEdit(10); }
    void on_universe11_edit_editingFinished() { checkUniverseEdit(11); }
    void on_universe12_edit_editingFinished() { checkUniverseEdit(12); }
    void on_universe13_edit_editingFinished() { checkUniverseEdit(13); }
    void on_universe14_edit_editingFinished() { checkUniverseEdit(14); }
    void on_universe15_edit_editingFinished() { checkUniverseEdit(15); }
    void on_port1_btn_clicked() { openPortPatch(1); }
    void on_port2_btn_clicked() { openPortPatch(2); }
    void on_port3_btn_clicked() { openPortPatch(3); }
    void on_port4_btn_clicked() { openPortPatch(4); }
    void on_port5_btn_clicked() { openPortPatch(5); }
    void on_port6_btn_clicked() { openPortPatch(6); }
    void on_port7_btn_clicked() { openPortPatch(7); }
    void on_port8_btn_clicked() { openPortPatch(8); }
    void on_port9_btn_clicked() { openPortPatch(9); }
    void on_port10_btn_clicked() { openPortPatch(10); }
    void on_port11_btn_clicked() { openPortPatch(11); }
    void on_port12_btn_clicked() { openPortPatch(12); }
    void on_port13_btn_clicked() { openPortPatch(13); }
    void on_uni1_btn_clicked() { openPatching(PatchSources::universeButtonSource(1)); }
    void on_uni2_btn_clicked() { openPatching(PatchSources::universeButtonSource(2)); }
    void on_uni3_btn_clicked() { openPatching(PatchSources::universeButtonSource(3)); }
    void on_uni4_btn_clicked() { openPatching(PatchSources::universeButtonSource(4)); }
    void on_uni5_btn_clicked() { openPatching(PatchSources::universeButtonSource(5)); }
    void on_uni6_btn_clicked() { openPatching(PatchSources::universeButtonSource(6)); }
    void on_uni7_btn_clicked() { openPatching(PatchSources::universeButtonSource(7)); }
    void on_uni8_btn_clicked() { openPatching(PatchSources::universeButtonSource(8)); }
    void on_uni9_btn_clicked() { openPatching(PatchSources::universeButtonSource(9)); }
    void on_uni10_btn_clicked() { openPatching(PatchSources::universeButtonSource(10)); }
    void on_uni11_btn_clicked() { openPatching(PatchSources::universeButtonSource(11)); }
    void on_uni12_btn_clicked() { openPatching(PatchSources::universeButtonSource(12)); }
    void on_uni13_btn_clicked() { openPatching(PatchSources::universeButtonSource(13)); }
    void on_uni14_btn_clicked() { openPatching(PatchSources::universeButtonSource(14)); }
    void on_uni15_btn_clicked() { openPatching(PatchSources::universeButtonSource(15)); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    // What the controls show; OK compares it with what they showed when
    // the dialog opened.
    struct Shown
    {
        int portConf = -1, outTimeout = -1, inTimeout = -1, txMode = -1;
        int txUni = 0, txPrio = 0, rxUni = 0, netLen = 0;
        std::array<int, 4> times{}, units{};
        bool rdm = false, rdmDisc = false;
        std::array<bool, 16> boxes{};
        QList<int> universes;
    };
    Shown shown() const;
    // Timing `which`: 0 break, 1 MAB, 2 MBB, 3 stretch.
    void showTime(int which);
    QString timeText(int which) const;
    void unitChanged(int which);
    QSpinBox *timeSpin(int which) const;
    QComboBox *timeUnit(int which) const;
    void applyPortFunction(int index);
    void selectPortFunction(int index);
    void receiveUniverseRule(int box, int state);
    void fillUniversePage();
    void loadTiming();
    void laterGatewayTiming();
    void hidePatchButtons();
    void updatePatchButtonsEnabled();
    void updateFrameRate();
    void checkUniverseEdit(int k);
    void openPortPatch(int n);
    void openPatching(int source);
    QList<QList<int>> otherRecordsUniverses(bool *known) const;
    bool pageInUse() const { return newFirmware || multimerge; }
    // The records of the newer merge format carry the universe list; those
    // of the older one carry none.
    bool universesCarried() const { return newFirmware; }

    QCheckBox *box(int index) const;
    QLineEdit *universeEdit(int k) const;
    QToolButton *uniButton(int k) const;
    QToolButton *portButton(int n) const;

    Ui::AdvancedRMPortconfig *ui;
    PortConfig *portConfig;
    int portNumber;
    bool newFirmware;
    bool multimerge;
    QByteArray *universeTable;
    bool ranging;
    bool constructed = false;
    Shown opened;
    // accept() found that the new universes do not fit: OK writes nothing.
    bool refused = false;
    QByteArray acceptedTable;
};
