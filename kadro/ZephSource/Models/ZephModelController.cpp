/*
 * Turns a frame's elapsed time into a new path time and then moves the model there. The frame call
 * asks Advance for the next time: the repeat mode chooses how it is found, and the script events
 * of the interval go out on the way, before the model moves. The path time itself belongs to the
 * base, so the helpers only return a time. Script commands do not move the model either; they
 * store a target and switch the mode, and a later frame call acts on both. Init must come before
 * the first frame call, which reads the entity record.
 */
#include "ZephModelController.h"

#include "WexAssert.h"
#include "WexCompare.h"
#include "WexFormat.h"
#include "WexTrace.h"
#include "ZephGOArguments.h"
#include "ZephPlayer.h"

#include <algorithm>

namespace
{
// Ignores case, so a script may write "moveto" as well as "MoveTo".
bool MODULE_Is(const std::string& a_Command, const char* a_Name)
{
    return WexCompareNoCase(a_Command, a_Name) == CR_EQUAL;
}
} // namespace

const CEntityName ENTITY_MODEL_CONTROLLER("ModelController");

CZephGO* CZephModelController::CreateFromEntity(const SZephModelControllerEntity* a_ModelController)
{
    WEXTRACE_SCOPE();
    WEXASSERT(a_ModelController != 0);
    auto* result = new CZephModelController(MakeObjectName(a_ModelController->m_Name, "ModelController"));
    result->SetWexName(ZephEntityText(a_ModelController->m_Name));
    result->SetGroupName(ZephEntityText(a_ModelController->m_Group));
    // The base enables a model that binds, so the entity's own flag has to be applied after Init.
    // A controller whose Init failed is still returned, but disabled.
    if (result->Init(a_ModelController))
        result->SetEnabled(a_ModelController->m_Enabled != 0);
    else
    {
        result->SetEnabled(false);
        result->ReportError("Init() failed");
    }
    result->SetInitialPosition(a_ModelController->m_InitialPosition);
    result->SetDebug(a_ModelController->m_Debug != 0);
    return result;
}

CZephModelController::CZephModelController(const std::string& a_Name) : CZephModel(a_Name)
{
}

CZephModelController::~CZephModelController() = default;

bool CZephModelController::Init(const SZephModelControllerEntity* a_ModelController)
{
    WEXASSERT(a_ModelController != 0);
    bool result = CZephModel::Init(a_ModelController->m_Model, &a_ModelController->m_Origin);
    // Only the pointer is kept, so the record must outlive the controller: Reset, the frame call
    // and the touch test read it again.
    m_ControllerEntity = a_ModelController;
    const int repeatMode = a_ModelController->m_RepeatMode;
    if (repeatMode >= MC_ONCE && repeatMode <= MC_TO_TARGET)
        m_RepeatMode = repeatMode;
    else
    {
        ReportError(WexFormat("Invalid RepeatMode %d for ModelController", repeatMode));
        // A mode such as 7 ends here as MC_INVALID, which makes Advance report and disable the
        // controller should it be enabled later.
        m_RepeatMode = MC_INVALID;
        result = false;
    }
    // A negative damage is reported but does not fail Init; the earlier value stays, which is 0
    // for a new controller.
    if (a_ModelController->m_CrushDamagePerSecond >= 0.0f)
        SetCrushDamagePerSecond(a_ModelController->m_CrushDamagePerSecond);
    else
        ReportError("CrushDamagePerSecond should be >= 0");
    return result;
}

void CZephModelController::Reset()
{
    m_Backwards = false;
    m_RepeatMode = MC_ONCE;
    m_TargetTime = -1.0f;
    // Init takes the repeat mode from the record again, which ends the MC_TO_TARGET that a command
    // may have left behind.
    Init(m_ControllerEntity);
    ApplyInitialPosition();
}

// A wrong argument yields no time, but a time off the path is only reported and limited. On a path
// from 0 to 4, 5.5 becomes 4.
std::optional<float> CZephModelController::ReadTime(const char* a_Command, const CWSArgs& a_Arguments) const
{
    if (a_Arguments.size() != 1 || !a_Arguments.front().IsDbl())
    {
        ReportError(WexFormat("%s( '%s' ): invalid time-value", a_Command,
                              ZephWSArgumentsToString(a_Arguments).c_str()));
        return std::nullopt;
    }
    float time = static_cast<float>(a_Arguments.front().GetDbl());
    if (time < GetStartTime())
    {
        ReportError(WexFormat("%s( %f ) value out of range (StartTime %f)", a_Command, time, GetStartTime()));
        time = GetStartTime();
    }
    if (time > GetEndTime())
    {
        ReportError(WexFormat("%s( %f ) value out of range (EndTime %f)", a_Command, time, GetEndTime()));
        time = GetEndTime();
    }
    return time;
}

bool CZephModelController::DoOnCommand(const std::string& a_Command, CZephGO* a_Sender,
                                       const CWSArgs& a_Arguments)
{
    const bool moveTo = MODULE_Is(a_Command, "MoveTo");
    if (!moveTo && !MODULE_Is(a_Command, "SetTo"))
        return CZephModel::DoOnCommand(a_Command, a_Sender, a_Arguments);
    const char* name = moveTo ? "MoveTo" : "SetTo";
    const std::optional<float> time = ReadTime(name, a_Arguments);
    if (!time)
        return false;
    if (GetDebug())
        WexTrace("ModelController %s receives command %s( %f )", GetName().c_str(), name, *time);
    m_TargetTime = *time;
    // Only travel needs a direction. It is fixed here once, from the path time at the moment of
    // the command.
    if (moveTo)
        m_Backwards = GetTime() > *time;
    m_JumpToTarget = !moveTo;
    // This replaces looping or swinging for good; only Reset brings the entity's mode back.
    m_RepeatMode = MC_TO_TARGET;
    return true;
}

void CZephModelController::DoOnCollide(CZephGO* a_Other)
{
    // The record is null until Init has run. Its text is only tested for being present; the event
    // goes out by its name.
    const char* command = m_ControllerEntity ? m_ControllerEntity->m_OnTouchCommand : nullptr;
    if (command != nullptr && *command != '\0' && dynamic_cast<CZephPlayer*>(a_Other) != nullptr)
        FireScriptEvent("OnTouchCommand");
}

// Splits the step at the end of the path so that no event is skipped. On a path from 0 to 4, a
// step of 0.3 from 3.9 passes the events of 3.9 to 4, then spends the remaining 0.2 from 0 and
// returns 0.2. Landing exactly on the end stays there until the next step.
float CZephModelController::AdvanceLoop(float a_Current, float a_Dt)
{
    float current = a_Current;
    float next = a_Current;
    while (a_Dt > 0.0f)
    {
        next = current + a_Dt;
        if (next <= GetEndTime())
        {
            FirePathEvents(current, next);
            break;
        }
        FirePathEvents(current, GetEndTime());
        a_Dt = next - GetEndTime();
        current = next = GetStartTime();
    }
    return next;
}

// Like the loop, but the rest of the step runs back from the end that was reached. From 3.9 with
// 0.3 on a path from 0 to 4 it turns at 4 and returns 3.8, with m_Backwards set for the next
// frame. Backward stretches pass their events with the lower time first.
float CZephModelController::AdvancePingPong(float a_Current, float a_Dt)
{
    float current = a_Current;
    float next = a_Current;
    while (a_Dt > 0.0f)
    {
        if (m_Backwards)
        {
            next = current - a_Dt;
            if (next >= GetStartTime())
            {
                FirePathEvents(next, current);
                break;
            }
            FirePathEvents(GetStartTime(), current);
            a_Dt = GetStartTime() - next;
            current = next = GetStartTime();
            m_Backwards = false;
            continue;
        }
        next = current + a_Dt;
        if (next <= GetEndTime())
        {
            FirePathEvents(current, next);
            break;
        }
        FirePathEvents(current, GetEndTime());
        a_Dt = next - GetEndTime();
        current = next = GetEndTime();
        m_Backwards = true;
    }
    return next;
}

// Travel stops at the target instead of overshooting: from 1 to 2 in steps of 0.4 it gives 1.4,
// 1.8, then 2. The target is set back to -1 once a step would pass it, and Advance then returns no
// time.
float CZephModelController::AdvanceToTarget(float a_Current, float a_Dt)
{
    float next = m_TargetTime;
    if (m_JumpToTarget)
    {
        m_JumpToTarget = false;
        m_TargetTime = -1.0f;
        FirePathEvents(a_Current, next);
        return next;
    }
    if (m_Backwards)
    {
        next = a_Current - a_Dt;
        if (next < m_TargetTime)
        {
            next = m_TargetTime;
            m_TargetTime = -1.0f;
        }
        FirePathEvents(next, a_Current);
        return next;
    }
    next = a_Current + a_Dt;
    if (next > m_TargetTime)
    {
        next = m_TargetTime;
        m_TargetTime = -1.0f;
    }
    FirePathEvents(a_Current, next);
    return next;
}

std::optional<float> CZephModelController::Advance(float a_Dt)
{
    const float current = GetTime();
    switch (m_RepeatMode)
    {
    case MC_ONCE:
    {
        // The controller is disabled one frame after it reached the end, because the time tested
        // is the one before this step.
        if (current >= GetEndTime())
            SetEnabled(false);
        const float next = std::min(current + a_Dt, GetEndTime());
        FirePathEvents(current, next);
        return next;
    }
    case MC_LOOP:
        return AdvanceLoop(current, a_Dt);
    case MC_PING_PONG:
        return AdvancePingPong(current, a_Dt);
    case MC_TO_TARGET:
        // A negative target means that no travel is pending, as in a controller that starts in
        // this mode and waits for a command.
        if (m_TargetTime < 0.0f)
            return std::nullopt;
        return AdvanceToTarget(current, a_Dt);
    default:
        ReportError(
            WexFormat("Invalid RepeatMode %d for ModelController (during FrameCall())", m_RepeatMode));
        SetEnabled(false);
        return std::nullopt;
    }
}

void CZephModelController::DoOnFrameCall(int /*a_Now*/, int a_Elapsed)
{
    const std::optional<float> next = Advance(static_cast<float>(a_Elapsed) * 0.001f);
    if (!next || *next == GetTime())
        return;
    // A refused move leaves the path time as it was, so the next frame starts from the same time
    // again.
    if (m_ControllerEntity->m_PlayerTest != 0)
        TryMoveToTime(*next, a_Elapsed);
    else
        MoveToTime(*next);
}
