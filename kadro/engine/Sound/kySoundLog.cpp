/*
 * Formats a message on the stack, ends it with a newline and appends it to the log file; a flag
 * chooses between starting the file anew and appending.
 */
#include "Sound/kySoundLog.h"

#include "win32/File.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace
{
constexpr const char* MODULE_LogName = ".\\Sound.log";
constexpr size_t MODULE_MaxLine = 1024;
bool MODULE_Written = false;

HANDLE OpenLog()
{
    const DWORD disposition = MODULE_Written ? OPEN_ALWAYS : CREATE_ALWAYS;
    HANDLE file = CreateFileA(MODULE_LogName, GENERIC_WRITE, FILE_SHARE_READ, nullptr, disposition,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE && MODULE_Written)
    {
        SetFilePointer(file, 0, nullptr, FILE_END);
    }
    return file;
}
} // namespace

void kySoundLog_Write(const char* a_Format, ...)
{
    char line[MODULE_MaxLine];
    va_list arguments;
    va_start(arguments, a_Format);
    // The spare byte is for the newline: text is cut at 1022 characters, so the newline lands at
    // index 1022 at the latest.
    const int length = std::vsnprintf(line, sizeof(line) - 1, a_Format, arguments);
    va_end(arguments);
    if (length < 0)
    {
        return;
    }
    const size_t textLength = std::strlen(line);
    line[textLength] = '\n';

    HANDLE file = OpenLog();
    if (file == INVALID_HANDLE_VALUE)
    {
        return;
    }
    // Set after a successful open, so a failed first open leaves the next message to start the
    // file.
    MODULE_Written = true;
    DWORD written = 0;
    WriteFile(file, line, static_cast<DWORD>(textLength + 1), &written, nullptr);
    CloseHandle(file);
}

void kySoundLog_Reset()
{
    MODULE_Written = false;
}
