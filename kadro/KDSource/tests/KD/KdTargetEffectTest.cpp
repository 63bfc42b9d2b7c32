// The target marker in the box room, seen by the engine's current camera.
#include "KdTargetEffect.h"
#include "KdVectorHelpers.h"
#include "KdHeroTest.h"

#include "ZephCamera.h"
#include "ZephEngine.h"

#include <cmath>

namespace
{
using kd_hero_test::CPoint;

// The tests call the marker's frame method themselves and place their targets relative to the
// camera position saved here, so every expected distance follows from that one point.
class KdTargetEffectTest : public kd_hero_test::CKdHeroTest
{
protected:
    void SetUp() override
    {
        CKdHeroTest::SetUp();
        // A skip inside the base set-up returns from that function alone, so this one has to leave
        // too before it uses the sub level.
        if (IsSkipped())
            return;
        m_Marker = new CKdTargetEffect(CZephGO::MakeNumberedName("targetcursor"));
        m_SubLevel->AddGameObject(m_Marker);
        m_Camera = CZephEngine::Instance()->GetCurrentCamera()->GetPosition();
    }

    // Frame steps of a_Step ms adding up to a_Ms.
    void Run(int a_Ms, int a_Step = 10)
    {
        // Whole steps are run, so a time that is no multiple of the step is rounded up: 25 ms in
        // steps of 10 gives 30. The first argument stays 0, so the results below rest on the step
        // length.
        for (int ms = 0; ms < a_Ms; ms += a_Step)
            m_Marker->DoOnFrameCall(0, a_Step);
    }

    CKdTargetEffect* m_Marker = nullptr;
    kyVec3d m_Camera = {};
};

float Distance(const kyVec3d& a_A, const kyVec3d& a_B)
{
    kyVec3d d;
    kyVec3d_Subtract(&a_A, &a_B, &d);
    return kyVec3d_Length(&d);
}
} // namespace

TEST_F(KdTargetEffectTest, TheSizePulsesBetween25And50ASecondEachWay)
{
    CPoint button("Button", {m_Camera.X, m_Camera.Y, m_Camera.Z - 100.0f});
    ASSERT_TRUE(m_Marker->SetTarget(&button, false));
    EXPECT_FLOAT_EQ(m_Marker->GetSize(), 25.0f);
    // 25 units in a second make 12.5 in half of one: 25 + 12.5 = 37.5.
    Run(500);
    EXPECT_NEAR(m_Marker->GetSize(), 37.5f, 1e-3f);
    Run(500);
    EXPECT_NEAR(m_Marker->GetSize(), 50.0f, 1e-3f);
    // The step that reaches a bound turns without shrinking.
    Run(1000);
    // One of the 100 steps is spent on the turn at 50, so 99 steps of 0.25 lead down to 25.25; the
    // tolerance allows for that one step.
    EXPECT_NEAR(m_Marker->GetSize(), 25.0f, 0.25f + 1e-3f);

    // The same target again changes nothing; a new one starts the pulse again.
    Run(200);
    // By now the size is well away from 25, so a restarted pulse could not pass for an unchanged
    // one.
    const float size = m_Marker->GetSize();
    EXPECT_FALSE(m_Marker->SetTarget(&button, false));
    EXPECT_FLOAT_EQ(m_Marker->GetSize(), size);
    EXPECT_FALSE(m_Marker->SetTarget(nullptr, false));
    // It stands exactly where the button stands, so the new pulse comes from the new object and
    // not from a new place.
    CPoint other("Other", button.GetPosition());
    EXPECT_TRUE(m_Marker->SetTarget(&other, false));
    EXPECT_FLOAT_EQ(m_Marker->GetSize(), 25.0f);
    m_Marker->Clear();
    EXPECT_FALSE(m_Marker->IsActive());
    EXPECT_TRUE(m_Marker->SetTarget(&other, false)) << "inactive: the same target is taken again";
}

TEST_F(KdTargetEffectTest, TheColourRunsRedUpGreenDownBlueUp)
{
    CPoint button("Button", {m_Camera.X, m_Camera.Y, m_Camera.Z - 100.0f});
    m_Marker->SetTarget(&button, false);
    // 235 / 700 s brings red from 20 to 255.
    Run(330, 10);
    // 33 steps of 7 give 20 + 231 = 251, just short of the bound; the next step would reach 258
    // and is cut to 255.
    EXPECT_NEAR(m_Marker->GetColor()[0], 20.0f + 700.0f * 0.33f, 1e-2f);
    Run(10, 10);
    EXPECT_FLOAT_EQ(m_Marker->GetColor()[0], 255.0f);
    Run(100, 10);
    EXPECT_FLOAT_EQ(m_Marker->GetColor()[0], 255.0f);
    // Green starts with a step of its own and does not inherit the 3 that red had too much: ten
    // steps of 7 take it from 255 to 185.
    EXPECT_NEAR(m_Marker->GetColor()[1], 255.0f - 70.0f, 1e-2f) << "green falls next";
    EXPECT_FLOAT_EQ(m_Marker->GetColor()[2], 20.0f);
    for (const kyLVertex& vertex : m_Marker->GetQuad())
        EXPECT_FLOAT_EQ(vertex.G, m_Marker->GetColor()[1]);
}

TEST_F(KdTargetEffectTest, AButtonMarkerStays10InFrontOfItAndNeverPassesTheCamera)
{
    const kyVec3d ahead{m_Camera.X, m_Camera.Y, m_Camera.Z - 100.0f};
    CPoint button("Button", ahead);
    m_Marker->SetTarget(&button, false);
    // One step is enough to place the marker. It also grows the size from 25 to 26, so the corners
    // lie 26 * 0.7071 = 18.38 from the centre.
    Run(40, 40);
    EXPECT_NEAR(Distance(m_Marker->GetPosition(), ahead), 10.0f, 1e-3f);
    EXPECT_NEAR(Distance(m_Marker->GetPosition(), m_Camera), 90.0f, 1e-3f);
    // The quad's corners lie half a size diagonal from the marker.
    for (const kyLVertex& vertex : m_Marker->GetQuad())
        EXPECT_NEAR(Distance({vertex.X, vertex.Y, vertex.Z}, m_Marker->GetPosition()),
                    m_Marker->GetSize() * std::sqrt(0.5f), 1e-3f);

    // A target 4 units from the camera: the marker stops at the camera, with a finite
    // square there.
    button.SetPosition({m_Camera.X, m_Camera.Y - 4.0f, m_Camera.Z});
    // The marker follows the moved button without a new SetTarget. Ten units toward the camera
    // from a target 4 away would end 6 behind it.
    Run(40, 40);
    EXPECT_NEAR(Distance(m_Marker->GetPosition(), m_Camera), 0.0f, 1e-4f);
    // With the marker on the camera the vector between them has no length, so there is no
    // direction to turn the square by; a division by that length would show up here as a corner
    // that is not finite.
    for (const kyLVertex& vertex : m_Marker->GetQuad())
        EXPECT_TRUE(std::isfinite(vertex.X) && std::isfinite(vertex.Y) && std::isfinite(vertex.Z));
}

TEST(KdVectorHelpers, MoveTowardsStopsAtTheGoalAndAZeroVectorHasNoPitch)
{
    const kyVec3d goal{10.0f, 0.0f, 0.0f};
    const kyVec3d near = KdMoveTowards({0.0f, 0.0f, 0.0f}, goal, 4.0f);
    EXPECT_FLOAT_EQ(near.X, 4.0f);
    // 25 is more than the 10 to the goal, so the result is the goal itself and not a point 15
    // beyond it.
    const kyVec3d past = KdMoveTowards({0.0f, 0.0f, 0.0f}, goal, 25.0f);
    EXPECT_FLOAT_EQ(past.X, 10.0f);
    EXPECT_FLOAT_EQ(KdGetPitch({0.0f, 0.0f, 0.0f}), 0.0f);
    // Equal parts up and along give a quarter of pi; straight down, with no horizontal part at
    // all, gives minus half of pi.
    EXPECT_NEAR(KdGetPitch({1.0f, 1.0f, 0.0f}), 0.7853982f, 1e-6f);
    EXPECT_NEAR(KdGetPitch({0.0f, -3.0f, 0.0f}), -1.5707964f, 1e-6f);
}
