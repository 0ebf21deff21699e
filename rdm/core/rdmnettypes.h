#pragma once

#include "rdm/core/e133.h"
#include "rdm/core/rdmmessage.h"

#include <QMetaType>

#include <vector>

// Value types the controller hands to the GUI thread through queued
// signals.
using RptClientEntry = E133::ClientEntry;

// An RDM response with the command it answers.
struct SavedRdmResponse
{
    RdmUid rdmnetSourceUid;
    quint16 sourceEndpoint = 0;
    quint32 sequence = 0;
    // The answered command; zero header and empty data when the sequence
    // number is 0 (an unsolicited response).
    Rdm::Message command;
    // The response; the data of an ACK_OVERFLOW series joined.
    Rdm::Message response;
};

// Where a command goes: the RPT client and endpoint, the responder behind
// it and its sub-device.
struct RdmDestination
{
    RdmUid rdmnetUid;
    quint16 endpoint = 0;
    RdmUid rdmUid;
    quint16 subdevice = 0;

    static RdmDestination device(const RdmUid &uid) { return {uid, 0, uid, 0}; }
};

Q_DECLARE_METATYPE(RptClientEntry)
Q_DECLARE_METATYPE(std::vector<RptClientEntry>)
Q_DECLARE_METATYPE(SavedRdmResponse)

namespace Rdmnet {
// Registers the types for queued connections; safe to call repeatedly.
void registerMetaTypes();
} // namespace Rdmnet
