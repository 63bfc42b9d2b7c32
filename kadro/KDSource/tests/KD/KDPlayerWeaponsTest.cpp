// The hero's weapons in the box room: the weapon by the skills, the glow on the hand,
// the shot leaving the hand and the charge of the super shot.
#include "CharAnimActor.h"
#include "KDPlayer.h"
#include "KdPlayerProperties.h"
#include "KdShotTest.h"
#include "KdWeaponProjectile.h"

#include "Zeph3DSpriteX.h"
#include "ZephActorMotion.h"
#include "ZephBitmap.h"
#include "ZephLight.h"
#include "ZephTestApplication.h"

#include "dinput/DirectInput.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The mask covers the five bits 1, 2, 4, 8 and 16, which are the skills the tests below set one by
// one or in pairs.
constexpr int ALL_SKILLS = 31;

class KDPlayerWeaponsTest : public kd_shot_test::CKdShotTest
{
protected:
    // The skills are in place before the hero's first frame, so that frame already runs with the
    // weapon they choose.
    CKDPlayer* AddArmedHero(int a_Skills)
    {
        CKDPlayer* hero = AddHero({0.0f, FLOOR_Y, 64.0f}, 0.0f);
        SetSkills(*hero, a_Skills);
        RunFrames(*hero, 1);
        return hero;
    }
    // The old set is cleared before the new one is enabled, so a_Skills is the whole set and not
    // an addition: 2 after 4 leaves only 2. The hero's game properties must be a
    // CKdPlayerProperties.
    static void SetSkills(CKDPlayer& a_Hero, int a_Skills)
    {
        auto* properties = dynamic_cast<CKdPlayerProperties*>(a_Hero.GetGameProperties());
        properties->DisableSkills(ALL_SKILLS);
        properties->EnableSkills(a_Skills);
    }
    // The devices are read at once, so the next hero frame sees the change. The key stays down
    // over any number of frames until it is released here, which is why the tests end with
    // HoldFire(false).
    void HoldFire(bool a_Down)
    {
        m_Host->PostKey(DIK_LCONTROL, a_Down);
        m_Window->ReadInputDevices();
    }
    // Hero frames a_Step ms apart until a projectile is there, at most a_Limit ms.
    CKdWeaponProjectile* RunUntilShot(CKDPlayer& a_Hero, size_t a_Before = 0, int a_Step = 20,
                                      int a_Limit = 2000)
    {
        // a_Before is the number of projectiles already about, so a shot left over from an earlier
        // round does not end the wait. With the defaults the loop gives up after 2000 / 20 = 100
        // frames.
        for (int ms = 0; ms < a_Limit && Objects<CKdWeaponProjectile>().size() == a_Before; ms += a_Step)
            RunFrames(a_Hero, 1, a_Step);
        // Null means that the time ran out without a shot. Otherwise the last object in the list
        // is taken as the new one.
        return Objects<CKdWeaponProjectile>().size() == a_Before ? nullptr
                                                                 : Objects<CKdWeaponProjectile>().back();
    }
};

// The constructor runs before SetUp, so the weak damage is in the settings file before the fixture
// is set up and a hero is made.
class KDPlayerWeakSuperShotTest : public KDPlayerWeaponsTest
{
protected:
    KDPlayerWeakSuperShotTest() { m_Game.WriteFile(NORMAL_INI, "[KdSuperShot]\nDamage=1\n"); }
};
} // namespace

TEST_F(KDPlayerWeaponsTest, TheSkillsChooseWeaponGlowColourAndSprite)
{
    struct Row
    {
        int m_Skills;
        int m_Weapon;
        float m_Red;
        const char* m_Sprite;
    };
    // Pairs show which skill wins: 4 goes before 2, and 2 before 1. The skills 1, 8 and 16, each
    // alone, share weapon 9 and the yellow glow.
    const Row rows[] = {
        {4 | 2, 11, 60.0f, "Corona_blue2.bmp"}, {4, 11, 60.0f, "Corona_blue2.bmp"},
        {2, 8, 255.0f, "Corona_red.bmp"},       {2 | 1, 8, 255.0f, "Corona_red.bmp"},
        {1, 9, 244.0f, "Corona_yel2.bmp"},      {16, 9, 244.0f, "Corona_yel2.bmp"},
        {8, 9, 244.0f, "Corona_yel2.bmp"},
    };
    // With no skills the glow sprite already exists, but it is off and at its resting size of
    // 0.01. Every row has to return it to that state.
    CKDPlayer* hero = AddArmedHero(0);
    CZeph3DSpriteX* sprite = hero->GetGlowSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_FALSE(sprite->GetEnabled());
    EXPECT_FALSE(sprite->GetVisible());
    EXPECT_FLOAT_EQ(sprite->GetSize(), 0.01f);
    EXPECT_TRUE(sprite->TestSubLevel());
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.m_Skills);
        SetSkills(*hero, row.m_Skills);
        // The weapon follows the skills directly; no frame has run since they changed.
        EXPECT_EQ(hero->GetWeaponType(), row.m_Weapon);
        HoldFire(true);
        RunFrames(*hero, 1);
        EXPECT_EQ(hero->m_MotionState, CKDPlayer::MS_FIRING);
        EXPECT_TRUE(sprite->GetEnabled());
        EXPECT_TRUE(sprite->GetVisible());
        ASSERT_TRUE(sprite->HasBitmap());
        EXPECT_EQ(sprite->GetBitmap()->GetName(), row.m_Sprite);
        // The hero may have no light, so its colour and radius are checked only where there is
        // one.
        if (CZephLight* light = hero->GetWeaponGlow())
        {
            EXPECT_FLOAT_EQ(light->GetColor().R, row.m_Red);
            EXPECT_GE(light->GetRadius(), 85.0f);
        }
        HoldFire(false);
        // The frames after the release let the firing motion run out, so the next row starts from
        // rest.
        RunFrames(*hero, 40);
        EXPECT_NE(hero->m_MotionState, CKDPlayer::MS_FIRING);
        EXPECT_FALSE(sprite->GetEnabled());
        EXPECT_FLOAT_EQ(sprite->GetSize(), 0.01f);
    }
}

// Fire is held for 30 frames, so a late start of the motion would show as well. A radius of 1 is
// the light at rest; a firing glow has at least 85.
TEST_F(KDPlayerWeaponsTest, WithoutSkillsTheFireActionDoesNothing)
{
    CKDPlayer* hero = AddArmedHero(0);
    HoldFire(true);
    RunFrames(*hero, 30);
    EXPECT_NE(hero->m_MotionState, CKDPlayer::MS_FIRING);
    EXPECT_FALSE(hero->GetGlowSprite()->GetEnabled());
    if (hero->GetWeaponGlow())
    {
        EXPECT_FLOAT_EQ(hero->GetWeaponGlow()->GetRadius(), 1.0f);
    }
    EXPECT_TRUE(Objects<CKdWeaponProjectile>().empty());
    HoldFire(false);
}

TEST_F(KDPlayerWeaponsTest, TheShotLeavesTheHandOncePastTheMotionsMiddleAlongTheHeading)
{
    struct Row
    {
        int m_Skills;
        const char* m_Name;
    };
    const Row rows[] = {{1, "KdProjectile#"}, {2, "KdPowershot#"}};
    CKDPlayer* hero = AddArmedHero(0);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        SetSkills(*hero, row.m_Skills);
        // Taken anew for each row, because the first row's projectile may still be about when the
        // second one fires.
        const size_t before = Objects<CKdWeaponProjectile>().size();
        const int counted = hero->GetSubLevel()->GetNrShotsTotal();
        HoldFire(true);
        CKdWeaponProjectile* shot = RunUntilShot(*hero, before);
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(hero->GetSubLevel()->GetNrShotsTotal(), counted + 1) << "the sub level's statistics";
        // The shot leaves just past a progress of 0.46. The upper bound of 0.6 leaves room for the
        // length of the frame in which it happens.
        EXPECT_GT(hero->GetActor()->GetMotion().GetProgress(), 0.46f);
        EXPECT_LT(hero->GetActor()->GetMotion().GetProgress(), 0.6f);
        EXPECT_TRUE(hero->HasFired());
        // A match at position 0 means that the name starts with the row's text; the number behind
        // the # is left open.
        EXPECT_EQ(shot->GetName().rfind(row.m_Name, 0), 0u);
        EXPECT_TRUE(shot->GetFiredByPlayer());
        EXPECT_FLOAT_EQ(shot->GetDamage(), 50.0f);
        // From the hand, along the heading, at the shot's start speed.
        const kyVec3d hand = hero->GetWeaponPosition();
        EXPECT_GT(std::fabs(hand.X) + std::fabs(hand.Y) + std::fabs(hand.Z), 0.0f);
        EXPECT_NEAR(shot->GetPosition().X, hand.X, 2.0f);
        EXPECT_NEAR(shot->GetPosition().Y, hand.Y, 2.0f);
        const float heading = hero->GetYaw();
        // The Z part is the negated sine: a heading of 0 gives (25, 0, 0), and a quarter turn
        // gives (0, 0, -25).
        EXPECT_NEAR(shot->m_Velocity.X, 25.0f * std::cos(heading), 1e-3f);
        EXPECT_NEAR(shot->m_Velocity.Z, -25.0f * std::sin(heading), 1e-3f);
        EXPECT_NEAR(shot->m_Velocity.Y, 0.0f, 1e-3f);
        EXPECT_FALSE(hero->GetGlowSprite()->GetEnabled()) << "the glow goes with the shot";

        // One shot per firing motion, however long the action is held.
        const size_t shots = Objects<CKdWeaponProjectile>().size();
        RunFrames(*hero, 5);
        EXPECT_EQ(Objects<CKdWeaponProjectile>().size(), shots);
        EXPECT_EQ(hero->GetSubLevel()->GetNrShotsTotal(), counted + 1);
        HoldFire(false);
        RunFrames(*hero, 40);
    }
}

// The charge is read three ways, from the glow's size, the light's radius and the damage, and all
// three have to agree on one half.
TEST_F(KDPlayerWeaponsTest, ASuperShotReleasedAfter750MsLeavesWithHalfItsDamage)
{
    CKDPlayer* hero =
        AddArmedHero(CKdPlayerProperties::SKILL_SUPER_SHOT | CKdPlayerProperties::SKILL_POWER_SHOT);
    HoldFire(true);
    // Held: the motion waits at 0.26 and nothing leaves.
    RunFrames(*hero, 16, 50);
    // This is well before the 0.46 after which a plain shot leaves, so holding the key keeps the
    // shot back.
    EXPECT_NEAR(hero->GetActor()->GetMotion().GetProgress(), 0.26f, 1e-3f);
    EXPECT_TRUE(Objects<CKdWeaponProjectile>().empty());
    // Charged 50 per cent: the glow has grown half way.
    EXPECT_NEAR(hero->GetGlowSprite()->GetSize(), 0.7f + 1.5f * 0.5f, 1e-3f);
    if (hero->GetWeaponGlow())
    {
        EXPECT_NEAR(hero->GetWeaponGlow()->GetRadius(), 85.0f + 105.0f * 0.5f, 1e-3f);
    }
    HoldFire(false);
    // No count is passed, because the list was found empty just before; the first projectile to
    // appear is the super shot.
    CKdWeaponProjectile* shot = RunUntilShot(*hero);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->GetName().rfind("KdSupershot#", 0), 0u);
    // Half the charge gives half of the full 50.
    EXPECT_NEAR(shot->GetDamage(), 25.0f, 1e-3f);
    RunFrames(*hero, 40);
}

TEST_F(KDPlayerWeaponsTest, AHeroThatTakesOverWhileFireIsHeldGoesOnFromTheChargeReached)
{
    const int skills = CKdPlayerProperties::SKILL_SUPER_SHOT | CKdPlayerProperties::SKILL_POWER_SHOT;
    CKDPlayer* first = AddArmedHero(skills);
    HoldFire(true);
    RunFrames(*first, 16, 50);
    EXPECT_NEAR(first->GetGlowSprite()->GetSize(), 0.7f + 1.5f * 0.5f, 1e-3f);
    // The key is not released between the two rooms. That is the point of the test: the second
    // hero finds fire already held.
    m_SubLevel->Exit();
    m_SubLevel = EnterBoxRoom();
    ZephMakeSubLevelCurrentForTests(m_SubLevel);
    CKDPlayer* second = AddArmedHero(skills);
    RunFrames(*second, 2, 50);
    // Two frames of 50 ms add only about 0.1 to the size, so a charge begun afresh would stay far
    // below 1.45.
    EXPECT_GT(second->GetGlowSprite()->GetSize(), 0.7f + 1.5f * 0.5f) << "one charge for the run";
    HoldFire(false);
    RunFrames(*second, 40);
}

TEST_F(KDPlayerWeakSuperShotTest, AWeaklyChargedShotStillDealsOne)
{
    CKDPlayer* hero = AddArmedHero(CKdPlayerProperties::SKILL_SUPER_SHOT);
    HoldFire(true);
    // Of these 60 ms, 40 count as charge: 40 / 1500 is 2.7 per cent. With Damage=1 that would be
    // 0.027, which the lower limit lifts to 1.
    RunFrames(*hero, 3, 20);
    HoldFire(false);
    CKdWeaponProjectile* shot = RunUntilShot(*hero);
    ASSERT_NE(shot, nullptr);
    EXPECT_FLOAT_EQ(shot->GetDamage(), 1.0f) << "1 x a charge of 2.7 per cent, raised to 1";
    RunFrames(*hero, 40);
}
