#pragma once
// The Western code page that the text calls take their bytes in.

namespace win32::gdi
{
char32_t WesternCharacter(unsigned char a_Code);
} // namespace win32::gdi
