// The plant: it idles, alerts when it notices the hero, and in attack range fires goo
// salvos at it from its ponytail with the attack sound.
#include "KdEnemyTest.h"

#include "KdEnemyProjectiles.h"
#include "KdPlant.h"

#include "ZephActor.h"
#include "ZephSound.h"

#include <algorithm>
#include <cmath>

namespace
{
// A plant that records the sound events it is asked for.
class CRecordingPlant : public CKdPlant
{
public:
    using CKdPlant::CKdPlant;

    void PlaySound(int a_Event) override
    {
        m_Events.push_back(a_Event);
        CKdPlant::PlaySound(a_Event);
    }

    std::vector<int> m_Events;
};

// A plant whose body lacks the bone its gun is named after.
class CBonelessPlant : public CRecordingPlant
{
public:
    using CRecordingPlant::CRecordingPlant;

    const char* GetGunBoneName() const override { return "NO SUCH BONE"; }
};

class KdPlantTest : public kd_enemy_test::CKdEnemyTest
{
protected:
    CRecordingPlant* AddRecordingPlant()
    {
        auto* plant = new CRecordingPlant("Plant#1", Entity(CKdStandingEnemy::TYPE_PLANT, PLANT_AT));
        Enter(*plant);
        return plant;
    }
};

TEST_F(KdPlantTest, EachSoundEventPlaysItsFile)
{
    struct Row
    {
        int m_Event;
        const char* m_Files[2];
    };
    const Row rows[] = {
        {CKdEnemy::ESND_IDLE, {"Plant1.wav", "Plant2.wav"}}, {CKdEnemy::ESND_ALERT, {"Plant4.wav", ""}},
        {CKdEnemy::ESND_ATTACK, {"Plant3.wav", ""}},         {CKdEnemy::ESND_PAIN, {"Plant5.wav", ""}},
        {CKdEnemy::ESND_DEATH, {"Plant6.wav", ""}},
    };
    for (const Row& row : rows)
    {
        auto* plant = dynamic_cast<CKdPlant*>(
            CKdStandingEnemy::CreateFromEntity(&Entity(CKdStandingEnemy::TYPE_PLANT, PLANT_AT)));
        Enter(*plant);
        EXPECT_TRUE(plant->HasSound(row.m_Event));
        plant->PlaySound(row.m_Event);
        const std::string played = plant->GetSoundFileName();
        EXPECT_TRUE(played == row.m_Files[0] || played == row.m_Files[1]) << row.m_Event << " " << played;
    }
}

TEST_F(KdPlantTest, ASoundWithoutTheFlagIsNeverCutOff)
{
    CRecordingPlant* plant = AddRecordingPlant();
    plant->PlaySound(CKdEnemy::ESND_ALERT);
    plant->PlaySound(CKdEnemy::ESND_ATTACK);
    EXPECT_EQ(plant->GetSoundFileName(), "Plant4.wav");
    // The sound stays at the plant and follows what the listener hears of it.
    ASSERT_TRUE(plant->GetSound().IsNotNull());
    EXPECT_TRUE(plant->GetSound()->GetFollow());
}

TEST_F(KdPlantTest, APlantNoticesTheHeroAlertsAndFiresGooFromItsPonytail)
{
    WritePlantIni("[Normal]\nAverageShotsPerSalvo=1\nBulletDeviation=0\n");
    CRecordingPlant* plant = AddRecordingPlant();
    Frame();
    EXPECT_EQ(plant->GetMainState().GetSubStateId(), CKdEnemyMainState::ES_DEFAULT) << "no start motion";
    EXPECT_TRUE(plant->GetVisual().m_Sees);
    Frame();
    EXPECT_EQ(plant->GetMainState().GetSubStateId(), CKdEnemyMainState::ES_ATTACK);
    ASSERT_FALSE(plant->m_Events.empty());
    EXPECT_EQ(plant->m_Events.front(), CKdEnemy::ESND_ALERT);
    EXPECT_EQ(plant->GetSoundFileName(), "Plant4.wav");
    EXPECT_EQ(CKdEnemy::GetAttackCounter(), 1);
    for (int frame = 0; frame < 60 && Objects<CKdWeaponGoo>().empty(); ++frame)
        Frame();
    ASSERT_EQ(Objects<CKdWeaponGoo>().size(), 1u)
        << "at " << plant->GetVisual().m_Distance << " from the hero";
    const CKdWeaponGoo& goo = *Objects<CKdWeaponGoo>().front();
    EXPECT_FALSE(goo.GetFiredByPlayer());
    EXPECT_GT(goo.m_Velocity.X, 0.0f) << "toward the hero";
    // The attack sound came with the attack, before the salvo.
    EXPECT_NE(std::find(plant->m_Events.begin(), plant->m_Events.end(), CKdEnemy::ESND_ATTACK),
              plant->m_Events.end());
    EXPECT_EQ(std::count(plant->m_Events.begin(), plant->m_Events.end(), CKdEnemy::ESND_ATTACK), 2)
        << "one for the attack, one for the shot";
}

// From the alert on, in every phase of the attack, a finished motion is followed by the
// next one in the same frame: the plant never stands frozen at the end of a motion.
TEST_F(KdPlantTest, AnAttackingPlantNeverStopsAtTheEndOfAMotion)
{
    WritePlantIni("[Normal]\nAverageShotsPerSalvo=1\nBulletDeviation=0\nWaitTimeAfterSalvo=0.3\n");
    CRecordingPlant* plant = AddRecordingPlant();
    int framesAttacking = 0;
    for (int frame = 0; frame < 150; ++frame)
    {
        Frame();
        if (!plant->GetMainState().IsAttacking())
            continue;
        ++framesAttacking;
        EXPECT_FALSE(plant->GetActor().GetMotion().IsFinished()) << "frame " << frame;
    }
    EXPECT_GT(framesAttacking, 100);
    EXPECT_GE(std::count(plant->m_Events.begin(), plant->m_Events.end(), CKdEnemy::ESND_ATTACK), 3)
        << "more than one salvo";
}

TEST_F(KdPlantTest, ATargetOutsideTheAttackRangeIsWatchedNotShot)
{
    WritePlantIni("[Normal]\nAttackRange=20\n");
    CRecordingPlant* plant = AddRecordingPlant();
    Frames(40);
    EXPECT_TRUE(plant->GetMainState().IsAttacking());
    EXPECT_TRUE(Objects<CKdWeaponGoo>().empty());
    EXPECT_EQ(std::count(plant->m_Events.begin(), plant->m_Events.end(), CKdEnemy::ESND_ATTACK), 0);
}
// Without its gun bone the plant reports it and still fires, from its body.
TEST_F(KdPlantTest, APlantWithoutItsGunBoneReportsItAndFiresFromItsBody)
{
    WritePlantIni("[Normal]\nAverageShotsPerSalvo=1\nBulletDeviation=0\n");
    auto* plant = new CBonelessPlant("Plant#1", Entity(CKdStandingEnemy::TYPE_PLANT, PLANT_AT));
    Enter(*plant);
    for (int frame = 0; frame < 60 && Objects<CKdWeaponGoo>().empty(); ++frame)
        Frame();
    ASSERT_EQ(Objects<CKdWeaponGoo>().size(), 1u);
    EXPECT_GE(CountInErrorLog("TODO: enemy does not have the correct bone for the gun"), 1);
    const kyVec3d body = plant->GetActor().GetPosition();
    const kyVec3d shot = Objects<CKdWeaponGoo>().front()->GetPosition();
    EXPECT_LT(std::abs(shot.X - body.X) + std::abs(shot.Z - body.Z), 100.0f) << "not from the world's origin";
}
} // namespace
