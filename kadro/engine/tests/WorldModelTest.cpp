// World models moved and opened, and actors placed in a world.
#include "ActorFixtures.h"
#include "WorldFiles.h"
#include "WorldFixtures.h"

#include "Engine/kyErrorLog.h"
#include "Engine/kyRam.h"
#include "Engine/kyXForm3d.h"
#include "World/kyWorld.h"
#include "World/kyWorldRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

namespace
{
using world_fixtures::CreateWorld;

// Loads the box room with a chosen pivot and pair of areas, so that the movement and door tests
// differ in those values alone. The actor tests below build on it for its clean-up.
class WorldModelTest : public ::testing::Test
{
protected:
    WorldModelTest() { kyErrorLog_Reset(); }
    ~WorldModelTest() override
    {
        kyRam_FailAfter(-1);
        kyWorld_Free(m_World);
    }

    // The box room with its lift pivoting about a_Pivot, the lift a door between areas
    // a_AreaA and a_AreaB.
    kyWorld* Load(worldfiles::Vec3 a_Pivot, int a_AreaA = 1, int a_AreaB = 2)
    {
        // The pivot and areas are set in the file, before the world is made, so they take the same
        // path as real data. Three areas are declared so that the indices 0, 1 and 2 exist.
        worldfiles::World file = worldfiles::BoxRoom();
        file.Models[1].Origin = a_Pivot;
        file.Models[1].Areas[0] = a_AreaA;
        file.Models[1].Areas[1] = a_AreaB;
        file.Areas.resize(3);
        kyWorld_Free(m_World);
        m_World = CreateWorld(worldfiles::WriteWorld(file));
        return m_World;
    }

    kyWorld* m_World = nullptr;
};

// Takes degrees for readable cases and converts them to radians for the engine. The translation is
// assigned after the rotation, so it holds whatever the rotation call leaves there.
kyXForm3d TurnAboutZ(float a_Degrees, kyVec3d a_Translation)
{
    kyXForm3d xform = {};
    kyXForm3d_SetZRotation(&xform, a_Degrees * std::numbers::pi_v<float> / 180.0f);
    xform.Translation = a_Translation;
    return xform;
}

TEST_F(WorldModelTest, TheBoxOfAMovedModelHoldsItWithAUnitToSpare)
{
    // The lift's base box runs from (-32, -32, 0) to (32, 32, 16).
    const float diagonal = 32.0f * std::numbers::sqrt2_v<float>;
    // The model turns about its pivot, then moves, and the box is widened by one on each side. For
    // the corner case the box relative to (32, 32, 0) is (-64, -64, 0) to (0, 0, 16). A quarter
    // turn makes it (0, -64, 0) to (64, 0, 16), and adding the pivot back gives (32, -32, 0) to
    // (96, 32, 16). The spare unit gives (31, -33, -1) to (97, 33, 17). At 45 degrees the corners
    // reach 32 times the root of two, about 45.25.
    const struct
    {
        const char* Case;
        worldfiles::Vec3 Pivot;
        kyXForm3d XForm;
        kyVec3d Mins, Maxs;
    } cases[] = {
        {"identity", {0, 0, 0}, TurnAboutZ(0, {0, 0, 0}), {-33, -33, -1}, {33, 33, 17}},
        {"moved", {5, 5, 5}, TurnAboutZ(0, {10, 0, -5}), {-23, -33, -6}, {43, 33, 12}},
        {"turned about its centre",
         {0, 0, 8},
         TurnAboutZ(45, {0, 0, 0}),
         {-diagonal - 1, -diagonal - 1, -1},
         {diagonal + 1, diagonal + 1, 17}},
        {"swung about a corner", {32, 32, 0}, TurnAboutZ(90, {0, 0, 0}), {31, -33, -1}, {97, 33, 17}},
        {"swung and moved", {32, 32, 0}, TurnAboutZ(90, {0, 0, 64}), {31, -33, 63}, {97, 33, 81}},
    };
    for (const auto& c : cases)
    {
        ASSERT_NE(Load(c.Pivot), nullptr) << c.Case;
        kyWorld_Model* lift = kyWorld_GetModel(m_World, 1);
        EXPECT_TRUE(kyWorld_SetModelXForm(m_World, lift, &c.XForm));
        // The small tolerance takes up the rounding of the sine and cosine in the turned cases.
        EXPECT_TRUE(kyVec3d_Compare(&lift->Mins, &c.Mins, 1e-3f))
            << c.Case << ": " << lift->Mins.X << " " << lift->Mins.Y << " " << lift->Mins.Z;
        EXPECT_TRUE(kyVec3d_Compare(&lift->Maxs, &c.Maxs, 1e-3f))
            << c.Case << ": " << lift->Maxs.X << " " << lift->Maxs.Y << " " << lift->Maxs.Z;
        kyXForm3d stored = {};
        EXPECT_TRUE(kyWorld_GetModelXForm(m_World, lift, &stored));
        // A comparison of bytes: the transform comes back exactly as given, with neither the pivot
        // nor the spare unit worked into it.
        EXPECT_EQ(std::memcmp(&stored, &c.XForm, sizeof(stored)), 0) << c.Case;
        kyVec3d pivot = {};
        EXPECT_TRUE(kyWorld_GetModelPivot(m_World, lift, &pivot));
        EXPECT_EQ(pivot.X, c.Pivot.X) << c.Case;
        // Later moves start from the base box again; if it changed, the spare unit and the turns
        // would add up from call to call.
        EXPECT_EQ(lift->BaseMaxs.Z, 16.0f) << c.Case << ": the base box stays";
    }
}

TEST_F(WorldModelTest, ADoorConnectsItsAreasOnlyWhileOpen)
{
    ASSERT_NE(Load({0, 0, 0}), nullptr);
    kyWorld_Model* door = kyWorld_GetModel(m_World, 1);
    // ForceVis is set when the state changes, not on each call. Starting closed, closing again
    // leaves it clear, opening sets it, opening again leaves it clear, and closing sets it.
    const struct
    {
        bool Open;
        bool ForcesVis;
    } steps[] = {{false, false}, {true, true}, {true, false}, {false, true}, {false, false}, {true, true}};
    for (const auto& step : steps)
    {
        // Cleared before each step, so that a true value afterwards can only come from that step's
        // call.
        m_World->ForceVis = false;
        EXPECT_TRUE(kyWorld_SetModelOpen(m_World, door, step.Open));
        EXPECT_EQ(door->Open != 0, step.Open);
        EXPECT_EQ(m_World->ForceVis != 0, step.ForcesVis) << "open " << step.Open;
        // The link works in both directions, and area 0, which the door doesn't touch, stays apart
        // from area 1 throughout.
        EXPECT_EQ(kyWorld_AreasConnected(m_World, 1, 2), step.Open);
        EXPECT_EQ(kyWorld_AreasConnected(m_World, 2, 1), step.Open);
        EXPECT_FALSE(kyWorld_AreasConnected(m_World, 0, 1));
    }
    for (int area : {0, 1, 2, KY_WORLD_MAX_AREAS - 1})
        EXPECT_TRUE(kyWorld_AreasConnected(m_World, area, area)) << area;
    // The range check comes before the comparison of the two areas: equal indices are not enough
    // when they lie outside the table.
    EXPECT_FALSE(kyWorld_AreasConnected(m_World, KY_WORLD_MAX_AREAS, KY_WORLD_MAX_AREAS));
    EXPECT_FALSE(kyWorld_AreasConnected(m_World, -1, -1));
}

TEST_F(WorldModelTest, ClosingAModelWithinOneAreaLeavesTheAreaConnectedToItself)
{
    // With the same area on both sides, the door's link is the area's link to itself, which
    // closing must not cut.
    ASSERT_NE(Load({0, 0, 0}, 1, 1), nullptr);
    kyWorld_Model* lift = kyWorld_GetModel(m_World, 1);
    EXPECT_TRUE(kyWorld_SetModelOpen(m_World, lift, true));
    EXPECT_TRUE(kyWorld_SetModelOpen(m_World, lift, false));
    EXPECT_TRUE(kyWorld_AreasConnected(m_World, 1, 1));
    EXPECT_TRUE(m_World->ForceVis);
}

TEST_F(WorldModelTest, ModelsCarryTheApplicationsPointer)
{
    ASSERT_NE(Load({0, 0, 0}), nullptr);
    // Just an address to store; the variable's value plays no part.
    int mover = 0;
    kyWorld_Model* lift = kyWorld_GetModel(m_World, 1);
    EXPECT_EQ(kyWorld_GetModelUserData(lift), nullptr);
    kyWorld_SetModelUserData(lift, &mover);
    EXPECT_EQ(kyWorld_GetModelUserData(lift), &mover);
    EXPECT_EQ(kyWorld_GetModelUserData(kyWorld_GetModel(m_World, 0)), nullptr);
}

// Works on an empty world with four actors of one definition. Tests place some of them and keep
// the fourth as one the world doesn't know.
class WorldActorTest : public WorldModelTest
{
protected:
    WorldActorTest()
    {
        // Stored in the base fixture's member, so the base destructor frees this world as well.
        m_World = kyWorld_Create(nullptr);
        for (actor_fixtures::Actor& actor : m_Actors)
            actor.reset(kyActor_Create(m_Def.get()));
    }

    kyActor* Actor(int a_Index) { return m_Actors[a_Index].get(); }

    // Reads the world's array directly, because the order of the entries is what the removal test
    // is about.
    std::vector<kyActor*> Placed() const
    {
        std::vector<kyActor*> actors;
        for (int i = 0; i < m_World->NumActors; ++i)
            actors.push_back(m_World->Actors[i].Actor);
        return actors;
    }

    // Declared before the actors, so it is destroyed after the actors made from it.
    actor_fixtures::Def m_Def = actor_fixtures::SampleDef();
    actor_fixtures::Actor m_Actors[4];
};

TEST_F(WorldActorTest, RemovingAnActorMovesTheLastIntoItsPlace)
{
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(kyWorld_AddActor(m_World, Actor(i), KY_WORLD_ACTOR_MAIN_VIEW, 0x100 + i));
    EXPECT_EQ(Placed(), (std::vector<kyActor*>{Actor(0), Actor(1), Actor(2)}));
    EXPECT_TRUE(kyWorld_RemoveActor(m_World, Actor(0)));
    // The last entry fills the gap: removing the first of 0, 1, 2 leaves 2, 1. An index into the
    // array is therefore not valid across a removal.
    EXPECT_EQ(Placed(), (std::vector<kyActor*>{Actor(2), Actor(1)}));
    EXPECT_EQ(m_World->Actors[0].UserFlags, 0x102) << "the entry moves whole";
    EXPECT_TRUE(kyWorld_RemoveActor(m_World, Actor(1)));
    EXPECT_TRUE(kyWorld_RemoveActor(m_World, Actor(2)));
    EXPECT_TRUE(Placed().empty());
    EXPECT_EQ(kyErrorLog_GetCount(), 0);
}

TEST_F(WorldActorTest, FlagsChangeOnlyForActorsInTheWorld)
{
    ASSERT_TRUE(kyWorld_AddActor(m_World, Actor(0), KY_WORLD_ACTOR_MAIN_VIEW, 1));
    ASSERT_TRUE(kyWorld_AddActor(m_World, Actor(1), KY_WORLD_ACTOR_MAIN_VIEW, 2));
    EXPECT_TRUE(
        kyWorld_SetActorFlags(m_World, Actor(1), KY_WORLD_ACTOR_COLLIDES | KY_WORLD_ACTOR_MIRROR_VIEWS));
    EXPECT_TRUE(kyWorld_SetActorUserFlags(m_World, Actor(1), 0x40));
    // Setting flags replaces the old value, so the main-view bit given when the actor was added is
    // gone. The neighbour's entry is checked to be untouched.
    EXPECT_EQ(m_World->Actors[1].RenderFlags, KY_WORLD_ACTOR_COLLIDES | KY_WORLD_ACTOR_MIRROR_VIEWS);
    EXPECT_EQ(m_World->Actors[1].UserFlags, 0x40);
    EXPECT_EQ(m_World->Actors[0].RenderFlags, KY_WORLD_ACTOR_MAIN_VIEW);
    int renderFlags = 0;
    EXPECT_TRUE(kyWorld_GetActorFlags(m_World, Actor(1), &renderFlags));
    EXPECT_EQ(renderFlags, KY_WORLD_ACTOR_COLLIDES | KY_WORLD_ACTOR_MIRROR_VIEWS);
    EXPECT_TRUE(kyWorld_GetActorFlags(m_World, Actor(0), &renderFlags));
    EXPECT_EQ(renderFlags, KY_WORLD_ACTOR_MAIN_VIEW);

    // Calls that must find the actor first, all run with one that was never added. The lambdas
    // bring their different signatures to one form.
    const struct
    {
        const char* Call;
        bool (*Run)(kyWorld*, kyActor*);
    } calls[] = {
        {"remove", [](kyWorld* a_World, kyActor* a_Actor) { return kyWorld_RemoveActor(a_World, a_Actor); }},
        {"flags",
         [](kyWorld* a_World, kyActor* a_Actor) { return kyWorld_SetActorFlags(a_World, a_Actor, 7); }},
        {"user flags",
         [](kyWorld* a_World, kyActor* a_Actor) { return kyWorld_SetActorUserFlags(a_World, a_Actor, 7); }},
        {"read flags",
         [](kyWorld* a_World, kyActor* a_Actor)
         {
             int renderFlags = 0;
             return kyWorld_GetActorFlags(a_World, a_Actor, &renderFlags);
         }},
    };
    for (const auto& call : calls)
    {
        // Emptied for each call, so that the count shows exactly one entry per refusal.
        kyErrorLog_Reset();
        EXPECT_FALSE(call.Run(m_World, Actor(3))) << call.Call;
        EXPECT_EQ(kyErrorLog_GetCount(), 1) << call.Call;
    }
    EXPECT_EQ(Placed(), (std::vector<kyActor*>{Actor(0), Actor(1)})) << "unchanged";
    EXPECT_EQ(m_World->Actors[1].UserFlags, 0x40);

    // Zero makes the very next allocation fail, which hits the growth of the actor array. It is
    // disarmed before Placed builds its vector.
    kyRam_FailAfter(0);
    EXPECT_FALSE(kyWorld_AddActor(m_World, Actor(2), 0, 0));
    kyRam_FailAfter(-1);
    EXPECT_EQ(Placed(), (std::vector<kyActor*>{Actor(0), Actor(1)})) << "a failed growth adds nothing";
}
} // namespace
