#include "WSSlot.h"

int32_t CWSReadIntSlow(const CWSSlot& a_Slot, CWSFrame& a_Frame)
{
    if (a_Slot.m_Kind == SLOT_REGISTER)
        return a_Frame.m_Register.IntField();
    return a_Frame.m_Stack.PopInt();
}

double CWSReadDblSlow(const CWSSlot& a_Slot, CWSFrame& a_Frame)
{
    if (a_Slot.m_Kind == SLOT_REGISTER)
        return a_Frame.m_Register.DblField();
    CWSVnt value;
    a_Frame.m_Stack.PopValue(value, VT_DOUBLE);
    return value.DblField();
}

void CWSWriteIntSlow(const CWSSlot& a_Slot, CWSFrame& a_Frame, int32_t a_Value)
{
    if (a_Slot.m_Kind == SLOT_REGISTER)
        a_Frame.m_Register.SetInt(a_Value);
    else if (a_Slot.m_Kind == SLOT_STACK)
        a_Frame.m_Stack.PushInt(a_Value);
}

void CWSWriteDblSlow(const CWSSlot& a_Slot, CWSFrame& a_Frame, double a_Value)
{
    if (a_Slot.m_Kind == SLOT_REGISTER)
        a_Frame.m_Register.SetDbl(a_Value);
    else if (a_Slot.m_Kind == SLOT_STACK)
        a_Frame.m_Stack.PushValue(CWSVnt(a_Value));
}
