#pragma once
// The scroll information of windows' standard scroll bars, and scrolling a window's
// contents. The window system keeps each window's vertical and horizontal range,
// page and position; the bars are not drawn here: the window paints what it shows.

#include "win32/Rect.h"
#include "win32/Types.h"

constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;

constexpr UINT SIF_RANGE = 0x0001;
constexpr UINT SIF_PAGE = 0x0002;
constexpr UINT SIF_POS = 0x0004;
constexpr UINT SIF_DISABLENOSCROLL = 0x0008;
constexpr UINT SIF_TRACKPOS = 0x0010;
constexpr UINT SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

// WM_VSCROLL request codes (low word of WParam; the high word carries the thumb
// position for SB_THUMBPOSITION and SB_THUMBTRACK).
constexpr int SB_LINEUP = 0;
constexpr int SB_LINEDOWN = 1;
constexpr int SB_PAGEUP = 2;
constexpr int SB_PAGEDOWN = 3;
constexpr int SB_THUMBPOSITION = 4;
constexpr int SB_THUMBTRACK = 5;
constexpr int SB_ENDSCROLL = 8;

struct SCROLLINFO
{
    UINT cbSize;
    UINT fMask;
    int nMin;
    int nMax;
    UINT nPage;
    int nPos;
    int nTrackPos;
};

// Sets the fields the mask names; the page is cut to the range and the position kept
// inside min .. max - page + 1. The position that results; 0 for an unknown window.
int SetScrollInfo(HWND a_Window, int a_Bar, const SCROLLINFO* a_Info, BOOL a_Redraw);
// Fills the fields the mask names; FALSE for an unknown window or bar.
BOOL GetScrollInfo(HWND a_Window, int a_Bar, SCROLLINFO* a_Info);

constexpr UINT SW_INVALIDATE = 0x0002;
constexpr UINT SW_ERASE = 0x0004;
// Scrolls the window's client contents by (a_DX, a_DY) within a_Scroll (the whole
// client area when null); with SW_INVALIDATE the uncovered part is marked for
// painting (all of a_Scroll is repainted here); the update rectangle, when asked, is
// the part marked. SIMPLEREGION (2), or ERROR (0) for an unknown window.
int ScrollWindowEx(HWND a_Window, int a_DX, int a_DY, const RECT* a_Scroll, const RECT* a_Clip,
                   void* a_Update, RECT* a_UpdateRect, UINT a_Flags);

namespace win32::scrollbars
{
// Forgets every window's scroll information.
void Reset();
} // namespace win32::scrollbars
