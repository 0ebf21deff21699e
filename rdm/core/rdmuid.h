#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// An RDM UID: 16-bit manufacturer ID and 32-bit device ID.
struct RdmUid
{
    quint16 manu = 0;
    quint32 id = 0;

    friend bool operator==(const RdmUid &, const RdmUid &) = default;
    friend bool operator<(const RdmUid &a, const RdmUid &b)
    {
        return a.manu != b.manu ? a.manu < b.manu : a.id < b.id;
    }

    // A request for a UID the broker assigns (manufacturer bit 15 set,
    // device ID 0).
    bool isDynamicRequest() const { return (manu & 0x8000) && id == 0; }
    bool isDynamic() const { return (manu & 0x8000) != 0; }
    bool isBroadcast() const { return id == 0xFFFFFFFFu; }

    // "%04x:%08x"
    QString toString() const;
    // 12 lowercase hexadecimal digits, the form the RDM table and the
    // device records use.
    QString toCompact() const;
    // From "mmmm:dddddddd" or from 12 hexadecimal digits; nothing else.
    static std::optional<RdmUid> fromString(const QString &text);
};

namespace RdmUids {
// Notifications for every controller.
inline constexpr RdmUid AllControllers{0xFFFC, 0xFFFFFFFFu};
inline constexpr RdmUid AllDevices{0xFFFD, 0xFFFFFFFFu};
} // namespace RdmUids
