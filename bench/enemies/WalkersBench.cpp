// 50 walking enemies of the nine moving kinds in Level1_4 of the demo content, each
// starting on a way point of a floor grid of its own (10 x 8 points about 26 apart), the
// hero at the room's start:
// - 10,000 frames of every object of the sub level but the hero (the items are enemy
//   frames), with the collision queries per enemy and the way points' player views
//   recomputed per second of game time as counters;
// - the way-point search that walkers run at each step, FindNextStep and ChooseToward,
//   from end to end of the demo level's floor round and of grids of 1,000 and 5,000 way
//   points laid in the room (items are searches);
// - the player views of the 50 walkers' way points, each recomputed (items are views).
// The engine starts once per process on the built Glide driver; skipped when the driver
// or the demo content program is not built.
#include "BenchGameFolder.h"
#include "BenchRoom.h"
#include "KdMovingEnemy.h"
#include "KDPlayer.h"
#include "RunFolder.h"
#include "TempGameFolder.h"

#include "ZephApplication.h"
#include "ZephCollision.h"
#include "ZephEngine.h"
#include "ZephGame.h"
#include "ZephPathPointEntity.h"
#include "ZephSubLevel.h"
#include "ZephTestApplication.h"
#include "ZephWayPoint.h"
#include "ZephWayPointCursor.h"
#include "ZephWayPointSystem.h"

#include <benchmark/benchmark.h>

#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr float FLOOR_Y = -128.0f;
constexpr float WAY_POINT_Y = -120.0f;
constexpr int WALKERS = 50;
constexpr int STEP = 40;
constexpr int FRAMES = 10000;
// The kinds' "MovingEnemy" types and subtypes, in turn.
constexpr std::pair<int, int> KINDS[] = {{2, 1}, {2, 2}, {2, 3}, {3, 1}, {3, 2},
                                         {3, 3}, {4, 0}, {5, 0}, {10, 0}};

// a_Columns x a_Rows way points over the room's floor, each linked to its right and lower
// neighbours, named "G0", "G1", ...
std::unique_ptr<CZephWayPointSystem> FloorGrid(kyWorld* a_World, int a_Columns, int a_Rows)
{
    auto system = std::make_unique<CZephWayPointSystem>();
    const int count = a_Columns * a_Rows;
    for (int id = 0; id < count; ++id)
    {
        const float x =
            -120.0f + 240.0f * static_cast<float>(id % a_Columns) / static_cast<float>(a_Columns - 1);
        const float z = 4.0f + 120.0f * static_cast<float>(id / a_Columns) / static_cast<float>(a_Rows - 1);
        system->AddWayPoint(new CZephWayPoint(a_World, x, WAY_POINT_Y, z, "G" + std::to_string(id),
                                              CZephWayPointId(id), system.get()));
    }
    for (int id = 0; id < count; ++id)
    {
        CZephWayPoint* point = system->GetWayPoint(CZephWayPointId(id));
        if (id % a_Columns + 1 < a_Columns)
            point->Link(CZephWayPointId(id + 1));
        if (id + a_Columns < count)
            point->Link(CZephWayPointId(id + a_Columns));
    }
    system->ComputeSubSystems();
    return system;
}

class CWalkerRoom
{
public:
    CWalkerRoom()
    {
        if (!testing_support::WriteDemoContentInto(m_Game.Path()) || !BenchPrepareGlideFolder(m_Game))
            return;
        // Their shots hit each other too: none dies, so that the 50 walk to the end.
        for (const char* settings :
             {"bat1", "bat2", "bat3", "ghost1", "ghost2", "ghost3", "zombie", "guardian", "frog"})
            m_Game.WriteFile(std::string("Settings/") + settings + ".ini",
                             "[Easy]\nHealth=1000000\n[Normal]\nHealth=1000000\n[Hard]\nHealth=1000000\n");
        m_SubLevel = BenchEnterRoom(m_Game, m_Game.ReadFile("Levels/Level1_4.bsp").value_or(""), true);
        if (m_SubLevel.IsNull())
            return;
        // The level's own graph, built as a sub level that loads builds it.
        m_SubLevel->GetWayPointSystem()->CreateForSubLevel(m_SubLevel);
        // The hero is made in the game's current sub level, as while a sub level loads.
        ZephMakeSubLevelCurrentForTests(m_SubLevel);
        m_Hero = dynamic_cast<CKDPlayer*>(CZephApplication::Instance()->GetGame()->CreatePlayer());
        m_Hero->Init(CZephPlayer::GetRaisedPosition({0.0f, FLOOR_Y, 112.0f}), 0.0f);
        m_Hero->SetEnabled(true);
        m_SubLevel->AddGameObject(m_Hero);
        m_Hero->OnFrameCall(m_Now, STEP);
        kyWorld* world = m_SubLevel->GetKyrrexWorld();
        m_Walks = FloorGrid(world, 10, 8);
        m_Grids[0] = FloorGrid(world, 40, 25);
        m_Grids[1] = FloorGrid(world, 100, 50);
        for (int i = 0; i < WALKERS; ++i)
            AddWalker(i, KINDS[i % std::size(KINDS)]);
        m_Ready = static_cast<int>(m_Walkers.size()) == WALKERS;
    }
    CWalkerRoom(const CWalkerRoom&) = delete;
    CWalkerRoom& operator=(const CWalkerRoom&) = delete;

    bool IsReady() const { return m_Ready; }
    // The walkers still in the sub level.
    int CountWalkers() const
    {
        int count = 0;
        for (const CZephGONode* node = m_SubLevel->GetGameObjects().GetHead(); node; node = node->m_Next)
            count += dynamic_cast<const CKdMovingEnemy*>(node->m_Object) != nullptr ? 1 : 0;
        return count;
    }
    int Now() const { return m_Now; }
    // One frame of every object but the hero.
    void Frame()
    {
        m_Now += STEP;
        std::vector<CZephGO*> objects;
        for (const CZephGONode* node = m_SubLevel->GetGameObjects().GetHead(); node; node = node->m_Next)
            if (node->m_Object != m_Hero)
                objects.push_back(node->m_Object);
        for (CZephGO* object : objects)
            if (object->GetEnabled() && !object->GetScheduledForDestroy())
                object->OnFrameCall(m_Now, STEP);
    }
    // The way points of the walkers' grid whose player view was recomputed since the last call.
    int CountNewPlayerViews()
    {
        int count = 0;
        for (int id = 0; id < m_Walks->GetNumberOfWayPoints(); ++id)
        {
            const int time = m_Walks->GetWayPoint(CZephWayPointId(id))->GetPlayerInfoTime();
            count += time != m_ViewTimes[id] ? 1 : 0;
            m_ViewTimes[id] = time;
        }
        return count;
    }
    // The view of the hero from each walker's way point, recomputed.
    void RecomputePlayerViews()
    {
        m_Now += 501;
        for (CKdMovingEnemy* walker : m_Walkers)
        {
            // The way point it stands on or walks to, as the walker's own view asks.
            const CZephWayPointCursor& cursor = walker->GetWayPointCursor();
            CZephWayPoint* point =
                cursor.IsAtWayPoint() ? cursor.GetCurrentWayPoint() : cursor.GetDestinationWayPoint();
            benchmark::DoNotOptimize(point->GetPlayerInfo(m_Now));
        }
    }
    // The demo level's own graph, then the two grids.
    CZephWayPointSystem& Graph(int a_Index) const
    {
        return a_Index == 0 ? *m_SubLevel->GetWayPointSystem() : *m_Grids[a_Index - 1];
    }
    // The ends of the graph's search: the floor round's ends, or the grid's corners.
    std::pair<CZephWayPoint*, CZephWayPoint*> Ends(int a_Index) const
    {
        CZephWayPointSystem& graph = Graph(a_Index);
        if (a_Index == 0)
            return {graph.FindWayPointByName("Floor1"), graph.FindWayPointByName("Floor6")};
        return {graph.GetWayPoint(CZephWayPointId(0)),
                graph.GetWayPoint(CZephWayPointId(graph.GetNumberOfWayPoints() - 1))};
    }
    // A walker's body, the actor of the choices.
    CZephCursorActor& Chooser() const { return m_Walkers.front()->GetCursorActor(); }

private:
    void AddWalker(int a_Index, std::pair<int, int> a_Kind)
    {
        CZephWayPoint* start = m_Walks->GetWayPoint(CZephWayPointId(a_Index));
        m_Names.push_back(start->GetName());
        SZephPathPointEntity point{};
        point.m_Origin = start->GetPosition();
        point.m_Name = m_Names.back().c_str();
        m_PathPoints.push_back(point);
        m_Entities.push_back({start->GetPosition(), m_Names.back().c_str(), nullptr, &m_PathPoints.back(), 0,
                              3.0f, 1, 1.0f, a_Kind.first, a_Kind.second});
        auto* walker = dynamic_cast<CKdMovingEnemy*>(
            CKdMovingEnemy::CreateFromEntity(m_Walks.get(), &m_Entities.back()));
        if (walker == nullptr)
            return;
        m_SubLevel->AddGameObject(walker);
        m_Walkers.push_back(walker);
    }

    testing_support::TempGameFolder m_Game;
    CWexRCPointer<CZephSubLevel> m_SubLevel;
    CKDPlayer* m_Hero = nullptr;
    int m_Now = 2000;
    std::unique_ptr<CZephWayPointSystem> m_Walks;
    std::unique_ptr<CZephWayPointSystem> m_Grids[2];
    std::list<std::string> m_Names;
    std::list<SZephPathPointEntity> m_PathPoints;
    std::list<SKdMovingEnemyEntity> m_Entities;
    std::vector<CKdMovingEnemy*> m_Walkers;
    std::vector<int> m_ViewTimes = std::vector<int>(80, -1);
    bool m_Ready = false;
};

CWalkerRoom* Room(benchmark::State& a_State)
{
    static CWalkerRoom* room = new CWalkerRoom();
    if (room->IsReady())
        return room;
    a_State.SkipWithError("fxraster.so or democontent is not built, or a walker was not made");
    return nullptr;
}

void BM_FramesOf50Walkers(benchmark::State& a_State)
{
    CWalkerRoom* room = Room(a_State);
    if (room == nullptr)
        return;
    const int queriesBefore = CZephCollision::GetTestCount();
    room->CountNewPlayerViews();
    int views = 0;
    for (auto _ : a_State)
    {
        room->Frame();
        views += room->CountNewPlayerViews();
    }
    const double seconds = static_cast<double>(a_State.iterations()) * STEP / 1000.0;
    a_State.counters["queries/enemy/s"] =
        (CZephCollision::GetTestCount() - queriesBefore) / (WALKERS * seconds);
    a_State.counters["views/s"] = views / seconds;
    a_State.counters["walkers"] = room->CountWalkers();
    a_State.SetItemsProcessed(a_State.iterations() * WALKERS);
}
BENCHMARK(BM_FramesOf50Walkers)->Iterations(FRAMES)->Unit(benchmark::kMicrosecond);

// 0: the demo level's graph; 1: 1,000 way points; 2: 5,000 way points.
void GraphArguments(benchmark::internal::Benchmark* a_Benchmark)
{
    a_Benchmark->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
}

void BM_FindNextStep(benchmark::State& a_State)
{
    CWalkerRoom* room = Room(a_State);
    if (room == nullptr)
        return;
    CZephWayPointSystem& graph = room->Graph(static_cast<int>(a_State.range(0)));
    const auto [from, to] = room->Ends(static_cast<int>(a_State.range(0)));
    from->AddCursors(1);
    CZephWayPointId next;
    for (auto _ : a_State)
    {
        graph.FindNextStep(from, to, next);
        benchmark::DoNotOptimize(next);
    }
    from->AddCursors(-1);
    a_State.counters["way points"] = graph.GetNumberOfWayPoints();
    a_State.SetItemsProcessed(a_State.iterations());
}
BENCHMARK(BM_FindNextStep)->Apply(GraphArguments);

void BM_ChooseToward(benchmark::State& a_State)
{
    CWalkerRoom* room = Room(a_State);
    if (room == nullptr)
        return;
    CZephWayPointSystem& graph = room->Graph(static_cast<int>(a_State.range(0)));
    const auto [from, to] = room->Ends(static_cast<int>(a_State.range(0)));
    from->AddCursors(1);
    for (auto _ : a_State)
        benchmark::DoNotOptimize(from->ChooseToward(to->GetId(), &room->Chooser()));
    from->AddCursors(-1);
    a_State.counters["way points"] = graph.GetNumberOfWayPoints();
    a_State.SetItemsProcessed(a_State.iterations());
}
BENCHMARK(BM_ChooseToward)->Apply(GraphArguments);

void BM_PlayerViewsOf50Walkers(benchmark::State& a_State)
{
    CWalkerRoom* room = Room(a_State);
    if (room == nullptr)
        return;
    for (auto _ : a_State)
        room->RecomputePlayerViews();
    a_State.SetItemsProcessed(a_State.iterations() * WALKERS);
}
BENCHMARK(BM_PlayerViewsOf50Walkers)->Unit(benchmark::kMicrosecond);
} // namespace
