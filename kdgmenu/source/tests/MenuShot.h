#pragma once
// Pictures of the composed headless screen for a person to look at: written as PNG
// files into the folder that KDGMENU_SHOT_DIR names, and not at all without it.

#include <cstdint>
#include <string>
#include <vector>

namespace menu_testing
{
// a_Pixels (0x00RRGGBB, rows packed) as "<a_Name>.png"; true when written or not asked for.
bool SaveShot(const std::vector<uint32_t>& a_Pixels, int a_Width, int a_Height, const std::string& a_Name);
} // namespace menu_testing
