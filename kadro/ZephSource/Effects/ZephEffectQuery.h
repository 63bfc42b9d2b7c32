#pragma once
// The two collision queries of the effects: against every surface of the world (walls,
// floors, models and all contents), and against the player's box alone.

#include "ZephCollision.h"

// All five surface switches on.
void ZephQueryAllSurfaces(CZephCollision& a_Query);
// Every surface switch off and the player-box switch on.
void ZephQueryPlayerOnly(CZephCollision& a_Query);
// Where the last tested segment crosses the hit plane.
kyVec3d ZephQueryCrossing(const CZephCollision& a_Query);
