#pragma once
// The engine's screen vertices as Glide vertices.

#include "Engine/kyDriver.h"
#include "glide/Glide.h"

// Polygons are converted into a stack buffer of this many vertices.
constexpr int GVERTEX_MAX = 64;

// x and y snapped to 1/16 pixel (truncated), oow = 1 / Z, ooz = 65535 x oow, both
// units' oow = oow, the colour of each vertex and the alpha of the first one.
void GVertex_Convert(const kyTLVertex* a_Vertices, int a_Count, GrVertex* a_Out);

// Every vertex white and opaque, for outlines.
void GVertex_SetWhite(GrVertex* a_Vertices, int a_Count);
