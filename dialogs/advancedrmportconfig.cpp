/*
 * Loads one port's `PortConfig` record into a dialog, lets the user edit it and writes the edits
 * back on OK. The constructor fills the widgets, adapts them to the port number and firmware, and
 * finally stores a snapshot of the controls in `opened`. On OK, `accept()` first tests whether the
 * shared universe table can take the new universes and leaves its verdict in `refused` and
 * `acceptedTable`. `on_buttonBox_accepted()` depends on both, so it has to run after `accept()`;
 * it compares a new snapshot with `opened` to find what to write. The patch buttons open a
 * separate editor, whose results go straight to the gateway or node object without waiting for OK.
 */
#include "advancedrmportconfig.h"

#include "dialogs/core/frametiming.h"
#include "dialogs/core/mergebits.h"
#include "dialogs/core/mergeuniverses.h"
#include "dialogs/reportedvalue.h"
#include "model/devices/products.h"
#include "ui_advancedrmportconfig.h"

#include <QIntValidator>
#include <QSpinBox>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <limits>

namespace {

// The port number also tells the device model: 21 and 22 are the first gateway model's inputs, 23
// to 30 its outputs, and numbers above 30 belong to the later gateway.
constexpr int kGatewayFirst = 21;
constexpr int kGatewayInputLast = 22;
constexpr int kGatewayLast = 30;

bool firstGatewayPort(int portNumber)
{
    return portNumber >= kGatewayFirst && portNumber <= kGatewayLast;
}

// `portconf_cb`'s item for a `Port_Conf`; -1 for a mode it has no item for.
int functionIndex(quint8 conf)
{
    // `on_buttonBox_accepted()` holds the inverse mapping (item 2 back to 3), so both places have
    // to change together. A stored 2 has no item and gives -1.
    switch (conf) {
    case 0: return 0;
    case 1: return 1;
    case 3: return 2;
    default: return -1;
    }
}

} // namespace

// `portConfig` and `universeTable` are kept as pointers, so both must outlive the dialog;
// `universeTable` may be null. Filling the widgets can already trigger the change handlers, so the
// order of the steps below matters: a later step may have to correct what a handler has just
// enabled.
AdvancedRMPortconfig::AdvancedRMPortconfig(QWidget *parent, PortConfig *portConfig, int portNumber, bool newFirmware,
                                           bool multimerge, QByteArray *universeTable, int mergeSourceMask, bool ranging)
    : QDialog(parent), ui(new Ui::AdvancedRMPortconfig), portConfig(portConfig), portNumber(portNumber),
      newFirmware(newFirmware), multimerge(multimerge), universeTable(universeTable), ranging(ranging)
{
    ui->setupUi(this);
    // The warnings in this dialog go through this callable member, so the message box can be
    // replaced without touching the code that warns.
    showWarning = [](QWidget *p, const QString &title, const QString &text) { QMessageBox::warning(p, title, text); };

    ui->buttonBox->button(QDialogButtonBox::Cancel)->setText(tr("Abbrechen"));
    // The number on the device is recovered by subtracting the range's offset: 31 becomes Port 1,
    // 23 becomes OUT 1, 30 becomes OUT 8 and 21 becomes IN 1.
    if (portNumber > 30)
        setWindowTitle(tr("Erweiterte Portkonfiguration für Port ") + QString::number(portNumber - 30));
    else if (portNumber > kGatewayInputLast)
        setWindowTitle(tr("Erweiterte Portkonfiguration für Port OUT ") + QString::number(portNumber - 22));
    else if (portNumber > 20)
        setWindowTitle(tr("Erweiterte Portkonfiguration für Port IN ") + QString::number(portNumber - 20));
    else
        setWindowTitle(tr("Erweiterte Portkonfiguration für Port ") + QString::number(portNumber));

    // The Ethernet boxes and the universe page are alternatives: a port shows one or the other,
    // and `fillUniversePage()` runs just for the page.
    if (!pageInUse()) {
        ui->universes_btn->hide();
        ui->LTP_btn->hide();
        ui->eth1_check->show();
        ui->eth2_check->show();
        ui->eth3_check->show();
    } else {
        ui->universes_btn->show();
        ui->eth1_check->hide();
        ui->eth2_check->hide();
        ui->eth3_check->hide();
        fillUniversePage();
    }
    // The first gateway model's first two Ethernet boxes have no bit of
    // their own (13 and 14 are Profibus and cue memory there).
    if (firstGatewayPort(portNumber)) {
        // This has to follow the block above, which may just have shown these two boxes.
        ui->eth1_check->hide();
        ui->eth2_check->hide();
    }

    // Bit k - 1 of the mask stands for box k: a mask of 5 (binary 101) leaves boxes 1 and 3
    // enabled and disables the other port boxes. The Ethernet boxes are not covered by the mask.
    if (portNumber < 20)
        for (int k = 1; k <= 13; ++k)
            box(k - 1)->setEnabled(mergeSourceMask & (1 << (k - 1)));

    const int function = functionIndex(portConfig->getPort_Conf());
    if (function >= 0)
        selectPortFunction(function);
    else
        // A mode without an item gets one of its own that names the mode;
        // the widgets stay as the form built them.
        ReportedValue::loadText(ui->portconf_cb, tr("Modus %1").arg(portConfig->getPort_Conf()));

    ui->rdm_check->setChecked(portConfig->getrdm() != 0);

    // Loaded whatever the port's function: the boxes are written back
    // whenever the merge group is enabled, also when a gateway output
    // enables it later on.
    const MergeBits::Column column = MergeBits::columnFor(portNumber);
    // The step through `quint32` prevents sign extension: a `Mergev2` of -1 becomes 4294967295
    // rather than a 64-bit value with its upper half set.
    const qint64 mergeValue = newFirmware ? qint64(quint32(portConfig->getMergev2())) : qint64(portConfig->getMergemode());
    for (int i = 0; i < MergeBits::kBoxes; ++i) {
        // A negative bit means the box has no place in this column and format. It keeps the form's
        // state here and is skipped in the same way on OK.
        const int bit = MergeBits::bit(i, column, newFirmware);
        if (bit >= 0)
            box(i)->setChecked((mergeValue >> bit) & 1);
    }

    // Timing is loaded whatever `Port_Conf` holds, so an untouched OK writes
    // back what was stored.
    ui->rdmdisc_check->setChecked(portConfig->getrdm_disc() != 0);
    // This comes before the gateway adjustments below, because `laterGatewayTiming()` looks at the
    // unit list that `loadTiming()` prepares.
    loadTiming();

    // The cast reads the byte as signed, so a stored 255 becomes index -1, which matches no item.
    ReportedValue::load(ui->txmode_cb, qint8(portConfig->getTX_Mode()), QString::number(portConfig->getTX_Mode()));
    ReportedValue::load(ui->txuni_spin, portConfig->getTX_Uni(), ReportedValue::fieldOf<quint16>());
    ReportedValue::load(ui->txprio_spin, portConfig->getPriority(), ReportedValue::fieldOf<quint16>());

    // With a single receive universe, a stored `RX_Uni` of 0 falls back to the first word of the
    // universe list: 0 with a first word of 5 shows 5. The size test requires at least one whole
    // 16-bit word.
    if (!multimerge) {
        int rx = portConfig->getRX_Uni();
        const QByteArray universes = portConfig->getUniverses();
        const int first = MergeUniverses::words(universes, 1).first();
        if (rx == 0 && universes.size() >= 2 && first != 0)
            rx = first;
        ReportedValue::load(ui->rxuni_spin, rx, ReportedValue::fieldOf<quint16>());
    }
    // `isHidden()` is used because the dialog is not on screen yet, so `isVisible()` would be
    // false for every box. A ticked box that was hidden above does not count, although
    // `applyPortFunction()` may have enabled the spin box on account of it.
    const bool ethTicked = (!ui->eth1_check->isHidden() && ui->eth1_check->isChecked())
        || (!ui->eth2_check->isHidden() && ui->eth2_check->isChecked())
        || (!ui->eth3_check->isHidden() && ui->eth3_check->isChecked());
    if (!ethTicked || multimerge)
        ui->rxuni_spin->setEnabled(false);

    // The items start at one second, so the index is the stored value minus 1: 5 seconds is item
    // 4. OK adds the 1 again. The output timeout below uses its value directly as the index.
    ReportedValue::load(ui->intimeout_cb, portConfig->getIn_Timeout() - 1,
                        QStringLiteral("%1s").arg(portConfig->getIn_Timeout()));
    ReportedValue::load(ui->outtimeout_cb, portConfig->getOut_Timeout(),
                        QStringLiteral("%1s").arg(portConfig->getOut_Timeout()));

    // The validators belong to the dialog and are freed with it. The upper limit for a universe,
    // `MergeUniverses::kHighest`, is applied separately in `checkUniverseEdit()`.
    for (int k = 1; k <= MergeUniverses::kEdits; ++k)
        universeEdit(k)->setValidator(new QIntValidator(1, 99999, this));

    // This block also runs for ports above 30; the `portNumber > 30` block further down then
    // relabels and re-enables what differs there. Boxes 3 to 10 become Out-Port 1 to 8.
    if (portNumber > 20) {
        ui->port1_check->setText(QStringLiteral("In-Port 1"));
        ui->port2_check->setText(QStringLiteral("In-Port 2"));
        for (int k = 3; k <= 10; ++k) {
            box(k - 1)->setText(QStringLiteral("Out-Port %1").arg(k - 2));
            box(k - 1)->setEnabled(false);
        }
        ui->port11_check->setText(QStringLiteral("Profibus"));
        ui->port12_check->setText(QStringLiteral("Cue Memory"));
        ui->port13_check->hide();
        for (QWidget *w : {static_cast<QWidget *>(ui->netlen_spin), static_cast<QWidget *>(ui->brk_cb),
                           static_cast<QWidget *>(ui->brk_spin), static_cast<QWidget *>(ui->mab_cb),
                           static_cast<QWidget *>(ui->mab_spin), static_cast<QWidget *>(ui->mbb_cb),
                           static_cast<QWidget *>(ui->mbb_spin), static_cast<QWidget *>(ui->mbsl_cb),
                           static_cast<QWidget *>(ui->mbsl_spin), static_cast<QWidget *>(ui->rdmdisc_check),
                           static_cast<QWidget *>(ui->rdm_check)})
            w->setEnabled(false);
        if (portNumber <= kGatewayInputLast) {
            // Selecting the item can run `applyPortFunction(2)`, which enables the merge group and
            // the transmit controls. Disabling them therefore has to come afterwards.
            ui->portconf_cb->setCurrentIndex(2);
            for (QWidget *w : {static_cast<QWidget *>(ui->portconf_cb), static_cast<QWidget *>(ui->rdm_check),
                               static_cast<QWidget *>(ui->merge_group), static_cast<QWidget *>(ui->txmode_cb),
                               static_cast<QWidget *>(ui->txprio_spin), static_cast<QWidget *>(ui->txuni_spin),
                               static_cast<QWidget *>(ui->outtimeout_cb), static_cast<QWidget *>(ui->LTP_btn)})
                w->setEnabled(false);
        } else {
            // Output ports are fixed to item 1, whatever mode was reported. `applyPortFunction(1)`
            // enables `rdm_check`, hence the repeated disabling after it.
            ui->portconf_cb->setCurrentIndex(1);
            ui->portconf_cb->setEnabled(false);
            ui->rdm_check->setEnabled(false);
        }
    }

    // Ports above 30 have just been forced to item 1 as gateway outputs. Here their function
    // becomes selectable again and returns to the reported one.
    if (portNumber > 30) {
        ui->portconf_cb->setEnabled(true);
        // An unknown mode keeps the output's widgets but no current item.
        ReportedValue::load(ui->portconf_cb, function, tr("Modus %1").arg(portConfig->getPort_Conf()));
        // The first eight boxes follow the source mask again, with bit 0 for Port 1. Boxes 9 and
        // 10 below are enabled without consulting it.
        for (int k = 1; k <= 8; ++k) {
            box(k - 1)->setText(QStringLiteral("Port %1").arg(k));
            box(k - 1)->setEnabled(mergeSourceMask & (1 << (k - 1)));
        }
        for (QWidget *w : {static_cast<QWidget *>(ui->netlen_spin), static_cast<QWidget *>(ui->brk_cb),
                           static_cast<QWidget *>(ui->brk_spin), static_cast<QWidget *>(ui->mab_cb),
                           static_cast<QWidget *>(ui->mab_spin), static_cast<QWidget *>(ui->mbb_cb),
                           static_cast<QWidget *>(ui->mbb_spin), static_cast<QWidget *>(ui->mbsl_cb),
                           static_cast<QWidget *>(ui->mbsl_spin), static_cast<QWidget *>(ui->rdm_check),
                           static_cast<QWidget *>(ui->rdmdisc_check)})
            w->setEnabled(true);
        ui->port9_check->setEnabled(true);
        ui->port9_check->setText(QStringLiteral("Profibus"));
        ui->port10_check->setEnabled(true);
        ui->port10_check->setText(QStringLiteral("Cue Memory"));
        ui->port11_check->hide();
        ui->port12_check->hide();
        ui->port13_check->hide();
        // This must follow the loop above, which enables the unit boxes that
        // `laterGatewayTiming()` disables again.
        laterGatewayTiming();
    }

    // Which patch buttons show depends on the ticked boxes and the universe texts, so this runs
    // after both are loaded.
    hidePatchButtons();
    updatePatchButtonsEnabled();
    if (ui->inout_stacker->isEnabled())
        updateFrameRate();
    // The snapshot is taken once the widgets have their final values, so that changes made while
    // loading do not count as user edits. `constructed` stays false until here to stop
    // `unitChanged()` from replacing a held device text during loading.
    opened = shown();
    constructed = true;
}

AdvancedRMPortconfig::~AdvancedRMPortconfig()
{
    // Only the form object is deleted here; the record and the universe table belong to the
    // caller.
    delete ui;
}

// Index 0 to 12 gives port boxes 1 to 13, and 13 to 15 give the three Ethernet boxes. The index is
// not checked, so callers that count from 1 must pass k - 1, and `MergeBits::kBoxes` must not
// exceed the 16 names.
QCheckBox *AdvancedRMPortconfig::box(int index) const
{
    static const char *const names[] = {"port1_check", "port2_check", "port3_check", "port4_check", "port5_check",
                                        "port6_check", "port7_check", "port8_check", "port9_check", "port10_check",
                                        "port11_check", "port12_check", "port13_check", "eth1_check", "eth2_check",
                                        "eth3_check"};
    return findChild<QCheckBox *>(QLatin1String(names[index]));
}

// Counts from 1, unlike `box()`, because the number is part of the widget's name; the same holds
// for the two button lookups below.
QLineEdit *AdvancedRMPortconfig::universeEdit(int k) const
{
    return findChild<QLineEdit *>(QStringLiteral("universe%1_edit").arg(k));
}

QToolButton *AdvancedRMPortconfig::uniButton(int k) const
{
    return findChild<QToolButton *>(QStringLiteral("uni%1_btn").arg(k));
}

QToolButton *AdvancedRMPortconfig::portButton(int n) const
{
    return findChild<QToolButton *>(QStringLiteral("port%1_btn").arg(n));
}

// `QComboBox` sends no change signal when the index stays the same. If the wanted item is already
// current, the rule is applied directly, or the widgets would keep the form's initial state.
void AdvancedRMPortconfig::selectPortFunction(int index)
{
    if (ui->portconf_cb->currentIndex() == index)
        applyPortFunction(index);
    else
        ui->portconf_cb->setCurrentIndex(index);
}

void AdvancedRMPortconfig::on_portconf_cb_currentIndexChanged(int index)
{
    applyPortFunction(index);
}

// Item 0 switches the port off, item 1 enables the timing page and item 2 enables the input
// timeout. The enabled states set here also decide what OK writes: it tests `inout_stacker` before
// the timing and `merge_group` before the merge fields. An index outside 0 to 2, such as -1 for no
// selection, leaves the widgets as they are.
void AdvancedRMPortconfig::applyPortFunction(int index)
{
    if (index < 0 || index > 2)
        return;
    const bool on = index != 0;
    ui->inout_stacker->setEnabled(index == 1);
    ui->inout_stacker->setCurrentIndex(index == 2 ? 1 : 0);
    for (QWidget *w : {static_cast<QWidget *>(ui->txuni_spin), static_cast<QWidget *>(ui->txmode_cb),
                       static_cast<QWidget *>(ui->txprio_spin), static_cast<QWidget *>(ui->outtimeout_cb),
                       static_cast<QWidget *>(ui->merge_group), static_cast<QWidget *>(ui->uni_group),
                       static_cast<QWidget *>(ui->rdm_check)})
        w->setEnabled(on);
    ui->intimeout_cb->setEnabled(index == 2);
    if (!on) {
        ui->rxuni_spin->setEnabled(false);
        return;
    }
    const bool ethTicked = ui->eth1_check->isChecked() || ui->eth2_check->isChecked() || ui->eth3_check->isChecked();
    if (ethTicked && !multimerge)
        ui->rxuni_spin->setEnabled(true);
}

// `box` is 0 to 2 for the Ethernet box that changed. Ticking one can enable the receive universe
// at once, but unticking disables it only if neither of the other two is still ticked.
void AdvancedRMPortconfig::receiveUniverseRule(int box, int state)
{
    QCheckBox *eth[] = {ui->eth1_check, ui->eth2_check, ui->eth3_check};
    if (state == Qt::Checked) {
        // A port switched off writes no receive universe: its box stays
        // disabled, so no edit of it is dropped.
        if (!multimerge && ui->portconf_cb->currentIndex() != 0)
            ui->rxuni_spin->setEnabled(true);
    } else if (state == Qt::Unchecked) {
        bool other = false;
        for (int i = 0; i < 3; ++i)
            if (i != box && eth[i]->isChecked())
                other = true;
        if (!other)
            ui->rxuni_spin->setEnabled(false);
    }
}

void AdvancedRMPortconfig::on_universes_btn_clicked()
{
    ui->merge_stack->setCurrentIndex(1);
}

void AdvancedRMPortconfig::on_DMX_btn_clicked()
{
    ui->merge_stack->setCurrentIndex(0);
}

// ---- timing -----------------------------------------------------------------

QSpinBox *AdvancedRMPortconfig::timeSpin(int which) const
{
    // The numbering 0 break, 1 MAB, 2 MBB, 3 MBSL is shared by `timeUnit()`, `timeText()`, the
    // arrays in `Shown` and the switch that writes the times on OK. A change of order has to be
    // made in all of them.
    QSpinBox *const spins[] = {ui->brk_spin, ui->mab_spin, ui->mbb_spin, ui->mbsl_spin};
    return spins[which];
}

QComboBox *AdvancedRMPortconfig::timeUnit(int which) const
{
    QComboBox *const units[] = {ui->brk_cb, ui->mab_cb, ui->mbb_cb, ui->mbsl_cb};
    return units[which];
}

QString AdvancedRMPortconfig::timeText(int which) const
{
    switch (which) {
    case 0: return portConfig->getBreak();
    case 1: return portConfig->getMAB();
    case 2: return portConfig->getMBB();
    default: return portConfig->getProt_stretch();
    }
}

// Parses the stored text into a number and a unit, then tests whether the controls can express
// that text. The unit must be selected before the test, because `formatsAs()` is given the unit
// box's current text.
void AdvancedRMPortconfig::showTime(int which)
{
    const QString text = timeText(which);
    const FrameTiming::Timing t = FrameTiming::parse(text);
    QComboBox *unit = timeUnit(which);
    // After `loadTiming()` found a frame rate, the unit box holds the single item "fps", so index
    // 0 is used instead of the parsed unit index.
    const bool fpsOnly = unit->count() == 1;
    unit->setCurrentIndex(fpsOnly ? 0 : t.unitIndex);
    const bool fits = FrameTiming::formatsAs(text, unit->currentText());
    // The reply gives each time as a 16-bit number and a unit.
    ReportedValue::load(timeSpin(which), t.number, ReportedValue::fieldOf<quint16>(), text, fits);
}

void AdvancedRMPortconfig::unitChanged(int which)
{
    // A new unit for a value shown as the device's text: the number, as
    // far as the box can show it, in the chosen unit.
    QSpinBox *spin = timeSpin(which);
    // `showTime()` changes units itself while the dialog is being built; without the `constructed`
    // test that would release a held text before the user touched anything.
    if (constructed && ReportedValue::holds(spin)) {
        const qint64 number = ReportedValue::reported(spin).value_or(0);
        // The hold ends before the new value is set. From then on OK treats the box as an ordinary
        // one and writes its number with the chosen unit. The number is clamped as 64-bit, so the
        // cast to `int` cannot overflow.
        ReportedValue::release(spin);
        spin->setValue(int(std::clamp<qint64>(number, spin->minimum(), spin->maximum())));
    }
    updateFrameRate();
}

void AdvancedRMPortconfig::loadTiming()
{
    ReportedValue::load(ui->netlen_spin, portConfig->getProt_len(), ReportedValue::fieldOf<quint16>());
    // A stretch value given in fps replaces the unit list with that one entry. This comes before
    // the loop because `showTime()` recognises the case by the list's length. The calculated frame
    // rate label is hidden, as the rate itself is then being edited.
    if (FrameTiming::parse(portConfig->getProt_stretch()).fps) {
        ui->mbsl_cb->clear();
        ui->mbsl_cb->addItem(QStringLiteral("fps"));
        ui->frames_lbl->hide();
    }
    for (int which = 0; which < 4; ++which)
        showTime(which);
}

// Fixes the units and narrows the ranges, then loads the four times again from the record. Held
// values are released before the ranges change, and `showTime()` comes last so that it judges each
// time against the new limits. With a maximum of 420, a break of 500 no longer fits the box.
void AdvancedRMPortconfig::laterGatewayTiming()
{
    // Disabling `brk_cb` does more than block input: `updateFrameRate()` passes its enabled state
    // to the frame calculation.
    for (QWidget *w : {ui->brk_cb, ui->mab_cb, ui->mbb_cb, ui->mbsl_cb})
        w->setEnabled(false);
    for (int which = 0; which < 4; ++which)
        ReportedValue::release(timeSpin(which));
    for (QSpinBox *s : {ui->brk_spin, ui->mab_spin, ui->mbb_spin}) {
        s->setRange(0, 420);
        s->setSingleStep(10);
    }
    ui->mbsl_spin->setMaximum(999);
    if (ui->mbsl_cb->currentText() == QLatin1String("fps")) {
        ui->mbsl_spin->setRange(1, 44);
        ui->label_11->setText(QStringLiteral("Framerate     "));
    }
    // The narrower ranges: a time beyond them is shown as the device's text.
    for (int which = 0; which < 4; ++which)
        showTime(which);
}

void AdvancedRMPortconfig::updateFrameRate()
{
    // A value shown as the device's text counts with its own number.
    auto number = [](const QSpinBox *spin) {
        // A held number may lie outside the spin box's range, so the reported one is used for the
        // calculation. A missing number counts as 0, and the clamp keeps it from being negative or
        // overflowing `int`.
        return ReportedValue::holds(spin)
            ? int(std::clamp<qint64>(ReportedValue::reported(spin).value_or(0), 0, std::numeric_limits<int>::max()))
            : spin->value();
    };
    const qint64 micros = FrameTiming::frameMicros(number(ui->netlen_spin), number(ui->brk_spin), number(ui->mab_spin),
                                                   number(ui->mbb_spin), number(ui->mbsl_spin), ui->brk_cb->isEnabled(),
                                                   ui->brk_cb->currentIndex(), ui->mab_cb->currentIndex(),
                                                   ui->mbb_cb->currentIndex());
    ui->frames_lbl->setText(FrameTiming::frameLabel(micros));
}

// ---- merge universes --------------------------------------------------------

QList<int> AdvancedRMPortconfig::collectUniverses() const
{
    QStringList texts;
    for (int k = 1; k <= MergeUniverses::kEdits; ++k)
        texts << universeEdit(k)->text();
    return MergeUniverses::collect(texts);
}

// A stored 0 means an empty place and leaves its edit blank: 5, 0, 7 fills edits 1 and 3. Without
// multimerge just the first edit stays enabled, though stored entries in the others are still
// shown.
void AdvancedRMPortconfig::fillUniversePage()
{
    const QList<int> stored = MergeUniverses::words(portConfig->getUniverses(), MergeUniverses::kEdits);
    for (int k = 1; k <= MergeUniverses::kEdits; ++k)
        if (stored.at(k - 1) != 0)
            universeEdit(k)->setText(QString::number(stored.at(k - 1)));
    const QByteArray table = universeTable ? *universeTable : QByteArray();
    ui->info->setText(MergeUniverses::infoText(table));
    ui->info->setToolTip(MergeUniverses::infoToolTip(table));
    if (!multimerge)
        for (int k = 2; k <= MergeUniverses::kEdits; ++k)
            universeEdit(k)->setEnabled(false);
    // Multimerge in the older format: no record field the device takes
    // carries the list (its records carry `Mergemode` and `RX_Uni`), so an
    // edit here would never reach it. The list is shown, not edited.
    if (!universesCarried()) {
        for (int k = 1; k <= MergeUniverses::kEdits; ++k) {
            QLineEdit *edit = universeEdit(k);
            edit->setReadOnly(true);
            edit->setToolTip(tr("Merge-Universes mit dieser Firmware nicht einstellbar"));
        }
    }
}

void AdvancedRMPortconfig::checkUniverseEdit(int k)
{
    QLineEdit *edit = universeEdit(k);
    // A list shown only is not checked: the check could clear a stored entry.
    if (edit->isReadOnly())
        return;
    // An empty text converts to 0 and passes this limit. The limit is applied before the texts are
    // collected, so the check below sees the corrected number.
    if (edit->text().toUInt() > uint(MergeUniverses::kHighest))
        edit->setText(QString::number(MergeUniverses::kHighest));
    const QList<int> values = collectUniverses();
    const QByteArray table = universeTable ? *universeTable : QByteArray();
    switch (MergeUniverses::check(k - 1, values, table, portConfig->getUniverses())) {
    case MergeUniverses::Check::Accept:
        return;
    case MergeUniverses::Check::Duplicate:
        showWarning(this, tr("Universe existiert bereits"),
                    tr("Das angegebene Universe ist bereits an einer anderen Stelle eingetragen."));
        break;
    case MergeUniverses::Check::TooMany:
        showWarning(this, tr("Zu viele Universes"),
                    tr("Es können für das gesamte Gerät nicht mehr als 32 verschiedene Universe Adressen festgelegt werden."));
        break;
    }
    // Both refusals end here: the rejected entry is emptied rather than set back to its earlier
    // number.
    edit->clear();
}

// Collects the universe lists of the device's other ports, taking the gateway before the node if
// both are set. `known` is false when neither gives access to records, which lets the caller tell
// that from a device with no other records. The record pointers are borrowed and not freed here.
QList<QList<int>> AdvancedRMPortconfig::otherRecordsUniverses(bool *known) const
{
    QList<PortConfig *> records;
    *known = true;
    if (gateway)
        records = gateway->getPortConfig();
    else if (auto *rm = qobject_cast<QuennicRM *>(node))
        records = rm->getPortConfig();
    else if (auto *q3 = qobject_cast<Quennic3 *>(node))
        records = q3->getPortConfig();
    else
        *known = false;
    QList<QList<int>> out;
    for (int i = 0; i < records.size(); ++i) {
        const PortConfig *r = records.at(i);
        // The port's own record is recognised by position or by pointer, so it is left out even if
        // the dialog edits a separate `PortConfig` object. Otherwise its old universes would count
        // as another port's.
        if (!r || i == recordIndex || r == portConfig)
            continue;
        out.append(MergeUniverses::words(r->getUniverses(), MergeUniverses::kRecordWords));
    }
    return out;
}

// Used for both sides of the comparison, at the end of the constructor and on OK. It records combo
// indexes rather than stored values, so a held value that was left alone compares as unchanged.
AdvancedRMPortconfig::Shown AdvancedRMPortconfig::shown() const
{
    Shown s;
    s.portConf = ui->portconf_cb->currentIndex();
    s.outTimeout = ui->outtimeout_cb->currentIndex();
    s.inTimeout = ui->intimeout_cb->currentIndex();
    s.txMode = ui->txmode_cb->currentIndex();
    s.txUni = ui->txuni_spin->value();
    s.txPrio = ui->txprio_spin->value();
    s.rxUni = ui->rxuni_spin->value();
    s.netLen = ui->netlen_spin->value();
    for (int which = 0; which < 4; ++which) {
        s.times[which] = timeSpin(which)->value();
        s.units[which] = timeUnit(which)->currentIndex();
    }
    s.rdm = ui->rdm_check->isChecked();
    s.rdmDisc = ui->rdmdisc_check->isChecked();
    for (int i = 0; i < MergeBits::kBoxes; ++i)
        s.boxes[i] = box(i)->isChecked();
    s.universes = collectUniverses();
    return s;
}

// Cleared on each attempt, `refused` lets the user correct the universes and press OK again. The
// new table waits in `acceptedTable`, and `on_buttonBox_accepted()` copies it to the caller's
// table as its last step.
void AdvancedRMPortconfig::accept()
{
    // The universe table must take this port's new universes; when it
    // cannot, the dialog stays open and OK writes nothing. Universes the
    // user did not change are not entered: the table stays as reported.
    refused = false;
    if (universeTable) {
        acceptedTable = *universeTable;
        const QList<int> values = collectUniverses();
        if (values != opened.universes) {
            bool known = false;
            const QList<QList<int>> others = otherRecordsUniverses(&known);
            const QList<int> stored = MergeUniverses::words(portConfig->getUniverses(), MergeUniverses::kRecordWords);
            const MergeUniverses::Fit fit = MergeUniverses::enterIntoTable(*universeTable, values, stored, others, known);
            if (!fit.fits) {
                refused = true;
                showWarning(this, tr("Zu viele Universes"),
                            tr("Es können für das gesamte Gerät nicht mehr als 32 verschiedene Universe Adressen festgelegt werden."));
                return;
            }
            acceptedTable = fit.table;
        }
    }
    QDialog::accept();
}

// ---- OK -----------------------------------------------------------------------

void AdvancedRMPortconfig::on_buttonBox_accepted()
{
    // The dialog is still open in this case and `opened` is unchanged, so the next OK compares
    // with the originally loaded values again.
    if (refused)
        return;
    // Each field is written only when the user changed its control (with
    // what that change derives); everything else stays as reported.
    PortConfig *pc = portConfig;
    const Shown now = shown();
    const Shown &was = opened;
    if (now.rdm != was.rdm)
        pc->setrdm(now.rdm ? 1 : 0);

    // A value without an item stays while its own item is chosen.
    const int function = ReportedValue::holds(ui->portconf_cb) ? -1 : now.portConf;
    const bool functionChanged = now.portConf != was.portConf;
    // The first gateway model's page owns `Port_Conf`.
    if (!firstGatewayPort(portNumber) && function >= 0 && functionChanged)
        pc->setPort_Conf(function == 0 ? 0 : function == 1 ? 1 : 3);

    if (ui->inout_stacker->isEnabled()) {
        if (now.netLen != was.netLen)
            pc->setProt_len(now.netLen);
        if (now.rdmDisc != was.rdmDisc)
            pc->setrdm_disc(now.rdmDisc ? 1 : 0);
        // The four numbers follow `timeText()`: 3 falls to the default case, which writes the
        // stretch value.
        for (int which : {3, 0, 1, 2}) {
            QSpinBox *spin = timeSpin(which);
            // A device text the controls cannot show stays; a shown one is
            // written in the controls' form ("200µs" as "200 µs").
            if (ReportedValue::holds(spin))
                continue;
            const QString text = FrameTiming::format(spin->value(), timeUnit(which)->currentText());
            switch (which) {
            case 0: pc->setBreak(text); break;
            case 1: pc->setMAB(text); break;
            case 2: pc->setMBB(text); break;
            default: pc->setProt_stretch(text); break;
            }
        }
    }

    // The group is disabled for gateway inputs and for ports switched off, so their stored merge
    // fields stay as they are.
    if (ui->merge_group->isEnabled()) {
        const MergeBits::Column column = MergeBits::columnFor(portNumber);
        // A box writes its own bit once the user changed it; bits no box
        // owns, or of boxes left alone, stay.
        auto applyBoxes = [&](quint32 value, bool v2) {
            // Starting from binary 0110, unticking the box of bit 1 and ticking the box of bit 3
            // gives 1100; bit 2 keeps its value because its box did not change.
            for (int i = 0; i < MergeBits::kBoxes; ++i) {
                const int bit = MergeBits::bit(i, column, v2);
                if (bit < 0 || now.boxes[i] == was.boxes[i])
                    continue;
                if (now.boxes[i])
                    value |= (1u << bit);
                else
                    value &= ~(1u << bit);
            }
            return value;
        };
        const bool universesChanged = now.universes != was.universes;
        if (universesCarried() && universesChanged)
            pc->setUniverses(MergeUniverses::withEdits(pc->getUniverses(), was.universes, now.universes));
        if (!newFirmware) {
            pc->setMergemode(quint16(applyBoxes(pc->getMergemode(), false)));
        } else {
            quint32 v2 = applyBoxes(quint32(pc->getMergev2()), true);
            // The universe bits follow the edits once the user changed one.
            if (universesChanged)
                v2 = MergeUniverses::withUniverseBits(v2, now.universes);
            pc->setMergev2(qint32(v2));
        }
    }

    // A port switched off keeps its stored transmit settings and timeouts, so edits to these
    // controls are not written for it.
    if (function != 0) {
        const int txMode = ReportedValue::holds(ui->txmode_cb) ? -1 : now.txMode;
        if (txMode >= 0 && now.txMode != was.txMode)
            pc->setTX_Mode(quint8(txMode));
        if (now.txUni != was.txUni)
            pc->setTX_Uni(now.txUni);
        if (now.txPrio != was.txPrio)
            pc->setPriority(quint16(now.txPrio));
        // Only the older format without multimerge writes `RX_Uni` from this box. A universe other
        // than 0 is also entered as the first word of the list, the word the constructor falls
        // back to.
        if (!multimerge && !newFirmware && now.rxUni != was.rxUni) {
            pc->setRX_Uni(now.rxUni);
            if (now.rxUni != 0)
                pc->setUniverses(MergeUniverses::withFirstUniverse(pc->getUniverses(), now.rxUni));
        }
        const int out = ReportedValue::holds(ui->outtimeout_cb) ? -1 : now.outTimeout;
        if (out >= 0 && out != was.outTimeout)
            pc->setOut_Timeout(out);
        // An output timeout of 0 on item 1 also sets `RX_Mode`. Testing `functionChanged` covers a
        // port that was just switched to item 1 while its timeout was already 0.
        if (out == 0 && function == 1 && (out != was.outTimeout || functionChanged))
            pc->setRX_Mode(1);
        const int in = ReportedValue::holds(ui->intimeout_cb) ? -1 : now.inTimeout;
        if ((function == 2 || function < 0) && in >= 0 && in != was.inTimeout)
            pc->setIn_Timeout(in + 1);
    }

    if (universeTable)
        *universeTable = acceptedTable;
}

// ---- patch sources ----------------------------------------------------------

void AdvancedRMPortconfig::hidePatchButtons()
{
    if (pageInUse()) {
        for (int k = 1; k <= MergeUniverses::kEdits; ++k) {
            const bool empty = universeEdit(k)->text().isEmpty();
            // With `ranging` set, the first button needs just a filled edit, the others multimerge
            // as well: with edits 1 and 2 filled but no multimerge, only button 1 shows.
            const bool hidden = !ranging || (k == 1 ? empty : (!multimerge || empty));
            uniButton(k)->setVisible(!hidden);
        }
    } else {
        for (int k = 1; k <= MergeUniverses::kEdits; ++k)
            uniButton(k)->hide();
    }
    for (int n = 1; n <= 13; ++n) {
        QCheckBox *check = box(n - 1);
        // From box 10 on, a box hidden for this model also hides its button, even if its bit is
        // set in the record.
        bool hidden = !check->isChecked() || (n >= 10 && check->isHidden());
        if (pageInUse() && !ranging)
            hidden = true;
        portButton(n)->setVisible(!hidden);
    }
}

// The node, gateway, lease and editor factory are not constructor arguments. The constructor's
// call may therefore come before they are set, and `showEvent()` repeats it when the dialog
// appears.
void AdvancedRMPortconfig::updatePatchButtonsEnabled()
{
    const QString software = gateway ? gateway->getDeviceInfo().getSoftware_ver() : QString();
    const bool indexOk = PatchSources::patchPortIndex(portNumber, gateway != nullptr, software).has_value();
    const bool device = gateway || qobject_cast<QuennicRM *>(node);
    const bool usable = indexOk && device && portLease && patchEditorFactory;
    for (int n = 1; n <= 13; ++n)
        portButton(n)->setEnabled(usable);
    for (int k = 1; k <= MergeUniverses::kEdits; ++k)
        uniButton(k)->setEnabled(usable);
    // The constructor disabled the LTP button for the two inputs; this exception keeps the general
    // rule from enabling it again.
    const bool gatewayInput = portNumber == kGatewayFirst || portNumber == kGatewayInputLast;
    ui->LTP_btn->setEnabled(usable && !gatewayInput);
}

void AdvancedRMPortconfig::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // This waits for the show event because the constructor does not receive the node. Hiding
    // leaves the ticks alone, so OK sees no change in these boxes and their bits stay.
    if (node && node->getRevision().startsWith(QLatin1Char('6'))) {
        for (int k = 5; k <= 13; ++k)
            box(k - 1)->hide();
    }
    // The LTP/HTP table exists on the rail-mount node and the gateway only.
    if (pageInUse() && !gateway && !qobject_cast<QuennicRM *>(node))
        ui->LTP_btn->hide();
    updatePatchButtonsEnabled();
}

void AdvancedRMPortconfig::openPortPatch(int n)
{
    // The box's label goes along with its number because the same box differs by model: Profibus
    // is box 11 on ports 21 to 30 but box 9 above 30. Changing a label can therefore change which
    // source is opened.
    openPatching(PatchSources::portButtonSource(n, box(n - 1)->text()));
}

// Repeats the conditions behind the button states, since the code below dereferences `index` and,
// without a gateway, `rm`. A set gateway takes precedence, and `rm` is then null.
void AdvancedRMPortconfig::openPatching(int source)
{
    const QString software = gateway ? gateway->getDeviceInfo().getSoftware_ver() : QString();
    const std::optional<int> index = PatchSources::patchPortIndex(portNumber, gateway != nullptr, software);
    QuennicRM *rm = gateway ? nullptr : qobject_cast<QuennicRM *>(node);
    if (!index || (!gateway && !rm) || !portLease || !patchEditorFactory)
        return;

    // Port 6454 is lent to the editor for exactly as long as it exists.
    std::shared_ptr<void> lease = portLease();
    if (!lease)
        return;
    // Declared after the lease, the editor is also destroyed before it if this function is left
    // early.
    std::unique_ptr<PatchEditor> editor = patchEditorFactory(PatchEditorRequest{rm, gateway, *index, source});
    if (!editor)
        return;
    QDialog *window = editor->dialog();
    window->setWindowTitle(tr("Rangierung"));
    window->setModal(true);
    if (source == PatchSources::kLtpTable) {
        // An empty stored table is not passed on, so the editor keeps its own starting content.
        // The edited table is read back after `exec()`, while the editor still exists.
        const QByteArray table = gateway ? gateway->getLTPtable() : rm->getLTPtable();
        if (!table.isEmpty())
            editor->setLtpTable(table);
        window->exec();
        if (gateway)
            gateway->setLTPtable(editor->ltpTable());
        else
            rm->setLTPtable(editor->ltpTable());
    } else {
        window->exec();
        const QList<int> flags = editor->portFlags();
        const QList<PortConfig *> records = gateway ? gateway->getPortConfig() : rm->getPortConfig();
        // The patch port index counts from 1 and the lists from 0: index 3 is element 2. The
        // editor returns flags for a list of ports, but just this port's entry is stored.
        const int at = *index - 1;
        if (at < flags.size() && at < records.size())
            records.at(at)->setPatchflags(flags.at(at));
    }
    // Reached after the editor window has been run; the early returns above leave the flag as it
    // was.
    patchWritten = true;
    // The editor goes first, so the port is not given back while the editor may still be using it.
    editor.reset();
    lease.reset();
}
