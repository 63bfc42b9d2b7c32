#pragma once
// The symbols a message box shows left of its text, drawn in 32 x 32 pixels.

#include "win32/Gdi.h"

namespace win32::msgbox
{
enum class Icon
{
    None,
    Stop,        // a red disc with a white cross
    Exclamation, // a yellow triangle with a black "!"
    Question,    // a blue disc with a white "?"
    Information  // a blue disc with a white "i"
};

constexpr int ICON_SIZE = 32;

// Draws the symbol with its top-left corner at a_X, a_Y; nothing for Icon::None.
void DrawIcon(HDC a_Dc, int a_X, int a_Y, Icon a_Icon);
} // namespace win32::msgbox
