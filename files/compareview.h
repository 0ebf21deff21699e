#pragma once

#include "model/devices/deviceid.h"

#include <QDialog>
#include <QList>

#include <memory>
#include <vector>

class Device;
class DeviceList;
class FileUi;
class QTableWidget;
class Ui_CompareView;

// The comparison table of the maker's devices: one row per device, one
// column per property. Devices are read as copies taken under the list's
// lock; each row keeps its device's id on its column-0 item, so sorting,
// dragged columns, devices sharing an IP and a changed address never mix
// rows up.
class CompareView : public QDialog
{
    Q_OBJECT

public:
    CompareView(QWidget *parent, DeviceList &list, FileUi &files);
    ~CompareView() override;

    QTableWidget *table() const;

public slots:
    // The column chooser behind the table's corner button.
    void ConfigureView();

signals:
    // A line for the window's log (the exported table, or why it was not).
    void logLine(const QString &line);

protected:
    // Runs the chooser popup; tests answer it instead.
    virtual void runChooser(QDialog &popup);

private slots:
    void on_close_btn_clicked();
    void on_export_btn_clicked();

private:
    struct Listed
    {
        DeviceId id;
        std::unique_ptr<Device> copy;
    };
    std::vector<Listed> snapshot() const;
    int column(const QString &header) const;
    int rowOf(DeviceId id) const;
    void setCell(int row, int column, const std::optional<QString> &text);
    static QString shownText(const QString &text);

    Ui_CompareView *ui;
    DeviceList &devices;
    FileUi &files;
    // The rows' devices, in the order the view was made.
    QList<DeviceId> ids;
};
