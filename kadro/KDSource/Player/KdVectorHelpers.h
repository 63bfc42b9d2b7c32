#pragma once
// Small vector helpers of the game's aiming and following code that stay finite and
// never overshoot, whatever the frame time or the geometry.

#include "Engine/kyVec3d.h"

// a_Point moved a_Step toward a_Goal, never past it.
kyVec3d KdMoveTowards(const kyVec3d& a_Point, const kyVec3d& a_Goal, float a_Step);
// The pitch of a_V in radians (asin of its normalised y); 0 for a zero vector.
float KdGetPitch(const kyVec3d& a_V);
