#pragma once

#include <QDialog>

class Dravin;
namespace Ui {
class AdvancedDimConfig;
}

// "Dimmerparameter": mains regulation, nominal voltage, current limits,
// sync and jitter time and the wall-mount dimmer's fan. Works on the
// caller's editable copy (GUI thread only); OK writes only when something
// differs and then reports `changed`. Nothing is sent from here.
class AdvancedDimConfig : public QDialog
{
    Q_OBJECT
public:
    AdvancedDimConfig(Dravin *device, QWidget *parent = nullptr);
    ~AdvancedDimConfig() override;

    bool changed = false;

private slots:
    void on_buttonBox_rejected();
    void on_buttonBox_accepted();

private:
    Ui::AdvancedDimConfig *ui;
    Dravin *device;
    bool wallMount;
};
