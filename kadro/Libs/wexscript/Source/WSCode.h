#pragma once
// The code of a script function: its instructions; an instruction's index is its
// address for jumps.

#include "WSInstruction.h"
#include "WSRuntimeState.h"

#include <vector>

class CWSFrameLayout;

class CWSCode
{
public:
    CWSCode() = default;
    // Clones every instruction.
    CWSCode(const CWSCode& a_Other);
    CWSCode& operator=(const CWSCode&) = delete;

    bool IsEmpty() const { return m_Instructions.empty(); }
    size_t GetCount() const { return m_Instructions.size(); }
    void Append(std::unique_ptr<CWSInstruction> a_Instruction);

    // Describes every instruction's operands against the frame and picks its handler.
    void Prepare(const CWSFrameLayout& a_Layout);
    // Executes from the frame's PC until a jump to PC_RETURN; running past the last
    // instruction is runtime error 3013.
    void Run(CWSFrame& a_Frame) const;
    // Goes on with a run that the caller has bound and started, at a_Index.
    void RunFrom(CWSFrame& a_Frame, int a_Index) const;
    // Whether every instruction keeps to the frame's numeric variables, its constants
    // and the register, once prepared.
    bool KeepsToVariables() const;
    const std::unique_ptr<CWSInstruction>* GetInstructions() const { return m_Instructions.data(); }
    // Makes the frame run this code.
    void Bind(CWSFrame& a_Frame) const
    {
        a_Frame.m_Code = m_Instructions.data();
        a_Frame.m_CodeSize = static_cast<unsigned>(m_Instructions.size());
    }

    // int16 count, then the instructions.
    void Write(CWSWriter& a_Writer) const;
    // A jump to neither PC_RETURN nor an instruction makes the file damaged (3013).
    void Read(CWSLoadContext& a_Context);
    // One line per instruction: the mnemonic in 20 columns, then the operands.
    void Dump(std::string& a_Out) const;

private:
    // From a_Index to the return; gives PC_RETURN.
    int Loop(CWSFrame& a_Frame, int a_Index) const;
    // Runtime error 3013 for an index outside the code.
    [[noreturn]] static void RaiseOutside(unsigned a_Count);

    std::vector<std::unique_ptr<CWSInstruction>> m_Instructions;
};

inline void CWSCode::Run(CWSFrame& a_Frame) const
{
    Bind(a_Frame);
    a_Frame.m_PC = Loop(a_Frame, a_Frame.m_PC);
}

inline int CWSCode::Loop(CWSFrame& a_Frame, int a_Index) const
{
    const auto count = static_cast<unsigned>(m_Instructions.size());
    const std::unique_ptr<CWSInstruction>* instructions = m_Instructions.data();
    int index = a_Index;
    for (;;)
    {
        if (static_cast<unsigned>(index) >= count) [[unlikely]]
        {
            if (index == PC_RETURN)
                return index;
            if (index != PC_SPENT)
                RaiseOutside(count);
            index = CWSCallBudget::Resume(a_Frame.m_Function);
            continue;
        }
        index = instructions[index]->Run(a_Frame, index + 1);
    }
}
