#pragma once
// Debugger output: written to stderr, or to a sink that a test installs.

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
