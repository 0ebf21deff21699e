#pragma once

#include <QDialog>
#include <QList>

#include <memory>

class ParameterSet;
class PatchDevice;
class Ui_ParameterizeAll;

// "Parameter für alle Geräte": one parameter set, and optionally the same
// buffers and a series of start addresses, for every sub-device record of a
// rail controller. Writes into the records only when accepted.
class ParameterizeAll : public QDialog
{
    Q_OBJECT

    friend class TestParameterizeAll;

public:
    ParameterizeAll(const QList<PatchDevice *> &patchDevices, const QList<ParameterSet *> &parameterSets,
                    QWidget *parent = nullptr);
    ~ParameterizeAll() override;

private slots:
    void on_paramnum_spin_valueChanged(int number);
    void on_buttonBox_accepted();
    void on_buttonBox_rejected();

private:
    Ui_ParameterizeAll *ui;
    QList<PatchDevice *> devices;
    QList<ParameterSet *> sets;
    // The first record as shown: what a control standing on a device's own
    // value writes.
    std::unique_ptr<PatchDevice> shown;
};
