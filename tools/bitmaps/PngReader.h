#pragma once
// PNG files into engine bitmaps through libpng: "32 bit ARGB" for images with alpha,
// "24bit BGR" for the others.

#include <cstdint>
#include <vector>

struct kyBitmap;

namespace kybm
{
kyBitmap* LoadPng(const std::vector<uint8_t>& a_Bytes);
bool IsPng(const std::vector<uint8_t>& a_Bytes);
} // namespace kybm
