/*
 * Switches Glide's table fog and remembers the switch and colour, which GLIDE_BeginScene reads for
 * its clear.
 */
#include "GFog.h"

#include "GRenderState.h"

#include <algorithm>

namespace
{
bool MODULE_FogEnabled = false;
GrColor_t MODULE_FogColor = 0;
GrFog_t MODULE_FogTable[GR_FOG_TABLE_SIZE];

// A colour component 0 to 255, truncated; anything else is held to that range.
GrColor_t Component(float a_Value)
{
    // Written as a negated comparison so that NaN also gives 0.
    if (!(a_Value > 0.0f))
    {
        return 0;
    }
    return static_cast<GrColor_t>(std::min(a_Value, 255.0f));
}
} // namespace

kyDriver_Bool GLIDE_SetFog(kyDriver_Bool a_Enable, float a_Red, float a_Green, float a_Blue, float a_Start,
                           float a_End)
{
    MODULE_FogEnabled = a_Enable;
    // Red 255, green 128 and blue 0 give 128 x 256 + 255 = 33023. The colour is stored even when
    // fog is switched off.
    MODULE_FogColor = Component(a_Blue) * 65536 + Component(a_Green) * 256 + Component(a_Red);
    if (a_Enable)
    {
        grFogMode(GR_FOG_WITH_TABLE);
        grFogColorValue(MODULE_FogColor);
        guFogGenerateLinear(MODULE_FogTable, a_Start, a_End);
        grFogTable(MODULE_FogTable);
    }
    else
    {
        grFogMode(GR_FOG_DISABLE);
    }
    // Glide's fog mode was set directly, so the render state must not rely on the mode it
    // remembers.
    GRenderState_InvalidateMode();
    return true;
}

bool GFog_IsEnabled()
{
    return MODULE_FogEnabled;
}

GrColor_t GFog_GetColorValue()
{
    return MODULE_FogColor;
}
