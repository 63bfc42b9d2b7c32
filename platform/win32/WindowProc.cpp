/*
 * Gives the default answers to window messages. Non-client messages go on to the frame and scroll
 * bar code, text messages read or change the text in the window record, and several messages are
 * turned into others. WM_WINDOWPOSCHANGED becomes WM_MOVE and WM_SIZE; Alt+F4 becomes
 * WM_SYSCOMMAND, which becomes WM_CLOSE, which destroys the window. A window procedure that keeps
 * one of these to itself ends the chain there.
 */
#include "win32/Keyboard.h"
#include "win32/Message.h"
#include "win32/ScrollBars.h"
#include "win32/WindowFrame.h"
#include "win32/WindowHost.h"
#include "win32/WindowTree.h"

#include <algorithm>
#include <cstring>

namespace
{
using win32::tree::LookUp;
using win32::tree::WindowRecord;

// Bit 29 of a key message's LPARAM, set while Alt is held down.
constexpr LPARAM kAltContext = 1 << 29;

LRESULT SetText(HWND a_Window, LPCSTR a_Text)
{
    WindowRecord* window = LookUp(a_Window);
    if (window == nullptr)
    {
        return FALSE;
    }
    // A null text counts as empty, since a std::string cannot be assigned from a null pointer.
    window->Text = a_Text != nullptr ? a_Text : "";
    // The host window's title follows the text if this window is the linked one.
    win32::hostlink::Sync(a_Window);
    return TRUE;
}

LRESULT CopyText(HWND a_Window, WPARAM a_BufferSize, LPSTR a_Buffer)
{
    const WindowRecord* window = LookUp(a_Window);
    // A size of 0 has to stop here: there is no room for the terminator, and the size minus 1
    // below would wrap round to a huge number.
    if (window == nullptr || a_Buffer == nullptr || a_BufferSize == 0)
    {
        return 0;
    }
    // One byte is kept for the terminator: a 6-character text and a buffer of 5 give min(6, 4), so
    // 4 characters are copied and 4 is returned.
    const size_t length = std::min(window->Text.size(), static_cast<size_t>(a_BufferSize) - 1);
    std::memcpy(a_Buffer, window->Text.data(), length);
    a_Buffer[length] = '\0';
    return static_cast<LRESULT>(length);
}

LRESULT SetCursorFromClass(HWND a_Window, WPARAM a_WParam, LPARAM a_LParam)
{
    const WindowRecord* window = LookUp(a_Window);
    if (window == nullptr)
    {
        return FALSE;
    }
    // A parent may set the cursor for its children.
    if ((window->Style & WS_CHILD) != 0 &&
        SendMessageA(window->Parent, WM_SETCURSOR, a_WParam, a_LParam) != 0)
    {
        // A nonzero answer means the parent has dealt with the cursor, so the class cursor must
        // not replace it.
        return TRUE;
    }
    // The low word holds the hit test code; the class cursor applies to the client area alone.
    if (LOWORD(static_cast<uintptr_t>(a_LParam)) == HTCLIENT && window->Class && window->Class->Class.hCursor)
    {
        SetCursor(window->Class->Class.hCursor);
        return TRUE;
    }
    return FALSE;
}

void SendMoveAndSize(HWND a_Window, const WINDOWPOS& a_Position)
{
    const WindowRecord* window = LookUp(a_Window);
    if (window == nullptr)
    {
        return;
    }
    // WM_MOVE and WM_SIZE report the client area, not the window rectangle. It is read once before
    // either is sent, so WM_SIZE carries these values even if the WM_MOVE handler changes the
    // window.
    const RECT client = win32::tree::ClientRectInParent(*window);
    if ((a_Position.flags & SWP_NOMOVE) == 0)
    {
        SendMessageA(a_Window, WM_MOVE, 0, MAKELPARAM(client.left, client.top));
    }
    if ((a_Position.flags & SWP_NOSIZE) == 0)
    {
        SendMessageA(a_Window, WM_SIZE, SIZE_RESTORED,
                     MAKELPARAM(client.right - client.left, client.bottom - client.top));
    }
}
POINT ScreenPointOf(LPARAM a_LParam)
{
    // The coordinates are taken as signed, since a point left of or above the screen is negative;
    // read unsigned, -5 would become 65531.
    return POINT{GET_X_LPARAM(a_LParam), GET_Y_LPARAM(a_LParam)};
}

// The non-client mouse: a press on a scroll bar tracks it until the release.
LRESULT NonClientMouse(HWND a_Window, UINT a_Message, WPARAM a_Hit, LPARAM a_LParam)
{
    // Moves and releases count only for the window being tracked, so other windows cannot disturb
    // or end its tracking.
    const bool tracked = win32::scrollbars::TrackedWindow() == a_Window;
    switch (a_Message)
    {
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        // A double click is treated like a press, so the second of two quick clicks on a scroll
        // bar also starts tracking.
        if (a_Hit == HTVSCROLL || a_Hit == HTHSCROLL)
        {
            win32::scrollbars::BeginTracking(a_Window, a_Hit == HTVSCROLL ? SB_VERT : SB_HORZ,
                                             ScreenPointOf(a_LParam));
        }
        break;
    case WM_NCMOUSEMOVE:
        if (tracked)
        {
            win32::scrollbars::TrackMouse(ScreenPointOf(a_LParam));
        }
        break;
    case WM_NCLBUTTONUP:
        if (tracked)
        {
            win32::scrollbars::EndTracking(ScreenPointOf(a_LParam));
        }
        break;
    default:
        break;
    }
    return 0;
}
} // namespace

LRESULT DefWindowProcA(HWND a_Window, UINT a_Message, WPARAM a_WParam, LPARAM a_LParam)
{
    switch (a_Message)
    {
    // FALSE in answer to WM_NCCREATE would refuse the creation of the window.
    case WM_NCCREATE:
    case WM_NCACTIVATE:
        return TRUE;
    case WM_NCCALCSIZE:
        return win32::frame::CalcSize(a_Window, reinterpret_cast<RECT*>(a_LParam));
    case WM_NCHITTEST:
        return win32::frame::HitTest(a_Window, ScreenPointOf(a_LParam));
    case WM_NCPAINT:
        win32::frame::Paint(a_Window);
        return 0;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCMOUSEMOVE:
    case WM_NCLBUTTONUP:
        return NonClientMouse(a_Window, a_Message, a_WParam, a_LParam);
    case WM_CAPTURECHANGED:
    case WM_NCDESTROY:
        // Tracking ends when its window loses the capture or goes away; otherwise the scroll bar
        // code would go on holding a window that gets no release.
        if (win32::scrollbars::TrackedWindow() == a_Window)
        {
            win32::scrollbars::CancelTracking();
        }
        return 0;
    case WM_CLOSE:
        DestroyWindow(a_Window);
        return 0;
    case WM_PAINT:
    {
        // The pair draws nothing but empties the update area. Without it the window would stay due
        // and NextToPaint would keep finding it.
        PAINTSTRUCT paint;
        BeginPaint(a_Window, &paint);
        EndPaint(a_Window, &paint);
        return 0;
    }
    case WM_ERASEBKGND:
    {
        const WindowRecord* window = LookUp(a_Window);
        // The 0 for a class without a background brush makes BeginPaint report fErase as TRUE.
        return window != nullptr && window->Class && window->Class->Class.hbrBackground != nullptr ? 1 : 0;
    }
    case WM_SETCURSOR:
        return SetCursorFromClass(a_Window, a_WParam, a_LParam);
    case WM_MOUSEACTIVATE:
        return MA_ACTIVATE;
    case WM_ACTIVATE:
        if (LOWORD(a_WParam) != WA_INACTIVE)
        {
            SetFocus(a_Window);
        }
        return 0;
    case WM_WINDOWPOSCHANGED:
        if (a_LParam != 0)
        {
            SendMoveAndSize(a_Window, *reinterpret_cast<const WINDOWPOS*>(a_LParam));
        }
        return 0;
    case WM_SETTEXT:
        return SetText(a_Window, reinterpret_cast<LPCSTR>(a_LParam));
    case WM_GETTEXT:
        return CopyText(a_Window, a_WParam, reinterpret_cast<LPSTR>(a_LParam));
    case WM_GETTEXTLENGTH:
    {
        const WindowRecord* window = LookUp(a_Window);
        // The terminator is not counted, so a buffer for the whole text needs one byte more.
        return window != nullptr ? static_cast<LRESULT>(window->Text.size()) : 0;
    }
    case WM_SYSKEYDOWN:
        if (a_WParam == static_cast<WPARAM>(VK_F4) && (a_LParam & kAltContext) != 0)
        {
            SendMessageA(a_Window, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        return 0;
    case WM_SYSCOMMAND:
        // The low four bits of the command are the system's own and are masked off: 0xF063 still
        // matches SC_CLOSE, which is 0xF060.
        if ((a_WParam & 0xFFF0) == SC_CLOSE)
        {
            // WM_CLOSE goes to the top-level window, so Alt+F4 pressed in a child control closes
            // the window around it.
            SendMessageA(win32::tree::TopLevelOf(a_Window), WM_CLOSE, 0, 0);
        }
        return 0;
    default:
        return 0;
    }
}

LRESULT CallWindowProcA(WNDPROC a_Procedure, HWND a_Window, UINT a_Message, WPARAM a_WParam, LPARAM a_LParam)
{
    if (a_Procedure == nullptr)
    {
        return 0;
    }
    return a_Procedure(a_Window, a_Message, a_WParam, a_LParam);
}
