// The same four programs on Lua 5.4, embedded through its C API, for the side-by-side
// comparison with the script VM.
#include "ScriptVmPrograms.h"

#include <benchmark/benchmark.h>
#include <lua.hpp>

#include <memory>
#include <stdexcept>

namespace
{
struct CLuaClose
{
    void operator()(lua_State* a_State) const { lua_close(a_State); }
};
using CLuaState = std::unique_ptr<lua_State, CLuaClose>;

CLuaState LoadLua(const char* a_Source)
{
    CLuaState state(luaL_newstate());
    luaL_openlibs(state.get());
    if (luaL_dostring(state.get(), a_Source) != LUA_OK)
        throw std::runtime_error(lua_tostring(state.get(), -1));
    return state;
}

// One run of a program; kept out of line so that a profiler can count it alone.
[[gnu::noinline]] void RunLuaProgram(lua_State* a_Lua, int32_t a_Passes)
{
    lua_getglobal(a_Lua, "run");
    lua_pushinteger(a_Lua, a_Passes);
    if (lua_pcall(a_Lua, 1, 1, 0) != LUA_OK)
        throw std::runtime_error(lua_tostring(a_Lua, -1));
    lua_pop(a_Lua, 1);
}

void RunLua(benchmark::State& a_State, const CWSBenchProgram& a_Program)
{
    const CLuaState lua = LoadLua(a_Program.m_Lua);
    for (auto _ : a_State)
        RunLuaProgram(lua.get(), a_Program.m_Passes);
    a_State.counters["pass"] = benchmark::Counter(
        a_Program.m_Passes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

const bool MODULE_Registered = []
{
    for (const CWSBenchProgram& program : CWSBenchPrograms())
        benchmark::RegisterBenchmark((std::string("Lua/") + program.m_Name).c_str(), RunLua, program)
            ->Unit(benchmark::kMillisecond);
    return true;
}();
} // namespace
