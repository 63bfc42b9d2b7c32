#pragma once
// Process-wide state of the runtime that every unit shares.

#include "Wex-Script"
#include "WSFrame.h"

#include <algorithm>
#include <climits>
#include <cstdint>

// Object values equal to it count as NIL; linking a unit copies the link table's.
int32_t CWSGetNilObject();
void CWSSetNilObject(int32_t a_Nil);

class CWSFunctionItem;

// What is left of the instruction budget of the call from the program that runs now.
// Instructions are charged by the code's length when a function starts and by the
// loop's length at each jump back, so that code that does not end always meets the
// limit and straight code costs a subtraction per call. The budget is spent in slices
// of at most WS_STOP_CHECK_INTERVAL instructions; the end of a slice, the one slow
// step, checks the whole budget and asks the stop check.
class CWSCallBudget
{
public:
    static void Restart()
    {
        m_Spent = 0;
        StartSlice();
    }
    static void SetBudget(int64_t a_Instructions) { m_Budget = a_Instructions; }
    static int64_t GetBudget() { return m_Budget; }
    static void SetStopCheck(CWSStopCheck a_Check) { m_StopCheck = a_Check; }
    // At a slice's end: runtime error 3014 past the budget, 3016 when the stop check
    // asks for it, both naming a_Function, the function that runs.
    static void Charge(int32_t a_Instructions, const CWSFunctionItem* a_Function)
    {
        if (Spend(a_Instructions)) [[unlikely]]
            EndSlice(a_Function);
    }
    // The instruction a handler goes on with: a_Next, or PC_SPENT at a slice's end,
    // where the code loop asks Resume for the instruction to go on with.
    static int ChargeBefore(int32_t a_Instructions, int a_Next)
    {
        if (Spend(a_Instructions)) [[unlikely]]
        {
            m_Resume = a_Next;
            return PC_SPENT;
        }
        return a_Next;
    }
    // Ends the slice as Charge does and gives the instruction ChargeBefore kept.
    static int Resume(const CWSFunctionItem* a_Function)
    {
        EndSlice(a_Function);
        return m_Resume;
    }
    // Whether a_Instructions can be charged within the slice; Take charges them
    // without the check. Work charged by Take alone is seen at the next Charge.
    static bool Covers(int32_t a_Instructions) { return m_Left >= a_Instructions; }
    static void Take(int32_t a_Instructions) { m_Left -= a_Instructions; }
    // The instructions that handling a_Bytes of text is charged.
    static int32_t TextCost(size_t a_Bytes)
    {
        return static_cast<int32_t>(std::min<size_t>(a_Bytes / WS_TEXT_BYTES_PER_INSTRUCTION, INT32_MAX));
    }
    // Charges the text of a string value, as Charge does; other values cost nothing.
    static void ChargeText(const CWSVnt& a_Value, const CWSFunctionItem* a_Function)
    {
        if (a_Value.IsStr())
            Charge(TextCost(a_Value.GetStrRef().size()), a_Function);
    }

private:
    static bool Spend(int32_t a_Instructions)
    {
        m_Left -= a_Instructions;
        return m_Left < 0;
    }
    static void StartSlice()
    {
        m_Slice = std::min<int64_t>(WS_STOP_CHECK_INTERVAL, m_Budget - m_Spent);
        m_Left = m_Slice;
    }
    static void EndSlice(const CWSFunctionItem* a_Function);

    static inline int64_t m_Budget = WS_DEFAULT_CALL_BUDGET;
    static inline int64_t m_Spent = 0;                      // charged in the slices that ended
    static inline int64_t m_Slice = WS_STOP_CHECK_INTERVAL; // the size of the slice that runs
    static inline int64_t m_Left = WS_STOP_CHECK_INTERVAL;  // what is left of it
    static inline int m_Resume = PC_RETURN;
    static inline CWSStopCheck m_StopCheck = nullptr;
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
