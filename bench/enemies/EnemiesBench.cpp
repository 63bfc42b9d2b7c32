// 50 plants in the box room (floor at y -128, walls at x +-128 and z 0 and 128) in five
// rows of ten, facing the hero at the room's far end: one frame of every plant and its
// body per iteration (the items are enemy frames), with the activity test, the state
// machine, the visual test every 500 ms and the turn toward the hero. The hero is out of
// their attack range, so they watch without shooting. Skipped when the driver is not
// built.
#include "BenchGameFolder.h"
#include "BenchRoom.h"
#include "KDPlayer.h"
#include "KdStandingEnemy.h"
#include "TempGameFolder.h"

#include "ActorFiles.h"
#include "ZephApplication.h"
#include "ZephEngine.h"
#include "ZephGame.h"
#include "ZephSubLevel.h"
#include "ZephTestApplication.h"

#include "WorldFiles.h"

#include <benchmark/benchmark.h>

#include <list>
#include <vector>

namespace
{
constexpr float FLOOR_Y = -128.0f;
constexpr int PLANTS = 50;
constexpr int STEP = 40;

class CPlantRoom
{
public:
    CPlantRoom()
    {
        if (!BenchPrepareGlideFolder(m_Game))
            return;
        m_Game.WriteFile("Actors/Kadro.act", actorfiles::WriteActor(actorfiles::HeroActor()));
        m_Game.WriteFile("Actors/plant.act", actorfiles::WriteActor(actorfiles::EnemyActor(
                                                 "FEP BIP01 PONYTAIL22", {"idle0", "idle1", "idle2", "idle3",
                                                                          "hit", "death", "shoot1"})));
        const std::string picture = m_Game.ReadFile("Bitmaps/hidefog.bmp").value_or("");
        for (const char* name :
             {"crosshair.bmp", "crosshair_a.bmp", "KdSdw.bmp", "KdSdw_a.bmp", "Corona_yel2.bmp",
              "Corona_a.bmp", "strail.bmp", "strail_a.bmp", "HUDBlack.bmp", "HUDWhite.bmp"})
            m_Game.WriteFile(std::string("Bitmaps/") + name, picture);
        // The death smoke's score pictures.
        for (int score = 0; score < 5; ++score)
            for (const char* suffix : {".bmp", "_a.bmp"})
                m_Game.WriteFile("Bitmaps/score" + std::to_string(score) + suffix, picture);
        m_Game.WriteFile("Settings/plant.ini", "[Normal]\nAttackRange=1\nVisualRange=400\nViewAngle=6.3\n");
        m_SubLevel = BenchEnterRoom(m_Game, worldfiles::WriteWorld(worldfiles::BoxRoom()), true);
        if (m_SubLevel.IsNull())
            return;
        // The hero is made in the game's current sub level, as while a sub level loads.
        ZephMakeSubLevelCurrentForTests(m_SubLevel);
        auto* hero = dynamic_cast<CKDPlayer*>(CZephApplication::Instance()->GetGame()->CreatePlayer());
        hero->Init(CZephPlayer::GetRaisedPosition({0.0f, FLOOR_Y, 120.0f}), 0.0f);
        hero->SetEnabled(true);
        m_SubLevel->AddGameObject(hero);
        hero->OnFrameCall(1000, STEP);
        CZephEngine::Instance()->GetCurrentCamera()->SetPosition({0.0f, -60.0f, 64.0f});
        for (int i = 0; i < PLANTS; ++i)
        {
            m_Entities.push_back({{-90.0f + 20.0f * static_cast<float>(i % 10), FLOOR_Y,
                                   10.0f + 15.0f * static_cast<float>(i / 10)},
                                  "Plant",
                                  nullptr,
                                  3.0f,
                                  1,
                                  0.0f,
                                  CKdStandingEnemy::TYPE_PLANT});
            CZephGO* plant = CKdStandingEnemy::CreateFromEntity(&m_Entities.back());
            m_SubLevel->AddGameObject(plant);
            m_Plants.push_back(static_cast<CKdStandingEnemy*>(plant));
        }
        m_Ready = true;
    }
    CPlantRoom(const CPlantRoom&) = delete;
    CPlantRoom& operator=(const CPlantRoom&) = delete;

    bool IsReady() const { return m_Ready; }
    // One frame of every plant and its body; the number attacking.
    int Frame(int a_Now)
    {
        int watching = 0;
        for (CKdStandingEnemy* plant : m_Plants)
        {
            plant->OnFrameCall(a_Now, STEP);
            plant->GetActor().OnFrameCall(a_Now, STEP);
            watching += plant->HasMainState() && plant->GetMainState().IsAttacking() ? 1 : 0;
        }
        return watching;
    }

private:
    testing_support::TempGameFolder m_Game;
    CWexRCPointer<CZephSubLevel> m_SubLevel;
    std::list<SKdStandingEnemyEntity> m_Entities;
    std::vector<CKdStandingEnemy*> m_Plants;
    bool m_Ready = false;
};

void BM_FramesOf50Plants(benchmark::State& a_State)
{
    static CPlantRoom* room = new CPlantRoom();
    if (!room->IsReady())
    {
        a_State.SkipWithError("fxraster.so is not built");
        return;
    }
    static int now = 2000;
    int watching = 0;
    for (auto _ : a_State)
    {
        now += STEP;
        watching = room->Frame(now);
    }
    a_State.counters["watching"] = watching;
    a_State.SetItemsProcessed(a_State.iterations() * PLANTS);
}
BENCHMARK(BM_FramesOf50Plants);
} // namespace
