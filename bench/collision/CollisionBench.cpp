// Rays, moving boxes and contents queries through the box room, its block turned a little
// so that the block is solved in its own space as a moving door is.
#include "WorldFiles.h"
#include "WorldFixtures.h"

#include "Engine/kyXForm3d.h"
#include "World/kyCollision.h"
#include "World/kyWorld.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
// Times collision and contents queries against one small world with a fixed list of moves. Trace
// serves both the ray and the box benchmark, which differ only in the extents they pass, while
// BM_Contents queries just the end point of each move. Each benchmark function builds its own
// BoxRoom and move list before its timed loop and gives up if the world is null. One iteration
// runs the whole list.
constexpr int QUERIES = 256;
constexpr kyVec3d BOX_MINS = {-16, -16, -24};
constexpr kyVec3d BOX_MAXS = {16, 16, 24};

class BoxRoom
{
public:
    BoxRoom() : m_Bytes(worldfiles::WriteWorld(worldfiles::BoxRoom()))
    {
        m_World = world_fixtures::CreateWorld(m_Bytes);
        if (m_World)
        {
            kyXForm3d turned = {};
            kyXForm3d_SetZRotation(&turned, 0.3f);
            kyWorld_SetModelXForm(m_World, kyWorld_GetModel(m_World, 1), &turned);
        }
    }
    ~BoxRoom() { kyWorld_Free(m_World); }
    // The destructor frees m_World, so a copy would free the same world twice.
    BoxRoom(const BoxRoom&) = delete;
    BoxRoom& operator=(const BoxRoom&) = delete;

    kyWorld* World() const { return m_World; }

private:
    std::string m_Bytes;
    kyWorld* m_World = nullptr;
};

// Moves from points inside the room towards points beyond its walls, floor and ceiling.
struct Move
{
    kyVec3d Front, Back;
};

std::vector<Move> Moves()
{
    // The fixed seed gives the same moves in each run and in all three benchmarks, which keeps
    // their results comparable.
    uint32_t seed = 12345;
    auto next = [&seed](float a_Low, float a_High)
    {
        seed = seed * 1664525u + 1013904223u;
        // The upper 24 bits fit a float exactly and are scaled to the range: for -100 to 100, a
        // value of 8388608 gives -100 + 200 * 0.5 = 0.
        return a_Low + (a_High - a_Low) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    std::vector<Move> moves;
    for (int i = 0; i < QUERIES; ++i)
    {
        // Braces evaluate their elements from left to right, so the order of the draws is fixed;
        // six draws make one move.
        const kyVec3d front = {next(-100, 100), next(-100, 100), next(30, 100)};
        // These ranges include those of the front point, so a move can also end inside the room.
        const kyVec3d back = {next(-300, 300), next(-300, 300), next(-100, 250)};
        moves.push_back({front, back});
    }
    return moves;
}

void Trace(benchmark::State& a_State, const kyVec3d* a_Mins, const kyVec3d* a_Maxs)
{
    const BoxRoom room;
    if (!room.World())
    {
        a_State.SkipWithError("the box room did not load");
        return;
    }
    const std::vector<Move> moves = Moves();
    int64_t hits = 0;
    for (auto _ : a_State)
    {
        for (const Move& move : moves)
        {
            kyCollision collision;
            hits += kyWorld_Collision(room.World(), a_Mins, a_Maxs, &move.Front, &move.Back,
                                      KY_CONTENTS_SOLID_MASK, KY_COLLIDE_MODELS, -1, nullptr, nullptr,
                                      &collision);
        }
    }
    // Using the sum keeps the compiler from dropping the queries, whose collision records are not
    // read.
    benchmark::DoNotOptimize(hits);
    // Counts single queries, 256 per iteration.
    a_State.SetItemsProcessed(a_State.iterations() * QUERIES);
}

void BM_Rays(benchmark::State& a_State)
{
    Trace(a_State, nullptr, nullptr);
}
BENCHMARK(BM_Rays);

void BM_Boxes(benchmark::State& a_State)
{
    Trace(a_State, &BOX_MINS, &BOX_MAXS);
}
BENCHMARK(BM_Boxes);

void BM_Contents(benchmark::State& a_State)
{
    const BoxRoom room;
    if (!room.World())
    {
        a_State.SkipWithError("the box room did not load");
        return;
    }
    const std::vector<Move> moves = Moves();
    int64_t found = 0;
    for (auto _ : a_State)
    {
        for (const Move& move : moves)
        {
            kyContents contents;
            found += kyWorld_GetContents(room.World(), &move.Back, &BOX_MINS, &BOX_MAXS, KY_COLLIDE_MODELS,
                                         -1, nullptr, nullptr, &contents);
        }
    }
    benchmark::DoNotOptimize(found);
    a_State.SetItemsProcessed(a_State.iterations() * QUERIES);
}
BENCHMARK(BM_Contents);
} // namespace
