#pragma once

// Every entry point that reads network bytes, one line each. The fuzz
// build makes one libFuzzer executable per line (tests/fuzz/CMakeLists.txt
// reads the names from here), and the ordinary suite replays the seed
// corpora and every finding through the same functions.

#include "model/cxreply.h"
#include "model/dimreply.h"
#include "model/qnrmreply.h"

#include <QByteArray>

class Device;

struct FuzzTarget
{
    const char *name;
    void (*run)(const QByteArray &datagram, Device *device);
};

inline constexpr FuzzTarget fuzzTargets[] = {
    {"qnrmreply", [](const QByteArray &d, Device *device) { QnrmReply::decode(d, device); }},
    {"dimreply", [](const QByteArray &d, Device *device) { DimReply::decode(d, device); }},
    {"cxreply", [](const QByteArray &d, Device *device) { CxReply::decode(d, device); }},
};

inline const FuzzTarget *findFuzzTarget(const char *name)
{
    for (const FuzzTarget &t : fuzzTargets)
        if (qstrcmp(t.name, name) == 0)
            return &t;
    return nullptr;
}
