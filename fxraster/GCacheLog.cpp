/*
 * Turns the state of a cache into a text report and appends it to a log file. GCacheLog_Write
 * first builds the whole report in memory, then AppendToLog opens, writes and closes the file for
 * that one report, so no handle stays open between reports. MODULE_LogStarted chooses between
 * emptying the file and adding to it, and MODULE_FailureReported keeps a lasting failure from
 * filling the debug output.
 */
#include "GCacheLog.h"

#include "GCache.h"
#include "win32/DebugOutput.h"
#include "win32/File.h"

#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <string>

namespace
{
constexpr const char* MODULE_LogName = "GCache.Log";

bool MODULE_LogStarted = false;
bool MODULE_FailureReported = false;

// The attribute lets the compiler check the arguments from the third on against the format in the
// second, as it does for printf.
void AppendFormat(std::string& a_Text, const char* a_Format, ...) __attribute__((format(printf, 2, 3)));

void AppendFormat(std::string& a_Text, const char* a_Format, ...)
{
    char line[512];
    va_list arguments;
    va_start(arguments, a_Format);
    // At most 511 characters of one call survive; vsnprintf cuts the rest and still ends the text
    // with a zero.
    std::vsnprintf(line, sizeof(line), a_Format, arguments);
    va_end(arguments);
    a_Text += line;
}

std::string FormatReport(const GCache& a_Cache)
{
    const std::time_t now = std::time(nullptr);
    std::tm utc = {};
    gmtime_r(&now, &utc);

    std::string text = "=======================================================\n";
    // tm_mon counts from 0 and tm_year from 1900, so 0, 5 and 100 print as 1/5/2000. The time is
    // UTC, not local time.
    AppendFormat(text, "Date: %i/%i/%i, Time: %i:%i\n", utc.tm_mon + 1, utc.tm_mday, utc.tm_year + 1900,
                 utc.tm_hour, utc.tm_min);
    AppendFormat(text, "Cache Name: %s\n", a_Cache.Name);
    AppendFormat(text, "Total Memory for Cache: %6i\n",
                 static_cast<int>(a_Cache.Mem->End - a_Cache.Mem->Start));
    AppendFormat(text, "Free Memory for Cache: %6i\n", static_cast<int>(GMem_FreeBytes(a_Cache.Mem)));
    text += "--- Slots ---\n";
    int totalRef = 0;
    int totalUsed = 0;
    for (const GCacheType& type : a_Cache.Types)
    {
        // Types without references are left out of the totals too, so Total Used can be lower than
        // the number of slots in all types.
        if (type.RefCount == 0)
        {
            continue;
        }
        AppendFormat(text, "Width: %3i, Height %3i, Mips: %2i, Ref: %4i, Used: %4i\n", type.Width,
                     type.Height, type.NumMips, type.RefCount, type.NumSlots);
        totalRef += type.RefCount;
        totalUsed += type.NumSlots;
    }
    AppendFormat(text, "Total Ref: %4i, Total Used: %4i\n", totalRef, totalUsed);
    return text;
}

HANDLE OpenLog()
{
    if (!MODULE_LogStarted)
    {
        return CreateFileA(MODULE_LogName, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    HANDLE file = CreateFileA(MODULE_LogName, GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    // OPEN_ALWAYS keeps the old content but starts at offset 0, so without this seek a report
    // would overwrite the earliest ones.
    if (file != INVALID_HANDLE_VALUE &&
        SetFilePointer(file, 0, nullptr, FILE_END) == INVALID_SET_FILE_POINTER)
    {
        CloseHandle(file);
        return INVALID_HANDLE_VALUE;
    }
    return file;
}

bool AppendToLog(const std::string& a_Text)
{
    HANDLE file = OpenLog();
    if (file == INVALID_HANDLE_VALUE)
    {
        return false;
    }
    DWORD written = 0;
    // A short write counts as a failure even when WriteFile itself succeeds.
    const bool complete =
        WriteFile(file, a_Text.data(), static_cast<DWORD>(a_Text.size()), &written, nullptr) &&
        written == a_Text.size();
    const bool closed = CloseHandle(file);
    // Set once the file has been opened, whatever the write gave, so the next report is added
    // behind this one instead of emptying the file again.
    MODULE_LogStarted = true;
    return complete && closed;
}
} // namespace

void GCacheLog_Write(const GCache& a_Cache)
{
    if (!AppendToLog(FormatReport(a_Cache)) && !MODULE_FailureReported)
    {
        MODULE_FailureReported = true;
        OutputDebugStringA("GCache: could not write GCache.Log; cache plans are not logged.\n");
    }
}

void GCacheLog_ResetForTests()
{
    MODULE_LogStarted = false;
    MODULE_FailureReported = false;
}
