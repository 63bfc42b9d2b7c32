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
} // namespace win32::dialogdraw
