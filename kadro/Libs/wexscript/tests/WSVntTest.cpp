/*
 * Checks that a variant keeps its own text when copied or reassigned, that its getters insist on
 * the matching type, and that each type has its printed name.
 */
#include "WSTestSupport.h"

using CWSVntTest = CWSTest;

TEST_F(CWSVntTest, CopiesOwnTheirText)
{
    CWSVnt original("abc");
    {
        CWSVnt copy = original;
        copy = CWSVnt(int32_t(5));
        EXPECT_TRUE(copy.IsInt());
        EXPECT_EQ(copy.GetInt(), 5);
    }
    EXPECT_EQ(original.GetStr(), "abc");

    // Assigning through a reference makes source and target the same object; releasing the old
    // text before copying would lose it.
    CWSVnt& self = original;
    original = self;
    EXPECT_EQ(original.GetStr(), "abc");

    const CWSVnt number(2.5);
    EXPECT_TRUE(number.IsDbl());
    EXPECT_EQ(number.GetDbl(), 2.5);
    EXPECT_EQ(CWSVnt::Object(7).GetType(), VT_OBJECT);
    EXPECT_EQ(CWSVnt().GetType(), VT_VOID);
}

TEST_F(CWSVntTest, GettersOfAnotherTypeFailTheirAssertion)
{
    EXPECT_WEXASSERT(CWSVnt(int32_t(1)).GetStr(), "IsStr()");
    EXPECT_WEXASSERT(CWSVnt("x").GetInt(), "IsInt()");
    EXPECT_WEXASSERT(CWSVnt(int32_t(1)).GetDbl(), "IsDbl()");
}

TEST_F(CWSVntTest, TypeNames)
{
    // Indexed by type value, so the order must follow the type constants.
    const char* expected[] = {"Void", "Double", "Int", "String", "Class"};
    for (int type = VT_VOID; type <= VT_OBJECT; ++type)
        EXPECT_STREQ(CWSTypeName(type), expected[type]);
}
