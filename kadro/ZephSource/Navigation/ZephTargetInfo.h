#pragma once
// CZephTargetInfo: what a cursor actor last sensed of its target (the player), judged
// from the way point it stands on or heads for.

#include "ZephWayPointId.h"

struct CZephTargetInfo
{
    // Nothing sensed.
    void Reset() { *this = CZephTargetInfo(); }

    CZephWayPointId m_WayPointId;
    bool m_IsVisible = false;
    // World units.
    float m_Distance = 999999.0f;
    // The heading of the target seen from the way point, in radians.
    float m_Angle = 0.0f;
    bool m_IsNoticed = false;
};
