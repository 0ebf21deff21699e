#pragma once

#include "rdm/core/rdmnetlist.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// The input the RDM commands ask for. The window shows its dialogs; tests
// answer with their own. False: cancelled, nothing is sent.
class RdmInput
{
public:
    virtual ~RdmInput() = default;
    virtual bool startAddress(int *address) = 0;
    // `name` holds the preset on entry (empty when `preset` is false).
    virtual bool name(QString *name, bool preset) = 0;
};

// The RDM table and its commands without a widget: owns the RDMnet
// controller wrapper, starts it once, gives the rows the table shows and
// sends the menu's commands to the UID of the row the menu was built for.
class RdmController : public QObject
{
    Q_OBJECT

public:
    // One row of the table, in the list's order.
    struct Row
    {
        QString uid;
        QString manufacturer;
        QString model;
        quint16 universe = 0;
        qint32 port = 0;
        // Shown as a number unless the text is set ("100 (desc)").
        quint16 startAddress = 1;
        QString startAddressText;
        QString name;
        QString softwareVersion;
    };

    explicit RdmController(QObject *parent = nullptr);
    ~RdmController() override;

    RDMNetList &list() { return netList; }
    const RDMNetList &list() const { return netList; }

    // Runs once per program run; later calls (phantom mode switched off)
    // leave the wrapper, its handler and their connections as they are.
    void start(const QString &adapter);
    bool isStarted() const { return netList.isStarted(); }

    QList<Row> rows() const;
    // The personality descriptions of the record with this UID; empty when
    // none is listed.
    QStringList personalitiesOf(const QString &uid) const;

    // The menu's target: the clicked row's UID and name (hasName: the row
    // had a name cell). Every command of that menu uses them, even when the
    // list changes while a dialog is open; clearTarget once the menu is done.
    void setTarget(const QString &uid, const QString &name, bool hasName);
    void clearTarget();
    QString targetUid() const { return menuUid; }

    void identify(const QString &uid);
    // Ask through the input, then send to the target.
    void setStartAddress();
    void setName();
    void setPersonality(int personality);
    // 0 quiet, 255 loud.
    void setIdentifyMode(uchar mode);

    // Not owned; null: the commands that ask send nothing.
    void setInput(RdmInput *input) { in = input; }
    RdmInput *input() const { return in; }

signals:
    // The list changed (after start): the table is built again from rows().
    void listChanged();
    // A line for the window's log: the broker connection lost, and made
    // again after a loss.
    void logLine(const QString &line);

private:
    void brokerConnectionChanged(bool connected);

    RDMNetList netList;
    RdmInput *in = nullptr;
    QString menuUid;
    QString menuName;
    bool menuHasName = false;
    bool brokerLost = false;
};
