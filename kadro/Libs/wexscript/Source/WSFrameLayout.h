#pragma once
// The stack layout that a function's code runs on: the unit's globals from offset 0,
// the function's own arguments below the frame base (the last one just below it)
// and its locals from the base up, each in list order. The load checks every offset
// against it and turns operands into slots, so that the VM reads them without checks.

#include "WSSlot.h"

class CWSFunction;
class CWSItemList;

class CWSFrameLayout
{
public:
    // The bytes of the globals; one not at its place makes the file damaged (3013).
    static int32_t CheckGlobals(const CWSItemList& a_Globals);

    // Checks the offsets of the function's arguments and locals (3013).
    explicit CWSFrameLayout(const CWSFunction& a_Function);

    int32_t GetArgumentSize() const { return m_ArgumentSize; }
    int32_t GetLocalSize() const { return m_LocalSize; }
    // True when a local owns a string or an array block.
    bool LocalsOwnSlots() const { return m_LocalsOwnSlots; }

    // The slot of an operand of the function's code; a variable or argument that is
    // neither a global nor the function's own makes the file damaged (3013).
    CWSSlot Describe(CWSOperand* a_Operand) const;

private:
    CWSSlot DescribeItem(CWSOperand& a_Operand) const;

    const CWSFunction& m_Function;
    int32_t m_ArgumentSize = 0;
    int32_t m_LocalSize = 0;
    bool m_LocalsOwnSlots = false;
};
