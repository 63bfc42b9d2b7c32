#pragma once
// Loading steps. A CZephLoadUpdater lives on the stack for one step of loading: it puts
// its description on the stack of open steps, keeps the loading screen moving and, with
// the switch DebugLoading on, traces the step's opening, its duration and its closing.
// Steps nest; the innermost one is the current one.

#include "WexObject.h"

#include "win32/Types.h"

#include <string>

class CZephLoadUpdater : public CWexObject
{
public:
    explicit CZephLoadUpdater(const std::string& a_Description);
    ~CZephLoadUpdater() override;
    CZephLoadUpdater(const CZephLoadUpdater&) = delete;
    CZephLoadUpdater& operator=(const CZephLoadUpdater&) = delete;

    // The innermost open step's description, or "No Description".
    static const std::string& GetCurrentDescription();

private:
    DWORD m_StartTime;
};

// The loading screen's side of the steps: the stack of open step descriptions (entry 0
// the outermost) and the frame that the loading screen draws while a load runs.
class CZephLoadSteps
{
public:
    using FrameFunc = void (*)();
    using TimeFunc = DWORD (*)();

    static int GetStackSize();
    static const std::string& GetStep(int a_Index);
    static void Push(const std::string& a_Description);
    static void Pop();

    // The loading screen installs its frame while it is shown, and null when it goes.
    static void SetLoadingFrame(FrameFunc a_Frame);
    // Draws one frame of the loading screen when one is shown and at least 100 ms of
    // system time have passed since its last frame drawn from here.
    static void UpdateWhileLoading();

    // The system time of the steps; the multimedia timer unless a test hands another.
    static DWORD GetSystemTime();
    static void SetTimeFuncForTests(TimeFunc a_Time);
    // Tests: no steps, no loading screen, the multimedia timer.
    static void ResetForTests();
};
