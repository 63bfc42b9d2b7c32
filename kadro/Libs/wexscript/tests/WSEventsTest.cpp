/*
 * Fires events at script handlers and calls script functions, then checks the globals, the results
 * and the stack. The program's objects are known to the script by the handles given in the link
 * table, and a handle decides whether a method's own code or an object's override runs. SetUp
 * loads a fresh unit for each test, so the globals start empty.
 */
#include "WSTestSupport.h"

namespace
{
std::vector<std::string> MODULE_Printed;

// Returns twice the number it was given, so that a sum of its results differs from a sum of its
// arguments.
CWSVnt Print(const CWSArgs& a_Args)
{
    MODULE_Printed.push_back(a_Args[0].GetStr() + ":" + std::to_string(a_Args[1].GetInt()));
    return CWSVnt(int32_t(a_Args[1].GetInt() * 2));
}

// Opened lies at stack offset 0 and LastVisitor at 4, which makes 8 the stack top between calls.
// The override for Door2 leaves LastVisitor alone, and OnClose has no code.
const char* const MODULE_Listing = "class Door\n"
                                   "    method void OnOpen(int how, string who)\n"
                                   "        BINOP Opened = Opened + how\n"
                                   "        MOV LastVisitor, who\n"
                                   "        RET\n"
                                   "        override Door2\n"
                                   "            MOV Opened, -1\n"
                                   "            RET\n"
                                   "        end\n"
                                   "    end\n"
                                   "    method void OnClose()\n"
                                   "    end\n"
                                   "end\n"
                                   "object Door Door1\n"
                                   "object Door Door2\n"
                                   "global int Opened\n"
                                   "global string LastVisitor\n";
} // namespace

class CWSEventsTest : public CWSTest
{
protected:
    void SetUp() override
    {
        CWSTest::SetUp();
        MODULE_Printed.clear();
        m_Table.AddObject("Door1", 11);
        m_Table.AddObject("Door2", 12);
        m_Table.AddFunction("Print", Print);
        m_Unit = Assemble(MODULE_Listing, m_Table);
    }

    CWSVnt Global(int a_Offset, int a_Type)
    {
        CWSVnt value;
        m_Unit->GetStack().ValueAt(value, a_Offset, a_Type);
        return value;
    }

    CWSLinkTable m_Table;
    std::unique_ptr<CWSUnit> m_Unit;
};

TEST_F(CWSEventsTest, AHandlerChangesAGlobalAndReportsHandled)
{
    CWSMethod* open = m_Unit->FindEventHandler("Door", "OnOpen");
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(m_Unit->FireEvent(11, open, {CWSVnt(int32_t(3)), CWSVnt("ann")}));
    EXPECT_TRUE(m_Unit->FireEvent(11, open, {CWSVnt(int32_t(4)), CWSVnt("bob")}));
    // 0 + 3 + 4: the global keeps its value from one event to the next.
    EXPECT_EQ(Global(0, VT_INT).GetInt(), 7);
    EXPECT_EQ(Global(4, VT_STRING).GetStr(), "bob");
    EXPECT_EQ(m_Unit->GetStack().GetTop(), 8);
    // Only "bob" in LastVisitor is left. The earlier "ann" and the strings passed as arguments
    // have been released.
    EXPECT_EQ(m_Unit->GetStack().GetStringCount(), 1u);
}

TEST_F(CWSEventsTest, ABoundConstantObjectGetsItsOverride)
{
    CWSMethod* open = m_Unit->FindEventHandler("Door", "OnOpen");
    // The handler passed in is the general one. Handle 12 belongs to Door2, and that is what
    // selects the override.
    EXPECT_TRUE(m_Unit->FireEvent(12, open, {CWSVnt(int32_t(3)), CWSVnt("ann")}));
    EXPECT_EQ(Global(0, VT_INT).GetInt(), -1);
    // Still empty, so the method's own code did not run in addition to the override.
    EXPECT_EQ(Global(4, VT_STRING).GetStr(), "");
}

TEST_F(CWSEventsTest, AnEmptyHandlerReportsUnhandled)
{
    // An event for a handler without code is reported as not handled, and is not an error.
    EXPECT_FALSE(m_Unit->FireEvent(11, m_Unit->FindEventHandler("Door", "OnClose"), {}));
    EXPECT_EQ(m_Unit->GetStack().GetTop(), 8);
}

TEST_F(CWSEventsTest, ArgumentsAreCheckedAgainstTheHandler)
{
    CWSMethod* open = m_Unit->FindEventHandler("Door", "OnOpen");
    try
    {
        m_Unit->FireEvent(11, open, {CWSVnt(1.5), CWSVnt("ann")});
        ADD_FAILURE() << "no runtime error";
    }
    catch (const CWSRuntimeError& error)
    {
        EXPECT_EQ(error.m_Code, WSERR_EVENT_ARG_TYPE);
        // The message counts arguments from 1, while the log listing below counts them from 0.
        EXPECT_EQ(error.m_Text, "Bad call to eventhandler arg 1: type: Double, expected was type Int");
        EXPECT_EQ(error.m_Arg1, "OnOpen");
        EXPECT_EQ(error.m_Arg2, "Door");
    }
    EXPECT_WSERROR(m_Unit->FireEvent(11, open, {CWSVnt(int32_t(1))}), WSERR_EVENT_ARG_COUNT,
                   "Incorrect number of arguments to eventhandler ");
    // Three formal arguments are listed for a handler declared with two, because the object itself
    // is passed as the last one, of type Class.
    EXPECT_NE(Log().find("Args size: 1\nFormal args size: 3\nArg 0: Int\nFormal arg 0: Int\nFormal arg 1: "
                         "String\nFormal arg 2: Class\nWex-script: incorrect number of arguments to "
                         "eventhandler OnOpen"),
              std::string::npos);
    EXPECT_WSERROR(m_Unit->FireEvent(0, open, {CWSVnt(int32_t(1)), CWSVnt("x")}), WSERR_NIL_OBJECT,
                   "Cannot fire event for NIL object");
    EXPECT_WSERROR(m_Unit->FireEvent(11, nullptr, {}), WSERR_NULL_EVENT_HANDLER,
                   "Call to NULL event handler");
    // Refused events must leave nothing behind: the top is still that of the two globals.
    EXPECT_EQ(m_Unit->GetStack().GetTop(), 8);
}

TEST_F(CWSEventsTest, AScriptRunsEndToEnd)
{
    // Sum runs with i = 0, 1 and 2 and adds Print's results 0, 2 and 4 to R0, which gives 6. R0
    // must keep its value across each call of Print. At i = 3 the test is false and RETZ leaves
    // the loop with the sum in R0.
    const auto unit = Assemble("program int Print(string text, int n)\n"
                               "function int Sum(int count)\n"
                               "    local int i\n"
                               "    local string text\n"
                               "    MOV R0, 0\n"
                               "loop:\n"
                               "    RETZ i < count\n"
                               "    UNOP text = ITOS i\n"
                               "    BINOP text = \"item \" + text\n"
                               "    PUSH text\n"
                               "    PUSH i\n"
                               "    BINOP R0 = R0 + CALL Print\n"
                               "    UPDATE i + 1\n"
                               "    JP loop\n"
                               "end\n"
                               "function int Main()\n"
                               "    PUSH 3\n"
                               "    MOV R0, CALL Sum\n"
                               "    RET\n"
                               "end\n",
                               m_Table);
    CWSVnt result;
    unit->FindFunction("Main")->Execute(result, unit->GetStack());
    EXPECT_EQ(result.GetInt(), 6);
    EXPECT_EQ(MODULE_Printed, (std::vector<std::string>{"item 0:0", "item 1:1", "item 2:2"}));
    EXPECT_EQ(unit->GetStack().GetTop(), 0);
    EXPECT_EQ(unit->GetStack().GetStringCount(), 0u);
}

TEST_F(CWSEventsTest, DirectCallsRunTheMethodsOwnCode)
{
    // The object is pushed last, after the declared arguments. With direct = 0 the jump goes to
    // the plain call, which looks for an override of Door2. Otherwise the call with the leading
    // colons runs the method's own code.
    const auto unit = Assemble(std::string(MODULE_Listing) + "function int Call(int direct)\n"
                                                             "    PUSH 5\n"
                                                             "    PUSH \"x\"\n"
                                                             "    PUSH Door2\n"
                                                             "    JPZ chosen, direct\n"
                                                             "    MOV R0, CALL ::Door.OnOpen\n"
                                                             "    RET\n"
                                                             "chosen:\n"
                                                             "    MOV R0, CALL Door.OnOpen\n"
                                                             "    RET\n"
                                                             "end\n",
                               m_Table);
    CWSStack& stack = unit->GetStack();
    CWSVnt result;
    stack.PushInt(1);
    unit->FindFunction("Call")->Execute(result, stack);
    // The result 1 comes from a method declared void: the call reports that the handler ran.
    EXPECT_EQ(result.GetInt(), 1);
    // 0 + 5 from the method's own code. The override would have stored -1 here, as the second call
    // does.
    EXPECT_EQ(stack.IntAt(0), 5);
    stack.PushInt(0);
    unit->FindFunction("Call")->Execute(result, stack);
    EXPECT_EQ(stack.IntAt(0), -1);
    EXPECT_EQ(stack.GetTop(), 8);
}
