#pragma once
// The scroll information of windows' standard scroll bars, and scrolling a window's
// contents. The window system keeps each window's vertical and horizontal range,
// page and position. A window made with WS_VSCROLL or WS_HSCROLL shows that bar in its
// frame while its range has room to scroll (or SIF_DISABLENOSCROLL keeps it, greyed);
// the bar is drawn with the frame, and the mouse on it sends WM_VSCROLL or WM_HSCROLL.

#include "win32/Gdi.h"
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
constexpr int SB_TOP = 6;
constexpr int SB_BOTTOM = 7;
constexpr int SB_ENDSCROLL = 8;
// The same codes by their horizontal names.
constexpr int SB_LINELEFT = SB_LINEUP;
constexpr int SB_LINERIGHT = SB_LINEDOWN;
constexpr int SB_PAGELEFT = SB_PAGEUP;
constexpr int SB_PAGERIGHT = SB_PAGEDOWN;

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
// inside min .. max - page + 1. The bar shows or hides by the rule above (the client
// area changes with it); with a_Redraw a shown bar is painted again. The position that
// results; 0 for an unknown window.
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
// The parts of a shown bar in window coordinates: the arrow buttons at its ends, the
// track between them and the thumb on it (empty while the bar is greyed).
struct Layout
{
    int Bar = SB_VERT;
    RECT Whole{};
    RECT LowArrow{};  // up or left
    RECT HighArrow{}; // down or right
    RECT Track{};
    RECT Thumb{};
    bool Enabled = false;
};
enum class Part
{
    None,
    LowArrow,
    HighArrow,
    PageLow,
    PageHigh,
    Thumb,
};

// False when the window does not show that bar.
bool LayoutOf(HWND a_Window, int a_Bar, Layout& a_Layout);
// The part under a point in window coordinates.
Part PartAt(const Layout& a_Layout, POINT a_Point);
// The position whose thumb starts a_ThumbStart pixels into the track.
int PositionAtThumb(HWND a_Window, const Layout& a_Layout, int a_ThumbStart);
// The position the thumb is dragged to (GetScrollInfo's SIF_TRACKPOS).
void SetTrackPos(HWND a_Window, int a_Bar, int a_Position);
// Paints the window's shown bars (and the corner between two) into a window context.
void Paint(HWND a_Window, HDC a_WindowContext);

// The mouse on the bars: a press on a shown bar (a screen point) starts tracking with
// the mouse captured: an arrow sends SB_LINEUP/SB_LINEDOWN, the track SB_PAGEUP/
// SB_PAGEDOWN (both repeated while held), the thumb SB_THUMBTRACK as it moves and
// SB_THUMBPOSITION on release; the release ends with SB_ENDSCROLL.
void BeginTracking(HWND a_Window, int a_Bar, POINT a_Screen);
// The window whose bar is being tracked; null when none is.
HWND TrackedWindow();
// The hit-test code of the tracked bar and the part the press began on.
WORD TrackedHit();
Part HeldPart();
void TrackMouse(POINT a_Screen);
void EndTracking(POINT a_Screen);
// Tracking stops without a release (capture taken away, window gone).
void CancelTracking();

// Forgets every window's scroll information.
void Reset();
} // namespace win32::scrollbars
