// Dynamic lights: the world's slots, the faces each light marks in the visible models, and
// the light they add to the texels within their reach, shadowed or not.
#include "LightFixtures.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using namespace light_test;

// Unlit maps, so that a texel shows only what the lights add.
worldfiles::World DarkRoom()
{
    return RoomWithLevels({0, END, END, END}, {0, 0, 0, 0});
}

TEST_F(LightTest, ThirtyTwoSlotsAreTakenAndFreedSlotsReused)
{
    Load(DarkRoom());
    std::vector<kyLight*> lights;
    for (int i = 0; i < KY_LIGHT_MAX_DYNAMIC; ++i)
        lights.push_back(AddLight({0, 0, 0}, {1, 1, 1, 1}, 10));
    kyErrorLog_Reset();
    EXPECT_EQ(kyWorld_AddLight(m_World), nullptr);
    EXPECT_TRUE(engine_test::ErrorLogMentions("all dynamic lights in use"));

    kyWorld_RemoveLight(m_World, lights[5]);
    kyWorld_RemoveLight(m_World, lights[5]);
    EXPECT_EQ(kyWorld_GetNumLights(m_World), KY_LIGHT_MAX_DYNAMIC - 1);
    EXPECT_FALSE(kyWorld_GetLights(m_World)[5].Active);
    kyLight* again = kyWorld_AddLight(m_World);
    EXPECT_EQ(again, lights[5]);
    EXPECT_EQ(again->Radius, 0.0f) << "a taken slot starts zeroed";

    // A light of another world is neither removed nor changed here.
    kyWorld* other = kyWorld_Create(nullptr);
    kyLight* foreign = kyWorld_AddLight(other);
    kyWorld_RemoveLight(m_World, foreign);
    EXPECT_TRUE(foreign->Active);
    EXPECT_EQ(kyWorld_GetNumLights(m_World), KY_LIGHT_MAX_DYNAMIC);
    const kyVec3d pos = {1, 2, 3};
    const kyRGBA color = {1, 2, 3, 4};
    kyErrorLog_Reset();
    EXPECT_FALSE(kyWorld_SetLightAttributes(m_World, foreign, &pos, &color, 5, false));
    EXPECT_TRUE(engine_test::ErrorLogMentions("not a light of this world"));
    EXPECT_EQ(foreign->Radius, 0.0f);
    kyWorld_Free(other);
}

TEST_F(LightTest, AttributesGiveTheFixedPointColour)
{
    Load(DarkRoom());
    struct Case
    {
        float Channel;
        int32_t IntColor;
    };
    // x 256 / 195, truncated; channels outside 0 to 255 are held to it.
    const Case cases[] = {{0, 0}, {39, 51}, {100, 131}, {255, 334}, {-20, 0}, {1e9f, 334}};
    kyLight* light = AddLight({0, 0, 0}, {0, 0, 0, 0}, 1);
    for (const Case& c : cases)
    {
        const kyVec3d pos = {4, 5, 6};
        const kyRGBA color = {c.Channel, 0, c.Channel, 255};
        ASSERT_TRUE(kyWorld_SetLightAttributes(m_World, light, &pos, &color, 77, true));
        EXPECT_EQ(light->IntColor[0], c.IntColor) << c.Channel;
        EXPECT_EQ(light->IntColor[1], 0);
        EXPECT_EQ(light->IntColor[2], c.IntColor);
        EXPECT_EQ(light->Color.R, c.Channel);
        EXPECT_EQ(light->Radius, 77.0f);
        EXPECT_TRUE(light->CastShadow);
    }
}

TEST_F(LightTest, LightsMarkTheFacesOfVisibleModelsWithinTheirRadius)
{
    Load(DarkRoom());
    kyWorld_Model* lift = kyWorld_GetModel(m_World, 1);
    struct Case
    {
        const char* Name;
        kyVec3d Pos;
        float Radius;
        bool LiftVisible;
        float LiftRaise;
        std::vector<int> Marked;
    };
    const std::vector<Case> cases = {
        // Every side of the lift lies within 40 of the light.
        {"over the lift", {0, 0, 32}, 40, true, 0, {ROOM_FLOOR_FACE, 6, 7, 8, 9, 10, LIFT_TOP_FACE}},
        {"lift not visible", {0, 0, 32}, 40, false, 0, {ROOM_FLOOR_FACE}},
        {"at its radius from the floor", {0, 0, 40}, 40, false, 0, {ROOM_FLOOR_FACE}},
        {"too high for the floor", {0, 0, 64}, 40, false, 0, {}},
        // 6 above the lift's bottom and 10 under its top in the lift's own space.
        {"by the raised lift", {0, 0, 70}, 20, true, 64, {FIRST_LIFT_FACE + 4, LIFT_TOP_FACE}},
        {"under the ceiling", {100, 100, 120}, 30, true, 0, {ROOM_CEILING_FACE, 1, 3}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        kyXForm3d raise;
        kyXForm3d_SetIdentity(&raise);
        kyXForm3d_SetTranslation(&raise, 0, 0, c.LiftRaise);
        kyWorld_SetModelXForm(m_World, lift, &raise);
        kyLight* light = AddLight(c.Pos, {255, 255, 255, 255}, c.Radius);
        ++m_World->RenderFrame;
        lift->VisFrame = c.LiftVisible ? m_World->RenderFrame : m_World->RenderFrame - 1;
        ASSERT_TRUE(kyLight_SetupDynamicLights(m_World));
        std::vector<int> marked;
        int count = 0;
        kySurface* surfaces = kyWorld_GetSurfaces(m_World, &count);
        for (int face = 0; face < count; ++face)
            if (surfaces[face].DLightFrame == m_World->RenderFrame && surfaces[face].DLightBits != 0)
            {
                marked.push_back(face);
                EXPECT_EQ(surfaces[face].DLightBits, 1);
            }
        std::sort(marked.begin(), marked.end());
        std::vector<int> expected = c.Marked;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(marked, expected);
        kyWorld_RemoveLight(m_World, light);
    }
}

TEST_F(LightTest, EachSlotHasItsBitOnTheFaces)
{
    Load(DarkRoom());
    std::vector<kyLight*> lights;
    for (int i = 0; i < KY_LIGHT_MAX_DYNAMIC; ++i)
        lights.push_back(AddLight({0, 0, 10}, {255, 255, 255, 255}, 20));
    kyWorld_RemoveLight(m_World, lights[3]);
    NextRender();
    EXPECT_EQ(static_cast<uint32_t>(Surface(ROOM_FLOOR_FACE).DLightBits), 0xFFFFFFF7u);
    const Lightmap map = Build(ROOM_FLOOR_FACE);
    EXPECT_TRUE(map.Changed);
    EXPECT_EQ(Counters().DynamicLights, KY_LIGHT_MAX_DYNAMIC - 1);
}

TEST_F(LightTest, ALightAddsByItsOctagonalDistanceWithinItsReach)
{
    // Colour (255, 39, 0) is (334, 51, 0) in fixed point. 28 above the floor with radius
    // 128 the light's reach is 100: a texel d texture units away (the octagonal distance
    // a + b / 2 of its larger and smaller offset) gains (100 - d) x the colour / 256. The
    // floor's texel (8, 8) lies under the light.
    Load(DarkRoom());
    AddLight({0, 0, 28}, {255, 39, 0, 255}, 128);
    NextRender();
    const Lightmap map = Build(ROOM_FLOOR_FACE);
    EXPECT_TRUE(map.Changed);
    EXPECT_NE(map.Light, FileMap(ROOM_FLOOR_FACE));
    struct Case
    {
        int Column, Row;
        std::array<int, 3> Light;
    };
    const Case cases[] = {
        {8, 8, {130, 19, 0}},                      // d 0
        {9, 8, {109, 16, 0}},                      // d 16
        {8, 7, {109, 16, 0}}, {9, 9, {99, 15, 0}}, // d 16 + 8
        {10, 9, {78, 11, 0}},                      // d 32 + 8
        {14, 8, {5, 0, 0}},                        // d 96
        {15, 8, {0, 0, 0}},                        // d 112: out of reach
        {0, 0, {0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(map.LightAt(c.Column, c.Row), c.Light) << c.Column << ", " << c.Row;
    EXPECT_EQ(Counters().Lightmaps1, 1);
    EXPECT_EQ(Counters().DynamicLights, 1);
}

TEST_F(LightTest, TheLightAddsToTheStaticMapAndStopsAtItsRadius)
{
    struct Case
    {
        const char* Name;
        float Height;
        float Radius;
        bool CastShadow;
        int Centre;   // the light of texel (8, 8) over a map of 50
        bool Changed; // the face is built, and its static style reports a change, while a
                      // light is marked on it
    };
    const Case cases[] = {
        {"within reach", 28, 38, false, 50 + 13, true}, // reach 10: 10 x 334 / 256
        {"at its radius", 38, 38, false, 50, true},
        {"beyond its radius", 39, 38, false, 50, false},
        // Inside the solid slab under the floor: its light reaches the floor's texels only
        // when it casts no shadow.
        {"under the floor", -4, 14, false, 50 + 13, true},
        {"under the floor, shadowed", -4, 14, true, 50, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Load(RoomWithLevels({0, END, END, END}, {50, 0, 0, 0}));
        AddLight({0, 0, c.Height}, {255, 255, 255, 255}, c.Radius, c.CastShadow);
        NextRender();
        const Lightmap map = Build(ROOM_FLOOR_FACE);
        EXPECT_EQ(map.LightAt(8, 8)[0], c.Centre);
        EXPECT_EQ(map.LightAt(0, 0)[0], 50);
        EXPECT_EQ(map.Changed, c.Changed);
    }
}

TEST_F(LightTest, FacesKeepTheirFileTexelsWhenNoLightCounts)
{
    struct Case
    {
        const char* Name;
        bool Remove;          // no active light left
        bool StaleFrame;      // marked in an earlier render
        bool NoDynamicLights; // texture info flag
    };
    const Case cases[] = {{"no active light", true, false, false},
                          {"marked in an earlier render", false, true, false},
                          {"texture without dynamic lights", false, false, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        worldfiles::World file = RoomWithLevels({0, END, END, END}, {50, 0, 0, 0});
        if (c.NoDynamicLights)
            file.TexInfos[file.Faces[ROOM_FLOOR_FACE].TexInfo].Flags |= KBSP_TEXINFO_NO_DYNAMIC_LIGHTS;
        Load(file);
        kyLight* light = AddLight({0, 0, 10}, {255, 255, 255, 255}, 100);
        NextRender();
        if (c.Remove)
            kyWorld_RemoveLight(m_World, light);
        if (c.StaleFrame)
            ++m_World->RenderFrame;
        const Lightmap map = Build(ROOM_FLOOR_FACE);
        EXPECT_EQ(map.Light, FileMap(ROOM_FLOOR_FACE));
        EXPECT_FALSE(map.Changed);
        EXPECT_EQ(Counters().Lightmaps1, 0);
    }
}

TEST_F(LightTest, AFaceWithoutLightDataShowsOnlyTheLight)
{
    worldfiles::World file = RoomWithLevels({0, END, END, END}, {50, 0, 0, 0});
    file.Faces[ROOM_FLOOR_FACE].LightOfs = -1;
    Load(file);
    AddLight({0, 0, 28}, {255, 39, 0, 255}, 128);
    NextRender();
    const Lightmap map = Build(ROOM_FLOOR_FACE);
    EXPECT_EQ(map.LightAt(8, 8), (std::array<int, 3>{130, 19, 0}));
    EXPECT_EQ(map.LightAt(0, 0), (std::array<int, 3>{0, 0, 0}));
}

TEST_F(LightTest, HugeLightsSaturateWithoutOverflow)
{
    Load(DarkRoom());
    for (int i = 1; i < KY_LIGHT_MAX_DYNAMIC; ++i)
        AddLight({0, 0, 1}, {255, 255, 255, 255}, 3e38f);
    AddLight({0, 0, 1}, {255, 255, 255, 255}, 1);
    NextRender();
    const Lightmap map = Build(ROOM_FLOOR_FACE);
    EXPECT_EQ(map.LightAt(0, 0), (std::array<int, 3>{255, 255, 255}));
    EXPECT_EQ(map.LightAt(16, 16), (std::array<int, 3>{255, 255, 255}));
}

// A floor twice as long as the box room's, in two faces of 17 x 17 texels that meet on a
// line: every texel of both, those on the shared line too, gets the light of its own
// distance, so the light runs on over the border in one ramp.
TEST_F(LightTest, NeighbouringFacesShareOneRampOfLight)
{
    struct Room
    {
        const char* Name;
        kyVec3d Mins, Maxs;
    };
    const Room rooms[] = {
        {"split across u", {-256, -128, 0}, {256, 128, 128}},
        {"split across v", {-128, -256, 0}, {128, 256, 128}},
    };
    const kyVec3d lights[] = {{0, 0, 28}, {40, 8, 28}, {-72, -40, 60}, {200, 100, 10}};
    constexpr float RADIUS = 300;
    for (const Room& room : rooms)
        for (const kyVec3d& at : lights)
        {
            SCOPED_TRACE(testing::Message()
                         << room.Name << ", light at " << at.X << ", " << at.Y << ", " << at.Z);
            worldfiles::World file = worldfiles::BoxRoomWith({}, {room.Mins.X, room.Mins.Y, room.Mins.Z},
                                                             {room.Maxs.X, room.Maxs.Y, room.Maxs.Z});
            RewriteLightData(file, {0, END, END, END}, [](int, int, int) { return 0; });
            Load(file);
            AddLight(at, {255, 192, 0, 255}, RADIUS);
            NextRender();
            int count = 0;
            const kySurface* surfaces = kyWorld_GetSurfaces(m_World, &count);
            // Each floor texel's red by the light's rule: the reach above the floor less the
            // octagonal distance, in the fixed-point red of 255.
            int floorFaces = 0;
            int wrong = 0;
            std::string firstWrong;
            for (int face = 0; face < count; ++face)
            {
                const kySurface& surface = surfaces[face];
                if (surface.Mins.Z != 0 || surface.Maxs.Z != 0)
                    continue;
                ++floorFaces;
                const Lightmap map = Build(face);
                ASSERT_EQ(map.Width, FLOOR_SIZE);
                for (int row = 0; row < FLOOR_SIZE; ++row)
                    for (int column = 0; column < FLOOR_SIZE; ++column)
                    {
                        const int x = static_cast<int>(surface.Mins.X) + column * 16;
                        const int y = static_cast<int>(surface.Mins.Y) + row * 16;
                        const int a = std::abs(x - static_cast<int>(at.X));
                        const int b = std::abs(y - static_cast<int>(at.Y));
                        const int distance = b < a ? a + (b >> 1) : (a >> 1) + b;
                        const int reach = static_cast<int>(RADIUS - at.Z);
                        const int red = distance < reach ? std::min(255, (reach - distance) * 334 >> 8) : 0;
                        const int got = map.LightAt(column, row)[0];
                        if (got != red && wrong++ == 0)
                            firstWrong = "face " + std::to_string(face) + " at " + std::to_string(x) + ", " +
                                         std::to_string(y) + ": " + std::to_string(got) + " for " +
                                         std::to_string(red);
                    }
            }
            EXPECT_EQ(floorFaces, 2);
            EXPECT_EQ(wrong, 0) << firstWrong;
        }
}

} // namespace
