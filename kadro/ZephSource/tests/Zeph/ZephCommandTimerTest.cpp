/*
 * Makes command timers from filled-in entity records, steps their owner through chosen times and
 * checks which script events they fire and when. A record goes through the factory and is added by
 * the fixture; Run then passes the times one by one and reads the event names back out of the
 * trace text. Step times are milliseconds while the entity's spans are seconds, and a span is over
 * only when more than its length has passed. A second Run goes on from the state that the first
 * one left.
 */
#include "ZephCommandTimer.h"
#include "ZephGOTest.h"

#include "WexTraceCapture.h"
#include "ZephDebugSwitches.h"

#include "crt/Rand.h"

#include <cmath>
#include <utility>

namespace
{
SZephTimerEntity MakeEntity()
{
    SZephTimerEntity entity{};
    entity.m_Origin = {10.0f, 20.0f, 30.0f};
    entity.m_Name = "Timer1";
    entity.m_GroupName = "Timers";
    return entity;
}
} // namespace

class ZephCommandTimerTest : public ZephGOTest
{
protected:
    void SetUp() override
    {
        ZephGOTest::SetUp();
        // Run finds the fired events in trace text, so script debugging is switched on before a
        // test body makes a timer.
        SwitchOn(GET_GLOBAL_SETTING_DebugScript());
    }

    // The factory returns the base pointer and the cast back is unchecked, so it relies on the
    // factory making a CZephCommandTimer. A null result is recorded as a failure but does not stop
    // the call.
    CZephCommandTimer* AddTimer(const SZephTimerEntity& a_Entity)
    {
        CZephGO* timer = CZephCommandTimer::CreateFromEntity(&a_Entity);
        EXPECT_NE(timer, nullptr);
        return Add(static_cast<CZephCommandTimer*>(timer));
    }

    // The events that the timer fires while the owner steps it through the times.
    std::vector<std::pair<int, std::string>> Run(const std::vector<int>& a_Times)
    {
        std::vector<std::pair<int, std::string>> events;
        CWexTraceCapture capture;
        for (int time : a_Times)
        {
            capture.Clear();
            m_Owner->Step(time);
            for (const std::string& line : Lines(capture))
            {
                const std::string prefix = "Trying to call script event '";
                // The event name is what stands between the quote that ends the prefix and the
                // first bracket.
                if (line.starts_with(prefix))
                    events.emplace_back(time, line.substr(prefix.size(), line.find('(') - prefix.size()));
            }
        }
        return events;
    }

    using Events = std::vector<std::pair<int, std::string>>;
};

// The number after # counts the timers made, here 0 and then 1, while the Wex name is the entity's
// bare name. A null name gives CommandTimer as the object name but an empty Wex name. Neither
// timer joins a sub level, so the test deletes both itself.
TEST_F(ZephCommandTimerTest, TheFactoryMakesADisabledTimerNamedAfterItsEntity)
{
    SZephTimerEntity entity = MakeEntity();
    entity.m_RepeatTime = -2.0f;
    CZephGO* timer = CZephCommandTimer::CreateFromEntity(&entity);
    EXPECT_EQ(timer->GetName(), "Timer1#0");
    EXPECT_EQ(timer->GetWexName(), "Timer1");
    EXPECT_EQ(timer->GetGroupName(), "Timers");
    EXPECT_FALSE(timer->GetEnabled());
    EXPECT_EQ(timer->GetPosition().Y, 20.0f);
    delete timer;

    entity.m_Name = nullptr;
    entity.m_GroupName = nullptr;
    timer = CZephCommandTimer::CreateFromEntity(&entity);
    EXPECT_EQ(timer->GetName(), "CommandTimer#1");
    EXPECT_EQ(timer->GetWexName(), "");
    EXPECT_EQ(timer->GetGroupName(), "");
    delete timer;

    EXPECT_WEXASSERT(CZephCommandTimer::CreateFromEntity(nullptr), "a_Timer != 0");
    EXPECT_WEXASSERT(CZephCommandTimer("Timer#9", nullptr), "a_Timer != NULL");
}

// The spread is the time multiplied by the randomness, to either side, without the upper end: 2000
// at 0.5 gives 1000 to 2999. A randomness above 1 acts as 1 and one below 0 acts as 0.
TEST_F(ZephCommandTimerTest, RandomizedTimesSpreadEvenlyAroundTheTime)
{
    struct SCase
    {
        int m_Time;
        float m_Randomness;
        int m_Min;
        int m_Max;
    };
    const SCase cases[] = {
        {2000, 0.5f, 1000, 2999}, {1000, 3.0f, 0, 1999},     {1000, 1.0f, 0, 1999},
        {1500, 0.0f, 1500, 1500}, {1500, -1.0f, 1500, 1500}, {ZEPHTIME_NONE, 0.5f, -1, -1},
    };
    crt::srand(4238);
    for (const SCase& c : cases)
    {
        // Each bound starts at the opposite end, so a range whose ends are not drawn fails: for
        // 1000 to 2999 the lowest must come down to 1099 and the highest must reach 2900.
        int lowest = c.m_Max;
        int highest = c.m_Min;
        for (int i = 0; i < 2000; ++i)
        {
            const int time = CZephCommandTimer::RandomizeTime(c.m_Time, c.m_Randomness);
            EXPECT_GE(time, c.m_Min);
            EXPECT_LE(time, c.m_Max);
            lowest = std::min(lowest, time);
            highest = std::max(highest, time);
        }
        // Both ends of the range are reached within a few per cent.
        EXPECT_LE(lowest, c.m_Min + (c.m_Max - c.m_Min) / 20) << c.m_Time << " " << c.m_Randomness;
        EXPECT_GE(highest, c.m_Max - (c.m_Max - c.m_Min) / 20) << c.m_Time << " " << c.m_Randomness;
    }
}

TEST_F(ZephCommandTimerTest, AnActiveTimerStartsAfterItsDelayAndRunsForEver)
{
    SZephTimerEntity entity = MakeEntity();
    entity.m_ActiveAtStart = 1;
    entity.m_StartCommand = "Light.enable";
    CZephCommandTimer* timer = AddTimer(entity);
    EXPECT_TRUE(timer->GetEnabled());
    EXPECT_EQ(timer->GetState(), CZephCommandTimer::STATE_WAITING);
    // The first call at 1000 starts the delay, the second finds no time passed, and at 1001 more
    // than 0 ms are over.
    EXPECT_EQ(Run({1000, 1000, 1001, 5000, 100000}), (Events{{1001, "StartCommand"}}));
    EXPECT_EQ(timer->GetState(), CZephCommandTimer::STATE_RUNNING);
}

// A start delay of an entity below zero, or of no number, starts at the first frame
// after the start, as 0 does; one far beyond the int range waits the longest time.
TEST_F(ZephCommandTimerTest, AStartDelayOfAnyNumberStartsAtOnceOrWaitsTheLongestTime)
{
    // Converting a NaN or an out-of-range float to int is undefined in C++, so these rows hold
    // only if the delay is bounded before the conversion.
    const std::pair<float, bool> cases[] = {
        {-3e9f, true}, {-5.0f, true}, {std::nanf(""), true}, {1e10f, false}};
    for (const auto& [delay, starts] : cases)
    {
        SZephTimerEntity entity = MakeEntity();
        entity.m_ActiveAtStart = 1;
        entity.m_StartDelay = delay;
        entity.m_StartCommand = "Light.enable";
        // The timers of earlier rows have started already and fire nothing more.
        AddTimer(entity);
        const Events expected = starts ? Events{{1001, "StartCommand"}} : Events{};
        EXPECT_EQ(Run({1000, 1001, 100000}), expected) << delay;
    }
}

// The delay runs from 0 and is over at 501. Repeat and duration both start at 600, so the repeat
// is not yet over at 1600 but is at 1601; the next one runs from 1700 to 2701. The duration of
// 2500 ms is just reached at 3100, so the stop comes at 3102.
TEST_F(ZephCommandTimerTest, RepeatsCountFromTheStartAndTheStopEndsThem)
{
    SZephTimerEntity entity = MakeEntity();
    entity.m_ActiveAtStart = 1;
    entity.m_StartDelay = 0.5f;
    entity.m_StartCommand = "a";
    entity.m_RepeatCommand = "b";
    entity.m_RepeatTime = 1.0f;
    entity.m_Duration = 2.5f;
    entity.m_StopCommand = "c";
    CZephCommandTimer* timer = AddTimer(entity);
    // Each new span starts at its first check, one frame call after the one that made it.
    const Events events = Run({0, 400, 501, 600, 1600, 1601, 1700, 2701, 2800, 3100, 3102, 4000});
    EXPECT_EQ(
        events,
        (Events{
            {501, "StartCommand"}, {1601, "RepeatCommand"}, {2701, "RepeatCommand"}, {3102, "StopCommand"}}));
    EXPECT_FALSE(timer->GetEnabled());
    EXPECT_EQ(timer->GetState(), CZephCommandTimer::STATE_IDLE);

    // "enable" runs the whole schedule again, from the next frame call on.
    timer->OnCommand("enable", nullptr, CWSArgs{});
    // The call at 5000 only leaves the idle state. The delay runs from 5100, so 5600 is exactly
    // 500 ms and still too early.
    EXPECT_EQ(Run({5000, 5100, 5600, 5601}), (Events{{5601, "StartCommand"}}));
}

// The start has no command and passes silently at 1. Both spans run from 2, so at 1003 repeat and
// duration are over in the same step.
TEST_F(ZephCommandTimerTest, ADurationEndingWithARepeatFiresOnlyTheStop)
{
    SZephTimerEntity entity = MakeEntity();
    entity.m_ActiveAtStart = 1;
    entity.m_RepeatCommand = "b";
    entity.m_RepeatTime = 1.0f;
    entity.m_Duration = 1.0f;
    entity.m_StopCommand = "c";
    AddTimer(entity);
    EXPECT_EQ(Run({0, 1, 2, 1003}), (Events{{1003, "StopCommand"}}));
}

TEST_F(ZephCommandTimerTest, AnIdleTimerWaitsForEnableAndDisableFreezesIt)
{
    SZephTimerEntity entity = MakeEntity();
    entity.m_StartDelay = 1.0f;
    entity.m_StartCommand = "a";
    entity.m_RepeatCommand = "b";
    entity.m_RepeatTime = 1.0f;
    CZephCommandTimer* timer = AddTimer(entity);
    EXPECT_FALSE(timer->GetEnabled());
    EXPECT_EQ(Run({0, 5000}), Events{});

    timer->OnCommand("enable", nullptr, CWSArgs{});
    // The delay runs from 6100. The last step, 7200, is needed to give the repeat its start before
    // the timer is disabled.
    EXPECT_EQ(Run({6000, 6100, 7101, 7200}), (Events{{7101, "StartCommand"}}));
    timer->OnCommand("disable", nullptr, CWSArgs{});
    EXPECT_EQ(Run({8000, 9000}), Events{});
    EXPECT_EQ(timer->GetState(), CZephCommandTimer::STATE_RUNNING);
    // The game time ran on: the repeat ended meanwhile and fires at once.
    timer->OnCommand("enable", nullptr, CWSArgs{});
    EXPECT_EQ(Run({12000}), (Events{{12000, "RepeatCommand"}}));
}

// Steps of 102 ms outlast the repeat of 100 ms, but a new repeat starts one step after the last
// one fired. So one fires on every second step, at 204, 408 and so on, about 49 in all.
TEST_F(ZephCommandTimerTest, ChancesDecideTheFurtherRepeats)
{
    SZephTimerEntity entity = MakeEntity();
    entity.m_ActiveAtStart = 1;
    entity.m_RepeatTime = 0.1f;
    entity.m_RepeatCommand = "r";
    entity.m_RepeatCommand2 = "x";
    entity.m_RepeatCommand2Chance = 1.0f;
    entity.m_RepeatCommand3 = "y";
    entity.m_RepeatCommand3Chance = 0.0f;
    crt::srand(4238);
    AddTimer(entity);
    std::vector<int> times{0, 1};
    for (int time = 102; time < 102 * 100; time += 102)
        times.push_back(time);
    int repeats = 0;
    int repeat2 = 0;
    int repeat3 = 0;
    for (const auto& event : Run(times))
    {
        repeats += event.second == "RepeatCommand";
        repeat2 += event.second == "RepeatCommand2";
        repeat3 += event.second == "RepeatCommand3";
    }
    EXPECT_GT(repeats, 40);
    EXPECT_EQ(repeat2, repeats);
    // Only a drawn 0 reaches a chance of 0: one draw in 10000.
    EXPECT_LE(repeat3, 1);
}

// The destroy command is accepted, yet the timer stays in its sub level. Removing it by hand takes
// it from waiting back to idle and leaves the test to delete it.
TEST_F(ZephCommandTimerTest, LeavingResetsAndDestroyLeavesTheTimerAlone)
{
    SZephTimerEntity entity = MakeEntity();
    entity.m_ActiveAtStart = 1;
    CZephCommandTimer* timer = AddTimer(entity);
    EXPECT_TRUE(timer->OnCommand("destroy", nullptr, CWSArgs{}));
    EXPECT_TRUE(timer->TestSubLevel());
    EXPECT_FALSE(timer->GetScheduledForDestroy());
    m_Owner->RemoveGameObject(timer);
    EXPECT_EQ(timer->GetState(), CZephCommandTimer::STATE_IDLE);
    delete timer;
}

// Run is not used here because it keeps only lines that begin with its prefix and would drop this
// refusal.
TEST_F(ZephCommandTimerTest, EventsOfATimerWithoutWexNameAreNotFired)
{
    SZephTimerEntity entity = MakeEntity();
    entity.m_Name = nullptr;
    entity.m_ActiveAtStart = 1;
    entity.m_StartCommand = "a";
    AddTimer(entity);
    CWexTraceCapture capture;
    m_Owner->Step(0);
    m_Owner->Step(1);
    EXPECT_NE(capture.Text().find(
                  "Event StartCommand not fired for object CZephCommandTimer 'CommandTimer#0' since "
                  "object has no valid WexName."),
              std::string::npos);
}

// The number in the name tells the two log lines apart: timer 0 was not added to a sub level,
// timer 1 was added to one without a script unit.
TEST_F(ZephCommandTimerTest, FiringWithoutScriptUnitOrSubLevelIsAnError)
{
    SZephTimerEntity entity = MakeEntity();
    CZephGO* outside = CZephCommandTimer::CreateFromEntity(&entity);
    EXPECT_FALSE(outside->FireScriptEvent("StartCommand"));
    CZephGO* inside = AddTimer(entity);
    EXPECT_FALSE(inside->CallScriptEvent("OnHitCommand", CWSArgs{CWSVnt(2.5), CWSVnt(0)}));
    const std::string log = ErrorLog();
    EXPECT_NE(
        log.find(
            "Can't call script event 'StartCommand' for CZephCommandTimer 'Timer1#0' (Timer1) (error: Not "
            "in sublevel)"),
        std::string::npos)
        << log;
    EXPECT_NE(
        log.find(
            "Can't call script event 'OnHitCommand' for CZephCommandTimer 'Timer1#1' (Timer1) (error: No "
            "script unit in sublevel)"),
        std::string::npos)
        << log;
    delete outside;
}
