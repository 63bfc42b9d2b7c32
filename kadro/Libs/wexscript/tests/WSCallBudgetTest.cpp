/*
 * Runs script code that would never end and checks how the VM ends it: with WSERR_CALL_BUDGET once
 * a call has spent its instruction budget, or with WSERR_STOPPED once the stop check answers true.
 * Each test assembles a small listing, sets the budget before the call, then looks at the error,
 * the log and the stack that is left. Natives and a global named Passes count the work done, so
 * that the charge for a loop can be compared with its budget. The counter and the stop flag live
 * outside the fixture and outlast a test, so SetUp has to clear them.
 */
#include "WSTestSupport.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
int MODULE_NativeCalls = 0;

CWSVnt Native(const CWSArgs&)
{
    ++MODULE_NativeCalls;
    return CWSVnt(int32_t(0));
}

// The longest text a script may hold.
CWSVnt LongText(const CWSArgs&)
{
    return CWSVnt(std::string(WS_MAX_TEXT_LENGTH, 'a'));
}

// Atomic because the poster thread sets it while the VM's thread reads it through IsStopPosted.
std::atomic<bool> MODULE_StopPosted{false};

bool IsStopPosted()
{
    return MODULE_StopPosted;
}

// Loops that do more work per pass than their few instructions: native calls, and
// whole-text operations on a text of WS_MAX_TEXT_LENGTH bytes. Passes counts them.
struct SWorkLoop
{
    const char* m_What;
    const char* m_Body;
    int64_t m_PassCost; // what a pass is charged, at least
};

// The text loop fetches its text once, before the label, so a pass pays for three whole-text
// operations and not for LongText. That is where the factor 3 in its cost comes from. UPDATE comes
// first in both loops, so a pass is counted before its costly work is charged.
const SWorkLoop MODULE_WorkLoops[] = {
    {"native calls", "again:\n    UPDATE Passes + 1\n    MOV SINK, CALL Native\n    JP again\n",
     WS_NATIVE_CALL_COST},
    {"whole-text operations",
     "    MOV text, CALL LongText\n"
     "again:\n"
     "    UPDATE Passes + 1\n"
     "    UNOP text = STRUPR text\n"
     "    UNOP length = STRLEN text\n"
     "    UNOP text = STRLWR text\n"
     "    JP again\n",
     3 * static_cast<int64_t>(WS_MAX_TEXT_LENGTH / WS_TEXT_BYTES_PER_INSTRUCTION)},
};

// Passes is the first global and so sits at stack offset 0, where the tests read it after the call
// has failed.
std::string WorkListing(const char* a_Body)
{
    return std::string("global int Passes\n"
                       "program int Native()\n"
                       "program string LongText()\n"
                       "function void Work()\n"
                       "    local string text\n"
                       "    local int length\n") +
           a_Body + "end\n";
}

// Code that never ends, each loop in another form the VM runs differently.
struct SEndlessCase
{
    const char* m_What;
    const char* m_Body;
};

// Where a loop has a test, it stays true for longer than the budget lasts. In the compare-jump
// case i counts up from 0, so i > 0 holds from the first pass and 100000 instructions end long
// before an int runs out of range.
const SEndlessCase MODULE_EndlessCases[] = {
    {"a jump to itself", "again:\n    JP again\n"},
    {"a loop whose test runs in the jump back", "loop:\n    JPZ done, i < 10\n    JP loop\ndone:\n    RET\n"},
    {"a counter step run with the jump back and the test",
     "loop:\n    JPZ done, i < 10\n    UPDATE i + 0\n    JP loop\ndone:\n    RET\n"},
    {"a compare-jump back", "top:\n    UPDATE i + 1\n    JPNZ top, i > 0\n    RET\n"},
    {"a conditional jump back on a value", "top:\n    JPNZ top, 1\n    RET\n"},
    {"a loop of native calls", "again:\n    MOV SINK, CALL Native\n    JP again\n"},
    {"a loop of script calls", "again:\n    MOV i, CALL Nothing\n    JP again\n"},
    {"a loop of script calls with an int pushed", "again:\n    PUSH i\n    MOV i, CALL Same\n    JP again\n"},
};

// The global string Keep takes 4 bytes of the stack. It gives the tests something that must
// survive when the frames of a failed call are removed.
std::string EndlessListing(const char* a_Body)
{
    return std::string("global string Keep\n"
                       "program int Native()\n"
                       "function int Nothing()\n"
                       "    MOV R0, 0\n"
                       "    RET\n"
                       "end\n"
                       "function int Same(int a)\n"
                       "    MOV R0, a\n"
                       "    RET\n"
                       "end\n"
                       "function void Endless()\n"
                       "    local int i\n") +
           a_Body + "end\n";
}

class CWSCallBudgetTest : public CWSTest
{
protected:
    void SetUp() override
    {
        CWSTest::SetUp();
        MODULE_NativeCalls = 0;
        MODULE_StopPosted = false;
        m_Table.AddFunction("Native", Native);
        m_Table.AddFunction("LongText", LongText);
    }

    CWSLinkTable m_Table;
};
} // namespace

TEST_F(CWSCallBudgetTest, CodeThatNeverEndsRunsPastTheBudgetAndNamesTheFunction)
{
    CWSSetCallBudget(100000);
    for (const SEndlessCase& endless : MODULE_EndlessCases)
    {
        SCOPED_TRACE(endless.m_What);
        const auto unit = Assemble(EndlessListing(endless.m_Body), m_Table);
        try
        {
            unit->Execute("Endless");
            // This failure is recorded without throwing, so the catch below does not see it and
            // the next case still runs.
            ADD_FAILURE() << "the code ended";
        }
        catch (const CWSRuntimeError& error)
        {
            EXPECT_EQ(error.m_Code, WSERR_CALL_BUDGET);
            EXPECT_EQ(error.m_Text, "Script call ran past its budget of 100000 instructions");
            // The error names the function that was running when the budget ran out. In the
            // script-call loops that may be the called function instead of Endless.
            EXPECT_TRUE(error.m_Arg1 == "Endless" || error.m_Arg1 == "Nothing" || error.m_Arg1 == "Same")
                << error.m_Arg1;
        }
        // The 4 bytes are Keep. A higher top would mean that a local, a pushed argument or a
        // called frame was left behind.
        EXPECT_EQ(unit->GetStack().GetTop(), 4) << "only the global is left on the stack";
    }
    // Just one of the cases calls Native, so both bounds are about that loop. Staying below the
    // budget figure shows that a pass costs more than one instruction.
    EXPECT_GT(MODULE_NativeCalls, 1000);
    EXPECT_LT(MODULE_NativeCalls, 100000);
    EXPECT_NE(Log().find("RuntimeError Script call ran past its budget of 100000 instructions Endless"),
              std::string::npos);
}

TEST_F(CWSCallBudgetTest, EachCallFromTheProgramHasTheWholeBudget)
{
    // About 4 instructions charged per pass: 200 passes fit a budget of 1000, 300 do not.
    const auto unit = Assemble("global int Passes\n"
                               "function int Count(int n)\n"
                               "    local int i\n"
                               "loop:\n"
                               "    JPZ done, i < n\n"
                               "    UPDATE Passes + 1\n"
                               "    UPDATE i + 1\n"
                               "    JP loop\n"
                               "done:\n"
                               "    MOV R0, i\n"
                               "    RET\n"
                               "end\n",
                               m_Table);
    CWSSetCallBudget(1000);
    CWSFunctionItem& count = *unit->FindFunction("Count");
    CWSVnt result;
    // Three runs of about 800 instructions add up to 2400, so the later runs would fail if the
    // budget of 1000 were shared between calls.
    for (int run = 0; run < 3; ++run)
    {
        unit->GetStack().PushInt(200);
        count.Execute(result, unit->GetStack());
        EXPECT_EQ(result.GetInt(), 200);
    }
    // 300 passes need about 1200 instructions, which is too many even for a fresh budget.
    unit->GetStack().PushInt(300);
    EXPECT_WSERROR(count.Execute(result, unit->GetStack()), WSERR_CALL_BUDGET,
                   "Script call ran past its budget of 1000 instructions");
    // Running out does not change the setting itself. It stays at 1000 until CWSResetRuntime puts
    // the default back.
    EXPECT_EQ(CWSGetCallBudget(), 1000);
    CWSResetRuntime();
    EXPECT_EQ(CWSGetCallBudget(), WS_DEFAULT_CALL_BUDGET);
}

TEST_F(CWSCallBudgetTest, AnEventThatNeverEndsStopsWithTheHandlersName)
{
    const auto unit = Assemble("class Timer\n"
                               "    method void OnTimerCommand()\n"
                               "    again:\n"
                               "        JP again\n"
                               "    end\n"
                               "end\n"
                               "object Timer Timer1\n",
                               []
                               {
                                   CWSLinkTable table;
                                   table.AddObject("Timer1", 7);
                                   return table;
                               }());
    CWSSetCallBudget(5000);
    try
    {
        // 7 is the handle under which Timer1 was added to the link table.
        unit->FireEvent(7, unit->FindEventHandler("Timer", "OnTimerCommand"), {});
        ADD_FAILURE() << "the event ended";
    }
    catch (const CWSRuntimeError& error)
    {
        EXPECT_EQ(error.m_Code, WSERR_CALL_BUDGET);
        // For a method the error carries two names, the handler first and its class second.
        EXPECT_EQ(error.m_Arg1, "OnTimerCommand");
        EXPECT_EQ(error.m_Arg2, "Timer");
    }
    EXPECT_EQ(unit->GetStack().GetTop(), 0);
}

TEST_F(CWSCallBudgetTest, NativeCallsAndTextOperationsSpendTheBudgetByTheirWork)
{
    constexpr int64_t budget = 10000000;
    CWSSetCallBudget(budget);
    for (const SWorkLoop& loop : MODULE_WorkLoops)
    {
        SCOPED_TRACE(loop.m_What);
        const auto unit = Assemble(WorkListing(loop.m_Body), m_Table);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_WSERROR(unit->Execute("Work"), WSERR_CALL_BUDGET,
                       "Script call ran past its budget of 10000000 instructions");
        // The failed call leaves the globals in place, so the number of passes can still be read.
        const int32_t passes = unit->GetStack().IntAt(0); // the global Passes
        EXPECT_GT(passes, 0);
        // Dividing by the least cost of a pass gives the most passes the budget can pay for. The
        // extra one is the pass that was counted but then ran out: a cost of 1000 would allow
        // 10001.
        EXPECT_LE(passes, budget / loop.m_PassCost + 1);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    }
}

TEST_F(CWSCallBudgetTest, AStopRequestEndsARunningCallWithinASecond)
{
    // A budget that these loops would take hours to spend.
    CWSSetCallBudget(INT64_MAX / 4);
    CWSSetStopCheck(IsStopPosted);
    for (const SWorkLoop& loop : MODULE_WorkLoops)
    {
        SCOPED_TRACE(loop.m_What);
        // The previous loop left the flag set, and it must be cleared before the new thread starts
        // or the call could stop at once.
        MODULE_StopPosted = false;
        const auto unit = Assemble(WorkListing(loop.m_Body), m_Table);
        std::chrono::steady_clock::time_point posted;
        std::thread poster(
            [&posted]
            {
                // The wait lets the script get going, so that the request meets a call that is
                // already running.
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                // The time is taken before the flag goes up, so the measured delay covers the
                // whole reaction.
                posted = std::chrono::steady_clock::now();
                MODULE_StopPosted = true;
            });
        try
        {
            unit->Execute("Work");
            ADD_FAILURE() << "the loop ended";
        }
        catch (const CWSRuntimeError& error)
        {
            EXPECT_EQ(error.m_Code, WSERR_STOPPED);
            EXPECT_EQ(error.m_Text, "Script call stopped by a stop request");
            EXPECT_EQ(error.m_Arg1, "Work");
        }
        // Taken before the join, so that waiting for the thread does not count as reaction time.
        // The join must still come before posted is read, since the other thread writes it.
        const auto ended = std::chrono::steady_clock::now();
        poster.join();
        EXPECT_LT(ended - posted, std::chrono::seconds(1));
        EXPECT_EQ(unit->GetStack().GetTop(), 4) << "only the global is left on the stack";
    }
    EXPECT_NE(Log().find("RuntimeError Script call stopped by a stop request Work"), std::string::npos);
}

TEST_F(CWSCallBudgetTest, WithoutAStopRequestShortCallsAreNotAsked)
{
    static int asked = 0;
    // The check answers true the first time it is asked, so an early question would both raise the
    // count and stop the script. The counter is static so that the lambda can use it without a
    // capture.
    CWSSetStopCheck([] { return ++asked > 0; });
    const auto unit = Assemble(WorkListing("    MOV SINK, CALL Native\n    RET\n"), m_Table);
    unit->Execute("Work");
    EXPECT_EQ(asked, 0) << "a call within one interval of the stop check runs undisturbed";
    // The reset also has to remove the stop check, which could otherwise end the next run with
    // WSERR_STOPPED. The budget is set afterwards because the reset would replace it with the
    // default.
    CWSResetRuntime();
    CWSSetCallBudget(100000);
    EXPECT_WSERROR(Assemble(EndlessListing("again:\n    JP again\n"), m_Table)->Execute("Endless"),
                   WSERR_CALL_BUDGET, "Script call ran past its budget of 100000 instructions");
}
