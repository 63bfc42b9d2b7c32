// The hero of the game in the box room (floor at y -128, walls at x +-128 and z 0 and
// 128): one movement step across the floor at the running speed in 40 ms steps, and one
// target search among 50 enemies of the sample figure standing in five rows of ten in
// front of it. Skipped when the driver is not built.
#include "BenchGameFolder.h"
#include "BenchRoom.h"
#include "CharAnimActor.h"
#include "KdEnemyDouble.h"
#include "KDPlayer.h"
#include "KdTargetList.h"
#include "TempGameFolder.h"

#include "ActorFiles.h"
#include "WexFileSystem.h"
#include "WexMainWindow.h"
#include "WexUtils.h"
#include "ZephApplication.h"
#include "ZephEngine.h"
#include "ZephGame.h"
#include "ZephSubLevel.h"
#include "ZephTestApplication.h"

#include "host/HeadlessHost.h"
#include "WorldFiles.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <numbers>

namespace
{
constexpr float FLOOR_Y = -128.0f;
constexpr float DT = 0.04f;
constexpr kyVec3d FORWARD = {0.0f, 0.0f, -240.0f};
constexpr int ENEMIES = 50;

// The box room in the engine with the hero in it after one frame, and 50 enemies in five
// rows of ten in front of it along -Z, registered as targets.
class CHeroRoom
{
public:
    CHeroRoom()
    {
        if (!BenchPrepareGlideFolder(m_Game))
            return;
        m_Game.WriteFile("Actors/Kadro.act", actorfiles::WriteActor(actorfiles::HeroActor()));
        m_Game.WriteFile("Actors/Figure.act", actorfiles::WriteActor(actorfiles::SampleActor()));
        // The marker, the shadow, the glow, the cut scene's bars and the HUD's fades, all plain grey.
        const std::string grey = m_Game.ReadFile("Bitmaps/hidefog.bmp").value_or("");
        for (const char* bitmap : {"crosshair.bmp", "crosshair_a.bmp", "KdSdw.bmp", "KdSdw_a.bmp",
                                   "Corona_yel2.bmp", "Corona_a.bmp", "HUDBlack.bmp", "HUDWhite.bmp"})
            m_Game.WriteFile(std::string("Bitmaps/") + bitmap, grey);
        m_SubLevel = BenchEnterRoom(m_Game, worldfiles::WriteWorld(worldfiles::BoxRoom()), true);
        if (m_SubLevel.IsNull())
            return;
        // As while a sub level loads: the hero's cut scene takes its glyphs into it.
        ZephMakeSubLevelCurrentForTests(m_SubLevel);

        m_Hero = dynamic_cast<CKDPlayer*>(CZephApplication::Instance()->GetGame()->CreatePlayer());
        m_Hero->Init(CZephPlayer::GetRaisedPosition({0.0f, FLOOR_Y, 120.0f}), 0.0f);
        m_Hero->SetEnabled(true);
        m_SubLevel->AddGameObject(m_Hero);
        m_Hero->OnFrameCall(1000, 40);
        for (int i = 0; i < ENEMIES; ++i)
        {
            auto* enemy = new CKdEnemyDouble(CZephGO::MakeNumberedName("Enemy"), "Figure.act");
            m_SubLevel->AddGameObject(enemy);
            enemy->SetPosition({-90.0f + 20.0f * static_cast<float>(i % 10), FLOOR_Y + 2.0f,
                                80.0f - 15.0f * static_cast<float>(i / 10)});
            CKdTargetList::Instance().AddActor(enemy);
        }
        m_Ready = true;
    }
    CHeroRoom(const CHeroRoom&) = delete;
    CHeroRoom& operator=(const CHeroRoom&) = delete;

    bool IsReady() const { return m_Ready; }
    CKDPlayer& Hero() const { return *m_Hero; }

private:
    testing_support::TempGameFolder m_Game;
    CWexRCPointer<CZephSubLevel> m_SubLevel;
    CKDPlayer* m_Hero = nullptr;
    bool m_Ready = false;
};

// Started on first use and kept for the run: the engine starts once per process.
CHeroRoom* Room(benchmark::State& a_State)
{
    static CHeroRoom* room = new CHeroRoom();
    if (room->IsReady())
        return room;
    a_State.SkipWithError("fxraster.so is not built");
    return nullptr;
}

void BM_HeroMoveStep(benchmark::State& a_State)
{
    CHeroRoom* room = Room(a_State);
    if (room == nullptr)
        return;
    CKDPlayer& hero = room->Hero();
    const kyVec3d start = hero.GetPosition();
    for (auto _ : a_State)
        benchmark::DoNotOptimize(hero.DoMove(start, FORWARD, DT));
    if (hero.GetMoveState() != PMS_WALKING)
        a_State.SkipWithError("the hero left the walking state");
    a_State.SetItemsProcessed(a_State.iterations());
}
BENCHMARK(BM_HeroMoveStep);

// Every call searches: a removal of an unlisted button marks the cache stale.
void BM_FindTarget50Enemies(benchmark::State& a_State)
{
    CHeroRoom* room = Room(a_State);
    if (room == nullptr)
        return;
    CKdTargetList& list = CKdTargetList::Instance();
    CZephActor* origin = room->Hero().GetActor();
    const float heading = WexGetAngleXZ(kyVec3d{0.0f, 0.0f, -1.0f});
    int found = 0;
    for (auto _ : a_State)
    {
        list.RemoveButton(&room->Hero());
        CZephActor* actor = nullptr;
        CZephGO* button = nullptr;
        found += list.FindTarget(origin, heading, std::numbers::pi_v<float>, 400.0f, actor, button);
    }
    if (found != static_cast<int>(a_State.iterations()))
        a_State.SkipWithError("no enemy found");
    a_State.SetItemsProcessed(a_State.iterations());
}
BENCHMARK(BM_FindTarget50Enemies);
} // namespace
