#pragma once
// Walking a polygon's spans chunk by chunk for the fused kernels: each chunk's starts from
// the attribute planes, as the general stages work them out. Included only by translation
// units built with AVX2; everything has internal linkage.

#include "glide/FastSpan.h"

#include <immintrin.h>

#include <cstddef>

namespace glide
{
namespace
{

// A chunk of a span: where it draws and its starts.
struct FastChunk
{
    uint16_t* m_ColorRow; // At the first pixel.
    uint16_t* m_DepthRow; // Null without a depth buffer.
    int32_t m_Count;
    int32_t m_RowLeft; // Pixels from the first to the row's end: groups stay inside.
    float m_FirstX;    // The first pixel's centre.
    float m_Depth;
    float m_Oow;
    int32_t m_Color[4]; // Blue, green, red, alpha, as IteratedStart gives them.
};

// Draws the spans a_Spans[0, a_Count) of a polygon that fetches from kUnits units (0 to
// 2) chunk by chunk with a_DrawChunk, which takes the chunk's FastChunk (the units'
// starts go to their FastTmu). The attributes of units not fetched from and a flat
// colour are neither worked out nor stored. The planes' quads hold the colour, then
// depth, oow and the first unit's s/w and t/w, then the rest of the units' numbers.
template <int kUnits, typename DrawChunk>
[[gnu::always_inline]] inline void WalkRows(const FastRow& a_Row, const FastSpan& a_Span,
                                            const RowSpan* a_Spans, int32_t a_Count, DrawChunk a_DrawChunk)
{
    constexpr int kEndQuad = kUnits == 0 ? 2 : 3;
    static_assert(kRed == 0 && kDepth == 4 && kOow == 5 && kAttributeCount == 12);
    // The kernel's stores may alias anything: what the walk reads stays in locals.
    const Planes& planes = *a_Row.m_Planes;
    uint16_t* const colorBuffer = a_Row.m_ColorBuffer;
    uint16_t* const depthBuffer = a_Row.m_DepthBuffer;
    const int32_t width = a_Row.m_Width;
    const int firstQuad = a_Span.m_IteratedFlat ? 1 : 0;
    FastTmu* tmus[2] = {a_Row.m_Tmus[0], a_Row.m_Tmus[1]};
    int32_t attributes[2][3];
    bool mipMapped[2] = {};
    for (int tmu = 0; tmu < kUnits; ++tmu)
    {
        for (int i = 0; i < 3; ++i)
        {
            attributes[tmu][i] = a_Row.m_Attributes[tmu][i];
        }
        mipMapped[tmu] = tmus[tmu]->m_MipMapped;
    }
    for (const RowSpan* span = a_Spans; span != a_Spans + a_Count; ++span)
    {
        const double centreY = span->m_Y + 0.5;
        for (int tmu = 0; tmu < kUnits; ++tmu)
        {
            if (mipMapped[tmu])
            {
                SetLodRow(*tmus[tmu], centreY);
            }
        }
        const __m256d centreYs = _mm256_set1_pd(centreY);
        __m256d row[kEndQuad];
        for (int quad = firstQuad; quad < kEndQuad; ++quad)
        {
            row[quad] = _mm256_add_pd(_mm256_loadu_pd(planes.m_Base + 4 * quad),
                                      _mm256_mul_pd(_mm256_loadu_pd(planes.m_Dy + 4 * quad), centreYs));
        }
        const size_t rowStart = static_cast<size_t>(span->m_Y) * static_cast<size_t>(width);
        for (int32_t x = span->m_X0; x < span->m_X1; x += kFastChunkPixels)
        {
            const __m256d centreX = _mm256_set1_pd(x + 0.5);
            alignas(16) float start[kAttributeCount];
            for (int quad = firstQuad; quad < kEndQuad; ++quad)
            {
                _mm_store_ps(
                    start + 4 * quad,
                    _mm256_cvtpd_ps(_mm256_add_pd(
                        row[quad], _mm256_mul_pd(_mm256_loadu_pd(planes.m_Dx + 4 * quad), centreX))));
            }
            FastChunk chunk;
            chunk.m_ColorRow = colorBuffer + rowStart + x;
            chunk.m_DepthRow = depthBuffer == nullptr ? nullptr : depthBuffer + rowStart + x;
            chunk.m_Count = span->m_X1 - x < kFastChunkPixels ? span->m_X1 - x : kFastChunkPixels;
            chunk.m_RowLeft = width - x;
            chunk.m_FirstX = static_cast<float>(x) + 0.5f;
            chunk.m_Depth = start[kDepth];
            chunk.m_Oow = start[kOow];
            if (firstQuad == 0)
            {
                // IteratedStart for the four channels at once, red, green, blue and
                // alpha turned to blue, green, red and alpha.
                constexpr float kLimit = 16384.0f;
                const __m128 channels = _mm_max_ps(_mm_min_ps(_mm_load_ps(start + kRed), _mm_set1_ps(kLimit)),
                                                   _mm_set1_ps(-kLimit));
                const __m128 ordered = _mm_shuffle_ps(channels, channels, _MM_SHUFFLE(3, 0, 1, 2));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(chunk.m_Color),
                                 _mm_cvttps_epi32(_mm_mul_ps(ordered, _mm_set1_ps(65536.0f))));
            }
            for (int tmu = 0; tmu < kUnits; ++tmu)
            {
                tmus[tmu]->m_Sow = start[attributes[tmu][0]];
                tmus[tmu]->m_Tow = start[attributes[tmu][1]];
                tmus[tmu]->m_Oow = start[attributes[tmu][2]];
            }
            a_DrawChunk(chunk);
        }
    }
}

} // namespace
} // namespace glide
