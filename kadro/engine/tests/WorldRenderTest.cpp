// The box room drawn on the Glide driver: which faces the render flags and the visibility
// let through, what the driver is told about them, the lift moved, user polygons, the sky
// and failing driver brackets.
#include "WorldRenderFixture.h"

#include "World/kyLight.h"
#include "World/kyUser.h"
#include "World/kyWorldBitmap.h"
#include "World/kyWorldRender.h"

#include <algorithm>

namespace
{
using namespace worldrender_test;

// Pixels read back are compared as 0xRRGGBB. Black is also what the screen holds where no face was
// drawn, so it serves below as the sign of an empty view.
constexpr uint32_t BLACK = 0;
constexpr uint32_t RED = 0xFF0000;

// Adds nothing to the shared fixture; the world, camera, recorder and screen come from
// WorldRenderTest, and the subclass only gives these tests a suite of their own.
class WorldRenderFlagsTest : public WorldRenderTest
{
};

// Each case builds the room with or without lightmaps and counts the faces that reach the driver.
// The unlit flag takes only faces without a lightmap, the lightmapped flag only those with one,
// and the RGB lighting flag takes both kinds and hands them over without their lightmap.
TEST_F(WorldRenderFlagsTest, RenderFlagsChooseTheFacesAndTheirLightmaps)
{
    // The RGB lighting mode clips nothing: every face that looks at the camera goes.
    struct Case
    {
        bool Lightmaps;
        uint32_t Flags;
        // Faces handed to the driver, which differs from the polygon counter checked below: that
        // one stays at 6 even when the flags let none through.
        size_t Drawn;
        bool WithLightmap;
    } cases[] = {
        {false, KY_RENDERFLAG_UNLIT, 1, false},      {false, KY_RENDERFLAG_LIGHTMAPPED, 0, false},
        {true, KY_RENDERFLAG_LIGHTMAPPED, 1, true},  {true, KY_RENDERFLAG_UNLIT, 0, false},
        {true, KY_RENDERFLAG_RGBLIGHTING, 6, false}, {false, KY_RENDERFLAG_RGBLIGHTING, 6, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "lightmaps " << c.Lightmaps << ", flags " << c.Flags);
        Load(GreenLiftRoom(c.Lightmaps));
        kyEngine_SetRenderFlags(c.Flags);
        Look({0, 0, 64}, {1, 0, 0}); // the +X wall fills the view
        m_Recorder->Clear();
        ASSERT_TRUE(RenderFrame());
        const std::vector<DriverCall> faces = m_Recorder->Calls("World");
        EXPECT_EQ(m_Engine->Counters.Polys, 6) << "the room's faces all look at the camera";
        ASSERT_EQ(faces.size(), c.Drawn);
        // With no face recorded there is no wall to look up, and nothing has covered the cleared
        // screen.
        if (!c.Drawn)
        {
            EXPECT_EQ(Centre(), BLACK);
            continue;
        }
        for (const DriverCall& face : faces)
            EXPECT_EQ(face.Lightmap, c.WithLightmap);
        // Searched for by its plane, because the RGB cases record six faces. The distance is
        // needed as well as the normal: the opposite wall has the same +X normal, with the
        // distance -128.
        const auto wall =
            std::find_if(faces.begin(), faces.end(),
                         [](const DriverCall& a_Call)
                         { return a_Call.Face.PlaneNormal.X == 1.0f && a_Call.Face.PlaneDist == 128.0f; });
        ASSERT_NE(wall, faces.end()) << "the +X wall";
        EXPECT_EQ(wall->Flags, 0u);
        EXPECT_EQ(wall->Alpha, 255.0f);
        // Four also holds in the RGB cases, where the wall goes to the driver unclipped with its
        // own four corners.
        EXPECT_EQ(wall->Count, 4) << "the wall fills the view: clipped to the frustum's four sides";
        EXPECT_EQ(wall->Face.PlaneNormal.X, 1.0f);
        EXPECT_EQ(wall->Face.PlaneDist, 128.0f);
        EXPECT_EQ(wall->Face.VecU.Y, 1.0f) << "the texture axes of the walls across X";
        EXPECT_EQ(wall->Face.VecV.Z, 1.0f);
        if (!c.WithLightmap)
        {
            EXPECT_NE(Centre(), BLACK) << "the stone texture";
        }
    }
}

// The same view is rendered without and then with a light, and the first vertex of the lift's top
// is compared with its stored corner colour.
TEST_F(WorldRenderFlagsTest, InTheRgbLightingModeFacesAddTheDynamicLightsToTheirCornerColours)
{
    Load(GreenLiftRoom());
    kyEngine_SetRenderFlags(KY_RENDERFLAG_RGBLIGHTING);
    Look({0, 0, 120}, {0, 0, -1});
    // The lift's corners are (255, 200, 120); a cyan light above its top adds green and blue.
    for (const bool lit : {false, true})
    {
        SCOPED_TRACE(lit ? "lit" : "unlit");
        kyLight* light = nullptr;
        if (lit)
        {
            light = kyWorld_AddLight(m_World);
            ASSERT_NE(light, nullptr);
            // The light hangs 24 units above the lift's top, which lies at Z 16, well within its
            // radius of 100.
            const kyVec3d position = {0, 0, 40};
            const kyRGBA cyan = {0, 255, 255, 255};
            ASSERT_TRUE(kyWorld_SetLightAttributes(m_World, light, &position, &cyan, 100.0f, false));
        }
        m_Recorder->Clear();
        ASSERT_TRUE(RenderFrame());
        const std::vector<DriverCall> faces = m_Recorder->Calls("World");
        const auto top =
            std::find_if(faces.begin(), faces.end(),
                         [](const DriverCall& a_Call)
                         { return a_Call.Face.PlaneNormal.Z == 1.0f && a_Call.Face.PlaneDist == 16.0f; });
        ASSERT_NE(top, faces.end()) << "the lift's top";
        EXPECT_FALSE(top->Lightmap);
        // Red has to stay at 255 in both passes, since a cyan light has no red to add.
        EXPECT_EQ(top->First.R, 255.0f);
        // Comparing the result with the pass covers both at once: unlit, green is to stay at 200
        // and so not above it; lit, it must have risen.
        EXPECT_EQ(top->First.G > 200.0f, lit);
        EXPECT_EQ(top->First.B > 120.0f, lit);
        // The world is loaded once for both passes, so the light is given back to it here rather
        // than left to the world's end.
        if (light)
            kyWorld_RemoveLight(m_World, light);
    }
}

// The camera stands in the room's only cluster and looks at one wall, so the recorded count is 1
// or 0 depending on whether that cluster may see itself.
TEST_F(WorldRenderFlagsTest, FacesOfLeavesTheVisibilityDataHidesAreNotDrawn)
{
    struct Case
    {
        const char* Name;
        // Zero points at the first byte of the visibility data. With -1 there is no row to read
        // and everything counts as visible, though the byte in this case is zero.
        int32_t ClusterOffset; // -1: the room's cluster has no visibility data
        char Row;              // the room cluster's visibility bits
        bool Drawn;
    } cases[] = {
        {"the room sees itself", 0, '\x01', true},
        {"the room sees nothing", 0, '\x00', false},
        {"no visibility data", -1, '\x00', true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        worldfiles::World file = GreenLiftRoom();
        file.Clusters[0] = c.ClusterOffset;
        // The count-and-character constructor keeps a zero byte as a string of length one; a
        // string made from the literal would end before it and be empty.
        file.VisData = std::string(1, c.Row);
        Load(file);
        Look({0, 0, 64}, {1, 0, 0});
        m_Recorder->Clear();
        ASSERT_TRUE(RenderFrame());
        EXPECT_EQ(m_Recorder->Calls("World").size(), c.Drawn ? 1u : 0u);
        EXPECT_EQ(Centre() != BLACK, c.Drawn);
    }
}

// Compares the depth of one known wall corner in a still leaf and in a waving one, where the
// corner is shifted along X by an amount taken from the engine's wave table.
TEST_F(WorldRenderFlagsTest, FacesOfAWavingLeafMoveWithTheEnginesWaves)
{
    // A wide view from the far side: the +X wall is drawn whole, its first corner first.
    const kyRect rect = {0, 639, 0, 479};
    // If the wall were clipped, the first vertex sent could be a new one on the view's edge
    // instead of the wall's own corner, and the depth below would not match.
    kyCamera_SetFovAndRect(m_Camera, 2.0f, &rect);
    constexpr int FIRST_CORNER = 7; // the +X wall's corners are vertices 4 to 7, turned over
    for (const bool waving : {false, true})
    {
        SCOPED_TRACE(waving ? "waving" : "still");
        worldfiles::World file = GreenLiftRoom();
        if (waving)
            file.Leaves[surface_fixtures::ROOM_LEAF].Contents |= KBSP_CONTENTS_WAVY;
        Load(file);
        Look({-120, 0, 64}, {1, 0, 0});
        m_Recorder->Clear();
        // Taken before the render, so that the expected value rests on the wave as the frame finds
        // it.
        const int wave = kyEngine_GetWave(m_Engine, FIRST_CORNER) - 75;
        ASSERT_TRUE(RenderFrame());
        const std::vector<DriverCall> faces = m_Recorder->Calls("World");
        const auto wall =
            std::find_if(faces.begin(), faces.end(),
                         [](const DriverCall& a_Call)
                         { return a_Call.Face.PlaneNormal.X == 1.0f && a_Call.Face.PlaneDist == 128.0f; });
        ASSERT_NE(wall, faces.end());
        ASSERT_EQ(wall->Count, 4);
        // The division is done in integers, before the cast, and drops the fraction: a wave of 60
        // gives 2, so the corner lies at X 130 and not at 130.4.
        const float x = 128.0f + (waving ? static_cast<float>(wave / 25) : 0.0f);
        // The eye is at X -120 and depths are halved: the still wall gives (128 + 120) * 0.5 =
        // 124, and a corner shifted to 130 gives 125.
        EXPECT_FLOAT_EQ(wall->First.Z, (x + 120.0f) * 0.5f) << "the depth of the first corner";
    }
}

// Two renders of one world: the first looks over the lift at the wall, the second down onto the
// lift, whose bitmap must turn visible only then.
TEST_F(WorldRenderFlagsTest, OnlyFacesInViewMarkTheirBitmapsAsDrawn)
{
    Load(GreenLiftRoom());
    kyBitmap* stone = kyWorld_GetBitmapByName(m_World, "Stone");
    kyBitmap* lift = kyWorld_GetBitmapByName(m_World, "Lift");
    Look({0, 0, 64}, {1, 0, 0}); // the lift lies below the view
    ASSERT_TRUE(RenderFrame());
    EXPECT_TRUE(kyWorld_IsBitmapVisible(m_World, stone));
    EXPECT_FALSE(kyWorld_IsBitmapVisible(m_World, lift));
    EXPECT_GT(m_World->RenderStats.NodesOutside, 0) << "the lift's side of the tree lies outside";

    Look({0, 0, 120}, {0, 0, -1});
    ASSERT_TRUE(RenderFrame());
    EXPECT_TRUE(kyWorld_IsBitmapVisible(m_World, lift));
    EXPECT_EQ(Centre(), GREEN);
}

// One world and one camera serve all cases; only the model's transform and view flags change. The
// flags 0x3 and 0x4 let the lift appear in this view, 0x0 and 0x2 do not.
TEST_F(WorldRenderFlagsTest, TheLiftIsDrawnWhereItsTransformPutsItAndInTheViewsItsFlagsName)
{
    Load(GreenLiftRoom());
    Look({0, 0, 120}, {0, 0, -1}); // from under the ceiling onto the lift, +X to the right
    struct Case
    {
        float MoveX;
        int32_t RenderFlags;
        bool Drawn;
        // Zero means only "not green" here: the check below compares greenness, so whatever shows
        // beside or beneath the lift passes.
        uint32_t Centre;
    } cases[] = {
        {0, 0x3, true, GREEN}, {40, 0x3, true, 0}, {0, 0x0, false, 0},
        {0, 0x4, true, GREEN}, {0, 0x2, false, 0},
    };
    kyWorld_Model* model = kyWorld_GetModel(m_World, 1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "moved " << c.MoveX << ", flags " << c.RenderFlags);
        kyXForm3d placement;
        kyXForm3d_SetIdentity(&placement);
        placement.Translation.X = c.MoveX;
        // Set in every case, so a lift moved by 40 goes back to the middle for the next one.
        ASSERT_TRUE(kyWorld_SetModelXForm(m_World, model, &placement));
        model->RenderFlags = c.RenderFlags;
        ASSERT_TRUE(RenderFrame());
        EXPECT_EQ(m_Engine->Counters.Models, c.Drawn ? 1 : 0);
        EXPECT_EQ(Centre() == GREEN, c.Centre == GREEN);
        // The lift's middle: 40 units right of the room's middle, 104 units down.
        EXPECT_EQ(ScreenPixel(320 + 640 * 40 / 104, 240) == GREEN, c.Drawn && c.MoveX == 40);
    }
}

// Every case adds one polygon for a single frame and checks which driver call it turns into, that
// this call is the last one, and that the polygon is gone afterwards, drawn or not.
TEST_F(WorldRenderFlagsTest, UserPolygonsAreDrawnAfterTheWorldAndOneFramePolygonsGo)
{
    Load(GreenLiftRoom());
    Look({0, 0, 64}, {1, 0, 0});
    kyBitmap* lift = kyWorld_GetBitmapByName(m_World, "Lift");
    // A square across the view 100 units ahead, its first corner in the middle for a
    // sprite, which stands there.
    auto square = [](int a_Type, float a_G, float a_B)
    {
        // The square spans Y -20 to 20 and Z 44 to 84, so its middle is at the eye's height of 64,
        // straight ahead, and covers the screen's centre pixel.
        const float corners[4][2] = {{20, 84}, {-20, 84}, {-20, 44}, {20, 44}}; // Y, Z
        std::vector<kyLVertex> square;
        for (const auto& corner : corners)
            square.push_back({100, corner[0], corner[1], 0, 0, 255, a_G, a_B, 255});
        // A sprite is placed by its first vertex alone, so that vertex moves from the square's
        // corner to its middle.
        if (a_Type == KY_USERPOLY_SPRITE)
        {
            square[0].Y = 0;
            square[0].Z = 64;
        }
        return square;
    };
    struct Case
    {
        const char* Name;
        int Type;
        kyBitmap* Bitmap;
        uint32_t Flags;
        // The driver call expected for the polygon; null where neither kind of call may be
        // recorded, and then the colour column is not read.
        const char* Op;
        uint32_t Centre;
    } cases[] = {
        {"untextured", KY_USERPOLY_GOURAUD, nullptr, KY_RENDERFLAG_USERPOLYS, "Gouraud", RED},
        {"switched off", KY_USERPOLY_GOURAUD, nullptr, 0, nullptr, 0},
        {"textured", KY_USERPOLY_TEXTURED, lift, KY_RENDERFLAG_USERPOLYS, "Misc", GREEN},
        {"sprite", KY_USERPOLY_SPRITE, lift, KY_RENDERFLAG_USERPOLYS, "Misc", GREEN},
        {"textured without a bitmap", KY_USERPOLY_TEXTURED, nullptr, KY_RENDERFLAG_USERPOLYS, nullptr, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        kyEngine_SetRenderFlags(KY_RENDERFLAG_UNLIT | c.Flags);
        // Textures are drawn white, so that they show their own colours.
        const float others = c.Type == KY_USERPOLY_GOURAUD ? 0.0f : 255.0f;
        const std::vector<kyLVertex> corners = square(c.Type, others, others);
        // This counter runs on from render to render, so each case compares with the value before
        // its own. It also rises when user polygons are switched off.
        const int lists = m_World->RenderStats.UserPolyLists;
        ASSERT_NE(kyWorld_AddOneFramePoly(m_World, corners.data(), 4, c.Bitmap, c.Type, 0, 1.0f), nullptr);
        m_Recorder->Clear();
        ASSERT_TRUE(RenderFrame());
        EXPECT_EQ(kyWorld_GetNumUserPolys(m_World), 0) << "one-frame polygons go at the end of the render";
        EXPECT_EQ(m_World->RenderStats.UserPolyLists, lists + 1) << "the room's leaf";
        const std::vector<DriverCall>& calls = m_Recorder->Calls();
        if (!c.Op)
        {
            EXPECT_TRUE(m_Recorder->Calls("Gouraud").empty() && m_Recorder->Calls("Misc").empty());
            // The wall behind still shows here, so the test rules out the polygon's red instead of
            // asking for black.
            EXPECT_NE(Centre(), RED);
            continue;
        }
        ASSERT_EQ(m_Recorder->Calls(c.Op).size(), 1u);
        EXPECT_EQ(calls.back().Op, c.Op) << "after the world, its models and actors";
        EXPECT_EQ(calls.back().Count, 4);
        EXPECT_EQ(Centre() == c.Centre, true) << std::hex << Centre();
    }
}

// Sprites are given as one vertex at their middle; the driver receives a rectangle around it, cut
// to the screen, with its texture coordinates cut in step.
TEST_F(WorldRenderFlagsTest, SpritesStandInFrontOfTheEyeAndAreCutAtTheScreenEdges)
{
    Load(GreenLiftRoom());
    kyEngine_SetRenderFlags(KY_RENDERFLAG_UNLIT | KY_RENDERFLAG_USERPOLYS);
    Look({0, 0, 64}, {1, 0, 0});
    kyBitmap* lift = kyWorld_GetBitmapByName(m_World, "Lift");
    // 100 units ahead a unit across is 6.4 pixels: the 16-texel sprite is 102.4 pixels wide.
    struct Case
    {
        const char* Name;
        kyVec3d Position;
        bool Drawn;
        float Left, TexelLeft;
    } cases[] = {
        {"in the middle", {100, 0, 64}, true, 319.5f - 51.2f, 0.0f},
        {"its middle on the left edge", {100, 319.5f / 6.4f, 64}, true, 0.0f, 0.5f},
        {"wholly off the left edge", {100, 70, 64}, false, 0, 0},
        {"less than a unit ahead", {0.9f, 0, 64}, false, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        const kyLVertex centre = {c.Position.X, c.Position.Y, c.Position.Z, 0, 0, 255, 255, 255, 255};
        ASSERT_NE(kyWorld_AddOneFramePoly(m_World, &centre, 1, lift, KY_USERPOLY_SPRITE, 0, 1.0f), nullptr);
        m_Recorder->Clear();
        ASSERT_TRUE(RenderFrame());
        const std::vector<DriverCall> sprites = m_Recorder->Calls("Misc");
        ASSERT_EQ(sprites.size(), c.Drawn ? 1u : 0u);
        if (!c.Drawn)
            continue;
        const kyTLVertex& topLeft = sprites[0].First;
        EXPECT_NEAR(topLeft.X, c.Left, 0.01f);
        EXPECT_NEAR(topLeft.U, c.TexelLeft, 0.001f);
        EXPECT_NEAR(topLeft.Z, 50.0f, 0.001f) << "the depth of the middle times the depth scale";
        // The sprite cut at the left edge ends near column 51 and leaves the centre to the wall.
        // The undrawn cases never get here.
        EXPECT_EQ(Centre() == GREEN, c.Position.Y == 0.0f);
    }
}

// A face flagged as sky is not sent as a world face; the sky box's textures are drawn in its
// place. The third case takes away the texture overhead, and nothing is drawn at all.
TEST_F(WorldRenderFlagsTest, SkyFacesShowTheSkyBoxInsteadOfThemselves)
{
    struct Case
    {
        float DrawScale;
        int32_t TopTexture; // the sky box's face above the viewer
        uint32_t Flags;
        bool Shown;
    } cases[] = {{1.0f, 1, 18, true}, {2.0f, 1, 2, true}, {1.0f, -1, 0, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "scale " << c.DrawScale << ", top texture " << c.TopTexture);
        worldfiles::World file = GreenLiftRoom();
        file.TexInfos[ROOM_FLOOR_CEILING].Flags |= KBSP_TEXINFO_SKY;
        // The last of the six entries is the face overhead, the only one this upward view can
        // show.
        file.SkyData->Textures = {1, 1, 1, 1, 1, c.TopTexture};
        file.SkyData->DrawScale = c.DrawScale;
        file.SkyData->Speed = 30.0f;
        Load(file);
        Look({0, 0, 64}, {0, 0, 1}); // only the ceiling lies in view
        m_Recorder->Clear();
        ASSERT_TRUE(RenderFrame());
        EXPECT_TRUE(m_Recorder->Calls("World").empty()) << "the ceiling itself is not drawn";
        const std::vector<DriverCall> sky = m_Recorder->Calls("Misc");
        EXPECT_EQ(!sky.empty(), c.Shown);
        // Empty in the case without a top texture, so its flags value of 0 is never compared.
        for (const DriverCall& call : sky)
        {
            EXPECT_EQ(call.Flags, c.Flags);
            EXPECT_EQ(call.Alpha, 255.0f);
        }
        EXPECT_EQ(Centre() == GREEN, c.Shown) << std::hex << Centre();
        // One frame turns the sky by 30 / 30 = 1 degree, about 0.01745 radians. The angle advances
        // in the third case too, where no sky is drawn.
        EXPECT_NEAR(m_World->Sky.Angle, 3.14159f / 180.0f, 1e-6f) << "30 degrees a second at 30 frames";
    }
}

// The driver's Begin and End calls are made to fail one at a time. The render must stop at the
// failing call, so a failed Begin is not followed by its End, and must still log the failure and
// drop the one-frame polygons.
TEST_F(WorldRenderFlagsTest, AFailingDriverBracketEndsTheRenderWithFalse)
{
    struct Case
    {
        const char* Failing;
        std::vector<std::string> Brackets;
    } cases[] = {
        {"BeginWorld", {"BeginWorld"}},
        {"EndWorld", {"BeginWorld", "EndWorld"}},
        {"BeginModels", {"BeginWorld", "EndWorld", "BeginModels"}},
        {"EndMeshes", {"BeginWorld", "EndWorld", "BeginModels", "EndModels", "BeginMeshes", "EndMeshes"}},
    };
    Load(GreenLiftRoom());
    Look({0, 0, 64}, {1, 0, 0});
    const kyLVertex point = {0, 0, 64, 0, 0, 255, 255, 255, 255};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Failing);
        // Cleared for each case, so that the message found below comes from this failure and not
        // from an earlier one.
        kyErrorLog_Reset();
        ASSERT_NE(kyWorld_AddOneFramePoly(m_World, &point, 1, nullptr, KY_USERPOLY_GOURAUD, 0, 1.0f),
                  nullptr);
        m_Recorder->Clear();
        m_Recorder->Fail(c.Failing);
        EXPECT_FALSE(RenderFrame());
        std::vector<std::string> brackets;
        // Face calls are left out: only the order of the brackets matters, not how many faces lie
        // between them.
        for (const DriverCall& call : m_Recorder->Calls())
            if (call.Op != "World")
                brackets.push_back(call.Op);
        EXPECT_EQ(brackets, c.Brackets);
        EXPECT_TRUE(engine_test::ErrorLogMentions(std::string(c.Failing) + " failed"));
        EXPECT_EQ(kyWorld_GetNumUserPolys(m_World), 0) << "one-frame polygons cannot pile up";
    }
    // The same world has been through four broken renders; once the failure is lifted, it must
    // render to the end again.
    m_Recorder->Fail("");
    EXPECT_TRUE(RenderFrame());
}
} // namespace
