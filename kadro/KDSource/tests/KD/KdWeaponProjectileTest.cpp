// The projectiles in the box room: the types and their settings files, what each kind
// reads and sets, the flight, hits on walls and actors, and the explosion they leave.
#include "KdWeaponProjectile.h"
#include "KdEnemyProjectiles.h"
#include "KdExplosionA.h"
#include "KdHeroShots.h"
#include "KdShotTest.h"

#include "KdRandom.h"
#include "WexTest.h"
#include "WexTraceCapture.h"
#include "ZephActor.h"
#include "ZephApplication.h"
#include "ZephDebugSwitches.h"
#include "ZephGame.h"

#include "crt/Rand.h"

#include <gmock/gmock.h>

#include <cmath>
#include <typeinfo>

namespace
{
using testing::HasSubstr;

constexpr kyVec3d START{0.0f, -60.0f, 64.0f};
constexpr kyVec3d EAST{1.0f, 0.0f, 0.0f};

class KdWeaponProjectileTest : public kd_shot_test::CKdShotTest
{
protected:
    // Hands back the projectile from the out parameter and keeps the returned recharge time in
    // m_Recharge, which the next call overwrites.
    CKdWeaponProjectile* Fire(int a_Type, const kyVec3d& a_Direction = EAST, bool a_ByPlayer = true,
                              const kyVec3d& a_Start = START)
    {
        CKdWeaponProjectile* projectile = nullptr;
        m_Recharge =
            CKdWeaponProjectile::Fire(m_SubLevel, a_Type, a_Start, a_Direction, a_ByPlayer, projectile);
        return projectile;
    }
    static float Speed(const CKdWeaponProjectile& a_Projectile)
    {
        return kyVec3d_Length(&a_Projectile.m_Velocity);
    }
    // The message of the assertion the statement fails; empty when none fails.
    template <class F> static std::string AssertionMessage(F a_Statement)
    {
        try
        {
            a_Statement();
        }
        catch (const CWexTestAssertion& assertion)
        {
            return assertion.GetExpression() + ": " + assertion.GetMessage();
        }
        return std::string();
    }

    // What the last Fire returned; -1 until then.
    CZephLifeTime m_Recharge{-1};
};

// Settings in the difficulty's file.
class KdProjectileSettingsTest : public KdWeaponProjectileTest
{
protected:
    // The constructor runs before SetUp and the test body, so the file is in place before a class
    // can read its section at its first shot.
    KdProjectileSettingsTest()
    {
        m_Game.WriteFile(
            NORMAL_INI,
            "[KdShot]\nDamage=20\nRechargeTime=0.5\nInitialSpeed=400\nGravity=0\n"
            "SpeedIncreasePerSecond=0\n[KdBone]\nMinimumLifeTimeInSeconds=2\n"
            "MaximumLifeTimeInSeconds=4\nSize=3\n[KdGoo]\nDamage=3\n[KdPoison]\nDamage=4\nSize=2\n");
    }
};
} // namespace

TEST_F(KdWeaponProjectileTest, TypesNameTheirSectionsKindsAndObjects)
{
    struct Row
    {
        int m_Type;
        const char* m_Section;
        const char* m_Object;
        const std::type_info& m_Class;
    };
    // The object prefix does not always follow the section: type 9 reads "KdShot" but is named
    // "KdProjectile#", and type 8 differs in the case of one letter.
    const Row rows[] = {
        {1, "KdBone", "KdBone#", typeid(CKdWeaponBone)},
        {2, "KdEnemyShot", "KdEnemyShot#", typeid(CKdEnemyShot)},
        {3, "KdGoo", "KdGoo#", typeid(CKdWeaponGoo)},
        {4, "KdJesterBall", "KdJesterBall#", typeid(CKdWeaponJesterBall)},
        {5, "KdMagma", "KdMagma#", typeid(CKdWeaponMagma)},
        {6, "KdMushRoom", "KdMushRoom#", typeid(CKdWeaponMushroom)},
        {7, "KdPoison", "KdPoison#", typeid(CKdWeaponPoison)},
        {8, "KdPowerShot", "KdPowershot#", typeid(CKdWeaponPowerShot)},
        {9, "KdShot", "KdProjectile#", typeid(CKdWeaponShot)},
        {10, "KdSkull", "KdSkull#", typeid(CKdWeaponSkull)},
        {11, "KdSuperShot", "KdSupershot#", typeid(CKdWeaponSuperShot)},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.m_Type);
        EXPECT_EQ(CKdWeaponProjectile::GetTypeName(row.m_Type), row.m_Section);
        // Made without a sub level, the projectile belongs to the caller, so the unique_ptr
        // deletes it at the end of each round.
        std::unique_ptr<CKdWeaponProjectile> projectile(CKdWeaponProjectile::DoCreateInstance(row.m_Type));
        ASSERT_NE(projectile, nullptr);
        // Through a reference to a polymorphic object typeid gives the class really made, not the
        // base class.
        const CKdWeaponProjectile& made = *projectile;
        EXPECT_EQ(typeid(made), row.m_Class);
        // rfind from position 0 can match only at the start, so this tests the prefix and leaves
        // the rest of the name open.
        EXPECT_EQ(projectile->GetName().rfind(row.m_Object, 0), 0u) << projectile->GetName();
        EXPECT_FALSE(projectile->TestSubLevel());
        EXPECT_EQ(projectile->GetFrameCount(), 0) << "only constructed";
    }
    // The values just outside 1 to 11, and a negative one.
    for (const int type : {0, 12, -1})
    {
        SCOPED_TRACE(type);
        // Fire stops at its own index check, so its message differs from the one DoCreateInstance
        // gives for the same type.
        EXPECT_EQ(AssertionMessage([&] { Fire(type); }),
                  "index >= 0 && index < PROJECTILETYPE_COUNT: unknown projectile type");
        EXPECT_EQ(AssertionMessage([&] { CKdWeaponProjectile::DoCreateInstance(type); }),
                  "result != NULL: CKdWeaponProjectile::DoCreateInstance, Unknown type " +
                      std::to_string(type) + " given");
    }
    // Neither the projectiles that were only constructed nor the failed shots have left anything
    // in the room.
    EXPECT_TRUE(Objects<CKdWeaponProjectile>().empty());
}

TEST_F(KdWeaponProjectileTest, TheDifficultyChoosesTheSettingsFile)
{
    CZephGame* game = CZephApplication::Instance()->GetGame();
    const char* files[] = {".\\Settings\\ProjectileEasy.ini", ".\\Settings\\ProjectileNormal.ini",
                           ".\\Settings\\ProjectileHard.ini"};
    for (int difficulty = 0; difficulty < 3; ++difficulty)
    {
        game->m_DifficultyLevel = difficulty;
        EXPECT_EQ(CKdWeaponProjectile::GetSettingsFileName(), files[difficulty]);
    }
    // One past the last known level must fail the assertion instead of picking a file.
    game->m_DifficultyLevel = 3;
    EXPECT_EQ(AssertionMessage([] { CKdWeaponProjectile::GetSettingsFileName(); }),
              "known: unknown difficulty level");
    // Back to normal, so that the rest of the run does not meet the unknown level.
    game->m_DifficultyLevel = 1;
}

TEST_F(KdWeaponProjectileTest, AFiredShotReadsItsSectionWritesTheMissingKeysAndJoinsTheRoom)
{
    CKdWeaponProjectile* shot = Fire(CKdWeaponProjectile::TYPE_SHOT);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->GetName().rfind("KdProjectile#", 0), 0u);
    EXPECT_TRUE(shot->TestSubLevel());
    EXPECT_TRUE(shot->GetEnabled());
    EXPECT_TRUE(shot->GetFiredByPlayer());
    // Four frames from eight names: each frame takes two bitmaps, a Spark_0n followed by its
    // Spark_a_0n.
    EXPECT_EQ(shot->GetFrameCount(), 4);
    EXPECT_THAT(shot->GetBitmapNameList(),
                testing::ElementsAre("Spark_01.bmp", "Spark_a_01.bmp", "Spark_02.bmp", "Spark_a_02.bmp",
                                     "Spark_03.bmp", "Spark_a_03.bmp", "Spark_04.bmp", "Spark_a_04.bmp"));
    // The default recharge time of 1 second, in milliseconds.
    EXPECT_EQ(m_Recharge.GetLifeTime(), 1000);
    EXPECT_EQ(m_Recharge.GetEndTime(), -1) << "not yet started";
    // A file that was not written reads as empty text here, so the key checks below report it.
    const std::string ini = m_Game.ReadFile(NORMAL_INI).value_or("");
    for (const char* key :
         {"Damage", "ExplosionRadius", "Gravity", "MaximumLifeTimeInSeconds", "MaximumSpeed",
          "MinimumLifeTimeInSeconds", "RechargeTime", "SpeedIncreasePerSecond", "InitialSpeed"})
        EXPECT_EQ(zeph_engine_test::IniValue(m_Game, NORMAL_INI, "KdShot", key).empty(), false) << key << "\n"
                                                                                                << ini;
    // Only the leading digits are compared, which leaves the number of decimals in the file open.
    EXPECT_EQ(zeph_engine_test::IniValue(m_Game, NORMAL_INI, "KdShot", "InitialSpeed").substr(0, 2), "25");
    // Firing at normal difficulty must not create the file of another one.
    EXPECT_FALSE(m_Game.ReadFile("Settings/ProjectileEasy.ini").has_value());
}

TEST_F(KdWeaponProjectileTest, WithoutAFileEachKindTakesItsDefaults)
{
    // The values that differ from kind to kind; those shared by all five are written out in the
    // loop.
    struct Row
    {
        int m_Type;
        bool m_ByPlayer;
        float m_Speed;
        float m_SpeedIncrease;
        float m_Damage;
        float m_Size;
        float m_ExplosionRadius;
        int m_ExplosionKind; // -1: none
        float m_ExplosionSize;
        const char* m_Sound;
    };
    const Row rows[] = {
        {9, true, 25.0f, 100.0f, 50.0f, 0.8f, 4.0f, CKdExplosionA::EK_YELLOW, 50.0f, "kdshoot4.wav"},
        {8, true, 25.0f, 100.0f, 50.0f, 0.8f, 75.0f, CKdExplosionA::EK_RED, 35.0f, "kdshoot5.wav"},
        {11, true, 25.0f, 100.0f, 50.0f, 0.8f, 75.0f, CKdExplosionA::EK_GENERIC, 75.0f, "kdshoot6.wav"},
        {2, false, 250.0f, 0.0f, 5.0f, 0.8f, 5.0f, -1, 0.0f, ""},
        {1, false, 250.0f, 0.0f, 5.0f, 0.8f, 5.0f, -1, 0.0f, ""},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.m_Type);
        // Explosions of earlier rows may still be in the room, so each row counts from what it
        // finds.
        const size_t explosionsBefore = Objects<CKdExplosionA>().size();
        // Flying straight along z puts the whole speed into m_Velocity.Z, and this is checked
        // before a frame can add speed or gravity.
        CKdWeaponProjectile* projectile =
            Fire(row.m_Type, {0.0f, 0.0f, 1.0f}, row.m_ByPlayer, {0.0f, -60.0f, 1.0f});
        ASSERT_NE(projectile, nullptr);
        EXPECT_EQ(projectile->GetFiredByPlayer(), row.m_ByPlayer);
        EXPECT_FLOAT_EQ(projectile->m_Velocity.Z, row.m_Speed);
        EXPECT_FLOAT_EQ(projectile->GetSpeedIncreasePerSecond(), row.m_SpeedIncrease);
        EXPECT_FLOAT_EQ(projectile->GetMaximumSpeed(), 1000.0f);
        EXPECT_FLOAT_EQ(projectile->GetGravity(), 5.0f);
        EXPECT_EQ(projectile->GetFlightLifeTime().GetLifeTime(), 5000);
        EXPECT_FLOAT_EQ(projectile->GetDamage(), row.m_Damage);
        EXPECT_FLOAT_EQ(projectile->GetSize(), row.m_Size);
        EXPECT_FLOAT_EQ(projectile->GetExplosionRadius(), row.m_ExplosionRadius);
        EXPECT_EQ(projectile->GetRechargeTime(), 1);
        // Into the floor or the wall at z 128, whichever comes first.
        FlyOut(*projectile, 20);
        EXPECT_TRUE(projectile->GetScheduledForDestroy());
        EXPECT_FALSE(projectile->GetEnabled());
        const std::vector<CKdExplosionA*> explosions = Objects<CKdExplosionA>();
        // The two enemy kinds must end without leaving an explosion, so there is nothing further
        // to compare.
        if (row.m_ExplosionKind < 0)
        {
            EXPECT_EQ(explosions.size(), explosionsBefore);
            continue;
        }
        ASSERT_EQ(explosions.size(), explosionsBefore + 1);
        // The newest explosion is taken to be the last in the list; the checks below depend on
        // that order.
        CKdExplosionA* explosion = explosions.back();
        EXPECT_EQ(explosion->GetKind(), row.m_ExplosionKind);
        EXPECT_FLOAT_EQ(explosion->GetExplosionSize(), row.m_ExplosionSize);
        EXPECT_STREQ(explosion->GetSoundFileName().GetName(), row.m_Sound);
        EXPECT_TRUE(explosion->GetEnabled());
        // Whatever their names say, these two carry the projectile's damage and explosion radius
        // unchanged: 50 and 4 for type 9.
        EXPECT_FLOAT_EQ(explosion->m_DamagePercentage, row.m_Damage);
        EXPECT_FLOAT_EQ(explosion->m_SizePercentage, row.m_ExplosionRadius);
    }
}

TEST_F(KdProjectileSettingsTest, EachClassReadsItsSectionOnceAtItsFirstShotOfTheRun)
{
    CKdWeaponProjectile* shot = Fire(CKdWeaponProjectile::TYPE_SHOT);
    EXPECT_FLOAT_EQ(shot->GetDamage(), 20.0f);
    EXPECT_FLOAT_EQ(Speed(*shot), 400.0f);
    // The recharge time is held in whole seconds, so the life time derived from it is 0 ms as
    // well, not 500.
    EXPECT_EQ(shot->GetRechargeTime(), 0) << "0.5 s truncated";
    EXPECT_EQ(m_Recharge.GetLifeTime(), 0);
    // The power shot has a section of its own, and so its defaults.
    EXPECT_FLOAT_EQ(Fire(CKdWeaponProjectile::TYPE_POWER_SHOT)->GetDamage(), 50.0f);

    // Neither the file nor the difficulty matters after a class's first shot.
    m_Game.WriteFile(NORMAL_INI, "[KdShot]\nDamage=99\n[KdSuperShot]\nDamage=7\n");
    // The file now says 99, but the class keeps the 20 it read at its first shot.
    EXPECT_FLOAT_EQ(Fire(CKdWeaponProjectile::TYPE_SHOT)->GetDamage(), 20.0f);
    CZephApplication::Instance()->GetGame()->m_DifficultyLevel = 2;
    // Level 2 would select the hard file, yet a class that has already read its settings stays
    // with them.
    EXPECT_FLOAT_EQ(Fire(CKdWeaponProjectile::TYPE_SHOT)->GetDamage(), 20.0f);
    // A class not yet fired reads the file of the difficulty in force.
    m_Game.WriteFile("Settings/ProjectileHard.ini", "[KdSuperShot]\nDamage=9\n");
    // 9 comes from the hard file; 7 would mean that the normal file, which has this section too,
    // had been read.
    EXPECT_FLOAT_EQ(Fire(CKdWeaponProjectile::TYPE_SUPER_SHOT)->GetDamage(), 9.0f);
    CZephApplication::Instance()->GetGame()->m_DifficultyLevel = 1;
}

TEST_F(KdProjectileSettingsTest, GooAndPoisonShareTheirFramesButNotTheirSettings)
{
    CKdWeaponProjectile* goo = Fire(3, EAST, false);
    CKdWeaponProjectile* poison = Fire(7, EAST, false);
    // The same pictures, but each class reads its own section: goo has no Size in the file and
    // takes 0.8, while poison gets its 2.
    EXPECT_EQ(goo->GetBitmapNameList(), poison->GetBitmapNameList());
    EXPECT_EQ(goo->GetFrameCount(), 6);
    EXPECT_FLOAT_EQ(goo->GetDamage(), 3.0f);
    EXPECT_FLOAT_EQ(goo->GetSize(), 0.8f);
    EXPECT_FLOAT_EQ(poison->GetDamage(), 4.0f);
    EXPECT_FLOAT_EQ(poison->GetSize(), 2.0f);
    // A key missing from an existing section is written back too, here with the default speed of
    // 250.
    EXPECT_EQ(zeph_engine_test::IniValue(m_Game, NORMAL_INI, "KdPoison", "InitialSpeed").substr(0, 3), "250");
}

TEST_F(KdProjectileSettingsTest, LivesAreDrawnBetweenTheTwoLifeTimes)
{
    // Both start outside the possible range, so the first draw replaces them.
    int shortest = 1000000;
    int longest = 0;
    // With even draws over 2000 ms, one draw falls into a given 50 ms band with a chance of 2.5
    // percent. That 300 draws all miss it has a chance of about 1 in 2000, so both ends can be
    // tested this closely.
    for (int i = 0; i < 300; ++i)
    {
        CKdWeaponProjectile* bone = Fire(1, EAST, false);
        EXPECT_FLOAT_EQ(bone->GetSize(), 3.0f);
        shortest = std::min(shortest, bone->GetFlightLifeTime().GetLifeTime());
        longest = std::max(longest, bone->GetFlightLifeTime().GetLifeTime());
    }
    EXPECT_GE(shortest, 2000);
    EXPECT_LT(shortest, 2050);
    // The upper bound itself is not reached: 3.9998 s, the most the next test allows KdRandomRange
    // for 2 to 4, truncates to 3999 ms.
    EXPECT_LE(longest, 3999);
    EXPECT_GT(longest, 3950);
}

TEST_F(KdWeaponProjectileTest, RandomRangeAndSecondsToMilliseconds)
{
    // A fixed seed gives the same 200 draws in every run.
    crt::srand(7);
    for (int i = 0; i < 200; ++i)
    {
        const float value = KdRandomRange(2.0f, 4.0f);
        EXPECT_GE(value, 2.0f);
        EXPECT_LE(value, 3.9998f);
        // Equal bounds leave no range to draw from and must give the bound itself.
        EXPECT_FLOAT_EQ(KdRandomRange(5.0f, 5.0f), 5.0f);
    }
    struct Row
    {
        float m_Seconds;
        int m_Ms;
    };
    // Milliseconds are cut towards zero, not rounded: 2999.9 gives 2999, and -1.5 gives -1, where
    // rounding down would give -2.
    const Row rows[] = {{5.0f, 5000}, {2.9999f, 2999}, {0.0f, 0}, {-0.0015f, -1}, {0.05f, 50}};
    for (const Row& row : rows)
        EXPECT_EQ(KdSecondsToMs(row.m_Seconds), row.m_Ms) << row.m_Seconds;
}

TEST_F(KdWeaponProjectileTest, TheShotSpeedsUpTo1000FallsAndFlipsItsFourFrames)
{
    // Starting high up and away from the middle of the room leaves the shot space to fall during
    // the 420 ms of this test.
    CKdWeaponProjectile* shot =
        Fire(CKdWeaponProjectile::TYPE_SHOT, {0.0f, 0.0f, 1.0f}, true, {-100.0f, 100.0f, 1.0f});
    Frame(20);
    // 25 + 100 x 0.02 along z; gravity 5 x 32 x 0.02 down.
    EXPECT_NEAR(shot->m_Velocity.Z, 27.0f, 1e-4f);
    EXPECT_NEAR(shot->m_Velocity.Y, -3.2f, 1e-4f);
    // The step uses the velocity already raised in this frame: 1.54, where the old speed of 25
    // would give 1.5.
    EXPECT_NEAR(shot->GetPosition().Z, 1.0f + 27.0f * 0.02f, 1e-4f);
    ASSERT_TRUE(shot->HasBitmap());
    EXPECT_EQ(shot->GetBitmap()->GetName(), "Spark_01.bmp");
    // Each frame's span starts at the first frame call after the change.
    std::vector<int> frames = {shot->GetFrameIndex()};
    // Steps of 10 ms are fine enough to see each change; an index is noted only when it differs
    // from the last one noted.
    for (int ms = 0; ms < 400; ms += 10)
    {
        Frame(10);
        if (shot->GetFrameIndex() != frames.back())
            frames.push_back(shot->GetFrameIndex());
    }
    // Five changes in 400 ms, wrapping from the last frame back to the first.
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 0, 1}));
    EXPECT_EQ(shot->GetBitmap()->GetName(), "Spark_02.bmp");
}

TEST_F(KdWeaponProjectileTest, TheSpeedBoundComesBeforeGravity)
{
    // The file is written before the first shot, since the class reads it only then.
    // SpeedIncreasePerSecond is left out and takes its default of 100.
    m_Game.WriteFile(NORMAL_INI, "[KdShot]\nInitialSpeed=990\nGravity=1\n");
    CKdWeaponProjectile* shot =
        Fire(CKdWeaponProjectile::TYPE_SHOT, {0.0f, 0.0f, 1.0f}, true, {0.0f, 100.0f, 1.0f});
    // In 0.1 s the speed grows by 10, from 990 to just 1000, and gravity adds 1 x 32 x 0.1 = 3.2
    // downwards.
    Frame(100);
    EXPECT_NEAR(shot->m_Velocity.Z, 1000.0f, 1e-2f);
    EXPECT_NEAR(shot->m_Velocity.Y, -3.2f, 1e-4f);
    // The length is about 1000.005; with the bound applied after gravity it could not exceed 1000.
    EXPECT_GT(Speed(*shot), 1000.0f) << "gravity after the bound";
}

TEST_F(KdWeaponProjectileTest, AShotCrossingAWallInOneStepExplodesOffItsSurface)
{
    // No gravity, so the hit keeps the starting height. The speed is at the maximum from the start
    // and cannot grow.
    m_Game.WriteFile(NORMAL_INI, "[KdShot]\nInitialSpeed=1000\nGravity=0\n");
    CKdWeaponProjectile* shot = Fire(CKdWeaponProjectile::TYPE_SHOT, EAST, true, {100.0f, -60.0f, 64.0f});
    // One step would carry it 125 units: far past the wall at x 128.
    Frame(125);
    ASSERT_TRUE(shot->GetScheduledForDestroy());
    kyVec3d hit{};
    // True only for a shot that hit something; one whose life ran out gives false, as the last
    // test shows.
    ASSERT_TRUE(shot->GetHitPosition(hit));
    // 0.16 off where the engine stops the hit box: its half size and its own margin
    // before the wall.
    EXPECT_LT(hit.X, 128.0f - CKdWeaponProjectile::HIT_OFFSET);
    // With the offset of 0.16 the hit has to lie between 127.69 and 127.84.
    EXPECT_GT(hit.X, 128.0f - CKdWeaponProjectile::HIT_OFFSET - 0.15f);
    EXPECT_NEAR(hit.Y, -60.0f, 1e-3f);
    const std::vector<CKdExplosionA*> explosions = Objects<CKdExplosionA>();
    ASSERT_EQ(explosions.size(), 1u);
    // The explosion stands another 5 units back against the flight, at an x of nearly 123.
    EXPECT_NEAR(explosions.front()->GetPosition().X, hit.X - 5.0f, 1e-3f);
    EXPECT_NEAR(explosions.front()->GetPosition().Z, 64.0f, 1e-3f);
    EXPECT_EQ(m_SubLevel->GetNrShotsHit(), 0) << "a wall is no hit";
}

TEST_F(KdWeaponProjectileTest, OnlyADestroyableActorTakesTheDamageAndOnlyTheHerosShotCountsAsAHit)
{
    // Both kinds fly level, so they reach the target's height at x 20 without dropping below it.
    m_Game.WriteFile(NORMAL_INI, "[KdShot]\nInitialSpeed=500\nGravity=0\n[KdEnemyShot]\nGravity=0\n");
    struct Row
    {
        int m_Type;
        bool m_ByPlayer;
        bool m_Destroyable;
        bool m_ShotA; // the actor can be hit by the hero's shots
        bool m_ShotB; // ... and by the enemies'
        float m_Damage;
        int m_Hits; // the hits the sub level counts: the hero's shots only
        bool m_HitsActor;
    };
    // An actor that cannot be destroyed still stops the shot, but takes no damage and adds no hit.
    const Row rows[] = {
        {9, true, true, true, true, 50.0f, 1, true},
        {9, true, false, true, true, 0.0f, 0, true},
        {2, false, true, true, true, 5.0f, 0, true},
        // Each side's shots pass actors that carry only the other side's flag.
        {2, false, true, true, false, 0.0f, 0, false},
        {9, true, true, false, true, 0.0f, 0, false},
    };
    // The sub level's count runs on through all rows, so the expected value is summed up as well.
    int hits = 0;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.m_Type << " destroyable " << row.m_Destroyable);
        // The target stands between the start at x -60 and the wall at x 128, so the place of the
        // hit tells which of them stopped the shot.
        CZephActor* target = AddTarget({20.0f, -60.0f, 64.0f}, row.m_Destroyable);
        target->SetCanBeShot(row.m_ShotA, row.m_ShotB);
        // The shot flags change after the target was added, so the actor's flags are updated
        // before the shot is fired.
        target->UpdateActorFlags();
        const float before = target->GetDamageTaken();
        CKdWeaponProjectile* projectile = Fire(row.m_Type, EAST, row.m_ByPlayer, {-60.0f, -60.0f, 64.0f});
        FlyOut(*projectile, 20);
        ASSERT_TRUE(projectile->GetScheduledForDestroy());
        kyVec3d hit{};
        ASSERT_TRUE(projectile->GetHitPosition(hit));
        // A hit on the actor lies before its centre at x 20; a shot that passed it ends just
        // before the wall.
        if (row.m_HitsActor)
            EXPECT_LT(hit.X, 20.0f);
        else
            EXPECT_GT(hit.X, 127.0f);
        EXPECT_FLOAT_EQ(target->GetDamageTaken() - before, row.m_Damage);
        hits += row.m_Hits;
        EXPECT_EQ(m_SubLevel->GetNrShotsHit(), hits);
        // The next target goes to the same point, so this one has to leave the world at once and
        // not wait for its destruction.
        target->ScheduleDestroy();
        target->SetEnabled(false);
        target->RemoveFromWorld();
    }
}

TEST_F(KdWeaponProjectileTest, WithDebugProjectileAnActorHitIsTraced)
{
    // The switch is global and would go on tracing in later tests, so it is set back as soon as
    // the flight is over.
    GET_GLOBAL_SETTING_DebugProjectile().SetValue("1");
    m_Game.WriteFile(NORMAL_INI, "[KdShot]\nInitialSpeed=500\nGravity=0\n");
    CZephActor* target = AddTarget({20.0f, -60.0f, 64.0f}, true);
    // The capture has to exist before the shot flies, or the line would be missed.
    CWexTraceCapture trace;
    CKdWeaponProjectile* shot = Fire(CKdWeaponProjectile::TYPE_SHOT, EAST, true, {-60.0f, -60.0f, 64.0f});
    FlyOut(*shot, 20);
    GET_GLOBAL_SETTING_DebugProjectile().SetValue("0");
    // The text is checked only up to the type, whose wording stays open.
    EXPECT_THAT(trace.Text(), HasSubstr("Projectile collides with actor " + target->GetName() + " of type "));
}

TEST_F(KdWeaponProjectileTest, ALifeEndingWithoutAHitExplodesWhereTheShotIs)
{
    struct Row
    {
        const char* m_Settings;
        kyVec3d m_Direction;
        float m_BackOff; // along x
    };
    const Row rows[] = {
        // Standing still: no back-off, no speed-up of nothing.
        {"[KdShot]\nGravity=0\nMinimumLifeTimeInSeconds=0.1\nMaximumLifeTimeInSeconds=0.1\n",
         {0.0f, 0.0f, 0.0f},
         0.0f},
        // Flying: 5 back against the flight.
        {"[KdShot]\nGravity=0\nMinimumLifeTimeInSeconds=0.1\nMaximumLifeTimeInSeconds=0.1\n", EAST, -5.0f},
    };
    for (const Row& row : rows)
    {
        // The class would otherwise keep the settings of its first shot and ignore the file
        // written for this row.
        CKdHeroShot::ResetSettingsForTests();
        m_Game.WriteFile(NORMAL_INI, row.m_Settings);
        const size_t before = Objects<CKdExplosionA>().size();
        // In 0.1 s the flying shot covers only about 3 units from x 0, so its life ends long
        // before the wall at x 128.
        CKdWeaponProjectile* shot = Fire(CKdWeaponProjectile::TYPE_SHOT, row.m_Direction);
        FlyOut(*shot, 20);
        ASSERT_TRUE(shot->GetScheduledForDestroy());
        kyVec3d hit{};
        // No hit was recorded; the explosion's place comes from the shot's own position instead.
        EXPECT_FALSE(shot->GetHitPosition(hit));
        ASSERT_EQ(Objects<CKdExplosionA>().size(), before + 1);
        const kyVec3d at = Objects<CKdExplosionA>().back()->GetPosition();
        // A velocity of zero has no direction; dividing it by its length would give NaN, which
        // must not reach the explosion.
        EXPECT_FALSE(std::isnan(at.X));
        // The shot is only scheduled for destruction, so its final position can still be read
        // here.
        EXPECT_NEAR(at.X, shot->GetPosition().X + row.m_BackOff, 1e-3f);
        EXPECT_NEAR(at.Y, shot->GetPosition().Y, 1e-3f);
    }
}
