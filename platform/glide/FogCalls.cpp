// Fog settings and the fog table helpers.
#include "glide/BoardState.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace glide;

void grFogMode(GrFogMode_t a_Mode)
{
    State().m_FogMode = a_Mode;
    Changed();
}

void grFogColorValue(GrColor_t a_Color)
{
    State().m_FogColor = a_Color;
    Changed();
}

void grFogTable(const GrFog_t a_Table[GR_FOG_TABLE_SIZE])
{
    if (a_Table != nullptr)
    {
        std::memcpy(State().m_FogTable, a_Table, sizeof(State().m_FogTable));
        Changed();
    }
}

// The inverse of FogAt's indexing: index 6 gives 1.5 * 2^1 = 3.0, and FogAt at w 3.0 finds entry 6
// with fraction 0.
float guFogTableIndexToW(int a_Index)
{
    const int index = std::clamp(a_Index, 0, GR_FOG_TABLE_SIZE - 1);
    return std::ldexp(1.0f + static_cast<float>(index % 4) / 4.0f, index / 4);
}

void guFogGenerateLinear(GrFog_t a_Table[GR_FOG_TABLE_SIZE], float a_Near, float a_Far)
{
    if (a_Table == nullptr)
    {
        return;
    }
    for (int index = 0; index < GR_FOG_TABLE_SIZE; ++index)
    {
        const float w = guFogTableIndexToW(index);
        // A range without width becomes a step at a_Far instead of a division by zero. Otherwise
        // near 1, far 5 and w 3 give 0.5, stored as 128 after rounding 127.5.
        const float fraction = a_Far > a_Near ? (w - a_Near) / (a_Far - a_Near) : (w >= a_Far ? 1.0f : 0.0f);
        a_Table[index] = static_cast<GrFog_t>(std::lround(std::clamp(fraction, 0.0f, 1.0f) * 255.0f));
    }
}
