#pragma once
// A stop request from outside (SIGTERM, SIGINT) for a host with no window system of
// its own to report it: the host turns it into the window's close event.

namespace host
{
// Installs the handlers once per process.
void WatchStopSignals();
// True once after a stop signal arrived.
bool TakeStopRequest();
} // namespace host
