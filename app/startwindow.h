#pragma once

#include "model/system/adapterinfo.h"
#include "app/core/addresscommands.h"
#include "app/core/addressranges.h"

#include <QDialog>
#include <QHostAddress>
#include <QList>
#include <QString>

#include <memory>

class Ui_StartWindow;

// The modal dialog "IP-Einstellungen" shown before the main window: the user
// picks the network adapter to poll on; the dialog lists its addresses and
// shows whether it has one of the ranges 2.x, 10.x and 192.168.172.x.
// "Fortfahren" applies the address changes, stores the adapter as
// "lastInterface", emits adapterChosen and then accepted; "Beenden" closes it.
class StartWindow : public QDialog
{
    Q_OBJECT
public:
    // Where the dialog gets its adapters and how it runs commands; tests give
    // their own adapters and a recording runner.
    struct Environment
    {
        QList<AdapterInfo> adapters;
        CommandRunner *runner = nullptr;  // not owned; null: real processes
        AddressCommands::Platform platform = AddressCommands::hostPlatform();
        QString program;  // empty: the platform's own tool
    };

    // The system's adapters and real commands.
    explicit StartWindow(QWidget *parent = nullptr);
    explicit StartWindow(const Environment &environment, QWidget *parent = nullptr);
    ~StartWindow() override;

    // Runs the address commands for the adapter (when anything changed),
    // writes "lastInterface" and emits adapterChosen and accepted.
    void applyAddresses(const AdapterInfo &adapter);

signals:
    // Display name of the chosen adapter.
    void adapterChosen(QString name);

private slots:
    void on_Adapter_cb_currentIndexChanged(int index);
    void on_ip2_cb_stateChanged(int state);
    void on_ip10_cb_stateChanged(int state);
    void on_ip192_cb_stateChanged(int state);
    void on_Continue_btn_clicked();

private:
    void rangeBoxChanged(AddressRanges::Range range, int state);
    void appendRow(const QString &ip, const QString &netmask);
    AddressPlanInput planInput();
    bool &presentFlag(AddressRanges::Range range);
    bool &addFlag(AddressRanges::Range range);
    bool &removeFlag(AddressRanges::Range range);
    QHostAddress &existingAddress(AddressRanges::Range range);

    Ui_StartWindow *ui;
    AdapterInfo chosenInterface;
    QList<AdapterInfo> interfaces;
    bool present2 = false;
    bool present10 = false;
    bool present192 = false;
    bool changed = false;
    bool add10 = false;
    bool add2 = false;
    bool add192 = false;
    bool remove10 = false;
    bool remove2 = false;
    bool remove192 = false;
    QHostAddress existing192;
    QHostAddress existing10;
    QHostAddress existing2;

    AddressCommands commands;
    std::unique_ptr<CommandRunner> ownRunner;
    CommandRunner *runner = nullptr;
};
