// Lighting of world points: vertices lit by the dynamic lights in the RGB lighting mode, and
// the floor's lightmap colour under a point, as actor lighting reads it.
#include "LightFixtures.h"

#include <string>
#include <vector>

namespace
{
using namespace light_test;

struct LightSource
{
    kyVec3d Pos;
    float Radius;
    kyRGBA Color;
};

TEST_F(LightTest, VerticesGainTheLightOfEveryLightInReachThatTheyFace)
{
    // A point at the origin facing up, starting from (10, 20, 30).
    struct Case
    {
        const char* Name;
        std::vector<LightSource> Lights;
        std::array<float, 3> Color;
    };
    const std::vector<Case> cases = {
        {"no light", {}, {10, 20, 30}},
        // Straight above at half the radius: half the colour.
        {"above", {{{0, 0, 10}, 20, {100, 50, 200, 255}}}, {60, 45, 130}},
        // 45 degrees at 10 x sqrt 2 of 100: cos 45 x (1 - 0.1414).
        {"aslant", {{{10, 0, 10}, 100, {100, 0, 0, 255}}}, {10 + 60.71f, 20, 30}},
        {"below the point's side", {{{0, 0, -10}, 20, {100, 50, 200, 255}}}, {10, 20, 30}},
        {"out of reach", {{{0, 0, 25}, 20, {100, 50, 200, 255}}}, {10, 20, 30}},
        {"two lights", {{{0, 0, 10}, 20, {100, 0, 0, 255}}, {{0, 0, 5}, 10, {0, 0, 100, 255}}}, {60, 20, 80}},
        {"clamped", {{{0, 0, 1}, 1000, {1000, 1000, 1000, 255}}}, {255, 255, 255}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Load(worldfiles::BoxRoom());
        for (const LightSource& light : c.Lights)
            AddLight(light.Pos, light.Color, light.Radius);
        // An inactive slot lights nothing.
        kyWorld_RemoveLight(m_World, AddLight({0, 0, 1}, {255, 255, 255, 255}, 100));
        const kyVec3d normal = {0, 0, 1};
        const kyVec3d points[2] = {{0, 0, 0}, {0, 0, 0}};
        const kyClipAttributes in[2] = {{0.25f, 0.75f, 10, 20, 30, 40}, {1, 2, 10, 20, 30, 40}};
        kyClipAttributes out[2] = {};
        kyLight_LightVertices(&normal, points, in, out, 2);
        for (const kyClipAttributes& vertex : out)
        {
            EXPECT_NEAR(vertex.R, c.Color[0], 0.01f);
            EXPECT_NEAR(vertex.G, c.Color[1], 0.01f);
            EXPECT_NEAR(vertex.B, c.Color[2], 0.01f);
        }
        EXPECT_EQ(out[0].U, 0.25f);
        EXPECT_EQ(out[0].V, 0.75f);
        EXPECT_EQ(out[1].U, 1.0f);
    }
}

TEST_F(LightTest, VerticesOutsideARenderKeepTheirColour)
{
    const kyVec3d normal = {0, 0, 1};
    const kyVec3d point = {0, 0, 0};
    const kyClipAttributes in = {1, 2, 3, 4, 5, 6};
    kyClipAttributes out = {};
    kyLight_LightVertices(&normal, &point, &in, &out, 1);
    EXPECT_EQ(out.R, 3.0f);
    EXPECT_EQ(out.B, 5.0f);
}

TEST_F(LightTest, ALightmapIsSampledAtTheTexelUnderThePoint)
{
    // Texel (c, r) of the floor holds 10 x c + r in red and 7 in green.
    worldfiles::World file = worldfiles::BoxRoom();
    RewriteLightData(file, {0, END, END, END},
                     [](int, int a_Texel, int a_Channel)
                     { return a_Channel == 0 ? 10 * (a_Texel % FLOOR_SIZE) + a_Texel / FLOOR_SIZE : 7; });
    Load(file);
    kySurface& floor = Surface(ROOM_FLOOR_FACE);
    kyRGBA color = {};
    EXPECT_FALSE(kyLight_SampleLightmap(&floor, &floor.Origin, &color)) << "no texels before the callback";
    Build(ROOM_FLOOR_FACE);
    struct Case
    {
        kyVec3d Point;
        int Column, Row; // -1: no texel
    };
    // The floor's lightmap starts at -128 and covers 17 x 16 units on each axis.
    const Case cases[] = {
        {{0, 0, 0}, 8, 8},       {{-128, -128, 0}, 0, 0},   {{-113, -97, 5}, 0, 1},
        {{143.5f, 0, 0}, 16, 8}, {{144, 144, 0}, 16, 16},   {{145, 0, 0}, -1, -1},
        {{-129, 0, 0}, -1, -1},  {{0, -128.5f, 0}, -1, -1}, {{100, 200, 0}, -1, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.Point.X << ", " << c.Point.Y);
        color = {-1, -1, -1, -1};
        const bool found = kyLight_SampleLightmap(&floor, &c.Point, &color);
        EXPECT_EQ(found, c.Column >= 0);
        if (found)
        {
            EXPECT_EQ(color.R, static_cast<float>(10 * c.Column + c.Row));
            EXPECT_EQ(color.G, 7.0f);
            EXPECT_EQ(color.A, 255.0f);
        }
    }
    // A surface without a lightmap has nothing to sample.
    floor.Flags &= ~KY_SURFACE_LIGHTMAP;
    const kyVec3d middle = {0, 0, 0};
    EXPECT_FALSE(kyLight_SampleLightmap(&floor, &middle, &color));
}
} // namespace
