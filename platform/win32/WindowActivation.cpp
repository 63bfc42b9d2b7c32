/*
 * Keeps the active, focus and capture windows in one shared state and tells windows of changes by
 * messages that are handled before the call returns. Activation changes go through Activate,
 * whether they come from an API call, from the host's own focus or from a window going away; focus
 * changes go through ChangeFocus. Handlers can call back into these functions or destroy windows,
 * so several steps check again after sending that their window still exists or still holds its
 * role.
 */
#include "win32/WindowActivation.h"

#include "win32/Message.h"
#include "win32/WindowHost.h"
#include "win32/WindowSurface.h"
#include "win32/WindowTree.h"

namespace
{
using win32::tree::LookUp;
using win32::tree::WindowRecord;

struct ActivationState
{
    HWND Active = nullptr;
    HWND Focus = nullptr;
    HWND Capture = nullptr;
    // The window that was active when the host lost the input focus.
    HWND ActiveBeforeHostLeft = nullptr;
    uint32_t Serial = 0;
};

ActivationState MODULE_State;

bool IsSelfOrDescendant(HWND a_Window, HWND a_Ancestor)
{
    // The null test matters because a_Window is often an empty Focus or Capture, which must not
    // match a null ancestor. IsChild climbs through WS_CHILD windows only, so an owned popup does
    // not count as a descendant.
    return a_Window != nullptr && (a_Window == a_Ancestor || IsChild(a_Ancestor, a_Window));
}

void SendToAllTopLevel(UINT a_Message, WPARAM a_WParam)
{
    // A copy, since handlers may create, destroy or raise windows and so change the desktop's list
    // during the loop.
    const std::vector<HWND> topLevel = win32::tree::Desktop().Children;
    for (HWND window : topLevel)
    {
        SendMessageA(window, a_Message, a_WParam, 0);
    }
}

void ChangeFocus(HWND a_Window)
{
    const HWND previous = MODULE_State.Focus;
    if (previous == a_Window)
    {
        return;
    }
    // Set before any message goes out, so a WM_KILLFOCUS handler that calls GetFocus already sees
    // the new window.
    MODULE_State.Focus = a_Window;
    if (previous != nullptr)
    {
        SendMessageA(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(a_Window), 0);
    }
    // If the WM_KILLFOCUS handler moved the focus elsewhere, that nested call has sent its own
    // messages and this WM_SETFOCUS would be stale.
    if (a_Window != nullptr && MODULE_State.Focus == a_Window)
    {
        SendMessageA(a_Window, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    }
}

// An activated window comes to the front, as a window does that the user turns to.
void BringToFront(HWND a_Window)
{
    if (win32::tree::RaiseTopLevel(a_Window))
    {
        win32::surface::NoteMoved(a_Window);
    }
}

HWND Activate(HWND a_Window)
{
    const HWND previous = MODULE_State.Active;
    // Comes before the comparison, so that activating the window that is already active still
    // raises it, though it sends no activation messages and leaves Serial alone.
    BringToFront(a_Window);
    if (previous == a_Window)
    {
        return previous;
    }
    if (previous != nullptr)
    {
        SendMessageA(previous, WM_NCACTIVATE, FALSE, 0);
        SendMessageA(previous, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(a_Window));
    }
    // The deactivation messages may have destroyed a_Window; it is then treated like a request to
    // have no active window.
    MODULE_State.Active = IsWindow(a_Window) ? a_Window : nullptr;
    ++MODULE_State.Serial;
    if (MODULE_State.Active == nullptr)
    {
        if (previous != nullptr)
        {
            SendToAllTopLevel(WM_ACTIVATEAPP, FALSE);
        }
        ChangeFocus(nullptr);
        return previous;
    }
    if (previous == nullptr)
    {
        SendToAllTopLevel(WM_ACTIVATEAPP, TRUE);
    }
    // Focus already inside the new window stays there; focus elsewhere is dropped. The new window
    // is not given the focus at this point: SetFocus does that itself after activating.
    if (!IsSelfOrDescendant(MODULE_State.Focus, a_Window))
    {
        ChangeFocus(nullptr);
    }
    SendMessageA(a_Window, WM_NCACTIVATE, TRUE, 0);
    SendMessageA(a_Window, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(previous));
    return previous;
}

HWND NextShownTopLevel(HWND a_Except)
{
    // The children are listed from front to back, so the frontmost candidate wins. a_Except is
    // tested apart from Destroying because a window that only hides is not marked as such.
    for (HWND window : win32::tree::Desktop().Children)
    {
        const WindowRecord* record = LookUp(window);
        if (window != a_Except && record != nullptr && !record->Destroying && win32::tree::IsShowing(window))
        {
            return window;
        }
    }
    return nullptr;
}
} // namespace

namespace win32::activation
{
void LeaveWindow(HWND a_Window)
{
    // Capture and focus leave before activation moves on, so Activate finds no focus left inside
    // the departing window.
    if (IsSelfOrDescendant(MODULE_State.Capture, a_Window))
    {
        ReleaseCapture();
    }
    if (IsSelfOrDescendant(MODULE_State.Focus, a_Window))
    {
        ChangeFocus(nullptr);
    }
    if (MODULE_State.ActiveBeforeHostLeft == a_Window)
    {
        MODULE_State.ActiveBeforeHostLeft = nullptr;
    }
    if (MODULE_State.Active == a_Window)
    {
        Activate(NextShownTopLevel(a_Window));
    }
}

void HostFocusChanged(bool a_Gained)
{
    if (!a_Gained)
    {
        // A second loss in a row finds no active window and so keeps the one remembered at the
        // first.
        if (MODULE_State.Active != nullptr)
        {
            MODULE_State.ActiveBeforeHostLeft = MODULE_State.Active;
            Activate(nullptr);
        }
        return;
    }
    if (MODULE_State.Active != nullptr)
    {
        return;
    }
    HWND window = MODULE_State.ActiveBeforeHostLeft;
    // A remembered window that has been hidden meanwhile gives way to the host window; if that is
    // not showing either, nothing becomes active.
    if (window == nullptr || !tree::IsShowing(window))
    {
        window = hostlink::GetHostWindow();
    }
    if (window != nullptr && tree::IsShowing(window))
    {
        Activate(window);
    }
}

uint32_t GetActivationSerial()
{
    return MODULE_State.Serial;
}

void Reset()
{
    MODULE_State = ActivationState{};
}
} // namespace win32::activation

HWND SetActiveWindow(HWND a_Window)
{
    const WindowRecord* window = LookUp(a_Window);
    // Null passes this test on purpose: it deactivates the current window. Child windows are
    // refused, whereas SetForegroundWindow climbs to their top-level window.
    if (a_Window != nullptr && (window == nullptr || window->Destroying || !win32::tree::IsTopLevel(*window)))
    {
        return nullptr;
    }
    return Activate(a_Window);
}

HWND GetActiveWindow()
{
    return MODULE_State.Active;
}

HWND GetForegroundWindow()
{
    return MODULE_State.Active;
}

BOOL SetForegroundWindow(HWND a_Window)
{
    const HWND topLevel = win32::tree::TopLevelOf(a_Window);
    if (topLevel == nullptr)
    {
        return FALSE;
    }
    Activate(topLevel);
    return TRUE;
}

HWND SetFocus(HWND a_Window)
{
    // Read before Activate, which may clear the focus, so the caller gets the window that had it
    // when the call began.
    const HWND previous = MODULE_State.Focus;
    if (a_Window == nullptr)
    {
        ChangeFocus(nullptr);
        return previous;
    }
    const WindowRecord* window = LookUp(a_Window);
    if (window == nullptr || window->Destroying || window == &win32::tree::Desktop() ||
        (window->Style & WS_DISABLED) != 0)
    {
        return nullptr;
    }
    const HWND topLevel = win32::tree::TopLevelOf(a_Window);
    if (topLevel != MODULE_State.Active)
    {
        Activate(topLevel);
    }
    // Handlers run by Activate may have destroyed the window in the meantime.
    if (IsWindow(a_Window))
    {
        ChangeFocus(a_Window);
    }
    return previous;
}

HWND GetFocus()
{
    return MODULE_State.Focus;
}

HWND SetCapture(HWND a_Window)
{
    const HWND previous = MODULE_State.Capture;
    const WindowRecord* window = LookUp(a_Window);
    if (window == nullptr || window->Destroying || window == &win32::tree::Desktop())
    {
        return previous;
    }
    MODULE_State.Capture = a_Window;
    if (previous != nullptr && previous != a_Window)
    {
        SendMessageA(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(a_Window));
    }
    return previous;
}

BOOL ReleaseCapture()
{
    const HWND previous = MODULE_State.Capture;
    // Cleared before the message, so a handler that calls ReleaseCapture again sends no second
    // WM_CAPTURECHANGED.
    MODULE_State.Capture = nullptr;
    if (previous != nullptr)
    {
        SendMessageA(previous, WM_CAPTURECHANGED, 0, 0);
    }
    return TRUE;
}

HWND GetCapture()
{
    return MODULE_State.Capture;
}
