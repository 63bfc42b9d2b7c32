/*
 * Holds the process-wide NIL value and the slow paths of the call budget and call depth, whose
 * fast paths are inline in the header. A charge that uses up its slice comes to EndSlice, which
 * either raises an error or starts the next slice. Entering a call at depth 0 or at the limit
 * comes to EnterOutermostOrOverflow.
 */
#include "WSRuntimeState.h"

#include "WSBuiltins.h"
#include "WSErrorReporter.h"
#include "WSErrors.h"
#include "WSFunctionItems.h"

#include <algorithm>

namespace
{
int32_t MODULE_NilObject = 0;
} // namespace

int32_t CWSGetNilObject()
{
    return MODULE_NilObject;
}

void CWSSetNilObject(int32_t a_Nil)
{
    MODULE_NilObject = a_Nil;
}

void CWSCallBudget::EndSlice(const CWSFunctionItem* a_Function)
{
    // m_Left is below zero when a charge overran the slice, so the excess is counted as well: a
    // slice of 100 charged with 130 leaves -30 and adds 130.
    m_Spent += m_Slice - m_Left;
    const CWSItem* owner = a_Function ? a_Function->GetOwner() : nullptr;
    const std::string function = a_Function ? a_Function->GetName() : std::string();
    const std::string ownerName = owner ? owner->GetName() : std::string();
    if (m_Spent > m_Budget)
        CWSRaiseRuntimeError(WSERR_CALL_BUDGET,
                             CWSFormat("Script call ran past its budget of %lld instructions",
                                       static_cast<long long>(m_Budget)),
                             function, ownerName);
    if (m_StopCheck && m_StopCheck())
        CWSRaiseRuntimeError(WSERR_STOPPED, "Script call stopped by a stop request", function, ownerName);
    // Reached only while m_Spent is within the budget, so the new slice is never negative.
    StartSlice();
}

void CWSCallDepth::EnterOutermostOrOverflow()
{
    // The constructor counts the call after this returns, so an overflow error leaves the depth
    // unchanged.
    if (m_Depth == 0)
        CWSCallBudget::Restart();
    else
        CWSRaiseRuntimeError(WSERR_STACK_OVERFLOW, "Stack overflow", "", "");
}

void CWSSetCallBudget(int64_t a_Instructions)
{
    CWSCallBudget::SetBudget(std::max<int64_t>(a_Instructions, 1));
}

void CWSSetStopCheck(CWSStopCheck a_Check)
{
    CWSCallBudget::SetStopCheck(a_Check);
}

int64_t CWSGetCallBudget()
{
    return CWSCallBudget::GetBudget();
}

void CWSResetRuntime()
{
    MODULE_NilObject = 0;
    CWSClearLinkErrors();
    CWSResetBuiltins();
    CWSCloseLog();
    CWSGetErrorReporter().Reset();
    CWSCallBudget::SetBudget(WS_DEFAULT_CALL_BUDGET);
    CWSCallBudget::SetStopCheck(nullptr);
}
