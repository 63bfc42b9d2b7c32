#pragma once
// How text for DrawTextA is laid out: prefixes and tabs resolved, paragraphs broken
// into lines, and lines too wide shortened with an ellipsis.

#include "win32/GdiFreeType.h"

#include <string>
#include <string_view>
#include <vector>

namespace win32::gdi
{
int TextWidth(const FontRecord& a_Font, std::string_view a_Text);

// The text without its "&" marks ("&&" stays one "&"); a_Underlined is the position of
// the last marked character, npos for none.
std::string StripPrefixes(std::string_view a_Text, size_t& a_Underlined);
// Tabs become spaces up to the next multiple of eight characters in the line.
std::string ExpandTabs(std::string_view a_Text);
// Lines at "\n" (a "\r" before it dropped); with a_WordBreak also between words that
// would pass a_Width, a word wider than the line staying whole on a line of its own.
std::vector<std::string_view> LayOut(const FontRecord& a_Font, std::string_view a_Text, int a_Width,
                                     bool a_WordBreak);
// The line cut to a_Width with "..." at its end, or (a_KeepEnd) with "..." before its
// last "\" part; unchanged when it fits.
std::string Ellipsized(const FontRecord& a_Font, std::string_view a_Line, int a_Width, bool a_KeepEnd);
} // namespace win32::gdi
