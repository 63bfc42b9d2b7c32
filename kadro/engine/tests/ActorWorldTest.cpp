// Actors placed in worlds: puppets, the world's reference, and the actor sweep of the
// collision calls in the box room (walls at +-128 on X and Y, floor 0, ceiling 128).
#include "ActorFixtures.h"
#include "WorldFiles.h"
#include "WorldFixtures.h"

#include "Actor/kyActorRecord.h"
#include "World/kyCollision.h"
#include "World/kyWorld.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace actor_fixtures;

namespace
{
constexpr int32_t SOLID = KY_CONTENTS_SOLID_MASK;
constexpr int32_t EVERYTHING = KY_COLLIDE_MODELS | KY_COLLIDE_ACTORS;
// User flag given to the actors added here; a query reaches an actor only if the two share a bit,
// so 0x2 misses it.
constexpr int32_t TEAM = 0x1;
constexpr kyExtBox ACTOR_BOX = {{-8, -8, -8}, {8, 8, 8}};
// A trace from FRONT inside the room to BACK beyond the wall at 128 ends at the wall when no actor
// stops it. The path is 200 long on X alone, which makes the hit ratio the impact's X divided by
// 200.
constexpr kyVec3d FRONT = {0, 0, 64};
constexpr kyVec3d BACK = {200, 0, 64};

// Gives each test a box room world and a sample definition. Actors that a test keeps in local
// handles are released before TearDown frees the world, so the world may be the last to hold them.
class ActorWorld : public ActorTest
{
protected:
    void SetUp() override
    {
        ActorTest::SetUp();
        m_World = world_fixtures::CreateWorld(worldfiles::WriteWorld(worldfiles::BoxRoom()));
        ASSERT_NE(m_World, nullptr);
        m_Def = SampleDef();
        ASSERT_NE(m_Def, nullptr) << LastError();
    }
    void TearDown() override
    {
        // Frees the world before the base resets the puppet globals, because actors in the world
        // have puppets until then. After the test that frees the world itself and clears m_World,
        // this call gets null.
        kyWorld_Free(m_World);
        ActorTest::TearDown();
    }

    // A new actor standing at a_Position with the collision box ACTOR_BOX about its root.
    Actor Make(kyVec3d a_Position)
    {
        Actor actor(kyActor_Create(m_Def.get()));
        EXPECT_NE(actor, nullptr) << LastError();
        const kyXForm3d placement = Placed(a_Position);
        kyActor_SetBoneAttachment(actor.get(), nullptr, &placement);
        return actor;
    }

    // Sets the box after adding, because adding overwrites an actor's box with that of its body. A
    // failed ASSERT leaves only this helper, not the test that called it.
    void Add(kyActor* a_Actor, int a_RenderFlags = KY_WORLD_ACTOR_MAIN_VIEW | KY_WORLD_ACTOR_COLLIDES)
    {
        ASSERT_TRUE(kyWorld_AddActor(m_World, a_Actor, a_RenderFlags, TEAM)) << LastError();
        ASSERT_TRUE(kyActor_SetExtBox(a_Actor, &ACTOR_BOX, nullptr));
    }

    kyWorld* m_World = nullptr;
    Def m_Def;
};

// Refuses actors and lets models through: false makes the trace pass over what was offered.
// a_Offered points to an int that counts the actors.
bool RefuseActors(kyWorld_Model* /*a_Model*/, kyActor* a_Actor, void* a_Offered)
{
    if (a_Actor)
        ++*static_cast<int*>(a_Offered);
    return !a_Actor;
}
} // namespace

TEST_F(ActorWorld, AddingStoresTheBodyBoxPlacedByTheRoot)
{
    Actor actor = Make({10, 20, 30});
    ASSERT_TRUE(kyActor_SetExtBox(actor.get(), &ACTOR_BOX, "Head"));
    ASSERT_TRUE(kyWorld_AddActor(m_World, actor.get(), KY_WORLD_ACTOR_MAIN_VIEW, TEAM)) << LastError();
    // The body's box runs from (-1, 0, -1) to (1, 3, 1), so with the root at (10, 20, 30) it
    // covers 9 to 11, 20 to 23 and 29 to 31. ACTOR_BOX, set before, has been replaced.
    ExpectBox(actor->ExtBox, {{9, 20, 29}, {11, 23, 31}}, "as placed, not relative to the head");
    int head = KY_ACTOR_ROOT_BONE;
    ASSERT_TRUE(kyActor_GetBoneIndex(actor.get(), "Head", &head));
    EXPECT_EQ(actor->ExtBoxBoneIndex, head) << "the box's bone stays";
}

TEST_F(ActorWorld, AddingGivesThePuppetItsOptionsAndTheBodyBox)
{
    Actor actor = Make({0, 0, 0});
    // Outside any world there is no puppet to ask.
    bool useFill = false;
    kyVec3d fillNormal;
    float fill[3], ambient[3];
    bool floorAmbient = false;
    int maxLights = 0;
    // A marker that shows whether the call wrote a name, as it does for a named bone but not for
    // the root.
    const char* bone = "untouched";
    bool perBone = true;
    auto getOptions = [&]
    {
        return kyActor_GetLightingOptions(actor.get(), &useFill, &fillNormal, &fill[0], &fill[1], &fill[2],
                                          &ambient[0], &ambient[1], &ambient[2], &floorAmbient, &maxLights,
                                          &bone, &perBone);
    };
    EXPECT_FALSE(getOptions());
    EXPECT_FALSE(kyActor_SetAlpha(actor.get(), 128));
    EXPECT_FALSE(kyActor_SetMaterial(actor.get(), 0, nullptr, 1, 2, 3));
    EXPECT_EQ(kyErrorLog_GetCount(), 3);

    ASSERT_TRUE(kyWorld_AddActor(m_World, actor.get(), KY_WORLD_ACTOR_MAIN_VIEW, TEAM)) << LastError();
    // The collision box is the body's box, and follows the root.
    kyExtBox box;
    kyActor_GetExtBox(actor.get(), &box);
    ExpectBox(box, {{-1, 0, -1}, {1, 3, 1}}, "body box");
    const kyXForm3d step = Placed({10, 25, 30});
    kyActor_SetBoneAttachment(actor.get(), nullptr, &step);
    kyActor_GetExtBox(actor.get(), &box);
    ExpectBox(box, {{9, 25, 29}, {11, 28, 31}}, "body box after a step");

    ASSERT_TRUE(getOptions());
    EXPECT_TRUE(useFill);
    EXPECT_EQ(maxLights, 3);
    EXPECT_FALSE(perBone);
    EXPECT_STREQ(bone, "untouched") << "the root has no name to give";

    const kyVec3d up = {0, 1, 0};
    // The six colour values all differ, so a mixed-up channel would show in the two that are read
    // back.
    ASSERT_TRUE(
        kyActor_SetLightingOptions(actor.get(), false, &up, 10, 20, 30, 40, 50, 60, false, 1, "Chest", true));
    ASSERT_TRUE(getOptions());
    EXPECT_FALSE(useFill);
    ExpectNear(fillNormal, up, "fill normal");
    EXPECT_NEAR(fill[1], 20, 1e-3f);
    EXPECT_NEAR(ambient[2], 60, 1e-3f);
    EXPECT_EQ(maxLights, 1);
    EXPECT_STREQ(bone, "Chest");
    EXPECT_TRUE(perBone);

    kyErrorLog_Reset();
    EXPECT_FALSE(
        kyActor_SetLightingOptions(actor.get(), true, &up, 0, 0, 0, 0, 0, 0, true, 3, "Tail", false));
    EXPECT_NE(LastError().find("Tail"), std::string::npos);
    ASSERT_TRUE(getOptions());
    EXPECT_STREQ(bone, "Chest") << "a refused bone changes nothing";

    EXPECT_TRUE(kyActor_SetAlpha(actor.get(), 128));
    EXPECT_TRUE(kyActor_SetMaterial(actor.get(), 1, nullptr, 1, 2, 3));
    EXPECT_FALSE(kyActor_SetMaterial(actor.get(), 2, nullptr, 1, 2, 3)) << "the body has two materials";
}

TEST_F(ActorWorld, TheWorldHoldsItsActorsUntilItLetsGo)
{
    // The creator lets go first: the world keeps the actor until it is freed.
    kyActor* kept = Make({0, 0, 64}).release();
    // Now two references exist, the creator's and the world's. Destroying through the copy drops
    // the first, and kept stays usable because the world holds the second until TearDown.
    Add(kept);
    kyActor* creator = kept;
    kyActor_Destroy(&creator);
    EXPECT_TRUE(kyActor_SetAlpha(kept, 64)) << "still alive and in the world";

    // Removed: the world's reference and the puppet go, the creator's stays.
    Actor removed = Make({0, 0, 64});
    Add(removed.get());
    ASSERT_TRUE(kyWorld_RemoveActor(m_World, removed.get()));
    EXPECT_FALSE(kyWorld_RemoveActor(m_World, removed.get())) << "only once";
    EXPECT_FALSE(kyActor_SetAlpha(removed.get(), 64)) << "no puppet outside the world";

    // An actor that outlives its world holds no puppet of it any more.
    Actor survivor = Make({0, 0, 64});
    Add(survivor.get());
    kyWorld_Free(m_World);
    // TearDown frees m_World too, so it must not keep the pointer to a world that is gone.
    m_World = nullptr;
    EXPECT_FALSE(kyActor_SetAlpha(survivor.get(), 64));

    // Added to a second world, the actor draws there.
    kyWorld* first = kyWorld_Create(nullptr);
    kyWorld* second = kyWorld_Create(nullptr);
    ASSERT_TRUE(kyWorld_AddActor(first, survivor.get(), KY_WORLD_ACTOR_MAIN_VIEW, TEAM));
    // The second world gives the actor a puppet while the first still lists it. Freeing the first
    // must take away only a puppet of its own, or the actor would lose the one it draws with.
    ASSERT_TRUE(kyWorld_AddActor(second, survivor.get(), KY_WORLD_ACTOR_MAIN_VIEW, TEAM));
    kyWorld_Free(first);
    EXPECT_TRUE(kyActor_SetAlpha(survivor.get(), 64)) << "the second world's puppet stays";
    kyWorld_Free(second);
    EXPECT_FALSE(kyActor_SetAlpha(survivor.get(), 64));
}

TEST_F(ActorWorld, TracesHitTheNearestOfActorsAndWalls)
{
    Actor inRoom = Make({64, 0, 64});
    Add(inRoom.get());
    struct Case
    {
        const char* What;
        bool Box;
        int32_t Flags;
        int32_t UserFlags;
        int RenderFlags;
        kyVec3d ActorAt;
        std::optional<float> ActorImpactX; // the actor is hit there; else the wall at 128
    };
    const int collides = KY_WORLD_ACTOR_MAIN_VIEW | KY_WORLD_ACTOR_COLLIDES;
    // The ray meets the box face at 64 - 8 = 56, grown by one to 55; the trace box with its half
    // size of 2 stops at 54. At 150 the face is at 142, behind the wall, and at height 90 the box
    // starts at 82, above the trace at 64.
    const std::vector<Case> cases = {
        {"a ray, grown by one", false, EVERYTHING, TEAM, collides, {64, 0, 64}, 55.0f},
        {"a box, grown by the box", true, EVERYTHING, TEAM, collides, {64, 0, 64}, 54.0f},
        {"the actor behind the wall", false, EVERYTHING, TEAM, collides, {150, 0, 64}, std::nullopt},
        {"no shared user flag", false, EVERYTHING, 0x2, collides, {64, 0, 64}, std::nullopt},
        {"an actor that does not collide",
         false,
         EVERYTHING,
         TEAM,
         KY_WORLD_ACTOR_MAIN_VIEW,
         {64, 0, 64},
         std::nullopt},
        {"actors not asked for", false, KY_COLLIDE_MODELS, TEAM, collides, {64, 0, 64}, std::nullopt},
        {"above the trace", false, EVERYTHING, TEAM, collides, {64, 0, 90}, std::nullopt},
    };
    const kyVec3d boxMins = {-2, -2, -2};
    const kyVec3d boxMaxs = {2, 2, 2};
    for (const Case& c : cases)
    {
        // One actor serves every case, so its place and flags are both set anew each time.
        const kyXForm3d placement = Placed(c.ActorAt);
        kyActor_SetBoneAttachment(inRoom.get(), nullptr, &placement);
        kyWorld_SetActorFlags(m_World, inRoom.get(), c.RenderFlags);
        kyCollision collision = {};
        ASSERT_TRUE(kyWorld_Collision(m_World, c.Box ? &boxMins : nullptr, c.Box ? &boxMaxs : nullptr, &FRONT,
                                      &BACK, SOLID, c.Flags, c.UserFlags, nullptr, nullptr, &collision))
            << c.What;
        if (c.ActorImpactX)
        {
            EXPECT_EQ(collision.Actor, inRoom.get()) << c.What;
            EXPECT_EQ(collision.Model, nullptr) << c.What;
            ExpectNear(collision.Impact, {*c.ActorImpactX, 0, 64}, c.What);
            ExpectNear(collision.PlaneNormal, {-1, 0, 0}, c.What);
            // The plane faces back along -X, so its distance is the impact's X negated: 55 gives
            // -55, with a ratio of 55 / 200 = 0.275.
            EXPECT_NEAR(collision.PlaneDist, -*c.ActorImpactX, TOLERANCE) << c.What;
            EXPECT_NEAR(collision.Ratio, *c.ActorImpactX / 200, TOLERANCE) << c.What;
        }
        else
        {
            EXPECT_EQ(collision.Actor, nullptr) << c.What;
            EXPECT_EQ(collision.Model, kyWorld_GetModel(m_World, 0)) << c.What;
            EXPECT_GT(collision.Impact.X, 127.0f) << c.What;
        }
    }

    // Only actors: a miss is a miss.
    kyWorld_SetActorFlags(m_World, inRoom.get(), collides);
    const kyXForm3d home = Placed({64, 0, 64});
    kyActor_SetBoneAttachment(inRoom.get(), nullptr, &home);
    kyCollision collision = {};
    // Stops at 40, short of the hit at 55, and with models not asked for there is nothing else to
    // hit.
    const kyVec3d shortOf = {40, 0, 64};
    EXPECT_FALSE(kyWorld_Collision(m_World, nullptr, nullptr, &FRONT, &shortOf, SOLID, KY_COLLIDE_ACTORS,
                                   TEAM, nullptr, nullptr, &collision));

    // The callback is asked about the actor and may skip it.
    int offered = 0;
    // With the actor refused the trace goes on to the wall, so the call still succeeds and only
    // the actor stays null.
    ASSERT_TRUE(kyWorld_Collision(m_World, nullptr, nullptr, &FRONT, &BACK, SOLID, EVERYTHING, TEAM,
                                  RefuseActors, &offered, &collision));
    EXPECT_EQ(offered, 1);
    EXPECT_EQ(collision.Actor, nullptr);
}

TEST_F(ActorWorld, TheNearerOfTwoActorsIsHitAndBoxesFollowTheirBones)
{
    // The far actor is added first, so the order of adding cannot be what picks the nearer one.
    Actor far = Make({96, 0, 64});
    Actor near = Make({64, 0, 64});
    Add(far.get());
    Add(near.get());
    kyCollision collision = {};
    ASSERT_TRUE(kyWorld_Collision(m_World, nullptr, nullptr, &FRONT, &BACK, SOLID, EVERYTHING, TEAM, nullptr,
                                  nullptr, &collision));
    EXPECT_EQ(collision.Actor, near.get());

    // The near actor's box hangs from its head, two units up its Y axis. Standing at y -10
    // the box reaches y 0 and the ray; lying on its side it does not.
    ASSERT_TRUE(kyActor_SetExtBox(near.get(), &ACTOR_BOX, "Head"));
    // On its side the head lies at (62, -10, 64), so its box ends at y -2, or -1 when grown by
    // one, short of the ray at y 0. Standing, the head is at y -8 and the box reaches y 0.
    const kyXForm3d lying = Placed({64, -10, 64}, 3.14159265f / 2);
    kyActor_SetBoneAttachment(near.get(), nullptr, &lying);
    ASSERT_TRUE(kyWorld_Collision(m_World, nullptr, nullptr, &FRONT, &BACK, SOLID, EVERYTHING, TEAM, nullptr,
                                  nullptr, &collision));
    EXPECT_EQ(collision.Actor, far.get());
    const kyXForm3d standing = Placed({64, -10, 64});
    kyActor_SetBoneAttachment(near.get(), nullptr, &standing);
    ASSERT_TRUE(kyWorld_Collision(m_World, nullptr, nullptr, &FRONT, &BACK, SOLID, EVERYTHING, TEAM, nullptr,
                                  nullptr, &collision));
    EXPECT_EQ(collision.Actor, near.get()) << "standing, the head's box reaches the ray again";
}

TEST_F(ActorWorld, ContentsQueriesFindTheFirstActorTheBoxTouches)
{
    Actor actor = Make({64, 0, 64});
    Add(actor.get());
    const kyVec3d mins = {-4, -4, -4};
    const kyVec3d maxs = {4, 4, 4};
    struct Case
    {
        const char* What;
        kyVec3d Position;
        int32_t Flags;
        int32_t UserFlags;
        bool Touches;
    };
    // The actor's face is at 56 and the query box reaches 4 beyond its position: 51 + 4 = 55 is
    // one unit short and still touches, while 49.5 + 4 = 53.5 is 2.5 short and does not.
    const std::vector<Case> cases = {
        {"inside the box", {64, 0, 64}, EVERYTHING, TEAM, true},
        {"within a unit of its face", {51, 0, 64}, KY_COLLIDE_ACTORS, TEAM, true},
        {"beyond the unit of tolerance", {49.5f, 0, 64}, KY_COLLIDE_ACTORS, TEAM, false},
        {"another team", {64, 0, 64}, EVERYTHING, 0x2, false},
        {"actors not asked for", {64, 0, 64}, KY_COLLIDE_MODELS, TEAM, false},
    };
    for (const Case& c : cases)
    {
        // Filled with values that must not survive: a miss has to clear the actor, and the model
        // and contents must come back as null and 0 in every case.
        kyContents contents = {nullptr, kyWorld_GetModel(m_World, 0), actor.get(), 7};
        EXPECT_EQ(kyWorld_GetContents(m_World, &c.Position, &mins, &maxs, c.Flags, c.UserFlags, nullptr,
                                      nullptr, &contents),
                  c.Touches)
            << c.What;
        EXPECT_EQ(contents.Actor, c.Touches ? actor.get() : nullptr) << c.What;
        EXPECT_EQ(contents.Contents, 0) << c.What << ": the actor stands in open space";
        EXPECT_EQ(contents.Model, nullptr) << c.What;
    }
}
