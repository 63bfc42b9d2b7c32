/*
 * Turns texels of the Glide texture formats into 0xAARRGGBB words and works out where each level
 * of a mip-map chain lies, in the supplied data and in texture memory. MakeChainLayout checks the
 * texture's description, relying on BytesPerTexel to give 0 for a format it doesn't know.
 * DecodeTexels makes no such check and decodes any format it doesn't list as AP_88, so the format
 * has to be checked before. Formats of 16 bits without a palette go through tables filled at first
 * use; palette formats look up the caller's palette each time.
 */
#include "glide/TexelFormats.h"

#include "glide/PixelMath.h"

#include <algorithm>
#include <iterator>

namespace glide
{
namespace
{

uint16_t Read16(const uint8_t* a_Texel)
{
    // Puts the bytes together low byte first, whatever the host's byte order, and works at odd
    // addresses too.
    return static_cast<uint16_t>(a_Texel[0] | (a_Texel[1] << 8));
}

// One texel of each format as 0xAARRGGBB.
uint32_t Rgb332(uint32_t a_Texel)
{
    // Scales each field to 0..255: a red of 4 gives 4 * 255 / 7 = 145, a blue of 1 gives 85. Red
    // is not masked, so the texel must not exceed 0xFF.
    return MakeArgb(255, (a_Texel >> 5) * 255 / 7, ((a_Texel >> 2) & 7) * 255 / 7, (a_Texel & 3) * 85);
}

uint32_t AlphaIntensity44(uint32_t a_Texel)
{
    const uint32_t intensity = Expand4(a_Texel & 0xF);
    return MakeArgb(Expand4(a_Texel >> 4), intensity, intensity, intensity);
}

uint32_t Argb1555(uint32_t a_Texel)
{
    return MakeArgb((a_Texel & 0x8000) != 0 ? 255 : 0, Expand5((a_Texel >> 10) & 0x1F),
                    Expand5((a_Texel >> 5) & 0x1F), Expand5(a_Texel & 0x1F));
}

uint32_t Argb4444(uint32_t a_Texel)
{
    return MakeArgb(Expand4(a_Texel >> 12), Expand4((a_Texel >> 8) & 0xF), Expand4((a_Texel >> 4) & 0xF),
                    Expand4(a_Texel & 0xF));
}

uint32_t AlphaIntensity88(uint32_t a_Texel)
{
    const uint32_t intensity = a_Texel & 0xFF;
    return MakeArgb(a_Texel >> 8, intensity, intensity, intensity);
}

// A row of a_Count texels of a_Bytes bytes each, the format's decoding chosen once for the
// row rather than for every texel (each caller's own a_Decode, inlined).
template <int a_Bytes, typename Decode>
void DecodeRow(const uint8_t* a_Source, int a_Count, uint32_t* a_Destination, Decode a_Decode)
{
    for (int i = 0; i < a_Count; ++i)
    {
        // a_Bytes is a template argument, so the choice between one and two bytes is made at
        // compile time. The source must hold a_Count * a_Bytes bytes.
        a_Destination[i] =
            a_Decode(a_Bytes == 1 ? uint32_t{a_Source[i]} : uint32_t{Read16(a_Source + 2 * i)});
    }
}

// Every value of a 16-bit format without palette decoded once, at the format's first use: a
// texel of it is then one look-up.
template <typename Decode> struct DecodedValues
{
    // Runs the decoder over all 65536 values, so one table takes 256 KB.
    explicit DecodedValues(Decode a_Decode)
    {
        for (uint32_t texel = 0; texel < std::size(m_Argb); ++texel)
        {
            m_Argb[texel] = a_Decode(texel);
        }
    }
    uint32_t m_Argb[65536];
};

template <typename Decode>
void DecodeRow16(const uint8_t* a_Source, int a_Count, uint32_t* a_Destination, Decode a_Decode)
{
    // Each lambda has a type of its own, so each format calling this gets its own table. It is
    // filled once, which C++ guarantees even with several threads arriving together. A decoder
    // used here must depend on the texel alone: a palette would be frozen as it was at the first
    // call.
    static const DecodedValues<Decode> values(a_Decode);
    DecodeRow<2>(a_Source, a_Count, a_Destination, [](uint32_t a_Texel) { return values.m_Argb[a_Texel]; });
}

int LevelWidth(int a_Side, GrAspectRatio_t a_Aspect)
{
    // Each step past 1x1 halves the width, and LevelHeight does the same in the other direction,
    // so at most one side shrinks. Two steps take 256 to 64; three steps take 2 to 0, which is
    // raised to 1.
    const int narrowing = a_Aspect - GR_ASPECT_1x1;
    return narrowing > 0 ? std::max(a_Side >> narrowing, 1) : a_Side;
}

int LevelHeight(int a_Side, GrAspectRatio_t a_Aspect)
{
    const int narrowing = GR_ASPECT_1x1 - a_Aspect;
    return narrowing > 0 ? std::max(a_Side >> narrowing, 1) : a_Side;
}

bool IsLevelChosen(GrLOD_t a_Lod, FxU32 a_EvenOdd)
{
    // Goes by the parity of the level's own number, not its place in the chain: a chain that
    // starts at an odd level has an odd level first.
    return (a_EvenOdd & (a_Lod % 2 == 0 ? GR_MIPMAPLEVELMASK_EVEN : GR_MIPMAPLEVELMASK_ODD)) != 0;
}

} // namespace

int BytesPerTexel(GrTextureFormat_t a_Format)
{
    switch (a_Format)
    {
    case GR_TEXFMT_RGB_332:
    case GR_TEXFMT_ALPHA_8:
    case GR_TEXFMT_INTENSITY_8:
    case GR_TEXFMT_ALPHA_INTENSITY_44:
    case GR_TEXFMT_P_8:
        return 1;
    case GR_TEXFMT_ARGB_8332:
    case GR_TEXFMT_RGB_565:
    case GR_TEXFMT_ARGB_1555:
    case GR_TEXFMT_ARGB_4444:
    case GR_TEXFMT_ALPHA_INTENSITY_88:
    case GR_TEXFMT_AP_88:
        return 2;
    default:
        return 0;
    }
}

bool UsesPalette(GrTextureFormat_t a_Format)
{
    return a_Format == GR_TEXFMT_P_8 || a_Format == GR_TEXFMT_AP_88;
}

bool MakeChainLayout(const GrTexInfo& a_Info, FxU32 a_EvenOdd, ChainLayout& a_Layout)
{
    // Reset first, so that a description refused by the checks below leaves an empty layout.
    a_Layout = ChainLayout{};
    // Level numbers grow as the levels shrink: 0 has a side of 256 and 8 a side of 1, which is why
    // largeLod must be the smaller number.
    const bool lodsValid =
        a_Info.largeLod >= GR_LOD_256 && a_Info.smallLod <= GR_LOD_1 && a_Info.largeLod <= a_Info.smallLod;
    const bool aspectValid = a_Info.aspectRatio >= GR_ASPECT_8x1 && a_Info.aspectRatio <= GR_ASPECT_1x8;
    const int bytesPerTexel = BytesPerTexel(a_Info.format);
    if (!lodsValid || !aspectValid || bytesPerTexel == 0 || (a_EvenOdd & ~GR_MIPMAPLEVELMASK_BOTH) != 0)
    {
        return false;
    }
    a_Layout.m_LevelCount = a_Info.smallLod - a_Info.largeLod + 1;
    a_Layout.m_BytesPerTexel = bytesPerTexel;
    uint32_t dataOffset = 0;
    for (int level = 0; level < a_Layout.m_LevelCount; ++level)
    {
        const GrLOD_t lod = a_Info.largeLod + level;
        const int side = 256 >> lod;
        a_Layout.m_Width[level] = LevelWidth(side, a_Info.aspectRatio);
        a_Layout.m_Height[level] = LevelHeight(side, a_Info.aspectRatio);
        a_Layout.m_Present[level] = IsLevelChosen(lod, a_EvenOdd);
        // The data offset counts every level, the memory offset just those chosen. For levels of
        // 65536, 16384 and 4096 bytes with the middle one not chosen, the data offsets are 0,
        // 65536 and 81920, the memory offsets 0, 65536 and 65536, and the total is 69632.
        a_Layout.m_DataOffset[level] = dataOffset;
        a_Layout.m_MemoryOffset[level] = a_Layout.m_MemoryBytes;
        dataOffset += a_Layout.LevelBytes(level);
        if (a_Layout.m_Present[level])
        {
            a_Layout.m_MemoryBytes += a_Layout.LevelBytes(level);
        }
    }
    // Also false when the mask chooses none of the chain's levels; the layout is then filled in
    // but takes no memory.
    return a_Layout.m_MemoryBytes > 0;
}

void DecodeTexels(GrTextureFormat_t a_Format, const uint8_t* a_Source, int a_Count, const uint32_t* a_Palette,
                  uint32_t* a_Destination)
{
    // Drops the palette entry's top byte, as alpha comes from elsewhere. The index mask lets AP_88
    // pass its whole 16-bit texel. The palette needs 256 entries for the two palette formats and
    // is not read for others.
    const auto palette = [a_Palette](uint32_t a_Index) { return a_Palette[a_Index & 0xFF] & 0x00FFFFFFu; };
    switch (a_Format)
    {
    case GR_TEXFMT_RGB_332:
        return DecodeRow<1>(a_Source, a_Count, a_Destination,
                            [](uint32_t a_Texel) { return Rgb332(a_Texel); });
    case GR_TEXFMT_ALPHA_8:
        return DecodeRow<1>(a_Source, a_Count, a_Destination,
                            [](uint32_t a_Texel) { return MakeArgb(a_Texel, 255, 255, 255); });
    case GR_TEXFMT_INTENSITY_8:
        return DecodeRow<1>(a_Source, a_Count, a_Destination,
                            [](uint32_t a_Texel) { return MakeArgb(255, a_Texel, a_Texel, a_Texel); });
    case GR_TEXFMT_ALPHA_INTENSITY_44:
        return DecodeRow<1>(a_Source, a_Count, a_Destination,
                            [](uint32_t a_Texel) { return AlphaIntensity44(a_Texel); });
    case GR_TEXFMT_P_8:
        return DecodeRow<1>(a_Source, a_Count, a_Destination,
                            [&](uint32_t a_Texel) { return 0xFF000000u | palette(a_Texel); });
    case GR_TEXFMT_ARGB_8332:
        // The high byte is alpha and the low byte an RGB 332 texel. It is masked first because
        // Rgb332 does not mask its red field.
        return DecodeRow16(a_Source, a_Count, a_Destination,
                           [](uint32_t a_Texel)
                           { return (Rgb332(a_Texel & 0xFF) & 0x00FFFFFFu) | ((a_Texel >> 8) << 24); });
    case GR_TEXFMT_RGB_565:
        return DecodeRow16(a_Source, a_Count, a_Destination,
                           [](uint32_t a_Texel) { return Argb565(a_Texel); });
    case GR_TEXFMT_ARGB_1555:
        return DecodeRow16(a_Source, a_Count, a_Destination,
                           [](uint32_t a_Texel) { return Argb1555(a_Texel); });
    case GR_TEXFMT_ARGB_4444:
        return DecodeRow16(a_Source, a_Count, a_Destination,
                           [](uint32_t a_Texel) { return Argb4444(a_Texel); });
    case GR_TEXFMT_ALPHA_INTENSITY_88:
        return DecodeRow16(a_Source, a_Count, a_Destination,
                           [](uint32_t a_Texel) { return AlphaIntensity88(a_Texel); });
    default: // GR_TEXFMT_AP_88
        return DecodeRow<2>(a_Source, a_Count, a_Destination,
                            [&](uint32_t a_Texel) { return ((a_Texel >> 8) << 24) | palette(a_Texel); });
    }
}

} // namespace glide
