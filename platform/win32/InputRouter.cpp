/*
 * Turns events of the host machine into Win32 input messages in the program's queue.
 * GatherHostEvents pumps the host and passes the events one by one to Route, which picks a handler
 * by type. Handlers first update the held keys and buttons in MODULE_Router, then find a target
 * window and post a message built from that state. Keys, text and the wheel go to the focus
 * window, or the active one without a focus, while other mouse input goes to the capture window or
 * the one under the pointer. Some steps send messages directly, so window procedures can run
 * during routing.
 */
#include "win32/InputRouter.h"

#include "win32/Keyboard.h"
#include "win32/KeyboardLayout.h"
#include "win32/KeyboardState.h"
#include "win32/Message.h"
#include "win32/MessageQueue.h"
#include "win32/MouseTrack.h"
#include "win32/ScrollBars.h"
#include "win32/WindowActivation.h"
#include "win32/WindowHost.h"

#include "crt/CodePage.h"
#include "host/Host.h"

namespace
{
// The right Alt and Control codes are the left ones with 0x80 added (0x38 and 0xB8, 0x1D and
// 0x9D), the bit RouteKey reads as the extended-key flag. The right Shift has a code of its own.
constexpr int kLeftAlt = 0x38;
constexpr int kRightAlt = 0xB8;
constexpr int kLeftControl = 0x1D;
constexpr int kRightControl = 0x9D;
constexpr int kLeftShift = 0x2A;
constexpr int kRightShift = 0x36;

// The input state as the events arrive, so that each message carries the state
// of its own moment rather than that of the end of the pump.
struct RouterState
{
    bool KeysDown[host::kScanCodeCount] = {};
    // Indexed by host::MouseButton, so the values of that enumeration must stay within 0 to 2.
    bool ButtonsDown[3] = {};
    // Stops mouse messages, but button states are still tracked, so the flags are right once
    // messages flow again.
    bool MouseSuppressed = false;
};

RouterState MODULE_Router;

bool IsDown(int a_ScanCode)
{
    return MODULE_Router.KeysDown[a_ScanCode];
}

WPARAM MouseKeyFlags()
{
    WPARAM flags = 0;
    flags |= MODULE_Router.ButtonsDown[static_cast<int>(host::MouseButton::Left)] ? MK_LBUTTON : 0;
    flags |= MODULE_Router.ButtonsDown[static_cast<int>(host::MouseButton::Right)] ? MK_RBUTTON : 0;
    flags |= MODULE_Router.ButtonsDown[static_cast<int>(host::MouseButton::Middle)] ? MK_MBUTTON : 0;
    flags |= IsDown(kLeftShift) || IsDown(kRightShift) ? MK_SHIFT : 0;
    flags |= IsDown(kLeftControl) || IsDown(kRightControl) ? MK_CONTROL : 0;
    return flags;
}

HWND KeyboardTarget()
{
    const HWND focus = GetFocus();
    return focus != nullptr ? focus : GetActiveWindow();
}

void RouteKey(const host::Event& a_Event)
{
    // The scan code indexes KeysDown, so anything outside the table is dropped first.
    if (a_Event.ScanCode <= 0 || a_Event.ScanCode >= host::kScanCodeCount)
    {
        return;
    }
    const bool down = a_Event.Type == host::EventType::KeyDown;
    // State and pressed keys are noted before the target is looked up, so they stay right even
    // when no window can take the message.
    MODULE_Router.KeysDown[a_Event.ScanCode] = down;
    const int virtualKey = win32::keyboard::VirtualKeyFromScanCode(a_Event.ScanCode);
    if (down)
    {
        win32::keyboard::NoteKeyPressed(virtualKey);
        win32::keyboard::NoteKeyPressed(win32::keyboard::SideVirtualKeyFromScanCode(a_Event.ScanCode));
    }
    const HWND target = KeyboardTarget();
    if (virtualKey == 0 || target == nullptr)
    {
        return;
    }
    // On the release of Alt itself KeysDown is already false, so the virtual key is checked as
    // well; the release then still goes out as WM_SYSKEYUP.
    const bool alt = IsDown(kLeftAlt) || IsDown(kRightAlt) || virtualKey == VK_MENU;
    const bool control = IsDown(kLeftControl) || IsDown(kRightControl);
    // Alt together with Control, as AltGr gives on many keyboards, stays an ordinary key. F10
    // counts as a system key even without Alt, but then without the context flag below.
    const bool system = (alt && !control) || virtualKey == VK_F10;
    const UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    // Repeat count 1, scan code, extended-key flag, context (Alt), previous state, transition.
    DWORD flags = 1u | (static_cast<DWORD>(a_Event.ScanCode & 0x7F) << 16);
    // Pressing right Control (0x9D) gives 0x011D0001: repeat count 1, scan code 0x1D and the
    // extended flag. Its release adds the two top bits and gives 0xC11D0001.
    flags |= (a_Event.ScanCode & 0x80) != 0 ? 1u << 24 : 0;
    flags |= alt && system ? 1u << 29 : 0;
    // A release implies that the key was down before; for a press the host's repeat mark tells.
    flags |= !down || a_Event.Repeat ? 1u << 30 : 0;
    flags |= !down ? 1u << 31 : 0;
    win32::queue::PostInput(win32::queue::MakeMessage(target, message, static_cast<WPARAM>(virtualKey),
                                                      static_cast<LPARAM>(flags)));
}

// The window that takes a mouse message at a screen point: the capture window,
// else the window under the cursor, which first sets the cursor shape.
HWND MouseTarget(POINT a_Point, UINT a_Message)
{
    if (const HWND capture = GetCapture())
    {
        return capture;
    }
    const HWND target = WindowFromPoint(a_Point);
    if (target != nullptr)
    {
        SendMessageA(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(HTCLIENT, a_Message));
    }
    // The window procedure has just run for WM_SETCURSOR and may have destroyed the window.
    return IsWindow(target) ? target : nullptr;
}

// Host events count from the host window's client area, while the window lookups need screen
// coordinates.
POINT ScreenPoint(const host::Event& a_Event)
{
    const POINT origin = win32::hostlink::HostClientOrigin();
    return POINT{origin.x + a_Event.X, origin.y + a_Event.Y};
}

// The non-client kind of a mouse message; WM_NULL for those without one here.
UINT NonClientMessage(UINT a_Message)
{
    switch (a_Message)
    {
    case WM_MOUSEMOVE:
        return WM_NCMOUSEMOVE;
    case WM_LBUTTONDOWN:
        return WM_NCLBUTTONDOWN;
    case WM_LBUTTONUP:
        return WM_NCLBUTTONUP;
    default:
        return WM_NULL;
    }
}

// The hit-test code of a screen point: the window asks its frame only when the point
// lies outside the client area; a tracked scroll bar keeps the mouse.
WORD HitOf(HWND a_Target, POINT a_Point)
{
    // Comes before the client test, so a drag on the bar goes on when the pointer strays into the
    // text or off the window.
    if (win32::scrollbars::TrackedWindow() == a_Target)
    {
        return win32::scrollbars::TrackedHit();
    }
    POINT client = a_Point;
    RECT area{};
    ScreenToClient(a_Target, &client);
    GetClientRect(a_Target, &area);
    // A window with the capture gets client messages even for points outside its client area.
    if (GetCapture() == a_Target || PtInRect(&area, client))
    {
        return HTCLIENT;
    }
    return static_cast<WORD>(SendMessageA(a_Target, WM_NCHITTEST, 0, MAKELPARAM(a_Point.x, a_Point.y)));
}

void PostMouse(UINT a_Message, POINT a_Point)
{
    const HWND target = MouseTarget(a_Point, a_Message);
    if (target == nullptr)
    {
        return;
    }
    const WORD hit = HitOf(target, a_Point);
    if (hit != HTCLIENT)
    {
        const UINT message = NonClientMessage(a_Message);
        // Right and middle buttons have no non-client message here, so outside the client area
        // they are dropped, as is a point that hits nothing.
        if (message != WM_NULL && hit != HTNOWHERE)
        {
            // Non-client messages carry the hit code and screen coordinates, where the client ones
            // below carry key flags and client coordinates.
            win32::queue::PostInput(
                win32::queue::MakeMessage(target, message, hit, MAKELPARAM(a_Point.x, a_Point.y)));
        }
        return;
    }
    POINT client = a_Point;
    ScreenToClient(target, &client);
    win32::queue::PostInput(
        win32::queue::MakeMessage(target, a_Message, MouseKeyFlags(), MAKELPARAM(client.x, client.y)));
}

UINT ButtonMessage(host::MouseButton a_Button, bool a_Down)
{
    switch (a_Button)
    {
    case host::MouseButton::Left:
        return a_Down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case host::MouseButton::Right:
        return a_Down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case host::MouseButton::Middle:
        return a_Down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    }
    return WM_NULL;
}

int ButtonVirtualKey(host::MouseButton a_Button)
{
    switch (a_Button)
    {
    case host::MouseButton::Left:
        return VK_LBUTTON;
    case host::MouseButton::Right:
        return VK_RBUTTON;
    case host::MouseButton::Middle:
        return VK_MBUTTON;
    }
    return 0;
}

// A click into a window that is not active activates it first.
void ActivateOnClick(POINT a_Point, UINT a_Message)
{
    const HWND target = WindowFromPoint(a_Point);
    // During a capture the click belongs to the capture window, so it activates nothing.
    if (target == nullptr || GetCapture() != nullptr)
    {
        return;
    }
    HWND topLevel = target;
    // Climbs from a child control to the window that can be activated, the first one without
    // WS_CHILD.
    while ((GetWindowLongA(topLevel, GWL_STYLE) & WS_CHILD) != 0)
    {
        topLevel = GetParent(topLevel);
    }
    // The clicked window is asked first, and an answer other than MA_ACTIVATE leaves the
    // activation as it is.
    if (topLevel != GetActiveWindow() &&
        SendMessageA(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(topLevel),
                     MAKELPARAM(HTCLIENT, a_Message)) == MA_ACTIVATE)
    {
        SetActiveWindow(topLevel);
    }
}

void RouteMouseButton(const host::Event& a_Event)
{
    const bool down = a_Event.Type == host::EventType::MouseButtonDown;
    // Updated before the message is built, so a left press carries MK_LBUTTON and its release does
    // not.
    MODULE_Router.ButtonsDown[static_cast<int>(a_Event.Button)] = down;
    if (down)
    {
        win32::keyboard::NoteKeyPressed(ButtonVirtualKey(a_Event.Button));
    }
    if (MODULE_Router.MouseSuppressed)
    {
        return;
    }
    const UINT message = ButtonMessage(a_Event.Button, down);
    const POINT point = ScreenPoint(a_Event);
    if (down)
    {
        // Activation comes before the click is posted. PostMouse looks up its target again, as the
        // handlers run here may have changed the windows.
        ActivateOnClick(point, message);
    }
    PostMouse(message, point);
}

// Typed text becomes a character message per character of the code page that the
// text calls draw in, as the keyboard layout of the machine made them; Alt with a
// key makes a menu character from the key instead.
void RouteText(const host::Event& a_Event)
{
    const HWND target = KeyboardTarget();
    // Just the left Alt blocks text, so characters typed with the right one (AltGr) still arrive.
    if (target == nullptr || IsDown(kLeftAlt))
    {
        return;
    }
    for (const char character : crt::Utf8ToCp1252(a_Event.Text))
    {
        // The cast through unsigned char keeps codes above 127 positive: "é" arrives as two UTF-8
        // bytes and leaves as the single character 0xE9.
        win32::queue::PostInput(win32::queue::MakeMessage(
            target, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(character)), 1));
    }
}

void RouteWheel(const host::Event& a_Event)
{
    const HWND target = KeyboardTarget();
    if (MODULE_Router.MouseSuppressed || target == nullptr)
    {
        return;
    }
    const POINT point = ScreenPoint(a_Event);
    // The high word holds the wheel distance, 120 for one step up and -240 for two steps down. The
    // point stays in screen coordinates, as WM_MOUSEWHEEL requires.
    win32::queue::PostInput(win32::queue::MakeMessage(
        target, WM_MOUSEWHEEL, MAKEWPARAM(static_cast<int>(MouseKeyFlags()), a_Event.DeltaY * WHEEL_DELTA),
        MAKELPARAM(point.x, point.y)));
}

void Route(const host::Event& a_Event)
{
    switch (a_Event.Type)
    {
    case host::EventType::KeyDown:
    case host::EventType::KeyUp:
        RouteKey(a_Event);
        break;
    case host::EventType::Text:
        RouteText(a_Event);
        break;
    case host::EventType::MouseMove:
        if (!MODULE_Router.MouseSuppressed)
        {
            const POINT point = ScreenPoint(a_Event);
            // Mouse tracking learns of the window under the pointer before the move is posted, and
            // from the pointer's place even when another window has the capture.
            win32::mousetrack::PointerOver(WindowFromPoint(point));
            PostMouse(WM_MOUSEMOVE, point);
        }
        break;
    case host::EventType::MouseButtonDown:
    case host::EventType::MouseButtonUp:
        RouteMouseButton(a_Event);
        break;
    case host::EventType::MouseWheel:
        RouteWheel(a_Event);
        break;
    case host::EventType::FocusGained:
    case host::EventType::FocusLost:
        win32::activation::HostFocusChanged(a_Event.Type == host::EventType::FocusGained);
        break;
    case host::EventType::Close:
        if (const HWND window = win32::hostlink::GetHostWindow())
        {
            // Posted as a request, so the window's own procedure decides what closing means.
            PostMessageA(window, WM_CLOSE, 0, 0);
        }
        break;
    case host::EventType::WindowMoved:
        win32::hostlink::HostWindowMoved(a_Event.X, a_Event.Y);
        break;
    case host::EventType::Exposed:
        if (const HWND window = win32::hostlink::GetHostWindow())
        {
            InvalidateRect(window, nullptr, FALSE);
        }
        break;
    }
}
} // namespace

namespace win32::input
{
void GatherHostEvents()
{
    host::Host& machine = host::GetHost();
    machine.PumpEvents();
    host::Event event;
    // Drains the host's queue in order; the state after one event is what the next one's message
    // is built from.
    while (machine.PollEvent(event))
    {
        Route(event);
    }
}

void SetMouseMessagesSuppressed(bool a_Suppressed)
{
    MODULE_Router.MouseSuppressed = a_Suppressed;
}

void Reset()
{
    // Forgets held keys and buttons and also lifts the mouse suppression.
    MODULE_Router = RouterState{};
}
} // namespace win32::input
