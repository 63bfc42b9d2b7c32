/*
 * Handles a failed assertion: a one-line report goes to the trace and the error log, then a longer
 * text goes into a CWexException or, in mode 0, a message box before SIGABRT. The mode and the
 * flag for an earlier failure are kept for the whole program run, until WexResetTraceAssertState
 * puts them back.
 */
#include "WexException.h"
#include "WexFormat.h"
#include "WexLog.h"
#include "WexSourceFile.h"
#include "WexTrace.h"
#include "WexTraceInternal.h"

#include "win32/MessageBox.h"

#include <csignal>

namespace
{
constexpr int CALL_STACK_ENTRIES = 20;

int MODULE_AssertMode = 1;
bool MODULE_AssertionFailed = false;

std::string MakeExceptionText(const char* a_Expression, const char* a_File, int a_Line,
                              const std::string& a_Message)
{
    std::string text = std::string("\nWexAssert(") + a_Expression + ") \n";
    // Without open scopes the whole framed section is left out.
    if (CWexTrace::GetInstance().GetScopes().Count() > 0)
    {
        text += "\n------------------------------\n";
        CWexTrace::GetCallStack(text, CALL_STACK_ENTRIES);
        text += "------------------------------\n";
    }
    if (!a_Message.empty())
        text += a_Message + "\n";
    text += std::string("\nFILE ") + WexSourceFileName(a_File) + " LINE " + WexFormat("%d", a_Line) + "\n";
    return text;
}
} // namespace

void CWexTrace::SetAssertMode(int a_Mode)
{
    MODULE_AssertMode = a_Mode;
}

int CWexTrace::GetAssertMode()
{
    return MODULE_AssertMode;
}

void WexSetAssertMode(int a_Mode)
{
    CWexTrace::SetAssertMode(a_Mode);
}

int WexGetAssertMode()
{
    return CWexTrace::GetAssertMode();
}

void WexTraceAssertFunction(const char* a_Expression, const char* a_File, int a_Line,
                            const std::string& a_Message)
{
    CWexTrace::GetInstance();
    const std::string report =
        WexFormat("%sAssertion fails: %s (%d): %s (%s)", MODULE_AssertionFailed ? "Second (!) " : "",
                  WexSourceFileName(a_File), a_Line, a_Expression, a_Message.c_str());
    // This has to come before the throw, because unwinding destroys the scope objects and pops
    // their entries.
    WexTraceWithScopes(report);
    WexWriteErrorLog(report.c_str());
    // Set after the report is built, so the first failure has no prefix and every later one, not
    // just the second, reads "Second (!)".
    MODULE_AssertionFailed = true;

    const std::string text = MakeExceptionText(a_Expression, a_File, a_Line, a_Message);
    switch (MODULE_AssertMode)
    {
    case 0:
        MessageBoxA(nullptr, text.c_str(), "WexTrace exception", MB_ICONERROR);
        // Should a SIGABRT handler return, control reaches the throw below.
        std::raise(SIGABRT);
        break;
    case 1:
        break;
    default:
        // An unknown mode is logged and then acts like mode 1.
        WexLogError(__FILE__, __LINE__, "Invalid value for CWexTrace::m_AssertMode");
        break;
    }
    throw CWexException(text);
}

void WexResetTraceAssertState()
{
    MODULE_AssertMode = 1;
    MODULE_AssertionFailed = false;
}
