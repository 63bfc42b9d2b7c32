/*
 * Checks the query that traces a ray or a box through a small test level. A test sets switches,
 * filters and ignore lists on a CZephCollision, calls Test with two points and then reads the
 * results from the same object. The world, its models and the actors are hit according to the
 * switches, while the player is swept separately and wins only if nothing nearer was hit. A query
 * can be used again, since each Test replaces the results of the one before.
 */
#include "ZephWorldQueryTest.h"

#include "ZephCollision.h"

#include "World/kyWorld.h"

namespace
{
using ZephCollisionTest = CZephWorldQueryTest;

kyVec3d V(float a_X, float a_Y, float a_Z)
{
    return {a_X, a_Y, a_Z};
}

// Across the room at Y -100: an actor can stand in the way; the wall at X 128 ends it.
const kyVec3d ACROSS_FROM = V(-100, -100, 64);
const kyVec3d ACROSS_TO = V(200, -100, 64);
// Through the lift at floor height.
const kyVec3d LIFT_FROM = V(-100, 0, 8);
const kyVec3d LIFT_TO = V(100, 0, 8);

// A filter answers whether the object counts: false lets the trace go on as if it were not there.
bool RefuseAll(CZephActor* /*a_Actor*/, CZephCollision* /*a_Query*/)
{
    return false;
}

bool AcceptAll(CZephActor* /*a_Actor*/, CZephCollision* /*a_Query*/)
{
    return true;
}

bool RefuseObject(CZephGO* /*a_GameObject*/, CZephCollision* /*a_Query*/)
{
    return false;
}
} // namespace

TEST_F(ZephCollisionTest, SwitchesGiveTheEngineFlagsAndContents)
{
    CZephCollision query(m_SubLevel);
    // Models stand for 3 in the collide flags and actors for 4, so both together give 7 and actors
    // alone 4. The default contents are 1 + 2 + 64 = 67.
    EXPECT_EQ(query.GetCollideFlags(), 3);
    EXPECT_EQ(query.GetContentsMask(), 67);
    EXPECT_EQ(query.m_UserFlags, -1);
    EXPECT_EQ(query.m_Fraction, 1.0f);
    EXPECT_TRUE(query.HasContentFlags());

    query.m_CollideActors = true;
    query.m_Contents4 = true;
    query.m_Contents64 = false;
    EXPECT_EQ(query.GetCollideFlags(), 7);
    // With 4 switched on and 64 off, 1 + 2 + 4 = 7 remains.
    EXPECT_EQ(query.GetContentsMask(), 7);
    query.m_CollideModels = false;
    query.m_Contents1 = query.m_Contents2 = query.m_Contents4 = false;
    EXPECT_FALSE(query.HasContentFlags());
    EXPECT_EQ(query.GetCollideFlags(), 4);
    EXPECT_EQ(query.GetContentsMask(), 0);
}

TEST_F(ZephCollisionTest, AHitGivesPointFractionAndBackOffAndTheNextTestClearsIt)
{
    CZephCollision query(m_SubLevel);
    ASSERT_TRUE(query.Test(LIFT_FROM, LIFT_TO));
    EXPECT_NEAR(query.m_HitPoint.X, -32.0f, 0.1f);
    // The way is 200 long and starts at X -100, so the hit at -32 comes after 68 of it, a fraction
    // of 0.34.
    EXPECT_NEAR(query.m_Fraction, 68.0f / 200.0f, 0.01f);
    EXPECT_EQ(query.m_Result.Model, Lift());
    EXPECT_EQ(query.GetHitGameObject(), nullptr) << "no game object bound to the lift";
    EXPECT_EQ(query.m_BackOffPoint.X, 0.0f) << "no back-off distance";

    query.m_BackOffDistance = 1.3f;
    ASSERT_TRUE(query.Test(LIFT_FROM, LIFT_TO));
    // The point moves back towards the start by the distance. This way runs along X alone, so only
    // X changes.
    EXPECT_NEAR(query.m_BackOffPoint.X, query.m_HitPoint.X - 1.3f, 0.01f);
    EXPECT_EQ(query.m_BackOffPoint.Z, query.m_HitPoint.Z);

    // Passes beside the lift and ends before the wall at X 128, so nothing is hit. The results of
    // the earlier hit must be gone, while m_From and m_To hold the points of this test.
    EXPECT_FALSE(query.Test(V(-100, -100, 64), V(100, -100, 64)));
    EXPECT_EQ(query.m_Fraction, 1.0f);
    EXPECT_EQ(query.m_HitPoint.X, 0.0f);
    EXPECT_EQ(query.m_BackOffPoint.X, 0.0f);
    EXPECT_EQ(query.m_Result.Model, nullptr);
    EXPECT_EQ(query.m_From.X, -100.0f);
    EXPECT_EQ(query.m_To.X, 100.0f);
}

// A box with one corner at zero is traced as a ray. The box from 0 to 8 would cover Y -36 to -28,
// the same side towards the lift as the full box, and still it does not hit.
TEST_F(ZephCollisionTest, ABoxCountsOnlyWhenNeitherCornerIsZero)
{
    // Beside the lift at Y -36: a ray passes, a box 8 to each side meets it.
    const struct
    {
        const char* what;
        kyVec3d min, max;
        bool hit;
    } cases[] = {
        {"ray", V(0, 0, 0), V(0, 0, 0), false},
        {"lower corner zero", V(0, 0, 0), V(8, 8, 8), false},
        {"upper corner zero", V(-8, -8, -8), V(0, 0, 0), false},
        {"box", V(-8, -8, -8), V(8, 8, 8), true},
    };
    CZephCollision query(m_SubLevel);
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.what);
        query.m_BoxMin = entry.min;
        query.m_BoxMax = entry.max;
        EXPECT_EQ(query.Test(V(-100, -36, 8), V(100, -36, 8)), entry.hit);
    }
}

TEST_F(ZephCollisionTest, ActorsCountThroughIgnoreListsAndFilters)
{
    // Stands at X 0 on the way across, so it is met before the wall at X 128.
    AddActor(V(0, -100, 64), 0);
    const struct
    {
        const char* what;
        bool collideModels, ignore;
        CZephCollision::ActorFilter filter;
        bool hit, hitActor;
    } cases[] = {
        {"actor hit", true, false, nullptr, true, true},
        {"accepted by the filter", true, false, AcceptAll, true, true},
        {"refused by the filter: the wall behind", true, false, RefuseAll, true, false},
        {"ignored whatever the filter says", true, true, AcceptAll, true, false},
        {"models off: actor hit", false, false, nullptr, true, true},
        {"models off: the wall is never hit", false, true, nullptr, false, false},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.what);
        CZephCollision query(m_SubLevel);
        query.m_CollideActors = true;
        query.m_CollideModels = entry.collideModels;
        query.m_ActorFilter = entry.filter;
        // The ignore list comes before the filter: AcceptAll cannot bring an ignored actor back.
        if (entry.ignore)
            query.AddIgnoreActor(FrameworkActor(0));
        EXPECT_EQ(query.Test(ACROSS_FROM, ACROSS_TO), entry.hit);
        // A hit without an actor means that the trace went on and met the wall.
        EXPECT_EQ(query.GetHitActor(), entry.hitActor ? FrameworkActor(0) : nullptr);
    }

    CZephCollision query(m_SubLevel);
    query.AddIgnoreActor(FrameworkActor(0));
    query.AddIgnoreActor(FrameworkActor(0));
    // Adding the same actor twice keeps a single entry.
    EXPECT_EQ(query.m_IgnoreActors.Count(), 1);
    EXPECT_TRUE(query.IsIgnoredActor(FrameworkActor(0)));
    EXPECT_FALSE(query.IsIgnoredActor(FrameworkActor(1)));
}

TEST_F(ZephCollisionTest, WithModelsAndActorsOffOnlyThePlayerCanBeHit)
{
    AddActor(V(0, -100, 64), 0);
    CZephCollision query(m_SubLevel);
    query.m_CollideModels = false;
    query.m_Contents1 = query.m_Contents2 = query.m_Contents64 = false;
    query.AddIgnoreActor(FrameworkActor(0));
    // Actors are off by default, so with models off too there is nothing left to trace.
    EXPECT_FALSE(query.Test(ACROSS_FROM, ACROSS_TO));

    query.m_Contents1 = true;
    EXPECT_FALSE(query.Test(ACROSS_FROM, ACROSS_TO)) << "contents alone trace nothing";
}

TEST_F(ZephCollisionTest, TheGameObjectOfAWorldModelIsReportedUnlessIgnoredOrFiltered)
{
    CZephTestGO lift("Lift");
    // The model's user data is the link through which a hit model leads to its game object.
    kyWorld_SetModelUserData(Lift(), &lift);
    const struct
    {
        const char* what;
        bool ignore;
        CZephCollision::GameObjectFilter filter;
        bool hit;
    } cases[] = {
        {"reported", false, nullptr, true},
        {"refused by the filter", false, RefuseObject, false},
        {"ignored", true, nullptr, false},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.what);
        CZephCollision query(m_SubLevel);
        query.m_GameObjectFilter = entry.filter;
        if (entry.ignore)
            query.AddIgnoreGameObject(&lift);
        // A refused or ignored object takes its model out of the trace as well. The way ends at X
        // 100, before the wall, so no other hit takes its place.
        EXPECT_EQ(query.Test(LIFT_FROM, LIFT_TO), entry.hit);
        EXPECT_EQ(query.GetHitGameObject(), entry.hit ? &lift : nullptr);
        EXPECT_TRUE(query.IsIgnoredGameObject(&lift) == entry.ignore);
    }
    // The lift object lives on the stack of this test, so the world must let go of its address
    // before it is destroyed.
    kyWorld_SetModelUserData(Lift(), nullptr);
}

TEST_F(ZephCollisionTest, ThePlayerSweepHitsItsBoxUnlessTheWorldIsNearer)
{
    // The box reaches from X 56 to 64. The ray's own 1 to each side stops it at 55, which is 155
    // of the 300 units of the way.
    SetPlayer(std::make_unique<CZephBoxPlayer>(V(60, -100, 64), kyExtBox{{-4, -4, -4}, {4, 4, 4}}));
    CZephCollision query(m_SubLevel);
    query.m_TestPlayer = true;
    ASSERT_TRUE(query.Test(ACROSS_FROM, ACROSS_TO));
    EXPECT_TRUE(query.m_HitPlayer);
    // A ray sweeps against the player as a box of 1 to each side.
    EXPECT_NEAR(query.m_HitPoint.X, 55.0f, 0.1f);
    // When the player is the nearest hit, the engine's result is emptied, so the wall behind does
    // not show up as the thing that was hit.
    EXPECT_EQ(query.m_Result.Model, nullptr);
    EXPECT_EQ(query.m_Result.Ratio, 0.0f);
    EXPECT_NEAR(query.m_Fraction, 155.0f / 300.0f, 0.01f);

    // The actor at X 0 is nearer than the player at X 60, so it takes the hit and m_HitPlayer goes
    // back to false.
    AddActor(V(0, -100, 64), 0);
    query.m_CollideActors = true;
    ASSERT_TRUE(query.Test(ACROSS_FROM, ACROSS_TO));
    EXPECT_FALSE(query.m_HitPlayer);
    EXPECT_EQ(query.GetHitActor(), FrameworkActor(0));

    query.m_CollideActors = false;
    query.m_CollideModels = false;
    query.m_Contents1 = query.m_Contents2 = query.m_Contents64 = false;
    // With no flags and no contents the world is not traced, but the player sweep does not depend
    // on them.
    EXPECT_TRUE(query.Test(ACROSS_FROM, ACROSS_TO)) << "the player sweep alone";
    EXPECT_TRUE(query.m_HitPlayer);
}

TEST_F(ZephCollisionTest, APlayerWithoutABoxIsNotSwept)
{
    auto player = std::make_unique<CZephTestGO>("Player");
    // The position lies on the way, but without a box there is nothing to sweep against, so the
    // trace goes on to the wall.
    player->m_Position = V(60, -100, 64);
    SetPlayer(std::move(player));
    CZephCollision query(m_SubLevel);
    query.m_TestPlayer = true;
    ASSERT_TRUE(query.Test(ACROSS_FROM, ACROSS_TO));
    EXPECT_FALSE(query.m_HitPlayer);
    EXPECT_NEAR(query.m_HitPoint.X, 128.0f, 0.1f);
}

TEST_F(ZephCollisionTest, AnActorWithoutFrameworkActorFailsTheCallback)
{
    kyActor* actor = AddActor(V(0, -100, 64), 0);
    // The user data leads from the engine's actor to the framework actor; without it the callback
    // cannot hand an actor to the query and asserts.
    kyActor_SetUserData(actor, nullptr);
    CZephCollision query(m_SubLevel);
    query.m_CollideActors = true;
    EXPECT_WEXASSERT(query.Test(ACROSS_FROM, ACROSS_TO), "userData != 0");
}
