/*
 * Formats messages and routes failures in two ways: a runtime error is logged and thrown at once,
 * while a link error is logged and kept in a list, so that linking can go on and gather several.
 * The variadic functions pass their arguments through CWSFormatList, which bounds the text. The
 * link error list is shared by the whole process and grows until it is cleared.
 */
#include "WSErrors.h"

#include <cstdarg>
#include <cstdio>

namespace
{
CWSLinkErrorList MODULE_LinkErrors;
} // namespace

CWSRuntimeError::CWSRuntimeError(int a_Code, std::string a_Text, std::string a_Arg1, std::string a_Arg2)
    : m_Code(a_Code), m_Text(std::move(a_Text)), m_Arg1(std::move(a_Arg1)), m_Arg2(std::move(a_Arg2))
{
}

std::string CWSFormatList(const char* a_Format, va_list a_Args)
{
    char buffer[500];
    std::vsnprintf(buffer, sizeof buffer, a_Format, a_Args);
    return buffer;
}

std::string CWSFormat(const char* a_Format, ...)
{
    va_list args;
    va_start(args, a_Format);
    std::string text = CWSFormatList(a_Format, args);
    va_end(args);
    return text;
}

void CWSRaiseRuntimeError(int a_Code, const std::string& a_Text, const std::string& a_Arg1,
                          const std::string& a_Arg2)
{
    // Logged before the throw, so the log has the error even when a handler swallows the
    // exception.
    CWSLogWrite("RuntimeError " + a_Text + " " + a_Arg1 + " " + a_Arg2);
    throw CWSRuntimeError(a_Code, a_Text, a_Arg1, a_Arg2);
}

void CWSRaiseDamaged(const char* a_Format, ...)
{
    va_list args;
    va_start(args, a_Format);
    const std::string what = CWSFormatList(a_Format, args);
    va_end(args);
    CWSRaiseRuntimeError(WSERR_DAMAGED_OBJECTFILE, "Damaged objectfile: " + what, "", "");
}

const CWSLinkErrorList& CWSGetLinkErrors()
{
    // A reference to the live list: later additions and a clear show through it.
    return MODULE_LinkErrors;
}

void CWSAddLinkError(int a_Code, const std::string& a_Text, const std::string& a_ClassName,
                     const std::string& a_ItemName)
{
    MODULE_LinkErrors.push_back({a_Text, a_ClassName, a_ItemName, a_Code});
    CWSLogPrintf("Link Error LE%d: %s\n", a_Code, a_Text.c_str());
}

void CWSAddGlobalLinkError(int a_Code, const std::string& a_Text, const std::string& a_ItemName)
{
    // The empty class name tells a global item's entry from a class member's.
    MODULE_LinkErrors.push_back({a_Text, std::string(), a_ItemName, a_Code});
    CWSLogPrintf("Link error : %s", a_Text.c_str());
}

void CWSClearLinkErrors()
{
    MODULE_LinkErrors.clear();
}
