#pragma once

#include <QString>

// The separate update program installed beside the program file.
namespace MaintenanceTool {

inline constexpr char FileName[] = "LV_MaintenanceTool.exe";

// The tool's path in the given folder; without a folder, in the folder of
// the program file (not the current directory, which the user may have
// started the program from anywhere).
QString path(const QString &folder = QString());

// Whether the tool exists in that folder.
bool isAvailable(const QString &folder = QString());

// Starts the tool detached, without arguments, in its own folder, so the
// program keeps running and repainting while it works. False when the tool
// is missing or could not be started.
bool start(const QString &folder = QString());

} // namespace MaintenanceTool
