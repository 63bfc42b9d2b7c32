// The lightmap callback on the box room's faces: the world file's texels handed through
// while nothing changes them, light styles over time, the wave style, faces without or with
// damaged light data, and lightmap sizes beyond the buffers refused.
#include "LightFixtures.h"

#include "World/kyLightStyle.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
using namespace light_test;

TEST_F(LightTest, AStaticFaceGetsItsFileTexelsUnchanged)
{
    // Two static slots are still static: the first map is the light.
    for (const StyleList styles : {StyleList{0, END, END, END}, StyleList{0, 0, END, END}})
    {
        SCOPED_TRACE(styles[1]);
        Load(RoomWithLevels(styles, {40, 80, 0, 0}));
        for (int render = 0; render < 3; ++render)
        {
            NextRender();
            const Lightmap map = Build(ROOM_FLOOR_FACE);
            EXPECT_EQ(map.Light, FileMap(ROOM_FLOOR_FACE));
            EXPECT_EQ(map.Fog, nullptr);
            EXPECT_FALSE(map.Changed);
            EXPECT_EQ(map.LightAt(3, 4), (std::array<int, 3>{40, 40, 40}));
        }
        EXPECT_EQ(Counters().Lightmaps1, 0) << "nothing was built";
    }
}

TEST_F(LightTest, StyledFacesAreBuiltFromEveryMap)
{
    // The maps hold 40, 80, 120 and 160. Style texts are empty, so style 1 to 10 scale by
    // ('\0' - 96) x 256 / 27 = -910 and report a change at every update; style 0 scales by
    // 256 and replaces whatever the slots before it summed.
    struct Case
    {
        StyleList Styles;
        int Light;
    };
    const Case cases[] = {
        {{1, END, END, END}, 0}, {{0, 1, END, END}, 0},     {{1, 0, END, END}, 80},
        {{1, 2, 0, END}, 120},   {{200, END, END, END}, 0}, // a style the world has no record of gives no
                                                            // light
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.Styles));
        Load(RoomWithLevels(c.Styles, {40, 80, 120, 160}));
        EXPECT_TRUE(Surface(ROOM_FLOOR_FACE).Flags & KY_SURFACE_STYLED);
        NextRender();
        const Lightmap map = Build(ROOM_FLOOR_FACE);
        EXPECT_NE(map.Light, FileMap(ROOM_FLOOR_FACE));
        EXPECT_EQ(map.LightAt(16, 16), (std::array<int, 3>{c.Light, c.Light, c.Light}));
        EXPECT_EQ(map.Changed, c.Styles[0] != 200);
        EXPECT_EQ(Counters().Lightmaps1, 1);
    }
}

TEST_F(LightTest, AStyleStepsThroughItsTextOneLetterARender)
{
    Load(RoomWithLevels({3, END, END, END}, {100, 0, 0, 0}));
    std::snprintf(Style(3).Text, sizeof(Style(3).Text), "%s", "aab");
    // Letter 'a' scales by 9 / 256, 'b' by 18 / 256; a letter equal to the last one
    // changes nothing.
    struct Step
    {
        int Light;
        bool Changed;
    };
    const Step steps[] = {{3, true}, {7, true}, {3, true}, {3, false}, {7, true}, {3, true}};
    for (const Step& step : steps)
    {
        NextRender();
        const Lightmap map = Build(ROOM_FLOOR_FACE);
        EXPECT_EQ(map.LightAt(0, 0)[0], step.Light);
        EXPECT_EQ(map.Changed, step.Changed);
    }
}

TEST(LightStyleTest, LettersGiveTheirIntensity)
{
    struct Case
    {
        const char* Text;
        int Intensity;
        int Pos;
    };
    // One update from position 0 reaches the second letter, or wraps to the first.
    const Case cases[] = {{"", -910, 0}, {"a", 9, 0}, {"za", 9, 1}, {"az", 246, 1}, {"mz", 246, 1}};
    for (const Case& c : cases)
    {
        kyLightStyle style = {};
        std::snprintf(style.Text, sizeof(style.Text), "%s", c.Text);
        kyLightStyle_Update(&style, 1);
        EXPECT_EQ(style.Intensity, c.Intensity) << c.Text;
        EXPECT_EQ(style.Pos, c.Pos) << c.Text;
    }
    // A text that fills the record without its zero wraps at the record's end.
    kyLightStyle full = {};
    std::fill(std::begin(full.Text), std::end(full.Text), 'm');
    full.Pos = KY_LIGHTSTYLE_TEXT_SIZE - 1;
    kyLightStyle_Update(&full, 1);
    EXPECT_EQ(full.Pos, 0);
}

TEST_F(LightTest, TheWaveStyleFollowsTheEnginesWaves)
{
    // Maps of 40 (slot 0) and 80 (slot 1). Texel i takes wave i for i < 8, then waves 1 to 7
    // over and over; a wave below 124 picks light-scale row wave / 4, else row 30. At
    // creation the waves are 50, 115, 180, 245, 110, 175, 240, 105.
    struct Case
    {
        StyleList Styles;
        std::vector<std::pair<int, int>> TexelLight;
    };
    const Case cases[] = {
        {{11, END, END, END}, {{0, 7}, {1, 18}, {2, 19}, {4, 17}, {7, 16}, {8, 18}, {14, 16}, {15, 18}}},
        // Static 40 first, then the wave of 80 added: 80 x 12 / 62 = 15 for wave 50.
        {{0, 11, END, END}, {{0, 40 + 15}, {1, 40 + 36}, {2, 40 + 38}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.Styles));
        Load(RoomWithLevels(c.Styles, {40, 80, 0, 0}));
        NextRender();
        const Lightmap map = Build(ROOM_FLOOR_FACE);
        EXPECT_TRUE(map.Changed);
        for (const auto& [texel, light] : c.TexelLight)
            EXPECT_EQ(map.LightAt(texel % FLOOR_SIZE, texel / FLOOR_SIZE),
                      (std::array<int, 3>{light, light, light}))
                << "texel " << texel;
    }
}

TEST_F(LightTest, FacesWithoutUsableLightDataGetZeroTexels)
{
    worldfiles::World file = RoomWithLevels({0, END, END, END}, {90, 0, 0, 0});
    file.Faces[ROOM_FLOOR_FACE].LightOfs = -1;
    // No styles: the one byte at the offset is all the data the face has.
    file.Faces[ROOM_CEILING_FACE].LightTypes = {END, END, END, END};
    file.Faces[ROOM_CEILING_FACE].LightOfs = static_cast<int32_t>(file.LightData.size()) - 1;
    Load(file);
    NextRender();
    for (const int face : {ROOM_FLOOR_FACE, ROOM_CEILING_FACE})
    {
        const Lightmap map = Build(face);
        ASSERT_NE(map.Light, nullptr);
        EXPECT_FALSE(map.Changed);
        for (int i = 0; i < FLOOR_SIZE * FLOOR_SIZE * 3; ++i)
            ASSERT_EQ(map.Light[i], 0) << "face " << face << " byte " << i;
    }
}

TEST_F(LightTest, DamagedLightDataIsRefusedOrReadWithinItsBounds)
{
    // A file whose face maps run past the light data is refused as a whole.
    worldfiles::World damaged = RoomWithLevels({0, 1, END, END}, {10, 20, 0, 0});
    damaged.LightData.resize(damaged.LightData.size() - 1);
    EXPECT_EQ(surface_fixtures::Create(damaged), nullptr);
    EXPECT_TRUE(engine_test::ErrorLogMentions("light maps lie outside the light data"));

    // Data changed after loading is read only as far as it goes: a map cut short is not
    // read, and the face falls back to zero texels.
    Load(RoomWithLevels({0, 1, END, END}, {10, 20, 0, 0}));
    m_World->BSP->Faces[ROOM_FLOOR_FACE].LightOfs = m_World->BSP->LightDataSize - 5;
    m_World->BSP->Faces[ROOM_CEILING_FACE].LightOfs = m_World->BSP->LightDataSize;
    NextRender();
    for (const int face : {ROOM_FLOOR_FACE, ROOM_CEILING_FACE})
    {
        const Lightmap map = Build(face);
        EXPECT_EQ(map.LightAt(16, 16), (std::array<int, 3>{0, 0, 0}));
    }
}

TEST_F(LightTest, LightmapsBeyondTheBuffersAreRefused)
{
    Load(worldfiles::BoxRoom());
    struct Case
    {
        int Width, Height;
    };
    for (const Case c : {Case{0, 4}, Case{4, 0}, Case{-1, 3}, Case{19, 4}, Case{4, 19}, Case{32, 32}})
    {
        SCOPED_TRACE(std::to_string(c.Width) + " x " + std::to_string(c.Height));
        kyErrorLog_Reset();
        kySurface& floor = Surface(ROOM_FLOOR_FACE);
        const kyDriver_LInfo kept = floor.LInfo;
        floor.LInfo.Width = static_cast<int16_t>(c.Width);
        floor.LInfo.Height = static_cast<int16_t>(c.Height);
        const Lightmap map = Build(ROOM_FLOOR_FACE);
        EXPECT_EQ(map.Light, nullptr);
        EXPECT_EQ(map.Fog, nullptr);
        EXPECT_FALSE(map.Changed);
        EXPECT_TRUE(engine_test::ErrorLogMentions("lightmap size out of range"));
        floor.LInfo = kept;
    }
    // A record that heads none of the current world's surfaces gets zero texels.
    kyDriver_LInfo stray = {18, 18, 0, 0, {nullptr, nullptr}, ROOM_FLOOR_FACE, nullptr};
    kyDriver_Bool changed = true;
    kyLight_SetupLightmap(&stray, &changed);
    ASSERT_NE(stray.RGBLight[0], nullptr);
    EXPECT_EQ(stray.RGBLight[0][18 * 18 * 3 - 1], 0);
    EXPECT_FALSE(changed);
}

TEST_F(LightTest, AnEighteenTexelSquareBuildsEveryPassInBounds)
{
    // A floor face of 0..272 on X and Y: 18 x 18 texels, the largest lightmap, with four
    // styles, a dynamic light and a fog light.
    worldfiles::TexInfo info;
    worldfiles::World file = surface_fixtures::QuadWorld(0, 272, info);
    file.Faces[0].LightmapWidth = 18;
    file.Faces[0].LightmapHeight = 18;
    RewriteLightData(file, {0, 11, 1, 2},
                     [](int a_Slot, int a_Texel, int) { return (a_Slot * 50 + a_Texel) & 0xFF; });
    Load(file);
    ASSERT_EQ(Surface(0).LInfo.Width, 18);
    AddLight({136, 136, 8}, {255, 255, 255, 255}, 4000);
    kyFog* fog = kyWorld_AddFogLight(m_World);
    const kyVec3d fogPos = {136, 136, 0};
    const kyFog_Color fogColor = {10, 10, 10};
    ASSERT_TRUE(kyFog_SetAttributes(fog, &fogPos, &fogColor, 5000, 100));
    kyUser_GetWorldState(m_World)->VisibleFogs[0] = fog;
    kyUser_GetWorldState(m_World)->NumVisibleFogs = 1;
    const kyVec3d eye = {136, 136, 300};
    kyLight_SetCameraPos(&eye);
    ++m_World->RenderFrame;
    Surface(0).DLightFrame = m_World->RenderFrame;
    Surface(0).DLightBits = 1;

    const Lightmap map = Build(0);
    EXPECT_TRUE(map.Changed);
    ASSERT_NE(map.Fog, nullptr);
    // The light reaches every texel of the last row, near its centre, at full strength.
    EXPECT_EQ(map.LightAt(17, 17), (std::array<int, 3>{255, 255, 255}));
    EXPECT_GT(map.FogAt(9, 9)[0], 0);
    EXPECT_EQ(Counters().Lightmaps1, 1);
    EXPECT_EQ(Counters().Lightmaps2, 1);
    EXPECT_EQ(Counters().DynamicLights, 1);
}
} // namespace
