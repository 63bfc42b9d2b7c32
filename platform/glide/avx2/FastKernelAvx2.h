#pragma once
// The fused span kernel for processors with 256-bit integer vectors: a polygon's rows
// walked chunk by chunk with its numbers set up once, sixteen pixels a step, colours in
// 16-bit lanes with one channel to a vector, and the same arithmetic as the general
// pipeline so that both draw the same pixels. Texels are fetched and filtered a group of
// eight pixels at a time in 32-bit lanes, the second group of a step only where the
// chunk reaches it. Included only by the kernels' translation units, built with AVX2
// enabled and called only where the processor has it; everything has internal linkage.

#include "glide/avx2/SpanStepAvx2.h"

namespace glide
{
namespace
{

[[gnu::always_inline]] inline Ints Splat(int32_t a_Value)
{
    return _mm256_set1_epi32(a_Value);
}

[[gnu::always_inline]] inline Floats Splat(float a_Value)
{
    return _mm256_set1_ps(a_Value);
}

// a + step * i per lane.
[[gnu::always_inline]] inline Floats Along(float a_Start, float a_Step, Floats a_Index)
{
    return _mm256_add_ps(Splat(a_Start), _mm256_mul_ps(Splat(a_Step), a_Index));
}

// Clamps to [-2^30, 2^30], NaN to 2^30, before conversion to integers.
[[gnu::always_inline]] inline Ints Coordinate(Floats a_Value)
{
    constexpr float kLimit = 1073741824.0f;
    return _mm256_cvttps_epi32(_mm256_max_ps(_mm256_min_ps(a_Value, Splat(kLimit)), Splat(-kLimit)));
}

constexpr int kGroups = 8; // Groups of eight pixels in a chunk.

// A unit's numbers that are the same for every chunk of a polygon: its steps times the
// pixels the chunk set-up takes them at (the groups' first pixels, the pixels after
// them and the groups' centres), each product as Along makes it.
struct UnitSteps
{
    Floats m_Scale;
    Floats m_Oow[2], m_Sow[2], m_Tow[2]; // At the groups' first pixels, and after them.
    Floats m_LodOow;                     // At the groups' centres.
    Floats m_LodU[2], m_LodV[2];
    Ints m_LodBias;
    Ints m_LastLevel;
};

[[gnu::always_inline]] inline Floats GroupFirsts()
{
    return _mm256_setr_ps(0, 8, 16, 24, 32, 40, 48, 56);
}

[[gnu::always_inline]] inline Floats GroupCentres()
{
    return _mm256_add_ps(GroupFirsts(), Splat(3.5f));
}

[[gnu::always_inline]] inline UnitSteps StepsOf(const FastTmu& a_Tmu)
{
    const Floats firsts = GroupFirsts();
    const Floats afterLasts = _mm256_add_ps(firsts, Splat(8.0f));
    const auto times = [](float a_Step, Floats a_Pixels) { return _mm256_mul_ps(Splat(a_Step), a_Pixels); };
    return {Splat(a_Tmu.m_Scale),
            {times(a_Tmu.m_OowStep, firsts), times(a_Tmu.m_OowStep, afterLasts)},
            {times(a_Tmu.m_SowStep, firsts), times(a_Tmu.m_SowStep, afterLasts)},
            {times(a_Tmu.m_TowStep, firsts), times(a_Tmu.m_TowStep, afterLasts)},
            times(a_Tmu.m_OowStep, GroupCentres()),
            {Splat(a_Tmu.m_LodColumnU[0]), Splat(a_Tmu.m_LodColumnU[1])},
            {Splat(a_Tmu.m_LodColumnV[0]), Splat(a_Tmu.m_LodColumnV[1])},
            Splat(a_Tmu.m_LodBias),
            Splat(a_Tmu.m_LastLevel)};
}

// The mip level of every group of a chunk: GroupLod and NearestLevel for eight groups
// at once, with the same operations in the same order.
[[gnu::always_inline]] inline Ints GroupLevels(const FastTmu& a_Tmu, const UnitSteps& a_Steps,
                                               float a_ChunkFirstX)
{
    const Floats x = _mm256_add_ps(Splat(a_ChunkFirstX), GroupCentres());
    Floats q = _mm256_add_ps(Splat(a_Tmu.m_Oow), a_Steps.m_LodOow);
    const Floats du = _mm256_add_ps(a_Steps.m_LodU[0], _mm256_mul_ps(a_Steps.m_LodU[1], x));
    const Floats dv = _mm256_add_ps(a_Steps.m_LodV[0], _mm256_mul_ps(a_Steps.m_LodV[1], x));
    const Floats column = _mm256_add_ps(_mm256_mul_ps(du, du), _mm256_mul_ps(dv, dv));
    const Floats larger = _mm256_min_ps(_mm256_max_ps(column, Splat(a_Tmu.m_LodRowTerm)), Splat(1e30f));
    q = _mm256_min_ps(_mm256_max_ps(q, Splat(1e-18f)), Splat(1e18f));
    const Ints one = Splat(0x3F800000);
    const Ints numerator = _mm256_sub_epi32(_mm256_castps_si256(larger), one);
    const Ints oow = _mm256_sub_epi32(_mm256_castps_si256(q), one);
    const Ints lod = _mm256_add_epi32(
        _mm256_srai_epi32(_mm256_sub_epi32(_mm256_srai_epi32(numerator, 1), _mm256_slli_epi32(oow, 1)), 15),
        a_Steps.m_LodBias);
    const Ints level = _mm256_srai_epi32(_mm256_add_epi32(lod, Splat(128)), 8);
    return _mm256_min_epi32(_mm256_max_epi32(level, _mm256_setzero_si256()), a_Steps.m_LastLevel);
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

// At the groups' first pixels (a_At 0) or the pixels after them (a_At 1).
[[gnu::always_inline]] inline void ExactCoordinates(const FastTmu& a_Tmu, const UnitSteps& a_Steps, int a_At,
                                                    Ints& a_U, Ints& a_V)
{
    const Floats w = _mm256_div_ps(a_Steps.m_Scale, _mm256_add_ps(Splat(a_Tmu.m_Oow), a_Steps.m_Oow[a_At]));
    a_U = Coordinate(_mm256_mul_ps(_mm256_add_ps(Splat(a_Tmu.m_Sow), a_Steps.m_Sow[a_At]), w));
    a_V = Coordinate(_mm256_mul_ps(_mm256_add_ps(Splat(a_Tmu.m_Tow), a_Steps.m_Tow[a_At]), w));
}

[[gnu::always_inline]] inline Ints GroupStep(Ints a_First, Ints a_AfterLast)
{
    return _mm256_sub_epi32(_mm256_srai_epi32(a_AfterLast, kGroupShift),
                            _mm256_srai_epi32(a_First, kGroupShift));
}

// For the first a_Groups groups; the exact coordinates after a group are the next
// group's first ones, worked out again only after the eighth.
[[gnu::always_inline]] inline void MakeGroupCoordinates(const FastTmu& a_Tmu, const UnitSteps& a_Steps,
                                                        int a_Groups, GroupCoordinates& a_Coordinates)
{
    Ints firstU, firstV, nextU, nextV;
    ExactCoordinates(a_Tmu, a_Steps, 0, firstU, firstV);
    if (a_Groups == kGroups)
    {
        ExactCoordinates(a_Tmu, a_Steps, 1, nextU, nextV);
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

// A mip level's numbers in every lane; the level's first texel and the step from a
// texel to the one below are the gathers' base addresses.
struct LevelLanes
{
    Ints m_Shift;
    Ints m_LowS, m_HighS;
    Ints m_LowT, m_HighT;
    Ints m_Masks;       // Width mask, height mask << 16.
    Ints m_OffsetScale; // See FastLevel.
    const uint8_t* m_Upper;
    const uint8_t* m_Lower;
};

template <int kTexelBytes>
[[gnu::always_inline]] inline LevelLanes LevelLanesOf(const FastTmu& a_Tmu, int32_t a_Level)
{
    const FastLevel& level = a_Tmu.m_Levels[a_Level];
    const uint8_t* upper = a_Tmu.m_Texels + level.m_Offset;
    return {Splat(level.m_CoordinateShift),
            Splat(level.m_LowS),
            Splat(level.m_HighS),
            Splat(level.m_LowT),
            Splat(level.m_HighT),
            _mm256_blend_epi16(Splat(level.m_WidthMask), Splat(level.m_HeightMask << 16), 0xAA),
            Splat(level.m_OffsetScale),
            upper,
            upper + level.m_Stride * kTexelBytes};
}

// What a unit draws a chunk with: its groups' coordinates and levels, and the level's
// lanes where every group of the chunk has the same level (as most chunks have); those
// of the last level that had them are kept for the next chunk.
struct UnitChunk
{
    UnitSteps m_Steps;
    GroupCoordinates m_Coordinates;
    alignas(32) int32_t m_Levels[kGroups];
    bool m_OneLevel;
    int32_t m_LanesLevel;
    LevelLanes m_Lanes;
    Ints m_Centre;
    Ints m_FractionMask; // For the fractions down.
    Ints m_AcrossMask;   // For the fractions across, times 16.
};

// The polygon's numbers of a unit.
template <int kTexelBytes>
[[gnu::always_inline]] inline void BeginUnit(const FastTmu& a_Tmu, UnitChunk& a_Unit)
{
    a_Unit.m_Steps = StepsOf(a_Tmu);
    a_Unit.m_OneLevel = true;
    a_Unit.m_LanesLevel = 0;
    a_Unit.m_Lanes = LevelLanesOf<kTexelBytes>(a_Tmu, 0);
    a_Unit.m_Centre = Splat(a_Tmu.m_Centre);
    a_Unit.m_FractionMask = Splat(a_Tmu.m_FractionMask);
    a_Unit.m_AcrossMask = _mm256_slli_epi32(a_Unit.m_FractionMask, 4);
}

// The chunk's numbers of a unit.
template <int kTexelBytes>
[[gnu::always_inline]] inline void PrepareUnit(const FastTmu& a_Tmu, float a_FirstX, int a_Groups,
                                               UnitChunk& a_Unit)
{
    MakeGroupCoordinates(a_Tmu, a_Unit.m_Steps, a_Groups, a_Unit.m_Coordinates);
    if (!a_Tmu.m_MipMapped)
    {
        return;
    }
    const Ints levels = GroupLevels(a_Tmu, a_Unit.m_Steps, a_FirstX);
    _mm256_store_si256(reinterpret_cast<__m256i*>(a_Unit.m_Levels), levels);
    const Ints same = _mm256_cmpeq_epi32(levels, _mm256_permutevar8x32_epi32(levels, _mm256_setzero_si256()));
    const int groups = (1 << a_Groups) - 1;
    a_Unit.m_OneLevel = (_mm256_movemask_ps(_mm256_castsi256_ps(same)) & groups) == groups;
    const int32_t firstLevel = _mm256_cvtsi256_si32(levels);
    if (a_Unit.m_OneLevel && firstLevel != a_Unit.m_LanesLevel)
    {
        a_Unit.m_Lanes = LevelLanesOf<kTexelBytes>(a_Tmu, firstLevel);
        a_Unit.m_LanesLevel = firstLevel;
    }
}

// The texels of a group: byte offsets of each pixel's upper texel pair, and the
// bilinear weights as word pairs, [1024 - 16 fx, 16 fx] across and [64 - fy, fy] down,
// the latter twice for each of the pixels 0 1 | 4 5 (m_DownLow) and 2 3 | 6 7
// (m_DownHigh).
struct GroupTexels
{
    Ints m_Offsets;
    Ints m_Across;
    Ints m_DownLow;
    Ints m_DownHigh;
};

// A level coordinate of the group (8 fraction bits, less the centre), held in
// [a_Low, a_High].
[[gnu::always_inline]] inline Ints LevelCoordinate(int32_t a_First, int32_t a_Step, const UnitChunk& a_Unit,
                                                   const LevelLanes& a_Lanes, Ints a_Low, Ints a_High)
{
    const Ints stepped = _mm256_add_epi32(
        Splat(a_First), _mm256_mullo_epi32(Splat(a_Step), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)));
    const Ints coordinate = _mm256_sub_epi32(_mm256_srav_epi32(stepped, a_Lanes.m_Shift), a_Unit.m_Centre);
    return _mm256_min_epi32(_mm256_max_epi32(coordinate, a_Low), a_High);
}

// [64 - f, f] as the words of a lane, for a_Whole 64.
[[gnu::always_inline]] inline Ints WeightPair(Ints a_Fraction, int32_t a_Whole)
{
    return _mm256_add_epi32(_mm256_sub_epi32(_mm256_slli_epi32(a_Fraction, 16), a_Fraction), Splat(a_Whole));
}

// The general stages' SampleBilinear, and SamplePoint as bilinear with zero fractions.
[[gnu::always_inline]] inline GroupTexels Locate(const UnitChunk& a_Unit, const LevelLanes& a_Lanes,
                                                 int a_Group)
{
    const GroupCoordinates& coordinates = a_Unit.m_Coordinates;
    const Ints u = LevelCoordinate(coordinates.m_U[a_Group], coordinates.m_StepU[a_Group], a_Unit, a_Lanes,
                                   a_Lanes.m_LowS, a_Lanes.m_HighS);
    const Ints v = LevelCoordinate(coordinates.m_V[a_Group], coordinates.m_StepV[a_Group], a_Unit, a_Lanes,
                                   a_Lanes.m_LowT, a_Lanes.m_HighT);
    // Column and row side by side in 16-bit halves, times [size, size * stride].
    const Ints cells = _mm256_and_si256(
        _mm256_blend_epi16(_mm256_srli_epi32(u, 8), _mm256_slli_epi32(v, 8), 0xAA), a_Lanes.m_Masks);
    const Ints down = WeightPair(_mm256_and_si256(_mm256_srli_epi32(v, 2), a_Unit.m_FractionMask), 64);
    return {_mm256_madd_epi16(cells, a_Lanes.m_OffsetScale),
            WeightPair(_mm256_and_si256(_mm256_slli_epi32(u, 2), a_Unit.m_AcrossMask), 1024),
            _mm256_unpacklo_epi32(down, down), _mm256_unpackhi_epi32(down, down)};
}

// One channel of a group from the words of each pixel's 2 x 2 texels, as [upper left,
// lower left, upper right, lower right] for the pixels 0 1 | 4 5 in a_Low and 2 3 | 6 7
// in a_High: weighed down, then across; the filtered channel times 16 in each 32-bit
// lane, so that its upper word holds the channel.
[[gnu::always_inline]] inline Ints Weigh(Ints a_Low, Ints a_High, const GroupTexels& a_Texels)
{
    const Ints columns = _mm256_packus_epi32(_mm256_madd_epi16(a_Low, a_Texels.m_DownLow),
                                             _mm256_madd_epi16(a_High, a_Texels.m_DownHigh));
    return _mm256_madd_epi16(columns, a_Texels.m_Across);
}

// The words of each pixel's texel pairs, upper ones in a_Upper and lower ones in
// a_Lower (left in the low word), as Weigh takes them.
struct Blocks
{
    Ints m_Low;
    Ints m_High;
};

[[gnu::always_inline]] inline Blocks BlocksOf(Ints a_Upper, Ints a_Lower)
{
    return {_mm256_unpacklo_epi16(a_Upper, a_Lower), _mm256_unpackhi_epi16(a_Upper, a_Lower)};
}

[[gnu::always_inline]] inline Ints Gather(const uint8_t* a_Texels, Ints a_Offsets)
{
    return _mm256_i32gather_epi32(reinterpret_cast<const int*>(a_Texels), a_Offsets, 1);
}

// The 8-bit channels of 565 texels in 16-bit lanes, widened by repeating their top
// bits: the channel's bits at the top of the lane, times the repeat pattern, high half.
[[gnu::always_inline]] inline Ints Red565(Ints a_Texels)
{
    return _mm256_mulhi_epu16(_mm256_and_si256(a_Texels, _mm256_set1_epi16(static_cast<int16_t>(0xF800))),
                              _mm256_set1_epi16(0x0108));
}

[[gnu::always_inline]] inline Ints Green565(Ints a_Texels)
{
    return _mm256_mulhi_epu16(_mm256_and_si256(a_Texels, _mm256_set1_epi16(0x07E0)),
                              _mm256_set1_epi16(0x2080));
}

[[gnu::always_inline]] inline Ints Blue565(Ints a_Texels)
{
    return _mm256_mulhi_epu16(_mm256_slli_epi16(a_Texels, 11), _mm256_set1_epi16(0x0108));
}

// Colours of a step's sixteen pixels, one 8-bit channel a word, in pixel order (or, for
// texels on their way, in the order Pack leaves them: see TexelWords).
struct Colors
{
    Ints m_Blue;
    Ints m_Green;
    Ints m_Red;
    Ints m_Alpha;
};

[[gnu::always_inline]] inline Colors ColorsOf(uint32_t a_Color)
{
    const auto channel = [a_Color](int a_Shift)
    { return Words(static_cast<int16_t>((a_Color >> a_Shift) & 255)); };
    return {channel(0), channel(8), channel(16), channel(24)};
}

// The filtered texels of a group, channel times 16 in each 32-bit lane.
using GroupColors = Colors;

// A 565 level: each pixel's texel pair is one 32-bit load.
[[gnu::always_inline]] inline GroupColors Filter565(const LevelLanes& a_Lanes, const GroupTexels& a_Texels)
{
    const Blocks blocks =
        BlocksOf(Gather(a_Lanes.m_Upper, a_Texels.m_Offsets), Gather(a_Lanes.m_Lower, a_Texels.m_Offsets));
    return {Weigh(Blue565(blocks.m_Low), Blue565(blocks.m_High), a_Texels),
            Weigh(Green565(blocks.m_Low), Green565(blocks.m_High), a_Texels),
            Weigh(Red565(blocks.m_Low), Red565(blocks.m_High), a_Texels), Splat(255 << 16)};
}

// The low words of a and b, and their high words, side by side.
[[gnu::always_inline]] inline Ints LowWords(Ints a_A, Ints a_B)
{
    return _mm256_blend_epi16(a_A, _mm256_slli_epi32(a_B, 16), 0xAA);
}

[[gnu::always_inline]] inline Ints HighWords(Ints a_A, Ints a_B)
{
    return _mm256_blend_epi16(_mm256_srli_epi32(a_A, 16), a_B, 0xAA);
}

// A 0xAARRGGBB level: each texel a 32-bit load, the left and right texels' blue and
// green words paired, and their red and alpha words.
[[gnu::always_inline]] inline GroupColors Filter8888(const LevelLanes& a_Lanes, const GroupTexels& a_Texels)
{
    const Ints upperLeft = Gather(a_Lanes.m_Upper, a_Texels.m_Offsets);
    const Ints upperRight = Gather(a_Lanes.m_Upper + 4, a_Texels.m_Offsets);
    const Ints lowerLeft = Gather(a_Lanes.m_Lower, a_Texels.m_Offsets);
    const Ints lowerRight = Gather(a_Lanes.m_Lower + 4, a_Texels.m_Offsets);
    const Blocks blueGreen = BlocksOf(LowWords(upperLeft, upperRight), LowWords(lowerLeft, lowerRight));
    const Blocks redAlpha = BlocksOf(HighWords(upperLeft, upperRight), HighWords(lowerLeft, lowerRight));
    const Ints low = Words(255);
    return {Weigh(_mm256_and_si256(blueGreen.m_Low, low), _mm256_and_si256(blueGreen.m_High, low), a_Texels),
            Weigh(_mm256_srli_epi16(blueGreen.m_Low, 8), _mm256_srli_epi16(blueGreen.m_High, 8), a_Texels),
            Weigh(_mm256_and_si256(redAlpha.m_Low, low), _mm256_and_si256(redAlpha.m_High, low), a_Texels),
            Weigh(_mm256_srli_epi16(redAlpha.m_Low, 8), _mm256_srli_epi16(redAlpha.m_High, 8), a_Texels)};
}

// A unit's filtered texels for group a_Group of the chunk.
template <bool k565>
[[gnu::always_inline]] inline GroupColors SampleWith(const UnitChunk& a_Unit, const LevelLanes& a_Lanes,
                                                     int a_Group)
{
    const GroupTexels texels = Locate(a_Unit, a_Lanes, a_Group);
    return k565 ? Filter565(a_Lanes, texels) : Filter8888(a_Lanes, texels);
}

template <bool k565>
[[gnu::always_inline]] inline GroupColors SampleGroup(const FastTmu& a_Tmu, const UnitChunk& a_Unit,
                                                      int a_Group)
{
    constexpr int kTexelBytes = k565 ? 2 : 4;
    LevelLanes groupLanes;
    if (!a_Unit.m_OneLevel)
    {
        groupLanes = LevelLanesOf<kTexelBytes>(a_Tmu, a_Unit.m_Levels[a_Group]);
    }
    return SampleWith<k565>(a_Unit, a_Unit.m_OneLevel ? a_Unit.m_Lanes : groupLanes, a_Group);
}

// The words of two groups' filtered channels, in the order Pack leaves them: pixels
// 0-3, 8-11 | 4-7, 12-15.
[[gnu::always_inline]] inline Ints TexelWords(Ints a_First, Ints a_Second)
{
    return Pack(_mm256_srli_epi32(a_First, 16), _mm256_srli_epi32(a_Second, 16));
}

[[gnu::always_inline]] inline Colors TexelWords(const GroupColors& a_First, const GroupColors& a_Second)
{
    return {TexelWords(a_First.m_Blue, a_Second.m_Blue), TexelWords(a_First.m_Green, a_Second.m_Green),
            TexelWords(a_First.m_Red, a_Second.m_Red), TexelWords(a_First.m_Alpha, a_Second.m_Alpha)};
}

// A unit's filtered texels for the step of group a_Group, and of the next where
// a_Second.
template <bool k565>
[[gnu::always_inline]] inline Colors SampleStep(const FastTmu& a_Tmu, const UnitChunk& a_Unit, int a_Group,
                                                bool a_Second)
{
    const GroupColors first = SampleGroup<k565>(a_Tmu, a_Unit, a_Group);
    return TexelWords(first, a_Second ? SampleGroup<k565>(a_Tmu, a_Unit, a_Group + 1) : first);
}

// Words from the order Pack leaves them in to pixel order.
[[gnu::always_inline]] inline Ints InPixelOrder(Ints a_Words)
{
    return _mm256_permute4x64_epi64(a_Words, 0xD8);
}

[[gnu::always_inline]] inline Colors InPixelOrder(const Colors& a_Colors)
{
    return {InPixelOrder(a_Colors.m_Blue), InPixelOrder(a_Colors.m_Green), InPixelOrder(a_Colors.m_Red),
            InPixelOrder(a_Colors.m_Alpha)};
}

// a * b / 255 rounded per channel: t = a * b + 128, (t + (t >> 8)) >> 8, which is
// (t * 257) >> 16 for every t below 65536.
[[gnu::always_inline]] inline Ints Multiply(Ints a_A, Ints a_B)
{
    const Ints product = _mm256_add_epi16(_mm256_mullo_epi16(a_A, a_B), Words(128));
    return _mm256_mulhi_epu16(product, Words(257));
}

[[gnu::always_inline]] inline Colors Modulate(const Colors& a_A, const Colors& a_B)
{
    return {Multiply(a_A.m_Blue, a_B.m_Blue), Multiply(a_A.m_Green, a_B.m_Green),
            Multiply(a_A.m_Red, a_B.m_Red), Multiply(a_A.m_Alpha, a_B.m_Alpha)};
}

// (a * (256 - w) + b * w) >> 8 per channel, w in [0, 256].
[[gnu::always_inline]] inline Ints Lerp(Ints a_A, Ints a_B, Ints a_Weight)
{
    const Ints inverse = _mm256_sub_epi16(Words(256), a_Weight);
    return _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_mullo_epi16(a_A, inverse), _mm256_mullo_epi16(a_B, a_Weight)), 8);
}

// The colour channels (not alpha) of a and b by a_Channel.
template <typename Function>
[[gnu::always_inline]] inline Colors EachColor(const Colors& a_A, const Colors& a_B, Function a_Channel)
{
    return {a_Channel(a_A.m_Blue, a_B.m_Blue), a_Channel(a_A.m_Green, a_B.m_Green),
            a_Channel(a_A.m_Red, a_B.m_Red), a_A.m_Alpha};
}

// The iterated colour of a chunk; a flat colour as starts that do not step.
class Iterated
{
public:
    [[gnu::always_inline]] explicit Iterated(const FastSpan& a_Span)
        : m_Flat(a_Span.m_IteratedFlat), m_Blue(ChannelOf(a_Span, 0)), m_Green(ChannelOf(a_Span, 1)),
          m_Red(ChannelOf(a_Span, 2)), m_Alpha(ChannelOf(a_Span, 3))
    {
    }

    [[gnu::always_inline]] void Begin(const FastChunk& a_Chunk)
    {
        if (!m_Flat)
        {
            m_Blue.SetStart(a_Chunk.m_Color[0]);
            m_Green.SetStart(a_Chunk.m_Color[1]);
            m_Red.SetStart(a_Chunk.m_Color[2]);
            m_Alpha.SetStart(a_Chunk.m_Color[3]);
        }
    }

    [[gnu::always_inline]] Colors At(const StepPixels& a_Pixels) const
    {
        const Ints top = Words(255);
        const Ints low = a_Pixels.Low();
        const Ints high = a_Pixels.High();
        return {m_Blue.At(low, high, top), m_Green.At(low, high, top), m_Red.At(low, high, top),
                m_Alpha.At(low, high, top)};
    }

private:
    // A flat colour's starts; a shaded one's come with each chunk.
    [[gnu::always_inline]] static Channel ChannelOf(const FastSpan& a_Span, int a_Channel)
    {
        const bool flat = a_Span.m_IteratedFlat;
        const int32_t flatStart = static_cast<int32_t>((a_Span.m_IteratedColor >> (8 * a_Channel)) & 255)
                                  << 16;
        return {flat ? flatStart : 0, flat ? 0 : a_Span.m_ColorStep[a_Channel]};
    }

    bool m_Flat;
    Channel m_Blue;
    Channel m_Green;
    Channel m_Red;
    Channel m_Alpha;
};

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

// The fog weights (the table's value, 0..256) of a chunk's pixels, sixteen at a time.
class FogWeights
{
public:
    // a_Fog: whether the span has fog (and so its table).
    [[gnu::always_inline]] FogWeights(const FastSpan& a_Span, bool a_Fog)
        : m_Pairs(a_Span.m_FogPairs), m_OowStep(a_Span.m_OowStep),
          m_Nearest(Splat(a_Fog ? static_cast<int32_t>(a_Span.m_FogPairs[0] & 0xFFFF) : 0))
    {
    }

    [[gnu::always_inline]] void Begin(const FastChunk& a_Chunk) { m_Oow = a_Chunk.m_Oow; }

    // The sixteen pixels from a_First.
    [[gnu::always_inline]] Ints At(int a_First) const
    {
        const Floats first = Splat(static_cast<float>(a_First));
        return Pack(Half(_mm256_add_ps(first, _mm256_cvtepi32_ps(LowPixels()))),
                    Half(_mm256_add_ps(first, _mm256_cvtepi32_ps(HighPixels()))));
    }

private:
    [[gnu::always_inline]] Ints Half(Floats a_Pixels) const
    {
        const Floats w = _mm256_div_ps(Splat(1.0f), Along(m_Oow, m_OowStep, a_Pixels));
        const Ints bits = _mm256_castps_si256(w);
        const Ints near = _mm256_castps_si256(_mm256_cmp_ps(w, Splat(1.0f), _CMP_NGE_UQ));
        const Ints index = _mm256_sub_epi32(_mm256_srli_epi32(bits, 21), Splat(127 << 2));
        const Ints pair =
            FogPairs(m_Pairs, _mm256_min_epi32(_mm256_max_epi32(index, _mm256_setzero_si256()), Splat(63)));
        const Ints fraction = _mm256_and_si256(_mm256_srli_epi32(bits, 13), Splat(255));
        const Ints mixed =
            _mm256_srli_epi32(_mm256_add_epi32(_mm256_mullo_epi16(_mm256_and_si256(pair, Splat(0xFFFF)),
                                                                  _mm256_sub_epi32(Splat(256), fraction)),
                                               _mm256_mullo_epi16(_mm256_srli_epi32(pair, 16), fraction)),
                              8);
        const Ints fog = _mm256_blendv_epi8(mixed, m_Nearest, near);
        return _mm256_add_epi32(fog, _mm256_srli_epi32(fog, 7));
    }

    const uint32_t* m_Pairs;
    float m_Oow = 0.0f;
    float m_OowStep;
    Ints m_Nearest;
};

[[gnu::always_inline]] inline Colors Fog(FastFog a_Mode, const Colors& a_FogColor, const Colors& a_Color,
                                         Ints a_Weight)
{
    const Ints none = _mm256_setzero_si256();
    switch (a_Mode)
    {
    case kFastFogTable:
        return EachColor(a_Color, a_FogColor,
                         [a_Weight](Ints a_C, Ints a_F) { return Lerp(a_C, a_F, a_Weight); });
    case kFastFogColorOnly:
        return EachColor(a_Color, a_FogColor, [&](Ints a_C, Ints) { return Lerp(a_C, none, a_Weight); });
    case kFastFogOnly:
        return EachColor(a_Color, a_FogColor, [&](Ints, Ints a_F) { return Lerp(none, a_F, a_Weight); });
    default:
        return {none, none, none, a_Color.m_Alpha};
    }
}

// The 565 pixels of a step as colours.
[[gnu::always_inline]] inline Colors Argb565(Ints a_Pixels)
{
    return {Blue565(a_Pixels), Green565(a_Pixels), Red565(a_Pixels), Words(255)};
}

[[gnu::always_inline]] inline Colors Blend(FastBlend a_Blend, const Colors& a_Source, const Colors& a_Prefog,
                                           Ints a_Destination)
{
    const Colors destination = Argb565(a_Destination);
    const auto add = [](Ints a_A, Ints a_B)
    { return _mm256_min_epu16(_mm256_add_epi16(a_A, a_B), Words(255)); };
    switch (a_Blend)
    {
    case kFastAlpha:
    {
        const Ints alpha = a_Source.m_Alpha;
        const Ints weight = _mm256_add_epi16(alpha, _mm256_srli_epi16(alpha, 7));
        return EachColor(destination, a_Source,
                         [weight](Ints a_D, Ints a_S) { return Lerp(a_D, a_S, weight); });
    }
    case kFastMultiply:
        return Modulate(a_Source, destination);
    case kFastAdd:
        return EachColor(a_Source, destination, add);
    case kFastAddPrefogTimesDestination:
        return EachColor(a_Source, Modulate(a_Prefog, destination), add);
    default:
        return a_Source;
    }
}

// The inputs of the colour combine for a step.
struct CombineInputs
{
    const Colors& m_Iterated;
    const Colors& m_Texture;
    const Colors& m_Constant;

    const Colors& operator[](FastInput a_Input) const
    {
        return a_Input == kFastIterated ? m_Iterated : (a_Input == kFastTexture ? m_Texture : m_Constant);
    }
};

[[gnu::always_inline]] inline Ints CombineChannel(FastForm a_Form, Ints a_Local, Ints a_Other)
{
    switch (a_Form)
    {
    case kFastZero:
        return _mm256_setzero_si256();
    case kFastOne:
        return Words(255);
    case kFastLocal:
        return a_Local;
    case kFastOther:
        return a_Other;
    default:
        return Multiply(a_Local, a_Other);
    }
}

// The colour combine's result: colour from one combine, alpha from the other.
[[gnu::always_inline]] inline Colors Combined(const FastSpan& a_Span, const CombineInputs& a_Inputs)
{
    const Colors& local = a_Inputs[a_Span.m_RgbLocal];
    const Colors& other = a_Inputs[a_Span.m_RgbOther];
    const FastForm form = a_Span.m_RgbForm;
    return {CombineChannel(form, local.m_Blue, other.m_Blue),
            CombineChannel(form, local.m_Green, other.m_Green),
            CombineChannel(form, local.m_Red, other.m_Red),
            CombineChannel(a_Span.m_AlphaForm, a_Inputs[a_Span.m_AlphaLocal].m_Alpha,
                           a_Inputs[a_Span.m_AlphaOther].m_Alpha)};
}

// The pixels of a step whose new depths pass the depth function, for every function:
// its bits pass less, equal and greater depths; past the last, every depth passes.
class DepthTest
{
public:
    [[gnu::always_inline]] explicit DepthTest(int32_t a_Function)
    {
        // Less, equal and greater of each function.
        static constexpr int32_t kPasses[8][3] = {{0, 0, 0},  {-1, 0, 0},  {0, -1, 0},  {-1, -1, 0},
                                                  {0, 0, -1}, {-1, 0, -1}, {0, -1, -1}, {-1, -1, -1}};
        const int32_t* passes = kPasses[a_Function >= 0 && a_Function < 8 ? a_Function : 7];
        m_Less = Splat(passes[0]);
        m_Equal = Splat(passes[1]);
        m_Greater = Splat(passes[2]);
    }

    [[gnu::always_inline]] Ints Passing(Ints a_New, Ints a_Old) const
    {
        const Ints atMost = _mm256_blendv_epi8(m_Greater, m_Equal, AtMost(a_New, a_Old));
        return _mm256_blendv_epi8(m_Less, atMost, AtLeast(a_New, a_Old));
    }

private:
    Ints m_Less;
    Ints m_Equal;
    Ints m_Greater;
};

// How the colour combine works out: the iterated colour alone, the common world
// setting (see FastSpan::m_Standard), or any of the forms.
enum FastCombine
{
    kCombineIterated,
    kCombineStandard,
    kCombineGeneral,
};

// Unit i's texels are 565 where bit i of kPacked is set.
template <int kTmus, int kPacked, bool kFog, bool kBlended, FastCombine kCombine>
void DrawWith(const FastRow& a_Row, const FastSpan& a_Span, const RowSpan* a_Spans, int32_t a_Count)
{
    constexpr bool k565[2] = {(kPacked & 1) != 0, (kPacked & 2) != 0};
    // The polygon's numbers, copied out: the stores below may alias anything.
    const bool colorWrite = a_Span.m_ColorWrite;
    const bool depthTest = a_Span.m_DepthTest;
    const bool depthWrite = a_Span.m_DepthWrite;
    const bool whiteIterated = a_Span.m_WhiteIterated;
    const bool chromakey = kCombine == kCombineGeneral && a_Span.m_Chromakey;
    const FastFog fogMode = a_Span.m_Fog;
    const FastBlend blend = a_Span.m_Blend;
    const Colors constant = ColorsOf(a_Span.m_Constant);
    const Colors textureConstant = ColorsOf(a_Span.m_TextureConstant);
    const Colors fogColor = ColorsOf(a_Span.m_FogColor);
    const Colors key = ColorsOf(a_Span.m_ChromakeyColor);
    const DepthTest test(a_Span.m_DepthFunction);
    const FastTmu* const tmus[2] = {a_Span.m_Tmus[0], a_Span.m_Tmus[1]};
    Depths depths(a_Span);
    FogWeights fogWeights(a_Span, kFog);
    Iterated iterated(a_Span);
    UnitChunk units[2];
    for (int tmu = 0; tmu < kTmus; ++tmu)
    {
        if (k565[tmu])
        {
            BeginUnit<2>(*tmus[tmu], units[tmu]);
        }
        else
        {
            BeginUnit<4>(*tmus[tmu], units[tmu]);
        }
    }
    const auto drawChunk = [&](const FastChunk& a_Chunk) __attribute__((always_inline))
    {
        const int32_t count = a_Chunk.m_Count;
        const int32_t rowLeft = a_Chunk.m_RowLeft;
        uint16_t* const colorRow = colorWrite ? a_Chunk.m_ColorRow : nullptr;
        uint16_t* const depthRow = a_Chunk.m_DepthRow;
        depths.Begin(a_Chunk);
        fogWeights.Begin(a_Chunk);
        iterated.Begin(a_Chunk);
        const int groups = (count + 7) / 8;
        for (int tmu = 0; tmu < kTmus; ++tmu)
        {
            if (k565[tmu])
            {
                PrepareUnit<2>(*tmus[tmu], a_Chunk.m_FirstX, groups, units[tmu]);
            }
            else
            {
                PrepareUnit<4>(*tmus[tmu], a_Chunk.m_FirstX, groups, units[tmu]);
            }
        }
        StepPixels pixelNumbers;
        for (int first = 0; first < count; first += kStep, pixelNumbers.Next())
        {
            const int pixels = rowLeft - first;
            Ints passing = LiveLanes(count - first);
            Ints depth = _mm256_setzero_si256();
            if (depthTest)
            {
                depth = depths.At(first);
                passing = _mm256_and_si256(passing, test.Passing(depth, Load(depthRow + first, pixels)));
            }
            const Colors shade =
                kCombine == kCombineStandard && whiteIterated ? Colors{} : iterated.At(pixelNumbers);
            if (_mm256_testz_si256(passing, passing))
            {
                continue;
            }
            Colors texture = textureConstant;
            if constexpr (kTmus > 0)
            {
                const int group = first / 8;
                const bool second = count - first > 8;
                texture = SampleStep<k565[0]>(*tmus[0], units[0], group, second);
                if constexpr (kTmus > 1)
                {
                    texture = Modulate(texture, SampleStep<k565[1]>(*tmus[1], units[1], group, second));
                }
                texture = InPixelOrder(texture);
            }
            const CombineInputs inputs{shade, texture, constant};
            Colors combined;
            if constexpr (kCombine == kCombineIterated)
            {
                combined = shade;
            }
            else if constexpr (kCombine == kCombineStandard)
            {
                combined = whiteIterated ? texture : Modulate(shade, texture);
            }
            else
            {
                combined = Combined(a_Span, inputs);
            }
            if (chromakey)
            {
                const Colors& other = inputs[a_Span.m_RgbOther];
                const Ints keyed =
                    _mm256_and_si256(_mm256_and_si256(_mm256_cmpeq_epi16(other.m_Blue, key.m_Blue),
                                                      _mm256_cmpeq_epi16(other.m_Green, key.m_Green)),
                                     _mm256_cmpeq_epi16(other.m_Red, key.m_Red));
                passing = _mm256_andnot_si256(keyed, passing);
            }
            // Blending by a source alpha of 0 leaves each pixel as it is (a 565 colour
            // widened and packed again is itself): a step clear throughout stores none.
            const bool clear =
                kBlended && blend == kFastAlpha && _mm256_testz_si256(combined.m_Alpha, passing);
            if (colorRow != nullptr && !clear)
            {
                Colors color = combined;
                if constexpr (kFog)
                {
                    color = Fog(fogMode, fogColor, color, fogWeights.At(first));
                }
                if constexpr (kBlended)
                {
                    color = Blend(blend, color, combined, Load(colorRow + first, pixels));
                }
                Store(colorRow + first, Pack565(color.m_Blue, color.m_Green, color.m_Red), passing, pixels);
            }
            if (depthWrite)
            {
                Store(depthRow + first, depth, passing, pixels);
            }
        }
    };
    WalkRows<kTmus>(a_Row, a_Span, a_Spans, a_Count, drawChunk);
}

// The blending functions share one kernel: the destination's load is the greater part
// of their work.
template <int kTmus, int kPacked, bool kFog, FastCombine kCombine> FastRowFn WithBlend(const FastSpan& a_Span)
{
    if (a_Span.m_Blend != kFastReplace)
    {
        return DrawWith<kTmus, kPacked, kFog, true, kCombine>;
    }
    // The iterated colour alone, replaced without fog, has a kernel of its own.
    if constexpr (kTmus == 0 && !kFog && kCombine == kCombineIterated)
    {
        return IteratedSpanFunction(a_Span);
    }
    else
    {
        return DrawWith<kTmus, kPacked, kFog, false, kCombine>;
    }
}

// Without units the combine works out to the iterated colour or to the general forms;
// with units to the common world setting or to the general forms.
template <int kTmus, int kPacked, bool kFog> FastRowFn WithCombine(const FastSpan& a_Span)
{
    constexpr FastCombine kSimple = kTmus == 0 ? kCombineIterated : kCombineStandard;
    const bool simple = kTmus == 0 ? a_Span.m_IteratedOnly : a_Span.m_Standard;
    return simple ? WithBlend<kTmus, kPacked, kFog, kSimple>(a_Span)
                  : WithBlend<kTmus, kPacked, kFog, kCombineGeneral>(a_Span);
}

template <int kTmus, int kPacked> FastRowFn WithFog(const FastSpan& a_Span)
{
    return a_Span.m_Fog != kFastFogOff ? WithCombine<kTmus, kPacked, true>(a_Span)
                                       : WithCombine<kTmus, kPacked, false>(a_Span);
}

} // namespace
} // namespace glide
