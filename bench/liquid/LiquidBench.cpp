// One liquid update of a square world texture that is on screen, at its full ripple.
#include "BenchTexturedRoom.h"
#include "ZephLiquidAnimation.h"

#include "World/kyWorld.h"
#include "World/kyWorldBitmap.h"
#include "World/kyWorldRecord.h"

#include <benchmark/benchmark.h>

namespace
{
// The room and the liquid entity both get this name, which ties the effect to the texture made for
// it.
constexpr const char* TEXTURE_NAME = "Slime";

// Marks every world bitmap as drawn in the current render.
void ShowAllBitmaps(kyWorld* a_World)
{
    int count = 0;
    kyWorldBitmap* entries = kyWorld_GetWorldBitmaps(a_World, &count);
    for (int i = 0; i < count; ++i)
        entries[i].VisFrame = a_World->RenderFrame;
}

void ZephLiquidUpdate(benchmark::State& a_State)
{
    const int side = static_cast<int>(a_State.range(0));
    kyWorld* world = BenchTexturedRoom(TEXTURE_NAME, side);
    if (!world)
    {
        a_State.SkipWithError("the world cannot be made");
        return;
    }
    // Marked once before the loop, as nothing in this function advances RenderFrame between the
    // updates.
    ShowAllBitmaps(world);
    // Two sizes scale with the texture: side / 8 gives 8 for 64 and 32 for 256.
    const SZephEffectLiquidEntity entity = {"Slime1", nullptr, {0, 0, 0},    side / 8, side / 8,
                                            1.0f,     2.0f,    TEXTURE_NAME, 1};
    ZephLiquidAnimation liquid{};
    if (ZephLiquidInit(&liquid, &entity, world) != 1)
        a_State.SkipWithError("the liquid does not initialise");
    else
        for (auto _ : a_State)
            benchmark::DoNotOptimize(::ZephLiquidUpdate(&liquid, &entity, world, 0.2f));
    a_State.SetItemsProcessed(a_State.iterations());
    // Each update counts side * side pixels, 4096 for side 64, and kIsRate divides the total by
    // the elapsed time.
    a_State.counters["pixels/s"] = benchmark::Counter(static_cast<double>(a_State.iterations()) * side * side,
                                                      benchmark::Counter::kIsRate);
    // The liquid's exit takes the world, so it must come before the world is freed.
    ZephLiquidExit(&liquid, &entity, world);
    kyWorld_Free(world);
}
} // namespace

// Two functions carry this name here; the benchmark::State parameter selects the one to register.
BENCHMARK(ZephLiquidUpdate)->Arg(64)->Arg(256);
