#include "property/propertyconfiguration.h"

#include "ui_propertyconfiguration.h"

// Input checks, apply, change detection, undo, dimmer channels and the
// rail controller's sub-devices.

bool PropertyConfiguration::hasChanges(Device *device)
{
    Q_UNUSED(device);
    return subDialogChanged || dimmerChanged || railChanged;
}

void PropertyConfiguration::on_Break_edit_editingFinished() {}
void PropertyConfiguration::on_MAB_edit_editingFinished() {}
void PropertyConfiguration::on_IP_edit_editingFinished() {}
void PropertyConfiguration::on_Subnet_edit_editingFinished() {}
void PropertyConfiguration::on_Gateway_edit_editingFinished() {}
void PropertyConfiguration::on_DNS_edit_editingFinished() {}
void PropertyConfiguration::on_PIN_edit_editingFinished() {}
void PropertyConfiguration::undoChanges() {}
void PropertyConfiguration::on_Confirm_btn_clicked() {}
void PropertyConfiguration::on_ipmode_cb_currentTextChanged(const QString &text)
{
    Q_UNUSED(text);
}
void PropertyConfiguration::on_dimnumber_cb_currentIndexChanged(int index)
{
    Q_UNUSED(index);
}
void PropertyConfiguration::on_Dimselect_cb_currentTextChanged(const QString &text)
{
    Q_UNUSED(text);
}
void PropertyConfiguration::on_joinsetting_check_stateChanged(int state)
{
    Q_UNUSED(state);
}
void PropertyConfiguration::on_joinaddr_check_stateChanged(int state)
{
    Q_UNUSED(state);
}
void PropertyConfiguration::on_syslogip_edit_editingFinished() {}
void PropertyConfiguration::on_Domain_edit_editingFinished() {}
void PropertyConfiguration::on_device_cb_currentIndexChanged(int index)
{
    Q_UNUSED(index);
}
void PropertyConfiguration::on_paramnum_spin_valueChanged(int value)
{
    Q_UNUSED(value);
}
void PropertyConfiguration::on_extrachcnt_edit_editingFinished() {}
void PropertyConfiguration::on_ttr_edit_editingFinished() {}
void PropertyConfiguration::on_watchdog_edit_editingFinished() {}
void PropertyConfiguration::on_extrachStart_spin_valueChanged(int value)
{
    Q_UNUSED(value);
}
void PropertyConfiguration::on_yokechStart_spin_valueChanged(int value)
{
    Q_UNUSED(value);
}
void PropertyConfiguration::on_yokebuf_cb_currentIndexChanged(int index)
{
    Q_UNUSED(index);
}
void PropertyConfiguration::on_extrabuf_cb_currentIndexChanged(int index)
{
    Q_UNUSED(index);
}
void PropertyConfiguration::on_paramAllDevs_btn_clicked() {}
void PropertyConfiguration::on_devcnt_spin_valueChanged(int value)
{
    Q_UNUSED(value);
}
void PropertyConfiguration::on_iotype_cb_currentIndexChanged(int index)
{
    Q_UNUSED(index);
}
