/*
 * Takes the edits of the device dialog from its widgets into the device object, and brings the
 * stored values back on refusal or undo. After a fill the widget values are recorded as a
 * baseline; change detection compares against it, and the confirm handler writes the differing
 * rows before the product-specific parts. Dimmer channels share one set of widgets, so an edited
 * channel has to be stored before another is shown. Sub-devices of the rail controller are written
 * at the moment of the edit and leave only a flag behind. suppressStore and fillComplete keep
 * changes made by the program from being taken for the user's.
 */
#include "property/propertyconfiguration.h"

#include "property/core/fieldrows.h"
#include "property/parameterizeall.h"
#include "property/core/inputchecks.h"
#include "property/core/propertyrules.h"

#include "files/core/controllimits.h"
#include "dialogs/greyedreason.h"
#include "dialogs/textroom.h"
#include "dialogs/reportedvalue.h"

#include "model/devices/clone.h"
#include "model/devices/products.h"
#include "model/wire/settingslayout.h"
#include "model/wire/version.h"

#include "ui_propertyconfiguration.h"
#include "model/devices/producttable.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>

// Input checks, change detection, apply, undo and the dimmer channels.

using PropertyRules::Product;

namespace {

// Object names of the widgets that all dimmer and relay channels share. recordChannel and
// channelEdited compare exactly these, and the join handlers lock them by name, so a widget added
// for channels has to be listed here or its edits go unnoticed.
const char *const ChannelWidgets[] = {"mode_cb",        "dmx_spin",      "backup_spin",  "manual_spin",
                                      "bit16_check",    "prio_check",    "baseload_check", "bypass_check",
                                      "fadeIn_cb",      "fadeOut_cb",    "curve_cb",     "min_spin",
                                      "max_spin",       "switchlvl_spin"};

// Rows that rowActive ignores while RDM_group is disabled, so a greyed RDM value neither counts as
// a change nor gets written.
const char *const RdmWidgets[] = {"discinterv_spin", "rdmincr_check", "rdmback_check"};

} // namespace

PropertyConfiguration::Prompts PropertyConfiguration::defaultPrompts()
{
    Prompts p;
    p.nothingChanged = [](QWidget *) {
        QMessageBox box(QMessageBox::Warning, tr("Übernehmen der Parameter nicht möglich"),
                        tr("Keine Änderungen der Geräteeigenschaften vorgenommen. Gerät bleibt unverändert."),
                        QMessageBox::Ok);
        box.exec();
    };
    // The lists hold pointers, so the dialog works on the device's own records and not on copies.
    // The caller therefore has to treat an accepted run as a change of the device.
    p.parameterizeAll = [](const QList<PatchDevice *> &devices, const QList<ParameterSet *> &sets,
                           QWidget *parent) {
        ParameterizeAll dialog(devices, sets, parent);
        dialog.setModal(true);
        return dialog.exec() == QDialog::Accepted;
    };
    p.undoQuestion = [](QWidget *parent) {
        QMessageBox box(QMessageBox::Question, tr("Konfigurationsparameter zurücksetzen"),
                        tr("Wollen Sie wirklich sämtliche Änderungen rückgängig machen?"),
                        QMessageBox::Yes | QMessageBox::No, parent);
        // Only the captions change here. exec still returns the standard button codes, so the
        // comparison with Yes below does not depend on the wording.
        box.button(QMessageBox::Yes)->setText(tr("Ja"));
        box.button(QMessageBox::No)->setText(tr("Nein"));
        // Every change made here would be gone: Return must not say yes.
        box.setDefaultButton(QMessageBox::No);
        // Escape or closing the box selects the No button in Qt, so the result is true only when
        // the user really chose Yes.
        return box.exec() == QMessageBox::Yes;
    };
    return p;
}

// Gives the widget's content in the type that fits its class, so that two readings can be compared
// directly. An unknown name or widget class yields an invalid QVariant on both readings, which
// compares as equal and so is no change.
QVariant PropertyConfiguration::widgetValue(const QString &name) const
{
    QWidget *w = findChild<QWidget *>(name);
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit->text();
    if (auto *spin = qobject_cast<QSpinBox *>(w))
        return spin->value();
    if (auto *spin = qobject_cast<QDoubleSpinBox *>(w))
        return spin->value();
    if (auto *box = qobject_cast<QAbstractButton *>(w))
        return box->isChecked();
    // Both parts are kept because some rows store the index and others a text. The third item
    // "DHCP", for example, becomes {"2", "DHCP"}, and a new text at an unchanged index also counts
    // as a difference.
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return QStringList{QString::number(combo->currentIndex()), combo->currentText()};
    return {};
}

// Takes the baseline that rowChanged compares with, so it has to run after the widgets are filled.
// Rows without a write function stay out, since nothing could be stored for them. Without a device
// the baseline is empty and no row can count as changed.
void PropertyConfiguration::recordFilled()
{
    filled.clear();
    if (!current)
        return;
    for (const FieldRows::Row *row : FieldRows::rowsFor(*current)) {
        if (row->write)
            filled.insert(row->widget, widgetValue(row->widget));
    }
    // The eight buffer boxes are recorded whatever the product's rows say, because the Brontel
    // part of the confirm handler asks rowChanged about each of them.
    for (int n = 1; n <= 8; ++n)
        filled.insert(QStringLiteral("outbuf%1_check").arg(n), widgetValue(QStringLiteral("outbuf%1_check").arg(n)));
    recordChannel();
}

// Says whether a difference in this row may count at all. Change detection and writing both pass
// through it by way of rowChanged, so they agree on what is ignored. isHidden looks at the
// widget's own flag; isVisible would also be false while another page is in front and would drop
// the syslog edits.
bool PropertyConfiguration::rowActive(const QString &widget) const
{
    // The syslog fields count while they are not hidden, whatever page shows.
    if (widget == QLatin1String("syslogip_edit") || widget == QLatin1String("syslogport_spin"))
        return !ui->syslogip_edit->isHidden();
    // RDM values are only compared and written while their group is usable.
    for (const char *rdm : RdmWidgets) {
        if (widget == QLatin1String(rdm))
            return ui->RDM_group->isEnabled();
    }
    return true;
}

// Compares with the recorded value and not with a note that something was typed, so a field set
// back to its old content is unchanged again. A widget without a baseline entry is not a change
// either.
bool PropertyConfiguration::rowChanged(const QString &widget) const
{
    const auto it = filled.constFind(widget);
    return it != filled.cend() && rowActive(widget) && widgetValue(widget) != it.value();
}

// The names come in hash order, which has no meaning. Callers only test for emptiness or
// membership; the order of writing comes from the row table.
QStringList PropertyConfiguration::changedRows() const
{
    QStringList out;
    for (auto it = filled.cbegin(); it != filled.cend(); ++it) {
        if (rowChanged(it.key()))
            out << it.key();
    }
    return out;
}

// The argument serves only to check that its product is known. The comparisons read the widgets
// and productText, so the answer is about the device on show.
bool PropertyConfiguration::hasChanges(Device *device)
{
    // These changes are already in the device and can no longer be seen in the widgets: after a
    // channel was stored, showing the next one takes a new baseline. That is why the flags are
    // asked before any comparison.
    if (subDialogChanged || dimmerChanged)
        return true;
    if (!device || !PropertyRules::isKnownProduct(device->getProduct_type()))
        return false;
    const Product p = PropertyRules::productOf(productText);
    if (p == Product::Caldrix && railChanged)
        return true;
    if (!changedRows().isEmpty())
        return true;
    // Entry 0 of the profile box counts as no choice. The confirm handler uses the same condition,
    // so it is neither a change nor written.
    if (p == Product::QuennicRM && ui->profile_cb->currentIndex() > 0)
        return true;
    if (p == Product::Dravin && channelEdited())
        return true;
    return false;
}

// Applies the edits in a fixed order: unfinished input is put back, changes are looked for, the
// rows are written, then come the parts that no row covers. Without any change it only shows the
// message and the dialog stays open.
void PropertyConfiguration::on_Confirm_btn_clicked()
{
    if (!PropertyRules::isKnownProduct(productText) || !edited)
        return;
    // Has to come before hasChanges, otherwise a half-typed log target would count as a change and
    // be written below.
    refuseUnfinishedTarget();
    if (!hasChanges(edited)) {
        if (prompts.nothingChanged)
            prompts.nothingChanged(this);
        return;
    }
    const QStringList changed = changedRows();
    for (const FieldRows::Row *row : FieldRows::rowsFor(*edited)) {
        if (row->write && changed.contains(row->widget)) {
            QVariant value = widgetValue(row->widget);
            // Combo values travel as index and text; rows take their kind.
            if (value.typeId() == QMetaType::QStringList) {
                // With {"2", "DHCP"}, a row of kind Index receives the number 2, while any other
                // row receives what storedText makes of index 2 and the text "DHCP".
                const QStringList pair = value.toStringList();
                const int index = pair.value(0).toInt();
                value = row->kind == FieldRows::Kind::Index ? QVariant(index)
                                                            : QVariant(FieldRows::storedText(*row, index, pair.value(1)));
            }
            row->write(*edited, value);
        }
    }
    const Product p = PropertyRules::productOf(productText);
    // The RDM byte holds only the two options the dialog shows.
    if (ui->RDM_group->isEnabled()
        && (changed.contains(QStringLiteral("rdmincr_check")) || changed.contains(QStringLiteral("rdmback_check")))) {
        // The byte is built anew from both boxes even if only one changed. With only rdmback_check
        // set it becomes 0x02, with both set 0x03. A device that is not an RDMDevice is left
        // alone.
        if (auto *rdm = qobject_cast<RDMDevice *>(edited))
            rdm->setRDMoption(quint8((ui->rdmincr_check->isChecked() ? 0x01 : 0)
                                     | (ui->rdmback_check->isChecked() ? 0x02 : 0)));
    }
    if (p == Product::Brontel) {
        // One changed box is enough to enter the block. If none changed, neither the device's
        // buffer mask nor a port record is touched.
        bool buffers = false;
        for (int n = 1; n <= 8; ++n)
            buffers = buffers || rowChanged(QStringLiteral("outbuf%1_check").arg(n));
        auto *brontel = qobject_cast<Brontel *>(edited);
        if (buffers && brontel) {
            // Two separate questions about the device's layout: this one decides where the outputs
            // start in the port list and which bit the short field uses, the record length decides
            // which merge field is written.
            const bool secondGen = SettingsLayout::laterGateway(*brontel);
            // The buffer bit goes into the merge field the records carry.
            const bool longRecords = SettingsLayout::portRecords(*brontel) == SettingsLayout::PortRecords::Long;
            // Records no packet carries stay as the device reported them:
            // a bit there would be a port change no Update can send.
            const QList<PortConfig *> ports =
                SettingsLayout::portRecordsCarried(*brontel) ? brontel->getPortConfig() : QList<PortConfig *>();
            quint8 mask = 0;
            for (int n = 1; n <= 8; ++n) {
                const bool on = findChild<QAbstractButton *>(QStringLiteral("outbuf%1_check").arg(n))->isChecked();
                // The mask is collected before the skip below, because setSLXOutbuffer takes all
                // eight outputs at once. Boxes 1 and 3 set give 0x05, even if only box 3 was
                // changed.
                if (on)
                    mask |= quint8(1u << (n - 1));
                // An output without a record is left out, and so is one
                // whose box the user left: its merge word stays the device's.
                PortConfig *port = ports.value(secondGen ? n - 1 : n + 1);
                // Box 1 belongs to entry 0 on a later gateway and to entry 2 on the others.
                // QList::value returns null past the end of the list, which also covers the empty
                // list chosen above for records that are not carried.
                if (!port || !rowChanged(QStringLiteral("outbuf%1_check").arg(n)))
                    continue;
                // Only the buffer bit is set or cleared, the other merge bits stay. A long record
                // holding 0x4001 becomes 0x0001 when its box is cleared.
                if (longRecords) {
                    port->setMergev2(on ? (port->getMergev2() | 0x4000) : (port->getMergev2() & ~0x4000));
                } else {
                    // Short records carry the bit in a different place depending on the
                    // generation: a merge mode of 0x0003 becomes 0x0203 on a later gateway and
                    // 0x4003 on the others when the box is set.
                    const quint16 bit = secondGen ? 0x200 : 0x4000;
                    port->setMergemode(quint16(on ? (port->getMergemode() | bit) : (port->getMergemode() & ~bit)));
                }
            }
            brontel->setSLXOutbuffer(mask);
        }
    }
    if (p == Product::QuennicRM && ui->profile_cb->currentIndex() > 0) {
        if (auto *rm = qobject_cast<QuennicRM *>(edited))
            rm->setDev_Profile(ui->profile_cb->currentText());
    }
    if (p == Product::Dravin) {
        if (auto *dravin = qobject_cast<Dravin *>(edited)) {
            const QList<DimmerSetup *> dimmers = dravin->getDimmerSetup();
            // Either of the two join boxes is enough for the channel addresses to follow the first
            // one.
            const bool join = ui->joinsetting_check->isChecked() || ui->joinaddr_check->isChecked();
            // The first channel's address as shown: the device's own while
            // the box stands on it.
            const int first = dimmers.isEmpty() ? 0 : ReportedValue::value(ui->dmx_spin, dimmers.first()->getDMX_Addr());
            // Only while both choosers stand on their first entry does dmx_spin belong to the
            // first dimmer. On another channel its value would become the base address of the
            // whole device. An unchanged base leaves the addresses as they are.
            if (join && !dimmers.isEmpty() && dimmers.first()->getDMX_Addr() != first
                && ui->Dimselect_cb->currentIndex() == 0 && ui->dimnumber_cb->currentIndex() == 0) {
                const int a = first;
                // Types containing "WM" get addresses for their dimmers only, in line with
                // channelRecord, which hands out no plain relay for them.
                const bool wm = dravin->getDim_type().contains(QLatin1String("WM"));
                const QList<RelaySetup *> relays = dravin->getRelaySetup();
                const QList<RelaySetup *> optional = dravin->getOptRelaySetup();
                for (int i = 0; i < dimmers.size(); ++i) {
                    using ControlLimits::Channel;
                    // joinedOffset is asked with channel numbers counted from 1, while the lists
                    // count from 0. Dimmer, relay and option relay of one number each have their
                    // own offset from the same base.
                    dimmers[i]->setDMX_Addr(a + ControlLimits::joinedOffset(Channel::Dimmer, i + 1));
                    if (wm)
                        continue;
                    if (RelaySetup *r = relays.value(i))
                        r->setDMX_Addr(a + ControlLimits::joinedOffset(Channel::Relay, i + 1));
                    // Option relays are limited to the first three, the same number
                    // fillChannelList offers. Both lists may be shorter than the dimmer list;
                    // value() then gives null and the entry is passed over.
                    if (RelaySetup *o = i <= 2 ? optional.value(i) : nullptr)
                        o->setDMX_Addr(a + ControlLimits::joinedOffset(Channel::OptionRelay, i + 1));
                }
            }
            // Only earlier channels were stored when the chooser moved; the one still on show is
            // stored here. It comes after the joined addresses, so a changed field of this channel
            // ends up with what its widget shows.
            if (channelEdited())
                storeChannel(ui->Dimselect_cb->currentText(), ui->dimnumber_cb->currentIndex());
        }
    }
    acceptIfKnownProduct();
}

// Shows the device afresh after its object was changed from outside the widgets. The form goes
// back to its built state before the product is presented, the baseline is taken once everything
// is filled, and suppressStore is released last so that no signal on the way stores half-filled
// channel widgets.
void PropertyConfiguration::refill()
{
    suppressStore = true;
    restoreFormStates();
    ui->Hardware_text->clear();
    ui->Software_text->clear();
    ui->Counter_text->clear();
    // The channel handlers use this as the index to store to, so it must not keep pointing at a
    // channel chosen before the refill.
    shownChannel = 0;
    presentProduct();
    refreshSubDialogButtons();
    recordFilled();
    suppressStore = false;
}

// Renews the undo state from the device as it is now; reset frees the former clone and takes
// ownership of the new one. Without a shown device nothing happens.
void PropertyConfiguration::retakeUndoSnapshot()
{
    if (!current)
        return;
    takeSnapshots(current);
    states[current].undoSnapshot.reset(cloneDevice(current));
}

// Puts the shown device back to its undo snapshot after a confirmed question. An empty prompt
// function counts as a refusal, so nothing is lost without an answer.
void PropertyConfiguration::undoChanges()
{
    if (!prompts.undoQuestion || !prompts.undoQuestion(this))
        return;
    // Everything since this device was loaded goes, direct writes included.
    const auto it = states.find(current);
    // The snapshot is only lent to restoreDevice and stays in the map, so a second undo finds it
    // again. The device object itself remains the same one.
    if (it != states.end() && it->second.undoSnapshot)
        restoreDevice(current, it->second.undoSnapshot.get());
    // The flags stand for writes that the restore has just removed. They are cleared before the
    // refill, after which the widgets and their new baseline agree and hasChanges finds nothing.
    subDialogChanged = false;
    dimmerChanged = false;
    railChanged = false;
    refill();
}

// Shows the stored value of one line edit again, read from the device through its row. Other
// widget classes are left as they are, and so is the edit when the row gives an invalid value. The
// loop goes on after a match, so several rows on one widget are all applied.
void PropertyConfiguration::resetRow(const QString &widget)
{
    if (!current)
        return;
    for (const FieldRows::Row *row : FieldRows::rowsFor(*current)) {
        if (row->widget != widget)
            continue;
        // Shown as the fill showed it: a text the edit cannot take stays
        // named, not cut.
        const QVariant value = row->read(*current);
        if (auto *edit = findChild<QLineEdit *>(widget); edit && value.isValid())
            showRowValue(*row, edit, value, QVariant());
    }
}

// Input checks: a rejected text shows the stored value again.

void PropertyConfiguration::refuseUnfinishedTarget()
{
    // A line edit does not emit editingFinished while its validator refuses the text, so an
    // unfinished target has to be caught here. A text that came from the fill is left standing
    // even if the validator would refuse it: it is the device's value and not typed input.
    const QString shown = ui->Logtar_edit->text();
    if (!ui->Logtar_edit->hasAcceptableInput() && shown != filled.value(QStringLiteral("Logtar_edit")).toString())
        resetRow(QStringLiteral("Logtar_edit"));
}

// Only the log target has a rule here; texts of other rows pass. Any state but Accepted is
// illegal, so a text that could still be completed by typing is not enough.
bool PropertyConfiguration::rowTextLegal(const FieldRows::Row &row, const QString &text)
{
    if (row.widget == QLatin1String("Logtar_edit"))
        return InputChecks::logTargetText(text) == InputChecks::TextState::Accepted;
    return true;
}

// Runs when the user presses Return or leaves the field. Because a refused text is replaced by the
// stored one, it no longer differs when the changes are collected. The other editingFinished
// checks below work the same way.
void PropertyConfiguration::on_PIN_edit_editingFinished()
{
    if (!InputChecks::pinAccepted(ui->PIN_edit->text()))
        resetRow(QStringLiteral("PIN_edit"));
}

void PropertyConfiguration::on_Domain_edit_editingFinished()
{
    if (!InputChecks::domainAccepted(ui->Domain_edit->text()))
        resetRow(QStringLiteral("Domain_edit"));
}

// Until the fill is complete the text is not judged, so a reset cannot interfere with a form still
// being built. The watchdog field has the same guard.
void PropertyConfiguration::on_ttr_edit_editingFinished()
{
    if (fillComplete && !InputChecks::ttrAccepted(ui->ttr_edit->text()))
        resetRow(QStringLiteral("ttr_edit"));
}

void PropertyConfiguration::on_watchdog_edit_editingFinished()
{
    if (fillComplete && !InputChecks::watchdogAccepted(ui->watchdog_edit->text()))
        resetRow(QStringLiteral("watchdog_edit"));
}

namespace {

// Chooses the permitted times for the break and MAB fields. Two families have their own set; for
// the rest it depends on being a gateway, on the board version and on the firmware. A device that
// is no NetworkNode gives an empty board version, and a null device a firmware of 0.
InputChecks::TimingLimits limitsOf(const Device *device, const QString &productText)
{
    const ProductTable::Family family = ProductTable::family(productText);
    if (family == ProductTable::Family::Solvane || family == ProductTable::Family::Ostavi)
        return InputChecks::reportedTimingLimits();
    const auto *node = qobject_cast<const NetworkNode *>(device);
    const QString board = node ? node->getDeviceInfo().getBoard_vers() : QString();
    return InputChecks::timingLimits(family == ProductTable::Family::Gateway, board,
                                     device ? device->getFirmware_vers() : 0.0f);
}

// The field's own tool tip while a word about a typed time stands in its
// place.
constexpr const char *TimingOwnToolTip = "lumivarkTimingOwnToolTip";

} // namespace

void PropertyConfiguration::on_Break_edit_editingFinished()
{
    finishTiming(ui->Break_edit, false);
}

void PropertyConfiguration::on_MAB_edit_editingFinished()
{
    finishTiming(ui->MAB_edit, true);
}

// Shared by the break and MAB fields, which differ only in their limits. The check may hand back a
// text other than the typed one, so its result is put into the field; with no result the stored
// value returns.
void PropertyConfiguration::finishTiming(QLineEdit *edit, bool mab)
{
    const InputChecks::TimingLimits limits = limitsOf(current, productText);
    const QString shown = filled.value(edit->objectName()).toString();
    const InputChecks::TimingText checked =
        InputChecks::timingText(edit->text(), mab ? limits.mabLow : limits.breakLow,
                                mab ? limits.mabHigh : limits.breakHigh, limits.step, shown);
    if (checked.taken)
        edit->setText(*checked.taken);
    else
        resetRow(edit->objectName());
    // Said at the field: a time refused or taken at the step below never
    // changes without a word.
    if (!checked.said.isEmpty()) {
        // The tool tip is saved only if none is saved yet. After two refused times in a row the
        // second pass would otherwise keep the first message as the field's own text. An empty
        // tool tip is still a valid QVariant, so it too counts as saved.
        if (!edit->property(TimingOwnToolTip).isValid())
            edit->setProperty(TimingOwnToolTip, edit->toolTip());
        TextRoom::say(edit, checked.said);
    } else if (const QVariant own = edit->property(TimingOwnToolTip); own.isValid()) {
        // Reached when there is nothing to say and a saved text exists. Setting an invalid
        // QVariant removes the dynamic property, so the next message saves the tool tip anew.
        edit->setToolTip(own.toString());
        edit->setProperty(TimingOwnToolTip, QVariant());
    }
}

// The address fields share this check, and each puts back only its own row, so one refused address
// leaves the others as typed.
void PropertyConfiguration::on_IP_edit_editingFinished()
{
    if (!InputChecks::dottedQuadAccepted(ui->IP_edit->text()))
        resetRow(QStringLiteral("IP_edit"));
}

void PropertyConfiguration::on_Subnet_edit_editingFinished()
{
    if (!InputChecks::dottedQuadAccepted(ui->Subnet_edit->text()))
        resetRow(QStringLiteral("Subnet_edit"));
}

void PropertyConfiguration::on_Gateway_edit_editingFinished()
{
    if (!InputChecks::dottedQuadAccepted(ui->Gateway_edit->text()))
        resetRow(QStringLiteral("Gateway_edit"));
}

void PropertyConfiguration::on_DNS_edit_editingFinished()
{
    if (!InputChecks::dottedQuadAccepted(ui->DNS_edit->text()))
        resetRow(QStringLiteral("DNS_edit"));
}

void PropertyConfiguration::on_syslogip_edit_editingFinished()
{
    if (!InputChecks::dottedQuadAccepted(ui->syslogip_edit->text()))
        resetRow(QStringLiteral("syslogip_edit"));
}

// Brings the address fields in line with the chosen mode: typed by hand, the device's present
// address, or one derived from its MAC address and product. The texts set here are compared with
// the baseline like typed ones, so a derived address that differs is written on confirm.
void PropertyConfiguration::on_ipmode_cb_currentTextChanged(const QString &text)
{
    const auto *node = qobject_cast<const NetworkNode *>(current);
    if (!node)
        return;
    if (text == tr("manuell")) {
        ui->IP_edit->setReadOnly(false);
        ui->Subnet_edit->setReadOnly(false);
        return;
    }
    if (text == QLatin1String("DHCP") || text == QLatin1String("Link Local, 169.254.0.0/16")) {
        // With these modes the address is not the user's to set, so anything typed before is
        // replaced by what the device holds, and the fields are locked.
        ui->IP_edit->setText(node->getIP());
        ui->Subnet_edit->setText(node->getSubnet());
        ui->IP_edit->setReadOnly(true);
        ui->Subnet_edit->setReadOnly(true);
        return;
    }
    // For a mode without a derivation the fields keep both their text and their lock.
    const auto derived = InputChecks::derivedAddress(text, node->getMAC(), node->getProduct_type());
    if (!derived)
        return;
    ui->IP_edit->setText(derived->ip);
    ui->Subnet_edit->setText(derived->subnet);
    ui->IP_edit->setReadOnly(true);
    ui->Subnet_edit->setReadOnly(true);
}

// Dimmer channels.

PropertyConfiguration::ChannelRecord PropertyConfiguration::channelRecord(const QString &kind, int index) const
{
    // At most one of the two pointers gets set, and both remain null for a device that is no
    // Dravin, a negative index or a missing record. The records belong to the device, so writing
    // through them changes it directly.
    ChannelRecord r;
    const auto *dravin = qobject_cast<const Dravin *>(current);
    if (!dravin || index < 0)
        return r;
    const int n = PropertyRules::dimChannelCount(dravin->getDim_type());
    // The 5kW channels follow the ordinary ones in the same list. With 12 ordinary channels, index
    // 1 of a 5kW kind is entry 13. Option relays have a list of their own and use the plain index.
    const int at = kind.contains(QLatin1String("5kW")) ? n + index : index;
    if (kind.contains(QLatin1String("Dimmer"))) {
        r.dimmer = dravin->getDimmerSetup().value(at);
    } else if (kind.contains(QLatin1String("Optional"))) {
        r.relay = dravin->getOptRelaySetup().value(index);
        r.optional = true;
    } else if (!dravin->getDim_type().contains(QLatin1String("WM"))) {
        r.relay = dravin->getRelaySetup().value(at);
    }
    return r;
}

// Reads the widgets back and does not take the record's values, so a level that was rounded to a
// percentage or could not be shown does not look like an edit.
void PropertyConfiguration::recordChannel()
{
    filledChannel.clear();
    for (const char *name : ChannelWidgets)
        filledChannel.insert(QLatin1String(name), widgetValue(QLatin1String(name)));
}

bool PropertyConfiguration::channelEdited() const
{
    for (auto it = filledChannel.cbegin(); it != filledChannel.cend(); ++it) {
        if (widgetValue(it.key()) != it.value())
            return true;
    }
    return false;
}

// Loads a channel into the shared widgets and takes a new baseline, which discards any edit not
// stored before. Without a record the widgets keep their content, but kind and baseline are still
// renewed, so nothing counts as edited.
void PropertyConfiguration::showChannel(const QString &kind, int index)
{
    const ChannelRecord r = channelRecord(kind, index);
    using PropertyRules::levelToPercent;
    // Levels show as percentages of their byte; an address or level the box
    // cannot take is shown as the device's own (OK writes only what changed).
    const ReportedValue::Field percent = ReportedValue::field(0, 100);
    const ReportedValue::Field address = ReportedValue::fieldOf<quint16>();
    const auto show = [](QSpinBox *spin, int value, ReportedValue::Field field) {
        ReportedValue::load(spin, value, field);
    };
    if (r.dimmer) {
        const DimmerSetup *d = r.dimmer;
        ui->mode_cb->setCurrentIndex(d->getMode_Dim() ? 1 : 0);
        show(ui->dmx_spin, d->getDMX_Addr(), address);
        show(ui->backup_spin, levelToPercent(d->getBackup_Lvl()), percent);
        show(ui->manual_spin, levelToPercent(d->getManual_Lvl()), percent);
        // The switch level is loaded only for a dimmer whose mode is not 0, and storeChannel
        // writes it under the same condition.
        if (d->getMode_Dim() != 0)
            show(ui->switchlvl_spin, levelToPercent(d->getSwitch_Lvl()), address);
        ui->bit16_check->setChecked(d->getFlag16Bit() != 0);
        ui->prio_check->setChecked(d->getPriority() != 0);
        ui->baseload_check->setChecked(d->getBaseload() != 0);
        ui->bypass_check->setChecked(d->getBypass() != 0);
        for (const auto &[combo, text] : {std::pair{ui->fadeIn_cb, d->getFade_In()},
                                          std::pair{ui->fadeOut_cb, d->getFade_Out()},
                                          std::pair{ui->curve_cb, d->getDim_Curve()}}) {
            // A text that the list does not contain leaves the selection alone. As the baseline is
            // taken afterwards, the record keeps its own text until the user picks an entry.
            const int i = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (i >= 0)
                combo->setCurrentIndex(i);
        }
        show(ui->min_spin, levelToPercent(d->getMin_Lvl()), percent);
        show(ui->max_spin, levelToPercent(d->getMax_Lvl()), percent);
    } else if (r.relay) {
        const RelaySetup *s = r.relay;
        ui->mode_cb->setCurrentIndex(1);
        show(ui->dmx_spin, s->getDMX_Addr(), address);
        // Relay levels know only on and off, shown as 100 and 0. On the way back any value other
        // than 0 is stored as 1.
        show(ui->backup_spin, s->getBackup_Lvl() ? 100 : 0, percent);
        show(ui->manual_spin, s->getManual_Lvl() ? 100 : 0, percent);
        // An option relay's switch level is shown as the raw number, other relays show a
        // percentage. storeChannel makes the same distinction, and the two have to stay in step.
        show(ui->switchlvl_spin, r.optional ? s->getSwitch_Lvl() : levelToPercent(s->getSwitch_Lvl()), address);
        if (!r.optional)
            ui->bit16_check->setChecked(s->getFlag16Bit() != 0);
    }
    shownKind = kind;
    recordChannel();
}

// Writes the edits into the channel named by the arguments and not into the one the choosers show,
// since these have already moved on when it is called. The baseline must still be that of the
// channel being stored, so the call has to come before showChannel.
void PropertyConfiguration::storeChannel(const QString &kind, int index)
{
    const ChannelRecord r = channelRecord(kind, index);
    using PropertyRules::percentToLevel;
    // Only what the user changed is written: a widget whose range cannot
    // show the stored level (a maximum below 30 %), or percent steps that
    // do not give the level back, would otherwise change a field nobody
    // touched.
    const auto changed = [this](const char *name) {
        // A widget missing from the baseline counts as changed and is written.
        const QString widget = QLatin1String(name);
        const auto it = filledChannel.constFind(widget);
        return it == filledChannel.cend() || widgetValue(widget) != it.value();
    };
    if (r.dimmer) {
        DimmerSetup *d = r.dimmer;
        if (changed("mode_cb"))
            d->setMode_Dim(ui->mode_cb->currentIndex() != 0 ? 1 : 0);
        if (changed("dmx_spin"))
            d->setDMX_Addr(ui->dmx_spin->value());
        if (changed("backup_spin"))
            d->setBackup_Lvl(percentToLevel(ui->backup_spin->value()));
        if (changed("manual_spin"))
            d->setManual_Lvl(percentToLevel(ui->manual_spin->value()));
        if (changed("bit16_check"))
            d->setFlag16Bit(ui->bit16_check->isChecked());
        if (changed("prio_check"))
            d->setPriority(ui->prio_check->isChecked());
        if (changed("baseload_check"))
            d->setBaseload(ui->baseload_check->isChecked());
        if (changed("bypass_check"))
            d->setBypass(ui->bypass_check->isChecked());
        if (changed("fadeIn_cb"))
            d->setFade_In(ui->fadeIn_cb->currentText());
        if (changed("fadeOut_cb"))
            d->setFade_Out(ui->fadeOut_cb->currentText());
        if (changed("curve_cb"))
            d->setDim_Curve(ui->curve_cb->currentText());
        if (changed("min_spin"))
            d->setMin_Lvl(percentToLevel(ui->min_spin->value()));
        if (changed("max_spin"))
            d->setMax_Lvl(percentToLevel(ui->max_spin->value()));
        // Reads the mode after it was stored above. Changing from mode 0 to 1 and setting a level
        // in one go therefore stores both, while a change to mode 0 leaves the switch level alone.
        if (d->getMode_Dim() != 0 && changed("switchlvl_spin"))
            d->setSwitch_Lvl(percentToLevel(ui->switchlvl_spin->value()));
    } else if (r.relay) {
        RelaySetup *s = r.relay;
        if (changed("dmx_spin"))
            s->setDMX_Addr(ui->dmx_spin->value());
        if (changed("switchlvl_spin"))
            s->setSwitch_Lvl(r.optional ? ui->switchlvl_spin->value() : percentToLevel(ui->switchlvl_spin->value()));
        // A relay level is on or off: any level counts as on.
        if (changed("backup_spin"))
            s->setBackup_Lvl(ui->backup_spin->value() != 0 ? 1 : 0);
        if (changed("manual_spin"))
            s->setManual_Lvl(ui->manual_spin->value() != 0 ? 1 : 0);
        if (!r.optional && changed("bit16_check"))
            s->setFlag16Bit(ui->bit16_check->isChecked());
    } else {
        return;
    }
    // Reached only when a record was written. The flag keeps the change known to hasChanges after
    // the widgets have gone on to another channel.
    dimmerChanged = true;
}

// Offers the channel numbers of one kind, limited by the type's channel count, the records present
// and 24. With 12 ordinary channels, 2 of 5kW and 14 records, the ordinary kind offers 12 and the
// 5kW kind min(2, 14 - 12) = 2; with only 12 records the 5kW list is empty.
void PropertyConfiguration::fillChannelList(const QString &kind)
{
    const auto *dravin = qobject_cast<const Dravin *>(current);
    if (!dravin)
        return;
    const QString type = PropertyRules::uptoNul(dravin->getDim_type());
    const int n = qMin(24, PropertyRules::dimChannelCount(type));
    const int m = qMax(0, PropertyRules::dimCounts(type).kw5);
    int count = n;
    int records = 0;
    if (kind.contains(QLatin1String("Dimmer"))) {
        records = int(dravin->getDimmerSetup().size());
    } else if (kind.contains(QLatin1String("Optional"))) {
        count = 3;
        records = int(dravin->getOptRelaySetup().size());
    } else {
        records = int(dravin->getRelaySetup().size());
    }
    int offset = 0;
    if (kind.contains(QLatin1String("5kW"))) {
        offset = n;
        if (m < count)
            count = m;
    }
    // Channels without a record are not offered.
    count = qBound(0, qMin(count, records - offset), 24);
    // Clearing and refilling moves the combo's index to -1 and then to 0, which calls the channel
    // handler in between. The caller has to hold suppressStore, or edits could be stored during
    // the rebuild.
    ui->dimnumber_cb->clear();
    for (int i = 1; i <= count; ++i)
        ui->dimnumber_cb->addItem(QString::number(i));
}

// Stores the channel being left, sets which widgets the join boxes permit, then shows the new
// channel. Index -1, which comes from clearing the list, is ignored.
void PropertyConfiguration::on_dimnumber_cb_currentIndexChanged(int index)
{
    if (index < 0 || !qobject_cast<Dravin *>(current))
        return;
    const QString kind = ui->Dimselect_cb->currentText();
    // The old channel is stored while shownChannel still names it. If the kind differs from
    // shownKind, the kind itself is changing and on_Dimselect_cb_currentTextChanged takes care of
    // the edits.
    if (!suppressStore && index != shownChannel && kind == shownKind && channelEdited())
        storeChannel(kind, shownChannel);
    shownChannel = index;
    const bool first = index == 0 && ui->Dimselect_cb->currentIndex() == 0;
    if (!kind.contains(QLatin1String("Relay")))
        ui->mode_cb->setEnabled(true);
    ui->dmx_spin->setEnabled(!ui->joinaddr_check->isChecked() || first);
    // With joined settings only the first channel of the kind named exactly "Dimmer" stays
    // editable; the first 5kW dimmer is locked like the rest.
    const bool editable = !ui->joinsetting_check->isChecked() || (index == 0 && kind == QLatin1String("Dimmer"));
    for (QWidget *w : {static_cast<QWidget *>(ui->backup_spin), static_cast<QWidget *>(ui->manual_spin),
                       static_cast<QWidget *>(ui->prio_check), static_cast<QWidget *>(ui->baseload_check),
                       static_cast<QWidget *>(ui->bypass_check), static_cast<QWidget *>(ui->fadeIn_cb),
                       static_cast<QWidget *>(ui->fadeOut_cb), static_cast<QWidget *>(ui->curve_cb),
                       static_cast<QWidget *>(ui->min_spin), static_cast<QWidget *>(ui->max_spin),
                       static_cast<QWidget *>(ui->switchlvl_spin)})
        w->setEnabled(editable);
    ui->bit16_check->setEnabled(editable && !kind.contains(QLatin1String("Relay")));
    if (!editable) {
        ui->mode_cb->setEnabled(false);
        ui->dmx_spin->setEnabled(false);
    }
    showChannel(kind, index);
    if (!kind.contains(QLatin1String("Dimmer")))
        ui->bit16_check->setEnabled(false);
}

// Changes the channel kind: stores under the old kind, rebuilds the number list, adjusts the locks
// and shows a channel of the new kind. showChannel comes after the other widget changes, so they
// become part of the baseline and do not count as edits.
void PropertyConfiguration::on_Dimselect_cb_currentTextChanged(const QString &text)
{
    auto *dravin = qobject_cast<Dravin *>(current);
    if (!dravin || ui->dimnumber_cb->currentIndex() < 0)
        return;
    // A change of kind keeps what was edited under the old one.
    if (!suppressStore && !shownKind.isEmpty() && shownKind != text && channelEdited())
        storeChannel(shownKind, shownChannel);
    // The former value is put back at the end and not simply false, because this also runs inside
    // a refill that still needs the suppression.
    const bool wasSuppressed = suppressStore;
    suppressStore = true;
    const bool join = ui->joinaddr_check->isChecked() || ui->joinsetting_check->isChecked();
    const bool firstDimmer = text == QLatin1String("Dimmer") && ui->dimnumber_cb->currentIndex() == 0;
    shownKind = text;
    fillChannelList(text);
    ui->dmx_spin->setEnabled(!(join && !firstDimmer));
    if (text.contains(QLatin1String("Dimmer"))) {
        if (dravin->getJoin_Setting() == 0)
            ui->bit16_check->setEnabled(true);
        if (!ui->joinsetting_check->isChecked())
            ui->mode_cb->setEnabled(true);
    } else {
        // A relay is shown in the switching mode, and the choice is locked because storeChannel
        // writes no mode for relays.
        ui->mode_cb->setCurrentIndex(1);
        ui->mode_cb->setEnabled(false);
        ui->bit16_check->setEnabled(false);
    }
    if (ui->joinsetting_check->isChecked() && text != QLatin1String("Dimmer")) {
        for (const char *name : ChannelWidgets) {
            if (QWidget *w = findChild<QWidget *>(QLatin1String(name)))
                w->setEnabled(false);
        }
    }
    // An empty list has index -1, which becomes 0 here. channelRecord then finds no record and
    // showChannel leaves the widgets as they are.
    shownChannel = qMax(0, ui->dimnumber_cb->currentIndex());
    showChannel(text, shownChannel);
    suppressStore = wasSuppressed;
}

// Locks the address unless the first channel is on show. Unlocking is left out while the settings
// are joined too, because that box holds its own lock on the field.
void PropertyConfiguration::on_joinaddr_check_stateChanged(int state)
{
    const bool first = ui->dimnumber_cb->currentIndex() <= 0 && ui->Dimselect_cb->currentIndex() <= 0;
    if (state == Qt::Checked && !first)
        ui->dmx_spin->setEnabled(false);
    else if (!ui->joinsetting_check->isChecked())
        ui->dmx_spin->setEnabled(true);
}

// Away from the first channel, joining locks all channel widgets at once. Otherwise they are
// unlocked, apart from what has another reason to be locked: mode and 16-bit flag for relays, and
// the address while joinaddr_check is set.
void PropertyConfiguration::on_joinsetting_check_stateChanged(int state)
{
    const bool first = ui->dimnumber_cb->currentIndex() <= 0 && ui->Dimselect_cb->currentIndex() <= 0;
    if (state == Qt::Checked && !first) {
        for (const char *name : ChannelWidgets) {
            if (QWidget *w = findChild<QWidget *>(QLatin1String(name)))
                w->setEnabled(false);
        }
        return;
    }
    const bool relay = ui->Dimselect_cb->currentText().contains(QLatin1String("Relay"));
    if (!relay)
        ui->mode_cb->setEnabled(true);
    if (!ui->joinaddr_check->isChecked())
        ui->dmx_spin->setEnabled(true);
    ui->bit16_check->setEnabled(!relay);
    for (QWidget *w : {static_cast<QWidget *>(ui->backup_spin), static_cast<QWidget *>(ui->manual_spin),
                       static_cast<QWidget *>(ui->prio_check), static_cast<QWidget *>(ui->baseload_check),
                       static_cast<QWidget *>(ui->bypass_check), static_cast<QWidget *>(ui->fadeIn_cb),
                       static_cast<QWidget *>(ui->fadeOut_cb), static_cast<QWidget *>(ui->curve_cb),
                       static_cast<QWidget *>(ui->min_spin), static_cast<QWidget *>(ui->max_spin),
                       static_cast<QWidget *>(ui->switchlvl_spin)})
        w->setEnabled(true);
}

// The rail controller's sub-devices. Edits go into the shown record at
// once; showing a record or rebuilding the chooser edits nothing.

PatchDevice *PropertyConfiguration::shownSubDevice() const
{
    // The edited device goes before the shown one, so the slots below write where the confirm
    // handler writes. A chooser without a selection counts as the first sub-device, and an empty
    // list gives null.
    const auto *caldrix = qobject_cast<const Caldrix *>(edited ? edited : current);
    if (!caldrix)
        return nullptr;
    return caldrix->getPatchDevice().value(qMax(0, ui->device_cb->currentIndex()));
}

void PropertyConfiguration::showSubDevice(int index)
{
    const auto *caldrix = qobject_cast<const Caldrix *>(edited ? edited : current);
    const PatchDevice *p = caldrix ? caldrix->getPatchDevice().value(index) : nullptr;
    if (!p)
        return;
    // Loading the controls fires their change slots. While this is held, subDeviceEditable refuses
    // them, so showing a record does not write it back or set railChanged.
    const bool wasSuppressed = suppressStore;
    suppressStore = true;
    // What the record held when it was shown: a control the user moves back
    // onto the device's own value gives it back.
    shownSubRecord = std::make_unique<PatchDevice>(*p);
    using ReportedValue::field;
    using ReportedValue::fieldOf;
    // The record counts parameter sets from 0, the box from 1, so a stored 0 is shown as 1. The
    // range -127 to 128 is that of a signed byte moved up by one, and the wider type keeps the
    // addition from overflowing.
    ReportedValue::load(ui->paramnum_spin, qint64(p->getParam_Set()) + 1, field(-127, 128));
    ui->paramname_lbl->setText(p->getParam_Name());
    ReportedValue::load(ui->yokechStart_spin, p->getYokeStartAddress(), fieldOf<quint16>());
    ReportedValue::load(ui->extrachStart_spin, p->getExtraChannelStart(), fieldOf<quint16>());
    ReportedValue::load(ui->yokebuf_cb, p->getYokeBuffer(), fieldOf<qint8>(),
                        PropertyRules::bufferMeaning(p->getYokeBuffer()));
    ReportedValue::load(ui->extrabuf_cb, p->getExtraCh_Buffer(), fieldOf<qint8>(),
                        PropertyRules::bufferMeaning(p->getExtraCh_Buffer()));
    ReportedValue::load(ui->extrachcnt_edit, QString::number(p->getExtraChannelCount()), fieldOf<qint8>());
    ReportedValue::load(ui->iotype_cb, p->getIO_Type(), fieldOf<qint8>());
    ui->telescopenum_lbl->setText(tr("Teleskopnummer ") + QString::number(p->getTelescopeNumber()));
    ui->telescopediag_lbl->setText(tr("Teleskopdiagnose: ") + PropertyRules::uptoNul(p->getTelescopeDiag()));
    suppressStore = wasSuppressed;
}

// Fills the sub-device chooser for the given count, limited by the records present: a count of 5
// with 3 records offers three. With none, a blank entry is added and the parameter controls are
// greyed with a reason.
void PropertyConfiguration::rebuildSubDevices(int count)
{
    const auto *caldrix = qobject_cast<const Caldrix *>(current);
    if (!caldrix)
        return;
    const bool wasSuppressed = suppressStore;
    suppressStore = true;
    ui->device_cb->clear();
    // Sub-devices without a record are not offered.
    const int shown = qMin(count, int(caldrix->getPatchDevice().size()));
    if (shown > 0) {
        GreyedReason::set(ui->parameter_group, true, QString());
        GreyedReason::set(ui->paramAllDevs_btn, true, QString());
        ui->label_75->setText(tr("Geräteauswahl"));
        for (int i = 1; i <= shown; ++i)
            ui->device_cb->addItem(tr("Gerät ") + QString::number(i));
    } else {
        ui->device_cb->addItem(QString());
        ui->label_75->setText(tr("keine Geräte vorhanden"));
        const QString why = tr("Die Geräteanzahl nennt kein Gerät am Bus, dessen Parameter hier stünden.");
        GreyedReason::set(ui->parameter_group, false, why);
        GreyedReason::set(ui->paramAllDevs_btn, false, why);
    }
    suppressStore = wasSuppressed;
    // During the first fill the record is not shown yet; afterwards the first sub-device is shown,
    // because the rebuild has dropped the former selection.
    if (fillComplete)
        showSubDevice(0);
}

void PropertyConfiguration::on_devcnt_spin_valueChanged(int value)
{
    rebuildSubDevices(value);
}

void PropertyConfiguration::on_device_cb_currentIndexChanged(int index)
{
    // Index -1 comes from clearing the chooser and stands for no sub-device.
    if (fillComplete && index >= 0)
        showSubDevice(index);
}

// Common guard of the slots that write a sub-device. Once it returns true they can use
// shownSubDevice() and shownSubRecord without a further null check.
bool PropertyConfiguration::subDeviceEditable() const
{
    return fillComplete && !suppressStore && shownSubDevice() && shownSubRecord;
}

void PropertyConfiguration::on_paramnum_spin_valueChanged(int value)
{
    if (!subDeviceEditable())
        return;
    // When the box stands on the device's own value again, number and name come from the copy
    // taken at showing, since that value may be one the box cannot express as a number of its own.
    if (ReportedValue::holds(ui->paramnum_spin)) {
        PatchDevice *p = shownSubDevice();
        p->setParam_Set(shownSubRecord->getParam_Set());
        p->setParam_Name(shownSubRecord->getParam_Name());
        ui->paramname_lbl->setText(shownSubRecord->getParam_Name());
        return;
    }
    const auto *caldrix = qobject_cast<const Caldrix *>(edited ? edited : current);
    // Box value 3 means entry 2 of the set list. QList::value gives null for an index outside the
    // list, negative ones included.
    const ParameterSet *set = caldrix ? caldrix->getParameterSet().value(value - 1) : nullptr;
    // A set the device does not hold is not chosen.
    if (!set)
        return;
    ui->paramname_lbl->setText(set->getName());
    PatchDevice *p = shownSubDevice();
    // Number and name are stored together so that the record keeps naming the set it points to.
    p->setParam_Set(value - 1);
    p->setParam_Name(set->getName());
    railChanged = true;
}

void PropertyConfiguration::on_yokechStart_spin_valueChanged(int value)
{
    if (!subDeviceEditable())
        return;
    // If the control holds the device's own value, the original is taken from the copy and not
    // from the box, whose number may differ where its range is too small. The start address,
    // buffer and type slots below follow the same pattern.
    shownSubDevice()->setYokeStartAddress(ReportedValue::holds(ui->yokechStart_spin) ? shownSubRecord->getYokeStartAddress() : value);
    railChanged = true;
}

void PropertyConfiguration::on_extrachStart_spin_valueChanged(int value)
{
    if (!subDeviceEditable())
        return;
    shownSubDevice()->setExtraChannelStart(ReportedValue::holds(ui->extrachStart_spin) ? shownSubRecord->getExtraChannelStart() : value);
    railChanged = true;
}

void PropertyConfiguration::on_yokebuf_cb_currentIndexChanged(int index)
{
    // A combo without a selection reports -1, which would otherwise be stored as a buffer number.
    if (!subDeviceEditable() || index < 0)
        return;
    shownSubDevice()->setYokeBuffer(ReportedValue::holds(ui->yokebuf_cb) ? shownSubRecord->getYokeBuffer() : index);
    railChanged = true;
}

void PropertyConfiguration::on_extrabuf_cb_currentIndexChanged(int index)
{
    if (!subDeviceEditable() || index < 0)
        return;
    shownSubDevice()->setExtraCh_Buffer(ReportedValue::holds(ui->extrabuf_cb) ? shownSubRecord->getExtraCh_Buffer() : index);
    railChanged = true;
}

void PropertyConfiguration::on_iotype_cb_currentIndexChanged(int index)
{
    if (!subDeviceEditable() || index < 0)
        return;
    shownSubDevice()->setIO_Type(ReportedValue::holds(ui->iotype_cb) ? shownSubRecord->getIO_Type() : index);
    railChanged = true;
}

void PropertyConfiguration::on_extrachcnt_edit_editingFinished()
{
    if (!subDeviceEditable())
        return;
    PatchDevice *p = shownSubDevice();
    const QString text = ui->extrachcnt_edit->text();
    // Only an accepted text reaches toInt. A refused one is replaced by the record's present
    // count, which may already be an earlier edit of this run, and the change flag is not set by
    // it.
    if (InputChecks::extraCountAccepted(text)) {
        p->setExtraChannelCount(text.toInt());
        railChanged = true;
    } else {
        ui->extrachcnt_edit->setText(QString::number(p->getExtraChannelCount()));
    }
}

void PropertyConfiguration::on_paramAllDevs_btn_clicked()
{
    auto *caldrix = qobject_cast<Caldrix *>(current);
    if (!caldrix || !prompts.parameterizeAll)
        return;
    if (!prompts.parameterizeAll(caldrix->getPatchDevice(), caldrix->getParameterSet(), this))
        return;
    railChanged = true;
    // The dialog may have changed the record on show, so it is loaded again. This also renews
    // shownSubRecord, and going back to the device's own value now means the value after this run.
    showSubDevice(qMax(0, ui->device_cb->currentIndex()));
}
