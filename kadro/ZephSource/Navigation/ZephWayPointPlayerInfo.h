#pragma once
// CZephWayPointPlayerInfo: what a way point last saw of the player: whether it is in
// sight, how far it is and in which heading. Way points keep one each for a short while.

struct CZephWayPointPlayerInfo
{
    bool m_IsVisible = false;
    // World units.
    float m_Distance = 999999.0f;
    // The heading of the player seen from the way point, in radians.
    float m_Angle = 0.0f;
};
