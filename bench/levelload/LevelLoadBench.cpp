// One load of each sub level of the demo content, Level1_1 to Level1_5, as a sub-level
// change makes it: the game in its loading state (whose screen redraws from inside the
// load), the sub level before left, then the world file, the program's bitmaps, the
// player and the objects of the factories, the way points, the preloaded actors, the
// script and the ready calls. Only the load is timed. The first load of a sub level in
// a process also loads the actor definitions, bitmaps and sounds that no sub level
// before needed, and on a fresh game folder writes the settings it reads back to their
// files; an untimed load before the timed ones takes that, and its thread CPU and wall
// times are the counters first_cpu_ms and first_wall_ms (for Level1_1 the start of the game has made that
// load before). Skipped when the driver or the demo content program is not built.
#include "BenchGameRun.h"
#include "BenchSubLevels.h"
#include "WexIniFileSystem.h"
#include "ZephGame.h"
#include "ZephSubLevel.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
// The engine starts once per process, in the loading state, without fades.
CBenchGameRun& Run()
{
    static CBenchGameRun* run = []
    {
        // As in a run, the start keeps back the defaults it writes, up to the first load's end.
        const CWexIniDeferredDefaults deferredDefaults;
        auto* started = new CBenchGameRun("[GS_GAME]\nFadeInTime=0\nFadeOutTime=0\n"
                                          "[GS_LOADING]\nFadeInTime=0\nFadeOutTime=0\n");
        if (started->IsReady())
            started->Game().SetCurrentState(GS_LOADING);
        return started;
    }();
    return *run;
}

void LoadSubLevel(benchmark::State& a_State, const std::string& a_Name)
{
    CBenchGameRun& run = Run();
    if (!run.IsReady())
    {
        a_State.SkipWithError("fxraster.so or democontent is not built, or the level has no player");
        return;
    }
    CZephGame& game = run.Game();
    const CZephGame::SubLevelPointer target = BenchFindSubLevel(game, a_Name);
    if (target.IsNull())
    {
        a_State.SkipWithError("the level structure has no such sub level");
        return;
    }
    BenchMakeCurrent(game, target);
    const SBenchTimes firstStart = BenchTimesNow();
    BenchEnterAsTheChange(target);
    const SBenchTimes firstEnd = BenchTimesNow();
    a_State.counters["first_cpu_ms"] = firstEnd.CpuMs - firstStart.CpuMs;
    a_State.counters["first_wall_ms"] = firstEnd.WallMs - firstStart.WallMs;
    for (auto _ : a_State)
    {
        a_State.PauseTiming();
        BenchMakeCurrent(game, target);
        a_State.ResumeTiming();
        BenchEnterAsTheChange(target);
    }
    if (target->GetPlayer() == nullptr)
        a_State.SkipWithError("the sub level has no player after its load");
}

const bool MODULE_Registered = []
{
    for (int i = 1; i <= 5; ++i)
    {
        const std::string name = "SubLevel1_" + std::to_string(i);
        benchmark::RegisterBenchmark(("LoadLevel1_" + std::to_string(i)).c_str(), LoadSubLevel, name)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();
} // namespace
