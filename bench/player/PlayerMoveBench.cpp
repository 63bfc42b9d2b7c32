// One movement step of the framework's player in the box room (floor at y -128, walls at
// z 0 and x 128), running forward at 240 units a second in 40 ms steps: across the floor,
// into the wall at z 0, and onto a step 12 units high made of the room's lift block.
// Skipped when the driver is not built.
#include "BenchPlayerRoom.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
constexpr float STAND_Y = -128.0f + 1.69f * 32.0f;
constexpr float DT = 0.04f;
constexpr kyVec3d FORWARD = {0.0f, 0.0f, -240.0f};
constexpr kyVec3d STILL = {0.0f, 0.0f, 0.0f};

// Started on first use and kept for the run: the engine starts once per process.
CPlayerRoom* Room(benchmark::State& a_State)
{
    static CPlayerRoom* room =
        new CPlayerRoom(worldfiles::BoxRoom(), {0.0f, -148.0f, 56.0f}, {80.0f, STAND_Y, 64.0f});
    if (room->IsReady())
        return room;
    a_State.SkipWithError("fxraster.so is not built");
    return nullptr;
}

// The same step from a_Position every time; the state must stay walking.
void RunWalkingStep(benchmark::State& a_State, const kyVec3d& a_Position)
{
    CPlayerRoom* room = Room(a_State);
    if (room == nullptr)
        return;
    CZephPlayer& player = room->Player();
    for (auto _ : a_State)
        benchmark::DoNotOptimize(player.DoMove(a_Position, FORWARD, DT));
    if (player.GetMoveState() != PMS_WALKING)
        a_State.SkipWithError("the player left the walking state");
    a_State.SetItemsProcessed(a_State.iterations());
}

void BM_DoMoveFloor(benchmark::State& a_State)
{
    RunWalkingStep(a_State, {80.0f, STAND_Y, 64.0f});
}
BENCHMARK(BM_DoMoveFloor);

// Against the wall at z 0: the box stops, the step attempt fails and the move is tried
// again.
void BM_DoMoveWall(benchmark::State& a_State)
{
    RunWalkingStep(a_State, {80.0f, STAND_Y, 12.48f + 0.1f});
}
BENCHMARK(BM_DoMoveWall);

// The step that finds the step; a second step, untimed, climbs it and walks again.
void BM_DoMoveStep(benchmark::State& a_State)
{
    CPlayerRoom* room = Room(a_State);
    if (room == nullptr)
        return;
    CZephPlayer& player = room->Player();
    const kyVec3d before = {0.0f, STAND_Y, 72.0f + 12.48f + 0.1f};
    bool stepped = true;
    for (auto _ : a_State)
    {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(player.DoMove(before, FORWARD, DT));
        const auto end = std::chrono::steady_clock::now();
        a_State.SetIterationTime(std::chrono::duration<double>(end - start).count());
        stepped = stepped && player.GetMoveState() == PMS_STEPPING_UP;
        player.DoMove(before, STILL, 0.1f);
    }
    if (!stepped || player.GetMoveState() != PMS_WALKING)
        a_State.SkipWithError("no step found, or not climbed");
    a_State.SetItemsProcessed(a_State.iterations());
}
BENCHMARK(BM_DoMoveStep)->UseManualTime();
} // namespace
