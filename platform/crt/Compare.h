#pragma once
// Case-insensitive compares of the C runtime, ASCII letters only (no locale):
// both texts are compared as if lower-cased; the result is <0, 0 or >0.

#include <cstddef>
#include <string_view>

namespace crt
{
int stricmp(const char* a_Left, const char* a_Right);
int strnicmp(const char* a_Left, const char* a_Right, size_t a_Count);
bool EqualNoCase(std::string_view a_Left, std::string_view a_Right);
} // namespace crt
