// The level-load benchmarks, or the child process of one fresh-process first load.
#include "FirstLoadBench.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    if (IsFirstLoadChild())
        return RunFirstLoadChild();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
