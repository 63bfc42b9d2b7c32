// Decals find the surface they lie on, build their quad on it, fade and expire, and draw
// one polygon per rendered frame while they hold a bitmap.
#include "ZephDecal.h"
#include "ZephEffectObjectTest.h"

#include "World/kyUserPoly.h"
#include "World/kyUserWorld.h"

#include <cmath>

namespace
{
// Builds a room with one decal from entity keys and looks at the polygons it hands to the engine.
// The bitmaps are written before a room is entered, including smoke_green.bmp, which a decal falls
// back to when its own name is refused.
class ZephDecalTest : public CZephEffectObjectTest
{
protected:
    void SetUp() override
    {
        CZephEffectObjectTest::SetUp();
        for (const char* name : {"smoke_green.bmp", "hole.bmp", "hole_a.bmp"})
            m_Game.WriteFile(std::string("Bitmaps/") + name,
                             zeph_engine_test::BitmapFile(4, 4, {90, 90, 90}));
    }

    // An enabled 40 x 20 decal of "hole.bmp" in colour (10, 20, 30, 200) with the keys
    // given on top, and the point "Up" above (0, 0, 64).
    CZephDecal* EnterWith(const std::vector<std::pair<std::string, std::string>>& a_Keys)
    {
        worldfiles::Entity decal = {{"classname", "EffectDecalEntity"},
                                    {"name", "Hole"},
                                    {"origin", "0 0 64"},
                                    {"enabled", "1"},
                                    {"surfacedistance", "0.5"},
                                    {"width", "40"},
                                    {"height", "20"},
                                    {"alpha", "200"},
                                    {"color", "10 20 30"}};
        // Given keys are appended behind the defaults, and a repeated key such as origin takes its
        // last value. The bitmap name is filled in only when the caller gave none, so an empty
        // name can be passed on purpose.
        bool named = false;
        for (const auto& key : a_Keys)
        {
            named = named || key.first == "bitmapfilename";
            decal.push_back(key);
        }
        if (!named)
            decal.emplace_back("bitmapfilename", "hole.bmp");
        // The target point is placed in the room together with the decal, so that a decal with
        // OriginNormal "Up" has a point to turn towards.
        EnterRoomWithEffects(
            {{{"classname", "TargetPoint"}, {"%Name%", "Up"}, {"origin", "0 10 64"}}, decal});
        return AddFirst<CZephDecal, SZephEffectDecalEntity>("EffectDecalEntity");
    }

    kyUserPoly* NewestOneFramePoly() const
    {
        // The newest polygon is at the head of the world's list for the current frame, so this
        // returns null when nothing was drawn since the last rendered frame.
        return kyUser_GetWorldState(m_SubLevel->GetKyrrexWorld())->OneFramePolys;
    }

    static void ExpectVertex(const kyLVertex& a_Vertex, const kyVec3d& a_Position, const std::string& a_What)
    {
        EXPECT_NEAR(a_Vertex.X, a_Position.X, 1e-3f) << a_What;
        EXPECT_NEAR(a_Vertex.Y, a_Position.Y, 1e-3f) << a_What;
        EXPECT_NEAR(a_Vertex.Z, a_Position.Z, 1e-3f) << a_What;
    }
};
} // namespace

TEST_F(ZephDecalTest, FacingANormalPointAboveGivesAHorizontalQuadOnTheOrigin)
{
    CZephDecal* decal = EnterWith({{"OriginPlacement", "0"}, {"OriginNormal", "Up"}});
    ASSERT_NE(decal, nullptr);
    EXPECT_EQ(decal->GetName(), "Hole#0");
    EXPECT_TRUE(TakeReportedErrors().empty());
    // The frame call registers the bitmap with the level, and the render call adds the polygon.
    // Rendering alone would not register it.
    decal->OnFrameCall(1000, 20);
    EXPECT_TRUE(m_SubLevel->GetBitmapHasBeenAdded(decal->GetBitmap()));
    decal->OnRender();
    kyUserPoly* poly = NewestOneFramePoly();
    ASSERT_NE(poly, nullptr);
    EXPECT_EQ(poly->NumVerts, 4);
    EXPECT_EQ(poly->Bitmap, decal->GetBitmap()->GetKyrrexBitmap());
    EXPECT_EQ(poly->Type, KY_USERPOLY_TEXTURED);
    EXPECT_EQ(poly->Flags, KY_USERPOLY_SORTED);
    // Normal (0, 1, 0): first axis (1, 0, 0), second (0, 0, -1).
    const kyVec3d corners[4] = {
        {20.0f, 0.0f, 54.0f}, {20.0f, 0.0f, 74.0f}, {-20.0f, 0.0f, 74.0f}, {-20.0f, 0.0f, 54.0f}};
    const float uv[4][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    for (int i = 0; i < 4; ++i)
    {
        ExpectVertex(poly->Verts[i], corners[i], "vertex " + std::to_string(i));
        EXPECT_EQ(poly->Verts[i].U, uv[i][0]);
        EXPECT_EQ(poly->Verts[i].V, uv[i][1]);
        EXPECT_EQ(poly->Verts[i].A, 200.0f);
        EXPECT_EQ(poly->Verts[i].B, 30.0f);
    }
}

TEST_F(ZephDecalTest, PlacementFindsTheFloorTheCeilingOrTheNearestWall)
{
    struct Case
    {
        const char* m_Placement;
        const char* m_Origin;
        kyVec3d m_Position;
        kyVec3d m_Normal;
    };
    // The box room: walls at -128 and 128 on X and Y (Y -128 is the floor), Z 0 and 128.
    const Case cases[] = {
        {"1", "0 0 64", {0.0f, -127.5f, 64.0f}, {0.0f, 1.0f, 0.0f}},
        {"2", "0 0 64", {0.0f, 127.5f, 64.0f}, {0.0f, -1.0f, 0.0f}},
        {"3", "100 0 64", {127.5f, 0.0f, 64.0f}, {-1.0f, 0.0f, 0.0f}},
        // Equally near: the first direction, (0, 0, 1), wins over (1, 0, 0).
        {"3", "100 0 100", {100.0f, 0.0f, 127.5f}, {0.0f, 0.0f, -1.0f}},
    };
    for (const Case& test : cases)
    {
        CZephDecal* decal = EnterWith({{"OriginPlacement", test.m_Placement}, {"origin", test.m_Origin}});
        ASSERT_NE(decal, nullptr);
        // No frame call comes before this, so rendering is enough for the decal to have found its
        // place by the time it is read.
        decal->OnRender();
        const std::string what = std::string(test.m_Placement) + " from " + test.m_Origin;
        const kyVec3d position = decal->GetPosition();
        EXPECT_NEAR(position.X, test.m_Position.X, 1e-3f) << what;
        EXPECT_NEAR(position.Y, test.m_Position.Y, 1e-3f) << what;
        EXPECT_NEAR(position.Z, test.m_Position.Z, 1e-3f) << what;
        EXPECT_TRUE(kyVec3d_Compare(&decal->GetNormal(), &test.m_Normal, 1e-4f)) << what;
        EXPECT_TRUE(TakeReportedErrors().empty()) << what;
        // The room is left and the name counter reset before the next row, which enters a room of
        // its own.
        m_SubLevel->Exit();
        CZephGO::ResetNameCounterForTests();
    }
}

TEST_F(ZephDecalTest, BadEntityValuesAreReportedAndReplaced)
{
    struct Case
    {
        std::vector<std::pair<std::string, std::string>> m_Keys;
        int m_Positioning;
        std::vector<std::string> m_Errors;
        const char* m_Bitmap;
    };
    // A bad value never costs the decal itself. Placement falls back to the floor and a refused
    // file name to smoke_green.bmp, where names with a parent folder or a drive letter are refused
    // like an empty one. An alpha bitmap together with a colour key is reported, but the main
    // bitmap stays.
    const Case cases[] = {
        {{{"OriginPlacement", "0"}}, CZephDecal::PLACE_FLOOR, {"Missing OriginNormal"}, "hole.bmp"},
        {{{"OriginPlacement", "7"}},
         CZephDecal::PLACE_FLOOR,
         {"Invalid value for OriginPlacement: 7"},
         "hole.bmp"},
        {{{"OriginPlacement", "1"}, {"bitmapfilename", ""}},
         CZephDecal::PLACE_FLOOR,
         {"Invalid bitmapfilename (NULL)"},
         "smoke_green.bmp"},
        {{{"OriginPlacement", "1"}, {"bitmapfilename", "..\\hole.bmp"}},
         CZephDecal::PLACE_FLOOR,
         {"Invalid bitmapfilename (..\\hole.bmp)"},
         "smoke_green.bmp"},
        {{{"OriginPlacement", "1"}, {"bitmapfilename", "C:hole.bmp"}},
         CZephDecal::PLACE_FLOOR,
         {"Invalid bitmapfilename (C:hole.bmp)"},
         "smoke_green.bmp"},
        {{{"OriginPlacement", "1"}, {"alphabitmapfilename", "hole_a.bmp"}, {"colorkey", "1"}},
         CZephDecal::PLACE_FLOOR,
         {"Can't have both alphabitmap and colorkey"},
         "hole.bmp"},
    };
    for (const Case& test : cases)
    {
        CZephDecal* decal = EnterWith(test.m_Keys);
        ASSERT_NE(decal, nullptr);
        EXPECT_EQ(decal->GetPositioning(), test.m_Positioning) << test.m_Errors.front();
        // The whole list is compared, so a second message for the same mistake would fail too.
        EXPECT_EQ(TakeReportedErrors(), test.m_Errors);
        ASSERT_TRUE(decal->GetBitmap().IsNotNull());
        EXPECT_EQ(decal->GetBitmap()->GetName(), test.m_Bitmap);
        EXPECT_STREQ(Records<SZephEffectDecalEntity>("EffectDecalEntity").front()->m_BitmapFileName,
                     test.m_Bitmap)
            << "the record names the bitmap in use";
        m_SubLevel->Exit();
        CZephGO::ResetNameCounterForTests();
    }
}

TEST_F(ZephDecalTest, RotationTurnsTheCornersAboutTheQuadsOwnAxis)
{
    // The key value 3 comes out as 1.5707964 radians, a quarter turn.
    CZephDecal* decal = EnterWith({{"OriginPlacement", "0"}, {"OriginNormal", "Up"}, {"rotation", "3"}});
    ASSERT_NE(decal, nullptr);
    EXPECT_NEAR(decal->GetRotation(), 1.5707964f, 1e-6f);
    decal->OnRender();
    // The corner (1, 0, 1) turned a quarter about Y is (1, 0, -1).
    ExpectVertex(decal->GetVertex(0), {20.0f, 0.0f, 74.0f}, "vertex 0");
    // The unit corners are turned first and stretched afterwards. The quad therefore still reaches
    // 20 along X and 10 along Z, and the vertices only change places: vertex 2 moves from Z 74 to
    // Z 54.
    ExpectVertex(decal->GetVertex(2), {-20.0f, 0.0f, 54.0f}, "vertex 2");
}

TEST_F(ZephDecalTest, FadesScaleAndAlphaAndRemovesItselfAfterItsLife)
{
    CZephDecal* decal = EnterWith({{"OriginPlacement", "0"}, {"OriginNormal", "Up"}});
    ASSERT_NE(decal, nullptr);
    decal->SetScale(2.0f, 8.0f, 200);
    decal->SetAlpha(255.0f, 55.0f, 200);
    decal->SetLifeTime(200);
    // The first frame call sets the starting point at 1000, and the fades are still at their first
    // values there.
    decal->OnFrameCall(1000, 20);
    EXPECT_FLOAT_EQ(decal->GetScale(), 2.0f);
    decal->OnFrameCall(1100, 100);
    // At 1100 half of the 200 ms has passed: 2 to 8 gives 5, and alpha 255 to 55 gives 155.
    EXPECT_FLOAT_EQ(decal->GetScale(), 5.0f);
    EXPECT_FLOAT_EQ(decal->GetColour().A, 155.0f);
    decal->OnRender();
    // Scale multiplies the half width of 20, so the edge lies at X 100.
    EXPECT_NEAR(decal->GetVertex(0).X, 5.0f * 20.0f, 1e-3f);
    EXPECT_FLOAT_EQ(decal->GetVertex(3).A, 155.0f);
    decal->OnFrameCall(1200, 100);
    // The life has to be exceeded, not just reached. At 1201 the decal is marked for removal, and
    // both fades hold their end values instead of running past them.
    EXPECT_FALSE(decal->GetScheduledForDestroy()) << "not at exactly 200 ms";
    decal->OnFrameCall(1201, 1);
    EXPECT_FLOAT_EQ(decal->GetScale(), 8.0f);
    EXPECT_FLOAT_EQ(decal->GetColour().A, 55.0f);
    EXPECT_TRUE(decal->GetScheduledForDestroy());
}

TEST_F(ZephDecalTest, ADecalDrawsOnlyWhileVisibleAndLosesItsBitmapWhenItLeaves)
{
    CZephDecal* decal = EnterWith({{"OriginPlacement", "0"}, {"OriginNormal", "Up"}, {"enabled", "0"}});
    ASSERT_NE(decal, nullptr);
    EXPECT_FALSE(decal->GetEnabled());
    // The count is taken before rendering, so the checks below measure only what the decal adds.
    const int polygons = kyWorld_GetNumUserPolys(m_SubLevel->GetKyrrexWorld());
    decal->OnRender();
    // A decal that is not enabled is drawn all the same; visibility is what stops the drawing.
    EXPECT_EQ(kyWorld_GetNumUserPolys(m_SubLevel->GetKyrrexWorld()), polygons + 1) << "placed and drawn";
    EXPECT_FALSE(m_SubLevel->GetBitmapHasBeenAdded(decal->GetBitmap())) << "no frame call, no registration";
    decal->SetVisible(false);
    decal->OnRender();
    EXPECT_EQ(kyWorld_GetNumUserPolys(m_SubLevel->GetKyrrexWorld()), polygons + 1);
    decal->SetVisible(true);
    // Removal makes the decal let go of its bitmap but does not delete it. The caller owns it from
    // here and has to free it.
    m_SubLevel->RemoveGameObject(decal);
    EXPECT_TRUE(decal->GetBitmap().IsNull());
    delete decal;
}

TEST_F(ZephDecalTest, TheRasteriserDrawsTheQuadJustInFrontOfTheSurface)
{
    // The decal's own colour is white with full alpha, so the bitmap's colour should reach the
    // screen as it is and can be counted.
    constexpr zeph_engine_test::SColor PAINT{250, 40, 200};
    m_Game.WriteFile("Bitmaps/paint.bmp", zeph_engine_test::BitmapFile(8, 8, PAINT));
    // The camera at (0, 0, 64) looks down Z at the top of the lift block (Z 16, 64 wide):
    // a 60-wide decal 0.64 in front of it, facing the camera.
    EnterRoomWithEffects({{{"classname", "TargetPoint"}, {"%Name%", "Camera"}, {"origin", "0 0 64"}},
                          {{"classname", "EffectDecalEntity"},
                           {"bitmapfilename", "paint.bmp"},
                           {"origin", "0 0 16.64"},
                           {"enabled", "1"},
                           {"OriginNormal", "Camera"},
                           {"width", "60"},
                           {"height", "60"},
                           {"alpha", "255"},
                           {"color", "255 255 255"}}});
    CZephDecal* decal = AddFirst<CZephDecal, SZephEffectDecalEntity>("EffectDecalEntity");
    ASSERT_NE(decal, nullptr);
    // This call registers the bitmap with the level, which has to happen before the world is
    // rendered.
    decal->OnFrameCall(1000, 20);
    const CZephEngine::CameraPointer camera = m_Engine->GetCurrentCamera();
    camera->SetPosition(0.0f, 0.0f, 64.0f);
    camera->SetRotation(kyVec3d{0.0f, 0.0f, 0.0f});
    // Position and rotation are set first, since the camera's transform is computed from them
    // here.
    camera->UpdateXForm();

    ASSERT_TRUE(m_Engine->BeginFrame());
    // The polygon lasts for one frame, so it has to be added after the frame begins and before the
    // world is rendered.
    decal->OnRender();
    EXPECT_TRUE(m_Engine->RenderWorld(m_SubLevel));
    ASSERT_TRUE(m_Engine->EndFrame());
    int painted = 0;
    for (uint32_t pixel : m_Host->GetLastFrame().Pixels)
        painted += zeph_engine_test::IsColor(pixel & 0xFFFFFF, PAINT);
    // The frame has 640 x 480 = 307200 pixels, so more than 153600 must be painted, but not all of
    // them.
    EXPECT_GT(painted, 640 * 480 / 2) << "the decal fills the middle of the view";
    EXPECT_LT(painted, 640 * 480) << "the lift's sides show beside it";
    EXPECT_EQ(NewestOneFramePoly(), nullptr) << "the polygon lived for one frame";
}
