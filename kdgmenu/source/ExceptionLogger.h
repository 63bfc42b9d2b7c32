#pragma once
// The exception logger: every exception that reaches the application is appended to
// the exception log beside the program (its name with the extension "log") and shown
// in the exception dialog. A log past 40000 bytes is cut to its last 10000 first.

#include <string>

constexpr long LOG_TRIM_ABOVE = 40000;
constexpr long LOG_TRIM_KEEP = 10000;

// The application's exception handler becomes the logger's; the log starts.
void InstallExceptionLogger();
// The log's name once the logger is installed; empty before and after.
bool HasLogFile();
const std::string& LogFileName();
// The program folder + the program's name up to its first "." + "log".
std::string GetLogFileName();
// True once an exception reached the logger after the application was told to end:
// the program's exit status is then a failure. Tests reset it.
bool FailedWhileEnding();
void ResetFailedWhileEnding();
// True once an error ended the run: the program's start failed, or the exception dialog
// ended the program. The program's exit status is then a failure. Tests reset it.
bool EndedByError();
void SetEndedByError();
void ResetEndedByError();

class TWexExceptionLogger
{
public:
    // Writes "** Exception logging started ** ".
    TWexExceptionLogger();
    // Writes "**Destroy: Exception logging ended ** ".
    ~TWexExceptionLogger();
    TWexExceptionLogger(const TWexExceptionLogger&) = delete;
    TWexExceptionLogger& operator=(const TWexExceptionLogger&) = delete;

    // Logs the exception under "TWexExceptionLogger.HandleException:" and shows the
    // dialog; once the application is terminating it is logged only, FailedWhileEnding
    // becomes true and the shutdown goes on. An exception raised meanwhile is dropped.
    static void HandleException(const std::exception* a_Exception);
    // An entry: the date and time, then "An error occurred in " + class + method +
    // message (the message alone without class and method), then an empty line.
    // Nothing without a log; write errors are swallowed.
    static void WriteLog(const std::string& a_ClassName, const std::string& a_MethodName,
                         const std::string& a_Message);
    // Cuts the log to its last LOG_TRIM_KEEP bytes when it is longer.
    static void TrimLogFile();
};
