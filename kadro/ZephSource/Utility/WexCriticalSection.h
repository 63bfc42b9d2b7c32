#pragma once
// Crash-guard sections: persistent markers of risky steps in an INI file. Entering a
// section writes "crash" for it; leaving writes the outcome. A run that dies in
// between leaves the crash mark, which the next run reads before trying the step
// again. Nothing here is a lock.

#include "WexObject.h"
#include "WexSetting.h"

#include <string>
#include <vector>

enum EWexSectionResult
{
    SR_CRASH = 0,   // entered and not left: the run died inside, or the step runs now
    SR_FAILURE = 1, // left with failure
    SR_SUCCESS = 2, // left with success
    SR_UNKNOWN = 3  // never ran
};

// "DebugCriticalSection" of section "Debug": the sections trace what they do while it is on.
CWexSetting& WexGetDebugCriticalSection();

class CWexCriticalSection;

class CWexCriticalSectionManager : public CWexObject
{
public:
    // Clears "LastSectionEntered" of section "Status" and writes the "Legend".
    explicit CWexCriticalSectionManager(const std::string& a_IniFileName);

    const std::string& GetIniFileName() const { return m_IniFileName; }
    // The innermost entered section, or null.
    CWexCriticalSection* GetCurrentSection() const;

    // For CWexCriticalSection::Enter and Leave only.
    void PushSection(CWexCriticalSection* a_Section);
    void PopSection(CWexCriticalSection* a_Section);

private:
    void WriteLastSectionEntered(const CWexCriticalSection* a_Section);
    void WriteLegend();

    std::string m_IniFileName;
    std::vector<CWexCriticalSection*> m_Stack;
};

class CWexCriticalSection : public CWexObject
{
public:
    // Binds "Allowed" (default 1) and "ResultLastRun" (default SR_UNKNOWN) of the
    // section of this name in the manager's file; both write every change at once.
    CWexCriticalSection(CWexCriticalSectionManager* a_Manager, const std::string& a_Name);

    void Enter();
    void Leave(bool a_Success);
    void SetAllowed(bool a_Allowed);

    // Read before Enter: once entered, the result reads SR_CRASH.
    int GetAllowed() const { return m_Allowed.GetInt(); }
    int GetResultLastRun() const { return m_ResultLastRun.GetInt(); }
    const std::string& GetName() const { return m_Name; }
    bool IsActive() const { return m_Active; }

private:
    CWexCriticalSectionManager* m_Manager;
    bool m_Active = false;
    std::string m_Name;
    CWexSetting m_Allowed;
    CWexSetting m_ResultLastRun;
};
