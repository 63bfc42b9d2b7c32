// Alpha blending with the colour buffer and the colour write.
#include "glide/PixelMath.h"
#include "glide/Stages.h"

#include <algorithm>

namespace glide
{
namespace
{

// The factor pairs that have a write loop of their own; General covers the rest through FactorOf.
enum class Blend
{
    Replace,                   // ONE, ZERO
    Alpha,                     // SRC_ALPHA, ONE_MINUS_SRC_ALPHA
    Multiply,                  // DST_COLOR, ZERO
    Add,                       // ONE, ONE
    AddPrefogTimesDestination, // ONE, PREFOG_COLOR
    General,
};

uint32_t AddSaturated(uint32_t a_A, uint32_t a_B)
{
    const uint64_t sum = Spread(a_A) + Spread(a_B);
    // Each channel sits in a 16-bit lane, so a sum above 255 sets bit 8 of its lane without
    // touching the next. That bit times 0xFF fills the low byte: 200 + 100 = 0x12C becomes 0x1FF,
    // and the mask leaves 255.
    const uint64_t overflow = (sum >> 8) & 0x0001000100010001ull;
    return Unspread((sum | (overflow * 0xFF)) & kLaneMask);
}

// A blend factor for one channel; a_Source and a_Destination are that channel's
// values, destination alpha reads as 255.
uint32_t FactorOf(GrAlphaBlendFnc_t a_Factor, bool a_ForSource, uint32_t a_SourceAlpha, uint32_t a_Source,
                  uint32_t a_Destination, uint32_t a_Prefog)
{
    switch (a_Factor)
    {
    case GR_BLEND_SRC_ALPHA:
        return a_SourceAlpha;
    case GR_BLEND_SRC_COLOR: // DST_COLOR for the source.
        return a_ForSource ? a_Destination : a_Source;
    case GR_BLEND_DST_ALPHA:
        return 255;
    case GR_BLEND_ONE:
        return 255;
    case GR_BLEND_ONE_MINUS_SRC_ALPHA:
        return 255 - a_SourceAlpha;
    case GR_BLEND_ONE_MINUS_SRC_COLOR: // ONE_MINUS_DST_COLOR for the source.
        return 255 - (a_ForSource ? a_Destination : a_Source);
    case GR_BLEND_PREFOG_COLOR: // ALPHA_SATURATE for the source: min(As, 1 - Ad) = 0.
        return a_ForSource ? 0 : a_Prefog;
    default: // GR_BLEND_ZERO, ONE_MINUS_DST_ALPHA
        return 0;
    }
}

// Blends red, green and blue one by one. The result keeps the source's alpha, which takes no part
// in the sum.
uint32_t BlendGeneral(GrAlphaBlendFnc_t a_SourceFactor, GrAlphaBlendFnc_t a_DestinationFactor,
                      uint32_t a_Source, uint32_t a_Destination, uint32_t a_Prefog)
{
    const uint32_t sourceAlpha = Alpha(a_Source);
    uint32_t result = a_Source & 0xFF000000u;
    for (const uint32_t shift : {16u, 8u, 0u})
    {
        const uint32_t source = (a_Source >> shift) & 255;
        const uint32_t destination = (a_Destination >> shift) & 255;
        const uint32_t prefog = (a_Prefog >> shift) & 255;
        const uint32_t sum =
            Mul8(source, FactorOf(a_SourceFactor, true, sourceAlpha, source, destination, prefog)) +
            Mul8(destination, FactorOf(a_DestinationFactor, false, sourceAlpha, source, destination, prefog));
        // The cap has to come before the shift, or a sum above 255 would carry into the channel
        // above.
        result |= std::min(sum, 255u) << shift;
    }
    return result;
}

template <Blend kBlend> void WriteColor(const PipelineContext& a_Context, Chunk& a_Chunk)
{
    uint16_t* row = a_Chunk.m_ColorRow;
    for (int i = 0; i < a_Chunk.m_Count; ++i)
    {
        // A failed pixel leaves the colour buffer as it is, whichever stage cleared its flag.
        if (a_Chunk.m_Pass[i] == 0)
        {
            continue;
        }
        const uint32_t source = a_Chunk.m_Color[i];
        // Stands as it is for Replace, which therefore does not read the buffer at all.
        uint32_t result = source;
        if constexpr (kBlend == Blend::Alpha)
        {
            const uint32_t alpha = Alpha(source);
            // The alpha is stretched as for fog, so that 255 becomes 256 and 0 stays 0. The
            // buffer's pixel is the first operand, which an alpha of 0 keeps.
            result = Unspread(LerpSpread(Spread(Argb565(row[i])), Spread(source), alpha + (alpha >> 7)));
        }
        else if constexpr (kBlend == Blend::Multiply)
        {
            result = Modulate(source, Argb565(row[i]));
        }
        else if constexpr (kBlend == Blend::Add)
        {
            result = AddSaturated(source, Argb565(row[i]));
        }
        else if constexpr (kBlend == Blend::AddPrefogTimesDestination)
        {
            result = AddSaturated(source, Modulate(a_Context.m_Prefog[i], Argb565(row[i])));
        }
        else if constexpr (kBlend == Blend::General)
        {
            // m_Prefog is read here whichever factors are set, so it must point to at least
            // m_Count values even when neither factor uses them.
            result = BlendGeneral(a_Context.m_BlendSource, a_Context.m_BlendDestination, source,
                                  Argb565(row[i]), a_Context.m_Prefog[i]);
        }
        // The buffer holds 16-bit 565 pixels, so the result's alpha is lost here. This is also why
        // destination alpha reads as 255 in FactorOf.
        row[i] = Pack565(result);
    }
}

} // namespace

// Picks a dedicated loop for the listed pairs. The order of the factors counts: DST_COLOR with
// ZERO gets Multiply, while ZERO with SRC_COLOR, also a product of the two colours, goes through
// General.
StageFn SelectWriteColor(GrAlphaBlendFnc_t a_Source, GrAlphaBlendFnc_t a_Destination)
{
    if (a_Source == GR_BLEND_ONE && a_Destination == GR_BLEND_ZERO)
    {
        return WriteColor<Blend::Replace>;
    }
    if (a_Source == GR_BLEND_SRC_ALPHA && a_Destination == GR_BLEND_ONE_MINUS_SRC_ALPHA)
    {
        return WriteColor<Blend::Alpha>;
    }
    if (a_Source == GR_BLEND_DST_COLOR && a_Destination == GR_BLEND_ZERO)
    {
        return WriteColor<Blend::Multiply>;
    }
    if (a_Source == GR_BLEND_ONE && a_Destination == GR_BLEND_ONE)
    {
        return WriteColor<Blend::Add>;
    }
    if (a_Source == GR_BLEND_ONE && a_Destination == GR_BLEND_PREFOG_COLOR)
    {
        return WriteColor<Blend::AddPrefogTimesDestination>;
    }
    return WriteColor<Blend::General>;
}

} // namespace glide
