// Texture units: perspective-correct coordinates, level of detail, texel fetch with
// point or bilinear filtering, clamp or wrap, and the texture combine.
#include "glide/Combine.h"
#include "glide/PixelMath.h"
#include "glide/Stages.h"

#include <algorithm>

namespace glide
{
namespace
{

// Level-0 texel coordinates with 8 fraction bits, perspective-correct at the ends of
// each group of eight pixels and linear within it; the level of detail per group.
template <bool kWithLod> void Coordinates(const TmuContext& a_Tmu, Chunk& a_Chunk, int a_Index)
{
    const FastTmu& numbers = a_Tmu.m_Numbers;
    int32_t* u = a_Chunk.m_U[a_Index];
    int32_t* v = a_Chunk.m_V[a_Index];
    int32_t* lod = a_Chunk.m_Lod[a_Index];
    constexpr int32_t kGroup = 1 << kGroupShift;
    for (int32_t first = 0; first < a_Chunk.m_Count; first += kGroup)
    {
        int32_t firstU = 0, firstV = 0, nextU = 0, nextV = 0;
        ExactCoordinates(numbers, first, firstU, firstV);
        // The end of one group is computed at the same pixel as the start of the next, so
        // neighbouring groups meet. For the last group this point may lie past the end of the
        // span; it is used just to find the step.
        ExactCoordinates(numbers, first + kGroup, nextU, nextV);
        const int32_t stepU = GroupStep(firstU, nextU);
        const int32_t stepV = GroupStep(firstV, nextV);
        // The last group may be short: a count of 20 gives groups at 0, 8 and 16, the last with
        // four pixels.
        for (int32_t i = 0; i < std::min(kGroup, a_Chunk.m_Count - first); ++i)
        {
            u[first + i] = firstU + stepU * i;
            v[first + i] = firstV + stepV * i;
        }
    }
    if constexpr (kWithLod)
    {
        const float firstX = static_cast<float>(a_Chunk.m_X) + 0.5f;
        // The variable group is the offset of the group's first pixel, not a group number. All
        // pixels of a group share one level of detail, so the mip level can change only between
        // groups.
        for (int group = 0; group < a_Chunk.m_Count; group += 8)
        {
            std::fill_n(lod + group, std::min(8, a_Chunk.m_Count - group), GroupLod(numbers, firstX, group));
        }
    }
}

// A texel coordinate of the level with 8 fraction bits: in clamping, held within
// [0, a_Mask << 8 | a_Fraction], where a_Fraction is 255 for point sampling and 0 for
// bilinear, so that the last column is weighed alone.
template <bool kClamp> int32_t Held(int32_t a_Texel, uint32_t a_Mask, int32_t a_Fraction)
{
    if constexpr (kClamp)
    {
        // For a level 256 texels wide the mask is 255, so the upper limit is 65535 for point
        // sampling and 65280 for bilinear. Without clamping the coordinate goes through unchanged
        // and the masks in TexelAt wrap it.
        return std::clamp(a_Texel, 0, static_cast<int32_t>(a_Mask << 8) | a_Fraction);
    }
    return a_Texel;
}

// The texel at a coordinate's whole part, wrapping.
const uint32_t* TexelAt(const DecodedLevel& a_Level, int32_t a_U, int32_t a_V)
{
    // Masking wraps correctly only if the mask is a power of two less one. Negative coordinates
    // wrap too: -1 >> 8 is -1, and with a mask of 255 that selects column 255.
    const uint32_t x = static_cast<uint32_t>(a_U >> 8) & a_Level.m_WidthMask;
    const uint32_t y = static_cast<uint32_t>(a_V >> 8) & a_Level.m_HeightMask;
    return a_Level.m_Texels + y * static_cast<uint32_t>(a_Level.m_Stride) + x;
}

template <bool kClampS, bool kClampT>
uint32_t SamplePoint(const DecodedLevel& a_Level, int32_t a_U, int32_t a_V)
{
    return *TexelAt(a_Level, Held<kClampS>(a_U, a_Level.m_WidthMask, 255),
                    Held<kClampT>(a_V, a_Level.m_HeightMask, 255));
}

// The texel at the point and its right, lower and lower-right neighbours weighed with
// 6-bit fractions, across then down: (top * (64 - fy) + bottom * fy) >> 12 per
// channel, exact in integers.
template <bool kClampS, bool kClampT>
uint32_t SampleBilinear(const DecodedLevel& a_Level, int32_t a_U, int32_t a_V)
{
    // Taking off 128, half a texel, puts the sample relative to texel centres: a coordinate of
    // 128, the middle of texel 0, becomes 0 and weighs that texel alone.
    const int32_t u = Held<kClampS>(a_U - 128, a_Level.m_WidthMask, 0);
    const int32_t v = Held<kClampT>(a_V - 128, a_Level.m_HeightMask, 0);
    const uint32_t* upper = TexelAt(a_Level, u, v);
    // The neighbours are reached by plain pointer steps, without wrapping. A level therefore needs
    // a readable column and row beyond its masks, holding the wrapped texels if the texture
    // repeats. They are read even when their weight is 0.
    const uint32_t* lower = upper + a_Level.m_Stride;
    const uint32_t fx = static_cast<uint32_t>(u >> 2) & 63;
    const uint32_t fy = static_cast<uint32_t>(v >> 2) & 63;
    uint32_t texel = 0;
    for (const uint32_t shift : {0u, 8u, 16u, 24u})
    {
        const auto channel = [shift](uint32_t a_Texel) { return (a_Texel >> shift) & 255; };
        const uint32_t top = channel(upper[0]) * (64 - fx) + channel(upper[1]) * fx;
        const uint32_t bottom = channel(lower[0]) * (64 - fx) + channel(lower[1]) * fx;
        // The weights of both directions multiply to 64 * 64 = 4096, which the shift by 12 takes
        // out again. Halfway between 100 and 200 (fx 32, fy 0) top is 9600, times 64 is 614400,
        // and the result is 150. The largest sum, 255 * 4096, fits easily in 32 bits.
        texel |= ((top * (64 - fy) + bottom * fy) >> 12) << shift;
    }
    return texel;
}

template <FilterChoice kFilter, bool kClampS, bool kClampT, bool kMipMapped>
void Fetch(const TmuContext& a_Tmu, Chunk& a_Chunk, int a_Index)
{
    const DecodedTexture& texture = *a_Tmu.m_Texture;
    const int32_t lastLevel = texture.m_LevelCount - 1;
    const int32_t* u = a_Chunk.m_U[a_Index];
    const int32_t* v = a_Chunk.m_V[a_Index];
    const int32_t* lod = a_Chunk.m_Lod[a_Index];
    uint32_t* texel = a_Chunk.m_Texel[a_Index];
    for (int i = 0; i < a_Chunk.m_Count; ++i)
    {
        // Pixels that have already failed are not fetched, so their m_Texel entry keeps whatever
        // it held. Later stages may compute with it, but WriteColor skips such pixels. The stage
        // that sets m_Pass must have run before this one.
        if (a_Chunk.m_Pass[i] == 0)
        {
            continue;
        }
        int32_t level = 0;
        if constexpr (kMipMapped)
        {
            level = NearestLevel(lod[i], lastLevel);
        }
        const DecodedLevel& decoded = texture.m_Levels[level];
        // The coordinates are in level-0 texels; the shift scales them to the chosen level and
        // keeps 8 fraction bits. With a shift of 1, 2560 (texel 10) becomes 1280 (texel 5).
        const int32_t pixelU = u[i] >> decoded.m_CoordinateShift;
        const int32_t pixelV = v[i] >> decoded.m_CoordinateShift;
        bool bilinear = kFilter == FilterChoice::Bilinear;
        if constexpr (kFilter == FilterChoice::ByLod)
        {
            // A positive level of detail counts as minifying, zero or less as magnifying. This
            // reads m_Lod even without mip mapping, so ByLod needs the coordinates stage that
            // computes it.
            bilinear = lod[i] > 0 ? a_Tmu.m_MinifyBilinear : a_Tmu.m_MagnifyBilinear;
        }
        texel[i] = bilinear ? SampleBilinear<kClampS, kClampT>(decoded, pixelU, pixelV)
                            : SamplePoint<kClampS, kClampT>(decoded, pixelU, pixelV);
    }
}

// The last of three steps, after SelectFetch and SelectFetchClamp, that turn run-time settings
// into template arguments. Together they reach 24 versions of Fetch, so the pixel loop does not
// test the clamp or mip-map settings.
template <FilterChoice kFilter, bool kClampS, bool kClampT> TmuStageFn SelectFetchLevels(bool a_MipMapped)
{
    return a_MipMapped ? Fetch<kFilter, kClampS, kClampT, true> : Fetch<kFilter, kClampS, kClampT, false>;
}

template <FilterChoice kFilter> TmuStageFn SelectFetchClamp(bool a_ClampS, bool a_ClampT, bool a_MipMapped)
{
    if (a_ClampS)
    {
        return a_ClampT ? SelectFetchLevels<kFilter, true, true>(a_MipMapped)
                        : SelectFetchLevels<kFilter, true, false>(a_MipMapped);
    }
    return a_ClampT ? SelectFetchLevels<kFilter, false, true>(a_MipMapped)
                    : SelectFetchLevels<kFilter, false, false>(a_MipMapped);
}

void CombineMultiply(const TmuContext& a_Tmu, Chunk& a_Chunk, int a_Index)
{
    uint32_t* texel = a_Chunk.m_Texel[a_Index];
    for (int i = 0; i < a_Chunk.m_Count; ++i)
    {
        // The unit's own texel is replaced in place by its product with the upstream value, so
        // Fetch must have run for this unit and m_Upstream must be filled.
        texel[i] = Modulate(texel[i], a_Tmu.m_Upstream[i]);
    }
}

int DetailFactor(const TmuContext& a_Tmu, int32_t a_Lod)
{
    // The difference is in 1/256 of a level. Limiting it to 4096 before the shift and the
    // multiplication bounds the product: 4096 * 255 leaves room in an int for a scale of up to 11.
    const int difference = std::clamp(a_Tmu.m_DetailBias * 256 - a_Lod, -4096, 4096);
    // With a bias of 2, a level of detail of 300 and a scale of 0, the difference is 212 and the
    // factor 212 * 255 >> 8 = 211. Negative differences end at 0. m_DetailMax must not be
    // negative, as std::clamp needs ordered bounds.
    return std::clamp(((difference << a_Tmu.m_DetailScale) * 255) >> 8, 0, a_Tmu.m_DetailMax);
}

void CombineGeneral(const TmuContext& a_Tmu, Chunk& a_Chunk, int a_Index)
{
    uint32_t* texel = a_Chunk.m_Texel[a_Index];
    const int32_t* lod = a_Chunk.m_Lod[a_Index];
    for (int i = 0; i < a_Chunk.m_Count; ++i)
    {
        // Both inputs are copied before the loop's last statement overwrites texel[i], so each
        // channel sees the unmodified pixel.
        const uint32_t local = texel[i];
        const uint32_t other = a_Tmu.m_Upstream[i];
        const int localAlpha = static_cast<int>(Alpha(local));
        const int otherAlpha = static_cast<int>(Alpha(other));
        // Without m_NeedsLod, the level of detail may not have been computed for this chunk, so
        // m_Lod is not read and both values are 0.
        const int lodFraction = a_Tmu.m_NeedsLod ? lod[i] & 255 : 0;
        const int detail = a_Tmu.m_NeedsLod ? DetailFactor(a_Tmu, lod[i]) : 0;
        const auto channel = [&](const CombineSetting& a_Setting, uint32_t a_Shift)
        {
            return static_cast<uint32_t>(CombineChannel(a_Setting, static_cast<int>((local >> a_Shift) & 255),
                                                        static_cast<int>((other >> a_Shift) & 255),
                                                        localAlpha, otherAlpha, detail, lodFraction));
        };
        // Alpha is combined by its own setting from bits 24 to 31; the three colour channels share
        // the other setting.
        texel[i] = MakeArgb(channel(a_Tmu.m_AlphaCombine, 24), channel(a_Tmu.m_RgbCombine, 16),
                            channel(a_Tmu.m_RgbCombine, 8), channel(a_Tmu.m_RgbCombine, 0));
    }
}

} // namespace

TmuStageFn SelectCoordinates(bool a_WithLod)
{
    return a_WithLod ? Coordinates<true> : Coordinates<false>;
}

TmuStageFn SelectFetch(FilterChoice a_Filter, bool a_ClampS, bool a_ClampT, bool a_MipMapped)
{
    switch (a_Filter)
    {
    case FilterChoice::Point:
        return SelectFetchClamp<FilterChoice::Point>(a_ClampS, a_ClampT, a_MipMapped);
    case FilterChoice::Bilinear:
        return SelectFetchClamp<FilterChoice::Bilinear>(a_ClampS, a_ClampT, a_MipMapped);
    default:
        return SelectFetchClamp<FilterChoice::ByLod>(a_ClampS, a_ClampT, a_MipMapped);
    }
}

TmuStageFn SelectTmuCombine(CombineForm a_Form)
{
    switch (a_Form)
    {
    case CombineForm::LocalTimesOther:
        return CombineMultiply;
    case CombineForm::General:
        return CombineGeneral;
    default:
        // The result has to be tested for null before it is called; for these forms there is no
        // stage to run.
        return nullptr;
    }
}

} // namespace glide
