#pragma once
// Whether the straight way between two points of a sub level's world is clear: first by
// the world's potentially visible set, then by sweeping a box or a ray through the world.

#include "WexRC.h"

#include "Engine/kyExtBox.h"
#include "Engine/kyVec3d.h"

struct kyWorld;
class CZephSubLevel;

// Whether the leaf of B lies in the potentially visible set of the leaf of A; false for a
// point outside every cluster.
bool ZephIsPotentiallyVisible(kyWorld* a_World, const kyVec3d& a_PointA, const kyVec3d& a_PointB);
// DistanceToWalls d wide and deep on each side and 4 d high above the point, read once per
// run.
const kyExtBox& ZephGetLinkTestBox();
// The link-test box swept from A to B hits nothing.
bool TestBoxLineOfSight(CWexRCPointer<CZephSubLevel> a_SubLevel, const kyVec3d& a_PointA,
                        const kyVec3d& a_PointB);
// A ray from A to B hits nothing.
bool TestLineOfSight(CWexRCPointer<CZephSubLevel> a_SubLevel, const kyVec3d& a_PointA,
                     const kyVec3d& a_PointB);
// As TestLineOfSight, for the view between a way point and the player.
bool TestViewLineOfSight(CWexRCPointer<CZephSubLevel> a_SubLevel, const kyVec3d& a_PointA,
                         const kyVec3d& a_PointB);
// Tests: the next box is read from the settings again.
void ZephResetLinkTestBoxForTests();
