/*
 * Handles the register and stack slots that the inline CWSRead and CWSWrite pass on, with the
 * template bodies kept here and the instantiations at the end supplying the int32_t and double
 * versions.
 */
#include "WSSlot.h"

template <typename T> T CWSReadSlow(const CWSSlot& a_Slot, CWSFrame& a_Frame)
{
    if (a_Slot.m_Kind == SLOT_REGISTER)
    {
        if constexpr (std::is_same_v<T, double>)
            return a_Frame.m_Register.DblField();
        else
            return a_Frame.m_Register.IntField();
    }
    // Whatever is not the register is taken from the stack, and reading removes it there.
    CWSVnt value;
    a_Frame.m_Stack.PopValue(value, std::is_same_v<T, double> ? VT_DOUBLE : VT_INT);
    if constexpr (std::is_same_v<T, double>)
        return value.DblField();
    else
        return value.IntField();
}

template <typename T> void CWSWriteSlow(const CWSSlot& a_Slot, CWSFrame& a_Frame, T a_Value)
{
    // A SLOT_SINK matches neither test, which is how its value is discarded.
    if (a_Slot.m_Kind == SLOT_REGISTER)
        a_Frame.m_Register = CWSVnt(a_Value);
    else if (a_Slot.m_Kind == SLOT_STACK)
        a_Frame.m_Stack.PushValue(CWSVnt(a_Value));
}

template int32_t CWSReadSlow<int32_t>(const CWSSlot&, CWSFrame&);
template double CWSReadSlow<double>(const CWSSlot&, CWSFrame&);
template void CWSWriteSlow<int32_t>(const CWSSlot&, CWSFrame&, int32_t);
template void CWSWriteSlow<double>(const CWSSlot&, CWSFrame&, double);
