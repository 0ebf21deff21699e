#pragma once

#include <QString>

#include <optional>

// Merge-source codes of the patch editor and the patch port a port dialog
// edits.
namespace PatchSources {

constexpr int kProfibus = 14;
constexpr int kCueMemory = 15;
constexpr int kLtpTable = 50;
constexpr int kNodePorts = 13;
constexpr int kGatewayPorts = 8;

// Port button n (1..13) beside a check box with `checkText`.
int portButtonSource(int n, const QString &checkText);
// Universe button k (1..15): the list position, not the universe.
constexpr int universeButtonSource(int k) { return 20 + k; }

// The patch port index of a port dialog's port number; none where the
// editor has no such port (a second-generation gateway's ports 29, 30, 39,
// 40; the generation by `SettingsLayout::gatewayGeneration` of the software
// text).
std::optional<int> patchPortIndex(int portNumber, bool gateway, const QString &softwareVersion);

} // namespace PatchSources
