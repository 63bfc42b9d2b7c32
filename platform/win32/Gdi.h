#pragma once
// Drawing handles: device contexts, drawing objects (brushes, fonts, bitmaps), icons
// and the stock objects. A device context belongs to a window (GetDC) or lives in
// memory (CreateCompatibleDC), where a selected DIB section receives its drawing.

#include "win32/Types.h"

struct HDC__;
using HDC = HDC__*;
struct HGDIOBJ__;
using HGDIOBJ = HGDIOBJ__*;
using HBRUSH = HGDIOBJ;
using HFONT = HGDIOBJ;
using HBITMAP = HGDIOBJ;
struct HICON__;
using HICON = HICON__*;

// A colour as 0x00BBGGRR.
using COLORREF = DWORD;
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

constexpr COLORREF RGB(BYTE a_Red, BYTE a_Green, BYTE a_Blue)
{
    return static_cast<COLORREF>(a_Red) | (static_cast<COLORREF>(a_Green) << 8) |
           (static_cast<COLORREF>(a_Blue) << 16);
}
constexpr BYTE GetRValue(COLORREF a_Color)
{
    return static_cast<BYTE>(a_Color);
}
constexpr BYTE GetGValue(COLORREF a_Color)
{
    return static_cast<BYTE>(a_Color >> 8);
}
constexpr BYTE GetBValue(COLORREF a_Color)
{
    return static_cast<BYTE>(a_Color >> 16);
}

constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
// The font a device context starts with.
constexpr int SYSTEM_FONT = 13;

// Background modes of text drawing.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Identifiers of the system's own icons, for LoadIconA without an instance.
#define IDI_APPLICATION (reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(32512)))
#define IDI_HAND (reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(32513)))

HGDIOBJ GetStockObject(int a_Object);
// Only the system's icons exist: with an instance there is no resource to find.
HICON LoadIconA(HINSTANCE a_Instance, LPCSTR a_Name);
// Draws a system icon at its size (32 x 32) with its top-left corner at the point;
// only IDI_HAND's error icon has a picture. FALSE for any other icon.
BOOL DrawIcon(HDC a_DeviceContext, int a_X, int a_Y, HICON a_Icon);

// A device context for the client area of a window (null: the screen).
HDC GetDC(HWND a_Window);
// A device context for the whole window, frame included: (0, 0) is the window
// rectangle's top-left corner. What it draws shows in the non-client area only; the
// client area shows the client's own pixels.
HDC GetWindowDC(HWND a_Window);
constexpr DWORD DCX_WINDOW = 0x00000001;
constexpr DWORD DCX_CACHE = 0x00000002;
constexpr DWORD DCX_CLIPSIBLINGS = 0x00000010;
constexpr DWORD DCX_INTERSECTRGN = 0x00000080;
// GetWindowDC with DCX_WINDOW, else GetDC; the region is not used (the whole area draws).
HDC GetDCEx(HWND a_Window, HGDIOBJ a_Clip, DWORD a_Flags);
// Ends a context made by GetDC, GetWindowDC or GetDCEx; 0 for any other context.
int ReleaseDC(HWND a_Window, HDC a_DeviceContext);
// The window a device context draws into; null for the screen or an unknown context.
HWND WindowFromDC(HDC a_DeviceContext);

// A memory device context (a_DeviceContext null or a valid context); it starts with a
// 1 x 1 bitmap that draws nowhere.
HDC CreateCompatibleDC(HDC a_DeviceContext);
// Ends a memory context; FALSE for a context made by GetDC.
BOOL DeleteDC(HDC a_DeviceContext);

// Selects a brush, font or bitmap and returns the one of that kind it replaces; null on
// failure. A bitmap goes only into a memory context, and into one context at a time.
HGDIOBJ SelectObject(HDC a_DeviceContext, HGDIOBJ a_Object);
// FALSE for an unknown object or one still selected into a context; stock objects stay.
BOOL DeleteObject(HGDIOBJ a_Object);

// Each returns the former setting, or CLR_INVALID (0 for the mode) on failure.
COLORREF SetTextColor(HDC a_DeviceContext, COLORREF a_Color);
COLORREF SetBkColor(HDC a_DeviceContext, COLORREF a_Color);
int SetBkMode(HDC a_DeviceContext, int a_Mode);
