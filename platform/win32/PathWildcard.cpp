/*
 * Matches in one pass over the name, going back only to the latest star when a later character
 * fails.
 */
#include "win32/PathWildcard.h"

#include "crt/Compare.h"

namespace win32
{
bool MatchesWildcard(std::string_view a_Pattern, std::string_view a_Name)
{
    if (a_Pattern == "*.*")
    {
        a_Pattern = "*";
    }
    size_t pattern = 0;
    size_t name = 0;
    size_t starPattern = std::string_view::npos;
    size_t starName = 0;
    while (name < a_Name.size())
    {
        if (pattern < a_Pattern.size() && a_Pattern[pattern] == '*')
        {
            starPattern = pattern++;
            starName = name;
        }
        else if (pattern < a_Pattern.size() &&
                 (a_Pattern[pattern] == '?' ||
                  crt::EqualNoCase(a_Pattern.substr(pattern, 1), a_Name.substr(name, 1))))
        {
            ++pattern;
            ++name;
        }
        else if (starPattern != std::string_view::npos)
        {
            // The star takes one more character and matching resumes behind it: for "a*bc" and
            // "abbc", "c" fails at the second "b", so "bc" is tried again from there.
            pattern = starPattern + 1;
            name = ++starName;
        }
        else
        {
            return false;
        }
    }
    // Stars left over match an empty run.
    while (pattern < a_Pattern.size() && a_Pattern[pattern] == '*')
    {
        ++pattern;
    }
    return pattern == a_Pattern.size();
}
} // namespace win32
