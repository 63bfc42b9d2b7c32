#include "win32/DebugOutput.h"

#include <cstdio>

namespace
{
win32::DebugOutputSink& Sink()
{
    static win32::DebugOutputSink MODULE_Sink;
    return MODULE_Sink;
}
} // namespace

void OutputDebugStringA(LPCSTR a_Text)
{
    if (!a_Text)
    {
        return;
    }
    if (Sink())
    {
        Sink()(a_Text);
        return;
    }
    std::fputs(a_Text, stderr);
}

namespace win32
{
void SetDebugOutputSink(DebugOutputSink a_Sink)
{
    Sink() = std::move(a_Sink);
}
} // namespace win32
