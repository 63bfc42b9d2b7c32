// Moving sprites fly at their velocity, scale size and alpha between their percentages
// over their life, and end against the world where the flight was predicted or tested.
#include "ZephEffectsTest.h"

#include "WexTraceCapture.h"
#include "Zeph3DSpriteX.h"
#include "ZephBoundingBox.h"
#include "ZephBoundingBoxHolder.h"
#include "ZephBuiltinNames.h"
#include "ZephDebugSwitches.h"
#include "ZephSpark.h"
#include "ZephTestPlayer.h"

#include "crt/Rand.h"

#include <gtest/gtest.h>

namespace
{
// A player of a 20-unit box that records the damage it takes.
class CMODULE_Player : public CZephGO, public CZephBoundingBoxHolder
{
public:
    // The box is given around the origin and the position separately; at Z 20 its top lies at 30,
    // where the falling sprite is expected to stop.
    CMODULE_Player(const CWexRCPointer<CZephSubLevel>& a_SubLevel, const kyVec3d& a_Position)
        : CZephGO("Player"), m_Position(a_Position),
          m_Box(a_SubLevel, {{-10.0f, -10.0f, -10.0f}, {10.0f, 10.0f, 10.0f}})
    {
    }
    kyVec3d GetPosition() override { return m_Position; }
    void SetPosition(const kyVec3d& a_Position) override { m_Position = a_Position; }
    const CZephBoundingBox& GetBoundingBox() const override { return m_Box; }
    float m_Damage = 0.0f;
    CZephGO* m_Attacker = nullptr;

protected:
    // Damage adds up over all hits while the attacker is replaced by the latest one, so a test
    // that reuses the player has to allow for earlier damage.
    void DoOnDamage(float a_Amount, CZephGO* a_Attacker, const kyVec3d* /*a_Position*/) override
    {
        m_Damage += a_Amount;
        m_Attacker = a_Attacker;
    }

private:
    kyVec3d m_Position;
    CZephBoundingBox m_Box;
};

class Zeph3DSpriteXTest : public CZephEffectsTest
{
protected:
    // Size 2 and alpha 200 at (60, 0, 64), enabled, in the room.
    CZeph3DSpriteX* AddSprite(const kyVec3d& a_Velocity, int a_LifeTime = ZEPHTIME_NONE)
    {
        // Size and alpha are in place before the sprite joins, because its first frame or render
        // takes them as the base that the percentages scale. The velocity is set here too, before
        // a test may freeze it. Collision, prediction and percentages are left to the tests, which
        // set them before the first frame.
        auto* sprite = new CZeph3DSpriteX(CZephGO::MakeNumberedName("Sprite"), &BITMAP_SMOKE_GREEN);
        sprite->SetPosition({60.0f, 0.0f, 64.0f});
        sprite->SetLifeTime(a_LifeTime);
        sprite->SetSize(2.0f);
        sprite->GetVertex().A = 200.0f;
        sprite->SetVelocity(a_Velocity);
        sprite->SetEnabled(true);
        m_SubLevel->AddGameObject(sprite);
        return sprite;
    }
};
} // namespace

TEST_F(Zeph3DSpriteXTest, SizeAndAlphaFollowTheLifeBetweenTheirPercentages)
{
    struct Row
    {
        int m_LifeTime;
        float m_Size;
        float m_Alpha;
    };
    // Half way through 1000 ms, and for ever at the start values without an end.
    const Row rows[] = {{1000, 2.0f * 0.75f, 200.0f * 0.5f}, {ZEPHTIME_NONE, 2.0f * 0.5f, 200.0f * 0.8f}};
    // At half of the life the size stands midway between 50 and 100 percent, so 2 becomes 1.5, and
    // the alpha midway between 80 and 20, so 200 becomes 100. Without an end the start percentages
    // hold: size 1 and alpha 160.
    for (const Row& row : rows)
    {
        CZeph3DSpriteX* sprite = AddSprite({0.0f, 0.0f, 0.0f}, row.m_LifeTime);
        sprite->m_SizeStartPercent = 50.0f;
        sprite->m_SizeEndPercent = 100.0f;
        sprite->m_AlphaStartPercent = 80.0f;
        sprite->m_AlphaEndPercent = 20.0f;
        // The first frame starts the life at 1000, which makes 1500 the middle of a 1000 ms life.
        sprite->OnFrameCall(1000, 16);
        sprite->OnFrameCall(1500, 500);
        EXPECT_FLOAT_EQ(sprite->GetSize(), row.m_Size);
        EXPECT_FLOAT_EQ(sprite->GetVertex().A, row.m_Alpha);
        // The base stays unscaled, so each frame computes from it and not from the previous
        // result; otherwise the sprite would shrink further with every frame.
        EXPECT_FLOAT_EQ(sprite->m_BaseSize, 2.0f);
        EXPECT_FLOAT_EQ(sprite->m_BaseAlpha, 200.0f);
    }
    // With every percentage at 100 nothing changes, however long it lives.
    CZeph3DSpriteX* plain = AddSprite({0.0f, 0.0f, 0.0f}, 1000);
    // The last time is still one millisecond inside the life that began at 1000.
    for (int now : {1000, 1300, 1999})
        plain->OnFrameCall(now, 16);
    EXPECT_FLOAT_EQ(plain->GetSize(), 2.0f);
    EXPECT_FLOAT_EQ(plain->GetVertex().A, 200.0f);
}

TEST_F(Zeph3DSpriteXTest, FirstRenderCapturesTheBaseAndTracesWithDebugSprite)
{
    SwitchOn(GET_GLOBAL_SETTING_DebugSprite());
    CZeph3DSpriteX* sprite = AddSprite({0.0f, 0.0f, 0.0f});
    sprite->m_SizeStartPercent = 50.0f;
    CWexTraceCapture trace;
    // No frame has run yet, so the render itself has to capture size 2 as the base and apply the
    // 50 percent.
    sprite->OnRender();
    EXPECT_FALSE(sprite->m_CaptureBase);
    EXPECT_FLOAT_EQ(sprite->GetSize(), 1.0f);
    // A size set after the capture is overwritten by the next frame: the base is still 2 and the
    // result 1, where a base of 8 would give 4.
    sprite->SetSize(8.0f);
    sprite->OnFrameCall(1000, 16);
    EXPECT_FLOAT_EQ(sprite->GetSize(), 1.0f);
    EXPECT_NE(trace.Text().find("sprite " + sprite->GetName() + " size 2.000000 => 1.000000"),
              std::string::npos);
    EXPECT_NE(trace.Text().find("sprite " + sprite->GetName() + " Alpha 200.000000 => 200.000000"),
              std::string::npos);
}

TEST_F(Zeph3DSpriteXTest, FliesAtItsVelocityAndEndsAfterItsLifeTime)
{
    CZeph3DSpriteX* sprite = AddSprite({10.0f, 20.0f, -40.0f}, 1000);
    // Half a second at (10, 20, -40) takes the sprite from (60, 0, 64) to (65, 10, 44). The
    // distance comes from the second argument, so even the first frame moves it.
    sprite->OnFrameCall(1000, 500);
    const kyVec3d expected{65.0f, 10.0f, 44.0f};
    const kyVec3d position = sprite->GetPosition();
    EXPECT_TRUE(kyVec3d_Compare(&position, &expected, 1e-4f));
    // The life began at 1000, so 2001 is the first millisecond past its end.
    sprite->OnFrameCall(2001, 10);
    EXPECT_TRUE(sprite->GetScheduledForDestroy());
    EXPECT_WEXASSERT(sprite->OnFrameCall(2002, ZEPHTIME_NONE), "a_Time != ZEPHTIME_NONE");
    // Freezing forbids later changes of velocity, so the flag may only be set once the velocity is
    // final.
    sprite->m_FreezeVelocity = true;
    EXPECT_WEXASSERT(sprite->SetVelocity({}), "! m_FreezeVelocity");
}

TEST_F(Zeph3DSpriteXTest, PredictedImpactEndsTheFlightAtTheWallWithFourSparks)
{
    SwitchOn(GET_GLOBAL_SETTING_DebugSprite());
    // The wall at Y -128 is 128 units below; at 100 a second it is reached in 1.28 s.
    CZeph3DSpriteX* sprite = AddSprite({0.0f, -100.0f, 0.0f});
    sprite->m_CollideWithWorld = true;
    sprite->m_FreezeVelocity = true;
    sprite->m_PredictImpact = true;
    CWexTraceCapture trace;
    // With no time elapsed the prediction starts from the spot where the sprite was placed. It is
    // made once, and the flag is cleared so that later frames do not repeat it.
    sprite->OnFrameCall(1000, 0);
    EXPECT_FALSE(sprite->m_PredictImpact);
    // The predicted end lies a little in front of the wall, at Y -127.36, with the normal pointing
    // back into the room.
    EXPECT_NEAR(sprite->m_ImpactPosition.Y, -128.0f + 0.64f, 0.05f);
    EXPECT_NEAR(sprite->m_ImpactNormal.Y, 1.0f, 1e-4f);
    EXPECT_NE(trace.Text().find("SpriteParticle: distance 128"), std::string::npos) << trace.Text();
    // No per-frame test: the sprite flies through the wall until the predicted time.
    sprite->OnFrameCall(2270, 1270);
    // After 1270 ms the sprite is at Y -127, just short of the predicted time, so it still flies
    // and has made no sparks.
    EXPECT_LT(sprite->GetPosition().Y, -126.0f);
    EXPECT_FALSE(sprite->GetScheduledForDestroy());
    EXPECT_TRUE(Objects<CZephSpark>().empty());
    // Moving on for 130 ms would carry it to Y -140, but the predicted time has passed, so it is
    // put back to the predicted point and ends there.
    sprite->OnFrameCall(2400, 130);
    EXPECT_TRUE(sprite->GetScheduledForDestroy());
    EXPECT_NEAR(sprite->GetPosition().Y, -128.0f + 0.64f, 0.05f);
    ASSERT_EQ(Objects<CZephSpark>().size(), 4u);
    // The wall faces positive Y, so this limits how fast a spark may head into it: no more than
    // 3.5 along Y, with a small tolerance.
    for (CZephSpark* spark : Objects<CZephSpark>())
        EXPECT_GE(spark->GetHeadVelocity().Y + 3.5f, -1e-4f);
}

TEST_F(Zeph3DSpriteXTest, PredictionWithoutSpeedOrSurfaceNeverExpires)
{
    // The helper's default life time has no end, so only a predicted impact could remove this
    // sprite. At zero velocity none is found and the impact life time stays unlimited, even at
    // 900000.
    CZeph3DSpriteX* still = AddSprite({0.0f, 0.0f, 0.0f});
    still->m_PredictImpact = true;
    still->OnFrameCall(1000, 16);
    still->OnFrameCall(900000, 16);
    EXPECT_FALSE(still->GetScheduledForDestroy());
    EXPECT_EQ(still->m_ImpactLifeTime.GetLifeTime(), ZEPHTIME_NONE);
}

TEST_F(Zeph3DSpriteXTest, TestedMoveStopsAtTheWallAndOnlyWithoutFreezing)
{
    CZeph3DSpriteX* tested = AddSprite({0.0f, -400.0f, 0.0f});
    tested->m_CollideWithWorld = true;
    // The first 250 ms reach Y -100, short of the wall at -128. The second step would end at -200,
    // and the test along the way stops the sprite at the wall.
    tested->OnFrameCall(1000, 250);
    EXPECT_FALSE(tested->GetScheduledForDestroy());
    tested->OnFrameCall(1250, 250);
    EXPECT_TRUE(tested->GetScheduledForDestroy());
    EXPECT_NEAR(tested->GetPosition().Y, -128.0f, 0.05f);
    EXPECT_EQ(Objects<CZephSpark>().size(), 4u);

    CZeph3DSpriteX* frozen = AddSprite({0.0f, -400.0f, 0.0f});
    frozen->m_CollideWithWorld = true;
    // Freezing turns the test on each move off, and no prediction was asked for, so one step of
    // 500 ms passes the wall and ends at Y -200.
    frozen->m_FreezeVelocity = true;
    frozen->OnFrameCall(1000, 500);
    EXPECT_FALSE(frozen->GetScheduledForDestroy());
    EXPECT_FLOAT_EQ(frozen->GetPosition().Y, -200.0f);
}

TEST_F(Zeph3DSpriteXTest, MoveIntoThePlayerRemovesTheSpriteAndDealsItsDamage)
{
    // The room's own player has to go first, so that the recording player can take its place.
    ZephRemovePlayerForTests(*m_SubLevel);
    auto* player = new CMODULE_Player(m_SubLevel, {60.0f, 0.0f, 20.0f});
    m_SubLevel->AddGameObject(player);
    m_SubLevel->SetPlayer(player);
    SwitchOn(GET_GLOBAL_SETTING_DebugSprite());
    // The damage adds up in one player, so the zero has to come first: the totals are then 0 and
    // 7.5, equal to each shot's own damage. The zero also shows that a harmless sprite is removed
    // all the same.
    for (float damage : {0.0f, 7.5f})
    {
        CZeph3DSpriteX* shot = AddSprite({0.0f, 0.0f, -100.0f});
        shot->m_CollideWithPlayer = true;
        shot->m_PlayerDamage = damage;
        CWexTraceCapture trace;
        // Falling at 100 a second from Z 64, the shot is at 44 after this frame, still above the
        // box top at 30. The next one would take it to 24, inside the box.
        shot->OnFrameCall(1000, 200);
        EXPECT_FALSE(shot->GetScheduledForDestroy());
        shot->OnFrameCall(1200, 200);
        EXPECT_TRUE(shot->GetScheduledForDestroy());
        EXPECT_NEAR(shot->GetPosition().Z, 30.0f, 1.5f) << "at the box";
        EXPECT_NE(trace.Text().find("Sprite " + shot->GetName() + " collides with player"),
                  std::string::npos);
        EXPECT_FLOAT_EQ(player->m_Damage, damage);
        EXPECT_TRUE(Objects<CZephSpark>().empty()) << "no sparks off the player";
    }
    EXPECT_NE(player->m_Attacker, nullptr);
    m_SubLevel->SetPlayer(nullptr);
}

TEST_F(Zeph3DSpriteXTest, GrenadeTrailPuffRisesGrowsAndFadesInTheDrawOrder)
{
    for (unsigned seed : {1u, 2u, 4238u})
    {
        // The expected numbers are drawn first and the generator is then seeded again, so the puff
        // gets the same sequence. Each r[i] below therefore also fixes the place of its property
        // in the draw order, and an extra or swapped draw would fail.
        crt::srand(seed);
        float r[7];
        for (float& value : r)
            value = static_cast<float>(crt::rand() % 10000);
        crt::srand(seed);
        CZeph3DSpriteX* puff = ZephCreateGrenadeTrailSprite({1.0f, 2.0f, 3.0f});
        // Searching backwards from position 0 can only match at the very start, so this is a test
        // for the prefix.
        EXPECT_EQ(puff->GetName().rfind("grenadetrail#", 0), 0u);
        EXPECT_EQ(puff->GetBitmapFileName(), &BITMAP_SMOKE_GREEN);
        EXPECT_TRUE(puff->GetEnabled());
        EXPECT_FLOAT_EQ(puff->GetSize(), 0.4f);
        // The draws run from 0 to 9999, so the speed lies between 40 and just under 60. In the
        // same way the size starts below 120 percent and ends at 130 or more, and the alpha starts
        // at 70 or more and ends below 20, so each puff grows and fades.
        EXPECT_FLOAT_EQ(puff->m_Velocity.Y, 40.0f + r[1] * 0.002f);
        EXPECT_FLOAT_EQ(puff->m_SizeStartPercent, 80.0f + r[2] * 0.004f);
        EXPECT_FLOAT_EQ(puff->m_SizeEndPercent, 130.0f + r[3] * 0.004f);
        EXPECT_FLOAT_EQ(puff->m_AlphaStartPercent, 70.0f + r[4] * 0.002f);
        EXPECT_FLOAT_EQ(puff->m_AlphaEndPercent, r[5] * 0.002f);
        // The life time decides when the puff goes.
        const int lifeTime = static_cast<int>(800.0f + r[0] * 0.02f);
        // The first frame starts the life, and its last millisecond still belongs to it. A draw of
        // 5000 gives 900 ms: the puff is there at 1900 and goes at 1901.
        puff->OnFrameCall(1000, 16);
        puff->OnFrameCall(1000 + lifeTime, 16);
        EXPECT_FALSE(puff->GetScheduledForDestroy());
        puff->OnFrameCall(1001 + lifeTime, 1);
        EXPECT_TRUE(puff->GetScheduledForDestroy());
        delete puff;
    }
}
