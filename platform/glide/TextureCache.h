#pragma once
// Textures of one TMU's memory decoded to 0xAARRGGBB for the rasteriser, kept until
// a download or a palette change makes them stale. Stale textures are kept aside,
// unchanged, until the owner releases them: recorded drawing may still read them.

#include "glide/Glide.h"
#include "glide/TexelFormats.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace glide
{

constexpr size_t kPaletteEntries = 256;

struct DecodedLevel
{
    const uint32_t* m_Texels = nullptr;
    int m_Width = 1;
    int m_Height = 1;
    int m_Stride = 2; // Texels from one row to the next: the width and one more, a
                      // copy of the row's first texel, so that a texel and its right
                      // neighbour in wrapping lie side by side. A copy of the first
                      // row follows the last, likewise for the neighbour below.
    uint32_t m_WidthMask = 0;
    uint32_t m_HeightMask = 0;
    int m_CoordinateShift = 0; // The level whose coordinates it answers; levels left out
                               // by an even/odd mask are answered by a neighbour.
};

struct DecodedTexture
{
    uint32_t m_Start = 0;
    uint32_t m_End = 0; // One past the last byte in texture memory.
    FxU32 m_EvenOdd = 0;
    GrTexInfo m_Info{};
    uint32_t m_PaletteSerial = 0;
    std::vector<uint32_t> m_Palette; // The table a palettised chain was decoded with.
    int m_LevelCount = 1;
    int m_LargestSide = 1; // Texels per 256 of s or t on the largest level.
    bool m_Opaque = true;  // Every texel has alpha 255.
    DecodedLevel m_Levels[kMaxLevels];
    std::vector<uint32_t> m_Texels;
    // The same texels packed to 565 when every one is an opaque 565 colour and the chain
    // is large enough to gain from half the memory, else empty.
    std::vector<uint16_t> m_Texels565;
};

class TextureCache
{
public:
    // The chain at a_Start decoded from a_Memory, or the empty texture when the chain
    // is invalid or lies outside the memory. The pointer lives until the next call. A
    // palettised chain is decoded again only when the table's entries differ from those
    // it was decoded with, not at every download of a table.
    const DecodedTexture& Get(const std::vector<uint8_t>& a_Memory, FxU32 a_Start, FxU32 a_EvenOdd,
                              const GrTexInfo& a_Info, const uint32_t* a_Palette, uint32_t a_PaletteSerial);
    // Sets aside every decoded texture that overlaps the bytes [a_Start, a_End).
    void Invalidate(uint32_t a_Start, uint32_t a_End);
    // Frees the textures set aside.
    void ReleaseStale() { m_Stale.clear(); }
    size_t StaleCount() const { return m_Stale.size(); }

    // A 1 x 1 texture of transparent black.
    static const DecodedTexture& Empty();

private:
    std::map<uint32_t, std::unique_ptr<DecodedTexture>> m_Entries; // By start; ranges disjoint.
    std::vector<std::unique_ptr<DecodedTexture>> m_Stale;
};

} // namespace glide
