/*
 * Tells whether the straight way between two points of a sub level is free. World leaf visibility
 * is asked first, and only a pair that passes it is swept for collisions. The three line tests
 * share that path and differ in the swept shape and the user flags.
 */
#include "ZephLineOfSight.h"

#include "ZephBoundingBox.h"
#include "ZephSubLevel.h"
#include "ZephWayPointSettings.h"

#include "World/kyVis.h"

#include <optional>

namespace
{
constexpr int32_t MODULE_LinkUserFlags = 2;
constexpr int32_t MODULE_RayUserFlags = 0;
constexpr int32_t MODULE_ViewUserFlags = 16;

std::optional<kyExtBox> MODULE_LinkTestBox;

// True when the way is visible and the sweep (the box, else a ray) meets nothing.
bool IsClear(const CWexRCPointer<CZephSubLevel>& a_SubLevel, const kyVec3d& a_PointA, const kyVec3d& a_PointB,
             const kyExtBox* a_Box, int32_t a_UserFlags)
{
    kyWorld* world = a_SubLevel->GetKyrrexWorld();
    if (!ZephIsPotentiallyVisible(world, a_PointA, a_PointB))
        return false;
    const CZephBoundingBox sweep =
        a_Box ? CZephBoundingBox(a_SubLevel, *a_Box) : CZephBoundingBox(a_SubLevel);
    kyCollision collision = {};
    return !sweep.TestCollision(a_PointA, a_PointB, a_UserFlags, collision);
}
} // namespace

bool ZephIsPotentiallyVisible(kyWorld* a_World, const kyVec3d& a_PointA, const kyVec3d& a_PointB)
{
    int leafA = 0;
    int leafB = 0;
    // A point for which no leaf is found counts as unseen, so the line tests answer false for it.
    if (!kyWorld_GetLeaf(a_World, &a_PointA, &leafA) || !kyWorld_GetLeaf(a_World, &a_PointB, &leafB))
        return false;
    return kyWorld_CanLeafSeeLeaf(a_World, leafA, leafB);
}

const kyExtBox& ZephGetLinkTestBox()
{
    // Built at the first call and kept, so a later change of the distance to walls has no effect
    // until the box is reset.
    if (!MODULE_LinkTestBox)
    {
        const float distance = CZephWayPointSettings::Instance()->GetDistanceToWalls();
        kyExtBox box;
        kyVec3d_Set(&box.Min, -distance, 0.0f, -distance);
        // A distance of 0.5 gives a box 1 wide, 1 deep and 2 high that stands on the tested point.
        kyVec3d_Set(&box.Max, distance, 4.0f * distance, distance);
        MODULE_LinkTestBox = box;
    }
    return *MODULE_LinkTestBox;
}

bool TestBoxLineOfSight(CWexRCPointer<CZephSubLevel> a_SubLevel, const kyVec3d& a_PointA,
                        const kyVec3d& a_PointB)
{
    return IsClear(a_SubLevel, a_PointA, a_PointB, &ZephGetLinkTestBox(), MODULE_LinkUserFlags);
}

bool TestLineOfSight(CWexRCPointer<CZephSubLevel> a_SubLevel, const kyVec3d& a_PointA,
                     const kyVec3d& a_PointB)
{
    return IsClear(a_SubLevel, a_PointA, a_PointB, nullptr, MODULE_RayUserFlags);
}

bool TestViewLineOfSight(CWexRCPointer<CZephSubLevel> a_SubLevel, const kyVec3d& a_PointA,
                         const kyVec3d& a_PointB)
{
    return IsClear(a_SubLevel, a_PointA, a_PointB, nullptr, MODULE_ViewUserFlags);
}

void ZephResetLinkTestBoxForTests()
{
    // References handed out before are no longer valid; the next call builds a new box from the
    // settings.
    MODULE_LinkTestBox.reset();
}
