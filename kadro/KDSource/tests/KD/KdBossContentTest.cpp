// The demo content's bosses: their actor files carry the motions and bones that their
// code plays and fires from, and their settings, voices and projectile frames are there.
#include "KdBossTest.h"

#include "KdBoneBrutus.h"
#include "KdDungeonMax.h"
#include "KdMachine.h"

#include "RunFolder.h"
#include "WexIniFileSystem.h"
#include "ZephActor.h"

namespace
{
// Runs the bosses on the demo content instead of the small files other boss tests write
// themselves, so a name that differs between code and content shows up here.
class KdBossContentTest : public kd_boss_test::CKdBossTest
{
protected:
    void SetUp() override
    {
        CKdBossTest::SetUp();
        if (IsSkipped())
            return;
        testing_support::SkipTestUnlessBuilt("democontent");
        ASSERT_TRUE(testing_support::WriteDemoContentInto(m_Game.Path())) << "democontent failed";
        // The ini file system is dropped after the content is written, so settings read before
        // that are not kept and the demo's values are loaded.
        CWexIniFileSystem::DeleteInstance();
    }

    // Every motion starts on the actor.
    static void ExpectMotions(CZephActor& a_Actor, const std::vector<std::string>& a_Motions)
    {
        // Each motion is checked right after its start, because the next start replaces it.
        for (const std::string& name : a_Motions)
        {
            a_Actor.GetMotion().Start(name, false, 1.0f);
            EXPECT_TRUE(a_Actor.GetMotion().IsInitialized()) << a_Actor.GetActorFileName() << " " << name;
        }
    }
};

TEST_F(KdBossContentTest, TheBossesActorsHaveTheirMotionsAndBones)
{
    auto* brutus = AddMoving<CKdBoneBrutus>(MovingEntity(8, 0, -60.0f, 64.0f));
    ASSERT_NE(brutus, nullptr);
    ExpectMotions(brutus->GetActor(), {"idle", "walkfw", "hit", "death", "shoot1", "charge"});
    // The position itself is not needed. The call makes the actor look up its gun bone, and a
    // missing one shows in the error log read below.
    brutus->GetGunPosition();
    auto* max = AddStanding<CKdDungeonMax>(Entity(CKdStandingEnemy::TYPE_DUNGEON_MAX, PLANT_AT, "Max"));
    ASSERT_NE(max, nullptr);
    ExpectMotions(max->GetActor(), {"idle", "hit", "death", "teleport"});
    // The shooting and lid motions belong to the top of his machine, not to his own body.
    ExpectMotions(max->GetMachine().GetTop(), {"shoot1", "litopen", "litclose"});
    max->GetMachine().GetGunPosition(1);
    max->GetMachine().GetGunPosition(2);
    // Has to come after all the gun position calls, as it covers both bosses and both guns of the
    // machine.
    EXPECT_EQ(CountInErrorLog("does not have the correct bone"), 0) << ErrorLog();
    EXPECT_EQ(max->GetInfo().m_PlayerScore, 1500) << "the demo's settings";
    EXPECT_GT(max->GetRiseHeight(), 0.0f);
    EXPECT_EQ(brutus->GetInfo().m_PlayerScore, 1000);
}

TEST_F(KdBossContentTest, TheBossesVoicesAndProjectileFramesAreThere)
{
    // The frames are sampled: for each projectile the plain frame 0 and the "a" frame 3. Every
    // missing file is reported by name, not just the first.
    for (const char* file :
         {"VoiceNL/Brin0011.wav", "VoiceNL/Brin0003.wav", "VoiceNL/Brin0004.wav", "VoiceNL/Mxin0011.wav",
          "VoiceNL/Mxin0003.wav", "VoiceNL/Mxin0004.wav", "Bitmaps/bn0.bmp", "Bitmaps/bn3a.bmp",
          "Bitmaps/skl_0.bmp", "Bitmaps/skl_3a.bmp", "Bitmaps/mb0.bmp", "Bitmaps/mb3a.bmp",
          "Actors/Turbot.act", "Actors/Brcrate.act"})
        EXPECT_TRUE(m_Game.ReadFile(file).has_value()) << file;
}
} // namespace
