#include "win32/DebugOutput.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace
{
win32::DebugOutputSink& Sink()
{
    static win32::DebugOutputSink MODULE_Sink;
    return MODULE_Sink;
}

// Standard output and standard error are one terminal: a program that traces to both its
// console and the debugger would show every line there twice.
bool ErrorsShareTheConsoleTerminal()
{
    struct stat out
    {
    };
    struct stat err
    {
    };
    return isatty(STDOUT_FILENO) == 1 && isatty(STDERR_FILENO) == 1 && fstat(STDOUT_FILENO, &out) == 0 &&
           fstat(STDERR_FILENO, &err) == 0 && out.st_dev == err.st_dev && out.st_ino == err.st_ino &&
           out.st_rdev == err.st_rdev;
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
    static const bool MODULE_SharesTerminal = ErrorsShareTheConsoleTerminal();
    if (!MODULE_SharesTerminal)
    {
        std::fputs(a_Text, stderr);
    }
}

namespace win32
{
void SetDebugOutputSink(DebugOutputSink a_Sink)
{
    Sink() = std::move(a_Sink);
}
} // namespace win32
