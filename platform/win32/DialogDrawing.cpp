/*
 * Paints the parts of a dialog straight into a device context with system colours, and creates the
 * centred window for them. The drawing functions keep no state of their own, but each leaves its
 * text colour set in the context. ShownText and ButtonTextRoom draw nothing: they work out what a
 * caption reads as and the space it may fill.
 */
#include "win32/DialogDrawing.h"

#include "win32/GdiPaint.h"
#include "win32/GdiText.h"

#include <algorithm>

namespace win32::dialogdraw
{
void DrawBox(HDC a_Dc, const RECT& a_Rect, const std::string& a_Text, bool a_Caret)
{
    FillRect(a_Dc, &a_Rect, GetSysColorBrush(COLOR_WINDOW));
    FrameRect(a_Dc, &a_Rect, GetSysColorBrush(COLOR_BTNSHADOW));
    RECT text{a_Rect.left + 4, a_Rect.top, a_Rect.right - 4, a_Rect.bottom};
    SetTextColor(a_Dc, GetSysColor(COLOR_WINDOWTEXT));
    DrawTextA(a_Dc, a_Text.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_PATH_ELLIPSIS);
    if (!a_Caret)
        return;
    SIZE extent{};
    GetTextExtentPoint32A(a_Dc, a_Text.c_str(), static_cast<int>(a_Text.size()), &extent);
    // The width is that of the whole text, even when it is drawn shortened, so the caret is held
    // at the right edge. In a box from 10 to 110 the text runs from 14 to 106: a width of 30 puts
    // the caret at 45, a width of 200 at 106.
    const int x = std::min(text.left + extent.cx + 1, static_cast<int>(text.right));
    const RECT caret{x, a_Rect.top + 4, x + 1, a_Rect.bottom - 4};
    FillRect(a_Dc, &caret, GetSysColorBrush(COLOR_WINDOWTEXT));
}

void DrawLabel(HDC a_Dc, const RECT& a_Rect, const char* a_Text)
{
    RECT text = a_Rect;
    SetTextColor(a_Dc, GetSysColor(COLOR_BTNTEXT));
    DrawTextA(a_Dc, a_Text, -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

void DrawButton(HDC a_Dc, const RECT& a_Rect, const char* a_Text)
{
    RECT frame = a_Rect;
    DrawFrameControl(a_Dc, &frame, DFC_BUTTON, DFCS_BUTTONPUSH);
    RECT text = a_Rect;
    SetTextColor(a_Dc, GetSysColor(COLOR_BTNTEXT));
    DrawTextA(a_Dc, a_Text, -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

HFONT CreateDialogFont()
{
    return CreateFontA(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
}

std::string ShownText(const std::string& a_Text)
{
    std::string shown;
    for (size_t i = 0; i < a_Text.size(); ++i)
    {
        // Skipping the mark copies the next character unseen, so "&&" yields one "&": "&Cut && Go"
        // becomes "Cut & Go". A lone "&" at the end has nothing to mark and is kept.
        if (a_Text[i] == '&' && i + 1 < a_Text.size())
            ++i;
        shown += a_Text[i];
    }
    return shown;
}

RECT ButtonTextRoom(const RECT& a_Button)
{
    RECT room = a_Button;
    InflateRect(&room, -3, -3);
    return room;
}

HWND CreateCenteredDialogWindow(const char* a_Class, const char* a_Title, int a_ClientWidth,
                                int a_ClientHeight, HWND a_Owner, HINSTANCE a_Instance)
{
    constexpr DWORD STYLE = WS_POPUP | WS_CAPTION;
    RECT outer{0, 0, a_ClientWidth, a_ClientHeight};
    AdjustWindowRect(&outer, STYLE, FALSE);
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    // A window larger than the screen would get a negative position; zero keeps its title bar and
    // left edge in view.
    const int x = std::max(0, (GetSystemMetrics(SM_CXSCREEN) - width) / 2);
    const int y = std::max(0, (GetSystemMetrics(SM_CYSCREEN) - height) / 2);
    return CreateWindowExA(WS_EX_TOPMOST, a_Class, a_Title, STYLE, x, y, width, height, a_Owner, nullptr,
                           a_Instance, nullptr);
}
} // namespace win32::dialogdraw
