// The fire blast in the box room: its head, its launches and its ribbons.
#include "KdBlastEffect.h"
#include "KdEnemyEffectTest.h"

#include "crt/Rand.h"

namespace kd_enemy_effect_test
{
namespace
{
// The blast is driven by hand through Frame(), so each test decides to the millisecond when it
// moves, launches and ends.
class KdBlastEffectTest : public CKdEnemyEffectTest
{
protected:
    void SetUp() override
    {
        CKdEnemyEffectTest::SetUp();
        // A skip in the base fixture only returns from its own SetUp, so it is checked here before
        // the sub level is used.
        if (IsSkipped())
            return;
        m_Blast = new CKdBlastEffect(CZephGO::MakeNumberedName("GargoyleBlast"));
        m_SubLevel->AddGameObject(m_Blast);
    }

    // A frame at Now() + a_Step, the clock moved along.
    void Frame(int a_Step)
    {
        // The clock moves before the call, so the blast sees the new time together with the step
        // that led to it. Frame(0) right after Start() gives it a first call with no time passed.
        Now() += a_Step;
        m_Blast->OnFrameCall(static_cast<int>(Now()), a_Step);
    }

    // Counts over all slots, since a live particle may sit in any of them.
    int LiveParticles() const
    {
        int live = 0;
        for (int slot = 0; slot < CKdBlastEffect::NR_PARTICLES; ++slot)
            live += m_Blast->GetParticle(slot).m_Alive ? 1 : 0;
        return live;
    }

    CKdBlastEffect* m_Blast = nullptr;
};
} // namespace

TEST_F(KdBlastEffectTest, TheHeadTravelsEvenlyToTheEndPlusTheDrift)
{
    // The drift is added to the end point: (60, -100, 64) with (0, 10, -20) ends at (60, -90, 44),
    // and half way the head is at (0, -95, 54).
    const struct
    {
        kyVec3d m_Drift;
        kyVec3d m_Last;
    } cases[] = {{V(0, 0, 0), V(60, -100, 64)}, {V(0, 10, -20), V(60, -90, 44)}};
    for (const auto& c : cases)
    {
        ASSERT_TRUE(m_Blast->Start(V(-60, -100, 64), V(60, -100, 64), 1000, c.m_Drift));
        // A refused start must leave the running blast as it was, so the position is compared with
        // the first start point.
        EXPECT_FALSE(m_Blast->Start(V(0, 0, 0), V(1, 1, 1), 50, c.m_Drift)) << "one blast at a time";
        EXPECT_EQ(Distance(m_Blast->GetPosition(), V(-60, -100, 64)), 0.0f) << "nothing changed";
        Frame(0);
        Frame(500);
        const kyVec3d half = {(-60 + c.m_Last.X) / 2, (-100 + c.m_Last.Y) / 2, (64 + c.m_Last.Z) / 2};
        EXPECT_NEAR(Distance(m_Blast->GetPosition(), half), 0.0f, 1e-3f);
        Frame(500);
        EXPECT_NEAR(Distance(m_Blast->GetPosition(), c.m_Last), 0.0f, 1e-3f);
        // At exactly 1000 ms the head is on its end point and the blast still runs; one more
        // millisecond ends it. The same object then starts again for the second case.
        EXPECT_TRUE(m_Blast->GetEnabled());
        Frame(1);
        EXPECT_FALSE(m_Blast->GetEnabled());
        EXPECT_EQ(LiveParticles(), 0) << "every particle ends with the blast";
    }
}

TEST_F(KdBlastEffectTest, AParticleLeavesTheHeadEveryFiftyMillisecondsWithARandomSpread)
{
    // In the second case the end equals the start, so there is no direction and only the spread is
    // left in the velocity.
    const struct
    {
        kyVec3d m_End;
        kyVec3d m_Direction;
    } cases[] = {{V(60, -100, 64), V(1, 0, 0)}, {V(-60, -100, 64), V(0, 0, 0)}};
    for (const auto& c : cases)
    {
        ASSERT_TRUE(m_Blast->Start(V(-60, -100, 64), c.m_End, 3000, V(0, 0, 0)));
        Frame(0);
        Frame(50);
        // The interval has to be exceeded, not just reached: 50 ms launch nothing, and 51 ms
        // launch the first particle.
        EXPECT_EQ(LiveParticles(), 0) << "not before one launch interval";
        // The generator is seeded twice, once to read the draw here and once so that the blast
        // draws the same number. The spread d runs from -15 to just under 15; a draw of 5000 gives
        // 0.
        crt::srand(77);
        const float d = static_cast<float>(crt::rand() % 10000) * 0.003f - 15.0f;
        crt::srand(77);
        Frame(1);
        ASSERT_EQ(LiveParticles(), 1);
        const CKdParticle& first = m_Blast->GetParticle(0);
        // The launch velocity is 20 along the direction plus (-d, 15, d). With d = 3 and a
        // direction along X that is (17, 15, 3).
        EXPECT_NEAR(Distance(first.m_Velocity, V(20 * c.m_Direction.X - d, 20 * c.m_Direction.Y + 15,
                                                 20 * c.m_Direction.Z + d)),
                    0.0f, 0.2f)
            << "one step of the launch speed later";
        // The interval runs from the frame after a launch: one launch every 70 ms.
        for (int frame = 0; frame < 100 && LiveParticles() < 15; ++frame)
            Frame(10);
        // With 10 ms frames, one frame restarts the interval, five reach 50 ms and the seventh
        // exceeds it. The 14 launches after the first thus take 98 frames, within the limit of
        // 100.
        EXPECT_EQ(LiveParticles(), 15);
        for (int frame = 0; frame < 7; ++frame)
            Frame(10);
        // The fraction counts down from 1, so a value near 1 in slot 0 means a new particle: the
        // sixteenth launch has come round to the first slot.
        EXPECT_GT(first.m_LifeTimer.GetFraction(), 0.99f) << "slot 0 relaunched from the head";
        Frame(3000);
        EXPECT_FALSE(m_Blast->GetEnabled());
    }
}

TEST_F(KdBlastEffectTest, EveryRibbonFacesTheCameraAndTapersFromTheParticleToTheHead)
{
    const kyVec3d camera = V(0, -60, 120);
    ASSERT_TRUE(m_Blast->Start(V(-60, -100, 64), V(60, -100, 64), 1000, V(0, 0, 0)));
    Frame(0);
    // These 240 ms are enough for launches at 60, 140 and 220 ms, so slots 0 and 1 are both in
    // use.
    for (int frame = 0; frame < 12; ++frame)
        Frame(20);
    ASSERT_GE(LiveParticles(), 2);
    const kyVec3d head = m_Blast->GetPosition();
    for (int slot = 0; slot < 2; ++slot)
    {
        const CKdParticle& particle = m_Blast->GetParticle(slot);
        const std::array<kyLVertex, 4> ribbon = m_Blast->BuildRibbon(particle, camera);
        // Vertices 0 and 1 are the edge at the particle, 2 and 3 the edge at the head. The middle
        // of the first edge must be the particle's position.
        const kyVec3d tail = V((ribbon[0].X + ribbon[1].X) / 2, (ribbon[0].Y + ribbon[1].Y) / 2,
                               (ribbon[0].Z + ribbon[1].Z) / 2);
        EXPECT_NEAR(Distance(tail, particle.m_Position), 0.0f, 1e-3f) << slot;
        kyVec3d across = V(ribbon[1].X - ribbon[0].X, ribbon[1].Y - ribbon[0].Y, ribbon[1].Z - ribbon[0].Z);
        const float f = particle.m_LifeTimer.GetFraction();
        // The ribbon widens as the particle ages: 20 across when fresh (f = 1), 40 at the end of
        // its life (f = 0). At the head that makes 5 and 10.
        EXPECT_NEAR(kyVec3d_Length(&across), 2.0f * (20.0f * (1.0f - f) + 10.0f * f), 1e-3f) << slot;
        EXPECT_NEAR(
            Distance(V(ribbon[2].X, ribbon[2].Y, ribbon[2].Z), V(ribbon[3].X, ribbon[3].Y, ribbon[3].Z)),
            kyVec3d_Length(&across) * 0.25f, 1e-3f)
            << "a quarter as wide at the head";
        // Normalized only now, since the width checks above need the real length.
        kyVec3d_Normalize(&across);
        kyVec3d along;
        kyVec3d_Subtract(&particle.m_Position, &head, &along);
        kyVec3d view;
        kyVec3d_Subtract(&camera, &head, &view);
        // An edge at right angles both to the ribbon's own line and to the line from head to
        // camera turns the flat side to the camera.
        EXPECT_NEAR(kyVec3d_DotProduct(&across, &along), 0.0f, 1e-3f) << slot;
        EXPECT_NEAR(kyVec3d_DotProduct(&across, &view), 0.0f, 1e-3f)
            << "slot " << slot << " faces the camera";
        EXPECT_EQ(ribbon[0].G, 25.0f);
        EXPECT_EQ(ribbon[3].G, 251.0f);
        EXPECT_EQ(ribbon[2].A, static_cast<float>(particle.GetAlpha()));
    }
    m_Blast->OnRender();
    // Each live particle gives one polygon, and the head adds none of its own.
    EXPECT_EQ(static_cast<int>(TakeOneFramePolys().size()), LiveParticles());
}
} // namespace kd_enemy_effect_test
