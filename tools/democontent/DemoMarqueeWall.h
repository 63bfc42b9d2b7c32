#pragma once
// The animated room's end walls: the far one carries the running text, the near one
// ripples like the side walls.

#include "WorldFiles.h"

namespace democontent
{
// The room's texture infos come first, one for each axis that its faces cross; the
// player stands on the face at Y -128 and looks along -Z.
constexpr int ROOM_SIDE_WALLS = 0;
constexpr int ROOM_FLOOR_AND_CEILING = 1;
constexpr int ROOM_END_WALLS = 2;

// Gives the near end wall (at a_NearZ) the side walls' texture, and lays the far wall's
// texture once across it, edge to edge, upright and a little above the hero's head.
void ShowMarqueeOnFarWallOnly(worldfiles::World& a_World, const worldfiles::Vec3& a_Mins, float a_NearZ);
} // namespace democontent
