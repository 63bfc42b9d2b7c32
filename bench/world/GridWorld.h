#pragma once
// The grid world of the world benchmarks: Side x Side cells of 64 units, each a leaf of its
// own cluster with a floor and a ceiling face, that sees the cells up to GRID_SIGHT cells
// away; a balanced tree of splits between the cells; and GRID_MOVERS small models standing
// in cells along the diagonal.

#include "WorldFiles.h"

namespace gridworld
{
constexpr float GRID_CELL = 64;
constexpr float GRID_HEIGHT = 128;
constexpr int GRID_SIGHT = 6;
constexpr int GRID_MOVERS = 32;

worldfiles::World Build(int a_Side);
} // namespace gridworld
