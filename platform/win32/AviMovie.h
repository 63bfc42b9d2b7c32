#pragma once
// An AVI file read into memory: its streams with their headers and formats, and the
// data chunks of each stream in order. Every chunk is checked against what holds it.

#include "win32/Rect.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace win32::avi
{
constexpr uint32_t FourCc(char a_A, char a_B, char a_C, char a_D)
{
    return static_cast<uint32_t>(static_cast<uint8_t>(a_A)) |
           (static_cast<uint32_t>(static_cast<uint8_t>(a_B)) << 8) |
           (static_cast<uint32_t>(static_cast<uint8_t>(a_C)) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(a_D)) << 24);
}

struct Stream
{
    uint32_t Type = 0; // "vids", "auds", ...
    uint32_t Handler = 0;
    uint32_t Scale = 0;
    uint32_t Rate = 0;
    uint32_t Start = 0;
    uint32_t Length = 0;
    RECT Frame{};
    std::vector<uint8_t> Format;              // "strf": a bitmap header for video
    std::vector<std::vector<uint8_t>> Chunks; // the stream's data chunks in file order
};

struct Movie
{
    std::vector<Stream> Streams;
};

// The movie in a_File, or nothing when it is not an AVI file this reader follows.
std::optional<Movie> Parse(const std::vector<uint8_t>& a_File);
// For tests: forgets every open file, stream and frame reader.
void Reset();
} // namespace win32::avi
