// The fused kernels of spans that fetch from two units, the first with 0xAARRGGBB texels.
#include "glide/avx2/FastKernelAvx2.h"

namespace glide
{

FastRowFn KernelWithTwoUnits(const FastSpan& a_Span)
{
    return a_Span.m_Tmus[1]->m_Texels565 ? WithFog<2, 2>(a_Span) : WithFog<2, 0>(a_Span);
}

} // namespace glide
