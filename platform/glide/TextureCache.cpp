/*
 * Decodes mip chains from a TMU's memory into 32-bit texels and answers repeated requests from a
 * map keyed by start address. A request reuses the entry at its address if chain settings and
 * palette match; otherwise it checks the bounds, sets aside whatever overlaps the range, decodes
 * and stores. A hit does not compare texture bytes, so code that writes texture memory must call
 * Invalidate for that range. Textures set aside keep their address until ReleaseStale.
 */
#include "glide/TextureCache.h"

#include "glide/PixelMath.h"

#include <algorithm>

namespace glide
{
namespace
{

bool SameChain(const DecodedTexture& a_Texture, FxU32 a_EvenOdd, const GrTexInfo& a_Info)
{
    return a_Texture.m_EvenOdd == a_EvenOdd && a_Texture.m_Info.smallLod == a_Info.smallLod &&
           a_Texture.m_Info.largeLod == a_Info.largeLod &&
           a_Texture.m_Info.aspectRatio == a_Info.aspectRatio && a_Texture.m_Info.format == a_Info.format;
}

// The present level nearest to a_Level, preferring the smaller one.
int NearestPresentLevel(const ChainLayout& a_Layout, int a_Level)
{
    for (int distance = 0; distance < a_Layout.m_LevelCount; ++distance)
    {
        // A higher index is a smaller level, so it is tried first: with levels 0 and 2 present,
        // level 1 takes 2 before 0 is looked at.
        for (const int candidate : {a_Level + distance, a_Level - distance})
        {
            if (candidate >= 0 && candidate < a_Layout.m_LevelCount && a_Layout.m_Present[candidate])
            {
                return candidate;
            }
        }
    }
    return a_Level;
}

// Counts one extra column and row for the wrapped copies: a level of 8 x 4 texels takes 9 * 5 =
// 45.
size_t PaddedTexels(const ChainLayout& a_Layout, int a_Level)
{
    return static_cast<size_t>((a_Layout.m_Width[a_Level] + 1) * (a_Layout.m_Height[a_Level] + 1));
}

bool AllOpaque(const std::vector<uint32_t>& a_Texels)
{
    uint32_t alphas = 0xFF000000u;
    for (const uint32_t texel : a_Texels)
    {
        // The mask starts with alpha bits alone, so colours never enter it; one alpha below 255
        // clears a bit for good.
        alphas &= texel;
    }
    return alphas == 0xFF000000u;
}

void Decode(const std::vector<uint8_t>& a_Memory, const ChainLayout& a_Layout, const uint32_t* a_Palette,
            DecodedTexture& a_Texture)
{
    size_t texelCount = 0;
    size_t firstTexel[kMaxLevels] = {};
    for (int level = 0; level < a_Layout.m_LevelCount; ++level)
    {
        firstTexel[level] = texelCount;
        texelCount += a_Layout.m_Present[level] ? PaddedTexels(a_Layout, level) : 0;
    }
    // Sized once, before the levels take pointers into it: growing it later could move the texels
    // and leave those pointers dangling.
    a_Texture.m_Texels.resize(texelCount);
    for (int level = 0; level < a_Layout.m_LevelCount; ++level)
    {
        if (!a_Layout.m_Present[level])
        {
            continue;
        }
        const int width = a_Layout.m_Width[level];
        const uint8_t* source = a_Memory.data() + a_Texture.m_Start + a_Layout.m_MemoryOffset[level];
        uint32_t* row = a_Texture.m_Texels.data() + firstTexel[level];
        for (int y = 0; y < a_Layout.m_Height[level]; ++y)
        {
            DecodeTexels(a_Texture.m_Info.format, source, width, a_Palette, row);
            row[width] = row[0];
            source += width * a_Layout.m_BytesPerTexel;
            row += width + 1;
        }
        const uint32_t* first = a_Texture.m_Texels.data() + firstTexel[level];
        // After the loop, row stands on the extra row. Copying width + 1 texels also fills the
        // corner, which the last texel needs when it wraps both ways.
        std::copy(first, first + width + 1, row);
    }
    a_Texture.m_LevelCount = a_Layout.m_LevelCount;
    a_Texture.m_LargestSide = 256 >> a_Texture.m_Info.largeLod;
    for (int level = 0; level < a_Layout.m_LevelCount; ++level)
    {
        // A level left out borrows its neighbour's texels, size and masks, and also its index as
        // the shift, so that coordinates fit the level really read.
        const int source = NearestPresentLevel(a_Layout, level);
        DecodedLevel& decoded = a_Texture.m_Levels[level];
        decoded.m_Texels = a_Texture.m_Texels.data() + firstTexel[source];
        decoded.m_Width = a_Layout.m_Width[source];
        decoded.m_Height = a_Layout.m_Height[source];
        decoded.m_Stride = decoded.m_Width + 1;
        decoded.m_WidthMask = static_cast<uint32_t>(decoded.m_Width - 1);
        decoded.m_HeightMask = static_cast<uint32_t>(decoded.m_Height - 1);
        decoded.m_CoordinateShift = source;
    }
    // A chain of 565 texels is opaque and packs without a look at its texels.
    const bool from565 = a_Texture.m_Info.format == GR_TEXFMT_RGB_565;
    a_Texture.m_Opaque = from565 || AllOpaque(a_Texture.m_Texels);
    // A 565 colour is opaque: only an opaque chain can be packed. Every chain that can is
    // packed, small ones too: the fused kernel fetches a 565 texel pair in one load.
    const bool packable =
        from565 || (a_Texture.m_Opaque &&
                    std::all_of(a_Texture.m_Texels.begin(), a_Texture.m_Texels.end(),
                                [](uint32_t a_Texel) { return Argb565(Pack565(a_Texel)) == a_Texel; }));
    if (packable)
    {
        // The padding is packed too, so a texel has the same index in both arrays and one stride
        // serves either.
        a_Texture.m_Texels565.resize(texelCount);
        std::transform(a_Texture.m_Texels.begin(), a_Texture.m_Texels.end(), a_Texture.m_Texels565.begin(),
                       Pack565);
    }
}

// Whether a palettised texture decoded with a_Texture's table reads the same colours from
// a_Palette, whose download a_PaletteSerial counts.
bool SamePalette(DecodedTexture& a_Texture, const uint32_t* a_Palette, uint32_t a_PaletteSerial)
{
    if (a_Texture.m_PaletteSerial != a_PaletteSerial &&
        !std::equal(a_Texture.m_Palette.begin(), a_Texture.m_Palette.end(), a_Palette))
    {
        return false;
    }
    // Noting the new serial spares the next request with this table the entry comparison.
    a_Texture.m_PaletteSerial = a_PaletteSerial;
    return true;
}

} // namespace

const DecodedTexture& TextureCache::Empty()
{
    static const DecodedTexture empty = []
    {
        DecodedTexture texture;
        texture.m_Texels.assign(4, 0);
        texture.m_Opaque = false;
        for (DecodedLevel& level : texture.m_Levels)
        {
            level.m_Texels = texture.m_Texels.data();
        }
        // The level pointers survive the return because moving a vector hands over its buffer; a
        // copy would leave them pointing at freed texels.
        return texture;
    }();
    return empty;
}

const DecodedTexture& TextureCache::Get(const std::vector<uint8_t>& a_Memory, FxU32 a_Start, FxU32 a_EvenOdd,
                                        const GrTexInfo& a_Info, const uint32_t* a_Palette,
                                        uint32_t a_PaletteSerial)
{
    const auto found = m_Entries.find(a_Start);
    if (found != m_Entries.end() && SameChain(*found->second, a_EvenOdd, a_Info) &&
        (!UsesPalette(a_Info.format) || SamePalette(*found->second, a_Palette, a_PaletteSerial)))
    {
        return *found->second;
    }
    ChainLayout layout;
    // The start is compared first because the unsigned subtraction would wrap for a start beyond
    // the memory.
    if (!MakeChainLayout(a_Info, a_EvenOdd, layout) || a_Start > a_Memory.size() ||
        layout.m_MemoryBytes > a_Memory.size() - a_Start)
    {
        return Empty();
    }
    // Must precede the insertion: emplace would keep an old entry with the same start, and
    // Invalidate's search relies on disjoint ranges.
    Invalidate(a_Start, a_Start + layout.m_MemoryBytes);
    auto texture = std::make_unique<DecodedTexture>();
    texture->m_Start = a_Start;
    texture->m_End = a_Start + layout.m_MemoryBytes;
    texture->m_EvenOdd = a_EvenOdd;
    texture->m_Info = a_Info;
    texture->m_Info.data = nullptr;
    texture->m_PaletteSerial = a_PaletteSerial;
    if (UsesPalette(a_Info.format))
    {
        texture->m_Palette.assign(a_Palette, a_Palette + kPaletteEntries);
    }
    Decode(a_Memory, layout, a_Palette, *texture);
    return *m_Entries.emplace(a_Start, std::move(texture)).first->second;
}

void TextureCache::Invalidate(uint32_t a_Start, uint32_t a_End)
{
    // As ranges are disjoint, only the entry just before a_Start can reach into it. With [0, 100)
    // and [200, 300) held, invalidating [50, 250) finds 200, steps back because 100 > 50, and sets
    // both aside.
    auto entry = m_Entries.lower_bound(a_Start);
    if (entry != m_Entries.begin() && std::prev(entry)->second->m_End > a_Start)
    {
        --entry;
    }
    while (entry != m_Entries.end() && entry->first < a_End)
    {
        m_Stale.push_back(std::move(entry->second));
        entry = m_Entries.erase(entry);
    }
}

} // namespace glide
