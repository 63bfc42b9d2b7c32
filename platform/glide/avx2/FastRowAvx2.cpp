// Walking a polygon's spans chunk by chunk for the fused kernel: each chunk's starts from
// the attribute planes, as the general stages work them out. Built with AVX2 enabled;
// called only where the processor has it.
#include "glide/FastSpan.h"

#include <immintrin.h>

#include <cstddef>

namespace glide
{
namespace
{

// Whether each unit fetched from takes its own s/w and t/w over the polygon's 1/w, as the
// rendering driver sets them: unit i's attributes are then known when compiling.
bool OwnCoordinates(const FastSpan& a_Span, const FastRow& a_Row)
{
    for (int tmu = 0; tmu < a_Span.m_TmuCount; ++tmu)
    {
        const int32_t* attributes = a_Row.m_Attributes[tmu];
        if (attributes[0] != kSow0 + 3 * tmu || attributes[1] != kTow0 + 3 * tmu || attributes[2] != kOow)
        {
            return false;
        }
    }
    return true;
}

// A FastRowFn for spans that fetch from kUnits units (0 to 2), with a shaded or a flat
// colour, the units' attributes their own (kOwn) or any: the attributes of units not
// fetched from and a flat colour are neither worked out nor stored. The planes' quads
// hold the colour, then depth, oow and the first unit's s/w and t/w, then the rest of
// the units' numbers.
template <int kUnits, bool kShaded, bool kOwn>
void DrawRows(const FastRow& a_Row, FastSpan& a_Span, const RowSpan* a_Spans, int32_t a_Count)
{
    constexpr int kFirstQuad = kShaded ? 0 : 1;
    constexpr int kEndQuad = kUnits == 0 ? 2 : 3;
    static_assert(kRed == 0 && kDepth == 4 && kOow == 5 && kAttributeCount == 12);
    // The kernel's stores may alias anything: what the walk reads stays in locals.
    const Planes& planes = *a_Row.m_Planes;
    uint16_t* const colorBuffer = a_Row.m_ColorBuffer;
    uint16_t* const depthBuffer = a_Row.m_DepthBuffer;
    const int32_t width = a_Row.m_Width;
    const FastSpanFn draw = a_Row.m_Draw;
    FastTmu* tmus[2] = {a_Row.m_Tmus[0], a_Row.m_Tmus[1]};
    int32_t attributes[2][3];
    for (int tmu = 0; tmu < kUnits; ++tmu)
    {
        for (int i = 0; i < 3; ++i)
        {
            attributes[tmu][i] = kOwn ? (i < 2 ? kSow0 + 3 * tmu + i : kOow) : a_Row.m_Attributes[tmu][i];
        }
    }
    for (const RowSpan* span = a_Spans; span != a_Spans + a_Count; ++span)
    {
        const double centreY = span->m_Y + 0.5;
        for (int tmu = 0; tmu < kUnits; ++tmu)
        {
            if (tmus[tmu]->m_MipMapped)
            {
                SetLodRow(*tmus[tmu], centreY);
            }
        }
        const __m256d centreYs = _mm256_set1_pd(centreY);
        __m256d row[kEndQuad];
        for (int quad = kFirstQuad; quad < kEndQuad; ++quad)
        {
            row[quad] = _mm256_add_pd(_mm256_loadu_pd(planes.m_Base + 4 * quad),
                                      _mm256_mul_pd(_mm256_loadu_pd(planes.m_Dy + 4 * quad), centreYs));
        }
        const size_t rowStart = static_cast<size_t>(span->m_Y) * static_cast<size_t>(width);
        for (int32_t x = span->m_X0; x < span->m_X1; x += kFastChunkPixels)
        {
            const __m256d centreX = _mm256_set1_pd(x + 0.5);
            alignas(16) float start[kAttributeCount];
            for (int quad = kFirstQuad; quad < kEndQuad; ++quad)
            {
                _mm_store_ps(
                    start + 4 * quad,
                    _mm256_cvtpd_ps(_mm256_add_pd(
                        row[quad], _mm256_mul_pd(_mm256_loadu_pd(planes.m_Dx + 4 * quad), centreX))));
            }
            a_Span.m_ColorRow = colorBuffer + rowStart + x;
            a_Span.m_DepthRow = depthBuffer == nullptr ? nullptr : depthBuffer + rowStart + x;
            a_Span.m_Count = span->m_X1 - x < kFastChunkPixels ? span->m_X1 - x : kFastChunkPixels;
            a_Span.m_RowLeft = width - x;
            a_Span.m_FirstX = static_cast<float>(x) + 0.5f;
            a_Span.m_Depth = start[kDepth];
            a_Span.m_Oow = start[kOow];
            if constexpr (kShaded)
            {
                // IteratedStart for the four channels at once, red, green, blue and
                // alpha turned to blue, green, red and alpha.
                constexpr float kLimit = 16384.0f;
                const __m128 channels = _mm_max_ps(_mm_min_ps(_mm_load_ps(start + kRed), _mm_set1_ps(kLimit)),
                                                   _mm_set1_ps(-kLimit));
                const __m128 ordered = _mm_shuffle_ps(channels, channels, _MM_SHUFFLE(3, 0, 1, 2));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(a_Span.m_Color),
                                 _mm_cvttps_epi32(_mm_mul_ps(ordered, _mm_set1_ps(65536.0f))));
            }
            for (int tmu = 0; tmu < kUnits; ++tmu)
            {
                tmus[tmu]->m_Sow = start[attributes[tmu][0]];
                tmus[tmu]->m_Tow = start[attributes[tmu][1]];
                tmus[tmu]->m_Oow = start[attributes[tmu][2]];
            }
            draw(a_Span);
        }
    }
}

template <int kUnits, bool kOwn> FastRowFn WithColor(const FastSpan& a_Span)
{
    return a_Span.m_IteratedFlat ? DrawRows<kUnits, false, kOwn> : DrawRows<kUnits, true, kOwn>;
}

template <int kUnits> FastRowFn WithUnits(const FastSpan& a_Span, const FastRow& a_Row)
{
    return OwnCoordinates(a_Span, a_Row) ? WithColor<kUnits, true>(a_Span) : WithColor<kUnits, false>(a_Span);
}

} // namespace

FastRowFn FastRowFunction(const FastSpan& a_Span, const FastRow& a_Row)
{
    switch (a_Span.m_TmuCount)
    {
    case 0:
        return WithColor<0, true>(a_Span);
    case 1:
        return WithUnits<1>(a_Span, a_Row);
    default:
        return WithUnits<2>(a_Span, a_Row);
    }
}

} // namespace glide
