// The same four programs on LuaJIT 2.1's interpreter (its compiler switched off), and an
// event fired from C with two arguments, for the side-by-side comparison with the script
// VM and Lua 5.4. Both Lua libraries export the same C names, so LuaJIT is opened on its
// own, binding its names to itself, and reached through the few entry points used here.
#include "ScriptVmPrograms.h"

#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace
{
struct lua_State;

// The entry points, as LuaJIT's C interface declares them.
class CLuaJit
{
public:
    CLuaJit()
    {
#if defined(__SANITIZE_ADDRESS__)
        m_Skip = "LuaJIT is not opened under the address sanitizer";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
        m_Skip = "LuaJIT is not opened under the address sanitizer";
#endif
#endif
        if (!m_Skip.empty())
            return;
        m_Library = dlopen("libluajit-5.1.so.2", RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND);
        if (m_Library == nullptr)
        {
            m_Skip = "libluajit-5.1.so.2 cannot be opened";
            return;
        }
        Bind(m_NewState, "luaL_newstate");
        Bind(m_OpenLibs, "luaL_openlibs");
        Bind(m_LoadString, "luaL_loadstring");
        Bind(m_PCall, "lua_pcall");
        Bind(m_GetField, "lua_getfield");
        Bind(m_PushInteger, "lua_pushinteger");
        Bind(m_PushString, "lua_pushstring");
        Bind(m_PushValue, "lua_pushvalue");
        Bind(m_ToBoolean, "lua_toboolean");
        Bind(m_SetTop, "lua_settop");
        Bind(m_ToLString, "lua_tolstring");
        Bind(m_Close, "lua_close");
        Bind(m_SetMode, "luaJIT_setmode");
    }
    CLuaJit(const CLuaJit&) = delete;
    CLuaJit& operator=(const CLuaJit&) = delete;

    // Empty when the library is usable.
    const std::string& GetSkipReason() const
    {
        return m_Skip;
    }

    // A state with the program loaded, the compiler off.
    lua_State* Load(const char* a_Source) const
    {
        lua_State* state = m_NewState();
        m_OpenLibs(state);
        if (m_SetMode(state, 0, MODE_ENGINE | MODE_OFF) == 0)
            Fail(state, "the compiler cannot be switched off");
        if (m_LoadString(state, a_Source) != 0 || m_PCall(state, 0, 0, 0) != 0)
            Fail(state, m_ToLString(state, -1, nullptr));
        return state;
    }
    void Close(lua_State* a_State) const
    {
        m_Close(a_State);
    }

    // One run of a program; kept out of line so that a profiler can count it alone.
    [[gnu::noinline]] void RunProgram(lua_State* a_State, int32_t a_Passes) const
    {
        m_GetField(a_State, GLOBALS_INDEX, "run");
        m_PushInteger(a_State, a_Passes);
        if (m_PCall(a_State, 1, 1, 0) != 0)
            Fail(a_State, m_ToLString(a_State, -1, nullptr));
        m_SetTop(a_State, -2);
    }

    // One event as a program fires it: the handler looked up in its object's table,
    // called on the object with an int and a string; gives whether it answered true.
    [[gnu::noinline]] bool FireEvent(lua_State* a_State, const char* a_Object, const char* a_Handler,
                                     int32_t a_Amount, const char* a_Who) const
    {
        m_GetField(a_State, GLOBALS_INDEX, a_Object);
        m_GetField(a_State, -1, a_Handler);
        m_PushValue(a_State, -2);
        m_PushInteger(a_State, a_Amount);
        m_PushString(a_State, a_Who);
        if (m_PCall(a_State, 3, 1, 0) != 0)
            Fail(a_State, m_ToLString(a_State, -1, nullptr));
        const bool handled = m_ToBoolean(a_State, -1) != 0;
        m_SetTop(a_State, -3);
        return handled;
    }

private:
    static constexpr int GLOBALS_INDEX = -10002;
    static constexpr int MODE_ENGINE = 0;
    static constexpr int MODE_OFF = 0;

    template <typename T> void Bind(T& a_Entry, const char* a_Name)
    {
        a_Entry = reinterpret_cast<T>(dlsym(m_Library, a_Name));
        if (a_Entry == nullptr)
            m_Skip = std::string("libluajit-5.1.so.2 has no ") + a_Name;
    }
    [[noreturn]] void Fail(lua_State* a_State, const char* a_Message) const
    {
        const std::string message = a_Message ? a_Message : "LuaJIT failed";
        m_Close(a_State);
        throw std::runtime_error(message);
    }

    std::string m_Skip;
    void* m_Library = nullptr;
    lua_State* (*m_NewState)() = nullptr;
    void (*m_OpenLibs)(lua_State*) = nullptr;
    int (*m_LoadString)(lua_State*, const char*) = nullptr;
    int (*m_PCall)(lua_State*, int, int, int) = nullptr;
    void (*m_GetField)(lua_State*, int, const char*) = nullptr;
    void (*m_PushInteger)(lua_State*, ptrdiff_t) = nullptr;
    void (*m_PushString)(lua_State*, const char*) = nullptr;
    void (*m_PushValue)(lua_State*, int) = nullptr;
    int (*m_ToBoolean)(lua_State*, int) = nullptr;
    void (*m_SetTop)(lua_State*, int) = nullptr;
    const char* (*m_ToLString)(lua_State*, int, size_t*) = nullptr;
    void (*m_Close)(lua_State*) = nullptr;
    int (*m_SetMode)(lua_State*, int, int) = nullptr;
};

const CLuaJit& LuaJit()
{
    static const CLuaJit library;
    return library;
}

void RunLuaJit(benchmark::State& a_State, const CWSBenchProgram& a_Program)
{
    const CLuaJit& library = LuaJit();
    if (!library.GetSkipReason().empty())
    {
        a_State.SkipWithError(library.GetSkipReason().c_str());
        return;
    }
    lua_State* state = library.Load(a_Program.m_Lua);
    for (auto _ : a_State)
        library.RunProgram(state, a_Program.m_Passes);
    library.Close(state);
    a_State.counters["pass"] = benchmark::Counter(
        a_Program.m_Passes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The event handler of the script VM's event benchmark, written the same way.
const char* const MODULE_EventSource = "Hits = 0\n"
                                       "Counter1 = {}\n"
                                       "function Counter1.OnHit(self, amount, who)\n"
                                       "  Hits = Hits + amount\n"
                                       "  return true\n"
                                       "end\n";

void FireLuaJitEventWithTwoArguments(benchmark::State& a_State)
{
    const CLuaJit& library = LuaJit();
    if (!library.GetSkipReason().empty())
    {
        a_State.SkipWithError(library.GetSkipReason().c_str());
        return;
    }
    lua_State* state = library.Load(MODULE_EventSource);
    for (auto _ : a_State)
        benchmark::DoNotOptimize(library.FireEvent(state, "Counter1", "OnHit", 1, "player"));
    library.Close(state);
    a_State.SetItemsProcessed(a_State.iterations());
}

const bool MODULE_Registered = []
{
    benchmark::RegisterBenchmark("LuaJIT/FireEventWithTwoArguments", FireLuaJitEventWithTwoArguments);
    for (const CWSBenchProgram& program : CWSBenchPrograms())
        benchmark::RegisterBenchmark((std::string("LuaJIT/") + program.m_Name).c_str(), RunLuaJit, program)
            ->Unit(benchmark::kMillisecond);
    return true;
}();
} // namespace
