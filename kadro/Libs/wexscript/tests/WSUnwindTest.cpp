/*
 * Checks that a script failing in the middle of nested calls gives back everything it put on the
 * stack and leaves the globals as they were. One test fails in a division two calls deep, the
 * other recurses until the stack is full. Both compare the stack top afterwards with the size of
 * the globals.
 */
#include "WSTestSupport.h"

namespace
{
// Divide fails while as much as possible is live: string parameters and locals in two frames, an
// array with one element set, and a pushed text that nothing has taken off yet. Outer pushes 0
// last, so it arrives as by and the division is 10 / 0.
const char* const MODULE_Listing = "global string Name\n"
                                   "global string Names[1 TO 2]\n"
                                   "global int Count\n"
                                   "function int Divide(string text, int by)\n"
                                   "    local string copy\n"
                                   "    local string list[1 TO 3]\n"
                                   "    MOV copy, text\n"
                                   "    PUSH 1\n"
                                   "    MOV list, text\n"
                                   "    PUSH \"left on the stack\"\n"
                                   "    BINOP R0 = 10 / by\n"
                                   "    RET\n"
                                   "end\n"
                                   "function int Outer()\n"
                                   "    local string mine\n"
                                   "    MOV mine, \"outer\"\n"
                                   "    PUSH \"a text\"\n"
                                   "    PUSH 0\n"
                                   "    MOV R0, CALL Divide\n"
                                   "    RET\n"
                                   "end\n"
                                   "function void @init()\n"
                                   "    MOV Name, \"kept\"\n"
                                   "    PUSH 2\n"
                                   "    MOV Names, \"also kept\"\n"
                                   "    MOV Count, 3\n"
                                   "    RET\n"
                                   "end\n";
} // namespace

using CWSUnwindTest = CWSTest;

TEST_F(CWSUnwindTest, AFailedCallLeavesOnlyTheGlobals)
{
    WriteObjectFile("Level.dso", CWSAssembleBytes(MODULE_Listing));
    CWSRuntimeUnit runtime;
    runtime.Load("Level.dso", CWSLinkTable());
    CWSUnit& unit = *runtime.GetUnit();
    CWSStack& stack = unit.GetStack();
    // Name, the array Names and Count take 4 each, which puts Count at offset 8 and the top at 12.
    // The two strings match the two texts that @init stores.
    ASSERT_EQ(stack.GetTop(), 12);
    EXPECT_EQ(stack.GetStringCount(), 2u);

    EXPECT_WSERROR(unit.Execute("Outer"), WSERR_INTEGER_DIVISION, "Integer division error: 10 / 0");
    EXPECT_EQ(stack.GetTop(), 12);
    EXPECT_EQ(stack.GetStringCount(), 2u);
    // The remaining array is the global Names; the local list of Divide must be gone.
    EXPECT_EQ(stack.GetArrayCount(), 1u);
    CWSVnt value;
    stack.ValueAt(value, 0, VT_STRING);
    EXPECT_EQ(value.GetStr(), "kept");
    EXPECT_EQ(stack.IntAt(8), 3);
}

TEST_F(CWSUnwindTest, EndlessRecursionIsAStackOverflow)
{
    // Recurse has no way out, and each level holds a string local that must be released when the
    // overflow unwinds.
    const auto unit = Assemble("global string Keep\n"
                               "function void Recurse()\n"
                               "    local string s\n"
                               "    MOV SINK, CALL Recurse\n"
                               "    RET\n"
                               "end\n",
                               CWSLinkTable());
    EXPECT_WSERROR(unit->Execute("Recurse"), WSERR_STACK_OVERFLOW, "Stack overflow");
    EXPECT_EQ(unit->GetStack().GetTop(), 4);
}
