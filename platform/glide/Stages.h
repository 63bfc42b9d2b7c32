#pragma once
// The span stages of the pixel pipeline, each chosen by the settings it depends on.

#include "glide/Pipeline.h"

namespace glide
{

// Depth: computes each pixel's depth and whether it passes the test.
StageFn SelectDepthTest(GrCmpFnc_t a_Function);
// Every pixel passes; for drawing without a depth buffer.
StageFn PassAllStage();
StageFn DepthWriteStage();

// w = 1 / oow per pixel, for fog.
StageFn WStage();

// Texture units: coordinates (with the level of detail when a_WithLod), texel fetch,
// texture combine.
TmuStageFn SelectCoordinates(bool a_WithLod);
enum class FilterChoice
{
    Point,
    Bilinear,
    ByLod, // Minify and magnify filters differ.
};
TmuStageFn SelectFetch(FilterChoice a_Filter, bool a_ClampS, bool a_ClampT, bool a_MipMapped);
// Null for forms that need no work (the output is an input or a constant).
TmuStageFn SelectTmuCombine(CombineForm a_Form);

// The iterated colour, constant over the polygon or interpolated.
StageFn SelectIterate(bool a_Constant);
StageFn SelectColorCombine(CombineForm a_Rgb, CombineForm a_Alpha);
StageFn ChromakeyStage();
StageFn SelectFog(GrFogMode_t a_Mode, bool a_SavePrefog);
StageFn SelectWriteColor(GrAlphaBlendFnc_t a_Source, GrAlphaBlendFnc_t a_Destination);

} // namespace glide
