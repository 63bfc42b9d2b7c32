#pragma once
// The numbered diagnostics printer: one line per report in the script log; errors
// are counted, and more than 100 of them end processing with a fatal error.

#include <string>

// Thrown after a fatal error has been reported.
class CFatalErrorThrow
{
};

class CWSErrorReporter
{
public:
    // Formats the message and reports it about the named item (empty: none).
    void Report(const std::string& a_Context, int a_Number, const char* a_Format, ...)
        __attribute__((format(printf, 4, 5)));
    [[noreturn]] void FatalError(int a_Number, const char* a_Format, ...)
        __attribute__((format(printf, 3, 4)));
    // "Error C", "Fatal Error F" or "Warning W", the number, the context and the message.
    void PrintReport(int a_Number, const std::string& a_Message);

    int GetErrorCount() const { return m_ErrorCount; }
    // For tests.
    void Reset();

private:
    int m_ErrorCount = 0;
    std::string m_Context;
};

CWSErrorReporter& CWSGetErrorReporter();
