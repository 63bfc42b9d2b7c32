// The fused kernels of spans that fetch from two units, the first with 565 texels.
#include "glide/avx2/FastKernelAvx2.h"

namespace glide
{

FastRowFn KernelWithTwoUnitsPacked(const FastSpan& a_Span)
{
    return a_Span.m_Tmus[1]->m_Texels565 ? WithFog<2, 3>(a_Span) : WithFog<2, 1>(a_Span);
}

} // namespace glide
