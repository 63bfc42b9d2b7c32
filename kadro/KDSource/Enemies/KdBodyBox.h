#pragma once
// The square footprint of a body: its box's X and Z extents become ±a_Half, scaled by the
// body's scale; the height stays.

#include "Engine/kyExtBox.h"

inline void KdSetBoxHalfWidth(kyExtBox& a_Box, float a_Half, const kyVec3d& a_Scale)
{
    a_Box.Min.X = -a_Half * a_Scale.X;
    a_Box.Max.X = a_Half * a_Scale.X;
    a_Box.Min.Z = -a_Half * a_Scale.Z;
    a_Box.Max.Z = a_Half * a_Scale.Z;
}
