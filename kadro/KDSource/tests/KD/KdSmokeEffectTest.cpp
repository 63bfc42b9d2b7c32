// The smoke of a dying enemy and its score picture, in the box room.
#include "KdSmokeEffect.h"
#include "KdEnemyEffectTest.h"

#include "ActorFiles.h"
#include "ZephBitmapMgr.h"

namespace kd_enemy_effect_test
{
namespace
{
// A smoke effect is started on an enemy double and stepped by a clock that the tests move by hand.
// The checks follow it from an accepted start, through the paths of the puffs and the growing,
// fading score picture, to its end and the polygons it draws. The fixture shares one smoke in the
// sub level and one enemy. Tests that go through a table of cases make a smoke of their own per
// row, because a running effect refuses a second start.
constexpr float SMOKE_RED = 211.0f;

class KdSmokeEffectTest : public CKdEnemyEffectTest
{
protected:
    void SetUp() override
    {
        CKdEnemyEffectTest::SetUp();
        if (IsSkipped())
            return;
        m_Smoke = new CKdSmokeEffect(CZephGO::MakeNumberedName("Smoke"));
        m_SubLevel->AddGameObject(m_Smoke);
        m_Enemy = AddEnemy(V(0.0f, -100.0f, 64.0f));
    }

    // Frames a_Step ms apart from Now() on, the clock moved along.
    void RunSmoke(int a_Count, int a_Step = 40)
    {
        for (int frame = 0; frame < a_Count; ++frame)
        {
            // The clock moves before the call, so the effect sees the time at the end of the step.
            // RunSmoke(1, 750) is thus one long frame, not many short ones.
            Now() += a_Step;
            m_Smoke->OnFrameCall(static_cast<int>(Now()), a_Step);
        }
    }

    CKdSmokeEffect* m_Smoke = nullptr;
    CKdEnemyDouble* m_Enemy = nullptr;
};
} // namespace

TEST_F(KdSmokeEffectTest, AStartNeedsABodyAndAnIdleEffect)
{
    EXPECT_FALSE(m_Smoke->Start(nullptr, 1));
    EXPECT_FALSE(m_Smoke->GetEnabled());
    EXPECT_TRUE(m_Smoke->Start(m_Enemy, 1));
    EXPECT_TRUE(m_Smoke->GetEnabled());
    const kyVec3d centre = m_Enemy->GetCenter();
    EXPECT_EQ(Distance(m_Smoke->GetPosition(), centre), 0.0f);
    // Moving the enemy tells a refused start from a restart: the smoke has to stay at the old
    // centre and keep index 1, although the second call passes 2.
    m_Enemy->SetPosition(V(50.0f, -100.0f, 64.0f));
    EXPECT_FALSE(m_Smoke->Start(m_Enemy, 2)) << "still running";
    EXPECT_EQ(Distance(m_Smoke->GetPosition(), centre), 0.0f);
    EXPECT_EQ(m_Smoke->GetScoreIndex(), 1);
}

TEST_F(KdSmokeEffectTest, PuffsLeaveAlongEverySecondBoneAndUpwardWithoutABoneDirection)
{
    // Five bones: the puffs take bones 0, 2, 0, 2, ... (bone 4 is never reached).
    actorfiles::Actor actor = actorfiles::SampleActor();
    // Lengths 2 and 3 are chosen to differ from 1: the expected directions are (0, 0, 1) and (1,
    // 0, 0), so a bone's length must not change how far or fast a puff goes.
    actor.Body.Bones[0].Translation = {0, 0, 2};
    actor.Body.Bones[2].Translation = {3, 0, 0};
    for (int extra = 0; extra < 2; ++extra)
    {
        // The bone is copied before push_back, which may move the vector's storage. Two copies of
        // bone 2 bring the body to five bones.
        motionfiles::BodyBone bone = actor.Body.Bones[2];
        bone.Name = "Extra" + std::to_string(extra);
        bone.Parent = 2;
        actor.Body.Bones.push_back(bone);
    }
    // The file has to exist before the double below is made from its name.
    m_Game.WriteFile("Actors/Five.act", actorfiles::WriteActor(actor));
    auto* fiveBones = new CKdEnemyDouble(CZephGO::MakeNumberedName("Enemy"), "Five.act");
    m_SubLevel->AddGameObject(fiveBones);
    fiveBones->SetPosition(V(0.0f, -100.0f, 64.0f));

    const struct
    {
        CKdEnemyDouble* m_Body;
        kyVec3d m_Even;
        // The second row's enemy gives no usable bone direction, so its even and odd puffs both go
        // straight up.
        kyVec3d m_Odd;
    } cases[] = {{fiveBones, V(0, 0, 1), V(1, 0, 0)}, {m_Enemy, V(0, 1, 0), V(0, 1, 0)}};
    for (const auto& c : cases)
    {
        CKdSmokeEffect smoke("Puffs");
        ASSERT_TRUE(smoke.Start(c.m_Body, -1));
        const kyVec3d centre = c.m_Body->GetCenter();
        for (int index = 0; index < CKdSmokeEffect::NR_PARTICLES; ++index)
        {
            const CKdParticle& particle = smoke.GetParticle(index);
            const kyVec3d& d = index % 2 == 0 ? c.m_Even : c.m_Odd;
            EXPECT_TRUE(particle.m_Alive);
            EXPECT_NEAR(Distance(particle.m_Position,
                                 V(centre.X + 20 * d.X, centre.Y + 20 * d.Y, centre.Z + 20 * d.Z)),
                        0.0f, 1e-4f)
                << index;
            // Speed grows with the index: puff 0 stands still, puff 3 of the five-boned body
            // starts 20 units along X with speed 1.5, and puff 14 leaves with 7.
            const float speed = static_cast<float>(index) * 0.5f;
            EXPECT_NEAR(Distance(particle.m_Velocity, V(speed * d.X, speed * d.Y, speed * d.Z)), 0.0f, 1e-4f)
                << index;
        }
        smoke.SetEnabled(false);
    }
}

TEST_F(KdSmokeEffectTest, TheScorePictureShowsForIndexesZeroToFourAndRisesFadingForOneAndAHalfSeconds)
{
    const struct
    {
        int m_Index;
        // The rows take both ends of the valid range and the first value beyond each; an index
        // outside it is kept as -1, meaning no picture.
        int m_Shown;
    } cases[] = {{0, 0}, {4, 4}, {-1, -1}, {5, -1}};
    for (const auto& c : cases)
    {
        CKdSmokeEffect smoke("Score");
        ASSERT_TRUE(smoke.Start(m_Enemy, c.m_Index));
        EXPECT_EQ(smoke.GetScoreIndex(), c.m_Shown) << c.m_Index;
        EXPECT_TRUE(smoke.GetParticle(0).m_Alive) << "the smoke plays whatever the index";
        smoke.SetEnabled(false);
    }

    ASSERT_TRUE(m_Smoke->Start(m_Enemy, 3));
    const kyVec3d centre = m_Smoke->GetPosition();
    RunSmoke(1);
    // First check: the picture is small, low and nearly opaque.
    const auto& quad = m_Smoke->GetScoreQuad();
    // The expected values fit a progress that starts at 0.1, not 0: alpha is (1 - 0.1) x 255, the
    // rise 0.1 x 75 = 7.5 and the half size 0.1 x 20 = 2.
    EXPECT_FLOAT_EQ(quad[0].A, 0.9f * 255.0f);
    EXPECT_NEAR((quad[0].Y + quad[3].Y) / 2.0f, centre.Y + 7.5f, 1e-3f);
    EXPECT_NEAR(quad[0].Y - quad[3].Y, 1.0f + 2.0f * 2.0f, 1e-3f) << "half size 2";
    RunSmoke(1, 750);
    // Progress runs from 0.1 to 1 in 1500 ms, counted from the first frame call and not from
    // Start: 0.1 + 0.9 x 750 / 1500 = 0.55. The quad is a reference, so it shows the new corners
    // without being fetched again.
    EXPECT_NEAR(quad[0].A, (1.0f - 0.55f) * 255.0f, 0.5f) << "half way";
    EXPECT_NEAR((quad[0].Y + quad[3].Y) / 2.0f, centre.Y + 0.55f * 75.0f, 1e-2f);
    // That makes 1501 ms since the first check, just past the end. The index is cleared, but the
    // corners keep their last values: full size and alpha 0.
    RunSmoke(1, 751);
    EXPECT_EQ(m_Smoke->GetScoreIndex(), -1);
    EXPECT_NEAR(quad[0].Y - quad[3].Y, 1.0f + 2.0f * 20.0f, 1e-3f) << "the last quad at full size";
    EXPECT_FLOAT_EQ(quad[0].A, 0.0f);
}

TEST_F(KdSmokeEffectTest, TheSmokeEndsAfterSevenSecondsAlsoFarFromTheCamera)
{
    PlaceCamera(V(100000.0f, 0.0f, 0.0f));
    ASSERT_TRUE(m_Smoke->Start(m_Enemy, 1));
    MeasureNearCamera(*m_Smoke);
    // Puff 14 is the fastest one; its place is copied here because the frames below move it.
    const kyVec3d start = m_Smoke->GetParticle(14).m_Position;
    RunSmoke(1);
    m_Smoke->OnRender();
    EXPECT_TRUE(TakeOneFramePolys().empty()) << "nothing drawn far away";
    // This is 175 frames, exactly 7000 ms after the first frame call, and the smoke still runs. It
    // ends only when a later frame goes beyond that. The puffs keep moving although nothing is
    // drawn.
    RunSmoke(7000 / 40);
    EXPECT_TRUE(m_Smoke->GetEnabled());
    EXPECT_GT(m_Smoke->GetParticle(14).m_Position.Y, start.Y + 20.0f) << "the puffs rose";
    RunSmoke(2);
    EXPECT_FALSE(m_Smoke->GetEnabled());
    EXPECT_TRUE(m_Smoke->Start(m_Enemy, 1)) << "a later start reuses the particles";
}

TEST_F(KdSmokeEffectTest, EachLivePuffAndThePictureAreDrawnFacingTheCamera)
{
    ASSERT_TRUE(m_Smoke->Start(m_Enemy, 2));
    MeasureNearCamera(*m_Smoke);
    RunSmoke(1);
    m_Smoke->OnRender();
    const std::vector<kyUserPoly> polys = TakeOneFramePolys();
    // Fifteen puffs and one score picture, which is there because index 2 is valid.
    ASSERT_EQ(polys.size(), 16u);
    for (int index = 0; index < 15; ++index)
    {
        const kyUserPoly& poly = polys[static_cast<size_t>(index)];
        EXPECT_EQ(poly.NumVerts, 4);
        EXPECT_EQ(poly.Flags, 1);
        EXPECT_EQ(poly.Verts[0].R, SMOKE_RED);
        EXPECT_EQ(poly.Verts[0].A, static_cast<float>(m_Smoke->GetParticle(index).GetAlpha()));
        // A fresh puff is 20 across.
        EXPECT_NEAR(Distance(V(poly.Verts[0].X, poly.Verts[0].Y, poly.Verts[0].Z),
                             V(poly.Verts[2].X, poly.Verts[2].Y, poly.Verts[2].Z)),
                    std::sqrt(2.0f) * 2.0f * 20.0f, 2.0f);
    }
    EXPECT_EQ(polys[15].Verts[1].X, m_Smoke->GetScoreQuad()[1].X) << "the picture last";
}

TEST_F(KdSmokeEffectTest, AFacingQuadTurnsToTheCameraAndOverWhenSeenFromAbove)
{
    const struct
    {
        // Corner 0 lies 10 units out along both sides of the quad, then shifts by -0.5 in X and
        // +0.5 in Y: 10 and -10 become 9.5 and -9.5. The flip mirrors X, giving -10.5. A camera
        // only 1 unit higher turns the quad over, so X and Y both change sign before the shift:
        // -10.5 and 10.5.
        kyVec3d m_Camera;
        bool m_Flip;
        kyVec3d m_Corner0;
    } cases[] = {{V(0, 0, 100), false, V(9.5f, -9.5f, 0)},
                 {V(0, 0, 100), true, V(-10.5f, -9.5f, 0)},
                 {V(0, 1, 100), false, V(-10.5f, 10.5f, -0.1f)},
                 {V(0, 100, 0), false, V(9.5f, 0.5f, 10.0f)}};
    for (const auto& c : cases)
    {
        std::array<kyLVertex, 4> quad{};
        CKdSmokeEffect::BuildFacingQuad(quad, V(0, 0, 0), c.m_Camera, c.m_Flip, 10.0f, 10.0f);
        EXPECT_NEAR(Distance(V(quad[0].X, quad[0].Y, quad[0].Z), c.m_Corner0), 0.0f, 0.01f)
            << c.m_Camera.Y << " " << c.m_Flip;
        // The picture coordinates stay with the corner's index in each row; flipping or turning
        // over moves only the corners in space.
        const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_EQ(quad[static_cast<size_t>(i)].U, uv[i][0]);
            EXPECT_EQ(quad[static_cast<size_t>(i)].V, uv[i][1]);
        }
    }
}

TEST_F(KdSmokeEffectTest, EnteringASubLevelRegistersEveryPicture)
{
    // No effect is started here: entering the sub level has to be enough. The two score names are
    // the ends of the range 0 to 4.
    for (const char* name : {"strail.bmp", "score0.bmp", "score4.bmp"})
        EXPECT_TRUE(m_SubLevel->GetBitmapHasBeenAdded(
            CZephEngine::Instance()->GetBitmapMgr()->GetOrAddBitmapFromFile(name)))
            << name;
}
} // namespace kd_enemy_effect_test
