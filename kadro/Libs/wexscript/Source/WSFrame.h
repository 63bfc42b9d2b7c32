#pragma once
// The frame of one running script function: its stack, the base that its locals and
// arguments are addressed from, the next instruction and register R0.

#include "Wex-Script"

#include <memory>

class CWSStack;
class CWSInstruction;

// The jump target that ends a function's run.
constexpr int PC_RETURN = -2;

struct CWSFrame
{
    CWSFrame(CWSStack& a_Stack, int a_Base) : m_Stack(a_Stack), m_Base(a_Base) {}

    CWSStack& m_Stack;
    int m_Base;
    int m_PC = 0;
    CWSVnt m_Register;
    // The instructions of the running code, for handlers that go on to the next one.
    const std::unique_ptr<CWSInstruction>* m_Code = nullptr;
    unsigned m_CodeSize = 0;
};
