#include "MenuVolume.h"

#include <algorithm>
#include <cmath>

LONG VolumeToAttenuation(int a_Volume)
{
    const double exponent = 2.0 + ((100.0 - a_Volume) / 100.0) * (std::log10(4000.0) - 2.0);
    // Far outside 0..100 the power leaves the range of a LONG; the clamp below holds it.
    const double attenuation = std::clamp(-std::pow(10.0, exponent), double{QUIETEST_ATTENUATION}, 0.0);
    return std::clamp(static_cast<LONG>(std::lround(attenuation)), QUIETEST_ATTENUATION, LOUDEST_ATTENUATION);
}
