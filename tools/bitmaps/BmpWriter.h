#pragma once
// Writer of Windows BMP files: 8 bits with a palette, 16, 24 and 32 bits; rows
// bottom-up (the usual form) or top-down (a negative height).

#include <cstdint>
#include <vector>

namespace bmp
{
struct Image
{
    int Width = 1;
    int Height = 1;
    int BitCount = 24;
    bool TopDown = false;
    std::vector<uint8_t> Pixels;   // rows of Width pixels as the file stores them, top row first, unpadded
    std::vector<uint32_t> Palette; // 8-bit: 0x00RRGGBB entries
    uint32_t Compression = 0;
    uint32_t InfoHeaderBytes = 40; // longer headers are padded with zeros
};

std::vector<uint8_t> Write(const Image& a_Image);
} // namespace bmp
