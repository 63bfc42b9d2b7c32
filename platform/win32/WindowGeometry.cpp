/*
 * Answers questions about where windows lie, and moves and sizes them. A window's stored rectangle
 * is in its parent's client coordinates, so the queries shift by an origin from the window tree to
 * get to and from the screen. SetWindowPos is the path that changes a rectangle: it stores the new
 * one, has the frame recalculated, applies stacking and visibility, tells the window with
 * WM_WINDOWPOSCHANGED and then updates the host window. Window procedures run in between and may
 * destroy the window, so the record is looked up again before it is used further.
 */
#include "win32/DisplaySettings.h"
#include "win32/Message.h"
#include "win32/WindowCompositor.h"
#include "win32/WindowFrame.h"
#include "win32/WindowHost.h"
#include "win32/WindowRegion.h"
#include "win32/WindowSurface.h"
#include "win32/WindowTree.h"

#include "host/Host.h"

#include <algorithm>

namespace
{
using win32::tree::LookUp;
using win32::tree::WindowRecord;

bool IsDesktop(const WindowRecord* a_Window)
{
    return a_Window == &win32::tree::Desktop();
}

// Finds the innermost shown, enabled window under a point given in the parent's client
// coordinates. A hidden or disabled window is passed over together with its children, so the
// search goes on with the siblings behind it.
HWND ChildFromPoint(const WindowRecord& a_Parent, POINT a_ClientPoint)
{
    const bool desktop = &a_Parent == &win32::tree::Desktop();
    // The first match wins, so the order of the list decides between overlapping siblings.
    for (HWND child : desktop ? win32::compositor::LayersFrontToBack() : a_Parent.Children)
    {
        const WindowRecord* window = LookUp(child);
        // The region test takes a point relative to the window rectangle, hence the subtraction of
        // its corner; a point cut away by the region falls through to the next window.
        if (window == nullptr || (window->Style & WS_VISIBLE) == 0 || (window->Style & WS_DISABLED) != 0 ||
            !PtInRect(&window->Rect, a_ClientPoint) ||
            !win32::regions::Shows(child, a_ClientPoint.x - window->Rect.left,
                                   a_ClientPoint.y - window->Rect.top))
        {
            continue;
        }
        const RECT client = win32::tree::ClientRectInParent(*window);
        // Grandchildren are placed relative to the child's client area, so the point is rebased:
        // with the client corner at (10, 30), the point (25, 50) becomes (15, 20).
        const HWND deeper =
            ChildFromPoint(*window, POINT{a_ClientPoint.x - client.left, a_ClientPoint.y - client.top});
        return deeper != nullptr ? deeper : child;
    }
    return nullptr;
}
} // namespace

BOOL AdjustWindowRect(LPRECT a_Rect, DWORD a_Style, BOOL a_Menu)
{
    return AdjustWindowRectEx(a_Rect, a_Style, a_Menu, 0);
}

BOOL AdjustWindowRectEx(LPRECT a_Rect, DWORD a_Style, BOOL, DWORD)
{
    if (a_Rect == nullptr)
    {
        return FALSE;
    }
    // The insets push each side outward: with 3 on each side, a client rectangle from 100 to 200
    // becomes a window rectangle from 97 to 203.
    const RECT insets = win32::tree::FrameInsets(a_Style);
    a_Rect->left -= insets.left;
    a_Rect->top -= insets.top;
    a_Rect->right += insets.right;
    a_Rect->bottom += insets.bottom;
    return TRUE;
}

int GetSystemMetrics(int a_Index)
{
    switch (a_Index)
    {
    // The screen the programs see is the display mode set for the run.
    case SM_CXSCREEN:
        return static_cast<int>(win32::GetCurrentDisplayMode().Width);
    case SM_CYSCREEN:
        return static_cast<int>(win32::GetCurrentDisplayMode().Height);
    case SM_CYCAPTION:
        return 19;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return 3;
    case SM_CXFRAME:
    case SM_CYFRAME:
        return 4;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return 2;
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_MOUSEPRESENT:
        return 1;
    case SM_CMOUSEBUTTONS:
        return 3;
    // The classic scroll bar and menu check sizes.
    case SM_CXVSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYHSCROLL:
    case SM_CXHTHUMB:
    case SM_CYVTHUMB:
        return 16;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK:
        return 13;
    default:
        return 0;
    }
}

BOOL SetWindowPos(HWND a_Window, HWND a_InsertAfter, int a_X, int a_Y, int a_Width, int a_Height,
                  UINT a_Flags)
{
    WindowRecord* window = LookUp(a_Window);
    if (window == nullptr || IsDesktop(window))
    {
        return FALSE;
    }
    // This refers to the record itself, so it holds the old values only until the new rectangle is
    // stored below.
    const RECT& old = window->Rect;
    const bool move = (a_Flags & SWP_NOMOVE) == 0;
    const bool size = (a_Flags & SWP_NOSIZE) == 0;
    const RECT rect = win32::tree::WindowRect(move ? a_X : old.left, move ? a_Y : old.top,
                                              size ? a_Width : old.right - old.left,
                                              size ? a_Height : old.bottom - old.top);
    // Both comparisons have to come before the new rectangle is stored; afterwards they would find
    // no difference.
    const bool moved = rect.left != window->Rect.left || rect.top != window->Rect.top;
    const bool sized = rect.right - rect.left != window->Rect.right - window->Rect.left ||
                       rect.bottom - rect.top != window->Rect.bottom - window->Rect.top;
    window->Rect = rect;
    const bool frameChanged = (a_Flags & SWP_FRAMECHANGED) != 0;
    bool clientSized = sized;
    if (sized || frameChanged)
    {
        // Recalculate stands left of the || so that it also runs when sized is already true; the
        // other way round it would be skipped and the frame would keep its old room.
        clientSized = win32::frame::Recalculate(a_Window) || sized;
        win32::frame::Owe(a_Window);
    }
    // The recalculation sends WM_NCCALCSIZE, and the window procedure may have destroyed the
    // window, which would leave the old pointer dangling.
    window = LookUp(a_Window);
    if (window == nullptr)
    {
        return FALSE;
    }
    if ((a_Flags & SWP_NOZORDER) == 0)
    {
        win32::tree::PlaceInZOrder(*window, a_InsertAfter);
    }
    if (moved || clientSized || (a_Flags & SWP_NOZORDER) == 0)
    {
        win32::surface::NoteMoved(a_Window);
    }
    if ((a_Flags & SWP_SHOWWINDOW) != 0)
    {
        ShowWindow(a_Window, SW_SHOWNA);
    }
    else if ((a_Flags & SWP_HIDEWINDOW) != 0)
    {
        ShowWindow(a_Window, SW_HIDE);
    }

    // A move or size that changed nothing gets SWP_NOMOVE or SWP_NOSIZE added, so the default
    // handling of the message sends no WM_MOVE or WM_SIZE for it. Moving a window to where it
    // already stands is such a case.
    WINDOWPOS position{a_Window,
                       a_InsertAfter,
                       rect.left,
                       rect.top,
                       rect.right - rect.left,
                       rect.bottom - rect.top,
                       a_Flags | (moved ? 0 : SWP_NOMOVE) | (clientSized ? 0 : SWP_NOSIZE)};
    SendMessageA(a_Window, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&position));
    if (clientSized && (a_Flags & SWP_NOREDRAW) == 0)
    {
        InvalidateRect(a_Window, nullptr, TRUE);
    }
    win32::hostlink::Sync(a_Window);
    window = LookUp(a_Window);
    // The message above may have destroyed or hidden the window, so both are checked again before
    // it is activated.
    if (window != nullptr && (a_Flags & SWP_NOACTIVATE) == 0 && win32::tree::IsTopLevel(*window) &&
        win32::tree::IsShowing(a_Window))
    {
        SetActiveWindow(a_Window);
    }
    return TRUE;
}

BOOL MoveWindow(HWND a_Window, int a_X, int a_Y, int a_Width, int a_Height, BOOL a_Repaint)
{
    // Without a_Repaint only the invalidation of the client area is left out; a changed size still
    // leaves the frame to be painted.
    return SetWindowPos(a_Window, nullptr, a_X, a_Y, a_Width, a_Height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (a_Repaint ? 0 : SWP_NOREDRAW));
}

BOOL GetWindowRect(HWND a_Window, LPRECT a_Rect)
{
    const WindowRecord* window = LookUp(a_Window);
    if (window == nullptr || a_Rect == nullptr)
    {
        return FALSE;
    }
    // The stored rectangle is relative to the parent: a child at (5, 5) under an origin of (100,
    // 80) is reported at (105, 85).
    const POINT origin = win32::tree::ParentOriginOnScreen(*window);
    *a_Rect = window->Rect;
    OffsetRect(a_Rect, origin.x, origin.y);
    return TRUE;
}

BOOL GetClientRect(HWND a_Window, LPRECT a_Rect)
{
    const WindowRecord* window = LookUp(a_Window);
    if (window == nullptr || a_Rect == nullptr)
    {
        return FALSE;
    }
    // The client rectangle starts at (0, 0) in its own coordinates, so right and bottom are its
    // width and height.
    const RECT client = win32::tree::ClientRectInParent(*window);
    *a_Rect = RECT{0, 0, client.right - client.left, client.bottom - client.top};
    return TRUE;
}

BOOL ClientToScreen(HWND a_Window, LPPOINT a_Point)
{
    const WindowRecord* window = LookUp(a_Window);
    if (window == nullptr || a_Point == nullptr)
    {
        return FALSE;
    }
    const POINT origin = win32::tree::ClientOriginOnScreen(*window);
    a_Point->x += origin.x;
    a_Point->y += origin.y;
    return TRUE;
}

BOOL ScreenToClient(HWND a_Window, LPPOINT a_Point)
{
    const WindowRecord* window = LookUp(a_Window);
    if (window == nullptr || a_Point == nullptr)
    {
        return FALSE;
    }
    const POINT origin = win32::tree::ClientOriginOnScreen(*window);
    a_Point->x -= origin.x;
    a_Point->y -= origin.y;
    return TRUE;
}

HWND WindowFromPoint(POINT a_Point)
{
    // The search starts below the desktop, so a point that hits no window gives null and not the
    // desktop.
    return ChildFromPoint(win32::tree::Desktop(), a_Point);
}
