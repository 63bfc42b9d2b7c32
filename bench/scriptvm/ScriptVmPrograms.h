#pragma once
// The programs that the script VM, Lua 5.4 and LuaJIT run side by side, written the same
// way on every side: a while loop with its compare, body, increment and jump. Each
// defines "Run(n)" (Lua: "run(n)") that makes n loop passes.

#include <cstdint>
#include <span>

struct CWSBenchProgram
{
    const char* m_Name;
    int32_t m_Passes;
    int m_InstructionsPerPass; // VM instructions of one loop pass
    const char* m_Listing;
    const char* m_Lua;
};

inline std::span<const CWSBenchProgram> CWSBenchPrograms()
{
    static constexpr CWSBenchProgram programs[] = {
        {"IntLoop", 1000000, 6,
         "function int Run(int n)\n"
         "    local int i\n"
         "    local int t\n"
         "    local int acc\n"
         "loop:\n"
         "    JPZ done, i < n\n"
         "    BINOP t = i * 3\n"
         "    BINOP t = t MOD 7\n"
         "    BINOP acc = acc + t\n"
         "    UPDATE i + 1\n"
         "    JP loop\n"
         "done:\n"
         "    MOV R0, acc\n"
         "    RET\n"
         "end\n",
         "function run(n)\n"
         "  local i, t, acc = 0, 0, 0\n"
         "  while i < n do\n"
         "    t = i * 3\n"
         "    t = t % 7\n"
         "    acc = acc + t\n"
         "    i = i + 1\n"
         "  end\n"
         "  return acc\n"
         "end\n"},
        {"DoubleLoop", 1000000, 5,
         "function double Run(int n)\n"
         "    local int i\n"
         "    local double x\n"
         "    MOV x, 1.0\n"
         "loop:\n"
         "    JPZ done, i < n\n"
         "    BINOP x = x * 1.0000001\n"
         "    BINOP x = x + 0.5\n"
         "    UPDATE i + 1\n"
         "    JP loop\n"
         "done:\n"
         "    MOV R0, x\n"
         "    RET\n"
         "end\n",
         "function run(n)\n"
         "  local i, x = 0, 1.0\n"
         "  while i < n do\n"
         "    x = x * 1.0000001\n"
         "    x = x + 0.5\n"
         "    i = i + 1\n"
         "  end\n"
         "  return x\n"
         "end\n"},
        // Per pass: the loop's five instructions and the callee's two.
        {"CallLoop", 1000000, 8,
         "function int Add(int a, int b)\n"
         "    BINOP R0 = a + b\n"
         "    RET\n"
         "end\n"
         "function int Run(int n)\n"
         "    local int i\n"
         "    local int acc\n"
         "loop:\n"
         "    JPZ done, i < n\n"
         "    PUSH acc\n"
         "    PUSH i\n"
         "    MOV acc, CALL Add\n"
         "    UPDATE i + 1\n"
         "    JP loop\n"
         "done:\n"
         "    MOV R0, acc\n"
         "    RET\n"
         "end\n",
         "function Add(a, b)\n"
         "  return a + b\n"
         "end\n"
         "function run(n)\n"
         "  local i, acc = 0, 0\n"
         "  while i < n do\n"
         "    acc = Add(acc, i)\n"
         "    i = i + 1\n"
         "  end\n"
         "  return acc\n"
         "end\n"},
        {"StringBuilding", 20000, 5,
         "function string Run(int n)\n"
         "    local int i\n"
         "    local string s\n"
         "    local string t\n"
         "loop:\n"
         "    JPZ done, i < n\n"
         "    UNOP t = ITOS i\n"
         "    BINOP s = s + t\n"
         "    UPDATE i + 1\n"
         "    JP loop\n"
         "done:\n"
         "    MOV R0, s\n"
         "    RET\n"
         "end\n",
         "function run(n)\n"
         "  local i, s = 0, \"\"\n"
         "  while i < n do\n"
         "    s = s .. tostring(i)\n"
         "    i = i + 1\n"
         "  end\n"
         "  return s\n"
         "end\n"},
    };
    return programs;
}
