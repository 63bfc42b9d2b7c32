// Walking a row's span chunk by chunk for the fused kernel: each chunk's starts from
// the attribute planes, as the general stages work them out. Built with AVX2 enabled;
// called only where the processor has it.
#include "glide/FastSpan.h"

#include <immintrin.h>

namespace glide
{
namespace
{

// A FastRowFn for spans that fetch from kUnits units (0, or up to 2): the attributes of
// units not fetched from are neither worked out nor stored.
template <int kUnits>
void DrawRow(const FastRow& a_Row, FastSpan& a_Span, double a_CentreY, uint16_t* a_ColorRow,
             uint16_t* a_DepthRow, int32_t a_X0, int32_t a_X1, int32_t a_RowWidth)
{
    for (int tmu = 0; tmu < kUnits; ++tmu)
    {
        if (a_Row.m_Tmus[tmu]->m_MipMapped)
        {
            SetLodRow(*a_Row.m_Tmus[tmu], a_CentreY);
        }
    }
    // Depth, oow and the colour fill the first two quads, each unit's numbers the rest.
    constexpr int kQuads = kUnits == 0 ? 2 : kFastAttributeCount / 4;
    const __m256d centreY = _mm256_set1_pd(a_CentreY);
    __m256d row[kQuads];
    for (int quad = 0; quad < kQuads; ++quad)
    {
        row[quad] = _mm256_add_pd(_mm256_loadu_pd(a_Row.m_Base + 4 * quad),
                                  _mm256_mul_pd(_mm256_loadu_pd(a_Row.m_Dy + 4 * quad), centreY));
    }
    for (int32_t x = a_X0; x < a_X1; x += kFastChunkPixels)
    {
        const __m256d centreX = _mm256_set1_pd(x + 0.5);
        alignas(16) float start[kFastAttributeCount];
        for (int quad = 0; quad < kQuads; ++quad)
        {
            _mm_store_ps(start + 4 * quad,
                         _mm256_cvtpd_ps(_mm256_add_pd(
                             row[quad], _mm256_mul_pd(_mm256_loadu_pd(a_Row.m_Dx + 4 * quad), centreX))));
        }
        a_Span.m_ColorRow = a_ColorRow + x;
        a_Span.m_DepthRow = a_DepthRow == nullptr ? nullptr : a_DepthRow + x;
        a_Span.m_Count = a_X1 - x < kFastChunkPixels ? a_X1 - x : kFastChunkPixels;
        a_Span.m_RowLeft = a_RowWidth - x;
        a_Span.m_FirstX = static_cast<float>(x) + 0.5f;
        a_Span.m_Depth = start[kFastDepth];
        a_Span.m_Oow = start[kFastOow];
        if (!a_Span.m_IteratedFlat)
        {
            // IteratedStart for the four channels at once.
            constexpr float kLimit = 16384.0f;
            const __m128 channels = _mm_max_ps(
                _mm_min_ps(_mm_loadu_ps(start + kFastBlue), _mm_set1_ps(kLimit)), _mm_set1_ps(-kLimit));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(a_Span.m_Color),
                             _mm_cvttps_epi32(_mm_mul_ps(channels, _mm_set1_ps(65536.0f))));
        }
        for (int tmu = 0; tmu < kUnits; ++tmu)
        {
            a_Row.m_Tmus[tmu]->m_Sow = start[kFastSow0 + 3 * tmu];
            a_Row.m_Tmus[tmu]->m_Tow = start[kFastSow0 + 3 * tmu + 1];
            a_Row.m_Tmus[tmu]->m_Oow = start[kFastSow0 + 3 * tmu + 2];
        }
        a_Row.m_Draw(a_Span);
    }
}

} // namespace

FastRowFn FastRowFunction(const FastSpan& a_Span)
{
    return a_Span.m_TmuCount == 0 ? DrawRow<0> : DrawRow<2>;
}

} // namespace glide
