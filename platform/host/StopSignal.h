#pragma once
// A stop request from outside (SIGTERM, SIGINT) for a host with no window system of
// its own to report it: the host turns it into the window's close event.

namespace host
{
// What a host's message box answers when a stop signal closed it.
constexpr int MESSAGE_BOX_STOPPED = -2;

// Installs the handlers once per process.
void WatchStopSignals();
// True once after a stop signal arrived.
bool TakeStopRequest();
// Whether a stop signal arrived that nobody took yet; safe from any thread.
bool IsStopRequested();
} // namespace host
