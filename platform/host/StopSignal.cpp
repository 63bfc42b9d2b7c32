/*
 * Turns SIGTERM and SIGINT into one flag that the handler sets, IsStopRequested reads and
 * TakeStopRequest clears, so several signals before a take count as one.
 */
#include "host/StopSignal.h"

#include <csignal>

namespace host
{
namespace
{
volatile std::sig_atomic_t MODULE_StopRequested = 0;

extern "C" void OnStopSignal(int)
{
    MODULE_StopRequested = 1;
}
} // namespace

void WatchStopSignals()
{
    // The initializer of a local static runs once, however many calls come.
    static const bool installed = []
    {
        struct sigaction action = {};
        action.sa_handler = OnStopSignal;
        sigemptyset(&action.sa_mask);
        sigaction(SIGTERM, &action, nullptr);
        sigaction(SIGINT, &action, nullptr);
        return true;
    }();
    (void)installed;
}

bool IsStopRequested()
{
    return MODULE_StopRequested != 0;
}

bool TakeStopRequest()
{
    if (!MODULE_StopRequested)
        return false;
    MODULE_StopRequested = 0;
    return true;
}
} // namespace host
