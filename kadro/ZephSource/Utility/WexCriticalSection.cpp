/*
 * Keeps a record in an INI file of which guarded steps were entered and how they ended. A section
 * writes its own result and reports to its manager, whose stack holds the sections now open. Enter
 * marks the crash first and Leave replaces the mark, so each Enter needs its Leave, and nested
 * sections must be left in reverse order.
 */
#include "WexCriticalSection.h"

#include "WexAssert.h"
#include "WexFormat.h"
#include "WexGlobalSetting.h"
#include "WexTrace.h"

namespace
{
// Initialised at compile time, so the setting is ready even for code that runs while other static
// objects are still being constructed.
constinit CWexGlobalSetting MODULE_DebugCriticalSection("DebugCriticalSection", "Debug", 1);

bool IsTracing()
{
    return WexGetDebugCriticalSection().GetInt() != 0;
}
} // namespace

CWexSetting& WexGetDebugCriticalSection()
{
    return MODULE_DebugCriticalSection.Get();
}

CWexCriticalSectionManager::CWexCriticalSectionManager(const std::string& a_IniFileName)
    : m_IniFileName(a_IniFileName)
{
    WriteLastSectionEntered(nullptr);
    WriteLegend();
}

CWexCriticalSection* CWexCriticalSectionManager::GetCurrentSection() const
{
    return m_Stack.empty() ? nullptr : m_Stack.back();
}

void CWexCriticalSectionManager::PushSection(CWexCriticalSection* a_Section)
{
    m_Stack.push_back(a_Section);
    WEXASSERT(GetCurrentSection()==a_Section);
    WriteLastSectionEntered(a_Section);
}

// Accepts only the innermost section. With A and then B entered, B must be popped first; the file
// then names A again, and after A is popped it names none.
void CWexCriticalSectionManager::PopSection(CWexCriticalSection* a_Section)
{
    WEXASSERT(m_Stack.size() > 0);
    WEXASSERT(*(m_Stack.end() - 1) == a_Section);
    m_Stack.pop_back();
    WriteLastSectionEntered(GetCurrentSection());
}

void CWexCriticalSectionManager::WriteLastSectionEntered(const CWexCriticalSection* a_Section)
{
    // A temporary setting: its destructor writes the name when the file differs.
    CWexSetting lastSectionEntered("LastSectionEntered", "Status", "", m_IniFileName);
    lastSectionEntered.SetValue(a_Section ? a_Section->GetName() : std::string());
}

void CWexCriticalSectionManager::WriteLegend()
{
    struct SLegendEntry
    {
        const char* m_Key;
        EWexSectionResult m_Value;
    };
    static constexpr SLegendEntry LEGEND[] = {{"SR_CRASH", SR_CRASH},
                                              {"SR_FAILURE", SR_FAILURE},
                                              {"SR_SUCCESS", SR_SUCCESS},
                                              {"SR_UNKNOWN", SR_UNKNOWN}};
    // Temporary settings: a key the file lacks is written, one it holds keeps its text.
    for (const SLegendEntry& entry : LEGEND)
        CWexSetting legend(entry.m_Key, "Legend", static_cast<int>(entry.m_Value), m_IniFileName);
}

// The initialisers run before the assertion in the body, so they test the manager for null
// themselves. Without that a null manager would be followed before the check could report it.
CWexCriticalSection::CWexCriticalSection(CWexCriticalSectionManager* a_Manager, const std::string& a_Name)
    : m_Manager(a_Manager), m_Name(a_Name),
      m_Allowed("Allowed", a_Name, 1, a_Manager ? a_Manager->GetIniFileName() : std::string()),
      m_ResultLastRun("ResultLastRun", a_Name, static_cast<int>(SR_UNKNOWN),
                      a_Manager ? a_Manager->GetIniFileName() : std::string())
{
    WEXASSERT(m_Manager != 0);
    m_Allowed.SetWriteBack(true);
    m_ResultLastRun.SetWriteBack(true);
}

void CWexCriticalSection::Enter()
{
    if (IsTracing())
    {
        // Has to be read before the crash mark is set below, or every section would look as if its
        // last run had crashed.
        if (m_ResultLastRun.GetInt() == SR_CRASH)
            WexTrace("Entering critical section '%s', which is known to be unsafe.", m_Name.c_str());
        else
            WexTrace("Entering critical section '%s'.", m_Name.c_str());
    }
    WEXASSERT(!m_Active);
    m_Active = true;
    // Written before the guarded step starts, since a run that dies inside gets no later chance to
    // write.
    m_ResultLastRun.SetValue(WexFormat("%d", static_cast<int>(SR_CRASH)));
    m_Manager->PushSection(this);
}

void CWexCriticalSection::Leave(bool a_Success)
{
    if (IsTracing())
        WexTrace("Leaving critical section '%s', result '%s'.", m_Name.c_str(),
                 a_Success ? "SR_SUCCESS" : "SR_FAILURE");
    WEXASSERT(m_Active);
    m_Active = false;
    // Replaces the crash mark: success is stored as "2" and failure as "1".
    m_ResultLastRun.SetValue(WexFormat("%d", static_cast<int>(a_Success ? SR_SUCCESS : SR_FAILURE)));
    m_Manager->PopSection(this);
}

void CWexCriticalSection::SetAllowed(bool a_Allowed)
{
    if (IsTracing())
        WexTrace("CWexCriticalSection::SetAllowed( '%s', %d )", m_Name.c_str(), a_Allowed ? 1 : 0);
    // Stores the permission only. Enter does not look at it, so the caller has to ask GetAllowed
    // before entering.
    m_Allowed.SetValue(WexFormat("%d", a_Allowed ? 1 : 0));
}
