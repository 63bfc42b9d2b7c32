#pragma once
// Glide state per kind of polygon: a small state machine over the render mode and
// the render flags, changing Glide state only when either changes.

#include "glide/Glide.h"

#include <cstdint>

enum GRenderMode : int
{
    GMODE_NONE = 0,
    GMODE_TEXTURED = 1,        // textured polygon
    GMODE_GOURAUD = 2,         // Gouraud polygon
    GMODE_OUTLINE = 3,         // wireframe outline
    GMODE_WORLD_ALPHA = 4,     // world polygon with alpha
    GMODE_WORLD = 5,           // opaque world polygon
    GMODE_WORLD_FIRSTPASS = 6, // opaque first pass of a lightmapped polygon (one TMU)
    GMODE_LIGHTMAP = 7,        // lightmap pass
    GMODE_FOGMAP = 8,          // fog-map pass
    GMODE_DECAL = 9,           // decal through the frame buffer
};

// Applies the flags (depth test, depth write, clamping) and then the mode.
void GRenderState_Set(GRenderMode a_Mode, uint32_t a_Flags);

// Depth test and writes are back to their defaults (end of a scene).
void GRenderState_ForgetDepthFlags();
// The next draw sets its mode's state again (fog was switched).
void GRenderState_InvalidateMode();
// Nothing is known of Glide's state: mode 0, flags 0, combine choices unsent.
void GRenderState_Reset();

// Combine choices, sent only when they differ from the last one.
void GRenderState_SetColorCombine(GrColorCombineFnc_t a_Function);
void GRenderState_SetTexCombine(int a_Tmu, GrTextureCombineFnc_t a_Function);

GRenderMode GRenderState_GetMode();
uint32_t GRenderState_GetFlags();
