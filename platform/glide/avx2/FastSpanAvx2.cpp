// The fused span kernel for processors with 256-bit integer vectors: eight pixels per
// step, one lane each, with the same arithmetic as the general pipeline so that both
// draw the same pixels. Built with AVX2 enabled; called only where the processor has it.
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

constexpr int kChunkPixels = 64;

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
    const Ints product = _mm256_add_epi16(_mm256_mullo_epi16(a_A, a_B), Splat(0x00800080));
    return _mm256_srli_epi16(_mm256_add_epi16(product, _mm256_srli_epi16(product, 8)), 8);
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

Ints Load16(const uint16_t* a_Pixels)
{
    return _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a_Pixels)));
}

// Stores the lanes of a_Values that a_Mask selects, keeping the others.
void Store16(uint16_t* a_Pixels, Ints a_Values, Ints a_Mask)
{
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

// Texel addresses: clamped to [0, mask] or wrapped by the mask.
Ints Address(Ints a_Texel, bool a_Clamp, Ints a_Mask)
{
    return a_Clamp ? _mm256_min_epi32(_mm256_max_epi32(a_Texel, _mm256_setzero_si256()), a_Mask)
                   : _mm256_and_si256(a_Texel, a_Mask);
}

// Eight texels by index.
Ints LoadTexels(const uint32_t* a_Texels, Ints a_Indices)
{
    const __m128i low = _mm256_castsi256_si128(a_Indices);
    const __m128i high = _mm256_extracti128_si256(a_Indices, 1);
    const auto texel = [a_Texels](int32_t a_Index) { return static_cast<int32_t>(a_Texels[a_Index]); };
    return _mm256_setr_epi32(texel(_mm_cvtsi128_si32(low)), texel(_mm_extract_epi32(low, 1)),
                             texel(_mm_extract_epi32(low, 2)), texel(_mm_extract_epi32(low, 3)),
                             texel(_mm_cvtsi128_si32(high)), texel(_mm_extract_epi32(high, 1)),
                             texel(_mm_extract_epi32(high, 2)), texel(_mm_extract_epi32(high, 3)));
}

// Eight texels by index with their right-hand neighbours, and the two below them
// (a_Stride texels on), as upper and lower, left and right texels. Scalar loads:
// gathers are slow on many processors. The indices go through memory widened to 64
// bits, where each load is an address offset as it stands.
struct Quads
{
    Ints m_UpperLeft, m_UpperRight, m_LowerLeft, m_LowerRight;
};

[[gnu::always_inline]] inline Quads LoadQuads(const uint32_t* a_Texels, int32_t a_Stride, Ints a_Indices)
{
    alignas(32) int64_t indices[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(indices),
                       _mm256_cvtepi32_epi64(_mm256_castsi256_si128(a_Indices)));
    _mm256_store_si256(reinterpret_cast<__m256i*>(indices + 4),
                       _mm256_cvtepi32_epi64(_mm256_extracti128_si256(a_Indices, 1)));
    const auto pairs = [&indices](const uint32_t* a_Row, Ints& a_Left, Ints& a_Right)
    {
        const auto two = [a_Row, &indices](int a_First)
        {
            const __m128i first = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(a_Row + indices[a_First]));
            return _mm_castpd_si128(_mm_loadh_pd(
                _mm_castsi128_pd(first), reinterpret_cast<const double*>(a_Row + indices[a_First + 1])));
        };
        // Pixels 0 1 4 5 and 2 3 6 7, which the shuffles within halves put in order.
        const Floats first =
            _mm256_castsi256_ps(_mm256_inserti128_si256(_mm256_castsi128_si256(two(0)), two(4), 1));
        const Floats second =
            _mm256_castsi256_ps(_mm256_inserti128_si256(_mm256_castsi128_si256(two(2)), two(6), 1));
        a_Left = _mm256_castps_si256(_mm256_shuffle_ps(first, second, 0x88));
        a_Right = _mm256_castps_si256(_mm256_shuffle_ps(first, second, 0xDD));
    };
    Quads quads;
    pairs(a_Texels, quads.m_UpperLeft, quads.m_UpperRight);
    pairs(a_Texels + a_Stride, quads.m_LowerLeft, quads.m_LowerRight);
    return quads;
}

// Zeroes the weight of the second texel where the first lies outside [0, a_Mask - 1]:
// clamped there, both texels are the edge texel, which is then weighed alone.
Ints ClampedFraction(Ints a_Fraction, Ints a_First, Ints a_Mask)
{
    const Ints outside = _mm256_or_si256(_mm256_cmpgt_epi32(_mm256_setzero_si256(), a_First),
                                         _mm256_cmpgt_epi32(a_First, _mm256_sub_epi32(a_Mask, Splat(1))));
    return _mm256_andnot_si256(outside, a_Fraction);
}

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

// A unit's filtered texels at a_LevelIndex for group a_Group.
[[gnu::always_inline]] inline Channels Sample(const FastTmu& a_Tmu, int32_t a_LevelIndex,
                                              const GroupCoordinates& a_Coordinates, int a_Group)
{
    Ints u = Stepped(a_Coordinates.m_U[a_Group], a_Coordinates.m_StepU[a_Group]);
    Ints v = Stepped(a_Coordinates.m_V[a_Group], a_Coordinates.m_StepV[a_Group]);
    const FastLevel& level = a_Tmu.m_Levels[a_LevelIndex];
    const __m128i coordinateShift = _mm_cvtsi32_si128(level.m_CoordinateShift);
    u = _mm256_sra_epi32(u, coordinateShift);
    v = _mm256_sra_epi32(v, coordinateShift);
    const Ints widthMask = Splat(level.m_WidthMask);
    const Ints heightMask = Splat(level.m_HeightMask);
    const Ints stride = Splat(level.m_Stride);
    const Ints offset = Splat(level.m_Offset);
    const auto rowStart = [&](Ints a_Row) {
        return _mm256_add_epi32(_mm256_mullo_epi32(Address(a_Row, a_Tmu.m_ClampT, heightMask), stride),
                                offset);
    };
    if (!a_Tmu.m_Bilinear)
    {
        const Ints row = rowStart(_mm256_srai_epi32(v, 8));
        return Split(LoadTexels(a_Tmu.m_Texels, _mm256_add_epi32(row, Address(_mm256_srai_epi32(u, 8),
                                                                              a_Tmu.m_ClampS, widthMask))));
    }
    u = _mm256_sub_epi32(u, Splat(128));
    v = _mm256_sub_epi32(v, Splat(128));
    const Ints left = _mm256_srai_epi32(u, 8);
    const Ints top = _mm256_srai_epi32(v, 8);
    Ints fractionX = _mm256_and_si256(u, Splat(255));
    Ints fractionY = _mm256_and_si256(v, Splat(255));
    if (a_Tmu.m_ClampS)
    {
        fractionX = ClampedFraction(fractionX, left, widthMask);
    }
    if (a_Tmu.m_ClampT)
    {
        fractionY = ClampedFraction(fractionY, top, heightMask);
    }
    // The row below is always the next one: in wrapping the last row is followed by a
    // copy of the first.
    const Quads quads = LoadQuads(a_Tmu.m_Texels, level.m_Stride,
                                  _mm256_add_epi32(rowStart(top), Address(left, a_Tmu.m_ClampS, widthMask)));
    const Weights horizontal = MakeWeights(fractionX);
    return Lerp(Lerp(Split(quads.m_UpperLeft), Split(quads.m_UpperRight), horizontal),
                Lerp(Split(quads.m_LowerLeft), Split(quads.m_LowerRight), horizontal),
                MakeWeights(fractionY));
}

Ints Channel(Floats a_Value)
{
    return _mm256_cvttps_epi32(_mm256_max_ps(_mm256_min_ps(a_Value, Splat(255.0f)), _mm256_setzero_ps()));
}

Channels Iterated(const FastSpan& a_Span, Floats a_Index)
{
    if (a_Span.m_IteratedFlat)
    {
        return Split(Splat(static_cast<int32_t>(a_Span.m_IteratedColor)));
    }
    const Ints red = Channel(Along(a_Span.m_Color[0], a_Span.m_ColorStep[0], a_Index));
    const Ints green = Channel(Along(a_Span.m_Color[1], a_Span.m_ColorStep[1], a_Index));
    const Ints blue = Channel(Along(a_Span.m_Color[2], a_Span.m_ColorStep[2], a_Index));
    const Ints alpha = Channel(Along(a_Span.m_Color[3], a_Span.m_ColorStep[3], a_Index));
    return {_mm256_or_si256(_mm256_slli_epi32(red, 16), blue),
            _mm256_or_si256(_mm256_slli_epi32(alpha, 16), green)};
}

Ints Combine(FastForm a_Form, Ints a_Local, Ints a_Other)
{
    switch (a_Form)
    {
    case kFastZero:
        return _mm256_setzero_si256();
    case kFastOne:
        return Splat(-1);
    case kFastLocal:
        return a_Local;
    case kFastOther:
        return a_Other;
    default:
        return Modulate(a_Local, a_Other);
    }
}

// Fog weights (the table's value, 0..256) for every group of a chunk.
void FogWeights(const FastSpan& a_Span, int a_Groups, Ints* a_Weights)
{
    alignas(32) int32_t indices[kChunkPixels];
    Ints fractions[kGroups];
    Ints near[kGroups];
    for (int group = 0; group < a_Groups; ++group)
    {
        const Floats w =
            _mm256_div_ps(Splat(1.0f), Along(a_Span.m_Oow, a_Span.m_OowStep, PixelIndices(group * 8)));
        const Ints bits = _mm256_castps_si256(w);
        near[group] = _mm256_castps_si256(_mm256_cmp_ps(w, Splat(1.0f), _CMP_NGE_UQ));
        const Ints index = _mm256_sub_epi32(_mm256_srli_epi32(bits, 21), Splat(127 << 2));
        _mm256_store_si256(reinterpret_cast<__m256i*>(indices + group * 8),
                           _mm256_min_epi32(_mm256_max_epi32(index, _mm256_setzero_si256()), Splat(63)));
        fractions[group] = _mm256_and_si256(_mm256_srli_epi32(bits, 13), Splat(255));
    }
    alignas(32) uint32_t low[kChunkPixels];
    alignas(32) uint32_t high[kChunkPixels];
    for (int i = 0; i < a_Groups * 8; ++i)
    {
        low[i] = a_Span.m_FogTable[indices[i]];
        high[i] = a_Span.m_FogTable[indices[i] + 1];
    }
    const Ints nearest = Splat(static_cast<int32_t>(a_Span.m_FogTable[0]));
    for (int group = 0; group < a_Groups; ++group)
    {
        const Ints fraction = fractions[group];
        const Ints mixed = _mm256_srli_epi32(
            _mm256_add_epi32(
                _mm256_mullo_epi16(_mm256_load_si256(reinterpret_cast<const __m256i*>(low + group * 8)),
                                   _mm256_sub_epi32(Splat(256), fraction)),
                _mm256_mullo_epi16(_mm256_load_si256(reinterpret_cast<const __m256i*>(high + group * 8)),
                                   fraction)),
            8);
        const Ints fog = _mm256_blendv_epi8(mixed, nearest, near[group]);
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

Ints InputOf(FastInput a_Input, Ints a_Iterated, Ints a_Texture, Ints a_Constant)
{
    return a_Input == kFastIterated ? a_Iterated : (a_Input == kFastTexture ? a_Texture : a_Constant);
}

// The colour combine's result for a group.
Ints Combined(const FastSpan& a_Span, Ints a_Iterated, Ints a_Texture, Ints a_Constant)
{
    const Ints rgb = Combine(a_Span.m_RgbForm, InputOf(a_Span.m_RgbLocal, a_Iterated, a_Texture, a_Constant),
                             InputOf(a_Span.m_RgbOther, a_Iterated, a_Texture, a_Constant));
    const Ints alpha =
        Combine(a_Span.m_AlphaForm, InputOf(a_Span.m_AlphaLocal, a_Iterated, a_Texture, a_Constant),
                InputOf(a_Span.m_AlphaOther, a_Iterated, a_Texture, a_Constant));
    return _mm256_or_si256(_mm256_and_si256(rgb, Splat(0x00FFFFFF)),
                           _mm256_and_si256(alpha, Splat(static_cast<int32_t>(0xFF000000u))));
}

template <int kTmus, bool kFog, FastBlend kBlend> void DrawWith(const FastSpan& a_Span)
{
    const int groups = (a_Span.m_Count + 7) / 8;
    const Ints laneNumbers = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    Ints live[kGroups];
    Ints depth[kGroups];
    bool anyLive = false;
    for (int group = 0; group < groups; ++group)
    {
        const int first = group * 8;
        live[group] = _mm256_cmpgt_epi32(Splat(a_Span.m_Count - first), laneNumbers);
        depth[group] = _mm256_setzero_si256();
        if (a_Span.m_DepthTest)
        {
            Floats z = Along(a_Span.m_Depth, a_Span.m_DepthStep, PixelIndices(first));
            z = _mm256_max_ps(_mm256_min_ps(z, Splat(65535.0f)), _mm256_setzero_ps());
            depth[group] = _mm256_cvttps_epi32(z);
            live[group] = _mm256_and_si256(live[group], DepthPasses(a_Span.m_DepthFunction, depth[group],
                                                                    Load16(a_Span.m_DepthRow + first)));
        }
        anyLive = anyLive || _mm256_movemask_epi8(live[group]) != 0;
    }
    if (!anyLive)
    {
        return;
    }
    Ints fogWeights[kGroups];
    if constexpr (kFog)
    {
        FogWeights(a_Span, groups, fogWeights);
    }
    const bool standard = a_Span.m_RgbForm == kFastLocalTimesOther &&
                          a_Span.m_AlphaForm == kFastLocalTimesOther && a_Span.m_RgbLocal == kFastIterated &&
                          a_Span.m_AlphaLocal == kFastIterated && a_Span.m_RgbOther == kFastTexture &&
                          a_Span.m_AlphaOther == kFastTexture && !a_Span.m_Chromakey;
    const bool whiteIterated = a_Span.m_IteratedFlat && a_Span.m_IteratedColor == 0xFFFFFFFFu;
    const Ints constant = Splat(static_cast<int32_t>(a_Span.m_Constant));
    alignas(32) int32_t levels[2][kGroups] = {};
    GroupCoordinates coordinates[2];
    for (int tmu = 0; tmu < kTmus; ++tmu)
    {
        MakeGroupCoordinates(*a_Span.m_Tmus[tmu], groups, coordinates[tmu]);
        if (a_Span.m_Tmus[tmu]->m_MipMapped)
        {
            GroupLevels(*a_Span.m_Tmus[tmu], a_Span.m_FirstX, levels[tmu]);
        }
    }
    for (int group = 0; group < groups; ++group)
    {
        const int first = group * 8;
        if (_mm256_testz_si256(live[group], live[group]))
        {
            continue;
        }
        Channels textureChannels = Split(Splat(static_cast<int32_t>(a_Span.m_TextureConstant)));
        if constexpr (kTmus > 0)
        {
            textureChannels = Sample(*a_Span.m_Tmus[0], levels[0][group], coordinates[0], group);
        }
        if constexpr (kTmus > 1)
        {
            textureChannels =
                Modulate(textureChannels, Sample(*a_Span.m_Tmus[1], levels[1][group], coordinates[1], group));
        }
        const Channels iteratedChannels = Iterated(a_Span, PixelIndices(first));
        // The common world setting, texture scaled by the iterated colour for colour and
        // alpha, stays apart in halves until the end.
        Ints color = standard
                         ? Join(whiteIterated ? textureChannels : Modulate(iteratedChannels, textureChannels))
                         : Combined(a_Span, Join(iteratedChannels), Join(textureChannels), constant);
        Ints passing = live[group];
        if (a_Span.m_Chromakey)
        {
            const Ints other =
                InputOf(a_Span.m_RgbOther, Join(iteratedChannels), Join(textureChannels), constant);
            const Ints difference = _mm256_and_si256(
                _mm256_xor_si256(other, Splat(static_cast<int32_t>(a_Span.m_ChromakeyColor))),
                Splat(0x00FFFFFF));
            passing = _mm256_andnot_si256(_mm256_cmpeq_epi32(difference, _mm256_setzero_si256()), passing);
        }
        const Ints prefog = color;
        if constexpr (kFog)
        {
            color = Fog(a_Span.m_Fog, a_Span.m_FogColor, color, fogWeights[group]);
        }
        if (a_Span.m_ColorWrite)
        {
            uint16_t* row = a_Span.m_ColorRow + first;
            const Ints destination = kBlend == kFastReplace ? color : Argb565(Load16(row));
            Store16(row, Pack565(Blend<kBlend>(color, prefog, destination)), passing);
        }
        if (a_Span.m_DepthWrite)
        {
            Store16(a_Span.m_DepthRow + first, depth[group], passing);
        }
    }
}

template <int kTmus, bool kFog> void DrawWithBlend(const FastSpan& a_Span)
{
    switch (a_Span.m_Blend)
    {
    case kFastAlpha:
        return DrawWith<kTmus, kFog, kFastAlpha>(a_Span);
    case kFastMultiply:
        return DrawWith<kTmus, kFog, kFastMultiply>(a_Span);
    case kFastAdd:
        return DrawWith<kTmus, kFog, kFastAdd>(a_Span);
    case kFastAddPrefogTimesDestination:
        return DrawWith<kTmus, kFog, kFastAddPrefogTimesDestination>(a_Span);
    default:
        return DrawWith<kTmus, kFog, kFastReplace>(a_Span);
    }
}

template <int kTmus> void DrawWithFog(const FastSpan& a_Span)
{
    return a_Span.m_Fog != kFastFogOff ? DrawWithBlend<kTmus, true>(a_Span)
                                       : DrawWithBlend<kTmus, false>(a_Span);
}

} // namespace

void DrawFastSpan(const FastSpan& a_Span)
{
    switch (a_Span.m_TmuCount)
    {
    case 0:
        return DrawWithFog<0>(a_Span);
    case 1:
        return DrawWithFog<1>(a_Span);
    default:
        return DrawWithFog<2>(a_Span);
    }
}

} // namespace glide
