#pragma once

#include <QThread>

// Start and end of the program's RDMnet layer: init starts the worker
// thread "RDMnet thread" (an event loop the controller's connection lives
// in), deinit stops it. Calls are counted, as several owners may init.
namespace Rdmnet {

enum class Error {
    Ok,
    NotInitialized,
    InvalidArgument,
    SystemError,
    NotConnected,
};

// "Module not initialized", "Invalid argument", "System or library call
// failed", ...
const char *errorText(Error error);

Error init();
void deinit();
bool isInitialized();
// The worker thread while initialised, else nullptr.
QThread *workerThread();

inline constexpr char WorkerThreadName[] = "RDMnet thread";

} // namespace Rdmnet
