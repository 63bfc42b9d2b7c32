/*
 * Keeps the quit flag and the count of data errors in one object, which registers itself when
 * constructed and unregisters when destroyed. Reporting is static and also works without the
 * object: the error is then logged but not counted.
 */
#include "ZephApplication.h"

#include "WexAssert.h"
#include "WexFormat.h"
#include "WexLog.h"
#include "WexTrace.h"
#include "ZephDebugSwitches.h"

CZephApplication* CZephApplication::m_Instance = nullptr;

CZephApplication::CZephApplication(const std::string& a_Name) : m_Name(a_Name)
{
    WEXASSERT(m_Instance==0);
    m_Instance = this;
}

CZephApplication::~CZephApplication()
{
    if (m_Instance == this)
        m_Instance = nullptr;
}

void CZephApplication::SetQuit(bool a_Quit)
{
    // Traced before the assignment, so the line shows the requested value first and the old one in
    // brackets.
    if (GET_GLOBAL_SETTING_DebugWindowsMessage().GetInt() != 0)
        WexTraceWithScopes(
            WexFormat("CZephApplication::SetQuit( %d ) (m_Quit %d)", a_Quit ? 1 : 0, m_Quit ? 1 : 0));
    m_Quit = a_Quit;
}

void CZephApplication::ReportDataError(const char* a_File, int a_Line, const std::string& a_Message)
{
    if (m_Instance)
        ++m_Instance->m_DataErrorCount;
    WexLogError(a_File, a_Line, a_Message);
}
