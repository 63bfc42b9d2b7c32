// Way-point graphs: a grid of path points on the floor of the box room (its Y axis is the
// graph's height, the wall at Y -128 its floor) built and linked, or read back from the
// cache file; the first step of a shortest path across grids of 1,000 and 5,000 way points,
// and a cursor walking those grids step by step.
#include "PathPoints.h"
#include "TempGameFolder.h"
#include "ZephSubLevel.h"
#include "ZephWayPointCursor.h"
#include "ZephWayPointSystem.h"

#include "World/kyWorld.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr float STAND_Y = -120.0f;
constexpr float MAX_CONNECTION_DISTANCE = 30.0f;
constexpr float MAX_WAYPOINT_DISTANCE = 30.0f;

// The settings scaled to the small room.
constexpr const char* SETTINGS = "[WayPointSystem]\r\nDistanceToWalls=1\r\nMinPointToLineDistance=3\r\n"
                                 "MaxConnectionDistance=30\r\nMaxWayPointDistance=30\r\n";

// a_Columns x a_Rows path points spread over the floor.
std::string GridLevel(int a_Columns, int a_Rows)
{
    std::vector<worldfiles::PathPoint> pathPoints;
    for (int row = 0; row < a_Rows; ++row)
        for (int column = 0; column < a_Columns; ++column)
        {
            worldfiles::PathPoint point;
            point.Name = "P" + std::to_string(row * a_Columns + column);
            point.Origin = {-120.0f + 240.0f * static_cast<float>(column) / static_cast<float>(a_Columns - 1),
                            STAND_Y,
                            6.0f + 116.0f * static_cast<float>(row) / static_cast<float>(a_Rows - 1)};
            pathPoints.push_back(point);
        }
    worldfiles::World world = worldfiles::BoxRoom();
    world.EntData = worldfiles::WriteEntities(worldfiles::PathPointEntities(pathPoints, 0));
    return worldfiles::WriteWorld(world);
}

// A game folder with the grid level entered by a sub level and its cache file written.
class GridLevelFixture
{
public:
    GridLevelFixture(int a_Columns, int a_Rows) : m_SubLevel(new CZephSubLevel("Grid"))
    {
        m_Game.WriteFile("Settings/GAME.INI", SETTINGS);
        m_Game.WriteFile("Levels/Grid.bsp", GridLevel(a_Columns, a_Rows));
        m_SubLevel->SetWorldFileName(".\\Levels\\Grid.bsp");
        m_SubLevel->CreateWorldFromFile();
        CZephWayPointSystem().CreateForSubLevel(m_SubLevel);
    }
    ~GridLevelFixture() { m_SubLevel->Exit(); }
    GridLevelFixture(const GridLevelFixture&) = delete;
    GridLevelFixture& operator=(const GridLevelFixture&) = delete;

    const CWexRCPointer<CZephSubLevel>& SubLevel() const { return m_SubLevel; }

private:
    testing_support::TempGameFolder m_Game;
    CWexRCPointer<CZephSubLevel> m_SubLevel;
};

// 100 and 300 path points.
void GridArguments(benchmark::internal::Benchmark* a_Benchmark)
{
    a_Benchmark->Args({10, 10})->Args({20, 15})->Unit(benchmark::kMicrosecond);
}

void BM_BuildGraph(benchmark::State& a_State)
{
    GridLevelFixture level(static_cast<int>(a_State.range(0)), static_cast<int>(a_State.range(1)));
    int wayPoints = 0;
    for (auto _ : a_State)
    {
        CZephWayPointSystem system;
        system.BuildFromEntities(level.SubLevel());
        system.CreateLinksAutomatically(level.SubLevel(), MAX_CONNECTION_DISTANCE, MAX_WAYPOINT_DISTANCE);
        wayPoints = system.GetNumberOfWayPoints();
    }
    a_State.counters["way points"] = wayPoints;
}
BENCHMARK(BM_BuildGraph)->Apply(GridArguments);

void BM_ReadCache(benchmark::State& a_State)
{
    GridLevelFixture level(static_cast<int>(a_State.range(0)), static_cast<int>(a_State.range(1)));
    int wayPoints = 0;
    for (auto _ : a_State)
    {
        CZephWayPointSystem system;
        if (!system.LoadCache(level.SubLevel()))
            a_State.SkipWithError("the cache file was not read");
        wayPoints = system.GetNumberOfWayPoints();
    }
    a_State.counters["way points"] = wayPoints;
}
BENCHMARK(BM_ReadCache)->Apply(GridArguments);

// a_Columns x a_Rows way points 50 apart, each linked to its right and lower neighbours.
class Grid
{
public:
    Grid(int a_Columns, int a_Rows)
        : m_Count(a_Columns * a_Rows), m_World(kyWorld_Create(nullptr)),
          m_System(std::make_unique<CZephWayPointSystem>())
    {
        for (int id = 0; id < m_Count; ++id)
            m_System->AddWayPoint(new CZephWayPoint(m_World, static_cast<float>(id % a_Columns) * 50.0f, 0.0f,
                                                    static_cast<float>(id / a_Columns) * 50.0f, "-",
                                                    CZephWayPointId(id), m_System.get()));
        for (int id = 0; id < m_Count; ++id)
        {
            if (id % a_Columns + 1 < a_Columns)
                At(id)->Link(CZephWayPointId(id + 1));
            if (id + a_Columns < m_Count)
                At(id)->Link(CZephWayPointId(id + a_Columns));
        }
        m_System->ComputeSubSystems();
    }
    ~Grid()
    {
        m_System.reset();
        kyWorld_Free(m_World);
    }
    Grid(const Grid&) = delete;
    Grid& operator=(const Grid&) = delete;

    CZephWayPoint* At(int a_Id) const { return m_System->GetWayPoint(CZephWayPointId(a_Id)); }
    // The corner opposite way point 0.
    CZephWayPoint* Last() const { return At(m_Count - 1); }
    CZephWayPointSystem& System() { return *m_System; }

private:
    int m_Count;
    kyWorld* m_World;
    std::unique_ptr<CZephWayPointSystem> m_System;
};

// 1,000 and 5,000 way points.
void LargeGridArguments(benchmark::internal::Benchmark* a_Benchmark)
{
    a_Benchmark->Args({40, 25})->Args({100, 50})->Unit(benchmark::kMicrosecond);
}

// From one corner to the opposite one: the search marks the whole grid.
void BM_FindNextStep(benchmark::State& a_State)
{
    Grid grid(static_cast<int>(a_State.range(0)), static_cast<int>(a_State.range(1)));
    CZephWayPoint* from = grid.At(0);
    CZephWayPoint* to = grid.Last();
    from->AddCursors(1);
    CZephWayPointId next;
    for (auto _ : a_State)
    {
        grid.System().FindNextStep(from, to, next);
        benchmark::DoNotOptimize(next);
    }
    from->AddCursors(-1);
    a_State.SetItemsProcessed(a_State.iterations());
}
BENCHMARK(BM_FindNextStep)->Apply(LargeGridArguments);

// A walker crossing the grid corner to corner and back: at every way point the next step
// of the shortest free path, then 40 ms frames at 500 units a second until it stands on
// it. Items are way points reached.
void BM_CursorWalk(benchmark::State& a_State)
{
    Grid grid(static_cast<int>(a_State.range(0)), static_cast<int>(a_State.range(1)));
    const CZephWayPointId corners[2] = {grid.At(0)->GetId(), grid.Last()->GetId()};
    CZephWayPointCursor cursor(&grid.System());
    cursor.SetSpeed(500.0f);
    cursor.SetAtWayPoint(corners[0]);
    int goal = 1;
    int64_t reached = 0;
    for (auto _ : a_State)
    {
        if (cursor.GetCurrentWayPointId() == corners[goal])
            goal = 1 - goal;
        CZephWayPointId next;
        grid.System().FindNextStep(cursor.GetCurrentWayPoint(), grid.System().GetWayPoint(corners[goal]),
                                   next);
        cursor.SetDestination(next);
        while (!cursor.IsAtDestination())
            cursor.Advance(40);
        ++reached;
    }
    cursor.Release();
    a_State.SetItemsProcessed(reached);
}
BENCHMARK(BM_CursorWalk)->Apply(LargeGridArguments);
} // namespace
