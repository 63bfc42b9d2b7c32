// The moving enemies on way points of the hero's room: the factory's table, the kinds'
// numbers, sounds, motions, boxes and shots, the ghosts' shared bitmap and the touch that
// hurts at most once a second.
#include "KdEnemyTest.h"

#include "CharAnimActor.h"
#include "KdEnemyProjectiles.h"
#include "KdMovingKinds.h"
#include "KDPlayer.h"

#include "ActorFiles.h"
#include "WaveWriter.h"
#include "WexIniFileSystem.h"
#include "ZephActor.h"
#include "ZephApplication.h"
#include "ZephBitmapMgr.h"
#include "ZephCollision.h"
#include "ZephEngine.h"
#include "ZephGame.h"
#include "ZephSound.h"
#include "ZephTestPlayer.h"
#include "ZephWayPoint.h"
#include "ZephWayPointSystem.h"

#include <gmock/gmock.h>

#include <cmath>
#include <set>
#include <utility>

namespace
{
using testing::HasSubstr;

// A target that counts the damage it takes.
class CDamageCounter : public kd_hero_test::CPoint
{
public:
    CDamageCounter() : CPoint(CZephGO::MakeNumberedName("Victim"), {0.0f, -100.0f, 64.0f}) {}

    int m_Hits = 0;

protected:
    void DoOnDamage(float /*a_Amount*/, CZephGO* /*a_Attacker*/, const kyVec3d* /*a_Position*/) override
    {
        ++m_Hits;
    }
};

class KdMovingEnemyTest : public kd_enemy_test::CKdEnemyTest
{
protected:
    void SetUp() override
    {
        CKdEnemyTest::SetUp();
        if (IsSkipped())
            return;
        const std::vector<std::string> motions = {"start", "idle",  "idle2", "walkfw",
                                                  "hit",   "death", "shoot1"};
        const struct
        {
            const char* m_File;
            const char* m_Gun;
        } actors[] = {{"batg.act", "BIP01 R HAND"},
                      {"baty.act", "BIP01 R HAND"},
                      {"batr.act", "BIP01 R HAND"},
                      {"ghostg.act", "GHOST COM BIP01 R HAND"},
                      {"ghosty.act", "GHOST COM BIP01 R HAND"},
                      {"ghostr.act", "GHOST COM BIP01 R HAND"},
                      {"zombie.act", "Head"},
                      {"guardian.act", "Head"},
                      {"frog.act", "FROG COM BIP01 PONYTAIL1"},
                      {"spiderg.act", "BIP01 HEAD"},
                      {"spidery.act", "BIP01 HEAD"},
                      {"spiderr.act", "BIP01 HEAD"}};
        for (const auto& actor : actors)
            m_Game.WriteFile(std::string("Actors/") + actor.m_File,
                             actorfiles::WriteActor(actorfiles::EnemyActor(actor.m_Gun, motions)));
        std::vector<std::string> bitmaps = {"transghost.bmp", "transghost_a.bmp"};
        for (int spark = 1; spark <= 4; ++spark)
        {
            bitmaps.push_back("Spark_0" + std::to_string(spark) + ".bmp");
            bitmaps.push_back("Spark_a_0" + std::to_string(spark) + ".bmp");
        }
        for (const std::string& name : bitmaps)
            m_Game.WriteFile("Bitmaps/" + name, zeph_engine_test::BitmapFile(4, 4, {90, 200, 90}));
        // Only these play; any other sound is asked for and does not start.
        for (const char* sound : {"BaIIIFX1.wav", "Batlll5.wav"})
        {
            const sounds::Bytes wave = sounds::PcmWave(1, 22050, 16, sounds::Bytes(2 * 2 * 22050));
            m_Game.WriteFile(std::string("Sounds/") + sound, std::string(wave.begin(), wave.end()));
            LoadSound(sound);
        }
    }

    // Every kind sees all around, whichever way it faces.
    void SeeAllAround()
    {
        for (const char* settings :
             {"bat1", "bat2", "bat3", "ghost1", "ghost2", "ghost3", "zombie", "guardian", "frog", "plant"})
            m_Game.WriteFile(std::string("Settings/") + settings + ".ini",
                             "[Easy]\nViewAngle=6.3\n[Normal]\nViewAngle=6.3\n[Hard]\nViewAngle=6.3\n");
        CWexIniFileSystem::DeleteInstance();
    }

    float m_NextX = -100.0f;
    // A new enemy of the type on a way point of its own, in the room.
    template <class T = CKdMovingEnemy> T* Make(int a_Type, int a_SubType)
    {
        m_NextX += 20.0f;
        return AddMoving<T>(MovingEntity(a_Type, a_SubType, m_NextX, 100.0f));
    }
};

TEST_F(KdMovingEnemyTest, EntitiesOutsideTheTableAreReportedAndMakeNothing)
{
    EXPECT_EQ(Make(11, 1), nullptr);
    EXPECT_THAT(ErrorLog(), HasSubstr("Unknown moving enemy type in Entity (11)"));
    EXPECT_EQ(Make(2, 4), nullptr);
    EXPECT_THAT(ErrorLog(), HasSubstr("Unknown enemy subtype in Entity (4)"));
    EXPECT_EQ(Make(1, 0), nullptr);
    EXPECT_THAT(ErrorLog(), HasSubstr("Unknown enemy subtype in Entity (0)"));
    SKdMovingEnemyEntity& lost = MovingEntity(4, 0, 0.0f, 20.0f);
    lost.m_StartPoint = nullptr;
    EXPECT_EQ(AddMoving(lost), nullptr);
    EXPECT_THAT(ErrorLog(), HasSubstr("MovingEnemy has no StartPoint"));
    // Two enemies on one start way point: the second is reported and not made.
    SKdMovingEnemyEntity& first = MovingEntity(4, 0, 40.0f, 20.0f);
    ASSERT_NE(AddMoving(first), nullptr);
    SKdMovingEnemyEntity second = first;
    EXPECT_EQ(CKdMovingEnemy::CreateFromEntity(m_SubLevel->GetWayPointSystem(), &second), nullptr);
    EXPECT_THAT(ErrorLog(), HasSubstr("another enemy starts on"));
}

// Watching the hero, enemies of every kind test their line of sight every 500 ms, once
// more over whatever stands in the way: about two collision queries per enemy per second,
// however many frames that second has. Only the enemies and their bodies run: their shots
// stay where they are fired, the hero's shadow stays put.
// A start direction of an entity far outside the int range, or of no number, is the
// nearest whole hour the int range holds.
TEST_F(KdMovingEnemyTest, AStartDirectionOfAnyNumberIsAWholeHour)
{
    const std::pair<float, float> cases[] = {
        {7.9f, 7.0f}, {1e10f, 2147483647.0f}, {-3e9f, -2147483648.0f}, {std::nanf(""), 0.0f}};
    for (const auto& [direction, hour] : cases)
        EXPECT_EQ(CKdMovingEnemy::ReadRangeRecord("bat1", direction).m_StartDirection, hour) << direction;
}

TEST_F(KdMovingEnemyTest, EnemiesWatchingTheHeroRunAboutTwoCollisionQueriesPerSecondEach)
{
    // Every test reaches the line of sight.
    SeeAllAround();
    int enemies = 0;
    for (const auto& [type, subType] : std::vector<std::pair<int, int>>{
             {2, 1}, {2, 2}, {2, 3}, {3, 1}, {3, 2}, {3, 3}, {4, 0}, {5, 0}, {10, 0}})
        enemies += Make(type, subType) != nullptr ? 1 : 0;
    enemies += AddStanding(Entity(CKdStandingEnemy::TYPE_PLANT, PLANT_AT)) != nullptr ? 1 : 0;
    ASSERT_EQ(enemies, 10);
    const std::vector<CKdEnemy*> all = Objects<CKdEnemy>();
    const auto frame = [&all](int a_Step)
    {
        Now() += static_cast<DWORD>(a_Step);
        for (CKdEnemy* enemy : all)
        {
            enemy->OnFrameCall(static_cast<int>(Now()), a_Step);
            enemy->GetActor().OnFrameCall(static_cast<int>(Now()), a_Step);
        }
    };
    // Past their start motions.
    for (int warmUp = 0; warmUp < 50; ++warmUp)
        frame(40);
    constexpr int SECONDS = 10;
    for (const int step : {40, 10})
    {
        SCOPED_TRACE(step);
        CZephCollision::ResetTestCountForTests();
        for (int count = 0; count < SECONDS * 1000 / step; ++count)
            frame(step);
        const double perEnemyAndSecond = CZephCollision::GetTestCount() / double(enemies * SECONDS);
        EXPECT_GE(perEnemyAndSecond, 2.0);
        EXPECT_LE(perEnemyAndSecond, 4.0);
    }
}

// A shooter whose sub level ends while it shoots lets go of its states after its body has
// left: the shoot state's end resumes no walk of a body that is gone.
TEST_F(KdMovingEnemyTest, AShooterWhoseSubLevelEndsWhileItShootsLetsGoWithoutItsBody)
{
    SeeAllAround();
    for (const auto& [type, subType] :
         std::vector<std::pair<int, int>>{{2, 2}, {2, 3}, {3, 2}, {3, 3}, {5, 0}})
        ASSERT_NE(Make(type, subType), nullptr);
    for (int frame = 0; frame < 250 && Objects<CKdWeaponProjectile>().empty(); ++frame)
        Frame();
    ASSERT_FALSE(Objects<CKdWeaponProjectile>().empty()) << "nobody shot";
    m_SubLevel->Exit();
    m_SubLevel = nullptr;
}

// An enemy's states start with the game's hero as its target; a sub level whose player is
// no hero fails the assertion there.
TEST_F(KdMovingEnemyTest, AnEnemyTargetsTheHeroAndNoOtherPlayer)
{
    CKdMovingEnemy* zombie = Make(4, 0);
    ASSERT_NE(zombie, nullptr);
    Frame();
    EXPECT_TRUE(zombie->IsTargetHero());
    EXPECT_EQ(CZephObjectReference::GetActor(zombie->GetTarget()),
              static_cast<CZephActor*>(m_Hero->GetActor()));

    ZephRemovePlayerForTests(*m_SubLevel);
    m_Hero = nullptr;
    auto* viewer = dynamic_cast<CZephPlayer*>(CZephApplication::Instance()->GetGame()->CreatePlayer());
    ASSERT_NE(viewer, nullptr);
    ASSERT_EQ(dynamic_cast<CKDPlayer*>(viewer), nullptr);
    viewer->Init(CZephPlayer::GetRaisedPosition(HERO_AT), 9.0f);
    viewer->SetEnabled(true);
    m_SubLevel->AddGameObject(viewer);
    CKdMovingEnemy* secondZombie = Make(4, 0);
    ASSERT_NE(secondZombie, nullptr);
    EXPECT_WEXASSERT(secondZombie->OnFrameCall(static_cast<int>(Now()), 40), "hero != 0");
}

TEST_F(KdMovingEnemyTest, EachKindRowHasItsKindMotionsAndSounds)
{
    struct Row
    {
        int m_Type;
        int m_SubType;
        int m_Kind;
        bool m_Starts;
        bool m_Shoots;
        std::set<std::string> m_Idle;
        const char* m_Death;
    };
    const Row rows[] = {
        {2, 1, 0, true, true, {"BaFXI1.wav"}, "Batl6.wav"},
        {2, 2, 1, true, true, {"BaIIFX1.wav"}, "Batll6.wav"},
        {2, 3, 2, true, true, {"BaIIIFX1.wav"}, "Batlll6.wav"},
        {3, 1, 3, true, false, {"Ghostl1.wav", "Ghostl2.wav"}, "Ghostl6.wav"},
        {3, 2, 4, true, true, {"Ghostll1.wav", "Ghostll2.wav"}, "Ghostll6.wav"},
        {3, 3, 5, true, true, {"Ghostlll1.wav", "Ghostlll2.wav"}, "Ghostlll6.wav"},
        {1, 1, 6, false, true, {"Spiderl1.wav", "Spiderl2.wav"}, "Spiderl6.wav"},
        {1, 2, 7, false, true, {"Spiderll1.wav", "Spiderll2.wav"}, "Spiderll6.wav"},
        {1, 3, 8, false, true, {"Spiderlll1.wav", "Spiderlll2.wav"}, "Spiderlll6.wav"},
        {4, 0, 13, true, false, {"Zombie1.wav", "Zombie2.wav"}, "Zombie6.wav"},
        {5, 7, 18, true, true, {"Kikker1.wav", "Kikker2.wav"}, "Kikker6.wav"},
        {10, 0, 15, true, false, {"Wachter1.wav", "Wachter2.wav"}, "Wachter6.wav"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.m_Type << "/" << row.m_SubType);
        CKdMovingEnemy* enemy = Make(row.m_Type, row.m_SubType);
        ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(enemy->GetEnemyKind(), row.m_Kind);
        EXPECT_EQ(enemy->HasMotion(CKdEnemy::EM_START), row.m_Starts);
        EXPECT_FALSE(enemy->HasMotion(CKdEnemy::EM_WALKBW));
        EXPECT_EQ(enemy->HasMotion(CKdEnemy::EM_SHOOT), row.m_Shoots);
        EXPECT_FALSE(enemy->HasSound(5));
        enemy->PlaySound(5);
        EXPECT_EQ(enemy->GetSoundFileName(), "");
        enemy->PlaySound(CKdEnemy::ESND_IDLE);
        EXPECT_EQ(row.m_Idle.count(enemy->GetSoundFileName()), 1u) << enemy->GetSoundFileName();
        enemy->PlaySound(CKdEnemy::ESND_DEATH);
        EXPECT_EQ(enemy->GetSoundFileName(), row.m_Death);
        enemy->PlaySound(CKdEnemy::ESND_ALERT);
        EXPECT_EQ(enemy->GetSoundFileName().substr(enemy->GetSoundFileName().size() - 5), "3.wav");
        EXPECT_EQ(enemy->GetRangeRecord().m_StartDirection, 3.0f);
    }
}

TEST_F(KdMovingEnemyTest, ABatOfTheThirdTierIdlesSoftlyAndShootsSparks)
{
    auto* bat = Make<CKdShootBat>(2, 3);
    ASSERT_NE(bat, nullptr);
    EXPECT_EQ(bat->GetEnemyKind(), 2);
    bat->PlaySound(CKdEnemy::ESND_IDLE);
    EXPECT_EQ(bat->GetSoundFileName(), "BaIIIFX1.wav");
    ASSERT_TRUE(bat->GetSound().IsNotNull());
    EXPECT_FLOAT_EQ(bat->GetSound()->GetVolume(), 0.4f);
    // The idle sound loops: it still plays past the end of its two seconds.
    m_Host->RenderAudio(m_Host->GetAudioRate() * 3);
    EXPECT_TRUE(bat->GetSound()->IsPlaying());
    // The idle sound gives way to the pain sound.
    bat->PlaySound(CKdEnemy::ESND_PAIN);
    EXPECT_EQ(bat->GetSoundFileName(), "Batlll5.wav");
    bat->SetMotion(CKdEnemy::EM_IDLE, true, 1.0f);
    EXPECT_EQ(bat->GetActor().GetMotion().GetMotionName(), "idle2");
    Frame();
    ASSERT_TRUE(bat->IsTargetHero());
    bat->Shoot();
    EXPECT_EQ(Objects<CKdEnemyShot>().size(), 1u);

    auto* frog = Make<CKdPoisonFrog>(5, 0);
    Frame();
    frog->Shoot();
    EXPECT_EQ(Objects<CKdWeaponPoison>().size(), 1u);
}

// A hero who dies and comes back far off is out of sight: a shooter that cannot come
// closer ends its attack once it no longer notices him, instead of firing on.
TEST_F(KdMovingEnemyTest, AShooterThatCannotComeCloserStopsFiringOnceItLosesTheHero)
{
    m_Game.WriteFile("Settings/bat2.ini",
                     "[Normal]\nViewAngle=6.3\nSenseRange=0\nVisualRange=150\n"
                     "AttackRange=150\nTimeToRememberVisual=0.2\nAverageShotsPerSalvo=1\n"
                     "WaitTimeBetweenShots=0.1\nChanceToMoveAfterSalvo=1\n");
    CWexIniFileSystem::DeleteInstance();
    auto* bat = Make<CKdShootBat>(2, 2);
    ASSERT_NE(bat, nullptr);
    for (int frame = 0; frame < 200 && Objects<CKdEnemyShot>().empty(); ++frame)
        Frame();
    ASSERT_FALSE(Objects<CKdEnemyShot>().empty()) << "the bat fires at the hero it sees";
    ASSERT_TRUE(bat->GetMoveCommand().GetIsBlocked()) << "its lone way point takes it no closer";

    m_Hero->PlaceAt(CZephPlayer::GetRaisedPosition({120.0f, -128.0f, 10.0f}), 0.0f);
    RunFrames(*m_Hero, 1);
    Frames(100);
    EXPECT_FALSE(bat->GetMainState().IsAttacking());
    std::set<std::string> shots;
    for (const CKdEnemyShot* shot : Objects<CKdEnemyShot>())
        shots.insert(shot->GetName());
    int newShots = 0;
    for (int frame = 0; frame < 100; ++frame)
    {
        Frame();
        for (const CKdEnemyShot* shot : Objects<CKdEnemyShot>())
            newShots += shots.insert(shot->GetName()).second ? 1 : 0;
    }
    EXPECT_EQ(newShots, 0) << "no shot at a hero out of sight";
    EXPECT_EQ(CKdEnemy::GetAttackCounter(), 0);
}

TEST_F(KdMovingEnemyTest, WalksAreScaledByWalkMotionFactorButNotForBats)
{
    m_Game.WriteFile("Settings/zombie.ini", "[Normal]\nWalkMotionFactor=2\n");
    m_Game.WriteFile("Settings/bat1.ini", "[Normal]\nWalkMotionFactor=2\n");
    auto* zombie = Make(4, 0);
    auto* bat = Make(2, 1);
    zombie->SetMotion(CKdEnemy::EM_WALKFW, true, 1.0f);
    bat->SetMotion(CKdEnemy::EM_WALKFW, true, 1.0f);
    EXPECT_EQ(zombie->GetActor().GetMotion().GetTimeFactor(), 2.0f);
    EXPECT_EQ(bat->GetActor().GetMotion().GetTimeFactor(), 1.0f);
}

TEST_F(KdMovingEnemyTest, TheKindsShapeTheirBodyBoxes)
{
    auto* zombie = Make(4, 0);
    CZephActor& body = zombie->GetActor();
    body.SetScale(1.0f, 2.0f, 1.0f);
    const float bottom = body.GetCollisionBox().Min.Y;
    body.UpdateCenterBox();
    EXPECT_EQ(body.GetCollisionBox().Min.X, -12.0f);
    EXPECT_EQ(body.GetCollisionBox().Max.Z, 12.0f);
    EXPECT_EQ(body.GetCollisionBox().Max.Y, 100.0f);
    EXPECT_NE(body.GetCollisionBox().Min.Y, 100.0f);
    static_cast<void>(bottom);
    auto* ghost = Make(3, 2);
    ghost->GetActor().SetScale(2.0f, 1.0f, 2.0f);
    ghost->GetActor().UpdateCenterBox();
    EXPECT_EQ(ghost->GetActor().GetCollisionBox().Max.X, 40.0f);
}

TEST_F(KdMovingEnemyTest, GhostsOfEveryTierShareOneBitmap)
{
    CZephBitmapMgr* bitmaps = CZephEngine::Instance()->GetBitmapMgr();
    Make(3, 1);
    const int count = bitmaps->GetBitmapCount();
    Make(3, 2);
    Make(3, 3);
    EXPECT_EQ(bitmaps->GetBitmapCount(), count);
    EXPECT_TRUE(bitmaps->FindBitmap("transghost.bmp").IsNotNull());
}

TEST_F(KdMovingEnemyTest, TouchesLessThanASecondApartHurtOnce)
{
    auto* zombie = Make<CKdZombie>(4, 0);
    auto* victim = new CDamageCounter();
    m_SubLevel->AddGameObject(victim);
    zombie->SetTarget(victim->GetReference(), false);
    Now() = 20000;
    zombie->GetActor().OnCollide(victim);
    Now() = 20999;
    zombie->GetActor().OnCollide(victim);
    EXPECT_EQ(victim->m_Hits, 1);
    Now() = 21000;
    zombie->GetActor().OnCollide(victim);
    EXPECT_EQ(victim->m_Hits, 2);
    // Touching something else hurts nothing.
    CKdEnemyDouble* other = AddEnemy({60.0f, -100.0f, 64.0f});
    Now() = 30000;
    zombie->GetActor().OnCollide(other);
    EXPECT_EQ(victim->m_Hits, 2);
}

TEST_F(KdMovingEnemyTest, AMovingEnemyStartsWithItsStartMotionThenWanders)
{
    CKdMovingEnemy* zombie = Make(4, 0);
    Frame();
    EXPECT_EQ(zombie->GetMainState().GetSubStateId(), CKdEnemyMainState::ES_MOVETOSTART);
    for (int frame = 0;
         frame < 100 && zombie->GetMainState().GetSubStateId() == CKdEnemyMainState::ES_MOVETOSTART; ++frame)
        Frame(100);
    EXPECT_NE(zombie->GetMainState().GetSubStateId(), CKdEnemyMainState::ES_MOVETOSTART);
}
} // namespace

namespace
{
TEST_F(KdMovingEnemyTest, WalkingOutOfTheStartCutsEveryLinkOfTheStartWayPoint)
{
    SKdMovingEnemyEntity& entity = MovingEntity(4, 0, 0.0f, 100.0f);
    entity.m_WalkOut = 1;
    CZephWayPointSystem* system = m_SubLevel->GetWayPointSystem();
    const int start = system->GetNumberOfWayPoints() - 1;
    for (const float x : {-40.0f, 40.0f})
    {
        MovingEntity(4, 0, x, 100.0f);
        system->GetWayPoint(CZephWayPointId(start))
            ->Link(CZephWayPointId(system->GetNumberOfWayPoints() - 1));
    }
    CZephWayPoint* first = system->GetWayPoint(CZephWayPointId(start));
    ASSERT_EQ(first->GetNumberOfLinks(), 2);
    CKdMovingEnemy* zombie = AddMoving(entity);
    ASSERT_NE(zombie, nullptr);
    Frame();
    for (int frame = 0;
         frame < 200 && zombie->GetMainState().GetSubStateId() == CKdEnemyMainState::ES_MOVETOSTART; ++frame)
        Frame(100);
    EXPECT_NE(zombie->GetMainState().GetSubStateId(), CKdEnemyMainState::ES_MOVETOSTART);
    EXPECT_EQ(first->GetNumberOfLinks(), 0) << "both ways";
    for (int other = start + 1; other <= start + 2; ++other)
        EXPECT_FALSE(system->GetWayPoint(CZephWayPointId(other))->IsLinkedTo(CZephWayPointId(start)));
}
} // namespace

namespace
{
// The body going while the enemy is hit: the hit's end finds no body to walk on.
TEST_F(KdMovingEnemyTest, ABodyThatGoesDuringAHitLeavesTheEnemyWithoutABody)
{
    CKdMovingEnemy* zombie = Make(4, 0);
    Frame();
    zombie->GetMainState().OnHit();
    Frame();
    ASSERT_TRUE(zombie->GetMainState().IsHit());
    ASSERT_EQ(CKdEnemy::GetAttackCounter(), 1);
    CZephGO* body = &zombie->GetActor();
    m_SubLevel->RemoveGameObject(body);
    delete body;
    EXPECT_FALSE(zombie->HasActor());
    EXPECT_FALSE(zombie->HasMainState());
    EXPECT_FALSE(zombie->GetEnabled());
    EXPECT_EQ(CKdEnemy::GetAttackCounter(), 0);
    // Without its body it stays in the level, disabled or enabled again, and does nothing.
    Frame();
    zombie->SetEnabled(true);
    Frame();
    EXPECT_FALSE(zombie->HasMainState());
}
} // namespace
