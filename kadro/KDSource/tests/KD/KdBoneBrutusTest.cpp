// Ravi Vavuvo, "MovingEnemy" type 8: his kind, voices and box; only one hit in three hurts
// him; his salvos throw bones and skulls by turns with a charge between them; and he holds
// the special music while he is about.
#include "KdBossTest.h"

#include "KdBoneBrutus.h"
#include "KdBoneBrutusState.h"
#include "KDPlayer.h"

#include "ActorFiles.h"
#include "ZephActor.h"
#include "ZephSound.h"

#include "crt/Rand.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace
{
using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* VOICES[] = {"Brin0011.wav", "Brin0003.wav", "Brin0004.wav"};

class KdBoneBrutusTest : public kd_boss_test::CKdBossTest
{
protected:
    using CRecordingBrutus = kd_boss_test::CRecording<CKdBoneBrutus>;

    void SetUp() override
    {
        CKdBossTest::SetUp();
        if (IsSkipped())
            return;
        m_Game.WriteFile("Actors/brutusb.act", actorfiles::WriteActor(actorfiles::EnemyActor(
                                                   "BRUTUS BIP01 R FINGER01",
                                                   {"idle", "walkfw", "hit", "death", "shoot1", "charge"})));
        WriteVoices({std::begin(VOICES), std::end(VOICES)});
        WriteFrames("bn%d.bmp", "bn%da.bmp");
        WriteFrames("skl_%d.bmp", "skl_%da.bmp");
    }

    // He stands on a way point of his own in the room, ahead of the hero.
    CRecordingBrutus* AddBrutus()
    {
        auto* boss = new CRecordingBrutus("Brutus#1", MovingEntity(8, 0, -60.0f, 64.0f),
                                          m_SubLevel->GetWayPointSystem());
        Enter(*boss);
        return boss;
    }

    // The first seed whose first rand() % 3 is (or is not) 0, seeded.
    static void SeedForThird(bool a_Hurts)
    {
        for (unsigned seed = 1;; ++seed)
        {
            crt::srand(seed);
            if ((crt::rand() % 3 == 0) == a_Hurts)
            {
                crt::srand(seed);
                return;
            }
        }
    }
};

TEST_F(KdBoneBrutusTest, TheFactoryMakesHimWithHisKindMotionsVoicesAndBox)
{
    auto* boss = AddMoving<CKdBoneBrutus>(MovingEntity(8, 3, -60.0f, 64.0f));
    ASSERT_NE(boss, nullptr) << "type 8, any subtype";
    EXPECT_EQ(boss->GetEnemyKind(), 9);
    EXPECT_EQ(CKdEnemy::GetSmokePuffs(boss->GetEnemyKind()), 4);
    for (int type = CKdEnemy::EM_START; type <= CKdEnemy::NR_MOTION; ++type)
        EXPECT_EQ(boss->HasMotion(type), type == CKdEnemy::EM_IDLE || type == CKdEnemy::EM_WALKFW ||
                                             type == CKdEnemy::EM_HIT || type == CKdEnemy::EM_DEATH ||
                                             type == CKdEnemy::EM_SHOOT)
            << type;
    EXPECT_STREQ(boss->GetGunBoneName(), "BRUTUS BIP01 R FINGER01");
    const struct
    {
        int m_Event;
        const char* m_File;
    } voices[] = {{CKdEnemy::ESND_ATTACK, "Brin0011.wav"},
                  {CKdEnemy::ESND_PAIN, "Brin0003.wav"},
                  {CKdEnemy::ESND_DEATH, "Brin0004.wav"}};
    for (const auto& voice : voices)
    {
        EXPECT_TRUE(boss->HasSound(voice.m_Event));
        boss->PlaySound(voice.m_Event);
        EXPECT_EQ(boss->GetSoundFileName(), voice.m_File);
        ASSERT_TRUE(boss->GetSound().IsNotNull()) << "played from the voices folder";
        boss->GetSound()->Stop();
    }
    for (const int silent : {CKdEnemy::ESND_IDLE, CKdEnemy::ESND_ALERT, 5})
        EXPECT_FALSE(boss->HasSound(silent));
    boss->PlaySound(CKdEnemy::ESND_IDLE);
    EXPECT_EQ(boss->GetSoundFileName(), "Brin0004.wav") << "no idle voice";

    CZephActor& body = boss->GetActor();
    body.SetScale(2.0f, 1.0f, 3.0f);
    body.UpdateCenterBox();
    const kyExtBox& box = body.GetCollisionBox();
    EXPECT_EQ(box.Min.X, -40.0f);
    EXPECT_EQ(box.Max.Z, 60.0f);
    EXPECT_LT(box.Min.Y, box.Max.Y) << "the body's own height";

    Frame();
    EXPECT_EQ(boss->GetMainState().GetSubStateId(), CKdEnemyMainState::ES_DEFAULT) << "no start motion";
}

// Two draws in three leave him unhurt with only his pain voice; the third hurts and goes
// through the hit; frozen he ignores it all, and the lethal hit kills him.
TEST_F(KdBoneBrutusTest, OnlyAHitWhoseDrawIsAThirdHurtsHim)
{
    WriteSettings("BoneBrutus", "[Normal]\nHealth=9\nVisualRange=10\nSenseRange=5\n");
    CRecordingBrutus* boss = AddBrutus();
    Frame();
    ASSERT_EQ(boss->GetMainState().GetSubStateId(), CKdEnemyMainState::ES_DEFAULT);

    SeedForThird(false);
    boss->GetActor().OnDamage(3.0f, nullptr, nullptr);
    EXPECT_EQ(boss->GetHealth(), 9);
    EXPECT_THAT(boss->m_Sounds, ElementsAre(CKdEnemy::ESND_PAIN));
    EXPECT_EQ(boss->GetSoundFileName(), "Brin0003.wav");
    EXPECT_EQ(boss->GetMainState().GetSubStateId(), CKdEnemyMainState::ES_DEFAULT);
    EXPECT_EQ(boss->GetVisual().m_LastSeen, static_cast<int>(Now())) << "a hit is a sighting";

    SeedForThird(true);
    boss->GetActor().OnDamage(3.9f, nullptr, nullptr);
    EXPECT_EQ(boss->GetHealth(), 6) << "truncated";
    EXPECT_EQ(boss->GetMainState().GetSubStateId(), CKdEnemyMainState::ES_HIT);

    Now() += 100;
    boss->GetCursorActor().Freeze();
    SeedForThird(true);
    boss->OnDamage(6.0f, nullptr, nullptr);
    EXPECT_EQ(boss->GetHealth(), 6);
    EXPECT_NE(boss->GetVisual().m_LastSeen, static_cast<int>(Now())) << "frozen: not even a sighting";
    boss->GetCursorActor().UnFreeze();

    SeedForThird(true);
    boss->GetActor().OnDamage(6.0f, nullptr, nullptr);
    EXPECT_TRUE(boss->IsDead());
    EXPECT_EQ(boss->GetMainState().GetSubStateId(), CKdEnemyMainState::ES_DIE);
    EXPECT_EQ(boss->m_Sounds.back(), CKdEnemy::ESND_DEATH);
}

// With no way to walk his approach is blocked at once: salvo after salvo, each followed
// by a charge, bones, skulls and bones again; he never counts as an attacker.
TEST_F(KdBoneBrutusTest, HisSalvosThrowBonesThenSkullsThenBones)
{
    WriteSettings("BoneBrutus", "[Normal]\nAverageShotsPerSalvo=1\nBulletDeviation=0\n"
                                "ChanceToMoveAfterSalvo=0\nWaitTimeBetweenShots=0\n");
    CRecordingBrutus* boss = AddBrutus();
    std::vector<int> thrown;
    std::vector<float> charges;
    for (int frame = 0; frame < 400 && thrown.size() < 3; ++frame)
    {
        Frame();
        for (const int type : NewProjectiles())
            thrown.push_back(type);
        const CZephActorMotion& motion = boss->GetActor().GetMotion();
        if (motion.GetMotionName() == "charge" &&
            (charges.empty() || charges.back() != motion.GetTimeFactor()))
            charges.push_back(motion.GetTimeFactor());
        if (boss->GetMainState().IsAttacking())
        {
            EXPECT_EQ(CKdEnemy::GetAttackCounter(), 0);
        }
    }
    EXPECT_THAT(thrown, ElementsAre(CKdBoneBrutus::BONE, CKdBoneBrutus::SKULL, CKdBoneBrutus::BONE));
    ASSERT_GE(charges.size(), 2u) << "a charge after each salvo";
    for (const float speed : charges)
    {
        EXPECT_GE(speed, 0.9f);
        EXPECT_LT(speed, 1.1f);
    }
    EXPECT_FALSE(boss->ThrowsSkulls()) << "bones for the third salvo";
    EXPECT_GE(std::count(boss->m_Sounds.begin(), boss->m_Sounds.end(), CKdEnemy::ESND_ATTACK), 3);
}

// Where he can come no closer, a hero who went out of his sight ends his attack.
TEST_F(KdBoneBrutusTest, HeStopsHisSalvosOnceHeLosesAHeroHeCannotComeCloserTo)
{
    WriteSettings("BoneBrutus",
                  "[Normal]\nViewAngle=6.3\nSenseRange=0\nVisualRange=150\nAttackRange=150\n"
                  "TimeToRememberVisual=0.2\nAverageShotsPerSalvo=1\nChanceToMoveAfterSalvo=1\n");
    CRecordingBrutus* boss = AddBrutus();
    for (int frame = 0; frame < 400 && NewProjectiles().empty(); ++frame)
        Frame();
    ASSERT_TRUE(boss->GetMainState().IsAttacking());
    m_Hero->PlaceAt(CZephPlayer::GetRaisedPosition({120.0f, -128.0f, 10.0f}), 0.0f);
    RunFrames(*m_Hero, 1);
    for (int frame = 0; frame < 300 && boss->GetMainState().IsAttacking(); ++frame)
        Frame();
    EXPECT_FALSE(boss->GetMainState().IsAttacking());
    NewProjectiles();
    Frames(100);
    EXPECT_THAT(NewProjectiles(), IsEmpty()) << "nothing thrown at a hero out of sight";
}

// The special music from his entry on; disabling gives the ambient music back, enabling
// takes it again, and his death lets go of it for good.
TEST_F(KdBoneBrutusTest, HeHoldsTheSpecialMusicWhileHeIsAbout)
{
    kd_enemy_test::CCommandRecorder& music = AddMusic();
    CRecordingBrutus* boss = AddBrutus();
    EXPECT_TRUE(CKdEnemy::GetSpecialMusic());
    // Commands compare without case; "disable" switches the body off with him.
    EXPECT_TRUE(boss->OnCommand("Disable", nullptr, CWSArgs()));
    EXPECT_FALSE(boss->GetEnabled());
    EXPECT_FALSE(boss->GetActor().GetEnabled());
    boss->OnCommand("disable", nullptr, CWSArgs());
    boss->OnCommand("ENABLE", nullptr, CWSArgs());
    EXPECT_TRUE(boss->GetActor().GetEnabled());
    boss->OnCommand("enable", nullptr, CWSArgs());
    Frame();
    SeedForThird(true);
    boss->GetActor().OnDamage(100.0f, nullptr, nullptr);
    EXPECT_FALSE(CKdEnemy::GetSpecialMusic());
    EXPECT_THAT(music.m_Commands, ElementsAre("PlaySpecial", "PlayAmbient", "PlaySpecial", "PlayAmbient"));
}
} // namespace
