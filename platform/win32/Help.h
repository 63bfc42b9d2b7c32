#pragma once
// The help viewer: there is none on this platform, so a help call is recorded (for the
// program's tests and in the debug output) and its file, command and topic are named in
// a small stay-on-top pop-up near the mouse, which goes on a click or a key.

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

// Records the call and, but for HELP_QUIT, shows the pop-up; TRUE.
BOOL WinHelpA(HWND a_Window, LPCSTR a_HelpFile, UINT a_Command, UINT_PTR a_Data);

namespace win32
{
// The calls recorded so far, oldest first.
const std::vector<HelpCall>& HelpCalls();
void ClearHelpCalls();
// The pop-up of the last call while it shows; null otherwise.
HWND HelpPopupWindow();
} // namespace win32
