/*
 * Reads, writes, prints and runs the instructions of a function's code. CWSReadInstruction picks
 * the class from the kind byte and lets the object read its own fields; Prepare then binds the
 * operands to frame slots and chooses a handler, with Execute as the fallback that works on
 * generic CWSVnt values. After Prepare, ReturnThrough, JumpThrough and StepThrough may swap in a
 * handler that also runs the following instructions. Their order matters: StepThrough builds on
 * what JumpThrough has stored in the jump, and both use back costs that SetIndex must have set.
 */
#include "WSInstruction.h"

#include "WSDispatch.h"
#include "WSErrors.h"
#include "WSFrameLayout.h"
#include "WSHandlers.h"
#include "WSItemRef.h"
#include "WSOperators.h"
#include "WSRuntimeState.h"
#include "WSStream.h"

namespace
{
int ReadBinaryOperator(CWSReader& a_Reader)
{
    const int code = a_Reader.ReadByte();
    // Execute and Dump pass the operator on without checking it, so an unknown code has to be
    // stopped while loading.
    if (!CWSIsBinaryOperator(code))
        CWSRaiseDamaged("binary operator %d", code);
    return code;
}
} // namespace

void CWSInstruction::Write(CWSWriter& a_Writer) const
{
    a_Writer.WriteByte(static_cast<uint8_t>(m_Kind));
}

void CWSInstruction::Read(CWSLoadContext& a_Context)
{
    m_Kind = a_Context.Reader().ReadByte();
}

// The slots are filled first because the handler is chosen by what they hold. Preparing again
// overwrites a handler set by ReturnThrough, JumpThrough, StepThrough or PushThroughCall, so those
// calls belong after this one.
void CWSInstruction::Prepare(const CWSFrameLayout& a_Layout)
{
    m_Slots[0] = a_Layout.Describe(GetOperand1());
    m_Slots[1] = a_Layout.Describe(GetOperand2());
    m_Slots[2] = a_Layout.Describe(GetOperand3());
    const CWSHandler handler = CWSChooseHandler(*this);
    m_Handler = handler ? handler : &ExecuteHandler;
}

void CWSInstruction::ReturnThrough()
{
    // Execute knows nothing of a following return, so an instruction that falls back to it keeps
    // its separate RET.
    if (m_Handler == &ExecuteHandler)
        return;
    if (const CWSHandler handler = CWSChooseReturnThrough(*this))
        m_Handler = handler;
}

namespace
{
bool KeepsToVariables(const CWSSlot& a_Slot)
{
    switch (a_Slot.m_Kind)
    {
    // A slot with no operand touches nothing and passes; one that still needs its operand object
    // could push, pop or call, so it fails.
    case SLOT_OPERAND:
        return a_Slot.m_Operand == nullptr;
    case SLOT_STACK:
        return false;
    case SLOT_VARIABLE:
        return a_Slot.m_Type == VT_INT || a_Slot.m_Type == VT_DOUBLE;
    default:
        return true;
    }
}
} // namespace

bool CWSInstruction::KeepsToVariables() const
{
    // An unprepared instruction fails here too, since its handler starts as ExecuteHandler. The
    // leading :: reaches the slot test above, which this member's name would otherwise hide.
    return m_Handler != &ExecuteHandler && ::KeepsToVariables(m_Slots[0]) && ::KeepsToVariables(m_Slots[1]) &&
           ::KeepsToVariables(m_Slots[2]);
}

// Runs any kind through its virtual Execute and charges jumps back afterwards. A jump at index 7
// to target 3 has a_Next 8, so it is charged 8 - 3 = 5, the instructions 3 to 7, the same count
// SetIndex stores as the back cost.
int CWSInstruction::ExecuteHandler(const CWSInstruction& a_Instruction, CWSFrame& a_Frame, int a_Next)
{
    // Set before Execute, because instructions that do not jump leave m_PC alone and JumpOn takes
    // it as the index to go on with when the condition fails.
    a_Frame.m_PC = a_Next;
    a_Instruction.Execute(a_Frame);
    // A jump back to this instruction or before it (PC_RETURN reads as unsigned past all).
    if (static_cast<unsigned>(a_Frame.m_PC) < static_cast<unsigned>(a_Next))
        CWSCallBudget::Charge(a_Next - a_Frame.m_PC, a_Frame.m_Function);
    CWS_GO_ON(a_Frame, a_Frame.m_PC);
}

void CWSInstruction::SetOperand3(std::unique_ptr<CWSOperand>)
{
    CWSRaiseDamaged("instruction kind %d has no operand 3", m_Kind);
}

// Reached only by JP, the one kind here without a source or condition.
void CWSInstruction::SetOperand1(std::unique_ptr<CWSOperand>)
{
    CWSRaiseDamaged("instruction kind %d has no operand 1", m_Kind);
}

void CWSInstruction::SetOperand2(std::unique_ptr<CWSOperand>)
{
    CWSRaiseDamaged("instruction kind %d has no operand 2", m_Kind);
}

std::unique_ptr<CWSInstruction> CWSReadInstruction(CWSLoadContext& a_Context)
{
    std::unique_ptr<CWSInstruction> instruction;
    // Only peeked at, because CWSInstruction::Read consumes the kind byte again as the first
    // field.
    const int kind = a_Context.Reader().PeekByte();
    switch (kind)
    {
    case INSTR_JP:
        instruction = std::make_unique<CWSJump>();
        break;
    case INSTR_JPIF:
        instruction = std::make_unique<CWSJumpIf>();
        break;
    case INSTR_JPCMP:
        instruction = std::make_unique<CWSJumpCompare>();
        break;
    case INSTR_MOV:
        instruction = std::make_unique<CWSMove>();
        break;
    case INSTR_BINOP:
        instruction = std::make_unique<CWSBinOp>();
        break;
    case INSTR_UNOP:
        instruction = std::make_unique<CWSUnOp>();
        break;
    case INSTR_UPDATE:
        instruction = std::make_unique<CWSUpdate>();
        break;
    default:
        CWSRaiseDamaged("instruction kind %d", kind);
    }
    instruction->Read(a_Context);
    return instruction;
}

// Jumps

std::string CWSJump::ConditionalMnemonic(bool a_NonZero) const
{
    const char* condition = a_NonZero ? "NZ" : "Z";
    // PC_RETURN is a marker and not an index, so it is printed as a return instead of a target.
    if (m_Target == PC_RETURN)
        return std::string("RET ") + condition;
    return CWSFormat("JP%s %d", condition, m_Target);
}

void CWSJump::Dump(std::string& a_Mnemonic, std::string& a_Operands) const
{
    a_Mnemonic = m_Target == PC_RETURN ? std::string("RET") : CWSFormat("JP %d", m_Target);
    a_Operands.clear();
}

// Needs SetIndex to have run on a_Compare, or its back cost still reads 0 and a compare that jumps
// back would be accepted. The jump keeps a plain pointer, so a_Compare must stay in place for as
// long as this handler is used.
void CWSJump::JumpThrough(const CWSJumpCompare& a_Compare)
{
    // The fused compare charges nothing for a jump back of its own.
    const CWSHandler handler = a_Compare.GetBackCost() == 0 ? CWSChooseJumpThrough(a_Compare) : nullptr;
    // Cleared when nothing fits, so that StepThrough sees a jump that runs alone; the handler from
    // Prepare then stays.
    m_Through = handler ? &a_Compare : nullptr;
    if (handler)
        SetHandler(handler);
}

void CWSUpdate::StepThrough(const CWSJump& a_Jump)
{
    if (!a_Jump.GetThrough())
        return;
    if (const CWSHandler handler = CWSChooseStepThrough(*this, *a_Jump.GetThrough()))
    {
        // Copies what the fused handler needs, so a_Jump must already have its index and compare.
        // With the compare at 3 and the jump at 7, the cost is 5 and the body starts at 4, just
        // past the compare.
        m_LoopCompare = a_Jump.GetThrough();
        m_LoopCost = a_Jump.GetBackCost();
        m_LoopBody = a_Jump.GetTarget() + 1;
        SetHandler(handler);
    }
}

void CWSJump::Write(CWSWriter& a_Writer) const
{
    CWSInstruction::Write(a_Writer);
    a_Writer.WriteInt32(m_Target);
}

void CWSJump::Read(CWSLoadContext& a_Context)
{
    CWSInstruction::Read(a_Context);
    // Only the target is stored in the file; the back cost stays 0 until SetIndex is called.
    m_Target = a_Context.Reader().ReadInt32();
}

void CWSJumpIf::Execute(CWSFrame& a_Frame) const
{
    CWSVnt condition;
    m_Condition->GetValue(condition, a_Frame);
    // With flag Z and a condition of 0, (0 != 0) equals the false flag, so the jump is taken; with
    // 1 it falls through.
    JumpOn(a_Frame, condition.IntField());
}

void CWSJumpIf::Dump(std::string& a_Mnemonic, std::string& a_Operands) const
{
    a_Mnemonic = ConditionalMnemonic(m_NonZero);
    a_Operands = m_Condition->Dump();
}

void CWSJumpIf::Write(CWSWriter& a_Writer) const
{
    CWSJump::Write(a_Writer);
    a_Writer.WriteByte(m_NonZero ? 1 : 0);
    m_Condition->Write(a_Writer);
}

void CWSJumpIf::Read(CWSLoadContext& a_Context)
{
    CWSJump::Read(a_Context);
    // Any non-zero byte counts as NZ, though Write only produces 0 or 1.
    m_NonZero = a_Context.Reader().ReadByte() != 0;
    m_Condition = CWSReadOperand(a_Context);
}

void CWSJumpCompare::Execute(CWSFrame& a_Frame) const
{
    // The right operand first: with two stack operands it pops the value pushed last.
    CWSVnt right;
    GetOperand1()->GetValue(right, a_Frame);
    CWSVnt left;
    m_Left->GetValue(left, a_Frame);
    JumpOn(a_Frame, CWSBinaryOperator(m_Operator, left, right).IntField());
}

void CWSJumpCompare::Dump(std::string& a_Mnemonic, std::string& a_Operands) const
{
    a_Mnemonic = ConditionalMnemonic(IsNonZero());
    a_Operands = m_Left->Dump() + CWSBinaryOperatorName(m_Operator) + " " + GetOperand1()->Dump();
}

void CWSJumpCompare::Write(CWSWriter& a_Writer) const
{
    // The base class writes the right operand as its condition, so in the file the right operand
    // precedes the left one and the operator comes last.
    CWSJumpIf::Write(a_Writer);
    m_Left->Write(a_Writer);
    a_Writer.WriteByte(static_cast<uint8_t>(m_Operator));
}

void CWSJumpCompare::Read(CWSLoadContext& a_Context)
{
    CWSJumpIf::Read(a_Context);
    m_Left = CWSReadOperand(a_Context);
    m_Operator = ReadBinaryOperator(a_Context.Reader());
}

// Moves

void CWSMove::Execute(CWSFrame& a_Frame) const
{
    CWSVnt value;
    m_Source->GetValue(value, a_Frame);
    CWSCallBudget::ChargeText(value, a_Frame.m_Function);
    m_Destination->SetValue(a_Frame, value);
}

void CWSMove::Dump(std::string& a_Mnemonic, std::string& a_Operands) const
{
    // A push has no kind of its own; it is a MOV whose destination is a stack operand.
    if (m_Destination->GetKind() == OPND_STACK)
    {
        a_Mnemonic = "PUSH";
        a_Operands = m_Source->Dump();
    }
    else
    {
        a_Mnemonic = "MOV";
        a_Operands = m_Destination->Dump() + ", " + m_Source->Dump();
    }
}

void CWSMove::Write(CWSWriter& a_Writer) const
{
    CWSInstruction::Write(a_Writer);
    m_Destination->Write(a_Writer);
    m_Source->Write(a_Writer);
}

void CWSMove::Read(CWSLoadContext& a_Context)
{
    CWSInstruction::Read(a_Context);
    // Destination before source, as Write puts them, although the source is operand 1.
    m_Destination = CWSReadOperand(a_Context);
    m_Source = CWSReadOperand(a_Context);
}

void CWSOperatorMove::Write(CWSWriter& a_Writer) const
{
    CWSMove::Write(a_Writer);
    a_Writer.WriteByte(static_cast<uint8_t>(m_Operator));
}

void CWSOperatorMove::Read(CWSLoadContext& a_Context)
{
    CWSMove::Read(a_Context);
    // Left unchecked here because the byte may be a binary or a unary operator; each derived Read
    // tests it against its own set.
    m_Operator = a_Context.Reader().ReadByte();
}

void CWSBinOp::Execute(CWSFrame& a_Frame) const
{
    // The right operand first: with two stack operands it pops the value pushed last.
    CWSVnt right;
    GetOperand1()->GetValue(right, a_Frame);
    CWSVnt left;
    m_Left->GetValue(left, a_Frame);
    CWSCallBudget::ChargeText(left, a_Frame.m_Function);
    CWSCallBudget::ChargeText(right, a_Frame.m_Function);
    // Stored only after both operands are read, so the destination may be the same variable as
    // either of them.
    GetOperand2()->SetValue(a_Frame, CWSBinaryOperator(GetOperator(), left, right));
}

void CWSBinOp::Dump(std::string& a_Mnemonic, std::string& a_Operands) const
{
    a_Mnemonic = "BINOP ";
    a_Operands = GetOperand2()->Dump() + "=" + m_Left->Dump() + CWSBinaryOperatorName(GetOperator()) + " " +
                 GetOperand1()->Dump();
}

void CWSBinOp::Write(CWSWriter& a_Writer) const
{
    CWSOperatorMove::Write(a_Writer);
    m_Left->Write(a_Writer);
}

void CWSBinOp::Read(CWSLoadContext& a_Context)
{
    CWSOperatorMove::Read(a_Context);
    // Tested before the left operand, which follows the operator byte, is read.
    if (!CWSIsBinaryOperator(GetOperator()))
        CWSRaiseDamaged("binary operator %d", GetOperator());
    m_Left = CWSReadOperand(a_Context);
}

void CWSUnOp::Execute(CWSFrame& a_Frame) const
{
    CWSVnt value;
    GetOperand1()->GetValue(value, a_Frame);
    CWSCallBudget::ChargeText(value, a_Frame.m_Function);
    GetOperand2()->SetValue(a_Frame, CWSUnaryOperator(GetOperator(), value));
}

void CWSUnOp::Dump(std::string& a_Mnemonic, std::string& a_Operands) const
{
    a_Mnemonic = "UNOP ";
    a_Operands =
        GetOperand2()->Dump() + "=" + CWSUnaryOperatorName(GetOperator()) + " " + GetOperand1()->Dump();
}

void CWSUnOp::Read(CWSLoadContext& a_Context)
{
    CWSOperatorMove::Read(a_Context);
    if (!CWSIsUnaryOperator(GetOperator()))
        CWSRaiseDamaged("unary operator %d", GetOperator());
}

void CWSUpdate::Execute(CWSFrame& a_Frame) const
{
    CWSVnt value;
    GetOperand1()->GetValue(value, a_Frame);
    CWSCallBudget::ChargeText(value, a_Frame.m_Function);
    // The destination applies the operator itself, so its old value is never copied out here and
    // only the source text is charged in this method.
    GetOperand2()->Update(a_Frame, value, GetOperator());
}

void CWSUpdate::Dump(std::string& a_Mnemonic, std::string& a_Operands) const
{
    a_Mnemonic = "UPDATE";
    a_Operands = GetOperand2()->Dump() + CWSBinaryOperatorName(GetOperator()) + "= " + GetOperand1()->Dump();
}

void CWSUpdate::Read(CWSLoadContext& a_Context)
{
    CWSOperatorMove::Read(a_Context);
    if (!CWSIsBinaryOperator(GetOperator()))
        CWSRaiseDamaged("binary operator %d", GetOperator());
}
