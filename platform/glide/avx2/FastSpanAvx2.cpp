// The fused span kernel for processors with 256-bit integer vectors: eight pixels per
// step, with the same arithmetic as the general pipeline so that both draw the same
// pixels. 32-bit texels are filtered two pixels to a vector, 565 texels (half the
// memory) one channel of eight pixels at a time; either way they stay in 16-bit
// channels until the combine. The rest works one pixel to a lane. Built with AVX2
// enabled; called only where the processor has it.
#include "glide/FastSpan.h"

#include <immintrin.h>

namespace glide
{
namespace
{

using Ints = __m256i;
using Floats = __m256;

Ints Splat(int32_t a_Value)
{
    return _mm256_set1_epi32(a_Value);
}

Floats Splat(float a_Value)
{
    return _mm256_set1_ps(a_Value);
}

// The pixel numbers of the group from a_First as floats.
Floats PixelIndices(int32_t a_First)
{
    return _mm256_add_ps(Splat(static_cast<float>(a_First)), _mm256_setr_ps(0, 1, 2, 3, 4, 5, 6, 7));
}

// a + step * i per lane.
Floats Along(float a_Start, float a_Step, Floats a_Index)
{
    return _mm256_add_ps(Splat(a_Start), _mm256_mul_ps(Splat(a_Step), a_Index));
}

// Colours 0xAARRGGBB as two halves of 16-bit lanes: 0x00RR00BB and 0x00AA00GG.
Ints RedBlue(Ints a_Colors)
{
    return _mm256_and_si256(a_Colors, Splat(0x00FF00FF));
}

Ints AlphaGreen(Ints a_Colors)
{
    return _mm256_and_si256(_mm256_srli_epi32(a_Colors, 8), Splat(0x00FF00FF));
}

Ints Join(Ints a_RedBlue, Ints a_AlphaGreen)
{
    return _mm256_or_si256(a_RedBlue, _mm256_slli_epi32(a_AlphaGreen, 8));
}

// A lerp weight w (0..256 per lane) in both 16-bit halves of each lane, and 256 - w.
struct Weights
{
    Ints m_Weight;
    Ints m_Inverse;
};

Weights MakeWeights(Ints a_Weight)
{
    const Ints weight = _mm256_or_si256(a_Weight, _mm256_slli_epi32(a_Weight, 16));
    return {weight, _mm256_sub_epi16(Splat(0x01000100), weight)};
}

// Colours kept apart in their two halves between steps, so that a chain of steps
// splits and joins them once.
struct Channels
{
    Ints m_RedBlue;
    Ints m_AlphaGreen;
};

Channels Split(Ints a_Colors)
{
    return {RedBlue(a_Colors), AlphaGreen(a_Colors)};
}

Ints Join(const Channels& a_Channels)
{
    return Join(a_Channels.m_RedBlue, a_Channels.m_AlphaGreen);
}

// (a * (256 - w) + b * w) >> 8 per channel.
Ints LerpHalf(Ints a_A, Ints a_B, const Weights& a_Weights)
{
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(a_A, a_Weights.m_Inverse),
                                              _mm256_mullo_epi16(a_B, a_Weights.m_Weight)),
                             8);
}

Channels Lerp(const Channels& a_A, const Channels& a_B, const Weights& a_Weights)
{
    return {LerpHalf(a_A.m_RedBlue, a_B.m_RedBlue, a_Weights),
            LerpHalf(a_A.m_AlphaGreen, a_B.m_AlphaGreen, a_Weights)};
}

Ints Lerp(Ints a_A, Ints a_B, const Weights& a_Weights)
{
    return Join(Lerp(Split(a_A), Split(a_B), a_Weights));
}

Ints Lerp(Ints a_A, Ints a_B, Ints a_Weight)
{
    return Lerp(a_A, a_B, MakeWeights(a_Weight));
}

// a * b / 255 rounded per channel: t = a * b + 128, (t + (t >> 8)) >> 8.
Ints Multiply16(Ints a_A, Ints a_B)
{
    // (t + (t >> 8)) >> 8 is (t * 257) >> 16 for every t below 65536.
    const Ints product = _mm256_add_epi16(_mm256_mullo_epi16(a_A, a_B), Splat(0x00800080));
    return _mm256_mulhi_epu16(product, Splat(0x01010101));
}

Channels Modulate(const Channels& a_A, const Channels& a_B)
{
    return {Multiply16(a_A.m_RedBlue, a_B.m_RedBlue), Multiply16(a_A.m_AlphaGreen, a_B.m_AlphaGreen)};
}

Ints Modulate(Ints a_A, Ints a_B)
{
    return Join(Modulate(Split(a_A), Split(a_B)));
}

Ints Argb565(Ints a_Pixels)
{
    const Ints red = _mm256_srli_epi32(a_Pixels, 11);
    const Ints green = _mm256_and_si256(_mm256_srli_epi32(a_Pixels, 5), Splat(0x3F));
    const Ints blue = _mm256_and_si256(a_Pixels, Splat(0x1F));
    const Ints red8 = _mm256_or_si256(_mm256_slli_epi32(red, 3), _mm256_srli_epi32(red, 2));
    const Ints green8 = _mm256_or_si256(_mm256_slli_epi32(green, 2), _mm256_srli_epi32(green, 4));
    const Ints blue8 = _mm256_or_si256(_mm256_slli_epi32(blue, 3), _mm256_srli_epi32(blue, 2));
    return _mm256_or_si256(
        _mm256_or_si256(Splat(static_cast<int32_t>(0xFF000000u)), _mm256_slli_epi32(red8, 16)),
        _mm256_or_si256(_mm256_slli_epi32(green8, 8), blue8));
}

Ints Pack565(Ints a_Colors)
{
    return _mm256_or_si256(_mm256_or_si256(_mm256_and_si256(_mm256_srli_epi32(a_Colors, 8), Splat(0xF800)),
                                           _mm256_and_si256(_mm256_srli_epi32(a_Colors, 5), Splat(0x07E0))),
                           _mm256_and_si256(_mm256_srli_epi32(a_Colors, 3), Splat(0x001F)));
}

// Eight 32-bit lanes holding 16-bit values to eight 16-bit values.
__m128i Narrow(Ints a_Values)
{
    const Ints packed = _mm256_packus_epi32(a_Values, a_Values);
    return _mm256_castsi256_si128(_mm256_permute4x64_epi64(packed, 0x08));
}

__m128i NarrowMask(Ints a_Mask)
{
    const Ints packed = _mm256_packs_epi32(a_Mask, a_Mask);
    return _mm256_castsi256_si128(_mm256_permute4x64_epi64(packed, 0x08));
}

// The first a_Count (fewer than eight) pixels of a group at the row's end, the others
// read as 0. Pixels past the row are neither read nor written: they may be another
// drawing thread's.
[[gnu::noinline]] Ints LoadRowEnd16(const uint16_t* a_Pixels, int a_Count)
{
    alignas(16) uint16_t pixels[8] = {};
    __builtin_memcpy(pixels, a_Pixels, sizeof(uint16_t) * static_cast<size_t>(a_Count));
    return _mm256_cvtepu16_epi32(_mm_load_si128(reinterpret_cast<const __m128i*>(pixels)));
}

[[gnu::noinline]] void StoreRowEnd16(uint16_t* a_Pixels, Ints a_Values, Ints a_Mask, int a_Count)
{
    alignas(16) uint16_t values[8];
    alignas(16) uint16_t selected[8];
    _mm_store_si128(reinterpret_cast<__m128i*>(values), Narrow(a_Values));
    _mm_store_si128(reinterpret_cast<__m128i*>(selected), NarrowMask(a_Mask));
    for (int i = 0; i < a_Count; ++i)
    {
        a_Pixels[i] = selected[i] != 0 ? values[i] : a_Pixels[i];
    }
}

// The group's eight pixels from a_Pixels, a_Count being the pixels left in the row.
[[gnu::always_inline]] inline Ints Load16(const uint16_t* a_Pixels, int a_Count)
{
    if (a_Count < 8)
    {
        return LoadRowEnd16(a_Pixels, a_Count);
    }
    return _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a_Pixels)));
}

// Stores the lanes of a_Values that a_Mask selects, keeping the others; a_Count is the
// pixels left in the row.
[[gnu::always_inline]] inline void Store16(uint16_t* a_Pixels, Ints a_Values, Ints a_Mask, int a_Count)
{
    if (a_Count < 8)
    {
        StoreRowEnd16(a_Pixels, a_Values, a_Mask, a_Count);
        return;
    }
    auto* address = reinterpret_cast<__m128i*>(a_Pixels);
    if (_mm256_movemask_epi8(a_Mask) == -1)
    {
        _mm_storeu_si128(address, Narrow(a_Values));
        return;
    }
    _mm_storeu_si128(address,
                     _mm_blendv_epi8(_mm_loadu_si128(address), Narrow(a_Values), NarrowMask(a_Mask)));
}

Ints Not(Ints a_Mask)
{
    return _mm256_xor_si256(a_Mask, Splat(-1));
}

Ints DepthPasses(int32_t a_Function, Ints a_New, Ints a_Old)
{
    switch (a_Function)
    {
    case 0: // Never.
        return _mm256_setzero_si256();
    case 1: // Less.
        return _mm256_cmpgt_epi32(a_Old, a_New);
    case 2: // Equal.
        return _mm256_cmpeq_epi32(a_New, a_Old);
    case 3: // Less or equal.
        return Not(_mm256_cmpgt_epi32(a_New, a_Old));
    case 4: // Greater.
        return _mm256_cmpgt_epi32(a_New, a_Old);
    case 5: // Not equal.
        return Not(_mm256_cmpeq_epi32(a_New, a_Old));
    case 6: // Greater or equal.
        return Not(_mm256_cmpgt_epi32(a_Old, a_New));
    default: // Always.
        return Splat(-1);
    }
}

// Clamps to [-2^30, 2^30], NaN to 2^30, before conversion to integers.
Ints Coordinate(Floats a_Value)
{
    constexpr float kLimit = 1073741824.0f;
    return _mm256_cvttps_epi32(_mm256_max_ps(_mm256_min_ps(a_Value, Splat(kLimit)), Splat(-kLimit)));
}

constexpr int kGroups = 8; // Groups of eight pixels in a chunk.

// The mip level of every group of a chunk: GroupLod and NearestLevel for eight groups
// at once, with the same operations in the same order.
[[gnu::always_inline]] inline void GroupLevels(const FastTmu& a_Tmu, float a_ChunkFirstX, int32_t* a_Levels)
{
    const Floats offset = _mm256_add_ps(_mm256_setr_ps(0, 8, 16, 24, 32, 40, 48, 56), Splat(3.5f));
    const Floats x = _mm256_add_ps(Splat(a_ChunkFirstX), offset);
    Floats q = Along(a_Tmu.m_Oow, a_Tmu.m_OowStep, offset);
    const Floats du = Along(a_Tmu.m_LodColumnU[0], a_Tmu.m_LodColumnU[1], x);
    const Floats dv = Along(a_Tmu.m_LodColumnV[0], a_Tmu.m_LodColumnV[1], x);
    const Floats column = _mm256_add_ps(_mm256_mul_ps(du, du), _mm256_mul_ps(dv, dv));
    const Floats larger = _mm256_min_ps(_mm256_max_ps(column, Splat(a_Tmu.m_LodRowTerm)), Splat(1e30f));
    q = _mm256_min_ps(_mm256_max_ps(q, Splat(1e-18f)), Splat(1e18f));
    const Ints one = Splat(0x3F800000);
    const Ints numerator = _mm256_sub_epi32(_mm256_castps_si256(larger), one);
    const Ints oow = _mm256_sub_epi32(_mm256_castps_si256(q), one);
    const Ints lod = _mm256_add_epi32(
        _mm256_srai_epi32(_mm256_sub_epi32(_mm256_srai_epi32(numerator, 1), _mm256_slli_epi32(oow, 1)), 15),
        Splat(a_Tmu.m_LodBias));
    const Ints level = _mm256_srai_epi32(_mm256_add_epi32(lod, Splat(128)), 8);
    _mm256_storeu_si256(
        reinterpret_cast<__m256i*>(a_Levels),
        _mm256_min_epi32(_mm256_max_epi32(level, _mm256_setzero_si256()), Splat(a_Tmu.m_LastLevel)));
}

// Texel coordinates of every group of a chunk, its first pixel's and the step per
// pixel: ExactCoordinates and GroupStep for eight groups at once, with the same
// operations in the same order.
struct GroupCoordinates
{
    alignas(32) int32_t m_U[kGroups];
    alignas(32) int32_t m_V[kGroups];
    alignas(32) int32_t m_StepU[kGroups];
    alignas(32) int32_t m_StepV[kGroups];
};

void ExactCoordinates(const FastTmu& a_Tmu, Floats a_Pixel, Ints& a_U, Ints& a_V)
{
    const Floats w = _mm256_div_ps(Splat(a_Tmu.m_Scale), Along(a_Tmu.m_Oow, a_Tmu.m_OowStep, a_Pixel));
    a_U = Coordinate(_mm256_mul_ps(Along(a_Tmu.m_Sow, a_Tmu.m_SowStep, a_Pixel), w));
    a_V = Coordinate(_mm256_mul_ps(Along(a_Tmu.m_Tow, a_Tmu.m_TowStep, a_Pixel), w));
}

Ints GroupStep(Ints a_First, Ints a_AfterLast)
{
    return _mm256_sub_epi32(_mm256_srai_epi32(a_AfterLast, kGroupShift),
                            _mm256_srai_epi32(a_First, kGroupShift));
}

// For the first a_Groups groups; the exact coordinates after a group are the next
// group's first ones, worked out again only after the eighth.
[[gnu::always_inline]] inline void MakeGroupCoordinates(const FastTmu& a_Tmu, int a_Groups,
                                                        GroupCoordinates& a_Coordinates)
{
    const Floats firsts = _mm256_setr_ps(0, 8, 16, 24, 32, 40, 48, 56);
    Ints firstU, firstV, nextU, nextV;
    ExactCoordinates(a_Tmu, firsts, firstU, firstV);
    if (a_Groups == kGroups)
    {
        ExactCoordinates(a_Tmu, _mm256_add_ps(firsts, Splat(8.0f)), nextU, nextV);
    }
    else
    {
        const Ints following = _mm256_setr_epi32(1, 2, 3, 4, 5, 6, 7, 7);
        nextU = _mm256_permutevar8x32_epi32(firstU, following);
        nextV = _mm256_permutevar8x32_epi32(firstV, following);
    }
    _mm256_store_si256(reinterpret_cast<__m256i*>(a_Coordinates.m_U), firstU);
    _mm256_store_si256(reinterpret_cast<__m256i*>(a_Coordinates.m_V), firstV);
    _mm256_store_si256(reinterpret_cast<__m256i*>(a_Coordinates.m_StepU), GroupStep(firstU, nextU));
    _mm256_store_si256(reinterpret_cast<__m256i*>(a_Coordinates.m_StepV), GroupStep(firstV, nextV));
}

// first + step * lane.
Ints Stepped(int32_t a_First, int32_t a_Step)
{
    return _mm256_add_epi32(Splat(a_First),
                            _mm256_mullo_epi32(Splat(a_Step), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)));
}

// Colours of a group as 16-bit channels [b g r a] per pixel: pixels 0 1 | 4 5 in
// m_Low and 2 3 | 6 7 in m_High (by 128-bit half), the order in which the fetch leaves
// them. Texels, their product and the iterated colour meet in this form.
struct Wide
{
    Ints m_Low;
    Ints m_High;
};

Wide ToWide(Ints a_Colors)
{
    const Ints zero = _mm256_setzero_si256();
    return {_mm256_unpacklo_epi8(a_Colors, zero), _mm256_unpackhi_epi8(a_Colors, zero)};
}

Ints ToColors(const Wide& a_Wide)
{
    return _mm256_packus_epi16(a_Wide.m_Low, a_Wide.m_High);
}

// Pack565 of ToColors(a_Wide), channels being at most 255: each channel's top bits
// masked in place, weighed to their places in one multiply-add per pair of channels,
// and each pixel's two pairs added.
Ints Pack565(const Wide& a_Wide)
{
    const Ints topBits = _mm256_set1_epi64x(0x000000F800FC00F8); // [b g r a] words.
    const Ints places = _mm256_set1_epi64x(0x0000080000400001);  // b, g << 6, r << 11.
    const auto weigh = [&](Ints a_Pixels)
    { return _mm256_madd_epi16(_mm256_and_si256(a_Pixels, topBits), places); };
    return _mm256_srli_epi32(_mm256_hadd_epi32(weigh(a_Wide.m_Low), weigh(a_Wide.m_High)), 3);
}

Wide Modulate(const Wide& a_A, const Wide& a_B)
{
    return {Multiply16(a_A.m_Low, a_B.m_Low), Multiply16(a_A.m_High, a_B.m_High)};
}

// The 2 x 2 texels of pixels k and k + 4 of the group, each pixel's upper pair and
// lower pair side by side: 16-byte loads, the lower ones from 8 bytes early (rows are
// at least two texels apart), blended; no shuffles.
template <int kPair>
Ints LoadBlocks(const uint8_t* a_Upper, const uint8_t* a_Lower, const uint32_t* a_Offsets)
{
    const auto rows = [a_Offsets](const uint8_t* a_Row)
    {
        const auto at = [a_Row, a_Offsets](int a_Pixel)
        { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(a_Row + a_Offsets[a_Pixel])); };
        return _mm256_inserti128_si256(_mm256_castsi128_si256(at(kPair)), at(kPair + 4), 1);
    };
    return _mm256_blend_epi32(rows(a_Upper), rows(a_Lower - 8), 0xCC);
}

// Two pixels' texels weighed: regrouped by channel, [ul ur ll lr] for each, the byte
// weights [64 - fx, fx] take each row's pair to 16 bits, the word weights [64 - fy, fy]
// the two rows to 32-bit channels times 4096.
template <int kPair>
Ints WeighPair(const uint8_t* a_Upper, const uint8_t* a_Lower, const uint32_t* a_Offsets, Ints a_Across,
               Ints a_Down)
{
    const Ints byChannel = _mm256_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 0, 4, 8, 12,
                                            1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15);
    const Ints blocks = _mm256_shuffle_epi8(LoadBlocks<kPair>(a_Upper, a_Lower, a_Offsets), byChannel);
    const Ints rows = _mm256_maddubs_epi16(blocks, _mm256_shuffle_epi32(a_Across, kPair * 0x55));
    return _mm256_srli_epi32(_mm256_madd_epi16(rows, _mm256_shuffle_epi32(a_Down, kPair * 0x55)), 12);
}

// A level coordinate of the group (8 fraction bits, less the centre), held in
// [a_Low, a_High].
Ints LevelCoordinate(int32_t a_First, int32_t a_Step, Ints a_Shift, Ints a_Centre, const int32_t& a_Low,
                     const int32_t& a_High)
{
    const Ints coordinate = _mm256_sub_epi32(_mm256_srav_epi32(Stepped(a_First, a_Step), a_Shift), a_Centre);
    return _mm256_min_epi32(_mm256_max_epi32(coordinate, Splat(a_Low)), Splat(a_High));
}

// The 8-bit channels of 565 texels in 16-bit lanes, widened by repeating their top
// bits: the channel's bits at the top of the lane, times the repeat pattern, high half.
Ints Red565(Ints a_Texels)
{
    return _mm256_mulhi_epu16(_mm256_and_si256(a_Texels, _mm256_set1_epi16(static_cast<int16_t>(0xF800))),
                              _mm256_set1_epi16(0x0108));
}

Ints Green565(Ints a_Texels)
{
    return _mm256_mulhi_epu16(_mm256_and_si256(a_Texels, _mm256_set1_epi16(0x07E0)),
                              _mm256_set1_epi16(0x2080));
}

Ints Blue565(Ints a_Texels)
{
    return _mm256_mulhi_epu16(_mm256_slli_epi16(a_Texels, 11), _mm256_set1_epi16(0x0108));
}

// One channel of eight pixels weighed from the 565 blocks of pixels 0 1 | 4 5 and
// 2 3 | 6 7: each row's pair by [64 - fx, fx], then the rows by [64 - fy, fy], to
// 32-bit lanes in pixel order.
Ints WeighChannel(Ints a_Blocks01, Ints a_Blocks23, Ints a_Across01, Ints a_Across23, Ints a_Down)
{
    const Ints rows = _mm256_packus_epi32(_mm256_madd_epi16(a_Blocks01, a_Across01),
                                          _mm256_madd_epi16(a_Blocks23, a_Across23));
    return _mm256_srli_epi32(_mm256_madd_epi16(rows, a_Down), 12);
}

// The filtered texels of a 565 level: decoded to channels in 16-bit lanes, weighed one
// channel at a time, then joined as opaque colours. Each row's pair of texels is one
// 32-bit load: gathered for the eight pixels' upper rows and lower rows, then paired
// up as the blocks [ul ur ll lr] of pixels 0 1 | 4 5 and 2 3 | 6 7.
[[gnu::always_inline]] inline Wide Filter565(const uint8_t* a_Upper, const uint8_t* a_Lower, Ints a_Offsets,
                                             Ints a_FractionX, Ints a_FractionY)
{
    const Ints upper = _mm256_i32gather_epi32(reinterpret_cast<const int*>(a_Upper), a_Offsets, 1);
    const Ints lower = _mm256_i32gather_epi32(reinterpret_cast<const int*>(a_Lower), a_Offsets, 1);
    const Ints blocks01 = _mm256_unpacklo_epi32(upper, lower);
    const Ints blocks23 = _mm256_unpackhi_epi32(upper, lower);
    // [64 - f, f] as words of a lane.
    const auto weights = [](Ints a_Fraction)
    { return _mm256_add_epi32(_mm256_sub_epi32(_mm256_slli_epi32(a_Fraction, 16), a_Fraction), Splat(64)); };
    const Ints across = weights(a_FractionX);
    const Ints across01 = _mm256_permutevar8x32_epi32(across, _mm256_setr_epi32(0, 0, 1, 1, 4, 4, 5, 5));
    const Ints across23 = _mm256_permutevar8x32_epi32(across, _mm256_setr_epi32(2, 2, 3, 3, 6, 6, 7, 7));
    const Ints down = weights(a_FractionY);
    const auto channel = [&](Ints (*a_Decode)(Ints))
    { return WeighChannel(a_Decode(blocks01), a_Decode(blocks23), across01, across23, down); };
    const Ints red = channel(Red565);
    const Ints green = channel(Green565);
    const Ints blue = channel(Blue565);
    const Ints blueGreen = _mm256_or_si256(blue, _mm256_slli_epi32(green, 16));
    const Ints redAlpha = _mm256_or_si256(red, Splat(0x00FF0000));
    return {_mm256_unpacklo_epi32(blueGreen, redAlpha), _mm256_unpackhi_epi32(blueGreen, redAlpha)};
}

// The filtered texels of a 0xAARRGGBB level.
[[gnu::always_inline]] inline Wide Filter8888(const uint8_t* a_Upper, const uint8_t* a_Lower,
                                              const uint32_t* a_Offsets, Ints a_FractionX, Ints a_FractionY)
{
    const Ints across =
        _mm256_add_epi32(_mm256_mullo_epi32(a_FractionX, Splat(255 * 0x10001)), Splat(64 * 0x10001));
    const Ints down =
        _mm256_add_epi32(_mm256_sub_epi32(_mm256_slli_epi32(a_FractionY, 16), a_FractionY), Splat(64));
    return {_mm256_packus_epi32(WeighPair<0>(a_Upper, a_Lower, a_Offsets, across, down),
                                WeighPair<1>(a_Upper, a_Lower, a_Offsets, across, down)),
            _mm256_packus_epi32(WeighPair<2>(a_Upper, a_Lower, a_Offsets, across, down),
                                WeighPair<3>(a_Upper, a_Lower, a_Offsets, across, down))};
}

// A unit's filtered texels at a_LevelIndex for group a_Group: the general stages'
// SamplePoint and SampleBilinear, point sampling as bilinear with zero fractions.
template <bool k565>
[[gnu::always_inline]] inline Wide Sample(const FastTmu& a_Tmu, int32_t a_LevelIndex,
                                          const GroupCoordinates& a_Coordinates, int a_Group)
{
    const FastLevel& level = a_Tmu.m_Levels[a_LevelIndex];
    const Ints shift = Splat(level.m_CoordinateShift);
    const Ints centre = Splat(a_Tmu.m_Centre);
    const Ints u = LevelCoordinate(a_Coordinates.m_U[a_Group], a_Coordinates.m_StepU[a_Group], shift, centre,
                                   level.m_LowS, level.m_HighS);
    const Ints v = LevelCoordinate(a_Coordinates.m_V[a_Group], a_Coordinates.m_StepV[a_Group], shift, centre,
                                   level.m_LowT, level.m_HighT);
    // Byte offsets of the texels: column and row side by side in 16-bit halves, times
    // [size, size * stride].
    const Ints column = _mm256_and_si256(_mm256_srai_epi32(u, 8), Splat(level.m_WidthMask));
    const Ints row = _mm256_and_si256(_mm256_srai_epi32(v, 8), Splat(level.m_HeightMask));
    const Ints offsetVector =
        _mm256_madd_epi16(_mm256_or_si256(column, _mm256_slli_epi32(row, 16)), Splat(level.m_OffsetScale));
    const Ints fractionMask = Splat(a_Tmu.m_FractionMask);
    const Ints fractionX = _mm256_and_si256(_mm256_srli_epi32(u, 2), fractionMask);
    const Ints fractionY = _mm256_and_si256(_mm256_srli_epi32(v, 2), fractionMask);
    const uint8_t* upper = a_Tmu.m_Texels + level.m_Offset;
    if constexpr (k565)
    {
        return Filter565(upper, upper + 2 * level.m_Stride, offsetVector, fractionX, fractionY);
    }
    // Stored by 128-bit halves, each of which its four loads read back whole.
    alignas(32) uint32_t offsets[8];
    _mm_store_si128(reinterpret_cast<__m128i*>(offsets), _mm256_castsi256_si128(offsetVector));
    _mm_store_si128(reinterpret_cast<__m128i*>(offsets + 4), _mm256_extracti128_si256(offsetVector, 1));
    asm("" : "+m"(offsets)); // Read back one by one rather than extracted.
    return Filter8888(upper, upper + 4 * level.m_Stride, offsets, fractionX, fractionY);
}

// The iterated colour of a chunk: constant, or [b g r a] of pixels k and k + 4 in
// 16.16 fixed point for each pair k, and the step from one group to the next.
struct IteratedColor
{
    bool m_Flat;
    Wide m_Constant;
    Ints m_Pairs[4];
    Ints m_GroupStep;
};

IteratedColor IteratedOf(const FastSpan& a_Span)
{
    // Filled member by member: a brace initialisation would clear the pairs first.
    IteratedColor color;
    color.m_Flat = a_Span.m_IteratedFlat;
    color.m_Constant = ToWide(Splat(static_cast<int32_t>(a_Span.m_IteratedColor)));
    color.m_GroupStep = _mm256_setzero_si256();
    if (color.m_Flat)
    {
        return color;
    }
    const Ints start =
        _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a_Span.m_Color)));
    const Ints step =
        _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a_Span.m_ColorStep)));
    for (int pair = 0; pair < 4; ++pair)
    {
        const Ints pixels = _mm256_setr_epi32(pair, pair, pair, pair, pair + 4, pair + 4, pair + 4, pair + 4);
        color.m_Pairs[pair] = _mm256_add_epi32(start, _mm256_mullo_epi32(step, pixels));
    }
    color.m_GroupStep = _mm256_slli_epi32(step, 3);
    return color;
}

// IteratedChannel for the pixels of a group, a_Offset being the group's number times
// the step from one group to the next.
Wide Iterated(const IteratedColor& a_Color, Ints a_Offset)
{
    if (a_Color.m_Flat)
    {
        return a_Color.m_Constant;
    }
    const auto pair = [&](int a_Pair)
    { return _mm256_srai_epi32(_mm256_add_epi32(a_Color.m_Pairs[a_Pair], a_Offset), 16); };
    const Ints top = Splat(0x00FF00FF);
    return {_mm256_min_epu16(_mm256_packus_epi32(pair(0), pair(1)), top),
            _mm256_min_epu16(_mm256_packus_epi32(pair(2), pair(3)), top)};
}

// The fog table's entry pairs at eight indices: one load where the group's pixels share
// the index, as they mostly do, since w changes slowly along a span.
Ints FogPairs(const uint32_t* a_Pairs, Ints a_Index)
{
    const Ints first = _mm256_permutevar8x32_epi32(a_Index, _mm256_setzero_si256());
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(a_Index, first)) == -1)
    {
        return Splat(static_cast<int32_t>(a_Pairs[_mm256_cvtsi256_si32(a_Index)]));
    }
    alignas(32) int32_t indices[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(indices), a_Index);
    alignas(32) uint32_t pairs[8];
    for (int i = 0; i < 8; ++i)
    {
        pairs[i] = a_Pairs[indices[i]];
    }
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(pairs));
}

// Fog weights (the table's value, 0..256) for every group of a chunk.
void FogWeights(const FastSpan& a_Span, int a_Groups, Ints* a_Weights)
{
    const Ints nearest = Splat(static_cast<int32_t>(a_Span.m_FogPairs[0] & 0xFFFF));
    for (int group = 0; group < a_Groups; ++group)
    {
        const Floats w =
            _mm256_div_ps(Splat(1.0f), Along(a_Span.m_Oow, a_Span.m_OowStep, PixelIndices(group * 8)));
        const Ints bits = _mm256_castps_si256(w);
        const Ints near = _mm256_castps_si256(_mm256_cmp_ps(w, Splat(1.0f), _CMP_NGE_UQ));
        const Ints index = _mm256_sub_epi32(_mm256_srli_epi32(bits, 21), Splat(127 << 2));
        const Ints pair = FogPairs(
            a_Span.m_FogPairs, _mm256_min_epi32(_mm256_max_epi32(index, _mm256_setzero_si256()), Splat(63)));
        const Ints fraction = _mm256_and_si256(_mm256_srli_epi32(bits, 13), Splat(255));
        const Ints mixed =
            _mm256_srli_epi32(_mm256_add_epi32(_mm256_mullo_epi16(_mm256_and_si256(pair, Splat(0xFFFF)),
                                                                  _mm256_sub_epi32(Splat(256), fraction)),
                                               _mm256_mullo_epi16(_mm256_srli_epi32(pair, 16), fraction)),
                              8);
        const Ints fog = _mm256_blendv_epi8(mixed, nearest, near);
        a_Weights[group] = _mm256_add_epi32(fog, _mm256_srli_epi32(fog, 7));
    }
}

Ints Fog(FastFog a_Mode, uint32_t a_FogColor, Ints a_Color, Ints a_Weight)
{
    const Ints fogColor = Splat(static_cast<int32_t>(a_FogColor & 0x00FFFFFFu));
    const Ints none = _mm256_setzero_si256();
    Ints fogged = none;
    switch (a_Mode)
    {
    case kFastFogTable:
        fogged = Lerp(a_Color, fogColor, a_Weight);
        break;
    case kFastFogColorOnly:
        fogged = Lerp(a_Color, none, a_Weight);
        break;
    case kFastFogOnly:
        fogged = Lerp(none, fogColor, a_Weight);
        break;
    default:
        break;
    }
    return _mm256_or_si256(_mm256_and_si256(fogged, Splat(0x00FFFFFF)),
                           _mm256_and_si256(a_Color, Splat(static_cast<int32_t>(0xFF000000u))));
}

template <FastBlend kBlend> Ints Blend(Ints a_Source, Ints a_Prefog, Ints a_Destination)
{
    switch (kBlend)
    {
    case kFastAlpha:
    {
        const Ints alpha = _mm256_srli_epi32(a_Source, 24);
        return Lerp(a_Destination, a_Source, _mm256_add_epi32(alpha, _mm256_srli_epi32(alpha, 7)));
    }
    case kFastMultiply:
        return Modulate(a_Source, a_Destination);
    case kFastAdd:
        return _mm256_adds_epu8(a_Source, a_Destination);
    case kFastAddPrefogTimesDestination:
        return _mm256_adds_epu8(a_Source, Modulate(a_Prefog, a_Destination));
    default:
        return a_Source;
    }
}

// The inputs of the colour combine for a group.
struct CombineInputs
{
    const Wide& m_Iterated;
    const Wide& m_Texture;
    const Wide& m_Constant;

    const Wide& operator[](FastInput a_Input) const
    {
        return a_Input == kFastIterated ? m_Iterated : (a_Input == kFastTexture ? m_Texture : m_Constant);
    }
};

Wide Combine(FastForm a_Form, const Wide& a_Local, const Wide& a_Other)
{
    switch (a_Form)
    {
    case kFastZero:
        return {_mm256_setzero_si256(), _mm256_setzero_si256()};
    case kFastOne:
        return {Splat(0x00FF00FF), Splat(0x00FF00FF)};
    case kFastLocal:
        return a_Local;
    case kFastOther:
        return a_Other;
    default:
        return Modulate(a_Local, a_Other);
    }
}

// The colour combine's result for a group: colour from one combine, alpha from the
// other, worked out once where both are set alike.
Wide Combined(const FastSpan& a_Span, const CombineInputs& a_Inputs)
{
    const Wide rgb = Combine(a_Span.m_RgbForm, a_Inputs[a_Span.m_RgbLocal], a_Inputs[a_Span.m_RgbOther]);
    if (a_Span.m_AlphaAlike)
    {
        return rgb;
    }
    const Wide alpha =
        Combine(a_Span.m_AlphaForm, a_Inputs[a_Span.m_AlphaLocal], a_Inputs[a_Span.m_AlphaOther]);
    constexpr int kAlphaWords = 0x88; // The fourth word of each pixel.
    return {_mm256_blend_epi16(rgb.m_Low, alpha.m_Low, kAlphaWords),
            _mm256_blend_epi16(rgb.m_High, alpha.m_High, kAlphaWords)};
}

// The pixels of each group inside the span and passing the depth test
// (kFastNoDepthTest for none), and their depths; whether any pixel is left.
template <int32_t kFunction>
[[gnu::always_inline]] inline bool TestDepth(const FastSpan& a_Span, int a_Groups, Ints* a_Live,
                                             Ints* a_Depth)
{
    const Ints laneNumbers = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const int32_t count = a_Span.m_Count;
    const float depth = a_Span.m_Depth;
    const float depthStep = a_Span.m_DepthStep;
    const uint16_t* depthRow = a_Span.m_DepthRow;
    const int32_t rowLeft = a_Span.m_RowLeft;
    Ints anyLive = _mm256_setzero_si256();
    // The pixels left from the group's first, and the group's pixel numbers (exact as
    // floats), stepped group by group.
    Ints left = Splat(count);
    Floats pixels = PixelIndices(0);
    for (int group = 0; group < a_Groups; ++group)
    {
        const int first = group * 8;
        Ints live = _mm256_cmpgt_epi32(left, laneNumbers);
        Ints z = _mm256_setzero_si256();
        if constexpr (kFunction != kFastNoDepthTest)
        {
            const Floats value = Along(depth, depthStep, pixels);
            z = _mm256_cvttps_epi32(
                _mm256_max_ps(_mm256_min_ps(value, Splat(65535.0f)), _mm256_setzero_ps()));
            live =
                _mm256_and_si256(live, DepthPasses(kFunction, z, Load16(depthRow + first, rowLeft - first)));
        }
        a_Live[group] = live;
        a_Depth[group] = z;
        anyLive = _mm256_or_si256(anyLive, live);
        left = _mm256_sub_epi32(left, Splat(8));
        pixels = _mm256_add_ps(pixels, Splat(8.0f));
    }
    return !_mm256_testz_si256(anyLive, anyLive);
}

[[gnu::always_inline]] inline bool TestGroups(const FastSpan& a_Span, int a_Groups, Ints* a_Live,
                                              Ints* a_Depth)
{
    switch (a_Span.m_DepthTest ? a_Span.m_DepthFunction : kFastNoDepthTest)
    {
    case 0:
        return TestDepth<0>(a_Span, a_Groups, a_Live, a_Depth);
    case 1:
        return TestDepth<1>(a_Span, a_Groups, a_Live, a_Depth);
    case 2:
        return TestDepth<2>(a_Span, a_Groups, a_Live, a_Depth);
    case 3:
        return TestDepth<3>(a_Span, a_Groups, a_Live, a_Depth);
    case 4:
        return TestDepth<4>(a_Span, a_Groups, a_Live, a_Depth);
    case 5:
        return TestDepth<5>(a_Span, a_Groups, a_Live, a_Depth);
    case 6:
        return TestDepth<6>(a_Span, a_Groups, a_Live, a_Depth);
    case kFastNoDepthTest:
        return TestDepth<kFastNoDepthTest>(a_Span, a_Groups, a_Live, a_Depth);
    default:
        return TestDepth<7>(a_Span, a_Groups, a_Live, a_Depth);
    }
}

// How the colour combine works out: the iterated colour alone, the common world
// setting (see FastSpan::m_Standard), or any of the forms.
enum FastCombine
{
    kCombineIterated,
    kCombineStandard,
    kCombineGeneral,
};

// Unit i's texels are 565 where bit i of kPacked is set.
template <int kTmus, int kPacked, bool kFog, FastBlend kBlend, FastCombine kCombine>
void DrawWith(const FastSpan& a_Span)
{
    const int groups = (a_Span.m_Count + 7) / 8;
    Ints live[kGroups];
    Ints depth[kGroups];
    const bool anyLive = TestGroups(a_Span, groups, live, depth);
    if (!anyLive)
    {
        return;
    }
    Ints fogWeights[kGroups];
    if constexpr (kFog)
    {
        FogWeights(a_Span, groups, fogWeights);
    }
    const Wide constant = ToWide(Splat(static_cast<int32_t>(a_Span.m_Constant)));
    const Wide textureConstant = ToWide(Splat(static_cast<int32_t>(a_Span.m_TextureConstant)));
    const IteratedColor iteratedColor = IteratedOf(a_Span);
    // Copied out: the stores below may alias anything.
    uint16_t* const colorRow = a_Span.m_ColorWrite ? a_Span.m_ColorRow : nullptr;
    uint16_t* const depthRow = a_Span.m_DepthWrite ? a_Span.m_DepthRow : nullptr;
    const int32_t rowLeft = a_Span.m_RowLeft;
    const bool whiteIterated = a_Span.m_WhiteIterated;
    const FastTmu* const tmus[2] = {a_Span.m_Tmus[0], a_Span.m_Tmus[1]};
    alignas(32) int32_t levels[2][kGroups];
    GroupCoordinates coordinates[2];
    for (int tmu = 0; tmu < kTmus; ++tmu)
    {
        MakeGroupCoordinates(*a_Span.m_Tmus[tmu], groups, coordinates[tmu]);
        if (a_Span.m_Tmus[tmu]->m_MipMapped)
        {
            GroupLevels(*a_Span.m_Tmus[tmu], a_Span.m_FirstX, levels[tmu]);
        }
        else
        {
            _mm256_store_si256(reinterpret_cast<__m256i*>(levels[tmu]), _mm256_setzero_si256());
        }
    }
    Ints iteratedOffset = _mm256_setzero_si256();
    for (int group = 0; group < groups;
         ++group, iteratedOffset = _mm256_add_epi32(iteratedOffset, iteratedColor.m_GroupStep))
    {
        const int first = group * 8;
        if (_mm256_testz_si256(live[group], live[group]))
        {
            continue;
        }
        Wide texture = textureConstant;
        if constexpr (kTmus > 0)
        {
            texture = Sample<(kPacked & 1) != 0>(*tmus[0], levels[0][group], coordinates[0], group);
        }
        if constexpr (kTmus > 1)
        {
            texture = Modulate(texture,
                               Sample<(kPacked & 2) != 0>(*tmus[1], levels[1][group], coordinates[1], group));
        }
        const Wide iterated = Iterated(iteratedColor, iteratedOffset);
        // The common world setting, texture scaled by the iterated colour for colour and
        // alpha, stays in 16-bit channels until the end.
        const CombineInputs inputs{iterated, texture, constant};
        Wide combined;
        if constexpr (kCombine == kCombineIterated)
        {
            combined = iterated;
        }
        else if constexpr (kCombine == kCombineStandard)
        {
            combined = whiteIterated ? texture : Modulate(iterated, texture);
        }
        else
        {
            combined = Combined(a_Span, inputs);
        }
        Ints passing = live[group];
        // Only the general combine keys: the others have no chroma key.
        if (kCombine == kCombineGeneral && a_Span.m_Chromakey)
        {
            const Ints other = ToColors(inputs[a_Span.m_RgbOther]);
            const Ints difference = _mm256_and_si256(
                _mm256_xor_si256(other, Splat(static_cast<int32_t>(a_Span.m_ChromakeyColor))),
                Splat(0x00FFFFFF));
            passing = _mm256_andnot_si256(_mm256_cmpeq_epi32(difference, _mm256_setzero_si256()), passing);
        }
        const int pixels = rowLeft - first;
        if (colorRow != nullptr)
        {
            uint16_t* row = colorRow + first;
            if constexpr (kBlend == kFastReplace && !kFog)
            {
                Store16(row, Pack565(combined), passing, pixels);
            }
            else
            {
                Ints color = ToColors(combined);
                const Ints prefog = color;
                if constexpr (kFog)
                {
                    color = Fog(a_Span.m_Fog, a_Span.m_FogColor, color, fogWeights[group]);
                }
                const Ints destination = kBlend == kFastReplace ? color : Argb565(Load16(row, pixels));
                Store16(row, Pack565(Blend<kBlend>(color, prefog, destination)), passing, pixels);
            }
        }
        if (depthRow != nullptr)
        {
            Store16(depthRow + first, depth[group], passing, pixels);
        }
    }
}

template <int kTmus, int kPacked, bool kFog, FastCombine kCombine>
FastSpanFn WithBlend(const FastSpan& a_Span)
{
    switch (a_Span.m_Blend)
    {
    case kFastAlpha:
        return DrawWith<kTmus, kPacked, kFog, kFastAlpha, kCombine>;
    case kFastMultiply:
        return DrawWith<kTmus, kPacked, kFog, kFastMultiply, kCombine>;
    case kFastAdd:
        return DrawWith<kTmus, kPacked, kFog, kFastAdd, kCombine>;
    case kFastAddPrefogTimesDestination:
        return DrawWith<kTmus, kPacked, kFog, kFastAddPrefogTimesDestination, kCombine>;
    default:
        // The iterated colour alone, replaced without fog, has a kernel of its own.
        if constexpr (kTmus == 0 && !kFog && kCombine == kCombineIterated)
        {
            return IteratedSpanFunction(a_Span);
        }
        else
        {
            return DrawWith<kTmus, kPacked, kFog, kFastReplace, kCombine>;
        }
    }
}

// Without units the combine works out to the iterated colour or to the general forms;
// with units to the common world setting or to the general forms.
template <int kTmus, int kPacked, bool kFog> FastSpanFn WithCombine(const FastSpan& a_Span)
{
    constexpr FastCombine kSimple = kTmus == 0 ? kCombineIterated : kCombineStandard;
    const bool simple = kTmus == 0 ? a_Span.m_IteratedOnly : a_Span.m_Standard;
    return simple ? WithBlend<kTmus, kPacked, kFog, kSimple>(a_Span)
                  : WithBlend<kTmus, kPacked, kFog, kCombineGeneral>(a_Span);
}

template <int kTmus, int kPacked> FastSpanFn WithFog(const FastSpan& a_Span)
{
    return a_Span.m_Fog != kFastFogOff ? WithCombine<kTmus, kPacked, true>(a_Span)
                                       : WithCombine<kTmus, kPacked, false>(a_Span);
}

} // namespace

FastSpanFn FastSpanFunction(const FastSpan& a_Span)
{
    const auto packed = [&a_Span](int a_Tmu) { return a_Span.m_Tmus[a_Tmu]->m_Texels565; };
    switch (a_Span.m_TmuCount)
    {
    case 0:
        return WithFog<0, 0>(a_Span);
    case 1:
        return packed(0) ? WithFog<1, 1>(a_Span) : WithFog<1, 0>(a_Span);
    default:
        if (packed(0))
        {
            return packed(1) ? WithFog<2, 3>(a_Span) : WithFog<2, 1>(a_Span);
        }
        return packed(1) ? WithFog<2, 2>(a_Span) : WithFog<2, 0>(a_Span);
    }
}

} // namespace glide
