// The framework's actors in the box room on an engine wrapper started once on the built
// Glide driver of the headless host: the actors that a box collects around a point where
// 1, 5 or 20 of them stand close together, and one actor's frame call with and without
// the sun test that a pose change brings. Skipped when the driver is not built.
#include "BenchGameFolder.h"
#include "BenchRoom.h"
#include "TempGameFolder.h"
#include "WexFileSystem.h"
#include "WexMainWindow.h"
#include "ZephActor.h"
#include "ZephBoundingBox.h"
#include "ZephEngine.h"
#include "ZephSubLevel.h"

#include "ActorFiles.h"
#include "host/HeadlessHost.h"
#include "PathPoints.h"
#include "WorldFiles.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr float MODULE_Pi2 = 6.2831853f;

// The box room with one sun, entered by a sub level whose world is in the engine.
class CActorRoom
{
public:
    CActorRoom()
    {
        if (!BenchPrepareGlideFolder(m_Game))
            return;
        m_Game.WriteFile("Actors/Figure.act", actorfiles::WriteActor(actorfiles::SampleActor()));
        worldfiles::World world = worldfiles::BoxRoom();
        world.EntData = worldfiles::WriteEntities(
            {worldfiles::Typedef("Sun", {{"origin", "point"},
                                         {"style", "int"},
                                         {"color", "color"},
                                         {"light", "int"},
                                         {"falloff", "int"},
                                         {"radius", "float"},
                                         {"innerradius", "float"}}),
             {{"classname", "Sun"}, {"origin", "0 100 64"}, {"color", "100 50 25"}, {"light", "2"}}});
        m_SubLevel = BenchEnterRoom(m_Game, worldfiles::WriteWorld(world), false);
        if (m_SubLevel.IsNull())
            return;
        m_Ready = true;
    }
    CActorRoom(const CActorRoom&) = delete;
    CActorRoom& operator=(const CActorRoom&) = delete;

    bool IsReady() const { return m_Ready; }
    const CWexRCPointer<CZephSubLevel>& SubLevel() const { return m_SubLevel; }

    // a_Count actors on a ring of radius 5 about a_Center.
    std::vector<CZephActor*> AddActors(int a_Count, const kyVec3d& a_Center)
    {
        std::vector<CZephActor*> actors;
        for (int index = 0; index < a_Count; ++index)
        {
            auto* actor = new CZephActor(CZephGO::MakeNumberedName("Figure"), "Figure.act");
            const float angle = MODULE_Pi2 * static_cast<float>(index) / static_cast<float>(a_Count);
            actor->SetPosition(
                {a_Center.X + 5.0f * std::cos(angle), a_Center.Y + 5.0f * std::sin(angle), a_Center.Z});
            m_SubLevel->AddGameObject(actor);
            actors.push_back(actor);
        }
        return actors;
    }

    void RemoveActors(const std::vector<CZephActor*>& a_Actors)
    {
        for (CZephActor* actor : a_Actors)
        {
            m_SubLevel->RemoveGameObject(actor);
            delete actor;
        }
    }

private:
    testing_support::TempGameFolder m_Game;
    CWexRCPointer<CZephSubLevel> m_SubLevel;
    bool m_Ready = false;
};

// Started on first use and kept for the run: the engine starts once per process.
CActorRoom& Room()
{
    static CActorRoom* room = new CActorRoom();
    return *room;
}

void BM_CollectZephActors(benchmark::State& a_State)
{
    CActorRoom& room = Room();
    if (!room.IsReady())
    {
        a_State.SkipWithError("fxraster.so is not built");
        return;
    }
    const kyVec3d where = {60.0f, 60.0f, 64.0f};
    const std::vector<CZephActor*> actors = room.AddActors(static_cast<int>(a_State.range(0)), where);
    CZephBoundingBox box(room.SubLevel(), {{-20, -20, -20}, {20, 20, 20}});
    CZephBoundingBox::ActorList list;
    for (auto _ : a_State)
        benchmark::DoNotOptimize(box.CollectActors(where, list, CZephActor::USER_FLAG_BLOCKS_PLAYER));
    if (list.Count() != static_cast<int>(actors.size()))
        a_State.SkipWithError("not every actor collected");
    room.RemoveActors(actors);
    a_State.SetItemsProcessed(a_State.iterations());
}
BENCHMARK(BM_CollectZephActors)->Arg(1)->Arg(5)->Arg(20);

// Argument 1: the actor moves before every frame call, which runs the sun test.
void BM_ActorFrameCall(benchmark::State& a_State)
{
    CActorRoom& room = Room();
    if (!room.IsReady())
    {
        a_State.SkipWithError("fxraster.so is not built");
        return;
    }
    const kyVec3d position = {60.0f, 0.0f, 64.0f};
    const std::vector<CZephActor*> actors = room.AddActors(1, position);
    CZephActor* actor = actors.front();
    const bool moving = a_State.range(0) != 0;
    int now = 1000;
    for (auto _ : a_State)
    {
        if (moving)
            actor->SetPosition(position);
        actor->OnFrameCall(now, 16);
        now += 16;
    }
    if (moving && actor->GetFindVisibleSunCount() != actor->GetFrameCallCount())
        a_State.SkipWithError("not every frame call tested the sun");
    room.RemoveActors(actors);
    a_State.SetItemsProcessed(a_State.iterations());
}
BENCHMARK(BM_ActorFrameCall)->Arg(0)->Arg(1);
} // namespace
