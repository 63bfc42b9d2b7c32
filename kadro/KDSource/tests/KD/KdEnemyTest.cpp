// The enemy base and its state machine, on plants in the hero's room: damage, death and
// its fade, the attack counter and the music, the visual test, freezing and the
// standing enemies' factory.
#include "KdEnemyTest.h"

#include "KdEnemy.h"
#include "KdEnemySubStates.h"
#include "KdPlant.h"
#include "KDPlayer.h"
#include "KdPlayerProperties.h"
#include "KdSmokeEffect.h"
#include "KdStandState.h"
#include "KdTargetList.h"

#include "ZephActor.h"

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

namespace
{
using kd_enemy_test::CCommandRecorder;
using testing::HasSubstr;

// Tests build their plants from records, then drive them with Frame, which moves the clock by
// hand, so the times checked below are exact sums of frame steps.
class KdEnemyTest : public kd_enemy_test::CKdEnemyTest
{
protected:
    // The settings are read when the plant is made, so a test that needs its own plant.ini calls
    // WritePlantIni first. Tests that change the direction or scale skip this helper and edit the
    // record before AddStanding.
    CKdPlant* AddPlant(const kyVec3d& a_At = PLANT_AT, const char* a_Name = "Plant")
    {
        return AddStanding<CKdPlant>(Entity(CKdStandingEnemy::TYPE_PLANT, a_At, a_Name));
    }
    CKdPlayerProperties& Properties() const
    {
        return *dynamic_cast<CKdPlayerProperties*>(m_Hero->GetGameProperties());
    }
    // Frames until the enemy is removed, at most a_Limit ms; the alphas seen on the way.
    std::vector<float> RunOut(CKdEnemy& a_Enemy, int a_Limit)
    {
        std::vector<float> alphas;
        // The check comes before the frame, so the frame that schedules the removal still adds its
        // alpha. The enemy can be read afterwards because Frame only skips scheduled objects and
        // deletes nothing itself.
        for (int ms = 0; ms < a_Limit && !a_Enemy.GetScheduledForDestroy(); ms += 100)
        {
            Frame(100);
            alphas.push_back(a_Enemy.GetActor().GetAlpha());
        }
        return alphas;
    }
};

TEST_F(KdEnemyTest, AStandingEntityPlacesTurnsAndScalesItsBodyAndJoinsTheTargetList)
{
    SKdStandingEnemyEntity& entity = Entity(CKdStandingEnemy::TYPE_PLANT, PLANT_AT);
    entity.m_Scale = 2.0f;
    auto* plant = AddStanding<CKdPlant>(entity);
    ASSERT_NE(plant, nullptr);
    EXPECT_EQ(plant->GetName().rfind("Plant", 0), 0u);
    EXPECT_EQ(plant->GetWexName(), "Plant");
    CZephActor& body = plant->GetActor();
    EXPECT_TRUE(body.TestSubLevel());
    EXPECT_TRUE(plant->GetSmokeEffect()->TestSubLevel());
    EXPECT_FLOAT_EQ(body.GetPosition().X, PLANT_AT.X);
    // The direction is a clock hour, twelve to a full turn: the record's 3 gives 3 / 12 x 2 pi =
    // pi / 2.
    EXPECT_FLOAT_EQ(body.GetRotation().Y, std::numbers::pi_v<float> / 2.0f) << "3 o'clock";
    EXPECT_EQ(body.GetScale().X, 2.0f);
    EXPECT_EQ(CKdTargetList::Instance().GetActorCount(), 1);
    EXPECT_EQ(plant->GetHealth(), 5);
    EXPECT_NEAR(plant->GetEyeHeight(), 0.8f * (body.GetCollisionBox().Max.Y - body.GetCollisionBox().Min.Y),
                1e-4f);
    // The body answers for its enemy.
    auto* asBody = dynamic_cast<CKdEnemyBody*>(&body);
    ASSERT_NE(asBody, nullptr);
    EXPECT_EQ(asBody->GetEnemyKind(), 19);
    EXPECT_EQ(asBody->GetConfiguredHealth(), 5);
    // Unscaled entities keep the size; the box reaches 25 times the scale to each side.
    auto* unscaled = AddPlant({60.0f, -128.0f, 100.0f}, "Other");
    // The record's scale of 0 stands for "unscaled" and must come out as 1, or the body would have
    // no size.
    EXPECT_EQ(unscaled->GetActor().GetScale().X, 1.0f);
    body.UpdateCenterBox();
    // Scale 2 gives 2 x 25 = 50 units to each side.
    EXPECT_EQ(body.GetCollisionBox().Min.X, -50.0f);
    EXPECT_EQ(body.GetCollisionBox().Max.Z, 50.0f);
}

TEST_F(KdEnemyTest, AStandingEntityOfAnUnknownTypeIsReportedAndMakesNothing)
{
    // The factory returns null for type 6, and AddStanding then enters nothing into the room.
    EXPECT_EQ(AddStanding(Entity(6, PLANT_AT)), nullptr);
    EXPECT_THAT(ErrorLog(), HasSubstr("Unknown standing enemy type in Entity (6)"));
}

TEST_F(KdEnemyTest, ALethalHitPaysTheHeroThenTheBodyFadesAndTheEnemyGoes)
{
    WritePlantIni("[Normal]\nHealth=2\nPlayerScore=7\n");
    CKdPlant* plant = AddPlant();
    // The plant needs a frame of its own before it takes the hero as its target.
    Frame();
    ASSERT_TRUE(plant->IsTargetHero());
    const int score = Properties().GetScore();
    const int kills = Properties().GetEnemiesKilled();
    const int counted = plant->GetSubLevel()->GetNrEnemiesKilled();
    // 0.9 is cut to 0 whole points, so health stays at 2. The 5 that follows is more than what is
    // left and kills in one hit.
    plant->GetActor().OnDamage(0.9f, nullptr, nullptr);
    EXPECT_EQ(plant->GetHealth(), 2) << "damage is truncated";
    plant->GetActor().OnDamage(5.0f, nullptr, nullptr);
    EXPECT_TRUE(plant->IsDead());
    EXPECT_EQ(Properties().GetEnemiesKilled(), kills + 1);
    EXPECT_EQ(plant->GetSubLevel()->GetNrEnemiesKilled(), counted + 1) << "the sub level's statistics";
    EXPECT_EQ(Properties().GetScore(), score + 7);
    EXPECT_EQ(plant->GetMainState().GetSubStateId(), CKdEnemyMainState::ES_DIE);
    // The plant leaves the target list at its death, not at its removal, so a fading body is no
    // longer a target.
    EXPECT_EQ(CKdTargetList::Instance().GetActorCount(), 0);
    // A dead enemy takes no more.
    plant->GetActor().OnDamage(5.0f, nullptr, nullptr);
    EXPECT_EQ(Properties().GetEnemiesKilled(), kills + 1);
    EXPECT_EQ(plant->GetSubLevel()->GetNrEnemiesKilled(), counted + 1);

    // The death motion, then the event once and 5 s of fading.
    const std::string event = "Can't call script event 'AfterDestroyCommand'";
    Frames(5);
    // Sub state 0 of dying is the death motion. The loop stops at the frame that leaves it, when
    // the event has been sent but the alpha is still 255.
    while (plant->GetMainState().GetSubState().GetSubStateId() == 0)
        Frame(100);
    EXPECT_EQ(CountInErrorLog(event), 1);
    EXPECT_EQ(plant->GetActor().GetAlpha(), 255.0f);
    const std::vector<float> alphas = RunOut(*plant, 6000);
    EXPECT_TRUE(plant->GetScheduledForDestroy());
    EXPECT_TRUE(plant->GetActor().GetScheduledForDestroy());
    EXPECT_EQ(plant->GetActor().GetAlpha(), 0.0f);
    // Frame i of the fade shows 255 x (1 - i x 100 / 5000): 255 at index 0, half at 25 and 0 at
    // 50. The frame after that, index 51, removes the enemy, which makes 52 values.
    ASSERT_EQ(alphas.size(), 52u) << "5000 ms of fading, then removal";
    EXPECT_EQ(alphas[0], 255.0f);
    EXPECT_NEAR(alphas[25], 255.0f * 0.5f, 1e-3f) << "halfway";
    EXPECT_EQ(CountInErrorLog(event), 1);
}

TEST_F(KdEnemyTest, TwoAttackersSwitchTheMusicOnceEachWay)
{
    auto* music = new CCommandRecorder("muziek");
    m_SubLevel->AddGameObject(music);
    CKdPlant* first = AddPlant();
    CKdPlant* second = AddPlant({60.0f, -128.0f, 100.0f}, "Second");
    // A CKdStandAttack counts itself in when constructed and out when deleted. These two belong to
    // the test and not to a main state, so the test deletes them itself. The music changes only
    // when the count goes from 0 to 1 and from 1 back to 0.
    auto* one = new CKdStandAttack(*first);
    auto* two = new CKdStandAttack(*second);
    EXPECT_EQ(CKdEnemy::GetAttackCounter(), 2);
    EXPECT_EQ(music->m_Commands, (std::vector<std::string>{"PlayAction"}));
    delete one;
    EXPECT_EQ(music->m_Commands.size(), 1u);
    delete two;
    EXPECT_EQ(music->m_Commands, (std::vector<std::string>{"PlayAction", "PlayAmbient"}));

    // With the special music on no action starts and the special music comes back.
    music->m_Commands.clear();
    first->SetSpecialMusic(true);
    // One attack begins and ends at once. The list then reads: PlaySpecial for switching it on,
    // PlaySpecial from this attack, PlayAmbient for switching it off.
    delete new CKdStandAttack(*first);
    first->SetSpecialMusic(false);
    EXPECT_EQ(music->m_Commands, (std::vector<std::string>{"PlaySpecial", "PlaySpecial", "PlayAmbient"}));
    EXPECT_EQ(CKdEnemy::GetAttackCounter(), 0);
}

TEST_F(KdEnemyTest, AHitReplacesAnAttackAndEndsInTheAttack)
{
    CKdPlant* plant = AddPlant();
    Frames(3);
    CKdEnemyMainState& main = plant->GetMainState();
    main.SetAttack();
    main.OnHit();
    EXPECT_EQ(main.GetSubStateId(), CKdEnemyMainState::ES_HIT);
    // The address is kept because the id alone would not show whether a second hit had built a new
    // hit state.
    CKdEnemyState* hit = &main.GetSubState();
    main.OnHit();
    EXPECT_EQ(&main.GetSubState(), hit) << "a hit while hit is ignored";
    // The bound of 100 frames, or 10 s, lets the test fail instead of hanging if the hit never
    // ends.
    for (int frame = 0; frame < 100 && main.IsHit(); ++frame)
        Frame(100);
    EXPECT_TRUE(main.IsAttacking());
}

TEST_F(KdEnemyTest, TheSameSubStateIdKeepsTheRunningStateAndIdleRunsNone)
{
    CKdPlant* plant = AddPlant();
    Frames(2);
    CKdEnemyMainState& main = plant->GetMainState();
    CKdEnemyState* running = &main.GetSubState();
    const int attacks = CKdEnemy::GetAttackCounter();
    // The main state owns what it is given. With the id already running it deletes the new state,
    // and the attack counter coming back to its old value proves that the destructor ran.
    main.SetSubState(main.GetSubStateId(), new CKdStandAttack(*plant));
    EXPECT_EQ(&main.GetSubState(), running);
    EXPECT_EQ(CKdEnemy::GetAttackCounter(), attacks) << "the discarded attack counted up and down";
    main.SetIdle();
    EXPECT_EQ(main.GetSubStateId(), CKdEnemyMainState::ES_IDLE);
    EXPECT_FALSE(main.HasSubState());
    EXPECT_TRUE(plant->IsTargetHero());
    EXPECT_TRUE(plant->GetTarget().IsNull());
    // Idle has to last: no frame may start another sub state by itself.
    Frames(3);
    EXPECT_EQ(main.GetSubStateId(), CKdEnemyMainState::ES_IDLE);
}

TEST_F(KdEnemyTest, AFrozenEnemyNeitherActsNorTakesDamage)
{
    CKdPlant* plant = AddPlant();
    Frame();
    CKdTargetList::Instance().FreezeEnemies();
    EXPECT_TRUE(plant->IsFrozen());
    const int entered = plant->GetMainState().GetSubStateId();
    // 5 points would kill a plant of health 5, so the unchanged health shows that the hit was
    // dropped whole and not just reduced.
    plant->GetActor().OnDamage(5.0f, nullptr, nullptr);
    Frames(3);
    EXPECT_EQ(plant->GetHealth(), 5);
    EXPECT_EQ(plant->GetMainState().GetSubStateId(), entered);
    CKdTargetList::Instance().UnFreezeEnemies();
    plant->GetActor().OnDamage(1.0f, nullptr, nullptr);
    EXPECT_EQ(plant->GetHealth(), 4);
}

TEST_F(KdEnemyTest, TheTargetIsNoticedBySenseRangeOrInsideTheViewAngleAndRemembered)
{
    WritePlantIni("[Normal]\nTimeToRememberVisual=1\n");
    // Facing away from the hero (9 o'clock) and farther than the sense range.
    SKdStandingEnemyEntity& entity = Entity(CKdStandingEnemy::TYPE_PLANT, {-60.0f, -128.0f, 10.0f});
    entity.m_Direction = 9.0f;
    auto* plant = AddStanding<CKdPlant>(entity);
    Frames(2);
    // The distance is checked to show that the plant fails to see the hero because of its
    // direction and not because the hero is too far off.
    EXPECT_LT(plant->GetVisual().m_Distance, 250.0f);
    EXPECT_FALSE(plant->GetVisual().m_Sees);
    EXPECT_FALSE(plant->IsPlayerNoticed(static_cast<int>(Now())));
    // Being hurt counts as a sighting for TimeToRememberVisual.
    plant->GetActor().OnDamage(0.5f, nullptr, nullptr);
    EXPECT_TRUE(plant->IsPlayerNoticed(static_cast<int>(Now()) + 999));
    EXPECT_FALSE(plant->IsPlayerNoticed(static_cast<int>(Now()) + 1000));
    // Facing the hero it sees it.
    auto* facing = AddPlant(PLANT_AT, "Facing");
    Frames(2);
    EXPECT_TRUE(facing->GetVisual().m_Sees);
    EXPECT_TRUE(facing->IsPlayerInAttackRange(static_cast<int>(Now())));
}

TEST_F(KdEnemyTest, AVisualRangeBelowTheAttackRangeIsReportedAndMended)
{
    WritePlantIni("[Normal]\nVisualRange=80\n");
    CKdPlant* plant = AddPlant();
    // The attack range is the one that gives way: it drops from 100 to the visual range of 80.
    EXPECT_EQ(plant->GetInfo().m_AttackRange, 80.0f);
    EXPECT_THAT(ErrorLog(), HasSubstr(": VisualRange < AttackRange (80.000000 < 100.000000)"));
}

TEST_F(KdEnemyTest, RandomMotionSpeedsAndMotionsTheKindLacks)
{
    for (int draw = 0; draw < 50; ++draw)
    {
        const float speed = CKdEnemy::RandomMotionSpeed();
        EXPECT_GE(speed, 0.8f);
        // The upper end is excluded: speeds lie in [0.8, 1.2).
        EXPECT_LT(speed, 1.2f);
    }
    CKdPlant* plant = AddPlant();
    // The plant's actor file holds idle, hit, death and shoot motions but no walk, so asking for
    // one must fail the assertion. Its message is empty, hence the text ending in ": ".
    EXPECT_EQ(AssertionMessage([plant] { plant->SetMotion(CKdEnemy::EM_WALKFW, true, 1.0f); }),
              "a_Type < NR_MOTION && HasMotion(a_Type): ");
    EXPECT_FALSE(plant->HasMotion(CKdEnemy::EM_START));
}
} // namespace
