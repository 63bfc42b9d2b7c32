/*
 * Runs MatchesWildcard over a table of patterns and names, where a star takes any run of
 * characters, even none, a question mark takes exactly one, and the pattern has to cover the whole
 * name.
 */
#include "win32/PathWildcard.h"

#include <gtest/gtest.h>

namespace
{
TEST(PathWildcardTest, MatchesStarsAndQuestionMarksWithoutRegardToCase)
{
    // In a*c against abcbc the star has to grow past the first c, to bcb, for the match to reach
    // the end.
    const struct
    {
        const char* Pattern;
        const char* Name;
        bool Matches;
    } cases[] = {
        {"*", "anything.txt", true},
        {"*.*", "noextension", true},
        {"*.wld", "LEVEL1.WLD", true},
        {"*.wld", "level1.wld.bak", false},
        {"LEVEL?.wld", "level1.wld", true},
        {"LEVEL?.wld", "level10.wld", false},
        {"a*b*c", "aXXbYYc", true},
        {"a*b*c", "aXXbYYcZ", false},
        {"a*c", "abcbc", true},
        {"*ab", "aab", true},
        {"", "", true},
        {"", "a", false},
        {"?", "", false},
        {"exact.ini", "EXACT.INI", true},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(win32::MatchesWildcard(c.Pattern, c.Name), c.Matches) << c.Pattern << " / " << c.Name;
    }
}
} // namespace
