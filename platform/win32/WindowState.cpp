/*
 * Reads and changes the state kept in a window's record: its attributes, styles, text, visibility
 * and whether it is enabled. Changes are passed on to what depends on them: styles to the frame,
 * visibility to painting, activation, the surface and the host window. Text travels as WM_SETTEXT
 * and WM_GETTEXT, so a window procedure can answer for it. ShowWindow sends messages that may
 * destroy the window and therefore looks the record up again after them.
 */
#include "win32/Message.h"
#include "win32/WindowActivation.h"
#include "win32/WindowFrame.h"
#include "win32/WindowHost.h"
#include "win32/WindowSurface.h"
#include "win32/WindowTree.h"

#include <cstring>

namespace
{
using win32::tree::LookUp;
using win32::tree::WindowRecord;

bool IsActivatingCommand(int a_Command)
{
    // Other show commands, such as the SW_SHOWNA that SetWindowPos uses, make a window visible
    // without activating it.
    return a_Command == SW_SHOWNORMAL || a_Command == SW_SHOW || a_Command == SW_RESTORE;
}

// Non-negative indices address the class's extra window bytes.
bool HasExtraSlot(const WindowRecord& a_Window, int a_Index)
{
    // The whole value has to fit: with 12 extra bytes and an 8-byte LONG_PTR, index 4 passes and
    // index 5 does not. The sign is tested first because -1, cast to size_t, would wrap round to 7
    // in the sum and pass.
    return a_Index >= 0 && static_cast<size_t>(a_Index) + sizeof(LONG_PTR) <= a_Window.Extra.size();
}
} // namespace

LONG_PTR GetWindowLongA(HWND a_Window, int a_Index)
{
    WindowRecord* window = LookUp(a_Window);
    if (window == nullptr)
    {
        return 0;
    }
    switch (a_Index)
    {
    case GWL_WNDPROC:
        return reinterpret_cast<LONG_PTR>(window->Procedure);
    case GWL_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(window->Instance);
    case GWL_HWNDPARENT:
        return reinterpret_cast<LONG_PTR>(GetParent(a_Window));
    case GWL_ID:
        return window->Id;
    case GWL_STYLE:
        return static_cast<LONG_PTR>(window->Style);
    case GWL_EXSTYLE:
        return static_cast<LONG_PTR>(window->ExStyle);
    case GWL_USERDATA:
        return window->UserData;
    default:
    {
        LONG_PTR value = 0;
        if (HasExtraSlot(*window, a_Index))
        {
            // Copied byte by byte because the index need not be aligned for a LONG_PTR.
            std::memcpy(&value, window->Extra.data() + a_Index, sizeof(LONG_PTR));
        }
        return value;
    }
    }
}

LONG_PTR SetWindowLongA(HWND a_Window, int a_Index, LONG_PTR a_Value)
{
    WindowRecord* window = LookUp(a_Window);
    if (window == nullptr || window == &win32::tree::Desktop())
    {
        return 0;
    }
    // Read before the switch overwrites it, since the caller gets the old value back.
    const LONG_PTR previous = GetWindowLongA(a_Window, a_Index);
    switch (a_Index)
    {
    case GWL_WNDPROC:
        // A window without a procedure could take no message at all.
        if (a_Value == 0)
        {
            return 0;
        }
        window->Procedure = reinterpret_cast<WNDPROC>(a_Value);
        break;
    case GWL_HINSTANCE:
        window->Instance = reinterpret_cast<HINSTANCE>(a_Value);
        break;
    case GWL_HWNDPARENT:
        if (win32::tree::IsTopLevel(*window))
        {
            // An owner is a top-level window, so a handle of a child control is replaced by the
            // window around it.
            window->Owner = win32::tree::TopLevelOf(reinterpret_cast<HWND>(a_Value));
        }
        break;
    case GWL_ID:
        window->Id = a_Value;
        break;
    // The frame follows the styles at once.
    case GWL_STYLE:
        window->Style = static_cast<DWORD>(a_Value);
        win32::frame::Recalculate(a_Window);
        // The style holds WS_VISIBLE and WS_POPUP, which decide whether the host window is shown
        // and whether it can be full screen.
        win32::hostlink::Sync(a_Window);
        break;
    case GWL_EXSTYLE:
        window->ExStyle = static_cast<DWORD>(a_Value);
        win32::frame::Recalculate(a_Window);
        break;
    case GWL_USERDATA:
        window->UserData = a_Value;
        break;
    default:
        if (!HasExtraSlot(*window, a_Index))
        {
            return 0;
        }
        std::memcpy(window->Extra.data() + a_Index, &a_Value, sizeof(LONG_PTR));
        break;
    }
    return previous;
}

BOOL SetWindowTextA(HWND a_Window, LPCSTR a_Text)
{
    return SendMessageA(a_Window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(a_Text)) != 0 ? TRUE : FALSE;
}

int GetWindowTextA(HWND a_Window, LPSTR a_Buffer, int a_BufferSize)
{
    return static_cast<int>(SendMessageA(a_Window, WM_GETTEXT, static_cast<WPARAM>(a_BufferSize),
                                         reinterpret_cast<LPARAM>(a_Buffer)));
}

BOOL ShowWindow(HWND a_Window, int a_Command)
{
    WindowRecord* window = LookUp(a_Window);
    if (window == nullptr || window == &win32::tree::Desktop())
    {
        return FALSE;
    }
    const bool wasVisible = (window->Style & WS_VISIBLE) != 0;
    const bool show = a_Command != SW_HIDE;
    // A window already in the wanted state gets no message and no repaint, but an activating
    // command still reaches the activation below: SW_SHOW on a visible window activates it.
    if (show != wasVisible)
    {
        // Sent before the style changes, so the handler still finds the window in its old state.
        SendMessageA(a_Window, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
        window = LookUp(a_Window);
        if (window == nullptr)
        {
            // The window was destroyed by its handler; the answer is still the visibility it had
            // before.
            return wasVisible ? TRUE : FALSE;
        }
        if (show)
        {
            window->Style |= WS_VISIBLE;
            // What was drawn before is not relied on: the client area and the frame are both
            // painted anew.
            InvalidateRect(a_Window, nullptr, TRUE);
            win32::frame::Owe(a_Window);
        }
        else
        {
            // The bit goes first, so the window already counts as hidden when LeaveWindow runs.
            window->Style &= ~WS_VISIBLE;
            win32::activation::LeaveWindow(a_Window);
        }
        win32::hostlink::Sync(a_Window);
        win32::surface::NoteMoved(a_Window);
    }
    // Sync and the steps before it may have run window procedures, so the pointer is fetched
    // again.
    window = LookUp(a_Window);
    if (show && window != nullptr && IsActivatingCommand(a_Command) && win32::tree::IsTopLevel(*window))
    {
        SetActiveWindow(a_Window);
    }
    // This tells whether the window was visible before, not whether the call succeeded.
    return wasVisible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND a_Window)
{
    return win32::tree::IsShowing(a_Window) ? TRUE : FALSE;
}

BOOL EnableWindow(HWND a_Window, BOOL a_Enable)
{
    WindowRecord* window = LookUp(a_Window);
    if (window == nullptr)
    {
        return FALSE;
    }
    const bool wasDisabled = (window->Style & WS_DISABLED) != 0;
    // Equal means the window is already as asked, for example disabled with a_Enable FALSE; no
    // WM_ENABLE is sent then.
    if (wasDisabled == (a_Enable == FALSE))
    {
        return wasDisabled ? TRUE : FALSE;
    }
    if (a_Enable)
    {
        window->Style &= ~WS_DISABLED;
    }
    else
    {
        window->Style |= WS_DISABLED;
        // The focus may also lie in a child, which would go on getting keys inside a disabled
        // window.
        if (GetFocus() == a_Window || IsChild(a_Window, GetFocus()))
        {
            SetFocus(nullptr);
        }
    }
    SendMessageA(a_Window, WM_ENABLE, a_Enable ? TRUE : FALSE, 0);
    // As with ShowWindow, the result is the earlier state: TRUE if the window was disabled.
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND a_Window)
{
    const WindowRecord* window = LookUp(a_Window);
    return window != nullptr && (window->Style & WS_DISABLED) == 0 ? TRUE : FALSE;
}
