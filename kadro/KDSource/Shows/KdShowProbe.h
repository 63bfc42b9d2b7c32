#pragma once
// The world probes of the shows: straight traces through the sub level's world that
// find the ceiling above and the floor below a show's origin, ignoring actors.

#include "ZephSubLevel.h"

#include "Engine/kyVec3d.h"

// The exact impact of a trace from a_From to a_To (models, solid and window contents,
// plane offset 2) with the normal of the plane hit; false when nothing is hit.
bool KdProbeWorld(const CWexRCPointer<CZephSubLevel>& a_SubLevel, const kyVec3d& a_From, const kyVec3d& a_To,
                  kyVec3d& a_Impact, kyVec3d& a_Normal);

// The ceiling within a_Range above a_Origin; a_Fallback above it when there is none.
kyVec3d KdFindCeiling(const CWexRCPointer<CZephSubLevel>& a_SubLevel, const kyVec3d& a_Origin, float a_Range,
                      float a_Fallback);

// a_Point raised by a_Height.
inline kyVec3d KdRaised(const kyVec3d& a_Point, float a_Height)
{
    return {a_Point.X, a_Point.Y + a_Height, a_Point.Z};
}
