/*
 * Keeps the stack of open loading steps and redraws the loading screen as steps open and close. An
 * updater pushes its description when constructed and pops it when destroyed, so updaters must end
 * in the reverse order of their start. Both moments ask for a frame, which is drawn only if one is
 * installed and the last is old enough. The stack, the frame and the clock are shared by the whole
 * module.
 */
#include "ZephLoadUpdater.h"

#include "WexAssert.h"
#include "WexTrace.h"
#include "ZephApplication.h"
#include "ZephDebugSwitches.h"
#include "ZephQuitException.h"

#include "win32/Time.h"

#include <vector>

namespace
{
constexpr DWORD MIN_FRAME_INTERVAL = 100;

std::vector<std::string> MODULE_Steps;
CZephLoadSteps::FrameFunc MODULE_LoadingFrame = nullptr;
CZephLoadSteps::TimeFunc MODULE_Time = timeGetTime;
// Needed beside the time, because 0 is also a valid timer value.
bool MODULE_HasDrawnFrame = false;
DWORD MODULE_LastFrameTime = 0;

bool TracesLoading()
{
    return GET_GLOBAL_SETTING_DebugLoading().GetInt() != 0;
}
} // namespace

CZephLoadUpdater::CZephLoadUpdater(const std::string& a_Description)
    : m_StartTime(CZephLoadSteps::GetSystemTime())
{
    // A quit met at the end of the last step ends the loading here.
    const CZephApplication* application = CZephApplication::FindInstance();
    // Thrown before the push, so a step refused here leaves no description behind.
    if (application != nullptr && application->GetQuit())
        throw CZephQuitException();
    CZephLoadSteps::Push(a_Description);
    CZephLoadSteps::UpdateWhileLoading();
    if (TracesLoading())
        WexTrace("CZephLoadUpdater >> %s", GetCurrentDescription().c_str());
}

// The duration is taken modulo 2^32, so that a step across the timer's wrap still
// measures right.
CZephLoadUpdater::~CZephLoadUpdater()
{
    if (TracesLoading())
    {
        // A start at 4294967290 and an end at 10 give 16 ms, traced as 0.016 seconds.
        const DWORD elapsed = CZephLoadSteps::GetSystemTime() - m_StartTime;
        WexTrace("CZephLoadUpdater: '%s' took %f seconds", GetCurrentDescription().c_str(),
                 static_cast<double>(elapsed) * 0.001);
    }
    // The trace above needs this step still on top; the one at the end names the enclosing step,
    // or "No Description" after the outermost.
    CZephLoadSteps::Pop();
    // A destructor must not throw: the quit it meets stays set in the application, and
    // the next step, or the main loop after the loading, ends the run.
    try
    {
        CZephLoadSteps::UpdateWhileLoading();
    }
    catch (const CZephQuitException&)
    {
    }
    if (TracesLoading())
        WexTrace("CZephLoadUpdater << %s", GetCurrentDescription().c_str());
}

const std::string& CZephLoadUpdater::GetCurrentDescription()
{
    // Static because the function returns a reference. A reference to a step's description holds
    // only until the stack changes.
    static const std::string noDescription = "No Description";
    return MODULE_Steps.empty() ? noDescription : MODULE_Steps.back();
}

int CZephLoadSteps::GetStackSize()
{
    return static_cast<int>(MODULE_Steps.size());
}

const std::string& CZephLoadSteps::GetStep(int a_Index)
{
    WEXASSERT(a_Index>=0 && a_Index<GetStackSize());
    return MODULE_Steps[static_cast<size_t>(a_Index)];
}

void CZephLoadSteps::Push(const std::string& a_Description)
{
    MODULE_Steps.push_back(a_Description);
}

void CZephLoadSteps::Pop()
{
    WEXASSERT(GetStackSize() > 0);
    MODULE_Steps.pop_back();
}

void CZephLoadSteps::SetLoadingFrame(FrameFunc a_Frame)
{
    MODULE_LoadingFrame = a_Frame;
    // Lets a newly installed frame draw at the next update, however recent the last one was.
    MODULE_HasDrawnFrame = false;
}

void CZephLoadSteps::UpdateWhileLoading()
{
    if (!MODULE_LoadingFrame)
        return;
    const DWORD now = GetSystemTime();
    // After a frame at 1000, an update at 1099 is skipped and one at 1100 draws. The unsigned
    // difference stays right across the timer's wrap.
    if (MODULE_HasDrawnFrame && now - MODULE_LastFrameTime < MIN_FRAME_INTERVAL)
        return;
    // Noted before the call, so that a step opened within the frame meets the interval check
    // instead of starting another frame at once.
    MODULE_HasDrawnFrame = true;
    MODULE_LastFrameTime = now;
    MODULE_LoadingFrame();
}

DWORD CZephLoadSteps::GetSystemTime()
{
    return MODULE_Time();
}

void CZephLoadSteps::SetTimeFuncForTests(TimeFunc a_Time)
{
    MODULE_Time = a_Time ? a_Time : timeGetTime;
}

void CZephLoadSteps::ResetForTests()
{
    MODULE_Steps.clear();
    MODULE_LoadingFrame = nullptr;
    MODULE_Time = timeGetTime;
    MODULE_HasDrawnFrame = false;
    MODULE_LastFrameTime = 0;
}
