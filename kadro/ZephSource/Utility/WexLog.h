#pragma once
// The numbered logs of the current run in the game folder: the debug log
// "ZephDebug%02d.log" and the error log "ZephError%02d.log". The number is the log
// generation ("DebugFileNumber" of section "Debug" in the default settings file),
// which the entry point advances once per run. The first write of a run empties a
// log; a log that cannot be opened loses the line without a report.

#include <string>

// "%s (%d) : %s\n" (file, line, message) to the debug log and then the error log.
void WexLogError(const char* a_File, int a_Line, const std::string& a_Message);
// The line of the last WexLogError of the run, without its newline; empty before the first.
std::string WexGetLastLoggedError();
// Tells the terminal (standard error) that a_Program ends with an error: a_Reason and
// the error log that holds the rest.
void WexReportFatalError(const std::string& a_Program, const std::string& a_Reason);

// The text as it is; also a trace output.
void WexWriteDebugLog(const char* a_Text);
// The text and a newline.
void WexWriteErrorLog(const char* a_Text);

int WexGetDebugFileNumber();
// Written to the settings file at once.
void WexSetDebugFileNumber(int a_Number);
std::string WexGetDebugLogName();
std::string WexGetErrorLogName();

// Tests: the next write of each log empties it again.
void WexResetLogsForTests();
