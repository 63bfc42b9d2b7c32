#pragma once
// Bridges between bitmap files and engine bitmaps: loading file bytes through the
// engine's own reader, describing a bitmap as a KyBm image, and writing files.

#include "KyBmWriter.h"

#include <cstdint>
#include <filesystem>
#include <vector>

struct kyBitmap;

namespace kybm
{
// A bitmap loaded from file bytes (KyBm or BMP) with kyBitmap_CreateFromFile, or null.
kyBitmap* Load(const std::vector<uint8_t>& a_Bytes);
// Every existing level, the colour key, palette and alpha bitmap of a bitmap.
bool ImageOf(kyBitmap* a_Bitmap, Image* a_Image);
// Reads a whole file; false when it cannot be read.
bool ReadFile(const std::filesystem::path& a_Path, std::vector<uint8_t>* a_Bytes);
// Writes a new file beside the target and renames it over the target.
bool WriteFileReplacing(const std::filesystem::path& a_Path, const std::vector<uint8_t>& a_Bytes);
} // namespace kybm
