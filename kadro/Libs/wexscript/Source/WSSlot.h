#pragma once
// An operand as the VM reads it inline: where its value lives and of which type,
// worked out once when the object file is loaded. Variables and arguments become
// byte offsets into the stack, absolute for globals and from the frame base for the
// running function's own arguments and locals; the load has checked them against the
// frame layout, so an access needs no check of its own.

#include "WSFrame.h"
#include "WSStack.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

class CWSOperand;

enum CWSSlotKind : uint8_t
{
    SLOT_OPERAND,  // read and written through the operand's own operations
    SLOT_CONSTANT, // an int or double constant
    SLOT_VARIABLE, // stack bytes at a checked offset
    SLOT_REGISTER, // register R0
    SLOT_STACK,    // pops when read, pushes when written
    SLOT_SINK,     // discards what is written
};

struct CWSSlot
{
    CWSSlotKind m_Kind = SLOT_OPERAND;
    uint8_t m_Type = VT_VOID; // the value type; void when it is known only at run time
    int32_t m_BaseMask = 0;   // ~0 from the frame base, 0 absolute
    int32_t m_Offset = 0;
    union
    {
        int32_t m_Int = 0;
        double m_Dbl;
    };
    CWSOperand* m_Operand = nullptr;

    bool Holds(int a_Type) const { return m_Type == a_Type && m_Kind != SLOT_OPERAND; }
    bool IsVariable(int a_Type) const { return m_Kind == SLOT_VARIABLE && m_Type == a_Type; }
    bool IsSame(const CWSSlot& a_Other) const
    {
        return m_Kind == SLOT_VARIABLE && a_Other.m_Kind == SLOT_VARIABLE && m_Offset == a_Other.m_Offset &&
               m_BaseMask == a_Other.m_BaseMask;
    }
    bool IsVariableOrConstant(int a_Type) const
    {
        return m_Type == a_Type && (m_Kind == SLOT_VARIABLE || m_Kind == SLOT_CONSTANT);
    }
    int Address(int a_Base) const { return m_Offset + (a_Base & m_BaseMask); }
    int Address(const CWSFrame& a_Frame) const { return Address(a_Frame.m_Base); }
    template <typename T> T Constant() const
    {
        if constexpr (std::is_same_v<T, double>)
            return m_Dbl;
        else
            return m_Int;
    }
};

// A variable's or constant's value when the handler knows which of the two it is.
template <typename T, bool Constant>
inline T CWSFetch(const CWSSlot& a_Slot, const uint8_t* a_Bytes, int a_Base)
{
    if constexpr (Constant)
        return a_Slot.Constant<T>();
    else
    {
        T value;
        std::memcpy(&value, a_Bytes + a_Slot.Address(a_Base), sizeof(T));
        return value;
    }
}

template <typename T> inline void CWSStore(const CWSSlot& a_Slot, uint8_t* a_Bytes, int a_Base, T a_Value)
{
    std::memcpy(a_Bytes + a_Slot.Address(a_Base), &a_Value, sizeof(T));
}

// Register and stack access, out of line; instantiated for int32_t and double.
template <typename T> T CWSReadSlow(const CWSSlot& a_Slot, CWSFrame& a_Frame);
template <typename T> void CWSWriteSlow(const CWSSlot& a_Slot, CWSFrame& a_Frame, T a_Value);

// A typed slot's value: an int32_t or a double.
template <typename T> inline T CWSRead(const CWSSlot& a_Slot, CWSFrame& a_Frame)
{
    if (a_Slot.m_Kind == SLOT_VARIABLE)
        return CWSFetch<T, false>(a_Slot, a_Frame.m_Stack.Bytes(), a_Frame.m_Base);
    if (a_Slot.m_Kind == SLOT_CONSTANT)
        return a_Slot.Constant<T>();
    return CWSReadSlow<T>(a_Slot, a_Frame);
}

template <typename T> inline void CWSWrite(const CWSSlot& a_Slot, CWSFrame& a_Frame, T a_Value)
{
    if (a_Slot.m_Kind == SLOT_VARIABLE)
        CWSStore(a_Slot, a_Frame.m_Stack.Bytes(), a_Frame.m_Base, a_Value);
    else
        CWSWriteSlow<T>(a_Slot, a_Frame, a_Value);
}
