#pragma once
// CZephCommandTimer: a game object made from a "ZephTimer" entity that fires script
// events on a schedule: "StartCommand" after a start delay, "RepeatCommand" (and, each by
// chance, "RepeatCommand2" and "RepeatCommand3") at a repeat interval, and "StopCommand"
// after a duration, after which it disables itself. Every time can be spread at random.
// Enabling an idle timer starts it at its next frame call.

#include "ZephEntityList.h"
#include "ZephGO.h"
#include "ZephLifeTime.h"

#include <cstddef>
#include <cstdint>

// The field record of a "ZephTimer" entity. Times are seconds; a text is null or the
// entity's value, and only whether it is there and not empty counts.
struct SZephTimerEntity
{
    kyVec3d m_Origin;
    const char* m_Name; // object name and WexName
    const char* m_GroupName;
    int32_t m_ActiveAtStart;
    float m_StartDelay;
    float m_StartDelayRandomness;
    const char* m_StartCommand;
    const char* m_RepeatCommand;
    const char* m_RepeatCommand2;
    float m_RepeatCommand2Chance; // per interval, 0 to 1
    const char* m_RepeatCommand3;
    float m_RepeatCommand3Chance;
    float m_RepeatTime; // 0 or less: no repeats
    float m_RepeatTimeRandomness;
    float m_Duration; // 0 or less: no stop
    float m_DurationRandomness;
    const char* m_StopCommand;
};
static_assert(offsetof(SZephTimerEntity, m_Name) < offsetof(SZephTimerEntity, m_GroupName));
static_assert(offsetof(SZephTimerEntity, m_RepeatCommand3Chance) < offsetof(SZephTimerEntity, m_RepeatTime));
static_assert(offsetof(SZephTimerEntity, m_DurationRandomness) < offsetof(SZephTimerEntity, m_StopCommand));

// "ZephTimer"
extern const CEntityName ENTITY_ZEPH_TIMER;

class CZephCommandTimer : public CZephGO
{
public:
    enum
    {
        STATE_IDLE = 0,
        STATE_WAITING = 1, // for the start delay
        STATE_RUNNING = 2,
    };

    // The factory function: a disabled timer named after the entity, or null after a
    // report.
    static CZephGO* CreateFromEntity(const SZephTimerEntity* a_Timer);
    CZephCommandTimer(const std::string& a_Name, const SZephTimerEntity* a_Timer);

    // Waits for the start delay from the next frame call on.
    void Start();
    void Reset() { m_State = STATE_IDLE; }
    int GetState() const { return m_State; }

    // Spread evenly over [t * (1 - f), t * (1 + f)) for f up to 1, over [0, 2t) above;
    // ZEPHTIME_NONE or no spread gives the time unchanged.
    static int RandomizeTime(int a_Time, float a_Randomness);

    kyVec3d GetPosition() override { return m_Position; }
    void SetPosition(const kyVec3d& a_Position) override { m_Position = a_Position; }

protected:
    void DoOnFrameCall(int a_Now, int a_Elapsed) override;
    void DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New) override;

private:
    void OnStartDelayPassed();
    void OnRepeatTimePassed();
    // Draws from the run's random numbers whether an event with this chance fires.
    static bool Chance(float a_Chance);

    int m_State = STATE_IDLE;
    kyVec3d m_Position;
    bool m_ActiveAtStart;
    int m_StartDelay;
    int m_RepeatTime;
    int m_Duration;
    float m_StartDelayRandomness;
    float m_RepeatTimeRandomness;
    float m_DurationRandomness;
    float m_RepeatCommand2Chance;
    float m_RepeatCommand3Chance;
    CZephLifeTime m_StartTimer{ZEPHTIME_NONE};
    CZephLifeTime m_RepeatTimer{ZEPHTIME_NONE};
    CZephLifeTime m_DurationTimer{ZEPHTIME_NONE};
    bool m_HasStartCommand;
    bool m_HasRepeatCommand;
    bool m_HasRepeatCommand2;
    bool m_HasRepeatCommand3;
    bool m_HasStopCommand;
};
