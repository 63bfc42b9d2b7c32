#pragma once
// The frame of one running script function: its stack, the base that its locals and
// arguments are addressed from, the function, the next instruction and register R0.

#include "Wex-Script"

#include <memory>

class CWSStack;
class CWSInstruction;

// The jump target that ends a function's run.
constexpr int PC_RETURN = -2;
// Where a handler goes on when a slice of the call budget ends: the code loop ends the
// slice (or raises its error) and goes on with the instruction the handler chose.
constexpr int PC_SPENT = -3;

class CWSFunctionItem;

struct CWSFrame
{
    CWSFrame(CWSStack& a_Stack, int a_Base, const CWSFunctionItem* a_Function = nullptr)
        : m_Stack(a_Stack), m_Base(a_Base), m_Function(a_Function)
    {
    }

    CWSStack& m_Stack;
    int m_Base;
    // The function that runs, which errors name; null for code run on its own.
    const CWSFunctionItem* m_Function;
    int m_PC = 0;
    CWSVnt m_Register;
    // The instructions of the running code, for handlers that go on to the next one.
    const std::unique_ptr<CWSInstruction>* m_Code = nullptr;
    unsigned m_CodeSize = 0;
};
