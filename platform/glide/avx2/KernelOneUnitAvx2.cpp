// The fused kernels of spans that fetch from one unit.
#include "glide/avx2/FastKernelAvx2.h"

namespace glide
{

FastRowFn KernelWithOneUnit(const FastSpan& a_Span)
{
    return a_Span.m_Tmus[0]->m_Texels565 ? WithFog<1, 1>(a_Span) : WithFog<1, 0>(a_Span);
}

} // namespace glide
