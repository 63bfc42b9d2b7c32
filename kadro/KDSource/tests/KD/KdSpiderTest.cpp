// The spiders in the hero's room: they hang at the ceiling, notice the hero across the
// ground, drop on a dark thread at their fall speed to the floor, attack, and climb back
// up from their start way point.
#include "KdEnemyTest.h"

#include "KdEnemyProjectiles.h"
#include "KdSpiderStates.h"

#include "ActorFiles.h"
#include "WexIniFileSystem.h"
#include "ZephActor.h"

#include <gmock/gmock.h>

#include <numbers>

namespace
{
using testing::HasSubstr;

// Spiders are made at the ceiling of the hero's room and followed through drop, attack, return and
// climb. The helpers read the nested states: AttackPhase gives the phase of the attack, Thread the
// state that moves a spider along its thread, and OnThread whether that movement is under way.
// FramesUntil runs the game until such a condition holds. Several tests set the spider's height or
// target by hand to reach a phase directly. Settings have to be written before the spider is made.
class KdSpiderTest : public kd_enemy_test::CKdEnemyTest
{
protected:
    void SetUp() override
    {
        CKdEnemyTest::SetUp();
        if (IsSkipped())
            return;
        // The motion list has no "start", which the first test checks: a spider comes into play by
        // moving down its thread, not by a rising motion.
        for (const char* file : {"spiderg.act", "spidery.act", "spiderr.act"})
            m_Game.WriteFile(std::string("Actors/") + file,
                             actorfiles::WriteActor(actorfiles::EnemyActor(
                                 "BIP01 HEAD", {"idle", "walkfw", "hit", "death", "shoot1"})));
        // Writes eight pictures, Spark_01.bmp to Spark_04.bmp and Spark_a_01.bmp to
        // Spark_a_04.bmp.
        for (int spark = 1; spark <= 4; ++spark)
            for (const char* format : {"Bitmaps/Spark_0%d.bmp", "Bitmaps/Spark_a_0%d.bmp"})
            {
                char name[32];
                std::snprintf(name, sizeof(name), format, spark);
                m_Game.WriteFile(name, zeph_engine_test::BitmapFile(4, 4, {90, 200, 90}));
            }
    }

    // A touching spider of the first tier above the floor point (a_X, a_Z).
    template <class T = CKdTouchSpider> T* MakeSpider(float a_X, float a_Z, int a_SubType = 1)
    {
        return AddMoving<T>(MovingEntity(1, a_SubType, a_X, a_Z));
    }

    void WriteSpiderIni(const std::string& a_Text)
    {
        m_Game.WriteFile("Settings/spider1.ini", a_Text);
        CWexIniFileSystem::DeleteInstance();
    }

    // The spider attack's phase and, on the thread, the thread state; -1 for none.
    static int AttackPhase(CKdEnemy& a_Spider)
    {
        CKdEnemyMainState& main = a_Spider.GetMainState();
        // Both checks come before GetSubState, so a main state without a sub state answers -1
        // instead of being asked for one.
        if (!main.IsAttacking() || !main.HasSubState())
            return -1;
        return main.GetSubState().GetSubStateId();
    }
    static const CKdSpiderMoveToStart<CKdTouchSpider>* Thread(CKdEnemy& a_Spider)
    {
        if (AttackPhase(a_Spider) == -1 || !a_Spider.GetMainState().GetSubState().HasSubState())
            return nullptr;
        // The cast gives null when another state is current, such as the attack itself. It names
        // the state built on CKdTouchSpider, so the helper is meant for touching spiders only.
        return dynamic_cast<const CKdSpiderMoveToStart<CKdTouchSpider>*>(
            &a_Spider.GetMainState().GetSubState().GetSubState());
    }
    static bool OnThread(CKdEnemy& a_Spider)
    {
        const auto* thread = Thread(a_Spider);
        return thread != nullptr &&
               thread->GetSubStateId() == CKdSpiderMoveToStart<CKdTouchSpider>::ON_THREAD &&
               !thread->IsFinished();
    }

    // Frames until the condition holds, at most a_Limit; whether it came to hold.
    template <class F> bool FramesUntil(F a_Condition, int a_Limit = 500)
    {
        // The condition is tested before each frame, so one that already holds costs no frame. The
        // test after the loop covers the last frame run.
        for (int frame = 0; frame < a_Limit; ++frame)
        {
            if (a_Condition())
                return true;
            Frame();
        }
        return a_Condition();
    }
};

TEST_F(KdSpiderTest, ASpiderHangsAtItsCeilingLookingAllAround)
{
    CKdTouchSpider* spider = MakeSpider(-100.0f, 20.0f);
    ASSERT_NE(spider, nullptr);
    EXPECT_FALSE(spider->HasMotion(CKdEnemy::EM_START));
    EXPECT_FLOAT_EQ(spider->GetFallSpeed(), 50.0f) << "FallSpeed missing: the default";
    EXPECT_GT(spider->GetCeilingHeight(), spider->GetFloorHeight() + 100.0f);
    EXPECT_LT(spider->GetCeilingHeight(), 128.0f) << "below the room's ceiling";
    EXPECT_NEAR(spider->GetFloorHeight(), FLOOR_Y, 1.0f);
    EXPECT_EQ(spider->GetPosition().Y, spider->GetCeilingHeight());
    // No settings were written in this test, so the default has to have been put into the file by
    // the spider itself.
    EXPECT_THAT(m_Game.ReadFile("Settings/spider1.ini").value_or(""), HasSubstr("FallSpeed=50"));
    Frame();
    EXPECT_EQ(spider->GetMainState().GetSubStateId(), CKdEnemyMainState::ES_DEFAULT);
    EXPECT_FLOAT_EQ(spider->GetViewAngle(), 2.0f * std::numbers::pi_v<float>);
    EXPECT_TRUE(TakeOneFramePolys().empty()) << "a hanging spider shows no thread";
}

TEST_F(KdSpiderTest, AHangingSpiderNoticesTheHeroByTheDistanceAcrossTheGround)
{
    // The spider is 30 units from the hero across the ground but more than 200 in a straight line.
    // Ranges of 40 to 60 lie between the two, so it can notice him only if height is left out.
    WriteSpiderIni("[Normal]\nSenseRange=50\nVisualRange=60\nAttackRange=40\n");
    CKdTouchSpider* spider = MakeSpider(HERO_AT.X, HERO_AT.Z + 30.0f);
    Frame();
    EXPECT_TRUE(spider->GetVisual().m_Sees);
    EXPECT_GT(spider->GetVisual().m_Distance, 200.0f) << "the straight distance is kept";
}

// With FallSpeed 50, 200 units take 4 s; the last step stops on the floor height.
TEST_F(KdSpiderTest, ASpiderDropsAtItsFallSpeedOnADarkThreadAndLandsExactlyOnTheFloor)
{
    CKdTouchSpider* spider = MakeSpider(HERO_AT.X, HERO_AT.Z + 30.0f);
    Frame();
    kyVec3d hanging = spider->GetPosition();
    hanging.Y = spider->GetFloorHeight() + 200.0f;
    // At 200 above the floor and less than 100 below the ceiling the spider is in the upper half,
    // which it must be to drop first instead of attacking at once.
    ASSERT_LT(spider->GetCeilingHeight() - hanging.Y, 100.0f) << "nearer the ceiling";
    spider->SetPosition(hanging);
    ASSERT_TRUE(FramesUntil([&] { return OnThread(*spider); }));
    EXPECT_EQ(AttackPhase(*spider), CKdSpiderAttack<CKdTouchSpider>::DROP);
    // The fall has not begun in this frame, so the time taken below measures all of it.
    EXPECT_EQ(spider->GetPosition().Y, hanging.Y) << "on the thread, not yet moved";
    const DWORD start = Now();
    // Empties what was drawn so far, so that the count in the loop is of one frame's polygons.
    TakeOneFramePolys();
    float lowest = hanging.Y;
    // The limit of 10 seconds keeps a spider that never lands from looping forever.
    while (OnThread(*spider) && Now() - start < 10000)
    {
        Frame();
        lowest = std::min(lowest, spider->GetPosition().Y);
        // Asked again because the frame just run may have landed the spider, and the thread is
        // expected only while it hangs.
        if (OnThread(*spider))
        {
            const std::vector<kyUserPoly> polys = TakeOneFramePolys();
            ASSERT_EQ(polys.size(), 3u) << "the thread's strip";
            EXPECT_EQ(polys.front().Verts[0].R, 10.0f);
            EXPECT_EQ(polys.front().Verts[0].A, 255.0f);
        }
    }
    // 200 units at 50 a second are 4000 ms. The equal heights below hold without a tolerance
    // because the last step is cut off at the floor.
    EXPECT_EQ(Now() - start, 4000u);
    EXPECT_EQ(spider->GetPosition().Y, spider->GetFloorHeight());
    EXPECT_EQ(lowest, spider->GetFloorHeight()) << "never below the floor";
    EXPECT_EQ(AttackPhase(*spider), CKdSpiderAttack<CKdTouchSpider>::ATTACK);
}

TEST_F(KdSpiderTest, ASpiderHalfwayAttacksAtOnceOneNearerTheCeilingDropsFirst)
{
    struct Row
    {
        float m_AboveHalfway;
        int m_Phase;
    };
    // Exactly halfway counts as low enough. Between a floor at 0 and a ceiling at 200, a spider at
    // 100 attacks and one at 101 drops.
    const Row rows[] = {{0.0f, CKdSpiderAttack<CKdTouchSpider>::ATTACK},
                        {1.0f, CKdSpiderAttack<CKdTouchSpider>::DROP}};
    float x = -100.0f;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.m_AboveHalfway);
        // The step in X puts the second spider at -20, away from the first at -60, which is still
        // in the room.
        CKdTouchSpider* spider = MakeSpider(x += 40.0f, 20.0f);
        Frame();
        kyVec3d position = spider->GetPosition();
        position.Y = 0.5f * (spider->GetCeilingHeight() + spider->GetFloorHeight()) + row.m_AboveHalfway;
        spider->SetPosition(position);
        // The attack is forced, so the row doesn't depend on the spider noticing the hero; the
        // phase is picked in the next frame.
        spider->GetMainState().SetAttack();
        Frame();
        EXPECT_EQ(AttackPhase(*spider), row.m_Phase);
    }
}

TEST_F(KdSpiderTest, ASpiderThatLosesTheHeroWalksToItsStartAndClimbsToTheCeiling)
{
    // The faster fall and short memory keep each wait within 500 frames: at 400 a second, 200
    // units take half a second.
    WriteSpiderIni("[Normal]\nTimeToRememberVisual=0.5\nFallSpeed=400\n");
    CKdTouchSpider* spider = MakeSpider(HERO_AT.X, HERO_AT.Z + 30.0f);
    ASSERT_TRUE(FramesUntil([&] { return AttackPhase(*spider) == CKdSpiderAttack<CKdTouchSpider>::ATTACK; }));
    EXPECT_EQ(spider->GetPosition().Y, spider->GetFloorHeight());
    // The hero is gone: the attack ends once it is forgotten.
    spider->SetTarget(CKdEnemy::TargetPointer(), false);
    ASSERT_TRUE(FramesUntil([&] { return AttackPhase(*spider) == CKdSpiderAttack<CKdTouchSpider>::RETURN; }));
    ASSERT_TRUE(FramesUntil([&] { return OnThread(*spider); }));
    // The climb may begin only at the way point where the spider started, so being on the thread
    // has to mean the walk back is over.
    EXPECT_EQ(spider->GetWayPointCursor().GetCurrentWayPointId(), spider->GetStartWayPoint());
    EXPECT_EQ(Thread(*spider)->GetAnchor().Y, spider->GetCeilingHeight());
    // The default state comes back only with the climb done, so the height below must equal the
    // ceiling exactly.
    ASSERT_TRUE(FramesUntil([&] { return spider->GetMainState().IsDefault(); }));
    EXPECT_EQ(spider->GetPosition().Y, spider->GetCeilingHeight());
    EXPECT_EQ(CKdEnemy::GetAttackCounter(), 0);
}

TEST_F(KdSpiderTest, AShootingSpiderDropsAndFiresSparksFromItsHead)
{
    auto* spider = MakeSpider<CKdShootSpider>(HERO_AT.X, HERO_AT.Z + 30.0f, 3);
    ASSERT_NE(spider, nullptr);
    EXPECT_EQ(spider->GetEnemyKind(), 8);
    const float ceiling = spider->GetCeilingHeight();
    // Waiting for the first shot covers the whole way: noticing, dropping and firing. The height
    // is then read in the frame the shot appears.
    ASSERT_TRUE(FramesUntil([&] { return !Objects<CKdEnemyShot>().empty(); }));
    EXPECT_NEAR(spider->GetPosition().Y, spider->GetFloorHeight(), 0.5f) << "it fires from the floor";
    EXPECT_LT(spider->GetFloorHeight(), ceiling);
    // The actor file names the bone "BIP01 HEAD"; a spider that couldn't find its gun bone would
    // have left this text in the log.
    EXPECT_EQ(CountInErrorLog("correct bone for the gun"), 0);
}

TEST_F(KdSpiderTest, TheCeilingSearchWithNothingAboveLogsAndAnswersThePoint)
{
    CKdTouchSpider* spider = MakeSpider(-100.0f, 20.0f);
    // A height of 5000 is far above the room's ceiling at 128, so a search upward meets nothing
    // and has to hand back the point it was given.
    const kyVec3d outside = {-100.0f, 5000.0f, 20.0f};
    const kyVec3d found = spider->FindCeiling(outside);
    EXPECT_EQ(found.Y, outside.Y);
    EXPECT_THAT(ErrorLog(),
                HasSubstr("Actor can't find the ceiling near [ -100.000000, 5000.000000, 20.000000 ]"));
}
} // namespace
