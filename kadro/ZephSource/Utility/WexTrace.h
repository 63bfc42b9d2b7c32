#pragma once
// The trace: a printf-style line writer that hands each line to up to ten outputs,
// and the stack of trace scopes that functions open on entry. The stack is printed
// with a failed assertion and, while scope tracing is on, every scope entry and exit
// is traced.

#include "WexList.h"

#include <string>

using WexTraceOutput = void (*)(const char* a_Line);

constexpr int WEX_MAX_TRACE_OUTPUTS = 10;

// False when all slots are taken.
bool WexAddTraceOutput(WexTraceOutput a_Output);
// False when no slot holds the output.
bool WexRemoveTraceOutput(WexTraceOutput a_Output);

// One line to every output; a line whose format does not end in a newline gets one.
// A trace made from inside an output is dropped.
void WexTrace(const char* a_Format, ...) __attribute__((format(printf, 1, 2)));
// The text as it is: a per-cent sign in it is no format directive.
void WexTraceString(const std::string& a_Text);

// The standard outputs.
void WexTraceToConsole(const char* a_Line);
void WexTraceToDebugger(const char* a_Line);

// Traces every open scope, oldest first, then the text indented to the current depth.
void WexTraceWithScopes(const std::string& a_Text);

// CWexTrace::EnableScopeTrace: every scope entry and exit is traced from now on.
void WexTraceScopesOn();
// The assertion mode of WexTraceAssertFunction, 1 at program start.
int WexGetAssertMode();
void WexSetAssertMode(int a_Mode);

// The handler the entry point installs: traces the failure with the open scopes,
// writes it to the error log and, by the assert mode, throws CWexException (1) or
// shows a message box and ends the program (0).
void WexTraceAssertFunction(const char* a_Expression, const char* a_File, int a_Line,
                            const std::string& a_Message);

struct SWexScopeEntry
{
    const char* File; // static storage
    int Line;
    const char* Text; // scopes leave it empty
};

class CWexTrace
{
public:
    static CWexTrace& GetInstance();

    // From now on every scope entry and exit is traced. Nothing switches it off.
    static void EnableScopeTrace();
    // Appends one line per entry for the last a_MaxEntries entries (all when negative).
    static void GetCallStack(std::string& a_Text, int a_MaxEntries);

    static void SetAssertMode(int a_Mode);
    static int GetAssertMode();

    // Tests: no outputs, an empty scope stack, scope tracing off, assert mode 1 and
    // no assertion failed yet.
    static void ResetForTests();

    const CWexList<SWexScopeEntry>& GetScopes() const { return m_Scopes; }

private:
    friend class CWexTraceScope;

    CWexTrace() = default;

    // Whether a scope is pushed and popped without tracing a line and without the
    // guard against scopes opened by the scope machinery itself.
    static bool IsQuietScope() { return m_Instance && m_Instance->m_ScopeTraceLevel == 0 && !m_ScopeBusy; }

    static CWexTrace* m_Instance;
    static bool m_Created;
    // Set while a scope is pushed: a scope opened by the scope machinery itself (through
    // a trace output) does nothing.
    static bool m_ScopeBusy;

    CWexList<SWexScopeEntry> m_Scopes;
    int m_ScopeTraceLevel = 0;
};

// Marks the extent of a function on the scope stack. It sits on every traced
// function, so the push and pop without scope tracing are inline.
class CWexTraceScope
{
public:
    CWexTraceScope(const char* a_File, int a_Line)
    {
        if (CWexTrace::IsQuietScope())
        {
            CWexTrace::m_Instance->m_Scopes.Add({a_File, a_Line, ""});
            m_Pushed = true;
        }
        else
        {
            PushTraced(a_File, a_Line);
        }
    }
    ~CWexTraceScope()
    {
        if (!m_Pushed)
            return;
        if (CWexTrace::IsQuietScope())
        {
            CWexList<SWexScopeEntry>& scopes = CWexTrace::m_Instance->m_Scopes;
            scopes.RemoveAt(scopes.Count() - 1);
        }
        else
        {
            PopTraced();
        }
    }
    CWexTraceScope(const CWexTraceScope&) = delete;
    CWexTraceScope& operator=(const CWexTraceScope&) = delete;

private:
    void PushTraced(const char* a_File, int a_Line);
    void PopTraced();

    bool m_Pushed = false;
};

#define WEXTRACE_SCOPE_JOIN2(a_Name, a_Line) a_Name##a_Line
#define WEXTRACE_SCOPE_JOIN(a_Name, a_Line) WEXTRACE_SCOPE_JOIN2(a_Name, a_Line)
// The first statement of a traced function.
#define WEXTRACE_SCOPE() CWexTraceScope WEXTRACE_SCOPE_JOIN(wexTraceScope, __LINE__)(__FILE__, __LINE__)
