/*
 * Loads, prepares, copies and dumps a function's instruction list. Code is read or appended first,
 * then prepared against a frame layout, and then run by the loop in the header. Preparing also
 * joins neighbouring instructions to save steps in that loop, but it never removes or moves one,
 * because jumps address instructions by index.
 */
#include "WSCode.h"

#include "WSErrors.h"
#include "WSHandlers.h"
#include "WSItemRef.h"
#include "WSStream.h"

#include <algorithm>

CWSCode::CWSCode(const CWSCode& a_Other)
{
    m_Instructions.reserve(a_Other.m_Instructions.size());
    for (const auto& instruction : a_Other.m_Instructions)
        m_Instructions.push_back(instruction->Clone());
}

void CWSCode::Append(std::unique_ptr<CWSInstruction> a_Instruction)
{
    m_Instructions.push_back(std::move(a_Instruction));
}

// The first loop prepares every instruction; the later loops then join instructions with ones
// further on, so they need the whole list prepared.
void CWSCode::Prepare(const CWSFrameLayout& a_Layout)
{
    const auto count = static_cast<unsigned>(m_Instructions.size());
    for (unsigned i = 0; i < count; ++i)
    {
        // The cast relies on the jump kinds being numbered up to INSTR_JPCMP; Read relies on it
        // too.
        if (m_Instructions[i]->GetKind() <= INSTR_JPCMP)
            static_cast<CWSJump&>(*m_Instructions[i]).SetIndex(static_cast<int>(i));
        m_Instructions[i]->Prepare(a_Layout);
    }
    for (const auto& instruction : m_Instructions)
    {
        if (instruction->GetKind() != INSTR_JP)
            continue;
        auto& jump = static_cast<CWSJump&>(*instruction);
        // As unsigned, a negative target becomes huge, so one comparison with count rejects both
        // ends.
        const auto target = static_cast<unsigned>(jump.GetTarget());
        if (target < count && m_Instructions[target]->GetKind() == INSTR_JPCMP)
            jump.JumpThrough(static_cast<const CWSJumpCompare&>(*m_Instructions[target]));
    }
    // Written as i + 1 < count because count - 1 would wrap around for empty code.
    for (unsigned i = 0; i + 1 < count; ++i)
    {
        if (m_Instructions[i + 1]->GetKind() != INSTR_JP)
            continue;
        const auto& jump = static_cast<const CWSJump&>(*m_Instructions[i + 1]);
        // Any instruction may take over a following return, but only an update takes over another
        // jump.
        if (jump.GetTarget() == PC_RETURN)
            m_Instructions[i]->ReturnThrough();
        else if (m_Instructions[i]->GetKind() == INSTR_UPDATE)
            static_cast<CWSUpdate&>(*m_Instructions[i]).StepThrough(jump);
    }
    // Looks back from each index for the unbroken run of fast pushes before it: with pushes at 3
    // and 4 and the call at 5, first ends at 3 and the run is 2 long.
    for (unsigned call = 1; call < count; ++call)
    {
        unsigned first = call;
        bool intVariables = true;
        // The decrement stands in the left operand so that it happens on every pass; behind
        // intVariables it would be skipped once that is false, and the loop would not end.
        while (first > 0 && CWSIsFastPush(*m_Instructions[first - 1]))
            intVariables = CWSPushesIntVariable(*m_Instructions[--first]) && intVariables;
        if (first == call)
            continue;
        const CWSHandler handler =
            CWSChoosePushesThroughCall(*m_Instructions[call], static_cast<int>(call - first), intVariables);
        // Only the first push gets the joined handler; the rest of the run stays in the list, so
        // indexes hold.
        if (handler)
            static_cast<CWSMove&>(*m_Instructions[first])
                .PushThroughCall(static_cast<int>(call - first), handler);
    }
}

bool CWSCode::KeepsToVariables() const
{
    // Empty code gives true, as all_of does for an empty range.
    return std::all_of(m_Instructions.begin(), m_Instructions.end(),
                       [](const auto& a_Instruction) { return a_Instruction->KeepsToVariables(); });
}

void CWSCode::RunFrom(CWSFrame& a_Frame, int a_Index) const
{
    a_Frame.m_PC = Loop(a_Frame, a_Index);
}

void CWSCode::RaiseOutside(unsigned a_Count)
{
    CWSRaiseDamaged("code runs outside its %d instructions", static_cast<int>(a_Count));
}

void CWSCode::Write(CWSWriter& a_Writer) const
{
    a_Writer.WriteInt16(static_cast<int16_t>(m_Instructions.size()));
    for (const auto& instruction : m_Instructions)
        instruction->Write(a_Writer);
}

void CWSCode::Read(CWSLoadContext& a_Context)
{
    const int count = a_Context.Reader().ReadInt16();
    // A negative count would turn into a huge size in the reserve below.
    if (count < 0)
        CWSRaiseDamaged("code of %d instructions", count);
    m_Instructions.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        m_Instructions.push_back(CWSReadInstruction(a_Context));
    for (const auto& instruction : m_Instructions)
    {
        if (instruction->GetKind() > INSTR_JPCMP)
            continue;
        const int32_t target = static_cast<const CWSJump&>(*instruction).GetTarget();
        // With a count of 4, targets 0 to 3 and PC_RETURN pass. Running off the end without a jump
        // is left to the loop's own check.
        if (target != PC_RETURN && (target < 0 || target >= count))
            CWSRaiseDamaged("jump to %d outside the code", target);
    }
}

void CWSCode::Dump(std::string& a_Out) const
{
    std::string mnemonic;
    std::string operands;
    for (const auto& instruction : m_Instructions)
    {
        instruction->Dump(mnemonic, operands);
        // The width is a minimum, so a mnemonic of 20 characters or more runs straight into its
        // operands.
        a_Out += CWSFormat("%-20s", mnemonic.c_str()) + operands + "\n";
    }
}
