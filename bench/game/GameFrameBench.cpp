// One frame of the game state GAME on Level1_1 of the demo content as a run plays it: the
// sub level's frame call with its player, the objects' render pass, the world drawn
// through the player's camera, the messages, and the frame presented on the headless
// screen in 640 x 480. The game enters the level through the level structure of its
// settings file, as at the start of a run. Skipped when the driver or the demo content
// program is not built.
#include "BenchGameRun.h"
#include "ZephGame.h"

#include <benchmark/benchmark.h>

namespace
{
void BM_GameFrameLevel1_1(benchmark::State& a_State)
{
    // The engine starts once per process; the fade-in is no part of the measure.
    static CBenchGameRun* run = new CBenchGameRun("[GS_GAME]\nFadeInTime=0\n");
    if (!run->IsReady())
    {
        a_State.SkipWithError("fxraster.so or democontent is not built, or the level has no player");
        return;
    }
    const int framesBefore = run->GetFrameCount();
    for (auto _ : a_State)
        run->Game().HandleCurrentState();
    if (run->GetFrameCount() - framesBefore != static_cast<int>(a_State.iterations()))
        a_State.SkipWithError("a frame was not presented");
    a_State.SetItemsProcessed(a_State.iterations());
}
BENCHMARK(BM_GameFrameLevel1_1)->Unit(benchmark::kMillisecond);
} // namespace
