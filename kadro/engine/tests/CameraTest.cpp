// Cameras: their scales and centre, placement and projection.
#include "Camera/kyCamera.h"
#include "Camera/kyCameraRecord.h"
#include "Camera/kyFrustum.h"
#include "Engine/kyErrorLog.h"
#include "Engine/kyRam.h"
#include "World/kyFaceInfo.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr float kTolerance = 1e-3f;

struct CameraDeleter
{
    void operator()(kyCamera* a_Camera) const { kyCamera_Destroy(&a_Camera); }
};
using CameraPtr = std::unique_ptr<kyCamera, CameraDeleter>;

// a_Rect is a copy that ends with this call, so the camera can use its address only during
// creation and has to keep the values themselves.
CameraPtr MakeCamera(float a_Fov, kyRect a_Rect)
{
    return CameraPtr(kyCamera_Create(a_Fov, &a_Rect));
}

void ExpectVec(const kyVec3d& a_Actual, float a_X, float a_Y, float a_Z)
{
    EXPECT_NEAR(a_Actual.X, a_X, kTolerance);
    EXPECT_NEAR(a_Actual.Y, a_Y, kTolerance);
    EXPECT_NEAR(a_Actual.Z, a_Z, kTolerance);
}

TEST(Camera, ScalesAndCentreComeFromTheFovAndTheInclusiveRectangle)
{
    struct Case
    {
        float Fov;
        kyRect Rect;
        float StoredFov, Width, Height, XScale, YScale, XCenter, YCenter;
    };
    // Both ends of the rectangle count, so 0 to 639 is 640 wide. Each scale is the size divided by
    // the field of view, and the centre is Left + width / 2 - 0.5: for 100 to 299 that gives 200 /
    // 2 = 100 and 100 + 100 - 0.5 = 199.5. A field of view of zero or just below is raised to
    // 0.0001, which keeps the division finite.
    for (const Case& test : {
             Case{1.36f, {0, 639, 0, 479}, 1.36f, 640, 480, 640 / 1.36f, 480 / 1.36f, 319.5f, 239.5f},
             Case{2.0f, {100, 299, 50, 449}, 2.0f, 200, 400, 100, 200, 199.5f, 249.5f},
             Case{0.0f, {0, 9, 0, 9}, 0.0001f, 10, 10, 1e5f, 1e5f, 4.5f, 4.5f},
             Case{-0.00005f, {0, 9, 0, 9}, 0.0001f, 10, 10, 1e5f, 1e5f, 4.5f, 4.5f},
             // Right left of Left: the width stays as computed, the scales use 0.0001.
             Case{1.0f, {10, 5, 0, 99}, 1.0f, -4, 100, 0.0001f, 100, 10.0f - 0.5f + 0.00005f, 49.5f},
         })
    {
        SCOPED_TRACE(test.Fov);
        CameraPtr camera = MakeCamera(test.Fov, test.Rect);
        ASSERT_TRUE(camera);
        EXPECT_FLOAT_EQ(camera->Fov, test.StoredFov);
        float width = 0.0f;
        float height = 0.0f;
        kyCamera_GetWidthHeight(camera.get(), &width, &height);
        EXPECT_FLOAT_EQ(width, test.Width);
        EXPECT_FLOAT_EQ(height, test.Height);
        // The expected scales run from 0.0001 to 100000, so the tolerance is relative; a fixed one
        // would be too loose at one end or too strict at the other.
        EXPECT_NEAR(camera->XScale, test.XScale, test.XScale * 1e-5f);
        EXPECT_NEAR(camera->YScale, test.YScale, test.YScale * 1e-5f);
        // One scale serves both axes, and the larger of the two is taken.
        EXPECT_FLOAT_EQ(kyCamera_GetScale(camera.get()), std::max(test.XScale, test.YScale));
        EXPECT_NEAR(camera->XCenter, test.XCenter, kTolerance);
        EXPECT_NEAR(camera->YCenter, test.YCenter, kTolerance);
        // The two cases with a raised field of view and the one with a negative width are the ones
        // that could produce a division by zero or a NaN here.
        for (float value : {camera->XAngleSin, camera->XAngleCos, camera->YAngleSin, camera->YAngleCos})
            EXPECT_TRUE(std::isfinite(value));
        kyRect rect;
        kyCamera_GetRect(camera.get(), &rect);
        EXPECT_EQ(rect.Left, test.Rect.Left);
        EXPECT_EQ(rect.Right, test.Rect.Right);
        EXPECT_EQ(rect.Top, test.Rect.Top);
        EXPECT_EQ(rect.Bottom, test.Rect.Bottom);
        EXPECT_FLOAT_EQ(kyCamera_GetZScale(camera.get()), 0.5f);
    }
}

TEST(Camera, PointsOnTheScreenEdgesLieOnTheSidePlanes)
{
    for (kyRect rect : {kyRect{0, 639, 0, 479}, kyRect{0, 299, 0, 599}, kyRect{20, 219, 10, 109}})
    {
        CameraPtr camera = MakeCamera(1.36f, rect);
        kyFrustum frustum;
        kyFrustum_SetFromCamera(&frustum, camera.get());
        ASSERT_EQ(frustum.NumPlanes, 4);
        // Half the width seen at depth 1. For 640 by 480 the scale is 640 / 1.36, which makes
        // halfX 0.68 and halfY 0.51. Multiplying by the depth gives a point on the edge, and the
        // projection divides the depth out again.
        const float halfX = camera->Width / (2 * camera->Scale);
        const float halfY = camera->Height / (2 * camera->Scale);
        const float depth = 7.0f;
        // Left, right, bottom and top edge at the given depth, and the screen edge each
        // projects to (half a pixel outside the rectangle).
        const kyVec3d edges[4] = {{-halfX * depth, 0, -depth},
                                  {halfX * depth, 0, -depth},
                                  {0, -halfY * depth, -depth},
                                  {0, halfY * depth, -depth}};
        for (int plane = 0; plane < 4; ++plane)
            EXPECT_NEAR(kyPlane_PointDistance(&frustum.Planes[plane], &edges[plane]), 0.0f, kTolerance)
                << plane;
        kyVec3d screen;
        kyCamera_Project(camera.get(), &edges[0], &screen);
        // With a left edge of 0, the point lands at 319.5 - 320 = -0.5, because pixel centres sit
        // on whole numbers and the outer edge lies half a pixel further.
        EXPECT_NEAR(screen.X, rect.Left - 0.5f, kTolerance);
        kyCamera_Project(camera.get(), &edges[3], &screen);
        // Positive Y in camera space is up while screen rows grow downwards, so the upper edge
        // meets Top.
        EXPECT_NEAR(screen.Y, rect.Top - 0.5f, kTolerance);
        EXPECT_NEAR(screen.Z, depth * 0.5f, kTolerance);
        const kyVec3d ahead = {0, 0, -depth};
        EXPECT_TRUE(kyFrustum_PointInside(&frustum, &ahead, 0.0f));
    }
}

TEST(Camera, PointsBehindTheEyeProjectByVariant)
{
    CameraPtr camera = MakeCamera(2.0f, {0, 199, 0, 99}); // Scale 100, centre (99.5, 49.5)
    const kyVec3d behind = {1, 1, 5};
    kyVec3d screen;
    kyCamera_Project(camera.get(), &behind, &screen);
    // The depth of -5 is raised to 0.01 before dividing, so X becomes 100 / 0.01 + 99.5 = 10099.5
    // and Z becomes 0.01 * 0.5.
    ExpectVec(screen, 100 / 0.01f + 99.5f, 49.5f - 100 / 0.01f, 0.005f);

    kyCamera_ProjectUnclamped(camera.get(), &behind, &screen);
    // Dividing by the real depth of -5 mirrors the point through the centre: X goes 20 left, Y
    // goes 20 down and Z turns negative.
    ExpectVec(screen, 99.5f - 20.0f, 49.5f + 20.0f, -2.5f);

    kyCamera_ProjectClamped(camera.get(), &behind, &screen);
    // Uses the raised depth as well, then holds X and Y to the rectangle, here the last column and
    // the top row.
    ExpectVec(screen, 199.0f, 0.0f, 0.005f);

    // A depth of exactly zero cannot be divided by, so even the unclamped variant falls back to
    // 0.01 for it.
    const kyVec3d onEye = {1, 1, 0};
    kyCamera_ProjectUnclamped(camera.get(), &onEye, &screen);
    ExpectVec(screen, 100 / 0.01f + 99.5f, 49.5f - 100 / 0.01f, 0.005f);

    const kyVec3d ahead = {1, -2, -4};
    kyCamera_ProjectClamped(camera.get(), &ahead, &screen);
    ExpectVec(screen, 99.5f + 25.0f, 99.0f, 2.0f); // 99.5 held to the bottom row
}

TEST(Camera, ThePlacementGivesTheViewTransformAndThePointOfView)
{
    CameraPtr camera = MakeCamera(1.36f, {0, 639, 0, 479});
    kyXForm3d world;
    kyXForm3d_SetYRotation(&world, 0.7f);
    kyXForm3d_RotateX(&world, -0.3f);
    kyXForm3d_Translate(&world, 10, 20, 30);
    ASSERT_TRUE(kyCamera_SetWorldXForm(camera.get(), &world));
    ExpectVec(*kyCamera_GetPov(camera.get()), 10, 20, 30);

    kyXForm3d built;
    // Building the view directly from the placement must agree with the one the camera stored when
    // it was placed.
    ASSERT_TRUE(kyCamera_BuildViewXForm(&world, &built));
    const kyXForm3d* view = kyCamera_GetViewXForm(camera.get());
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            EXPECT_NEAR(built.Rotation[row][column], view->Rotation[row][column], 1e-5f);
    ExpectVec(built.Translation, view->Translation.X, view->Translation.Y, view->Translation.Z);

    kyVec3d eye;
    // The view transform undoes the placement, so the camera's own position maps to the origin and
    // a point 5 units along its forward axis maps to Z = -5. The camera looks down negative Z.
    kyCamera_Transform(camera.get(), kyCamera_GetPov(camera.get()), &eye);
    ExpectVec(eye, 0, 0, 0);
    kyVec3d forward;
    kyXForm3d_GetForward(kyCamera_GetWorldXForm(camera.get()), &forward);
    kyVec3d ahead;
    kyVec3d_AddScaled(kyCamera_GetPov(camera.get()), 5.0f, &forward, &ahead);
    kyCamera_Transform(camera.get(), &ahead, &eye);
    ExpectVec(eye, 0, 0, -5);
}

TEST(Camera, EngineInfoCarriesTheProjection)
{
    CameraPtr camera = MakeCamera(2.0f, {0, 199, 0, 99});
    kyCamera_SetZScale(camera.get(), 0.25f);
    kyXForm3d world;
    kyXForm3d_SetZRotation(&world, 0.5f);
    kyXForm3d_Translate(&world, 1, 2, 3);
    kyCamera_SetWorldXForm(camera.get(), &world);
    // Copies the camera's projection into the face information that the world code hands out, so
    // the depth scale and the placement have to be set before this call.
    kyCamera_SetUpEngineInfo(camera.get());

    const kyDriver_FaceInfo* info = kyWorld_GetFaceInfo();
    // Both scales are stored negated, and their inverses carry the same sign: -1 / 100 = -0.01.
    EXPECT_FLOAT_EQ(info->XScale, -100.0f);
    EXPECT_FLOAT_EQ(info->YScale, -100.0f);
    EXPECT_FLOAT_EQ(info->InvXScale, -0.01f);
    EXPECT_FLOAT_EQ(info->InvYScale, -0.01f);
    EXPECT_FLOAT_EQ(info->XCenter, 99.5f);
    EXPECT_FLOAT_EQ(info->YCenter, 49.5f);
    EXPECT_FLOAT_EQ(info->ZScale, 0.25f);
    ExpectVec(info->Pov, 1, 2, 3);
    kyVec3d rotated;
    kyXForm3d_Rotate(kyCamera_GetViewXForm(camera.get()), kyCamera_GetPov(camera.get()), &rotated);
    ExpectVec(info->RotatedPov, rotated.X, rotated.Y, rotated.Z);
    // The view translation is the rotated position negated, which is what brings the position
    // itself to the origin.
    ExpectVec(info->ViewXForm.Translation, -rotated.X, -rotated.Y, -rotated.Z);
}

TEST(Camera, FarClipPlaneOnlyWhileSwitchedOn)
{
    CameraPtr camera = MakeCamera(1.36f, {0, 639, 0, 479});
    kyCamera_SetFarClipPlane(camera.get(), true, 100.0f);
    bool enabled = false;
    float distance = 0.0f;
    kyCamera_GetFarClipPlane(camera.get(), &enabled, &distance);
    EXPECT_TRUE(enabled);
    EXPECT_EQ(distance, 100.0f);

    kyFrustum frustum;
    kyFrustum_SetFromCamera(&frustum, camera.get());
    ASSERT_EQ(frustum.NumPlanes, 5);
    // The limit of 100 is divided by the depth scale 0.5, giving depth 200. A point exactly there
    // has distance 0 and still counts as inside.
    const kyVec3d atLimit = {0, 0, -200};
    const kyVec3d beyond = {0, 0, -200.5f};
    EXPECT_TRUE(kyFrustum_PointInside(&frustum, &atLimit, 0.0f)) << "ZScale 0.5 doubles the distance";
    EXPECT_FALSE(kyFrustum_PointInside(&frustum, &beyond, 0.0f));

    kyCamera_SetFarClipPlane(camera.get(), false, 100000.0f);
    // A frustum is a snapshot, so it has to be taken again before a change to the camera shows in
    // it. With the plane switched off, the new distance has no effect and only the four sides
    // remain.
    kyFrustum_SetFromCamera(&frustum, camera.get());
    EXPECT_EQ(frustum.NumPlanes, 4);
    EXPECT_TRUE(kyFrustum_PointInside(&frustum, &beyond, 0.0f));
}

TEST(Camera, CreationWithoutMemoryIsLoggedAndDestroyClearsThePointer)
{
    kyErrorLog_Reset();
    const kyRect rect = {0, 9, 0, 9};
    // Makes the very next allocation fail. The -1 afterwards restores normal allocation, which has
    // to happen before the second camera is created.
    kyRam_FailAfter(0);
    EXPECT_EQ(kyCamera_Create(1.0f, &rect), nullptr);
    kyRam_FailAfter(-1);
    EXPECT_EQ(kyErrorLog_GetCount(), 1);

    kyCamera* camera = kyCamera_Create(1.0f, &rect);
    ASSERT_NE(camera, nullptr);
    kyCamera_Destroy(&camera);
    EXPECT_EQ(camera, nullptr);
}
} // namespace
