// The fused kernel's spans of the iterated colour alone, replacing the colour without
// fog: a polygon's rows walked chunk by chunk, sixteen pixels a step in 16-bit lanes,
// one pass over each chunk. The colour
// channels are stepped in 16.16 fixed point and the depths worked out as the general
// stages do, so that both draw the same pixels. Built with AVX2 enabled; called only
// where the processor has it.
#include "glide/avx2/SpanStepAvx2.h"

namespace glide
{
namespace
{

// The pixels of a_Live whose new depth passes the depth function.
template <int32_t kFunction> Ints Passing(Ints a_Live, Ints a_New, Ints a_Old)
{
    switch (kFunction)
    {
    case 0: // Never.
        return _mm256_setzero_si256();
    case 1: // Less.
        return _mm256_andnot_si256(AtLeast(a_New, a_Old), a_Live);
    case 2: // Equal.
        return _mm256_and_si256(_mm256_cmpeq_epi16(a_New, a_Old), a_Live);
    case 3: // Less or equal.
        return _mm256_and_si256(AtMost(a_New, a_Old), a_Live);
    case 4: // Greater.
        return _mm256_andnot_si256(AtMost(a_New, a_Old), a_Live);
    case 5: // Not equal.
        return _mm256_andnot_si256(_mm256_cmpeq_epi16(a_New, a_Old), a_Live);
    case 6: // Greater or equal.
        return _mm256_and_si256(AtLeast(a_New, a_Old), a_Live);
    default: // Always, or no test.
        return a_Live;
    }
}

template <int32_t kFunction, bool kFlat>
void DrawIterated(const FastRow& a_Row, const FastSpan& a_Span, const RowSpan* a_Spans, int32_t a_Count)
{
    // The polygon's numbers; the stores below may alias anything.
    const bool colorWrite = a_Span.m_ColorWrite;
    const bool depthWrite = a_Span.m_DepthWrite;
    const uint32_t color = a_Span.m_IteratedColor;
    const Ints flatColor =
        Pack565(Words(static_cast<int16_t>(color & 0xFF)), Words(static_cast<int16_t>((color >> 8) & 0xFF)),
                Words(static_cast<int16_t>((color >> 16) & 0xFF)));
    Channel blue(0, a_Span.m_ColorStep[0]);
    Channel green(0, a_Span.m_ColorStep[1]);
    Channel red(0, a_Span.m_ColorStep[2]);
    Depths depths(a_Span);
    const Ints top = Words(255);
    const auto drawChunk = [&](const FastChunk& a_Chunk) __attribute__((always_inline))
    {
        const int32_t count = a_Chunk.m_Count;
        const int32_t rowLeft = a_Chunk.m_RowLeft;
        uint16_t* const colorRow = colorWrite ? a_Chunk.m_ColorRow : nullptr;
        uint16_t* const depthRow = a_Chunk.m_DepthRow;
        if constexpr (!kFlat)
        {
            blue.SetStart(a_Chunk.m_Color[0]);
            green.SetStart(a_Chunk.m_Color[1]);
            red.SetStart(a_Chunk.m_Color[2]);
        }
        depths.Begin(a_Chunk);
        StepPixels pixelNumbers;
        for (int first = 0; first < count; first += kStep, pixelNumbers.Next())
        {
            const int pixels = rowLeft - first;
            const Ints live = LiveLanes(count - first);
            Ints depth = _mm256_setzero_si256();
            Ints passing = live;
            if constexpr (kFunction != kFastNoDepthTest)
            {
                depth = depths.At(first);
                passing = Passing<kFunction>(live, depth, Load(depthRow + first, pixels));
            }
            Ints colors = flatColor;
            if constexpr (!kFlat)
            {
                const Ints low = pixelNumbers.Low();
                const Ints high = pixelNumbers.High();
                colors = Pack565(blue.At(low, high, top), green.At(low, high, top), red.At(low, high, top));
            }
            if (_mm256_testz_si256(passing, passing))
            {
                continue;
            }
            if (colorRow != nullptr)
            {
                Store(colorRow + first, colors, passing, pixels);
            }
            if (depthWrite)
            {
                Store(depthRow + first, depth, passing, pixels);
            }
        }
    };
    WalkRows<0>(a_Row, a_Span, a_Spans, a_Count, drawChunk);
}

template <int32_t kFunction> FastRowFn WithFlat(const FastSpan& a_Span)
{
    return a_Span.m_IteratedFlat ? DrawIterated<kFunction, true> : DrawIterated<kFunction, false>;
}

} // namespace

FastRowFn IteratedSpanFunction(const FastSpan& a_Span)
{
    switch (a_Span.m_DepthTest ? a_Span.m_DepthFunction : kFastNoDepthTest)
    {
    case 0:
        return WithFlat<0>(a_Span);
    case 1:
        return WithFlat<1>(a_Span);
    case 2:
        return WithFlat<2>(a_Span);
    case 3:
        return WithFlat<3>(a_Span);
    case 4:
        return WithFlat<4>(a_Span);
    case 5:
        return WithFlat<5>(a_Span);
    case 6:
        return WithFlat<6>(a_Span);
    case kFastNoDepthTest:
        return WithFlat<kFastNoDepthTest>(a_Span);
    default:
        return WithFlat<7>(a_Span);
    }
}

} // namespace glide
