/*
 * Treats the script stack as a run of bytes addressed by offset, on a new stack in each test. A
 * value goes on with its type and comes back only when the same type is named, so the tests follow
 * the byte offsets and the number of strings held. Refused accesses must raise a runtime error
 * with an exact text.
 */
#include "WSStack.h"
#include "WSTestSupport.h"

using CWSStackTest = CWSTest;

TEST_F(CWSStackTest, GrowsInStepsUpTo100000Bytes)
{
    CWSStack stack;
    EXPECT_EQ(stack.GetSize(), 10000);
    // An int takes 4 bytes, so 25000 of them end exactly at the limit and the last one, 24999,
    // starts at 99996.
    for (int i = 0; i < 25000; ++i)
        stack.PushInt(i);
    EXPECT_EQ(stack.GetTop(), 100000);
    EXPECT_EQ(stack.GetSize(), 100000);
    EXPECT_WSERROR(stack.Reserve(1), WSERR_STACK_OVERFLOW, "Stack overflow");
    EXPECT_WSERROR(stack.PushInt(1), WSERR_STACK_OVERFLOW, "Stack overflow");
    EXPECT_EQ(stack.GetTop(), 100000);
    EXPECT_EQ(stack.IntAt(99996), 24999);
}

TEST_F(CWSStackTest, ValuesOfEveryTypeRoundTrip)
{
    CWSStack stack;
    stack.PushValue(CWSVnt(int32_t(-3)));
    stack.PushValue(CWSVnt(2.5));
    stack.PushValue(CWSVnt("text"));
    stack.PushValue(CWSVnt::Object(9));
    // The int lies at 0, the double at 4, the string at 12 and the object at 16.
    EXPECT_EQ(stack.GetTop(), 20);

    CWSVnt value;
    stack.ValueAt(value, 12, VT_STRING);
    EXPECT_EQ(value.GetStr(), "text");
    EXPECT_EQ(stack.GetStringCount(), 1u);
    stack.PopValue(value, VT_OBJECT);
    EXPECT_EQ(value.GetType(), VT_OBJECT);
    EXPECT_EQ(value.IntField(), 9);
    stack.PopValue(value, VT_STRING);
    EXPECT_EQ(value.GetStr(), "text");
    EXPECT_EQ(stack.GetStringCount(), 0u);
    stack.PopValue(value, VT_DOUBLE);
    EXPECT_EQ(value.GetDbl(), 2.5);
    EXPECT_EQ(stack.PopInt(), -3);
    EXPECT_EQ(stack.GetTop(), 0);
}

TEST_F(CWSStackTest, StringSlotsOwnTheirCopies)
{
    CWSStack stack;
    stack.PushDefault(VT_STRING);
    CWSVnt value;
    stack.ValueAt(value, 0, VT_STRING);
    EXPECT_EQ(value.GetStr(), "");
    stack.SetValueAt(0, CWSVnt("one"));
    // Overwriting must release "one", or the count would rise to 2.
    stack.SetValueAt(0, CWSVnt("two"));
    EXPECT_EQ(stack.GetStringCount(), 1u);
    stack.ValueAt(value, 0, VT_STRING);
    EXPECT_EQ(value.GetStr(), "two");
    EXPECT_EQ(stack.GetStringCount(), 1u);
    stack.Truncate(0);
    EXPECT_EQ(stack.GetStringCount(), 0u);
}

TEST_F(CWSStackTest, PopIndicesKeepsPushOrder)
{
    CWSStack stack;
    for (int i = 1; i <= 3; ++i)
        stack.PushInt(i);
    CWSIndices indices;
    // 3 is popped first but has to land last.
    stack.PopIndices(indices, 3);
    EXPECT_EQ(indices, (CWSIndices{1, 2, 3}));
    EXPECT_EQ(stack.GetTop(), 0);
}

TEST_F(CWSStackTest, AccessOutsideTheStackOrAcrossTypesIsRefused)
{
    CWSStack stack;
    CWSVnt value;
    EXPECT_WSERROR(stack.PopInt(), WSERR_DAMAGED_OBJECTFILE,
                   "Damaged objectfile: stack access at -4 outside 0 to 0");
    stack.PushInt(1);
    EXPECT_WSERROR(stack.ValueAt(value, 0, VT_STRING), WSERR_DAMAGED_OBJECTFILE,
                   "Damaged objectfile: no string at stack offset 0");
    stack.PushValue(CWSVnt("s"));
    EXPECT_WSERROR(stack.SetValueAt(4, CWSVnt(int32_t(0))), WSERR_DAMAGED_OBJECTFILE,
                   "Damaged objectfile: plain value written over a string or array at 4");
    // A double at 2 would need bytes 2 to 10, past the top at 8.
    EXPECT_WSERROR(stack.ValueAt(value, 2, VT_DOUBLE), WSERR_DAMAGED_OBJECTFILE,
                   "Damaged objectfile: stack access at 2 outside 0 to 8");
}
