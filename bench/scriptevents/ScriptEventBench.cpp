// Script events fired by a game object of Level1_1 of the demo content, whose script hears
// every event: the hit event with its two arguments (a real and an integer) and the
// rotation event without arguments, both through the object's own firing as the game's
// objects fire them, and the hit event's handler called straight through the script unit,
// the part of a firing that is the script's own. Skipped when the driver or the demo
// content program is not built.
#include "BenchGameRun.h"
#include "ZephGame.h"
#include "ZephGO.h"
#include "ZephGOScriptEvents.h"
#include "ZephSubLevel.h"
#include "ZephWSGameObject.h"

#include <benchmark/benchmark.h>

namespace
{
// The demo's world object, which every level's script names.
CZephGO* World()
{
    static CBenchGameRun* run = new CBenchGameRun("[GS_GAME]\nFadeInTime=0\n");
    return run->IsReady() ? run->Game().GetCurrentSubLevel()->FindGameObjectByWexName("World") : nullptr;
}

// The world object, or a skip of the benchmark when there is none.
CZephGO* WorldOrSkip(benchmark::State& a_State)
{
    CZephGO* world = World();
    if (world == nullptr)
        a_State.SkipWithError("fxraster.so or democontent is not built, or Level1_1 has no world object");
    return world;
}

void BM_FireEventWithTwoArguments(benchmark::State& a_State)
{
    CZephGO* world = WorldOrSkip(a_State);
    if (world == nullptr)
        return;
    bool fired = true;
    for (auto _ : a_State)
        fired = world->CallScriptEvent(EVENT_ON_HIT_COMMAND, {CWSVnt(2.5), CWSVnt(int32_t{0})}) && fired;
    if (!fired)
        a_State.SkipWithError("the event was not fired");
}
BENCHMARK(BM_FireEventWithTwoArguments);

void BM_FireEventWithoutArguments(benchmark::State& a_State)
{
    CZephGO* world = WorldOrSkip(a_State);
    if (world == nullptr)
        return;
    bool fired = true;
    for (auto _ : a_State)
        fired = world->FireScriptEvent(EVENT_ROTATE_COMMANDS) && fired;
    if (!fired)
        a_State.SkipWithError("the event was not fired");
}
BENCHMARK(BM_FireEventWithoutArguments);

void BM_HandlerCalledThroughTheUnit(benchmark::State& a_State)
{
    CZephGO* world = World();
    CWSRuntimeUnit* unit = world ? world->GetSubLevel()->GetWSUnit() : nullptr;
    CWSMethod* handler = unit ? unit->FindEvent(world->GetScriptClassName(), EVENT_ON_HIT_COMMAND) : nullptr;
    if (handler == nullptr)
    {
        a_State.SkipWithError("fxraster.so or democontent is not built, or the script has no hit handler");
        return;
    }
    const int32_t self = world->GetWSGameObject()->GetHandle();
    for (auto _ : a_State)
        benchmark::DoNotOptimize(unit->FireEvent(self, handler, {CWSVnt(2.5), CWSVnt(int32_t{0})}));
}
BENCHMARK(BM_HandlerCalledThroughTheUnit);
} // namespace
