// libFuzzer entry of every target of targets.h; the environment variable
// LV_FUZZ_TARGET names the one a run exercises.

#include "fuzzinput.h"
#include "targets.h"

#include "model/devices/clone.h"

#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

void quiet(QtMsgType, const QMessageLogContext &, const QString &)
{
}

const char *targetName()
{
    const char *name = std::getenv("LV_FUZZ_TARGET");
    return name ? name : "";
}

const FuzzTarget *target()
{
    static const FuzzTarget *t = findFuzzTarget(targetName());
    return t;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Warnings of the code tables would flood the output at this rate.
    qInstallMessageHandler(quiet);
    if (!target()) {
        std::fprintf(stderr, "unknown fuzz target \"%s\" (set LV_FUZZ_TARGET to a name of targets.h)\n",
                     targetName());
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const quint8 *data, size_t size)
{
    FuzzInput::Input in = FuzzInput::parse(data, size);
    target()->run(in.datagram, in.device.get(), in.flags);
    // Copying reads back every field and record the decoder may have left.
    std::unique_ptr<Device> copy(cloneDevice(in.device.get()));
    return 0;
}
