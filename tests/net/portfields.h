#pragma once

// The fields of two port records that differ, by name, for a test's
// failure message.

#include "model/devices/records.h"

#include <QStringList>

namespace PortFields {

// Every field that differs; operator== has the last word, so a field
// missing from the names still shows. `withState` false: the measured
// port state is no setting and is left out.
inline QStringList differences(const PortConfig &a, const PortConfig &b, bool withState)
{
    QStringList out;
    const auto check = [&out](const char *name, const auto &x, const auto &y) {
        if (!(x == y))
            out << QString::fromLatin1(name);
    };
    check("Port_Conf", a.getPort_Conf(), b.getPort_Conf());
    check("In_Timeout", a.getIn_Timeout(), b.getIn_Timeout());
    check("Out_Timeout", a.getOut_Timeout(), b.getOut_Timeout());
    check("TX_Mode", a.getTX_Mode(), b.getTX_Mode());
    check("Mergemode", a.getMergemode(), b.getMergemode());
    check("RX_Sub", a.getRX_Sub(), b.getRX_Sub());
    check("RX_Uni", a.getRX_Uni(), b.getRX_Uni());
    check("TX_Sub", a.getTX_Sub(), b.getTX_Sub());
    check("TX_Uni", a.getTX_Uni(), b.getTX_Uni());
    check("Break", a.getBreak(), b.getBreak());
    check("MAB", a.getMAB(), b.getMAB());
    check("MBB", a.getMBB(), b.getMBB());
    check("Prot_len", a.getProt_len(), b.getProt_len());
    check("Prot_stretch", a.getProt_stretch(), b.getProt_stretch());
    check("DMX_startcode", a.getDMX_startcode(), b.getDMX_startcode());
    check("rdm", a.getrdm(), b.getrdm());
    check("rdm_disc", a.getrdm_disc(), b.getrdm_disc());
    if (withState)
        check("State", a.getState(), b.getState());
    check("Priority", a.getPriority(), b.getPriority());
    check("RX_Mode", a.getRX_Mode(), b.getRX_Mode());
    check("Universes", a.getUniverses(), b.getUniverses());
    check("Mergev2", a.getMergev2(), b.getMergev2());
    check("Patchflags", a.getPatchflags(), b.getPatchflags());
    check("DMXInPriority", a.getDMXInPriority(), b.getDMXInPriority());
    PortConfig x = a;
    PortConfig y = b;
    if (!withState) {
        x.setState(QByteArray());
        y.setState(QByteArray());
    }
    if (out.isEmpty() && !(x == y))
        out << QStringLiteral("a field not named here");
    return out;
}

} // namespace PortFields
