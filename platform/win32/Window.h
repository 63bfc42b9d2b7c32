#pragma once
// Windows: classes, the window tree, styles and longs, geometry, showing,
// activation and focus, capture and painting. Top-level windows sit on the
// screen; the first one shown is the host's window.

#include "win32/Cursor.h"
#include "win32/Gdi.h"
#include "win32/Rect.h"
#include "win32/Types.h"

using ATOM = WORD;
using UINT_PTR = uintptr_t;
using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
struct HMENU__;
using HMENU = HMENU__*;

struct WNDCLASSA
{
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};

// Handed to WM_NCCREATE and WM_CREATE through lParam.
struct CREATESTRUCTA
{
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
};

// Handed to WM_WINDOWPOSCHANGED through lParam.
struct WINDOWPOS
{
    HWND hwnd;
    HWND hwndInsertAfter;
    int x;
    int y;
    int cx;
    int cy;
    UINT flags;
};

struct PAINTSTRUCT
{
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};

// Class styles.
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_DBLCLKS = 0x0008;
constexpr UINT CS_OWNDC = 0x0020;

// Window styles. The border, frame and caption styles and the scroll bars take room
// around the client area (the non-client area), and so does the client edge of a
// child window; the other extended styles take none.
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_MAXIMIZE = 0x01000000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_CAPTION = WS_BORDER | WS_DLGFRAME;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

constexpr DWORD WS_EX_TOPMOST = 0x00000008;
constexpr DWORD WS_EX_TRANSPARENT = 0x00000020;
constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;
constexpr DWORD WS_EX_WINDOWEDGE = 0x00000100;
constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;
constexpr DWORD WS_EX_APPWINDOW = 0x00040000;

constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000);

// Window longs. On this 64-bit platform every long is pointer-sized, so that the
// window procedure and user data are never cut short.
constexpr int GWL_WNDPROC = -4;
constexpr int GWL_HINSTANCE = -6;
constexpr int GWL_HWNDPARENT = -8;
constexpr int GWL_ID = -12;
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
constexpr int GWL_USERDATA = -21;

// ShowWindow commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;

// SetWindowPos flags and z-order places.
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_FRAMECHANGED = 0x0020;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;
constexpr UINT SWP_NOCOPYBITS = 0x0100;
constexpr UINT SWP_NOOWNERZORDER = 0x0200;
#define HWND_TOP (reinterpret_cast<HWND>(static_cast<intptr_t>(0)))
#define HWND_BOTTOM (reinterpret_cast<HWND>(static_cast<intptr_t>(1)))
#define HWND_TOPMOST (reinterpret_cast<HWND>(static_cast<intptr_t>(-1)))
#define HWND_NOTOPMOST (reinterpret_cast<HWND>(static_cast<intptr_t>(-2)))

// GetSystemMetrics indices.
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
constexpr int SM_CXDLGFRAME = 7;
constexpr int SM_CYDLGFRAME = 8;
constexpr int SM_CXCURSOR = 13;
constexpr int SM_CYCURSOR = 14;
constexpr int SM_CYVSCROLL = 20;
constexpr int SM_CXHSCROLL = 21;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CXHTHUMB = 10;
constexpr int SM_CYVTHUMB = 9;
constexpr int SM_MOUSEPRESENT = 19;
constexpr int SM_CXFRAME = 32;
constexpr int SM_CYFRAME = 33;
constexpr int SM_CXFIXEDFRAME = SM_CXDLGFRAME;
constexpr int SM_CYFIXEDFRAME = SM_CYDLGFRAME;
constexpr int SM_CMOUSEBUTTONS = 43;
constexpr int SM_CXEDGE = 45;
constexpr int SM_CYEDGE = 46;
constexpr int SM_CXMENUCHECK = 71;
constexpr int SM_CYMENUCHECK = 72;

// Classes.
ATOM RegisterClassA(const WNDCLASSA* a_Class);
BOOL UnregisterClassA(LPCSTR a_ClassName, HINSTANCE a_Instance);
BOOL GetClassInfoA(HINSTANCE a_Instance, LPCSTR a_ClassName, WNDCLASSA* a_Class);

// The tree.
HWND CreateWindowExA(DWORD a_ExStyle, LPCSTR a_ClassName, LPCSTR a_WindowName, DWORD a_Style, int a_X,
                     int a_Y, int a_Width, int a_Height, HWND a_Parent, HMENU a_Menu, HINSTANCE a_Instance,
                     LPVOID a_Param);
BOOL DestroyWindow(HWND a_Window);
BOOL IsWindow(HWND a_Window);
BOOL IsChild(HWND a_Parent, HWND a_Window);
// The parent of a child window, the owner of a top-level window.
HWND GetParent(HWND a_Window);
HWND GetDesktopWindow();
// The top-level window, front first, of that class (letter case aside) and exact title;
// a null argument matches any. Null when none is.
HWND FindWindowA(LPCSTR a_ClassName, LPCSTR a_WindowName);
// The deepest visible window under a screen point.
HWND WindowFromPoint(POINT a_Point);

// Longs and text.
LONG_PTR GetWindowLongA(HWND a_Window, int a_Index);
LONG_PTR SetWindowLongA(HWND a_Window, int a_Index, LONG_PTR a_Value);
BOOL SetWindowTextA(HWND a_Window, LPCSTR a_Text);
int GetWindowTextA(HWND a_Window, LPSTR a_Buffer, int a_BufferSize);

// Geometry.
BOOL AdjustWindowRect(LPRECT a_Rect, DWORD a_Style, BOOL a_Menu);
BOOL AdjustWindowRectEx(LPRECT a_Rect, DWORD a_Style, BOOL a_Menu, DWORD a_ExStyle);
int GetSystemMetrics(int a_Index);
BOOL SetWindowPos(HWND a_Window, HWND a_InsertAfter, int a_X, int a_Y, int a_Width, int a_Height,
                  UINT a_Flags);
BOOL MoveWindow(HWND a_Window, int a_X, int a_Y, int a_Width, int a_Height, BOOL a_Repaint);
BOOL GetWindowRect(HWND a_Window, LPRECT a_Rect);
BOOL GetClientRect(HWND a_Window, LPRECT a_Rect);
BOOL ClientToScreen(HWND a_Window, LPPOINT a_Point);
BOOL ScreenToClient(HWND a_Window, LPPOINT a_Point);

// Showing, enabling, activation, focus and capture.
BOOL ShowWindow(HWND a_Window, int a_Command);
BOOL IsWindowVisible(HWND a_Window);
BOOL EnableWindow(HWND a_Window, BOOL a_Enable);
BOOL IsWindowEnabled(HWND a_Window);
HWND SetActiveWindow(HWND a_Window);
HWND GetActiveWindow();
// The active window while the program has the host's input focus.
HWND GetForegroundWindow();
BOOL SetForegroundWindow(HWND a_Window);
HWND SetFocus(HWND a_Window);
HWND GetFocus();
HWND SetCapture(HWND a_Window);
BOOL ReleaseCapture();
HWND GetCapture();

// Mouse tracking: WM_MOUSELEAVE is posted once when the pointer leaves the window
// (also onto a child), or at once when it is not over the window; one window is
// tracked at a time, and the leave ends the tracking.
constexpr DWORD TME_LEAVE = 0x00000002;
constexpr DWORD TME_CANCEL = 0x80000000;
struct TRACKMOUSEEVENT
{
    DWORD cbSize;
    DWORD dwFlags;
    HWND hwndTrack;
    DWORD dwHoverTime;
};
using LPTRACKMOUSEEVENT = TRACKMOUSEEVENT*;
// FALSE for a wrong cbSize, a missing or unknown window, or flags without TME_LEAVE.
BOOL TrackMouseEvent(LPTRACKMOUSEEVENT a_Track);

// Painting.
BOOL UpdateWindow(HWND a_Window);
BOOL InvalidateRect(HWND a_Window, const RECT* a_Rect, BOOL a_Erase);
BOOL ValidateRect(HWND a_Window, const RECT* a_Rect);
BOOL GetUpdateRect(HWND a_Window, LPRECT a_Rect, BOOL a_Erase);
HDC BeginPaint(HWND a_Window, PAINTSTRUCT* a_Paint);
BOOL EndPaint(HWND a_Window, const PAINTSTRUCT* a_Paint);

// Window procedures.
LRESULT DefWindowProcA(HWND a_Window, UINT a_Message, WPARAM a_WParam, LPARAM a_LParam);
LRESULT CallWindowProcA(WNDPROC a_Procedure, HWND a_Window, UINT a_Message, WPARAM a_WParam, LPARAM a_LParam);
