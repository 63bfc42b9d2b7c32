#pragma once
// The menu's Dutch texts as INI sections.

#include <string>

namespace democontent
{
constexpr int MENU_STRING_COUNT = 80;
constexpr int ORDINAL_COUNT = 7;

// [MenuStrings] 1 to 80, [OrdinalWords] and [OrdinalNumbers] 1 to 7.
std::string MenuTextSections();
} // namespace democontent
