#pragma once
// Name patterns of the name search: "*" matches any run of characters, "?" any
// one character, every other character itself without regard to case; "*.*"
// matches every name.

#include <string_view>

namespace win32
{
bool MatchesWildcard(std::string_view a_Pattern, std::string_view a_Name);
}
