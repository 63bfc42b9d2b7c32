#pragma once
// The one routine with which skinned controls put a picture on their 32-bit paint
// buffer: a copy or blend of a 24- or 32-bit DIB onto the buffer's top-left corner,
// with a transparent colour, per-pixel alpha and a global translucency factor.

#include "vcl/Dib.h"

#include <cstdint>

// Draws a_Source onto a_Destination and answers true; answers false, drawing
// nothing, for a source below 24 bits or a destination below 32 bits. The
// destination must be at least as large as the source ("Assertion failure").
// Translucent 32-bit sources blend by their alpha scaled by a_Factor (0 to 255);
// translucent 24-bit sources by a_Factor alone.
bool BlendDIB(vcl::TDIB& a_Destination, const vcl::TDIB& a_Source, bool a_Translucent, uint8_t a_Factor);
