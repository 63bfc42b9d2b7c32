#pragma once
// Pictures the tests write as PNG files and compare with golden ones: colour pictures as
// RGB, masks as 8-bit grey.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support
{
// Writes a_Pixels (0x00RRGGBB, rows packed) to a new file, then renames it to a_Path.
bool WritePicturePng(const std::vector<uint32_t>& a_Pixels, int a_Width, int a_Height,
                     const std::filesystem::path& a_Path);

// The golden comparisons below write the files instead when KADRO_UPDATE_GOLDEN is 1.
// a_Pixels (0x00RRGGBB, rows packed) equal <a_Folder>/<a_Name>.png.
void ExpectGoldenPicture(const std::vector<uint32_t>& a_Pixels, int a_Width, int a_Height,
                         const std::string& a_Folder, const std::string& a_Name);
// a_Mask (one byte a pixel, rows packed) equals <a_Folder>/<a_Name>.png.
void ExpectGoldenMask(const std::vector<uint8_t>& a_Mask, int a_Width, int a_Height, const std::string& a_Folder,
                      const std::string& a_Name);
} // namespace testing_support
