#pragma once
// Mirrors: a face with the mirror flag shows the world reflected in its plane, seen
// through the face's outline. There is one level of reflection: a mirror seen in a mirror
// view is drawn as a plain blended face.

#include <cstdint>

struct kyRender_Walk;
struct kyVec3d;

// Draws the mirror view of a face whose points in camera space are given, one level below
// the current view. False when the face cannot make a frustum (too many or too short
// edges): then neither the view nor the face is drawn.
bool kyMirror_DrawView(kyRender_Walk* a_Walk, int32_t a_Face, const kyVec3d* a_Points, int a_Count);
