// Puppets in mirror views: world triangles culled by the frustum's planes, clipped to the
// planes the actor's box crosses, lit and projected.
#include "PuppetFixtures.h"

#include "Camera/kyFrustum.h"

#include <gtest/gtest.h>

#include <algorithm>

using puppet_fixtures::DrawnPoly;
using puppet_fixtures::PuppetTest;
using puppet_fixtures::VIEW_CENTER;

namespace
{
constexpr float TOLERANCE = 1e-3f;

class PuppetMirrorTest : public PuppetTest
{
protected:
    // The frustum is built once, from the camera as the base fixture set it up, and then taken
    // into world space, where the puppet is clipped. Moving m_Camera later would leave m_Frustum
    // behind.
    PuppetMirrorTest()
    {
        kyFrustum view;
        kyFrustum_SetFromCamera(&view, m_Camera);
        kyFrustum_TransformToWorldSpace(&view, m_Camera, &m_Frustum);
    }

    // Needs Make first, since the pose is built from m_Body. The old pose and the recorded
    // polygons are dropped before the draw, so a test sees the last position alone. The box
    // reaches 1 from a_Position on every side, enough for the 2 x 2 panel.
    bool RenderAt(kyVec3d a_Position)
    {
        kyPose_Destroy(&m_Pose);
        m_Pose = puppet_fixtures::PoseFor(m_Body, a_Position);
        const kyExtBox box = {{a_Position.X - 1, a_Position.Y - 1, a_Position.Z - 1},
                              {a_Position.X + 1, a_Position.Y + 1, a_Position.Z + 1}};
        m_Recorder.Polys.clear();
        return kyPuppet_RenderThroughFrustum(m_Puppet, m_Pose, &box, m_Engine, m_World, m_Camera, &m_Frustum);
    }

    kyFrustum m_Frustum;
};
} // namespace

TEST_F(PuppetMirrorTest, TrianglesFacingTheCameraAreLitAndProjected)
{
    Make(puppet_fixtures::Panel());
    kyPuppet_SetAlpha(m_Puppet, 99);
    ASSERT_TRUE(RenderAt({0, 0, 0}));
    ASSERT_EQ(m_Recorder.Polys.size(), 2u) << "the triangle facing away is not drawn";
    const DrawnPoly& first = m_Recorder.Polys[0];
    ASSERT_EQ(first.Vertices.size(), 3u);
    EXPECT_EQ(first.Texture, nullptr);
    const kyTLVertex& corner = first.Vertices[1]; // (1, -1, 0)
    // The camera is 10 away and its scale is 100, so x = 1 lands 100 * 1 / 10 = 10 right of the
    // centre. Screen Y grows downwards, so y = -1 lands 10 below it.
    EXPECT_NEAR(corner.X, VIEW_CENTER + 10, TOLERANCE);
    EXPECT_NEAR(corner.Y, VIEW_CENTER + 10, TOLERANCE);
    EXPECT_EQ(corner.U, 1.0f);
    for (const DrawnPoly& poly : m_Recorder.Polys)
        for (const kyTLVertex& v : poly.Vertices)
        {
            EXPECT_NEAR(v.R, 10, TOLERANCE) << "ambient 0.1 of 100";
            EXPECT_EQ(v.A, 99.0f);
        }
}

TEST_F(PuppetMirrorTest, ActorsAreCulledOrClippedByTheFrustumPlanes)
{
    Make(puppet_fixtures::Panel());
    // At x = -10 the left plane runs through the panel: the lower right triangle keeps two corners
    // and gains two, which makes 4, while the upper left one keeps one and gains two, which makes
    // 3.
    const struct
    {
        const char* Case;
        kyVec3d Position;
        size_t Polys;
        size_t MostCorners;
    } cases[] = {
        {"inside", {0, 0, 0}, 2, 3},
        {"wholly beyond the left plane", {-100, 0, 0}, 0, 0},
        {"wholly behind the camera", {0, 0, 30}, 0, 0},
        {"across the left plane", {-10, 0, 0}, 2, 4},
    };
    for (const auto& c : cases)
    {
        // A culled actor is a success too: the call returns true and records no polygon.
        EXPECT_TRUE(RenderAt(c.Position)) << c.Case;
        EXPECT_EQ(m_Recorder.Polys.size(), c.Polys) << c.Case;
        size_t most = 0;
        for (const DrawnPoly& poly : m_Recorder.Polys)
            most = std::max(most, poly.Vertices.size());
        EXPECT_EQ(most, c.MostCorners) << c.Case;
    }
}

// A mirror with many edges: every plane the box crosses clips, the last ones too.
TEST_F(PuppetMirrorTest, EveryPlaneOfALargeFrustumClips)
{
    Make(puppet_fixtures::Panel());
    m_Frustum.NumPlanes = 20;
    for (int i = 0; i < m_Frustum.NumPlanes; ++i)
        m_Frustum.Planes[i] = {{0, 0, -1}, -1000, KY_PLANE_ANY}; // holds everything
    // The box spans X from -1 to 1, so this plane alone cuts it. If the last plane were passed
    // over, corners would reach down to VIEW_CENTER - 10.
    m_Frustum.Planes[19] = {{1, 0, 0}, 0, KY_PLANE_ANY};         // keeps X >= 0
    // Has to follow the edits above, as it works on the planes now in the frustum.
    kyFrustum_SetUpCornerIndices(&m_Frustum);
    ASSERT_TRUE(RenderAt({0, 0, 0}));
    ASSERT_FALSE(m_Recorder.Polys.empty());
    for (const DrawnPoly& poly : m_Recorder.Polys)
        for (const kyTLVertex& v : poly.Vertices)
            EXPECT_GE(v.X, VIEW_CENTER - TOLERANCE);
}

TEST_F(PuppetMirrorTest, DrawingFailsWhenThePoseDoesNotFitTheBody)
{
    Make(puppet_fixtures::Panel());
    int index = -1;
    kyPose_AddJoint(m_Pose, KY_POSE_ROOT, "Extra", nullptr, &index);
    // The box is in view, so the draw cannot end early as culled, which would return true.
    // RenderAt would replace the pose that holds the extra joint.
    const kyExtBox box = {{-1, -1, -1}, {1, 1, 1}};
    kyErrorLog_Reset();
    EXPECT_FALSE(
        kyPuppet_RenderThroughFrustum(m_Puppet, m_Pose, &box, m_Engine, m_World, m_Camera, &m_Frustum));
    EXPECT_GT(kyErrorLog_GetCount(), 0);
}
