#pragma once
// Writer of AVI files: one uncompressed video stream of 8, 24 or 32 bits (rows
// bottom-up, padded to four bytes) and optionally one PCM audio stream.

#include <cstdint>
#include <vector>

namespace movies
{
struct Movie
{
    int Width = 1;
    int Height = 1;
    int BitCount = 24;
    uint32_t FramesPerSecond = 10;
    std::vector<uint32_t> Palette;            // 8 bits: 0x00RRGGBB entries
    std::vector<std::vector<uint8_t>> Frames; // each frame's pixel bytes as stored
    std::vector<uint8_t> Audio;               // 8-bit mono samples at 11025 Hz; none when empty
    uint32_t Compression = 0;                 // anything but 0 names a codec the reader lacks
};

std::vector<uint8_t> Write(const Movie& a_Movie);
} // namespace movies
