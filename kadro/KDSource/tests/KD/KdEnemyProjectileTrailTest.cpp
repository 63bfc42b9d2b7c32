// The two enemy projectiles with more than a flight: the witch's homing magic ball and
// the mushroom with its trail.
#include "KdEnemyProjectiles.h"
#include "KdShotTest.h"
#include "KdWeaponMagicBall.h"

#include "WexTest.h"
#include "ZephActor.h"
#include "ZephEffectTexturedTrail.h"
#include "ZephSpriteParticle.h"

#include <cstdio>

namespace
{
// Adds to the shot tests' fixture the pictures that the ball, the mushroom and its trail load, and
// helpers to fire a ball and to measure how far it went.
class KdEnemyProjectileTrailTest : public kd_shot_test::CKdShotTest
{
protected:
    // Without gravity the velocity changes only by homing, so speeds and steps can be compared
    // with round numbers.
    static constexpr const char* NO_GRAVITY = "[KdMagicBall]\nGravity=0\n";

    void SetUp() override
    {
        CKdShotTest::SetUp();
        // A skip in the base's SetUp only leaves that function, so this one has to stop by itself
        // before it writes files.
        if (IsSkipped())
            return;
        using zeph_engine_test::BitmapFile;
        std::vector<std::string> names = {"mshTrailA.bmp", "mshTrail.bmp", "STrail.bmp",
                                          "STrail_a.bmp",  "Rocket.bmp",   "Rocket_a.bmp"};
        char name[32];
        // Six numbered frames for each projectile, every one with its alpha picture. The spelling
        // differs: "eball0_A.bmp" but "msh0a.bmp".
        for (int number = 0; number <= 5; ++number)
        {
            std::snprintf(name, sizeof(name), "eball%d.bmp", number);
            names.emplace_back(name);
            std::snprintf(name, sizeof(name), "eball%d_A.bmp", number);
            names.emplace_back(name);
            std::snprintf(name, sizeof(name), "msh%d.bmp", number);
            names.emplace_back(name);
            std::snprintf(name, sizeof(name), "msh%da.bmp", number);
            names.emplace_back(name);
        }
        // Plain grey squares will do, as the tests look at the bitmaps' names and not at their
        // pixels.
        for (const std::string& file : names)
            m_Game.WriteFile("Bitmaps/" + file, BitmapFile(4, 4, {200, 200, 200}));
    }

    // The ball gets the target's reference and not the actor itself, which lets a test delete the
    // target in mid-flight. The result is null if Fire sets no ball.
    CKdWeaponMagicBall* FireBall(const kyVec3d& a_Start, CZephActor& a_Target)
    {
        CKdWeaponMagicBall* ball = nullptr;
        CKdWeaponMagicBall::Fire(m_SubLevel, a_Start, a_Target.GetReference(), ball);
        return ball;
    }
    // The way from the first point to the second, a_To minus a_From.
    static kyVec3d Moved(const kyVec3d& a_From, const kyVec3d& a_To)
    {
        kyVec3d moved;
        kyVec3d_Subtract(&a_To, &a_From, &moved);
        return moved;
    }
};

TEST_F(KdEnemyProjectileTrailTest, AMagicBallFliesItsFirstStepBoundedThenTurnsAtItsInitialSpeed)
{
    m_Game.WriteFile(NORMAL_INI, NO_GRAVITY);
    // The target's position lies 300 along x; it is no shot target, so the ball flies on.
    CZephActor* target = AddTarget({200.0f, -60.0f, 64.0f}, true);
    target->SetCanBeShot(false, false);
    // The start is reckoned from where the target really stands. The next line then gives the
    // target the start's height and depth, so that the offset is exactly (300, 0, 0).
    const kyVec3d start{target->GetPosition().X - 300.0f, -60.0f, 64.0f};
    target->SetPosition({target->GetPosition().X, -60.0f, 64.0f});
    CKdWeaponMagicBall* ball = FireBall(start, *target);
    ASSERT_NE(ball, nullptr);
    // rfind with position 0 tests for a prefix; the number after the "#" is left open.
    EXPECT_EQ(ball->GetName().rfind("KdMagicBall#", 0), 0u);
    EXPECT_FALSE(ball->GetFiredByPlayer());
    // 300 x 250, bounded to 1000: 40 units in 40 ms.
    Frame(40);
    EXPECT_NEAR(Moved(start, ball->GetPosition()).X, 40.0f, 1e-3f);
    // Then straight at the centre at 250.
    const kyVec3d centre = target->GetCenter();
    // Taken after the first step, because the ball turns from its new place. It aims at the
    // target's centre, which need not be at the height of its position, so Y is the telling part
    // of the direction.
    kyVec3d toward = Moved(ball->GetPosition(), centre);
    kyVec3d_Normalize(&toward);
    EXPECT_NEAR(kyVec3d_Length(&ball->m_Velocity), 250.0f, 1e-3f);
    // Dividing by the speed of 250 gives the unit direction, to be compared with the normalized
    // way to the centre.
    EXPECT_NEAR(ball->m_Velocity.Y / 250.0f, toward.Y, 1e-4f);
    const kyVec3d before = ball->GetPosition();
    Frame(40);
    const kyVec3d step = Moved(before, ball->GetPosition());
    // 250 units per second for 0.04 s make 10 units.
    EXPECT_NEAR(kyVec3d_Length(&step), 10.0f, 1e-3f);
}

TEST_F(KdEnemyProjectileTrailTest, AMagicBallSagsUnderGravityAndKeepsItsCourseOnceItsTargetHasGone)
{
    // No settings are written here, so the default gravity applies.
    CZephActor* target = AddTarget({100.0f, -60.0f, 64.0f}, true);
    target->SetCanBeShot(false, false);
    CKdWeaponMagicBall* ball = FireBall({-100.0f, -60.0f, 64.0f}, *target);
    Frame(40);
    // The turned velocity, then 5 x 32 x 0.04 down in the next step.
    const kyVec3d turned = ball->m_Velocity;
    // The actor leaves the sub level before it is deleted, so that the next frame does not meet it
    // in the object list.
    m_SubLevel->RemoveGameObject(target);
    delete target;
    Frame(40);
    // An unchanged X shows that the ball no longer homes; only the fall of 6.4 is added to Y.
    EXPECT_NEAR(ball->m_Velocity.X, turned.X, 1e-4f);
    EXPECT_NEAR(ball->m_Velocity.Y, turned.Y - 6.4f, 1e-4f) << "not turned to the gone target";
}

TEST_F(KdEnemyProjectileTrailTest, AMagicBallNeedsATarget)
{
    CKdWeaponMagicBall* ball = nullptr;
    std::string message;
    // The failed assertion arrives as an exception. Were none thrown, the message would stay empty
    // and the comparison below would fail.
    try
    {
        CKdWeaponMagicBall::Fire(m_SubLevel, {0.0f, -60.0f, 64.0f}, CWexRCPointer<CZephObjectReference>(),
                                 ball);
    }
    catch (const CWexTestAssertion& assertion)
    {
        message = assertion.GetExpression();
    }
    EXPECT_EQ(message, "a_Target.IsNotNull()");
    // The check comes before the out parameter is set, so the caller's pointer is still null.
    EXPECT_EQ(ball, nullptr);
}

TEST_F(KdEnemyProjectileTrailTest, TheMushroomsTrailIsWhiteFadesIn350MsAndIs3Point2Wide)
{
    CKdWeaponProjectile* projectile = nullptr;
    // Projectile number 6 is the mushroom, as the cast below confirms.
    CKdWeaponProjectile::Fire(m_SubLevel, 6, {-100.0f, -60.0f, 64.0f}, {1.0f, 0.0f, 0.0f}, false, projectile);
    auto* mushroom = dynamic_cast<CKdWeaponMushroom*>(projectile);
    ASSERT_NE(mushroom, nullptr);
    EXPECT_EQ(mushroom->GetTrailParticle(), nullptr) << "made on the first frame";
    Frame(40);
    auto* particle = dynamic_cast<CZephSpriteParticle*>(mushroom->GetTrailParticle());
    ASSERT_NE(particle, nullptr);
    EXPECT_EQ(particle->GetName().rfind("SpriteProjectileParticle#", 0), 0u);
    EXPECT_TRUE(particle->TestSubLevel());
    const CZephEffectTexturedTrail* trail = particle->GetTexturedTrail();
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->GetName(), "projectile-trail");
    for (const float channel : {trail->m_Color.R, trail->m_Color.G, trail->m_Color.B, trail->m_Color.A})
        EXPECT_EQ(channel, 255.0f);
    EXPECT_EQ(trail->m_FadeTime, 350);
    // Measured from the middle line to one edge, so the whole trail is 6.4 across. The segment
    // length of 9.6 is three times this value.
    EXPECT_FLOAT_EQ(trail->GetHalfWidth(), 3.2f);
    EXPECT_FLOAT_EQ(trail->m_SegmentLength, 9.6f);
    ASSERT_TRUE(trail->GetBitmap().IsNotNull());
    EXPECT_EQ(trail->GetBitmap()->GetName(), "STrail.bmp");
    EXPECT_EQ(particle->m_SizeStartPercent, 70.0f);
    EXPECT_EQ(particle->m_AlphaEndPercent, 55.0f);
    // The particle follows the mushroom after every step.
    Frame(40);
    EXPECT_FLOAT_EQ(particle->GetPosition().X, mushroom->GetPosition().X);
    EXPECT_FLOAT_EQ(particle->GetPosition().Y, mushroom->GetPosition().Y);
}

TEST_F(KdEnemyProjectileTrailTest, TheTrailSettingsAndTheParticlesEnd)
{
    // 0.0004 s is 0.4 ms, which becomes 0 whole milliseconds; the trail must cope with a fade time
    // of 0.
    m_Game.WriteFile(NORMAL_INI, "[KdMushRoom]\nTrailRed=10\nTrailFadeTime=0.0004\n");
    CKdWeaponProjectile* projectile = nullptr;
    CKdWeaponProjectile::Fire(m_SubLevel, 6, {-100.0f, -60.0f, 64.0f}, {1.0f, 0.0f, 0.0f}, false, projectile);
    auto* mushroom = static_cast<CKdWeaponMushroom*>(projectile);
    Frame(40);
    CZephGO* particle = mushroom->GetTrailParticle();
    ASSERT_NE(particle, nullptr);
    const CZephEffectTexturedTrail* trail = static_cast<CZephSpriteParticle*>(particle)->GetTexturedTrail();
    EXPECT_EQ(trail->m_Color.R, 10.0f);
    EXPECT_EQ(trail->m_FadeTime, 0);
    // The mushroom going schedules the particle; a particle gone first is no fault.
    m_SubLevel->RemoveGameObject(mushroom);
    delete mushroom;
    // The particle is only marked for destruction and not yet deleted, so it can still be asked
    // here.
    EXPECT_TRUE(particle->GetScheduledForDestroy());

    // Fire overwrites the pointer, which still held the deleted mushroom.
    CKdWeaponProjectile::Fire(m_SubLevel, 6, {-100.0f, -60.0f, 64.0f}, {1.0f, 0.0f, 0.0f}, false, projectile);
    Frame(40);
    CZephGO* second = static_cast<CKdWeaponMushroom*>(projectile)->GetTrailParticle();
    ASSERT_NE(second, nullptr);
    // Now the other order: the particle goes while its mushroom is still flying.
    m_SubLevel->RemoveGameObject(second);
    delete second;
    // The getter gives null at once, so the mushroom keeps no dangling pointer.
    EXPECT_EQ(static_cast<CKdWeaponMushroom*>(projectile)->GetTrailParticle(), nullptr);
    Frame(40);
    // A further step with the particle gone runs through and makes no new one.
    EXPECT_EQ(static_cast<CKdWeaponMushroom*>(projectile)->GetTrailParticle(), nullptr);
}
} // namespace
