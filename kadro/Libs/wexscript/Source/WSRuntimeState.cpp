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

void CWSCallBudget::RaiseSpent(const CWSFunctionItem* a_Function)
{
    const CWSItem* owner = a_Function ? a_Function->GetOwner() : nullptr;
    CWSRaiseRuntimeError(
        WSERR_CALL_BUDGET,
        CWSFormat("Script call ran past its budget of %lld instructions", static_cast<long long>(m_Budget)),
        a_Function ? a_Function->GetName() : std::string(), owner ? owner->GetName() : std::string());
}

void CWSCallDepth::EnterOutermostOrOverflow()
{
    if (m_Depth == 0)
        CWSCallBudget::Restart();
    else
        CWSRaiseRuntimeError(WSERR_STACK_OVERFLOW, "Stack overflow", "", "");
}

void CWSSetCallBudget(int64_t a_Instructions)
{
    CWSCallBudget::SetBudget(std::max<int64_t>(a_Instructions, 1));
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
}
