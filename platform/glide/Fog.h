#pragma once
// The fog table's spacing in w: four entries per power of two.

#include "glide/Glide.h"

#include <bit>
#include <cstdint>

namespace glide
{

// The fog value 0..255 at a_W, interpolated between the table's entries.
inline uint32_t FogAt(const GrFog_t* a_Table, float a_W)
{
    if (!(a_W >= 1.0f))
    {
        return a_Table[0];
    }
    const uint32_t bits = std::bit_cast<uint32_t>(a_W);
    const uint32_t index = (bits >> 21) - (127u << 2); // Exponent and two mantissa bits.
    if (index >= GR_FOG_TABLE_SIZE - 1)
    {
        return a_Table[GR_FOG_TABLE_SIZE - 1];
    }
    const uint32_t fraction = (bits >> 13) & 0xFF;
    const uint32_t low = a_Table[index];
    const uint32_t high = a_Table[index + 1];
    return (low * (256 - fraction) + high * fraction) >> 8;
}

} // namespace glide
