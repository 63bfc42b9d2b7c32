#pragma once
// Plane geometry of the automatic links.

#include "Engine/kyVec3d.h"

// Whether P3 and P4 lie on the same side of the line P1P2 seen from above, or on it.
bool ZephOnSameSide(const kyVec3d& a_P1, const kyVec3d& a_P2, const kyVec3d& a_P3, const kyVec3d& a_P4);
// The distance in space from P to the segment AB.
float ZephPointToSegmentDistance(const kyVec3d& a_P, const kyVec3d& a_A, const kyVec3d& a_B);
// The number of equal steps, none longer than a_Step, from A to B: their distance divided
// by a_Step, rounded up.
int ZephCountSteps(const kyVec3d& a_A, const kyVec3d& a_B, float a_Step);
// The point a_Fraction of the way from A to B.
kyVec3d ZephPointBetween(const kyVec3d& a_A, const kyVec3d& a_B, float a_Fraction);
