// Fog lights: made from the level's "FogLight" entities in the box room, refused for
// damaged entities and lack of memory, and chosen per frame.
#include "EntityFixtures.h"
#include "SurfaceFixtures.h"

#include "Camera/kyFrustum.h"
#include "Engine/kyEngineRecord.h"
#include "Engine/kyErrorLog.h"
#include "Engine/kyRam.h"
#include "World/kyFogLight.h"
#include "World/kyWorld.h"
#include "World/kyWorldRecord.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using entity_fixtures::Typedef;
using surface_fixtures::ROOM_AREA;
using surface_fixtures::ROOM_LEAF;
using worldfiles::Entity;

// Builds small worlds from entity text placed in a box room, loads them and checks the fog lights
// that come out. RoomWith turns entities into a world file, surface_fixtures::Create or
// CreateWorld loads it, and FogList reads the resulting linked list back as a vector. The fixture
// owns the world kept in m_World and turns simulated allocation failures off again. The last test
// sets frame numbers by hand, since ChooseVisible compares them with those stored on the leaf.
const Entity FOG_CLASS = Typedef(
    "FogLight", {{"origin", "point"}, {"color", "color"}, {"brightness", "float"}, {"radius", "float"}});

// Colour and brightness are fixed here, and the first test's expected numbers depend on them. Only
// origin and radius vary, and the default radius of 32 is what tells the second light from the
// first there.
Entity FogEntity(const std::string& a_Origin, float a_Radius = 32)
{
    return {{"classname", "FogLight"},
            {"origin", a_Origin},
            {"color", "255 128 0"},
            {"brightness", "2"},
            {"radius", std::to_string(a_Radius)}};
}

worldfiles::World RoomWith(const std::vector<Entity>& a_Entities)
{
    worldfiles::World file = worldfiles::BoxRoom();
    file.EntData = worldfiles::WriteEntities(a_Entities);
    return file;
}

std::vector<kyFog*> FogList(const kyWorld* a_World)
{
    std::vector<kyFog*> fogs;
    // The walk keeps the list's own order, newest first, so index 0 is the entity written last in
    // the file.
    for (kyFog* fog = kyWorld_GetFogLights(a_World); fog; fog = fog->Next)
        fogs.push_back(fog);
    return fogs;
}

class FogLightTest : public ::testing::Test
{
protected:
    FogLightTest() { kyErrorLog_Reset(); }
    ~FogLightTest() override
    {
        // Allocation failures are switched off before the world is freed, because a fatal
        // assertion can leave a test while the countdown is still set.
        kyRam_FailAfter(-1);
        kyWorld_Free(m_World);
    }

    // Stays null in tests that make no world or keep it in a local variable; whatever is stored
    // here is freed by the destructor.
    kyWorld* m_World = nullptr;
};

TEST_F(FogLightTest, EveryFogLightEntityBecomesAFogLightOfTheWorld)
{
    m_World =
        surface_fixtures::Create(RoomWith({FOG_CLASS, FogEntity("10 20 30", 16), FogEntity("-10 0 64")}));
    ASSERT_NE(m_World, nullptr);
    const std::vector<kyFog*> fogs = FogList(m_World);
    ASSERT_EQ(fogs.size(), 2u);
    const kyFog* first = fogs[1]; // new fog lights go to the head
    EXPECT_EQ(first->Pos.X, 10.0f);
    EXPECT_EQ(first->Pos.Y, 20.0f);
    EXPECT_EQ(first->Pos.Z, 30.0f);
    // The loaded colour is scaled slightly: 255 becomes about 256 and 128 about 128.5, while 0
    // stays exactly 0.
    EXPECT_FLOAT_EQ(first->Color.R, 255.0f * 1.0039216f);
    EXPECT_FLOAT_EQ(first->Color.G, 128.0f * 1.0039216f);
    EXPECT_EQ(first->Color.B, 0.0f);
    EXPECT_EQ(first->Brightness, 2.0f);
    EXPECT_EQ(first->Radius, 16.0f);
    // Both are derived from the radius of 16: 16 * 2 = 32 and 16 * 16 = 256.
    EXPECT_EQ(first->Diameter, 32.0f);
    EXPECT_EQ(first->RadiusSquared, 256.0f);
    const auto* data = static_cast<const kyFogLight_Data*>(kyFog_GetUserData(first));
    EXPECT_EQ(data->World, m_World);
    EXPECT_EQ(data->Leaf, ROOM_LEAF);
    // The box is relative to the light's position. With X at 10 and a radius of 16 an absolute
    // minimum would be -6, but -16 is expected.
    EXPECT_EQ(data->Mins.X, -16.0f);
    EXPECT_EQ(data->Maxs.Z, 16.0f);
    EXPECT_EQ(fogs[0]->Radius, 32.0f);
}

TEST_F(FogLightTest, DamagedFogLightEntitiesFailTheWorld)
{
    // An entity whose class has no typedef is ignored and the world still loads with no fog
    // lights. A typedef that lacks the fields the entity gives values for makes the whole load
    // fail.
    struct Case
    {
        const char* Name;
        std::vector<Entity> Entities;
        bool Created;
        size_t Fogs;
    } cases[] = {
        {"no entities", {}, true, 0},
        {"no FogLight class", {FogEntity("0 0 64")}, true, 0},
        {"class too small for the values",
         {Typedef("FogLight", {{"origin", "point"}}), FogEntity("0 0 64")},
         false,
         0},
    };
    for (const Case& c : cases)
    {
        kyErrorLog_Reset();
        kyWorld* world = surface_fixtures::Create(RoomWith(c.Entities));
        EXPECT_EQ(world != nullptr, c.Created) << c.Name;
        // The error log must hold something exactly when creation failed, so ignored entities must
        // not log either.
        EXPECT_EQ(kyErrorLog_GetCount() > 0, !c.Created) << c.Name;
        if (world)
        {
            EXPECT_EQ(FogList(world).size(), c.Fogs) << c.Name;
        }
        kyWorld_Free(world);
    }
}

TEST_F(FogLightTest, RunningOutOfMemoryAtAnyStepFailsTheWorldCleanly)
{
    const std::string bytes =
        worldfiles::WriteWorld(RoomWith({FOG_CLASS, FogEntity("0 0 64"), FogEntity("5 5 5")}));
    // Each round lets one more allocation succeed than the last, so every allocation of the load
    // gets its turn to fail. The loop ends with the first round that has enough of them.
    for (int successes = 0;; ++successes)
    {
        kyRam_FailAfter(successes);
        m_World = world_fixtures::CreateWorld(bytes);
        kyRam_FailAfter(-1);
        if (m_World)
            break;
        // Bounds the loop, which would otherwise run forever if the world could not be created at
        // all.
        ASSERT_LT(successes, 10000);
    }
    EXPECT_EQ(FogList(m_World).size(), 2u);
}

TEST_F(FogLightTest, ChangingAttributesAnswersWithTheCallback)
{
    struct Case
    {
        kyFog_Callback Callback;
        bool Result;
    } cases[] = {{nullptr, true}, {[](kyFog*) { return true; }, true}, {[](kyFog*) { return false; }, false}};
    const kyVec3d pos = {1, 2, 3};
    const kyFog_Color color = {10, 20, 30};
    for (const Case& c : cases)
    {
        kyFog* fog = kyFog_Create(c.Callback);
        ASSERT_NE(fog, nullptr);
        // The callback's answer is passed on, and a missing callback counts as true. The
        // attributes are stored even when it answers false: the radius of 8 gives a diameter of 16
        // in all three cases.
        EXPECT_EQ(kyFog_SetAttributes(fog, &pos, &color, 1, 8), c.Result);
        EXPECT_EQ(fog->Diameter, 16.0f);
        kyFog_Destroy(&fog);
        EXPECT_EQ(fog, nullptr);
    }
    // Zero successes make the very first allocation fail, so Create must return null and log an
    // error.
    kyRam_FailAfter(0);
    EXPECT_EQ(kyFog_Create(nullptr), nullptr);
    kyRam_FailAfter(-1);
    EXPECT_GT(kyErrorLog_GetCount(), 0);
}

TEST_F(FogLightTest, AFrameUsesTheFirstTwelveVisibleFogLightsOfItsList)
{
    std::vector<Entity> entities = {FOG_CLASS};
    // X runs from -50 to 46 in steps of 8. As the list is newest first, all[0] lies at 46, all[11]
    // at -42 and all[12] at -50.
    for (int i = 0; i < 13; ++i)
        entities.push_back(FogEntity(std::to_string(i * 8 - 50) + " 0 64", 4));
    m_World = surface_fixtures::Create(RoomWith(entities));
    ASSERT_NE(m_World, nullptr);
    const std::vector<kyFog*> all = FogList(m_World);
    ASSERT_EQ(all.size(), 13u);
    // The leaf counts as reached only when its VisFrame equals the 7 set here; chosen lights are
    // stamped with the render frame, 40.
    m_World->VisFrame = 7;
    m_World->RenderFrame = 40;
    auto engine = std::make_unique<kyEngine>();

    kyFrustum open = {};
    kyFrustum cutsHead = {}; // everything with X above -40 lies behind its one plane
    cutsHead.NumPlanes = 1;
    // With a radius of 4, the light at -42 reaches from -46 to -38 and crosses the plane, so it is
    // kept. The one at -34 starts at -38 and is wholly behind it.
    cutsHead.Planes[0] = {{-1, 0, 0}, 40, 0};

    struct Case
    {
        const char* Name;
        int LeafVisFrame;
        int Area;
        const kyFrustum* Frustum;
        std::vector<kyFog*> Chosen;
    } cases[] = {
        {"all in view", 7, ROOM_AREA, &open, std::vector<kyFog*>(all.begin(), all.begin() + 12)},
        {"leaf not reached", 6, ROOM_AREA, &open, {}},
        {"camera in another area", 7, ROOM_AREA + 1, &open, {}},
        {"outside the frustum", 7, ROOM_AREA, &cutsHead, {all[11], all[12]}},
    };
    for (const Case& c : cases)
    {
        // Cleared every round so that the fog counter shows this call alone.
        engine->Counters = {};
        m_World->Leaves[ROOM_LEAF].VisFrame = c.LeafVisFrame;
        kyFogLight_ChooseVisible(engine.get(), m_World, c.Frustum, c.Area);
        kyFog* const* chosen = nullptr;
        const int count = kyFogLight_GetVisible(m_World, &chosen);
        EXPECT_EQ(std::vector<kyFog*>(chosen, chosen + count), c.Chosen) << c.Name;
        EXPECT_EQ(engine->Counters.Fog, static_cast<int>(c.Chosen.size())) << c.Name;
        for (kyFog* fog : c.Chosen)
            EXPECT_EQ(static_cast<kyFogLight_Data*>(kyFog_GetUserData(fog))->VisFrame, 40) << c.Name;
    }

    // A removed fog light leaves the visible list with the world's list.
    kyFogLight_ChooseVisible(engine.get(), m_World, &open, ROOM_AREA);
    // all[0] was among the twelve chosen, so eleven remain; the thirteenth light does not move up
    // into the gap until lights are chosen again.
    kyWorld_RemoveFogLight(m_World, all[0]);
    kyFog* const* chosen = nullptr;
    EXPECT_EQ(kyFogLight_GetVisible(m_World, &chosen), 11);
    EXPECT_EQ(FogList(m_World).size(), 12u);
}
} // namespace
