#pragma once
// The sixteen-pixel step of the fused kernels: pixels in 16-bit lanes, loaded and stored
// without touching a pixel past the row's end, their depths and iterated colour worked
// out as the general stages do. Included only by translation units built with AVX2;
// everything has internal linkage.

#include "glide/avx2/RowWalkAvx2.h"

#include <immintrin.h>

namespace glide
{
namespace
{

using Ints = __m256i;
using Floats = __m256;

constexpr int kStep = 16;

// The pixels of a step in the lanes of two vectors of 32-bit values, ordered so that
// packing the two (which works by 128-bit half) gives the sixteen in pixel order.
Ints LowPixels()
{
    return _mm256_setr_epi32(0, 1, 2, 3, 8, 9, 10, 11);
}

Ints HighPixels()
{
    return _mm256_setr_epi32(4, 5, 6, 7, 12, 13, 14, 15);
}

Ints Words(int16_t a_Value)
{
    return _mm256_set1_epi16(a_Value);
}

// Two vectors of 32-bit values in [0, 65535] as sixteen words in pixel order.
Ints Pack(Ints a_Low, Ints a_High)
{
    return _mm256_packus_epi32(a_Low, a_High);
}

// The lanes of a step before the chunk's end, a_Left (at most a chunk) pixels away.
Ints LiveLanes(int a_Left)
{
    const Ints laneNumbers = _mm256_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    return _mm256_cmpgt_epi16(Words(static_cast<int16_t>(a_Left)), laneNumbers);
}

// The first a_Count (fewer than sixteen) pixels at the row's end, the others read as 0.
// Pixels past the row are neither read nor written: they may be another drawing
// thread's.
[[gnu::noinline]] Ints LoadRowEnd(const uint16_t* a_Pixels, int a_Count)
{
    alignas(32) uint16_t pixels[kStep] = {};
    __builtin_memcpy(pixels, a_Pixels, sizeof(uint16_t) * static_cast<size_t>(a_Count));
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(pixels));
}

[[gnu::noinline]] void StoreRowEnd(uint16_t* a_Pixels, Ints a_Values, Ints a_Mask, int a_Count)
{
    alignas(32) uint16_t values[kStep];
    alignas(32) uint16_t selected[kStep];
    _mm256_store_si256(reinterpret_cast<__m256i*>(values), a_Values);
    _mm256_store_si256(reinterpret_cast<__m256i*>(selected), a_Mask);
    for (int i = 0; i < a_Count; ++i)
    {
        a_Pixels[i] = selected[i] != 0 ? values[i] : a_Pixels[i];
    }
}

// A step's sixteen pixels from a_Pixels, a_Count being the pixels left in the row.
[[gnu::always_inline]] inline Ints Load(const uint16_t* a_Pixels, int a_Count)
{
    if (a_Count < kStep)
    {
        return LoadRowEnd(a_Pixels, a_Count);
    }
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a_Pixels));
}

// Stores the words of a_Values that a_Mask selects, keeping the others.
[[gnu::always_inline]] inline void Store(uint16_t* a_Pixels, Ints a_Values, Ints a_Mask, int a_Count)
{
    if (a_Count < kStep)
    {
        StoreRowEnd(a_Pixels, a_Values, a_Mask, a_Count);
        return;
    }
    auto* address = reinterpret_cast<__m256i*>(a_Pixels);
    if (_mm256_movemask_epi8(a_Mask) != -1)
    {
        a_Values = _mm256_blendv_epi8(_mm256_loadu_si256(address), a_Values, a_Mask);
    }
    _mm256_storeu_si256(address, a_Values);
}

// new >= old and new <= old for unsigned words.
Ints AtLeast(Ints a_New, Ints a_Old)
{
    return _mm256_cmpeq_epi16(_mm256_max_epu16(a_New, a_Old), a_New);
}

Ints AtMost(Ints a_New, Ints a_Old)
{
    return _mm256_cmpeq_epi16(_mm256_min_epu16(a_New, a_Old), a_New);
}

// The depths of a step: depth + step * pixel, held in [0, 65535], truncated.
class Depths
{
public:
    // The polygon's step; each chunk's start comes with Begin.
    [[gnu::always_inline]] explicit Depths(const FastSpan& a_Span)
        : m_Step(_mm256_set1_ps(a_Span.m_DepthStep)), m_Low(_mm256_cvtepi32_ps(LowPixels())),
          m_High(_mm256_cvtepi32_ps(HighPixels()))
    {
    }

    [[gnu::always_inline]] void Begin(const FastChunk& a_Chunk) { m_Start = _mm256_set1_ps(a_Chunk.m_Depth); }

    // The sixteen pixels from a_First.
    [[gnu::always_inline]] Ints At(int a_First) const
    {
        const Floats first = _mm256_set1_ps(static_cast<float>(a_First));
        return Pack(Half(_mm256_add_ps(first, m_Low)), Half(_mm256_add_ps(first, m_High)));
    }

private:
    [[gnu::always_inline]] Ints Half(Floats a_Pixels) const
    {
        const Floats value = _mm256_add_ps(m_Start, _mm256_mul_ps(m_Step, a_Pixels));
        return _mm256_cvttps_epi32(
            _mm256_max_ps(_mm256_min_ps(value, _mm256_set1_ps(65535.0f)), _mm256_setzero_ps()));
    }

    Floats m_Start = _mm256_setzero_ps();
    Floats m_Step;
    Floats m_Low;
    Floats m_High;
};

// One channel of the iterated colour in 16.16 fixed point; IteratedChannel per word.
class Channel
{
public:
    [[gnu::always_inline]] Channel(int32_t a_Start, int32_t a_Step)
        : m_Start(_mm256_set1_epi32(a_Start)), m_Step(_mm256_set1_epi32(a_Step))
    {
    }

    [[gnu::always_inline]] void SetStart(int32_t a_Start) { m_Start = _mm256_set1_epi32(a_Start); }

    // The channel's values in [0, 255] (a_Top holding 255 in each word) at the pixels
    // whose numbers a_Low and a_High hold (see LowPixels).
    [[gnu::always_inline]] Ints At(Ints a_Low, Ints a_High, Ints a_Top) const
    {
        return _mm256_min_epu16(Pack(Half(a_Low), Half(a_High)), a_Top);
    }

private:
    [[gnu::always_inline]] Ints Half(Ints a_Pixels) const
    {
        return _mm256_srai_epi32(_mm256_add_epi32(m_Start, _mm256_mullo_epi32(m_Step, a_Pixels)), 16);
    }

    Ints m_Start;
    Ints m_Step;
};

// The pixel numbers of a step's lanes (see LowPixels), stepped step by step.
class StepPixels
{
public:
    [[gnu::always_inline]] StepPixels() : m_Low(LowPixels()), m_High(HighPixels()) {}

    [[gnu::always_inline]] Ints Low() const { return m_Low; }

    [[gnu::always_inline]] Ints High() const { return m_High; }

    [[gnu::always_inline]] void Next()
    {
        m_Low = _mm256_add_epi32(m_Low, _mm256_set1_epi32(kStep));
        m_High = _mm256_add_epi32(m_High, _mm256_set1_epi32(kStep));
    }

private:
    Ints m_Low;
    Ints m_High;
};

// 565 pixels from 8-bit channels in words; shifts alone, no masks to load.
Ints Pack565(Ints a_Blue, Ints a_Green, Ints a_Red)
{
    const Ints red = _mm256_slli_epi16(_mm256_srli_epi16(a_Red, 3), 11);
    const Ints green = _mm256_slli_epi16(_mm256_srli_epi16(a_Green, 2), 5);
    return _mm256_or_si256(_mm256_or_si256(red, green), _mm256_srli_epi16(a_Blue, 3));
}

} // namespace
} // namespace glide
