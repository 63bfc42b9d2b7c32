#pragma once
// The help call: shows a topic of a help file (HelpFile.h) in the help window
// (HelpWindow.h). A help file name may end in ">window" (the help window's name), which
// is not part of the file's name. Every call is recorded, for the program's tests and
// in the debug output.

#include "win32/Types.h"
#include "win32/Window.h"

#include <string>
#include <vector>

constexpr UINT HELP_CONTEXT = 0x0001;
constexpr UINT HELP_QUIT = 0x0002;
constexpr UINT HELP_CONTENTS = 0x0003;
constexpr UINT HELP_CONTEXTPOPUP = 0x0008;

struct HelpCall
{
    std::string File;
    UINT Command = 0;
    UINT_PTR Data = 0;
};

// HELP_CONTEXT and HELP_CONTEXTPOPUP show the topic with the context number a_Data,
// HELP_CONTENTS the file's first topic, HELP_QUIT closes the window; TRUE when done.
// A file that cannot be read, a topic it lacks and any other command give FALSE; the
// first two say so in the help window.
BOOL WinHelpA(HWND a_Window, LPCSTR a_HelpFile, UINT a_Command, UINT_PTR a_Data);

namespace win32
{
// The calls recorded so far, oldest first.
const std::vector<HelpCall>& HelpCalls();
// Forgets them and closes the help window.
void ClearHelpCalls();
} // namespace win32
