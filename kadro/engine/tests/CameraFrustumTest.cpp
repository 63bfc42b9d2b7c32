// Frustums: planes from polygons, world space, clipping and projection into vertices.
#include "Camera/kyCamera.h"
#include "Camera/kyCameraRecord.h"
#include "Camera/kyFrustum.h"
#include "Engine/kyEngine.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
constexpr float kTolerance = 1e-4f;

TEST(CameraFrustum, PolygonsOf32PointsAreRefusedAndShortEdgesGiveNoPlane)
{
    std::vector<kyVec3d> points;
    // Neighbouring points are at least one unit apart in X, so no edge is short by accident. The
    // remainder makes Y zigzag between steps.
    for (int i = 0; i < 32; ++i)
        points.push_back({static_cast<float>(i), static_cast<float>(i * i % 7), -10.0f});
    kyFrustum frustum{};
    frustum.NumPlanes = 3;
    EXPECT_FALSE(kyFrustum_SetFromPoly(&frustum, points.data(), 32, false));
    EXPECT_EQ(frustum.NumPlanes, 3) << "unchanged";

    points.resize(31);
    // Moves point 11 to about 0.07 from point 10. The 31 points form 31 edges, counting the
    // closing one, and this single short edge gives no plane, which leaves 30.
    points[11] = {points[10].X + 0.05f, points[10].Y - 0.05f, points[10].Z};
    ASSERT_TRUE(kyFrustum_SetFromPoly(&frustum, points.data(), 31, false));
    EXPECT_EQ(frustum.NumPlanes, 30);
}

TEST(CameraFrustum, PolygonPlanesPassThroughTheEyeAndTheEdges)
{
    // Counter-clockwise as the eye sees it.
    const kyVec3d square[4] = {{-1, -1, -10}, {1, -1, -10}, {1, 1, -10}, {-1, 1, -10}};
    const kyVec3d centre = {0, 0, -10};
    // Lies to the right of the square. Unflipped planes face outwards, so it passes the right-hand
    // plane but fails the other sides; flipped planes face inwards and the right-hand one rejects
    // it. It is outside either way, unlike the centre.
    const kyVec3d aside = {2, 0, -10};
    for (bool flip : {false, true})
    {
        kyFrustum frustum;
        ASSERT_TRUE(kyFrustum_SetFromPoly(&frustum, square, 4, flip));
        ASSERT_EQ(frustum.NumPlanes, 4);
        for (int i = 0; i < 4; ++i)
        {
            const kyPlane& plane = frustum.Planes[i];
            EXPECT_EQ(plane.Type, KY_PLANE_ANY);
            EXPECT_NEAR(kyVec3d_Length(&plane.Normal), 1.0f, kTolerance);
            EXPECT_NEAR(kyPlane_PointDistance(&plane, &square[i]), 0.0f, kTolerance);
            // The remainder wraps the last edge round to corner 0, so the fourth plane is checked
            // against the closing edge.
            EXPECT_NEAR(kyPlane_PointDistance(&plane, &square[(i + 1) % 4]), 0.0f, kTolerance);
        }
        EXPECT_EQ(kyFrustum_PointInside(&frustum, &centre, 0.0f), flip);
        EXPECT_FALSE(kyFrustum_PointInside(&frustum, &aside, 0.0f));
    }
}

// For axis i, entry i holds i + 3 when the normal's component is zero or positive and i when it is
// negative; entry i + 3 holds the other one. Normal (-1, 0, -0.5) thus gives 0, 4, 2 and then 3,
// 1, 5. The zeros in the last two cases pin down that zero counts as positive.
TEST(CameraFrustum, CornerIndicesPickTheFarAndNearCornersOfABox)
{
    struct Case
    {
        kyVec3d Normal;
        int Indices[6];
    };
    for (const Case& test : {Case{{1, 1, 1}, {3, 4, 5, 0, 1, 2}}, Case{{-1, 0, -0.5f}, {0, 4, 2, 3, 1, 5}},
                             Case{{0.5f, -1, 0}, {3, 1, 5, 0, 4, 2}}})
    {
        kyFrustum frustum{};
        frustum.NumPlanes = 1;
        frustum.Planes[0].Normal = test.Normal;
        kyFrustum_SetUpCornerIndices(&frustum);
        // Compares addresses: the lookup points into this frustum's own index table, so a plain
        // copy of the frustum would need its corner indices set up again.
        EXPECT_EQ(frustum.CornerLookup[0], frustum.CornerIndex[0]);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(frustum.CornerIndex[0][i], test.Indices[i]) << i;
    }
}

TEST(CameraFrustum, PointInsideAllowsTheRadius)
{
    kyFrustum frustum{};
    frustum.NumPlanes = 1;
    frustum.Planes[0] = {{0, 0, -1}, 5.0f, KY_PLANE_ANY}; // inside from depth 5 on
    const kyVec3d point = {0, 0, -4.5f};
    // The point's distance is 4.5 - 5 = -0.5. A radius of 0.4 does not reach the plane, while 0.5
    // reaches it exactly, and touching counts as inside.
    EXPECT_FALSE(kyFrustum_PointInside(&frustum, &point, 0.4f));
    EXPECT_TRUE(kyFrustum_PointInside(&frustum, &point, 0.5f));
}

TEST(CameraFrustum, WorldSpaceFrustumsAgreeWithTheCameraSpaceOne)
{
    const kyRect rect = {0, 639, 0, 479};
    kyCamera* camera = kyCamera_Create(1.36f, &rect);
    // The default ZScale of 0.5 turns the distance 50 into a limit at depth 100. The sample points
    // at depths 99 and 101 straddle it.
    kyCamera_SetFarClipPlane(camera, true, 50.0f);
    kyXForm3d world;
    kyXForm3d_SetYRotation(&world, 1.1f);
    kyXForm3d_RotateX(&world, 0.4f);
    kyXForm3d_Translate(&world, -30, 5, 12);
    kyCamera_SetWorldXForm(camera, &world);

    kyFrustum view;
    kyFrustum_SetFromCamera(&view, camera);
    kyFrustum moved;
    kyFrustum_TransformToWorldSpace(&view, camera, &moved);
    kyFrustum turned;
    kyFrustum_RotateToWorldSpace(&view, camera, &turned);
    ASSERT_EQ(moved.NumPlanes, 5);
    // The points cover each way of being in or out: straight ahead, either side of the far limit,
    // too far right, slightly off centre, too high, and behind the eye. Each of the three frustums
    // must give the same answer.
    for (const kyVec3d& cameraPoint :
         {kyVec3d{0, 0, -10}, kyVec3d{0, 0, -99}, kyVec3d{0, 0, -101}, kyVec3d{20, 0, -10},
          kyVec3d{3, -2, -10}, kyVec3d{0, 30, -20}, kyVec3d{0, 0, 5}})
    {
        kyVec3d worldPoint;
        kyXForm3d_Transform(&world, &cameraPoint, &worldPoint);
        const bool inside = kyFrustum_PointInside(&view, &cameraPoint, 0.0f);
        EXPECT_EQ(kyFrustum_PointInside(&moved, &worldPoint, 0.0f), inside)
            << cameraPoint.X << " " << cameraPoint.Z;
        // Turned only: the same test relative to the camera position.
        kyVec3d relative;
        kyVec3d_Subtract(&worldPoint, kyCamera_GetPov(camera), &relative);
        EXPECT_EQ(kyFrustum_PointInside(&turned, &relative, 0.0f), inside)
            << cameraPoint.X << " " << cameraPoint.Z;
    }
    EXPECT_NEAR(turned.Planes[0].Dist, 0.0f, kTolerance) << "side planes stay through the origin";
    kyCamera_Destroy(&camera);
}

// A triangle's attributes: U = 10 i, V = 20 i, R = 30 i, ... for point i.
std::vector<kyClipAttributes> Ramp(int a_Count)
{
    std::vector<kyClipAttributes> attributes;
    for (int i = 0; i < a_Count; ++i)
    {
        const float f = static_cast<float>(i);
        attributes.push_back({10 * f, 20 * f, 30 * f, 40 * f, 50 * f, 60 * f});
    }
    return attributes;
}

using ClipFn = bool (*)(const kyPlane*, const kyVec3d*, kyVec3d*, const kyClipAttributes*, kyClipAttributes*,
                        int, int*);

TEST(CameraFrustum, ClippingKeepsInsidePointsAndInterpolatesWhatEachVariantCarries)
{
    const kyPlane plane = {{1, 0, 0}, 1.0f, KY_PLANE_ANY}; // keeps X >= 1
    const kyVec3d triangle[3] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}};
    const std::vector<kyClipAttributes> in = Ramp(3);
    // No value that Ramp produces or a cut interpolates is negative, so a field still at -7 was
    // certainly not written.
    constexpr float kUnwritten = -7.0f;
    struct Case
    {
        const char* Name;
        ClipFn Clip;
        bool Interpolated[6]; // U V R G B A of a new point
        bool KeptWhole;       // a kept point copies the whole record
    };
    // UV is the one variant that copies just its own fields for a kept point. RGB copies the whole
    // record for kept points, U and V included, yet leaves U and V of a new point unwritten.
    for (const Case& test :
         {Case{"UV", kyFrustum_ClipToPlaneUV, {true, true, false, false, false, false}, false},
          Case{"UVRGB", kyFrustum_ClipToPlaneUVRGB, {true, true, true, true, true, false}, true},
          Case{"UVRGBA", kyFrustum_ClipToPlaneUVRGBA, {true, true, true, true, true, true}, true},
          Case{"RGB", kyFrustum_ClipToPlaneRGB, {false, false, true, true, true, false}, true}})
    {
        SCOPED_TRACE(test.Name);
        // Cutting a triangle with one plane yields at most four points, so eight slots leave room
        // to spare.
        kyVec3d out[8];
        std::vector<kyClipAttributes> outAttributes(
            8, kyClipAttributes{kUnwritten, kUnwritten, kUnwritten, kUnwritten, kUnwritten, kUnwritten});
        int count = 0;
        ASSERT_TRUE(test.Clip(&plane, triangle, out, in.data(), outAttributes.data(), 3, &count));
        // Point 0 is outside: the edge 0-1 is cut at its middle, point 1 and 2 stay, the
        // edge 2-0 is cut at its middle.
        ASSERT_EQ(count, 4);
        // The kept points 1 and 2 land at output positions 1 and 2, which lets the check below use
        // i both as output index and as source index.
        const kyVec3d expected[4] = {{1, 0, 0}, {2, 0, 0}, {2, 2, 0}, {1, 1, 0}};
        const float cutFrom[4] = {0, -1, -1, 2}; // the edge a new point lies on: from point i to i+1
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_NEAR(out[i].X, expected[i].X, kTolerance) << i;
            EXPECT_NEAR(out[i].Y, expected[i].Y, kTolerance) << i;
            // Walks the record as six consecutive floats, which relies on the fields lying in the
            // order U, V, R, G, B, A.
            const float* values = &outAttributes[i].U;
            for (int a = 0; a < 6; ++a)
            {
                const float step = 10.0f * (a + 1);
                float want = kUnwritten;
                if (cutFrom[i] < 0) // a kept point: point 1 or 2
                    want = (test.KeptWhole || a < 2) ? step * static_cast<float>(i) : kUnwritten;
                else if (test.Interpolated[a])
                    want = cutFrom[i] == 0 ? step * 0.5f : step * 1.0f; // halfway 0-1, or halfway 2-0
                EXPECT_NEAR(values[a], want, kTolerance) << "point " << i << " attribute " << a;
            }
        }
    }
}

TEST(CameraFrustum, PolygonsWhollyOnOneSideAreKeptOrDropped)
{
    const kyVec3d triangle[3] = {{1, 0, 0}, {3, 0, 0}, {3, 2, 0}};
    const std::vector<kyClipAttributes> in = Ramp(3);
    kyVec3d out[8];
    kyClipAttributes outAttributes[8];
    // Starts at a value no clip can return, so the checks prove that the count is written.
    int count = -1;
    const kyPlane keepRight = {{1, 0, 0}, 1.0f, KY_PLANE_ANY}; // point 0 lies on it: inside
    EXPECT_TRUE(kyFrustum_ClipToPlaneUVRGBA(&keepRight, triangle, out, in.data(), outAttributes, 3, &count));
    ASSERT_EQ(count, 3);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(out[i].X, triangle[i].X);
        EXPECT_EQ(outAttributes[i].A, in[i].A);
    }
    // The distance becomes -X, which is -1, -3 and -3 for the three points. With nothing left the
    // clip returns false and still sets the count to 0.
    const kyPlane keepLeft = {{-1, 0, 0}, 0.0f, KY_PLANE_ANY};
    EXPECT_FALSE(kyFrustum_ClipToPlaneUVRGBA(&keepLeft, triangle, out, in.data(), outAttributes, 3, &count));
    EXPECT_EQ(count, 0);
}

TEST(CameraFrustum, ProjectionIntoVerticesFollowsTheRgbLightingFlag)
{
    const kyRect rect = {0, 199, 0, 99};
    kyCamera* camera = kyCamera_Create(2.0f, &rect);   // Scale 100, centre (99.5, 49.5)
    const kyVec3d points[2] = {{1, 1, -1}, {1, 1, 5}}; // in front; behind the eye
    const kyClipAttributes attributes[2] = {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}};
    constexpr float kUnset = -3.0f;
    const kyTLVertex unset = {kUnset, kUnset, kUnset, kUnset, kUnset, kUnset, kUnset, kUnset, kUnset};
    struct Case
    {
        uint32_t Flags;
        float FrontX;  // screen X of the point in front, 199.5 unclamped
        float BehindX; // screen X of the point behind the eye
    };
    // Without the flag the point in front is held to the last column, 199, instead of 99.5 + 100 =
    // 199.5. With the flag nothing is clamped, and the point at Z = 5 mirrors to 99.5 - 100 / 5 =
    // 79.5.
    for (const Case& test : {Case{0, 199.0f, 199.0f}, Case{KY_RENDERFLAG_RGBLIGHTING, 199.5f, 99.5f - 20.0f}})
    {
        kyEngine_SetRenderFlags(test.Flags);
        kyTLVertex uvrgb[2] = {unset, unset};
        kyFrustum_ProjectUVRGB(points, attributes, uvrgb, 2, camera);
        EXPECT_NEAR(uvrgb[0].X, test.FrontX, kTolerance);
        EXPECT_NEAR(uvrgb[1].X, test.BehindX, kTolerance);
        EXPECT_EQ(uvrgb[1].B, 11.0f);
        EXPECT_EQ(uvrgb[1].A, kUnset) << "alpha is the caller's";

        kyTLVertex uv[2] = {unset, unset};
        kyFrustum_ProjectUV(points, attributes, uv, 2, camera);
        EXPECT_NEAR(uv[1].X, test.BehindX, kTolerance);
        EXPECT_EQ(uv[1].V, 8.0f);
        EXPECT_EQ(uv[1].R, kUnset);
        EXPECT_EQ(uv[1].A, kUnset);

        kyTLVertex uvrgba[2] = {unset, unset};
        kyFrustum_ProjectUVRGBA(points, attributes, uvrgba, 2, camera);
        EXPECT_NEAR(uvrgba[1].X, 199.0f, kTolerance) << "always clamped";
        EXPECT_EQ(uvrgba[1].A, 12.0f);
        EXPECT_NEAR(uvrgba[0].Z, 0.5f, kTolerance);
    }
    // The render flags are engine-wide state, so they go back to 0 for whatever test runs next.
    kyEngine_SetRenderFlags(0);
    kyCamera_Destroy(&camera);
}

TEST(CameraFrustum, PlaneHelpers)
{
    // The normal is deliberately not axial or of unit length. The type alone selects the shortcut
    // Y - Dist = 7 - 2 = 5.
    const kyPlane axial = {{5, 5, 5}, 2.0f, KY_PLANE_Y};
    const kyVec3d point = {100, 7, -100};
    EXPECT_EQ(kyPlane_PointDistance(&axial, &point), 5.0f) << "a Y plane reads only Y";

    kyPlane plane;
    const kyVec3d a = {0, 0, 3}, b = {1, 0, 3}, c = {0, 1, 3};
    // A - B is (-1, 0, 0) and C - B is (-1, 1, 0), whose cross product is (0, 0, -1). Swapping A
    // and C would turn the plane round. Dist is the normal times B, -3, so the point at Z = -100
    // lies 100 + 3 = 103 in front.
    kyPlane_SetFromVerts(&plane, &a, &b, &c);
    EXPECT_EQ(plane.Type, KY_PLANE_ANY);
    EXPECT_NEAR(plane.Normal.Z, -1.0f, kTolerance) << "(A - B) x (C - B)";
    EXPECT_NEAR(plane.Dist, -3.0f, kTolerance);
    EXPECT_NEAR(kyPlane_PointDistance(&plane, &point), 103.0f, kTolerance);
}
} // namespace
