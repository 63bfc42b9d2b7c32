// The skeleton: it lies sunk until it notices the hero, rises, throws bones in salvos
// standing still, backs away from a hero too close and sinks back when it loses the hero.
#include "KdEnemyTest.h"

#include "KdEnemyProjectiles.h"
#include "KdSkeleton.h"
#include "KdSkeletonStates.h"

#include "KDPlayer.h"

#include "ActorFiles.h"
#include "WexIniFileSystem.h"
#include "ZephActor.h"

#include <vector>

namespace
{
// A skeleton is played frame by frame in the fixture's room and its nested state objects are read
// after the frames. SetUp writes the actor and bone pictures, a test then writes its settings, and
// MakeSkeleton comes after that so the new enemy meets them. CyclePhase flattens the nested states
// into one number, which the tests collect into a list of phases or wait for. The settings keep
// salvos at one bone and memory short, so a cycle fits in the frame limits of the loops.
class KdSkeletonTest : public kd_enemy_test::CKdEnemyTest
{
protected:
    void SetUp() override
    {
        CKdEnemyTest::SetUp();
        // A skip raised in the base SetUp leaves only that function, so this one has to return by
        // itself.
        if (IsSkipped())
            return;
        // The list has no "walkfw", so the skeleton can step back but not forward. The one "start"
        // motion serves both ways: forward to rise, backward to sink.
        m_Game.WriteFile("Actors/skeleton.act", actorfiles::WriteActor(actorfiles::EnemyActor(
                                                    "SKELET BIP01 L FINGER1",
                                                    {"start", "idle", "walkbw", "hit", "death", "shoot1"})));
        for (int frame = 0; frame <= 3; ++frame)
            for (const char* suffix : {".bmp", "a.bmp"})
                m_Game.WriteFile("Bitmaps/bn" + std::to_string(frame) + suffix,
                                 zeph_engine_test::BitmapFile(4, 4, {230, 230, 220}));
    }

    void WriteSkeletonIni(const std::string& a_Text)
    {
        m_Game.WriteFile("Settings/Skeleton.ini", a_Text);
        // Dropping the shared instance makes the next reader begin with a new one, so settings
        // cached earlier can't hide the text just written.
        CWexIniFileSystem::DeleteInstance();
    }

    CKdSkeleton* MakeSkeleton() { return AddMoving<CKdSkeleton>(MovingEntity(6, 0, -40.0f, 64.0f)); }

    // The attack cycle's phase; -1 outside it.
    static int CyclePhase(CKdSkeleton& a_Skeleton)
    {
        CKdEnemyMainState& main = a_Skeleton.GetMainState();
        // The attacking check stands first, so the sub state is asked only during an attack. The
        // rise belongs to the attack too, but its sub state is not ATTACKING, so it gives -1.
        if (!main.IsAttacking() || main.GetSubState().GetSubStateId() != CKdSkeletonMotionState::ATTACKING)
            return -1;
        return main.GetSubState().GetSubState().GetSubStateId();
    }
};

TEST_F(KdSkeletonTest, ASkeletonLiesSunkThenRisesAndThrowsBonesStandingStill)
{
    WriteSkeletonIni("[Normal]\nAverageShotsPerSalvo=1\nWaitTimeAfterSalvo=0.5\n");
    CKdSkeleton* skeleton = MakeSkeleton();
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(skeleton->GetEnemyKind(), 12);
    EXPECT_FALSE(skeleton->HasMotion(CKdEnemy::EM_WALKFW));
    EXPECT_TRUE(skeleton->HasMotion(CKdEnemy::EM_WALKBW));
    Frame();
    ASSERT_TRUE(skeleton->GetMainState().IsDefault()) << "never at a start";
    Frame();
    ASSERT_TRUE(skeleton->GetMainState().IsAttacking());
    const CZephActorMotion& motion = skeleton->GetActor().GetMotion();
    EXPECT_EQ(motion.GetMotionName(), "start");
    EXPECT_FALSE(motion.GetBackward()) << "rising";
    const kyVec3d start = skeleton->GetPosition();
    std::vector<int> phases;
    // Only changes of phase are kept. The loop ends when two bones exist, which happens in the
    // second salvo, so no second wait enters the list.
    for (int frame = 0; frame < 200 && Objects<CKdWeaponBone>().size() < 2; ++frame)
    {
        Frame();
        const int phase = CyclePhase(*skeleton);
        if (phases.empty() || phases.back() != phase)
            phases.push_back(phase);
    }
    EXPECT_EQ(Objects<CKdWeaponBone>().size(), 2u);
    EXPECT_EQ(phases, (std::vector<int>{-1, CKdSkeletonAttackState::SALVO, CKdSkeletonAttackState::WAITING,
                                        CKdSkeletonAttackState::SALVO}))
        << "rise, a salvo of one bone, the wait, the next salvo";
    const kyVec3d now = skeleton->GetPosition();
    EXPECT_EQ(now.X, start.X);
    EXPECT_EQ(now.Z, start.Z);
}

TEST_F(KdSkeletonTest, AHeroTooCloseMakesTheSkeletonBackAwayAndABlockedRetreatShootsAtOnce)
{
    WriteSkeletonIni("[Normal]\nAverageShotsPerSalvo=1\nMinPlayerDistance=200\nSenseRange=250\n");
    CKdSkeleton* skeleton = MakeSkeleton();
    std::vector<int> phases;
    for (int frame = 0; frame < 200 && phases.size() < 4; ++frame)
    {
        Frame();
        const int phase = CyclePhase(*skeleton);
        // Unlike the test above, -1 is left out, so the list begins with the first salvo and the
        // rise doesn't show.
        if (phase != -1 && (phases.empty() || phases.back() != phase))
            phases.push_back(phase);
    }
    EXPECT_EQ(phases, (std::vector<int>{CKdSkeletonAttackState::SALVO, CKdSkeletonAttackState::BACKING,
                                        CKdSkeletonAttackState::SALVO, CKdSkeletonAttackState::BACKING}))
        << "no wait: the hero is too close, and the lone way point leaves no way back";
}

TEST_F(KdSkeletonTest, ASkeletonThatLosesTheHeroSinksBackWithItsIdleSound)
{
    WriteSkeletonIni("[Normal]\nAverageShotsPerSalvo=1\nTimeToRememberVisual=0.2\n");
    CKdSkeleton* skeleton = MakeSkeleton();
    for (int frame = 0; frame < 100 && CyclePhase(*skeleton) != CKdSkeletonAttackState::SALVO; ++frame)
        Frame();
    ASSERT_EQ(CyclePhase(*skeleton), CKdSkeletonAttackState::SALVO);
    // With no target left, the attack still lasts until the remembered sight of the hero runs out,
    // here after 0.2 seconds.
    skeleton->SetTarget(CKdEnemy::TargetPointer(), false);
    for (int frame = 0; frame < 200 && skeleton->GetMainState().IsAttacking(); ++frame)
        Frame();
    EXPECT_TRUE(skeleton->GetMainState().IsDefault());
    Frame();
    const CZephActorMotion& motion = skeleton->GetActor().GetMotion();
    EXPECT_EQ(motion.GetMotionName(), "start");
    EXPECT_TRUE(motion.GetBackward()) << "sinking";
    EXPECT_FLOAT_EQ(motion.GetTimeFactor(), 1.0f);
    // The counter is static and so shared by all enemies; an attack that ended without giving its
    // place back would leave it above zero.
    EXPECT_EQ(CKdEnemy::GetAttackCounter(), 0);
}

TEST_F(KdSkeletonTest, TouchingTheHeroStartsNoCollisionPause)
{
    CKdSkeleton* skeleton = MakeSkeleton();
    Frame();
    // This makes sure the touch below is with the skeleton's own target, so the missing pause
    // can't come from having none.
    ASSERT_TRUE(skeleton->IsTargetHero());
    skeleton->GetActor().OnCollide(m_Hero);
    EXPECT_FALSE(skeleton->IsInCollisionPause());
}
} // namespace
