// Whole runs of "kadro -game" on the demo content, on the headless host, where the level
// objects meet the hero: the items standing on the floor where the level places them, the
// save spot storing a floor point, the teleporter's pad taking him to its end point, the
// watching camera that holds him for a while and lets him go.
#include "KdDemoRunTest.h"

#include "KdDop.h"
#include "KDPlayer.h"
#include "KdPlayerProperties.h"
#include "KdTeleporterFX.h"
#include "ZephActorParticle.h"
#include "ZephAnyActor.h"
#include "ZephExplosionA.h"
#include "ZephItem.h"

#include "dinput/DirectInput.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace kd_game_test
{
namespace
{
using ::testing::HasSubstr;
using ::testing::Not;

// The demo room's floor.
constexpr float FLOOR_Y = -128.0f;
// Of the hero's eye above the floor, and of an item's box on it.
constexpr float TOLERANCE = 0.6f;

float FlatDistance(const kyVec3d& a_A, const kyVec3d& a_B)
{
    return std::hypot(a_A.X - a_B.X, a_A.Z - a_B.Z);
}

class KdDemoObjectsRunTest : public CKdDemoRunTest
{
protected:
    // The run starts in that sub level.
    void StartIn(int a_SubLevelNumber)
    {
        std::string gameIni = m_Game.ReadFile("Settings/GAME.INI").value_or("");
        const std::string installedStart = "StartSubLevelNumber=1";
        gameIni.replace(gameIni.find(installedStart), installedStart.size(),
                        "StartSubLevelNumber=" + std::to_string(a_SubLevelNumber));
        m_Game.WriteFile("Settings/GAME.INI", gameIni);
    }
};

// An item's box as it stands after its first second, its base and its name.
struct SItemSeen
{
    std::string m_Name;
    kyVec3d m_Base;
    kyExtBox m_Box;
};

// Level1_2 holds money bags of two sizes, a medikit and a heart container, each placed on
// the floor: each finds the floor right there and stands on it, upright (one lying on
// its side reaches as far below its position as above).
TEST_F(KdDemoObjectsRunTest, ItemsPlacedOnTheFloorStandUprightOnIt)
{
    ASSERT_TRUE(PrepareDemoContent(0));
    StartIn(2);
    // Past the item's rise to its hover height.
    constexpr int LOOK_FRAME = 60;
    int playFrames = 0;
    std::vector<SItemSeen> items;
    RunGame(
        [&](const Frame&)
        {
            if (!HeroInPlay() || ++playFrames < LOOK_FRAME)
                return;
            CZephSubLevel* subLevel = Game()->GetCurrentSubLevel().Get();
            for (const CZephGONode* node = subLevel->GetGameObjects().GetHead(); node; node = node->m_Next)
                if (auto* item = dynamic_cast<CZephItem*>(node->m_Object))
                    items.push_back({item->GetName(), item->GetBasePosition(), item->GetCollisionBox()});
            CZephApplication::Instance()->SetQuit(true);
        });

    ASSERT_EQ(items.size(), 4u) << "two money bags, the medikit and the heart container";
    for (const SItemSeen& item : items)
    {
        EXPECT_NEAR(item.m_Base.Y, FLOOR_Y, TOLERANCE) << item.m_Name << " rests on the floor";
        EXPECT_NEAR(item.m_Box.Min.Y, 0.0f, TOLERANCE) << item.m_Name << " stands upright on its position";
    }
    EXPECT_THAT(ErrorLog(), Not(HasSubstr("can't find the floor")));
}

// In Level1_1, once the opening cut scene gave him control, the hero set down in the save
// spot makes the floor point by the save point his respawn place; set down on the
// teleporter's pad he is taken to its end point on the floor, where he stands at his
// height at once and stays.
TEST_F(KdDemoObjectsRunTest, TheSaveSpotAndTheTeleporterUseFloorPointsWhereTheHeroStands)
{
    ASSERT_TRUE(PrepareDemoContent(0));
    StartIn(1);
    // Time for the volume to see him and its script to run.
    constexpr int SAVE_FRAMES = 40;
    constexpr int FRAMES_STOOD = 25;
    constexpr int MAX_FRAMES = 600;
    // Farther than the hero walks in a frame.
    constexpr float JUMP = 50.0f;
    const kyVec3d pad = {96.0f, FLOOR_Y, 48.0f};
    int playFrames = 0;
    int arrivedAt = -1;
    float standing = 0.0f;
    kyVec3d startSave = {};
    kyVec3d savePoint = {};
    kyVec3d previous = {};
    kyVec3d arrival = {};
    kyVec3d stood = {};
    RunGame(
        [&](const Frame&)
        {
            CKDPlayer* hero = HeroInPlay();
            // After the opening cut scene.
            if (!hero || !hero->IsControlEnabled())
                return;
            const auto& properties = dynamic_cast<CKdPlayerProperties&>(*hero->GetGameProperties());
            ++playFrames;
            if (playFrames == 1)
            {
                standing = hero->GetPosition().Y;
                startSave = properties.GetSavePointPosition();
                hero->PlaceAt(CZephPlayer::GetRaisedPosition({-36.0f, FLOOR_Y, 70.0f}), 0.75f);
            }
            if (playFrames == SAVE_FRAMES)
            {
                savePoint = properties.GetSavePointPosition();
                hero->PlaceAt(CZephPlayer::GetRaisedPosition(pad), 0.75f);
            }
            else if (playFrames > SAVE_FRAMES && arrivedAt < 0 &&
                     FlatDistance(hero->GetPosition(), previous) > JUMP)
            {
                arrivedAt = playFrames;
                arrival = hero->GetPosition();
            }
            previous = hero->GetPosition();
            if (arrivedAt > 0 && playFrames == arrivedAt + FRAMES_STOOD)
                stood = hero->GetPosition();
            if ((arrivedAt > 0 && playFrames >= arrivedAt + FRAMES_STOOD) || playFrames > MAX_FRAMES)
                CZephApplication::Instance()->SetQuit(true);
        });

    EXPECT_GT(FlatDistance(savePoint, startSave), JUMP) << "the save spot stored its place";
    EXPECT_NEAR(savePoint.Y, FLOOR_Y, TOLERANCE) << "a point on the floor";
    EXPECT_NEAR(CZephPlayer::GetRaisedPosition(savePoint).Y, standing, TOLERANCE) << "he respawns standing";

    ASSERT_GT(arrivedAt, 0) << "the pad did not take the hero away";
    EXPECT_NEAR(arrival.Y, standing, TOLERANCE) << "he arrives at his height above the floor";
    EXPECT_NEAR(stood.Y, standing, TOLERANCE) << "and stands there, neither falling nor sunk";
    EXPECT_LT(FlatDistance(stood, arrival), 1.0f);
}

// In Level1_1 the hero set down on the teleporter's pad stays there while the teleporter
// plays its show: its beams circle him and reach the floor, the glow spreads and the flash
// grows towards the camera; only then is he taken to the end point, and the show ends in
// its burst of sparks.
TEST_F(KdDemoObjectsRunTest, ThePadShowsTheTeleporterBeforeTakingTheHeroAway)
{
    ASSERT_TRUE(PrepareDemoContent(0));
    StartIn(1);
    // 20 ms frames: the show runs about 7 s.
    constexpr int MAX_FRAMES = 500;
    constexpr int AFTER_FRAMES = 25;
    constexpr float JUMP = 50.0f;
    const kyVec3d pad = {96.0f, FLOOR_Y, 48.0f};
    int playFrames = 0;
    int arrivedAt = -1;
    int beamsAlive = 0;
    bool glowBefore = false;
    bool flashBefore = false;
    int stateAfter = -1;
    kyVec3d previous = {};
    RunGame(
        [&](const Frame&)
        {
            CKDPlayer* hero = HeroInPlay();
            if (!hero || !hero->IsControlEnabled())
                return;
            CKdTeleporterFX* teleporter = nullptr;
            for (const CZephGONode* node = Game()->GetCurrentSubLevel()->GetGameObjects().GetHead(); node;
                 node = node->m_Next)
                if (auto* found = dynamic_cast<CKdTeleporterFX*>(node->m_Object))
                    teleporter = found;
            ASSERT_NE(teleporter, nullptr);
            if (++playFrames == 1)
                hero->PlaceAt(CZephPlayer::GetRaisedPosition(pad), 0.75f);
            else if (arrivedAt < 0 && FlatDistance(hero->GetPosition(), previous) > JUMP)
                arrivedAt = playFrames;
            previous = hero->GetPosition();
            if (arrivedAt < 0)
            {
                int alive = 0;
                for (int i = 0; i < CKdTeleporterFX::NR_ORBITERS; ++i)
                    alive += teleporter->GetOrbiter(i).m_Alive ? 1 : 0;
                beamsAlive = std::max(beamsAlive, alive);
                glowBefore = glowBefore || teleporter->GetGlowOn();
                flashBefore = flashBefore || teleporter->GetFlashOn();
            }
            if (arrivedAt > 0 && playFrames == arrivedAt + AFTER_FRAMES)
                stateAfter = teleporter->GetState();
            if ((arrivedAt > 0 && playFrames >= arrivedAt + AFTER_FRAMES) || playFrames > MAX_FRAMES)
                CZephApplication::Instance()->SetQuit(true);
        });

    ASSERT_GT(arrivedAt, 0) << "the pad did not take the hero away";
    EXPECT_EQ(beamsAlive, CKdTeleporterFX::NR_ORBITERS) << "the beams circled him";
    EXPECT_TRUE(glowBefore) << "the beams reached the floor and the glow spread before he went";
    EXPECT_TRUE(flashBefore) << "the flash grew before he went";
    EXPECT_EQ(stateAfter, CKdTeleporterFX::STATE_IDLE) << "the show ended after he went";
}

// In Level1_1 the hero set down in front of the crate, fire held, shoots it: it takes his
// shots, bursts on the third into chunks and explosions and is gone.
TEST_F(KdDemoObjectsRunTest, TheCrateShotByTheHeroBurstsIntoChunksAndExplosions)
{
    ASSERT_TRUE(PrepareDemoContent(0));
    StartIn(1);
    constexpr int MAX_FRAMES = 400;
    constexpr int AFTER_FRAMES = 10;
    int playFrames = 0;
    int burstAt = -1;
    float damageTaken = 0.0f;
    int explosions = 0;
    int chunks = 0;
    RunGame(
        [&](const Frame&)
        {
            CKDPlayer* hero = HeroInPlay();
            if (!hero || !hero->IsControlEnabled())
                return;
            if (++playFrames == 1)
            {
                hero->PlaceAt(CZephPlayer::GetRaisedPosition({48.0f, FLOOR_Y, 80.0f}), 0.0f);
                m_Host->PostKey(DIK_LCONTROL, true);
            }
            bool crate = false;
            int exploding = 0;
            int flying = 0;
            for (const CZephGONode* node = Game()->GetCurrentSubLevel()->GetGameObjects().GetHead(); node;
                 node = node->m_Next)
            {
                if (auto* actor = dynamic_cast<CZephAnyActor*>(node->m_Object);
                    actor && actor->GetWexName() == "Crate1" && !actor->GetScheduledForDestroy())
                {
                    crate = true;
                    damageTaken = actor->GetDamageTaken();
                }
                exploding += dynamic_cast<CZephExplosionA*>(node->m_Object) ? 1 : 0;
                flying += dynamic_cast<CZephActorParticle*>(node->m_Object) &&
                                  !dynamic_cast<CZephAnyActor*>(node->m_Object)
                              ? 1
                              : 0;
            }
            explosions = std::max(explosions, exploding);
            chunks = std::max(chunks, flying);
            if (!crate && burstAt < 0)
                burstAt = playFrames;
            if ((burstAt > 0 && playFrames >= burstAt + AFTER_FRAMES) || playFrames > MAX_FRAMES)
            {
                m_Host->PostKey(DIK_LCONTROL, false);
                CZephApplication::Instance()->SetQuit(true);
            }
        });

    ASSERT_GT(burstAt, 0) << "the crate still stands, its damage taken " << damageTaken;
    EXPECT_GT(damageTaken, 0.0f) << "it took shots before it burst";
    EXPECT_GE(explosions, 2) << "its two besides those of the shots";
    EXPECT_GE(chunks, 3);
    EXPECT_LE(chunks, 6);
}

// In Level1_1 the hurt hero who walks over the medikit by the start is healed, up to his
// maximum, and the medikit is used up: it leaves the world.
TEST_F(KdDemoObjectsRunTest, TheMedikitHealsTheHurtHero)
{
    ASSERT_TRUE(PrepareDemoContent(0));
    StartIn(1);
    constexpr int MAX_FRAMES = 100;
    constexpr float HURT = 1.0f;
    const kyVec3d medikit = {-40.0f, FLOOR_Y, 80.0f};
    int playFrames = 0;
    float after = 0.0f;
    float maximum = 0.0f;
    bool lying = false;
    RunGame(
        [&](const Frame&)
        {
            CKDPlayer* hero = HeroInPlay();
            if (!hero || !hero->IsControlEnabled())
                return;
            auto& properties = dynamic_cast<CKdPlayerProperties&>(*hero->GetGameProperties());
            if (++playFrames == 1)
            {
                maximum = properties.GetMaxHealth();
                properties.SetHealth(HURT);
                hero->PlaceAt(CZephPlayer::GetRaisedPosition(medikit), 0.75f);
            }
            lying = false;
            for (const CZephGONode* node = Game()->GetCurrentSubLevel()->GetGameObjects().GetHead(); node;
                 node = node->m_Next)
                if (auto* item = dynamic_cast<CZephItem*>(node->m_Object);
                    item && item->GetWexName() == "Medikit1")
                    lying = item->IsInWorld();
            after = properties.GetHealth();
            if (playFrames >= MAX_FRAMES)
                CZephApplication::Instance()->SetQuit(true);
        });

    EXPECT_GT(after, HURT) << "he is healed";
    EXPECT_LE(after, maximum);
    EXPECT_FALSE(lying) << "the medikit is used up";
}

// In Level1_3 the hero set down in the corner's camera volume, with forward held, stands
// still while the camera watches him from high in the corner, as a trigger camera holds
// him; when the watch ends the camera follows him again and he walks on.
TEST_F(KdDemoObjectsRunTest, TheWatchingCameraHoldsTheHeroForAWhileAndLetsHimGo)
{
    ASSERT_TRUE(PrepareDemoContent(0));
    StartIn(3);
    // 20 ms frames: the watch lasts 2.5 s; he walks on for a fifth of a second.
    constexpr int MAX_WATCH_FRAMES = 150;
    constexpr int WALK_FRAMES = 10;
    int playFrames = 0;
    int watchFrom = -1;
    int watchTo = -1;
    kyVec3d atWatchStart = {};
    kyVec3d atWatchEnd = {};
    kyVec3d walked = {};
    RunGame(
        [&](const Frame&)
        {
            CKDPlayer* hero = HeroInPlay();
            if (!hero)
                return;
            ++playFrames;
            const int mode = hero->GetDop()->GetCameraMode();
            if (playFrames == 1)
            {
                hero->PlaceAt(CZephPlayer::GetRaisedPosition({-96.0f, FLOOR_Y, -240.0f}), 0.75f);
                m_Host->PostKey(DIK_UP, true);
            }
            if (watchFrom < 0 && mode == CM_WATCH)
            {
                watchFrom = playFrames;
                atWatchStart = hero->GetPosition();
            }
            if (watchFrom > 0 && watchTo < 0 && mode != CM_WATCH)
            {
                watchTo = playFrames;
                atWatchEnd = hero->GetPosition();
            }
            if (watchTo > 0 && playFrames == watchTo + WALK_FRAMES)
                walked = hero->GetPosition();
            if ((watchTo > 0 && playFrames >= watchTo + WALK_FRAMES) || playFrames > 2 * MAX_WATCH_FRAMES)
            {
                m_Host->PostKey(DIK_UP, false);
                CZephApplication::Instance()->SetQuit(true);
            }
        });

    ASSERT_GT(watchFrom, 0) << "the camera did not watch the hero";
    ASSERT_GT(watchTo, 0) << "the camera held the hero for good";
    EXPECT_LE(watchTo - watchFrom, MAX_WATCH_FRAMES);
    EXPECT_LT(FlatDistance(atWatchStart, atWatchEnd), 1.0f) << "he stood while watched";
    EXPECT_GT(FlatDistance(atWatchEnd, walked), 20.0f) << "he walks on once the watch ends";
}
} // namespace
} // namespace kd_game_test
