#pragma once
// The shell's start of a program and the system's beep. "open" of a program file in
// the game folder spawns it directly, without a command interpreter and without a
// search path; its parameters are split at blanks ("..." keeps blanks). Beeps are
// recorded in order, for the programs' tests, instead of sounding.

#include "win32/Types.h"

#include <string>
#include <vector>

// Results of ShellExecuteA at or below 32.
constexpr int SE_ERR_FNF = 2;
constexpr int SE_ERR_PNF = 3;
constexpr int SE_ERR_ACCESSDENIED = 5;
constexpr int SE_ERR_OOM = 8;
constexpr int SE_ERR_NOASSOC = 31;

// Above 32 when the program was started; else the error number: SE_ERR_FNF for no
// such file, SE_ERR_ACCESSDENIED for one that is not a regular executable file,
// SE_ERR_NOASSOC for a verb other than "open" (or none), SE_ERR_OOM when no process
// could be made. The window, folder and show command are accepted and unused.
HINSTANCE ShellExecuteA(HWND a_Parent, LPCSTR a_Verb, LPCSTR a_File, LPCSTR a_Parameters, LPCSTR a_Folder,
                        int a_ShowCommand);

// Records the beep's kind; always TRUE.
BOOL MessageBeep(UINT a_Type);

namespace win32
{
// The beeps since the last reset, oldest first.
const std::vector<UINT>& RecordedBeeps();
// Tests: the command line of the last program started (full host path first).
const std::vector<std::string>& LastShellCommand();
void ResetShell();
} // namespace win32
