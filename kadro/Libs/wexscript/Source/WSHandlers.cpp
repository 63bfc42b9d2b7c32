#include "WSHandlers.h"

#include "WSArithmetic.h"

#include <cstdio>
#include <type_traits>

namespace
{
// What a slot may be for a typed handler.
bool ReadsInt(const CWSSlot& a_Slot)
{
    return a_Slot.Holds(VT_INT);
}

bool ReadsDbl(const CWSSlot& a_Slot)
{
    return a_Slot.Holds(VT_DOUBLE);
}

// A right operand or condition: the register's int or double field is read as the
// general operator reads it.
bool ReadsIntField(const CWSSlot& a_Slot)
{
    return ReadsInt(a_Slot) || a_Slot.m_Kind == SLOT_REGISTER;
}

bool ReadsDblField(const CWSSlot& a_Slot)
{
    return ReadsDbl(a_Slot) || a_Slot.m_Kind == SLOT_REGISTER;
}

// A destination that takes a value of the type as the general path stores it.
bool Stores(const CWSSlot& a_Slot, int a_Type)
{
    return a_Slot.IsVariable(a_Type) || a_Slot.m_Kind == SLOT_STACK || a_Slot.m_Kind == SLOT_REGISTER ||
           a_Slot.m_Kind == SLOT_SINK;
}

bool IsText(const CWSSlot& a_Slot)
{
    return a_Slot.IsVariable(VT_STRING) || (a_Slot.m_Kind == SLOT_CONSTANT && a_Slot.m_Type == VT_STRING);
}

const std::string& TextOf(const CWSSlot& a_Slot, CWSFrame& a_Frame)
{
    if (a_Slot.m_Kind == SLOT_CONSTANT)
        return static_cast<const CWSConstOperand&>(*a_Slot.m_Operand).GetConstant().GetStrRef();
    return a_Frame.m_Stack.TextAt(a_Slot.Address(a_Frame));
}

// Typed writes by the result's C++ type.
void Write(const CWSSlot& a_Slot, CWSFrame& a_Frame, int32_t a_Value)
{
    CWSWriteInt(a_Slot, a_Frame, a_Value);
}

void Write(const CWSSlot& a_Slot, CWSFrame& a_Frame, double a_Value)
{
    CWSWriteDbl(a_Slot, a_Frame, a_Value);
}

template <typename T> constexpr int TypeCode = std::is_same_v<T, double> ? VT_DOUBLE : VT_INT;

// The value type of a double operator's result; void for an operator not defined on doubles.
template <int Code> constexpr int DoubleResult()
{
    if constexpr (CWSIsDoubleOperator<Code>)
        return TypeCode<decltype(CWSDoubleOperation<Code>(0.0, 0.0))>;
    else
        return VT_VOID;
}

// Jumps

void Jump(const CWSInstruction& a_Instruction, CWSFrame& a_Frame)
{
    a_Frame.m_PC = static_cast<const CWSJump&>(a_Instruction).GetTarget();
}

void JumpIfInt(const CWSInstruction& a_Instruction, CWSFrame& a_Frame)
{
    static_cast<const CWSJumpIf&>(a_Instruction).JumpOn(a_Frame, CWSReadInt(a_Instruction.Slot(1), a_Frame));
}

template <int Code> void JumpCompareInt(const CWSInstruction& a_Instruction, CWSFrame& a_Frame)
{
    const int32_t right = CWSReadInt(a_Instruction.Slot(1), a_Frame);
    const int32_t left = CWSReadInt(a_Instruction.Slot(3), a_Frame);
    static_cast<const CWSJumpIf&>(a_Instruction).JumpOn(a_Frame, CWSIntOperation<Code>(left, right));
}

template <int Code> void JumpCompareDbl(const CWSInstruction& a_Instruction, CWSFrame& a_Frame)
{
    const double right = CWSReadDbl(a_Instruction.Slot(1), a_Frame);
    const double left = CWSReadDbl(a_Instruction.Slot(3), a_Frame);
    static_cast<const CWSJumpIf&>(a_Instruction).JumpOn(a_Frame, CWSDoubleOperation<Code>(left, right));
}

// Moves

void MoveInt(const CWSInstruction& a_Instruction, CWSFrame& a_Frame)
{
    CWSWriteInt(a_Instruction.Slot(2), a_Frame, CWSReadInt(a_Instruction.Slot(1), a_Frame));
}

void MoveDbl(const CWSInstruction& a_Instruction, CWSFrame& a_Frame)
{
    CWSWriteDbl(a_Instruction.Slot(2), a_Frame, CWSReadDbl(a_Instruction.Slot(1), a_Frame));
}

void MoveText(const CWSInstruction& a_Instruction, CWSFrame& a_Frame)
{
    // The destination first: giving it a text may move the others.
    std::string& destination = a_Frame.m_Stack.MutableTextAt(a_Instruction.Slot(2).Address(a_Frame));
    destination = TextOf(a_Instruction.Slot(1), a_Frame);
}

// A source read through its operand (a call, for instance) into a typed variable.
void MoveIntoVariable(const CWSInstruction& a_Instruction, CWSFrame& a_Frame)
{
    const CWSSlot& destination = a_Instruction.Slot(2);
    CWSVnt value;
    a_Instruction.Slot(1).m_Operand->GetValue(value, a_Frame);
    if (value.GetType() == VT_INT && destination.m_Type == VT_INT)
        CWSWriteInt(destination, a_Frame, value.IntField());
    else if (value.GetType() == VT_DOUBLE && destination.m_Type == VT_DOUBLE)
        CWSWriteDbl(destination, a_Frame, value.DblField());
    else
        destination.m_Operand->SetValue(a_Frame, value);
}

// Operators

template <int Code> void BinOpInt(const CWSInstruction& a_Instruction, CWSFrame& a_Frame)
{
    const int32_t right = CWSReadInt(a_Instruction.Slot(1), a_Frame);
    const int32_t left = CWSReadInt(a_Instruction.Slot(3), a_Frame);
    CWSWriteInt(a_Instruction.Slot(2), a_Frame, CWSIntOperation<Code>(left, right));
}

template <int Code> void BinOpDbl(const CWSInstruction& a_Instruction, CWSFrame& a_Frame)
{
    const double right = CWSReadDbl(a_Instruction.Slot(1), a_Frame);
    const double left = CWSReadDbl(a_Instruction.Slot(3), a_Frame);
    Write(a_Instruction.Slot(2), a_Frame, CWSDoubleOperation<Code>(left, right));
}

// destination = left + right; appended in place when the destination is the left operand.
void Concatenate(const CWSInstruction& a_Instruction, CWSFrame& a_Frame)
{
    const CWSSlot& right = a_Instruction.Slot(1);
    const CWSSlot& left = a_Instruction.Slot(3);
    const CWSSlot& target = a_Instruction.Slot(2);
    std::string& destination = a_Frame.m_Stack.MutableTextAt(target.Address(a_Frame));
    if (target.IsSame(left))
    {
        destination.append(TextOf(right, a_Frame));
        return;
    }
    if (target.IsSame(right))
    {
        destination.insert(0, TextOf(left, a_Frame));
        return;
    }
    const std::string& leftText = TextOf(left, a_Frame);
    const std::string& rightText = TextOf(right, a_Frame);
    destination.reserve(leftText.size() + rightText.size());
    destination.assign(leftText);
    destination.append(rightText);
}

template <int Code> void UpdateInt(const CWSInstruction& a_Instruction, CWSFrame& a_Frame)
{
    const int32_t value = CWSReadInt(a_Instruction.Slot(1), a_Frame);
    const CWSSlot& destination = a_Instruction.Slot(2);
    CWSWriteInt(destination, a_Frame, CWSIntOperation<Code>(CWSReadInt(destination, a_Frame), value));
}

template <int Code> void UpdateDbl(const CWSInstruction& a_Instruction, CWSFrame& a_Frame)
{
    const double value = CWSReadDbl(a_Instruction.Slot(1), a_Frame);
    const CWSSlot& destination = a_Instruction.Slot(2);
    CWSWriteDbl(destination, a_Frame, CWSDoubleOperation<Code>(CWSReadDbl(destination, a_Frame), value));
}

void Append(const CWSInstruction& a_Instruction, CWSFrame& a_Frame)
{
    std::string& destination = a_Frame.m_Stack.MutableTextAt(a_Instruction.Slot(2).Address(a_Frame));
    destination.append(TextOf(a_Instruction.Slot(1), a_Frame));
}

void IntToDouble(const CWSInstruction& a_Instruction, CWSFrame& a_Frame)
{
    CWSWriteDbl(a_Instruction.Slot(2), a_Frame, double(CWSReadInt(a_Instruction.Slot(1), a_Frame)));
}

void DoubleToInt(const CWSInstruction& a_Instruction, CWSFrame& a_Frame)
{
    CWSWriteInt(a_Instruction.Slot(2), a_Frame, CWSTruncateToInt(CWSReadDbl(a_Instruction.Slot(1), a_Frame)));
}

void NegateInt(const CWSInstruction& a_Instruction, CWSFrame& a_Frame)
{
    const uint32_t value = static_cast<uint32_t>(CWSReadInt(a_Instruction.Slot(1), a_Frame));
    CWSWriteInt(a_Instruction.Slot(2), a_Frame, static_cast<int32_t>(0u - value));
}

void NegateDbl(const CWSInstruction& a_Instruction, CWSFrame& a_Frame)
{
    CWSWriteDbl(a_Instruction.Slot(2), a_Frame, -CWSReadDbl(a_Instruction.Slot(1), a_Frame));
}

void Not(const CWSInstruction& a_Instruction, CWSFrame& a_Frame)
{
    CWSWriteInt(a_Instruction.Slot(2), a_Frame, CWSReadInt(a_Instruction.Slot(1), a_Frame) == 0);
}

void IntToText(const CWSInstruction& a_Instruction, CWSFrame& a_Frame)
{
    char text[16];
    const int length = std::snprintf(text, sizeof(text), "%d", CWSReadInt(a_Instruction.Slot(1), a_Frame));
    a_Frame.m_Stack.MutableTextAt(a_Instruction.Slot(2).Address(a_Frame))
        .assign(text, static_cast<size_t>(length));
}

// The handler of a binary operator by the operand type, or null.
template <template <int> class Pick> CWSHandler ForOperator(int a_Code)
{
    return CWSVisitBinaryOperator(
        a_Code, [](auto a_Operator) { return Pick<a_Operator()>::Handler(); },
        []() -> CWSHandler { return nullptr; });
}

template <int Code> struct IntJump
{
    static CWSHandler Handler() { return &JumpCompareInt<Code>; }
};

template <int Code> struct DblJump
{
    // Only results that are ints: the jump reads the int of a double result as 0.
    static CWSHandler Handler()
    {
        if constexpr (DoubleResult<Code>() == VT_INT)
            return &JumpCompareDbl<Code>;
        else
            return nullptr;
    }
};

template <int Code> struct IntBinOp
{
    static CWSHandler Handler() { return &BinOpInt<Code>; }
};

template <int Code> struct DblBinOp
{
    static CWSHandler Handler()
    {
        if constexpr (CWSIsDoubleOperator<Code>)
            return &BinOpDbl<Code>;
        else
            return nullptr;
    }
};

template <int Code> struct IntUpdate
{
    static CWSHandler Handler() { return &UpdateInt<Code>; }
};

template <int Code> struct DblUpdate
{
    static CWSHandler Handler()
    {
        if constexpr (DoubleResult<Code>() == VT_DOUBLE)
            return &UpdateDbl<Code>;
        else
            return nullptr;
    }
};

// The type of a double operator's result.
int DoubleResultType(int a_Code)
{
    return CWSVisitBinaryOperator(
        a_Code, [](auto a_Operator) { return DoubleResult<a_Operator()>(); }, [] { return int(VT_VOID); });
}

CWSHandler ForJumpCompare(const CWSInstruction& a_Instruction)
{
    const int code = static_cast<const CWSJumpCompare&>(a_Instruction).GetOperator();
    const CWSSlot& right = a_Instruction.Slot(1);
    const CWSSlot& left = a_Instruction.Slot(3);
    if (ReadsInt(left) && ReadsIntField(right))
        return ForOperator<IntJump>(code);
    if (ReadsDbl(left) && ReadsDblField(right))
        return ForOperator<DblJump>(code);
    return nullptr;
}

CWSHandler ForMove(const CWSInstruction& a_Instruction)
{
    const CWSSlot& source = a_Instruction.Slot(1);
    const CWSSlot& destination = a_Instruction.Slot(2);
    if (ReadsInt(source) && Stores(destination, VT_INT))
        return &MoveInt;
    if (ReadsDbl(source) && Stores(destination, VT_DOUBLE))
        return &MoveDbl;
    if (IsText(source) && destination.IsVariable(VT_STRING))
        return &MoveText;
    if (source.m_Kind == SLOT_OPERAND &&
        (destination.IsVariable(VT_INT) || destination.IsVariable(VT_DOUBLE)))
        return &MoveIntoVariable;
    return nullptr;
}

CWSHandler ForBinOp(const CWSInstruction& a_Instruction)
{
    const int code = static_cast<const CWSBinOp&>(a_Instruction).GetOperator();
    const CWSSlot& right = a_Instruction.Slot(1);
    const CWSSlot& destination = a_Instruction.Slot(2);
    const CWSSlot& left = a_Instruction.Slot(3);
    if (ReadsInt(left) && ReadsIntField(right) && Stores(destination, VT_INT))
        return ForOperator<IntBinOp>(code);
    if (ReadsDbl(left) && ReadsDblField(right) && Stores(destination, DoubleResultType(code)))
        return ForOperator<DblBinOp>(code);
    if (code == BINOP_ADD && IsText(left) && IsText(right) && destination.IsVariable(VT_STRING))
        return &Concatenate;
    return nullptr;
}

CWSHandler ForUnOp(const CWSInstruction& a_Instruction)
{
    const CWSSlot& source = a_Instruction.Slot(1);
    const CWSSlot& destination = a_Instruction.Slot(2);
    switch (static_cast<const CWSUnOp&>(a_Instruction).GetOperator())
    {
    case UNOP_NEG:
        if (ReadsInt(source) && Stores(destination, VT_INT))
            return &NegateInt;
        return ReadsDbl(source) && Stores(destination, VT_DOUBLE) ? &NegateDbl : nullptr;
    case UNOP_NOT:
        return ReadsInt(source) && Stores(destination, VT_INT) ? &Not : nullptr;
    case UNOP_ITOD:
        return ReadsInt(source) && Stores(destination, VT_DOUBLE) ? &IntToDouble : nullptr;
    case UNOP_DTOI:
        return ReadsDbl(source) && Stores(destination, VT_INT) ? &DoubleToInt : nullptr;
    case UNOP_ITOS:
        return ReadsInt(source) && destination.IsVariable(VT_STRING) ? &IntToText : nullptr;
    default:
        return nullptr;
    }
}

CWSHandler ForUpdate(const CWSInstruction& a_Instruction)
{
    const int code = static_cast<const CWSUpdate&>(a_Instruction).GetOperator();
    const CWSSlot& source = a_Instruction.Slot(1);
    const CWSSlot& destination = a_Instruction.Slot(2);
    if (destination.IsVariable(VT_INT) && ReadsIntField(source))
        return ForOperator<IntUpdate>(code);
    if (destination.IsVariable(VT_DOUBLE) && ReadsDblField(source))
        return ForOperator<DblUpdate>(code);
    if (code == BINOP_ADD && destination.IsVariable(VT_STRING) && IsText(source))
        return &Append;
    return nullptr;
}
} // namespace

CWSHandler CWSChooseHandler(const CWSInstruction& a_Instruction)
{
    switch (a_Instruction.GetKind())
    {
    case INSTR_JP:
        return &Jump;
    case INSTR_JPIF:
        return ReadsIntField(a_Instruction.Slot(1)) ? &JumpIfInt : nullptr;
    case INSTR_JPCMP:
        return ForJumpCompare(a_Instruction);
    case INSTR_MOV:
        return ForMove(a_Instruction);
    case INSTR_BINOP:
        return ForBinOp(a_Instruction);
    case INSTR_UNOP:
        return ForUnOp(a_Instruction);
    case INSTR_UPDATE:
        return ForUpdate(a_Instruction);
    default:
        return nullptr;
    }
}
