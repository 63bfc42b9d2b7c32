// The VM's typed handlers against the general operators, strings built in place, and
// frames that calls and pops cannot reach into.
#include "WSOperators.h"
#include "WSTestSupport.h"

#include <climits>
#include <cmath>
#include <optional>

namespace
{
// Pairs the code CWSBinaryOperator takes with the text the assembler reads. Both must mean the
// same operator, or the test compares two different computations.
struct CWSOperatorText
{
    int m_Code;
    const char* m_Text;
};

// The agreement test runs each entry over the int pairs, and each but OR and AND over the double
// pairs too, so an operator added here is picked up by its loop.
const CWSOperatorText MODULE_Operators[] = {
    {BINOP_ADD, "+"}, {BINOP_MUL, "*"},   {BINOP_SUB, "-"},   {BINOP_DIV, "/"},    {BINOP_GE, ">="},
    {BINOP_LE, "<="}, {BINOP_GT, ">"},    {BINOP_LT, "<"},    {BINOP_EQ, "=="},    {BINOP_NE, "<>"},
    {BINOP_OR, "OR"}, {BINOP_AND, "AND"}, {BINOP_MOD, "MOD"}, {BINOP_IDIV, "DIV"}, {BINOP_POW, "^"},
};

// The general operator's answer, or the runtime error it raises.
struct CWSOutcome
{
    std::optional<CWSVnt> m_Value;
    // Stays 0 when no runtime error was caught; m_Value is then set.
    int m_Error = 0;
    std::string m_Text;
};

// Turns a runtime error into data, so that two failures can be compared just like two answers: 5
// DIV 0 has to fail the same way on both sides. Exceptions of other types pass through and fail
// the test.
template <typename Run> CWSOutcome Outcome(Run&& a_Run)
{
    CWSOutcome outcome;
    try
    {
        outcome.m_Value = a_Run();
    }
    catch (const CWSRuntimeError& error)
    {
        outcome.m_Error = error.m_Code;
        outcome.m_Text = error.m_Text;
    }
    return outcome;
}

void ExpectSameOutcome(const CWSOutcome& a_Actual, const CWSOutcome& a_Expected, const std::string& a_Case)
{
    // ASSERT leaves this function on a mismatch, while the calling test goes on with its next
    // case. Past this line both sides failed or both have a value, so the reads of
    // a_Actual.m_Value below cannot meet an empty optional.
    ASSERT_EQ(a_Actual.m_Error, a_Expected.m_Error) << a_Case << " " << a_Actual.m_Text;
    EXPECT_EQ(a_Actual.m_Text, a_Expected.m_Text) << a_Case;
    if (!a_Expected.m_Value)
        return;
    // The type is compared before the value, so 2.0 in place of 2 is a mismatch, and the accessor
    // chosen below fits both sides.
    ASSERT_EQ(a_Actual.m_Value->GetType(), a_Expected.m_Value->GetType()) << a_Case;
    // NaN is not equal to itself, so two NaN answers need the isnan test to count as the same.
    if (a_Expected.m_Value->IsDbl())
        EXPECT_TRUE(a_Actual.m_Value->GetDbl() == a_Expected.m_Value->GetDbl() ||
                    (std::isnan(a_Actual.m_Value->GetDbl()) && std::isnan(a_Expected.m_Value->GetDbl())))
            << a_Case;
    else
        EXPECT_EQ(a_Actual.m_Value->IntField(), a_Expected.m_Value->IntField()) << a_Case;
}

// The compare-jump's answer: 1 when the operator's int is not 0.
CWSOutcome AsJump(CWSOutcome a_Outcome)
{
    // An error has no value and passes through unchanged, because the jump must raise what the
    // operator raises. Otherwise 7 + 2 gives 9 and becomes 1, while 0 * 5 stays 0.
    if (a_Outcome.m_Value)
        a_Outcome.m_Value = CWSVnt(int32_t(a_Outcome.m_Value->IntField() != 0));
    return a_Outcome;
}

// Functions that compute "a <operator> b" into a local, through UPDATE, and as a
// compare-jump, each with the arguments' type a_Type and the result's type a_Result.
std::string OperatorListing(const char* a_Type, const char* a_Result, const char* a_Operator, bool a_Update)
{
    // Jump puts 1 in R0 before the test and returns with it when the operator's answer is not 0;
    // only when RETNZ falls through is R0 set to 0.
    std::string listing = std::string("function ") + a_Result + " Bin(" + a_Type + " a, " + a_Type + " b)\n" +
                          "    local " + a_Result + " r\n" + "    BINOP r = a " + a_Operator + " b\n" +
                          "    MOV R0, r\n" + "    RET\n" + "end\n" + "function int Jump(" + a_Type + " a, " +
                          a_Type + " b)\n" + "    MOV R0, 1\n" + "    RETNZ a " + a_Operator + " b\n" +
                          "    MOV R0, 0\n" + "    RET\n" + "end\n";
    // The functions below store the answer in a local of the operands' type. A comparison of
    // doubles gives an int, so for it they are left out.
    if (!a_Update)
        return listing;
    listing += std::string("function ") + a_Type + " Update(" + a_Type + " a, " + a_Type + " b)\n" +
               "    local " + a_Type + " r\n" + "    MOV r, a\n" + "    UPDATE r " + a_Operator + " b\n" +
               "    MOV R0, r\n" + "    RET\n" + "end\n";
    // "r = r <operator> b", by an argument and by the constant 2.
    const std::string two = std::string(a_Type) == "int" ? "2" : "2.0";
    // Here the target is also the left operand, with a variable or a constant on the right.
    // SelfByTwo keeps its parameter b because Call pushes two values. The first pair spells out
    // its type, since the element type of the braced list is deduced from it.
    for (const auto& [name, right] : {std::pair<std::string, std::string>{"Self", "b"}, {"SelfByTwo", two}})
        listing += std::string("function ") + a_Type + " " + name + "(" + a_Type + " a, " + a_Type + " b)\n" +
                   "    local " + a_Type + " r\n" + "    MOV r, a\n" + "    BINOP r = r " + a_Operator + " " +
                   right + "\n" + "    MOV R0, r\n" + "    RET\n" + "end\n";
    return listing;
}

// Pushes the arguments in the order they are declared and runs the function on the unit's own
// stack, above its globals. Their types must match the parameters, as an int takes 4 bytes and a
// double 8. A function that returns normally has taken its arguments off, which the tests check
// through the top.
CWSVnt Call(CWSUnit& a_Unit, const char* a_Function, const CWSVnt& a_Left, const CWSVnt& a_Right)
{
    CWSStack& stack = a_Unit.GetStack();
    const int top = stack.GetTop();
    stack.PushValue(a_Left);
    stack.PushValue(a_Right);
    CWSVnt result;
    try
    {
        a_Unit.FindFunction(a_Function)->Execute(result, stack);
    }
    catch (...)
    {
        // Cutting the stack back to its old top lets the next case on the same unit start at the
        // same depth. The error then travels on to Outcome or to the test's own catch.
        stack.Truncate(top);
        throw;
    }
    return result;
}
} // namespace

using CWSTypedHandlersTest = CWSTest;

// The general operator serves as the reference: no answers are written down here, and each form of
// the instruction must match its type and value or its error.
TEST_F(CWSTypedHandlersTest, IntAndDoubleInstructionsAgreeWithTheGeneralOperators)
{
    // The pairs sit where int arithmetic is delicate: a negative dividend, a sum past INT_MAX,
    // zero on either side, INT_MIN by -1 whose quotient 2147483648 does not fit, the product 2^32,
    // and a negative exponent.
    const std::pair<int32_t, int32_t> ints[] = {{7, 2}, {-7, 2},       {INT_MAX, 1},   {0, 5},
                                                {5, 0}, {INT_MIN, -1}, {65536, 65536}, {2, -1}};
    const double nan = std::nan("");
    // NaN makes the ordered comparisons and == false but <> true, 0.0 is a zero divisor, and 1e300
    // lies far outside the range of an int.
    const std::pair<double, double> doubles[] = {
        {7.5, 2.0}, {-7.5, 2.0}, {nan, 1.0}, {1.0, 0.0}, {1e300, 1.0}};
    for (const CWSOperatorText& op : MODULE_Operators)
    {
        const std::string name = op.m_Text;
        const auto intUnit = Assemble(OperatorListing("int", "int", op.m_Text, true), CWSLinkTable());
        for (const auto& [left, right] : ints)
        {
            const CWSVnt l(left), r(right);
            const std::string label = std::to_string(left) + " " + name + " " + std::to_string(right);
            const CWSOutcome expected = Outcome([&] { return CWSBinaryOperator(op.m_Code, l, r); });
            ExpectSameOutcome(Outcome([&] { return Call(*intUnit, "Bin", l, r); }), expected, label);
            ExpectSameOutcome(Outcome([&] { return Call(*intUnit, "Update", l, r); }), expected,
                              label + " update");
            ExpectSameOutcome(Outcome([&] { return Call(*intUnit, "Self", l, r); }), expected,
                              label + " self");
            // SelfByTwo ignores b, so its reference is computed anew with 2 on the right.
            ExpectSameOutcome(Outcome([&] { return Call(*intUnit, "SelfByTwo", l, r); }),
                              Outcome([&] { return CWSBinaryOperator(op.m_Code, l, CWSVnt(int32_t(2))); }),
                              label + " self by two");
            ExpectSameOutcome(Outcome([&] { return Call(*intUnit, "Jump", l, r); }), AsJump(expected),
                              label + " jump");
        }
        if (op.m_Code == BINOP_OR || op.m_Code == BINOP_AND)
            continue;
        // The operator itself tells whether doubles give a double or an int, and the listing's
        // result type follows from that. With 1.0 on both sides no divisor is zero.
        const CWSVnt probe = CWSBinaryOperator(op.m_Code, CWSVnt(1.0), CWSVnt(1.0));
        const bool doubleResult = probe.IsDbl();
        const auto dblUnit =
            Assemble(OperatorListing("double", doubleResult ? "double" : "int", op.m_Text, doubleResult),
                     CWSLinkTable());
        for (const auto& [left, right] : doubles)
        {
            const CWSVnt l(left), r(right);
            const std::string label = std::to_string(left) + " " + name + " " + std::to_string(right);
            const CWSOutcome expected = Outcome([&] { return CWSBinaryOperator(op.m_Code, l, r); });
            ExpectSameOutcome(Outcome([&] { return Call(*dblUnit, "Bin", l, r); }), expected, label);
            // A double answer can be stored back into its operand, so the in-place forms are run;
            // an int answer comes from a comparison and is tried as a jump instead.
            if (doubleResult)
            {
                ExpectSameOutcome(Outcome([&] { return Call(*dblUnit, "Update", l, r); }), expected,
                                  label + " update");
                ExpectSameOutcome(Outcome([&] { return Call(*dblUnit, "Self", l, r); }), expected,
                                  label + " self");
                ExpectSameOutcome(Outcome([&] { return Call(*dblUnit, "SelfByTwo", l, r); }),
                                  Outcome([&] { return CWSBinaryOperator(op.m_Code, l, CWSVnt(2.0)); }),
                                  label + " self by two");
            }
            else
                ExpectSameOutcome(Outcome([&] { return Call(*dblUnit, "Jump", l, r); }), AsJump(expected),
                                  label + " jump");
        }
        // These listings declare no globals, so a stack with nothing left over has its top at 0.
        EXPECT_EQ(intUnit->GetStack().GetTop(), 0) << name;
        EXPECT_EQ(dblUnit->GetStack().GetTop(), 0) << name;
    }
}

TEST_F(CWSTypedHandlersTest, CastsAndMovesKeepTheirValues)
{
    // STACK operands pop, so they come in the reverse order of the pushes: x, the 8-byte double,
    // goes on last and must be taken off before the 4-byte int i.
    const auto unit = Assemble("global double G\n"
                               "function string Mixed(int a, double d)\n"
                               "    local int i\n"
                               "    local double x\n"
                               "    local string s\n"
                               "    local string u\n"
                               "    UNOP x = ITOD a\n"
                               "    BINOP G = x * d\n"
                               "    UNOP i = DTOI G\n"
                               "    UNOP i = NEG i\n"
                               "    UNOP x = NEG x\n"
                               "    PUSH i\n"
                               "    PUSH x\n"
                               "    UNOP s = DTOS STACK double\n"
                               "    BINOP s = s + \"|\"\n"
                               "    UNOP i = NOT STACK int\n"
                               "    UNOP u = ITOS i\n"
                               "    BINOP s = s + u\n"
                               "    MOV R0, s\n"
                               "    RET\n"
                               "end\n",
                               CWSLinkTable());
    // With 3 and 2.5, G becomes 7.5 and x becomes -3, which gives "-3|". The int made from G is
    // not 0, so NOT turns it into 0 and the string ends as "-3|0".
    EXPECT_EQ(Call(*unit, "Mixed", CWSVnt(int32_t(3)), CWSVnt(2.5)).GetStr(), "-3|0");
    CWSVnt g;
    // G is the only global, so it lies at offset 0 and outlives the call. Its 8 bytes are all that
    // may remain; the string locals must have given up their slots.
    unit->GetStack().ValueAt(g, 0, VT_DOUBLE);
    EXPECT_EQ(g.GetDbl(), 7.5);
    EXPECT_EQ(unit->GetStack().GetTop(), 8);
    EXPECT_EQ(unit->GetStack().GetStringCount(), 0u);
}

TEST_F(CWSTypedHandlersTest, StringsAreBuiltInPlace)
{
    // The target string is in turn the left operand, the right operand and, in s + s, both. That
    // last case fails if text already appended is read again as part of the source. MOV gives t
    // the text of s before s is overwritten by t + t.
    const auto unit = Assemble("function string Build(int n)\n"
                               "    local int i\n"
                               "    local string s\n"
                               "    local string t\n"
                               "loop:\n"
                               "    JPZ done, i < n\n"
                               "    UNOP t = ITOS i\n"
                               "    BINOP s = s + t\n"
                               "    BINOP s = \"<\" + s\n"
                               "    UPDATE s + \",\"\n"
                               "    UPDATE i + 1\n"
                               "    JP loop\n"
                               "done:\n"
                               "    MOV t, s\n"
                               "    BINOP s = t + t\n"
                               "    BINOP s = s + s\n"
                               "    MOV R0, s\n"
                               "    RET\n"
                               "end\n",
                               CWSLinkTable());
    CWSStack& stack = unit->GetStack();
    std::string built;
    // Follows the script's loop: the first trip gives "<0," and the second "<<0,1,". After 12
    // trips there are 38 characters, and doubling twice, as t + t and s + s do, makes 152.
    for (int i = 0; i < 12; ++i)
        built = "<" + built + std::to_string(i) + ",";
    built += built;
    built += built;
    stack.PushInt(12);
    CWSVnt result;
    unit->FindFunction("Build")->Execute(result, stack);
    EXPECT_EQ(result.GetStr(), built);
    EXPECT_EQ(stack.GetTop(), 0);
    EXPECT_EQ(stack.GetStringCount(), 0u);
}

TEST_F(CWSTypedHandlersTest, CallsAndPopsStayAboveTheCallersFrame)
{
    // Count fills the first 4 bytes, so the frames start at offset 4. The locals x and y of
    // CallBare take 8 bytes, just as much as Take's two arguments, so a check of the stack's size
    // alone would let the call use them as arguments.
    const auto unit = Assemble("global int Count\n"
                               "function int Take(int a, int b)\n"
                               "    BINOP R0 = a + b\n"
                               "    RET\n"
                               "end\n"
                               "function int CallBare()\n"
                               "    local int x\n"
                               "    local int y\n"
                               "    MOV R0, CALL Take\n"
                               "    RET\n"
                               "end\n"
                               "function int PopBare()\n"
                               "    local int x\n"
                               "    MOV R0, STACK int\n"
                               "    RET\n"
                               "end\n",
                               CWSLinkTable());
    CWSVnt result;
    CWSStack& stack = unit->GetStack();
    // Execute is called directly, since Call would cut the stack back after an error and hide what
    // Execute itself leaves there.
    EXPECT_WSERROR(unit->FindFunction("CallBare")->Execute(result, stack), WSERR_DAMAGED_OBJECTFILE,
                   "Damaged objectfile: Take called without its arguments");
    // The local x lies at 4 to 8, so a pop from the top at 8 would take x itself. The text gives
    // the range of the whole stack, but the frame's own variables are out of reach for a pop.
    EXPECT_WSERROR(unit->FindFunction("PopBare")->Execute(result, stack), WSERR_DAMAGED_OBJECTFILE,
                   "Damaged objectfile: stack access at 4 outside 0 to 8");
    // Both return to 4, just above the global, although each function ended in an error with
    // locals on the stack.
    EXPECT_EQ(stack.GetTop(), 4);
    EXPECT_EQ(stack.GetFloor(), 4);
}

TEST_F(CWSTypedHandlersTest, LoopsTestAsTheyJumpBack)
{
    // Count runs an int loop, a double loop and a loop against R0, then packs their results as k,
    // i and twice x, two decimal digits apart, so that a wrong trip count shows which loop it came
    // from.
    const auto unit = Assemble("function int Count(int n, double d)\n"
                               "    local int i\n"
                               "    local int k\n"
                               "    local int j\n"
                               "    local double x\n"
                               "ints:\n"
                               "    JPZ doubles, i < n\n"
                               "    UPDATE i + 1\n"
                               "    JP ints\n"
                               "doubles:\n"
                               "    JPNZ register, x >= d\n"
                               "    UPDATE x + 0.5\n"
                               "    JP doubles\n"
                               "register:\n"
                               "    MOV R0, n\n"
                               "again:\n"
                               "    JPZ done, k < R0\n"
                               "    UPDATE k + 2\n"
                               "    JP again\n"
                               "done:\n"
                               "    BINOP k = k * 100\n"
                               "    BINOP k = k + i\n"
                               "    BINOP k = k * 100\n"
                               "    BINOP x = x * 2.0\n"
                               "    UNOP j = DTOI x\n"
                               "    BINOP R0 = k + j\n"
                               "    RET\n"
                               "end\n"
                               "function int Steps(int m, int s)\n"
                               "steps:\n"
                               "    JPZ out, 100 > m\n"
                               "    UPDATE m + 7\n"
                               "    JP steps\n"
                               "out:\n"
                               "    MOV R0, m\n"
                               "    RET\n"
                               "end\n",
                               CWSLinkTable());
    // i stops at 5, x at 3.0 and k at 6, as steps of 2 pass over 5. That gives 6 * 100 + 5 = 605,
    // then 60500 + 6. With the zero and negative limits below, no loop body may run even once.
    EXPECT_EQ(Call(*unit, "Count", CWSVnt(int32_t(5)), CWSVnt(3.0)).GetInt(), 60506);
    EXPECT_EQ(Call(*unit, "Count", CWSVnt(int32_t(0)), CWSVnt(0.0)).GetInt(), 0);
    EXPECT_EQ(Call(*unit, "Count", CWSVnt(int32_t(-3)), CWSVnt(-1.0)).GetInt(), 0);
    // The constant stands on the left here. From 0, steps of 7 reach 98, which is still below 100,
    // so one more trip gives 105; 200 fails the first test and comes back unchanged.
    EXPECT_EQ(Call(*unit, "Steps", CWSVnt(int32_t(0)), CWSVnt(int32_t(0))).GetInt(), 105);
    EXPECT_EQ(Call(*unit, "Steps", CWSVnt(int32_t(200)), CWSVnt(int32_t(0))).GetInt(), 200);
    EXPECT_EQ(unit->GetStack().GetTop(), 0);
}

TEST_F(CWSTypedHandlersTest, LongLoopsRunInTheSameStackDepth)
{
    // The string of i is never "-1", as i counts up from 0, so only i < n ends the loop. A handler
    // that went on to the next instruction by a nested native call would add frames on each of the
    // 300000 trips and could exhaust the native stack.
    const auto unit = Assemble("function int Long(int n)\n"
                               "    local int i\n"
                               "    local string s\n"
                               "loop:\n"
                               "    JPZ done, i < n\n"
                               "    UNOP s = ITOS i\n"
                               "    JPNZ done, s == \"-1\"\n"
                               "    UPDATE i + 1\n"
                               "    JP loop\n"
                               "done:\n"
                               "    MOV R0, i\n"
                               "    RET\n"
                               "end\n",
                               CWSLinkTable());
    CWSStack& stack = unit->GetStack();
    stack.PushInt(300000);
    CWSVnt result;
    unit->FindFunction("Long")->Execute(result, stack);
    EXPECT_EQ(result.GetInt(), 300000);
    EXPECT_EQ(stack.GetTop(), 0);
}

TEST_F(CWSTypedHandlersTest, ArgumentsPushedBeforeACallArriveInOrder)
{
    // The callees make the order of arguments visible: Digits turns each argument into its own
    // decimal place, while Take, Half and Ratio give other answers when their operands are
    // swapped. Ints and doubles alternate in Digits, so a wrong offset or width shows as well.
    const auto unit = Assemble("function int Digits(int a, double b, int c, double d)\n"
                               "    local int r\n"
                               "    local int t\n"
                               "    BINOP r = a * 10\n"
                               "    UNOP t = DTOI b\n"
                               "    BINOP r = r + t\n"
                               "    BINOP r = r * 10\n"
                               "    BINOP r = r + c\n"
                               "    BINOP r = r * 10\n"
                               "    UNOP t = DTOI d\n"
                               "    BINOP R0 = r + t\n"
                               "    RET\n"
                               "end\n"
                               "function double Half(int a, int b)\n"
                               "    local double x\n"
                               "    BINOP a = a - b\n"
                               "    UNOP x = ITOD a\n"
                               "    BINOP R0 = x / 2.0\n"
                               "    RET\n"
                               "end\n"
                               "function int Take(int a, int b)\n"
                               "    BINOP R0 = a - b\n"
                               "    RET\n"
                               "end\n"
                               "function int Ratio(int a, int b)\n"
                               "    BINOP R0 = a DIV b\n"
                               "    RET\n"
                               "end\n"
                               "function int Sum(int n, int acc)\n"
                               "    local int m\n"
                               "    JPNZ down, n > 0\n"
                               "    MOV R0, acc\n"
                               "    RET\n"
                               "down:\n"
                               "    BINOP m = n - 1\n"
                               "    BINOP acc = acc + n\n"
                               "    PUSH m\n"
                               "    PUSH acc\n"
                               "    MOV m, CALL Sum\n"
                               "    MOV R0, m\n"
                               "    RET\n"
                               "end\n"
                               // Constants and variables of both types, then int
                               // variables into a double.
                               "function int Mixed(int n, double d)\n"
                               "    local int r\n"
                               "    local double h\n"
                               "    PUSH n\n"
                               "    PUSH d\n"
                               "    PUSH 7\n"
                               "    PUSH 9.0\n"
                               "    MOV r, CALL Digits\n"
                               "    PUSH r\n"
                               "    PUSH n\n"
                               "    MOV h, CALL Half\n"
                               "    UNOP R0 = DTOI h\n"
                               "    RET\n"
                               "end\n"
                               // A jump into the pushes runs the rest of them alone.
                               "function int Middle(int n, int m)\n"
                               "    local int r\n"
                               "    JPZ other, n > 0\n"
                               "    PUSH 100\n"
                               "both:\n"
                               "    PUSH n\n"
                               "    MOV r, CALL Take\n"
                               "    MOV R0, r\n"
                               "    RET\n"
                               "other:\n"
                               "    PUSH 200\n"
                               "    JP both\n"
                               "end\n"
                               "function int Divide(int a, int b)\n"
                               "    local int r\n"
                               "    PUSH a\n"
                               "    PUSH b\n"
                               "    MOV r, CALL Ratio\n"
                               "    MOV R0, r\n"
                               "    RET\n"
                               "end\n",
                               CWSLinkTable());
    struct CWSCallCase
    {
        const char* m_Function;
        // The two values must have the types of the function's parameters: an int and a double for
        // Mixed, two ints for the others.
        CWSVnt m_Left;
        CWSVnt m_Right;
        int32_t m_Result;
    };
    // For 4 and 3.0, Digits receives 4, 3, 7 and 9 and gives 4379; Half takes off 4 and halves,
    // and 2187.5 is cut to 2187. For -2 and -1.0, Digits gives -2021, Half -1009.5, and the cut
    // towards zero leaves -1009, just as the int division in the table does.
    const CWSCallCase cases[] = {
        {"Mixed", CWSVnt(int32_t(4)), CWSVnt(3.0), (4379 - 4) / 2},
        {"Mixed", CWSVnt(int32_t(-2)), CWSVnt(-1.0), (-2000 - 100 + 79 + 2) / 2},
        {"Middle", CWSVnt(int32_t(3)), CWSVnt(int32_t(0)), 97},
        {"Middle", CWSVnt(int32_t(-3)), CWSVnt(int32_t(0)), 203},
        {"Divide", CWSVnt(int32_t(17)), CWSVnt(int32_t(5)), 3},
        // Deep enough that the pushes make the stack grow.
        {"Sum", CWSVnt(int32_t(900)), CWSVnt(int32_t(0)), 405450},
    };
    // Middle subtracts n from 100, or from 200 when it enters at "both" from the other branch: 100
    // - 3 = 97 and 200 + 3 = 203. Sum adds 900 down to 1, 900 * 901 / 2 = 405450. Its 901 frames
    // hold 12 bytes each of arguments and local, 10812 in all, more than the 10000 a stack starts
    // with.
    for (const CWSCallCase& callCase : cases)
    {
        const CWSVnt result = Call(*unit, callCase.m_Function, callCase.m_Left, callCase.m_Right);
        EXPECT_EQ(result.GetInt(), callCase.m_Result)
            << callCase.m_Function << " " << callCase.m_Left.IntField();
        EXPECT_EQ(unit->GetStack().GetTop(), 0) << callCase.m_Function;
    }
    // An error in the callee leaves no pushed argument behind.
    try
    {
        // The division fails in Ratio, two calls deep, while the arguments pushed by Divide are in
        // use.
        Call(*unit, "Divide", CWSVnt(int32_t(1)), CWSVnt(int32_t(0)));
        ADD_FAILURE() << "no runtime error for a division by zero";
    }
    catch (const CWSRuntimeError& error)
    {
        EXPECT_EQ(error.m_Code, WSERR_INTEGER_DIVISION);
    }
    EXPECT_EQ(unit->GetStack().GetTop(), 0);
    // The floor must come back as well: one left at an inner frame would refuse later pops below
    // it.
    EXPECT_EQ(unit->GetStack().GetFloor(), 0);
}
