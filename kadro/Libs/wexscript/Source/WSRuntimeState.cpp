#include "WSRuntimeState.h"

#include "WSBuiltins.h"
#include "WSErrorReporter.h"
#include "WSErrors.h"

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

void CWSCallDepth::RaiseOverflow()
{
    CWSRaiseRuntimeError(WSERR_STACK_OVERFLOW, "Stack overflow", "", "");
}

void CWSResetRuntime()
{
    MODULE_NilObject = 0;
    CWSClearLinkErrors();
    CWSResetBuiltins();
    CWSCloseLog();
    CWSGetErrorReporter().Reset();
}
