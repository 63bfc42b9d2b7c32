#pragma once
// Writer of the engine's bitmap files ("KyBm"): header, optional colour key and
// palette record, levels and an optional alpha bitmap. Every field can be set, so that
// tests can also write files the loader must refuse.

#include "Bitmap/kyBitmapFileLayout.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace kybm
{
enum class SizeCoding
{
    Words, // two uint16
    Bytes, // two uint8 (flag 0x20)
    Log2,  // one byte of log2 values (flag 0x01)
};

struct Level
{
    int Number = 0;
    std::vector<uint8_t> Pixels; // rows of Width pixels, top row first
    bool Stored = true;          // false: flag 0x10, no pixels in the file
    uint8_t ExtraFlags = 0;      // more header bits (0x20 marks a compressed level)
};

struct PaletteRecord
{
    int Format = 13;
    int Count = 256;              // 256 sets flag 0x20, otherwise a count byte follows
    std::vector<uint8_t> Entries; // Count entries in the format's pixel layout
    uint8_t ExtraFlags = 0;       // more record bits (0x40 marks a compressed palette)
};

struct Image
{
    uint8_t Version = KY_KYBM_VERSION;
    int Format = 13;
    int Width = 1;
    int Height = 1;
    SizeCoding Sizes = SizeCoding::Words;
    int MaximumMip = 0;
    int PreferredMipCount = 1;
    std::optional<uint32_t> ColorKey;
    std::optional<PaletteRecord> Palette;
    std::vector<Level> Levels;
    bool EndMarker = true; // a level header past MaximumMip after the levels
    std::shared_ptr<Image> Alpha;
};

std::vector<uint8_t> Write(const Image& a_Image);
// Bytes per pixel of an engine pixel format (0 for formats without pixels).
int BytesPerPixel(int a_Format);
} // namespace kybm
