/*
 * Recomputes where each global, argument and local must lie on the stack and raises the
 * damaged-file error when a stored offset differs. The constructor does this for one function and
 * keeps the sizes; Describe then turns an operand of that function's code into a slot with its
 * kind, type and place. Since the offsets were checked first, a slot can take them over as they
 * are.
 */
#include "WSFrameLayout.h"

#include "WSDataItems.h"
#include "WSErrors.h"
#include "WSFunctionItems.h"

namespace
{
bool OwnsSomething(const CWSItem& a_Item)
{
    return a_Item.GetKind() == ITEM_ARRAY || a_Item.GetType().m_Code == VT_STRING;
}

void CheckAt(const CWSItem& a_Item, int32_t a_Offset, int32_t a_Expected)
{
    // Only the exact running sum passes, so gaps, overlaps and reordered items are all refused.
    if (a_Offset != a_Expected)
        CWSRaiseDamaged("%s at stack offset %d, not %d", a_Item.GetName().c_str(), a_Offset, a_Expected);
}

// Lays the variables out from 0 upward; the bytes they take.
int32_t CheckVariables(const CWSItemList& a_Variables)
{
    int32_t offset = 0;
    for (const auto& item : a_Variables)
    {
        const auto& variable = static_cast<const CWSVariable&>(*item);
        CheckAt(variable, variable.GetOffset(), offset);
        // With slots of 4, 8 and 4 bytes the items must lie at 0, 4 and 12, and the sum returned
        // is 16.
        offset += variable.SlotSize();
    }
    return offset;
}

bool IsTyped(int a_Type)
{
    return a_Type == VT_INT || a_Type == VT_DOUBLE || a_Type == VT_STRING;
}
} // namespace

int32_t CWSFrameLayout::CheckGlobals(const CWSItemList& a_Globals)
{
    return CheckVariables(a_Globals);
}

CWSFrameLayout::CWSFrameLayout(const CWSFunction& a_Function) : m_Function(a_Function)
{
    const CWSItemList& arguments = a_Function.GetArguments();
    // The total is needed before the first offset can be checked, hence two passes over the
    // arguments.
    for (const auto& argument : arguments)
        m_ArgumentSize += CWSStack::SizeOfType(argument->GetType().m_Code);
    // If an int takes 4 bytes and a double 8, the arguments (int, double) start at -12: the int at
    // -12, the double at -8, ending just below the base at 0.
    int32_t offset = -m_ArgumentSize;
    for (const auto& argument : arguments)
    {
        CheckAt(*argument, static_cast<const CWSArgument&>(*argument).GetOffset(), offset);
        offset += CWSStack::SizeOfType(argument->GetType().m_Code);
    }
    m_LocalSize = CheckVariables(a_Function.GetLocals());
    // A single owning local is enough: the function's locals are then pushed one by one instead of
    // as a block of zeros.
    for (const auto& local : a_Function.GetLocals())
        m_LocalsOwnSlots |= OwnsSomething(*local);
}

CWSSlot CWSFrameLayout::Describe(CWSOperand* a_Operand) const
{
    CWSSlot slot;
    slot.m_Operand = a_Operand;
    // A missing operand is allowed and gives the default slot.
    if (!a_Operand)
        return slot;
    switch (a_Operand->GetKind())
    {
    case OPND_CONST:
    {
        const CWSVnt& constant = static_cast<const CWSConstOperand&>(*a_Operand).GetConstant();
        // A constant of another type keeps the default kind, with only the operand set.
        if (IsTyped(constant.GetType()))
        {
            slot.m_Kind = SLOT_CONSTANT;
            slot.m_Type = static_cast<uint8_t>(constant.GetType());
            if (constant.IsDbl())
                slot.m_Dbl = constant.DblField();
            else
                slot.m_Int = constant.IntField();
        }
        return slot;
    }
    case OPND_STACK:
        // Written, it pushes the value's own type; read, it pops its declared type.
        slot.m_Kind = SLOT_STACK;
        slot.m_Type = static_cast<uint8_t>(static_cast<const CWSStackOperand&>(*a_Operand).GetType());
        return slot;
    case OPND_ITEM:
        return DescribeItem(*a_Operand);
    case OPND_REGISTER:
        slot.m_Kind = SLOT_REGISTER;
        return slot;
    case OPND_SINK:
        slot.m_Kind = SLOT_SINK;
        return slot;
    default:
        return slot;
    }
}

CWSSlot CWSFrameLayout::DescribeItem(CWSOperand& a_Operand) const
{
    CWSSlot slot;
    slot.m_Operand = &a_Operand;
    const auto& item = static_cast<const CWSDataItem&>(*a_Operand.GetItem());
    const int kind = item.GetKind();
    if (kind != ITEM_VARIABLE && kind != ITEM_ARRAY && kind != ITEM_ARGUMENT)
        return slot;
    const bool own = item.GetOwner() == &m_Function;
    // Own items must be relative to the frame and globals must not be. A local of another function
    // is frame-relative but not owned here, so it fails; its offset would otherwise be applied to
    // the wrong frame. The test comes before the array exit below, so arrays are checked too.
    if (item.IsFrameRelative() != own)
        CWSRaiseDamaged("%s is not in the frame of %s", item.GetName().c_str(), m_Function.GetName().c_str());
    if (kind == ITEM_ARRAY || !IsTyped(item.GetType().m_Code))
        return slot;
    slot.m_Kind = SLOT_VARIABLE;
    slot.m_Type = static_cast<uint8_t>(item.GetType().m_Code);
    // All ones keep the frame base in the address and zero drops it, so one formula serves both
    // own items and globals, which count from stack offset 0.
    slot.m_BaseMask = own ? ~0 : 0;
    slot.m_Offset = kind == ITEM_ARGUMENT ? static_cast<const CWSArgument&>(item).GetOffset()
                                          : static_cast<const CWSVariable&>(item).GetOffset();
    return slot;
}
