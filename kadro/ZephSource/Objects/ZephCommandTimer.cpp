/*
 * Runs a schedule of three states from the frame call: idle, waiting for the start delay, running.
 * The constructor turns the entity's seconds into milliseconds, and each period gets its random
 * spread at the moment its timer is set. Start leads from idle to waiting, OnStartDelayPassed on
 * to running, and the end of the duration back to idle and disabled. Leaving a sub level resets
 * the state, so no progress is carried into the next one.
 */
#include "ZephCommandTimer.h"

#include "WexFormat.h"
#include "WexNumber.h"
#include "WexTrace.h"
#include "ZephApplication.h"
#include "ZephGOScriptEvents.h"

#include "crt/Rand.h"

#include <algorithm>
#include <new>

const CEntityName ENTITY_ZEPH_TIMER("ZephTimer");

namespace
{
constexpr int MODULE_RANDOM_STEPS = 10000;

bool MODULE_HasText(const char* a_Text)
{
    return a_Text != nullptr && a_Text[0] != '\0';
}

// Seconds of the entity as milliseconds; 0 or less gives ZEPHTIME_NONE.
int MODULE_PositiveTime(float a_Seconds)
{
    return a_Seconds > 0.0f ? WexToInt(a_Seconds * 1000.0) : ZEPHTIME_NONE;
}

double MODULE_RandomFraction()
{
    // Yields 0 to 0.9999 in steps of 0.0001, never 1: a draw of 12345 leaves 2345 and gives
    // 0.2345.
    return (crt::rand() % MODULE_RANDOM_STEPS) * (1.0 / MODULE_RANDOM_STEPS);
}
} // namespace

CZephGO* CZephCommandTimer::CreateFromEntity(const SZephTimerEntity* a_Timer)
{
    WEXTRACE_SCOPE();
    WEXASSERT(a_Timer != 0);
    CZephCommandTimer* timer =
        new (std::nothrow) CZephCommandTimer(MakeObjectName(a_Timer->m_Name, "CommandTimer"), a_Timer);
    if (timer == nullptr)
    {
        CZephApplication::ReportError(WexFormat("Could not create CZephCommandTimer at position (%i,%i,%i)",
                                                WexToInt(a_Timer->m_Origin.X), WexToInt(a_Timer->m_Origin.Y),
                                                WexToInt(a_Timer->m_Origin.Z)));
        return nullptr;
    }
    timer->SetWexName(a_Timer->m_Name ? a_Timer->m_Name : "");
    timer->SetGroupName(a_Timer->m_GroupName ? a_Timer->m_GroupName : "");
    timer->SetEnabled(false);
    return timer;
}

CZephCommandTimer::CZephCommandTimer(const std::string& a_Name, const SZephTimerEntity* a_Timer)
    : CZephGO(a_Name)
{
    WEXASSERT_MSG(a_Timer != NULL, "cannot construct CZephCommandTimer from NULL");
    m_Position = a_Timer->m_Origin;
    m_ActiveAtStart = a_Timer->m_ActiveAtStart != 0;
    // Not passed through MODULE_PositiveTime like the two times below: a start delay of 0 means at
    // once, while a repeat time or duration of 0 means none.
    m_StartDelay = WexToInt(a_Timer->m_StartDelay * 1000.0);
    m_RepeatTime = MODULE_PositiveTime(a_Timer->m_RepeatTime);
    m_Duration = MODULE_PositiveTime(a_Timer->m_Duration);
    m_StartDelayRandomness = a_Timer->m_StartDelayRandomness;
    m_RepeatTimeRandomness = a_Timer->m_RepeatTimeRandomness;
    m_DurationRandomness = a_Timer->m_DurationRandomness;
    m_RepeatCommand2Chance = a_Timer->m_RepeatCommand2Chance;
    m_RepeatCommand3Chance = a_Timer->m_RepeatCommand3Chance;
    m_HasStartCommand = MODULE_HasText(a_Timer->m_StartCommand);
    m_HasRepeatCommand = MODULE_HasText(a_Timer->m_RepeatCommand);
    m_HasRepeatCommand2 = MODULE_HasText(a_Timer->m_RepeatCommand2);
    m_HasRepeatCommand3 = MODULE_HasText(a_Timer->m_RepeatCommand3);
    m_HasStopCommand = MODULE_HasText(a_Timer->m_StopCommand);
}

int CZephCommandTimer::RandomizeTime(int a_Time, float a_Randomness)
{
    if (a_Time == ZEPHTIME_NONE || !(a_Randomness > 0.0f))
        return a_Time;
    const float time = static_cast<float>(a_Time);
    // The cap at the time itself keeps the lower end at 0 for factors above 1. With 2000 ms and
    // 0.25 the spread is 500, so the result starts at 1500 and a draw of 0.5 gives 2000; with
    // factor 3 the spread stays 2000.
    const float spread = std::min(time, time * a_Randomness);
    return WexToInt((time - spread) + MODULE_RandomFraction() * 2.0 * spread);
}

bool CZephCommandTimer::Chance(float a_Chance)
{
    return MODULE_RandomFraction() <= a_Chance;
}

void CZephCommandTimer::Start()
{
    // A start delay below zero (other than no time) starts at once.
    const int delay = RandomizeTime(m_StartDelay, m_StartDelayRandomness);
    m_StartTimer = CZephLifeTime(delay == ZEPHTIME_NONE ? delay : std::max(delay, 0));
    m_State = STATE_WAITING;
}

void CZephCommandTimer::DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New)
{
    if (a_Old.IsNotNull())
        Reset();
    if (a_New.IsNull())
        return;
    if (m_ActiveAtStart)
    {
        // Starting here, not through the idle case of the frame call, lets the delay count from
        // entering the sub level.
        Start();
        SetEnabled(true);
    }
    else
    {
        SetEnabled(false);
        Reset();
    }
}

void CZephCommandTimer::DoOnFrameCall(int a_Now, int /*a_Elapsed*/)
{
    switch (m_State)
    {
    case STATE_IDLE:
        if (GetEnabled())
            Start();
        break;
    case STATE_WAITING:
        if (!m_StartTimer.IsAlive(a_Now))
            OnStartDelayPassed();
        break;
    case STATE_RUNNING:
        // The duration is tested before the repeat time, so when both run out in the same frame
        // only the stop event fires.
        if (!m_DurationTimer.IsAlive(a_Now))
        {
            if (m_HasStopCommand)
                FireScriptEvent(EVENT_STOP_COMMAND);
            // Both steps are needed: a timer that is idle but still enabled would start over at
            // its next frame call. Enabling it later runs the whole schedule again, start delay
            // included.
            SetEnabled(false);
            Reset();
        }
        else if (!m_RepeatTimer.IsAlive(a_Now))
            OnRepeatTimePassed();
        break;
    default:
        WEXASSERT_MSG(false, "unknown state");
    }
}

void CZephCommandTimer::OnStartDelayPassed()
{
    if (m_HasStartCommand)
        FireScriptEvent(EVENT_START_COMMAND);
    // Both periods begin when the start delay ends, so the first repeat comes one full interval
    // after the start event, not together with it.
    m_DurationTimer = CZephLifeTime(RandomizeTime(m_Duration, m_DurationRandomness));
    m_RepeatTimer = CZephLifeTime(RandomizeTime(m_RepeatTime, m_RepeatTimeRandomness));
    m_State = STATE_RUNNING;
}

void CZephCommandTimer::OnRepeatTimePassed()
{
    if (m_HasRepeatCommand)
        FireScriptEvent(EVENT_REPEAT_COMMAND);
    if (m_HasRepeatCommand2 && Chance(m_RepeatCommand2Chance))
        FireScriptEvent(EVENT_REPEAT_COMMAND_2);
    if (m_HasRepeatCommand3 && Chance(m_RepeatCommand3Chance))
        FireScriptEvent(EVENT_REPEAT_COMMAND_3);
    // Each interval is drawn anew and counted from this frame, so a late frame shifts the
    // following repeats and missed ones are not made up.
    m_RepeatTimer = CZephLifeTime(RandomizeTime(m_RepeatTime, m_RepeatTimeRandomness));
}
