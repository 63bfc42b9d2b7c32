/*
 * Keeps a stack of the scopes being traced, each with file, line and text, in one object created
 * on first use. Entering a scope adds an entry and leaving it removes the last one, so scopes must
 * be left in the reverse order of their entry. The same stack supplies the text of a call stack
 * and the indented lines that put a message under its open scopes.
 */
#include "WexAssert.h"
#include "WexFormat.h"
#include "WexTrace.h"
#include "WexTraceInternal.h"

#include <cstring>

CWexTrace* CWexTrace::m_Instance = nullptr;
bool CWexTrace::m_Created = false;
bool CWexTrace::m_ScopeBusy = false;

namespace
{

// The part after the last backslash, else after the last slash, else after the last colon.
const char* BaseName(const char* a_File)
{
    // The first kind of separator found decides, even if another kind comes later: "C:\a/b.cpp"
    // gives "a/b.cpp". The result points into a_File.
    for (char separator : {'\\', '/', ':'})
        if (const char* last = std::strrchr(a_File, separator))
            return last + 1;
    return a_File;
}

void TraceScopeLine(const SWexScopeEntry& a_Entry, const char* a_Marker, int a_Depth)
{
    const std::string indentation(static_cast<size_t>(a_Depth) * 4, ' ');
    WexTraceString(WexFormat("%s%s%s (%d) : %s", indentation.c_str(), a_Marker, BaseName(a_Entry.File),
                             a_Entry.Line, a_Entry.Text));
}
} // namespace

CWexTrace& CWexTrace::GetInstance()
{
    if (!m_Instance)
    {
        WEXASSERT(! m_Created);
        m_Instance = new CWexTrace();
        m_Created = true;
    }
    return *m_Instance;
}

void CWexTrace::EnableScopeTrace()
{
    ++GetInstance().m_ScopeTraceLevel;
}

void WexTraceScopesOn()
{
    CWexTrace::EnableScopeTrace();
}

void CWexTrace::GetCallStack(std::string& a_Text, int a_MaxEntries)
{
    const CWexList<SWexScopeEntry>& scopes = GetInstance().m_Scopes;
    // With 5 scopes and a_MaxEntries 2, first is 3 and the innermost two are appended; a negative
    // limit takes them all.
    const int first =
        (a_MaxEntries < 0 || a_MaxEntries >= scopes.Count()) ? 0 : scopes.Count() - a_MaxEntries;
    for (int i = first; i < scopes.Count(); ++i)
        a_Text += WexFormat("%s (%d): %s\n", BaseName(scopes[i].File), scopes[i].Line, scopes[i].Text);
}

void CWexTrace::ResetForTests()
{
    // No scope that has pushed an entry may still be open here, since its PopTraced would find a
    // new, empty list.
    delete m_Instance;
    m_Instance = nullptr;
    m_Created = false;
    m_ScopeBusy = false;
    WexResetTraceOutputs();
    WexResetTraceAssertState();
}

void WexTraceWithScopes(const std::string& a_Text)
{
    const CWexList<SWexScopeEntry>& scopes = CWexTrace::GetInstance().GetScopes();
    for (int i = 0; i < scopes.Count(); ++i)
        TraceScopeLine(scopes[i], ">>", i);
    const std::string indentation(static_cast<size_t>(scopes.Count()) * 4, ' ');
    WexTraceString(indentation + a_Text);
}

void CWexTraceScope::PushTraced(const char* a_File, int a_Line)
{
    // Writing a trace line may itself enter a scope; such a nested push is dropped, and its
    // m_Pushed is left as it was.
    if (CWexTrace::m_ScopeBusy)
        return;
    // Set for the push, however it ends.
    struct SBusy
    {
        SBusy() { CWexTrace::m_ScopeBusy = true; }
        ~SBusy() { CWexTrace::m_ScopeBusy = false; }
    } busy;
    CWexTrace& trace = CWexTrace::GetInstance();
    trace.m_Scopes.Add({a_File, a_Line, ""});
    m_Pushed = true;
    if (trace.m_ScopeTraceLevel != 0)
        TraceScopeLine(trace.m_Scopes.GetLast(), ">>", trace.m_Scopes.Count());
}

void CWexTraceScope::PopTraced()
{
    CWexTrace& trace = CWexTrace::GetInstance();
    // Traced before the removal, while the entry still exists and the count gives "<<" the same
    // indentation as its ">>".
    if (trace.m_ScopeTraceLevel != 0)
        TraceScopeLine(trace.m_Scopes.GetLast(), "<<", trace.m_Scopes.Count());
    trace.m_Scopes.RemoveAt(trace.m_Scopes.Count() - 1);
}
