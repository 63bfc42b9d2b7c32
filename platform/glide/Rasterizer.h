#pragma once
// Triangles and lines into spans: vertices at 1/16 pixel, exact edge stepping, the
// top-left fill rule and the clip window.

#include "glide/Glide.h"

namespace glide
{

void RasterizeTriangle(const GrVertex& a_A, const GrVertex& a_B, const GrVertex& a_C);
// Pixels whose centres lie along the major axis from a_A up to, not including, a_B.
void RasterizeLine(const GrVertex& a_A, const GrVertex& a_B);

} // namespace glide
