// The hero hurt, killed and back at its save point.
#include "CharAnimActor.h"
#include "KDPlayer.h"
#include "KdDop.h"
#include "KdHeroTest.h"
#include "KdPlayerProperties.h"

#include "WexTraceCapture.h"
#include "ZephApplication.h"
#include "ZephDebugSwitches.h"
#include "ZephGame.h"
#include "ZephPlayerInput.h"
#include "ZephSoundDef.h"
#include "ZephTestApplication.h"

#include <string>

namespace
{
// Heroes with known health limits, so that a hit of 150 kills from full health and smaller hits
// leave a health the tests can work out.
class KDPlayerDamageTest : public kd_hero_test::CKdHeroTest
{
protected:
    // Set in the constructor because GoogleTest runs it before SetUp and the test body, so the
    // settings are there before a hero is made.
    KDPlayerDamageTest() { m_GameIni = "[Player]\nMaxHealth=100\nLimitMaxHealth=200\n"; }

    // A hero standing in the room after the hurt pause of the start, at full health (a
    // new player file starts him at LimitMaxHealth).
    CKDPlayer* StandingHero()
    {
        CKDPlayer* hero = AddHero({80.0f, FLOOR_Y, 64.0f}, 0.0f);
        // Brings the health from the 200 of the start down to MaxHealth, 100. Without it the 150
        // of the fatal hits would leave the hero 50 and he would live.
        Properties(*hero).RestoreHealth();
        RunFrames(*hero, 2);
        return hero;
    }
    // The cast result is used unchecked, so the hero must have CKdPlayerProperties as its game
    // properties, as AddHero gives it.
    static CKdPlayerProperties& Properties(CKDPlayer& a_Hero)
    {
        return *dynamic_cast<CKdPlayerProperties*>(a_Hero.GetGameProperties());
    }
    // A fatal hit, then the frames until the hero is back in control after its recovery.
    void DieAndComeBack(CKDPlayer& a_Hero)
    {
        a_Hero.OnDamage(150.0f, nullptr, nullptr);
        EXPECT_TRUE(a_Hero.IsDead());
        // Waits for the respawn instead of counting on an exact frame. The limit of 100 frames of
        // 40 ms, 4000 ms, is twice the expected 2000 ms and keeps a hero that never respawns from
        // hanging the test.
        for (int frames = 0; frames < 100 && !a_Hero.IsRespawning(); ++frames)
            RunFrames(a_Hero, 1);
        // 130 frames are 5200 ms, which outlasts both the re-spawn motion and the 5000 ms in which
        // damage costs no health, so the caller's next hit counts again.
        RunFrames(a_Hero, 130);
        EXPECT_TRUE(a_Hero.IsControlEnabled());
    }
    // A hero without a hurt sound gives an empty name, so the checks on the voice fail with a
    // message instead of following a null pointer.
    static std::string HurtVoice(const CKDPlayer& a_Hero)
    {
        return a_Hero.GetHurtSound().IsNull() ? "" : a_Hero.GetHurtSound()->GetSoundDef()->GetName();
    }
};
} // namespace

TEST_F(KDPlayerDamageTest, TheHurtVoiceFollowsTheDamageAndTheHurtPauseSilencesASecondHit)
{
    struct SCase
    {
        float Damage;
        const char* Voice;
    };
    // 40.0 and 39.9 lie on both sides of the upper limit, which itself belongs to the stronger
    // voice. 9.9 falls in the weakest range. The names are matched with their exact upper and
    // lower case.
    const SCase cases[] = {{40.0f, "KdGen3.wav"}, {39.9f, "Kdgen2.wav"}, {9.9f, "Kdgen1.wav"}};
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.Damage);
        CKDPlayer* hero = StandingHero();
        hero->OnDamage(test.Damage, nullptr, nullptr);
        EXPECT_NE(HurtVoice(*hero).find(test.Voice), std::string::npos) << HurtVoice(*hero);
        EXPECT_FLOAT_EQ(Properties(*hero).GetHealth(), 100.0f - test.Damage);
        const CZephPlayer::SoundPointer first = hero->GetHurtSound();
        // No frame runs between the two hits, so the second falls inside the hurt pause. The
        // health was checked before it, because this check is about the voice alone.
        hero->OnDamage(5.0f, nullptr, nullptr);
        EXPECT_EQ(hero->GetHurtSound().Get(), first.Get()) << "one voice for two hits";
        // The motion state follows in the hero's next frame, not in OnDamage itself.
        RunFrames(*hero, 1);
        EXPECT_EQ(hero->m_MotionState, CKDPlayer::MS_HURT);
        EXPECT_EQ(hero->GetActor()->GetMotion().GetMotionName(), "hit");
        // The next case gets a new room and a new hero, so the lowered health and the running hurt
        // pause do not carry over. The hero of this round must not be used after this.
        m_SubLevel->Exit();
        m_SubLevel = EnterBoxRoom();
        ZephMakeSubLevelCurrentForTests(m_SubLevel);
    }
}

TEST_F(KDPlayerDamageTest, AFatalHitPlaysDeathAndTwoSecondsLaterTheHeroRespawnsAtItsSavePoint)
{
    CKDPlayer* hero = StandingHero();
    CKdPlayerProperties& properties = Properties(*hero);
    const int lives = properties.GetLives();
    // Moves the hero away from where he started, which is his save point, so that the return can
    // be seen: from X 80, Z 64 to X -60, Z 40.
    hero->SetPosition(CZephPlayer::GetRaisedPosition({-60.0f, FLOOR_Y, 40.0f}));
    RunFrames(*hero, 1);
    // The camera looks from an offset; the fatal hit brings it back to following.
    hero->GetDop()->SetOffsetMode(CM_OFFSET, 2.0f, 2.0f, -30.0f);
    EXPECT_EQ(hero->GetCameraMode(), CM_OFFSET);
    hero->OnDamage(150.0f, nullptr, nullptr);
    EXPECT_TRUE(hero->IsDead());
    EXPECT_EQ(hero->GetCameraMode(), CM_FOLLOW);
    RunFrames(*hero, 1);
    EXPECT_EQ(hero->m_MotionState, CKDPlayer::MS_DEAD);
    EXPECT_EQ(hero->GetActor()->GetMotion().GetMotionName(), "death");

    // Starts at 1 because the frame that began the death motion has already run.
    int frames = 1;
    while (!hero->IsRespawning() && frames < 100)
    {
        RunFrames(*hero, 1);
        ++frames;
    }
    // 2000 ms are 50 frames of 40 ms; the tolerance of three frames lets 47 to 53 pass.
    EXPECT_NEAR(frames * 40, 2000, 3 * 40) << "two phases of 1000 ms, counted in frames";
    EXPECT_EQ(properties.GetLives(), lives - 1);
    // Alive again but not yet in control: the respawn clears the death at once, while control
    // waits for the end of the re-spawn motion.
    EXPECT_FALSE(hero->IsDead());
    EXPECT_FALSE(hero->IsControlEnabled());
    const kyVec3d savePoint = CZephPlayer::GetRaisedPosition(properties.GetSavePointPosition());
    EXPECT_NEAR(hero->GetPosition().X, savePoint.X, 1e-3f);
    EXPECT_NEAR(hero->GetPosition().Z, savePoint.Z, 1e-3f);
    EXPECT_FLOAT_EQ(hero->GetPlayerInput()->GetAngles().Z, 0.0f) << "upright again";
    RunFrames(*hero, 1);
    EXPECT_EQ(hero->GetActor()->GetMotion().GetMotionName(), "re-spawn");

    // For 5000 ms damage costs no health; the re-spawn motion gives control back.
    hero->OnDamage(30.0f, nullptr, nullptr);
    EXPECT_FLOAT_EQ(properties.GetHealth(), properties.GetMaxHealth());
    // 30 frames are 1200 ms, longer than the 1000 ms of the re-spawn motion but well inside the
    // 5000 ms of protection.
    RunFrames(*hero, 30);
    EXPECT_TRUE(hero->IsControlEnabled());
    EXPECT_FALSE(hero->IsRespawning());
    EXPECT_EQ(hero->GetActor()->GetMotion().GetMotionName(), "idle");
    EXPECT_FLOAT_EQ(hero->GetActor()->GetMotion().GetTimeFactor(), 1.7f);
    // With the 31 frames since the respawn this makes 131 frames, 5240 ms, so the protection is
    // over and the same hit of 30 now costs health.
    RunFrames(*hero, 100);
    hero->OnDamage(30.0f, nullptr, nullptr);
    EXPECT_FLOAT_EQ(properties.GetHealth(), properties.GetMaxHealth() - 30.0f);
}

TEST_F(KDPlayerDamageTest, TheDeathVoicePlaysOnceUntilAHitThatDoesNotKill)
{
    CKDPlayer* hero = StandingHero();
    // Three deaths follow, and a hero without a life left would not come back from his.
    Properties(*hero).AddLives(3);
    // The played samples are counted from the trace, so the sound messages must be switched on
    // before the first death.
    GET_GLOBAL_SETTING_DebugSound().SetValue("1");
    CWexTraceCapture capture;
    // Counts over the whole capture, so the expected numbers are running totals, 1, 1 and 2, and
    // not counts per death.
    const auto deathVoices = [&capture]
    {
        int count = 0;
        for (const std::string& line : capture.Lines())
            count += line.find("Played sound sample KdGen7.wav") != std::string::npos;
        return count;
    };
    DieAndComeBack(*hero);
    EXPECT_EQ(deathVoices(), 1);
    DieAndComeBack(*hero);
    EXPECT_EQ(deathVoices(), 1) << "no hit in between that did not kill";
    // A hit of 10 from a health of 100 does not kill, and that is what lets the death voice play
    // again. It lands because DieAndComeBack has waited out the protection.
    hero->OnDamage(10.0f, nullptr, nullptr);
    EXPECT_FALSE(hero->IsDead());
    DieAndComeBack(*hero);
    EXPECT_EQ(deathVoices(), 2);
}

TEST_F(KDPlayerDamageTest, WithoutALifeLeftTheGameAsksTheRetryQuestion)
{
    CKDPlayer* hero = StandingHero();
    CKdPlayerProperties& properties = Properties(*hero);
    // Adding the negative of the count leaves 0 whatever number of lives the hero started with.
    properties.AddLives(-properties.GetLives());
    ASSERT_EQ(properties.GetLives(), 0);
    CZephGame* game = CZephApplication::Instance()->GetGame();
    game->m_RestartRequested = false;
    hero->OnDamage(150.0f, nullptr, nullptr);
    // 60 frames are 2400 ms, past the 2000 ms after which a hero with lives would respawn.
    RunFrames(*hero, 60);
    EXPECT_TRUE(game->m_RestartRequested);
    // The last death still takes a life, from 0 to -1, and this negative count is what marks the
    // game as lost.
    EXPECT_EQ(properties.GetLives(), -1);
    EXPECT_TRUE(hero->IsDead());
    EXPECT_FALSE(hero->IsRespawning());

    // With the lives below 0 a respawn does nothing.
    game->m_RestartRequested = false;
    // As many frames again with the flag cleared: the question is not asked twice and the lives do
    // not sink to -2.
    RunFrames(*hero, 60);
    EXPECT_FALSE(game->m_RestartRequested);
    EXPECT_EQ(properties.GetLives(), -1);
}

TEST_F(KDPlayerDamageTest, ASecondKillWhileRespawningIsIgnored)
{
    CKDPlayer* hero = StandingHero();
    // Called directly, DoKill puts the hero at the given place and starts the respawn without the
    // two death phases.
    hero->DoKill({-60.0f, FLOOR_Y, 40.0f}, 0.0f);
    EXPECT_TRUE(hero->IsRespawning());
    hero->DoKill({60.0f, FLOOR_Y, 90.0f}, 0.0f);
    // The second call asked for X 60, so an X still at -60 shows that it was dropped.
    EXPECT_NEAR(hero->GetPosition().X, -60.0f, 1e-3f);
}

TEST_F(KDPlayerDamageTest, NegativeDamageFailsItsAssertion)
{
    CKDPlayer* hero = StandingHero();
    // The text is the asserted expression itself. It lets 0 through, so a hit without damage is
    // allowed.
    EXPECT_WEXASSERT(hero->OnDamage(-1.0f, nullptr, nullptr), "a_Damage >= 0.0f");
}
