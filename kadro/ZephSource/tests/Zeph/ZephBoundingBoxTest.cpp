/*
 * Tests the bounding box as a value and as a probe into a sublevel's world: sweeps, contents
 * queries, collecting actors and the push of a moving model. The box holds its extents and a
 * pointer to the sublevel, and world queries need that sublevel to have a world. The tests place
 * actors at chosen spots and compare what the queries report with the framework actors stored as
 * user data. The callbacks, the render mode and the vector trace are covered as well.
 */
#include "ZephWorldQueryTest.h"

#include "WexTraceCapture.h"
#include "ZephCollision.h"

#include "World/kyWorld.h"

namespace
{
using ZephBoundingBoxTest = CZephWorldQueryTest;

// The Z extents differ in size, so mixing up minimum and maximum would show in a test.
constexpr kyExtBox BOX = {{-4, -8, -2}, {4, 8, 6}};

kyVec3d V(float a_X, float a_Y, float a_Z)
{
    return {a_X, a_Y, a_Z};
}
} // namespace

TEST_F(ZephBoundingBoxTest, BoxValuesAndTheirSizes)
{
    CZephBoundingBox empty{CWexRCPointer<CZephSubLevel>()};
    EXPECT_FALSE(empty.IsValid());
    EXPECT_EQ(empty.GetExtBox().Min.X, 0.0f);
    EXPECT_EQ(empty.GetExtBox().Max.Z, 0.0f);
    // A box is valid once it has extents, even without a sublevel. Before that it reads as all
    // zeros.
    empty.SetExtBox(BOX);
    EXPECT_TRUE(empty.IsValid());

    CZephBoundingBox box(m_SubLevel, BOX);
    EXPECT_TRUE(box.IsValid());
    const kyVec3d size = box.GetSize();
    EXPECT_EQ(size.X, 8.0f);
    EXPECT_EQ(size.Y, 16.0f);
    EXPECT_EQ(size.Z, 8.0f);

    // 0.3 has no exact float form, so the exact comparison at the end checks that shrinking the
    // box and growing it back leaves no drift.
    const float height = 0.3f;
    box.AddMaxY(-height);
    box.AddMinY(height);
    EXPECT_NE(box.GetExtBox().Max.Y, BOX.Max.Y);
    box.AddMaxY(height);
    box.AddMinY(-height);
    EXPECT_EQ(box.GetExtBox().Max.Y, BOX.Max.Y);
    EXPECT_EQ(box.GetExtBox().Min.Y, BOX.Min.Y);
}

TEST_F(ZephBoundingBoxTest, WorldQueriesNeedASubLevelWithAWorld)
{
    CZephBoundingBox unbound{CWexRCPointer<CZephSubLevel>(), BOX};
    kyCollision collision = {};
    EXPECT_WEXASSERT(unbound.TestCollision(V(0, 0, 64), V(1, 0, 64), -1, collision),
                     "m_SubLevel.IsNotNull()");
    // A sublevel alone is not enough: this one has no world, so a different assertion fails than
    // for the missing sublevel.
    unbound.SetSubLevel(new CZephSubLevel("Empty"));
    EXPECT_WEXASSERT(unbound.GetWorld(), "m_KyrrexWorld");
    unbound.SetSubLevel(m_SubLevel);
    EXPECT_EQ(unbound.GetWorld(), m_SubLevel->GetKyrrexWorld());
}

TEST_F(ZephBoundingBoxTest, WithoutABoxTheSweepIsARayButContentsUseTheZeroBox)
{
    // Past the lift at Y -36: a ray passes it, a box 8 to each side reaches it.
    const kyVec3d from = V(-100, -36, 8);
    const kyVec3d to = V(100, -36, 8);
    CZephBoundingBox box{m_SubLevel};
    kyCollision collision = {};
    EXPECT_FALSE(box.TestCollision(from, to, -1, collision));
    box.SetExtBox(BOX);
    ASSERT_TRUE(box.TestCollision(from, to, -1, collision));
    // The impact is the position of the box and not the point touched. The box reaches 4 ahead, so
    // its front is at X -32 when its centre stops at -36.
    EXPECT_NEAR(collision.Impact.X, -36.0f, 0.1f);
    EXPECT_EQ(collision.Model, Lift());

    AddActor(V(0, -100, 64), 0);
    CZephBoundingBox point{m_SubLevel};
    kyContents contents = {};
    EXPECT_TRUE(point.GetContents(V(0, -100, 64), KY_COLLIDE_ACTORS, -1, contents));
    EXPECT_EQ(kyActor_GetUserData(contents.Actor), FrameworkActor(0));
    EXPECT_FALSE(point.GetContents(V(0, -80, 64), KY_COLLIDE_ACTORS, -1, contents))
        << "the zero box, not 8 wide";
}

TEST_F(ZephBoundingBoxTest, TheSweepMeetsActorsOfTheUserFlags)
{
    AddActor(V(0, -100, 64), 0);
    CZephBoundingBox box(m_SubLevel, BOX);
    kyCollision collision = {};
    const kyVec3d from = V(-100, -100, 64);
    const kyVec3d to = V(200, -100, 64);
    // The mask selects actors by their user flags. 0x8 matches the flags AddActor gives by
    // default, while 0x2 does not, so that sweep goes past the actor to the wall.
    ASSERT_TRUE(box.TestCollision(from, to, 0x8, collision));
    EXPECT_EQ(kyActor_GetUserData(collision.Actor), FrameworkActor(0));
    EXPECT_GT(collision.Ratio, 0.0f);
    ASSERT_TRUE(box.TestCollision(from, to, 0x2, collision));
    EXPECT_EQ(collision.Actor, nullptr) << "the wall behind";
}

TEST_F(ZephBoundingBoxTest, CollectActorsFindsEachOverlappingActorOnceWithOneQueryMore)
{
    const kyVec3d where = V(60, 60, 64);
    CZephBoundingBox box(m_SubLevel, {{-20, -20, -20}, {20, 20, 20}});
    CZephBoundingBox::ActorList list;
    // The list starts with a stale entry to show that collecting empties it even when nothing is
    // found.
    list.Add(FrameworkActor(9));
    EXPECT_FALSE(box.CollectActors(where, list, -1));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(CZephBoundingBox::GetContentsQueryCount(), 1);

    AddActor(V(50, 60, 64), 0);
    AddActor(V(70, 70, 64), 1);
    AddActor(V(-60, 60, 64), 2);
    AddActor(V(60, 50, 64), 3, 0x2);
    // The counter is shared by all boxes, so it is set back before the queries are counted.
    CZephBoundingBox::ResetForTests();
    // The box covers 40 to 80 in X and Y. Actors 0 and 1 overlap it, actor 2 is out of reach, and
    // actor 3 overlaps but lacks the flag 0x1.
    ASSERT_TRUE(box.CollectActors(where, list, 0x1));
    // Each query yields one actor, and a last one that finds nothing ends the search: two actors
    // take three queries.
    EXPECT_EQ(CZephBoundingBox::GetContentsQueryCount(), 3);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_NE(list[0], list[1]);
    for (CZephActor* actor : list)
        EXPECT_TRUE(actor == FrameworkActor(0) || actor == FrameworkActor(1));
}

TEST_F(ZephBoundingBoxTest, ACollectedActorMustHaveAFrameworkActor)
{
    kyActor* actor = AddActor(V(60, 60, 64), 0);
    // Without user data there is no framework actor to put in the list, so collecting asserts
    // instead of adding a null entry.
    kyActor_SetUserData(actor, nullptr);
    CZephBoundingBox box(m_SubLevel, BOX);
    CZephBoundingBox::ActorList list;
    EXPECT_WEXASSERT(box.CollectActors(V(60, 60, 64), list, -1), "userData != 0");
}

// The engine offers its callbacks only actors that take part in actor collision; the
// collision query's callback fails for any other actor it is offered.
TEST_F(ZephBoundingBoxTest, TheCollisionCallbackTakesOnlyActorsThatMayCollide)
{
    kyWorld* world = m_SubLevel->GetKyrrexWorld();
    kyActor* placed = AddActor(V(60, 60, 64), 0);
    kyActor* elsewhere = AddActor(V(0, -100, 64), 1);
    ASSERT_TRUE(kyWorld_RemoveActor(world, elsewhere));
    CZephCollision query(m_SubLevel);
    EXPECT_TRUE(ZephCollisionCallBack(nullptr, placed, &query));

    // Setting the flags replaces them, so the actor is still in the world and visible but no
    // longer collides. The other actor is not in the world at all, and both must fail alike.
    ASSERT_TRUE(kyWorld_SetActorFlags(world, placed, KY_WORLD_ACTOR_MAIN_VIEW));
    for (kyActor* actor : {placed, elsewhere})
    {
        try
        {
            ZephCollisionCallBack(nullptr, actor, &query);
            ADD_FAILURE() << "no assertion failed";
        }
        catch (const CWexTestAssertion& a_Assertion)
        {
            EXPECT_EQ(a_Assertion.GetExpression(), "false");
            EXPECT_EQ(a_Assertion.GetMessage(), "collision detected when not allowed");
        }
    }

    // The contents query's own callback holds the same rule for the actors it collects.
    ASSERT_TRUE(kyWorld_SetActorFlags(world, placed, KY_WORLD_ACTOR_MAIN_VIEW | KY_WORLD_ACTOR_COLLIDES));
    CZephBoundingBox box(m_SubLevel, BOX);
    CZephBoundingBox::ActorList list;
    ASSERT_TRUE(box.CollectActors(V(60, 60, 64), list, -1));
    EXPECT_EQ(list.Count(), 1);
}

TEST_F(ZephBoundingBoxTest, TheLiftMovingUpPushesABoxOnItsTop)
{
    CZephBoundingBox box(m_SubLevel, BOX);
    kyXForm3d raised;
    kyWorld_GetModelXForm(m_SubLevel->GetKyrrexWorld(), Lift(), &raised);
    raised.Translation.Z += 20.0f;
    kyVec3d out = {};
    // The box bottom is 2 below its position, at Z 17, and the lift rises by 20 and pushes it up.
    EXPECT_TRUE(box.TestModelMove(Lift(), raised, V(0, 0, 19), out));
    EXPECT_GT(out.Z, 19.0f);
    // The result is true both for a pushed and for an untouched box, so the new position has to be
    // read from the output.
    EXPECT_TRUE(box.TestModelMove(Lift(), raised, V(100, 100, 64), out));
    EXPECT_EQ(out.X, 100.0f) << "out of the lift's reach the box stays";
}

TEST_F(ZephBoundingBoxTest, TheRenderModeCyclesThroughItsThreeNames)
{
    const struct
    {
        bool on;
        const char* text;
    } steps[] = {
        {true, "Rendering Bounding Boxes is ON (Collision)"},
        {true, "Rendering Bounding Boxes is ON (Render)"},
        {false, "Rendering Bounding Boxes is OFF (Dynamic)"},
        {false, "Rendering Bounding Boxes is OFF (Collision)"},
    };
    // Four steps over three modes show the return to the first one. The first step expects mode 0,
    // and the flag passed in changes only ON or OFF, not the mode.
    for (int step = 0; step < 4; ++step)
    {
        EXPECT_EQ(CZephBoundingBox::GetRenderMode(), step % 3);
        EXPECT_EQ(CZephBoundingBox::GetRenderModeText(steps[step].on), steps[step].text);
        CZephBoundingBox::CycleRenderMode();
    }
}

TEST_F(ZephBoundingBoxTest, ZephTraceVec3NamesTheVector)
{
    CWexTraceCapture capture;
    ZephTraceVec3(V(1, -2.5f, 3), "Velocity");
    // Only the part with the name and the values is looked for, so other text around it in the
    // trace does not matter.
    EXPECT_NE(capture.Text().find("Velocity is (1.000000, -2.500000, 3.000000)"), std::string::npos);
}
