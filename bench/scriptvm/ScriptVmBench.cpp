// The script VM on the four side-by-side programs (VM instructions per second and the
// time of one loop pass), and events fired with two arguments.
#include "ScriptVmPrograms.h"
#include "WSAssembler.h"
#include "WSStream.h"
#include "WSUnit.h"

#include <benchmark/benchmark.h>

namespace
{
const char* const MODULE_EventListing = "class Counter\n"
                                        "    method void OnHit(int amount, string who)\n"
                                        "        UPDATE Hits + amount\n"
                                        "        RET\n"
                                        "    end\n"
                                        "end\n"
                                        "object Counter Counter1\n"
                                        "global int Hits\n";

std::unique_ptr<CWSUnit> LoadUnit(const char* a_Listing)
{
    const std::vector<uint8_t> bytes = CWSAssembleBytes(a_Listing);
    CWSLinkTable table;
    table.AddObject("Counter1", 1);
    CWSReader reader(bytes);
    return std::make_unique<CWSUnit>(reader, table);
}

// One run of a program; kept out of line so that a profiler can count it alone.
[[gnu::noinline]] void RunProgram(CWSUnit& a_Unit, CWSFunctionItem& a_Run, int32_t a_Passes, CWSVnt& a_Result)
{
    a_Unit.GetStack().PushInt(a_Passes);
    a_Run.Execute(a_Result, a_Unit.GetStack());
}

void RunVm(benchmark::State& a_State, const CWSBenchProgram& a_Program)
{
    const auto unit = LoadUnit(a_Program.m_Listing);
    CWSFunctionItem& run = *unit->FindFunction("Run");
    CWSVnt result;
    for (auto _ : a_State)
    {
        RunProgram(*unit, run, a_Program.m_Passes, result);
        benchmark::DoNotOptimize(result);
    }
    a_State.SetItemsProcessed(a_State.iterations() * a_Program.m_Passes * a_Program.m_InstructionsPerPass);
    a_State.counters["pass"] = benchmark::Counter(
        a_Program.m_Passes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One event; kept out of line so that a profiler can count it alone.
[[gnu::noinline]] bool FireOnce(CWSUnit& a_Unit, CWSMethod* a_Handler, const CWSArgs& a_Arguments)
{
    return a_Unit.FireEvent(1, a_Handler, a_Arguments);
}

void FireEventWithTwoArguments(benchmark::State& a_State)
{
    const auto unit = LoadUnit(MODULE_EventListing);
    CWSMethod* handler = unit->FindEventHandler("Counter", "OnHit");
    const CWSArgs arguments = {CWSVnt(int32_t(1)), CWSVnt("player")};
    for (auto _ : a_State)
        benchmark::DoNotOptimize(FireOnce(*unit, handler, arguments));
    a_State.SetItemsProcessed(a_State.iterations());
}

// Items are VM instructions executed; "pass" is the time of one loop pass.
const bool MODULE_Registered = []
{
    for (const CWSBenchProgram& program : CWSBenchPrograms())
        benchmark::RegisterBenchmark((std::string("VM/") + program.m_Name).c_str(), RunVm, program)
            ->Unit(benchmark::kMillisecond);
    return true;
}();
} // namespace

// Items are events fired.
BENCHMARK(FireEventWithTwoArguments);
