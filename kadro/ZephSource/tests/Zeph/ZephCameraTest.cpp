// Cameras: their settings, render rectangles, lower-half view, depth scale and
// transforms over the engine camera.
#include "ZephCamera.h"
#include "ZephEngine.h"
#include "ZephEngineTest.h"

#include "WexTraceCapture.h"

#include "Camera/kyCamera.h"

#include <gmock/gmock.h>

#include <cmath>

namespace
{
using ::testing::Contains;
using zeph_engine_test::IniValue;

using Camera = CWexRCPointer<CZephCamera>;

class ZephCameraTest : public zeph_engine_test::CZephEngineTest
{
protected:
    // Every camera made here is 640 by 480, and the rectangles expected in the tests below follow
    // from that size. A failed Create is recorded but does not stop the test.
    Camera Created(const std::string& a_Name = "LevelCamera", bool a_Software = false)
    {
        Camera camera(new CZephCamera(a_Name));
        EXPECT_TRUE(camera->Create(640, 480, a_Software));
        return camera;
    }
};

// The failures are reported at these lines and not at the caller's, so a_What has to tell which
// case went wrong.
void ExpectRect(const kyRect& a_Rect, int a_Left, int a_Right, int a_Top, int a_Bottom,
                const std::string& a_What)
{
    EXPECT_EQ(a_Rect.Left, a_Left) << a_What;
    EXPECT_EQ(a_Rect.Right, a_Right) << a_What;
    EXPECT_EQ(a_Rect.Top, a_Top) << a_What;
    EXPECT_EQ(a_Rect.Bottom, a_Bottom) << a_What;
}

// Rotation entries lie between -1 and 1 and get a tight tolerance; translations are much larger
// numbers, so their float error may be larger too.
void ExpectXFormNear(const kyXForm3d& a_Actual, const kyXForm3d& a_Expected)
{
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            EXPECT_NEAR(a_Actual.Rotation[row][column], a_Expected.Rotation[row][column], 1e-5f);
    EXPECT_NEAR(a_Actual.Translation.X, a_Expected.Translation.X, 1e-3f);
    EXPECT_NEAR(a_Actual.Translation.Y, a_Expected.Translation.Y, 1e-3f);
    EXPECT_NEAR(a_Actual.Translation.Z, a_Expected.Translation.Z, 1e-3f);
}

// The file asks for 2.0 and 1.0, but Create overrules both: the fixed values must end up in the
// camera, in the engine camera and in the file, with a note in the trace for each. The depth scale
// depends on the software flag, the field of view does not.
TEST_F(ZephCameraTest, CreateResetsFieldOfViewAndDepthScaleInTheFile)
{
    struct Row
    {
        bool software;
        const char* zScale;
        const char* note;
    };
    for (const Row row :
         {Row{false, "0.092000",
              "NOTE: INI setting ZScale is ignored, always 0.092000 (using 3D hardware)\n"},
          Row{true, "2.300000", "NOTE: INI setting ZScale is ignored, always 2.300000 (using software)\n"}})
    {
        // Written anew for each row, because the row before has replaced the two values with the
        // fixed ones.
        m_Game.WriteFile("VEDUZUV.INI", "[Camera-LevelCamera]\nFieldOfView=2.0\nZScale=1.0\n");
        CWexTraceCapture capture;
        {
            Camera camera = Created("LevelCamera", row.software);
            EXPECT_FLOAT_EQ(kyCamera_GetZScale(camera->GetCamera()), std::stof(row.zScale));
            EXPECT_FLOAT_EQ(camera->GetFieldOfView(), CZephCamera::FIELD_OF_VIEW);
        }
        EXPECT_THAT(capture.Lines(), Contains("NOTE: INI setting FieldOfView is ignored, always 1.360000\n"));
        EXPECT_THAT(capture.Lines(), Contains(row.note));
        EXPECT_EQ(IniValue(m_Game, "VEDUZUV.INI", "Camera-LevelCamera", "FieldOfView"), "1.360000");
        EXPECT_EQ(IniValue(m_Game, "VEDUZUV.INI", "Camera-LevelCamera", "ZScale"), row.zScale);
        RestartRun();
    }
}

// Each margin is half of the share left over, taken of the last pixel index and truncated. At 60
// percent that is 639 * 0.2 = 127.8, so Left is 127 and Right is 639 - 127 = 512; vertically 479 *
// 0.2 = 95.8 gives 95 and 384. At 0 percent the margin 319.5 becomes 319, which leaves the columns
// 319 and 320 and not an empty rectangle.
TEST_F(ZephCameraTest, TheRenderRectangleIsTheShareOfTheScreenWithTruncatedMargins)
{
    struct Row
    {
        float percentage;
        kyRect rect;
    };
    const Row rows[] = {{60.0f, {127, 512, 95, 384}},
                        {70.0f, {95, 544, 71, 408}},
                        {90.0f, {31, 608, 23, 456}},
                        {100.0f, {0, 639, 0, 479}},
                        {0.0f, {319, 320, 239, 240}}};
    Camera camera = Created();
    for (const Row& row : rows)
    {
        camera->SetRenderRectPercentage(row.percentage);
        const std::string what = std::to_string(row.percentage);
        ExpectRect(camera->GetRenderRect(), row.rect.Left, row.rect.Right, row.rect.Top, row.rect.Bottom,
                   what);
        // The engine camera holds a rectangle of its own, which must follow each change.
        kyRect engineRect{};
        kyCamera_GetRect(camera->GetCamera(), &engineRect);
        ExpectRect(engineRect, row.rect.Left, row.rect.Right, row.rect.Top, row.rect.Bottom,
                   "engine " + what);
    }
    // Both ends of the range, 0 and 100, are themselves allowed, as the rows above show.
    for (float wrong : {101.0f, -1.0f})
        EXPECT_WEXASSERT(camera->SetRenderRectPercentage(wrong),
                         "a_RenderRectPercentage >= 0 && a_RenderRectPercentage <= 100.0f");
}

TEST_F(ZephCameraTest, TheLowerHalfViewComesAndGoesWithTheFormerRectangle)
{
    Camera camera = Created();
    camera->SetRenderRectPercentage(60.0f);
    camera->SetLowerHalfView(true);
    // The lower half takes the full width and the rows 240 to 479, whatever share was set before.
    ExpectRect(camera->GetRenderRect(), 0, 639, 240, 479, "lower half");
    kyRect engineRect{};
    kyCamera_GetRect(camera->GetCamera(), &engineRect);
    ExpectRect(engineRect, 0, 639, 240, 479, "engine lower half");
    // Switching on a second time must not remember the lower half as the former rectangle, or
    // switching off would bring back 240 to 479 instead of the 60 percent share.
    camera->SetLowerHalfView(true);
    ExpectRect(camera->GetRenderRect(), 0, 639, 240, 479, "twice on");
    camera->SetLowerHalfView(false);
    ExpectRect(camera->GetRenderRect(), 127, 512, 95, 384, "restored");
}

TEST_F(ZephCameraTest, ADepthScaleChangeResendsAnEnabledFog)
{
    CZephEngine* engine = CZephEngine::Instance();
    Camera camera = Created();
    engine->m_DistanceFog.m_Enabled = true;
    // The flag is cleared by hand before each step, so that a true value afterwards can only come
    // from SetZScale.
    engine->m_DistanceFog.m_Changed = false;
    // A camera created for hardware already has this scale, so setting it changes nothing and the
    // fog is left alone.
    camera->SetZScale(CZephCamera::HARDWARE_ZSCALE);
    EXPECT_FALSE(engine->m_DistanceFog.m_Changed) << "the same scale";
    camera->SetZScale(0.5f);
    EXPECT_TRUE(engine->m_DistanceFog.m_Changed);
    EXPECT_FLOAT_EQ(camera->GetZScale(), 0.5f);
    EXPECT_FLOAT_EQ(kyCamera_GetZScale(camera->GetCamera()), 0.5f);

    engine->m_DistanceFog.m_Enabled = false;
    engine->m_DistanceFog.m_Changed = false;
    camera->SetZScale(0.25f);
    EXPECT_FALSE(engine->m_DistanceFog.m_Changed) << "no fog to resend";
}

TEST_F(ZephCameraTest, TheTransformIsTranslationTimesYThenXThenZRotation)
{
    Camera camera = Created();
    // At distance 0 the point in front is the camera's own position, which shows that a new camera
    // does not start at the origin.
    EXPECT_EQ(camera->GetPointInFront(0.0f).X, -1037.0f);
    EXPECT_EQ(camera->GetPointInFront(0.0f).Y, -310.0f);
    EXPECT_EQ(camera->GetPointInFront(0.0f).Z, 197.0f);

    camera->SetPosition(kyVec3d{10.0f, 20.0f, 30.0f});
    camera->SetRotation(kyVec3d{0.3f, 1.1f, 0.0f});
    // The added angle goes onto the Z rotation of 0, giving -0.2, while X and Y keep 0.3 and 1.1.
    EXPECT_TRUE(camera->AddRotation(0.0f, 0.0f, -0.2f));
    EXPECT_TRUE(camera->UpdateXForm());
    kyXForm3d x, y, z, yx, expected;
    kyXForm3d_SetXRotation(&x, 0.3f);
    kyXForm3d_SetYRotation(&y, 1.1f);
    kyXForm3d_SetZRotation(&z, -0.2f);
    // The order matters, since rotations do not commute: Y times X first, then that product times
    // Z.
    kyXForm3d_Multiply(&y, &x, &yx);
    kyXForm3d_Multiply(&yx, &z, &expected);
    // Set after the products, so the position goes in as it is and is not turned by the rotations.
    expected.Translation = kyVec3d{10.0f, 20.0f, 30.0f};
    ExpectXFormNear(camera->GetXForm(), expected);
    ExpectXFormNear(*kyCamera_GetWorldXForm(camera->GetCamera()), expected);

    const kyVec3d direction = camera->GetDirection();
    EXPECT_NEAR(kyVec3d_Length(&direction), 1.0f, 1e-6f);
    kyVec3d forward;
    kyXForm3d_GetForward(&expected, &forward);
    EXPECT_NEAR(direction.X, forward.X, 1e-5f);
    EXPECT_NEAR(direction.Z, forward.Z, 1e-5f);
    const kyVec3d front = camera->GetPointInFront(100.0f);
    // The point is the position plus the distance times the unit direction, so Y is 20 plus 100
    // times the direction's Y.
    EXPECT_NEAR(front.Y, 20.0f + 100.0f * direction.Y, 1e-3f);
}

TEST_F(ZephCameraTest, CopyFromTakesPlaceViewAndRectangle)
{
    Camera source = Created("PlayerCamera");
    Camera copy = Created("DebugCamera");
    source->SetPosition(1.0f, 2.0f, 3.0f);
    source->SetRotation(kyVec3d{0.1f, 0.2f, 0.3f});
    source->UpdateXForm();
    source->SetRenderRectPercentage(70.0f);
    source->SetZScale(0.5f);
    // Switched on after the share was set, so the source carries two rectangles: the visible lower
    // half and the remembered 70 percent one.
    source->SetLowerHalfView(true);
    copy->CopyFrom(source);
    EXPECT_EQ(copy->GetPosition().Z, 3.0f);
    EXPECT_EQ(copy->GetRotation().Y, 0.2f);
    ExpectXFormNear(copy->GetXForm(), source->GetXForm());
    EXPECT_FLOAT_EQ(copy->GetZScale(), 0.5f);
    EXPECT_TRUE(copy->GetLowerHalfView());
    // Leaving the lower half in the copy shows the remembered rectangle, which proves that it was
    // copied along with the visible one.
    copy->SetLowerHalfView(false);
    ExpectRect(copy->GetRenderRect(), 95, 544, 71, 408, "copied share");
    EXPECT_WEXASSERT(copy->CopyFrom(Camera()), "m_Pointer");
}

TEST_F(ZephCameraTest, TheEngineCameraIsThereOnlyBetweenCreateAndFree)
{
    Camera camera(new CZephCamera("LevelCamera"));
    EXPECT_WEXASSERT(camera->GetCamera(), "m_Camera");
    EXPECT_WEXASSERT(camera->GetDirection(), "m_Initialized");
    ASSERT_TRUE(camera->Create(640, 480, false));
    // A second Create without a Free in between is refused.
    EXPECT_WEXASSERT(camera->Create(640, 480, false), "! m_Initialized");
    camera->Free();
    EXPECT_FALSE(camera->IsInitialized());
    // After Free the engine camera is gone again, so the same m_Camera check fails as before
    // Create.
    EXPECT_WEXASSERT(camera->UpdateXForm(), "m_Camera");
}
} // namespace
