// The walking bosses on way points of the hero's room: Mushroom Brutus, who stands idle
// until he notices the hero and throws mushrooms, and the witch, whose homing balls fly
// at the hero and whose fight ends at health 2; both hold the special music.
#include "KdEnemyTest.h"

#include "KdEnemyProjectiles.h"
#include "KdMushroomBrutus.h"
#include "KDPlayer.h"
#include "KdPlayerProperties.h"
#include "KdWeaponMagicBall.h"
#include "KdWitch.h"

#include "ActorFiles.h"
#include "WexIniFileSystem.h"
#include "ZephActor.h"

#include <gmock/gmock.h>

#include <cstdio>

namespace
{
using kd_enemy_test::CCommandRecorder;

// The types of the two bosses, set in the way point entities from which Make builds them.
constexpr int TYPE_MUSHROOM_BRUTUS = 7;
constexpr int TYPE_WITCH = 9;
// An attempt to call the boss's script event leaves this text in the error log, so counting it
// tells how often the event was fired.
const std::string AFTER_DESTROY = "Can't call script event 'AfterDestroyCommand'";

class KdMovingBossTest : public kd_enemy_test::CKdEnemyTest
{
protected:
    void SetUp() override
    {
        CKdEnemyTest::SetUp();
        // As the base's skip does not end this function, it has to return by itself.
        if (IsSkipped())
            return;
        // Brutus gets no "start" motion and the witch does. That is why he is in his default state
        // after the first frame while she is in ES_MOVETOSTART.
        m_Game.WriteFile("Actors/brutusm.act", actorfiles::WriteActor(actorfiles::EnemyActor(
                                                   "BRUTUS BIP01 R FINGER01",
                                                   {"idle", "walkfw", "walkbw", "hit", "death", "shoot1"})));
        m_Game.WriteFile("Actors/witch.act",
                         actorfiles::WriteActor(actorfiles::EnemyActor(
                             "WITCHBIP01 R FINGER0", {"start", "idle", "walkfw", "hit", "death", "shoot1"})));
        std::vector<std::string> bitmaps = {"mshTrail.bmp", "mshTrailA.bmp", "STrail.bmp",
                                            "STrail_a.bmp", "Rocket.bmp",    "Rocket_a.bmp"};
        char name[32];
        // Numbers 0 to 5 in four formats give 24 names, 30 files with the six above. The buffer is
        // used again for the next name, so the vector keeps a string of its own.
        for (int number = 0; number <= 5; ++number)
            for (const char* format : {"msh%d.bmp", "msh%da.bmp", "eball%d.bmp", "eball%d_A.bmp"})
            {
                std::snprintf(name, sizeof(name), format, number);
                bitmaps.push_back(name);
            }
        for (const std::string& bitmap : bitmaps)
            m_Game.WriteFile("Bitmaps/" + bitmap, zeph_engine_test::BitmapFile(4, 4, {220, 180, 90}));
    }

    void WriteIni(const std::string& a_File, const std::string& a_Text)
    {
        m_Game.WriteFile("Settings/" + a_File, a_Text);
        // Without this, settings read earlier could still be in use. The tests call WriteIni
        // before they make the boss.
        CWexIniFileSystem::DeleteInstance();
    }

    // A boss of the type on a way point of its own at (a_X, 100), in the room.
    template <class T> T* Make(int a_Type, float a_X = -80.0f, bool a_Enabled = true)
    {
        SKdMovingEnemyEntity& entity = MovingEntity(a_Type, 0, a_X, 100.0f);
        // Set on the entity before the boss is made from it, since a boss already acts on it while
        // entering: that is when the special music is switched.
        entity.m_Enabled = a_Enabled ? 1 : 0;
        return AddMoving<T>(entity);
    }

    // The score and the number of killed enemies are kept here. Tests read them before a kill and
    // compare the difference, so they do not depend on what the hero starts with.
    CKdPlayerProperties& Properties() const
    {
        return *dynamic_cast<CKdPlayerProperties*>(m_Hero->GetGameProperties());
    }

    // The voice the enemy plays for a hit that it survives: at once, or as its hit state
    // begins in the next frame.
    std::string VoiceOfAHit(CKdEnemy& a_Enemy, float a_Damage)
    {
        // The old voice is kept to notice a change. If none comes within two frames, the old name
        // is returned and the caller's comparison fails, unless the hit plays the same voice as
        // before.
        const std::string before = a_Enemy.GetSoundFileName();
        a_Enemy.GetActor().OnDamage(a_Damage, nullptr, nullptr);
        for (int frame = 0; frame < 2 && a_Enemy.GetSoundFileName() == before; ++frame)
            Frame();
        return a_Enemy.GetSoundFileName();
    }

    // Frames until the condition holds, at most a_Limit; whether it held.
    template <class F> bool FramesUntil(F a_Condition, int a_Limit = 600)
    {
        // Tests before it runs a frame, so a condition that already holds costs none.
        for (int frame = 0; frame < a_Limit && !a_Condition(); ++frame)
            Frame();
        return a_Condition();
    }
};

TEST_F(KdMovingBossTest, TheWitchsBoxReachesUpAsFarAsItsZScale)
{
    auto* witch = Make<CKdWitch>(TYPE_WITCH);
    ASSERT_NE(witch, nullptr);
    CZephActor& body = witch->GetActor();
    // Three different factors show which one each side of the box uses.
    body.SetScale(2.0f, 1.0f, 3.0f);
    body.UpdateCenterBox();
    EXPECT_EQ(body.GetCollisionBox().Min.X, -2.0f * 15.0f);
    EXPECT_EQ(body.GetCollisionBox().Max.Z, 3.0f * 15.0f);
    // 3 times 40 is 120: the height follows the Z factor. With the Y factor of 1 it would be 40.
    EXPECT_EQ(body.GetCollisionBox().Max.Y, 3.0f * 40.0f);
}

TEST_F(KdMovingBossTest, TheWitchWalksAtTheNormalPaceAndFiresHomingBallsAtTheHero)
{
    // WalkMotionFactor=3 is there to be ignored: if she used it, the time factor below would be 3
    // and not the 1 asked for.
    WriteIni("witch.ini", "[Normal]\nSenseRange=200\nWalkMotionFactor=3\nAverageShotsPerSalvo=1\n");
    auto* witch = Make<CKdWitch>(TYPE_WITCH);
    ASSERT_NE(witch, nullptr);
    witch->SetMotion(CKdEnemy::EM_WALKFW, true, 1.0f);
    EXPECT_EQ(witch->GetActor().GetMotion().GetTimeFactor(), 1.0f) << "no WalkMotionFactor for the witch";
    Frame();
    EXPECT_EQ(witch->GetMainState().GetSubStateId(), CKdEnemyMainState::ES_MOVETOSTART);
    // Waits through her start motion and the first part of the fight until a ball exists.
    ASSERT_TRUE(FramesUntil([&] { return !Objects<CKdWeaponMagicBall>().empty(); }));
    EXPECT_TRUE(witch->GetMainState().IsAttacking());
    EXPECT_EQ(CKdEnemy::GetAttackCounter(), 0) << "a boss's fight is no attack for the music";
    const CKdWeaponMagicBall& ball = *Objects<CKdWeaponMagicBall>().front();
    EXPECT_FALSE(ball.GetFiredByPlayer());
    // She stands at X -80 and the hero at a greater X, so a ball on its way to him has a positive
    // X velocity.
    EXPECT_GT(ball.m_Velocity.X, 0.0f) << "toward the hero";
    EXPECT_THAT(witch->GetSoundFileName(), testing::AnyOf("Grizatt1.wav", "Grizatt2.wav"))
        << "her attack voice";
}

TEST_F(KdMovingBossTest, TheHitThatBringsTheWitchToTwoFiresAfterDestroyCommandOnceAndRemovesIt)
{
    // Health 3 is one above the 2 at which her fight ends, so a single point of damage decides it.
    WriteIni("witch.ini", "[Normal]\nHealth=3\nPlayerScore=70\n");
    auto* music = new CCommandRecorder("muziek");
    m_SubLevel->AddGameObject(music);
    auto* witch = Make<CKdWitch>(TYPE_WITCH);
    ASSERT_NE(witch, nullptr);
    EXPECT_EQ(music->m_Commands, (std::vector<std::string>{"PlaySpecial"}));
    // A frame for her to find the hero, who gets the score and the kill.
    Frame();
    ASSERT_TRUE(witch->IsTargetHero());
    const int score = Properties().GetScore();
    const int kills = Properties().GetEnemiesKilled();

    // Damage is cut to a whole number, so 0.5 becomes 0: she stays at 3 and her end is not set
    // off.
    witch->GetActor().OnDamage(0.5f, nullptr, nullptr);
    EXPECT_EQ(witch->GetHealth(), 3) << "truncated to nothing";
    EXPECT_FALSE(witch->GetScheduledForDestroy());
    // 3 less 1 is 2. The checks that follow run without another frame, so all of the end must
    // happen within this call: the event, the removal, the score and the music.
    witch->GetActor().OnDamage(1.0f, nullptr, nullptr);
    EXPECT_EQ(witch->GetHealth(), 2);
    EXPECT_EQ(CountInErrorLog(AFTER_DESTROY), 1);
    EXPECT_TRUE(witch->GetScheduledForDestroy());
    // Her body is an object of its own and has to be removed along with her.
    EXPECT_TRUE(witch->GetActor().GetScheduledForDestroy());
    EXPECT_FALSE(witch->GetEnabled());
    EXPECT_EQ(witch->GetActor().GetAlpha(), 0.0f) << "no fade";
    EXPECT_EQ(witch->GetMainState().GetSubStateId(), CKdEnemyMainState::ES_DIE);
    EXPECT_EQ(Properties().GetEnemiesKilled(), kills + 1);
    EXPECT_EQ(Properties().GetScore(), score + 70);
    EXPECT_FALSE(CKdEnemy::GetSpecialMusic());
    EXPECT_EQ(music->m_Commands.back(), "PlayAmbient");

    // After the end damage only counts as a sighting.
    Now() += 500;
    // The clock was moved on first, so that a new sighting differs from an old one. The 30 points
    // must change neither health, event count nor kills, which shows that her end cannot run
    // twice.
    witch->OnDamage(30.0f, nullptr, nullptr);
    EXPECT_EQ(witch->GetHealth(), 2);
    EXPECT_EQ(witch->GetVisual().m_LastSeen, static_cast<int>(Now()));
    EXPECT_EQ(CountInErrorLog(AFTER_DESTROY), 1);
    EXPECT_EQ(Properties().GetEnemiesKilled(), kills + 1);
}

TEST_F(KdMovingBossTest, AHeavyHitEndsTheWitchAtTwoNotBelow)
{
    WriteIni("witch.ini", "[Normal]\nHealth=12\n");
    auto* witch = Make<CKdWitch>(TYPE_WITCH);
    Frame();
    // 12 less 4 leaves 8, well above 2, so she survives and her pain voice can be told from the
    // attack voice.
    EXPECT_THAT(VoiceOfAHit(*witch, 4.0f), testing::AnyOf("Grizhit1.wav", "Grizhit2.wav"))
        << "her pain voice";
    EXPECT_EQ(witch->GetHealth(), 8);
    EXPECT_FALSE(witch->GetScheduledForDestroy());
    // 8 less 50 would be -42; the health is held at 2, and the end comes once as with a light hit.
    witch->GetActor().OnDamage(50.0f, nullptr, nullptr);
    EXPECT_EQ(witch->GetHealth(), 2);
    EXPECT_TRUE(witch->GetScheduledForDestroy());
    EXPECT_EQ(CountInErrorLog(AFTER_DESTROY), 1);
}

TEST_F(KdMovingBossTest, MushroomBrutusStandsIdleUntilHeNoticesTheHeroThenThrowsMushrooms)
{
    // Near enough to be noticed whichever way he faces.
    WriteIni("MushroomBrutus.ini", "[Normal]\nSenseRange=200\nAverageShotsPerSalvo=1\nBulletDeviation=0\n");
    auto* brutus = Make<CKdMushroomBrutus>(TYPE_MUSHROOM_BRUTUS);
    ASSERT_NE(brutus, nullptr);
    Frame();
    EXPECT_EQ(brutus->GetMainState().GetSubStateId(), CKdEnemyMainState::ES_DEFAULT) << "no start motion";
    ASSERT_TRUE(FramesUntil([&] { return !Objects<CKdWeaponMushroom>().empty(); }));
    EXPECT_TRUE(brutus->GetMainState().IsAttacking());
    EXPECT_EQ(brutus->GetSoundFileName(), "Brin0011.wav") << "his attack voice";
    // With BulletDeviation=0 the throw does not stray, so the sign of X is reliable: he is at -80
    // and the hero further along X.
    EXPECT_GT(Objects<CKdWeaponMushroom>().front()->m_Velocity.X, 0.0f) << "toward the hero";
    EXPECT_EQ(VoiceOfAHit(*brutus, 1.0f), "Brin0003.wav") << "his pain voice";
    // The default idles on the spot without end.
    brutus->GetMainState().SetDefault();
    EXPECT_EQ(brutus->GetActor().GetMotion().GetMotionName(), "idle");
    Frames(200);
    // The hero is still in range, so he may have noticed him again within the 200 frames; a fight
    // is as good a result as idling.
    EXPECT_TRUE(brutus->GetMainState().IsDefault() || brutus->GetMainState().IsAttacking());
}

TEST_F(KdMovingBossTest, BossesHoldTheSpecialMusicWhileTheyAreEnabled)
{
    auto* music = new CCommandRecorder("muziek");
    m_SubLevel->AddGameObject(music);
    auto* first = Make<CKdMushroomBrutus>(TYPE_MUSHROOM_BRUTUS, -80.0f);
    EXPECT_EQ(music->m_Commands, (std::vector<std::string>{"PlaySpecial"}));
    // Written in capitals, this also shows that letter case does not matter.
    first->OnCommand("ENABLE", nullptr, CWSArgs());
    EXPECT_EQ(music->m_Commands.size(), 1u) << "enabling an enabled boss leaves the music";
    // One that enters disabled switches the special music off.
    auto* second = Make<CKdWitch>(TYPE_WITCH, 40.0f, false);
    // Brutus is still enabled, yet the music goes to ambient: the boss that entered or was
    // switched last decides, whatever the others are doing.
    EXPECT_EQ(music->m_Commands, (std::vector<std::string>{"PlaySpecial", "PlayAmbient"}));
    second->OnCommand("enable", nullptr, CWSArgs());
    EXPECT_EQ(music->m_Commands.back(), "PlaySpecial");
    EXPECT_TRUE(second->GetEnabled());
    // The same rule on leaving: disabling her ends the special music although Brutus is enabled,
    // and the flag shared by all enemies follows.
    second->OnCommand("Disable", nullptr, CWSArgs());
    EXPECT_EQ(music->m_Commands.back(), "PlayAmbient");
    EXPECT_FALSE(CKdEnemy::GetSpecialMusic());
}
} // namespace
