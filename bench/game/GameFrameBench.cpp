// One frame of the game state GAME on each sub level of the demo content, Level1_1 to
// Level1_5, as a run plays it: the sub level's frame call with its player, the objects'
// render pass, the world drawn through the player's camera, the messages, and the frame
// presented on the headless screen in 640 x 480. The game enters the level structure of
// its settings file on the sub level of the first benchmark run, as at the start of a
// resumed run; a later sub level is loaded behind the loading state as a change loads it.
// The game's clock moves on 1/60 s a frame (and by a millisecond a reading while the game
// starts or changes its sub level), so that a frame does the game work of one frame at 60
// frames a second, however long it takes, and every run plays the same frames: on the real
// clock a frame counted under callgrind, some fifty times slower, would catch up half a
// second of game time (every object's frame steps and every animation's firings), and its
// count would follow the machine's load.
// The first ten seconds of a sub level (its opening cut scene and briefing) are played
// before the timed frames and are no part of the measure.
// For instruction counts, count BenchGameFrame with callgrind (--toggle-collect) and
// KADRO_DRAW_THREADS=1, so that the board draws in the same thread. Skipped when the
// driver or the demo content program is not built.
#include "BenchGameRun.h"
#include "BenchSubLevels.h"
#include "ZephClock.h"
#include "ZephGame.h"
#include "ZephSubLevel.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace
{
constexpr const char* MODULE_Settings = "[GS_GAME]\nFadeInTime=0\nFadeOutTime=0\n"
                                        "[GS_LOADING]\nFadeInTime=0\nFadeOutTime=0\n";

std::string SubLevelName(int a_SubLevelNr)
{
    return "SubLevel1_" + std::to_string(a_SubLevelNr);
}

constexpr DWORD MODULE_FramesPerSecond = 60;
constexpr int MODULE_OpeningFrames = 10 * MODULE_FramesPerSecond;
int MODULE_OpenedSubLevelNr = 0; // The sub level whose opening was played last.
DWORD MODULE_FramesShown = 0;
constexpr DWORD MODULE_Start = 1000000; // The clock's first reading, the same in every run.
bool MODULE_Ticking = false;
DWORD MODULE_Ticks = 0;

// The game's clock and the time of its real-time parts: 1/60 s a frame played, and a
// millisecond a reading while the game starts or changes its sub level (its loading fades
// wait for time to pass), so that every run of a sub level plays the same frames.
DWORD BenchClock()
{
    if (MODULE_Ticking)
        ++MODULE_Ticks;
    return MODULE_Start + MODULE_FramesShown * 1000 / MODULE_FramesPerSecond + MODULE_Ticks;
}

class CTickingClock
{
public:
    CTickingClock() { MODULE_Ticking = true; }
    ~CTickingClock() { MODULE_Ticking = false; }
    CTickingClock(const CTickingClock&) = delete;
    CTickingClock& operator=(const CTickingClock&) = delete;
};

// The engine starts once per process, on the sub level asked for first, with the game on
// the bench's clock from the start.
CBenchGameRun& Run(int a_SubLevelNr)
{
    static CBenchGameRun* run = [a_SubLevelNr]
    {
        ZephSetGameTimeFuncForTests(BenchClock);
        ZephSetSystemTimeFuncForTests(BenchClock);
        const CTickingClock starting;
        return new CBenchGameRun(MODULE_Settings, a_SubLevelNr);
    }();
    return *run;
}

// The game in GS_GAME on the sub level; false when the level structure has none such.
bool PlayOn(CZephGame& a_Game, int a_SubLevelNr)
{
    const CZephGame::SubLevelPointer target = BenchFindSubLevel(a_Game, SubLevelName(a_SubLevelNr));
    if (target.IsNull())
        return false;
    if (target != a_Game.GetCurrentSubLevel())
    {
        const CTickingClock changing;
        a_Game.SetCurrentState(GS_LOADING);
        BenchMakeCurrent(a_Game, target);
        BenchEnterAsTheChange(target);
        a_Game.SetCurrentState(GS_GAME);
    }
    return target->GetPlayer() != nullptr;
}

void PlayFrame(CZephGame& a_Game)
{
    ++MODULE_FramesShown;
    a_Game.HandleCurrentState();
}

// One timed frame; a function of its own, so that an instruction count can take it alone.
[[gnu::noinline]] void BenchGameFrame(CZephGame& a_Game)
{
    PlayFrame(a_Game);
}

void GameFrame(benchmark::State& a_State, int a_SubLevelNr)
{
    CBenchGameRun& run = Run(a_SubLevelNr);
    if (!run.IsReady())
    {
        a_State.SkipWithError("fxraster.so or democontent is not built, or the level has no player");
        return;
    }
    if (!PlayOn(run.Game(), a_SubLevelNr))
    {
        a_State.SkipWithError("the sub level is not in the level structure or has no player");
        return;
    }
    if (MODULE_OpenedSubLevelNr != a_SubLevelNr)
    {
        for (int i = 0; i < MODULE_OpeningFrames; ++i)
            PlayFrame(run.Game());
        MODULE_OpenedSubLevelNr = a_SubLevelNr;
    }
    const int framesBefore = run.GetFrameCount();
    for (auto _ : a_State)
        BenchGameFrame(run.Game());
    if (run.GetFrameCount() - framesBefore != static_cast<int>(a_State.iterations()))
        a_State.SkipWithError("a frame was not presented");
    a_State.SetItemsProcessed(a_State.iterations());
}

const bool MODULE_Registered = []
{
    for (int i = 1; i <= 5; ++i)
        benchmark::RegisterBenchmark(("BM_GameFrameLevel1_" + std::to_string(i)).c_str(), GameFrame, i)
            ->Unit(benchmark::kMillisecond);
    return true;
}();
} // namespace
