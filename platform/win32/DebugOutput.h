#pragma once
// Debugger output: written to stderr, or to a sink that a test installs. Where stderr and
// stdout are one terminal there is no debugger apart from the console, which already
// shows what the programs trace, so the text is left out there.

#include "win32/Types.h"

#include <functional>
#include <string_view>

void OutputDebugStringA(LPCSTR a_Text);

namespace win32
{
using DebugOutputSink = std::function<void(std::string_view)>;

// Replaces the output; an empty sink restores stderr.
void SetDebugOutputSink(DebugOutputSink a_Sink);
} // namespace win32
