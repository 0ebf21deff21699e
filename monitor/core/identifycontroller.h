#pragma once

#include "model/devices/devicekey.h"
#include "model/wire/artaddress.h"

#include <QObject>
#include <QString>

class ArtNetLink;
class Device;

// A running identify: the device that was told to show itself and how it
// reads ArtAddress, so that its stop reaches the same device the same way
// whatever became of its tree item, its name or the list meanwhile. The
// window saves and restores its widgets on `running`.
//
// GUI thread only.
class IdentifyController : public QObject
{
    Q_OBJECT

public:
    // What an identify needs of a listed device; read under the device
    // list's lock.
    struct Target
    {
        DeviceKey key;
        QString name;
        ArtNet::Receiver receiver = ArtNet::Receiver::Maker;

        static Target of(const Device &device);
    };

    explicit IdentifyController(ArtNetLink &link, QObject *parent = nullptr);

    bool isRunning() const { return on; }
    // The target of the last start; kept after its stop.
    const Target &target() const { return current; }

    // Sends identify on to the target's address. Refused (false, nothing
    // sent) while an identify runs: only its stop may end it.
    bool start(const Target &target);
    // Sends identify off to the target of the start; nothing while none runs.
    void stop();

signals:
    // After the command went out and before `running`.
    void logLine(const QString &line);
    void running(bool on);

private:
    void send(quint8 command);

    ArtNetLink &link;
    Target current;
    bool on = false;
};
