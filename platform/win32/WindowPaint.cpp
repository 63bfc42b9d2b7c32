/*
 * Keeps track of what windows still have to repaint and runs the painting calls over it. A window
 * record holds the bounds of its update area in client coordinates and a flag for a background
 * erase that is still owed. InvalidateRect grows them, NextToPaint finds a window whose area is
 * not empty, and BeginPaint hands the area out and clears it. Until BeginPaint or a covering
 * ValidateRect has run, the window stays due for WM_PAINT.
 */
#include "win32/WindowPaint.h"

#include "win32/GdiDeviceContext.h"
#include "win32/Message.h"
#include "win32/MessageQueue.h"
#include "win32/WindowFrame.h"
#include "win32/WindowTree.h"

namespace
{
using win32::tree::LookUp;
using win32::tree::WindowRecord;

RECT ClientArea(const WindowRecord& a_Window)
{
    const RECT client = win32::tree::ClientRectInParent(a_Window);
    return RECT{0, 0, client.right - client.left, client.bottom - client.top};
}

void Invalidate(WindowRecord& a_Window, const RECT* a_Rect, bool a_Erase)
{
    const RECT client = ClientArea(a_Window);
    RECT area = client;
    // A rectangle wholly outside the client area leaves both the update area and the erase flag
    // alone.
    if (a_Rect != nullptr && !IntersectRect(&area, a_Rect, &client))
    {
        return;
    }
    // Only bounds are kept: (0, 0, 10, 10) joined with (50, 50, 60, 60) gives (0, 0, 60, 60),
    // including the untouched part between them.
    UnionRect(&a_Window.Update, &a_Window.Update, &area);
    // An erase once asked for stays owed, even if a later call passes false.
    a_Window.UpdateErase = a_Window.UpdateErase || a_Erase;
}

// Erases the background when it is still owed; true when it was.
bool EraseIfOwed(HWND a_Window, HDC a_DeviceContext)
{
    WindowRecord* window = LookUp(a_Window);
    if (window == nullptr || !window->UpdateErase)
    {
        return false;
    }
    // Cleared before the message goes out, so a handler that itself calls BeginPaint or
    // GetUpdateRect does not set off a second erase.
    window->UpdateErase = false;
    return SendMessageA(a_Window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(a_DeviceContext), 0) != 0;
}

HWND FindToPaint(const WindowRecord& a_Parent, HWND a_Filter)
{
    for (HWND child : a_Parent.Children)
    {
        const WindowRecord* window = LookUp(child);
        if (window == nullptr || (window->Style & WS_VISIBLE) == 0)
        {
            // The children of a hidden window are skipped with it.
            continue;
        }
        if (!IsRectEmpty(&window->Update) && win32::queue::PassesFilter(child, WM_PAINT, a_Filter, 0, 0))
        {
            return child;
        }
        // A window with nothing to paint, or one that the filter rejects, still has its children
        // searched.
        if (const HWND found = FindToPaint(*window, a_Filter))
        {
            return found;
        }
    }
    return nullptr;
}
} // namespace

namespace win32::paint
{
HWND NextToPaint(HWND a_Filter)
{
    return FindToPaint(tree::Desktop(), a_Filter);
}
} // namespace win32::paint

BOOL InvalidateRect(HWND a_Window, const RECT* a_Rect, BOOL a_Erase)
{
    if (a_Window == nullptr)
    {
        // Null stands for the top-level windows, each of which is invalidated whole.
        for (HWND topLevel : win32::tree::Desktop().Children)
        {
            InvalidateRect(topLevel, nullptr, a_Erase);
        }
        return TRUE;
    }
    WindowRecord* window = LookUp(a_Window);
    if (window == nullptr || window == &win32::tree::Desktop())
    {
        return FALSE;
    }
    Invalidate(*window, a_Rect, a_Erase != FALSE);
    return TRUE;
}

BOOL ValidateRect(HWND a_Window, const RECT* a_Rect)
{
    WindowRecord* window = LookUp(a_Window);
    if (window == nullptr)
    {
        return FALSE;
    }
    // The update area is kept as its bounds: it goes when a rectangle covers them.
    RECT covered{};
    // With an update area of (0, 0, 60, 60), validating (0, 0, 60, 30) changes nothing, since the
    // remaining half could not be told apart from the whole.
    if (a_Rect == nullptr ||
        (IntersectRect(&covered, a_Rect, &window->Update) && EqualRect(&covered, &window->Update)))
    {
        SetRectEmpty(&window->Update);
        window->UpdateErase = false;
    }
    return TRUE;
}

BOOL GetUpdateRect(HWND a_Window, LPRECT a_Rect, BOOL a_Erase)
{
    const WindowRecord* window = LookUp(a_Window);
    if (window == nullptr)
    {
        return FALSE;
    }
    const bool pending = !IsRectEmpty(&window->Update);
    if (a_Rect != nullptr)
    {
        *a_Rect = pending ? window->Update : RECT{};
    }
    // Only the erase is settled here; the update area stays until it is painted or validated.
    if (pending && a_Erase)
    {
        const HDC deviceContext = GetDC(a_Window);
        EraseIfOwed(a_Window, deviceContext);
        ReleaseDC(a_Window, deviceContext);
    }
    return pending ? TRUE : FALSE;
}

HDC BeginPaint(HWND a_Window, PAINTSTRUCT* a_Paint)
{
    WindowRecord* window = LookUp(a_Window);
    if (window == nullptr || a_Paint == nullptr)
    {
        return nullptr;
    }
    *a_Paint = PAINTSTRUCT{};
    // Copied out now, because the update area is emptied before this function returns.
    a_Paint->rcPaint = window->Update;
    const HDC deviceContext = GetDC(a_Window);
    a_Paint->hdc = deviceContext;
    if (win32::gdi::DeviceContext* context = win32::gdi::FindDeviceContext(deviceContext))
    {
        // Set before the erase below, so the background drawn through this device context is held
        // to the update area as well.
        context->Clip = window->Update;
    }
    const bool owed = window->UpdateErase;
    // TRUE tells the program to erase the background itself: an erase was owed and the
    // WM_ERASEBKGND handler returned 0.
    a_Paint->fErase = owed && !EraseIfOwed(a_Window, deviceContext) ? TRUE : FALSE;
    // The erase handler may have destroyed the window, so the earlier pointer is not used again.
    if (WindowRecord* painted = LookUp(a_Window))
    {
        SetRectEmpty(&painted->Update);
        painted->UpdateErase = false;
    }
    return deviceContext;
}

BOOL EndPaint(HWND a_Window, const PAINTSTRUCT* a_Paint)
{
    if (a_Paint == nullptr)
    {
        return FALSE;
    }
    ReleaseDC(a_Window, a_Paint->hdc);
    return TRUE;
}

BOOL UpdateWindow(HWND a_Window)
{
    const WindowRecord* window = LookUp(a_Window);
    if (window == nullptr)
    {
        return FALSE;
    }
    if (!win32::tree::IsShowing(a_Window))
    {
        // Nothing is sent to a window that is not showing, and its update area is kept for later.
        return TRUE;
    }
    if (window->FrameOwed)
    {
        // The frame goes before the client area. Its WM_NCPAINT runs the window procedure, so the
        // record is looked up again.
        win32::frame::PaintOwed(a_Window);
        window = LookUp(a_Window);
    }
    if (window != nullptr && !IsRectEmpty(&window->Update))
    {
        // Sent straight to the window procedure, without waiting for the queue to make a WM_PAINT.
        SendMessageA(a_Window, WM_PAINT, 0, 0);
    }
    return TRUE;
}
