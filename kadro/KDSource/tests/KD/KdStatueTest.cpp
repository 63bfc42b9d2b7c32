// The stone knight and the gargoyle: statues that take no harm, wake when they notice
// the hero or are shot at, attack while the hero is within reach and turn back to stone
// once it is gone.
#include "KdEnemyTest.h"

#include "KdBlastEffect.h"
#include "KdEnemyProjectiles.h"
#include "KdGargoyle.h"
#include "KdKnight.h"
#include "KdKnightStates.h"
#include "KdPlayerProperties.h"

#include "KDPlayer.h"

#include "ActorFiles.h"
#include "WaveWriter.h"
#include "WexIniFileSystem.h"
#include "ZephActor.h"
#include "ZephSound.h"

#include <gmock/gmock.h>

#include <set>

namespace
{
using testing::HasSubstr;

// A knight whose body lacks the bone its sword is named after.
class CSwordlessKnight : public CKdKnight
{
public:
    using CKdKnight::CKdKnight;

    const char* GetSwordBoneName() const override { return "NO SUCH BONE"; }
};

// Tests here write a kind's settings before adding a statue of it, then step frames and read the
// nested states: the main state, inside it the attack or death state, and inside that the single
// swing.
class KdStatueTest : public kd_enemy_test::CKdEnemyTest
{
protected:
    // In front of the hero, facing it.
    static constexpr kyVec3d STATUE_AT{-20.0f, -128.0f, 64.0f};

    // The base set-up comes first because the files go into the game it prepares. A skip in it
    // only leaves that function, so IsSkipped has to be asked here as well.
    void SetUp() override
    {
        CKdEnemyTest::SetUp();
        if (IsSkipped())
            return;
        // The motion lists matter to the tests. The knight has "start" for waking and turning
        // back, the gargoyle has none, and neither has a death motion, which the fading test
        // relies on.
        m_Game.WriteFile("Actors/knight.act", actorfiles::WriteActor(actorfiles::EnemyActor(
                                                  "BONE01", {"start", "idle", "hit", "shoot1"})));
        m_Game.WriteFile("Actors/gargoyle.act",
                         actorfiles::WriteActor(actorfiles::EnemyActor(
                             "BIP01 HEAD", {"idle0", "idle1", "static", "hit", "shoot1"})));
        for (int spark = 1; spark <= 4; ++spark)
            for (const char* format : {"Bitmaps/Spark_0%d.bmp", "Bitmaps/Spark_a_0%d.bmp"})
            {
                // The longest name, "Bitmaps/Spark_a_01.bmp", takes 22 characters and the closing
                // zero, so 32 bytes hold it.
                char name[32];
                std::snprintf(name, sizeof(name), format, spark);
                m_Game.WriteFile(name, zeph_engine_test::BitmapFile(4, 4, {90, 200, 90}));
            }
        // 88200 bytes, at two bytes a sample and 22050 samples a second, last two seconds.
        const sounds::Bytes wave = sounds::PcmWave(1, 22050, 16, sounds::Bytes(2 * 2 * 22050));
        m_Game.WriteFile("Sounds/Gargoyl3.wav", std::string(wave.begin(), wave.end()));
        LoadSound("Gargoyl3.wav");
    }

    void WriteIni(const std::string& a_Kind, const std::string& a_Text)
    {
        m_Game.WriteFile("Settings/" + a_Kind + ".ini", a_Text);
        // Dropping the ini singleton makes the next reader start from a new one, so the text just
        // written counts and not values held from an earlier read.
        CWexIniFileSystem::DeleteInstance();
    }

    // T has to fit a_Type: the class of that kind, or CKdStandingEnemy where one test runs through
    // both kinds.
    template <class T> T* AddStatue(int a_Type)
    {
        return AddStanding<T>(Entity(a_Type, STATUE_AT, "Statue"));
    }
};

// Stone takes no harm: the hit only makes the statue notice the hero, which wakes it.
TEST_F(KdStatueTest, ShootingAStatueNeverLowersItsHealthButWakesIt)
{
    // With ranges of one and two units the statue does not notice the hero by itself, so only the
    // hit can wake it. The asserts before the hit make sure of that.
    WriteIni("knight", "[Normal]\nSenseRange=1\nVisualRange=2\nAttackRange=1\n");
    std::set<int> woken;
    // Whether a hit leads to the attack or to the hit reaction differs from knight to knight, so
    // several are tried and the states they reach gathered in a set.
    for (int knight = 0; knight < 6; ++knight)
    {
        SCOPED_TRACE(knight);
        auto* statue = AddStatue<CKdKnight>(CKdStandingEnemy::TYPE_KNIGHT);
        ASSERT_NE(statue, nullptr);
        Frames(3);
        ASSERT_EQ(statue->GetMainState().GetSubStateId(), CKdEnemyMainState::ES_DEFAULT);
        ASSERT_FALSE(statue->IsAwake());
        ASSERT_FALSE(statue->IsPlayerNoticed(static_cast<int>(Now())));
        // Damage of 3 would leave 2 of the 5 health if stone could be hurt. The hero is noticed
        // within this call, while the waking is checked a frame later.
        statue->GetActor().OnDamage(3.0f, m_Hero, nullptr);
        EXPECT_EQ(statue->GetHealth(), 5);
        EXPECT_TRUE(statue->IsPlayerNoticed(static_cast<int>(Now())));
        Frame();
        EXPECT_TRUE(statue->IsAwake());
        woken.insert(statue->GetMainState().GetSubStateId());
        EXPECT_EQ(statue->GetHealth(), 5);
    }
    EXPECT_EQ(woken, (std::set<int>{CKdEnemyMainState::ES_ATTACK, CKdEnemyMainState::ES_HIT}))
        << "half of the time the hit reaction";
}

TEST_F(KdStatueTest, AKnightWakesWaitsForTheHeroOutOfReachAndTurnsBackToStone)
{
    // The knight stands farther from the hero than 10 units, so it sees the hero and wakes but has
    // nothing in reach to swing at.
    WriteIni("knight", "[Normal]\nAttackRange=10\n");
    auto* knight = AddStatue<CKdKnight>(CKdStandingEnemy::TYPE_KNIGHT);
    Frames(2);
    ASSERT_TRUE(knight->GetMainState().IsAttacking()) << "it saw the hero";
    EXPECT_TRUE(knight->IsAwake());
    Frame();
    // The reference stays valid for the whole test and shows the motion of the moment, first the
    // waking and later the turning back.
    const CZephActorMotion& motion = knight->GetActor().GetMotion();
    EXPECT_EQ(motion.GetMotionName(), "start");
    EXPECT_FLOAT_EQ(motion.GetTimeFactor(), CKdStonedAlert::WAKE_SPEED);
    EXPECT_FALSE(motion.GetBackward());
    // Sixty frames give the waking motion time to end, after which the knight only watches.
    Frames(60);
    EXPECT_EQ(knight->GetMainState().GetSubState().GetSubStateId(), CKdStonedAlert::WATCHING) << "no swing";
    // An empty target takes the hero away without moving it.
    knight->SetTarget(CKdEnemy::TargetPointer(), false);
    // The limit of 100 frames lets a knight that never gives up fail the next check instead of
    // hanging the test.
    for (int frame = 0; frame < 100 && knight->GetMainState().IsAttacking(); ++frame)
        Frame();
    EXPECT_TRUE(knight->GetMainState().IsDefault());
    EXPECT_FALSE(knight->IsAwake());
    EXPECT_EQ(motion.GetMotionName(), "start");
    EXPECT_TRUE(motion.GetBackward()) << "the waking backwards";
    EXPECT_FLOAT_EQ(motion.GetTimeFactor(), CKdStonedAlert::WAKE_SPEED);
    EXPECT_FALSE(motion.GetLoop());
}

// Each swing strikes the hero once at most, however long its collision part touches.
TEST_F(KdStatueTest, EachSwingOfTheKnightStrikesTheHeroOnce)
{
    // A collision part from 0 to 1 covers the whole swing, so the sword can touch in many frames.
    // With Damage=1, any second strike in a swing would show as an extra point lost.
    WriteIni("knight", "[Normal]\nDamage=1\nShootMotionCollisionStart=0\nShootMotionCollisionEnd=1\n");
    auto* knight = AddStanding<CKdKnight>(
        Entity(CKdStandingEnemy::TYPE_KNIGHT, {HERO_AT.X - 6.0f, HERO_AT.Y, HERO_AT.Z}));
    const auto& properties = *dynamic_cast<CKdPlayerProperties*>(m_Hero->GetGameProperties());
    const CZephActorMotion& motion = knight->GetActor().GetMotion();
    // The hero's health as each swing gives way to the next.
    const float full = properties.GetHealth();
    std::vector<float> afterSwings;
    float progress = 0.0f;
    for (int frame = 0; frame < 400 && afterSwings.size() < 3; ++frame)
    {
        Frame();
        // Frames of other motions are passed over and leave the last progress as it was, so the
        // next swing is still compared with the one before it.
        if (motion.GetMotionName() != "shoot1")
            continue;
        // Progress that falls, say from 0.9 to 0.1, means that shoot1 has begun anew, so the
        // health now is what the finished swing left.
        if (motion.GetProgress() < progress)
            afterSwings.push_back(properties.GetHealth());
        progress = motion.GetProgress();
    }
    EXPECT_EQ(afterSwings, (std::vector<float>{full - 1.0f, full - 2.0f, full - 3.0f}));
}

// Without its sword bone the knight reports it and strikes nothing, rather than along a
// line to the world's origin.
TEST_F(KdStatueTest, AKnightWithoutItsSwordBoneReportsItAndStrikesNothing)
{
    auto* knight = new CSwordlessKnight("Knight#1", Entity(CKdStandingEnemy::TYPE_KNIGHT, STATUE_AT));
    Enter(*knight);
    // Stopping at the first report keeps the knight in the middle of its swing, so its attack
    // state can still be looked at below.
    for (int frame = 0; frame < 200 && CountInErrorLog("correct bone for the collision") == 0; ++frame)
        Frame();
    EXPECT_GE(CountInErrorLog("TODO: enemy does not have the correct bone for the collision"), 1);
    // The cast is to a reference, so it throws if the knight is in any state other than the swing.
    const auto& attack =
        dynamic_cast<const CKdKnightAttack&>(knight->GetMainState().GetSubState().GetSubState());
    EXPECT_FALSE(attack.IsHitDone());
    EXPECT_EQ(knight->GetActor().GetMotion().GetMotionName(), "shoot1");
    EXPECT_FLOAT_EQ(knight->GetActor().GetMotion().GetTimeFactor(), CKdKnightAttack::SWING_SPEED);
}

// Neither statue has a death motion: an awake one killed fades out at once.
TEST_F(KdStatueTest, AStatueKilledAwakeFadesWithoutADeathMotion)
{
    for (const int type : {CKdStandingEnemy::TYPE_KNIGHT, CKdStandingEnemy::TYPE_GARGOYLE})
    {
        SCOPED_TRACE(type);
        CKdStandingEnemy* statue = AddStatue<CKdStandingEnemy>(type);
        EXPECT_FALSE(statue->HasMotion(CKdEnemy::EM_DEATH));
        // Two frames let the statue see the hero and wake.
        Frames(2);
        ASSERT_TRUE(statue->GetMainState().IsAttacking());
        // Unlike stone, an awake statue can be killed. 100 is far above the 5 health that a knight
        // has in the first test.
        statue->GetActor().OnDamage(100.0f, m_Hero, nullptr);
        ASSERT_EQ(statue->GetMainState().GetSubStateId(), CKdEnemyMainState::ES_DIE);
        Frame();
        EXPECT_EQ(statue->GetMainState().GetSubState().GetSubStateId(), 1) << "fading";
        // The fade runs out within these frames, and the statue is then marked for removal.
        Frames(130);
        EXPECT_TRUE(statue->GetScheduledForDestroy());
    }
}

TEST_F(KdStatueTest, AGargoyleBreathesUnseenSparksShownByItsBlastAndAlertsLoudly)
{
    auto* gargoyle = AddStatue<CKdGargoyle>(CKdStandingEnemy::TYPE_GARGOYLE);
    ASSERT_NE(gargoyle, nullptr);
    EXPECT_EQ(gargoyle->GetEnemyKind(), 17);
    ASSERT_NE(gargoyle->GetBlastEffect(), nullptr);
    EXPECT_TRUE(gargoyle->GetBlastEffect()->TestSubLevel());
    gargoyle->PlaySound(CKdEnemy::ESND_ALERT);
    EXPECT_EQ(gargoyle->GetSoundFileName(), "Gargoyl3.wav");
    ASSERT_TRUE(gargoyle->GetSound().IsNotNull());
    // A volume above 1 is what makes the alert loud.
    EXPECT_FLOAT_EQ(gargoyle->GetSound()->GetVolume(), 1.5f);
    // Idle may pick any of three motions, so the check accepts each of them.
    gargoyle->SetMotion(CKdEnemy::EM_IDLE, true, 1.0f);
    EXPECT_THAT((std::set<std::string>{"idle0", "idle1", "static"}),
                testing::Contains(gargoyle->GetActor().GetMotion().GetMotionName()));
    Frame();
    EXPECT_EQ(gargoyle->GetMainState().GetSubStateId(), CKdEnemyMainState::ES_DEFAULT) << "no start motion";
    // Shoot is called directly, without waiting for an attack. The shot does the harm unseen, and
    // the enabled blast is what the player sees.
    gargoyle->Shoot();
    ASSERT_EQ(Objects<CKdEnemyShot>().size(), 1u);
    EXPECT_FALSE(Objects<CKdEnemyShot>().front()->GetVisible());
    EXPECT_TRUE(gargoyle->GetBlastEffect()->GetEnabled());
    // No frame passes between the two calls, so the first blast is still enabled when the second
    // shot is made.
    gargoyle->Shoot();
    EXPECT_EQ(Objects<CKdEnemyShot>().size(), 2u) << "the breath hits while its blast still runs";
}
} // namespace
