/*
 * Runs the box, ray and view line-of-sight tests between pairs of points in a small test room with
 * a lift, then checks the link test box and the assertions on a missing world. The points are
 * fixed level coordinates, so moving the room's walls or lift changes the expected answers.
 */
#include "ZephWayPointLevelTest.h"

#include "ZephLineOfSight.h"
#include "ZephWayPointSettings.h"

namespace
{
using ZephLineOfSightTest = CZephWayPointLevelTest;

kyVec3d V(float a_X, float a_Y, float a_Z)
{
    return {a_X, a_Y, a_Z};
}
} // namespace

TEST_F(ZephLineOfSightTest, ClearWaysInsideTheRoomAndBlockedOnesThroughTheLiftOrAWall)
{
    CWexRCPointer<CZephSubLevel> subLevel = EnterLevel({});
    // The third row tells the tests apart: at y = -36 the bare ray misses the lift, while the
    // wider box touches it.
    const struct
    {
        const char* what;
        kyVec3d a, b;
        bool box, ray, view;
    } cases[] = {
        {"open floor", V(-100, -120, 64), V(100, -120, 64), true, true, true},
        {"through the lift", V(-100, 0, 8), V(100, 0, 8), false, false, false},
        {"the box reaches the lift above the ray", V(-100, -36, 8), V(100, -36, 8), false, true, true},
        {"down into the floor", V(0, -120, 64), V(0, -170, 64), false, false, false},
        {"from inside a wall", V(0, -140, 64), V(0, -120, 64), false, false, false},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.what);
        EXPECT_EQ(TestBoxLineOfSight(subLevel, entry.a, entry.b), entry.box);
        EXPECT_EQ(TestLineOfSight(subLevel, entry.a, entry.b), entry.ray);
        EXPECT_EQ(TestViewLineOfSight(subLevel, entry.a, entry.b), entry.view);
    }
    EXPECT_FALSE(ZephIsPotentiallyVisible(subLevel->GetKyrrexWorld(), V(0, -140, 64), V(0, -120, 64)));
    EXPECT_TRUE(ZephIsPotentiallyVisible(subLevel->GetKyrrexWorld(), V(0, 0, 64), V(0, -120, 64)));
}

TEST_F(ZephLineOfSightTest, TheLinkTestBoxIsReadOncePerRun)
{
    const kyExtBox& box = ZephGetLinkTestBox();
    EXPECT_FLOAT_EQ(box.Min.X, -2.0f);
    EXPECT_FLOAT_EQ(box.Min.Y, 0.0f);
    EXPECT_FLOAT_EQ(box.Max.Y, 8.0f);
    EXPECT_FLOAT_EQ(box.Max.Z, 2.0f);
    m_Game.WriteFile("Settings/GAME.INI", "[WayPointSystem]\r\nDistanceToWalls=40\r\n");
    // With the old settings instance gone, a box read again would come from the new file, so a
    // result of 8 shows that the first reading is kept.
    CZephWayPointSettings::DeleteInstance();
    EXPECT_FLOAT_EQ(ZephGetLinkTestBox().Max.Y, 8.0f);
}

TEST_F(ZephLineOfSightTest, TheSubLevelMustHaveAWorld)
{
    CWexRCPointer<CZephSubLevel> empty = new CZephSubLevel("Empty");
    EXPECT_WEXASSERT(TestLineOfSight(empty, V(0, 0, 0), V(1, 0, 0)), "m_KyrrexWorld");
    // A null pointer fails sooner, in the smart pointer's own check, before a world is looked for.
    EXPECT_WEXASSERT(TestLineOfSight(CWexRCPointer<CZephSubLevel>(), V(0, 0, 0), V(1, 0, 0)), "m_Pointer");
}
