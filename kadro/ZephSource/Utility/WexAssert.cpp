/*
 * Keeps the one installed assertion handler, which starts as the default that logs the failure and
 * throws the same text.
 */
#include "WexAssert.h"

#include "WexException.h"
#include "WexFormat.h"
#include "WexLog.h"
#include "WexSourceFile.h"

namespace
{
WexAssertFunction MODULE_AssertFunction = WexDefaultAssertFunction;
}

WexAssertFunction WexGetAssertFunction()
{
    return MODULE_AssertFunction;
}

void WexSetAssertFunction(WexAssertFunction a_Func)
{
    // A null handler is refused through the handler still installed, before it could replace it
    // and be called by the next failed check.
    WEXASSERT(a_Func!=0);
    MODULE_AssertFunction = a_Func;
}

void WexResetAssertFunction()
{
    MODULE_AssertFunction = WexDefaultAssertFunction;
}

void WexDefaultAssertFunction(const char* a_Expression, const char* a_File, int a_Line,
                              const std::string& a_Message)
{
    const std::string text = WexFormat("WexAssertion fails (%s, %d): %s (%s)", WexSourceFileName(a_File),
                                       a_Line, a_Expression, a_Message.c_str());
    WexLogError(__FILE__, __LINE__, text);
    throw CWexException(text);
}
