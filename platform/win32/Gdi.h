#pragma once
// Drawing handles: device contexts, brushes, icons and the stock objects. Device
// contexts belong to windows; drawing into them comes with the drawing calls.

#include "win32/Types.h"

struct HDC__;
using HDC = HDC__*;
struct HGDIOBJ__;
using HGDIOBJ = HGDIOBJ__*;
using HBRUSH = HGDIOBJ;
struct HICON__;
using HICON = HICON__*;

constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;

// Identifiers of the system's own icons, for LoadIconA without an instance.
#define IDI_APPLICATION (reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(32512)))

HGDIOBJ GetStockObject(int a_Object);
// Only the system's icons exist: with an instance there is no resource to find.
HICON LoadIconA(HINSTANCE a_Instance, LPCSTR a_Name);

// A device context for the client area of a window (null: the screen).
HDC GetDC(HWND a_Window);
int ReleaseDC(HWND a_Window, HDC a_DeviceContext);
// The window a device context draws into; null for the screen or an unknown context.
HWND WindowFromDC(HDC a_DeviceContext);
