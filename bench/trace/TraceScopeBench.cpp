/*
 * Measures what opening and closing one trace scope costs, first with no scopes opened by the
 * benchmark beneath it, then with ten held open for the whole run.
 */
#include "WexTrace.h"

#include <benchmark/benchmark.h>

namespace
{
void BM_TraceScopePushPop(benchmark::State& a_State)
{
    // Runs ahead of the loop so that any first-use work of the trace object stays out of the
    // timing.
    CWexTrace::GetInstance();
    for (auto _ : a_State)
    {
        WEXTRACE_SCOPE();
        benchmark::ClobberMemory();
    }
    a_State.SetItemsProcessed(a_State.iterations());
}
BENCHMARK(BM_TraceScopePushPop);

// The same with ten scopes open beneath, as inside a deep call.
void BM_TraceScopePushPopNested(benchmark::State& a_State)
{
    CWexTraceScope s0(__FILE__, 0), s1(__FILE__, 1), s2(__FILE__, 2), s3(__FILE__, 3), s4(__FILE__, 4);
    CWexTraceScope s5(__FILE__, 5), s6(__FILE__, 6), s7(__FILE__, 7), s8(__FILE__, 8), s9(__FILE__, 9);
    for (auto _ : a_State)
    {
        WEXTRACE_SCOPE();
        benchmark::ClobberMemory();
    }
    a_State.SetItemsProcessed(a_State.iterations());
}
BENCHMARK(BM_TraceScopePushPopNested);
} // namespace
