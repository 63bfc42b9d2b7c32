#pragma once
// The look of the platform's own dialogs: boxes, labels and push buttons on the face
// colour, drawn with the font selected into the device context.

#include "win32/Gdi.h"
#include "win32/Rect.h"
#include "win32/Window.h"

#include <string>

namespace win32::dialogdraw
{
// A sunken field with one line of text; a_Caret draws the text cursor after it.
void DrawBox(HDC a_Dc, const RECT& a_Rect, const std::string& a_Text, bool a_Caret);
void DrawLabel(HDC a_Dc, const RECT& a_Rect, const char* a_Text);
void DrawButton(HDC a_Dc, const RECT& a_Rect, const char* a_Text);

// The face the dialogs write in.
HFONT CreateDialogFont();

// A caption a dialog draws and the room it has, in client coordinates.
struct Caption
{
    std::string Text;
    RECT Room;
};

// A caption as shown: "&" marks the access key, "&&" stands for "&".
std::string ShownText(const std::string& a_Text);

// The room a push button's caption has inside its raised frame.
RECT ButtonTextRoom(const RECT& a_Button);

// A topmost captioned popup of that client size, centred on the screen.
HWND CreateCenteredDialogWindow(const char* a_Class, const char* a_Title, int a_ClientWidth,
                                int a_ClientHeight, HWND a_Owner, HINSTANCE a_Instance);
} // namespace win32::dialogdraw
