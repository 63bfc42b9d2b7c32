// The vanish swirl under an enemy in the box room, whose floor lies at y -128.
#include "KdVanishEffect.h"
#include "KdEnemyEffectTest.h"

namespace kd_enemy_effect_test
{
namespace
{
constexpr float GROUND = -128.0f;

// One swirl and one enemy, 28 units above the ground, are shared by the helpers. The swirl runs
// just when it has measured itself near the camera, so starting and measuring go together here.
class KdVanishEffectTest : public CKdEnemyEffectTest
{
protected:
    void SetUp() override
    {
        CKdEnemyEffectTest::SetUp();
        if (IsSkipped())
            return;
        m_Vanish = new CKdVanishEffect(CZephGO::MakeNumberedName("Vanish"));
        m_SubLevel->AddGameObject(m_Vanish);
        m_Enemy = AddEnemy(V(0.0f, -100.0f, 64.0f));
    }

    // Starts the swirl and makes it see the camera.
    void Start(CZephGO* a_Object, int a_Mode)
    {
        ASSERT_TRUE(m_Vanish->Start(a_Object, a_Mode));
        MeasureNearCamera(*m_Vanish);
    }

    void Frame(int a_Step)
    {
        // The clock moves first, so that the time passed to the swirl and the one it may read from
        // the clock agree.
        Now() += a_Step;
        m_Vanish->OnFrameCall(static_cast<int>(Now()), a_Step);
    }

    CKdVanishEffect* m_Vanish = nullptr;
    CKdEnemyDouble* m_Enemy = nullptr;
};
} // namespace

TEST_F(KdVanishEffectTest, TheModesRunBetweenTheGroundAndAboveIt)
{
    const struct
    {
        int m_Mode;
        float m_From;
        float m_To;
        float m_RadiusEnd;
        float m_AlphaEnd;
        float m_AngularSpeed;
    } cases[] = {{CKdVanishEffect::MODE_SINK, GROUND + 75, GROUND, 0.1f, 100.0f, 12.5f},
                 {CKdVanishEffect::MODE_RISE, GROUND, GROUND + 50, 30.0f, 35.0f, 18.5f}};
    for (const auto& c : cases)
    {
        Start(m_Enemy, c.m_Mode);
        EXPECT_NEAR(m_Vanish->GetFrom().Y, c.m_From, 1e-3f) << c.m_Mode;
        EXPECT_NEAR(m_Vanish->GetTo().Y, c.m_To, 1e-3f) << c.m_Mode;
        EXPECT_EQ(m_Vanish->GetFrom().X, 0.0f);
        const CKdParticle& particle = m_Vanish->GetParticle(7);
        EXPECT_EQ(particle.m_RadiusEnd, c.m_RadiusEnd);
        EXPECT_EQ(particle.m_AlphaEnd, c.m_AlphaEnd);
        EXPECT_EQ(particle.m_AngularSpeed, c.m_AngularSpeed);
        // The angle is a full turn divided by 15, the number of particles, so number 7 starts at
        // 2.932.
        EXPECT_NEAR(particle.m_StartAngle, 7 * 0.41887903f, 1e-5f);
        // Ends this run, so that the next mode starts from rest and not as a change during a
        // running swirl.
        m_Vanish->SetEnabled(false);
    }
}

TEST_F(KdVanishEffectTest, TheSwirlRisesWideningAsItsParticlesLaunchOneAfterAnother)
{
    Start(m_Enemy, CKdVanishEffect::MODE_RISE);
    // A frame of no length makes the first check at time 0, from which the first wait is counted.
    Frame(0);
    std::vector<int> launched;
    for (int frame = 0; frame < 4; ++frame)
    {
        Frame(10);
        launched.push_back(m_Vanish->GetLaunched());
    }
    // The 19 ms are over at the 20 ms frame, which launches one particle. The next wait begins at
    // the check after it, at 30, and ends at 49, so the frame at 40 launches nothing.
    EXPECT_EQ(launched, (std::vector<int>{0, 1, 1, 1})) << "19 ms from the first check, then from the next";
    for (int frame = 0; frame < 50; ++frame)
        Frame(10);
    const CKdParticle& first = m_Vanish->GetParticle(0);
    ASSERT_TRUE(first.m_Alive);
    EXPECT_GT(first.m_Position.Y, GROUND + 10.0f) << "its anchor travels up";
    EXPECT_LT(first.m_Position.Y, GROUND + 50.0f);
    // The limit of 300 frames makes a swirl that never ends fail the checks below instead of
    // hanging the test.
    for (int frame = 0; frame < 300 && m_Vanish->GetEnabled(); ++frame)
        Frame(10);
    EXPECT_EQ(m_Vanish->GetLaunched(), 15);
    EXPECT_FALSE(m_Vanish->GetEnabled()) << "off once the last particle died";
}

TEST_F(KdVanishEffectTest, OverAVoidTheObjectsOwnPositionIsTheGround)
{
    // Far outside the room nothing lies below the enemy, so its own height of 0 takes the ground's
    // place and the rise ends at 50.
    m_Enemy->SetPosition(V(1000.0f, 0.0f, 64.0f));
    Start(m_Enemy, CKdVanishEffect::MODE_RISE);
    EXPECT_EQ(m_Vanish->GetFrom().Y, 0.0f);
    EXPECT_EQ(m_Vanish->GetTo().Y, 50.0f);
}

TEST_F(KdVanishEffectTest, AStartNeedsAnActorAndANewModeWhileRunning)
{
    EXPECT_FALSE(m_Vanish->Start(nullptr, 0));
    Start(m_Enemy, CKdVanishEffect::MODE_SINK);
    Frame(0);
    Frame(40);
    // The refusal leaves the running swirl as it was: its one launched particle is still counted,
    // while the restart below sets the count back to 0.
    EXPECT_FALSE(m_Vanish->Start(m_Enemy, CKdVanishEffect::MODE_SINK));
    EXPECT_EQ(m_Vanish->GetLaunched(), 1);
    EXPECT_TRUE(m_Vanish->Start(m_Enemy, CKdVanishEffect::MODE_RISE)) << "the other mode restarts";
    EXPECT_EQ(m_Vanish->GetLaunched(), 0);
    m_Vanish->SetEnabled(false);
    // A game object but no actor. Unlike null, which is answered with false, it fails an
    // assertion.
    kd_hero_test::CPoint point("Point", V(0.0f, -100.0f, 64.0f));
    EXPECT_WEXASSERT(m_Vanish->Start(&point, 0), "actor != 0");
}

TEST_F(KdVanishEffectTest, FarFromTheCameraTheSwirlStandsStillAndIsNotDrawn)
{
    PlaceCamera(V(100000.0f, 0.0f, 0.0f));
    Start(m_Enemy, CKdVanishEffect::MODE_SINK);
    // 400 ms would be time for several launches if the swirl were running.
    for (int frame = 0; frame < 10; ++frame)
        Frame(40);
    EXPECT_EQ(m_Vanish->GetLaunched(), 0);
    m_Vanish->OnRender();
    EXPECT_TRUE(TakeOneFramePolys().empty());

    PlaceCamera(V(0.0f, -60.0f, 120.0f));
    // The camera has moved, so the swirl has to measure again; otherwise it would go on with its
    // earlier result and stay still.
    MeasureNearCamera(*m_Vanish);
    for (int frame = 0; frame < 10; ++frame)
        Frame(40);
    m_Vanish->OnRender();
    const std::vector<kyUserPoly> polys = TakeOneFramePolys();
    ASSERT_FALSE(polys.empty());
    // No particle has died after 400 ms, so the launched ones are also the living ones, with one
    // polygon apiece.
    EXPECT_EQ(static_cast<int>(polys.size()), m_Vanish->GetLaunched()) << "each live particle, in order";
    EXPECT_EQ(polys[0].Verts[0].B, 255.0f);
    EXPECT_EQ(polys[0].Verts[0].A, static_cast<float>(m_Vanish->GetParticle(0).GetAlpha()));
}
} // namespace kd_enemy_effect_test
