/*
 * Turns 565 pixels into 0x00RRGGBB words along two routes: plain widening of the fields, or a
 * lookup in tables whose entries are already corrected and shifted into place. The tables sit in
 * one static shared by the callers of CorrectFrame and are rebuilt in place, so no call may still
 * be reading them when another brings a different gamma.
 */
#include "glide/FrameConvert.h"

#include "glide/PixelMath.h"

#include <cmath>

namespace glide
{
namespace
{

// Per-field tables from 565 fields to gamma-corrected 0x00RRGGBB parts.
struct GammaTables
{
    float m_Gamma = 0.0f;
    uint32_t m_Red[32];
    uint32_t m_Green[64];
    uint32_t m_Blue[32];
};

uint32_t Corrected(uint32_t a_Value, double a_Exponent)
{
    return static_cast<uint32_t>(std::lround(255.0 * std::pow(a_Value / 255.0, a_Exponent)));
}

// Made again only when the gamma changes.
const GammaTables& TablesFor(float a_Gamma)
{
    static GammaTables tables;
    if (tables.m_Gamma != a_Gamma)
    {
        // A gamma of 2 gives the exponent 0.5, which lifts a part of 132 to 183; 0 and 255 stay
        // put under any positive exponent.
        const double exponent = a_Gamma > 0.0f ? 1.0 / a_Gamma : 1.0;
        for (uint32_t value = 0; value < 32; ++value)
        {
            tables.m_Red[value] = Corrected(Expand5(value), exponent) << 16;
            tables.m_Blue[value] = Corrected(Expand5(value), exponent);
        }
        for (uint32_t value = 0; value < 64; ++value)
        {
            tables.m_Green[value] = Corrected(Expand6(value), exponent) << 8;
        }
        tables.m_Gamma = a_Gamma;
    }
    return tables;
}

} // namespace

void Expand565Frame(const uint16_t* a_From, uint32_t* a_To, size_t a_Count)
{
#if defined(GLIDE_FAST_SPANS)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2)
    {
        Expand565FrameAvx2(a_From, a_To, a_Count);
        return;
    }
#endif
    for (size_t i = 0; i < a_Count; ++i)
    {
        const uint32_t pixel = a_From[i];
        a_To[i] = (Expand5(pixel >> 11) << 16) | (Expand6((pixel >> 5) & 0x3F) << 8) | Expand5(pixel & 0x1F);
    }
}

void CorrectFrame(const uint16_t* a_From, uint32_t* a_To, size_t a_Count, float a_Gamma)
{
    const GammaTables& tables = TablesFor(a_Gamma);
    for (size_t i = 0; i < a_Count; ++i)
    {
        const uint32_t pixel = a_From[i];
        // Each entry occupies its own byte, so OR joins the three without a shift or carry.
        a_To[i] =
            tables.m_Red[pixel >> 11] | tables.m_Green[(pixel >> 5) & 0x3F] | tables.m_Blue[pixel & 0x1F];
    }
}

} // namespace glide
