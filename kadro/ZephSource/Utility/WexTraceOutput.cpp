/*
 * Builds each trace line in a fixed buffer on the stack and hands it to the registered outputs in
 * slot order. WexTrace and WexTraceString first take the busy flag, then fill the buffer and leave
 * the newline and the delivery to SendToOutputs. The slot table and the flag are shared state, and
 * WexResetTraceOutputs clears both.
 */
#include "WexTrace.h"
#include "WexTraceInternal.h"

#include "win32/DebugOutput.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace
{
constexpr size_t TRACE_BUFFER_SIZE = 300;
// Room for the text, an appended newline and the zero.
constexpr size_t TRACE_MAX_TEXT = TRACE_BUFFER_SIZE - 2;

WexTraceOutput MODULE_TraceOutputs[WEX_MAX_TRACE_OUTPUTS] = {};
bool MODULE_TraceBusy = false;

// Held while the outputs run; a trace made meanwhile is dropped.
class CTraceBusy
{
public:
    // The old flag is saved before it is set, so only the outermost object clears it again; a
    // nested one leaves it set.
    CTraceBusy() : m_Entered(!MODULE_TraceBusy) { MODULE_TraceBusy = true; }
    ~CTraceBusy()
    {
        if (m_Entered)
            MODULE_TraceBusy = false;
    }
    CTraceBusy(const CTraceBusy&) = delete;
    CTraceBusy& operator=(const CTraceBusy&) = delete;
    bool Entered() const { return m_Entered; }

private:
    bool m_Entered;
};

bool EndsInNewline(const char* a_Text)
{
    const size_t length = std::strlen(a_Text);
    return length > 0 && a_Text[length - 1] == '\n';
}

// A line gets a newline when its format (or text) lacks one, and when it was cut.
void SendToOutputs(char (&a_Buffer)[TRACE_BUFFER_SIZE], bool a_AppendNewline)
{
    if (a_AppendNewline)
    {
        // Callers leave at most 298 characters, so the newline lands at index 298 at the latest
        // and the zero at 299, the last byte.
        const size_t length = std::strlen(a_Buffer);
        a_Buffer[length] = '\n';
        a_Buffer[length + 1] = '\0';
    }
    for (WexTraceOutput output : MODULE_TraceOutputs)
        if (output)
            output(a_Buffer);
}
} // namespace

bool WexAddTraceOutput(WexTraceOutput a_Output)
{
    // Takes the first free slot, so a freed one is used again. An output added twice gets each
    // line twice and has to be removed twice.
    for (WexTraceOutput& slot : MODULE_TraceOutputs)
        if (!slot)
        {
            slot = a_Output;
            return true;
        }
    return false;
}

bool WexRemoveTraceOutput(WexTraceOutput a_Output)
{
    for (WexTraceOutput& slot : MODULE_TraceOutputs)
        if (slot == a_Output)
        {
            slot = nullptr;
            return true;
        }
    return false;
}

void WexTrace(const char* a_Format, ...)
{
    CTraceBusy busy;
    if (!busy.Entered())
        return;
    char buffer[TRACE_BUFFER_SIZE] = {};
    va_list args;
    va_start(args, a_Format);
    const int length = std::vsnprintf(buffer, TRACE_MAX_TEXT + 1, a_Format, args);
    va_end(args);
    // vsnprintf returns the length the full text needs: 400 means that 298 characters were kept
    // and the format's own newline was lost. A negative result, an error, does not count as cut.
    const bool cut = length > static_cast<int>(TRACE_MAX_TEXT);
    SendToOutputs(buffer, cut || !EndsInNewline(a_Format));
}

void WexTraceString(const std::string& a_Text)
{
    CTraceBusy busy;
    if (!busy.Entered())
        return;
    // The zero fill supplies the terminator that memcpy does not write.
    char buffer[TRACE_BUFFER_SIZE] = {};
    // Measured up to the first zero character, so text behind an embedded zero is not traced.
    const size_t fullLength = std::strlen(a_Text.c_str());
    const size_t length = std::min(fullLength, TRACE_MAX_TEXT);
    std::memcpy(buffer, a_Text.c_str(), length);
    SendToOutputs(buffer, length < fullLength || !EndsInNewline(a_Text.c_str()));
}

void WexTraceToConsole(const char* a_Line)
{
    std::fputs(a_Line, stdout);
    // Flushed per line, so the output is not lost in the buffer if the program aborts.
    std::fflush(stdout);
}

void WexTraceToDebugger(const char* a_Line)
{
    OutputDebugStringA(a_Line);
}

void WexResetTraceOutputs()
{
    std::fill(std::begin(MODULE_TraceOutputs), std::end(MODULE_TraceOutputs), nullptr);
    MODULE_TraceBusy = false;
}
