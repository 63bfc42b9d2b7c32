/*
 * Measures, places and paints one hint text. CalcHintRect and Paint use the same font and
 * kHintTextFlags, so the text wraps alike in both. The measured rectangle starts at 0, 0, so it
 * has to be moved to its screen position before ActivateHint gets it. ActivateHint keeps the text
 * as the caption, which Paint reads back.
 */
#include "vcl/HintWindow.h"

#include "vcl/Forms.h"

#include "win32/GdiText.h"
#include "win32/Window.h"

namespace vcl
{
namespace
{
constexpr UINT kHintTextFlags = DT_LEFT | DT_WORDBREAK | DT_NOPREFIX;
} // namespace

THintWindow::THintWindow(TComponent* a_Owner) : TCustomControl(a_Owner)
{
    SetVisible(false);
    SetColor(clInfoBk);
    Font().Assign(Screen().HintFont());
}

THintWindow::~THintWindow() noexcept(false) = default;

RECT THintWindow::CalcHintRect(int a_MaxWidth, const std::string& a_Hint, TObject*)
{
    RECT bounds{0, 0, a_MaxWidth, 0};
    const HDC context = CreateCompatibleDC(nullptr);
    Canvas().SetHandle(context);
    Canvas().Font().Assign(Font());
    DrawTextA(Canvas().Handle(), a_Hint.c_str(), static_cast<int>(a_Hint.size()), &bounds,
              kHintTextFlags | DT_CALCRECT);
    // The canvas lets go of the context before it is deleted, or it would keep a dead handle.
    Canvas().SetHandle(nullptr);
    DeleteDC(context);
    // Paint insets the text by 2 pixels on each side: a text 100 wide gives 106 here and still has
    // 102 to draw in.
    bounds.right += 6;
    bounds.bottom += 2;
    return bounds;
}

void THintWindow::ActivateHint(const RECT& a_Rect, const std::string& a_Hint)
{
    SetCaption(a_Hint);
    SetBounds(a_Rect.left, a_Rect.top, a_Rect.right - a_Rect.left, a_Rect.bottom - a_Rect.top);
    SetWindowPos(Handle(), HWND_TOPMOST, a_Rect.left, a_Rect.top, Width(), Height(),
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // A new text in an unchanged rectangle would not cause a repaint by itself.
    Invalidate();
}

void THintWindow::ActivateHintData(const RECT& a_Rect, const std::string& a_Hint, TObject*)
{
    ActivateHint(a_Rect, a_Hint);
}

bool THintWindow::IsHintMsg(const MSG& a_Message)
{
    const UINT message = a_Message.message;
    // The first mouse comparison is strict, so plain mouse movement does not end the hint.
    return (message >= KEY_FIRST_MESSAGE && message <= KEY_LAST_MESSAGE) ||
           (message > WM_MOUSEMOVE && message <= MOUSE_LAST_MESSAGE) || message == WM_ACTIVATE ||
           message == WM_ACTIVATEAPP;
}

void THintWindow::CreateParams(TCreateParams& a_Params)
{
    TCustomControl::CreateParams(a_Params);
    a_Params.ExStyle |= WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
}

void THintWindow::Paint()
{
    TCanvas& canvas = Canvas();
    // Set on each paint, because the text step below leaves the brush clear.
    canvas.Brush().Style = TBrushStyle::bsSolid;
    canvas.Brush().Color = Color();
    canvas.Pen().Color = clWindowFrame;
    canvas.Rectangle(0, 0, Width(), Height());
    canvas.Font().Assign(Font());
    canvas.Brush().Style = TBrushStyle::bsClear;
    RECT bounds = ClientRect();
    InflateRect(&bounds, -2, -2);
    const std::string& text = Caption();
    DrawTextA(canvas.Handle(), text.c_str(), static_cast<int>(text.size()), &bounds, kHintTextFlags);
}
} // namespace vcl
