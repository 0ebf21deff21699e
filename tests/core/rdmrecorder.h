#pragma once

// Records what RDMNetList sends instead of sending it, and builds the
// responses tests feed back.

#include "rdm/core/rdmcontroller.h"
#include "rdm/core/rdmnetlist.h"

#include <QStringList>

#include <functional>

class RdmRecorder : public RdmCommandSender
{
public:
    // "GET 7ff000002000/0/7ff100003010 0082 <hex data>"
    QStringList sent;
    // What a SET returns; GETs always succeed.
    Rdmnet::Error setResult = Rdmnet::Error::Ok;

    static QString line(const char *kind, const RdmDestination &d, quint16 pid, const QByteArray &data)
    {
        return QStringLiteral("%1 %2/%3/%4 %5 %6")
            .arg(QLatin1String(kind), d.rdmnetUid.toCompact())
            .arg(d.endpoint)
            .arg(d.rdmUid.toCompact())
            .arg(pid, 4, 16, QLatin1Char('0'))
            .arg(QString::fromLatin1(data.toHex()))
            .trimmed();
    }
    Rdmnet::Error sendGet(const RdmDestination &d, quint16 pid, const QByteArray &data, quint32 *seq) override
    {
        sent.append(line("GET", d, pid, data));
        *seq = quint32(sent.size());
        return d.subdevice == 0 ? Rdmnet::Error::Ok : Rdmnet::Error::InvalidArgument;
    }
    Rdmnet::Error sendSet(const RdmDestination &d, quint16 pid, const QByteArray &data, quint32 *seq) override
    {
        sent.append(line("SET", d, pid, data));
        *seq = quint32(sent.size());
        return d.subdevice == 0 ? setResult : Rdmnet::Error::InvalidArgument;
    }
};

// Answers the RDM commands' input in place of the dialogs; an unset
// answer cancels.
class ScriptedRdmInput : public RdmInput
{
public:
    std::function<bool(int *address)> onStartAddress;
    std::function<bool(QString *name)> onName; // holds the preset on entry
    // The `preset` flag of the last name question.
    bool lastPreset = false;

    bool startAddress(int *address) override { return onStartAddress && onStartAddress(address); }
    bool name(QString *name, bool preset) override
    {
        lastPreset = preset;
        return onName && onName(name);
    }
};

namespace RdmTest {

// The fixtures' UIDs: a gateway, a device, two responders behind the
// gateway, and the proxy.
inline const QString G = QStringLiteral("7ff000002000");
inline const QString D = QStringLiteral("7ff000001000");
inline const QString RA = QStringLiteral("7ff100003010");
inline const QString RB = QStringLiteral("7ff100003020");
inline const QString P = QStringLiteral("7ff000001001");

// A GET response from `responder`, sent by the RPT client `rpt`, answering
// a command to `commandDest` (sequence 0: unsolicited).
inline SavedRdmResponse response(const RdmUid &rpt, const RdmUid &responder, quint16 pid, const QByteArray &data,
                                 quint8 type = Rdm::Ack, quint8 commandClass = Rdm::GetCommandResponse,
                                 quint32 sequence = 7, const RdmUid &commandDest = {})
{
    SavedRdmResponse r;
    r.rdmnetSourceUid = rpt;
    r.sequence = sequence;
    if (sequence != 0) {
        r.command.dest = commandDest == RdmUid() ? responder : commandDest;
        r.command.source = {0xD153, 1};
        r.command.commandClass = quint8(commandClass - 1);
        r.command.pid = pid;
    } else {
        r.command.commandClass = 0;
    }
    r.response.source = responder;
    r.response.dest = {0xD153, 1};
    r.response.portOrResponse = type;
    r.response.commandClass = commandClass;
    r.response.pid = pid;
    r.response.data = data;
    return r;
}

inline RDMNetDevice *record(RDMNetList &list, const QString &uid, const QString &parent = {}, int port = 0)
{
    auto *d = new RDMNetDevice;
    d->setUID(uid);
    d->setParentUID(parent);
    d->setPort(port);
    list.devices.append(d);
    return d;
}

// The table both RDM table tests start from: a gateway on universes 3, 3, 3
// with two responders behind it (the first with a name that is markup), a
// device with three personalities, and the proxy.
inline void fillTable(RDMNetList &list)
{
    record(list, G)->setUniverses({1, 7, 9});
    record(list, G)->setUniverses({3, 3, 3});
    RDMNetDevice *a = record(list, RA, G, 2);
    a->setName(QStringLiteral("<b>Dimmer</b> & co"));
    a->setPersonalities({QStringLiteral("only one")});
    a->setPersonality(1);
    a->setStartAddress(33);
    record(list, RB, G, 4)->setName(QStringLiteral("Zweiter"));
    RDMNetDevice *d = record(list, D);
    d->setStartAddress(100);
    d->setPersonality(2);
    d->setPersonalities({QStringLiteral("8ch"), QStringLiteral("R&D mode"), QStringLiteral("16ch")});
    d->setName(QStringLiteral("Spot"));
    d->setManufacturer(QStringLiteral("Sim Lighting"));
    d->setModel(QStringLiteral("Spot 5"));
    d->setSoftwareVersion(QStringLiteral("2.1"));
    record(list, P)->setStartAddress(100);
}

} // namespace RdmTest
