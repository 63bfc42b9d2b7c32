#pragma once
// Box rooms of other sizes than the standard one, for distances that it cannot hold.

#include "WorldFiles.h"

#include <vector>

namespace worldfiles
{
// A room from a_Mins to a_Maxs with the blocks as models 1, 2, ... in order; faces too
// large for the engine's light maps have none.
World BoxRoomWith(const std::vector<Block>& a_Blocks, const Vec3& a_Mins, const Vec3& a_Maxs);
} // namespace worldfiles
