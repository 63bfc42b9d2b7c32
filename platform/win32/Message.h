#pragma once
// The message queue: posted, sent and input messages, the translation of keys into
// characters, dispatching to window procedures, and timers.

#include "win32/Rect.h"
#include "win32/Types.h"
#include "win32/Window.h"

struct MSG
{
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};
using LPMSG = MSG*;

using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);

constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_ACTIVATEAPP = 0x001C;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_CANCELMODE = 0x001F;
constexpr UINT WM_MOUSEACTIVATE = 0x0021;
constexpr UINT WM_WINDOWPOSCHANGED = 0x0047;
// WParam: the window; LParam: the screen point, -1 when the keyboard asked.
constexpr UINT WM_CONTEXTMENU = 0x007B;
constexpr UINT WM_NCCREATE = 0x0081;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_NCCALCSIZE = 0x0083;
constexpr UINT WM_NCHITTEST = 0x0084;
constexpr UINT WM_NCPAINT = 0x0085;
constexpr UINT WM_NCACTIVATE = 0x0086;
constexpr UINT WM_GETDLGCODE = 0x0087;
constexpr UINT WM_NCMOUSEMOVE = 0x00A0;
constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
constexpr UINT WM_NCLBUTTONUP = 0x00A2;
constexpr UINT WM_NCLBUTTONDBLCLK = 0x00A3;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCHAR = 0x0106;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr UINT WM_CAPTURECHANGED = 0x0215;
constexpr UINT WM_MOUSELEAVE = 0x02A3;
constexpr UINT WM_USER = 0x0400;
constexpr UINT WM_APP = 0x8000;

constexpr UINT KEY_FIRST_MESSAGE = WM_KEYDOWN;
constexpr UINT KEY_LAST_MESSAGE = 0x0109;
constexpr UINT MOUSE_FIRST_MESSAGE = WM_MOUSEMOVE;
constexpr UINT MOUSE_LAST_MESSAGE = WM_MOUSEWHEEL;

// WM_ACTIVATE states (low word of wParam).
constexpr WORD WA_INACTIVE = 0;
constexpr WORD WA_ACTIVE = 1;
constexpr WORD WA_CLICKACTIVE = 2;

// WM_SIZE kinds.
constexpr WPARAM SIZE_RESTORED = 0;

// Hit-test codes: WM_NCHITTEST's answer, WM_SETCURSOR's low word of lParam and the
// wParam of the non-client mouse messages.
constexpr WORD HTNOWHERE = 0;
constexpr WORD HTCLIENT = 1;
constexpr WORD HTCAPTION = 2;
constexpr WORD HTHSCROLL = 6;
constexpr WORD HTVSCROLL = 7;
constexpr WORD HTBORDER = 18;

// WM_MOUSEACTIVATE answers.
constexpr LRESULT MA_ACTIVATE = 1;
constexpr LRESULT MA_NOACTIVATE = 3;

// WM_SYSCOMMAND commands.
constexpr WPARAM SC_CLOSE = 0xF060;

// Mouse and modifier flags of mouse messages (wParam).
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr WPARAM MK_MBUTTON = 0x0010;
constexpr int WHEEL_DELTA = 120;

// PeekMessageA options.
constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;
constexpr UINT PM_NOYIELD = 0x0002;

// Shortest timer period in milliseconds.
constexpr UINT USER_TIMER_MINIMUM = 10;

constexpr WORD LOWORD(uintptr_t a_Value)
{
    return static_cast<WORD>(a_Value & 0xFFFF);
}
constexpr WORD HIWORD(uintptr_t a_Value)
{
    return static_cast<WORD>((a_Value >> 16) & 0xFFFF);
}
constexpr LPARAM MAKELPARAM(int a_Low, int a_High)
{
    return static_cast<LPARAM>(static_cast<DWORD>(static_cast<WORD>(a_Low)) |
                               (static_cast<DWORD>(static_cast<WORD>(a_High)) << 16));
}
constexpr WPARAM MAKEWPARAM(int a_Low, int a_High)
{
    return static_cast<WPARAM>(static_cast<DWORD>(MAKELPARAM(a_Low, a_High)));
}
// Signed coordinates of mouse messages.
constexpr int GET_X_LPARAM(LPARAM a_Value)
{
    return static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(a_Value)));
}
constexpr int GET_Y_LPARAM(LPARAM a_Value)
{
    return static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(a_Value)));
}
constexpr int GET_WHEEL_DELTA_WPARAM(WPARAM a_Value)
{
    return static_cast<int16_t>(HIWORD(a_Value));
}

// Takes the first message that passes the filters: a window (null: any; the value
// -1: messages without a window) and a range of message numbers (0, 0: all).
// Posted messages come first, then the quit message, input, painting and timers.
BOOL PeekMessageA(LPMSG a_Message, HWND a_Window, UINT a_FilterMin, UINT a_FilterMax, UINT a_Remove);
// Waits for a message; 0 for WM_QUIT, -1 for an unknown window, else non-zero.
BOOL GetMessageA(LPMSG a_Message, HWND a_Window, UINT a_FilterMin, UINT a_FilterMax);
BOOL WaitMessage();
BOOL PostMessageA(HWND a_Window, UINT a_Message, WPARAM a_WParam, LPARAM a_LParam);
LRESULT SendMessageA(HWND a_Window, UINT a_Message, WPARAM a_WParam, LPARAM a_LParam);
void PostQuitMessage(int a_ExitCode);
// Posts WM_CHAR (WM_SYSCHAR) for a key-down (system key-down) that makes a
// character. Non-zero for every key message, whether or not a character came of it.
BOOL TranslateMessage(const MSG* a_Message);
LRESULT DispatchMessageA(const MSG* a_Message);
// Time and cursor position of the message last taken from the queue.
LONG GetMessageTime();
DWORD GetMessagePos();

namespace win32
{
// Whether a close waits: the window's close or a stop signal still with the machine,
// or WM_CLOSE or WM_QUIT in the queue. Gathers, handles and draws nothing, so that
// long work that cannot pump may ask.
bool IsCloseWaiting();
} // namespace win32

// A timer posts WM_TIMER (or calls its procedure at dispatch) each period. Without
// a window, SetTimer makes its own identifier.
UINT_PTR SetTimer(HWND a_Window, UINT_PTR a_Id, UINT a_Elapse, TIMERPROC a_Procedure);
BOOL KillTimer(HWND a_Window, UINT_PTR a_Id);
