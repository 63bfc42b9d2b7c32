/*
 * Works out the frame around each client area, paints it and tells which part a point hits.
 * Recalculate asks the window through WM_NCCALCSIZE and stores the answer as insets in the
 * record's Frame, on which the painting depends. Painting is deferred: Owe sets a flag on the
 * window and a shared one, and PaintOwed later walks the tree and sends WM_NCPAINT to visible
 * windows that owe a frame. Paint then draws from the outside inwards, each step shrinking the
 * rectangle left for the next.
 */
#include "win32/WindowFrame.h"

#include "win32/GdiPaint.h"
#include "win32/GdiText.h"
#include "win32/Message.h"
#include "win32/MessageQueue.h"
#include "win32/ScrollBars.h"
#include "win32/WindowTree.h"

#include <algorithm>
#include <initializer_list>

namespace
{
using win32::tree::LookUp;
using win32::tree::WindowRecord;

// Some window's frame waits: the paint walk is worth making.
bool MODULE_AnyOwed = false;

bool HasFrame(const RECT& a_Insets)
{
    return a_Insets.left > 0 || a_Insets.top > 0 || a_Insets.right > 0 || a_Insets.bottom > 0;
}

void PaintOwedIn(const WindowRecord& a_Parent, HWND a_Filter)
{
    // Iterates over a copy, since WM_NCPAINT handlers may add or remove siblings.
    for (HWND child : std::vector<HWND>(a_Parent.Children))
    {
        WindowRecord* window = LookUp(child);
        if (window == nullptr || (window->Style & WS_VISIBLE) == 0)
        {
            continue;
        }
        if (window->FrameOwed && !win32::queue::PassesFilter(child, WM_NCPAINT, a_Filter, 0, 0))
        {
            // PaintOwed cleared the shared flag before the walk, so it must be set again or this
            // frame would be forgotten.
            MODULE_AnyOwed = true; // left for a later walk
        }
        else if (window->FrameOwed)
        {
            // Cleared before sending, so that a handler which owes the frame anew is not overruled
            // afterwards.
            window->FrameOwed = false;
            SendMessageA(child, WM_NCPAINT, 1, 0);
        }
        // The handler may have destroyed the window, so the earlier pointer cannot be used to go
        // on to its children.
        if (const WindowRecord* still = LookUp(child))
        {
            PaintOwedIn(*still, a_Filter);
        }
    }
}

// A one-pixel line on each side: top and left in the first colour, bottom and right in
// the second; the rectangle then lies one pixel further in.
void Edge(HDC a_Context, RECT& a_Rect, int a_TopLeft, int a_BottomRight)
{
    const HBRUSH topLeft = GetSysColorBrush(a_TopLeft);
    const HBRUSH bottomRight = GetSysColorBrush(a_BottomRight);
    // The top and left lines stop one pixel short, leaving the shared corners to the second
    // colour. In a 10 by 10 rectangle the top line covers columns 0 to 8, and the right line fills
    // column 9 over all rows.
    const RECT top{a_Rect.left, a_Rect.top, a_Rect.right - 1, a_Rect.top + 1};
    const RECT left{a_Rect.left, a_Rect.top, a_Rect.left + 1, a_Rect.bottom - 1};
    const RECT bottom{a_Rect.left, a_Rect.bottom - 1, a_Rect.right, a_Rect.bottom};
    const RECT right{a_Rect.right - 1, a_Rect.top, a_Rect.right, a_Rect.bottom};
    FillRect(a_Context, &top, topLeft);
    FillRect(a_Context, &left, topLeft);
    FillRect(a_Context, &bottom, bottomRight);
    FillRect(a_Context, &right, bottomRight);
    InflateRect(&a_Rect, -1, -1);
}

// The outer frame by the border and frame styles; the rectangle is left inside it.
void PaintBorder(HDC a_Context, const WindowRecord& a_Window, RECT& a_Rect)
{
    // WS_CAPTION includes WS_DLGFRAME, so a captioned window takes this branch even without a
    // sizing frame. With both styles set, the sizing frame's width applies.
    if ((a_Window.Style & (WS_THICKFRAME | WS_DLGFRAME)) != 0)
    {
        const int width =
            GetSystemMetrics((a_Window.Style & WS_THICKFRAME) != 0 ? SM_CXFRAME : SM_CXDLGFRAME);
        const RECT outer = a_Rect;
        Edge(a_Context, a_Rect, COLOR_3DLIGHT, COLOR_3DDKSHADOW);
        Edge(a_Context, a_Rect, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
        // Measured from the outer rectangle, because the two edges have already moved a_Rect in by
        // two pixels. With a width of 4, the bands below fill the remaining two pixels on each
        // side.
        RECT inner = outer;
        InflateRect(&inner, -width, -width);
        for (RECT band : {RECT{a_Rect.left, a_Rect.top, a_Rect.right, inner.top},
                          RECT{a_Rect.left, inner.bottom, a_Rect.right, a_Rect.bottom},
                          RECT{a_Rect.left, inner.top, inner.left, inner.bottom},
                          RECT{inner.right, inner.top, a_Rect.right, inner.bottom}})
        {
            FillRect(a_Context, &band, GetSysColorBrush(COLOR_BTNFACE));
        }
        a_Rect = inner;
    }
    else if ((a_Window.Style & WS_BORDER) != 0)
    {
        FrameRect(a_Context, &a_Rect, GetSysColorBrush(COLOR_WINDOWFRAME));
        InflateRect(&a_Rect, -1, -1);
    }
}

// The caption bar with the window's text.
void PaintCaption(HDC a_Context, const WindowRecord& a_Window, RECT& a_Rect)
{
    // WS_CAPTION is made of two bits, one of them WS_BORDER, so a plain nonzero test would give
    // bordered windows a caption.
    if ((a_Window.Style & WS_CAPTION) != WS_CAPTION)
    {
        return;
    }
    RECT bar{a_Rect.left, a_Rect.top, a_Rect.right, a_Rect.top + GetSystemMetrics(SM_CYCAPTION)};
    a_Rect.top = bar.bottom;
    FillRect(a_Context, &bar, GetSysColorBrush(COLOR_ACTIVECAPTION));
    SetBkMode(a_Context, TRANSPARENT);
    SetTextColor(a_Context, GetSysColor(COLOR_CAPTIONTEXT));
    // Indents the text only; the background has already been filled from the edge.
    bar.left += 4;
    DrawTextA(a_Context, a_Window.Text.c_str(), static_cast<int>(a_Window.Text.size()), &bar,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
}
} // namespace

namespace win32::frame
{
bool Recalculate(HWND a_Window)
{
    WindowRecord* window = LookUp(a_Window);
    if (window == nullptr || window == &tree::Desktop())
    {
        return false;
    }
    const RECT before = tree::ClientRectInParent(*window);
    // Copied by value, since the handler may free the record and the answer has to be measured
    // against the rectangle it was given.
    const RECT bounds = window->Rect;
    RECT client = bounds;
    SendMessageA(a_Window, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&client));
    window = LookUp(a_Window);
    if (window == nullptr)
    {
        return false;
    }
    // Turns the answered client rectangle into insets: bounds from 100 to 500 with a client from
    // 104 to 496 give 4 on the left and on the right. Clamping at 0 covers a handler that asks for
    // a client larger than the window.
    window->Frame = RECT{
        std::max<LONG>(client.left - bounds.left, 0), std::max<LONG>(client.top - bounds.top, 0),
        std::max<LONG>(bounds.right - client.right, 0), std::max<LONG>(bounds.bottom - client.bottom, 0)};
    const RECT after = tree::ClientRectInParent(*window);
    // Only a change of size counts; a client area that merely moved within the window gives false.
    return after.right - after.left != before.right - before.left ||
           after.bottom - after.top != before.bottom - before.top;
}

void FrameChanged(HWND a_Window)
{
    const bool resized = Recalculate(a_Window);
    // Must follow Recalculate, since Owe looks at the new insets and does nothing for a window
    // without a frame.
    Owe(a_Window);
    if (resized)
    {
        RECT client{};
        GetClientRect(a_Window, &client);
        // A client rectangle starts at 0, 0, so right and bottom are its width and height.
        SendMessageA(a_Window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
        InvalidateRect(a_Window, nullptr, TRUE);
    }
}

void Owe(HWND a_Window)
{
    WindowRecord* window = LookUp(a_Window);
    if (window != nullptr && HasFrame(window->Frame))
    {
        window->FrameOwed = true;
        MODULE_AnyOwed = true;
    }
}

void PaintOwed(HWND a_Filter)
{
    if (!MODULE_AnyOwed)
    {
        return;
    }
    // Cleared before the walk, because both the walk and the handlers it runs may set it again for
    // frames that still wait.
    MODULE_AnyOwed = false;
    PaintOwedIn(tree::Desktop(), a_Filter);
}

LRESULT CalcSize(HWND a_Window, RECT* a_Client)
{
    const WindowRecord* window = LookUp(a_Window);
    if (window == nullptr || a_Client == nullptr)
    {
        return 0;
    }
    const RECT insets = tree::NonClientInsets(*window);
    a_Client->left += insets.left;
    a_Client->top += insets.top;
    // Keeps the client from turning inside out: a window 6 wide with insets of 4 on both sides
    // gets left 4 and right 4, an empty client, rather than right 2.
    a_Client->right = std::max(a_Client->left, a_Client->right - insets.right);
    a_Client->bottom = std::max(a_Client->top, a_Client->bottom - insets.bottom);
    return 0;
}

RECT ClientInWindow(HWND a_Window)
{
    const WindowRecord* window = LookUp(a_Window);
    if (window == nullptr)
    {
        return RECT{};
    }
    const RECT client = tree::ClientRectInParent(*window);
    RECT inWindow = client;
    // Both rectangles are in the parent's coordinates, so taking off the window's corner leaves
    // the client's place within the window: 104 less 100 gives 4.
    OffsetRect(&inWindow, -window->Rect.left, -window->Rect.top);
    return inWindow;
}

LRESULT HitTest(HWND a_Window, POINT a_Screen)
{
    RECT bounds{};
    if (GetWindowRect(a_Window, &bounds) == FALSE || PtInRect(&bounds, a_Screen) == FALSE)
    {
        return HTNOWHERE;
    }
    // The client, scroll bar and caption rectangles are relative to the window's corner, so the
    // screen point is moved there first.
    const POINT point{a_Screen.x - bounds.left, a_Screen.y - bounds.top};
    const RECT client = ClientInWindow(a_Window);
    if (PtInRect(&client, point))
    {
        return HTCLIENT;
    }
    scrollbars::Layout layout;
    for (const int bar : {SB_VERT, SB_HORZ})
    {
        if (scrollbars::LayoutOf(a_Window, bar, layout) && PtInRect(&layout.Whole, point))
        {
            return bar == SB_VERT ? HTVSCROLL : HTHSCROLL;
        }
    }
    const WindowRecord* window = LookUp(a_Window);
    const RECT insets = tree::FrameInsets(window->Style);
    // The caption is the lowest strip of the top inset. With an inset of 23 and a caption height
    // of 19, rows 4 to 22 count as caption and rows 0 to 3 as border.
    if ((window->Style & WS_CAPTION) == WS_CAPTION &&
        point.y >= insets.top - GetSystemMetrics(SM_CYCAPTION) && point.y < insets.top)
    {
        return HTCAPTION;
    }
    return HTBORDER;
}

void Paint(HWND a_Window)
{
    const WindowRecord* window = LookUp(a_Window);
    if (window == nullptr || !HasFrame(window->Frame))
    {
        return;
    }
    const HDC context = GetWindowDC(a_Window);
    // The window context has its origin at the window's corner, not the client's, so the rectangle
    // starts at 0, 0.
    RECT rest{0, 0, window->Rect.right - window->Rect.left, window->Rect.bottom - window->Rect.top};
    PaintBorder(context, *window, rest);
    PaintCaption(context, *window, rest);
    // Drawn after border and caption because it lies inside them, on what they left of the
    // rectangle. The second call nests one pixel further in, making a two-pixel sunken edge.
    if ((window->Style & WS_CHILD) != 0 && (window->ExStyle & WS_EX_CLIENTEDGE) != 0)
    {
        Edge(context, rest, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
        Edge(context, rest, COLOR_3DDKSHADOW, COLOR_3DLIGHT);
    }
    scrollbars::Paint(a_Window, context);
    ReleaseDC(a_Window, context);
}
} // namespace win32::frame
