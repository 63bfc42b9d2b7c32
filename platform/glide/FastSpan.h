#pragma once
// The fused span kernel: the common pipeline settings drawn sixteen pixels a step.
// This header is shared with the kernel's translation units, which are built for a
// wider instruction set; it therefore holds plain records, functions with internal
// linkage and the kernels' entry points only, so that no inline function is shared
// between the two builds.

#include "glide/Planes.h"

#include <cstdint>

namespace glide
{

constexpr int kFastLevels = 9;

// A mip level as the kernel addresses it; every number is read whole into a vector.
struct FastLevel
{
    int32_t m_Offset = 0; // Byte offset of the first texel in the chain's texels.
    int32_t m_Stride = 0;
    int32_t m_CoordinateShift = 0;
    int32_t m_WidthMask = 0;
    int32_t m_HeightMask = 0;
    // Level coordinates (8 fraction bits, after the centre) are held in [low, high]:
    // the clamped range in clamping, everything in wrapping.
    int32_t m_LowS = 0, m_HighS = 0;
    int32_t m_LowT = 0, m_HighT = 0;
    int32_t m_OffsetScale = 0; // Byte offsets from [column, row] words: [size, size * stride].
};

struct FastTmu
{
    // Texels as 0xAARRGGBB, or as 565 where every texel of the chain is an opaque 565
    // colour: half the memory to read.
    const uint8_t* m_Texels = nullptr;
    bool m_Texels565 = false;
    FastLevel m_Levels[kFastLevels];
    int32_t m_LastLevel = 0;
    bool m_MipMapped = false;
    int32_t m_Centre = 0;       // 128 for bilinear, 0 for point sampling.
    int32_t m_FractionMask = 0; // 63 for bilinear, 0 for point sampling.
    float m_Scale = 1.0f;       // Texels of the largest level per 256 of s and t.
    int32_t m_LodBias = 0;
    float m_LodColumnU[2] = {};
    float m_LodColumnV[2] = {};
    // Per polygon, the row derivative numerators of the level of detail, a + b * y;
    // per row, the sum of their squares at the row.
    float m_LodRowU[2] = {};
    float m_LodRowV[2] = {};
    float m_LodRowTerm = 0.0f;
    // At the chunk's first pixel, and per pixel.
    float m_Sow = 0.0f, m_Tow = 0.0f, m_Oow = 0.0f;
    float m_SowStep = 0.0f, m_TowStep = 0.0f, m_OowStep = 0.0f;
};

enum FastInput : int32_t
{
    kFastIterated,
    kFastTexture,
    kFastConstant,
};

enum FastForm : int32_t
{
    kFastZero,
    kFastOne,
    kFastLocal,
    kFastOther,
    kFastLocalTimesOther,
};

enum FastFog : int32_t
{
    kFastFogOff,
    kFastFogTable,
    kFastFogColorOnly,
    kFastFogOnly,
    kFastFogNothing,
};

enum FastBlend : int32_t
{
    kFastReplace,
    kFastAlpha,
    kFastMultiply,
    kFastAdd,
    kFastAddPrefogTimesDestination,
};

// A polygon's numbers for the kernel; each chunk's starts come apart (see FastRowFn).
struct FastSpan
{
    bool m_DepthTest = false;
    int32_t m_DepthFunction = 0;
    bool m_DepthWrite = false;
    float m_DepthStep = 0.0f;

    // The texture: the first unit's texel, times the second's when two are fetched;
    // m_TextureConstant without units.
    int32_t m_TmuCount = 0;
    const FastTmu* m_Tmus[2] = {};
    uint32_t m_TextureConstant = 0;

    bool m_IteratedFlat = false;
    uint32_t m_IteratedColor = 0;
    int32_t m_ColorStep[4] = {}; // Blue, green, red, alpha, as IteratedStep gives them.

    FastForm m_RgbForm = kFastLocal;
    FastForm m_AlphaForm = kFastLocal;
    FastInput m_RgbLocal = kFastIterated, m_RgbOther = kFastIterated;
    FastInput m_AlphaLocal = kFastIterated, m_AlphaOther = kFastIterated;
    uint32_t m_Constant = 0;

    // Worked out from the settings above: the common world setting (texture times
    // the iterated colour for colour and alpha, no chroma key), alpha combined as
    // colour, the iterated colour alone, and, per polygon, an iterated colour of flat
    // white.
    bool m_Standard = false;
    bool m_AlphaAlike = false;
    bool m_IteratedOnly = false;
    bool m_WhiteIterated = false;

    bool m_Chromakey = false;
    uint32_t m_ChromakeyColor = 0;

    FastFog m_Fog = kFastFogOff;
    // The fog table's 64 entries, each in the low half beside the next one (the last
    // repeated) in the high half.
    const uint32_t* m_FogPairs = nullptr;
    uint32_t m_FogColor = 0;
    float m_OowStep = 0.0f;

    bool m_ColorWrite = true;
    FastBlend m_Blend = kFastReplace;
};

// The iterated colour in 16.16 fixed point: a channel at pixel i of a chunk is
// (start + step * i) >> 16, held in [0, 255]. Starts and steps are bounded (NaN at the
// top) so that no value over a chunk overflows.
static inline int32_t FixedColor(float a_Value, float a_Limit)
{
    a_Value = a_Value < a_Limit ? a_Value : a_Limit;
    a_Value = a_Value > -a_Limit ? a_Value : -a_Limit;
    return static_cast<int32_t>(a_Value * 65536.0f);
}

static inline int32_t IteratedStart(float a_Value)
{
    return FixedColor(a_Value, 16384.0f);
}

static inline int32_t IteratedStep(float a_Value)
{
    return FixedColor(a_Value, 256.0f);
}

static inline uint32_t IteratedChannel(int32_t a_Start, int32_t a_Step, int32_t a_Pixel)
{
    const int32_t value = (a_Start + a_Step * a_Pixel) >> 16;
    return static_cast<uint32_t>(value < 0 ? 0 : (value > 255 ? 255 : value));
}

// The pixels of a chunk at most.
constexpr int32_t kFastChunkPixels = 64;

// The depth function of a span without depth test.
constexpr int32_t kFastNoDepthTest = -1;

// Pixels [m_X0, m_X1) of row m_Y, inside the clip window. Plain, so that arrays of spans
// are not filled before they are written.
struct RowSpan
{
    int32_t m_Y;
    int32_t m_X0;
    int32_t m_X1;
};

struct FastRow;

// Draws the spans a_Spans[0, a_Count) of a polygon, whose numbers a_Span holds, in chunks
// of up to kFastChunkPixels pixels; no pixel outside a span's row is read or written.
// Each chunk's starts are those of the general stages: the attribute along the row in
// double precision at the row's centre, then at the chunk's first pixel centre, as a
// float; the units' FastTmu take theirs chunk by chunk.
using FastRowFn = void (*)(const FastRow& a_Row, const FastSpan& a_Span, const RowSpan* a_Spans,
                           int32_t a_Count);

// Where the kernel draws: a polygon's planes into the buffers.
struct FastRow
{
    const Planes* m_Planes = nullptr;
    uint16_t* m_ColorBuffer = nullptr;
    uint16_t* m_DepthBuffer = nullptr; // Null without a depth buffer.
    int32_t m_Width = 0;
    // Per unit fetched from: where its starts go, and the attributes of its s/w, t/w
    // and 1/w.
    FastTmu* m_Tmus[2] = {};
    int32_t m_Attributes[2][3] = {};
};

// The kernel for the span's units, colour, fog and blend: without units it works out
// only the depth, oow and colour attributes, with a flat colour not the colour. Defined
// with the kernels.
FastRowFn FastRowFunction(const FastSpan& a_Span);

// The kernels by the units the span fetches from, and for two by the first unit's
// texels (565 for the packed ones); each in a translation unit of its own, so that they
// build side by side.
FastRowFn KernelWithoutUnits(const FastSpan& a_Span);
FastRowFn KernelWithOneUnit(const FastSpan& a_Span);
FastRowFn KernelWithTwoUnits(const FastSpan& a_Span);
FastRowFn KernelWithTwoUnitsPacked(const FastSpan& a_Span);

// The kernel for spans of the iterated colour alone that replace the colour without
// fog; in a translation unit of its own.
FastRowFn IteratedSpanFunction(const FastSpan& a_Span);

// Level of detail, 8 fraction bits, from the squared derivative numerators and the
// oow at a point: log2 of the larger texel step per pixel, piecewise linear between
// powers of two.
static inline int32_t LevelOfDetail(float a_NumeratorSquared, float a_Oow)
{
    constexpr int32_t kFloatOne = 0x3F800000;
    a_NumeratorSquared = a_NumeratorSquared < 1e30f ? a_NumeratorSquared : 1e30f;
    a_Oow = a_Oow > 1e-18f ? a_Oow : 1e-18f;
    a_Oow = a_Oow < 1e18f ? a_Oow : 1e18f;
    const int32_t numerator = __builtin_bit_cast(int32_t, a_NumeratorSquared) - kFloatOne;
    const int32_t oow = __builtin_bit_cast(int32_t, a_Oow) - kFloatOne;
    return ((numerator >> 1) - 2 * oow) >> 15;
}

// The level of detail of the group of eight pixels from a_First (counted from the
// chunk's first pixel, whose centre is a_ChunkFirstX), taken at the group's centre,
// with the unit's bias. The fused kernel does the same for all groups of a chunk in
// one vector pass (GroupLevels), operation for operation: change both together.
static inline int32_t GroupLod(const FastTmu& a_Tmu, float a_ChunkFirstX, int32_t a_First)
{
    const float offset = static_cast<float>(a_First) + 3.5f;
    const float x = a_ChunkFirstX + offset;
    const float q = a_Tmu.m_Oow + a_Tmu.m_OowStep * offset;
    const float du = a_Tmu.m_LodColumnU[0] + a_Tmu.m_LodColumnU[1] * x;
    const float dv = a_Tmu.m_LodColumnV[0] + a_Tmu.m_LodColumnV[1] * x;
    const float column = du * du + dv * dv;
    const float larger = column > a_Tmu.m_LodRowTerm ? column : a_Tmu.m_LodRowTerm;
    return LevelOfDetail(larger, q) + a_Tmu.m_LodBias;
}

// The row term of the level of detail at the row centre a_CentreY.
static inline void SetLodRow(FastTmu& a_Tmu, double a_CentreY)
{
    const float u = a_Tmu.m_LodRowU[0] + a_Tmu.m_LodRowU[1] * static_cast<float>(a_CentreY);
    const float v = a_Tmu.m_LodRowV[0] + a_Tmu.m_LodRowV[1] * static_cast<float>(a_CentreY);
    a_Tmu.m_LodRowTerm = u * u + v * v;
}

// Texel coordinates are exact (one divide) at every eighth pixel of a chunk and
// stepped linearly in fixed point between: group g of eight pixels runs from the exact
// coordinates at pixel 8g towards those at pixel 8g + 8. The fused kernel does the
// same for all groups of a chunk in one vector pass (GroupCoordinates), operation for
// operation: change both together.
constexpr int32_t kGroupShift = 3; // Eight pixels per group.

// A level-0 texel coordinate with 8 fraction bits, NaN and overflow clamped to 2^30.
static inline int32_t BoundedCoordinate(float a_Value)
{
    constexpr float kLimit = 1073741824.0f;
    a_Value = a_Value < kLimit ? a_Value : kLimit;
    return static_cast<int32_t>(a_Value > -kLimit ? a_Value : -kLimit);
}

// The perspective-correct coordinates at pixel a_Pixel of the chunk.
static inline void ExactCoordinates(const FastTmu& a_Tmu, int32_t a_Pixel, int32_t& a_U, int32_t& a_V)
{
    const float step = static_cast<float>(a_Pixel);
    const float w = a_Tmu.m_Scale / (a_Tmu.m_Oow + a_Tmu.m_OowStep * step);
    a_U = BoundedCoordinate((a_Tmu.m_Sow + a_Tmu.m_SowStep * step) * w);
    a_V = BoundedCoordinate((a_Tmu.m_Tow + a_Tmu.m_TowStep * step) * w);
}

// The step per pixel from a group's first coordinate to the one after its last; the
// halves are taken apart so that no difference overflows.
static inline int32_t GroupStep(int32_t a_First, int32_t a_AfterLast)
{
    return (a_AfterLast >> kGroupShift) - (a_First >> kGroupShift);
}

// The nearest mip level to a level of detail, within the chain.
static inline int32_t NearestLevel(int32_t a_Lod, int32_t a_LastLevel)
{
    const int32_t level = (a_Lod + 128) >> 8;
    return level < 0 ? 0 : (level > a_LastLevel ? a_LastLevel : level);
}

} // namespace glide
