#pragma once
// The Western Windows code page 1252 that the menu's texts use, against UTF-8 and in
// upper case.

#include <string>
#include <string_view>

namespace crt
{
// Every byte is a character; the five unassigned bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D
// stand for the control characters of the same number, so every text goes there and back.
std::string Cp1252ToUtf8(std::string_view a_Text);
// A character the code page lacks, and a byte that is no part of valid UTF-8, become "?".
std::string Utf8ToCp1252(std::string_view a_Text);
// The letters of the code page in upper case: a-z, the accented letters (é becomes É,
// ÿ becomes Ÿ), š, œ and ž. ß and µ have no upper case of their own and stay.
std::string AnsiUpperCase(std::string_view a_Text);
} // namespace crt
