#pragma once

#include <QString>

// Guard against segmentation faults. The handler may only do what is safe
// inside a signal handler: it appends one fixed line to the log, leaves a
// marker file, restores the default action and ends the process with code 3.
// The message box for the user is shown by the next start, which finds the
// marker (takeCrashMarker).
namespace CrashGuard {

inline constexpr int ExitCode = 3;
inline constexpr char BoxTitle[] = "Error";
inline constexpr char BoxText[] = "Ein unerwarteter Fehler ist aufgetreten";

// Where the marker lies: a file in the per-user application data folder
// (the application and organisation names must be set before).
QString defaultMarkerPath();

// Prepares the paths (everything that allocates happens here, not in the
// handler) and installs crashSignalHandler for SIGSEGV.
void install(const QString &logPath, const QString &markerPath);

// True when the previous run ended in the guard; removes the marker.
bool takeCrashMarker(const QString &markerPath);

} // namespace CrashGuard

// The SIGSEGV handler; async-signal-safe.
extern "C" void crashSignalHandler(int signal);
