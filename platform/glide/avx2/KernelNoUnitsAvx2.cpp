// The fused kernels of spans that fetch from no unit.
#include "glide/avx2/FastKernelAvx2.h"

namespace glide
{

FastRowFn KernelWithoutUnits(const FastSpan& a_Span)
{
    return WithFog<0, 0>(a_Span);
}

} // namespace glide
