/*
 * Sorts report numbers into errors, fatal errors and warnings, and writes each report as one log
 * line. Report and FatalError format their text, set or clear the shared context and go through
 * PrintReport, which counts errors and fatal errors. One reporter serves all callers, so the count
 * runs on until Reset.
 */
#include "WSErrorReporter.h"

#include "WSErrors.h"

#include <cstdarg>

namespace
{
constexpr int MODULE_MaxErrors = 100;

bool IsError(int a_Number)
{
    return a_Number >= 1000 && a_Number <= 1046;
}

bool IsFatal(int a_Number)
{
    return a_Number >= 2001 && a_Number <= 2005;
}

const char* PrefixOf(int a_Number)
{
    if (IsError(a_Number))
        return "Error C";
    return IsFatal(a_Number) ? "Fatal Error F" : "Warning W";
}
} // namespace

CWSErrorReporter& CWSGetErrorReporter()
{
    static CWSErrorReporter reporter;
    return reporter;
}

void CWSErrorReporter::Report(const std::string& a_Context, int a_Number, const char* a_Format, ...)
{
    va_list args;
    va_start(args, a_Format);
    const std::string message = CWSFormatList(a_Format, args);
    va_end(args);
    m_Context = a_Context;
    PrintReport(a_Number, message);
    // Skipped when PrintReport throws, but FatalError has cleared the context by then.
    m_Context.clear();
}

void CWSErrorReporter::FatalError(int a_Number, const char* a_Format, ...)
{
    va_list args;
    va_start(args, a_Format);
    const std::string message = CWSFormatList(a_Format, args);
    va_end(args);
    // The fatal line is about the processing, not about the item of a report.
    m_Context.clear();
    PrintReport(a_Number, message);
    throw CFatalErrorThrow();
}

void CWSErrorReporter::PrintReport(int a_Number, const std::string& a_Message)
{
    if (IsError(a_Number) || IsFatal(a_Number))
        ++m_ErrorCount;
    // Number 1003 about item Door with the message "lost" gives "Error C1003:Door:lost".
    std::string line = PrefixOf(a_Number) + CWSFormat("%d:", a_Number);
    if (!m_Context.empty())
        line += m_Context + ":";
    CWSLogWrite(line + a_Message + "\n");
    // The 101st error is still printed before this ends processing. FatalError re-enters
    // PrintReport with 2001, and the IsFatal test keeps that from recursing.
    if (m_ErrorCount > MODULE_MaxErrors && !IsFatal(a_Number))
        FatalError(2001, "Error count exceeds 100, quitting");
}

void CWSErrorReporter::Reset()
{
    m_ErrorCount = 0;
    m_Context.clear();
}
