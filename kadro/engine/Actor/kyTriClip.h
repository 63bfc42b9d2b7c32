#pragma once
// The screen triangle clipper: cuts screen triangles to a rectangle and a near depth and
// hands what is left to the rendering driver. Its state is set before each actor is drawn.

#include "Engine/kyDriver.h"

struct kyBitmap;
struct kyEngine;

// The rectangle (inclusive, in pixels) and the nearest depth kept; the engine's running
// driver draws.
void kyClip_SetRect(kyEngine* a_Engine, float a_Left, float a_Right, float a_Top, float a_Bottom,
                    float a_Near);
// The bitmap whose driver texture the next triangles use; null draws them Gouraud-shaded.
void kyClip_SetTexture(kyBitmap* a_Bitmap);
// Clips the triangle (the winding kept) and draws the pieces; false when the driver
// refuses one or none runs. A triangle clipped away entirely is a success.
bool kyClip_ClipAndDrawTriangle(const kyTLVertex* a_V0, const kyTLVertex* a_V1, const kyTLVertex* a_V2);

// Tests: the state back to empty.
void kyClip_Reset();
