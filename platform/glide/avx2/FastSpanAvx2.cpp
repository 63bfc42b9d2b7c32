// The fused kernel for a span's settings, from the kernels of its units' translation
// units. Built with AVX2 enabled; called only where the processor has it.
#include "glide/FastSpan.h"

namespace glide
{

FastRowFn FastRowFunction(const FastSpan& a_Span)
{
    switch (a_Span.m_TmuCount)
    {
    case 0:
        return KernelWithoutUnits(a_Span);
    case 1:
        return KernelWithOneUnit(a_Span);
    default:
        return a_Span.m_Tmus[0]->m_Texels565 ? KernelWithTwoUnitsPacked(a_Span) : KernelWithTwoUnits(a_Span);
    }
}

} // namespace glide
