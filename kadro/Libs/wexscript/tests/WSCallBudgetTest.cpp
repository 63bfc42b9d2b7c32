#include "WSTestSupport.h"

namespace
{
int MODULE_NativeCalls = 0;

CWSVnt Native(const CWSArgs&)
{
    ++MODULE_NativeCalls;
    return CWSVnt(int32_t(0));
}

// Code that never ends, each loop in another form the VM runs differently.
struct SEndlessCase
{
    const char* m_What;
    const char* m_Body;
};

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
        m_Table.AddFunction("Native", Native);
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
            ADD_FAILURE() << "the code ended";
        }
        catch (const CWSRuntimeError& error)
        {
            EXPECT_EQ(error.m_Code, WSERR_CALL_BUDGET);
            EXPECT_EQ(error.m_Text, "Script call ran past its budget of 100000 instructions");
            EXPECT_TRUE(error.m_Arg1 == "Endless" || error.m_Arg1 == "Nothing" || error.m_Arg1 == "Same")
                << error.m_Arg1;
        }
        EXPECT_EQ(unit->GetStack().GetTop(), 4) << "only the global is left on the stack";
    }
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
    for (int run = 0; run < 3; ++run)
    {
        unit->GetStack().PushInt(200);
        count.Execute(result, unit->GetStack());
        EXPECT_EQ(result.GetInt(), 200);
    }
    unit->GetStack().PushInt(300);
    EXPECT_WSERROR(count.Execute(result, unit->GetStack()), WSERR_CALL_BUDGET,
                   "Script call ran past its budget of 1000 instructions");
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
        unit->FireEvent(7, unit->FindEventHandler("Timer", "OnTimerCommand"), {});
        ADD_FAILURE() << "the event ended";
    }
    catch (const CWSRuntimeError& error)
    {
        EXPECT_EQ(error.m_Code, WSERR_CALL_BUDGET);
        EXPECT_EQ(error.m_Arg1, "OnTimerCommand");
        EXPECT_EQ(error.m_Arg2, "Timer");
    }
    EXPECT_EQ(unit->GetStack().GetTop(), 0);
}
