#pragma once

#include "transfer/core/comparecontroller.h"

// The conflict question: Send, for the clicked device only; how often it
// was asked.
struct SendAnswer : ConflictAsk
{
    int asked = 0;
    Answer ask(const QStringList &, bool) override
    {
        ++asked;
        return {true, false, Choice::Send};
    }
};
