/*
 * Appends text to two numbered log files, opening and closing the file for each write. The number
 * comes from a setting and is remembered after its first reading; both log names are built from
 * it. WexLogError sends one line to both logs and remembers it, while the other writers go to a
 * single log.
 */
#include "WexLog.h"

#include "WexFormat.h"
#include "WexGlobalSetting.h"
#include "WexSetting.h"
#include "WexSourceFile.h"

#include "win32/File.h"

#include <cstdio>
#include <optional>

namespace
{
// constinit guarantees that this is initialised before any dynamic initialiser runs, so that
// logging from one finds the object ready.
constinit CWexGlobalSetting MODULE_DebugFileNumber("DebugFileNumber", "Debug", 1);

// The number once read: the logs keep their files after the settings are deleted at
// the end of the run.
std::optional<int> MODULE_DebugFileNumberRead;

bool MODULE_DebugLogFirstWrite = true;
bool MODULE_ErrorLogFirstWrite = true;
std::string MODULE_LastLoggedError;

void WriteLog(const std::string& a_Name, bool& a_FirstWrite, const std::string& a_Text)
{
    const DWORD disposition = a_FirstWrite ? CREATE_ALWAYS : OPEN_ALWAYS;
    a_FirstWrite = false;
    HANDLE file = CreateFileA(a_Name.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, disposition,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    // OPEN_ALWAYS leaves the file pointer at the start, so without the move to the end a write
    // would go over the older lines.
    if (SetFilePointer(file, 0, nullptr, FILE_END) != INVALID_SET_FILE_POINTER)
        WriteFile(file, a_Text.data(), static_cast<DWORD>(a_Text.size()), &written, nullptr);
    CloseHandle(file);
}

// The name is made before the first-write flag is looked at: making it may create
// the number's setting, whose failures are logged themselves.
void WriteDebugLog(const std::string& a_Text)
{
    const std::string name = WexGetDebugLogName();
    WriteLog(name, MODULE_DebugLogFirstWrite, a_Text);
}

void WriteErrorLog(const std::string& a_Text)
{
    const std::string name = WexGetErrorLogName();
    WriteLog(name, MODULE_ErrorLogFirstWrite, a_Text);
}
} // namespace

void WexLogError(const char* a_File, int a_Line, const std::string& a_Message)
{
    // The newline is added after the bounded format, so that a cut line still ends.
    const std::string line =
        WexFormat("%s (%d) : %s", WexSourceFileName(a_File), a_Line, a_Message.c_str()) + "\n";
    WriteDebugLog(line);
    WriteErrorLog(line);
    // Set after both writes, so that an error logged while they make the log name does not replace
    // this one. The line ends in a newline, so size() - 1 cannot wrap.
    MODULE_LastLoggedError = line.substr(0, line.size() - 1);
}

std::string WexGetLastLoggedError()
{
    return MODULE_LastLoggedError;
}

void WexReportFatalError(const std::string& a_Program, const std::string& a_Reason)
{
    std::fprintf(stderr, "%s: %s\n%s: the run ends with an error; see %s\n", a_Program.c_str(),
                 a_Reason.c_str(), a_Program.c_str(), WexGetErrorLogName().c_str());
}

void WexWriteDebugLog(const char* a_Text)
{
    WriteDebugLog(a_Text);
}

void WexWriteErrorLog(const char* a_Text)
{
    WriteErrorLog(std::string(a_Text) + "\n");
}

int WexGetDebugFileNumber()
{
    if (!MODULE_DebugFileNumberRead)
        MODULE_DebugFileNumberRead = MODULE_DebugFileNumber.Get().GetInt();
    return *MODULE_DebugFileNumberRead;
}

void WexSetDebugFileNumber(int a_Number)
{
    CWexSetting& setting = MODULE_DebugFileNumber.Get();
    setting.SetValue(WexFormat("%d", a_Number));
    // Read back, so that the remembered number is what the setting holds. The first-write flags
    // stay as they are: a log switched to after the first write is appended to, not emptied.
    MODULE_DebugFileNumberRead = setting.GetInt();
}

std::string WexGetDebugLogName()
{
    // At least two digits: 7 gives ZephDebug07.log, 123 gives ZephDebug123.log.
    return WexFormat("ZephDebug%02d.log", WexGetDebugFileNumber());
}

std::string WexGetErrorLogName()
{
    return WexFormat("ZephError%02d.log", WexGetDebugFileNumber());
}

void WexResetLogsForTests()
{
    MODULE_DebugFileNumberRead.reset();
    MODULE_DebugLogFirstWrite = true;
    MODULE_ErrorLogFirstWrite = true;
    MODULE_LastLoggedError.clear();
}
