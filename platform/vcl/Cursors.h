#pragma once
// Cursor shapes of the component layer, numbered; 0 is the default shape (the
// window's own, the arrow on the layer's windows).

#include "win32/Cursor.h"

#include <cstdint>

namespace vcl
{
using TCursor = int16_t;
constexpr TCursor crDefault = 0;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crHandPoint = -21;

// The system cursor of a shape; the arrow for the default and unknown shapes.
HCURSOR CursorHandle(TCursor a_Cursor);
} // namespace vcl
