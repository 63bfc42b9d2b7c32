#pragma once
// Pictures compared with golden PNG files in the tests' golden folder: colour pictures
// as RGB, masks as 8-bit grey. KADRO_UPDATE_GOLDEN=1 writes the files instead.

#include <cstdint>
#include <string>
#include <vector>

namespace menu_testing
{
// a_Pixels (0x00RRGGBB, rows packed) equal golden/<a_Name>.png.
void ExpectGoldenPicture(const std::vector<uint32_t>& a_Pixels, int a_Width, int a_Height,
                         const std::string& a_Name);
// a_Mask (one byte a pixel, rows packed) equals golden/<a_Name>.png.
void ExpectGoldenMask(const std::vector<uint8_t>& a_Mask, int a_Width, int a_Height,
                      const std::string& a_Name);
} // namespace menu_testing
