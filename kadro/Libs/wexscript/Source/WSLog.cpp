// The script log: one file, written through and closed around the loading of a script.
#include "WSErrors.h"

#include "win32/File.h"

namespace
{
// INVALID_HANDLE_VALUE means that no log is open; CreateFileA returns the same value on failure,
// so one test covers both.
HANDLE MODULE_LogFile = INVALID_HANDLE_VALUE;
} // namespace

bool CWSOpenLog(const char* a_FileName)
{
    // Closing first keeps the previous handle from leaking. If the new file then cannot be
    // created, logging stays off.
    CWSCloseLog();
    MODULE_LogFile = CreateFileA(a_FileName, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    return MODULE_LogFile != INVALID_HANDLE_VALUE;
}

void CWSCloseLog()
{
    if (MODULE_LogFile != INVALID_HANDLE_VALUE)
        CloseHandle(MODULE_LogFile);
    MODULE_LogFile = INVALID_HANDLE_VALUE;
}

void CWSLogWrite(const std::string& a_Text)
{
    if (MODULE_LogFile == INVALID_HANDLE_VALUE || a_Text.empty())
        return;
    DWORD written = 0;
    WriteFile(MODULE_LogFile, a_Text.data(), static_cast<DWORD>(a_Text.size()), &written, nullptr);
}

void CWSLogPrintf(const char* a_Format, ...)
{
    // Skips the formatting work when no log is open. No line break is added, so the format must
    // bring its own.
    if (MODULE_LogFile == INVALID_HANDLE_VALUE)
        return;
    va_list args;
    va_start(args, a_Format);
    const std::string text = CWSFormatList(a_Format, args);
    va_end(args);
    CWSLogWrite(text);
}
