/*
 * Mirrors one top-level window into the host's window. A single record holds which window is
 * linked and what the host was last told; Sync compares the window with it and sends the
 * differences, and HostWindowMoved carries a move the other way. Callers run Sync after changing a
 * top-level window, and Forget closes the host window and frees the link for another one.
 */
#include "win32/WindowHost.h"

#include "win32/WindowTree.h"

#include "host/Host.h"

namespace
{
using win32::tree::LookUp;
using win32::tree::WindowRecord;

// What the host window shows now, so that only changes reach the host.
struct HostWindowState
{
    // Null means that the link is free; the next visible top-level window given to Sync takes it.
    HWND Window = nullptr;
    // In screen coordinates, as the host gets it.
    RECT Client{};
    std::string Title;
    bool Shown = false;
    bool Fullscreen = false;
};

HostWindowState MODULE_Host;

RECT ClientOnScreen(const WindowRecord& a_Window)
{
    const POINT origin = win32::tree::ClientOriginOnScreen(a_Window);
    const RECT client = win32::tree::ClientRectInParent(a_Window);
    return RECT{origin.x, origin.y, origin.x + client.right - client.left,
                origin.y + client.bottom - client.top};
}

// A pop-up window that covers the whole screen is the full-screen display, also when
// it reaches past the screen's edges.
bool CoversScreen(const WindowRecord& a_Window)
{
    const RECT& screen = win32::tree::Desktop().Rect;
    RECT covered{};
    // On a 640 by 480 screen, a pop-up from (-2, -2) to (642, 482) is cut to exactly the screen
    // and counts; one that leaves a single row uncovered does not.
    return (a_Window.Style & WS_POPUP) != 0 && IntersectRect(&covered, &a_Window.Rect, &screen) &&
           EqualRect(&covered, &screen);
}

void Open(const WindowRecord& a_Window)
{
    const RECT client = ClientOnScreen(a_Window);
    // When the host opens no window the record stays as it was, so the link is still free and a
    // later Sync tries again.
    if (!host::GetHost().OpenWindow(a_Window.Text, client.left, client.top, client.right - client.left,
                                    client.bottom - client.top))
    {
        return;
    }
    // Shown and Fullscreen start as false, so the Sync that called Open goes on to send them when
    // they are true.
    MODULE_Host = HostWindowState{};
    MODULE_Host.Window = a_Window.Handle;
    MODULE_Host.Client = client;
    MODULE_Host.Title = a_Window.Text;
}
} // namespace

namespace win32::hostlink
{
HWND GetHostWindow()
{
    return MODULE_Host.Window;
}

void Sync(HWND a_Window)
{
    const WindowRecord* window = LookUp(a_Window);
    if (window == nullptr || !tree::IsTopLevel(*window))
    {
        return;
    }
    const bool visible = (window->Style & WS_VISIBLE) != 0;
    // A window on its way out may not take the link, or the host would open a window for it.
    if (MODULE_Host.Window == nullptr && visible && !window->Destroying)
    {
        Open(*window);
    }
    if (MODULE_Host.Window != a_Window)
    {
        return;
    }
    host::Host& screen = host::GetHost();
    const bool fullscreen = CoversScreen(*window);
    const bool fullscreenChanged = fullscreen != MODULE_Host.Fullscreen;
    if (fullscreenChanged)
    {
        screen.SetFullscreen(fullscreen);
        MODULE_Host.Fullscreen = fullscreen;
    }
    const RECT client = ClientOnScreen(*window);
    // On leaving full screen the geometry is sent even if it equals the recorded one, because the
    // record below keeps following the window during full screen while the host is told nothing.
    if (!fullscreen && (fullscreenChanged || !EqualRect(&client, &MODULE_Host.Client)))
    {
        screen.SetWindowGeometry(client.left, client.top, client.right - client.left,
                                 client.bottom - client.top);
    }
    MODULE_Host.Client = client;
    if (window->Text != MODULE_Host.Title)
    {
        screen.SetWindowTitle(window->Text);
        MODULE_Host.Title = window->Text;
    }
    if (visible != MODULE_Host.Shown)
    {
        screen.ShowWindow(visible);
        MODULE_Host.Shown = visible;
    }
}

void Forget(HWND a_Window)
{
    if (MODULE_Host.Window != a_Window)
    {
        return;
    }
    host::GetHost().CloseWindow();
    MODULE_Host = HostWindowState{};
}

void HostWindowMoved(int a_X, int a_Y)
{
    const WindowRecord* window = LookUp(MODULE_Host.Window);
    if (window == nullptr || MODULE_Host.Fullscreen)
    {
        return;
    }
    // The record moves first. SetWindowPos ends in Sync, which then finds the geometry unchanged
    // and does not send the host's own move back to it.
    OffsetRect(&MODULE_Host.Client, a_X - MODULE_Host.Client.left, a_Y - MODULE_Host.Client.top);
    const RECT client = ClientOnScreen(*window);
    // The host reports the client corner, but SetWindowPos wants the window corner, so the window
    // moves by the difference. With the window at 100 and its client area at 104, a report of 204
    // puts the window at 200.
    SetWindowPos(MODULE_Host.Window, nullptr, window->Rect.left + a_X - client.left,
                 window->Rect.top + a_Y - client.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT HostArea()
{
    if (MODULE_Host.Window == nullptr)
    {
        return RECT{};
    }
    // The full-screen display shows the screen itself.
    if (MODULE_Host.Fullscreen)
    {
        return win32::tree::Desktop().Rect;
    }
    return MODULE_Host.Client;
}

POINT HostClientOrigin()
{
    const RECT area = HostArea();
    return POINT{area.left, area.top};
}

void Reset()
{
    // Unlike Forget, this drops the link without telling the host to close its window.
    MODULE_Host = HostWindowState{};
}
} // namespace win32::hostlink
