/*
 * Runs script functions that call other script functions and checks the results, the stack and the
 * state left by errors. Call pushes integer arguments, executes a function by name and returns its
 * result; afterwards the frames and arguments must be gone and the globals left. On that base the
 * tests go through argument forms, recursion, the depth limit, growth of the stack, errors raised
 * several calls deep, and a native that fires an event back into the same unit. After a failed
 * call a good one often follows, because a lost depth count shows only then.
 */
#include "WSTestSupport.h"

namespace
{
// Script functions calling script functions, each case in another form the VM runs
// differently. Every listing defines "Run()", which gives the result.
struct SCallCase
{
    const char* m_What;
    const char* m_Listing;
    // A double holds each 32-bit integer exactly, so one field serves both int and double results.
    double m_Result;
};

// The results differ when an order is wrong or a value is lost. Sub gives 10 - 3 = 7, or -7 with
// its arguments swapped. Digits gives 1 * 100 + 2 * 10 + 3 = 123, where each digit marks one
// argument. Total gives 2 + 3 = 5 and then 5 + 3 = 8; a local kept from the first call would make
// it 13. SumBelow gives 45 for step 1 and 0 + 3 + 6 + 9 = 18 for step 3, together 4518.
const SCallCase MODULE_CallCases[] = {
    {"int variables pushed, the result into an int variable",
     "function int Sub(int a, int b)\n"
     "    BINOP R0 = a - b\n"
     "    RET\n"
     "end\n"
     "function int Run()\n"
     "    local int x\n"
     "    local int y\n"
     "    local int r\n"
     "    MOV x, 10\n"
     "    MOV y, 3\n"
     "    PUSH x\n"
     "    PUSH y\n"
     "    MOV r, CALL Sub\n"
     "    MOV R0, r\n"
     "    RET\n"
     "end\n",
     7},
    {"three arguments and locals in the callee",
     "function int Digits(int a, int b, int c)\n"
     "    local int t\n"
     "    local int u\n"
     "    BINOP t = a * 100\n"
     "    BINOP u = b * 10\n"
     "    BINOP t = t + u\n"
     "    BINOP R0 = t + c\n"
     "    RET\n"
     "end\n"
     "function int Run()\n"
     "    local int one\n"
     "    local int two\n"
     "    local int three\n"
     "    local int r\n"
     "    MOV one, 1\n"
     "    MOV two, 2\n"
     "    MOV three, 3\n"
     "    PUSH one\n"
     "    PUSH two\n"
     "    PUSH three\n"
     "    MOV r, CALL Digits\n"
     "    MOV R0, r\n"
     "    RET\n"
     "end\n",
     123},
    {"a constant pushed among variables",
     "function int Sub(int a, int b)\n"
     "    BINOP R0 = a - b\n"
     "    RET\n"
     "end\n"
     "function int Run()\n"
     "    local int y\n"
     "    local int r\n"
     "    MOV y, 3\n"
     "    PUSH 10\n"
     "    PUSH y\n"
     "    MOV r, CALL Sub\n"
     "    MOV R0, r\n"
     "    RET\n"
     "end\n",
     7},
    {"a double argument and a double result",
     "function double Scale(double x, int by)\n"
     "    local double f\n"
     "    UNOP f = ITOD by\n"
     "    BINOP R0 = x * f\n"
     "    RET\n"
     "end\n"
     "function double Run()\n"
     "    local double x\n"
     "    local int by\n"
     "    local double r\n"
     "    MOV x, 2.5\n"
     "    MOV by, 4\n"
     "    PUSH x\n"
     "    PUSH by\n"
     "    MOV r, CALL Scale\n"
     "    MOV R0, r\n"
     "    RET\n"
     "end\n",
     10},
    {"no arguments, the result into a global",
     "global int Kept\n"
     "function int Seven()\n"
     "    MOV R0, 7\n"
     "    RET\n"
     "end\n"
     "function int Run()\n"
     "    MOV Kept, CALL Seven\n"
     "    MOV R0, Kept\n"
     "    RET\n"
     "end\n",
     7},
    {"arguments pushed one by one before the call, the result into the register",
     "function int Sub(int a, int b)\n"
     "    BINOP R0 = a - b\n"
     "    RET\n"
     "end\n"
     "function int Run()\n"
     "    PUSH 10\n"
     "    MOV R0, 3\n"
     "    PUSH R0\n"
     "    MOV R0, CALL Sub\n"
     "    RET\n"
     "end\n",
     7},
    {"a callee with a string argument and local",
     "function int Count(string text, int extra)\n"
     "    local string copy\n"
     "    BINOP copy = text + \"!\"\n"
     "    UNOP R0 = STRLEN copy\n"
     "    BINOP R0 = R0 + extra\n"
     "    RET\n"
     "end\n"
     "function int Run()\n"
     "    local int r\n"
     "    PUSH \"four\"\n"
     "    PUSH 10\n"
     "    MOV r, CALL Count\n"
     "    MOV R0, r\n"
     "    RET\n"
     "end\n",
     15},
    {"a string argument and plain locals",
     "function int Length(string text, int extra)\n"
     "    local int n\n"
     "    UNOP n = STRLEN text\n"
     "    BINOP R0 = n + extra\n"
     "    RET\n"
     "end\n"
     "function int Run()\n"
     "    local int r\n"
     "    PUSH \"four\"\n"
     "    PUSH 10\n"
     "    MOV r, CALL Length\n"
     "    MOV R0, r\n"
     "    RET\n"
     "end\n",
     14},
    {"a callee that calls on before it gives its result",
     "function int Sub(int a, int b)\n"
     "    BINOP R0 = a - b\n"
     "    RET\n"
     "end\n"
     "function int Twice(int a, int b)\n"
     "    local int once\n"
     "    PUSH a\n"
     "    PUSH b\n"
     "    MOV once, CALL Sub\n"
     "    BINOP R0 = once * 2\n"
     "    RET\n"
     "end\n"
     "function int Run()\n"
     "    local int x\n"
     "    local int y\n"
     "    local int r\n"
     "    MOV x, 10\n"
     "    MOV y, 3\n"
     "    PUSH x\n"
     "    PUSH y\n"
     "    MOV r, CALL Twice\n"
     "    BINOP R0 = r + 0\n"
     "    RET\n"
     "end\n",
     14},
    {"a callee's locals start at zero on every call",
     "function int Total(int a, int b)\n"
     "    local int t\n"
     "    UPDATE t + a\n"
     "    UPDATE t + b\n"
     "    MOV R0, t\n"
     "    RET\n"
     "end\n"
     "function int Run()\n"
     "    local int x\n"
     "    local int y\n"
     "    local int r\n"
     "    MOV x, 2\n"
     "    MOV y, 3\n"
     "    PUSH x\n"
     "    PUSH y\n"
     "    MOV r, CALL Total\n"
     "    PUSH r\n"
     "    PUSH y\n"
     "    MOV r, CALL Total\n"
     "    MOV R0, r\n"
     "    RET\n"
     "end\n",
     8},
    {"a callee with a loop of its own, called twice",
     "function int SumBelow(int n, int step)\n"
     "    local int i\n"
     "    local int s\n"
     "loop:\n"
     "    JPZ done, i < n\n"
     "    BINOP s = s + i\n"
     "    UPDATE i + step\n"
     "    JP loop\n"
     "done:\n"
     "    MOV R0, s\n"
     "    RET\n"
     "end\n"
     "function int Run()\n"
     "    local int n\n"
     "    local int step\n"
     "    local int r\n"
     "    MOV n, 10\n"
     "    MOV step, 1\n"
     "    PUSH n\n"
     "    PUSH step\n"
     "    MOV r, CALL SumBelow\n"
     "    MOV step, 3\n"
     "    PUSH n\n"
     "    PUSH step\n"
     "    MOV n, CALL SumBelow\n"
     "    BINOP R0 = r * 100\n"
     "    BINOP R0 = R0 + n\n"
     "    RET\n"
     "end\n",
     4518},
    {"a callee that keeps a global and the caller's locals",
     "global int Calls\n"
     "function int Sub(int a, int b)\n"
     "    UPDATE Calls + 1\n"
     "    BINOP R0 = a - b\n"
     "    RET\n"
     "end\n"
     "function int Run()\n"
     "    local int x\n"
     "    local int y\n"
     "    local int r\n"
     "    local int after\n"
     "    MOV x, 10\n"
     "    MOV y, 3\n"
     "    MOV after, 5\n"
     "    PUSH x\n"
     "    PUSH y\n"
     "    MOV r, CALL Sub\n"
     "    PUSH r\n"
     "    PUSH x\n"
     "    MOV r, CALL Sub\n"
     "    BINOP R0 = r * 100\n"
     "    BINOP R0 = R0 + after\n"
     "    BINOP R0 = R0 * 10\n"
     "    BINOP R0 = R0 + Calls\n"
     "    RET\n"
     "end\n",
     -2948},
    {"callees whose last instruction before the return updates a global",
     "global int Count\n"
     "global double Sum\n"
     "function int Bump(int by)\n"
     "    MOV R0, by\n"
     "    UPDATE Count + by\n"
     "    RET\n"
     "end\n"
     "function double Scale(double x)\n"
     "    MOV R0, x\n"
     "    UPDATE Sum * x\n"
     "    RET\n"
     "end\n"
     "function double Run()\n"
     "    local int by\n"
     "    local double x\n"
     "    local double c\n"
     "    MOV Sum, 1.0\n"
     "    MOV by, 2\n"
     "    MOV x, 1.5\n"
     "    PUSH by\n"
     "    MOV by, CALL Bump\n"
     "    PUSH by\n"
     "    MOV by, CALL Bump\n"
     "    PUSH x\n"
     "    MOV x, CALL Scale\n"
     "    PUSH x\n"
     "    MOV x, CALL Scale\n"
     "    UNOP c = ITOD Count\n"
     "    BINOP c = c * 100.0\n"
     "    BINOP R0 = c + Sum\n"
     "    RET\n"
     "end\n",
     402.25},
};

// Down(n) calls itself n times; each level adds 1 to the result.
const char* const MODULE_RecursionListing = "function int Down(int n)\n"
                                            "    local int m\n"
                                            "    local int below\n"
                                            "    RETZ n > 0\n"
                                            "    BINOP m = n - 1\n"
                                            "    PUSH m\n"
                                            "    MOV below, CALL Down\n"
                                            "    BINOP R0 = below + 1\n"
                                            "    RET\n"
                                            "end\n"
                                            "function int Fib(int n)\n"
                                            "    local int a\n"
                                            "    local int b\n"
                                            "    local int m\n"
                                            "    JPZ small, n > 1\n"
                                            "    BINOP m = n - 1\n"
                                            "    PUSH m\n"
                                            "    MOV a, CALL Fib\n"
                                            "    BINOP m = n - 2\n"
                                            "    PUSH m\n"
                                            "    MOV b, CALL Fib\n"
                                            "    BINOP R0 = a + b\n"
                                            "    RET\n"
                                            "small:\n"
                                            "    MOV R0, n\n"
                                            "    RET\n"
                                            "end\n";

class CWSScriptCallsTest : public CWSTest
{
protected:
    // Arguments go on in the order of the list, the first one deepest, as a script's own PUSH does
    // it. The callee removes them. A runtime error passes straight through to the test, without a
    // result.
    static CWSVnt Call(CWSUnit& a_Unit, const char* a_Name, std::initializer_list<int32_t> a_Arguments)
    {
        for (const int32_t argument : a_Arguments)
            a_Unit.GetStack().PushInt(argument);
        CWSVnt result;
        a_Unit.FindFunction(a_Name)->Execute(result, a_Unit.GetStack());
        return result;
    }
};
} // namespace

TEST_F(CWSScriptCallsTest, ArgumentsArriveInOrderAndResultsComeBack)
{
    for (const SCallCase& call : MODULE_CallCases)
    {
        SCOPED_TRACE(call.m_What);
        const auto unit = Assemble(call.m_Listing, CWSLinkTable());
        // Globals stay on the stack between calls, so the top after assembling is the mark that
        // the call has to return to. It is 0 without globals, 4 with one int and 12 with an int
        // and a double.
        const int globals = unit->GetStack().GetTop();
        // Two of the later cases show side effects through the result. With the counted calls, Sub
        // gives 7 and then 7 - 10 = -3, so -300 + 5 = -295, and -2950 plus 2 calls makes -2948.
        // With updates just before the return, Count reaches 4 and Sum 1.5 * 1.5 = 2.25, hence
        // 402.25.
        const CWSVnt result = Call(*unit, "Run", {});
        EXPECT_EQ(result.IsDbl() ? result.GetDbl() : result.GetInt(), call.m_Result);
        EXPECT_EQ(unit->GetStack().GetTop(), globals);
        // Two cases pass a text; neither the argument nor a callee's string local may stay
        // allocated after the return.
        EXPECT_EQ(unit->GetStack().GetStringCount(), 0u);
    }
}

TEST_F(CWSScriptCallsTest, RecursionReturnsThroughEveryLevel)
{
    // The functions do not use Keep. Its 4 bytes lie below their frames, so a top of 4 shows that
    // unwinding stops at the globals. Down(0) leaves at RETZ without setting R0, so the count
    // relies on R0 being zero there.
    const auto unit = Assemble(std::string("global string Keep\n") + MODULE_RecursionListing, CWSLinkTable());
    // Fib makes two calls on each level above 1, so its local a has to outlive the second one, and
    // n is still read after the first.
    EXPECT_EQ(Call(*unit, "Fib", {20}).GetInt(), 6765);
    // The call from the program is one level; 999 more fit under the limit.
    EXPECT_EQ(Call(*unit, "Down", {998}).GetInt(), 998);
    // Down(5000) would need 5001 levels and hits the limit long before the bottom. The frames open
    // by then all have to be removed.
    EXPECT_WSERROR(Call(*unit, "Down", {5000}), WSERR_STACK_OVERFLOW, "Stack overflow");
    EXPECT_EQ(unit->GetStack().GetTop(), 4);
    // The failed recursion gave back every level it had counted.
    EXPECT_EQ(Call(*unit, "Down", {998}).GetInt(), 998);
    EXPECT_EQ(unit->GetStack().GetTop(), 4);
}

TEST_F(CWSScriptCallsTest, ACallAtTheDepthLimitFails)
{
    // Deep(n) goes n levels down, then calls Leaf, which only adds.
    const auto unit = Assemble("function int Leaf(int a, int b)\n"
                               "    BINOP R0 = a + b\n"
                               "    RET\n"
                               "end\n"
                               "function int Deep(int n)\n"
                               "    local int m\n"
                               "    local int seven\n"
                               "    local int r\n"
                               "    JPZ bottom, n > 0\n"
                               "    BINOP m = n - 1\n"
                               "    PUSH m\n"
                               "    MOV r, CALL Deep\n"
                               "    MOV R0, r\n"
                               "    RET\n"
                               "bottom:\n"
                               "    MOV seven, 7\n"
                               "    PUSH n\n"
                               "    PUSH seven\n"
                               "    MOV r, CALL Leaf\n"
                               "    MOV R0, r\n"
                               "    RET\n"
                               "end\n",
                               CWSLinkTable());
    // The program's call and 998 more levels of Deep leave room for Leaf; one more does not.
    EXPECT_EQ(Call(*unit, "Deep", {998}).GetInt(), 7);
    // Deep(999) itself just fits with 1000 levels, from n = 999 to 0. The call to Leaf would be
    // level 1001, so the error comes from that call and not from the recursion.
    EXPECT_WSERROR(Call(*unit, "Deep", {999}), WSERR_STACK_OVERFLOW, "Stack overflow");
    EXPECT_EQ(unit->GetStack().GetTop(), 0);
    // Deep(998) with Leaf uses the full 1000 levels, so it would fail now if the failed call had
    // kept even one.
    EXPECT_EQ(Call(*unit, "Deep", {998}).GetInt(), 7);
}

TEST_F(CWSScriptCallsTest, ACallNearTheEndOfTheStackGrowsIt)
{
    // Run's locals, Digits's three arguments and its locals take 36 bytes above the
    // words pushed first; each fill puts that end at another place around the first
    // growth, 10000 bytes.
    const SCallCase& digits = MODULE_CallCases[1];
    // The case is picked by position. If the table is reordered, this stops the test before it
    // measures another listing, for which the 36 bytes need not hold.
    ASSERT_EQ(digits.m_Result, 123);
    // The 36 bytes are four locals (16), three arguments (12) and two more locals (8). From 9964
    // the call ends exactly at 10000, and from 9968 it passes that by 4. The range starts below
    // this point and ends where the pushed words alone reach 10000.
    for (int fill = 9940; fill <= 10000; fill += 4)
    {
        SCOPED_TRACE(fill);
        const auto unit = Assemble(digits.m_Listing, CWSLinkTable());
        CWSStack& stack = unit->GetStack();
        // The listing has no globals, so pushing starts at 0, and steps of 4 bytes reach each fill
        // exactly.
        while (stack.GetTop() < fill)
            stack.PushInt(1);
        EXPECT_EQ(Call(*unit, "Run", {}).GetInt(), 123);
        EXPECT_EQ(stack.GetTop(), fill);
        // The last word pushed lies directly below Run's frame; it has to keep its value when the
        // stack grows.
        EXPECT_EQ(stack.IntAt(fill - 4), 1);
    }
}

// Errors deep in a chain of script calls, each from another place.
struct SNestedErrorCase
{
    const char* m_What;
    // Has to define Inner(int by), which Middle calls by name.
    const char* m_Inner;
    int m_Code;
    const char* m_Function; // what the error names
};

// Outer passes 0 down, which makes the first case divide 10 by 0. The second never returns and is
// ended by the call budget. The third has no RET and runs off the end of its code.
const SNestedErrorCase MODULE_NestedErrorCases[] = {
    {"an integer division by zero",
     "function int Inner(int by)\n"
     "    BINOP R0 = 10 / by\n"
     "    RET\n"
     "end\n",
     WSERR_INTEGER_DIVISION, ""},
    {"code that never ends",
     "function int Inner(int by)\n"
     "again:\n"
     "    JP again\n"
     "end\n",
     WSERR_CALL_BUDGET, "Inner"},
    {"code that runs past its end",
     "function int Inner(int by)\n"
     "    MOV R0, by\n"
     "end\n",
     WSERR_DAMAGED_OBJECTFILE, ""},
};

TEST_F(CWSScriptCallsTest, AnErrorDeepInScriptCallsUnwindsThemAll)
{
    // The calls run from Outer through Middle to Inner. Outer sets After once Middle has returned,
    // so a value of 0 afterwards shows that the error skipped the rest of Outer.
    const std::string chain = "global string Keep\n"
                              "global int After\n"
                              "function int Middle(int by)\n"
                              "    local int r\n"
                              "    PUSH by\n"
                              "    MOV r, CALL Inner\n"
                              "    MOV R0, r\n"
                              "    RET\n"
                              "end\n"
                              "function int Outer(int by)\n"
                              "    local int r\n"
                              "    PUSH by\n"
                              "    MOV r, CALL Middle\n"
                              "    MOV After, 1\n"
                              "    MOV R0, r\n"
                              "    RET\n"
                              "end\n";
    // Small enough to end the endless case soon, yet with room for Down(998), which runs under the
    // same budget.
    CWSSetCallBudget(100000);
    for (const SNestedErrorCase& error : MODULE_NestedErrorCases)
    {
        SCOPED_TRACE(error.m_What);
        // Each case gets a new unit, so After starts at 0 again. Inner stands behind the functions
        // that use it; a call may refer to a later function.
        const auto unit = Assemble(chain + error.m_Inner + MODULE_RecursionListing, CWSLinkTable());
        CWSStack& stack = unit->GetStack();
        const int floor = stack.GetFloor();
        try
        {
            Call(*unit, "Outer", {0});
            ADD_FAILURE() << "no runtime error";
        }
        catch (const CWSRuntimeError& raised)
        {
            EXPECT_EQ(raised.m_Code, error.m_Code);
            // Cases without a function name leave the argument of the error unchecked.
            if (*error.m_Function)
            {
                EXPECT_EQ(raised.m_Arg1, error.m_Function);
            }
        }
        // Keep and After take 4 bytes each, which puts After at offset 4.
        EXPECT_EQ(stack.GetTop(), 8);
        EXPECT_EQ(stack.IntAt(4), 0) << "the outer call went no further";
        // The floor and the call depth are back where the program's call found them:
        // arguments pushed now reach a callee, and a recursion near the limit fits.
        EXPECT_EQ(stack.GetFloor(), floor);
        EXPECT_EQ(Call(*unit, "Down", {998}).GetInt(), 998);
        EXPECT_EQ(stack.GetTop(), 8);
    }
}

namespace
{
// Relay gets nothing but its arguments, so the test leaves the unit and the handler here. Neither
// pointer owns anything; both must be set before a script calls Relay and cleared before the unit
// goes away.
CWSUnit* MODULE_Unit = nullptr;
CWSMethod* MODULE_Handler = nullptr;

// Fires the event at the object given, with the amount given, from inside a script call.
CWSVnt Relay(const CWSArgs& a_Args)
{
    // The event runs in the unit whose script is still waiting for this call, so the handler has
    // to leave that script's frames as they were. An error in the handler passes through here as
    // an exception.
    const bool handled = MODULE_Unit->FireEvent(a_Args[0].GetInt(), MODULE_Handler, {a_Args[1]});
    return CWSVnt(int32_t(handled ? 1 : 0));
}

// Control goes from Run to Send, out to the native Relay, and back in through OnAdd to Add. The
// quotient in Add is replaced by the sum on the next line, but the division raises an error when b
// is 0. Send reads Total after Relay has returned and so sees what the handler added.
const char* const MODULE_RelayListing = "program int Relay(int object, int amount)\n"
                                        "class Counter\n"
                                        "    method void OnAdd(int amount)\n"
                                        "        local int twice\n"
                                        "        PUSH amount\n"
                                        "        PUSH amount\n"
                                        "        MOV twice, CALL Add\n"
                                        "        UPDATE Total + twice\n"
                                        "        RET\n"
                                        "    end\n"
                                        "end\n"
                                        "object Counter Counter1\n"
                                        "global int Total\n"
                                        "function int Add(int a, int b)\n"
                                        "    BINOP R0 = a / b\n"
                                        "    BINOP R0 = a + b\n"
                                        "    RET\n"
                                        "end\n"
                                        "function int Send(int object, int amount)\n"
                                        "    local int handled\n"
                                        "    PUSH object\n"
                                        "    PUSH amount\n"
                                        "    MOV handled, CALL Relay\n"
                                        "    BINOP R0 = handled + Total\n"
                                        "    RET\n"
                                        "end\n"
                                        "function int Run(int object, int amount)\n"
                                        "    local int r\n"
                                        "    PUSH object\n"
                                        "    PUSH amount\n"
                                        "    MOV r, CALL Send\n"
                                        "    MOV R0, r\n"
                                        "    RET\n"
                                        "end\n";
} // namespace

TEST_F(CWSScriptCallsTest, ANativeCallsBackIntoTheScript)
{
    CWSLinkTable table;
    table.AddFunction("Relay", Relay);
    table.AddObject("Counter1", 21);
    const auto unit = Assemble(MODULE_RelayListing, table);
    MODULE_Unit = unit.get();
    // Looked up once and kept, since Relay passes the handler itself to FireEvent and not its
    // name.
    MODULE_Handler = unit->FindEventHandler("Counter", "OnAdd");
    ASSERT_NE(MODULE_Handler, nullptr);
    CWSStack& stack = unit->GetStack();
    const int floor = stack.GetFloor();

    // Handled (1) plus the total, which the handler raised by twice the amount.
    EXPECT_EQ(Call(*unit, "Run", {21, 5}).GetInt(), 11);
    // Total keeps the 10 from the first call: 10 + 2 * 2 = 14, and 1 for handled makes 15.
    EXPECT_EQ(Call(*unit, "Run", {21, 2}).GetInt(), 15);
    EXPECT_EQ(stack.IntAt(0), 14);
    EXPECT_EQ(stack.GetTop(), 4);

    // An error in the script that the native called ends the whole call.
    EXPECT_WSERROR(Call(*unit, "Run", {21, 0}), WSERR_INTEGER_DIVISION, "Integer division error: 0 / 0");
    // Object 0 is nil, so FireEvent fails inside Relay before a handler runs. In the call above,
    // Add fails before OnAdd updates Total.
    EXPECT_WSERROR(Call(*unit, "Run", {0, 3}), WSERR_NIL_OBJECT, "Cannot fire event for NIL object");
    EXPECT_EQ(stack.GetTop(), 4);
    EXPECT_EQ(stack.GetFloor(), floor);
    // Total is still 14 after both failures: 14 + 2 + 1 = 17.
    EXPECT_EQ(Call(*unit, "Run", {21, 1}).GetInt(), 17);
    // The unit is destroyed at the end of this test, and the pointers would then refer to freed
    // memory.
    MODULE_Unit = nullptr;
    MODULE_Handler = nullptr;
}

TEST_F(CWSScriptCallsTest, ALongLoopOfCallsThroughTheGeneralEntryEnds)
{
    // The callee's string local keeps every call on the general entry; a loop of them
    // must not grow the native stack with each pass.
    const auto unit = Assemble("function int Named(int a, int b)\n"
                               "    local string name\n"
                               "    MOV name, \"x\"\n"
                               "    BINOP R0 = a + b\n"
                               "    RET\n"
                               "end\n"
                               "function int Run(int n)\n"
                               "    local int i\n"
                               "    local int acc\n"
                               "loop:\n"
                               "    JPZ done, i < n\n"
                               "    PUSH acc\n"
                               "    PUSH i\n"
                               "    MOV acc, CALL Named\n"
                               "    UPDATE i + 1\n"
                               "    JP loop\n"
                               "done:\n"
                               "    MOV R0, acc\n"
                               "    RET\n"
                               "end\n",
                               CWSLinkTable());
    // The sum of 0 to 299999 is 44999850000, too large for an int. Script additions wrap, so both
    // sides keep the low 32 bits, which are 2050177040. The LL suffix makes the product itself 64
    // bits wide.
    EXPECT_EQ(Call(*unit, "Run", {300000}).GetInt(), int32_t(300000LL * 299999 / 2));
    EXPECT_EQ(unit->GetStack().GetTop(), 0);
    // Each of the 300000 calls stores a text in its local; none may be left.
    EXPECT_EQ(unit->GetStack().GetStringCount(), 0u);
}
