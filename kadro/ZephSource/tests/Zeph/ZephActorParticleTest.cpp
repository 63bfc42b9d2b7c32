// Actor particles fall, drag, bounce off the room's floor wall, come to rest after more
// than ten slow bounces, lie flat, fade for two seconds and go.
#include "ZephEffectsTest.h"

#include "ZephActorParticle.h"

#include "crt/Rand.h"

#include <gtest/gtest.h>

#include <numbers>

namespace
{
// Y 0 leaves 128 units to fall to the floor wall.
constexpr kyVec3d MODULE_START{60.0f, 0.0f, 64.0f};

// Drives single particles by hand through OnFrameCall or Move, with times chosen by the test, so
// flight, rest and removal can be checked to the millisecond.
class ZephActorParticleTest : public CZephEffectsTest
{
protected:
    // A particle of an actor file whose section "Particle" holds a_Ini, at the start.
    CZephActorParticle* AddParticle(const std::string& a_Name, const std::string& a_Ini)
    {
        // The settings must be on disk before the particle is made. They are cached by actor name,
        // so particles with different settings in one test need different names.
        WriteSettings(a_Name, "[Actor]\nActorDefName=Figure\n[Particle]\n" + a_Ini);
        auto* particle = new CZephActorParticle("", a_Name + ".act");
        particle->SetPosition(MODULE_START);
        particle->SetEnabled(true);
        m_SubLevel->AddGameObject(particle);
        return particle;
    }
};
} // namespace

TEST_F(ZephActorParticleTest, BouncesComeToRestAfterTenThenFadeTwoSecondsAndGo)
{
    CZephActorParticle* particle =
        AddParticle("Bouncy", "ParticleMinLifeTimeSeconds=60\nParticleMaxLifeTimeSeconds=60\n");
    EXPECT_EQ(particle->GetName().rfind("Bouncy.act#", 0), 0u);
    // The particle is in the sublevel, yet a search by its name doesn't find it.
    EXPECT_EQ(m_SubLevel->FindGameObject(particle->GetName()), nullptr);
    particle->Launch(true, true);
    EXPECT_EQ(particle->GetParticleLifeTime().GetLifeTime(), 60000);
    int now = 1000;
    int bounces = 0;
    // The time limit ends the loop for a particle that keeps moving; the assertion after it then
    // fails instead of the test hanging.
    while (particle->GetIsMoving() && now < 60000)
    {
        // Taken before the frame, so after the loop it holds the count from before the last step:
        // at least 10 there and more than 10 afterwards.
        bounces = particle->GetBounceCount();
        particle->OnFrameCall(now, 16);
        now += 16;
        // Never below the floor wall at Y -128.
        ASSERT_GT(particle->GetPosition().Y, -128.0f) << now;
    }
    ASSERT_FALSE(particle->GetIsMoving());
    EXPECT_GE(bounces, 10);
    EXPECT_GT(particle->GetBounceCount(), 10);
    EXPECT_LT(kyVec3d_Length(&particle->m_Velocity), 100.0f);
    // Lying flat: a quarter turn about X, a random heading.
    EXPECT_NEAR(particle->GetRotation().X, -std::numbers::pi_v<float> / 2.0f, 1e-5f);
    EXPECT_TRUE(particle->GetIsFading());
    EXPECT_EQ(particle->GetParticleLifeTime().GetLifeTime(), CZephActorParticle::FADE_TIME);

    const kyVec3d resting = particle->GetPosition();
    // The fade time counts from this first frame after coming to rest. 1000 ms later half of it is
    // gone and alpha is 255 / 2 = 127.5; at exactly 2000 ms the particle still exists, and at 2001
    // it is scheduled to go.
    particle->OnFrameCall(now, 16);
    particle->OnFrameCall(now + 1000, 1000);
    EXPECT_NEAR(particle->GetAlpha(), 127.5f, 0.5f);
    EXPECT_FLOAT_EQ(particle->GetPosition().Y, resting.Y);
    particle->OnFrameCall(now + 2000, 1000);
    EXPECT_FALSE(particle->GetScheduledForDestroy());
    particle->OnFrameCall(now + 2001, 1);
    EXPECT_TRUE(particle->GetScheduledForDestroy());
}

TEST_F(ZephActorParticleTest, UnlimitedLifeRestsForEverWithoutFading)
{
    CZephActorParticle* particle = AddParticle("Stone", "ParticleMustRotate=0\n");
    particle->Launch(false, true);
    EXPECT_EQ(particle->GetRotationSpeed().X, 0.0f);
    int now = 1000;
    while (particle->GetIsMoving() && now < 60000)
    {
        particle->OnFrameCall(now, 16);
        now += 16;
    }
    ASSERT_FALSE(particle->GetIsMoving());
    EXPECT_FALSE(particle->GetIsFading());
    // A jump far ahead in time: without life time keys in the settings, age alone doesn't remove
    // the particle.
    particle->OnFrameCall(900000, 16);
    EXPECT_FALSE(particle->GetScheduledForDestroy());
    EXPECT_FLOAT_EQ(particle->GetAlpha(), 255.0f);
}

TEST_F(ZephActorParticleTest, AirDragAndGravityWithoutCollision)
{
    struct Row
    {
        const char* m_Name;
        const char* m_Ini;
        int m_Elapsed;
        kyVec3d m_Velocity;
    };
    // A friction of 1 means no drag. Gravity gives 313.6 x 0.5 = 156.8 downward; a friction of 0.5
    // takes off 0.5 x 0.5 = a quarter of 100; a friction of 0 over 1.5 s would take off more than
    // the whole speed, so it stops at 0 instead of reversing.
    const Row rows[] = {
        // No drag: only gravity, 9.8 x 32 a second.
        {"Free", "ParticleAirFriction=1\n", 500, {100.0f, -156.8f, 0.0f}},
        // Drag of a half for half a second keeps three quarters.
        {"Slow", "ParticleAirFriction=0.5\nParticleGravity=0\n", 500, {75.0f, 0.0f, 0.0f}},
        // Full drag for a second or more stops the flight at once.
        {"Stuck", "ParticleAirFriction=0\nParticleGravity=0\n", 1500, {0.0f, 0.0f, 0.0f}},
    };
    for (const Row& row : rows)
    {
        CZephActorParticle* particle = AddParticle(
            row.m_Name, std::string("ParticleTestCollision=0\nParticleMustRotate=0\n") + row.m_Ini);
        particle->m_Velocity = {100.0f, 0.0f, 0.0f};
        particle->Launch(false, false);
        particle->Move(row.m_Elapsed);
        EXPECT_TRUE(kyVec3d_Compare(&particle->m_Velocity, &row.m_Velocity, 1e-3f)) << row.m_Name;
        const float seconds = static_cast<float>(row.m_Elapsed) * 0.001f;
        // The position moves with the speed after drag, not before it: "Slow" ends at 60 + 75 x
        // 0.5 = 97.5.
        EXPECT_NEAR(particle->GetPosition().X, MODULE_START.X + row.m_Velocity.X * seconds, 1e-3f)
            << row.m_Name;
        EXPECT_EQ(particle->GetBounceCount(), 0);
    }
}

TEST_F(ZephActorParticleTest, WithoutCollisionItNeverRestsAndGoesAtTheEndOfItsRandomLife)
{
    CZephActorParticle* particle = AddParticle(
        "Lost", "ParticleTestCollision=0\nParticleMinLifeTimeSeconds=1\nParticleMaxLifeTimeSeconds=2\n");
    // Draws the number that Launch will draw and then seeds again, so Launch starts from the same
    // sequence. This relies on the life time taking the first number; a draw added before it would
    // break the match.
    crt::srand(11);
    const float r = static_cast<float>(crt::rand() % 10000);
    crt::srand(11);
    particle->Launch(true, true);
    // A number from 0 to 9999 spreads over the second between the limits: 5000 gives 1500 ms, and
    // 9999 gives 1999 after truncation.
    const int lifeTime = static_cast<int>(1000.0f + r * 0.1f);
    EXPECT_EQ(particle->GetParticleLifeTime().GetLifeTime(), lifeTime);
    // The random spin: 2.4 pi to 3 pi radians a second about each axis.
    for (float speed :
         {particle->GetRotationSpeed().X, particle->GetRotationSpeed().Y, particle->GetRotationSpeed().Z})
    {
        EXPECT_GE(std::abs(speed), 2.4f * std::numbers::pi_v<float> - 1e-4f);
        EXPECT_LE(std::abs(speed), 3.0f * std::numbers::pi_v<float> + 1e-4f);
    }
    particle->OnFrameCall(1000, 16);
    // The life counts from the first frame at 1000. At exactly its full length the particle still
    // flies; one millisecond later it is scheduled to go.
    particle->OnFrameCall(1000 + lifeTime, lifeTime);
    EXPECT_TRUE(particle->GetIsMoving());
    EXPECT_FALSE(particle->GetScheduledForDestroy());
    particle->OnFrameCall(1001 + lifeTime, 1);
    EXPECT_TRUE(particle->GetScheduledForDestroy());
    EXPECT_WEXASSERT(particle->Move(ZEPHTIME_NONE), "a_Time != ZEPHTIME_NONE");
}
