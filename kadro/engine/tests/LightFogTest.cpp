// Fog maps: the fog that the camera sees in front of each floor texel through the visible
// fog lights, the table square root behind them, and the visibility step choosing the fog
// lights.
#include "LightFixtures.h"

#include "Camera/kyCamera.h"
#include "World/kyLightTables.h"
#include "World/kyVis.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace
{
using namespace light_test;

struct FogSphere
{
    kyVec3d Pos;
    float Radius;
    float Brightness;
    kyFog_Color Color;
};

class LightFogTest : public LightTest
{
protected:
    // The fog lights as the visibility step would have chosen them, in order.
    void ShowFogs(const std::vector<FogSphere>& a_Fogs)
    {
        kyUser_WorldState* state = kyUser_GetWorldState(m_World);
        state->NumVisibleFogs = 0;
        for (const FogSphere& sphere : a_Fogs)
        {
            kyFog* fog = kyWorld_AddFogLight(m_World);
            ASSERT_NE(fog, nullptr);
            ASSERT_TRUE(
                kyFog_SetAttributes(fog, &sphere.Pos, &sphere.Color, sphere.Brightness, sphere.Radius));
            state->VisibleFogs[state->NumVisibleFogs++] = fog;
        }
    }
};

TEST(LightTablesTest, TheTableSquareRootIsCloseToTheTrueOne)
{
    for (const float value : {1e-6f, 0.25f, 0.5f, 1.0f, 2.0f, 3.0f, 961.0f, 1024.0f, 12345.678f, 1e9f})
        EXPECT_NEAR(kyLightTables_Sqrt(value), std::sqrt(value), std::sqrt(value) * 2e-4f) << value;
    EXPECT_EQ(kyLightTables_Sqrt(4.0f), 2.0f);
    EXPECT_EQ(kyLightTables_Sqrt(1024.0f), 32.0f);
    for (const float value : {0.0f, -4.0f, std::nanf("")})
        EXPECT_EQ(kyLightTables_Sqrt(value), 0.0f) << value;
}

TEST_F(LightFogTest, TheFogInFrontOfEachTexelFollowsTheSightLineInsideTheSphere)
{
    // Colours are stored x 1.0039216, so (100, 50, 0) at Brightness x SegmentLength^2 /
    // (Radius^2 x 18) = 256 gives fog texels of (100, 50, 0). The floor's texel (8, 8) lies
    // at (0, 0, 1), texel (0, 0) at (-128, -128, 1).
    const FogSphere middle = {{0, 0, 64}, 32, 18 * 256, {100, 50, 0}};
    struct Probe
    {
        int Column, Row;
        std::array<int, 3> Fog;
    };
    struct Case
    {
        const char* Name;
        kyVec3d Eye;
        std::vector<FogSphere> Fogs;
        std::vector<Probe> Probes; // none: no texel is reached
        int MirrorDepth = 0;
    };
    const std::vector<Case> cases = {
        // The camera at the centre sees 32 units of fog in front of every texel.
        {"camera inside, texels outside", {0, 0, 64}, {middle}, {{8, 8, {100, 50, 0}}, {0, 0, {100, 50, 0}}}},
        // Straight down through the whole sphere: 64 units of a radius of 32.
        {"sphere between camera and texel",
         {0, 0, 120},
         {{{0, 0, 64}, 32, 18 * 256 / 4, {100, 50, 0}}},
         {{8, 8, {100, 50, 0}}, {0, 0, {0, 0, 0}}}},
        // From the sphere's top at z 32 down to the texel: 31 units, 961 x 10.04 / 256.
        {"texel inside the sphere",
         {0, 0, 120},
         {{{0, 0, 0}, 32, 18 * 1024, {10, 0, 0}}},
         {{8, 8, {37, 0, 0}}}},
        {"sphere behind the texel", {0, 0, 120}, {{{0, 0, -64}, 32, 18 * 1024, {10, 0, 0}}}, {}},
        {"sphere behind the camera", {0, 0, 120}, {{{0, 0, 200}, 32, 18 * 1024, {10, 0, 0}}}, {}},
        {"two fog lights add", {0, 0, 64}, {middle, middle}, {{8, 8, {200, 100, 0}}}},
        {"mirror view", {0, 0, 64}, {middle}, {}, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Load(RoomWithLevels({0, END, END, END}, {50, 0, 0, 0}));
        ShowFogs(c.Fogs);
        kyLight_SetCameraPos(&c.Eye);
        kyLight_SetMirrorDepth(c.MirrorDepth);
        NextRender();
        const Lightmap map = Build(ROOM_FLOOR_FACE);
        EXPECT_EQ(map.Light, FileMap(ROOM_FLOOR_FACE)) << "fog leaves a static face's light alone";
        EXPECT_EQ(map.Changed, !c.Probes.empty());
        EXPECT_EQ(Counters().Lightmaps2, c.Probes.empty() ? 0 : 1);
        EXPECT_EQ(Counters().Lightmaps1, 0);
        if (c.Probes.empty())
        {
            EXPECT_EQ(map.Fog, nullptr);
            continue;
        }
        ASSERT_NE(map.Fog, nullptr);
        for (const Probe& probe : c.Probes)
        {
            const std::array<int, 3> fog = map.FogAt(probe.Column, probe.Row);
            for (int channel = 0; channel < 3; ++channel)
                EXPECT_NEAR(fog[channel], probe.Fog[channel], 1) << probe.Column << ", " << probe.Row;
        }
    }
}

TEST_F(LightFogTest, DenseFogSaturates)
{
    Load(RoomWithLevels({0, END, END, END}, {50, 0, 0, 0}));
    ShowFogs({{{0, 0, 64}, 32, 1e30f, {255, 255, 255}}, {{0, 0, 64}, 32, 1e30f, {255, 255, 255}}});
    const kyVec3d eye = {0, 0, 64};
    kyLight_SetCameraPos(&eye);
    const Lightmap map = Build(ROOM_FLOOR_FACE);
    ASSERT_NE(map.Fog, nullptr);
    EXPECT_EQ(map.FogAt(16, 16), (std::array<int, 3>{255, 255, 255}));
}

TEST_F(LightFogTest, TheVisibilityStepChoosesTheFogLightsOfTheCamerasArea)
{
    Load(worldfiles::BoxRoom());
    kyFog* fog = kyWorld_AddFogLight(m_World);
    const kyVec3d fogPos = {0, 0, 64};
    const kyFog_Color color = {10, 10, 10};
    ASSERT_TRUE(kyFog_SetAttributes(fog, &fogPos, &color, 100, 32));
    const kyRect rect = {0, 639, 0, 479};
    kyCamera* camera = kyCamera_Create(1.5f, &rect);
    kyXForm3d place;
    kyXForm3d_SetIdentity(&place);
    kyXForm3d_SetTranslation(&place, 0, 0, 100);
    kyCamera_SetWorldXForm(camera, &place);

    kyFog* const* visible = nullptr;
    ++m_World->RenderFrame;
    kyWorld_SetCurrentEngine(nullptr);
    kyVis_MarkVisible(m_World, camera);
    EXPECT_EQ(kyFogLight_GetVisible(m_World, &visible), 0) << "no engine to count them in";

    kyWorld_SetCurrentEngine(m_Engine);
    ++m_World->RenderFrame;
    m_World->ForceVis = 1;
    kyVis_MarkVisible(m_World, camera);
    ASSERT_EQ(kyFogLight_GetVisible(m_World, &visible), 1);
    EXPECT_EQ(visible[0], fog);
    EXPECT_EQ(Counters().Fog, 1);
    kyCamera_Destroy(&camera);
}
} // namespace
