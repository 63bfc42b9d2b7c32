/*
 * Carries out reads, writes and updates of script data, which lives in a stack slot, in an array's
 * element block, or in the program behind a getter and a setter. Program data must be linked by
 * name before use, which fetches its entry points from the link table. Array indices and the
 * object of a member wait on the VM stack, and each access takes off exactly what belongs to it.
 * In the file, each item's head comes before its own fields, and each Read follows the order of
 * its Write.
 */
#include "WSDataItems.h"

#include "WSErrors.h"
#include "WSItemRef.h"
#include "WSOperators.h"
#include "WSStack.h"
#include "WSStream.h"

#include <new>

namespace
{
// Arrays come from files: a block larger than this counts as an allocation failure.
constexpr int64_t MODULE_MaxArrayBytes = int64_t(64) << 20;

// a_Dims is null for an item without dimensions.
void DumpLine(std::string& a_Out, const char* a_Prefix, const CWSItem& a_Item, const CWSArrayDims* a_Dims)
{
    a_Out += a_Prefix;
    a_Out += a_Item.GetType().Text();
    a_Out += ' ';
    a_Out += a_Item.GetName();
    if (a_Dims)
        a_Dims->Dump(a_Out);
    a_Out += '\n';
}

// Pops one index per dimension and checks them against the bounds.
CWSIndices PopCheckedIndices(CWSFrame& a_Frame, const CWSArrayDims& a_Dims)
{
    CWSIndices indices;
    a_Frame.m_Stack.PopIndices(indices, static_cast<int>(a_Dims.GetCount()));
    a_Dims.CheckIndices(indices);
    return indices;
}
} // namespace

// Suits only items that take nothing off the stack, since it goes through both GetValue and
// SetValue; items with indices or an object would pop them twice and so override it. The current
// value is the left operand: 10 updated with 3 by a subtraction gives 7.
void CWSDataItem::Update(CWSFrame& a_Frame, const CWSVnt& a_Value, int a_Operator)
{
    CWSVnt current;
    GetValue(current, a_Frame);
    SetValue(a_Frame, CWSBinaryOperator(a_Operator, current, a_Value));
}

// Variables

void CWSVariable::Write(CWSWriter& a_Writer) const
{
    CWSItem::Write(a_Writer);
    a_Writer.WriteInt32(m_Offset);
}

void CWSVariable::Read(CWSLoadContext& a_Context, CWSItem* a_Owner, int a_Index)
{
    CWSItem::Read(a_Context, a_Owner, a_Index);
    m_Offset = a_Context.Reader().ReadInt32();
}

void CWSVariable::Dump(std::string& a_Out) const
{
    DumpLine(a_Out, "Var ", *this, nullptr);
}

int CWSVariable::SlotSize() const
{
    // An array takes 4 bytes whatever its element type, as the elements lie outside the slot.
    return GetKind() == ITEM_ARRAY ? 4 : CWSStack::SizeOfType(GetType().m_Code);
}

// Slot adds the frame base for locals only: with a base of 100, offset 8 means position 108 for a
// local and 8 for a global.
void CWSVariable::GetValue(CWSVnt& a_Out, CWSFrame& a_Frame)
{
    a_Frame.m_Stack.ValueAt(a_Out, Slot(a_Frame), GetType().m_Code);
}

void CWSVariable::SetValue(CWSFrame& a_Frame, const CWSVnt& a_Value)
{
    a_Frame.m_Stack.SetValueAt(Slot(a_Frame), a_Value);
}

// The initial value depends on the type alone; the item stores none of its own.
void CWSVariable::Push(CWSStack& a_Stack) const
{
    a_Stack.PushDefault(GetType().m_Code);
}

void CWSArray::Write(CWSWriter& a_Writer) const
{
    CWSVariable::Write(a_Writer);
    m_Dimensions.Write(a_Writer);
}

void CWSArray::Read(CWSLoadContext& a_Context, CWSItem* a_Owner, int a_Index)
{
    CWSVariable::Read(a_Context, a_Owner, a_Index);
    m_Dimensions.Read(a_Context.Reader());
}

void CWSArray::Dump(std::string& a_Out) const
{
    DumpLine(a_Out, "Var ", *this, &m_Dimensions);
}

void CWSArray::Push(CWSStack& a_Stack) const
{
    const int64_t count = m_Dimensions.ElementCount();
    // Tested before anything is allocated. A block of exactly 64 << 20 = 67108864 bytes still
    // passes, which is 16777216 elements of 4 bytes each.
    if (count * CWSStack::SizeOfType(GetType().m_Code) > MODULE_MaxArrayBytes)
        CWSRaiseRuntimeError(WSERR_ARRAY_ALLOCATION, "out of memory on allocation of array", GetName(), "");
    // An allocation that fails below the limit raises the same error as one above it, so a script
    // sees a single kind of failure.
    try
    {
        a_Stack.PushArray(GetType().m_Code, count);
    }
    catch (const std::bad_alloc&)
    {
        CWSRaiseRuntimeError(WSERR_ARRAY_ALLOCATION, "out of memory on allocation of array", GetName(), "");
    }
}

// The indices are checked before the position is worked out, so a bad index raises its error
// before the block is touched. In a 10 by 4 array, one step in the first dimension moves the
// position by 4 elements.
int64_t CWSArray::PopElement(CWSFrame& a_Frame) const
{
    return m_Dimensions.LinearIndex(PopCheckedIndices(a_Frame, m_Dimensions));
}

void CWSArray::GetValue(CWSVnt& a_Out, CWSFrame& a_Frame)
{
    const int64_t element = PopElement(a_Frame);
    a_Frame.m_Stack.ElementAt(a_Out, Slot(a_Frame), element);
}

void CWSArray::SetValue(CWSFrame& a_Frame, const CWSVnt& a_Value)
{
    const int64_t element = PopElement(a_Frame);
    a_Frame.m_Stack.SetElementAt(Slot(a_Frame), element, a_Value);
}

// Pops the indices once and uses the same element for the read and the write.
void CWSArray::Update(CWSFrame& a_Frame, const CWSVnt& a_Value, int a_Operator)
{
    const int64_t element = PopElement(a_Frame);
    CWSVnt current;
    a_Frame.m_Stack.ElementAt(current, Slot(a_Frame), element);
    a_Frame.m_Stack.SetElementAt(Slot(a_Frame), element, CWSBinaryOperator(a_Operator, current, a_Value));
}

// Formal arguments

void CWSArgument::Write(CWSWriter& a_Writer) const
{
    CWSItem::Write(a_Writer);
    a_Writer.WriteInt32(m_Offset);
}

void CWSArgument::Read(CWSLoadContext& a_Context, CWSItem* a_Owner, int a_Index)
{
    CWSItem::Read(a_Context, a_Owner, a_Index);
    m_Offset = a_Context.Reader().ReadInt32();
}

void CWSArgument::Dump(std::string& a_Out) const
{
    a_Out += GetType().Text() + " " + GetName();
}

// The offset is negative, so with a base of 100 an offset of -8 reads at position 92.
void CWSArgument::GetValue(CWSVnt& a_Out, CWSFrame& a_Frame)
{
    a_Frame.m_Stack.ValueAt(a_Out, a_Frame.m_Base + m_Offset, GetType().m_Code);
}

void CWSArgument::SetValue(CWSFrame& a_Frame, const CWSVnt& a_Value)
{
    a_Frame.m_Stack.SetValueAt(a_Frame.m_Base + m_Offset, a_Value);
}

// Constant objects

void CWSConstObject::Link(const CWSLinkTable& a_Table)
{
    // Asking for LINK_OBJECT is what makes the cast below fit the entry. If the name is not found,
    // the object keeps its earlier value, 0 for a new item.
    if (const CWSLinkItem* entry = a_Table.FindGlobal(LINK_OBJECT, GetName()))
        m_Object = static_cast<const CWSLinkObject*>(entry)->GetPointer();
}

void CWSConstObject::Dump(std::string& a_Out) const
{
    DumpLine(a_Out, "Const Obj", *this, nullptr);
}

void CWSConstObject::GetValue(CWSVnt& a_Out, CWSFrame&)
{
    a_Out.SetObject(m_Object);
}

void CWSConstObject::SetValue(CWSFrame&, const CWSVnt&)
{
    CWSRaiseDamaged("constant object %s written", GetName().c_str());
}

// Program data with dimensions

void CWSDimensionedItem::Write(CWSWriter& a_Writer) const
{
    CWSItem::Write(a_Writer);
    m_Dimensions.Write(a_Writer);
}

void CWSDimensionedItem::Read(CWSLoadContext& a_Context, CWSItem* a_Owner, int a_Index)
{
    CWSItem::Read(a_Context, a_Owner, a_Index);
    m_Dimensions.Read(a_Context.Reader());
}

// Changes the stack, so an access may call it only once.
CWSIndices CWSDimensionedItem::PopIndices(CWSFrame& a_Frame) const
{
    return PopCheckedIndices(a_Frame, m_Dimensions);
}

void CWSDimensionedItem::DumpWith(std::string& a_Out, const char* a_Prefix) const
{
    DumpLine(a_Out, a_Prefix, *this, &m_Dimensions);
}

// External data

void CWSExternal::Link(const CWSLinkTable& a_Table)
{
    // The kind asked for must match the pointer types of m_Access, because Bind casts the entry
    // without checking it; the same holds for the other Link methods that use Bind.
    m_Access.Bind(a_Table.FindGlobal(LINK_VARIABLE, GetName()));
}

void CWSExternal::Dump(std::string& a_Out) const
{
    DumpLine(a_Out, "External ", *this, nullptr);
}

void CWSExternal::GetValue(CWSVnt& a_Out, CWSFrame&)
{
    a_Out = m_Access.m_Getter(NameFor(m_Access.m_PassName));
}

void CWSExternal::SetValue(CWSFrame&, const CWSVnt& a_Value)
{
    // The setter works on a copy, so whatever it does to its argument does not reach the caller's
    // value.
    CWSVnt value = a_Value;
    m_Access.m_Setter(NameFor(m_Access.m_PassName), value);
}

void CWSExternalArray::Link(const CWSLinkTable& a_Table)
{
    m_Access.Bind(a_Table.FindGlobal(LINK_ARRAY, GetName()));
}

void CWSExternalArray::GetValue(CWSVnt& a_Out, CWSFrame& a_Frame)
{
    const CWSIndices indices = PopIndices(a_Frame);
    a_Out = m_Access.m_Getter(NameFor(m_Access.m_PassName), indices);
}

void CWSExternalArray::SetValue(CWSFrame& a_Frame, const CWSVnt& a_Value)
{
    const CWSIndices indices = PopIndices(a_Frame);
    CWSVnt value = a_Value;
    m_Access.m_Setter(NameFor(m_Access.m_PassName), indices, value);
}

// An index out of bounds raises its error before the getter or the setter is called. Both then get
// the same indices and name.
void CWSExternalArray::Update(CWSFrame& a_Frame, const CWSVnt& a_Value, int a_Operator)
{
    const CWSIndices indices = PopIndices(a_Frame);
    const char* name = NameFor(m_Access.m_PassName);
    CWSVnt value = CWSBinaryOperator(a_Operator, m_Access.m_Getter(name, indices), a_Value);
    m_Access.m_Setter(name, indices, value);
}

// Members of program classes

void CWSMember::Link(const CWSLinkTable& a_Table)
{
    // The lookup uses the owning class's name, so the item needs its owner before it is linked;
    // CWSClass::Read passes itself as owner to its lists.
    m_Access.Bind(a_Table.FindInClass(LINK_MEMBER, GetOwner()->GetName(), GetName()));
}

void CWSMember::Dump(std::string& a_Out) const
{
    DumpLine(a_Out, "Member ", *this, nullptr);
}

// The object travels on the stack as an integer and is consumed here, so reading the member again
// needs it pushed again.
void CWSMember::GetValue(CWSVnt& a_Out, CWSFrame& a_Frame)
{
    const int32_t object = a_Frame.m_Stack.PopInt();
    a_Out = m_Access.m_Getter(object, NameFor(m_Access.m_PassName));
}

void CWSMember::SetValue(CWSFrame& a_Frame, const CWSVnt& a_Value)
{
    const int32_t object = a_Frame.m_Stack.PopInt();
    CWSVnt value = a_Value;
    m_Access.m_Setter(object, NameFor(m_Access.m_PassName), value);
}

// Keeps the popped object for both calls; the inherited version would pop a second integer that
// belongs to something else.
void CWSMember::Update(CWSFrame& a_Frame, const CWSVnt& a_Value, int a_Operator)
{
    const int32_t object = a_Frame.m_Stack.PopInt();
    const char* name = NameFor(m_Access.m_PassName);
    CWSVnt value = CWSBinaryOperator(a_Operator, m_Access.m_Getter(object, name), a_Value);
    m_Access.m_Setter(object, name, value);
}

// Asks for an array-member entry, whose getter and setter take indices besides the object.
void CWSMemberArray::Link(const CWSLinkTable& a_Table)
{
    m_Access.Bind(a_Table.FindInClass(LINK_MEMBER_ARRAY, GetOwner()->GetName(), GetName()));
}

void CWSMemberArray::GetValue(CWSVnt& a_Out, CWSFrame& a_Frame)
{
    // The object lies on top of the indices, so it must be popped first; in the other order it
    // would be taken for an index.
    const int32_t object = a_Frame.m_Stack.PopInt();
    const CWSIndices indices = PopIndices(a_Frame);
    a_Out = m_Access.m_Getter(object, NameFor(m_Access.m_PassName), indices);
}

void CWSMemberArray::SetValue(CWSFrame& a_Frame, const CWSVnt& a_Value)
{
    const int32_t object = a_Frame.m_Stack.PopInt();
    const CWSIndices indices = PopIndices(a_Frame);
    CWSVnt value = a_Value;
    m_Access.m_Setter(object, NameFor(m_Access.m_PassName), indices, value);
}

// Takes one object and one index per dimension off the stack, three entries for a member with two
// dimensions, and then serves both the getter and the setter from these copies.
void CWSMemberArray::Update(CWSFrame& a_Frame, const CWSVnt& a_Value, int a_Operator)
{
    const int32_t object = a_Frame.m_Stack.PopInt();
    const CWSIndices indices = PopIndices(a_Frame);
    const char* name = NameFor(m_Access.m_PassName);
    CWSVnt value = CWSBinaryOperator(a_Operator, m_Access.m_Getter(object, name, indices), a_Value);
    m_Access.m_Setter(object, name, indices, value);
}
