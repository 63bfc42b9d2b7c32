#pragma once
// The message box as a window of the platform: the icon left of the wrapped text,
// the buttons centred below, the default button focused. Return or Space presses the
// focused button, Escape the box's cancel button, Tab and the arrow keys move the
// focus, and a button whose caption marks a letter with "&" answers that letter.

#include "win32/DialogDrawing.h"
#include "win32/MessageBoxIcon.h"
#include "win32/Window.h"

#include <string>
#include <vector>

namespace win32::msgbox
{
struct Request
{
    std::string Caption;
    std::string Text;
    Icon Symbol = Icon::None;
    std::vector<std::string> Buttons;
    int DefaultButton = 0;
    // The button that Escape and the window's close press; -1 for none.
    int CancelButton = -1;
    HWND Owner = nullptr;
};

// The index of the button chosen; -1 when no window could be made; host::MESSAGE_BOX_STOPPED
// when the box was ended from outside: a stop signal, a quit request, the close of the
// window under it (the quit or the close stays posted for the caller's loop).
int RunMessageBoxWindow(const Request& a_Request);
// The buttons' captions of a showing box and the room each has.
std::vector<win32::dialogdraw::Caption> MessageBoxCaptions(HWND a_Box);
} // namespace win32::msgbox
