// A world model carrying the player: the room's lift, a step 12 units high, slides 64
// units along X and back every two seconds under a model controller that moves it with
// the player test, and the player stands on it. One frame of 40 ms is the player's frame
// call (its floor and the models it touches) and the controller's (path, player test,
// carry). Skipped when the driver is not built.
#include "BenchPlayerRoom.h"
#include "ZephModelController.h"

#include "ModelEntities.h"
#include "World/kyWorld.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
constexpr int FRAME_MS = 40;

worldfiles::World SlidingRoom()
{
    worldfiles::World world = worldfiles::BoxRoom();
    world.Motions = {
        {1, worldfiles::ModelPath({0.0f, 1.0f}, {{0.0f, -148.0f, 56.0f}, {64.0f, -148.0f, 56.0f}})}};
    return world;
}

// The room with the player standing on the lift and the controller running it.
struct SCarry
{
    CPlayerRoom Room{SlidingRoom(), {0.0f, -148.0f, 56.0f}, {0.0f, -116.0f + 1.69f * 32.0f, 64.0f}};
    SZephModelControllerEntity Entity{};
    CZephModelController* Controller = nullptr;
    int Now = 1000;

    SCarry()
    {
        if (!Room.IsReady())
            return;
        Entity.m_Origin = {0.0f, -148.0f, 64.0f};
        Entity.m_Name = "Slider";
        Entity.m_Model = kyWorld_GetModel(Room.SubLevel()->GetKyrrexWorld(), 1);
        Entity.m_Enabled = 1;
        Entity.m_PlayerTest = 1;
        Entity.m_RepeatMode = MC_PING_PONG;
        Controller = static_cast<CZephModelController*>(CZephModelController::CreateFromEntity(&Entity));
        Room.SubLevel()->AddGameObject(Controller);
        Frame();
    }
    void Frame()
    {
        Now += FRAME_MS;
        Room.Player().OnFrameCall(Now, FRAME_MS);
        Controller->OnFrameCall(Now, FRAME_MS);
    }
};

void BM_ModelCarriesPlayer(benchmark::State& a_State)
{
    static SCarry* carry = new SCarry();
    if (!carry->Room.IsReady())
    {
        a_State.SkipWithError("fxraster.so is not built");
        return;
    }
    CZephPlayer& player = carry->Room.Player();
    int carried = 0;
    for (auto _ : a_State)
    {
        carry->Frame();
        carried += player.IsFloorObject(carry->Controller) ? 1 : 0;
    }
    // The player rides the lift all the time, back and forth with it.
    if (carried != a_State.iterations() ||
        std::fabs(player.GetPosition().X - carry->Controller->GetPosition().X) > 40.0f)
        a_State.SkipWithError("the player fell off the lift");
    a_State.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(a_State.iterations()), benchmark::Counter::kIsRate);
    a_State.SetItemsProcessed(a_State.iterations());
}
BENCHMARK(BM_ModelCarriesPlayer);
} // namespace
