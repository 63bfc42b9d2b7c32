#pragma once
// Texture formats and mip-chain layout: texel sizes, level sizes and where each level
// lies in a download's data and in texture memory.

#include "glide/Glide.h"

#include <cstdint>

namespace glide
{

constexpr int kMaxLevels = GR_LOD_1 - GR_LOD_256 + 1;

// 1 or 2 for the supported formats, 0 for any other.
int BytesPerTexel(GrTextureFormat_t a_Format);
bool UsesPalette(GrTextureFormat_t a_Format);

struct ChainLayout
{
    int m_LevelCount = 0; // Levels from the largest to the smallest.
    int m_Width[kMaxLevels] = {};
    int m_Height[kMaxLevels] = {};
    int m_BytesPerTexel = 0;
    bool m_Present[kMaxLevels] = {};          // Chosen by the even/odd mask.
    uint32_t m_DataOffset[kMaxLevels] = {};   // In GrTexInfo::data, every level packed.
    uint32_t m_MemoryOffset[kMaxLevels] = {}; // In texture memory, present levels packed.
    uint32_t m_MemoryBytes = 0;               // Present levels, unpadded.

    uint32_t LevelBytes(int a_Level) const
    {
        return static_cast<uint32_t>(m_Width[a_Level] * m_Height[a_Level] * m_BytesPerTexel);
    }
};

// False for an invalid chain (level order, aspect, format or mask out of range).
bool MakeChainLayout(const GrTexInfo& a_Info, FxU32 a_EvenOdd, ChainLayout& a_Layout);

// Texture memory a chain takes: its present levels, rounded up to 8 bytes.
constexpr uint32_t PaddedBytes(uint32_t a_Bytes)
{
    return (a_Bytes + 7u) & ~7u;
}

// Converts a_Count texels to 0xAARRGGBB; a_Palette holds 256 entries 0x00RRGGBB.
void DecodeTexels(GrTextureFormat_t a_Format, const uint8_t* a_Source, int a_Count, const uint32_t* a_Palette,
                  uint32_t* a_Destination);

} // namespace glide
