#pragma once
// The engine's built-in character set: 128 glyphs of 8 x 14 pixels (ASCII 0 to 127),
// drawn by hand on a 5 x 9 grid (seven rows above the base line, two below) and placed
// one column in and three rows down in their cells. Control characters are blank.

#include <array>
#include <cstdint>
#include <vector>

namespace charset
{
constexpr int kGlyphWidth = 8;
constexpr int kGlyphHeight = 14;
constexpr int kGlyphCount = 128;

// Rows of the 1024 x 14 picture, top row first: 0 clear, 1 ink.
std::vector<uint8_t> RenderGlyphs();
} // namespace charset
