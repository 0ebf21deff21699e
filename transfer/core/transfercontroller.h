#pragma once

#include "model/devices/deviceid.h"
#include "monitor/core/devicerow.h"
#include "monitor/core/editablecopies.h"
#include "transfer/core/readback.h"
#include "transfer/core/transferplan.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class ArtNetLink;
class Device;
class DeviceList;

// Update's transfer without a widget: sends every queued entry what its
// marks ask for (Transfer::planEntry), one device after the other, and
// keeps what could not be sent pending.
//
// A state machine on the link's clock: per device queued -> (asking, when
// what the list holds of it is older than the freshness test allows) ->
// first packets -> (wait, when its plan has a second packet with a wait) ->
// second packet -> done. What needs no wait runs at once within start(); a
// wait returns to the event loop and the link's timer goes on with the
// device, so nothing runs a nested event loop. stop() ends a wait at once:
// that device's second packet and every device not reached stay pending.
//
// Asking: the values the user did not change come from the device's
// answer, so a device whose picture is too old (the port was lent since,
// or the previous Update has not been answered) is polled as the cycle
// polls it, and its packets are planned again once the poll thread has
// decoded the answer; a device that gives none within the read-back's
// limit gets nothing and keeps its marks (`notAnswered`).
class TransferController : public QObject
{
    Q_OBJECT

public:
    // What the transfer asks of its owner.
    class Host
    {
    public:
        virtual ~Host() = default;
        // Compare mode: an entry is the device's reference and stays.
        virtual bool keepsEntries() const = 0;
        // The read-back check of one device that was sent (its id, the copy
        // as sent, the ReadBack::Part bits sent): true when a check is
        // awaited.
        virtual bool recordReadBack(DeviceId id, std::shared_ptr<const Device> sent, unsigned parts) = 0;
        // How long a device asked for a fresh answer is waited for.
        virtual qint64 answerLimitMs() const { return ReadBack::DefaultLimitMs; }
    };

    enum class State { Idle, Sending, Asking, Waiting };

    // Whether what the list holds of the listed device `id` may give the
    // values of the packets `parts` (ReadBack::Part bits) that the user did
    // not change. Without one every picture counts as fresh.
    using Freshness = std::function<bool(const DeviceList::Locked &locked, DeviceId id, unsigned parts)>;
    void setFreshness(Freshness test) { freshness = std::move(test); }

    TransferController(ArtNetLink &link, DeviceList &list, EditableCopies &copies, Host &host,
                       QObject *parent = nullptr);
    ~TransferController() override;

    // Queues the entries these handles name (a handle that names none is
    // left out) and runs until the first wait or the end. While a transfer
    // runs it refuses with the log line and returns false.
    bool start(const QList<CopyHandle> &copies);
    // Ends the transfer at the next point where it may: now, when it waits.
    // Nothing more is sent; what was not sent stays pending.
    void stop();

    bool isRunning() const { return current != State::Idle; }
    State state() const { return current; }
    // The devices not reached yet (their entries' ids as queued).
    QList<DeviceId> queued() const;
    // Per device, what the last transfer really sent.
    const QList<Transfer::SentRecord> &sentRecords() const { return records; }
    // The families' waits before a second packet (a test shortens them).
    Transfer::Waits &waits() { return familyWaits; }
    // The devices of the last transfer that did not answer its request for
    // a fresh picture and got nothing: their names and addresses.
    const QStringList &notAnswered() const { return silent; }
    // Between two looks for the asked device's answer.
    static constexpr int AskStepMs = 100;

    // The line of an action refused while a transfer runs.
    static QString refusedLine();

signals:
    void running(bool running);
    // Devices done of those queued.
    void progress(int done, int total);
    // A log-pane line (plain text; device names come from the network).
    void logLine(const QString &line);
    // A listed device took its new address: the list's device and the
    // entry's copy have moved from `fromAddress`, `row` is the device at its
    // new address.
    void addressMoved(const QString &fromAddress, const DeviceRow &row, const QString &shortname);
    // The end, after running(false): the ids of the entries it dropped.
    void finished(const QList<DeviceId> &dropped);

private:
    // The device between its first and its second packet.
    struct Pending
    {
        // The entry's id and copy as the device's turn found them.
        CopyHandle copy;
        // What the packets were built from: the device as it was then with
        // the entry's pending settings laid over (a whole entry's copy),
        // and the pending settings themselves (none for a whole entry).
        std::shared_ptr<Device> sent;
        std::shared_ptr<const PendingSettings> changes;
        bool namesEdited = false;
        bool settingsEdited = false;
        Transfer::EntryPlan plan;
        // The listed device as the plan read it.
        std::shared_ptr<const Device> target;
    };

    // A device asked for a fresh answer: its entry, how long it has been
    // waited for, the cycle in which it was last polled, where, the
    // packets its plan sends and its name for the lines.
    struct Asking
    {
        CopyHandle copy;
        ReadBack::Wait wait;
        ReadBack::Clock clock;
        quint64 askedInCycle = 0;
        QString address;
        unsigned parts = 0;
        QString name;
    };

    void setState(State state);
    // Runs devices until one waits or none is left.
    void runQueue();
    // First packets; false when the device now waits for its second, or
    // for its answer.
    bool sendFirst(const CopyHandle &copy);
    // Polls the device as the cycle `cycle` would, and looks for its
    // answer after a step.
    void poll(quint64 cycle);
    void askStep(quint64 serial);
    // The second packet (unless `sendSecond` is false), then the record and
    // the marks.
    void completeEntry(Pending &entry, bool sendSecond);
    void waitOver(quint64 serial);
    void finish();
    bool sendDatagram(const Transfer::Datagram &datagram);
    QString failedLine(const Device &copy) const;
    // Gives the entry's copy and the listed device the new address.
    void moveAddress(const Pending &entry, const QString &newAddress);

    ArtNetLink &link;
    DeviceList &deviceList;
    EditableCopies &editableCopies;
    Host &host;
    Transfer::Waits familyWaits;

    State current = State::Idle;
    QList<CopyHandle> queue;
    int total = 0;
    int done = 0;
    std::optional<Pending> waiting;
    std::optional<Asking> asking;
    Freshness freshness;
    QStringList silent;
    // Tells a wait's timer whether it still belongs to the running wait.
    quint64 waitSerial = 0;
    bool stopping = false;
    // The start line is written before the first packet goes: a transfer
    // that sends nothing (every entry refused or withheld) is not framed
    // by it and the closing line.
    bool framed = false;
    QList<DeviceId> dropped;
    QList<Transfer::SentRecord> records;
};
