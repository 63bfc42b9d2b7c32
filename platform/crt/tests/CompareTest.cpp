/*
 * Checks the case-insensitive compares through a table of pairs and through counted prefixes.
 */
#include "crt/Compare.h"

#include <gtest/gtest.h>

namespace
{
// Reduces a result to -1, 0 or 1, since the compares return byte differences: "ab" against "ABC"
// gives 0 - 99.
int Sign(int a_Value)
{
    return (a_Value > 0) - (a_Value < 0);
}

TEST(CompareTest, ComparesAsciiLettersWithoutRegardToCase)
{
    const struct
    {
        const char* Left;
        const char* Right;
        int Sign;
    } cases[] = {
        {"Header", "HEADER", 0}, {"abc", "ABD", -1}, {"b", "A", 1},  {"", "", 0},
        {"ab", "ABC", -1},       {"_", "a", -1},     {"[", "a", -1}, {"\xC4", "\xE4", -1},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Sign(crt::stricmp(c.Left, c.Right)), c.Sign) << c.Left << " / " << c.Right;
        // Swapping the sides must turn the sign around.
        EXPECT_EQ(Sign(crt::stricmp(c.Right, c.Left)), -c.Sign) << c.Left << " / " << c.Right;
        EXPECT_EQ(crt::EqualNoCase(c.Left, c.Right), c.Sign == 0) << c.Left << " / " << c.Right;
    }
}

TEST(CompareTest, ComparesAtMostTheCountGiven)
{
    EXPECT_EQ(crt::strnicmp("LEVEL1.wld", "level2.WLD", 5), 0);
    // The sixth characters, "1" and "2", are the first to differ.
    EXPECT_LT(crt::strnicmp("LEVEL1.wld", "level2.WLD", 6), 0);
    EXPECT_EQ(crt::strnicmp("ab", "AB", 10), 0);
    EXPECT_EQ(crt::strnicmp("x", "y", 0), 0);
}
} // namespace
