// The script VM's hot paths: instruction dispatch with int and double arithmetic, a
// string-building loop, and events fired with two arguments.
#include "WSAssembler.h"
#include "WSStream.h"
#include "WSUnit.h"

#include <benchmark/benchmark.h>

namespace
{
const char* const MODULE_Listing = "class Counter\n"
                                   "    method void OnHit(int amount, string who)\n"
                                   "        UPDATE Hits + amount\n"
                                   "        RET\n"
                                   "    end\n"
                                   "end\n"
                                   "object Counter Counter1\n"
                                   "global int Hits\n"
                                   "function int Arith(int n)\n"
                                   "    local int i\n"
                                   "    local int acc\n"
                                   "    local double d\n"
                                   "loop:\n"
                                   "    RETZ i < n\n"
                                   "    BINOP acc = acc + i\n"
                                   "    BINOP acc = acc * 3\n"
                                   "    UNOP d = ITOD acc\n"
                                   "    BINOP d = d * 0.5\n"
                                   "    BINOP d = d + 1.25\n"
                                   "    UPDATE i + 1\n"
                                   "    JP loop\n"
                                   "end\n"
                                   "function string Build(int n)\n"
                                   "    local int i\n"
                                   "    local string s\n"
                                   "    local string t\n"
                                   "loop:\n"
                                   "    RETZ i < n\n"
                                   "    UNOP t = ITOS i\n"
                                   "    BINOP s = s + t\n"
                                   "    BINOP s = s + \",\"\n"
                                   "    UPDATE i + 1\n"
                                   "    JP loop\n"
                                   "end\n";

// Instructions run per loop pass of Arith and Build.
constexpr int MODULE_ArithPass = 8;
constexpr int MODULE_BuildPass = 6;

std::unique_ptr<CWSUnit> LoadUnit()
{
    static const std::vector<uint8_t> bytes = CWSAssembleBytes(MODULE_Listing);
    CWSLinkTable table;
    table.AddObject("Counter1", 1);
    CWSReader reader(bytes);
    return std::make_unique<CWSUnit>(reader, table);
}

void RunLoop(benchmark::State& a_State, const char* a_Function, int a_PassLength)
{
    const auto unit = LoadUnit();
    CWSFunctionItem& function = *unit->FindFunction(a_Function);
    const int32_t passes = static_cast<int32_t>(a_State.range(0));
    CWSVnt result;
    for (auto _ : a_State)
    {
        unit->GetStack().PushInt(passes);
        function.Execute(result, unit->GetStack());
        benchmark::DoNotOptimize(result);
    }
    a_State.SetItemsProcessed(a_State.iterations() * passes * a_PassLength);
}

void IntDoubleArithmetic(benchmark::State& a_State)
{
    RunLoop(a_State, "Arith", MODULE_ArithPass);
}

void StringBuilding(benchmark::State& a_State)
{
    RunLoop(a_State, "Build", MODULE_BuildPass);
}

void FireEventWithTwoArguments(benchmark::State& a_State)
{
    const auto unit = LoadUnit();
    CWSMethod* handler = unit->FindEventHandler("Counter", "OnHit");
    const CWSArgs arguments = {CWSVnt(int32_t(1)), CWSVnt("player")};
    for (auto _ : a_State)
        benchmark::DoNotOptimize(unit->FireEvent(1, handler, arguments));
    a_State.SetItemsProcessed(a_State.iterations());
}
} // namespace

// Items are instructions executed, or events fired.
BENCHMARK(IntDoubleArithmetic)->Arg(10000);
BENCHMARK(StringBuilding)->Arg(100);
BENCHMARK(FireEventWithTwoArguments);
