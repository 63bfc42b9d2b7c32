// Timer components on the one shared timer: the window timer's interval, which
// timers are registered, firing at their intervals on a controlled clock, late and
// wrapping clocks, timers changed from inside a handler, and the real message loop.

#include "MenuTest.h"

#include "WexTimer.h"

#include "win32/Message.h"
#include "win32/Time.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The clock in milliseconds that the shared timer reads through ControlledTick; unsigned, so it
// wraps to 0 as the tick count does.
DWORD MODULE_Now = 0;

DWORD ControlledTick()
{
    return MODULE_Now;
}

// A timer component that records its firings as "<name><time>" and can run an action.
class TRecordedTimer : public TWexTimer
{
public:
    // The log is held by reference and must outlive the timer. Setting both interval and handler
    // is what gets the timer registered.
    TRecordedTimer(std::string a_Name, uint32_t a_Interval, std::vector<std::string>& a_Log)
        : m_Name(std::move(a_Name)), m_Log(a_Log)
    {
        SetInterval(a_Interval);
        SetOnTimer(vcl::TNotifyEvent::Of<&TRecordedTimer::Fired>(this));
    }

    std::function<void()> Action;

private:
    void Fired(vcl::TObject*)
    {
        // The entry is logged before the action runs, because an action may destroy this very
        // timer and its members with it.
        m_Log.push_back(m_Name + std::to_string(MODULE_Now));
        if (Action)
            Action();
    }

    std::string m_Name;
    std::vector<std::string>& m_Log;
};

class WexTimerTest : public MenuTest
{
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        // The clock is set and installed before any timer is added, since due times are counted
        // from it.
        MODULE_Now = 1000;
        TWexSharedTimer::SetTickSource(&ControlledTick);
    }
    void TearDown() override
    {
        // Timers go while the controlled clock is still installed; a null source then brings back
        // the real one for later tests.
        m_Timers.clear();
        TWexSharedTimer::SetTickSource(nullptr);
        MenuTest::TearDown();
    }

    // The reference stays valid while the vector grows, because the vector owns pointers; it ends
    // when the timer is erased or m_Timers is cleared.
    TRecordedTimer& Add(const std::string& a_Name, uint32_t a_Interval)
    {
        m_Timers.push_back(std::make_unique<TRecordedTimer>(a_Name, a_Interval, m_Log));
        return *m_Timers.back();
    }

    // Ticks of the window timer every a_Step milliseconds up to a_Until.
    void RunUntil(DWORD a_Until, DWORD a_Step)
    {
        // Stops on equality only, so the distance must be a multiple of a_Step: 0 to 60 in steps
        // of 10 gives six ticks.
        while (MODULE_Now != a_Until)
        {
            MODULE_Now += a_Step;
            TickAt(MODULE_Now);
        }
    }
    // Calls the tick handler directly, so no message loop or real waiting is involved.
    void TickAt(DWORD a_Now)
    {
        MODULE_Now = a_Now;
        TWexSharedTimer::Instance().OnTimer(nullptr);
    }

    static uint32_t WindowInterval()
    {
        const TWexSharedTimer* shared = TWexSharedTimer::Existing();
        // 0 stands for no shared timer or no window timer.
        return shared != nullptr && shared->WindowTimer() != nullptr ? shared->WindowTimer()->Interval() : 0;
    }

    // m_Log is destroyed before m_Timers, as members go in reverse order; TearDown therefore
    // clears the timers while the log they refer to still exists.
    std::vector<std::unique_ptr<TRecordedTimer>> m_Timers;
    std::vector<std::string> m_Log;
};

std::string AssertionText(const std::function<void()>& a_Call)
{
    try
    {
        a_Call();
    }
    catch (const vcl::EAssertionFailed& a_Error)
    {
        return a_Error.Message();
    }
    return "<none>";
}

TEST_F(WexTimerTest, TheWindowTimerRunsAtTheGreatestCommonDivisor)
{
    EXPECT_EQ(GreatestCommonDivisor(60, 250), 10u);
    // Zero is neutral here: combined with 7 it leaves 7.
    EXPECT_EQ(GreatestCommonDivisor(7, 0), 7u);
    EXPECT_EQ(GreatestCommonDivisor(0, 0), 0u);

    TRecordedTimer& buttons = Add("knop", 60);
    EXPECT_EQ(WindowInterval(), 60u);
    TRecordedTimer& delay = Add("vertraging", 250);
    EXPECT_EQ(WindowInterval(), 10u);
    TRecordedTimer& repeat = Add("herhaling", 50);
    EXPECT_EQ(WindowInterval(), 10u);
    // The remaining 60 and 50 still share 10, so the interval doesn't change.
    delay.SetEnabled(false);
    EXPECT_EQ(WindowInterval(), 10u);
    // Interval 0 takes the timer out, which leaves 60 alone.
    repeat.SetInterval(0);
    EXPECT_EQ(WindowInterval(), 60u);
    buttons.SetInterval(1500);
    EXPECT_EQ(WindowInterval(), 1500u);
    // A positive interval brings the timer back: 1500 and 1000 share 500.
    repeat.SetInterval(1000);
    EXPECT_EQ(WindowInterval(), 500u);
    EXPECT_TRUE(TWexSharedTimer::Instance().WindowTimer()->Running());
}

TEST_F(WexTimerTest, OnlyEnabledTimersWithIntervalAndHandlerAreQueued)
{
    TRecordedTimer& timer = Add("a", 100);
    // The steps act on one timer in this order and each builds on the state before it; the handler
    // step, for instance, must restore what the step before took away, or the interval steps could
    // not register the timer.
    const struct
    {
        const char* Change;
        std::function<void()> Apply;
        bool Registered;
    } steps[] = {
        {"created", [] {}, true},
        {"enabled again", [&] { timer.SetEnabled(true); }, true},
        {"disabled", [&] { timer.SetEnabled(false); }, false},
        {"enabled", [&] { timer.SetEnabled(true); }, true},
        {"no handler", [&] { timer.SetOnTimer({}); }, false},
        {"handler",
         [&] {
             timer.SetOnTimer({&timer, [](vcl::TObject*, vcl::TObject*) {}});
         },
         true},
        {"interval 0", [&] { timer.SetInterval(0); }, false},
        {"interval 40", [&] { timer.SetInterval(40); }, true},
    };
    for (const auto& step : steps)
    {
        step.Apply();
        EXPECT_EQ(timer.Registered(), step.Registered) << step.Change;
        EXPECT_EQ(TWexSharedTimer::Instance().Queue().size(), step.Registered ? 1u : 0u) << step.Change;
        // The window timer exists exactly as long as the queue holds a timer.
        EXPECT_EQ(TWexSharedTimer::Instance().WindowTimer() != nullptr, step.Registered) << step.Change;
    }

    Add("b", 30);
    // Destroying a registered timer takes it out of the queue, so only "b" is left.
    m_Timers.erase(m_Timers.begin());
    EXPECT_EQ(TWexSharedTimer::Instance().Queue().size(), 1u);
    m_Timers.clear();
    EXPECT_EQ(TWexSharedTimer::Instance().WindowTimer(), nullptr);
}

TEST_F(WexTimerTest, TimersFireAtTheirIntervalsInDueOrder)
{
    MODULE_Now = 0;
    Add("A", 30);
    Add("B", 20);
    RunUntil(60, 10);
    // B is due at 20, 40 and 60, A at 30 and 60. At 60 both are due and A goes first, because it
    // was queued for 60 at time 30 and B only at 40: equal due times keep their queueing order.
    EXPECT_EQ(m_Log, (std::vector<std::string>{"B20", "A30", "B40", "A60", "B60"}));

    m_Log.clear();
    m_Timers.clear();
    MODULE_Now = 1000;
    Add("knop", 60);
    Add("vertraging", 250);
    Add("herhaling", 50);
    RunUntil(1500, 10);
    int counts[3] = {};
    for (const std::string& entry : m_Log)
        ++counts[entry[0] == 'k' ? 0 : entry[0] == 'v' ? 1 : 2];
    // In 500 ms an interval of 60 fits 8 times (480), 250 twice and 50 ten times.
    EXPECT_EQ(counts[0], 8);
    EXPECT_EQ(counts[1], 2);
    EXPECT_EQ(counts[2], 10);
}

TEST_F(WexTimerTest, ALateTimerCatchesUpThenRestartsItsPeriod)
{
    MODULE_Now = 0;
    Add("A", 100);
    TickAt(420);
    // Due times 100, 200, 300 and 400 have passed by 420, so the timer fires four times in one
    // tick. The next due time is then 420 + 100 = 520 and not 500, which is why the tick at 500
    // stays silent.
    EXPECT_EQ(m_Log, (std::vector<std::string>{"A420", "A420", "A420", "A420"}));
    EXPECT_EQ(m_Timers[0]->DueTime(), 520u);
    m_Log.clear();
    TickAt(500);
    EXPECT_TRUE(m_Log.empty());
    TickAt(520);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"A520"}));

    // Changing the interval restarts the period from the change.
    TickAt(550);
    m_Timers[0]->SetInterval(200);
    // 550 + 200 = 750 replaces the pending 620.
    EXPECT_EQ(m_Timers[0]->DueTime(), 750u);
}

TEST_F(WexTimerTest, DueTimesSurviveTheTickCountWrapping)
{
    // 16 ms before the wrap: A's due time 0xFFFFFFF0 + 20 wraps to 4. The tick 10 ms later must
    // not fire it although 4 is the smaller number; the tick at 5 does, and the next due time is 5
    // + 20 = 25.
    MODULE_Now = 0xFFFFFFF0u;
    Add("A", 20);
    // An interval beyond half the clock's range is not taken for a time in the past.
    Add("B", 0x90000000u);
    TickAt(0xFFFFFFFAu);
    EXPECT_TRUE(m_Log.empty());
    TickAt(5);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"A5"}));
    EXPECT_EQ(m_Timers[0]->DueTime(), 25u);
    TickAt(25);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"A5", "A25"}));
}

TEST_F(WexTimerTest, HandlersMayChangeTheQueueWhileItFires)
{
    MODULE_Now = 0;
    TRecordedTimer& first = Add("A", 10);
    TRecordedTimer& second = Add("B", 10);
    TRecordedTimer& third = Add("C", 10);
    first.Action = [&]
    {
        // B is due in the same tick but comes after A, so disabling it here must keep it from
        // firing. D gets due time 20 and doesn't join the running tick.
        second.SetEnabled(false);
        Add("D", 10);
    };
    TickAt(10);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"A10", "C10"}));

    // The timer added at 10 follows the ones that were already due at 20.
    m_Log.clear();
    first.Action = nullptr;
    // Erases A, which has already fired in this tick; "first" must not be used after that.
    third.Action = [&] { m_Timers.erase(m_Timers.begin()); };
    TickAt(20);
    // A was queued again for 20 before its handler added D, and C was queued again after both,
    // hence this order. B is still disabled, so D and C remain in the queue.
    EXPECT_EQ(m_Log, (std::vector<std::string>{"A20", "D20", "C20"}));
    EXPECT_EQ(TWexSharedTimer::Instance().Queue().size(), 2u);

    m_Log.clear();
    // C destroys all timers from its own handler, itself included; the tick must end without
    // touching them again.
    third.Action = [&] { m_Timers.clear(); };
    TickAt(30);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"D30", "C30"}));
    EXPECT_EQ(TWexSharedTimer::Instance().WindowTimer(), nullptr);
}

TEST_F(WexTimerTest, MisuseOfTheSharedTimerIsAnAssertionFailure)
{
    // Has no interval and no handler, so it is in no queue. Removing it must fail with the queue
    // empty and, further down, with another timer in it.
    TWexTimer stray;
    const std::string removeText = AssertionText([&] { TWexSharedTimer::Instance().RemoveTimer(stray); });
    EXPECT_EQ(removeText.rfind(
                  "TWexSharedTimer.RemoveTimer: Cannot remove timer because it is not a valid timer.", 0),
              0u)
        << removeText;
    Add("A", 10);
    EXPECT_NE(AssertionText([&] { TWexSharedTimer::Instance().RemoveTimer(stray); }), "<none>");
    m_Timers.clear();
    // A tick with an empty queue is an assertion too.
    const std::string tickText = AssertionText([&] { TWexSharedTimer::Instance().OnTimer(nullptr); });
    EXPECT_EQ(tickText.rfind("TWexSharedTimer.OnTimer: No events in queue.", 0), 0u) << tickText;
}

TEST_F(WexTimerTest, TheMessageLoopDrivesTheSharedTimer)
{
    // Back to the real clock before the timer is added, so that its due time is counted from the
    // clock the loop runs on.
    TWexSharedTimer::SetTickSource(nullptr);
    TRecordedTimer& timer = Add("A", 20);
    int fired = 0;
    timer.Action = [&]
    {
        if (++fired == 3)
            m_Timers.clear(); // frees the window timer from inside its own tick
    };
    const DWORD start = GetTickCount();
    MSG message{};
    // Gives up after two seconds if the timer never fires; the unsigned difference holds even when
    // the tick count wraps.
    while (fired < 3 && GetTickCount() - start < 2000)
    {
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
        // Yields between polls instead of keeping the processor busy.
        Sleep(1);
    }
    EXPECT_EQ(fired, 3);
    EXPECT_EQ(TWexSharedTimer::Instance().WindowTimer(), nullptr);
}
} // namespace
