// Fog from the table by w, with its colour-only and fog-only variants.
#include "glide/Fog.h"
#include "glide/PixelMath.h"
#include "glide/Stages.h"

namespace glide
{
namespace
{

void ComputeW(const PipelineContext& a_Context, Chunk& a_Chunk)
{
    const float oow = a_Chunk.m_Start[kOow];
    const float step = a_Context.m_Dx[kOow];
    for (int i = 0; i < a_Chunk.m_Count; ++i)
    {
        // Each w comes from the start and the index, so rounding does not build up along the span.
        // With a start of 0.5 and a step of 0.25, pixel 2 has 1 / 1.0 = 1.
        a_Chunk.m_W[i] = 1.0f / (oow + step * static_cast<float>(i));
    }
}

uint32_t Mix(uint32_t a_Color, uint32_t a_Fog, uint32_t a_Weight)
{
    // The weight of 0..255 is stretched to 0..256 by adding its top bit: 127 stays 127, 128
    // becomes 129 and 255 becomes 256.
    return Unspread(LerpSpread(Spread(a_Color), Spread(a_Fog), a_Weight + (a_Weight >> 7)));
}

// The fog equation: the colour's share (1 - f) unless kFogOnly, the fog colour's share
// f unless kColorOnly.
template <bool kColorOnly, bool kFogOnly, bool kSavePrefog>
void Fog(const PipelineContext& a_Context, Chunk& a_Chunk)
{
    const GrFog_t* table = a_Context.m_FogTable;
    const uint32_t fogColor = a_Context.m_FogColor & 0x00FFFFFFu;
    for (int i = 0; i < a_Chunk.m_Count; ++i)
    {
        const uint32_t color = a_Chunk.m_Color[i];
        if constexpr (kSavePrefog)
        {
            // Has to be saved before m_Color is overwritten below: the blend stage can use the
            // unfogged colour as a factor.
            a_Chunk.m_Prefog[i] = color;
        }
        // Reads m_W, so ComputeW has to run on the chunk first.
        const uint32_t f = FogAt(table, a_Chunk.m_W[i]);
        uint32_t fogged = 0;
        if constexpr (kColorOnly && kFogOnly)
        {
            fogged = 0;
        }
        else if constexpr (kColorOnly)
        {
            fogged = Mix(color, 0, f);
        }
        else if constexpr (kFogOnly)
        {
            fogged = Mix(0, fogColor, f);
        }
        else
        {
            fogged = Mix(color, fogColor, f);
        }
        // Fog changes the colour alone; the pixel's alpha is carried over for blending.
        a_Chunk.m_Color[i] = (fogged & 0x00FFFFFFu) | (color & 0xFF000000u);
    }
}

// GR_FOG_ADD2 drops the fog colour's share and GR_FOG_MULT2 the pixel colour's; with both set the
// colour becomes black and the alpha stays.
template <bool kSavePrefog> StageFn SelectFogVariant(GrFogMode_t a_Mode)
{
    const bool colorOnly = (a_Mode & GR_FOG_ADD2) != 0;
    const bool fogOnly = (a_Mode & GR_FOG_MULT2) != 0;
    if (colorOnly)
    {
        return fogOnly ? Fog<true, true, kSavePrefog> : Fog<true, false, kSavePrefog>;
    }
    return fogOnly ? Fog<false, true, kSavePrefog> : Fog<false, false, kSavePrefog>;
}

} // namespace

StageFn WStage()
{
    return ComputeW;
}

StageFn SelectFog(GrFogMode_t a_Mode, bool a_SavePrefog)
{
    return a_SavePrefog ? SelectFogVariant<true>(a_Mode) : SelectFogVariant<false>(a_Mode);
}

} // namespace glide
