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
// A drag over a control that accepts it (an arrow with a sheet), and over one that
// does not (a crossed circle); drawn by the layer.
constexpr TCursor crDrag = -12;
constexpr TCursor crNoDrop = -13;
constexpr TCursor crHSplit = -14;
constexpr TCursor crHandPoint = -21;

// The cursor of a shape: one registered in the screen's cursor table, else the
// system's; the arrow for the default and unknown shapes.
HCURSOR CursorHandle(TCursor a_Cursor);
// The screen's cursor table: a program's own shapes by number (positive). The
// table does not own the cursors.
void SetScreenCursor(TCursor a_Cursor, HCURSOR a_Handle);
void ResetScreenCursors();
} // namespace vcl
