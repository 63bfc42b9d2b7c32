#pragma once
// Process-wide state of the runtime that every unit shares.

#include "Wex-Script"
#include "WSFrame.h"

#include <cstdint>

// Object values equal to it count as NIL; linking a unit copies the link table's.
int32_t CWSGetNilObject();
void CWSSetNilObject(int32_t a_Nil);

class CWSFunctionItem;

// What is left of the instruction budget of the call from the program that runs now.
// Instructions are charged by the code's length when a function starts and by the
// loop's length at each jump back, so that code that does not end always meets the
// limit and straight code costs a subtraction per call.
class CWSCallBudget
{
public:
    static void Restart() { m_Left = m_Budget; }
    static void SetBudget(int64_t a_Instructions) { m_Budget = a_Instructions; }
    static int64_t GetBudget() { return m_Budget; }
    // Past the budget: runtime error 3014 naming a_Function, the function that runs.
    static void Charge(int32_t a_Instructions, const CWSFunctionItem* a_Function)
    {
        if (Spend(a_Instructions)) [[unlikely]]
            RaiseSpent(a_Function);
    }
    // The instruction a handler goes on with: a_Next, or PC_SPENT past the budget.
    static int ChargeBefore(int32_t a_Instructions, int a_Next)
    {
        return Spend(a_Instructions) ? PC_SPENT : a_Next;
    }
    [[noreturn]] static void RaiseSpent(const CWSFunctionItem* a_Function);
    // Whether a_Instructions can be charged without passing the budget; Take charges
    // them without the check.
    static bool Covers(int32_t a_Instructions) { return m_Left >= a_Instructions; }
    static void Take(int32_t a_Instructions) { m_Left -= a_Instructions; }

private:
    static bool Spend(int32_t a_Instructions)
    {
        m_Left -= a_Instructions;
        return m_Left < 0;
    }

    static inline int64_t m_Budget = WS_DEFAULT_CALL_BUDGET;
    static inline int64_t m_Left = WS_DEFAULT_CALL_BUDGET;
};

// Counts the script calls running one inside the other; beyond the limit the call is
// runtime error 3002 "Stack overflow", before the native stack runs out. The outermost
// call, the one from the program, starts the instruction budget again.
class CWSCallDepth
{
public:
    static constexpr int MAX_CALL_DEPTH = 1000;

    CWSCallDepth()
    {
        // One test for both: depth 0 (unsigned -1) and the limit.
        if (static_cast<unsigned>(m_Depth - 1) >= static_cast<unsigned>(MAX_CALL_DEPTH - 1)) [[unlikely]]
            EnterOutermostOrOverflow();
        ++m_Depth;
    }
    ~CWSCallDepth() { --m_Depth; }
    CWSCallDepth(const CWSCallDepth&) = delete;
    CWSCallDepth& operator=(const CWSCallDepth&) = delete;

    // A call that script code makes and that counts itself, below the limit: an
    // error that ends it is caught where the call from the program, or from a
    // native, started, which puts the depth back as it was there.
    static int GetDepth() { return m_Depth; }
    static void EnterNested() { ++m_Depth; }
    static void LeaveNested() { --m_Depth; }
    static void Restore(int a_Depth) { m_Depth = a_Depth; }

private:
    static void EnterOutermostOrOverflow();

    static inline int m_Depth = 0;
};
