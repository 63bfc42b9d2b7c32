// The first load of each sub level of the demo content, Level1_1 to Level1_5, as a
// player's first start makes it: every iteration is a fresh process on a fresh game
// folder written by the demo content program, started on that sub level as a resumed
// game starts, timed over the entry of the level structure (the loading state with its
// fade-in, and the load with every actor definition, bitmap, sound and font that no
// load before made in the process). The time reported is the main thread's CPU time
// (manual time); wall_ms is the wall time of the same stretch. Skipped when the driver
// or the demo content program is not built.
#include "FirstLoadBench.h"

#include "BenchGameRun.h"
#include "WexIniFileSystem.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace
{
constexpr const char* MODULE_ChildVariable = "KADRO_BENCH_FIRST_LOAD";

// Runs this program as a child that loads sub level a_SubLevelNr first; false when it
// cannot run or reports no times.
bool RunChild(int a_SubLevelNr, SBenchTimes& a_Times, std::string& a_Error)
{
    int output[2];
    if (pipe(output) != 0)
    {
        a_Error = "no pipe";
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    const std::string variable = std::string(MODULE_ChildVariable) + "=" + std::to_string(a_SubLevelNr);
    std::vector<char*> environment;
    for (char** entry = environ; *entry != nullptr; ++entry)
        environment.push_back(*entry);
    environment.push_back(const_cast<char*>(variable.c_str()));
    environment.push_back(nullptr);
    char program[] = "/proc/self/exe";
    char* arguments[] = {program, nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program, &actions, nullptr, arguments, environment.data());
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    std::string report;
    char buffer[256];
    for (ssize_t count; (count = read(output[0], buffer, sizeof(buffer))) > 0;)
        report.append(buffer, static_cast<size_t>(count));
    close(output[0]);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    {
        a_Error = "the child process failed";
        return false;
    }
    // The child's own lines (trace, driver) come first; its times are the last line.
    const size_t last = report.rfind("first-load ");
    if (last == std::string::npos ||
        std::sscanf(report.c_str() + last, "first-load %lf %lf", &a_Times.CpuMs, &a_Times.WallMs) != 2)
    {
        a_Error = "the child reported no times (driver or demo content not built?)";
        return false;
    }
    return true;
}

void FirstLoadSubLevel(benchmark::State& a_State, int a_SubLevelNr)
{
    double wallMs = 0.0;
    for (auto _ : a_State)
    {
        SBenchTimes times;
        std::string error;
        if (!RunChild(a_SubLevelNr, times, error))
        {
            a_State.SkipWithError(error.c_str());
            return;
        }
        a_State.SetIterationTime(times.CpuMs / 1e3);
        wallMs += times.WallMs;
    }
    a_State.counters["wall_ms"] = benchmark::Counter(wallMs, benchmark::Counter::kAvgIterations);
}

const bool MODULE_Registered = []
{
    for (int i = 1; i <= 5; ++i)
        benchmark::RegisterBenchmark(("FirstLoadLevel1_" + std::to_string(i)).c_str(), FirstLoadSubLevel, i)
            ->UseManualTime()
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
    return true;
}();
} // namespace

bool IsFirstLoadChild()
{
    return std::getenv(MODULE_ChildVariable) != nullptr;
}

int RunFirstLoadChild()
{
    const int subLevelNr = std::atoi(std::getenv(MODULE_ChildVariable));
    // As in a run, the defaults written for missing keys go to disk at the end of the start.
    std::unique_ptr<CBenchGameRun> run;
    {
        const CWexIniDeferredDefaults deferredDefaults;
        run = std::make_unique<CBenchGameRun>("", subLevelNr);
    }
    if (run->IsReady())
        std::printf("\nfirst-load %f %f\n", run->GetFirstLoadTimes().CpuMs, run->GetFirstLoadTimes().WallMs);
    std::fflush(stdout);
    // The game folder goes; the engine is left to the end of the process, which comes
    // at once, without the teardown that no run of the game makes so.
    run.reset();
    std::_Exit(0);
}
