/*
 * Calls builtins by name straight from their table, without a script, to check text handling,
 * random numbers and console reads. The last test goes the other way and lets an assembled script
 * bind and call a builtin itself.
 */
#include "WSBuiltins.h"
#include "WSTestSupport.h"

namespace
{
// The entry found is used directly, so a_Name has to be the name of a registered builtin.
CWSVnt Call(const char* a_Name, CWSArgs a_Args)
{
    const auto* entry =
        static_cast<const CWSLinkFunction*>(CWSGetBuiltinTable().FindGlobal(LINK_FUNCTION, a_Name));
    return entry->GetPointer()(a_Args);
}

CWSVnt S(const char* a_Text)
{
    return CWSVnt(a_Text);
}

CWSVnt I(int32_t a_Value)
{
    return CWSVnt(a_Value);
}
} // namespace

using CWSBuiltinsTest = CWSTest;

TEST_F(CWSBuiltinsTest, TextFunctions)
{
    // The limits are the point here. A count of -1 means the whole text for strleft but nothing
    // for strright. A negative start of strmid becomes 0 without shortening the count, so -3 with
    // 2 gives "ab". strfind counts from 0, finds the empty text at 0 and returns -1 for no match.
    struct
    {
        const char* m_Name;
        CWSArgs m_Args;
        CWSVnt m_Result;
    } const cases[] = {
        {"strleft", {S("abc"), I(5)}, S("abc")},        {"strleft", {S("abc"), I(0)}, S("")},
        {"strleft", {S("abc"), I(-1)}, S("abc")},       {"strright", {S("abcdef"), I(2)}, S("ef")},
        {"strright", {S("abc"), I(-1)}, S("")},         {"strright", {S("abc"), I(9)}, S("abc")},
        {"strmid", {S("abcdef"), I(1), I(2)}, S("bc")}, {"strmid", {S("abcdef"), I(-3), I(2)}, S("ab")},
        {"strmid", {S("abcdef"), I(4), I(9)}, S("ef")}, {"strmid", {S("abcdef"), I(7), I(1)}, S("")},
        {"strmid", {S("abcdef"), I(1), I(0)}, S("")},   {"strfind", {S("abcabc"), S("ca")}, I(2)},
        {"strfind", {S("abc"), S("")}, I(0)},           {"strfind", {S("ab"), S("abc")}, I(-1)},
        {"strfind", {S("abc"), S("x")}, I(-1)},
    };
    for (const auto& test : cases)
    {
        const CWSVnt result = Call(test.m_Name, test.m_Args);
        // Ends the test on a wrong type, because the getters below are only valid for the matching
        // type.
        ASSERT_EQ(result.GetType(), test.m_Result.GetType()) << test.m_Name;
        if (result.IsStr())
            EXPECT_EQ(result.GetStr(), test.m_Result.GetStr()) << test.m_Name;
        else
            EXPECT_EQ(result.GetInt(), test.m_Result.GetInt()) << test.m_Name;
    }
}

TEST_F(CWSBuiltinsTest, RandomNumbersRepeatAfterASeed)
{
    Call("srand", {I(7)});
    std::vector<double> first;
    for (int i = 0; i < 20; ++i)
        first.push_back(Call("rand", {}).GetDbl());
    // The same seed has to restart the sequence, so the 20 values are compared exactly, without a
    // tolerance.
    Call("srand", {I(7)});
    for (double expected : first)
    {
        const double value = Call("rand", {}).GetDbl();
        EXPECT_EQ(value, expected);
        EXPECT_GE(value, 0.0);
        EXPECT_LE(value, 1.0);
    }
    // Draws are random, so a wrong comparison at either limit might show only now and then; hence
    // the repetition.
    for (int i = 0; i < 50; ++i)
    {
        EXPECT_EQ(Call("randperc", {CWSVnt(100.0)}).GetInt(), 1);
        EXPECT_EQ(Call("randperc", {CWSVnt(0.0)}).GetInt(), 0);
    }
}

TEST_F(CWSBuiltinsTest, ConsoleReadsNeverBlockWhenHeadless)
{
    // With no console both calls must return 0 at once; a getch that waited for a key would hang
    // the test run.
    EXPECT_EQ(Call("kbhit", {}).GetInt(), 0);
    EXPECT_EQ(Call("getch", {}).GetInt(), 0);
    EXPECT_GT(Call("time", {}).GetInt(), 0);
}

TEST_F(CWSBuiltinsTest, BuiltinItemsBindByNameInAnyCase)
{
    // The link table passed in is empty, so Rand can only be bound from the builtin table, where
    // the other tests find it as "rand".
    const auto unit = Assemble("builtin double Rand()\n"
                               "function double Draw()\n"
                               "    MOV R0, CALL Rand\n"
                               "    RET\n"
                               "end\n",
                               CWSLinkTable());
    CWSVnt result;
    unit->FindFunction("Draw")->Execute(result, unit->GetStack());
    EXPECT_TRUE(result.IsDbl());
    EXPECT_TRUE(CWSGetLinkErrors().empty());
}
