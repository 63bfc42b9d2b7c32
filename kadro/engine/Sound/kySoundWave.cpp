/*
 * Finds the sample format and the sample bytes in a wave file held in memory. The parser walks the
 * chunks and records where the samples lie instead of copying them, so the file bytes must outlive
 * the use of the result.
 */
#include "Sound/kySoundWave.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr size_t MODULE_ChunkHeader = 8;
constexpr size_t MODULE_MinFormatSize = 14;

uint16_t Word(const uint8_t* a_Bytes)
{
    return static_cast<uint16_t>(a_Bytes[0] | a_Bytes[1] << 8);
}

uint32_t Dword(const uint8_t* a_Bytes)
{
    // The casts keep the shifts unsigned; a top byte of 128 or more would not fit a signed int
    // after shifting by 24.
    return a_Bytes[0] | uint32_t{a_Bytes[1]} << 8 | uint32_t{a_Bytes[2]} << 16 | uint32_t{a_Bytes[3]} << 24;
}

bool IsTag(const uint8_t* a_Bytes, const char* a_Tag)
{
    return std::memcmp(a_Bytes, a_Tag, 4) == 0;
}

WAVEFORMATEX ReadFormat(const uint8_t* a_Chunk, uint32_t a_Size)
{
    WAVEFORMATEX format{};
    format.wFormatTag = Word(a_Chunk);
    format.nChannels = Word(a_Chunk + 2);
    format.nSamplesPerSec = Dword(a_Chunk + 4);
    format.nAvgBytesPerSec = Dword(a_Chunk + 8);
    format.nBlockAlign = Word(a_Chunk + 12);
    // The fields up to nBlockAlign take 14 bytes; the next two need 16 and 18.
    if (a_Size >= 16)
    {
        format.wBitsPerSample = Word(a_Chunk + 14);
    }
    if (a_Size >= 18)
    {
        format.cbSize = Word(a_Chunk + 16);
    }
    return format;
}
} // namespace

bool kySoundWave_Parse(const uint8_t* a_Bytes, size_t a_Length, kySoundWave* a_Wave)
{
    if (a_Length < 12 || !IsTag(a_Bytes, "RIFF") || !IsTag(a_Bytes + 8, "WAVE"))
    {
        return false;
    }
    // Added in 64 bits, so a RIFF size near 4 GB cannot wrap round to a small end.
    const size_t end = static_cast<size_t>(std::min<uint64_t>(uint64_t{8} + Dword(a_Bytes + 4), a_Length));
    bool hasFormat = false;
    bool hasData = false;
    size_t position = 12;
    while (!(hasFormat && hasData) && position + MODULE_ChunkHeader <= end)
    {
        const uint8_t* header = a_Bytes + position;
        const uint32_t size = Dword(header + 4);
        const size_t start = position + MODULE_ChunkHeader;
        // The loop condition keeps start within a_Length, so this subtraction cannot wrap.
        if (size > a_Length - start)
        {
            break;
        }
        if (!hasFormat && IsTag(header, "fmt "))
        {
            if (size < MODULE_MinFormatSize)
            {
                return false;
            }
            a_Wave->Format = ReadFormat(a_Bytes + start, size);
            hasFormat = true;
        }
        else if (!hasData && IsTag(header, "data"))
        {
            a_Wave->DataOffset = start;
            a_Wave->DataLength = size;
            hasData = true;
        }
        // With a 16-byte format chunk at 12, its data starts at 20 and the next header is at 36.
        position = start + size + (size & 1);
    }
    return hasFormat && hasData;
}
